#pragma once
// The case file opened under an exclusive advisory lock (flock), the way every case-store
// operation opens it; and the plain file I/O the store needs. Internal to the Database unit.
#include "base/FileStatus.h"
#include "base/Outcome.h"
#include "cases/Database.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

enum class LockMode : uint8_t { Read, ReadWrite, Create };

class LockedCaseFile {
public:
    using Mode = LockMode;

    LockedCaseFile() = default;
    ~LockedCaseFile() { Close(); }
    LockedCaseFile(const LockedCaseFile&) = delete;
    LockedCaseFile& operator=(const LockedCaseFile&) = delete;

    // Opens and locks `path` and counts its whole records. A missing file is created (private)
    // in Create mode; in the others it counts as an empty file that is not open (Ok, count 0,
    // !IsOpen()). Busy when another opener still holds the lock after `wait`.
    DbStatus Open(const std::filesystem::path& path, Mode mode, int64_t& recordCount,
                  std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    void Close();
    // Closes and reports whether the close succeeded (a late write error shows here).
    FileStatus CloseChecked();

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The file's mode grants no one write access: the user made it read-only, and replacing
    // it (compaction, import) would quietly undo that.
    bool IsWriteProtected() const;
    // Hands the descriptor over to the caller, who must close it.
    int Release();

private:
    int fd_ = -1;
};

// Whole-buffer positioned I/O, retried after interruptions and short transfers.
FileStatus ReadAt(int fd, void* buffer, std::size_t size, int64_t offset);
FileStatus WriteAt(int fd, const void* buffer, std::size_t size, int64_t offset);

// A regular file open for reading; the caller closes `fd`.
struct OpenedFile {
    int fd = -1;
    int64_t size = 0;
    unsigned mode = 0;  // permission bits
};
// Opens a regular file for reading, never through a symlink: NotRegular for a symlink, a
// folder or a special file.
Outcome<OpenedFile, FileStatus> OpenRegularNoFollow(const std::filesystem::path& path);
// Streams `size` bytes of `from` (read from offset 0) into the open file `to`; memory stays
// bounded whatever the size.
FileStatus CopyBytes(int from, int64_t size, int to);
// Replaces `to` with a flushed copy of the regular file `from` (a symlink is refused), streamed
// through a fresh temporary file beside `to`. The copy keeps the mode of the file it replaces;
// a new one is private, as the clients' data it holds. On failure `to` is left untouched.
FileStatus CopyFileFlushed(const std::filesystem::path& from, const std::filesystem::path& to);
// The same from a file already open.
FileStatus CopyOpenFileFlushed(int from, int64_t size, const std::filesystem::path& to);

// The generation of the case file (the counter in "dat/ZiWei.gen"; 0 when there is none, or
// when it holds no number). Read and bumped only while the case file is held.
Outcome<uint64_t, FileStatus> ReadGeneration(const std::filesystem::path& datFolder);
FileStatus BumpGeneration(const std::filesystem::path& datFolder);
