// The main window over program folders a user (or another program) left in odd states: a
// settings file far larger than the old limit, one past the new limit, a symlinked "dat", a skin
// too large to put on. Nothing is truncated, nothing is written through a link, and each is said.
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "app/UntMain.h"
#include "base/IniFile.h"
#include "casetree/CategoryList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The category list as an older program (or a hand edit) wrote it: GBK, CRLF.
void WriteCategories(const fs::path& settings, int count)
{
    std::ofstream out(settings, std::ios::binary);
    out << "[window]\r\nleft=20\r\ntop=20\r\n[classes]\r\ncount=" << count << "\r\n";
    for (int i = 1; i <= count; ++i) out << i << "=\xc0\xe0" << i << "\r\n";  // 类1, 类2 …
}

// Shows the window over `home`, then closes it as the user does (answering yes).
void ShowAndClose(const TempHome& home, ScriptedPrompter& prompter)
{
    TFrmMain window(home.path(), prompter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    prompter.answers.push_back(true);
    window.close();
}

bool Said(const ScriptedPrompter& prompter, const QString& part)
{
    for (const auto& p : prompter.shown)
        if (p.text.contains(part)) return true;
    return false;
}

}  // namespace

// The probe's zdinit.ini with 100,000 categories came back as 191 bytes at close.
TEST(MainWindowFiles, ClosingKeepsAHundredThousandCategories)
{
    TempHome home;
    const fs::path settings = home.dat() / "zdinit.ini";
    WriteCategories(settings, 100000);
    ScriptedPrompter prompter;
    ShowAndClose(home, prompter);
    const std::vector<std::string> names = CategoryList(settings).Read();
    ASSERT_EQ(names.size(), 100000u);
    EXPECT_EQ(names.back(), "类100000");
    EXPECT_GT(fs::file_size(settings), std::uintmax_t(1) << 20);
    for (const auto& p : prompter.shown) EXPECT_NE(p.icon, PromptIcon::Error) << p.text.toStdString();
}

TEST(MainWindowFiles, ASettingsFileThatCannotBeReadWholeIsSaidAndLeftAsItIs)
{
    TempHome home;
    const fs::path settings = home.dat() / "zdinit.ini";
    WriteCategories(settings, 3);
    fs::resize_file(settings, kMaxIniBytes + 1);
    ScriptedPrompter prompter;
    ShowAndClose(home, prompter);
    EXPECT_EQ(fs::file_size(settings), kMaxIniBytes + 1);
    EXPECT_TRUE(Said(prompter, QString::fromUtf8("无法写入设置文件：%1/zdinit.ini（文件超过大小上限")
                                   .arg(QString::fromStdString(home.dat().string()))));
}

// A symlinked "dat": the window says which folder at start-up, and nothing is written through it.
TEST(MainWindowFiles, ASymlinkedDataFolderIsNamedAndNeverWrittenThrough)
{
    TempHome home, elsewhere;
    fs::remove_all(home.dat());
    fs::create_symlink(elsewhere.dat(), home.dat());
    ScriptedPrompter prompter;
    ShowAndClose(home, prompter);
    EXPECT_TRUE(Said(prompter, QString::fromStdString(home.dat().string()) +
                                   QString::fromUtf8("：数据文件夹是符号链接或不是文件夹")));
    EXPECT_TRUE(fs::is_empty(elsewhere.dat()));
}

// Bounded: a 2 MB skin took 33 s and 517 MB to put on. A skin past the limit is said and the
// window starts plain.
TEST(MainWindowFiles, ASkinTooLargeToPutOnIsSaid)
{
    TempHome home;
    fs::create_directory(home.path() / "skins");
    std::ofstream(home.path() / "skins" / "big.skn") << "QWidget { color: black; }";
    fs::resize_file(home.path() / "skins" / "big.skn", 2 << 20);
    std::ofstream(home.dat() / "zdinit.ini") << "[window]\nskined=1\nskinname=big\n";
    ScriptedPrompter prompter;
    ShowAndClose(home, prompter);
    EXPECT_TRUE(Said(prompter, QString::fromUtf8("皮肤“big”不能使用：文件超过大小上限")));
}
