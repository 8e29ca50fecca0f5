#pragma once
// The smooth-momentum dialog: the source, its smoothing window and method, and the momentum lag.
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TII_I_Sm_RCO : public TOrvuFontForm
{
public:
    explicit TII_I_Sm_RCO(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;       // "Index"
    QComboBox* ComboBox1 = nullptr; // "Open" .. "Open Interest", "(H+L+C)/3" (the default)
    QLabel* Label2 = nullptr;       // "Smooth Win"
    QSpinBox* SpinEdit1 = nullptr;  // 0..1000, 2
    QLabel* Label3 = nullptr;       // "Method"
    QComboBox* ComboBox2 = nullptr; // "Simple" (the default), "Exp", "Sym1", "Sym2"
    QLabel* Label4 = nullptr;       // "Momentum Lag"
    QSpinBox* SpinEdit2 = nullptr;  // 1..1000, 5
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancel"
};

// Shows TII_I_Sm_RCO modally with the owner's font; when accepted, SmField, SmPeriod, SmMethod and
// SmLag take the shown values.
bool ExecuteSmoothMomentumDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor);

} // namespace qv
