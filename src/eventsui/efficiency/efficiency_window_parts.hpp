#pragma once
// The parts the efficiency windows ('Efficiency Test', 'Efficiency Test for Astrological Event',
// 'Efficiency Test for Events Formula') share: their form with the inputs, controls and state of a
// test and the steps of their builders and handlers, the N kept in "EffTest.ini", the progress of a
// long pass, the hit test of the profile and the pictures of the lower box.
#include "core/geometry/rect.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFont;
class QLabel;
class QListWidget;
class QPushButton;
class QEvent;
class QShowEvent;
class QSpinBox;
class QToolButton;
class QWidget;

namespace platform {
class Form;
class Timer;
} // namespace platform

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_TTime_Set;
class TSS_S34A;
class TSpecDistribution;
struct TEventDef;

// The efficiency windows' form: what every test holds and the steps its window's builder and
// handlers share. A window's builder makes its controls in its own order (the order is the focus
// order) through the Make... steps; FormShow runs once, at the first show; message 1352 (new
// history) closes the window.
class TEfficiencyForm : public TAjustXYForm
{
public:
    // The window shown on top, freed when closed, with its caption and design size.
    TEfficiencyForm(platform::Form* owner, const char* Caption, int Width, int Height);
    ~TEfficiencyForm() override;

    // Set by the opener before the window is shown.
    TFindDynamic* FindDynamic = nullptr;
    std::string PriceTemplate; // one trade line's prices (TradePriceTemplate)
    // The memory a build may take in bytes; -1: the system's available memory.
    long long MemoryLimit = -1;

    QLabel* Panel1 = nullptr;                  // the event's or the formula's text
    QSpinBox* SpinEdit1 = nullptr;             // 'Interval'
    QPushButton* BitBtn1 = nullptr;            // 'ReCalculate'
    TFlickerFreePaintBox* PaintBox1 = nullptr; // the profile
    QListWidget* ListBox1 = nullptr;           // 'Details'
    TFlickerFreePaintBox* PaintBox2 = nullptr; // the stock chart or the distribution
    QSpinBox* SpinEdit2 = nullptr;             // "Chart's Width": bars on each side, 2..50
    std::unique_ptr<platform::Timer> Timer1;

    // --- state ---
    MoveTable Table;
    TestingInterval Testing;
    std::vector<TInfo> Trades;
    std::unique_ptr<TSpecDistribution> Distribution;
    int FromOffset = NoOffset;
    int ToOffset = NoOffset;
    int SelectedBar = -1;
    double SelectedMoment = 0;
    std::vector<QPoint> PointPixels;
    QPointer<TSS_S34A> Information; // the 'Events Information' window this one opened

