#include "places/PlaceTable.h"

#include "base/Gbk.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "places/PlaceRegions.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace {

bool IsProvince(int province) { return IsPlaceSection(province); }

// A whole decimal integer with an optional sign, nothing else.
std::optional<int> ParseInt(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last || *first == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::size_t Utf8Length(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

const std::vector<std::string>& ProvinceNames()
{
    static const std::vector<std::string> names = {
        "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省", "黑龙江省",
        "上海市", "江苏省", "浙江省", "安徽省", "江西省", "山东省", "河南省", "湖北省", "湖南省",
        "广东省", "广西",   "海南省", "四川省", "重庆市", "贵州省", "云南省", "西藏",   "陕西省",
        "甘肃省", "青海省", "宁夏",   "新疆",   "台湾省", "香港",   "澳门",   "未知地",
    };
    return names;
}

std::filesystem::path PlaceFile(const std::filesystem::path& programFolder)
{
    return DatFolder(programFolder) / "dili.ini";
}

std::string FormatPlaceValue(const PlaceCoordinates& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d*%d:%d", c.longitudeDegrees, c.longitudeMinutes, c.latitudeDegrees,
                  c.latitudeMinutes);
    return text;
}

std::array<std::string, 4> SplitPlaceValue(const std::string& value)
{
    std::array<std::string, 4> pieces;
    const auto star = value.find('*');
    const std::string longitude = value.substr(0, star);
    const std::string latitude = star == std::string::npos ? std::string() : value.substr(star + 1);
    const auto split = [](const std::string& part, std::string& degrees, std::string& minutes) {
        const auto colon = part.find(':');
        degrees = part.substr(0, colon);
        if (colon != std::string::npos) minutes = part.substr(colon + 1);
    };
    split(longitude, pieces[0], pieces[1]);
    split(latitude, pieces[2], pieces[3]);
    return pieces;
}

std::optional<PlaceCoordinates> ParsePlaceValue(const std::string& value)
{
    const auto pieces = SplitPlaceValue(value);
    std::array<int, 4> n{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto v = ParseInt(pieces[i]);
        if (!v) return std::nullopt;
        n[i] = *v;
    }
    return PlaceCoordinates{n[0], n[1], n[2], n[3]};
}

std::string_view PlaceFaultText(PlaceFault fault)
{
    switch (fault) {
    case PlaceFault::None: return "";
    case PlaceFault::BadLongitude: return "经度的度数在-179到179之间，分数在0到59之间";
    case PlaceFault::BadLatitude: return "纬度的度数在-89到89之间，分数在0到59之间";
    case PlaceFault::BadName: return "市县名不能含有“=”“[”“]”，不能以“;”或“#”开头，首尾不能有空格。";
    case PlaceFault::NoSuchProvince: return "请先选择一个省份。";
    case PlaceFault::WriteFailed: return "无法写入地理数据文件（dat/dili.ini），数据未改变。";
    case PlaceFault::Unreadable: return "地理数据文件（dat/dili.ini）无法完整读取（过大、不是普通文件或无法读取），为免覆盖其中的地名，不作修改。";
    case PlaceFault::NoSuchPlace: return "没有这个地方。";
    case PlaceFault::UnknownZone: return "未知的时区。";
    }
    return "";
}

Outcome<PlaceCoordinates, PlaceFault> CheckCoordinates(const std::string& longitudeDegrees,
                                                       const std::string& longitudeMinutes,
                                                       const std::string& latitudeDegrees,
                                                       const std::string& latitudeMinutes)
{
    const auto within = [](const std::string& text, int low, int high) {
        const auto v = ParseInt(text);
        return v && *v >= low && *v <= high ? v : std::nullopt;
    };
    const auto jd = within(longitudeDegrees, -179, 179), jf = within(longitudeMinutes, 0, 59);
    if (!jd || !jf) return PlaceFault::BadLongitude;
    const auto wd = within(latitudeDegrees, -89, 89), wf = within(latitudeMinutes, 0, 59);
    if (!wd || !wf) return PlaceFault::BadLatitude;
    return PlaceCoordinates{*jd, *jf, *wd, *wf};
}

bool IsValidPlaceName(const std::string& name)
{
    if (name.empty() || Utf8Length(name) > kMaxPlaceNameChars || !Utf8ToGbk(name)) return false;
    if (name.find_first_of("=[]\r\n") != std::string::npos) return false;
    if (name.front() == ';' || name.front() == '#') return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !blank(name.front()) && !blank(name.back());
}

PlaceTable::PlaceTable(const std::filesystem::path& programFolder)
    : ini_(std::make_unique<IniFile>(PlaceFile(programFolder))), places_(kRegionCount)
{
    for (int p = 0; p < kRegionCount; ++p) Refresh(p);
}

PlaceTable::~PlaceTable() = default;

const std::filesystem::path& PlaceTable::path() const { return ini_->path(); }

FileStatus PlaceTable::LoadStatus() const { return ini_->LoadStatus(); }

PlaceFault PlaceTable::WriteFault()
{
    const bool unreadable = ini_->LoadStatus() != FileStatus::Ok;
    Reload();  // the table shows what the file holds
    return unreadable ? PlaceFault::Unreadable : PlaceFault::WriteFailed;
}

void PlaceTable::Reload()
{
    ini_ = std::make_unique<IniFile>(ini_->path());
    places_.assign(kRegionCount, {});
    for (int p = 0; p < kRegionCount; ++p) Refresh(p);
}

void PlaceTable::Refresh(int province)
{
    std::vector<Place>& places = places_[province];
    places.clear();
    if (!IsProvince(province)) return;
    for (std::string& name : ini_->Keys(RegionNames()[province])) {
        const PlaceCoordinates c = ParsePlaceValue(Value(province, name)).value_or(PlaceCoordinates{});
        std::string zone = Zone(province, name);
        places.push_back({std::move(name), c.Longitude(), c.Latitude(), std::move(zone)});
    }
}

std::vector<std::string> PlaceTable::Names(int province) const
{
    std::vector<std::string> names;
    if (!IsProvince(province)) return names;
    for (const Place& place : places_[province]) names.push_back(place.name);
    return names;
}

std::string PlaceTable::Value(int province, const std::string& name) const
{
    if (!IsProvince(province)) return kDefaultPlaceValue;
    return ini_->ReadString(RegionNames()[province], name, kDefaultPlaceValue);
}

bool PlaceTable::Has(int province, const std::string& name) const
{
    return IsProvince(province) && ini_->KeyExists(RegionNames()[province], name);
}

std::vector<Place> PlaceTable::Choices(int province) const
{
    if (FallsBack(province)) return {{kUnknownPlace, kUnknownLongitude, kUnknownLatitude}};
    return places_[province];
}

bool PlaceTable::FallsBack(int province) const { return !IsProvince(province) || places_[province].empty(); }

std::string PlaceTable::PlaceText(int province, int city) const
{
    if (FallsBack(province) || city < 0 || city >= static_cast<int>(places_[province].size())) return kUnknownPlace;
    return RegionNames()[province] + '-' + places_[province][city].name;
}

PlaceFault PlaceTable::Set(int province, const std::string& name, const PlaceCoordinates& coordinates)
{
    if (!IsProvince(province)) return PlaceFault::NoSuchProvince;
    if (!IsValidPlaceName(name)) return PlaceFault::BadName;
    std::error_code ec;
    std::filesystem::create_directories(ini_->path().parent_path(), ec);
    if (ini_->WriteString(RegionNames()[province], name, FormatPlaceValue(coordinates)) != FileStatus::Ok) {
        return WriteFault();
    }
    Refresh(province);
    return PlaceFault::None;
}

PlaceFault PlaceTable::Remove(int province, const std::string& name)
{
    if (!IsProvince(province)) return PlaceFault::None;  // no place is there to delete
    if (ini_->LoadStatus() != FileStatus::Ok) return PlaceFault::Unreadable;  // whatever it holds stays
    // Its own zone goes with it, or it would come back with a new place of that name.
    if (ini_->DeleteKey(RegionNames()[province], name) != FileStatus::Ok ||
        ini_->DeleteKey(kZoneSection, ZoneKey(province, name)) != FileStatus::Ok) {
        return WriteFault();
    }
    Refresh(province);
    return PlaceFault::None;
}

std::vector<PlaceMatch> PlaceTable::Find(const std::string& part, std::size_t limit, bool abroadToo) const
{
    if (part.empty() || limit == 0) return {};
    std::array<std::vector<PlaceMatch>, 3> groups;  // exact, prefix, contains
    for (int p = 0; p < (abroadToo ? kRegionCount : kUnknownProvince); ++p) {
        const std::vector<Place>& places = places_[p];
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Place& place = places[i];
            const auto at = place.name.find(part);
            if (at == std::string::npos) continue;
            const std::size_t group = place.name.size() == part.size() ? 0 : at == 0 ? 1 : 2;
            if (groups[group].size() < limit)
                groups[group].push_back({p, static_cast<int>(i), place.name, place.longitude, place.latitude, place.zone});
        }
    }
    std::vector<PlaceMatch> found;
    for (auto& group : groups)
        for (auto& match : group) {
            if (found.size() == limit) return found;
            found.push_back(std::move(match));
        }
    return found;
}
