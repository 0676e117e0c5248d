#include "app/PeriodPage.h"
#include "app/ScriptTexts.h"

#include "engine/Ziweiex.h"
#include "render/ReportDocument.h"

#include <QEvent>
#include <QVBoxLayout>

PeriodPage::PeriodPage(QTextEdit& report, QWidget* parent) : QWidget(parent), report_(&report), reportAlive_(&report)
{
    setObjectName("PagePeriod");
    pane_ = new QTextEdit;
    pane_->setObjectName("RedtYunXian");
    pane_->setReadOnly(true);
    pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane_);
    document_ = std::make_unique<ReportDocument>(*pane_->document());
    FollowReportLook();
    report_->installEventFilter(this);
    Clear();
}

PeriodPage::~PeriodPage()
{
    if (reportAlive_) reportAlive_->removeEventFilter(this);
}

void PeriodPage::Show(const MZiWeiEx& engine)
{
    if (engine.state() != ChartState::Annual) return Clear();
    ShowFocus(engine.chart(), engine.settings(), engine.input().isMale != 0,
              FocusOfAnnual(engine.chart(), engine.annual()));
}

void PeriodPage::ShowFocus(const ChartData& chart, const ChartSettings& settings, bool isMale, const PeriodFocus& focus)
{
    document_->ShowReport(BuildPeriodReport(chart, settings, isMale, focus), PeriodHeadings(), settings.ileft);
    pane_->moveCursor(QTextCursor::Start);
}

void PeriodPage::Clear() { pane_->setPlainText(Ui(NoPeriodText())); }

bool PeriodPage::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as objects: a pane being taken down is no longer a QTextEdit.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && watched == reportAlive_.data())
        FollowReportLook();
    return QWidget::eventFilter(watched, event);
}

void PeriodPage::FollowReportLook()
{
    pane_->setFont(report_->font());
    pane_->document()->setDefaultFont(report_->document()->defaultFont());
    // The report pane's sheet names that pane; the same rules are given to this one.
    QString sheet = report_->styleSheet();
    sheet.replace("#" + report_->objectName(), "#" + pane_->objectName());
    pane_->setStyleSheet(sheet);
}
