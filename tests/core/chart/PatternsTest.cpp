// The pattern (格局) table, each rule tried on charts worked by hand from its wording: one that
// has the pattern and one that nearly has it. A hand chart names the branch of its Life palace,
// the stem of its birth year (for the birth-year transformations: 甲 廉贞禄 破军权 武曲科 太阳忌,
// 丙 天同禄 天机权 文昌科 廉贞忌) and the stars it puts in palaces counted from 命宫 (0 命宫,
// 1 兄弟, 4 财帛, 6 迁移, 8 官禄, 10 福德, 11 父母); every other palace is empty. A real chart
// checks the table against the patterns that a reading of its chart names.
#include "chart/Patterns.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "TempHome.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Branch numbers (0 亥, 1 子 … 11 戌).
constexpr int kHai = 0, kZi = 1, kChou = 2, kYin = 3, kMao = 4, kChen = 5, kWu = 7, kWei = 8, kShen = 9;
constexpr int kJia = 1, kBing = 3, kJi = 6;  // year stems

struct HandChart {
    const char* pattern;
    bool has;
    int lifeBranch;
    int yearStem;
    std::vector<std::pair<int, std::vector<int>>> palaces;  // palace number: its stars
    const char* why;  // what makes it have or nearly have the pattern
};

ChartData Build(const HandChart& h)
{
    ChartData chart{};
    chart.yearPillar = CycleIndex(h.yearStem, static_cast<int16_t>(h.yearStem % 2 == 1 ? 1 : 2));
    for (int p = 0; p < kPalaceCount; ++p) {
        const int branch = FloorMod(h.lifeBranch - p, 12);
        chart.palaces[p].stemBranch = CycleIndex(branch % 2 == 1 ? 1 : 2, static_cast<int16_t>(branch));
    }
    for (const auto& [palace, stars] : h.palaces)
        for (int s : stars) chart.palaces[palace].stars.Add(static_cast<uint8_t>(s));
    return chart;
}

std::set<std::string> Names(const std::vector<PatternMatch>& matches)
{
    std::set<std::string> names;
    for (const PatternMatch& m : matches) names.emplace(m.row->name);
    return names;
}

