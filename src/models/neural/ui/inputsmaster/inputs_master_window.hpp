#pragma once
// "Neural Net Criteria Master (NN Inputs)" (TTQV_NN_Inputs): the working copy of a network model's
// inputs (an events list) with one button per category of input. Every change of the list ends with
// the plain numeric event made sure of and the list box refilled. The astrology buttons follow the
// program's feature set when the window is made; "Extract Cycles from Spectrum", the price-related
// group and "Regular Wavelet" (the access flag) each time it is shown. A protected list cannot be
// saved from here. The window never writes the model: ExecuteInputsMaster does on OK.
#include "events/models/ev_list.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace qv {

class TFindDynamic;
class TInputs;
class TPredictorProfile;

// The windows of later subsystems that the master calls; a button whose routine is not installed is
// disabled. ("Astronomical Cycles (FAM Model)" opens the event-batch dialogs' FAM entry.)
struct InputsMasterHooks
{
    // "Extract Cycles from Spectrum": the spectrum analyzer in its extraction mode; on OK its extracted
    // cycles are in Cycles and the result is true.
    std::function<bool(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& Cycles)>
        ExtractSpectrumCycles;
};
InputsMasterHooks& InputsMaster();

inline constexpr const char* InputsMasterCaption = "Neural Net Criteria Master (NN Inputs)";
// The lines of the list box (FillStrings' limit).
inline constexpr char InputsListMode = 100;
// The event kind of "FAM Detailed"'s iterator pages.
inline constexpr unsigned char FAMDetailedEventKind = 8;

class TTQV_NN_Inputs : public platform::Form
{
public:
    explicit TTQV_NN_Inputs(platform::Form* owner = nullptr);
    ~TTQV_NN_Inputs() override;

    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;
    TEvList Inputs;

    // The plain numeric event, then the list box.
    void CommonTail();
    void RefillList();
    // What the 500 ms timer does: the enabling of "Delete", "Del. All" and "Save", the count.
    void RefreshControls();
    // The two rules decided at each showing.
    void ApplyShowRules();
    std::vector<std::int32_t> SelectedIndices() const;

    void OpenClick();
    // Save dialog, header box and write; Protected: the ".HPP" form.
    void SaveAs(bool ProtectedFile);
    void DeleteClick();
    void DeleteAllClick();
    void FromClipboardClick();
    void CopyAsTextClick();
    void LibraryClick();
    void SpectrumClick();
    void NaturalCyclesClick();
    void FAMClick();
    void IteratorClick(bool FAMDetailed);
    void AutoregressionClick();
    void PriceBarClick();
    void DivisorsClick();
    void WaveletClick();
    void OkClick();

    QListWidget* ListEvents = nullptr;
    QLabel* LabelCount = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Open"
    QPushButton* SpeedButton2 = nullptr; // "Save"
    QMenu* SaveMenu = nullptr;
    QPushButton* SpeedButton3 = nullptr;    // "Delete"
    QPushButton* SpeedButton4 = nullptr;    // "Del. All"
    QPushButton* BitBtn3 = nullptr;         // "from Cl."
    QPushButton* SpeedButtonClip = nullptr; // "cl->"
    QPushButton* SpeedButton5 = nullptr;    // "Standard Models Library"
    QPushButton* SpeedButton13 = nullptr;   // "Extract Cycles from Spectrum"
    QPushButton* SpeedButton14 = nullptr;   // "Natural Cycles"
    QGroupBox* GroupAstrology = nullptr;    // "Astrology"
    QPushButton* SpeedButton6 = nullptr;    // "Astrology"
    QPushButton* SpeedButton7 = nullptr;    // "Astronomical Cycles (FAM Model)"
    QPushButton* BitBtn7 = nullptr;         // "FAM Detailed"
    QGroupBox* GroupPriceRelated = nullptr; // "Price related events (Fuzzy Logic + OONN) "
    QPushButton* SpeedButton9 = nullptr;    // "Autoregression"
    QPushButton* SpeedButton10 = nullptr;   // "Price Bar Proportions"
    QPushButton* BitBtn5 = nullptr;         // "Fractal Dynamic"
    QPushButton* BitBtn6 = nullptr;         // "Regular Wavelet"
    QPushButton* BitBtn4 = nullptr;         // "Fundamentals" (disabled)
    QPushButton* SpeedButton17 = nullptr;   // "Price Bar Structure"
    QPushButton* SpeedButton18 = nullptr;   // "Price Bar Structure" (glyph)
    QPushButton* BitBtn1 = nullptr;         // OK
    QPushButton* BitBtn2 = nullptr;         // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* timer_ = nullptr;
};

// The neural-net window's "define inputs": the window with a copy of ModelInputs, at the mouse
// cursor in the main window's font; on OK ModelInputs takes the window's list with its orb fields
// set (mode 1) and Inputs a new input set of it (suboptimised unless SubOptimizationMode is 2, "No
// SubOptimization"); the caller then marks the model untrained and rebuilds its net. On Cancel
// nothing changes. True on OK.
bool ExecuteInputsMaster(TEvList& ModelInputs, std::unique_ptr<TInputs>& Inputs, int SubOptimizationMode,
                         TFindDynamic* Series, TPredictorProfile* Profile);

} // namespace qv
