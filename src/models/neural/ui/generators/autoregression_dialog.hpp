#pragma once
// "AutoRegerssion Model": past values of bar value kinds as network inputs (kind 34), graded into
// fuzzy levels or taken as they are. The check list holds the 111 value kinds in 4 columns (each
// item's data its kind), drawn in bold Arial with the glyph of a price level or of an oscillator;
// a click shows the kind's full name below. The settings are the section "AUTOREGRESSION" of
// "Ini\Defaul_Inputs.ini", read when the dialog is made and written when it closes (OK or Cancel).
// The horizon follows the order every 700 ms, the count and the hidden signature every second and on
// each change; the X key asks long work to stop.
#include "models/neural/generators/price_inputs.hpp"
#include "platform/ui/form.hpp"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

class TEvList;

inline constexpr const char* AutoregressionSection = "AUTOREGRESSION";

class TSS_S50_AddPrice3_QV : public platform::Form
{
public:
    explicit TSS_S50_AddPrice3_QV(platform::Form* owner = nullptr);

    TAutoregressionSettings Settings() const;
    void ReadSettings();
    void WriteSettings() const;
    void RefreshHorizon();
    // The count (the counting pass) and the signature.
    void RefreshCount();

    QListWidget* CheckListKinds = nullptr; // "Use Idicators "
    QLabel* LabelDescription = nullptr;
    QSpinBox* SpinOrder = nullptr; // 1..1000
    QLineEdit* EditMask = nullptr;
    QComboBox* ComboNeurons = nullptr; // "Create Fuzzy Neurons", "Use Indicators as itself"
    QGroupBox* GroupMomentumLag = nullptr;
    QSpinBox* SpinMomentumLag = nullptr; // 1..10
    QGroupBox* GroupFuzzyGrade = nullptr;
    QSpinBox* SpinFuzzyGrade = nullptr; // 2..10
    QPushButton* ButtonFuzzyGrade = nullptr;
    QLabel* LabelCount = nullptr;
    QLabel* LabelHorizon = nullptr;
    QLineEdit* EditSignature = nullptr; // hidden
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the dialog modally (the main window's font, at the mouse cursor, the momentum lag at most 2);
// OK appends the events to List. The settings are written either way. Gives the number added.
int ExecuteAutoregressionInputs(TEvList& List);

} // namespace qv
