// The case tree, the current case, the category picker, the search dialog and the case-file
// tools, driven as a user drives them; every question is answered by a scripted prompter.
#include "app/CaseDesk.h"
#include "app/CaseTreeView.h"
#include "casetree/CategoryList.h"
#include "currentcase/CurrentCase.h"
#include "render/RtfReader.h"
#include "FindControl.h"
#include "ScriptedPrompter.h"
#include "Screenshots.h"
#include "TempHome.h"
#include "app/UntFLei.h"
#include "app/UntSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Readable failures for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers the category picker with a name.
std::function<int(QDialog&)> PickCategory(const char* name)
{
    return [name](QDialog& d) {
        auto& picker = static_cast<TFrmFenLei&>(d);
        FindControl<QComboBox>(picker, "CboFenLei")->setEditText(T(name));
        FindControl<QPushButton>(picker, "BtnOk")->click();
        return d.result();
    };
}

// A window holding what the main window holds of cases: the tree, the comment pane and the
// save button; casting is a hook that succeeds.
class CaseWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(store.Open(home.path()), DbStatus::Ok);
        ASSERT_EQ(CategoryList(Settings()).WriteAll({"临时保存", "朋友", "家人"}), FileStatus::Ok);
        window.resize(420, 520);
        tree = new CaseTreeView(store, Settings(), prompter, &current, &window);
        comment = new QTextEdit(&window);
        saveButton = new QToolButton(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(tree, 1);
        auto* side = new QVBoxLayout;
        side->addWidget(comment);
        side->addWidget(saveButton);
        layout->addLayout(side, 1);
        desk = new CaseDesk(&window, store, Settings(), prompter, *tree, current, *comment, *saveButton);
        desk->SetHooks({[this](const CaseRecord& r) {
                            shownNames.push_back(r.name);
                            return true;
                        },
                        [this] { ++clearedScreens; }, [this] { ++deletedOnScreen; }});
        tree->FillNewest();
    }

    fs::path Settings() const { return home.dat() / "zdinit.ini"; }
    fs::path Comment(const std::string& name) const { return home.path() / "ZiWei_f" / (name + ".rtf"); }

    void Cast(const char* name, int16_t year = 1990, bool male = true) { Cast(name, {year, 5, 1, 8, 30}, male); }
    void Cast(const char* name, MDateTime birth, bool male)
    {
        ChartInput in;
        in.name = name;
        in.birth = birth;
        in.isMale = male;
        if (desk->BeforeCast(in)) desk->Cast(in, true);
    }
    // Opens the search dialog from the tree and runs `steps` in it.
    void DriveSearch(std::function<void(TFrmSearch&)> steps)
    {
        prompter.dialogs.push_back([steps](QDialog& d) {
            steps(static_cast<TFrmSearch&>(d));
            return d.result();
        });
        tree->actSearch->trigger();
    }
    void SaveNew(const char* category)
    {
        prompter.dialogs.push_back(PickCategory(category));
        desk->Save();
    }
    QStringList Children(QTreeWidgetItem* item) const
    {
        QStringList out;
        for (int i = 0; item && i < item->childCount(); ++i) out << item->child(i)->text(0);
        return out;
    }
    void Select(QTreeWidgetItem* item)
    {
        tree->Select(item);
        tree->UpdateMenu();
    }

    TempHome home;
    MDataBase store;
    CurrentCase current{store};
    ScriptedPrompter prompter;
    QWidget window;
    CaseTreeView* tree = nullptr;
    QTextEdit* comment = nullptr;
    QToolButton* saveButton = nullptr;
    CaseDesk* desk = nullptr;
    std::vector<std::string> shownNames;
    int clearedScreens = 0;
    int deletedOnScreen = 0;
};

