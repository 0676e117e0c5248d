// The conditional clauses of the texts, read against a chart worked by hand: 甲子 year (廉贞
// takes 化禄, 太阳 化忌), 命宫 at 寅 with 紫微, 天府 and 擎羊; 兄弟 (丑) 左辅 and 太阳; 父母
// (卯) 右弼 and 天梁; 财帛 (戌) 廉贞 and 禄存; 迁移 (申) 七杀; 官禄 (午) 文昌. 紫微 at 寅 is
// 庙 in the first grade table and 旺 in the second.
#include "reading/Clauses.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ChartData HandChart()
{
    ChartData chart{};
    chart.yearPillar = 1;  // 甲子
    for (int p = 0; p < kPalaceCount; ++p) {
        const int branch = FloorMod(3 - p, 12);
        chart.palaces[p].stemBranch = CycleIndex(branch % 2 == 1 ? 1 : 2, static_cast<int16_t>(branch));
    }
    const auto put = [&](int palace, std::vector<int> stars) {
        for (int s : stars) chart.palaces[palace].stars.Add(static_cast<uint8_t>(s));
    };
    put(0, {kZiWei, kTianFu, kQingYang});
    put(1, {kTaiYang, kZuoFu});
    put(11, {kTianLiang, kYouBi});
    put(4, {kLianZhen, kLuCun});
    put(6, {kQiSha});
    put(8, {kWenChang});
    return chart;
}

class Clauses : public ::testing::Test {
protected:
    // Whether a clause with these conditions is printed for the star in the palace.
    bool Holds(const std::string& conditions, int palace = 0, int star = kZiWei, bool male = true)
    {
        const TextSubject subject{&chart, &settings, male, palace, star};
        return TextForChart("{" + conditions + "}x", subject) == "x";
    }

    ChartData chart = HandChart();
    ChartSettings settings;
};

}  // namespace

TEST_F(Clauses, GradeOfTheTextsStarByTheChartsTable)
{
    EXPECT_TRUE(Holds("庙"));
    EXPECT_TRUE(Holds("庙旺"));
    EXPECT_FALSE(Holds("旺"));
    EXPECT_FALSE(Holds("陷"));
    EXPECT_TRUE(Holds("!陷"));
    settings.miaoxian = 1;
    EXPECT_FALSE(Holds("庙"));
    EXPECT_TRUE(Holds("旺"));
    EXPECT_TRUE(Holds("庙旺"));
    // 天府 at 寅: 庙 in both tables; 左辅 has no grade in the second.
    EXPECT_TRUE(Holds("庙", 0, kTianFu));
    EXPECT_FALSE(Holds("庙旺得平陷", 1, kZuoFu));
    // Without a star there is no grade.
    EXPECT_FALSE(Holds("庙旺", 0, 0));
}

TEST_F(Clauses, BranchSexAndTheStarsOwnTransformation)
{
    EXPECT_TRUE(Holds("寅"));
    EXPECT_TRUE(Holds("子寅午"));
    EXPECT_FALSE(Holds("子午"));
    EXPECT_TRUE(Holds("男", 0, kZiWei, true));
    EXPECT_FALSE(Holds("男", 0, kZiWei, false));
    EXPECT_TRUE(Holds("女", 0, kZiWei, false));
    EXPECT_TRUE(Holds("化忌", 1, kTaiYang));
    EXPECT_FALSE(Holds("化忌"));
    EXPECT_TRUE(Holds("化禄", 4, kLianZhen));
    EXPECT_FALSE(Holds("化权", 4, kLianZhen));
    // Every condition must hold.
    EXPECT_TRUE(Holds("庙 寅 男"));
    EXPECT_FALSE(Holds("庙 寅 女"));
}

