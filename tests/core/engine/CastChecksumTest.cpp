// Thousands of natal and annual casts at random moments, folded into one checksum that must stay
// the value the engine gave before its calendar results were kept and shared (see
// data/cast_checksum.txt for the value and the command that printed it). Any chart, lunar date,
// pillar or error text that changes changes the checksum. The same casts on two threads at once
// give the same checksum.
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// FNV-1a over the values fed to it, each as its decimal text and a separator, so the checksum
// does not depend on the layout of the records.
class Checksum {
public:
    void Add(long long value) { Add(std::to_string(value)); }
    void Add(const std::string& text)
    {
        for (const char c : text + "|") {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 1099511628211ull;
        }
    }
    void Add(const MDateTime& t)
    {
        for (const int v : {t.year, t.month, t.day, t.hour, t.minute}) Add(v);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

struct CastCase {
    ChartInput input;
    ChartSettings settings;
    MDateTime annual;
};

// Draws from the generator's raw output (its sequence is fixed by the standard; the library's
// distributions are not).
int Pick(std::mt19937& rng, int low, int high) { return low + static_cast<int>(rng() % static_cast<uint32_t>(high - low + 1)); }

// Solar and lunar births (stored years) between `low` and `high` at any minute, each clock kind,
// both 23:00 rules, with an annual chart between zero and ninety years later.
std::vector<CastCase> Cases(uint32_t seed, int count, int low, int high)
{
    std::mt19937 rng(seed);
    std::vector<CastCase> cases(static_cast<std::size_t>(count));
    for (CastCase& c : cases) {
        const int year = Pick(rng, low, high);
        c.input.birth = {static_cast<int16_t>(year), static_cast<int16_t>(Pick(rng, 1, 12)),
                         static_cast<int16_t>(Pick(rng, 1, 30)), static_cast<int16_t>(Pick(rng, 0, 23)),
                         static_cast<int16_t>(Pick(rng, 0, 59))};
        c.input.isLunar = Pick(rng, 0, 3) == 0 ? 1 : 0;
        c.input.isLeap = c.input.isLunar && Pick(rng, 0, 7) == 0 ? 1 : 0;
        c.input.isMale = static_cast<uint8_t>(Pick(rng, 0, 1));
        c.input.chartKind = static_cast<uint8_t>(Pick(rng, 0, 2));
        c.input.longitude = static_cast<float>(Pick(rng, 7300, 13500)) / 100.0f;
        c.settings.idate = static_cast<uint8_t>(Pick(rng, 0, 2));
        c.settings.zishi = static_cast<uint8_t>(Pick(rng, 0, 1));
        c.settings.run = static_cast<uint8_t>(Pick(rng, 0, 2));
        c.annual = {static_cast<int16_t>(std::min(year + Pick(rng, 0, 90), 9999)), static_cast<int16_t>(Pick(rng, 1, 12)),
                    static_cast<int16_t>(Pick(rng, 1, 28)), static_cast<int16_t>(Pick(rng, 0, 23)),
                    static_cast<int16_t>(Pick(rng, 0, 59))};
    }
    return cases;
}

void AddChart(Checksum& sum, const MZiWeiEx& engine)
{
    const ChartData& c = engine.chart();
    for (const int v : {c.baziYear, c.baziMonth, c.baziDay, c.baziHour, c.yearPillar, c.monthPillar, c.dayPillar,
                        c.hourPillar, c.bodyPalace, c.bureau, c.bureauElement, c.annualAge, c.douJun})
        sum.Add(v);
    for (const PalaceRecord& p : c.palaces) {
        sum.Add(p.stemBranch);
        sum.Add(p.decadeStart);
        for (int i = 0; i < p.stars.count; ++i) sum.Add(p.stars.stars[i]);
        for (const MarkList& marks : p.marks)
            for (int i = 0; i < marks.count; ++i) sum.Add(marks.entries[i].slot * 10 + marks.entries[i].kind);
    }
}

uint64_t CastAll(const std::vector<CastCase>& cases)
{
    MZiWeiEx engine(std::filesystem::temp_directory_path());
    Checksum sum;
    for (const CastCase& c : cases) {
        engine.FixSettings(c.settings);
        if (!engine.CastNatal(c.input)) {
            sum.Add(engine.lastError());
            continue;
        }
        sum.Add(engine.solarBirth());
        sum.Add(engine.lunarBirth());
        sum.Add(engine.lunarLeap());
        sum.Add(engine.chartMonth());
        sum.Add(static_cast<long long>(engine.birthJulianDay() * 86400.0 + 0.5));
        AddChart(sum, engine);
        if (!engine.CastAnnual(c.annual, static_cast<uint8_t>(c.input.isMale))) {
            sum.Add(engine.lastError());
            continue;
        }
        const AnnualData& a = engine.annual();
        sum.Add(a.annualDate);
        sum.Add(a.annualLunar);
        for (const int v : {a.annualMonth, a.annualPillar, static_cast<int16_t>(a.annualLeap), a.monthLength, a.minorLimit,
                            a.annualDouJun})
            sum.Add(v);
        AddChart(sum, engine);
    }
    return sum.value();
}

// The checksums of today's engine, by name, from the test data file.
uint64_t Expected(const std::string& name)
{
    std::ifstream in(std::filesystem::path(QIRAVEL_TEST_DATA) / "cast_checksum.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name + " ", 0) == 0) return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    }
    ADD_FAILURE() << "no checksum " << name;
    return 0;
}

// Prints the checksum as a data line when QIRAVEL_PRINT_CAST_CHECKSUM is set.
void Report(const std::string& name, uint64_t value)
{
    if (!std::getenv("QIRAVEL_PRINT_CAST_CHECKSUM")) return;
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    std::cout << name << ' ' << text << '\n';
}

struct Population {
    const char* name;
    uint32_t seed;
    int count;
    int low, high;
};
constexpr Population kPopulations[] = {
    {"modern", 29, 5000, 1600, 2300},
    {"wide", 2029, 5000, -700, 9000},
};

TEST(CastChecksum, ManyCastsGiveTodaysCharts)
{
    for (const Population& p : kPopulations) {
        const uint64_t sum = CastAll(Cases(p.seed, p.count, p.low, p.high));
        Report(p.name, sum);
        EXPECT_EQ(sum, Expected(p.name)) << p.name;
    }
}

TEST(CastChecksum, TwoThreadsCastingAtOnceGiveTheSameCharts)
{
    const Population& p = kPopulations[1];
    const std::vector<CastCase> cases = Cases(p.seed, p.count, p.low, p.high);
    uint64_t sums[2] = {};
    std::thread other([&] { sums[1] = CastAll(cases); });
    sums[0] = CastAll(cases);
    other.join();
    EXPECT_EQ(sums[0], Expected(p.name));
    EXPECT_EQ(sums[1], Expected(p.name));
}

}  // namespace