const std::vector<HandChart> kHandCharts = {
    {"紫府同宫", true, kYin, kJia, {{0, {kZiWei, kTianFu}}}, "紫微、天府同坐命宫"},
    {"紫府同宫", false, kYin, kJia, {{0, {kZiWei}}, {6, {kTianFu}}}, "天府在迁移宫，只是照命"},
    {"杀破狼", true, kZi, kJia, {{0, {kPoJun}}}, "破军坐命"},
    {"杀破狼", false, kZi, kJia, {{6, {kPoJun}}, {4, {kQiSha}}, {8, {kTanLang}}}, "三星都在三方，不在命宫"},
    {"机月同梁", true, kYin, kJia, {{0, {kTianJi, kTaiYin}}, {4, {kTianTong}}, {8, {kTianLiang}}},
     "四星分在命宫、财帛、官禄"},
    {"机月同梁", false, kYin, kJia, {{0, {kTianJi, kTaiYin}}, {4, {kTianTong}}, {11, {kTianLiang}}},
     "天梁在父母宫，出了三方四正"},
    {"七杀朝斗", true, kShen, kJia, {{0, {kQiSha}}}, "七杀坐命于申"},
    {"七杀朝斗", false, kChen, kJia, {{0, {kQiSha}}}, "七杀坐命于辰"},
    {"火贪", true, kChen, kJia, {{0, {kTanLang, kHuoXing}}}, "贪狼、火星同坐命宫"},
    {"火贪", false, kChen, kJia, {{0, {kTanLang}}, {6, {kHuoXing}}}, "火星在迁移宫对照"},
    {"铃贪", true, kChen, kJia, {{0, {kTanLang, kLingXing}}}, "贪狼、铃星同坐命宫"},
    {"铃贪", false, kChen, kJia, {{0, {kTanLang}}, {1, {kLingXing}}}, "铃星在兄弟宫"},
    {"左右夹命", true, kChen, kJia, {{1, {kZuoFu}}, {11, {kYouBi}}}, "左辅在兄弟、右弼在父母"},
    {"左右夹命", false, kChen, kJia, {{1, {kZuoFu, kYouBi}}}, "二星同在兄弟宫，只在一侧"},
    {"昌曲夹命", true, kChen, kJia, {{1, {kWenQu}}, {11, {kWenChang}}}, "文曲在兄弟、文昌在父母"},
    {"昌曲夹命", false, kChen, kJia, {{2, {kWenQu}}, {11, {kWenChang}}}, "文曲在夫妻宫，不邻命宫"},
    {"羊陀夹命", true, kChen, kJia, {{0, {kLuCun}}, {1, {kQingYang}}, {11, {kTuoLuo}}}, "禄存坐命，羊陀分夹"},
    {"羊陀夹命", false, kChen, kJia, {{0, {kLuCun}}, {1, {kQingYang}}, {10, {kTuoLuo}}}, "陀罗在福德宫"},
    {"羊陀夹忌", true, kChen, kJia, {{0, {kLuCun, kTaiYang}}, {1, {kQingYang}}, {11, {kTuoLuo}}},
     "甲年太阳化忌坐命，羊陀分夹"},
    {"羊陀夹忌", false, kChen, kJia, {{0, {kLuCun, kWuQu}}, {1, {kQingYang}}, {11, {kTuoLuo}}, {6, {kTaiYang}}},
     "坐命的武曲是甲年化科，化忌的太阳在迁移宫"},
    {"空劫夹命", true, kChen, kJia, {{1, {kDiKong}}, {11, {kDiJie}}}, "地空在兄弟、地劫在父母"},
    {"空劫夹命", false, kChen, kJia, {{1, {kDiKong}}, {0, {kDiJie}}}, "地劫坐命，不是相夹"},
    {"火铃夹命", true, kChen, kJia, {{1, {kHuoXing}}, {11, {kLingXing}}}, "火星在兄弟、铃星在父母"},
    {"火铃夹命", false, kChen, kJia, {{1, {kHuoXing}}, {6, {kLingXing}}}, "铃星在迁移宫"},
    {"命无正曜", true, kChen, kJia, {{0, {kZuoFu, kWenChang, kLuCun}}, {6, {kZiWei}}}, "命宫只有辅星"},
    {"命无正曜", false, kChen, kJia, {{0, {kLuCun, kTianYue, kTianJi}}}, "命宫有天机"},
    {"君臣庆会", true, kWu, kJia, {{0, {kZiWei}}, {4, {kZuoFu}}, {6, {kYouBi}}}, "紫微坐命，辅弼在财帛与迁移"},
    {"君臣庆会", false, kWu, kJia, {{0, {kZiWei}}, {4, {kZuoFu}}, {10, {kYouBi}}}, "右弼在福德宫"},
    {"府相朝垣", true, kChen, kJia, {{4, {kTianFu}}, {8, {kTianXiang}}}, "天府在财帛、天相在官禄"},
    {"府相朝垣", false, kChen, kJia, {{4, {kTianFu}}, {6, {kTianXiang}}}, "天相在迁移宫"},
    {"石中隐玉", true, kZi, kJia, {{0, {kJuMen}}}, "巨门坐命于子"},
    {"石中隐玉", false, kMao, kJia, {{0, {kJuMen}}}, "巨门坐命于卯"},
    // 命宫在未：财帛宫在卯，官禄宫在亥。
    {"明珠出海", true, kWei, kJia, {{0, {kWenChang}}, {4, {kTaiYang}}, {8, {kTaiYin}}}, "命宫在未无主星，太阳在卯、太阴在亥"},
    {"明珠出海", false, kWei, kJia, {{0, {kTianLiang}}, {4, {kTaiYang}}, {8, {kTaiYin}}}, "命宫有天梁"},
    {"阳梁昌禄", true, kChen, kJia, {{0, {kTaiYang}}, {6, {kTianLiang}}, {4, {kWenChang}}, {8, {kLuCun}}},
     "太阳、天梁、文昌、禄存都在三方四正"},
    {"阳梁昌禄", true, kChen, kBing, {{0, {kTaiYang}}, {6, {kTianLiang}}, {4, {kWenChang}}, {8, {kTianTong}}, {1, {kLuCun}}},
     "丙年天同化禄在官禄宫，代替禄存"},
    {"阳梁昌禄", false, kChen, kJia, {{0, {kTaiYang}}, {6, {kTianLiang}}, {4, {kWenChang}}, {1, {kLuCun, kLianZhen}}},
     "禄存与化禄的廉贞都在兄弟宫"},
    {"三奇加会", true, kChen, kJia, {{0, {kLianZhen}}, {4, {kPoJun}}, {8, {kWuQu}}}, "甲年禄权科分在命宫、财帛、官禄"},
    {"三奇加会", false, kChen, kJia, {{0, {kLianZhen}}, {4, {kPoJun}}, {1, {kWuQu}}}, "化科的武曲在兄弟宫"},
    {"文桂文华", true, kChou, kJia, {{0, {kWenChang, kWenQu}}}, "昌曲同坐命宫"},
    {"文桂文华", false, kChou, kJia, {{0, {kWenChang}}, {6, {kWenQu}}}, "文曲在迁移宫"},
    {"马头带箭", true, kWu, kBing, {{0, {kQingYang}}}, "擎羊坐命于午"},
    {"马头带箭", false, kZi, kBing, {{0, {kQingYang}}}, "擎羊坐命于子"},
    {"月朗天门", true, kHai, kJia, {{0, {kTaiYin}}}, "太阴坐命于亥"},
    {"月朗天门", false, kZi, kJia, {{0, {kTaiYin}}}, "太阴坐命于子"},
    {"日照雷门", true, kMao, kJia, {{0, {kTaiYang}}}, "太阳坐命于卯"},
    {"日照雷门", false, kChen, kJia, {{0, {kTaiYang}}}, "太阳坐命于辰"},
    {"寿星入庙", true, kWu, kJia, {{0, {kTianLiang}}}, "天梁坐命于午"},
    {"寿星入庙", false, kWei, kJia, {{0, {kTianLiang}}}, "天梁坐命于未"},
    {"英星入庙", true, kZi, kJia, {{0, {kPoJun}}}, "破军坐命于子"},
    {"英星入庙", false, kYin, kJia, {{0, {kPoJun}}}, "破军坐命于寅"},
    {"极向离明", true, kWu, kJia, {{0, {kZiWei}}}, "紫微坐命于午"},
    {"极向离明", false, kZi, kJia, {{0, {kZiWei}}}, "紫微坐命于子"},
};

}  // namespace

