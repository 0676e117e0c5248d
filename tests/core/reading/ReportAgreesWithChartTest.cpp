// The report read against its chart, as its subject would read it: every clause that names a
// grade, a branch, a star beside another, a transformation or a sex must be true of the chart
// beside it; no section is empty; the sections after the eight are there; and the decade and
// year readings change nothing in the natal ones. The scan reads the printed text only — it knows
// nothing of the clause markers — so a text that states a condition in its general part is caught
// as surely as a marker that asks for the wrong one.
#include "reading/Decziwei.h"
#include "reading/PeriodReport.h"

#include "ReportLines.h"
#include "TempHome.h"
#include "base/Sexagenary.h"
#include "chart/Patterns.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"
#include "engine/Ziweiex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The stars whose names a reading may put beside its own star.
const std::vector<int> kNamedStars = {kZiWei,   kTianJi,  kTaiYang, kWuQu,    kTianTong, kLianZhen, kTianFu,
                                      kTaiYin,  kTanLang, kJuMen,   kTianXiang, kTianLiang, kQiSha,  kPoJun,
                                      kLuCun,   kQingYang, kTuoLuo, kHuoXing, kLingXing, kZuoFu,    kYouBi,
                                      kWenChang, kWenQu,  kTianKui, kTianYue, kTianMa,   kDiJie,    kDiKong};
const std::string kBranchChars = "子丑寅卯辰巳午未申酉戌亥";

// This version splits only at 。, ； and ：, so clauses joined by commas are read as one sentence.
// Empty pieces are dropped.
std::vector<std::string> Sentences(const std::string& text)
{
    static const std::regex stop("。|；|：");
    std::vector<std::string> out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), stop, -1), end; it != end; ++it)
        if (!it->str().empty()) out.push_back(*it);
    return out;
}

// Each branch name is one three-byte character. The result is compared with PalaceBranch, and -1
// means not a branch.
int BranchNumber(const std::string& ch)
{
    for (int b = 0; b < 12; ++b)
        if (kBranchNames[b] == ch) return b;
    return -1;
}

// The Scanner keeps references to the chart and settings, so both must outlive it.
class Scanner {
public:
    Scanner(const ChartData& chart, const ChartSettings& settings, bool male) : chart_(chart), settings_(settings), male_(male)
    {
        // year_ holds the birth year's four transformations, taken from the year pillar's stem.
        // YearKind reads it for every transformation check.
        year_ = FourTransforms(StemOf(chart.yearPillar), settings);
    }

    // What the report says that the chart does not have, one line each.
    std::vector<std::string> Scan(const std::string& report)
    {
        // Faults are reset on each call, so one Scanner can scan several reports.
        faults_.clear();
        std::string heading;
        int section = -1;      // natal palace of the section's ★ lines
        bool borrowing = false;
        for (const std::string& line : Lines(report)) {
            if (line.empty()) continue;
            // A heading ends in a full-width colon and has no dash, and it does not start with ★,
            // ☆ or a space. "经济财富：" is one. Pattern lines such as "★七杀朝斗格：" start with ★ and fall
            // through to the ★ checks.
            if (line.ends_with("：") && line.find("-") == std::string::npos && !line.starts_with("★") &&
                !line.starts_with("☆") && !line.starts_with(" ")) {
                heading = line;
                section = SectionPalace(heading);
                borrowing = false;
                continue;
            }
            // Any "{" left in the text means a clause marker was not resolved.
            if (line.find('{') != std::string::npos) Fault(line, "a clause marker reached the report");
            // These four checks run on every non-heading line, ★ lines included.
            CheckSex(line);
            CheckGradesInBrackets(line);
            CheckBranchesInBrackets(line);
            CheckStarInPalace(line);
            // A ☆借对宫 line makes the ★ lines after it read the opposite palace. The next ☆ or plain
            // line, or the next heading, ends this.
            if (line.starts_with("☆借对宫")) {
                borrowing = true;
                continue;
            }
            if (!line.starts_with("★")) {
                borrowing = false;
                CheckYearTransformLine(line);
                continue;
            }
            CheckStarLine(line, section, borrowing, heading);
        }
        return faults_;
    }

private:
    // This maps a section heading to the natal palace whose stars its ★ lines read. Other headings
    // give -1, and then a ★ line's own palace title is used.
    int SectionPalace(const std::string& heading) const
    {
        static const std::map<std::string, int> palaces = {
            {"经济财富：", 4}, {"事业地位：", 8}, {"婚姻择偶：", 2}, {"体质健康：", 5}, {"祖业房产：", 9},
            {"父母家人：", 11}, {"子女后代：", 3}, {"人际交往：", 6}, {"命宫与身宫：", 0}};
        const auto it = palaces.find(heading);
        return it == palaces.end() ? -1 : it->second;
    }
    int PalaceOf(int star) const
    {
        // Returns the first palace holding the star, or -1 when the chart lacks it.
        for (int p = 0; p < kPalaceCount; ++p)
            if (chart_.palaces[p].stars.Contains(static_cast<uint8_t>(star))) return p;
        return -1;
    }
    int Grade(int star) const
    {
        const int p = PalaceOf(star);
        // A star not on the chart gets grade 0. Otherwise the grade depends on the palace's branch
        // and the chosen table.
        return p < 0 ? 0 : StarGrade(star, PalaceBranch(chart_, p), settings_.miaoxian);
    }
    int YearKind(int star) const { return TransformKind(star, year_); }
    void Fault(const std::string& line, const std::string& why) { faults_.push_back(why + "：" + line); }

