#pragma once
// The panel on which the user edits the trade economics: capital, leverage, reinvestment, spread and
// commission, with four standard presets. The risk-management fields are shown inactive.
#include "prices/economics/economics.hpp"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TFFr_Economic : public QFrame
{
public:
    explicit TFFr_Economic(QWidget* Parent = nullptr);

    // Shows a record fresh from InitEconomicInfo.
    void SetDefaults();
    // Shows the record.
    void WriteSettings(const TEconomic_Info& Info);
    // Reads the controls into the record ("." or "," as the decimal point; a text that is no number
    // leaves the default).
    void ReadSettings(TEconomic_Info& Info) const;

    QLineEdit* Edit8 = nullptr;     // "Initial capital:"
    QSpinBox* SpinEdit13 = nullptr; // "Leverage:"
    QComboBox* ComboBox2 = nullptr; // "Reinvest:" "0%" .. "100%"
    QLineEdit* Edit7 = nullptr;     // "Spread:"
    QLineEdit* Edit1 = nullptr;     // "Comission:"
    QComboBox* ComboBox3 = nullptr; // "$", "%"
    QCheckBox* CheckBox1 = nullptr; // "Risk Managment", disabled
    QLineEdit *Edit5 = nullptr, *Edit13 = nullptr, *Edit6 = nullptr, *Edit14 = nullptr, *Edit17 = nullptr;
    QPushButton* BitBtn5 = nullptr;                                                             // "All"
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr; // presets

private:
    void Preset(const char* Capital, int Leverage, const char* Spread, const char* Commission);
};

} // namespace qv
