#pragma once
// The moving-average dialog (also the period dialog of RSI, ADX and the Hurst exponent): the period,
// the smoothing method and the price field, under a coloured header.
#include "prices/ui/indicator_dialog_base.hpp"

#include <string_view>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TII_I1 : public TIndicatorDialogForm
{
public:
    explicit TII_I1(platform::Form* owner = nullptr);

    QLabel* Panel1 = nullptr;       // the header, light yellow
    QLabel* Label1 = nullptr;       // "Period"
    QSpinBox* SpinEdit1 = nullptr;  // the period, 1..25000
    QLabel* Label2 = nullptr;       // "Method"
    QComboBox* ComboBox1 = nullptr; // "Simple", "Exponent", "Symmetric1", "Symmetric2"
    QLabel* Label3 = nullptr;       // "Price Field"
    QComboBox* ComboBox2 = nullptr; // "Open" .. "Open Interest"
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancel"
};

// The unit variables of TII_I1 (the shown instance, the close request, the deferred action).
TIndicatorDialogUnit& MovingAverageDialogUnit();

// Shows TII_I1 modally beside the pointer with the window caption Caption, the header Title and the
// owner's font (none: the application's). A value of -1 hides its label and control and stays -1.
// True when accepted: the shown values are written back. Reserved is not read.
bool ExecuteMovingAverageDialog(QWidget* Owner, std::string_view Caption, int& Period, int& Method,
                                int& Field, std::string_view Title, int Reserved = 0);

} // namespace qv
