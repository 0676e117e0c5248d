// The time layers of the timeline and the flying stars: back to the natal chart, the flying-star
// drawing on and off, the layers of the annual chart.
#include "engine/Ziweiex.h"

#include "base/Sexagenary.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"
#include "drawing/ZiweiexPainter.h"

void MZiWeiEx::ClearLayers()
{
    if (state_ != ChartState::Annual) return;
    state_ = ChartState::Natal;
    annual_ = AnnualData{};
    chart_.annualAge = 0;
    layered_ = false;
    highlighted_ = -1;
    FillNatalMarks(chart_, settings_, true);
    Redraw();
}

void MZiWeiEx::SetFlyingStars(bool shown)
{
    flying_ = shown;
    Redraw();
}

LayerStack MZiWeiEx::layers() const
{
    if (state_ != ChartState::Annual) return {};
    return ComputeLayers(chart_, annual_, settings_, level_);
}

int MZiWeiEx::LinkBranch() const
{
    if (state_ == ChartState::Natal) return LifeBranch(chart_);
    const LayerStack stack = layers();
    if (layered_ && stack.Deepest()) return stack.Deepest()->life;
    return BranchOf(annual_.annualPillar);
}
