// qiravel-cli cases: the case store from the command line.
#include "cli/CliArgs.h"
#include "cli/CliJson.h"
#include "cli/ChartCsv.h"
#include "cli/CliQuery.h"
#include "cli/Commands.h"
#include "cases/CaseZones.h"
#include "cases/Database.h"
#include "cases/SearchForm.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"
#include "render/RtfReader.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexSettings.h"
#include "query/CaseScan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>
#include <map>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// The texts this command shows.
constexpr std::string_view kNeedSubcommand = "需要子命令：add、list、show、delete、search、query、export、import 或 compact";
constexpr std::string_view kCategoryEmpty = "类别名不能为空";
constexpr std::string_view kCategoryTooLong = "类别名最多13个字节（6个汉字）：";
constexpr std::string_view kDefaultCategory = "临时保存";
constexpr std::string_view kNoRecords = "没有记录，无从查找。";
constexpr std::string_view kNothingFound = "没有找到符合条件的命例。";
constexpr std::string_view kNoImportFile = "没有导入的数据文件！";
constexpr std::string_view kNoImportFolder = "没有导入的数据文件夹！";
constexpr std::string_view kCategoryControl = "类别名不能含有控制字符（如换行、制表符）";

// The comment document of a newly added case: an empty rich-text document.
constexpr std::string_view kEmptyComment =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n"
    "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18\\par\n}\n";

// CheckedCategory compares a category's GBK byte count with this limit, so six two-byte characters
// (12 bytes) pass and seven (14 bytes) are refused.
constexpr std::size_t kCategoryMaxGbkBytes = 13;

// A store operation that failed: shown as one line, exit code 1.
struct StoreFailure {
    std::string message;
};

// Any status but Ok becomes a StoreFailure whose message is the action under way, a full-width
// colon, then the status text.
void Check(DbStatus status, const std::string& doing)
{
    if (status != DbStatus::Ok) throw StoreFailure{doing + "：" + std::string(DbStatusText(status))};
}

// Options every subcommand accepts on top of its own: the valued --home and the flag --json.
const std::set<std::string> kCommonOptions = {"home"};
const std::set<std::string> kCommonFlags = {"json"};

// argv[0] is the subcommand name RunCases dispatched on, so parsing starts at the next argument;
// the sets come by value so the common options merge in without touching the caller's sets.
CliArgs ParseArgs(const CommandArgs& argv, std::set<std::string> valued, std::set<std::string> flags)
{
    valued.insert(kCommonOptions.begin(), kCommonOptions.end());
    flags.insert(kCommonFlags.begin(), kCommonFlags.end());
    return CliArgs(CommandArgs(argv.begin() + 1, argv.end()), valued, flags);
}

// Opens the store of the program folder; a failure names the folder it concerns.
void OpenStore(MDataBase& db, const CliArgs& args)
{
    const fs::path home = HomeFolder(args);
    const DbStatus s = db.Open(home);
    // A linked data folder gets its own message naming the folder found; FindLinkedFolder finding
    // none falls back to naming the home folder itself.
    if (s == DbStatus::LinkedFolder) {
        const fs::path linked = FindLinkedFolder(home).value_or(home);
        throw StoreFailure{"数据文件夹“" + linked.string() + "”是符号链接或不是文件夹，为保护数据，程序不经由它读写或删除任何文件"};
    }
    // Every other failure names the case file inside the data folder.
    Check(s, "打开命例文件“" + (DatFolder(home) / kCaseFileName).string() + "”");
}

void NoPositional(const CliArgs& args)
{
    if (!args.positional().empty()) throw UsageError{"多余的参数：" + args.positional().front()};
}

int32_t CaseNumber(const CliArgs& args)
{
    // The case number is the single positional argument, accepted from 0 to INT32_MAX.
    return ParseInt(args.single("命例编号"), 0, INT32_MAX, "命例编号");
}

std::string SexName(const CaseRecord& r) { return r.isMale ? "男" : "女"; }

std::string KindName(const CaseRecord& r)
{
    // A chart kind beyond the name table prints as its bare number, so a record with an unknown
    // kind still lists.
    return r.chartKind < kChartKindNames.size() ? std::string(kChartKindNames[r.chartKind])
                                                : std::to_string(r.chartKind);
}

