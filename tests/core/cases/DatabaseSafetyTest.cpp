// The case store's files as another local user, a planted symlink or a killed program meets them:
// private modes under any umask, no symlinked folder gone through, no half-added case, no stray
// temporary file kept, and programs that meet at the lock waiting for each other.
#include "CaseFiles.h"
#include "base/AtomicFile.h"
#include "base/ProgramFolder.h"
#include "cases/CaseZones.h"
#include "cases/Database.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

unsigned ModeOf(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets the umask for the scope of a test.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// Every live record's comment name, checking each is carried by one record only and its document
// exists.
std::set<std::string> LiveCommentNames(const MDataBase& db)
{
    std::set<std::string> names;
    int32_t count = 0;
    EXPECT_EQ(db.Count(count), DbStatus::Ok);
    for (int32_t n = 0; n < count; ++n) {
        CaseRecord r;
        if (db.Read(n, r) != DbStatus::Ok) continue;
        EXPECT_TRUE(names.insert(r.commentName).second) << "two records share " << r.commentName;
        EXPECT_TRUE(fs::is_regular_file(*db.CommentPath(r))) << r.commentName;
    }
    return names;
}

std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// Privacy: under umask 022 everything the store makes is the user's alone.
TEST(CaseStoreFiles, EverythingTheStoreMakesIsPrivateWhateverTheUmask)
{
    Umask mask(022);
    TempHome home;
    const fs::path program = home.path() / "program";
    fs::create_directory(program);
    MDataBase db;
    ASSERT_EQ(db.Open(program), DbStatus::Ok);
    CaseRecord r = SampleCase("a");
    ASSERT_EQ(FileNewCase(db, r, "{\\rtf1 a}", CaseClock{"Europe/London", ClockReading::Unspecified}), DbStatus::Ok);
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    const struct {
        fs::path path;
        unsigned mode;
    } rows[] = {
        {DatFolder(program), 0700},
        {db.CommentFolder(), 0700},
        {db.CaseFilePath(), 0600},
        {*db.CommentPath(r), 0600},
        {DatFolder(program) / "ZiWei.tz", 0600},
        {DatFolder(program) / "ZiWei.gen", 0600},
    };
    for (const auto& row : rows) EXPECT_EQ(ModeOf(row.path), row.mode) << row.path;

    // An export is a copy of private data and stays private; a file that exists keeps its mode.
    fs::create_directory(home.path() / "out");
    ASSERT_EQ(db.ExportTo(home.path() / "out"), DbStatus::Ok);
    EXPECT_EQ(ModeOf(home.path() / "out" / "ZiWei.dat"), 0600u);
    EXPECT_EQ(ModeOf(home.path() / "out" / "ZiWei_f" / (r.commentName + ".rtf")), 0600u);
    fs::permissions(*db.CommentPath(r), fs::perms(0640));
    ASSERT_EQ(db.SaveComment(r, "{\\rtf1 b}"), DbStatus::Ok);
    EXPECT_EQ(ModeOf(*db.CommentPath(r)), 0640u);
}

// Files: a symlinked program folder, "dat" or comment folder is refused by name and nothing is
// read, written or deleted through it (the probe linked ZiWei_f to ~/Documents).
TEST(CaseStoreFiles, SymlinkedFoldersAreNeverGoneThrough)
{
    TempHome home;
    const fs::path documents = home.path() / "Documents";
    fs::create_directory(documents);
    WriteBytes(documents / "letter.rtf", "{\\rtf1 the user's own letter}");
    const fs::path real = home.path() / "real";
    fs::create_directories(real / "dat");
    MDataBase db;

    const fs::path program = home.path() / "program";
    fs::create_directory(program);
    fs::create_symlink(documents, program / "ZiWei_f");
    EXPECT_EQ(db.Open(program), DbStatus::LinkedFolder);
    EXPECT_EQ(FindLinkedFolder(program), program / "ZiWei_f");
    // Linked after the open, it is refused by every operation on comments.
    fs::remove(program / "ZiWei_f");
    ASSERT_EQ(db.Open(program), DbStatus::Ok);
    CaseRecord a = SampleCase("a");
    ASSERT_EQ(db.AddCase(a, "{\\rtf1 a}"), DbStatus::Ok);
    fs::remove_all(program / "ZiWei_f");
    fs::create_symlink(documents, program / "ZiWei_f");
    CaseRecord b = SampleCase("letter");
    EXPECT_EQ(db.AddCase(b, "x"), DbStatus::LinkedFolder);
    std::optional<std::string> rtf;
    EXPECT_EQ(db.ReadComment(a, rtf), DbStatus::LinkedFolder);
    CaseRecord gone;
    EXPECT_EQ(db.DeleteCase({0}, gone), DbStatus::LinkedFolder);
    EXPECT_EQ(db.ClearAll(), DbStatus::LinkedFolder);
    TempHome elsewhere;
    fs::create_directories(elsewhere.path() / "out" / "ZiWei_f");
    EXPECT_EQ(db.ExportTo(elsewhere.path() / "out"), DbStatus::LinkedFolder);
    WriteBytes(elsewhere.path() / "out" / "ZiWei.dat", "");
    EXPECT_EQ(db.ImportFrom(elsewhere.path() / "out"), DbStatus::LinkedFolder);
    EXPECT_EQ(FileNames(documents), std::set<std::string>{"letter.rtf"});
    EXPECT_EQ(FileBytes(documents / "letter.rtf"), "{\\rtf1 the user's own letter}");

    // A symlinked "dat" or program folder: the store does not open at all.
    const fs::path linkedDat = home.path() / "linked-dat";
    fs::create_directory(linkedDat);
    fs::create_symlink(real / "dat", linkedDat / "dat");
    EXPECT_EQ(db.Open(linkedDat), DbStatus::LinkedFolder);
    EXPECT_EQ(FindLinkedFolder(linkedDat), linkedDat / "dat");
    const fs::path linkedProgram = home.path() / "linked-program";
    fs::create_symlink(real, linkedProgram);
    EXPECT_EQ(db.Open(linkedProgram), DbStatus::LinkedFolder);
    EXPECT_EQ(FindLinkedFolder(linkedProgram), linkedProgram);
    EXPECT_TRUE(fs::is_empty(real / "dat"));
}

// A killed program: writes cut short leave temporary files, which the next open removes where
// the case file's lock guards them; a settings file's temporary file is left while it may still
// be another program's write in progress.
TEST(CaseStoreFiles, TheNextOpenRemovesWhatKilledWritesLeft)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseRecord a = SampleCase("a");
    ASSERT_EQ(db.AddCase(a, "{\\rtf1 a}"), DbStatus::Ok);
    const fs::path comment = *db.CommentPath(a);
    const fs::path strays[] = {TempNameBeside(comment, 0x1234), TempNameBeside(db.CaseFilePath(), 7),
                               TempNameBeside(home.dat() / "ZiWei.tz", 8), TempNameBeside(home.dat() / "ZiWei.gen", 9)};
    for (const fs::path& stray : strays) WriteBytes(stray, "half");
    const fs::path freshSettings = TempNameBeside(home.dat() / "zdinit.ini", 10);
    const fs::path staleSettings = TempNameBeside(home.dat() / "set.ini", 11);
    WriteBytes(freshSettings, "another program is writing this");
    WriteBytes(staleSettings, "left an hour ago");
    fs::last_write_time(staleSettings, fs::file_time_type::clock::now() - 1h);
    WriteBytes(db.CommentFolder() / "notes.rtf.bak", "not a temporary name");

    MDataBase next;
    ASSERT_EQ(next.Open(home.path()), DbStatus::Ok);
    for (const fs::path& stray : strays) EXPECT_FALSE(fs::exists(stray)) << stray;
    EXPECT_FALSE(fs::exists(staleSettings));
    EXPECT_TRUE(fs::exists(freshSettings));
    EXPECT_EQ(FileBytes(comment), "{\\rtf1 a}");
    EXPECT_TRUE(fs::exists(db.CommentFolder() / "notes.rtf.bak"));
}

