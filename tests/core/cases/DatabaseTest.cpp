// The case store's record operations on a real case file.
#include "CaseFiles.h"
#include "cases/Database.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <map>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CaseStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(db.Open(home.path()), DbStatus::Ok); }

    // Built from home.dat() rather than taken from the store, so tests can check CaseFilePath
    // against a path the store did not supply.
    fs::path CaseFile() const { return home.dat() / "ZiWei.dat"; }

    int32_t Count() const
    {
        // Starts at -1 so that a Count which fails without writing shows up as -1, not as a
        // believable 0.
        int32_t n = -1;
        EXPECT_EQ(db.Count(n), DbStatus::Ok);
        return n;
    }

    // Appends the named cases; every one live.
    void AppendAll(std::initializer_list<const char*> names)
    {
        // An ASSERT inside a helper returns only from the helper. The calling test goes on after a
        // failed append, but gtest still marks the test as failed.
        for (const char* name : names) {
            CaseRecord r = SampleCase(name);
            ASSERT_EQ(db.Append(r), DbStatus::Ok) << name;
        }
    }

    std::vector<int32_t> Find(const SearchCriteria& c) const
    {
        // Seeded with -5 so that a Search which appended to the vector instead of replacing its
        // contents would leave the stray -5 visible. The empty results expected elsewhere
        // therefore also prove that Search clears its output.
        std::vector<int32_t> found{-5};
        EXPECT_EQ(db.Search(c, found), DbStatus::Ok);
        return found;
    }

    // Declared before db, so home is built first and destroyed last. The temporary folder outlives
    // the store that has files open in it.
    TempHome home;
    MDataBase db;
};

}  // namespace

// The comment folder sits beside the dat folder in the program folder, not inside it.
TEST_F(CaseStore, OpenCreatesAnEmptyCaseFile)
{
    EXPECT_TRUE(fs::is_regular_file(CaseFile()));
    EXPECT_EQ(fs::file_size(CaseFile()), 0u);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Find({}).empty());
    EXPECT_EQ(db.CaseFilePath(), CaseFile());
    EXPECT_EQ(db.CommentFolder(), home.path() / "ZiWei_f");
}

TEST_F(CaseStore, OpenKeepsAnExistingFileAndCreatesAMissingDatFolder)
{
    // A second store on the same folder keeps the one record already written. Removing the dat
    // folder and calling Open again on that same object recreates the folder and file, so Open may
    // be repeated on an opened store.
    AppendAll({"a"});
    MDataBase again;
    ASSERT_EQ(again.Open(home.path()), DbStatus::Ok);
    EXPECT_EQ(fs::file_size(CaseFile()), kCaseRecordSize);

    fs::remove_all(home.dat());
    ASSERT_EQ(again.Open(home.path()), DbStatus::Ok);
    EXPECT_TRUE(fs::is_regular_file(CaseFile()));
}

// A default-constructed store has no case file. Every call reports IoError, and CommentPath
// returns an empty optional. Opening a folder that does not exist fails without creating it.
TEST(CaseStoreUnopened, EveryOperationFailsBeforeOpenOrWithoutAProgramFolder)
{
    MDataBase db;
    int32_t n = 0;
    CaseRecord r = SampleCase("a");
    std::vector<int32_t> found;
    EXPECT_EQ(db.Count(n), DbStatus::IoError);
    EXPECT_EQ(db.Append(r), DbStatus::IoError);
    EXPECT_EQ(db.Read(0, r), DbStatus::IoError);
    EXPECT_EQ(db.Search({}, found), DbStatus::IoError);
    EXPECT_EQ(db.Compact(), DbStatus::IoError);
    EXPECT_EQ(db.ClearAll(), DbStatus::IoError);
    EXPECT_EQ(db.ReadScanned(0, r), DbStatus::IoError);
    EXPECT_FALSE(db.CommentPath(r));
    EXPECT_EQ(db.Open("/nonexistent-qiravel-folder"), DbStatus::IoError);
    EXPECT_FALSE(fs::exists("/nonexistent-qiravel-folder"));
}

