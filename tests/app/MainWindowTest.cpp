// The main window driven as a user would: typing a birth, casting, reading the report, annual
// charts, clicks, dragging, zooming, chart settings, closing and reopening, and every refused
// input. Each test runs in a fresh program folder with the shipped skins and a small place table.
#include "app/ChartImageWidget.h"
#include "reading/Decziwei.h"
#include "render/ImageCanvas.h"
#include "base/IniFile.h"
#include "MainWindowFixture.h"
#include "app/UntMain.h"
#include "app/UntWnl.h"
#include "drawing/ZiweiexLayout.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/StarTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kYearMessage =
    QString::fromUtf8("年份必须在-4713到9999年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120");


}  // namespace

TEST_F(MainWindow, StartsWithTheListsAndPresetsOfAnEmptyProgramFolder)
{
    EXPECT_EQ(window->windowTitle(), "Qiravelv3.7");
    EXPECT_EQ(Control<QComboBox>("cbos")->count(), 24);
    EXPECT_EQ(Control<QComboBox>("cbos")->itemText(0), "0时 子时");
    EXPECT_EQ(Control<QComboBox>("cbos")->itemText(2), "2时 丑时");
    EXPECT_EQ(Control<QComboBox>("cbos")->itemText(8), "8时 辰时");
    EXPECT_EQ(Control<QComboBox>("cbos")->itemText(23), "23时 子时");
    EXPECT_EQ(Control<QComboBox>("cbomin")->itemText(59), "59分");
    // China's 34 provinces, "未知地", then the 194 countries abroad.
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->count(), 35 + 194);
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->itemText(0), "福建省");
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->itemText(34), "未知地");
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->itemText(35), "新加坡");
    EXPECT_EQ(Control<QComboBox>("CboZone")->currentText(), "Asia/Shanghai");
    EXPECT_EQ(Control<QLineEdit>("Edtname")->text(), "某人");
    EXPECT_EQ(Control<QComboBox>("CboPanShi")->currentText(), "天盘");
    EXPECT_TRUE(Control<QRadioButton>("Rdogl")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("Rdona")->isChecked());
    EXPECT_EQ(Control<QTabWidget>("PageMain")->tabText(0), "紫斗命盘");
    EXPECT_EQ(Control<QTabWidget>("PageMain")->tabText(1), "命盘解析");
    EXPECT_EQ(Control<QTextEdit>("RedtPingYu")->toPlainText(), "输入自己的评语：");
    // No settings file: a new user has chosen no place, so none is taken for the clock.
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->currentText(), "未知地");
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "未知地");
    EXPECT_TRUE(Control<QAction>("actFitChart")->isChecked());
    EXPECT_EQ(window->reportFontName(), "宋体");
    // The year spinner writes historical years.
    Control<QSpinBox>("UpDyear")->setValue(0);
    EXPECT_EQ(Control<QLineEdit>("EdtYear")->text(), "-1");
    EXPECT_EQ(window->CalendarDate().year, -1);  // what the perpetual calendar opens at
    EXPECT_TRUE(Control<QLineEdit>("Edtname")->testAttribute(Qt::WA_InputMethodEnabled));
    // Skins: one item per file, a separator, then "系统默认", ticked when unskinned.
    const QList<QAction*> items = Control<QMenu>("menuSkins")->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), "系统默认");
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_EQ(Control<QAction>("actZoomIn")->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(Control<QAction>("actZoomOut")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(Control<QAction>("actSaveCase")->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(MainWindow, NatalCastShowsChartReportAndFillsTheAnnualLists)
{
    ChooseProvince(0);
    Control<QComboBox>("cbodiC")->setCurrentIndex(1);  // 厦门 118:30*24:15
    TypeBirth("1990", 5, 15, 12, 30, "Ab");
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(std::string(window->engine().input().name), "ab");
    EXPECT_EQ(std::string(window->engine().input().place), "福建省-厦门");
    EXPECT_FLOAT_EQ(window->engine().input().longitude, 118.5f);
    EXPECT_FLOAT_EQ(window->engine().input().latitude, 24.25f);
    EXPECT_GT(Control<ChartImageWidget>("Imgziwei")->width(), 300);
    const QString report = Control<QTextEdit>("Redtziwei")->toPlainText();
    for (const std::string& heading : MDecZiWei::Headings())
        EXPECT_TRUE(report.contains(QString::fromStdString(heading))) << heading;
    // 120 years from the birth's, each with its nominal age; the present year is chosen.
    ASSERT_EQ(Control<QComboBox>("CboY1")->count(), 120);
    EXPECT_EQ(Control<QComboBox>("CboY1")->itemText(0), "1990 1岁");
    EXPECT_EQ(Control<QComboBox>("CboY1")->itemText(119), "2109 120岁");
    const int now = QDate::currentDate().year();
    EXPECT_EQ(Control<QComboBox>("CboY1")->currentText(), QString("%1 %2岁").arg(now).arg(now - 1990 + 1));
    EXPECT_EQ(Control<QComboBox>("CboM1")->currentIndex(), 4);
    EXPECT_EQ(Control<QComboBox>("CboD1")->currentIndex(), 14);
    EXPECT_EQ(Control<QComboBox>("CboH1")->currentIndex(), 12);
    EXPECT_EQ(Control<QComboBox>("CboMin1")->currentIndex(), 30);
    Shot("main-natal");
    Control<QTabWidget>("PageMain")->setCurrentIndex(1);
    Shot("main-report");
    // The sections after the eight, as the reader scrolls down to them.
    auto* pane = Control<QTextEdit>("Redtziwei");
    ASSERT_TRUE(pane->find(QString::fromUtf8("命宫与身宫：")));
    pane->ensureCursorVisible();
    QTextCursor cursor = pane->textCursor();
    cursor.clearSelection();
    pane->setTextCursor(cursor);
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->value() + pane->viewport()->height() / 2);
    Shot("main-report-life-patterns-summary");
}

TEST_F(MainWindow, BirthsBeforeOurEraKeepTheirTypedYear)
{
    TypeBirth("-120", 3, 1, 8, 0);
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(Control<QLineEdit>("EdtYear")->text(), "-120");
    EXPECT_EQ(Control<QSpinBox>("UpDyear")->value(), -119);
    EXPECT_EQ(window->engine().input().birth.year, -119);

    TypeBirth("-1", 3, 1, 8, 0);
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    // 1 BC (astronomical 0) was a 庚申 year from its Spring Festival: a March birth is one year old in it.
    EXPECT_EQ(Control<QComboBox>("CboY1")->itemText(0), "-1 1岁");
    EXPECT_EQ(Control<QComboBox>("CboY1")->itemText(1), "1 2岁");
    EXPECT_EQ(Control<QComboBox>("CboY1")->itemText(119), "119 120岁");
    EXPECT_EQ(Control<QComboBox>("CboY1")->currentText(), "119 120岁");  // the present year lies later
}

// Each refused birth is answered with one message that says what is wrong and what to type
// instead, and casts nothing.
TEST_F(MainWindow, EachRefusedInputShowsItsMessage)
{
    struct Row {
        const char* name;
        const char* year;
        int month, day, hour;
        bool leap;  // a lunar date in a leap month
        QString caption, says;
    };
    const Row rows[] = {
        {"", "1990", 1, 1, 0, false, "提示", "姓名不能为空"},
        {"张三", "0", 1, 1, 0, false, "年份错误", kYearMessage},
        {"张三", "10000", 1, 1, 0, false, "年份错误", kYearMessage},
        {"张三", "-4714", 1, 1, 0, false, "年份错误", kYearMessage},
        {"张三", "19x0", 1, 1, 0, false, "年份错误", kYearMessage},
        // The last hour of the range belongs to a day past it.
        {"张三", "9999", 12, 31, 23, false, "错误", "23时起属于次日，而次日已在9999年之后，无法排盘（最晚可排到9999年12月31日22时59分）"},
        // A leap month the year lacks: the message names the one it has.
        {"张三", "2023", 3, 1, 12, true, "错误", "2023年的闰月是闰二月"},
    };
    for (const Row& row : rows) {
        prompter.shown.clear();
        Control<QRadioButton>(row.leap ? "Rdonl" : "Rdogl")->click();
        Control<QCheckBox>("Chkrun")->setChecked(row.leap);
        TypeBirth(row.year, row.month, row.day, row.hour, 0, QString::fromUtf8(row.name));
        PressCast();
        EXPECT_FALSE(window->cast()) << row.year;
        ASSERT_EQ(prompter.shown.size(), 1u) << row.year;
        EXPECT_EQ(prompter.shown[0].caption, row.caption) << row.year;
        EXPECT_TRUE(prompter.shown[0].text.contains(row.says)) << prompter.shown[0].text.toStdString();
    }
    // Nothing cast yet: annual charts, zoom and saving ask for a chart first.
    prompter.shown.clear();
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    Control<QAction>("actZoomIn")->trigger();
    QTest::mouseClick(Control<QToolButton>("SbtoSave"), Qt::LeftButton);
    EXPECT_EQ(prompter.Messages(), QStringList({"请先排一个本命盘", "请先排一个正确的盘", "请先排一个正确的盘后再保存"}));
    // The leap month the message named is taken.
    Control<QComboBox>("cbom")->setCurrentIndex(1);
    PressCast();
    EXPECT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    Control<QRadioButton>("Rdogl")->click();
    Control<QCheckBox>("Chkrun")->setChecked(false);
    // The ends of the range are taken.
    for (const char* year : {"-4713", "9999"}) {
        prompter.shown.clear();
        TypeBirth(year, 6, 1, 12, 0);
        PressCast();
        for (const Prompt& p : prompter.shown) EXPECT_NE(p.caption, "年份错误") << year;
    }
}

TEST_F(MainWindow, AnnualChartWithAndWithoutDailyHourlyLayers)
{
    CastExample();
    const QImage natal = Chart();
    const QString report = Control<QTextEdit>("Redtziwei")->toHtml();
    Control<QComboBox>("CboY1")->setCurrentIndex(42);  // 2026, 虚岁 43
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(window->engine().state(), ChartState::Annual);
    const QImage annual = Chart();
    EXPECT_NE(annual, natal);
    EXPECT_EQ(Control<QTextEdit>("Redtziwei")->toHtml(), report);

    QCheckBox* dailyHourly = Control<QCheckBox>("ChkRiShi");  // ticking (on its box) recasts with days and hours
    QTest::mouseClick(dailyHourly, Qt::LeftButton, {}, QPoint(8, dailyHourly->height() / 2));
    EXPECT_TRUE(Control<QCheckBox>("ChkRiShi")->isChecked());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.LastMessage().toStdString();
    EXPECT_NE(Chart(), annual);
    Shot("main-annual-daily-hourly");

    // An annual year the list cannot hold in range is refused; the chart stays.
    Control<QComboBox>("CboY1")->setItemData(Control<QComboBox>("CboY1")->currentIndex(), "10000");
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(prompter.shown.back().caption, "年份错误");
    EXPECT_TRUE(prompter.LastMessage().startsWith("流年年份必须在-4713到9999年之间"));
    EXPECT_TRUE(window->cast());
}

// The third page reads the decade and the year of the annual chart on show; the natal report
// stays as it was. 1984-02-05 12:30, a man; the annual date keeps his month and day, and on
// 2027-02-05 the lunar year is still 丙午 (its new year falls on 02-06): nominal age 43, the
// decade of 34–43 at his 田宅宫 (乙亥), the year's Life palace at 午, his natal 夫妻宫.
TEST_F(MainWindow, TheDecadeAndYearPageFollowsTheAnnualChart)
{
    auto* pages = Control<QTabWidget>("PageMain");
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(2), "运限解析");
    auto* period = Control<QTextEdit>("RedtYunXian");
    EXPECT_TRUE(period->toPlainText().startsWith("请排流年盘")) << period->toPlainText().toStdString();

    CastExample();
    EXPECT_TRUE(period->toPlainText().startsWith("请排流年盘"));
    const QString report = Control<QTextEdit>("Redtziwei")->toHtml();
    Control<QComboBox>("CboY1")->setCurrentIndex(43);  // 2027
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(window->engine().state(), ChartState::Annual);
    const QString text = period->toPlainText();
    EXPECT_TRUE(text.startsWith("大限运势：\n☆虚岁34至43岁的大限，大限命宫在本命田宅宫（乙亥）。")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n流年运势：\n☆丙午年，虚岁43，流年命宫在午，落本命夫妻宫")) << text.toStdString();
    EXPECT_FALSE(text.contains('{'));
    EXPECT_EQ(Control<QTextEdit>("Redtziwei")->toHtml(), report);
    // The headings are bold, as in the report.
    QTextCursor cursor(period->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    pages->setCurrentIndex(2);
    Shot("main-period");

    // Another year moves the year reading; the decade stays while the age stays in it.
    Control<QComboBox>("CboY1")->setCurrentIndex(42);  // 2026-02-05, still 乙巳: age 42
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    EXPECT_TRUE(period->toPlainText().contains("☆乙巳年，虚岁42，流年命宫在巳")) << period->toPlainText().toStdString();
    EXPECT_TRUE(period->toPlainText().startsWith("大限运势：\n☆虚岁34至43岁的大限"));

    // A new natal chart has no annual chart yet.
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    EXPECT_TRUE(period->toPlainText().startsWith("请排流年盘"));

    // The page wears the report pane's font and background as they change.
    auto* reportPane = Control<QTextEdit>("Redtziwei");
    QFont font = reportPane->font();
    font.setPointSize(font.pointSize() + 5);
    reportPane->setFont(font);
    reportPane->setStyleSheet("QTextEdit#Redtziwei { background-color: #123456; color: black; }");
    EXPECT_EQ(period->font().pointSize(), font.pointSize());
    EXPECT_EQ(period->styleSheet(), "QTextEdit#RedtYunXian { background-color: #123456; color: black; }");
}

TEST_F(MainWindow, ClickingAStarReadsItAndClickingAPalaceHighlightsIt)
{
    CastExample();
    const ChartData& chart = window->engine().chart();
    const int wealth = PalaceBranch(chart, 4);
    ASSERT_GT(chart.palaces[4].stars.count, 0);
    QTest::mouseClick(Control<ChartImageWidget>("Imgziwei"), Qt::LeftButton, {}, At(wealth, 0, 0));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "简介");
    EXPECT_FALSE(prompter.shown[0].text.isEmpty());
    {
        // What the user sees: the reading in a message box over the chart.
        window->resize(1280, 800);
        QMessageBox box(QMessageBox::Information, "简介", prompter.shown[0].text, QMessageBox::Ok, window.get());
        box.show();
        QApplication::processEvents();
        SaveScreenshot(box, "main-reading-box");
    }

    // A 化 mark reads its star's transformation in the palace it stands in (the one palace only,
    // as ZiweiexClickTest checks for every mark): 甲 gives 廉贞 化禄 in the 夫妻宫.
    const int marriage = PalaceBranch(chart, 2);
    const MarkList& marks = chart.palaces[2].marks[kNatalMarks];
    ASSERT_EQ(marks.count, 1);
    QTest::mouseClick(Control<ChartImageWidget>("Imgziwei"), Qt::LeftButton, {}, At(marriage, marks.entries[0].slot, 3));
    ASSERT_EQ(prompter.shown.size(), 2u);
    const QString mark = prompter.shown[1].text;
    EXPECT_TRUE(mark.startsWith("廉贞化禄")) << mark.toStdString();
    EXPECT_TRUE(mark.contains("3、在夫妻宫：")) << mark.toStdString();
    {
        QMessageBox box(QMessageBox::Information, "简介", mark, QMessageBox::Ok, window.get());
        box.show();
        QApplication::processEvents();
        SaveScreenshot(box, "main-mark-reading-box");
    }
    prompter.shown.clear();

    const QImage before = Chart();
    QTest::mouseClick(Control<ChartImageWidget>("Imgziwei"), Qt::LeftButton, {}, At(wealth, 0, 2));
    EXPECT_EQ(prompter.shown.size(), 0u);
    EXPECT_EQ(window->engine().highlightedPalace(), wealth);
    EXPECT_NE(Chart(), before);
    Shot("main-highlighted-palace");
}

TEST_F(MainWindow, ZoomStopsAtBothLimits)
{
    CastExample();
    // The chart starts fitted to the pane; zooming takes the size in hand and unticks "适合窗口".
    const int fitted = window->chartFontSize();
    ASSERT_LT(fitted, 20);
    const int fittedWidth = Control<ChartImageWidget>("Imgziwei")->width();
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window->chartFontSize(), fitted + 1);
    EXPECT_FALSE(Control<QAction>("actFitChart")->isChecked());
    EXPECT_GT(Control<ChartImageWidget>("Imgziwei")->width(), fittedWidth);
    for (int i = 0; i < 15; ++i) Control<QAction>("actZoomIn")->trigger();
    EXPECT_EQ(window->chartFontSize(), 20);
    for (int i = 0; i < 20; ++i) Control<QAction>("actZoomOut")->trigger();
    EXPECT_EQ(window->chartFontSize(), 7);
    EXPECT_LE(Control<ChartImageWidget>("Imgziwei")->width(), fittedWidth);
    // A larger window no longer changes the size until "适合窗口" is ticked again.
    window->resize(window->width() + 100, window->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(window->chartFontSize(), 7);
    Control<QAction>("actFitChart")->trigger();
    EXPECT_TRUE(Control<QAction>("actFitChart")->isChecked());
    EXPECT_GE(window->chartFontSize(), fitted);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(MainWindow, ChartSettingsApplyAtTheNextCast)
{
    CastExample();
    const QImage before = Chart();
    // "排盘设置": minor and small stars off, confirmed. The chart on screen stays until the next cast.
    prompter.dialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("ChkShowFu")->setChecked(false);
        dialog.findChild<QCheckBox*>("ChkShowXiao")->setChecked(false);
        dialog.findChild<QPushButton*>("BitBtn1")->click();
        return dialog.result();
    });
    Control<QAction>("actChartSettings")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, "dialog");
    EXPECT_EQ(IniFile(home.dat() / "set.ini").ReadInt("ziwei", "showfu", 1), 0);
    EXPECT_EQ(Chart(), before);
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast());
    EXPECT_NE(Chart(), before);
    int minor = 0;
    for (const PalaceRecord& p : window->engine().chart().palaces)
        for (int i = 0; i < p.stars.count; ++i) minor += Star(p.stars.stars[i]).group == StarGroup::Minor ? 1 : 0;
    EXPECT_EQ(minor, 0);

    // "经纬度设置" opens the place editor; closing it changes nothing here.
    prompter.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    Control<QAction>("actPlaces")->trigger();
    EXPECT_EQ(prompter.shown.back().kind, "dialog");
}

