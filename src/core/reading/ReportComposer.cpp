#include "reading/ReportComposer.h"

#include "reading/DecziweiTexts.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexPalaces.h"

#include <algorithm>
#include <map>

namespace {

// A side of a claim must outweigh the other by this much to silence it.
constexpr int kClearMargin = 2;

std::string OneLine(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 2);
    return text;
}

}  // namespace

int GradeWeight(const TextSubject& subject)
{
    if (!subject.chart || !subject.settings || subject.star == 0 || subject.palace < 0) return 0;
    const int grade = StarGrade(subject.star, PalaceBranch(*subject.chart, subject.palace), subject.settings->miaoxian);
    return grade == 1 || grade == 2 ? 1 : grade == 5 ? -1 : 0;
}

void ReportComposer::Heading(std::string_view heading)
{
    Paragraph p;
    p.lead = std::string(heading);
    p.heading = true;
    p.blankBefore = !paragraphs_.empty();
    paragraphs_.push_back(std::move(p));
    headings_.emplace_back(heading);
    piecesInSection_.clear();
}

void ReportComposer::Plain(std::string text)
{
    paragraphs_.emplace_back();
    paragraphs_.back().pieces.emplace_back().text = std::move(text);
}

void ReportComposer::Append(std::string text)
{
    if (paragraphs_.empty() || paragraphs_.back().heading) return Plain(std::move(text));
    paragraphs_.back().pieces.emplace_back().text = std::move(text);
}

bool ReportComposer::Text(std::string_view lead, std::string_view text, const TextSubject& subject, int weight)
{
    const int base = weight + GradeWeight(subject);
    bool printed = false;
    for (TextPiece& piece : PiecesForChart(text, subject)) {
        bool seen = false;
        for (int other : piece.pairedMainStars) {
            const auto key = std::make_tuple(subject.palace, std::min(other, subject.star), std::max(other, subject.star));
            seen = seen || !pairsPrinted_.insert(key).second;
        }
        if (seen || !piecesInSection_.insert(piece.text).second) continue;
        if (piece.general || !printed) {
            Paragraph p;
            p.lead = std::string(lead);
            paragraphs_.push_back(std::move(p));
        }
        paragraphs_.back().pieces.push_back(
            {OneLine(std::move(piece.text)), piece.claimTopic, piece.claimSign, base + (piece.asksJi ? 2 : 0)});
        printed = true;
    }
    return printed;
}

void ReportComposer::Weigh()
{
    struct Side {
        int weight = 0;
        std::vector<Piece*> pieces;
    };
    std::map<std::string, std::pair<Side, Side>> claims;  // topic: for, against
    int order = 0;
    for (Paragraph& p : paragraphs_)
        for (Piece& piece : p.pieces) {
            piece.order = order++;
            if (piece.topic.empty()) continue;
            Side& side = piece.sign > 0 ? claims[piece.topic].first : claims[piece.topic].second;
            side.weight += piece.weight;
            side.pieces.push_back(&piece);
        }
    for (auto& [topic, sides] : claims) {
        auto& [yes, no] = sides;
        if (yes.pieces.empty() || no.pieces.empty()) continue;
        if (std::abs(yes.weight - no.weight) >= kClearMargin) {
            for (Piece* piece : yes.weight > no.weight ? no.pieces : yes.pieces) piece->dropped = true;
            continue;
        }
        // Neither side prevails: the first of them says the tension, the others go.
        Piece* first = yes.pieces.front()->order < no.pieces.front()->order ? yes.pieces.front() : no.pieces.front();
        for (Piece* piece : yes.pieces) piece->dropped = true;
        for (Piece* piece : no.pieces) piece->dropped = true;
        first->dropped = false;
        first->text = OneLine(ReadTextBlock("tension", "[" + topic + "]"));
        first->topic.clear();
    }
}

std::string ReportComposer::Finish()
{
    Weigh();
    std::string out;
    for (const Paragraph& p : paragraphs_) {
        std::string body;
        for (const Piece& piece : p.pieces)
            if (!piece.dropped) body += piece.text;
        if (!p.heading && body.empty()) continue;
        if (p.blankBefore) out += "\n";
        out += p.lead + body + "\n";
    }
    return out;
}
