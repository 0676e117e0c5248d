#pragma once
// What each text line of a palace cell holds: the one map that the painter draws by and the
// click readings read back. Lines are one character height each. The stars and their marks
// are counted down from the cell's text origin (kCellInset pixels in from the top-left
// corner), one column per star; the labels are counted up from the cell's bottom edge.
#include "chart/ZiweiexTypes.h"
#include "drawing/ZiweiexLayout.h"

#include <iterator>
#include <optional>

enum class CellText : uint8_t {
    StarNames,       // each star's name, downwards in its column
    Grades,          // the stars' brightness grades
    NatalMarks,      // the natal transformation marks
    DecadeMarks,     // an annual chart's decade marks
    FlyingMarks,     // the marks flown from the reference palace of a highlighted natal chart
    Days,            // an annual chart laid out by days and hours: the days of the month
    AnnualMarks,     // an annual chart's marks
    Hour,            // an annual chart laid out by days and hours: the hour
    ReferenceRoles,  // a highlighted annual chart: each palace's role from the reference palace
    OverlayStars,    // the annual and decade overlay stars, downwards
    Labels,          // palace name, stem-branch, stages and layer names, downwards from here
    Decade,          // the decade ages
    SelfTransforms,  // the flying-star drawing: the stars transformed by their own or the opposite stem
    Flights,         // the flying-star drawing: the palace's four flights and where they land
};

struct CellLine {
    CellText text;
    bool fromBottom;  // counted up from the bottom edge instead of down from the text origin
    int line;
    int lines;        // how many lines it takes
    int nudge;        // pixels it is drawn off the line's top
    std::optional<MarkLayer> marks;  // the mark list it shows
};

inline constexpr CellLine kCellLines[] = {
    {CellText::StarNames, false, 0, 2, 0, std::nullopt},
    {CellText::Grades, false, 2, 1, 0, std::nullopt},
    {CellText::NatalMarks, false, 3, 1, 0, kNatalMarks},
    {CellText::DecadeMarks, false, 4, 1, -1, kDecadeMarks},
    {CellText::FlyingMarks, false, 4, 1, -2, kDecadeMarks},
    {CellText::Days, false, 4, 1, -1, std::nullopt},
    {CellText::AnnualMarks, false, 5, 1, -1, kAnnualMarks},
    {CellText::Hour, false, 5, 1, -1, std::nullopt},
    {CellText::ReferenceRoles, false, 5, 1, -1, std::nullopt},
    {CellText::OverlayStars, true, 4, 2, -1, std::nullopt},
    {CellText::Labels, true, 2, 1, -1, std::nullopt},
    {CellText::Decade, true, 1, 1, -1, std::nullopt},
    {CellText::SelfTransforms, false, 4, 1, -2, std::nullopt},
    {CellText::Flights, false, 5, 1, -1, std::nullopt},
};

// The table lists the texts in the order of CellText.
static_assert([] {
    for (size_t i = 0; i < std::size(kCellLines); ++i)
        if (static_cast<size_t>(kCellLines[i].text) != i) return false;
    return true;
}());

constexpr const CellLine& CellLineOf(CellText text) { return kCellLines[static_cast<size_t>(text)]; }

// The y at which `text` is drawn in the cell whose top edge is `top`.
constexpr int CellTextY(const ChartGeometry& g, int top, CellText text)
{
    const CellLine& row = CellLineOf(text);
    return row.fromBottom ? top + g.cellHeight - row.line * g.charHeight + row.nudge
                          : top + kCellInset + row.line * g.charHeight + row.nudge;
}

// The x of character column `column` of the cell whose left edge is `left`, and of the column
// `column` places in from the right edge.
constexpr int CellColumnX(const ChartGeometry& g, int left, int column) { return left + kCellInset + column * g.charWidth; }
constexpr int CellColumnFromRightX(const ChartGeometry& g, int left, int column)
{
    return left + g.cellWidth - kCellInset - (column + 1) * g.charWidth;
}

// What a click on text line `line` (counted from the text origin, as PalaceAtPoint gives it)
// finds: a star's name, or the marks of a layer.
constexpr bool StarNameOnLine(int line)
{
    const CellLine& row = CellLineOf(CellText::StarNames);
    return line >= row.line && line < row.line + row.lines;
}
constexpr std::optional<MarkLayer> MarksOnLine(int line)
{
    for (const CellLine& row : kCellLines)
        if (row.marks && !row.fromBottom && row.line == line) return row.marks;
    return std::nullopt;
}