    void CheckSex(const std::string& line)
    {
        if (line.find("男命") != std::string::npos && !male_) Fault(line, "男命 in a woman's report");
        if (line.find("女命") != std::string::npos && male_) Fault(line, "女命 in a man's report");
    }

    // "七杀（庙）": the grade the chart gives.
    void CheckGradesInBrackets(const std::string& line)
    {
        for (int star : kNamedStars) {
            const std::string name(Star(star).name);
            for (size_t at = line.find(name + "（"); at != std::string::npos; at = line.find(name + "（", at + 1)) {
                // The full-width bracket is three UTF-8 bytes, so the grade character starts three
                // bytes after the name and is itself three bytes.
                const std::string grade = line.substr(at + name.size() + 3, 3);
                const std::string_view expected = GradeName(Grade(star), settings_.miaoxian != 0);
                // Only one of the six grade characters is compared. Any other text in the brackets
                // is left alone.
                if (std::string("庙旺闲得平陷").find(grade) != std::string::npos && grade != expected)
                    Fault(line, name + " is " + std::string(expected) + ", not " + grade);
            }
        }
    }

    // "财帛宫（午）", "本命田宅宫（乙亥）": the branch of that natal palace.
    void CheckBranchesInBrackets(const std::string& line)
    {
        // Example: "本命田宅宫（乙亥）" captures 田宅宫 and 亥. The stem is optional, and the title must touch
        // the bracket. That is why "☆命宫在子（壬申）" in the scan test raises nothing here.
        static const std::regex bracket("(?:本命)?(命宫|兄弟宫|夫妻宫|子女宫|财帛宫|疾厄宫|迁移宫|仆役宫|官禄宫|田宅宫|福德宫|父母宫)（"
                                        "(?:甲|乙|丙|丁|戊|己|庚|辛|壬|癸)?(子|丑|寅|卯|辰|巳|午|未|申|酉|戌|亥)）");
        // A line with no 的 at all, or with any 本命, is read as naming natal palaces. Otherwise its
        // brackets belong to a period's palaces and are not checked.
        const bool natal = line.find("的" ) == std::string::npos || line.find("本命") != std::string::npos;
        for (std::sregex_iterator it(line.begin(), line.end(), bracket), end; it != end; ++it) {
            const std::string prefix = line.substr(0, static_cast<size_t>(it->position()));
            // A title right after 的 without its own 本命, as in "大限的官禄宫", is a period palace, so it
            // is skipped.
            if (prefix.ends_with("的") && !it->str().starts_with("本命")) continue;  // a period's palace
            const int palace = PalaceTitled((*it)[1].str());
            if (natal && PalaceBranch(chart_, palace) != BranchNumber((*it)[2].str()))
                Fault(line, (*it)[1].str() + " does not stand at " + (*it)[2].str());
        }
    }

