// The program's vocabulary in traditional characters. The expected forms are those printed in
// traditional-character Zi Wei Dou Shu books and almanacs (the star, palace and stage names as
// in the Taiwanese editions of 《紫微斗数全书》, the terms and sounds as in Taiwan's official
// almanac 《農民曆》), written here by hand, not taken from the converter.
#include "almanac/Almanac.h"
#include "base/Sexagenary.h"
#include "calendar/Yidateex.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"
#include "script/DisplayScript.h"
#include "script/TraditionalOverrides.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Simplified word → its published traditional form.
const std::map<std::string, std::string> kPublished = {
    // Stars.
    {"紫微", "紫微"}, {"天机", "天機"}, {"太阳", "太陽"}, {"武曲", "武曲"}, {"天同", "天同"}, {"廉贞", "廉貞"},
    {"天府", "天府"}, {"太阴", "太陰"}, {"贪狼", "貪狼"}, {"巨门", "巨門"}, {"天相", "天相"}, {"天梁", "天梁"},
    {"七杀", "七殺"}, {"破军", "破軍"}, {"禄存", "祿存"}, {"擎羊", "擎羊"}, {"陀罗", "陀羅"}, {"火星", "火星"},
    {"铃星", "鈴星"}, {"左辅", "左輔"}, {"右弼", "右弼"}, {"文昌", "文昌"}, {"文曲", "文曲"}, {"天魁", "天魁"},
    {"天钺", "天鉞"}, {"天马", "天馬"}, {"地劫", "地劫"}, {"地空", "地空"}, {"红鸾", "紅鸞"}, {"天姚", "天姚"},
    {"天哭", "天哭"}, {"天虚", "天虛"}, {"天喜", "天喜"}, {"台辅", "台輔"}, {"封诰", "封誥"}, {"解神", "解神"},
    {"天巫", "天巫"}, {"天月", "天月"}, {"阴煞", "陰煞"}, {"三台", "三台"}, {"八座", "八座"}, {"恩光", "恩光"},
    {"天贵", "天貴"}, {"天官", "天官"}, {"天福", "天福"}, {"龙池", "龍池"}, {"凤阁", "鳳閣"}, {"孤辰", "孤辰"},
    {"寡宿", "寡宿"}, {"蜚廉", "蜚廉"}, {"破碎", "破碎"}, {"天才", "天才"}, {"天寿", "天壽"}, {"截空", "截空"},
    {"天伤", "天傷"}, {"天使", "天使"}, {"旬空", "旬空"}, {"天刑", "天刑"}, {"大耗", "大耗"}, {"天空", "天空"},
    {"天厨", "天廚"},
    // One-character labels of the stars, palaces and transformations.
    {"紫", "紫"}, {"机", "機"}, {"阳", "陽"}, {"武", "武"}, {"同", "同"}, {"廉", "廉"}, {"府", "府"}, {"阴", "陰"},
    {"贪", "貪"}, {"巨", "巨"}, {"相", "相"}, {"梁", "梁"}, {"杀", "殺"}, {"破", "破"}, {"禄", "祿"}, {"羊", "羊"},
    {"陀", "陀"}, {"火", "火"}, {"铃", "鈴"}, {"辅", "輔"}, {"弼", "弼"}, {"昌", "昌"}, {"曲", "曲"}, {"魁", "魁"},
    {"钺", "鉞"}, {"马", "馬"}, {"劫", "劫"}, {"空", "空"}, {"鸾", "鸞"}, {"姚", "姚"}, {"命", "命"}, {"兄", "兄"},
    {"偶", "偶"}, {"子", "子"}, {"财", "財"}, {"疾", "疾"}, {"迁", "遷"}, {"仆", "僕"}, {"官", "官"}, {"田", "田"},
    {"福", "福"}, {"父", "父"}, {"权", "權"}, {"科", "科"}, {"忌", "忌"},
    // Palaces.
    {"命宫", "命宮"}, {"兄弟", "兄弟"}, {"夫妻", "夫妻"}, {"子女", "子女"}, {"财帛", "財帛"}, {"疾厄", "疾厄"},
    {"迁移", "遷移"}, {"仆役", "僕役"}, {"官禄", "官祿"}, {"田宅", "田宅"}, {"福德", "福德"}, {"父母", "父母"},
    // 四化.
    {"化禄", "化祿"}, {"化权", "化權"}, {"化科", "化科"}, {"化忌", "化忌"},
    // Bureaus and chart kinds.
    {"金四局", "金四局"}, {"水二局", "水二局"}, {"火六局", "火六局"}, {"土五局", "土五局"}, {"木三局", "木三局"},
    {"天盘", "天盤"}, {"地盘", "地盤"}, {"人盘", "人盤"},
    // The four twelve-fold cycles.
    {"长生", "長生"}, {"沐浴", "沐浴"}, {"冠带", "冠帶"}, {"临官", "臨官"}, {"帝旺", "帝旺"}, {"衰", "衰"},
    {"病", "病"}, {"死", "死"}, {"墓", "墓"}, {"绝", "絕"}, {"胎", "胎"}, {"养", "養"},
    {"博士", "博士"}, {"力士", "力士"}, {"青龙", "青龍"}, {"小耗", "小耗"}, {"将军", "將軍"}, {"奏书", "奏書"},
    {"飞廉", "飛廉"}, {"喜神", "喜神"}, {"病符", "病符"}, {"伏兵", "伏兵"}, {"官府", "官府"},
    {"将星", "將星"}, {"攀鞍", "攀鞍"}, {"岁驿", "歲驛"}, {"息神", "息神"}, {"华盖", "華蓋"}, {"劫煞", "劫煞"},
    {"灾煞", "災煞"}, {"天煞", "天煞"}, {"指背", "指背"}, {"咸池", "咸池"}, {"月煞", "月煞"}, {"亡神", "亡神"},
    {"岁建", "歲建"}, {"晦气", "晦氣"}, {"丧门", "喪門"}, {"贯索", "貫索"}, {"官符", "官符"}, {"龙德", "龍德"},
    {"白虎", "白虎"}, {"天德", "天德"}, {"吊客", "弔客"},
    // Brightness grades.
    {"庙", "廟"}, {"旺", "旺"}, {"闲", "閒"}, {"得", "得"}, {"平", "平"}, {"陷", "陷"},
    // The annual chart's month labels.
    {"正月", "正月"}, {"二月", "二月"}, {"三月", "三月"}, {"四月", "四月"}, {"五月", "五月"}, {"六月", "六月"},
    {"七月", "七月"}, {"八月", "八月"}, {"九月", "九月"}, {"十月", "十月"}, {"十一", "十一"}, {"十二", "十二"},
    // Solar terms.
    {"小寒", "小寒"}, {"大寒", "大寒"}, {"立春", "立春"}, {"雨水", "雨水"}, {"惊蛰", "驚蟄"}, {"春分", "春分"},
    {"清明", "清明"}, {"谷雨", "穀雨"}, {"立夏", "立夏"}, {"小满", "小滿"}, {"芒种", "芒種"}, {"夏至", "夏至"},
    {"小暑", "小暑"}, {"大暑", "大暑"}, {"立秋", "立秋"}, {"处暑", "處暑"}, {"白露", "白露"}, {"秋分", "秋分"},
    {"寒露", "寒露"}, {"霜降", "霜降"}, {"立冬", "立冬"}, {"小雪", "小雪"}, {"大雪", "大雪"}, {"冬至", "冬至"},
    // Animals of the years.
    {"猪", "豬"}, {"鼠", "鼠"}, {"牛", "牛"}, {"虎", "虎"}, {"兔", "兔"}, {"龙", "龍"}, {"蛇", "蛇"},
    {"羊", "羊"}, {"猴", "猴"}, {"鸡", "雞"}, {"狗", "狗"},
    // Lunar months as the calendar names them.
    {"十一月", "十一月"}, {"十二月", "十二月"}, {"腊月", "臘月"}, {"闰腊月", "閏臘月"}, {"闰二月", "閏二月"},
    {"闰正月", "閏正月"}, {"除夕", "除夕"},
};

