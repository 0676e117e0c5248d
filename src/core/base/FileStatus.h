#pragma once
// How a file operation of the base layer ended: the base's one fault enum.
#include <cstdint>
#include <string_view>

enum class FileStatus : uint8_t {
    Ok,
    BadText,     // a text (a name, a key, a value) cannot be written in GBK
    NotRegular,  // a symlink, folder or special file stands at the path: nothing is read or
                 // written through it or over it
    IoError,     // the file could not be opened, created, read, written, flushed or renamed
    TooLarge,    // larger than its reader takes: nothing was read, and nothing is written over it
    Missing,     // there is no file at the path
};

// The status as the user reads it, in Chinese.
std::string_view FileStatusText(FileStatus status);