    // "廉贞在夫妻宫", "化禄天机入本命仆役宫": the star stands in that natal palace.
    void CheckStarInPalace(const std::string& whole)
    {
        // The subject of a reading ("★七杀在命宫-") is checked with the reading.
        const size_t dash = whole.find('-');
        // For ★ lines the subject before the first dash is dropped, and only the reading's text is
        // searched.
        const std::string line = whole.starts_with("★") && dash != std::string::npos ? whole.substr(dash + 1) : whole;
        for (int star : kNamedStars) {
            const std::string name(Star(star).name);
            // Example: "化禄天机入本命仆役宫" yields 仆役宫 as group 2.
            static const std::regex in("(在|入本命|入)(命宫|兄弟宫|夫妻宫|子女宫|财帛宫|疾厄宫|迁移宫|仆役宫|官禄宫|田宅宫|福德宫|父母宫)");
            for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
                const std::string after = line.substr(at + name.size(), 40);
                std::smatch m;
                // Position 0 requires the phrase to follow the name directly: "廉贞在夫妻宫" is checked,
                // while a name followed by other words and then 在 is not.
                if (!std::regex_search(after, m, in) || m.position() != 0) continue;
                // A name preceded by 借对宫 is a borrowed star and does not stand in the named
                // palace.
                if (line.substr(0, at).ends_with("借对宫")) continue;
                if (PalaceOf(star) != PalaceTitled(m[2].str())) Fault(whole, name + " is not in " + m[2].str());
            }
        }
    }

    // "☆化禄：廉贞在夫妻宫（午）。": the birth year's transformation of that star.
    void CheckYearTransformLine(const std::string& line)
    {
        // The lazy capture stops at the first 在, so "☆化忌：太阳在田宅宫（亥）" captures 太阳.
        static const std::regex yearTransform("^☆化(禄|权|科|忌)：(.+?)在");
        std::smatch m;
        if (!std::regex_search(line, m, yearTransform)) return;
        const int star = StarNamed(m[2].str());
        int kind = 1;
        while (kind <= 4 && kTransformLabels[kind] != m[1].str()) ++kind;
        if (YearKind(star) != kind) Fault(line, m[2].str() + " does not take 化" + m[1].str());
    }

    // "★七杀朝斗格：": the chart has the pattern.
    void CheckPatternHeading(const std::string& line)
    {
        // The name is everything between ★ and the first 格：, and HasPattern decides it.
        static const std::regex pattern("^★(.+?)格：");
        std::smatch m;
        if (!std::regex_search(line, m, pattern)) return;
        if (!HasPattern(chart_, settings_, m[1].str())) Fault(line, "the chart has no " + m[1].str());
    }

    // A reading of a star in a palace: the star stands there (or opposite, when borrowed), and
    // every grade, branch, star and transformation its sentences name is true of the chart.
    void CheckStarLine(const std::string& line, int section, bool borrowing, const std::string& heading)
    {
        static const std::regex inPalace("^★(.+?)在(命宫|兄弟宫|夫妻宫|子女宫|财帛宫|疾厄宫|迁移宫|仆役宫|官禄宫|田宅宫|福德宫|父母宫)-");
        static const std::regex inPeriod("^★(.+?)坐(大限|流年)命宫-");
        static const std::regex periodLife("^★(大限|流年)命宫在本命(.+?)-");
        static const std::regex body("^★身宫在(.+?)-");
        static const std::regex patternLine("^★(.+?)格：");
        std::smatch m;
        int star = 0, palace = -1;
        // Pattern lines have no dash and match none of the reading forms, so they are handled
        // first. Without that they would count as a ★ line of no known form.
        if (std::regex_search(line, m, patternLine)) {
            CheckPatternHeading(line);
            return;
        }
        if (std::regex_search(line, m, body)) {
            palace = PalaceTitled(m[1].str());
            // The Body palace is found through its branch, and that branch's palace must be the
            // one named.
            if (palace != PalaceAt(chart_, BranchOf(chart_.bodyPalace))) Fault(line, "the Body palace is elsewhere");
        } else if (std::regex_search(line, m, inPalace)) {
            star = StarNamed(m[1].str());
            palace = PalaceOf(star);
            // The section's palace overrides the title in the line. Example: inside 经济财富 a ★ line
            // must read a star in palace 4 whatever title it carries.
            const int said = section >= 0 ? section : PalaceTitled(m[2].str());
            // When borrowing, the star must stand opposite: for section 4 it must be in palace 10.
            if (palace != (borrowing ? (said + 6) % 12 : said))
                Fault(line, m[1].str() + " does not stand where " + heading + " reads it");
        } else if (std::regex_search(line, m, inPeriod)) {
            star = StarNamed(m[1].str());
            palace = PalaceOf(star);
        } else if (std::regex_search(line, m, periodLife)) {
            // A period's life line has no star, so only branch and star-placement sentences are
            // checked against the named natal palace.
            palace = PalaceTitled(m[2].str());
        } else {
            Fault(line, "a ★ line of no known form");
            return;
        }
        const std::string text = line.substr(line.find("-") + 1);
        for (const std::string& sentence : Sentences(text)) CheckSentence(line, sentence, star, palace);
    }

    void CheckSentence(const std::string& line, const std::string& sentence, int subject, int palace)
    {
        // palace is -1 when the reading's star is not on the chart, and then nothing further is
        // checked.
        if (palace < 0) return;
        // Grades: "居庙旺", "落陷" … of the star named just before, or of the reading's star.
        static const std::regex gradeWord("居庙旺|居庙|居旺|庙旺|入庙|落陷|陷地");
        for (std::sregex_iterator it(sentence.begin(), sentence.end(), gradeWord), end; it != end; ++it) {
            int star = subject;
            size_t nearest = 0;
            for (int s : kNamedStars) {
                // rfind from the grade word's position finds each star's last mention at or before
                // it. Storing at + 1 lets a name at byte 0 still beat the start value 0. If no
                // star is named and the line has no subject, the word is skipped.
                const size_t at = sentence.rfind(std::string(Star(s).name), static_cast<size_t>(it->position()));
                if (at != std::string::npos && at + 1 > nearest) {
                    nearest = at + 1;
                    star = s;
                }
            }
            if (star == 0) continue;
            const int grade = Grade(star);
            const std::string w = it->str();
            // Grade 1 is 庙, 2 is 旺 and 5 is 陷. 居庙旺 and 庙旺 accept 1 or 2. So on the 1984 chart
            // "七杀居庙旺" passes and "七杀落陷" fails.
            const bool ok = w == "落陷" || w == "陷地" ? grade == 5
                            : w == "居庙" || w == "入庙" ? grade == 1
                            : w == "居旺"                ? grade == 2
                                                         : grade == 1 || grade == 2;
            if (!ok) Fault(line, std::string(Star(star).name) + " is not " + w + "（" + sentence + "）");
        }
        // Branches: "于寅", "居子午" … name the branch of the reading's palace.
        for (size_t at = 0; at < sentence.size(); at += 3) {
            const std::string ch = sentence.substr(at, 3);
            if (std::string("于居坐落").find(ch) == std::string::npos || ch.size() < 3) continue;
            std::set<int> branches;
            size_t next = at + 3;
            // This collects a run of branches joined by 、: "于子、午" gives {子, 午}.
            while (next + 3 <= sentence.size()) {
                const int b = BranchNumber(sentence.substr(next, 3));
                if (b >= 0) branches.insert(b);
                else if (sentence.substr(next, 3) != "、") break;
                next += 3;
            }
            if (branches.empty()) continue;
            const std::string follow = next < sentence.size() ? sentence.substr(next, 3) : "";
            // After the run must come the end of the sentence or one of 宫地位，、）二. Otherwise the
            // branch characters belong to another word, and the run is skipped.
            if (!follow.empty() && std::string("宫地位，、）二").find(follow) == std::string::npos) continue;
            // Example: the 1984 命宫 stands at 申, so "坐命于申" passes and "坐命于子、午" fails.
            if (!branches.contains(PalaceBranch(chart_, palace))) Fault(line, "a branch the palace does not stand at（" + sentence + "）");
        }
        // Stars: beside the reading's star in its palace (同宫), on its sides (夹), opposite (对宫),
        // or else in its 三方四正; names joined by 或 are alternatives.
        const bool same = sentence.find("同宫") != std::string::npos || sentence.find("同度") != std::string::npos;
        const bool flank = sentence.find("夹") != std::string::npos;
        const bool opposite = sentence.find("对宫") != std::string::npos;
        std::vector<int> allowed;
        // The first matching cue decides: 同宫/同度 means the same palace, 夹 the two neighbours, 对宫
        // the opposite palace. With no cue, the palace plus those 4, 8 and 6 on are allowed.
        if (same) allowed = {palace};
        else if (flank) allowed = {(palace + 1) % 12, (palace + 11) % 12};
        else if (opposite) allowed = {(palace + 6) % 12};
        else allowed = {palace, (palace + 4) % 12, (palace + 8) % 12, (palace + 6) % 12};
        bool anyAlternative = false, hasAlternatives = false;
        for (int s : kNamedStars) {
            if (s == subject) continue;
            const std::string name(Star(s).name);
            // Only the first mention of each star is tested.
            const size_t at = sentence.find(name);
            if (at == std::string::npos) continue;
            // 或 on either side makes the name an alternative. "擎羊或火星" passes because 火星 sits in
            // the 1984 命宫, while "擎羊或陀罗" fails because neither does.
            const bool alternative = sentence.substr(at + name.size(), 3) == "或" || (at >= 3 && sentence.substr(at - 3, 3) == "或");
            const bool there = std::ranges::find(allowed, PalaceOf(s)) != allowed.end();
            if (alternative) {
                hasAlternatives = true;
                anyAlternative = anyAlternative || there;
            } else if (!there) {
                Fault(line, name + " is not where the sentence puts it（" + sentence + "）");
            }
        }
        if (hasAlternatives && !anyAlternative) Fault(line, "none of the alternatives is there（" + sentence + "）");
        // Transformations: "太阳化忌" — that star takes it in the birth year (a period's line
        // speaks of its own stem and is left to its own test).
        if (line.find("大限") != std::string::npos || line.find("流年") != std::string::npos) return;
        for (int s : kNamedStars)
            for (int k = 1; k <= 4; ++k) {
                const std::string said = std::string(Star(s).name) + "化" + std::string(kTransformLabels[k]);
                // Example: in 1984 "太阳化忌" passes and "太阳化禄" fails.
                if (sentence.find(said) != std::string::npos && YearKind(s) != k) Fault(line, said + "（" + sentence + "）");
            }
        const std::string ownJi = "化忌";
        if (subject != 0 && sentence.starts_with(std::string(Star(subject).name) + ownJi) && YearKind(subject) != 4)
            Fault(line, "the star takes no 化忌");
    }

    const ChartData& chart_;
    const ChartSettings& settings_;
    bool male_;
    FourStars year_{};
    std::vector<std::string> faults_;
};

