// The timeline above the chart, driven as a practitioner moves through the time layers: a natal
// cast, then a decade, a year, a month, a day and an hour picked with one click each, the keys,
// "本命", "飞星" and the flying-star page. The chart is the example birth of the README, 1984-02-05
// 12:30 (Beijing time) male, worked by hand:
//   甲子 year, 正月, 午 hour: 命宫 申 (壬申), 金四局, so the childhood years are ages 1-3 and the
//   decades run 4-13 (命宫) … 34-43 (田宅 乙亥, the fifth decade, clockwise for a 阳男);
//   2026 is 丙午, age 43: 流年命宫 午; 流年斗君 = 午 − 正月 + 午时(7) = 子;
//   正月 of 2026: 命宫 子, month stem by 五虎遁 for a 丙 year: 庚寅;
//   正月廿一 is 2026-03-09, a 壬午 day (JDN 2461109, (JDN + 49) mod 60 = 18): 流日命宫 = 子 + 20 = 申;
//   巳 hour of a 壬 day (五鼠遁: 庚子 …): 乙巳, 流时命宫 = 申 + 5 = 丑.
#include "MainWindowFixture.h"
#include "FindControl.h"
#include "ScriptedPrompter.h"
#include "Screenshots.h"
#include "TempHome.h"
#include "app/UntMain.h"
#include "base/Sexagenary.h"
#include "chart/LayerCharts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class TimelineWindow : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        window->resize(1280, 800);
        CastExample();
    }

    QToolButton* Entry(const char* name) { return FindControl<QToolButton>(*window, name); }
    void Click(const char* name)
    {
        QToolButton* entry = Entry(name);
        ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << name;
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    // The layers the engine drew: level → 命宫 branch and the stem and branch that transforms.
    struct Seen {
        LayerLevel level;
        const char* life;
        const char* pair;
    };
    void ExpectLayers(const std::vector<Seen>& expected)
    {
        const MZiWeiEx& engine = window->engine();
        ASSERT_EQ(engine.state(), ChartState::Annual);
        EXPECT_TRUE(engine.layered());
        const LayerStack stack = engine.layers();
        ASSERT_EQ(stack.count, static_cast<int>(expected.size()));
        int i = 0;
        for (const Seen& s : expected) {
            const Layer& layer = stack.layers[i++];
            EXPECT_EQ(layer.level, s.level);
            EXPECT_EQ(kBranchNames[layer.life], s.life) << RuleOf(s.level).name;
            EXPECT_EQ(CycleName(layer.pair), s.pair) << RuleOf(s.level).name;
        }
    }

};

}  // namespace

TEST_F(TimelineWindow, EveryLayerOneClickBelowTheLastFromDecadeToHour)
{
    // The natal chart with the present picked in every row and nothing cast yet.
    EXPECT_EQ(window->engine().state(), ChartState::Natal);
    EXPECT_EQ(Entry("Decade0")->text(), "童限1-3\n1984-86");
    EXPECT_EQ(Entry("Decade4")->text(), "田宅34-43\n2017-26");
    EXPECT_EQ(Entry("Decade12")->text(), "兄弟114-123\n2097-06");
    EXPECT_FALSE(Entry("BtnStepOn")->isEnabled());  // nothing to step before a layer is drawn
    Shot("timeline-natal");

    // One click a layer: each adds its layer under the last and fills the row below it.
    const struct {
        const char* click;
        Seen layer;
        const char* below;      // an entry of the row it fills
        const char* belowText;
        const char* shot;
    } steps[] = {
        {"Decade4", {LayerLevel::Decade, "亥", "乙亥"}, "Year9", "2026 丙午\n43岁", "timeline-decade"},
        {"Year9", {LayerLevel::Year, "午", "丙午"}, "Month0", "正月", "timeline-year"},
        {"Month0", {LayerLevel::Month, "子", "庚寅"}, "Day20", "廿一", "timeline-month"},
        {"Day20", {LayerLevel::Day, "申", "壬午"}, "Hour5", "巳时", "timeline-day"},
        {"Hour5", {LayerLevel::Hour, "丑", "乙巳"}, nullptr, nullptr, "timeline-hour"},
    };
    std::vector<Seen> drawn;
    for (const auto& step : steps) {
        Click(step.click);
        drawn.push_back(step.layer);
        ExpectLayers(drawn);
        if (step.below) {
            EXPECT_EQ(Entry(step.below)->text(), step.belowText) << step.click;
        }
        Shot(step.shot);
    }
    EXPECT_EQ(Entry("Day20")->toolTip(), "廿一（2026-3-9）");
    EXPECT_TRUE(Entry("Hour5")->property("drawn").toBool());
    EXPECT_TRUE(Entry("Decade4")->property("drawn").toBool());
    const AnnualData& annual = window->engine().annual();
    EXPECT_EQ(annual.annualLunar.month, 1);
    EXPECT_EQ(annual.annualLunar.day, 21);
    EXPECT_EQ(HourBranch(annual.annualLunar.hour), 6);  // 巳
    EXPECT_TRUE(prompter.shown.empty());

    // The page of the flying stars, opened, follows the layers drawn.
    FindControl<QTabWidget>(*window, "PageMain")->setCurrentIndex(3);
    const QString page = FindControl<QPlainTextEdit>(*window, "RedtFeiXing")->toPlainText();
    EXPECT_TRUE(page.contains("【流时 巳时 乙巳】命宫在丑")) << page.toStdString();
    EXPECT_TRUE(page.contains("流年化忌入本命化禄宫夫妻(午)")) << page.toStdString();
    Shot("timeline-flying-page");
    // Back on the chart, "本命"; the page then lists no layers.
    FindControl<QTabWidget>(*window, "PageMain")->setCurrentIndex(0);
    Click("BtnNatal");
    FindControl<QTabWidget>(*window, "PageMain")->setCurrentIndex(3);
    EXPECT_FALSE(FindControl<QPlainTextEdit>(*window, "RedtFeiXing")->toPlainText().contains("【流时"));
}