TEST_F(CaseStore, StrayTrailingBytesAreIgnoredAndOverwrittenByAppend)
{
    AppendAll({"a", "b", "c"});
    std::string bytes = FileBytes(CaseFile());
    // Appends 17 bytes that do not make up a whole record. Count still gives 3, so it counts only
    // complete records and drops the tail.
    WriteBytes(CaseFile(), bytes + std::string(17, '\x7F'));
    EXPECT_EQ(Count(), 3);
    CaseRecord r;
    EXPECT_EQ(db.Read(3, r), DbStatus::OutOfRange);

    // The new record is numbered 3 and written at offset 3 * kCaseRecordSize, on top of the stray
    // bytes. The file ends exactly four records long.
    CaseRecord d = SampleCase("d");
    ASSERT_EQ(db.Append(d), DbStatus::Ok);
    EXPECT_EQ(d.recordNo, 3);
    EXPECT_EQ(fs::file_size(CaseFile()), 4 * kCaseRecordSize);
    EXPECT_EQ(FileBytes(CaseFile()).substr(3 * kCaseRecordSize), RecordBytes(d));
}

TEST_F(CaseStore, AppendNumbersTheRecordByItsPositionAndMakesItLive)
{
    AppendAll({"a", "b", "c"});
    CaseRecord r = SampleCase("d");
    // Both values are overwritten: Append gives the record its position (3, after a, b and c) and
    // clears the deleted mark. It writes both back into the caller's record, which is why back
    // equals r.
    r.recordNo = 77;
    r.deleted = 1;
    ASSERT_EQ(db.Append(r), DbStatus::Ok);
    EXPECT_EQ(r.recordNo, 3);
    EXPECT_EQ(r.deleted, 0);
    CaseRecord back;
    ASSERT_EQ(db.Read(3, back), DbStatus::Ok);
    EXPECT_EQ(back, r);
}

TEST_F(CaseStore, AppendOfTextTheFileCannotHoldWritesNothing)
{
    CaseRecord r = SampleCase("a");
    // This seven-character name does not fit the stored field. Append refuses it before touching
    // the file or the caller's recordNo, which stays 9.
    r.name = "名字太长了超出";
    r.recordNo = 9;
    EXPECT_EQ(db.Append(r), DbStatus::BadText);
    EXPECT_EQ(r.recordNo, 9);
    EXPECT_EQ(Count(), 0);
}

TEST_F(CaseStore, ReadOutsideTheFileLeavesTheRecordUntouched)
{
    AppendAll({"a", "b"});
    CaseRecord r = SampleCase("keep");
    const CaseRecord before = r;
    // -1 and 2 (one past the last of two records) are both out of range, and a refused Read leaves
    // r as it was.
    EXPECT_EQ(db.Read(-1, r), DbStatus::OutOfRange);
    EXPECT_EQ(db.Read(2, r), DbStatus::OutOfRange);
    EXPECT_EQ(r, before);
    EXPECT_EQ(db.Read(1, r), DbStatus::Ok);
    EXPECT_EQ(r.name, "b");
}

TEST_F(CaseStore, ReadOfADeletedRecordHandsBackItsBytes)
{
    AppendAll({"a", "b"});
    ASSERT_EQ(db.MarkDeleted(1), DbStatus::Ok);
    CaseRecord r;
    // Deleted is a status that still fills r with the stored bytes, deleted mark included. Count
    // includes deleted records, so it stays 2.
    EXPECT_EQ(db.Read(1, r), DbStatus::Deleted);
    EXPECT_EQ(r.name, "b");
    EXPECT_TRUE(r.IsDeleted());
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(db.MarkDeleted(2), DbStatus::OutOfRange);
    EXPECT_EQ(db.MarkDeleted(-1), DbStatus::OutOfRange);
}

