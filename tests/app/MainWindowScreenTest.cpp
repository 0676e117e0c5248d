// The main window on the screens people use: it reopens where it was closed and always on a
// visible screen, the chart fills its pane and follows it, a dragged chart stays in the scroll
// range, the input panel scrolls on a small screen, and the tool windows open inside the
// screen. The offscreen screen is 1280×800 unless the run names another (AppTestMain).
#include "MainWindowFixture.h"

#include "app/ChartImageWidget.h"
#include "app/ScreenPlacement.h"
#include "app/UntTxtHelp.h"
#include "app/UntWnl.h"
#include "base/Sexagenary.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexPalaces.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <optional>

namespace {

class MainWindowScreen : public MainWindow {
protected:
    QRect Available() const { return window->screen()->availableGeometry(); }
    bool OnScreen(const QWidget& w) const { return Available().contains(w.frameGeometry()); }
    void SaveGeometry(int left, int top, int width, int height)
    {
        IniFile ini(home.dat() / "zdinit.ini");
        ASSERT_EQ(ini.WriteInt("window", "left", left), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "top", top), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "width", width), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "height", height), FileStatus::Ok);
    }
    void Reopen()
    {
        Close();
        Open();
        QTest::qWait(600);  // the check once the window is framed
    }
    // Drags on the chart image by `by`, from the centre box unless `from` names another point.
    void Drag(QPoint by, std::optional<QPoint> from = std::nullopt)
    {
        auto* image = Control<ChartImageWidget>("Imgziwei");
        const ChartGeometry& g = *window->engine().geometry();
        const QPoint start = from.value_or(QPoint(g.halfWidth, g.halfHeight));
        QTest::mousePress(image, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + by), image->mapToGlobal(QPointF(start + by)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QTest::mouseRelease(image, Qt::LeftButton, {}, start + by);
    }
    // The ground of a cell: just inside its left grid line, half way down, where no text goes.
    QRgb PixelOfCell(int branch) const
    {
        const ChartGeometry& g = *window->engine().geometry();
        const CanvasPoint corner = CellCorner(g, branch);
        const QImage& image = window->chartImage().image();
        const qreal ratio = image.devicePixelRatio();
        return image.pixel(int((corner.x + 1) * ratio), int((corner.y + g.cellHeight / 2) * ratio));
    }
};

}  // namespace

// Item: the window reopens exactly where it was closed, and always on the screen.
TEST_F(MainWindowScreen, ReopensWhereItWasClosedAndAlwaysOnTheScreen)
{
    // A window that fits every screen the tests run on (down to 960×540 logical pixels).
    Close();
    SaveGeometry(40, 40, 800, 460);
    for (int round = 0; round < 3; ++round) {
        Reopen();
        EXPECT_EQ(window->geometry(), QRect(40, 40, 800, 460)) << "round " << round;
    }
    // A window saved larger than this screen (a full-HD window, or the same pixels at scale
    // factor 2) comes back inside it, its frame included; so does one saved on a screen that is gone.
    for (const QRect saved : {QRect(2, 30, 1916, 1030), QRect(3000, 200, 800, 500), QRect(-500, -300, 900, 600)}) {
        Close();
        SaveGeometry(saved.x(), saved.y(), saved.width(), saved.height());
        Reopen();
        EXPECT_TRUE(OnScreen(*window)) << saved.x() << "," << saved.y() << " → " << window->frameGeometry().x() << ","
                                       << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
                                       << window->frameGeometry().height();
    }
    SaveScreenshot(*window, "screen-reopened-inside");
    // And what is written is what is read: the client area.
    const QRect closed = window->geometry();
    Close();
    const IniFile saved(home.dat() / "zdinit.ini");
    EXPECT_EQ(QRect(saved.ReadInt("window", "left", 0), saved.ReadInt("window", "top", 0),
                    saved.ReadInt("window", "width", 0), saved.ReadInt("window", "height", 0)),
              closed);
}

