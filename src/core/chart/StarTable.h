#pragma once
// The stars of a chart, one row each: identifier, name, group, how the chart draws it, where its
// reading is, its brightness grades and its placement rule. Every user of a star reads it here;
// adding a star is adding its name to StarId and its row to kStars.
#include "base/Sexagenary.h"
#include "chart/ZiweiexTables.h"

#include <array>
#include <cstdint>
#include <string_view>

// Star identifiers, in placement order.
enum StarId : uint8_t {
    kZiWei = 1, kTianJi, kTaiYang, kWuQu, kTianTong, kLianZhen, kTianFu, kTaiYin, kTanLang, kJuMen,
    kTianXiang, kTianLiang, kQiSha, kPoJun, kLuCun, kQingYang, kTuoLuo, kHuoXing, kLingXing, kZuoFu,
    kYouBi, kWenChang, kWenQu, kTianKui, kTianYue, kTianMa, kDiJie, kDiKong, kHongLuan, kTianYao,
    kTianKu, kTianXu, kTianXi, kTaiFu, kFengGao, kJieShen, kTianWu, kTianYueStar, kYinSha, kSanTai,
    kBaZuo, kEnGuang, kTianGui, kTianGuan, kTianFuStar, kLongChi, kFengGe, kGuChen, kGuaSu, kFeiLian,
    kPoSui, kTianCai, kTianShou, kJieKong, kTianShang, kTianShi, kXunKong, kTianXing, kDaHao, kTianKong,
    kTianChu,
};
inline constexpr int kStarCount = kTianChu;

enum class StarGroup : uint8_t {
    Main,          // the fourteen main stars
    AlwaysPlaced,  // placed in every chart
    Minor,         // placed only when the setting showfu is on
};

// How the cells draw a star's name.
enum class StarInk : uint8_t { Red, Purple };

// Where a click on the star finds its reading: the numbered string 700 + star, or the star's
// block in the description store.
enum class StarText : uint8_t { NumberedString, DescriptionBlock };

// The quantities the placement rules read: branch numbers (0 亥 … 11 戌), stems (0 癸 … 9 壬).
struct StarFacts {
    int yearStem;     // ys
    int yearBranch;   // yb
    int yearHour;     // y: hour index of the year branch (子 0 … 亥 11)
    int hour;         // h: hour index of the birth hour
    int month;        // m: chart month 1..12
    int monthBranch;  // branch of the chart month, m + 2
    int day;          // D: lunar day 1..30
    int life;         // L: branch of the Life palace
    int body;         // B: branch of the Body palace
    int yearPillar;   // cycle index of the year
    bool yangYear;
    bool horseByYear;  // the setting tm: 天马 by the year branch instead of the month's
    int ziWei;         // branch of 紫微, from the lunar day and the bureau
    int tianFu;        // branch of 天府, 紫微 mirrored across the 寅-申 axis
    int luCun;         // branch of 禄存, by the year stem
};

struct StarRow {
    StarId id;
    std::string_view name;
    std::string_view label;  // one character; empty for the stars that have none
    StarGroup group;
    StarInk ink;
    StarText text;
    // Grade digits by grade table (起法一, 起法二), twelve per branch, 子 first and 亥 last
    // (0 none, 1 庙, 2 旺, 3 闲/得, 4 平, 5 陷); empty for a star without grades.
    std::array<std::string_view, 2> grades;
    // Branch of the star, before reduction mod 12.
    int (*branch)(const StarFacts&);
};