TEST(Patterns, TheTableHoldsTheListedPatternsEachOnce)
{
    const std::vector<std::string> listed = {"紫府同宫", "杀破狼", "机月同梁", "七杀朝斗", "火贪", "铃贪", "左右夹命",
                                             "昌曲夹命", "羊陀夹命", "羊陀夹忌", "空劫夹命", "火铃夹命", "命无正曜",
                                             "君臣庆会", "府相朝垣", "石中隐玉", "明珠出海", "阳梁昌禄", "三奇加会",
                                             "文桂文华", "马头带箭", "月朗天门", "日照雷门", "寿星入庙", "英星入庙",
                                             "极向离明"};
    std::set<std::string> names;
    for (const PatternRow& row : Patterns()) {
        EXPECT_TRUE(names.emplace(row.name).second) << row.name << " twice";
        EXPECT_FALSE(row.source.empty()) << row.name;
        EXPECT_NE(row.source.find("《"), std::string_view::npos) << row.name << " names no classical text";
        EXPECT_FALSE(PatternRuleText(row).empty()) << row.name;
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(names.contains(name)) << name;
        ASSERT_NE(FindPattern(name), nullptr) << name;
        EXPECT_EQ(FindPattern(name)->name, name);
    }
    EXPECT_EQ(FindPattern("不存在"), nullptr);
}

