#include "settings/SkinFiles.h"

#include "base/FileRead.h"
#include "base/ProgramFolder.h"

#include <algorithm>

namespace fs = std::filesystem;

Outcome<std::vector<std::string>, FileStatus> ListSkins(const fs::path& programFolder)
{
    const fs::path folder = SkinFolder(programFolder);
    const FileStatus real = CheckRealFolder(folder);
    if (real == FileStatus::Missing) return std::vector<std::string>{};
    if (real != FileStatus::Ok) return real;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.ends_with(kSkinExtension) && it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(file);
    }
    if (ec) return FileStatus::IoError;
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const std::string& file : files) names.push_back(file.substr(0, file.find('.')));
    return names;
}

Outcome<std::string, FileStatus> ReadSkin(const fs::path& programFolder, const std::string& name)
{
    const fs::path folder = SkinFolder(programFolder);
    if (const FileStatus real = CheckRealFolder(folder); real != FileStatus::Ok) return real;
    if (name.empty() || name.find('/') != std::string::npos || name == "..") return FileStatus::Missing;
    return ReadFileBounded(folder / (name + std::string(kSkinExtension)), kMaxSkinBytes);
}
