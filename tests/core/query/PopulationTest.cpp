// Queries over populations: the natal configurations against the classical placement rules
// worked independently here, the sample's draw, and the Wilson score interval against published
// values.
#include "query/Population.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The classical rules, in their own numbering: branches 子 0 … 亥 11, stems 甲 0 … 癸 9.
constexpr int kYinBranch = 2;

// 安命宫: 寅 is the first month, count on to the birth month, then back to the birth hour.
int ClassicalLife(int month, int hour) { return ((kYinBranch + month - 1 - hour) % 12 + 12) % 12; }

// 五虎遁: the stem of the palace at a branch in a year of stem `yearStem`.
int ClassicalPalaceStem(int yearStem, int branch)
{
    const int yinStem = (2 * (yearStem % 5) + 2) % 10;  // 甲己 丙寅, 乙庚 戊寅, 丙辛 庚寅, 丁壬 壬寅, 戊癸 甲寅
    return (yinStem + (branch - kYinBranch + 12) % 12) % 10;
}

// 六十纳音 element by pair (甲子 乙丑 海中金, 丙寅 丁卯 炉中火 …), as the bureau number:
// 水二 木三 金四 土五 火六.
int ClassicalBureau(int stem, int branch)
{
    // The thirty 纳音 in order, by element: 金火木土金火 水土金木水土 火木水金火木 土金火水土金 木水土火木水.
    constexpr std::string_view kElements = "JHMTJHSTJMSTHMSJHMTJHSTJMSTHMS";
    int pair = 0;  // 甲子 0 … 癸亥 59
    while (pair % 10 != stem || pair % 12 != branch) ++pair;
    switch (kElements[pair / 2]) {
    case 'S': return 2;
    case 'M': return 3;
    case 'J': return 4;
    case 'T': return 5;
    default: return 6;
    }
}

// 起紫微: the day plus the least number k that makes it a multiple of the bureau; the quotient
// counts from 寅; an odd k steps back k palaces, an even one on k.
int ClassicalZiWei(int day, int bureau)
{
    int k = 0;
    while ((day + k) % bureau != 0) ++k;
    const int q = (day + k) / bureau;
    const int at = kYinBranch + q - 1 + (k % 2 == 1 ? -k : k);
    return (at % 12 + 12) % 12;
}

// The project's numbering of branches: 亥 0, 子 1 … 戌 11.
int FromProjectBranch(int branch) { return (branch + 11) % 12; }

struct Classical {
    int life;
    int ziWei;
};

Classical ClassicalChart(const NatalConfiguration& c)
{
    const int cycle = (c.yearPillar + 59) % 60;  // 甲子 0
    const int yearStem = cycle % 10;
    const int hour = FromProjectBranch(c.hourBranch);
    const int life = ClassicalLife(c.month, hour);
    const int bureau = ClassicalBureau(ClassicalPalaceStem(yearStem, life), life);
    return {life, ClassicalZiWei(c.day, bureau)};
}

TEST(Population, EveryConfigurationPlacesZiWeiAsTheClassicalRulesDo)
{
    for (uint64_t i = 0; i < kNatalConfigurationCount; i += 7) {  // a stride prime to every period
        const NatalConfiguration c = ConfigurationAt(i);
        const ChartFacts facts = FactsOfConfiguration(c, ChartSettings{});
        const Classical expected = ClassicalChart(c);
        ASSERT_EQ(FromProjectBranch(facts.BranchOfStar(kZiWei)), expected.ziWei) << i;
        ASSERT_EQ(FromProjectBranch(BranchOf(facts.chart.palaces[0].stemBranch)), expected.life) << i;
    }
}

TEST(Population, ConfigurationsRunThroughEveryCombinationOnce)
{
    std::array<int, 2> sexes{};
    std::array<int, 60> years{};
    for (uint64_t i = 0; i < kNatalConfigurationCount; ++i) {
        const NatalConfiguration c = ConfigurationAt(i);
        ++sexes[c.isMale];
        ++years[c.yearPillar];
        ASSERT_TRUE(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 30 && c.hourBranch >= 0 && c.hourBranch < 12);
    }
    EXPECT_EQ(sexes[0], 259200);
    EXPECT_EQ(sexes[1], 259200);
    for (int n : years) EXPECT_EQ(n, 8640);
    const NatalConfiguration first = ConfigurationAt(0);
    EXPECT_EQ(first.yearPillar, 1);  // 甲子
    EXPECT_EQ(first.hourBranch, 1);  // 子
}

