// "界面文字": the whole window in traditional characters at once, and back; the choice kept in
// dat/zdinit.ini; a name typed in traditional characters kept as typed.
#include "MainWindowFixture.h"
#include "SimplifiedOnly.h"
#include "app/QtPrompter.h"
#include "app/UntWnl.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

class ScriptWindow : public MainWindow {
protected:
    void TearDown() override
    {
        MainWindow::TearDown();
        SetDisplayScript(Script::Simplified);
        KeepAsTyped({});
    }
    void Choose(const char* action) { Control<QAction>(action)->trigger(); }

    // Every text the menus show, by the actions' object names or their place.
    static QStringList MenuTexts(const QWidget& window)
    {
        QStringList texts;
        for (const QAction* action : window.findChildren<QAction*>())
            if (!action->property("qiravelKeepText").toBool() && !action->text().isEmpty()) texts << action->text();
        for (const QMenu* menu : window.findChildren<QMenu*>()) texts << menu->title();
        return texts;
    }
    // The texts of the labels, buttons and tabs of a window.
    static QStringList ControlTexts(const QWidget& window)
    {
        QStringList texts{window.windowTitle()};
        for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) texts << button->text();
        for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        for (const QComboBox* list : window.findChildren<QComboBox*>())
            if (!list->isEditable())
                for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    QString Report() const { return Control<QTextEdit>("Redtziwei")->toPlainText(); }
    TFrmWnl* OpenCalendar()
    {
        Choose("actCalendar");
        auto* calendar = window->findChild<TFrmWnl*>();
        EXPECT_NE(calendar, nullptr);
        calendar->ShowDate({2024, 2, 10, 12, 0});
        QApplication::processEvents();
        return calendar;
    }
};

TEST_F(ScriptWindow, SwitchingShowsTheWholeWindowInTraditionalAndBack)
{
    CastExample();
    Shot("simplified-chart");  // the window at its screenshot size, where the chart stays
    TFrmWnl* calendar = OpenCalendar();
    const QStringList menusBefore = MenuTexts(*window);
    const QStringList controlsBefore = ControlTexts(*window);
    const QString reportBefore = Report();
    const QImage chartBefore = Chart();
    const QString calendarTitle = calendar->findChild<QLabel*>("labtitle")->text();
    ASSERT_TRUE(menusBefore.contains("紫斗知识(&S)"));
    ASSERT_TRUE(reportBefore.contains("命主"));

    Choose("actTraditional");
    EXPECT_EQ(DisplayScript(), Script::Traditional);
    EXPECT_TRUE(Control<QAction>("actTraditional")->isChecked());
    Shot("traditional-chart");

    const QString menus = MenuTexts(*window).join('|');
    EXPECT_TRUE(menus.contains("紫斗知識(&S)")) << menus.toStdString();
    EXPECT_TRUE(menus.contains("萬年曆")) << menus.toStdString();
    EXPECT_EQ(SimplifiedCharactersIn(menus.toStdString()), "") << menus.toStdString();
    const QString controls = ControlTexts(*window).join('|');
    EXPECT_EQ(SimplifiedCharactersIn(controls.toStdString()), "") << controls.toStdString();
    EXPECT_TRUE(controls.contains("本命盤")) << controls.toStdString();
    // The choice itself names each script in its own characters.
    EXPECT_EQ(Control<QAction>("actSimplified")->text(), "简体");
    EXPECT_EQ(Control<QAction>("actTraditional")->text(), "繁體");

    // The report is written again, the chart drawn again.
    const QString report = Report();
    EXPECT_EQ(SimplifiedCharactersIn(report.toStdString()), "") << report.toStdString();
    EXPECT_TRUE(report.contains("命主")) << report.toStdString();
    EXPECT_NE(report, reportBefore);
    EXPECT_EQ(report.size(), reportBefore.size());
    EXPECT_NE(Chart(), chartBefore);
    Control<QTabWidget>("PageMain")->setCurrentIndex(1);
    Shot("traditional-report");
    Control<QTabWidget>("PageMain")->setCurrentIndex(0);

    // The perpetual calendar, open meanwhile, follows.
    const QString calendarTexts = ControlTexts(*calendar).join('|') + calendar->findChild<QPlainTextEdit*>("memjie1")->toPlainText() +
                                  calendar->findChild<QPlainTextEdit*>("memgz")->toPlainText();
    EXPECT_EQ(SimplifiedCharactersIn(calendarTexts.toStdString()), "") << calendarTexts.toStdString();
    EXPECT_TRUE(calendarTexts.contains("時")) << calendarTexts.toStdString();
    SaveScreenshot(*calendar, "traditional-calendar");

    // Back to simplified: every text as it was.
    Choose("actSimplified");
    EXPECT_EQ(DisplayScript(), Script::Simplified);
    EXPECT_EQ(MenuTexts(*window), menusBefore);
    const QStringList controlsAfter = ControlTexts(*window);
    ASSERT_EQ(controlsAfter.size(), controlsBefore.size());
    for (qsizetype i = 0; i < controlsAfter.size(); ++i)
        EXPECT_EQ(controlsAfter[i], controlsBefore[i]) << i;
    EXPECT_EQ(Report(), reportBefore);
    EXPECT_EQ(Chart(), chartBefore);
    EXPECT_EQ(calendar->findChild<QLabel*>("labtitle")->text(), calendarTitle);
}

TEST_F(ScriptWindow, TheChoiceIsKeptForTheNextStart)
{
    Choose("actTraditional");
    EXPECT_EQ(IniFile(home.dat() / "zdinit.ini").ReadInt("window", "script", -1), 1);
    Close();
    SetDisplayScript(Script::Simplified);
    Open();
    EXPECT_EQ(DisplayScript(), Script::Traditional);
    EXPECT_TRUE(Control<QAction>("actTraditional")->isChecked());
    EXPECT_EQ(Control<QAction>("actCalendar")->text(), "萬年曆");
    Choose("actSimplified");
    EXPECT_EQ(IniFile(home.dat() / "zdinit.ini").ReadInt("window", "script", -1), 0);
    EXPECT_EQ(Control<QAction>("actCalendar")->text(), "万年历");
}

// A name typed in traditional characters is cast, shown and filed as typed; messages, from the
// window or from the core, reach the user in the chosen script.
TEST_F(ScriptWindow, TraditionalNamesAndMessages)
{
    Choose("actTraditional");
    TypeBirth("1984", 2, 5, 12, 30, "陳國華");
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(window->engine().input().name, "陳國華");
    TypeBirth("1984", 2, 5, 12, 30, "吉\U00020BB7");
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    EXPECT_EQ(prompter.LastMessage(), QString::fromUtf8("姓名中有無法保存的字符：“\U00020BB7”（命例文件用 GBK 編碼，沒有這個字）"));
}

// A real message box, as the desktop shows it: its text, caption and Qt's own button.
TEST_F(ScriptWindow, AMessageBoxInTraditional)
{
    Choose("actTraditional");
    QString caption, text, button;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        button = box->buttons().value(0)->text();
        SaveScreenshot(*box, "traditional-message");
        box->accept();
    });
    QtPrompter real;
    real.Message(window.get(), QString(), QString::fromUtf8("请先排一个正确的盘"), PromptIcon::Information);
    EXPECT_EQ(caption, "提示");
    EXPECT_EQ(text, "請先排一個正確的盤");
    EXPECT_EQ(SimplifiedCharactersIn(button.toStdString()), "") << button.toStdString();
}

}  // namespace
