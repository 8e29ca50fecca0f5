#pragma once
// "Astronomy (Composite)" (TSS_S22_NewNew): the model window of the astro composite model. It holds
// one term under construction (a body or a pair, a coordinate, a harmonic, the orbs and the target),
// computes it over the loaded history through the composite engine, and draws the current term and
// its target on the main chart, in the price area or a separate panel, past the LBC included.
//
// Every change of the term goes through Recalculate: with "Redraw automatically" ticked the term is
// computed, otherwise only the diagrams and the main chart repaint. The window's long actions hold
// its busy guard, so it refuses to close while a calculation runs and a new price history (1352)
// closes it only once the action has ended. The options file "QV_Composite_8.ini" (folder Ini) keeps
// the controls of the options table under their own names (section "OPTIONS") and the target
// (section "INDEX").
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/painting/view_window.hpp"
#include "models/composite/statistics/active_zones.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "models/composite/term/comp_term.hpp"
#include "platform/ui/long_work.hpp"

#include <QImage>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace qv {

class TCheckListBox;
class TFlickerFreePaintBox;
class TTempArray;
class TEEServePanel;
class TFindDynamic;
class THEditMask;
class TNumInp;
class TPredictorProfile;
class TSS_S22NNN_SumNew3;
class TS_S22NNN_SumNew3_Opt_WW;
class TSS_S22_AddSum1A;
class TSpecIniFile;
struct TViewedInterval;

// Set while any composite window recalculates (each holds its busy guard meanwhile); the main
// window's real-time-bar handler does nothing then.
inline bool CompositeBusy()
{
    return platform::BusyGuard::AnyBusy();
}

inline constexpr const char* CompositeClass = "TSS_S22_NewNew";
inline constexpr const char* CompositeCaption = "Astronomy (Composite)";
inline constexpr const char* CompositeOptionsFile = "QV_Composite_8.ini";
// The curve list's entries; the first four can be drawn on the main chart.
inline constexpr std::array<const char*, 7> CompositeCurveNames = {
    "Composite Box", "Target for Comp. Box", "Current Composite", "Target for Composite", "Fast Access",
    "Full Size",     "Optimize Composite"};

class TSS_S22_NewNew : public TPredictorForm
{
public:
    explicit TSS_S22_NewNew(platform::Form* owner = nullptr);
    ~TSS_S22_NewNew() override;

    // --- the links the creator sets (not owned) ---
    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView; // repainted after every recalculation

    // --- own state ---
    QPointer<TEEServePanel> ServePanel; // freed by the base when the window closes
    TCompositeCalculation Calc;
    TIndicatorDescriptor TargetIndicator;
    TEventDef Context;
    std::array<platform::TColor, 7> LineColors{};
    std::array<int, 7> LineWidths{};
    std::int32_t LastLBCBar = -1;
    std::uint8_t BreakRequested = 0;
    // Calculations run (the tests count what "Redraw automatically" does).
    int CalculationCount = 0;
    // The trading on the term curve's turns over TradeFirstBar..TradeLastBar.
    int TradeFirstBar = 1, TradeLastBar = 0;
    TradingResult Trade;
    // The active-zone events: the indicator whose turns or strong moves are marked, the report's
    // statistics mode, the loaded fundamental series and the markings run.
    TIndicatorDescriptor AZIndicator;
    std::uint8_t AZReportMode = 0;
    std::int32_t AZEventCount = 0;
    std::int32_t AZRunCount = 0;
    std::unique_ptr<TTempArray> FundamentalSeries;
    // The Composite Box of this window (none until the first "Sum"); freed with the window.
    QPointer<TSS_S22NNN_SumNew3> Box;
    // The "Optimization" dialog of the window and its Box (section "COMPOSITE" of "Optimize_Par.ini").
    QPointer<TS_S22NNN_SumNew3_Opt_WW> OptimizationSettings;
    // The terms of the template chosen on page "Templ.".
    std::vector<std::unique_ptr<composite::TCompTerm>> TemplateTerms;

