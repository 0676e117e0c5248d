// The presets beside the chart-options table: which births each option reaches, what a preset
// sets and leaves, which preset a set of values is, and how the options used are named.
#include "chart/ChartPresets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

const ChartPreset& Preset(std::string_view name)
{
    for (const ChartPreset& p : ChartPresets())
        if (p.name == name) return p;
    ADD_FAILURE() << "no preset " << name;
    return ChartPresets().front();
}

}  // namespace

TEST(ChartPresets, EveryOptionHasItsReachDecided)
{
    // Why each option reaches the births it does: the transformation variants, 天马, the grade
    // table and the clock-time kind may change any chart; the leap-month rule only a birth in a
    // leap month; 早/晚子时 only a birth at 23:xx; the rest are what is shown or done.
    const std::map<std::string, OptionReach> decided = {
        {"tg5", OptionReach::EveryBirth},     {"tg7", OptionReach::EveryBirth},   {"tg9", OptionReach::EveryBirth},
        {"tm", OptionReach::EveryBirth},      {"run", OptionReach::LeapMonthBirth}, {"ileft", OptionReach::Display},
        {"save", OptionReach::Display},       {"showfu", OptionReach::Display},   {"showxiao", OptionReach::Display},
        {"zishi", OptionReach::LateZiBirth},  {"idate", OptionReach::EveryBirth}, {"miaoxian", OptionReach::EveryBirth},
    };
    for (const ChartOption& option : ChartOptions()) {
        const auto it = decided.find(std::string(option.key));
        ASSERT_NE(it, decided.end()) << "decide which births option " << option.key << " reaches";
        EXPECT_EQ(ReachOf(option), it->second) << option.key;
    }
}

TEST(ChartPresets, EachPresetNamesRuleOptionsWithinTheirChoices)
{
    std::set<std::string_view> names;
    for (const ChartPreset& preset : ChartPresets()) {
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name;
        EXPECT_FALSE(preset.description.empty()) << preset.name;
        for (const PresetValue& v : preset.values) {
            const ChartOption* found = nullptr;
            for (const ChartOption* option : RuleOptions())
                if (option->key == v.key) found = option;
            ASSERT_NE(found, nullptr) << preset.name << ": " << v.key << " is no rule option";
            EXPECT_GE(v.value, 0);
            EXPECT_LT(v.value, ValueCount(*found)) << preset.name << ": " << v.key;
        }
        // Each preset is told apart from the others by its values.
        EXPECT_EQ(PresetOf(WithPreset({}, preset)), &preset) << preset.name;
    }
    EXPECT_EQ(ChartPresets().front().name, "默认（本程序）");
}

TEST(ChartPresets, APresetSetsTheRulesAndKeepsWhatIsShown)
{
    ChartSettings mine;
    mine.tg7 = 2;
    mine.idate = 1;
    mine.ileft = 24;
    mine.showfu = 0;
    mine.save = 1;
    const ChartSettings s = WithPreset(mine, Preset("通行四化歌诀"));
    EXPECT_EQ(s.tg7, 1);
    EXPECT_EQ(s.idate, 0);  // the preset's rules are complete: the clock-time kind goes back too
    EXPECT_EQ(s.ileft, 24);
    EXPECT_EQ(s.showfu, 0);
    EXPECT_EQ(s.save, 1);
    EXPECT_EQ(PresetOf(s)->name, "通行四化歌诀");
}

TEST(ChartPresets, SettingsAreMatchedAsTheRulesReadThem)
{
    EXPECT_EQ(PresetOf(ChartSettings{})->name, "默认（本程序）");
    // A hand-written tg7=5 acts as 阳武府同 (2), and zishi=3 as on.
    ChartSettings s;
    s.tg5 = 1;
    s.tg7 = 5;
    s.tg9 = 1;
    EXPECT_EQ(PresetOf(s)->name, "化科不取辅弼");
    ChartSettings late;
    late.zishi = 3;
    EXPECT_EQ(PresetOf(late)->name, "区分早晚子时");
    // Values of two presets at once are no preset.
    ChartSettings mixed;
    mixed.tg7 = 1;
    mixed.idate = 1;
    EXPECT_EQ(PresetOf(mixed), nullptr);
}

TEST(ChartPresets, OptionsUsedNameThePresetAndEveryRule)
{
    EXPECT_EQ(OptionsUsedText({}),
              "默认（本程序）（戊干四化 贪阴弼机，庚干四化 阳武同阴，壬干四化 梁紫辅武，天马 按生月起，闰月 当做下月，"
              "不区分夜、早子时，使用时间 标准时间（北京时间），星曜庙陷 起法一）");
    ChartSettings mixed;
    mixed.tg7 = 1;
    mixed.idate = 1;
    mixed.zishi = 1;
    EXPECT_EQ(OptionsUsedText(mixed),
              "自定（戊干四化 贪阴弼机，庚干四化 阳武阴同，壬干四化 梁紫辅武，天马 按生月起，闰月 当做下月，"
              "区分夜、早子时，使用时间 真太阳时，星曜庙陷 起法一）");
}
