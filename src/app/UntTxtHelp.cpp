#include "app/UntTxtHelp.h"

#include "app/ScriptTexts.h"
#include "base/ProgramFolder.h"
#include "app/Prompter.h"
#include "app/UntTxtHelpTexts.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace TxtHelpTexts;

namespace {

QPlainTextEdit* Page(const char* text, QWidget* parent)
{
    auto* page = new QPlainTextEdit(Ui(text), parent);
    page->setReadOnly(true);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return page;
}

}  // namespace

TFrmTxtHelp::TFrmTxtHelp(QWidget* parent) : QDialog(parent), pages_(new QTabWidget(this))
{
    setWindowTitle(T(kCaption));
    resize(702, 662);
    pages_->addTab(Page(kUsage, pages_), T(kUsagePage));
    pages_->addTab(Page(kHistory, pages_), T(kHistoryPage));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

void ShowHelp(Prompter& prompter, QWidget* parent)
{
    TFrmTxtHelp help(parent);
    prompter.Exec(help);
}

KnowledgeResult OpenKnowledgeFile(Prompter& prompter, QWidget* parent, const std::filesystem::path& programFolder,
                                  const std::function<bool(const QUrl&)>& open)
{
    const std::filesystem::path file = DatFolder(programFolder) / "zdzs.chm";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return KnowledgeResult::Missing;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    const bool opened = open ? open(url) : QDesktopServices::openUrl(url);
    if (opened) return KnowledgeResult::Opened;
    prompter.Message(parent, T(kOpenFailedCaption),
                     T(kOpenFailed) + QString::fromStdString(file.string()),
                     PromptIcon::Error);
    return KnowledgeResult::Failed;
}

QString KnowledgeDocument()
{
    QFile file(QStringLiteral(":/knowledge/zdzs.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TFrmKnowledge::TFrmKnowledge(Prompter& prompter, const std::filesystem::path& programFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("FrmKnowledge");
    setWindowTitle(T(kKnowledgeCaption));
    resize(760, 680);
    auto* text = new QTextBrowser(this);
    text->setObjectName("Knowledge");
    text->setOpenLinks(true);  // the contents list jumps within the document
    text->setHtml(Ui(KnowledgeDocument()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    std::error_code error;
    if (std::filesystem::is_regular_file(DatFolder(programFolder) / "zdzs.chm", error)) {
        QPushButton* chm = buttons->addButton(T(kOpenChm), QDialogButtonBox::ActionRole);
        chm->setObjectName("BtnChm");
        connect(chm, &QPushButton::clicked, this,
                [this, &prompter, programFolder] { OpenKnowledgeFile(prompter, this, programFolder); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

void ShowKnowledge(Prompter& prompter, QWidget* parent, const std::filesystem::path& programFolder)
{
    TFrmKnowledge window(prompter, programFolder, parent);
    prompter.Exec(window);
}
