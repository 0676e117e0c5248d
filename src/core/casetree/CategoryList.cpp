#include "casetree/CategoryList.h"

#include "base/Gbk.h"
#include "base/IniFile.h"

namespace {

const std::string kSection(kCategorySection);
const std::string kLastKey = "last";

char LowerLatin(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool SameCategory(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerLatin(a[i]) != LowerLatin(b[i])) return false;
    return true;
}

std::string TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

bool IsValidCategoryName(std::string_view trimmed)
{
    const auto bytes = GbkByteCount(trimmed);
    return bytes && *bytes >= 1 && *bytes <= kCategoryNameMaxBytes;
}

bool FitsCaseRecord(std::string_view category)
{
    const auto bytes = GbkByteCount(category);
    return bytes && *bytes >= 1 && *bytes <= 13;
}

std::vector<std::string> CategoryList::Read() const
{
    const IniFile ini(path_);
    const int count = ini.ReadInt(kSection, "count", 0);
    std::vector<std::string> names;
    for (int i = 1; i <= count && i <= 100000; ++i) names.push_back(ini.ReadString(kSection, std::to_string(i), ""));
    return names;
}

std::vector<std::string> CategoryList::ReadForPicker() const
{
    std::vector<std::string> names = Read();
    for (std::string& name : names)
        if (name.empty()) name = kDefaultCategoryName;
    return names;
}

FileStatus CategoryList::Add(const std::string& name)
{
    for (const std::string& existing : Read())
        if (SameCategory(existing, name)) return FileStatus::Ok;
    IniFile ini(path_);
    const int count = std::max(0, ini.ReadInt(kSection, "count", 0)) + 1;
    if (const FileStatus s = ini.SetString(kSection, std::to_string(count), name); s != FileStatus::Ok) return s;
    if (const FileStatus s = ini.SetInt(kSection, "count", count); s != FileStatus::Ok) return s;
    return ini.Save();
}

FileStatus CategoryList::Rename(const std::string& from, const std::string& to)
{
    const std::vector<std::string> names = Read();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameCategory(names[i], from)) return IniFile(path_).WriteString(kSection, std::to_string(i + 1), to);
    return FileStatus::Ok;
}

std::string CategoryList::LastUsed() const { return IniFile(path_).ReadString(kSection, kLastKey, ""); }

FileStatus CategoryList::SetLastUsed(const std::string& name)
{
    return IniFile(path_).WriteString(kSection, kLastKey, name);
}

FileStatus CategoryList::WriteAll(const std::vector<std::string>& names, std::vector<std::string>* dropped)
{
    IniFile ini(path_);
    int count = 0;
    for (const std::string& name : names) {
        if (ini.SetString(kSection, std::to_string(count + 1), name) == FileStatus::Ok) ++count;
        else if (dropped) dropped->push_back(name);
    }
    if (const FileStatus s = ini.SetInt(kSection, "count", count); s != FileStatus::Ok) return s;
    return ini.Save();
}