// The leap flag is shown only for a lunar date; a solar record with isLeap set still reads as
// solar.
std::string CalendarName(const CaseRecord& r) { return !r.isLunar ? "公历" : r.isLeap ? "农历闰月" : "农历"; }

nlohmann::json CaseJson(const CaseRecord& r, const CaseClock& clock)
{
    // The zone, and the reading below, come from the case's clock passed in, not from the record.
    nlohmann::json j = {{"number", r.recordNo},     {"deleted", r.IsDeleted()},    {"name", r.name},
                        {"category", r.category},   {"date", FormatDateTime(r.birth)}, {"lunar", r.isLunar != 0},
                        {"leap", r.isLeap != 0},    {"sex", SexName(r)},           {"province", r.provinceIndex},
                        {"city", r.cityIndex},      {"longitude", r.longitude},    {"latitude", r.latitude},
                        {"kind", KindName(r)},      {"commentName", r.commentName}, {"zone", clock.zone}};
    // The reading key is left out entirely when the clock's reading is unspecified.
    if (clock.reading != ClockReading::Unspecified) j["reading"] = std::string(ClockReadingName(clock.reading));
    return j;
}

// A text of a record as one field of a line: control characters (a file written elsewhere may
// hold them) would break the one-case-a-line output, so each shows as "?".
std::string LineField(std::string text)
{
    // Only bytes below 0x20 and DEL are replaced; bytes of 0x80 and above stay, so multibyte
    // characters survive; "a\tb" becomes "a?b".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// One line per case, as the case list shows it.
std::string CaseLine(const CaseRecord& r)
{
    // Tab-separated: number, name, sex, date with its calendar in full-width parentheses, kind,
    // category; only the two free texts go through LineField.
    return std::to_string(r.recordNo) + "\t" + LineField(r.name) + "\t" + SexName(r) + "\t" +
           FormatDateTime(r.birth) + "（" + CalendarName(r) + "）\t" + KindName(r) + "\t" + LineField(r.category);
}

// Prints the live cases among the numbers `next` hands out (nullopt ends them) as they are
// read, through one scan of the case file: memory stays the same whatever the file's size.
template <class Next>
void PrintLive(MDataBase& db, Next next, bool json, std::ostream& out)
{
    // Clocks keyed by comment name are read only for JSON, the one output that shows the zone.
    std::map<std::string, CaseClock> clocks;
    if (json) Check(ReadCaseClocks(db, clocks), "读取命例的时区");
    Check(db.BeginScan(), "读取命例");
    if (json) out << '[';
    bool first = true;
    // A read failure is kept rather than thrown at once, so EndScan below still runs before Check
    // throws.
    DbStatus failure = DbStatus::Ok;
    for (std::optional<int32_t> n = next(); n; n = next()) {
        CaseRecord r;
        const DbStatus s = db.ReadScanned(*n, r);
        // Once one number is out of range every later one is too, which is also what stops List's
        // counter at the end of the file.
        if (s == DbStatus::OutOfRange) break;  // the numbers are ascending
        if (s == DbStatus::Deleted) continue;
        if (s != DbStatus::Ok) {
            failure = s;
            break;
        }
        // A case with no stored clock is shown with a default CaseClock.
        const auto clock = clocks.find(r.commentName);
        if (json) out << (first ? "" : ",") << JsonText(CaseJson(r, clock == clocks.end() ? CaseClock{} : clock->second));
        else out << CaseLine(r) << '\n';
        first = false;
    }
    db.EndScan();
    Check(failure, "读取命例");
    if (json) out << "]\n";
}

int32_t CountOf(const MDataBase& db)
{
    int32_t count = 0;
    Check(db.Count(count), "读取命例文件");
    return count;
}

std::string CheckedCategory(const CliArgs& args)
{
    // Without --category the default category is used; the value is then trimmed of spaces and
    // tabs at both ends, so "  abc " becomes "abc".
    std::string category = args.value("category").value_or(std::string(kDefaultCategory));
    const auto first = category.find_first_not_of(" \t");
    // find_last_not_of cannot return npos here, since a non-blank character was already found.
    category = first == std::string::npos ? "" : category.substr(first, category.find_last_not_of(" \t") - first + 1);
    // A category that was all blanks trims to empty and is refused.
    if (category.empty()) throw UsageError{std::string(kCategoryEmpty)};
    // Checked after trimming, so only control characters inside the name (a newline, an inner tab)
    // reach this test.
    if (std::any_of(category.begin(), category.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw UsageError{std::string(kCategoryControl)};
    const auto bytes = GbkByteCount(category);
    // A category for which GbkByteCount gives no count is refused with the same message as one too
    // long.
    if (!bytes || *bytes > kCategoryMaxGbkBytes) throw UsageError{std::string(kCategoryTooLong) + category};
    return category;
}

int Add(const CommandArgs& argv, std::ostream& out)
{
    std::set<std::string> valued = kBirthOptions;
    valued.insert("category");
    const CliArgs args = ParseArgs(argv, valued, kBirthFlags);
    NoPositional(args);
    // All the birth input is parsed, zoned from the place, checked and its clock screened before
    // the store is opened, so bad input is refused before any store file is touched.
    BirthEntry entry = BirthEntryFromOptions(args);
    TakePlaceZone(entry, HomeFolder(args));
    const ChartInput input = CheckedBirth(entry);
    RefuseUnreadableClock(input);
    CaseRecord r;
    SetBirthData(r, input);
    // The category is checked after the birth, so a bad birth is reported first.
    r.category = CheckedCategory(args);

    MDataBase db;
    OpenStore(db, args);
    // The comment name is reserved, the comment, the zone and the record written under one hold
    // of the case file: two adds at once never share a comment.
    Check(FileNewCase(db, r, kEmptyComment, ClockOf(input)), "保存命例");
    // The JSON and the line both show the record as FileNewCase left it.
    if (args.has("json")) out << JsonText(CaseJson(r, ClockOf(input))) << '\n';
    else out << "已保存第" << r.recordNo << "条命例：" << CaseLine(r) << '\n';
    return 0;
}

int List(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {}, {});
    NoPositional(args);
    MDataBase db;
    OpenStore(db, args);
    int32_t n = 0;
    // The counter hands out 0, 1, 2 and so on; PrintLive stops at the first number past the file's
    // end, long before INT32_MAX.
    PrintLive(db, [&]() -> std::optional<int32_t> { return n < INT32_MAX ? std::optional(n++) : std::nullopt; },
              args.has("json"), out);
    return 0;
}

// Reads a case that must be live.
CaseRecord ReadCase(const MDataBase& db, int32_t number)
{
    CaseRecord r;
    // Out-of-range and deleted cases get their own messages naming the number; any other failure
    // is reported generically.
    const DbStatus s = db.Read(number, r);
    if (s == DbStatus::OutOfRange) throw StoreFailure{"没有第" + std::to_string(number) + "条命例"};
    if (s == DbStatus::Deleted) throw StoreFailure{"第" + std::to_string(number) + "条命例已删除"};
    Check(s, "读取命例");
    return r;
}

// The text of a case's comment document, read (bounded, never through a symlink or from a
// FIFO) through the same reader as the comment pane.
std::string CommentText(const MDataBase& db, const CaseRecord& r)
{
    std::optional<std::string> rtf;
    const DbStatus s = db.ReadComment(r, rtf);
    if (s != DbStatus::Ok) throw StoreFailure{"读取评语文件失败：" + db.CommentPath(r)->string() + "：" + std::string(DbStatusText(s))};
    // A case whose comment ReadComment yields no document reads as empty text.
    if (!rtf) return {};
    return RtfToPlainText(QByteArrayView(rtf->data(), qsizetype(rtf->size()))).toStdString();
}

int Show(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {}, {"comment"});
    const int32_t number = CaseNumber(args);
    MDataBase db;
    OpenStore(db, args);
    const CaseRecord r = ReadCase(db, number);
    const auto comment = db.CommentPath(r);
    std::error_code ec;
    // symlink_status tests the comment entry itself without following it; an error reported
    // through ec leaves the comment counted as absent.
    const bool hasComment = comment && fs::exists(fs::symlink_status(*comment, ec));
    // The comment is read only when asked for with --comment and present, so a plain show never
    // opens the comment file.
    const std::string commentText = hasComment && args.has("comment") ? CommentText(db, r) : std::string();
    CaseClock clock;
    // The clock is read for both outputs, since the text shows the zone as well.
    Check(ReadCaseClock(db, r, clock), "读取命例的时区");
    if (args.has("json")) {
        nlohmann::json j = CaseJson(r, clock);
        // commentFile is always present in the JSON, empty without a comment; comment appears only
        // with --comment.
        j["commentFile"] = hasComment ? comment->string() : "";
        if (args.has("comment")) j["comment"] = commentText;
        out << JsonText(j) << '\n';
        return 0;
    }
    char place[512];  // room for any float a foreign record may hold
    std::snprintf(place, sizeof place, "省份序号 %d，城市序号 %d，东经 %.4f°，北纬 %.4f°", r.provinceIndex, r.cityIndex,
                  r.longitude, r.latitude);
    out << "编号：" << r.recordNo << "\n姓名：" << r.name << "\n性别：" << SexName(r) << "\n出生：" << FormatDateTime(r.birth)
        << "（" << CalendarName(r) << "）\n出生地：" << place << "\n时区：" << clock.zone
        << (clock.reading == ClockReading::Unspecified ? "" : "（按" + std::string(ClockReadingName(clock.reading)) + "）")
        << "\n盘式：" << KindName(r) << "\n类别：" << r.category
        << "\n评语：" << (hasComment ? comment->string() : "（无评语文件）") << '\n';
    // A newline is added after the comment only when its text does not already end with one.
    if (args.has("comment") && hasComment) out << "评语内容：\n" << commentText << (commentText.ends_with('\n') ? "" : "\n");
    return 0;
}

int Delete(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {"expect"}, {});
    const int32_t number = CaseNumber(args);
    // --expect COMMENTNAME: delete only if record N is still that case (numbers change when the
    // file is compacted or imported).
    const std::optional<std::string> expected = args.value("expect");
    // An empty --expect is refused rather than compared.
    if (expected && expected->empty()) throw UsageError{"--expect 的评语名不能为空"};
    MDataBase db;
    OpenStore(db, args);
    CaseRecord r;
    // The identity passed has the number, no second key and the expected comment name; DeleteCase
    // reports Changed when the record no longer matches it.
    const DbStatus s = db.DeleteCase(CaseIdentity{number, std::nullopt, expected}, r);
    if (s == DbStatus::OutOfRange) throw StoreFailure{"没有第" + std::to_string(number) + "条命例"};
    if (s == DbStatus::Deleted) throw StoreFailure{"第" + std::to_string(number) + "条命例已删除"};
    if (s == DbStatus::Changed)
        throw StoreFailure{"第" + std::to_string(number) + "条命例已不是“" + *expected + "”（" + std::string(DbStatusText(s)) + "）"};
    // If DeleteCase marked the record deleted yet still failed, the failure concerns the comment
    // file, and the message says so.
    Check(s, r.IsDeleted() ? "命例已删除，但删除评语文件" : "删除命例");
    if (args.has("json")) out << JsonText(nlohmann::json{{"deleted", number}}) << '\n';
    else out << "已删除第" << number << "条命例：" << r.name << '\n';
    return 0;
}

