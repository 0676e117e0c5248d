#pragma once
// The chart on pages and in images of any resolution, drawn again from the cast through the
// canvas interface (not the screen's bitmap stretched): as vectors on a PDF or printer page,
// or on an image of as many pixels as asked.
#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QRect>
#include <QRectF>

#include <optional>

class MZiWeiEx;
class QPagedPaintDevice;
class QPainter;

enum class Paper { A4, Letter };

QPageSize PageSizeOf(Paper paper);
// The margins of every page, in millimetres.
inline const QMarginsF kPageMarginsMm(15, 15, 15, 12);

// Draws the chart as it is shown into `target` (the painter's coordinates), as large as it fits
// with its proportions, at the top of the rectangle and centred across; returns the rectangle it
// took (empty without a chart). The painter's state is restored afterwards.
QRectF PaintChart(QPainter& painter, const QRectF& target, const MZiWeiEx& engine);

// Where the chart goes on a printed page `pageWidth` device pixels wide: 8 pixels in from both
// sides, 30 from the top, with the chart's 0.798 height-to-width ratio.
QRect ChartPrintRect(int pageWidth);

// The chart alone on one page, in its print rectangle. False without a chart.
bool PaintChartPage(QPainter& painter, QPagedPaintDevice& device, const MZiWeiEx& engine);

// A one-page PDF of the chart as vectors, made in memory; nullopt without a chart or on failure.
std::optional<QByteArray> ChartPdf(const MZiWeiEx& engine, Paper paper);

// The chart drawn with `scale` pixels per screen pixel (1 as on screen, 2 twice as fine) at the
// chart font size `fontSize`, its dots per inch set so that it keeps the screen's size in print.
// A null image without a chart.
QImage ChartImageAt(const MZiWeiEx& engine, int fontSize, double scale);

// The scale at which the chart, laid out at `fontSize`, spans the printable width of an A4 page
// at 300 dots per inch; and the image drawn so, marked 300 dpi.
double A4PrintScale(int fontSize);
QImage ChartImageForA4(const MZiWeiEx& engine, int fontSize);
