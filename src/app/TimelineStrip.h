#pragma once
// The timeline (运限) beside the chart (`TimelineStrip`): a row of the decades, under it the years
// of the picked decade, the lunar months of the picked year, the days of the picked month and the
// twelve double hours, each row a line of buttons (`RowDecade` … `RowHour`, entries `Decade0`,
// `Year3`, `Month12`, `Day29`, `Hour11`). After a natal cast the present moment is picked in every
// row; a click on an entry casts the layers down to its row through the engine and redraws, so
// any layer of the picked path is one click from the natal chart and any other two. "本命"
// clears the layers, ◀ ▶ (Left and Right) step the deepest layer drawn, PageUp and PageDown the
// year, and "飞星" draws the flying stars over the natal chart.
#include "chart/LayerCharts.h"
#include "engine/ChartTimeline.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class MZiWeiEx;
class Prompter;
class QDateTime;
class QLabel;
class QToolButton;

class TimelineStrip final : public QWidget {
    Q_OBJECT
public:
    TimelineStrip(MZiWeiEx& engine, Prompter& prompter, QWidget* parent = nullptr);

    // After a natal cast: the rows of the chart with the present moment picked, the natal chart shown.
    void Reset(const QDateTime& now);
    // After an annual chart cast from the input panel: the rows show its moment.
    void Follow();
    // No chart: empty rows.
    void Clear();
    // The keys work while the focus is anywhere in `scope` (the chart page).
    void BindKeys(QWidget& scope);

    // The layer drawn, nullopt for the natal chart.
    std::optional<LayerLevel> shownLevel() const { return shown_; }

signals:
    // The engine drew the chart again.
    void chartChanged();

private:
    void Build();
    // Every row's entries, texts and picks from the timeline.
    void Refill();
    void Chosen(LayerLevel level, int index);
    // Steps the deepest layer drawn (or, with PageUp and PageDown, the year) and casts.
    void Stepped(std::optional<LayerLevel> level, int delta);
    void CastPicked(LayerLevel level);
    void ShowNatal();
    void FlyingToggled(bool on);
    // Gives a row's entries the largest face, down to a smallest one, at which every line of
    // every entry fits the entry's share of the row, so that no decade is cut at a narrow window.
    void FitRow(int row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    MZiWeiEx& engine_;
    Prompter& prompter_;
    ChartTimeline timeline_;
    bool ready_ = false;  // a natal chart is cast
    std::optional<LayerLevel> shown_;

    QToolButton* natal_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* on_ = nullptr;
    QToolButton* flying_ = nullptr;
    std::array<QLabel*, kLayerLevelCount> captions_{};
    std::array<QWidget*, kLayerLevelCount> rows_{};
    std::array<int, kLayerLevelCount> rowFaces_{};  // pixel size of each row's face, 0 before fitting
    std::array<std::vector<QToolButton*>, kLayerLevelCount> entries_;
};
