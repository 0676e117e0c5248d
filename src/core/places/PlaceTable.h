#pragma once
// The place table: dat/dili.ini under the program folder, one section per province, one key
// per city or county, value "D:M*d:m" (longitude degrees and minutes, "*", latitude degrees and
// minutes; east and north positive). A place reads as D + M/60 degrees: the minutes are added
// also when the degrees are negative, so "-74:30" is -73.5.
//
// The provinces are a fixed list whose order the case file relies on; the last entry,
// "未知地", stands for no place and is not a section of the file. The regions abroad follow it
// (places/PlaceRegions.h).
//
// Every place has a time zone, kept where an older reader of the file does not look: in the
// section "时区", whose key is a section's name (the zone of all its places) or "section-place"
// (one place's own zone). A place without either is in Asia/Shanghai.
#include "base/FileStatus.h"
#include "base/Outcome.h"
#include "base/Provinces.h"
#include "zones/TimeZone.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// What keeps a place from being checked or written: the place table's one fault enum.
enum class PlaceFault : uint8_t {
    None,
    BadLongitude,    // degrees outside -179..179 or minutes outside 0..59, or not numbers
    BadLatitude,     // degrees outside -89..89 or minutes outside 0..59, or not numbers
    BadName,         // a name IsValidPlaceName refuses
    NoSuchProvince,  // "未知地" or an index out of range
    WriteFailed,     // dat/dili.ini could not be written; the file and the table are unchanged
    Unreadable,      // dat/dili.ini could not be read whole (too large, not a regular file): it is
                     // never written over
    NoSuchPlace,     // a place the section lacks
    UnknownZone,     // a zone the tz database does not know
};

// The fault as the user reads it, in Chinese.
std::string_view PlaceFaultText(PlaceFault fault);

// The 35 provinces in their fixed order, "未知地" last.
const std::vector<std::string>& ProvinceNames();
inline constexpr const char* kUnknownPlace = "未知地";
// Where "未知地" (and a province without places) stands.
inline constexpr double kUnknownLongitude = 120.0;
inline constexpr double kUnknownLatitude = 30.0;
// The value a missing key reads as.
inline constexpr const char* kDefaultPlaceValue = "120:0*30:0";
// Longest place name the editor takes, in characters.
inline constexpr std::size_t kMaxPlaceNameChars = 10;
// The section of the zones.
inline constexpr const char* kZoneSection = "时区";

// dat/dili.ini under the program folder.
std::filesystem::path PlaceFile(const std::filesystem::path& programFolder);

// Degrees and minutes of a place as stored.
struct PlaceCoordinates {
    int longitudeDegrees = 120;
    int longitudeMinutes = 0;
    int latitudeDegrees = 30;
    int latitudeMinutes = 0;

    double Longitude() const { return longitudeDegrees + longitudeMinutes / 60.0; }
    double Latitude() const { return latitudeDegrees + latitudeMinutes / 60.0; }
    bool operator==(const PlaceCoordinates&) const = default;
};

// The value text as written to the file: "%d:%d*%d:%d".
std::string FormatPlaceValue(const PlaceCoordinates& c);

// The four pieces of a value as text (longitude degrees, minutes, latitude degrees, minutes):
// the text before "*" and after it, each split at its ":". A missing piece is empty.
std::array<std::string, 4> SplitPlaceValue(const std::string& value);

// A value read as numbers; nullopt when a piece is not a decimal integer.
std::optional<PlaceCoordinates> ParsePlaceValue(const std::string& value);

// Checks the four editor fields: longitude degrees -179..179, latitude degrees -89..89,
// minutes 0..59, each a decimal integer (an empty field is none); the longitude first.
Outcome<PlaceCoordinates, PlaceFault> CheckCoordinates(const std::string& longitudeDegrees, const std::string& longitudeMinutes,
                                    const std::string& latitudeDegrees, const std::string& latitudeMinutes);

// A name the file can hold as a key: 1..10 characters, all encodable in GBK, no line break,
// none of "=[]", not starting with ";" or "#", no blank at either end.
bool IsValidPlaceName(const std::string& name);

