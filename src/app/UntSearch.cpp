#include "app/UntSearch.h"

#include "app/CaseTexts.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
#include "app/UntSearchTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace SearchTexts;

namespace {

QString Text(std::string_view text) { return Ui(text); }

QString Name(std::string_view objectName) { return QString::fromLatin1(objectName.data(), qsizetype(objectName.size())); }

}  // namespace

TFrmSearch::TFrmSearch(SearchCriteria& criteria, const MDataBase& store, const std::vector<std::string>& categories,
                       const QStringList& provinces, Prompter& prompter, QWidget* parent)
    : QDialog(parent), criteria_(criteria), store_(store), prompter_(prompter), controls_(kSearchFields.size())
{
    setWindowTitle(T(kCaption));
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = nullptr;  // the rows since the last Choice box
    for (std::size_t row = 0; row < kSearchFields.size(); ++row) {
        if (kSearchFields[row].input == SearchInput::Choice) {
            layout->addWidget(ChoiceBox(row));
            form = nullptr;
            continue;
        }
        if (!form) {
            form = new QFormLayout;
            layout->addLayout(form);
        }
        form->addRow(Text(kSearchFields[row].label), FieldRow(row, categories, provinces));
    }

    BtoAll = new QPushButton(T(kAll), this);
    BtnSearch = new QPushButton(T(kSearch), this);
    BtoCancel = new QPushButton(T(kClose), this);
    BtoAll->setObjectName("BtoAll");
    BtnSearch->setObjectName("BtnSearch");
    BtoCancel->setObjectName("BtoCancel");
    BtnSearch->setDefault(true);
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName("Animate1");
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    Animate1->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtoAll);
    buttons->addStretch();
    buttons->addWidget(BtnSearch);
    buttons->addWidget(BtoCancel);
    layout->addWidget(Animate1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(BtnSearch, &QPushButton::clicked, this, &TFrmSearch::SearchClicked);
    connect(BtoAll, &QPushButton::clicked, this, &TFrmSearch::AllClicked);
    connect(BtoCancel, &QPushButton::clicked, this, [this] {
        result_ = false;
        reject();
    });
    ShowForm(SearchFormOf(criteria_));
    result_ = false;
}

QWidget* TFrmSearch::ChoiceBox(std::size_t row)
{
    const SearchField& field = kSearchFields[row];
    auto* box = new QGroupBox(Text(field.label), this);
    box->setObjectName(Name(field.control));
    auto* line = new QHBoxLayout(box);
    Controls& c = controls_[row];
    c.choice = new QButtonGroup(box);
    for (std::size_t i = 0; i < field.choices.size(); ++i) {
        auto* button = new QRadioButton(Text(field.choices[i]), box);
        button->setObjectName(Name(field.control) + QString::number(i));
        c.choice->addButton(button, static_cast<int>(i));
        line->addWidget(button);
    }
    return box;
}

QLayout* TFrmSearch::FieldRow(std::size_t row, const std::vector<std::string>& categories, const QStringList& provinces)
{
    const SearchField& field = kSearchFields[row];
    Controls& c = controls_[row];
    auto* line = new QHBoxLayout;
    const auto edit = [&](std::string_view name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(Name(name));
        e->setMaxLength(field.maxLength);
        e->setMaximumWidth(70);
        return e;
    };
    switch (field.input) {
    case SearchInput::Choice:
        break;
    case SearchInput::Province:
        c.list = new QComboBox(this);
        c.list->setObjectName(Name(field.control));
        c.list->setMaxVisibleItems(25);
        c.list->addItem(T(kAnyProvince));
        c.list->addItems(provinces);
        line->addWidget(c.list);
        break;
    case SearchInput::YearRange:
        c.first = edit(field.control);
        c.last = edit(field.lastControl);
        line->addWidget(c.first);
        line->addWidget(new QLabel(T(kYearTo), this));
        line->addWidget(c.last);
        line->addStretch();
        break;
    case SearchInput::Text:
        if (field.offersCategories) {
            c.list = new QComboBox(this);
            c.list->setObjectName(Name(field.control));
            c.list->setEditable(true);
            c.list->setMaxVisibleItems(16);
            for (const std::string& name : categories)
                c.list->addItem(name.empty() ? T(kDefaultCategory) : QString::fromStdString(name));
            c.first = c.list->lineEdit();
        } else {
            c.first = new QLineEdit(this);
            c.first->setObjectName(Name(field.control));
        }
        c.first->setMaxLength(field.maxLength);
        c.exact = new QCheckBox(T(kWhole), this);
        c.exact->setObjectName(Name(field.lastControl));
        line->addWidget(c.list ? static_cast<QWidget*>(c.list) : c.first, 1);
        line->addWidget(c.exact);
        break;
    }
    return line;
}

