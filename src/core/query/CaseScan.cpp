#include "query/CaseScan.h"

#include "base/OrderedParallel.h"
#include "cases/CaseZones.h"
#include "engine/Ziweiex.h"

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kCasesPerChunk = 256;

struct Hit {
    CaseRecord record;
    ChartFacts facts;
};

struct ChunkResult {
    DbStatus status = DbStatus::Ok;
    int32_t live = 0;
    int32_t cast = 0;
    std::vector<Hit> hits;
};

}  // namespace

DbStatus ScanCases(MDataBase& store, const ChartQuery& query, const ChartSettings& settings, unsigned jobs,
                   const std::function<void(const CaseRecord&, const ChartFacts&)>& hit, CaseScanTally& tally)
{
    tally = {};
    std::map<std::string, CaseClock> clocks;
    if (const DbStatus s = ReadCaseClocks(store, clocks); s != DbStatus::Ok) return s;
    int32_t count = 0;
    if (const DbStatus s = store.Count(count); s != DbStatus::Ok) return s;
    if (const DbStatus s = store.BeginScan(); s != DbStatus::Ok) return s;

    // The scan ends however the work does (a consumer's failure to write, say).
    struct ScanEnd {
        MDataBase& store;
        ~ScanEnd() { store.EndScan(); }
    } scanEnd{store};
    DbStatus failure = DbStatus::Ok;
    const std::filesystem::path folder = store.ProgramFolder();
    RunOrderedChunks(
        static_cast<std::size_t>((count + kCasesPerChunk - 1) / kCasesPerChunk), jobs,
        [&] {
            auto engine = std::make_unique<MZiWeiEx>(folder);
            engine->FixSettings(settings);
            return engine;
        },
        [&](std::unique_ptr<MZiWeiEx>& engine, std::size_t chunk) {
            ChunkResult result;
            const auto first = static_cast<int32_t>(chunk) * kCasesPerChunk;
            for (int32_t n = first; n < count && n < first + kCasesPerChunk; ++n) {
                CaseRecord r;
                const DbStatus s = store.ReadScanned(n, r);
                if (s == DbStatus::Deleted) continue;
                if (s == DbStatus::OutOfRange) break;
                if (s != DbStatus::Ok) {
                    result.status = s;
                    break;
                }
                ++result.live;
                ChartInput input = BirthDataOf(r);
                const auto clock = clocks.find(r.commentName);
                if (clock != clocks.end()) ApplyClock(input, clock->second);
                if (!engine->CastNatal(input)) continue;
                ++result.cast;
                ChartFacts facts = FactsOfCast(*engine);
                if (query.Matches(facts)) result.hits.push_back({std::move(r), facts});
            }
            return result;
        },
        [&](ChunkResult&& result) {
            if (failure != DbStatus::Ok) return;
            if (result.status != DbStatus::Ok) failure = result.status;
            tally.live += result.live;
            tally.cast += result.cast;
            tally.matched += static_cast<int32_t>(result.hits.size());
            for (const Hit& h : result.hits) hit(h.record, h.facts);
        });
    return failure;
}
