/*
 * Casts the natal chart from a ChartInput and annual charts over it, and draws each when a painter
 * is attached. A birth or annual date-time is checked, read through the birthplace clock to
 * Beijing time (its Julian day orders it) and to the chart's time, moved a day by the 23:00 rule,
 * then turned into a lunar date. The natal cast then computes pillars, palaces, stars and marks.
 * An annual cast refuses to run before a successful natal cast, and a refused one restores the
 * natal settings and keeps the previous annual chart. Every failure leaves its text in lastError_.
 */
#include "engine/Ziweiex.h"

#include "drawing/ZiweiexDrawing.h"

#include "base/Sexagenary.h"
#include "chart/BirthInput.h"
#include "chart/ZiweiexGrades.h"
#include "drawing/ZiweiexPainter.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexSettings.h"

#include <array>

namespace {

// The reasons of a failed cast, as the caller shows them.
const char* const kLunarYearOutOfRange = "时间越界，年份在-4713到9999之间";
const char* const kNoSuchDate = "不存在这个日期";
const char* const kConvertedYearOutOfRange = "公、农历正常转换年份在-4713到9999之间";
const char* const kNoNatalChart = "请先排一个正确的先天盘。";
// Returned when the annual moment's Julian day is not later than the birth's; the same moment is
// refused too.
const char* const kAnnualBeforeBirth = "流年时间应在出生年后。";

// Field ranges the date lists of the input allow; the calendar does not look at them.
bool FieldsInRange(const MDateTime& t)
{
    // Allows day 31 in every month; the calendar's DateExists or the lunar conversion rejects
    // dates such as 31 April afterwards.
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59;
}

}  // namespace

// Only 0 and 1 have kinds of their own, so 2 or 255 both give local mean time.
int ClockKindOf(uint8_t idate)
{
    return idate == 0 ? kClockBeijing : idate == 1 ? kClockTrueSolar : kClockLocalMean;
}

