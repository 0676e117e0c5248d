#include "script/TraditionalOverrides.h"

#include <array>

namespace {

// 斗 of the dipper (紫微斗数, 南斗, 斗君) is not 鬥 "to fight"; 干 of a stem (年干, 宫干, 甲干)
// is not 幹 or 乾; 台 of the stars 台辅 and 三台 is not 臺, also alone, as a cell writes a star's
// name downwards one character at a time (and 台 is as current as 臺 in Taiwan's own writing).
constexpr std::array kOverrides = std::to_array<TraditionalOverride>({
    {"紫斗", "紫斗"},
    {"南斗", "南斗"},
    {"斗君", "斗君"},
    {"朝斗", "朝斗"},
    {"台", "台"},
    {"年干", "年干"},
    {"宫干", "宮干"},
    {"甲干", "甲干"},
    {"乙干", "乙干"},
    {"丙干", "丙干"},
    {"丁干", "丁干"},
    {"戊干", "戊干"},
    {"己干", "己干"},
    {"庚干", "庚干"},
    {"辛干", "辛干"},
    {"壬干", "壬干"},
    {"癸干", "癸干"},
    {"等干", "等干"},
    {"农历", "農曆"},
    {"只读", "只讀"},
    {"马里", "馬里"},
    {"冲突", "衝突"},
});

}  // namespace

std::span<const TraditionalOverride> TraditionalOverrides() { return kOverrides; }
