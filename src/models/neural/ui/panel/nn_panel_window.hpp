#pragma once
// TTQV_NN_Window: the neural-net panel that a "Neural Net" window hosts. Its controls (named as the
// panel's settings file names them) are read once at the start of an action into the model's run and
// settings structs; the model (TNNPanelModel) does the work. The view settings are kept in
// "Ini\nn_controls.ini" (section "OPTIONS", 17 keys): read when the panel is made, written by
// SpeedButton31Click.
#include "models/neural/panel/nn_chart.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace qv {

class NumberField;
class TFindDynamic;
class TLongEditMask;
class TMM_NN_DistrLearn;
class TWWQV_NN_NonLinSpectr;
class TPredictorProfile;

inline constexpr const char* NNControlsFile = "Ini\\nn_controls.ini";

class TTQV_NN_Window : public QWidget, public TNNPanelServices
{
public:
    explicit TTQV_NN_Window(QWidget* parent = nullptr);
    ~TTQV_NN_Window() override;

    TNNPanelModel Model;
    // The host's repaint of the main chart and the host's caption (for messages and titles).
    std::function<void()> RepaintMainChartHook;
    std::function<bool()> HostHasBorderIcons;

    // Init (the model's, with this panel as its services) and BuildTimeAxis.
    void Init(TFindDynamic* FindDynamic, TPredictorProfile* Profile);
    void Done();

    // The controls into the model's structs.
    TNNPanelSettings ReadSettings() const;
    // The run's controls and the rates of Settings (the program's network settings as the run starts).
    TNNTrainingRun ReadTrainingRun(bool UserStarted, const NeuralNetSettings& Settings) const;
    // The evaluation contexts of the axis over the astro series (chart 0 as the reference).
    TNNEventSource EventSource();

    // The window's long actions (training, the result, a model read) run one at a time under its busy
    // guard: another is refused (false) while one runs, and so is the window's close (with
    // BusyCloseRefused called); the commands are disabled by the state table meanwhile, and the
    // buttons the actions hide or disable ("Training", "Stop", "Main Window", "Recalculate", the
    // results-panel button) are back in their state between actions however it ends (an error
    // shows its message). BusyEnded is called once the guard has ended.
    bool RunBusy(const std::function<void()>& Action);
    std::function<void()> BusyCloseRefused, BusyEnded;

