#include "chart/ZiweiexSettings.h"

#include "base/IniFile.h"
#include "base/ProgramFolder.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <type_traits>

namespace {

using enum OptionStorage;
using enum OptionControl;
using enum DialogColumn;

const std::vector<ChartOption> kOptions = {
    {"tg5", &ChartSettings::tg5, Byte, 0, {"贪阴弼机", "贪阴阳机"}, RadioGroup, "Rdozw_5", "戊干四化", Left, 0},
    {"tg7", &ChartSettings::tg7, Byte, 0, {"阳武同阴", "阳武阴同", "阳武府同"}, RadioGroup, "Rdozw_7", "庚干四化",
     Left, 1},
    {"tg9", &ChartSettings::tg9, Byte, 0, {"梁紫辅武", "梁紫府武"}, RadioGroup, "Rdozw_9", "壬干四化", Left, 2},
    {"tm", &ChartSettings::tm, Byte, 0, {"按生月起", "按生年起"}, RadioGroup, "Rdozw_tm", "天马", Middle, 0},
    {"run", &ChartSettings::run, Byte, 0, {"当做下月", "当做上月", "月中分界"}, RadioGroup, "Rdozw_run", "闰月",
     Middle, 1},
    {"ileft", &ChartSettings::ileft, Integer, 0, {}, NumberEdit, "LedtLeft", "文本左边距离", Right, 1, 999,
     "文本左边距离在0－1000之间。"},
    {"save", &ChartSettings::save, Flag, 0, {}, CheckBox, "ChkSave", "提示保存", Right, 2},
    {"showfu", &ChartSettings::showfu, Byte, 1, {}, CheckBox, "ChkShowFu", "显示副星", Right, 4},
    {"showxiao", &ChartSettings::showxiao, Byte, 1, {}, CheckBox, "ChkShowXiao", "显示小星", Right, 5},
    {"zishi", &ChartSettings::zishi, Flag, 0, {}, CheckBox, "ChkZiShi", "区分夜、早子时", Right, 3},
    {"idate", &ChartSettings::idate, Byte, 0, {"标准时间（北京时间）", "真太阳时", "地方时"}, DropDown, "CboSelDate", "使用时间",
     Right, 0},
    {"miaoxian", &ChartSettings::miaoxian, Byte, 0, {"起法一", "起法二"}, RadioGroup, "RdoMiaoXian", "星曜庙陷",
     Middle, 2},
};

int ReadValue(const IniFile& ini, const ChartOption& option)
{
    const std::string key(option.key);
    switch (option.storage) {
    case Byte: {
        const int v = ini.ReadInt(kChartSettingsSection, key, option.defaultValue);
        return v >= 0 && v <= 255 ? v : 255;
    }
    case Flag: return ini.ReadBool(kChartSettingsSection, key, option.defaultValue != 0) ? 1 : 0;
    case Integer: return ini.ReadInt(kChartSettingsSection, key, option.defaultValue);
    }
    return option.defaultValue;
}

}  // namespace

std::span<const ChartOption> ChartOptions() { return kOptions; }

int OptionValue(const ChartSettings& settings, const ChartOption& option)
{
    return std::visit([&settings](auto field) { return static_cast<int>(settings.*field); }, option.field);
}

void SetOptionValue(ChartSettings& settings, const ChartOption& option, int value)
{
    std::visit(
        [&settings, value](auto field) {
            settings.*field = static_cast<std::remove_reference_t<decltype(settings.*field)>>(value);
        },
        option.field);
}

std::filesystem::path ChartSettingsFile(const std::filesystem::path& programFolder)
{
    return DatFolder(programFolder) / "set.ini";
}

ChartSettings ReadChartSettings(const std::filesystem::path& programFolder)
{
    const IniFile ini(ChartSettingsFile(programFolder));
    ChartSettings s;
    for (const ChartOption& option : kOptions) SetOptionValue(s, option, ReadValue(ini, option));
    return s;
}

FileStatus WriteChartSettings(const std::filesystem::path& programFolder, const ChartSettings& s)
{
    std::error_code ec;
    std::filesystem::create_directories(DatFolder(programFolder), ec);
    IniFile ini(ChartSettingsFile(programFolder));
    for (const ChartOption& option : kOptions) {
        const int value = OptionValue(s, option);
        const FileStatus written =
            ini.WriteInt(kChartSettingsSection, std::string(option.key), option.storage == Flag ? value != 0 : value);
        if (written != FileStatus::Ok) return written;
    }
    return FileStatus::Ok;
}

int OptionChoice(uint8_t value, int choices) { return std::min<int>(value, choices - 1); }

int ParseOptionNumber(const std::string& text)
{
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last || *first == '+') return -1;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last ? value : -1;
}
