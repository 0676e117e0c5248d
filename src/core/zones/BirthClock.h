#pragma once
// The birth time as the clock at the birthplace showed it, carried through to the time a chart
// is cast by: clock time → (the zone's rules for that date, summer time included) → UT →
// Beijing time, the calendar's time scale → the chart's time, which is the local standard time,
// or the true solar or local mean time at the longitude, as the clock-time setting asks.
//
// A clock time the zone skipped or repeated on its date has two readings; it is never guessed:
// without a chosen reading the result says which of the two cases it is, with both readings.
#include "calendar/Yidateex.h"
#include "zones/ClockReading.h"
#include "zones/TimeZone.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BirthClockResult : uint8_t {
    Ok,
    UnknownZone,  // the tz database has no such zone
    Skipped,      // the clock time never occurred there and no reading was chosen
    Repeated,     // the clock time occurred twice there and no reading was chosen
};

struct BirthClock {
    BirthClockResult result = BirthClockResult::Ok;
    MDateTime clock{};     // as entered: the civil date-time the clock showed at the birthplace
    std::string zone;      // the zone used (kDefaultZone for none given)
    ClockOccurrence occurrence = ClockOccurrence::Normal;
    ClockReading reading = ClockReading::Unspecified;  // the reading taken of a skipped or repeated time
    ZoneReading used;      // the zone's reading taken (Skipped, Repeated: the standard one)
    ZoneReading other;     // the other reading of a skipped or repeated time (else = used)
    MDateTime standard{};  // local standard time
    MDateTime beijing{};   // Beijing time, UT + 8 h: the calendar's time scale
    MDateTime otherStandard{};  // local standard time of the other reading
    int clockKind = kClockBeijing;  // the chart's time: kClockBeijing (local standard time here),
                                    // kClockTrueSolar or kClockLocalMean
    int equationSeconds = 0;        // equation of time applied (true solar time)
    MDateTime chartTime{};          // the time the chart is cast by

    bool ok() const { return result == BirthClockResult::Ok; }
    bool Summer() const { return used.Summer(); }
};

// Carries a clock time (a solar civil date-time) at `zone` ("" for kDefaultZone) through to the
// chart's time at `longitude` (degrees east) by clock-time kind `clockKind`. Times are rounded
// to the minute as the calendar rounds them.
BirthClock ResolveBirthClock(MYiDateEx& calendar, const MDateTime& clock, std::string_view zone,
                             ClockReading reading, float longitude, int clockKind);

// The chain as a practitioner reads it: "钟表时间 13:10（夏令时）→ 标准时间 12:10 → 真太阳时 11:58".
// Only the steps that change the time are shown; dates appear when a step changes the date.
std::string BirthClockChain(const BirthClock& clock);

// Plain Beijing time: China's zone, no summer time, a clock time that occurred once. Such a
// birth shows no chain; any other shows it, so the practitioner sees why the hour is what it is.
bool IsPlainBeijingClock(const BirthClock& clock);

// What the centre box and the report header show of the birth clock, one text a line: nothing
// for plain Beijing time; else the zone with its offset at the birth ("时区 America/New_York
// UTC-05:00"), and the chain.
std::vector<std::string> BirthClockLines(const BirthClock& clock);

// The name of the chart's time: "北京时间" for the local standard time at UTC+8, "标准时间" for
// the standard time of another offset, "真太阳时", "地方时".
std::string_view ChartTimeName(const BirthClock& clock);

// The one-line message of a failed resolution: an unknown zone names 时区; a skipped or repeated
// clock time names 夏令时 (or the change of the zone's time) and both readings.
std::string BirthClockFault(const BirthClock& clock);

// The two readings of a skipped or repeated clock time as a question offers them, the lower
// offset first: "按标准时间读", "按夏令时读" (or by their offsets, "按UTC+08:00读", when the
// zone changed its standard time); the first means ClockReading::Standard, the second Daylight.
std::array<std::string, 2> ClockReadingChoices(const BirthClock& clock);

// An offset from UT as "+08:00", "-05:00", "+05:30".
std::string OffsetText(int seconds);

// The name of a reading as users choose it: "标准时间", "夏令时", "" for Unspecified; and back
// (also "standard", "daylight"); nullopt for any other text.
std::string_view ClockReadingName(ClockReading reading);
std::optional<ClockReading> ParseClockReading(std::string_view text);
