// The pop-up menus of the report and comment panes and of the chart image: editing, saving,
// importing and printing (to PDF files), every question answered by a script.
#include "app/PaneMenus.h"
#include "app/RichTextFiles.h"
#include "app/SaveFolders.h"
#include "base/AtomicFile.h"
#include "engine/Ziweiex.h"
#include "render/ChartPages.h"
#include "render/ImageCanvas.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Joins a name onto the temporary home folder and returns it as a QString, the form that QFile and
// the prompter's scripted file answers take.
QString Path(const TempHome& home, const char* name)
{
    return QString::fromStdString((home.path() / name).string());
}

// Reads at most n leading bytes so a test can check a format signature such as "%PDF" or "{\rtf1".
// A file that cannot be opened yields an empty array, which equals no signature, so a missing file
// fails the expectation rather than throwing.
QByteArray Head(const QString& path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(n);
}

// A printer set to write a PDF file.
std::function<bool(QPrinter&)> PrintTo(const QString& path)
{
    // The lambda captures the path by value, so it outlives this call. Returning true tells the
    // caller the print dialog was accepted, and the printer then writes a PDF file at that path
    // instead of reaching a device.
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

class PaneTest : public ::testing::Test {
protected:
    ScriptedPrompter prompter;
    TempHome home;
    QTextEdit pane;
    // Members are initialised in declaration order, so prompter, home and pane already exist when
    // the menu is built here with references to pane and prompter.
    RichPaneMenu* menu = new RichPaneMenu(pane, prompter, RichPaneKind::Report);

    PaneTest()
    {
        // Builds two paragraphs. "命宫" sits at characters 0–1 in bold blue, and "：紫微 天府" at 2–7 in
        // plain text. A QTextCursor's charFormat at position p is that of character p−1, so probes
        // at 1 and 4 later read 命 and 紫.
        QTextCursor cursor(pane.document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(QColor(0, 0, 255));
        cursor.insertText("命宫", bold);
        // The explicit empty format keeps this run from taking the bold blue format of the text
        // just inserted.
        cursor.insertText("：紫微 天府", QTextCharFormat());
        cursor.insertBlock();
        // The second paragraph holds braces and a backslash, the characters RTF uses for groups
        // and control words, so an RTF round trip has to escape them.
        cursor.insertText("第二段 {括号} \\ 反斜杠");
    }
    // Anchors at the document start and moves n characters with KeepAnchor. setTextCursor then
    // makes this the pane's selection, which the menu acts on. For example, SelectFirst(2) selects
    // 命宫.
    void SelectFirst(int n)
    {
        QTextCursor cursor(pane.document());
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, n);
        pane.setTextCursor(cursor);
    }
};

}  // namespace

TEST_F(PaneTest, MenuItemsInOrderWithSeparators)
{
    QStringList items;
    // Separators are recorded as "-", so the expected string checks the grouping of the items as
    // well as their order.
    for (const QAction* a : menu->Menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items.join(' '), "撤销 - 复制 粘贴 剪切 删除 全选 - 设置选中文本 - 导入命稿 另存为 打印 打印预览");
    QTextEdit comment;
    RichPaneMenu commentMenu(comment, prompter, RichPaneKind::Comment);
    // The comment pane's menu has no import item but still prints.
    EXPECT_EQ(commentMenu.Action("导入命稿"), nullptr);
    EXPECT_NE(commentMenu.Action("打印"), nullptr);

    // The menu is never shown, so it is sized here to lay out its items before the screenshot is
    // taken.
    menu->Menu()->adjustSize();
    SaveScreenshot(*menu->Menu(), "pane-menu");
}