TEST_F(CaseWindow, SaveNewTwiceViewEditSaveStoredAndNew)
{
    EXPECT_EQ(saveButton->text(), T("存新"));
    desk->Save();
    EXPECT_EQ(prompter.LastMessage(), T("请先排一个正确的盘后再保存"));

    Cast("张三");
    comment->setPlainText(T("命主天机，多思虑。"));
    SaveNew("朋友");
    EXPECT_EQ(current.Mode(), CaseMode::Stored);
    EXPECT_EQ(saveButton->text(), T("存旧"));
    // The same person once more as a new case: asked first, then a second record and comment.
    prompter.answers = {true};
    desk->New();
    Cast("张三");
    prompter.answers = {true};
    SaveNew("朋友");
    EXPECT_TRUE(prompter.shown[prompter.shown.size() - 2].text.startsWith(T("“朋友”类别中已存有同一人")));
    EXPECT_TRUE(fs::exists(Comment("张三_199005010830")));
    EXPECT_TRUE(fs::exists(Comment("张三_199005010830_0")));
    EXPECT_EQ(Children(tree->CategoryItem(1)), (QStringList{T("张三  公1990-5-1|0"), T("张三  公1990-5-1|1")}));

    // View the first: its comment comes back through the RTF reader.
    comment->setPlainText("x");
    Select(tree->CaseItem(0));
    ASSERT_TRUE(tree->actView->isEnabled());
    tree->actView->trigger();
    EXPECT_EQ(shownNames, std::vector<std::string>{"张三"});
    EXPECT_EQ(comment->toPlainText(), T("命主天机，多思虑。"));
    EXPECT_EQ(saveButton->text(), T("存旧"));
    EXPECT_TRUE(saveButton->styleSheet().contains("blue"));
    SaveScreenshot(window, "case_tree_viewed");

    // Edit: a new year and comment, then "存旧" overwrites the same record and comment name.
    Cast("张三", 1991);
    comment->setPlainText(T("改过的评语"));
    prompter.answers = {true};
    desk->Save();
    EXPECT_EQ(prompter.shown.back().text, T("已保存编辑后的命例。"));
    EXPECT_EQ(tree->CaseItem(0)->text(0), T("张三  公1991-5-1|0"));
    QFile file(QString::fromStdString(Comment("张三_199005010830").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(file.readAll()), T("改过的评语"));
    EXPECT_FALSE(comment->document()->isModified());

    // New: asks, empties the screen, back to "存新".
    prompter.answers = {true};
    desk->New();
    EXPECT_EQ(clearedScreens, 2);
    EXPECT_EQ(comment->toPlainText(), T("输入自己的评语："));
    EXPECT_EQ(saveButton->text(), T("存新"));
    EXPECT_FALSE(saveButton->styleSheet().contains("blue"));
}

TEST_F(CaseWindow, UnsavedCommentIsAskedAboutAndSavesTheCaseOnScreen)
{
    Cast("甲");
    SaveNew("朋友");
    Cast("乙");
    SaveNew("家人");
    Select(tree->CaseItem(0));
    tree->actView->trigger();
    comment->selectAll();
    comment->textCursor().insertText(T("甲的评语"));  // typed: modified
    Select(tree->CaseItem(1));
    prompter.answers = {true, true};       // save the comment? overwrite 甲?
    tree->actView->trigger();
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 3].text, T("当前评语文本已改变，要保存吗？"));
    QFile file(QString::fromStdString(Comment("甲_199005010830").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(file.readAll()), T("甲的评语"));
    EXPECT_EQ(current.StoredNumber(), 1);
}

TEST_F(CaseWindow, MoveThenSaveStoredKeepsTheNewCategory)
{
    Cast("甲");
    SaveNew("朋友");
    Select(tree->CaseItem(0));
    tree->actView->trigger();
    Select(tree->CaseItem(0));
    ASSERT_EQ(tree->moveMenu()->actions().size(), 2);  // 临时保存 and 家人, not its own
    tree->moveMenu()->actions()[1]->trigger();
    EXPECT_EQ(Children(tree->CategoryItem(2)), QStringList{T("甲  公1990-5-1|0")});
    Cast("甲");
    prompter.answers = {true};
    desk->Save();
    CaseRecord r;
    ASSERT_EQ(store.Read(0, r), DbStatus::Ok);
    EXPECT_EQ(r.category, "家人");
}

TEST_F(CaseWindow, DeletingTheCaseOnScreen)
{
    Cast("甲");
    SaveNew("朋友");
    Select(tree->CaseItem(0));
    tree->actView->trigger();
    Select(tree->CaseItem(0));
    prompter.answers = {true, true};
    tree->actDeleteCase->trigger();
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text, T("确定要删除“甲”这个命例吗？"));
    EXPECT_EQ(prompter.shown.back().text, T("确定要删除当前正在查看的命例吗？"));
    EXPECT_TRUE(Children(tree->CategoryItem(1)).isEmpty());
    EXPECT_EQ(deletedOnScreen, 1);
    EXPECT_FALSE(fs::exists(Comment("甲_199005010830")));
    CaseRecord r;
    EXPECT_EQ(store.Read(0, r), DbStatus::Deleted);
    desk->Save();
    EXPECT_EQ(prompter.LastMessage(), T("请先排一个正确的盘后再保存"));
    EXPECT_EQ(saveButton->text(), T("存新"));  // a later save files it anew, never revives it

    Select(tree->root());
    tree->DeleteSelectedCase();
    EXPECT_EQ(prompter.LastMessage(), T("请先选择一个命例！"));
}

