/*
 * Carries out the main window's case-file tools over the store, the case tree, the working copy of
 * the current case and the comment pane. The constructor wires the tree's view, delete and
 * file-change signals to the desk. Every step that leaves the case on screen (view, new, another
 * person's cast, import, compaction) first passes LeaveCase, which may ask for a Save. A save
 * either overwrites the stored case or goes through SaveNew and the category picker. The comment
 * travels as RTF bytes, written by WriteRtf and read back by ReadRtf, and failures are reported
 * through Fail with the store's status text.
 */
#include "app/CaseDesk.h"

#include "app/CaseTexts.h"
#include "app/CaseTreeView.h"
#include "casetree/CaseTree.h"
#include "base/ProgramFolder.h"
#include "casetree/CategoryList.h"
#include "app/Prompter.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"
#include "app/UntFLei.h"
#include "app/UntSearch.h"

#include <QAbstractButton>
#include <QTextEdit>

#include <optional>
#include <system_error>

using CaseTexts::T;
namespace fs = std::filesystem;

namespace {

// The store's comment bytes of the pane's document.
std::string CommentRtf(const QTextEdit& pane)
{
    // The document is written as RTF, then copied with its explicit size so that any zero bytes
    // inside the RTF are kept.
    const QByteArray rtf = WriteRtf(*pane.document());
    return std::string(rtf.constData(), std::size_t(rtf.size()));
}

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

// The button is worded at once, so it matches the working copy's mode before any signal arrives.
CaseDesk::CaseDesk(QWidget* window, MDataBase& store, fs::path settingsFile, Prompter& prompter, CaseTreeView& tree,
                   CurrentCase& current, QTextEdit& comment, QAbstractButton& saveButton)
    : QObject(window), window_(window), store_(store), settingsFile_(std::move(settingsFile)), prompter_(prompter),
      tree_(tree), current_(current), comment_(comment), saveButton_(saveButton)
{
    connect(&tree_, &CaseTreeView::viewRequested, this, &CaseDesk::View);
    // The hook runs only when it is set; without it, only the button is reworded.
    connect(&tree_, &CaseTreeView::caseOnScreenDeleted, this, [this] {
        if (hooks_.caseDeleted) hooks_.caseDeleted();
        UpdateSaveButton();
    });
    connect(&tree_, &CaseTreeView::caseFileChanged, this, &CaseDesk::UpdateSaveButton);
    UpdateSaveButton();
}

// The text is a template whose %1 receives the description of the store status.
void CaseDesk::Fail(const char* text, DbStatus status)
{
    prompter_.Message(window_, T(CaseTexts::kError), T(text).arg(CaseTexts::StatusText(status)), PromptIcon::Error);
}

void CaseDesk::UpdateSaveButton()
{
    // An empty style sheet returns "存新" to the window's own colours.
    const bool stored = current_.Mode() == CaseMode::Stored;
    saveButton_.setText(T(stored ? CaseTexts::kSaveStored : CaseTexts::kSaveNew));
    // "存新" in the text colour of the window's look, so it reads on a dark skin too; "存旧" in a
    // blue that reads on light and dark buttons alike.
    saveButton_.setStyleSheet(stored ? QStringLiteral("color: dodgerblue;") : QString());
}

bool CaseDesk::BeforeCast(const ChartInput& input)
{
    // Another person leaves the case on screen through LeaveCase, so a false from it stops the
    // cast. The comment is then reset and the button reworded to match the working copy.
    if (current_.StartsAnotherPerson(input)) {
        if (!LeaveCase()) return false;
        current_.LeaveForAnotherPerson();
        ResetComment();
        UpdateSaveButton();
        return true;
    }
    // The same person: the comment stays with the case, yet a stored case's is offered for saving.
    if (current_.Mode() == CaseMode::Stored && comment_.document()->isModified() &&
        prompter_.Question(window_, T(CaseTexts::kHint), T(CaseTexts::kAskSaveComment), PromptIcon::Warning))
        Save();
    return true;
}

// Birth data are taken only from a successful cast, but the cast flag follows `ok` either way, so
// a failed cast clears it.
void CaseDesk::Cast(const ChartInput& input, bool ok)
{
    if (ok) current_.SetBirthData(input);
    current_.SetCast(ok);
}

bool CaseDesk::LeaveCase()
{
    // Leaving is asked about only when the working copy wants it for a modified pane. Without a
    // cast, a "yes" (default "no") drops the comment. With a cast, declining to save still leaves.
    if (!current_.AsksAboutComment(comment_.document()->isModified())) return true;
    if (!current_.IsCast())  // no chart to save it with: the user says whether the comment goes
        return prompter_.Question(window_, T(CaseTexts::kHint), T(CaseTexts::kAskDropComment), PromptIcon::Warning,
                                  DefaultAnswer::No);
    if (!prompter_.Question(window_, T(CaseTexts::kHint), T(CaseTexts::kAskSaveComment), PromptIcon::Warning))
        return true;
    // Both save paths clear the modified flag only on a successful save. A cancelled or failed
    // save therefore keeps the user on the case.
    Save();
    return !comment_.document()->isModified();
}

void CaseDesk::Save()
{
    // A case can only be saved together with a cast chart.
    if (!current_.IsCast()) {
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kCastFirst), PromptIcon::Information);
        return;
    }
    if (current_.Mode() == CaseMode::New) {
        SaveNew();
        return;
    }
    const QString name = QString::fromStdString(current_.Record().name);
    if (!prompter_.Question(window_, T(CaseTexts::kHint), T(CaseTexts::kAskOverwrite).arg(name),
                            PromptIcon::Information))
        return;
    DbStatus cause = DbStatus::Ok;
    // Each outcome gets its own message. A change made elsewhere is handed to the tree, and both
    // failure kinds pass the store's cause to Fail.
    switch (current_.SaveStored(CommentRtf(comment_), &cause)) {
    case SaveOutcome::Saved:
        comment_.document()->setModified(false);
        // The tree is told of an overwrite with false here, and with true after a new save.
        tree_.CaseSaved(current_.Record(), false);
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kSavedStored), PromptIcon::Information);
        return;
    case SaveOutcome::CaseGone:
        UpdateSaveButton();
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kCaseGone), PromptIcon::Warning);
        return;
    case SaveOutcome::Changed: ChangedElsewhere(); return;
    case SaveOutcome::CommentFailed: Fail(CaseTexts::kCommentSaveFailed, cause); return;
    default: Fail(CaseTexts::kSaveFailed, cause); return;
    }
}

