#pragma once
// The terms whose traditional form OpenCC's dictionaries get wrong in this program's texts,
// one row each: the simplified term and its traditional form as Zi Wei Dou Shu books print it.
// Where a row's simplified term occurs, the row's form is taken as it is and OpenCC converts
// the text around it.
#include <span>
#include <string_view>

struct TraditionalOverride {
    std::string_view simplified;
    std::string_view traditional;
};

std::span<const TraditionalOverride> TraditionalOverrides();
