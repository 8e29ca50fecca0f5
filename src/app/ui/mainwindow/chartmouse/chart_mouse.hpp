#pragma once
// The main chart's mouse tools as a state machine apart from the widget: the press, move and
// release steps over the chart's mouse state (the press point, the drag-scroll anchor, the zoom band,
// the figure being drawn and the one grabbed, the three handlers a model window may install). The
// window hands each mouse event to TChartMouse with the chart's current geometry in Ctx; what the
// steps do to the window (repaints, cursor shapes, the band and the cross-hair overlays, the
// read-out labels, the status bar, broadcasts, dialogs, the pop-up menu) goes through the host, so
// tests drive the tools with synthesized events and a recording host.
//
// Program-wide values written here: MousePrice and MouseMoment (eventcalc/shared/level_mark.hpp),
// MouseBarIndex (core/drawing/chart_look.hpp) and the level mark (LevelMark).
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv {

class TAnalysisSession;
class TFindDynamic;
class TIntervalsStack;
class TPredictorProfile;
class TTime_Set;
struct TViewedInterval;

// Key and button state of a mouse event (the component library's shift state).
enum ChartShift : int {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
};
// The button of a press or release.
enum ChartButton : int { mbNone = 0, mbLeft = 1, mbRight = 2, mbMiddle = 4 };

// One mouse event as the three handlers that a model window installs on the chart receive it.
struct ChartMouseEvent
{
    int Button = 0; // 1 left, 2 right, 4 middle; 0 for a move
    int X = 0;
    int Y = 0;
    int Shift = 0; // ChartShift bits
};
using ChartMouseHandler = std::function<void(const ChartMouseEvent&)>;

// The charting panel's settings that the tools read (its window sets them).
inline bool ActiveCursorSwitch = false; // "Active Cursor": the bar under a drawn figure highlighted
inline int PrimitiveAnchorSize = 4;     // pixels around an anchor point that take a press
enum class FigureLineMode { Free, Deg45, DegMinus45 };
inline FigureLineMode ChartingLineMode = FigureLineMode::Free; // "Free", "45 deg", "-45 deg"

// The windows of later layers that the tools reach; an empty entry does nothing.
struct TChartMouseHooks
{
    // The open "Planetary Picture Time" windows offered a press (one may take the chart's mouse).
    std::function<void(int X, int Y)> PicturePress;
    // Whether the "Information Window" is visible.
    std::function<bool()> InformationWindowVisible;
    // A drag from the spectrum window's cycle list: whether the chart takes it, and the drop
    // (FirstPage: the main window shows its first page). Source is the drag's QMimeData, which names
    // the window that started it.
    std::function<bool(const void* Source)> AcceptsCycleDrop;
    std::function<void(const void* Source, bool FirstPage)> DropCycle;
};
TChartMouseHooks& ChartMouseHooks();

// Cursor shapes of the chart.
enum class ChartCursor { Default, Drag, MultiDrag };

// The chart and the engine objects the tools work on, as the window has them at the event.
struct TChartMouseContext
{
    TAnalysisSession* Session = nullptr; // runs the LBC and view changes the tools make
    TFindDynamic* FindDynamic = nullptr; // the astro series object (its TimeSet is the history)
    TViewedInterval* View = nullptr;
    TIntervalsStack* ViewHistory = nullptr;
    TPredictorProfile* Profile = nullptr;    // the LBC
    TRect ChartRect{};                       // the price rectangle the painter stored
    double ViewPriceLo = 0, ViewPriceHi = 0; // figures' prices at the bottom and top of ChartRect
    double PriceAxisLo = 0, PriceAxisHi = 0; // the read-out's prices at the bottom and top
    int ChartHeight = 0;                     // the chart box's height in pixels
    TRect DeleteSquare{};                    // where a dragged figure point deletes its figure
    bool TimeAxisPage = false;               // the second page shows: time-axis rules whatever AxisMode
    bool EventsModelShown = false;           // an events model is shown (the pop-up's ZUR items)
};

// The window side of the tools. Every entry does nothing by default.
class TChartMouseHost
{
public:
    virtual ~TChartMouseHost() = default;
    // The tool buttons: "Pointer", "Magnify Cursor", "Learning Bound Cursor", "Enable/Disable Edit".
    virtual bool PointerDown() const { return true; }
    virtual bool MagnifierDown() const { return false; }
    virtual bool LbcToolDown() const { return false; }
    virtual bool EditDown() const { return true; }

    virtual void Invalidate() {}     // the chart box
    virtual void InvalidateBoth() {} // both chart boxes (the chart and the overview strip)
    virtual void SetCursorShape(ChartCursor) {}
    virtual void ProcessMessages() {}
    // The zoom band: shown as the outline of Band, or hidden.
    virtual void SetBand(bool Shown, const TRect& Band) { (void)Shown, (void)Band; }
    // The cross-hair to (X, Y) and the two read-out labels: the price label at height Y showing Price
    // (empty text when empty), the date label following X with MomentText; Held: a button is held.
    virtual void ShowCursorReadouts(int X, int Y, double Price, const std::string& MomentText, bool Held)
    {
        (void)X, (void)Y, (void)Price, (void)MomentText, (void)Held;
    }
    virtual void SetStatusText(int Panel, const std::string& Text) { (void)Panel, (void)Text; }
    virtual std::string StatusText(int Panel) const
    {
        (void)Panel;
        return {};
    }
    virtual void SetStatusColor(platform::TColor Color) { (void)Color; }
    virtual void ShowLbcStatus() {}
    virtual void Broadcast(int Message, platform::WParam W, platform::LParam L);
    // The chart's pop-up menu at (X, Y) with its "Set LBC at " caption.
    virtual void ShowPopupMenu(int X, int Y, const std::string& SetLbcCaption)
    {
        (void)X, (void)Y, (void)SetLbcCaption;
    }
    // Every figure button raised and the neutral one pressed (the tools then discard the figure
    // being drawn).
    virtual void RaiseFigureButtons() {}
    // The figure's properties dialog with one extra button; true when that button was pressed.
    virtual bool EditFigureProperties(TPrimitiveAbstract& Figure, const std::string& ExtraButton)
    {
        (void)Figure, (void)ExtraButton;
        return false;
    }
    // A press offered to the open "Planetary Picture Time" windows (one may take the mouse over).
    virtual void OfferPressToPictureWindows(int X, int Y) { (void)X, (void)Y; }
    // The "Info" window: its top panel text, and the moment while it is visible.
    virtual void ShowInInfoWindow(const std::string& Text, double Moment) { (void)Text, (void)Moment; }
    // After a release: the "Information Window" lists the events at the level mark when visible.
    virtual void RefreshInformationWindow() {}
};

// Status panel 0's colours after the moment under the cursor.
inline constexpr platform::TColor TrainingStatusColor = 0xFF0000;    // RGB(0, 0, 255)
inline constexpr platform::TColor TestingStatusColor = 0x0000FF;     // RGB(255, 0, 0)
inline constexpr platform::TColor ForecastingStatusColor = 0xFF00FF; // RGB(255, 0, 255)
// The read-out labels: light yellow while a button is held, yellow otherwise.
inline constexpr platform::TColor ReadoutHeldColor = 0x8DFFFF; // RGB(255, 255, 141)
inline constexpr platform::TColor ReadoutColor = 0x00FFFF;     // RGB(255, 255, 0)

// Panel 0's suffix and colour for a moment: "  Training" when the LBC is at or after it, else
// "  Testing", or " Forecasting" after the history's last moment.
struct TStatusSuffix
{
    std::string Text;
    platform::TColor Color = 0;
};
TStatusSuffix StatusSuffixOf(double Moment, double Lbc, double LastMoment);

inline constexpr int NoPress = -10000;
// A release this close to its press (in X) is a click.
inline constexpr int ClickTolerance = 5;

class TChartMouse
{
public:
    explicit TChartMouse(TChartMouseHost& Host) : host_(Host) {}
    TChartMouse(const TChartMouse&) = delete;
    TChartMouse& operator=(const TChartMouse&) = delete;

    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseMove(int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);

    // A click handed to the figure being drawn (Kind 0 press, 1 release).
    void FigureClick(int Kind, int X, int Y);
    // The figure being drawn freed.
    void CancelFigureDrawing() { DrawnFigure.reset(); }
    // The figure buttons raised and the figure being drawn discarded.
    void ReleaseFigureButtons();
    // A grabbed figure let go.
    void ReleaseGrabbedFigure();

    // --- conversions over Ctx ---
    // The axis follows time (AxisMode 0, or the second page shows).
    bool TimeAxis() const;
    int AxisKind() const { return TimeAxis() ? 0 : 1; }
    double FractionalBarAt(int X) const;
    // The bar-time entry at X (the fractional bar rounded, limited to 1..last entry).
    int BarEntryAt(int X) const;
    // The moment at X (time or bar axis); empty without a history.
    double MomentAt(int X) const;
    // The moment or fractional bar at X.
    double AxisPositionAt(int X) const;
    // The grid index at X (time axis: by the viewed indices; bar axis: of the bar entry's moment).
    int GridIndexAt(int X) const;
    // The read-out price (PriceAxisLo..Hi) and the figures' price (ViewPriceLo..Hi) at Y; empty
    // for a chart without height.
    double ReadoutPriceAt(int Y) const;
    double FigurePriceAt(int Y) const;
    // The 45-degree guide applied to Y (unchanged when it does not apply).
    int GuidedY(int X, int Y) const;

    // --- state ---
    int DownX = NoPress, DownY = 0; // the last press; NoPress: none pending
    int LastX = 0, LastY = 0;
    double DragAnchor = EmptyValue; // the axis position under the press; empty: no drag-scroll
    double DragWidth = 0;
    int DragX = 0;
    bool ZoomBand = false;
    double PopupMoment = EmptyValue;
    std::unique_ptr<TPrimitiveAbstract> DrawnFigure; // owned until complete
    TPrimitiveAbstract* GrabbedFigure = nullptr;     // owned by the history's figure list
    ChartMouseHandler ForwardedMouseUp, ForwardedMouseDown, ForwardedMouseMove;
    TChartMouseContext Ctx;

private:
    bool Editing() const { return DrawnFigure || GrabbedFigure; }
    TTime_Set* History() const;
    void UpdateStatusBar();
    void DragScroll(int X);
    void SelectOrMark(int Shift, int X);
    void Zoom();
    void PlaceLbc();
    // The view the tools changed, told through the session.
    void ViewChanged();

    TChartMouseHost& host_;
};

} // namespace qv
