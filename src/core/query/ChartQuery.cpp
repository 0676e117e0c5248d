#include "query/ChartQuery.h"

#include "query/QueryTerms.h"
#include "script/DisplayScript.h"

#include <algorithm>
#include <array>

namespace {

enum class TokenKind : uint8_t { Word, And, Or, Not, Open, Close, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    std::size_t byteOffset = 0;
};

// Texts that are tokens of their own wherever they stand, glued to words or not.
struct Mark {
    std::string_view text;
    TokenKind kind;
};
constexpr std::array<Mark, 14> kMarks = {{
    {"&&", TokenKind::And}, {"||", TokenKind::Or}, {"&", TokenKind::And}, {"|", TokenKind::Or},
    {"!", TokenKind::Not},  {"！", TokenKind::Not}, {"(", TokenKind::Open}, {"（", TokenKind::Open},
    {")", TokenKind::Close}, {"）", TokenKind::Close}, {"且", TokenKind::And}, {"或", TokenKind::Or},
    {"非", TokenKind::Not}, {"在", TokenKind::Word},
}};

// Whole words that are operators, ignoring letter case.
struct OperatorWord {
    std::string_view text;
    TokenKind kind;
};
constexpr std::array<OperatorWord, 3> kOperatorWords = {{
    {"and", TokenKind::And}, {"or", TokenKind::Or}, {"not", TokenKind::Not},
}};

constexpr std::array<std::string_view, 6> kSpaces = {" ", "\t", "\n", "\r", "　", "\v"};

struct ParseFailure {
    std::size_t byteOffset;
    std::size_t byteLength;
    std::string message;
};

// Length of the UTF-8 sequence at `at`; 0 for an invalid one.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return n;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x >= 'A' && x <= 'Z' ? x + 32 : x) == y; });
}

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t wordStart = std::string_view::npos;
    const auto endWord = [&](std::size_t at) {
        if (wordStart == std::string_view::npos) return;
        const std::string_view word = text.substr(wordStart, at - wordStart);
        TokenKind kind = TokenKind::Word;
        for (const OperatorWord& op : kOperatorWords)
            if (SameIgnoringCase(word, op.text)) kind = op.kind;
        tokens.push_back({kind, word, wordStart});
        wordStart = std::string_view::npos;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) throw ParseFailure{at, 1, "查询条件含有无效的UTF-8字节"};
        const std::string_view rest = text.substr(at);
        if (std::ranges::any_of(kSpaces, [&](std::string_view s) { return rest.starts_with(s); })) {
            endWord(at);
            at += length;
            continue;
        }
        const auto mark = std::ranges::find_if(kMarks, [&](const Mark& m) { return rest.starts_with(m.text); });
        if (mark != kMarks.end()) {
            endWord(at);
            tokens.push_back({mark->kind, text.substr(at, mark->text.size()), at});
            at += mark->text.size();
            continue;
        }
        if (wordStart == std::string_view::npos) wordStart = at;
        at += length;
    }
    endWord(text.size());
    tokens.push_back({TokenKind::End, {}, text.size()});
    return tokens;
}

std::string Quoted(std::string_view text) { return "「" + std::string(text) + "」"; }

// Recursive descent over the tokens:
//   either := both ( 或 both )*
//   both   := single ( 且 single )*
//   single := 非 single | ( either ) | term
// Parsing and answering a query recurse as deep as its tree, so the depth is bounded: no text
// can exhaust a thread's stack.
constexpr int kMaxQueryDepth = 500;

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    int Query()
    {
        if (Peek().kind == TokenKind::End) throw ParseFailure{0, 0, "查询条件为空"};
        const int root = Either();
        const Token& t = Peek();
        if (t.kind == TokenKind::Close) throw ParseFailure{t.byteOffset, t.text.size(), "多余的右括号" + Quoted(t.text)};
        if (t.kind != TokenKind::End) throw ParseFailure{t.byteOffset, t.text.size(), Quoted(t.text) + "之前缺少「且」或「或」"};
        return root;
    }

    std::vector<QueryTerm> terms;
    std::vector<ChartQuery::Node> nodes;

