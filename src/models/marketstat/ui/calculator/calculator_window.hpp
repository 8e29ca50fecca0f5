#pragma once
// The trading calculator window: what a forecast right with a given probability would earn on the
// loaded history, over 100 replays, with histograms of the final capitals and total profits.
#include "models/marketstat/calculator/trading_calculator.hpp"
#include "platform/ui/form.hpp"

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TFFr_Economic;
class TFlickerFreePaintBox;
class TTime_Set;

class TWWQV_Calculator : public platform::Form
{
public:
    // Series: the price history, not owned.
    explicit TWWQV_Calculator(const TTime_Set* Series, platform::Form* owner = nullptr);

    // "Calculate": the replays with the frame's trade economics.
    void Calculate();

    // Tests fix the generator's seed; otherwise each calculation reseeds it from the clock.
    std::optional<std::uint32_t> Seed;

    QTabWidget* PageControl1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // probability, percent
    QSpinBox* SpinEdit2 = nullptr; // horizon, bars
    QPushButton* BitBtn1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr; // profits
    TFlickerFreePaintBox* PaintBox3 = nullptr; // capitals
    TFFr_Economic* FFr_Economic1 = nullptr;

    TEconomic_Info Economics;
    TTradingCalculation Result;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    const TTime_Set* Series_ = nullptr;
};

// Calculator1Click: a new calculator on the loaded history.
TWWQV_Calculator* OpenCalculatorWindow();

} // namespace qv
