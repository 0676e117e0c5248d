#pragma once
// Tracing 禄 and 忌 (禄忌追踪) through the natal chart, the decade and the year: for each palace of a
// layer, where its stem's 化禄 and 化忌 land and the palace each 冲 (faces); and where the decade's
// or the year's own 化忌 lands on, or 冲, the natal 化禄 or 化忌 palace (the palaces of the natal
// year stem's 禄 and 忌 stars).
#include "chart/FlyingStars.h"
#include "chart/LayerCharts.h"

#include <array>
#include <optional>
#include <vector>

// A 化禄 or 化忌 and where it goes: the branch it lands in and the one it 冲.
struct LuJiFlight {
    int kind = 0;          // 1 禄 or 4 忌
    int star = 0;
    int branch = -1;       // −1 when the chart lacks the star
    int clashBranch = -1;  // the opposite branch
};

struct LuJiRow {
    int palace = 0;  // the layer's palace number, 0 its 命宫
    int branch = 0;
    int stem = 0;
    LuJiFlight lu, ji;
};

// One layer's table. The natal chart's own 禄 and 忌 are those of the year stem; a decade's of
// its palace's stem, a year's of the year stem.
struct LuJiTable {
    std::optional<LayerLevel> level;  // none: the natal chart
    int life = 0;                     // branch of the layer's 命宫
    int pair = 0;                     // cycle index whose stem gives the layer's own 禄 and 忌
    LuJiFlight ownLu, ownJi;
    std::array<LuJiRow, kPalaceCount> rows{};
};

// A decade's or year's 化忌 landing on (clash false) or facing (clash true) a natal 化禄 or 化忌
// palace.
struct LuJiHit {
    LayerLevel level = LayerLevel::Year;
    bool clash = false;
    int natalKind = 0;  // 1: the natal 化禄 palace, 4: the natal 化忌 palace
    int branch = 0;     // the natal palace's branch
};

struct LuJiTrace {
    std::vector<LuJiTable> tables;  // the natal chart, then the decade and the year that exist
    std::vector<LuJiHit> hits;
};

// The trace of the natal chart and of the decade and year layers of `layers` (none without an
// annual chart).
LuJiTrace TraceLuJi(const ChartData& chart, const ChartSettings& settings, const LayerStack* layers);
