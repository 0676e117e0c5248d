#include "app/SaveFolders.h"

#include "base/IniFile.h"
#include "engine/Ziweiex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr const char* kSection = "files";
constexpr const char* kLastFolder = "lastfolder";

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

QString SaveFolders::Start(SaveKind kind) const
{
    QString last = last_;
    if (last.isEmpty() && !iniFile_.empty())
        last = QString::fromStdString(IniFile(iniFile_).ReadString(kSection, kLastFolder, ""));
    if (IsFolder(last)) return last;
    const QString own = QStandardPaths::writableLocation(
        kind == SaveKind::Document ? QStandardPaths::DocumentsLocation : QStandardPaths::PicturesLocation);
    return IsFolder(own) ? own : QDir::homePath();
}

QString SaveFolders::Proposal(SaveKind kind, const QString& name) const { return QDir(Start(kind)).filePath(name); }

void SaveFolders::Remember(const QString& savedFile)
{
    last_ = QFileInfo(savedFile).absolutePath();
    // Kept for the next run where the settings file can hold the name; this run knows it anyway.
    if (!iniFile_.empty()) IniFile(iniFile_).WriteString(kSection, kLastFolder, last_.toStdString());
}

QString PersonFileName(const MZiWeiEx& engine)
{
    if (engine.state() == ChartState::None) return {};
    const MDateTime& birth = engine.clockBirth();
    QString name = QString::fromStdString(engine.input().name);
    name.replace('/', '_').replace('\\', '_');
    return QStringLiteral("%1_%2-%3-%4")
        .arg(name)
        .arg(StoredToHistoricalYear(birth.year))
        .arg(birth.month, 2, 10, QLatin1Char('0'))
        .arg(birth.day, 2, 10, QLatin1Char('0'));
}
