#pragma once
// "Ratio Statistic" (TWW_Zigzag_Stat): the pool of ratio samples the analyzer hands over, shown as two
// smoothed distributions (price ratios above, time ratios below) over their trimmed ranges, with the
// standard ratios as "Fib" lines and the ratio under the mouse. Closing only hides it: the pool lives
// as long as the analyzer.
#include "core/geometry/rect.hpp"
#include "models/marketstat/tpanalyzer/tp_analyzer.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

class TFlickerFreePaintBox;

inline constexpr const char* RatioStatisticCaption = "Ratio Statistic";

// One distribution of the pool into Client: nothing (false, Min 1e10) when the trimmed range is
// empty; else the scale, the density curve, the "Fib" lines (Fib) and the caption. Plot receives the
// density curve's rectangle.
bool PaintRatioDistribution(platform::Canvas& Canvas, const TRect& Client, const TOrvuDoubleList& List,
                            const std::string& Caption, bool Fib, platform::TColor FibColor,
                            const TStandardRatioTable& Ratios, double& Min, double& Max, TRect& Plot);

class TWW_Zigzag_Stat : public platform::Form
{
public:
    explicit TWW_Zigzag_Stat(platform::Form* owner = nullptr);

    TRatioPool Pool;
    double PriceMin = 1e10, PriceMax = 0, TimeMin = 1e10, TimeMax = 0;
    TRect PricePlot{}, TimePlot{};

    TFlickerFreePaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr;
    QLabel* Panel2 = nullptr;
    QCheckBox* CheckBox6 = nullptr; // "Fib"
    QPushButton* BitBtn1 = nullptr; // "Clear"

    std::string PriceCaption() const;
    std::string TimeCaption() const;
    void Repaint();
    void BitBtn1Click();
    // The read-out of a mouse column over the upper (Price) or lower box.
    void MouseMove(bool Price, int X);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qv
