// qiravel-cli cast --batch: many births, one a line, cast on several threads. The main thread
// reads the lines in chunks, each worker casts whole chunks with its own engine, and the main
// thread writes the chunks back in input order; only a few chunks a worker are in flight.
#include "cli/CmdCast.h"
#include "cli/Csv.h"

#include "cli/CliArgs.h"
#include "cli/CliJson.h"
#include "base/OrderedParallel.h"
#include "chart/ZiweiexSettings.h"

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Lines a worker takes at once: enough to make handing them over cheap, few enough to keep
// memory small and every worker busy.
constexpr std::size_t kChunkLines = 128;

struct BatchChunk {
    struct Line {
        int number;
        BatchLineReader::Result got;
        std::string text;
    };
    std::vector<Line> lines;
    std::string output;
    bool allCast = true;
};

// One worker's engine, with the settings read once for the whole batch.
class ChunkCaster {
public:
    ChunkCaster(const std::filesystem::path& home, const ChartSettings& settings, bool csv) : engine_(home), csv_(csv)
    {
        engine_.FixSettings(settings);
    }

    void Cast(BatchChunk& chunk)
    {
        for (const BatchChunk::Line& line : chunk.lines)
            if (!CastLine(line, chunk.output)) chunk.allCast = false;
    }

private:
    bool CastLine(const BatchChunk::Line& line, std::string& output)
    {
        std::string error;
        try {
            if (line.got == BatchLineReader::Result::TooLong)
                throw UsageError{"这一行超过" + std::to_string(kMaxBatchLineBytes) + "字节"};
            if (::Cast(engine_, RequestFromLine(line.text))) {
                if (csv_) {
                    WriteCastCsv(engine_, line.number, output);
                } else {
                    WriteCastJson(engine_, output);
                    output += '\n';
                }
                return true;
            }
            error = engine_.lastError();
        } catch (const UsageError& e) {
            error = e.message;
        }
        if (csv_) {
            WriteCastCsvError(line.number, error, output);
        } else {
            output += JsonText(nlohmann::json{{"line", line.number}, {"error", error}});
            output += '\n';
        }
        return false;
    }

    MZiWeiEx engine_;
    bool csv_;
};

}  // namespace

int RunBatch(const std::string& source, const std::filesystem::path& home, int jobs, BatchFormat format,
             std::ostream& out)
{
    const int fd = source == "-" ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw UsageError{"无法打开批量文件：" + source};
    struct FdCloser {
        int fd;
        ~FdCloser()
        {
            if (fd != STDIN_FILENO) ::close(fd);
        }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) throw UsageError{"批量文件是一个文件夹：" + source};

    const ChartSettings settings = ReadChartSettings(home);
    const bool csv = format != BatchFormat::Json;
    if (csv) {
        std::string header = format == BatchFormat::CsvWithBom ? std::string(kUtf8Bom) : "";
        WriteCastCsvHeader(header);
        out << header;
    }
    BatchLineReader reader(fd);
    // Output buffers of chunks written, handed to the next chunks read: a chunk's output is about
    // a megabyte, and a fresh one each time cost more in page faults and copies as it grew than
    // writing the JSON itself.
    std::vector<std::string> spare;
    int lineNumber = 0;
    bool readable = true, allCast = true;
    // Up to kChunkLines non-empty lines; every line read is counted. Stops at the end of the
    // input, at a read error and once the output fails.
    const auto read = [&](BatchChunk& chunk) {
        if (!spare.empty()) {
            chunk.output = std::move(spare.back());
            chunk.output.clear();
            spare.pop_back();
        }
        std::string line;
        while (readable && out && chunk.lines.size() < kChunkLines) {
            const BatchLineReader::Result got = reader.Next(line);
            if (got == BatchLineReader::Result::End) break;
            if (got == BatchLineReader::Result::Failed) {
                readable = false;
                break;
            }
            ++lineNumber;
            if (got == BatchLineReader::Result::Line && line.empty()) continue;
            chunk.lines.push_back({lineNumber, got, std::move(line)});
        }
        return !chunk.lines.empty();
    };
    RunOrderedParallel<BatchChunk>(
        {.jobs = jobs}, read, [&] { return ChunkCaster(home, settings, csv); },
        [](ChunkCaster& caster, BatchChunk& chunk) { caster.Cast(chunk); },
        [&](BatchChunk& chunk) {
            out << chunk.output;
            allCast = allCast && chunk.allCast;
            spare.push_back(std::move(chunk.output));
        });
    if (!readable) {
        std::cerr << "错误：读取批量文件失败（第" << lineNumber + 1 << "行起未读）：" << source << '\n';
        return 1;
    }
    return allCast ? 0 : 1;
}
