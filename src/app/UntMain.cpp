#include "app/UntMain.h"

#include "app/BirthPanel.h"
#include "app/CaseDesk.h"
#include "app/CaseTreeView.h"
#include "app/ChartPane.h"
#include "app/FlyingPane.h"
#include "app/MainLook.h"
#include "app/PaneMenus.h"
#include "app/PeriodPage.h"
#include "app/ReportExport.h"
#include "app/SaveFolders.h"
#include "app/ScreenPlacement.h"
#include "app/TimelineStrip.h"
#include "app/TimelineStripTexts.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
#include "app/UntCheck.h"
#include "app/UntDiLi.h"
#include "app/UntMainTexts.h"
#include "app/UntSetCan.h"
#include "app/UntTxtHelp.h"
#include "app/UntWnl.h"
#include "app/WindowScript.h"
#include "base/ProgramFolder.h"
#include "currentcase/CurrentCase.h"
#include "render/ImageCanvas.h"
#include "render/ReportDocument.h"
#include "settings/WindowSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QFrame>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace MainTexts;

namespace {

constexpr int kWindowFontPixels = 14;
// How long a window manager takes to frame a new window, at most, as seen under openbox.
constexpr int kFramedAfterMs = 400;
// Beijing time is UTC+8 (no summer time since 1992).
constexpr int kBeijingFromUtc = 8 * 3600;

}  // namespace

