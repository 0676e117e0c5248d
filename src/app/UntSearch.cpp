#include "app/UntSearch.h"

#include "app/CaseTexts.h"
#include "app/Prompter.h"
#include "app/ScriptTexts.h"
#include "app/UntSearchTexts.h"
#include "base/OrderedParallel.h"
#include "chart/ZiweiexSettings.h"
#include "query/CaseScan.h"

#include <QApplication>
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
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace SearchTexts;

namespace {

QString Text(std::string_view text) { return Ui(text); }

QString Name(std::string_view objectName) { return QString::fromLatin1(objectName.data(), qsizetype(objectName.size())); }

}  // namespace

TFrmSearch::TFrmSearch(SearchCriteria& criteria, SearchMemory& memory, MDataBase& store,
                       const std::vector<std::string>& categories, const QStringList& provinces, Prompter& prompter,
                       QWidget* parent)
    : QDialog(parent), criteria_(criteria), memory_(memory), store_(store), prompter_(prompter),
      controls_(kSearchFields.size())
{
    setWindowTitle(T(kCaption));
    PageSearch = new QTabWidget(this);
    PageSearch->setObjectName("PageSearch");
    PageSearch->addTab(FormPage(categories, provinces), T(kPageForm));
    PageSearch->addTab(ChartPage(), T(kPageChart));
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName("Animate1");
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    Animate1->hide();
    BtoCancel = new QPushButton(T(kClose), this);
    BtoCancel->setObjectName("BtoCancel");
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(BtoCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageSearch);
    layout->addWidget(Animate1);
    layout->addLayout(closing);
    setFixedSize(sizeHint());

    // Return searches on the page shown; on the chart-conditions page the query is typed at once.
    connect(PageSearch, &QTabWidget::currentChanged, this, [this](int page) {
        BtnSearch->setDefault(page == 0);
        BtnQuery->setDefault(page == 1);
        if (page == 1) EdtQuery->setFocus();
    });
    connect(BtnSearch, &QPushButton::clicked, this, [this] {
        if (RunSearch()) Searched();
    });
    connect(BtnQuery, &QPushButton::clicked, this, [this] {
        if (RunQuery()) Searched();
    });
    connect(BtoAll, &QPushButton::clicked, this, &TFrmSearch::AllClicked);
    connect(BtoCancel, &QPushButton::clicked, this, [this] {
        result_ = false;
        reject();
    });
    ShowForm(SearchFormOf(criteria_));
    EdtQuery->setText(QString::fromStdString(memory_.chartQuery));
    BtnSearch->setDefault(true);
    PageSearch->setCurrentIndex(memory_.page);
    result_ = false;
}

QWidget* TFrmSearch::FormPage(const std::vector<std::string>& categories, const QStringList& provinces)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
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
    BtoAll = new QPushButton(T(kAll), page);
    BtnSearch = new QPushButton(T(kSearch), page);
    BtoAll->setObjectName("BtoAll");
    BtnSearch->setObjectName("BtnSearch");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtoAll);
    buttons->addStretch();
    buttons->addWidget(BtnSearch);
    layout->addLayout(buttons);
    return page;
}

QWidget* TFrmSearch::ChartPage()
{
    auto* page = new QWidget(this);
    EdtQuery = new QLineEdit(page);
    EdtQuery->setObjectName("EdtQuery");
    EdtQuery->setPlaceholderText(T(kQueryExample));
    auto* hint = new QLabel(T(kQueryHint), page);
    hint->setObjectName("LblQueryHint");
    hint->setWordWrap(true);
    hint->setToolTip(Text(ChartQueryHelp()));  // the whole language, pointed at
    // As wide as the form page, so the hint wraps there rather than widening the dialog.
    hint->setMinimumWidth(hint->fontMetrics().averageCharWidth() * 40);
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    BtnQuery = new QPushButton(T(kSearch), page);
    BtnQuery->setObjectName("BtnQuery");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnQuery);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(T(kQueryLabel), page));
    layout->addWidget(EdtQuery);
    layout->addWidget(hint);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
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

