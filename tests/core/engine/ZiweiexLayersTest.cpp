// The engine's time layers for a birth in a leap month and moments near a leap month and near
// midnight, worked by hand. The calendar facts (the official calendar of the Hong Kong Observatory):
// 2020 闰四月初一 is 2020-05-23; 2023 二月初一 is 2023-02-20, 闰二月初一 2023-03-22 (so 二月 has 30
// days and 2023-03-21 is 二月三十), 三月初一 2023-04-20. Day pillars by (JDN + 49) mod 60 with 甲子 0:
// 2023-03-21 戊寅, 2023-03-22 己卯, 2023-04-06 甲午.
//
// The birth: 2020-05-23 12:00 Beijing time, male: a 庚子 year, 闰四月初一, 午时 (7 in the 1..12
// count). With run 0 the leap month counts as 五月: 命宫 = 五月 + 3 − 7 = 子, 戊子 (霹雳火, 火六局);
// with run 1 or 2 (day 1) as 四月: 命宫 亥, 丁亥 (屋上土, 土五局). In 2023 (癸卯, age 4) the 流年斗君
// is 卯 − m + 7: 巳 for m 5, 午 for m 4. Age 4 comes before the first decade: the decade layer is
// the 夫妻 palace, two back from the 命宫: 戌 (丙戌) with run 0, 酉 (乙酉) with run 1 or 2.
#include "TempHome.h"
#include "base/Sexagenary.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class EngineLayers : public ::testing::Test {
protected:
    void Cast(const std::string& settings)
    {
        std::ofstream(home.dat() / "set.ini") << "[ziwei]\n" << settings;
        ChartInput birth;
        birth.birth = {2020, 5, 23, 12, 0};
        ASSERT_TRUE(engine.CastNatal(birth)) << engine.lastError();
        ASSERT_TRUE(engine.lunarLeap());
    }
    // "未丙辰" for each layer: its 命宫 and the stem and branch that transform.
    std::string Layers(const MDateTime& moment, LayerLevel level)
    {
        EXPECT_TRUE(engine.CastLayers(moment, level)) << engine.lastError();
        const LayerStack stack = engine.layers();
        std::string text;
        for (int i = 0; i < stack.count; ++i)
            text += (i ? " " : "") + std::string(kBranchNames[stack.layers[i].life]) + CycleName(stack.layers[i].pair);
        return text;
    }

    TempHome home;
    MZiWeiEx engine{home.path()};
};

}  // namespace

TEST_F(EngineLayers, AMomentInALeapMonthByEachRuleOfTheLeapMonth)
{
    const struct {
        const char* run;
        MDateTime moment;
        const char* layers;  // decade, year, month, day, hour
    } cases[] = {
        // 闰二月初一 12:00 as 三月 (run 0): 斗君 巳, 三月 two on: 未; 丙辰 (戊癸 years start at 甲寅);
        // 初一 at the month's 命宫 (己卯 day); 午 six on: 丑, 庚午.
        {"run=0\n", {2023, 3, 22, 12, 0}, "戌丙戌 卯癸卯 未丙辰 未己卯 丑庚午"},
        // As 二月 (run 1, and run 2 before the 16th): 斗君 午, 二月 one on: 未; 乙卯.
        {"run=1\n", {2023, 3, 22, 12, 0}, "酉乙酉 卯癸卯 未乙卯 未己卯 丑庚午"},
        {"run=2\n", {2023, 3, 22, 12, 0}, "酉乙酉 卯癸卯 未乙卯 未己卯 丑庚午"},
        // 闰二月十六 (2023-04-06, 甲午) with run 2 counts as 三月: 申, 丙辰; 十六 fifteen on: 亥;
        // 午 of a 甲 day: 庚午, six on: 巳.
        {"run=2\n", {2023, 4, 6, 12, 0}, "酉乙酉 卯癸卯 申丙辰 亥甲午 巳庚午"},
    };
    for (const auto& c : cases) {
        Cast(c.run);
        EXPECT_EQ(Layers(c.moment, LayerLevel::Hour), c.layers) << c.run << c.moment.day;
        EXPECT_EQ(engine.chart().annualAge, 4);
    }
}

TEST_F(EngineLayers, TheLateRatHourBelongsToTheNextDayUnlessZishiKeepsIt)
{
    const struct {
        const char* settings;
        MDateTime moment;
        const char* layers;  // month, day, hour (after the decade and year)
    } cases[] = {
        // 23:30 on 二月三十: the next day, 闰二月初一 (三月 with run 0): 未丙辰, 未己卯, 子 at 未: 甲子.
        {"zishi=0\n", {2023, 3, 21, 23, 30}, "未丙辰 未己卯 未甲子"},
        // With zishi the 23:30 keeps 二月三十: 二月 at 午 (乙卯); 三十 twenty-nine on: 亥 (戊寅);
        // its 子 hour is the next day's 甲子, at the day's 命宫.
        {"zishi=1\n", {2023, 3, 21, 23, 30}, "午乙卯 亥戊寅 亥甲子"},
        // 22:30 is the 亥 hour of 二月三十 either way: eleven on from 亥: 戌, 癸亥.
        {"zishi=0\n", {2023, 3, 21, 22, 30}, "午乙卯 亥戊寅 戌癸亥"},
        // 00:30 is the early 子 of 闰二月初一.
        {"zishi=1\n", {2023, 3, 22, 0, 30}, "未丙辰 未己卯 未甲子"},
    };
    for (const auto& c : cases) {
        Cast(c.settings);
        const std::string all = Layers(c.moment, LayerLevel::Hour);
        EXPECT_EQ(all.substr(all.find(' ', all.find(' ') + 1) + 1), c.layers) << c.settings << c.moment.hour;
    }
}

TEST_F(EngineLayers, LevelsDrawnAndBackToTheNatalChart)
{
    Cast("");
    ASSERT_TRUE(engine.CastLayers({2023, 3, 22, 12, 0}, LayerLevel::Month));
    EXPECT_EQ(engine.state(), ChartState::Annual);
    EXPECT_TRUE(engine.layered());
    EXPECT_EQ(engine.layerLevel(), LayerLevel::Month);
    EXPECT_EQ(engine.layers().count, 3);
    // The annual chart of the input panel keeps its own drawing; its layers reach the year, or the
    // hour when laid out by days and hours.
    ASSERT_TRUE(engine.CastAnnual({2023, 3, 22, 12, 0}, 1));
    EXPECT_FALSE(engine.layered());
    EXPECT_EQ(engine.layers().Deepest()->level, LayerLevel::Hour);
    // A refused cast leaves the chart as it was.
    EXPECT_FALSE(engine.CastLayers({2019, 1, 1, 12, 0}, LayerLevel::Day));
    EXPECT_EQ(engine.lastError(), "流年时间应在出生年后。");
    EXPECT_EQ(engine.state(), ChartState::Annual);
    EXPECT_FALSE(engine.layered());
    engine.ClearLayers();
    EXPECT_EQ(engine.state(), ChartState::Natal);
    EXPECT_EQ(engine.chart().annualAge, 0);
    EXPECT_EQ(engine.layers().count, 0);
}
