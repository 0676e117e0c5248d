#pragma once
// Beside the chart-options table: which births each option can change, and the named presets,
// each a set of values of the options that change charts with a short description of the
// convention it follows. Choosing a preset in the "排盘设置" dialog fills its values in; the
// report and the command line name the preset (or the values) a chart was cast with.
#include "chart/ZiweiexSettings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which births an option's value can change the chart of.
enum class OptionReach : uint8_t {
    Display,          // none: it changes what is shown or done, not the chart's rules
    EveryBirth,
    LeapMonthBirth,   // a birth in a lunar leap month
    LateZiBirth,      // a birth at 23:xx of the chart's time
};

// The reach of an option of the options table; every option has one (a test checks it).
OptionReach ReachOf(const ChartOption& option);

// The options that change charts (reach other than Display), in table order.
std::vector<const ChartOption*> RuleOptions();

// The number of values an option takes: its choices, or two for a flag; 0 for a number.
int ValueCount(const ChartOption& option);

// The value as the rules read it: a stored value past the last choice as the last choice, a
// flag as 0 or 1.
int EffectiveValue(const ChartSettings& settings, const ChartOption& option);

// How a value of an option reads: its choice ("阳武阴同"), or for a flag its caption or
// "不" before it ("区分夜、早子时", "不区分夜、早子时").
std::string ValueLabel(const ChartOption& option, int value);

struct PresetValue {
    std::string_view key;
    int value;
};

struct ChartPreset {
    std::string_view name;
    std::string_view description;
    std::vector<PresetValue> values;  // the rule options it sets away from their defaults
};

// The presets, "默认（本程序）" first.
std::span<const ChartPreset> ChartPresets();

// `settings` with every rule option at the preset's value (its own, else the option's default);
// the display options are left as they are.
ChartSettings WithPreset(ChartSettings settings, const ChartPreset& preset);

// The preset whose values the rule options of `settings` hold, as the rules read them; null
// when none does.
const ChartPreset* PresetOf(const ChartSettings& settings);

// What a chart was cast with, for the report and the command line: the preset's name or
// "自定", then every rule option with its value:
// "默认（本程序）（戊干四化 贪阴弼机，庚干四化 阳武同阴，…，星曜庙陷 起法一）".
std::string OptionsUsedText(const ChartSettings& settings);

// The name "自定" given to settings that match no preset.
inline constexpr std::string_view kCustomPresetName = "自定";
