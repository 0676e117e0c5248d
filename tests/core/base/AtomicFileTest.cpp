// The safe writer: what it does with each kind of thing at the target and at the temporary
// names beside it.
#include "base/AtomicFile.h"

#include "TempHome.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Temporary names from a counter 1, 2, 3 … while the test runs.
class CountedTempNames {
public:
    CountedTempNames()
    {
        SetTempNameSource([this] { return ++n_; });
    }
    ~CountedTempNames() { SetTempNameSource({}); }

private:
    uint64_t n_ = 0;
};

}  // namespace

// Files: the target is replaced only when it is missing or a regular file; a symlink (even a
// dangling one), a folder or a FIFO stays as it is, and nothing is written through it.
TEST(AtomicFile, WhatStandsAtTheTarget)
{
    TempHome home;
    const fs::path outside = home.path() / "outside.txt";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
        FileStatus status;
    } rows[] = {
        {"nothing", [](const fs::path&) {}, FileStatus::Ok},
        {"a regular file", [](const fs::path& p) { WriteAll(p, "old"); }, FileStatus::Ok},
        {"a symlink to a file", [&](const fs::path& p) { fs::create_symlink(outside, p); }, FileStatus::NotRegular},
        {"a dangling symlink", [&](const fs::path& p) { fs::create_symlink(home.path() / "nowhere", p); },
         FileStatus::NotRegular},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, FileStatus::NotRegular},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, FileStatus::NotRegular},
    };
    int i = 0;
    for (const auto& row : rows) {
        WriteAll(outside, "outside");
        const fs::path target = home.path() / ("target" + std::to_string(i++));
        row.plant(target);
        const auto before = fs::symlink_status(target).type();
        EXPECT_EQ(WriteFileAtomically(target, "new"), row.status) << row.what;
        EXPECT_EQ(ReadAll(outside), "outside") << row.what;
        EXPECT_FALSE(fs::exists(home.path() / "nowhere")) << row.what;
        if (row.status == FileStatus::Ok) EXPECT_EQ(ReadAll(target), "new") << row.what;
        else EXPECT_EQ(fs::symlink_status(target).type(), before) << row.what;
    }
    for (const auto& entry : fs::directory_iterator(home.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Files: a replaced file keeps its mode.
TEST(AtomicFile, ReplacedFileKeepsItsMode)
{
    TempHome home;
    const fs::path target = home.path() / "private.ini";
    WriteAll(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(WriteFileAtomically(target, "new"), FileStatus::Ok);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Files: symlinks planted at the temporary names a write tries are passed over, never
// followed; with every name taken the write fails and leaves the target alone.
TEST(AtomicFile, SymlinksAtTheTemporaryNamesAreNeverFollowed)
{
    TempHome home;
    const fs::path target = home.path() / "cases.ini";
    WriteAll(target, "old");
    const auto plant = [&](int names) {
        for (int n = 1; n <= names; ++n) {
            const fs::path victim = home.path() / ("victim" + std::to_string(n));
            WriteAll(victim, "victim");
            fs::remove(TempNameBeside(target, n));
            fs::create_symlink(victim, TempNameBeside(target, n));
        }
    };
    const auto victimsUntouched = [&](int names) {
        for (int n = 1; n <= names; ++n)
            if (ReadAll(home.path() / ("victim" + std::to_string(n))) != "victim") return false;
        return true;
    };
    {
        CountedTempNames names;
        plant(kTempNameAttempts - 1);
        EXPECT_EQ(WriteFileAtomically(target, "new"), FileStatus::Ok);
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_TRUE(victimsUntouched(kTempNameAttempts - 1));
    }
    {
        CountedTempNames names;
        plant(kTempNameAttempts);
        EXPECT_EQ(WriteFileAtomically(target, "newer"), FileStatus::IoError);
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_TRUE(victimsUntouched(kTempNameAttempts));
    }
}

// Privacy: a new private file is 0600 whatever the umask; a replaced file keeps its own mode.
TEST(AtomicFile, PrivateFilesAreTheUsersAloneWhateverTheUmask)
{
    TempHome home;
    const mode_t old = ::umask(0);  // the widest umask: nothing taken away
    const fs::path shared = home.path() / "shared", secret = home.path() / "secret";
    EXPECT_EQ(WriteFileAtomically(shared, "x"), FileStatus::Ok);
    EXPECT_EQ(WriteFileAtomically(secret, "x", FileAccess::Private), FileStatus::Ok);
    ::umask(old);
    struct stat st{};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::permissions(secret, fs::perms(0640));
    EXPECT_EQ(WriteFileAtomically(secret, "y", FileAccess::Private), FileStatus::Ok);
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, TemporaryNamesAreKnownForWhatTheyWereMadeFor)
{
    EXPECT_EQ(TempNameTarget(TempNameBeside("ZiWei_f/a.rtf", 0xabc).filename().string()), "a.rtf");
    EXPECT_EQ(TempNameTarget("zdinit.ini.0123456789abcdef.tmp"), "zdinit.ini");
    for (const char* other : {"a.rtf", "a.tmp", ".0123456789abcdef.tmp", "a.0123456789ABCDEF.tmp",
                              "a.0123456789abcde.tmp", "a_0123456789abcdef.tmp"})
        EXPECT_FALSE(TempNameTarget(other)) << other;
}