inline constexpr std::array<StarRow, kStarCount> kStars = [] {
    using enum StarGroup;
    using enum StarInk;
    using enum StarText;
    using F = const StarFacts&;
    return std::array<StarRow, kStarCount>{{
        {kZiWei, "紫微", "紫", Main, Red, NumberedString, {"411252112432", "412232112232"},
         [](F f) { return f.ziWei; }},
        {kTianJi, "天机", "机", Main, Red, NumberedString, {"152214154214", "153244153244"},
         [](F f) { return f.ziWei - 1; }},
        {kTaiYang, "太阳", "阳", Main, Red, NumberedString, {"552114143355", "552122233455"},
         [](F f) { return f.ziWei - 3; }},
        {kWuQu, "武曲", "武", Main, Red, NumberedString, {"213514214214", "213414213414"},
         [](F f) { return f.ziWei - 4; }},
        {kTianTong, "天同", "同", Main, Red, NumberedString, {"253141552441", "254441552441"},
         [](F f) { return f.ziWei - 5; }},
        {kLianZhen, "廉贞", "廉", Main, Red, NumberedString, {"421325411425", "441445441445"},
         [](F f) { return f.ziWei - 8; }},
        {kTianFu, "天府", "府", Main, Red, NumberedString, {"111414214512", "111313213213"},
         [](F f) { return f.tianFu; }},
        {kTaiYin, "太阴", "阴", Main, Red, NumberedString, {"113535544221", "112555454221"},
         [](F f) { return f.tianFu + 1; }},
        {kTanLang, "贪狼", "贪", Main, Red, NumberedString, {"214215211415", "214415214415"},
         [](F f) { return f.tianFu + 2; }},
        {kJuMen, "巨门", "巨", Main, Red, NumberedString, {"221144251122", "251152251152"},
         [](F f) { return f.tianFu + 3; }},
        {kTianXiang, "天相", "相", Main, Red, NumberedString, {"111524231534", "111533131533"},
         [](F f) { return f.tianFu + 4; }},
        {kTianLiang, "天梁", "梁", Main, Red, NumberedString, {"121125125225", "121115125315"},
         [](F f) { return f.tianFu + 5; }},
        {kQiSha, "七杀", "杀", Main, Red, NumberedString, {"211524221314", "211214211214"},
         [](F f) { return f.tianFu + 6; }},
        {kPoJun, "破军", "破", Main, Red, NumberedString, {"125223115524", "123524123524"},
         [](F f) { return f.tianFu + 10; }},

        {kLuCun, "禄存", "禄", AlwaysPlaced, Red, NumberedString, {"201201201201", "101101101101"},
         [](F f) { return f.luCun; }},
        {kQingYang, "擎羊", "羊", AlwaysPlaced, Red, NumberedString, {"510510410510", "510510510510"},
         [](F f) { return f.luCun + 1; }},
        {kTuoLuo, "陀罗", "陀", AlwaysPlaced, Red, NumberedString, {"015015015015", "015015015015"},
         [](F f) { return f.luCun - 1; }},
        {kHuoXing, "火星", "火", AlwaysPlaced, Red, NumberedString, {"421432135514", "531450145314"},
         [](F f) { return f.hour + 2 + kHuoXingShift[TriadOf(f.yearBranch)]; }},
        {kLingXing, "铃星", "铃", AlwaysPlaced, Red, NumberedString, {"551122122511", "531450145314"},
         [](F f) { return f.hour + 2 + kLingXingShift[TriadOf(f.yearBranch)]; }},
        {kZuoFu, "左辅", "辅", AlwaysPlaced, Red, NumberedString, {"211514214513", "000000000000"},
         [](F f) { return f.month + 4; }},
        {kYouBi, "右弼", "弼", AlwaysPlaced, Red, NumberedString, {"112514213514", "000000000000"},
         [](F f) { return 12 - f.month; }},
        {kWenChang, "文昌", "昌", AlwaysPlaced, Red, NumberedString, {"215425142154", "315431543154"},
         [](F f) { return 11 - f.hour; }},
        {kWenQu, "文曲", "曲", AlwaysPlaced, Red, NumberedString, {"114211524152", "314231523152"},
         [](F f) { return f.hour + 5; }},
        {kTianKui, "天魁", "魁", AlwaysPlaced, Red, NumberedString, {"220100100002", "220100100002"},
         [](F f) { return int{kTianKuiByStem[f.yearStem]}; }},
        {kTianYue, "天钺", "钺", AlwaysPlaced, Red, NumberedString, {"002002021100", "002002021100"},
         [](F f) { return int{kTianYueByStem[f.yearStem]}; }},
        {kTianMa, "天马", "马", AlwaysPlaced, Red, NumberedString, {"002004002004", "002004002004"},
         [](F f) { return int{kTianMaByTriad[TriadOf(f.horseByYear ? f.yearBranch : f.monthBranch)]}; }},

        {kDiJie, "地劫", "劫", Minor, Purple, NumberedString, {"455451141155", "554453141442"},
         [](F f) { return f.hour; }},
        {kDiKong, "地空", "空", Minor, Purple, NumberedString, {"554453141442", "455451141155"},
         [](F f) { return -f.hour; }},
        {kHongLuan, "红鸾", "鸾", Minor, Purple, DescriptionBlock, {"152112251251", "000000000000"},
         [](F f) { return 4 - f.yearHour; }},
        {kTianYao, "天姚", "姚", Minor, Purple, DescriptionBlock, {"542154425115", "000000000000"},
         [](F f) { return f.month + 1; }},
        {kTianKu, "天哭", "", Minor, Purple, DescriptionBlock, {"414142541344", "000000000000"},
         [](F f) { return 7 - f.yearHour; }},
        {kTianXu, "天虚", "", Minor, Purple, DescriptionBlock, {"512152451254", "000000000000"},
         [](F f) { return f.yearHour + 7; }},
        {kTianXi, "天喜", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return 4 - f.yearHour + 6; }},  // opposite 红鸾
        {kTaiFu, "台辅", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.hour + 7; }},
        {kFengGao, "封诰", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.hour + 3; }},
        {kJieShen, "解神", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kJieShenByMonth[f.month - 1]}; }},
        {kTianWu, "天巫", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kTianWuByTriad[TriadOf(f.monthBranch)]}; }},
        {kTianYueStar, "天月", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kTianYueStarByMonth[f.month - 1]}; }},
        {kYinSha, "阴煞", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kYinShaByMonth[(f.month - 1) % 6]}; }},
        {kSanTai, "三台", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.month + 4 + f.day - 1; }},  // 左辅 + D − 1
        {kBaZuo, "八座", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return 12 - f.month - (f.day - 1); }},  // 右弼 − (D − 1)
        {kEnGuang, "恩光", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return 11 - f.hour + f.day - 2; }},  // 文昌 + D − 2
        {kTianGui, "天贵", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.hour + 5 + f.day - 2; }},  // 文曲 + D − 2
        {kTianGuan, "天官", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kTianGuanByStem[f.yearStem]}; }},
        {kTianFuStar, "天福", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kTianFuStarByStem[f.yearStem]}; }},
        {kLongChi, "龙池", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.yearHour + 5; }},
        {kFengGe, "凤阁", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return 11 - f.yearHour; }},
        {kGuChen, "孤辰", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kGuChenBySeason[f.yearBranch / 3]}; }},
        {kGuaSu, "寡宿", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kGuaSuBySeason[f.yearBranch / 3]}; }},
        {kFeiLian, "蜚廉", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kFeiLianByBranch[f.yearBranch]}; }},
        {kPoSui, "破碎", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kPoSuiByGroup[f.yearBranch % 3]}; }},
        {kTianCai, "天才", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.life + f.yearBranch - 1; }},
        {kTianShou, "天寿", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.body + f.yearBranch - 1; }},
        {kJieKong, "截空", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kJieKongByStem[f.yearStem]}; }},
        {kTianShang, "天伤", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.life + 5; }},  // the 仆役 palace
        {kTianShi, "天使", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.life + 7; }},  // the 疾厄 palace
        {kXunKong, "旬空", "", Minor, Purple, DescriptionBlock, {},
         [](F f) {
             // The first or second empty branch of the year's ten-day group.
             const int group = ((f.yearPillar == 0 ? 60 : f.yearPillar) - 1) / 10;
             return 11 - 2 * group + (f.yangYear ? 0 : 1);
         }},
        {kTianXing, "天刑", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.month + 9; }},
        {kDaHao, "大耗", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kDaHaoByBranch[f.yearBranch]}; }},
        {kTianKong, "天空", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return f.yearBranch + 1; }},
        {kTianChu, "天厨", "", Minor, Purple, DescriptionBlock, {},
         [](F f) { return int{kTianChuByStem[f.yearStem]}; }},
    }};
}();

