// The interpretation report: its three opening lines (the options used, the birth year and its ruling star), the sections in order, the eight on the
// palaces with their notes, borrowed stars, main-star lines and flying-transformation lines, the
// transformation variants of the settings, the clauses on a sex, a grade and a pair of stars, and
// what the report pane receives. The numbered texts open with their subject
// ("紫微在财帛宫-", "财帛宫化禄入命宫-", "财帛宫自化禄-"), so the tests can tell from a line
// which star, palace and transformation it speaks of.
#include "reading/Decziwei.h"

#include "reading/DecziweiTexts.h"
#include "ReportLines.h"
#include "base/Sexagenary.h"
#include "TempHome.h"
#include "engine/Ziweiex.h"
#include "chart/ZiweiexGrades.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The eight section headings, in report order.
const std::array<std::string, 8> kHeadings = {"经济财富：", "事业地位：", "婚姻择偶：", "体质健康：",
                                              "祖业房产：", "父母家人：", "子女后代：", "人际交往："};

constexpr int kLifeBranch = 3;  // 寅

// A chart of a 甲子 year with the Life palace at 寅 and the palace stems of a 甲 year (丙 at 寅,
// one stem on per branch, so 甲 at 戌 for the wealth palace). Every star a stem can transform
// stands in a palace no section reads, so the section palaces start empty: 命 紫微 天府 左辅
// 右弼, 兄弟 天机 太阳 文昌 文曲, 仆役 武曲 天同 廉贞 天相 天梁 七杀 破军, 福德 太阴 贪狼 巨门.
ChartData HandChart()
{
    ChartData chart{};
    chart.yearPillar = 1;
    for (int p = 0; p < kPalaceCount; ++p) {
        const int branch = FloorMod(kLifeBranch - p, 12);
        chart.palaces[p].stemBranch = CycleIndex(FloorMod(3 + FloorMod(branch - kLifeBranch, 12), 10), static_cast<int16_t>(branch));
    }
    const auto put = [&](int palace, std::initializer_list<int> stars) {
        for (int s : stars) chart.palaces[palace].stars.Add(static_cast<uint8_t>(s));
    };
    put(0, {1, 7, 20, 21});
    put(1, {2, 3, 22, 23});
    put(7, {4, 5, 6, 11, 12, 13, 14});
    put(10, {8, 9, 10});
    return chart;
}

// The eight sections of HandChart worked by hand, every line cut after its subject: each section
// palace is empty, so each section has its note and reads the main stars of the opposite palace
// (福德 太阴 贪狼 巨门 for 财帛, 命宫 紫微 天府 for 迁移) or says that it is empty too; the
// sections that read flying transformations follow the stems of their palaces (财帛 甲: 廉破武阳,
// 官禄 庚: 阳武同阴, 夫妻 丙: 同机昌廉, 疾厄 癸: 破巨阴贪, 迁移 壬: 梁紫辅武) to the palaces
// holding those stars.
const std::vector<std::string> kHandReport = {
    "经济财富：", "☆财帛宫无主星,论财运可看对宫-福德宫。", "☆借对宫福德宫的太阴（闲）、贪狼（庙）、巨门（平）论之",
    "★太阴在财帛宫-", "★贪狼在财帛宫-", "★巨门在财帛宫-",
    "☆财帛宫化禄入仆役宫-", "☆财帛宫化权入仆役宫-", "☆财帛宫化科入仆役宫-", "☆财帛宫化忌入兄弟宫-", "",
    "事业地位：", "☆官禄宫无主星,论事业可看对宫-夫妻宫。", "☆对宫夫妻宫也无主星",
    "☆官禄宫化禄入兄弟宫-", "☆官禄宫化权入仆役宫-", "☆官禄宫化科入仆役宫-", "☆官禄宫化忌入福德宫-", "",
    "婚姻择偶：", "☆夫妻宫无主星,论婚姻可看对宫-官禄宫。", "☆对宫官禄宫也无主星",
    "☆夫妻宫化禄入仆役宫-", "☆夫妻宫化权入兄弟宫-", "☆夫妻宫化科入兄弟宫-", "☆夫妻宫化忌入仆役宫-", "",
    "体质健康：", "☆疾厄宫无主星,论体质健康可看对宫-父母宫。", "☆对宫父母宫也无主星",
    "☆疾厄宫化禄入仆役宫-", "☆疾厄宫化权入福德宫-", "☆疾厄宫化科入福德宫-", "☆疾厄宫化忌入福德宫-", "",
    "祖业房产：", "☆田宅宫无主星,论祖业房产可看对宫-子女宫。", "☆对宫子女宫也无主星", "",
    "父母家人：", "☆父母无主星,论父母家人可看对宫-疾厄宫。", "☆对宫疾厄宫也无主星", "",
    "子女后代：", "☆子女宫无主星,论子女后代可看对宫-田宅宫。", "☆对宫田宅宫也无主星", "",
    "人际交往：", "☆迁移宫无主星,论人际关系可看对宫-命宫。", "☆借对宫命宫的紫微（庙）、天府（庙）论之",
    "★紫微在迁移宫-", "★天府在迁移宫-",
    "☆迁移宫化禄入仆役宫-", "☆迁移宫化权入命宫-", "☆迁移宫化科入命宫-", "☆迁移宫化忌入仆役宫-", "",
};

