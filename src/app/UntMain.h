#pragma once
// TFrmMain: the main window. It wires its parts together: the input panel (BirthPanel), the
// chart pane, the report and comment panes, the case tree and the case desk, the window's look
// (MainLook), the menus and the tool windows. It runs the workflow: a natal cast from the
// panel's birth, the report, annual charts, zoom, the current case, start-up and shut-down.
// It computes nothing itself: the core checks what the panel yields, the engine, the report
// builder and the case store do the work, and every question goes through the prompter.
#include "cases/Database.h"
#include "engine/Ziweiex.h"
#include "reading/Decziwei.h"
#include "script/DisplayScript.h"

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>

class BirthPanel;
class CaseDesk;
class QAction;
class CaseTreeView;
class ChartPane;
class CurrentCase;
class FlyingPane;
class ImageCanvas;
class MainLook;
class PeriodPage;
class Prompter;
class QMenu;
class QTabWidget;
class QTextDocument;
class QTextEdit;
class ReportDocument;
class ReportExport;
class RichPaneMenu;
class SaveFolders;
class TFrmWnl;
class TimelineStrip;
struct WnlChoice;

class TFrmMain final : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(std::filesystem::path programFolder, Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // What the window is showing.
    bool cast() const { return cast_; }
    const MZiWeiEx& engine() const { return engine_; }
    const ImageCanvas& chartImage() const { return *canvas_; }
    int chartFontSize() const;
    const std::string& reportFontName() const;
    // The date the perpetual calendar opens at.
    MDateTime CalendarDate() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The menus; returns "界面风格", which the look fills with the skins.
    QMenu* BuildMenus();
    void BuildPanes(QMenu& skins);
    // Checks the panel's birth and casts the natal chart with its report. A view keeps the name
    // as stored and neither asks about the comment nor saves; a cast by the user does both.
    bool CastPanel(bool viewing);
    // A stored case into the input panel, then cast (the view of a case).
    bool ShowCase(const CaseRecord& record);
    // "新建": the report pane emptied and the chart painted white.
    void ClearChart();
    void CastAnnual();
    // A clock time its zone skipped or repeated is read as the user says, never guessed.
    static bool NeedsReading(const BirthClock& clock);
    // Asks how to read it, naming both readings; nullopt when the user cancels.
    std::optional<ClockReading> AskClockReading(const BirthClock& clock);
    void ZoomChart(int step);
    // Files the current case; needs a successful natal cast first.
    void SaveCurrentCase();
    void OpenCalendar();
    void CastFromCalendar(const WnlChoice& choice);
    void OpenPlaceEditor();
    void OpenChartSettings();
    // 排盘核对 of the chart on screen; a 时辰 picked there goes into the input panel and is cast.
    void OpenChartCheck();
    // The case's comment for the PDF report: the comment pane's document unless it holds no
    // more than its preset prompt.
    const QTextDocument* CaseComment() const;
    // "界面文字": the display script, saved when `save`; every window's texts, the chart, the
    // report and the perpetual calendar are shown in it at once.
    void ChooseScript(Script script, bool save);
    void ShowInScript(Script was);

    std::filesystem::path programFolder_;
    Prompter& prompter_;
    std::unique_ptr<ImageCanvas> canvas_;           // outlives the engine that draws on it
    std::unique_ptr<ReportDocument> reportTarget_;  // and the pane's document the builder fills
    MZiWeiEx engine_;
    MDecZiWei report_;
    std::unique_ptr<MDataBase> store_;
    std::unique_ptr<CurrentCase> current_;
    std::unique_ptr<SaveFolders> folders_;  // where the save dialogs of charts and reports start
    SearchCriteria criteria_;  // the last search's, for the whole run
    bool cast_ = false;
    bool shown_ = false;

    BirthPanel* panel_ = nullptr;
    ChartPane* chart_ = nullptr;
    TimelineStrip* timeline_ = nullptr;  // above the chart
    FlyingPane* flyingPane_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QTextEdit* reportPane_ = nullptr;
    PeriodPage* periodPage_ = nullptr;
    QTextEdit* commentPane_ = nullptr;
    CaseTreeView* caseTree_ = nullptr;
    CaseDesk* desk_ = nullptr;
    MainLook* look_ = nullptr;
    QAction* fitAction_ = nullptr;
    RichPaneMenu* reportMenu_ = nullptr;
    ReportExport* export_ = nullptr;
    QAction* scriptActions_[2] = {};  // 简体, 繁體
    QPointer<TFrmWnl> calendar_;
};
