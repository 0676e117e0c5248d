// The time layers of the chart of lunar 1984 (甲子) 正月初四 午时 (命宫 壬申, 金四局; the stars as
// in FlyingStarsTest), at 2026-03-09 10:00, lunar 丙午 year 正月廿一 巳时, age 43. Worked by hand:
//   大限: age 43 lies in 34-43, the decade of 田宅 乙亥: 命宫 亥, 乙 transforms 天机 天梁 紫微 太阴;
//   流年: 命宫 at the year's branch 午; 丙 transforms 天同 天机 文昌 廉贞;
//   流月: 流年斗君 = 午 − 正月 + 午时 = 子, where 正月 stands: 命宫 子; the month pillar of 正月 in a
//         丙 year is 庚寅 (五虎遁: 丙辛 start at 庚寅); 庚 transforms 太阳 武曲 天同 太阴;
//   流日: 初一 at 子, 廿一 twenty palaces on: 命宫 申; 2026-03-09 is a 壬午 day (JDN 2461109,
//         (JDN + 49) mod 60 = 18, 甲子 counted 0); 壬 transforms 天梁 紫微 左辅 武曲;
//   流时: 子 at 申, 巳 five palaces on: 命宫 丑; the 巳 hour of a 壬 day is 乙巳 (五鼠遁: 丁壬 start
//         at 庚子); 乙 transforms 天机 天梁 紫微 太阴.
#include "NatalFromLunar.h"
#include "base/Sexagenary.h"
#include "chart/LayerCharts.h"
#include "chart/LayerText.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"

#include <gtest/gtest.h>

namespace {

// The annual moment as the engine fills it for 2026-03-09 10:00 (without the calendar).
AnnualData Moment2026(ChartData& chart, const ChartSettings& settings = {})
{
    chart.annualAge = 43;
    AnnualData a{};
    a.annualLunar = {2026, 1, 21, 10, 0};
    a.annualPillar = CycleIndex(3, 7);  // 丙午
    a.annualMonth = 1;
    a.annualDouJun = 1;  // 子
    SetLayerPillars(a, CycleIndex(9, 7), settings);  // the civil day 壬午
    return a;
}

std::string Transforms(const Layer& layer)
{
    std::string text;
    for (const int star : layer.transforms) text += Star(star).name;
    return text;
}

int Where(const Layer& layer, int overlayStar)
{
    for (int b = 0; b < 12; ++b)
        if (layer.stars[b].Contains(static_cast<uint8_t>(overlayStar))) return b;
    return -1;
}

}  // namespace

TEST(LayerCharts, EveryLevelOfAHandWorkedMoment)
{
    ChartData chart = ChartOfZhang();
    const AnnualData a = Moment2026(chart);
    const LayerStack stack = ComputeLayers(chart, a, {}, LayerLevel::Hour);
    const struct {
        LayerLevel level;
        const char* life;
        const char* pair;
        const char* transforms;
    } expected[] = {
        {LayerLevel::Decade, "亥", "乙亥", "天机天梁紫微太阴"},
        {LayerLevel::Year, "午", "丙午", "天同天机文昌廉贞"},
        {LayerLevel::Month, "子", "庚寅", "太阳武曲天同太阴"},
        {LayerLevel::Day, "申", "壬午", "天梁紫微左辅武曲"},
        {LayerLevel::Hour, "丑", "乙巳", "天机天梁紫微太阴"},
    };
    ASSERT_EQ(stack.count, 5);
    for (int i = 0; i < 5; ++i) {
        const Layer& layer = stack.layers[i];
        EXPECT_EQ(layer.level, expected[i].level);
        EXPECT_EQ(kBranchNames[layer.life], expected[i].life) << i;
        EXPECT_EQ(CycleName(layer.pair), expected[i].pair) << i;
        EXPECT_EQ(Transforms(layer), expected[i].transforms) << i;
    }
    // The palace names run counter-clockwise from each 命宫: the day's 兄弟 at 未, its 父母 at 酉.
    const Layer& day = *stack.Find(LayerLevel::Day);
    EXPECT_EQ(kPalaceNames[LayerPalaceAt(day, 8)], "兄弟");
    EXPECT_EQ(kPalaceNames[LayerPalaceAt(day, 10)], "父母");
    // Asked down to the month only, the day and hour are not computed.
    EXPECT_EQ(ComputeLayers(chart, a, {}, LayerLevel::Month).count, 3);
    EXPECT_EQ(ComputeLayers(chart, a, {}, LayerLevel::Decade).count, 1);
}

