#pragma once
// 'Efficiency Test for Events Formula' (TSS_S26_QV): the events formula tested against the price
// history. Every bar where the formula's series is not 0 is a buy/sell point; the move table over
// those bars (the price k bars, or k bar periods, after each, optionally relative to the price at the
// point) is drawn as the profile, a drag on it lists the trades with their distribution and the
// verdict against chance, and the trades go on to 'Events Information'. Message 1352 closes it.
#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include <memory>

class QCheckBox;
class QComboBox;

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
    TPredictorProfile* Profile = nullptr;
    int NoInfo = 0;

    QLabel* Image1 = nullptr;            // the picture panel at the top right, over a point
    QLabel* Label1 = nullptr;            // '****': the offset under the mouse
    QComboBox* ComboBox1 = nullptr;      // 'Scale': the events and "#Before/After"
    QToolButton* SpeedButton1 = nullptr; // 'Events Information'
    QToolButton* SpeedButton2 = nullptr; // the stock chart's back button
    QLabel* Panel2 = nullptr;            // '...': the verdict
    QCheckBox* CheckBox1 = nullptr;      // 'Proportional'
    QComboBox* ComboBox2 = nullptr;      // "Absolute Time", "Trade Days"
    QLabel* Label2 = nullptr;            // the red accuracy line

    // --- state ---
    std::vector<std::uint8_t> BarFlags; // bar b at b - 1
    std::vector<double> EventMoments;   // the moments of the flagged bars
    std::vector<double> ScaleMoments;   // parallel to the 'Scale' box, the last 1e10
    SelectionStatistics Statistics;

    void FormShow() override;
    void BitBtn1Click() override;
    void Timer1Timer() override;
    void PaintBox1MouseUp(int X, int Y) override;
    void PaintBox1MouseMove(int X, int Y) override;
    // 'Events Information' over the flagged bars and the selection; nothing with NoInfo set.
    void SpeedButton1Click();
    EfficiencySettings ReadSettings() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PaintMain(platform::Canvas& Canvas) override;
    void PaintChart(platform::Canvas& Canvas) override;
    // The stock chart centres on a trade's entry.
    double ChartMoment(const TInfo& Trade) const override { return Trade.EntryMoment; }

private:
    // The builder's step: the layout.
    void LayOut();
};

// Opens a formula test over FindDynamic with the caller's font, the LBC profile (or none), the
// formula's text and NoInfo; shown, not modal.
TSS_S26_QV* RunFormulaEfficiencyTest(TFindDynamic* FindDynamic, const QFont& Font, TPredictorProfile* Profile,
                                     const std::string& FormulaText, int NoInfo);

// Registers the window class and the main window's "SpeedButton28Click".
void InstallFormulaEfficiencyTest();

} // namespace qv
