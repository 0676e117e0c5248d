#include "check/ClockBoundaries.h"

#include "base/Sexagenary.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<std::string_view, 3> kKindNames = {"时辰", "日", "月"};

MDateTime AtHour(MYiDateEx& calendar, const MDateTime& t, int hours) { return DayMinute(calendar, t, hours * 60); }

std::string HourLabel(const MDateTime& chartTime) { return std::string(kBranchNames[HourBranch(chartTime.hour)]); }

// The lunar date a chart of this chart time reads: 23:xx belongs to the next day unless zishi.
std::string LunarDateLabel(MYiDateEx& calendar, MDateTime chartTime, bool zishi)
{
    if (chartTime.hour == 23 && !zishi) calendar.NextDay(chartTime);
    MDateTime lunar;
    const bool leap = calendar.GregorianToLunar(chartTime, lunar);
    return MYiDateEx::LunarMonthLabel(lunar.month, leap) + MYiDateEx::LunarDayLabel(lunar.day);
}

struct SolarMonthPillars {
    int year;
    int month;
    int branch;
};

SolarMonthPillars PillarsAt(MYiDateEx& calendar, const MDateTime& beijing)
{
    std::array<int16_t, 15> terms;
    const int branch = calendar.SolarMonth(beijing, terms);
    const int year = calendar.YearPillarIndex(beijing);
    return {year, MYiDateEx::MonthPillarIndex(year, branch), branch};
}

// The 节 that opens the solar month of a branch: 小寒 (term 0) opens 丑, 立春 (term 2) 寅 …
std::string_view OpeningTerm(int branch) { return kTermNames[2 * FloorMod(branch - 2, 12)]; }

std::string MonthLabel(const SolarMonthPillars& p, bool withYear)
{
    return (withYear ? CycleName(p.year) + "年" : std::string()) + CycleName(p.month) + "月";
}

// A time whose chart the calendar can still cast: its year, and the next day's for the 23:00
// rule, within the calendar's years.
bool Castable(const MDateTime& t)
{
    const bool lastHour = t.year == kLastYear && t.month == 12 && t.day == 31 && t.hour == 23;
    return t.year >= HistoricalToStoredYear(kFirstHistoricalYear) && t.year <= kLastYear && !lastHour;
}

// The boundary at the first clock minute reaching `moment`, labelled by what its two minutes
// read; none at the ends of the calendar, where one side of it has no chart.
template <typename Label>
void AddBoundary(std::vector<ClockBoundary>& out, ClockLine& line, BoundaryKind what, const MDateTime& moment,
                 ChainTime scale, Label label)
{
    const std::optional<int> k = line.FirstAtOrAfter(moment, scale);
    if (!k) return;
    const MDateTime before = line.TimeAt(*k - 1, scale);
    const MDateTime after = line.TimeAt(*k, scale);
    ClockBoundary b{what, line.Clock(*k), *k, {}, {}, {}};
    if (!Castable(before) || !Castable(after) || !Castable(b.clock)) return;
    label(before, after, b);
    out.push_back(std::move(b));
}

std::string DistanceText(int minutes)
{
    if (minutes == 0) return "即出生时间";
    const int m = std::abs(minutes);
    std::string amount;
    if (m < 60) amount = std::to_string(m) + "分钟";
    else if (m < 48 * 60) amount = std::to_string(m / 60) + "小时" + (m % 60 ? std::to_string(m % 60) + "分" : "");
    else amount = std::to_string(m / 1440) + "天";
    return (minutes > 0 ? "出生后" : "出生前") + amount;
}

std::string ClockText(const MDateTime& t, const MDateTime& birth)
{
    char text[48];
    if (t.year == birth.year && t.month == birth.month && t.day == birth.day)
        std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    else
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", StoredToHistoricalYear(t.year), t.month, t.day,
                      t.hour, t.minute);
    return text;
}

}  // namespace

std::string_view BoundaryKindName(BoundaryKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

std::vector<ClockBoundary> FindBoundaries(MYiDateEx& calendar, ClockLine& line, bool zishi)
{
    std::vector<ClockBoundary> out;
    const MDateTime chartTime = line.TimeAt(0, ChainTime::Chart);

    // The hour branch changes at every odd hour of the chart time.
    const int h = chartTime.hour;
    const int lastOdd = h % 2 == 1 ? h : h - 1;
    const auto hourLabel = [](const MDateTime& before, const MDateTime& after, ClockBoundary& b) {
        b.before = HourLabel(before);
        b.after = HourLabel(after);
    };
    for (int hour : {lastOdd, lastOdd + 2})
        AddBoundary(out, line, BoundaryKind::Hour, AtHour(calendar, chartTime, hour), ChainTime::Chart, hourLabel);

    // The day: at 23:00 by the 23:00 rule, at 0:00 when 23:xx keeps its own day.
    const int dayStart = zishi ? 0 : 23;
    const int lastStart = h >= dayStart ? dayStart : dayStart - 24;
    const auto dayLabel = [&calendar, zishi](const MDateTime& before, const MDateTime& after, ClockBoundary& b) {
        b.before = LunarDateLabel(calendar, before, zishi);
        b.after = LunarDateLabel(calendar, after, zishi);
    };
    for (int hour : {lastStart, lastStart + 24})
        AddBoundary(out, line, BoundaryKind::Day, AtHour(calendar, chartTime, hour), ChainTime::Chart, dayLabel);

    // The solar month, at the 节 that opened it and at the next one, moments of Beijing time.
    std::array<int16_t, 15> terms;
    calendar.SolarMonth(line.TimeAt(0, ChainTime::Beijing), terms);
    const auto monthLabel = [&calendar](const MDateTime& before, const MDateTime& after, ClockBoundary& b) {
        const SolarMonthPillars p = PillarsAt(calendar, before);
        const SolarMonthPillars q = PillarsAt(calendar, after);
        b.before = MonthLabel(p, p.year != q.year);
        b.after = MonthLabel(q, p.year != q.year);
        b.term = std::string(OpeningTerm(q.branch));
    };
    for (int i : {0, 10}) {
        const MDateTime term{terms[i], terms[i + 1], terms[i + 2], terms[i + 3], terms[i + 4]};
        AddBoundary(out, line, BoundaryKind::Month, term, ChainTime::Beijing, monthLabel);
    }
    return out;
}

std::string BoundaryText(const ClockBoundary& b, const MDateTime& birthClock)
{
    const std::string unit = b.what == BoundaryKind::Hour ? "时" : "";
    std::string text = "出生时间在 " + ClockText(b.clock, birthClock) + " 之前为" + b.before + unit + "，之后为" +
                       b.after + unit + "（";
    if (!b.term.empty()) text += b.term + "，";
    return text + DistanceText(b.minutes) + "）";
}
