#pragma once
// A chart query over a population of charts: every natal configuration (the 518,400
// combinations of year pillar, chart month, lunar day, hour and sex), or a sample of clock times
// drawn uniformly between two years and cast through the engine. The work is spread over
// threads in chunks; memory stays the same whatever the population's size.
#include "query/ChartQuery.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

inline constexpr uint64_t kNatalConfigurationCount = 60ull * 12 * 30 * 12 * 2;

// Configuration `index` (0 .. kNatalConfigurationCount − 1): sex fastest, then hour (子 first),
// day, month and year pillar (甲子 first).
NatalConfiguration ConfigurationAt(uint64_t index);

struct QueryCount {
    uint64_t count = 0;   // charts that meet the query
    uint64_t total = 0;   // charts asked
    uint64_t failed = 0;  // drawn births the engine could not cast (not in total)
};

// The share count/total with its 95 % Wilson score interval (z = 1.96); all zero for total 0.
struct ShareInterval {
    double share = 0;
    double low = 0;
    double high = 0;
};
ShareInterval WilsonInterval(uint64_t count, uint64_t total, double z = 1.959963984540054);

// Every natal configuration, cast as 天盘 under `settings`. The query must not ask for the birth
// year (ChartQuery::NeedsBirthYear).
QueryCount CountConfigurations(const ChartQuery& query, const ChartSettings& settings, unsigned jobs);

// `size` clock times drawn uniformly (to the minute, Beijing time) from the first minute of
// firstYear to the last of lastYear, each with a sex drawn evenly; the draw depends on the seed
// alone, not on the threads.
struct SampleSpec {
    uint64_t size = 0;
    int firstYear = 0;  // historical, inclusive
    int lastYear = 0;
    uint64_t seed = 0;
};
inline constexpr int kSampleFirstYear = -4712;
inline constexpr int kSampleLastYear = 9998;
inline constexpr uint64_t kMaxSampleSize = 1'000'000'000;

// Births cast through engines of `programFolder` under `settings`, one engine a thread.
QueryCount CountSample(const ChartQuery& query, const SampleSpec& sample, const std::filesystem::path& programFolder,
                       const ChartSettings& settings, unsigned jobs);

// "all", or "sample:N:Y1-Y2" (historical years); the text of an error otherwise.
struct AllConfigurations {};
using Population = std::variant<AllConfigurations, SampleSpec>;
std::variant<Population, std::string> ParsePopulation(std::string_view text, uint64_t seed);
