/*
 * Turns the words of one query condition into a QueryTerm and evaluates a term against a chart's
 * facts. kTermRows lists each way a condition may be written as one to three slots; a slot is
 * either a fixed keyword or a reader from kSlots that fills fields of the term from one word.
 * MatchTerm tries each row in table order, returns the first that consumes exactly all the words,
 * and otherwise builds a message at the furthest word any row reached. TermHolds evaluates a term
 * with the holds function of the first row of its kind. The state is constant tables only; kSlots
 * must stay in Slot order.
 */
#include "query/QueryTerms.h"

#include "base/Sexagenary.h"
#include "base/TypedYear.h"
#include "chart/Patterns.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexAnnual.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexMasters.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// ASCII spellings of keywords, compared ignoring letter case.
struct KeywordAlias {
    std::string_view ascii;
    std::string_view keyword;
};
constexpr std::array<KeywordAlias, 6> kKeywordAliases = {{
    {"in", "在"}, {"pattern", "格局"}, {"bureau", "局"}, {"male", "男"}, {"female", "女"}, {"born", "生年"},
}};

// Only the first argument's upper-case ASCII letters are lowered, so the aliases in the table must
// be written in lower case; "IN" matches "in", and non-ASCII bytes are compared exactly.
bool SameAscii(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == y;
           });
}

// The word with an ASCII keyword replaced by its Chinese one.
std::string_view Canonical(std::string_view word)
{
    // Fill applies this to every word, not only keyword slots, so "Male" also reads as 男 in the
    // Sex slot.
    for (const KeywordAlias& a : kKeywordAliases)
        if (SameAscii(word, a.ascii)) return a.keyword;
    return word;
}

