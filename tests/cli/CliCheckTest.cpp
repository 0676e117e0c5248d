// qiravel-cli check: the JSON scripts rely on, the text, the presets and refused input. The
// charts are those worked by hand in tests/core/check.
#include "Cli.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixture for the check command: the words given to CliAtHome stand before each test's arguments,
// so the tests below pass only the birth and its options to Run and Json.
class CliCheck : public CliAtHome {
protected:
    CliCheck() : CliAtHome({"check"}) {}
};

// Lunar 戊寅 1998, third month, day 12, 午时 (see the hand-worked chart in ChartCheckTest).
const std::vector<std::string> kWuBirth = {"--name", "张三", "--date", "1998-03-12", "--lunar", "--time", "12:30",
                                           "--sex",  "男"};

// Returns the first entry in "alternatives" whose option and value both match, as a pointer into j
// that stays valid while j lives. It returns nullptr when no entry matches, and the tests use that
// to show a setting is not offered.
const nlohmann::json* Alternative(const nlohmann::json& j, const std::string& option, int value)
{
    for (const nlohmann::json& a : j["alternatives"])
        if (a["option"] == option && a["value"] == value) return &a;
    return nullptr;
}

}  // namespace

TEST_F(CliCheck, JsonListsTheAlternativesBoundariesAndHours)
{
    const nlohmann::json j = Json(kWuBirth);
    EXPECT_EQ(j["preset"], "默认（本程序）");
    // The year stem of this chart is 戊, so the alternative for the 戊 stem's four transformations
    // applies to it.
    const nlohmann::json* wu = Alternative(j, "tg5", 1);
    ASSERT_NE(wu, nullptr);
    EXPECT_EQ((*wu)["label"], "贪阴阳机");
    EXPECT_EQ((*wu)["caption"], "戊干四化");
    const nlohmann::json& changes = (*wu)["changes"];
    ASSERT_EQ(changes.size(), 3u);
    // The changes are compared by index, so both their order and their exact fields are part of
    // what scripts rely on.
    EXPECT_EQ(changes[0], (nlohmann::json{{"what", "四化"}, {"star", "太阳"}, {"palace", "迁移"}, {"from", ""}, {"to", "科"}}));
    EXPECT_EQ(changes[1], (nlohmann::json{{"what", "四化"}, {"star", "右弼"}, {"palace", "夫妻"}, {"from", "科"}, {"to", ""}}));
    EXPECT_EQ(changes[2]["what"], "宫干四化");
    // An alternative that changes nothing is there with an empty list.
    const nlohmann::json* trueSolar = Alternative(j, "idate", 1);
    ASSERT_NE(trueSolar, nullptr);
    EXPECT_TRUE((*trueSolar)["changes"].empty());
    // This birth lists no zishi alternative, so the search must come back empty.
    EXPECT_EQ(Alternative(j, "zishi", 1), nullptr);

    const nlohmann::json& boundaries = j["boundaries"];
    ASSERT_EQ(boundaries.size(), 6u);
    // The second boundary is the hour: the birth is 12:30 and 未 begins at 13:00, so 13:00 − 12:30
    // gives 30 minutes. 1998-04-08 is the solar date of the lunar birth day.
    EXPECT_EQ(boundaries[1], (nlohmann::json{{"what", "时辰"}, {"clock", "13:00"}, {"date", "1998-04-08"}, {"minutes", 30},
                                             {"before", "午"}, {"after", "未"},
                                             {"text", "出生时间在 13:00 之前为午时，之后为未时（出生后30分钟）"}}));
    // One neighbouring hour on each side: 巳 before, and 14:30 after, which is two clock hours past
    // 12:30.
    ASSERT_EQ(j["hours"].size(), 2u);
    EXPECT_EQ(j["hours"][0]["offset"], -1);
    EXPECT_EQ(j["hours"][0]["hour"], "巳");
    EXPECT_EQ(j["hours"][1]["clock"], "14:30");
    EXPECT_FALSE(j["hours"][1]["changes"].empty());

    // The table starts at 子 (23:00–00:59), so 午 is index 6.
    const nlohmann::json& table = j["hourTable"];
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(table[6]["hour"], "午");
    EXPECT_EQ(table[6]["birth"], true);
    EXPECT_EQ(table[6]["life"], "壬戌");
    EXPECT_EQ(table[6]["lifeStars"], nlohmann::json::array({"太阴"}));
    EXPECT_EQ(table[0]["from"], "23:00");
    EXPECT_EQ(table[0]["to"], "00:59");
}

// 13:00 − 12:55 gives the 5 minutes in the boundary line. Each expected piece is searched as a
// substring of the output.
TEST_F(CliCheck, TextSaysEachAlternativeAndTheBoundaryMinute)
{
    // Five minutes before 未 by Beijing time.
    const ProcessResult r = Run({"--name", "张三", "--date", "1998-04-08", "--time", "12:55", "--sex", "男"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"排盘设置：默认（本程序）（", "  戊干四化 贪阴阳机：3处变化\n", "  使用时间 地方时：无变化\n",
                             "时辰：出生时间在 13:00 之前为午时，之后为未时（出生后5分钟）", "* 午时 11:00–12:59  命宫壬戌 太阴"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST_F(CliCheck, PresetsAndSetIniChooseTheSettingsChecked)
{
    // Under 真太阳时 the alternatives are the other two clock-time kinds.
    nlohmann::json j = Json({kWuBirth.begin(), kWuBirth.end()});
    EXPECT_NE(Alternative(j, "idate", 1), nullptr);
    std::vector<std::string> args = kWuBirth;
    args.insert(args.end(), {"--preset", "真太阳时"});
    j = Json(args);
    EXPECT_EQ(j["preset"], "真太阳时");
    EXPECT_EQ(Alternative(j, "idate", 1), nullptr);
    EXPECT_NE(Alternative(j, "idate", 0), nullptr);

    // The temporary stream is flushed and closed at the end of this statement, before Json runs.
    // With set.ini present there is no preset name, and because tg7=1 is set, tg7=0 becomes an
    // alternative.
    std::ofstream(home.dat() / "set.ini") << "[ziwei]\ntg7=1\nidate=1\n";
    j = Json(kWuBirth);
    EXPECT_TRUE(j["preset"].is_null());
    EXPECT_TRUE(j["options"].get<std::string>().starts_with("自定（")) << j["options"];
    EXPECT_NE(Alternative(j, "tg7", 0), nullptr);
}

TEST_F(CliCheck, RefusedInputSaysWhy)
{
    // A refused run exits with 2. The message for an unknown preset names the presets that do
    // exist, 默认 among them.
    std::vector<std::string> args = kWuBirth;
    args.insert(args.end(), {"--preset", "没有"});
    ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("没有这个预设"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("默认（本程序）"), std::string::npos) << r.err;

    args = kWuBirth;
    args.insert(args.end(), {"--annual", "2020-01-01T10:00"});
    r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;

    // A clock time New York skipped, without a reading.
    r = Run({"--name", "张三", "--date", "2000-04-02", "--time", "02:30", "--sex", "男", "--tz", "America/New_York"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("夏令时"), std::string::npos) << r.err;
    // The count of newlines shows the error for the skipped clock time is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}
