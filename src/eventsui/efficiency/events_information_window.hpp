#pragma once
// 'Events Information' (TSS_S34A): the occurrences of an event as trades bought and sold at fixed
// bar offsets around them; the winning and losing trades, the growth of $1000, buy and hold, the
// dates of the trades and a preview of the average move, and the two optimisers of the offsets.
// Opened by an efficiency test, on top and not modal; message 1352 (new history) closes it.
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/strategy_evaluation.hpp"
#include "eventcalc/efficiency/strategy_records.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;

inline constexpr int MaxAvgOffset = 370;

class TSS_S34A : public TAjustXYForm
{
public:
    explicit TSS_S34A(platform::Form* owner = nullptr);
    ~TSS_S34A() override;

    // --- set by the opener before the window is shown ---
    TFindDynamic* FindDynamic = nullptr; // not owned
    std::vector<TPointInfo> Points;
    int BuyOffset = 0;
    int SellOffset = 0;
    double PeriodFrom = 0, PeriodTo = 0;
    double HoldFrom = 0, HoldTo = 0;
    int OffsetRange = 0;
    std::vector<double> AvgChange = std::vector<double>(2 * MaxAvgOffset + 1, 0.0); // offset j at j + 370

    // --- results of the last evaluation ---
    TradeEvaluation Result;
    TradeLists Lists;
    std::vector<std::string> TransactionLines;
    std::vector<std::unique_ptr<TSimpleStrategyInfo>> Strategies;
    bool UpdateEnabled = true;
    std::atomic<bool> BreakRequested{false};

    QLabel* Panel1 = nullptr;       // the event's text
    QComboBox* ComboBox1 = nullptr; // trade direction
    QWidget* Panel2 = nullptr;      // progress, shown while an optimiser runs
    QProgressBar* Gauge1 = nullptr;
    QPushButton* BitBtn3 = nullptr;            // 'Break'
    QLabel* Label2 = nullptr;                  // start date
    QLabel* Label4 = nullptr;                  // finish date
    QLabel* Label6 = nullptr;                  // winning count
    QLabel* Label8 = nullptr;                  // losing count
    QLabel* Label10 = nullptr;                 // largest winning trade
    QLabel* Label12 = nullptr;                 // largest losing trade
    QPlainTextEdit* Memo1 = nullptr;           // 'Summary'
    QPlainTextEdit* Memo2 = nullptr;           // 'Recommended Strategy'
    QToolButton* SpeedButton1 = nullptr;       // 'Summary' into the clipboard
    QToolButton* SpeedButton2 = nullptr;       // 'Recommended Strategy' into the clipboard
    QSpinBox* SpinEdit1 = nullptr;             // 'Buy'
    QSpinBox* SpinEdit2 = nullptr;             // 'Sell'
    QPushButton* BitBtn1 = nullptr;            // 'Optimize Profit'
    QPushButton* BitBtn2 = nullptr;            // 'Optimize Risk'
    TFlickerFreePaintBox* PaintBox1 = nullptr; // 'Preview'
    QGroupBox* GroupBox2 = nullptr;            // winning trades
    QGroupBox* GroupBox3 = nullptr;            // losing trades
    QComboBox* ComboBox2 = nullptr;            // 'Winning Trades'
    QComboBox* ComboBox3 = nullptr;            // 'Losing Trades'
    QLabel* Panel3 = nullptr;                  // the bottom panel '...'
    QComboBox* ComboBox4 = nullptr;            // 'Sorted by'

    TradeDirection Direction() const;
    // Both spin boxes' limits -N..N and OffsetRange N.
    void SetOffsetRange(int N);
    // One evaluation of BuyOffset..SellOffset; an evaluation of the user's own without a trade asks
    // for the window to close once the handler that ran it has returned.
    void Evaluate();
    // The spin boxes' change: the offsets ordered, taken and evaluated.
    void SpinEditChange();
    // 'Optimize Profit' and 'Optimize Risk': every pair of the spin boxes' range, the best taken.
    void Optimize(OptimizeGoal Goal);
    // On showing: Long, one evaluation, the spin boxes take the offsets; with no offsets chosen,
    // 'Optimize Risk' runs instead.
    void FormShow();
    bool CloseRequested() const { return closeRequested_; }
    // The transaction lines of one pair evaluated on copies of Points (they stay as they are).
    std::vector<std::string> TransactionLinesOf(int Buy, int Sell) const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    void PaintPreview(QWidget* Sender, platform::Canvas& Canvas);
    void ShowLists();
    bool shown_ = false;
    bool closeRequested_ = false;
};

} // namespace qv
