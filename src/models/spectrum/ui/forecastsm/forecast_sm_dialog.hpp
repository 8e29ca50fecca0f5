#pragma once
// "Forecast Stock Memory" (TSS_S29NN1_Forecast_SM): asks the spectrum analyzer's wave button for the
// stock memory SM, how many periods of each cycle before the LBC its harmonics are fitted on: one
// value ("Single line") or a committee from "SM Min" to "SM Max". Its values are kept in
// "Ini/Forecast_SM" (section "OPTIONS"), read when shown and written when closed, OK or Cancel.
#include "platform/ui/form.hpp"

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TSS_S29NN1_Forecast_SM : public platform::Form
{
public:
    explicit TSS_S29NN1_Forecast_SM(platform::Form* owner = nullptr);

    QTabWidget* PageControl1 = nullptr; // "Single line", "Committee"
    QDoubleSpinBox *NumInp1 = nullptr, *NumInp2 = nullptr, *NumInp3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

    bool CommitteePage() const;
    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool shown_ = false;
};

// "Ini/Forecast_SM" in the program folder.
std::string ForecastSmSettingsFile();

} // namespace qv
