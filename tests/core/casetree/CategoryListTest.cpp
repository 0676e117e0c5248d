// The category list in the settings file: every name kept whatever the list's size, written in
// one write of the file, and a name the file cannot hold left out without blocking the others.
#include "casetree/CategoryList.h"

#include "base/AtomicFile.h"
#include "base/IniFile.h"
#include "TempHome.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Counts the writes of files: each takes one fresh temporary name.
class CountedWrites {
public:
    CountedWrites()
    {
        SetTempNameSource([this] { return ++n_; });
    }
    ~CountedWrites() { SetTempNameSource({}); }
    uint64_t count() const { return n_; }

private:
    uint64_t n_ = 0;
};

std::vector<std::string> Numbered(int n)
{
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("类别" + std::to_string(i));
    return names;
}

}  // namespace

// The probe's zdinit.ini with 100,000 categories came back as 191 bytes at close.
TEST(CategoryList, AHundredThousandCategoriesSurviveAWriteInOneSave)
{
    TempHome home;
    const fs::path settings = home.dat() / "zdinit.ini";
    std::ofstream(settings) << "[window]\nleft=5\n";
    CategoryList list(settings);
    const std::vector<std::string> names = Numbered(100000);
    {
        CountedWrites writes;
        ASSERT_EQ(list.WriteAll(names), FileStatus::Ok);
        EXPECT_EQ(writes.count(), 1u);
    }
    EXPECT_GT(fs::file_size(settings), std::uintmax_t(1) << 20);
    EXPECT_EQ(list.Read(), names);
    EXPECT_EQ(IniFile(settings).ReadInt("window", "left", 0), 5);
    // Read again and written again, the list loses nothing.
    ASSERT_EQ(list.WriteAll(list.Read()), FileStatus::Ok);
    EXPECT_EQ(list.Read(), names);
}

// One undecodable name (bytes that are not GBK) made every later save fail.
TEST(CategoryList, ANameTheFileCannotHoldIsLeftOutAndTheRestAreSaved)
{
    TempHome home;
    const fs::path settings = home.dat() / "zdinit.ini";
    std::ofstream(settings, std::ios::binary) << "[classes]\ncount=2\n1=\xff\xfe\n2=\xc5\xf3\xd3\xd1\n";  // 2=朋友
    CategoryList list(settings);
    std::vector<std::string> names = list.Read();
    ASSERT_EQ(names.size(), 2u);
    names.push_back("家人");
    std::vector<std::string> dropped;
    ASSERT_EQ(list.WriteAll(names, &dropped), FileStatus::Ok);
    EXPECT_EQ(dropped, std::vector<std::string>{names[0]});
    EXPECT_EQ(names[1], "朋友");
    EXPECT_EQ(list.Read(), (std::vector<std::string>{"朋友", "家人"}));
    EXPECT_EQ(list.Add("同事"), FileStatus::Ok);
    EXPECT_EQ(list.Read().back(), "同事");
}

TEST(CategoryList, AFileThatCouldNotBeReadIsNotWrittenOver)
{
    TempHome home;
    const fs::path settings = home.dat() / "zdinit.ini";
    std::ofstream(settings) << "[classes]\ncount=1\n1=\xc5\xf3\xd3\xd1\n";
    fs::resize_file(settings, kMaxIniBytes + 1);
    CategoryList list(settings);
    EXPECT_EQ(list.WriteAll({"新类别"}), FileStatus::TooLarge);
    EXPECT_EQ(list.Add("新类别"), FileStatus::TooLarge);
    EXPECT_EQ(fs::file_size(settings), kMaxIniBytes + 1);
}
