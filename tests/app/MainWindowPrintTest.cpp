// Flow: the PDF report of the chart on show, from the file menu and the report pane's menu, and
// the print previews of the chart, the report and the PDF report.
#include "MainWindowFixture.h"
#include "Poppler.h"
#include "app/ChartImageWidget.h"
#include "app/PaneMenus.h"
#include "base/IniFile.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QTextEdit>

#include <functional>

namespace {

// A fixture over the main-window fixture with helpers for the print tests: it looks up actions by
// object name, builds paths in the test home folder, and queues a handler that opens a print
// preview, counts its pages into previewPages, saves a screenshot and rejects the dialog.
class MainWindowPrint : public MainWindow {
protected:
    QAction* Act(const char* name) { return window->findChild<QAction*>(name); }
    // Returned as a std::string so the path can go straight to the PDF helpers and to the file
    // answers queued on the prompter.
    std::string Written(const char* name) const { return (home.path() / name).string(); }
    // A preview looked at and closed; remembers how many pages it showed.
    void LookAtPreview(const char* shot)
    {
        // Queued before the action is triggered, so the preview that action opens is handled here
        // instead of waiting for a user.
        prompter.dialogs.push_back([this, shot](QDialog& dialog) {
            dialog.resize(900, 700);
            dialog.show();
            // The dialog is shown and events are processed so the preview is laid out before its
            // pages are counted and captured.
            QApplication::processEvents();
            auto* view = dialog.findChild<QPrintPreviewWidget*>();
            // -1 when the dialog holds no preview widget, which fails every lower page bound
            // below.
            previewPages = view ? view->pageCount() : -1;
            SaveScreenshot(dialog, shot);
            return int(QDialog::Rejected);
        });
    }
    // Stays -1 until a queued preview handler has run.
    int previewPages = -1;
};

}  // namespace

