#include "reading/PeriodReport.h"

#include "reading/DecziweiTexts.h"
#include "reading/NatalSections.h"
#include "reading/ReadingChart.h"
#include "reading/ReportComposer.h"
#include "reading/ReportWords.h"
#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <map>

using namespace ReportWords;

namespace {

constexpr int kPeriodLifeWeight = 2;
constexpr int kPeriodTransformWeight = 1;

// One period: its name ("大限", "流年"), its Life palace and the stem of its transformations.
struct Period {
    std::string name;
    int life;        // natal palace number of the period's Life palace
    int stem;        // stem of its transformations
    int layerYear;   // cycle index its overlay stars are placed by
    std::string during;  // "这十年", "今年"
};

// The period's own name ("大限", "流年") in place of the texts' "运限".
std::string ForPeriod(std::string text, const std::string& name)
{
    const std::string_view generic = "运限";
    for (size_t at = text.find(generic); at != std::string::npos; at = text.find(generic, at + name.size()))
        text.replace(at, generic.size(), name);
    return text;
}

// Palace number, counted from the period's Life palace, of a natal palace.
int InPeriod(const Period& p, int natalPalace) { return FloorMod(natalPalace - p.life, 12); }

void LifeOfPeriod(ReportComposer& report, const ReadingChart& c, const Period& p)
{
    report.Text("★", ForPeriod(NumberedString(TextNumbers::kPeriodLife + p.life), p.name), c.Subject(p.life),
                kPeriodLifeWeight);
    const auto starText = [&p](int star) { return ForPeriod(NumberedString(TextNumbers::kPeriodStar + star), p.name); };
    if (c.MainStars(p.life).empty()) {
        report.Plain(Fill(kNoMainStar, {p.name + "命宫"}));
        BorrowOpposite(report, c, p.life, starText);
        return;
    }
    report.Plain(Fill(kPeriodStars, {c.MainStarsText(p.life)}));
    for (int star : c.MainStars(p.life)) report.Text("★", starText(star), c.Subject(p.life, star), kPeriodLifeWeight);
}

// Where the period's four transformations land, what each means there, and what its 化忌 strikes.
// Returns the natal palace of its 化忌.
int TransformsOfPeriod(ReportComposer& report, const ReadingChart& c, const Period& p,
                       std::map<int, std::vector<std::string>>& activated)
{
    const FourStars stars = FourTransforms(p.stem, c.settings());
    std::vector<std::string> landings;
    for (int k = 1; k <= 4; ++k) {
        const int star = stars[static_cast<size_t>(k - 1)];
        const int natal = c.PalaceOf(star);
        if (natal < 0) continue;
        const std::string label(kTransformLabels[static_cast<size_t>(k)]);
        landings.push_back(Fill(kPeriodTransform, {label, Star(star).name, ReadingChart::PalaceTitle(natal), p.name,
                                                   ReadingChart::PalaceTitle(InPeriod(p, natal))}));
        activated[natal].push_back("化" + label);
    }
    report.Plain(Fill(kPeriodTransforms, {p.name, kStemNames[static_cast<size_t>(p.stem)], JoinNames(landings)}));
    int jiPalace = -1;
    for (int k = 1; k <= 4; ++k) {
        const int star = stars[static_cast<size_t>(k - 1)];
        const int natal = c.PalaceOf(star);
        if (natal < 0) continue;
        const int number = TextNumbers::kPeriodTransform + 20 * (k - 1) + InPeriod(p, natal);
        report.Text("☆", ForPeriod(NumberedString(number), p.name), c.Subject(natal, star), kPeriodTransformWeight);
        if (k == 4) jiPalace = natal;
    }
    if (jiPalace >= 0) {
        const int struck = (jiPalace + 6) % 12;
        report.Plain(Fill(kPeriodClashLead, {p.name, Star(stars[3]).name, p.name,
                                             ReadingChart::PalaceTitle(InPeriod(p, jiPalace)),
                                             ReadingChart::PalaceTitle(InPeriod(p, struck)), ReadingChart::PalaceTitle(struck)}));
        report.Text("☆", ForPeriod(NumberedString(TextNumbers::kPeriodClash + InPeriod(p, struck)), p.name),
                    c.Subject(struck), kPeriodTransformWeight);
    }
    return jiPalace;
}

// The palaces the period sets in motion: those its transformations reach, and those of its
// 禄, 羊 and 陀 (禄存, 擎羊, 陀罗 of the period's year).
void Activated(ReportComposer& report, const ReadingChart& c, const Period& p, std::map<int, std::vector<std::string>>& activated)
{
    const std::string prefix = p.name == "大限" ? "运" : "流";
    for (const OverlayStarRow& row : kOverlayStars) {
        if (row.label != "禄" && row.label != "羊" && row.label != "陀") continue;
        const int natal = PalaceAt(c.chart(), FloorMod(row.branch(p.layerYear), 12));
        activated[natal].push_back(prefix + std::string(row.label));
    }
    std::vector<std::string> parts;
    for (int natal = 0; natal < kPalaceCount; ++natal) {
        const int palace = FloorMod(p.life + natal, 12);  // from the period's Life palace on
        const auto it = activated.find(palace);
        if (it == activated.end()) continue;
        parts.push_back(Fill(kActivated, {ReadingChart::PalaceTitle(palace), JoinNames(it->second)}));
    }
    report.Plain(Fill(kPeriodActivates, {p.name, JoinNames(parts)}));
}

// A 化忌 of the period in the same palace as the 化忌 of a wider layer.
void JiMeets(ReportComposer& report, const Period& p, int jiPalace, const std::string& other, int otherPalace)
{
    if (jiPalace >= 0 && jiPalace == otherPalace)
        report.Plain(Fill(kJiMeetsJi, {p.name, other, ReadingChart::PalaceTitle(jiPalace), p.during}));
}

int DecadeStem(const ChartData& chart, int decadePalace) { return StemOf(chart.palaces[decadePalace].stemBranch); }

}  // namespace

