// The layered chart and the flying stars drawn over the chart of 张三 (1984-02-05 12:30, male,
// 命宫 壬申, 金四局). The layers of 2026-03-09 10:00 (lunar 丙午 正月廿一 巳时), worked by hand in
// LayerChartsTest: 大限 命宫 亥 (乙), 流年 午 (丙), 流月 子 (庚), 流日 申 (壬), 流时 丑 (乙).
// The flights as in FlyingStarsTest: 财帛 辰 (戊) flies 贪狼禄 into itself, 太阴权 to 疾厄 卯,
// 右弼科 to 福德 戌 facing it, 天机忌 to 仆役 丑.
#include "ZiweiexDrawingFixture.h"

#include "drawing/LayerCells.h"

using namespace chart_colour;

class LayerDrawing : public DrawnChart {
protected:
    void SetUp() override { CastZhang(); }
    void Layers(LayerLevel level) { ASSERT_TRUE(engine.CastLayers({2026, 3, 9, 10, 0}, level)) << engine.lastError(); }
    // The label line's columns: from the left, and from the right edge.
    int Left(int branch, int column) const { return Cell(branch).x + 2 + column * w; }
    int Right(int branch, int column) const { return Cell(branch).x + g().cellWidth - 2 - (column + 1) * w; }
    // The two layer-mark lines, one pixel above a star's lines 4 and 5.
    int Line4(int branch) const { return Cell(branch).y + 2 + 4 * h - 1; }
    int Line5(int branch) const { return Cell(branch).y + 2 + 5 * h - 1; }
};

TEST_F(LayerDrawing, EveryLayersLifePalaceInItsColumnAndColour)
{
    Layers(LayerLevel::Hour);
    EXPECT_EQ(Down(Left(kHai, 3), LabelLine(kHai), kMaroon), "命宫");   // 大限
    EXPECT_EQ(Down(Left(kWu, 2), LabelLine(kWu), kBlue), "命宫");       // 流年
    EXPECT_EQ(Down(Right(kZi, 3), LabelLine(kZi), kTeal), "命宫");      // 流月, where the month labels were
    EXPECT_EQ(TextAt(Left(kShen, 4), LabelLine(kShen), kChocolate), "命");  // 流日, one character
    EXPECT_EQ(TextAt(Right(kChou, 4), LabelLine(kChou), kVioletRed), "命");  // 流时
    // One palace on: the hour's 兄弟 (子), the day's 兄弟 (未).
    EXPECT_EQ(TextAt(Right(kZi, 4), LabelLine(kZi), kVioletRed), "兄");
    EXPECT_EQ(TextAt(Left(kWei, 4), LabelLine(kWei), kChocolate), "兄");
    // The month's names replace the month labels.
    EXPECT_TRUE(At(Right(kZi, 3), LabelLine(kZi), kRed).empty());
    // The centre box names the deeper layers, and the legend their colours.
    EXPECT_EQ(InColour(kBlack).empty(), false);
    bool finer = false;
    for (const RecordingCanvas::Text& t : canvas.texts) finer = finer || t.text == "月:正月庚寅 日:廿一壬午 时:巳时乙巳";
    EXPECT_TRUE(finer);
    for (const char* legend : {"★流月", "★流日", "★流时"}) {
        bool found = false;
        for (const RecordingCanvas::Text& t : canvas.texts) found = found || t.text == legend;
        EXPECT_TRUE(found) << legend;
    }
}

TEST_F(LayerDrawing, AYearLevelChartIsDrawnAsTheAnnualChart)
{
    Layers(LayerLevel::Year);
    EXPECT_EQ(Down(Left(kWu, 2), LabelLine(kWu), kBlue), "命宫");
    EXPECT_EQ(Down(Left(kHai, 3), LabelLine(kHai), kMaroon), "命宫");
    EXPECT_EQ(Down(Right(kZi, 3), LabelLine(kZi), kRed), "正月");  // 流年斗君 子
    // 乙 decade 天机禄 on line 4, 丙 year 天机权 on line 5, as the annual chart puts them (丑, slot 0).
    EXPECT_TRUE(SquareAt(Left(kChou, 0), Line4(kChou), kMaroon));
    EXPECT_TRUE(SquareAt(Left(kChou, 0), Line5(kChou), kBlue));
}

