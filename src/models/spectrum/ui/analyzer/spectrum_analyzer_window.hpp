#pragma once
// "Spectrum Analyzer" (TSS_S29N1): finds the dominant cycles of one target series of the loaded price
// history. The user chooses the target and the period range (days, bars or a planetary-time metric),
// recalculates, and reads the spectrum on a logarithmic period axis with the astronomical harmonics
// marked; the diagram zooms by drag or by its tool buttons and shows the period under the mouse.
//
// The window maps its controls onto SpectrumSettings at the start of each action and leaves the
// numbers to TSpectrumAnalysis (models/spectrum/analyzer). It is opened with the main window's astro
// series object and LBC profile (AstroSeries, Profile), which it does not own. The wavelet, committee,
// activity and committee buttons are present and disabled until their windows exist.
//
// The extracted cycles (the list "Extracted Cycles"), the Cycle Box, the cycle wave model and the
// settings and cycle files are in spectrum_analyzer_cycles.cpp.
#include "app/metric/metric.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "core/lists/spectrum.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/stockindex/stock_index.hpp"
#include "events/models/ev_list.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "models/spectrum/analyzer/spectrum_diagram.hpp"
#include "models/spectrum/terms/planetary_term.hpp"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
class TPredictorProfile;
class TSpecIniFile;
class TTempArray;
class TTFrame_Composite_Criteria;
class TSS_S29N_Wavelet;
class TSS_S29NN_Gr;
class TWSp_Committee;

inline constexpr const char* SpectrumAnalyzerClass = "TSS_S29N1";
inline constexpr const char* SpectrumAnalyzerCaption = "Spectrum Analyzer";
// The notification of the target selector to its window.
inline constexpr int WM_SPECTRUM_TARGET_CHANGED = 1399;
inline constexpr int WM_TRANSPARENCY_CHANGED = 1408;
// The wavelet diagram's command to the analyzer (wParam 0 .. 5, lParam its argument).
inline constexpr int WM_WAVELET_COMMAND = 1436;
// The settings files of the analyzer in the program folder's "Ini".
// The format of the cycle list's drag: the analyzer window's handle (WindowHandle) as decimal text.
inline constexpr const char* SpectrumCycleDragFormat = "application/x-quorvane-spectrum-cycles";
inline constexpr const char* SpectrumSettingsFile = "QV_Spectrum_1B.ini";
inline constexpr const char* SpectrumCalcSettingsFile = "QV_Spectrum_Calc_1B.ini";

class TSS_S29N1 : public TPredictorForm
{
public:
    explicit TSS_S29N1(platform::Form* owner = nullptr);
    ~TSS_S29N1() override;

    // --- set by the opener before showing ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* Profile = nullptr;
    TIndicatorDescriptor DefaultIndicator;
    std::uint8_t UseMainSettings = 1;
    std::uint8_t AutoExtract = 0;
    std::int32_t OpenBarsRequest = -1;
    std::int32_t BarsCap = -1;
    std::uint8_t NNInputMode = 0;

    // --- own state ---
    TSpectrumAnalysis Analysis;
    TIndicatorDescriptor TargetIndicator;
    std::unique_ptr<TTempArray> TargetValues;
    TMetric Metric;
    // The mouse anchor of a drag on the diagram (x -10000: none) and the last mouse position.
    int PressX = -10000, PressY = 0, CurrentX = -10000, CurrentY = 0;
    bool Creating = false;

    // --- the model window's operations (the analyzer draws nothing on the main chart) ---
    void DrawOnChart(platform::Canvas&, const TRect&, const TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return false; }
    TServePanel* GetServePanel() override { return nullptr; }
    bool IsInSeparatePanel() const override { return false; }

