#include "cases/CaseZones.h"

#include "base/AtomicFile.h"
#include "base/ProgramFolder.h"
#include "cases/DatabaseFile.h"
#include "zones/BirthClock.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kScanBatch = 4096;  // records read at a time when pruning

// The whole side file; a missing one is empty. A failure for a file that cannot be read, is not
// a regular file or is too large.
FileStatus ReadLines(const fs::path& path, std::string& text)
{
    text.clear();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return FileStatus::Ok;
    if (ec) return FileStatus::IoError;
    const auto opened = OpenRegularNoFollow(path);
    if (!opened.ok()) return opened.fault();
    FileStatus result = FileStatus::IoError;
    if (opened->size <= static_cast<int64_t>(kMaxCaseZoneFileBytes)) {
        text.assign(static_cast<std::size_t>(opened->size), '\0');
        result = ReadAt(opened->fd, text.data(), text.size(), 0);
    }
    ::close(opened->fd);
    return result;
}

// One line: "commentName\tzone[\treading]". False for anything else.
bool ParseLine(std::string_view line, std::string& name, CaseClock& clock)
{
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return false;
    name = line.substr(0, tab);
    std::string_view rest = line.substr(tab + 1);
    const auto second = rest.find('\t');
    clock = CaseClock{std::string(rest.substr(0, second)), ClockReading::Unspecified};
    if (clock.zone.empty()) return false;
    if (second != std::string_view::npos) {
        const auto reading = ParseClockReading(rest.substr(second + 1));
        if (!reading) return false;
        clock.reading = *reading;
    }
    return true;
}

template <class Visit>
void ForEachLine(const std::string& text, Visit visit)
{
    std::string name;
    CaseClock clock;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (ParseLine(std::string_view(text).substr(start, end - start), name, clock)) visit(name, clock);
        start = end + 1;
    }
}

std::string Line(const std::string& name, const CaseClock& clock)
{
    std::string line = name + '\t' + clock.zone;
    if (clock.reading != ClockReading::Unspecified) line += '\t' + std::string(ClockReadingName(clock.reading));
    return line + '\n';
}

// Rewrites the side file keeping the lines `keep` accepts and adding `extra`; removes the file
// when nothing is left.
template <class Keep>
FileStatus Rewrite(const fs::path& path, Keep keep, const std::string& extra = {})
{
    std::string text;
    if (const FileStatus s = ReadLines(path, text); s != FileStatus::Ok) return s;
    std::string kept;
    ForEachLine(text, [&](const std::string& name, const CaseClock& clock) {
        if (keep(name)) kept += Line(name, clock);
    });
    kept += extra;
    if (kept == text) return FileStatus::Ok;
    std::error_code ec;
    if (kept.empty()) return fs::remove(path, ec) || !ec ? FileStatus::Ok : FileStatus::IoError;
    return WriteFileAtomically(path, kept, FileAccess::Private);
}

}  // namespace

CaseClock ClockOf(const ChartInput& input)
{
    return {input.zone.empty() ? std::string(kDefaultZone) : input.zone, input.clockReading};
}

void ApplyClock(ChartInput& input, const CaseClock& clock)
{
    input.zone = clock.zone;
    input.clockReading = clock.reading;
}

fs::path CaseZoneFile(const fs::path& programFolder) { return DatFolder(programFolder) / kCaseZoneFileName; }

DbStatus ReadCaseClocks(const MDataBase& store, std::map<std::string, CaseClock>& clocks)
{
    clocks.clear();
    std::string text;
    if (ReadLines(CaseZoneFile(store.ProgramFolder()), text) != FileStatus::Ok) return DbStatus::IoError;
    ForEachLine(text, [&](const std::string& name, const CaseClock& clock) { clocks[name] = clock; });
    return DbStatus::Ok;
}

DbStatus ReadCaseClock(const MDataBase& store, const CaseRecord& record, CaseClock& clock)
{
    clock = CaseClock{};
    std::map<std::string, CaseClock> clocks;
    if (const DbStatus s = ReadCaseClocks(store, clocks); s != DbStatus::Ok) return s;
    if (const auto it = clocks.find(record.commentName); it != clocks.end() && !record.commentName.empty())
        clock = it->second;
    return DbStatus::Ok;
}

DbStatus PutCaseClock(const fs::path& programFolder, const CaseRecord& record, const CaseClock& clock)
{
    const std::string& name = record.commentName;
    if (!IsSafeCommentName(name)) return clock.IsDefault() ? DbStatus::Ok : DbStatus::BadText;
    if (clock.zone.find_first_of("\t\r\n") != std::string::npos || clock.zone.empty()) return DbStatus::BadText;
    const FileStatus written = Rewrite(
        CaseZoneFile(programFolder), [&](const std::string& other) { return other != name; },
        clock.IsDefault() ? std::string() : Line(name, clock));
    return written == FileStatus::Ok ? DbStatus::Ok : DbStatus::IoError;
}

DbStatus FileNewCase(MDataBase& store, CaseRecord& record, std::string_view commentRtf, const CaseClock& clock)
{
    if (clock.zone.find_first_of("\t\r\n") != std::string::npos || clock.zone.empty()) return DbStatus::BadText;
    return store.AddCase(record, commentRtf, [&](const CaseRecord& filed) {
        return PutCaseClock(store.ProgramFolder(), filed, clock);
    });
}

FileStatus ForgetCaseClock(const fs::path& programFolder, const std::string& commentName)
{
    return Rewrite(CaseZoneFile(programFolder), [&](const std::string& name) { return name != commentName; });
}

FileStatus PruneCaseClocks(const fs::path& programFolder, const fs::path& caseFile)
{
    std::map<std::string, CaseClock> lines;
    std::string text;
    if (const FileStatus s = ReadLines(CaseZoneFile(programFolder), text); s != FileStatus::Ok) return s;
    if (text.empty()) return FileStatus::Ok;
    ForEachLine(text, [&](const std::string& name, const CaseClock& clock) { lines[name] = clock; });
    // Which of the named cases are still in the case file, read in batches.
    std::map<std::string, bool> live;
    const auto opened = OpenRegularNoFollow(caseFile);
    if (!opened.ok()) return opened.fault();
    const int fd = opened->fd;
    const int64_t count = opened->size / static_cast<int64_t>(kCaseRecordSize);
    std::vector<uint8_t> batch(static_cast<std::size_t>(kScanBatch) * kCaseRecordSize);
    bool ok = true;
    for (int64_t first = 0; ok && first < count; first += kScanBatch) {
        const int64_t n = std::min(kScanBatch, count - first);
        ok = ReadAt(fd, batch.data(), static_cast<std::size_t>(n) * kCaseRecordSize,
                    first * static_cast<int64_t>(kCaseRecordSize)) == FileStatus::Ok;
        for (int64_t i = 0; ok && i < n; ++i) {
            const CaseRecord r = DecodeCaseRecord(batch.data() + i * static_cast<int64_t>(kCaseRecordSize));
            if (!r.IsDeleted() && lines.count(r.commentName)) live[r.commentName] = true;
        }
    }
    ::close(fd);
    if (!ok) return FileStatus::IoError;
    return Rewrite(CaseZoneFile(programFolder), [&](const std::string& name) { return live.count(name) != 0; });
}

FileStatus CopyCaseZones(const fs::path& fromFolder, const fs::path& to)
{
    const auto from = FindEntryIgnoringCase(fromFolder, kCaseZoneFileName);
    std::error_code ec;
    if (!from || !fs::exists(fs::symlink_status(*from, ec))) return WriteFileAtomically(to, {});
    return CopyFileFlushed(*from, to);
}
