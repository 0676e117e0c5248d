/*
 * Detects named star patterns (格局) in a natal chart. Each row of kPatterns lists requirements that
 * must all hold, plus checks that spoil or ease the pattern. FindPatterns reads the chart through
 * PatternChart and runs Meets on every requirement in order. For a match it gathers the stars that
 * met the requirements, the palaces involved, and the stars found by the spoiling and easing
 * checks. Ids from kYearLu to kYearJi in the rows resolve per chart to the stars the birth-year
 * stem transforms. The remaining functions turn rows and checks back into Chinese rule text.
 */
#include "chart/Patterns.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>

namespace {

// Branch numbers of the rules.
constexpr int kZi = 1, kMao = 4, kWu = 7, kWei = 8, kYin = 3, kShen = 9, kHai = 0;

using enum PatternNeed;
using enum PatternPlace;
using enum PatternNature;
using enum PatternCheck;

// Packs branch numbers into a BranchSet bitmask through BranchBit; it is constexpr so rows can
// build sets inline.
constexpr BranchSet At(std::initializer_list<int> branches)
{
    BranchSet set = 0;
    for (int b : branches) set |= BranchBit(b);
    return set;
}

// Star arrays are padded with 0 and the first 0 ends the list, so a rule names at most four stars.
PatternRequirement In(PatternPlace place, std::array<int, 4> stars) { return {AllIn, place, stars, 0}; }
PatternRequirement AnyOf(PatternPlace place, std::array<int, 4> stars) { return {AnyIn, place, stars, 0}; }
PatternRequirement LifeAtBranch(BranchSet branches) { return {LifeAt, Life, {}, branches}; }
// The place field is only filled here; Meets ignores it for StarAt and tests the star's own
// branch.
PatternRequirement StarAtBranch(int star, BranchSet branches) { return {StarAt, Life, {star}, branches}; }
const PatternRequirement kEmptyLife{NoMainStar, Life, {}, 0};

// Spoiler lists: 煞 in 命宫, the birth-year 忌 in 命宫 (across the triad in the second list), and 忌 on a
// star of the pattern itself.
const std::vector<PatternCheck> kShaJi = {ShaInLife, JiInLife, JiOnOwnStar};
const std::vector<PatternCheck> kShaJiTriad = {ShaInLife, JiInTriad, JiOnOwnStar};
// Easers shared by the flanking patterns: a bright main star, a helper, or a 禄 in 命宫.
const std::vector<PatternCheck> kRelief = {BrightMainInLife, HelperInLife, LuInLife};

// Row order is the order in which FindPatterns reports matches; each row gives name, nature,
// requirements, a source line, spoilers and easers.
const std::vector<PatternRow> kPatterns = {
    {"紫府同宫", Favourable, {In(Life, {kZiWei, kTianFu})},
     "《紫微斗数全书·骨髓赋》：「紫府同宫，终身福厚」", kShaJi, {}},
    {"杀破狼", Mixed, {AnyOf(Life, {kQiSha, kPoJun, kTanLang})},
     "《紫微斗数全书》论七杀、破军、贪狼诸条；「杀破狼」为后世的通称", kShaJi, {BrightMainInLife, LuInLife}},
    {"机月同梁", Favourable, {In(Triad, {kTianJi, kTaiYin, kTianTong, kTianLiang})},
     "《紫微斗数全书·骨髓赋》：「机月同梁作吏人」", kShaJiTriad, {}},
    {"七杀朝斗", Favourable, {In(Life, {kQiSha}), LifeAtBranch(At({kZi, kWu, kYin, kShen}))},
     "《紫微斗数全书·骨髓赋》：「七杀朝斗，爵禄荣昌」", kShaJi, {}},
    {"火贪", Favourable, {In(Life, {kTanLang, kHuoXing})},
     "《紫微斗数全书》格局篇（贪狼火星相逢为横发之格）", {KongJieInLife, JiInLife, JiOnOwnStar}, {}},
    {"铃贪", Favourable, {In(Life, {kTanLang, kLingXing})},
     "《紫微斗数全书》格局篇（贪狼铃星相逢为横发之格）", {KongJieInLife, JiInLife, JiOnOwnStar}, {}},
    {"左右夹命", Favourable, {In(Neighbours, {kZuoFu, kYouBi})},
     "《紫微斗数全书》格局篇（辅弼夹命为贵）", kShaJi, {}},
    {"昌曲夹命", Favourable, {In(Neighbours, {kWenChang, kWenQu})},
     "《紫微斗数全书》格局篇（昌曲夹命为贵）", kShaJi, {}},
    {"羊陀夹命", Adverse, {In(Neighbours, {kQingYang, kTuoLuo})},
     "《紫微斗数全书》杂局、败局诸条", {}, {BrightMainInLife, HelperInLife}},
    {"羊陀夹忌", Adverse, {In(Neighbours, {kQingYang, kTuoLuo}), In(Life, {kYearJi})},
     "《紫微斗数全书·骨髓赋》：「羊陀夹忌为败局」", {}, {BrightMainInLife, HelperInLife}},
    {"空劫夹命", Adverse, {In(Neighbours, {kDiKong, kDiJie})},
     "《紫微斗数全书》杂局、败局诸条", {}, kRelief},
    {"火铃夹命", Adverse, {In(Neighbours, {kHuoXing, kLingXing})},
     "《紫微斗数全书》杂局、败局诸条", {}, kRelief},
    {"命无正曜", Mixed, {kEmptyLife},
     "《紫微斗数全书》论命无正曜（借对宫之星而论）", {KongJieInLife, JiInLife}, {HelperInLife, LuInLife}},
    {"君臣庆会", Favourable, {In(Life, {kZiWei}), In(Triad, {kZuoFu, kYouBi})},
     "《紫微斗数全书·骨髓赋》：「君臣庆会，才善经邦」", kShaJi, {}},
    {"府相朝垣", Favourable, {In(WealthCareer, {kTianFu, kTianXiang})},
     "《紫微斗数全书·骨髓赋》：「府相朝垣，千钟食禄」", kShaJiTriad, {}},
    {"石中隐玉", Favourable, {In(Life, {kJuMen}), LifeAtBranch(At({kZi, kWu}))},
     "《紫微斗数全书》格局篇（巨门子午守命）", kShaJi, {}},
    {"明珠出海", Favourable,
     {LifeAtBranch(At({kWei})), kEmptyLife, StarAtBranch(kTaiYang, At({kMao})), StarAtBranch(kTaiYin, At({kHai}))},
     "《紫微斗数全书》格局篇（命安未宫无正曜，日卯月亥来合）", kShaJiTriad, {}},
    {"阳梁昌禄", Favourable,
     {In(Triad, {kTaiYang, kTianLiang, kWenChang}), AnyOf(Triad, {kLuCun, kYearLu})},
     "《紫微斗数全书》格局篇（太阳、天梁、文昌、禄星会于命宫三方）", kShaJiTriad, {}},
    {"三奇加会", Favourable, {In(Triad, {kYearLu, kYearQuan, kYearKe})},
     "《紫微斗数全书》格局篇（禄权科会于命宫三方）", kShaJiTriad, {}},
    {"文桂文华", Favourable, {In(Life, {kWenChang, kWenQu})},
     "《紫微斗数全书·骨髓赋》：「文桂文华，九重贵显」", kShaJi, {}},
    {"马头带箭", Mixed, {In(Life, {kQingYang}), LifeAtBranch(At({kWu}))},
     "《紫微斗数全书》格局篇（擎羊午宫守命）", {KongJieInLife, JiInLife}, {BrightMainInLife}},
    {"月朗天门", Favourable, {In(Life, {kTaiYin}), LifeAtBranch(At({kHai}))},
     "《紫微斗数全书·骨髓赋》：「月朗天门，进爵封侯」", kShaJi, {}},
    {"日照雷门", Favourable, {In(Life, {kTaiYang}), LifeAtBranch(At({kMao}))},
     "《紫微斗数全书·骨髓赋》：「日照雷门，富贵荣华」", kShaJi, {}},
    {"寿星入庙", Favourable, {In(Life, {kTianLiang}), LifeAtBranch(At({kWu}))},
     "《紫微斗数全书》格局篇（天梁午宫守命）", kShaJi, {}},
    {"英星入庙", Favourable, {In(Life, {kPoJun}), LifeAtBranch(At({kZi, kWu}))},
     "《紫微斗数全书》格局篇（破军子午守命）", kShaJi, {}},
    {"极向离明", Favourable, {In(Life, {kZiWei}), LifeAtBranch(At({kWu}))},
     "《紫微斗数全书》格局篇（紫微午宫守命）", kShaJi, {}},
};

// The six stars the ShaInLife check looks for in 命宫.
constexpr std::array<int, 6> kShaStars = {kQingYang, kTuoLuo, kHuoXing, kLingXing, kDiKong, kDiJie};
constexpr std::array<int, 6> kHelperStars = {kZuoFu, kYouBi, kTianKui, kTianYue, kWenChang, kWenQu};

// The chart as the rules read it.
class PatternChart {
public:
    // The birth-year transformations are computed once, so every year id resolved through this
    // view maps to the same four stars.
    PatternChart(const ChartData& chart, const ChartSettings& settings)
        : chart_(chart), settings_(settings), year_(FourTransforms(StemOf(chart.yearPillar), settings))
    {
    }

