#pragma once
// Reading a report as text: its lines, the lines of one section, and the palaces and stars its
// lines name.
#include "chart/StarTable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline const std::array<std::string_view, 12> kPalaceTitles = {
    "命宫", "兄弟宫", "夫妻宫", "子女宫", "财帛宫", "疾厄宫", "迁移宫", "仆役宫", "官禄宫", "田宅宫", "福德宫", "父母宫"};

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The lines of the section under `heading`, up to the empty line that ends it.
inline std::vector<std::string> SectionLines(const std::string& report, std::string_view heading)
{
    const std::vector<std::string> lines = Lines(report);
    std::vector<std::string> section;
    size_t i = 0;
    while (i < lines.size() && lines[i] != heading) ++i;
    for (++i; i < lines.size() && !lines[i].empty(); ++i) section.push_back(lines[i]);
    return section;
}

inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, std::string_view mark)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(mark)) found.push_back(line);
    return found;
}

inline int PalaceTitled(std::string_view title)
{
    for (int p = 0; p < 12; ++p)
        if (kPalaceTitles[p] == title) return p;
    return -1;
}

inline int StarNamed(std::string_view name)
{
    for (const StarRow& row : kStars)
        if (row.name == name) return row.id;
    return -1;
}
