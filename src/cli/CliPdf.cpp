#include "cli/CliPdf.h"

#include "cli/CliArgs.h"
#include "cli/CliGui.h"
#include "cli/CliReport.h"
#include "render/ImageFiles.h"
#include "render/ReportPages.h"

#include <QTextDocument>

#include <algorithm>
#include <iostream>

namespace {

const struct {
    const char* name;
    Paper paper;
} kPapers[] = {{"A4", Paper::A4}, {"Letter", Paper::Letter}};

}  // namespace

PdfRequest PdfRequestFromOptions(const CliArgs& args)
{
    PdfRequest r;
    r.file = args.value("pdf");
    if (auto v = args.value("paper")) {
        const auto found = std::find_if(std::begin(kPapers), std::end(kPapers),
                                        [&](const auto& p) { return *v == p.name; });
        if (found == std::end(kPapers)) throw UsageError{"纸张应为 A4 或 Letter：" + Abbreviated(*v)};
        r.paper = found->paper;
    }
    if (args.has("paper") && !r.file) throw UsageError{"--paper 需要同时给出 --pdf"};
    return r;
}

std::optional<nlohmann::json> WritePdfReport(const MZiWeiEx& engine, const PdfRequest& request)
{
    EnsureGuiApplication();
    QTextDocument report;
    FillReportDocument(engine, report);
    const std::optional<ReportPdf> pdf = MakeReportPdf({engine, &report, nullptr}, request.paper);
    const std::string& path = *request.file;
    if (!pdf) {
        std::cerr << "无法生成PDF报告：" << Abbreviated(path) << '\n';
        return std::nullopt;
    }
    if (const FileStatus s = WriteOutputFile(std::filesystem::path(path), pdf->bytes); s != FileStatus::Ok) {
        std::cerr << "无法写入PDF文件：" << Abbreviated(path) << "（" << FileStatusText(s) << "）\n";
        return std::nullopt;
    }
    const char* paper = request.paper == Paper::A4 ? "A4" : "Letter";
    return nlohmann::json{{"file", path}, {"pages", pdf->pages}, {"bytes", pdf->bytes.size()}, {"paper", paper}};
}