// Item: the chart fills the pane ("适合窗口"), follows the window's size, and the zoom still works.
TEST_F(MainWindowScreen, TheChartFillsItsPaneAndFollowsIt)
{
    FillScreen(*window);
    CastExample();
    const auto* pane = Control<QScrollArea>("ScrollBox1");
    const QSize view = pane->maximumViewportSize();
    const QSize image = Control<ChartImageWidget>("Imgziwei")->size();
    EXPECT_LE(image.width(), view.width());
    EXPECT_LE(image.height(), view.height());
    EXPECT_TRUE(image.width() > view.width() * 0.8 || image.height() > view.height() * 0.8)
        << image.width() << "x" << image.height() << " in " << view.width() << "x" << view.height();
    EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
    if (Available().height() >= 800) {
        // On a 1280×800 screen, below the timeline, the chart is drawn at 10 points or more.
        EXPECT_GE(window->chartFontSize(), 10);
    }
    Shot("screen-natal-fitted");
    const int full = window->chartFontSize();
    window->resize(window->width() * 2 / 3, window->height() * 2 / 3);
    QApplication::processEvents();
    if (full > kMinFontSize) {
        EXPECT_LT(window->chartFontSize(), full);
    }
    if (window->chartFontSize() > kMinFontSize) {  // at the least size the chart may need the scroll bars
        EXPECT_LE(Control<ChartImageWidget>("Imgziwei")->width(), pane->maximumViewportSize().width());
    }
    FillScreen(*window);
    EXPECT_EQ(window->chartFontSize(), full);
}

// Item: the reference palace, the decade's and the year's Life palaces are tinted; the lines of
// the three palaces and the opposite one pass behind the centre box's text.
TEST_F(MainWindowScreen, TintsAndLinesThatLeaveTheTextAlone)
{
    FillScreen(*window);
    CastExample();
    const ChartData& chart = window->engine().chart();
    for (int b = 0; b < 12; ++b) EXPECT_EQ(PixelOfCell(b), 0xFFFFFFFFu) << b;  // a natal chart: no tint

    Control<QComboBox>("CboY1")->setCurrentIndex(42);  // 2026 乙巳, 虚岁 43: the decade 34-43
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(window->engine().state(), ChartState::Annual);
    const int annualLife = 6;  // 巳
    const int decadeLife = BranchOf(chart.palaces[ComputeAnnualLayers(chart, window->engine().annual()).decadePalace].stemBranch);
    EXPECT_EQ(decadeLife, 0);  // 亥, the 田宅 palace, holds 34-43
    EXPECT_EQ(PixelOfCell(annualLife), 0xFF000000u | chart_colour::kAnnualTint);
    EXPECT_EQ(PixelOfCell(decadeLife), 0xFF000000u | chart_colour::kDecadeTint);
    EXPECT_EQ(PixelOfCell(3), 0xFFFFFFFFu);
    Shot("screen-annual-tinted");

    // A palace picked as reference is tinted too.
    const int wealth = PalaceBranch(chart, 4);
    QTest::mouseClick(Control<ChartImageWidget>("Imgziwei"), Qt::LeftButton, {}, At(wealth, 0, 2));
    EXPECT_EQ(PixelOfCell(wealth), 0xFF000000u | chart_colour::kReferenceTint);

    // No red pixel of a line lies beside a black pixel of the centre box's text.
    const ChartGeometry& g = *window->engine().geometry();
    const QImage shown = window->chartImage().image();
    const qreal ratio = shown.devicePixelRatio();
    int touching = 0, red = 0;
    for (int y = int((g.halfHeight - g.cellHeight + 2) * ratio); y < int((g.halfHeight + g.cellHeight - 2) * ratio); ++y)
        for (int x = int((g.halfWidth - g.cellWidth + 2) * ratio); x < int((g.halfWidth + g.cellWidth - 2) * ratio); ++x) {
            if (shown.pixel(x, y) != 0xFFFF0000u) continue;
            ++red;
            if (shown.pixel(x - 1, y) == 0xFF000000u || shown.pixel(x + 1, y) == 0xFF000000u) ++touching;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(touching, 0);
}

// Item: the chart is dragged from the centre box only, and stays within the scroll bars' reach; a
// new cast and "复位" put it back.
TEST_F(MainWindowScreen, ADraggedChartStaysInReach)
{
    Control<QAction>("actFitChart")->trigger();  // a chart larger than the pane
    CastExample();
    for (int i = 0; i < 6; ++i) Control<QAction>("actZoomIn")->trigger();
    auto* pane = Control<QScrollArea>("ScrollBox1");
    auto* image = Control<ChartImageWidget>("Imgziwei");
    Drag({300, 200});
    EXPECT_EQ(image->pos(), QPoint(301, 201));
    // A press on a palace does not start a drag.
    Drag({-40, -40}, At(PalaceBranch(window->engine().chart(), 4), 0, 2));
    EXPECT_EQ(image->pos(), QPoint(301, 201));
    // The holder reaches past the image's right and bottom edges: the scroll bars reach them.
    EXPECT_GE(pane->widget()->width(), image->geometry().right() + 1);
    EXPECT_GE(pane->widget()->height(), image->geometry().bottom() + 1);
    QApplication::processEvents();  // the scroll bars take their places
    pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->maximum());
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(pane->viewport()->rect().contains(
        image->mapTo(pane->viewport(), QPoint(image->width() - 1, image->height() - 1))));
    Shot("screen-dragged");

    // Past the top left the view scrolls instead: the image never leaves the scroll range.
    pane->horizontalScrollBar()->setValue(0);
    pane->verticalScrollBar()->setValue(0);
    Drag({-500, -400});
    EXPECT_GE(image->x(), 1);
    EXPECT_GE(image->y(), 1);
    EXPECT_GT(pane->horizontalScrollBar()->value(), 0);

    // "复位" and every new cast start in place.
    Control<QAction>("actResetView")->trigger();
    EXPECT_EQ(image->pos(), QPoint(1, 1));
    EXPECT_EQ(pane->horizontalScrollBar()->value(), 0);
    Drag({120, 80});
    CastExample();
    EXPECT_EQ(image->pos(), QPoint(1, 1));
    EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
}

