#pragma once
// The conditional clauses of the interpretation texts. A text line that opens with "{…}" is a
// clause: it continues the paragraph of the line before it and is printed only when the chart
// meets every condition between the braces. A line without braces is a general line, printed
// always, and starts a paragraph. The conditions, separated by blanks (each may be negated with
// "!"):
//   男, 女                 the sex of the person
//   庙 旺 得 平 陷 (any mix) the grade of the text's star in its palace is one of them (得 is
//                          grade digit 3, shown 闲 with the first grade table)
//   子 丑 … 亥 (any mix)    the palace stands at one of these branches
//   独                      no other main star in the palace
//   化禄 化权 化科 化忌       the text's star takes this birth-year transformation
//   同:A|B  同:A+B          A or B (A and B) in the palace, the text's star not counted
//   会:…                    … in the palace's 三方四正 (itself, +4, +8 and the opposite)
//   对:…                    … in the opposite palace
//   夹:A+B                  A in one neighbouring palace and B in the other; 夹:A in either
// A name is a star of the star table, a birth-year transformation (化禄 … 化忌: the star that
// takes it) or a group: 煞 (擎羊 陀罗 火星 铃星 地空 地劫), 吉 (左辅 右弼 文昌 文曲 天魁
// 天钺), 禄 (禄存 or 化禄), 辅弼, 昌曲, 魁钺, 羊陀, 火铃, 空劫.
// A clause may also carry a claim, "+topic" or "-topic", which the report weighs against the
// opposite claims of other clauses (see Decziwei.cpp).
#include "chart/ZiweiexTypes.h"

#include <string>
#include <string_view>
#include <vector>

// What a text speaks of: the chart, the person's sex, the natal palace and the star.
struct TextSubject {
    const ChartData* chart = nullptr;
    const ChartSettings* settings = nullptr;
    bool male = true;
    int palace = -1;  // palace number, −1 for none (palace conditions then fail)
    int star = 0;     // star identifier, 0 for none (grade and transformation conditions then fail)
};

// One printable piece of a text for one chart.
struct TextPiece {
    std::string text;
    bool general = true;      // a general line, which starts a paragraph
    std::string claimTopic;   // empty for none
    int claimSign = 0;        // +1 or −1 with a topic
    bool asksJi = false;      // its conditions ask for a 化忌
    bool asksGrade = false;   // its conditions ask for a grade
    std::vector<int> pairedMainStars;  // main stars its 同 conditions found beside the text's star
};

// The pieces of a text that the chart meets, in text order.
std::vector<TextPiece> PiecesForChart(std::string_view text, const TextSubject& subject);

// The text as printed for the chart: the pieces of a paragraph joined, paragraphs separated by
// CR LF.
std::string TextForChart(std::string_view text, const TextSubject& subject);

// The faults of a text's clause markers (an unknown condition or name, a brace not closed),
// one description each; empty for a sound text.
std::vector<std::string> ClauseFaults(std::string_view text);

// The 三方四正 of a palace: itself, the palaces four and eight on, and the opposite palace.
std::vector<int> SanFangSiZheng(int palace);
