// qiravel-cli cast, run as a user runs it.
#include "RunProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class CliCast : public ::testing::Test {
protected:
    ProcessResult Cast(std::vector<std::string> args, const std::string& input = {})
    {
        args.insert(args.begin(), "cast");
        args.push_back("--home");
        args.push_back(home.path().string());
        return RunProcess(QIRAVEL_CLI, args, input);
    }
    nlohmann::json CastJson(std::vector<std::string> args)
    {
        args.push_back("--json");
        const ProcessResult r = Cast(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    std::vector<std::string> Birth(const std::string& date = "1984-02-05", const std::string& time = "12:00")
    {
        return {"--name", "张三", "--date", date, "--time", time, "--sex", "男"};
    }
    TempHome home;
};

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(CliCast, TextShowsCentreBoxAndCells)
{
    const ProcessResult r = Cast(Birth());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* text : {"张三", "公历：1984-02-05 12:00", "农历：1984年正月初四", "八字：甲子 丙寅", "五行局：",
                             "命宫", "父母", "紫微", "长生", "博士"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << '\n' << r.out;
}

TEST_F(CliCast, JsonHoldsTheWholeChart)
{
    const auto j = CastJson(Birth());
    for (const char* key : {"clockBirth", "solarBirth", "lunarBirth", "chartMonth", "baziYear", "baziMonth", "baziDay",
                            "baziHour", "yearPillar", "monthPillar", "dayPillar", "hourPillar", "bodyPalace", "bureau",
                            "bureauElement", "douJun", "palaces", "settings"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["yearPillar"], 1);
    EXPECT_EQ(j["lunarBirth"]["month"], 1);
    EXPECT_EQ(j["lunarBirth"]["day"], 4);
    EXPECT_EQ(j["lunarBirth"]["leap"], false);
    ASSERT_EQ(j["palaces"].size(), 12u);
    int stars = 0;
    for (const auto& p : j["palaces"]) {
        EXPECT_EQ(p["stars"].size(), p["grades"].size());
        for (const char* key : {"stemBranch", "decadeStart", "natalMarks", "changSheng", "boShi", "jiangXing", "suiJian"})
            EXPECT_TRUE(p.contains(key)) << key;
        stars += static_cast<int>(p["stars"].size());
    }
    EXPECT_GE(stars, 26);
    EXPECT_EQ(j["settings"].size(), 12u);
    EXPECT_FALSE(j.contains("annual"));
}

TEST_F(CliCast, HistoricalYearsBeforeTheCommonEra)
{
    const auto j = CastJson(Birth("-120-03-01"));
    EXPECT_EQ(j["clockBirth"]["year"], -120);
}

TEST_F(CliCast, LunarInputWithLeapMonth)
{
    const auto j = CastJson(Plus(Birth("2020-04-01"), {"--lunar", "--leap"}));
    EXPECT_EQ(j["clockBirth"]["month"], 5);
    EXPECT_EQ(j["clockBirth"]["day"], 23);
    EXPECT_EQ(j["lunarBirth"]["leap"], true);
}

TEST_F(CliCast, SettingsComeFromTheHomeFolder)
{
    std::ofstream(home.dat() / "set.ini") << "[ziwei]\ntg7=2\nshowfu=0\n";
    const auto j = CastJson(Birth());
    EXPECT_EQ(j["settings"]["tg7"], 2);
    EXPECT_EQ(j["settings"]["showfu"], 0);
    for (const auto& p : j["palaces"])
        for (const auto& s : p["stars"]) EXPECT_LE(s.get<int>(), 26);
}

TEST_F(CliCast, AnnualLayers)
{
    const auto j = CastJson(Plus(Birth(), {"--annual", "2024-03-20T12:00", "--daily-hourly"}));
    ASSERT_TRUE(j.contains("annual"));
    const auto& a = j["annual"];
    EXPECT_EQ(a["annualAge"], 41);
    EXPECT_EQ(a["annualPillar"], 41);
    EXPECT_EQ(a["monthLength"], 30);
    ASSERT_EQ(a["annualStars"].size(), 12u);
    ASSERT_EQ(a["decadeStars"].size(), 12u);
    ASSERT_EQ(a["palaces"].size(), 12u);
    int days = 0;
    for (const auto& p : a["palaces"]) {
        days += static_cast<int>(p["days"].size());
        EXPECT_TRUE(p.contains("hourBranch"));
        EXPECT_TRUE(p["annualMarks"].empty());
    }
    EXPECT_EQ(days, 30);
    const auto plain = CastJson(Plus(Birth(), {"--annual", "2024-03-20T12:00"}));
    for (const auto& p : plain["annual"]["palaces"]) {
        EXPECT_FALSE(p.contains("days"));  // the months are laid out, the days and hours not
        EXPECT_TRUE(p.contains("month"));
    }
    const ProcessResult text = Cast(Plus(Birth(), {"--annual", "2024-03-20T12:00"}));
    EXPECT_NE(text.out.find("虚岁41"), std::string::npos) << text.out;
}

TEST_F(CliCast, FailedCastPrintsTheReasonAndExits1)
{
    // Local mean time at 100°E moves the first minutes of -4713 into the year before.
    std::ofstream(home.dat() / "set.ini") << "[ziwei]\nidate=2\n";
    const ProcessResult r = Cast(Plus(Birth("-4713-01-01", "00:10"), {"--longitude", "100"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "公、农历正常转换年份在-4713到9999之间\n");
    EXPECT_TRUE(r.out.empty());
    // An annual date the chart cannot take is bad input.
    const ProcessResult early = Cast(Plus(Birth(), {"--annual", "1984-02-05T12:00"}));
    EXPECT_EQ(early.exitCode, 2);
    EXPECT_EQ(early.err, "错误：流年时间应在出生年后。\n");
}

// Bad input: an annual date the calendar cannot take ends with one "错误：" line and exit 2
// (a day February lacks; the last minute of 9999, whose annual year the calendar cannot reach).
TEST_F(CliCast, AnAnnualDateTheCalendarCannotTakeIsBadInput)
{
    for (const char* annual : {"2024-02-30T10:00", "9999-12-31T23:59"}) {
        const ProcessResult r = Cast(Plus(Birth(), {"--annual", annual}));
        EXPECT_EQ(r.exitCode, 2) << annual << r.err;
        EXPECT_EQ(r.err.rfind("错误：", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(CliCast, MalformedArgumentsExit2)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--name", "张三", "--date", "1984-02-05", "--time", "12:00"},
        Plus(Birth(), {"--sex", "x"}),
        Plus(Birth(), {"--leap"}),
        Plus(Birth(), {"--daily-hourly"}),
        Plus(Birth(), {"--kind", "月盘"}),
        Plus(Birth(), {"--annual", "2024-03-01"}),
        Plus(Birth(), {"--longitude", "200"}),
        {"--name", "一二三四五", "--date", "1984-02-05", "--time", "12:00", "--sex", "男"},
        {"--name", "", "--date", "1984-02-05", "--time", "12:00", "--sex", "男"},
        Birth("1984-02-05", "25:00"),
        Birth("0-01-01"),
        Birth("2023-02-29"),
        Plus(Birth("2021-04-01"), {"--lunar", "--leap"}),
    };
    for (const auto& args : cases) {
        const ProcessResult r = Cast(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err.rfind("错误：", 0), 0u) << r.err;
    }
}

TEST_F(CliCast, BatchWritesOneObjectPerLineInOrder)
{
    const std::string input =
        "甲\t1984-02-05\t12:00\t男\t0\t0\t0\t120\n"
        "乙\t2023-02-29\t12:00\t女\t0\t0\t0\t120\n"
        "丙\t1984-02-05\t12:00\n"
        "\n"
        "丁\t2020-04-01\t08:00\t女\t1\t1\t2\t116.4\t2024-03-01T12:00\n";
    const ProcessResult r = Cast({"--batch", "-"}, input);
    EXPECT_EQ(r.exitCode, 1);
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["name"], "甲");
    auto single = CastJson(Birth());
    single["name"] = "甲";
    EXPECT_EQ(out[0], single);  // the same object --json prints
    EXPECT_EQ(out[1]["line"], 2);
    EXPECT_EQ(out[1]["error"], "不存在这个日期");
    EXPECT_EQ(out[2]["line"], 3);
    EXPECT_TRUE(out[2].contains("error"));
    EXPECT_EQ(out[3]["chartKind"], 2);
    EXPECT_EQ(out[3]["lunarBirth"]["leap"], true);
    EXPECT_TRUE(out[3].contains("annual"));
}

// Several threads write the same lines, in input order, as one thread does: a batch of many
// chunks with bad lines, empty lines and an over-long line among the births.
TEST_F(CliCast, BatchOnSeveralThreadsKeepsInputOrder)
{
    std::string input;
    std::vector<std::string> names;  // of each output line, "" for an error
    for (int i = 0; i < 1000; ++i) {
        if (i % 97 == 0) {
            input += "\n";
            continue;
        }
        names.push_back(i % 101 == 0 || i == 500 ? "" : "甲" + std::to_string(i));
        if (i % 101 == 0) {
            input += "坏行\n";
        } else if (i == 500) {
            input += std::string(5000, 'x') + "\n";
        } else {
            char line[128];
            std::snprintf(line, sizeof line, "甲%d\t%04d-%02d-%02d\t%02d:%02d\t女\t%d\t0\t%d\t120\n", i, 1700 + i % 500,
                          1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 5 == 0, i % 3);
            input += line;
        }
    }
    const ProcessResult one = Cast({"--batch", "-", "--jobs", "1"}, input);
    EXPECT_EQ(one.exitCode, 1);
    std::istringstream lines(one.out);
    int count = 0, errors = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.contains("error")) ++errors;
        EXPECT_EQ(j.value("name", ""), names.at(static_cast<std::size_t>(count))) << count;
    }
    EXPECT_EQ(count, static_cast<int>(names.size()));  // the empty lines give nothing
    EXPECT_EQ(errors, 10);                              // nine bad lines and the long one
    for (const char* jobs : {"2", "3", "8"}) {
        const ProcessResult many = Cast({"--batch", "-", "--jobs", jobs}, input);
        EXPECT_EQ(many.exitCode, 1) << jobs;
        EXPECT_TRUE(many.out == one.out) << jobs;
    }
    EXPECT_TRUE(Cast({"--batch", "-"}, input).out == one.out);  // as many threads as cores
    for (const char* jobs : {"0", "-1", "257", "两"}) EXPECT_EQ(Cast({"--batch", "-", "--jobs", jobs}, input).exitCode, 2) << jobs;
    EXPECT_EQ(Cast(Plus(Birth(), {"--jobs", "2"})).exitCode, 2);
}

// CSV: a header and one row a line, errors as rows with the reason; a name with a comma and a
// quote is quoted. The chart of 1984-02-05 12:00 (甲子年正月初四午时) worked by hand: 命宫 and
// 身宫 both in 申 (午 hour), 申 is 壬申 in a 甲 year, whose 纳音 剑锋金 gives 金四局.
TEST_F(CliCast, BatchAsCsv)
{
    const std::string input =
        "张,\"三\"\t1984-02-05\t12:00\t男\t0\t0\t0\t120\n"
        "乙\t2023-02-29\t12:00\t女\t0\t0\t0\t120\n";
    const ProcessResult r = Cast({"--batch", "-", "--csv", "--bom"}, input);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    ASSERT_EQ(r.out.rfind("\xEF\xBB\xBF行,姓名,性别,公历出生,农历出生,命宫,身宫,五行局,命宫主星,", 0), 0u) << r.out;
    std::istringstream rows(r.out);
    std::string header, first, second, extra;
    std::getline(rows, header);
    std::getline(rows, first);
    std::getline(rows, second);
    EXPECT_FALSE(std::getline(rows, extra));
    EXPECT_EQ(header.back(), '\r');
    EXPECT_NE(header.find(",化禄宫,化权宫,化科宫,化忌宫,格局,错误\r"), std::string::npos) << header;
    EXPECT_EQ(first.rfind("1,\"张,\"\"三\"\"\",男,1984-02-05 12:00,1984-1-4,申,申,金四局,", 0), 0u) << first;
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 25);
    EXPECT_EQ(second, "2,,,,,,,,,,,,,,,,,,,,,,,,,不存在这个日期\r");

    // 紫微 (金四局, day 4) in 寅: 天机 丑, 太阳 亥, 武曲 戌, 天同 酉, 廉贞 午; 天府 in 寅 too: 太阴 卯,
    // 贪狼 辰, 巨门 巳, 天相 午, 天梁 未, 七杀 申, 破军 子. 甲 transforms 廉贞 (禄, 午 夫妻), 破军 (权,
    // 子 官禄), 武曲 (科, 戌 福德) and 太阳 (忌, 亥 田宅). Patterns: 七杀 in 命宫 申 facing 紫微 in 寅
    // is 七杀朝斗; 七杀, 破军 and 贪狼 in 申, 子 and 辰, the 三合 of 命宫, are 杀破狼.
    EXPECT_NE(first.find(",金四局,七杀,天梁,廉贞 天相,巨门,贪狼,太阴,紫微 天府,天机,破军,太阳,武曲,天同,夫妻,官禄,福德,田宅,"
                         "杀破狼 七杀朝斗,\r"),
              std::string::npos)
        << first;
    const ProcessResult plain = Cast({"--batch", "-", "--csv", "--jobs", "2"}, input);
    EXPECT_EQ(plain.out, r.out.substr(3));
    EXPECT_EQ(Cast({"--batch", "-", "--bom"}, input).exitCode, 2);
    EXPECT_EQ(Cast(Plus(Birth(), {"--csv"})).exitCode, 2);
}

// The CSV as another program reads it: Python's csv module (the reader pandas follows) finds a
// header of 26 columns and one row of 26 a line, names with commas and quotes whole.
TEST_F(CliCast, BatchCsvReadsBackInPython)
{
    if (RunProcess("/bin/sh", {"-c", "command -v python3"}).exitCode != 0) GTEST_SKIP() << "no python3";
    const std::string input =
        "a,b\t1984-02-05\t12:00\t男\t0\t0\t0\t120\n"
        "\"q\"\t1990-06-15\t08:30\t女\t0\t0\t1\t121.47\n"
        "坏行\n"
        "王五\t2020-04-01\t08:00\t女\t1\t1\t2\t116.4\n";
    const ProcessResult csv = Cast({"--batch", "-", "--csv", "--bom"}, input);
    const auto file = home.path() / "charts.csv";
    std::ofstream(file, std::ios::binary) << csv.out;
    const ProcessResult py = RunProcess(
        "/bin/sh", {"-c",
                    "exec python3 -c 'import csv, json, sys\n"
                    "with open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\") as f:\n"
                    "    print(json.dumps(list(csv.reader(f)), ensure_ascii=False))' \"$0\"",
                    file.string()});
    ASSERT_EQ(py.exitCode, 0) << py.err;
    const nlohmann::json rows = nlohmann::json::parse(py.out);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 26u) << row;
    EXPECT_EQ(rows[0][0], "行");
    EXPECT_EQ(rows[1][1], "a,b");
    EXPECT_EQ(rows[2][1], "\"q\"");
    EXPECT_EQ(rows[3][0], "3");
    EXPECT_FALSE(rows[3][25].get<std::string>().empty());
    EXPECT_EQ(rows[4][4], "2020-闰4-1");
    EXPECT_EQ(rows[1][7], "金四局");
}

TEST_F(CliCast, BatchFromAFile)
{
    const auto file = home.path() / "births.txt";
    std::ofstream(file) << "甲\t1990-06-15\t08:30\t女\t0\t0\t0\t121.47\r\n";
    const ProcessResult r = Cast({"--batch", file.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["clockBirth"]["year"], 1990);
    EXPECT_EQ(Cast({"--batch", (home.path() / "missing.txt").string()}).exitCode, 2);
    EXPECT_EQ(Cast({"--batch", file.string(), "--sex", "男"}).exitCode, 2);
}

// Streams: a batch that cannot be read is no success; an over-long line is reported and the
// batch goes on.
TEST_F(CliCast, BatchFailuresAreReported)
{
    const ProcessResult folder = Cast({"--batch", home.path().string()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_TRUE(folder.out.empty());
    EXPECT_EQ(folder.err.find('\n'), folder.err.size() - 1) << folder.err;

    const ProcessResult r = Cast({"--batch", "-"}, std::string(100000, 'x') + "\n甲\t1984-02-05\t12:00\t男\t0\t0\t0\t120\n");
    EXPECT_EQ(r.exitCode, 1);
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["line"], 1);
    EXPECT_NE(first.find("4096"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(second)["name"], "甲");
}

// Streams: output that cannot be written is a failure with one message and exit code 1.
TEST_F(CliCast, OutputThatCannotBeWrittenFails)
{
    const std::string cli = QIRAVEL_CLI;
    ASSERT_EQ(RunProcess(cli, Plus({"cases", "add", "--home", home.path().string()}, Birth())).exitCode, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"terms", "2024"},
        Plus({"cast", "--home", home.path().string()}, Birth()),
        {"cases", "list", "--home", home.path().string()},
    };
    for (const auto& command : commands) {
        std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" > /dev/full", cli};
        args.insert(args.end(), command.begin(), command.end());
        const ProcessResult r = RunProcess("/bin/sh", args);
        EXPECT_EQ(r.exitCode, 1) << command[0];
        EXPECT_EQ(r.err, "错误：无法写出结果\n") << command[0];
    }
}

// Input: messages show a cut argument; a flag given a value is named as such.
TEST_F(CliCast, MessagesStayShort)
{
    const ProcessResult big = Cast(Plus(Birth(), {"--kind", std::string(100 * 1024, 'k')}));
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_LT(big.err.size(), 400u);
    const ProcessResult flag = Cast(Plus(Birth(), {"--json=1"}));
    EXPECT_EQ(flag.exitCode, 2);
    EXPECT_NE(flag.err.find("--json 不带取值"), std::string::npos) << flag.err;
}