TEST_F(MainWindow, ClosingAsksAndReopeningKeepsTheSettings)
{
    CastExample();
    Control<QAction>("actFitChart")->trigger();  // the size the user chose is kept from now on
    const int chosen = window->chartFontSize() + 2;
    Control<QAction>("actZoomIn")->trigger();
    Control<QAction>("actZoomIn")->trigger();
    ChooseProvince(0);
    Control<QComboBox>("cbodiC")->setCurrentIndex(1);
    window->resize(900, 600);
    prompter.fonts.push_back(QFont("楷体", 12));
    Control<QAction>("actReportFont")->trigger();
    prompter.colours.push_back(QColor(255, 255, 0));
    Control<QAction>("actReportColour")->trigger();
    EXPECT_EQ(prompter.Messages(), QStringList({"设置完成", "设置完成"}));

    prompter.answers.push_back(false);  // declining keeps the window and writes nothing
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(home.dat() / "zdinit.ini"));
    EXPECT_EQ(prompter.shown.back().caption, "关闭");
    EXPECT_EQ(prompter.shown.back().text, "确定要关闭软件吗？");

    Close();
    const IniFile saved(home.dat() / "zdinit.ini");
    EXPECT_EQ(saved.ReadInt("panel", "fsize", 0), chosen);
    EXPECT_FALSE(saved.ReadBool("panel", "fit", true));
    EXPECT_EQ(saved.ReadInt("minggao", "bcolor", 0), 0x00FFFF);  // yellow, red in the low byte
    EXPECT_EQ(saved.ReadInt("minggao", "fsize", 0), 12);
    EXPECT_EQ(saved.ReadInt("window", "width", 0), 900);

    Open();
    EXPECT_EQ(window->width(), 900);
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "厦门");
    EXPECT_EQ(Control<QTextEdit>("Redtziwei")->font().pointSize(), 12);
    EXPECT_EQ(window->reportFontName(), "楷体");
    CastExample();
    EXPECT_EQ(window->chartFontSize(), chosen);
    EXPECT_FALSE(Control<QAction>("actFitChart")->isChecked());

    // "默认" restores the report pane's look.
    Control<QAction>("actReportDefault")->trigger();
    EXPECT_EQ(window->reportFontName(), "宋体");
    EXPECT_EQ(Control<QTextEdit>("Redtziwei")->font().pointSize(), 10);
}

