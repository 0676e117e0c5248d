#pragma once
// The "运限解析" page: the readings of the decade and the year of the annual chart on show,
// beside the natal chart and its report. Before an annual chart it says how to get one. Its
// pane wears the report pane's font and background, whatever the user picks for them.
#include "reading/PeriodReport.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <memory>

class MZiWeiEx;
class ReportDocument;

class PeriodPage final : public QWidget {
    Q_OBJECT
public:
    // `report` is the natal report pane whose look the page follows; not owned.
    explicit PeriodPage(QTextEdit& report, QWidget* parent = nullptr);
    ~PeriodPage() override;

    // The decade and year of the engine's annual chart; the hint when it shows none.
    void Show(const MZiWeiEx& engine);
    // The readings of any decade and year over a natal chart (a timeline's choice).
    void ShowFocus(const ChartData& chart, const ChartSettings& settings, bool isMale, const PeriodFocus& focus);
    // Back to the hint.
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowReportLook();

    QTextEdit* report_;  // read on its own font and style changes only, when it is whole
    QPointer<QObject> reportAlive_;  // the report pane may go first when the window is taken down
    QTextEdit* pane_ = nullptr;
    std::unique_ptr<ReportDocument> document_;
};
