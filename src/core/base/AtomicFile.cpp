#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<uint64_t()>& TempNameSource()
{
    static std::function<uint64_t()> source;
    return source;
}

uint64_t NextTempNumber()
{
    if (TempNameSource()) return TempNameSource()();
    static std::mt19937_64 rng{std::random_device{}()};
    return rng();
}

// Makes a rename inside `dir` durable.
void SyncFolder(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whether `path` may be replaced: Ok when nothing is there or a regular file.
FileStatus Replaceable(const std::filesystem::path& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? FileStatus::Ok : FileStatus::IoError;
    return S_ISREG(st.st_mode) ? FileStatus::Ok : FileStatus::NotRegular;
}

}  // namespace

FileStatus WriteAllTo(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FileStatus::IoError;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return FileStatus::Ok;
}

std::filesystem::path TempNameBeside(const std::filesystem::path& path, uint64_t n)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(n));
    std::filesystem::path temp = path;
    temp += suffix;
    return temp;
}

void SetTempNameSource(std::function<uint64_t()> source) { TempNameSource() = std::move(source); }

std::optional<std::string_view> TempNameTarget(std::string_view fileName)
{
    constexpr std::size_t kSuffix = 1 + 16 + 4;  // ".<16 hex>.tmp"
    if (fileName.size() <= kSuffix || !fileName.ends_with(".tmp")) return std::nullopt;
    const std::string_view target = fileName.substr(0, fileName.size() - kSuffix);
    const std::string_view hex = fileName.substr(target.size() + 1, 16);
    const bool isHex =
        std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (fileName[target.size()] != '.' || !isHex) return std::nullopt;
    return target;
}

FileStatus ApplyAccess(int fd, FileAccess access)
{
    if (access == FileAccess::Shared) return FileStatus::Ok;  // the umask has its say
    return ::fchmod(fd, 0600) == 0 ? FileStatus::Ok : FileStatus::IoError;
}

Outcome<TempFile, FileStatus> CreateTempBeside(const std::filesystem::path& path, FileAccess access)
{
    const mode_t mode = access == FileAccess::Private ? 0600 : 0644;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        TempFile temp{-1, TempNameBeside(path, NextTempNumber())};
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (temp.fd >= 0) {
            if (ApplyAccess(temp.fd, access) == FileStatus::Ok) return temp;
            ::close(temp.fd);
            std::remove(temp.path.c_str());
            return FileStatus::IoError;
        }
        if (errno != EEXIST) return FileStatus::IoError;
    }
    return FileStatus::IoError;
}

FileStatus CopyModeAndOwner(int fd, const std::filesystem::path& like)
{
    struct stat old{};
    if (::lstat(like.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return FileStatus::Ok;  // nothing to keep
    // Only the owner or root may give a file away; anyone else keeps the file as theirs.
    [[maybe_unused]] const int rc = ::fchown(fd, old.st_uid, old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? FileStatus::Ok : FileStatus::IoError;
}

FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content, FileAccess access)
{
    if (const FileStatus target = Replaceable(path); target != FileStatus::Ok) return target;
    const auto temp = CreateTempBeside(path, access);
    if (!temp.ok()) return temp.fault();
    const int fd = temp->fd;
    const bool written = CopyModeAndOwner(fd, path) == FileStatus::Ok && WriteAllTo(fd, content) == FileStatus::Ok &&
                         ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temp->path.c_str(), path.c_str()) != 0) {
        std::remove(temp->path.c_str());
        return FileStatus::IoError;
    }
    SyncFolder(path.parent_path());
    return FileStatus::Ok;
}

FileStatus SyncFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileStatus::IoError;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok ? FileStatus::Ok : FileStatus::IoError;
}
