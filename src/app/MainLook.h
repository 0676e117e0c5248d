#pragma once
// The main window's look and its memory in dat/zdinit.ini: the skins of "界面风格", the report
// pane's font and background ("命稿设置"), and the window's geometry and pane sizes. The file is
// read once, at the window's first show, and written at close; the skin keys are written when a
// skin is picked. The same keys hold the place and the chart font size, which the window hands
// to the input panel and the chart pane.
#include "base/FileStatus.h"
#include "settings/WindowSettings.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class IniFile;
class Prompter;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QSplitter;
class QTextEdit;

class MainLook final : public QObject {
    Q_OBJECT
public:
    // `side` holds the case tree and `centre`; `centre` holds the pages and the comment pane.
    // The skin items go into `skins`.
    MainLook(QMainWindow& window, QSplitter& side, QSplitter& centre, QTextEdit& report, QMenu& skins,
             std::filesystem::path programFolder, Prompter& prompter);
    ~MainLook() override;

    // At the first show: reads the file, lists the skins and puts on the saved one, and applies
    // the geometry, the pane sizes and the report's look. What was read is returned, for the
    // place and the chart font size.
    const WindowSettings& Load();
    // Once the window manager has framed the window: moved or shrunk, if need be, so that the
    // frame too lies inside the screen.
    void KeepOnScreen();
    // At close: the look as it is now, with the place, the chart font size and whether the
    // chart fits the window; nothing when the file was never read.
    void Store(int province, int city, int chartFontSize, bool fitChart);

    // "命稿设置": "默认", "字体设置", "背景色设置".
    void ReportDefault();
    void ReportFont();
    void ReportColour();
    // The report pane's font name as saved (the name the user chose, before font matching).
    const std::string& reportFontName() const { return reportFont_; }

    // "界面文字": the script chosen, written at once.
    void SaveScript(Script script);

    // Says that a write of the settings file failed (the case tree writes it too), and why when
    // that is known.
    void WriteFailed(FileStatus status = FileStatus::Ok);

private:
    void BuildSkinList();
    void ChooseSkin(QAction* item);
    FileStatus LoadSkin(const QString& name);
    // Says why a skin (or the skins folder) is not used.
    void SkinUnusable(const QString& what, FileStatus status);
    void ApplyReportLook(const std::string& fontName, int pointSize, uint32_t background);
    // The settings file as it is on disk now, for a write.
    IniFile& FreshSettingsFile();

    QMainWindow& window_;
    QSplitter& side_;
    QSplitter& centre_;
    QTextEdit& report_;
    QMenu& skins_;
    std::filesystem::path programFolder_;
    Prompter& prompter_;
    QActionGroup* skinGroup_;
    std::unique_ptr<IniFile> settingsFile_;  // open from the first show to the close
    WindowSettings settings_;
    std::string reportFont_;
    uint32_t reportBackground_ = kDefaultReportBackground;
};