void CaseDesk::SaveNew()
{
    std::optional<CaseRecord> twin;
    // A failed lookup of a matching person aborts the save before any question is asked.
    if (const DbStatus s = current_.FindSamePerson(twin); s != DbStatus::Ok) {
        Fail(CaseTexts::kSaveFailed, s);
        return;
    }
    // An existing record of the same person shows its category and caption, and the default answer
    // is "no".
    if (twin && !prompter_.Question(window_, T(CaseTexts::kHint),
                                    T(CaseTexts::kAskSamePerson)
                                        .arg(QString::fromStdString(twin->category), QString::fromStdString(CaseCaption(*twin))),
                                    PromptIcon::Warning, DefaultAnswer::No))
        return;
    // Cancelling the picker saves nothing and leaves the pane marked as changed.
    const PickerChoices choices = tree_.model().ForPicker();
    TFrmFenLei picker(choices.names, choices.selected, prompter_, window_);
    if (prompter_.Exec(picker) != QDialog::Accepted) return;
    CaseRecord saved;
    DbStatus cause = DbStatus::Ok;
    switch (current_.SaveNew(picker.category().toStdString(), CommentRtf(comment_), saved, &cause)) {
    case SaveOutcome::Saved:
        // The case on screen is now the stored case: "存旧", and its comment saved.
        comment_.document()->setModified(false);
        UpdateSaveButton();
        tree_.CaseSaved(saved, true);
        // A failure to update the category list is reported as an error, but the case stays saved
        // and the button stays "存旧".
        if (const FileStatus s = tree_.model().CaseFiledUnder(saved.category); s != FileStatus::Ok)
            prompter_.Message(window_, T(CaseTexts::kError),
                              T(CaseTexts::kCategoryListFailed) + "（" + CaseTexts::StatusText(s) + "）", PromptIcon::Error);
        return;
    case SaveOutcome::BadCategory:
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kBadCategoryName), PromptIcon::Warning);
        return;
    case SaveOutcome::CommentExists:
        prompter_.Message(window_, T(CaseTexts::kError), T(CaseTexts::kCommentNamesUsedUp), PromptIcon::Error);
        return;
    case SaveOutcome::CommentFailed: Fail(CaseTexts::kCommentSaveFailed, cause); return;
    default: Fail(CaseTexts::kSaveFailed, cause); return;
    }
}

