#pragma once
// Every text of the place editor.
#include "places/PlaceTable.h"

#include "app/ScriptTexts.h"

#include <QString>

namespace DiLiTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

inline constexpr const char* kCaption = "经纬度设置";
inline constexpr const char* kProvince = "省份";
inline constexpr const char* kCity = "市县";
inline constexpr const char* kLongitude = "经度";
inline constexpr const char* kLatitude = "纬度";
inline constexpr const char* kDegrees = "度";
inline constexpr const char* kMinutes = "分";
inline constexpr const char* kNewName = "新市或县名";
inline constexpr const char* kNewNamePreset = "市县名";
inline constexpr const char* kJingDuPreset = "120";
inline constexpr const char* kEdit = "修改";
inline constexpr const char* kDelete = "删除";
inline constexpr const char* kAdd = "增加";
inline constexpr const char* kZone = "时区";
inline constexpr const char* kZoneHint = "tz 时区数据库的时区名，如 Asia/Shanghai、America/New_York；修改、增加时与经纬度一同写入";
inline constexpr const char* kSectionZone = "设为全区时区";
inline constexpr const char* kSectionZoneHint = "把这个时区设为本省（国家）各地的时区；另有时区的地方不变";

inline constexpr const char* kInputErrorCaption = "输入错误";
inline constexpr const char* kAttentionCaption = "注意";
// %1 the province, %2 the place.
inline constexpr const char* kDeleteQuestion = "确定要删除\"%1%2\"吗？";
inline constexpr const char* kOverwriteQuestion = "已有这个地方的地理数据，要覆盖吗？";
inline constexpr const char* kDoneCaption = "提示";
inline constexpr const char* kDone = "完成";
inline constexpr const char* kErrorCaption = "错误";

}  // namespace DiLiTexts
// A fault of the place table, as the place table words it.
inline QString FaultText(PlaceFault fault) { return Ui(PlaceFaultText(fault)); }