// Row k of the table is star k + 1.
static_assert([] {
    for (int i = 0; i < kStarCount; ++i)
        if (kStars[i].id != i + 1) return false;
    return true;
}());

// The row of a star identifier; the identifier must be one of StarId.
constexpr const StarRow& Star(int id) { return kStars[id - 1]; }
constexpr bool IsStar(int id) { return id >= 1 && id <= kStarCount; }

// The overlay stars of an annual chart's annual and decade layers, identifiers 1, 2, … in
// placement order. Their branches come from the layer's year (cycle index v): the annual year,
// or the decade palace's stem and branch.
struct OverlayStarRow {
    int id;
    std::string_view label;  // drawn after "流" or "运"
    bool annualOnly;         // not placed in the decade layer
    int (*branch)(int v);
};

inline constexpr OverlayStarRow kOverlayStars[] = {
    {1, "魁", false, [](int v) { return int{kTianKuiByStem[StemOf(v)]}; }},
    {2, "钺", false, [](int v) { return int{kTianYueByStem[StemOf(v)]}; }},
    {3, "禄", false, [](int v) { return int{kLuCunByStem[StemOf(v)]}; }},
    {4, "羊", false, [](int v) { return kLuCunByStem[StemOf(v)] + 1; }},
    {5, "陀", false, [](int v) { return kLuCunByStem[StemOf(v)] - 1; }},
    {6, "昌", false, [](int v) { return int{kOverlayChangByStem[StemOf(v)]}; }},
    {7, "曲", false, [](int v) { return int{kOverlayQuByStem[StemOf(v)]}; }},
    {8, "鸾", true, [](int v) { return 4 - FloorMod(BranchOf(v) - 1, 12); }},
    {9, "喜", true, [](int v) { return 4 - FloorMod(BranchOf(v) - 1, 12) + 6; }},  // opposite 鸾
};
static_assert([] {
    int id = 1;
    for (const OverlayStarRow& star : kOverlayStars)
        if (star.id != id++) return false;
    return true;
}());

// A decade layer holds its overlay stars as their identifiers plus this.
inline constexpr int kDecadeOverlayBase = 50;

// Label of an overlay star of either layer; empty for any other number.
constexpr std::string_view OverlayLabel(int overlayStar)
{
    for (const OverlayStarRow& star : kOverlayStars)
        if (overlayStar == star.id || (!star.annualOnly && overlayStar == star.id + kDecadeOverlayBase))
            return star.label;
    return {};
}
