/*
 * Renders time layers as plain text. LayerMoment and LayerTitle label one layer. PalaceStarsText
 * lists a natal palace's stars with their grade and their natal and per-layer transformation
 * marks. LayersText combines these: first a heading per layer showing where its four transformed
 * stars sit, then one row per natal palace. Palace names under a layer come from counting the
 * branch against that layer's 命宫, so the same natal palace carries a different name in each layer.
 */
#include "chart/LayerText.h"

#include "base/Sexagenary.h"
#include "calendar/Yidateex.h"
#include "chart/FlyingStars.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

namespace {

std::string DecadeAges(const ChartData& chart, int decadePalace)
{
    // Before the bureau's age the chart is in the 童限 and the text names the palace instead of an
    // age span; otherwise a decade starting at 34 reads "34-43岁".
    if (chart.annualAge < chart.bureau) return "童限" + std::string(kPalaceNames[decadePalace]);
    const int start = chart.palaces[decadePalace].decadeStart;
    return std::to_string(start) + "-" + std::to_string(start + 9) + "岁";
}

}  // namespace

std::string LayerMoment(const Layer& layer, const ChartData& chart, const AnnualData& annual)
{
    switch (layer.level) {
    // Recomputes the same decade palace that ComputeLayers used, so a decade layer reaches this
    // point only when that palace was found.
    case LayerLevel::Decade: return DecadeAges(chart, CurrentDecadePalace(chart));
    case LayerLevel::Year: return std::to_string(StoredToHistoricalYear(annual.annualLunar.year)) + "年";
    case LayerLevel::Month: return MYiDateEx::LunarMonthLabel(annual.annualLunar.month, annual.annualLeap != 0);
    case LayerLevel::Day: return MYiDateEx::LunarDayLabel(annual.annualLunar.day);
    // The hour layer's pair is the hour pillar, so its branch names the hour.
    case LayerLevel::Hour: return std::string(kBranchNames[BranchOf(layer.pair)]) + "时";
    }
    return {};
}

namespace {

std::string PalaceName(const Layer& layer, int branch)
{
    // LayerPalaceAt counts branches down from the layer's 命宫: with life 7, branch 5 is palace 2,
    // and the level's name goes in front.
    return std::string(RuleOf(layer.level).name) + std::string(kPalaceNames[LayerPalaceAt(layer, branch)]);
}

}  // namespace

std::string LayerTitle(const Layer& layer, const ChartData& chart, const AnnualData& annual)
{
    std::string title = std::string(RuleOf(layer.level).name) + " " + LayerMoment(layer, chart, annual) + " " +
                        CycleName(layer.pair);
    if (layer.level == LayerLevel::Year) title += " " + std::to_string(chart.annualAge) + "岁";
    return title;
}

std::string PalaceStarsText(const ChartData& chart, const ChartSettings& settings, const LayerStack& layers, int palace)
{
    const PalaceRecord& p = chart.palaces[palace];
    // The natal marks come from the birth-year stem, computed once per call.
    const FourStars natal = FourTransforms(StemOf(chart.yearPillar), settings);
    std::string text;
    for (int i = 0; i < p.stars.count; ++i) {
        const int star = p.stars.stars[i];
        text += (i ? " " : "") + std::string(Star(star).name);
        // A zero grade adds nothing.
        if (const int grade = StarGrade(star, BranchOf(p.stemBranch), settings.miaoxian))
            text += "(" + std::string(GradeName(grade, settings.miaoxian != 0)) + ")";
        if (const int kind = TransformKind(star, natal)) text += "化" + std::string(kTransformLabels[kind]);
        // Layer marks follow in stack order, decade first, each with its level's starPrefix; a
        // star transformed by several layers gets several marks.
        for (int l = 0; l < layers.count; ++l)
            if (const int kind = TransformKind(star, layers.layers[l].transforms))
                text += std::string(RuleOf(layers.layers[l].level).starPrefix) + std::string(kTransformLabels[kind]);
    }
    // A palace with no stars still yields text, so every row keeps its columns.
    return text.empty() ? "（无星）" : text;
}

std::string LayersText(const ChartData& chart, const AnnualData& annual, const ChartSettings& settings,
                       const LayerStack& layers)
{
    std::string out;
    for (int l = 0; l < layers.count; ++l) {
        const Layer& layer = layers.layers[l];
        out += "【" + LayerTitle(layer, chart, annual) + "】命宫在" + std::string(kBranchNames[layer.life]) + "  四化：";
        for (int k = 0; k < 4; ++k) {
            const int star = layer.transforms[k];
            const int palace = PalaceOfStar(chart, star);
            // k + 1 puts transformation k on the same label index that TransformKind's nonzero
            // results use in PalaceStarsText.
            out += std::string(k ? " " : "") + std::string(Star(star).name) + std::string(kTransformLabels[k + 1]);
            // A transformed star that is absent from the chart gets no arrow.
            if (palace >= 0) {
                const int branch = PalaceBranch(chart, palace);
                out += "→" + std::string(kBranchNames[branch]) + "(" + PalaceName(layer, branch) + ")";
            }
        }
        out += '\n';
    }
    // Rows follow natal palace order: branch, natal name and stem-branch, then the names of that
    // branch in every layer, its stars, and the layers' overlay stars at that branch.
    for (int k = 0; k < kPalaceCount; ++k) {
        const PalaceRecord& p = chart.palaces[k];
        const int branch = BranchOf(p.stemBranch);
        out += std::string(kBranchNames[branch]) + " " + std::string(kPalaceNames[k]) + "(" + CycleName(p.stemBranch) +
               ")｜";
        for (int l = 0; l < layers.count; ++l) out += (l ? " " : "") + PalaceName(layers.layers[l], branch);
        out += "｜" + PalaceStarsText(chart, settings, layers, k) + "｜";
        std::string stars;
        for (int l = 0; l < layers.count; ++l) {
            const StarList& list = layers.layers[l].stars[branch];
            for (int s = 0; s < list.count; ++s)
                stars += (stars.empty() ? "" : " ") + std::string(RuleOf(layers.layers[l].level).starPrefix) +
                         std::string(OverlayLabel(list.stars[s]));
        }
        out += (stars.empty() ? "（无流耀）" : stars) + '\n';
    }
    return out;
}
