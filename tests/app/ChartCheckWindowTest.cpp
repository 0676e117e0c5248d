// 排盘核对 from the main window, as a practitioner uses it: cast a birth, open the check from the
// options menu, read what each setting and the neighbouring hours change and how close the birth
// is to the next 时辰, then pick another 时辰 in the hour table and have it cast. The birth is the
// 戊 year chart worked by hand in tests/core/check/ChartCheckTest.cpp, a few minutes before 未.
#include "MainWindowFixture.h"
#include "app/UntCheck.h"
#include "base/Sexagenary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ChartCheckWindow : public MainWindow {
protected:
    // 1998-04-08 (lunar 三月十二 of 戊寅) at 12:55, five minutes before 未.
    void CastBirth()
    {
        TypeBirth("1998", 4, 8, 12, 55);
        PressCast();
        ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    }
};

QTreeWidgetItem* TopItem(QTreeWidget& tree, const QString& title)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (tree.topLevelItem(i)->text(0) == title) return tree.topLevelItem(i);
    return nullptr;
}

QStringList Children(const QTreeWidgetItem& item)
{
    QStringList lines;
    for (int i = 0; i < item.childCount(); ++i) lines << item.child(i)->text(0);
    return lines;
}

void ShowPage(QDialog& dialog, int page, const QString& screenshot)
{
    FindControl<QTabWidget>(dialog, "PageCheck")->setCurrentIndex(page);
    QApplication::processEvents();
    SaveScreenshot(dialog, screenshot);
}

}  // namespace

TEST_F(ChartCheckWindow, ReadTheCheckAndCastAnotherHour)
{
    CastBirth();
    prompter.dialogs.push_back([](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "排盘核对");

        // 设置核对: the 戊 variant moves 化科 from 右弼 to 太阳; 真太阳时 at 120°E changes nothing.
        auto& options = *FindControl<QTreeWidget>(dialog, "TreeOptions");
        QTreeWidgetItem* wu = TopItem(options, "戊干四化 贪阴阳机");
        EXPECT_NE(wu, nullptr);
        if (wu) {
            EXPECT_EQ(wu->text(1), "3处变化");
            EXPECT_EQ(Children(*wu), (QStringList{"四化 太阳 无→科（迁移）", "四化 右弼 科→无（夫妻）",
                                                  "宫干四化 财帛宫（戊午）化科 右弼→太阳"}));
        }
        QTreeWidgetItem* trueSolar = TopItem(options, "使用时间 真太阳时");
        EXPECT_NE(trueSolar, nullptr);
        if (trueSolar) {
            EXPECT_EQ(trueSolar->text(1), "无变化");
        }
        EXPECT_EQ(TopItem(options, "区分夜、早子时"), nullptr);  // no birth at 23:xx
        ShowPage(dialog, 0, "check-options");

        // 相邻时辰: the boundary five minutes after the birth, said in clock time.
        auto& boundaries = *FindControl<QListWidget>(dialog, "ListBoundaries");
        EXPECT_EQ(boundaries.count(), 6);
        EXPECT_EQ(boundaries.item(1)->text(), "时辰：出生时间在 13:00 之前为午时，之后为未时（出生后5分钟）");
        auto& hours = *FindControl<QTreeWidget>(dialog, "TreeHours");
        EXPECT_EQ(hours.topLevelItemCount(), 2);
        EXPECT_EQ(hours.topLevelItem(1)->text(0), "后一时辰 14:55（未时）");
        ShowPage(dialog, 1, "check-hours");

        // 时辰对照: twelve rows, the birth's 午 marked and chosen; pick 子 and cast it.
        auto& table = *FindControl<QTableWidget>(dialog, "TblHours");
        auto& cast = *FindControl<QPushButton>(dialog, "BtnCastHour");
        ShowPage(dialog, 2, "check-table");
        EXPECT_EQ(table.rowCount(), 12);
        EXPECT_EQ(table.item(6, 0)->text(), "午时（本盘）");
        EXPECT_EQ(table.currentRow(), 6);
        EXPECT_EQ(table.item(0, 1)->text(), "23:00–00:59");
        EXPECT_EQ(table.item(0, 2)->text(), "丙辰");
        EXPECT_TRUE(cast.isEnabled());
        table.setCurrentCell(0, 0);
        cast.click();
        return dialog.result();
    });
    Control<QAction>("actChartCheck")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, "dialog");

    // The 子 hour, at its middle, filled into the panel and cast: 命宫 at 辰 (丙辰).
    ASSERT_TRUE(window->cast());
    EXPECT_EQ(Control<QComboBox>("cbos")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cbomin")->currentIndex(), 0);
    EXPECT_EQ(window->engine().clockBirth(), (MDateTime{1998, 4, 8, 0, 0}));
    EXPECT_EQ(CycleName(window->engine().chart().palaces[0].stemBranch), "丙辰");
    Shot("check-cast-hour");
}

TEST_F(ChartCheckWindow, ClosingTheCheckKeepsTheChart)
{
    CastBirth();
    const MDateTime before = window->engine().clockBirth();
    prompter.dialogs.push_back([](QDialog& dialog) {
        // The pick is made on the hour table's page only.
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "BtnCastHour")->isEnabled());
        FindControl<QPushButton>(dialog, "BtnClose")->click();
        return dialog.result();
    });
    Control<QAction>("actChartCheck")->trigger();
    EXPECT_EQ(window->engine().clockBirth(), before);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ChartCheckWindow, TheCheckNeedsAChart)
{
    Control<QAction>("actChartCheck")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, "message");
    EXPECT_EQ(prompter.shown[0].text, "请先排一个本命盘");
}