TEST(LayerCharts, OverlayStarsOfEachLayerByItsStem)
{
    ChartData chart = ChartOfZhang();
    const LayerStack stack = ComputeLayers(chart, Moment2026(chart), {}, LayerLevel::Hour);
    // 庚 month: 魁 丑, 钺 未, 禄 申, 羊 酉, 陀 未, 昌 亥, 曲 卯; no 鸾 or 喜 but in the year.
    const Layer& month = *stack.Find(LayerLevel::Month);
    const int expected[] = {2, 8, 9, 10, 8, 0, 4};
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(Where(month, id), expected[id - 1]) << OverlayLabel(id);
    EXPECT_EQ(Where(month, 8), -1);
    // The year alone has 鸾 and 喜: 红鸾 counts back from 卯 for 子, so a 午 year has it at 酉, and
    // 天喜 opposite at 卯.
    const Layer& year = *stack.Find(LayerLevel::Year);
    EXPECT_EQ(kBranchNames[Where(year, 8)], "酉");
    EXPECT_EQ(kBranchNames[Where(year, 9)], "卯");
    // The 壬 day: 禄 亥, 羊 子, 陀 戌.
    const Layer& day = *stack.Find(LayerLevel::Day);
    EXPECT_EQ(kBranchNames[Where(day, 3)], "亥");
    EXPECT_EQ(kBranchNames[Where(day, 4)], "子");
    EXPECT_EQ(kBranchNames[Where(day, 5)], "戌");
}

TEST(LayerCharts, MonthDayAndHourPillarsOfAMomentCountAsABirths)
{
    const struct {
        MDateTime lunar;
        bool leap;
        uint8_t run, zishi;
        int civilDay;  // cycle index of the civil date
        const char* month;
        const char* day;
        const char* hour;
    } cases[] = {
        // 癸卯 2023, 闰二月初一 12:00 (2023-03-22, a 己卯 day): the leap month counts as 三月
        // (丙辰) with run 0, as 二月 (乙卯) with run 1 and before the 16th with run 2.
        {{2023, 2, 1, 12, 0}, true, 0, 0, CycleIndex(6, 4), "丙辰", "己卯", "庚午"},
        {{2023, 2, 1, 12, 0}, true, 1, 0, CycleIndex(6, 4), "乙卯", "己卯", "庚午"},
        {{2023, 2, 1, 12, 0}, true, 2, 0, CycleIndex(6, 4), "乙卯", "己卯", "庚午"},
        {{2023, 2, 16, 12, 0}, true, 2, 0, CycleIndex(6, 4), "丙辰", "己卯", "庚午"},
        // 23:30 on the civil 戊寅 day: the next day's 己卯 and its 子 hour 甲子; with zishi the day
        // stays 戊寅 and the hour is still the next day's 甲子.
        {{2023, 2, 1, 23, 30}, true, 0, 0, CycleIndex(5, 3), "丙辰", "己卯", "甲子"},
        {{2023, 2, 30, 23, 30}, false, 0, 1, CycleIndex(5, 3), "乙卯", "戊寅", "甲子"},
        // 22:30 is the 亥 hour of the 戊寅 day: 癸亥 (戊 days start at 壬子).
        {{2023, 2, 30, 22, 30}, false, 0, 0, CycleIndex(5, 3), "乙卯", "戊寅", "癸亥"},
    };
    for (const auto& c : cases) {
        ChartSettings settings;
        settings.run = c.run;
        settings.zishi = c.zishi;
        AnnualData a{};
        a.annualLunar = c.lunar;
        a.annualLeap = c.leap ? 1 : 0;
        SetLayerPillars(a, c.civilDay, settings);
        EXPECT_EQ(CycleName(a.monthPillar), c.month) << c.lunar.day << " run " << int{c.run};
        EXPECT_EQ(CycleName(a.dayPillar), c.day) << c.lunar.hour;
        EXPECT_EQ(CycleName(a.hourPillar), c.hour) << c.lunar.hour;
    }
}

TEST(LayerCharts, NoDecadeLayerPastTheLastDecade)
{
    ChartData chart = ChartOfZhang();
    AnnualData a = Moment2026(chart);
    chart.annualAge = 130;  // 金四局: the last decade ends at 123
    const LayerStack stack = ComputeLayers(chart, a, {}, LayerLevel::Month);
    ASSERT_EQ(stack.count, 2);
    EXPECT_EQ(stack.layers[0].level, LayerLevel::Year);
    EXPECT_EQ(stack.Find(LayerLevel::Decade), nullptr);
    EXPECT_EQ(stack.Deepest()->level, LayerLevel::Month);
}

TEST(LayerText, HeadingsAndOnePalaceALine)
{
    ChartData chart = ChartOfZhang();
    const AnnualData a = Moment2026(chart);
    const LayerStack stack = ComputeLayers(chart, a, {}, LayerLevel::Hour);
    const std::string text = LayersText(chart, a, {}, stack);
    for (const char* line : {
             "【大限 34-43岁 乙亥】命宫在亥  四化：天机禄→丑(大限福德) 天梁权→未(大限财帛) 紫微科→寅(大限田宅) 太阴忌→卯(大限官禄)\n",
             "【流年 2026年 丙午 43岁】命宫在午  四化：天同禄→酉(流年田宅) 天机权→丑(流年疾厄) 文昌科→辰(流年夫妻) 廉贞忌→午(流年命宫)\n",
             "【流月 正月 庚寅】命宫在子",
             "【流日 廿一 壬午】命宫在申",
             "【流时 巳时 乙巳】命宫在丑",
             "午 夫妻(庚午)｜大限疾厄 流年命宫 流月迁移 流日夫妻 流时仆役｜廉贞(平)化禄流忌 天相(旺)",
             "卯 疾厄(丁卯)｜大限官禄 流年子女 流月田宅 流日疾厄 流时福德｜太阴(陷)运忌月忌时忌 擎羊(陷)",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 5 + 12);
}
