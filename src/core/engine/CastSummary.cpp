#include "engine/CastSummary.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexSettings.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Options that shape the window's work, not the chart.
constexpr std::array<std::string_view, 2> kWindowOptions = {"ileft", "save"};

std::string Text(std::string_view s) { return std::string(s); }

std::string Two(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string LunarText(const MDateTime& t, bool leap)
{
    return std::to_string(StoredToHistoricalYear(t.year)) + "年" + MYiDateEx::LunarMonthLabel(t.month, leap) +
           MYiDateEx::LunarDayLabel(t.day);
}

// The label of a chart option's value as the dialog shows it.
std::string OptionText(const ChartOption& option, int value)
{
    if (!option.choices.empty())
        return Text(option.choices[OptionChoice(static_cast<uint8_t>(value), static_cast<int>(option.choices.size()))]);
    if (option.control == OptionControl::CheckBox) return value == 1 ? "是" : "否";
    return std::to_string(value);
}

std::string Coordinate(double degrees, const char* positive, const char* negative)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%.2f°", degrees < 0 ? negative : positive, degrees < 0 ? -degrees : degrees);
    return buffer;
}

// "命宫", "兄弟宫" …
std::string PalaceText(int palace)
{
    const std::string name(kPalaceNames[palace]);
    return palace == 0 ? name : name + "宫";
}

std::string DecadeRange(int start)
{
    return std::to_string(start) + "–" + std::to_string(start + 9) + "岁";
}

// "禄天机（在兄弟宫）、权天梁（在命宫）…": the four stars of a stem and the natal palaces they stand in.
std::string TransformsText(const ChartData& chart, int stem, const ChartSettings& settings)
{
    const FourStars stars = FourTransforms(stem, settings);
    std::string text = Text(kStemNames[stem]) + "干四化：";
    for (int kind = 0; kind < 4; ++kind) {
        const int star = stars[kind];
        if (kind) text += "，";
        text += Text(kTransformLabels[kind + 1]) + (IsStar(star) ? Text(Star(star).name) : std::string("?"));
        for (int k = 0; k < kPalaceCount; ++k)
            if (IsStar(star) && chart.palaces[k].stars.Contains(static_cast<uint8_t>(star)))
                text += "（在" + PalaceText(k) + "）";
    }
    return text + "。";
}

}  // namespace

std::string DateTimeText(const MDateTime& t)
{
    return std::to_string(StoredToHistoricalYear(t.year)) + "-" + Two(t.month) + "-" + Two(t.day) + " " + Two(t.hour) +
           ":" + Two(t.minute);
}

std::vector<std::string> OptionsUsed(const ChartSettings& settings)
{
    std::vector<std::string> used;
    for (const ChartOption& option : ChartOptions()) {
        if (std::find(kWindowOptions.begin(), kWindowOptions.end(), option.key) != kWindowOptions.end()) continue;
        used.push_back(Text(option.caption) + "：" + OptionText(option, OptionValue(settings, option)));
    }
    return used;
}

std::vector<SummaryLine> CastHeader(const MZiWeiEx& engine)
{
    if (engine.state() == ChartState::None) return {};
    const ChartInput& input = engine.input();
    const ChartData& chart = engine.chart();
    const BirthClock& clock = engine.birthClock();
    const std::string zone = clock.zone.empty() ? Text(kDefaultZone) : clock.zone;

    std::string entered = input.isLunar ? "农历" + LunarText(input.birth, input.isLeap != 0) + " " + Two(input.birth.hour) +
                                              ":" + Two(input.birth.minute) + "（公历" + DateTimeText(engine.clockBirth()) + "）"
                                        : "公历" + DateTimeText(engine.clockBirth());
    entered += "，" + zone + "的钟表时间";

    // The clock's chain, when a step of it (the zone, summer time, the clock-time kind) changed the time.
    std::string used;
    const std::string chain = BirthClockChain(clock);
    if (chain.find("→") != std::string::npos) used = chain + "；";
    used += std::string(ChartTimeName(engine.birthClock())) + DateTimeText(engine.solarBirth()) + "，农历" +
            LunarText(engine.lunarBirth(), engine.lunarLeap()) + Text(kBranchNames[BranchOf(chart.hourPillar)]) + "时";

    std::string joined;
    for (const std::string& option : OptionsUsed(engine.settings())) joined += (joined.empty() ? "" : "；") + option;

    return {
        {"姓名", input.name},
        {"性别", input.isMale ? "男" : "女"},
        {"出生（输入）", entered},
        {"出生（排盘用）", used},
        {"四柱", CycleName(chart.baziYear) + " " + CycleName(chart.baziMonth) + " " + CycleName(chart.baziDay) + " " +
                    CycleName(chart.baziHour)},
        {"出生地", input.place + "（" + Coordinate(input.longitude, "东经", "西经") + "，" +
                       Coordinate(input.latitude, "北纬", "南纬") + "）"},
        {"盘式", Text(kChartKindNames[input.chartKind % 3]) + "，" + Text(kBureauNames[chart.bureauElement]) + "，命宫" +
                    CycleName(chart.palaces[0].stemBranch) + "，身宫" + CycleName(chart.bodyPalace)},
        {"排盘设置", joined},
    };
}

TextSection LimitsSection(const MZiWeiEx& engine)
{
    if (engine.state() != ChartState::Annual) return {};
    const ChartData& chart = engine.chart();
    const AnnualData& a = engine.annual();
    const ChartSettings& settings = engine.settings();
    const AnnualLayers layers = ComputeAnnualLayers(chart, a);
    TextSection section{"运限", {}};

    section.paragraphs.push_back("流年：" + DateTimeText(a.annualDate) + "（" + std::string(ChartTimeName(engine.annualClock())) + "），农历" +
                                 LunarText(a.annualLunar, a.annualLeap != 0) + "，" + CycleName(a.annualPillar) +
                                 "年，虚岁" + std::to_string(chart.annualAge) + "。流年命宫在" +
                                 Text(kBranchNames[BranchOf(a.annualPillar)]) + "，即本命" +
                                 PalaceText(PalaceAt(chart, BranchOf(a.annualPillar))) + "；流月" +
                                 Text(kMonthLabels[a.annualMonth - 1]) + "（" + std::to_string(a.monthLength) +
                                 "天）；小限在" + Text(kBranchNames[a.minorLimit]) + "，即本命" +
                                 PalaceText(PalaceAt(chart, a.minorLimit)) + "；流年斗君在" +
                                 Text(kBranchNames[a.annualDouJun]) + "。");
    if (layers.decadePalace >= 0) {
        const PalaceRecord& decade = chart.palaces[layers.decadePalace];
        std::string text = "大限：" + DecadeRange(decade.decadeStart) + "，大限命宫在本命" +
                           PalaceText(layers.decadePalace) + "（" + CycleName(decade.stemBranch) + "）。";
        section.paragraphs.push_back(text + "大限" + TransformsText(chart, StemOf(decade.stemBranch), settings));
    } else {
        section.paragraphs.push_back("大限：已过末限。");
    }
    section.paragraphs.push_back("流年" + TransformsText(chart, StemOf(a.annualPillar), settings));
    return section;
}