    // --- controls (objectName = the member's name) ---
    QTabWidget* PageControl1 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox5 = nullptr, *ComboBox6 = nullptr;
    QComboBox *ComboBox3 = nullptr, *ComboBox4 = nullptr, *ComboBox7 = nullptr, *ComboBox8 = nullptr;
    QComboBox *ComboBox9 = nullptr, *ComboBox10 = nullptr, *ComboBox11 = nullptr, *ComboBox12 = nullptr;
    QComboBox* ComboBox13 = nullptr;
    QComboBox* ComboBoxOrbRPO = nullptr;
    QToolButton *SpeedButton16 = nullptr, *SpeedButtonFlip = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButtonSaveDeafult = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox5 = nullptr,
              *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr,
              *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr, *CheckBox13 = nullptr,
              *CheckBox14 = nullptr, *CheckBox15 = nullptr, *CheckBox16 = nullptr, *CheckBox17 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr;
    TNumInp *NumInp2 = nullptr, *NumInp3 = nullptr, *NumInp4 = nullptr, *NumInp8 = nullptr;
    THEditMask *HEditMask1 = nullptr, *HEditMask2 = nullptr, *HEditMask3 = nullptr, *HEditMask4 = nullptr,
               *HEditMask5 = nullptr, *HEditMask6 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    QListWidget *ListBox3 = nullptr, *ListBox4 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn17 = nullptr, *BitBtn26 = nullptr, *BitBtn6 = nullptr,
                *BitBtn19 = nullptr, *BitBtn23 = nullptr;
    QLabel *Panel29 = nullptr, *Panel8 = nullptr, *Label11 = nullptr, *Label14 = nullptr, *Label17 = nullptr,
           *Label22 = nullptr, *Label31 = nullptr, *Label28 = nullptr;
    // The trading: "Buy/Sell", "Swing", "Min Spread", their OK buttons, the summary strip and the
    // profit and loss pictures.
    QCheckBox* CheckBox4 = nullptr;
    TNumInp *NumInp10 = nullptr, *NumInp1 = nullptr, *NumInp7 = nullptr;
    QPushButton *BitBtn21 = nullptr, *BitBtn4 = nullptr, *BitBtn14 = nullptr, *BitBtn5 = nullptr;
    TFlickerFreePaintBox* PaintBox3 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Panel17 = nullptr;
    // The cycle diagram, the time line and the strip of its visible window.
    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr, *PaintBox4 = nullptr;
    QWidget *Panel11 = nullptr, *Image4 = nullptr, *PanelMinChanges = nullptr, *GroupTemplates = nullptr,
            *GroupTerms = nullptr;
    // The time line's tools: the drag modes (level mark, zoom, "$" trade range, zoom and "$"), show
    // all, widen, narrow, forward and back; the pictures of the diagram, of the time line, the JPEG
    // export and the term curve as a time series; the trade list; the read-outs under the mouse and
    // the window's opacity.
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton7 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton33 = nullptr,
                *SpeedButton12 = nullptr, *SpeedButton14 = nullptr, *SpeedButtonExel = nullptr,
                *SpeedButton17 = nullptr;
    QLabel *Panel6 = nullptr, *StaticText1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- the window's optimisations and term tools ---
    QPushButton* BitBtn7 = nullptr;                  // "OK" of the target function
    QToolButton* SpeedButton1OptimizeWave = nullptr; // the wave optimisation of Alpha
    QListWidget* ListBox2 = nullptr;                 // its results
    QWidget* GroupBoxCompOpt = nullptr;              // "Composite Optimization"
    QPushButton* BitBtnOpt = nullptr;                // "Optimize Composite"
    QCheckBox* CheckBox19 = nullptr;                 // "AutoOptimization"
    QToolButton* SpeedButtonOptParameters = nullptr; // "Optimize Composite Box Parameters"
    QWidget* GroupBox5 = nullptr;                    // "Fast Access"
    QTableWidget* StringGrid1 = nullptr;             // first body by row, second by column
    QPushButton* BitBtn20 = nullptr;                 // "H!"
    QListWidget* ListBox1 = nullptr;                 // "Results" of the variation run
    // The term record of every line of ListBox1.
    std::vector<std::unique_ptr<composite::TCompTerm>> ResultTerms;
    // The last Orb/RPO optimisation: X the value tried, Y its correlation, highest first.
    TOrvuDoubleAndDoubleList OptimizationResults;

