#pragma once
// What differs between two natal charts of one person: the hour, the lunar date and the year the
// chart was cast by, 命宫, 身宫, 五行局, the birth year's 四化, every star that moves, every
// brightness grade that changes, the 四化 of each palace's stem, and the decade ranges.
#include "chart/ZiweiexTypes.h"
#include "engine/Ziweiex.h"

#include <string>
#include <string_view>
#include <vector>

// A natal chart as cast, with what its comparison reads besides the ChartData.
struct CastChart {
    ChartData chart{};
    ChartSettings settings{};
    MDateTime chartTime{};   // the solar time the chart was cast by (after the clock-time kind)
    MDateTime lunarBirth{};  // its lunar date after the 23:00 rule
    bool leap = false;

    static CastChart Of(const MZiWeiEx& engine);
};

// What a change is about, in the order changes are listed.
enum class ChangeKind : uint8_t {
    Year,             // 生年: the lunar year's pillar
    LunarDate,        // 农历: the lunar month and day
    Hour,             // 时辰
    Life,             // 命宫
    Body,             // 身宫
    Bureau,           // 五行局
    Transform,        // 四化: a star's transformation by the birth year's stem
    Star,             // 星曜: a star in another branch
    Grade,            // 亮度: a star in the same branch with another grade
    PalaceTransform,  // 宫干四化: what a palace's stem transforms (decades, years, flights)
    Decade,           // 大限: the ages of the decade in a branch
};

// One change from the first chart to the second. Texts are the program's names; an empty
// text means the thing is absent there (a star without a transformation). Fields a kind does
// not use stay empty.
struct ChartChange {
    ChangeKind what = ChangeKind::Year;
    std::string from = {};        // the value before
    std::string to = {};          // and after
    std::string star = {};        // Transform, Star, Grade
    std::string palace = {};      // Transform, Grade: where the star stands (in the second chart, or
                                  // the first when it leaves); PalaceTransform: whose stem; Decade
    std::string branch = {};      // Grade, PalaceTransform, Decade: the branch concerned
    std::string stem = {};        // PalaceTransform: the palace's stem
    std::string transform = {};   // PalaceTransform: 禄, 权, 科 or 忌
    std::string fromPalace = {};  // Star: the palace it leaves (in the first chart)
    std::string toPalace = {};    // Star: the palace it comes to (in the second chart)
};

// The name of a kind, as lists and JSON show it: "命宫", "四化", "星曜" …
std::string_view ChangeKindName(ChangeKind kind);

// Every change from `before` to `after`, ordered by kind (and by star, palace or branch within
// a kind).
std::vector<ChartChange> CompareCharts(const CastChart& before, const CastChart& after);

// One change as a line of text: "四化 太阴 忌→科（夫妻）", "天马 申（夫妻）→寅（官禄）".
std::string ChangeText(const ChartChange& change);
