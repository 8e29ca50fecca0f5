#pragma once
// TWNaive_Index "Naive Forecast Test": the settings of the naive forecast test and its report. OK
// runs the test on the neural-net window and shows the dialog again with the report; "Close" ends.
#include "models/neural/naivetest/naive_test.hpp"
#include "platform/ui/form.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TBack_Testing_Info;
class TTQV_NN_Window;

class TWNaive_Index : public platform::Form
{
public:
    explicit TWNaive_Index(platform::Form* owner = nullptr);

    // The combo boxes from the value names of the series' slots (at most 16, to the first empty
    // name), both at item 3.
    void FillSlotNames(const std::vector<std::string>& Names);
    TNaiveTestOptions Options() const;

    QSpinBox* SpinEdit4 = nullptr; // "LBC Shift (sample size)"
    QLabel* Label8 = nullptr;      // "times"
    QSpinBox* SpinEdit3 = nullptr; // "Min Order"
    QSpinBox* SpinEdit1 = nullptr; // "Max Order"
    QSpinBox* SpinEdit2 = nullptr; // "Forecast Horizon"
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QSpinBox* SpinEdit5 = nullptr;  // "Order="
    QComboBox* ComboBox1 = nullptr; // "Modeling Index"
    QComboBox* ComboBox2 = nullptr; // "Forecasting Index"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // "Close"
    bool CloseFlag = false;
};

// The test on the window over the scenario's LBC steps (the scenario's outputs become the window's):
// the dialog again after every run until "Close".
void NaiveForecastTestOn(TTQV_NN_Window& Window, TBack_Testing_Info& Scenario);

// Message 1412 of the "Neural Net" windows runs the test over the scenario it carries.
void InstallNaiveForecastTest();

} // namespace qv
