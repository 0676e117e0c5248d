/*
 * Builds the 禄忌 trace: one table for the natal chart and one for each decade and year layer
 * present. It then compares the decade's and the year's own 化忌 against the natal 化禄 and 化忌. Every
 * table reads the natal chart's palace stems. A layer changes only which branch counts as its 命宫
 * and which stem gives its own transformations.
 */
#include "chart/LuJiTrace.h"

#include "base/Sexagenary.h"
#include "chart/ZiweiexPalaces.h"

namespace {

// Transformation kinds; a stem's flights are stored 禄 first, so kind k sits at index k − 1.
constexpr int kLu = 1;
constexpr int kJi = 4;

LuJiFlight Trace(const ChartData& chart, const Flight& f)
{
    LuJiFlight t{f.kind, f.star, -1, -1};
    if (f.toPalace >= 0) {
        t.branch = PalaceBranch(chart, f.toPalace);
        // The faced branch is six away: a flight into branch 10 faces branch 4.
        t.clashBranch = FloorMod(t.branch + 6, 12);
    }
    return t;
}

LuJiTable Table(const ChartData& chart, const ChartSettings& settings, std::optional<LayerLevel> level, int life,
                int pair)
{
    LuJiTable table{level, life, pair, {}, {}, {}};
    const std::array<Flight, 4> own = FlightsOfStem(chart, StemOf(pair), settings);
    table.ownLu = Trace(chart, own[kLu - 1]);
    table.ownJi = Trace(chart, own[kJi - 1]);
    for (int k = 0; k < kPalaceCount; ++k) {
        // Counting down from the 命宫 branch makes row k the palace that LayerPalaceAt numbers k.
        const int branch = FloorMod(life - k, 12);
        const int stem = StemOf(chart.palaces[PalaceAt(chart, branch)].stemBranch);
        const std::array<Flight, 4> flights = FlightsOfStem(chart, stem, settings);
        table.rows[k] = {k, branch, stem, Trace(chart, flights[kLu - 1]), Trace(chart, flights[kJi - 1])};
    }
    return table;
}

}  // namespace

LuJiTrace TraceLuJi(const ChartData& chart, const ChartSettings& settings, const LayerStack* layers)
{
    LuJiTrace trace;
    trace.tables.push_back(Table(chart, settings, std::nullopt, LifeBranch(chart), chart.yearPillar));
    const std::array<LuJiFlight, 2> natal = {trace.tables.front().ownLu, trace.tables.front().ownJi};
    for (LayerLevel level : {LayerLevel::Decade, LayerLevel::Year}) {
        const Layer* layer = layers ? layers->Find(level) : nullptr;
        if (!layer) continue;
        trace.tables.push_back(Table(chart, settings, level, layer->life, layer->pair));
        const LuJiFlight ji = trace.tables.back().ownJi;
        // A 忌 star missing from the chart can neither land on nor face anything.
        if (ji.branch < 0) continue;
        for (const LuJiFlight& target : natal) {
            if (target.branch < 0) continue;
            // Both tests run for each natal target, so one layer adds two hits when the natal 禄
            // and 忌 share a branch; a single target never gets both, since a branch never faces
            // itself.
            if (ji.branch == target.branch) trace.hits.push_back({level, false, target.kind, target.branch});
            if (ji.clashBranch == target.branch) trace.hits.push_back({level, true, target.kind, target.branch});
        }
    }
    return trace;
}