// Moves stars, in this order, to the end of a palace's list, taking them from wherever they stood.
void MoveStars(ChartData& chart, int palace, const std::vector<int>& stars)
{
    for (int s : stars) {
        for (PalaceRecord& p : chart.palaces) {
            StarList kept;
            for (int i = 0; i < p.stars.count; ++i)
                if (p.stars.stars[i] != s) kept.Add(p.stars.stars[i]);
            p.stars = kept;
        }
        chart.palaces[palace].stars.Add(static_cast<uint8_t>(s));
    }
}

void SetStem(ChartData& chart, int palace, int stem)
{
    PalaceRecord& p = chart.palaces[palace];
    p.stemBranch = CycleIndex(stem, static_cast<int16_t>(BranchOf(p.stemBranch)));
}

std::string Build(const ChartData& chart, const ChartSettings& settings = {}, bool male = true)
{
    MDecZiWei builder;
    builder.BuildReport(chart, settings, male);
    return builder.LastReport();
}

std::vector<std::string> SectionLines(const std::string& report, int n) { return ::SectionLines(report, kHeadings[n]); }

int PalaceHolding(const ChartData& chart, int star)
{
    for (int p = 0; p < kPalaceCount; ++p)
        if (chart.palaces[p].stars.Contains(static_cast<uint8_t>(star))) return p;
    return -1;
}

// The flying lines of a section: "☆财帛宫化禄入…-" or "☆财帛宫自化禄-", in kind order.
std::vector<std::string> FlyingLines(const std::string& report, int n)
{
    static const std::regex flying("^☆(.+?宫)(自化|化)(禄|权|科|忌)(入(.+?宫))?-");
    std::vector<std::string> found;
    for (const std::string& line : SectionLines(report, n))
        if (std::regex_search(line, flying)) found.push_back(line);
    return found;
}

// Every ★ line of the eight sections speaks of a star that stands in the palace the line names
// (or, after a line that borrows them, in the palace opposite); every flying line sends the
// transformation of its palace's stem to the palace that holds the transformed star.
void CheckLinesAgreeWithChart(const ChartData& chart, const ChartSettings& settings, const std::string& report)
{
    const std::regex mainStar("^★(.+?)在(.+?宫)-");
    const std::regex flying("^☆(.+?宫)(自化|化)(禄|权|科|忌)(入(.+?宫))?-");
    std::smatch m;
    int checked = 0;
    bool borrowing = false;
    for (const std::string& line : Lines(report)) {
        if (line == "命宫与身宫：") break;
        if (!line.starts_with("★")) borrowing = line.starts_with("☆借对宫") || (borrowing && line.starts_with("★"));
        if (std::regex_search(line, m, mainStar)) {
            const int palace = PalaceTitled(m[2].str());
            EXPECT_EQ(PalaceHolding(chart, StarNamed(m[1].str())), borrowing ? (palace + 6) % 12 : palace) << line;
            ++checked;
        } else if (line.find("无主星") == std::string::npos && std::regex_search(line, m, flying)) {
            const int from = PalaceTitled(m[1].str());
            const int to = m[2] == "自化" ? from : PalaceTitled(m[5].str());
            int kind = 0;
            while (kind < 4 && kTransformLabels[kind + 1] != m[3].str()) ++kind;
            ASSERT_LT(kind, 4) << line;
            const FourStars stars = FourTransforms(StemOf(chart.palaces[from].stemBranch), settings);
            EXPECT_EQ(PalaceHolding(chart, stars[kind]), to) << line;
            ++checked;
        }
    }
    EXPECT_GE(checked, 20) << "the five flying sections alone have twenty lines";
}