// lunar defaults to false, so the date is read as solar unless set.
struct Birth {
    int year, month, day, hour, minute;
    bool male;
    bool lunar = false;
};

// The five births the report was read for.
const Birth kFiveBirths[] = {
    {1984, 2, 5, 12, 30, true}, {1990, 7, 15, 3, 10, false}, {1965, 11, 30, 22, 45, true, true},
    {2001, 1, 1, 0, 10, false}, {1949, 10, 1, 15, 0, true},
};

class ReportAgainstChart : public ::testing::Test {
protected:
    bool Cast(const Birth& b, const ChartSettings& settings)
    {
        // Settings are fixed before casting, so the grade table and the other options shape this
        // chart.
        engine.FixSettings(settings);
        ChartInput in;
        in.birth = {static_cast<int16_t>(b.year), static_cast<int16_t>(b.month), static_cast<int16_t>(b.day),
                    static_cast<int16_t>(b.hour), static_cast<int16_t>(b.minute)};
        in.isLunar = b.lunar;
        in.isMale = b.male;
        return engine.CastNatal(in);
    }
    std::string Report(bool male)
    {
        ChartData chart;
        ChartSettings settings;
        // The report is built from copies of the chart and settings. The Scanner reads the
        // engine's own, which are the same chart.
        engine.CopyChart(chart, settings);
        MDecZiWei builder;
        builder.BuildReport(chart, settings, male);
        return builder.LastReport();
    }
    void ExpectAgrees(const std::string& report, bool male, const std::string& what)
    {
        Scanner scanner(engine.chart(), engine.settings(), male);
        for (const std::string& fault : scanner.Scan(report)) ADD_FAILURE() << what << "：" << fault;
    }

