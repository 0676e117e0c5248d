// What qiravel-cli writes besides the chart text: the chart image, the report and clicks.
#include "Poppler.h"
#include "RunProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kBirth = {"--name", "张三", "--date", "1984-02-05", "--time", "12:30", "--sex", "男"};

class CliChartOutput : public ::testing::Test {
protected:
    ProcessResult Run(const std::string& command, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {command};
        args.insert(args.end(), kBirth.begin(), kBirth.end());
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("--home");
        args.push_back(home.path().string());
        return RunProcess(QIRAVEL_CLI, args);
    }
    std::string Path(const std::string& name) const { return (home.path() / name).string(); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempHome home;
};

}  // namespace

TEST_F(CliChartOutput, WritesTheChartImageInThreeFormats)
{
    const auto r = Run("cast", {"--png", Path("c.png"), "--bmp", Path("c.bmp"), "--jpg", Path("c.jpg"), "--font-size", "14"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Read(Path("c.png")).substr(1, 3), "PNG");
    EXPECT_EQ(Read(Path("c.bmp")).substr(0, 2), "BM");
    EXPECT_EQ(Read(Path("c.jpg")).substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_NE(r.out.find("命身"), std::string::npos);  // the chart text is still printed
}

TEST_F(CliChartOutput, RefusesBadImageOptions)
{
    EXPECT_EQ(Run("cast", {"--png", Path("c.png"), "--font-size", "30"}).exitCode, 2);
    EXPECT_EQ(Run("cast", {"--png", Path("c.png"), "--highlight", "午宫X"}).exitCode, 2);
    const auto unwritable = Run("cast", {"--png", Path("no-such-folder/c.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("无法写入图像文件"), std::string::npos);
}

TEST_F(CliChartOutput, PrintsTheReport)
{
    const auto r = Run("cast", {"--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("  排盘设置：默认（本程序）（", 0), 0u) << r.out.substr(0, 80);
    EXPECT_NE(r.out.find("）\n  命主(甲子)屋上之鼠"), std::string::npos) << r.out.substr(0, 400);
    size_t at = 0;
    for (const char* heading : {"经济财富：", "事业地位：", "婚姻择偶：", "体质健康：", "祖业房产：", "父母家人：",
                                "子女后代：", "人际交往："}) {
        const size_t found = r.out.find(std::string("\n") + heading + "\n", at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found + 1;
    }
    const auto json = nlohmann::json::parse(Run("cast", {"--report", "--json"}).out);
    EXPECT_EQ(json["report"], r.out);
}

// With an annual chart the report goes on with the decade and the year, and the natal sections
// stay as they were, byte for byte. 1984-02-05 12:30, a man: in 2026 (丙午) he is 43, in the
// decade of 乙亥 at his 田宅宫 (金四局: 申 4–13 … 亥 34–43).
TEST_F(CliChartOutput, AnAnnualChartAddsTheDecadeAndYearReadings)
{
    const auto natal = Run("cast", {"--report"});
    ASSERT_EQ(natal.exitCode, 0) << natal.err;
    EXPECT_EQ(natal.out.find("大限运势："), std::string::npos);
    for (const char* date : {"2026-06-01T12:00", "1995-03-01T08:00"}) {
        const auto annual = Run("cast", {"--annual", date, "--report"});
        ASSERT_EQ(annual.exitCode, 0) << annual.err;
        ASSERT_EQ(annual.out.rfind(natal.out, 0), 0u) << "the natal report is unchanged by --annual " << date;
        const std::string period = annual.out.substr(natal.out.size());
        EXPECT_EQ(period.rfind("\n大限运势：\n", 0), 0u) << period.substr(0, 60);
        EXPECT_NE(period.find("\n流年运势：\n"), std::string::npos);
    }
    const auto annual = Run("cast", {"--annual", "2026-06-01T12:00", "--report"});
    EXPECT_NE(annual.out.find("☆虚岁34至43岁的大限，大限命宫在本命田宅宫（乙亥）。"), std::string::npos);
    EXPECT_NE(annual.out.find("☆丙午年，虚岁43，流年命宫在午，落本命夫妻宫"), std::string::npos);
    const auto json = nlohmann::json::parse(Run("cast", {"--annual", "2026-06-01T12:00", "--report", "--json"}).out);
    EXPECT_EQ(json["report"], annual.out);
}

// The patterns of the chart in its JSON: 七杀 at 申 in 命宫 makes 杀破狼 and 七杀朝斗, each resting
// on 命宫 alone.
TEST_F(CliChartOutput, TheJsonNamesThePatterns)
{
    const auto json = nlohmann::json::parse(Run("cast", {"--json"}).out);
    ASSERT_TRUE(json.contains("patterns"));
    const auto& patterns = json["patterns"];
    ASSERT_EQ(patterns.size(), 2u) << patterns.dump();
    EXPECT_EQ(patterns[0]["name"], "杀破狼");
    EXPECT_EQ(patterns[1]["name"], "七杀朝斗");
    EXPECT_EQ(patterns[1]["palaces"], nlohmann::json::array({0}));
    EXPECT_NE(patterns[1]["source"].get<std::string>().find("《紫微斗数全书"), std::string::npos);
    // The same birth read as a woman has the same patterns; the report follows her sex.
    const auto woman = RunProcess(QIRAVEL_CLI, {"cast", "--name", "李四", "--date", "1984-02-05", "--time", "12:30", "--sex",
                                                "女", "--json", "--report", "--home", home.path().string()});
    const auto w = nlohmann::json::parse(woman.out);
    EXPECT_EQ(w["patterns"], patterns);
    EXPECT_EQ(w["report"].get<std::string>().find("男命"), std::string::npos);
}

TEST_F(CliChartOutput, WritesTheFormattedReport)
{
    const auto r = Run("cast", {"--report-html", Path("report.html")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string html = Read(Path("report.html"));
    EXPECT_NE(html.find("经济财富："), std::string::npos);
    EXPECT_NE(html.find("font-weight:700"), std::string::npos);
    EXPECT_NE(html.find("color:#0000ff"), std::string::npos);
}

TEST_F(CliChartOutput, ClicksReadStarsAndPickPalaces)
{
    // The centre of the image is the centre box; a point near the top left corner is the
    // first star of the 巳 cell; a point low in that cell picks the palace.
    const auto centre = nlohmann::json::parse(Run("click", {"--x", "296", "--y", "216", "--json"}).out);
    EXPECT_EQ(centre["result"], 1);
    const auto star = nlohmann::json::parse(Run("click", {"--x", "4", "--y", "4", "--json"}).out);
    EXPECT_EQ(star["result"], 0);
    EXPECT_EQ(star["text"].get<std::string>().rfind("巨门星-", 0), 0u);
    const auto palace = nlohmann::json::parse(Run("click", {"--x", "60", "--y", "80", "--json"}).out);
    EXPECT_EQ(palace["result"], 3);
    EXPECT_EQ(palace["highlighted"], 6);  // 巳
    const auto text = Run("click", {"--x", "4", "--y", "4"});
    EXPECT_EQ(text.out.rfind("0 简介\n巨门星-", 0), 0u) << text.out;
    EXPECT_EQ(Run("click", {"--x", "4"}).exitCode, 2);
}

// Files: an output file that is not a regular file is written into, never replaced.
TEST_F(CliChartOutput, WritesIntoAFifoAndDevicesWithoutReplacingThem)
{
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int rd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int wr = ::open(fifo.c_str(), O_WRONLY);  // keeps the reader from an early end
    ASSERT_GE(rd, 0);
    ASSERT_GE(wr, 0);
    ::fcntl(rd, F_SETFL, 0);
    std::string data;
    std::thread reader([&] {
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(rd, buffer, sizeof buffer)) > 0;) data.append(buffer, static_cast<size_t>(n));
    });
    const auto r = Run("cast", {"--png", fifo});
    ::close(wr);
    reader.join();
    ::close(rd);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(data.substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

    const auto null = Run("cast", {"--png", "/dev/null", "--report-html", "/dev/null"});
    EXPECT_EQ(null.exitCode, 0) << null.err;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    // A failed write says so once, in this program's words only.
    const auto full = Run("cast", {"--png", "/dev/full"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "无法写入图像文件：/dev/full\n");
}

// Files: a folder whose name is not UTF-8 (GBK "命例" here, as a Chinese Windows disk may hold)
// takes the image and the report; the path is never passed through a text conversion.
TEST_F(CliChartOutput, WritesIntoAFolderWhoseNameIsNotUtf8)
{
    const std::string folder = Path("\xc3\xfc\xc0\xfd");
    fs::create_directory(folder);
    const auto r = Run("cast", {"--png", folder + "/a.png", "--report-html", folder + "/r.html"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Read(folder + "/a.png").substr(1, 3), "PNG");
    EXPECT_NE(Read(folder + "/r.html").find("<html"), std::string::npos);
}

// Files: a symlink at the output name is neither followed nor replaced (QSaveFile followed it).
TEST_F(CliChartOutput, ASymlinkAtTheOutputNameIsRefused)
{
    const std::string victim = Path("victim.txt");
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, Path("c.png"));
    const auto r = Run("cast", {"--png", Path("c.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(Path("c.png")));
}

// The PDF report: the chart as text, the header, the report; --json names what was written;
// --paper Letter; failures are one Chinese line and exit code 1, bad options exit code 2.
TEST_F(CliChartOutput, WritesThePdfReport)
{
    const auto r = Run("cast", {"--pdf", Path("张三.pdf"), "--json", "--annual", "2026-12-09T10:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["pdf"]["file"], Path("张三.pdf"));
    EXPECT_EQ(json["pdf"]["paper"], "A4");
    EXPECT_EQ(json["pdf"]["bytes"].get<size_t>(), fs::file_size(Path("张三.pdf")));
    EXPECT_EQ(json["pdf"]["pages"].get<int>(), PdfPages(Path("张三.pdf")));
    EXPECT_GE(json["pdf"]["pages"].get<int>(), 3);
    const std::string text = PdfTextJoined(Path("张三.pdf"));
    for (const char* expected : {"张三 紫微斗数命盘", "出生（输入）", "排盘设置", "紫", "43岁流年命盘", "命主(甲子)屋上之鼠",
                                 "运限", "丙午年"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(PdfImageCount(Path("张三.pdf")), 0);

    const auto letter = Run("cast", {"--pdf", Path("letter.pdf"), "--paper", "Letter"});
    ASSERT_EQ(letter.exitCode, 0) << letter.err;
    EXPECT_NE(letter.out.find("命身"), std::string::npos);  // the chart text is still printed
    EXPECT_NE(PdfInfo(Path("letter.pdf")).find("(letter)"), std::string::npos);

    EXPECT_EQ(Run("cast", {"--pdf", Path("x.pdf"), "--paper", "A3"}).exitCode, 2);
    EXPECT_EQ(Run("cast", {"--paper", "A4"}).exitCode, 2);
    const auto unwritable = Run("cast", {"--pdf", Path("no-such-folder/x.pdf")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.err.rfind("无法写入PDF文件：", 0), 0u) << unwritable.err;
    EXPECT_EQ(std::count(unwritable.err.begin(), unwritable.err.end(), '\n'), 1);
    EXPECT_TRUE(unwritable.out.empty());
}

// Files: a symlink planted at the PDF's name is neither followed nor replaced.
TEST_F(CliChartOutput, ThePdfIsNeverWrittenThroughASymlink)
{
    std::ofstream(Path("victim")) << "victim";
    fs::create_symlink(Path("victim"), Path("report.pdf"));
    const auto r = Run("cast", {"--pdf", Path("report.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("符号链接"), std::string::npos) << r.err;
    EXPECT_EQ(Read(Path("victim")), "victim");
    EXPECT_TRUE(fs::is_symlink(Path("report.pdf")));
    // Nothing is left beside it either.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.path())) ++files;
    EXPECT_EQ(files, 3);  // dat, victim, report.pdf
}