// The eight sections, each line compared with the start of the one expected.
void ExpectOutline(const std::string& report, const std::vector<std::string>& expected)
{
    std::vector<std::string> lines = Lines(report);
    lines.erase(lines.begin(), lines.begin() + std::min<size_t>(3, lines.size()));
    const auto end = std::find(lines.begin(), lines.end(), "命宫与身宫：");
    lines.erase(end, lines.end());
    ASSERT_EQ(lines.size(), expected.size()) << report;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
}

}  // namespace

TEST(Report, OpensWithTheOptionsUsedTheBirthYearAndItsRulingStar)
{
    ChartData chart = HandChart();
    std::vector<std::string> lines = Lines(Build(chart));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("  排盘设置：默认（本程序）（戊干四化 贪阴弼机，庚干四化 阳武同阴，")) << lines[0];
    EXPECT_EQ(lines[1], "  命主(甲子)" + NumberedString(101));
    EXPECT_TRUE(lines[1].starts_with("  命主(甲子)屋上之鼠"));
    EXPECT_EQ(lines[2], "  " + NumberedString(1021));
    EXPECT_TRUE(lines[2].starts_with("  甲年生人廉贞值星施号令"));

    // The cycle's last pair, 癸亥, is index 0; 壬戌 is 59.
    for (const auto& [year, label] : {std::pair{0, "癸亥"}, std::pair{59, "壬戌"}, std::pair{38, "辛丑"}}) {
        chart.yearPillar = static_cast<int16_t>(year);
        lines = Lines(Build(chart));
        EXPECT_EQ(lines[1], "  命主(" + std::string(label) + ")" + NumberedString(100 + year));
        EXPECT_EQ(lines[2], "  " + NumberedString(1020 + year % 10));
    }
    EXPECT_TRUE(lines[2].starts_with("  辛年生人"));

    // Settings of no preset are named one by one.
    ChartSettings settings;
    settings.tg7 = 1;
    settings.idate = 1;
    MDecZiWei builder;
    builder.BuildReport(HandChart(), settings, true);
    EXPECT_TRUE(Lines(builder.LastReport())[0].starts_with("  排盘设置：自定（戊干四化 贪阴弼机，庚干四化 阳武阴同，"));
}

TEST(Report, TwelveSectionsInOrderWithAnEmptyLineBetween)
{
    std::vector<std::string> headings(kHeadings.begin(), kHeadings.end());
    for (const char* h : {"命宫与身宫：", "生年四化：", "格局：", "总评："}) headings.emplace_back(h);
    EXPECT_EQ(MDecZiWei::Headings(), headings);

    const std::string report = Build(HandChart());
    ASSERT_TRUE(report.ends_with("\n"));
    const std::vector<std::string> lines = Lines(report);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[3], headings[0]) << "the first section follows the opening lines directly";
    size_t next = 0, empty = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            ++empty;
            ASSERT_LT(i + 1, lines.size());
            ASSERT_LT(next, headings.size());
            EXPECT_EQ(lines[i + 1], headings[next]) << "an empty line only before a heading";
        } else if (next < headings.size() && lines[i] == headings[next]) {
            if (next > 0) {
                EXPECT_TRUE(lines[i - 1].empty()) << headings[next];
            }
            ASSERT_LT(i + 1, lines.size()) << headings[next];
            EXPECT_FALSE(lines[i + 1].empty()) << headings[next] << " is empty";
            ++next;
        }
    }
    EXPECT_EQ(next, headings.size());
    EXPECT_EQ(empty, headings.size() - 1);
    EXPECT_EQ(report.find('{'), std::string::npos) << "no clause marker reaches the report";
}

TEST(Report, AnEmptyPalaceHasItsNoteAndReadsTheOppositeStars)
{
    // The section palaces of the hand-made chart are all empty.
    ChartData chart = HandChart();
    ExpectOutline(Build(chart), kHandReport);

    // 禄存 (15), 天马 (26) or the lesser stars alone are no main star: the note, then the stars
    // of 福德 (太阴, 贪狼, 巨门) read for the wealth palace.
    for (const std::vector<int>& stars : std::vector<std::vector<int>>{{15}, {15, 16}, {26}, {27, 28}, {29, 35, 61}}) {
        chart.palaces[4].stars = StarList{};
        MoveStars(chart, 4, stars);
        const std::vector<std::string> wealth = SectionLines(Build(chart), 0);
        ASSERT_EQ(wealth.size(), 9u) << stars.front();
        EXPECT_EQ(wealth[0], "☆财帛宫无主星,论财运可看对宫-福德宫。");
        EXPECT_TRUE(wealth[1].starts_with("☆借对宫福德宫的太阴"));
        EXPECT_EQ(LinesStartingWith(wealth, "★").size(), 3u);
    }
}

