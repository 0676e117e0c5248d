#include "chart/ChartPresets.h"

#include <algorithm>

namespace {

struct ReachRow {
    std::string_view key;
    OptionReach reach;
};

// Where each option of the options table reaches.
const ReachRow kReaches[] = {
    {"tg5", OptionReach::EveryBirth},      {"tg7", OptionReach::EveryBirth},
    {"tg9", OptionReach::EveryBirth},      {"tm", OptionReach::EveryBirth},
    {"run", OptionReach::LeapMonthBirth},  {"ileft", OptionReach::Display},
    {"save", OptionReach::Display},        {"showfu", OptionReach::Display},
    {"showxiao", OptionReach::Display},    {"zishi", OptionReach::LateZiBirth},
    {"idate", OptionReach::EveryBirth},    {"miaoxian", OptionReach::EveryBirth},
};

// The conventions, each as the values it sets away from the defaults. The texts say what the
// convention does to a chart, in the words of the option menus.
const std::vector<ChartPreset> kPresets = {
    {"默认（本程序）",
     "戊干右弼化科，庚干天同化科、太阴化忌，壬干左辅化科；天马按生月；闰月作下月；庙陷起法一；"
     "按出生地的标准时间定时辰，23点后作次日。",
     {}},
    {"通行四化歌诀",
     "十干四化依最通行的歌诀「戊贪阴右机，庚阳武阴同，壬梁紫左武」：庚干太阴化科、天同化忌，其余与默认相同。",
     {{"tg7", 1}}},
    {"化科不取辅弼",
     "戊、庚、壬三干的化科都取主星：戊干太阳化科，庚干天府化科、天同化忌，壬干天府化科；"
     "辅弼、太阴不因这三干化科。",
     {{"tg5", 1}, {"tg7", 2}, {"tg9", 1}}},
    {"真太阳时",
     "按出生地的经度与当日的均时差，把出生时间换成真太阳时再定时辰；出生地离时区的标准经线越远，"
     "与钟表时间相差越多。",
     {{"idate", 1}}},
    {"地方平太阳时", "按出生地的经度（每度4分钟）把出生时间换成地方平太阳时再定时辰，不计均时差。",
     {{"idate", 2}}},
    {"区分早晚子时", "23点至24点的夜子时（晚子时）仍作当日，时柱取次日的子时；0点至1点为早子时。",
     {{"zishi", 1}}},
    {"闰月月中分界", "闰月十五日以前作本月，十六日以后作下月。", {{"run", 2}}},
    {"天马依生年", "天马按生年地支起（寅午戌年在申，申子辰年在寅，巳酉丑年在亥，亥卯未年在巳），不按生月。",
     {{"tm", 1}}},
    {"庙陷起法二", "星曜庙旺利陷用第二套表（闲作得）。", {{"miaoxian", 1}}},
};


// The preset's value of a rule option: its own, else the option's default.
int PresetValueOf(const ChartPreset& preset, const ChartOption& option)
{
    for (const PresetValue& v : preset.values)
        if (v.key == option.key) return v.value;
    return option.defaultValue;
}

}  // namespace

OptionReach ReachOf(const ChartOption& option)
{
    for (const ReachRow& row : kReaches)
        if (row.key == option.key) return row.reach;
    return OptionReach::Display;
}

std::vector<const ChartOption*> RuleOptions()
{
    std::vector<const ChartOption*> options;
    for (const ChartOption& option : ChartOptions())
        if (ReachOf(option) != OptionReach::Display) options.push_back(&option);
    return options;
}

int ValueCount(const ChartOption& option)
{
    if (option.storage == OptionStorage::Flag) return 2;
    return static_cast<int>(option.choices.size());
}

int EffectiveValue(const ChartSettings& settings, const ChartOption& option)
{
    const int value = OptionValue(settings, option);
    if (option.storage == OptionStorage::Flag) return value != 0 ? 1 : 0;
    if (!option.choices.empty()) return OptionChoice(static_cast<uint8_t>(value), ValueCount(option));
    return value;
}

std::string ValueLabel(const ChartOption& option, int value)
{
    if (option.storage == OptionStorage::Flag)
        return value != 0 ? std::string(option.caption) : "不" + std::string(option.caption);
    if (value >= 0 && value < static_cast<int>(option.choices.size())) return std::string(option.choices[value]);
    return std::to_string(value);
}

std::span<const ChartPreset> ChartPresets() { return kPresets; }

ChartSettings WithPreset(ChartSettings settings, const ChartPreset& preset)
{
    for (const ChartOption* option : RuleOptions()) SetOptionValue(settings, *option, PresetValueOf(preset, *option));
    return settings;
}

const ChartPreset* PresetOf(const ChartSettings& settings)
{
    const std::vector<const ChartOption*> rules = RuleOptions();
    for (const ChartPreset& preset : kPresets)
        if (std::ranges::all_of(rules, [&](const ChartOption* option) {
                return EffectiveValue(settings, *option) == PresetValueOf(preset, *option);
            }))
            return &preset;
    return nullptr;
}

std::string OptionsUsedText(const ChartSettings& settings)
{
    const ChartPreset* preset = PresetOf(settings);
    std::string text(preset ? preset->name : kCustomPresetName);
    text += "（";
    bool first = true;
    for (const ChartOption* option : RuleOptions()) {
        if (!first) text += "，";
        first = false;
        if (option->storage != OptionStorage::Flag) text += std::string(option->caption) + " ";
        text += ValueLabel(*option, EffectiveValue(settings, *option));
    }
    return text + "）";
}
