#pragma once
// TFrmDiLi: the place editor. It shows the coordinates and time zone of a place, changes them,
// adds places and deletes them, and sets the zone of a whole section (a province or a country);
// every change goes to dat/dili.ini at once. A zone the tz database does not know is refused.
#include "places/PlaceTable.h"

#include <QDialog>

#include <filesystem>

class Prompter;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmDiLi final : public QDialog {
    Q_OBJECT
public:
    TFrmDiLi(const std::filesystem::path& programFolder, Prompter& prompter, QWidget* parent = nullptr);

    // True once a change reached the place file.
    bool changed() const { return changed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupLayout();
    // The region number of the selected section, -1 for none.
    int Region() const;
    void ProvinceSelected();
    void PlaceSelected();
    // The four coordinate fields when they pass the checks; otherwise the message is shown.
    std::optional<PlaceCoordinates> CheckedFields();
    // The zone field when the tz database knows it; otherwise the message is shown.
    std::optional<std::string> CheckedZone();
    bool Write(const QString& name, const PlaceCoordinates& coordinates, const std::string& zone);
    void SetSectionZone();
    void EditPlace();
    void DeletePlace();
    void AddPlace();

    PlaceTable table_;
    Prompter& prompter_;
    bool changed_ = false;

    QComboBox* CboSheng = nullptr;
    QComboBox* CboShi = nullptr;
    QLineEdit* LedtJingDu = nullptr;
    QLineEdit* LedtJingFen = nullptr;
    QLineEdit* LedtWeiDu = nullptr;
    QLineEdit* LedtWeiFen = nullptr;
    QLineEdit* LedtShiName = nullptr;
    QComboBox* CboZone = nullptr;
    QPushButton* BtoZoneAll = nullptr;
    QPushButton* BtoEdit = nullptr;
    QPushButton* BtoDel = nullptr;
    QPushButton* BtoAdd = nullptr;
};
