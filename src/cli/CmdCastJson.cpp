// The JSON form of a cast: every value of the natal and annual chart, with historical years, and
// what a reader needs without the program's tables: names beside numbers, the flying stars, the
// 禄忌 trace and the time layers. Kinds are written 禄, 权, 科, 忌; palaces, stars, stems and
// branches by the program's own names.
//
// Written directly, one member after another in the sorted order in which the generic JSON
// objects of the other commands print theirs (a batch writes it tens of thousands of times).
#include "cli/CmdCast.h"

#include "cli/JsonWriter.h"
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

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// Callers pass kinds from 1 to 4, which index the label table directly; Layers adds one to its
// zero-based transform index to match.
std::string_view Kind(int kind) { return kTransformLabels[kind]; }
// The branch is taken modulo 12 before the lookup, so any integer names a branch: -1 gives index
// 11 and 14 gives index 2.
std::string_view Branch(int branch) { return kBranchNames[FloorMod(branch, 12)]; }
// An id that is not a star gives an empty name instead of a lookup in the star table.
std::string_view StarName(int star) { return IsStar(star) ? Star(star).name : std::string_view{}; }

// The name of a cycle index (any integer, taken modulo 60), kept as text once.
std::string_view Cycle(int index)
{
    // Built on first use and read-only afterwards; the language runs this initialiser once even
    // when several batch workers reach it together. With FloorMod below, Cycle(-1) returns the
    // same text as Cycle(59), and Cycle(61) the same as Cycle(1).
    static const std::array<std::string, 60> names = [] {
        std::array<std::string, 60> all;
        for (int i = 0; i < 60; ++i) all[static_cast<std::size_t>(i)] = CycleName(i);
        return all;
    }();
    return names[static_cast<std::size_t>(FloorMod(index, 60))];
}

// Members are written in sorted key order, with the leap member only when a pointer is given, so
// solar dates have none. The stored year is converted to the historical year before it is written.
void DateTime(JsonWriter& w, const MDateTime& t, const bool* leap = nullptr)
{
    w.BeginObject();
    w.Member("day", t.day);
    w.Member("hour", t.hour);
    if (leap) w.Member("leap", *leap);
    w.Member("minute", t.minute);
    w.Member("month", t.month);
    w.Member("year", StoredToHistoricalYear(t.year));
    w.EndObject();
}

// A template so that the int grades built in Palace and the elements of a star list share one
// loop.
template <typename Number>
void Ints(JsonWriter& w, const Number* values, int count)
{
    w.BeginArray();
    for (int i = 0; i < count; ++i) w.Int(values[i]);
    w.EndArray();
}

void Stars(JsonWriter& w, const StarList& list) { Ints(w, list.stars, list.count); }

// Each mark is written as a bare two-element array [slot, kind], without keys.
void Marks(JsonWriter& w, const MarkList& marks)
{
    w.BeginArray();
    for (int i = 0; i < marks.count; ++i) {
        w.BeginArray();
        w.Int(marks.entries[i].slot);
        w.Int(marks.entries[i].kind);
        w.EndArray();
    }
    w.EndArray();
}

void Settings(JsonWriter& w, const ChartSettings& s)
{
    // The option table is sorted by key once and reused on every call. Walking ChartOptions in
    // declared order would hand the writer keys out of order, and it would have to reorder the
    // object, raising the count WriteCastJson returns.
    static const std::vector<const ChartOption*> sorted = [] {
        std::vector<const ChartOption*> options;
        for (const ChartOption& option : ChartOptions()) options.push_back(&option);
        std::sort(options.begin(), options.end(),
                  [](const ChartOption* a, const ChartOption* b) { return std::string_view(a->key) < std::string_view(b->key); });
        return options;
    }();
    w.BeginObject();
    for (const ChartOption* option : sorted) {
        // Flag options come out as JSON booleans, with any nonzero value true; every other option
        // comes out as its integer.
        const int value = OptionValue(s, *option);
        w.Key(option->key);
        if (option->storage == OptionStorage::Flag)
            w.Bool(value != 0);
        else
            w.Int(value);
    }
    w.EndObject();
}

