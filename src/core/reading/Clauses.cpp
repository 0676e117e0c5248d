#include "reading/Clauses.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Index 0 is empty so that each index equals its grade digit 1..5; CharSet searches only 1..5, so
// the empty entry never matches.
constexpr std::string_view kGradeChars[] = {"", "庙", "旺", "得", "平", "陷"};
constexpr std::string_view kYearTransforms[] = {"化禄", "化权", "化科", "化忌"};

// Stand-ins for the star of a birth-year transformation, after the star identifiers.
constexpr int kYearTransformBase = 1000;

const std::map<std::string_view, std::vector<int>>& Groups()
{
    static const std::map<std::string_view, std::vector<int>> groups = {
        {"煞", {kQingYang, kTuoLuo, kHuoXing, kLingXing, kDiKong, kDiJie}},
        {"吉", {kZuoFu, kYouBi, kWenChang, kWenQu, kTianKui, kTianYue}},
        {"禄", {kLuCun, kYearTransformBase + 1}},
        {"辅弼", {kZuoFu, kYouBi}},
        {"昌曲", {kWenChang, kWenQu}},
        {"魁钺", {kTianKui, kTianYue}},
        {"羊陀", {kQingYang, kTuoLuo}},
        {"火铃", {kHuoXing, kLingXing}},
        {"空劫", {kDiKong, kDiJie}},
    };
    return groups;
}

// The stars a name stands for; empty for an unknown name.
std::vector<int> NameStars(std::string_view name)
{
    for (const StarRow& row : kStars)
        if (row.name == name) return {row.id};
    for (int k = 0; k < 4; ++k)
        if (kYearTransforms[k] == name) return {kYearTransformBase + k + 1};
    const auto it = Groups().find(name);
    return it == Groups().end() ? std::vector<int>{} : it->second;
}

// Splits a UTF-8 text into its characters.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the character's length: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, otherwise four. A CJK character has a lead byte in 0xE0..0xEF, so it takes
        // three bytes.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Empty parts are kept. "A||B" gives "A", "", "B", and a text without the separator gives itself
// as the only part.
std::vector<std::string_view> Split(std::string_view text, char by)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A set of grade digits or of branch numbers written as characters; nullopt when a character
// is neither.
std::optional<std::vector<int>> CharSet(std::string_view token, bool grades)
{
    // Every character of the token must be a grade (or a branch). A mixed token such as "庙子"
    // yields nullopt, so Holds goes on to try the "kind:names" form. 闲 and 得 both give grade 3.
    std::vector<int> set;
    for (std::string_view ch : Characters(token)) {
        int found = -1;
        if (grades) {
            for (int g = 1; g <= 5; ++g)
                if (kGradeChars[g] == ch) found = g;
            if (ch == "闲") found = 3;
        } else {
            for (int b = 0; b < 12; ++b)
                if (kBranchNames[b] == ch) found = b;
        }
        if (found < 0) return std::nullopt;
        set.push_back(found);
    }
    return set;
}

class Evaluator {
public:
    explicit Evaluator(const TextSubject& s) : s_(s)
    {
        if (s_.chart && s_.settings) year_ = FourTransforms(StemOf(s_.chart->yearPillar), *s_.settings);
    }

    // The star a stand-in or a star identifier means in this chart.
    int Resolve(int star) const
    {
        return star > kYearTransformBase ? year_[star - kYearTransformBase - 1] : star;
    }
    bool InPalace(int star, int palace) const
    {
        if (!s_.chart) return false;
        const int id = Resolve(star);
        // The text's own star is never counted, so 同:紫微 in a text about 紫微 asks for another
        // 紫微-named star. FloorMod wraps palace −1 to 11 and 16 to 4.
        return id != s_.star && s_.chart->palaces[FloorMod(palace, 12)].stars.Contains(static_cast<uint8_t>(id));
    }
    // Whether any star of a name stands in one of the palaces; appends the main stars found.
    bool NameIn(const std::vector<int>& stars, const std::vector<int>& palaces, std::vector<int>* mains) const
    {
        // The loops never stop at the first hit, so every main star found gets appended. A star
        // found in two of the palaces is appended twice.
        bool any = false;
        for (int star : stars)
            for (int palace : palaces)
                if (InPalace(star, palace)) {
                    any = true;
                    const int id = Resolve(star);
                    if (mains && Star(id).group == StarGroup::Main) mains->push_back(id);
                }
        return any;
    }

