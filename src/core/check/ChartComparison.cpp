/*
 * Lists what differs between two cast charts, each difference as a ChartChange of display texts,
 * and turns one change into a line of text. CompareCharts maps every star to its branch in each
 * chart once, then runs the comparers in enum order. The list therefore reads frame values,
 * birth-year 四化, star moves, grade changes, palace-stem 四化 and decade ages. Comparers compare
 * names and skip what is equal, so two equal charts give an empty list.
 */
#include "check/ChartComparison.h"

#include "base/Sexagenary.h"
#include "calendar/Yidateex.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <array>

namespace {

// One name per ChangeKind, in enum order, indexed by the enum value in ChangeKindName, so a new
// kind needs its name at the same position.
constexpr std::array<std::string_view, 11> kKindNames = {"生年", "农历", "时辰", "命宫", "身宫",   "五行局",
                                                         "四化", "星曜", "亮度", "宫干四化", "大限"};

constexpr int kNoBranch = -1;

// Branches in the order a practitioner counts them: 子 first, 亥 last.
constexpr int BranchInOrder(int i) { return (i + 1) % 12; }

std::string Name(std::string_view text) { return std::string(text); }

std::string BranchName(int branch) { return Name(kBranchNames[branch]); }

// Palace name of the palace standing at `branch` in a chart.
std::string PalaceName(const ChartData& chart, int branch) { return Name(kPalaceNames[PalaceAt(chart, branch)]); }

// The branch of every star of a chart (kNoBranch for a star not placed).
std::array<int, kStarCount + 1> StarBranches(const ChartData& chart)
{
    // Star numbers run from 1 to kStarCount, hence the extra slot; the comparers never read index
    // 0. A star listed in more than one palace keeps the branch of the last one scanned.
    std::array<int, kStarCount + 1> where;
    where.fill(kNoBranch);
    for (const PalaceRecord& p : chart.palaces)
        for (int i = 0; i < p.stars.count; ++i) where[p.stars.stars[i]] = BranchOf(p.stemBranch);
    return where;
}

std::string GradeText(int star, int branch, uint8_t miaoxian)
{
    // The same miaoxian value goes to the grade lookup and, as a flag, to the naming, so each
    // chart's grade is read under its own setting.
    return Name(GradeName(StarGrade(star, branch, miaoxian), miaoxian != 0));
}

std::string LunarDateText(const CastChart& c)
{
    return MYiDateEx::LunarMonthLabel(c.lunarBirth.month, c.leap) + MYiDateEx::LunarDayLabel(c.lunarBirth.day);
}

// Ten years from the start: 23 gives "23-32".
std::string DecadeText(int start) { return std::to_string(start) + "-" + std::to_string(start + 9); }

// The decade ages of the palace at `branch`.
int DecadeAt(const ChartData& chart, int branch) { return chart.palaces[PalaceAt(chart, branch)].decadeStart; }

void CompareFrame(const CastChart& a, const CastChart& b, std::vector<ChartChange>& out)
{
    const auto add = [&out](ChangeKind what, std::string from, std::string to) {
        // Values are compared as their texts, so a change is recorded only when it shows in the
        // names.
        if (from != to) out.push_back({.what = what, .from = std::move(from), .to = std::move(to)});
    };
    add(ChangeKind::Year, CycleName(a.chart.yearPillar), CycleName(b.chart.yearPillar));
    add(ChangeKind::LunarDate, LunarDateText(a), LunarDateText(b));
    add(ChangeKind::Hour, BranchName(BranchOf(a.chart.hourPillar)), BranchName(BranchOf(b.chart.hourPillar)));
    add(ChangeKind::Life, CycleName(a.chart.palaces[0].stemBranch), CycleName(b.chart.palaces[0].stemBranch));
    add(ChangeKind::Body, CycleName(a.chart.bodyPalace), CycleName(b.chart.bodyPalace));
    add(ChangeKind::Bureau, Name(kBureauNames[a.chart.bureauElement]), Name(kBureauNames[b.chart.bureauElement]));
}

// The birth year's 四化, star by star: a star that takes another kind (or none, or one).
void CompareTransforms(const CastChart& a, const CastChart& b, const std::array<int, kStarCount + 1>& whereA,
                       const std::array<int, kStarCount + 1>& whereB, std::vector<ChartChange>& out)
{
    // Each side uses its own year stem and settings, so a changed year and a changed 四化 option
    // both show up here.
    const FourStars fa = FourTransforms(StemOf(a.chart.yearPillar), a.settings);
    const FourStars fb = FourTransforms(StemOf(b.chart.yearPillar), b.settings);
    for (int star = 1; star <= kStarCount; ++star) {
        const int ka = TransformKind(star, fa);
        const int kb = TransformKind(star, fb);
        if (ka == kb) continue;
        // The palace is where the star stands after the change when it has a transformation there,
        // otherwise where it stood before. 忌→科 names the palace in b, 忌→none names the palace in
        // a, and a star placed in neither chart gets no palace.
        const bool inB = kb != 0 && whereB[star] != kNoBranch;
        const int branch = inB ? whereB[star] : whereA[star];
        const CastChart& holder = inB ? b : a;
        out.push_back({.what = ChangeKind::Transform,
                       .from = Name(kTransformLabels[ka]),
                       .to = Name(kTransformLabels[kb]),
                       .star = Name(Star(star).name),
                       .palace = branch == kNoBranch ? std::string() : PalaceName(holder.chart, branch)});
    }
}

void CompareStars(const CastChart& a, const CastChart& b, const std::array<int, kStarCount + 1>& whereA,
                  const std::array<int, kStarCount + 1>& whereB, std::vector<ChartChange>& out)
{
    // Grade changes wait here and are appended after every Star change, so the list keeps the enum
    // order.
    std::vector<ChartChange> grades;
    for (int star = 1; star <= kStarCount; ++star) {
        const int from = whereA[star];
        const int to = whereB[star];
        const std::string name(Star(star).name);
        if (from != to) {
            out.push_back({.what = ChangeKind::Star,
                           .from = from == kNoBranch ? std::string() : BranchName(from),
                           .to = to == kNoBranch ? std::string() : BranchName(to),
                           .star = name,
                           .fromPalace = from == kNoBranch ? std::string() : PalaceName(a.chart, from),
                           .toPalace = to == kNoBranch ? std::string() : PalaceName(b.chart, to)});
            continue;
        }
        // A star absent from both charts has no grade to compare.
        if (from == kNoBranch) continue;
        std::string ga = GradeText(star, from, a.settings.miaoxian);
        std::string gb = GradeText(star, to, b.settings.miaoxian);
        if (ga != gb)
            grades.push_back({.what = ChangeKind::Grade,
                              .from = std::move(ga),
                              .to = std::move(gb),
                              .star = name,
                              .palace = PalaceName(b.chart, to),
                              .branch = BranchName(to)});
    }
    out.insert(out.end(), grades.begin(), grades.end());
}

// What each palace's stem transforms: the same stems stand at the same branches in one year,
// so this is compared only when the year is the same.
void ComparePalaceStems(const CastChart& a, const CastChart& b, std::vector<ChartChange>& out)
{
    // Palace stems follow from the year stem and the branch. With the same year, each branch has
    // the same stem in both charts, and only a different 四化 table under the two settings can
    // change what it transforms.
    if (a.chart.yearPillar != b.chart.yearPillar) return;
    for (int i = 0; i < kPalaceCount; ++i) {
        const int branch = BranchInOrder(i);
        const int stem = PalaceStem(StemOf(a.chart.yearPillar), branch);
        const FourStars fa = FourTransforms(stem, a.settings);
        const FourStars fb = FourTransforms(stem, b.settings);
        for (int k = 0; k < 4; ++k) {
            if (fa[k] == fb[k]) continue;
            out.push_back({.what = ChangeKind::PalaceTransform,
                           .from = Name(Star(fa[k]).name),
                           .to = Name(Star(fb[k]).name),
                           .palace = PalaceName(a.chart, branch),
                           .branch = BranchName(branch),
                           .stem = Name(kStemNames[stem]),
                           .transform = Name(kTransformLabels[k + 1])});
        }
    }
}

void CompareDecades(const CastChart& a, const CastChart& b, std::vector<ChartChange>& out)
{
    for (int i = 0; i < kPalaceCount; ++i) {
        const int branch = BranchInOrder(i);
        const int from = DecadeAt(a.chart, branch);
        const int to = DecadeAt(b.chart, branch);
        // Walked from 子 to 亥; the palace name comes from the second chart.
        if (from != to)
            out.push_back({.what = ChangeKind::Decade,
                           .from = DecadeText(from),
                           .to = DecadeText(to),
                           .palace = PalaceName(b.chart, branch),
                           .branch = BranchName(branch)});
    }
}

// "无" for an empty value.
std::string Shown(const std::string& value) { return value.empty() ? std::string("无") : value; }

std::string Placed(const std::string& branch, const std::string& palace)
{
    return branch.empty() ? std::string("无") : branch + "（" + palace + "）";
}

// "财帛宫", "命宫".
std::string PalaceTitle(const std::string& palace)
{
    // Appends 宫 unless it is already there: "财帛" becomes "财帛宫", while "命宫" stays as it is.
    return palace.ends_with("宫") ? palace : palace + "宫";
}

}  // namespace

