#pragma once
// The "Trader's Strategy" windows and the 'Sum' window.
//
// TSS_StratNew is the user's view of the strategy table: line 0 "Stock Chart", then one ticked line
// per element in slot order (the table is kept compact, so line k is slot k), with Delete, Clear,
// Style, Sum, the export, 'Fnd' (a ".fnd" fundamental series in "Fundamentals") and "-> Clipboard".
// The main chart draws the ticked elements through its DrawCurves / DrawCurvesWhole. TSS_Strat is
// the older window of the same caption, made at start-up and never shown: its list ticks every
// element, and other windows draw the strategy on their charts through it.
//
// TSS_StratS ('Sum') sums the curve elements with weights over the astro bars, shows them on the price
// chart for a view of bars, and hands the sum to the strategy as a new curve ("Sum Curve").
#include "app/strategy/strategy_sum.hpp"
#include "core/geometry/rect.hpp"
#include "platform/ui/form.hpp"

#include <QIcon>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace platform {
class Canvas;
class Timer;
} // namespace platform

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TOrvuCheckListBox;
class TPredictorProfile;

inline constexpr const char* StrategyWindowClass = "TSS_StratNew";
// The symbol font's codes drawn on the Clear and Style buttons.
inline constexpr unsigned char StrategyClearGlyph = 255; // a cross in a circle
inline constexpr unsigned char StrategyStyleGlyph = 246; // a filled square
inline constexpr const char* HiddenStrategyWindowClass = "TSS_Strat";
inline constexpr const char* StockChartLine = "Stock Chart";
inline constexpr const char* TooFewCurvesMessage =
    "It should be created at least 2 curves before creating curve sum !";
inline constexpr const char* SumCurveName = "Sum Curve";

class TSS_StratNew : public platform::Form
{
public:
    explicit TSS_StratNew(platform::Form* owner = nullptr);
    ~TSS_StratNew() override;

    TFindDynamic* FindDynamic = nullptr;
    const TPredictorProfile* Profile = nullptr;
    // Entry 0 for "Stock Chart" (none), entry k the element of line k.
    std::vector<TStrategyElement*> ElementList;
    double CursorT = 1e10;
    int FirstBar = 1, LastBar = 1;

    TOrvuCheckListBox* CheckListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // Delete
    QToolButton* SpeedButton2 = nullptr; // Clear
    QToolButton* SpeedButton3 = nullptr; // Style
    // The icons of the three list buttons, made on showing.
    std::array<QIcon, 3> ListIcons;
    QToolButton* SpeedButton4 = nullptr; // the sum
    QToolButton* SpeedButton5 = nullptr; // the export
    QToolButton* SpeedButton6 = nullptr; // "Fnd"
    QPushButton* BitBtn1 = nullptr;      // "-> Clipboard"

    // The lists from the table (message 1362).
    void RebuildLists();
    // Back to the single ticked line "Stock Chart".
    void ResetChartList();
    // The number of lines of the list ("Stock Chart" included).
    int LineCount() const;
    // Whether line k (slot k) is ticked; a slot that is not a line is not.
    bool LineTicked(int Line) const;
    // The ticked elements, slots 1..1000, over the whole element or bars FirstBar..LastBar; the pen
    // then black, width 1, solid.
    void DrawCurvesWhole(platform::Canvas& Canvas, const TRect& Rect, int Series);
    void DrawCurves(platform::Canvas& Canvas, const TRect& Rect, int Series, int First, int Last);

    void FormShow();
    void MakeListIcons();
    // The enabling the 300 ms timer keeps.
    void Timer1Timer();
    // A line's tick was clicked: the element's Selected follows; 1368 is broadcast.
    void LineChecked(int Line, bool Checked);
    void DeleteClick();
    void ClearClick();
    void StyleClick();
    void SumClick();
    void ExportClick();
    void FndClick();
    void ClipboardClick();
    // The picture '-> Clipboard' puts on the clipboard.
    QImage Picture(int Width, int Height);

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    TStrategyElement* SelectedElement() const;
    std::unique_ptr<platform::Timer> timer_;
};

class TSS_Strat : public platform::Form
{
public:
    explicit TSS_Strat(platform::Form* owner = nullptr);

    TOrvuCheckListBox* CheckListBox1 = nullptr;
    double CursorT = 1e10;

    void RebuildLists();
    void DrawCurvesWhole(platform::Canvas& Canvas, const TRect& Rect);
    void DrawCurves(platform::Canvas& Canvas, const TRect& Rect, int First, int Last);

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
};

class TSS_StratS : public platform::Form
{
public:
    explicit TSS_StratS(platform::Form* owner = nullptr);
    ~TSS_StratS() override;

    TFindDynamic* FindDynamic = nullptr;
    const TPredictorProfile* Profile = nullptr;
    std::vector<TSumRow> Rows;
    TDArray SumCurve{1, 0};
    TBarView View;
    double FirstT = 0, LastT = 0;

    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QVBoxLayout* RowsBox = nullptr;
    std::vector<QCheckBox*> RowChecks;
    std::vector<QDoubleSpinBox*> RowWeights;
    QLabel* Label1 = nullptr;          // the moment under the mouse
    QPushButton* BitBtn3 = nullptr;    // 'Try'
    QPushButton* BitBtn1 = nullptr;    // OK
    QPushButton* BitBtn2 = nullptr;    // Cancel
    QCheckBox* CheckBox1 = nullptr;    // 'Draw Stock'
    QCheckBox* CheckBox2 = nullptr;    // 'Strategy'
    QToolButton* SpeedButtons[5] = {}; // all bars, widen, narrow, later, earlier

    void FormShow();
    // The rows' ticks and weights into the sum.
    void ComputeSum();
    void TryClick();
    void Step(TBarViewStep Kind);
    // A drag across the chart area from X1 to X2 (pixels of the chart box).
    void Drag(int X1, int X2);
    // OK: the sum to the strategy.
    void OkClick();
    void Paint(platform::Canvas& Canvas, const TRect& Box);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetView(TBarView NewView);
    TRect chart_{};
    int pressX_ = -10000;
    bool shown_ = false;
};

// The standing windows (made at start-up when they are registered); null while there are none.
TSS_StratNew* StrategyWindow();
TSS_Strat* HiddenStrategyWindow();

// Registers the strategy windows, the main window's strategy commands and the main chart's strategy
// drawing, and the worksheet's curve reader.
void InstallStrategyWindows();

} // namespace qv