// Another program (the command line, here another store on the folder) deletes the first case
// and compacts while "e" is on screen: "存旧" says so, reads the tree again and writes nothing;
// f keeps its record and comment, and a second "存旧" saves e where it now lies.
TEST_F(CaseWindow, SaveStoredAfterAnotherProgramCompactedIsRefusedAndTheTreeReadAgain)
{
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        Cast(name);
        comment->setPlainText(T(name));
        SaveNew("朋友");
    }
    Select(tree->CaseItem(4));
    tree->actView->trigger();
    ASSERT_EQ(shownNames.back(), "e");
    Cast("e", 1991);
    comment->setPlainText(T("e 的新评语"));

    MDataBase other;
    ASSERT_EQ(other.Open(home.path()), DbStatus::Ok);
    CaseRecord gone;
    ASSERT_EQ(other.DeleteCase({0}, gone), DbStatus::Ok);
    ASSERT_EQ(other.Compact(), DbStatus::Ok);

    prompter.answers = {true};
    desk->Save();
    EXPECT_EQ(prompter.shown.back().text, T("命例文件已被其他程序改动，已重新读取"));
    EXPECT_EQ(Children(tree->CategoryItem(1)),
              (QStringList{T("g  公1990-5-1|5"), T("f  公1990-5-1|4"), T("e  公1990-5-1|3"), T("d  公1990-5-1|2"),
                           T("c  公1990-5-1|1"), T("b  公1990-5-1|0")}));
    CaseRecord f;
    ASSERT_EQ(store.Read(4, f), DbStatus::Ok);
    EXPECT_EQ(f.name, "f");
    EXPECT_EQ(f.birth.year, 1990);
    QFile fComment(QString::fromStdString(Comment("f_199005010830").string()));
    ASSERT_TRUE(fComment.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfToPlainText(fComment.readAll()), T("f"));
    EXPECT_EQ(saveButton->text(), T("存旧"));

    prompter.answers = {true};
    desk->Save();
    EXPECT_EQ(prompter.shown.back().text, T("已保存编辑后的命例。"));
    CaseRecord e;
    ASSERT_EQ(store.Read(3, e), DbStatus::Ok);
    EXPECT_EQ(e.name, "e");
    EXPECT_EQ(e.birth.year, 1991);
    EXPECT_EQ(tree->CaseItem(3)->text(0), T("e  公1991-5-1|3"));
}

// The same for deleting in a tree another program has renumbered: the probe's delete of "e"
// deleted f and f's comment.
TEST_F(CaseWindow, DeletingInAStaleTreeIsRefusedAndDeletesNothing)
{
    for (const char* name : {"a", "e", "f"}) {
        Cast(name);
        SaveNew("朋友");
    }
    MDataBase other;
    ASSERT_EQ(other.Open(home.path()), DbStatus::Ok);
    CaseRecord gone;
    ASSERT_EQ(other.DeleteCase({0}, gone), DbStatus::Ok);
    ASSERT_EQ(other.Compact(), DbStatus::Ok);

    Select(tree->CaseItem(1));  // "e" as the tree still shows it
    prompter.answers = {true};
    tree->actDeleteCase->trigger();
    EXPECT_EQ(prompter.shown.back().text, T("命例文件已被其他程序改动，已重新读取"));
    CaseRecord f;
    ASSERT_EQ(store.Read(1, f), DbStatus::Ok);
    EXPECT_EQ(f.name, "f");
    EXPECT_TRUE(fs::exists(Comment("f_199005010830")));
    EXPECT_EQ(Children(tree->CategoryItem(1)), (QStringList{T("f  公1990-5-1|1"), T("e  公1990-5-1|0")}));
}