// The keys are alphabetical although the arguments come year first; ChartNames and AnnualNames
// both write their pillar sets through this.
void Pillars(JsonWriter& w, int year, int month, int day, int hour)
{
    w.BeginObject();
    w.Member("day", Cycle(day));
    w.Member("hour", Cycle(hour));
    w.Member("month", Cycle(month));
    w.Member("year", Cycle(year));
    w.EndObject();
}

// The chart's pillars, palaces, bureau and Dou Jun as text.
void ChartNames(JsonWriter& w, const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    w.BeginObject();
    w.Key("bazi");
    Pillars(w, chart.baziYear, chart.baziMonth, chart.baziDay, chart.baziHour);
    // The body palace, like the life palace below, is a 60-cycle stem-branch index, so both are
    // written as cycle names.
    w.Member("bodyPalace", Cycle(chart.bodyPalace));
    w.Member("bureau", kBureauNames[chart.bureauElement]);
    // The modulo keeps any chartKind inside the three names. chartMonth is taken to run from 1 to
    // 12, so month 1 reads label 0.
    w.Member("chartKind", kChartKindNames[engine.input().chartKind % 3]);
    w.Member("chartMonth", kMonthLabels[engine.chartMonth() - 1]);
    w.Member("douJun", Branch(chart.douJun));
    w.Member("lifePalace", Cycle(chart.palaces[0].stemBranch));
    w.Key("pillars");
    Pillars(w, chart.yearPillar, chart.monthPillar, chart.dayPillar, chart.hourPillar);
    w.EndObject();
}

// A palace's numbers, with its name, stem, branch, stars, grades and natal transformations.
void Palace(JsonWriter& w, const MZiWeiEx& engine, const FourStars& natal, int k)
{
    const ChartData& chart = engine.chart();
    const ChartSettings& settings = engine.settings();
    const PalaceRecord& p = chart.palaces[k];
    const int branch = BranchOf(p.stemBranch);
    const bool male = engine.input().isMale != 0;
    // Sized to the star list's capacity so any count fits. Grades are computed once and feed both
    // gradeNames and grades, so those arrays line up with starNames and stars index by index.
    int grades[std::size(p.stars.stars)];
    for (int i = 0; i < p.stars.count; ++i) grades[i] = StarGrade(p.stars.stars[i], branch, settings.miaoxian);
    w.BeginObject();
    w.Member("boShi", kBoShiNames[BoShiAt(chart, male, branch)]);
    w.Member("branch", Branch(branch));
    w.Member("changSheng", kChangShengNames[ChangShengAt(chart, male, branch)]);
    w.Member("decadeStart", p.decadeStart);
    w.Key("gradeNames");
    w.BeginArray();
    for (int i = 0; i < p.stars.count; ++i) w.OwnText(GradeName(grades[i], settings.miaoxian != 0));
    w.EndArray();
    w.Key("grades");
    Ints(w, grades, p.stars.count);
    w.Member("jiangXing", kJiangXingNames[JiangXingAt(chart, branch)]);
    w.Member("name", kPalaceNames[k]);
    w.Key("natalMarks");
    Marks(w, p.marks[kNatalMarks]);
    w.Key("natalSihua");
    w.BeginArray();
    // Only stars whose TransformKind is nonzero appear, so natalSihua can be shorter than stars or
    // empty.
    for (int i = 0; i < p.stars.count; ++i)
        if (const int kind = TransformKind(p.stars.stars[i], natal)) {
            w.BeginObject();
            w.Member("kind", Kind(kind));
            w.Member("star", StarName(p.stars.stars[i]));
            w.EndObject();
        }
    w.EndArray();
    w.Key("starNames");
    w.BeginArray();
    for (int i = 0; i < p.stars.count; ++i) w.OwnText(StarName(p.stars.stars[i]));
    w.EndArray();
    w.Key("stars");
    Stars(w, p.stars);
    w.Member("stem", kStemNames[StemOf(p.stemBranch)]);
    w.Member("stemBranch", p.stemBranch);
    w.Member("suiJian", kSuiJianNames[SuiJianAt(chart, branch)]);
    w.EndObject();
}

