// Births by the clock of their place: the hour branch the chart takes, with the changes of the
// clocks as zdump lists them (tests/data/zones).
#include "base/Sexagenary.h"
#include "TempHome.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

ChartInput Birth(const char* zone, MDateTime clock, float longitude = 120,
                 ClockReading reading = ClockReading::Unspecified)
{
    ChartInput in;
    in.birth = clock;
    in.zone = zone;
    in.longitude = longitude;
    in.clockReading = reading;
    return in;
}

class ZoneBirths : public ::testing::Test {
protected:
    void Settings(const std::string& body) { std::ofstream(home.dat() / "set.ini") << "[ziwei]\n" << body; }
    std::string HourBranch() const { return std::string(kBranchNames[BranchOf(engine.chart().hourPillar)]); }
    TempHome home;
    MZiWeiEx engine{home.path()};
};

}  // namespace

TEST_F(ZoneBirths, HourBranchOfTheLocalStandardTime)
{
    const struct {
        const char* zone;
        MDateTime clock;
        const char* branch;
        MDateTime chartTime;
    } rows[] = {
        // Beijing 1988-06-15 13:10 by the clock: summer time, 12:10 standard time, 午 (not 未).
        {"Asia/Shanghai", {1988, 6, 15, 13, 10}, "午", {1988, 6, 15, 12, 10}},
        {"", {1988, 6, 15, 13, 10}, "午", {1988, 6, 15, 12, 10}},  // no zone is China's
        // New York 2000-01-01 10:00 EST: its own hour, 巳 (Beijing time was 23:00, 子).
        {"America/New_York", {2000, 1, 1, 10, 0}, "巳", {2000, 1, 1, 10, 0}},
        // London 2020-07-15 09:30 BST: 08:30 GMT, 辰 (not 巳).
        {"Europe/London", {2020, 7, 15, 9, 30}, "辰", {2020, 7, 15, 8, 30}},
        // Sydney's southern summer: 2021-01-10 15:10 AEDT is 14:10 AEST, 未 (not 申).
        {"Australia/Sydney", {2021, 1, 10, 15, 10}, "未", {2021, 1, 10, 14, 10}},
        // Sydney's winter: 2020-07-10 15:10 AEST stays, 申.
        {"Australia/Sydney", {2020, 7, 10, 15, 10}, "申", {2020, 7, 10, 15, 10}},
        // Kolkata, UTC+5:30 all year: 1990-03-05 06:40 stays, 卯.
        {"Asia/Kolkata", {1990, 3, 5, 6, 40}, "卯", {1990, 3, 5, 6, 40}},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(engine.CastNatal(Birth(r.zone, r.clock))) << r.zone << ": " << engine.lastError();
        EXPECT_EQ(HourBranch(), r.branch) << r.zone;
        EXPECT_EQ(engine.solarBirth(), r.chartTime) << r.zone;
        EXPECT_EQ(engine.clockBirth(), r.clock) << r.zone;
    }
}

