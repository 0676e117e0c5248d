// qiravel-cli query and cases query, run as a user runs them, on a temporary program folder.
#include "Cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using CliQuery = CliAtHome;

// A refused command: exit 2, nothing on the output, the error stream ending in one "错误：" line.
void ExpectRefused(const ProcessResult& r, const std::string& says)
{
    // Searching back from the second-to-last byte skips the final newline. This finds the newline
    // before the last line; npos means the error is a single line. For "  q\n  ^\n错误：x\n", line
    // becomes "错误：x\n".
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    const auto lastLine = r.err.rfind('\n', r.err.size() - 2);
    const std::string line = r.err.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    EXPECT_EQ(line.rfind("错误：", 0), 0u) << r.err;
    EXPECT_NE(line.find(says), std::string::npos) << r.err;
}

TEST_F(CliQuery, AllConfigurationsGiveCountsWorkedByHand)
{
    // Half are men; 左辅 stands by the month alone, at 辰 in the first month: a twelfth.
    const auto men = Json({"query", "--population", "all", "男"});
    // All configurations total 518400, and the men are half of them: 259200.
    EXPECT_EQ(men["count"], 259200);
    EXPECT_EQ(men["total"], 518400);
    EXPECT_EQ(men["share"], 0.5);
    // The 95% interval must bracket the share.
    EXPECT_LT(men["low"].get<double>(), 0.5);
    EXPECT_GT(men["high"].get<double>(), 0.5);
    EXPECT_EQ(men["query"], "男");
    EXPECT_EQ(men["population"], "all");

    const ProcessResult text = Run({"query", "--population", "all", "--jobs", "1", "左辅 在 辰"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // 左辅 at 辰 is a twelfth of all: 518400 / 12 = 43200, or 8.3333%.
    EXPECT_NE(text.out.find("符合：43200 / 518400 = 8.3333%（95%区间 "), std::string::npos) << text.out;
}

TEST_F(CliQuery, CsvIsOneRowUnderItsHeader)
{
    const ProcessResult r = Run({"query", "--population", "all", "--csv", "--bom", "男 或 女"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // EF BB BF is the UTF-8 byte order mark that --bom asks for, and rows end in CRLF. "男 或 女"
    // matches every configuration, so the share is 1, and the interval's low end is just below 1.
    EXPECT_EQ(r.out, "\xEF\xBB\xBFquery,population,count,total,share,low,high\r\n"
                     "男 或 女,all,518400,518400,1.000000000,0.999992590,1.000000000\r\n");
}

TEST_F(CliQuery, ASampleIsTheSameForTheSameSeedWhateverTheThreads)
{
    const auto one = Json({"query", "--population", "sample:400:1900-2000", "--seed", "5", "--jobs", "1", "紫微 在 命宫三方"});
    const auto two = Json({"query", "--population", "sample:400:1900-2000", "--seed", "5", "--jobs", "2", "紫微 在 命宫三方"});
    // The whole JSON must be identical, so the thread count may change neither the sample nor the
    // count.
    EXPECT_EQ(one, two);
    EXPECT_EQ(one["total"], 400);
    // A sample has birth years: lunar years, so births of 1951–1958 all fall within 1950–1959.
    const auto years = Json({"query", "--population", "sample:300:1951-1958", "生年 1950-1959"});
    // Every sampled birth matches, so count equals the sample size of 300.
    EXPECT_EQ(years["count"], 300);
}

TEST_F(CliQuery, OneBirth)
{
    const auto zhang = Json({"query", "--chart", "--name", "张", "--date", "1984-02-05", "--time", "12:30", "--sex", "男",
                             "紫微 在 迁移 且 化忌 在 田宅 且 金四局"});
    EXPECT_EQ(zhang["matches"], true);
}

TEST_F(CliQuery, RefusalsAreOneLineWithExitCode2)
{
    const ProcessResult parse = Run({"query", "--population", "all", "紫微 在 外宫"});
    // 外 is the sixth character: 紫微, a space, 在, a space, then 外.
    ExpectRefused(parse, "查询条件第6个字符处：「外宫」不是宫位");
    // The query and a caret under the place come first.
    EXPECT_EQ(parse.err.rfind("  紫微 在 外宫\n          ^\n", 0), 0u) << parse.err;

    // All configurations have no birth years, so 生年 needs a sample.
    ExpectRefused(Run({"query", "--population", "all", "生年 1980-1990"}), "「生年」条件不能用于全部组合");
    ExpectRefused(Run({"query", "--population", "some", "男"}), "人群应为 all 或 sample");
    ExpectRefused(Run({"query", "--population", "sample:0:1900-2000", "男"}), "抽样数量");
    ExpectRefused(Run({"query", "--population", "sample:10:2000-1900", "男"}), "起年不能晚于止年");
    ExpectRefused(Run({"query", "男"}), "需要 --population");
    ExpectRefused(Run({"query", "--population", "all", "--bom", "男"}), "--bom 只能与 --csv 同用");
    ExpectRefused(Run({"query", "--population", "all", "--jobs", "0", "男"}), "线程数");
    ExpectRefused(Run({"query", "--population", "all", "--seed", "x", "男"}), "随机种子");
    ExpectRefused(Run({"query", "--population", "all", "男", "女"}), "查询条件只能有一个");
}

TEST_F(CliQuery, HelpDocumentsTheLanguageAsTheReadmeDoes)
{
    const ProcessResult help = Cli({"help", "query"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string marker = "命盘条件（查询语言）";
    // Everything in help from the marker to the end must appear verbatim in the README, under its
    // "Chart queries" heading.
    const auto at = help.out.find(marker);
    ASSERT_NE(at, std::string::npos) << help.out;
    const std::string language = help.out.substr(at);
    std::ifstream readme(QIRAVEL_README);
    std::stringstream text;
    text << readme.rdbuf();
    EXPECT_NE(text.str().find("### Chart queries"), std::string::npos);
    EXPECT_NE(text.str().find(language), std::string::npos) << "README's \"Chart queries\" differs from help query";
}

// Cases added through the command line; the expected hits read off each case's cast chart.
TEST_F(CliQuery, CasesQueryGivesExactlyTheCasesWhoseChartHasIt)
{
    struct Birth {
        const char* date;
        const char* time;
        const char* sex;
    };
    const Birth births[] = {{"1984-02-05", "12:30", "男"}, {"1975-11-20", "08:30", "女"}, {"1990-05-01", "08:30", "男"},
                            {"1962-03-08", "14:45", "女"}, {"1975-11-20", "08:30", "男"}, {"2001-07-15", "02:10", "女"}};
    std::vector<int> expected;
    int number = 0;
    for (const Birth& b : births) {
        const std::vector<std::string> birth = {"--name", "例" + std::to_string(number), "--date", b.date,
                                                "--time", b.time, "--sex", b.sex};
        // Categories alternate by number, 家人 for even and 客户 for odd, so the query runs across
        // more than one category.
        std::vector<std::string> add = {"cases", "add", "--category", number % 2 ? "客户" : "家人"};
        add.insert(add.end(), birth.begin(), birth.end());
        ASSERT_EQ(Run(add).exitCode, 0);
        std::vector<std::string> cast = {"cast"};
        cast.insert(cast.end(), birth.begin(), birth.end());
        const auto chart = Json(cast);
        const auto& lifeStars = chart["palaces"][0]["starNames"];
        // Palace 0 is 命宫, so a case is expected when 紫微 is among its main stars.
        if (std::find(lifeStars.begin(), lifeStars.end(), "紫微") != lifeStars.end()) expected.push_back(number);
        ++number;
    }
    // At least one case must match and at least one must not, so the query has to filter rather
    // than return all or none.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), std::size(births));

    const auto found = Json({"cases", "query", "紫微 在 命宫", "--comment", "--compare"});
    std::vector<int> numbers;
    for (const auto& c : found["cases"]) {
        numbers.push_back(c["number"]);
        EXPECT_EQ(c["comment"], "");
    }
    // The vectors are compared whole, so case numbers must equal the loop counter: from 0, in the
    // order the cases were added.
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(found["count"], expected.size());
    // live and the collection total both count all six cases; with --compare the population total
    // is all 518400 configurations.
    EXPECT_EQ(found["live"], std::size(births));
    EXPECT_EQ(found["collection"]["total"], std::size(births));
    EXPECT_EQ(found["population"]["total"], 518400);

    const ProcessResult text = Run({"cases", "query", "紫微 在 命宫", "--compare"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("共找到" + std::to_string(expected.size()) + "条记录（命例6条）"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("命例中：" + std::to_string(expected.size()) + " / 6 = "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("全部组合："), std::string::npos) << text.out;

    const ProcessResult csv = Run({"cases", "query", "紫微 在 命宫", "--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("编号,姓名,性别,出生,历法,盘式,类别,命宫,身宫,五行局,命宫主星,", 0), 0u) << csv.out;
    // One header line plus one row for each case found.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), static_cast<long>(expected.size() + 1));
    // Each row carries its chart: 命宫主星, the eleventh column, holds 紫微.
    std::istringstream rows(csv.out);
    std::string row;
    // Skip the header.
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        // A plain comma split is used, so the eleventh field (index 10) is 命宫主星.
        ASSERT_GT(fields.size(), 10u) << row;
        EXPECT_NE(fields[10].find("紫微"), std::string::npos) << row;
    }

    // No chart is both male and female, so the count is 0 and the list is empty, with no error.
    const auto none = Json({"cases", "query", "男 且 女"});
    EXPECT_EQ(none["count"], 0);
    EXPECT_TRUE(none["cases"].empty());
    ExpectRefused(Run({"cases", "query", "男 且"}), "「且」之后缺少条件");
    ExpectRefused(Run({"cases", "query", "男", "--csv", "--compare"}), "--compare 不能与 --csv 同用");
}

}  // namespace