    // Whether the profile's points are occurrences of an instantaneous event, which the mouse selects.
    virtual bool Instant() const { return true; }
    virtual void FormShow() = 0;
    // 'ReCalculate'.
    virtual void BitBtn1Click() = 0;
    virtual void Timer1Timer() = 0;
    // The profile's mouse: a press on a point picks the first offset (Instant, a selectable table).
    virtual void PaintBox1MouseDown(int X, int Y);
    virtual void PaintBox1MouseUp(int X, int Y) = 0;
    virtual void PaintBox1MouseMove(int X, int Y) = 0;
    // 'Details': the trade at Row chosen for the stock chart.
    void ListBox1Click(int Row);

protected:
    void showEvent(QShowEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    // A mouse event of the profile: a left press or release and every move handed on; true for
    // every press, release and move (taken), false for other events.
    bool ProfileMouseEvent(QEvent* event);
    bool Shown() const { return shown_; }

    virtual void PaintMain(platform::Canvas& Canvas) = 0;
    virtual void PaintChart(platform::Canvas& Canvas) = 0;
    // The moment of a trade the stock chart centres on.
    virtual double ChartMoment(const TInfo& Trade) const { return Trade.EventMoment; }

    // --- the builder's steps: each makes one control of the common ones, named and connected ---
    void MakeEventTextPanel(const QFont& Glyphs);
    void MakeIntervalSpin();      // 1..30, 10 (FormShow widens it)
    void MakeRecalculateButton(); // 'ReCalculate': BitBtn1Click
    void MakeProfileBox();        // painted by PaintMain, its mouse handed on
    void MakeDetailsList();       // a row chosen: ListBox1Click
    void MakeTradeBox();          // painted by PaintChart
    void MakeChartWidthSpin();    // 2..50, 10; a change repaints the chart
    // The stock chart's back button "<": the distribution given up for the stock chart.
    QToolButton* MakeChartBackButton();
    void StartTimer(); // Timer1Timer every 300 ms

    // --- the handlers' steps ---
    // The settings every run reads from the window: N, the offsets' Mode, the testing interval and the
    // memory limit (the rest at their defaults).
    EfficiencySettings TestSettings(OffsetMode Mode) const;
    // Box (a 'Scale' box) with the date of every moment of Moments that is not empty and
    // "#Before/After" last and chosen, its signals held; BoxMoments parallel to it (the last 1e10).
    void FillMomentBox(QComboBox* Box, std::vector<double>& BoxMoments, const std::vector<double>& Moments);
    // Build runs with the progress window (its monitor, or none while progress is off) and the
    // windows kept answering; Breakable lets the progress window's button and X break it. An
    // outcome of too little memory is said.
    BuildOutcome BuildTable(bool Breakable, const std::function<BuildOutcome(const WorkMonitor*)>& Build);
    // The profile of Table with View's look over PaintBox1, its points kept for the hit test. An empty
    // table paints the flat profile of N = 1 (ZeroProfile) or only the background.
    EfficiencyDiagramResult PaintProfile(platform::Canvas& Canvas, EfficiencyDiagramView View,
                                         bool ZeroProfile);
    // The lower box over PaintBox2 (PaintTradeBox): the stock chart while no offset is taken.
    void PaintSelectionBox(platform::Canvas& Canvas, const std::string& Down, const std::string& Up);
    // The offset of the profile point under (X, Y), or NoOffset.
    int HitTest(int X, int Y) const;
    // 'Details' and the trades emptied.
    void ClearTrades();
    // The release's point H completes the pair begun by the press (ordered); off every point or on
    // the pressed one, no pair is selected.
    void TakeSecondOffset(int H);
    bool PairSelected() const { return FromOffset != NoOffset && ToOffset != NoOffset; }
    // The listing's trades kept and its lines shown in 'Details'.
    void ShowListing(TradeListing Listing);
    // The counts of the selected pair's trades in the testing interval, and the distribution of the
    // Occurrences' changes over the pair (only when a trade has both prices, with WhenCases).
    SelectionStatistics CountSelection(int Occurrences, bool WhenCases);
    // 'All': the testing interval over the whole history, shown on Strip.
    void TakeWholeTestingInterval(QWidget* Strip);
    // A drag on Strip from AnchorX to ReleaseX: the testing interval it spans.
    void TakeDraggedInterval(QWidget* Strip, int AnchorX, int ReleaseX);
    // N into "EffTest.ini"; a file that cannot be written is said.
    void SaveInterval();

    int hitTolerance_ = 5; // pixels around a profile point

private:
    bool shown_ = false;
};

// One trade line's prices: the Close's format, "$->", again, "$=", again and "$", cut at 45.
std::string TradePriceTemplate(const TFindDynamic& Series);

// The occurrences of an instantaneous event over the series (1e10: empty), found with the progress
// window while progress is on (Breakable: with its button).
std::vector<double> FindOccurrences(const TFindDynamic& Series, const TEventDef& Event,
                                    TPrice_Ev_TTime_Set* PriceEvents, bool Breakable);

// The involved-prices button: the price-inclusion dialog over Owner, or the message that there is none.
void OpenInvolvedPrices(QWidget* Owner);

TFlickerFreePaintBox* EfficiencyPaintBox(QWidget* parent, const char* name, int minHeight);

// "EffTest.ini" in the program folder.
std::filesystem::path EfficiencySettingsPath();

// N ([OPTIONS] EffTest) from "EffTest.ini" into the spin box; a missing or unreadable file leaves it.
void ReadEfficiencyInterval(QSpinBox* SpinEdit);

// A monitor that passes the progress on to Shared and keeps the windows answering meanwhile.
WorkMonitor PumpingWorkMonitor(const WorkMonitor& Shared);

// The offset of the profile point within Tolerance pixels of (X, Y), or NoOffset.
int HitTestProfile(const std::vector<QPoint>& PointPixels, int N, int X, int Y, int Tolerance);

// The trade lines of a selection in 'Details', its row signals held meanwhile; empty Lines clears it.
void ShowTradeLines(QListWidget* ListBox, const std::vector<std::string>& Lines);

// The picture panel of a profile diagram, hidden: a point of the profile (the yellow disc with its
// purple rim) under the cross cursor, on white in a black frame.
QLabel* NewPointPicture(QWidget* PaintBox);
// The picture over the profile's top right while the mouse is over a point, the cross cursor with it.
void ShowPointPicture(QLabel* Picture, QWidget* PaintBox, bool OverPoint);

// A new 'Events Information' window of Owner's test, not shown: the series, the event's text, the
// testing interval as its period and holding span, the moments (empty ones left out), the profile
// and the selected offsets.
TSS_S34A* NewEventsInformation(platform::Form* Owner, TFindDynamic* Series, const QString& EventText,
                               const MoveTable& Table, const TestingInterval& Testing,
                               const std::vector<double>& Moments, int BuyOffset, int SellOffset);

// The stock chart around the chosen trade over Client: the price history from the moment of program
// bar SelectedBar - K to that of SelectedBar + K (the bars mapped linearly over the grid), over the
// ranges of that period (the history's own visible ranges are put back after): the bars in the top
// 75 % (when the price-chart switch is on), or in the top 50 % with the volume slot shown and the
// volume line below down to 75 %; the shown indicator slots over the bars; the price scale in the
// left 20 %; a red line of width 2 at SelectedMoment; a black base line under the bars; the time
// axis below. Nothing while no trade is chosen or the history is empty.
void PaintTradeMoment(platform::Canvas& Canvas, const TRect& Client, TFindDynamic* Series, int SelectedBar,
                      int K, double SelectedMoment);

// The bold captions under the distribution: Down in blue at the left, Up (when not empty) in red at
// the right, Margin pixels in and 20 above Area's bottom. The font stays bold in the last colour.
void PaintDistributionCounts(platform::Canvas& Canvas, const TRect& Area, int FontSize, int Margin,
                             const std::string& Down, const std::string& Up);

// The lower box of the event and formula tests over Client: the stock chart of the chosen trade while
// ChartShown, else the selection's distribution with its counts in 11 points.
void PaintTradeBox(platform::Canvas& Canvas, const TRect& Client, bool ChartShown,
                   TSpecDistribution* Distribution, TFindDynamic* Series, int SelectedBar, int K,
                   double SelectedMoment, const std::string& Down, const std::string& Up);

} // namespace qv
