// The time zones of the place table, in its section "时区".
#include "places/PlaceTable.h"

#include "base/IniFile.h"
#include "places/PlaceRegions.h"

std::string PlaceTable::ZoneKey(int province, const std::string& name) { return RegionNames()[province] + "-" + name; }

std::string PlaceTable::SectionZone(int province) const
{
    if (!IsPlaceSection(province)) return std::string(kDefaultZone);
    return ini_->ReadString(kZoneSection, RegionNames()[province], std::string(kDefaultZone));
}

std::string PlaceTable::Zone(int province, const std::string& name) const
{
    if (!IsPlaceSection(province)) return std::string(kDefaultZone);
    return ini_->ReadString(kZoneSection, ZoneKey(province, name), SectionZone(province));
}

std::string PlaceTable::ZoneAt(int province, int city) const
{
    if (FallsBack(province)) return IsPlaceSection(province) ? SectionZone(province) : std::string(kDefaultZone);
    const std::vector<Place>& places = places_[province];
    return city >= 0 && static_cast<std::size_t>(city) < places.size() ? places[city].zone : SectionZone(province);
}

PlaceFault PlaceTable::SetZone(int province, const std::string& name, const std::string& zone)
{
    if (!IsPlaceSection(province)) return PlaceFault::NoSuchProvince;
    if (!Has(province, name)) return PlaceFault::NoSuchPlace;
    if (!IsKnownZone(zone)) return PlaceFault::UnknownZone;
    const std::string key = ZoneKey(province, name);
    const FileStatus written = zone == SectionZone(province) ? ini_->DeleteKey(kZoneSection, key)
                                                             : ini_->WriteString(kZoneSection, key, zone);
    if (written != FileStatus::Ok) return WriteFault();
    Refresh(province);
    return PlaceFault::None;
}

PlaceFault PlaceTable::SetSectionZone(int province, const std::string& zone)
{
    if (!IsPlaceSection(province)) return PlaceFault::NoSuchProvince;
    if (!IsKnownZone(zone)) return PlaceFault::UnknownZone;
    if (ini_->WriteString(kZoneSection, RegionNames()[province], zone) != FileStatus::Ok) return WriteFault();
    Refresh(province);
    return PlaceFault::None;
}
