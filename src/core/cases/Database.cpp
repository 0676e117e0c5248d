// The case store: record operations on the case file.
#include "cases/Database.h"
#include "cases/CaseZones.h"

#include "base/AtomicFile.h"
#include "cases/DatabaseFile.h"
#include "cases/DatabaseLayout.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"
#include "script/DisplayScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace CaseLayout;

// Records read or written per system call when the whole file is walked.
constexpr int64_t kBatchRecords = 1024;

// The comment name numbered this is the last one tried for a name and birth minute.
constexpr int kLastCommentSuffix = 99999;

constexpr int64_t Offset(int64_t number) { return number * static_cast<int64_t>(kCaseRecordSize); }

int32_t ClampCount(int64_t count) { return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count); }

// Walks the records of an open file in batches, handing each batch to `visit(first, bytes, n)`.
template <class Visit>
bool ForEachBatch(int fd, int64_t count, Visit visit)
{
    std::vector<uint8_t> buffer(static_cast<std::size_t>(kBatchRecords) * kCaseRecordSize);
    for (int64_t first = 0; first < count; first += kBatchRecords) {
        const int64_t n = std::min(kBatchRecords, count - first);
        if (ReadAt(fd, buffer.data(), static_cast<std::size_t>(n) * kCaseRecordSize, Offset(first)) != FileStatus::Ok)
            return false;
        if (!visit(first, buffer.data(), n)) return false;
    }
    return true;
}

DbStatus ReadRecord(int fd, int64_t count, int32_t number, uint64_t generation, CaseRecord& record)
{
    if (number < 0 || number >= count) return DbStatus::OutOfRange;
    CaseRecordBytes bytes;
    if (ReadAt(fd, bytes.data(), bytes.size(), Offset(number)) != FileStatus::Ok) return DbStatus::IoError;
    record = DecodeCaseRecord(bytes.data());
    record.recordNo = number;  // the position is the number shown and used, whatever is stored
    record.generation = generation;
    return record.IsDeleted() ? DbStatus::Deleted : DbStatus::Ok;
}

// Reads the record `who` names, checking it is still that case: Changed when the file has been
// renumbered or replaced since, or another case stands at the number.
DbStatus ReadIdentified(int fd, int64_t count, uint64_t generation, const CaseIdentity& who, CaseRecord& record)
{
    if (who.generation && *who.generation != generation) return DbStatus::Changed;
    CaseRecord found;
    const DbStatus s = ReadRecord(fd, count, who.number, generation, found);
    if (s != DbStatus::Ok && s != DbStatus::Deleted) return s;
    if (who.commentName && found.commentName != *who.commentName) return DbStatus::Changed;
    record = std::move(found);
    return s;
}

// Makes a write durable before it is reported.
DbStatus Flushed(int fd) { return ::fsync(fd) == 0 ? DbStatus::Ok : DbStatus::IoError; }

DbStatus FolderStatus(FileStatus status)
{
    switch (status) {
    case FileStatus::Ok:
    case FileStatus::Missing: return DbStatus::Ok;
    case FileStatus::NotRegular: return DbStatus::LinkedFolder;
    default: return DbStatus::IoError;
    }
}

// Temporary files of settings files (written without the case file's lock) older than this
// belong to no write still running.
constexpr auto kStaleSettingsTemp = std::chrono::minutes(10);

