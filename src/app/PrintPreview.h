#pragma once
// The print preview (QPrintPreviewDialog) of pages that `paint` draws on a printer: the same
// pages the print button of the preview, and the menus' "打印", send to the printer. The dialog
// goes through the prompter, so a test looks at it and closes it instead of a person.
#include <QString>

#include <functional>

class Prompter;
class QPrinter;
class QWidget;

void ShowPrintPreview(Prompter& prompter, QWidget* parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint);