TEST_F(TimelineWindow, AnyShownEntryIsTwoClicksFromTheNatalChart)
{
    // A year of another decade: the decade, then the year.
    Click("Decade2");  // 14-23
    Click("Year3");    // age 17, 2000 庚辰
    ExpectLayers({{LayerLevel::Decade, "酉", "癸酉"}, {LayerLevel::Year, "辰", "庚辰"}});
    EXPECT_EQ(window->engine().chart().annualAge, 17);
    // Back to the natal chart, and a month of that year in two clicks: the year row still shows it.
    Click("BtnNatal");
    EXPECT_EQ(window->engine().state(), ChartState::Natal);
    EXPECT_EQ(Entry("Year3")->isChecked(), true);
    Click("Month4");
    EXPECT_EQ(window->engine().layers().count, 3);
    EXPECT_EQ(window->engine().annual().annualLunar.month, 5);
}

TEST_F(TimelineWindow, KeysStepTheDeepestLayerAndTheYear)
{
    Click("Decade4");
    Click("Year9");
    Click("Month0");
    Click("Day20");
    Click("Hour5");
    QWidget* strip = FindControl<QWidget>(*window, "TimelineStrip");
    QTest::keyClick(Entry("Hour5"), Qt::Key_Right);  // the focus is on the strip after the click
    EXPECT_EQ(HourBranch(window->engine().annual().annualLunar.hour), 7);  // 午
    EXPECT_TRUE(Entry("Hour6")->isChecked());
    QTest::keyClick(strip, Qt::Key_PageDown);
    EXPECT_EQ(window->engine().chart().annualAge, 44);  // 2027, the same month, day and hour
    EXPECT_EQ(window->engine().annual().annualLunar.month, 1);
    EXPECT_EQ(window->engine().annual().annualLunar.day, 21);
    EXPECT_EQ(window->engine().layerLevel(), LayerLevel::Hour);
    // Past the last hour of a day into the next day's first.
    for (int i = 0; i < 6; ++i) QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(window->engine().annual().annualLunar.day, 22);
    EXPECT_EQ(HourBranch(window->engine().annual().annualLunar.hour), 1);  // 子
    QTest::mouseClick(Entry("BtnStepBack"), Qt::LeftButton);
    EXPECT_EQ(window->engine().annual().annualLunar.day, 21);
}

TEST_F(TimelineWindow, FlyingStarsDrawOverTheNatalChartAndClearTheLayers)
{
    Click("Decade4");
    Click("Year9");
    QTest::mouseClick(Entry("BtnFlying"), Qt::LeftButton);
    EXPECT_EQ(window->engine().state(), ChartState::Natal);
    EXPECT_TRUE(window->engine().flyingStars());
    EXPECT_FALSE(Entry("Year9")->property("drawn").toBool());
    Shot("timeline-flying");
    // A layer picked again: the flights give way to it.
    Click("Year9");
    EXPECT_FALSE(window->engine().flyingStars());
    EXPECT_FALSE(Entry("BtnFlying")->isChecked());
    EXPECT_EQ(window->engine().layers().count, 2);
}

TEST_F(TimelineWindow, TheAnnualButtonMovesTheStripToItsMoment)
{
    auto* years = FindControl<QComboBox>(*window, "CboY1");
    years->setCurrentIndex(years->findData("2000"));
    QTest::mouseClick(FindControl<QPushButton>(*window, "BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(window->engine().state(), ChartState::Annual);
    EXPECT_FALSE(window->engine().layered());  // the annual chart as the input panel casts it
    EXPECT_TRUE(Entry("Decade2")->isChecked());
    EXPECT_TRUE(Entry("Year3")->isChecked());
    EXPECT_TRUE(Entry("Year3")->property("drawn").toBool());
    // A step from there draws the layered chart of the next year.
    QTest::mouseClick(Entry("BtnStepOn"), Qt::LeftButton);
    EXPECT_TRUE(window->engine().layered());
    EXPECT_EQ(window->engine().chart().annualAge, 18);
}

TEST_F(TimelineWindow, EveryEntryReadsWholeInASmallerWindow)
{
    // The widest texts: "兄弟114-123" among thirteen decades, "十一月", thirty days; the hint
    // holds a decade whole where a narrower window (beside the input panel's least width) cuts it.
    EXPECT_EQ(Entry("Decade12")->toolTip(), "兄弟 114-123岁 2097-2106年");
    QApplication::processEvents();  // at 1280×800
    for (const char* row : {"RowDecade", "RowYear", "RowMonth", "RowDay", "RowHour"})
        for (const QToolButton* entry : FindControl<QWidget>(*window, row)->findChildren<QToolButton*>()) {
            if (entry->isHidden()) continue;
            for (const QString& line : entry->text().split('\n'))
                EXPECT_LE(entry->fontMetrics().horizontalAdvance(line), entry->contentsRect().width())
                    << entry->objectName().toStdString() << " at " << window->width();
        }
    Shot("timeline-smaller");
}