TEST_F(MainWindow, SkinsStyleTheWindowAndAreRemembered)
{
    CastExample();
    // Each skin's look is seen in MainWindowInput.EverySkinStylesTheWindowAndKeepsThePanelReadable.
    const QList<QAction*> items = Control<QMenu>("menuSkins")->actions();
    items[2]->trigger();
    const IniFile ini(home.dat() / "zdinit.ini");
    EXPECT_TRUE(ini.ReadBool("window", "skined", false));
    EXPECT_EQ(QString::fromStdString(ini.ReadString("window", "skinname", "")), items[2]->text());

    // A skin file gone since start-up: the message, and the skin stays as it was.
    const QString sheet = qApp->styleSheet();
    std::filesystem::remove(home.path() / "skins" / (items[0]->text().toStdString() + ".skn"));
    items[0]->trigger();
    EXPECT_EQ(prompter.LastMessage(), "对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！");
    EXPECT_EQ(qApp->styleSheet(), sheet);

    // Reopening brings the skin back; "系统默认" switches styling off.
    Close();
    qApp->setStyleSheet({});
    Open();
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    Control<QMenu>("menuSkins")->actions().back()->trigger();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(IniFile(home.dat() / "zdinit.ini").ReadBool("window", "skined", true));
}

TEST_F(MainWindow, QtOwnButtonsSpeakChinese)
{
    QMessageBox box(QMessageBox::Information, "关闭", "确定要关闭软件吗？", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "是(&Y)");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "否(&N)");
    box.show();
    QApplication::processEvents();
    SaveScreenshot(box, "qt-question-box");
}

