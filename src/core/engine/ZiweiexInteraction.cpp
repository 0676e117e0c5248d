// What the user does with a drawn chart: zooming, picking a reference palace, clicking.
#include "engine/Ziweiex.h"

#include "reading/DecziweiTexts.h"
#include "base/Sexagenary.h"
#include "drawing/CellLines.h"
#include "drawing/LayerCells.h"
#include "drawing/ZiweiexDrawing.h"
#include "chart/ZiweiexGrades.h"
#include "drawing/ZiweiexPainter.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>

// Needs both a cast chart and an attached image; the new font size comes from the current one and
// the step.
void MZiWeiEx::Zoom(int step)
{
    if (state_ == ChartState::None || !drawing_) return;
    drawing_->Layout(ZoomedFontSize(drawing_->geometry().fontSize, step));
    Redraw();
}

// Works without a chart: the layout changes and Redraw returns at once.
void MZiWeiEx::ZoomTo(int fontSize)
{
    if (!drawing_) return;
    drawing_->Layout(std::clamp(fontSize, kMinFontSize, kMaxFontSize));
    Redraw();
}

// A highlighted chart goes through HighlightPalace, so the natal decade marks are filled again
// from the reference palace's stem.
void MZiWeiEx::Redraw()
{
    if (!painter_ || state_ == ChartState::None) return;
    if (highlighted_ >= 0) HighlightPalace(highlighted_);
    else Paint(*painter_);
}

void MZiWeiEx::Paint(ChartPainter& painter) const
{
    // A highlighted palace takes precedence over both natal and annual drawing.
    if (highlighted_ >= 0) {
        painter.DrawHighlight(view(), highlighted_);
    } else if (state_ == ChartState::Natal) {
        painter.DrawFrame(view());
        painter.DrawCentreBox(view());
        painter.DrawPalaceCells(view());
        painter.DrawLinks(view(), LifeBranch(chart_));
    } else {
        painter.DrawAnnualChart(view());
        painter.DrawLinks(view(), LinkBranch());
    }
}

// Uses a temporary drawing on the other canvas; being const, it records no marks and leaves the
// attached image untouched.
bool MZiWeiEx::DrawOnto(ChartCanvas& canvas, int fontSize) const
{
    if (state_ == ChartState::None) return false;
    ChartDrawing drawing(canvas);
    drawing.Layout(std::clamp(fontSize, kMinFontSize, kMaxFontSize));
    Paint(drawing);
    return true;
}

void MZiWeiEx::HighlightPalace(int branch)
{
    if (state_ == ChartState::None) return;
    // For example, −1 becomes 11 and 14 becomes 2.
    highlighted_ = FloorMod(branch, 12);
    if (state_ == ChartState::Natal) {
        // The natal marks stay; the decade lists carry the transformations flown from the
        // reference palace's stem, where the readings of line 4 find them.
        FillNatalMarks(chart_, settings_, true);
        const int reference = PalaceAt(chart_, highlighted_);
        const FourStars flying = FourTransforms(StemOf(chart_.palaces[reference].stemBranch), settings_);
        // Only natal charts refill these; an annual chart keeps its decade marks.
        for (PalaceRecord& palace : chart_.palaces) FillLayerMarks(palace, kDecadeMarks, flying);
    }
    if (painter_) painter_->DrawHighlight(view(), highlighted_);
}

ClickResult MZiWeiEx::ClickReading(int x, int y, std::string& text)
{
    text.clear();
    if (!drawing_) return ClickResult::NoChart;
    // A cleared chart after AttachPainter counts as absent even when state_ says otherwise.
    const bool chartPresent = state_ != ChartState::None && chart_.palaces[0].stemBranch >= 0;
    const PointHit hit = PalaceAtPoint(drawing_->geometry(), x, y, chartPresent);
    if (std::holds_alternative<CentreBoxHit>(hit)) return ClickResult::CentreBox;
    if (std::holds_alternative<NoChartHit>(hit)) return ClickResult::NoChart;
    const CellHit cell = std::get<CellHit>(hit);
    const int palaceNumber = PalaceAt(chart_, cell.branch);
    const PalaceRecord& palace = chart_.palaces[palaceNumber];
    const StarList& stars = palace.stars;
    const auto subject = [&](int star) { return TextSubject{&chart_, &settings_, input_.isMale != 0, palaceNumber, star}; };

    // Star names are checked first; the column must lie within the palace's star count.
    if (StarNameOnLine(cell.line) && cell.column < stars.count) {
        const int star = stars.stars[cell.column];
        text = StarReading(star, subject(star));
        return text.empty() ? ClickResult::EmptyReading : ClickResult::Reading;
    }
    if (layered_ && state_ == ChartState::Annual) {
        // The layer marks stand where LayerCells.h placed them, whichever layer they belong to.
        const CellLayerMarks marks = PlaceLayerMarks(chart_, layers())[PalaceAt(chart_, cell.branch)];
        if (const std::optional<PlacedMark> mark = LayerMarkAt(marks, cell.column, cell.line)) {
            const int star = stars.stars[cell.column];
            text = TransformReading(mark->kind, star, subject(star));
            return ClickResult::Reading;
        }
    }
    // On a layered annual chart only the natal mark line is read here, since the layer marks were
    // checked above.
    if (const std::optional<MarkLayer> layer = MarksOnLine(cell.line); layer && !(layered_ && *layer != kNatalMarks)) {
        const MarkList& marks = palace.marks[*layer];
        for (int m = 0; m < marks.count; ++m) {
            // A mark's slot is the column of the star it stands under.
            if (marks.entries[m].slot != cell.column) continue;
            const int star = stars.stars[cell.column];
            text = TransformReading(marks.entries[m].kind, star, subject(star));
            return ClickResult::Reading;
        }
    }
    // Any other point inside a cell makes its palace the reference.
    HighlightPalace(cell.branch);
    return ClickResult::Highlighted;
}