// The thirty sounds (纳音) as the chart's centre box names them.
const std::vector<std::pair<std::string, std::string>> kSounds = {
    {"大海水", "大海水"}, {"海中金", "海中金"}, {"炉中火", "爐中火"}, {"大林木", "大林木"}, {"路旁土", "路旁土"},
    {"剑锋金", "劍鋒金"}, {"山头火", "山頭火"}, {"洞下水", "洞下水"}, {"城墙土", "城牆土"}, {"白蜡金", "白蠟金"},
    {"杨柳木", "楊柳木"}, {"泉中水", "泉中水"}, {"屋上土", "屋上土"}, {"霹雷火", "霹雷火"}, {"松柏木", "松柏木"},
    {"长流水", "長流水"}, {"沙中金", "沙中金"}, {"山下火", "山下火"}, {"平地木", "平地木"}, {"壁上土", "壁上土"},
    {"金箔金", "金箔金"}, {"佛灯火", "佛燈火"}, {"天河水", "天河水"}, {"大驿土", "大驛土"}, {"钗钏金", "釵釧金"},
    {"桑松木", "桑松木"}, {"大溪水", "大溪水"}, {"沙中土", "沙中土"}, {"天上火", "天上火"}, {"石榴木", "石榴木"}};

// The patterns (格局) the knowledge document names.
const std::vector<std::pair<std::string, std::string>> kPatterns = {
    {"紫府同宫", "紫府同宮"}, {"君臣庆会", "君臣慶會"}, {"机月同梁", "機月同梁"}, {"杀破狼", "殺破狼"},
    {"日月并明", "日月並明"}, {"明珠出海", "明珠出海"}, {"石中隐玉", "石中隱玉"}, {"火贪", "火貪"},
    {"铃贪", "鈴貪"}, {"禄马交驰", "祿馬交馳"}, {"羊陀夹忌", "羊陀夾忌"}, {"命无正曜", "命無正曜"}};

class DisplayScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TraditionalAvailable()) << "OpenCC's dictionaries (libopencc-data)"; }
    void TearDown() override
    {
        SetDisplayScript(Script::Simplified);
        KeepAsTyped({});
    }
    // The program's word converted, against its published form.
    static void ExpectPublished(std::string_view word)
    {
        const auto row = kPublished.find(std::string(word));
        ASSERT_NE(row, kPublished.end()) << "no published form listed for " << word;
        EXPECT_EQ(ToTraditional(word), row->second) << word;
    }
};

TEST_F(DisplayScriptTest, EveryStarAndItsLabel)
{
    for (const StarRow& star : kStars) {
        ExpectPublished(star.name);
        if (!star.label.empty()) ExpectPublished(star.label);
        // A cell writes the name downwards, one character at a time, each converted alone.
        std::string downwards;
        for (std::size_t at = 0; at < star.name.size(); at += 3) downwards += ToTraditional(star.name.substr(at, 3));
        EXPECT_EQ(downwards, kPublished.at(std::string(star.name))) << star.name;
    }
}

TEST_F(DisplayScriptTest, PalacesTransformationsBureausAndKinds)
{
    for (const auto& names : {kPalaceNames, kPalaceLabels})
        for (std::string_view name : names) ExpectPublished(name);
    for (int kind = 1; kind <= 4; ++kind) {
        ExpectPublished(kTransformLabels[kind]);
        ExpectPublished("化" + std::string(kTransformLabels[kind]));
    }
    for (std::string_view name : kBureauNames) ExpectPublished(name);
    for (std::string_view name : kChartKindNames) ExpectPublished(name);
}

TEST_F(DisplayScriptTest, CyclesGradesAndAnnualMonths)
{
    for (const auto& names : {kChangShengNames, kBoShiNames, kJiangXingNames, kSuiJianNames, kMonthLabels})
        for (std::string_view name : names) ExpectPublished(name);
    for (int grade = 1; grade <= 5; ++grade) {
        ExpectPublished(GradeName(grade, false));
        ExpectPublished(GradeName(grade, true));
    }
}

TEST_F(DisplayScriptTest, TermsAnimalsAndTheSixtyPairs)
{
    for (std::string_view name : kTermNames) ExpectPublished(name);
    for (std::string_view name : kAnimalNames) ExpectPublished(name);
    // The stems and branches are written alike in both scripts.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(ToTraditional(CycleName(i)), CycleName(i));
}

TEST_F(DisplayScriptTest, LunarMonthAndDayLabels)
{
    // 正月 … 十二月 are written alike in both scripts; a leap month is 閏.
    for (int month = 1; month <= 12; ++month) {
        const std::string plain = MYiDateEx::LunarMonthLabel(month, false);
        EXPECT_EQ(ToTraditional(plain), plain);
        EXPECT_EQ(ToTraditional(MYiDateEx::LunarMonthLabel(month, true)), "閏" + plain);
    }
    ExpectPublished(AlmanacLunarLabel(12, 1, false, false).substr(0, 6));  // 腊月
    ExpectPublished(AlmanacLunarLabel(12, 1, true, false).substr(0, 9));   // 闰腊月
    // 初一 … 廿九, 三十: the same characters in both scripts.
    for (int day = 1; day <= 30; ++day)
        EXPECT_EQ(ToTraditional(MYiDateEx::LunarDayLabel(day)), MYiDateEx::LunarDayLabel(day)) << day;
}