TEST_F(ZoneBirths, BothEdgesOfEveryChineseSummer1986To1991)
{
    // China's summer time as the tz database has it (Asia_Shanghai.txt): clocks from 02:00 to
    // 03:00 on the first day, from 02:00 back to 01:00 on the last.
    const struct {
        int year, startMonth, startDay, endMonth, endDay;
    } summers[] = {{1986, 5, 4, 9, 14},  {1987, 4, 12, 9, 13}, {1988, 4, 17, 9, 11},
                   {1989, 4, 16, 9, 17}, {1990, 4, 15, 9, 16}, {1991, 4, 14, 9, 15}};
    for (const auto& s : summers) {
        const auto y = static_cast<int16_t>(s.year);
        const auto sm = static_cast<int16_t>(s.startMonth), sd = static_cast<int16_t>(s.startDay);
        const auto em = static_cast<int16_t>(s.endMonth), ed = static_cast<int16_t>(s.endDay);
        SCOPED_TRACE(s.year);
        const struct {
            MDateTime clock;
            const char* branch;
            MDateTime chartTime;
        } edges[] = {
            {{y, sm, sd, 1, 59}, "丑", {y, sm, sd, 1, 59}},       // the last standard minute
            {{y, sm, sd, 3, 0}, "丑", {y, sm, sd, 2, 0}},         // the first summer minute: 丑, not 寅
            {{y, sm, sd, 5, 10}, "寅", {y, sm, sd, 4, 10}},       // 寅, not 卯
            {{y, em, ed, 0, 59}, "子", {y, em, static_cast<int16_t>(ed - 1), 23, 59}},  // still summer
            {{y, em, ed, 2, 0}, "丑", {y, em, ed, 2, 0}},         // standard time again
        };
        for (const auto& e : edges) {
            ASSERT_TRUE(engine.CastNatal(Birth("Asia/Shanghai", e.clock))) << engine.lastError();
            EXPECT_EQ(HourBranch(), e.branch) << e.clock.month << '-' << e.clock.day << ' ' << e.clock.hour;
            EXPECT_EQ(engine.solarBirth(), e.chartTime) << e.clock.month << '-' << e.clock.day << ' ' << e.clock.hour;
        }
        // The skipped hour and the repeated hour are refused without a reading.
        EXPECT_FALSE(engine.CastNatal(Birth("Asia/Shanghai", {y, sm, sd, 2, 30})));
        EXPECT_NE(engine.lastError().find("夏令时"), std::string::npos);
        EXPECT_EQ(engine.birthClock().result, BirthClockResult::Skipped);
        EXPECT_FALSE(engine.CastNatal(Birth("Asia/Shanghai", {y, em, ed, 1, 30})));
        EXPECT_NE(engine.lastError().find("夏令时"), std::string::npos);
        EXPECT_EQ(engine.birthClock().result, BirthClockResult::Repeated);
        EXPECT_EQ(engine.state(), ChartState::None);
    }
}

TEST_F(ZoneBirths, RepeatedHourCastsByTheChosenReading)
{
    // 1988-09-11 01:30 happened twice in Beijing: at 00:30 standard time (summer clock, 子) and
    // at 01:30 standard time (丑).
    ASSERT_TRUE(engine.CastNatal(Birth("Asia/Shanghai", {1988, 9, 11, 1, 30}, 120, ClockReading::Daylight)));
    EXPECT_EQ(HourBranch(), "子");
    EXPECT_EQ(BirthClockChain(engine.birthClock()), "钟表时间 01:30（重复的钟点，按夏令时）→ 标准时间 00:30");
    ASSERT_TRUE(engine.CastNatal(Birth("Asia/Shanghai", {1988, 9, 11, 1, 30}, 120, ClockReading::Standard)));
    EXPECT_EQ(HourBranch(), "丑");
}

TEST_F(ZoneBirths, TrueSolarTimeFromTheMomentAndTheLongitude)
{
    Settings("idate=2\n");
    // New York, 74° W: local mean time is 12 h 56 min behind Beijing time (23:00), 10:04, 巳.
    ASSERT_TRUE(engine.CastNatal(Birth("America/New_York", {2000, 1, 1, 10, 0}, -74.0f)));
    EXPECT_EQ(engine.solarBirth(), (MDateTime{2000, 1, 1, 10, 4}));
    EXPECT_EQ(HourBranch(), "巳");
    // Beijing in summer time: 13:10 by the clock, 12:10 standard, local mean at 116°28' 11:56, 午.
    ASSERT_TRUE(engine.CastNatal(Birth("Asia/Shanghai", {1988, 6, 15, 13, 10}, 116.4667f)));
    EXPECT_EQ(engine.solarBirth(), (MDateTime{1988, 6, 15, 11, 56}));
    EXPECT_EQ(HourBranch(), "午");
}

