#include "chart/FlyingStars.h"

#include "base/Sexagenary.h"
#include "chart/ZiweiexGrades.h"

int PalaceOfStar(const ChartData& chart, int star)
{
    for (int k = 0; k < kPalaceCount; ++k)
        if (star > 0 && chart.palaces[k].stars.Contains(static_cast<uint8_t>(star))) return k;
    return -1;
}

std::array<Flight, 4> FlightsOfStem(const ChartData& chart, int stem, const ChartSettings& settings)
{
    const FourStars stars = FourTransforms(stem, settings);
    std::array<Flight, 4> flights{};
    for (int k = 0; k < 4; ++k) flights[k] = {k + 1, stars[k], PalaceOfStar(chart, stars[k])};
    return flights;
}

std::array<PalaceFlights, kPalaceCount> ComputeFlights(const ChartData& chart, const ChartSettings& settings)
{
    std::array<PalaceFlights, kPalaceCount> all{};
    for (int k = 0; k < kPalaceCount; ++k) {
        all[k].palace = k;
        all[k].stem = StemOf(chart.palaces[k].stemBranch);
        all[k].flights = FlightsOfStem(chart, all[k].stem, settings);
    }
    for (PalaceFlights& p : all) {
        const PalaceFlights& opposite = all[(p.palace + 6) % kPalaceCount];
        const std::pair<const PalaceFlights*, SelfMode> sources[] = {{&p, SelfMode::Outward},
                                                                      {&opposite, SelfMode::Inward}};
        for (const auto& [source, mode] : sources)
            for (const Flight& f : source->flights)
                if (f.toPalace == p.palace) p.self[p.selfCount++] = SelfTransform{f.kind, f.star, mode};
    }
    return all;
}
