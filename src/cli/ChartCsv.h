#pragma once
// The columns of a natal chart in a CSV row, the same in `cast --batch --csv` and in
// `cases query --csv`: 命宫, 身宫, 五行局, each palace's main stars, the palaces of the birth
// year's four transformations, the patterns. No separator follows the last column.
#include "chart/ZiweiexTypes.h"

#include <string>

void AppendChartCsvTitles(std::string& out);
void AppendChartCsv(const ChartData& chart, const ChartSettings& settings, std::string& out);
