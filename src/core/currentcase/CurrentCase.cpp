#include "currentcase/CurrentCase.h"

#include "casetree/CategoryList.h"
#include "base/Gbk.h"

namespace {

// What the birth check accepts (historical years -4713..9999 without 0, in astronomical
// numbering -4712..9999) and what a record's fields can hold.
bool IsPlausible(const CaseRecord& r)
{
    const MDateTime& b = r.birth;
    return !r.name.empty() && b.year >= -4712 && b.year <= 9999 && b.month >= 1 && b.month <= 12 && b.day >= 1 &&
           b.day <= 31 && b.hour >= 0 && b.hour <= 23 && b.minute >= 0 && b.minute <= 59 && r.chartKind <= 2;
}

}  // namespace

void CurrentCase::SetBirthData(const ChartInput& input)
{
    ::SetBirthData(record_, input);
    clock_ = ClockOf(input);
}

SaveOutcome CurrentCase::SaveStored(std::string_view commentRtf, DbStatus* cause)
{
    DbStatus ignored;
    DbStatus& status = cause ? *cause : ignored;
    status = DbStatus::Ok;
    if (!cast_) return SaveOutcome::NotCast;
    CaseIdentity who = IdentityOf(record_);
    who.number = storedNumber_;
    bool commentFailed = false;
    CaseRecord saved;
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
    case DbStatus::Ok: record_ = saved; return SaveOutcome::Saved;
    case DbStatus::Deleted:
    case DbStatus::OutOfRange: CaseDeleted(storedNumber_); return SaveOutcome::CaseGone;
    case DbStatus::Changed: return FindAgain();
    default: status = s; return commentFailed ? SaveOutcome::CommentFailed : SaveOutcome::RecordFailed;
    }
}

SaveOutcome CurrentCase::FindAgain()
{
    CaseRecord found;
    if (store_.FindByCommentName(record_.commentName, found) != DbStatus::Ok) {
        New();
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
    record_.category = r.category;
    saved = r;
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
    if (ReadCaseClock(store_, record, clock_) != DbStatus::Ok) clock_ = CaseClock{};  // Read has just read it
    mode_ = CaseMode::Stored;
    storedNumber_ = record.recordNo;
    commentPath_ = store_.CommentPath(record).value_or(std::filesystem::path());
    cast_ = false;
    commentLeftAlone_ = false;
}

void CurrentCase::New()
{
    mode_ = CaseMode::New;
    storedNumber_ = -1;
    commentPath_.clear();
    cast_ = false;
    commentLeftAlone_ = false;
}

void CurrentCase::CaseMoved(int32_t number, const std::string& category)
{
    if (mode_ == CaseMode::Stored && number == storedNumber_) record_.category = category;
}

void CurrentCase::CategoryRenamed(const std::string& from, const std::string& to)
{
    if (mode_ == CaseMode::Stored && SameCategory(record_.category, from)) record_.category = to;
}

void CurrentCase::CaseDeleted(int32_t number)
{
    if (mode_ != CaseMode::Stored || number != storedNumber_) return;
    New();
}

void CurrentCase::Detach()
{
    New();
}
