#pragma once
// Every text of the search dialog; the form's labels, choices and messages are the core's
// (cases/SearchForm.h), shared with the command line.
#include "app/ScriptTexts.h"

#include <QString>

namespace SearchTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

inline constexpr const char* kCaption = "查找命例";
inline constexpr const char* kYearTo = "到";
inline constexpr const char* kWhole = "全字匹配";
inline constexpr const char* kAll = "全部";
inline constexpr const char* kSearch = "查找";
inline constexpr const char* kClose = "关闭";
inline constexpr const char* kAnyProvince = " ";
inline constexpr const char* kDefaultCategory = "临时保存";
inline constexpr const char* kNoRecords = "没有记录，无从查找。";
inline constexpr const char* kNothingFound = "没有找到符合条件的命例。";
inline constexpr const char* kFound = "共找到%1条记录，要显示到命例列表中吗？";
inline constexpr const char* kAskAll = "这将清除所有输入的条件参数，以便搜索所有命例，确定吗？";
inline constexpr const char* kHint = "提示";
inline constexpr const char* kInformation = "信息";
inline constexpr const char* kFailed = "查找失败：%1";

// The pages: the cases' own data, and conditions on their natal charts.
inline constexpr const char* kPageForm = "按命例资料";
inline constexpr const char* kPageChart = "按命盘条件";
inline constexpr const char* kQueryLabel = "命盘条件：";
inline constexpr const char* kQueryExample = "如：紫微 在 命宫 且 非 化忌 在 夫妻";
inline constexpr const char* kQueryHint =
    "星曜在宫（紫微 在 命宫、紫微 在 命宫三方）、庙旺（太阳 庙）、四化（化忌 在 夫妻、太阳 化忌、"
    "命宫化忌 在 夫妻）、格局（格局 七杀朝斗）、五行局（水二局）、命主身主、男女、生年，"
    "以“且”“或”“非”和括号组合。每个命例按其本命盘和当前排盘设置查找。";
// A refused condition: the place in characters, counted from 1, and what is wrong; then the
// condition with the word at fault in brackets (or the brackets at the end, where more was due).
inline constexpr const char* kQueryFault = "命盘条件第%1个字处：%2\n%3";
inline constexpr const char* kFaultOpen = "【";
inline constexpr const char* kFaultClose = "】";
inline constexpr const char* kQueryFaultCaption = "命盘条件有误";
// Cases the engine could not cast (a damaged or foreign record) are said beside the count.
inline constexpr const char* kUncast = "\n另有%1条命例无法排盘，未参与查找。";

}  // namespace SearchTexts
