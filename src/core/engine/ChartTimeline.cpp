#include "engine/ChartTimeline.h"

#include "base/Sexagenary.h"
#include "engine/Ziweiex.h"

#include <algorithm>

namespace {

// The clock hour at the middle of a double hour: 子 0:00, 丑 2:00 … 亥 22:00.
int MiddleHour(int doubleHour) { return 2 * doubleHour; }

// Double hour 0 子 … 11 亥 of a clock hour.
int DoubleHourOf(int clockHour) { return FloorMod(HourBranch(clockHour) - 1, 12); }

bool SameMinute(const MDateTime& a, const MDateTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

bool SamePick(const TimelinePick& a, const TimelinePick& b)
{
    return a.age == b.age && a.month == b.month && a.leap == b.leap && a.day == b.day && a.hour == b.hour;
}

int MonthIndex(const std::vector<TimelineMonth>& months, int month, bool leap)
{
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i].month == month && months[i].leap == leap) return static_cast<int>(i);
    return -1;
}

// The month of a pick in a year's months: the same one, else the same number without the leap,
// else the first; the day kept within the month's length.
bool FitMonth(TimelinePick& pick, const std::vector<TimelineMonth>& months)
{
    if (months.empty()) return false;
    int i = MonthIndex(months, pick.month, pick.leap);
    if (i < 0) i = MonthIndex(months, pick.month, false);
    if (i < 0) i = 0;
    pick.month = months[i].month;
    pick.leap = months[i].leap;
    pick.day = std::clamp(pick.day, 1, months[i].length);
    return true;
}

}  // namespace

void ChartTimeline::Reset(const MDateTime& now)
{
    decades_.clear();
    months_.clear();
    cache_ = {};
    const ChartData& chart = engine_.chart();
    if (chart.bureau > 1) decades_.push_back({-1, 1, chart.bureau - 1});
    for (int k = 0; k < kPalaceCount; ++k) {
        const int start = chart.palaces[k].decadeStart;
        decades_.push_back({k, start, start + 9});
    }
    std::sort(decades_.begin() + (chart.bureau > 1 ? 1 : 0), decades_.end(),
              [](const TimelineDecade& a, const TimelineDecade& b) { return a.firstAge < b.firstAge; });

    MDateTime chartTime = now;
    calendar_.ApplyClockKind(engine_.input().longitude, chartTime, ClockKindOf(engine_.settings().idate));
    TimelinePick pick = PickOfChartTime(chartTime);
    if (pick.age > LastAge()) pick.age = LastAge();
    if (!FitMonth(pick, MonthsOf(pick.age)) || !AfterBirth(pick)) pick = AfterBirthPick();
    Take(pick);
}

void ChartTimeline::Follow()
{
    const AnnualData& annual = engine_.annual();
    TimelinePick pick{engine_.chart().annualAge, annual.annualLunar.month, annual.annualLeap != 0,
                      annual.annualLunar.day, DoubleHourOf(annual.annualLunar.hour)};
    if (pick.age >= 1 && pick.age <= LastAge() && FitMonth(pick, MonthsOf(pick.age))) Take(pick);
}

int ChartTimeline::PickedDecade() const { return DecadeOfAge(pick_.age); }

int ChartTimeline::DecadeOfAge(int age) const
{
    for (size_t i = 0; i < decades_.size(); ++i)
        if (decades_[i].firstAge <= age && age <= decades_[i].lastAge) return static_cast<int>(i);
    return -1;
}

int ChartTimeline::LastAge() const { return decades_.empty() ? 1 : decades_.back().lastAge; }

std::vector<TimelineYear> ChartTimeline::Years() const
{
    std::vector<TimelineYear> years;
    const int decade = PickedDecade();
    if (decade < 0) return years;
    const int birthYear = engine_.lunarBirth().year;
    for (int age = decades_[decade].firstAge; age <= decades_[decade].lastAge; ++age) {
        const int year = birthYear + age - 1;
        if (year > kLastYear) break;
        years.push_back({age, year, FloorMod(engine_.chart().yearPillar + age - 1, 60)});
    }
    return years;
}

int ChartTimeline::PickedMonth() const { return MonthIndex(months_, pick_.month, pick_.leap); }

int ChartTimeline::DayCount() const
{
    const int i = PickedMonth();
    return i < 0 ? 0 : months_[i].length;
}

MDateTime ChartTimeline::DayDate(int day) const
{
    const int i = std::max(PickedMonth(), 0);
    if (months_.empty()) return {};
    return calendar_.FromJulianDay(calendar_.ToJulianDay(months_[i].firstDay) + day - 1);
}

