// The chart query language: what it parses, where it refuses, and its answers for a chart worked
// by hand from the classical rules.
#include "query/ChartQuery.h"

#include "engine/Ziweiex.h"
#include "script/DisplayScript.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// Lunar 1984 (甲子) 正月初四 午时, male: worked by hand from the classical rules (安命诀, 五虎遁,
// 纳音, 起紫微诀, 安星诀, 四化歌):
//   命宫 申 (寅 起正月, 逆数至午), 壬申 剑锋金 → 金四局; 初四 金四局 → 紫微 寅, 天府 寅;
//   紫微 寅, 天机 丑, 太阳 亥, 武曲 戌, 天同 酉, 廉贞 午; 天府 寅, 太阴 卯;
//   palaces counter-clockwise from 申: 命 申, 兄弟 未, 夫妻 午, 子女 巳, 财帛 辰, 疾厄 卯,
//   迁移 寅, 仆役 丑, 官禄 子, 田宅 亥, 福德 戌, 父母 酉;
//   甲: 廉贞化禄, 破军化权, 武曲化科, 太阳化忌; 命宫 壬: 武曲化忌;
//   decades clockwise (阳男) from 4: 父母 14, 福德 24, 田宅 (乙亥) 34–43: 乙 太阴化忌;
//   2026 丙午: 廉贞化忌; 命主 (申) 廉贞, 身主 (子年) 火星; 太阳 亥 陷, 紫微 寅 庙.
ChartFacts Zhang()
{
    return FactsOfConfiguration({/*yearPillar 甲子*/ 1, /*month*/ 1, /*day*/ 4, /*午*/ 7, true}, ChartSettings{});
}

struct Answer {
    const char* query;
    bool holds;
};

const Answer kZhangAnswers[] = {
    {"紫微 在 迁移", true},
    {"紫微 在 寅", true},
    {"紫微 在 命宫", false},
    {"紫微 在 命宫三方", true},
    {"紫微 在 命三方四正", true},
    {"天机 在 命宫三方", false},
    {"天府 在 迁移宫", true},
    {"廉贞 在 夫妻", true},
    {"廉贞 在 夫妻宫", true},
    {"太阴 在 疾厄", true},
    {"太阳 陷", true},
    {"太阳 庙", false},
    {"紫微 庙", true},
    {"太阳 化忌", true},
    {"太阳 生年化忌", true},
    {"武曲 化科", true},
    {"化忌 在 田宅", true},
    {"生年化禄 在 夫妻", true},
    {"化权 在 命宫", false},
    {"命宫化忌 在 福德", true},
    {"申化忌 在 福德", true},
    {"命宫化忌 在 田宅", false},
    {"大限35化忌 在 疾厄", true},
    {"大限43化忌 在 疾厄", true},
    {"大限44化忌 在 疾厄", false},
    {"流年2026化忌 在 夫妻", true},
    {"流年2026化忌 在 命宫", false},
    {"格局 紫府同宫", false},
    {"金四局", true},
    {"水二局", false},
    {"局 金四", true},
    {"局 金", true},
    {"局 4", true},
    {"命主 廉贞", true},
    {"命主 贪狼", false},
    {"身主 火星", true},
    {"男", true},
    {"女", false},
    {"生年 1980-1990", false},  // a configuration has no birth year
    {"男 且 女", false},
    {"男 或 女", true},
    {"非 女", true},
    {"非 非 男", true},
    {"女 或 男 且 紫微 在 命宫", false},  // 且 binds before 或
    {"(女 或 男) 且 紫微 在 迁移", true},
    {"（女 或 男）且 紫微 在 迁移", true},
    {"紫微在迁移且非女", true},
    {"male and not female", true},
    {"male && !(female || 紫微 in 命宫)", true},
    {"MALE AND 太阳 陷", true},
    {"female | 男 & 金四局", true},
    {"！女", true},
};

TEST(ChartQuery, AnswersForAChartWorkedByHand)
{
    const ChartFacts facts = Zhang();
    for (const Answer& a : kZhangAnswers) {
        const QueryParse parsed = ParseChartQuery(a.query);
        ASSERT_TRUE(parsed.ok()) << a.query << ": " << parsed.error.message;
        EXPECT_EQ(parsed.query->Matches(facts), a.holds) << a.query;
    }
}

