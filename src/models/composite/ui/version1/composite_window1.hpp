#pragma once
// "Astronomy (Composite)" of the first composite version (TSS_S22_New): one astro-cycle term at a time,
// a body or a pair, a coordinate, a harmonic and smoothing orbs chosen in its right-hand panel, its
// distribution diagram and its curve over time with buy/sell arrows, its Composite Box, the wave
// optimisation of the target's period factor and the exports of the curve, the picture and the
// settings.
//
// The window maps its controls onto the engine's settings record (ReadSettings) and draws with the
// engine's painters. One busy guard covers the calculation and every handler that lets window
// messages run: a second press, a paint or a close meanwhile is refused, never run on half-built
// arrays.
#include "core/lists/byte_set.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/version1/painting/composite_diagram1.hpp"
#include "models/composite/version1/painting/term_diagram.hpp"
#include "models/composite/version1/term_calculation.hpp"

#include <QImage>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

namespace composite {
class TCompTerm;
}

class TFindDynamic;
class TFlickerFreePaintBox;
class THEditMask;
class TNumInp;
class TPredictorProfile;
class TSS_S22NNN_SumNew1;
class TSS_S22_AddSum1A;

inline constexpr const char* CompositeVersion1Caption = "Astronomy (Composite)";
inline constexpr const char* CompositeVersion1DefaultsFile = "QV_Composite_1a_old.ini";

class TSS_S22_New : public TAjustXForm
{
public:
    explicit TSS_S22_New(platform::Form* owner = nullptr);
    ~TSS_S22_New() override;

    // --- handed in by the opener (not owned) ---
    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;

    // --- own state ---
    composite1::TermCalculation Calc;
    TIndicatorDescriptor IndexDescriptor;
    TIndicatorDescriptor ZigzagDescriptor;
    TEventDef ContextEvent;
    QPointer<TSS_S22NNN_SumNew1> Box; // on demand, freed with the window
    QPointer<TSS_S22_AddSum1A> ReportOptions;
    int ViewFirstBar = 1, ViewLastBar = 0;
    double ViewFirstT = 0, ViewLastT = 0;
    int SignalFirst = 1, SignalLast = 0;
    int DragAnchorX = -1000, DragAnchorY = 0, DragX = 0, DragY = 0;
    bool BreakFlag = false;
    int CalculationCount = 0; // calculations run (what "Redraw automatically" decides)
    bool Prepared() const { return prepared_; }

    // --- controls (objectName = the member's name) ---
    QTabWidget *Notebook = nullptr, *PageControl1 = nullptr, *PageControl2 = nullptr;
    // page "Composite"
    QCheckBox* CheckBox4 = nullptr;
    QLabel* Panel8 = nullptr;
    QComboBox* ComboBox10 = nullptr;
    QToolButton *SpeedButton18 = nullptr, *BitBtn5 = nullptr, *SpeedButtonSaveDeafult = nullptr,
                *SpeedButton33 = nullptr, *SpeedButtonHelp = nullptr, *SpeedButton14 = nullptr;
    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr, *PaintBox3 = nullptr,
                         *PaintBox4 = nullptr;
    QLabel* Animate1 = nullptr;
    QWidget *GroupBox10 = nullptr, *Panel13 = nullptr, *GroupBox3 = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn8 = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // the report's gauge, in percent of the terms to do
    QListWidget* ListBox1 = nullptr;
    QWidget* Panel3 = nullptr; // the right-hand term panel
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton13 = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton7 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
                *SpeedButtonExel = nullptr, *SpeedButton17 = nullptr, *SpeedButton15 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel *Panel6 = nullptr, *StaticText1 = nullptr;
    // page "Options"
    QCheckBox *CheckBox2 = nullptr, *CheckBox5 = nullptr;
    QComboBox* ComboBox11 = nullptr;
    TNumInp* NumInp8 = nullptr;
    QLabel* Label31 = nullptr;
    QPushButton *BitBtn15 = nullptr, *BitBtn2 = nullptr, *BitBtn7 = nullptr, *BitBtn4 = nullptr,
                *BitBtn13 = nullptr, *BitBtn12 = nullptr;
    THEditMask *HEditMask1 = nullptr, *HEditMask2 = nullptr, *HEditMask3 = nullptr, *HEditMask4 = nullptr,
               *HEditMask5 = nullptr, *HEditMask6 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    TNumInp* NumInp3 = nullptr;
    QToolButton* SpeedButton1OptimizeWave = nullptr;
    QCheckBox *CheckBox17 = nullptr, *CheckBox13 = nullptr, *CheckBox3 = nullptr;
    QListWidget* ListBox2 = nullptr;
    TNumInp *NumInp1 = nullptr, *NumInp6 = nullptr;
    QComboBox *ComboBox9 = nullptr, *ComboBox3 = nullptr;
    TNumInp *NumInp9 = nullptr, *NumInp2 = nullptr;
    QSpinBox *SpinEdit3 = nullptr, *SpinEdit4 = nullptr;
    QLabel* Label28 = nullptr;
    // right-hand panel "Terms"
    QComboBox *ComboBox2 = nullptr, *ComboBox1 = nullptr, *ComboBox5 = nullptr, *ComboBox6 = nullptr,
              *ComboBox8 = nullptr, *ComboBox7 = nullptr;
    QToolButton *SpeedButton16 = nullptr, *SpeedButton4 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn11 = nullptr, *BitBtn9 = nullptr, *BitBtn6 = nullptr,
                *BitBtn14 = nullptr, *BitBtn12CTX = nullptr, *BitBtn16 = nullptr;
    QLabel *IndexPanel = nullptr, *Label29 = nullptr;
    QCheckBox *CheckBox7 = nullptr, *CheckBox6 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr,
              *CheckBox9 = nullptr, *CheckBox12 = nullptr, *CheckBox1 = nullptr, *CheckBox8 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QWidget* Panel27 = nullptr;
    TNumInp* NumInp7 = nullptr;
    QWidget *Panel11 = nullptr, *Image4 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- the calculation ---
    composite1::TermSettings ReadSettings() const;
    // Re-marking the turning points first when Remark; computes only with "Redraw automatically".
    void Recalculate(bool Remark = false);
    // The turning points, the term and its evaluation whatever "Redraw automatically" says.
    void FullRecalculation();
    // Lets pending window messages run three times (the calculation itself runs to its end).
    void WaitWhileBusy();
    void ShowTargetText();
    void Evaluate();
    // 1352: the window closes, at once or as soon as the action under way has ended.
    void CloseForNewHistory();
    void RepaintAll();

