/*
 * Serves the interpretation texts held as embedded files. Block resources are found by file-name
 * stem and searched for a "[key]" line, with the block running to "[end]". Numbered strings come
 * from the "strings_" files, with "[n]" … "[end]" sections loaded once into a map. Transform
 * blocks are split into a title, an introduction and one paragraph per palace. The star and
 * transform readings pass their text through TextForChart to keep only the clauses the chart
 * meets.
 */
#include "reading/DecziweiTexts.h"

#include "chart/StarTable.h"
#include "chart/ZiweiexTypes.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Lines of a text; CR LF, a lone CR or a lone LF each end a line, and a final terminator
// adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one terminator, so "a\r\n\r\nb" gives "a", "", "b".
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // Case is folded byte by byte with tolower, so only ASCII letters compare loosely; the lengths
    // must match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A block resource is made of the files "<name>.txt" or "<name>_<part>.txt", in name order.
std::string ResourceText(std::string_view resource)
{
    std::string text;
    for (const EmbeddedText& file : EmbeddedTexts()) {
        // The stem runs to the first '_' or '.', so "zdinfo_2.txt" matches "zdinfo". A newline is
        // added after each file so the next file's first line stays separate.
        const std::string_view stem = file.fileName.substr(0, file.fileName.find_first_of("_."));
        if (!SameIgnoringCase(stem, resource)) continue;
        text += file.content;
        if (!text.empty() && text.back() != '\n') text += '\n';
    }
    return text;
}

std::map<int, std::string> LoadNumberedStrings()
{
    std::map<int, std::string> strings;
    for (const EmbeddedText& file : EmbeddedTexts()) {
        if (!file.fileName.starts_with("strings_")) continue;
        int number = -1;
        std::string text;
        for (std::string_view line : SplitLines(file.content)) {
            // Lines outside a "[n]" … "[end]" section are skipped. Inner lines are joined with CR
            // LF, and a repeated number overwrites the earlier text.
            if (number < 0) {
                if (line.size() > 2 && line.front() == '[' && line.back() == ']')
                    number = std::stoi(std::string(line.substr(1, line.size() - 2)));
            } else if (line == "[end]") {
                strings[number] = text;
                number = -1;
                text.clear();
            } else {
                if (!text.empty()) text += "\r\n";
                text += line;
            }
        }
    }
    return strings;
}

// The palace (1..12) a line's paragraph is about when it opens "N、在…"; 0 for any other line.
int NumberedPalace(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0 || !line.substr(digits).starts_with("、在")) return 0;
    const int n = std::stoi(std::string(line.substr(0, digits)));
    return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

std::string ReadTextBlock(std::string_view resource, std::string_view key)
{
    return FindTextBlock(ResourceText(resource), key);
}

std::string FindTextBlock(std::string_view text, std::string_view key)
{
    std::string result;
    bool collecting = false;
    for (std::string_view line : SplitLines(text)) {
        // Lines after the key line are collected, each ending in CR LF, until "[end]". A missing
        // key gives an empty string.
        if (line == key) {
            collecting = true;
        } else if (collecting && line == "[end]") {
            break;
        } else if (collecting) {
            result += line;
            result += "\r\n";
        }
    }
    return result;
}

std::string StarBlockKey(int star)
{
    std::string key = "[";
    key += std::to_string(star);
    key += ']';
    return key;
}

std::string TransformBlockKey(int kind, int star)
{
    std::string key = "[";
    key += std::to_string(kind);
    key += '-';
    key += std::to_string(star);
    key += ']';
    return key;
}

std::string StarReading(int star, const TextSubject& subject)
{
    if (!IsStar(star)) return {};
    // The star table's text field decides whether the star's nature comes from a numbered string
    // or from the zdinfo block.
    return TextForChart(Star(star).text == StarText::NumberedString ? NumberedString(TextNumbers::kStarNature + star)
                                                                    : ReadTextBlock("zdinfo", StarBlockKey(star)),
                        subject);
}

std::string TransformReading(int kind, int star, const TextSubject& subject)
{
    const TransformBlock block = ReadTransformBlock(kind, star);
    // An empty title means no block was found for this kind and star.
    if (block.title.empty()) return {};
    std::string text = block.title + "\r\n\r\n" + TextForChart(block.introduction, subject);
    if (subject.palace >= 0 && subject.palace < kPalaceCount)
        text += "\r\n\r\n" + TextForChart(block.palaces[static_cast<size_t>(subject.palace)], subject);
    return text;
}

const std::string& NumberedString(int number)
{
    // Loaded on first call. An unknown number returns the static empty string, so the returned
    // reference stays valid.
    static const std::map<int, std::string> strings = LoadNumberedStrings();
    static const std::string empty;
    const auto it = strings.find(number);
    return it == strings.end() ? empty : it->second;
}

TransformBlock ReadTransformBlock(int kind, int star)
{
    TransformBlock block;
    const std::string text = ReadTextBlock("shinfo", TransformBlockKey(kind, star));
    int palace = -1;  // the paragraph being read; −1 for the introduction
    for (std::string_view line : SplitLines(text)) {
        if (line.empty()) continue;
        // The first non-empty line is the title. Later lines go to the introduction until a
        // numbered line opens a palace, and unnumbered lines after it stay with that palace.
        if (block.title.empty()) {
            block.title = line;
            continue;
        }
        if (const int n = NumberedPalace(line); n != 0) palace = n - 1;  // "5、在财帛宫：" opens palace 4
        std::string& part = palace < 0 ? block.introduction : block.palaces[static_cast<size_t>(palace)];
        if (!part.empty()) part += "\r\n";
        part += line;
    }
    return block;
}

std::string_view ParagraphBody(std::string_view paragraph)
{
    // Strips the heading up to a full-width colon on the first line only: "5、在财帛宫：文" gives "文". A
    // colon only on a later line leaves the paragraph whole.
    const size_t colon = paragraph.find("：");
    const size_t line = paragraph.find_first_of("\r\n");
    return colon == std::string_view::npos || colon > line ? paragraph : paragraph.substr(colon + std::string_view("：").size());
}