// The search form's options: one per criterion, two for a range, and a text's --OPTION-exact.
std::set<std::string> SearchValueOptions()
{
    // Each search field contributes its option, and a range field its second option for the upper
    // end.
    std::set<std::string> options;
    for (const SearchField& f : kSearchFields) {
        options.insert(std::string(f.option));
        if (!f.lastOption.empty()) options.insert(std::string(f.lastOption));
    }
    return options;
}

std::set<std::string> SearchFlagOptions()
{
    // Only text fields have an --OPTION-exact flag.
    std::set<std::string> flags;
    for (const SearchField& f : kSearchFields)
        if (f.input == SearchInput::Text) flags.insert(std::string(f.option) + "-exact");
    return flags;
}

SearchCriteria ParseCriteria(const CliArgs& args)
{
    SearchForm form = EmptySearchForm();
    // form[i] corresponds to kSearchFields[i], so the form is filled field by field in table
    // order.
    for (std::size_t i = 0; i < kSearchFields.size(); ++i) {
        const SearchField& f = kSearchFields[i];
        const std::string option(f.option);
        SearchValue& v = form[i];
        if (f.input == SearchInput::Province) {
            // The province index is parsed as any int and left to CheckSearchForm to range-check;
            // without the option the form's default stays.
            constexpr int kAny = std::numeric_limits<int>::max();  // the form checks the range
            if (const auto index = args.value(option)) v.index = ParseInt(*index, -kAny, kAny, std::string(f.label) + "序号");
            continue;
        }
        // Absent text options become empty texts; the form's check decides what an empty criterion
        // means.
        v.text = args.value(option).value_or("");
        if (!f.lastOption.empty()) v.last = args.value(std::string(f.lastOption)).value_or("");
        v.exact = args.has(option + "-exact");
    }
    const SearchCheck check = CheckSearchForm(form);
    // The check's fault text is squeezed onto one line for the usage error.
    if (!check.ok()) throw UsageError{OneLine(SearchFaultText(check))};
    return check.criteria;
}

