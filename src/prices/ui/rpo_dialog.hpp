#pragma once
// The relative price oscillator's dialog: the three moving-average windows, the method, the price
// field, the slot's colour and line width. "Default" stores method, field and windows as the
// program's defaults in "RPO.ini"; two buttons save every control to a ".rpo" file and load it back.
#include "prices/ui/indicator_dialog_base.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

// The program's defaults file of the indicator dialogs and its section.
inline constexpr const char* RpoDefaultsFileName = "RPO.ini";
inline constexpr const char* RpoDefaultsSection = "RPO";

class TII_I1_Relative : public TIndicatorDialogForm
{
public:
    explicit TII_I1_Relative(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;      // "Relative Oscillator=(MA1-MA2 )/Abs(MA3)"
    QLabel* Label2 = nullptr;      // "if Period for MA3=0 then  =MA1-MA2"
    QLabel* Label3 = nullptr;      // "MA1=Moving Average Period"
    QSpinBox* SpinEdit1 = nullptr; // 1..25000
    QLabel* Label4 = nullptr;      // "MA2=Moving Average  Period"
    QSpinBox* SpinEdit2 = nullptr; // 2..25000
    QLabel* Label5 = nullptr;      // "MA3=Moving Average  Period"
    QSpinBox* SpinEdit3 = nullptr; // 0..25000
    QLabel* Label6 = nullptr;      // "Method"
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label7 = nullptr;       // "Price Field"
    QComboBox* ComboBox2 = nullptr; // the six fields, "(High+Low+Close)/3", "(High+Low)/2"
    QLabel* Label8 = nullptr;       // "Color"
    TColorGrid* ColorGrid1 = nullptr;
    QLabel* Label9 = nullptr;       // "Width"
    QSpinBox* SpinEdit4 = nullptr;  // 1..10
    QPushButton* BitBtn3 = nullptr; // "Default"
    QPushButton* BitBtn4 = nullptr; // "Save": every control to a ".rpo" file
    QPushButton* BitBtn5 = nullptr; // "Load": the controls from a ".rpo" file
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancel"

    // Method, field and the three windows into "RPO.ini", section "RPO"; false (with a message) when
    // the file cannot be written.
    bool BitBtn3Click();
    // The file dialogs open in the program folder; a file that cannot be written or read is reported
    // and changes nothing.
    void BitBtn4Click();
    void BitBtn5Click();

    // The controls stored in a ".rpo" file, section "OPTIONS".
    std::vector<QObject*> StoredControls() const;
};

TIndicatorDialogUnit& RpoDialogUnit();

// Shows TII_I1_Relative modally beside the pointer with the caption and the owner's font; -1 hides
// Win1, Method or Field (and stays -1). The grid shows the table colour equal to Color. True when
// accepted: every shown value is written back (Color from the grid's chosen entry, when one is).
bool ExecuteRpoDialog(QWidget* Owner, std::string_view Caption, int& Win1, int& Win2, int& Win3, int& Method,
                      int& Field, std::int32_t& Color, int& Width);

} // namespace qv
