#pragma once
// The PDF report a client is handed, and its printed pages: page 1 holds the header (who was
// cast, from what birth, under which options) and the chart as vectors; the report follows,
// then the time limits (运限) when an annual chart is shown, then the case's comment when there
// is one. Every page carries its number. The same pages go to a PDF in memory, to a printer and
// to the print preview.
#include "render/ChartPages.h"

#include <QByteArray>
#include <QString>

#include <optional>

class MZiWeiEx;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

struct ReportContent {
    const MZiWeiEx& engine;                  // the header, the chart and the time limits
    const QTextDocument* report = nullptr;   // the report as the pane shows it; null for none
    const QTextDocument* comment = nullptr;  // the case's comment; null for none
};

// Paints every page onto a painter begun on `device` (a PDF writer or a printer), starting a
// new page for each after the first. Returns the number of pages, 0 without a chart.
int PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content);

struct ReportPdf {
    QByteArray bytes;
    int pages = 0;
};
// The whole PDF made in memory, so a failure leaves no file half written; nullopt without a
// chart or when the PDF cannot be made.
std::optional<ReportPdf> MakeReportPdf(const ReportContent& content, Paper paper);

// The page footer: "第 1 页，共 3 页".
QString PageNumberText(int page, int pages);
