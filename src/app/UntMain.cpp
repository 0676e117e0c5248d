#include "app/UntMain.h"

#include "app/BirthPanel.h"
#include "app/CaseDesk.h"
#include "app/CaseTreeView.h"
#include "app/ChartPane.h"
#include "app/MainLook.h"
#include "app/PaneMenus.h"
#include "app/ScreenPlacement.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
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

using namespace MainTexts;

namespace {

constexpr int kWindowFontPixels = 14;
// How long a window manager takes to frame a new window, at most, as seen under openbox.
constexpr int kFramedAfterMs = 400;

}  // namespace

TFrmMain::TFrmMain(std::filesystem::path programFolder, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(std::move(programFolder)),
      prompter_(prompter),
      canvas_(std::make_unique<ImageCanvas>()),
      engine_(programFolder_),
      store_(std::make_unique<MDataBase>()),
      current_(std::make_unique<CurrentCase>(*store_))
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

    desk_ = new CaseDesk(this, *store_, DatFolder(programFolder_) / kZdinitFile, prompter_, *caseTree_, *current_,
                         *commentPane_, panel_->saveButton());
    desk_->SetHooks({[this](const CaseRecord& record) { return ShowCase(record); }, [this] { ClearChart(); },
                     [this] {
                         reportPane_->clear();
                         cast_ = false;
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
    chart_ = new ChartPane(engine_, *canvas_, prompter_);
    pages_->addTab(chart_, T(kPageChart));
    reportPane_ = new QTextEdit;
    reportPane_->setObjectName("Redtziwei");
    reportPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportPane_->setAcceptRichText(true);
    pages_->addTab(reportPane_, T(kPageReport));

    commentPane_ = new QTextEdit;
    commentPane_->setObjectName("RedtPingYu");
    commentPane_->setTabChangesFocus(false);
    commentPane_->setMinimumHeight(kMinCommentHeight);
    commentPane_->setPlainText(T(kCommentPreset));
    commentPane_->document()->setModified(false);
    new RichPaneMenu(*reportPane_, prompter_, RichPaneKind::Report);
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
    panel_->ChoosePlace(IndexWithin(settings.province, kProvinceCount), settings.city);
    chart_->Attach(settings.chartFontSize, settings.fitChart);
    fitAction_->setChecked(settings.fitChart);
    connect(chart_, &ChartPane::fitChanged, fitAction_, &QAction::setChecked);
    // Once the window manager has put its frame round the window, the frame too must be on screen.
    QTimer::singleShot(kFramedAfterMs, look_, &MainLook::KeepOnScreen);
    report_.SetTarget(reportTarget_.get());
    if (const DbStatus opened = store_->Open(programFolder_); opened != DbStatus::Ok)
        prompter_.Message(this, T(kCaptionError), T(kCaseFileNotOpened), PromptIcon::Error);
    else
        caseTree_->FillNewest();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (!prompter_.Question(this, T(kCaptionClose), T(kConfirmClose), PromptIcon::Information)) {
        event->ignore();
        return;
    }
    desk_->AskToSaveComment();
    look_->Store(panel_->province(), panel_->city(), chart_->fontSize(), chart_->fit());
    if (shown_ && !caseTree_->SaveCategories(true)) look_->WriteFailed();
    event->accept();
}

int TFrmMain::chartFontSize() const { return chart_->fontSize(); }

const std::string& TFrmMain::reportFontName() const { return look_->reportFontName(); }

MDateTime TFrmMain::CalendarDate() const { return panel_->CalendarDate(); }

// ---------------------------------------------------------------------------------------------
// Casting

bool TFrmMain::CastPanel(bool viewing)
{
    cast_ = false;
    current_->SetCast(false);
    const BirthEntry entry = panel_->Entry();
    BirthCheck checked = CheckBirth(entry);
    if (!checked.ok()) {
        prompter_.Message(this, Ui(BirthFaultCaption(checked.fault())), Ui(BirthFaultText(entry, checked.fault())),
                          checked.fault() == BirthFault::NameEmpty ? PromptIcon::Information : PromptIcon::Warning);
        if (checked.fault() == BirthFault::Year) panel_->FocusYear();
        return false;
    }
    if (viewing) checked.value().name = entry.name;  // as stored, not lowered again
    else desk_->AskToSaveComment();
    panel_->ShowStoredYear(checked.value().birth.year);

    KeepAsTyped({checked.value().name});  // the person's name in the chart, as typed
    const bool ok = engine_.CastNatal(checked.value());
    chart_->ResetPosition();  // every natal chart starts in place, wherever the last one was dragged
    chart_->Redrawn();
    if (!ok) {
        prompter_.Message(this, T(kCaptionError), Ui(engine_.lastError()), PromptIcon::Error);
        return false;
    }
    ChartData chart;
    ChartSettings chartSettings;
    engine_.CopyChart(chart, chartSettings);
    report_.BuildReport(chart, chartSettings);
    reportPane_->moveCursor(QTextCursor::Start);  // the report is read from its beginning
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
    panel_->ShowCase(record);
    return CastPanel(true);
}

void TFrmMain::ClearChart()
{
    reportPane_->clear();
    cast_ = false;
    chart_->Clear();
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
    const bool ok = engine_.CastAnnual(checked.value(), panel_->dailyHourly() ? 1 : 0);
    chart_->Redrawn();
    if (!ok) prompter_.Message(this, T(kCaptionAnnual), Ui(engine_.lastError()), PromptIcon::Error);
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

void TFrmMain::OpenChartSettings()
{
    TFrmSetcan dialog(programFolder_, prompter_, this);
    prompter_.Exec(dialog);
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
            report_.BuildReport(chart, chartSettings);
            reportPane_->moveCursor(QTextCursor::Start);
        }
    }
    if (calendar_) calendar_->Refresh();
}
