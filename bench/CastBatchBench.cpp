// cast --batch inside the process: the births of bench/cast-batch-bench.sh (years 1600..2300 at
// random minutes, a tenth of them lunar) read from a file, cast, written as JSON lines or CSV
// rows to a stream that drops them, on 1 and 2 threads. Charts a second as items_per_second.
// The first iteration fills the calendar caches; the whole process is timed by the script.
#include "cli/CmdCast.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <streambuf>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kBirths = 20000;

class BatchFile {
public:
    BatchFile() : folder_(fs::temp_directory_path() / ("qiravel-batch-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(folder_ / "dat");
        std::mt19937 rng(29);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        std::ofstream out(births());
        char line[128];
        for (int i = 0; i < kBirths; ++i) {
            std::snprintf(line, sizeof line, "c%d\t%04d-%02d-%02d\t%02d:%02d\t%s\t%d\t0\t%d\t%.2f\n", i, pick(1600, 2300),
                          pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59), pick(0, 1) ? "男" : "女",
                          pick(0, 9) == 0 ? 1 : 0, pick(0, 2), 75 + pick(0, 6000) / 100.0);
            out << line;
        }
    }
    ~BatchFile()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path births() const { return folder_ / "births.txt"; }
    const fs::path& home() const { return folder_; }

private:
    fs::path folder_;
};

BatchFile& File()
{
    static BatchFile file;
    return file;
}

// Takes every byte and keeps none, like writing to /dev/null without the system calls.
class Drop : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

void CastBatch(benchmark::State& state, BatchFormat format)
{
    const int jobs = static_cast<int>(state.range(0));
    Drop drop;
    std::ostream out(&drop);
    for (auto _ : state) benchmark::DoNotOptimize(RunBatch(File().births().string(), File().home(), jobs, format, out));
    state.SetItemsProcessed(state.iterations() * kBirths);
}

void BM_CastBatchJson(benchmark::State& state) { CastBatch(state, BatchFormat::Json); }
BENCHMARK(BM_CastBatchJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CastBatchCsv(benchmark::State& state) { CastBatch(state, BatchFormat::Csv); }
BENCHMARK(BM_CastBatchCsv)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
