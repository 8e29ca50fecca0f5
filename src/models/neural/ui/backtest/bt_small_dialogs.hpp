#pragma once
// The scenario editor's small dialogs: "General Options" (the scenario's training settings),
// "Auto Break" and "Modify Neural Net Models" (one setting for every model definition).
#include "models/neural/backtest/backtest_info.hpp"
#include "platform/ui/form.hpp"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TWWQV_NN_BT_General_Opt : public platform::Form
{
public:
    explicit TWWQV_NN_BT_General_Opt(platform::Form* owner = nullptr);
    QDoubleSpinBox* NumInp5 = nullptr; // "Neural Net"
    QDoubleSpinBox* NumInp6 = nullptr; // "Linear Model"
    QDoubleSpinBox* NumInp1 = nullptr; // "Learning Rate"
    QDoubleSpinBox* NumInp2 = nullptr; // "Momentum"
    QSpinBox* SpinEdit1 = nullptr;     // "Redraw"
    QSpinBox* SpinEdit2 = nullptr;     // "%X trads after LBC needs"
    QPushButton* BitBtn1 = nullptr;    // OK
    QPushButton* BitBtn2 = nullptr;    // Cancel
};

class TWWQV_NN_BT_AutoBreak : public platform::Form
{
public:
    explicit TWWQV_NN_BT_AutoBreak(platform::Form* owner = nullptr);
    QCheckBox* CheckBox1 = nullptr;    // "Auto break when"
    QSpinBox* SpinEdit1 = nullptr;     // "On sample size"
    QDoubleSpinBox* NumInp1 = nullptr; // "Model's performance less than"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

class TWWQV_NN_BT_4 : public platform::Form
{
public:
    explicit TWWQV_NN_BT_4(platform::Form* owner = nullptr);
    // The active page's setting applied to every definition.
    void Apply(std::vector<TBT_Model_Info>& Models) const;
    QTabWidget* PageControl1 = nullptr;
    QDoubleSpinBox* NumInp1 = nullptr; // "SM="
    QSpinBox* LongEditMask1 = nullptr; // training interval
    QSpinBox* LongEditMask2 = nullptr; // hidden neurons
    QSpinBox* SpinEdit1 = nullptr;     // training steps
    QComboBox* ComboBox1 = nullptr;    // "Steps", "Epoh"
    QCheckBox* CheckBox1 = nullptr;    // "Neural Network Model"
    QCheckBox* CheckBox2 = nullptr;    // "Linear Model"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// The record (or the scenario's three fields) shown and, on OK, written back; Cancel changes nothing.
bool ExecuteBackTestGeneralOptions(TTrainingSettingsSnapshot& Options);
bool ExecuteBackTestAutoBreak(TBack_Testing_Info& Info);

} // namespace qv
