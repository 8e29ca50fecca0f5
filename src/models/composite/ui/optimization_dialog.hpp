#pragma once
// "Optimization" (TS_S22NNN_SumNew3_Opt_WW): where and how the Composite Box is fitted to its
// target. The interval is one of the sample intervals, the last bars before the LBC, or intervals the
// user drags on the picture of the history ("Selected Interval"); the method is the weights, the
// genetic choice of terms (1D, Best %X, 2D), both, or the profit of the buy/sell points. One dialog
// serves a composite window and its Box; its five choices are kept in "Optimize_Par.ini" (program
// folder) in the section of its owner, written back when the dialog is destroyed. The drawn
// intervals live while the program runs.
#include "core/lists/pair_lists.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/optimization/box_optimization.hpp"

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;

inline constexpr const char* OptimizationDialogClass = "TS_S22NNN_SumNew3_Opt_WW";
inline constexpr const char* OptimizationSettingsFile = "Optimize_Par.ini";

class TS_S22NNN_SumNew3_Opt_WW : public TOrvuFontForm
{
public:
    explicit TS_S22NNN_SumNew3_Opt_WW(platform::Form* owner = nullptr);
    ~TS_S22NNN_SumNew3_Opt_WW() override;

    // --- links set by the user of the dialog (not owned) ---
    TFindDynamic* FindDynamic = nullptr;
    const TPredictorProfile* Profile = nullptr;

    // --- state ---
    int FirstBar = 0, LastBar = 0;
    std::string SectionName;
    TOrvuDoubleAndDoubleList Intervals; // X = first bar, Y = last bar
    int AnchorX = -10000, AnchorY = 0, CurrentX = 0, CurrentY = 0;

    // --- controls (objectName = the member's name) ---
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox3 = nullptr, *GroupBox2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Panel1 = nullptr, *Panel2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Clear"

    // The choices as the engine takes them.
    composite::OptimizationChoice Choice() const;
    void LoadOptions(const std::string& Section);
    void SaveOptions();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void BitBtn1Click(); // OK: the bars follow the LBC, then the dialog closes with OK
    // The bars of the chosen interval without closing (the Box's automatic re-optimisation).
    void ComputeBars();
    void SpeedButton1Click();
    void UpdateIntervalInfo();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox1MouseDown(int X, int Y);
    void PaintBox1MouseMove(int X, int Y, bool ButtonHeld);
    void PaintBox1MouseUp(int X, int Y);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qv
