#pragma once
// The terms of the chart query language: one row per kind of condition, each a sequence of
// slots (a keyword, a star, a place …) that the words of the condition must fill in order.
// The parser (ChartQuery.cpp) hands a run of words between operators to MatchTerm.
#include "query/ChartQuery.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct QueryWord {
    std::string_view text;
    std::size_t byteOffset = 0;
};

struct TermMatch {
    std::optional<QueryTerm> term;
    // Without a term: the word at fault (words.size() for the end of the last word) and why.
    std::size_t faultWord = 0;
    std::string message;
};

// The one term the words make, or why they make none.
TermMatch MatchTerm(std::span<const QueryWord> words);
