#include "reading/NatalSections.h"

#include "reading/DecziweiTexts.h"
#include "reading/PalaceStrength.h"
#include "reading/ReportWords.h"
#include "base/Sexagenary.h"
#include "chart/Patterns.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>

using namespace ReportWords;

namespace {

constexpr int kLifeWeight = 3;
constexpr int kBorrowedWeight = 1;
constexpr int kYearTransformWeight = 2;
constexpr int kPatternWeight = 2;

std::string Number(int n) { return NumberedString(n); }

// "七杀在命宫（申）", "生年化禄（廉贞）在财帛宫（午）".
std::string FactText(const ReadingChart& c, const PatternFact& f)
{
    const std::string palace = ReadingChart::PalaceTitle(f.palace), branch = c.BranchName(f.palace);
    if (f.named >= kYearLu && f.named <= kYearJi)
        return Fill(kYearStarFact, {kTransformLabels[static_cast<size_t>(f.named - kYearLu + 1)], Star(f.star).name, palace, branch});
    return Fill(kStarFact, {Star(f.star).name, palace, branch});
}

std::string FactsText(const ReadingChart& c, const std::vector<PatternFact>& facts)
{
    std::vector<std::string> parts;
    for (const PatternFact& f : facts)
        if (f.star != 0) parts.push_back(FactText(c, f));
    return JoinNames(parts);
}

// How the chart meets a pattern: the stars where they stand, and how they stand to 命宫.
std::string MetText(const ReadingChart& c, const PatternMatch& m)
{
    std::string facts = FactsText(c, m.facts);
    const bool empty = std::ranges::any_of(m.row->needs, [](const PatternRequirement& r) { return r.need == PatternNeed::NoMainStar; });
    if (empty) facts = Fill(kEmptyLifeFact, {c.BranchName(0)}) + (facts.empty() ? "" : "，" + facts);
    std::string how;
    for (const PatternRequirement& r : m.row->needs) {
        if (r.place == PatternPlace::Neighbours && r.need == PatternNeed::AllIn) how = kFlank;
        if (r.place == PatternPlace::Triad && r.need == PatternNeed::AllIn && how.empty()) how = kTriad;
        if (r.place == PatternPlace::WealthCareer) how = kWealthCareer;
    }
    return Fill(kPatternMet, {facts, how});
}

std::string ChecksText(const std::vector<PatternCheck>& checks)
{
    std::string text;
    for (PatternCheck check : checks) text += (text.empty() ? "" : "，或") + std::string(PatternCheckText(check));
    return text;
}

// "命宫见擎羊、火星", "官禄宫见生年化忌（太阳）"; with `pattern` kHas, "命宫有七杀（庙）".
std::string FoundText(const ReadingChart& c, const std::vector<PatternFact>& found, const char* pattern)
{
    std::vector<std::string> parts;
    for (int palace = 0; palace < kPalaceCount; ++palace) {
        std::vector<std::string> names;
        for (const PatternFact& f : found) {
            if (f.palace != palace) continue;
            names.push_back(f.named == kYearJi ? "生年化忌（" + std::string(Star(f.star).name) + "）"
                            : f.named == kYearLu ? "生年化禄（" + std::string(Star(f.star).name) + "）"
                            : Star(f.star).group == StarGroup::Main ? c.StarWithGrade(f.star, palace)
                                                                      : std::string(Star(f.star).name));
        }
        if (!names.empty()) parts.push_back(Fill(pattern, {ReadingChart::PalaceTitle(palace), JoinNames(names)}));
    }
    return JoinNames(parts);
}

}  // namespace

void BorrowOpposite(ReportComposer& report, const ReadingChart& c, int palace, const StarTextOf& textOf)
{
    const int opposite = (palace + 6) % 12;
    if (c.MainStars(opposite).empty()) {
        report.Plain(Fill(kOppositeEmpty, {ReadingChart::PalaceTitle(opposite)}));
        return;
    }
    report.Plain(Fill(kBorrow, {ReadingChart::PalaceTitle(opposite), c.MainStarsText(opposite)}));
    for (int star : c.MainStars(opposite)) report.Text("★", textOf(star), c.Subject(opposite, star), kBorrowedWeight);
}

