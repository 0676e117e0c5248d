#include "app/PeriodPage.h"

#include "engine/Ziweiex.h"
#include "render/ReportDocument.h"

#include <QTextEdit>
#include <QVBoxLayout>

PeriodPage::PeriodPage(QWidget* parent) : QWidget(parent)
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
    Clear();
}

PeriodPage::~PeriodPage() = default;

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

void PeriodPage::Clear()
{
    pane_->setPlainText(QString::fromStdString(NoPeriodText()));
}