bool StripSuffix(std::string_view& text, std::string_view suffix)
{
    // A text that equals the suffix is left unchanged, so "宫" alone is not emptied and "三方" alone
    // still fails as a place.
    if (text.size() <= suffix.size() || !text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

bool StripPrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> Number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal number within low..high; "35岁" and "+35" are both rejected.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// --- slot readers: each fills its fields of the term from one word --------------------------

bool ReadStar(std::string_view word, QueryTerm& t)
{
    const auto it = std::ranges::find(kStars, word, &StarRow::name);
    if (it == kStars.end()) return false;
    t.star = it->id;
    return true;
}

// A palace by its name (命宫, or 命; 夫妻, or 夫妻宫) or a branch.
bool ReadSinglePlace(std::string_view word, QueryPlace& place)
{
    // Palace names that end in 宫 also match without it (命); names without it also match with it
    // appended, and the +3 is the UTF-8 byte length of "宫". Only one of palace and branch is set,
    // so the place passed in must be fresh.
    for (int k = 0; k < kPalaceCount; ++k) {
        std::string_view name = kPalaceNames[k];
        std::string_view bare = name;
        const bool ownSuffix = StripSuffix(bare, "宫");
        if (word == name || word == bare || (!ownSuffix && word.size() == name.size() + 3 && word.starts_with(name) &&
                                             word.ends_with("宫"))) {
            place.palace = k;
            return true;
        }
    }
    for (int b = 0; b < 12; ++b)
        if (word == kBranchNames[b]) {
            place.branch = b;
            return true;
        }
    return false;
}

bool ReadPlace(std::string_view word, QueryTerm& t)
{
    QueryPlace place;
    // "命宫三方" leaves "命宫" with triad set; either suffix gives the same four palaces.
    place.triad = StripSuffix(word, "三方四正") || StripSuffix(word, "三方");
    if (!ReadSinglePlace(word, place)) return false;
    t.place = place;
    return true;
}

bool ReadGrade(std::string_view word, QueryTerm& t)
{
    for (int grade = 1; grade <= 5; ++grade)
        if (word == GradeName(grade, false) || word == GradeName(grade, true)) {
            t.grade = grade;
            return true;
        }
    return false;
}

// [生年 | 宫位 | 大限<年龄> | 流年<年份>]化禄|化权|化科|化忌
bool ReadTransform(std::string_view word, QueryTerm& t)
{
    int kind = 0;
    // Every label is tested, so a later match overwrites an earlier one. The cut below uses the
    // byte length of "化忌", so "命宫化忌" leaves "命宫".
    for (int k = 1; k <= 4; ++k)
        if (word.ends_with("化" + std::string(kTransformLabels[k]))) kind = k;
    if (kind == 0) return false;
    word.remove_suffix(std::string_view("化忌").size());
    t.transform = kind;
    if (word.empty() || word == "生年") {
        t.source = TransformSource::BirthYear;
        return true;
    }
    if (StripPrefix(word, "大限")) {
        // An age outside 1..150 stores 0 and fails the slot.
        const auto age = Number(word, 1, 150);
        t.source = TransformSource::Decade;
        t.sourceValue = age.value_or(0);
        return age.has_value();
    }
    if (StripPrefix(word, "流年")) {
        const auto stored = ParseTypedYear(word);
        t.source = TransformSource::Year;
        // The stored year is kept as a historical year (stored 0 becomes −1); an empty or
        // space-led year is refused even if ParseTypedYear would accept it.
        t.sourceValue = stored ? (*stored < 1 ? *stored - 1 : *stored) : 0;
        return stored.has_value() && !word.empty() && word.front() != ' ';
    }
    t.source = TransformSource::PalaceStem;
    // The reset leaves the unread field at −1, which SourceStem relies on to choose between palace
    // and branch.
    t.sourcePalace = QueryPlace{};
    return ReadSinglePlace(word, t.sourcePalace);
}

bool ReadPattern(std::string_view word, QueryTerm& t)
{
    const PatternRow* row = FindPattern(word);
    // The exact name is tried first, so a pattern whose own name ends in 格 is still found; "七杀朝斗格"
    // falls back to "七杀朝斗".
    if (!row && StripSuffix(word, "格")) row = FindPattern(word);
    t.pattern = row;
    return row != nullptr;
}

// 水二局 as the bureau table names it.
bool ReadBureauName(std::string_view word, QueryTerm& t)
{
    for (int e = 0; e < static_cast<int>(kBureauNames.size()); ++e)
        if (word == kBureauNames[e]) {
            t.bureauElement = e;
            return true;
        }
    return false;
}

// After 局: 水二局, 水二, 水 or 2.
bool ReadBureauShort(std::string_view word, QueryTerm& t)
{
    if (ReadBureauName(word, t)) return true;
    // The short forms are the name without 局 (水二), its first character, which is three UTF-8
    // bytes, or its number from kBureauNumbers; the first element that fits wins.
    for (int e = 0; e < static_cast<int>(kBureauNames.size()); ++e) {
        std::string_view name = kBureauNames[e];
        StripSuffix(name, "局");
        const std::string_view element = name.substr(0, std::string_view("水").size());
        if (word == name || word == element || word == std::to_string(kBureauNumbers[e])) {
            t.bureauElement = e;
            return true;
        }
    }
    return false;
}

bool ReadSex(std::string_view word, QueryTerm& t)
{
    if (word != "男" && word != "女") return false;
    t.male = word == "男";
    return true;
}

// 1980, 1980-1990 (also ~, ～, 至), historical years.
bool ReadYears(std::string_view word, QueryTerm& t)
{
    std::string_view first = word, last = word;
    // Separators are tried in list order, from byte 1 so that a leading minus belongs to the year;
    // without one, first and last are the same word, giving a one-year range.
    for (std::string_view dash : {"-", "~", "～", "至", "—", "–"}) {
        const auto at = word.find(dash, 1);
        if (at == std::string_view::npos) continue;
        first = word.substr(0, at);
        last = word.substr(at + dash.size());
        break;
    }
    const auto from = ParseTypedYear(first), to = ParseTypedYear(last);
    if (!from || !to || *from > *to || first.front() == ' ' || last.empty() || last.front() == ' ') return false;
    // Stored years become historical ones: stored −99 becomes −100.
    t.firstYear = *from < 1 ? *from - 1 : *from;
    t.lastYear = *to < 1 ? *to - 1 : *to;
    return true;
}

// SlotOf indexes kSlots by this value, so the enum order and the table order must agree.
enum class Slot : uint8_t { Keyword, Star, Place, Grade, Transform, Pattern, BureauName, BureauShort, Sex, Years };

struct SlotRow {
    Slot slot;
    bool (*read)(std::string_view word, QueryTerm& into);  // null for a keyword
    std::string_view expected;  // what the word should have been, for messages
};
constexpr std::array<SlotRow, 10> kSlots = {{
    {Slot::Keyword, nullptr, ""},
    {Slot::Star, ReadStar, "星曜名（如 紫微、文昌、擎羊）"},
    {Slot::Place, ReadPlace, "宫位（命宫、兄弟……父母，或地支子……亥；可加“三方”，如 命宫三方）"},
    {Slot::Grade, ReadGrade, "庙旺等级（庙、旺、得、闲、平、陷）"},
    {Slot::Transform, ReadTransform, "四化（如 化忌、生年化禄、命宫化忌、大限35化权、流年2026化科）"},
    {Slot::Pattern, ReadPattern, "格局名（如 七杀朝斗、紫府同宫）"},
    {Slot::BureauName, ReadBureauName, "五行局（如 水二局）"},
    {Slot::BureauShort, ReadBureauShort, "五行局（如 水二局、水二、水 或 2）"},
    {Slot::Sex, ReadSex, "男或女"},
    {Slot::Years, ReadYears, "年份或年份范围（如 1980-1990）"},
}};
const SlotRow& SlotOf(Slot slot) { return kSlots[static_cast<size_t>(slot)]; }

struct SlotSpec {
    Slot slot = Slot::Keyword;
    std::string_view keyword = {};
};

// --- the term kinds: how each is written and what it asks of a chart -------------------------

// The branches a place stands for in a chart, as a set of bits.
uint16_t PlaceBranches(const QueryPlace& place, const ChartFacts& f)
{
    // The triad adds branches 4, 6 and 8 steps on: b = 1 gives branches 1, 5, 7 and 9, mask 0x2A2.
    const int b = place.palace >= 0 ? PalaceBranch(f.chart, place.palace) : place.branch;
    if (!place.triad) return static_cast<uint16_t>(1u << b);
    uint16_t set = 0;
    for (int step : {0, 4, 6, 8}) set |= static_cast<uint16_t>(1u << ((b + step) % 12));
    return set;
}

bool StarInPlace(int star, const QueryPlace& place, const ChartFacts& f)
{
    // A negative branch means the star is not placed, and the term fails.
    const int b = f.BranchOfStar(star);
    return b >= 0 && (PlaceBranches(place, f) >> b & 1u) != 0;
}

// The stem that transforms, −1 when there is none (an age beyond the last decade).
int SourceStem(const QueryTerm& t, const ChartFacts& f)
{
    switch (t.source) {
    case TransformSource::BirthYear: return StemOf(f.chart.yearPillar);
    case TransformSource::PalaceStem: {
        // A place named by branch is turned into its palace index before the palace's stem is
        // read.
        const int palace = t.sourcePalace.palace >= 0 ? t.sourcePalace.palace : PalaceAt(f.chart, t.sourcePalace.branch);
        return StemOf(f.chart.palaces[palace].stemBranch);
    }
    case TransformSource::Decade: {
        const int palace = DecadePalaceAtAge(f.chart, t.sourceValue);
        return palace < 0 ? -1 : StemOf(f.chart.palaces[palace].stemBranch);
    }
    case TransformSource::Year: {
        // Turns the historical year back into stored numbering (−1 becomes 0) before taking its
        // cycle stem.
        const int stored = t.sourceValue < 0 ? t.sourceValue + 1 : t.sourceValue;
        return StemOf(YearCycleIndex(stored));
    }
    }
    return -1;
}

int TransformedStar(const QueryTerm& t, const ChartFacts& f)
{
    const int stem = SourceStem(t, f);
    // Transform 1 (禄) reads entry 0; with no stem the result is 0 instead of a star.
    return stem < 0 ? 0 : FourTransforms(stem, f.settings)[t.transform - 1];
}

struct TermRow {
    TermKind kind;
    std::array<SlotSpec, 3> slots;
    int slotCount;
    bool (*holds)(const QueryTerm& t, const ChartFacts& f);
};

// Order matters: MatchTerm returns the first row that fits, and TermHolds uses the first row of a
// kind. Pattern and Bureau each have two spellings with the same test.
const std::array<TermRow, 12> kTermRows = {{
    {TermKind::StarIn, {{{Slot::Star}, {Slot::Keyword, "在"}, {Slot::Place}}}, 3,
     [](const QueryTerm& t, const ChartFacts& f) { return StarInPlace(t.star, t.place, f); }},
    {TermKind::StarGrade, {{{Slot::Star}, {Slot::Grade}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) {
         const int b = f.BranchOfStar(t.star);
         return b >= 0 && StarGrade(t.star, b, f.settings.miaoxian) == t.grade;
     }},
    {TermKind::StarTransformed, {{{Slot::Star}, {Slot::Transform}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) { return TransformedStar(t, f) == t.star; }},
    {TermKind::TransformIn, {{{Slot::Transform}, {Slot::Keyword, "在"}, {Slot::Place}}}, 3,
     [](const QueryTerm& t, const ChartFacts& f) { return StarInPlace(TransformedStar(t, f), t.place, f); }},
    {TermKind::Pattern, {{{Slot::Keyword, "格局"}, {Slot::Pattern}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) { return HasPattern(f.chart, f.settings, *t.pattern); }},
    {TermKind::Pattern, {{{Slot::Pattern}}}, 1,
     [](const QueryTerm& t, const ChartFacts& f) { return HasPattern(f.chart, f.settings, *t.pattern); }},
    {TermKind::Bureau, {{{Slot::BureauName}}}, 1,
     [](const QueryTerm& t, const ChartFacts& f) { return f.chart.bureauElement == t.bureauElement; }},
    {TermKind::Bureau, {{{Slot::Keyword, "局"}, {Slot::BureauShort}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) { return f.chart.bureauElement == t.bureauElement; }},
    {TermKind::LifeMaster, {{{Slot::Keyword, "命主"}, {Slot::Star}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) { return LifeMaster(LifeBranch(f.chart)) == t.star; }},
    {TermKind::BodyMaster, {{{Slot::Keyword, "身主"}, {Slot::Star}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) { return BodyMaster(BranchOf(f.chart.yearPillar)) == t.star; }},
    {TermKind::Sex, {{{Slot::Sex}}}, 1, [](const QueryTerm& t, const ChartFacts& f) { return f.isMale == t.male; }},
    {TermKind::BirthYears, {{{Slot::Keyword, "生年"}, {Slot::Years}}}, 2,
     [](const QueryTerm& t, const ChartFacts& f) {
         // A birth year that is absent, as in natal configurations, makes the term false.
         return f.birthYear && *f.birthYear >= t.firstYear && *f.birthYear <= t.lastYear;
     }},
}};

bool Fill(const SlotSpec& spec, std::string_view word, QueryTerm& term)
{
    // Keyword slots only compare; the reader pointer, null for Keyword, is never called for them.
    if (spec.slot == Slot::Keyword) return Canonical(word) == spec.keyword;
    return SlotOf(spec.slot).read(Canonical(word), term);
}

std::string Expected(const SlotSpec& spec)
{
    return spec.slot == Slot::Keyword ? "「" + std::string(spec.keyword) + "」" : std::string(SlotOf(spec.slot).expected);
}

std::string Quoted(std::string_view word) { return "「" + std::string(word) + "」"; }

}  // namespace

bool TermHolds(const QueryTerm& term, const ChartFacts& facts)
{
    // A kind with no row gives false.
    for (const TermRow& row : kTermRows)
        if (row.kind == term.kind) return row.holds(term, facts);
    return false;
}

TermMatch MatchTerm(std::span<const QueryWord> words)
{
    // How far each row gets through the words.
    std::array<int, kTermRows.size()> reached{};
    int best = 0;
    for (size_t r = 0; r < kTermRows.size(); ++r) {
        const TermRow& row = kTermRows[r];
        QueryTerm term;
        term.kind = row.kind;
        int n = 0;
        while (n < row.slotCount && n < static_cast<int>(words.size()) && Fill(row.slots[n], words[n].text, term)) ++n;
        if (n == row.slotCount && n == static_cast<int>(words.size())) return {term, 0, {}};
        reached[r] = n;
        best = std::max(best, n);
    }
    TermMatch m;
    m.faultWord = static_cast<size_t>(best);
    // Nothing read even a first word; words must hold at least one word here.
    if (best == 0) {
        m.message = Quoted(words[0].text) + "不是可识别的条件：条件以星曜、四化、格局、五行局、命主、身主、男、女或生年开头";
        return m;
    }
    const bool someComplete = std::ranges::any_of(kTermRows, [&](const TermRow& row) {
        return row.slotCount == best && reached[&row - kTermRows.data()] == best;
    });
    // A row finished with words left over: "紫微 在 命宫 太阳" stops at 太阳, so a joining word is missing
    // there.
    if (someComplete) {
        m.message = Quoted(words[best].text) + "之前缺少「且」或「或」：一个条件到此已完整";
        return m;
    }
    std::string expected;
    // Joins what the furthest rows expected, without repeats: a lone "紫微" expects 「在」, a grade or
    // a transformation.
    for (size_t r = 0; r < kTermRows.size(); ++r)
        if (reached[r] == best && kTermRows[r].slotCount > best) {
            const std::string e = Expected(kTermRows[r].slots[best]);
            if (expected.find(e) == std::string::npos) expected += (expected.empty() ? "" : "或") + e;
        }
    // The words ran out, so the message points after the last word, as in "紫微 在".
    if (best == static_cast<int>(words.size())) {
        m.message = Quoted(words[best - 1].text) + "之后缺少" + expected;
        return m;
    }
    m.message = Quoted(words[best].text) + "不是" + expected;
    return m;
}
