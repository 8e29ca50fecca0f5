#pragma once
// The volatility dialog: the kind of volatility, the smoothing method, the smoothed period with its
// coefficient alpha = 2 / (period + 1) (recomputed as the period changes, every 50 ms and on OK) and
// the floor below which the volatility becomes 0.
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace platform {
class Timer;
}

namespace qv {

class NumberField;

class TII_I4 : public TOrvuFontForm
{
public:
    explicit TII_I4(platform::Form* owner = nullptr);
    ~TII_I4() override;

    QLabel* Label1 = nullptr;       // "Kind"
    QComboBox* ComboBox1 = nullptr; // from the true range, from Close changes (the default)
    QLabel* Label2 = nullptr;       // "MA Method"
    QComboBox* ComboBox2 = nullptr; // "Simple" (the default), "Exponent", "Symmetric", "New Symmetric"
    QLabel* Label3 = nullptr;       // "Smoothed Period"
    QSpinBox* SpinEdit1 = nullptr;  // 1..10000, 15
    QLabel* Label4 = nullptr;       // "Alpha="
    NumberField* Edit1 = nullptr;   // read only, 0..1
    QLabel* Label5 = nullptr;       // "If Volatility less than"
    NumberField* Edit2 = nullptr;   // 0..100
    QLabel* Label6 = nullptr;       // "% set to zero"
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancel"

    // 2 / (period + 1) into the alpha field.
    void UpdateAlpha();
    double Alpha() const;

private:
    std::unique_ptr<platform::Timer> timer_;
};

// Shows TII_I4 modally with the owner's font; when accepted, Descriptor's VxSource, VxMethod,
// VxAlpha and VxFloor take the shown values.
bool ExecuteVolatilityDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor);

} // namespace qv
