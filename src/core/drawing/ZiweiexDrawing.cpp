#include "drawing/ZiweiexDrawing.h"

#include "base/Sexagenary.h"
#include "calendar/Yidateex.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexCycles.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexMasters.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "chart/StarTable.h"
#include "chart/FlyingStars.h"
#include "chart/LayerText.h"
#include "drawing/FlyingLook.h"
#include "drawing/LayerCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

using namespace chart_colour;

namespace {

const std::array<std::string_view, 30> kNaYinNames = {
    "大海水", "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "洞下水", "城墙土", "白蜡金",
    "杨柳木", "泉中水", "屋上土", "霹雷火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土",
    "金箔金", "佛灯火", "天河水", "大驿土", "钗钏金", "桑松木", "大溪水", "沙中土", "天上火", "石榴木"};

// Where a line of the birth clock's chain may break: before an arrow, which opens the next line.
constexpr std::string_view kChainArrow = "→";

// The kind of chart cast: any kind other than 地盘 and 人盘 casts a 天盘 chart.
std::string_view ChartKindName(uint8_t kind) { return kChartKindNames[kind <= 2 ? kind : 0]; }

std::string_view NaYin(int cycleIndex)
{
    const int c = FloorMod(cycleIndex, 60);
    return kNaYinNames[c % 2 == 0 ? c / 2 : (c + 1) % 60 / 2];
}

// Years before 1 CE are shown in historical numbering (astronomical 0 is -1).
int DisplayYear(int storedYear) { return storedYear < 1 ? storedYear - 1 : storedYear; }

std::string LunarMonthPart(int month, bool leap)
{
    std::string text = leap ? "闰" : "";
    return text + (month == 1 ? std::string("正月") : MYiDateEx::NumberName(static_cast<int16_t>(month)) + "月");
}

std::string LunarDayNumber(int day)
{
    return (day <= 10 ? "初" : "") + MYiDateEx::NumberName(static_cast<int16_t>(day));
}

std::string Format(const char* format, auto... values)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string FirstCharacter(std::string_view text) { return std::string(text.substr(0, 3)); }

Rgb InkColour(StarInk ink) { return ink == StarInk::Red ? kRed : kPurple; }
// The least size the annual layer's palace names and months are drawn at when set smaller.
constexpr int kOverlayMinFontSize = 10;

}  // namespace

void ChartDrawing::Vertical(int x, int y, std::string_view text, Rgb colour)
{
    DrawVertical(canvas_, geometry_, x, y, text, colour);
}

void ChartDrawing::OverlayVertical(int x, int y, std::string_view text, Rgb colour)
{
    // Two points smaller, centred in their column: white space then parts them from the natal
    // columns beside them, where their characters would otherwise read on into one word. Below
    // 10 points a smaller face is no longer legible, so they keep the chart's size.
    const int size = std::min(geometry_.fontSize, std::max(geometry_.fontSize - 2, kOverlayMinFontSize));
    canvas_.SetFont(kChartFace, size);
    const int dx = (geometry_.charWidth - canvas_.TextWidth("字") + 1) / 2;
    const int dy = (geometry_.charHeight - canvas_.TextHeight("字") + 1) / 2;
    Vertical(x + dx, y + dy, text, colour);
    canvas_.SetFont(kChartFace, geometry_.fontSize);
}

void ChartDrawing::DrawCentred(int left, int y, std::string_view text, Rgb colour)
{
    canvas_.DrawText(left + (geometry_.cellWidth - canvas_.TextWidth(text)) / 2, y, text, colour);
}

void ChartDrawing::DrawMark(int x, int y, int kind, Rgb colour)
{
    canvas_.FillRect(x, y, x + geometry_.charWidth, y + geometry_.charHeight, colour);
    canvas_.DrawText(x, y, kTransformLabels[kind], kWhite);
}

void ChartDrawing::DrawMarks(const MarkList& marks, int left, int top, CellText line, Rgb colour)
{
    for (int m = 0; m < marks.count; ++m)
        DrawMark(Column(left, marks.entries[m].slot), LineY(top, line), marks.entries[m].kind, colour);
}

void ChartDrawing::DrawFrame(const ChartView& view)
{
    DrawChartGrid(canvas_, geometry_);
    TintCells(view);
}

void ChartDrawing::Tint(int branch, Rgb colour)
{
    const ChartGeometry& g = geometry_;
    const auto [left, top] = CellCorner(g, branch);
    // Inside the grid lines, which stay black.
    canvas_.FillRect(left + 1, top + 1, std::min(left + g.cellWidth, g.imageWidth - 1),
                     std::min(top + g.cellHeight, g.gridHeight - 1), colour);
}

