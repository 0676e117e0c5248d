#include "chart/FlyingText.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

namespace {

// "兄弟(未)"; the palace of a layer is named with the layer's name first ("大限兄弟(未)").
std::string PalaceAndBranch(std::string_view prefix, int palace, int branch)
{
    return std::string(prefix) + std::string(kPalaceNames[palace]) + "(" + std::string(kBranchNames[branch]) + ")";
}

std::string Landing(const ChartData& chart, const Flight& f)
{
    const std::string star = std::string(Star(f.star).name) + std::string(kTransformLabels[f.kind]);
    if (f.toPalace < 0) return star + "→（盘中无此星）";
    return star + "→" + PalaceAndBranch("", f.toPalace, PalaceBranch(chart, f.toPalace));
}

std::string LayerName(const LuJiTable& table)
{
    return table.level ? std::string(RuleOf(*table.level).name) : std::string("本命");
}

// A 禄 or 忌 of a layer's table: where it lands and what it faces, named in the layer and, for a
// layer, in the natal chart too.
std::string LuJiLanding(const ChartData& chart, const LuJiTable& table, const LuJiFlight& f)
{
    std::string text = std::string(Star(f.star).name) + "化" + std::string(kTransformLabels[f.kind]);
    if (f.branch < 0) return text + "（盘中无此星）";
    const std::string prefix = table.level ? LayerName(table) : std::string();
    const auto named = [&](int branch) {
        std::string name = PalaceAndBranch(prefix, FloorMod(table.life - branch, 12), branch);
        if (table.level) name += "[本命" + std::string(kPalaceNames[PalaceAt(chart, branch)]) + "]";
        return name;
    };
    return text + "入" + named(f.branch) + " 冲" + named(f.clashBranch);
}

}  // namespace

std::string SelfModeText(SelfMode mode)
{
    const SelfModeRow& row = SelfModeOf(mode);
    return std::string(row.name) + (mode == SelfMode::Inward ? "·" + std::string(row.school) : std::string());
}

std::string FlightsText(const ChartData& chart, const std::array<PalaceFlights, kPalaceCount>& flights)
{
    std::string out;
    for (const PalaceFlights& p : flights) {
        out += std::string(kPalaceNames[p.palace]) + "(" + std::string(kBranchNames[PalaceBranch(chart, p.palace)]) + " " +
               std::string(kStemNames[p.stem]) + ")：";
        for (int k = 0; k < 4; ++k) out += (k ? " " : "") + Landing(chart, p.flights[k]);
        out += "；自化：";
        if (p.selfCount == 0) out += "无";
        for (int s = 0; s < p.selfCount; ++s)
            out += (s ? " " : "") + std::string(Star(p.self[s].star).name) + "自化" +
                   std::string(kTransformLabels[p.self[s].kind]) + "(" + SelfModeText(p.self[s].mode) + ")";
        out += '\n';
    }
    return out;
}

std::string LuJiText(const ChartData& chart, const LuJiTrace& trace)
{
    std::string out;
    for (const LuJiTable& table : trace.tables) {
        out += "【" + LayerName(table) + " " + CycleName(table.pair) + "】" + (table.level ? LayerName(table) : "生年") +
               "禄：" + LuJiLanding(chart, table, table.ownLu) + "；" + (table.level ? LayerName(table) : "生年") +
               "忌：" + LuJiLanding(chart, table, table.ownJi) + '\n';
        const std::string prefix = table.level ? LayerName(table) : std::string();
        for (const LuJiRow& row : table.rows)
            out += PalaceAndBranch(prefix, row.palace, row.branch) + " " + std::string(kStemNames[row.stem]) + "：" +
                   LuJiLanding(chart, table, row.lu) + "；" + LuJiLanding(chart, table, row.ji) + '\n';
    }
    out += "【忌冲本命禄忌】";
    if (trace.hits.empty()) out += "无";
    for (size_t i = 0; i < trace.hits.size(); ++i) {
        const LuJiHit& hit = trace.hits[i];
        out += std::string(i ? "；" : "") + std::string(RuleOf(hit.level).name) + "化忌" + (hit.clash ? "冲" : "入") +
               "本命化" + std::string(kTransformLabels[hit.natalKind]) + "宫" +
               PalaceAndBranch("", PalaceAt(chart, hit.branch), hit.branch);
    }
    return out + '\n';
}

std::string FlyingStarsReport(const ChartData& chart, const ChartSettings& settings, const LayerStack* layers)
{
    return "【飞星】宫干四化\n" + FlightsText(chart, ComputeFlights(chart, settings)) + "\n【禄忌追踪】\n" +
           LuJiText(chart, TraceLuJi(chart, settings, layers));
}
