#include "app/UntSetCan.h"

#include "app/Prompter.h"
#include "app/RadioGroup.h"
#include "app/ScriptTexts.h"
#include "app/UntSetCanTexts.h"
#include "chart/ChartPresets.h"
#include "chart/ZiweiexSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

QString Text(std::string_view text) { return Ui(text); }

QStringList Texts(const std::vector<std::string_view>& texts)
{
    QStringList list;
    for (std::string_view text : texts) list << Text(text);
    return list;
}

QWidget* MakeControl(const ChartOption& option, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (option.control) {
    case OptionControl::RadioGroup: widget = new RadioGroup(Text(option.caption), Texts(option.choices), parent); break;
    case OptionControl::DropDown: {
        auto* list = new QComboBox(parent);
        list->addItems(Texts(option.choices));
        widget = list;
        break;
    }
    case OptionControl::NumberEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(static_cast<int>(QString::number(option.maxValue).size()));
        widget = edit;
        break;
    }
    case OptionControl::CheckBox: widget = new QCheckBox(Text(option.caption), parent); break;
    }
    widget->setObjectName(Text(option.controlName));
    return widget;
}

// The drop-down list and the edit carry their caption on a label above them.
bool Labelled(const ChartOption& option)
{
    return option.control == OptionControl::DropDown || option.control == OptionControl::NumberEdit;
}

}  // namespace

TFrmSetcan::TFrmSetcan(const std::filesystem::path& programFolder, Prompter& prompter, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder), prompter_(prompter)
{
    SetupLayout();
    ShowStored();
    connect(Btoziwei, &QPushButton::clicked, this, &TFrmSetcan::ResetToDefaults);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSetcan::SaveAndClose);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(CboPreset, &QComboBox::activated, this, &TFrmSetcan::ChoosePreset);
    for (const Control& control : controls_) {
        if (ReachOf(*control.option) == OptionReach::Display) continue;
        if (auto* group = qobject_cast<RadioGroup*>(control.widget))
            connect(group, &RadioGroup::itemChosen, this, &TFrmSetcan::ShowPresetOfValues);
        else if (auto* list = qobject_cast<QComboBox*>(control.widget))
            connect(list, &QComboBox::activated, this, &TFrmSetcan::ShowPresetOfValues);
        else if (auto* box = qobject_cast<QCheckBox*>(control.widget))
            connect(box, &QCheckBox::clicked, this, &TFrmSetcan::ShowPresetOfValues);
    }
}