TEST_F(PaneTest, EditingActions)
{
    // The steps depend on their order: delete removes the selected 命宫 and undo brings it back.
    // Select all and cut then empty the pane, and paste restores it from what the cut put on the
    // clipboard.
    SelectFirst(2);
    menu->Action("复制")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "命宫");
    menu->Action("删除")->trigger();
    EXPECT_TRUE(pane.toPlainText().startsWith("：紫微"));
    menu->Action("撤销")->trigger();
    EXPECT_TRUE(pane.toPlainText().startsWith("命宫："));
    menu->Action("全选")->trigger();
    EXPECT_EQ(pane.textCursor().selectedText().size(), pane.toPlainText().size());
    menu->Action("剪切")->trigger();
    EXPECT_TRUE(pane.toPlainText().isEmpty());
    menu->Action("粘贴")->trigger();
    EXPECT_TRUE(pane.toPlainText().startsWith("命宫："));
}

TEST_F(PaneTest, FormatSelection)
{
    pane.moveCursor(QTextCursor::End);
    // The cursor is at the end with no selection, so FormatSelection returns without asking. The
    // empty prompter.shown proves no font or colour dialog appeared.
    menu->FormatSelection();  // nothing selected: no dialog
    EXPECT_TRUE(prompter.shown.empty());

    SelectFirst(4);
    QFont font("Serif");
    font.setPointSize(20);
    font.setItalic(true);
    prompter.fonts.push_back(font);
    prompter.colours.push_back(QColor(200, 0, 0));
    menu->Action("设置选中文本")->trigger();
    // SelectFirst(4) covers characters 0–3. Position 3 reads character 2 ("："), which lies inside
    // the selection. Position 6 reads character 5, the space, which lies outside it.
    QTextCursor probe(pane.document());
    probe.setPosition(3);
    EXPECT_TRUE(probe.charFormat().fontItalic());
    EXPECT_EQ(probe.charFormat().fontPointSize(), 20);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(200, 0, 0));
    probe.setPosition(6);
    EXPECT_FALSE(probe.charFormat().fontItalic());
}

TEST_F(PaneTest, SaveAsTextLeavesThePaneRich)
{
    // With filter 1 and no extension typed, the file is written as 评语.txt in plain text, with "\n"
    // between paragraphs. The pane itself keeps its bold run and still accepts rich text.
    prompter.files.push_back({Path(home, "评语"), 1});
    menu->SaveAs();
    EXPECT_EQ(prompter.LastMessage(), "已保存！");
    QFile file(Path(home, "评语.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "命宫：紫微 天府\n第二段 {括号} \\ 反斜杠");
    QTextCursor probe(pane.document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(pane.acceptRichText());
}

// Saved as RTF and imported again: text, paragraphs, bold and colour come back.
TEST_F(PaneTest, RtfRoundTripThroughImport)
{
    // Filter 0 writes RTF. The typed "报告.rtf" is written as is, not as 报告.rtf.rtf.
    prompter.files.push_back({Path(home, "报告.rtf"), 0});  // a typed extension is not doubled
    menu->SaveAs();
    EXPECT_EQ(prompter.LastMessage(), "已保存！");
    EXPECT_EQ(Head(Path(home, "报告.rtf"), 6), "{\\rtf1");

    // The original text is kept before the pane is overwritten, so the import has to restore it
    // exactly.
    const QString original = pane.toPlainText();
    pane.setPlainText("别的内容");
    prompter.files.push_back({Path(home, "报告.rtf"), 0});
    menu->Action("导入命稿")->trigger();
    EXPECT_EQ(pane.toPlainText(), original);
    QTextCursor probe(pane.document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0, 0, 255));
    probe.setPosition(4);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
    // Two blocks mean the paragraph break survived the round trip as well as the formats.
    EXPECT_EQ(pane.document()->blockCount(), 2);
}

// The comment pane's font is given in pixels (宋体 14 pixels): 10.5 points in the RTF.
TEST_F(PaneTest, RtfSizeOfAPixelSizedPane)
{
    // With a pixel size set, QFont reports point size −1. RTF gives sizes in half points, so 14 px
    // at 96 dpi is 14 × 72 / 96 = 10.5 pt, written \fs21. The "\fs-" check rules out writing the
    // −1.
    QFont font = pane.font();
    font.setPixelSize(14);
    pane.setFont(font);
    prompter.files.push_back({Path(home, "评语"), 0});
    menu->SaveAs();
    const QByteArray rtf = Head(Path(home, "评语.rtf"), 4096);
    EXPECT_TRUE(rtf.contains("\\fs21")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\fs-")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'c3\\'fc")) << rtf.toStdString();  // 命 in GBK
}

TEST_F(PaneTest, ImportPlainTextAndFailures)
{
    QFile gbk(Path(home, "旧稿.txt"));
    ASSERT_TRUE(gbk.open(QIODevice::WriteOnly));
    gbk.write("\xc3\xfc\xb9\xac\r\n\xd7\xcf\xce\xa2");  // 命宫 / 紫微 in GBK, CR LF lines
    gbk.close();
    prompter.files.push_back({gbk.fileName(), 1});
    // A plain-text file is decoded from GBK, CR LF becomes one paragraph break, and the text comes
    // in black.
    menu->ImportReport();
    EXPECT_EQ(pane.toPlainText(), "命宫\n紫微");
    QTextCursor probe(pane.document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::black));

    // A missing file gives exactly one message, captioned 重试一次.
    prompter.files.push_back({Path(home, "没有这个文件.rtf"), 0});
    menu->ImportReport();
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(prompter.shown.back().caption, "重试一次");
    EXPECT_EQ(prompter.LastMessage(), "导入文件出错,请重试一次");

    // A file named .rtf without an RTF header is refused as well, adding a second message.
    QFile notRtf(Path(home, "假的.rtf"));
    ASSERT_TRUE(notRtf.open(QIODevice::WriteOnly));
    notRtf.write("plain words");
    notRtf.close();
    prompter.files.push_back({notRtf.fileName(), 0});
    menu->ImportReport();
    EXPECT_EQ(prompter.Messages().size(), 2);

    // An empty file answer means the dialog was cancelled, so no message is added.
    prompter.files.push_back({});  // cancelled
    menu->ImportReport();
    EXPECT_EQ(prompter.Messages().size(), 2);
}

