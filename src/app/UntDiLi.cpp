#include "app/UntDiLi.h"

#include "app/Prompter.h"
#include "app/UntDiLiTexts.h"
#include "app/WindowScript.h"
#include "places/PlaceRegions.h"
#include "zones/TimeZone.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace DiLiTexts;

TFrmDiLi::TFrmDiLi(const std::filesystem::path& programFolder, Prompter& prompter, QWidget* parent)
    : QDialog(parent), table_(programFolder), prompter_(prompter)
{
    SetupLayout();
    // China's provinces, then the countries abroad ("未知地" between them is no section).
    for (int p = 0; p < kRegionCount; ++p)
        if (IsPlaceSection(p)) CboSheng->addItem(QString::fromStdString(RegionNames()[p]), p);
    CboSheng->setCurrentIndex(0);
    ProvinceSelected();
    // A pick by the user runs the selection; filling the lists by code runs it explicitly.
    connect(CboSheng, &QComboBox::activated, this, &TFrmDiLi::ProvinceSelected);
    connect(CboShi, &QComboBox::activated, this, &TFrmDiLi::PlaceSelected);
    connect(BtoEdit, &QPushButton::clicked, this, &TFrmDiLi::EditPlace);
    connect(BtoDel, &QPushButton::clicked, this, &TFrmDiLi::DeletePlace);
    connect(BtoAdd, &QPushButton::clicked, this, &TFrmDiLi::AddPlace);
    connect(BtoZoneAll, &QPushButton::clicked, this, &TFrmDiLi::SetSectionZone);
    // An empty list from a file that could not be read is said at once, not at the first change.
    if (table_.LoadStatus() != FileStatus::Ok)
        prompter_.Message(this, T(kErrorCaption), FaultText(PlaceFault::Unreadable), PromptIcon::Warning);
}

int TFrmDiLi::Region() const { return CboSheng->currentIndex() < 0 ? -1 : CboSheng->currentData().toInt(); }

void TFrmDiLi::SetupLayout()
{
    setWindowTitle(T(kCaption));
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto edit = [&](const char* name, int maxLength, const QString& text = {}) {
        auto* e = named(new QLineEdit(text, this), name);
        e->setMaxLength(maxLength);
        return e;
    };
    CboSheng = named(new QComboBox(this), "CboSheng");
    CboShi = named(new QComboBox(this), "CboShi");
    KeepTextAsIs(*CboShi);  // the places as the table names them: each is the key of its row
    CboSheng->setMaxVisibleItems(20);
    CboShi->setMaxVisibleItems(20);
    CboShi->setMinimumContentsLength(6);
    // Room for the sign: western longitudes and southern latitudes of the places abroad.
    LedtJingDu = edit("LedtJingDu", 4, T(kJingDuPreset));
    LedtJingFen = edit("LedtJingFen", 2);
    LedtWeiDu = edit("LedtWeiDu", 3);
    LedtWeiFen = edit("LedtWeiFen", 2);
    LedtShiName = edit("LedtShiName", static_cast<int>(kMaxPlaceNameChars), T(kNewNamePreset));
    for (QLineEdit* e : {LedtJingDu, LedtJingFen, LedtWeiDu, LedtWeiFen}) {
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 12);
        e->setAlignment(Qt::AlignRight);
    }
    BtoEdit = named(new QPushButton(T(kEdit), this), "BtoEdit");
    BtoDel = named(new QPushButton(T(kDelete), this), "BtoDel");
    BtoAdd = named(new QPushButton(T(kAdd), this), "BtoAdd");
    CboZone = named(new QComboBox(this), "CboZone");
    CboZone->setEditable(true);
    CboZone->setInsertPolicy(QComboBox::NoInsert);
    CboZone->setToolTip(T(kZoneHint));
    for (const std::string& zone : ZoneNames()) CboZone->addItem(QString::fromStdString(zone));
    CboZone->completer()->setFilterMode(Qt::MatchContains);
    CboZone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    CboZone->completer()->setCompletionMode(QCompleter::PopupCompletion);
    BtoZoneAll = named(new QPushButton(T(kSectionZone), this), "BtoZoneAll");
    BtoZoneAll->setToolTip(T(kSectionZoneHint));

    auto* grid = new QGridLayout;
    const auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(T(kProvince), CboSheng), 0, 0);
    grid->addWidget(CboSheng, 0, 1, 1, 4);
    grid->addWidget(label(T(kCity), CboShi), 1, 0);
    grid->addWidget(CboShi, 1, 1, 1, 4);
    grid->addWidget(label(T(kLongitude), LedtJingDu), 2, 0);
    grid->addWidget(LedtJingDu, 2, 1);
    grid->addWidget(label(T(kDegrees), nullptr), 2, 2);
    grid->addWidget(LedtJingFen, 2, 3);
    grid->addWidget(label(T(kMinutes), nullptr), 2, 4);
    grid->addWidget(label(T(kLatitude), LedtWeiDu), 3, 0);
    grid->addWidget(LedtWeiDu, 3, 1);
    grid->addWidget(label(T(kDegrees), nullptr), 3, 2);
    grid->addWidget(LedtWeiFen, 3, 3);
    grid->addWidget(label(T(kMinutes), nullptr), 3, 4);
    grid->addWidget(label(T(kZone), CboZone), 4, 0);
    grid->addWidget(CboZone, 4, 1, 1, 4);
    grid->addWidget(BtoZoneAll, 5, 1, 1, 4);
    grid->addWidget(label(T(kNewName), LedtShiName), 6, 0);
    grid->addWidget(LedtShiName, 6, 1, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtoEdit);
    buttons->addWidget(BtoDel);
    buttons->addWidget(BtoAdd);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmDiLi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TFrmDiLi::ProvinceSelected()
{
    const int province = Region();
    if (province < 0) return;
    CboShi->clear();
    for (const std::string& name : table_.Names(province)) CboShi->addItem(QString::fromStdString(name));
    CboZone->setCurrentText(QString::fromStdString(table_.SectionZone(province)));
    if (CboShi->count() == 0) return;
    CboShi->setCurrentIndex(0);
    PlaceSelected();
}

