#pragma once
// The texts of the chart settings dialog besides those of its option controls, which the
// chart-options table holds, and the presets' names and descriptions, which the presets hold.
#include <QString>

namespace SetCanText {
inline const QString Caption = QStringLiteral("排盘设置");
inline const QString Defaults = QStringLiteral("默认值");
inline const QString Confirm = QStringLiteral("确认");
inline const QString Cancel = QStringLiteral("取消");
inline const QString Preset = QStringLiteral("预设");
inline const QString CustomNote = QStringLiteral("当前的取法与任何预设都不完全相同。");

inline const QString PromptCaption = QStringLiteral("提示");
inline const QString ErrorCaption = QStringLiteral("错误");
inline const QString WriteFailed = QStringLiteral("无法保存排盘设置（dat/set.ini），设置未改变。");
}  // namespace SetCanText
