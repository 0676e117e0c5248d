/*
 * Counts how many charts in a population meet a chart query. It either walks every natal
 * configuration by index or draws random birth minutes and casts each one through the engine. Both
 * counters split the work into fixed-size chunks for RunOrderedChunks. Each run gets a factory for
 * per-worker state, a chunk function that returns a partial count, and a merge that adds that
 * count into one QueryCount. ParsePopulation turns the population text into either kind of
 * population or an error message.
 */
#include "query/Population.h"

#include "base/MDateTime.h"
#include "base/OrderedParallel.h"
#include "base/TypedYear.h"
#include "calendar/Yidateex.h"
#include "engine/Ziweiex.h"
#include "zones/TimeZone.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace {

// Sex, hour and day vary fastest in ConfigurationAt, so 720 consecutive indices cover one month of
// one year pillar; 518,400 / 720 gives exactly 720 chunks, none of them partial.
constexpr uint64_t kConfigurationsPerChunk = 30 * 12 * 2;  // a month of a year pillar
constexpr uint64_t kSamplesPerChunk = 512;

// A well-mixed 64-bit value of a counter (SplitMix64's finaliser).
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A value uniform in 0..span-1 from 64 random bits.
uint64_t Below(uint64_t bits, uint64_t span) { return static_cast<uint64_t>((static_cast<unsigned __int128>(bits) * span) >> 64); }

