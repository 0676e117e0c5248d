#pragma once
// The interpretation text stores, compiled into the program from resources/texts:
//  - block resources "zdinfo" (star descriptions, keys "[star]"), "shinfo" (readings of a
//    transformed star, keys "[kind-star]": a title, an introduction and one paragraph per
//    palace, "1、在命宫：" … "12、在父母宫："), "geju" (the meaning of a pattern, keys
//    "[name]") and "tension" (the sentence that states a tension between two claims, keys
//    "[topic]");
//  - numbered strings (TextNumbers below).
// A resource file is a run of blocks: a key line, text lines, and a line "[end]". Text lines
// may be conditional clauses (reading/Clauses.h).
#include "reading/Clauses.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct EmbeddedText {
    std::string_view fileName;  // e.g. "zdinfo.txt", "shinfo_1_2.txt", "strings_year.txt"
    std::string_view content;
};

// Every file of resources/texts, sorted by name (generated at build time).
const std::vector<EmbeddedText>& EmbeddedTexts();

// The text lines of the block `key` of a block resource ("zdinfo" or "shinfo", any case), each
// followed by CR LF; empty when the resource or key is absent. The key must match a line byte
// for byte; a block without its "[end]" runs on into the following blocks.
std::string ReadTextBlock(std::string_view resource, std::string_view key);

// The same lookup over the text of one resource.
std::string FindTextBlock(std::string_view resourceText, std::string_view key);

// Keys of the block resources: "[star]" in "zdinfo", "[kind-star]" in "shinfo".
std::string StarBlockKey(int star);
std::string TransformBlockKey(int kind, int star);

// The reading of a star as a click shows it, from the store the star table names for it (the
// numbered string 700 + star or the star's "zdinfo" block) with the clauses the chart meets;
// empty when the store has none.
std::string StarReading(int star, const TextSubject& subject);

// The reading of a transformation mark as a click shows it: the block's title and introduction
// and the paragraph of the palace the marked star stands in (the subject's palace), with the
// clauses the chart meets; empty when there is no block.
std::string TransformReading(int kind, int star, const TextSubject& subject);

// The numbered string, its lines joined by CR LF; empty when there is no such number.
const std::string& NumberedString(int number);

// The numbered strings, each opening with its subject unless said otherwise.
namespace TextNumbers {
constexpr int kYear = 100;            // + cycle index of the birth year (opens with its animal image)
constexpr int kFlyingBase[12] = {0, 0, 200, 0, 300, 400, 500, 0, 600, 0, 0, 0};  // by source palace
constexpr int kStarNature = 700;      // + star 1..28: "紫微星-"
constexpr int kRuler = 1020;          // + year stem: "甲年生人"
constexpr int kBodyPalace = 1030;     // + palace of the Body palace (命宫 财帛 夫妻 迁移 官禄 福德): "身宫在财帛宫-"
constexpr int kPeriodStar = 1100;     // + main star: "紫微坐运限命宫-"
constexpr int kPeriodLife = 1120;     // + natal palace of a decade's or year's Life palace: "运限命宫在财帛宫-"
constexpr int kPeriodTransform = 1140;  // + 20(kind − 1) + palace of the period: "运限化禄入财帛宫-"
constexpr int kPeriodClash = 1220;    // + palace of the period its 化忌 strikes: "运限化忌冲财帛宫-"
constexpr int kStrongPalace = 1240;   // + palace: what a strong palace gives (no subject)
constexpr int kWeakPalace = 1260;     // + palace: what a weak palace asks (no subject)
constexpr int kPalaceMatters = 1280;  // + palace: the matters of a palace, a noun phrase (no subject)
// A main star in a palace: 780 + 20 × palace + star, 命宫 (781..794) to 父母 (1001..1014).
constexpr int MainStarInPalace(int palace, int star) { return 780 + 20 * palace + star; }
constexpr int Flying(int sourcePalace, int kind, int target) { return kFlyingBase[sourcePalace] + 20 * (kind - 1) + target; }
}  // namespace TextNumbers

// A transformed star's block of "shinfo" in its parts, each with its clause lines: the title
// ("廉贞化禄"), the introduction, and the paragraph of each palace ("5、在财帛宫：…").
struct TransformBlock {
    std::string title;
    std::string introduction;
    std::array<std::string, 12> palaces;
};
TransformBlock ReadTransformBlock(int kind, int star);

// A palace paragraph without its "5、在财帛宫：" opening.
std::string_view ParagraphBody(std::string_view paragraph);