// Damaged RTF never aborts the program: random bytes after the header, runaway nesting,
// truncated escapes.
TEST(RichTextFiles, DamagedRtfIsReadOrRefused)
{
    TempHome home;
    const QString path = Path(home, "bad.rtf");
    // The fixed seed makes the 200 random samples the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(15);
    std::vector<QByteArray> samples = {"{\\rtf1" + QByteArray(100000, '{'), "{\\rtf1\\'", "{\\rtf1\\u", "{\\rtf1\\u-99999999999",
                                       "{\\rtf1{\\colortbl\\red300;}\\cf5 x\\cf-3 y}", "{\\rtf1\\uc99999\\u21629"};
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes = "{\\rtf1";
        // random() % 20 indexes characters 0–19 of the literal, which are exactly its 20 visible
        // characters, never the terminating null.
        for (int k = 0; k < 300; ++k) bytes += "{}\\'abu0123456789 ;x"[random() % 20];
        samples.push_back(bytes);
    }
    for (const QByteArray& sample : samples) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sample);
        file.close();
        QTextDocument document;
        // The result is ignored here: the loop passes as long as no sample crashes or hangs the
        // reader.
        LoadRichText(document, path, RichTextFormat::Rtf);
    }
    QTextDocument document;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1" + QByteArray(100000, '{'));
    file.close();
    // Runaway nesting in particular must be refused, not read.
    EXPECT_FALSE(LoadRichText(document, path, RichTextFormat::Rtf));
}

TEST_F(PaneTest, SaveFailureIsReported)
{
    // The folder does not exist, so writing fails and the error is shown under the caption 错误.
    prompter.files.push_back({Path(home, "no/such/folder/x"), 0});
    menu->SaveAs();
    EXPECT_EQ(prompter.shown.back().caption, "错误");
    EXPECT_TRUE(prompter.LastMessage().startsWith("保存文件出错"));
}