void LifeAndBodySection(ReportComposer& report, const ReadingChart& c)
{
    report.Heading(kLifeAndBody);
    const auto lifeText = [](int star) { return Number(TextNumbers::MainStarInPalace(0, star)); };
    if (c.MainStars(0).empty()) {
        report.Plain(Fill(kLifeEmpty, {c.BranchName(0), c.PairName(0)}));
        BorrowOpposite(report, c, 0, lifeText);
    } else {
        report.Plain(Fill(kLifeStars, {c.BranchName(0), c.PairName(0), c.MainStarsText(0)}));
        for (int star : c.MainStars(0)) report.Text("★", lifeText(star), c.Subject(0, star), kLifeWeight);
    }
    const int body = PalaceAt(c.chart(), BranchOf(c.chart().bodyPalace));
    if (body == 0) report.Plain(Fill(kBodyInLife, {c.BranchName(0)}));
    else if (c.MainStars(body).empty()) report.Plain(Fill(kBodyEmpty, {ReadingChart::PalaceTitle(body), c.BranchName(body)}));
    else report.Plain(Fill(kBodyStars, {ReadingChart::PalaceTitle(body), c.BranchName(body), c.MainStarsText(body)}));
    report.Text("★", Number(TextNumbers::kBodyPalace + body), c.Subject(body), kLifeWeight);
}

void YearTransformSection(ReportComposer& report, const ReadingChart& c)
{
    report.Heading(kYearTransforms);
    for (int k = 1; k <= 4; ++k) {
        const int star = c.YearTransforms()[static_cast<size_t>(k - 1)];
        const int palace = c.PalaceOf(star);
        if (palace < 0) continue;
        const std::string lead = Fill(kYearTransform, {kTransformLabels[static_cast<size_t>(k)], Star(star).name,
                                                       ReadingChart::PalaceTitle(palace), c.BranchName(palace)});
        const TransformBlock block = ReadTransformBlock(k, star);
        if (!report.Text(lead, ParagraphBody(block.palaces[static_cast<size_t>(palace)]), c.Subject(palace, star),
                         kYearTransformWeight))
            report.Plain(lead);
    }
}

void PatternSection(ReportComposer& report, const ReadingChart& c)
{
    report.Heading(kPatterns);
    const std::vector<PatternMatch> matches = FindPatterns(c.chart(), c.settings());
    if (matches.empty()) report.Plain(kNoPattern);
    for (const PatternMatch& m : matches) {
        const std::string lead = Fill(kPatternLead, {m.row->name}) + MetText(c, m);
        if (!report.Text(lead, ReadTextBlock("geju", "[" + std::string(m.row->name) + "]"), c.Subject(0), kPatternWeight))
            report.Plain(lead);
        report.Append(Fill(kPatternSource, {m.row->source}));
        if (!m.row->spoilers.empty()) {
            report.Append(Fill(kPatternBreaks, {ChecksText(m.row->spoilers)}));
            report.Append(m.spoiling.empty() ? std::string(kPatternClean)
                                             : Fill(kPatternBroken, {FoundText(c, m.spoiling, kSees)}));
        }
        // An adverse pattern is eased; a mixed one is helped, and says nothing when it is not.
        if (m.row->nature == PatternNature::Adverse) {
            report.Append(Fill(kPatternEases, {ChecksText(m.row->easers)}));
            report.Append(m.easing.empty() ? std::string(kPatternNotEased)
                                           : Fill(kPatternEased, {FoundText(c, m.easing, kHas)}));
        } else if (!m.easing.empty()) {
            report.Append(Fill(kPatternHelps, {ChecksText(m.row->easers)}));
            report.Append(Fill(kPatternHelped, {FoundText(c, m.easing, kHas)}));
        }
    }
}

void SummarySection(ReportComposer& report, const ReadingChart& c)
{
    report.Heading(kSummary);
    const int strong = StrongestPalace(c), weak = WeakestPalace(c);
    report.Plain(Fill(kStrongest, {ReadingChart::PalaceTitle(strong), StrengthSketch(c, strong),
                                   Number(TextNumbers::kStrongPalace + strong)}));
    report.Plain(Fill(kWeakest, {ReadingChart::PalaceTitle(weak), StrengthSketch(c, weak),
                                 Number(TextNumbers::kWeakPalace + weak)}));
    const int ji = c.YearTransforms()[3];
    const int palace = c.PalaceOf(ji);
    if (palace < 0) return;
    const int opposite = (palace + 6) % 12;
    report.Plain(Fill(kTension, {Star(ji).name, ReadingChart::PalaceTitle(palace), ReadingChart::PalaceTitle(opposite),
                                 Number(TextNumbers::kPalaceMatters + palace),
                                 Number(TextNumbers::kPalaceMatters + opposite)}));
    if (strong == palace || strong == opposite)
        report.Append(Fill(kTensionStrong, {ReadingChart::PalaceTitle(strong)}));
}
