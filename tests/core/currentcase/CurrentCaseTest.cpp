// The current case over a real case file: saving new (twice: the "_0" comment name) and stored,
// viewing, starting anew, keeping the working copy in step with the tree, and never leaving a
// case half-saved when the comment document or the record cannot be written.
#include "currentcase/CurrentCase.h"
#include "TempHome.h"
#include "cases/CaseFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

class CurrentCaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
        ChartInput in;
        in.name = "张三";
        in.birth = {1990, 5, 1, 8, 30};
        current.SetBirthData(in);
        current.SetCast(true);
    }
    fs::path Comment(const std::string& name) const { return home.path() / "ZiWei_f" / (name + ".rtf"); }
    int32_t Count() const
    {
        int32_t n = -1;
        db.Count(n);
        return n;
    }

    TempHome home;
    MDataBase db;
    CurrentCase current{db};
};

TEST_F(CurrentCaseTest, SavingNewTwiceGivesTheSecondCommentASuffix)
{
    CaseRecord first, second;
    ASSERT_EQ(current.SaveNew("朋友", "{\\rtf1 one}", first), SaveOutcome::Saved);
    ASSERT_EQ(current.SaveNew("朋友", "{\\rtf1 two}", second), SaveOutcome::Saved);
    EXPECT_EQ(first.commentName, "张三_199005010830");
    EXPECT_EQ(second.commentName, "张三_199005010830_0");
    EXPECT_EQ(FileBytes(Comment(second.commentName)), "{\\rtf1 two}");
    EXPECT_EQ(first.recordNo, 0);
    EXPECT_EQ(second.recordNo, 1);
}

// After "存新" the case on screen is the stored case: the next save overwrites it (no second
// record), and viewing it later is viewing the same record.
TEST_F(CurrentCaseTest, SavingNewMakesTheCaseOnScreenTheStoredCase)
{
    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "{\\rtf1 one}", saved), SaveOutcome::Saved);
    EXPECT_EQ(current.Mode(), CaseMode::Stored);
    EXPECT_EQ(current.StoredNumber(), 0);
    EXPECT_EQ(current.CommentPath(), Comment("张三_199005010830"));
    EXPECT_TRUE(current.IsCast());
    EXPECT_EQ(current.Record().category, "朋友");
    ASSERT_EQ(current.SaveStored("{\\rtf1 two}"), SaveOutcome::Saved);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(FileBytes(Comment("张三_199005010830")), "{\\rtf1 two}");
    EXPECT_FALSE(fs::exists(Comment("张三_199005010830_0")));
}

// The same person is the same name (Latin letters in either case), sex and birth as entered;
// the lookup skips the stored case itself and deleted records.
TEST_F(CurrentCaseTest, TheSamePersonOnFileIsFoundBeforeSavingAgain)
{
    std::optional<CaseRecord> twin;
    ASSERT_EQ(current.FindSamePerson(twin), DbStatus::Ok);
    EXPECT_FALSE(twin);
    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "x", saved), SaveOutcome::Saved);
    ASSERT_EQ(current.FindSamePerson(twin), DbStatus::Ok);
    EXPECT_FALSE(twin) << "the stored case on screen is not its own twin";

    struct Row {
        const char* what;
        std::function<void(ChartInput&)> change;
        bool same;
    } rows[] = {
        {"unchanged", [](ChartInput&) {}, true},
        {"another place", [](ChartInput& in) { in.provinceIndex = 3; }, true},
        {"another minute", [](ChartInput& in) { in.birth.minute = 31; }, false},
        {"another day", [](ChartInput& in) { in.birth.day = 2; }, false},
        {"another year", [](ChartInput& in) { in.birth.year = 1991; }, false},
        {"another sex", [](ChartInput& in) { in.isMale = false; }, false},
        {"another name", [](ChartInput& in) { in.name = "张四"; }, false},
        {"a lunar date", [](ChartInput& in) { in.isLunar = true; }, false},
    };
    for (const Row& row : rows) {
        CurrentCase other{db};
        ChartInput in;
        in.name = "张三";
        in.birth = {1990, 5, 1, 8, 30};
        row.change(in);
        other.SetBirthData(in);
        ASSERT_EQ(other.FindSamePerson(twin), DbStatus::Ok);
        EXPECT_EQ(twin.has_value(), row.same) << row.what;
        if (twin) {
            EXPECT_EQ(twin->recordNo, 0);
        }
    }

    CaseRecord latin = SampleCase("ABC", 1990);  // an older program's upper-case name
    ASSERT_EQ(db.Append(latin), DbStatus::Ok);
    CurrentCase lower{db};
    ChartInput in = BirthDataOf(latin);
    in.name = "abc";
    lower.SetBirthData(in);
    ASSERT_EQ(lower.FindSamePerson(twin), DbStatus::Ok);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->recordNo, latin.recordNo);
    ASSERT_EQ(db.MarkDeleted(latin.recordNo), DbStatus::Ok);
    ASSERT_EQ(lower.FindSamePerson(twin), DbStatus::Ok);
    EXPECT_FALSE(twin);
}

