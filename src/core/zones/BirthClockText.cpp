// What the birth clock shows users: the chain of times, the refusals, the names of the readings.
#include "zones/BirthClock.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The texts of the chain and of its refusals.
constexpr std::string_view kClockStep = "钟表时间";
constexpr std::string_view kStandardStep = "标准时间";
constexpr std::string_view kTrueSolarStep = "真太阳时";
constexpr std::string_view kLocalMeanStep = "地方时";
constexpr std::string_view kSummerMark = "（夏令时）";
constexpr std::string_view kArrow = " → ";
constexpr std::string_view kArrowAfterMark = "→ ";  // a closing full-width parenthesis needs no blank
constexpr std::string_view kStandardName = "标准时间";
constexpr std::string_view kDaylightName = "夏令时";
constexpr std::string_view kZoneLabel = "时区 ";
constexpr std::string_view kBeijingName = "北京时间";
constexpr int kBeijingOffsetSeconds = 8 * 3600;

struct ReadingName {
    ClockReading reading;
    std::string_view text;
};
constexpr std::array<ReadingName, 6> kReadingNames = {{
    {ClockReading::Standard, "标准时间"},
    {ClockReading::Daylight, "夏令时"},
    {ClockReading::Standard, "标准"},
    {ClockReading::Standard, "standard"},
    {ClockReading::Daylight, "daylight"},
    {ClockReading::Daylight, "summer"},
}};

std::string Time(const MDateTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    return text;
}

std::string DateTime(const MDateTime& t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", StoredToHistoricalYear(t.year), t.month, t.day, t.hour,
                  t.minute);
    return text;
}

bool SameDate(const MDateTime& a, const MDateTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

bool InvolvesSummer(const BirthClock& b) { return b.used.Summer() || b.other.Summer(); }

// How the readings of the lower and of the higher offset are named in a refusal: as standard
// and summer time, or by their offsets when the zone changed its standard time.
std::string ReadingLabel(const BirthClock& b, const ZoneReading& reading, bool higher)
{
    if (!InvolvesSummer(b)) return "按UTC" + OffsetText(reading.offsetSeconds) + "读";
    return "按" + std::string(higher ? kDaylightName : kStandardName) + "读";
}

}  // namespace

std::string BirthClockChain(const BirthClock& b)
{
    struct Step {
        std::string_view label;
        MDateTime time;
        std::string mark;
    };
    std::string clockMark;
    if (b.occurrence != ClockOccurrence::Normal)
        clockMark = std::string("（") + (b.occurrence == ClockOccurrence::Skipped ? "不存在的钟点" : "重复的钟点") + "，按" +
                    std::string(ClockReadingName(b.reading)) + "）";
    else if (b.Summer())
        clockMark = kSummerMark;
    std::vector<Step> steps{{kClockStep, b.clock, clockMark}};
    if (!(b.standard == b.clock)) steps.push_back({kStandardStep, b.standard, {}});
    if (b.clockKind == kClockTrueSolar) steps.push_back({kTrueSolarStep, b.chartTime, {}});
    if (b.clockKind == kClockLocalMean) steps.push_back({kLocalMeanStep, b.chartTime, {}});

    bool datesDiffer = false;
    for (const Step& step : steps) datesDiffer = datesDiffer || !SameDate(step.time, b.clock);
    std::string chain;
    for (const Step& step : steps) {
        if (!chain.empty()) chain += chain.ends_with("）") ? kArrowAfterMark : kArrow;
        chain += std::string(step.label) + " " + (datesDiffer ? DateTime(step.time) : Time(step.time)) + step.mark;
    }
    return chain;
}

bool IsPlainBeijingClock(const BirthClock& b)
{
    return b.zone == kDefaultZone && !b.Summer() && b.occurrence == ClockOccurrence::Normal;
}

std::vector<std::string> BirthClockLines(const BirthClock& b)
{
    if (IsPlainBeijingClock(b)) return {};
    return {std::string(kZoneLabel) + b.zone + " UTC" + OffsetText(b.used.offsetSeconds), BirthClockChain(b)};
}

std::string_view ChartTimeName(const BirthClock& b)
{
    if (b.clockKind == kClockTrueSolar) return kTrueSolarStep;
    if (b.clockKind == kClockLocalMean) return kLocalMeanStep;
    return b.used.standardOffsetSeconds == kBeijingOffsetSeconds ? kBeijingName : kStandardStep;
}

std::string BirthClockFault(const BirthClock& b)
{
    if (b.result == BirthClockResult::UnknownZone) return "未知的时区：" + b.zone;
    if (b.result == BirthClockResult::Ok) return {};
    const bool skipped = b.result == BirthClockResult::Skipped;
    const std::string_view change = InvolvesSummer(b) ? (skipped ? "夏令时开始" : "夏令时结束") : "时区调整";
    const std::string_view why = skipped ? "，钟表拨快跳过" : "，钟表拨回重走";
    // `used` holds the lower offset while no reading is chosen.
    return "钟表时间 " + DateTime(b.clock) + " 在 " + b.zone + (skipped ? " 不存在（" : " 出现两次（") + std::string(change) +
           std::string(why) + "）：" + ReadingLabel(b, b.used, false) + "是标准时间 " + Time(b.standard) + "，" +
           ReadingLabel(b, b.other, true) + "是标准时间 " + Time(b.otherStandard) + "；请指明读法";
}

std::array<std::string, 2> ClockReadingChoices(const BirthClock& b)
{
    // `used` holds the lower offset while no reading is chosen; once one is, the pair is in
    // `used` and `other` in the order of the reading.
    const bool daylightChosen = b.reading == ClockReading::Daylight;
    const ZoneReading& lower = daylightChosen ? b.other : b.used;
    const ZoneReading& higher = daylightChosen ? b.used : b.other;
    return {ReadingLabel(b, lower, false), ReadingLabel(b, higher, true)};
}

std::string OffsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string_view ClockReadingName(ClockReading reading)
{
    for (const ReadingName& name : kReadingNames)
        if (name.reading == reading) return name.text;
    return {};
}

std::optional<ClockReading> ParseClockReading(std::string_view text)
{
    for (const ReadingName& name : kReadingNames)
        if (name.text == text) return name.reading;
    return std::nullopt;
}
