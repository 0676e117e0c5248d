/*
 * Explains why a birth's chart may differ by recasting it on the one engine_ and comparing each
 * cast with the birth's own chart. Each cast goes through CastBirth, which replaces the engine's
 * settings and chart. So Check snapshots the birth as a CastChart first, and builds the clock line
 * while the engine still holds the birth's cast. HourTable likewise reads the birth's solar time
 * and hour branch before its loop recasts every 时辰 at its middle minute.
 */
#include "check/ChartCheck.h"

#include "base/Sexagenary.h"
#include "chart/ChartPresets.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <cstdio>

namespace {

// One 时辰 either side, by the clock.
constexpr int kNeighbourMinutes = 120;

// A 时辰 of the chart day in minutes of chart time from the day's midnight: [start, end).
struct HourSpan {
    int branch;
    bool lateZi;
    int start;
    int end;
};

// 子 to 亥; 子 begins at 23:00 of the day before, or at 0:00 when 23:xx keeps its own day and
// forms a 晚子 at the end.
std::vector<HourSpan> DaySpans(bool zishi)
{
    std::vector<HourSpan> spans;
    // Without zishi, 子 {1,-60,60} runs from 23:00 of the day before to 01:00, i=1 gives 丑
    // {2,60,180} and i=11 gives 亥 {0,1260,1380}, twelve spans in all. With zishi, 子 starts at 0
    // and 晚子 {1,1380,1440} closes the day, making thirteen.
    spans.push_back({1, false, zishi ? 0 : -60, 60});
    for (int i = 1; i < 12; ++i) spans.push_back({(i + 1) % 12, false, (2 * i - 1) * 60, (2 * i + 1) * 60});
    if (zishi) spans.push_back({1, true, 23 * 60, 24 * 60});
    return spans;
}

// Palace number holding a star, -1 when it is not placed.
int PalaceOfStar(const ChartData& chart, int star)
{
    for (int k = 0; k < kPalaceCount; ++k)
        if (chart.palaces[k].stars.Contains(static_cast<uint8_t>(star))) return k;
    return -1;
}

std::string ClockText(const MDateTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    return text;
}

}  // namespace

MChartCheck::MChartCheck() : engine_({}) {}

bool MChartCheck::CastBirth(const ChartInput& input, const ChartSettings& settings)
{
    // Settings are fixed before the cast and stay in the engine afterwards, which HourTable relies
    // on when it reads engine_.settings() for a row.
    engine_.FixSettings(settings);
    return engine_.CastNatal(input);
}

ClockLine MChartCheck::BirthLine(const ChartInput& input)
{
    // Reads the clock time and clock kind of the engine's last cast, so it must be called right
    // after the birth itself is cast, before any other cast replaces them.
    return ClockLine(calendar_, input, engine_.clockBirth(), engine_.birthClock().clockKind);
}

ChartInput MChartCheck::AtClock(const ChartInput& input, const MDateTime& clock)
{
    ChartInput at = input;
    at.birth = clock;
    at.isLunar = 0;
    at.isLeap = 0;
    // As the clock line reads the minutes around a birth.
    if (at.clockReading == ClockReading::Unspecified) at.clockReading = ClockReading::Standard;
    return at;
}

bool MChartCheck::Check(const ChartInput& input, const ChartSettings& settings, ChartCheck& out)
{
    // Reset first, so a birth that does not cast leaves an empty result.
    out = ChartCheck{};
    if (!CastBirth(input, settings)) return false;
    // The snapshot is a value, so the recasts below leave it as the birth's chart. After Check,
    // the engine holds the last alternative's cast, not the birth's.
    const CastChart base = CastChart::Of(engine_);
    out.optionsUsed = OptionsUsedText(settings);
    out.clock = engine_.clockBirth();
    out.zone = engine_.birthClock().zone;
    ClockLine line = BirthLine(input);
    out.boundaries = FindBoundaries(calendar_, line, settings.zishi != 0);
    CheckNeighbours(input, settings, base, out.hours);
    CheckOptions(input, settings, base, out.alternatives);
    return true;
}

void MChartCheck::CheckOptions(const ChartInput& input, const ChartSettings& settings, const CastChart& base,
                               std::vector<Alternative>& out)
{
    for (const ChartOption* option : RuleOptions()) {
        const OptionReach reach = ReachOf(*option);
        // The leap-month rule can only matter for a birth in a leap month, and the 早/晚子时 option
        // only when the chart time falls at 23:xx, so these options are otherwise not tried.
        if (reach == OptionReach::LeapMonthBirth && !base.leap) continue;
        if (reach == OptionReach::LateZiBirth && base.chartTime.hour != 23) continue;
        const int current = EffectiveValue(settings, *option);
        // Every value but the one in effect gets its own cast; a failed cast keeps the alternative
        // with its error and no changes.
        for (int value = 0; value < ValueCount(*option); ++value) {
            if (value == current) continue;
            Alternative alternative{option, value, ValueLabel(*option, value), {}, {}};
            ChartSettings other = settings;
            SetOptionValue(other, *option, value);
            if (CastBirth(input, other))
                alternative.changes = CompareCharts(base, CastChart::Of(engine_));
            else
                alternative.error = engine_.lastError();
            out.push_back(std::move(alternative));
        }
    }
}