    // The star a requirement names: a birth-year stand-in becomes its star.
    int Resolve(int star) const { return star >= kYearLu && star <= kYearJi ? year_[star - kYearLu] : star; }

    // Returns the first palace holding the resolved star, or −1 when no palace has it.
    int PalaceOf(int star) const
    {
        const int id = Resolve(star);
        for (int p = 0; p < kPalaceCount; ++p)
            if (chart_.palaces[p].stars.Contains(static_cast<uint8_t>(id))) return p;
        return -1;
    }
    int Branch(int palace) const { return PalaceBranch(chart_, palace); }
    // True when any star in the palace belongs to StarGroup::Main.
    bool HasMainStar(int palace) const
    {
        const StarList& list = chart_.palaces[palace].stars;
        for (int i = 0; i < list.count; ++i)
            if (Star(list.stars[i]).group == StarGroup::Main) return true;
        return false;
    }
    // Grade of a star at the palace's branch under the chart's miaoxian setting.
    int Grade(int star, int palace) const { return StarGrade(star, Branch(palace), settings_.miaoxian); }
    const StarList& Stars(int palace) const { return chart_.palaces[palace].stars; }

private:
    const ChartData& chart_;
    const ChartSettings& settings_;
    FourStars year_;
};

// Natal palace numbers counted from 命宫; the triad list serves both Triad requirements and the
// JiInTriad check.
constexpr std::array<int, 4> kTriad = {0, 4, 8, 6};  // 命宫, 财帛, 官禄, 迁移
constexpr std::array<int, 2> kWealthCareer = {4, 8};
constexpr std::array<int, 2> kNeighbours = {1, 11};  // 兄弟, 父母

bool InPlace(PatternPlace place, int palace)
{
    switch (place) {
    case Life: return palace == 0;
    case Triad: return std::ranges::find(kTriad, palace) != kTriad.end();
    case WealthCareer: return std::ranges::find(kWealthCareer, palace) != kWealthCareer.end();
    case Neighbours: return std::ranges::find(kNeighbours, palace) != kNeighbours.end();
    }
    return false;
}

int StarCount(const std::array<int, 4>& stars)
{
    // The index of the first 0 is the star count: {kZiWei, kTianFu, 0, 0} gives 2.
    return static_cast<int>(std::ranges::find(stars, 0) - stars.begin());
}

// Whether one requirement holds; appends the stars that meet it.
bool Meets(const PatternChart& c, const PatternRequirement& r, std::vector<PatternFact>& facts)
{
    const int n = StarCount(r.stars);
    switch (r.need) {
    // Facts gather in a local list, so a requirement that fails part way leaves the caller's facts
    // unchanged.
    case AllIn: {
        std::vector<PatternFact> found;
        for (int i = 0; i < n; ++i) {
            const int palace = c.PalaceOf(r.stars[i]);
            if (palace < 0 || !InPlace(r.place, palace)) return false;
            found.push_back({c.Resolve(r.stars[i]), palace, r.stars[i]});
        }
        // Two stars beside 命宫 flank it only from both sides.
        if (r.place == Neighbours && n == 2 && found[0].palace == found[1].palace) return false;
        // 左辅 in palace 1 and 右弼 in 11 pass and both become facts; both in palace 1 fail the flank
        // test above.
        facts.insert(facts.end(), found.begin(), found.end());
        return true;
    }
    // Every listed star found in the place is recorded, not just the first, and the requirement
    // holds if any is found.
    case AnyIn: {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            const int palace = c.PalaceOf(r.stars[i]);
            if (palace < 0 || !InPlace(r.place, palace)) continue;
            facts.push_back({c.Resolve(r.stars[i]), palace, r.stars[i]});
            any = true;
        }
        return any;
    }
    case LifeAt:
        // Tests the bit of 命宫's branch: for 石中隐玉 the set holds 子 and 午, so a 命宫 at 午 passes.
        if ((r.branches & BranchBit(c.Branch(0))) == 0) return false;
        // A fact with star 0 at palace 0 records that the requirement concerns 命宫 itself.
        facts.push_back({0, 0});
        return true;
    case NoMainStar:
        if (c.HasMainStar(0)) return false;
        facts.push_back({0, 0});
        return true;
    // Only the first listed star counts; it may sit in any palace as long as its branch is in the
    // set.
    case StarAt: {
        const int palace = c.PalaceOf(r.stars[0]);
        if (palace < 0 || (r.branches & BranchBit(c.Branch(palace))) == 0) return false;
        facts.push_back({c.Resolve(r.stars[0]), palace, r.stars[0]});
        return true;
    }
    }
    return false;
}