QueryCount CountAll(const char* text, unsigned jobs = 2)
{
    const QueryParse parsed = ParseChartQuery(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message;
    return CountConfigurations(*parsed.query, ChartSettings{}, jobs);
}

TEST(Population, CountsWorkedOutWithoutTheChartCode)
{
    // 紫微 in 命宫, counted over the classical rules above.
    uint64_t ziWeiInLife = 0;
    for (uint64_t i = 0; i < kNatalConfigurationCount; ++i) {
        const Classical c = ClassicalChart(ConfigurationAt(i));
        if (c.ziWei == c.life) ++ziWeiInLife;
    }
    EXPECT_EQ(CountAll("紫微 在 命宫").count, ziWeiInLife);
    EXPECT_EQ(CountAll("紫微 在 命宫").total, kNatalConfigurationCount);

    // Half are men; every branch holds the Life palace of one twelfth (each month and hour pair
    // gives every branch once over the twelve hours).
    EXPECT_EQ(CountAll("男").count, kNatalConfigurationCount / 2);
    EXPECT_EQ(CountAll("非 男 且 非 女").count, 0u);
    EXPECT_EQ(CountAll("男 或 女").count, kNatalConfigurationCount);
    // A star is in exactly one palace: over the twelve palaces the counts add up to the whole.
    EXPECT_EQ(CountAll("天府 在 命宫三方 或 天府 在 兄弟三方 或 天府 在 夫妻三方 或 天府 在 子女三方").count,
              kNatalConfigurationCount);
    EXPECT_EQ(CountAll("天府 在 命宫 且 天府 在 兄弟").count, 0u);
    // The birth year's 化忌 star is fixed by the year stem (四化歌): only 甲 (廉破武阳) puts it on
    // 太阳, a tenth of all; 辛 (巨阳曲昌) gives 太阳 化权.
    EXPECT_EQ(CountAll("太阳 化忌").count, kNatalConfigurationCount / 10);
    EXPECT_EQ(CountAll("太阳 化权").count, kNatalConfigurationCount / 10);
    // 左辅 stands by the month alone (辰 for the first month, on clockwise): 左辅 在 辰 is a twelfth.
    EXPECT_EQ(CountAll("左辅 在 辰").count, kNatalConfigurationCount / 12);
    // The threads change nothing.
    EXPECT_EQ(CountAll("紫微 在 命宫三方 且 化忌 在 夫妻", 1).count, CountAll("紫微 在 命宫三方 且 化忌 在 夫妻", 2).count);
}

// Newcombe, R. G. (1998), "Two-sided confidence intervals for the single proportion: comparison
// of seven methods", Statistics in Medicine 17, 857–872, Table I, method 3 (score, no continuity
// correction), to four decimals.
TEST(Population, WilsonIntervalMatchesPublishedValues)
{
    struct Row {
        uint64_t count, total;
        double low, high;
    };
    const Row rows[] = {
        {81, 263, 0.2553, 0.3662},
        {15, 148, 0.0624, 0.1605},
        {0, 20, 0.0000, 0.1611},
        {1, 29, 0.0061, 0.1718},
    };
    for (const Row& r : rows) {
        const ShareInterval s = WilsonInterval(r.count, r.total);
        EXPECT_NEAR(s.low, r.low, 0.00005) << r.count << "/" << r.total;
        EXPECT_NEAR(s.high, r.high, 0.00005) << r.count << "/" << r.total;
        EXPECT_DOUBLE_EQ(s.share, double(r.count) / double(r.total));
    }
    const ShareInterval none = WilsonInterval(0, 0);
    EXPECT_EQ(none.share, 0);
    EXPECT_EQ(none.high, 0);
}

TEST(Population, PopulationTexts)
{
    EXPECT_TRUE(std::holds_alternative<AllConfigurations>(std::get<Population>(ParsePopulation("all", 1))));
    const auto sample = ParsePopulation("sample:500:-100-2000", 7);
    const SampleSpec s = std::get<SampleSpec>(std::get<Population>(sample));
    EXPECT_EQ(s.size, 500u);
    EXPECT_EQ(s.firstYear, -100);
    EXPECT_EQ(s.lastYear, 2000);
    EXPECT_EQ(s.seed, 7u);
    for (const char* bad : {"", "al", "sample", "sample:0:1900-2000", "sample:x:1900-2000", "sample:10:2000-1900",
                            "sample:10:1900", "sample:10:1900-", "sample:10:0-10", "sample:10:1900-99999"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParsePopulation(bad, 1))) << bad;
}

TEST(Population, TheSampleDependsOnTheSeedAloneNotOnTheThreads)
{
    TempHome home;
    const ChartQuery query = *ParseChartQuery("紫微 在 命宫三方 或 男").query;
    const SampleSpec spec{3000, 1900, 2000, 42};
    const QueryCount one = CountSample(query, spec, home.path(), ChartSettings{}, 1);
    const QueryCount two = CountSample(query, spec, home.path(), ChartSettings{}, 2);
    EXPECT_EQ(one.count, two.count);
    EXPECT_EQ(one.total, 3000u);
    EXPECT_EQ(one.failed, 0u);
    const QueryCount other = CountSample(query, SampleSpec{3000, 1900, 2000, 43}, home.path(), ChartSettings{}, 2);
    EXPECT_NE(other.count, one.count);
    // Men are drawn evenly: 男 alone lies within a few standard deviations (√3000/2 ≈ 27) of 1500.
    const QueryCount men = CountSample(*ParseChartQuery("男").query, spec, home.path(), ChartSettings{}, 2);
    EXPECT_NEAR(double(men.count), 1500.0, 110.0);
}

}  // namespace
