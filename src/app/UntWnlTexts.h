#pragma once
// Every text the perpetual calendar window shows.
#include "app/ScriptTexts.h"

#include <QString>

namespace WnlTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

inline constexpr const char* kCaption = "Dunmoss万年历";
inline constexpr const char* kCast = "排紫微";
inline constexpr const char* kNowHint = "当前时间";
inline constexpr const char* kPreviousHint = "上一月";
inline constexpr const char* kNextHint = "下一月";

// Suffixes of the four lists' items.
inline constexpr const char* kMonthSuffix = "月";
inline constexpr const char* kDaySuffix = "日";
inline constexpr const char* kHourSuffix = "时";
inline constexpr const char* kMinuteSuffix = "分";

// Grid header: "星期" and the weekday, Monday first.
inline constexpr const char* kWeekPrefix = "星期";
inline constexpr const char* kWeekdays[7] = {"一", "二", "三", "四", "五", "六", "日"};

// The redraw refuses a year outside the range or a day its month lacks.
inline constexpr const char* kYearRangeCaption = "年份不对";
inline constexpr const char* kYearRange = "年份在-4713 到 9999年之间，并且没有公元0年";
inline constexpr const char* kNoDateCaption = "日期不对";
inline constexpr const char* kNoDate = "不存在这个日期，请重新输入！";
// Enter in the year edit.
inline constexpr const char* kYearErrorCaption = "错误";
inline constexpr const char* kYearError = "年份在-4713 到 9999之间";

// The grid face.
inline constexpr const char* kGridFace = "宋体";

}  // namespace WnlTexts
