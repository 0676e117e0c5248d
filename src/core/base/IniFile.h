#pragma once
// A profile (INI) file: [section] headers and key=value lines, GBK on disk, UTF-8 here.
// Sections and keys keep their file order; names compare case-insensitively, as in the
// Windows profile functions. The file is read when the object is made. Each Write… goes to the
// file at once (written whole to a sibling file, then renamed over the original); the Set…
// calls change the content in memory only, for many keys to reach the file in one Save.
// A file that could not be read whole (too large, not a regular file, in a folder that is a
// symlink, unreadable) reads as empty and is never written over: every save returns the status
// of the read instead.
#include "base/FileStatus.h"

#include <cstddef>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // How the read went: Ok (a missing file is an empty one), TooLarge, NotRegular or IoError.
    FileStatus LoadStatus() const { return loadStatus_; }

    // Reads give `fallback` when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // The leading integer of the value (like atoi), or `fallback` when the value has none;
    // a number beyond int reads as INT_MAX or INT_MIN.
    int ReadInt(const std::string& section, const std::string& key, int fallback) const;
    // Stored as an integer: any non-zero integer reads true.
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    bool KeyExists(const std::string& section, const std::string& key) const;
    bool SectionExists(const std::string& section) const;
    // Keys of a section in file order.
    std::vector<std::string> Keys(const std::string& section) const;
    std::vector<std::string> Sections() const;

    // Each writes the whole file at once. BadText when a name or value cannot be written in
    // GBK (or the key is empty), otherwise as WriteFileAtomically; on any failure the file
    // keeps its previous content.
    FileStatus WriteString(const std::string& section, const std::string& key, const std::string& value);
    FileStatus WriteInt(const std::string& section, const std::string& key, int value);
    FileStatus WriteBool(const std::string& section, const std::string& key, bool value);
    FileStatus DeleteKey(const std::string& section, const std::string& key);
    FileStatus DeleteSection(const std::string& section);

    // The same in memory only; BadText as for the writes, and nothing changes then.
    FileStatus SetString(const std::string& section, const std::string& key, const std::string& value);
    FileStatus SetInt(const std::string& section, const std::string& key, int value);
    FileStatus SetBool(const std::string& section, const std::string& key, bool value);
    // Writes the whole content to the file, as WriteFileAtomically; a new file is the user's
    // alone. The read's status when the file could not be read whole.
    FileStatus Save();

private:
    struct Store;
    std::filesystem::path path_;
    std::unique_ptr<Store> store_;
    FileStatus loadStatus_ = FileStatus::Ok;
};

// The largest settings file read: far above any real one (100,000 categories take 1.5 MB),
// small enough to keep memory bounded.
inline constexpr std::size_t kMaxIniBytes = std::size_t(32) << 20;