TEST(Patterns, EachRuleOnAChartThatHasItAndOneThatNearlyHasIt)
{
    std::set<std::string> tried;
    for (const HandChart& h : kHandCharts) {
        const ChartData chart = Build(h);
        const std::set<std::string> found = Names(FindPatterns(chart, {}));
        EXPECT_EQ(found.contains(h.pattern), h.has) << h.pattern << "：" << h.why;
        EXPECT_EQ(HasPattern(chart, {}, h.pattern), h.has) << h.pattern;
        tried.insert(std::string(h.pattern) + (h.has ? "+" : "-"));
    }
    for (const PatternRow& row : Patterns()) {
        EXPECT_TRUE(tried.contains(std::string(row.name) + "+")) << row.name << " has no chart that has it";
        EXPECT_TRUE(tried.contains(std::string(row.name) + "-")) << row.name << " has no chart that nearly has it";
    }
}

TEST(Patterns, APatternNamesThePalacesItRestsOnLifeFirst)
{
    const auto match = [](const HandChart& h) {
        for (const PatternMatch& m : FindPatterns(Build(h), {}))
            if (m.row->name == h.pattern) return m;
        return PatternMatch{};
    };
    // 左辅 in 兄弟, 右弼 in 父母.
    PatternMatch m = match({"左右夹命", true, kChen, kJia, {{1, {kZuoFu}}, {11, {kYouBi}}}, ""});
    ASSERT_NE(m.row, nullptr);
    EXPECT_EQ(m.palaces, (std::vector<int>{0, 1, 11}));
    // 甲: 廉贞 (禄) in 命宫, 破军 (权) in 财帛, 武曲 (科) in 官禄; the facts name the stars.
    m = match({"三奇加会", true, kChen, kJia, {{0, {kLianZhen}}, {4, {kPoJun}}, {8, {kWuQu}}}, ""});
    ASSERT_NE(m.row, nullptr);
    EXPECT_EQ(m.palaces, (std::vector<int>{0, 4, 8}));
    ASSERT_EQ(m.facts.size(), 3u);
    EXPECT_EQ(m.facts[0].star, kLianZhen);
    EXPECT_EQ(m.facts[0].named, kYearLu);
    EXPECT_EQ(m.facts[2].star, kWuQu);
    // 七杀 at 申: the pattern rests on 命宫 alone.
    m = match({"七杀朝斗", true, kShen, kJia, {{0, {kQiSha}}}, ""});
    ASSERT_NE(m.row, nullptr);
    EXPECT_EQ(m.palaces, (std::vector<int>{0}));
}