    // Whether one condition holds; nullopt for a condition that cannot be read.
    std::optional<bool> Holds(std::string_view token, TextPiece& piece) const
    {
        // Tried in order: sex, 独, the transformations, a grade set, a branch set, then
        // "kind:names". 男 and 女 never yield nullopt, even without a chart.
        if (token == "男") return s_.male;
        if (token == "女") return !s_.male;
        if (token == "独") return s_.chart && s_.palace >= 0 && !OtherMainStar();
        for (int k = 0; k < 4; ++k)
            if (token == kYearTransforms[k]) {
                // asksJi records that the condition asks for 化忌, whether or not it holds.
                if (k == 3) piece.asksJi = true;
                return s_.star != 0 && s_.chart && Resolve(kYearTransformBase + k + 1) == s_.star;
            }
        if (const auto grades = CharSet(token, true)) {
            // Grade() gives 0 when the star, palace, chart or settings is missing. 0 is never in a
            // grade set, so the condition then fails.
            piece.asksGrade = true;
            return std::ranges::find(*grades, Grade()) != grades->end();
        }
        if (const auto branches = CharSet(token, false))
            return s_.palace >= 0 && std::ranges::find(*branches, Branch()) != branches->end();
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        return Relation(token.substr(0, colon), token.substr(colon + 1), piece);
    }

private:
    int Branch() const { return PalaceBranch(*s_.chart, s_.palace); }
    int Grade() const
    {
        if (s_.star == 0 || s_.palace < 0 || !s_.chart || !s_.settings) return 0;
        return StarGrade(s_.star, Branch(), s_.settings->miaoxian);
    }
    bool OtherMainStar() const
    {
        // Holds calls this only after checking the chart and palace >= 0.
        const StarList& list = s_.chart->palaces[s_.palace].stars;
        for (int i = 0; i < list.count; ++i)
            if (list.stars[i] != s_.star && Star(list.stars[i]).group == StarGroup::Main) return true;
        return false;
    }

    std::optional<bool> Relation(std::string_view kind, std::string_view names, TextPiece& piece) const
    {
        // '+' joins names that must all match and '|' names of which any may match; a token mixing
        // both yields nullopt. A single name has neither, so "any of one" applies.
        const bool all = names.find('+') != std::string_view::npos;
        if (all && names.find('|') != std::string_view::npos) return std::nullopt;
        std::vector<std::vector<int>> items;
        for (std::string_view name : Split(names, all ? '+' : '|')) {
            std::vector<int> stars = NameStars(name);
            if (stars.empty()) return std::nullopt;
            if (name == "化忌") piece.asksJi = true;
            items.push_back(std::move(stars));
        }
        const int p = s_.palace;
        // The kind and the 夹 form are checked before the chart. That lets ClauseFaults, which has
        // no chart, still receive nullopt for them while readable conditions return false.
        const bool known = kind == "夹" || kind == "同" || kind == "会" || kind == "对";
        // 夹 takes one name or two joined by '+'. "夹:A|B" or three names yield nullopt.
        if (!known || (kind == "夹" && (items.size() > 2 || (items.size() == 2 && !all)))) return std::nullopt;
        if (p < 0 || !s_.chart) return false;
        if (kind == "夹") {
            // One name may stand in either neighbour; two need A at p+1 and B at p−1, or the
            // reverse. At p = 0 the neighbours are 1 and −1, which InPalace wraps to 11.
            if (items.size() == 1) return NameIn(items[0], {p + 1, p - 1}, nullptr);
            return (NameIn(items[0], {p + 1}, nullptr) && NameIn(items[1], {p - 1}, nullptr)) ||
                   (NameIn(items[0], {p - 1}, nullptr) && NameIn(items[1], {p + 1}, nullptr));
        }
        // 会 uses the four palaces of SanFangSiZheng; 对 uses p+6, which InPalace wraps (p = 10
        // gives 4).
        const std::vector<int> palaces = kind == "同" ? std::vector<int>{p} : kind == "会" ? SanFangSiZheng(p) : std::vector<int>{p + 6};
        // Only 同 conditions collect the main stars found into the piece.
        std::vector<int>* mains = kind == "同" ? &piece.pairedMainStars : nullptr;
        bool any = false, every = true;
        for (const std::vector<int>& item : items) {
            const bool in = NameIn(item, palaces, mains);
            any = any || in;
            every = every && in;
        }
        return all ? every : any;
    }