void AnnualNames(JsonWriter& w, const MZiWeiEx& engine)
{
    const AnnualData& a = engine.annual();
    // A negative decade means none is current; decadePalace is then written as null rather than
    // used as an index.
    const int decade = CurrentDecadePalace(engine.chart());
    w.BeginObject();
    w.Member("annualDouJun", Branch(a.annualDouJun));
    // The annual month is shifted to a zero-based index before FloorMod, so an annualMonth of 0
    // reads the last label instead of falling out of range.
    w.Member("annualMonth", kMonthLabels[FloorMod(a.annualMonth - 1, 12)]);
    w.Member("annualPillar", Cycle(a.annualPillar));
    w.Key("decadePalace");
    if (decade >= 0)
        w.OwnText(kPalaceNames[decade]);
    else
        w.Null();
    // The month label (in its leap form when the annual lunar month is leap), the day label and
    // the hour's branch followed by 时 are joined into one text.
    w.Member("lunarDate", MYiDateEx::LunarMonthLabel(a.annualLunar.month, a.annualLeap != 0) +
                              MYiDateEx::LunarDayLabel(a.annualLunar.day) +
                              std::string(Branch(HourBranch(a.annualLunar.hour))) + "时");
    w.Member("minorLimit", Branch(a.minorLimit));
    w.Key("pillars");
    Pillars(w, a.annualPillar, a.monthPillar, a.dayPillar, a.hourPillar);
    w.EndObject();
}

