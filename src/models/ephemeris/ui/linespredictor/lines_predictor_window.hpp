#pragma once
// "Planetary Lines" (TMM_Lines_Tit): the predictor of planetary lines. The user marks active points
// on the step-1 price chart (each snapped to the nearest High or Low) and an optional starting point;
// "Find The Best Lines" keeps every planetary line whose copies pass close to enough points of one kind
// (the search of models/ephemeris/linesearch); the kept lines are listed, drawn on the results chart
// and, as a model window, on the main chart, where they run on past the last price bar. Natal level
// lines have a page of their own. Project files ".pl_39" hold the result lines, one text form a line.
#include "app/ui/predictor/predictor_form.hpp"
#include "models/ephemeris/lines/line_view.hpp"
#include "models/ephemeris/linesearch/line_search.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace qv {

class TEEServePanel;
class TFindDynamic;
class TFlickerFreePaintBox;
struct TViewedInterval;

inline constexpr const char* LinesPredictorCaption = "Planetary Lines";
inline constexpr const char* LinesProjectFilter = "Planetary Lines|*.pl_39";
inline constexpr const char* LinesProjectSuffix = ".pl_39";
inline constexpr const char* NoPredictedLinesText =
    "Can not find planary lines that hit Active Points. Recommend to increase the \"Accuracy\" parameter or "
    "decrease the \"Min Hits\" and repeat optimization!";
inline constexpr const char* BreakFirstText = "You should break optimization!";

// The plot, price-scale and time-axis areas of a chart rectangle (percent frames 15..98 x 3..78,
// 1..15 x 3..78, 15..98 x 78..100).
TRect LinesPlotArea(const TRect& R);
TRect LinesPriceAxisArea(const TRect& R);
TRect LinesTimeAxisArea(const TRect& R);
// The window's alpha for a "Transparency" position: 265 - position.
int LinesAlphaOfTransparency(int Position);
// The results chart's colour of a line by its touch kinds (its own colour when it has none).
platform::TColor LinesTouchColour(const TLineAbstract& Line);

class TMM_Lines_Tit : public TPredictorForm
{
public:
    explicit TMM_Lines_Tit(platform::Form* owner = nullptr);
    ~TMM_Lines_Tit() override;

    // --- links (the main window's) ---
    TFindDynamic* Series = nullptr;
    TViewedInterval* MainView = nullptr; // the main chart's shown bars and moments
    TEEServePanel* ServePanel = nullptr;
    void CreateServePanel(QWidget* Column);

    // --- model state ---
    int FirstBar = 1, LastBar = 1;
    double FirstT = 0, LastT = 0;
    std::vector<TPointInfo> ActivePoints;
    TStartPoint StartPoint;
    TPlanetsLineList ResultLines;
    TPlanetsLineList NatalLines;
    std::vector<int> NatalBodies; // 0..39
    std::vector<platform::TColor> NatalColours;
    TByteSet TransitSet, NatalSet, Harmonics;
    double RangeLow = 0, RangeHigh = 1; // the Close range of the last chart paint
    bool Busy = false, Break = false;
    int DragStartX = -10000, DragStartY = 0, DragEndX = 0, DragEndY = 0;

