// Births by the clock of their place from the command line: --tz, --reading, the place's zone,
// the chain in the JSON, the batch zone column and the zone of a saved case.
#include "RunProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

// The place table shipped with the program; PlaceGivesItsZone copies it into the test home's data
// folder so that province and city numbers resolve to a place and its zone.
const std::filesystem::path kShippedPlaces = std::filesystem::path(QIRAVEL_RESOURCES) / "places" / "dili.ini";
// Branches start at 亥, so an hour pillar's cycle index modulo 12 picks its branch: index 1 gives
// 子, 7 gives 午, and any multiple of 12 gives 亥.
const char* const kBranches[] = {"亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};

// Each test gets its own temporary home, so cases saved and place tables copied in one test never
// reach another.
class CliZone : public ::testing::Test {
protected:
    // --home always goes after the caller's arguments; `input` becomes the process's standard
    // input, which the batch test uses with "--batch -".
    ProcessResult Run(std::vector<std::string> args, const std::string& input = {})
    {
        args.push_back("--home");
        args.push_back(home.path().string());
        return RunProcess(QIRAVEL_CLI, args, input);
    }
    // Casts a fixed male 张三; `more` follows the birth options, which is where --tz, --reading,
    // --json and the like go.
    ProcessResult Cast(const std::string& date, const std::string& time, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"cast", "--name", "张三", "--date", date, "--time", time, "--sex", "男"};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    // On a failed cast the failure is recorded and an empty object is returned instead of parsing
    // the error output as JSON.
    nlohmann::json CastJson(const std::string& date, const std::string& time, std::vector<std::string> more = {})
    {
        more.push_back("--json");
        const ProcessResult r = Cast(date, time, more);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
    }
    // Reads hourPillar as a cycle index; for example, 7 % 12 = 7, and kBranches[7] is 午.
    static std::string HourBranch(const nlohmann::json& j) { return kBranches[j["hourPillar"].get<int>() % 12]; }
    TempHome home;
};

}  // namespace

TEST_F(CliZone, BeijingInSummerTimeCastsByStandardTime)
{
    // 1988-06-15 13:10 by a Beijing clock was 12:10 standard time: 午, not 未.
    const nlohmann::json j = CastJson("1988-06-15", "13:10");
    EXPECT_EQ(HourBranch(j), "午");
    const nlohmann::json& clock = j["birthClock"];
    EXPECT_EQ(clock["zone"], "Asia/Shanghai");
    EXPECT_EQ(clock["summerTime"], true);
    // Asia/Shanghai's standard +08:00 plus an hour of summer time gives +09:00, and the standard
    // hour is the clock hour minus that hour.
    EXPECT_EQ(clock["utcOffset"], "+09:00");
    EXPECT_EQ(clock["standardTime"]["hour"], 12);
    EXPECT_EQ(clock["chain"], "钟表时间 13:10（夏令时）→ 标准时间 12:10");
    const ProcessResult text = Cast("1988-06-15", "13:10");
    EXPECT_NE(text.out.find("时间：钟表时间 13:10（夏令时）→ 标准时间 12:10"), std::string::npos) << text.out;
}

TEST_F(CliZone, NewYorkCastsWithItsLocalHour)
{
    // New York is UTC-05:00 in January, 13 hours behind Beijing, so 10:00 there is 23:00 in
    // Beijing; the branch still comes from the local hour 10, 巳, and solarBirth keeps 10.
    const nlohmann::json j = CastJson("2000-01-01", "10:00", {"--tz", "America/New_York", "--longitude", "-74"});
    EXPECT_EQ(HourBranch(j), "巳");
    EXPECT_EQ(j["birthClock"]["utcOffset"], "-05:00");
    EXPECT_EQ(j["birthClock"]["beijingTime"]["hour"], 23);
    EXPECT_EQ(j["solarBirth"]["hour"], 10);
}

