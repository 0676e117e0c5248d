#pragma once
// The chart canvas on a page: a QPainter begun on any paint device (a PDF writer, a printer,
// an image), drawing the chart as vector text, lines and rectangles, never as a bitmap. Sizes
// and text metrics are chart units, the pixels of the 96-dpi image on screen, measured in the
// same font as there, so the chart is laid out exactly as on screen; the units are then scaled
// to fill a target rectangle of the painter, keeping the chart's proportions. Lines are one
// unit wide and scale with the chart.
#include "drawing/ChartCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

class PainterCanvas final : public ChartCanvas {
public:
    // `target` is in the painter's coordinates as they are now; the painter must stay begun
    // while the canvas draws.
    PainterCanvas(QPainter& painter, const QRectF& target);

    // Device units per chart unit since the last Resize.
    qreal scale() const { return scale_; }
    // Where the chart lies in the painter's coordinates: at the top of the target, centred across.
    QRectF placed() const;

    void Resize(int width, int height) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetFont(std::string_view face, int pointSize) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void DrawText(int x, int y, std::string_view text, Rgb colour) override;
    void SetPen(Rgb colour) override;
    void Line(int x0, int y0, int x1, int y1) override;
    void Polyline(std::span<const CanvasPoint> points) override;
    void Rectangle(int left, int top, int right, int bottom, Rgb fill) override;
    void FillRect(int left, int top, int right, int bottom, Rgb fill) override;

private:
    void UsePen();

    QPainter& painter_;
    QRectF target_;
    QTransform base_;     // the painter's transform before the canvas placed the chart
    QImage metricsImage_; // 96 dpi: the screen's text metrics
    int width_ = 1;
    int height_ = 1;
    qreal scale_ = 1.0;
    QPointF origin_;
    QFont drawFont_;      // the chart font at its size in chart units on this device
    std::optional<QFontMetrics> metrics_;  // of the chart font on the 96-dpi image
    int ascent_ = 0;
    int lineHeight_ = 0;
    Rgb pen_ = 0;
};
