#include "reading/ReadingChart.h"

#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexGrades.h"
#include "chart/ZiweiexNames.h"
#include "chart/ZiweiexPalaces.h"

ReadingChart::ReadingChart(const ChartData& chart, const ChartSettings& settings, bool male)
    : chart_(chart), settings_(settings), male_(male), year_(FourTransforms(StemOf(chart.yearPillar), settings))
{
}

std::string ReadingChart::PalaceTitle(int palace)
{
    const std::string name(kPalaceNames[static_cast<size_t>(FloorMod(palace, 12))]);
    return palace == 0 ? name : name + "宫";
}

int ReadingChart::Branch(int palace) const { return PalaceBranch(chart_, FloorMod(palace, 12)); }

std::string ReadingChart::BranchName(int palace) const { return std::string(kBranchNames[Branch(palace)]); }

std::string ReadingChart::PairName(int palace) const
{
    return CycleName(chart_.palaces[FloorMod(palace, 12)].stemBranch);
}

int ReadingChart::PalaceOf(int star) const
{
    for (int p = 0; p < kPalaceCount; ++p)
        if (Has(p, star)) return p;
    return -1;
}

bool ReadingChart::Has(int palace, int star) const
{
    return chart_.palaces[FloorMod(palace, 12)].stars.Contains(static_cast<uint8_t>(star));
}

std::vector<int> ReadingChart::MainStars(int palace) const
{
    std::vector<int> stars;
    const StarList& list = chart_.palaces[FloorMod(palace, 12)].stars;
    for (int i = 0; i < list.count; ++i)
        if (Star(list.stars[i]).group == StarGroup::Main) stars.push_back(list.stars[i]);
    return stars;
}

int ReadingChart::Grade(int star, int palace) const { return StarGrade(star, Branch(palace), settings_.miaoxian); }

std::string ReadingChart::StarWithGrade(int star, int palace) const
{
    const std::string_view grade = GradeName(Grade(star, palace), settings_.miaoxian != 0);
    std::string text(Star(star).name);
    if (!grade.empty()) text += "（" + std::string(grade) + "）";
    return text;
}

std::string ReadingChart::MainStarsText(int palace) const
{
    std::vector<std::string> names;
    for (int s : MainStars(palace)) names.push_back(StarWithGrade(s, palace));
    return JoinNames(names);
}

int ReadingChart::YearTransformOf(int star) const { return TransformKind(star, year_); }

TextSubject ReadingChart::Subject(int palace, int star) const
{
    return {&chart_, &settings_, male_, palace < 0 ? -1 : FloorMod(palace, 12), star};
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t n = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}
