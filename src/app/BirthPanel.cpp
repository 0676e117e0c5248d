#include "app/BirthPanel.h"

#include "app/ScriptTexts.h"
#include "app/UntMainTexts.h"
#include "app/UntWnl.h"
#include "base/Sexagenary.h"
#include "base/TypedYear.h"
#include "calendar/Yidateex.h"
#include "cases/Database.h"
#include "places/PlaceRegions.h"
#include "zones/BirthClock.h"
#include "settings/WindowSettings.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace MainTexts;

namespace {

constexpr int kPanelWidth = 102;  // at least; wider when a larger font needs it
constexpr int kLastPresetYear = 2100;
constexpr int kAnnualYears = 120;
constexpr int kFoundPlacesShown = 30;

QComboBox* NewList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMaxVisibleItems(16);
    return list;
}

int16_t Index16(int value) { return static_cast<int16_t>(value); }

template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

// A bold heading over a block of the panel.
QLabel* Heading(const char* text)
{
    auto* heading = new QLabel(T(text));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

// Two radio buttons side by side, the first selected.
QWidget* RadioPair(QRadioButton& first, QRadioButton& second)
{
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(&first);
    row->addWidget(&second);
    first.setChecked(true);
    return pair;
}

}  // namespace

BirthPanel::BirthPanel(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), places_(programFolder)
{
    Build();
    FillLists();
}

