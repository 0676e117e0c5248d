// The birth clock's chain of times and its refusals, with the changes of the clocks as zdump
// lists them (tests/data/zones).
#include "zones/BirthClock.h"

#include <gtest/gtest.h>

namespace {

BirthClock Resolve(const char* zone, MDateTime clock, int kind = kClockBeijing, float longitude = 120,
                   ClockReading reading = ClockReading::Unspecified)
{
    MYiDateEx calendar;
    return ResolveBirthClock(calendar, clock, zone, reading, longitude, kind);
}

}  // namespace

TEST(BirthClock, ChainOfTimes)
{
    const struct {
        const char* zone;
        MDateTime clock;
        int kind;
        float longitude;
        const char* chain;
    } rows[] = {
        // Beijing, 1988-06-15: summer time from April 17 to September 11 (zdump), so 13:10 by
        // the clock was 12:10; at 116°28' local mean time runs 14 min 7 s behind (11:55:54), and
        // the sun ran 25 s behind mean time then (Meeus, Astronomical Algorithms, ch. 28):
        // 11:55:29, which the calendar rounds to 11:55.
        {"Asia/Shanghai", {1988, 6, 15, 13, 10}, kClockBeijing, 120, "钟表时间 13:10（夏令时）→ 标准时间 12:10"},
        {"Asia/Shanghai", {1988, 6, 15, 13, 10}, kClockLocalMean, 116.4667f, "钟表时间 13:10（夏令时）→ 标准时间 12:10 → 地方时 11:56"},
        {"", {1988, 6, 15, 13, 10}, kClockTrueSolar, 116.4667f, "钟表时间 13:10（夏令时）→ 标准时间 12:10 → 真太阳时 11:55"},
        // No summer time: nothing to show but the clock, and the clock-time kind.
        {"Asia/Shanghai", {2024, 6, 15, 13, 10}, kClockBeijing, 120, "钟表时间 13:10"},
        {"America/New_York", {2000, 1, 1, 10, 0}, kClockBeijing, -74.0f, "钟表时间 10:00"},
        // New York is 74° west, 194° west of 120° E: local mean time is 4 min 56 s behind EST.
        {"America/New_York", {2000, 1, 1, 10, 0}, kClockLocalMean, -74.0f, "钟表时间 10:00 → 地方时 10:04"},
        // Sydney's summer is in January: AEDT (UTC+11) against AEST (UTC+10).
        {"Australia/Sydney", {2021, 1, 10, 14, 20}, kClockBeijing, 151.2f, "钟表时间 14:20（夏令时）→ 标准时间 13:20"},
        // A summer-time clock just after midnight was the previous day in standard time.
        {"Europe/London", {2020, 7, 15, 0, 30}, kClockBeijing, 0, "钟表时间 2020-07-15 00:30（夏令时）→ 标准时间 2020-07-14 23:30"},
        {"Asia/Kolkata", {1990, 3, 5, 6, 40}, kClockBeijing, 88.4f, "钟表时间 06:40"},
    };
    for (const auto& r : rows) {
        const BirthClock b = Resolve(r.zone, r.clock, r.kind, r.longitude);
        ASSERT_TRUE(b.ok()) << r.chain;
        EXPECT_EQ(BirthClockChain(b), r.chain);
    }
}

TEST(BirthClock, BeijingTimeIsTheMomentInUtcPlusEight)
{
    const struct {
        const char* zone;
        MDateTime clock;
        MDateTime beijing;
        MDateTime standard;
    } rows[] = {
        {"Asia/Shanghai", {1988, 6, 15, 13, 10}, {1988, 6, 15, 12, 10}, {1988, 6, 15, 12, 10}},
        {"America/New_York", {2000, 1, 1, 10, 0}, {2000, 1, 1, 23, 0}, {2000, 1, 1, 10, 0}},       // EST, UTC−5
        {"America/New_York", {2000, 7, 1, 10, 0}, {2000, 7, 1, 22, 0}, {2000, 7, 1, 9, 0}},        // EDT, UTC−4
        {"Europe/London", {2020, 7, 15, 0, 30}, {2020, 7, 15, 7, 30}, {2020, 7, 14, 23, 30}},      // BST, UTC+1
        {"Australia/Sydney", {2021, 1, 10, 14, 20}, {2021, 1, 10, 11, 20}, {2021, 1, 10, 13, 20}}, // AEDT, UTC+11
        {"Asia/Kolkata", {1990, 3, 5, 6, 40}, {1990, 3, 5, 9, 10}, {1990, 3, 5, 6, 40}},           // IST, UTC+5:30
    };
    for (const auto& r : rows) {
        const BirthClock b = Resolve(r.zone, r.clock);
        EXPECT_EQ(b.beijing, r.beijing) << r.zone;
        EXPECT_EQ(b.standard, r.standard) << r.zone;
        EXPECT_EQ(b.chartTime, r.standard) << r.zone;
    }
}

