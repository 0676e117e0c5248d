/*
 * Keeps the working copy of the case on screen (record_, its zone clock_) and what it is tied to
 * (mode_, storedNumber_, commentPath_), and carries saves and views between it and the case store.
 * A save in stored mode goes through one store Update and, when the file was changed meanwhile,
 * FindAgain; a save in new mode goes through FileNewCase and then ties the copy to the new record.
 * A view is Read, then Show. Unbind clears the tie and the cast flag, while personCast_ records
 * whether a later cast under another name counts as another person.
 */
#include "currentcase/CurrentCase.h"

#include "casetree/CategoryList.h"
#include "base/Gbk.h"

#include <algorithm>

namespace {

// What the birth check accepts (historical years -4713..9999 without 0, in astronomical
// numbering -4712..9999) and what a record's fields can hold.
bool IsPlausible(const CaseRecord& r)
{
    // An empty name fails before any date field is looked at.
    const MDateTime& b = r.birth;
    return !r.name.empty() && b.year >= -4712 && b.year <= 9999 && b.month >= 1 && b.month <= 12 && b.day >= 1 &&
           b.day <= 31 && b.hour >= 0 && b.hour <= 23 && b.minute >= 0 && b.minute <= 59 && r.chartKind <= 2;
}

// Only the bytes 'A' to 'Z' are changed; every other byte, multibyte text included, compares as it
// stands.
char LowerLatin(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first, so names of different byte lengths never match; "Li" and "LI"
    // match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerLatin(x) == LowerLatin(y); });
}

}  // namespace

bool SamePerson(const CaseRecord& a, const CaseRecord& b)
{
    const MDateTime &x = a.birth, &y = b.birth;
    // The leap flags count only for a lunar birth; since the lunar flags must already agree,
    // testing a alone suffices. Flags compare as zero or nonzero, so 1 and 2 are the same.
    return SameName(a.name, b.name) && (a.isMale != 0) == (b.isMale != 0) && (a.isLunar != 0) == (b.isLunar != 0) &&
           (!a.isLunar || (a.isLeap != 0) == (b.isLeap != 0)) && x.year == y.year && x.month == y.month &&
           x.day == y.day && x.hour == y.hour && x.minute == y.minute;
}

void CurrentCase::SetBirthData(const ChartInput& input)
{
    ::SetBirthData(record_, input);
    // From here on StartsAnotherPerson compares a new cast's name against this one.
    clock_ = ClockOf(input);
    personCast_ = true;
}

bool CurrentCase::StartsAnotherPerson(const ChartInput& input) const
{
    // Before the first cast nothing is another person, so a comment typed first stays with whoever
    // is cast first.
    return personCast_ && !SameName(record_.name, input.name);
}

void CurrentCase::LeaveForAnotherPerson()
{
    Unbind();
    personCast_ = false;
}

DbStatus CurrentCase::FindSamePerson(std::optional<CaseRecord>& found) const
{
    found.reset();
    // Names compare ignoring Latin case (an older program's file may hold upper case), which the
    // store's byte match does not: it narrows by sex and year, SamePerson decides.
    SearchCriteria c;
    // A man born in 1980 is searched among men of 1980 only; the name is compared afterwards.
    c.sexFilter = true;
    c.sexValue = record_.isMale ? 1 : 0;
    c.yearFilter = true;
    c.yearFrom = c.yearTo = record_.birth.year;
    std::vector<int32_t> numbers;
    if (const DbStatus s = store_.Search(c, numbers); s != DbStatus::Ok) return s;
    for (const int32_t n : numbers) {
        // The stored case itself would always match its own working copy.
        if (mode_ == CaseMode::Stored && n == storedNumber_) continue;
        CaseRecord r;
        const DbStatus s = store_.Read(n, r);
        // A record that vanished between the search and this read is passed over rather than
        // failing the search.
        if (s == DbStatus::Deleted || s == DbStatus::OutOfRange) continue;  // deleted meanwhile
        if (s != DbStatus::Ok) return s;
        if (SamePerson(r, record_)) {
            found = r;
            return DbStatus::Ok;
        }
    }
    return DbStatus::Ok;
}

SaveOutcome CurrentCase::SaveStored(std::string_view commentRtf, DbStatus* cause)
{
    DbStatus ignored;
    // status always points somewhere, so the code below can set it whether or not the caller
    // passed a cause.
    DbStatus& status = cause ? *cause : ignored;
    status = DbStatus::Ok;
    if (!cast_) return SaveOutcome::NotCast;
    CaseIdentity who = IdentityOf(record_);
    who.number = storedNumber_;
    bool commentFailed = false;
    CaseRecord saved;
    // The first callback copies only the birth data onto the record on file, leaving its category.
    // In the second, a failed comment write sets commentFailed, which is how the default branch
    // below tells CommentFailed from RecordFailed.
    const DbStatus s = store_.Update(
        who, [&](CaseRecord& onFile) { ::SetBirthData(onFile, BirthDataOf(record_)); },
        [&](const CaseRecord& onFile) {
            if (!commentLeftAlone_) {
                if (const DbStatus comment = store_.SaveComment(onFile, commentRtf); comment != DbStatus::Ok) {
                    commentFailed = true;
                    return comment;
                }
            }
            return PutCaseClock(store_.ProgramFolder(), onFile, clock_);
        },
        saved);
    switch (s) {
    // The working copy takes the record as written, category and generation included.
    case DbStatus::Ok: record_ = saved; return SaveOutcome::Saved;
    case DbStatus::Deleted:
    // storedNumber_ matches here, so CaseDeleted unbinds and the next save files the case anew.
    case DbStatus::OutOfRange: CaseDeleted(storedNumber_); return SaveOutcome::CaseGone;
    case DbStatus::Changed: return FindAgain();
    default: status = s; return commentFailed ? SaveOutcome::CommentFailed : SaveOutcome::RecordFailed;
    }
}

