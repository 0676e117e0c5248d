// The zones of the cases in their side file, through everything the store does to its cases.
#include "CaseFiles.h"
#include "cases/CaseZones.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class CaseZones : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(db.Open(home.path()), DbStatus::Ok); }

    CaseRecord Save(MDataBase& store, const std::string& name, const CaseClock& clock)
    {
        CaseRecord r = SampleCase(name);
        EXPECT_EQ(FileNewCase(store, r, "{\\rtf1 " + name + "}", clock), DbStatus::Ok);
        return r;
    }
    CaseClock ClockOfCase(const MDataBase& store, const CaseRecord& r)
    {
        CaseClock clock;
        EXPECT_EQ(ReadCaseClock(store, r, clock), DbStatus::Ok);
        return clock;
    }

    const CaseClock newYork{"America/New_York", ClockReading::Unspecified};
    const CaseClock repeated{"Asia/Shanghai", ClockReading::Daylight};
    TempHome home;
    TempHome elsewhere;
    MDataBase db;
};

}  // namespace

TEST_F(CaseZones, OneLinePerCaseThatIsNotPlainBeijingTime)
{
    const CaseRecord a = Save(db, "a", newYork);
    const CaseRecord b = Save(db, "b", CaseClock{});
    const CaseRecord c = Save(db, "c", repeated);
    EXPECT_EQ(FileBytes(CaseZoneFile(home.path())),
              "a_199005010830\tAmerica/New_York\nc_199005010830\tAsia/Shanghai\t夏令时\n");
    EXPECT_EQ(ClockOfCase(db, a), newYork);
    EXPECT_EQ(ClockOfCase(db, b), CaseClock{});
    EXPECT_EQ(ClockOfCase(db, c), repeated);
    // Saving again replaces the case's line; Beijing time removes it.
    ASSERT_EQ(PutCaseClock(home.path(), a, CaseClock{"Europe/London", ClockReading::Unspecified}), DbStatus::Ok);
    ASSERT_EQ(PutCaseClock(home.path(), c, CaseClock{}), DbStatus::Ok);
    EXPECT_EQ(FileBytes(CaseZoneFile(home.path())), "a_199005010830\tEurope/London\n");
}

TEST_F(CaseZones, CasesFromBeforeZonesAndDamagedLinesReadAsBeijingTime)
{
    const CaseRecord a = SampleCase("a");
    EXPECT_EQ(ClockOfCase(db, a), CaseClock{});  // no side file at all
    WriteBytes(CaseZoneFile(home.path()), "a_199005010830\n\tAsia/Tokyo\nb_199005010830\tAsia/Tokyo\t冬令时\n");
    EXPECT_EQ(ClockOfCase(db, a), CaseClock{});
    EXPECT_EQ(ClockOfCase(db, SampleCase("b")), CaseClock{});
    CaseRecord nameless = a;
    nameless.commentName.clear();
    EXPECT_EQ(ClockOfCase(db, nameless), CaseClock{});
    EXPECT_EQ(PutCaseClock(home.path(), nameless, newYork), DbStatus::BadText);
    EXPECT_EQ(PutCaseClock(home.path(), nameless, CaseClock{}), DbStatus::Ok);
}

TEST_F(CaseZones, AnOversizedOrStrangeSideFileIsReportedNotRead)
{
    WriteBytes(CaseZoneFile(home.path()), std::string(kMaxCaseZoneFileBytes + 1, 'x'));
    CaseClock clock;
    EXPECT_EQ(ReadCaseClock(db, SampleCase("a"), clock), DbStatus::IoError);
    fs::remove(CaseZoneFile(home.path()));
    fs::create_symlink("/etc/hostname", CaseZoneFile(home.path()));
    EXPECT_EQ(ReadCaseClock(db, SampleCase("a"), clock), DbStatus::IoError);
    EXPECT_EQ(PutCaseClock(home.path(), SampleCase("a"), newYork), DbStatus::IoError);
}

TEST_F(CaseZones, DeletingCompactingAndClearingKeepTheFileInStep)
{
    const CaseRecord a = Save(db, "a", newYork);
    const CaseRecord b = Save(db, "b", repeated);
    const CaseRecord c = Save(db, "c", newYork);
    CaseRecord gone;
    ASSERT_EQ(db.DeleteCase({1}, gone), DbStatus::Ok);
    EXPECT_EQ(FileBytes(CaseZoneFile(home.path())), "a_199005010830\tAmerica/New_York\nc_199005010830\tAmerica/New_York\n");
    // A line an older program left behind for a case it deleted goes with compaction; the
    // renumbered cases keep theirs, for the key is the comment name.
    ASSERT_EQ(db.MarkDeleted(0), DbStatus::Ok);
    ASSERT_EQ(db.Compact(), DbStatus::Ok);
    CaseRecord first;
    ASSERT_EQ(db.Read(0, first), DbStatus::Ok);
    EXPECT_EQ(first.commentName, c.commentName);
    EXPECT_EQ(ClockOfCase(db, first), newYork);
    EXPECT_EQ(FileBytes(CaseZoneFile(home.path())), "c_199005010830\tAmerica/New_York\n");
    ASSERT_EQ(db.ClearAll(), DbStatus::Ok);
    EXPECT_FALSE(fs::exists(CaseZoneFile(home.path())));
    (void)a;
    (void)b;
}

TEST_F(CaseZones, ExportCarriesTheZonesAndImportReplacesThem)
{
    const CaseRecord a = Save(db, "a", newYork);
    const fs::path exported = elsewhere.path() / "export";
    fs::create_directory(exported);
    ASSERT_EQ(db.ExportTo(exported), DbStatus::Ok);
    EXPECT_EQ(FileBytes(exported / "ZiWei.tz"), "a_199005010830\tAmerica/New_York\n");

    // Into another program folder: the imported cases come with their zones.
    MDataBase other;
    ASSERT_EQ(other.Open(elsewhere.path()), DbStatus::Ok);
    ASSERT_EQ(other.ImportFrom(exported), DbStatus::Ok);
    EXPECT_EQ(ClockOfCase(other, a), newYork);

    // A folder an older program exported has no side file: every imported case is in Beijing
    // time, and no line of the cases replaced lingers for a comment name they share.
    fs::remove(exported / "ZiWei.tz");
    ASSERT_EQ(other.ImportFrom(exported), DbStatus::Ok);
    EXPECT_EQ(ClockOfCase(other, a), CaseClock{});
    EXPECT_EQ(FileBytes(CaseZoneFile(elsewhere.path())), "");
}
