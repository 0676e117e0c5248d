// 排盘核对 against charts worked by hand from the classical rules: which alternatives of the
// chart options are listed for a birth and what each changes, the charts one 时辰 either side,
// and the twelve 时辰 of the birth day.
#include "check/ChartCheck.h"

#include "chart/ChartPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the tests compare of a change: its kind, the star (or for a palace's stem the palace,
// its stem and branch and the kind of transformation), and the values before and after.
struct Seen {
    std::string what;
    std::string subject;
    std::string from;
    std::string to;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::string Subject(const ChartChange& c)
{
    switch (c.what) {
    case ChangeKind::Transform: return c.star + "@" + c.palace;
    case ChangeKind::Star: return c.star + "@" + c.fromPalace + ">" + c.toPalace;
    case ChangeKind::Grade: return c.star + "@" + c.branch;
    case ChangeKind::PalaceTransform: return c.palace + c.stem + c.branch + c.transform;
    case ChangeKind::Decade: return c.branch;
    default: return {};
    }
}

std::vector<Seen> Observed(const std::vector<ChartChange>& changes)
{
    std::vector<Seen> seen;
    for (const ChartChange& c : changes) seen.push_back({std::string(ChangeKindName(c.what)), Subject(c), c.from, c.to});
    return seen;
}

void PrintTo(const Seen& s, std::ostream* os) { *os << s.what << ' ' << s.subject << ' ' << s.from << "→" << s.to; }

const Alternative* Find(const ChartCheck& check, std::string_view key, int value)
{
    for (const Alternative& a : check.alternatives)
        if (a.option->key == key && a.value == value) return &a;
    return nullptr;
}

std::set<std::pair<std::string, int>> Listed(const ChartCheck& check)
{
    std::set<std::pair<std::string, int>> listed;
    for (const Alternative& a : check.alternatives) listed.insert({std::string(a.option->key), a.value});
    return listed;
}

ChartInput Lunar(int year, int month, int day, bool leap, int hour, int minute, bool male = true)
{
    ChartInput in;
    in.birth = {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                static_cast<int16_t>(hour), static_cast<int16_t>(minute)};
    in.isLunar = 1;
    in.isLeap = leap ? 1 : 0;
    in.isMale = male ? 1 : 0;
    return in;
}

ChartInput Solar(int year, int month, int day, int hour, int minute, bool male = true)
{
    ChartInput in = Lunar(year, month, day, false, hour, minute, male);
    in.isLunar = 0;
    return in;
}

// Lunar 戊寅 year (1998), third month, day 12, 午时 (12:30), male, at 120°E, worked by hand:
// month 3 and the hour 午 put 命宫 and 身宫 at 戌, whose stem in a 戊 year is 壬 (戊 years begin
// the palace stems with 甲寅): 壬戌, 大海水, 水二局. Day 12 in 水二局 puts 紫微 at 未, so 太阳
// (three branches back from 紫微) stands at 辰, the 迁移宫; 右弼, counted back from 戌 by the
// month, stands at 申, the 夫妻宫. 天马 by the month (辰, of 申子辰) is at 寅, the 官禄宫; by the
// year (寅, of 寅午戌) at 申. The palace stems 戊, 庚 and 壬 stand at 午 (财帛), 申 (夫妻) and 戌 (命宫).
ChartInput WuYearBirth() { return Lunar(1998, 3, 12, false, 12, 30); }

ChartCheck Checked(const ChartInput& input, const ChartSettings& settings = {})
{
    MChartCheck checker;
    ChartCheck check;
    EXPECT_TRUE(checker.Check(input, settings, check)) << checker.lastError();
    return check;
}

}  // namespace

