// The clock minutes around a birth at which its hour, its day and its solar month change, each
// worked out independently of the program's chain: Beijing time, local mean time at four minutes
// a degree, New York's summer time as zdump lists it (tests/data/zones/America_New_York.txt:
// EDT, UTC-4, from 2000-04-02 to 2000-10-29, EST, UTC-5, otherwise) and the published minutes of
// 立春 (2000-02-04 20:40 and 2024-02-04 16:27 Beijing time).
#include "check/ChartCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ChartInput Birth(MDateTime clock, std::string zone = {}, float longitude = 120.0f)
{
    ChartInput in;
    in.birth = clock;
    in.zone = std::move(zone);
    in.longitude = longitude;
    return in;
}

std::vector<ClockBoundary> Boundaries(const ChartInput& input, const ChartSettings& settings = {})
{
    MChartCheck checker;
    ChartCheck check;
    EXPECT_TRUE(checker.Check(input, settings, check)) << checker.lastError();
    return check.boundaries;
}

// The boundaries of one kind: the one before the birth, then the one after.
std::vector<ClockBoundary> OfKind(const std::vector<ClockBoundary>& all, BoundaryKind kind)
{
    std::vector<ClockBoundary> some;
    for (const ClockBoundary& b : all)
        if (b.what == kind) some.push_back(b);
    return some;
}

struct Expected {
    MDateTime clock;
    int minutes;
    std::string before;
    std::string after;
};

void ExpectBoundary(const ClockBoundary& b, const Expected& e)
{
    EXPECT_EQ(b.clock, e.clock);
    EXPECT_EQ(b.minutes, e.minutes);
    EXPECT_EQ(b.before, e.before);
    EXPECT_EQ(b.after, e.after);
}

}  // namespace

