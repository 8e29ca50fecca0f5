#pragma once
// "Regular Wavelet" (stays on top): families of periodic inputs, either spread over a range of
// periods ("Even Distributed Wavelets") or the spectrum committee's picked periods with their
// overtones ("Wavelets from Spectrum Committee", shown only while the committee holds a spectrum),
// as classical wavelets (kind 40) or the advanced wave form (kind 44). The settings are the section
// "OPTIONS" of "Ini\Wavelets5.in5", read when the dialog is made (only when the file exists) and
// written when it closes (OK or Cancel).
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/common/ui/hooks/model_hooks.hpp"
#include "models/neural/generators/cycle_inputs.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class NumberField;
class TEvList;
class TFlickerFreePaintBox;

// The committee page reads the spectrum committee through WaveletCommittee() (models/common).

inline constexpr const char* WaveletsFile = "Ini\\Wavelets5.in5";
inline constexpr const char* WaveletsSection = "OPTIONS";

class TSS_S50_InteractCycles : public platform::Form
{
public:
    // CommitteeHoldsSpectrum: the committee page is shown (and made the active page).
    explicit TSS_S50_InteractCycles(bool CommitteeHoldsSpectrum = false, platform::Form* owner = nullptr);

    TWaveletSettings Settings() const;
    bool CommitteePage() const;
    void ReadSettings();
    void WriteSettings() const;
    // Which groups show and what is enabled (also every 500 ms).
    void Refresh();
    // The committee page's picked periods.
    void SetPicked(const std::vector<double>& Periods);
    // "Try": the picked periods := N periods drawn from the committee's spectrum by its power.
    void TryCommittee();
    const std::vector<double>& Picked() const { return picked_; }

    QTabWidget* Pages = nullptr;
    QSpinBox* SpinN = nullptr;
    NumberField* EditMin = nullptr;
    NumberField* EditMax = nullptr;
    QComboBox* ComboScale = nullptr;
    QComboBox* ComboWavelet = nullptr; // "Classical Wavelet", "Advanced Wave Form "
    QGroupBox* GroupClassical = nullptr;
    QComboBox* ComboStep = nullptr;
    QComboBox* ComboKind = nullptr;
    QComboBox* ComboUnits = nullptr;
    QGroupBox* GroupAdvanced = nullptr;
    QComboBox* ComboWaveForm = nullptr;
    QComboBox* ComboBorders = nullptr;
    QSpinBox* SpinMemory = nullptr;
    QSpinBox* SpinCommitteeN = nullptr;
    QSpinBox* SpinOvertones = nullptr;
    QSpinBox* SpinMinPeriod = nullptr;
    QListWidget* ListPicked = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonTry = nullptr;
    TFlickerFreePaintBox* PaintCommittee = nullptr; // the committee's spectrum, the picked periods marked
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    std::vector<double> picked_;
};

// The step choices in degrees.
inline constexpr int WaveletSteps[] = {5, 10, 15, 20, 30, 45, 60, 90, 120};

// Shows the dialog modally (the main window's font, at the mouse cursor); OK appends the events of
// the active page to List (the committee's periods qualify by BarDays, the price bars' period in
// days). The settings are written either way. Gives the number of events added.
int ExecuteRegularWavelet(TEvList& List, double BarDays);

} // namespace qv