TEST_F(MainWindow, FindingAPlaceByPartOfItsNameSelectsProvinceAndCity)
{
    Control<QLineEdit>("EdtFindPlace")->setFocus();
    QInputMethodEvent compose;
    compose.setCommitString("州");
    QApplication::sendEvent(Control<QLineEdit>("EdtFindPlace"), &compose);
    QCompleter* finder = Control<QCompleter>("PlaceFinder");
    QAbstractItemModel* found = finder->model();
    ASSERT_EQ(found->rowCount(), 2);
    EXPECT_EQ(found->index(0, 0).data().toString(), "福州（福建省）");
    EXPECT_EQ(found->index(1, 0).data().toString(), "广州（广东省）");
    // The pop-up is as wide as its places and opens leftwards, into the window.
    QWidget* popup = finder->popup();
    ASSERT_TRUE(popup->isVisible());
    SaveScreenshot(*popup, "main-place-finder-popup");
    EXPECT_GE(popup->width(), popup->fontMetrics().horizontalAdvance("广州（广东省）"));
    const QLineEdit* field = Control<QLineEdit>("EdtFindPlace");
    EXPECT_LE(popup->geometry().right(), field->mapToGlobal(QPoint(field->width(), 0)).x());
    EXPECT_GE(popup->geometry().left(), window->geometry().left());
    emit finder->activated(found->index(1, 0));
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->currentText(), "广东省");
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "广州");
    // The lists show the place now; the finder keeps no stale text.
    EXPECT_TRUE(field->text().isEmpty());
    QApplication::sendEvent(Control<QLineEdit>("EdtFindPlace"), &compose);
    ChooseProvince(0);
    EXPECT_TRUE(field->text().isEmpty());
    ChooseProvince(18);
    Control<QComboBox>("cbodiC")->setCurrentIndex(0);
    CastExample();
    EXPECT_EQ(std::string(window->engine().input().place), "广东省-广州");
    // A province without places in the file stands as "未知地" at 120° / 30°.
    ChooseProvince(3);
    ASSERT_EQ(Control<QComboBox>("cbodiC")->count(), 1);
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "未知地");
    CastExample();
    EXPECT_FLOAT_EQ(window->engine().input().longitude, 120.0f);
    EXPECT_FLOAT_EQ(window->engine().input().latitude, 30.0f);
    EXPECT_EQ(window->engine().input().place, "未知地");
}

