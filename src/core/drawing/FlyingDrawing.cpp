// The flying stars over a natal chart: under the stars, the marks of the self-transformations
// (离心 and 向心 in their colours); below them, each palace's four flights, each a mark of its kind
// followed by the one-character label of the palace it lands in, coloured as a self-transformation
// when it lands in the palace itself or in the one facing it.
#include "drawing/ZiweiexDrawing.h"

#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "drawing/FlyingLook.h"

using namespace chart_colour;

void ChartDrawing::DrawFlights(const ChartView& view)
{
    const ChartData& chart = view.chart;
    const std::array<PalaceFlights, kPalaceCount> all = ComputeFlights(chart, view.settings);
    for (const PalaceFlights& p : all) {
        const auto [left, top] = CellCorner(geometry_, PalaceBranch(chart, p.palace));
        const StarList& stars = chart.palaces[p.palace].stars;
        // The outward ones are listed first: where one star has both, the outward mark shows.
        for (int s = p.selfCount - 1; s >= 0; --s)
            for (int slot = 0; slot < stars.count; ++slot)
                if (stars.stars[slot] == p.self[s].star)
                    DrawMark(Column(left, slot), LineY(top, CellText::SelfTransforms), p.self[s].kind,
                             SelfModeColour(p.self[s].mode));

        const int y = LineY(top, CellText::Flights);
        for (int k = 0; k < 4; ++k) {
            const Flight& f = p.flights[k];
            DrawMark(Column(left, 2 * k), y, f.kind, kFlightKindColours[f.kind]);
            if (f.toPalace < 0) continue;
            const Rgb colour = f.toPalace == p.palace                       ? SelfModeColour(SelfMode::Outward)
                               : f.toPalace == (p.palace + 6) % kPalaceCount ? SelfModeColour(SelfMode::Inward)
                                                                             : kGrey;
            canvas_.DrawText(Column(left, 2 * k + 1), y, kPalaceLabels[f.toPalace], colour);
        }
    }
}