void ChartDrawing::TintCells(const ChartView& view)
{
    if (view.state == ChartState::Annual) {
        const AnnualLayers layers = ComputeAnnualLayers(view.chart, view.annual);
        if (layers.decadePalace >= 0) Tint(BranchOf(view.chart.palaces[layers.decadePalace].stemBranch), kDecadeTint);
        Tint(FloorMod(view.annual.annualPillar, 12), kAnnualTint);
    }
    if (reference_ >= 0) Tint(reference_, kReferenceTint);
}

void ChartDrawing::DrawLinks(const ChartView&, int branch)
{
    DrawLinkLines(canvas_, geometry_, branch);
    // The lines pass behind the centre box's text: each text on its own white ground again.
    for (const CentreText& t : centreTexts_) {
        canvas_.SetFont(kChartFace, t.fontSize);
        canvas_.FillRect(t.x - 1, t.y, t.x + canvas_.TextWidth(t.text) + 1, t.y + canvas_.TextHeight(t.text), kWhite);
        canvas_.DrawText(t.x, t.y, t.text, t.colour);
    }
    canvas_.SetFont(kChartFace, geometry_.fontSize);
}

void ChartDrawing::DrawCentreText(int x, int y, int fontSize, std::string text, Rgb colour)
{
    canvas_.DrawText(x, y, text, colour);
    centreTexts_.push_back({x, y, fontSize, std::move(text), colour});
}

