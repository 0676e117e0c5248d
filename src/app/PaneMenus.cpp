/*
 * Builds the right-click menus of a rich text pane and of the chart image. RichPaneMenu ties
 * editing items to its QTextEdit and adds import (report panes only), save as RTF or plain text,
 * print and preview. ChartImageMenu copies the chart, saves it in one of the kinds listed in
 * kChartFiles through the atomic writer, prints and previews it. Each sets its widget's context
 * menu policy to custom and pops its own menu at the clicked point. Action finds an item by its
 * shown text.
 */
#include "app/PaneMenus.h"

#include "base/AtomicFile.h"
#include "engine/Ziweiex.h"
#include "render/ChartPages.h"
#include "render/ImageCanvas.h"
#include "render/ImageFiles.h"
#include "app/PaneMenusTexts.h"
#include "app/PrintPreview.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
#include "app/RichTextFiles.h"
#include "app/SaveFolders.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

QString Text(const char* utf8) { return Ui(utf8); }

QAction* FindAction(const QMenu* menu, const QString& text)
{
    // The first item whose text matches exactly wins; nullptr when none does, which callers such
    // as Popup do not check.
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Why a save failed, after the message that it did.
QString Reason(FileStatus status)
{
    const std::string_view text = FileStatusText(status);
    // The reason goes in full-width brackets, matching the Chinese messages it follows.
    return QStringLiteral("（") + QString::fromUtf8(text.data(), qsizetype(text.size())) + QStringLiteral("）");
}

// What the chart is saved as, by the filter chosen.
enum class ChartFile { Bmp, Jpeg, Png, Png2, PngA4, Pdf };
// SaveAs lists the filters in this order, so the dialog's filter index picks the row; three rows
// share ".png" and differ only in kind.
const struct {
    const char* filter;
    const char* extension;
    ChartFile kind;
} kChartFiles[] = {
    {pane_texts::kChartFilterBmp, ".bmp", ChartFile::Bmp},    {pane_texts::kChartFilterJpg, ".jpg", ChartFile::Jpeg},
    {pane_texts::kChartFilterPng, ".png", ChartFile::Png},    {pane_texts::kChartFilterPng2, ".png", ChartFile::Png2},
    {pane_texts::kChartFilterPngA4, ".png", ChartFile::PngA4}, {pane_texts::kChartFilterPdf, ".pdf", ChartFile::Pdf},
};

// The chart file's bytes, made whole in memory; nullopt when they cannot be made.
std::optional<QByteArray> ChartBytes(const ChartSource& source, ChartFile kind)
{
    // Bmp and Jpeg encode the canvas image as shown on screen; the Png kinds draw the chart again
    // through the engine at the current font size, and Pdf builds an A4 document from the engine.
    switch (kind) {
    case ChartFile::Bmp: return EncodeImage(source.image(), ImageFormat::Bmp);
    case ChartFile::Jpeg: return EncodeImage(source.image(), ImageFormat::Jpeg);
    case ChartFile::Png: return EncodeImage(ChartImageAt(source.engine, source.fontSize(), 1), ImageFormat::Png);
    case ChartFile::Png2: return EncodeImage(ChartImageAt(source.engine, source.fontSize(), 2), ImageFormat::Png);
    case ChartFile::PngA4: return EncodeImage(ChartImageForA4(source.engine, source.fontSize()), ImageFormat::Png);
    case ChartFile::Pdf: return ChartPdf(source.engine, Paper::A4);
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

// The chart in a file, written through the safe writer: no file is opened under a name fixed
// in advance, and a symlink or special file at the chosen name is neither followed nor replaced.
FileStatus SaveChart(const ChartSource& source, const QString& path, ChartFile kind)
{
    const auto bytes = ChartBytes(source, kind);
    // No bytes, or none at all, is reported as IoError before any file is written, so a failed
    // encode leaves nothing on disk.
    if (!bytes || bytes->isEmpty()) return FileStatus::IoError;
    return WriteFileAtomically(QFile::encodeName(path).toStdString(),
                               std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

}  // namespace

QString WithExtension(const QString& path, const QString& extension)
{
    // The test ignores case: "chart.PNG" is kept as it is, "chart" becomes "chart.png", and
    // "chart.jpg" with ".png" becomes "chart.jpg.png".
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

RichPaneMenu::RichPaneMenu(QTextEdit& pane, Prompter& prompter, RichPaneKind kind)
    : QObject(&pane), pane_(pane), prompter_(prompter), menu_(new QMenu(&pane))
{
    menu_->addAction(Text(pane_texts::kUndo), &pane_, &QTextEdit::undo);
    menu_->addSeparator();
    menu_->addAction(Text(pane_texts::kCopy), &pane_, &QTextEdit::copy);
    menu_->addAction(Text(pane_texts::kPaste), &pane_, &QTextEdit::paste);
    menu_->addAction(Text(pane_texts::kCut), &pane_, &QTextEdit::cut);
    menu_->addAction(Text(pane_texts::kDelete), this, &RichPaneMenu::DeleteSelection);
    menu_->addAction(Text(pane_texts::kSelectAll), &pane_, &QTextEdit::selectAll);
    menu_->addSeparator();
    menu_->addAction(Text(pane_texts::kFormat), this, &RichPaneMenu::FormatSelection);
    menu_->addSeparator();
    // Only the report pane can import a file into itself.
    if (kind == RichPaneKind::Report) menu_->addAction(Text(pane_texts::kImport), this, &RichPaneMenu::ImportReport);
    menu_->addAction(Text(pane_texts::kSaveAs), this, &RichPaneMenu::SaveAs);
    menu_->addAction(Text(pane_texts::kPrint), this, &RichPaneMenu::Print);
    menu_->addAction(Text(pane_texts::kPreview), this, &RichPaneMenu::Preview);

    // With the custom policy the pane's built-in menu is not shown; the request goes to Popup
    // instead.
    pane_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&pane_, &QWidget::customContextMenuRequested, this, &RichPaneMenu::Popup);
}

QAction* RichPaneMenu::Action(const QString& text) const { return FindAction(menu_, text); }

void RichPaneMenu::Popup(const QPoint& point)
{
    // Undo is enabled or disabled afresh each time the menu opens, from the document's undo stack.
    Action(Text(pane_texts::kUndo))->setEnabled(pane_.document()->isUndoAvailable());
    // The request's point is in viewport coordinates, so it is mapped from the viewport, not from
    // the pane.
    menu_->popup(pane_.viewport()->mapToGlobal(point));
}

void RichPaneMenu::DeleteSelection()
{
    QTextCursor cursor = pane_.textCursor();
    // With no selection the cursor removes nothing.
    cursor.removeSelectedText();
    pane_.setTextCursor(cursor);
}

void RichPaneMenu::FormatSelection()
{
    QTextCursor cursor = pane_.textCursor();
    if (!cursor.hasSelection()) return;
    // The dialogs start from the format at the cursor, which need not match the whole selection.
    const QTextCharFormat current = cursor.charFormat();
    const auto font = prompter_.Font(&pane_, current.font());
    if (!font) return;
    QTextCharFormat format;
    format.setFont(*font);
    // The face under the name documents use ("宋体", not the installed family standing for it).
    format.setFontFamilies(QStringList{ImageCanvas::FaceName(font->family())});
    // Qt's font dialog has no colour; the colour dialog follows it, and a cancel keeps the colour.
    if (const auto colour = prompter_.Colour(&pane_, current.foreground().color())) format.setForeground(*colour);
    // Merging keeps the selection's other character properties; only font, family and a chosen
    // colour change.
    cursor.mergeCharFormat(format);
    pane_.setTextCursor(cursor);
}

void RichPaneMenu::ImportReport()
{
    const FileFilterChoice choice = prompter_.OpenFile(
        &pane_, Text(pane_texts::kImport), {Text(pane_texts::kImportFilterRtf), Text(pane_texts::kImportFilterTxt)});
    // An empty path means the dialog was cancelled, and the pane is left untouched.
    if (choice.path.isEmpty()) return;
    pane_.clear();
    // The imported text starts from a plain format, at the pane's point size, black, with no bold,
    // italic, underline or strike-out; it is set as current and handed to the loader as well.
    QTextCharFormat plain;
    plain.setFontPointSize(pane_.font().pointSizeF());
    plain.setForeground(QColor(Qt::black));
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setFontStrikeOut(false);
    pane_.setCurrentCharFormat(plain);
    if (!LoadRichText(*pane_.document(), choice.path, FormatOfFile(choice.path), plain))
        prompter_.Message(&pane_, Text(pane_texts::kImportFailedCaption), Text(pane_texts::kImportFailed),
                          PromptIcon::Warning);
}

void RichPaneMenu::SaveAs()
{
    const FileFilterChoice choice = prompter_.SaveFile(
        &pane_, Text(pane_texts::kSaveAs), {Text(pane_texts::kSaveFilterRtf), Text(pane_texts::kSaveFilterTxt)});
    if (choice.path.isEmpty()) return;
    // Index 1 is the text filter, second in the list; any other index saves RTF.
    const bool text = choice.filterIndex == 1;
    const QString path = WithExtension(choice.path, text ? ".txt" : ".rtf");
    // Saving as text writes the plain text; the pane itself stays rich.
    if (const FileStatus s = SaveRichText(*pane_.document(), path, text ? RichTextFormat::PlainText : RichTextFormat::Rtf);
        s != FileStatus::Ok) {
        prompter_.Message(&pane_, Text(pane_texts::kSaveFailedCaption),
                          Text(pane_texts::kSaveFailed) + path + Reason(s), PromptIcon::Error);
        return;
    }
    prompter_.Message(&pane_, Text(pane_texts::kSavedCaption), Text(pane_texts::kSaved), PromptIcon::Information);
}

void RichPaneMenu::Print()
{
    if (!prompter_.Question(&pane_, Text(pane_texts::kPrintCaption), Text(pane_texts::kPrintQuestion),
                            PromptIcon::Information))
        return;
    // prompter_.Print shows the print dialog first; when it returns false nothing is printed.
    QPrinter printer(QPrinter::HighResolution);
    if (!prompter_.Print(&pane_, printer)) return;
    // The document name is set empty before printing.
    printer.setDocName(QString());
    pane_.document()->print(&printer);
    // Only an Error state left on the printer after printing is reported.
    if (printer.printerState() == QPrinter::Error)
        prompter_.Message(&pane_, Text(pane_texts::kPrintErrorCaption), Text(pane_texts::kPaneprintError),
                          PromptIcon::Error);
}

void RichPaneMenu::Preview()
{
    // The preview renders through the same document print call as Print.
    ShowPrintPreview(prompter_, &pane_, Text(pane_texts::kPanePreviewTitle),
                     [this](QPrinter& printer) { pane_.document()->print(&printer); });
}

// The source carries the engine and callables for the current image and font size, read at each
// use, not at construction.
ChartImageMenu::ChartImageMenu(QWidget& widget, Prompter& prompter, SaveFolders& folders, ChartSource source)
    : QObject(&widget),
      widget_(widget),
      prompter_(prompter),
      folders_(folders),
      source_(std::move(source)),
      menu_(new QMenu(&widget))
{
    menu_->addAction(Text(pane_texts::kCopy), this, &ChartImageMenu::Copy);
    menu_->addAction(Text(pane_texts::kChartSaveAs), this, &ChartImageMenu::SaveAs);
    menu_->addAction(Text(pane_texts::kPrint), this, &ChartImageMenu::Print);
    menu_->addAction(Text(pane_texts::kPreview), this, &ChartImageMenu::Preview);
    widget_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&widget_, &QWidget::customContextMenuRequested, this, &ChartImageMenu::Popup);
}

QAction* ChartImageMenu::Action(const QString& text) const { return FindAction(menu_, text); }

void ChartImageMenu::Popup(const QPoint& point) { menu_->popup(widget_.mapToGlobal(point)); }

// The clipboard gets the canvas image as shown, whatever the fit or zoom.
void ChartImageMenu::Copy() { QGuiApplication::clipboard()->setImage(source_.image()); }

void ChartImageMenu::SaveAs()
{
    // The person's file name is proposed, or a default name when it is empty, in the folder
    // SaveFolders offers for pictures.
    const QString name = PersonFileName(source_.engine);
    QStringList filters;
    for (const auto& file : kChartFiles) filters << Text(file.filter);
    const FileFilterChoice choice =
        prompter_.SaveFile(&widget_, Text(pane_texts::kChartSaveCaption), filters,
                           folders_.Proposal(SaveKind::Picture, name.isEmpty() ? Text(pane_texts::kChartFileName) : name));
    if (choice.path.isEmpty()) return;
    // The clamp keeps the index inside the table: -1, for example, picks the first row, BMP.
    const auto& file = kChartFiles[std::clamp(choice.filterIndex, 0, int(std::size(kChartFiles)) - 1)];
    const QString path = WithExtension(choice.path, file.extension);
    const FileStatus saved = SaveChart(source_, path, file.kind);
    if (saved != FileStatus::Ok) {
        prompter_.Message(&widget_, Text(pane_texts::kSaveFailedCaption),
                          Text(pane_texts::kSaveFailed) + path + Reason(saved), PromptIcon::Error);
        return;
    }
    // Only a path that was saved is passed to Remember.
    folders_.Remember(path);
    prompter_.Message(&widget_, Text(pane_texts::kSavedCaption), Text(pane_texts::kSaved), PromptIcon::Information);
}

void ChartImageMenu::Print()
{
    if (!prompter_.Question(&widget_, Text(pane_texts::kPrintCaption), Text(pane_texts::kPrintQuestion),
                            PromptIcon::Information))
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!prompter_.Print(&widget_, printer)) return;
    printer.setDocName(QString());
    QPainter painter;
    // A painter that cannot begin on the printer counts as a failed print; otherwise both end()
    // and the printer's state must succeed.
    bool printed = painter.begin(&printer);
    if (printed) {
        PaintChartPage(painter, printer, source_.engine);
        printed = painter.end() && printer.printerState() != QPrinter::Error;
    }
    if (!printed)
        prompter_.Message(&widget_, Text(pane_texts::kPrintErrorCaption), Text(pane_texts::kChartPrintError),
                          PromptIcon::Error);
}

void ChartImageMenu::Preview()
{
    // The painter lives only inside the callable and ends when it goes out of scope, each time the
    // preview paints.
    ShowPrintPreview(prompter_, &widget_, Text(pane_texts::kChartPreviewTitle), [this](QPrinter& printer) {
        QPainter painter(&printer);
        PaintChartPage(painter, printer, source_.engine);
    });
}
