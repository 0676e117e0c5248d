#include "query/ChartFacts.h"

#include "base/MDateTime.h"
#include "base/Sexagenary.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexStars.h"
#include "engine/Ziweiex.h"

namespace {

void IndexStars(ChartFacts& facts)
{
    facts.starBranch.fill(-1);
    for (int k = 0; k < kPalaceCount; ++k) {
        const StarList& list = facts.chart.palaces[k].stars;
        const int8_t branch = static_cast<int8_t>(PalaceBranch(facts.chart, k));
        for (int i = 0; i < list.count; ++i)
            if (IsStar(list.stars[i])) facts.starBranch[list.stars[i]] = branch;
    }
}

// A lunar year number of the cycle index (1984 is 甲子, index 1).
int YearOfCycle(int cycleIndex) { return 1983 + (cycleIndex == 0 ? 60 : cycleIndex); }

// A clock hour inside the double hour of a branch: 子 (1) is 00:xx, 丑 02:xx … 亥 (0) 22:xx.
int HourOfBranch(int branch) { return FloorMod(branch - 1, 12) * 2; }

}  // namespace

ChartFacts FactsOfCast(const MZiWeiEx& engine)
{
    ChartFacts facts;
    facts.chart = engine.chart();
    facts.chart.annualAge = 0;
    facts.settings = engine.settings();
    facts.isMale = engine.input().isMale != 0;
    facts.birthYear = StoredToHistoricalYear(engine.lunarBirth().year);
    IndexStars(facts);
    return facts;
}

void FillFactsOfConfiguration(const NatalConfiguration& c, const ChartSettings& settings, ChartFacts& facts)
{
    facts.chart = ChartData{};
    facts.settings = settings;
    facts.isMale = c.isMale;
    facts.birthYear.reset();
    const MDateTime lunar{static_cast<int16_t>(YearOfCycle(FloorMod(c.yearPillar, 60))), static_cast<int16_t>(c.month),
                          static_cast<int16_t>(c.day), static_cast<int16_t>(HourOfBranch(c.hourBranch)), 0};
    // Not a leap month: the chart month is the month itself. The day pillar plays no part in
    // the natal chart's stars or palaces.
    const int chartMonth = ComputeNatalPillars(facts.chart, lunar, false, 1, settings);
    ComputePalaces(facts.chart, chartMonth, 0);
    PlaceStars(facts.chart, BirthFacts{chartMonth, c.day, c.isMale}, settings);
    FillNatalMarks(facts.chart, settings, true);
    IndexStars(facts);
}

ChartFacts FactsOfConfiguration(const NatalConfiguration& c, const ChartSettings& settings)
{
    ChartFacts facts;
    FillFactsOfConfiguration(c, settings, facts);
    return facts;
}