// One text test of a search, prepared once: the pattern in GBK, and its simplified fold. A text
// matches in either script (张 finds 張, 張 finds 张): the bytes are compared first, the folds
// of the two texts when the bytes differ.
class TextFilter {
public:
    TextFilter(MatchMode mode, const std::string& pattern) : mode_(mode)
    {
        if (mode_ == MatchMode::Unused) return;
        pattern_ = Utf8ToGbk(pattern);
        folded_ = FoldToSimplified(pattern);
        foldable_ = std::any_of(pattern.begin(), pattern.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    bool Accepts(std::string_view text) const
    {
        if (mode_ == MatchMode::Unused) return true;
        if (pattern_ && Matches(text, *pattern_)) return true;
        return foldable_ && Matches(FoldToSimplified(GbkToUtf8(text)), folded_);
    }

private:
    bool Matches(std::string_view text, std::string_view pattern) const
    {
        return mode_ == MatchMode::Equals ? text == pattern : text.find(pattern) != std::string_view::npos;
    }

    MatchMode mode_;
    std::optional<std::string> pattern_;  // none when GBK cannot hold the pattern: only its fold can match
    std::string folded_;
    bool foldable_ = false;
};

}  // namespace

MDataBase::~MDataBase() { EndScan(); }

CaseIdentity IdentityOf(const CaseRecord& record) { return {record.recordNo, record.generation, record.commentName}; }

std::filesystem::path MDataBase::CommentFolder() const { return programFolder_ / kCommentFolderName; }

std::optional<std::filesystem::path> FindLinkedFolder(const std::filesystem::path& programFolder)
{
    for (const std::filesystem::path& folder : {programFolder, DatFolder(programFolder),
                                                programFolder / kCommentFolderName, SkinFolder(programFolder)})
        if (CheckRealFolder(folder) == FileStatus::NotRegular) return folder;
    return std::nullopt;
}

DbStatus MDataBase::CheckFolders(Touches touches) const
{
    if (programFolder_.empty()) return DbStatus::IoError;  // never opened
    for (const std::filesystem::path& folder : {programFolder_, DatFolder(programFolder_)})
        if (const DbStatus s = FolderStatus(CheckRealFolder(folder)); s != DbStatus::Ok) return s;
    return touches == Touches::Comments ? FolderStatus(CheckRealFolder(CommentFolder())) : DbStatus::Ok;
}

DbStatus MDataBase::Lock(LockedCaseFile& file, LockMode mode, int64_t& count, Touches touches) const
{
    if (scanning_) return DbStatus::Busy;  // our own scan holds the file: waiting would not help
    if (const DbStatus s = CheckFolders(touches); s != DbStatus::Ok) return s;
    return file.Open(caseFilePath_, mode, count, lockWait_);
}

DbStatus MDataBase::Open(const std::filesystem::path& programFolder)
{
    EndScan();
    programFolder_ = programFolder;
    caseFilePath_ = DatFolder(programFolder) / kCaseFileName;
    if (const FileStatus root = CheckRealFolder(programFolder); root != FileStatus::Ok)
        return root == FileStatus::NotRegular ? DbStatus::LinkedFolder : DbStatus::IoError;
    if (const FileStatus dat = MakePrivateFolder(DatFolder(programFolder)); dat != FileStatus::Ok)
        return dat == FileStatus::NotRegular ? DbStatus::LinkedFolder : DbStatus::IoError;
    if (const DbStatus s = CheckFolders(Touches::Comments); s != DbStatus::Ok) return s;
    // Created without waiting for the lock: another program busy with the file has made it.
    const int fd = ::open(caseFilePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool made = ::fchmod(fd, 0600) == 0;
        return ::close(fd) == 0 && made ? DbStatus::Ok : DbStatus::IoError;
    }
    if (errno != EEXIST) return DbStatus::IoError;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(caseFilePath_, ec))) return DbStatus::IoError;
    {
        // Tidying needs the file to itself; when another program holds it, the next open tidies.
        LockedCaseFile file;
        int64_t count = 0;
        if (file.Open(caseFilePath_, LockMode::ReadWrite, count) == DbStatus::Ok) RemoveStrayTemporaryFiles();
    }
    FinishInterruptedImport();
    return DbStatus::Ok;
}

void MDataBase::RemoveStrayTemporaryFiles() const
{
    namespace fs = std::filesystem;
    const auto sweep = [](const fs::path& folder, const auto& stray) {
        if (CheckRealFolder(folder) != FileStatus::Ok) return;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const auto target = TempNameTarget(name);
            std::error_code type;
            if (!target || it->symlink_status(type).type() == fs::file_type::directory) continue;
            if (stray(it->path(), *target)) {
                std::error_code removed;
                fs::remove(it->path(), removed);  // a symlink goes itself, never what it names
            }
        }
    };
    // Every write of a comment document happens while the case file is held, as now.
    sweep(CommentFolder(), [](const fs::path&, std::string_view) { return true; });
    const auto now = fs::file_time_type::clock::now();
    sweep(DatFolder(programFolder_), [&](const fs::path& path, std::string_view target) {
        if (target == kCaseFileName || target == kCaseZoneFileName || target == kGenerationFileName) return true;
        std::error_code ec;
        const auto written = fs::last_write_time(path, ec);
        return !ec && now - written > kStaleSettingsTemp;
    });
}