TEST_F(ZoneBirths, BaziYearChangesAtTheMomentOfLichunWhereverTheBirth)
{
    // 立春 2000 fell on February 4 at 20:40 Beijing time. In New York (EST) that is 07:40 the
    // same day: a birth there at 07:00 is still in the 己卯 year, at 08:00 in 庚辰.
    ASSERT_TRUE(engine.CastNatal(Birth("America/New_York", {2000, 2, 4, 7, 0})));
    EXPECT_EQ(engine.chart().baziYear, 16);  // 己卯
    ASSERT_TRUE(engine.CastNatal(Birth("America/New_York", {2000, 2, 4, 8, 0})));
    EXPECT_EQ(engine.chart().baziYear, 17);  // 庚辰
}

TEST_F(ZoneBirths, UnknownZoneIsRefused)
{
    EXPECT_FALSE(engine.CastNatal(Birth("Europe/Atlantis", {2000, 1, 1, 10, 0})));
    EXPECT_EQ(engine.lastError(), "未知的时区：Europe/Atlantis");
    EXPECT_EQ(engine.state(), ChartState::None);
}

TEST_F(ZoneBirths, AnnualDateIsAClockTimeAtTheBirthplaceToo)
{
    // Born in New York 2000-01-01 10:00 EST, 23:00 Beijing time. An annual date at 12:00 the
    // same day by the New York clock is 01:00 of January 2 in Beijing: after the birth.
    ASSERT_TRUE(engine.CastNatal(Birth("America/New_York", {2000, 1, 1, 10, 0}, -74.0f)));
    ASSERT_TRUE(engine.CastAnnual({2000, 1, 1, 12, 0}, 1)) << engine.lastError();
    EXPECT_EQ(engine.annual().annualDate, (MDateTime{2000, 1, 1, 12, 0}));
    EXPECT_EQ(engine.annual().annualLunar.hour, 12);
    // 09:00 by that clock was before the birth.
    EXPECT_FALSE(engine.CastAnnual({2000, 1, 1, 9, 0}, 0));
    // Local mean time at 74° W: 12 h 56 min behind Beijing time, 4 minutes ahead of EST.
    Settings("idate=2\n");
    ASSERT_TRUE(engine.CastNatal(Birth("America/New_York", {2000, 1, 1, 10, 0}, -74.0f)));
    ASSERT_TRUE(engine.CastAnnual({2024, 7, 1, 10, 0}, 1)) << engine.lastError();
    // July: EDT, UTC-4 (zdump), so 10:00 by the clock is 09:00 EST, 09:04 local mean time.
    EXPECT_EQ(engine.annual().annualDate, (MDateTime{2024, 7, 1, 9, 4}));
}

TEST_F(ZoneBirths, AnnualDateTheZoneSkippedNeedsAReading)
{
    ASSERT_TRUE(engine.CastNatal(Birth("Asia/Shanghai", {1984, 2, 5, 12, 30})));
    // 1989-09-17 01:30 happened twice in Beijing (zdump: back from 02:00 CDT to 01:00 CST).
    EXPECT_FALSE(engine.CastAnnual({1989, 9, 17, 1, 30}, 1));
    EXPECT_EQ(engine.annualClock().result, BirthClockResult::Repeated);
    EXPECT_NE(engine.lastError().find("夏令时"), std::string::npos);
    EXPECT_EQ(engine.state(), ChartState::Natal);
    ASSERT_TRUE(engine.CastAnnual({1989, 9, 17, 1, 30}, 1, ClockReading::Daylight));
    EXPECT_EQ(engine.annual().annualDate, (MDateTime{1989, 9, 17, 0, 30}));
    ASSERT_TRUE(engine.CastAnnual({1989, 9, 17, 1, 30}, 1, ClockReading::Standard));
    EXPECT_EQ(engine.annual().annualDate, (MDateTime{1989, 9, 17, 1, 30}));
}