TEST_F(CliZone, UnknownZoneSkippedAndRepeatedTimesAreBadInput)
{
    const ProcessResult unknown = Cast("2000-01-01", "10:00", {"--tz", "Asia/Peking"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("时区"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("Asia/Peking"), std::string::npos) << unknown.err;

    // 02:30 on 1988-04-17 lies in the hour the clock skipped and 01:30 on 1988-09-11 in the hour
    // it repeated; without --reading each exits with 2, prints nothing on standard output and
    // names both readings.
    for (const auto& [date, time] : {std::pair{"1988-04-17", "02:30"}, std::pair{"1988-09-11", "01:30"}}) {
        const ProcessResult refused = Cast(date, time);
        EXPECT_EQ(refused.exitCode, 2) << date;
        EXPECT_NE(refused.err.find("夏令时"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("按标准时间读"), std::string::npos) << refused.err;  // both readings named
        EXPECT_NE(refused.err.find("按夏令时读"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    // 冬令时 is not one of the readings the command accepts.
    EXPECT_EQ(Cast("1988-04-17", "02:30", {"--reading", "冬令时"}).exitCode, 2);

    // With the reading named the chart is cast, and says how it read the clock.
    const nlohmann::json j = CastJson("1988-09-11", "01:30", {"--reading", "夏令时"});
    // Read as summer time, 01:30 is 00:30 standard time, inside 子 (23:00–01:00); read as standard
    // time it stays 01:30, inside 丑.
    EXPECT_EQ(HourBranch(j), "子");
    EXPECT_EQ(j["birthClock"]["occurrence"], "repeated");
    EXPECT_EQ(j["birthClock"]["reading"], "夏令时");
    EXPECT_EQ(HourBranch(CastJson("1988-09-11", "01:30", {"--reading", "标准时间"})), "丑");
}

TEST_F(CliZone, PlaceGivesItsZone)
{
    std::filesystem::copy_file(kShippedPlaces, home.dat() / "dili.ini");
    // Region 37 is 泰国 (the 34 provinces, 未知地, 新加坡, 马来西亚 come first); its capital 曼谷.
    const nlohmann::json j = CastJson("2000-01-01", "10:00",
                                      {"--province", "37", "--city", "0", "--longitude", "100.5", "--latitude", "13.75"});
    EXPECT_EQ(j["birthClock"]["zone"], "Asia/Bangkok");
    // Bangkok is UTC+07:00, an hour behind Beijing, so 10:00 there is 11:00 Beijing time.
    EXPECT_EQ(j["birthClock"]["beijingTime"]["hour"], 11);
    // --tz wins over the place's zone.
    const nlohmann::json tokyo = CastJson("2000-01-01", "10:00",
                                          {"--province", "37", "--city", "0", "--longitude", "100.5", "--latitude",
                                           "13.75", "--tz", "Asia/Tokyo"});
    EXPECT_EQ(tokyo["birthClock"]["zone"], "Asia/Tokyo");
}

TEST_F(CliZone, BatchLinesMayNameAZone)
{
    // Columns are tab-separated: the tenth names a zone and the eleventh a reading. The first line
    // ends at its longitude and is cast as in the Beijing summer-time test. The last line leaves
    // the zone column empty and falls in the skipped hour.
    const std::string lines =
        "旧行\t1988-06-15\t13:10\t男\t0\t0\t0\t120\n"
        "纽约\t2000-01-01\t10:00\t男\t0\t0\t0\t-74\t\tAmerica/New_York\n"
        "重复\t1988-09-11\t01:30\t女\t0\t0\t0\t120\t\tAsia/Shanghai\t夏令时\n"
        "未知\t2000-01-01\t10:00\t女\t0\t0\t0\t120\t\tNowhere/City\n"
        "跳过\t1988-04-17\t02:30\t女\t0\t0\t0\t120\t\t\n";
    const ProcessResult r = Run({"cast", "--batch", "-"}, lines);
    EXPECT_EQ(r.exitCode, 1);  // not every line was cast
    std::istringstream out(r.out);
    std::vector<nlohmann::json> results;
    // One JSON line comes out per input line, in input order, and a line that could not be cast
    // comes out as an object with an "error" field.
    for (std::string line; std::getline(out, line);) results.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(HourBranch(results[0]), "午");
    EXPECT_EQ(HourBranch(results[1]), "巳");
    EXPECT_EQ(HourBranch(results[2]), "子");
    EXPECT_NE(results[3]["error"].get<std::string>().find("时区"), std::string::npos);
    EXPECT_NE(results[4]["error"].get<std::string>().find("夏令时"), std::string::npos);
}

TEST_F(CliZone, SavedCasesKeepTheirZone)
{
    const ProcessResult added = Run({"cases", "add", "--name", "纽约客", "--date", "2000-01-01", "--time", "10:00",
                                     "--sex", "女", "--tz", "America/New_York", "--json"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(nlohmann::json::parse(added.out)["zone"], "America/New_York");
    // Saved cases are numbered from 0 in the order they were added, so 0 is the New York case.
    const ProcessResult shown = Run({"cases", "show", "0", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["zone"], "America/New_York");
    const ProcessResult listed = Run({"cases", "list", "--json"});
    EXPECT_EQ(nlohmann::json::parse(listed.out)[0]["zone"], "America/New_York");

    const ProcessResult skipped = Run({"cases", "add", "--name", "李四", "--date", "1988-04-17", "--time", "02:30",
                                       "--sex", "男"});
    // The refused add stores nothing, so 李四 becomes case 1 and 王五 case 2.
    EXPECT_EQ(skipped.exitCode, 2);
    EXPECT_NE(skipped.err.find("夏令时"), std::string::npos) << skipped.err;
    const ProcessResult chosen = Run({"cases", "add", "--name", "李四", "--date", "1988-04-17", "--time", "02:30",
                                      "--sex", "男", "--reading", "标准时间", "--json"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(nlohmann::json::parse(chosen.out)["reading"], "标准时间");
    // An old case without a zone reads as Beijing time.
    ASSERT_EQ(Run({"cases", "add", "--name", "王五", "--date", "1990-01-01", "--time", "08:00", "--sex", "男"}).exitCode, 0);
    // 王五 is added without --tz, and its zone reads back as Asia/Shanghai.
    EXPECT_EQ(nlohmann::json::parse(Run({"cases", "show", "2", "--json"}).out)["zone"], "Asia/Shanghai");
}

TEST_F(CliZone, ClickTakesTheZoneToo)
{
    const ProcessResult r = Run({"click", "--name", "张三", "--date", "2000-01-01", "--time", "10:00", "--sex", "男",
                                 "--tz", "America/New_York", "--x", "5", "--y", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Without --reading, the skipped-hour birth is refused by click just as it is by cast.
    EXPECT_EQ(Run({"click", "--name", "张三", "--date", "1988-04-17", "--time", "02:30", "--sex", "男", "--x", "5",
                   "--y", "5"}).exitCode, 2);
}

TEST_F(CliZone, ReportAndAnnualChartReadTheClockOfThePlace)
{
    // The report opens with the zone and the chain of a summer-time birth, not with plain Beijing time.
    const ProcessResult summer = Cast("1988-06-15", "13:10", {"--report"});
    ASSERT_EQ(summer.exitCode, 0) << summer.err;
    // rfind with position 0 matches only at the very start, so the zone and the clock chain must
    // be the report's first two lines.
    EXPECT_EQ(summer.out.rfind("时区 Asia/Shanghai UTC+09:00\n钟表时间 13:10（夏令时）→ 标准时间 12:10\n", 0), 0u)
        << summer.out.substr(0, 200);
    const ProcessResult winter = Cast("1988-12-15", "13:10", {"--report"});
    // In December 1988 there was no summer time, and the report carries no zone header.
    EXPECT_EQ(winter.out.find("时区"), std::string::npos);
    // New York: noon by its clock on the day of a 10:00 birth is after the birth (01:00 of
    // January 2 in Beijing), and is New York standard time.
    const ProcessResult annual =
        Cast("2000-01-01", "10:00", {"--tz", "America/New_York", "--annual", "2000-01-01T12:00"});
    ASSERT_EQ(annual.exitCode, 0) << annual.err;
    EXPECT_NE(annual.out.find("流年：2000-01-01 12:00（标准时间）"), std::string::npos) << annual.out;
}
