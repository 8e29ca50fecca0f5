/*
 * Turns mouse presses, moves and releases on the chart into figure drawing and dragging, range
 * selection, level marks, zooming, scrolling and placing the LBC. Conversion methods map pixels to
 * bars, moments, grid indices and prices, on a time axis or a bar axis. MouseDown records the
 * press point and the drag anchor, MouseMove renews MousePrice and MouseMoment, and MouseUp acts
 * on the press point and then clears it. DownX equal to NoPress means that no press is open, and
 * EmptyValue marks a missing price, moment or anchor.
 */
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace qv {

namespace {

constexpr int CursorMomentBroadcast = 1351;
constexpr int AnyKeyOrButton = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle;

int RoundToInt(double V)
{
    // Converting a double beyond the range of int is undefined, so such values, infinities and NaN
    // become 0. In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4.
    if (!std::isfinite(V) || std::fabs(V) > 2e9) return 0;
    return static_cast<int>(std::nearbyint(V));
}

// The full text of a moment, as the status bar shows it.
std::string FullText(const TTime_Set& History, double T)
{
    return History.DateTimeTextFull(1, true, false, false, false, T);
}

TRect NormalisedBand(int X1, int Y1, int X2, int Y2)
{
    // A band may be pulled in any direction: from (50, 80) to (20, 90) it gives Left 20, Top 80,
    // Right 50, Bottom 90.
    return TRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

} // namespace

TChartMouseHooks& ChartMouseHooks()
{
    static TChartMouseHooks hooks;
    return hooks;
}

void TChartMouseHost::Broadcast(int Message, platform::WParam W, platform::LParam L)
{
    platform::BroadcastToForms(Message, W, L);
}

TStatusSuffix StatusSuffixOf(double Moment, double Lbc, double LastMoment)
{
    // The order of the tests decides the edges. With an LBC of 100 and a last moment of 200,
    // moment 100 is training, 150 and 200 are testing and 201 is forecasting. Without a last
    // moment nothing is forecasting.
    if (Lbc >= Moment) return {"  Training", TrainingStatusColor};
    if (!IsEmptyValue(LastMoment) && Moment > LastMoment) return {" Forecasting", ForecastingStatusColor};
    return {"  Testing", TestingStatusColor};
}

// --- conversions ---

TTime_Set* TChartMouse::History() const
{
    return Ctx.FindDynamic ? &Ctx.FindDynamic->TimeSet : nullptr;
}

bool TChartMouse::TimeAxis() const
{
    // A missing view counts as a time axis, so a true answer does not mean that Ctx.View may be
    // used.
    return !Ctx.View || Ctx.View->AxisMode == 0 || Ctx.TimeAxisPage;
}

double TChartMouse::FractionalBarAt(int X) const
{
    if (!Ctx.View) return 1;
    const TRect& r = Ctx.ChartRect;
    // A rectangle without width would divide by zero. Otherwise bars 10 to 30 over pixels 0 to 200
    // put X = 50 at bar 15. The result is not clamped here; BarEntryAt and MomentAt do that for
    // themselves.
    if (r.Right == r.Left) return Ctx.View->ViewFirstBar;
    return static_cast<double>(
        LinearInterp(Ctx.View->ViewFirstBar, Ctx.View->ViewLastBar, r.Left, r.Right, X));
}

int TChartMouse::BarEntryAt(int X) const
{
    const TTime_Set* s = History();
    const int last = s ? LastViewBar(*s) : 1;
    return std::clamp(RoundToInt(FractionalBarAt(X)), 1, last);
}

double TChartMouse::MomentAt(int X) const
{
    if (!Ctx.View) return EmptyValue;
    const TRect& r = Ctx.ChartRect;
    if (TimeAxis()) {
        if (r.Right == r.Left) return Ctx.View->ViewTMin;
        return static_cast<double>(LinearInterp(Ctx.View->ViewTMin, Ctx.View->ViewTMax, r.Left, r.Right, X));
    }
    // The bar axis: the moment of the fractional entry, between its two neighbouring entries.
    const TTime_Set* s = History();
    if (!s || s->BarTimes.Count() < 2) return EmptyValue;
    // The usable entries run from 1 to Count - 1, which is why fewer than two items means there is
    // no moment to give.
    const double p = std::clamp(FractionalBarAt(X), 1.0, static_cast<double>(s->BarTimes.Count() - 1));
    return s->PositionToTime(true, p);
}

double TChartMouse::AxisPositionAt(int X) const
{
    return TimeAxis() ? MomentAt(X) : FractionalBarAt(X);
}

int TChartMouse::GridIndexAt(int X) const
{
    if (!Ctx.View || !Ctx.FindDynamic) return 1;
    const TRect& r = Ctx.ChartRect;
    // The mapping runs backwards here, from pixels to indices: with indices 100 to 300 in view, an
    // X a quarter of the way across gives 150. The bar axis has to go from entry to moment to
    // index instead.
    if (TimeAxis()) return ValueToPixel(Ctx.View->ViewFirstIdx, Ctx.View->ViewLastIdx, r.Left, r.Right, X);
    const TTime_Set& s = *History();
    if (s.BarTimes.Count() < 2) return 1;
    return Ctx.FindDynamic->IndexOfTClamped(s.BarTimes.GetItem(BarEntryAt(X)));
}

double TChartMouse::ReadoutPriceAt(int Y) const
{
    const TRect& r = Ctx.ChartRect;
    if (r.Top == r.Bottom) return EmptyValue;
    // Bottom is paired with the low price because Y grows downwards: for prices 10 to 20 between
    // Top 0 and Bottom 100, Y = 25 gives 17.5.
    const double p = static_cast<double>(LinearInterp(Ctx.PriceAxisLo, Ctx.PriceAxisHi, r.Bottom, r.Top, Y));
    return std::isfinite(p) ? p : EmptyValue;
}

double TChartMouse::FigurePriceAt(int Y) const
{
    const TRect& r = Ctx.ChartRect;
    if (r.Top == r.Bottom) return EmptyValue;
    // Figures use the ViewPriceLo to ViewPriceHi range, which may differ from the price axis
    // behind the readout. Clicks, tracking and dragging must all use this one, or a figure would
    // jump away from the mouse.
    const double p = static_cast<double>(LinearInterp(Ctx.ViewPriceLo, Ctx.ViewPriceHi, r.Bottom, r.Top, Y));
    return std::isfinite(p) ? p : EmptyValue;
}

int TChartMouse::GuidedY(int X, int Y) const
{
    if (!DrawnFigure || !Ctx.View || ChartingLineMode == FigureLineMode::Free) return Y;
    // The guide works only between the first and the second click, when there is one fixed point
    // to measure from.
    if (DrawnFigure->ClickProceessed != 1 || DrawnFigure->IsComplete()) return Y;
    if (IsEmptyValue(MousePrice) || IsEmptyValue(MouseMoment)) return Y;
    double position = 0, price = 0;
    if (!DrawnFigure->FirstPoint(position, price)) return Y;
    const TRect& r = Ctx.ChartRect;
    const TViewedInterval& v = *Ctx.View;
    const int x1 = TimeAxis() ? ValueToPixel(r.Left, r.Right, v.ViewTMin, v.ViewTMax, position)
                              : ValueToPixel(r.Left, r.Right, v.ViewFirstBar, v.ViewLastBar, position);
    const int y1 = ValueToPixel(r.Bottom, r.Top, Ctx.ViewPriceLo, Ctx.ViewPriceHi, price);
    const int dx = X - x1;
    // The line is held at 45 degrees in pixels, not in price per bar. From a first point at (100,
    // 200), X = 130 gives Y = 170 for Deg45, rising to the right, and 230 for the other mode.
    return ChartingLineMode == FigureLineMode::Deg45 ? y1 - dx : y1 + dx;
}

// --- figures ---

void TChartMouse::ReleaseFigureButtons()
{
    host_.RaiseFigureButtons();
    CancelFigureDrawing();
}

void TChartMouse::ReleaseGrabbedFigure()
{
    // Only a figure still in the history's list is told (the list may have been cleared meanwhile).
    if (GrabbedFigure && History()) {
        // The history owns the figures and GrabbedFigure only points at one. It is compared by
        // address and used only when found, so a figure already destroyed is never touched.
        for (const auto& figure : History()->Figures)
            if (figure.get() == GrabbedFigure) {
                GrabbedFigure->EndDrag();
                break;
            }
    }
    GrabbedFigure = nullptr;
}

void TChartMouse::FigureClick(int Kind, int X, int Y)
{
    TTime_Set* s = History();
    // The price and moment of the latest move act as a gate: a click is ignored when that move was
    // outside the price range or none has come yet. Kind is 0 for the press and 1 for the release.
    if (!DrawnFigure || !s || IsEmptyValue(MousePrice) || IsEmptyValue(MouseMoment)) return;
    const double price = FigurePriceAt(Y);
    const double position = TimeAxis() ? MouseMoment : FractionalBarAt(X);
    DrawnFigure->ProcessClick(AxisKind(), Kind, price, position);
    // A degenerate figure ends the drawing at once and never reaches the history.
    if (DrawnFigure->IsDegenerate()) {
        ReleaseFigureButtons();
        host_.Invalidate();
        return;
    }
    if (!DrawnFigure->IsComplete()) return;
    bool keep = true;
    if (DrawnFigure->Edit_On_Complete)
        keep = !host_.EditFigureProperties(*DrawnFigure, "Cancel") && DrawnFigure;
    if (keep) {
        // Ownership passes to the history here. The dialog above may have run for a while, which
        // is why DrawnFigure was tested again after it.
        s->Figures.push_back(std::move(DrawnFigure));
        host_.Broadcast(FiguresRemovedMessage, 0, 0);
    }
    ReleaseFigureButtons();
    host_.Invalidate();
}

// --- press ---

void TChartMouse::MouseDown(int Button, int Shift, int X, int Y)
{
    const TRect& r = Ctx.ChartRect;
    const bool onChart = X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
    // 1.
    ReleaseGrabbedFigure();
    if (onChart && IsEmptyValue(DragAnchor)) host_.SetCursorShape(ChartCursor::Default);
    // 2.
    host_.OfferPressToPictureWindows(X, Y);
    // 3.
    DownX = LastX = X;
    DownY = LastY = Y;
    // 4.
    if (ForwardedMouseDown) ForwardedMouseDown({Button, X, Y, Shift});
    // 5.
    DragAnchor = AxisPositionAt(X);
    // The anchor and width are in axis units and stay as they were at the press, so DragScroll can
    // keep the grabbed spot under the mouse. DragX holds the pixel, so a move within the same
    // column scrolls nothing.
    DragX = X;
    if (Ctx.View)
        DragWidth = TimeAxis() ? Ctx.View->ViewTMax - Ctx.View->ViewTMin
                               : static_cast<double>(Ctx.View->ViewLastBar - Ctx.View->ViewFirstBar);
    // 6.
    FigureClick(0, X, Y);
    // 7.
    if (!IsEmptyValue(MousePrice) && !IsEmptyValue(MouseMoment) && DrawnFigure) {
        // Step 6 may have completed or dropped the figure, hence the new test of DrawnFigure
        // before it is tracked.
        DrawnFigure->TrackMouse(AxisKind(), FigurePriceAt(Y), TimeAxis() ? MouseMoment : FractionalBarAt(X));
        host_.Invalidate();
    }
    // 8.
    if (host_.EditDown()) {
        TTime_Set* s = History();
        if (!Editing() && s && Ctx.View) {
            const TViewedInterval& v = *Ctx.View;
            const double t1 = TimeAxis() ? v.ViewTMin : v.ViewFirstBar;
            const double t2 = TimeAxis() ? v.ViewTMax : v.ViewLastBar;
            // The figures' own price range, the one they are drawn in.
            GrabbedFigure = s->PrimitiveAt(r, X, Y, AxisKind(), t1, t2, Ctx.ViewPriceLo, Ctx.ViewPriceHi);
        } else {
            ReleaseGrabbedFigure();
        }
        host_.Invalidate();
    }
    // 9.
    if (Editing()) DragAnchor = EmptyValue;
    // 10.
    if (Button == mbRight && GrabbedFigure) {
        TPrimitiveAbstract* figure = GrabbedFigure;
        if (host_.EditFigureProperties(*figure, "Delete")) {
            // The member is cleared before the figure is deleted, so nothing called during the
            // deletion can reach it through GrabbedFigure.
            GrabbedFigure = nullptr;
            if (TTime_Set* s = History()) s->DeletePrimitive(figure);
        } else {
            ReleaseGrabbedFigure();
        }
        GrabbedFigure = nullptr;
        DragAnchor = EmptyValue;
        host_.Invalidate();
    }
    // 11.
    if (Button == mbLeft && GrabbedFigure) host_.Invalidate();
    // 12.
    if (onChart && !IsEmptyValue(DragAnchor)) host_.SetCursorShape(ChartCursor::Drag);
    // 13.
    host_.ProcessMessages();
    // Cleared after the waiting messages have run, so the press starts without a zoom band.
    ZoomBand = false;
}

// --- move ---

void TChartMouse::UpdateStatusBar()
{
    const TTime_Set* s = History();
    if (!s) return;
    // Before any history the empty grid's moments are no dates: the panels stay as they are.
    if (s->Count() > 0) try {
            std::string panel0;
            if (!IsEmptyValue(MouseMoment)) {
                panel0 = FullText(*s, MouseMoment);
                // The moment is shown without its suffix first, so it stays on the panel if one of
                // the later texts throws.
                host_.SetStatusText(0, panel0);
            }
            const double lbc = Ctx.Profile ? Ctx.Profile->GetLBC() : EmptyValue;
            if (!IsEmptyValue(lbc)) host_.SetStatusText(1, "LBC: " + FullText(*s, lbc));
            if (!IsEmptyValue(s->LastTime)) host_.SetStatusText(2, "Last: " + FullText(*s, s->LastTime));
            if (!IsEmptyValue(MouseMoment)) {
                const TStatusSuffix suffix = StatusSuffixOf(MouseMoment, lbc, s->LastTime);
                panel0 += suffix.Text;
                host_.SetStatusText(0, panel0);
                host_.SetStatusColor(suffix.Color);
            }
        } catch (const std::exception&) {
            // The texts stay as far as they were built.
        }
    // 13. and 14.
    host_.Broadcast(CursorMomentBroadcast, 0, 0);
    host_.ShowInInfoWindow(host_.StatusText(0), MouseMoment);
}

void TChartMouse::DragScroll(int X)
{
    // The caller must have checked Ctx.View and Ctx.FindDynamic, which are used here without a
    // test.
    TFindDynamic& fd = *Ctx.FindDynamic;
    TViewedInterval& v = *Ctx.View;
    const TRect& r = Ctx.ChartRect;
    const double w = r.Right - r.Left;
    if (w <= 0) return;
    // With an anchor of 50, a width of 100 and a chart from 0 to 200, X = 80 gives 10 to 110: the
    // width is kept and 50 lies under the mouse again.
    const double first = DragAnchor - DragWidth * (X - r.Left) / w;
    const double last = DragAnchor + DragWidth * (r.Right - X) / w;
    if (TimeAxis()) {
        // A scroll past either end is refused as a whole; clamping one end would change the width
        // of the view.
        if (first < fd.TMin || last > fd.TMax) return;
        // Grid moments map back onto their own indices, so the view keeps its width in indices.
        const int a = fd.ScaleIndexOfT(first), b = fd.ScaleIndexOfT(last);
        if (a < 1 || b < 1) return;
        SetTimeAxisView(v, fd, a, b);
    } else {
        const TTime_Set& s = fd.TimeSet;
        if (s.BarTimes.Count() <= 3) return;
        const int lastEntry = LastViewBar(s);
        if (first < 1 || last > lastEntry) return;
        SetBarAxisView(v, fd, std::clamp(RoundToInt(first), 1, lastEntry),
                       std::clamp(RoundToInt(last), 1, lastEntry));
    }
    ViewChanged();
    host_.InvalidateBoth();
}

void TChartMouse::ViewChanged()
{
    if (Ctx.Session && Ctx.View) Ctx.Session->ChangeView(*Ctx.View);
}

void TChartMouse::MouseMove(int Shift, int X, int Y)
{
    const bool right = (Shift & ssRight) != 0;
    const bool anyButton = (Shift & (ssLeft | ssRight | ssMiddle)) != 0;
    const TRect& r = Ctx.ChartRect;
    // 1.
    if ((Shift & AnyKeyOrButton) == 0) DragAnchor = EmptyValue;
    // A grabbed point follows the mouse only while the left button is held: a move without it (the
    // release went to a window the press opened, such as "Choose Figure") lets the figure go.
    if (GrabbedFigure && (Shift & ssLeft) == 0) {
        ReleaseGrabbedFigure();
        host_.Invalidate();
    }
    // 2.
    if (Editing() && right) return;
    // 3.
    Y = GuidedY(X, Y);
    // 4. The band.
    if (DownX != NoPress && !Editing() && (host_.MagnifierDown() || right)) {
        // While a band is being pulled the rest of the move is skipped, so readouts, figures and
        // scrolling stand still. ZoomBand tells MouseUp to zoom even when the magnifier is not
        // down.
        host_.SetBand(true, NormalisedBand(DownX, DownY, X, Y));
        LastX = X;
        LastY = Y;
        ZoomBand = true;
        // The magnifier can get here with no button held, when the release did not arrive; the
        // press is then ended and the band hidden.
        if ((Shift & (ssLeft | ssRight)) == 0) {
            DownX = NoPress;
            host_.SetBand(false, {});
        }
        return;
    }
    // 5.
    if (Editing()) host_.SetCursorShape(ChartCursor::MultiDrag);
    // 6.
    MousePrice = EmptyValue;
    // While editing, the price is also taken above and below the chart, so a figure can be dragged
    // past its edge.
    if ((Y >= r.Top && Y <= r.Bottom) || Editing()) MousePrice = ReadoutPriceAt(Y);
    // 7.
    TTime_Set* s = History();
    // Ctx.FindDynamic needs no test of its own, because History returns a series only when it is
    // set.
    if (s && Ctx.Profile && !IsEmptyValue(Ctx.Profile->GetLBC()) && Ctx.FindDynamic->TableComputed) {
        std::string text;
        try {
            if (!IsEmptyValue(MouseMoment)) text = FullText(*s, MouseMoment);
        } catch (const std::exception&) {
        }
        host_.ShowCursorReadouts(X, Y, MousePrice, text, anyButton);
    }
    // 8.
    if (GrabbedFigure && !GrabbedFigure->Locked && s) {
        const TRect& d = Ctx.DeleteSquare;
        // The right and bottom edges are outside, so an empty square is never hit. Reaching the
        // square deletes an unlocked figure during the move, without waiting for the release.
        if (X >= d.Left && X < d.Right && Y >= d.Top && Y < d.Bottom) {
            TPrimitiveAbstract* figure = GrabbedFigure;
            GrabbedFigure = nullptr;
            s->DeletePrimitive(figure);
            host_.Invalidate();
        }
    }
    // 9.
    MouseMoment = MomentAt(X);
    MouseBarIndex = -1;
    if (ActiveCursorSwitch && Editing() && s && !IsEmptyValue(MouseMoment))
        MouseBarIndex = s->IndexOfTime(0, MouseMoment);
    // 10. A right-button band that leaves the chart ends there.
    if (DownX != NoPress && right && Ctx.View &&
        ((!IsEmptyValue(MouseMoment) && MouseMoment < Ctx.View->ViewTMin) || Y > Ctx.ChartHeight - 21 ||
         Y <= 10)) {
        // The band is finished as if the button had been released here. The real release then
        // finds DownX at NoPress and returns early. With a ChartHeight of 400 this happens below Y
        // = 379 or at Y = 10 and above.
        MouseUp(mbRight, ssRight, X, Y);
        DownX = NoPress;
        return;
    }
    // 11.
    if (GrabbedFigure && !IsEmptyValue(MousePrice) && !IsEmptyValue(MouseMoment)) {
        GrabbedFigure->DragTo(Shift, FigurePriceAt(Y), TimeAxis() ? MouseMoment : FractionalBarAt(X));
        host_.Invalidate();
    }
    // 12. to 14.
    UpdateStatusBar();
    // 15. Drag-scroll.
    if (host_.PointerDown() && !IsEmptyValue(DragAnchor) && X != DragX && !ZoomBand && !Editing() &&
        !ForwardedMouseUp && Ctx.View && Ctx.FindDynamic)
        DragScroll(X);
    // 16.
    if (DrawnFigure && !DrawnFigure->IsComplete() && !IsEmptyValue(MousePrice) &&
        !IsEmptyValue(MouseMoment)) {
        DrawnFigure->TrackMouse(AxisKind(), FigurePriceAt(Y), TimeAxis() ? MouseMoment : FractionalBarAt(X));
        host_.Invalidate();
    }
    // 17.
    if (ForwardedMouseMove) ForwardedMouseMove({0, X, Y, Shift});
}

// --- release ---

void TChartMouse::SelectOrMark(int Shift, int X)
{
    (void)Shift;
    TFindDynamic& fd = *Ctx.FindDynamic;
    const TTime_Set& s = fd.TimeSet;
    const bool barAxis = !TimeAxis();
    const bool enoughBars = !barAxis || s.BarTimes.Count() > 5;
    // The distance between press and release tells a range selection from a click, which sets a
    // level mark instead.
    if (std::abs(LastX - DownX) >= ClickTolerance) {
        if (!enoughBars) return;
        if (barAxis) SetLevelMark(LevelMark, -1, LevelMark.Kind, EmptyValue);
        int a = GridIndexAt(DownX), b = GridIndexAt(LastX);
        if (a > b) std::swap(a, b);
        // The ends were put in order above, so pulling left or right selects the same range, cut
        // to the indices 1 to BarCount.
        LevelMark.First = std::max(a, 1);
        LevelMark.Last = std::min(b, fd.BarCount());
        if (fd.TableComputed) host_.Broadcast(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    } else if (fd.TableComputed && !DrawnFigure && enoughBars) {
        // On the bar axis the mark snaps to the moment of the nearest entry; on the time axis it
        // keeps the exact moment under the mouse.
        const double t = barAxis ? s.BarTimes.GetItem(BarEntryAt(X)) : MomentAt(X);
        SetLevelMark(LevelMark, fd.ScaleIndexOfT(t), 0, t);
        host_.Broadcast(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    }
}

void TChartMouse::Zoom()
{
    TFindDynamic& fd = *Ctx.FindDynamic;
    TViewedInterval& v = *Ctx.View;
    if (TimeAxis()) {
        int a = std::clamp(GridIndexAt(DownX), 1, std::max(fd.BarCount(), 1));
        int b = std::clamp(GridIndexAt(LastX), 1, std::max(fd.BarCount(), 1));
        if (a > b) std::swap(a, b);
        // At least three indices must remain: 10 to 12 zooms, 10 to 11 leaves the view as it was.
        if (b - a >= 2) {
            // The old range is pushed before SetTimeAxisView overwrites it; the bar axis branch
            // records nothing.
            if (Ctx.ViewHistory) Ctx.ViewHistory->Push(v.ViewFirstIdx, v.ViewLastIdx);
            SetTimeAxisView(v, fd, a, b);
        }
    } else {
        int a = BarEntryAt(DownX), b = BarEntryAt(LastX);
        if (a > b) std::swap(a, b);
        if (b - a >= 2) SetBarAxisView(v, fd, a, b);
    }
    ViewChanged();
    host_.Invalidate();
    ZoomBand = false;
}

void TChartMouse::PlaceLbc()
{
    const TTime_Set& s = Ctx.FindDynamic->TimeSet;
    if (!Ctx.Profile) return;
    double t = EmptyValue;
    if (TimeAxis())
        t = MomentAt(DownX);
    else if (s.BarTimes.Count() >= 2)
        t = s.BarTimes.GetItem(BarEntryAt(DownX));
    // Both ends of the history are needed for the clamp below, by which a press beyond the last
    // bar gives the last bar's moment.
    if (IsEmptyValue(t) || IsEmptyValue(s.FirstTime) || IsEmptyValue(s.LastTime)) return;
    t = std::clamp(t, s.FirstTime, s.LastTime);
    // The session moves it and tells every window; a chart without a session only places it.
    if (Ctx.Session)
        Ctx.Session->PlaceLbc(t, TLbcNotice::ModelWindows);
    else
        Ctx.Profile->SetLBC(t);
    host_.ShowLbcStatus();
}

void TChartMouse::MouseUp(int Button, int Shift, int X, int Y)
{
    // 1. and 2.
    DragAnchor = EmptyValue;
    // The release point is stored before Y is guided; selection and zoom measure from DownX to
    // LastX.
    LastX = X;
    LastY = Y;
    Y = GuidedY(X, Y);
    TTime_Set* s = History();
    // 3. A right click opens the pop-up menu.
    if (Button == mbRight && DownX != NoPress && std::abs(LastX - DownX) < ClickTolerance) {
        // The press is ended before the menu opens, so moves that arrive meanwhile do not pull a
        // band.
        DownX = NoPress;
        host_.SetBand(false, {});
        std::string caption = "Set LBC at ";
        if (s && s->Count() >= 2 && !IsEmptyValue(s->FirstTime) && !IsEmptyValue(s->LastTime)) {
            // A missing mouse moment falls back to the last bar, and the clamp keeps the moment
            // offered within the history.
            const double t = IsEmptyValue(MouseMoment) ? s->LastTime : MouseMoment;
            PopupMoment = std::clamp(t, s->FirstTime, s->LastTime);
            caption += s->DateTimeText(1, true, PopupMoment, false, true, 0);
        }
        if (s && s->Loaded) host_.ShowPopupMenu(X, Y, caption);
        host_.InvalidateBoth();
        return;
    }
    // 4.
    if (DownX == NoPress) return;
    // 5.
    const bool wasEditing = Editing();
    // Editing was read just above because FigureClick and ReleaseGrabbedFigure can end it, and the
    // release that finishes an edit must neither zoom nor place the LBC.
    host_.SetCursorShape(ChartCursor::Default);
    FigureClick(1, X, Y);
    ReleaseGrabbedFigure();
    if (s && Ctx.FindDynamic && Ctx.View) {
        // 6. Selection or level mark.
        if (host_.PointerDown() && !host_.LbcToolDown()) SelectOrMark(Shift, X);
        // 7. Zoom.
        if ((host_.MagnifierDown() || ZoomBand) && !wasEditing && (TimeAxis() || s->BarTimes.Count() > 5))
            Zoom();
        // 8. The LBC tool sets the LBC at the press point.
        if (host_.LbcToolDown() && !wasEditing) PlaceLbc();
    }
    // 9.
    if (ForwardedMouseUp) ForwardedMouseUp({Button, X, Y, Shift});
    // 10. The press is over: no band either.
    DownX = NoPress;
    // DownX is reset only now because selection, zoom and PlaceLbc all read the press point.
    host_.SetBand(false, {});
    host_.InvalidateBoth();
    // 11.
    host_.RefreshInformationWindow();
}

} // namespace qv
