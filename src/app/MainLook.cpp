#include "app/MainLook.h"

#include "app/Prompter.h"
#include "app/ScreenPlacement.h"
#include "app/UntMainTexts.h"
#include "app/WindowScript.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "render/ImageCanvas.h"
#include "settings/SkinFiles.h"

#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

using namespace MainTexts;

namespace {

QColor FromColourValue(uint32_t value)  // red in the low byte
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

uint32_t ToColourValue(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

}  // namespace

MainLook::MainLook(QMainWindow& window, QSplitter& side, QSplitter& centre, QTextEdit& report, QMenu& skins,
                   std::filesystem::path programFolder, Prompter& prompter)
    : QObject(&window),
      window_(window),
      side_(side),
      centre_(centre),
      report_(report),
      skins_(skins),
      programFolder_(std::move(programFolder)),
      prompter_(prompter),
      skinGroup_(new QActionGroup(this))
{
    skinGroup_->setExclusive(true);
    connect(skinGroup_, &QActionGroup::triggered, this, &MainLook::ChooseSkin);
}

MainLook::~MainLook() = default;

const WindowSettings& MainLook::Load()
{
    settingsFile_ = std::make_unique<IniFile>(DatFolder(programFolder_) / kZdinitFile);
    settings_ = ReadWindowSettings(*settingsFile_);

    BuildSkinList();
    const QList<QAction*> skins = skinGroup_->actions();
    QAction* named = nullptr;
    for (QAction* item : skins)
        if (item->text() == QString::fromStdString(settings_.skinName) && item != skins.back()) named = item;
    // A saved skin whose file has gone starts unskinned rather than half-styled; one that cannot
    // be used (too large, not a regular file) says so.
    const FileStatus skin = settings_.skinned && named ? LoadSkin(named->text()) : FileStatus::Missing;
    if (skin != FileStatus::Ok && skin != FileStatus::Missing) SkinUnusable(named->text(), skin);
    if (skin == FileStatus::Ok) {
        named->setChecked(true);
    } else {
        qApp->setStyleSheet({});
        if (skins.size() >= 2) skins.back()->setChecked(true);
    }

    // The client area as it was closed, brought onto a screen the user can see: the frame is
    // not known yet, so the window is checked again once framed (KeepOnScreen).
    const WindowRect placed =
        PlaceClientArea(window_, {settings_.left, settings_.top, settings_.width, settings_.height}, {});
    window_.setGeometry(placed.left, placed.top, placed.width, placed.height);
    if (settings_.state == 1) window_.setWindowState(Qt::WindowMinimized);
    else if (settings_.state == 2) window_.setWindowState(Qt::WindowMaximized);
    side_.setSizes({settings_.treeWidth, std::max(settings_.width - settings_.treeWidth, 1)});
    centre_.setSizes({std::max(settings_.height - settings_.commentHeight, 1), settings_.commentHeight});

    ApplyReportLook(settings_.reportFont, settings_.reportFontSize, settings_.reportBackground);
    return settings_;
}

void MainLook::KeepOnScreen()
{
    if (window_.isMinimized() || window_.isMaximized() || window_.isFullScreen()) return;
    const FrameMargins frame = FrameOf(window_);
    if (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0) return;
    const QRect client = window_.geometry();
    const WindowRect placed =
        PlaceClientArea(window_, {client.x(), client.y(), client.width(), client.height()}, frame);
    if (placed != WindowRect{client.x(), client.y(), client.width(), client.height()})
        window_.setGeometry(placed.left, placed.top, placed.width, placed.height);
}

void MainLook::Store(int province, int city, int chartFontSize, bool fitChart)
{
    if (!settingsFile_) return;  // never shown: nothing was read, nothing to keep
    WindowSettings s = settings_;
    s.state = window_.isMinimized() ? 1 : window_.isMaximized() ? 2 : 0;
    if (s.state == 0) {
        // The client area, as Load puts it back: the frame's size is the window manager's.
        const QRect client = window_.geometry();
        s.left = client.x();
        s.top = client.y();
        s.width = client.width();
        s.height = client.height();
    }
    s.treeWidth = side_.widget(0)->width();
    s.commentHeight = centre_.widget(1)->height();
    s.reportFont = reportFont_;
    s.reportFontSize = report_.font().pointSize();
    s.reportBackground = reportBackground_;
    s.chartFontSize = chartFontSize;
    s.fitChart = fitChart;
    s.province = province;
    s.city = std::max(city, 0);
    if (const FileStatus written = WriteWindowSettings(FreshSettingsFile(), s); written != FileStatus::Ok)
        WriteFailed(written);
    settingsFile_.reset();
}

void MainLook::BuildSkinList()
{
    const auto names = ListSkins(programFolder_);
    if (!names.ok()) {  // a symlinked skins folder is never gone through
        SkinUnusable(QString::fromStdString(SkinFolder(programFolder_).string()), names.fault());
        return;
    }
    for (const std::string& name : *names) {
        auto* item = skins_.addAction(QString::fromStdString(name));
        KeepTextAsIs(*item);  // the skin's file name, which loads it
        item->setCheckable(true);
        skinGroup_->addAction(item);
    }
    if (names->empty()) return;
    skins_.addSeparator();
    auto* plain = skins_.addAction(T(kNoSkin));
    plain->setCheckable(true);
    skinGroup_->addAction(plain);
}

FileStatus MainLook::LoadSkin(const QString& name)
{
    const auto sheet = ReadSkin(programFolder_, name.toStdString());
    if (!sheet.ok()) return sheet.fault();
    qApp->setStyleSheet(QString::fromStdString(*sheet));
    return FileStatus::Ok;
}

void MainLook::SkinUnusable(const QString& what, FileStatus status)
{
    const std::string_view reason = FileStatusText(status);
    prompter_.Message(&window_, T(kCaptionNote),
                      T(kSkinUnusable).arg(what, QString::fromUtf8(reason.data(), qsizetype(reason.size()))),
                      PromptIcon::Warning);
}

void MainLook::ChooseSkin(QAction* item)
{
    if (item == skinGroup_->actions().back()) {
        qApp->setStyleSheet({});
        window_.update();
        if (const FileStatus s = WriteSkinChoice(FreshSettingsFile(), false); s != FileStatus::Ok) WriteFailed(s);
        return;
    }
    if (const FileStatus s = LoadSkin(item->text()); s != FileStatus::Ok) {
        if (s == FileStatus::Missing) prompter_.Message(&window_, T(kCaptionNote), T(kSkinMissing), PromptIcon::Warning);
        else SkinUnusable(item->text(), s);
        return;
    }
    if (const FileStatus s = WriteSkinChoice(FreshSettingsFile(), true, item->text().toStdString()); s != FileStatus::Ok)
        WriteFailed(s);
}

void MainLook::ApplyReportLook(const std::string& fontName, int pointSize, uint32_t background)
{
    reportFont_ = fontName;
    reportBackground_ = background & 0xFFFFFF;
    // Named as the user chose it ("宋体"): the desktop shows its Song face for that name, and an
    // RTF saved from the pane names a font every word processor knows.
    QFont font(QString::fromStdString(fontName));
    font.setPointSize(pointSize);
    report_.setFont(font);
    report_.document()->setDefaultFont(font);
    // The report on screen takes the face and size at once, not only the next one built.
    QTextCursor all(report_.document());
    all.select(QTextCursor::Document);
    QTextCharFormat face;
    face.setFontFamilies(QStringList{font.family()});
    face.setFontPointSize(pointSize);
    all.mergeCharFormat(face);
    // The pane's own sheet wins over a skin's, so the report keeps its colours in every skin.
    report_.setStyleSheet(QString("QTextEdit#Redtziwei { background-color: %1; color: black; }")
                              .arg(FromColourValue(reportBackground_).name()));
}

void MainLook::ReportDefault()
{
    ApplyReportLook(kDefaultReportFont, kDefaultReportFontSize, kDefaultReportBackground);
    prompter_.Message(&window_, T(kCaptionNote), T(kDone), PromptIcon::Information);
}

void MainLook::ReportFont()
{
    const std::optional<QFont> chosen = prompter_.Font(&window_, report_.font());
    if (!chosen) return;
    ApplyReportLook(ImageCanvas::FaceName(chosen->family()).toStdString(), std::max(chosen->pointSize(), 1),
                    reportBackground_);
    prompter_.Message(&window_, T(kCaptionNote), T(kDone), PromptIcon::Information);
}

void MainLook::ReportColour()
{
    const std::optional<QColor> chosen = prompter_.Colour(&window_, FromColourValue(reportBackground_));
    if (!chosen || !chosen->isValid()) return;
    ApplyReportLook(reportFont_, report_.font().pointSize(), ToColourValue(*chosen));
    prompter_.Message(&window_, T(kCaptionNote), T(kDone), PromptIcon::Information);
}

void MainLook::SaveScript(Script script)
{
    if (const FileStatus s = WriteScriptChoice(FreshSettingsFile(), script); s != FileStatus::Ok) WriteFailed(s);
}

IniFile& MainLook::FreshSettingsFile()
{
    // Others write the same file meanwhile (the case tree its categories): read it again so a
    // write of ours never puts back what it held when the window opened.
    settingsFile_ = std::make_unique<IniFile>(DatFolder(programFolder_) / kZdinitFile);
    return *settingsFile_;
}

void MainLook::WriteFailed(FileStatus status)
{
    QString text = T(kSettingsNotWritten).arg(QString::fromStdString(DatFolder(programFolder_).string()) + '/' + kZdinitFile);
    if (status != FileStatus::Ok) {
        const std::string_view reason = FileStatusText(status);
        text += "（" + QString::fromUtf8(reason.data(), qsizetype(reason.size())) + "）";
    }
    prompter_.Message(&window_, T(kCaptionError), text, PromptIcon::Error);
}