void BirthPanel::Build()
{
    setObjectName("InputPanel");
    setMinimumWidth(kPanelWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    BtoNew = Named(new QPushButton(T(kNew)), "BtoNew");
    BtoNew->setToolTip(T(kNewHint));
    column->addWidget(BtoNew);

    column->addWidget(Heading(kBirthHeading));
    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(0);
    EdtYear = Named(new QLineEdit, "EdtYear");
    EdtYear->setMaxLength(5);
    QFont bold = EdtYear->font();
    bold.setBold(true);
    EdtYear->setFont(bold);
    UpDyear = Named(new QSpinBox, "UpDyear");
    UpDyear->setRange(HistoricalToStoredYear(kFirstHistoricalYear), kLastYear);
    UpDyear->setFixedWidth(20);  // only its arrows show; the year itself is EdtYear's
    UpDyear->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDyear->setStyleSheet("QSpinBox { color: transparent; selection-color: transparent; }");
    yearRow->addWidget(EdtYear, 1);
    yearRow->addWidget(UpDyear, 0);
    column->addLayout(yearRow);

    cbom = NewList("cbom", this);
    cbod = NewList("cbod", this);
    cbos = NewList("cbos", this);
    cbomin = NewList("cbomin", this);
    for (QComboBox* list : {cbom, cbod, cbos, cbomin}) column->addWidget(list);
    Rdogl = Named(new QRadioButton(T(kSolar)), "Rdogl");
    Rdonl = Named(new QRadioButton(T(kLunar)), "Rdonl");
    column->addWidget(RadioPair(*Rdogl, *Rdonl));
    Chkrun = Named(new QCheckBox(T(kLeap)), "Chkrun");
    column->addWidget(Chkrun);

    EdtFindPlace = Named(new QLineEdit, "EdtFindPlace");
    EdtFindPlace->setPlaceholderText(T(kFindPlace));
    EdtFindPlace->setToolTip(T(kFindPlaceHint));
    EdtFindPlace->setAttribute(Qt::WA_InputMethodEnabled, true);
    foundPlaces_ = new QStandardItemModel(this);
    // The finder's own pop-up, as wide as the places it lists and opening leftwards into the
    // window: the panel is narrow and stands at the window's right edge.
    placeFinder_ = new QCompleter(foundPlaces_, this);
    placeFinder_->setObjectName("PlaceFinder");
    placeFinder_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);  // the table already matched
    placeFinder_->setMaxVisibleItems(12);
    placeFinder_->setWidget(EdtFindPlace);
    column->addWidget(EdtFindPlace);
    cbodiZ = NewList("cbodiZ", this);
    cbodiC = NewList("cbodiC", this);
    cbodiC->setToolTip(T(kCityHint));
    column->addWidget(cbodiZ);
    column->addWidget(cbodiC);
    auto* zoneLabel = new QLabel(T(kZoneLabel));
    CboZone = NewList("CboZone", this);
    CboZone->setEditable(true);
    CboZone->setInsertPolicy(QComboBox::NoInsert);
    // As narrow as the panel: a long zone name scrolls in its field.
    CboZone->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CboZone->setMinimumContentsLength(6);
    CboZone->setToolTip(T(kZoneHint));
    for (const std::string& zone : ZoneNames()) CboZone->addItem(QString::fromStdString(zone));
    CboZone->completer()->setFilterMode(Qt::MatchContains);
    CboZone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    CboZone->completer()->setCompletionMode(QCompleter::PopupCompletion);
    zoneLabel->setBuddy(CboZone);
    LblZoneOffset = Named(new QLabel, "LblZoneOffset");
    column->addWidget(zoneLabel);
    column->addWidget(CboZone);
    column->addWidget(LblZoneOffset);

    Rdona = Named(new QRadioButton(T(kMale)), "Rdona");
    Rdonv = Named(new QRadioButton(T(kFemale)), "Rdonv");
    column->addWidget(RadioPair(*Rdona, *Rdonv));

    auto* nameLabel = new QLabel(T(kNameLabel));
    Edtname = Named(new QLineEdit(T(kNamePreset)), "Edtname");
    Edtname->setMaxLength(8);
    Edtname->setAttribute(Qt::WA_InputMethodEnabled, true);  // names are typed with the desktop's input method
    nameLabel->setBuddy(Edtname);
    column->addWidget(nameLabel);
    column->addWidget(Edtname);

    auto* kindLabel = new QLabel(T(kKindLabel));
    CboPanShi = NewList("CboPanShi", this);
    for (const char* kind : kKinds) CboPanShi->addItem(T(kind));
    CboPanShi->setCurrentIndex(0);
    kindLabel->setBuddy(CboPanShi);
    column->addWidget(kindLabel);
    column->addWidget(CboPanShi);

    auto* castRow = new QHBoxLayout;
    castRow->setSpacing(2);
    SbtoSave = Named(new QToolButton, "SbtoSave");
    SbtoSave->setText(T(kSaveNew));
    SbtoSave->setToolTip(T(kSaveHint));
    SbtoSave->setAutoRaise(false);  // a button with its frame, not a label
    BtnPai = Named(new QPushButton(T(kCastNatal)), "BtnPai");
    BtnPai->setToolTip(T(kCastNatalHint));
    BtnPai->setAutoDefault(true);  // Return on the focused button casts
    castRow->addWidget(SbtoSave);
    castRow->addWidget(BtnPai, 1);
    column->addLayout(castRow);

    column->addSpacing(6);
    column->addWidget(Heading(kAnnualHeading));
    CboY1 = NewList("CboY1", this);
    CboY1->setToolTip(T(kAnnualYearHint));
    CboM1 = NewList("CboM1", this);
    CboD1 = NewList("CboD1", this);
    CboH1 = NewList("CboH1", this);
    CboMin1 = NewList("CboMin1", this);
    for (QComboBox* list : {CboY1, CboM1, CboD1, CboH1, CboMin1}) column->addWidget(list);
    ChkRiShi = Named(new QCheckBox(T(kDailyHourly)), "ChkRiShi");
    column->addWidget(ChkRiShi);
    BtoLiuNian = Named(new QPushButton(T(kCastAnnual)), "BtoLiuNian");
    BtoLiuNian->setAutoDefault(true);
    column->addWidget(BtoLiuNian);
    column->addStretch(1);

    // Tab goes down the panel as the eye does.
    const QList<QWidget*> order = {BtoNew, EdtYear, UpDyear, cbom, cbod, cbos, cbomin, Rdogl, Chkrun, EdtFindPlace,
                                   cbodiZ, cbodiC, CboZone, Rdona, Edtname, CboPanShi, SbtoSave, BtnPai, CboY1, CboM1,
                                   CboD1, CboH1, CboMin1, ChkRiShi, BtoLiuNian};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(BtoNew, &QPushButton::clicked, this, &BirthPanel::newClicked);
    connect(SbtoSave, &QToolButton::clicked, this, &BirthPanel::saveClicked);
    connect(BtnPai, &QPushButton::clicked, this, &BirthPanel::castClicked);
    connect(Edtname, &QLineEdit::returnPressed, this, &BirthPanel::castClicked);
    connect(BtoLiuNian, &QPushButton::clicked, this, &BirthPanel::annualClicked);
    connect(ChkRiShi, &QCheckBox::clicked, this, &BirthPanel::annualClicked);
    connect(UpDyear, &QSpinBox::valueChanged, this, &BirthPanel::YearSpun);
    connect(Rdonl, &QRadioButton::toggled, this, &BirthPanel::NameDateLists);
    connect(cbodiZ, &QComboBox::activated, this, [this](int index) {
        EdtFindPlace->clear();
        ProvinceChosen(index);
    });
    connect(cbodiC, &QComboBox::activated, EdtFindPlace, &QLineEdit::clear);
    connect(cbodiC, &QComboBox::activated, this, &BirthPanel::ShowPlaceZone);
    connect(CboZone, &QComboBox::currentTextChanged, this, &BirthPanel::BirthChanged);
    for (QComboBox* list : {cbom, cbod, cbos, cbomin})
        connect(list, &QComboBox::currentIndexChanged, this, &BirthPanel::BirthChanged);
    connect(EdtYear, &QLineEdit::textChanged, this, &BirthPanel::BirthChanged);
    connect(Rdonl, &QRadioButton::toggled, this, &BirthPanel::BirthChanged);
    connect(Chkrun, &QCheckBox::toggled, this, &BirthPanel::BirthChanged);
    connect(EdtFindPlace, &QLineEdit::textEdited, this, &BirthPanel::FindPlaces);
    connect(placeFinder_, qOverload<const QModelIndex&>(&QCompleter::activated), this, &BirthPanel::FoundPlaceChosen);
}

