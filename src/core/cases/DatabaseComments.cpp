// The case store: comment documents and their names.
#include "base/AtomicFile.h"
#include "base/FileRead.h"
#include "base/ProgramFolder.h"
#include "cases/Database.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Characters that cannot stand in a file name here or on the systems exports travel to.
bool IsForbiddenInFileName(unsigned char c)
{
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

// The comment folder's state as the store's status: usable, or a symlink never gone through.
DbStatus CommentFolderStatus(const std::filesystem::path& folder)
{
    switch (CheckRealFolder(folder)) {
    case FileStatus::Ok:
    case FileStatus::Missing: return DbStatus::Ok;
    case FileStatus::NotRegular: return DbStatus::LinkedFolder;
    default: return DbStatus::IoError;
    }
}

DbStatus FromFileStatus(FileStatus status)
{
    switch (status) {
    case FileStatus::Ok: return DbStatus::Ok;
    case FileStatus::TooLarge: return DbStatus::TooLarge;
    case FileStatus::NotRegular: return DbStatus::NotRegular;
    case FileStatus::BadText: return DbStatus::BadText;
    default: return DbStatus::IoError;
    }
}

}  // namespace

bool IsSafeCommentName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::string CommentBaseName(std::string_view name, const MDateTime& birth)
{
    std::string safe;
    for (const char c : name) {
        const bool dotRun = c == '.' && (safe.empty() || safe.back() == '.');
        safe += IsForbiddenInFileName(static_cast<unsigned char>(c)) || dotRun ? '_' : c;
    }
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d", birth.year, birth.month, birth.day, birth.hour,
                  birth.minute);
    return safe + stamp;
}

std::optional<std::filesystem::path> MDataBase::CommentPath(const CaseRecord& record) const
{
    if (programFolder_.empty() || !IsSafeCommentName(record.commentName)) return std::nullopt;
    return CommentFolder() / (record.commentName + std::string(kCommentExtension));
}

DbStatus MDataBase::ReadComment(const CaseRecord& record, std::optional<std::string>& rtf) const
{
    rtf.reset();
    const auto path = CommentPath(record);
    if (!path) return DbStatus::Ok;  // no document of ours can have that name
    if (const DbStatus folder = CommentFolderStatus(CommentFolder()); folder != DbStatus::Ok) return folder;
    auto content = ReadFileBounded(*path, kMaxCommentBytes);
    if (!content.ok()) return content.fault() == FileStatus::Missing ? DbStatus::Ok : FromFileStatus(content.fault());
    rtf = std::move(content).value();
    return DbStatus::Ok;
}

DbStatus MDataBase::SaveComment(const CaseRecord& record, std::string_view rtf) const
{
    const auto path = CommentPath(record);
    if (!path) return DbStatus::BadText;
    switch (MakePrivateFolder(CommentFolder())) {
    case FileStatus::Ok: break;
    case FileStatus::NotRegular: return DbStatus::LinkedFolder;
    default: return DbStatus::IoError;
    }
    return FromFileStatus(WriteFileAtomically(*path, rtf, FileAccess::Private));
}

DbStatus MDataBase::DeleteComment(const CaseRecord& record) const
{
    const auto path = CommentPath(record);
    if (!path) return DbStatus::Ok;  // no document of ours can have that name
    if (const DbStatus folder = CommentFolderStatus(CommentFolder()); folder != DbStatus::Ok) return folder;
    // unlink removes a symlink standing at the name, never the file it points at.
    return ::unlink(path->c_str()) == 0 || errno == ENOENT ? DbStatus::Ok : DbStatus::IoError;
}