int Search(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args =
        ParseArgs(argv, SearchValueOptions(), SearchFlagOptions());
    NoPositional(args);
    const SearchCriteria criteria = ParseCriteria(args);
    const bool json = args.has("json");
    MDataBase db;
    OpenStore(db, args);
    // An empty store gets its own message, or "[]" in JSON, without searching.
    if (CountOf(db) == 0) {
        if (json) out << "[]\n";
        else out << kNoRecords << '\n';
        return 0;
    }
    std::vector<int32_t> found;
    Check(db.Search(criteria, found), "查找命例");
    if (!json && found.empty()) out << kNothingFound << '\n';
    else if (!json) out << "共找到" << found.size() << "条记录\n";
    std::size_t i = 0;
    PrintLive(db, [&]() { return i < found.size() ? std::optional(found[i++]) : std::nullopt; }, json, out);
    return 0;
}

// The first line of a case's comment with text in it; empty without a comment.
std::string CommentFirstLine(const MDataBase& db, const CaseRecord& r)
{
    // Walks the plain text line by line, dropping a trailing CR and skipping lines of only spaces
    // and tabs; "\r\n  \nabc\r\n" gives "abc".
    const std::string text = CommentText(db, r);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line returned has its control characters shown as "?" so it fits one output line or
        // field.
        if (line.find_first_not_of(" \t") != std::string::npos) return LineField(line);
        start = end + 1;
    }
    return {};
}