TEST(Report, MainStarLinesFollowThePlacementOrder)
{
    ChartData chart = HandChart();
    MoveStars(chart, 4, {1, 7, 20});  // 紫微, 天府, then 左辅
    std::vector<std::string> wealth = SectionLines(Build(chart), 0);
    ASSERT_EQ(wealth.size(), 6u);
    EXPECT_TRUE(wealth[0].starts_with("★" + NumberedString(861).substr(0, NumberedString(861).find("\r\n"))));
    EXPECT_TRUE(wealth[1].starts_with("★天府在财帛宫-"));
    // 紫微 and 天府 share the palace: the clause on the pair is printed with 紫微 alone.
    EXPECT_NE(wealth[0].find("紫微与天府同宫"), std::string::npos);
    EXPECT_EQ(wealth[1].find("天府与紫微同宫"), std::string::npos);
    for (size_t i = 2; i < wealth.size(); ++i) EXPECT_TRUE(wealth[i].starts_with("☆财帛宫")) << wealth[i];

    // Each section reads the main-star texts of its own palace.
    MoveStars(chart, 8, {13});
    MoveStars(chart, 2, {14});
    MoveStars(chart, 5, {11, 12});
    MoveStars(chart, 9, {10});
    MoveStars(chart, 11, {9});
    MoveStars(chart, 3, {8});
    MoveStars(chart, 6, {6, 16});
    const std::string report = Build(chart);
    const std::vector<std::string> mainStarLines = {"★紫微在财帛宫-", "★天府在财帛宫-", "★七杀在官禄宫-", "★破军在夫妻宫-",
                                                    "★天相在疾厄宫-", "★天梁在疾厄宫-", "★巨门在田宅宫-", "★贪狼在父母宫-",
                                                    "★太阴在子女宫-", "★廉贞在迁移宫-"};
    std::vector<std::string> starred = LinesStartingWith(Lines(report), "★");
    starred.erase(std::find_if(starred.begin(), starred.end(), [](const std::string& l) { return l.find("在命宫-") != std::string::npos; }),
                  starred.end());
    ASSERT_EQ(starred.size(), mainStarLines.size());
    for (size_t i = 0; i < starred.size(); ++i) EXPECT_TRUE(starred[i].starts_with(mainStarLines[i])) << starred[i];
    CheckLinesAgreeWithChart(chart, {}, report);
}

TEST(Report, FlyingLinesNameWhereEachTransformationLands)
{
    // The wealth palace at 戌 has the stem 甲: 廉贞 (仆役) 禄, 破军 (仆役) 权, 武曲 (仆役) 科,
    // 太阳 (兄弟) 忌.
    ChartData chart = HandChart();
    std::vector<std::string> wealth = FlyingLines(Build(chart), 0);
    ASSERT_EQ(wealth.size(), 4u);
    EXPECT_EQ(wealth[0], "☆" + NumberedString(307));
    EXPECT_TRUE(wealth[0].starts_with("☆财帛宫化禄入仆役宫-"));
    EXPECT_TRUE(wealth[1].starts_with("☆财帛宫化权入仆役宫-"));
    EXPECT_TRUE(wealth[2].starts_with("☆财帛宫化科入仆役宫-"));
    EXPECT_EQ(wealth[3], "☆" + NumberedString(361));
    EXPECT_TRUE(wealth[3].starts_with("☆财帛宫化忌入兄弟宫-"));

    // The five flying sections, each with four lines; the other three have none.
    MoveStars(chart, 9, {1});
    MoveStars(chart, 11, {2});
    MoveStars(chart, 3, {12, 29});
    const std::string report = Build(chart);
    const size_t flyingPerSection[8] = {4, 4, 4, 4, 0, 0, 0, 4};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(FlyingLines(report, n).size(), flyingPerSection[n]) << kHeadings[n];
    CheckLinesAgreeWithChart(chart, {}, report);
}