TEST_F(PaneTest, PrintToPdf)
{
    // Answering No shows only the question and prints nothing.
    prompter.answers.push_back(false);  // "准备开始打印吗?" No
    menu->Print();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "打印");
    EXPECT_EQ(prompter.shown[0].text, "准备开始打印吗?");

    const QString pdf = Path(home, "report.pdf");
    prompter.answers.push_back(true);
    prompter.prints.push_back(PrintTo(pdf));
    menu->Action("打印")->trigger();
    EXPECT_EQ(Head(pdf, 4), "%PDF");
    // A successful print shows no message at all.
    EXPECT_TRUE(prompter.Messages().isEmpty());

    prompter.answers.push_back(true);
    // A PDF cannot be created in a folder that does not exist, so the print fails and reports the
    // printing error.
    prompter.prints.push_back(PrintTo(Path(home, "no/such/folder/report.pdf")));
    menu->Print();
    EXPECT_EQ(prompter.shown.back().caption, "打印错误");
    EXPECT_EQ(prompter.LastMessage(), "打印错误，请检查打印设备！");
}

namespace {

// The chart of 张三, born 1984-02-05 12:30, as the window shows it at font size 9.
class ChartMenuTest : public ::testing::Test {
protected:
    ScriptedPrompter prompter;
    TempHome home;
    QLabel widget;
    ImageCanvas canvas;
    MZiWeiEx engine{home.path()};
    SaveFolders folders;
    // The image lambda captures this and reads the canvas on each call, so the menu always sees
    // the chart as currently drawn. The font size is fixed at 9.
    ChartImageMenu* menu =
        new ChartImageMenu(widget, prompter, folders, {engine, [this] { return canvas.image(); }, [] { return 9; }});

    ChartMenuTest()
    {
        // Casts 张三's chart onto the canvas, which gives the image and the name and date the save
        // dialog proposes.
        engine.AttachImage(canvas, 9);
        ChartInput input;
        input.name = "张三";
        input.birth = {1984, 2, 5, 12, 30};
        engine.CastNatal(input);
    }
    QImage chart() const { return canvas.image(); }
};

}  // namespace

TEST_F(ChartMenuTest, ItemsAndCopy)
{
    QStringList items;
    for (const QAction* a : menu->Menu()->actions()) items << a->text();
    EXPECT_EQ(items.join(' '), "复制 另存为... 打印 打印预览");
    menu->Action("复制")->trigger();
    // The clipboard image is converted to RGB32 before comparing, since QImage equality also
    // depends on the format.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), chart());
}

