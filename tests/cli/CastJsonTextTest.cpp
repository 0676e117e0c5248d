// The cast as JSON, written directly, against the same values put into generic JSON objects and
// printed (tests/cli/CastJsonReference.cpp, the way the program built it before): the bytes must
// be the same over thousands of charts — natal, annual, daily and hourly, every layer level,
// every preset and random option values, every clock kind, zones with summer time, skipped and
// repeated clock times, names with quotes, control characters and damaged UTF-8.
#include "cli/CastJsonReference.h"
#include "cli/CliJson.h"
#include "cli/CmdCast.h"
#include "cli/JsonWriter.h"
#include "chart/ChartPresets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <type_traits>
#include <variant>

namespace {

int Pick(std::mt19937& rng, int low, int high) { return low + static_cast<int>(rng() % static_cast<uint32_t>(high - low + 1)); }

const char* const kNames[] = {"张三", "", "a\"b\\c", "tab\there", "\x01\x1f\x7f", "\xff\xfe", "\xe4\xb8", "\xed\xa0\x80",
                              "\xf0\x9f\x98\x80", "\xc0\xaf", "诸葛亮\n", "\xf4\x90\x80\x80", "é"};
const char* const kZones[] = {"", "America/New_York", "Europe/London", "Asia/Tokyo", "Australia/Lord_Howe",
                              "Asia/Kolkata", "America/St_Johns"};

// Settings of one of three kinds: a preset, every rule option at a random value, the defaults
// with the display options changed.
ChartSettings RandomSettings(std::mt19937& rng)
{
    ChartSettings settings;
    switch (Pick(rng, 0, 2)) {
    case 0: {
        const auto presets = ChartPresets();
        return WithPreset(settings, presets[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(presets.size()) - 1))]);
    }
    case 1:
        for (const ChartOption* option : RuleOptions())
            if (const int values = ValueCount(*option); values > 0) {
                const int value = Pick(rng, 0, values - 1);
                std::visit([&](auto field) { settings.*field = static_cast<std::remove_reference_t<decltype(settings.*field)>>(value); },
                           option->field);
            }
        return settings;
    default:
        settings.showfu = static_cast<uint8_t>(Pick(rng, 0, 1));
        settings.miaoxian = static_cast<uint8_t>(Pick(rng, 0, 1));
        return settings;
    }
}

ChartInput RandomBirth(std::mt19937& rng, int i)
{
    ChartInput in;
    in.name = kNames[Pick(rng, 0, std::size(kNames) - 1)];
    in.place = i % 7 == 0 ? "北京-北京" : "未知地";
    in.birth = {static_cast<int16_t>(Pick(rng, -700, 3000)), static_cast<int16_t>(Pick(rng, 1, 12)),
                static_cast<int16_t>(Pick(rng, 1, 28)), static_cast<int16_t>(Pick(rng, 0, 23)),
                static_cast<int16_t>(Pick(rng, 0, 59))};
    in.isLunar = Pick(rng, 0, 4) == 0;
    in.isMale = static_cast<uint8_t>(Pick(rng, 0, 1));
    in.chartKind = static_cast<uint8_t>(Pick(rng, 0, 2));
    in.longitude = static_cast<float>(Pick(rng, -18000, 18000)) / 100.0f;
    if (Pick(rng, 0, 3) == 0) {
        in.zone = kZones[Pick(rng, 0, std::size(kZones) - 1)];
        in.birth.year = static_cast<int16_t>(Pick(rng, 1900, 2030));
        in.clockReading = static_cast<ClockReading>(Pick(rng, 0, 2));
    }
    if (i % 40 == 0) {  // a clock time New York skipped, or one it repeated, read either way
        in.zone = "America/New_York";
        in.isLunar = 0;
        in.birth = i % 80 == 0 ? MDateTime{2021, 3, 14, 2, 30} : MDateTime{2021, 11, 7, 1, 30};
        in.clockReading = static_cast<ClockReading>(Pick(rng, 1, 2));
    }
    return in;
}

// Nothing, an annual chart (with days and hours or not), or the layers down to a random level.
void CastTime(MZiWeiEx& engine, std::mt19937& rng, int birthYear, int& annual, int& layered)
{
    const int what = Pick(rng, 0, 3);
    if (what == 0) return;
    const MDateTime date = {static_cast<int16_t>(std::min(birthYear + Pick(rng, 1, 90), 9999)),
                            static_cast<int16_t>(Pick(rng, 1, 12)), static_cast<int16_t>(Pick(rng, 1, 28)),
                            static_cast<int16_t>(Pick(rng, 0, 23)), 0};
    if (what == 3) {
        layered += engine.CastLayers(date, static_cast<LayerLevel>(Pick(rng, 0, kLayerLevelCount - 1))) ? 1 : 0;
        return;
    }
    annual += engine.CastAnnual(date, static_cast<uint8_t>(what == 2)) ? 1 : 0;
}

