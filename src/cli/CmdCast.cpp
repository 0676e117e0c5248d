// qiravel-cli cast: the chart engine from the command line, one birth or a batch of them.
#include "cli/CmdCast.h"

#include "cli/CliArgs.h"
#include "cli/CliChartImage.h"
#include "cli/CliJson.h"
#include "cli/CliPdf.h"
#include "cli/CliReport.h"
#include "cli/Commands.h"
#include "base/OrderedParallel.h"
#include "base/ProgramFolder.h"
#include "chart/AnnualInput.h"
#include "chart/LayerText.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iostream>

namespace {

// The place of every batch line, and of a single cast given no --place.
const char* const kUnknownPlace = "未知地";

// The annual time is "year-month-dayThour:minute", split at the first T, for example
// "2024-03-05T08:30"; CheckAnnualDate then checks the parts.
MDateTime ParseAnnual(const std::string& text)
{
    const std::size_t t = text.find('T');
    if (t == std::string::npos) throw UsageError{"流年时间应写作 年-月-日T时:分：" + text};
    AnnualEntry entry;
    SplitDate(text.substr(0, t), entry.year, entry.month, entry.day);
    SplitClock(text.substr(t + 1), entry.hour, entry.minute);
    const AnnualCheck check = CheckAnnualDate(entry);
    if (!check.ok()) throw UsageError{OneLine(AnnualFaultText(check.fault()))};
    return check.value();
}

}  // namespace

// Fields in order: name, date, time, sex, lunar flag, leap flag, chart kind, longitude, then the
// optional annual time, zone and clock reading.
CastRequest RequestFromLine(const std::string& line)
{
    // Split by hand: a string stream a line was a good part of a batch's time.
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < line.size();) {
        // Two tabs in a row give an empty field; a trailing tab gives no final empty field, since
        // the loop ends at the line's end; "a\t\tb" gives "a", "", "b".
        const std::size_t tab = std::min(line.find('\t', start), line.size());
        fields.emplace_back(line, start, tab - start);
        start = tab + 1;
    }
    // An empty line gives no fields and is refused here.
    if (fields.size() < 8 || fields.size() > 11)
        throw UsageError{"每行应有8到11个以制表符分隔的字段，实有" + std::to_string(fields.size()) + "个"};
    BirthEntry birth;
    birth.name = fields[0];
    SplitBirthDate(fields[1], birth);
    SplitBirthTime(fields[2], birth);
    birth.sex = fields[3];
    birth.lunar = ParseInt(fields[4], 0, 1, "农历标志") != 0;
    birth.leap = ParseInt(fields[5], 0, 1, "闰月标志") != 0;
    // The chart kind is accepted from 0 to 2.
    birth.chartKind = ParseInt(fields[6], 0, 2, "盘式");
    birth.longitude = ParseDouble(fields[7], -HUGE_VAL, HUGE_VAL, "经度");
    birth.place = kUnknownPlace;
    // The zone field is taken even when empty, while an empty reading or annual field is left
    // unset.
    if (fields.size() >= 10) birth.zone = fields[9];
    if (fields.size() == 11 && !fields[10].empty()) birth.clockReading = ParsedClockReading(fields[10]);
    CastRequest r;
    r.input = CheckedBirth(birth);
    // The annual time is parsed after the birth is checked, so a bad birth is reported first.
    if (fields.size() >= 9 && !fields[8].empty()) r.annual = ParseAnnual(fields[8]);
    return r;
}

bool BatchLineReader::Fill()
{
    // After the end or a read error further calls return false without reading again.
    if (atEnd_ || failed_) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        if (n == 0) atEnd_ = true;
        if (n <= 0) return false;
        // Each successful read refills the whole buffer from its start.
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
        return true;
    }
}

