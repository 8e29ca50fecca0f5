#pragma once
// "Turning Points (TP) Analyzer" (TWW_Zigzag): the window over the analyzer's model. The user picks a
// swing height and a proportion and sees the ratio sample as a distribution; a drag over it marks an
// active zone. On the main chart the window draws its zones and cursor lines (the model window's
// operation) and, as a right-hand column, the profile strip with the forecast of the next turning
// point. It builds a service panel as every model window does, so that the "<" box hides all of it.
#include "app/mainchart/main_chart.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "models/marketstat/tpanalyzer/tp_analyzer.hpp"
#include "models/marketstat/tpanalyzer/tp_analyzer_drawing.hpp"

#include <QPointer>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace platform {
class TrackingOverlay;
}

namespace qv {

class NumberField;
class TEEServePanel;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TTime_Set;
class TWW_Zigzag_Stat;
struct TViewedInterval;

inline constexpr const char* TPAnalyzerClass = "TWW_Zigzag";

class TWW_Zigzag : public TPredictorForm, public TChartColumn
{
public:
    explicit TWW_Zigzag(platform::Form* owner = nullptr);
    ~TWW_Zigzag() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* History = nullptr;
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- the model ---
    TTPAnalyzerModel Model;
    TRect TickRect{};
    bool ChartReady = false;
    int DragX0 = -10000, DragX1 = 0;
    // The tracking line over the distribution chart and the moving edge of a drag, as overlays.
    platform::TrackingOverlay* Overlay = nullptr;
    LineCursorState TrackingLine, DragEdge;
    TWW_Zigzag_Stat* StatWindow = nullptr; // owned (a child window)
    // Where "TP_Zigzag.ini" lives (the program folder unless a test says otherwise).
    std::filesystem::path RatiosFile;

    // --- controls ---
    QLabel *Label2 = nullptr, *Label4 = nullptr;
    QComboBox* ComboBox2 = nullptr; // swing height range
    QScrollBar* ScrollBar1 = nullptr;
    QSpinBox* SpinEdit5 = nullptr;       // "Last Sw."
    QComboBox* ComboBox9 = nullptr;      // "Close-Close", "High-Low"
    QCheckBox* CheckBox8 = nullptr;      // "Force"
    QComboBox* ComboBox4 = nullptr;      // "Kind"
    QComboBox* ComboBox7 = nullptr;      // "Pattern"
    QComboBox* ComboBox1 = nullptr;      // "Order"
    QCheckBox* CheckBox1 = nullptr;      // "Histogram"
    QCheckBox* CheckBox6 = nullptr;      // "Fib"
    QToolButton* SpeedButton4 = nullptr; // "Zigzag Statistic"
    QSpinBox* SpinEdit1 = nullptr;       // "Bins"
    QSpinBox* SpinEdit2 = nullptr;       // "Filter"
    QLabel *FilterLabel = nullptr, *FilterPercentLabel = nullptr;
    QComboBox* ComboBox3 = nullptr; // "Scale"
    QLabel* Panel7 = nullptr;
    QGroupBox* DistributionBox = nullptr;
    QGroupBox* LastSwingsBox = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QLabel* Panel3 = nullptr;
    QCheckBox* CheckBox7 = nullptr; // "Main"
    QCheckBox* CheckBox9 = nullptr; // "LBC"
    TFlickerFreePaintBox* PaintBox4 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;                                // "View Last"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr; // "Delete", "Clear"
    QListWidget* ListBox1 = nullptr;                              // the zones
    QCheckBox* CheckBox2 = nullptr;                               // "View Profile"
    QWidget* ProfilePanel = nullptr;
    QComboBox* ComboBox5 = nullptr;                                         // "Draw as"
    QCheckBox* CheckBox3 = nullptr;                                         // "Point Last TP"
    QCheckBox* CheckBox4 = nullptr;                                         // "Zigzag"
    QComboBox* ComboBox8 = nullptr;                                         // "Lead. Ind."
    QCheckBox* CheckBox10 = nullptr;                                        // "Commulative Distribution"
    QCheckBox* CheckBox5 = nullptr;                                         // "Use Astro Confirmation"
    QComboBox* ComboBox6 = nullptr;                                         // the astro classes
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr; // "Stat", "Add", "Sum"
    NumberField *NumInp1 = nullptr, *NumInp2 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;
    QListWidget* CheckListBox1 = nullptr; // the standard ratios
    NumberField* NumInp3 = nullptr;
    QPushButton* BitBtn4 = nullptr;      // "Add"
    QToolButton* SpeedButton3 = nullptr; // "Delete"
    QTimer* Timer1 = nullptr;

    // --- the model's operations ---
    TTPAnalyzerSettings Settings() const;
    int GetAstroMode() const;
    bool IsTimeKind() const;
    bool IsTimeScale() const;
    void Recalculate();
    void ClearZones();
    void FillZoneList();
    void FillStandardRatioList();
    void AddZone(const TLine_Type& Zone);
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();
    void RepaintCharts();
    // The automatic first swing height (done at the first showing).
    void ChooseFirstSwingHeight();
    // The main chart the pictures are drawn on.
    TAnalyzerChartFrame ChartFrame() const;
    TAnalyzerChartOptions ChartOptions() const;
    TDistributionOptions DistributionOptions() const;

    // --- handlers ---
    void ScrollBar1Scroll(); // ComboBox2Click as well
    void Timer1Timer();
    void SpeedButton1Click(); // delete the selected zone
    void SpeedButton2Click(); // clear the zones
    void BitBtn1Click();      // "Stat"
    void BitBtn2Click();      // "Add"
    void BitBtn3Click();      // "Sum"
    void BitBtn4Click();      // add a standard ratio
    void SpeedButton3Click(); // delete a standard ratio
    void SpeedButton4Click(); // "Zigzag Statistic"
    void PaintBox1Paint(platform::Canvas& Canvas);
    void PaintBox1MouseDown(int X);
    void PaintBox1MouseMove(int X, bool ButtonDown);
    void PaintBox1MouseUp(int X);
    void PaintBox4Paint(platform::Canvas& Canvas);
    void FlickerFreePaintBox1Paint(platform::Canvas& Canvas);

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override { return false; }

    // --- the right-hand column ---
    void PrepareColumn() override;
    int ColumnWidth(platform::Canvas& Canvas, int PriceWidth) override;
    void DrawColumn(platform::Canvas& Canvas, int AxisMode, int Number, const TRect& PriceRect,
                    const TRect& Column) override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Another shown analyzer reserves a profile strip.
    bool AnotherStripShown() const;
    void FillOrderList();
    void SetSwingHeight(double Height);
    bool shown_ = false;
    bool filling_ = false;
};

// The shown analyzer windows in window order (the layer's first column kind).
std::vector<TChartColumn*> ShownAnalyzers();

} // namespace qv
