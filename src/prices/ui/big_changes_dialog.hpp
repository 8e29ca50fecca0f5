#pragma once
// The big-changes dialog: changes in points or per cent, and the smallest change that counts.
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class NumberField;

class TII_I5 : public TOrvuFontForm
{
public:
    explicit TII_I5(platform::Form* owner = nullptr);

    QComboBox* ComboBox1 = nullptr; // "Absolute Changes", "% Changes" (the default)
    QLabel* Label1 = nullptr;       // "Min Changes"
    NumberField* Edit1 = nullptr;   // 0..10000, 1
    QLabel* Label2 = nullptr;       // the unit: "points" or "%"
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancel"

    // The unit label follows the list.
    void ComboBox1Change();
};

// Shows TII_I5 modally with the owner's font; when accepted, BigUnit and BigThreshold take the
// shown values.
bool ExecuteBigChangesDialog(QWidget* Owner, TIndicatorDescriptor& Descriptor);

} // namespace qv