void CaseDesk::View(int32_t number)
{
    // A number not found in the tree does nothing. The record is read before LeaveCase, so a case
    // that cannot be shown never makes the user leave the current one.
    const auto at = tree_.model().FindCase(number);
    if (!at) return;
    CaseRecord record;
    switch (current_.Read(tree_.model().Categories()[at->category].cases[at->index].Identity(), record)) {
    case ViewOutcome::NotLive: return;
    case ViewOutcome::Changed: ChangedElsewhere(); return;
    case ViewOutcome::Failed: Fail(CaseTexts::kReadFailed, DbStatus::IoError); return;
    case ViewOutcome::BadRecord:
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kBadRecord), PromptIcon::Warning);
        return;
    case ViewOutcome::Ready: break;
    }
    // Only after the user agrees to leave does the record replace the working copy, with the
    // comment loaded next.
    if (!LeaveCase()) return;
    current_.Show(record);
    UpdateSaveButton();
    LoadComment();
    // Without a hook the case counts as cast. The loaded comment is marked unchanged only when the
    // chart was cast.
    const bool cast = !hooks_.showAndCast || hooks_.showAndCast(current_.Record());
    current_.SetCast(cast);
    if (cast) comment_.document()->setModified(false);
}

void CaseDesk::LoadComment()
{
    // The read-only lock from an earlier failed load is lifted first.
    comment_.setReadOnly(false);
    std::optional<std::string> rtf;
    const DbStatus s = store_.ReadComment(current_.Record(), rtf);
    if (s != DbStatus::Ok) {
        // When the comment cannot be read, it is emptied and locked, so edits made there could
        // never be lost in a save.
        current_.LeaveCommentAlone();
        comment_.clear();
        comment_.setReadOnly(true);
        prompter_.Message(window_, T(CaseTexts::kHint),
                          T(CaseTexts::kCommentNotShown).arg(PathText(current_.CommentPath()) + "：" + CaseTexts::StatusText(s)),
                          PromptIcon::Warning);
        return;
    }
    if (!rtf) return;  // no document yet: the pane keeps its content, and a save creates it
    ReadRtf(QByteArrayView(rtf->data(), qsizetype(rtf->size())), *comment_.document());
}

void CaseDesk::ChangedElsewhere() { tree_.ChangedElsewhere(); }

void CaseDesk::New()
{
    // The confirmation comes before LeaveCase, so a "no" leaves everything as it was.
    if (!prompter_.Question(window_, T(CaseTexts::kNewTitle), T(CaseTexts::kAskNew), PromptIcon::Information)) return;
    if (!LeaveCase()) return;
    if (hooks_.clearScreen) hooks_.clearScreen();
    current_.New();
    ResetComment();
    UpdateSaveButton();
}

void CaseDesk::ResetComment()
{
    // The modified flag is cleared after the preset text is set, so the preset itself is never
    // asked about.
    comment_.setReadOnly(false);
    comment_.setPlainText(T(CaseTexts::kCommentPreset));
    comment_.document()->setModified(false);
}

void CaseDesk::Search(SearchCriteria& criteria, const QStringList& provinces)
{
    // The category list is read from the settings file for each search, while `searchMemory_`
    // carries the last query across searches. Hits reach the tree only when the dialog is
    // accepted.
    TFrmSearch dialog(criteria, searchMemory_, store_, CategoryList(settingsFile_).Read(), provinces, prompter_, window_);
    prompter_.Exec(dialog);
    if (dialog.result()) tree_.ShowFound(dialog.found());
}

void CaseDesk::ConnectSearch(SearchCriteria& criteria, QStringList provinces)
{
    // `criteria` is captured by reference and `provinces` by value.
    connect(&tree_, &CaseTreeView::searchRequested, this,
            [this, &criteria, provinces] { Search(criteria, provinces); });
}