    // --- the controls (named as the settings files name them) ---
    QToolButton *SpeedButton1 = nullptr, *SpeedButton6 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton9 = nullptr, *SpeedButton10 = nullptr,
                *SpeedButton11 = nullptr, *SpeedButton4 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton21 = nullptr, *SpeedButton2 = nullptr, *SpeedButton13 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButtonTour = nullptr;
    QSpinBox* SpinEdit13 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QComboBox *ComboBox4 = nullptr, *ComboBox6 = nullptr, *ComboBox2 = nullptr, *ComboBox1 = nullptr,
              *ComboBox3 = nullptr, *ComboBox7 = nullptr, *ComboBox8 = nullptr, *ComboBox9 = nullptr;
    QPushButton *BitBtnhooseMetric = nullptr, *BitBtnMetricMenu = nullptr, *BitBtn14 = nullptr,
                *BitBtn15 = nullptr, *BitBtnAll = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr, *BitBtnWave = nullptr, *BitBtn16 = nullptr, *BitBtn2 = nullptr,
                *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn181 = nullptr, *BitBtn8 = nullptr,
                *BitBtn9 = nullptr, *BitBtn10 = nullptr, *BitBtn13 = nullptr;
    QSpinBox *SpinEdit6 = nullptr, *SpinEdit1 = nullptr, *SpinEdit14 = nullptr, *LongEditMask1 = nullptr,
             *SpinEditBestXCycles = nullptr, *SpinEdit3 = nullptr, *SpinEdit7 = nullptr, *SpinEdit5 = nullptr,
             *SpinEdit10 = nullptr, *SpinEdit8 = nullptr, *SpinEdit2 = nullptr, *SpinEdit4 = nullptr;
    QDoubleSpinBox *NumInp3 = nullptr, *NumInp2 = nullptr, *NumInp4 = nullptr;
    QLabel *Label13 = nullptr, *Label6 = nullptr, *Label1 = nullptr, *Panel1 = nullptr, *Panel3 = nullptr,
           *Panel22 = nullptr, *Label2 = nullptr, *Label171 = nullptr, *Label21 = nullptr, *Label15 = nullptr,
           *LabelCycles = nullptr, *LabelBars = nullptr;
    TFlickerFreePaintBox *PaintBox3 = nullptr, *PaintBox2 = nullptr, *PaintBox4A = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr, *ListBox4 = nullptr, *CheckListBox1 = nullptr,
                *CheckListBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox5 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    // The cycles activity diagram and the hidden "Spectrum Committee" group (their windows come with
    // their own issues), and the metric menu.
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QPushButton *BitBtn180 = nullptr, *BitBtnClearCom = nullptr;
    QWidget* GroupCommittee = nullptr;
    QToolButton *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton17 = nullptr,
                *SpeedButton18 = nullptr, *SpeedButton19 = nullptr;
    QSpinBox *SpinEdit11 = nullptr, *SpinEdit12 = nullptr;
    // The "Vary LBC" group of the committee panel and its three captions.
    QGroupBox* GroupBox14A = nullptr;
    QLabel *Label28 = nullptr, *Label29 = nullptr, *Label30 = nullptr;
    // The disabled memo shown while "Many" cannot run.
    QLabel* MemoCommittee = nullptr;
    // In the place of "Vary LBC" while "Many" runs: "Spectrum i of N", and how far the run is.
    QProgressBar* GaugeMany = nullptr;
    // --- the committee panel (spectrum_analyzer_committee.cpp) ---
    std::uint8_t CommitteeBreak = 0;
    // The spectrum of "Many" being calculated (from 0), -1 outside a run; and each step as it ends
    // (tests).
    int ManyStep = -1;
    std::function<void(int Step)> OnManyStep;
    // The committee window the panel adds to (the program's standing one unless set; it may go first
    // at the program's end).
    QPointer<TWSp_Committee> Committee;
    TWSp_Committee& CommitteeWindow();
    void SpeedButton14Click(); // "Open"
    // "Add": the spectrum under a name asked for ("Spectrum Name"); false when nothing was added.
    bool SpeedButton15Click();
    void SpeedButton16Click(); // shows the panel
    void SpeedButton17Click(); // "Hide"
    // "Many": N spectra at LBCs stepped over the range; its gauge shows the spectrum and how far it
    // is, and "Break" stops the run after the spectrum being calculated.
    void SpeedButton18Click();
    void SpeedButton19Click(); // "Break"
    // The gauge of "Many" at Percent of the spectrum being calculated (nothing outside a run).
    void ShowManyProgress(int Percent);
    void BitBtnClearComClick();
    // The range "Many" varies the LBC over: p % of the history before its last bar up to the LBC.
    void CommitteeRange(double& From, double& To) const;
    void UpdateCommitteeCaptions();
    QMenu* PopupMenu2 = nullptr;
    TTFrame_Composite_Criteria* TFrame_Composite_Criteria1 = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