DbStatus MDataBase::Count(int32_t& count) const
{
    LockedCaseFile file;
    int64_t n = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, n); s != DbStatus::Ok) return s;
    count = ClampCount(n);
    return DbStatus::Ok;
}

DbStatus MDataBase::Append(CaseRecord& record)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Create, count); s != DbStatus::Ok) return s;
    if (count >= INT32_MAX) return DbStatus::IoError;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    CaseRecord appended = record;
    appended.recordNo = static_cast<int32_t>(count);
    appended.deleted = 0;
    appended.generation = *generation;
    const auto bytes = EncodeCaseRecord(appended);
    if (!bytes) return DbStatus::BadText;
    if (WriteAt(file.fd(), bytes->data(), bytes->size(), Offset(count)) != FileStatus::Ok ||
        Flushed(file.fd()) != DbStatus::Ok) {
        // Leave no half-written record behind.
        [[maybe_unused]] const int rc = ::ftruncate(file.fd(), Offset(count));
        return DbStatus::IoError;
    }
    if (file.CloseChecked() != FileStatus::Ok) return DbStatus::IoError;
    appended.image = *bytes;
    record = std::move(appended);
    return DbStatus::Ok;
}

DbStatus MDataBase::AddCase(CaseRecord& record, std::string_view commentRtf, const LockedStep& beforeAppend)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Create, count, Touches::Comments); s != DbStatus::Ok) return s;
    if (count >= INT32_MAX) return DbStatus::IoError;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    if (const DbStatus s = FolderStatus(MakePrivateFolder(CommentFolder())); s != DbStatus::Ok) return s;
    CaseRecord filed = record;
    filed.recordNo = static_cast<int32_t>(count);
    filed.deleted = 0;
    filed.generation = *generation;
    if (const DbStatus s = ReserveComment(file.fd(), count, filed, commentRtf); s != DbStatus::Ok) return s;
    // From here a failure takes the reserved document back: the name was never given out.
    const auto fail = [&](DbStatus status) {
        DeleteComment(filed);
        return status;
    };
    const auto bytes = EncodeCaseRecord(filed);
    if (!bytes) return fail(DbStatus::BadText);
    if (beforeAppend) {
        if (const DbStatus s = beforeAppend(filed); s != DbStatus::Ok) return fail(s);
    }
    if (WriteAt(file.fd(), bytes->data(), bytes->size(), Offset(count)) != FileStatus::Ok ||
        Flushed(file.fd()) != DbStatus::Ok) {
        [[maybe_unused]] const int rc = ::ftruncate(file.fd(), Offset(count));
        return fail(DbStatus::IoError);
    }
    if (file.CloseChecked() != FileStatus::Ok) return DbStatus::IoError;
    filed.image = *bytes;
    record = std::move(filed);
    return DbStatus::Ok;
}

DbStatus MDataBase::ReserveComment(int fd, int64_t count, CaseRecord& record, std::string_view rtf) const
{
    const std::string base = CommentBaseName(record.name, record.birth);
    const auto baseGbk = Utf8ToGbk(base);
    if (!baseGbk) return DbStatus::BadText;
    // The names live records carry are never handed out again, whether or not their documents
    // are still there.
    std::set<std::string, std::less<>> carried;
    const bool read = ForEachBatch(fd, count, [&](int64_t, const uint8_t* bytes, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* r = bytes + i * static_cast<int64_t>(kCaseRecordSize);
            const std::string_view name = FieldText(r, kCommentName);
            if (r[kDeleted.offset] == 0 && name.starts_with(*baseGbk)) carried.emplace(name);
        }
        return true;
    });
    if (!read) return DbStatus::IoError;
    for (int i = -1; i <= kLastCommentSuffix; ++i) {
        const std::string suffix = i < 0 ? std::string() : "_" + std::to_string(i);
        if (carried.count(*baseGbk + suffix)) continue;
        CaseRecord candidate = record;
        candidate.commentName = base + suffix;
        const auto path = CommentPath(candidate);
        if (!path) return DbStatus::BadText;
        // Created exclusively: a document that exists (or a symlink in its place) is passed over.
        const int document = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (document < 0) {
            if (errno == EEXIST) continue;
            return DbStatus::IoError;
        }
        bool written = ApplyAccess(document, FileAccess::Private) == FileStatus::Ok &&
                       WriteAllTo(document, rtf) == FileStatus::Ok && ::fsync(document) == 0;
        written = ::close(document) == 0 && written;
        if (!written) {
            ::unlink(path->c_str());
            return DbStatus::IoError;
        }
        SyncFile(CommentFolder());
        record.commentName = std::move(candidate.commentName);
        return DbStatus::Ok;
    }
    return DbStatus::NamesUsedUp;
}

