#pragma once
// CSV as spreadsheets and pandas read it (RFC 4180): fields quoted when they hold a comma, a
// quote or a line break, quotes doubled, rows ended by CRLF; UTF-8, with a byte-order mark on
// request.
#include <string>
#include <string_view>

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Appends one field, quoted where it must be.
void AppendCsvField(std::string& out, std::string_view text);
std::string CsvField(std::string_view text);