// The cases whose natal chart meets a chart query, as they are found, and their count; with
// --compare the share among the cases beside the share among all natal configurations.
int Query(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {"jobs"}, {"comment", "compare", "csv", "bom"});
    // The query must be one argument; a second positional argument means an unquoted query with
    // spaces.
    if (args.positional().size() > 1) throw UsageError{"查询条件只能有一个（含空格的条件请加引号）：" + Abbreviated(args.positional()[1])};
    const ChartQuery query = ParsedQuery(args.single("查询条件"));
    const bool json = args.has("json"), csv = args.has("csv"), comment = args.has("comment"), compare = args.has("compare");
    // The option checks come before the store is opened: --bom needs --csv, and --csv excludes
    // both --json and --compare.
    if (args.has("bom") && !csv) throw UsageError{"--bom 只能与 --csv 同用"};
    if (csv && json) throw UsageError{"--csv 与 --json 只能选一个"};
    if (csv && compare) throw UsageError{"--compare 不能与 --csv 同用（CSV 每行一个命例）"};
    const unsigned jobs = JobsOption(args);
    MDataBase db;
    OpenStore(db, args);
    const ChartSettings settings = ReadChartSettings(db.ProgramFolder());
    // The population first: a refused comparison should not follow a printed list.
    std::optional<QueryCount> all;
    // The population is counted only when the query does not need a birth year; otherwise `all`
    // stays empty and is reported as not applicable, or null in JSON.
    if (compare && !query.NeedsBirthYear()) all = CountConfigurations(query, settings, jobs);

    std::map<std::string, CaseClock> clocks;
    if (json) Check(ReadCaseClocks(db, clocks), "读取命例的时区");
    if (csv) {
        // CSV lines end in CRLF; the optional BOM leads the title line, and the comment column
        // appears only with --comment.
        std::string titles(args.has("bom") ? kUtf8Bom : "");
        titles += comment ? "编号,姓名,性别,出生,历法,盘式,类别,评语," : "编号,姓名,性别,出生,历法,盘式,类别,";
        AppendChartCsvTitles(titles);
        out << titles << "\r\n";
    }
    if (json) out << "{\"query\":" << JsonText(query.text()) << ",\"cases\":[";
    bool first = true;
    CaseScanTally tally;
    // ScanCases calls this once per matching case; `first` drives the JSON separators and the text
    // output's query line.
    const DbStatus s = ScanCases(db, query, settings, jobs, [&](const CaseRecord& r, const ChartFacts& facts) {
        // The comment's first line is read only with --comment.
        const std::string line = comment ? CommentFirstLine(db, r) : std::string();
        if (csv) {
            out << r.recordNo << ',' << CsvField(r.name) << ',' << SexName(r) << ',' << FormatDateTime(r.birth) << ','
                << CalendarName(r) << ',' << KindName(r) << ',' << CsvField(r.category);
            if (comment) out << ',' << CsvField(line);
            std::string chart;
            AppendChartCsv(facts.chart, facts.settings, chart);
            out << ',' << chart << "\r\n";
        } else if (json) {
            const auto clock = clocks.find(r.commentName);
            nlohmann::json j = CaseJson(r, clock == clocks.end() ? CaseClock{} : clock->second);
            if (comment) j["comment"] = line;
            out << (first ? "" : ",") << JsonText(j);
        } else {
            // The query line is printed only before the first match, so a query with no match
            // shows just the not-found message and the totals.
            if (first) out << "条件：" << query.text() << '\n';
            out << CaseLine(r) << (comment ? "\t" + line : "") << '\n';
        }
        first = false;
    }, tally);
    Check(s, "读取命例");
    // CSV output has no totals after its rows.
    if (csv) return 0;
    if (json) {
        // count is the cases matched, live the live cases, cast those whose chart could be cast.
        out << "],\"count\":" << tally.matched << ",\"live\":" << tally.live << ",\"cast\":" << tally.cast;
        if (compare) {
            // With --compare, collection is the share of cast cases matched and population the
            // share of all configurations, null when not applicable.
            out << ",\"collection\":" << JsonText(ShareJson(uint64_t(tally.matched), uint64_t(tally.cast)));
            out << ",\"population\":" << (all ? JsonText(ShareJson(all->count, all->total)) : "null");
        }
        out << "}\n";
        return 0;
    }
    if (tally.matched == 0) out << kNothingFound << '\n';
    out << "共找到" << tally.matched << "条记录（命例" << tally.live << "条";
    // The difference between live and cast cases is the number that could not be cast.
    if (tally.cast != tally.live) out << "，其中" << tally.live - tally.cast << "条无法排盘";
    out << "）\n";
    if (compare) {
        out << "命例中：" << tally.matched << " / " << tally.cast << " = " << ShareText(uint64_t(tally.matched), uint64_t(tally.cast)) << '\n';
        if (all) out << "全部组合：" << all->count << " / " << all->total << " = " << ShareText(all->count, all->total) << '\n';
        else out << "全部组合：不适用（条件含生年，组合中没有出生年份）\n";
    }
    return 0;
}