MZiWeiEx::MZiWeiEx(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

MZiWeiEx::~MZiWeiEx() = default;

// Resetting drawing_ destroys the owned drawing of an earlier image, so an outside painter
// replaces it rather than drawing beside it.
void MZiWeiEx::AttachPainter(ChartPainter* painter)
{
    drawing_.reset();
    painter_ = painter;
    state_ = ChartState::None;
    // A negative stem-branch on the first palace marks the chart as absent; ClickReading tests it
    // before answering a click.
    chart_.palaces[0].stemBranch = -1;
}

void MZiWeiEx::AttachImage(ChartCanvas& canvas, int fontSize)
{
    auto drawing = std::make_unique<ChartDrawing>(canvas);
    drawing->Layout(fontSize);
    // AttachPainter resets drawing_, so the new drawing is moved in only after it returns; the
    // other order would destroy it.
    AttachPainter(drawing.get());
    drawing_ = std::move(drawing);
}

const ChartGeometry* MZiWeiEx::geometry() const { return drawing_ ? &drawing_->geometry() : nullptr; }

void MZiWeiEx::FixSettings(const ChartSettings& settings) { fixedSettings_ = settings; }

ChartSettings MZiWeiEx::LoadSettings() const
{
    // Without FixSettings, every cast reads the settings file again.
    return fixedSettings_ ? *fixedSettings_ : ReadChartSettings(programFolder_);
}

bool MZiWeiEx::YearInRange(int storedYear)
{
    // Both bounds are inclusive and compare stored years, not historical ones.
    return storedYear >= HistoricalToStoredYear(kFirstHistoricalYear) && storedYear <= kLastYear;
}

bool MZiWeiEx::CastNatal(const ChartInput& input)
{
    // Everything is cleared before converting, so a refused natal cast leaves state None and no
    // annual chart, unlike a refused annual cast.
    input_ = input;
    chart_ = ChartData{};
    annual_ = AnnualData{};
    state_ = ChartState::None;
    layered_ = false;
    settings_ = LoadSettings();
    if (!ConvertBirth()) return false;
    state_ = ChartState::Natal;
    highlighted_ = -1;

    // ComputePillars sets chartMonth_, which ComputePalaces and birthFacts() read, so it must come
    // first. The frame and centre box are drawn before the stars are placed, the cells after the
    // marks.
    ComputePillars();
    ComputePalaces(chart_, chartMonth_, input_.chartKind);
    if (painter_) {
        painter_->DrawFrame(view());
        painter_->DrawCentreBox(view());
    }
    PlaceStars(chart_, birthFacts(), settings_);
    FillNatalMarks(chart_, settings_, true);
    if (painter_) {
        painter_->DrawPalaceCells(view());
        painter_->DrawLinks(view(), LifeBranch(chart_));
    }
    return true;
}

bool MZiWeiEx::ConvertBirth()
{
    lastError_.clear();
    const MDateTime& entered = input_.birth;
    if (!YearInRange(entered.year)) {
        lastError_ = kLunarYearOutOfRange;
        return false;
    }
    if (input_.isLunar) {
        // Lunar days run to 30 only.
        if (!FieldsInRange(entered) || entered.day > 30) {
            lastError_ = kNoSuchLunarDate;
            return false;
        }
        // A date absent from that year, such as a leap month the year lacks, yields nullopt.
        const auto solar = calendar_.LunarToGregorian(entered, input_.isLeap != 0);
        if (!solar) {
            lastError_ = kNoSuchLunarDate;
            return false;
        }
        solarBirth_ = *solar;
        // The solar date of a lunar entry can fall in another year, so its range is checked again.
        if (!YearInRange(solarBirth_.year)) {
            lastError_ = kLunarYearOutOfRange;
            return false;
        }
    } else {
        if (!FieldsInRange(entered) || !calendar_.DateExists(entered)) {
            lastError_ = kNoSuchDate;
            return false;
        }
        solarBirth_ = entered;
    }
    // The clock time at the birthplace, through its zone's rules for the date, to Beijing time
    // (the bazi year and month) and to the chart's time.
    clockBirth_ = solarBirth_;
    // The clock-time kind comes from the settings just loaded; the result holds both the Beijing
    // moment and the chart's time.
    birthClock_ = ResolveBirthClock(calendar_, clockBirth_, input_.zone, input_.clockReading, input_.longitude,
                                    ClockKindOf(settings_.idate));
    if (!birthClock_.ok()) {
        lastError_ = BirthClockFault(birthClock_);
        return false;
    }
    if (!YearInRange(birthClock_.beijing.year)) {
        lastError_ = kConvertedYearOutOfRange;
        return false;
    }
    // The natal Julian day is taken from Beijing time; annual casts compare theirs against it.
    birthJd_ = calendar_.ToJulianDay(birthClock_.beijing);
    // From here on solarBirth_ is the chart's time, not the converted entry.
    solarBirth_ = birthClock_.chartTime;

    // The late 子 hour (23:xx) belongs to the next day unless zishi keeps it on its own.
    MDateTime day = solarBirth_;
    if (!YearInRange(day.year)) {
        lastError_ = kConvertedYearOutOfRange;
        return false;
    }
    // For example, chart time 23:15 on day D with zishi off gives the lunar date of D+1, while
    // solarBirth_ keeps D and hour 23.
    if (solarBirth_.hour == 23 && !settings_.zishi) calendar_.NextDay(day);
    if (!YearInRange(day.year)) {
        lastError_ = BirthFaultText(BirthFault::ChartYearOutOfRange);
        return false;
    }
    // The conversion reports whether the month is leap, and it overwrites isLeap even for a solar
    // entry, so lunarLeap() describes the converted date.
    input_.isLeap = calendar_.GregorianToLunar(day, lunarBirth_) ? 1 : 0;
    return true;
}

void MZiWeiEx::ComputePillars()
{
    // The day pillar is taken from solarBirth_, the unshifted chart-time date.
    chartMonth_ = ComputeNatalPillars(chart_, lunarBirth_, input_.isLeap != 0,
                                      calendar_.DayCycleIndex(solarBirth_), settings_);
    // The bazi year and month change at the solar terms, moments of Beijing time: those of the
    // birth moment before any clock-time kind.
    const MDateTime& moment = birthClock_.beijing;
    chart_.baziYear = static_cast<int16_t>(calendar_.YearPillarIndex(moment));
    std::array<int16_t, 15> terms;
    // The month pillar combines the Beijing year pillar with the solar month of the same moment.
    chart_.baziMonth = static_cast<int16_t>(MYiDateEx::MonthPillarIndex(chart_.baziYear, calendar_.SolarMonth(moment, terms)));
}

bool MZiWeiEx::CastAnnual(const MDateTime& annualDate, uint8_t dailyHourly, ClockReading reading)
{
    // A nonzero dailyHourly lays the chart out down to the double hour, otherwise to the year; the
    // birth zone reads the date.
    return CastAnnualChart(annualDate, dailyHourly, dailyHourly ? LayerLevel::Hour : LayerLevel::Year, false,
                           input_.zone, reading);
}

bool MZiWeiEx::CastLayers(const MDateTime& annualDate, LayerLevel level, bool inBeijingTime)
{
    // The timeline's moments are Beijing times, so they pass the Beijing zone instead of the
    // birthplace's.
    return CastAnnualChart(annualDate, 0, level, true, inBeijingTime ? kBeijingTimeZone : std::string_view(input_.zone),
                           ClockReading::Unspecified);
}

bool MZiWeiEx::CastAnnualChart(const MDateTime& annualDate, uint8_t dailyHourly, LayerLevel level, bool layered,
                               std::string_view zone, ClockReading reading)
{
    if (state_ == ChartState::None) {
        lastError_ = kNoNatalChart;
        return false;
    }
    AnnualData annual{};
    annual.annualDate = annualDate;
    annual.dailyHourly = dailyHourly;
    // The natal settings are kept so that each refusal below can put them back.
    const ChartSettings natalSettings = settings_;
    settings_ = LoadSettings();  // changed settings apply to the annual layers
    if (!ConvertAnnual(annual, zone, reading)) {
        settings_ = natalSettings;
        return false;
    }
    // The comparison uses Beijing-time Julian days on both sides.
    if (annual.annualJD <= birthJd_) {
        settings_ = natalSettings;
        lastError_ = kAnnualBeforeBirth;
        return false;
    }

    // Nominal age: for a lunar birth year of 1990, an annual lunar year of 1990 gives 1 and 2000
    // gives 11.
    chart_.annualAge = static_cast<int16_t>(annual.annualLunar.year - lunarBirth_.year + 1);
    // For example, year pillar 58 at age 5 gives (58 + 4) mod 60 = 2; FloorMod keeps the index in
    // 0..59.
    annual.annualPillar = static_cast<int16_t>(FloorMod(chart_.yearPillar + chart_.annualAge - 1, 60));
    annual.minorLimit = static_cast<int16_t>(MinorLimit(chart_, input_.isMale != 0));
    state_ = ChartState::Annual;
    annual.annualDouJun = static_cast<int16_t>(AnnualDouJun(annual.annualPillar, chartMonth_, chart_.hourPillar));
    annual.annualMonth = static_cast<int16_t>(
        ChartMonth(annual.annualLunar.month, annual.annualLeap != 0, annual.annualLunar.day, settings_.run));
    SetLayerPillars(annual, calendar_.DayCycleIndex(annual.annualDate), settings_);
    // annual_ changes only here, after every check has passed.
    annual_ = annual;
    level_ = level;
    layered_ = layered;

    FillAnnualMarks(chart_, annual_, settings_);
    if (painter_) {
        painter_->DrawAnnualChart(view());
        painter_->DrawLinks(view(), LinkBranch());
    }
    highlighted_ = -1;
    return true;
}

bool MZiWeiEx::ConvertAnnual(AnnualData& annual, std::string_view zone, ClockReading reading)
{
    lastError_.clear();
    // The clock is cleared first, so a date refused by the checks below leaves an empty
    // annualClock_.
    annualClock_ = BirthClock{};
    if (!YearInRange(annual.annualDate.year) || !FieldsInRange(annual.annualDate) ||
        !calendar_.DateExists(annual.annualDate)) {
        lastError_ = kNoSuchDate;
        return false;
    }
    // The annual date is a clock time at the birthplace, as the birth is: the moment in Beijing
    // time orders it after the birth, the chart's time gives its lunar day and hour.
    annualClock_ = ResolveBirthClock(calendar_, annual.annualDate, zone, reading, input_.longitude,
                                     ClockKindOf(settings_.idate));
    if (!annualClock_.ok()) {
        lastError_ = BirthClockFault(annualClock_);
        return false;
    }
    if (!YearInRange(annualClock_.chartTime.year)) {
        lastError_ = kConvertedYearOutOfRange;
        return false;
    }
    annual.annualJD = calendar_.ToJulianDay(annualClock_.beijing);
    // The date becomes the chart's time, which CastAnnualChart uses for the day pillar.
    annual.annualDate = annualClock_.chartTime;

    MDateTime day = annual.annualDate;
    // Same 23:00 rule as the birth.
    if (annual.annualDate.hour == 23 && !settings_.zishi) calendar_.NextDay(day);
    if (!YearInRange(day.year)) {
        lastError_ = kConvertedYearOutOfRange;
        return false;
    }
    annual.annualLeap = calendar_.GregorianToLunar(day, annual.annualLunar) ? 1 : 0;

    // The month has 30 days when the same lunar day comes back 30 days later.
    annual.monthLength = 29;
    if (annual.annualLunar.day == 30) {
        annual.monthLength = 30;
    } else {
        MDateTime later = calendar_.FromJulianDay(calendar_.ToJulianDay(day) + 30);
        MDateTime laterLunar;
        calendar_.GregorianToLunar(later, laterLunar);
        if (laterLunar.day == annual.annualLunar.day) annual.monthLength = 30;
    }
    return true;
}

void MZiWeiEx::CopyChart(ChartData& chart, ChartSettings& settings) const
{
    chart = chart_;
    settings = settings_;
}

void MZiWeiEx::GetClockBirth(MDateTime& t) const { t = clockBirth_; }

uint8_t MZiWeiEx::GetSaveFlag() const { return settings_.save; }
