#pragma once
// MDecZiWei: the interpretation report of a natal chart. From the chart it composes a plain text
// out of the interpretation texts — the person of the birth year, the year stem's ruling star,
// eight sections each read from one palace, then the Life and Body palaces, the birth-year
// transformations, the patterns and a summary — keeping only the clauses this chart meets, and
// hands it to a report target that shows and styles it.
#include "chart/ZiweiexTypes.h"

#include <array>
#include <string>
#include <vector>

// Where the report goes (the report pane). The headings are to be shown bold and blue; the
// paragraphs get a first-line indent of `indentPoints`.
class ReportTarget {
public:
    virtual ~ReportTarget() = default;
    virtual void ShowReport(const std::string& text, const std::vector<std::string>& headings, int indentPoints) = 0;
    virtual void Clear() = 0;
};

class MDecZiWei {
public:
    MDecZiWei() = default;
    ~MDecZiWei();
    MDecZiWei(const MDecZiWei&) = delete;
    MDecZiWei& operator=(const MDecZiWei&) = delete;

    void SetTarget(ReportTarget* target) { target_ = target; }

    // Copies the chart, its settings and the person's sex, builds the report and hands it to
    // the target. The header lines, when given, open the report (the birth clock: what was
    // entered and what the chart was cast by).
    void BuildReport(const ChartData& chart, const ChartSettings& settings, bool isMale,
                     const std::vector<std::string>& header = {});

    // Palace numbers where the 禄, 权, 科 and 忌 stars of palace p's stem stand (index 0..3).
    std::array<int, 4> FlyingTargets(int palace) const;

    // The text of the last report built (kept for output without a target).
    const std::string& LastReport() const { return lastReport_; }

    // The headings of the report, in order: the eight sections on the palaces, then 命宫与身宫,
    // 生年四化, 格局 and 总评.
    static const std::vector<std::string>& Headings();

private:
    void FormatReport();

    ReportTarget* target_ = nullptr;
    ChartData chart_{};
    ChartSettings settings_{};
    bool male_ = true;
    std::string reportText_;
    std::string lastReport_;
};
