#pragma once
// qiravel-cli cast: what one cast asks for and how its result is written.
#include "engine/Ziweiex.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

class CliArgs;

struct CastRequest {
    ChartInput input;
    std::optional<MDateTime> annual;  // solar date-time of the annual chart
    bool dailyHourly = false;
    std::optional<LayerLevel> level;  // the annual chart drawn with its layers down to this one
};

// The options of one birth (and its annual chart) that cast and click share.
extern const std::set<std::string> kCastOptions;  // those that take a value
extern const std::set<std::string> kCastFlags;

CastRequest RequestFromOptions(const CliArgs& args);

// One batch line: name, date, time, sex, lunar, leap, kind, longitude [, annual date-time
// [, zone [, reading]]], separated by tabs (an empty annual field casts no annual chart, an
// empty zone is Asia/Shanghai). UsageError for a malformed line.
CastRequest RequestFromLine(const std::string& line);

// Longest batch line taken, in bytes; a longer one is reported and skipped.
inline constexpr std::size_t kMaxBatchLineBytes = 4096;

// The lines of a batch read from a file descriptor, with read errors told apart from the end.
class BatchLineReader {
public:
    enum class Result { Line, TooLong, End, Failed };
    explicit BatchLineReader(int fd) : fd_(fd) {}
    // The next line without its "\n" (and "\r"); at most kMaxBatchLineBytes of a longer one
    // come back, with TooLong, and the rest of it is skipped.
    Result Next(std::string& line);

private:
    bool Fill();
    int fd_;
    char buffer_[1 << 14];
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false, failed_ = false;
};

// Casts the natal chart and the annual chart asked for; false leaves the reason in the engine.
bool Cast(MZiWeiEx& engine, const CastRequest& request);
// The same for one command line: a clock time the zone skips or repeats and an annual date the
// calendar cannot take are bad input (UsageError); a natal cast that fails otherwise is shown on
// the error stream and answered false.
bool CastForCommand(MZiWeiEx& engine, const CastRequest& request);

// What a single cast adds to its JSON: the report's text, the PDF written (as JSON text).
struct CastJsonExtras {
    const std::string* report = nullptr;
    const std::string* pdf = nullptr;
};
// The natal chart (and the annual chart when one was cast) as one JSON object, appended to `out`
// (CmdCastJson.cpp): every value with its name, the patterns, the settings, the flying stars, the
// 禄忌 trace and the layers of the annual chart. Answers the number of objects the writer had to
// put in order after their members were written (none: a test holds it to that).
int WriteCastJson(const MZiWeiEx& engine, std::string& out, const CastJsonExtras& extras = {});

// How a batch is printed: one JSON object a line, or a CSV table (with a byte order mark first).
enum class BatchFormat { Json, Csv, CsvWithBom };

// Casts every line of the batch file `source` ("-" standard input) on `jobs` threads and writes
// one JSON object a line to `out`, in input order: the chart, or the line number and why it was
// not cast (CmdCastBatch.cpp). Lines are read, cast and written a few hundred at a time, so
// memory stays bounded whatever the batch's length. 0 when every line was cast, 1 otherwise.
int RunBatch(const std::string& source, const std::filesystem::path& home, int jobs, BatchFormat format,
             std::ostream& out);

// The CSV form of a batch (CmdCastCsv.cpp): a header row, then one row a line of the batch
// (RFC 4180, UTF-8, CRLF): the line number, name, sex, solar and lunar birth, the branches of
// 命宫 and 身宫, the bureau, the main stars of each palace, the palaces of the birth year's four
// transformations and the patterns; for a line not cast only the number and the reason.
void WriteCastCsvHeader(std::string& out);
void WriteCastCsv(const MZiWeiEx& engine, int line, std::string& out);
void WriteCastCsvError(int line, const std::string& error, std::string& out);

// The chart as the centre box and the cells show it.
void PrintCast(const MZiWeiEx& engine, std::ostream& out);
// Every palace's flying stars and the 禄忌 trace of the natal chart and of the annual chart's
// decade and year.
void PrintFlying(const MZiWeiEx& engine, std::ostream& out);