TEST_F(MainWindowPrint, ThePdfReportIsSavedUnderThePersonsNameAndHoldsTheCaseComment)
{
    // With no chart cast yet, the export only answers with a message.
    Act("actExportPdf")->trigger();
    EXPECT_EQ(prompter.LastMessage(), "请先排一个本命盘");

    CastExample();
    Control<QTextEdit>("RedtPingYu")->setPlainText("张三的评语：做事稳重。");
    // The answer names 报告 without a suffix; the file is then read back as 报告.pdf.
    prompter.files.push_back({QString::fromStdString(Written("报告")), 1});
    Act("actExportPdf")->trigger();
    // The save dialog is the second-to-last prompt, because the "信息" message that reports the save
    // follows it.
    const Prompt& dialog = prompter.shown[prompter.shown.size() - 2];
    EXPECT_EQ(dialog.kind, "save");
    EXPECT_EQ(dialog.caption, "导出PDF报告");
    EXPECT_TRUE(dialog.details.endsWith("/张三_1984-02-05.pdf")) << dialog.details.toStdString();
    // The proposed folder is the Documents folder, or the home folder when Documents does not
    // exist.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists()) documents = QDir::homePath();
    EXPECT_TRUE(dialog.details.startsWith(documents)) << dialog.details.toStdString();
    EXPECT_EQ(prompter.shown.back().caption, "信息");
    EXPECT_TRUE(prompter.LastMessage().startsWith("已保存！")) << prompter.LastMessage().toStdString();

    const std::string pdf = Written("报告.pdf");
    // This export is expected on a US letter page, 612 by 792 points, while the annual export
    // below is expected on A4.
    EXPECT_NE(PdfInfo(pdf).find("612 x 792 pts (letter)"), std::string::npos) << PdfInfo(pdf);
    const std::string text = PdfTextJoined(pdf);
    for (const char* expected : {"张三 紫微斗数命盘", "出生（输入）", "公历1984-02-05 12:30", "紫微", "命盘解析",
                                 "经济财富", "评语", "张三的评语：做事稳重。", "第 1 页"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("运限"), std::string::npos);  // no annual chart on show
    EXPECT_EQ(PdfImageCount(pdf), 0);

    // The next dialog starts in the folder saved into, in this run and the next.
    prompter.files.push_back({});
    Act("actExportPdf")->trigger();
    EXPECT_EQ(prompter.shown.back().details, QString::fromStdString(Written("张三_1984-02-05.pdf")));
    // The last folder is also written to zdinit.ini, which is why it carries over to the next run.
    EXPECT_EQ(IniFile(home.dat() / "zdinit.ini").ReadString("files", "lastfolder", ""), home.path().string());
}

TEST_F(MainWindowPrint, AnAnnualChartAddsItsTimeLimitsAndTheReportMenuExportsToo)
{
    CastExample();
    // 2026 on the birthday, 2026-02-05: still 乙巳 by the lunar year, which began on 2025-01-29 and
    // ends on 2026-02-16; 乙 transforms 天机, 天梁, 紫微, 太阴.
    Control<QComboBox>("CboY1")->setCurrentIndex(42);
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(window->engine().state(), ChartState::Annual);

    auto* menu = Control<QTextEdit>("Redtziwei")->findChild<RichPaneMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* a : menu->Menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_TRUE(items.join(' ').endsWith("另存为 打印 打印预览 - 导出PDF报告 PDF报告打印预览")) << items.join(' ').toStdString();
    prompter.files.push_back({QString::fromStdString(Written("流年.pdf")), 0});
    menu->Action("导出PDF报告")->trigger();
    const std::string pdf = Written("流年.pdf");
    EXPECT_NE(PdfInfo(pdf).find("(A4)"), std::string::npos);
    const std::string text = PdfTextJoined(pdf);
    // When "运限" is missing, find gives npos, min clamps it to the size and limits is empty, so
    // each check below fails and prints the text.
    const std::string limits = text.substr(std::min(text.find("运限"), text.size()));
    for (const char* expected : {"流年：2026-02-05", "农历2025年十二月十八", "乙巳年，虚岁42", "流年乙干四化：禄天机",
                                 "权天梁", "科紫微", "忌太阴", "流年命宫在巳"})
        EXPECT_NE(limits.find(expected), std::string::npos) << expected << "\n" << limits;
    EXPECT_EQ(text.find("张三的评语"), std::string::npos);  // the comment pane holds only its prompt
}

TEST_F(MainWindowPrint, PrintPreviewsOfTheChartTheReportAndThePdfReport)
{
    Act("actPreviewPdf")->trigger();
    EXPECT_EQ(prompter.LastMessage(), "请先排一个本命盘");
    CastExample();

    // Each action is fetched through a lambda, so it is looked up only after the chart is cast; 99
    // serves as an open upper bound.
    const struct {
        std::function<QAction*()> action;
        const char* caption;
        int fewestPages, mostPages;
        const char* shot;
    } previews[] = {
        {[this] { return Act("actPreviewPdf"); }, "PDF报告打印预览", 3, 99, "print-preview-pdf-report"},
        {[this] { return Control<ChartImageWidget>("Imgziwei")->findChild<ChartImageMenu*>()->Action("打印预览"); },
         "命盘打印预览", 1, 1, "print-preview-chart"},
        {[this] { return Control<QTextEdit>("Redtziwei")->findChild<RichPaneMenu*>()->Action("打印预览"); }, "打印预览", 2,
         99, "print-preview-report"},
    };
    for (const auto& preview : previews) {
        // The handler must be queued before each trigger, because each preview consumes one
        // handler.
        LookAtPreview(preview.shot);
        preview.action()->trigger();
        EXPECT_EQ(prompter.shown.back().kind, "dialog");
        EXPECT_EQ(prompter.shown.back().caption, preview.caption);
        EXPECT_GE(previewPages, preview.fewestPages) << preview.caption;
        EXPECT_LE(previewPages, preview.mostPages) << preview.caption;
    }
}