// One place of a province, for the pick lists.
struct Place {
    std::string name;
    double longitude = kUnknownLongitude;
    double latitude = kUnknownLatitude;
    std::string zone = std::string(kDefaultZone);
};

// A place found by part of its name.
struct PlaceMatch {
    int province = 0;  // index into ProvinceNames()
    int city = 0;      // index of the place in its province's list, file order
    std::string name;
    double longitude = kUnknownLongitude;
    double latitude = kUnknownLatitude;
    std::string zone = std::string(kDefaultZone);
};

class PlaceTable {
public:
    // Reads dat/dili.ini of the program folder; a missing file gives empty provinces. The
    // province indexes of every member run over all regions (places/PlaceRegions.h).
    explicit PlaceTable(const std::filesystem::path& programFolder);
    ~PlaceTable();
    PlaceTable(const PlaceTable&) = delete;
    PlaceTable& operator=(const PlaceTable&) = delete;

    const std::filesystem::path& path() const;

    // Reads the file afresh (edits made by another table object show after this).
    void Reload();

    // Names of the places of a province in file order; empty for "未知地", for an index out
    // of range and for a province the file lacks. This is the editor's list.
    std::vector<std::string> Names(int province) const;

    // The stored value of a place, "120:0*30:0" when it is missing.
    std::string Value(int province, const std::string& name) const;
    bool Has(int province, const std::string& name) const;

    // The pick list of the main window: the places of the province with their degrees. For
    // "未知地", and for a province without places, it is the single place "未知地" at 120°/30°,
    // so a pick always has coordinates. A value that is not four integers reads as 120°/30°.
    std::vector<Place> Choices(int province) const;
    // True when Choices() of the province is the "未知地" stand-in.
    bool FallsBack(int province) const;
    // The place of a chart, as a case stores it: "province-city" for a city of the province's
    // pick list; "未知地" for the stand-in and for a city index off the list.
    std::string PlaceText(int province, int city) const;

    // Writes the value of a place (new or existing) to the file at once. On a fault the file
    // and the table are unchanged.
    PlaceFault Set(int province, const std::string& name, const PlaceCoordinates& coordinates);
    // Deletes a place from the file at once; on a fault nothing is changed. Deleting a missing
    // place succeeds and changes nothing.
    PlaceFault Remove(int province, const std::string& name);

    // Places of all provinces (and with `abroadToo` of the regions abroad) whose name contains
    // `part`: first the exact matches, then those beginning with it, then the rest; within each
    // group in province order, then file order. At most `limit` results; none for an empty part.
    std::vector<PlaceMatch> Find(const std::string& part, std::size_t limit = 50, bool abroadToo = false) const;

    // The zone of a place: its own, else its section's, else Asia/Shanghai.
    std::string Zone(int province, const std::string& name) const;
    // The zone of the place at `city` in Choices(province); Asia/Shanghai for "未知地"; the
    // section's zone for a city index the section does not have.
    std::string ZoneAt(int province, int city) const;
    // The zone of a section's places that name none of their own.
    std::string SectionZone(int province) const;
    // Gives a place its zone, written to the file at once (as the section's zone, the place
    // keeps none of its own).
    PlaceFault SetZone(int province, const std::string& name, const std::string& zone);
    // Gives a section its zone; its places with a zone of their own keep it.
    PlaceFault SetSectionZone(int province, const std::string& zone);

    // How the read of the file went (IniFile::LoadStatus); anything but Ok means the lists are
    // empty and every change is refused with PlaceFault::Unreadable.
    FileStatus LoadStatus() const;

private:
    // Rereads the places of one province from the file object into the lists.
    void Refresh(int province);
    // The fault of a write that failed: the file could not be read, or not written.
    PlaceFault WriteFault();
    // The key of a place's own zone in the zone section.
    static std::string ZoneKey(int province, const std::string& name);

    std::unique_ptr<IniFile> ini_;
    std::vector<std::vector<Place>> places_;  // per province, file order, as read
};
