#pragma once
// "Market Profile" (TMM_Profile): the close-price profile of the last N bars, drawn in a strip at the
// price chart's right edge on the chart's own price scale, as a histogram line, coloured bands or
// bars. The strip is a right-hand column of the main chart (right_columns.hpp); shown windows share it
// in equal slices in creation order. Up to 1500 bars a change recomputes at once; above, "Caluclate"
// waits to be pressed.
#include "app/mainchart/main_chart.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/marketstat/marketprofile/market_profile.hpp"

#include <QPointer>
#include <string>

class QComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace qv {

class NumberField;
class TEEServePanel;
class TFindDynamic;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* MarketProfileCaption = "Market Profile";
inline constexpr const char* MarketProfileDefaultsFile = "QV_MT_Profile1.ini";
// The light yellow the opening gives the slice (red 255, green 255, blue 194).
inline constexpr platform::TColor MarketProfileBackground = 0xC2FFFF;

class TMM_Profile : public TPredictorForm, public TChartColumn
{
public:
    explicit TMM_Profile(platform::Form* owner = nullptr);
    ~TMM_Profile() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* PriceData = nullptr;
    TFindDynamic* AstroSeries = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- the profile ---
    std::vector<TProfilePair> ProfileBins; // highest price first
    double MinPrice = ProfileNoPrice, MaxPrice = 0;
    double MinWeight = 0, MaxWeight = 0;
    platform::TColor BackgroundColor = MarketProfileBackground;
    int LineWidth = 1;

    // --- controls ---
    QComboBox* ComboBox1 = nullptr; // "View"
    QSpinBox* SpinEdit1 = nullptr;  // the last N bars
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Caluclate"
    NumberField* NumInp1 = nullptr; // "Bin=" per cent
    QComboBox* ComboBox2 = nullptr; // "Normalize"
    QPushButton* BitBtn2 = nullptr; // "Use as Default"
    QPushButton* BitBtn3 = nullptr; // "ok"

    void Recalculate();
    void SaveSettings(const std::string& FileName);
    void LoadSettings(const std::string& FileName);
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

    // --- the right-hand column ---
    // The close range the profile is drawn against: the whole history when the chart shows every
    // bar, else the visible range.
    void CloseRange(double& Min, double& Max) const;
    void ExtendChartScale();
    int StripWidth(platform::Canvas& Canvas, int Width);
    void DrawProfile(platform::Canvas& Canvas, const TRect& Slice);
    void PrepareColumn() override { ExtendChartScale(); }
    int ColumnWidth(platform::Canvas& Canvas, int PriceWidth) override;
    void DrawColumn(platform::Canvas& Canvas, int AxisMode, int Number, const TRect& PriceRect,
                    const TRect& Column) override;

    // --- handlers ---
    void BitBtn1Click();
    void SpinEdit1Change();
    void SettingChange(); // NumInp1Change and ComboBox2Change
    void BitBtn2Click();
    void SpeedButton1Click();
    void UpdateButtons();

    // --- the model window's operations (the profile draws in its column, not here) ---
    void DrawOnChart(platform::Canvas&, const TRect&, const TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override { return false; }

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

// The shown Market Profile windows in window order (the layer's column kind).
std::vector<TChartColumn*> ShownMarketProfiles();

} // namespace qv
