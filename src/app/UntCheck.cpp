#include "app/UntCheck.h"
#include "app/ScriptTexts.h"

#include "app/UntCheckTexts.h"
#include "base/Sexagenary.h"
#include "chart/StarTable.h"
#include "chart/ZiweiexNames.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace CheckTexts;

namespace {

// A boundary this close to the birth (minutes) is shown in red: the hour entered may be on
// either side of it.
constexpr int kCloseMinutes = 30;
const QColor kCloseColour(0xc0, 0x10, 0x10);

QString Text(const std::string& text) { return Ui(text); }
QString Text(std::string_view text) { return Ui(text); }

QString DateTimeText(const MDateTime& t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", StoredToHistoricalYear(t.year), t.month, t.day, t.hour,
                  t.minute);
    return QString::fromLatin1(text);
}

QLabel* Note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Two columns: what was cast, and how many changes or why it did not cast; the changes below it.
QTreeWidget* ChangeTree(const char* name, const char* firstColumn)
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(name);
    tree->setColumnCount(2);
    tree->setHeaderLabels({T(firstColumn), T(kColumnChanges)});
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    return tree;
}

void AddChecked(QTreeWidget& tree, const QString& title, const std::vector<ChartChange>& changes, const std::string& error)
{
    auto* item = new QTreeWidgetItem(&tree, {title});
    if (!error.empty()) {
        item->setText(1, T(kNotCast).arg(Text(error)));
        return;
    }
    item->setText(1, changes.empty() ? T(kNoChange) : T(kChanges).arg(changes.size()));
    for (const ChartChange& change : changes) {
        auto* line = new QTreeWidgetItem(item, {Text(ChangeText(change))});
        line->setFirstColumnSpanned(true);
    }
    item->setExpanded(!changes.empty());
}

}  // namespace

TFrmCheck::TFrmCheck(const ChartInput& input, const ChartSettings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmCheck");
    setWindowTitle(T(kCaption));
    MChartCheck checker;
    checked_ = checker.Check(input, settings, check_) && checker.HourTable(input, settings, rows_);
    if (!checked_) error_ = checker.lastError();

    auto* layout = new QVBoxLayout(this);
    if (!checked_) {
        layout->addWidget(Note(T(kNotCast).arg(Text(error_))));
    } else {
        auto* options = Note(T(kOptionsUsed).arg(Text(check_.optionsUsed)));
        options->setObjectName("LblOptions");
        layout->addWidget(options);
        layout->addWidget(Note(T(kBirthClock).arg(DateTimeText(check_.clock), Text(check_.zone))));
        auto* pages = new QTabWidget;
        pages->setObjectName("PageCheck");
        pages->addTab(OptionsPage(), T(kPageOptions));
        pages->addTab(HoursPage(), T(kPageHours));
        const int table = pages->addTab(TablePage(), T(kPageTable));
        layout->addWidget(pages, 1);
        // A 时辰 is picked on its own page.
        connect(pages, &QTabWidget::currentChanged, this, [this, table](int page) { BtnCastHour->setEnabled(page == table); });
    }

    auto* buttons = new QHBoxLayout;
    BtnCastHour = new QPushButton(T(kCastHour), this);
    BtnCastHour->setObjectName("BtnCastHour");
    BtnCastHour->setEnabled(false);
    BtnClose = new QPushButton(T(kClose), this);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(BtnCastHour);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(BtnCastHour, &QPushButton::clicked, this, &TFrmCheck::CastChosenHour);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(800, 600);
}

QWidget* TFrmCheck::OptionsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Note(T(kOptionsNote)));
    TreeOptions = ChangeTree("TreeOptions", kColumnAlternative);
    for (const Alternative& a : check_.alternatives) AddChecked(*TreeOptions, Text(AlternativeTitle(a)), a.changes, a.error);
    layout->addWidget(TreeOptions, 1);
    return page;
}

QWidget* TFrmCheck::HoursPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Note(T(kBoundariesNote).arg(Text(check_.zone))));
    auto* boundaries = new QListWidget;
    boundaries->setObjectName("ListBoundaries");
    for (const ClockBoundary& b : check_.boundaries) {
        auto* item = new QListWidgetItem(
            T(kBoundaryLine).arg(Text(BoundaryKindName(b.what)), Text(BoundaryText(b, check_.clock))), boundaries);
        if (std::abs(b.minutes) <= kCloseMinutes) {
            item->setForeground(QBrush(kCloseColour));
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    boundaries->setMaximumHeight(boundaries->sizeHintForRow(0) * (boundaries->count() + 1));
    layout->addWidget(boundaries);
    auto* termNote = Note(Text(kTermNote));
    termNote->setStyleSheet("color: gray");
    layout->addWidget(termNote);
    layout->addWidget(Note(T(kNeighboursNote)));
    TreeHours = ChangeTree("TreeHours", kColumnHour);
    for (const NeighbourHour& h : check_.hours) AddChecked(*TreeHours, Text(NeighbourTitle(h)), h.changes, h.error);
    layout->addWidget(TreeHours, 1);
    return page;
}

QWidget* TFrmCheck::TablePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Note(T(kTableNote)));
    // The day's 时辰 share the birth year, so each 生年四化 has one star: it heads its column,
    // and the rows give the palace it falls in.
    QStringList headers;
    for (const char* column : kTableColumns) headers << T(column);
    const auto cast = std::ranges::find_if(rows_, [](const HourRow& row) { return row.error.empty(); });
    if (cast != rows_.end())
        for (int k = 0; k < 4; ++k)
            headers << T(kTransformColumn).arg(Text(kTransformLabels[k + 1]), Text(Star(cast->transformStars[k]).name));
    TblHours = new QTableWidget(static_cast<int>(rows_.size()), static_cast<int>(headers.size()));
    TblHours->setObjectName("TblHours");
    TblHours->setHorizontalHeaderLabels(headers);
    TblHours->verticalHeader()->hide();
    TblHours->verticalHeader()->setDefaultSectionSize(TblHours->fontMetrics().height() + 6);
    TblHours->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TblHours->setSelectionBehavior(QAbstractItemView::SelectRows);
    TblHours->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const HourRow& row = rows_[r];
        const QString name = T(kHourName).arg(Text(HourRowName(row)));
        QStringList cells = {row.birth ? T(kBirthMark).arg(name) : name, Text(HourRowClock(row))};
        if (row.error.empty()) {
            cells << Text(CycleName(row.life)) << Text(HourRowStars(row))
                  << T(kBodyCell).arg(Text(kPalaceNames[row.bodyPalace]), Text(kBranchNames[BranchOf(row.body)]))
                  << Text(kBureauNames[row.bureauElement]);
            for (int palace : row.transformPalaces) cells << (palace >= 0 ? Text(kPalaceNames[palace]) : QString());
        } else {
            cells << T(kNotCast).arg(Text(row.error));
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (row.birth) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            TblHours->setItem(r, c, item);
        }
        if (row.birth) TblHours->setCurrentCell(r, 0);
    }
    TblHours->resizeColumnsToContents();
    TblHours->horizontalHeader()->setStretchLastSection(true);
    connect(TblHours, &QTableWidget::cellDoubleClicked, this, [this] { CastChosenHour(); });
    layout->addWidget(TblHours, 1);
    return page;
}

void TFrmCheck::CastChosenHour()
{
    const int r = TblHours ? TblHours->currentRow() : -1;
    if (r < 0 || r >= static_cast<int>(rows_.size()) || !rows_[r].error.empty()) return;
    chosen_ = rows_[r].clock;
    accept();
}