TEST_F(MainWindow, ThePlaceFileIsReadOncePerRunAndAgainAfterThePlaceEditorChangedIt)
{
    const auto found = [this](const char* part) {
        QLineEdit* find = Control<QLineEdit>("EdtFindPlace");
        find->clear();
        QInputMethodEvent compose;
        compose.setCommitString(part);
        QApplication::sendEvent(find, &compose);
        return Control<QCompleter>("PlaceFinder")->model()->rowCount();
    };
    // A place written to the file behind the window's back: neither a province pick nor the
    // finder reads the file again.
    IniFile(home.dat() / "dili.ini").WriteString("广东省", "深圳", "114:3*22:32");
    QComboBox* province = Control<QComboBox>("cbodiZ");
    province->setCurrentIndex(18);
    emit province->activated(18);
    EXPECT_EQ(Control<QComboBox>("cbodiC")->count(), 1);
    EXPECT_EQ(found("深"), 0);

    // A place the editor adds: the panel reads the file again, with both new places.
    prompter.dialogs.push_back([](QDialog& editor) {
        FindControl<QComboBox>(editor, "CboSheng")->setCurrentIndex(18);
        FindControl<QLineEdit>(editor, "LedtShiName")->setText("汕头");
        FindControl<QLineEdit>(editor, "LedtJingDu")->setText("116");
        FindControl<QLineEdit>(editor, "LedtJingFen")->setText("40");
        FindControl<QLineEdit>(editor, "LedtWeiDu")->setText("23");
        FindControl<QLineEdit>(editor, "LedtWeiFen")->setText("21");
        FindControl<QPushButton>(editor, "BtoAdd")->click();
        return int(QDialog::Rejected);
    });
    Control<QAction>("actPlaces")->trigger();
    EXPECT_EQ(prompter.LastMessage(), "完成");
    QComboBox* city = Control<QComboBox>("cbodiC");
    ASSERT_EQ(city->count(), 3);
    EXPECT_EQ(city->currentText(), "广州");  // the chosen city stays chosen
    EXPECT_EQ(found("深"), 1);
    city->setCurrentIndex(city->findText("汕头"));
    CastExample();
    EXPECT_EQ(std::string(window->engine().input().place), "广东省-汕头");
    EXPECT_FLOAT_EQ(window->engine().input().longitude, 116 + 40 / 60.0f);
}

