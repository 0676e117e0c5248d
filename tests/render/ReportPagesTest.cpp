// The chart on PDF pages and the PDF report, read back by poppler: the chart is text and paths
// (its star names are found as text, no raster image is embedded), the chart's Song face is
// embedded, the pages are numbered, A4 and Letter are the sizes a PDF reader reports, and a
// long report stays small.
#include "Poppler.h"
#include "TempHome.h"
#include "drawing/ZiweiexLayout.h"
#include "engine/Ziweiex.h"
#include "render/ChartPages.h"
#include "render/ImageCanvas.h"
#include "render/ImageFiles.h"
#include "render/PainterCanvas.h"
#include "render/ReportPages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Pages : public ::testing::Test {
protected:
    Pages()
    {
        ChartInput in;
        in.name = "张三";
        in.birth = {1984, 2, 5, 12, 30};
        cast = engine.CastNatal(in);
    }
    std::string Save(const QByteArray& bytes, const char* name)
    {
        const std::string path = (home.path() / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return path;
    }
    TempHome home;
    MZiWeiEx engine{home.path()};
    bool cast = false;
};

// A report of `paragraphs` paragraphs of Chinese text.
void FillReport(QTextDocument& document, int paragraphs)
{
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs; ++i) {
        if (i) cursor.insertBlock();
        cursor.insertText(QString::fromUtf8("第%1段：紫微星为帝座，主尊贵；天府星为令星，主财库。命宫有吉星相会，一生多得贵人扶持，"
                                            "财帛宫逢禄存，收入稳定，晚年安乐。")
                              .arg(i + 1));
    }
}

}  // namespace

// On a page the chart is laid out in the screen's units, exactly as on the image.
TEST_F(Pages, PainterCanvasLaysTheChartOutAsTheScreenDoes)
{
    QImage page(2000, 1600, QImage::Format_RGB32);
    QPainter painter(&page);
    PainterCanvas canvas(painter, QRectF(0, 0, 2000, 1600));
    ImageCanvas screen;
    for (int size : {7, 9, 14, 20}) {
        const ChartGeometry onPage = LayoutCanvas(canvas, size);
        const ChartGeometry onScreen = LayoutCanvas(screen, size);
        EXPECT_EQ(onPage.imageWidth, onScreen.imageWidth) << size;
        EXPECT_EQ(onPage.charHeight, onScreen.charHeight) << size;
        EXPECT_EQ(canvas.Height(), screen.Height()) << size;
        // Scaled to fill the width it is given, proportions kept, at the top.
        EXPECT_NEAR(canvas.placed().width(), 2000, 1) << size;
        EXPECT_NEAR(canvas.placed().height() / canvas.placed().width(), double(screen.Height()) / screen.Width(), 1e-9);
        EXPECT_EQ(canvas.placed().top(), 0);
    }
}

TEST_F(Pages, TheChartPdfIsTextAndPathsInTheChartsFace)
{
    ASSERT_TRUE(cast);
    const auto bytes = ChartPdf(engine, Paper::A4);
    ASSERT_TRUE(bytes);
    const std::string pdf = Save(*bytes, "chart.pdf");
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfTextJoined(pdf);
    for (const char* expected : {"紫", "微", "天", "府", "命身", "子女", "94-103", "本命盘"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(PdfImageCount(pdf), 0);
    // Every face the page uses is embedded (the "emb" column of pdffonts).
    std::istringstream fonts(Poppler("pdffonts", {pdf}));
    std::string line;
    int faces = 0;
    for (int n = 0; std::getline(fonts, line); ++n) {
        if (n < 2) continue;
        ++faces;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    EXPECT_GE(faces, 1);

    MZiWeiEx blank(home.path());
    EXPECT_FALSE(ChartPdf(blank, Paper::A4));
}

TEST_F(Pages, TheReportPdfIsNumberedOnA4AndLetter)
{
    ASSERT_TRUE(cast);
    QTextDocument report;
    FillReport(report, 12);
    const struct {
        Paper paper;
        const char* size;
    } papers[] = {{Paper::A4, "595 x 842 pts (A4)"}, {Paper::Letter, "612 x 792 pts (letter)"}};
    for (const auto& p : papers) {
        const auto made = MakeReportPdf({engine, &report, nullptr}, p.paper);
        ASSERT_TRUE(made);
        const std::string pdf = Save(made->bytes, "report.pdf");
        EXPECT_EQ(PdfPages(pdf), made->pages);
        EXPECT_GE(made->pages, 2);
        const std::string info = PdfInfo(pdf);
        EXPECT_NE(info.find(p.size), std::string::npos) << info;
        const std::string text = PdfTextJoined(pdf);
        const std::string last = PageNumberText(made->pages, made->pages).toStdString();
        for (const std::string& expected : {std::string("第 1 页，共"), last, std::string("第12段"),
                                            std::string("出生（排盘用）"), std::string("命盘解析")})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_EQ(PdfImageCount(pdf), 0);
    }
    MZiWeiEx blank(home.path());
    EXPECT_FALSE(MakeReportPdf({blank, &report, nullptr}, Paper::A4));
}

// A hundred pages of report stay a small file: the face is embedded once, as a subset.
TEST_F(Pages, AHundredPagesStayUnderTwoMegabytes)
{
    ASSERT_TRUE(cast);
    QTextDocument report;
    FillReport(report, 3200);
    const auto made = MakeReportPdf({engine, &report, nullptr}, Paper::A4);
    ASSERT_TRUE(made);
    EXPECT_GE(made->pages, 100);
    EXPECT_LT(made->bytes.size(), 2 * 1024 * 1024);
    const std::string pdf = Save(made->bytes, "long.pdf");
    EXPECT_EQ(PdfPages(pdf), made->pages);
    std::cout << "[          ] " << made->pages << " pages, " << made->bytes.size() << " bytes\n";
}

// Files the user names are written whole or not at all, and never through a symlink; pipes and
// devices are written into.
TEST_F(Pages, OutputFilesFollowNoSymlink)
{
    const QByteArray bytes("%PDF-1.4 test");
    const fs::path victim = home.path() / "victim";
    std::ofstream(victim) << "victim";
    const fs::path link = home.path() / "out.pdf";
    fs::create_symlink(victim, link);
    EXPECT_EQ(WriteOutputFile(link, bytes), FileStatus::NotRegular);
    std::string kept;
    std::getline(std::ifstream(victim), kept);
    EXPECT_EQ(kept, "victim");
    EXPECT_TRUE(fs::is_symlink(link));

    const fs::path plain = home.path() / "plain.pdf";
    EXPECT_EQ(WriteOutputFile(plain, bytes), FileStatus::Ok);
    EXPECT_EQ(fs::file_size(plain), static_cast<uintmax_t>(bytes.size()));
    EXPECT_EQ(WriteOutputFile("/dev/null", bytes), FileStatus::Ok);
    EXPECT_NE(WriteOutputFile(home.path() / "no/such/x.pdf", bytes), FileStatus::Ok);
    EXPECT_EQ(WriteOutputFile(home.path(), bytes), FileStatus::NotRegular);
}