TEST_F(ChartMenuTest, SaveInEachFormat)
{
    // The filters are 0 BMP, 1 JPEG, 2 PNG, 3 PNG at twice the size, 4 PNG sized for A4, and 5
    // PDF. A scale of 0 marks the rows checked another way.
    const struct {
        const char* typed;
        int filter;
        const char* written;
        const char* format;  // as Qt's image reader names it; empty for PDF
        double scale;        // of the image's width to the screen's
    } rows[] = {
        {"chart", 0, "chart.bmp", "bmp", 1},
        {"chart", 1, "chart.jpg", "jpeg", 1},
        {"chart.png", 2, "chart.png", "png", 1},
        {"chart2", 3, "chart2.png", "png", 2},
        {"chart-a4", 4, "chart-a4.png", "png", 0},  // 180 mm of an A4 page at 300 dpi
        {"chart", 5, "chart.pdf", "", 0},
    };
    for (const auto& r : rows) {
        prompter.files.push_back({Path(home, r.typed), r.filter});
        menu->SaveAs();
        EXPECT_EQ(prompter.shown.back().caption, "信息") << r.written;
        EXPECT_EQ(prompter.LastMessage(), "已保存！");
        const QString written = Path(home, r.written);
        if (*r.format) {
            QImageReader reader(written);
            EXPECT_EQ(reader.format(), r.format) << r.written;
            const QImage image = reader.read();
            if (r.scale > 0) {
                EXPECT_EQ(image.size(), chart().size() * r.scale) << r.written;
                // dotsPerMeterX × 0.0254 converts to dots per inch. Scale 2 doubles both the pixel
                // size and the 96 dpi, giving 192.
                EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 96 * r.scale, 1) << r.written;
            } else {
                // 180 mm at 300 dpi is 180 / 25.4 × 300 ≈ 2126 pixels wide, allowed within 20.
                EXPECT_NEAR(image.width(), 180 / 25.4 * 300, 20) << r.written;
                EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 1) << r.written;
            }
        } else {
            EXPECT_EQ(Head(written, 4), "%PDF");
        }
    }
    // The dialog says what it offers, and proposes the person's name and birth date in the
    // user's own folders rather than the working folder; from then on it starts in the folder
    // last saved into.
    EXPECT_EQ(prompter.shown[0].caption, "命盘另存为图片或PDF");
    const QString proposed = prompter.shown[0].details;
    EXPECT_TRUE(proposed.endsWith("/张三_1984-02-05")) << proposed.toStdString();
    EXPECT_TRUE(proposed.startsWith(QDir::homePath())) << proposed.toStdString();
    // Each save shows its dialog and then a message, so shown[2] is the second dialog. It starts
    // in home, the folder saved into first.
    EXPECT_EQ(prompter.shown[2].details, Path(home, "张三_1984-02-05"));

    // Without a chart the name is "命盘".
    MZiWeiEx blank(home.path());
    QLabel other;
    ChartImageMenu unnamed(other, prompter, folders, {blank, [this] { return canvas.image(); }, [] { return 9; }});
    // The cancelled answer writes nothing; only the proposed name is checked.
    prompter.files.push_back({});
    unnamed.SaveAs();
    EXPECT_EQ(prompter.shown.back().details, Path(home, "命盘"));
}

// Files: the PDF export writes through fresh temporary names beside the chosen file. Symlinks
// planted at the old fixed name "chart.pdf.part" and at every temporary name the export may try
// are never followed: the files they point at stay as they were. With every name taken the
// export fails and says so; a symlink as the chosen file itself is neither followed nor replaced.
TEST_F(ChartMenuTest, PdfExportFollowsNoPlantedSymlink)
{
    namespace fs = std::filesystem;
    const fs::path target = home.path() / "chart.pdf";
    const fs::path victims = home.path() / "elsewhere";
    fs::create_directory(victims);
    const auto victim = [&](int n) { return victims / ("victim" + std::to_string(n)); };
    // Writes "victim" into a file in the separate folder, clears the name, and plants a symlink
    // there that points at that file.
    const auto plantAt = [&](const fs::path& name, int n) {
        std::ofstream(victim(n)) << "victim";
        fs::remove(name);
        fs::create_symlink(victim(n), name);
    };
    // Passes only if every file in that folder still starts with the line "victim".
    const auto untouched = [&] {
        for (const auto& entry : fs::directory_iterator(victims)) {
            std::ifstream in(entry.path());
            std::string text;
            std::getline(in, text);
            if (text != "victim") return false;
        }
        return true;
    };
    // Temporary names from a counter 1, 2, 3 … for each export.
    uint64_t counter = 0;
    // Installs a temporary-name source that counts up from the shared counter, and clears it on
    // destruction, even when an assertion leaves the test early.
    struct CountedNames {
        explicit CountedNames(uint64_t& n) { SetTempNameSource([&n] { return ++n; }); }
        ~CountedNames() { SetTempNameSource({}); }
    } names(counter);
    const auto exportPdf = [&] {
        // The counter is reset so each export tries names 1, 2, 3 … again.
        counter = 0;
        prompter.files.push_back({Path(home, "chart"), 5});
        menu->SaveAs();
    };

    plantAt(home.path() / "chart.pdf.part", 0);
    // Names 1 to kTempNameAttempts−1 are taken, leaving only the last attempt free. The export has
    // to step past every planted link and succeed on that last name.
    for (int n = 1; n < kTempNameAttempts; ++n) plantAt(TempNameBeside(target, n), n);
    exportPdf();
    EXPECT_EQ(prompter.LastMessage(), "已保存！");
    EXPECT_EQ(Head(Path(home, "chart.pdf"), 4), "%PDF");
    EXPECT_TRUE(untouched());

    // With the last name taken too, every attempt meets a symlink and the export fails.
    // symlink_status shows that not even a dangling link is left at the target.
    plantAt(TempNameBeside(target, kTempNameAttempts), kTempNameAttempts);
    fs::remove(target);
    exportPdf();
    EXPECT_EQ(prompter.shown.back().caption, "错误");
    EXPECT_TRUE(prompter.LastMessage().startsWith("保存文件出错")) << prompter.LastMessage().toStdString();
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(untouched());

    // The temporary names are cleared so the export could proceed. The link is then planted at the
    // chosen file itself, which must be refused by name and left in place.
    for (int n = 1; n <= kTempNameAttempts; ++n) fs::remove(TempNameBeside(target, n));
    plantAt(target, 99);
    exportPdf();
    EXPECT_EQ(prompter.LastMessage(), "保存文件出错，文件没有保存：" + Path(home, "chart.pdf") +
                                          "（目标是符号链接、文件夹或特殊文件，未经由它读写）");
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(untouched());
}