TEST_F(MainWindow, SettingsThatCannotBeWrittenAreSaidNotHidden)
{
    // A folder where the settings file should be: no write can replace it.
    std::filesystem::create_directories(home.dat() / "zdinit.ini");
    Close();
    Open();
    Control<QMenu>("menuSkins")->actions().front()->trigger();
    ASSERT_FALSE(prompter.Messages().isEmpty());
    EXPECT_TRUE(prompter.LastMessage().startsWith("无法写入设置文件")) << prompter.LastMessage().toStdString();
    EXPECT_EQ(prompter.shown.back().caption, "错误");
    prompter.shown.clear();
    Close();
    EXPECT_TRUE(prompter.LastMessage().startsWith("无法写入设置文件"));
}

TEST_F(MainWindow, SavedPaneSizesHaveTheirLowerBounds)
{
    Close();
    {
        IniFile ini(home.dat() / "zdinit.ini");
        ASSERT_EQ(ini.WriteInt("window", "width", 900), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "height", 500), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "treewid", 12), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "pinghei", 5), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "sheng", 0), FileStatus::Ok);
        ASSERT_EQ(ini.WriteInt("window", "shi", 7), FileStatus::Ok);  // 福建省 has two places here
    }
    Open();
    EXPECT_EQ(window->size(), QSize(900, 500));
    EXPECT_EQ(Control<QTreeWidget>("Tree")->width(), 30);
    EXPECT_EQ(Control<QTextEdit>("RedtPingYu")->height(), 20);
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "福州");
}

