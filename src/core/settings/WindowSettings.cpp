#include "settings/WindowSettings.h"

#include "base/IniFile.h"

#include <algorithm>

namespace {

constexpr const char* kWindow = "window";
constexpr const char* kReport = "minggao";
constexpr const char* kPanel = "panel";
constexpr int kMinChartFont = 7;
constexpr int kMaxChartFont = 20;

}  // namespace

WindowSettings ReadWindowSettings(const IniFile& ini)
{
    WindowSettings s;
    s.left = ini.ReadInt(kWindow, "left", s.left);
    s.top = ini.ReadInt(kWindow, "top", s.top);
    s.width = ini.ReadInt(kWindow, "width", s.width);
    s.height = ini.ReadInt(kWindow, "height", s.height);
    s.state = ini.ReadInt(kWindow, "state", s.state);
    if (s.state < 0 || s.state > 2) s.state = 0;
    s.treeWidth = std::max(ini.ReadInt(kWindow, "treewid", s.treeWidth), kMinTreeWidth);
    s.commentHeight = std::max(ini.ReadInt(kWindow, "pinghei", s.commentHeight), kMinCommentHeight);
    s.skinned = ini.ReadBool(kWindow, "skined", s.skinned);
    s.skinName = ini.ReadString(kWindow, "skinname", s.skinName);
    s.province = ini.ReadInt(kWindow, "sheng", s.province);
    s.city = ini.ReadInt(kWindow, "shi", s.city);
    s.reportFont = ini.ReadString(kReport, "fname", s.reportFont);
    const int reportSize = ini.ReadInt(kReport, "fsize", s.reportFontSize);
    if (reportSize >= 1) s.reportFontSize = reportSize;
    s.reportBackground = static_cast<uint32_t>(ini.ReadInt(kReport, "bcolor", static_cast<int>(s.reportBackground))) & 0xFFFFFF;
    const int chartSize = ini.ReadInt(kPanel, "fsize", s.chartFontSize);
    if (chartSize >= kMinChartFont && chartSize <= kMaxChartFont) s.chartFontSize = chartSize;
    s.fitChart = ini.ReadBool(kPanel, "fit", s.fitChart);
    s.script = ini.ReadInt(kWindow, "script", 0) == 1 ? Script::Traditional : Script::Simplified;
    return s;
}

FileStatus WriteWindowSettings(IniFile& ini, const WindowSettings& s)
{
    FileStatus first = FileStatus::Ok;
    const auto keep = [&first](FileStatus status) {
        if (first == FileStatus::Ok) first = status;
    };
    if (s.state == 0) {
        keep(ini.SetInt(kWindow, "left", s.left));
        keep(ini.SetInt(kWindow, "top", s.top));
        keep(ini.SetInt(kWindow, "width", s.width));
        keep(ini.SetInt(kWindow, "height", s.height));
    }
    keep(ini.SetInt(kWindow, "state", s.state));
    keep(ini.SetInt(kWindow, "treewid", s.treeWidth));
    keep(ini.SetInt(kWindow, "pinghei", s.commentHeight));
    keep(ini.SetString(kReport, "fname", s.reportFont));
    keep(ini.SetInt(kReport, "fsize", s.reportFontSize));
    keep(ini.SetInt(kReport, "bcolor", static_cast<int>(s.reportBackground)));
    keep(ini.SetInt(kPanel, "fsize", s.chartFontSize));
    keep(ini.SetBool(kPanel, "fit", s.fitChart));
    keep(ini.SetInt(kWindow, "sheng", s.province));
    keep(ini.SetInt(kWindow, "shi", s.city));
    // One write of the file for all keys; the keys that could be set are saved even when one
    // could not (a font name GBK cannot hold).
    keep(ini.Save());
    return first;
}

FileStatus WriteSkinChoice(IniFile& ini, bool skinned, const std::string& skinName)
{
    if (skinned) {
        if (const FileStatus s = ini.SetString(kWindow, "skinname", skinName); s != FileStatus::Ok) return s;
    }
    if (const FileStatus s = ini.SetBool(kWindow, "skined", skinned); s != FileStatus::Ok) return s;
    return ini.Save();
}

FileStatus WriteScriptChoice(IniFile& ini, Script script)
{
    return ini.WriteInt(kWindow, "script", script == Script::Traditional ? 1 : 0);
}

int IndexWithin(int index, int count) { return index >= 0 && index < count ? index : 0; }