TEST(Patterns, WhatSpoilsAndWhatEases)
{
    const auto match = [](const HandChart& h) {
        for (const PatternMatch& m : FindPatterns(Build(h), {}))
            if (m.row->name == h.pattern) return m;
        return PatternMatch{};
    };
    // 紫府同宫 with 擎羊 beside them in 命宫: spoiled by 擎羊; without, clean.
    PatternMatch m = match({"紫府同宫", true, kYin, kJia, {{0, {kZiWei, kTianFu, kQingYang}}}, ""});
    ASSERT_NE(m.row, nullptr);
    ASSERT_EQ(m.spoiling.size(), 1u);
    EXPECT_EQ(m.spoiling[0].star, kQingYang);
    m = match({"紫府同宫", true, kYin, kJia, {{0, {kZiWei, kTianFu, kZuoFu}}}, ""});
    EXPECT_TRUE(m.spoiling.empty());
    // 火贪's own 火星 does not spoil it; 地空 does.
    m = match({"火贪", true, kChen, kJia, {{0, {kTanLang, kHuoXing, kDiKong}}}, ""});
    ASSERT_EQ(m.spoiling.size(), 1u);
    EXPECT_EQ(m.spoiling[0].star, kDiKong);
    // 甲 year: 太阳 takes 化忌; in the 三方四正 it spoils 三奇加会? No: 三奇 needs 禄权科 only,
    // and its spoiler is the 化忌 in the 三方四正 — here 太阳 in 迁移.
    m = match({"三奇加会", true, kChen, kJia, {{0, {kLianZhen}}, {4, {kPoJun}}, {8, {kWuQu}}, {6, {kTaiYang}}}, ""});
    ASSERT_EQ(m.spoiling.size(), 1u);
    EXPECT_EQ(m.spoiling[0].star, kTaiYang);
    EXPECT_EQ(m.spoiling[0].palace, 6);
    // A star of the pattern under the birth-year 化忌 spoils it, in 命宫 or beside it: 甲 turns
    // 太阳 to 忌 (日照雷门), 己 turns 文曲 to 忌 (昌曲夹命, 文曲 in 兄弟); 丙 leaves both clean.
    m = match({"日照雷门", true, kMao, kJia, {{0, {kTaiYang}}}, ""});
    ASSERT_NE(m.row, nullptr);
    ASSERT_EQ(m.spoiling.size(), 1u);
    EXPECT_EQ(m.spoiling[0].star, kTaiYang);
    EXPECT_EQ(m.spoiling[0].named, kYearJi);
    EXPECT_TRUE(match({"日照雷门", true, kMao, kBing, {{0, {kTaiYang}}}, ""}).spoiling.empty());
    m = match({"昌曲夹命", true, kChen, kJi, {{1, {kWenQu}}, {11, {kWenChang}}}, ""});
    ASSERT_NE(m.row, nullptr);
    ASSERT_EQ(m.spoiling.size(), 1u);
    EXPECT_EQ(m.spoiling[0].star, kWenQu);
    EXPECT_EQ(m.spoiling[0].palace, 1);
    EXPECT_TRUE(match({"昌曲夹命", true, kChen, kBing, {{1, {kWenQu}}, {11, {kWenChang}}}, ""}).spoiling.empty());
    // 羊陀夹命 is eased by a main star at 庙 or 旺 in 命宫: 紫微 at 午 is 庙 in the first table.
    m = match({"羊陀夹命", true, kWu, kJia, {{0, {kLuCun, kZiWei}}, {1, {kQingYang}}, {11, {kTuoLuo}}}, ""});
    ASSERT_NE(m.row, nullptr);
    ASSERT_EQ(m.easing.size(), 1u);
    EXPECT_EQ(m.easing[0].star, kZiWei);
}

// 1984-02-05 12:30 Beijing time, a man: 甲子 year, 命宫 at 申 holding 七杀 and 火星; 财帛 at 辰
// 贪狼 and 铃星; 官禄 at 子 破军; 迁移 at 寅 紫微 and 天府. It is 七杀朝斗 (七杀 at 申) and
// 杀破狼, and no other listed pattern: 兄弟 (酉) and 父母 (未) hold no pair of flankers, the
// birth-year 禄 (廉贞, 夫妻), 权 (破军, 官禄) and 科 (武曲, 福德) are not all in the 三方四正.
TEST(Patterns, AChartReadByHand)
{
    TempHome home;
    MZiWeiEx engine(home.path());
    ChartInput in;
    in.birth = {1984, 2, 5, 12, 30};
    ASSERT_TRUE(engine.CastNatal(in)) << engine.lastError();
    EXPECT_EQ(Names(FindPatterns(engine.chart(), engine.settings())), (std::set<std::string>{"七杀朝斗", "杀破狼"}));
}