SaveOutcome CurrentCase::FindAgain()
{
    CaseRecord found;
    // Any failure to find the comment name, not only absence, leaves the case new.
    if (store_.FindByCommentName(record_.commentName, found) != DbStatus::Ok) {
        Unbind();
        return SaveOutcome::CaseGone;
    }
    // The working copy keeps what is on screen; only where its record lies is new.
    storedNumber_ = found.recordNo;
    record_.recordNo = found.recordNo;
    record_.generation = found.generation;
    record_.category = found.category;
    return SaveOutcome::Changed;
}

SaveOutcome CurrentCase::SaveNew(std::string_view category, std::string_view commentRtf, CaseRecord& saved,
                                 DbStatus* cause)
{
    DbStatus ignored;
    DbStatus& status = cause ? *cause : ignored;
    status = DbStatus::Ok;
    if (!cast_) return SaveOutcome::NotCast;
    const auto bytes = GbkByteCount(category);
    // Refused when the category has no GBK byte count, counts zero bytes or exceeds
    // kCategoryMaxBytes.
    if (!bytes || *bytes == 0 || *bytes > kCategoryMaxBytes) return SaveOutcome::BadCategory;
    CaseRecord r = record_;
    r.category = std::string(category);
    switch (const DbStatus s = FileNewCase(store_, r, commentRtf, clock_)) {
    case DbStatus::Ok: break;
    case DbStatus::NamesUsedUp: return SaveOutcome::CommentExists;
    case DbStatus::LinkedFolder:
    case DbStatus::NotRegular: status = s; return SaveOutcome::CommentFailed;
    default: status = s; return SaveOutcome::RecordFailed;
    }
    saved = r;
    // The case on screen is the case just filed; its chart, zone and comment stay as they are.
    record_ = r;
    mode_ = CaseMode::Stored;
    storedNumber_ = r.recordNo;
    // An empty path when the store gives none, which the header describes as an unusable name.
    commentPath_ = store_.CommentPath(r).value_or(std::filesystem::path());
    commentLeftAlone_ = false;
    return SaveOutcome::Saved;
}

ViewOutcome CurrentCase::Read(const CaseIdentity& who, CaseRecord& record) const
{
    const DbStatus s = store_.ReadCase(who, record);
    if (s == DbStatus::Deleted || s == DbStatus::OutOfRange) return ViewOutcome::NotLive;
    if (s == DbStatus::Changed) return ViewOutcome::Changed;
    if (s != DbStatus::Ok) return ViewOutcome::Failed;
    CaseClock clock;
    if (ReadCaseClock(store_, record, clock) != DbStatus::Ok) return ViewOutcome::Failed;
    return IsPlausible(record) ? ViewOutcome::Ready : ViewOutcome::BadRecord;
}

void CurrentCase::Show(const CaseRecord& record)
{
    record_ = record;
    // A clock that can no longer be read becomes the default rather than keeping the previous
    // case's.
    if (ReadCaseClock(store_, record, clock_) != DbStatus::Ok) clock_ = CaseClock{};  // Read has just read it
    mode_ = CaseMode::Stored;
    storedNumber_ = record.recordNo;
    commentPath_ = store_.CommentPath(record).value_or(std::filesystem::path());
    // SaveStored answers NotCast until a chart is cast again for this case.
    cast_ = false;
    commentLeftAlone_ = false;
    // A viewed case counts as cast, so a later cast under another name leaves it.
    personCast_ = true;
}

void CurrentCase::New()
{
    Unbind();
    personCast_ = false;
}

void CurrentCase::Unbind()
{
    mode_ = CaseMode::New;
    // -1 matches no record number, so CaseMoved and CaseDeleted ignore every number while new.
    storedNumber_ = -1;
    commentPath_.clear();
    cast_ = false;
    commentLeftAlone_ = false;
}

void CurrentCase::CaseMoved(int32_t number, const std::string& category)
{
    // Only the record this case is tied to is followed; a new case keeps its category.
    if (mode_ == CaseMode::Stored && number == storedNumber_) record_.category = category;
}

void CurrentCase::CategoryRenamed(const std::string& from, const std::string& to)
{
    if (mode_ == CaseMode::Stored && SameCategory(record_.category, from)) record_.category = to;
}

void CurrentCase::CaseDeleted(int32_t number)
{
    if (mode_ != CaseMode::Stored || number != storedNumber_) return;
    Unbind();
}

void CurrentCase::Detach()
{
    // Unlike New, keeps personCast_, so the person on screen still owns the comment pane.
    Unbind();
}