    // --- controls ---
    QTabWidget* PageControl1 = nullptr;
    QPushButton *SpeedButton17 = nullptr, *SpeedButton18 = nullptr; // "Open project", "Save project"
    QSlider* TrackBar1 = nullptr;                                   // "Transparency"
    QCheckBox* CheckBox11 = nullptr;                                // "Header"
    TFlickerFreePaintBox *FPaintBox1 = nullptr, *PaintBox2 = nullptr, *PaintBox1 = nullptr,
                         *PaintBox3 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton15 = nullptr; // step-1 tools
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;                           // results tools
    QListWidget* ListBox1A = nullptr;                   // "Starting Point"
    QComboBox* ComboBox10 = nullptr;                    // its price field
    QListWidget* ListBox1 = nullptr;                    // active points
    QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr; // "Clear", "Delete"
    QPushButton *BitBtn2 = nullptr, *BitBtn9 = nullptr; // "Find The Best Lines", "Break"
    QComboBox* ComboBox2 = nullptr;                     // interval
    QSpinBox* SpinEdit2 = nullptr;                      // "Min Hits"
    QDoubleSpinBox *NumInp1 = nullptr, *NumInp2 = nullptr;
    QCheckBox *CheckBoxTrans = nullptr, *CheckBoxNat = nullptr, *CheckBoxGeo = nullptr,
              *CheckBoxHelio = nullptr, *CheckBoxDecl = nullptr, *CheckBoxSid = nullptr,
              *CheckBoxSub = nullptr;
    QPushButton* BitBtn8 = nullptr;   // harmonics
    QPushButton* BitBtnObj = nullptr; // transit bodies
    QPushButton* BitBtn7 = nullptr;   // natal bodies
    QComboBox* ComboBox3 = nullptr;   // "Draw Active Line Only" / "Draw Subharmonics"
    QCheckBox *CheckBoxPreview = nullptr, *CheckBoxPoints = nullptr;
    QListWidget* CheckListBox1 = nullptr;                           // results
    QToolButton *SpeedButton16 = nullptr, *SpeedButton19 = nullptr; // "Unchecked", "Clear"
    QLabel *Panel3 = nullptr, *Label10 = nullptr, *StatusBar = nullptr;
    QProgressBar* Gauge = nullptr;
    QWidget* ProgressPanel = nullptr;
    QCheckBox* CheckBox4 = nullptr;       // natal "Use"
    QListWidget* CheckListBox2 = nullptr; // natal bodies
    QComboBox* ComboBox1 = nullptr;       // natal scale
    QSpinBox* SpinEdit3 = nullptr;        // "Multiply"
    QTimer* Timer1 = nullptr;

    // --- handlers ---
    void FormShow();
    void UpdateStartPoint();
    void BitBtn2Click();
    void BitBtn9Click() { Break = true; }
    void BitBtnObjClick();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void SpeedButton16Click();
    void SpeedButton19Click();
    void BuildNatalLines();
    void FillResultList();
    void FillPointList();
    void Timer1Timer();
    void TrackBar1Change();
    void StepView(LineViewStep Step);
    void SpeedButton8Click();
    // Mouse on a price chart (Results: the results chart).
    void ChartMouseDown(bool Results, int X, int Y);
    void ChartMouseMove(bool Results, int X, int Y);
    void ChartMouseUp(bool Results, int X, int Y, bool RightButton);
    void FPaintBox1Paint(platform::Canvas& Canvas, const TRect& R);
    void PaintBox2Paint(platform::Canvas& Canvas, const TRect& R);
    void PaintBox3Paint(platform::Canvas& Canvas, const TRect& R);
    // Project files: the result lines, one text form a line (read whole).
    void SpeedButton17Click();
    void SpeedButton18Click();
    bool SaveProject(const std::string& File) const;
    bool OpenProject(const std::string& File);
    TLineSearchSettings ReadSettings() const;

    // --- the model's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    // The builder's steps: one per page ('Step 1: Create Active Points List', 'Step 2 : Find the Best
    // Lines', 'Natal Planetary Lines'), the natal bodies' list, the handlers.
    void BuildActivePointsPage();
    void BuildBestLinesPage();
    void BuildNatalLinesPage();
    void FillNatalBodies();
    void ConnectHandlers();
    void RepaintCharts();
    void PaintPriceChart(platform::Canvas& Canvas, const TRect& R, bool Results);
    double MomentAtX(const TRect& Plot, int X) const;
    int BarAtX(const TRect& Plot, int X) const;
    double PriceAtY(const TRect& Plot, int Y) const;
    int N() const;
    TRect plot1_{}, plot2_{};
    bool shown_ = false;
};

} // namespace qv
