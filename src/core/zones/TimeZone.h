#pragma once
// Time zones of the tz database, read from the system's zoneinfo through the date library: what
// a clock at a place showed on a date means in Universal Time. Dates are the program's civil
// dates to the minute (Julian calendar before 1582-10-15, Gregorian after); no zone changed its
// clocks before 1800, so the two calendars never disagree about an offset.
//
// Before a zone kept a standard time the tz database gives the local mean time of its main city
// ("LMT"); here such a moment takes the zone's first standard time instead, so an old date is
// read as the standard time the place later kept (a Beijing birth of 1850 as UTC+8).
#include "base/MDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The zone of a place or a case that names none: China's.
inline constexpr std::string_view kDefaultZone = "Asia/Shanghai";
// Beijing time as the calendar counts it: UTC+8 all year, the summers of 1986–1991 included.
inline constexpr std::string_view kBeijingTimeZone = "Etc/GMT-8";

// How a clock time occurs at a zone on its date.
enum class ClockOccurrence : uint8_t {
    Normal,    // once
    Skipped,   // never: the clocks jumped over it (summer time began, or the zone moved ahead)
    Repeated,  // twice: the clocks were put back over it
};

// The zone at one moment.
struct ZoneReading {
    int offsetSeconds = 0;          // clock time minus UT
    int standardOffsetSeconds = 0;  // standard time minus UT
    std::string abbreviation;       // as the tz database names it: "CDT", "EST", "+0530" …

    // Summer time (夏令时): the clock is ahead of standard time. Standard time is the lower
    // offset of a summer-time pair, as the tz database's rearguard form has it, so Ireland's
    // winter GMT counts as standard time and its summer IST as summer time.
    bool Summer() const { return offsetSeconds > standardOffsetSeconds; }
};

// A clock time looked up at a zone. Normal: `before` and `after` are the same reading.
// Skipped or Repeated: `before` is the reading in force before the change, `after` the one after.
struct ClockLookup {
    ClockOccurrence occurrence = ClockOccurrence::Normal;
    ZoneReading before;
    ZoneReading after;
};

// True for a zone the tz database knows, by its own name or a link ("US/Eastern").
bool IsKnownZone(std::string_view zone);

// The readings of a clock time at a zone; nullopt for an unknown zone.
std::optional<ClockLookup> LookUpClock(std::string_view zone, const MDateTime& clock);

// The zone's reading at a Universal Time; nullopt for an unknown zone.
std::optional<ZoneReading> ZoneAtUniversal(std::string_view zone, const MDateTime& universal);

// The zones of the tz database by their own names (not the links), sorted; empty when the
// system has none.
std::vector<std::string> ZoneNames();

// The version of the tz database read ("2025b"), or "" when the system does not say.
std::string ZoneDatabaseVersion();