SearchForm TFrmSearch::Form() const
{
    SearchForm form = EmptySearchForm();
    for (std::size_t row = 0; row < kSearchFields.size(); ++row) {
        const Controls& c = controls_[row];
        SearchValue& v = form[row];
        if (c.choice && c.choice->checkedId() >= 0)
            v.text = std::string(kSearchFields[row].choices[static_cast<std::size_t>(c.choice->checkedId())]);
        if (kSearchFields[row].input == SearchInput::Province) v.index = c.list->currentIndex() - 1;
        if (c.first) v.text = c.first->text().toStdString();
        if (c.last) v.last = c.last->text().toStdString();
        if (c.exact) v.exact = c.exact->isChecked();
    }
    return form;
}

void TFrmSearch::ShowForm(const SearchForm& form)
{
    for (std::size_t row = 0; row < kSearchFields.size(); ++row) {
        const Controls& c = controls_[row];
        const SearchValue& v = form[row];
        if (c.choice) {
            const auto& choices = kSearchFields[row].choices;
            const auto chosen = std::find(choices.begin(), choices.end(), v.text);
            c.choice->button(chosen == choices.end() ? 0 : static_cast<int>(chosen - choices.begin()))->setChecked(true);
        }
        if (kSearchFields[row].input == SearchInput::Province)
            c.list->setCurrentIndex(v.index + 1 < c.list->count() ? v.index + 1 : 0);
        if (c.first) c.first->setText(QString::fromStdString(v.text));
        if (c.last) c.last->setText(QString::fromStdString(v.last));
        if (c.exact) c.exact->setChecked(v.exact);
    }
}

bool TFrmSearch::RunSearch()
{
    const SearchCheck check = CheckSearchForm(Form(), criteria_);
    if (!check.ok()) {
        prompter_.Message(this, Text(SearchFaultCaption(check)), Ui(SearchFaultText(check)),
                          PromptIcon::Warning);
        return false;
    }
    criteria_ = check.criteria;

    int32_t count = 0;
    DbStatus status = store_.Count(count);
    if (status == DbStatus::Ok && count == 0) {
        prompter_.Message(this, T(kHint), T(kNoRecords), PromptIcon::Information);
        return false;
    }
    for (QPushButton* b : {BtoAll, BtnSearch, BtoCancel}) b->setEnabled(false);
    Animate1->show();
    if (status == DbStatus::Ok) status = store_.Search(criteria_, found_);
    Animate1->hide();
    for (QPushButton* b : {BtoAll, BtnSearch, BtoCancel}) b->setEnabled(true);
    if (status != DbStatus::Ok) {
        found_.clear();
        prompter_.Message(this, T(kHint), T(kFailed).arg(CaseTexts::StatusText(status)), PromptIcon::Error);
        return false;
    }
    if (found_.empty()) {
        prompter_.Message(this, T(kInformation), T(kNothingFound), PromptIcon::Information);
        return false;
    }
    return prompter_.Question(this, T(kHint), T(kFound).arg(found_.size()), PromptIcon::Information);
}

void TFrmSearch::SearchClicked()
{
    if (!RunSearch()) return;
    result_ = true;
    accept();
}

void TFrmSearch::AllClicked()
{
    if (!prompter_.Question(this, T(kHint), T(kAskAll), PromptIcon::Information)) return;
    ShowForm(SearchFormOf(SearchCriteria{}));
    SearchClicked();
}