// The comment pane belongs to the person on screen: a cast under another name leaves the case;
// one under the same name (another hour, another sex) edits it. Before the first cast after
// "新建" nobody is on screen, so the first person cast takes the comment typed.
TEST_F(CurrentCaseTest, AnotherNameIsAnotherPerson)
{
    ChartInput same;
    same.name = "张三";
    same.birth = {1990, 5, 1, 9, 0};
    same.isMale = false;
    ChartInput other = same;
    other.name = "李四";
    EXPECT_FALSE(current.StartsAnotherPerson(same));
    EXPECT_TRUE(current.StartsAnotherPerson(other));

    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "x", saved), SaveOutcome::Saved);
    EXPECT_FALSE(current.StartsAnotherPerson(same));
    EXPECT_TRUE(current.StartsAnotherPerson(other));
    current.LeaveForAnotherPerson();
    EXPECT_EQ(current.Mode(), CaseMode::New);
    EXPECT_FALSE(current.IsCast());
    EXPECT_FALSE(current.StartsAnotherPerson(other));
    current.SetBirthData(other);
    EXPECT_TRUE(current.StartsAnotherPerson(same));

    current.New();
    EXPECT_FALSE(current.StartsAnotherPerson(same));
    EXPECT_FALSE(current.StartsAnotherPerson(other));

    CaseRecord latin = SampleCase("ABC", 1990);
    ASSERT_EQ(db.Append(latin), DbStatus::Ok);
    current.Show(latin);
    ChartInput lowered = BirthDataOf(latin);
    lowered.name = "abc";  // a cast lowers Latin names
    EXPECT_FALSE(current.StartsAnotherPerson(lowered));
}

// Leaving a case asks about a changed comment whether the case is new or stored.
TEST_F(CurrentCaseTest, AChangedCommentIsAskedAboutInEitherMode)
{
    EXPECT_TRUE(current.AsksAboutComment(true));
    EXPECT_FALSE(current.AsksAboutComment(false));
    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "x", saved), SaveOutcome::Saved);
    EXPECT_TRUE(current.AsksAboutComment(true));
    EXPECT_FALSE(current.AsksAboutComment(false));
}

TEST_F(CurrentCaseTest, SaveRefusals)
{
    CaseRecord saved;
    EXPECT_EQ(current.SaveNew("", "x", saved), SaveOutcome::BadCategory);
    EXPECT_EQ(current.SaveNew("这是七个汉字啊", "x", saved), SaveOutcome::BadCategory);  // 14 bytes
    current.SetCast(false);
    EXPECT_EQ(current.SaveNew("朋友", "x", saved), SaveOutcome::NotCast);
    EXPECT_EQ(Count(), 0);
}

