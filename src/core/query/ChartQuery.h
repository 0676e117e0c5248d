#pragma once
// Chart queries: a small language that asks one natal chart a question, such as
// 「紫微 在 命宫 且 非 化忌 在 夫妻」. ParseChartQuery turns the text into a ChartQuery or an error
// that points at the place; ChartQuery::Matches answers it for one chart's facts (ChartFacts.h).
// The language is documented in ChartQueryHelp(), the text of `qiravel-cli help query` and of
// the README's section "Chart queries".
//
// Use:
//     const QueryParse parsed = ParseChartQuery(text);
//     if (!parsed.ok()) show(parsed.error.message, parsed.error.charOffset);
//     else if (parsed.query->Matches(FactsOfCast(engine))) …
//
// A query is immutable once parsed and may be shared by threads; parse on one thread at a time
// (the folding of traditional characters keeps one converter for the program).
#include "query/ChartFacts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a transformation (四化) comes from.
enum class TransformSource : uint8_t {
    BirthYear,   // 生年: the stem of the birth year
    PalaceStem,  // a natal palace's stem (飞星)
    Decade,      // the decade (大限) holding a nominal age: its palace's stem
    Year,        // the year (流年) of a lunar year number: its stem
};

// A place of the natal chart: a palace by number (0 命宫 … 11 父母) or a branch (0 亥 … 11 戌),
// alone or with its 三方四正 (itself, the two palaces four apart and the one opposite).
struct QueryPlace {
    int palace = -1;  // −1: the branch names the place
    int branch = -1;
    bool triad = false;
};

enum class TermKind : uint8_t {
    StarIn,           // 紫微 在 命宫
    StarGrade,        // 太阳 庙
    StarTransformed,  // 太阳 化忌
    TransformIn,      // 化忌 在 夫妻
    Pattern,          // 格局 七杀朝斗
    Bureau,           // 水二局
    LifeMaster,       // 命主 贪狼
    BodyMaster,       // 身主 天相
    Sex,              // 男
    BirthYears,       // 生年 1980-1990
};

struct PatternRow;

// One condition of a query, as parsed.
struct QueryTerm {
    TermKind kind = TermKind::StarIn;
    int star = 0;
    QueryPlace place;
    int grade = 0;           // grade digit 1..5 (庙 旺 闲/得 平 陷)
    TransformSource source = TransformSource::BirthYear;
    QueryPlace sourcePalace; // PalaceStem
    int sourceValue = 0;     // Decade: nominal age; Year: lunar year, historical numbering
    int transform = 0;       // 1 禄, 2 权, 3 科, 4 忌
    const PatternRow* pattern = nullptr;
    int bureauElement = 0;   // 0 金 1 水 2 火 3 土 4 木
    bool male = true;
    int firstYear = 0;       // historical, inclusive
    int lastYear = 0;
};

class ChartQuery {
public:
    // Whether the chart meets the query. A birth-year condition is false for facts without a
    // birth year.
    bool Matches(const ChartFacts& facts) const;
    // Whether the query asks for the birth year, which the natal configurations do not have.
    bool NeedsBirthYear() const;
    const std::string& text() const { return text_; }

    // The query as a tree, for the parser: terms and operators, the root last.
    struct Node {
        enum class Op : uint8_t { Term, And, Or, Not } op = Op::Term;
        int term = -1;  // Term: index into terms
        int left = -1;  // And, Or, Not: node indices
        int right = -1;
    };
    ChartQuery(std::string text, std::vector<QueryTerm> terms, std::vector<Node> nodes)
        : text_(std::move(text)), terms_(std::move(terms)), nodes_(std::move(nodes))
    {
    }
    const std::vector<QueryTerm>& terms() const { return terms_; }

private:
    bool Holds(int node, const ChartFacts& facts) const;

    std::string text_;
    std::vector<QueryTerm> terms_;
    std::vector<Node> nodes_;
};

// Why a text is no query, and where: the place of the word at fault (or the end of the text).
struct QueryError {
    std::string message;       // Chinese, one line, without the position
    std::size_t byteOffset = 0;
    std::size_t charOffset = 0;  // in characters (code points), 0 for the first
    std::size_t byteLength = 0;  // of the word at fault; 0 at the end of the text
};

struct QueryParse {
    std::optional<ChartQuery> query;
    QueryError error;
    bool ok() const { return query.has_value(); }
};

// Traditional characters are taken as their simplified forms (太陽 化忌 在 夫妻宮); the error's
// place is that of the text as given, its message in simplified characters.
QueryParse ParseChartQuery(std::string_view text);

// The language as users read it (several lines, UTF-8).
std::string_view ChartQueryHelp();

// The evaluation of one term, by kind; for the query itself and its tests.
bool TermHolds(const QueryTerm& term, const ChartFacts& facts);