// Bounded: a comment that is a FIFO froze the window; one past the size limit was read whole.
// Now the view says why the comment cannot be shown, keeps the pane from being edited into a
// comment that would not be saved, and "存旧" leaves the file alone.
TEST_F(CaseWindow, ACommentThatCannotBeShownIsSaidAndLeftAlone)
{
    Cast("甲");
    SaveNew("朋友");
    fs::remove(Comment("甲_199005010830"));
    ASSERT_EQ(::mkfifo(Comment("甲_199005010830").c_str(), 0600), 0);
    Select(tree->CaseItem(0));
    tree->actView->trigger();  // returns at once
    EXPECT_TRUE(prompter.shown.back().text.startsWith(T("评语文件无法显示："))) << prompter.shown.back().text.toStdString();
    EXPECT_TRUE(prompter.shown.back().text.contains(T("管道")));
    EXPECT_TRUE(comment->isReadOnly());
    EXPECT_TRUE(comment->toPlainText().isEmpty());
    Cast("甲", 1991);
    prompter.answers = {true};
    desk->Save();
    EXPECT_EQ(prompter.shown.back().text, T("已保存编辑后的命例。"));
    EXPECT_EQ(fs::symlink_status(Comment("甲_199005010830")).type(), fs::file_type::fifo);
    CaseRecord r;
    ASSERT_EQ(store.Read(0, r), DbStatus::Ok);
    EXPECT_EQ(r.birth.year, 1991);

    // "新建" gives the pane back.
    prompter.answers = {true};
    desk->New();
    EXPECT_FALSE(comment->isReadOnly());
}

TEST_F(CaseWindow, CategoriesAndTheirMenu)
{
    Cast("甲");
    SaveNew("朋友");
    Cast("乙", 1985, false);
    SaveNew("自选");  // a name not in the list gets a node at the end
    EXPECT_EQ(Children(tree->root()), (QStringList{T("临时保存"), T("朋友"), T("家人"), T("自选")}));

    struct Row {
        QTreeWidgetItem* node;
        bool view, rename, expand;
    };
    for (const Row& row : {Row{tree->root(), false, false, true}, Row{tree->CategoryItem(1), false, true, true},
                           Row{tree->CaseItem(0), true, false, false}}) {
        Select(row.node);
        EXPECT_EQ(tree->actView->isEnabled(), row.view) << row.node->text(0).toStdString();
        EXPECT_EQ(tree->moveMenu()->isEnabled(), row.view);
        EXPECT_EQ(tree->actDeleteCase->isEnabled(), row.view);
        EXPECT_EQ(tree->actRenameCategory->isEnabled(), row.rename);
        EXPECT_EQ(tree->actDeleteCategory->isEnabled(), row.rename);
        EXPECT_EQ(tree->actExpand->isEnabled(), row.expand);
        EXPECT_TRUE(tree->actAddCategory->isEnabled() && tree->actSearch->isEnabled() && tree->actShowAll->isEnabled());
    }

    prompter.texts = {T("七个汉字的类别"), T("FRIENDS"), T("friends")};
    tree->actAddCategory->trigger();
    EXPECT_EQ(prompter.LastMessage(), T("类别名不能为空，并且最多可以有6个汉字！"));
    tree->actAddCategory->trigger();
    tree->actAddCategory->trigger();
    EXPECT_EQ(prompter.LastMessage(), T("已有这个类别了！"));
    EXPECT_EQ(tree->currentItem(), tree->CategoryItem(4));

    Select(tree->CategoryItem(1));
    prompter.texts = {T("朋友"), T("好友")};
    tree->actRenameCategory->trigger();
    EXPECT_EQ(prompter.LastMessage(), T("已有这个类别了，请另起一个名称！"));
    tree->actRenameCategory->trigger();
    CaseRecord r;
    ASSERT_EQ(store.Read(0, r), DbStatus::Ok);
    EXPECT_EQ(r.category, "好友");

    // Drag and drop: a category onto a category only.
    Select(tree->CategoryItem(3));  // 自选
    EXPECT_FALSE(tree->AcceptsDropOn(tree->root()));
    EXPECT_FALSE(tree->AcceptsDropOn(tree->CaseItem(0)));
    ASSERT_TRUE(tree->DropOn(tree->CategoryItem(0)));
    EXPECT_EQ(Children(tree->root()), (QStringList{T("自选"), T("临时保存"), T("好友"), T("家人"), T("FRIENDS")}));
    Select(tree->CaseItem(0));
    EXPECT_FALSE(tree->AcceptsDropOn(tree->CategoryItem(1)));  // a case is not dragged

    Select(tree->root());
    tree->actExpand->trigger();
    SaveScreenshot(window, "case_tree_categories");
    tree->actCollapse->trigger();
    EXPECT_FALSE(tree->root()->isExpanded());

    Select(tree->CategoryItem(0));
    prompter.answers = {true};
    tree->actDeleteCategory->trigger();
    EXPECT_EQ(store.Read(1, r), DbStatus::Deleted);
    tree->actSaveCategories->trigger();
    EXPECT_EQ(prompter.LastMessage(), T("当前列表的类别已经保存！"));
    EXPECT_EQ(CategoryList(Settings()).Read(),
              (std::vector<std::string>{"临时保存", "好友", "家人", "FRIENDS"}));
}