const std::vector<TimelineMonth>& ChartTimeline::MonthsOf(int age) const
{
    for (const CachedYear& cached : cache_)
        if (cached.age == age && age > 0) return cached.months;
    CachedYear& slot = cache_[cacheNext_++ % cache_.size()];
    slot = {age, {}};
    std::vector<TimelineMonth>& months = slot.months;
    const int year = engine_.lunarBirth().year + age - 1;
    if (age < 1 || year > kLastYear) return months;
    const std::optional<MDateTime> first = calendar_.LunarToGregorian({static_cast<int16_t>(year), 1, 1, 12, 0}, false);
    if (!first) return months;
    MDateTime start = *first;
    // A month has 29 days when the day 29 days after its first is the first of the next.
    for (int n = 0; n < 14 && start.year <= kLastYear; ++n) {
        MDateTime lunar;
        const bool leap = calendar_.GregorianToLunar(start, lunar);
        if (lunar.year != year) break;
        const double jd = calendar_.ToJulianDay(start);
        const MDateTime later = calendar_.FromJulianDay(jd + 29);
        MDateTime laterLunar;
        calendar_.GregorianToLunar(later, laterLunar);
        const int length = laterLunar.day == 1 ? 29 : 30;
        months.push_back({lunar.month, leap, length, start});
        start = length == 29 ? later : calendar_.FromJulianDay(jd + 30);
    }
    return months;
}

std::optional<MDateTime> ChartTimeline::MomentOf(const TimelinePick& pick) const
{
    const std::vector<TimelineMonth>* months = &months_;
    if (pick.age != pick_.age || months_.empty()) months = &MonthsOf(pick.age);
    const int i = MonthIndex(*months, pick.month, pick.leap);
    if (i < 0 || pick.day < 1 || pick.day > (*months)[i].length || pick.hour < 0 || pick.hour >= kDoubleHours)
        return std::nullopt;
    MDateTime chartTime = calendar_.FromJulianDay(calendar_.ToJulianDay((*months)[i].firstDay) + pick.day - 1);
    chartTime.hour = static_cast<int16_t>(MiddleHour(pick.hour));
    chartTime.minute = 0;

    // The Beijing time the engine's clock-time kind turns into chartTime: back by the kind's
    // offset there, then by what is left over once more.
    const int kind = ClockKindOf(engine_.settings().idate);
    const float longitude = engine_.input().longitude;
    const auto corrected = [&](MDateTime t) {
        calendar_.ApplyClockKind(longitude, t, kind);
        return t;
    };
    const double target = calendar_.ToJulianDay(chartTime);
    MDateTime beijing = calendar_.FromJulianDay(2 * target - calendar_.ToJulianDay(corrected(chartTime)));
    const MDateTime landed = corrected(beijing);
    if (!SameMinute(landed, chartTime))
        beijing = calendar_.FromJulianDay(calendar_.ToJulianDay(beijing) + target - calendar_.ToJulianDay(landed));
    return beijing;
}

bool ChartTimeline::AfterBirth(const TimelinePick& pick) const
{
    const std::optional<MDateTime> moment = MomentOf(pick);
    return moment && moment->year <= kLastYear && calendar_.ToJulianDay(*moment) > engine_.birthJulianDay();
}

std::optional<MDateTime> ChartTimeline::Moment() const
{
    if (!AfterBirth(pick_)) return std::nullopt;
    return MomentOf(pick_);
}

TimelinePick ChartTimeline::PickOfChartTime(const MDateTime& chartTime) const
{
    MDateTime day = chartTime;
    if (chartTime.hour == 23 && !engine_.settings().zishi) calendar_.NextDay(day);
    MDateTime lunar;
    const bool leap = calendar_.GregorianToLunar(day, lunar);
    return {lunar.year - engine_.lunarBirth().year + 1, lunar.month, leap, lunar.day, DoubleHourOf(chartTime.hour)};
}

TimelinePick ChartTimeline::AfterBirthPick() const
{
    const MDateTime& birth = engine_.lunarBirth();
    TimelinePick pick{1, birth.month, engine_.lunarLeap(), birth.day, DoubleHourOf(birth.hour)};
    StepPick(pick, LayerLevel::Hour, +1);
    return pick;
}

std::optional<TimelinePick> ChartTimeline::Picked(const TimelinePick& from, LayerLevel level, int index) const
{
    TimelinePick p = from;
    switch (level) {
    case LayerLevel::Decade: {
        if (index < 0 || index >= static_cast<int>(decades_.size())) return std::nullopt;
        const TimelineDecade& d = decades_[index];
        if (p.age < d.firstAge || p.age > d.lastAge) p.age = d.firstAge;
        break;
    }
    case LayerLevel::Year: {
        const int decade = DecadeOfAge(p.age);
        if (decade < 0 || index < 0 || decades_[decade].firstAge + index > decades_[decade].lastAge) return std::nullopt;
        p.age = decades_[decade].firstAge + index;
        break;
    }
    case LayerLevel::Month: {
        const std::vector<TimelineMonth>& months = MonthsOf(p.age);
        if (index < 0 || index >= static_cast<int>(months.size())) return std::nullopt;
        p.month = months[index].month;
        p.leap = months[index].leap;
        break;
    }
    case LayerLevel::Day: p.day = index + 1; break;
    case LayerLevel::Hour:
        if (index < 0 || index >= kDoubleHours) return std::nullopt;
        p.hour = index;
        break;
    }
    if (!FitMonth(p, MonthsOf(p.age))) return std::nullopt;
    if (level == LayerLevel::Day && p.day != index + 1) return std::nullopt;
    return p;
}

