// Traditional characters: a whole interpretation report converted (the report pane writes it so
// after every cast and at the switch of 界面文字), and the chart's short texts as the drawing
// asks for them again and again.
#include "engine/Ziweiex.h"
#include "reading/Decziwei.h"
#include "script/DisplayScript.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The report of the example birth (1984-02-05 12:30, male), in simplified characters.
std::string ExampleReport()
{
    MZiWeiEx engine(std::filesystem::temp_directory_path());
    engine.FixSettings(ChartSettings{});
    ChartInput in;
    in.birth = {1984, 2, 5, 12, 30};
    in.isMale = 1;
    in.longitude = 120.0f;
    in.name = "张三";
    if (!engine.CastNatal(in)) std::abort();
    ChartData chart;
    ChartSettings settings;
    engine.CopyChart(chart, settings);
    MDecZiWei report;
    report.BuildReport(chart, settings, true);
    return report.LastReport();
}

void BM_WholeReportToTraditional(benchmark::State& state)
{
    const std::string report = ExampleReport();
    if (!TraditionalAvailable()) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(ToTraditional(report));
    state.counters["bytes"] = static_cast<double>(report.size());
}
BENCHMARK(BM_WholeReportToTraditional)->Unit(benchmark::kMillisecond);

// A star's name, converted once and then found among the kept conversions.
void BM_ChartTextToTraditional(benchmark::State& state)
{
    const char* const texts[] = {"贪狼", "命宫", "禄存", "廉贞", "化禄", "庙", "长生", "飞廉"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ToTraditional(texts[i++ % 8]));
}
BENCHMARK(BM_ChartTextToTraditional);

}  // namespace
