#pragma once
// The chart drawn onto a canvas: the frame, the centre box with the stem table, the palace
// cells, the annual overlays, the connecting lines and the highlighted palace. It reads what it
// shows from the view of the cast; the mark lists it draws are those the engine recorded.
#include "drawing/CellLines.h"
#include "drawing/ChartCanvas.h"
#include "drawing/ZiweiexLayout.h"
#include "drawing/ZiweiexPainter.h"

#include <string>
#include <vector>

class ChartDrawing final : public ChartPainter {
public:
    explicit ChartDrawing(ChartCanvas& canvas) : canvas_(canvas) {}

    // Sizes the canvas for a font size; the picture is blank afterwards.
    void Layout(int fontSize) { geometry_ = LayoutCanvas(canvas_, fontSize); }
    const ChartGeometry& geometry() const { return geometry_; }

    void DrawFrame(const ChartView& view) override;
    void DrawCentreBox(const ChartView& view) override;
    void DrawPalaceCells(const ChartView& view) override;
    void DrawLinks(const ChartView& view, int branch) override;
    void DrawAnnualChart(const ChartView& view) override;
    void DrawHighlight(const ChartView& view, int branch) override;

private:
    // A text of the centre box, kept so the connecting lines can pass behind it.
    struct CentreText {
        int x, y, fontSize;
        std::string text;
        Rgb colour;
    };
    void DrawCentreText(int x, int y, int fontSize, std::string text, Rgb colour);
    // A line of the birth clock cut before its arrows into lines no wider than `width` pixels
    // (a step wider than that alone stays whole).
    std::vector<std::string> BrokenAtArrows(const std::string& line, int width);
    // The light backgrounds: in an annual chart the decade's and the year's Life palaces, and
    // the reference palace when one is picked.
    void TintCells(const ChartView& view);
    void Tint(int branch, Rgb colour);
    void DrawStemTable(const ChartView& view);
    // The legend beside the stem table: the layers drawn, or the flying stars' colours.
    void DrawLegend(const ChartView& view, int x, int step);  // lines `step` apart
    // An annual chart with its time layers from the decade down to the level of the view
    // (LayerDrawing.cpp).
    void DrawLayeredChart(const ChartView& view);
    // Every palace's flights and self-transformations over a natal chart (FlyingDrawing.cpp).
    void DrawFlights(const ChartView& view);
    void DrawMark(int x, int y, int kind, Rgb colour);
    // The marks of a list under their stars, on `line` of the cell at (left, top).
    void DrawMarks(const MarkList& marks, int left, int top, CellText line, Rgb colour);
    // Text centred across the cell whose left edge is `left`.
    void DrawCentred(int left, int y, std::string_view text, Rgb colour);
    void Vertical(int x, int y, std::string_view text, Rgb colour);
    int LineY(int top, CellText line) const { return CellTextY(geometry_, top, line); }
    int Column(int left, int column) const { return CellColumnX(geometry_, left, column); }
    int ColumnFromRight(int left, int column) const { return CellColumnFromRightX(geometry_, left, column); }
    // The annual and decade palace names and the months of an annual chart, in their columns.
    void OverlayVertical(int x, int y, std::string_view text, Rgb colour);

    ChartCanvas& canvas_;
    ChartGeometry geometry_;
    std::vector<CentreText> centreTexts_;  // of the last centre box drawn
    int reference_ = -1;                   // branch of the reference palace while it is drawn
};
