#pragma once
// The pop-up menus of the two rich-text panes and of the chart image. Each attaches itself to
// its widget (a right click opens it); its actions are also reachable as slots, so a main
// window or a test can run them without the menu. Every question goes through the Prompter.
#include <QImage>
#include <QObject>

#include <functional>

class MZiWeiEx;
class Prompter;
class SaveFolders;
class QAction;
class QMenu;
class QTextEdit;
class QWidget;

// Which pane a RichPaneMenu serves: the report pane also offers "导入命稿".
enum class RichPaneKind { Report, Comment };

class RichPaneMenu final : public QObject {
    Q_OBJECT
public:
    // Owned by the pane.
    RichPaneMenu(QTextEdit& pane, Prompter& prompter, RichPaneKind kind);

    QMenu* Menu() const { return menu_; }
    // The menu's actions by their text ("撤销", "复制", …).
    QAction* Action(const QString& text) const;

public slots:
    // Opens the menu at a point of the pane.
    void Popup(const QPoint& point);
    void DeleteSelection();
    // Font (then colour) for the selection; nothing without a selection.
    void FormatSelection();
    // Replaces the report with an RTF or text file.
    void ImportReport();
    void SaveAs();
    void Print();
    // The pane's document as it prints.
    void Preview();

private:
    QTextEdit& pane_;
    Prompter& prompter_;
    QMenu* menu_;
};

// What the chart's menu draws from: the screen's picture, and the cast, which it draws again
// as vectors on PDF and printer pages and at a finer resolution into images.
struct ChartSource {
    const MZiWeiEx& engine;
    std::function<QImage()> image;  // the chart as the screen shows it
    std::function<int()> fontSize;  // the screen's chart font size
};

class ChartImageMenu final : public QObject {
    Q_OBJECT
public:
    // The menu is owned by `widget`; the save dialog starts where `folders` says, with the
    // person's name and birth date ("命盘" without a chart).
    ChartImageMenu(QWidget& widget, Prompter& prompter, SaveFolders& folders, ChartSource source);

    QMenu* Menu() const { return menu_; }
    QAction* Action(const QString& text) const;

public slots:
    void Popup(const QPoint& point);
    void Copy();
    // BMP or JPEG of the screen's picture; PNG as on screen, twice as fine, or fine enough for
    // an A4 page at 300 dpi; or a PDF page with the chart as vectors.
    void SaveAs();
    // The chart as vectors across the printed page.
    void Print();
    void Preview();

private:
    QWidget& widget_;
    Prompter& prompter_;
    SaveFolders& folders_;
    ChartSource source_;
    QMenu* menu_;
};

// `path` with `extension` (".rtf") appended unless it already ends with it (any case).
QString WithExtension(const QString& path, const QString& extension);