// Facts hold resolved star ids, so callers pass resolved ids here.
bool OwnStar(const std::vector<PatternFact>& facts, int star)
{
    return std::ranges::any_of(facts, [star](const PatternFact& f) { return f.star == star; });
}

// The stars of the chart that meet a check.
std::vector<PatternFact> Found(const PatternChart& c, PatternCheck check, const std::vector<PatternFact>& own)
{
    std::vector<PatternFact> found;
    // Reports a listed star sitting in 命宫 unless the pattern itself was met with it.
    const auto inLife = [&](auto stars) {
        for (int s : stars)
            if (c.PalaceOf(s) == 0 && !OwnStar(own, s)) found.push_back({s, 0, s});
    };
    switch (check) {
    case ShaInLife: inLife(kShaStars); break;
    case KongJieInLife: inLife(std::array{kDiKong, kDiJie}); break;
    case HelperInLife: inLife(kHelperStars); break;
    case JiInLife:
    case JiInTriad:
    case JiOnOwnStar: {
        // The pattern's own star under 化忌 spoils it too: 日照雷门 with 太阳化忌 is no clean 日照雷门.
        const int palace = c.PalaceOf(kYearJi);
        const bool holds = check == JiOnOwnStar ? OwnStar(own, c.Resolve(kYearJi))
                                                : InPlace(check == JiInLife ? Life : Triad, palace);
        // Nothing is reported when the chart lacks the 忌 star.
        if (palace >= 0 && holds) found.push_back({c.Resolve(kYearJi), palace, kYearJi});
        break;
    }
    case LuInLife:
        // 禄存 and the birth-year 禄 star are both looked for, and each is skipped when the pattern
        // itself uses it.
        for (int s : {static_cast<int>(kLuCun), static_cast<int>(kYearLu)})
            if (c.PalaceOf(s) == 0 && !OwnStar(own, c.Resolve(s))) found.push_back({c.Resolve(s), 0, s});
        break;
    case BrightMainInLife: {
        const StarList& stars = c.Stars(0);
        for (int i = 0; i < stars.count; ++i) {
            const int s = stars.stars[i];
            const int grade = c.Grade(s, 0);
            // Only main stars of grade 1 or 2 at 命宫's branch count, and here the pattern's own
            // stars are not excluded.
            if (Star(s).group == StarGroup::Main && (grade == 1 || grade == 2)) found.push_back({s, 0, s});
        }
        break;
    }
    }
    return found;
}

