// The flying stars of two charts worked by hand from the table of the four transformations
// (甲 廉破武阳, 乙 机梁紫阴, 丙 同机昌廉, 丁 阴同机巨, 戊 贪阴弼机 or 贪阴阳机, 己 武贪梁曲,
// 庚 阳武同阴 / 阳武阴同 / 阳武府同, 辛 巨阳曲昌, 壬 梁紫辅武 or 梁紫府武, 癸 破巨阴贪).
//
// Chart A: lunar 1984 (甲子) 正月初四 午时. 命宫 申; the palace stems by 五虎遁 from 甲 (丙寅 丁卯 戊辰
// 己巳 庚午 辛未 壬申 癸酉 甲戌 乙亥, then 丙子 丁丑); 壬申 is 剑锋金, 金四局; 初四 of 金四局 puts
// 紫微 at 寅, so 天机 丑, 太阳 亥, 武曲 戌, 天同 酉, 廉贞 午; 天府 also at 寅, 太阴 卯, 贪狼 辰,
// 巨门 巳, 天相 午, 天梁 未, 七杀 申, 破军 子; 正月: 左辅 辰, 右弼 戌; 午时: 文昌 辰, 文曲 戌.
// Palaces counter-clockwise from 申: 命 申, 兄 未, 夫 午, 子 巳, 财 辰, 疾 卯, 迁 寅, 仆 丑, 官 子,
// 田 亥, 福 戌, 父 酉.
//
// Chart B: lunar 1990 (庚午) 三月初一 寅时. 命宫 寅 (寅 + 2 months − 2 hours), stems from 戊寅;
// 戊寅 is 城头土, 土五局; 初一 of 土五局 puts 紫微 at 午: 天机 巳, 太阳 卯, 武曲 寅, 天同 丑, 廉贞 戌;
// 天府 戌, 太阴 亥, 贪狼 子, 巨门 丑, 天相 寅, 天梁 卯, 七杀 辰, 破军 申; 三月: 左辅 午, 右弼 申;
// 寅时: 文昌 申, 文曲 午. Palaces: 命 寅, 兄 丑, 夫 子, 子 亥, 财 戌, 疾 酉, 迁 申, 仆 未, 官 午,
// 田 巳, 福 辰, 父 卯.
#include "NatalFromLunar.h"
#include "base/Sexagenary.h"
#include "chart/FlyingStars.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ChartData ChartB(const ChartSettings& settings = {})
{
    LunarBirth b;
    b.year = 1990;
    b.month = 3;
    b.day = 1;
    b.hour = 4;
    return NatalFromLunar(b, settings);
}

// "天梁禄未" for each flight: star, kind and the branch it lands in.
std::string Flights(const ChartData& chart, const PalaceFlights& p)
{
    std::string text;
    for (const Flight& f : p.flights)
        text += (text.empty() ? "" : " ") + std::string(Star(f.star).name) + std::string(kTransformLabels[f.kind]) +
                std::string(kBranchNames[PalaceBranch(chart, f.toPalace)]);
    return text;
}

// "贪狼禄离心" for each self-transformation.
std::string Self(const PalaceFlights& p)
{
    std::string text;
    for (int s = 0; s < p.selfCount; ++s)
        text += (text.empty() ? "" : " ") + std::string(Star(p.self[s].star).name) +
                std::string(kTransformLabels[p.self[s].kind]) + std::string(SelfModeOf(p.self[s].mode).name);
    return text;
}

}  // namespace