DbStatus MDataBase::Read(int32_t number, CaseRecord& record) const
{
    return ReadCase(CaseIdentity{number, std::nullopt, std::nullopt}, record);
}

DbStatus MDataBase::ReadCase(const CaseIdentity& who, CaseRecord& record) const
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, count); s != DbStatus::Ok) return s;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    return ReadIdentified(file.fd(), count, *generation, who, record);
}

DbStatus MDataBase::FindByCommentName(const std::string& commentName, CaseRecord& record) const
{
    const auto wanted = Utf8ToGbk(commentName);
    if (!wanted || wanted->empty()) return DbStatus::OutOfRange;
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, count); s != DbStatus::Ok) return s;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    count = ClampCount(count);
    int64_t found = -1;
    int carriers = 0;
    const bool read = ForEachBatch(file.fd(), count, [&](int64_t first, const uint8_t* bytes, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* r = bytes + i * static_cast<int64_t>(kCaseRecordSize);
            if (r[kDeleted.offset] != 0 || FieldText(r, kCommentName) != *wanted) continue;
            found = first + i;
            ++carriers;
        }
        return true;
    });
    if (!read) return DbStatus::IoError;
    if (carriers != 1) return DbStatus::OutOfRange;
    return ReadRecord(file.fd(), count, static_cast<int32_t>(found), *generation, record);
}

DbStatus MDataBase::Write(int32_t number, const CaseRecord& record)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::ReadWrite, count); s != DbStatus::Ok) return s;
    if (number < 0 || number >= count) return DbStatus::OutOfRange;
    CaseRecord written = record;
    written.recordNo = number;  // a record's number is its position
    const auto bytes = EncodeCaseRecord(written);
    if (!bytes) return DbStatus::BadText;
    if (WriteAt(file.fd(), bytes->data(), bytes->size(), Offset(number)) != FileStatus::Ok) return DbStatus::IoError;
    if (const DbStatus s = Flushed(file.fd()); s != DbStatus::Ok) return s;
    return file.CloseChecked() == FileStatus::Ok ? DbStatus::Ok : DbStatus::IoError;
}

DbStatus MDataBase::Update(const CaseIdentity& who, const std::function<void(CaseRecord&)>& change,
                           const LockedStep& beforeWrite, CaseRecord& result)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::ReadWrite, count, Touches::Comments); s != DbStatus::Ok) return s;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    CaseRecord r;
    if (const DbStatus s = ReadIdentified(file.fd(), count, *generation, who, r); s != DbStatus::Ok) return s;
    if (change) change(r);
    r.recordNo = who.number;
    r.deleted = 0;
    r.generation = *generation;
    const auto bytes = EncodeCaseRecord(r);
    if (!bytes) return DbStatus::BadText;
    if (beforeWrite) {
        if (const DbStatus s = beforeWrite(r); s != DbStatus::Ok) return s;
    }
    if (WriteAt(file.fd(), bytes->data(), bytes->size(), Offset(who.number)) != FileStatus::Ok) return DbStatus::IoError;
    if (const DbStatus s = Flushed(file.fd()); s != DbStatus::Ok) return s;
    if (file.CloseChecked() != FileStatus::Ok) return DbStatus::IoError;
    r.image = *bytes;
    result = std::move(r);
    return DbStatus::Ok;
}

DbStatus MDataBase::UpdateEvery(const std::function<bool(CaseRecord&)>& change, std::vector<int32_t>& changed)
{
    changed.clear();
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::ReadWrite, count); s != DbStatus::Ok) return s;
    count = ClampCount(count);
    DbStatus result = DbStatus::Ok;
    const bool walked = ForEachBatch(file.fd(), count, [&](int64_t first, const uint8_t* bytes, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* raw = bytes + i * static_cast<int64_t>(kCaseRecordSize);
            if (raw[kDeleted.offset] != 0) continue;
            CaseRecord r = DecodeCaseRecord(raw);
            r.recordNo = static_cast<int32_t>(first + i);
            if (!change(r)) continue;
            const auto encoded = EncodeCaseRecord(r);
            if (!encoded) result = DbStatus::BadText;
            else if (WriteAt(file.fd(), encoded->data(), encoded->size(), Offset(first + i)) != FileStatus::Ok)
                result = DbStatus::IoError;
            if (result != DbStatus::Ok) return false;
            changed.push_back(r.recordNo);
        }
        return true;
    });
    if (!walked && result == DbStatus::Ok) result = DbStatus::IoError;
    // What was written is made durable even when the walk stopped half way.
    if (const DbStatus flushed = Flushed(file.fd()); result == DbStatus::Ok) result = flushed;
    return result;
}