    TempHome home;
    MZiWeiEx engine{home.path()};
};

}  // namespace

// The scan itself, on lines that say what the 1984 chart does not have: its 命宫 at 申 holds
// 七杀 (庙 in the first table) and 火星; 财帛 at 辰 贪狼 (旺) and 铃星; 太阳 (陷, 化忌) in
// 田宅 at 亥; 天府 (庙) with 紫微 in 迁移 at 寅; the man's Body palace is 命宫.
TEST_F(ReportAgainstChart, TheScanFindsWhatTheChartLacks)
{
    ASSERT_TRUE(Cast(kFiveBirths[0], {}));
    // Each line is paired with whether the scan should find nothing in it. The last line checks
    // that a leaked "{" marker is caught.
    const std::vector<std::pair<std::string, bool>> lines = {
        {"★七杀在命宫-七杀居庙旺，将星得地。", true},
        {"★七杀在命宫-七杀落陷，冲动招祸。", false},
        {"★七杀在命宫-七杀坐命于申，主有贵人。", true},
        {"★七杀在命宫-七杀坐命于子、午，主有贵人。", false},
        {"★七杀在命宫-又与火星同宫，性急。", true},
        {"★七杀在命宫-又与擎羊同宫，性急。", false},
        {"★七杀在命宫-对宫紫微、天府相照。", true},
        {"★七杀在命宫-对宫武曲、天府相照。", false},
        {"★七杀在命宫-又逢擎羊或火星，性急。", true},
        {"★七杀在命宫-又逢擎羊或陀罗，性急。", false},
        {"★贪狼在财帛宫-贪狼与铃星同宫，成铃贪之局。", true},
        {"★贪狼在命宫-贪狼坐命。", false},
        {"★太阳在田宅宫-太阳化忌，房产易起纠纷。", true},
        {"★太阳在田宅宫-太阳化禄，房产增值。", false},
        {"★太阳在田宅宫-太阳居旺，家道光明。", false},
        {"☆命宫在申（壬申），七杀（庙）坐守。", true},
        {"☆命宫在申（壬申），七杀（旺）坐守。", false},
        {"☆命宫在子（壬申），七杀（庙）坐守。", true},
        {"☆化忌：太阳在田宅宫（亥）。", true},
        {"☆化忌：太阴在田宅宫（亥）。", false},
        {"☆化禄：廉贞在财帛宫（辰）。", false},
        {"★身宫在命宫-命身同宫。", true},
        {"★身宫在财帛宫-身宫落财帛宫。", false},
        {"★七杀朝斗格：本盘七杀在命宫（申）。", true},
        {"★紫府同宫格：本盘紫微在命宫（申）。", false},
        {"★廉贞在夫妻宫-男命尤须留意。", true},
        {"★廉贞在夫妻宫-女命尤须留意。", false},
        {"★七杀在命宫-总论。{庙}居庙。", false},
    };
    for (const auto& [line, agrees] : lines) {
        // A fresh Scanner is made for each line, so faults from one line never carry into the
        // next.
        Scanner scanner(engine.chart(), engine.settings(), true);
        // The trailing newline makes Lines yield the single line.
        EXPECT_EQ(scanner.Scan(line + "\n").empty(), agrees) << line;
    }
}