fs::path ExistingFolder(const CliArgs& args)
{
    const std::string named = args.single("文件夹");
    if (named.empty()) throw UsageError{"文件夹不能为空"};
    // A relative name is resolved against the current directory.
    const fs::path folder = fs::absolute(named);
    std::error_code ec;
    // An error reported through ec is treated as not a folder.
    if (!fs::is_directory(folder, ec)) throw UsageError{"不是已有的文件夹：" + folder.string()};
    return folder;
}

int Export(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {}, {});
    // The export is written into a fixed-name subfolder of the folder named.
    const fs::path folder = ExistingFolder(args) / kExportFolderName;
    MDataBase db;
    OpenStore(db, args);
    // The export holds the clients' data: a new folder is the user's alone, and one that is a
    // symlink is not written through.
    if (MakePrivateFolder(folder) != FileStatus::Ok) throw StoreFailure{"无法建立文件夹：" + folder.string()};
    const DbStatus s = db.ExportTo(folder);
    // OwnFolder is reported as a usage error carrying only the status text, not as a store
    // failure.
    if (s == DbStatus::OwnFolder) throw UsageError{std::string(DbStatusText(s))};
    Check(s, "导出命例");
    if (args.has("json")) out << JsonText(nlohmann::json{{"folder", folder.string()}}) << '\n';
    else out << "成功导出，已保存到" << (folder / "").string() << "目录下\n";
    return 0;
}

