#pragma once
// A cast as a document hands it to a reader: the header of who was cast, from what birth and
// under which options, and the time limits (运限) of an annual chart in words. The printed
// report and the PDF report take their texts from here.
#include "engine/Ziweiex.h"

#include <string>
#include <vector>

struct SummaryLine {
    std::string label;  // "姓名", "出生（输入）" …
    std::string value;
};

// Name, sex, the birth as entered and as the chart uses it (the clock's chain, the chart's time,
// the lunar date with its hour, the four pillars), the place, the chart kind and the options
// the chart was cast with. Empty without a chart.
std::vector<SummaryLine> CastHeader(const MZiWeiEx& engine);

// The chart options the cast used, "戊干四化：贪阴弼机" …, in the order of the options table.
// The report's indent and the offer to save concern the window, not the chart, and are left out.
std::vector<std::string> OptionsUsed(const ChartSettings& settings);

// The time limits of the annual chart on show: the annual year, month and minor limit, the
// decade in force, and where the decade's and the year's four transformations fall. Empty
// unless an annual chart is cast.
struct TextSection {
    std::string heading;
    std::vector<std::string> paragraphs;
};
TextSection LimitsSection(const MZiWeiEx& engine);

// "1984-02-05 12:30" with the historical year.
std::string DateTimeText(const MDateTime& t);
