#pragma once
// "Support/Resistance Line Analyzer" (TWWQV_Sup_Res): a level given by a formula over the price-level
// keywords is tested against every bar of the price history; the close's path after each crossing
// is drawn (with "Separate") from blue for the first event to red for the last, and their average in
// teal. One program-wide window, on top of the others; a new price history closes it. No settings
// are stored.
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/similarity/supportresistance/support_resistance.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TFlickerFreePaintBox;
class TTime_Set;

inline constexpr const char* SupResClass = "TWWQV_Sup_Res";
inline constexpr const char* SupResCaption = "Support/Resistance Line Analyzer";

class TWWQV_Sup_Res : public TOrvuFontForm
{
public:
    explicit TWWQV_Sup_Res(platform::Form* owner = nullptr);

    // Set by the opener: the price history of the astro series.
    TTime_Set* History = nullptr;
    TSupResResult Result;

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;

    void BitBtn1Click();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
};

// Opens the program-wide window over History (a new one when none is open).
TWWQV_Sup_Res* OpenSupResAnalyzer(platform::Form& Main, TTime_Set* History);

} // namespace qv