TEST_F(CaseWindow, CategoryPickerRefusesBlankAndOverlongNames)
{
    TFrmFenLei preselecting({"客户", "临时保存"}, 1, prompter);
    EXPECT_EQ(FindControl<QComboBox>(preselecting, "CboFenLei")->currentText(), T("临时保存"));
    TFrmFenLei picker({"临时保存", "朋友"}, 0, prompter);
    EXPECT_EQ(picker.windowTitle(), T("分类保存"));
    EXPECT_EQ(FindControl<QComboBox>(picker, "CboFenLei")->currentText(), T("临时保存"));
    SaveScreenshot(picker, "category_picker");
    FindControl<QComboBox>(picker, "CboFenLei")->setEditText("   ");
    FindControl<QPushButton>(picker, "BtnOk")->click();
    EXPECT_EQ(prompter.LastMessage(), T("类别名不能为空"));
    EXPECT_NE(picker.result(), int(QDialog::Accepted));
    FindControl<QComboBox>(picker, "CboFenLei")->setEditText(T(" 好友 "));
    FindControl<QPushButton>(picker, "BtnOk")->click();
    EXPECT_EQ(picker.category(), T("好友"));
}

TEST_F(CaseWindow, SearchWithEachRefusal)
{
    SearchCriteria criteria;
    const QStringList provinces = {T("北京"), T("上海"), T("未知地")};
    const auto drive = [this](std::function<void(TFrmSearch&)> steps) { DriveSearch(std::move(steps)); };
    desk->ConnectSearch(criteria, provinces);
    drive([](TFrmSearch& s) { FindControl<QPushButton>(s, "BtnSearch")->click(); });
    EXPECT_EQ(prompter.LastMessage(), T("没有记录，无从查找。"));

    Cast("张三");
    SaveNew("朋友");
    Cast("张四", 1980);
    SaveNew("家人");
    Cast("李五", 1990, false);
    SaveNew("朋友");
    drive([&](TFrmSearch& s) {
        SaveScreenshot(s, "search_dialog");
        FindControl<QLineEdit>(s, "LedtY1")->setText("1990");
        FindControl<QLineEdit>(s, "LedtY2")->setText("1980");
        FindControl<QPushButton>(s, "BtnSearch")->click();
        EXPECT_EQ(prompter.LastMessage(), T("结束年必须大于或等于起始年"));
        FindControl<QLineEdit>(s, "LedtY2")->clear();
        FindControl<QPushButton>(s, "BtnSearch")->click();
        EXPECT_TRUE(prompter.LastMessage().startsWith(T("年份必须在-850到2100年之间")));
        FindControl<QLineEdit>(s, "LedtY1")->setText("-850");
        FindControl<QLineEdit>(s, "LedtY2")->setText("-1");
        FindControl<QPushButton>(s, "BtnSearch")->click();
        EXPECT_EQ(prompter.LastMessage(), T("没有找到符合条件的命例。"));
        FindControl<QLineEdit>(s, "LedtY1")->clear();
        FindControl<QLineEdit>(s, "LedtY2")->clear();
        FindControl<QLineEdit>(s, "Edtname")->setText(T("张"));
        prompter.answers = {false};  // do not show: the dialog stays
        FindControl<QPushButton>(s, "BtnSearch")->click();
        EXPECT_FALSE(s.result());
        FindControl<QCheckBox>(s, "ChkName")->setChecked(true);
        FindControl<QPushButton>(s, "BtnSearch")->click();
        EXPECT_EQ(prompter.LastMessage(), T("没有找到符合条件的命例。"));  // whole-name match
        FindControl<QCheckBox>(s, "ChkName")->setChecked(false);
        prompter.answers = {true};
        FindControl<QPushButton>(s, "BtnSearch")->click();
    });
    EXPECT_EQ(criteria.yearFrom, -849);  // the refused years stay in the criteria as stored
    EXPECT_EQ(prompter.shown.back().text, T("共找到2条记录，要显示到命例列表中吗？"));
    EXPECT_EQ(tree->root()->childCount(), 3);
    EXPECT_EQ(Children(tree->CategoryItem(1)), QStringList{T("张三  公1990-5-1|0")});
    EXPECT_EQ(Children(tree->CategoryItem(2)), QStringList{T("张四  公1980-5-1|1")});
    // The hits are shown: the categories holding them are open, the empty one stays shut.
    EXPECT_TRUE(tree->CategoryItem(1)->isExpanded());
    EXPECT_TRUE(tree->CategoryItem(2)->isExpanded());
    EXPECT_FALSE(tree->CategoryItem(0)->isExpanded());
    SaveScreenshot(window, "case_tree_search_hits");

    drive([&](TFrmSearch& s) {
        EXPECT_EQ(FindControl<QLineEdit>(s, "Edtname")->text(), T("张"));  // the last criteria come back
        prompter.answers = {true, true};
        FindControl<QPushButton>(s, "BtoAll")->click();
    });
    EXPECT_EQ(tree->model().CaseCount(), 3u);
}