TEST(CastJsonText, SameBytesAsGenericObjects)
{
    MZiWeiEx engine(std::filesystem::temp_directory_path());
    std::mt19937 rng(29);
    int compared = 0, annual = 0, layered = 0, unusual = 0, withPreset = 0, custom = 0;
    for (int i = 0; i < 3000; ++i) {
        engine.FixSettings(RandomSettings(rng));
        const ChartInput in = RandomBirth(rng, i);
        if (!engine.CastNatal(in)) continue;
        CastTime(engine, rng, in.birth.year, annual, layered);
        unusual += engine.birthClock().occurrence != ClockOccurrence::Normal ? 1 : 0;
        (PresetOf(engine.settings()) ? withPreset : custom) += 1;

        std::string direct;
        WriteCastJson(engine, direct);
        const nlohmann::json generic = ReferenceCastJson(engine);
        ASSERT_EQ(direct, JsonText(generic)) << i;

        // A single cast adds the report and the PDF written.
        const std::string report = kNames[i % std::size(kNames)];
        const nlohmann::json pdf = {{"file", "命盘.pdf"}, {"pages", i % 5}};
        const std::string pdfText = JsonText(pdf);
        std::string extended;
        WriteCastJson(engine, extended, {&report, &pdfText});
        nlohmann::json expected = generic;
        expected["report"] = report;
        expected["pdf"] = pdf;
        ASSERT_EQ(extended, JsonText(expected)) << i;
        ++compared;
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(annual, 700);
    EXPECT_GT(layered, 300);
    EXPECT_GT(unusual, 0);
    EXPECT_GT(withPreset, 500);
    EXPECT_GT(custom, 500);
}

// Objects whose members came in any order, and values of every kind, against the generic writer.
TEST(CastJsonText, WriterSortsMembersAndEscapesLikeTheGenericObjects)
{
    const struct {
        const char* what;
        void (*write)(JsonWriter&);
        nlohmann::json expected;
    } cases[] = {
        {"empty object", [](JsonWriter& w) { w.BeginObject(), w.EndObject(); }, nlohmann::json::object()},
        {"empty array", [](JsonWriter& w) { w.BeginArray(), w.EndArray(); }, nlohmann::json::array()},
        {"members out of order",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Member("zeta", 1);
             w.Member("alpha", "甲");
             w.Member("Zeta", true);
             w.Member("quote", std::string("x\\\",}[y"));
             w.Key("mid");
             w.Null();
             w.EndObject();
         },
         {{"zeta", 1}, {"alpha", "甲"}, {"Zeta", true}, {"quote", "x\\\",}[y"}, {"mid", nullptr}}},
        {"nested objects each sorted",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("b");
             w.BeginArray();
             w.BeginObject();
             w.Member("y", -3);
             w.Member("x", "a,b");
             w.EndObject();
             w.Int(7);
             w.EndArray();
             w.Key("a");
             w.BeginObject();
             w.Member("丑", "寅");
             w.Member("子", "亥");
             w.EndObject();
             w.EndObject();
         },
         {{"b", {{{"y", -3}, {"x", "a,b"}}, 7}}, {"a", {{"丑", "寅"}, {"子", "亥"}}}}},
        {"texts needing escapes or repair",
         [](JsonWriter& w) {
             w.BeginArray();
             for (const char* text : kNames) w.Text(text);
             w.EndArray();
         },
         [] {
             nlohmann::json texts = nlohmann::json::array();
             for (const char* text : kNames) texts.push_back(text);
             return texts;
         }()},
        {"numbers",
         [](JsonWriter& w) {
             w.BeginArray();
             for (double d : {116.4, -0.5, 0.0, 1e20, 120.0, static_cast<double>(116.38f)}) w.Double(d);
             w.Int(-9223372036854775807LL);
             w.EndArray();
         },
         {116.4, -0.5, 0.0, 1e20, 120.0, static_cast<double>(116.38f), -9223372036854775807LL}},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter w(out);
        c.write(w);
        w.Finish();
        EXPECT_EQ(out, JsonText(c.expected)) << c.what;
    }
}

// The cast writes its members in order, so it never pays for putting them in order.
TEST(CastJsonText, CastNeedsNoReordering)
{
    MZiWeiEx engine(std::filesystem::temp_directory_path());
    ChartInput in;
    in.name = "张三";
    in.birth = {1988, 6, 15, 13, 10};
    ASSERT_TRUE(engine.CastNatal(in));
    ASSERT_TRUE(engine.CastAnnual({2024, 3, 20, 12, 0}, 1));
    std::string out;
    EXPECT_EQ(WriteCastJson(engine, out), 0);
    ASSERT_TRUE(engine.CastLayers({2024, 3, 20, 12, 0}, LayerLevel::Hour));
    EXPECT_EQ(WriteCastJson(engine, out), 0);
}

}  // namespace
