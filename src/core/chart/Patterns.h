#pragma once
// The patterns (格局) of a natal chart, one row each: its name, what it asks of the chart, the
// classical text it comes from, and what spoils or eases it. The report names the patterns a
// chart has; a search of the case library can ask the same table whether a chart has one.
// Adding a pattern is adding its row to kPatterns.
//
// The palaces of the rules are counted from the Life palace (命宫): its 三方四正 is 命宫,
// 财帛, 官禄 and 迁移; its two neighbours (邻宫) are 兄弟 and 父母; the birth-year
// transformations (生年四化) are those of the year stem; the main stars are 紫微 … 破军.
#include "chart/ZiweiexTypes.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a requirement or a check is about: a star of the star table, or one of these stand-ins
// for the star that takes a birth-year transformation.
enum PatternStar : int {
    kYearLu = 101,  // the star of the birth year's 化禄
    kYearQuan,      // 化权
    kYearKe,        // 化科
    kYearJi,        // 化忌
};

// Where a requirement looks.
enum class PatternPlace : uint8_t {
    Life,           // 命宫
    Triad,          // 三方四正 of 命宫
    WealthCareer,   // 财帛 or 官禄 of 命宫
    Neighbours,     // the two palaces beside 命宫, one star in each
};

enum class PatternNeed : uint8_t {
    AllIn,       // every star in the place (Neighbours: the two stars one on each side)
    AnyIn,       // at least one of the stars in the place
    LifeAt,      // 命宫 stands at one of the branches
    NoMainStar,  // 命宫 holds no main star
    StarAt,      // the star stands at one of the branches
};

// Branch numbers (0 亥, 1 子 … 11 戌) as a set.
using BranchSet = uint16_t;
constexpr BranchSet BranchBit(int branch) { return static_cast<BranchSet>(1u << branch); }

struct PatternRequirement {
    PatternNeed need;
    PatternPlace place = PatternPlace::Life;
    std::array<int, 4> stars{};  // 0 ends the list
    BranchSet branches = 0;
};

// Whether a pattern favours, burdens or moves the life.
enum class PatternNature : uint8_t { Favourable, Adverse, Mixed };

// A condition that spoils a pattern (or, for an adverse one, eases it).
enum class PatternCheck : uint8_t {
    ShaInLife,         // 擎羊, 陀罗, 火星, 铃星, 地空 or 地劫 in 命宫, besides the pattern's own stars
    KongJieInLife,     // 地空 or 地劫 in 命宫
    JiInLife,          // the birth year's 化忌 in 命宫
    JiInTriad,         // the birth year's 化忌 in the 三方四正
    JiOnOwnStar,       // the birth year's 化忌 on one of the pattern's own stars, wherever it stands
    BrightMainInLife,  // a main star of 命宫 at 庙 or 旺
    HelperInLife,      // 左辅, 右弼, 天魁, 天钺, 文昌 or 文曲 in 命宫
    LuInLife,          // 禄存 or the birth year's 化禄 in 命宫
};

struct PatternRow {
    std::string_view name;    // without 格
    PatternNature nature;
    std::vector<PatternRequirement> needs;  // all must hold
    std::string_view source;  // the classical text, named
    std::vector<PatternCheck> spoilers;     // what spoils it (favourable, mixed) …
    std::vector<PatternCheck> easers;       // … or eases it (adverse, mixed)
};

// Every pattern, in report order.
std::span<const PatternRow> Patterns();
// The row of a pattern by its name (without 格); null when there is none.
const PatternRow* FindPattern(std::string_view name);

// A star that meets a requirement or a check, and the palace number it stands in. A
// requirement on 命宫 itself (its branch, its lack of main stars) is met by star 0 in palace 0.
struct PatternFact {
    int star = 0;     // a star identifier, one of PatternStar resolved to its star, or 0
    int palace = 0;
    int named = 0;    // the star as the rule names it: the star, or one of PatternStar
};

struct PatternMatch {
    const PatternRow* row = nullptr;
    std::vector<PatternFact> facts;    // how this chart meets the requirements, in their order
    std::vector<int> palaces;          // the palaces it rests on, 命宫 first, each once
    std::vector<PatternFact> spoiling; // the stars of the spoilers found in this chart
    std::vector<PatternFact> easing;   // the stars of the easers found
};

// The patterns the chart has, in table order. The settings choose the transformation variants
// and the grade table.
std::vector<PatternMatch> FindPatterns(const ChartData& chart, const ChartSettings& settings);
// Whether the chart has the pattern; false for an unknown name.
bool HasPattern(const ChartData& chart, const ChartSettings& settings, std::string_view name);
// Whether the chart meets the requirements of one row of the table (a row of Patterns()).
bool HasPattern(const ChartData& chart, const ChartSettings& settings, const PatternRow& row);

// The rule of a pattern and a check in words, from the table (for the report and the JSON).
std::string PatternRuleText(const PatternRow& row);
std::string_view PatternCheckText(PatternCheck check);
