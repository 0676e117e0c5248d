#pragma once
// Reading a whole file safely: only a regular file, never through a symlink, never waiting on a
// FIFO, and never more than the caller's limit, so that no file placed in the program's folders
// can hang the program or exhaust its memory.
#include "base/FileStatus.h"
#include "base/Outcome.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The content of the regular file at `path`. Missing when nothing is there; NotRegular for a
// symlink, folder, FIFO or device; TooLarge past `maxBytes` (nothing is kept); IoError when it
// cannot be opened or read.
Outcome<std::string, FileStatus> ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes);