// A killed add (the probe injected a kill between the record and its comment): killed right
// after its comment name was reserved, it leaves an orphan document that no later case is given.
// Kills at random moments are run against the real command line in cli/CliSharedFolderTest.cpp.
TEST(CaseStoreFiles, AKilledAddLeavesAnOrphanCommentNoCaseIsGiven)
{
    TempHome home;
    CaseRecord first = SampleCase("张三");
    {
        MDataBase db;
        ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
        ASSERT_EQ(db.AddCase(first, "first"), DbStatus::Ok);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MDataBase store;
        CaseRecord r = SampleCase("张三");
        if (store.Open(home.path()) == DbStatus::Ok)
            store.AddCase(r, "orphan", [](const CaseRecord&) -> DbStatus { ::raise(SIGKILL); return DbStatus::Ok; });
        ::_exit(1);
    }
    ::waitpid(child, nullptr, 0);

    MDataBase after;
    ASSERT_EQ(after.Open(home.path()), DbStatus::Ok);
    EXPECT_EQ(LiveCommentNames(after), std::set<std::string>{first.commentName});
    EXPECT_EQ(FileBytes(after.CommentFolder() / "张三_199005010830_0.rtf"), "orphan");  // no record names it
    CaseRecord next = SampleCase("张三");
    ASSERT_EQ(after.AddCase(next, "next"), DbStatus::Ok);
    EXPECT_EQ(next.commentName, "张三_199005010830_1");
    EXPECT_EQ(FileBytes(*after.CommentPath(next)), "next");
}

// Waiting: an operation meets a case file another program holds for a moment and goes on once
// it is free; only past its wait is it turned away.
TEST(CaseStoreFiles, AHeldCaseFileIsWaitedForBriefly)
{
    TempHome home;
    MDataBase holder, waiter;
    ASSERT_EQ(holder.Open(home.path()), DbStatus::Ok);
    ASSERT_EQ(waiter.Open(home.path()), DbStatus::Ok);
    ASSERT_EQ(holder.BeginScan(), DbStatus::Ok);
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        holder.EndScan();
    });
    CaseRecord r = SampleCase("a");
    EXPECT_EQ(waiter.Append(r), DbStatus::Ok);
    release.join();

    ASSERT_EQ(holder.BeginScan(), DbStatus::Ok);
    waiter.SetLockWait(50ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waiter.Append(r), DbStatus::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    holder.EndScan();
}