void CaseDesk::Export()
{
    const QString chosen = prompter_.Folder(window_, T(CaseTexts::kExportFolderTitle));
    if (chosen.isEmpty()) return;
    // The export always goes into a fixed-name folder under the chosen one. Errors from creating
    // its parents are not checked here, and MakePrivateFolder's status decides.
    const fs::path folder = fs::path(chosen.toStdString()) / std::string(kExportFolderName);
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    // The export holds the clients' data: a new folder is the user's alone, never a symlink.
    if (MakePrivateFolder(folder) != FileStatus::Ok) {
        Fail(CaseTexts::kExportFailed, DbStatus::IoError);
        return;
    }
    if (const DbStatus s = store_.ExportTo(folder); s != DbStatus::Ok) {
        Fail(CaseTexts::kExportFailed, s);
        return;
    }
    const QString shown = PathText(folder) + QStringLiteral("/");
    prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kExported).arg(shown), PromptIcon::Information);
}

void CaseDesk::Import()
{
    if (!prompter_.Question(window_, T(CaseTexts::kImportCaption), T(CaseTexts::kAskImport), PromptIcon::Warning,
                            DefaultAnswer::No))
        return;
    const FileFilterChoice choice =
        prompter_.OpenFile(window_, T(CaseTexts::kImport), {T(CaseTexts::kImportFilter)}, T(CaseTexts::kImportFileName));
    if (choice.path.isEmpty()) return;
    const fs::path file(choice.path.toStdString());
    // The chosen file must carry the expected import name, ignoring case; compare returns non-zero
    // on any difference.
    if (QString::fromStdString(file.filename().string()).compare(T(CaseTexts::kImportFileName), Qt::CaseInsensitive)) {
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kNoImportFile), PromptIcon::Warning);
        return;
    }
    const fs::path source = file.parent_path();
    // The comment folder beside the file is matched ignoring case and must be a directory. All
    // checks run before LeaveCase, so a bad source never makes the user leave the case on screen.
    const auto comments = FindEntryIgnoringCase(source, kCommentFolderName);
    std::error_code ec;
    if (!comments || !fs::is_directory(*comments, ec)) {
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kNoImportFolder), PromptIcon::Warning);
        return;
    }
    if (!LeaveCase()) return;
    // The store replaces the cases in one step and keeps them when anything fails.
    if (const DbStatus s = store_.ImportFrom(source); s != DbStatus::Ok) {
        Fail(CaseTexts::kImportFailed, s);
        return;
    }
    Resync();
    CompactionTally now;
    // The count shown is live records only. For example, 120 records of which 20 are deleted gives
    // 100.
    if (TallyForCompaction(store_, now) == DbStatus::Ok)
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kImported).arg(now.records - now.deleted),
                          PromptIcon::Information);
    else  // the cases are in place; only their count cannot be said
        prompter_.Message(window_, T(CaseTexts::kHint), T(CaseTexts::kImportedUncounted), PromptIcon::Information);
}

void CaseDesk::Compact()
{
    CompactionTally before;
    if (const DbStatus s = TallyForCompaction(store_, before); s != DbStatus::Ok) {
        Fail(CaseTexts::kCompactFailed, s);
        return;
    }
    // A store not worth compacting gets a message and is left untouched.
    if (!WorthCompacting(before)) {
        prompter_.Message(window_, T(CaseTexts::kHint), QString::fromUtf8(kNothingToCompact.data(), qsizetype(kNothingToCompact.size())),
                          PromptIcon::Information);
        return;
    }
    // The question shows the record count and the deleted count. A further sentence is added when
    // that many records are slow to read.
    QString question = T(CaseTexts::kAskCompact).arg(before.records).arg(before.deleted);
    if (SlowToRead(before.records)) question += T(CaseTexts::kCompactSpeedsReading);
    if (!prompter_.Question(window_, T(CaseTexts::kHint), question, PromptIcon::Information, DefaultAnswer::No)) return;
    if (!LeaveCase()) return;
    if (const DbStatus s = store_.Compact(); s != DbStatus::Ok) {
        Fail(CaseTexts::kCompactFailed, s);
        return;
    }
    Resync();
    // The numbers come from the tally taken before compaction. For example, 50 records with 8
    // deleted reports 8 removed and 42 kept.
    prompter_.Message(window_, T(CaseTexts::kHint),
                      T(CaseTexts::kCompacted).arg(before.deleted).arg(before.records - before.deleted),
                      PromptIcon::Information);
}

void CaseDesk::Resync()
{
    // The working copy is detached before the tree is refilled, because its record number may now
    // point at a different case.
    current_.Detach();
    UpdateSaveButton();
    tree_.FillNewest();
}