TEST(BirthClock, SkippedAndRepeatedTimesAreNeverGuessed)
{
    // Beijing 1988: the clocks went from 02:00 to 03:00 on April 17 and from 02:00 back to 01:00
    // on September 11.
    const BirthClock skipped = Resolve("Asia/Shanghai", {1988, 4, 17, 2, 30});
    EXPECT_EQ(skipped.result, BirthClockResult::Skipped);
    EXPECT_EQ(BirthClockFault(skipped),
              "钟表时间 1988-04-17 02:30 在 Asia/Shanghai 不存在（夏令时开始，钟表拨快跳过）："
              "按标准时间读是标准时间 02:30，按夏令时读是标准时间 01:30；请指明读法");
    const BirthClock repeated = Resolve("Asia/Shanghai", {1988, 9, 11, 1, 30});
    EXPECT_EQ(repeated.result, BirthClockResult::Repeated);
    EXPECT_EQ(BirthClockFault(repeated),
              "钟表时间 1988-09-11 01:30 在 Asia/Shanghai 出现两次（夏令时结束，钟表拨回重走）："
              "按标准时间读是标准时间 01:30，按夏令时读是标准时间 00:30；请指明读法");

    const struct {
        MDateTime clock;
        ClockReading reading;
        MDateTime standard;
        const char* chain;
    } chosen[] = {
        {{1988, 4, 17, 2, 30}, ClockReading::Standard, {1988, 4, 17, 2, 30}, "钟表时间 02:30（不存在的钟点，按标准时间）"},
        {{1988, 4, 17, 2, 30}, ClockReading::Daylight, {1988, 4, 17, 1, 30}, "钟表时间 02:30（不存在的钟点，按夏令时）→ 标准时间 01:30"},
        {{1988, 9, 11, 1, 30}, ClockReading::Standard, {1988, 9, 11, 1, 30}, "钟表时间 01:30（重复的钟点，按标准时间）"},
        {{1988, 9, 11, 1, 30}, ClockReading::Daylight, {1988, 9, 11, 0, 30}, "钟表时间 01:30（重复的钟点，按夏令时）→ 标准时间 00:30"},
    };
    for (const auto& c : chosen) {
        const BirthClock b = Resolve("Asia/Shanghai", c.clock, kClockBeijing, 120, c.reading);
        ASSERT_TRUE(b.ok());
        EXPECT_EQ(b.standard, c.standard);
        EXPECT_EQ(BirthClockChain(b), c.chain);
    }
    // A reading chosen for an ordinary clock time changes nothing.
    const BirthClock ordinary = Resolve("Asia/Shanghai", {1988, 6, 15, 13, 10}, kClockBeijing, 120, ClockReading::Standard);
    EXPECT_EQ(ordinary.reading, ClockReading::Unspecified);
    EXPECT_EQ(ordinary.standard, (MDateTime{1988, 6, 15, 12, 10}));
}

TEST(BirthClock, UnknownZoneNamesTheZone)
{
    const BirthClock b = Resolve("Asia/Beijing", {2000, 1, 1, 12, 0});
    EXPECT_EQ(b.result, BirthClockResult::UnknownZone);
    EXPECT_EQ(BirthClockFault(b), "未知的时区：Asia/Beijing");
}

TEST(BirthClock, ReadingNames)
{
    EXPECT_EQ(ParseClockReading("标准时间"), ClockReading::Standard);
    EXPECT_EQ(ParseClockReading("夏令时"), ClockReading::Daylight);
    EXPECT_EQ(ParseClockReading("daylight"), ClockReading::Daylight);
    EXPECT_FALSE(ParseClockReading("冬令时"));
    EXPECT_EQ(ClockReadingName(ClockReading::Daylight), "夏令时");
    EXPECT_EQ(ClockReadingName(ClockReading::Unspecified), "");
}

