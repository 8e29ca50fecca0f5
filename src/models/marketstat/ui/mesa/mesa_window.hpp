#pragma once
// "Mesa Wavelet" (TMM_Mesa): fits a linear-prediction model of the chosen order to the latest values
// of a series up to the LBC and draws its continuation for as many bars as the order, in red, by
// time. It stays open when a new history is loaded and recomputes on every model-window broadcast.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"

#include <QPointer>
#include <vector>

class QSpinBox;
class QWidget;

namespace qv {

class TEEServePanel;
class TFindDynamic;
class TFrame_Stock_Index;
class TPredictorProfile;
class TServeShape;
struct TViewedInterval;

inline constexpr const char* MesaClass = "TMM_Mesa";
inline constexpr const char* MesaCaption = "Mesa Wavelet";

class TMM_Mesa : public TPredictorForm
{
public:
    explicit TMM_Mesa(platform::Form* owner = nullptr);
    ~TMM_Mesa() override;

    // --- the references the creator hands over (not owned) ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- controls ---
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // "Order"

    // --- the model ---
    std::vector<double> Forecast; // entry m - 1: the m-th bar after the LBC bar
    std::vector<double> TimeAxis; // entry 0 = bar 1, then the future steps
    int LbcBar = -1;

    void BuildTimeAxis();
    // The time axis first (a new history moves the forecast onto its bars), then the forecast.
    void Recalculate();
    void ClearForecast() { Forecast.clear(); }
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();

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