TEST_F(LayerDrawing, TheDeepestLayersMarkComesFirstUnderAStar)
{
    Layers(LayerLevel::Hour);
    // 太阴 (卯, slot 0) takes 忌 from the decade (乙), the month (庚) and the hour (乙): the hour's
    // on its own line 4, the decade's on line 5, the month's left to the texts.
    EXPECT_TRUE(SquareAt(Left(kMao, 0), Line4(kMao), kVioletRed));
    EXPECT_TRUE(SquareAt(Left(kMao, 0), Line5(kMao), kMaroon));
    EXPECT_FALSE(SquareAt(Left(kMao, 0), Line4(kMao), kTeal));
    EXPECT_FALSE(SquareAt(Left(kMao, 0), Line5(kMao), kTeal));
    // The natal marks stay: 廉贞化禄 at 午.
    EXPECT_TRUE(SquareAt(Left(kWu, 0), Cell(kWu).y + 2 + 3 * h, kGreen));
    // The placement read back as the clicks read it.
    const auto marks = PlaceLayerMarks(engine.chart(), engine.layers());
    const CellLayerMarks& mao = marks[PalaceAt(engine.chart(), kMao)];
    EXPECT_EQ(LayerMarkAt(mao, 0, 4)->level, LayerLevel::Hour);
    EXPECT_EQ(LayerMarkAt(mao, 0, 5)->level, LayerLevel::Decade);
    EXPECT_FALSE(LayerMarkAt(mao, 1, 4).has_value());
}

TEST_F(LayerDrawing, OverlayStarsOfTheDecadeTheYearAndTheDeepestLayer)
{
    Layers(LayerLevel::Hour);
    // 卯 holds 运禄, 流喜, 月曲, 日魁 and 时禄: the year's first from the right, then the decade's,
    // then the hour's; the month's and the day's stay in the texts.
    const int y = Cell(kMao).y + g().cellHeight - 4 * h - 1;
    EXPECT_EQ(Down(Right(kMao, 0), y, kBlue), "流喜");
    EXPECT_EQ(Down(Right(kMao, 1), y, kMaroon), "运禄");
    EXPECT_EQ(Down(Right(kMao, 2), y, kVioletRed), "时禄");
    EXPECT_TRUE(Down(Right(kMao, 3), y, kTeal).empty());
}

TEST_F(LayerDrawing, ClicksOnLayerMarksReadTheirTransformation)
{
    Layers(LayerLevel::Hour);
    std::string text;
    const CanvasPoint mark = {Left(kMao, 0) + 1, Cell(kMao).y + 2 + 4 * h + 1};
    EXPECT_EQ(engine.ClickReading(mark.x, mark.y, text), ClickResult::Reading);
    EXPECT_EQ(text.rfind("太阴化忌", 0), 0u) << text.substr(0, 40);
    // An empty place on the mark lines picks the palace.
    const CanvasPoint empty = {Left(kMao, 3) + 1, Cell(kMao).y + 2 + 5 * h + 1};
    EXPECT_EQ(engine.ClickReading(empty.x, empty.y, text), ClickResult::Highlighted);
    EXPECT_EQ(engine.highlightedPalace(), kMao);
}

TEST_F(LayerDrawing, FlyingStarsOverTheNatalChart)
{
    engine.SetFlyingStars(true);
    const int top = Cell(kChen).y;
    // 贪狼 (辰, slot 0) transformed by its own 戊: an outward 禄 under it.
    EXPECT_TRUE(SquareAt(Left(kChen, 0), top + 2 + 4 * h - 2, kOrange));
    // 太阴 (卯) by its own 丁 (禄, outward) and by 癸 of 父母 facing it (科, inward): the outward shows.
    EXPECT_TRUE(SquareAt(Left(kMao, 0), Cell(kMao).y + 2 + 4 * h - 2, kOrange));
    // 迁移 (寅) takes 紫微权 from the 命宫's 壬: inward.
    EXPECT_TRUE(SquareAt(Left(kYin, 0), Cell(kYin).y + 2 + 4 * h - 2, kCyan));
    // The flights of 财帛 on line 5: 禄 to itself, 权 to 疾厄, 科 to 福德 facing it, 忌 to 仆役.
    const int y = top + 2 + 5 * h - 1;
    EXPECT_TRUE(SquareAt(Left(kChen, 0), y, kGreen));
    EXPECT_TRUE(SquareAt(Left(kChen, 2), y, kPurple));
    EXPECT_TRUE(SquareAt(Left(kChen, 4), y, kBlue));
    EXPECT_TRUE(SquareAt(Left(kChen, 6), y, kRed));
    EXPECT_EQ(TextAt(Left(kChen, 1), y, kOrange), "财");
    EXPECT_EQ(TextAt(Left(kChen, 3), y, kGrey), "疾");
    EXPECT_EQ(TextAt(Left(kChen, 5), y, kCyan), "福");
    EXPECT_EQ(TextAt(Left(kChen, 7), y, kGrey), "仆");
    // A palace picked keeps its flown marks: 辰's 戊 on 贪狼 covers the self-transformation.
    engine.HighlightPalace(kChen);
    EXPECT_TRUE(SquareAt(Left(kChen, 0), top + 2 + 4 * h - 2, kAmber));
    EXPECT_TRUE(SquareAt(Left(kChen, 0), y, kGreen));
    // An annual chart shows no flights.
    Layers(LayerLevel::Year);
    EXPECT_TRUE(Fills(kOrange).empty());
    EXPECT_TRUE(Fills(kCyan).empty());
}
