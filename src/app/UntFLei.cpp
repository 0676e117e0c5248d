#include "app/UntFLei.h"

#include "casetree/CategoryList.h"
#include "app/Prompter.h"
#include "app/UntFLeiTexts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace FLeiTexts;

namespace {
constexpr int kMaxChars = 13;
constexpr int kVisibleItems = 16;
}  // namespace

TFrmFenLei::TFrmFenLei(const std::vector<std::string>& categories, int selected, Prompter& prompter,
                       QWidget* parent)
    : QDialog(parent), prompter_(prompter)
{
    setWindowTitle(T(kCaption));
    CboFenLei = new QComboBox(this);
    CboFenLei->setObjectName("CboFenLei");
    CboFenLei->setEditable(true);
    CboFenLei->setMaxVisibleItems(kVisibleItems);
    CboFenLei->lineEdit()->setMaxLength(kMaxChars);
    CboFenLei->setMinimumContentsLength(12);
    for (const std::string& name : categories) CboFenLei->addItem(QString::fromStdString(name));
    if (CboFenLei->count() > 0) CboFenLei->setCurrentIndex(selected >= 0 && selected < CboFenLei->count() ? selected : 0);
    BtnOk = new QPushButton(T(kOk), this);
    BtnCancel = new QPushButton(T(kCancel), this);
    BtnOk->setObjectName("BtnOk");
    BtnCancel->setObjectName("BtnCancel");
    BtnOk->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(T(kLabel), this));
    row->addWidget(CboFenLei, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(BtnOk, &QPushButton::clicked, this, &TFrmFenLei::Confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmFenLei::Confirm()
{
    const std::string text = TrimBlanks(CboFenLei->currentText().toStdString());
    if (text.empty()) {
        prompter_.Message(this, T(kErrorCaption), T(kEmpty), PromptIcon::Error);
        return;
    }
    if (!FitsCaseRecord(text)) {
        prompter_.Message(this, T(kErrorCaption), T(kTooLong), PromptIcon::Error);
        return;
    }
    result_ = QString::fromStdString(text);
    accept();
}
