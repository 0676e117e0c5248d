#pragma once
// Every text the main window shows: captions, labels, hints, menu items and messages. The
// checks of a birth, an annual date and the place word their faults in the core.
#include "app/ScriptTexts.h"

#include <QString>

namespace MainTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

inline constexpr const char* kAppTitle = "Qiravelv3.7";
inline constexpr const char* kWindowFont = "宋体";

// Pages and panes.
inline constexpr const char* kPageChart = "紫斗命盘";
inline constexpr const char* kPageReport = "命盘解析";
inline constexpr const char* kPagePeriod = "运限解析";
inline constexpr const char* kCommentPreset = "输入自己的评语：";

// Input panel.
inline constexpr const char* kNew = "新建";
inline constexpr const char* kNewHint = "新建命例";
inline constexpr const char* kSolar = "公历";
inline constexpr const char* kLunar = "农历";
inline constexpr const char* kLeap = "农历闰月";
inline constexpr const char* kCityHint = "选择邻近城市";
inline constexpr const char* kFindPlace = "查找地名";
inline constexpr const char* kFindPlaceHint = "输入地名的一部分，从各省及国外的地名中选取，省份与城市随之选定";
inline constexpr const char* kZoneLabel = "时区";
inline constexpr const char* kZoneHint = "出生时间是这个时区的钟表时间（含夏令时）；选定地点即取该地的时区，也可另选";
// %1 the offset from UT at the entered birth, %2 "夏令时" or "标准时间".
inline constexpr const char* kZoneOffset = "UTC%1 %2";
inline constexpr const char* kFoundPlace = "%1（%2）";
inline constexpr const char* kMale = "男";
inline constexpr const char* kFemale = "女";
inline constexpr const char* kNameLabel = "姓名";
inline constexpr const char* kNamePreset = "某人";
inline constexpr const char* kKindLabel = "盘式";
inline constexpr const char* kKinds[] = {"天盘", "地盘", "人盘"};
inline constexpr const char* kSaveNew = "存新";
inline constexpr const char* kSaveHint = "保存命例";
inline constexpr const char* kCastNatal = "本命盘";
inline constexpr const char* kCastNatalHint = "排本命盘（F5；在姓名栏按回车亦可）";
inline constexpr const char* kBirthHeading = "出生日期";
inline constexpr const char* kAnnualHeading = "流年日期";
inline constexpr const char* kAnnualYearItem = "%1 %2岁";
inline constexpr const char* kAnnualYearHint = "流年的年份与当年的虚岁";
inline constexpr const char* kDailyHourly = "流日流时";
inline constexpr const char* kCastAnnual = "流年(&L)";
inline constexpr const char* kMonthItem = "%1月";
inline constexpr const char* kDayItem = "%1日";
inline constexpr const char* kHourItem = "%1时 %2时";
inline constexpr const char* kMinuteItem = "%1分";

// Menus.
inline constexpr const char* kMenuFile = "文件(&F)";
inline constexpr const char* kSaveCase = "保存命例";
inline constexpr const char* kImport = "导入历史记录";
inline constexpr const char* kExport = "导出历史记录";
inline constexpr const char* kCompact = "整理记录文件";
inline constexpr const char* kQuit = "退出程序";
inline constexpr const char* kMenuKnowledge = "紫斗知识(&S)";
inline constexpr const char* kKnowledge = "相关知识";
inline constexpr const char* kMenuTools = "辅助工具(&T)";
inline constexpr const char* kPlaces = "经纬度设置";
inline constexpr const char* kCalendar = "万年历";
inline constexpr const char* kMenuOptions = "选项(&O)";
inline constexpr const char* kReportLook = "命稿设置";
inline constexpr const char* kReportDefault = "默认";
inline constexpr const char* kReportFont = "字体设置";
inline constexpr const char* kReportColour = "背景色设置";
inline constexpr const char* kChartSettings = "排盘设置";
inline constexpr const char* kChartCheck = "排盘核对";
inline constexpr const char* kSkins = "界面风格";
inline constexpr const char* kNoSkin = "系统默认";
// "界面文字": each choice in its own script, as a reader of either finds it.
inline constexpr const char* kScriptMenu = "界面文字";
inline constexpr const char* kScriptSimplified = "简体";
inline constexpr const char* kScriptTraditional = "繁體";
inline constexpr const char* kNoTraditional = "繁体字转换所需的 OpenCC 词典无法载入（Debian 软件包 libopencc-data），界面文字仍为简体。";
inline constexpr const char* kZoomIn = "放大星图";
inline constexpr const char* kZoomOut = "缩小星图";
inline constexpr const char* kFitChart = "适合窗口";
inline constexpr const char* kResetView = "复位";
inline constexpr const char* kExportPdf = "导出PDF报告";
inline constexpr const char* kPreviewPdf = "PDF报告打印预览";
inline constexpr const char* kPdfFilterA4 = "PDF报告 A4纸 (*.pdf)";
inline constexpr const char* kPdfFilterLetter = "PDF报告 Letter纸 (*.pdf)";
inline constexpr const char* kMenuHelp = "帮助(&H)";
inline constexpr const char* kHelp = "软件帮助";

// Message captions.
inline constexpr const char* kCaptionNote = "提示";
inline constexpr const char* kCaptionError = "错误";
inline constexpr const char* kCaseFileNotOpened = "命例文件无法打开或建立，命例不能保存。\n%1：%2";
inline constexpr const char* kCaptionAnnual = "流年盘错误";
inline constexpr const char* kCaptionReading = "简介";
inline constexpr const char* kCaptionClose = "关闭";
inline constexpr const char* kCaptionInfo = "信息";

// Messages and questions.
inline constexpr const char* kCaptionClock = "钟表时间";
inline constexpr const char* kNeedChart = "请先排一个本命盘";
inline constexpr const char* kConfirmClose = "确定要关闭软件吗？";
inline constexpr const char* kNeedCorrectChart = "请先排一个正确的盘";
inline constexpr const char* kDone = "设置完成";
inline constexpr const char* kSkinMissing = "对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！";
inline constexpr const char* kSkinUnusable = "皮肤“%1”不能使用：%2";
inline constexpr const char* kSettingsNotWritten = "无法写入设置文件：%1";
inline constexpr const char* kPdfSaved = "已保存！\n%1（%2页）";
inline constexpr const char* kPdfNotSaved = "保存文件出错，文件没有保存：%1（%2）";

}  // namespace MainTexts
