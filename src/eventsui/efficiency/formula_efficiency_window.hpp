#pragma once
// 'Efficiency Test for Events Formula' (TSS_S26_QV): the events formula tested against the price
// history. Every bar where the formula's series is not 0 is a buy/sell point; the move table over
// those bars (the price k bars, or k bar periods, after each, optionally relative to the price at the
// point) is drawn as the profile, a drag on it lists the trades with their distribution and the
// verdict against chance, and the trades go on to 'Events Information'. Message 1352 closes it.
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;

namespace platform {
class Timer;
}

namespace qv {

class TPredictorProfile;

inline constexpr const char* FormulaEfficiencyClassName = "TSS_S26_QV";
inline constexpr const char* FormulaAccuracyText =
    "Accuracy of calculation Buy/Sell points for EVENTS FORMULA= \xB1";

class TSS_S26_QV : public TEfficiencyForm
{
public:
    explicit TSS_S26_QV(platform::Form* owner = nullptr);
    ~TSS_S26_QV() override;

    // Set by RunFormulaEfficiencyTest before the window is shown.
    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;
    int NoInfo = 0;
    std::string PriceTemplate;
    // The memory a build may take in bytes; -1: the system's available memory.
    long long MemoryLimit = -1;

    TFlickerFreePaintBox* PaintBox1 = nullptr; // the profile
    QLabel* Image1 = nullptr;                  // the picture panel at the top right, over a point
    QLabel* Label1 = nullptr;                  // '****': the offset under the mouse
    QComboBox* ComboBox1 = nullptr;            // 'Scale': the events and "#Before/After"
    QToolButton* SpeedButton1 = nullptr;       // 'Events Information'
    QListWidget* ListBox1 = nullptr;           // 'Details'
    TFlickerFreePaintBox* PaintBox2 = nullptr; // the stock chart or the distribution
    QToolButton* SpeedButton2 = nullptr;       // the stock chart's back button
    QSpinBox* SpinEdit2 = nullptr;             // "Chart's Width"
    QLabel* Panel2 = nullptr;                  // '...': the verdict
    QLabel* Panel1 = nullptr;                  // the formula's text
    QCheckBox* CheckBox1 = nullptr;            // 'Proportional'
    QComboBox* ComboBox2 = nullptr;            // "Absolute Time", "Trade Days"
    QSpinBox* SpinEdit1 = nullptr;             // 'Interval'
    QPushButton* BitBtn1 = nullptr;            // 'ReCalculate'
    QLabel* Label2 = nullptr;                  // the red accuracy line
    std::unique_ptr<platform::Timer> Timer1;

    // --- state ---
    std::vector<std::uint8_t> BarFlags; // bar b at b - 1
    std::vector<double> EventMoments;   // the moments of the flagged bars
    std::vector<double> ScaleMoments;   // parallel to the 'Scale' box, the last 1e10
    MoveTable Table;
    TestingInterval Testing;
    std::vector<TInfo> Trades;
    std::unique_ptr<TSpecDistribution> Distribution;
    SelectionStatistics Statistics;
    int FromOffset = NoOffset;
    int ToOffset = NoOffset;
    int SelectedBar = -1;
    double SelectedMoment = 0;
    std::vector<QPoint> PointPixels;
    QPointer<TSS_S34A> Information;

    void FormShow() override;
    // 'ReCalculate'.
    void BitBtn1Click();
    void Timer1Timer();
    void PaintBox1MouseDown(int X, int Y) override;
    void PaintBox1MouseUp(int X, int Y) override;
    void PaintBox1MouseMove(int X, int Y) override;
    // 'Details': the trade at Row chosen for the stock chart.
    void ListBox1Click(int Row);
    // 'Events Information' over the flagged bars and the selection; nothing with NoInfo set.
    void SpeedButton1Click();
    EfficiencySettings ReadSettings() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintMain(platform::Canvas& Canvas);
    void PaintChart(platform::Canvas& Canvas);
    int HitTest(int X, int Y) const;
};

// Opens a formula test over FindDynamic with the caller's font, the LBC profile (or none), the
// formula's text and NoInfo; shown, not modal.
TSS_S26_QV* RunFormulaEfficiencyTest(TFindDynamic* FindDynamic, const QFont& Font, TPredictorProfile* Profile,
                                     const std::string& FormulaText, int NoInfo);

// Registers the window class and the main window's "SpeedButton28Click".
void InstallFormulaEfficiencyTest();

} // namespace qv
