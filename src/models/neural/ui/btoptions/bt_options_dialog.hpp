#pragma once
// "Back Testing Options": the program-wide settings that the back-testing runs of the neural-net
// window read (core/settings/backtest_settings.hpp): the names of the report and of the backup of
// results, how often the backup is written, the pictures' size and quality and a few switches. OK
// writes all eleven settings at once (the names cut to 100 characters); Cancel changes nothing.
#include "platform/ui/form.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace qv {

class NumberField;

class TWWQV_NN_BT_Opt : public platform::Form
{
public:
    explicit TWWQV_NN_BT_Opt(platform::Form* owner = nullptr);

    // Every control from the settings, and back.
    void ShowSettings();
    void ApplySettings() const;

    QLabel* LabelReportFolder = nullptr; // the program folder's "Reports", in front of the name
    QLineEdit* EditReportName = nullptr; // + ".htm"
    QLabel* LabelBackupFolder = nullptr;
    QLineEdit* EditBackupName = nullptr; // + ".bt_result"
    QSpinBox* SpinBackupAfterSteps = nullptr;
    QSpinBox* SpinImageWidth = nullptr;
    QSpinBox* SpinImageHeight = nullptr;
    QScrollBar* ScrollImageQuality = nullptr;
    QLabel* LabelImageQuality = nullptr;
    QCheckBox* CheckStrictlyStyle = nullptr;
    QCheckBox* CheckFirstOutputAstro = nullptr;
    QCheckBox* CheckFastCalculations = nullptr;
    NumberField* EditValidateMinR = nullptr;
    QSpinBox* SpinValidateBars = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// Shows the dialog modally with the main window's font; OK keeps what it shows.
void ExecuteBackTestingOptions();

// Registers the dialog as the main window's command "BackTestinOptions1Click".
void InstallBackTestingOptions();

} // namespace qv