TEST(Report, ThePalacesOwn禄ComesFirstAsSelfTransformation)
{
    ChartData chart = HandChart();
    MoveStars(chart, 4, {6});  // the wealth palace's stem 甲 transforms 廉贞 to 禄
    MoveStars(chart, 2, {5});  // the marriage palace at 子 has 丙: 天同 takes 禄
    const std::string report = Build(chart);
    const std::vector<std::string> wealth = SectionLines(report, 0);
    ASSERT_GE(wealth.size(), 2u);
    EXPECT_TRUE(wealth[0].starts_with("★廉贞在财帛宫-"));
    EXPECT_EQ(wealth[1], "☆" + NumberedString(304));
    EXPECT_TRUE(wealth[1].starts_with("☆财帛宫自化禄-"));
    const std::vector<std::string> marriage = FlyingLines(report, 2);
    ASSERT_EQ(marriage.size(), 4u);
    EXPECT_TRUE(marriage[0].starts_with("☆夫妻宫自化禄-"));
    // 丙 also sends 忌 to 廉贞, now in the wealth palace.
    EXPECT_TRUE(marriage[3].starts_with("☆夫妻宫化忌入财帛宫-"));
}

TEST(Report, TransformationVariantsOfTheSettings)
{
    // The career palace at 午 gets the stem 戊: 贪狼 禄, 太阴 权, 右弼 (or 太阳) 科, 天机 忌.
    ChartData chart = HandChart();
    SetStem(chart, 8, 5);
    ChartSettings settings;
    MDecZiWei builder;
    builder.BuildReport(chart, settings, true);
    EXPECT_EQ(builder.FlyingTargets(8), (std::array<int, 4>{10, 10, 0, 1}));
    EXPECT_TRUE(FlyingLines(builder.LastReport(), 1)[2].starts_with("☆官禄宫化科入命宫-"));  // 右弼 in 命

    settings.tg5 = 1;
    builder.BuildReport(chart, settings, true);
    EXPECT_EQ(builder.FlyingTargets(8), (std::array<int, 4>{10, 10, 1, 1}));
    const std::vector<std::string> career = FlyingLines(builder.LastReport(), 1);
    EXPECT_TRUE(career[2].starts_with("☆官禄宫化科入兄弟宫-"));  // 太阳 in 兄弟

    // The migration palace at 申 has 壬: 科 goes to 左辅, or with tg9 to 天府.
    MoveStars(chart, 10, {7});
    settings = {};
    builder.BuildReport(chart, settings, true);
    EXPECT_TRUE(FlyingLines(builder.LastReport(), 7)[2].starts_with("☆迁移宫化科入命宫-"));
    settings.tg9 = 1;
    builder.BuildReport(chart, settings, true);
    EXPECT_TRUE(FlyingLines(builder.LastReport(), 7)[2].starts_with("☆迁移宫化科入福德宫-"));
    CheckLinesAgreeWithChart(chart, settings, builder.LastReport());

    // A 庚 wealth palace: 科 and 忌 follow tg7 (天同/太阴, 太阴/天同, 天府/天同).
    SetStem(chart, 4, 7);
    for (uint8_t tg7 : {0, 1, 2}) {
        settings.tg7 = tg7;
        builder.BuildReport(chart, settings, true);
        CheckLinesAgreeWithChart(chart, settings, builder.LastReport());
    }
}

TEST(Report, AClauseOnASexIsPrintedForThatSexOnly)
{
    // 天梁 in the marriage palace: its clause for men only.
    ChartData chart = HandChart();
    MoveStars(chart, 2, {12});
    const std::string warning = "男命尤须防与年长女性的感情牵扯";
    EXPECT_NE(Build(chart, {}, true).find(warning), std::string::npos);
    const std::string female = Build(chart, {}, false);
    EXPECT_EQ(female.find(warning), std::string::npos);
    EXPECT_EQ(female.find("男命"), std::string::npos);
}

