// Comment documents: their names and where they lie.
#include "CaseFiles.h"
#include "cases/Database.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(CommentName, IsTheNameWithTheStoredBirthMinute)
{
    EXPECT_EQ(CommentBaseName("张三", {1990, 5, 1, 8, 3}), "张三_199005010803");
    EXPECT_EQ(CommentBaseName("ab", {0, 1, 2, 3, 4}), "ab_000001020304");  // 1 BC is stored as year 0
    EXPECT_EQ(CommentBaseName("ab", {-119, 12, 31, 23, 59}), "ab_-11912312359");
    EXPECT_EQ(CommentBaseName("", {2000, 1, 1, 0, 0}), "_200001010000");
}

TEST(CommentName, IsSafeAsAFileNameWhateverTheCaseNameHolds)
{
    const MDateTime t{1990, 5, 1, 8, 30};
    EXPECT_EQ(CommentBaseName("../x", t), "_._x_199005010830");
    EXPECT_EQ(CommentBaseName("a/b\\c", t), "a_b_c_199005010830");
    EXPECT_EQ(CommentBaseName("a..b", t), "a._b_199005010830");
    EXPECT_EQ(CommentBaseName(".x", t), "_x_199005010830");
    EXPECT_EQ(CommentBaseName("a\nb\x7F", t), "a_b__199005010830");
    EXPECT_EQ(CommentBaseName("a:b*?", t), "a_b___199005010830");
    for (const char* name : {"../x", "a/b", "..", ".", "a\tb", "....", "\\\\server"})
        EXPECT_TRUE(IsSafeCommentName(CommentBaseName(name, t))) << name;
}

TEST(CommentName, ANameThatCouldLeaveTheCommentFolderGetsNoPath)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseRecord r = SampleCase("a");
    EXPECT_EQ(db.CommentPath(r), db.CommentFolder() / "a_199005010830.rtf");
    for (const char* bad : {"", ".", "..", "../../etc/passwd", "a/b", "a\\b", "a\x01"}) {
        r.commentName = bad;
        EXPECT_FALSE(db.CommentPath(r)) << bad;
        EXPECT_EQ(db.SaveComment(r, "x"), DbStatus::BadText) << bad;
        EXPECT_EQ(db.DeleteComment(r), DbStatus::Ok) << bad;
    }
    EXPECT_FALSE(fs::exists(db.CommentFolder()));
}

TEST(CommentName, ASecondCaseOfTheSameMinuteTakesASuffix)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseRecord first = SampleCase("张三");
    ASSERT_EQ(db.AddCase(first, "{\\rtf1 first}"), DbStatus::Ok);
    EXPECT_EQ(first.commentName, "张三_199005010830");
    EXPECT_EQ(FileBytes(*db.CommentPath(first)), "{\\rtf1 first}");

    CaseRecord second = SampleCase("张三");
    ASSERT_EQ(db.AddCase(second, ""), DbStatus::Ok);
    EXPECT_EQ(second.commentName, "张三_199005010830_0");

    // A name a live record carries is never handed out again, even with its document gone;
    // an orphan document (a crash before its record) keeps its name too.
    ASSERT_EQ(db.DeleteComment(first), DbStatus::Ok);
    WriteBytes(db.CommentFolder() / "张三_199005010830_1.rtf", "orphan");
    CaseRecord third = SampleCase("张三");
    ASSERT_EQ(db.AddCase(third, ""), DbStatus::Ok);
    EXPECT_EQ(third.commentName, "张三_199005010830_2");
    EXPECT_EQ(FileBytes(db.CommentFolder() / "张三_199005010830_1.rtf"), "orphan");

    // The name of a deleted case, its document gone, is free again.
    CaseRecord gone;
    ASSERT_EQ(db.DeleteCase({first.recordNo}, gone), DbStatus::Ok);
    CaseRecord fourth = SampleCase("张三");
    ASSERT_EQ(db.AddCase(fourth, ""), DbStatus::Ok);
    EXPECT_EQ(fourth.commentName, "张三_199005010830");
}

// Files: a symlink planted at the name a new case would take is passed over, never written
// through; one at a case's own comment is refused by name, and deleting the case removes the
// link, not what it points at.
TEST(CommentName, SymlinksAtCommentNamesAreNeverFollowed)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    const fs::path victim = home.path() / "victim.rtf";
    WriteBytes(victim, "the user's own document");
    fs::create_directory(db.CommentFolder());
    fs::create_symlink(victim, db.CommentFolder() / "张三_199005010830.rtf");
    CaseRecord r = SampleCase("张三");
    ASSERT_EQ(db.AddCase(r, "{\\rtf1 new}"), DbStatus::Ok);
    EXPECT_EQ(r.commentName, "张三_199005010830_0");

    CaseRecord linked = r;
    linked.commentName = "张三_199005010830";
    EXPECT_EQ(db.SaveComment(linked, "overwrite?"), DbStatus::NotRegular);
    std::optional<std::string> read;
    EXPECT_EQ(db.ReadComment(linked, read), DbStatus::NotRegular);
    EXPECT_EQ(db.DeleteComment(linked), DbStatus::Ok);
    EXPECT_EQ(FileBytes(victim), "the user's own document");
    EXPECT_FALSE(fs::exists(fs::symlink_status(db.CommentFolder() / "张三_199005010830.rtf")));
}

// Bounded: a comment document is read only as a regular file, never from a FIFO (which would
// hang the reader), and not past its size limit.
TEST(CommentDocument, OnlyARegularDocumentOfBoundedSizeIsRead)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseRecord r = SampleCase("a");
    ASSERT_EQ(db.AddCase(r, "{\\rtf1 a}"), DbStatus::Ok);
    std::optional<std::string> rtf;
    ASSERT_EQ(db.ReadComment(r, rtf), DbStatus::Ok);
    EXPECT_EQ(rtf, "{\\rtf1 a}");

    fs::remove(*db.CommentPath(r));
    ASSERT_EQ(db.ReadComment(r, rtf), DbStatus::Ok);
    EXPECT_FALSE(rtf);

    ASSERT_EQ(::mkfifo(db.CommentPath(r)->c_str(), 0600), 0);
    EXPECT_EQ(db.ReadComment(r, rtf), DbStatus::NotRegular);
    fs::remove(*db.CommentPath(r));

    WriteBytes(*db.CommentPath(r), "");
    fs::resize_file(*db.CommentPath(r), kMaxCommentBytes + 1);  // sparse: no 16 MB written
    EXPECT_EQ(db.ReadComment(r, rtf), DbStatus::TooLarge);
    EXPECT_FALSE(rtf);
}

TEST(CommentDocument, SavingCreatesTheCommentFolderAndReplacesTheDocument)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    const CaseRecord r = SampleCase("a");
    ASSERT_FALSE(fs::exists(db.CommentFolder()));
    ASSERT_EQ(db.SaveComment(r, "{\\rtf1 one}"), DbStatus::Ok);
    ASSERT_EQ(db.SaveComment(r, "{\\rtf1 two}"), DbStatus::Ok);
    EXPECT_EQ(FileBytes(*db.CommentPath(r)), "{\\rtf1 two}");
    EXPECT_EQ(std::distance(fs::directory_iterator(db.CommentFolder()), fs::directory_iterator()), 1);
    ASSERT_EQ(db.DeleteComment(r), DbStatus::Ok);
    EXPECT_FALSE(fs::exists(*db.CommentPath(r)));
    EXPECT_EQ(db.DeleteComment(r), DbStatus::Ok);  // already gone
}