std::optional<uint64_t> Whole(std::string_view text)
{
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Reads the index as mixed-radix digits 2, 12, 30, 12, 60; index 23 is female (odd), hour digit 11
// becomes branch (11+1)%12 = 0, and day, month and pillar are all 1.
NatalConfiguration ConfigurationAt(uint64_t index)
{
    NatalConfiguration c;
    c.isMale = index % 2 == 0;
    index /= 2;
    c.hourBranch = static_cast<int>((index % 12 + 1) % 12);  // 子 first
    index /= 12;
    c.day = static_cast<int>(index % 30) + 1;
    index /= 30;
    c.month = static_cast<int>(index % 12) + 1;
    index /= 12;
    c.yearPillar = static_cast<int>((index % 60 + 1) % 60);  // 甲子 first
    return c;
}

ShareInterval WilsonInterval(uint64_t count, uint64_t total, double z)
{
    // For 0 of 10 at z = 1.96, p = 0 and the centre and half-width both come to about 0.139,
    // giving 0 to about 0.278; the clamps stop rounding from pushing a bound past 0 or 1.
    if (total == 0) return {};
    const double n = static_cast<double>(total);
    const double p = static_cast<double>(count) / n;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

QueryCount CountConfigurations(const ChartQuery& query, const ChartSettings& settings, unsigned jobs)
{
    QueryCount total;
    RunOrderedChunks(
        kNatalConfigurationCount / kConfigurationsPerChunk, jobs, [] { return std::make_unique<ChartFacts>(); },
        [&](std::unique_ptr<ChartFacts>& facts, std::size_t chunk) {
            // Each configuration refills the same ChartFacts rather than building a new one; the
            // merge adds a full 720 to total, and failed stays 0 because nothing is cast through
            // the engine.
            uint64_t count = 0;
            for (uint64_t i = chunk * kConfigurationsPerChunk; i < (chunk + 1) * kConfigurationsPerChunk; ++i) {
                FillFactsOfConfiguration(ConfigurationAt(i), settings, *facts);
                if (query.Matches(*facts)) ++count;
            }
            return count;
        },
        [&](uint64_t count) {
            total.count += count;
            total.total += kConfigurationsPerChunk;
        });
    return total;
}

QueryCount CountSample(const ChartQuery& query, const SampleSpec& sample, const std::filesystem::path& programFolder,
                       const ChartSettings& settings, unsigned jobs)
{
    MYiDateEx calendar;
    // The span runs from 0:00 on 1 January of the first year to 0:00 on 1 January after the last,
    // so the last year is wholly included.
    const double firstJd = calendar.ToJulianDay(MDateTime{static_cast<int16_t>(HistoricalToStoredYear(sample.firstYear)), 1, 1, 0, 0});
    const double endJd = calendar.ToJulianDay(MDateTime{static_cast<int16_t>(HistoricalToStoredYear(sample.lastYear) + 1), 1, 1, 0, 0});
    // The day difference is rounded to whole minutes; a 366-day span gives 527,040.
    const auto minutes = static_cast<uint64_t>(std::llround((endJd - firstJd) * 1440));

    struct Worker {
        explicit Worker(const std::filesystem::path& folder) : engine(folder) {}
        MZiWeiEx engine;
        MYiDateEx calendar;
    };
    QueryCount total;
    // The count of chunks is rounded up, so 1000 births make 2 chunks and end clamps the second to
    // births 512..999.
    const uint64_t chunks = (sample.size + kSamplesPerChunk - 1) / kSamplesPerChunk;
    RunOrderedChunks(
        chunks, jobs,
        [&] {
            auto w = std::make_unique<Worker>(programFolder);
            w->engine.FixSettings(settings);
            return w;
        },
        [&](std::unique_ptr<Worker>& w, std::size_t chunk) {
            QueryCount part;
            const uint64_t end = std::min<uint64_t>(sample.size, (chunk + 1) * kSamplesPerChunk);
            for (uint64_t i = chunk * kSamplesPerChunk; i < end; ++i) {
                // The bits depend only on the seed and the birth's index i, so any split over jobs
                // draws the same births.
                const uint64_t bits = Mix(sample.seed * 0xD1B54A32D192ED03ull + i);
                ChartInput input;
                input.birth = w->calendar.FromJulianDay(firstJd + static_cast<double>(Below(bits, minutes)) / 1440.0);
                input.isMale = (Mix(bits) & 1u) != 0 ? 1 : 0;
                input.zone = std::string(kBeijingTimeZone);
                // A failed cast counts only in failed, so the share is taken over charts actually
                // cast.
                if (!w->engine.CastNatal(input)) {
                    ++part.failed;
                    continue;
                }
                ++part.total;
                if (query.Matches(FactsOfCast(w->engine))) ++part.count;
            }
            return part;
        },
        [&](const QueryCount& part) {
            total.count += part.count;
            total.total += part.total;
            total.failed += part.failed;
        });
    return total;
}

std::variant<Population, std::string> ParsePopulation(std::string_view text, uint64_t seed)
{
    if (text == "all") return Population{AllConfigurations{}};
    const std::string shape = "人群应为 all 或 sample:数量:起年-止年（如 sample:100000:1900-2000）";
    if (!text.starts_with("sample:")) return shape + "，而不是“" + std::string(text) + "”";
    text.remove_prefix(7);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return shape;
    const auto size = Whole(text.substr(0, colon));
    if (!size || *size == 0 || *size > kMaxSampleSize)
        return "抽样数量应为1到" + std::to_string(kMaxSampleSize) + "之间的整数";
    const std::string_view years = text.substr(colon + 1);
    // The search starts at 1 so that a leading minus sign, as in "-500-300", is not taken as the
    // separator.
    const auto dash = years.find('-', 1);
    if (dash == std::string_view::npos) return shape;
    const auto first = ParseTypedYear(years.substr(0, dash), kSampleFirstYear, kSampleLastYear);
    const auto last = ParseTypedYear(years.substr(dash + 1), kSampleFirstYear, kSampleLastYear);
    // An empty end year, as in "1900-", is rejected here explicitly.
    if (!first || !last || years.substr(dash + 1).empty())
        return "抽样年份应在" + std::to_string(kSampleFirstYear) + "到" + std::to_string(kSampleLastYear) + "年之间（公元前用负数，没有公元0年）";
    if (*first > *last) return "抽样的起年不能晚于止年";
    // Turns the stored numbering, where 0 precedes 1, into historical years without a year 0:
    // stored 0 becomes −1 and −4 becomes −5.
    const auto historical = [](int stored) { return stored < 1 ? stored - 1 : stored; };
    return Population{SampleSpec{*size, historical(*first), historical(*last), seed}};
}
