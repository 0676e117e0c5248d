#include "check/ClockLine.h"

#include <cmath>
#include <tuple>

namespace {

constexpr double kMinutesPerDay = 1440.0;
// How far from where a moment falls the search for its clock minute goes: a day each way is
// more than any change of the clocks or of the clock-time kind moves it.
constexpr int kSearchMinutes = 2 * 24 * 60;

}  // namespace

bool Earlier(const MDateTime& a, const MDateTime& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute) < std::tie(b.year, b.month, b.day, b.hour, b.minute);
}

MDateTime DayMinute(MYiDateEx& calendar, const MDateTime& t, int minutes)
{
    const MDateTime midnight{t.year, t.month, t.day, 0, 0};
    return calendar.FromJulianDay(calendar.ToJulianDay(midnight) + minutes / kMinutesPerDay);
}

ClockLine::ClockLine(MYiDateEx& calendar, const ChartInput& input, const MDateTime& clock, int clockKind)
    : calendar_(calendar),
      clock_(clock),
      clockJd_(calendar.ToJulianDay(clock)),
      zone_(input.zone),
      reading_(input.clockReading == ClockReading::Unspecified ? ClockReading::Standard : input.clockReading),
      longitude_(input.longitude),
      clockKind_(clockKind)
{
}

MDateTime ClockLine::Clock(int minutes)
{
    return minutes == 0 ? clock_ : calendar_.FromJulianDay(clockJd_ + minutes / kMinutesPerDay);
}

BirthClock ClockLine::At(int minutes)
{
    return ResolveBirthClock(calendar_, Clock(minutes), zone_, reading_, longitude_, clockKind_);
}

MDateTime ClockLine::TimeAt(int minutes, ChainTime scale)
{
    if (scale == ChainTime::Beijing)  // the Beijing time needs no clock-time kind
        return ResolveBirthClock(calendar_, Clock(minutes), zone_, reading_, longitude_, kClockBeijing).beijing;
    return At(minutes).chartTime;
}

std::optional<int> ClockLine::FirstAtOrAfter(const MDateTime& moment, ChainTime scale)
{
    // Start where the moment falls if the clock ran as it runs at the entered minute, then step
    // to the first minute that reaches it: the chain is rounded to the minute, and a change of
    // the clocks in between moves the answer by its size.
    const double shift = calendar_.ToJulianDay(moment) - calendar_.ToJulianDay(TimeAt(0, scale));
    int k = static_cast<int>(std::lround(shift * kMinutesPerDay));
    const auto reached = [&](int minutes) { return !Earlier(TimeAt(minutes, scale), moment); };
    int steps = 0;
    if (reached(k)) {
        while (reached(k - 1)) {
            if (++steps > kSearchMinutes) return std::nullopt;
            --k;
        }
    } else {
        while (!reached(++k))
            if (++steps > kSearchMinutes) return std::nullopt;
    }
    return k;
}