TEST_F(CurrentCaseTest, ViewEditAndSaveStoredKeepsTheCommentName)
{
    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "{\\rtf1 old}", saved), SaveOutcome::Saved);
    CaseRecord read;
    ASSERT_EQ(current.Read(IdentityOf(saved), read), ViewOutcome::Ready);
    current.Show(read);
    EXPECT_EQ(current.Mode(), CaseMode::Stored);
    EXPECT_EQ(current.CommentPath(), Comment(saved.commentName));
    EXPECT_TRUE(current.AsksAboutComment(true));
    EXPECT_FALSE(current.AsksAboutComment(false));
    EXPECT_EQ(current.SaveStored("{\\rtf1 new}"), SaveOutcome::NotCast);  // a view clears the cast flag

    ChartInput in = BirthDataOf(read);
    in.birth.year = 1991;
    current.SetBirthData(in);
    current.SetCast(true);
    ASSERT_EQ(current.SaveStored("{\\rtf1 new}"), SaveOutcome::Saved);
    ASSERT_EQ(db.Read(saved.recordNo, read), DbStatus::Ok);
    EXPECT_EQ(read.birth.year, 1991);
    EXPECT_EQ(read.category, "朋友");
    EXPECT_EQ(read.commentName, saved.commentName);
    EXPECT_EQ(FileBytes(Comment(saved.commentName)), "{\\rtf1 new}");
    EXPECT_EQ(Count(), 1);
}

TEST_F(CurrentCaseTest, MovedCaseKeepsItsNewCategoryOnSave)
{
    CaseRecord saved, read;
    ASSERT_EQ(current.SaveNew("甲", "x", saved), SaveOutcome::Saved);
    ASSERT_EQ(current.Read(IdentityOf(saved), read), ViewOutcome::Ready);
    current.Show(read);
    current.SetCast(true);
    read.category = "乙";  // the tree moves it
    ASSERT_EQ(db.Write(saved.recordNo, read), DbStatus::Ok);
    current.CaseMoved(saved.recordNo, "乙");
    ASSERT_EQ(current.SaveStored("x"), SaveOutcome::Saved);
    ASSERT_EQ(db.Read(saved.recordNo, read), DbStatus::Ok);
    EXPECT_EQ(read.category, "乙");
}

TEST_F(CurrentCaseTest, DeletedStoredCaseIsNotRevived)
{
    CaseRecord saved, read;
    ASSERT_EQ(current.SaveNew("甲", "x", saved), SaveOutcome::Saved);
    ASSERT_EQ(current.Read(IdentityOf(saved), read), ViewOutcome::Ready);
    current.Show(read);
    current.SetCast(true);
    ASSERT_EQ(db.MarkDeleted(saved.recordNo), DbStatus::Ok);
    EXPECT_EQ(current.SaveStored("x"), SaveOutcome::CaseGone);
    EXPECT_EQ(current.Mode(), CaseMode::New);
    EXPECT_EQ(db.Read(saved.recordNo, read), DbStatus::Deleted);
    EXPECT_EQ(current.Read(IdentityOf(saved), read), ViewOutcome::NotLive);
}

TEST_F(CurrentCaseTest, NothingIsLeftHalfSaved)
{
    CaseRecord saved;
    DbStatus cause = DbStatus::Ok;
    // The comment folder cannot be made: no record is appended.
    WriteBytes(home.path() / "ZiWei_f", "a file in the folder's place");
    EXPECT_EQ(current.SaveNew("甲", "x", saved, &cause), SaveOutcome::CommentFailed);
    EXPECT_EQ(cause, DbStatus::LinkedFolder);
    EXPECT_EQ(Count(), 0);
    fs::remove(home.path() / "ZiWei_f");

    // The case file is held: the comment just written is taken back.
    ASSERT_EQ(db.BeginScan(), DbStatus::Ok);
    EXPECT_EQ(current.SaveNew("甲", "x", saved, &cause), SaveOutcome::RecordFailed);
    EXPECT_EQ(cause, DbStatus::Busy);
    db.EndScan();
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(fs::exists(Comment("张三_199005010830")));
}

TEST_F(CurrentCaseTest, ImplausibleRecordsAreNotViewed)
{
    CaseRecord r = SampleCase("", 1990);
    ASSERT_EQ(db.Append(r), DbStatus::Ok);
    CaseRecord read;
    EXPECT_EQ(current.Read(IdentityOf(r), read), ViewOutcome::BadRecord);
    EXPECT_EQ(current.Read({99}, read), ViewOutcome::NotLive);
}

}  // namespace
