#pragma once
// The sections of a natal report after the eight on the palaces: 命宫与身宫, 生年四化, 格局
// and 总评; and the borrowing of the opposite palace's stars that every empty palace reads.
#include "reading/ReadingChart.h"
#include "reading/ReportComposer.h"

#include <functional>
#include <string>

// The text of a star for the palace being read.
using StarTextOf = std::function<std::string(int star)>;

// An empty palace reads the main stars of the palace opposite: a line naming them, then the
// text of each, weighed lightly; or a line saying that the opposite palace is empty too.
void BorrowOpposite(ReportComposer& report, const ReadingChart& chart, int palace, const StarTextOf& textOf);

void LifeAndBodySection(ReportComposer& report, const ReadingChart& chart);
void YearTransformSection(ReportComposer& report, const ReadingChart& chart);
void PatternSection(ReportComposer& report, const ReadingChart& chart);
void SummarySection(ReportComposer& report, const ReadingChart& chart);
