// qiravel-cli cast with the time layers and the flying stars: --level, --layers-text, --flying and
// the JSON keys scripts rely on ("flying", "layers", "luJi"), names beside numbers. The chart is
// the README's example, 1984-02-05 12:30 male (命宫 壬申, 金四局), at 2026-03-09 10:00; the layers
// and flights are worked by hand in the core tests (LayerChartsTest, FlyingStarsTest, LuJiTraceTest).
#include "RunProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Casts the README's example birth into a temporary home. Cast adds the extra arguments after the
// fixed ones, and Json adds --json to them.
class CliLayers : public ::testing::Test {
protected:
    ProcessResult Cast(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"cast",   "--name", "张三", "--date", "1984-02-05", "--time", "12:30",
                                         "--sex",  "男",     "--home", home.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProcess(QIRAVEL_CLI, args);
    }
    nlohmann::json Json(std::vector<std::string> extra)
    {
        extra.push_back("--json");
        const ProcessResult r = Cast(extra);
        // EXPECT rather than ASSERT, since this helper returns a value. If the output is not JSON,
        // parse throws, and the test framework reports that as a failure.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    TempHome home;
};

}  // namespace

TEST_F(CliLayers, JsonLayersDownToTheLevelAskedWithTheirKeys)
{
    // count is the number of layers from decade down to the level asked for, both ends included:
    // decade gives 1, hour gives 5.
    const struct {
        const char* level;
        size_t count;
    } levels[] = {{"decade", 1}, {"year", 2}, {"month", 3}, {"day", 4}, {"hour", 5}};
    for (const auto& l : levels) {
        const auto j = Json({"--annual", "2026-03-09T10:00", "--level", l.level});
        ASSERT_TRUE(j.contains("layers")) << l.level;
        EXPECT_EQ(j["layers"].size(), l.count) << l.level;
        // The last layer is the level that was asked for.
        EXPECT_EQ(j["layers"].back()["level"], l.level);
        EXPECT_TRUE(j.contains("annual"));  // the annual chart's own keys stay
    }
    // Without --level: down to the year, or the hour with --daily-hourly; none without --annual.
    EXPECT_EQ(Json({"--annual", "2026-03-09T10:00"})["layers"].size(), 2u);
    EXPECT_EQ(Json({"--annual", "2026-03-09T10:00", "--daily-hourly"})["layers"].size(), 5u);
    EXPECT_FALSE(Json({}).contains("layers"));
    const auto j = Json({"--annual", "2026-03-09T10:00", "--level", "hour"});
    // Each row gives the layer's level, its 命宫 branch and its stem-branch, in the same order as
    // j["layers"].
    const char* const expected[][3] = {{"decade", "亥", "乙亥"}, {"year", "午", "丙午"}, {"month", "子", "庚寅"},
                                       {"day", "申", "壬午"},    {"hour", "丑", "乙巳"}};
    for (size_t i = 0; i < 5; ++i) {
        const auto& layer = j["layers"][i];
        for (const char* key : {"level", "mingBranch", "palaces", "sihua"}) EXPECT_TRUE(layer.contains(key)) << key;
        EXPECT_EQ(layer["level"], expected[i][0]);
        EXPECT_EQ(layer["mingBranch"], expected[i][1]);
        EXPECT_EQ(layer["stemBranch"], expected[i][2]);
        EXPECT_EQ(layer["palaces"].size(), 12u);
        // palaces is keyed by branch, so the layer's own 命 branch must map to 命宫.
        EXPECT_EQ(layer["palaces"][expected[i][1]], "命宫");
        ASSERT_EQ(layer["sihua"].size(), 4u);
        for (const auto& s : layer["sihua"])
            for (const char* key : {"kind", "star", "branch"}) EXPECT_TRUE(s.contains(key)) << key;
    }
    // The year's: 丙 廉贞忌 at 午, its own 命宫.
    EXPECT_EQ(j["layers"][1]["sihua"][3], (nlohmann::json{{"kind", "忌"}, {"star", "廉贞"}, {"branch", "午"},
                                                           {"palace", "命宫"}, {"natalPalace", "夫妻"}}));
    // The month's 命宫 is at 子, and 父母 stands one branch past it, at 丑.
    EXPECT_EQ(j["layers"][2]["palaces"]["丑"], "父母");
    // 流耀 by name: the month's 禄 (庚) at 申.
    bool monthLu = false;
    // Any entry in liuYao may match, so the test does not depend on the order of the list.
    for (const auto& s : j["layers"][2]["liuYao"]) monthLu = monthLu || (s["star"] == "月禄" && s["branch"] == "申");
    EXPECT_TRUE(monthLu);
}