TEST_F(ReportAgainstChart, TheFiveBirthsUnderBothGradeTables)
{
    for (const Birth& b : kFiveBirths)
        for (uint8_t table : {0, 1}) {
            ChartSettings settings;
            settings.miaoxian = table;
            ASSERT_TRUE(Cast(b, settings)) << engine.lastError();
            const std::string report = Report(b.male);
            const std::string what = std::to_string(b.year) + "-" + std::to_string(b.month) + "-" + std::to_string(b.day) +
                                     " table " + std::to_string(table);
            ExpectAgrees(report, b.male, what);
            // Every heading MDecZiWei lists must have at least one line.
            for (const std::string& heading : MDecZiWei::Headings()) {
                const std::vector<std::string> lines = SectionLines(report, heading);
                EXPECT_FALSE(lines.empty()) << what << " " << heading << " is empty";
            }
            // The eight sections: a palace without a main star has its note, one with them a ★ line each.
            for (const auto& [heading, palace] : std::vector<std::pair<std::string, int>>{
                     {"经济财富：", 4}, {"事业地位：", 8}, {"婚姻择偶：", 2}, {"体质健康：", 5},
                     {"祖业房产：", 9}, {"父母家人：", 11}, {"子女后代：", 3}, {"人际交往：", 6}}) {
                const std::vector<std::string> lines = SectionLines(report, heading);
                int mains = 0;
                // Only stars of the Main group count. The section's first line must carry 无主星
                // exactly when that count is zero.
                for (int i = 0; i < engine.chart().palaces[palace].stars.count; ++i)
                    mains += Star(engine.chart().palaces[palace].stars.stars[i]).group == StarGroup::Main;
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines[0].find("无主星") != std::string::npos, mains == 0) << what << " " << heading;
            }
        }
}