    // --- reading the controls ---
    SpectrumSettings ReadSettings() const;
    // The picture context of the diagram from the window's state.
    SpectrumDiagramContext DiagramContext() const;

    // The program-wide spectrum calculation options (an analysis style's fixed-cycle options) onto
    // the controls, as a neural-net window does before it opens the analyzer: "Min" bars, the frame
    // mode, its bars and cycles, the overtones, the target metric, BarsCap (the restriction), the
    // metric, the critical period, the wave form, the borders and the strongest-cycles count.
    void ApplySpectrumOptions(const FixedCycleOptionsRec& Options);

    // --- the extracted cycles, the Cycle Box and the wave model (spectrum_analyzer_cycles.cpp) ---
    TEvList CycleBoxModel;
    TOrvuDoubleList CycleBoxPeriods;
    QLabel* Panel7 = nullptr;
    QToolButton* SpeedButton20 = nullptr;
    // The wavelet diagram's chosen period (time units), when it has one; until the wavelet window
    // exists, whoever opens one sets this.
    std::function<std::optional<double>()> WaveletChosenPeriod;
    // The wavelet diagram, created with the window and kept (closing it hides it).
    std::unique_ptr<TSS_S29N_Wavelet> WaveletWindow;
    // "Wavelet": the hand-over of the target, the spectrum and the cycles to the wavelet diagram.
    void BitBtn15Click();
    // "Harmonics Box" (BitBtn16): the harmonics table of the extracted cycles in a new "Harmonics
    // Box" window (it frees itself when closed); none for other than the time target.
    TSS_S29NN_Gr* BitBtn11Click();
    // The tick marks of ListBox1, one per cycle line.
    std::vector<bool> CheckedCycles() const;
    // The cycle events' wave options from the controls.
    void SyncCycleWave();
    void RebuildCycleList();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void ListBox1Click();

