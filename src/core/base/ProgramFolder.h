#pragma once
// The program folder holds all of the program's data: "dat" (settings, the case file),
// the comment folder and "skins". In order, it is the folder named by --home DIR, the one
// named by the environment variable QIRAVEL_HOME, the executable's folder when that already
// holds a "dat" folder (a build folder, or a copy unpacked where the user can write), and
// otherwise the user's own folder $XDG_DATA_HOME/qiravel (~/.local/share/qiravel): an
// installed program cannot write beside its executable. The folders the program makes there are
// the user's alone (0700): they hold clients' births and the practitioner's notes.
#include "base/FileStatus.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

std::filesystem::path ResolveProgramFolder(const std::string& homeOption = {});

// The same, taking the executable's folder as given. The user's own folder is created when
// missing and filled with whatever of the installed defaults (SharedDataFolder) it lacks.
std::filesystem::path ResolveProgramFolder(const std::string& homeOption,
                                           const std::filesystem::path& executableFolder);

// The executable's own folder (from /proc/self/exe).
std::filesystem::path ExecutableFolder();

// The installed defaults of a program whose executable lies in `executableFolder`:
// share/qiravel beside its bin folder, laid out as a program folder.
std::filesystem::path SharedDataFolder(const std::filesystem::path& executableFolder);

// $XDG_DATA_HOME/qiravel, or ~/.local/share/qiravel when XDG_DATA_HOME is unset or not an
// absolute path; nullopt when no home folder can be found.
std::optional<std::filesystem::path> UserDataFolder();

// Copies every file under `from` that `to` lacks into the same place under `to`, creating the
// folders on the way (private ones). Never replaces or changes a file that is already there,
// never copies into or through a symlink, and a file is only ever seen whole: it is copied under
// a temporary name and then linked into place.
// IoError when something could not be copied (what could be is kept); a missing `from`
// copies nothing and is no failure.
FileStatus SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// "dat" under the program folder.
inline std::filesystem::path DatFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "dat";
}

// "skins" under the program folder: the skin files of "界面风格".
inline constexpr std::string_view kSkinFolderName = "skins";
inline std::filesystem::path SkinFolder(const std::filesystem::path& programFolder)
{
    return programFolder / kSkinFolderName;
}

// Whether a folder is a folder itself: Ok; Missing when nothing is there; NotRegular for a
// symlink (whatever it points at) or anything else, which the program never reads, writes or
// deletes through.
FileStatus CheckRealFolder(const std::filesystem::path& folder);

// Makes a folder when it is missing, open to the user alone (0700, whatever the umask); an
// existing folder keeps its mode. NotRegular when a symlink or anything but a folder stands there.
FileStatus MakePrivateFolder(const std::filesystem::path& folder);
