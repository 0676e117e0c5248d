#include "chart/ZiweiexMasters.h"

#include "base/Sexagenary.h"

#include <array>

namespace {

// 亥 first.
constexpr std::array<StarId, 12> kLifeMaster = {kJuMen, kTanLang, kJuMen, kLuCun,    kWenQu, kLianZhen,
                                                kWuQu,  kPoJun,   kWuQu,  kLianZhen, kWenQu, kLuCun};
constexpr std::array<StarId, 12> kBodyMaster = {kTianJi, kHuoXing, kTianXiang, kTianLiang, kTianTong, kWenChang,
                                                kTianJi, kHuoXing, kTianXiang, kTianLiang, kTianTong, kWenChang};

}  // namespace

StarId LifeMaster(int lifeBranch) { return kLifeMaster[FloorMod(lifeBranch, 12)]; }
StarId BodyMaster(int yearBranch) { return kBodyMaster[FloorMod(yearBranch, 12)]; }
