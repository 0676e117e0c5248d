// A chart query over the case file gives exactly the cases whose cast chart meets it, in case
// order, whatever the threads.
#include "query/CaseScan.h"

#include "chart/FlyingStars.h"
#include "engine/Ziweiex.h"
#include "TempHome.h"
#include "core/cases/CaseFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 700 cases of varied births, every ninth deleted.
void FillStore(MDataBase& db)
{
    for (int i = 0; i < 700; ++i) {
        CaseRecord r = SampleCase("例" + std::to_string(i), static_cast<int16_t>(1930 + i % 90));
        r.birth = {static_cast<int16_t>(1930 + i % 90), static_cast<int16_t>(1 + i % 12), static_cast<int16_t>(1 + (i * 7) % 28),
                   static_cast<int16_t>((i * 5) % 24), static_cast<int16_t>(i % 60)};
        r.isMale = static_cast<uint8_t>(i % 2);
        r.chartKind = static_cast<uint32_t>(i % 3);
        ASSERT_EQ(db.Append(r), DbStatus::Ok);
        if (i % 9 == 4) {
            ASSERT_EQ(db.MarkDeleted(r.recordNo), DbStatus::Ok);
        }
    }
}

TEST(CaseScan, FindsExactlyTheCasesWhoseChartHasZiWeiInTheLifePalace)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    FillStore(db);

    // Each live case cast on its own, 紫微's palace read off the chart.
    std::vector<int32_t> expected;
    MZiWeiEx engine(home.path());
    engine.FixSettings(ChartSettings{});
    int32_t live = 0;
    for (int32_t n = 0;; ++n) {
        CaseRecord r;
        const DbStatus s = db.Read(n, r);
        if (s == DbStatus::OutOfRange) break;
        if (s == DbStatus::Deleted) continue;
        ++live;
        ASSERT_TRUE(engine.CastNatal(BirthDataOf(r))) << n;
        if (PalaceOfStar(engine.chart(), kZiWei) == 0) expected.push_back(n);
    }
    ASSERT_FALSE(expected.empty());

    const ChartQuery query = *ParseChartQuery("紫微 在 命宫").query;
    for (unsigned jobs : {1u, 2u, 3u}) {
        std::vector<int32_t> found;
        CaseScanTally tally;
        ASSERT_EQ(ScanCases(db, query, ChartSettings{}, jobs, [&](const CaseRecord& r, const ChartFacts& f) {
                      found.push_back(r.recordNo);
                      EXPECT_EQ(f.BranchOfStar(kZiWei), BranchOf(f.chart.palaces[0].stemBranch));
                  }, tally),
                  DbStatus::Ok);
        EXPECT_EQ(found, expected) << jobs;
        EXPECT_EQ(tally.live, live);
        EXPECT_EQ(tally.cast, live);
        EXPECT_EQ(tally.matched, static_cast<int32_t>(expected.size()));
    }
    // The scan has ended: the store takes other operations again.
    int32_t count = 0;
    EXPECT_EQ(db.Count(count), DbStatus::Ok);
}

TEST(CaseScan, AnEmptyCaseFileHasNoHits)
{
    TempHome home;
    MDataBase db;
    ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    CaseScanTally tally;
    int hits = 0;
    EXPECT_EQ(ScanCases(db, *ParseChartQuery("男").query, ChartSettings{}, 2, [&](const CaseRecord&, const ChartFacts&) { ++hits; }, tally),
              DbStatus::Ok);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(tally.live, 0);
}

}  // namespace
