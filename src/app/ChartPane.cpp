#include "app/ChartPane.h"

#include "app/ChartImageWidget.h"
#include "app/PaneMenus.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
#include "app/UntMainTexts.h"
#include "drawing/ZiweiexLayout.h"
#include "engine/Ziweiex.h"
#include "reading/DecziweiTexts.h"
#include "render/ImageCanvas.h"

#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

using namespace MainTexts;

namespace {

// The image's place in its holder, and the margin it keeps on the right and at the bottom.
const QPoint kImageHome(1, 1);
constexpr int kMargin = 1;

}  // namespace

ChartPane::ChartPane(MZiWeiEx& engine, ImageCanvas& canvas, Prompter& prompter, SaveFolders& folders,
                     QWidget* parent)
    : QScrollArea(parent), engine_(engine), canvas_(canvas), prompter_(prompter)
{
    setObjectName("ScrollBox1");
    setWidgetResizable(false);
    setMinimumSize(120, 90);  // a small window still shows a corner of the chart and its scroll bars
    holder_ = new QWidget;  // the image sits at (1, 1) and moves freely when dragged
    holder_->setObjectName("ChartHolder");
    holder_->setAutoFillBackground(true);
    Imgziwei = new ChartImageWidget(canvas_, holder_);
    Imgziwei->move(kImageHome);
    setWidget(holder_);
    auto* menu = new ChartImageMenu(*Imgziwei, prompter_, folders,
                                    {engine_, [this] { return canvas_.image(); }, [this] { return fontSize(); }});
    menu->Menu()->addSeparator();
    menu->Menu()->addAction(T(kResetView), this, &ChartPane::ResetPosition);
    connect(Imgziwei, &ChartImageWidget::leftPressed, this, &ChartPane::Pressed);
    connect(Imgziwei, &ChartImageWidget::moved, this, &ChartPane::Moved);
    connect(Imgziwei, &ChartImageWidget::leftReleased, this, [this] { dragging_ = false; });
}

void ChartPane::Attach(int fontSize, bool fit)
{
    attachedFontSize_ = fontSize;
    fit_ = fit;
    canvas_.SetPixelRatio(devicePixelRatioF());
    engine_.AttachImage(canvas_, fontSize);
    attached_ = true;
    Redrawn();
    if (QWindow* handle = window()->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &ChartPane::ScreenChanged, Qt::UniqueConnection);
}

void ChartPane::Redrawn()
{
    if (fit_) Fit();
    Imgziwei->Refresh();
    FollowImage();
}

void ChartPane::Fit()
{
    if (!attached_) return;
    const QSize room = maximumViewportSize() - QSize(kImageHome.x() + kMargin, kImageHome.y() + kMargin);
    const int size = FittingFontSize(canvas_, room.width(), room.height());

    if (size != fontSize()) engine_.ZoomTo(size);
}

void ChartPane::SetFit(bool fit)
{
    if (fit_ == fit) return;
    fit_ = fit;
    if (fit_) {
        ResetPosition();
        Redrawn();
    }
    emit fitChanged(fit_);
}

void ChartPane::Zoom(int step)
{
    SetFit(false);
    engine_.Zoom(step);
    Redrawn();
}

int ChartPane::fontSize() const
{
    const ChartGeometry* g = engine_.geometry();
    return g ? g->fontSize : attachedFontSize_;
}

void ChartPane::FollowImage()
{
    const QRect image = Imgziwei->geometry();
    holder_->resize(image.right() + 1 + kMargin, image.bottom() + 1 + kMargin);
}

void ChartPane::ResetPosition()
{
    Imgziwei->move(kImageHome);
    FollowImage();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void ChartPane::Clear()
{
    canvas_.FillRect(0, 0, canvas_.Width(), canvas_.Height(), 0xFFFFFF);
    Imgziwei->Refresh();
    ResetPosition();
}

void ChartPane::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (fit_ && attached_) {
        Fit();
        Imgziwei->Refresh();
        FollowImage();
    }
}

void ChartPane::Pressed(QPoint point)
{
    std::string text;
    switch (engine_.ClickReading(point.x(), point.y(), text)) {
    case ClickResult::Reading:
        prompter_.Message(window(), T(kCaptionReading), Ui(text), PromptIcon::Information);
        break;
    case ClickResult::CentreBox:
        dragging_ = true;
        dragStart_ = point;
        break;
    case ClickResult::Highlighted:
        Redrawn();
        break;
    default:
        break;
    }
}

void ChartPane::Moved(QPoint point)
{
    if (!dragging_) return;
    // Past the top or left edge the view scrolls on instead, so no part of the image is ever
    // out of the scroll bars' reach; to the right and down the holder grows with the image.
    QPoint target = Imgziwei->pos() + (point - dragStart_);
    const QPoint scroll(std::max(0, kImageHome.x() - target.x()), std::max(0, kImageHome.y() - target.y()));
    target.setX(std::max(target.x(), kImageHome.x()));
    target.setY(std::max(target.y(), kImageHome.y()));
    Imgziwei->move(target);
    FollowImage();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scroll.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + scroll.y());
}

void ChartPane::ScreenChanged()
{
    // Moved to a screen of another density: draw the chart again with that many pixels per unit.
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, canvas_.pixelRatio())) return;
    canvas_.SetPixelRatio(ratio);
    engine_.ZoomTo(fontSize());
    Redrawn();
}