TEST(BirthClock, LinesShownBesideTheChart)
{
    const struct {
        const char* zone;
        MDateTime clock;
        int kind;
        float longitude;
        std::vector<std::string> lines;
        const char* timeName;
    } rows[] = {
        // Plain Beijing time shows nothing more, whatever the clock-time kind.
        {"Asia/Shanghai", {2024, 6, 15, 13, 10}, kClockBeijing, 120, {}, "北京时间"},
        {"", {2024, 6, 15, 13, 10}, kClockTrueSolar, 116.4667f, {}, "真太阳时"},
        // Beijing's summer of 1988 (zdump: CDT, UTC+9, from April 17 to September 11).
        {"Asia/Shanghai", {1988, 6, 15, 13, 10}, kClockBeijing, 120,
         {"时区 Asia/Shanghai UTC+09:00", "钟表时间 13:10（夏令时）→ 标准时间 12:10"}, "北京时间"},
        // New York in winter: EST, UTC-5 (zdump), its own standard time.
        {"America/New_York", {2000, 1, 1, 10, 0}, kClockBeijing, -74.0f,
         {"时区 America/New_York UTC-05:00", "钟表时间 10:00"}, "标准时间"},
        {"America/New_York", {2000, 1, 1, 10, 0}, kClockLocalMean, -74.0f,
         {"时区 America/New_York UTC-05:00", "钟表时间 10:00 → 地方时 10:04"}, "地方时"},
        // Kolkata, UTC+5:30 (zdump: IST).
        {"Asia/Kolkata", {1990, 3, 5, 6, 40}, kClockBeijing, 88.4f, {"时区 Asia/Kolkata UTC+05:30", "钟表时间 06:40"},
         "标准时间"},
        // Hong Kong keeps UTC+8 (zdump: HKT), so its standard time is Beijing time.
        {"Asia/Hong_Kong", {2000, 1, 1, 10, 0}, kClockBeijing, 114.2f, {"时区 Asia/Hong_Kong UTC+08:00", "钟表时间 10:00"},
         "北京时间"},
    };
    for (const auto& r : rows) {
        const BirthClock b = Resolve(r.zone, r.clock, r.kind, r.longitude);
        ASSERT_TRUE(b.ok()) << r.zone;
        EXPECT_EQ(IsPlainBeijingClock(b), r.lines.empty()) << r.zone;
        EXPECT_EQ(BirthClockLines(b), r.lines) << r.zone;
        EXPECT_EQ(ChartTimeName(b), r.timeName) << r.zone;
    }
}

TEST(BirthClock, ChoicesOfASkippedOrRepeatedTime)
{
    // Beijing 1988: 02:00 became 03:00 on April 17 and 02:00 became 01:00 on September 11 (zdump).
    const BirthClock skipped = Resolve("Asia/Shanghai", {1988, 4, 17, 2, 30});
    EXPECT_EQ(skipped.result, BirthClockResult::Skipped);
    EXPECT_EQ(ClockReadingChoices(skipped), (std::array<std::string, 2>{"按标准时间读", "按夏令时读"}));
    const BirthClock repeated = Resolve("Asia/Shanghai", {1988, 9, 11, 1, 30});
    EXPECT_EQ(repeated.result, BirthClockResult::Repeated);
    EXPECT_EQ(ClockReadingChoices(repeated), (std::array<std::string, 2>{"按标准时间读", "按夏令时读"}));
    // Once read, the pair keeps its order.
    const BirthClock read = Resolve("Asia/Shanghai", {1988, 9, 11, 1, 30}, kClockBeijing, 120, ClockReading::Daylight);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(ClockReadingChoices(read), (std::array<std::string, 2>{"按标准时间读", "按夏令时读"}));
    EXPECT_FALSE(IsPlainBeijingClock(read));
    // A change of standard time (Kiribati's Kanton skipped 1994-12-31, from UTC-11 to UTC+13;
    // zdump: -11 to +13) names the readings by their offsets.
    const BirthClock moved = Resolve("Pacific/Kanton", {1994, 12, 31, 12, 0});
    ASSERT_EQ(moved.result, BirthClockResult::Skipped);
    EXPECT_EQ(ClockReadingChoices(moved), (std::array<std::string, 2>{"按UTC-11:00读", "按UTC+13:00读"}));
}
