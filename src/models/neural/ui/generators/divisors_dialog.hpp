#pragma once
// "Divisors": the inputs of a bar's place in cycles of p bars (kind 37). The settings are those of
// the section "FRACTALS" of "Ini\Defaul_Inputs.ini", read when the dialog is made and written when it
// closes (OK or Cancel): the max divisor first, which rebuilds the check list (every divisor 2..Max,
// all ticked), then the algorithm, the counting kind and the stored ticks.
#include "models/neural/generators/price_inputs.hpp"
#include "platform/ui/form.hpp"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

class TEvList;

// The settings file of the price-derived inputs' dialogs and its divisors section.
inline constexpr const char* DefaultInputsFile = "Ini\\Defaul_Inputs.ini";
inline constexpr const char* DivisorsSection = "FRACTALS";

class TSS_S50_AddPrice10_QV : public platform::Form
{
public:
    // MaxIntradayPosition: the largest position of a bar within its day over the loaded prices.
    explicit TSS_S50_AddPrice10_QV(int MaxIntradayPosition = 0, platform::Form* owner = nullptr);

    // The check list: "divisor " followed by p for p = 2..Max, all ticked.
    void RebuildDivisors();
    TDivisorSettings Settings() const;
    // From and to the settings file; a file that cannot be read or written is left alone.
    void ReadSettings();
    void WriteSettings() const;

    QSpinBox* SpinMaxDivisor = nullptr;  // "Max Divisor" 2..200
    QComboBox* ComboAlgorithm = nullptr; // "Simple", "Compact"
    QComboBox* ComboCounting = nullptr;  // "Straight Counting", "Intraday Counting"
    QLabel* LabelRecommend = nullptr;    // "Recommend " + half the largest intraday position
    QListWidget* CheckListDivisors = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// Shows the dialog modally (the main window's font, at the mouse cursor); OK appends the divisor
// events to List. The settings are written either way. Gives the number of events added.
int ExecuteDivisorInputs(TEvList& List, int MaxIntradayPosition);

} // namespace qv