std::vector<PatternFact> FoundAll(const PatternChart& c, const std::vector<PatternCheck>& checks,
                                  const std::vector<PatternFact>& own)
{
    std::vector<PatternFact> all;
    // Checks run in list order and a star already found is not added again: when JiInLife and
    // JiOnOwnStar both find the birth-year 忌 star, it appears once.
    for (PatternCheck check : checks)
        for (const PatternFact& f : Found(c, check, own))
            if (!OwnStar(all, f.star)) all.push_back(f);
    return all;
}

std::string StarName(int star)
{
    // Year ids print as 生年化禄 … rather than as a star name, since the actual star differs from
    // chart to chart.
    static const std::array<std::string_view, 4> year = {"生年化禄", "生年化权", "生年化科", "生年化忌"};
    return star >= kYearLu && star <= kYearJi ? std::string(year[star - kYearLu]) : std::string(Star(star).name);
}

std::string Names(const std::array<int, 4>& stars, std::string_view joint)
{
    std::string text;
    for (int i = 0; i < StarCount(stars); ++i) {
        // The last star is joined with `joint`, the others with 、: three stars with 与 read A、B与C.
        if (i > 0) text += i + 1 == StarCount(stars) ? joint : "、";
        text += StarName(stars[i]);
    }
    return text;
}

