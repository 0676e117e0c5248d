#pragma once
// Every text of the chart check dialog (排盘核对) besides those the core words: the changes,
// the boundaries and the hours are said by the check layer, shared with the command line.
#include "app/ScriptTexts.h"

#include <QString>

namespace CheckTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

inline constexpr const char* kCaption = "排盘核对";
inline constexpr const char* kOptionsUsed = "排盘设置：%1";
inline constexpr const char* kBirthClock = "出生时间：%1（出生地钟表时间，%2）";

// Pages.
inline constexpr const char* kPageOptions = "设置核对";
inline constexpr const char* kPageHours = "相邻时辰";
inline constexpr const char* kPageTable = "时辰对照";

// The settings page and the neighbouring hours.
inline constexpr const char* kOptionsNote = "在当前设置之外，逐项改用其他取法重排此盘，列出与当前命盘相比的变化：";
inline constexpr const char* kColumnAlternative = "取法";
inline constexpr const char* kColumnChanges = "变化";
inline constexpr const char* kNoChange = "无变化";
inline constexpr const char* kChanges = "%1处变化";
inline constexpr const char* kNotCast = "无法排盘：%1";
inline constexpr const char* kBoundariesNote = "出生前后时辰、日、月的分界（出生地钟表时间，%1）：";
inline constexpr const char* kBoundaryLine = "%1：%2";
inline constexpr const char* kNeighboursNote = "出生时间前后各移一个时辰（两小时）重排，与当前命盘相比：";
inline constexpr const char* kColumnHour = "时辰";

// The hour table.
inline constexpr const char* kTableNote = "出生当日十二时辰的命盘；选定一个时辰，按“按此时辰排盘”（或双击）即以该时辰的钟表时间排盘。";
inline constexpr const char* kTableColumns[] = {"时辰", "钟表时间", "命宫", "命宫主星", "身宫", "五行局"};
inline constexpr const char* kTransformColumn = "化%1（%2）";  // one column per 生年四化, its star in the heading
inline constexpr const char* kHourName = "%1时";
inline constexpr const char* kBirthMark = "%1（本盘）";
inline constexpr const char* kBodyCell = "%1（%2）";
inline constexpr const char* kCastHour = "按此时辰排盘";
inline constexpr const char* kClose = "关闭";

}  // namespace CheckTexts
