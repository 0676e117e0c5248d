#pragma once
// A birth's clock read at the minutes around the entered time: the clock time at the birthplace
// moved by whole minutes, carried through the birth clock (its zone, summer time and the
// clock-time kind) to the Beijing time and the chart time of that minute, and the first clock
// minute at which either of those reaches a given moment.
#include "calendar/Yidateex.h"
#include "chart/ZiweiexTypes.h"
#include "zones/BirthClock.h"

#include <optional>

// Which time of the chain a moment is measured in.
enum class ChainTime : uint8_t {
    Chart,    // the time the chart is cast by (standard, true solar or local mean time)
    Beijing,  // Beijing time, of the solar terms
};

class ClockLine {
public:
    // `clock` is the entered solar clock time at the birthplace (a lunar birth already
    // converted); the zone, reading and longitude are the input's. The calendar must outlive
    // the line.
    ClockLine(MYiDateEx& calendar, const ChartInput& input, const MDateTime& clock, int clockKind);

    // The entered clock time moved by `minutes`.
    MDateTime Clock(int minutes);
    // The chain at that clock minute. A minute that the zone skipped or repeated is read as the
    // input says, or as standard time when it says nothing: the minutes around a birth are
    // asked about, not entered.
    BirthClock At(int minutes);
    // The chart time or Beijing time at that clock minute.
    MDateTime TimeAt(int minutes, ChainTime scale);

    // The first clock minute, as minutes from the entered one, whose time on `scale` is at or
    // after `moment`; nullopt when none lies within two days of where the moment falls.
    std::optional<int> FirstAtOrAfter(const MDateTime& moment, ChainTime scale);

    int clockKind() const { return clockKind_; }
    const std::string& zone() const { return zone_; }

private:
    MYiDateEx& calendar_;
    MDateTime clock_;
    double clockJd_;
    std::string zone_;
    ClockReading reading_;
    float longitude_;
    int clockKind_;
};

// The date-time `minutes` minutes after the midnight that begins t's date (before it when
// negative).
MDateTime DayMinute(MYiDateEx& calendar, const MDateTime& t, int minutes);

// True when a is earlier than b (both date-times of one calendar and time scale).
bool Earlier(const MDateTime& a, const MDateTime& b);
