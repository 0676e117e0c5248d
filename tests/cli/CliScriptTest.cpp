// qiravel-cli in traditional characters: --script traditional or QIRAVEL_SCRIPT=traditional.
#include "Cli.h"
#include "TempHome.h"

#include <fstream>

namespace {

class CliScript : public ::testing::Test {
protected:
    std::vector<std::string> Cast(std::vector<std::string> extra) const
    {
        std::vector<std::string> args = {"cast", "--name", "余华", "--date", "1984-02-05", "--time", "12:30",
                                         "--sex", "男", "--home", home.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    TempHome home;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CliScript, CastPrintsTheChartInTraditionalCharacters)
{
    const ProcessResult r = Cli(Cast({"--script", "traditional"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 1984-02-05 12:30: 贪狼 and 左辅 in 财帛, 禄存 with 紫微 at 寅, 廉贞 化禄 in 夫妻 (a 甲 year).
    for (const char* word : {"貪狼", "命宮", "祿存", "廉貞", "化祿", "財帛", "子年斗君", "天盤", "公曆", "農曆"})
        EXPECT_TRUE(Has(r.out, word)) << word << "\n" << r.out;
    for (const char* word : {"贪狼", "命宫", "禄存", "廉贞", "鬥君"})
        EXPECT_FALSE(Has(r.out, word)) << word;
    // The name is the user's: 余 is a surname, not 餘.
    EXPECT_TRUE(r.out.starts_with("余华")) << r.out;
}

TEST_F(CliScript, TheEnvironmentChoosesItTooAndTheOptionWins)
{
    const std::vector<std::string> args = Cast({});
    std::vector<std::string> withEnv = {"QIRAVEL_SCRIPT=traditional", QIRAVEL_CLI};
    withEnv.insert(withEnv.end(), args.begin(), args.end());
    const ProcessResult traditional = RunProcess("/usr/bin/env", withEnv);
    ASSERT_EQ(traditional.exitCode, 0) << traditional.err;
    EXPECT_TRUE(Has(traditional.out, "貪狼"));

    withEnv.push_back("--script=simplified");
    const ProcessResult simplified = RunProcess("/usr/bin/env", withEnv);
    ASSERT_EQ(simplified.exitCode, 0) << simplified.err;
    EXPECT_TRUE(Has(simplified.out, "贪狼"));
    EXPECT_EQ(simplified.out, Cli(args).out);
}

// JSON keeps its keys; its string values are converted, the name kept as typed.
TEST_F(CliScript, JsonValuesAreConvertedKeysAreNot)
{
    const nlohmann::json plain = CliJson(Cast({"--json"}));
    const nlohmann::json traditional = CliJson(Cast({"--json", "--script", "traditional"}));
    ASSERT_TRUE(plain.is_object());
    ASSERT_TRUE(traditional.is_object());
    std::vector<std::string> plainKeys, traditionalKeys;
    for (const auto& item : plain.items()) plainKeys.push_back(item.key());
    for (const auto& item : traditional.items()) traditionalKeys.push_back(item.key());
    EXPECT_EQ(plainKeys, traditionalKeys);
    const std::string dump = traditional.dump();
    // The stages and spirits of the cells are named; the stars are numbers.
    EXPECT_TRUE(Has(dump, "\"將軍\""));
    EXPECT_TRUE(Has(dump, "\"歲驛\""));
    EXPECT_FALSE(Has(dump, "\"将军\""));
    EXPECT_TRUE(Has(dump, "\"余华\""));
}

TEST_F(CliScript, OtherCommandsAndErrors)
{
    const ProcessResult terms = Cli({"terms", "2024", "--script", "traditional"});
    ASSERT_EQ(terms.exitCode, 0) << terms.err;
    EXPECT_TRUE(Has(terms.out, "驚蟄"));
    EXPECT_TRUE(Has(terms.out, "穀雨"));
    const ProcessResult calendar = Cli({"--script", "traditional", "calendar", "2024-02"});
    ASSERT_EQ(calendar.exitCode, 0) << calendar.err;
    EXPECT_TRUE(Has(calendar.out, "臘月"));
    // The one error line is in the chosen script too.
    const ProcessResult bad = Cli({"lunar", "1984-13-01", "--script", "traditional"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.starts_with("錯誤：")) << bad.err;
    const ProcessResult unknown = Cli({"lunar", "1984-02-05", "--script", "klingon"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(Has(unknown.err, "traditional")) << unknown.err;
}

}  // namespace
