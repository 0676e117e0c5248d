#pragma once
// The text of a report as it is put together: headings and paragraphs, each paragraph made of
// the pieces of the texts that this chart meets. The composer prints a clause that two stars of
// one palace share (a 同 clause naming the other star) once, and a piece already printed in the
// section once; at the end it weighs the claims of the pieces: where one piece says what another
// denies (the same topic with opposite signs), the side with the greater weight stays and the
// other goes, and when neither side outweighs the other by two, both give way to one sentence
// that names the tension (the block of the topic in "tension").
#include "reading/Clauses.h"

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class ReportComposer {
public:
    // Starts a section; every heading but the first has an empty line before it.
    void Heading(std::string_view heading);
    // A paragraph of fixed words.
    void Plain(std::string text);
    // A paragraph from a text for the chart, after `lead` ("★", "☆" or nothing). Each piece
    // weighs `weight`, one more when the text's star stands at 庙 or 旺 and one less at 陷, two
    // more when its conditions ask for a 化忌. False when nothing of the text is printed.
    bool Text(std::string_view lead, std::string_view text, const TextSubject& subject, int weight);
    // Another piece of fixed words at the end of the last paragraph.
    void Append(std::string text);

    // The report: claims weighed, one paragraph a line.
    std::string Finish();
    const std::vector<std::string>& headings() const { return headings_; }

private:
    struct Piece {
        std::string text;
        std::string topic;
        int sign = 0;
        int weight = 0;
        int order = 0;  // place in the report
        bool dropped = false;
    };
    struct Paragraph {
        std::string lead;
        std::vector<Piece> pieces;
        bool heading = false;
        bool blankBefore = false;
    };
    void Weigh();

    std::vector<Paragraph> paragraphs_;
    std::vector<std::string> headings_;
    std::set<std::tuple<int, int, int>> pairsPrinted_;  // palace and two main stars
    std::set<std::string> piecesInSection_;
};

// Grade weight of a star in its palace: +1 at 庙 or 旺, −1 at 陷, 0 otherwise.
int GradeWeight(const TextSubject& subject);