TEST_F(CaseStore, WriteReplacesAnExistingRecordOnly)
{
    AppendAll({"a", "b"});
    CaseRecord r;
    ASSERT_EQ(db.Read(0, r), DbStatus::Ok);
    r.category = "朋友";
    r.birth.year = 1985;
    // Write ignores this 1: the stored number is the position given (0). The comment name read
    // earlier carries over unchanged.
    r.recordNo = 1;  // the position wins
    ASSERT_EQ(db.Write(0, r), DbStatus::Ok);
    CaseRecord back;
    ASSERT_EQ(db.Read(0, back), DbStatus::Ok);
    EXPECT_EQ(back.recordNo, 0);
    EXPECT_EQ(back.category, "朋友");
    EXPECT_EQ(back.birth.year, 1985);
    EXPECT_EQ(back.commentName, r.commentName);

    // Each refused Write below (past the end, negative position, a category too long for its
    // field) must leave the file byte for byte as it was.
    const std::string before = FileBytes(CaseFile());
    EXPECT_EQ(db.Write(2, r), DbStatus::OutOfRange);
    EXPECT_EQ(db.Write(-1, r), DbStatus::OutOfRange);
    r.category = "一个太长的类别名称啊";
    EXPECT_EQ(db.Write(1, r), DbStatus::BadText);
    EXPECT_EQ(FileBytes(CaseFile()), before);
}

TEST_F(CaseStore, WriteBackKeepsBytesThisProgramDoesNotUse)
{
    AppendAll({"a"});
    std::string bytes = FileBytes(CaseFile());
    // Sets byte 70 of record 0, which no decoded field covers. After a Read and Write of the
    // record the byte is still 0x5A, so Write does not rebuild the record from the decoded fields
    // alone.
    bytes[70] = '\x5A';
    WriteBytes(CaseFile(), bytes);
    CaseRecord r;
    ASSERT_EQ(db.Read(0, r), DbStatus::Ok);
    r.cityIndex = 4;
    ASSERT_EQ(db.Write(0, r), DbStatus::Ok);
    EXPECT_EQ(FileBytes(CaseFile())[70], '\x5A');
}

TEST_F(CaseStore, ScanReadsThroughOneLockedOpen)
{
    AppendAll({"a", "b", "c"});
    ASSERT_EQ(db.MarkDeleted(1), DbStatus::Ok);
    // BeginScan holds the case file until EndScan. ReadScanned reads through that one open file
    // and gives the same statuses as Read, including Deleted for the record marked above and
    // OutOfRange at either end.
    ASSERT_EQ(db.BeginScan(), DbStatus::Ok);
    CaseRecord r;
    EXPECT_EQ(db.ReadScanned(0, r), DbStatus::Ok);
    EXPECT_EQ(r.name, "a");
    EXPECT_EQ(db.ReadScanned(1, r), DbStatus::Deleted);
    EXPECT_EQ(db.ReadScanned(2, r), DbStatus::Ok);
    EXPECT_EQ(db.ReadScanned(3, r), DbStatus::OutOfRange);
    EXPECT_EQ(db.ReadScanned(-1, r), DbStatus::OutOfRange);

    // While the scan holds the file, every other opener is turned away (after its wait), this
    // store included.
    MDataBase other;
    ASSERT_EQ(other.Open(home.path()), DbStatus::Ok);
    // A zero wait makes other fail at once instead of retrying. db's own Append is refused too, so
    // the scan's hold shuts out ordinary operations of the store that owns it.
    other.SetLockWait(std::chrono::milliseconds(0));
    CaseRecord d = SampleCase("d");
    EXPECT_EQ(other.Append(d), DbStatus::Busy);
    EXPECT_EQ(db.Append(d), DbStatus::Busy);
    int32_t n = 0;
    EXPECT_EQ(other.Count(n), DbStatus::Busy);
    EXPECT_EQ(other.Compact(), DbStatus::Busy);
    EXPECT_EQ(other.ClearAll(), DbStatus::Busy);
    db.EndScan();

    // Once EndScan has run there is no scanned file left to read, so ReadScanned fails until the
    // next BeginScan.
    EXPECT_EQ(db.ReadScanned(0, r), DbStatus::IoError);
    EXPECT_EQ(other.Append(d), DbStatus::Ok);
    EXPECT_EQ(Count(), 4);
}

