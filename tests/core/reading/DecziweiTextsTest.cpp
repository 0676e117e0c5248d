// The interpretation text stores: the block lookup rule, and that every text the report and the
// click readings ask for is there, opens with its subject, is GBK, says something of its own,
// has clause markers that can be read and keeps to the wording rules of the texts.
#include "reading/DecziweiTexts.h"

#include "base/Gbk.h"
#include "reading/Clauses.h"
#include "chart/Patterns.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

// The expectations pin the lookup rules: a key matches only a whole line, so the prefix "[1" and
// the key with a trailing space find nothing, and an absent key gives the empty string. Returned
// lines always end in CRLF, whatever ending the source used.
TEST(FindTextBlock, CollectsLinesUpToEnd)
{
    // Block 1 uses CRLF line ends and block 2 uses bare LF, so one resource covers both kinds of
    // line ending.
    const std::string text = "[1]\r\nalpha\r\n\r\nbeta\r\n[end]\r\n[2]\nsecond\n[end]\n";
    // The blank line inside the block is kept as its own CRLF; only the key line and the [end]
    // line are dropped.
    EXPECT_EQ(FindTextBlock(text, "[1]"), "alpha\r\n\r\nbeta\r\n");
    // "second\n" in the source comes back as "second\r\n".
    EXPECT_EQ(FindTextBlock(text, "[2]"), "second\r\n");
    EXPECT_EQ(FindTextBlock(text, "[3]"), "");
    EXPECT_EQ(FindTextBlock(text, "[1"), "");
    EXPECT_EQ(FindTextBlock(text, "[1] "), "");
}

// Lone CR also ends a line. With no [end] before "[2]", block 1 runs on and returns "[2]" as an
// ordinary line. The second "[1]" line is dropped rather than returned, and collecting goes on to
// the first [end].
TEST(FindTextBlock, ABlockWithoutEndRunsOnAndSkipsItsOwnKey)
{
    const std::string text = "[1]\ra\r[2]\r[1]\rb\r[end]\r[3]\rc";
    // Trace: a, then [2] kept as text, then the repeated [1] skipped, then b, then [end] stops it.
    EXPECT_EQ(FindTextBlock(text, "[1]"), "a\r\n[2]\r\nb\r\n");
    // "c" has no line break in the source, but it still gets CRLF appended.
    EXPECT_EQ(FindTextBlock(text, "[3]"), "c\r\n");  // to the end of the resource
}

namespace {

// The index is the palace number used in every run below, 0 命宫 through 11 父母宫, so a text's number
// and its expected subject are built from the same index.
const std::array<std::string_view, 12> kPalaceTitles = {
    "命宫", "兄弟宫", "夫妻宫", "子女宫", "财帛宫", "疾厄宫", "迁移宫", "仆役宫", "官禄宫", "田宅宫", "福德宫", "父母宫"};

// Sentences of at least six characters (18 UTF-8 bytes of CJK text).
std::vector<std::string> Sentences(const std::string& text)
{
    // Commas do not split, so a "sentence" is everything up to full-stop-like punctuation or a
    // line break. Each of these punctuation marks is three bytes in UTF-8.
    static const std::regex stop("。|！|？|；|\r\n|\n");
    std::vector<std::string> out;
    // Submatch -1 yields the pieces between the separators, never the separators themselves.
    for (std::sregex_token_iterator it(text.begin(), text.end(), stop, -1), end; it != end; ++it) {
        std::string s = *it;
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        // Size counts bytes. Shorter pieces such as stock phrases are dropped, so they may repeat
        // across texts without being reported.
        if (s.size() >= 18) out.push_back(s);
    }
    return out;
}

// Checks one range of texts: each present, opening with its subject, GBK, sharing no sentence.
void CheckRange(const std::string& range, const std::map<std::string, std::pair<std::string, std::string>>& entries)
{
    // Each sentence is mapped to the first key that used it. A sentence repeated inside one text
    // passes; only the same sentence under two keys is reported.
    std::map<std::string, std::string> seen;
    for (const auto& [key, entry] : entries) {
        const auto& [subject, text] = entry;
        // An empty text ends the whole range check at once, because ASSERT returns from this void
        // helper.
        ASSERT_FALSE(text.empty()) << range << ' ' << key;
        // rfind(subject, 0) matches only at position 0, so this is a prefix test. An empty subject
        // always gives 0, so ranges passed "" check only presence, encoding and shared sentences.
        EXPECT_EQ(text.rfind(subject, 0), 0u) << range << ' ' << key << " should open with " << subject;
        EXPECT_TRUE(Utf8ToGbk(text)) << range << ' ' << key << " is not GBK";
        // Only the body after the subject is split, so subjects that differ by one word do not
        // share a sentence.
        for (const std::string& s : Sentences(text.substr(subject.size()))) {
            const auto [it, fresh] = seen.emplace(s, key);
            // The message names both keys: the earlier one comes from seen.
            EXPECT_TRUE(fresh || it->second == key) << range << ": " << it->second << " and " << key << " share: " << s;
        }
    }
}

std::string Str(int n) { return NumberedString(n); }

}  // namespace

