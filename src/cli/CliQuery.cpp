#include "cli/CliQuery.h"

#include "base/OrderedParallel.h"

#include <cstdio>
#include <iostream>

namespace {

// Columns a character takes in a terminal: two for the wide East Asian ranges.
int Columns(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                   (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                   (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD)
               ? 2
               : 1;
}

// The caret line under `text` pointing at byteOffset.
std::string CaretLine(std::string_view text, std::size_t byteOffset)
{
    int columns = 0;
    for (std::size_t i = 0; i < byteOffset && i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        columns += lead == '\t' ? 1 : Columns(c);
        i += n;
    }
    return std::string(static_cast<std::size_t>(columns), ' ') + "^";
}

// The text on one line: line breaks would misplace the caret.
std::string Flattened(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

std::string Percent(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f%%", fraction * 100);
    return text;
}

}  // namespace

ChartQuery ParsedQuery(const std::string& text)
{
    QueryParse parsed = ParseChartQuery(text);
    if (parsed.ok()) return std::move(*parsed.query);
    std::cerr << "  " << Flattened(text) << "\n  " << CaretLine(text, parsed.error.byteOffset) << '\n';
    throw UsageError{"查询条件第" + std::to_string(parsed.error.charOffset + 1) + "个字符处：" + parsed.error.message};
}

unsigned JobsOption(const CliArgs& args)
{
    const auto jobs = args.value("jobs");
    return jobs ? static_cast<unsigned>(ParseInt(*jobs, 1, 256, "线程数（--jobs）")) : static_cast<unsigned>(DefaultJobs());
}

std::string ShareText(uint64_t count, uint64_t total)
{
    if (total == 0) return "无（没有可计的命盘）";
    const ShareInterval s = WilsonInterval(count, total);
    return Percent(s.share) + "（95%区间 " + Percent(s.low) + "–" + Percent(s.high) + "）";
}

std::string Fraction(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", value);
    return text;
}

nlohmann::json ShareJson(uint64_t count, uint64_t total)
{
    const ShareInterval s = WilsonInterval(count, total);
    return {{"count", count}, {"total", total}, {"share", s.share}, {"low", s.low}, {"high", s.high}};
}

QueryCount CountAllOrRefuse(const ChartQuery& query, const ChartSettings& settings, unsigned jobs)
{
    if (query.NeedsBirthYear())
        throw UsageError{"「生年」条件不能用于全部组合：组合只有年柱，没有出生年份；请用 --population sample:数量:起年-止年"};
    return CountConfigurations(query, settings, jobs);
}
