#pragma once
// The main window's input panel (`InputPanel`): a person's birth as the user enters it (name,
// sex, historical year, date and time, calendar, place, chart kind) and the date of an annual
// chart, with the buttons that act on them. It yields the birth as a BirthEntry and the annual
// date as an AnnualEntry for the core's checks, and checks nothing itself. It holds the place
// table, read once for the whole run and again only when the place editor has changed the file;
// a province pick and every keystroke of "查找地名" work on the table in memory. The birth time is
// the clock time of a time zone, shown under the place: picking a place takes the place's zone,
// and another zone of the tz database may be typed or picked. Return in the name field or on
// "本命盘" casts; the tab order follows the panel from top to bottom.
#include "chart/AnnualInput.h"
#include "chart/BirthInput.h"
#include "places/PlaceTable.h"

#include <QWidget>

#include <filesystem>

struct CaseRecord;
struct WnlChoice;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QCompleter;
class QDateTime;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QToolButton;

class BirthPanel final : public QWidget {
    Q_OBJECT
public:
    explicit BirthPanel(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

    // The present date and time (the year at most 2100) and "未知地".
    void PresetNow(const QDateTime& now);
    // A province and a city of its list, as a pick of the province would leave them; a city
    // index the list lacks selects the first.
    void ChoosePlace(int province, int city);
    int province() const;
    int city() const;

    BirthEntry Entry() const;
    // A checked birth keeps the year as typed; the spinner takes the stored year.
    void ShowStoredYear(int storedYear);
    void FocusYear();
    // A stored case in the fields, its name as stored, with the zone and reading of its clock.
    void ShowCase(const CaseRecord& record, const std::string& zone, ClockReading reading);
    // The zone the birth time is read in, as shown.
    QString zone() const;
    // How a skipped or repeated clock time of the birth is read; forgotten as soon as the date,
    // time, place or zone changes.
    void SetClockReading(ClockReading reading) { reading_ = reading; }
    // The day the perpetual calendar chose, a solar date.
    void ShowCalendarChoice(const WnlChoice& choice);
    // What the perpetual calendar opens at: the spinner's year (historical) and the lists.
    MDateTime CalendarDate() const;

    // The annual lists after a natal cast: 120 years from the birth's, each with its nominal age
    // (虚岁, counted from the lunar year of birth, `lunarBirthYear`, stored), the current year
    // selected (the year after birth when the current one is not listed), and the birth's month,
    // day, hour and minute (the solar birth as entered).
    void FillAnnualLists(const MDateTime& birth, int lunarBirthYear, int currentYear);
    AnnualEntry Annual() const;
    bool dailyHourly() const;

    // The place file was changed by the place editor: read it again and refill the city list,
    // keeping the chosen city where it is still there.
    void ReloadPlaces();

    // "存新"/"存旧", which the case desk words and colours.
    QAbstractButton& saveButton() const;

signals:
    void newClicked();
    void saveClicked();
    void castClicked();
    // "流年" and every click on "流日流时".
    void annualClicked();

private:
    void Build();
    void FillLists();
    // The month and day lists in the words of the chosen calendar: "4月"/"8日" for a Gregorian
    // date, "四月"/"初八" for a lunar one (which has at most 30 days).
    void NameDateLists();
    void YearSpun(int position);
    void ProvinceChosen(int index);
    void FindPlaces(const QString& part);
    void FoundPlaceChosen(const QModelIndex& index);
    // The zone of the chosen place into the zone field.
    void ShowPlaceZone();
    // The offset of the zone at the entered birth, under the zone; the reading is forgotten.
    void BirthChanged();

    PlaceTable places_;
    QStandardItemModel* foundPlaces_ = nullptr;
    QCompleter* placeFinder_ = nullptr;

    QPushButton* BtoNew = nullptr;
    QLineEdit* EdtYear = nullptr;
    QSpinBox* UpDyear = nullptr;
    QComboBox* cbom = nullptr;
    QComboBox* cbod = nullptr;
    QComboBox* cbos = nullptr;
    QComboBox* cbomin = nullptr;
    QRadioButton* Rdogl = nullptr;
    QRadioButton* Rdonl = nullptr;
    QCheckBox* Chkrun = nullptr;
    QComboBox* cbodiZ = nullptr;
    QComboBox* cbodiC = nullptr;
    QComboBox* CboZone = nullptr;   // the zone, editable, listing the tz database's zones
    QLabel* LblZoneOffset = nullptr;  // its offset from UT at the birth entered
    ClockReading reading_ = ClockReading::Unspecified;
    QLineEdit* EdtFindPlace = nullptr;  // finds a place of any province by part of its name
    QRadioButton* Rdona = nullptr;
    QRadioButton* Rdonv = nullptr;
    QLineEdit* Edtname = nullptr;
    QComboBox* CboPanShi = nullptr;
    QToolButton* SbtoSave = nullptr;
    QPushButton* BtnPai = nullptr;
    QComboBox* CboY1 = nullptr;
    QComboBox* CboM1 = nullptr;
    QComboBox* CboD1 = nullptr;
    QComboBox* CboH1 = nullptr;
    QComboBox* CboMin1 = nullptr;
    QCheckBox* ChkRiShi = nullptr;
    QPushButton* BtoLiuNian = nullptr;
};
