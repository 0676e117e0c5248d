// The JSON form of a cast: every value of the natal and annual chart, with historical years.
#include "cli/CmdCast.h"

#include "base/Sexagenary.h"
#include "chart/ChartPresets.h"
#include "chart/Patterns.h"
#include "chart/ZiweiexCycles.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexSettings.h"

namespace {

using nlohmann::json;

json DateTimeJson(const MDateTime& t)
{
    return {{"year", StoredToHistoricalYear(t.year)}, {"month", t.month}, {"day", t.day},
            {"hour", t.hour},                         {"minute", t.minute}};
}

json LunarJson(const MDateTime& t, bool leap)
{
    json j = DateTimeJson(t);
    j["leap"] = leap;
    return j;
}

json StarsJson(const StarList& list)
{
    json stars = json::array();
    for (int i = 0; i < list.count; ++i) stars.push_back(list.stars[i]);
    return stars;
}

json MarksJson(const MarkList& marks)
{
    json list = json::array();
    for (int i = 0; i < marks.count; ++i) list.push_back({marks.entries[i].slot, marks.entries[i].kind});
    return list;
}

json SettingsJson(const ChartSettings& s)
{
    json settings = json::object();
    for (const ChartOption& option : ChartOptions()) {
        const int value = OptionValue(s, option);
        settings[std::string(option.key)] = option.storage == OptionStorage::Flag ? json(value != 0) : json(value);
    }
    return settings;
}

// The preset the rule options match, null when they match none.
json PresetJson(const ChartSettings& s)
{
    const ChartPreset* preset = PresetOf(s);
    return preset ? json(std::string(preset->name)) : json(nullptr);
}

json PalaceJson(const MZiWeiEx& engine, int k)
{
    const ChartData& chart = engine.chart();
    const PalaceRecord& p = chart.palaces[k];
    const int branch = BranchOf(p.stemBranch);
    const bool male = engine.input().isMale != 0;
    json grades = json::array();
    for (int i = 0; i < p.stars.count; ++i) grades.push_back(StarGrade(p.stars.stars[i], branch, engine.settings().miaoxian));
    json j = {{"stemBranch", p.stemBranch},
            {"decadeStart", p.decadeStart},
            {"stars", StarsJson(p.stars)},
            {"grades", grades},
            {"natalMarks", MarksJson(p.marks[kNatalMarks])},
            {"changSheng", kChangShengNames[ChangShengAt(chart, male, branch)]},
            {"boShi", kBoShiNames[BoShiAt(chart, male, branch)]},
            {"jiangXing", kJiangXingNames[JiangXingAt(chart, branch)]},
            {"suiJian", kSuiJianNames[SuiJianAt(chart, branch)]}};
    j.update(PalaceNamesJson(engine, k));
    return j;
}

json AnnualJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const AnnualData& a = engine.annual();
    const AnnualLayers layers = ComputeAnnualLayers(chart, a);
    json annualStars = json::array(), decadeStars = json::array(), palaces = json::array();
    for (int j = 0; j < kPalaceCount; ++j) {
        annualStars.push_back(StarsJson(layers.annualStars[j]));
        decadeStars.push_back(StarsJson(layers.decadeStars[j]));
    }
    for (int k = 0; k < kPalaceCount; ++k) {
        const PalaceRecord& p = chart.palaces[k];
        const int branch = BranchOf(p.stemBranch);
        json palace = {{"annualPalace", AnnualPalaceAt(a, branch)},
                       {"decadePalace", layers.decadePalace >= 0 ? DecadePalaceAt(chart, layers.decadePalace, branch) : -1},
                       {"decadeMarks", MarksJson(p.marks[kDecadeMarks])},
                       {"annualMarks", MarksJson(p.marks[kAnnualMarks])},
                       {"month", MonthIndexAt(a, branch)}};
        if (a.dailyHourly) {
            const DayList days = DaysAt(a, branch);
            palace["days"] = json(std::vector<int>(days.days, days.days + days.count));
            palace["hourBranch"] = HourBranchAt(a, branch);
        }
        palace["annualPalaceName"] = kPalaceNames[AnnualPalaceAt(a, branch)];
        if (layers.decadePalace >= 0)
            palace["decadePalaceName"] = kPalaceNames[DecadePalaceAt(chart, layers.decadePalace, branch)];
        palace["monthName"] = kMonthLabels[MonthIndexAt(a, branch)];
        palaces.push_back(std::move(palace));
    }
    return {{"names", AnnualNamesJson(engine)},
            {"annualDate", DateTimeJson(a.annualDate)},
            {"annualLunar", LunarJson(a.annualLunar, a.annualLeap != 0)},
            {"annualAge", chart.annualAge},
            {"annualPillar", a.annualPillar},
            {"annualMonth", a.annualMonth},
            {"annualLeap", a.annualLeap != 0},
            {"monthLength", a.monthLength},
            {"minorLimit", a.minorLimit},
            {"annualDouJun", a.annualDouJun},
            {"dailyHourly", a.dailyHourly != 0},
            {"decadePalace", layers.decadePalace},
            {"annualStars", annualStars},
            {"decadeStars", decadeStars},
            {"palaces", palaces}};
}

