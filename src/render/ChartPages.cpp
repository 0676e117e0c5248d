#include "render/ChartPages.h"

#include "drawing/ZiweiexLayout.h"
#include "engine/Ziweiex.h"
#include "render/ImageCanvas.h"
#include "render/PainterCanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kPrintDpi = 300.0;
constexpr double kMmPerInch = 25.4;
constexpr double kInchesPerMeter = 1000.0 / kMmPerInch;

void SetDpi(QImage& image, double dpi)
{
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi * kInchesPerMeter)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi * kInchesPerMeter)));
}

}  // namespace

QPageSize PageSizeOf(Paper paper) { return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter); }

QRectF PaintChart(QPainter& painter, const QRectF& target, const MZiWeiEx& engine)
{
    if (engine.state() == ChartState::None || target.isEmpty()) return {};
    painter.save();
    PainterCanvas canvas(painter, target);
    // The font size whose chart, in screen pixels, fits the target's size in inches: text on
    // paper then keeps the size the screen gives it in points.
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : kScreenDpi;
    const double units = kScreenDpi / dpi;
    const int fontSize = FittingFontSize(canvas, static_cast<int>(target.width() * units),
                                         static_cast<int>(target.height() * units));
    engine.DrawOnto(canvas, fontSize);
    const QRectF placed = canvas.placed();
    painter.restore();
    return placed;
}

QRect ChartPrintRect(int pageWidth)
{
    const int bottom = 30 + static_cast<int>((pageWidth - 16) * 0.798);
    return QRect(8, 30, pageWidth - 16, bottom - 30);
}

bool PaintChartPage(QPainter& painter, QPagedPaintDevice& device, const MZiWeiEx& engine)
{
    return !PaintChart(painter, ChartPrintRect(device.width()), engine).isEmpty();
}

std::optional<QByteArray> ChartPdf(const MZiWeiEx& engine, Paper paper)
{
    if (engine.state() == ChartState::None) return std::nullopt;
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QPdfWriter writer(&buffer);
        writer.setPageSize(PageSizeOf(paper));
        writer.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Qiravel"));
        writer.setTitle(QString::fromStdString(engine.input().name));
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        const bool drawn = PaintChartPage(painter, writer, engine);
        if (!painter.end() || !drawn) return std::nullopt;
    }
    if (pdf.isEmpty()) return std::nullopt;
    return pdf;
}

QImage ChartImageAt(const MZiWeiEx& engine, int fontSize, double scale)
{
    ImageCanvas canvas;
    canvas.SetPixelRatio(scale);
    if (!engine.DrawOnto(canvas, fontSize)) return {};
    QImage image = canvas.image();
    image.setDevicePixelRatio(1.0);
    SetDpi(image, kScreenDpi * scale);
    return image;
}

double A4PrintScale(int fontSize)
{
    ImageCanvas probe;
    const ChartGeometry g = LayoutCanvas(probe, fontSize);
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double printableInches = (paper.width() - kPageMarginsMm.left() - kPageMarginsMm.right()) / kMmPerInch;
    return printableInches * kPrintDpi / std::max(g.imageWidth, 1);
}

QImage ChartImageForA4(const MZiWeiEx& engine, int fontSize)
{
    QImage image = ChartImageAt(engine, fontSize, A4PrintScale(fontSize));
    if (!image.isNull()) SetDpi(image, kPrintDpi);
    return image;
}