void MChartCheck::CheckNeighbours(const ChartInput& input, const ChartSettings& settings, const CastChart& base,
                                  std::vector<NeighbourHour>& out)
{
    ClockLine line = BirthLine(input);
    for (int offset : {-1, 1}) {
        // Index k of the line is k clock minutes from the birth, so offsets of ∓120 cast a birth
        // at 10:30 again at 08:30 and 12:30.
        NeighbourHour hour{offset, line.Clock(offset * kNeighbourMinutes), {}, {}, {}};
        if (CastBirth(AtClock(input, hour.clock), settings)) {
            // Read from the neighbour's own cast; it stays empty when the cast fails, and
            // NeighbourTitle then omits it.
            hour.hour = std::string(kBranchNames[BranchOf(engine_.chart().hourPillar)]);
            hour.changes = CompareCharts(base, CastChart::Of(engine_));
        } else {
            hour.error = engine_.lastError();
        }
        out.push_back(std::move(hour));
    }
}

bool MChartCheck::HourTable(const ChartInput& input, const ChartSettings& settings, std::vector<HourRow>& out)
{
    out.clear();
    if (!CastBirth(input, settings)) return false;
    const bool zishi = settings.zishi != 0;
    const MDateTime birthTime = engine_.solarBirth();
    const int birthBranch = BranchOf(engine_.chart().hourPillar);
    // 晚子 holds only with zishi on and a solar birth hour of 23, which matches the extra span
    // DaySpans adds.
    const bool birthLateZi = zishi && birthTime.hour == 23;
    // The day the birth's chart reads: 23:xx is the next day's by the 23:00 rule.
    MDateTime day = birthTime;
    // Without zishi, 子 runs from -60 to 60 of its day, so a birth at 23:15 belongs to the next
    // day's table, whose 子 starts at 23:00 the day before. With zishi, the day stays and 23:15
    // falls in 晚子 at 1380 to 1440.
    if (day.hour == 23 && !zishi) calendar_.NextDay(day);
    ClockLine line = BirthLine(input);
    // Turns a minute of the chart day into the line index of the first clock minute whose chart
    // time reaches it; empty when the line cannot reach it.
    const auto firstMinute = [&](int minuteOfDay) {
        return line.FirstAtOrAfter(DayMinute(calendar_, day, minuteOfDay), ChainTime::Chart);
    };

    for (const HourSpan& span : DaySpans(zishi)) {
        HourRow row;
        row.branch = span.branch;
        row.lateZi = span.lateZi;
        row.birth = span.branch == birthBranch && span.lateZi == birthLateZi;
        const std::optional<int> first = firstMinute(span.start);
        const std::optional<int> end = firstMinute(span.end);
        // The middle of a span: 丑 gives (60+180)/2 = 120, that is 02:00, and 子 without zishi gives
        // (-60+60)/2 = 0, that is midnight.
        const std::optional<int> middle = firstMinute((span.start + span.end) / 2);
        if (!first || !end || !middle) {
            row.error = "无法换算这个时辰的钟表时间";
            out.push_back(std::move(row));
            continue;
        }
        row.first = line.Clock(*first);
        // The last minute is the one before the next span's first, so adjacent rows meet without
        // overlapping.
        row.last = line.Clock(*end - 1);
        row.clock = line.Clock(*middle);
        if (!CastBirth(AtClock(input, row.clock), settings)) {
            row.error = engine_.lastError();
            out.push_back(std::move(row));
            continue;
        }
        const ChartData& chart = engine_.chart();
        row.life = chart.palaces[0].stemBranch;
        const StarList& lifeStars = chart.palaces[0].stars;
        for (int i = 0; i < lifeStars.count; ++i)
            if (Star(lifeStars.stars[i]).group == StarGroup::Main) row.lifeStars.push_back(lifeStars.stars[i]);
        row.body = chart.bodyPalace;
        row.bodyPalace = PalaceAt(chart, BranchOf(chart.bodyPalace));
        row.bureauElement = chart.bureauElement;
        // Taken after this row's cast, so the transforms use this row's year pillar with the
        // settings the engine now holds.
        const FourStars transforms = FourTransforms(StemOf(chart.yearPillar), engine_.settings());
        for (int k = 0; k < 4; ++k) {
            row.transformStars[k] = transforms[k];
            row.transformPalaces[k] = PalaceOfStar(chart, transforms[k]);
        }
        out.push_back(std::move(row));
    }
    return true;
}

std::string AlternativeTitle(const Alternative& a)
{
    if (a.option->storage == OptionStorage::Flag) return a.label;
    return std::string(a.option->caption) + " " + a.label;
}

std::string NeighbourTitle(const NeighbourHour& h)
{
    return std::string(h.offset < 0 ? "前一时辰 " : "后一时辰 ") + ClockText(h.clock) +
           (h.hour.empty() ? std::string() : "（" + h.hour + "时）");
}

std::string HourRowName(const HourRow& row)
{
    return (row.lateZi ? "晚" : "") + std::string(kBranchNames[row.branch]);
}

std::string HourRowClock(const HourRow& row) { return ClockText(row.first) + "–" + ClockText(row.last); }

std::string HourRowStars(const HourRow& row)
{
    if (row.lifeStars.empty()) return "（无主星）";
    std::string text;
    for (int star : row.lifeStars) text += (text.empty() ? "" : " ") + std::string(Star(star).name);
    return text;
}

std::string HourRowTransforms(const HourRow& row)
{
    std::string text;
    for (int k = 0; k < 4; ++k) {
        if (k) text += " ";
        // Labels are read from index 1 because index 0 is the label for no transformation; a star
        // that no palace lists shows — for its palace.
        text += std::string(kTransformLabels[k + 1]) + std::string(Star(row.transformStars[k]).name) + "（" +
                (row.transformPalaces[k] >= 0 ? std::string(kPalaceNames[row.transformPalaces[k]]) : "—") + "）";
    }
    return text;
}
