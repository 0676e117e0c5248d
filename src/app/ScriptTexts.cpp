#include "app/ScriptTexts.h"

QString Ui(std::string_view utf8)
{
    if (DisplayScript() == Script::Simplified) return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return QString::fromStdString(ToDisplay(utf8));
}

QString Ui(const QString& text)
{
    if (DisplayScript() == Script::Simplified) return text;
    return QString::fromStdString(ToDisplay(text.toStdString()));
}
