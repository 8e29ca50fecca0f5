#pragma once
// "Revealing Astronomical Cycles" (TTQV_Pl_Terms): runs the planetary term search on the main
// window's astro series and shows its terms as the "Planetary Spectrum" (red stripes over the simple
// spectrum), the body-pair table, the list of terms with the curve of the current one, turns the
// selected terms into a planetary wave for the Events Model Editor and all terms into inputs of a
// neural network (the events clipboard, and with "Create NN Projection Line" message 1402).
//
// The window works on its own copy of the current analysis style's criteria: showing it sets the
// copy's bodies to Sun..Pluto (with Asc and MC on intraday bars) and never the program-wide style's.
#include "app/metric/composite_criteria.hpp"
#include "core/geometry/rect.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/stockindex/stock_index.hpp"
#include "models/spectrum/terms/term_search.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace platform {
class Canvas;
class Timer;
} // namespace platform

namespace qv {

class TEvList;
class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
class TPredictorProfile;
class TTFrame_Composite_Criteria;

inline constexpr const char* PlanetaryTermsClass = "TTQV_Pl_Terms";
inline constexpr const char* PlanetaryTermsCaption = "Revealing Astronomical Cycles";

class TTQV_Pl_Terms : public platform::Form
{
public:
    explicit TTQV_Pl_Terms(platform::Form* Owner = nullptr);
    ~TTQV_Pl_Terms() override;

    // --- given by the caller before the showing (not owned) ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;

    // --- entry points ---
    // The neural-net window's "Extract Astronomical Cycles": modal, one click runs the search and
    // closes with OK; the inputs then also go to Inputs. True on OK.
    static bool ExecuteForNeuralNet(TFindDynamic* D, TPredictorProfile* Profile, TEvList* Inputs);
    // The batch run: the window shown, the search run with the criteria of the current style (when
    // UseCurrentStyle) and the window closed. MinTerms: fewer terms give no angle inputs.
    static void Execute(TFindDynamic* D, TPredictorProfile* Profile, int MinTerms, bool UseCurrentStyle,
                        bool CreateNetwork);

    // --- handlers ---
    virtual void FormShow();
    virtual void BitBtn1Click(); // "Calculate"
    void BitBtn2Click();         // "Create Planetary Wave"
    void Timer1Timer();          // "Create Planetary Wave" enabled with a current item
    void ListBox1Click();        // the curve of the current term
    virtual void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox1MouseMove(int X, int Y);
    virtual void PaintBox2Paint(platform::Canvas& Canvas);
    // The inputs of a network from the terms, to the events clipboard (and Extra); with CreateNetwork
    // the request "Astro Model" goes to the main window as message 1402.
    void MakeNeuralNetInputs(bool CreateNetwork, TEvList* Extra);
    int CountNeuralNetInputs() const;
    // "Auto Ajust Oscillator" or "Manually": the selector frame is shown for "Manually".
    void ComboBox1Change();
    // First step of every run: for "Manually" the selector's indicator is computed into the search's
    // manual target.
    void PrepareTarget();
    // The criteria of the current analysis style loaded into the frame (the bodies stay the window's).
    void LoadStyleCriteria();

    // Where the network request goes: the main window's message 1402 unless set.
    std::function<void(platform::WParam, platform::LParam)> SendNNRequest;

    // --- state ---
    std::unique_ptr<TTermSearch> Search;
    bool Busy = true; // from the showing until a run has finished
    bool KeepAfterClose = false;
    int MinTerms = 0;
    TRect PlotRect{};

    // --- controls ---
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Create NN Projection Line"
    QPushButton* BitBtn1 = nullptr; // "Calculate"
    QPushButton* BitBtn2 = nullptr; // "Create Planetary Wave"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    TFlickerFreePaintBox* PaintBox2 = nullptr;
    QLabel *Panel2 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr,
           *Panel8 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Auto Ajust Oscillator", "Manually"
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    TIndicatorDescriptor WorkingTarget; // the working price-series record
    TTFrame_Composite_Criteria* TFrame_Composite_Criteria1 = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

protected:
    void OnMessage(int Message, platform::WParam WParam, platform::LParam LParam) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

    // The list, the pair table and the views from the search's terms.
    void FillViews();
    // The curve of the list's current term (every frame but the busy one).
    void DrawCurrentTerm(platform::Canvas& Canvas);
    bool SingleBodyTab = true; // the list's single-body texts have a tab before " position"

private:
    bool shown_ = false;
    IndicatorSlots slots_;
    bool forNeuralNet_ = false;
};

// The body set of the window: Sun..Pluto, with Asc and MC when the bars are intraday.
TByteSet PlanetaryTermBodies(bool Intraday);

// Opens the interactive window over the main window's astro series and LBC profile.
void InstallPlanetaryTermsWindow();

} // namespace qv