void ChartDrawing::DrawCentreBox(const ChartView& view)
{
    const ChartGeometry& g = geometry_;
    const ChartData& chart = view.chart;
    const ChartSettings& settings = view.settings;
    const ChartInput& input = view.input;
    const bool annual = view.state == ChartState::Annual;
    const int h = g.charHeight;

    centreTexts_.clear();
    const std::string_view heading = "★Qiravel★";
    canvas_.SetFont(kChartFace, g.fontSize + 3);
    DrawCentreText(g.halfWidth - g.cellWidth + (2 * g.cellWidth - canvas_.TextWidth(heading)) / 2, g.cellHeight + 2,
                   g.fontSize + 3, std::string(heading), kBlue);
    const int headingBottom = g.cellHeight + 2 + canvas_.TextHeight(heading);
    canvas_.SetFont(kChartFace, g.fontSize);

    std::vector<std::string> lines;
    const std::string_view layer = view.layered ? RuleOf(view.level).name : "流年";
    lines.push_back(annual ? Format("【%d岁%s命盘】", chart.annualAge, std::string(layer).c_str())
                           : "【本命盘-" + std::string(ChartKindName(input.chartKind)) + "】");
    std::string person = Format("姓名:%s,%s", input.name.c_str(), input.place.c_str());
    if (settings.idate != 0) {
        const double degrees = std::floor(input.longitude);
        person += Format("(经度:%d:%d)", static_cast<int>(degrees),
                         static_cast<int>(MYiDateEx::RoundTo((input.longitude - degrees) * 60, 0)));
    }
    lines.push_back(person);
    const MDateTime& solar = view.solarBirth;
    lines.push_back(Format("公历:%d年%d月%d日%d时%d分", DisplayYear(solar.year), solar.month, solar.day, solar.hour,
                           solar.minute) +
                    "(" + std::string(ChartTimeName(view.clock)) + ")");
    // The clock at the birthplace and the steps to the chart's time, unless it was plain Beijing time.
    const int lineWidth = 2 * g.cellWidth - 6;
    for (const std::string& line : BirthClockLines(view.clock))
        for (std::string& part : BrokenAtArrows(line, lineWidth)) lines.push_back(std::move(part));
    const MDateTime& lunar = view.lunarBirth;
    lines.push_back("农历:" + MYiDateEx::NumberName(static_cast<int16_t>(DisplayYear(lunar.year))) + "年" +
                    LunarMonthPart(lunar.month, view.lunarLeap) + LunarDayNumber(lunar.day) + "日" +
                    std::string(kBranchNames[HourBranch(lunar.hour)]) + "时");
    lines.push_back("四柱:" + CycleName(chart.baziYear) + "年 " + CycleName(chart.baziMonth) + "月 " +
                    CycleName(chart.baziDay) + "日 " + CycleName(chart.baziHour) + "时");
    const int16_t lifePair = chart.palaces[0].stemBranch;
    lines.push_back(std::string("命局:") + (chart.yearPillar % 2 != 0 ? "阳" : "阴") + (input.isMale ? "男" : "女") +
                    "(" + CycleName(chart.yearPillar) + ")  " + std::string(kBureauNames[chart.bureauElement]) + " " +
                    std::string(NaYin(lifePair)));
    lines.push_back("命宫:" + std::string(kBranchNames[BranchOf(lifePair)]) + "     命主:" +
                    std::string(Star(LifeMaster(BranchOf(lifePair))).name));
    lines.push_back("身宫:" + std::string(kBranchNames[BranchOf(chart.bodyPalace)]) + "     身主:" +
                    std::string(Star(BodyMaster(BranchOf(chart.yearPillar))).name));
    std::string douJun = "子年斗君:" + std::string(kBranchNames[FloorMod(chart.douJun, 12)]);
    if (annual) {
        const AnnualData& a = view.annual;
        douJun += "  流年斗君:" + std::string(kBranchNames[FloorMod(a.annualDouJun, 12)]) + "  小限:" +
                  std::string(kBranchNames[FloorMod(a.minorLimit, 12)]);
        lines.push_back(douJun);
        lines.push_back(Format("流年:%d-%d-%d ", DisplayYear(a.annualDate.year), a.annualDate.month,
                               a.annualDate.day) +
                        LunarMonthPart(a.annualLunar.month, a.annualLeap != 0) + LunarDayNumber(a.annualLunar.day) +
                        std::string(kBranchNames[HourBranch(a.annualLunar.hour)]) + "时" +
                        Format("(%s年%d岁)", CycleName(a.annualPillar).c_str(), chart.annualAge));
    } else {
        lines.push_back(douJun);
    }
    if (annual && view.layered && view.level > LayerLevel::Year) {
        // The month, day and hour drawn: "月:正月庚寅 日:廿一壬午 时:巳时乙巳".
        const LayerStack stack = ComputeLayers(chart, view.annual, settings, view.level);
        std::string finer;
        for (int l = 0; l < stack.count; ++l) {
            const Layer& layer = stack.layers[l];
            if (layer.level <= LayerLevel::Year) continue;
            finer += (finer.empty() ? "" : " ") + std::string(RuleOf(layer.level).starPrefix) + ":" +
                     LayerMoment(layer, chart, view.annual) + CycleName(layer.pair);
        }
        lines.push_back(finer);
    }

    // A line and a half apart, unless the last line would then run out of the box (a face tall
    // for its width, at small sizes): then as close as the box needs, below the heading.
    const int x0 = g.halfWidth - g.cellWidth + 3;
    const int boxTop = g.halfHeight - g.cellHeight, lastBottom = g.halfHeight + g.cellHeight - 2;
    const int count = static_cast<int>(lines.size());
    int first = boxTop + h + h / 2, step = h + h / 2;
    if (first + (count - 1) * step + h > lastBottom) {
        first = std::max(headingBottom, boxTop + h);
        step = std::max(h, (lastBottom - h - first) / std::max(count - 1, 1));
    }
    for (int n = 0; n < count; ++n) DrawCentreText(x0, first + n * step, g.fontSize, lines[n], kBlack);
    DrawStemTable(view);
}

std::vector<std::string> ChartDrawing::BrokenAtArrows(const std::string& line, int width)
{
    std::vector<std::string> parts{""};
    std::size_t from = 0;
    while (from < line.size()) {
        const std::size_t next = std::min(line.find(kChainArrow, from + 1), line.size());
        const std::string piece = line.substr(from, next - from);
        if (!parts.back().empty() && canvas_.TextWidth(parts.back() + piece) > width) {
            while (parts.back().ends_with(' ')) parts.back().pop_back();
            parts.push_back(piece);
        } else {
            parts.back() += piece;
        }
        from = next;
    }
    return parts;
}

