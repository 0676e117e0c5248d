// Putting a report together: a clause two stars of one palace share printed once, a piece printed
// once per section, and claims that contradict each other weighed — the heavier side stays, and
// two sides of about the same weight give way to the sentence that names the tension.
#include "reading/ReportComposer.h"

#include "reading/DecziweiTexts.h"
#include "base/Sexagenary.h"
#include "chart/StarTable.h"

#include <gtest/gtest.h>

namespace {

// 命宫 at 寅: 紫微 (庙 in the first table) and 天府; 巨门 at 丑 in 兄弟 (旺); 太阳 at 卯 in 父母
// (庙), taking 化忌 in the 甲 year.
ChartData HandChart()
{
    ChartData chart{};
    chart.yearPillar = 1;
    for (int p = 0; p < kPalaceCount; ++p) {
        const int branch = FloorMod(3 - p, 12);
        chart.palaces[p].stemBranch = CycleIndex(branch % 2 == 1 ? 1 : 2, static_cast<int16_t>(branch));
    }
    chart.palaces[0].stars.Add(kZiWei);
    chart.palaces[0].stars.Add(kTianFu);
    chart.palaces[1].stars.Add(kJuMen);
    chart.palaces[11].stars.Add(kTaiYang);
    return chart;
}

class Composer : public ::testing::Test {
protected:
    TextSubject Subject(int palace, int star) { return {&chart, &settings, true, palace, star}; }

    ChartData chart = HandChart();
    ChartSettings settings;
    ReportComposer report;
};

}  // namespace

TEST_F(Composer, HeadingsParagraphsAndTheEmptyLineBetweenSections)
{
    report.Heading("甲：");
    report.Plain("一。");
    report.Append("二。");
    EXPECT_TRUE(report.Text("★", "丙-三。\n{庙}四。\n{陷}五。", Subject(0, kZiWei), 2));
    EXPECT_FALSE(report.Text("★", "{陷}只在落陷时。", Subject(0, kZiWei), 2));
    report.Heading("乙：");
    report.Plain("六。");
    EXPECT_EQ(report.Finish(), "甲：\n一。二。\n★丙-三。四。\n\n乙：\n六。\n");
    EXPECT_EQ(report.headings(), (std::vector<std::string>{"甲：", "乙："}));
}

TEST_F(Composer, AClauseTwoStarsOfOnePalaceShareIsPrintedOnce)
{
    report.Heading("命宫：");
    report.Text("★", "紫微在命宫-总论一。\n{同:天府}紫府同宫，一句。", Subject(0, kZiWei), 2);
    report.Text("★", "天府在命宫-总论二。\n{同:紫微}府紫同宫，又一句。\n{庙}天府居庙。", Subject(0, kTianFu), 2);
    EXPECT_EQ(report.Finish(), "命宫：\n★紫微在命宫-总论一。紫府同宫，一句。\n★天府在命宫-总论二。天府居庙。\n");
}

TEST_F(Composer, APieceIsPrintedOncePerSection)
{
    report.Heading("甲：");
    report.Text("☆", "一-首句。\n{}同一句。", Subject(0, 0), 1);
    report.Text("☆", "二-别句。\n{}同一句。", Subject(0, 0), 1);
    report.Heading("乙：");
    report.Text("☆", "三-又一句。\n{}同一句。", Subject(0, 0), 1);
    EXPECT_EQ(report.Finish(), "甲：\n☆一-首句。同一句。\n☆二-别句。\n\n乙：\n☆三-又一句。同一句。\n");
}

TEST_F(Composer, TheHeavierClaimStays)
{
    // A main star at 庙 (2 + 1) against a flying text (1): the flying text's claim goes.
    report.Heading("财：");
    report.Text("★", "紫微-甲。\n{+偏财}偏财多。", Subject(0, kZiWei), 2);
    report.Heading("迁：");
    report.Text("☆", "某宫化科-乙。\n{-偏财}少有意外之财。", Subject(6, 0), 1);
    const std::string text = report.Finish();
    EXPECT_NE(text.find("偏财多。"), std::string::npos);
    EXPECT_EQ(text.find("少有意外之财"), std::string::npos);
    EXPECT_NE(text.find("☆某宫化科-乙。\n"), std::string::npos) << "the rest of the paragraph stays";
}

TEST_F(Composer, A化忌WeighsTheClaimThatAsksForIt)
{
    // 太阳 (庙, 化忌) in 父母 weighs 1 + 1 + 2 for the 化忌: against a bare text (1) it prevails;
    // against 紫微 at 庙 (2 + 1) neither side is clear and the tension is said.
    report.Heading("甲：");
    report.Text("★", "巨门-甲。\n{+体质}底子好。", Subject(1, 0), 1);
    report.Text("★", "太阳-乙。\n{化忌 -体质}旧疾反复。", Subject(11, kTaiYang), 1);
    const std::string weighed = report.Finish();
    EXPECT_NE(weighed.find("旧疾反复"), std::string::npos);
    EXPECT_EQ(weighed.find("底子好"), std::string::npos);

    ReportComposer even;
    even.Heading("甲：");
    even.Text("★", "紫微-甲。\n{+体质}底子好。", Subject(0, kZiWei), 2);
    even.Text("★", "太阳-乙。\n{化忌 -体质}旧疾反复。", Subject(11, kTaiYang), 1);
    const std::string text = even.Finish();
    EXPECT_EQ(text.find("旧疾反复"), std::string::npos);
    EXPECT_EQ(text.find("底子好"), std::string::npos);
    EXPECT_NE(text.find(ReadTextBlock("tension", "[体质]").substr(0, 12)), std::string::npos);
}

TEST_F(Composer, EvenClaimsGiveWayToTheTension)
{
    report.Heading("婚：");
    report.Text("☆", "甲-一。\n{+婚和}夫妻情深。", Subject(2, 0), 1);
    report.Text("☆", "乙-二。\n{-婚和}婚姻易因小事生变。", Subject(2, 0), 1);
    const std::string text = report.Finish();
    EXPECT_EQ(text.find("夫妻情深"), std::string::npos);
    EXPECT_EQ(text.find("婚姻易因小事生变"), std::string::npos);
    std::string tension = ReadTextBlock("tension", "[婚和]");
    tension.erase(tension.find("\r\n"));
    ASSERT_FALSE(tension.empty());
    EXPECT_NE(text.find("☆甲-一。" + tension + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("☆乙-二。\n"), std::string::npos);
}
