// Speed of the main window as a user meets it, without a display: from construction to the
// first shown window, a natal cast from the button press to chart and report painted, a zoom
// step redrawn on screen, a click in the timeline to the layered chart on screen, and a
// keystroke in "查找地名" over the shipped place table. Runs as its own program: the window needs a
// QApplication.
#include "QuietPrompter.h"
#include "app/UntMain.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// A scratch program folder with the shipped place table, so the settings the window writes at
// close go nowhere that matters.
struct ScratchHome {
    ScratchHome()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("qiravel-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path / "dat");
        std::filesystem::copy_file(std::filesystem::path(QIRAVEL_RESOURCES) / "places" / "dili.ini", path / "dat" / "dili.ini");
    }
    ~ScratchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A widget or action of the window by its object name.
template <typename T>
T* Control(const QObject& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    if (!control) std::abort();
    return control;
}

// Paints everything pending, as the screen would before the user sees the result.
void Settle(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
}

// The window over a scratch home, shown at the screenshots' size; closed when done.
struct ShownWindow {
    ShownWindow()
    {
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) std::abort();
    }
    ~ShownWindow() { window.close(); }
    // Casts the example birth, as a user types it and presses "本命盘".
    void CastExample()
    {
        Control<QLineEdit>(window, "EdtYear")->setText("1984");
        Control<QLineEdit>(window, "Edtname")->setText("张三");
        QTest::mouseClick(Control<QPushButton>(window, "BtnPai"), Qt::LeftButton);
        if (!window.cast()) std::abort();
    }

    ScratchHome home;
    QuietPrompter prompter{true};
    TFrmMain window{home.path, prompter};
};

// Two actions triggered in turn over a chart on screen, each redrawn as the user sees it.
void ToggleOnScreen(benchmark::State& state, const char* first, const char* second)
{
    ShownWindow shown;
    shown.CastExample();
    bool one = true;
    for (auto _ : state) {
        Control<QAction>(shown.window, one ? first : second)->trigger();
        Settle(shown.window);
        one = !one;
    }
}

void BM_StartToFirstShownWindow(benchmark::State& state)
{
    ScratchHome home;
    QuietPrompter prompter(true);
    for (auto _ : state) {
        TFrmMain window(home.path, prompter);
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) std::abort();
        Settle(window);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstShownWindow)->Unit(benchmark::kMillisecond);

void BM_NatalCastToScreen(benchmark::State& state)
{
    ShownWindow shown;
    shown.CastExample();
    for (auto _ : state) {
        QTest::mouseClick(Control<QPushButton>(shown.window, "BtnPai"), Qt::LeftButton);
        Settle(shown.window);
    }
    if (Control<QTextEdit>(shown.window, "Redtziwei")->document()->isEmpty()) std::abort();
}
BENCHMARK(BM_NatalCastToScreen)->Unit(benchmark::kMillisecond);

void BM_ZoomRedrawOnScreen(benchmark::State& state) { ToggleOnScreen(state, "actZoomIn", "actZoomOut"); }
BENCHMARK(BM_ZoomRedrawOnScreen)->Unit(benchmark::kMillisecond);

// A click in the timeline to the chart redrawn on screen: the hours of a day picked in turn, each
// cast with every layer from the decade down and painted, the strip and the flying-star page
// refilled.
void BM_TimelineClickToScreen(benchmark::State& state)
{
    ShownWindow shown;
    shown.CastExample();
    TFrmMain& window = shown.window;
    for (const char* step : {"Decade4", "Year9", "Month0", "Day20"})
        QTest::mouseClick(Control<QToolButton>(window, step), Qt::LeftButton);
    Settle(window);
    int hour = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Hour%1").arg(hour++ % 12);
        QTest::mouseClick(window.findChild<QToolButton*>(name), Qt::LeftButton);
        Settle(window);
    }
    if (!window.engine().layered()) std::abort();
}
BENCHMARK(BM_TimelineClickToScreen)->Unit(benchmark::kMillisecond);

// "界面文字" switched with a chart and its report on screen: every window's texts, the chart and
// the report shown again in the other script.
void BM_ScriptSwitchRedraw(benchmark::State& state) { ToggleOnScreen(state, "actTraditional", "actSimplified"); }
BENCHMARK(BM_ScriptSwitchRedraw)->Unit(benchmark::kMillisecond);

// One keystroke in "查找地名" as the input method commits it, to the list of places found: the
// table is searched in memory, never read again from the file.
void BM_FindPlaceKeystroke(benchmark::State& state)
{
    ShownWindow shown;
    QLineEdit* find = Control<QLineEdit>(shown.window, "EdtFindPlace");
    find->setFocus();
    const QString parts[] = {"州", "县"};
    int n = 0;
    for (auto _ : state) {
        find->clear();
        QInputMethodEvent commit;
        commit.setCommitString(parts[n++ % 2]);
        QApplication::sendEvent(find, &commit);
    }
    if (Control<QCompleter>(shown.window, "PlaceFinder")->model()->rowCount() == 0) std::abort();
}
BENCHMARK(BM_FindPlaceKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
