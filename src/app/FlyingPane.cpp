/*
 * Shows the engine's chart as read-only plain text and builds it lazily: Refresh only marks the
 * text stale and writes it when the page is visible, and showEvent writes a stale text as the page
 * appears. Write puts the layers heading and the layers' text first when any are drawn, then the
 * flying-stars report.
 */
#include "app/FlyingPane.h"
#include "app/ScriptTexts.h"

#include "app/TimelineStripTexts.h"
#include "chart/FlyingText.h"
#include "chart/LayerText.h"
#include "engine/Ziweiex.h"

using namespace timeline_texts;

FlyingPane::FlyingPane(const MZiWeiEx& engine, QWidget* parent) : QPlainTextEdit(parent), engine_(engine)
{
    setObjectName("RedtFeiXing");
    setReadOnly(true);
    // Clear leaves stale_ false, so the first show writes nothing until Refresh has been called.
    Clear();
}

void FlyingPane::Clear()
{
    setPlainText(Ui(kNoChart));
    stale_ = false;
}

void FlyingPane::Refresh()
{
    stale_ = true;
    if (isVisible()) Write();
}

void FlyingPane::showEvent(QShowEvent* event)
{
    if (stale_) Write();
    QPlainTextEdit::showEvent(event);
}

void FlyingPane::Write()
{
    stale_ = false;
    if (engine_.state() == ChartState::None) {
        Clear();
        return;
    }
    const ChartData& chart = engine_.chart();
    const LayerStack layers = engine_.layers();
    std::string text;
    if (layers.count > 0)
        text += std::string(kLayersHeading) + "\n" + LayersText(chart, engine_.annual(), engine_.settings(), layers) + "\n";
    // The report gets the layers only when at least one is drawn, and a null pointer otherwise.
    text += FlyingStarsReport(chart, engine_.settings(), layers.count > 0 ? &layers : nullptr);
    setPlainText(Ui(text));
}
