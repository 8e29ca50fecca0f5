#pragma once
// 'Efficiency Test for Astrological Event' (TSS_S8): how the price moves around the moments at which
// one event of the knowledge base holds. An instantaneous event is tested at its occurrences, a
// continuous one at every bar where it is on; the average move per offset -N..N is drawn as the
// profile, a drag on it lists the trades (bought and sold by the program's price-point rules, at
// least 'Min %' apart) with their distribution, and the trades go on to 'Events Information'.
// "EffTest.ini" keeps N as the 'Efficiency Test' does; message 1352 closes the window.
#include "events/definition/event_def.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include <memory>

class QCheckBox;
class QDoubleSpinBox;

namespace qv {

class TPrice_Ev_TTime_Set;

inline constexpr const char* AstroEventEfficiencyClassName = "TSS_S8";

class TSS_S8 : public TEfficiencyForm
{
public:
    explicit TSS_S8(platform::Form* owner = nullptr);
    ~TSS_S8() override;

    // Set by RunAstroEventEfficiencyTest before the window is shown.
    TEventDef Event{};
    TPrice_Ev_TTime_Set* PriceEventSet = nullptr;

    QLabel* Image1 = nullptr;                  // the picture panel at the top right, over a point
    QLabel* Label1 = nullptr;                  // '****': "dT=" and the offset under the mouse
    QToolButton* SpeedButton1 = nullptr;       // the spreadsheet button: (k, P[k]) exported
    QLabel* Label2 = nullptr;                  // "Stock chart" / "Price change distribution"
    QToolButton* SpeedButton2 = nullptr;       // the stock chart's back button
    QDoubleSpinBox* Edit1 = nullptr;           // 'Min %'
    QLabel* Label3 = nullptr;                  // the event mode: "!" or "C"
    QCheckBox* CheckBox1 = nullptr;            // 'Smoothed'
    QPushButton* BitBtn2 = nullptr;            // 'Profit'
    QPushButton* BitBtn3 = nullptr;            // 'Price Points'
    TFlickerFreePaintBox* PaintBox3 = nullptr; // 'Testing Interval'
    QPushButton* BitBtn4 = nullptr;            // 'All'

    // --- state ---
    std::vector<double> Occurrences;    // an instantaneous event's moments (1e10: empty)
    std::vector<std::uint8_t> BarFlags; // a continuous event: bar b at b - 1
    int UpCount = 0;
    int DownCount = 0;
    // The pairs the spreadsheet button handed on last (tests).
    std::vector<std::pair<double, double>> ExportedPairs;

    bool Instant() const override { return Event._CM == 1; }
    void FormShow() override;
    void BitBtn1Click() override;
    void BitBtn4Click();
    void Timer1Timer() override;
    void PaintBox1MouseUp(int X, int Y) override;
    void PaintBox1MouseMove(int X, int Y) override;
    // 'Profit': 'Events Information' over the occurrences and the selection.
    void BitBtn2Click();
    void SpeedButton1Click();
    EfficiencySettings ReadSettings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PaintMain(platform::Canvas& Canvas) override;
    void PaintChart(platform::Canvas& Canvas) override;

private:
    // The builder's step: the layout.
    void LayOut();
    // The bars of the testing interval where the continuous event is on.
    void FlagEventBars();
    bool closed_ = false;
    int dragAnchor_ = -1000;
};

// Opens a test on a copy of Event over FindDynamic with the caller's font and the price events; shown,
// not modal.
TSS_S8* RunAstroEventEfficiencyTest(const TEventDef& Event, TFindDynamic* FindDynamic,
                                    TPrice_Ev_TTime_Set* PriceEventSet, const QFont& Font);

// Registers the window class and fills the knowledge window's efficiency-test hook.
void InstallAstroEventEfficiencyTest();

} // namespace qv