TEST_F(CaseStore, AnotherRunningCopyIsTurnedAwayWithoutHarm)
{
    AppendAll({"a", "b"});
    const std::string before = FileBytes(CaseFile());
    ASSERT_EQ(db.BeginScan(), DbStatus::Ok);
    // A forked child stands in for a second running copy of the program. Its exit status is 0 only
    // if Open succeeds and all three changes are refused as Busy.
    const pid_t child = fork();
    if (child == 0) {
        MDataBase copy;
        copy.SetLockWait(std::chrono::milliseconds(20));
        CaseRecord r = SampleCase("c");
        const bool turnedAway = copy.Open(home.path()) == DbStatus::Ok && copy.Append(r) == DbStatus::Busy &&
                                copy.MarkDeleted(0) == DbStatus::Busy && copy.Compact() == DbStatus::Busy;
        _exit(turnedAway ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child before calling EndScan, so the lock is held for the child's
    // whole run. The file must come out unchanged.
    waitpid(child, &status, 0);
    db.EndScan();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FileBytes(CaseFile()), before);
}

TEST_F(CaseStore, SearchCompareBytesOfLiveRecordsInFileOrder)
{
    // Positions are a, ab, ba, b, 张三, Ab. Position 3 ("b") is then deleted, and a second "a" is
    // appended at 6 and deleted too.
    AppendAll({"a", "ab", "ba", "b", "张三", "Ab"});
    ASSERT_EQ(db.MarkDeleted(3), DbStatus::Ok);
    CaseRecord deletedA = SampleCase("a");
    ASSERT_EQ(db.Append(deletedA), DbStatus::Ok);
    ASSERT_EQ(db.MarkDeleted(deletedA.recordNo), DbStatus::Ok);

    SearchCriteria c;
    c.nameMode = MatchMode::Contains;
    c.namePattern = "a";
    // "Ab" at 5 has no lowercase a, and the deleted "a" at 6 is skipped. Contains therefore finds
    // 0, 1 and 2, and Equals finds only 0.
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0, 1, 2}));
    c.nameMode = MatchMode::Equals;
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0}));
    c.namePattern = "A";  // case matters
    EXPECT_TRUE(Find(c).empty());
    c.nameMode = MatchMode::Contains;
    c.namePattern = "";  // contained in every name
    // All five live records (every position but 3 and 6) match the empty pattern.
    // MatchMode::Unused later gives the same five whatever the pattern.
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0, 1, 2, 4, 5}));
    c.namePattern = "三";
    EXPECT_EQ(Find(c), (std::vector<int32_t>{4}));
    c.namePattern = "😀";  // no GBK text holds it
    EXPECT_TRUE(Find(c).empty());
    c.nameMode = MatchMode::Unused;  // the pattern is then ignored
    EXPECT_EQ(Find(c).size(), 5u);
}

TEST_F(CaseStore, SearchMatchesGbkBytesNotCharacters)
{
    // 丂 is GBK 81 40, and 0x40 is "@": a byte search for "@" finds it.
    AppendAll({"丂", "x"});
    // Contains compares raw bytes, so a match may begin on the second byte of a two-character GBK
    // pair.
    SearchCriteria c;
    c.nameMode = MatchMode::Contains;
    c.namePattern = "@";
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0}));
}