// The sixty year texts are numbered 100 to 159. Three of them have their opening image checked,
// and the rest get presence, GBK and no shared sentence.
TEST(TextStores, YearTextsOpenWithTheYearsAnimalImage)
{
    EXPECT_EQ(Str(100).rfind("林下之猪", 0), 0u);
    EXPECT_EQ(Str(101).rfind("屋上之鼠", 0), 0u);
    EXPECT_EQ(Str(159).rfind("雇家之犬", 0), 0u);
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 60; ++i) entries[std::to_string(100 + i)] = {"", Str(100 + i)};
    CheckRange("year", entries);
}

TEST(TextStores, RulerAndStarNatureTexts)
{
    // 癸 comes first so that the stem number modulo 10 indexes it: 1020 + 1 is 甲, which agrees with
    // 1021 opening 甲年 below.
    static const std::array<std::string_view, 10> stems = {"癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
    EXPECT_EQ(Str(1021).rfind("甲年生人廉贞值星施号令", 0), 0u);
    std::map<std::string, std::pair<std::string, std::string>> rulers, stars;
    for (int stem = 0; stem < 10; ++stem)
        rulers[std::to_string(1020 + stem)] = {std::string(stems[stem]) + "年生人", Str(1020 + stem)};
    CheckRange("ruler", rulers);
    EXPECT_EQ(Str(701).rfind("紫微星-阴阳", 0), 0u);
    // Stars 1–28 have texts at 701–728; 700 and 729, on either side of the run, must be empty.
    for (int s = 1; s <= 28; ++s) {
        const std::string name(Star(s).name);  // 火星 and 铃星 already end in 星
        // Example: 紫微 gives "紫微星-", as the 701 check shows, and 火星 gives "火星-" rather than "火星星-".
        stars[std::to_string(700 + s)] = {name.ends_with("星") ? name + "-" : name + "星-", Str(700 + s)};
    }
    CheckRange("star", stars);
    EXPECT_EQ(Str(700), "");
    EXPECT_EQ(Str(729), "");
}

TEST(TextStores, FlyingTransformationRuns)
{
    // Each pair is a run base and the palace it transforms from: 200 夫妻宫 (2), 300 财帛宫 (4), 400 疾厄宫
    // (5), 500 迁移宫 (6), 600 官禄宫 (8).
    const std::array<std::pair<int, int>, 5> sources = {{{200, 2}, {300, 4}, {400, 5}, {500, 6}, {600, 8}}};
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (const auto& [base, palace] : sources) {
        for (int kind = 1; kind <= 4; ++kind) {
            for (int target = 0; target < 12; ++target) {
                // Each kind takes a block of 20 numbers and uses the first 12. Example: base 200,
                // kind 1, target 0 gives 200, "夫妻宫化禄入命宫-". Target 2 is the source palace itself,
                // so 202 is "夫妻宫自化禄-". Kind 4, target 11 gives 271.
                const int n = base + 20 * (kind - 1) + target;
                const std::string from(kPalaceTitles[palace]);
                // kTransformLabels is read at indexes 1 to 4, with 1 being 禄 as the 200 check
                // shows.
                const std::string k(kTransformLabels[kind]);
                const std::string subject = target == palace ? from + "自化" + k + "-"
                                                             : from + "化" + k + "入" + std::string(kPalaceTitles[target]) + "-";
                entries[std::to_string(n)] = {subject, Str(n)};
            }
            // Slots 12–19 of each block of 20 must be empty.
            for (int gap = 12; gap < 20; ++gap) EXPECT_EQ(Str(base + 20 * (kind - 1) + gap), "");
        }
    }
    EXPECT_EQ(Str(200).rfind("夫妻宫化禄入命宫-", 0), 0u);
    EXPECT_EQ(Str(202).rfind("夫妻宫自化禄-", 0), 0u);
    CheckRange("flying", entries);
}

TEST(TextStores, MainStarInPalaceRuns)
{
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (int palace = 0; palace <= 11; ++palace)
        for (int star = 1; star <= 14; ++star) {
            // Example: star 1 in 命宫 is 781, and star 14 in 父母宫 is 780 + 220 + 14 = 1014. Slot 0
            // (780, 800) and slot 15 (815) of a block hold nothing.
            const int n = 780 + 20 * palace + star;
            entries[std::to_string(n)] = {std::string(Star(star).name) + "在" + std::string(kPalaceTitles[palace]) + "-", Str(n)};
        }
    EXPECT_EQ(Str(780), "");
    EXPECT_EQ(Str(800), "");
    EXPECT_EQ(Str(815), "");
    CheckRange("main star", entries);
}

TEST(TextStores, BodyPalaceAndPeriodRuns)
{
    std::map<std::string, std::pair<std::string, std::string>> body, stars, lives, transforms, clashes;
    for (int palace = 0; palace < 12; ++palace) {
        const std::string title(kPalaceTitles[palace]);
        body[std::to_string(1030 + palace)] = {"身宫在" + title + "-", Str(1030 + palace)};
        // Stored period subjects say 运限 for either period.
        lives[std::to_string(1120 + palace)] = {"运限命宫在本命" + title + "-", Str(1120 + palace)};
        for (int kind = 1; kind <= 4; ++kind) {
            // The four kinds start at 1140, 1160, 1180 and 1200, each using 12 of its 20 slots.
            const int n = 1140 + 20 * (kind - 1) + palace;
            transforms[std::to_string(n)] = {"运限化" + std::string(kTransformLabels[kind]) + "入运限" + title + "-", Str(n)};
        }
        clashes[std::to_string(1220 + palace)] = {"运限化忌冲运限" + title + "-", Str(1220 + palace)};
    }
    for (int star = 1; star <= 14; ++star)
        stars[std::to_string(1100 + star)] = {std::string(Star(star).name) + "坐运限命宫-", Str(1100 + star)};
    CheckRange("body palace", body);
    CheckRange("period star", stars);
    CheckRange("period life", lives);
    CheckRange("period transform", transforms);
    CheckRange("period clash", clashes);
    // 1042 lies just past the body run 1030–1041, 1115 just past the star run 1101–1114, and 1152
    // in the unused slots of the first kind.
    EXPECT_EQ(Str(1042), "");
    EXPECT_EQ(Str(1115), "");
    EXPECT_EQ(Str(1152), "");
}

TEST(TextStores, SummaryWordsForEveryPalace)
{
    // Three runs of 12 palace texts with empty subjects, each closed by an empty slot at base +
    // 12.
    for (int base : {1240, 1260, 1280}) {
        std::map<std::string, std::pair<std::string, std::string>> entries;
        for (int palace = 0; palace < 12; ++palace) entries[std::to_string(base + palace)] = {"", Str(base + palace)};
        CheckRange("summary " + std::to_string(base), entries);
        EXPECT_EQ(Str(base + 12), "");
    }
}

TEST(TextStores, EveryPatternHasItsMeaning)
{
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (const PatternRow& row : Patterns())
        entries[std::string(row.name)] = {"", ReadTextBlock("geju", "[" + std::string(row.name) + "]")};
    CheckRange("geju", entries);
}

// Every clause marker of every text can be read, and every claim a clause makes has the
// sentence that states its tension.
TEST(TextStores, ClauseMarkersAndClaims)
{
    // A marker such as "{+X}" or "{ -X …}" yields topic X: the sign follows "{" or a space, and
    // the topic runs up to a space, "}", "+" or "|". Capture 2 is the topic.
    static const std::regex claim("[{ ]([+-])([^ }+|]+)[^}]*\\}");
    std::set<std::string> topics;
    for (const EmbeddedText& file : EmbeddedTexts()) {
        // Each unreadable marker is reported as its own failure, and the scan goes on.
        for (const std::string& fault : ClauseFaults(file.content)) ADD_FAILURE() << file.fileName << "：" << fault;
        const std::string content(file.content);
        // sregex_iterator needs std::string iterators, which is why the content is copied first.
        for (std::sregex_iterator it(content.begin(), content.end(), claim), end; it != end; ++it) topics.insert((*it)[2].str());
    }
    // A floor on distinct topics, so a regex that silently matched nothing would fail here.
    EXPECT_GE(topics.size(), 8u);
    for (const std::string& topic : topics) EXPECT_FALSE(ReadTextBlock("tension", "[" + topic + "]").empty()) << topic;
}

TEST(TextStores, StarDescriptionBlocks)
{
    std::map<std::string, std::pair<std::string, std::string>> entries;
    // Descriptions exist for stars 29–53 only. The checks at 210 and 211 confirm 28 and 54–61 are
    // absent.
    for (int s = 29; s <= 53; ++s) {
        const std::string text = ReadTextBlock("zdinfo", StarBlockKey(s));
        ASSERT_FALSE(text.empty()) << s;
        // The first line serves as the subject. The prefix test is then trivially true, and only
        // the body is compared. That line may name several stars, as [29] "红鸾、天喜" does.
        const std::string first = text.substr(0, text.find("\r\n"));
        EXPECT_NE(first.find(Star(s).name), std::string::npos) << s << " opens with " << first;
        entries[std::to_string(s)] = {first, text};
    }
    EXPECT_EQ(ReadTextBlock("zdinfo", "[29]").rfind("红鸾、天喜", 0), 0u);
    // Upper case "ZDINFO" reaches the same resource, so the resource name is matched without
    // regard to case.
    EXPECT_EQ(ReadTextBlock("ZDINFO", "[30]").rfind("天姚\r\n", 0), 0u);
    EXPECT_EQ(ReadTextBlock("zdinfo", "[28]"), "");
    for (int s = 54; s <= 61; ++s) EXPECT_EQ(ReadTextBlock("zdinfo", StarBlockKey(s)), "") << s;
    CheckRange("zdinfo", entries);
}

TEST(TextStores, TransformedStarBlocks)
{
    // Kind number to the star numbers that have a transformed text: 10 + 10 + 12 + 10 = 42, as
    // counted below.
    const std::map<int, std::vector<int>> keys = {
        {1, {2, 3, 4, 5, 6, 8, 9, 10, 12, 14}},
        {2, {1, 2, 3, 4, 5, 8, 9, 10, 12, 14}},
        {3, {1, 2, 3, 4, 5, 7, 8, 12, 20, 21, 22, 23}},
        {4, {2, 3, 4, 5, 6, 8, 9, 10, 22, 23}}};
    std::map<std::string, std::pair<std::string, std::string>> entries;
    int count = 0;
    for (const auto& [kind, stars] : keys)
        for (int star : stars) {
            const std::string key = TransformBlockKey(kind, star);
            entries[key] = {std::string(Star(star).name) + "化" + std::string(kTransformLabels[kind]),
                            ReadTextBlock("shinfo", key)};
            ++count;
        }
    EXPECT_EQ(count, 42);
    // "[1-6]" is kind 1 (禄) of star 6, which opens with 廉贞化禄.
    const std::string lianZhen = ReadTextBlock("shinfo", "[1-6]");
    EXPECT_EQ(lianZhen.rfind("廉贞化禄\r\n", 0), 0u);
    // The block stops at its own [end] and never carries the marker.
    EXPECT_EQ(lianZhen.find("[end]"), std::string::npos);
    // Star 7 is not in kind 1's list, so it has no block.
    EXPECT_EQ(ReadTextBlock("shinfo", "[1-7]"), "");
    CheckRange("shinfo", entries);
}

namespace {

// A few characters either side of a byte position, cut at character boundaries.
std::string Around(std::string_view text, size_t at)
{
    // The window is 24 bytes each side, clamped to the text.
    size_t from = at > 24 ? at - 24 : 0;
    size_t to = std::min(text.size(), at + 24);
    while (from > 0 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) --from;
    while (to < text.size() && (static_cast<unsigned char>(text[to]) & 0xC0) == 0x80) ++to;
    return std::string(text.substr(from, to - from));
}

}  // namespace

// Every text speaks of the person as 命主, names palaces as the chart does, uses one word for a
// notion that has two, and avoids regional words a mainland reader stumbles over.
TEST(TextStores, WordingRules)
{
    struct Rule {
        std::string_view word;
        std::string_view instead;
    };
    // Only word is searched for; instead appears just in the failure message.
    static const Rule rules[] = {
        {"你", "命主"},
        {"交友宫", "仆役宫"}, {"奴仆宫", "仆役宫"}, {"事业宫", "官禄宫"}, {"男女宫", "子女宫"},
        {"妻妾宫", "夫妻宫"}, {"相貌宫", "父母宫"},
        {"兄弟姊妹", "兄弟姐妹"}, {"伴侣", "配偶"},
        {"拚", "拼"}, {"停损", "止损"}, {"透过", "通过"}, {"资讯", "信息"}, {"职涯", "职业"},
        {"升等", "晋升"}, {"评鉴", "考核"}, {"代书", "律师"}, {"物件", "房源"}, {"检视", "检查"},
        {"品质", "质量"},
        {"部属", "下属"}, {"控管", "控制"}, {"警讯", "信号"}, {"同侪", "同辈"}, {"尚称", "还算"},
        {"热络", "热情"}, {"品味", "品位"}, {"互介", "互相引荐"}, {"给他尝试", "给孩子尝试"},
        {"此人", "命主"}, {"其人", "命主"}, {"此命", "命主"},
    };
    size_t files = 0;
    for (const EmbeddedText& file : EmbeddedTexts()) {
        ++files;
        for (const Rule& rule : rules) {
            // Only the first occurrence is found, so one hit per rule per file is reported.
            const size_t at = file.content.find(rule.word);
            EXPECT_EQ(at, std::string_view::npos)
                << file.fileName << " says " << rule.word << " where the texts say " << rule.instead << ": "
                << (at == std::string_view::npos ? std::string() : Around(file.content, at));
        }
    }
    // A resource added to or dropped from EmbeddedTexts changes this count.
    EXPECT_EQ(files, 13u);
}

