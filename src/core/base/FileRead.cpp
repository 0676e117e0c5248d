#include "base/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 1 << 16;

}  // namespace

Outcome<std::string, FileStatus> ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes)
{
    // O_NONBLOCK: a FIFO must not hang the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileStatus::Missing;
        return errno == ELOOP ? FileStatus::NotRegular : FileStatus::IoError;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) != 0) return FileStatus::IoError;
    if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return FileStatus::TooLarge;
    // Read to the end, whatever the size said: a file that grows meanwhile is still cut off at
    // the limit.
    std::string content;
    content.reserve(static_cast<std::size_t>(st.st_size));
    for (;;) {
        const std::size_t used = content.size();
        const std::size_t want = std::min(kChunk, maxBytes + 1 - used);
        content.resize(used + want);
        const ssize_t n = ::read(fd, content.data() + used, want);
        if (n < 0 && errno == EINTR) {
            content.resize(used);
            continue;
        }
        if (n < 0) return FileStatus::IoError;
        content.resize(used + static_cast<std::size_t>(n));
        if (n == 0) break;
        if (content.size() > maxBytes) return FileStatus::TooLarge;
    }
    return content;
}