// A name typed in traditional characters is stored as typed, and either script finds it.
TEST_F(CaseStore, SearchFindsNamesInEitherScript)
{
    AppendAll({"張三", "张四", "陳國華", "李"});
    CaseRecord stored;
    ASSERT_EQ(db.Read(0, stored), DbStatus::Ok);
    EXPECT_EQ(stored.name, "張三");
    SearchCriteria c;
    c.nameMode = MatchMode::Contains;
    // Either script finds both 張三 at 0 and 张四 at 1. Simplified 陈国 finds traditional 陳國華 at 2.
    const std::pair<const char*, std::vector<int32_t>> searches[] = {
        {"张", {0, 1}}, {"張", {0, 1}}, {"陈国", {2}}, {"國華", {2}}, {"四", {1}}, {"李", {3}}};
    for (const auto& [pattern, expected] : searches) {
        c.namePattern = pattern;
        EXPECT_EQ(Find(c), expected) << pattern;
    }
    c.nameMode = MatchMode::Equals;
    // Equals matches the whole name across scripts: 张三 finds the stored 張三, while a one-character
    // prefix finds nothing.
    c.namePattern = "张三";
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0}));
    c.namePattern = "张";
    EXPECT_TRUE(Find(c).empty());
}

// The decoded search hands over the records Search numbers, each as Read reads it (number,
// generation, comment name and all), in one pass and in file order.
TEST_F(CaseStore, SearchRecordsDecodesTheRecordsSearchFinds)
{
    AppendAll({"张三", "李四", "王五", "x"});
    ASSERT_EQ(db.MarkDeleted(1), DbStatus::Ok);
    // Unused returns every live record (0, 2 and 3, since 1 is deleted); Contains with 王 returns
    // only 2. Each pass checks the callback's records against Read, and their numbers against
    // Search, in order.
    for (const MatchMode mode : {MatchMode::Unused, MatchMode::Contains}) {
        SearchCriteria c;
        c.nameMode = mode;
        c.namePattern = "王";
        std::vector<int32_t> numbers;
        std::vector<CaseRecord> records;
        ASSERT_EQ(db.SearchRecords(c, [&](CaseRecord& r) { records.push_back(r); }), DbStatus::Ok);
        for (const CaseRecord& r : records) {
            numbers.push_back(r.recordNo);
            CaseRecord read;
            ASSERT_EQ(db.Read(r.recordNo, read), DbStatus::Ok);
            EXPECT_EQ(r.name, read.name);
            EXPECT_EQ(r.category, read.category);
            EXPECT_EQ(r.commentName, read.commentName);
            EXPECT_EQ(r.generation, read.generation);
            EXPECT_EQ(r.birth.year, read.birth.year);
        }
        EXPECT_EQ(numbers, Find(c));
    }
}

TEST_F(CaseStore, SearchFiltersBySexYearProvinceAndCategory)
{
    const struct {
        const char* name;
        int16_t year;
        uint8_t male;
        int16_t province;
        const char* category;
    } cases[] = {{"a", 1990, 1, 0, "家人"}, {"b", 1990, 0, 5, "朋友"}, {"c", 1989, 0, 5, "家人亲戚"},
                 {"d", 1991, 1, 34, "家人"}, {"e", 0, 1, 5, "古人"},      {"f", -849, 0, 5, "古人"}};
    for (const auto& k : cases) {
        CaseRecord r = SampleCase(k.name, k.year, k.category);
        r.isMale = k.male;
        r.provinceIndex = k.province;
        ASSERT_EQ(db.Append(r), DbStatus::Ok);
    }
    SearchCriteria c;
    c.yearFilter = true;
    c.yearFrom = c.yearTo = 1990;
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0, 1}));
    c.yearFrom = -849;  // 850 BC to 1 BC, in stored numbering
    c.yearTo = 0;
    EXPECT_EQ(Find(c), (std::vector<int32_t>{4, 5}));
    c = {};
    c.sexFilter = true;
    c.sexValue = 0;
    // Sex 0 selects b, c and f at 1, 2 and 5. Adding province 5 and a category containing 家人
    // leaves only c (家人亲戚): b is 朋友 and f is 古人.
    EXPECT_EQ(Find(c), (std::vector<int32_t>{1, 2, 5}));
    c.provinceIndex = 5;
    c.categoryMode = MatchMode::Contains;
    c.categoryPattern = "家人";
    EXPECT_EQ(Find(c), (std::vector<int32_t>{2}));
    c = {};
    c.categoryMode = MatchMode::Equals;
    c.categoryPattern = "家人";
    // Equals needs the whole category, so 家人亲戚 at 2 is left out and only 0 and 3 remain.
    EXPECT_EQ(Find(c), (std::vector<int32_t>{0, 3}));
    c = {};
    c.provinceIndex = 34;
    EXPECT_EQ(Find(c), (std::vector<int32_t>{3}));
}

