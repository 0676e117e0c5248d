#pragma once
// The readings of a decade (大限) and a year (流年) over a natal chart: where the period's Life
// palace falls and what stars it holds, where the four transformations of the period's stem
// land, which palace its 化忌 strikes, and which palaces the period sets in motion.
#include "chart/ZiweiexTypes.h"

#include <string>
#include <vector>

// The period a reading is about.
struct PeriodFocus {
    int age = 0;            // nominal age
    int decadePalace = -1;  // palace number of the decade (before the first decade, the palace the age
                            // stands in); −1 past the last decade
    int annualPillar = -1;  // cycle index of the year; −1 for a decade alone
    int minorLimit = -1;    // branch of the minor limit (小限); −1 for none
};

// The decade and year of an annual chart; the chart's annualAge is the age of that year.
PeriodFocus FocusOfAnnual(const ChartData& chart, const AnnualData& annual);

// The decade section, then the year section when the focus has a year.
std::string BuildPeriodReport(const ChartData& chart, const ChartSettings& settings, bool isMale,
                              const PeriodFocus& focus);

// Their headings, in order.
const std::vector<std::string>& PeriodHeadings();

// What the page shows before an annual chart is cast.
std::string NoPeriodText();