TEST_F(ReportAgainstChart, ManyBirthsBothSexesBothTables)
{
    int reports = 0;
    for (int i = 0; i < 160; ++i) {
        // Births spread over 1935–2025, every double hour and every month.
        const Birth b{1935 + (i * 7) % 91, 1 + (i * 5) % 12, 1 + (i * 11) % 28, (i * 3) % 24, (i * 13) % 60, i % 2 == 0};
        ChartSettings settings;
        // The grade table changes every two births: i = 0, 1 use 0, and i = 2, 3 use 1.
        settings.miaoxian = static_cast<uint8_t>(i / 2 % 2);
        // tg5 is set when i is divisible by 3, tg7 cycles 0, 1, 2, and showfu is 0 on every fifth
        // birth.
        settings.tg5 = static_cast<uint8_t>(i % 3 == 0);
        settings.tg7 = static_cast<uint8_t>(i % 3);
        settings.showfu = static_cast<uint8_t>(i % 5 != 0);
        ASSERT_TRUE(Cast(b, settings)) << engine.lastError();
        // One chart, cast with the birth's own sex, is read once as a man's report and once as a
        // woman's.
        for (bool male : {true, false}) {
            ExpectAgrees(Report(male), male, std::to_string(b.year) + "-" + std::to_string(b.month) + "-" +
                                                 std::to_string(b.day) + " " + std::to_string(b.hour) + "时");
            ++reports;
        }
    }
    // 160 births × 2 sexes = 320 reports.
    EXPECT_EQ(reports, 320);
}

TEST_F(ReportAgainstChart, TheDecadeAndYearReadingsAgreeWithTheChart)
{
    for (const Birth& b : kFiveBirths) {
        ASSERT_TRUE(Cast(b, {})) << engine.lastError();
        const std::string natal = Report(b.male);
        for (int year : {2010, 2026}) {
            ASSERT_TRUE(engine.CastAnnual({static_cast<int16_t>(year), 6, 1, 12, 0}, 0)) << engine.lastError();
            // Casting an annual chart must leave the natal report word for word the same.
            EXPECT_EQ(Report(b.male), natal) << "an annual chart changes nothing in the natal report";
            const std::string period =
                BuildPeriodReport(engine.chart(), engine.settings(), b.male, FocusOfAnnual(engine.chart(), engine.annual()));
            ExpectAgrees(period, b.male, std::to_string(b.year) + " in " + std::to_string(year));
            EXPECT_FALSE(SectionLines(period, "大限运势：").empty());
            EXPECT_FALSE(SectionLines(period, "流年运势：").empty());
        }
    }
}
