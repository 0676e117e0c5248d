#pragma once
// The "飞星禄忌" page of the main window (`RedtFeiXing`): the time layers drawn, every palace's
// flying stars with its self-transformations, and the 禄忌 trace of the natal chart and of the
// decade and year drawn, as the same plain text qiravel-cli prints; read-only, to read and copy.
#include <QPlainTextEdit>

class MZiWeiEx;

class FlyingPane final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FlyingPane(const MZiWeiEx& engine, QWidget* parent = nullptr);

    // The texts of the chart the engine holds (none without one), written when the page is shown.
    void Refresh();
    // "新建": no chart on screen.
    void Clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Write();

    const MZiWeiEx& engine_;
    bool stale_ = true;  // the chart changed while the page was hidden
};