TFrmMain::TFrmMain(std::filesystem::path programFolder, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(std::move(programFolder)),
      prompter_(prompter),
      canvas_(std::make_unique<ImageCanvas>()),
      engine_(programFolder_),
      store_(std::make_unique<MDataBase>()),
      current_(std::make_unique<CurrentCase>(*store_)),
      folders_(std::make_unique<SaveFolders>(DatFolder(programFolder_) / kZdinitFile))
{
    setObjectName("FrmMain");
    qApp->installEventFilter(new ScriptedWindows(this));  // every window and message in the display script
    setWindowTitle(T(kAppTitle));
    // "宋体" is shown in the installed Song face, and keeps its name: the comment and report
    // documents, and the RTF files saved from them, name a font every word processor knows.
    QFont::insertSubstitution(T(kWindowFont), ImageCanvas::ResolveFamily(kWindowFont));
    QFont font(T(kWindowFont));
    font.setPixelSize(kWindowFontPixels);
    setFont(font);
    BuildPanes(*BuildMenus());
    export_ = new ReportExport(*this, prompter_, *folders_,
                               {engine_, *reportPane_->document(), [this] { return CaseComment(); },
                                [this] { return cast_; }});
    reportMenu_->Menu()->addSeparator();
    reportMenu_->Menu()->addAction(T(kExportPdf), export_, &ReportExport::Export);
    reportMenu_->Menu()->addAction(T(kPreviewPdf), export_, &ReportExport::Preview);

    desk_ = new CaseDesk(this, *store_, DatFolder(programFolder_) / kZdinitFile, prompter_, *caseTree_, *current_,
                         *commentPane_, panel_->saveButton());
    desk_->SetHooks({[this](const CaseRecord& record) { return ShowCase(record); }, [this] { ClearChart(); },
                     [this] {
                         reportPane_->clear();
                         periodPage_->Clear();
                         cast_ = false;
                         timeline_->Clear();
                         flyingPane_->Clear();
                     }});
    QStringList provinces;
    for (const std::string& province : ProvinceNames()) provinces << QString::fromStdString(province);
    desk_->ConnectSearch(criteria_, provinces);

    connect(panel_, &BirthPanel::newClicked, desk_, &CaseDesk::New);
    connect(panel_, &BirthPanel::saveClicked, this, &TFrmMain::SaveCurrentCase);
    connect(panel_, &BirthPanel::castClicked, this, [this] { CastPanel(false); });
    auto* castKey = new QAction(this);  // "本命盘" from anywhere in the window, as its hint says
    castKey->setObjectName("actCastNatal");
    castKey->setShortcut(Qt::Key_F5);
    connect(castKey, &QAction::triggered, this, [this] { CastPanel(false); });
    addAction(castKey);
    connect(panel_, &BirthPanel::annualClicked, this, &TFrmMain::CastAnnual);
    connect(timeline_, &TimelineStrip::chartChanged, this, [this] {
        chart_->Redrawn();
        flyingPane_->Refresh();
        periodPage_->Show(engine_);  // the decade and year the timeline picked
    });
    reportTarget_ = std::make_unique<ReportDocument>(*reportPane_->document());
    reportPane_->clear();
    pages_->setCurrentIndex(0);
}

TFrmMain::~TFrmMain()
{
    report_.SetTarget(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Layout and menus

QMenu* TFrmMain::BuildMenus()
{
    const auto add = [this](QMenu* menu, const char* name, const char* text, auto slot, QKeySequence key = {}) {
        auto* action = new QAction(T(text), this);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
    };
    QMenu* file = menuBar()->addMenu(T(kMenuFile));
    add(file, "actSaveCase", kSaveCase, &TFrmMain::SaveCurrentCase, Qt::CTRL | Qt::Key_S);
    file->addSeparator();
    add(file, "actExportPdf", kExportPdf, [this] { export_->Export(); });
    add(file, "actPreviewPdf", kPreviewPdf, [this] { export_->Preview(); });
    file->addSeparator();
    add(file, "actImport", kImport, [this] { desk_->Import(); });
    add(file, "actExport", kExport, [this] { desk_->Export(); });
    add(file, "actCompact", kCompact, [this] { desk_->Compact(); });
    file->addSeparator();
    add(file, "actQuit", kQuit, &QWidget::close);

    QMenu* knowledge = menuBar()->addMenu(T(kMenuKnowledge));
    add(knowledge, "actKnowledge", kKnowledge, [this] { ShowKnowledge(prompter_, this, programFolder_); });

    QMenu* tools = menuBar()->addMenu(T(kMenuTools));
    add(tools, "actPlaces", kPlaces, &TFrmMain::OpenPlaceEditor);
    add(tools, "actCalendar", kCalendar, &TFrmMain::OpenCalendar);

    QMenu* options = menuBar()->addMenu(T(kMenuOptions));
    QMenu* report = options->addMenu(T(kReportLook));
    add(report, "actReportDefault", kReportDefault, [this] { look_->ReportDefault(); });
    add(report, "actReportFont", kReportFont, [this] { look_->ReportFont(); });
    add(report, "actReportColour", kReportColour, [this] { look_->ReportColour(); });
    add(options, "actChartSettings", kChartSettings, &TFrmMain::OpenChartSettings);
    add(options, "actChartCheck", kChartCheck, &TFrmMain::OpenChartCheck);
    QMenu* skins = options->addMenu(T(kSkins));
    skins->setObjectName("menuSkins");
    QMenu* script = options->addMenu(T(kScriptMenu));
    script->setObjectName("menuScript");
    auto* scripts = new QActionGroup(this);
    const struct {
        const char* name;
        const char* text;
        Script script;
    } choices[] = {{"actSimplified", kScriptSimplified, Script::Simplified},
                   {"actTraditional", kScriptTraditional, Script::Traditional}};
    for (const auto& choice : choices) {
        auto* action = script->addAction(QString::fromUtf8(choice.text));
        action->setObjectName(choice.name);
        action->setCheckable(true);
        KeepTextAsIs(*action);
        scripts->addAction(action);
        connect(action, &QAction::triggered, this, [this, s = choice.script] { ChooseScript(s, true); });
        scriptActions_[static_cast<int>(choice.script)] = action;
    }
    options->addSeparator();
    add(options, "actZoomIn", kZoomIn, [this] { ZoomChart(+1); }, Qt::CTRL | Qt::Key_D);
    add(options, "actZoomOut", kZoomOut, [this] { ZoomChart(-1); }, Qt::CTRL | Qt::Key_X);
    add(options, "actFitChart", kFitChart, [this](bool on) { chart_->SetFit(on); });
    fitAction_ = options->actions().back();
    fitAction_->setCheckable(true);
    add(options, "actResetView", kResetView, [this] { chart_->ResetPosition(); }, Qt::CTRL | Qt::Key_0);

    QMenu* help = menuBar()->addMenu(T(kMenuHelp));
    add(help, "actHelp", kHelp, [this] { ShowHelp(prompter_, this); });
    return skins;
}

void TFrmMain::BuildPanes(QMenu& skins)
{
    caseTree_ = new CaseTreeView(*store_, DatFolder(programFolder_) / kZdinitFile, prompter_, current_.get());
    caseTree_->setObjectName("Tree");
    caseTree_->setHeaderHidden(true);
    caseTree_->setMinimumWidth(kMinTreeWidth);  // as narrow as the settings allow, not as Qt suggests

    pages_ = new QTabWidget;
    pages_->setObjectName("PageMain");
    chart_ = new ChartPane(engine_, *canvas_, prompter_, *folders_);
    timeline_ = new TimelineStrip(engine_, prompter_);
    auto* chartPage = new QWidget;  // the timeline above the chart; its keys work on the whole page
    chartPage->setObjectName("ChartPage");
    auto* chartColumn = new QVBoxLayout(chartPage);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->setSpacing(0);
    chartColumn->addWidget(timeline_, 0);
    chartColumn->addWidget(chart_, 1);
    timeline_->BindKeys(*chartPage);
    pages_->addTab(chartPage, T(kPageChart));
    reportPane_ = new QTextEdit;
    reportPane_->setObjectName("Redtziwei");
    reportPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportPane_->setAcceptRichText(true);
    pages_->addTab(reportPane_, T(kPageReport));
    periodPage_ = new PeriodPage(*reportPane_);
    pages_->addTab(periodPage_, T(kPagePeriod));
    flyingPane_ = new FlyingPane(engine_);
    pages_->addTab(flyingPane_, QString::fromUtf8(timeline_texts::kPageFlying));

    commentPane_ = new QTextEdit;
    commentPane_->setObjectName("RedtPingYu");
    commentPane_->setTabChangesFocus(false);
    commentPane_->setMinimumHeight(kMinCommentHeight);
    commentPane_->setPlainText(T(kCommentPreset));
    commentPane_->document()->setModified(false);
    reportMenu_ = new RichPaneMenu(*reportPane_, prompter_, RichPaneKind::Report);
    new RichPaneMenu(*commentPane_, prompter_, RichPaneKind::Comment);

    auto* centre = new QSplitter(Qt::Vertical);
    centre->addWidget(pages_);
    centre->addWidget(commentPane_);
    centre->setStretchFactor(0, 1);
    centre->setStretchFactor(1, 0);
    centre->setChildrenCollapsible(false);

    auto* side = new QSplitter(Qt::Horizontal);
    side->addWidget(caseTree_);
    side->addWidget(centre);
    side->setStretchFactor(0, 0);
    side->setStretchFactor(1, 1);
    side->setChildrenCollapsible(false);

    panel_ = new BirthPanel(programFolder_);
    // The panel scrolls when the window is lower than it: every field stays within reach on a
    // small screen.
    auto* panelScroll = new QScrollArea;
    panelScroll->setObjectName("InputScroll");
    panelScroll->setWidget(panel_);
    panelScroll->setWidgetResizable(true);
    // The window's own ground shows through, as it does behind the other panes, in every skin.
    panelScroll->viewport()->setAutoFillBackground(false);
    panel_->setAutoFillBackground(false);
    panelScroll->setStyleSheet(QStringLiteral("QScrollArea#InputScroll { background: transparent; }"));
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panelScroll->setFixedWidth(panel_->sizeHint().width() + panelScroll->verticalScrollBar()->sizeHint().width());
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(side, 1);
    row->addWidget(panelScroll, 0);
    setCentralWidget(central);
    look_ = new MainLook(*this, *side, *centre, *reportPane_, skins, programFolder_, prompter_);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    panel_->PresetNow(QDateTime::currentDateTime());
    const WindowSettings& settings = look_->Load();
    ChooseScript(settings.script, false);
    panel_->ChoosePlace(IndexWithin(settings.province, kRegionCount), settings.city);
    chart_->Attach(settings.chartFontSize, settings.fitChart);
    fitAction_->setChecked(settings.fitChart);
    connect(chart_, &ChartPane::fitChanged, fitAction_, &QAction::setChecked);
    // Once the window manager has put its frame round the window, the frame too must be on screen.
    QTimer::singleShot(kFramedAfterMs, look_, &MainLook::KeepOnScreen);
    report_.SetTarget(reportTarget_.get());
    if (const DbStatus opened = store_->Open(programFolder_); opened != DbStatus::Ok) {
        // Named, so the user knows which folder to mend (a symlink, a home that cannot be written).
        const std::filesystem::path where = opened == DbStatus::LinkedFolder
                                                ? FindLinkedFolder(programFolder_).value_or(programFolder_)
                                                : store_->CaseFilePath();
        const std::string_view why = DbStatusText(opened);
        prompter_.Message(this, T(kCaptionError),
                          T(kCaseFileNotOpened)
                              .arg(QString::fromStdString(where.string()), QString::fromUtf8(why.data(), qsizetype(why.size()))),
                          PromptIcon::Error);
    } else
        caseTree_->FillNewest();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (!prompter_.Question(this, T(kCaptionClose), T(kConfirmClose), PromptIcon::Information)) {
        event->ignore();
        return;
    }
    if (!desk_->LeaveCase()) {  // the user stays with a comment not yet saved
        event->ignore();
        return;
    }
    look_->Store(panel_->province(), panel_->city(), chart_->fontSize(), chart_->fit());
    if (shown_) {
        if (const FileStatus s = caseTree_->SaveCategories(true); s != FileStatus::Ok) look_->WriteFailed(s);
    }
    event->accept();
}

int TFrmMain::chartFontSize() const { return chart_->fontSize(); }

const std::string& TFrmMain::reportFontName() const { return look_->reportFontName(); }

MDateTime TFrmMain::CalendarDate() const { return panel_->CalendarDate(); }

// ---------------------------------------------------------------------------------------------
// Casting

bool TFrmMain::CastPanel(bool viewing)
{
    const BirthEntry entry = panel_->Entry();
    BirthCheck checked = CheckBirth(entry);
    if (!checked.ok()) {
        cast_ = false;
        current_->SetCast(false);
        prompter_.Message(this, Ui(BirthFaultCaption(checked.fault())),
                          Ui(BirthFaultText(entry, checked.fault())),
                          checked.fault() == BirthFault::NameEmpty ? PromptIcon::Information : PromptIcon::Warning);
        if (checked.fault() == BirthFault::Year) panel_->FocusYear();
        return false;
    }
    if (viewing) checked.value().name = entry.name;  // as stored, not lowered again
    // The case on screen is settled while its chart still stands, so a "save" answered here saves.
    else if (!desk_->BeforeCast(checked.value())) return false;
    cast_ = false;
    current_->SetCast(false);
    panel_->ShowStoredYear(checked.value().birth.year);

    KeepAsTyped({checked.value().name});  // the person's name in the chart, as typed
    bool ok = engine_.CastNatal(checked.value());
    // A clock time the zone skipped or repeated: the user says how to read it, or nothing is cast.
    if (!ok && NeedsReading(engine_.birthClock())) {
        if (const auto reading = AskClockReading(engine_.birthClock())) {
            checked.value().clockReading = *reading;
            ok = engine_.CastNatal(checked.value());
            panel_->SetClockReading(*reading);
        } else {
            chart_->Redrawn();
            return false;
        }
    }
    chart_->ResetPosition();  // every natal chart starts in place, wherever the last one was dragged
    chart_->Redrawn();
    if (ok) timeline_->Reset(QDateTime::currentDateTimeUtc().addSecs(kBeijingFromUtc));  // the present in Beijing time, as the chart counts it
    else timeline_->Clear();
    flyingPane_->Refresh();
    if (!ok) {
        prompter_.Message(this, T(kCaptionError), Ui(engine_.lastError()), PromptIcon::Error);
        return false;
    }
    ChartData chart;
    ChartSettings chartSettings;
    engine_.CopyChart(chart, chartSettings);
    report_.BuildReport(chart, chartSettings, engine_.input().isMale != 0, BirthClockLines(engine_.birthClock()));
    reportPane_->moveCursor(QTextCursor::Start);  // the report is read from its beginning
    periodPage_->Clear();
    cast_ = true;
    if (!viewing) {
        desk_->Cast(checked.value(), true);
        if (engine_.GetSaveFlag() != 0) SaveCurrentCase();
    }
    MDateTime birth;
    engine_.GetClockBirth(birth);
    panel_->FillAnnualLists(birth, engine_.lunarBirth().year, QDate::currentDate().year());
    return true;
}

bool TFrmMain::ShowCase(const CaseRecord& record)
{
    panel_->ShowCase(record, current_->Clock().zone, current_->Clock().reading);
    return CastPanel(true);
}

void TFrmMain::ClearChart()
{
    reportPane_->clear();
    periodPage_->Clear();
    cast_ = false;
    chart_->Clear();
    timeline_->Clear();
    flyingPane_->Clear();
}

void TFrmMain::CastAnnual()
{
    if (!cast_) {
        prompter_.Message(this, T(kCaptionNote), T(kNeedChart), PromptIcon::Information);
        return;
    }
    const AnnualCheck checked = CheckAnnualDate(panel_->Annual());
    if (!checked.ok()) {
        prompter_.Message(this, Ui(AnnualFaultCaption(checked.fault())), Ui(AnnualFaultText(checked.fault())),
                          PromptIcon::Warning);
        return;
    }
    const uint8_t dailyHourly = panel_->dailyHourly() ? 1 : 0;
    bool ok = engine_.CastAnnual(checked.value(), dailyHourly);
    if (!ok && NeedsReading(engine_.annualClock())) {
        const auto reading = AskClockReading(engine_.annualClock());
        if (!reading) return;
        ok = engine_.CastAnnual(checked.value(), dailyHourly, *reading);
    }
    chart_->Redrawn();
    if (ok) timeline_->Follow();
    flyingPane_->Refresh();
    periodPage_->Show(engine_);  // a refused cast leaves the chart on show, and its reading
    if (!ok) prompter_.Message(this, T(kCaptionAnnual), Ui(engine_.lastError()), PromptIcon::Error);
}

bool TFrmMain::NeedsReading(const BirthClock& clock)
{
    return clock.result == BirthClockResult::Skipped || clock.result == BirthClockResult::Repeated;
}

std::optional<ClockReading> TFrmMain::AskClockReading(const BirthClock& clock)
{
    const std::array<std::string, 2> readings = ClockReadingChoices(clock);
    const auto chosen = prompter_.Choose(this, T(kCaptionClock), Ui(BirthClockFault(clock)),
                                         {Ui(readings[0]), Ui(readings[1])},
                                         PromptIcon::Warning);
    if (!chosen) return std::nullopt;
    return *chosen == 0 ? ClockReading::Standard : ClockReading::Daylight;
}

void TFrmMain::ZoomChart(int step)
{
    if (!cast_) {
        prompter_.Message(this, T(kCaptionNote), T(kNeedCorrectChart), PromptIcon::Information);
        return;
    }
    chart_->Zoom(step);
}

void TFrmMain::SaveCurrentCase()
{
    current_->SetCast(cast_);
    desk_->Save();
}

// ---------------------------------------------------------------------------------------------
// Tool windows and dialogs

void TFrmMain::OpenCalendar()
{
    if (!calendar_) {
        calendar_ = new TFrmWnl(prompter_, this);
        connect(calendar_, &TFrmWnl::castRequested, this, &TFrmMain::CastFromCalendar);
        PlaceOnScreen(*calendar_, this);
    }
    calendar_->ShowDate(panel_->CalendarDate());
    calendar_->show();
    calendar_->raise();
}

void TFrmMain::CastFromCalendar(const WnlChoice& choice)
{
    panel_->ShowCalendarChoice(choice);
    CastPanel(false);
}

void TFrmMain::OpenPlaceEditor()
{
    TFrmDiLi dialog(programFolder_, prompter_, this);
    prompter_.Exec(dialog);
    if (dialog.changed()) panel_->ReloadPlaces();
}

const QTextDocument* TFrmMain::CaseComment() const
{
    const QString text = commentPane_->toPlainText().trimmed();
    return text.isEmpty() || text == T(kCommentPreset) ? nullptr : commentPane_->document();
}

void TFrmMain::OpenChartSettings()
{
    TFrmSetcan dialog(programFolder_, prompter_, this);
    prompter_.Exec(dialog);
}

void TFrmMain::OpenChartCheck()
{
    if (!cast_) {
        prompter_.Message(this, T(kCaptionNote), T(kNeedChart), PromptIcon::Information);
        return;
    }
    TFrmCheck dialog(engine_.input(), engine_.settings(), this);
    if (prompter_.Exec(dialog) != QDialog::Accepted || !dialog.chosenClock()) return;
    const MDateTime& clock = *dialog.chosenClock();
    panel_->ShowCalendarChoice({QString::number(StoredToHistoricalYear(clock.year)), clock.year, clock.month, clock.day,
                                clock.hour, clock.minute});
    CastPanel(false);
}

// ---------------------------------------------------------------------------------------------
// Display script

void TFrmMain::ChooseScript(Script script, bool save)
{
    const Script was = DisplayScript();
    if (!SetDisplayScript(script))
        prompter_.Message(this, T(kCaptionError), T(kNoTraditional), PromptIcon::Error);
    scriptActions_[static_cast<int>(DisplayScript())]->setChecked(true);
    if (save && DisplayScript() == script) look_->SaveScript(script);
    if (DisplayScript() != was) ShowInScript(was);
}

void TFrmMain::ShowInScript(Script was)
{
    for (QWidget* window : QApplication::topLevelWidgets()) RelabelInScript(*window, was);
    if (engine_.state() != ChartState::None) {
        engine_.ZoomTo(chart_->fontSize());
        chart_->Redrawn();
    }
    // The report as built is written again; one the user has edited or imported stays as it is.
    if (cast_) {
        const std::string& built = report_.LastReport();
        const std::string shownBefore = was == Script::Traditional ? ToTraditional(built) : built;
        if (reportPane_->toPlainText() == QString::fromStdString(shownBefore)) {
            ChartData chart;
            ChartSettings chartSettings;
            engine_.CopyChart(chart, chartSettings);
            report_.BuildReport(chart, chartSettings, engine_.input().isMale != 0, BirthClockLines(engine_.birthClock()));
            reportPane_->moveCursor(QTextCursor::Start);
        }
    }
    periodPage_->Show(engine_);
    flyingPane_->Refresh();
    if (calendar_) calendar_->Refresh();
}