    // --- cycle activity ---
    TOrvuDoubleList ActivityLayer, ActivitySpectrum, ActivityCycles;
    TOrvuSpectrum ActivitySeries;
    bool ActivityBreak = false;
    std::vector<TTerm> WCycleTerms;
    TEvList WCycleEvents;
    QWidget* GroupBox8 = nullptr;         // "Cycles Activity Diagram"
    QListWidget* ListBox3 = nullptr;      // the W cycles
    QSpinBox* SpinEdit9 = nullptr;        // "Ov."
    QToolButton* SpeedButton12 = nullptr; // "Clear" of the W cycles
    // The group "Spectrum for Cycles Activity (W Cycles)": its "Hide", the caption of the pointed
    // period and the small picture of the cycle pair.
    QGroupBox* GroupBox6 = nullptr;
    QPushButton* BitBtn18A = nullptr;
    QLabel* Panel23 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    // The activity-spectrum period under the mouse (days; 0 = none), the pair figure's first period.
    double PointedActivityPeriod = 0;
    // ListBox3 from ActivityCycles as durations.
    void FillActivityList();
    void PaintBox1Paint(platform::Canvas& Canvas); // the activity diagram
    // The wavelet layer of the target at the period (days).
    void ComputeActivityLayer(double PeriodDays);
    void CheckBox2Click();
    void BitBtn13Click();                                     // the activity spectrum
    void PaintBox4AMouseDown(int X);                          // picks a W cycle
    void PaintBox4AMouseMove(int X);                          // reads off the pointed period
    void ShowActivityPanel(bool Visible);                     // the W-cycles group
    void FlickerFreePaintBox1Paint(platform::Canvas& Canvas); // the cycle pair
    void SpeedButton13Click(); // "Revealing Astro Cycles" for the layer (modal)
    // "Guided Tour": the pointer glides to the window's main controls in turn and an info balloon
    // explains each; the tour stops when the program's break flag is set ("Break (X)" of a balloon).
    // The number of balloons shown.
    int GuidedTour();
    void ExtractWCycles(int N, bool Batch = true); // "W"
    void SearchLayerTerms(bool Batch);
    void BitBtn2Click();
    void BitBtn7Click();
    void BitBtnRestrict();
    void BitBtn6Click();
    void BuildCycleBox();
    // "Harmonic Box" of the Cycle Box: its model weighed on the target, to the clipboard, then 1404.
    void FillCycleBoxHarmonics();
    void BitBtnWaveClick();
    void AddCycleByPeriod(double P);
    void WaveletCommand(int Command, platform::LParam Argument);
    // The click on the diagram at x in "Extract Nearest Strongest Cycle" mode.
    void ExtractAtX(int X);
    // --- files and the metric menu ---
    void SpeedButton4Click();
    void ReadFullSettings(const std::string& Name);
    void WriteFullSettings(const std::string& Name);
    void ReadCalcSettings(const std::string& Name);
    void WriteCalcSettings(const std::string& Name);
    // Section "WCYCLES", key "WCYCLES_STR": the projection-line frame's settings as one line.
    void WriteWaveletCycleOptions(TSpecIniFile& Ini) const;
    void ReadWaveletCycleOptions(const TSpecIniFile& Ini);
    // The cycle list file "WWW/<price file>.cyc" or ".cyc1"; its name, empty when nothing is written.
    std::string SpeedButton20Click();
    void BitBtn181Click();
    void MetricMenuChoice(int Body, int Coordinate);
    void ComboBox4Click();
    // The analyzer a drag's data names (none: nullptr), and whether the main chart takes its drop: a
    // cycle selected in the list and a target of the first three kinds.
    static TSS_S29N1* OfCycleDrag(const QMimeData* Data);
    bool AcceptsCycleDrop() const;

    // --- handlers ---
    void FormShow();
    void UpdatePeriodDefaults(bool Reduced = false);
    void SetPeriodRange();
    void CalculateSpectrum();
    void SpeedButton2Click();
    void Timer1Timer();
    void UpdateOptionCaptions();
    // Option handlers: each invalidates the spectrum.
    void SpinEdit1Change();
    void SpinEdit6Change();
    void ComboBox1Change();
    void ComboBox3Change();
    void SpinEdit8Change();
    void SpinEdit5Change();
    void OptionChange();
    void ComboBox4Change();
    void ComboBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void SpeedButton8Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void PaintBox3MouseDown(int X, int Y, bool Right);
    void PaintBox3MouseMove(int X, int Y);
    void PaintBox3MouseUp(int X, int Y, bool Right);
    // The diagram painted into an image of its size.
    QImage DiagramPicture();

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The builder's steps, in the order they make the controls: the tool bar; the target, period
    // frame, multi frame and their buttons on the left; the diagram with the W-cycles spectrum in the
    // centre (its layout returned); the right panel; the lower pages ('Cycles', 'Algorithm', 'Astro');
    // the cycles activity diagram under the diagram; the committee group; the metric menu; the W
    // cycles' list and the activity's handlers; the start values (before any handler is connected);
    // the handlers.
    void BuildToolBar(QBoxLayout* root);
    void BuildTargetPanel(QBoxLayout* left);
    QVBoxLayout* BuildDiagrams(QBoxLayout* middle);
    void BuildRightPanel(QBoxLayout* middle);
    void BuildPages(QBoxLayout* root);
    void BuildCyclesPage();
    void BuildAlgorithmPage();
    void BuildAstroPage();
    void BuildActivityGroup(QBoxLayout* centre);
    void BuildCommitteeGroup(QBoxLayout* root);
    void BuildMetricMenu();
    void BuildActivityCycles();
    void SetStartValues();
    void ConnectHandlers();
    void PaintBox3Paint(platform::Canvas& Canvas);
    void RepaintDiagram();
    bool shown_ = false;
    IndicatorSlots slots_;
    DiagramGeometry geometry_;
};

} // namespace qv