    // A reference: the TextSubject must outlive the Evaluator.
    const TextSubject& s_;
    FourStars year_{};
};

struct Line {
    std::string_view conditions;  // between the braces; empty for a general line
    std::string_view text;
    bool clause = false;
    bool closed = true;
};

Line ReadLine(std::string_view line)
{
    // A line without a leading '{' is general, with no conditions. A '{' without '}' makes an
    // unclosed clause, which PiecesForChart drops and ClauseFaults reports.
    if (!line.starts_with('{')) return {{}, line, false, true};
    const size_t close = line.find('}');
    if (close == std::string_view::npos) return {{}, line, true, false};
    // The text after '}' is kept as it stands, leading blanks included.
    return {line.substr(1, close - 1), line.substr(close + 1), true, true};
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        // A CR LF pair leaves an empty line between its two characters, and empty lines are
        // dropped, so blank lines vanish.
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> Tokens(std::string_view conditions)
{
    std::vector<std::string_view> tokens;
    for (std::string_view t : Split(conditions, ' '))
        if (!t.empty()) tokens.push_back(t);
    return tokens;
}

// A lone "+" or "-" is not a claim; it goes to Holds and is read as an unknown condition.
bool IsClaim(std::string_view token) { return token.size() > 1 && (token[0] == '+' || token[0] == '-'); }

}  // namespace

std::vector<int> SanFangSiZheng(int palace)
{
    // Order is self, +4, +8, then opposite, each wrapped into 0..11; for example, 10 gives 10, 2,
    // 6, 4.
    return {FloorMod(palace, 12), FloorMod(palace + 4, 12), FloorMod(palace + 8, 12), FloorMod(palace + 6, 12)};
}

std::vector<TextPiece> PiecesForChart(std::string_view text, const TextSubject& subject)
{
    const Evaluator evaluator(subject);
    std::vector<TextPiece> pieces;
    for (std::string_view raw : Lines(text)) {
        const Line line = ReadLine(raw);
        TextPiece piece;
        piece.general = !line.clause;
        piece.text = std::string(line.text);
        // Every token is still evaluated after one fails, so the asks flags and pairedMainStars
        // reflect all of a line's conditions.
        bool holds = line.closed;
        for (std::string_view token : Tokens(line.conditions)) {
            if (IsClaim(token)) {
                // With several claims on a line, the last one wins.
                piece.claimSign = token[0] == '+' ? 1 : -1;
                piece.claimTopic = std::string(token.substr(1));
                continue;
            }
            const bool negated = token.starts_with('!');
            const std::optional<bool> h = evaluator.Holds(negated ? token.substr(1) : token, piece);
            // An unreadable condition fails even when negated. A negated condition holds only when
            // it reads as false.
            if (!h || *h == negated) holds = false;
        }
        // A clause such as "{男}" with no text after the braces is dropped even when it holds.
        if (holds && !piece.text.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::string TextForChart(std::string_view text, const TextSubject& subject)
{
    std::string out;
    for (const TextPiece& piece : PiecesForChart(text, subject)) {
        // A clause is appended straight onto the text before it, while a general line starts a new
        // paragraph after CR LF. For a male subject, "A", "{男}B", "C" give "AB\r\nC".
        if (piece.general && !out.empty()) out += "\r\n";
        out += piece.text;
    }
    return out;
}

std::vector<std::string> ClauseFaults(std::string_view text)
{
    std::vector<std::string> faults;
    // The default subject has no chart or star, so readable conditions give true or false, and
    // only nullopt marks a fault.
    const TextSubject none;
    const Evaluator evaluator(none);
    for (std::string_view raw : Lines(text)) {
        const Line line = ReadLine(raw);
        // The conditions of an unclosed line are not checked further.
        if (!line.closed) {
            faults.push_back("未闭合的条件：" + std::string(raw));
            continue;
        }
        if (line.clause && line.text.empty()) faults.push_back("条件后没有文字：" + std::string(raw));
        for (std::string_view token : Tokens(line.conditions)) {
            if (IsClaim(token)) continue;
            TextPiece scratch;
            if (!evaluator.Holds(token.starts_with('!') ? token.substr(1) : token, scratch))
                faults.push_back("读不懂的条件「" + std::string(token) + "」：" + std::string(raw));
        }
    }
    return faults;
}
