#include "reading/PalaceStrength.h"

#include "reading/ReportWords.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"

#include <array>

namespace {

constexpr std::array<int, 6> kGradeScore = {0, 3, 2, 1, 0, -2};  // by grade digit
constexpr std::array<int, 5> kTransformScore = {0, 2, 1, 1, -3};  // by kind
constexpr std::array<int, 6> kHelpers = {kZuoFu, kYouBi, kWenChang, kWenQu, kTianKui, kTianYue};
constexpr std::array<int, 6> kMalefics = {kQingYang, kTuoLuo, kHuoXing, kLingXing, kDiKong, kDiJie};

int MainScore(const ReadingChart& c, int palace)
{
    int score = 0;
    for (int s : c.MainStars(palace)) score += kGradeScore[static_cast<size_t>(c.Grade(s, palace))];
    return score;
}

}  // namespace

int PalaceStrength(const ReadingChart& c, int palace)
{
    int score = c.MainStars(palace).empty() ? MainScore(c, palace + 6) / 2 : MainScore(c, palace);
    for (int s : kHelpers) score += c.Has(palace, s) ? 1 : 0;
    score += c.Has(palace, kLuCun) ? 2 : 0;
    for (int s : kMalefics) score -= c.Has(palace, s) ? 1 : 0;
    for (int k = 1; k <= 4; ++k)
        if (c.Has(palace, c.YearTransforms()[static_cast<size_t>(k - 1)])) score += kTransformScore[static_cast<size_t>(k)];
    return score;
}

int StrongestPalace(const ReadingChart& c)
{
    int best = 0;
    for (int p = 1; p < kPalaceCount; ++p)
        if (PalaceStrength(c, p) > PalaceStrength(c, best)) best = p;
    return best;
}

int WeakestPalace(const ReadingChart& c)
{
    int worst = 0;
    for (int p = 1; p < kPalaceCount; ++p)
        if (PalaceStrength(c, p) < PalaceStrength(c, worst)) worst = p;
    return worst;
}

std::string StrengthSketch(const ReadingChart& c, int palace)
{
    std::vector<std::string> parts;
    if (c.MainStars(palace).empty()) {
        parts.push_back(ReportWords::kNoMain);
        if (!c.MainStars(palace + 6).empty())
            parts.push_back(Fill(ReportWords::kBorrowed, {c.MainStarsText(palace + 6)}));
    } else {
        parts.push_back(c.MainStarsText(palace));
    }
    for (int k = 1; k <= 4; ++k) {
        const int s = c.YearTransforms()[static_cast<size_t>(k - 1)];
        if (c.Has(palace, s)) parts.push_back(std::string(Star(s).name) + "化" + std::string(kTransformLabels[static_cast<size_t>(k)]));
    }
    for (int s : std::initializer_list<int>{kLuCun, kZuoFu, kYouBi, kWenChang, kWenQu, kTianKui, kTianYue, kQingYang,
                                            kTuoLuo, kHuoXing, kLingXing, kDiKong, kDiJie})
        if (c.Has(palace, s)) parts.push_back(std::string(Star(s).name));
    return JoinNames(parts);
}
