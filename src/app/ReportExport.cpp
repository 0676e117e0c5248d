#include "app/ReportExport.h"

#include "app/PrintPreview.h"
#include "app/Prompter.h"
#include "app/SaveFolders.h"
#include "app/UntMainTexts.h"
#include "base/AtomicFile.h"
#include "engine/Ziweiex.h"
#include "render/ReportPages.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

using namespace MainTexts;

namespace {

const struct {
    const char* filter;
    Paper paper;
} kPapers[] = {{kPdfFilterA4, Paper::A4}, {kPdfFilterLetter, Paper::Letter}};

QString WithPdfExtension(const QString& path)
{
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

}  // namespace

ReportExport::ReportExport(QWidget& window, Prompter& prompter, SaveFolders& folders, ReportSources sources)
    : QObject(&window), window_(window), prompter_(prompter), folders_(folders), sources_(std::move(sources))
{
}

bool ReportExport::HaveChart()
{
    if (sources_.cast() && sources_.engine.state() != ChartState::None) return true;
    prompter_.Message(&window_, T(kCaptionNote), T(kNeedChart), PromptIcon::Information);
    return false;
}

void ReportExport::Export()
{
    if (!HaveChart()) return;
    QStringList filters;
    for (const auto& p : kPapers) filters << T(p.filter);
    const FileFilterChoice choice =
        prompter_.SaveFile(&window_, T(kExportPdf), filters,
                           folders_.Proposal(SaveKind::Document, PersonFileName(sources_.engine) + ".pdf"));
    if (choice.path.isEmpty()) return;
    const Paper paper = kPapers[std::clamp(choice.filterIndex, 0, int(std::size(kPapers)) - 1)].paper;
    const QString path = WithPdfExtension(choice.path);
    const std::optional<ReportPdf> pdf = MakeReportPdf({sources_.engine, &sources_.report, sources_.comment()}, paper);
    const FileStatus status =
        pdf ? WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                  std::string_view(pdf->bytes.constData(), static_cast<std::size_t>(pdf->bytes.size())))
            : FileStatus::IoError;
    if (status != FileStatus::Ok) {
        const std::string_view reason = FileStatusText(status);
        prompter_.Message(&window_, T(kCaptionError),
                          T(kPdfNotSaved).arg(path, QString::fromUtf8(reason.data(), qsizetype(reason.size()))),
                          PromptIcon::Error);
        return;
    }
    folders_.Remember(path);
    prompter_.Message(&window_, T(kCaptionInfo), T(kPdfSaved).arg(path).arg(pdf->pages), PromptIcon::Information);
}

void ReportExport::Preview()
{
    if (!HaveChart()) return;
    ShowPrintPreview(prompter_, &window_, T(kPreviewPdf), [this](QPrinter& printer) {
        QPainter painter(&printer);
        PaintReport(painter, printer, {sources_.engine, &sources_.report, sources_.comment()});
    });
}
