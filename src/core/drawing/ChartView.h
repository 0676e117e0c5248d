#pragma once
// What a painter shows of a cast: the input, the chart, the annual layer, the settings and the
// birth moments and birth clock the centre box prints. A read-only window onto the engine's records, so the
// drawing depends on the chart records, not on the engine that casts them.
#include "base/MDateTime.h"
#include "chart/LayerCharts.h"
#include "chart/ZiweiexTypes.h"
#include "zones/BirthClock.h"

enum class ChartState : int16_t { None = 0, Natal = 1, Annual = 2 };

struct ChartView {
    const ChartInput& input;
    const ChartData& chart;
    const AnnualData& annual;
    const ChartSettings& settings;
    ChartState state;
    MDateTime solarBirth;  // after the clock-time kind
    MDateTime lunarBirth;  // and the 23:00 rule
    bool lunarLeap;
    const BirthClock& clock;  // the birth from the clock at the birthplace to the chart's time
    // An annual chart drawn with its time layers (the timeline's): every layer from the decade
    // down to `level`, instead of the annual chart's decade and year.
    bool layered = false;
    LayerLevel level = LayerLevel::Year;
    bool flying = false;  // the natal chart shows every palace's flying stars (飞星)
};