    void BitBtn7Click();
    void SpeedButton1OptimizeWaveClick();
    void BitBtnOptClick();
    void BitBtn19Click(); // "Set"
    void ComboBoxOrbRPOChange();
    void SpeedButtonOptParametersClick();
    // The term controls from a term's coordinate code, bodies and harmonic, then Recalculate.
    void SelectTermInWindow(int Code, int Body1, int Body2, double H);
    void ListBox1Click();
    void ListBox3Click();
    void StringGrid1Click(int Column, int Row);
    void StringGrid1DblClick(int Column, int Row);
    // How a grid cell is drawn: its fill and whether the Box holds its pair (crossed).
    struct FastAccessLook
    {
        platform::TColor Fill = 0xFFFFFF;
        bool Crossed = false;
    };
    FastAccessLook StringGrid1CellLook(int Column, int Row) const;
    void StringGrid1DrawCell(platform::Canvas& Canvas, int Column, int Row, const TRect& R);
    void FillFastAccessGrid();
    void BitBtn20Click();
    void ComboBox11Click();
    void ComboBox13Change();
    // The window's optimisation runs (their commands are disabled meanwhile).
    bool Optimizing() const { return optimizing_; }

    // --- the window's commands ---
    QPushButton* BitBtn24 = nullptr;          // "*": the standard cycles
    QPushButton* BitBtn10 = nullptr;          // "Committee"
    QToolButton* SpeedButton151 = nullptr;    // the strategy menu
    QToolButton* SpeedButtonColor = nullptr;  // the window's colour
    QToolButton* SpeedButtonColor1 = nullptr; // "Set Color" of the curve list
    QPushButton *BitBtn12CTX = nullptr, *BitBtn16 = nullptr, *BitBtn9 = nullptr;
    QPushButton* BitBtn11 = nullptr;          // "OK" beside "Manually defined H"
    QPushButton* BitBtn18 = nullptr;          // "Hide" of the optimisation group
    QPushButton* BitBtnHideResults = nullptr; // "Hide" of the results panel
    // The shared "OK": the manual harmonic taken, then Recalculate.
    void OkClick();
    void NumInp4Change();
    void BitBtn18Click();
    void HideResultsClick();
    static constexpr std::array<const char*, 7> StandardCycleItems = {"Annual Cycle",
                                                                      "Daily Cycle (for intraday)",
                                                                      "Presidential Cycle (4 years)",
                                                                      "Kitchen Cycle (40 months)",
                                                                      "Juglar Cycle (9 years)",
                                                                      "Decimal Cycle (10 years)",
                                                                      "Other ..."};
    void SaveOptionsAsDefaultClick();
    void SaveOptionsIntoFileClick();
    void ReadOptionsFromFileClick();
    // The first body of both lists, the coordinate (Geo unless given), the harmonic line and, when not
    // empty, the manual harmonic; then Recalculate.
    void SetSunCycle(int HarmonicItem, double Manual, int CoordinateItem = 0);
    void StandardCycleClick(int Item);
    // The current curve into the strategy; false when it could not be handed over.
    bool AddTermCurveToStrategy(std::uint32_t Color, int Width, const std::string& Caption);
    void SpeedButton15Click(); // "Current Composite" of the strategy menu
    void CommitteeCurrentClick();
    void CommitteeBoxClick();
    void BitBtn12CTXClick(); // "Set Context"
    void BitBtn16Click();    // "Clear Context"
    void BitBtn9Click();     // "Edit" of the target
    struct CurveEntryLook
    {
        bool Selected = false;
        platform::TColor Text = 0;
    };
    CurveEntryLook CurveEntryLookOf(int Entry, bool Selected) const;
    void CheckListBox1Click();
    void SpeedButtonColor1Click();
    void SpeedButtonColorClick();
    void BitBtn6Click(); // "Zigzag"