void ChartDrawing::DrawStemTable(const ChartView& view)
{
    const ChartGeometry& g = geometry_;
    // The frame covers only the grid: clear the strip below it, so that a table drawn with
    // other transformation variants leaves nothing of the previous one.
    canvas_.FillRect(0, g.gridHeight, canvas_.Width(), canvas_.Height(), kWhite);
    // The strip is some 3.4 characters high; where the face is taller for its width (at small
    // sizes, on some screens) the table and the legend take a smaller size, so that their two
    // and three lines show whole.
    const int strip = canvas_.Height() - g.gridHeight;
    int h = g.charHeight;
    for (int size = g.fontSize; size > 1 && std::max(2 * h + 10, 3 * h + 1) > strip;) {
        canvas_.SetFont(kChartFace, --size);
        h = canvas_.TextHeight("字");
    }
    std::string text;
    for (int s = 1; s <= 10; ++s) {
        const FourStars stars = FourTransforms(s % 10, view.settings);
        text += std::string(kStemNames[s % 10]) + ":" + std::string(Star(stars[0]).label) + "-" +
                std::string(Star(stars[1]).label) + "-" + std::string(Star(stars[2]).label) + "-" +
                std::string(Star(stars[3]).label) + "  ";
        if (s == 5) {
            canvas_.DrawText(2, g.gridHeight + 5, text, kBlack);
            text.clear();
        }
    }
    // A face that no size brings low enough has its lines drawn closer.
    canvas_.DrawText(2, g.gridHeight + std::min(h + 10, strip - h), text, kBlack);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    DrawLegend(view, canvas_.TextWidth(text) + 10, std::min(h, (strip - 1 - h) / 2));
    canvas_.SetFont(kChartFace, g.fontSize);
}

void ChartDrawing::DrawLegend(const ChartView& view, int x, int step)
{
    const ChartGeometry& g = geometry_;
    canvas_.DrawText(x, g.gridHeight + 1, "★先天", kGreen);
    canvas_.DrawText(x, g.gridHeight + 1 + step, "★大限", kMaroon);
    canvas_.DrawText(x, g.gridHeight + 1 + 2 * step, "★流年", kBlue);
    x += canvas_.TextWidth("★流年") + g.charWidth;
    struct Entry {
        std::string_view text;
        Rgb colour;
    };
    std::vector<Entry> column;
    if (view.state == ChartState::Annual && view.layered) {
        for (const LayerLook& look : kLayerLooks)
            if (look.level > LayerLevel::Year && look.level <= view.level) column.push_back({RuleOf(look.level).name, look.colour});
    } else if (view.state == ChartState::Natal && view.flying) {
        for (const SelfModeRow& mode : kSelfModes) column.push_back({mode.name, SelfModeColour(mode.mode)});
        column.push_back({"飞出", kGrey});
    }
    for (size_t n = 0; n < column.size(); ++n)
        canvas_.DrawText(x, g.gridHeight + 1 + static_cast<int>(n) * step, "★" + std::string(column[n].text),
                         column[n].colour);
}

void ChartDrawing::DrawPalaceCells(const ChartView& view)
{
    const ChartGeometry& g = geometry_;
    const ChartData& chart = view.chart;
    const ChartSettings& settings = view.settings;
    const bool male = view.input.isMale != 0;
    const int h = g.charHeight;
    canvas_.SetFont(kChartFace, g.fontSize);
    for (int i = 0; i < kPalaceCount; ++i) {
        const PalaceRecord& palace = chart.palaces[i];
        const int b = BranchOf(palace.stemBranch);
        const auto [left, top] = CellCorner(g, b);
        const int labels = LineY(top, CellText::Labels);

        const std::string_view name = kPalaceNames[i];
        const int labelX = left + (g.cellWidth - canvas_.TextWidth(name)) / 2;
        if (b == BranchOf(chart.bodyPalace))
            canvas_.DrawText(labelX, labels, FirstCharacter(name) + "身", kRed);
        else
            canvas_.DrawText(labelX, labels, name, i == 0 ? kRed : kGreen);
        DrawCentred(left, LineY(top, CellText::Decade),
                    palace.decadeStart >= 100 ? Format("%d岁", palace.decadeStart)
                                              : Format("%d-%d", palace.decadeStart, palace.decadeStart + 9),
                    kBlack);
        Vertical(Column(left, 0), labels, CycleName(palace.stemBranch), kBlack);
        const std::string_view stage = kChangShengNames[ChangShengAt(chart, male, b)];
        if (stage.size() <= 3)
            canvas_.DrawText(Column(left, 1), labels + h / 2, stage, kBlack);
        else
            Vertical(Column(left, 1), labels, stage, kBlack);

        for (int j = 0; j < palace.stars.count; ++j) {
            const StarRow& star = Star(palace.stars.stars[j]);
            Vertical(Column(left, j), LineY(top, CellText::StarNames), star.name, InkColour(star.ink));
            const int grade = StarGrade(star.id, b, settings.miaoxian);
            if (grade != 0)
                canvas_.DrawText(Column(left, j), LineY(top, CellText::Grades), GradeName(grade, settings.miaoxian != 0),
                                 kBlue);
        }
        DrawMarks(palace.marks[kNatalMarks], left, top, CellText::NatalMarks, kGreen);

        if (settings.showxiao == 1) {
            Vertical(ColumnFromRight(left, 0), labels, kBoShiNames[BoShiAt(chart, male, b)], kBlack);
            Vertical(ColumnFromRight(left, 1), labels, kJiangXingNames[JiangXingAt(chart, b)], kBlack);
            Vertical(ColumnFromRight(left, 2), labels, kSuiJianNames[SuiJianAt(chart, b)], kBlack);
        }
    }
    if (view.flying && view.state == ChartState::Natal) DrawFlights(view);
}