DbStatus MDataBase::MarkDeleted(int32_t number)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::ReadWrite, count); s != DbStatus::Ok) return s;
    if (number < 0 || number >= count) return DbStatus::OutOfRange;
    const uint8_t deleted = 1;
    if (WriteAt(file.fd(), &deleted, 1, Offset(number) + static_cast<int64_t>(kDeleted.offset)) != FileStatus::Ok)
        return DbStatus::IoError;
    if (const DbStatus s = Flushed(file.fd()); s != DbStatus::Ok) return s;
    return file.CloseChecked() == FileStatus::Ok ? DbStatus::Ok : DbStatus::IoError;
}

DbStatus MDataBase::DeleteCase(const CaseIdentity& who, CaseRecord& record)
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::ReadWrite, count, Touches::Comments); s != DbStatus::Ok) return s;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    CaseRecord found;
    if (const DbStatus s = ReadIdentified(file.fd(), count, *generation, who, found); s != DbStatus::Ok) {
        if (s == DbStatus::Deleted) record = std::move(found);
        return s;
    }
    // The record first: should anything fail, no live case is left without its comment.
    const uint8_t deleted = 1;
    if (WriteAt(file.fd(), &deleted, 1, Offset(who.number) + static_cast<int64_t>(kDeleted.offset)) != FileStatus::Ok ||
        Flushed(file.fd()) != DbStatus::Ok)
        return DbStatus::IoError;
    found.deleted = 1;
    found.image[kDeleted.offset] = 1;
    const DbStatus comment = DeleteComment(found);
    (void)ForgetCaseClock(programFolder_, found.commentName);  // a line left behind is rewritten by the next save of the name
    record = std::move(found);
    if (file.CloseChecked() != FileStatus::Ok) return DbStatus::IoError;
    return comment;
}

DbStatus MDataBase::BeginScan()
{
    EndScan();
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, count); s != DbStatus::Ok) return s;
    const auto generation = ReadGeneration(DatFolder(programFolder_));
    if (!generation.ok()) return DbStatus::IoError;
    scanCount_ = ClampCount(count);
    scanGeneration_ = *generation;
    scanFd_ = file.Release();
    scanning_ = true;
    return DbStatus::Ok;
}

DbStatus MDataBase::ReadScanned(int32_t number, CaseRecord& record) const
{
    if (!scanning_) return DbStatus::IoError;
    return ReadRecord(scanFd_, scanCount_, number, scanGeneration_, record);
}

void MDataBase::EndScan()
{
    if (scanFd_ >= 0) ::close(scanFd_);
    scanFd_ = -1;
    scanning_ = false;
    scanCount_ = 0;
}

DbStatus MDataBase::ScanMatching(const SearchCriteria& c,
                                 const std::function<void(int32_t number, const uint8_t* record)>& match,
                                 uint64_t* generation) const
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, count); s != DbStatus::Ok) return s;
    count = ClampCount(count);
    if (generation) {
        const auto read = ReadGeneration(DatFolder(programFolder_));
        if (!read.ok()) return DbStatus::IoError;
        *generation = *read;
    }

    const TextFilter name(c.nameMode, c.namePattern);
    const TextFilter category(c.categoryMode, c.categoryPattern);
    const auto taken = [&](const uint8_t* r) {
        if (r[kDeleted.offset] != 0) return false;
        if (!name.Accepts(FieldText(r, kName)) || !category.Accepts(FieldText(r, kCategory))) return false;
        if (c.sexFilter && r[kIsMale.offset] != c.sexValue) return false;
        if (c.yearFilter) {
            const int16_t year = LoadI16(r + kBirth.offset);
            if (year < c.yearFrom || year > c.yearTo) return false;
        }
        return c.provinceIndex == -1 || LoadI16(r + kProvinceIndex.offset) == c.provinceIndex;
    };
    const bool ok = ForEachBatch(file.fd(), count, [&](int64_t first, const uint8_t* bytes, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* r = bytes + i * static_cast<int64_t>(kCaseRecordSize);
            if (taken(r)) match(static_cast<int32_t>(first + i), r);
        }
        return true;
    });
    return ok ? DbStatus::Ok : DbStatus::IoError;
}

