#pragma once
// "Bradley Barometer" (TBradley_New_QV): the model window of a Bradley model. It shows the model's
// terms as a column of weight sliders (TTermPanel1), calculates the model over the astro series' bars,
// draws the barometer, its speed, turning points and turning zones in its own chart above the price
// line, and, as a model window, on the main chart or in a separate panel under it. It opens and saves
// ".brd" models in the program's "Dyn" folder.
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/stockindex/stock_index.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "models/astromodels/bradley/bradley_optimise.hpp"

#include <QFrame>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace qv {

class TColorGrid;
class TEEServePanel;
class TFrame_Stock_Index;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TPrice_Ev_Abstract;
class TServeShape;
class TStrategyElement;
class TWBradley_New_Edit;
struct TViewedInterval;

inline constexpr const char* BradleyCaption = "Bradley Barometer";
// The name a window opened from the events clipboard takes.
inline constexpr const char* BradleyClipboardModelName = "Harmonic Box";
// The line colours of term panels, by term index mod 5.
inline constexpr platform::TColor TermPanelColors[] = {0xADACFF, 0xFFACAB, 0xAAFFAB, 0xFFFF00, 0x00FFFF};

// The weight as the panel shows it ("%7.3f" without the blanks) and its colour: red above 0, else blue.
std::string TermWeightText(double Weight);
platform::TColor TermWeightColor(double Weight);
// The gradient-bar partner of colour-grid entry Index: entries 0..7 their own partners, 8..15 the
// grid colour itself.
platform::TColor BradleyPartnerColor(int Index);

// One term's panel: its name, a show-line box, the weight's value label, a slider 0..1000 over the
// term's weight range, an on box and the ">>"/"<<" steps.
class TTermPanel1 : public QFrame
{
public:
    TTermPanel1(QWidget* Parent, int Term, platform::TColor Color, const std::string& Name, double Minimum,
                double Maximum);

    int Term = 0;
    platform::TColor Color = 0;
    double Minimum = 0, Maximum = 0;
    double Weight = 0;
    QLabel* Title = nullptr;
    QCheckBox* ShowLine = nullptr;
    QLabel* ValueLabel = nullptr;
    QSlider* TrackBar = nullptr;
    QCheckBox* OnBox = nullptr;
    QToolButton* UpButton = nullptr;   // ">>"
    QToolButton* DownButton = nullptr; // "<<"
    // What the window does on a change: (slider moved).
    std::function<void(bool SliderMoved)> OnChange;

    // The on box and the slider position of the weight; the change handlers do not fire meanwhile.
    void SetParam(double Weight, bool On);
    // The on box, and the weight of the slider position (stored).
    void GetParam(double& Weight, bool& On);
    void UpdateInfo();
    // The slider, ">>" and "<<" shown or hidden (the term's active value).
    void ShowSlider(bool Shown);

private:
    bool setting_ = false;
};

class TBradley_New_QV : public TPredictorForm
{
public:
    explicit TBradley_New_QV(platform::Form* owner = nullptr);
    ~TBradley_New_QV() override;

    // --- what the creator hands over (not owned) ---
    TFindDynamic* Series = nullptr;
    TPrice_Ev_Abstract* PriceEvents = nullptr;
    TViewedInterval* View = nullptr;
    TPredictorProfile* Profile = nullptr; // the LBC
    MainViewLink MainView;
    std::string FileToOpen; // the model the first showing opens

    // --- own state ---
    std::unique_ptr<TBradleyTEvList> Model;
    std::vector<TTermPanel1*> TermPanels;
    std::unique_ptr<TWBradley_New_Edit> EditWindow; // made at the first showing
    bool NewModel = false;                          // the user chose to create a model
    TEEServePanel* ServePanel = nullptr;
    std::string ModelName = BradleyCaption;
    int FirstBar = 1, LastBar = 1;
    bool MainRepaintPending = false;
    bool Busy = false;

    // --- the "Target" group: the weights fitted to a target ---
    std::unique_ptr<TBradleyOptimiser> Optimiser; // made at the first showing, over the model
    IndicatorSlots TargetSlots;                   // the price series' slots the frame offers
    int RememberedViewLast = 3000;
    QWidget* ButtonPanel = nullptr;
    QGroupBox* TargetGroup = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // stop rule
    QComboBox* ComboBox2 = nullptr; // training range
    QSpinBox *SpinEdit5 = nullptr, *SpinEdit6 = nullptr, *SpinEdit8 = nullptr, *SpinEdit9 = nullptr,
             *SpinEdit10 = nullptr;
    QPushButton *BitBtnOpt = nullptr, *BitBtnRandomize = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QCheckBox* CheckBoxTarget = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    TFlickerFreePaintBox* CorrelationBox = nullptr;
    QLabel *Label7 = nullptr, *Label12 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QToolButton* Button1 = nullptr; // "Undo"

    BradleyOptimiseSettings OptimiseSettings() const;
    // The frame's indicator resampled onto the bars; false when it cannot be computed.
    bool ComputeTarget();
    // The training range by the range rule, the LBC and the price bars.
    BradleyTrainingRange TrainingRange() const;
    void SpeedButton12Click();   // the group shown or hidden by the button
    void BitBtnOptClick();       // "Start!" / "Stop!"
    void BitBtnRandomizeClick(); // "Rand."
    void Button1Click();         // "Undo"
    void BitBtn3Click();         // "Hide"
    void BitBtn4Click();         // "Committee"
    // The correlation labels and the correlation chart from the optimiser.
    void CorrelationsChanged();
    void PaintCorrelations(platform::Canvas& Canvas, const TRect& R);

