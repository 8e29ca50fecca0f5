#pragma once
// "Spread Analysis (Experimental!)" (TMM_Spread): the user opens a second price history in the
// window; the spread of the two closes, each divided by its moving average, is drawn bar by bar over
// the loaded history, by default in a separate panel. Nothing is computed before a second history
// is there.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "models/marketstat/spread/spread.hpp"

#include <QPointer>
#include <memory>
#include <string>

class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace qv {

class TEEServePanel;
class TServeShape;
class TTime_Set;
struct TViewedInterval;

inline constexpr const char* SpreadCaption = "Spread Analysis (Experimental!)";

class TMM_Spread : public TPredictorForm
{
public:
    explicit TMM_Spread(platform::Form* owner = nullptr);
    ~TMM_Spread() override;

    // --- the references the creator hands over (not owned) ---
    TTime_Set* PriceData = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- own data ---
    std::unique_ptr<TTime_Set> SecondData; // the second history, owned
    std::string SecondFileName;
    std::vector<TSpreadPair> ClosePairs;
    std::vector<double> SpreadValues;

    // --- controls ---
    QToolButton* SpeedButton1 = nullptr; // opens the second history
    QSpinBox* SpinEdit1 = nullptr;       // the period N
    QPushButton* BitBtn1 = nullptr;      // "Calculate"

    void Recalculate();
    void CreateServicePanel(QWidget* Column);
    void RepaintMainChart();
    // The opening's colour is the line colour.
    void SetColour(platform::TColor Colour);

    // --- handlers ---
    void SpeedButton1Click();
    void BitBtn1Click();

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace qv