// The birth time from the clock at the birthplace to the time the chart is cast by.
json BirthClockJson(const BirthClock& b)
{
    static const char* const occurrences[] = {"normal", "skipped", "repeated"};
    static const char* const kinds[] = {"standard", "trueSolar", "localMean"};
    json j = {{"clock", DateTimeJson(b.clock)},
              {"zone", b.zone},
              {"occurrence", occurrences[static_cast<int>(b.occurrence)]},
              {"summerTime", b.Summer()},
              {"abbreviation", b.used.abbreviation},
              {"utcOffset", OffsetText(b.used.offsetSeconds)},
              {"standardOffset", OffsetText(b.used.standardOffsetSeconds)},
              {"standardTime", DateTimeJson(b.standard)},
              {"beijingTime", DateTimeJson(b.beijing)},
              {"clockKind", kinds[b.clockKind == kClockTrueSolar ? 1 : b.clockKind == kClockLocalMean ? 2 : 0]},
              {"chartTime", DateTimeJson(b.chartTime)},
              {"chain", BirthClockChain(b)}};
    if (b.occurrence != ClockOccurrence::Normal) j["reading"] = std::string(ClockReadingName(b.reading));
    if (b.clockKind == kClockTrueSolar) j["equationOfTimeSeconds"] = b.equationSeconds;
    return j;
}

// The patterns the natal chart has: name (without 格), the palaces it rests on (命宫 first) and
// its classical source.
json PatternsJson(const MZiWeiEx& engine)
{
    json patterns = json::array();
    for (const PatternMatch& m : FindPatterns(engine.chart(), engine.settings()))
        patterns.push_back({{"name", m.row->name}, {"palaces", m.palaces}, {"source", m.row->source}});
    return patterns;
}

}  // namespace

json CastJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const ChartInput& input = engine.input();
    json palaces = json::array();
    for (int k = 0; k < kPalaceCount; ++k) palaces.push_back(PalaceJson(engine, k));
    json j = {{"name", input.name},
              {"male", input.isMale != 0},
              {"place", input.place},
              {"longitude", input.longitude},
              {"chartKind", input.chartKind},
              {"clockBirth", DateTimeJson(engine.clockBirth())},
              {"birthClock", BirthClockJson(engine.birthClock())},
              {"solarBirth", DateTimeJson(engine.solarBirth())},
              {"lunarBirth", LunarJson(engine.lunarBirth(), engine.lunarLeap())},
              {"chartMonth", engine.chartMonth()},
              {"baziYear", chart.baziYear},
              {"baziMonth", chart.baziMonth},
              {"baziDay", chart.baziDay},
              {"baziHour", chart.baziHour},
              {"yearPillar", chart.yearPillar},
              {"monthPillar", chart.monthPillar},
              {"dayPillar", chart.dayPillar},
              {"hourPillar", chart.hourPillar},
              {"lifePalace", chart.palaces[0].stemBranch},
              {"bodyPalace", chart.bodyPalace},
              {"bureau", chart.bureau},
              {"bureauElement", chart.bureauElement},
              {"douJun", chart.douJun},
              {"palaces", palaces},
              {"patterns", PatternsJson(engine)},
              {"settings", SettingsJson(engine.settings())},
              {"options", OptionsUsedText(engine.settings())},
              {"preset", PresetJson(engine.settings())},
              {"names", ChartNamesJson(engine)},
              {"flying", FlyingJson(engine)},
              {"luJi", LuJiJson(engine)}};
    if (engine.state() == ChartState::Annual) {
        j["annual"] = AnnualJson(engine);
        j["layers"] = LayersJson(engine);
    }
    return j;
}
