#pragma once
// The time zone of each case. The 152-byte record has no room for it, so it lives in a side file
// beside the case file, "dat/ZiWei.tz", which an older reader of the case file never opens. One
// line per case whose clock is not plain Asia/Shanghai: the comment name, a tab, the zone, and
// for a clock time the zone skipped or repeated a tab and the reading chosen ("标准时间" or
// "夏令时"); UTF-8. The comment name is the key because it is fixed when a case is first saved
// and compaction leaves it alone, while record numbers change. A case without a line (every case
// saved before zones existed) is in Asia/Shanghai.
//
// The store keeps the file in step: a deleted case loses its line, compaction drops the lines of
// cases that are gone, an export carries the file along and an import replaces it (a folder
// without one imports as all Asia/Shanghai), clearing removes it. Saving a case always writes its
// line (or removes it for Asia/Shanghai), so a line can never pass to a later case of the same
// comment name.
#include "base/FileStatus.h"
#include "cases/Database.h"
#include "zones/ClockReading.h"
#include "zones/TimeZone.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

inline constexpr std::string_view kCaseZoneFileName = "ZiWei.tz";  // in "dat", beside the case file
// A side file larger than this is not read (it would have to be a damaged one).
inline constexpr std::size_t kMaxCaseZoneFileBytes = 16u << 20;

struct CaseClock {
    std::string zone = std::string(kDefaultZone);
    ClockReading reading = ClockReading::Unspecified;

    bool IsDefault() const { return zone == kDefaultZone && reading == ClockReading::Unspecified; }
    friend bool operator==(const CaseClock&, const CaseClock&) = default;
};

// The clock of a birth as the engine takes it, and back.
CaseClock ClockOf(const ChartInput& input);
void ApplyClock(ChartInput& input, const CaseClock& clock);

std::filesystem::path CaseZoneFile(const std::filesystem::path& programFolder);

// The clock of a case; Asia/Shanghai without a line. IoError when the side file cannot be read.
DbStatus ReadCaseClock(const MDataBase& store, const CaseRecord& record, CaseClock& clock);
// Every line, by comment name.
DbStatus ReadCaseClocks(const MDataBase& store, std::map<std::string, CaseClock>& clocks);
// Files a new case with its comment document and its clock, all under one hold of the case file
// (MDataBase::AddCase): the zone line is written before the record, so no case is ever on file
// without it.
DbStatus FileNewCase(MDataBase& store, CaseRecord& record, std::string_view commentRtf, const CaseClock& clock);

// For the store's operations and their steps (LockedStep), which hold the case file already.
// Writes the line of a case (removes it for Asia/Shanghai). BadText for a case without a usable
// comment name whose clock is not the default.
DbStatus PutCaseClock(const std::filesystem::path& programFolder, const CaseRecord& record, const CaseClock& clock);
// Removes the line of one comment name.
FileStatus ForgetCaseClock(const std::filesystem::path& programFolder, const std::string& commentName);
// Keeps only the lines of the live records of the case file.
FileStatus PruneCaseClocks(const std::filesystem::path& programFolder, const std::filesystem::path& caseFile);
// Copies the side file of `fromFolder` (a "dat" or an export folder; its name matched ignoring
// letter case) to `to`, or writes an empty one there when there is none.
FileStatus CopyCaseZones(const std::filesystem::path& fromFolder, const std::filesystem::path& to);