// "按命盘条件": a chart query typed and 查找 shows the cases whose natal chart meets it in the tree,
// as the search by the cases' data does; a query that is no query is answered through the
// prompter with the place marked, and the dialog stays open with the word selected. The charts
// are the two worked by hand in TimelineWindowTest and ChartCheckTest: 1984-02-05 12:30, 金四局,
// 太阳 at 亥 (田宅); 1998-04-08 12:55, 水二局, 太阳 at 辰, the 迁移宫.
TEST_F(CaseWindow, SearchByChartConditions)
{
    SearchCriteria criteria;
    desk->ConnectSearch(criteria, {T("北京")});
    Cast("张三", {1984, 2, 5, 12, 30}, true);
    SaveNew("朋友");
    Cast("李四", {1998, 4, 8, 12, 55}, false);
    SaveNew("家人");

    const struct {
        const char* query;
        QStringList friends, family;  // the hits shown, by category; none: a message instead
        const char* says;             // the message, when there is one
        const char* selected;         // a refused query: the word the edit selects
    } rows[] = {
        {"金四局", {T("张三  公1984-2-5|0")}, {}, nullptr, nullptr},
        {"太阳 在 迁移", {}, {T("李四  公1998-4-8|1")}, nullptr, nullptr},
        {"太陽 在 遷移", {}, {T("李四  公1998-4-8|1")}, nullptr, nullptr},  // typed in traditional characters
        {"水二局 或 金四局", {T("张三  公1984-2-5|0")}, {T("李四  公1998-4-8|1")}, nullptr, nullptr},
        {"水二局 且 男", {}, {}, "没有找到符合条件的命例。", nullptr},
        {"太阳 在 火星", {}, {}, "命盘条件第6个字处：", "火星"},
        {"太陽 在 火星", {}, {}, "命盘条件第6个字处：", "火星"},
        {"紫微 在", {}, {}, "命盘条件第5个字处：", ""},
    };
    for (const auto& row : rows) {
        prompter.shown.clear();
        const bool hits = row.says == nullptr;
        DriveSearch([&](TFrmSearch& s) {
            FindControl<QTabWidget>(s, "PageSearch")->setCurrentIndex(1);
            EXPECT_EQ(s.focusWidget(), FindControl<QLineEdit>(s, "EdtQuery"));  // typed at once
            FindControl<QLineEdit>(s, "EdtQuery")->setText(T(row.query));
            if (hits) prompter.answers = {true};  // show them
            FindControl<QPushButton>(s, "BtnQuery")->click();
            if (!hits) {
                EXPECT_FALSE(s.result()) << row.query;  // the dialog stays for another try
            }
            if (row.selected) {
                EXPECT_EQ(FindControl<QLineEdit>(s, "EdtQuery")->selectedText(), T(row.selected)) << row.query;
            }
            if (row.selected && *row.selected) {
                s.show();
                QApplication::processEvents();
                SaveScreenshot(s, "search_dialog_chart_query");
            }
        });
        if (hits) {
            EXPECT_TRUE(prompter.shown.back().text.startsWith(T("共找到"))) << row.query;
            EXPECT_EQ(Children(tree->CategoryItem(1)), row.friends) << row.query;
            EXPECT_EQ(Children(tree->CategoryItem(2)), row.family) << row.query;
        } else {
            ASSERT_FALSE(prompter.Messages().isEmpty()) << row.query;
            EXPECT_TRUE(prompter.LastMessage().startsWith(T(row.says))) << prompter.LastMessage().toStdString();
        }
    }
    // The place is marked in the message: the word at fault, or the end where more was due.
    EXPECT_TRUE(prompter.LastMessage().endsWith(T("\n紫微 在【】"))) << prompter.LastMessage().toStdString();
    {
        QMessageBox box(QMessageBox::Warning, prompter.shown.back().caption, prompter.LastMessage(), QMessageBox::Ok, &window);
        box.show();
        QApplication::processEvents();
        SaveScreenshot(box, "search_chart_query_fault_box");
    }
    SaveScreenshot(window, "case_tree_chart_query_hits");

    // The next search opens on the page and with the query of the last.
    DriveSearch([&](TFrmSearch& s) {
        EXPECT_EQ(FindControl<QTabWidget>(s, "PageSearch")->currentIndex(), 1);
        EXPECT_EQ(FindControl<QLineEdit>(s, "EdtQuery")->text(), T("紫微 在"));
    });
}

