#pragma once
// The time layers as plain Chinese text, ready to paste: a heading line per layer (its moment,
// stem and branch, 命宫 and four transformations with the palaces they land in), then one line per
// palace with its natal stars, every layer's transformations of them, the palace's name in each
// layer and the layers' overlay stars. qiravel-cli --layers-text and the window print the same.
#include "chart/LayerCharts.h"

#include <string>

// The moment of a layer: "34-43岁" (or "童限命宫"), "2026年", "正月", "廿一", "巳时".
std::string LayerMoment(const Layer& layer, const ChartData& chart, const AnnualData& annual);

// "大限 34-43岁 乙亥", "流年 2026年 丙午 43岁", "流月 正月 庚寅", "流日 廿一 壬午", "流时 巳时 乙巳".
std::string LayerTitle(const Layer& layer, const ChartData& chart, const AnnualData& annual);

// "天梁禄", "紫微权" … for each star of a palace: name, grade and the marks of the natal chart
// (化禄 …) and of the layers (运禄, 流忌, 月权 …).
std::string PalaceStarsText(const ChartData& chart, const ChartSettings& settings, const LayerStack& layers, int palace);

std::string LayersText(const ChartData& chart, const AnnualData& annual, const ChartSettings& settings,
                       const LayerStack& layers);