TEST(ChartCheck, WuYearListsTheWuVariantWithItsTransformedStarsAndPalaces)
{
    const ChartCheck check = Checked(WuYearBirth());
    const Alternative* wu = Find(check, "tg5", 1);
    ASSERT_NE(wu, nullptr);
    EXPECT_EQ(wu->label, "贪阴阳机");
    EXPECT_EQ(AlternativeTitle(*wu), "戊干四化 贪阴阳机");
    // 贪阴弼机 → 贪阴阳机: 太阳 takes 科 in the 迁移宫, 右弼 gives it up in the 夫妻宫, and the
    // 财帛宫's stem 戊 now transforms 太阳 instead of 右弼 into 科.
    EXPECT_EQ(Observed(wu->changes), (std::vector<Seen>{{"四化", "太阳@迁移", "", "科"},
                                                      {"四化", "右弼@夫妻", "科", ""},
                                                      {"宫干四化", "财帛戊午科", "右弼", "太阳"}}));
    EXPECT_EQ(ChangeText(wu->changes[0]), "四化 太阳 无→科（迁移）");
}

TEST(ChartCheck, EveryAlternativeOfAWuYearBirthWorkedByHand)
{
    const ChartCheck check = Checked(WuYearBirth());
    // No leap month and no birth at 23:xx: neither 闰月 nor 早/晚子时 is listed.
    EXPECT_EQ(Listed(check), (std::set<std::pair<std::string, int>>{{"tg5", 1}, {"tg7", 1}, {"tg7", 2}, {"tg9", 1},
                                                                   {"tm", 1}, {"idate", 1}, {"idate", 2},
                                                                   {"miaoxian", 1}}));
    struct Row {
        std::string key;
        int value;
        std::vector<Seen> changes;
    };
    const Row rows[] = {
        // The year stem is 戊: the 庚 and 壬 variants change only what those palaces' stems transform.
        {"tg7", 1, {{"宫干四化", "夫妻庚申科", "天同", "太阴"}, {"宫干四化", "夫妻庚申忌", "太阴", "天同"}}},
        {"tg7", 2, {{"宫干四化", "夫妻庚申科", "天同", "天府"}, {"宫干四化", "夫妻庚申忌", "太阴", "天同"}}},
        {"tg9", 1, {{"宫干四化", "命宫壬戌科", "左辅", "天府"}}},
        {"tm", 1, {{"星曜", "天马@官禄>夫妻", "寅", "申"}}},
        // At 120°E local mean time is Beijing time, and the equation of time of early April
        // (about two minutes) keeps 12:30 in 午.
        {"idate", 1, {}},
        {"idate", 2, {}},
    };
    for (const Row& row : rows) {
        const Alternative* a = Find(check, row.key, row.value);
        ASSERT_NE(a, nullptr) << row.key << row.value;
        EXPECT_EQ(Observed(a->changes), row.changes) << row.key << row.value;
        EXPECT_TRUE(a->error.empty());
    }
    // The second grade table: 紫微 at 未 is 庙 in both tables, 太阳 at 辰 庙 → 旺.
    const Alternative* grades = Find(check, "miaoxian", 1);
    ASSERT_NE(grades, nullptr);
    const std::vector<Seen> seen = Observed(grades->changes);
    EXPECT_NE(std::ranges::find(seen, Seen{"亮度", "太阳@辰", "庙", "旺"}), seen.end());
    EXPECT_EQ(std::ranges::count_if(seen, [](const Seen& s) { return s.subject.starts_with("紫微"); }), 0);
}

TEST(ChartCheck, GengYearListsTheMoonAndTongSwap)
{
    // 1990 is a 庚午 year: 阳武同阴 gives 天同 科 and 太阴 忌, 阳武阴同 the other way round.
    const ChartCheck check = Checked(Solar(1990, 5, 17, 10, 30));
    const Alternative* geng = Find(check, "tg7", 1);
    ASSERT_NE(geng, nullptr);
    std::vector<Seen> natal;
    for (const Seen& s : Observed(geng->changes))
        if (s.what == "四化") natal.push_back({s.what, s.subject.substr(0, s.subject.find('@')), s.from, s.to});
    EXPECT_EQ(natal, (std::vector<Seen>{{"四化", "天同", "科", "忌"}, {"四化", "太阴", "忌", "科"}}));
}

