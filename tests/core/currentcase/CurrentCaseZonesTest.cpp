// The current case saves its birth's zone with it and brings it back when viewed.
#include "currentcase/CurrentCase.h"
#include "TempHome.h"

#include <gtest/gtest.h>

TEST(CurrentCaseZones, SavedNewAndStoredAndViewedAgain)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CurrentCase current(db);
    ChartInput in;
    in.name = "纽约客";
    in.birth = {2000, 1, 1, 10, 0};
    in.zone = "America/New_York";
    current.SetBirthData(in);
    current.SetCast(true);
    CaseRecord saved;
    ASSERT_EQ(current.SaveNew("朋友", "{\\rtf1 x}", saved), SaveOutcome::Saved);

    CurrentCase viewer(db);
    CaseRecord record;
    ASSERT_EQ(viewer.Read(IdentityOf(saved), record), ViewOutcome::Ready);
    viewer.Show(record);
    EXPECT_EQ(viewer.Clock().zone, "America/New_York");

    // Edited to a repeated Beijing clock time with its reading, and saved over the stored case.
    in.zone = "Asia/Shanghai";
    in.birth = {1988, 9, 11, 1, 30};
    in.clockReading = ClockReading::Standard;
    viewer.SetBirthData(in);
    viewer.SetCast(true);
    ASSERT_EQ(viewer.SaveStored("{\\rtf1 y}"), SaveOutcome::Saved);
    CurrentCase again(db);
    ASSERT_EQ(again.Read(IdentityOf(saved), record), ViewOutcome::Ready);
    again.Show(record);
    EXPECT_EQ(again.Clock(), (CaseClock{"Asia/Shanghai", ClockReading::Standard}));
    ChartInput back = BirthDataOf(record);
    ApplyClock(back, again.Clock());
    EXPECT_EQ(back.clockReading, ClockReading::Standard);
}