TEST(ChartQuery, TheEngineCastGivesTheSameFactsAndTheBirthYear)
{
    TempHome home;
    MZiWeiEx engine(home.path());
    engine.FixSettings(ChartSettings{});
    ChartInput input;
    input.birth = {1984, 2, 5, 12, 30};
    input.isMale = 1;
    ASSERT_TRUE(engine.CastNatal(input)) << engine.lastError();
    const ChartFacts cast = FactsOfCast(engine);
    const ChartFacts worked = Zhang();
    EXPECT_EQ(cast.starBranch, worked.starBranch);
    EXPECT_EQ(cast.birthYear, 1984);
    for (const Answer& a : kZhangAnswers) {
        if (std::string_view(a.query).starts_with("生年")) continue;
        EXPECT_EQ(ParseChartQuery(a.query).query->Matches(cast), a.holds) << a.query;
    }
    const auto years = [&](const char* q) { return ParseChartQuery(q).query->Matches(cast); };
    EXPECT_TRUE(years("生年 1980-1990"));
    EXPECT_TRUE(years("生年 1984"));
    EXPECT_FALSE(years("生年 1985-2000"));
    EXPECT_TRUE(years("born 1900～1984"));
}

TEST(ChartQuery, TermsOfEachKind)
{
    struct Row {
        const char* query;
        TermKind kind;
    };
    const Row rows[] = {
        {"紫微 在 命宫", TermKind::StarIn},          {"太阳 旺", TermKind::StarGrade},
        {"天机 得", TermKind::StarGrade},            {"天机 闲", TermKind::StarGrade},
        {"太阳 化忌", TermKind::StarTransformed},    {"化忌 在 夫妻", TermKind::TransformIn},
        {"格局 七杀朝斗", TermKind::Pattern},        {"格局 七杀朝斗格", TermKind::Pattern},
        {"七杀朝斗", TermKind::Pattern},             {"pattern 紫府同宫", TermKind::Pattern},
        {"水二局", TermKind::Bureau},                {"局 水二", TermKind::Bureau},
        {"bureau 火", TermKind::Bureau},             {"命主 贪狼", TermKind::LifeMaster},
        {"身主 天相", TermKind::BodyMaster},         {"女", TermKind::Sex},
        {"生年 1980-1990", TermKind::BirthYears},    {"生年 -100--50", TermKind::BirthYears},
    };
    for (const Row& r : rows) {
        const QueryParse parsed = ParseChartQuery(r.query);
        ASSERT_TRUE(parsed.ok()) << r.query << ": " << parsed.error.message;
        ASSERT_EQ(parsed.query->terms().size(), 1u) << r.query;
        EXPECT_EQ(parsed.query->terms()[0].kind, r.kind) << r.query;
    }
    const QueryTerm years = ParseChartQuery("生年 -100--50").query->terms()[0];
    EXPECT_EQ(years.firstYear, -100);
    EXPECT_EQ(years.lastYear, -50);
    const QueryTerm decade = ParseChartQuery("大限35化权 在 子").query->terms()[0];
    EXPECT_EQ(decade.source, TransformSource::Decade);
    EXPECT_EQ(decade.sourceValue, 35);
    EXPECT_EQ(decade.transform, 2);
    EXPECT_TRUE(ParseChartQuery("生年 1980").query->NeedsBirthYear());
    EXPECT_FALSE(ParseChartQuery("男 或 非 紫微 在 子").query->NeedsBirthYear());
}

