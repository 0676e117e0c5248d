// The JSON of a cast that a reader needs without the program's tables: names beside numbers, the
// flying stars, the 禄忌 trace and the time layers. Kinds are written 禄, 权, 科, 忌; palaces,
// stars, stems and branches by the program's own names.
#include "cli/CmdCast.h"

#include "base/Sexagenary.h"
#include "chart/FlyingStars.h"
#include "chart/LayerText.h"
#include "chart/LuJiTrace.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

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

}  // namespace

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