TEST_F(CaseWindow, ExportImportAndCompaction)
{
    Cast("甲");
    comment->setPlainText(T("甲的评语"));
    SaveNew("朋友");
    const fs::path out = home.path() / "out";
    fs::create_directories(out);

    prompter.folders = {QString::fromStdString(out.string())};
    desk->Export();
    const fs::path exported = out / "Qiravel_导出数据";
    EXPECT_EQ(prompter.LastMessage(), T("成功导出，已保存到%1/目录下").arg(QString::fromStdString(exported.string())));
    EXPECT_TRUE(fs::exists(exported / "ZiWei_f" / "甲_199005010830.rtf"));

    std::ofstream(home.path() / "plain") << "x";
    prompter.folders = {QString::fromStdString((home.path() / "plain").string())};
    desk->Export();
    EXPECT_TRUE(prompter.LastMessage().startsWith(T("导出失败")));  // never a success after a failure

    prompter.answers = {true, true};
    prompter.files = {{QString::fromStdString((exported / "other.dat").string()), 0}};
    desk->Import();
    EXPECT_EQ(prompter.LastMessage(), T("没有导入的数据文件！"));
    const fs::path bare = home.path() / "bare";
    fs::create_directories(bare);
    fs::copy_file(exported / "ZiWei.dat", bare / "ZIWEI.DAT");
    prompter.files = {{QString::fromStdString((bare / "ZIWEI.DAT").string()), 0}};
    desk->Import();
    EXPECT_EQ(prompter.LastMessage(), T("没有导入的数据文件夹！"));

    // Import while a stored case is on screen: the tree is read again and the case becomes new.
    Cast("乙");
    SaveNew("家人");
    Select(tree->CaseItem(1));
    tree->actView->trigger();
    prompter.answers = {true};
    prompter.files = {{QString::fromStdString((exported / "ZiWei.dat").string()), 0}};
    desk->Import();
    EXPECT_EQ(prompter.LastMessage(), T("导入完成，现有1条命例，命例列表已重新读取。"));
    EXPECT_EQ(tree->model().CaseCount(), 1u);
    EXPECT_EQ(current.Mode(), CaseMode::New);
    EXPECT_EQ(saveButton->text(), T("存新"));

    // Compaction: nothing to do without deleted records, offered with a single one.
    desk->Compact();
    EXPECT_EQ(prompter.LastMessage(), T("命例文件中没有已删除的记录，无需整理。"));
    Cast("丙");
    SaveNew("家人");
    ASSERT_EQ(store.MarkDeleted(0), DbStatus::Ok);
    prompter.answers = {false};
    desk->Compact();
    EXPECT_EQ(prompter.shown.back().text,
              T("命例文件共有2条记录，其中1条已删除。整理将去掉已删除的记录，并给其余命例重新编号。确定要整理吗？"));
    prompter.answers = {true};
    desk->Compact();
    EXPECT_EQ(prompter.LastMessage(), T("整理完成：去掉1条已删除的记录，保留1条命例，命例列表已重新读取。"));
    EXPECT_EQ(Children(tree->CategoryItem(2)), QStringList{T("丙  公1990-5-1|0")});
    EXPECT_EQ(current.Mode(), CaseMode::New);
    {
        // 1,999 more records in one write, as an older program's file holds them.
        std::ofstream file(store.CaseFilePath(), std::ios::binary | std::ios::app);
        for (int i = 1; i < 2000; ++i) {
            CaseRecord r;
            r.recordNo = i;
            r.name = "n";
            r.category = "朋友";
            r.birth = {1990, 1, 1, 0, 0};
            const auto bytes = EncodeCaseRecord(r);
            file.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        }
    }
    ASSERT_EQ(store.MarkDeleted(0), DbStatus::Ok);
    prompter.answers = {true};
    desk->Compact();
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text,
              T("命例文件共有2000条记录，其中1条已删除。整理将去掉已删除的记录，并给其余命例重新编号。确定要整理吗？\n"
                "记录较多，整理后读取会更快。"));
    EXPECT_EQ(prompter.LastMessage(), T("整理完成：去掉1条已删除的记录，保留1999条命例，命例列表已重新读取。"));
    int32_t count = 0;
    ASSERT_EQ(store.Count(count), DbStatus::Ok);
    EXPECT_EQ(count, 1999);
    EXPECT_EQ(tree->model().CaseCount(), 1000u);
    EXPECT_EQ(tree->CaseItem(1998)->text(0), T("n  公1990-1-1|1998"));
}

