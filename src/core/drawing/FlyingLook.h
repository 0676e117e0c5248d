#pragma once
// The colours of the flying-star drawing: the four kinds of a flight, and the two ways a star
// is transformed in its own palace.
#include "chart/FlyingStars.h"
#include "drawing/ChartCanvas.h"

#include <array>

// By kind 1 禄, 2 权, 3 科, 4 忌 (entry 0 unused).
inline constexpr std::array<Rgb, 5> kFlightKindColours = {chart_colour::kBlack, chart_colour::kGreen,
                                                          chart_colour::kPurple, chart_colour::kBlue,
                                                          chart_colour::kRed};

constexpr Rgb SelfModeColour(SelfMode mode)
{
    return mode == SelfMode::Outward ? chart_colour::kOrange : chart_colour::kCyan;
}
