#include "cli/CliReport.h"

#include "cli/CliGui.h"
#include "cli/CliArgs.h"
#include "reading/Decziwei.h"
#include "reading/PeriodReport.h"
#include "render/ImageFiles.h"
#include "render/ReportDocument.h"

#include <QTextDocument>

#include <iostream>

namespace {

constexpr int kReportPointSize = 11;

bool WriteHtml(const QTextDocument& document, const std::string& path)
{
    return WriteOutputFile(std::filesystem::path(path), document.toHtml().toUtf8()) == FileStatus::Ok;
}

// The report text with its headings: the natal report, then, for an annual chart, the readings
// of its decade and year.
std::pair<std::string, std::vector<std::string>> ReportText(const MZiWeiEx& engine)
{
    ChartData chart;
    ChartSettings settings;
    engine.CopyChart(chart, settings);
    const bool male = engine.input().isMale != 0;
    MDecZiWei builder;
    builder.BuildReport(chart, settings, male, BirthClockLines(engine.birthClock()));
    std::string text = builder.LastReport();
    std::vector<std::string> headings = MDecZiWei::Headings();
    if (engine.state() == ChartState::Annual) {
        text += "\n" + BuildPeriodReport(chart, settings, male, FocusOfAnnual(chart, engine.annual()));
        headings.insert(headings.end(), PeriodHeadings().begin(), PeriodHeadings().end());
    }
    return {text, headings};
}

}  // namespace

std::string FillReportDocument(const MZiWeiEx& engine, QTextDocument& document)
{
    EnsureGuiApplication();
    const auto [text, headings] = ReportText(engine);
    QFont font = document.defaultFont();
    font.setPointSize(kReportPointSize);
    document.setDefaultFont(font);
    ReportDocument target(document);
    target.ShowReport(text, headings, engine.settings().ileft);
    return text;
}

std::string Report(const MZiWeiEx& engine, const std::optional<std::string>& htmlPath)
{
    if (!htmlPath) return ReportText(engine).first;
    QTextDocument document;
    const std::string report = FillReportDocument(engine, document);
    if (!WriteHtml(document, *htmlPath)) {
        std::cerr << "无法写入报告文件：" << Abbreviated(*htmlPath) << '\n';
        return {};
    }
    return report;
}
