#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new content.
#include "base/FileStatus.h"
#include "base/Outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// Who may read a file the program creates. Files that hold clients' data (the case file, the
// comments, the settings) are the user's alone, whatever the umask says.
enum class FileAccess {
    Shared,   // 0644 less the umask
    Private,  // exactly 0600
};

// Writes `content` to a new temporary file beside `path`, flushes it to disk and renames it
// over `path`. The temporary file is created exclusively under a fresh name, so nothing planted
// beside the target (a symlink, say) is ever followed; a symlink, folder or special file at
// `path` itself is neither followed nor replaced (NotRegular). A file being replaced keeps its
// mode and, where the system allows, its owner; a new one gets the mode `access` names. On any
// failure `path` is left untouched.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                               FileAccess access = FileAccess::Shared);

// A new, empty file beside `path`, open for writing.
struct TempFile {
    int fd = -1;
    std::filesystem::path path;
};
// Creates it under a fresh name with O_EXCL|O_NOFOLLOW, with the mode `access` names.
Outcome<TempFile, FileStatus> CreateTempBeside(const std::filesystem::path& path,
                                               FileAccess access = FileAccess::Shared);
// The file name a temporary name was made for (NAME of NAME.<16 hex>.tmp, as TempNameBeside
// makes it); nullopt for any other name.
std::optional<std::string_view> TempNameTarget(std::string_view fileName);
// Gives the open file `fd` the mode `access` names, whatever the umask took away.
FileStatus ApplyAccess(int fd, FileAccess access);

// The temporary name beside `path` that the random number `n` gives: path + ".<16 hex>.tmp".
std::filesystem::path TempNameBeside(const std::filesystem::path& path, uint64_t n);
// Where the random numbers of temporary names come from; an empty function restores the
// default source. Tests use it to know the names a write will try.
void SetTempNameSource(std::function<uint64_t()> source);
// How many fresh names a write tries before giving up; a clash means someone else is creating
// files there too.
inline constexpr int kTempNameAttempts = 16;

// Gives the open file `fd` the mode and owner of the regular file at `like`, when there is one
// (ownership only where the system allows it). IoError when the mode cannot be set.
FileStatus CopyModeAndOwner(int fd, const std::filesystem::path& like);

// Writes all of `content` to `fd`, going on after interruptions and short writes.
FileStatus WriteAllTo(int fd, std::string_view content);

// Flushes a file (or folder) that was written by other means to disk.
FileStatus SyncFile(const std::filesystem::path& path);
