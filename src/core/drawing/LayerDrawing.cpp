// An annual chart drawn with its time layers: the natal chart, then for every cell each layer's
// palace name, the layers' transformation marks under the stars (LayerCells.h) and the overlay
// stars of the decade, the year and the deepest layer.
#include "drawing/ZiweiexDrawing.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "drawing/LayerCells.h"

#include <string>

using namespace chart_colour;

namespace {

// The overlay stars a cell shows: those of the decade and the year, as an annual chart has them,
// and of a deeper layer; the others stay in the layer texts, so that a cell keeps room for them.
bool StarsDrawn(const Layer& layer, const LayerStack& stack)
{
    return layer.level <= LayerLevel::Year || &layer == stack.Deepest();
}

}  // namespace

void ChartDrawing::DrawLayeredChart(const ChartView& view)
{
    const ChartGeometry& g = geometry_;
    const ChartData& chart = view.chart;
    const AnnualData& annual = view.annual;
    DrawFrame(view);
    DrawCentreBox(view);
    DrawPalaceCells(view);

    const LayerStack stack = ComputeLayers(chart, annual, view.settings, view.level);
    const std::array<CellLayerMarks, kPalaceCount> marks = PlaceLayerMarks(chart, stack);
    const bool monthLabels = stack.Find(LayerLevel::Year) && !stack.Find(LayerLevel::Month);
    // Annual first, then the decade, as an annual chart draws them; deeper layers after.
    std::array<const Layer*, kLayerLevelCount> starOrder{};
    int starLayers = 0;
    for (const LayerLevel level : {LayerLevel::Year, LayerLevel::Decade, LayerLevel::Month, LayerLevel::Day, LayerLevel::Hour})
        if (const Layer* layer = stack.Find(level); layer && StarsDrawn(*layer, stack)) starOrder[starLayers++] = layer;

    for (int b = 0; b < kPalaceCount; ++b) {
        const auto [left, top] = CellCorner(g, b);
        const int labels = LineY(top, CellText::Labels);
        for (int l = 0; l < stack.count; ++l) {
            const Layer& layer = stack.layers[l];
            const LayerLook& look = LookOf(layer.level);
            const int x = look.nameFromRight ? ColumnFromRight(left, look.nameColumn) : Column(left, look.nameColumn);
            const int palace = LayerPalaceAt(layer, b);
            if (look.labelOnly)
                canvas_.DrawText(x, labels, kPalaceLabels[palace], look.colour);
            else
                Vertical(x, labels, kPalaceNames[palace], look.colour);
        }
        if (monthLabels) Vertical(ColumnFromRight(left, 3), labels, kMonthLabels[MonthIndexAt(annual, b)], kRed);

        const CellLayerMarks& cell = marks[PalaceAt(chart, b)];
        for (const CellText line : {CellText::DecadeMarks, CellText::AnnualMarks})
            for (int slot = 0; slot < kMaxStarsInPalace; ++slot)
                if (const PlacedMark& mark = cell[LayerMarkLineIndex(line)][slot]; mark.kind != 0)
                    DrawMark(Column(left, slot), LineY(top, line), mark.kind, LookOf(mark.level).colour);

        int x = ColumnFromRight(left, 0);
        const int y = LineY(top, CellText::OverlayStars);
        for (int l = 0; l < starLayers; ++l) {
            const Layer& layer = *starOrder[l];
            const StarList& stars = layer.stars[b];
            for (int s = 0; s < stars.count; ++s, x -= g.charWidth)
                Vertical(x, y, std::string(RuleOf(layer.level).starPrefix) + std::string(OverlayLabel(stars.stars[s])),
                         LookOf(layer.level).colour);
        }
    }
}