TEST(Report, AGradeClauseFollowsTheGradeTable)
{
    // 七杀 in 命宫 at 卯 (the hand chart's 命宫 moved from 寅 to 卯): the first table gives 陷,
    // the second 旺.
    ChartData chart = HandChart();
    for (int p = 0; p < kPalaceCount; ++p) {
        const int branch = FloorMod(4 - p, 12);
        chart.palaces[p].stemBranch = CycleIndex(branch % 2 == 1 ? 1 : 2, static_cast<int16_t>(branch));
    }
    chart.palaces[0].stars = StarList{};
    MoveStars(chart, 0, {13});
    ChartSettings first, second;
    second.miaoxian = 1;
    const std::vector<std::string> one = SectionLines(Build(chart, first), "命宫与身宫：");
    const std::vector<std::string> two = SectionLines(Build(chart, second), "命宫与身宫：");
    ASSERT_GE(one.size(), 2u);
    ASSERT_GE(two.size(), 2u);
    EXPECT_EQ(one[0], "☆命宫在卯（乙卯），七杀（陷）坐守。");
    EXPECT_NE(one[1].find("七杀落陷"), std::string::npos) << one[1];
    EXPECT_EQ(one[1].find("居庙旺"), std::string::npos) << one[1];
    EXPECT_EQ(two[0], "☆命宫在卯（乙卯），七杀（旺）坐守。");
    EXPECT_NE(two[1].find("七杀居庙旺"), std::string::npos) << two[1];
    EXPECT_EQ(two[1].find("落陷"), std::string::npos) << two[1];
}

TEST(Report, RealChartsUnderEverySetting)
{
    TempHome home;
    MZiWeiEx engine(home.path());
    struct Birth {
        int16_t year, month, day, hour, minute;
        bool male;
    };
    const Birth births[] = {{1984, 2, 5, 12, 30, true}, {1990, 7, 15, 3, 10, false}, {2000, 1, 7, 23, 30, true},
                            {1950, 11, 20, 18, 0, false}, {1966, 5, 1, 7, 45, true},  {2023, 3, 22, 9, 5, false}};
    int reports = 0;
    for (const Birth& b : births)
        for (uint8_t variant = 0; variant < 3; ++variant) {
            ChartSettings settings;
            settings.tg5 = variant % 2;
            settings.tg7 = variant;
            settings.tg9 = variant / 2;
            settings.showfu = variant == 1 ? 0 : 1;
            engine.FixSettings(settings);
            ChartInput in;
            in.birth = {b.year, b.month, b.day, b.hour, b.minute};
            in.isMale = b.male;
            ASSERT_TRUE(engine.CastNatal(in)) << engine.lastError();
            ChartData chart;
            ChartSettings copied;
            engine.CopyChart(chart, copied);

            MDecZiWei builder;
            builder.BuildReport(chart, copied, b.male);
            for (int p = 0; p < kPalaceCount; ++p) {
                const FourStars transformed = FourTransforms(StemOf(chart.palaces[p].stemBranch), copied);
                const std::array<int, 4> targets = builder.FlyingTargets(p);
                for (int k = 0; k < 4; ++k)
                    EXPECT_TRUE(chart.palaces[targets[k]].stars.Contains(static_cast<uint8_t>(transformed[k])))
                        << b.year << " palace " << p << " kind " << k + 1;
            }
            CheckLinesAgreeWithChart(chart, copied, builder.LastReport());
            ++reports;
        }
    EXPECT_EQ(reports, 18);
}

namespace {

class RecordingTarget final : public ReportTarget {
public:
    void ShowReport(const std::string& t, const std::vector<std::string>& h, int indent) override
    {
        text = t;
        headings = h;
        indentPoints = indent;
        ++shows;
    }
    void Clear() override { ++clears; }

    std::string text;
    std::vector<std::string> headings;
    int indentPoints = -1;
    int shows = 0;
    int clears = 0;
};

}  // namespace

TEST(Report, TheTargetReceivesTextHeadingsAndIndent)
{
    RecordingTarget target;
    ChartData chart = HandChart();
    ChartSettings settings;
    settings.ileft = 24;
    {
        MDecZiWei builder;
        builder.SetTarget(&target);
        builder.BuildReport(chart, settings, true);
        EXPECT_EQ(target.shows, 1);
        EXPECT_EQ(target.text, builder.LastReport());
        EXPECT_EQ(target.headings, MDecZiWei::Headings());
        EXPECT_EQ(target.indentPoints, 24);

        // Every report starts afresh and replaces the last one.
        const std::string first = target.text;
        settings.ileft = 0;
        MoveStars(chart, 4, {6});
        builder.BuildReport(chart, settings, true);
        EXPECT_EQ(target.shows, 2);
        EXPECT_EQ(target.indentPoints, 0);
        EXPECT_EQ(target.text, builder.LastReport());
        EXPECT_NE(target.text, first);

        // The builder keeps its own copy of the chart.
        chart = ChartData{};
        EXPECT_EQ(builder.FlyingTargets(4)[0], 4);
        EXPECT_EQ(target.clears, 0);
    }
    EXPECT_EQ(target.clears, 1) << "the builder clears its pane when it goes";
}
