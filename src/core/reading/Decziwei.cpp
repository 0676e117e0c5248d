/*
 * Composes the natal interpretation report. BuildReport copies the chart, builds a ReadingChart
 * and writes an opening from the header lines, the settings and the texts of the birth year and
 * its stem. It then walks the eight palace sections, giving main-star texts (or the opposite
 * palace's when none) and, for flying sections, the texts of where the palace stem's four
 * transformations land. Four fixed sections follow. FormatReport hands the text to the target and
 * keeps a copy. Headings lists the section headings in the same order the report writes them.
 */
#include "reading/Decziwei.h"

#include "reading/DecziweiTexts.h"
#include "reading/NatalSections.h"
#include "reading/ReadingChart.h"
#include "reading/ReportComposer.h"
#include "reading/ReportWords.h"
#include "base/Sexagenary.h"
#include "chart/ChartPresets.h"
#include "chart/ZiweiexGrades.h"

namespace {

struct ReportSection {
    const char* heading;
    int palace;
    const char* noMainStarNote;
    bool flying;  // the palace's stem sends its transformations (the flying texts)
};

// The order of this table is both the report's order and the first eight entries of Headings.
const std::array<ReportSection, 8> kSections = {{
    {"经济财富：", 4, "☆财帛宫无主星,论财运可看对宫-福德宫。", true},
    {"事业地位：", 8, "☆官禄宫无主星,论事业可看对宫-夫妻宫。", true},
    {"婚姻择偶：", 2, "☆夫妻宫无主星,论婚姻可看对宫-官禄宫。", true},
    {"体质健康：", 5, "☆疾厄宫无主星,论体质健康可看对宫-父母宫。", true},
    {"祖业房产：", 9, "☆田宅宫无主星,论祖业房产可看对宫-子女宫。", false},
    {"父母家人：", 11, "☆父母无主星,论父母家人可看对宫-疾厄宫。", false},
    {"子女后代：", 3, "☆子女宫无主星,论子女后代可看对宫-田宅宫。", false},
    {"人际交往：", 6, "☆迁移宫无主星,论人际关系可看对宫-命宫。", true},
}};

// How much a text weighs when two texts of a report disagree.
constexpr int kMainStarWeight = 2;
// Passed to ReportComposer::Text with each text, so a main-star text (2) outweighs a flying text
// (1).
constexpr int kFlyingWeight = 1;

// A numbered string as report text: its CR LF line breaks become the report's line feeds.
std::string Text(int number)
{
    std::string text = NumberedString(number);
    // Erases the CR of each CR LF and keeps the LF: "a\r\nb" becomes "a\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

}  // namespace

MDecZiWei::~MDecZiWei()
{
    // target_ is used here, so a target set with SetTarget must outlive this object or be reset to
    // null first.
    if (target_) target_->Clear();
}

const std::vector<std::string>& MDecZiWei::Headings()
{
    // Built once: the eight section headings, then the four ReportWords headings.
    static const std::vector<std::string> headings = [] {
        std::vector<std::string> h;
        for (const ReportSection& s : kSections) h.emplace_back(s.heading);
        for (const char* heading : {ReportWords::kLifeAndBody, ReportWords::kYearTransforms, ReportWords::kPatterns,
                                    ReportWords::kSummary})
            h.emplace_back(heading);
        return h;
    }();
    return headings;
}

std::array<int, 4> MDecZiWei::FlyingTargets(int palace) const
{
    // Finds the palace of each of the stem's four transformation stars. A star found in no palace
    // leaves its entry at 0.
    const FourStars stars = FourTransforms(StemOf(chart_.palaces[palace].stemBranch), settings_);
    std::array<int, 4> targets{};
    for (int i = 0; i < kPalaceCount; ++i) {
        const StarList& list = chart_.palaces[i].stars;
        for (int slot = 0; slot < list.count; ++slot)
            for (int k = 0; k < 4; ++k)
                if (list.stars[slot] == stars[k]) targets[k] = i;
    }
    return targets;
}

void MDecZiWei::BuildReport(const ChartData& chart, const ChartSettings& settings, bool isMale,
                            const std::vector<std::string>& header)
{
    // The reading and every later step use these copies, not the arguments.
    chart_ = chart;
    settings_ = settings;
    male_ = isMale;
    const ReadingChart reading(chart_, settings_, male_);
    const int year = chart_.yearPillar;
    std::string opening;
    for (const std::string& line : header) opening += line + "\n";
    opening += "  排盘设置：" + OptionsUsedText(settings_) + "\n";  // what the chart was cast with
    opening += "  命主(" + CycleName(year) + ")" + TextForChart(Text(TextNumbers::kYear + year), reading.Subject(0)) + "\n";
    opening += "  " + TextForChart(Text(TextNumbers::kRuler + StemOf(year)), reading.Subject(0)) + "\n";

    ReportComposer report;
    for (const ReportSection& section : kSections) {
        report.Heading(section.heading);
        const int palace = section.palace;
        const auto textOf = [palace](int star) { return NumberedString(TextNumbers::MainStarInPalace(palace, star)); };
        // With no main star, the note is written and the opposite palace's texts are borrowed.
        if (reading.MainStars(palace).empty()) {
            report.Plain(section.noMainStarNote);
            BorrowOpposite(report, reading, palace, textOf);
        }
        for (int star : reading.MainStars(palace))
            report.Text("★", textOf(star), reading.Subject(palace, star), kMainStarWeight);
        if (!section.flying) continue;
        const FourStars flown = FourTransforms(StemOf(chart_.palaces[palace].stemBranch), settings_);
        const std::array<int, 4> targets = FlyingTargets(palace);
        // k runs 1..4 for the text number, while k−1 indexes the targets and flown stars.
        for (int k = 1; k <= 4; ++k) {
            const int target = targets[static_cast<size_t>(k - 1)];
            report.Text("☆", Text(TextNumbers::Flying(palace, k, target)),
                        reading.Subject(target, flown[static_cast<size_t>(k - 1)]), kFlyingWeight);
        }
    }
    LifeAndBodySection(report, reading);
    YearTransformSection(report, reading);
    PatternSection(report, reading);
    SummarySection(report, reading);
    reportText_ = opening + report.Finish();
    FormatReport();
}

void MDecZiWei::FormatReport()
{
    // The text is kept before being shown and cleared, so LastReport works with or without a
    // target.
    lastReport_ = reportText_;
    if (target_) target_->ShowReport(reportText_, Headings(), settings_.ileft);
    reportText_.clear();
}
