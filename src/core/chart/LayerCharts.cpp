/*
 * Builds the stack of time layers for an annual chart. ComputeLayers walks kLayerRules from the
 * decade down to the requested level. For each level, a pair of placement functions in
 * kPlacements, indexed by LayerLevel, gives the layer's 命宫 branch and the cycle index whose stem
 * yields its four transformations and overlay stars. Day and hour place their 命宫 from the layer
 * just above, so the walk has to run coarse to fine and carry that branch forward. The month, day
 * and hour pillars in AnnualData must be set by SetLayerPillars before the layers are computed.
 */
#include "chart/LayerCharts.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"

namespace {

// What a level's rule reads: the chart, the annual moment, the decade palace and the 命宫 of
// the level above it (a month counts from the year's Dou Jun, a day from its month, an hour
// from its day).
struct LayerFacts {
    const ChartData& chart;
    const AnnualData& annual;
    // Index into chart.palaces; the decade placement reads it only when it is not negative.
    int decadePalace;
    // Branch of the 命宫 of the last non-decade layer built, 0 before the year layer exists.
    int parentLife;
};

// One level's rule as two plain function pointers, which lets the whole table stay constexpr.
struct LayerPlacement {
    int (*life)(const LayerFacts&);
    int (*pair)(const LayerFacts&);
};

// By LayerLevel. 子 is hour index 0 of a day, so the 子 hour stands at the day's 命宫.
constexpr std::array<LayerPlacement, kLayerLevelCount> kPlacements = {{
    {[](const LayerFacts& f) { return BranchOf(f.chart.palaces[f.decadePalace].stemBranch); },
     [](const LayerFacts& f) { return int{f.chart.palaces[f.decadePalace].stemBranch}; }},
    {[](const LayerFacts& f) { return BranchOf(f.annual.annualPillar); },
     [](const LayerFacts& f) { return int{f.annual.annualPillar}; }},
    {[](const LayerFacts& f) { return FloorMod(f.annual.annualDouJun + f.annual.annualMonth - 1, 12); },
     [](const LayerFacts& f) { return int{f.annual.monthPillar}; }},
    {[](const LayerFacts& f) { return FloorMod(f.parentLife + f.annual.annualLunar.day - 1, 12); },
     [](const LayerFacts& f) { return int{f.annual.dayPillar}; }},
    {[](const LayerFacts& f) { return FloorMod(f.parentLife + BranchOf(f.annual.hourPillar) - 1, 12); },
     [](const LayerFacts& f) { return int{f.annual.hourPillar}; }},
}};

// Buckets every overlay star at the branch its table function gives for this cycle index, wrapped
// into 0..11; stars marked annualOnly join only when withLuanXi is set, which only the year rule
// does.
BranchStarLists PlaceStarsByBranch(int pair, bool withLuanXi)
{
    BranchStarLists lists{};
    for (const OverlayStarRow& star : kOverlayStars)
        if (withLuanXi || !star.annualOnly) lists[FloorMod(star.branch(pair), 12)].Add(static_cast<uint8_t>(star.id));
    return lists;
}

}  // namespace

// Exact, case-sensitive comparison against each rule's key.
std::optional<LayerLevel> LayerLevelOfKey(std::string_view key)
{
    for (const LayerRule& rule : kLayerRules)
        if (rule.key == key) return rule.level;
    return std::nullopt;
}

const Layer* LayerStack::Find(LayerLevel level) const
{
    for (int i = 0; i < count; ++i)
        if (layers[i].level == level) return &layers[i];
    return nullptr;
}

void SetLayerPillars(AnnualData& annual, int civilDayPillar, const ChartSettings& settings)
{
    // A blank chart receives the pillars, so the annual moment goes through the same month, day
    // and hour rules as a birth; everything else ComputeNatalPillars sets on it is dropped.
    ChartData moment{};
    ComputeNatalPillars(moment, annual.annualLunar, annual.annualLeap != 0, civilDayPillar, settings);
    annual.monthPillar = moment.monthPillar;
    annual.dayPillar = moment.dayPillar;
    annual.hourPillar = moment.hourPillar;
}

LayerStack ComputeLayers(const ChartData& chart, const AnnualData& annual, const ChartSettings& settings,
                         LayerLevel deepest)
{
    LayerStack stack;
    const LayerFacts base{chart, annual, CurrentDecadePalace(chart), 0};
    int parentLife = 0;
    for (const LayerRule& rule : kLayerRules) {
        // kLayerRules is in level order, so the first rule past `deepest` ends the walk.
        if (rule.level > deepest) break;
        // Without a current decade the stack lacks that level, so positions in `layers` no longer
        // match LayerLevel values and callers look levels up with Find.
        if (rule.level == LayerLevel::Decade && base.decadePalace < 0) continue;
        const LayerPlacement& placement = kPlacements[static_cast<size_t>(rule.level)];
        const LayerFacts facts{chart, annual, base.decadePalace, parentLife};
        Layer& layer = stack.layers[stack.count++];
        layer.level = rule.level;
        // Month counts from the year's Dou Jun: with Dou Jun 3, 正月 sits at branch 3 and the fifth
        // month at 7; a day counts from its month's 命宫, so 初一 is at it and 初五 four branches on.
        layer.life = placement.life(facts);
        layer.pair = placement.pair(facts);
        layer.transforms = FourTransforms(StemOf(layer.pair), settings);
        layer.stars = PlaceStarsByBranch(layer.pair, rule.withLuanXi);
        // The year places itself from 太岁 and the month from Dou Jun, so parentLife first matters
        // for the day (the month's 命宫) and then the hour (the day's 命宫).
        if (rule.level != LayerLevel::Decade) parentLife = layer.life;
    }
    return stack;
}
