#pragma once
// What the query commands (query, cases query) share: the parsed chart query with its error
// shown at its place, the share with its interval as text, JSON and CSV, and --jobs.
#include "cli/CliArgs.h"
#include "cli/Csv.h"
#include "query/ChartQuery.h"
#include "query/Population.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>

// The query of a text; for one that is none, the text and a caret under the place at fault go
// to the error stream and UsageError carries the message with the character position.
ChartQuery ParsedQuery(const std::string& text);

// --jobs N (1..256); the machine's cores without it.
unsigned JobsOption(const CliArgs& args);

// "8.3333%（95%区间 8.2583%–8.4087%）"
std::string ShareText(uint64_t count, uint64_t total);
// count, total, share, low, high (shares as fractions).
nlohmann::json ShareJson(uint64_t count, uint64_t total);

// A fraction as CSV and JSON write it: up to nine decimals.
std::string Fraction(double value);

// The natal configurations' count of a query, refused (UsageError) for a query that asks for the
// birth year.
QueryCount CountAllOrRefuse(const ChartQuery& query, const ChartSettings& settings, unsigned jobs);