// Compaction is offered whenever the file holds deleted records; from 2000 records on (live and
// deleted together) the user is also told it speeds reading.
TEST(CaseStoreRule, CompactionIsWorthItWithDeletedRecordsAndSpeedsReadingFrom2000)
{
    const struct {
        int32_t records, deleted;
        bool worth, slow;
    } rows[] = {{0, 0, false, false},    {1, 0, false, false},       {1, 1, true, false},
                {1999, 0, false, false}, {2000, 0, false, true},     {2000, 3, true, true},
                {2001, 1, true, true},   {INT32_MAX, 0, false, true}};
    // The rows show worth is true exactly when deleted is above zero, and slow is true from 2000
    // records on. INT32_MAX checks that SlowToRead takes the largest count.
    for (const auto& r : rows) {
        EXPECT_EQ(WorthCompacting(CompactionTally{r.records, r.deleted}), r.worth) << r.records << "/" << r.deleted;
        EXPECT_EQ(SlowToRead(r.records), r.slow) << r.records;
    }
}

TEST_F(CaseStore, TallyCountsTheDeletedRecords)
{
    for (const char* name : {"r0", "r1", "r2", "r3"}) {
        CaseRecord r = SampleCase(name);
        ASSERT_EQ(db.Append(r), DbStatus::Ok);
    }
    CompactionTally tally;
    // records counts every record in the file; deleted counts those marked. After marking two of
    // four the tally reads 4 and 2.
    ASSERT_EQ(TallyForCompaction(db, tally), DbStatus::Ok);
    EXPECT_EQ(tally.records, 4);
    EXPECT_EQ(tally.deleted, 0);
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    ASSERT_EQ(db.MarkDeleted(2), DbStatus::Ok);
    ASSERT_EQ(TallyForCompaction(db, tally), DbStatus::Ok);
    EXPECT_EQ(tally.records, 4);
    EXPECT_EQ(tally.deleted, 2);
}

TEST_F(CaseStore, CompactionRenumbersLiveRecordsAndLeavesCommentsInPlace)
{
    for (const char* name : {"r0", "r1", "r2", "r3"}) {
        CaseRecord r = SampleCase(name);
        ASSERT_EQ(db.AddCase(r, std::string("comment of ") + name), DbStatus::Ok);
    }
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    ASSERT_EQ(db.MarkDeleted(2), DbStatus::Ok);
    // Trailing stray bytes and a snapshot of every comment file, taken before compaction, show
    // what Compact leaves alone.
    std::string bytes = FileBytes(CaseFile());
    WriteBytes(CaseFile(), bytes + "stray");
    std::map<fs::path, std::string> comments;
    for (const auto& e : fs::directory_iterator(db.CommentFolder())) comments[e.path()] = FileBytes(e.path());

    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    // Only the live r1 and r3 remain, without the strays, and the work file ming.bak is gone
    // afterwards.
    EXPECT_EQ(fs::file_size(CaseFile()), 2 * kCaseRecordSize);
    EXPECT_FALSE(fs::exists(home.dat() / "ming.bak"));
    CaseRecord r;
    ASSERT_EQ(db.Read(0, r), DbStatus::Ok);
    EXPECT_EQ(r.name, "r1");
    EXPECT_EQ(r.recordNo, 0);
    ASSERT_EQ(db.Read(1, r), DbStatus::Ok);
    EXPECT_EQ(r.name, "r3");
    EXPECT_EQ(r.recordNo, 1);
    // r3 moves from 3 to 1, yet its comment path still finds its text, so the comment name does
    // not follow the record number. The folder, comments of deleted r0 and r2 included, is
    // unchanged.
    EXPECT_EQ(FileBytes(*db.CommentPath(r)), "comment of r3");
    std::map<fs::path, std::string> after;
    for (const auto& e : fs::directory_iterator(db.CommentFolder())) after[e.path()] = FileBytes(e.path());
    EXPECT_EQ(after, comments);
}

