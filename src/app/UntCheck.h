#pragma once
// TFrmCheck: 排盘核对 of the chart on screen, on three pages. "设置核对" lists, for every other
// value of each chart option that can change this birth's chart, what changes; "相邻时辰" the
// clock minutes at which the hour, the day and the solar month change around the birth and what
// the 时辰 before and after would change; "时辰对照" the twelve 时辰 of the birth day side by side,
// from which the user picks one to cast. The check layer does the work; the dialog shows it.
#include "chart/ZiweiexTypes.h"
#include "check/ChartCheck.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TFrmCheck final : public QDialog {
    Q_OBJECT
public:
    // `input` and `settings` are those of the chart on screen. A birth that does not cast (the
    // window opens the dialog only over a chart) shows the reason instead of the pages.
    TFrmCheck(const ChartInput& input, const ChartSettings& settings, QWidget* parent = nullptr);

    // The clock time at the birthplace of the 时辰 chosen to cast; none when the dialog was
    // closed without one.
    const std::optional<MDateTime>& chosenClock() const { return chosen_; }

private:
    QWidget* OptionsPage();
    QWidget* HoursPage();
    QWidget* TablePage();
    void CastChosenHour();

    bool checked_ = false;
    std::string error_;
    ChartCheck check_;
    std::vector<HourRow> rows_;
    std::optional<MDateTime> chosen_;

    QTreeWidget* TreeOptions = nullptr;
    QTreeWidget* TreeHours = nullptr;
    QTableWidget* TblHours = nullptr;
    QPushButton* BtnCastHour = nullptr;
    QPushButton* BtnClose = nullptr;
};
