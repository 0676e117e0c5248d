#pragma once
// "导出PDF报告" and its print preview: the PDF report of the chart on show (the header, the
// chart as vectors, the report as the pane shows it, the time limits of an annual chart and the
// case's comment), A4 or Letter, made whole in memory and written through the safe writer, or
// shown in the print preview, whose print button prints the same pages.
#include <QObject>

#include <functional>

class MZiWeiEx;
class Prompter;
class QTextDocument;
class QWidget;
class SaveFolders;

struct ReportSources {
    const MZiWeiEx& engine;
    const QTextDocument& report;                     // the report pane's document
    std::function<const QTextDocument*()> comment;   // the case's comment, null when it has none
    std::function<bool()> cast;                      // whether a natal chart stands
};

class ReportExport final : public QObject {
    Q_OBJECT
public:
    ReportExport(QWidget& window, Prompter& prompter, SaveFolders& folders, ReportSources sources);

public slots:
    void Export();
    void Preview();

private:
    // Says that a chart is needed when there is none.
    bool HaveChart();

    QWidget& window_;
    Prompter& prompter_;
    SaveFolders& folders_;
    ReportSources sources_;
};
