#pragma once
// "Zigzag Similarity" (TMM_ZigSimilarity1): the model window over the zigzag similarity search. Its
// list shows the past stretches whose turning points were spaced like today's last ones; the selected
// one's price history is laid over the main chart, shifted so that the stretch's last turning point
// falls on today's, and what lies past the last bar reads as the forecast.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/marketstat/zigsimilarity/zig_similarity.hpp"

#include <QPointer>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class NumberField;
class TEEServePanel;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* ZigSimilarityCaption = "Zigzag Similarity";

class TMM_ZigSimilarity1 : public TPredictorForm
{
public:
    explicit TMM_ZigSimilarity1(platform::Form* owner = nullptr);
    ~TMM_ZigSimilarity1() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* History = nullptr;
    TViewedInterval* View = nullptr;
    TRect* ViewPlotRect = nullptr;
    // The "View time" choice of the view that shows the main chart (1: bars); none: time.
    std::function<int()> ViewTimeChoice;
    MainViewLink MainView;

    // --- own state ---
    TZigSimilaritySearch Search;
    platform::TColor SimilarityZigzagColor = 0x808000; // teal
    platform::TColor BasisZigzagColor = 0x008000;      // green
    TEEServePanel* ServePanel = nullptr;

    // --- controls ("Model", "View", "Algorithm") ---
    QTabWidget* PageControl1 = nullptr;
    NumberField* NumInp1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QSlider* TrackBar1 = nullptr;

    // --- the model ---
    // The main chart's axis mode now: 0 "Time", 1 "Bar".
    int AxisMode() const;
    TZigSimilaritySettings Settings() const;
    // The whole search; a request while one runs is refused.
    void Calculate();
    void ClearResults();
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

    // --- handlers ---
    void BitBtn1Click();
    // SpinEdit1Change, CheckBox3Click, SpinEdit3Change and BitBtn2Click ("Ok").
    void RecalculateClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

} // namespace qv