private:
    const Token& Peek() const { return tokens_[next_]; }
    const Token& Take() { return tokens_[next_++]; }

    int Add(ChartQuery::Node node)
    {
        const auto depthOf = [&](int child) { return child < 0 ? 0 : depths_[static_cast<std::size_t>(child)]; };
        const int depth = 1 + std::max(depthOf(node.left), depthOf(node.right));
        if (depth > kMaxQueryDepth) TooDeep();
        nodes.push_back(node);
        depths_.push_back(depth);
        return static_cast<int>(nodes.size()) - 1;
    }

    [[noreturn]] void TooDeep() const
    {
        const Token& t = Peek();
        throw ParseFailure{t.byteOffset, t.text.size(),
                           "条件嵌套或连接过多（最多" + std::to_string(kMaxQueryDepth) + "层），请分成几次查询"};
    }

    int Either()
    {
        int left = Both();
        while (Peek().kind == TokenKind::Or) {
            Take();
            left = Add({ChartQuery::Node::Op::Or, -1, left, Both()});
        }
        return left;
    }

    int Both()
    {
        int left = Single();
        while (Peek().kind == TokenKind::And) {
            Take();
            left = Add({ChartQuery::Node::Op::And, -1, left, Single()});
        }
        return left;
    }

    int Single()
    {
        const Token& t = Peek();
        if (++nesting_ > kMaxQueryDepth) TooDeep();
        const int node = SingleAtThisDepth(t);
        --nesting_;
        return node;
    }

    int SingleAtThisDepth(const Token& t)
    {
        switch (t.kind) {
        case TokenKind::Not: {
            Take();
            return Add({ChartQuery::Node::Op::Not, -1, Single(), -1});
        }
        case TokenKind::Open: {
            const Token& open = Take();
            if (Peek().kind == TokenKind::Close)
                throw ParseFailure{Peek().byteOffset, Peek().text.size(), "括号里缺少条件"};
            const int inner = Either();
            if (Peek().kind != TokenKind::Close)
                throw ParseFailure{open.byteOffset, open.text.size(), "左括号" + Quoted(open.text) + "没有对应的右括号"};
            Take();
            return inner;
        }
        case TokenKind::Word: return Term();
        case TokenKind::End: {
            const Token& before = tokens_[next_ - 1];
            throw ParseFailure{t.byteOffset, 0, Quoted(before.text) + "之后缺少条件"};
        }
        case TokenKind::And:
        case TokenKind::Or:
        case TokenKind::Close: break;
        }
        throw ParseFailure{t.byteOffset, t.text.size(), Quoted(t.text) + "之前缺少条件"};
    }

    int Term()
    {
        std::vector<QueryWord> words;
        while (Peek().kind == TokenKind::Word) {
            const Token& w = Take();
            words.push_back({w.text, w.byteOffset});
        }
        TermMatch match = MatchTerm(words);
        if (!match.term) {
            if (match.faultWord < words.size()) {
                const QueryWord& w = words[match.faultWord];
                throw ParseFailure{w.byteOffset, w.text.size(), match.message};
            }
            const QueryWord& last = words.back();
            throw ParseFailure{last.byteOffset + last.text.size(), 0, match.message};
        }
        terms.push_back(*match.term);
        return Add({ChartQuery::Node::Op::Term, static_cast<int>(terms.size()) - 1, -1, -1});
    }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    std::vector<int> depths_;  // of each node's subtree
    int nesting_ = 0;          // of 非 and parentheses being parsed
};

std::size_t CharactersBefore(std::string_view text, std::size_t byteOffset)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

// The byte offset of character `index` of the text (its size past the last).
std::size_t ByteOfCharacter(std::string_view text, std::size_t index)
{
    for (std::size_t i = 0, count = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == index) return i;
    return text.size();
}

// Traditional characters read as their simplified forms, one character for one, so positions
// in characters stay; a text that is not valid UTF-8 is parsed as it is and refused there.
std::string Folded(std::string_view text)
{
    const bool ascii = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(text);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = SequenceLength(text, at);
        if (n == 0) return std::string(text);
        at += n;
    }
    std::string folded = FoldToSimplified(text);
    return CharactersBefore(folded, folded.size()) == CharactersBefore(text, text.size()) ? folded : std::string(text);
}

}  // namespace

bool ChartQuery::Matches(const ChartFacts& facts) const { return !nodes_.empty() && Holds(static_cast<int>(nodes_.size()) - 1, facts); }

bool ChartQuery::Holds(int node, const ChartFacts& facts) const
{
    const Node& n = nodes_[node];
    switch (n.op) {
    case Node::Op::Term: return TermHolds(terms_[n.term], facts);
    case Node::Op::And: return Holds(n.left, facts) && Holds(n.right, facts);
    case Node::Op::Or: return Holds(n.left, facts) || Holds(n.right, facts);
    case Node::Op::Not: return !Holds(n.left, facts);
    }
    return false;
}

bool ChartQuery::NeedsBirthYear() const
{
    return std::ranges::any_of(terms_, [](const QueryTerm& t) { return t.kind == TermKind::BirthYears; });
}

QueryParse ParseChartQuery(std::string_view text)
{
    QueryParse result;
    const std::string folded = Folded(text);
    try {
        Parser parser(Tokenize(folded));
        parser.Query();
        // Nodes are added children first, so the root is the last node.
        result.query.emplace(std::string(text), std::move(parser.terms), std::move(parser.nodes));
    } catch (const ParseFailure& f) {
        // The place in the text as typed.
        const std::size_t first = CharactersBefore(folded, f.byteOffset);
        const std::size_t last = CharactersBefore(folded, f.byteOffset + f.byteLength);
        const std::size_t byte = ByteOfCharacter(text, first);
        result.error = {f.message, byte, first, ByteOfCharacter(text, last) - byte};
    }
    return result;
}
