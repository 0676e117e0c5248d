#include "drawing/LayerCells.h"

#include "chart/ZiweiexGrades.h"

namespace {

void Place(std::array<CellLayerMarks, kPalaceCount>& cells, const ChartData& chart, const Layer& layer)
{
    const int own = LayerMarkLineIndex(LookOf(layer.level).markLine);
    for (int k = 0; k < kPalaceCount; ++k) {
        const StarList& stars = chart.palaces[k].stars;
        for (int slot = 0; slot < stars.count; ++slot) {
            const int kind = TransformKind(stars.stars[slot], layer.transforms);
            if (kind == 0) continue;
            for (const int line : {own, 1 - own}) {
                PlacedMark& place = cells[k][line][slot];
                if (place.kind != 0) continue;
                place = {kind, layer.level};
                break;
            }
        }
    }
}

}  // namespace

std::array<CellLayerMarks, kPalaceCount> PlaceLayerMarks(const ChartData& chart, const LayerStack& layers)
{
    std::array<CellLayerMarks, kPalaceCount> cells{};
    const Layer* deepest = layers.Deepest();
    if (!deepest) return cells;
    Place(cells, chart, *deepest);
    for (int l = 0; l + 1 < layers.count; ++l) Place(cells, chart, layers.layers[l]);
    return cells;
}

std::optional<PlacedMark> LayerMarkAt(const CellLayerMarks& marks, int slot, int line)
{
    if (slot < 0 || slot >= kMaxStarsInPalace) return std::nullopt;
    for (const CellText text : {CellText::DecadeMarks, CellText::AnnualMarks}) {
        if (CellLineOf(text).line != line) continue;
        const PlacedMark& mark = marks[LayerMarkLineIndex(text)][slot];
        if (mark.kind != 0) return mark;
    }
    return std::nullopt;
}