TEST_F(CaseStore, CompactionKeepsEveryByteButTheNumber)
{
    AppendAll({"a", "b"});
    std::string bytes = FileBytes(CaseFile());
    bytes[kCaseRecordSize + 100] = '\x33';  // reserved byte of record 1
    bytes[4] = 1;                            // record 0 deleted
    WriteBytes(CaseFile(), bytes);
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    // The expected file is record 1's bytes alone with only byte 0 changed, so the reserved 0x33
    // at offset kCaseRecordSize + 100 must survive.
    std::string expected = bytes.substr(kCaseRecordSize);
    expected[0] = 0;  // renumbered 1 -> 0
    EXPECT_EQ(FileBytes(CaseFile()), expected);
}

TEST_F(CaseStore, CompactionReplacesAWorkFileLeftBehind)
{
    AppendAll({"a"});
    // A 1000-byte leftover under the work file's name is replaced rather than appended to or
    // trusted, and is gone after compaction.
    WriteBytes(home.dat() / "ming.bak", std::string(1000, 'x'));
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(fs::exists(home.dat() / "ming.bak"));
}

TEST_F(CaseStore, CompactionThatCannotWriteItsWorkFileChangesNothing)
{
    AppendAll({"a", "b"});
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    const std::string before = FileBytes(CaseFile());
    // A folder with a child in it, sitting at the work file's name, cannot be replaced. Compact
    // fails with IoError before changing the case file.
    fs::create_directories(home.dat() / "ming.bak" / "in-the-way");
    EXPECT_EQ(db.Compact(), DbStatus::IoError);
    EXPECT_EQ(FileBytes(CaseFile()), before);
}

// Files: the work file is created afresh, never through a symlink planted under its name.
TEST_F(CaseStore, CompactionRemovesASymlinkPlantedAsItsWorkFile)
{
    AppendAll({"a"});
    const fs::path victim = home.path() / "victim";
    WriteBytes(victim, "precious");
    // A work file opened through this link would overwrite the victim. The case file must stay a
    // plain file, not become the link.
    fs::create_symlink(victim, home.dat() / "ming.bak");
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(fs::is_symlink(CaseFile()));
}

