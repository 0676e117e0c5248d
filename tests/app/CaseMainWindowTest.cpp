// The cases in the main window, end to end: cast and save new twice (the second comment named
// with "_0"), view the first from the tree, edit and save it as stored, delete it on screen.
#include "MainWindowFixture.h"
#include "app/CaseTreeView.h"
#include "casetree/CategoryList.h"
#include "render/RtfReader.h"
#include "DoubleClick.h"
#include "FindControl.h"
#include "ScriptedPrompter.h"
#include "Screenshots.h"
#include "TempHome.h"
#include "app/UntFLei.h"
#include "app/UntMain.h"

#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;

namespace {

class CaseMainWindow : public MainWindow {
protected:
    // Types a birth (1984-02-05 12:30) under `name` and casts it with "本命盘".
    void Cast(const char* name)
    {
        TypeBirth("1984", 2, 5, 12, 30, QString::fromUtf8(name));
        PressCast();
    }
};

// Answers the category picker: checks what it preselects, then takes `category` (or the
// preselected one when null).
std::function<int(QDialog&)> Pick(const char* category, QString* preselected = nullptr)
{
    return [category, preselected](QDialog& d) {
        auto* box = FindControl<QComboBox>(d, "CboFenLei");
        if (preselected) *preselected = box->currentText();
        SaveScreenshot(d, "category_picker_in_save_flow");
        if (category) box->setEditText(QString::fromUtf8(category));
        FindControl<QPushButton>(d, "BtnOk")->click();
        return d.result();
    };
}

// 存新 makes the case on screen the stored case: the button reads "存旧" in blue, Ctrl+S
// overwrites it after asking (no second record, no "_0" comment). Saving the same person again
// as a new case asks first; the picker preselects the category used last.
TEST_F(CaseMainWindow, SaveNewThenTheCaseOnScreenIsTheStoredCase)
{
    CaseTreeView& tree = *Control<CaseTreeView>("Tree");
    QToolButton& save = *Control<QToolButton>("SbtoSave");
    QTextEdit& comment = *Control<QTextEdit>("RedtPingYu");
    Cast("张三");
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    comment.setPlainText("第一条评语");
    QString preselected;
    prompter.dialogs = {Pick("客户", &preselected)};
    save.click();
    EXPECT_EQ(preselected, "临时保存");
    EXPECT_EQ(save.text(), "存旧");
    EXPECT_TRUE(save.styleSheet().contains("blue"));
    EXPECT_FALSE(comment.document()->isModified());
    ASSERT_NE(tree.CaseItem(0), nullptr);
    EXPECT_EQ(tree.CaseItem(0)->text(0), "张三  公1984-2-5|0");
    window->resize(1280, 800);
    QApplication::processEvents();
    SaveScreenshot(*window, "save_flow_after_save_new");

    // Ctrl+S again: the stored case is overwritten after asking, never filed twice.
    comment.selectAll();
    comment.textCursor().insertText("第二次的评语");
    prompter.answers = {true};
    Control<QAction>("actSaveCase")->trigger();
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text, "要修改“张三”这条记录吗？");
    EXPECT_EQ(prompter.LastMessage(), "已保存编辑后的命例。");
    EXPECT_EQ(fs::file_size(home.path() / "dat" / "ZiWei.dat"), 152u);
    EXPECT_FALSE(fs::exists(home.path() / "ZiWei_f" / "张三_198402051230_0.rtf"));
    QFile file(QString::fromStdString((home.path() / "ZiWei_f" / "张三_198402051230.rtf").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(file.readAll()), "第二次的评语");
    EXPECT_EQ(tree.CategoryItem(0)->childCount(), 1);

    // "新建", the same person cast again and "存新": asked first; No files nothing.
    prompter.answers = {true};
    QTest::mouseClick(Control<QPushButton>("BtoNew"), Qt::LeftButton);
    EXPECT_EQ(save.text(), "存新");
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast());
    prompter.answers = {false};
    save.click();
    EXPECT_EQ(prompter.shown.back().text,
              "“客户”类别中已存有同一人（姓名、性别、出生时间都相同）：张三  公1984-2-5|0\n仍要再存一条新命例吗？");
    EXPECT_EQ(prompter.shown.back().icon, PromptIcon::Warning);
    EXPECT_EQ(fs::file_size(home.path() / "dat" / "ZiWei.dat"), 152u);
    // Yes: a second case, the picker preselecting "客户", the category used last.
    prompter.answers = {true};
    prompter.dialogs = {Pick(nullptr, &preselected)};
    save.click();
    EXPECT_EQ(preselected, "客户");
    EXPECT_EQ(tree.CategoryItem(0)->childCount(), 2);
    EXPECT_TRUE(fs::exists(home.path() / "ZiWei_f" / "张三_198402051230_0.rtf"));
    EXPECT_EQ(save.text(), "存旧");

}

