#pragma once
// The current case of the main window: the birth data on screen, tied either to no record yet
// (new) or to one stored record and its comment document (stored). It saves, views and starts
// anew; the window asks the questions and shows the results. Comments come and go as RTF
// bytes: the comment pane turns its document into them and back. A stored case is the case it
// was read as: should another program have compacted, imported or rewritten the case file
// since, a save writes nothing and finds the case again where its record now is. The comment
// pane belongs to the person on screen: a cast under another name leaves the case, and a changed
// comment is asked about before any case is left.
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

// Whether two records are one person: the same name (ignoring the case of Latin letters), sex
// and birth as entered (calendar, leap month, date and minute).
bool SamePerson(const CaseRecord& a, const CaseRecord& b);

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

    // Whether leaving the case (viewing another, "新建", another person, closing, import,
    // compaction) asks about the comment first: whenever it was changed since it was shown or
    // saved, new case or stored.
    bool AsksAboutComment(bool commentModified) const { return commentModified; }
    // Whether a natal cast of `input` is another person than the one on screen: a name other
    // than the stored case's, or than the last cast's of a new case. Such a cast leaves the case
    // (LeaveForAnotherPerson) and starts with an empty comment. A birth or sex changed under
    // the same name edits the case on screen. Nothing is "another" before the first cast after
    // "新建" or the start, so a comment typed first goes with the first person cast.
    bool StartsAnotherPerson(const ChartInput& input) const;
    void LeaveForAnotherPerson();

    // The first live record of the same person as the working copy (SamePerson), other than the
    // stored case itself; nullopt in `found` when there is none. Saving a new case asks first
    // when there is one.
    DbStatus FindSamePerson(std::optional<CaseRecord>& found) const;

    // Stored mode: under one hold of the case file, checks the record is still this case, then
    // writes the comment document (unless it is left alone), the zone and the record's birth
    // data (its category stays as on file).
    SaveOutcome SaveStored(std::string_view commentRtf, DbStatus* cause = nullptr);
    // New mode: files the working copy under `category` with a freshly reserved comment name,
    // the comment document, the zone and the record under one hold of the case file; nothing is
    // left behind when it fails. The case on screen is then the stored case (stored mode, tied to
    // the new record and comment), so saving again overwrites it rather than filing it twice.
    // `saved` receives the record as appended.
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

    // "新建": new mode, cast flag cleared; the working copy stays, and the next person cast owns
    // the comment pane.
    void New();

    // The tree changed a record of the current case: keep the working copy in step.
    void CaseMoved(int32_t number, const std::string& category);
    void CategoryRenamed(const std::string& from, const std::string& to);
    // The stored case was deleted: a later save files it anew instead of reviving the record.
    void CaseDeleted(int32_t number);
    // The case file was replaced or renumbered (import, compaction): record numbers no longer hold.
    void Detach();

private:
    // No longer tied to a record (new mode, cast flag cleared); the person on screen stays.
    void Unbind();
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
    bool personCast_ = false;  // the working copy holds a person cast, viewed or saved
};