void Annual(JsonWriter& w, const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const AnnualData& a = engine.annual();
    // The layers are computed once and shared by annualStars, decadeStars and each palace's decade
    // palace below.
    const AnnualLayers layers = ComputeAnnualLayers(chart, a);
    const bool leap = a.annualLeap != 0;
    w.BeginObject();
    w.Member("annualAge", chart.annualAge);
    w.Key("annualDate");
    DateTime(w, a.annualDate);
    w.Member("annualDouJun", a.annualDouJun);
    w.Member("annualLeap", leap);
    w.Key("annualLunar");
    // Only the lunar date carries the leap member; the solar annualDate above is written without
    // it.
    DateTime(w, a.annualLunar, &leap);
    w.Member("annualMonth", a.annualMonth);
    w.Member("annualPillar", a.annualPillar);
    w.Key("annualStars");
    w.BeginArray();
    // Twelve star lists each, in palace order, for the annual and the decade layer.
    for (int j = 0; j < kPalaceCount; ++j) Stars(w, layers.annualStars[j]);
    w.EndArray();
    w.Member("dailyHourly", a.dailyHourly != 0);
    w.Member("decadePalace", layers.decadePalace);
    w.Key("decadeStars");
    w.BeginArray();
    for (int j = 0; j < kPalaceCount; ++j) Stars(w, layers.decadeStars[j]);
    w.EndArray();
    w.Member("minorLimit", a.minorLimit);
    w.Member("monthLength", a.monthLength);
    w.Key("names");
    AnnualNames(w, engine);
    w.Key("palaces");
    w.BeginArray();
    for (int k = 0; k < kPalaceCount; ++k) {
        const PalaceRecord& p = chart.palaces[k];
        const int branch = BranchOf(p.stemBranch);
        // With no decade palace this is -1, written as a number, while decadePalaceName is left
        // out so the name table is never indexed with -1.
        const int decadePalace = layers.decadePalace >= 0 ? DecadePalaceAt(chart, layers.decadePalace, branch) : -1;
        w.BeginObject();
        w.Key("annualMarks");
        Marks(w, p.marks[kAnnualMarks]);
        w.Member("annualPalace", AnnualPalaceAt(a, branch));
        w.Member("annualPalaceName", kPalaceNames[AnnualPalaceAt(a, branch)]);
        // days and hourBranch exist only when daily and hourly stars were asked for; present or
        // not, they sit at their sorted place among the keys.
        if (a.dailyHourly) {
            const DayList days = DaysAt(a, branch);
            w.Key("days");
            Ints(w, days.days, days.count);
        }
        w.Key("decadeMarks");
        Marks(w, p.marks[kDecadeMarks]);
        w.Member("decadePalace", decadePalace);
        if (layers.decadePalace >= 0) w.Member("decadePalaceName", kPalaceNames[decadePalace]);
        if (a.dailyHourly) w.Member("hourBranch", HourBranchAt(a, branch));
        w.Member("month", MonthIndexAt(a, branch));
        w.Member("monthName", kMonthLabels[MonthIndexAt(a, branch)]);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// The birth time from the clock at the birthplace to the time the chart is cast by.
void BirthClockObject(JsonWriter& w, const BirthClock& b)
{
    // The occurrence name is picked by the enum's integer value, so this array follows the order
    // of ClockOccurrence.
    static const char* const occurrences[] = {"normal", "skipped", "repeated"};
    static const char* const kinds[] = {"standard", "trueSolar", "localMean"};
    w.BeginObject();
    w.Member("abbreviation", b.used.abbreviation);
    w.Key("beijingTime");
    DateTime(w, b.beijing);
    w.Member("chain", BirthClockChain(b));
    w.Key("chartTime");
    DateTime(w, b.chartTime);
    w.Key("clock");
    DateTime(w, b.clock);
    // A true solar clock maps to 1 and a local mean clock to 2; any other clock kind is written as
    // "standard".
    w.Member("clockKind", kinds[b.clockKind == kClockTrueSolar ? 1 : b.clockKind == kClockLocalMean ? 2 : 0]);
    // The equation of time is written only for a true solar clock, and the reading only when the
    // clock time was skipped or repeated.
    if (b.clockKind == kClockTrueSolar) w.Member("equationOfTimeSeconds", b.equationSeconds);
    w.Member("occurrence", occurrences[static_cast<int>(b.occurrence)]);
    if (b.occurrence != ClockOccurrence::Normal) w.Member("reading", ClockReadingName(b.reading));
    w.Member("standardOffset", OffsetText(b.used.standardOffsetSeconds));
    w.Key("standardTime");
    DateTime(w, b.standard);
    w.Member("summerTime", b.Summer());
    w.Member("utcOffset", OffsetText(b.used.offsetSeconds));
    w.Member("zone", b.zone);
    w.EndObject();
}

// The patterns the natal chart has: name (without 格), the palaces it rests on (命宫 first) and
// its classical source.
void Patterns(JsonWriter& w, const MZiWeiEx& engine)
{
    w.BeginArray();
    for (const PatternMatch& m : FindPatterns(engine.chart(), engine.settings())) {
        w.BeginObject();
        w.Member("name", m.row->name);
        w.Key("palaces");
        Ints(w, m.palaces.data(), static_cast<int>(m.palaces.size()));
        w.Member("source", m.row->source);
        w.EndObject();
    }
    w.EndArray();
}

void Flying(JsonWriter& w, const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    w.BeginArray();
    // One object per palace, holding the flights its stem sends out and the transformations it
    // gives itself.
    for (const PalaceFlights& p : ComputeFlights(chart, engine.settings())) {
        w.BeginObject();
        w.Member("branch", Branch(PalaceBranch(chart, p.palace)));
        w.Key("flights");
        w.BeginArray();
        for (const Flight& f : p.flights) {
            w.BeginObject();
            w.Member("kind", Kind(f.kind));
            w.Member("star", StarName(f.star));
            w.Member("starId", f.star);
            w.Key("toBranch");
            // A flight that lands in no palace writes null names but keeps its negative index in
            // toPalaceIndex.
            if (f.toPalace >= 0)
                w.OwnText(Branch(PalaceBranch(chart, f.toPalace)));
            else
                w.Null();
            w.Key("toPalace");
            if (f.toPalace >= 0)
                w.OwnText(kPalaceNames[f.toPalace]);
            else
                w.Null();
            w.Member("toPalaceIndex", f.toPalace);
            w.EndObject();
        }
        w.EndArray();
        w.Member("palace", kPalaceNames[p.palace]);
        w.Member("palaceIndex", p.palace);
        w.Key("selfTransform");
        w.BeginArray();
        for (int s = 0; s < p.selfCount; ++s) {
            const SelfModeRow& mode = SelfModeOf(p.self[s].mode);
            w.BeginObject();
            w.Member("kind", Kind(p.self[s].kind));
            w.Member("mode", mode.name);
            w.Member("school", mode.school);
            w.Member("star", StarName(p.self[s].star));
            w.EndObject();
        }
        w.EndArray();
        w.Member("stem", kStemNames[p.stem]);
        w.EndObject();
    }
    w.EndArray();
}

// A 化禄 or 化忌 of a 禄忌 table: where it lands and what it faces, named in the table's layer and
// in the natal chart.
void LuJiFlightObject(JsonWriter& w, const ChartData& chart, const LuJiTable& table, const LuJiFlight& f)
{
    // Palaces in the table's own layer are counted backward from the table's life branch. With
    // life 2 and target branch 5, FloorMod(-3, 12) is 9, giving kPalaceNames[9]; the life branch
    // itself gives 0.
    const auto palace = [&](int branch) { return kPalaceNames[FloorMod(table.life - branch, 12)]; };
    w.BeginObject();
    // The clash members exist only for a flight that lands, and they are written before kind
    // because "clash…" sorts first.
    if (f.branch >= 0) {
        w.Member("clashBranch", Branch(f.clashBranch));
        w.Member("clashNatalPalace", kPalaceNames[PalaceAt(chart, f.clashBranch)]);
        w.Member("clashPalace", palace(f.clashBranch));
    }
    w.Member("kind", Kind(f.kind));
    w.Member("star", StarName(f.star));
    w.Key("toBranch");
    // A flight that lands nowhere gets a null toBranch, and the object closes at once, without
    // natal or layer palace names.
    if (f.branch < 0) {
        w.Null();
        w.EndObject();
        return;
    }
    w.OwnText(Branch(f.branch));
    w.Member("toNatalPalace", kPalaceNames[PalaceAt(chart, f.branch)]);
    w.Member("toPalace", palace(f.branch));
    w.EndObject();
}

void LuJi(JsonWriter& w, const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    // The layers are held in a local so the pointer handed to TraceLuJi stays valid for the whole
    // trace. Only an annual chart passes them; otherwise the pointer is null.
    const LayerStack layers = engine.layers();
    const LuJiTrace trace = TraceLuJi(chart, engine.settings(), engine.state() == ChartState::Annual ? &layers : nullptr);
    w.BeginObject();
    w.Key("hits");
    w.BeginArray();
    for (const LuJiHit& hit : trace.hits) {
        w.BeginObject();
        w.Member("branch", Branch(hit.branch));
        w.Member("ji", RuleOf(hit.level).name);
        w.Member("level", RuleOf(hit.level).key);
        w.Member("natal", "化" + std::string(Kind(hit.natalKind)));
        w.Member("palace", kPalaceNames[PalaceAt(chart, hit.branch)]);
        w.Member("relation", hit.clash ? "冲" : "入");
        w.EndObject();
    }
    w.EndArray();
    w.Key("tables");
    w.BeginArray();
    for (const LuJiTable& table : trace.tables) {
        w.BeginObject();
        w.Key("ji");
        LuJiFlightObject(w, chart, table, table.ownJi);
        // A table without a level is the natal one: its level key is "natal" and its name 本命.
        w.Member("level", table.level ? RuleOf(*table.level).key : std::string_view("natal"));
        w.Key("lu");
        LuJiFlightObject(w, chart, table, table.ownLu);
        w.Member("mingBranch", Branch(table.life));
        w.Member("name", table.level ? RuleOf(*table.level).name : std::string_view("本命"));
        w.Key("palaces");
        w.BeginArray();
        for (const LuJiRow& row : table.rows) {
            w.BeginObject();
            w.Member("branch", Branch(row.branch));
            w.Key("ji");
            LuJiFlightObject(w, chart, table, row.ji);
            w.Key("lu");
            LuJiFlightObject(w, chart, table, row.lu);
            w.Member("natalPalace", kPalaceNames[PalaceAt(chart, row.branch)]);
            w.Member("palace", kPalaceNames[row.palace]);
            w.Member("stem", kStemNames[row.stem]);
            w.EndObject();
        }
        w.EndArray();
        w.Member("stemBranch", Cycle(table.pair));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// The branches in the bytewise order of their names, the order of an object keyed by them.
const std::array<int, 12>& BranchesByName()
{
    // The writer expects keys in bytewise order, and the UTF-8 names of the branches do not sort
    // like their indices, so the order is worked out once here.
    static const std::array<int, 12> order = [] {
        std::array<int, 12> branches;
        std::iota(branches.begin(), branches.end(), 0);
        std::sort(branches.begin(), branches.end(), [](int a, int b) { return Branch(a) < Branch(b); });
        return branches;
    }();
    return order;
}

void Layers(JsonWriter& w, const MZiWeiEx& engine)
{
    const ChartData& chart = engine.chart();
    const LayerStack stack = engine.layers();
    w.BeginArray();
    for (int l = 0; l < stack.count; ++l) {
        const Layer& layer = stack.layers[l];
        const LayerRule& rule = RuleOf(layer.level);
        w.BeginObject();
        w.Member("level", rule.key);
        w.Key("liuYao");
        w.BeginArray();
        // liuYao is flat: one object per overlay star, in branch order, each label prefixed with
        // the layer's starPrefix.
        for (int b = 0; b < kPalaceCount; ++b) {
            const StarList& list = layer.stars[b];
            for (int s = 0; s < list.count; ++s) {
                w.BeginObject();
                w.Member("branch", Branch(b));
                w.Member("palace", kPalaceNames[LayerPalaceAt(layer, b)]);
                w.Member("star", std::string(rule.starPrefix) + std::string(OverlayLabel(list.stars[s])));
                w.EndObject();
            }
        }
        w.EndArray();
        w.Member("mingBranch", Branch(layer.life));
        w.Member("mingBranchIndex", layer.life);
        w.Member("name", rule.name);
        w.Key("palaces");
        w.BeginObject();
        for (int b : BranchesByName()) w.Member(Branch(b), kPalaceNames[LayerPalaceAt(layer, b)]);
        w.EndObject();
        w.Key("sihua");
        w.BeginArray();
        // Always four entries, kinds 1 to 4. A star not placed in the natal chart gets null
        // branch, natalPalace and palace, though its name is still written.
        for (int k = 0; k < 4; ++k) {
            const int star = layer.transforms[k];
            const int palace = PalaceOfStar(chart, star);
            const int branch = palace >= 0 ? PalaceBranch(chart, palace) : -1;
            w.BeginObject();
            w.Key("branch");
            if (branch >= 0)
                w.OwnText(Branch(branch));
            else
                w.Null();
            w.Member("kind", Kind(k + 1));
            w.Key("natalPalace");
            if (palace >= 0)
                w.OwnText(kPalaceNames[palace]);
            else
                w.Null();
            w.Key("palace");
            if (branch >= 0)
                w.OwnText(kPalaceNames[LayerPalaceAt(layer, branch)]);
            else
                w.Null();
            w.Member("star", StarName(star));
            w.EndObject();
        }
        w.EndArray();
        w.Member("stem", kStemNames[StemOf(layer.pair)]);
        w.Member("stemBranch", Cycle(layer.pair));
        w.Member("stemBranchIndex", layer.pair);
        w.Member("title", LayerTitle(layer, chart, engine.annual()));
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace

// Every Key and Member here and in the helpers must come in alphabetical key order. The writer
// reorders any object that breaks this and counts it, and the header's test holds that count to
// zero, so a new member must go in its sorted place.
int WriteCastJson(const MZiWeiEx& engine, std::string& out, const CastJsonExtras& extras)
{
    const ChartData& chart = engine.chart();
    const ChartInput& input = engine.input();
    const ChartSettings& settings = engine.settings();
    const bool leap = engine.lunarLeap();
    const bool annual = engine.state() == ChartState::Annual;
    JsonWriter w(out);
    w.BeginObject();
    // annual comes first because it sorts before baziDay. The other optional members, layers, pdf
    // and report, likewise sit at their sorted places.
    if (annual) {
        w.Key("annual");
        Annual(w, engine);
    }
    w.Member("baziDay", chart.baziDay);
    w.Member("baziHour", chart.baziHour);
    w.Member("baziMonth", chart.baziMonth);
    w.Member("baziYear", chart.baziYear);
    w.Key("birthClock");
    BirthClockObject(w, engine.birthClock());
    w.Member("bodyPalace", chart.bodyPalace);
    w.Member("bureau", chart.bureau);
    w.Member("bureauElement", chart.bureauElement);
    w.Member("chartKind", input.chartKind);
    w.Member("chartMonth", engine.chartMonth());
    w.Key("clockBirth");
    DateTime(w, engine.clockBirth());
    w.Member("dayPillar", chart.dayPillar);
    w.Member("douJun", chart.douJun);
    w.Key("flying");
    Flying(w, engine);
    w.Member("hourPillar", chart.hourPillar);
    if (annual) {
        w.Key("layers");
        Layers(w, engine);
    }
    w.Member("lifePalace", chart.palaces[0].stemBranch);
    w.Key("longitude");
    w.Double(input.longitude);
    w.Key("luJi");
    LuJi(w, engine);
    w.Key("lunarBirth");
    DateTime(w, engine.lunarBirth(), &leap);
    w.Member("male", input.isMale != 0);
    w.Member("monthPillar", chart.monthPillar);
    w.Member("name", input.name);
    w.Key("names");
    ChartNames(w, engine);
    w.Member("options", OptionsUsedText(settings));
    w.Key("palaces");
    w.BeginArray();
    // The birth year's four transformations are worked out once from the year stem and handed to
    // all twelve palaces.
    const FourStars natal = FourTransforms(StemOf(chart.yearPillar), settings);
    for (int k = 0; k < kPalaceCount; ++k) Palace(w, engine, natal, k);
    w.EndArray();
    w.Key("patterns");
    Patterns(w, engine);
    // The PDF text goes in raw, without quoting, so it must already be JSON; the report, by
    // contrast, is written as a quoted string.
    if (extras.pdf) {
        w.Key("pdf");
        w.Raw(*extras.pdf);
    }
    w.Member("place", input.place);
    w.Key("preset");
    // null when the settings match no preset.
    if (const ChartPreset* preset = PresetOf(settings))
        w.OwnText(preset->name);
    else
        w.Null();
    if (extras.report) w.Member("report", *extras.report);
    w.Key("settings");
    Settings(w, settings);
    w.Key("solarBirth");
    DateTime(w, engine.solarBirth());
    w.Member("yearPillar", chart.yearPillar);
    w.EndObject();
    // The number of objects the writer had to reorder; it is zero when every member above was
    // written in sorted order.
    return w.reordered();
}
