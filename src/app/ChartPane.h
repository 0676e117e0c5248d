#pragma once
// The chart on screen: the scroll box (`ScrollBox1`) around the chart image (`Imgziwei`), which
// sits at (1, 1) of its holder. The pane draws the engine's canvas at the screen's pixel ratio,
// zooms, fits the chart to its size ("适合窗口"), drags the image by a press in the centre box,
// and hands every other left click to the engine: the reading of a star or a mark is shown in a
// box captioned "简介", a palace picked is drawn again highlighted. A right click opens the
// image's pop-up menu. The scroll range always holds the whole image, wherever it was dragged.
#include <QScrollArea>

class ChartImageWidget;
class ImageCanvas;
class MZiWeiEx;
class Prompter;
class SaveFolders;

class ChartPane final : public QScrollArea {
    Q_OBJECT
public:
    // The canvas outlives the pane and the engine that draws on it; the image's menu saves
    // files where `folders` says.
    ChartPane(MZiWeiEx& engine, ImageCanvas& canvas, Prompter& prompter, SaveFolders& folders,
              QWidget* parent = nullptr);

    // Hands the canvas to the engine at the screen's pixel ratio with the chart font size (7..20),
    // or the size that fits the pane when `fit`; from then on the pane follows the window to
    // screens of other densities.
    void Attach(int fontSize, bool fit);
    // The engine drew: the image takes the canvas's size (the chart fitted again first when the
    // pane fits it).
    void Redrawn();
    // The chart font size one step up (+1) or down (-1), within 7..20, and the chart redrawn;
    // the user has taken the size in hand, so the pane no longer fits it.
    void Zoom(int step);
    // "适合窗口": the chart font follows the pane's size.
    void SetFit(bool fit);
    bool fit() const { return fit_; }
    int fontSize() const;
    // "复位": the image back at (1, 1), the view at its top left.
    void ResetPosition();
    // "新建": a white canvas.
    void Clear();

signals:
    void fitChanged(bool fit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws the chart at the largest size the pane holds; nothing when that is the size shown.
    void Fit();
    // The holder as large as the pane and the image where it lies, so the scroll bars reach all of it.
    void FollowImage();
    void Pressed(QPoint point);
    void Moved(QPoint point);
    void ScreenChanged();

    MZiWeiEx& engine_;
    ImageCanvas& canvas_;
    Prompter& prompter_;
    QWidget* holder_;
    ChartImageWidget* Imgziwei;
    int attachedFontSize_ = 9;
    bool attached_ = false;
    bool fit_ = false;
    bool dragging_ = false;  // from a press in the centre box to the release
    QPoint dragStart_;
};
