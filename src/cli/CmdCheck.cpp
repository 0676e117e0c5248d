// qiravel-cli check: 排盘核对 of one birth — what every other value of the chart options and the
// 时辰 either side would change, the clock minutes at which the hour, the day and the solar
// month change around the birth, and the twelve 时辰 of the birth day side by side.
#include "cli/CliArgs.h"
#include "cli/CliJson.h"
#include "cli/CmdCast.h"
#include "cli/Commands.h"
#include "base/Sexagenary.h"
#include "chart/ChartPresets.h"
#include "chart/ZiweiexNames.h"
#include "check/ChartCheck.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace {

using nlohmann::json;

std::string ClockOnly(const MDateTime& t)
{
    const std::string text = FormatDateTime(t);
    return text.substr(text.size() - 5);
}

json ChangeJson(const ChartChange& c)
{
    json j = {{"what", std::string(ChangeKindName(c.what))}};
    const std::pair<const char*, const std::string*> fields[] = {
        {"star", &c.star},         {"palace", &c.palace},         {"branch", &c.branch},
        {"stem", &c.stem},         {"transform", &c.transform},   {"fromPalace", &c.fromPalace},
        {"toPalace", &c.toPalace},
    };
    for (const auto& [key, value] : fields)
        if (!value->empty()) j[key] = *value;
    j["from"] = c.from;
    j["to"] = c.to;
    return j;
}

json ChangesJson(const std::vector<ChartChange>& changes)
{
    json list = json::array();
    for (const ChartChange& c : changes) list.push_back(ChangeJson(c));
    return list;
}

json CheckJson(const ChartCheck& check, const std::vector<HourRow>& table, const ChartSettings& settings)
{
    json alternatives = json::array();
    for (const Alternative& a : check.alternatives) {
        json j = {{"option", std::string(a.option->key)},
                  {"caption", std::string(a.option->caption)},
                  {"value", a.value},
                  {"label", a.label},
                  {"changes", ChangesJson(a.changes)}};
        if (!a.error.empty()) j["error"] = a.error;
        alternatives.push_back(std::move(j));
    }
    json boundaries = json::array();
    for (const ClockBoundary& b : check.boundaries) {
        json j = {{"what", std::string(BoundaryKindName(b.what))},
                  {"clock", ClockOnly(b.clock)},
                  {"date", FormatDateTime(b.clock, false)},
                  {"minutes", b.minutes},
                  {"before", b.before},
                  {"after", b.after},
                  {"text", BoundaryText(b, check.clock)}};
        if (!b.term.empty()) j["term"] = b.term;
        boundaries.push_back(std::move(j));
    }
    json hours = json::array();
    for (const NeighbourHour& h : check.hours) {
        json j = {{"offset", h.offset},
                  {"clock", ClockOnly(h.clock)},
                  {"date", FormatDateTime(h.clock, false)},
                  {"hour", h.hour},
                  {"changes", ChangesJson(h.changes)}};
        if (!h.error.empty()) j["error"] = h.error;
        hours.push_back(std::move(j));
    }
    json rows = json::array();
    for (const HourRow& row : table) {
        json j = {{"hour", HourRowName(row)},
                  {"clock", ClockOnly(row.clock)},
                  {"date", FormatDateTime(row.clock, false)},
                  {"from", ClockOnly(row.first)},
                  {"to", ClockOnly(row.last)},
                  {"birth", row.birth}};
        if (!row.error.empty()) {
            j["error"] = row.error;
        } else {
            json stars = json::array();
            for (int star : row.lifeStars) stars.push_back(std::string(Star(star).name));
            json sihua = json::array();
            for (int k = 0; k < 4; ++k)
                sihua.push_back({{"kind", std::string(kTransformLabels[k + 1])},
                                 {"star", std::string(Star(row.transformStars[k]).name)},
                                 {"palace", row.transformPalaces[k] >= 0
                                                ? std::string(kPalaceNames[row.transformPalaces[k]])
                                                : std::string()}});
            j["life"] = CycleName(row.life);
            j["lifeStars"] = stars;
            j["body"] = CycleName(row.body);
            j["bodyPalace"] = std::string(kPalaceNames[row.bodyPalace]);
            j["bureau"] = std::string(kBureauNames[row.bureauElement]);
            j["sihua"] = sihua;
        }
        rows.push_back(std::move(j));
    }
    const ChartPreset* preset = PresetOf(settings);
    return {{"options", check.optionsUsed},
            {"preset", preset ? json(std::string(preset->name)) : json(nullptr)},
            {"clock", FormatDateTime(check.clock)},
            {"zone", check.zone},
            {"alternatives", alternatives},
            {"boundaries", boundaries},
            {"hours", hours},
            {"hourTable", rows},
            {"termNote", std::string(kTermNote)}};
}