    // Handlers, as the panel's controls call them.
    void SpeedButton1Click(bool UserStarted); // "Training"
    void SpeedButton2Click();                 // "Stop"
    void BitBtn1Click();                      // "Main Window"
    void SpeedButton3Click();                 // "NN Outputs Master"
    void SpeedButton7Click();                 // "NN Criteria Master"
    void SpeedButton15Click();                // "Read NN Criteria"
    void SpeedButton16Click();                // "Save NN Criteria"
    void SpeedButton13Click();                // "Read NN Price Events"
    void SpeedButton14Click();                // "Save NN Price Events"
    void SpeedButton4Click();                 // "Delete Price Events"
    void SpeedButton5Click();                 // "Delete All Price Events"
    void SpeedButton6Click();                 // "NN Options"
    void SpeedButton24Click();                // "Set Learning Rate"
    // "Training Regime": the window kept by the panel on the regime; after OK the result again and
    // the charts repainted. True on OK.
    bool TrainingRegimeClick();
    QPointer<TMM_NN_DistrLearn> DistrLearn;
    // "Non Linear Spectrum": the window of the net's wavelet inputs (none without a net).
    TWWQV_NN_NonLinSpectr* SpeedButton23Click();
    void SpeedButton31Click(); // the view settings into "nn_controls.ini"
    void SpeedButton10Click(); // "Open Existing Neural Net"
    void SpeedButton12Click(); // "Save Neural Net"
    void BitBtn509Click();     // "Save As"
    // The save: a name asked for (and the description dialog) when the model has none; SaveAs keeps
    // the model's name. False when nothing was written.
    bool SaveModelFiles(bool SaveAs, bool WithSettings);
    // A model read from its three files (the model's name Name; empty keeps none), then one
    // programmatic training step and the result; false (with the message shown) when it was not read.
    bool OpenModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                        bool AsTemplate, const std::string& Name);
    // The settings the ".nn1" member keeps beside the outputs.
    TNNWindowFileSettings FileSettings();
    void CheckBoxShowClick(); // "Show  NN Model", "Show  Linear Model"
    // Buy/sell signals: the check box, the line selector (ComboBoxBSS) and the report part selector
    // (ComboBox3), the algorithm editor and the strategy report.
    void CalcBuySellSignals(int Flags);
    void CheckBox_Show_BuySellClick();
    void ComboBoxBSSClick();
    void ComboBoxBSSChange();
    void BitBtnBuySellSignalsClick();
    void BitBtnBuySellReportClick();
    void BitBtn8Click(); // "Reconstruction Close"
    // The view controls as the chart painter reads them.
    TNNChartOptions ChartOptions() const;
    // The panel's own chart of the displayed range into R (the plot, a bitmap, a print); PriceArea
    // keeps the price area of the last drawing.
    void DrawChart(platform::Canvas& Canvas, const TRect& R, bool Fill);
    void DrawForecastDirections(platform::Canvas& Canvas, const TRect& R, double V, int I, int X, int Y);
    TRect PriceArea{};
    // Repaints after a view change: the outputs list and the view boxes repaint the main chart and
    // the plots; "Min Occurance" only the plots.
    void CheckListBox1ClickCheck();
    void CheckBox_NormClick();
    void CheckBox_PrEvent1Click();
    void SpinEdit2Change();
    // The stop rule shows its controls: "Train % Steps" the steps, "Corelation reaches %" the
    // correlation rule's, "Manually Only" none.
    void ComboBoxStopChange();
    // "Clear" and a new "Interval": the correlation history emptied, the diagram repainted.
    void ResetCorrelationHistoryClick();
    // The results panel's plots (set by the panel that shows them).
    std::function<void()> RepaintPlotsHook;
    // "Enable/Disable Neural Net Results Panel": the host attaches the results panel to this panel
    // (shown while the button is down, ResultsPanelHook); then, unless the panel is being destroyed,
    // 1386 (1, the button) to every window.
    void SpeedButton9Click();
    std::function<void()> ResultsPanelHook;
    // Training takes the results panel: 1386 first, then the button down (disabled while training
    // runs) and SpeedButton9Click.
    void TakeResultsPanel();
    // The results panel's range commands: 0 expand, 1 narrow, 2 shift right, 3 shift left; then
    // "View All Test Points". An applied change repaints the plots (RepaintPlots).
    void RangeCommand(int Index);
    void ViewAllTestPointsClick();
    // The plots: the upper one the whole history with the range marked, the lower one the chart
    // (only while the panel is alive).
    void M1Paint(platform::Canvas& Canvas, const TRect& R);
    void M2Paint(platform::Canvas& Canvas, const TRect& R);
    // A release on a plot Width pixels wide, the button pressed at DownX: with the main window's LBC
    // tool down the LBC moves to X (1374, 1001); else a drag of more than five bar positions becomes
    // the displayed range (the lower plot's nested in its own), a shorter one is a click that moves
    // the level mark (2348); then the range lines are calculated again.
    void PlotMouseUp(bool LowerPlot, int DownX, int X, int Width, bool LBCToolDown);
    // The mouse at X over a plot: the program-wide cursor moment (1351 broadcast) and the read-out of
    // status panel 0, the date of the moment and its zone, with the zone's tag colour.
    std::string PlotMouseMove(bool LowerPlot, int X, int Width, platform::TColor& Tag);
    void Timer1Timer();
    // The outputs check list and the signal selector from the model; the first output takes the
    // window's colour.
    void RefreshOutputs();
    void ReadViewSettings();

    // TNNPanelServices
    std::string StatusText() const override { return status_; }
    void SetStatusText(const std::string& Text) override { status_ = Text; }
    void RepaintMainChart() override;
    void RepaintPlots() override
    {
        if (RepaintPlotsHook) RepaintPlotsHook();
    }
    void Pump() override;
    // The step counter (Panel11): the steps trained, and while a run of fixed length goes on its
    // share done ("12340 (62%)").
    void ShowTrainingSteps(int TotalSteps, long long Step, long long Of) override;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;       // "Lock/UnLock Neural Net Changes"
    QPushButton* SpeedButton10 = nullptr; // "Open Existing Neural Net"
    QPushButton* SpeedButton12 = nullptr; // "Save Neural Net"
    QPushButton* BitBtn509 = nullptr;     // "Save As"
    QPushButton* SpeedButton9 = nullptr;  // "Enable/Disable Neural Net Results Panel" (a toggle)
    // "Step 1: Price Events"
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    // "Step 2: Criteria"
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    QPushButton* SpeedButton16 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton24 = nullptr; // "Set Learning Rate"
    QPushButton* BitBtn2 = nullptr;       // "Training Regime"
    QPushButton* BitBtn23 = nullptr;      // "Non Linear Spectrum"
    // view page
    QCheckBox* CheckBox_Show_NN = nullptr;
    QCheckBox* CheckBox_Show_BB = nullptr;
    QCheckBox* CheckBox_PrCh = nullptr;
    QCheckBox* CheckBox_PrEvent1 = nullptr;
    QCheckBox* CheckBox_MP = nullptr;
    QCheckBox* CheckBox_Show_BuySell = nullptr;
    // signals page
    QComboBox* ComboBoxBSS = nullptr;
    QComboBox* ComboBox3 = nullptr; // "Profit Profile", "Past Buy/Sell Signals", "Future Buy/Sell Signals"
    QPushButton* BitBtnBuySellSignals = nullptr;
    QPushButton* BitBtnBuySellReport = nullptr;
    QTextEdit* RichEditBSS = nullptr;
    // group "Reconstruction"
    QPushButton* BitBtn8 = nullptr;
    QSpinBox* SpinEdit11 = nullptr;    // "bars after LBC"
    QComboBox* ComboBox5 = nullptr;    // "Index": the output
    QSpinBox* SpinEdit3 = nullptr;     // "Forecast Thick"
    QSpinBox* SpinEdit_PrL = nullptr;  // "Price"
    QSpinBox* SpinEdit1 = nullptr;     // "Recalculate" .. "steps"
    QCheckBox* CheckBox2 = nullptr;    // "M"
    QCheckBox* CheckBox_SSc = nullptr; // "Same Scale"
    QCheckBox* CheckBox8 = nullptr;    // "Data" (signal marks with their dates)
    QCheckBox* CheckBox9 = nullptr;    // "Next Bar Arrow" (zones page)
    QCheckBox* CheckBox10 = nullptr;   // "Reconstruction" (zones page: the forecast-direction label)
    QPushButton* SpeedButton31 = nullptr;
    // stop page
    QComboBox* ComboBoxStop = nullptr;
    TLongEditMask* LongEditMask1 = nullptr; // "Train" .. "K Steps"
    QComboBox* ComboBox2 = nullptr;         // "Interval"
    NumberField* NumInp1 = nullptr;         // "R>"
    QComboBox* ComboBox6 = nullptr;         // "Any", "All"
    QLabel* Label16 = nullptr;              // "Train"
    QLabel* Label17 = nullptr;              // "K Steps"
    QPushButton* BitBtn6 = nullptr;         // "Ok": the K steps taken (a bad number refused)
    QLabel* Label6 = nullptr;               // "Interval"
    QLabel* Label7 = nullptr;               // "R>"
    QPushButton* SpeedButton20 = nullptr;   // "Clear": the correlation history emptied
    QListWidget* CheckListBox2 = nullptr;   // the lines of the correlation rule: "NN " / "LIN " + name
    // zones page
    QCheckBox* CheckBox3 = nullptr; // "Predictable Zones (PZ)" (output 0's, in CalculateResult)
    QSpinBox* SpinEdit4 = nullptr;  // "Window" (price bars)
    QSpinBox* SpinEdit5 = nullptr;  // "Resolution" (price bars)
    NumberField* NumInp2 = nullptr; // "Filter (0..1)"
    QSpinBox* SpinEdit6 = nullptr;  // "Highlight"
    QPushButton* BitBtn3 = nullptr; // "Recalculate" (as "Main Window")
    // training and reconstruction pages
    QSpinBox* SpinEdit2 = nullptr; // "Min Occurance"
    QCheckBox* CheckBox7Reconstruct = nullptr;
    QComboBox* ComboBox5Reconstruct = nullptr;
    QSpinBox* SpinEdit10Reconstruct = nullptr;
    NumberField* NumInp3Reconstruct = nullptr;
    QCheckBox* CheckBoxExcludeFirstOutput = nullptr;
    QCheckBox* CheckBox4 = nullptr; // "Do AutoSave"
    QSpinBox* SpinEdit7 = nullptr;  // "Auto Save after each" .. ".000 steps"
    // "Step 3: NN Training"
    QPushButton* SpeedButton1 = nullptr;  // "Training"
    QPushButton* SpeedButton2 = nullptr;  // "Stop"
    QPushButton* SpeedButton25 = nullptr; // "Pause"
    QPushButton* BitBtn1 = nullptr;       // "Main Window"
    QLabel* Panel11 = nullptr;            // step counter
    QLabel* Panel17 = nullptr;            // topology
    QLabel* Panel8 = nullptr;
    QLabel* Panel9 = nullptr;

private:
    // The training run and the result (with their buttons), inside a long action.
    void Train(bool UserStarted);
    void CalculateResult();
    bool ReadModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                        bool AsTemplate, const std::string& Name);
    std::vector<QObject*> SettingsControls() const;
    std::string status_;
    bool trainingAction_ = false; // a training run of the window is under way (the state table's T)
    QTimer* timer_ = nullptr;
    qint64 lastPump_ = 0;
};

} // namespace qv