// Where a text is refused: the character offset (0 for the first) and a part of the message.
TEST(ChartQuery, RefusalsPointAtTheirPlace)
{
    struct Row {
        const char* query;
        std::size_t charOffset;
        std::size_t byteOffset;
        const char* says;
    };
    const Row rows[] = {
        {"", 0, 0, "为空"},
        {"   ", 0, 0, "为空"},
        {"紫薇 在 命宫", 0, 0, "「紫薇」不是可识别的条件"},
        {"紫微 在 外宫", 5, 11, "「外宫」不是宫位"},
        {"紫微 在", 4, 10, "「在」之后缺少宫位"},
        {"紫微 在 命宫 男", 8, 18, "「男」之前缺少「且」或「或」"},
        {"紫微 在 命宫 且", 9, 21, "「且」之后缺少条件"},
        {"且 男", 0, 0, "「且」之前缺少条件"},
        {"男 或 或 女", 4, 8, "「或」之前缺少条件"},
        {"(男 或 女", 0, 0, "左括号「(」没有对应的右括号"},
        {"男 或 女)", 5, 11, "多余的右括号"},
        {"男 ()", 2, 4, "「(」之前缺少「且」或「或」"},
        {"()", 1, 1, "括号里缺少条件"},
        {"太阳 化X", 3, 7, "「化X」不是「在」或庙旺等级"},
        {"太阳 很亮", 3, 7, "庙旺等级"},
        {"格局 不存在的格", 3, 7, "不是格局名"},
        {"局 土七", 2, 4, "不是五行局"},
        {"生年 1990-1980", 3, 7, "不是年份或年份范围"},
        {"生年 0", 3, 7, "不是年份或年份范围"},
        {"大限x化忌 在 命宫", 0, 0, "不是可识别的条件"},
        {"命宫化忌 在 命宫 且 太阳 在 命宫三方 或 七杀 在 巳 或 身主", 35, 81, "「身主」之后缺少星曜名"},
        {"男 且 \xff", 4, 8, "无效的UTF-8"},
    };
    for (const Row& r : rows) {
        const QueryParse parsed = ParseChartQuery(r.query);
        ASSERT_FALSE(parsed.ok()) << r.query;
        EXPECT_EQ(parsed.error.charOffset, r.charOffset) << r.query << ": " << parsed.error.message;
        EXPECT_EQ(parsed.error.byteOffset, r.byteOffset) << r.query << ": " << parsed.error.message;
        EXPECT_NE(parsed.error.message.find(r.says), std::string::npos) << r.query << ": " << parsed.error.message;
    }
}

TEST(ChartQuery, TraditionalCharactersReadAsSimplified)
{
    if (!TraditionalAvailable()) GTEST_SKIP() << "OpenCC's dictionaries are not installed";
    const ChartFacts facts = Zhang();
    const QueryParse parsed = ParseChartQuery("太陽 化忌 且 紫微 在 遷移宮 且 廉貞 在 夫妻");
    ASSERT_TRUE(parsed.ok()) << parsed.error.message;
    EXPECT_TRUE(parsed.query->Matches(facts));
    EXPECT_EQ(parsed.query->text(), "太陽 化忌 且 紫微 在 遷移宮 且 廉貞 在 夫妻");
    const QueryParse refused = ParseChartQuery("紫微 在 外宮 且 男");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error.charOffset, 5u);
    EXPECT_EQ(refused.error.byteOffset, 11u);
    EXPECT_EQ(refused.error.byteLength, 6u);
}

TEST(ChartQuery, EveryStarAndPalaceOfTheTablesIsANameTheLanguageTakes)
{
    for (const StarRow& star : kStars)
        EXPECT_TRUE(ParseChartQuery(std::string(star.name) + " 在 命宫").ok()) << star.name;
    for (const char* palace : {"命", "命宫", "兄弟", "兄弟宫", "夫妻", "子女", "财帛", "疾厄", "迁移", "仆役", "官禄", "田宅",
                               "福德", "父母", "子", "丑", "亥", "父母宫三方"})
        EXPECT_TRUE(ParseChartQuery(std::string("紫微 在 ") + palace).ok()) << palace;
}

}  // namespace

// A query as deep as 500 is answered; deeper ones, however written, are refused, not a crash.
TEST(ChartQuery, DepthIsBoundedWhateverTheText)
{
    const auto repeat = [](std::string_view part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    const ChartFacts male = FactsOfConfiguration({}, ChartSettings{});
    struct Row {
        std::string query;
        bool answered;
    };
    const Row rows[] = {
        {repeat("(", 400) + "男" + repeat(")", 400), true},
        {repeat("非 非 ", 200) + "男", true},
        {"男" + repeat(" 或 女", 400), true},
        {repeat("(", 60000) + "男" + repeat(")", 60000), false},
        {repeat("非", 60000) + "男", false},
        {"男" + repeat(" 且 男", 60000), false},
        {"女" + repeat(" 或 女", 60000), false},
    };
    for (const Row& r : rows) {
        const QueryParse parsed = ParseChartQuery(r.query);
        ASSERT_EQ(parsed.ok(), r.answered) << r.query.substr(0, 40);
        if (r.answered)
            EXPECT_TRUE(parsed.query->Matches(male));
        else
            EXPECT_NE(parsed.error.message.find("最多500层"), std::string::npos) << parsed.error.message;
    }
}
