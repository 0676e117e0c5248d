#include "render/ReportPages.h"

#include "engine/CastSummary.h"
#include "render/ImageCanvas.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kScreenDpi = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr double kBodyPoints = 11;     // the report's text
constexpr double kTitlePoints = 16;    // the header's title
constexpr double kHeadingPoints = 13;  // the headings of the parts after the chart
constexpr double kFooterPoints = 9;
constexpr double kFooterMm = 8;        // the band at the foot of each page for its number
constexpr double kGapMm = 4;           // between the header and the chart
const QColor kHeadingBlue(0, 0, 255);  // as the report pane shows its headings

QString Q(const std::string& s) { return QString::fromStdString(s); }

double DeviceUnits(const QPagedPaintDevice& device, double mm) { return mm / kMmPerInch * device.logicalDpiY(); }

QString SongFamily() { return ImageCanvas::ResolveFamily("宋体"); }

// "宋体" in a document names the Song face wherever it is shown or printed, so the face
// embedded in the PDF is the chart's own.
void SubstituteSong()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("宋体"), SongFamily());
        return true;
    }();
    (void)done;
}

// Sizes given in screen pixels become points, which a page of any resolution honours.
void SizeInPoints(QTextDocument& document)
{
    QFont base = document.defaultFont();
    if (base.pixelSize() > 0) {
        base.setPointSizeF(base.pixelSize() * kPointsPerInch / kScreenDpi);
        document.setDefaultFont(base);
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize)) continue;
            const double points = format.intProperty(QTextFormat::FontPixelSize) * kPointsPerInch / kScreenDpi;
            format.clearProperty(QTextFormat::FontPixelSize);
            format.setFontPointSize(points);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void InsertHeading(QTextCursor& cursor, const QString& text, bool first)
{
    QTextBlockFormat block;
    block.setTopMargin(first ? 0 : kHeadingPoints);
    block.setBottomMargin(kHeadingPoints / 3);
    QTextCharFormat heading;
    heading.setFontPointSize(kHeadingPoints);
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(kHeadingBlue);
    if (!first) cursor.insertBlock();
    cursor.setBlockFormat(block);
    cursor.insertText(text, heading);
}

void InsertParagraph(QTextCursor& cursor, const QString& text)
{
    QTextCharFormat plain;
    plain.setFontPointSize(kBodyPoints);
    QTextBlockFormat block;
    block.setTextIndent(2 * kBodyPoints);
    block.setBottomMargin(kBodyPoints / 3);
    cursor.insertBlock(block, plain);
    cursor.insertText(text, plain);
}

// A document's content after a heading, in its own formats.
void InsertDocument(QTextCursor& cursor, const QTextDocument& source)
{
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&source));
}

// The header of page 1: the title, then one row per line of the cast's summary.
std::unique_ptr<QTextDocument> HeaderDocument(const MZiWeiEx& engine)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(SongFamily());
    font.setPointSizeF(kBodyPoints);
    document->setDefaultFont(font);
    QString html = QStringLiteral("<p style=\"font-size:%1pt; font-weight:bold; margin-bottom:6pt\">%2</p><table "
                                  "cellspacing=\"0\" cellpadding=\"1\">")
                       .arg(kTitlePoints)
                       .arg((Q(engine.input().name) + QStringLiteral(" 紫微斗数命盘")).toHtmlEscaped());
    for (const SummaryLine& line : CastHeader(engine))
        html += QStringLiteral("<tr><td style=\"white-space:pre\"><b>%1</b>：</td><td>%2</td></tr>")
                    .arg(Q(line.label).toHtmlEscaped(), Q(line.value).toHtmlEscaped());
    document->setHtml(html + QStringLiteral("</table>"));
    return document;
}

// The pages after the chart: the report, the time limits, the comment.
std::unique_ptr<QTextDocument> BodyDocument(const ReportContent& content)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(SongFamily());
    font.setPointSizeF(kBodyPoints);
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    bool first = true;
    if (content.report && !content.report->isEmpty()) {
        InsertHeading(cursor, QStringLiteral("命盘解析"), first);
        InsertDocument(cursor, *content.report);
        first = false;
    }
    const TextSection limits = LimitsSection(content.engine);
    if (!limits.paragraphs.empty()) {
        InsertHeading(cursor, Q(limits.heading), first);
        for (const std::string& paragraph : limits.paragraphs) InsertParagraph(cursor, Q(paragraph));
        first = false;
    }
    if (content.comment && !content.comment->isEmpty()) {
        InsertHeading(cursor, QStringLiteral("评语"), first);
        InsertDocument(cursor, *content.comment);
        first = false;
    }
    if (first) return nullptr;
    SizeInPoints(*document);
    return document;
}

void PaintFooter(QPainter& painter, const QRectF& page, int number, int pages)
{
    painter.save();
    QFont font(SongFamily());
    font.setPointSizeF(kFooterPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(page, Qt::AlignHCenter | Qt::AlignBottom, PageNumberText(number, pages));
    painter.restore();
}

// Lays a document out on the device's pages of `size`; its page count follows.
void LayOut(QTextDocument& document, QPagedPaintDevice& device, const QSizeF& size)
{
    document.documentLayout()->setPaintDevice(&device);
    document.setPageSize(size);
}

}  // namespace

QString PageNumberText(int page, int pages) { return QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(pages); }

int PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content)
{
    if (content.engine.state() == ChartState::None) return 0;
    SubstituteSong();
    const QRectF page(0, 0, device.width(), device.height());
    const QSizeF body(page.width(), page.height() - DeviceUnits(device, kFooterMm));

    const auto header = HeaderDocument(content.engine);
    header->documentLayout()->setPaintDevice(&device);
    header->setTextWidth(body.width());
    const std::unique_ptr<QTextDocument> rest = BodyDocument(content);
    if (rest) LayOut(*rest, device, body);
    const int pages = 1 + (rest ? rest->pageCount() : 0);

    header->drawContents(&painter);
    const double chartTop = header->size().height() + DeviceUnits(device, kGapMm);
    PaintChart(painter, QRectF(0, chartTop, body.width(), body.height() - chartTop), content.engine);
    PaintFooter(painter, page, 1, pages);

    for (int p = 1; p < pages; ++p) {
        device.newPage();
        painter.save();
        const QRectF slice(0, (p - 1) * body.height(), body.width(), body.height());
        painter.translate(0, -slice.top());
        rest->drawContents(&painter, slice);
        painter.restore();
        PaintFooter(painter, page, p + 1, pages);
    }
    return pages;
}

std::optional<ReportPdf> MakeReportPdf(const ReportContent& content, Paper paper)
{
    if (content.engine.state() == ChartState::None) return std::nullopt;
    ReportPdf pdf;
    {
        QBuffer buffer(&pdf.bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QPdfWriter writer(&buffer);
        writer.setPageSize(PageSizeOf(paper));
        writer.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Qiravel"));
        writer.setTitle(Q(content.engine.input().name) + QStringLiteral(" 紫微斗数命盘"));
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        pdf.pages = PaintReport(painter, writer, content);
        if (!painter.end() || pdf.pages == 0) return std::nullopt;
    }
    if (pdf.bytes.isEmpty()) return std::nullopt;
    return pdf;
}