TEST(FlyingStars, ChartAFlightsOfEveryPalace)
{
    const ChartData chart = ChartOfZhang();
    ASSERT_EQ(CycleName(chart.palaces[0].stemBranch), "壬申");
    const auto flights = ComputeFlights(chart, {});
    const struct {
        const char* palace;
        const char* stem;
        const char* flights;
        const char* self;
    } expected[12] = {
        {"命宫", "壬", "天梁禄未 紫微权寅 左辅科辰 武曲忌戌", ""},
        {"兄弟", "辛", "巨门禄巳 太阳权亥 文曲科戌 文昌忌辰", ""},
        {"夫妻", "庚", "太阳禄亥 武曲权戌 天同科酉 太阴忌卯", "廉贞忌向心"},  // 官禄 丙 flies 廉贞忌 in
        {"子女", "己", "武曲禄戌 贪狼权辰 天梁科未 文曲忌戌", ""},
        {"财帛", "戊", "贪狼禄辰 太阴权卯 右弼科戌 天机忌丑", "贪狼禄离心"},
        {"疾厄", "丁", "太阴禄卯 天同权酉 天机科丑 巨门忌巳", "太阴禄离心 太阴科向心"},  // 父母 癸: 太阴科
        {"迁移", "丙", "天同禄酉 天机权丑 文昌科辰 廉贞忌午", "紫微权向心"},            // 命宫 壬: 紫微权
        {"仆役", "丁", "太阴禄卯 天同权酉 天机科丑 巨门忌巳", "天机科离心"},
        {"官禄", "丙", "天同禄酉 天机权丑 文昌科辰 廉贞忌午", ""},
        {"田宅", "乙", "天机禄丑 天梁权未 紫微科寅 太阴忌卯", ""},
        {"福德", "甲", "廉贞禄午 破军权子 武曲科戌 太阳忌亥", "武曲科离心 右弼科向心"},  // 财帛 戊: 右弼科
        {"父母", "癸", "破军禄子 巨门权巳 太阴科卯 贪狼忌辰", "天同权向心"},            // 疾厄 丁: 天同权
    };
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(flights[k].palace, k);
        EXPECT_EQ(kStemNames[flights[k].stem], expected[k].stem) << expected[k].palace;
        EXPECT_EQ(Flights(chart, flights[k]), expected[k].flights) << expected[k].palace;
        EXPECT_EQ(Self(flights[k]), expected[k].self) << expected[k].palace;
    }
}

TEST(FlyingStars, ChartAWithTheOtherVariantsOfWuGengRen)
{
    ChartSettings settings;
    settings.tg5 = 1;  // 戊 贪阴阳机
    settings.tg7 = 2;  // 庚 阳武府同
    settings.tg9 = 1;  // 壬 梁紫府武
    const ChartData chart = ChartOfZhang();
    const auto flights = ComputeFlights(chart, settings);
    EXPECT_EQ(Flights(chart, flights[0]), "天梁禄未 紫微权寅 天府科寅 武曲忌戌");  // 命宫 壬
    EXPECT_EQ(Flights(chart, flights[2]), "太阳禄亥 武曲权戌 天府科寅 天同忌酉");  // 夫妻 庚
    EXPECT_EQ(Flights(chart, flights[4]), "贪狼禄辰 太阴权卯 太阳科亥 天机忌丑");  // 财帛 戊
    // 迁移 now takes both 紫微权 and 天府科 from the 命宫's 壬; 福德 no longer 右弼科 from 戊.
    EXPECT_EQ(Self(flights[6]), "紫微权向心 天府科向心");
    EXPECT_EQ(Self(flights[10]), "武曲科离心");
}

TEST(FlyingStars, ChartBPalacesWithTwoSelfTransformations)
{
    const ChartData chart = ChartB();
    ASSERT_EQ(CycleName(chart.palaces[0].stemBranch), "戊寅");
    ASSERT_EQ(chart.bureau, 5);
    const auto flights = ComputeFlights(chart, {});
    EXPECT_EQ(Flights(chart, flights[0]), "贪狼禄子 太阴权亥 右弼科申 天机忌巳");  // 命宫 戊寅
    EXPECT_EQ(Self(flights[0]), "武曲科向心");                                      // 迁移 甲申: 武曲科
    EXPECT_EQ(Flights(chart, flights[2]), "贪狼禄子 太阴权亥 右弼科申 天机忌巳");  // 夫妻 戊子
    EXPECT_EQ(Self(flights[2]), "贪狼禄离心");
    EXPECT_EQ(Flights(chart, flights[6]), "廉贞禄戌 破军权申 武曲科寅 太阳忌卯");  // 迁移 甲申
    EXPECT_EQ(Self(flights[6]), "破军权离心 右弼科向心");                         // 命宫 戊: 右弼科
    EXPECT_EQ(Flights(chart, flights[8]), "天梁禄卯 紫微权午 左辅科午 武曲忌寅");  // 官禄 壬午
    EXPECT_EQ(Self(flights[8]), "紫微权离心 左辅科离心");
}

TEST(FlyingStars, AStarTheChartLacksLandsNowhere)
{
    ChartData chart = ChartOfZhang();
    chart.palaces[4].stars = StarList{};  // 财帛 emptied: 贪狼, 左辅 and 文昌 gone
    const auto flights = ComputeFlights(chart, {});
    EXPECT_EQ(flights[4].flights[0].toPalace, -1);  // 戊 贪狼禄
    EXPECT_EQ(flights[4].selfCount, 0);
}
