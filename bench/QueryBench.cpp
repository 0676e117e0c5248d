// Chart queries: over all 518,400 natal configurations, and over a case file of 100,000 cases
// cast one engine a thread. Argument: the threads.
#include "query/CaseScan.h"
#include "query/Population.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A query with a term of most kinds, so every part of the evaluation is timed.
constexpr const char* kQuery = "(紫微 在 命宫三方 且 太阳 庙) 或 (化忌 在 夫妻 且 非 命宫化忌 在 疾厄) 或 格局 七杀朝斗 或 "
                               "大限35化权 在 官禄 或 流年2026化忌 在 命宫";

void BM_QueryAllConfigurations(benchmark::State& state)
{
    const ChartQuery query = *ParseChartQuery(kQuery).query;
    for (auto _ : state) {
        const QueryCount count = CountConfigurations(query, ChartSettings{}, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kNatalConfigurationCount));
}
BENCHMARK(BM_QueryAllConfigurations)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

constexpr int kCases = 100000;

// A program folder whose case file holds kCases varied births (every tenth deleted).
class CaseHome {
public:
    CaseHome() : path_(fs::temp_directory_path() / ("qiravel-bench-query-" + std::to_string(getpid())))
    {
        fs::create_directories(path_ / "dat");
        std::mt19937 rng(1);
        std::string file;
        file.reserve(static_cast<std::size_t>(kCases) * kCaseRecordSize);
        for (int i = 0; i < kCases; ++i) {
            CaseRecord r;
            r.recordNo = i;
            r.deleted = i % 10 == 9;
            r.name = "例";
            r.category = "客户";
            r.birth = {static_cast<int16_t>(1900 + rng() % 120), static_cast<int16_t>(1 + rng() % 12),
                       static_cast<int16_t>(1 + rng() % 28), static_cast<int16_t>(rng() % 24), static_cast<int16_t>(rng() % 60)};
            r.isMale = rng() % 2;
            r.provinceIndex = 34;
            r.commentName = "例_" + std::to_string(i);
            const auto bytes = EncodeCaseRecord(r);
            file.append(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        }
        std::ofstream(path_ / "dat" / "ZiWei.dat", std::ios::binary) << file;
    }
    ~CaseHome()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_QueryCaseFile(benchmark::State& state)
{
    static const CaseHome home;
    MDataBase db;
    if (db.Open(home.path()) != DbStatus::Ok) state.SkipWithError("case file");
    const ChartQuery query = *ParseChartQuery(kQuery).query;
    for (auto _ : state) {
        CaseScanTally tally;
        int64_t hits = 0;
        ScanCases(db, query, ChartSettings{}, static_cast<unsigned>(state.range(0)),
                  [&](const CaseRecord&, const ChartFacts&) { ++hits; }, tally);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_QueryCaseFile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
