#include "base/IniFile.h"

#include "base/AtomicFile.h"
#include "base/FileRead.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"

// GBK bytes are kept as they are; conversion happens at this class's interface.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

struct IniFile::Store {
    CSimpleIniA ini{false, false, false};  // bytes as they are, no multi-keys or multi-lines
};

namespace {

std::string ToGbk(const std::string& utf8) { return Utf8ToGbk(utf8).value_or(std::string()); }

template <typename List>
std::vector<std::string> InFileOrder(List entries)
{
    entries.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(GbkToUtf8(e.pItem));
    return names;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)), store_(std::make_unique<Store>())
{
    store_->ini.SetSpaces(false);
    // A settings folder ("dat") that is a symlink is neither read nor written through.
    if (CheckRealFolder(path_.parent_path()) == FileStatus::NotRegular) {
        loadStatus_ = FileStatus::NotRegular;
        return;
    }
    const auto text = ReadFileBounded(path_, kMaxIniBytes);
    if (text.ok()) store_->ini.LoadData(text->data(), text->size());
    else if (text.fault() != FileStatus::Missing) loadStatus_ = text.fault();
}

IniFile::~IniFile() = default;

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const
{
    const char* v = store_->ini.GetValue(ToGbk(section).c_str(), ToGbk(key).c_str(), nullptr);
    return v ? GbkToUtf8(v) : fallback;
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int fallback) const
{
    const char* v = store_->ini.GetValue(ToGbk(section).c_str(), ToGbk(key).c_str(), nullptr);
    if (!v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end == v) return fallback;
    // Beyond int it is some other value, never one that wrapped round to a meaningful one.
    return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const
{
    return ReadInt(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::KeyExists(const std::string& section, const std::string& key) const
{
    return store_->ini.GetValue(ToGbk(section).c_str(), ToGbk(key).c_str(), nullptr) != nullptr;
}

bool IniFile::SectionExists(const std::string& section) const
{
    return store_->ini.GetSection(ToGbk(section).c_str()) != nullptr;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const
{
    CSimpleIniA::TNamesDepend keys;
    store_->ini.GetAllKeys(ToGbk(section).c_str(), keys);
    return InFileOrder(keys);
}

std::vector<std::string> IniFile::Sections() const
{
    CSimpleIniA::TNamesDepend sections;
    store_->ini.GetAllSections(sections);
    return InFileOrder(sections);
}

FileStatus IniFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    const auto s = Utf8ToGbk(section), k = Utf8ToGbk(key), v = Utf8ToGbk(value);
    if (!s || !k || !v || k->empty()) return FileStatus::BadText;
    return store_->ini.SetValue(s->c_str(), k->c_str(), v->c_str()) < 0 ? FileStatus::IoError : FileStatus::Ok;
}

FileStatus IniFile::SetInt(const std::string& section, const std::string& key, int value)
{
    return SetString(section, key, std::to_string(value));
}

FileStatus IniFile::SetBool(const std::string& section, const std::string& key, bool value)
{
    return SetInt(section, key, value ? 1 : 0);
}

FileStatus IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (const FileStatus s = SetString(section, key, value); s != FileStatus::Ok) return s;
    return Save();
}

FileStatus IniFile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

FileStatus IniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    return WriteInt(section, key, value ? 1 : 0);
}

FileStatus IniFile::DeleteKey(const std::string& section, const std::string& key)
{
    if (!store_->ini.Delete(ToGbk(section).c_str(), ToGbk(key).c_str())) return FileStatus::Ok;  // nothing to delete
    return Save();
}

FileStatus IniFile::DeleteSection(const std::string& section)
{
    if (!store_->ini.Delete(ToGbk(section).c_str(), nullptr)) return FileStatus::Ok;
    return Save();
}

FileStatus IniFile::Save()
{
    if (loadStatus_ != FileStatus::Ok) return loadStatus_;  // never over what could not be read
    std::string text;
    if (store_->ini.Save(text, false) < 0) return FileStatus::IoError;
    return WriteFileAtomically(path_, text, FileAccess::Private);
}
