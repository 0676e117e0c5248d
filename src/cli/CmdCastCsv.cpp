// The CSV form of a batch cast: one chart a row, for spreadsheets and data-frame readers.
#include "cli/CmdCast.h"
#include "cli/ChartCsv.h"
#include "cli/Csv.h"

#include "base/Sexagenary.h"
#include "chart/FlyingStars.h"
#include "chart/Patterns.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"

#include <cstdio>

namespace {

// The columns after the line number: name, sex, two births, 命宫, 身宫, 五行局, twelve palaces,
// four transformations, the patterns and the error.
constexpr int kColumnsAfterLine = 7 + kPalaceCount + 4 + 1 + 1;

// A field and what ends it.
void Field(std::string& out, std::string_view text, bool last = false)
{
    AppendCsvField(out, text);
    out += last ? "\r\n" : ",";
}

std::string SolarText(const MDateTime& t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", StoredToHistoricalYear(t.year), t.month, t.day, t.hour,
                  t.minute);
    return text;
}

// A lunar date as year-month-day, the month after 闰 when it is a leap month.
std::string LunarText(const MDateTime& t, bool leap)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d-%s%d-%d", StoredToHistoricalYear(t.year), leap ? "闰" : "", t.month, t.day);
    return text;
}

// The main stars of a palace, in placement order, separated by spaces.
std::string MainStars(const StarList& stars)
{
    std::string names;
    for (int i = 0; i < stars.count; ++i) {
        const StarRow& row = Star(stars.stars[i]);
        if (row.group != StarGroup::Main) continue;
        if (!names.empty()) names += ' ';
        names += row.name;
    }
    return names;
}

// The patterns the chart has, by name, separated by spaces.
std::string PatternNames(const ChartData& chart, const ChartSettings& settings)
{
    std::string names;
    for (const PatternMatch& m : FindPatterns(chart, settings)) {
        if (!names.empty()) names += ' ';
        names += m.row->name;
    }
    return names;
}

}  // namespace

void AppendChartCsvTitles(std::string& out)
{
    for (const char* title : {"命宫", "身宫", "五行局"}) Field(out, title);
    for (const std::string_view palace : kPalaceNames) Field(out, std::string(palace) + "主星");
    for (int kind = 1; kind <= 4; ++kind) Field(out, "化" + std::string(kTransformLabels[kind]) + "宫");
    AppendCsvField(out, "格局");
}

void AppendChartCsv(const ChartData& chart, const ChartSettings& settings, std::string& out)
{
    Field(out, kBranchNames[BranchOf(chart.palaces[0].stemBranch)]);
    Field(out, kBranchNames[BranchOf(chart.bodyPalace)]);
    Field(out, kBureauNames[chart.bureauElement]);
    for (const PalaceRecord& p : chart.palaces) Field(out, MainStars(p.stars));
    // The palace of each of the birth year's four transformations (empty when its star is not
    // in the chart).
    for (const int star : FourTransforms(StemOf(chart.yearPillar), settings)) {
        const int palace = PalaceOfStar(chart, star);
        Field(out, palace >= 0 ? kPalaceNames[palace] : std::string_view());
    }
    AppendCsvField(out, PatternNames(chart, settings));
}

void WriteCastCsvHeader(std::string& out)
{
    for (const char* title : {"行", "姓名", "性别", "公历出生", "农历出生"}) Field(out, title);
    AppendChartCsvTitles(out);
    out += ',';
    Field(out, "错误", true);
}

void WriteCastCsv(const MZiWeiEx& engine, int line, std::string& out)
{
    Field(out, std::to_string(line));
    Field(out, engine.input().name);
    Field(out, engine.input().isMale ? "男" : "女");
    Field(out, SolarText(engine.solarBirth()));
    Field(out, LunarText(engine.lunarBirth(), engine.lunarLeap()));
    AppendChartCsv(engine.chart(), engine.settings(), out);
    out += ',';
    Field(out, "", true);
}

void WriteCastCsvError(int line, const std::string& error, std::string& out)
{
    Field(out, std::to_string(line));
    for (int i = 0; i < kColumnsAfterLine - 1; ++i) Field(out, "");
    Field(out, error, true);
}
