#include "cli/CliReport.h"

#include "cli/CliGui.h"
#include "cli/CliArgs.h"
#include "reading/Decziwei.h"
#include "render/ImageFiles.h"
#include "render/ReportDocument.h"

#include <QTextDocument>

#include <iostream>

namespace {

constexpr int kReportPointSize = 11;

bool WriteHtml(const QTextDocument& document, const std::string& path)
{
    return WriteOutputFile(QString::fromStdString(path), document.toHtml().toUtf8()) == FileStatus::Ok;
}

}  // namespace

std::string FillReportDocument(const MZiWeiEx& engine, QTextDocument& document)
{
    EnsureGuiApplication();
    ChartData chart;
    ChartSettings settings;
    engine.CopyChart(chart, settings);
    QFont font = document.defaultFont();
    font.setPointSize(kReportPointSize);
    document.setDefaultFont(font);
    ReportDocument target(document);
    MDecZiWei builder;
    builder.SetTarget(&target);
    builder.BuildReport(chart, settings);
    builder.SetTarget(nullptr);
    return builder.LastReport();
}

std::string Report(const MZiWeiEx& engine, const std::optional<std::string>& htmlPath)
{
    if (!htmlPath) {
        ChartData chart;
        ChartSettings settings;
        engine.CopyChart(chart, settings);
        MDecZiWei builder;
        builder.BuildReport(chart, settings);
        return builder.LastReport();
    }
    QTextDocument document;
    const std::string report = FillReportDocument(engine, document);
    if (!WriteHtml(document, *htmlPath)) {
        std::cerr << "无法写入报告文件：" << Abbreviated(*htmlPath) << '\n';
        return {};
    }
    return report;
}
