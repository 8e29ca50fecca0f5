#pragma once
// "Price Bar Proportions (HLOC)": the shape of a bar (HL, CO, OL) graded into fuzzy words as network
// inputs (kind 35). The settings (the three grades, the order, the algorithm, the mask) are the
// section "PRICE_BAR" of "Ini\Defaul_Inputs.ini", read when the dialog is made and written when it
// closes (OK or Cancel). The event count and the horizon follow the controls every 300 ms, the hidden
// signature every second; the X key asks long work to stop.
#include "models/neural/generators/price_inputs.hpp"
#include "platform/ui/form.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TEvList;

inline constexpr const char* PriceBarSection = "PRICE_BAR";

class TSS_S50_AddPrice1_QV : public platform::Form
{
public:
    explicit TSS_S50_AddPrice1_QV(platform::Form* owner = nullptr);

    TPriceBarSettings Settings() const;
    void ReadSettings();
    void WriteSettings() const;
    // The count, the horizon, the CO bound and the separation list.
    void RefreshCount();
    void RefreshSignature();

    QPlainTextEdit* MemoHL = nullptr;
    QPlainTextEdit* MemoCO = nullptr; // "@" replaced by the program's CO formula
    QPlainTextEdit* MemoOL = nullptr;
    QSpinBox* SpinGradeHL = nullptr; // "HL Fuzzy grade is between 0..." 1..20
    QSpinBox* SpinGradeCO = nullptr; // "CO Fuzzy grade between" 1..20
    QLabel* LabelCOLower = nullptr;  // minus the CO grade
    QSpinBox* SpinGradeOL = nullptr; // "OL Fuzzy grade between 0 ..." 1..20
    QPushButton* ButtonGradeHL = nullptr;
    QPushButton* ButtonGradeCO = nullptr;
    QPushButton* ButtonGradeOL = nullptr;
    QComboBox* ComboAlgorithm = nullptr;
    QComboBox* ComboSeparation = nullptr;      // "No separation", "Week separation", "Hour separtation"
    QListWidget* CheckListSeparated = nullptr; // "HL", "CO", "OL"
    QLineEdit* EditMask = nullptr;
    QSpinBox* SpinOrder = nullptr; // "This figure has impact on" 1..500
    QLabel* LabelCount = nullptr;
    QLabel* LabelHorizon = nullptr;
    QLineEdit* EditSignature = nullptr; // hidden
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the dialog modally (the main window's font, at the mouse cursor); OK appends the price-bar
// words to List. The settings are written either way. Gives the number of events added.
int GeneratePriceBarInputs(TEvList& List);

} // namespace qv