void TFrmSetcan::SetupLayout()
{
    using namespace SetCanText;
    setWindowTitle(Caption);
    // The controls are made column by column, top down, which is also their tab order.
    const std::span<const ChartOption> options = ChartOptions();
    std::vector<size_t> order(options.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, {}, [&](size_t i) { return std::pair(options[i].column, options[i].place); });
    std::array<QVBoxLayout*, 3> columns = {new QVBoxLayout, new QVBoxLayout, new QVBoxLayout};
    std::array<std::optional<OptionControl>, 3> lastKind;  // of the control last put in each column
    std::array<bool, 3> groupsOnly = {true, true, true};
    controls_.resize(options.size());
    for (size_t i : order) {
        const ChartOption& option = options[i];
        const auto c = static_cast<size_t>(option.column);
        QWidget* widget = MakeControl(option, this);
        controls_[i] = {&option, widget};
        // A little room between the labelled controls and the check boxes below them.
        if (option.control == OptionControl::CheckBox && lastKind[c] && *lastKind[c] != OptionControl::CheckBox)
            columns[c]->addSpacing(6);
        if (Labelled(option)) {
            auto* label = new QLabel(Text(option.caption), this);
            label->setBuddy(widget);
            columns[c]->addWidget(label);
        }
        columns[c]->addWidget(widget);
        lastKind[c] = option.control;
        groupsOnly[c] = groupsOnly[c] && option.control == OptionControl::RadioGroup;
    }

    Btoziwei = new QPushButton(Defaults, this);
    BitBtn1 = new QPushButton(Confirm, this);
    BitBtn2 = new QPushButton(Cancel, this);
    Btoziwei->setObjectName(QStringLiteral("Btoziwei"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setDefault(true);

    auto* row = new QHBoxLayout;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!groupsOnly[c]) columns[c]->addStretch();  // labels and boxes keep to the top
        row->addLayout(columns[c]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btoziwei);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    // "预设" above the options: the preset the values match, with what it does.
    CboPreset = new QComboBox(this);
    CboPreset->setObjectName(QStringLiteral("CboPreset"));
    for (const ChartPreset& preset : ChartPresets()) {
        CboPreset->addItem(Text(preset.name));
        CboPreset->setItemData(CboPreset->count() - 1, Text(preset.description), Qt::ToolTipRole);
    }
    CboPreset->addItem(Text(kCustomPresetName));
    auto* presetLabel = new QLabel(Preset, this);
    presetLabel->setBuddy(CboPreset);
    LblPresetNote = new QLabel(this);
    LblPresetNote->setObjectName(QStringLiteral("LblPresetNote"));
    LblPresetNote->setWordWrap(true);
    LblPresetNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblPresetNote->setFixedHeight(LblPresetNote->fontMetrics().lineSpacing() * 4);  // the longest description
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(presetLabel);
    presetRow->addWidget(CboPreset, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(presetRow);
    main->addWidget(LblPresetNote);
    main->addLayout(row);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmSetcan::ShowValue(const Control& control, int value)
{
    switch (control.option->control) {
    case OptionControl::RadioGroup: {
        auto* group = static_cast<RadioGroup*>(control.widget);
        // A hand-written value past the last choice shows as the choice the rules give it.
        group->setItemIndex(OptionChoice(static_cast<uint8_t>(value), group->count()));
        break;
    }
    case OptionControl::DropDown: {
        auto* list = static_cast<QComboBox*>(control.widget);
        list->setCurrentIndex(OptionChoice(static_cast<uint8_t>(value), list->count()));
        break;
    }
    case OptionControl::NumberEdit: static_cast<QLineEdit*>(control.widget)->setText(QString::number(value)); break;
    case OptionControl::CheckBox: static_cast<QCheckBox*>(control.widget)->setChecked(value == 1); break;
    }
}

std::optional<int> TFrmSetcan::ShownValue(const Control& control)
{
    switch (control.option->control) {
    case OptionControl::RadioGroup: return std::max(static_cast<RadioGroup*>(control.widget)->itemIndex(), 0);
    case OptionControl::DropDown: return std::max(static_cast<QComboBox*>(control.widget)->currentIndex(), 0);
    case OptionControl::NumberEdit: {
        const int number = ParseOptionNumber(static_cast<QLineEdit*>(control.widget)->text().toStdString());
        return number >= 0 ? std::optional<int>(number) : std::nullopt;
    }
    case OptionControl::CheckBox: return static_cast<QCheckBox*>(control.widget)->isChecked() ? 1 : 0;
    }
    return std::nullopt;
}

void TFrmSetcan::ShowStored()
{
    const ChartSettings stored = ReadChartSettings(programFolder_);
    for (const Control& control : controls_) ShowValue(control, OptionValue(stored, *control.option));
    ShowPresetOfValues();
}

void TFrmSetcan::ResetToDefaults()
{
    for (const Control& control : controls_) ShowValue(control, control.option->defaultValue);
    ShowPresetOfValues();
}

ChartSettings TFrmSetcan::ShownSettings() const
{
    ChartSettings s;
    for (const Control& control : controls_)
        SetOptionValue(s, *control.option, ShownValue(control).value_or(control.option->defaultValue));
    return s;
}

void TFrmSetcan::ChoosePreset(int index)
{
    const std::span<const ChartPreset> presets = ChartPresets();
    if (index >= 0 && index < static_cast<int>(presets.size())) {
        const ChartSettings s = WithPreset(ShownSettings(), presets[index]);
        for (const Control& control : controls_)
            if (ReachOf(*control.option) != OptionReach::Display) ShowValue(control, OptionValue(s, *control.option));
    }
    ShowPresetOfValues();
}

void TFrmSetcan::ShowPresetOfValues()
{
    const ChartPreset* preset = PresetOf(ShownSettings());
    const std::span<const ChartPreset> presets = ChartPresets();
    const int index = preset ? static_cast<int>(preset - presets.data()) : static_cast<int>(presets.size());
    CboPreset->setCurrentIndex(index);
    LblPresetNote->setText(preset ? Text(preset->description) : SetCanText::CustomNote);
}

void TFrmSetcan::SaveAndClose()
{
    ChartSettings s;
    for (const Control& control : controls_) {
        const std::optional<int> value = ShownValue(control);
        if (!value) {
            prompter_.Message(this, SetCanText::PromptCaption, Text(control.option->refusal), PromptIcon::Information);
            return;
        }
        SetOptionValue(s, *control.option, *value);
    }
    if (WriteChartSettings(programFolder_, s) != FileStatus::Ok) {
        prompter_.Message(this, SetCanText::ErrorCaption, SetCanText::WriteFailed, PromptIcon::Error);
        return;
    }
    accept();
}