DbStatus MDataBase::Search(const SearchCriteria& c, std::vector<int32_t>& found) const
{
    found.clear();
    const DbStatus s = ScanMatching(c, [&](int32_t number, const uint8_t*) { found.push_back(number); }, nullptr);
    if (s != DbStatus::Ok) found.clear();
    return s;
}

DbStatus MDataBase::SearchRecords(const SearchCriteria& c, const std::function<void(CaseRecord&)>& visit) const
{
    uint64_t generation = 0;
    CaseRecord record;
    return ScanMatching(
        c,
        [&](int32_t number, const uint8_t* bytes) {
            record = DecodeCaseRecord(bytes);
            record.recordNo = number;  // numbered by position, as Read numbers them
            record.generation = generation;
            visit(record);
        },
        &generation);
}

DbStatus MDataBase::Compact()
{
    LockedCaseFile file;
    int64_t count = 0;
    if (const DbStatus s = Lock(file, LockMode::Read, count); s != DbStatus::Ok) return s;
    if (!file.IsOpen()) return DbStatus::Ok;  // no case file: nothing to compact
    if (file.IsWriteProtected()) return DbStatus::WriteProtected;

    // A work file left behind goes; a new one is created exclusively, so a symlink planted under
    // its fixed name is removed, never followed.
    const std::filesystem::path workPath = DatFolder(programFolder_) / kCompactionWorkFileName;
    if (::unlink(workPath.c_str()) != 0 && errno != ENOENT) return DbStatus::IoError;
    const int work = ::open(workPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (work < 0) return DbStatus::IoError;
    if (CopyModeAndOwner(work, caseFilePath_) != FileStatus::Ok) {
        ::close(work);
        std::remove(workPath.c_str());
        return DbStatus::IoError;
    }
    Probe(CompactionStep::WorkFileCreated);

    std::vector<uint8_t> out(static_cast<std::size_t>(kBatchRecords) * kCaseRecordSize);
    int64_t written = 0;
    bool ok = ForEachBatch(file.fd(), count, [&](int64_t, const uint8_t* bytes, int64_t n) {
        std::size_t used = 0;
        const int64_t firstOut = written;
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* r = bytes + i * static_cast<int64_t>(kCaseRecordSize);
            if (r[kDeleted.offset] != 0) continue;
            std::copy(r, r + kCaseRecordSize, out.data() + used);
            StoreI32(out.data() + used + kRecordNo.offset, static_cast<int32_t>(written++));
            used += kCaseRecordSize;
        }
        if (WriteAt(work, out.data(), used, Offset(firstOut)) != FileStatus::Ok) return false;
        Probe(CompactionStep::BatchWritten);
        return true;
    });
    ok = ok && ::fsync(work) == 0;
    if (ok) Probe(CompactionStep::WorkFileFlushed);
    ok = ::close(work) == 0 && ok;
    if (ok) Probe(CompactionStep::WorkFileClosed);
    // The numbers change: the generation goes first, so that should the program stop before the
    // rename, a number read earlier is refused for nothing rather than taken for another case.
    ok = ok && BumpGeneration(DatFolder(programFolder_)) == FileStatus::Ok;
    if (!ok || std::rename(workPath.c_str(), caseFilePath_.c_str()) != 0) {
        std::remove(workPath.c_str());
        return DbStatus::IoError;
    }
    Probe(CompactionStep::Replaced);
    // The rename is in place; making it durable is worth trying, and the data is safe either way.
    SyncFile(DatFolder(programFolder_));
    (void)PruneCaseClocks(programFolder_, caseFilePath_);  // tidying only: lines of cases that are gone do no harm
    return DbStatus::Ok;
}

DbStatus TallyForCompaction(const MDataBase& store, CompactionTally& tally)
{
    tally = {};
    std::vector<int32_t> live;
    if (const DbStatus s = store.Count(tally.records); s != DbStatus::Ok) return s;
    if (const DbStatus s = store.Search(SearchCriteria{}, live); s != DbStatus::Ok) return s;
    tally.deleted = std::max<int32_t>(0, tally.records - static_cast<int32_t>(live.size()));
    return DbStatus::Ok;
}
