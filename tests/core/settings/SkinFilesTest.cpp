// The skins folder and its files as the window reads them: no symlink gone through, no FIFO
// waited on, no skin read past its size limit.
#include "settings/SkinFiles.h"

#include "base/ProgramFolder.h"
#include "TempHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(SkinFiles, ListedByNameAndReadOnlyAsRegularFilesOfSaneSize)
{
    TempHome home;
    const fs::path skins = SkinFolder(home.path());
    EXPECT_TRUE(ListSkins(home.path()).ok());
    EXPECT_TRUE(ListSkins(home.path())->empty());
    fs::create_directory(skins);
    std::ofstream(skins / "暖纸.skn") << "QWidget { color: black; }";
    std::ofstream(skins / "a.b.skn") << "QWidget {}";
    std::ofstream(skins / "notes.txt") << "not a skin";
    std::ofstream(home.path() / "outside.css") << "QWidget {}";
    fs::create_symlink(home.path() / "outside.css", skins / "linked.skn");
    ASSERT_EQ(::mkfifo((skins / "fifo.skn").c_str(), 0600), 0);
    std::ofstream(skins / "huge.skn") << "QWidget {}";
    fs::resize_file(skins / "huge.skn", kMaxSkinBytes + 1);

    const auto names = ListSkins(home.path());
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(*names, (std::vector<std::string>{"a", "huge", "暖纸"}));
    EXPECT_EQ(*ReadSkin(home.path(), "暖纸"), "QWidget { color: black; }");
    EXPECT_EQ(ReadSkin(home.path(), "huge").fault(), FileStatus::TooLarge);
    EXPECT_EQ(ReadSkin(home.path(), "fifo").fault(), FileStatus::NotRegular);  // returns at once
    EXPECT_EQ(ReadSkin(home.path(), "linked").fault(), FileStatus::NotRegular);
    EXPECT_EQ(ReadSkin(home.path(), "gone").fault(), FileStatus::Missing);
    EXPECT_EQ(ReadSkin(home.path(), "../outside").fault(), FileStatus::Missing);
}

TEST(SkinFiles, ASymlinkedSkinsFolderIsRefused)
{
    TempHome home;
    const fs::path elsewhere = home.path() / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "x.skn") << "QWidget {}";
    fs::create_symlink(elsewhere, SkinFolder(home.path()));
    EXPECT_EQ(ListSkins(home.path()).fault(), FileStatus::NotRegular);
    EXPECT_EQ(ReadSkin(home.path(), "x").fault(), FileStatus::NotRegular);
}
