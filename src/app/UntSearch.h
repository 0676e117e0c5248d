#pragma once
// TFrmSearch: finds cases on one of two pages. "按命例资料": the criteria of the search form (sex,
// birth-year range, province, category and name), one row of controls per row of the core's form
// table, turned into the main window's SearchCriteria and run by the case store's search.
// "按命盘条件": a chart query (query/ChartQuery.h) over the natal charts of the case file. What
// was asked outlives the dialog, so the next search starts from the last; when the user wants the
// hits shown, they are left in found() with result() true.
#include "cases/Database.h"
#include "cases/SearchForm.h"

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class Prompter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QLayout;
struct QueryError;
class QTabWidget;

// What the dialog keeps for the next search besides the criteria: the chart query as typed and
// the page last searched from.
struct SearchMemory {
    std::string chartQuery;
    int page = 0;
};

class TFrmSearch final : public QDialog {
    Q_OBJECT
public:
    // `provinces`: the 35 names of the province table; `categories`: the category list.
    TFrmSearch(SearchCriteria& criteria, SearchMemory& memory, MDataBase& store, const std::vector<std::string>& categories,
               const QStringList& provinces, Prompter& prompter, QWidget* parent = nullptr);

    bool result() const { return result_; }
    const std::vector<int32_t>& found() const { return found_; }

private:
    // The controls of one row of the form.
    struct Controls {
        QButtonGroup* choice = nullptr;  // Choice
        QComboBox* list = nullptr;       // Province, and a Text row's category list
        QLineEdit* first = nullptr;      // YearRange: from; Text: the pattern
        QLineEdit* last = nullptr;       // YearRange: to
        QCheckBox* exact = nullptr;      // Text
    };
    // A Choice row: radio buttons in a box with the row's label.
    QWidget* ChoiceBox(std::size_t row);
    // Any other row, to stand beside its label.
    QLayout* FieldRow(std::size_t row, const std::vector<std::string>& categories, const QStringList& provinces);
    QWidget* FormPage(const std::vector<std::string>& categories, const QStringList& provinces);
    QWidget* ChartPage();
    SearchForm Form() const;
    void ShowForm(const SearchForm& form);
    bool RunSearch();
    bool RunQuery();
    // Says that the case file is empty; true when it is (or cannot be counted: the search says why).
    bool NothingToSearch();
    void Busy(bool busy);
    // The end of either search: a failure, no hit, or the question whether to show the hits.
    bool OfferHits(DbStatus status, const QString& aside = {});
    // A refused chart query: the message names the place and shows the word at fault in
    // brackets, and the edit selects it.
    void ShowQueryFault(const QString& typed, const QueryError& error);
    void Searched();
    void AllClicked();

    SearchCriteria& criteria_;
    SearchMemory& memory_;
    MDataBase& store_;
    Prompter& prompter_;
    std::vector<int32_t> found_;
    bool result_ = false;
    std::vector<Controls> controls_;  // one per row of the form
    QTabWidget* PageSearch = nullptr;
    QPushButton* BtoAll = nullptr;
    QPushButton* BtnSearch = nullptr;
    QLineEdit* EdtQuery = nullptr;
    QPushButton* BtnQuery = nullptr;
    QPushButton* BtoCancel = nullptr;
    QProgressBar* Animate1 = nullptr;
};
