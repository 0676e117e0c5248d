#pragma once
// Where a save dialog starts and the name it proposes. The folder is the one the user last
// saved a chart or a report into, kept in dat/zdinit.ini for the next run, else the user's
// documents folder (reports) or pictures folder (images), else the home folder. The name is the
// person's and the birth date's, "张三_1984-02-05".
#include <QString>

#include <filesystem>

class MZiWeiEx;

enum class SaveKind { Document, Picture };

class SaveFolders {
public:
    // `iniFile` is dat/zdinit.ini; an empty path remembers the folder for this run only.
    explicit SaveFolders(std::filesystem::path iniFile = {}) : iniFile_(std::move(iniFile)) {}

    // The folder a dialog for this kind of file starts in; it exists.
    QString Start(SaveKind kind) const;
    // `start` (a folder) joined with `name`, as the dialog proposes it.
    QString Proposal(SaveKind kind, const QString& name) const;
    // The folder of a file just saved becomes the start of the next dialog.
    void Remember(const QString& savedFile);

private:
    std::filesystem::path iniFile_;
    QString last_;
};

// "张三_1984-02-05": the person's name (without path separators) and the birth date as entered;
// empty without a chart.
QString PersonFileName(const MZiWeiEx& engine);