BatchLineReader::Result BatchLineReader::Next(std::string& line)
{
    // Returns End only when no bytes at all were read; a last line without its newline is still a
    // Line.
    line.clear();
    bool any = false, tooLong = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            if (failed_) return Result::Failed;
            if (!any) return Result::End;
            break;  // a last line without its newline
        }
        any = true;
        const char* start = buffer_ + begin_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t take = nl ? static_cast<std::size_t>(nl - start) : end_ - begin_;
        // line never exceeds kMaxBatchLineBytes, so room cannot underflow.
        const std::size_t room = kMaxBatchLineBytes - line.size();
        // Bytes beyond the limit are dropped, but reading goes on to the newline, so the next call
        // starts at the next line and this one reports TooLong.
        if (take > room) tooLong = true;
        line.append(start, std::min(take, room));
        begin_ += take;
        if (nl) {
            ++begin_;
            break;
        }
    }
    // A CRLF line ending loses its CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return tooLong ? Result::TooLong : Result::Line;
}

// The birth and time options of a single cast; --batch refuses each birth option.
const std::set<std::string> kCastOptions = {"name", "date", "time",  "sex",      "longitude", "latitude", "place", "kind",
                                           "annual", "home", "tz", "reading", "province", "city",     "level"};
const std::set<std::string> kCastFlags = {"lunar", "leap", "daily-hourly"};

CastRequest RequestFromOptions(const CliArgs& args)
{
    BirthEntry birth = BirthEntryFromOptions(args);
    birth.place = args.value("place").value_or(kUnknownPlace);
    TakePlaceZone(birth, HomeFolder(args));
    CastRequest r;
    r.input = CheckedBirth(birth);
    if (auto v = args.value("annual")) r.annual = ParseAnnual(*v);
    // --daily-hourly and --level each need --annual, and they cannot be used together.
    if (args.has("daily-hourly") && !r.annual) throw UsageError{"--daily-hourly 需要同时给出 --annual"};
    r.dailyHourly = args.has("daily-hourly");
    if (auto level = args.value("level")) {
        if (!r.annual) throw UsageError{"--level 需要同时给出 --annual"};
        if (r.dailyHourly) throw UsageError{"--level 与 --daily-hourly 不能同时使用"};
        r.level = LayerLevelOfKey(*level);
        // LayerLevelOfKey giving nothing means the key is not one of the five levels.
        if (!r.level) throw UsageError{"--level 应为 decade、year、month、day 或 hour：" + Abbreviated(*level)};
    }
    return r;
}

// The layers of the time asked for over the natal chart already cast.
static bool CastTime(MZiWeiEx& engine, const CastRequest& r)
{
    // Without an annual time there is nothing to add, which counts as success.
    if (!r.annual) return true;
    // A level casts the layers down to that level; otherwise the annual chart is cast, with 1
    // asking for daily and hourly layers.
    return r.level ? engine.CastLayers(*r.annual, *r.level) : engine.CastAnnual(*r.annual, r.dailyHourly ? 1 : 0);
}

bool Cast(MZiWeiEx& engine, const CastRequest& r)
{
    // The time layers are cast only after the natal chart succeeds.
    return engine.CastNatal(r.input) && CastTime(engine, r);
}

bool CastForCommand(MZiWeiEx& engine, const CastRequest& request)
{
    if (!engine.CastNatal(request.input)) {
        // A natal failure with a clock refusal is a usage error; any other natal failure is
        // printed on stderr and returns false.
        if (const std::string refusal = ClockRefusal(engine); !refusal.empty()) throw UsageError{refusal};
        std::cerr << engine.lastError() << '\n';
        return false;
    }
    // The birth is cast: what stops the annual chart is its date (a day its month lacks, a year
    // past the calendar's end), which is bad input.
    if (!CastTime(engine, request)) throw UsageError{engine.lastError()};
    return true;
}

