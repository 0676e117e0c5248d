// The JSON of a cast built through generic JSON objects, as qiravel-cli wrote it before it wrote
// the text directly: the reference the direct writer must match byte for byte.
#include "cli/CastJsonReference.h"

#include "base/Sexagenary.h"
#include "chart/ChartPresets.h"
#include "chart/FlyingStars.h"
#include "chart/LayerText.h"
#include "chart/LuJiTrace.h"
#include "chart/Patterns.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexCycles.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/ZiweiexSettings.h"

namespace {

using nlohmann::json;

std::string_view Kind(int kind) { return kTransformLabels[kind]; }
std::string_view Branch(int branch) { return kBranchNames[FloorMod(branch, 12)]; }
std::string_view StarName(int star) { return IsStar(star) ? Star(star).name : std::string_view{}; }

json Pillars(const ChartData& chart)
{
    return {{"year", CycleName(chart.yearPillar)},
            {"month", CycleName(chart.monthPillar)},
            {"day", CycleName(chart.dayPillar)},
            {"hour", CycleName(chart.hourPillar)}};
}

// A 化禄 or 化忌 of a 禄忌 table: where it lands and what it faces, named in the table's layer and
// in the natal chart.
json LuJiFlightJson(const ChartData& chart, const LuJiTable& table, const LuJiFlight& f)
{
    json j = {{"kind", Kind(f.kind)}, {"star", StarName(f.star)}};
    if (f.branch < 0) {
        j["toBranch"] = nullptr;
        return j;
    }
    const auto palace = [&](int branch) { return kPalaceNames[FloorMod(table.life - branch, 12)]; };
    j["toBranch"] = Branch(f.branch);
    j["toPalace"] = palace(f.branch);
    j["toNatalPalace"] = kPalaceNames[PalaceAt(chart, f.branch)];
    j["clashBranch"] = Branch(f.clashBranch);
    j["clashPalace"] = palace(f.clashBranch);
    j["clashNatalPalace"] = kPalaceNames[PalaceAt(chart, f.clashBranch)];
    return j;
}

json ChartNamesJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    return {{"pillars", Pillars(chart)},
            {"bazi", {{"year", CycleName(chart.baziYear)},
                      {"month", CycleName(chart.baziMonth)},
                      {"day", CycleName(chart.baziDay)},
                      {"hour", CycleName(chart.baziHour)}}},
            {"lifePalace", CycleName(chart.palaces[0].stemBranch)},
            {"bodyPalace", CycleName(chart.bodyPalace)},
            {"bureau", kBureauNames[chart.bureauElement]},
            {"douJun", Branch(chart.douJun)},
            {"chartKind", kChartKindNames[engine.input().chartKind % 3]},
            {"chartMonth", kMonthLabels[engine.chartMonth() - 1]}};
}

json PalaceNamesJson(const MZiWeiEx& engine, int k)
{
    const ChartData& chart = engine.chart();
    const ChartSettings& settings = engine.settings();
    const PalaceRecord& p = chart.palaces[k];
    const int branch = BranchOf(p.stemBranch);
    const FourStars natal = FourTransforms(StemOf(chart.yearPillar), settings);
    json stars = json::array(), grades = json::array(), sihua = json::array();
    for (int i = 0; i < p.stars.count; ++i) {
        const int star = p.stars.stars[i];
        stars.push_back(StarName(star));
        grades.push_back(GradeName(StarGrade(star, branch, settings.miaoxian), settings.miaoxian != 0));
        if (const int kind = TransformKind(star, natal)) sihua.push_back({{"kind", Kind(kind)}, {"star", StarName(star)}});
    }
    return {{"name", kPalaceNames[k]},
            {"stem", kStemNames[StemOf(p.stemBranch)]},
            {"branch", Branch(branch)},
            {"starNames", stars},
            {"gradeNames", grades},
            {"natalSihua", sihua}};
}

json AnnualNamesJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const AnnualData& a = engine.annual();
    const int decade = CurrentDecadePalace(chart);
    return {{"annualPillar", CycleName(a.annualPillar)},
            {"pillars", {{"year", CycleName(a.annualPillar)},
                         {"month", CycleName(a.monthPillar)},
                         {"day", CycleName(a.dayPillar)},
                         {"hour", CycleName(a.hourPillar)}}},
            {"lunarDate", MYiDateEx::LunarMonthLabel(a.annualLunar.month, a.annualLeap != 0) +
                              MYiDateEx::LunarDayLabel(a.annualLunar.day) + std::string(Branch(HourBranch(a.annualLunar.hour))) +
                              "时"},
            {"annualMonth", kMonthLabels[FloorMod(a.annualMonth - 1, 12)]},
            {"minorLimit", Branch(a.minorLimit)},
            {"annualDouJun", Branch(a.annualDouJun)},
            {"decadePalace", decade >= 0 ? json(kPalaceNames[decade]) : json(nullptr)}};
}

json FlyingJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    json all = json::array();
    for (const PalaceFlights& p : ComputeFlights(chart, engine.settings())) {
        json flights = json::array(), self = json::array();
        for (const Flight& f : p.flights) {
            json flight = {{"kind", Kind(f.kind)}, {"star", StarName(f.star)}, {"starId", f.star}};
            flight["toBranch"] = f.toPalace >= 0 ? json(Branch(PalaceBranch(chart, f.toPalace))) : json(nullptr);
            flight["toPalace"] = f.toPalace >= 0 ? json(kPalaceNames[f.toPalace]) : json(nullptr);
            flight["toPalaceIndex"] = f.toPalace;
            flights.push_back(std::move(flight));
        }
        for (int s = 0; s < p.selfCount; ++s) {
            const SelfModeRow& mode = SelfModeOf(p.self[s].mode);
            self.push_back({{"kind", Kind(p.self[s].kind)},
                            {"star", StarName(p.self[s].star)},
                            {"mode", mode.name},
                            {"school", mode.school}});
        }
        all.push_back({{"palace", kPalaceNames[p.palace]},
                       {"palaceIndex", p.palace},
                       {"branch", Branch(PalaceBranch(chart, p.palace))},
                       {"stem", kStemNames[p.stem]},
                       {"flights", flights},
                       {"selfTransform", self}});
    }
    return all;
}

json LuJiJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const LayerStack layers = engine.layers();
    const LuJiTrace trace = TraceLuJi(chart, engine.settings(), engine.state() == ChartState::Annual ? &layers : nullptr);
    json tables = json::array(), hits = json::array();
    for (const LuJiTable& table : trace.tables) {
        json rows = json::array();
        for (const LuJiRow& row : table.rows)
            rows.push_back({{"palace", kPalaceNames[row.palace]},
                            {"natalPalace", kPalaceNames[PalaceAt(chart, row.branch)]},
                            {"branch", Branch(row.branch)},
                            {"stem", kStemNames[row.stem]},
                            {"lu", LuJiFlightJson(chart, table, row.lu)},
                            {"ji", LuJiFlightJson(chart, table, row.ji)}});
        tables.push_back({{"level", table.level ? RuleOf(*table.level).key : std::string_view("natal")},
                          {"name", table.level ? RuleOf(*table.level).name : std::string_view("本命")},
                          {"mingBranch", Branch(table.life)},
                          {"stemBranch", CycleName(table.pair)},
                          {"lu", LuJiFlightJson(chart, table, table.ownLu)},
                          {"ji", LuJiFlightJson(chart, table, table.ownJi)},
                          {"palaces", rows}});
    }
    for (const LuJiHit& hit : trace.hits)
        hits.push_back({{"level", RuleOf(hit.level).key},
                        {"ji", RuleOf(hit.level).name},
                        {"relation", hit.clash ? "冲" : "入"},
                        {"natal", "化" + std::string(Kind(hit.natalKind))},
                        {"branch", Branch(hit.branch)},
                        {"palace", kPalaceNames[PalaceAt(chart, hit.branch)]}});
    return {{"tables", tables}, {"hits", hits}};
}

json LayersJson(const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const LayerStack stack = engine.layers();
    json all = json::array();
    for (int l = 0; l < stack.count; ++l) {
        const Layer& layer = stack.layers[l];
        const LayerRule& rule = RuleOf(layer.level);
        json palaces = json::object(), sihua = json::array(), stars = json::array();
        for (int b = 0; b < kPalaceCount; ++b) {
            palaces[std::string(Branch(b))] = kPalaceNames[LayerPalaceAt(layer, b)];
            const StarList& list = layer.stars[b];
            for (int s = 0; s < list.count; ++s)
                stars.push_back({{"star", std::string(rule.starPrefix) + std::string(OverlayLabel(list.stars[s]))},
                                 {"branch", Branch(b)},
                                 {"palace", kPalaceNames[LayerPalaceAt(layer, b)]}});
        }
        for (int k = 0; k < 4; ++k) {
            const int star = layer.transforms[k];
            json entry = {{"kind", Kind(k + 1)}, {"star", StarName(star)}};
            const int palace = PalaceOfStar(chart, star);
            const int branch = palace >= 0 ? PalaceBranch(chart, palace) : -1;
            entry["branch"] = branch >= 0 ? json(Branch(branch)) : json(nullptr);
            entry["palace"] = branch >= 0 ? json(kPalaceNames[LayerPalaceAt(layer, branch)]) : json(nullptr);
            entry["natalPalace"] = palace >= 0 ? json(kPalaceNames[palace]) : json(nullptr);
            sihua.push_back(std::move(entry));
        }
        all.push_back({{"level", rule.key},
                       {"name", rule.name},
                       {"title", LayerTitle(layer, chart, engine.annual())},
                       {"mingBranch", Branch(layer.life)},
                       {"mingBranchIndex", layer.life},
                       {"stem", kStemNames[StemOf(layer.pair)]},
                       {"stemBranch", CycleName(layer.pair)},
                       {"stemBranchIndex", layer.pair},
                       {"palaces", palaces},
                       {"sihua", sihua},
                       {"liuYao", stars}});
    }
    return all;
}

}  // namespace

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

json ReferenceCastJson(const MZiWeiEx& engine)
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
