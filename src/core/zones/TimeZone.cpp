// The tz database through the date library; its exceptions stay in this file.
#include "zones/TimeZone.h"

#include "calendar/Eph0.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace {

using Seconds = std::chrono::seconds;
constexpr double kUnixEpochJd = 2440587.5;  // JD of 1970-01-01 00:00
// How far to look for the standard time beside a summer time (British double summer time
// stood three periods away from GMT).
constexpr int kNeighbourSearch = 4;

const date::time_zone* FindZone(std::string_view zone)
{
    if (zone.empty()) return nullptr;
    try {
        return date::locate_zone(zone);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Seconds from 1970-01-01 00:00 of a civil date-time, read in the program's calendar.
Seconds CivilSeconds(const MDateTime& t)
{
    const auto days = static_cast<long long>(std::llround(CalendarToJd(t.year, t.month, t.day) - kUnixEpochJd));
    return Seconds{days * 86400 + t.hour * 3600LL + t.minute * 60LL};
}

bool IsLocalMeanTime(const date::sys_info& info) { return info.abbrev == "LMT"; }

date::sys_info InfoAt(const date::time_zone& zone, date::sys_seconds t) { return zone.get_info(t); }

// The period after `info`, or nullopt at the end of the data.
std::optional<date::sys_info> Next(const date::time_zone& zone, const date::sys_info& info)
{
    if (info.end >= date::sys_seconds::max() - Seconds{1}) return std::nullopt;
    return InfoAt(zone, info.end);
}

std::optional<date::sys_info> Previous(const date::time_zone& zone, const date::sys_info& info)
{
    if (info.begin <= date::sys_seconds::min() + Seconds{1}) return std::nullopt;
    return InfoAt(zone, info.begin - Seconds{1});
}

bool IsSummer(const date::sys_info& info) { return info.save != std::chrono::minutes{0}; }

// The period of the other kind (standard beside summer time, or summer beside standard time)
// nearest to `info`: for a summer time up to a few periods away, for a standard time only right
// beside it (Ireland's and Morocco's summer flag stands on their lower offset).
std::optional<date::sys_info> NearestOpposite(const date::time_zone& zone, const date::sys_info& info)
{
    const int reach = IsSummer(info) ? kNeighbourSearch : 1;
    std::optional<date::sys_info> back = info, ahead = info;
    for (int step = 0; step < reach; ++step) {
        if (back) back = Previous(zone, *back);
        if (back && IsSummer(*back) != IsSummer(info) && !IsLocalMeanTime(*back)) return back;
        if (ahead) ahead = Next(zone, *ahead);
        if (ahead && IsSummer(*ahead) != IsSummer(info)) return ahead;
    }
    return std::nullopt;
}

ZoneReading ReadingOf(const date::time_zone& zone, date::sys_info info)
{
    // Before the zone's first standard time: that standard time.
    for (int step = 0; IsLocalMeanTime(info) && step < kNeighbourSearch; ++step) {
        const auto next = Next(zone, info);
        if (!next) break;
        info = *next;
    }
    ZoneReading r;
    r.offsetSeconds = static_cast<int>(info.offset.count());
    r.abbreviation = info.abbrev;
    // The zone's library marks summer periods only with a flag; standard time is the lower
    // offset of the pair the period belongs to.
    r.standardOffsetSeconds = r.offsetSeconds;
    if (const auto other = NearestOpposite(zone, info))
        r.standardOffsetSeconds = std::min(r.offsetSeconds, static_cast<int>(other->offset.count()));
    return r;
}

}  // namespace

bool IsKnownZone(std::string_view zone) { return FindZone(zone) != nullptr; }

std::optional<ClockLookup> LookUpClock(std::string_view zoneName, const MDateTime& clock)
{
    const date::time_zone* zone = FindZone(zoneName);
    if (!zone) return std::nullopt;
    const date::local_seconds local{CivilSeconds(clock)};
    const date::local_info info = zone->get_info(local);
    ClockLookup lookup;
    lookup.before = ReadingOf(*zone, info.first);
    lookup.after = info.result == date::local_info::unique ? lookup.before : ReadingOf(*zone, info.second);
    if (info.result == date::local_info::nonexistent) lookup.occurrence = ClockOccurrence::Skipped;
    if (info.result == date::local_info::ambiguous) lookup.occurrence = ClockOccurrence::Repeated;
    // The end of local mean time read as standard time is no change at all.
    if (lookup.before.offsetSeconds == lookup.after.offsetSeconds) lookup.occurrence = ClockOccurrence::Normal;
    return lookup;
}

std::optional<ZoneReading> ZoneAtUniversal(std::string_view zoneName, const MDateTime& universal)
{
    const date::time_zone* zone = FindZone(zoneName);
    if (!zone) return std::nullopt;
    return ReadingOf(*zone, InfoAt(*zone, date::sys_seconds{CivilSeconds(universal)}));
}

std::vector<std::string> ZoneNames()
{
    std::vector<std::string> names;
    try {
        for (const date::time_zone& zone : date::get_tzdb().zones) names.emplace_back(zone.name());
    } catch (const std::exception&) {
        return {};
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ZoneDatabaseVersion()
{
    try {
        const std::string& version = date::get_tzdb().version;
        return version == "unknown" ? std::string() : version;
    } catch (const std::exception&) {
        return {};
    }
}
