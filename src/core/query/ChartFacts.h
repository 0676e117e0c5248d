#pragma once
// ChartFacts: what a chart query reads of one natal chart. It is built from an engine's natal
// cast, or, for the population of all natal configurations, from the lunar birth values alone
// through the same chart rules the engine applies once the birth is converted.
#include "chart/StarTable.h"
#include "chart/ZiweiexTypes.h"

#include <array>
#include <cstdint>
#include <optional>

class MZiWeiEx;

struct ChartFacts {
    ChartData chart{};  // the natal chart, its transformation marks included
    ChartSettings settings{};
    bool isMale = true;
    // The lunar year of birth, historical numbering (no year 0); none for a configuration.
    std::optional<int> birthYear;
    // Branch (0 亥 … 11 戌) of every placed star by identifier, −1 for a star the chart lacks.
    std::array<int8_t, kStarCount + 1> starBranch{};

    int BranchOfStar(int star) const { return IsStar(star) ? starBranch[star] : -1; }
};

// The facts of the engine's natal chart (the engine has cast one with CastNatal; an annual chart
// on top of it is not read).
ChartFacts FactsOfCast(const MZiWeiEx& engine);

// A natal configuration: what the chart rules read of a birth once it is in the lunar calendar.
struct NatalConfiguration {
    int yearPillar = 1;  // cycle index of the lunar year, 0..59 (1 甲子, 0 癸亥)
    int month = 1;       // chart month 1..12, after the leap-month rule
    int day = 1;         // lunar day 1..30
    int hourBranch = 1;  // branch of the birth hour, 0 亥, 1 子 … 11 戌
    bool isMale = true;
};

// The facts of a 天盘 chart of a configuration under `settings`, into `facts` (loops reuse one).
void FillFactsOfConfiguration(const NatalConfiguration& c, const ChartSettings& settings, ChartFacts& facts);
ChartFacts FactsOfConfiguration(const NatalConfiguration& c, const ChartSettings& settings);
