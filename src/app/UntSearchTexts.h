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

}  // namespace SearchTexts