// A caption the tree cuts shows whole in a tooltip; one it shows whole has none.
TEST_F(CaseWindow, CutCaptionsShowWholeInATooltip)
{
    Cast("欧阳长名");
    SaveNew("朋友");
    window.resize(300, 300);
    window.show();
    QApplication::processEvents();
    tree->expandAll();
    QApplication::processEvents();
    QTreeWidgetItem* item = tree->CaseItem(0);
    const QPoint inCase = tree->visualItemRect(item).center();
    const QPoint inCategory = tree->visualItemRect(tree->CategoryItem(1)).center();
    SaveScreenshot(window, "case_tree_cut_caption");
    EXPECT_EQ(tree->CutCaptionAt(inCase), T("欧阳长名  公1990-5-1|0"));
    EXPECT_TRUE(tree->CutCaptionAt(inCategory).isEmpty());

    QHelpEvent help(QEvent::ToolTip, inCase, tree->viewport()->mapToGlobal(inCase));
    QApplication::sendEvent(tree->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), T("欧阳长名  公1990-5-1|0"));
    QHelpEvent none(QEvent::ToolTip, inCategory, tree->viewport()->mapToGlobal(inCategory));
    QApplication::sendEvent(tree->viewport(), &none);
    for (int waited = 0; QToolTip::isVisible() && waited < 2000; waited += 50) QTest::qWait(50);  // it fades
    EXPECT_FALSE(QToolTip::isVisible());

    window.resize(900, 300);
    QApplication::processEvents();
    EXPECT_TRUE(tree->CutCaptionAt(tree->visualItemRect(item).center()).isEmpty());
}

// "显示全部命例" builds the category nodes; a category's case nodes appear when the user opens
// it (or the tree looks into it), in file order, and a case saved into a category not yet
// opened joins its cases when it opens.
TEST_F(CaseWindow, ShowAllMakesCaseNodesWhenACategoryOpens)
{
    for (int i = 0; i < 6; ++i) {
        CaseRecord r;
        r.name = "例" + std::to_string(i);
        r.category = i % 2 ? "朋友" : "家人";
        r.birth = {static_cast<int16_t>(1980 + i), 1, 2, 3, 4};
        r.isMale = i % 3 == 0;
        ASSERT_EQ(store.Append(r), DbStatus::Ok);
    }
    ASSERT_EQ(store.MarkDeleted(4), DbStatus::Ok);
    tree->ShowAll();
    QTreeWidgetItem* friends = tree->root()->child(1);
    QTreeWidgetItem* family = tree->root()->child(2);
    ASSERT_EQ(friends->text(0), T("朋友"));
    ASSERT_EQ(family->text(0), T("家人"));
    EXPECT_EQ(friends->childCount(), 0);  // not opened yet
    EXPECT_EQ(friends->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(tree->root()->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);

    friends->setExpanded(true);  // as a click on its arrow does
    EXPECT_EQ(Children(friends), (QStringList{T("例1  公1981-1-2|1"), T("例3  公1983-1-2|3"), T("例5  公1985-1-2|5")}));
    EXPECT_EQ(tree->CaseItem(2)->text(0), T("例2  公1982-1-2|2"));  // its category is filled on the way
    EXPECT_EQ(Children(family), (QStringList{T("例0  公1980-1-2|0"), T("例2  公1982-1-2|2")}));

    // A case moved into a category not yet opened appears once among its cases.
    tree->ShowAll();
    Select(tree->CaseItem(1));
    tree->MoveSelectedCase(2);
    EXPECT_EQ(Children(tree->root()->child(2)),
              (QStringList{T("例0  公1980-1-2|0"), T("例2  公1982-1-2|2"), T("例1  公1981-1-2|1")}));

    tree->ShowAll();
    Cast("新例", 1999);
    SaveNew("家人");
    EXPECT_EQ(Children(tree->root()->child(2)).size(), 4);
    EXPECT_TRUE(tree->root()->child(2)->isExpanded());
    EXPECT_EQ(tree->root()->child(1)->childCount(), 0);  // still closed
    SaveScreenshot(window, "case_tree_show_all_lazy");
}

}  // namespace
