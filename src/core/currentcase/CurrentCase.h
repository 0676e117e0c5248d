#pragma once
// The current case of the main window: the birth data on screen, tied either to no record yet
// (new) or to one stored record and its comment document (stored). It saves, views and starts
// anew; the window asks the questions and shows the results. Comments come and go as RTF
// bytes: the comment pane turns its document into them and back. A stored case is the case it
// was read as: should another program have compacted, imported or rewritten the case file
// since, a save writes nothing and finds the case again where its record now is.
#include "cases/CaseZones.h"
#include "cases/Database.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class CaseMode { New, Stored };

enum class SaveOutcome {
    Saved,
    NotCast,        // no chart cast successfully since the last view, new or deletion
    BadCategory,    // empty, or longer than a record's category field
    CaseGone,       // the stored record was deleted meanwhile; the case is now new
    Changed,        // the case file was changed by another program: nothing was written; the
                    // case is tied to where its record now lies, for the next save
    CommentExists,  // every free comment name is taken: no comment is overwritten
    CommentFailed,  // the comment document could not be written; nothing was saved
    RecordFailed,   // the record could not be written; nothing is left half-saved
};
// The saves take a `cause` that receives the case store's status behind CommentFailed and
// RecordFailed (Ok otherwise).

enum class ViewOutcome {
    Ready,      // the record is read; Show it after the unsaved-comment question
    NotLive,    // deleted or out of range: do nothing
    Changed,    // the record at that number is no longer the case shown in the tree
    BadRecord,  // a record this program cannot have written (empty name, impossible date)
    Failed,     // the case file could not be read
};

class CurrentCase {
public:
    explicit CurrentCase(MDataBase& store) : store_(store) {}

    CaseMode Mode() const { return mode_; }
    int32_t StoredNumber() const { return storedNumber_; }
    const CaseRecord& Record() const { return record_; }
    // The zone of the birth and the reading of its clock time, saved with the case (cases/CaseZones.h).
    const CaseClock& Clock() const { return clock_; }
    // The comment document of the stored case; empty in new mode or for an unusable name.
    const std::filesystem::path& CommentPath() const { return commentPath_; }
    bool IsCast() const { return cast_; }
    void SetCast(bool cast) { cast_ = cast; }

    // A natal cast writes its birth data (with its zone) into the working copy; category and
    // comment name stay.
    void SetBirthData(const ChartInput& input);

    // Whether the unsaved-comment question applies.
    bool AsksAboutComment(bool commentModified) const { return mode_ == CaseMode::Stored && commentModified; }

    // Stored mode: under one hold of the case file, checks the record is still this case, then
    // writes the comment document (unless it is left alone), the zone and the record's birth
    // data (its category stays as on file).
    SaveOutcome SaveStored(std::string_view commentRtf, DbStatus* cause = nullptr);
    // New mode: files the working copy under `category` with a freshly reserved comment name,
    // the comment document, the zone and the record under one hold of the case file; nothing is
    // left behind when it fails. The mode stays new. `saved` receives the record as appended.
    SaveOutcome SaveNew(std::string_view category, std::string_view commentRtf, CaseRecord& saved,
                        DbStatus* cause = nullptr);

    // View, in two steps around the unsaved-comment question: Read fetches and checks the
    // record the tree showed (and that its zone can be read); Show makes it the current case
    // (stored mode, cast flag cleared) with its zone.
    ViewOutcome Read(const CaseIdentity& who, CaseRecord& record) const;
    void Show(const CaseRecord& record);
    // The comment document could not be shown (too large, not a regular file): saves leave it
    // as it is, until another case is shown.
    void LeaveCommentAlone() { commentLeftAlone_ = true; }
    bool CommentLeftAlone() const { return commentLeftAlone_; }

    // "新建": new mode, cast flag cleared; the working copy stays.
    void New();

    // The tree changed a record of the current case: keep the working copy in step.
    void CaseMoved(int32_t number, const std::string& category);
    void CategoryRenamed(const std::string& from, const std::string& to);
    // The stored case was deleted: a later save files it anew instead of reviving the record.
    void CaseDeleted(int32_t number);
    // The case file was replaced or renumbered (import, compaction): record numbers no longer hold.
    void Detach();

private:
    // After Changed: the case's record, found by its comment name, or new mode when it is gone.
    SaveOutcome FindAgain();

    MDataBase& store_;
    CaseRecord record_;
    CaseClock clock_;
    CaseMode mode_ = CaseMode::New;
    int32_t storedNumber_ = -1;
    std::filesystem::path commentPath_;
    bool cast_ = false;
    bool commentLeftAlone_ = false;
};
