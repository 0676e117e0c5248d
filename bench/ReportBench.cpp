// Speed of the readings: the natal report, the patterns of a chart, and the decade and year
// readings, each over many different charts.
#include "reading/Decziwei.h"
#include "reading/PeriodReport.h"
#include "chart/Patterns.h"
#include "engine/Ziweiex.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

namespace {

struct CastChart {
    ChartData chart;
    ChartSettings settings;
    bool male;
    PeriodFocus focus;
};

// Charts of births over the years 1900..2030, each with an annual chart thirty years on.
const std::vector<CastChart>& Charts()
{
    static const std::vector<CastChart> charts = [] {
        std::mt19937 rng(5);
        auto pick = [&](int low, int high) { return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(rng)); };
        MZiWeiEx engine(std::filesystem::temp_directory_path());
        engine.FixSettings(ChartSettings{});
        std::vector<CastChart> out;
        for (int i = 0; i < 256; ++i) {
            ChartInput in;
            in.birth = {pick(1900, 2030), pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59)};
            in.isMale = static_cast<uint8_t>(pick(0, 1));
            if (!engine.CastNatal(in)) continue;
            const MDateTime year{static_cast<int16_t>(in.birth.year + 30), 6, 1, 12, 0};
            if (!engine.CastAnnual(year, 0)) continue;
            out.push_back({engine.chart(), engine.settings(), in.isMale != 0, FocusOfAnnual(engine.chart(), engine.annual())});
        }
        return out;
    }();
    return charts;
}

}  // namespace

static void BM_NatalReport(benchmark::State& state)
{
    const std::vector<CastChart>& charts = Charts();
    MDecZiWei builder;
    std::size_t i = 0;
    for (auto _ : state) {
        const CastChart& c = charts[i++ % charts.size()];
        builder.BuildReport(c.chart, c.settings, c.male);
        benchmark::DoNotOptimize(builder.LastReport().size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NatalReport)->Unit(benchmark::kMicrosecond);

static void BM_FindPatterns(benchmark::State& state)
{
    const std::vector<CastChart>& charts = Charts();
    std::size_t i = 0;
    for (auto _ : state) {
        const CastChart& c = charts[i++ % charts.size()];
        benchmark::DoNotOptimize(FindPatterns(c.chart, c.settings).size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindPatterns)->Unit(benchmark::kMicrosecond);

static void BM_PeriodReport(benchmark::State& state)
{
    const std::vector<CastChart>& charts = Charts();
    std::size_t i = 0;
    for (auto _ : state) {
        const CastChart& c = charts[i++ % charts.size()];
        benchmark::DoNotOptimize(BuildPeriodReport(c.chart, c.settings, c.male, c.focus).size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PeriodReport)->Unit(benchmark::kMicrosecond);