void PrintChanges(const std::vector<ChartChange>& changes, const std::string& error, std::ostream& out)
{
    if (!error.empty()) {
        out << "：无法排盘（" << error << "）\n";
        return;
    }
    if (changes.empty()) {
        out << "：无变化\n";
        return;
    }
    out << "：" << changes.size() << "处变化\n";
    for (const ChartChange& c : changes) out << "    " << ChangeText(c) << '\n';
}

void PrintCheck(const ChartCheck& check, const std::vector<HourRow>& table, std::ostream& out)
{
    out << "排盘核对：" << FormatDateTime(check.clock) << "（" << check.zone << "）\n"
        << "排盘设置：" << check.optionsUsed << "\n\n设置核对（与当前设置相比）\n";
    for (const Alternative& a : check.alternatives) {
        out << "  " << AlternativeTitle(a);
        PrintChanges(a.changes, a.error, out);
    }
    out << "\n相邻时辰\n";
    for (const NeighbourHour& h : check.hours) {
        out << "  " << NeighbourTitle(h);
        PrintChanges(h.changes, h.error, out);
    }
    out << "\n时辰、日、月的界限（出生地钟表时间，" << check.zone << "）\n";
    for (const ClockBoundary& b : check.boundaries)
        out << "  " << BoundaryKindName(b.what) << "：" << BoundaryText(b, check.clock) << '\n';
    out << "  " << kTermNote << "\n\n时辰对照（出生当日）\n";
    for (const HourRow& row : table) {
        out << (row.birth ? "* " : "  ") << HourRowName(row) << "时 " << HourRowClock(row);
        if (!row.error.empty()) {
            out << "  无法排盘（" << row.error << "）\n";
            continue;
        }
        out << "  命宫" << CycleName(row.life) << " " << HourRowStars(row) << "  身宫" << kPalaceNames[row.bodyPalace]
            << "  " << kBureauNames[row.bureauElement] << "  " << HourRowTransforms(row) << '\n';
    }
}

const ChartPreset& PresetNamed(const std::string& name)
{
    std::string names;
    for (const ChartPreset& preset : ChartPresets()) {
        if (preset.name == name) return preset;
        names += (names.empty() ? "" : "、") + std::string(preset.name);
    }
    throw UsageError{"没有这个预设：" + name + "（可用：" + names + "）"};
}

}  // namespace

int RunCheck(const CommandArgs& argv, std::ostream& out)
{
    std::set<std::string> valued = kCastOptions;
    valued.erase("annual");
    valued.insert("preset");
    std::set<std::string> flags = kCastFlags;
    flags.erase("daily-hourly");
    flags.insert("json");
    const CliArgs args(argv, valued, flags);
    if (!args.positional().empty()) throw UsageError{"多余的参数：" + args.positional().front()};
    const CastRequest request = RequestFromOptions(args);
    ChartSettings settings = ReadChartSettings(HomeFolder(args));
    if (const auto preset = args.value("preset")) settings = WithPreset(settings, PresetNamed(*preset));

    MChartCheck checker;
    ChartCheck check;
    std::vector<HourRow> table;
    if (!checker.Check(request.input, settings, check) || !checker.HourTable(request.input, settings, table)) {
        if (const std::string refusal = ClockRefusal(checker.engine()); !refusal.empty()) throw UsageError{refusal};
        std::cerr << checker.lastError() << '\n';
        return 1;
    }
    if (args.has("json"))
        out << JsonText(CheckJson(check, table, settings)) << '\n';
    else
        PrintCheck(check, table, out);
    return 0;
}