    // --- the painters' view of the window ---
    composite1::TermDiagramState DiagramState(const composite1::TermSettings& Settings) const;
    composite1::CompositeDiagramState CompositeState() const;
    composite1::TermDiagramLayout LastTermDiagram;
    // The term curve's and the target's block summaries, built again after every calculation.
    TCurveBlocks TermBlocks, TargetBlocks;
    void CurvesChanged();
    // The term diagram as the export pictures it: the program-wide picture size, taller by the header
    // height + 3 with a header.
    QImage TermPicture(int Width, int Height, int HeaderHeight, const std::string& Header);

    // --- handlers ---
    void SpeedButton8Click();  // all
    void SpeedButton7Click();  // wider
    void SpeedButton9Click();  // narrower
    void SpeedButton10Click(); // later
    void SpeedButton11Click(); // earlier
    void SetView(int First, int Last);
    void PaintBox1MouseMove(int X);
    void PaintBox2MouseDown(int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp(int X, int Y);
    void Timer1Timer();
    void ShowProbability();
    static std::string ProbabilityText(double Critical);
    void BitBtn9Click();     // "Edit" of the analysed index
    void BitBtn6Click();     // "Zigzag Options"
    void BitBtn12CTXClick(); // "Set Context"
    void BitBtn16Click();    // "Clear Context"
    void BitBtn8Click();     // "Break"
    // A results line's term: coordinate kind, bodies and harmonic into the controls, then Recalculate.
    void SelectResultTerm(int Kind, int BodyA, int BodyB, double H);
    static int HarmonicItemOf(double H, double Manual);

    // --- Box terms and the wave optimisation ---
    void BitBtn1Click(bool Show = true);
    void SpeedButton4Click(bool Show = true);
    std::unique_ptr<composite::TCompTerm> MakeBoxTerm();
    std::string TermHeaderText() const;
    std::string CoordinateHeaderWord() const;
    void BitBtn7Click(); // "OK" of the target function
    void SpeedButton1OptimizeWaveClick();

    // --- the report ---
    TByteSet BodySet; // the series' bodies among Sun to Vesta and the North Node (first showing)
    // The term record of every line of "Results" (freed by the next run and with the window).
    std::vector<std::unique_ptr<composite::TCompTerm>> ResultTerms;
    std::string ReportDialogFileName; // SaveDialog1's last name (the pictures' base name)
    std::string ReportFile;           // the document of the last run ("" without one)
    int ReportStatisticsMode = 0;
    int ReportTermsDone = 0, ReportTermsToDo = 0, ReportPictures = 0;
    bool ReportBroken = false;
    void BitBtn3Click(); // "Report": the options, then the run
    void ReportClick();
    void RecalcReportTerm();
    void ClearReportResults();
    void SetTermPanelEnabled(int Flag); // 0 enabled, 1 disabled
    // The term diagram into (W - 1) x (H - 1) from (0, 3) with the flags (0, 0, 0), JPEG at Quality.
    void PaintTermPicture(const std::string& File, int Width, int Height, int Quality);

    // --- exports and settings files ---
    void ExcelClick();
    void SpeedButton15Click();
    void SpeedButton14Click();
    void SpeedButton33Click(); // "Print/Copy/Save": the term diagram to a file, the clipboard or the printer
    void SpeedButton12Click(); // the same for the composite diagram
    void ColorLegendClick();
    void SaveDefaultClick();
    void SaveComponentClick();
    void SpeedButtonHelpClick();
    std::vector<QObject*> OptionControls() const;
    // "OPTIONS" (27 keys) and "INDEX"; false with the message shown when the file cannot be written.
    bool WriteOptions(const std::string& FileName);
    static std::string DefaultsFile();

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // The builder's steps: the page "Composite" with its report panel and time line, the page
    // "Options", the right-hand panel "Terms" with its page of the angle between two bodies.
    void BuildCompositePage();
    void BuildReportPanel(QWidget* page);
    void BuildTimeLine(QWidget* page);
    void BuildOptionsPage();
    void BuildTermsPanel(QBoxLayout* top);
    void BuildAnglePage();
    void ConnectHandlers();
    void PrepareForShowing();
    void CalculateTerm(bool Remark);
    bool prepared_ = false;
};

} // namespace qv
