#include "chart/ZiweiexAnnual.h"

#include "base/Sexagenary.h"
#include "chart/ZiweiexGrades.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexStars.h"
#include "chart/ZiweiexTables.h"

int MinorLimit(const ChartData& chart, bool isMale)
{
    const int start = kMinorLimitStartByTriad[TriadOf(BranchOf(chart.yearPillar))];
    const int steps = FloorMod(chart.annualAge - 1, 12);
    return FloorMod(isMale ? start + steps : start - steps, 12);
}

int CurrentDecadePalace(const ChartData& chart) { return DecadePalaceAtAge(chart, chart.annualAge); }

int DecadePalaceAtAge(const ChartData& chart, int age)
{
    if (age < chart.bureau) return kEarlyDecadePalace[age < 1 ? 0 : age - 1];
    for (int k = 0; k < kPalaceCount; ++k) {
        const int start = chart.palaces[k].decadeStart;
        if (start <= age && age < start + 10) return k;
    }
    return -1;
}

void AddOverlayStar(OverlayLists& lists, int annualPillar, int branch, uint8_t star, OverlayLayer layer)
{
    const int offset = layer == OverlayLayer::Decade ? kDecadeOverlayBase : 0;
    lists[FloorMod(BranchOf(annualPillar) - branch, 12)].Add(static_cast<uint8_t>(star + offset));
}

void PlaceOverlayStars(int annualPillar, int layerYear, OverlayLayer layer, OverlayLists& lists)
{
    for (StarList& list : lists) list = StarList{};
    for (const OverlayStarRow& star : kOverlayStars)
        if (layer == OverlayLayer::Annual || !star.annualOnly)
            AddOverlayStar(lists, annualPillar, FloorMod(star.branch(layerYear), 12), static_cast<uint8_t>(star.id), layer);
}

int AnnualPalaceAt(const AnnualData& annual, int branch) { return FloorMod(BranchOf(annual.annualPillar) - branch, 12); }

int DecadePalaceAt(const ChartData& chart, int decadePalace, int branch)
{
    return FloorMod(BranchOf(chart.palaces[decadePalace].stemBranch) - branch, 12);
}

int MonthIndexAt(const AnnualData& annual, int branch) { return FloorMod(branch - annual.annualDouJun, 12); }

namespace {

// Branch of the palace of the annual lunar month.
int MonthPalace(const AnnualData& annual) { return FloorMod(annual.annualDouJun + annual.annualMonth - 1, 12); }

}  // namespace

DayList DaysAt(const AnnualData& annual, int branch)
{
    DayList list;
    const int first = FloorMod(branch - MonthPalace(annual), 12) + 1;
    for (int day = first; day <= annual.monthLength && list.count < 3; day += 12) list.days[list.count++] = day;
    return list;
}

int HourBranchAt(const AnnualData& annual, int branch)
{
    const int dayPalace = FloorMod(MonthPalace(annual) + annual.annualLunar.day - 1, 12);
    return FloorMod(branch - dayPalace + 1, 12);
}

AnnualLayers ComputeAnnualLayers(const ChartData& chart, const AnnualData& annual)
{
    AnnualLayers layers;
    PlaceOverlayStars(annual.annualPillar, annual.annualPillar, OverlayLayer::Annual, layers.annualStars);
    layers.decadePalace = CurrentDecadePalace(chart);
    if (layers.decadePalace >= 0)
        PlaceOverlayStars(annual.annualPillar, chart.palaces[layers.decadePalace].stemBranch, OverlayLayer::Decade,
                          layers.decadeStars);
    return layers;
}

void FillAnnualMarks(ChartData& chart, const AnnualData& annual, const ChartSettings& settings)
{
    const bool shown = annual.dailyHourly == 0;
    FillNatalMarks(chart, settings, shown);
    if (!shown) return;
    const FourStars annualTransforms = FourTransforms(StemOf(annual.annualPillar), settings);
    const int decadePalace = CurrentDecadePalace(chart);
    const FourStars decadeTransforms =
        decadePalace >= 0 ? FourTransforms(StemOf(chart.palaces[decadePalace].stemBranch), settings) : FourStars{};
    for (PalaceRecord& palace : chart.palaces) {
        FillLayerMarks(palace, kDecadeMarks, decadeTransforms);  // no decade layer: no star matches 0
        FillLayerMarks(palace, kAnnualMarks, annualTransforms);
    }
}