    // --- the variation run ("Report") ---
    QPointer<TSS_S22_AddSum1A> ReportOptions; // the options dialog, created with the window
    TByteSet BodySet;                         // the bodies of the run, edited by the dialog
    QPushButton* BitBtn3 = nullptr;           // "Report"
    QToolButton* SpeedButton18 = nullptr;     // "Report Panel"
    QToolButton* SpeedButtonAutoSelection = nullptr;
    QWidget* GroupBox10 = nullptr;  // "Report"
    QWidget* Panel13 = nullptr;     // "Break" and the counter while a run lasts
    QPushButton* BitBtn8 = nullptr; // "Break"
    QLabel* Panel34 = nullptr;      // the counter
    // The page file dialog's last name (the pictures' base name comes from it).
    std::string ReportDialogFileName;
    // The page of the last run ("" without one) and its pictures.
    std::string ReportFile;
    int ReportSteps = 0, ReportDiagrams = 0;
    // The moment the "Create" run reseeds the program generator from (a clock; tests fix it).
    static std::function<std::uint32_t()>& ReportClock();
    // Prepares and shows the dialog, then runs the variation (Automated: the scenario's start: no
    // page, the neural net at the end).
    void BitBtn3Click(bool Automated = false);
    void ReportClick();
    void RecalculateForReport();
    void ClearResultList();
    void SetTermPanelBusy(bool Busy);
    void SpeedButton18Click();
    void SpeedButtonAutoSelectionClick();
    bool ReportRunning() const { return reportRunning_; }

    // --- the window's operations ---
    // The one entry by which the handlers recompute and redraw.
    void Recalculate(bool ActiveZones = false);
    // The calculation: the settings read once from the controls, the engine, the results shown.
    void CalculateComposite();
    CompositeSettings ReadSettings() const;
    double HarmonicFromCombo() const;
    // Lets the message loop run three times, and again while the calculation runs.
    void WaitWhileCalculating();
    // Panel 0 of the status bar: what the target is.
    void ShowTargetCaption();
    std::string TargetCaption() const;
    // The controls of the options table, in the table's order.
    std::vector<QObject*> OptionControls() const;
    void ReadOptions(const std::string& FileName);
    void WriteOptions(const std::string& FileName);
    // What a worksheet keeps of the window besides its Box and display: the options table's controls
    // and the target as the options file holds them (sections "OPTIONS" and "INDEX"), the term under
    // construction (section "TERM": bodies, coordinate, harmonic, pair combination, algorithm,
    // correlation interval, random test, inverse diagram, the last-cycle emphasis, and the
    // program-wide Alpha and manual harmonic its calculation reads; its context in "TERM_CONTEXT").
    void WriteWorksheetState(TSpecIniFile& Ini) const;
    // Puts that back (an absent key keeps what the window shows), so the window computes the term
    // it was saved with, and recalculates.
    void ReadWorksheetState(const TSpecIniFile& Ini);
    static std::string DefaultOptionsFile();
    void CreateServePanel(QWidget* Column = nullptr);
    void SetLineColor(platform::TColor Color);
    void FillTemplateList();
    // Choosing a template: its terms into TemplateTerms and their headers into ListBox3.
    void ComboBox12Change();
    void ClearTemplateTerms();

    // --- the Composite Box ---
    // "Sum": creates and links the Box, or renews its links; shows it when FromControl.
    void BitBtn1Click(bool FromControl = true);
    // "Open Composite Terms List File": the Box (created and linked, not shown) opens a file.
    void BitBtn26Click();
    // "Add ONE Term to Composite Box".
    void SpeedButton4Click(bool FromControl = true);
    // The current term as a Box term, computed; none when it cannot be computed.
    std::unique_ptr<composite::TCompTerm> MakeTermFromWindow();
    std::string TermCaption() const;
    std::string CoordinateShortName() const;
    // The "Inverse Diagram" button: the term again, and the Box's terms.
    void SpeedButtonFlipClick();
    // The body lists, the coordinate and harmonic lists, the curve list; then the first calculation.
    void PrepareForShowing();
    bool Prepared() const { return prepared_; }