bool TFrmSearch::NothingToSearch()
{
    int32_t count = 0;
    if (store_.Count(count) != DbStatus::Ok || count > 0) return false;
    prompter_.Message(this, T(kHint), T(kNoRecords), PromptIcon::Information);
    return true;
}

void TFrmSearch::Busy(bool busy)
{
    for (QPushButton* b : {BtoAll, BtnSearch, BtnQuery, BtoCancel}) b->setEnabled(!busy);
    Animate1->setVisible(busy);
    // Shown before the search holds the thread: a chart query casts every case.
    if (busy) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFrmSearch::OfferHits(DbStatus status, const QString& aside)
{
    if (status != DbStatus::Ok) {
        found_.clear();
        prompter_.Message(this, T(kHint), T(kFailed).arg(CaseTexts::StatusText(status)), PromptIcon::Error);
        return false;
    }
    if (found_.empty()) {
        prompter_.Message(this, T(kInformation), T(kNothingFound) + aside, PromptIcon::Information);
        return false;
    }
    return prompter_.Question(this, T(kHint), T(kFound).arg(found_.size()) + aside, PromptIcon::Information);
}

bool TFrmSearch::RunSearch()
{
    const SearchCheck check = CheckSearchForm(Form(), criteria_);
    if (!check.ok()) {
        prompter_.Message(this, Text(SearchFaultCaption(check)), Ui(SearchFaultText(check)), PromptIcon::Warning);
        return false;
    }
    criteria_ = check.criteria;
    if (NothingToSearch()) return false;
    Busy(true);
    const DbStatus status = store_.Search(criteria_, found_);
    Busy(false);
    return OfferHits(status);
}

bool TFrmSearch::RunQuery()
{
    const QString typed = EdtQuery->text();
    memory_.chartQuery = typed.toStdString();
    const QueryParse parsed = ParseChartQuery(memory_.chartQuery);  // either script
    if (!parsed.ok()) {
        ShowQueryFault(typed, parsed.error);
        return false;
    }
    if (NothingToSearch()) return false;
    Busy(true);
    found_.clear();
    CaseScanTally tally;
    const DbStatus status = ScanCases(
        store_, *parsed.query, ReadChartSettings(store_.ProgramFolder()), DefaultJobs(),
        [this](const CaseRecord& record, const ChartFacts&) { found_.push_back(record.recordNo); }, tally);
    Busy(false);
    return OfferHits(status, tally.cast < tally.live ? T(kUncast).arg(tally.live - tally.cast) : QString());
}

void TFrmSearch::ShowQueryFault(const QString& typed, const QueryError& error)
{
    // The error counts bytes of the text typed; the edit counts UTF-16 units.
    const std::string& text = memory_.chartQuery;
    const std::size_t first = std::min(error.byteOffset, text.size());
    const std::size_t bytes = std::min(error.byteLength, text.size() - first);
    const qsizetype start = QString::fromUtf8(text.data(), qsizetype(first)).size();
    const qsizetype length = QString::fromUtf8(text.data() + first, qsizetype(bytes)).size();
    const QString marked =
        typed.left(start) + T(kFaultOpen) + typed.mid(start, length) + T(kFaultClose) + typed.mid(start + length);
    prompter_.Message(this, T(kQueryFaultCaption),
                      T(kQueryFault).arg(error.charOffset + 1).arg(Ui(error.message), marked), PromptIcon::Warning);
    EdtQuery->setFocus();
    EdtQuery->setSelection(int(start), int(length));
}

void TFrmSearch::Searched()
{
    memory_.page = PageSearch->currentIndex();
    result_ = true;
    accept();
}

void TFrmSearch::AllClicked()
{
    if (!prompter_.Question(this, T(kHint), T(kAskAll), PromptIcon::Information)) return;
    ShowForm(SearchFormOf(SearchCriteria{}));
    if (RunSearch()) Searched();
}