// Item: the window fits a 1024×600 screen, and the input panel scrolls to its last field.
TEST_F(MainWindowScreen, ThePanelScrollsWhereTheWindowIsLow)
{
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width(), 1000);
    EXPECT_LE(least.height(), 540);
    window->resize(1016, 540);
    QApplication::processEvents();
    auto* panel = Control<QScrollArea>("InputScroll");
    auto* annual = Control<QPushButton>("BtoLiuNian");
    EXPECT_GT(panel->verticalScrollBar()->maximum(), 0);
    panel->ensureWidgetVisible(annual);
    QApplication::processEvents();
    EXPECT_TRUE(panel->viewport()->rect().contains(annual->geometry().translated(panel->widget()->pos())));
    SaveScreenshot(*window, "screen-1016x540-panel-scrolled");
}

// Item: every window opens inside the available screen.
TEST_F(MainWindowScreen, ToolWindowsOpenInsideTheScreen)
{
    window->move(Available().right() - 300, Available().bottom() - 200);  // near the bottom right
    Control<QAction>("actCalendar")->trigger();
    auto* calendar = window->findChild<TFrmWnl*>();
    ASSERT_NE(calendar, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(Available().contains(calendar->geometry())) << calendar->geometry().y() << "+"
                                                            << calendar->geometry().height();
    SaveScreenshot(*calendar, "screen-calendar");
    // A dialog taller than the screen is brought inside it (the help window is 702×662).
    TFrmTxtHelp help(window.get());
    PlaceOnScreen(help, window.get());
    EXPECT_TRUE(Available().contains(help.geometry()));
}
