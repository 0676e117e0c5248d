#pragma once
// 排盘核对: why a chart may differ from one cast elsewhere. For a birth and the settings of its
// chart, MChartCheck casts the chart again under every other value of every option that can
// change it (the 闰月 rule only for a birth in a leap month, 早/晚子时 only for a birth at
// 23:xx) and one 时辰 either side, and lists what changes against the chart; it finds the clock
// minutes around the birth at which the hour, the day and the solar month change; and it casts
// the twelve 时辰 of the birth day side by side (时辰对照), for a practitioner to settle the hour.
#include "check/ChartComparison.h"
#include "check/ClockBoundaries.h"
#include "chart/ZiweiexSettings.h"
#include "engine/Ziweiex.h"

#include <array>
#include <string>
#include <vector>

// The chart under another value of one option.
struct Alternative {
    const ChartOption* option = nullptr;
    int value = 0;
    std::string label;                 // the value's label: "阳武阴同", "真太阳时", "区分夜、早子时"
    std::string error;                 // why the chart does not cast with it; empty when it does
    std::vector<ChartChange> changes;  // empty: nothing changes
};

// The chart of the same birth one 时辰 earlier or later by the clock.
struct NeighbourHour {
    int offset = 0;       // -1 the 时辰 before, +1 the one after
    MDateTime clock{};    // the clock time at the birthplace cast
    std::string hour;     // its hour branch, "未"
    std::string error;    // why it does not cast; empty when it does
    std::vector<ChartChange> changes;
};

struct ChartCheck {
    std::string optionsUsed;  // OptionsUsedText of the settings checked
    MDateTime clock{};        // the birth's clock time at the birthplace, solar
    std::string zone;         // the birthplace's zone
    std::vector<Alternative> alternatives;
    std::vector<NeighbourHour> hours;
    std::vector<ClockBoundary> boundaries;
};

// The chart of one 时辰 of the birth day.
struct HourRow {
    int branch = 0;                         // the hour branch (0 亥, 1 子 … 11 戌)
    bool lateZi = false;                    // 晚子: 23:xx kept on its own day (the setting zishi)
    bool birth = false;                     // the 时辰 of the birth itself
    MDateTime clock{};                      // the clock time at the birthplace cast: the middle of the 时辰
    MDateTime first{};                      // the first and last clock minute of the 时辰 at the birthplace
    MDateTime last{};
    std::string error;                      // why it does not cast; empty when it does
    int life = 0;                           // cycle index of 命宫
    std::vector<int> lifeStars;             // the main stars in 命宫
    int bodyPalace = 0;                     // palace number of 身宫
    int body = 0;                           // its cycle index
    int bureauElement = 0;
    std::array<int, 4> transformStars{};    // the birth year's 禄, 权, 科, 忌
    std::array<int, 4> transformPalaces{};  // palace number of each (-1: not placed)
};

class MChartCheck {
public:
    MChartCheck();

    // The check of a birth whose chart is cast with `settings`; false when the birth itself
    // does not cast, with the reason in lastError().
    bool Check(const ChartInput& input, const ChartSettings& settings, ChartCheck& out);

    // The twelve 时辰 of the birth's day, 子 to 亥 (with 晚子 after 亥 when zishi is on), each
    // cast at its middle; false when the birth itself does not cast.
    bool HourTable(const ChartInput& input, const ChartSettings& settings, std::vector<HourRow>& out);

    const std::string& lastError() const { return engine_.lastError(); }
    // The engine of the last cast; after a birth that does not cast, of that birth.
    const MZiWeiEx& engine() const { return engine_; }

private:
    // Casts the birth itself; false when it does not cast.
    bool CastBirth(const ChartInput& input, const ChartSettings& settings);
    void CheckOptions(const ChartInput& input, const ChartSettings& settings, const CastChart& base,
                      std::vector<Alternative>& out);
    void CheckNeighbours(const ChartInput& input, const ChartSettings& settings, const CastChart& base,
                         std::vector<NeighbourHour>& out);
    ClockLine BirthLine(const ChartInput& input);
    // The input of the same birth at another clock time, a solar date.
    static ChartInput AtClock(const ChartInput& input, const MDateTime& clock);

    MZiWeiEx engine_;
    MYiDateEx calendar_;
};

// Text of a checked chart's parts, as the dialog and the command line show them.
// "庚干四化 阳武阴同"; "区分夜、早子时".
std::string AlternativeTitle(const Alternative& alternative);
// "前一时辰 10:30（巳时）".
std::string NeighbourTitle(const NeighbourHour& hour);
// "子" or "晚子".
std::string HourRowName(const HourRow& row);
// "23:00–00:59".
std::string HourRowClock(const HourRow& row);
// "紫微 天府" or "（无主星）".
std::string HourRowStars(const HourRow& row);
// "禄 贪狼（福德） 权 太阴（田宅） …".
std::string HourRowTransforms(const HourRow& row);