void BirthPanel::FillLists()
{
    NameDateLists();
    for (QComboBox* list : {cbos, CboH1})
        for (int h = 0; h < 24; ++h) {
            const std::string_view branch = kBranchNames[HourBranch(h)];
            list->addItem(T(kHourItem).arg(h).arg(Ui(branch)));
        }
    for (QComboBox* list : {cbomin, CboMin1})
        for (int m = 0; m < 60; ++m) list->addItem(T(kMinuteItem).arg(m));
    for (int m = 1; m <= 12; ++m) CboM1->addItem(T(kMonthItem).arg(m));
    for (int d = 1; d <= 31; ++d) CboD1->addItem(T(kDayItem).arg(d));
    // China's provinces, "未知地", then the countries abroad: the list index is the region number.
    for (const std::string& region : RegionNames()) cbodiZ->addItem(Ui(region));
    cbodiC->addItem(T(kUnknownPlace));
}

void BirthPanel::NameDateLists()
{
    const bool lunar = Rdonl->isChecked();
    const int month = std::max(cbom->currentIndex(), 0);
    const int day = std::max(cbod->currentIndex(), 0);
    const QSignalBlocker monthBlocker(cbom), dayBlocker(cbod);
    cbom->clear();
    cbod->clear();
    for (int m = 1; m <= 12; ++m)
        cbom->addItem(lunar ? QString::fromStdString(MYiDateEx::LunarMonthLabel(m, false)) : T(kMonthItem).arg(m));
    for (int d = 1; d <= (lunar ? 30 : 31); ++d)
        cbod->addItem(lunar ? QString::fromStdString(MYiDateEx::LunarDayLabel(d)) : T(kDayItem).arg(d));
    cbom->setCurrentIndex(month);
    cbod->setCurrentIndex(std::min(day, cbod->count() - 1));
}

void BirthPanel::PresetNow(const QDateTime& now)
{
    const int year = std::min(now.date().year(), kLastPresetYear);
    UpDyear->setValue(year);
    EdtYear->setText(QString::number(year));
    cbom->setCurrentIndex(now.date().month() - 1);
    cbod->setCurrentIndex(now.date().day() - 1);
    cbos->setCurrentIndex(now.time().hour());
    cbomin->setCurrentIndex(now.time().minute());
    ChoosePlace(kUnknownProvince, 0);
}

void BirthPanel::ChoosePlace(int province, int city)
{
    cbodiZ->setCurrentIndex(province);
    ProvinceChosen(province);
    cbodiC->setCurrentIndex(IndexWithin(city, cbodiC->count()));
    ShowPlaceZone();
}

int BirthPanel::province() const { return cbodiZ->currentIndex(); }

int BirthPanel::city() const { return cbodiC->currentIndex(); }

void BirthPanel::ProvinceChosen(int index)
{
    if (index < 0) return;
    cbodiC->clear();
    for (const Place& place : places_.Choices(index)) cbodiC->addItem(Ui(place.name));
    cbodiC->setCurrentIndex(0);
    ShowPlaceZone();
}

