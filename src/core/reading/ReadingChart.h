#pragma once
// A natal chart as the readings speak of it: palaces by name and branch, the main stars of a
// palace with their grades, where a star stands, the birth-year transformations.
#include "reading/Clauses.h"
#include "chart/ZiweiexTables.h"
#include "chart/ZiweiexTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ReadingChart {
public:
    ReadingChart(const ChartData& chart, const ChartSettings& settings, bool male);

    const ChartData& chart() const { return chart_; }
    const ChartSettings& settings() const { return settings_; }
    bool male() const { return male_; }

    // "命宫", "财帛宫" …
    static std::string PalaceTitle(int palace);
    // The branch name of a palace ("申") and its stem and branch ("壬申").
    std::string BranchName(int palace) const;
    std::string PairName(int palace) const;
    int Branch(int palace) const;

    // Palace number holding a star, −1 when it is not placed.
    int PalaceOf(int star) const;
    std::vector<int> MainStars(int palace) const;
    bool Has(int palace, int star) const;
    int Grade(int star, int palace) const;
    // "七杀（庙）", or the bare name for a star without a grade.
    std::string StarWithGrade(int star, int palace) const;
    // The main stars of a palace with their grades, joined by "、"; empty for none.
    std::string MainStarsText(int palace) const;

    // The stars of the birth year's 禄, 权, 科 and 忌.
    const FourStars& YearTransforms() const { return year_; }
    // Birth-year transformation kind 1..4 of a star, 0 for none.
    int YearTransformOf(int star) const;

    // What a text about `star` in `palace` speaks of.
    TextSubject Subject(int palace, int star = 0) const;

private:
    const ChartData& chart_;
    const ChartSettings& settings_;
    bool male_;
    FourStars year_;
};

// A fixed pattern with its places "%1", "%2" … filled in.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// Names joined by "、".
std::string JoinNames(const std::vector<std::string>& names);