    // --- judging the term ---
    // Buys at the curve's lows and sells at its highs over the trade range, the summary on PaintBox3,
    // then the interval correlation.
    void RunTradingSimulation();
    // The correlation of the interval chosen in ComboBox10, shown in Panel8.
    void CalcIntervalCorrelation();
    void ShowCorrelation();
    void ComboBox10Change();
    // The events of the active-zone kind and their control groups.
    void MarkActiveZoneEvents();
    // Label28: "Probab=" of the critical chi-square.
    void ShowCriticalProbability();
    static std::string CriticalProbabilityText(double Critical);
    void BitBtn5Click();  // "Color Legend"
    void BitBtn23Click(); // "Fundamentals": a fundamental series from the folder Fundamentals

    // --- handlers ---
    void ComboBox5Change(); // the coordinate: Recalculate
    void TermControlChanged();
    void BitBtn17Click(); // "Special Cases": the smoothing orb table
    void Timer1Timer();
    void RepaintDiagrams();

    // --- the diagrams (the painters read the window through this view) ---
    CompositePaintView PaintView() const;
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox2Paint(platform::Canvas& Canvas);
    void PaintBox3Paint(platform::Canvas& Canvas);
    void PaintBox4Paint(platform::Canvas& Canvas);
    // What the last paint of the cycle diagram laid out.
    CompositeDiagramLayout LastDiagram;
    // The visible window of the time line (bars 1..bar count) and its moments.
    int ViewFirstBar = 1, ViewLastBar = 0;
    double ViewFirstT = EmptyValue, ViewLastT = EmptyValue;
    // Where the mouse went down in the time line (-1000: no rubber band) and the band's moving corner.
    int DragAnchorX = -1000, DragAnchorY = 0, DragX = 0, DragY = 0;
    void SpeedButton8Click();  // show all bars
    void SpeedButton7Click();  // widen
    void SpeedButton9Click();  // narrow
    void SpeedButton10Click(); // forward
    void SpeedButton11Click(); // back
    void StepView(ViewStep Step);
    void SetViewBars(int First, int Last);
    void PaintBox2MouseDown(int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp(int X, int Y);
    void PaintBox1MouseMove(int X);
    std::string AngleReadout(double V) const;
    void SpeedButton33Click(); // the cycle diagram as a picture
    void SpeedButton12Click(); // the time line as a picture
    void SpeedButton14Click(); // the cycle diagram as a JPEG file with the picture attributes
    void ExcelClick();         // the term curve as a time series
    void SpeedButton17Click(); // "Buy/Sell Prices"
    void ScrollBar1Change();
    // The time line as a picture W x H (the picture output's painter).
    void PaintTimeLinePicture(platform::Canvas& Canvas, const TRect& R);
    void PaintDiagramPicture(platform::Canvas& Canvas, const TRect& R);
    // The JPEG export's bitmap: W x H, or W x (H + h + 3) with the header banner on top.
    QImage DiagramPictureWithHeader(int Width, int Height, int HeaderHeight, const std::string& Header);

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;
    platform::TColor GetLineColor() override { return LineColor; }

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    // The window stays while its Box optimises or back-tests.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The builder's steps: the tool bar and the term's row above the pages, then each page.
    void BuildToolBar(QVBoxLayout* top);
    void BuildTermRow(QVBoxLayout* top);
    QWidget* BuildDiagramPage();
    QHBoxLayout* BuildDiagramTools(QWidget* diagram);
    void BuildOptionsPage(QWidget* diagram);
    void BuildStrategyPage();
    void BuildZonesPage();
    void BuildActZonesPage();
    void BuildZoneStatisticsPage();
    void BuildTemplatesPage();
    void ConnectHandlers();
    void FillBodyLists();
    void RebuildCurveBlocks();
    void OnLbcMoved();
    void ApplyTransparency();
    void ConnectDiagramHandlers();
    void CloseForNewHistory();
    void BuildToolControls(QWidget* Diagram, QWidget* Options);
    void BuildCommandControls(QWidget* Bar);
    void ConnectCommandHandlers();
    void ConnectToolHandlers();
    void SetOptimizeCommandsEnabled(bool Enabled);
    // Lets the message loop run N times.
    static void Pump(int N);
    bool optimizing_ = false;
    bool reportRunning_ = false;
    bool prepared_ = false;
    bool closeWhenIdle_ = false;
    TCurveBlocks termBlocks_, targetBlocks_, termPriceBlocks_, targetPriceBlocks_;
};

} // namespace qv