std::string BranchNames(BranchSet set)
{
    std::string text;
    // Branch 0 is 亥, so listing starts at 1 to print 子 first and 亥 last.
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0})  // 子 first
        if (set & BranchBit(b)) text += (text.empty() ? "" : "、") + std::string(kBranchNames[b]);
    return text;
}

std::string_view PlaceName(PatternPlace place)
{
    switch (place) {
    case Life: return "命宫";
    case Triad: return "命宫三方四正";
    case WealthCareer: return "财帛宫或官禄宫";
    case Neighbours: return "命宫两侧邻宫";
    }
    return {};
}

}  // namespace

// A view over the static table; it and the pointers from FindPattern stay valid for the whole run.
std::span<const PatternRow> Patterns() { return kPatterns; }

const PatternRow* FindPattern(std::string_view name)
{
    // Exact match on the row name; the first row with that name wins.
    const auto it = std::ranges::find(kPatterns, name, &PatternRow::name);
    return it == kPatterns.end() ? nullptr : &*it;
}

std::vector<PatternMatch> FindPatterns(const ChartData& chart, const ChartSettings& settings)
{
    const PatternChart c(chart, settings);
    std::vector<PatternMatch> matches;
    for (const PatternRow& row : kPatterns) {
        PatternMatch m;
        m.row = &row;
        // all_of stops at the first failing requirement, and facts from the earlier ones are
        // discarded along with m.
        if (!std::ranges::all_of(row.needs, [&](const PatternRequirement& r) { return Meets(c, r, m.facts); })) continue;
        // 命宫 always leads the palace list, followed by each fact's palace in first-seen order
        // without repeats.
        m.palaces.push_back(0);
        for (const PatternFact& f : m.facts)
            if (std::ranges::find(m.palaces, f.palace) == m.palaces.end()) m.palaces.push_back(f.palace);
        // Spoilers and easers skip the stars the pattern was met with.
        m.spoiling = FoundAll(c, row.spoilers, m.facts);
        m.easing = FoundAll(c, row.easers, m.facts);
        matches.push_back(std::move(m));
    }
    return matches;
}

bool HasPattern(const ChartData& chart, const ChartSettings& settings, std::string_view name)
{
    // Evaluates the whole table, including spoilers and easers, and then searches the matches by
    // name.
    return std::ranges::any_of(FindPatterns(chart, settings),
                               [name](const PatternMatch& m) { return m.row->name == name; });
}

// Tests only the row's requirements; spoilers and easers play no part.
bool HasPattern(const ChartData& chart, const ChartSettings& settings, const PatternRow& row)
{
    const PatternChart c(chart, settings);
    std::vector<PatternFact> facts;
    return std::ranges::all_of(row.needs, [&](const PatternRequirement& r) { return Meets(c, r, facts); });
}

std::string PatternRuleText(const PatternRow& row)
{
    std::string text;
    for (const PatternRequirement& r : row.needs) {
        // Requirements are joined in row order with a full-width comma; a LifeAt set of 子 and 午
        // reads 命宫在子、午.
        if (!text.empty()) text += "，";
        switch (r.need) {
        case AllIn:
            // A flanking pair reads as split between the two neighbour palaces, matching the
            // same-palace test in Meets.
            text += r.place == Neighbours ? Names(r.stars, "与") + "分居" + std::string(PlaceName(r.place))
                                          : Names(r.stars, "、") + "皆在" + std::string(PlaceName(r.place));
            break;
        case AnyIn: text += Names(r.stars, "或") + "在" + std::string(PlaceName(r.place)); break;
        case LifeAt: text += "命宫在" + BranchNames(r.branches); break;
        case NoMainStar: text += "命宫无主星"; break;
        case StarAt: text += StarName(r.stars[0]) + "在" + BranchNames(r.branches); break;
        }
    }
    return text;
}

std::string_view PatternCheckText(PatternCheck check)
{
    switch (check) {
    case ShaInLife: return "命宫见擎羊、陀罗、火星、铃星、地空、地劫";
    case KongJieInLife: return "命宫见地空、地劫";
    case JiInLife: return "生年化忌入命宫";
    case JiInTriad: return "生年化忌入命宫三方四正";
    case JiOnOwnStar: return "格中之星化忌";
    case BrightMainInLife: return "命宫主星庙旺";
    case HelperInLife: return "命宫有左辅、右弼、天魁、天钺、文昌、文曲";
    case LuInLife: return "命宫有禄存或生年化禄";
    }
    return {};
}
