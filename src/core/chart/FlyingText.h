#pragma once
// The flying stars and the 禄忌 trace as plain Chinese text: one line per palace. The window's
// "飞星禄忌" page and qiravel-cli cast --flying print the same.
#include "chart/FlyingStars.h"
#include "chart/LuJiTrace.h"

#include <string>

// "命宫(申 壬)：天梁禄→兄弟(未) 紫微权→迁移(寅) 左辅科→财帛(辰) 武曲忌→福德(戌)；自化：…"
std::string FlightsText(const ChartData& chart, const std::array<PalaceFlights, kPalaceCount>& flights);

std::string LuJiText(const ChartData& chart, const LuJiTrace& trace);

// Both under their headings: "【飞星】宫干四化" and "【禄忌追踪】", the trace of the natal chart
// and of the decade and year among `layers` (null: the natal chart alone).
std::string FlyingStarsReport(const ChartData& chart, const ChartSettings& settings, const LayerStack* layers);

// "离心", "向心·飞星派": the mode of a self-transformation and, for 向心, who reads it.
std::string SelfModeText(SelfMode mode);
