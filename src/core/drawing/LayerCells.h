#pragma once
// How the cells of a layered chart show its time layers, beside the cell-line table: each layer's
// colour, the column of the label line its palace names take, and the mark line its
// transformation marks go to. Under each star there are two lines for layer marks (the decade and
// annual mark lines); the deepest layer places its marks first, then the others from the decade
// down, each on its own line when that is free there, else on the other one; a mark finding both
// taken is left to the layer texts. The painter draws by this and the click readings read it back.
#include "chart/LayerCharts.h"
#include "drawing/CellLines.h"

#include <array>
#include <optional>

struct LayerLook {
    LayerLevel level;
    Rgb colour;
    CellText markLine;   // CellText::DecadeMarks or CellText::AnnualMarks
    bool nameFromRight;  // its palace names stand in column `nameColumn` from the right edge
    int nameColumn;      // … or from the left
    bool labelOnly;      // the one-character label (命, 兄, 偶 …) on the label line alone, so that
                         // the decade line below keeps room for the decade's ages
};

// By LayerLevel. The decade and the year stand where an annual chart has them; the month's names
// take the place of the month labels, which it makes needless; the day and the hour have the
// columns beside the palace name.
inline constexpr std::array<LayerLook, kLayerLevelCount> kLayerLooks = {{
    {LayerLevel::Decade, chart_colour::kMaroon, CellText::DecadeMarks, false, 3, false},
    {LayerLevel::Year, chart_colour::kBlue, CellText::AnnualMarks, false, 2, false},
    {LayerLevel::Month, chart_colour::kTeal, CellText::DecadeMarks, true, 3, false},
    {LayerLevel::Day, chart_colour::kChocolate, CellText::AnnualMarks, false, 4, true},
    {LayerLevel::Hour, chart_colour::kVioletRed, CellText::DecadeMarks, true, 4, true},
}};
constexpr const LayerLook& LookOf(LayerLevel level) { return kLayerLooks[static_cast<size_t>(level)]; }

// A mark under the star of a slot: its kind (0 for none) and layer.
struct PlacedMark {
    int kind = 0;
    LayerLevel level = LayerLevel::Year;
};
// The two layer-mark lines of a cell, [0] the decade-mark line and [1] the annual-mark line, by slot.
using CellLayerMarks = std::array<std::array<PlacedMark, kMaxStarsInPalace>, 2>;

// The layer marks of every palace, by palace number.
std::array<CellLayerMarks, kPalaceCount> PlaceLayerMarks(const ChartData& chart, const LayerStack& layers);

// The mark drawn on text line `line` (as PalaceAtPoint counts it) under slot `slot`; nullopt when
// that line holds no layer mark there.
std::optional<PlacedMark> LayerMarkAt(const CellLayerMarks& marks, int slot, int line);

// The index (0 or 1) of a layer-mark line in CellLayerMarks.
constexpr int LayerMarkLineIndex(CellText line) { return line == CellText::DecadeMarks ? 0 : 1; }