// View, edit and "存旧"; deleting the case on screen empties the report and wants a new cast.
TEST_F(CaseMainWindow, ViewEditSaveStoredAndDeleteOnScreen)
{
    CaseTreeView& tree = *Control<CaseTreeView>("Tree");
    Cast("张三");
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    Control<QTextEdit>("RedtPingYu")->setPlainText("第一条评语");
    prompter.dialogs = {Pick("朋友")};
    Control<QToolButton>("SbtoSave")->click();

    // View it after "新建": the stored case with its comment.
    prompter.answers = {true};
    QTest::mouseClick(Control<QPushButton>("BtoNew"), Qt::LeftButton);
    EXPECT_EQ(Control<QTextEdit>("RedtPingYu")->toPlainText(), "输入自己的评语：");
    EXPECT_FALSE(window->cast());
    tree.Select(tree.CaseItem(0));
    tree.actView->trigger();
    EXPECT_TRUE(window->cast());
    EXPECT_EQ(Control<QLineEdit>("EdtYear")->text(), "1984");
    EXPECT_EQ(Control<QComboBox>("cbom")->currentIndex(), 1);
    EXPECT_EQ(Control<QTextEdit>("RedtPingYu")->toPlainText(), "第一条评语");
    EXPECT_EQ(Control<QToolButton>("SbtoSave")->text(), "存旧");
    window->resize(1280, 800);
    QApplication::processEvents();
    SaveScreenshot(*window, "main_window_case_viewed");

    // Edit the year and the comment, cast, "存旧".
    Control<QLineEdit>("EdtYear")->setText("1985");
    QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton);
    ASSERT_TRUE(window->cast());
    Control<QTextEdit>("RedtPingYu")->selectAll();
    Control<QTextEdit>("RedtPingYu")->textCursor().insertText("改过的评语");
    prompter.answers = {true};
    Control<QToolButton>("SbtoSave")->click();
    EXPECT_EQ(prompter.LastMessage(), "已保存编辑后的命例。");
    EXPECT_EQ(tree.CaseItem(0)->text(0), "张三  公1985-2-5|0");
    QFile comment(QString::fromStdString((home.path() / "ZiWei_f" / "张三_198402051230.rtf").string()));
    ASSERT_TRUE(comment.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(comment.readAll()), "改过的评语");

    // Delete it on screen: the report empties and the next save wants a chart.
    tree.Select(tree.CaseItem(0));
    tree.UpdateMenu();
    prompter.answers = {true, true};
    tree.actDeleteCase->trigger();
    EXPECT_EQ(prompter.shown.back().text, "确定要删除当前正在查看的命例吗？");
    EXPECT_EQ(tree.CategoryItem(0)->childCount(), 0);
    EXPECT_FALSE(window->cast());
    EXPECT_TRUE(Control<QTextEdit>("Redtziwei")->toPlainText().isEmpty());
    Control<QToolButton>("SbtoSave")->click();
    EXPECT_EQ(prompter.LastMessage(), "请先排一个正确的盘后再保存");

}

// A comment typed for one person never goes with the next: casting another name asks about it
// (No lets it go) and starts with the preset comment; a stored case with a changed comment is
// not left by a double click without the question, and its Yes saves the case that was on screen.
TEST_F(CaseMainWindow, LeavingACaseWithAChangedCommentAlwaysAsks)
{
    CaseTreeView& tree = *Control<CaseTreeView>("Tree");
    QTextEdit& comment = *Control<QTextEdit>("RedtPingYu");
    const auto type = [&](const char* text) {
        comment.selectAll();
        comment.textCursor().insertText(QString::fromUtf8(text));
    };
    Cast("甲");
    ASSERT_TRUE(window->cast());
    type("甲的评语");
    Cast("甲");  // the same person again: the comment stays
    EXPECT_EQ(comment.toPlainText(), "甲的评语");
    prompter.answers = {false};  // save 甲's comment? No
    Cast("乙");
    EXPECT_EQ(prompter.shown.back().text, "当前评语文本已改变，要保存吗？");
    EXPECT_TRUE(window->cast());
    EXPECT_EQ(comment.toPlainText(), "输入自己的评语：");
    EXPECT_FALSE(comment.document()->isModified());

    type("乙的评语");
    prompter.dialogs = {Pick("客户")};
    Control<QToolButton>("SbtoSave")->click();
    Cast("丙");  // 乙 is saved and unchanged: nothing to ask
    EXPECT_EQ(comment.toPlainText(), "输入自己的评语：");
    EXPECT_EQ(Control<QToolButton>("SbtoSave")->text(), "存新");
    type("丙的评语");
    prompter.answers = {true};  // save 丙's comment? Yes: the picker files 丙
    prompter.dialogs = {Pick("客户")};
    tree.Select(tree.CaseItem(0));
    DoubleClick(*tree.viewport(), tree.visualItemRect(tree.CaseItem(0)).center());
    ASSERT_EQ(tree.CategoryItem(0)->childCount(), 2);
    EXPECT_EQ(Control<QLineEdit>("Edtname")->text(), "乙");
    EXPECT_EQ(comment.toPlainText(), "乙的评语");
    QFile file(QString::fromStdString((home.path() / "ZiWei_f" / "丙_198402051230.rtf").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(file.readAll()), "丙的评语");

    // 乙's comment changed, then a double click on 丙: asked; the Yes saves 乙, not 丙.
    type("乙的新评语");
    prompter.answers = {true, true};  // save? overwrite 乙?
    DoubleClick(*tree.viewport(), tree.visualItemRect(tree.CaseItem(1)).center());
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 3].text, "当前评语文本已改变，要保存吗？");
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text, "要修改“乙”这条记录吗？");
    QFile yi(QString::fromStdString((home.path() / "ZiWei_f" / "乙_198402051230.rtf").string()));
    ASSERT_TRUE(yi.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(yi.readAll()), "乙的新评语");
    EXPECT_EQ(Control<QLineEdit>("Edtname")->text(), "丙");

    // Closing with a changed comment asks too; a cancelled save keeps the window open.
    type("丙的新评语");
    prompter.answers = {true, true, false};  // close? save the comment? overwrite 丙? No
    EXPECT_FALSE(window->close());
    prompter.answers = {true, false};  // close? save the comment? No: it goes, as the user said
    EXPECT_TRUE(window->close());
    window.reset();
}

