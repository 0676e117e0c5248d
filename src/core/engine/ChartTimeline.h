#pragma once
// The timeline (运限) of a cast natal chart, as the window's strip shows it: the decades (the
// childhood years before the first one included), the years of one decade, the lunar months of
// one year, the days of one month and the twelve double hours of one day, with one pick in each;
// and the moment a cast of the picked layer takes. Lunar dates and double hours are those of the
// chart's time (after the clock-time kind and the 23:00 rule); the moment handed to the engine is
// the Beijing time that becomes the middle of the picked double hour (子 at 0:00, 丑 at 2:00 …),
// so that the engine's own conversion lands on the pick.
#include "base/MDateTime.h"
#include "calendar/Yidateex.h"
#include "chart/LayerCharts.h"

#include <array>
#include <optional>
#include <vector>

class MZiWeiEx;

struct TimelineDecade {
    int palace = -1;  // palace number of the decade; −1 for the childhood years (童限)
    int firstAge = 1;
    int lastAge = 1;  // nominal ages
};

struct TimelineYear {
    int age = 1;
    int year = 0;    // stored lunar year
    int pillar = 0;  // its cycle index
};

struct TimelineMonth {
    int month = 1;
    bool leap = false;
    int length = 30;
    MDateTime firstDay{};  // solar date of its first day
};

struct TimelinePick {
    int age = 1;
    int month = 1;
    bool leap = false;
    int day = 1;
    int hour = 0;  // double hour 0 子 … 11 亥
};

inline constexpr int kDoubleHours = 12;

class ChartTimeline {
public:
    // Reads the natal chart of `engine`, which must outlive the timeline.
    explicit ChartTimeline(const MZiWeiEx& engine) : engine_(engine) {}

    // After a natal cast: the decades and the pick of `now` (Beijing time); the first double hour
    // after the birth when now is not later, the last year when now lies past the last decade.
    void Reset(const MDateTime& now);
    // The pick of the annual chart the engine holds (cast by other means than the timeline).
    void Follow();

    const std::vector<TimelineDecade>& decades() const { return decades_; }
    const TimelinePick& pick() const { return pick_; }
    int PickedDecade() const;  // index into decades()
    std::vector<TimelineYear> Years() const;                                 // of the picked decade
    const std::vector<TimelineMonth>& Months() const { return months_; }  // of the picked year
    int PickedMonth() const;                                                 // index into Months()
    int DayCount() const;                                                    // of the picked month
    MDateTime DayDate(int day) const;  // solar date of a day (1..) of the picked month

    // Picks entry `index` of a level's row: a decade, a year of the picked decade, a month of
    // the picked year, a day (0 for 初一) or a double hour. The finer picks stay where the new row
    // has them (a day past the month's end becomes its last); when that moment is not after the
    // birth, the first double hour after the birth is taken. False, with the pick unchanged,
    // when the entry lies wholly before the birth or past the calendar.
    bool Choose(LayerLevel level, int index);
    // One entry on (+1) or back (−1) at a level, into the next or previous decade, year, month or
    // day at the row's end. False, with the pick unchanged, before the birth or past the end.
    bool Step(LayerLevel level, int delta);
    // Whether an entry of a level's row holds a moment after the birth.
    bool Reachable(LayerLevel level, int index) const;

    // The Beijing date-time whose chart time is the middle of the picked double hour; nullopt
    // when the pick names no date or is not after the birth.
    std::optional<MDateTime> Moment() const;

private:
    std::optional<MDateTime> MomentOf(const TimelinePick& pick) const;
    bool AfterBirth(const TimelinePick& pick) const;
    // The pick with `level` set to entry `index`, the finer ones kept where they exist.
    std::optional<TimelinePick> Picked(const TimelinePick& from, LayerLevel level, int index) const;
    bool StepPick(TimelinePick& pick, LayerLevel level, int delta) const;
    // The double hour after the birth.
    TimelinePick AfterBirthPick() const;
    // The pick holding a moment of the chart's time.
    TimelinePick PickOfChartTime(const MDateTime& chartTime) const;
    // The months of the lunar year of an age; the last few years asked for are kept.
    const std::vector<TimelineMonth>& MonthsOf(int age) const;
    int DecadeOfAge(int age) const;
    int LastAge() const;
    void Take(const TimelinePick& pick);

    const MZiWeiEx& engine_;
    mutable MYiDateEx calendar_;
    std::vector<TimelineDecade> decades_;
    std::vector<TimelineMonth> months_;
    TimelinePick pick_;
    struct CachedYear {
        int age = 0;  // 0: empty
        std::vector<TimelineMonth> months;
    };
    mutable std::array<CachedYear, 4> cache_;
    mutable size_t cacheNext_ = 0;
};
