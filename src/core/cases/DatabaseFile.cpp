#include "cases/DatabaseFile.h"

#include "base/AtomicFile.h"
#include "base/FileRead.h"

#include <algorithm>
#include <charconv>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file at `path` can be replaced (compaction, import) or removed (clearing) between our
// open and our lock; a lock on the old file would then guard nothing. Retried this often.
constexpr int kLockAttempts = 4;
// How often a held case file is tried again while waiting for it.
constexpr std::chrono::milliseconds kLockPoll{5};

bool SameFile(int fd, const std::filesystem::path& path)
{
    struct stat opened{}, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

DbStatus LockedCaseFile::Open(const std::filesystem::path& path, Mode mode, int64_t& recordCount,
                              std::chrono::milliseconds wait)
{
    Close();
    recordCount = 0;
    if (path.empty()) return DbStatus::IoError;  // the store was never opened
    // Never through a symlink: the case file is replaced by rename, which would leave the link
    // pointing at the old file (or, for a dangling link, create whatever it names).
    const int flags = O_CLOEXEC | O_NOFOLLOW | (mode == Mode::Read ? O_RDONLY : O_RDWR);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        int fd = mode == Mode::Create ? ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600) : -1;
        if (fd >= 0 && ::fchmod(fd, 0600) != 0) {  // a new case file is private whatever the umask
            ::close(fd);
            return DbStatus::IoError;
        }
        if (fd < 0) fd = ::open(path.c_str(), flags);
        if (fd < 0) {
            return errno == ENOENT && mode != Mode::Create ? DbStatus::Ok : DbStatus::IoError;
        }
        // Another program holding the file is given a moment to finish.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return error == EWOULDBLOCK ? DbStatus::Busy : DbStatus::IoError;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return DbStatus::IoError;
        }
        if (SameFile(fd, path)) {
            fd_ = fd;
            recordCount = static_cast<int64_t>(st.st_size) / static_cast<int64_t>(kCaseRecordSize);
            return DbStatus::Ok;
        }
        ::close(fd);
    }
    return DbStatus::Busy;
}

void LockedCaseFile::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FileStatus LockedCaseFile::CloseChecked()
{
    if (fd_ < 0) return FileStatus::Ok;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok ? FileStatus::Ok : FileStatus::IoError;
}

bool LockedCaseFile::IsWriteProtected() const
{
    struct stat st{};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && (st.st_mode & 0222) == 0;
}

int LockedCaseFile::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {

// Moves `size` bytes with pread or pwrite, going on after interruptions and short transfers.
template <class Transfer, class Byte>
FileStatus TransferAll(Transfer transfer, int fd, Byte* p, std::size_t size, int64_t offset)
{
    while (size > 0) {
        const ssize_t n = transfer(fd, p, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FileStatus::IoError;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return FileStatus::Ok;
}

}  // namespace

FileStatus ReadAt(int fd, void* buffer, std::size_t size, int64_t offset)
{
    return TransferAll(::pread, fd, static_cast<char*>(buffer), size, offset);
}

FileStatus WriteAt(int fd, const void* buffer, std::size_t size, int64_t offset)
{
    return TransferAll(::pwrite, fd, static_cast<const char*>(buffer), size, offset);
}

Outcome<OpenedFile, FileStatus> OpenRegularNoFollow(const std::filesystem::path& path)
{
    // O_NONBLOCK: a FIFO planted here must not hang the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? FileStatus::NotRegular : FileStatus::IoError;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileStatus::NotRegular;
    }
    return OpenedFile{fd, static_cast<int64_t>(st.st_size), static_cast<unsigned>(st.st_mode & 07777)};
}

FileStatus CopyBytes(int from, int64_t size, int to)
{
    std::vector<char> buffer(1 << 16);
    int64_t offset = 0;
    while (offset < size) {
        const auto n = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(buffer.size()), size - offset));
        if (const FileStatus read = ReadAt(from, buffer.data(), n, offset); read != FileStatus::Ok) return read;
        if (const FileStatus written = WriteAllTo(to, std::string_view(buffer.data(), n)); written != FileStatus::Ok)
            return written;
        offset += static_cast<int64_t>(n);
    }
    return FileStatus::Ok;
}

FileStatus CopyOpenFileFlushed(int from, int64_t size, const std::filesystem::path& to)
{
    const auto temp = CreateTempBeside(to, FileAccess::Private);
    if (!temp.ok()) return temp.fault();
    const int fd = temp->fd;
    bool ok = CopyModeAndOwner(fd, to) == FileStatus::Ok && CopyBytes(from, size, fd) == FileStatus::Ok &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp->path.c_str(), to.c_str()) != 0) {
        std::remove(temp->path.c_str());
        return FileStatus::IoError;
    }
    return FileStatus::Ok;
}

FileStatus CopyFileFlushed(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const auto file = OpenRegularNoFollow(from);
    if (!file.ok()) return file.fault();
    const FileStatus copied = CopyOpenFileFlushed(file->fd, file->size, to);
    ::close(file->fd);
    return copied;
}

namespace {

// A generation is a decimal number on one line; the file never holds more.
constexpr std::size_t kMaxGenerationBytes = 64;

std::filesystem::path GenerationFile(const std::filesystem::path& datFolder) { return datFolder / kGenerationFileName; }

}  // namespace

Outcome<uint64_t, FileStatus> ReadGeneration(const std::filesystem::path& datFolder)
{
    const auto text = ReadFileBounded(GenerationFile(datFolder), kMaxGenerationBytes);
    if (!text.ok()) {
        if (text.fault() == FileStatus::Missing) return uint64_t{0};
        return text.fault();
    }
    uint64_t generation = 0;
    std::from_chars(text->data(), text->data() + text->size(), generation);  // no number: 0
    return generation;
}

FileStatus BumpGeneration(const std::filesystem::path& datFolder)
{
    const auto current = ReadGeneration(datFolder);
    if (!current.ok()) return current.fault();
    return WriteFileAtomically(GenerationFile(datFolder), std::to_string(*current + 1) + "\n", FileAccess::Private);
}
