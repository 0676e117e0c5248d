#pragma once
// The time layers (运限) over a natal chart: 大限, 流年, 流月, 流日 and 流时. Each has its Life palace
// (命宫), the twelve palace names counted from it, the four transformations of its stem and its
// overlay stars (流耀). One row per level holds the level's rule; the drawing, the command line,
// the timeline and the texts all read the layers from here.
//
// Where the schools differ, the rules are the common ones:
//   大限  the palace whose decade holds the nominal age; its own stem transforms;
//   流年  the annual year's branch (太岁); the year stem transforms;
//   流月  正月 at the annual Dou Jun (流年斗君), the months clockwise; the month's stem by 五虎遁
//         from the annual year's stem (the month pillar) transforms;
//   流日  初一 at the month's 命宫, the days clockwise; the day stem transforms;
//   流时  the 子 hour at the day's 命宫, the hours clockwise; the hour stem (五鼠遁) transforms.
// The annual moment is counted as a birth is: the 23:00 rule, the leap-month rule `run`.
#include "chart/ZiweiexTables.h"
#include "chart/ZiweiexTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class LayerLevel : uint8_t { Decade, Year, Month, Day, Hour };
inline constexpr int kLayerLevelCount = 5;

struct LayerRule {
    LayerLevel level;
    std::string_view key;         // "decade", "year", … as the command line and JSON write it
    std::string_view name;        // "大限", "流年", "流月", "流日", "流时"
    std::string_view starPrefix;  // before an overlay star's label: "运禄", "流禄", "月禄", …
    bool withLuanXi;              // its overlay stars include 鸾 and 喜
};

inline constexpr std::array<LayerRule, kLayerLevelCount> kLayerRules = {{
    {LayerLevel::Decade, "decade", "大限", "运", false},
    {LayerLevel::Year, "year", "流年", "流", true},
    {LayerLevel::Month, "month", "流月", "月", false},
    {LayerLevel::Day, "day", "流日", "日", false},
    {LayerLevel::Hour, "hour", "流时", "时", false},
}};

constexpr const LayerRule& RuleOf(LayerLevel level) { return kLayerRules[static_cast<size_t>(level)]; }

// The level a key names ("decade" … "hour"); nullopt for any other text.
std::optional<LayerLevel> LayerLevelOfKey(std::string_view key);

// Overlay stars (identifiers of kOverlayStars) by branch, 0 亥 … 11 戌.
using BranchStarLists = std::array<StarList, kPalaceCount>;

struct Layer {
    LayerLevel level = LayerLevel::Year;
    int life = 0;          // branch of the layer's 命宫
    int pair = 0;          // cycle index whose stem transforms and places the overlay stars
    FourStars transforms{};
    BranchStarLists stars{};
};

// The layer's palace number (0 命宫 … 11 父母) of the palace at a branch.
constexpr int LayerPalaceAt(const Layer& layer, int branch) { return ((layer.life - branch) % 12 + 12) % 12; }

// The layers from the decade down to `deepest`, coarse first. A chart whose age lies beyond the
// last decade has no decade layer.
struct LayerStack {
    int count = 0;
    std::array<Layer, kLayerLevelCount> layers{};

    const Layer* Find(LayerLevel level) const;
    const Layer* Deepest() const { return count > 0 ? &layers[count - 1] : nullptr; }
};

// The annual moment's month, day and hour pillars from its lunar date-time (AnnualData's
// annualLunar, annualLeap) and the cycle index of its corrected solar date.
void SetLayerPillars(AnnualData& annual, int civilDayPillar, const ChartSettings& settings);

// The layers of an annual chart (CastAnnual has filled `annual`, SetLayerPillars included).
LayerStack ComputeLayers(const ChartData& chart, const AnnualData& annual, const ChartSettings& settings,
                         LayerLevel deepest);