int Import(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {}, {});
    const fs::path folder = ExistingFolder(args);
    // The case file and the comment folder are looked up by name ignoring case.
    const auto cases = FindEntryIgnoringCase(folder, kCaseFileName);
    std::error_code ec;
    if (!cases || !fs::exists(fs::symlink_status(*cases, ec))) throw UsageError{std::string(kNoImportFile)};
    const auto comments = FindEntryIgnoringCase(folder, kCommentFolderName);
    // symlink_status tests the entry itself, so a comment folder given as a symlink is not a
    // directory here and is refused.
    if (!comments || !fs::is_directory(fs::symlink_status(*comments, ec))) throw UsageError{std::string(kNoImportFolder)};
    MDataBase db;
    OpenStore(db, args);
    const DbStatus s = db.ImportFrom(folder);
    // OwnFolder and NotCaseFile are usage errors; other failures are store failures.
    if (s == DbStatus::OwnFolder || s == DbStatus::NotCaseFile) throw UsageError{std::string(DbStatusText(s))};
    Check(s, "导入命例");
    // The count shown is read from the store after the import.
    const int32_t count = CountOf(db);
    if (args.has("json")) out << JsonText(nlohmann::json{{"count", count}}) << '\n';
    else out << "成功导入，共" << count << "条记录。\n";
    return 0;
}

int Compact(const CommandArgs& argv, std::ostream& out)
{
    const CliArgs args = ParseArgs(argv, {}, {"force"});
    NoPositional(args);
    MDataBase db;
    OpenStore(db, args);
    CompactionTally tally;
    // The tally is taken first so that a compaction not worth doing can be skipped.
    Check(TallyForCompaction(db, tally), "整理命例文件");
    const int32_t before = tally.records;
    const bool json = args.has("json");
    // Without --force an unneeded compaction does nothing and reports the same count before and
    // after.
    if (!WorthCompacting(tally) && !args.has("force")) {
        if (json) out << JsonText(nlohmann::json{{"compacted", false}, {"before", before}, {"after", before}}) << '\n';
        else out << kNothingToCompact << '\n';
        return 0;
    }
    Check(db.Compact(), "整理命例文件");
    const int32_t after = CountOf(db);
    if (json) out << JsonText(nlohmann::json{{"compacted", true}, {"before", before}, {"after", after}}) << '\n';
    else out << "整理数据完成：保留" << after << "条记录，去掉" << before - after << "条已删除的记录。\n";
    return 0;
}

// Subcommands are found by their exact name.
const std::map<std::string, int (*)(const CommandArgs&, std::ostream&)> kSubcommands = {
    {"add", Add},       {"list", List},     {"show", Show},     {"delete", Delete},
    {"search", Search}, {"query", Query},   {"export", Export}, {"import", Import}, {"compact", Compact}};

}  // namespace

int RunCases(const CommandArgs& args, std::ostream& out)
{
    // No subcommand, or an unknown one, is a usage error listing the subcommands; it is raised
    // before the try, so it is not caught here.
    if (args.empty()) throw UsageError{std::string(kNeedSubcommand)};
    const auto sub = kSubcommands.find(args.front());
    if (sub == kSubcommands.end()) throw UsageError{std::string(kNeedSubcommand) + "：" + args.front()};
    try {
        return sub->second(args, out);
    } catch (const StoreFailure& failure) {
        std::cerr << "错误：" << Abbreviated(failure.message) << '\n';
        return 1;
    }
}