bool ChartTimeline::Choose(LayerLevel level, int index)
{
    std::optional<TimelinePick> p = Picked(pick_, level, index);
    if (!p) return false;
    if (!AfterBirth(*p)) {
        // The entry holds the birth: its first double hour after the birth.
        const TimelinePick first = AfterBirthPick();
        const std::optional<TimelinePick> same = Picked(first, level, index);
        if (!same || !SamePick(*same, first) || !AfterBirth(first)) return false;
        p = first;
    }
    Take(*p);
    return true;
}

bool ChartTimeline::Step(LayerLevel level, int delta)
{
    TimelinePick p = pick_;
    if (!StepPick(p, level, delta) || !AfterBirth(p)) return false;
    Take(p);
    return true;
}

bool ChartTimeline::StepPick(TimelinePick& pick, LayerLevel level, int delta) const
{
    switch (level) {
    case LayerLevel::Hour: {
        const int hour = pick.hour + delta;
        if (hour >= 0 && hour < kDoubleHours) {
            pick.hour = hour;
            return true;
        }
        if (!StepPick(pick, LayerLevel::Day, delta)) return false;
        pick.hour = delta > 0 ? 0 : kDoubleHours - 1;
        return true;
    }
    case LayerLevel::Day: {
        const std::vector<TimelineMonth>& months = MonthsOf(pick.age);
        const int i = MonthIndex(months, pick.month, pick.leap);
        if (i < 0) return false;
        const int day = pick.day + delta;
        if (day >= 1 && day <= months[i].length) {
            pick.day = day;
            return true;
        }
        if (!StepPick(pick, LayerLevel::Month, delta)) return false;
        const std::vector<TimelineMonth>& now = MonthsOf(pick.age);
        pick.day = delta > 0 ? 1 : now[MonthIndex(now, pick.month, pick.leap)].length;
        return true;
    }
    case LayerLevel::Month: {
        const std::vector<TimelineMonth>& months = MonthsOf(pick.age);
        const int i = MonthIndex(months, pick.month, pick.leap) + delta;
        if (i >= 0 && i < static_cast<int>(months.size())) {
            pick.month = months[i].month;
            pick.leap = months[i].leap;
            pick.day = std::min(pick.day, months[i].length);
            return true;
        }
        if (!StepPick(pick, LayerLevel::Year, delta)) return false;
        const std::vector<TimelineMonth>& now = MonthsOf(pick.age);
        const TimelineMonth& m = delta > 0 ? now.front() : now.back();
        pick.month = m.month;
        pick.leap = m.leap;
        pick.day = std::min(pick.day, m.length);
        return true;
    }
    case LayerLevel::Year: {
        TimelinePick p = pick;
        p.age += delta;
        if (p.age < 1 || p.age > LastAge() || !FitMonth(p, MonthsOf(p.age))) return false;
        pick = p;
        return true;
    }
    case LayerLevel::Decade: {
        const int decade = DecadeOfAge(pick.age) + delta;
        if (decade < 0 || decade >= static_cast<int>(decades_.size())) return false;
        const std::optional<TimelinePick> p = Picked(pick, LayerLevel::Decade, decade);
        if (!p) return false;
        pick = *p;
        return true;
    }
    }
    return false;
}

bool ChartTimeline::Reachable(LayerLevel level, int index) const
{
    // A decade or a year after the birth's holds later moments while the calendar lasts; so does
    // every entry of such a year. The birth's own are checked at their ends.
    const auto yearExists = [this](int age) { return age >= 1 && engine_.lunarBirth().year + age - 1 <= kLastYear; };
    if (level == LayerLevel::Decade && index >= 0 && index < static_cast<int>(decades_.size()) &&
        decades_[index].lastAge > 1)
        return yearExists(decades_[index].firstAge);
    if (level == LayerLevel::Year) {
        const int decade = PickedDecade();
        if (decade < 0 || index < 0) return false;
        const int age = decades_[decade].firstAge + index;
        if (age > 1) return age <= decades_[decade].lastAge && yearExists(age);
    }
    if (level >= LayerLevel::Month && pick_.age > 1) return Picked(pick_, level, index).has_value();
    std::optional<TimelinePick> p = Picked(pick_, level, index);
    if (!p) return false;
    if (level <= LayerLevel::Year) {
        const std::vector<TimelineMonth>& months = MonthsOf(p->age);
        if (months.empty()) return false;
        p->month = months.back().month;
        p->leap = months.back().leap;
    }
    if (level <= LayerLevel::Month) {
        const std::vector<TimelineMonth>& months = MonthsOf(p->age);
        p->day = months[MonthIndex(months, p->month, p->leap)].length;
    }
    if (level <= LayerLevel::Day) p->hour = kDoubleHours - 1;
    return AfterBirth(*p);
}

void ChartTimeline::Take(const TimelinePick& pick)
{
    if (pick.age != pick_.age || months_.empty()) months_ = MonthsOf(pick.age);
    pick_ = pick;
}