PeriodFocus FocusOfAnnual(const ChartData& chart, const AnnualData& annual)
{
    return {chart.annualAge, CurrentDecadePalace(chart), annual.annualPillar, annual.minorLimit};
}

const std::vector<std::string>& PeriodHeadings()
{
    static const std::vector<std::string> headings = {kDecade, kYear};
    return headings;
}

std::string NoPeriodText() { return kNoPeriod; }

std::string BuildPeriodReport(const ChartData& chart, const ChartSettings& settings, bool isMale, const PeriodFocus& focus)
{
    const ReadingChart c(chart, settings, isMale);
    const int birthJi = c.PalaceOf(c.YearTransforms()[3]);
    ReportComposer report;
    report.Heading(kDecade);
    int decadeJi = -1;
    const int d = focus.decadePalace;
    if (d < 0) {
        report.Plain(Fill(kNoDecade, {std::to_string(focus.age)}));
    } else {
        if (focus.age < chart.bureau)
            report.Plain(Fill(kChildhoodLead, {std::to_string(focus.age), kBureauNames[static_cast<size_t>(chart.bureauElement)],
                                               std::to_string(chart.bureau), ReadingChart::PalaceTitle(d), c.PairName(d)}));
        else
            report.Plain(Fill(kDecadeLead, {std::to_string(chart.palaces[d].decadeStart),
                                            std::to_string(chart.palaces[d].decadeStart + 9), ReadingChart::PalaceTitle(d),
                                            c.PairName(d)}));
        const Period decade{"大限", d, DecadeStem(chart, d), chart.palaces[d].stemBranch, "这十年"};
        std::map<int, std::vector<std::string>> activated;
        LifeOfPeriod(report, c, decade);
        decadeJi = TransformsOfPeriod(report, c, decade, activated);
        Activated(report, c, decade, activated);
        JiMeets(report, decade, decadeJi, "生年", birthJi);
    }
    if (focus.annualPillar < 0) return report.Finish();

    report.Heading(kYear);
    const int branch = BranchOf(focus.annualPillar);
    const int life = PalaceAt(chart, branch);
    const std::string inDecade = d >= 0 ? Fill(kYearInDecade, {ReadingChart::PalaceTitle(FloorMod(life - d, 12))}) : "";
    const int minor = focus.minorLimit >= 0 ? PalaceAt(chart, focus.minorLimit) : life;
    report.Plain(Fill(kYearLead, {CycleName(focus.annualPillar), std::to_string(focus.age), kBranchNames[static_cast<size_t>(branch)],
                                  ReadingChart::PalaceTitle(life), inDecade, ReadingChart::PalaceTitle(minor),
                                  c.BranchName(minor)}));
    const Period year{"流年", life, StemOf(focus.annualPillar), focus.annualPillar, "今年"};
    std::map<int, std::vector<std::string>> activated;
    LifeOfPeriod(report, c, year);
    const int yearJi = TransformsOfPeriod(report, c, year, activated);
    Activated(report, c, year, activated);
    JiMeets(report, year, yearJi, "大限", decadeJi);
    JiMeets(report, year, yearJi, "生年", birthJi);
    return report.Finish();
}
