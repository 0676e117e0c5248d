// Identity: a case read earlier is written only while the record at its number is still that case.
// Another store on the same folder stands for another running program; the command line beside
// the window's case objects, in separate processes, is tested in cli/CliSharedFolderTest.cpp.
#include "CaseFiles.h"
#include "cases/Database.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class CaseIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
        ASSERT_EQ(other.Open(home.path()), DbStatus::Ok);
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
            CaseRecord r = SampleCase(name);
            ASSERT_EQ(db.AddCase(r, std::string("{\\rtf1 comment of ") + name + "}"), DbStatus::Ok);
        }
    }

    CaseRecord Seen(int32_t number) const
    {
        CaseRecord r;
        EXPECT_EQ(db.Read(number, r), DbStatus::Ok);
        return r;
    }

    TempHome home;
    MDataBase db;
    MDataBase other;
};

const auto kRenamed = [](CaseRecord& r) { r.name = "e2"; };

}  // namespace

TEST_F(CaseIdentityTest, CompactionImportAndClearingBumpTheGeneration)
{
    EXPECT_EQ(Seen(0).generation, 0u);
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    EXPECT_EQ(Seen(0).generation, 1u);
    EXPECT_EQ(FileBytes(home.dat() / "ZiWei.gen"), "1\n");

    TempHome elsewhere;
    fs::create_directory(elsewhere.path() / "out");
    ASSERT_EQ(db.ExportTo(elsewhere.path() / "out"), DbStatus::Ok);
    ASSERT_EQ(db.ImportFrom(elsewhere.path() / "out"), DbStatus::Ok);
    EXPECT_EQ(Seen(0).generation, 2u);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "out" / "ZiWei.gen"));  // the count is this folder's own

    ASSERT_EQ(db.ClearAll(), DbStatus::Ok);
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseRecord r = SampleCase("x");
    ASSERT_EQ(db.AddCase(r, ""), DbStatus::Ok);
    EXPECT_EQ(r.generation, 3u);
    // Appends, rewrites and deletions keep the numbers, and the generation with them.
    CaseRecord gone;
    ASSERT_EQ(db.DeleteCase({0}, gone), DbStatus::Ok);
    EXPECT_EQ(gone.generation, 3u);
}

// An older program compacts without bumping the generation: the comment name still tells.
TEST_F(CaseIdentityTest, AnotherCaseAtTheNumberIsRefusedByItsCommentName)
{
    const CaseRecord e = Seen(4);
    const std::string bytes = FileBytes(db.CaseFilePath());
    WriteBytes(db.CaseFilePath(), bytes.substr(kCaseRecordSize));  // record 0 cut away, no count bumped
    CaseRecord result;
    EXPECT_EQ(db.Update(IdentityOf(e), kRenamed, {}, result), DbStatus::Changed);
    EXPECT_EQ(FileBytes(db.CaseFilePath()), bytes.substr(kCaseRecordSize));
}

// The same case changed by the other program keeps its identity: a move there and a rewrite
// here both land, and a case deleted there is reported as deleted, not revived.
TEST_F(CaseIdentityTest, TheSameCaseChangedElsewhereIsStillItself)
{
    const CaseRecord e = Seen(4);
    CaseRecord moved;
    ASSERT_EQ(other.Update(IdentityOf(e), [](CaseRecord& r) { r.category = "朋友"; }, {}, moved), DbStatus::Ok);
    CaseRecord result;
    ASSERT_EQ(db.Update(IdentityOf(e), kRenamed, {}, result), DbStatus::Ok);
    EXPECT_EQ(result.category, "朋友");
    EXPECT_EQ(result.name, "e2");

    CaseRecord gone;
    ASSERT_EQ(other.DeleteCase(IdentityOf(e), gone), DbStatus::Ok);
    EXPECT_EQ(db.Update(IdentityOf(e), kRenamed, {}, result), DbStatus::Deleted);
    EXPECT_EQ(db.DeleteCase(IdentityOf(e), gone), DbStatus::Deleted);
}

// A step added to a rewrite runs under the same hold of the file; its failure writes nothing.
TEST_F(CaseIdentityTest, AFailedStepLeavesTheRecordAsItWas)
{
    const CaseRecord e = Seen(4);
    const std::string before = FileBytes(db.CaseFilePath());
    CaseRecord result;
    EXPECT_EQ(db.Update(IdentityOf(e), kRenamed, [](const CaseRecord&) { return DbStatus::IoError; }, result),
              DbStatus::IoError);
    EXPECT_EQ(FileBytes(db.CaseFilePath()), before);
}

// A category renamed in one walk under one hold: records of other categories stay untouched.
TEST_F(CaseIdentityTest, UpdateEveryChangesOnlyWhatItIsToldTo)
{
    std::vector<int32_t> changed;
    ASSERT_EQ(db.UpdateEvery(
                  [](CaseRecord& r) {
                      if (r.name != "b" && r.name != "f") return false;
                      r.category = "家人";
                      return true;
                  },
                  changed),
              DbStatus::Ok);
    EXPECT_EQ(changed, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(Seen(1).category, "家人");
    EXPECT_EQ(Seen(2).category, "临时保存");
}
