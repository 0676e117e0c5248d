#pragma once
// The skin files of "界面风格": "skins/NAME.skn" under the program folder, style sheets the
// window puts on. The folder is used only when it is a folder itself, never through a symlink,
// and a skin is read only as a regular file of sane size (a real one is a few kilobytes; the
// style engine takes seconds per hundred kilobytes).
#include "base/FileStatus.h"
#include "base/Outcome.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::string_view kSkinExtension = ".skn";
inline constexpr std::size_t kMaxSkinBytes = std::size_t(64) << 10;

// The names of the skins (file names up to their first "."), in name order. An empty list
// without the folder; NotRegular when "skins" is a symlink or no folder.
Outcome<std::vector<std::string>, FileStatus> ListSkins(const std::filesystem::path& programFolder);

// The style sheet of a skin. Missing when there is no such file; NotRegular for a symlink or
// special file (or a symlinked folder); TooLarge past kMaxSkinBytes.
Outcome<std::string, FileStatus> ReadSkin(const std::filesystem::path& programFolder, const std::string& name);