TEST_F(DisplayScriptTest, SoundsAndPatterns)
{
    for (const auto& table : {kSounds, kPatterns})
        for (const auto& [simplified, traditional] : table) EXPECT_EQ(ToTraditional(simplified), traditional);
}

// A character with several traditional forms takes the one its word needs.
TEST_F(DisplayScriptTest, OneToManyCharactersByTheirWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"头发", "頭髮"},           {"发财", "發財"},       {"后天", "後天"}, {"皇后", "皇后"},
        {"干支", "干支"},           {"能干", "能幹"},       {"天干地支", "天干地支"}, {"紫微斗数", "紫微斗數"},
        {"南斗主星", "南斗主星"},   {"子年斗君：午", "子年斗君：午"},
        {"大限宫干的四化", "大限宮干的四化"}, {"壬干四化", "壬干四化"}, {"紫斗命盘", "紫斗命盤"},
        {"农历", "農曆"},           {"闰月只用于农历日期", "閏月只用於農曆日期"},
        {"命例文件是只读的", "命例文件是只讀的"}, {"万年历", "萬年曆"}};
    for (const auto& [simplified, traditional] : cases) EXPECT_EQ(ToTraditional(simplified), traditional);
}

// Every override holds inside longer texts too, and is needed: OpenCC alone writes it otherwise.
TEST_F(DisplayScriptTest, OverridesAreTakenInsideTexts)
{
    for (const TraditionalOverride& row : TraditionalOverrides()) {
        const std::string text = "「" + std::string(row.simplified) + "」";
        EXPECT_EQ(ToTraditional(text), "「" + std::string(row.traditional) + "」") << row.simplified;
    }
}

TEST_F(DisplayScriptTest, DisplayFollowsTheChosenScript)
{
    EXPECT_EQ(DisplayScript(), Script::Simplified);
    EXPECT_EQ(ToDisplay("命宫 贪狼"), "命宫 贪狼");
    ASSERT_TRUE(SetDisplayScript(Script::Traditional));
    EXPECT_EQ(ToDisplay("命宫 贪狼"), "命宮 貪狼");
    EXPECT_EQ(ToDisplay("ASCII only 123"), "ASCII only 123");
    EXPECT_EQ(ToDisplay(""), "");
}

// The person's name is the user's own word: 余 and 于 are surnames, not 餘 and 於.
TEST_F(DisplayScriptTest, TypedWordsStayAsTyped)
{
    EXPECT_EQ(ToTraditional("姓名:余华,北京"), "姓名:餘華,北京");
    KeepAsTyped({"余华"});
    EXPECT_EQ(ToTraditional("姓名:余华,北京"), "姓名:余华,北京");
    KeepAsTyped({"于丹"});
    EXPECT_EQ(ToTraditional("姓名:余华,北京"), "姓名:餘華,北京");
    EXPECT_EQ(ToTraditional("姓名:于丹,广州"), "姓名:于丹,廣州");
}

TEST_F(DisplayScriptTest, FoldsMatchEitherScript)
{
    EXPECT_EQ(FoldToSimplified("張三"), "张三");
    EXPECT_EQ(FoldToSimplified("张三"), "张三");
    EXPECT_EQ(FoldToSimplified("陳國華 abc"), "陈国华 abc");
    EXPECT_EQ(FoldToSimplified("廉貞"), FoldToSimplified("廉贞"));
}

TEST_F(DisplayScriptTest, ScriptNames)
{
    EXPECT_EQ(ParseScript("traditional"), Script::Traditional);
    EXPECT_EQ(ParseScript("繁體"), Script::Traditional);
    EXPECT_EQ(ParseScript("simplified"), Script::Simplified);
    EXPECT_EQ(ParseScript("简体"), Script::Simplified);
    EXPECT_FALSE(ParseScript("Traditional"));
    EXPECT_FALSE(ParseScript(""));
}

}  // namespace