    // --- controls ---
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr; // mark and pan; zoom rectangle
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton4 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton10 = nullptr,
                *SpeedButton11 = nullptr, *SpeedButton12 = nullptr, *SpeedButtonExel = nullptr,
                *SpeedButtonColor = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QCheckBox *CheckBoxDerive = nullptr, *CheckBoxInverse = nullptr, *CheckBoxTurnPoints = nullptr,
              *CheckBoxZones = nullptr, *CheckBoxColored = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr,
             *SpinEdit7 = nullptr;
    TColorGrid *ColorGrid1 = nullptr, *ColorGrid2 = nullptr;
    TServeShape* InfoShape = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* TermsBox = nullptr;
    QWidget* TermsColumn = nullptr;
    QVBoxLayout* TermsLayout = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The service panel in the column (the main window's, else the program's).
    void CreateServicePanel(QWidget* Column);
    // The name in the window caption, the service panel (cut to 20 characters) and its hint.
    void SetModelName(const std::string& Name);
    // Reads the model file, builds the term panels and calculates; false when the file is missing, and
    // after a message when it is damaged (the open model and its panels then stay).
    bool OpenModelFile(const std::string& FileName);
    void BuildTermPanels();
    void FreeTermPanels();

    // --- handlers ---
    void BitBtn1Click(); // "Calculate"
    void TermsChanged(bool SliderMoved);
    void RebuildLines();
    void SpeedButton1Click();  // "Open"
    void SpeedButton2Click();  // "Edit": the Edit Model window next to the mouse
    void SpeedButton3Click();  // "Save"
    void SpeedButton13Click(); // "Save As"
    void SpeedButton7Click();  // zoom out
    void SpeedButton9Click();  // zoom in
    void SpeedButton8Click();  // the whole range
    void SpeedButton10Click(); // later
    void SpeedButton11Click(); // earlier
    // The barometer's (moment, value) pairs of bars 1..N to the time-series export, when it has two.
    void SpeedButtonExelClick();
    // The barometer to the trader's strategy through the 'Strategy' dialog (default name "Bradley"),
    // scaled onto 0..1; with "ROC" the speed follows in a paler colour as name + " Derive".
    void SpeedButton4Click();
    // The barometer to the strategy without the dialog, with the given name, colour and width; false
    // when the strategy table is full. Messages 1349 and 1362 follow a hand-over.
    bool SendBarometerToStrategy(const std::string& Name, std::uint32_t Color, int Width);
    // A curve element of the line's bars 1..N scaled onto 0..1 (empty bars stay empty).
    std::unique_ptr<TStrategyElement> UnitCurveElement(const TOrvuDoubleList& Line,
                                                       const std::string& Name) const;
    // The line-style dialog over the line colour, the barometer's width and the caption; a colour
    // outside the colour grid keeps the grid's entry (and so the barometer's colour).
    void SpeedButtonColorClick();
    void Timer1Timer();
    void Timer2Timer();
    // Zoom and scroll: the step d = round(0.06 x (last - first)); a result shorter than 5 bars is dropped.
    enum class Step { ZoomOut, ZoomIn, Later, Earlier };
    void Navigate(Step How);
    // The occurs flag of every event that has an occurrence at a shown bar.
    void RefreshOccursFlags();

    // The own chart into the canvas.
    void PaintOwnChart(platform::Canvas& Canvas, const TRect& R);
    // The bar under x of the own chart's barometer panel, for the shown range First..Last (limited to
    // the range).
    int BarAtX(int X, int First, int Last) const;

    // The mouse on the own chart: a press keeps the point, its moment and the shown range; a move
    // shows the moment, broadcasts 1351, pans the range (mark-and-pan mode) or draws the zoom band
    // (zoom mode or the right button); a release sets the level mark (a drag of 5 pixels or more: the
    // dragged bars; else the moment) and broadcasts 2348, or makes the band the shown range.
    void ChartMouseDown(int X, int Y, bool RightButton);
    void ChartMouseMove(int X, int Y, bool RightButton);
    void ChartMouseUp(int X, int Y);
    TRect BarometerRect;
    bool Pressed = false;
    int PressX = 0, PressY = 0, CurrentX = 0, CurrentY = 0;
    double PressMoment = 1e10;
    int PressFirst = 1, PressLast = 1;
    bool RubberBand = false;

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RepaintCharts();
    std::string DynFolder() const;
    void BuildTargetGroup();
    void ConnectHandlers();
    void PrepareTargetGroup(); // the first showing
    // The target in the barometer panel while the group shows it.
    void DrawTarget(platform::Canvas& Canvas, const TRect& R, int From, int To);
    // The lines of one kind drawn over bars From..To of R.
    void DrawLines(platform::Canvas& Canvas, const TRect& R, const TOrvuDoubleList& Barometer,
                   const TOrvuDoubleList& Speed, const TOrvuDoubleList& Zones, int From, int To,
                   bool WithTerms, bool ZonesShown);
    bool shown_ = false;
};

} // namespace qv