// Files: a private case file stays private; a read-only one is not replaced behind its back.
TEST_F(CaseStore, CompactionKeepsTheModeAndRefusesAReadOnlyFile)
{
    AppendAll({"a", "b"});
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    // Owner read and write only (0600): the compacted file keeps that mode.
    fs::permissions(CaseFile(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    EXPECT_EQ(fs::status(CaseFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Position 0 now holds "b". With the file read-only for its owner, Compact reports
    // WriteProtected and leaves the bytes as they were.
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    fs::permissions(CaseFile(), fs::perms::owner_read | fs::perms::group_read);
    const std::string before = FileBytes(CaseFile());
    EXPECT_EQ(db.Compact(), DbStatus::WriteProtected);
    EXPECT_EQ(FileBytes(CaseFile()), before);
}

// Input: the number of a record is its position, whatever number the file stores in it.
TEST_F(CaseStore, RecordNumbersAreTheirPositionsNotTheStoredNumbers)
{
    CaseRecord a = SampleCase("a"), b = SampleCase("b");
    // Stored numbers 7 and 0 contradict the positions. Read and ReadScanned both report the
    // position, 1 and 0.
    a.recordNo = 7;
    b.recordNo = 0;
    WriteBytes(CaseFile(), RecordBytes(a) + RecordBytes(b));
    CaseRecord r;
    ASSERT_EQ(db.Read(1, r), DbStatus::Ok);
    EXPECT_EQ(r.name, "b");
    EXPECT_EQ(r.recordNo, 1);
    ASSERT_EQ(db.BeginScan(), DbStatus::Ok);
    ASSERT_EQ(db.ReadScanned(0, r), DbStatus::Ok);
    db.EndScan();
    EXPECT_EQ(r.recordNo, 0);
}

// Locking: deleting reads, marks and removes the comment under one hold of the case file, so a
// compaction running alongside can never make it delete one case and another's comment.
TEST_F(CaseStore, DeletionAndCompactionRunningTogetherKeepEveryCaseWithItsComment)
{
    constexpr int kCases = 60;
    for (int i = 0; i < kCases; ++i) {
        CaseRecord r = SampleCase("c" + std::to_string(i));
        ASSERT_EQ(db.Append(r), DbStatus::Ok);
        // Every case gets a comment, so the final count of comment files can be checked against
        // the live records.
        ASSERT_EQ(db.SaveComment(r, "{\\rtf1}"), DbStatus::Ok);
    }
    std::atomic<bool> done{false};
    // A second store on its own thread compacts without pause. Both Ok and Busy are accepted,
    // since it keeps meeting the deleting store at the lock.
    std::thread compactor([&] {
        MDataBase other;
        ASSERT_EQ(other.Open(home.path()), DbStatus::Ok);
        while (!done) {
            const DbStatus s = other.Compact();
            EXPECT_TRUE(s == DbStatus::Ok || s == DbStatus::Busy);
        }
    });
    int deletions = 0;
    for (int attempt = 0; deletions < kCases / 2 && attempt < 1000000; ++attempt) {
        CaseRecord gone;
        // Position 1 holds a different case after each compaction. Busy means the compactor held
        // the file; Deleted means position 1 was marked but not yet compacted away. Both are
        // retried, and the attempt cap ends a loop that keeps losing the lock.
        const DbStatus s = db.DeleteCase({1}, gone);
        if (s == DbStatus::Busy || s == DbStatus::Deleted) continue;
        ASSERT_EQ(s, DbStatus::Ok);
        // The comment removed must be the one named by the record this call deleted.
        EXPECT_FALSE(fs::exists(*db.CommentPath(gone))) << gone.name;
        ++deletions;
    }
    done = true;
    compactor.join();
    int live = 0;
    // Count is read again on every pass, and positions holding deleted records are skipped, so
    // only live cases are checked.
    for (int32_t n = 0; n < Count(); ++n) {
        CaseRecord r;
        const DbStatus s = db.Read(n, r);
        if (s != DbStatus::Ok) continue;
        ++live;
        EXPECT_TRUE(fs::exists(*db.CommentPath(r))) << r.name;
    }
    EXPECT_EQ(live, kCases - deletions);
    // As many comment files as live cases: no case lost its comment and no deleted case's comment
    // was left.
    EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(db.CommentFolder()), fs::directory_iterator())), live);
}

// Files: a case file that is a symlink is never followed, so nothing it points at is read,
// written or replaced.
TEST_F(CaseStore, ASymlinkedCaseFileIsNeverFollowed)
{
    const fs::path victim = home.path() / "victim";
    // Two records' worth of zero bytes: a followed link would have given a count of 2 and been
    // overwritten by Append or Compact.
    WriteBytes(victim, std::string(2 * kCaseRecordSize, '\0'));
    fs::remove(CaseFile());
    fs::create_symlink(victim, CaseFile());
    int32_t n = 0;
    EXPECT_EQ(db.Count(n), DbStatus::IoError);
    CaseRecord r = SampleCase("a");
    EXPECT_EQ(db.Append(r), DbStatus::IoError);
    EXPECT_EQ(db.Compact(), DbStatus::IoError);
    EXPECT_EQ(FileBytes(victim), std::string(2 * kCaseRecordSize, '\0'));
    EXPECT_TRUE(fs::is_symlink(CaseFile()));
    // A fresh store cannot open a folder whose case file is a symlink, and the link is left in
    // place.
    EXPECT_EQ(MDataBase().Open(home.path()), DbStatus::IoError);
}
