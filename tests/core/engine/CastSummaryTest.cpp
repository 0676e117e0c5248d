// The cast as documents hand it on: the header lines, the options used, the time limits of an
// annual chart, and the chart drawn once more onto another canvas. Expected values come from
// the published calendar (1984-02-02 was 正月初一 of 甲子; 2026 is 丙午) and the classical rules
// (甲 years begin with the 丙寅 month; the 丙 stem transforms 天同, 天机, 文昌, 廉贞).
#include "RecordingCanvas.h"
#include "TempHome.h"
#include "engine/CastSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

ChartInput Zhang()
{
    ChartInput in;
    in.name = "张三";
    in.place = "北京-北京";
    in.longitude = 116.4f;
    in.latitude = 39.9f;
    in.birth = {1984, 2, 5, 12, 30};
    return in;
}

class Summary : public ::testing::Test {
protected:
    std::map<std::string, std::string> Header()
    {
        std::map<std::string, std::string> lines;
        for (const SummaryLine& line : CastHeader(engine)) lines[line.label] = line.value;
        return lines;
    }
    TempHome home;
    MZiWeiEx engine{home.path()};
};

}  // namespace

TEST_F(Summary, HeaderNamesTheBirthAsEnteredAndAsUsed)
{
    EXPECT_TRUE(CastHeader(engine).empty());
    ASSERT_TRUE(engine.CastNatal(Zhang()));
    auto h = Header();
    EXPECT_EQ(h["姓名"], "张三");
    EXPECT_EQ(h["性别"], "男");
    EXPECT_EQ(h["出生（输入）"], "公历1984-02-05 12:30，Asia/Shanghai的钟表时间");
    EXPECT_EQ(h["出生（排盘用）"], "北京时间1984-02-05 12:30，农历1984年正月初四午时");
    EXPECT_EQ(h["四柱"].substr(0, std::string("甲子 丙寅 ").size()), "甲子 丙寅 ");
    EXPECT_EQ(h["出生地"], "北京-北京（东经116.40°，北纬39.90°）");
    EXPECT_EQ(h["盘式"].substr(0, std::string("天盘，").size()), "天盘，");

    // A lunar birth shows what was typed and its Gregorian day; true solar time shows its chain.
    std::ofstream(home.dat() / "set.ini") << "[ziwei]\nidate=1\ntg7=2\n";
    ChartInput lunar = Zhang();
    lunar.isLunar = 1;
    lunar.birth = {1984, 1, 4, 12, 30};
    ASSERT_TRUE(engine.CastNatal(lunar));
    h = Header();
    EXPECT_EQ(h["出生（输入）"], "农历1984年正月初四 12:30（公历1984-02-05 12:30），Asia/Shanghai的钟表时间");
    EXPECT_NE(h["出生（排盘用）"].find("→ 真太阳时"), std::string::npos) << h["出生（排盘用）"];
    EXPECT_NE(h["排盘设置"].find("庚干四化：阳武府同"), std::string::npos) << h["排盘设置"];
    EXPECT_NE(h["排盘设置"].find("使用时间：真太阳时"), std::string::npos) << h["排盘设置"];
}

TEST_F(Summary, OptionsUsedLeaveOutWhatConcernsOnlyTheWindow)
{
    const std::vector<std::string> used = OptionsUsed(ChartSettings{});
    const std::vector<std::string> expected = {"戊干四化：贪阴弼机", "庚干四化：阳武同阴", "壬干四化：梁紫辅武",
                                               "天马：按生月起",     "闰月：当做下月",     "显示副星：是",
                                               "显示小星：是",       "区分夜、早子时：否", "使用时间：标准时间（北京时间）",
                                               "星曜庙陷：起法一"};
    EXPECT_EQ(used, expected);
}

TEST_F(Summary, TimeLimitsOfAnAnnualChart)
{
    ASSERT_TRUE(engine.CastNatal(Zhang()));
    EXPECT_TRUE(LimitsSection(engine).paragraphs.empty());
    ASSERT_TRUE(engine.CastAnnual({2026, 12, 9, 10, 0}, 0));
    const TextSection limits = LimitsSection(engine);
    EXPECT_EQ(limits.heading, "运限");
    ASSERT_EQ(limits.paragraphs.size(), 3u);
    for (const char* expected : {"流年：2026-12-09 10:00（北京时间）", "丙午年，虚岁43", "流年命宫在午"})
        EXPECT_NE(limits.paragraphs[0].find(expected), std::string::npos) << expected << "\n" << limits.paragraphs[0];
    EXPECT_EQ(limits.paragraphs[1].rfind("大限：", 0), 0u) << limits.paragraphs[1];
    EXPECT_EQ(limits.paragraphs[2].rfind("流年丙干四化：禄天同（在", 0), 0u) << limits.paragraphs[2];
    for (const char* star : {"权天机", "科文昌", "忌廉贞"})
        EXPECT_NE(limits.paragraphs[2].find(star), std::string::npos) << star;
}

// The chart drawn onto a second canvas is the drawing of the attached image, call for call:
// natal, around a reference palace, and annual; without a chart nothing is drawn.
TEST_F(Summary, DrawOntoRepeatsTheDrawingOnScreen)
{
    RecordingCanvas screen, page;
    engine.AttachImage(screen, 9);
    EXPECT_FALSE(engine.DrawOnto(page, 9));
    EXPECT_EQ(page.resizes, 0);

    // The screen drawn afresh at its size, and the page drawn once more.
    const auto same = [&](const char* what) {
        engine.ZoomTo(9);
        const int resizes = screen.resizes;
        ASSERT_TRUE(engine.DrawOnto(page, 9)) << what;
        EXPECT_EQ(screen.resizes, resizes) << what;
        EXPECT_EQ(page.Width(), screen.Width()) << what;
        EXPECT_EQ(page.Height(), screen.Height()) << what;
        ASSERT_EQ(page.texts.size(), screen.texts.size()) << what;
        for (size_t i = 0; i < page.texts.size(); ++i) {
            EXPECT_EQ(page.texts[i].text, screen.texts[i].text) << what << " text " << i;
            EXPECT_EQ(page.texts[i].x, screen.texts[i].x) << what << " text " << i;
            EXPECT_EQ(page.texts[i].y, screen.texts[i].y) << what << " text " << i;
            EXPECT_EQ(page.texts[i].colour, screen.texts[i].colour) << what << " text " << i;
        }
        EXPECT_EQ(page.shapes.size(), screen.shapes.size()) << what;
    };
    ASSERT_TRUE(engine.CastNatal(Zhang()));
    same("natal");
    engine.HighlightPalace(3);
    same("reference palace");
    ASSERT_TRUE(engine.CastAnnual({2026, 12, 9, 10, 0}, 1));
    same("annual");

    // The page takes the font size asked for, within 7..20 (the centre box's heading is 3 points
    // larger); the screen keeps its own.
    ASSERT_TRUE(engine.DrawOnto(page, 25));
    int largest = 0;
    for (const RecordingCanvas::Text& t : page.texts) largest = std::max(largest, t.fontSize);
    EXPECT_EQ(largest, 23);
    EXPECT_EQ(engine.geometry()->fontSize, 9);
}
