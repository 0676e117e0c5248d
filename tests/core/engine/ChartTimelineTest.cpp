// The timeline of the chart of 1984-02-05 12:30 (Beijing time), male: lunar 1984 正月初四 午时,
// 命宫 壬申, 金四局, so the childhood years are ages 1-3 and the decades begin at 4, 14, … 114.
// Calendar facts from the official calendar (Hong Kong Observatory): lunar 2023 (age 40) has 13
// months, 闰二月 after 二月, 二月初一 2023-02-20, 闰二月初一 2023-03-22, 三月初一 2023-04-20; lunar
// 2024 has no leap month; 2026 正月廿一 is 2026-03-09.
#include "TempHome.h"
#include "base/Sexagenary.h"
#include "engine/ChartTimeline.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Timeline : public ::testing::Test {
protected:
    void Cast(const std::string& settings = "", float longitude = 120.0f)
    {
        std::ofstream(home.dat() / "set.ini") << "[ziwei]\n" << settings;
        ChartInput birth;
        birth.birth = {1984, 2, 5, 12, 30};
        birth.longitude = longitude;
        ASSERT_TRUE(engine.CastNatal(birth)) << engine.lastError();
        timeline.Reset({2026, 3, 9, 10, 0});
    }
    // Picks age 40 (lunar 2023): the fifth decade (34-43), its seventh year.
    void Pick2023()
    {
        ASSERT_TRUE(timeline.Choose(LayerLevel::Decade, 4));
        ASSERT_TRUE(timeline.Choose(LayerLevel::Year, 6));
        ASSERT_EQ(timeline.pick().age, 40);
    }
    // The lunar date and double hour the engine casts for the pick.
    std::string Cast(LayerLevel level)
    {
        const std::optional<MDateTime> moment = timeline.Moment();
        EXPECT_TRUE(moment.has_value());
        if (!moment) return {};
        EXPECT_TRUE(engine.CastLayers(*moment, level)) << engine.lastError();
        const AnnualData& a = engine.annual();
        return MYiDateEx::LunarMonthLabel(a.annualLunar.month, a.annualLeap != 0) + MYiDateEx::LunarDayLabel(a.annualLunar.day) +
               std::string(kBranchNames[HourBranch(a.annualLunar.hour)]);
    }

    TempHome home;
    MZiWeiEx engine{home.path()};
    ChartTimeline timeline{engine};
};

}  // namespace

TEST_F(Timeline, DecadesAndThePresentPicked)
{
    Cast();
    const std::vector<TimelineDecade>& decades = timeline.decades();
    ASSERT_EQ(decades.size(), 13u);
    EXPECT_EQ(decades[0].palace, -1);  // 童限 1-3
    EXPECT_EQ(decades[4].palace, 9);   // 田宅 34-43, clockwise for a 阳男
    EXPECT_EQ(decades[12].lastAge, 123);
    // 2026-03-09 10:00: age 43, 正月廿一 巳.
    EXPECT_EQ(timeline.PickedDecade(), 4);
    EXPECT_EQ(timeline.pick().age, 43);
    EXPECT_EQ(timeline.pick().month, 1);
    EXPECT_EQ(timeline.pick().day, 21);
    EXPECT_EQ(timeline.pick().hour, 5);
    const std::vector<TimelineYear> years = timeline.Years();
    ASSERT_EQ(years.size(), 10u);
    EXPECT_EQ(years.front().year, 2017);
    EXPECT_EQ(CycleName(years.front().pillar), "丁酉");
    EXPECT_EQ(CycleName(years.back().pillar), "丙午");
    EXPECT_EQ(Cast(LayerLevel::Hour), "正月廿一巳");
}

TEST_F(Timeline, MonthsOfAYearWithALeapMonth)
{
    Cast();
    Pick2023();
    const std::vector<TimelineMonth>& months = timeline.Months();
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[1].month, 2);
    EXPECT_FALSE(months[1].leap);
    EXPECT_EQ(months[1].length, 30);
    EXPECT_EQ(months[1].firstDay.month, 2);
    EXPECT_EQ(months[1].firstDay.day, 20);
    EXPECT_EQ(months[2].month, 2);
    EXPECT_TRUE(months[2].leap);
    EXPECT_EQ(months[2].length, 29);
    EXPECT_EQ(months[2].firstDay.month, 3);
    EXPECT_EQ(months[2].firstDay.day, 22);
    EXPECT_EQ(months[3].month, 3);
    EXPECT_EQ(months[3].firstDay.month, 4);
    EXPECT_EQ(months[3].firstDay.day, 20);
    ASSERT_TRUE(timeline.Choose(LayerLevel::Month, 2));
    EXPECT_EQ(Cast(LayerLevel::Month), "闰二月廿一巳");
    // The next year has no leap month: the same month number without it.
    ASSERT_TRUE(timeline.Step(LayerLevel::Year, +1));
    EXPECT_EQ(timeline.Months().size(), 12u);
    EXPECT_EQ(Cast(LayerLevel::Month), "二月廿一巳");
}

