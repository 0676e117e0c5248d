#pragma once
// TFrmSetcan: the chart settings dialog over section "ziwei" of dat/set.ini. Its controls are
// those of the chart-options table, one per option; above them "预设" names the preset the
// values shown match (or "自定") with its description, and choosing a preset fills its values in.
// It changes the file only on "确认", and the chart on screen stays as it is until the next cast.
#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class Prompter;
class QComboBox;
class QLabel;
class QPushButton;
struct ChartOption;
struct ChartSettings;

class TFrmSetcan final : public QDialog {
    Q_OBJECT
public:
    TFrmSetcan(const std::filesystem::path& programFolder, Prompter& prompter, QWidget* parent = nullptr);

private:
    // An option's control in the dialog.
    struct Control {
        const ChartOption* option;
        QWidget* widget;
    };

    void SetupLayout();
    void ShowStored();
    void ResetToDefaults();
    void SaveAndClose();
    // "预设": fills in the chosen preset's values; and the preset the values shown match.
    void ChoosePreset(int index);
    void ShowPresetOfValues();
    // The values the controls show; a refused text counts as the option's default.
    ChartSettings ShownSettings() const;
    static void ShowValue(const Control& control, int value);
    // The value the control shows; none when its text is refused.
    static std::optional<int> ShownValue(const Control& control);

    std::filesystem::path programFolder_;
    Prompter& prompter_;

    std::vector<Control> controls_;  // in the order of the options table
    QComboBox* CboPreset = nullptr;
    QLabel* LblPresetNote = nullptr;
    QPushButton* Btoziwei = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
