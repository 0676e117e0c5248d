#pragma once
// The "运限解析" page: the readings of the decade and the year of the annual chart on show,
// beside the natal chart and its report. Before an annual chart it says how to get one.
#include "reading/PeriodReport.h"

#include <QWidget>

#include <memory>

class MZiWeiEx;
class QTextEdit;
class ReportDocument;

class PeriodPage final : public QWidget {
    Q_OBJECT
public:
    explicit PeriodPage(QWidget* parent = nullptr);
    ~PeriodPage() override;

    // The decade and year of the engine's annual chart; the hint when it shows none.
    void Show(const MZiWeiEx& engine);
    // The readings of any decade and year over a natal chart (a timeline's choice).
    void ShowFocus(const ChartData& chart, const ChartSettings& settings, bool isMale, const PeriodFocus& focus);
    // Back to the hint.
    void Clear();

private:
    QTextEdit* pane_ = nullptr;
    std::unique_ptr<ReportDocument> document_;
};