void TFrmDiLi::PlaceSelected()
{
    if (CboShi->currentIndex() < 0) return;
    const std::string name = CboShi->currentText().toStdString();
    const auto pieces = SplitPlaceValue(table_.Value(Region(), name));
    CboZone->setCurrentText(QString::fromStdString(table_.Zone(Region(), name)));
    LedtJingDu->setText(QString::fromStdString(pieces[0]));
    LedtJingFen->setText(QString::fromStdString(pieces[1]));
    LedtWeiDu->setText(QString::fromStdString(pieces[2]));
    LedtWeiFen->setText(QString::fromStdString(pieces[3]));
}

std::optional<PlaceCoordinates> TFrmDiLi::CheckedFields()
{
    const auto checked = CheckCoordinates(LedtJingDu->text().toStdString(), LedtJingFen->text().toStdString(),
                                          LedtWeiDu->text().toStdString(), LedtWeiFen->text().toStdString());
    if (checked.ok()) return checked.value();
    prompter_.Message(this, T(kInputErrorCaption), FaultText(checked.fault()), PromptIcon::Error);
    return std::nullopt;
}

std::optional<std::string> TFrmDiLi::CheckedZone()
{
    const std::string zone = CboZone->currentText().trimmed().toStdString();
    if (IsKnownZone(zone)) return zone;
    prompter_.Message(this, T(kInputErrorCaption), FaultText(PlaceFault::UnknownZone), PromptIcon::Error);
    return std::nullopt;
}

bool TFrmDiLi::Write(const QString& name, const PlaceCoordinates& coordinates, const std::string& zone)
{
    PlaceFault fault = table_.Set(Region(), name.toStdString(), coordinates);
    if (fault == PlaceFault::None) {
        changed_ = true;
        fault = table_.SetZone(Region(), name.toStdString(), zone);
    }
    if (fault == PlaceFault::None) {
        changed_ = true;
        return true;
    }
    prompter_.Message(this, T(kErrorCaption), FaultText(fault), PromptIcon::Error);
    return false;
}

void TFrmDiLi::EditPlace()
{
    if (CboShi->currentIndex() < 0) return;
    const auto coordinates = CheckedFields();
    if (!coordinates) return;
    const auto zone = CheckedZone();
    if (!zone || !Write(CboShi->currentText(), *coordinates, *zone)) return;
    prompter_.Message(this, T(kDoneCaption), T(kDone), PromptIcon::Information);
}

void TFrmDiLi::SetSectionZone()
{
    const auto zone = CheckedZone();
    if (!zone) return;
    if (const PlaceFault fault = table_.SetSectionZone(Region(), *zone); fault != PlaceFault::None) {
        prompter_.Message(this, T(kErrorCaption), FaultText(fault), PromptIcon::Error);
        return;
    }
    changed_ = true;
    prompter_.Message(this, T(kDoneCaption), T(kDone), PromptIcon::Information);
}

void TFrmDiLi::DeletePlace()
{
    const int place = CboShi->currentIndex();
    if (place < 0) return;
    const QString name = CboShi->currentText();
    if (!prompter_.Question(this, T(kAttentionCaption), T(kDeleteQuestion).arg(CboSheng->currentText(), name),
                            PromptIcon::Warning))
        return;
    if (const PlaceFault fault = table_.Remove(Region(), name.toStdString()); fault != PlaceFault::None) {
        prompter_.Message(this, T(kErrorCaption), FaultText(fault), PromptIcon::Error);
        return;
    }
    changed_ = true;
    {
        // No place is selected afterwards, and the fields keep what they showed.
        const QSignalBlocker blocker(CboShi);
        CboShi->removeItem(place);
        CboShi->setCurrentIndex(-1);
    }
    prompter_.Message(this, T(kDoneCaption), T(kDone), PromptIcon::Information);
}

void TFrmDiLi::AddPlace()
{
    const QString name = LedtShiName->text();
    if (name.isEmpty()) return;
    if (!IsValidPlaceName(name.toStdString())) {
        prompter_.Message(this, T(kInputErrorCaption), FaultText(PlaceFault::BadName), PromptIcon::Error);
        return;
    }
    const bool known = table_.Has(Region(), name.toStdString());
    if (known && !prompter_.Question(this, T(kAttentionCaption), T(kOverwriteQuestion), PromptIcon::Warning))
        return;
    const auto coordinates = CheckedFields();
    if (!coordinates) return;
    const auto zone = CheckedZone();
    if (!zone || !Write(name, *coordinates, *zone)) return;
    if (!known) CboShi->addItem(name);
    prompter_.Message(this, T(kDoneCaption), T(kDone), PromptIcon::Information);
}