TEST(ChartCheck, LateZiHourBirthListsTheZiShiAlternative)
{
    // 1990-01-27 was 正月初一 (the Spring Festival of 1990). At 23:20 the 23:00 rule casts the
    // chart on 正月初二; telling 早/晚子时 apart keeps it on 正月初一, with the same 子 hour.
    const ChartCheck late = Checked(Solar(1990, 1, 27, 23, 20, false));
    const Alternative* zishi = Find(late, "zishi", 1);
    ASSERT_NE(zishi, nullptr);
    EXPECT_EQ(zishi->label, "区分夜、早子时");
    const std::vector<Seen> seen = Observed(zishi->changes);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], (Seen{"农历", "", "正月初二", "正月初一"}));
    EXPECT_EQ(std::ranges::count_if(seen, [](const Seen& s) { return s.what == "时辰"; }), 0);

    // The other way round: with zishi on, the alternative is the 23:00 rule.
    ChartSettings zishiOn;
    zishiOn.zishi = 1;
    const ChartCheck kept = Checked(Solar(1990, 1, 27, 23, 20, false), zishiOn);
    const Alternative* rule = Find(kept, "zishi", 0);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->label, "不区分夜、早子时");

    // An hour earlier nothing of 早/晚子时 applies.
    const ChartCheck earlier = Checked(Solar(1990, 1, 27, 22, 20, false));
    EXPECT_EQ(Find(earlier, "zishi", 1), nullptr);
}

TEST(ChartCheck, LeapMonthBirthListsTheLeapMonthRules)
{
    // 2023 (癸卯) had a leap second month. On its day 20 at 巳时 (10:30) the default counts it as
    // the third month: 命宫 from 寅 forward to 辰, back by 巳 to 亥, 癸亥 (癸 years begin with 甲寅).
    // As the second month (当做上月) 命宫 is 戌, 壬戌; 月中分界 takes day 20 as the next month,
    // like the default.
    const ChartCheck check = Checked(Lunar(2023, 2, 20, true, 10, 30));
    const Alternative* same = Find(check, "run", 1);
    const Alternative* split = Find(check, "run", 2);
    ASSERT_NE(same, nullptr);
    ASSERT_NE(split, nullptr);
    const std::vector<Seen> seen = Observed(same->changes);
    EXPECT_NE(std::ranges::find(seen, Seen{"命宫", "", "癸亥", "壬戌"}), seen.end());
    EXPECT_TRUE(split->changes.empty());
    // The ordinary second month of the same year has no leap-month rule to check.
    const ChartCheck ordinary = Checked(Lunar(2023, 2, 20, false, 10, 30));
    EXPECT_EQ(Find(ordinary, "run", 1), nullptr);
}

TEST(ChartCheck, NeighbouringHoursWorkedByHand)
{
    // The 戊 birth two hours either side: 巳 (10:30) puts 命宫 at 亥 (癸亥), 身宫 at 酉 (辛酉);
    // 未 (14:30) puts 命宫 at 酉 (辛酉), 身宫 at 亥 (癸亥), whose sound is 木: 木三局.
    const ChartCheck check = Checked(WuYearBirth());
    ASSERT_EQ(check.hours.size(), 2u);
    struct Row {
        int offset;
        MDateTime clock;
        std::string hour;
        std::vector<Seen> frame;
    };
    const Row rows[] = {
        {-1, {1998, 4, 8, 10, 30}, "巳", {{"时辰", "", "午", "巳"}, {"命宫", "", "壬戌", "癸亥"}, {"身宫", "", "壬戌", "辛酉"}}},
        {1, {1998, 4, 8, 14, 30}, "未", {{"时辰", "", "午", "未"}, {"命宫", "", "壬戌", "辛酉"}, {"身宫", "", "壬戌", "癸亥"},
                                         {"五行局", "", "水二局", "木三局"}}},
    };
    for (size_t i = 0; i < 2; ++i) {
        const NeighbourHour& h = check.hours[i];
        EXPECT_EQ(h.offset, rows[i].offset);
        EXPECT_EQ(h.clock, rows[i].clock);
        EXPECT_EQ(h.hour, rows[i].hour);
        std::vector<Seen> frame;
        for (const Seen& s : Observed(h.changes))
            if (s.subject.empty()) frame.push_back(s);
        EXPECT_EQ(frame, rows[i].frame);
    }
    EXPECT_EQ(NeighbourTitle(check.hours[0]), "前一时辰 10:30（巳时）");
}