TEST(ClockBoundaries, HourBoundariesByTheClock)
{
    struct Row {
        const char* what;
        ChartInput input;
        uint8_t idate;
        Expected before, after;
    };
    const Row rows[] = {
        // Beijing time at 120°E: the 时辰 change at the odd hours.
        {"Beijing 12:55", Birth({1998, 4, 8, 12, 55}), 0,
         {{1998, 4, 8, 11, 0}, -115, "巳", "午"}, {{1998, 4, 8, 13, 0}, 5, "午", "未"}},
        // Local mean time at 116.5°E is 14 minutes behind: 13:00 local mean time is 13:14 by
        // the clock, and the clock's 13:10 is still 午.
        {"local mean 116.5°E 13:10", Birth({1998, 4, 8, 13, 10}, {}, 116.5f), 2,
         {{1998, 4, 8, 11, 14}, -116, "巳", "午"}, {{1998, 4, 8, 13, 14}, 4, "午", "未"}},
        // New York in summer time: 13:55 EDT is 12:55 EST, 午; 未 begins at 13:00 EST, 14:00 EDT.
        {"New York EDT 13:55", Birth({2000, 7, 4, 13, 55}, "America/New_York", -74.0f), 0,
         {{2000, 7, 4, 12, 0}, -115, "巳", "午"}, {{2000, 7, 4, 14, 0}, 5, "午", "未"}},
        // Just past midnight: 子 began at 23:00 the day before.
        {"Beijing 00:10", Birth({1998, 4, 8, 0, 10}), 0,
         {{1998, 4, 7, 23, 0}, -70, "亥", "子"}, {{1998, 4, 8, 1, 0}, 50, "子", "丑"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ChartSettings settings;
        settings.idate = row.idate;
        const std::vector<ClockBoundary> hours = OfKind(Boundaries(row.input, settings), BoundaryKind::Hour);
        ASSERT_EQ(hours.size(), 2u);
        ExpectBoundary(hours[0], row.before);
        ExpectBoundary(hours[1], row.after);
    }
}

TEST(ClockBoundaries, TheHourBoundaryIsSaidAsThePractitionerReadsIt)
{
    const ChartInput birth = Birth({1998, 4, 8, 12, 55});
    const std::vector<ClockBoundary> hours = OfKind(Boundaries(birth), BoundaryKind::Hour);
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(BoundaryText(hours[1], birth.birth), "出生时间在 13:00 之前为午时，之后为未时（出生后5分钟）");
    EXPECT_EQ(BoundaryText(hours[0], birth.birth), "出生时间在 11:00 之前为巳时，之后为午时（出生前1小时55分）");
}

TEST(ClockBoundaries, DayChangesAtElevenOrAtMidnight)
{
    // 1990-01-26 was the last day of the twelfth month and 1990-01-27 the first of the first
    // (the Spring Festival of 1990): by the 23:00 rule the lunar date changes at 23:00.
    const ChartInput birth = Birth({1990, 1, 26, 22, 50});
    const std::vector<ClockBoundary> byRule = OfKind(Boundaries(birth), BoundaryKind::Day);
    ASSERT_EQ(byRule.size(), 2u);
    ExpectBoundary(byRule[0], {{1990, 1, 25, 23, 0}, -1430, "十二月廿九", "十二月三十"});
    ExpectBoundary(byRule[1], {{1990, 1, 26, 23, 0}, 10, "十二月三十", "正月初一"});
    EXPECT_EQ(BoundaryText(byRule[1], birth.birth), "出生时间在 23:00 之前为十二月三十，之后为正月初一（出生后10分钟）");

    // Telling 早/晚子时 apart, the day changes at midnight.
    ChartSettings zishi;
    zishi.zishi = 1;
    const std::vector<ClockBoundary> atMidnight = OfKind(Boundaries(birth, zishi), BoundaryKind::Day);
    ASSERT_EQ(atMidnight.size(), 2u);
    ExpectBoundary(atMidnight[1], {{1990, 1, 27, 0, 0}, 70, "十二月三十", "正月初一"});
}

TEST(ClockBoundaries, MonthChangesAtTheMinuteOfTheJie)
{
    struct Row {
        const char* what;
        ChartInput input;
        Expected after;
    };
    const Row rows[] = {
        // 立春 2024 at 16:27 Beijing time: 癸卯年乙丑月 before, 甲辰年丙寅月 from it.
        {"Beijing", Birth({2024, 2, 4, 16, 20}), {{2024, 2, 4, 16, 27}, 7, "癸卯年乙丑月", "甲辰年丙寅月"}},
        // 立春 2000 at 20:40 Beijing time is 12:40 UT, 07:40 EST in New York.
        {"New York", Birth({2000, 2, 4, 7, 30}, "America/New_York", -74.0f),
         {{2000, 2, 4, 7, 40}, 10, "己卯年丁丑月", "庚辰年戊寅月"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<ClockBoundary> months = OfKind(Boundaries(row.input), BoundaryKind::Month);
        ASSERT_EQ(months.size(), 2u);
        ExpectBoundary(months[1], row.after);
        EXPECT_EQ(months[1].term, "立春");
        // The month before was opened by 小寒, about four weeks earlier.
        EXPECT_EQ(months[0].term, "小寒");
        EXPECT_LT(months[0].minutes, -27 * 1440);
    }
}

TEST(ClockBoundaries, NoneIsNamedPastTheEndsOfTheCalendar)
{
    // 9999-12-31 22:30: from 23:00 on the chart would be of the year 10000, which is not cast.
    for (const ClockBoundary& b : Boundaries(Birth({9999, 12, 31, 22, 30}))) EXPECT_LT(b.minutes, 0) << b.after;
    // 4714 BC (stored -4713) is before the first year: 00:30 of 1 January 4713 BC has no boundary before it.
    const std::vector<ClockBoundary> first = Boundaries(Birth({-4712, 1, 1, 0, 30}));
    EXPECT_FALSE(first.empty());
    for (const ClockBoundary& b : first) EXPECT_GT(b.minutes, 0) << b.before;
    // The hours of both days are still cast, the first 子 beginning on the day before.
    MChartCheck checker;
    std::vector<HourRow> rows;
    for (const MDateTime& day : {MDateTime{9999, 12, 31, 22, 30}, MDateTime{-4712, 1, 1, 0, 30}}) {
        ASSERT_TRUE(checker.HourTable(Birth(day), {}, rows));
        ASSERT_EQ(rows.size(), 12u);
        for (const HourRow& row : rows) EXPECT_TRUE(row.error.empty()) << HourRowName(row) << row.error;
    }
}
