// The decade and year readings, on a chart worked by hand. 1984-02-05 12:30, a man: 甲子 year,
// 命宫 at 壬申, 金四局 (壬申 is 剑锋金), so the decades run clockwise from 命宫 at 4: 申 4–13,
// 酉 14–23, 戌 24–33, 亥 34–43. In 2026 (丙午) he is 43: the decade is 乙亥 at 亥, his 田宅宫;
// 乙 sends 禄 to 天机 (仆役, 丑), 权 to 天梁 (兄弟, 未), 科 to 紫微 (迁移, 寅), 忌 to 太阴
// (疾厄, 卯), which is the decade's 官禄宫 and strikes its 夫妻宫 (本命父母宫, 酉). The year's
// 命宫 is at 午, his 夫妻宫 (廉贞 天相), the decade's 疾厄宫; 丙 sends 忌 to 廉贞 in that very
// palace.
#include "reading/PeriodReport.h"

#include "ReportLines.h"
#include "TempHome.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

namespace {

class Period : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChartInput in;
        in.birth = {1984, 2, 5, 12, 30};
        ASSERT_TRUE(engine.CastNatal(in)) << engine.lastError();
    }
    std::string ReadingFor(const MDateTime& date)
    {
        EXPECT_TRUE(engine.CastAnnual(date, 0)) << engine.lastError();
        return BuildPeriodReport(engine.chart(), engine.settings(), true, FocusOfAnnual(engine.chart(), engine.annual()));
    }

    TempHome home;
    MZiWeiEx engine{home.path()};
};

}  // namespace

TEST_F(Period, TheDecadeAndTheYearOf2026)
{
    const std::string text = ReadingFor({2026, 6, 1, 12, 0});
    const std::vector<std::string> decade = SectionLines(text, "大限运势：");
    ASSERT_GE(decade.size(), 6u);
    EXPECT_EQ(decade[0], "☆虚岁34至43岁的大限，大限命宫在本命田宅宫（乙亥）。");
    EXPECT_TRUE(decade[1].starts_with("★大限命宫在本命田宅宫-大限落本命田宅宫，")) << decade[1];
    EXPECT_EQ(text.find("运限"), std::string::npos) << "each text names its own period";
    EXPECT_EQ(decade[2], "☆宫中太阳（陷）。");
    EXPECT_TRUE(decade[3].starts_with("★太阳坐大限命宫-"));
    EXPECT_EQ(decade[4], "☆大限四化（乙干）：化禄天机入本命仆役宫（大限的福德宫）、化权天梁入本命兄弟宫（大限的财帛宫）、"
                         "化科紫微入本命迁移宫（大限的田宅宫）、化忌太阴入本命疾厄宫（大限的官禄宫）。");
    EXPECT_TRUE(decade[5].starts_with("☆大限化禄入大限福德宫-"));
    EXPECT_TRUE(decade[8].starts_with("☆大限化忌入大限官禄宫-"));
    EXPECT_EQ(decade[9], "☆大限化忌（太阴）在大限的官禄宫，冲大限的夫妻宫（本命父母宫）。");
    EXPECT_TRUE(decade[10].starts_with("☆大限化忌冲大限夫妻宫-"));
    EXPECT_TRUE(decade[11].starts_with("☆大限引动：")) << decade[11];

    const std::vector<std::string> year = SectionLines(text, "流年运势：");
    ASSERT_GE(year.size(), 4u);
    EXPECT_EQ(year[0], "☆丙午年，虚岁43，流年命宫在午，落本命夫妻宫，为大限的疾厄宫；小限在本命财帛宫（辰）。");
    EXPECT_TRUE(year[1].starts_with("★流年命宫在本命夫妻宫-"));
    EXPECT_EQ(year[2], "☆宫中廉贞（平）、天相（旺）。");
    bool jiInLife = false;
    for (const std::string& line : year) jiInLife |= line.starts_with("☆流年化忌入流年命宫-");
    EXPECT_TRUE(jiInLife);
}

TEST_F(Period, ChildhoodBeforeTheFirstDecade)
{
    // Age 2 (1985) is before 金四局's first decade at 4: the 童限 of age 2 is 财帛 (辰).
    const std::string text = ReadingFor({1985, 6, 1, 12, 0});
    const std::vector<std::string> decade = SectionLines(text, "大限运势：");
    ASSERT_FALSE(decade.empty());
    EXPECT_EQ(decade[0], "☆虚岁2，尚未起运（金四局从4岁起运），童限在本命财帛宫（戊辰）。");
}

TEST_F(Period, ADecadeAloneAndAnAgePastTheLastDecade)
{
    PeriodFocus focus{40, 9, -1, -1};  // the decade at 亥 without a year
    std::string text = BuildPeriodReport(engine.chart(), engine.settings(), true, focus);
    EXPECT_FALSE(SectionLines(text, "大限运势：").empty());
    EXPECT_EQ(text.find("流年运势："), std::string::npos);
    focus = {130, -1, -1, -1};
    text = BuildPeriodReport(engine.chart(), engine.settings(), true, focus);
    EXPECT_EQ(SectionLines(text, "大限运势："), std::vector<std::string>{"☆虚岁130已过第十二个大限，大限不再排。"});
    EXPECT_FALSE(NoPeriodText().empty());
    EXPECT_EQ(PeriodHeadings(), (std::vector<std::string>{"大限运势：", "流年运势："}));
}