TEST_F(Timeline, StepsCrossIntoTheNextDayMonthAndYear)
{
    Cast();
    Pick2023();
    ASSERT_TRUE(timeline.Choose(LayerLevel::Month, 1));  // 二月, 30 days
    ASSERT_TRUE(timeline.Choose(LayerLevel::Day, 29));
    ASSERT_TRUE(timeline.Choose(LayerLevel::Hour, 11));
    EXPECT_EQ(Cast(LayerLevel::Hour), "二月三十亥");
    ASSERT_TRUE(timeline.Step(LayerLevel::Hour, +1));
    EXPECT_EQ(Cast(LayerLevel::Hour), "闰二月初一子");
    ASSERT_TRUE(timeline.Step(LayerLevel::Day, -1));
    EXPECT_EQ(Cast(LayerLevel::Hour), "二月三十子");
    ASSERT_TRUE(timeline.Choose(LayerLevel::Month, 12));  // 十二月
    ASSERT_TRUE(timeline.Step(LayerLevel::Month, +1));
    EXPECT_EQ(timeline.pick().age, 41);
    EXPECT_EQ(Cast(LayerLevel::Month), "正月廿九子");  // 2024's 正月 has 29 days (02-10 to 03-09)
    EXPECT_EQ(timeline.PickedDecade(), 4);
    ASSERT_TRUE(timeline.Step(LayerLevel::Decade, +1));
    EXPECT_EQ(timeline.pick().age, 44);
    // The end of the last decade is the end of the timeline.
    ASSERT_TRUE(timeline.Choose(LayerLevel::Decade, 12));
    ASSERT_TRUE(timeline.Choose(LayerLevel::Year, 9));
    EXPECT_FALSE(timeline.Step(LayerLevel::Year, +1));
    EXPECT_EQ(timeline.pick().age, 123);
}

TEST_F(Timeline, NothingBeforeTheBirth)
{
    Cast();
    ASSERT_TRUE(timeline.Choose(LayerLevel::Decade, 0));
    ASSERT_TRUE(timeline.Choose(LayerLevel::Year, 0));  // age 1: 正月廿一 巳 is after 初四 午
    ASSERT_TRUE(timeline.Choose(LayerLevel::Month, 0));
    EXPECT_FALSE(timeline.Reachable(LayerLevel::Day, 2));  // 初三
    EXPECT_TRUE(timeline.Reachable(LayerLevel::Day, 3));   // 初四, after 午
    // 初四 picked with the 巳 hour of the present, before the birth: the double hour after it.
    ASSERT_TRUE(timeline.Choose(LayerLevel::Day, 3));
    EXPECT_EQ(timeline.pick().hour, 7);
    EXPECT_EQ(Cast(LayerLevel::Hour), "正月初四未");
    EXPECT_FALSE(timeline.Reachable(LayerLevel::Hour, 6));  // 午, the birth's own
    EXPECT_TRUE(timeline.Reachable(LayerLevel::Hour, 7));
    EXPECT_FALSE(timeline.Choose(LayerLevel::Hour, 6));
    EXPECT_FALSE(timeline.Choose(LayerLevel::Day, 2));
    EXPECT_FALSE(timeline.Step(LayerLevel::Day, -1));
    EXPECT_FALSE(timeline.Step(LayerLevel::Hour, -1));
    EXPECT_EQ(timeline.pick().hour, 7);
    // Now before the birth: the same double hour picked.
    timeline.Reset({1980, 1, 1, 0, 0});
    EXPECT_EQ(Cast(LayerLevel::Hour), "正月初四未");
    // Now past the last decade: its last year.
    timeline.Reset({2200, 1, 1, 0, 0});
    EXPECT_EQ(timeline.pick().age, 123);
}

TEST_F(Timeline, EveryDoubleHourLandsWhereItIsPickedInTrueSolarTime)
{
    // 87.6° east is 2 h 10 min behind Beijing's meridian, more than a double hour.
    Cast("idate=1\n", 87.6f);
    Pick2023();
    ASSERT_TRUE(timeline.Choose(LayerLevel::Month, 2));
    ASSERT_TRUE(timeline.Choose(LayerLevel::Day, 0));
    for (int hour = 0; hour < kDoubleHours; ++hour) {
        ASSERT_TRUE(timeline.Choose(LayerLevel::Hour, hour));
        EXPECT_EQ(Cast(LayerLevel::Hour), "闰二月初一" + std::string(kBranchNames[(hour + 1) % 12])) << hour;
    }
    // The 子 hour of 闰二月初一 is 0:00 of 2023-03-22 by the sun there: 2:10 and a little in Beijing.
    ASSERT_TRUE(timeline.Choose(LayerLevel::Hour, 0));
    const MDateTime beijing = *timeline.Moment();
    EXPECT_EQ(beijing.day, 22);
    EXPECT_EQ(beijing.hour, 2);
}