void ChartDrawing::DrawAnnualChart(const ChartView& view)
{
    if (view.layered) {
        DrawLayeredChart(view);
        return;
    }
    const ChartGeometry& g = geometry_;
    const ChartData& chart = view.chart;
    const AnnualData& annual = view.annual;
    const int w = g.charWidth;
    DrawFrame(view);
    DrawCentreBox(view);
    DrawPalaceCells(view);

    const AnnualLayers layers = ComputeAnnualLayers(chart, annual);
    const int life = LifeBranch(chart);
    for (int j = 0; j < kPalaceCount; ++j) {
        const int b = FloorMod(annual.annualPillar - j, 12);
        const auto [left, top] = CellCorner(g, b);
        const int labels = LineY(top, CellText::Labels);
        const PalaceRecord& natal = chart.palaces[FloorMod(life - b, 12)];

        OverlayVertical(Column(left, 2), labels, kPalaceNames[j], kBlue);
        if (layers.decadePalace >= 0)
            OverlayVertical(Column(left, 3), labels, kPalaceNames[DecadePalaceAt(chart, layers.decadePalace, b)], kMaroon);
        OverlayVertical(ColumnFromRight(left, 3), labels, kMonthLabels[MonthIndexAt(annual, b)], kRed);

        if (annual.dailyHourly) {
            const DayList days = DaysAt(annual, b);
            std::string text;
            for (int d = 0; d < days.count; ++d) text += std::to_string(days.days[d]) + (d + 1 < days.count ? "、" : "日");
            canvas_.DrawText(Column(left, 0), LineY(top, CellText::Days), text, kRed);
            canvas_.DrawText(Column(left, 0), LineY(top, CellText::Hour),
                             std::string(kBranchNames[HourBranchAt(annual, b)]) + "时", kRed);
        }
        DrawMarks(natal.marks[kDecadeMarks], left, top, CellText::DecadeMarks, kMaroon);
        DrawMarks(natal.marks[kAnnualMarks], left, top, CellText::AnnualMarks, kBlue);

        int x = ColumnFromRight(left, 0);
        const int y = LineY(top, CellText::OverlayStars);
        const StarList& annualStars = layers.annualStars[j];
        for (int s = 0; s < annualStars.count; ++s, x -= w)
            Vertical(x, y, "流" + std::string(OverlayLabel(annualStars.stars[s])), kBlue);
        const StarList& decadeStars = layers.decadeStars[j];
        for (int s = 0; s < decadeStars.count; ++s, x -= w)
            Vertical(x, y, "运" + std::string(OverlayLabel(decadeStars.stars[s])), kMaroon);
    }
}

void ChartDrawing::DrawHighlight(const ChartView& view, int branch)
{
    const ChartGeometry& g = geometry_;
    const ChartData& chart = view.chart;
    const bool natal = view.state == ChartState::Natal;
    reference_ = branch;
    if (natal) {
        DrawFrame(view);
        DrawCentreBox(view);
        DrawPalaceCells(view);
    } else {
        DrawAnnualChart(view);
    }
    reference_ = -1;
    DrawLinks(view, branch);

    const int reference = PalaceAt(chart, branch);
    for (int r = 0; r < kPalaceCount; ++r) {
        const auto [left, top] = CellCorner(g, FloorMod(branch - r, 12));
        if (!natal) {
            canvas_.DrawText(Column(left, 4) + 6, LineY(top, CellText::ReferenceRoles), kPalaceLabels[r], kAmber);
            continue;
        }
        Vertical(Column(left, 2), LineY(top, CellText::Labels), kPalaceNames[r], kAmber);
        DrawMarks(chart.palaces[(reference + r) % kPalaceCount].marks[kDecadeMarks], left, top, CellText::FlyingMarks,
                  kAmber);
    }
}