TEST_F(MainWindow, TheCalendarCastsTheDayItShowsAndTheHelpOpens)
{
    Control<QAction>("actCalendar")->trigger();
    TFrmWnl* calendar = window->findChild<TFrmWnl*>();
    ASSERT_NE(calendar, nullptr);
    calendar->ShowDate({-120, 3, 15, 23, 10});
    calendar->Cast();
    ASSERT_TRUE(window->cast());
    EXPECT_EQ(Control<QLineEdit>("EdtYear")->text(), "-120");
    const MDateTime birth = window->engine().clockBirth();
    EXPECT_EQ(birth.year, -119);  // 120 BC in astronomical numbering
    EXPECT_EQ(birth.month, 3);
    EXPECT_EQ(birth.day, 15);
    EXPECT_EQ(birth.hour, 23);
    EXPECT_FALSE(Control<QRadioButton>("Rdonl")->isChecked());

    prompter.dialogs.push_back([](QDialog& help) { return help.windowTitle().isEmpty() ? 0 : 1; });
    Control<QAction>("actHelp")->trigger();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, "dialog");
    EXPECT_EQ(Control<ChartImageWidget>("Imgziwei")->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(Control<QTextEdit>("RedtPingYu")->contextMenuPolicy(), Qt::CustomContextMenu);
}
