// The 禄忌 trace of the chart of lunar 1984 (甲子) 正月初四 午时 (命宫 壬申; the stars as in
// FlyingStarsTest). Worked by hand: the natal 甲 puts 化禄 on 廉贞 in 午 (夫妻) and 化忌 on 太阳 in
// 亥 (田宅).
//   Age 43 (2026 丙午), decade 田宅 乙亥: 乙 忌 太阴 → 卯, facing 酉: neither natal palace;
//   丙 忌 廉贞 → 午, the natal 化禄 palace: 流年化忌入本命化禄宫.
//   Age 30 (2013 癸巳), decade 福德 甲戌: 甲 忌 太阳 → 亥, the natal 化忌 palace (忌叠忌);
//   癸 忌 贪狼 → 辰, facing 戌: neither.
//   Age 44 (2027 丁未), the first year of the decade 官禄 丙子: 丙 忌 廉贞 → 午, the natal 化禄
//   palace; 丁 忌 巨门 → 巳, facing 亥: 流年化忌冲本命化忌宫.
#include "NatalFromLunar.h"
#include "base/Sexagenary.h"
#include "chart/LuJiTrace.h"
#include "chart/ZiweiexNames.h"

#include <gtest/gtest.h>

namespace {

LuJiTrace TraceAt(ChartData& chart, int age)
{
    chart.annualAge = static_cast<int16_t>(age);
    AnnualData a{};
    a.annualPillar = static_cast<int16_t>(FloorMod(chart.yearPillar + age - 1, 60));
    const LayerStack layers = ComputeLayers(chart, a, {}, LayerLevel::Year);
    return TraceLuJi(chart, {}, &layers);
}

std::string Hits(const LuJiTrace& trace)
{
    std::string text;
    for (const LuJiHit& h : trace.hits)
        text += std::string(RuleOf(h.level).name) + (h.clash ? "冲" : "入") + std::string(kTransformLabels[h.natalKind]) +
                std::string(kBranchNames[h.branch]) + ";";
    return text;
}

}  // namespace

TEST(LuJiTrace, NatalTableOfEveryPalace)
{
    const ChartData chart = ChartOfZhang();
    const LuJiTrace trace = TraceLuJi(chart, {}, nullptr);
    ASSERT_EQ(trace.tables.size(), 1u);
    const LuJiTable& natal = trace.tables[0];
    EXPECT_FALSE(natal.level.has_value());
    EXPECT_EQ(kBranchNames[natal.ownLu.branch], "午");
    EXPECT_EQ(kBranchNames[natal.ownLu.clashBranch], "子");
    EXPECT_EQ(kBranchNames[natal.ownJi.branch], "亥");
    EXPECT_EQ(kBranchNames[natal.ownJi.clashBranch], "巳");
    // 命宫 壬: 天梁禄 → 未, facing 丑; 武曲忌 → 戌, facing 辰. 父母 癸: 破军禄 → 子; 贪狼忌 → 辰.
    const struct {
        int palace;
        const char *branch, *lu, *luClash, *ji, *jiClash;
    } rows[] = {{0, "申", "未", "丑", "戌", "辰"}, {4, "辰", "辰", "戌", "丑", "未"}, {11, "酉", "子", "午", "辰", "戌"}};
    for (const auto& r : rows) {
        const LuJiRow& row = natal.rows[r.palace];
        EXPECT_EQ(kBranchNames[row.branch], r.branch);
        EXPECT_EQ(kBranchNames[row.lu.branch], r.lu) << r.palace;
        EXPECT_EQ(kBranchNames[row.lu.clashBranch], r.luClash) << r.palace;
        EXPECT_EQ(kBranchNames[row.ji.branch], r.ji) << r.palace;
        EXPECT_EQ(kBranchNames[row.ji.clashBranch], r.jiClash) << r.palace;
    }
    EXPECT_TRUE(trace.hits.empty());
}

TEST(LuJiTrace, DecadeAndYearJiOnOrFacingTheNatalLuAndJi)
{
    const struct {
        int age;
        const char* hits;
    } cases[] = {{43, "流年入禄午;"}, {30, "大限入忌亥;"}, {44, "大限入禄午;流年冲忌亥;"}};
    for (const auto& c : cases) {
        ChartData chart = ChartOfZhang();
        const LuJiTrace trace = TraceAt(chart, c.age);
        ASSERT_EQ(trace.tables.size(), 3u) << c.age;
        EXPECT_EQ(Hits(trace), c.hits) << c.age;
    }
}

TEST(LuJiTrace, LayerTablesCountFromTheLayersLifePalace)
{
    ChartData chart = ChartOfZhang();
    const LuJiTrace trace = TraceAt(chart, 43);
    const LuJiTable& decade = trace.tables[1];
    EXPECT_EQ(decade.level, LayerLevel::Decade);
    EXPECT_EQ(kBranchNames[decade.life], "亥");
    // The decade's 命宫 row is the 乙亥 palace: its 忌 is the decade's own.
    EXPECT_EQ(kBranchNames[decade.rows[0].branch], "亥");
    EXPECT_EQ(kStemNames[decade.rows[0].stem], "乙");
    EXPECT_EQ(kBranchNames[decade.ownJi.branch], "卯");
    const LuJiTable& year = trace.tables[2];
    EXPECT_EQ(kBranchNames[year.life], "午");
    EXPECT_EQ(kBranchNames[year.ownJi.branch], "午");  // 丙 廉贞忌, the year's own stem
    EXPECT_EQ(kStemNames[year.rows[0].stem], "庚");     // the palace at 午 keeps its natal stem
}
