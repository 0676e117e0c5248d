// 排盘核对 of one birth: every other value of the options that can change its chart and the hour
// either side cast and compared, and the boundary minutes found (the whole check: 11 casts, 14
// for a leap-month birth at 23:xx); the twelve hours of the birth day cast side by side (13
// casts); and both, as the dialog does them when it opens.
#include "check/ChartCheck.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Births over the years 1900..2030 at every hour, in four zones, some lunar in a leap month.
struct CheckCase {
    ChartInput input;
    ChartSettings settings;
};

std::vector<CheckCase> Cases(std::size_t count)
{
    const char* const zones[] = {"", "America/New_York", "Europe/London", "Australia/Sydney"};
    const float longitudes[] = {116.4f, -74.0f, -0.1f, 151.2f};
    std::mt19937 rng(27);
    auto pick = [&](int low, int high) { return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(rng)); };
    std::vector<CheckCase> cases(count);
    for (std::size_t i = 0; i < count; ++i) {
        CheckCase& c = cases[i];
        c.input.birth = {pick(1900, 2030), pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59)};
        c.input.zone = zones[i % 4];
        c.input.longitude = longitudes[i % 4];
        c.input.clockReading = ClockReading::Standard;
        c.settings.idate = static_cast<uint8_t>(i % 3);
    }
    return cases;
}

// The heaviest birth: a leap month (闰二月 of 2023, day 20) at 23:20, under true solar time, so
// that the 闰月 and 早/晚子时 alternatives are cast too.
CheckCase Heaviest()
{
    CheckCase c;
    c.input.birth = {2023, 2, 20, 23, 20};
    c.input.isLunar = 1;
    c.input.isLeap = 1;
    c.input.longitude = 116.4f;
    c.settings.idate = 1;
    return c;
}

void WholeCheck(benchmark::State& state)
{
    const std::vector<CheckCase> cases = Cases(256);
    MChartCheck checker;
    ChartCheck check;
    std::size_t i = 0;
    for (auto _ : state) {
        const CheckCase& c = cases[i++ % cases.size()];
        benchmark::DoNotOptimize(checker.Check(c.input, c.settings, check));
    }
}
BENCHMARK(WholeCheck)->Unit(benchmark::kMillisecond);

void WholeCheckLeapLateZi(benchmark::State& state)
{
    const CheckCase c = Heaviest();
    MChartCheck checker;
    ChartCheck check;
    for (auto _ : state) benchmark::DoNotOptimize(checker.Check(c.input, c.settings, check));
    state.counters["alternatives"] = static_cast<double>(check.alternatives.size());
}
BENCHMARK(WholeCheckLeapLateZi)->Unit(benchmark::kMillisecond);

void HourTable(benchmark::State& state)
{
    const std::vector<CheckCase> cases = Cases(256);
    MChartCheck checker;
    std::vector<HourRow> rows;
    std::size_t i = 0;
    for (auto _ : state) {
        const CheckCase& c = cases[i++ % cases.size()];
        benchmark::DoNotOptimize(checker.HourTable(c.input, c.settings, rows));
    }
}
BENCHMARK(HourTable)->Unit(benchmark::kMillisecond);

// What the 排盘核对 dialog does when it opens: the whole check and the hour table of the
// heaviest birth, 27 casts.
void CheckAndHourTable(benchmark::State& state)
{
    const CheckCase c = Heaviest();
    MChartCheck checker;
    ChartCheck check;
    std::vector<HourRow> rows;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker.Check(c.input, c.settings, check));
        benchmark::DoNotOptimize(checker.HourTable(c.input, c.settings, rows));
    }
}
BENCHMARK(CheckAndHourTable)->Unit(benchmark::kMillisecond);

}  // namespace