TEST_F(Clauses, StarsInThePalaceItsSidesAndItsSquare)
{
    EXPECT_TRUE(Holds("同:天府"));
    EXPECT_FALSE(Holds("同:紫微")) << "the text's own star does not count";
    EXPECT_TRUE(Holds("同:天府+擎羊"));
    EXPECT_FALSE(Holds("同:天府+文昌"));
    EXPECT_TRUE(Holds("同:天府|文昌"));
    EXPECT_TRUE(Holds("同:煞"));
    EXPECT_FALSE(Holds("!同:煞"));
    EXPECT_FALSE(Holds("独"));
    EXPECT_TRUE(Holds("独", 6, kQiSha));
    // 三方四正 of 命宫: 财帛 (廉贞 禄存), 官禄 (文昌), 迁移 (七杀); not 兄弟.
    EXPECT_TRUE(Holds("会:七杀"));
    EXPECT_TRUE(Holds("会:文昌+禄存"));
    EXPECT_FALSE(Holds("会:左辅"));
    EXPECT_TRUE(Holds("会:禄"));
    EXPECT_TRUE(Holds("会:化禄"));
    EXPECT_FALSE(Holds("会:化忌"));
    EXPECT_TRUE(Holds("对:七杀"));
    EXPECT_FALSE(Holds("对:天府"));
    // 左辅 on one side, 右弼 on the other; 太阳 (化忌) on one.
    EXPECT_TRUE(Holds("夹:左辅+右弼"));
    EXPECT_TRUE(Holds("夹:右弼+左辅"));
    EXPECT_FALSE(Holds("夹:左辅+文昌"));
    EXPECT_TRUE(Holds("夹:化忌"));
    EXPECT_TRUE(Holds("夹:化忌+天梁"));
    EXPECT_TRUE(Holds("夹:辅弼"));
    // From 兄弟: 化忌 stands in the palace itself.
    EXPECT_TRUE(Holds("同:化忌", 1, kZuoFu));
    // Palace conditions need a palace.
    EXPECT_FALSE(Holds("同:天府", -1, kZiWei));
}

TEST_F(Clauses, GeneralLinesStartParagraphsAndClausesContinueThem)
{
    const TextSubject subject{&chart, &settings, true, 0, kZiWei};
    EXPECT_EQ(TextForChart("甲。\n{庙}乙。\n{陷}丙。\n{}丁。", subject), "甲。乙。丁。");
    EXPECT_EQ(TextForChart("甲。\r\n{陷}乙。\r\n戊。\r\n{庙}己。", subject), "甲。\r\n戊。己。");
    EXPECT_EQ(TextForChart("无条件的文字。", subject), "无条件的文字。");

    const std::vector<TextPiece> pieces =
        PiecesForChart("甲-总论。\n{同:天府 +婚和}紫府同宫。\n{同:化忌}无。\n{-偏财}少有横财。", subject);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0].general);
    EXPECT_FALSE(pieces[1].general);
    EXPECT_EQ(pieces[1].claimTopic, "婚和");
    EXPECT_EQ(pieces[1].claimSign, 1);
    EXPECT_EQ(pieces[1].pairedMainStars, std::vector<int>{kTianFu});
    EXPECT_EQ(pieces[2].claimTopic, "偏财");
    EXPECT_EQ(pieces[2].claimSign, -1);
    const std::vector<TextPiece> ji = PiecesForChart("{化忌}忌。", TextSubject{&chart, &settings, true, 1, kTaiYang});
    ASSERT_EQ(ji.size(), 1u);
    EXPECT_TRUE(ji[0].asksJi);
}

TEST_F(Clauses, FaultsOfAMarker)
{
    EXPECT_TRUE(ClauseFaults("甲。\n{庙旺 同:天府|文昌 !会:煞 夹:左辅+右弼 +偏财}乙。\n{}丙。").empty());
    for (const char* bad : {"{未知}x", "{同:不存在}x", "{同:天府|文昌+擎羊}x", "{夹:左辅+右弼+文昌}x", "{旁:天府}x",
                            "{庙x", "{庙}"})
        EXPECT_EQ(ClauseFaults(bad).size(), 1u) << bad;
    // A clause that cannot be read is not printed.
    const TextSubject subject{&chart, &settings, true, 0, kZiWei};
    EXPECT_EQ(TextForChart("甲。\n{未知}乙。", subject), "甲。");
}

TEST(SanFangSiZheng, ThePalaceFourAndEightOnAndTheOpposite)
{
    EXPECT_EQ(SanFangSiZheng(0), (std::vector<int>{0, 4, 8, 6}));
    EXPECT_EQ(SanFangSiZheng(9), (std::vector<int>{9, 1, 5, 3}));
}
