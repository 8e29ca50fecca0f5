#pragma once
// The training-regime frame (TFFr_Training_Regime): a regime kind, "Use Last" N "Price Bars" (kinds 1
// and 2), "Stock Market Memory" (kind 3) and "Hidden Units". The style editor embeds it twice and
// moves a TrainingRegimeRec in and out (InstallTrainingRegimeFrame fills StyleEditorServices).
#include "app/style/analysis_style.hpp"

#include <QFrame>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;

namespace qv {

// The five regime kinds, as the frame and the "Training Regime" window list them.
inline constexpr const char* RegimeKindNames[] = {"All Price Bars", "Use Last %x Price Bars before LBC",
                                                  "Use Last %x Linear Distributed Price Bars before LBC",
                                                  "Multiframe Training", "Manually"};

class TFFr_Training_Regime : public QFrame
{
public:
    explicit TFFr_Training_Regime(QWidget* parent = nullptr);

    void SetChoice(const TrainingRegimeRec& Choice);
    void GetChoice(TrainingRegimeRec& Choice) const;
    // The bars panel for kinds 1 and 2 only, the memory panel for kind 3 only.
    void ApplyKind();

    QComboBox* ComboBox1 = nullptr;       // the kind
    QWidget* Panel1 = nullptr;            // "Use Last" .. "Price Bars"
    QSpinBox* SpinEdit1 = nullptr;        // bars, 7 .. 10,000,000
    QWidget* Panel2 = nullptr;            // "Stock Market Memory"
    QDoubleSpinBox* FloatEdit1 = nullptr; // 2 .. 1000, one decimal
    QSpinBox* SpinEdit2 = nullptr;        // "Hidden Units", 1 .. 10,000
};

// The style editor's regime frames made, given and read through this frame.
void InstallTrainingRegimeFrame();

} // namespace qv