void BirthPanel::ShowPlaceZone()
{
    CboZone->setCurrentText(QString::fromStdString(places_.ZoneAt(province(), city())));
    BirthChanged();
}

QString BirthPanel::zone() const { return CboZone->currentText().trimmed(); }

void BirthPanel::BirthChanged()
{
    reading_ = ClockReading::Unspecified;
    const std::string zoneName = zone().toStdString();
    if (!IsKnownZone(zoneName)) {
        LblZoneOffset->setText(QString::fromUtf8(PlaceFaultText(PlaceFault::UnknownZone)));
        return;
    }
    // The offset on the birth date as entered; a date that does not exist shows none.
    const std::optional<int> year = ParseTypedYear(EdtYear->text().toStdString());
    const MDateTime clock{Index16(year.value_or(0)), Index16(cbom->currentIndex() + 1), Index16(cbod->currentIndex() + 1),
                          Index16(cbos->currentIndex()), Index16(cbomin->currentIndex())};
    MYiDateEx calendar;
    std::optional<MDateTime> solar;
    if (year)
        solar = Rdonl->isChecked() ? calendar.LunarToGregorian(clock, Chkrun->isChecked())
                                   : (calendar.DateExists(clock) ? std::optional(clock) : std::nullopt);
    const auto lookup = solar ? LookUpClock(zoneName, *solar) : std::nullopt;
    if (!lookup) {
        LblZoneOffset->clear();
        return;
    }
    const auto name = [](const ZoneReading& r) {
        const std::string_view text = ClockReadingName(r.Summer() ? ClockReading::Daylight : ClockReading::Standard);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    const ZoneReading& r = lookup->before;
    QString text = T(kZoneOffset).arg(QString::fromStdString(OffsetText(r.offsetSeconds)), name(r));
    if (lookup->occurrence != ClockOccurrence::Normal)
        text += "/" + T(kZoneOffset).arg(QString::fromStdString(OffsetText(lookup->after.offsetSeconds)), name(lookup->after));
    LblZoneOffset->setText(text);
}

void BirthPanel::FindPlaces(const QString& part)
{
    foundPlaces_->clear();
    if (part.trimmed().isEmpty()) {
        placeFinder_->popup()->hide();
        return;
    }
    for (const PlaceMatch& match : places_.Find(part.trimmed().toStdString(), kFoundPlacesShown, true)) {
        auto* item = new QStandardItem(T(kFoundPlace).arg(QString::fromStdString(match.name),
                                                          QString::fromStdString(RegionNames()[match.province])));
        item->setData(match.province, Qt::UserRole);
        item->setData(match.city, Qt::UserRole + 1);
        foundPlaces_->appendRow(item);
    }
    if (foundPlaces_->rowCount() == 0) {
        placeFinder_->popup()->hide();
        return;
    }
    // As wide as the longest place, ending at the field's right edge.
    QAbstractItemView* list = placeFinder_->popup();
    const int width = std::max(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 8,
                               EdtFindPlace->width());
    placeFinder_->complete(QRect(EdtFindPlace->width() - width, 0, width, EdtFindPlace->height()));
}

void BirthPanel::FoundPlaceChosen(const QModelIndex& index)
{
    ChoosePlace(index.data(Qt::UserRole).toInt(), index.data(Qt::UserRole + 1).toInt());
    // The province and city lists now show the place; the finder's text would go stale.
    EdtFindPlace->clear();
    foundPlaces_->clear();
}

void BirthPanel::ReloadPlaces()
{
    const QString city = cbodiC->currentText();
    places_.Reload();
    ProvinceChosen(cbodiZ->currentIndex());
    if (const int kept = cbodiC->findText(city); kept >= 0) cbodiC->setCurrentIndex(kept);
    ShowPlaceZone();
}

void BirthPanel::YearSpun(int position)
{
    EdtYear->setText(QString::number(StoredToHistoricalYear(position)));
}

BirthEntry BirthPanel::Entry() const
{
    BirthEntry e;
    e.name = Edtname->text().toStdString();
    e.year = EdtYear->text().toStdString();
    e.month = cbom->currentIndex() + 1;
    e.day = cbod->currentIndex() + 1;
    e.hour = cbos->currentIndex();
    e.minute = cbomin->currentIndex();
    e.lunar = Rdonl->isChecked();
    e.leap = Chkrun->isChecked();
    e.sex = Rdona->isChecked() ? kMale : kFemale;
    e.chartKind = CboPanShi->currentIndex();
    e.provinceIndex = province();
    e.cityIndex = city();
    e.place = places_.PlaceText(province(), city());
    e.zone = zone().toStdString();
    e.clockReading = reading_;
    const std::vector<Place> cities = places_.Choices(province());
    if (city() >= 0 && city() < static_cast<int>(cities.size())) {
        e.longitude = cities[city()].longitude;
        e.latitude = cities[city()].latitude;
    }
    return e;
}

void BirthPanel::ShowStoredYear(int storedYear)
{
    const QSignalBlocker blocker(UpDyear);
    UpDyear->setValue(storedYear);
}

void BirthPanel::FocusYear() { EdtYear->setFocus(); }

void BirthPanel::ShowCase(const CaseRecord& r, const std::string& zone, ClockReading reading)
{
    (r.isLunar ? Rdonl : Rdogl)->setChecked(true);  // first: it words the month and day lists
    EdtFindPlace->clear();
    ShowStoredYear(r.birth.year);
    EdtYear->setText(QString::number(StoredToHistoricalYear(r.birth.year)));
    cbom->setCurrentIndex(r.birth.month - 1);
    cbod->setCurrentIndex(r.birth.day - 1);
    cbos->setCurrentIndex(r.birth.hour);
    cbomin->setCurrentIndex(r.birth.minute);
    Chkrun->setChecked(r.isLunar && r.isLeap);
    (r.isMale ? Rdona : Rdonv)->setChecked(true);
    Edtname->setText(QString::fromStdString(r.name));
    // A province index this program's list does not have stands as "未知地".
    const bool known = r.provinceIndex >= 0 && r.provinceIndex < cbodiZ->count();
    ChoosePlace(known ? r.provinceIndex : kUnknownProvince, r.cityIndex);
    CboZone->setCurrentText(QString::fromStdString(zone));
    CboPanShi->setCurrentIndex(r.chartKind < 3 ? int(r.chartKind) : 0);
    reading_ = reading;  // last: every field set above forgets it
}

void BirthPanel::ShowCalendarChoice(const WnlChoice& choice)
{
    Rdogl->setChecked(true);
    UpDyear->setValue(choice.storedYear);
    EdtYear->setText(choice.yearText);
    cbom->setCurrentIndex(choice.month - 1);
    cbod->setCurrentIndex(choice.day - 1);
    cbos->setCurrentIndex(choice.hour);
    cbomin->setCurrentIndex(choice.minute);
    Chkrun->setChecked(false);
}

MDateTime BirthPanel::CalendarDate() const
{
    return {Index16(StoredToHistoricalYear(UpDyear->value())), Index16(cbom->currentIndex() + 1),
            Index16(cbod->currentIndex() + 1), Index16(cbos->currentIndex()), Index16(cbomin->currentIndex())};
}

void BirthPanel::FillAnnualLists(const MDateTime& birth, int lunarBirthYear, int currentYear)
{
    CboY1->clear();
    int chosen = 1;
    int stored = birth.year;
    for (int n = 0; n < kAnnualYears; ++n, ++stored) {
        const int year = StoredToHistoricalYear(stored);
        CboY1->addItem(T(kAnnualYearItem).arg(year).arg(stored - lunarBirthYear + 1), QString::number(year));
        if (year == currentYear) chosen = n;
    }
    if (currentYear > StoredToHistoricalYear(stored - 1)) chosen = kAnnualYears - 1;
    CboY1->setCurrentIndex(chosen);
    CboM1->setCurrentIndex(birth.month - 1);
    CboD1->setCurrentIndex(birth.day - 1);
    CboH1->setCurrentIndex(birth.hour);
    CboMin1->setCurrentIndex(birth.minute);
}

AnnualEntry BirthPanel::Annual() const
{
    return {CboY1->currentData().toString().toStdString(), CboM1->currentIndex() + 1, CboD1->currentIndex() + 1,
            CboH1->currentIndex(), CboMin1->currentIndex()};
}

bool BirthPanel::dailyHourly() const { return ChkRiShi->isChecked(); }

QAbstractButton& BirthPanel::saveButton() const { return *SbtoSave; }
