#include "render/PainterCanvas.h"

#include "render/ImageCanvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kDotsPerMeter = 3780;  // 96 dpi

QColor ToQColor(Rgb c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The middle of the unit square at (x, y): a one-unit line through it covers that square, as
// a pixel line does on the image.
QPointF Centre(int x, int y) { return QPointF(x + 0.5, y + 0.5); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, const QRectF& target)
    : painter_(painter), target_(target), base_(painter.worldTransform()), metricsImage_(1, 1, QImage::Format_RGB32)
{
    metricsImage_.setDotsPerMeterX(kDotsPerMeter);
    metricsImage_.setDotsPerMeterY(kDotsPerMeter);
    SetFont("宋体", 9);  // until the first layout; nothing is drawn before it
}

QRectF PainterCanvas::placed() const { return QRectF(origin_, QSizeF(width_ * scale_, height_ * scale_)); }

void PainterCanvas::Resize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scale_ = std::min(target_.width() / width_, target_.height() / height_);
    origin_ = QPointF(target_.left() + (target_.width() - width_ * scale_) / 2, target_.top());
    painter_.setWorldTransform(QTransform(scale_, 0, 0, scale_, origin_.x(), origin_.y()) * base_);
    painter_.fillRect(QRectF(0, 0, width_, height_), Qt::white);
}

void PainterCanvas::SetFont(std::string_view face, int pointSize)
{
    // Measured as the screen measures it, on a 96-dpi image.
    QFont metricsFont(ImageCanvas::ResolveFamily(face));
    metricsFont.setPointSize(pointSize);
    metricsFont.setStyleStrategy(QFont::NoAntialias);
    metrics_.emplace(metricsFont, &metricsImage_);
    ascent_ = metrics_->ascent();
    lineHeight_ = metrics_->height();
    // Drawn at the same size in chart units: a point is 96/72 units, whatever the device's dots.
    drawFont_ = QFont(ImageCanvas::ResolveFamily(face));
    const int deviceDpi = painter_.device() ? painter_.device()->logicalDpiY() : kScreenDpi;
    drawFont_.setPointSizeF(pointSize * qreal(kScreenDpi) / std::max(deviceDpi, 1));
    drawFont_.setHintingPreference(QFont::PreferNoHinting);
}

int PainterCanvas::TextWidth(std::string_view text) { return metrics_->horizontalAdvance(ImageCanvas::Shown(text)); }

int PainterCanvas::TextHeight(std::string_view) { return lineHeight_; }

void PainterCanvas::DrawText(int x, int y, std::string_view text, Rgb colour)
{
    painter_.setFont(drawFont_);
    painter_.setPen(ToQColor(colour));
    painter_.drawText(QPointF(x, y + ascent_), ImageCanvas::Shown(text));
}

void PainterCanvas::SetPen(Rgb colour) { pen_ = colour; }

void PainterCanvas::UsePen()
{
    QPen pen(ToQColor(pen_), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    painter_.setPen(pen);
}

void PainterCanvas::Line(int x0, int y0, int x1, int y1)
{
    UsePen();
    painter_.drawLine(Centre(x0, y0), Centre(x1, y1));
}

void PainterCanvas::Polyline(std::span<const CanvasPoint> points)
{
    QPolygonF polygon;
    for (const CanvasPoint& p : points) polygon << Centre(p.x, p.y);
    UsePen();
    painter_.drawPolyline(polygon);
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom, Rgb fill)
{
    UsePen();
    painter_.setBrush(ToQColor(fill));
    // The outline lies inside, as on the image: the rectangle covers right - left units across.
    painter_.drawRect(QRectF(Centre(left, top), QSizeF(right - left - 1, bottom - top - 1)));
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::FillRect(int left, int top, int right, int bottom, Rgb fill)
{
    painter_.fillRect(QRectF(left, top, right - left, bottom - top), ToQColor(fill));
}