int RunCast(const CommandArgs& argv, std::ostream& out)
{
    std::set<std::string> valued = kCastOptions;
    valued.insert({"batch", "jobs", "png", "bmp", "jpg", "font-size", "highlight", "report-html", "pdf", "paper"});
    std::set<std::string> flags = kCastFlags;
    flags.insert({"json", "report", "flying", "layers-text", "csv", "bom"});
    const CliArgs args(argv, valued, flags);
    if (!args.positional().empty()) throw UsageError{"多余的参数：" + args.positional().front()};
    const std::filesystem::path home = HomeFolder(args);
    // In batch mode each birth comes from the file, so the birth options are refused and only jobs
    // and the output format are taken.
    if (auto batch = args.value("batch")) {
        for (const char* option : {"name", "date", "time", "sex", "longitude", "latitude", "place", "kind", "annual",
                                   "lunar", "leap", "daily-hourly", "tz", "reading", "province", "city"})
            if (args.has(option)) throw UsageError{std::string("--batch 的出生资料来自文件，不能再给 --") + option};
        // Without --jobs the default thread count is used; a given value must lie from 1 to
        // kMaxJobs.
        const int jobs = args.has("jobs") ? ParseInt(*args.value("jobs"), 1, kMaxJobs, "线程数") : DefaultJobs();
        if (args.has("bom") && !args.has("csv")) throw UsageError{"--bom 需要同时给出 --csv"};
        // Output is JSON unless --csv is given, and --bom adds a BOM to the CSV.
        const BatchFormat format = !args.has("csv") ? BatchFormat::Json
                                   : args.has("bom") ? BatchFormat::CsvWithBom
                                                     : BatchFormat::Csv;
        return RunBatch(*batch, home, jobs, format, out);
    }
    // Outside batch mode the batch-only options are refused.
    for (const char* option : {"jobs", "csv", "bom"})
        if (args.has(option)) throw UsageError{std::string("--") + option + " 只用于 --batch"};

    const CastRequest request = RequestFromOptions(args);
    if (args.has("layers-text") && !request.annual) throw UsageError{"--layers-text 需要同时给出 --annual"};
    const ImageRequest image = ImageRequestFromOptions(args);
    const PdfRequest pdf = PdfRequestFromOptions(args);
    MZiWeiEx engine(home);
    ChartImage chartImage;
    // The image is attached before the cast; flying stars are set before it and the highlight
    // after it.
    if (image.wanted()) chartImage.Attach(engine, image.fontSize);
    engine.SetFlyingStars(args.has("flying"));  // the image of a natal chart shows them too
    if (!CastForCommand(engine, request)) return 1;
    if (image.highlight) engine.HighlightPalace(*image.highlight);
    if (!chartImage.Save(image)) return 1;
    std::optional<nlohmann::json> pdfWritten;  // what the PDF holds, for the JSON
    // Any failure to save the image, write the PDF or build an HTML report ends the command with
    // exit code 1.
    if (pdf.file && !(pdfWritten = WritePdfReport(engine, pdf))) return 1;

    // A report is built for --report or --report-html; with --report-html an empty result means it
    // failed.
    const std::string report = args.has("report") || args.has("report-html") ? Report(engine, args.value("report-html"))
                                                                             : std::string();
    if (args.has("report-html") && report.empty()) return 1;
    // JSON takes precedence; otherwise report, flying stars and layer text are printed together,
    // and only without any of them is the plain cast printed.
    if (args.has("json")) {
        const std::string pdfJson = pdfWritten ? JsonText(*pdfWritten) : std::string();
        std::string json;
        // The report goes into the JSON only with --report, and the PDF summary only when a PDF
        // was written.
        WriteCastJson(engine, json, {args.has("report") ? &report : nullptr, pdfWritten ? &pdfJson : nullptr});
        out << json << '\n';
    } else if (args.has("report") || args.has("flying") || args.has("layers-text")) {
        if (args.has("report")) out << report;
        if (args.has("flying")) PrintFlying(engine, out);
        if (args.has("layers-text")) out << LayersText(engine.chart(), engine.annual(), engine.settings(), engine.layers());
    } else {
        PrintCast(engine, out);
    }
    return 0;
}