TEST(ChartCheck, HourTableOfTheBirthDayWorkedByHand)
{
    MChartCheck checker;
    std::vector<HourRow> rows;
    ASSERT_TRUE(checker.HourTable(WuYearBirth(), {}, rows));
    ASSERT_EQ(rows.size(), 12u);
    // 子 to 亥 in order, each cast at its middle; the birth's own is 午.
    const char* const names[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(HourRowName(rows[i]), names[i]);
        EXPECT_EQ(rows[i].birth, i == 6);
        EXPECT_TRUE(rows[i].error.empty());
    }
    // By Beijing time at 120°E the 时辰 are the clock's: 子 23:00 of the day before to 00:59.
    EXPECT_EQ(HourRowClock(rows[0]), "23:00–00:59");
    EXPECT_EQ(rows[0].first, (MDateTime{1998, 4, 7, 23, 0}));
    EXPECT_EQ(rows[0].clock, (MDateTime{1998, 4, 8, 0, 0}));
    EXPECT_EQ(HourRowClock(rows[6]), "11:00–12:59");
    // 子 (hour 1 counted from 子): 命宫 and 身宫 both at 辰, 丙辰, 土五局 (沙中土).
    EXPECT_EQ(rows[0].life, CycleIndex(3, 5));
    EXPECT_EQ(rows[0].bodyPalace, 0);
    EXPECT_EQ(rows[0].bureauElement, 3);
    // 亥 (hour 12): 命宫 back from 辰 by eleven at 巳 (丁巳), 身宫 on from 辰 by eleven at 卯,
    // two palaces from 巳: the 夫妻宫.
    EXPECT_EQ(rows[11].life, CycleIndex(4, 6));
    EXPECT_EQ(rows[11].body, CycleIndex(2, 4));
    EXPECT_EQ(rows[11].bodyPalace, 2);
    // The birth's own row is the chart: 命宫 壬戌 with 太阴 (天府 at 酉, 太阴 one on), 生年 科 右弼 in 夫妻.
    EXPECT_EQ(rows[6].life, CycleIndex(9, 11));
    EXPECT_EQ(HourRowStars(rows[6]), "太阴");
    EXPECT_EQ(HourRowTransforms(rows[6]), "禄贪狼（父母） 权太阴（命宫） 科右弼（夫妻） 忌天机（财帛）");
}

TEST(ChartCheck, HourTableFollowsLocalMeanTimeAndTheLateZiHour)
{
    // Local mean time at 116.5°E runs 3.5° × 4 minutes = 14 minutes behind Beijing time, so each
    // 时辰 begins 14 minutes later by the clock.
    ChartInput in = WuYearBirth();
    in.longitude = 116.5f;
    ChartSettings localMean;
    localMean.idate = 2;
    MChartCheck checker;
    std::vector<HourRow> rows;
    ASSERT_TRUE(checker.HourTable(in, localMean, rows));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(HourRowClock(rows[0]), "23:14–01:13");
    EXPECT_EQ(HourRowClock(rows[6]), "11:14–13:13");
    EXPECT_EQ(rows[6].clock, (MDateTime{1998, 4, 8, 12, 14}));

    // Telling 早/晚子时 apart: 子 is 0:00–0:59 and 晚子 follows 亥.
    ChartSettings zishi;
    zishi.zishi = 1;
    ASSERT_TRUE(checker.HourTable(Solar(1990, 1, 27, 23, 20), zishi, rows));
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(HourRowClock(rows[0]), "00:00–00:59");
    EXPECT_EQ(HourRowName(rows[12]), "晚子");
    EXPECT_EQ(HourRowClock(rows[12]), "23:00–23:59");
    EXPECT_TRUE(rows[12].birth);
    EXPECT_FALSE(rows[0].birth);
}

TEST(ChartCheck, ABirthThatDoesNotCastSaysWhy)
{
    MChartCheck checker;
    ChartCheck check;
    EXPECT_FALSE(checker.Check(Solar(2023, 2, 30, 10, 0), {}, check));
    EXPECT_EQ(checker.lastError(), "不存在这个日期");
    std::vector<HourRow> rows;
    EXPECT_FALSE(checker.HourTable(Solar(2023, 2, 30, 10, 0), {}, rows));
    EXPECT_TRUE(rows.empty());
}