CastChart CastChart::Of(const MZiWeiEx& engine)
{
    // A snapshot by value of the engine's last cast; later casts on the engine leave it unchanged.
    return {engine.chart(), engine.settings(), engine.solarBirth(), engine.lunarBirth(), engine.lunarLeap()};
}

std::string_view ChangeKindName(ChangeKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

std::vector<ChartChange> CompareCharts(const CastChart& before, const CastChart& after)
{
    std::vector<ChartChange> changes;
    const auto whereA = StarBranches(before.chart);
    const auto whereB = StarBranches(after.chart);
    // The star maps are built once and shared by the 四化 and star comparers.
    CompareFrame(before, after, changes);
    CompareTransforms(before, after, whereA, whereB, changes);
    CompareStars(before, after, whereA, whereB, changes);
    ComparePalaceStems(before, after, changes);
    CompareDecades(before, after, changes);
    return changes;
}

std::string ChangeText(const ChartChange& c)
{
    const std::string kind(ChangeKindName(c.what));
    const std::string arrow = "→";
    // Frame kinds fall to the default case as "kind from→to". The other kinds add the star,
    // palace, branch or stem their fields carry, and Shown and Placed write 无 for an empty side.
    switch (c.what) {
    case ChangeKind::Transform:
        return kind + " " + c.star + " " + Shown(c.from) + arrow + Shown(c.to) +
               (c.palace.empty() ? std::string() : "（" + c.palace + "）");
    case ChangeKind::Star:
        return c.star + " " + Placed(c.from, c.fromPalace) + arrow + Placed(c.to, c.toPalace);
    case ChangeKind::Grade:
        return kind + " " + c.star + "（" + c.branch + "，" + c.palace + "）" + Shown(c.from) + arrow + Shown(c.to);
    case ChangeKind::PalaceTransform:
        return kind + " " + PalaceTitle(c.palace) + "（" + c.stem + c.branch + "）化" + c.transform + " " + c.from + arrow +
               c.to;
    case ChangeKind::Decade:
        return kind + " " + c.branch + "（" + c.palace + "）" + c.from + arrow + c.to;
    default: return kind + " " + c.from + arrow + c.to;
    }
}