// A comment typed with no chart to save it with: leaving asks whether to let it go.
TEST_F(CaseMainWindow, ACommentWithoutAChartIsLetGoOnlyWhenTheUserSaysSo)
{
    QTextEdit& comment = *Control<QTextEdit>("RedtPingYu");
    comment.selectAll();
    comment.textCursor().insertText("还没排盘就写的评语");
    prompter.answers = {true, false};  // close? let the comment go? No
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.shown.back().text, "当前评语文本已改变，但还没有排好的盘，无法保存。要放弃这段评语吗？");
    // Cast now: the comment goes with the first person cast.
    Cast("张三");
    ASSERT_TRUE(window->cast());
    EXPECT_EQ(comment.toPlainText(), "还没排盘就写的评语");
    prompter.answers = {true, false};  // close? save the comment? No
    EXPECT_TRUE(window->close());
    window.reset();
}

// Categories made by saving are remembered at once: the second "存新" offers them, an emptied one
// survives "显示全部命例" and the next start.
TEST_F(CaseMainWindow, CategoriesMadeBySavingAreRemembered)
{
    CaseTreeView& tree = *Control<CaseTreeView>("Tree");
    const auto castAndSave = [&](const char* name, std::function<int(QDialog&)> pick) {
        Cast(name);
        ASSERT_TRUE(window->cast());
        prompter.dialogs = {std::move(pick)};
        Control<QToolButton>("SbtoSave")->click();
    };
    castAndSave("甲", Pick("同事"));
    QStringList offered;
    castAndSave("乙", [&](QDialog& d) {
        auto* box = FindControl<QComboBox>(d, "CboFenLei");
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        EXPECT_EQ(box->currentText(), "同事");
        SaveScreenshot(d, "category_picker_second_save");
        box->setEditText("朋友");
        FindControl<QPushButton>(d, "BtnOk")->click();
        return d.result();
    });
    EXPECT_EQ(offered, (QStringList{"同事", "临时保存"}));

    // 甲 moves to 朋友: 同事 is empty, and stays through "显示全部命例" and a restart.
    tree.Select(tree.CaseItem(0));
    tree.UpdateMenu();
    tree.moveMenu()->actions()[0]->trigger();
    ASSERT_EQ(tree.CategoryItem(0)->text(0), "同事");
    EXPECT_EQ(tree.CategoryItem(0)->childCount(), 0);
    tree.actShowAll->trigger();
    ASSERT_EQ(tree.root()->childCount(), 2);
    EXPECT_EQ(tree.CategoryItem(0)->text(0), "同事");
    Close();
    Open();
    CaseTreeView& again = *Control<CaseTreeView>("Tree");
    ASSERT_EQ(again.root()->childCount(), 2);
    EXPECT_EQ(again.CategoryItem(0)->text(0), "同事");
    EXPECT_EQ(again.CategoryItem(1)->text(0), "朋友");
}

// The window's own settings writes (a skin chosen) read the file again, so they never put back
// the category list the window opened with.
TEST_F(CaseMainWindow, ACategorySavedDuringTheRunSurvivesTheWindowsOwnSettingsWrites)
{
    CaseTreeView& tree = *Control<CaseTreeView>("Tree");
    tree.setCurrentItem(tree.root());
    prompter.texts.push_back(QString::fromUtf8("同事"));
    tree.actAddCategory->trigger();
    ASSERT_EQ(tree.SaveCategories(true), FileStatus::Ok);

    Control<QMenu>("menuSkins")->actions().back()->trigger();  // "系统默认": a settings write that leaves no skin behind
    const std::vector<std::string> saved = CategoryList(home.dat() / "zdinit.ini").Read();
    EXPECT_NE(std::find(saved.begin(), saved.end(), "同事"), saved.end());
}

}  // namespace