// Files: in every format the chart is saved through the safe writer; a symlink as the chosen
// file is refused, and the file it points at stays as it was.
TEST_F(ChartMenuTest, SaveNeverWritesThroughASymlink)
{
    namespace fs = std::filesystem;
    const fs::path victim = home.path() / "victim.txt";
    const struct {
        int filter;
        const char* written;
    } rows[] = {{0, "chart.bmp"}, {1, "chart.jpg"}, {2, "chart.png"}, {3, "chart.png"}, {4, "chart.png"}, {5, "chart.pdf"}};
    for (const auto& r : rows) {
        std::ofstream(victim) << "victim";
        fs::remove(home.path() / r.written);
        fs::create_symlink(victim, home.path() / r.written);
        prompter.files.push_back({Path(home, "chart"), r.filter});
        menu->SaveAs();
        EXPECT_EQ(prompter.shown.back().caption, "错误") << r.written;
        EXPECT_TRUE(fs::is_symlink(home.path() / r.written)) << r.written;
        std::ifstream in(victim);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "victim") << r.written;
    }
}

TEST_F(ChartMenuTest, PrintRectangleAndPrintToPdf)
{
    // The page width less 8 at each side sets the printed width: 4800 gives 4784 (8 to 4791
    // inclusive) and 816 gives 800, both starting 30 down.
    EXPECT_EQ(ChartPrintRect(4800), QRect(QPoint(8, 30), QPoint(4791, 3846)));  // (8, 30)-(4792, 3847) exclusive
    EXPECT_EQ(ChartPrintRect(816), QRect(8, 30, 800, 638));

    const QString pdf = Path(home, "chart-print.pdf");
    prompter.answers.push_back(true);
    prompter.prints.push_back(PrintTo(pdf));
    menu->Print();
    EXPECT_EQ(Head(pdf, 4), "%PDF");
    EXPECT_TRUE(prompter.Messages().isEmpty());

    prompter.answers.push_back(true);
    prompter.prints.push_back(PrintTo(Path(home, "no/such/folder/chart.pdf")));
    menu->Print();
    EXPECT_EQ(prompter.shown.back().caption, "打印错误");
    // A chart printing failure has wording of its own, different from the pane's.
    EXPECT_EQ(prompter.LastMessage(), "请检查打印机能否正常工作！");

    prompter.answers.push_back(true);
    prompter.prints.push_back([](QPrinter&) { return false; });  // print dialog cancelled
    // A print callable returning false means the dialog was cancelled, so the message count must
    // stay as it was.
    const size_t before = prompter.Messages().size();
    menu->Print();
    EXPECT_EQ(static_cast<size_t>(prompter.Messages().size()), before);
}
