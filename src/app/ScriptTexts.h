#pragma once
// The windows' words in the display script (界面文字 简体 / 繁體): every text table's T() and
// every text the windows take from the core passes through Ui().
#include "script/DisplayScript.h"

#include <QString>

#include <string>
#include <string_view>

QString Ui(std::string_view utf8);
inline QString Ui(const char* utf8) { return Ui(std::string_view(utf8)); }
inline QString Ui(const std::string& utf8) { return Ui(std::string_view(utf8)); }
QString Ui(const QString& text);