TEST_F(CliLayers, FlyingOfEveryPalaceByName)
{
    const auto j = Json({});
    ASSERT_EQ(j["flying"].size(), 12u);
    // flying follows palace order: 0 is 命宫, 2 is 夫妻, 4 is 财帛.
    const auto& spouse = j["flying"][2];  // 夫妻 庚午
    EXPECT_EQ(spouse["palace"], "夫妻");
    EXPECT_EQ(spouse["branch"], "午");
    EXPECT_EQ(spouse["stem"], "庚");
    ASSERT_EQ(spouse["flights"].size(), 4u);
    const nlohmann::json lu = spouse["flights"][0];
    EXPECT_EQ(lu["kind"], "禄");
    EXPECT_EQ(lu["star"], "太阳");
    EXPECT_EQ(lu["toBranch"], "亥");
    EXPECT_EQ(lu["toPalace"], "田宅");
    // 夫妻's stem 庚 makes 廉贞 忌, and 廉贞 sits in 夫妻 itself (its natal 禄 is checked below), so it
    // transforms itself.
    ASSERT_EQ(spouse["selfTransform"].size(), 1u);
    EXPECT_EQ(spouse["selfTransform"][0]["kind"], "忌");
    EXPECT_EQ(spouse["selfTransform"][0]["star"], "廉贞");
    EXPECT_EQ(spouse["selfTransform"][0]["mode"], "向心");
    EXPECT_EQ(j["flying"][4]["selfTransform"][0]["mode"], "离心");  // 财帛 贪狼禄
    // Names beside the numbers.
    EXPECT_EQ(j["palaces"][0]["name"], "命宫");
    EXPECT_EQ(j["palaces"][0]["stem"], "壬");
    EXPECT_EQ(j["palaces"][0]["branch"], "申");
    EXPECT_EQ(j["palaces"][0]["starNames"][0], "七杀");
    // The year stem 甲 gives 廉贞 禄, and it lands in 夫妻, palace index 2.
    EXPECT_EQ(j["palaces"][2]["natalSihua"][0], (nlohmann::json{{"kind", "禄"}, {"star", "廉贞"}}));
    EXPECT_EQ(j["names"]["bureau"], "金四局");
    EXPECT_EQ(j["names"]["pillars"]["year"], "甲子");
}

TEST_F(CliLayers, LuJiTraceInJsonAndText)
{
    const auto j = Json({"--annual", "2026-03-09T10:00"});
    ASSERT_EQ(j["luJi"]["tables"].size(), 3u);
    // The first table is the natal one. Its 忌 goes to 亥, which matches 太阳化忌入田宅(亥) in the text
    // below.
    EXPECT_EQ(j["luJi"]["tables"][0]["level"], "natal");
    EXPECT_EQ(j["luJi"]["tables"][0]["ji"]["toBranch"], "亥");
    // The only hit is the year's 廉贞 忌 at 午 entering the palace of the natal 禄, 夫妻.
    EXPECT_EQ(j["luJi"]["hits"], (nlohmann::json::array({{{"level", "year"},
                                                            {"ji", "流年"},
                                                            {"relation", "入"},
                                                            {"natal", "化禄"},
                                                            {"branch", "午"},
                                                            {"palace", "夫妻"}}})));
    const ProcessResult r = Cast({"--annual", "2026-03-09T10:00", "--flying"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"【飞星】宫干四化\n", "财帛(辰 戊)：贪狼禄→财帛(辰)", "【禄忌追踪】\n",
                             "【本命 甲子】生年禄：廉贞化禄入夫妻(午) 冲官禄(子)；生年忌：太阳化忌入田宅(亥) 冲子女(巳)\n",
                             "【流年 丙午】", "【忌冲本命禄忌】流年化忌入本命化禄宫夫妻(午)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << '\n' << r.out;
}

TEST_F(CliLayers, LayersTextOnePalaceALine)
{
    const ProcessResult r = Cast({"--annual", "2026-03-09T10:00", "--level", "hour", "--layers-text"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 tests for a prefix: the text must open with the decade layer.
    EXPECT_EQ(r.out.rfind("【大限 34-43岁 乙亥】命宫在亥", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n【流时 巳时 乙巳】命宫在丑"), std::string::npos);
    EXPECT_NE(r.out.find("\n申 命宫(壬申)｜大限子女 流年福德 流月财帛 流日命宫 流时疾厄｜七杀(庙)"), std::string::npos) << r.out;
    size_t lines = 0;
    for (const char c : r.out) lines += c == '\n';
    // 17 lines: five layer headings, decade to hour, plus twelve palace rows.
    EXPECT_EQ(lines, 17u);
}

TEST_F(CliLayers, LevelsRefusedAsBadInput)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--level", "month"}, "错误：--level 需要同时给出 --annual\n"},
        {{"--annual", "2026-03-09T10:00", "--level", "week"}, "错误：--level 应为 decade、year、month、day 或 hour：week\n"},
        {{"--annual", "2026-03-09T10:00", "--level", "day", "--daily-hourly"}, "错误：--level 与 --daily-hourly 不能同时使用\n"},
        {{"--layers-text"}, "错误：--layers-text 需要同时给出 --annual\n"},
    };
    // Each case must exit with 2, print exactly one error line, and print nothing on the output.
    for (const auto& c : cases) {
        const ProcessResult r = Cast(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(r.out.empty());
    }
    // A level before the birth is bad input, as an annual date before it is.
    const ProcessResult early = Cast({"--annual", "1984-02-05T12:00", "--level", "hour"});
    EXPECT_EQ(early.exitCode, 2);
    EXPECT_EQ(early.err, "错误：流年时间应在出生年后。\n");
}
