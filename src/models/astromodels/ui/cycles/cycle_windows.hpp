#pragma once
// The windows of the Williams & McWhirter cycle model:
// - "Williams & McWhirter Analyzer" (TCIR_WW): a cycle model against the loaded history; the model
//   curve under the price chart, the list of cycle charts, the weighted events of the selected chart;
// - "Williams Model" (TCIR_ChW): the cycle type of a new model;
// - "Edit Cycle Model" (TCIR_EditW): the weighted events of a model, edited on a working copy;
// - "Cycle Chart" (TCIR_Chart): one of the standing windows, the wheel and the positions of the chart
//   the analyzer selects. It refers to the analyzer's history only while the analyzer is open: the
//   analyzer's closing takes the history away and hides it.
#include "chart/wheel/chart_wheel.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/astromodels/cycles/cycle_history.hpp"
#include "pricefiles/entry/cycle_model_files.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TNumInp;

inline constexpr const char* CycleAnalyzerClass = "TCIR_WW";
inline constexpr const char* CycleAnalyzerCaption = "Williams & McWhirter Analyzer";
// The main window's command that opens the analyzer ("Tools" "Williams & McWhirter Analyzer").
inline constexpr const char* CycleAnalyzerCommand = "WilliamsMcWhirterAnalyzer1Click";
inline constexpr const char* CycleChartClass = "TCIR_Chart";
inline constexpr const char* CycleChartCaption = "Cycle Chart";
inline constexpr const char* CycleModelCaption = "Williams Model";
inline constexpr const char* CycleEditCaption = "Edit Cycle Model";

// The cycle chart the Cycle Chart window shows; -1 none.
inline int CycleChartSelected = -1;

// The text of a weight as the lists show it ("%g").
std::string CycleWeightText(double Weight);
// A list line of an event: the weight ("%g"), two blanks and the event's description.
std::string CycleEventLine(const TCirEvent& Event);

class TCIR_Chart : public TOrvuFontForm
{
public:
    explicit TCIR_Chart(platform::Form* owner = nullptr);

    TCir_History* History = nullptr; // the analyzer's, while it is open
    TWheelDrawRecord Wheel;
    WheelDoubles40 Positions{};
    WheelWords40 Flags{};
    std::array<double, 15> Speeds{};
    bool HasChart = false;

    TFlickerFreePaintBox* YES = nullptr;
    QListWidget* ListBox1 = nullptr;

    // The selected chart's positions into the wheel record (nothing while none is selected).
    void TakeChart();
    // The analyzer closes: no history, nothing to draw, hidden.
    void DropHistory();
    void Paint(platform::Canvas& Canvas, const TRect& R);

protected:
    void showEvent(QShowEvent* event) override;
};

// The program's Cycle Chart window (made when missing).
TCIR_Chart* ProgramCycleChartWindow();

// "Williams Model": the cycle type of a new model.
class TCIR_ChW : public TOrvuFontForm
{
public:
    explicit TCIR_ChW(platform::Form* owner = nullptr);
    QComboBox* ComboBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

// "Edit Cycle Model", shown modally on a model: a working copy of its events; OK replaces the
// model's events with it, Cancel leaves the model as it was.
class TCIR_EditW : public TAjustXYForm
{
public:
    explicit TCIR_EditW(TCir_History& Model, platform::Form* owner = nullptr);

    TCir_History& Model;
    std::vector<TCirEvent> Working;
    TEventDef Template{};
    double DefaultWeight = 1.0;

    QListWidget* ListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
                *BitBtn8 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr;
    QLabel* Label1 = nullptr;
    TNumInp* NumInp1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    void RefreshList(int Current);
    void ListBox1Click();
    void SpeedButton1Click(); // "OK" beside "W="
    void BitBtn1Click();      // "Edit"
    void BitBtn3Click();      // "New"
    void BitBtn4Click();      // "Del"
    void BitBtn5Click();      // "Clear"
    void BitBtn8Click();      // "Read Hypothesis File"
    void BitBtn6Click();      // OK
};

// True when the user confirmed the edit.
bool ExecuteCycleModelEditor(TCir_History& Model, const QFont& Font);

class TCIR_WW : public TAjustXYForm
{
public:
    explicit TCIR_WW(platform::Form* owner = nullptr);
    ~TCIR_WW() override;

    // The description of a cycle type that the file manager shows for a .CYC file: the price-file
    // layer's routine, one for both.
    static std::string CycleTypeText(int CycleType) { return qv::CycleTypeText(CycleType); }

    TFindDynamic* Series = nullptr; // set before the window is shown
    std::unique_ptr<TCir_History> History;
    int PressX = -1000, PressY = 0, CurrentX = 0, CurrentY = 0;
    bool Dragging = false;

    QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr, *BitBtn8 = nullptr, *BitBtn2 = nullptr, *BitBtn5 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QTimer* Timer1 = nullptr;

    // The moment under the horizontal position X of the paint box, and the bar there.
    double MomentAtX(int X) const;
    int BarAtX(int X) const;

    void FormShow();
    void BitBtn1Click(); // "Create New Model"
    void OpenModel(bool Top);
    void BitBtn7Click(); // recalculate
    void Timer1Timer();
    void BitBtn3Click(); // "Edit Model"
    void BitBtn4Click(); // "Save  Model"
    void BitBtn8Click(); // "Cl->"
    void BitBtn5Click(); // "Chart"
    void CheckBox1Click();
    void SpeedButton1Click();
    // The chart of a row: the Cycle Chart window (when shown) and its events in ListBox2.
    void SelectChart(int Row);
    void Paint(platform::Canvas& Canvas, const TRect& R);
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AfterCalculation();
    void ShowModelPanels();
    bool shown_ = false;
};

// The program's DYN folder on the disk.
std::string CycleModelFolderPath();

} // namespace qv
