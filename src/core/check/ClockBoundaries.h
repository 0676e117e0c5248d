#pragma once
// How close a birth lies to the boundaries that change its chart or its pillars: the clock
// minutes at the birthplace, just before and just after the entered time, at which the hour
// branch changes, the day changes (at 23:00 by the 23:00 rule, at 0:00 when 早/晚子时 are told
// apart) and the solar month changes (at the 节's minute).
#include "check/ClockLine.h"

#include <string>
#include <string_view>
#include <vector>

enum class BoundaryKind : uint8_t {
    Hour,   // 时辰: the hour branch of the chart time
    Day,    // 日: the lunar day the chart reads
    Month,  // 月: the solar month of the eight characters, at a 节 (and the year at 立春)
};

struct ClockBoundary {
    BoundaryKind what;
    MDateTime clock{};   // the first clock minute at the birthplace that reads `after`
    int minutes = 0;     // from the entered clock time to `clock`; negative before the birth
    std::string before;  // what the minute before reads: "午"; "三月初五"; "乙丑月" ("癸卯年乙丑月" at 立春)
    std::string after;   // what `clock` reads
    std::string term;    // Month: the 节, "立春"
};

// The name of a kind: "时辰", "日", "月".
std::string_view BoundaryKindName(BoundaryKind kind);

// The boundaries around the entered clock minute of the line, the one before it (at or before
// the entered minute) and the one after it for each kind, in the order hour, day, month; a
// boundary past either end of the calendar's years is left out.
// `zishi` is the setting: the day changes at 0:00 when it is on, at 23:00 when it is off.
std::vector<ClockBoundary> FindBoundaries(MYiDateEx& calendar, ClockLine& line, bool zishi);

// "出生时间在 12:58 之前为午时，之后为未时（出生后 28 分钟）"; the date is shown when it is not
// the birth's.
std::string BoundaryText(const ClockBoundary& boundary, const MDateTime& birthClock);

// What the month boundaries mean for a chart.
inline constexpr std::string_view kTermNote =
    "节气只改变八字的月柱（立春也改变年柱）；紫微斗数的生月按农历，不随节气改变。";
