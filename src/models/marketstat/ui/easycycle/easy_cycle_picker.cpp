/*
 * Lets the user mark one period of a cycle on a price chart and turns it into an event definition.
 * PickEasyCycleWindow runs the form modally and reads the result from Pick, the state that the
 * mouse handlers, the view buttons and the painting share. The paint box's mouse events come in
 * through eventFilter; press, move and release work on OriginX, where -9999 means that no drag is
 * on. SyncPick copies the controls into Pick and has to run before pixels are mapped or DataRange
 * is asked. A timer keeps the buttons that need a picked cycle in step with it.
 */
#include "models/marketstat/ui/easycycle/easy_cycle_picker.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "models/marketstat/ui/easycycle/cycle_marks.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

using platform::Named;

namespace {

// Share of the visible width by which MoveView moves an edge. Widening moves both edges outwards,
// so a view 100 wide asks for 113; narrowing asks for 87; a shift moves both by 6.5 and keeps the
// width.
constexpr double ViewStep = 0.065;
constexpr std::uint8_t CloseSlot = 3;

// Cuts a full-width horizontal band out of the client area. The percents are positions on a grid
// from 1 to 100, not from 0, so 1 to 50 is the upper half and 75 to 100 the lowest quarter.
TRect Band(const TRect& Client, int TopPercent, int BottomPercent)
{
    TRect r;
    MapRect(TRect{1, 1, 100, 100}, TRect{1, TopPercent, 100, BottomPercent}, Client, r);
    return r;
}

} // namespace

TWW_EdEv_PickCycle::TWW_EdEv_PickCycle(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle("Duvo Duzod");
    resize(700, 480);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* bar = new QHBoxLayout;
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    const auto tool = [&](const char* Name, const char* Text, bool Checkable) {
        auto* b = Named(new QToolButton(this), Name);
        b->setText(Text);
        b->setCheckable(Checkable);
        // Just the checkable buttons join the exclusive group, so one of Draw, Zoom and Shift is
        // down at a time while the view buttons stay plain push buttons.
        if (Checkable) modes->addButton(b);
        bar->addWidget(b);
        return b;
    };
    SpeedButton1 = tool("SpeedButton1", "Draw Cycle", true);
    SpeedButton2 = tool("SpeedButton2", "Zoom", true);
    SpeedButton3 = tool("SpeedButton3", "Shift Cycle", true);
    SpeedButton1->setChecked(true);
    SpeedButton4 = tool("SpeedButton4", "<->", false);
    SpeedButton5 = tool("SpeedButton5", ">-<", false);
    SpeedButton6 = tool("SpeedButton6", ">>", false);
    SpeedButton7 = tool("SpeedButton7", "<<", false);
    SpeedButton8 = tool("SpeedButton8", "[ ]", false);
    ComboBoxViewTime = Named(new QComboBox(this), "ComboBoxViewTime");
    ComboBoxViewTime->addItems({"Time", "Bar"});
    bar->addWidget(ComboBoxViewTime);
    Panel2 = Named(new QLabel(this), "Panel2");
    Panel2->setMinimumWidth(140);
    bar->addWidget(Panel2);
    bar->addStretch();
    left->addLayout(bar);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking Qt reports moves only while a button is down. The read-out under the
    // pointer needs the others too, and so does PaintBox1MouseMove, which ends a drag at the first
    // move without a held button.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& C) { PaintBox1Paint(C); };
    Overlay = new platform::TrackingOverlay(PaintBox1);
    left->addWidget(PaintBox1, 1);
    Label1 = Named(new QLabel("Drag mouse to create cycle", this), "Label1");
    left->addWidget(Label1);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* view = Named(new QGroupBox("View", this), "GroupBox1");
    auto* vl = new QVBoxLayout(view);
    CheckBox1 = Named(new QCheckBox("Cycles Bottom", view), "CheckBox1");
    CheckBox2 = Named(new QCheckBox("Cycles Top", view), "CheckBox2");
    CheckBox3 = Named(new QCheckBox("Cycles Beginning", view), "CheckBox3");
    CheckBox4 = Named(new QCheckBox("Cycles Half Way", view), "CheckBox4");
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
        vl->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    }
    vl->addWidget(Named(new QLabel("Mouse Action", view), "Label2"));
    ComboBox1 = Named(new QComboBox(view), "ComboBox1");
    ComboBox1->addItems({"Pick up Top", "Pick up Bottom", "Pick up Beginning", "Pick up Half Way"});
    vl->addWidget(ComboBox1);
    right->addWidget(view);
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    right->addWidget(BitBtn1);
    right->addStretch();
    Panel1 = Named(new QLabel(this), "Panel1");
    right->addWidget(Panel1);
    top->addLayout(right);

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // The cycle was marked under the feature and the axis chosen at that time, so a change of
    // either combo box drops it rather than reading it under the new choice.
    const auto clearCycle = [this] {
        Pick.Clear();
        PaintBox1->update();
    };
    connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this, clearCycle);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, clearCycle);
    // Switching the mode toggles two buttons, the one going down and the one coming up. The
    // handler asks SpeedButton3 for its state instead of using the signal's argument, so the last
    // of the two signals leaves the right cursor.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        connect(b, &QToolButton::toggled, this, [this] {
            PaintBox1->setCursor(SpeedButton3->isChecked() ? Qt::PointingHandCursor : Qt::CrossCursor);
        });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    // The signs are the directions of the left and the right edge: -1, +1 widens, +1, -1 narrows,
    // and equal signs shift the view later or earlier.
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { MoveView(-1, +1); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { MoveView(+1, -1); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { MoveView(+1, +1); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { MoveView(-1, -1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Timer1Timer();
}

TWW_EdEv_PickCycle::~TWW_EdEv_PickCycle() = default;

// Brings the choices of the two combo boxes and the paint box's width into Pick. An unset combo
// box (index -1) counts as the first feature, and the width is at least 1 so that mapping over it
// has no zero range.
void TWW_EdEv_PickCycle::SyncPick()
{
    Pick.Feature = std::max(0, ComboBox1->currentIndex());
    Pick.BarView = ComboBoxViewTime->currentIndex() == 1;
    Pick.Width = std::max(1, PaintBox1->width());
}

// Gives the limits that a view may reach and the size of one bar in the units of the current axis:
// bar numbers with a span of 1, or times with the series' bar period. It goes by Pick.BarView, so
// SyncPick comes first. With no series or an empty one it returns false and leaves the three
// results untouched.
bool TWW_EdEv_PickCycle::DataRange(double& Lo, double& Hi, double& Span) const
{
    if (!Series || Series->TimeSet.Count() < 1) return false;
    const TTime_Set& h = Series->TimeSet;
    if (Pick.BarView) {
        Lo = 1;
        // The last usable bar number is one less than the count: 251 entries give 250. With no
        // entries the maximum keeps Hi at 1, never below Lo.
        Hi = std::max(1, h.BarTimes.Count() - 1);
        Span = 1;
    } else {
        Lo = h.Bar(1)->Time;
        Hi = h.Bar(h.Count())->Time;
        Span = h.BarPeriod;
    }
    return true;
}

void TWW_EdEv_PickCycle::FormShow()
{
    {
        // Blocked, because a changed index would run clearCycle through the connected signals.
        const QSignalBlocker a(ComboBoxViewTime), b(ComboBox1);
        ComboBoxViewTime->setCurrentIndex(0);
        ComboBox1->setCurrentIndex(0);
    }
    OriginX = -9999;
    SpeedButton8Click();
    Timer1->SetEnabled(true);
}

void TWW_EdEv_PickCycle::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Qt sends a show event at later shows as well; starting over there would throw away the view
    // the user has set.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

// Sets the whole data range on both axes, not just on the visible one, so that a later switch
// between time and bar finds a full view ready.
void TWW_EdEv_PickCycle::SpeedButton8Click()
{
    if (!Series || Series->TimeSet.Count() < 1) return;
    const TTime_Set& h = Series->TimeSet;
    Pick.ViewFrom = h.Bar(1)->Time;
    Pick.ViewTo = h.Bar(h.Count())->Time;
    Pick.ViewBarsFrom = 1;
    Pick.ViewBarsTo = std::max(1, h.BarTimes.Count() - 1);
    PaintBox1->update();
}

void TWW_EdEv_PickCycle::MoveView(int Sign1, int Sign2)
{
    SyncPick();
    double lo = 0, hi = 0, span = 0;
    if (!DataRange(lo, hi, span)) return;
    if (Pick.BarView) {
        // The bar limits are integers while MoveViewRange works on doubles by reference, so it
        // gets copies. They are written back only when it returns true; a refused move leaves the
        // view as it was.
        double a = Pick.ViewBarsFrom, b = Pick.ViewBarsTo;
        const double s = b - a;
        if (!MoveViewRange(a, b, a + Sign1 * ViewStep * s, b + Sign2 * ViewStep * s, lo, hi, span, true))
            return;
        Pick.ViewBarsFrom = static_cast<int>(a);
        Pick.ViewBarsTo = static_cast<int>(b);
    } else {
        const double s = Pick.ViewTo - Pick.ViewFrom;
        if (!MoveViewRange(Pick.ViewFrom, Pick.ViewTo, Pick.ViewFrom + Sign1 * ViewStep * s,
                           Pick.ViewTo + Sign2 * ViewStep * s, lo, hi, span, false))
            return;
    }
    PaintBox1->update();
}

// Polled, since the pick changes in several places (drawing, shifting, a changed combo box) and
// none of them touches the buttons.
void TWW_EdEv_PickCycle::Timer1Timer()
{
    BitBtn1->setEnabled(Pick.HasCycle());
    SpeedButton3->setEnabled(Pick.HasCycle());
}

void TWW_EdEv_PickCycle::BitBtn1Click()
{
    SetModalResult(platform::mrOk);
}

// Toggles the four edges of the rectangle between the origin and the current point. A second call
// with the same corners takes the rectangle away again, so a caller must toggle before it changes
// the corners and once more afterwards. The minimum and maximum let the drag run in any direction.
void TWW_EdEv_PickCycle::ToggleRubber()
{
    const int l = std::min(OriginX, CurrentX), r = std::max(OriginX, CurrentX);
    const int t = std::min(OriginY, CurrentY), b = std::max(OriginY, CurrentY);
    Overlay->ToggleHorizontal(t, l, r);
    Overlay->ToggleHorizontal(b, l, r);
    Overlay->ToggleVertical(l, t, b);
    Overlay->ToggleVertical(r, t, b);
}

void TWW_EdEv_PickCycle::PaintBox1MouseDown(int X, int Y)
{
    SyncPick();
    OriginX = CurrentX = X;
    OriginY = CurrentY = Y;
    if (SpeedButton1->isChecked()) Pick.Pick(X, X);
    // The first move begins by toggling these same corners again, so the pair has to be started
    // here.
    if (!SpeedButton3->isChecked()) ToggleRubber();
}

void TWW_EdEv_PickCycle::PaintBox1MouseMove(int X, int Y, bool Held)
{
    SyncPick();
    if (Series) {
        const TTime_Set& h = Series->TimeSet;
        double t = Pick.MomentAt(X);
        // In bar view the pixel is first turned into a bar position, which the series then
        // converts to the time shown in the read-out.
        if (Pick.BarView)
            t = h.PositionToTime(true, static_cast<double>(ValueToPixel(Pick.ViewBarsFrom, Pick.ViewBarsTo, 0,
                                                                        Pick.Width, X)));
        Panel1->setText(platform::ToUnicode(h.DateTimeTextFull(0, false, false, false, false, t)));
    }
    if (!Pick.HasCycle())
        Panel2->clear();
    else if (Pick.BarView)
        Panel2->setText(platform::ToUnicode(
            "Period= " + TrimShort(FormatFloatText("%9.5f", Pick.PeriodBars())) + " bars"));
    else
        Panel2->setText(platform::ToUnicode("Period= " + DurationToText(1, Pick.PeriodDays())));
    // From here on it is drag work; the read-outs above are refreshed with or without a drag.
    if (OriginX == -9999) return;
    const bool rubber = !SpeedButton3->isChecked();
    if (rubber) ToggleRubber();
    CurrentX = X;
    CurrentY = Y;
    if (rubber) ToggleRubber();
    if (SpeedButton1->isChecked()) {
        Pick.Pick(OriginX, X);
        PaintBox1->update();
    } else if (SpeedButton3->isChecked() && Held && Pick.HasCycle()) {
        Pick.Shift(X);
        PaintBox1->update();
    }
    // A move without a button ends the drag. In the draw and shift modes this is the place where
    // it ends, as PaintBox1MouseUp returns early there; the pick has already taken this last
    // position above.
    if (!Held) {
        if (rubber) ToggleRubber();
        OriginX = -9999;
    }
}

// Finishes a zoom; the other modes leave at once. The band is cleared before the data is checked,
// so it goes even when the view cannot change.
void TWW_EdEv_PickCycle::PaintBox1MouseUp(int X, int)
{
    if (!SpeedButton2->isChecked()) return;
    SyncPick();
    // A move without a held button may already have ended the drag and wiped the origin; the last
    // known position then stands in for it.
    const int x0 = OriginX == -9999 ? CurrentX : OriginX;
    if (OriginX != -9999) {
        Overlay->Clear();
        OriginX = -9999;
    }
    double lo = 0, hi = 0, span = 0;
    if (!DataRange(lo, hi, span)) return;
    const double w = Pick.Width;
    if (Pick.BarView) {
        // ValueToPixel is used the other way round here, from pixel to bar: with bars 1 to 201 in
        // view over 400 pixels, x0 = 100 gives 1 + 200 * 100 / 400 = 51. A drag to the left gives
        // a > b, hence the swap below.
        double a = ValueToPixel(Pick.ViewBarsFrom, Pick.ViewBarsTo, 0, w, x0);
        double b = ValueToPixel(Pick.ViewBarsFrom, Pick.ViewBarsTo, 0, w, X);
        if (a > b) std::swap(a, b);
        double from = Pick.ViewBarsFrom, to = Pick.ViewBarsTo;
        if (!MoveViewRange(from, to, a, b, lo, hi, span, true)) return;
        Pick.ViewBarsFrom = static_cast<int>(from);
        Pick.ViewBarsTo = static_cast<int>(to);
    } else {
        double a = Pick.MomentAt(x0), b = Pick.MomentAt(X);
        if (a > b) std::swap(a, b);
        if (!MoveViewRange(Pick.ViewFrom, Pick.ViewTo, a, b, lo, hi, span, false)) return;
    }
    PaintBox1->update();
}

void TWW_EdEv_PickCycle::PaintBox1Paint(platform::Canvas& Canvas)
{
    SyncPick();
    const TRect client{0, 0, PaintBox1->width(), PaintBox1->height()};
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
    const TRect bars = Band(client, 1, 50), curve = Band(client, 50, 75), axis = Band(client, 75, 100);
    Canvas.brush.Color = platform::RGBColor(255, 255, 0);
    Canvas.FillRect(curve.Left, curve.Top, curve.Right, curve.Bottom);
    if (Series && Series->TimeSet.Count() > 0) {
        TTime_Set& h = Series->TimeSet;
        // CalcRangesInPeriod overwrites the visible ranges in the series itself, which the picker
        // does not own. The keeper has to exist before that call and live to the end of the
        // painting of the bars.
        const TVisibleRangesKeeper keep(h);
        const TChartLook look = ProgramChartLook();
        const int last = h.BarTimes.Count() - 1;
        // The time branch works on the view as it is. The bar branch needs at least one usable
        // bar, because std::clamp requires its lower limit 1 not to exceed last.
        if (!Pick.BarView) {
            h.CalcRangesInPeriod(true, Pick.ViewFrom, Pick.ViewTo, 10000.0);
            PaintBars(h, Canvas, bars, axis, h.SlotColor[CloseSlot], h.SlotColor2[CloseSlot], Pick.ViewFrom,
                      Pick.ViewTo, 0, 10000.0, look);
            Series->DrawTimeScale(Canvas, axis, Pick.ViewFrom, Pick.ViewTo);
        } else if (last >= 1) {
            const int a = std::clamp(Pick.ViewBarsFrom, 1, last), b = std::clamp(Pick.ViewBarsTo, 1, last);
            h.CalcRangesInPeriod(true, h.BarTimes.GetItem(a), h.BarTimes.GetItem(b), 10000.0);
            PaintBarsByIndex(h, Canvas, bars, axis, h.SlotColor[CloseSlot], h.SlotColor2[CloseSlot],
                             Pick.ViewBarsFrom, Pick.ViewBarsTo, 0, 10000.0, look);
            DrawTimeScaleForBars(h, Canvas, axis, Pick.ViewBarsFrom, Pick.ViewBarsTo, nullptr, look);
        }
    }
    if (!Pick.HasCycle()) return;
    const double L = Pick.ViewFrom, R = Pick.ViewTo, P = Pick.T2 - Pick.T1;
    Canvas.pen.Width = 1;
    // The flags go in the order top, bottom, beginning, half way, so CheckBox2 comes before
    // CheckBox1.
    DrawFeatureMarks(
        Canvas, client.Left, client.Right, client.Top, client.Bottom, L, R, Pick.T1, P,
        {CheckBox2->isChecked(), CheckBox1->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()});
    // The curve divides by the period and spreads the view over the width, so a zero period or an
    // empty view draws the marks alone.
    if (P == 0 || !(R > L)) return;
    Canvas.pen.Color = platform::RGBColor(0, 128, 128);
    Canvas.pen.Width = 2;
    const auto y = [&](int x) {
        const double t = L + (R - L) * (x - client.Left) / std::max(1, client.Right - client.Left);
        // The phase is 90 degrees at T1, which puts a crest there. With T1 = 10 and P = 4, t = 12
        // gives 90 + 180 = 270 degrees, the sine is -1 and the point lies on the band's lower
        // edge.
        const double v = std::sin((90 + 360 * (t - Pick.T1) / P) * std::numbers::pi / 180);
        return ValueToPixel(curve.Bottom, curve.Top, -1, 1, v);
    };
    Canvas.MoveTo(client.Left, y(client.Left));
    for (int x = client.Left; x <= client.Right; x += 2)
        Canvas.LineTo(x, y(x));
    Canvas.pen.Width = 1;
}

// Mouse events of the paint box are handled here and reported as consumed; its other events,
// painting among them, go on to the base class. The position is read through a lambda so that the
// cast happens just in the mouse cases.
bool TWW_EdEv_PickCycle::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        // The event is a mouse event only in the cases of the mouse.
        const auto at = [Event] { return static_cast<const QMouseEvent*>(Event)->position().toPoint(); };
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            PaintBox1MouseDown(at().x(), at().y());
            return true;
        case QEvent::MouseMove:
            PaintBox1MouseMove(at().x(), at().y(),
                               static_cast<const QMouseEvent*>(Event)->buttons() &
                                   (Qt::LeftButton | Qt::RightButton));
            return true;
        case QEvent::MouseButtonRelease:
            PaintBox1MouseUp(at().x(), at().y());
            return true;
        default:
            break;
        }
    }
    return platform::Form::eventFilter(Watched, Event);
}

// The form lives on the stack and borrows the caller's objects for the length of the modal run.
// Definition is asked only after OK, so a cancelled dialog never reaches Def; its own result
// decides whether the pick gave an event.
bool PickEasyCycleWindow(TFindDynamic& Series, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile,
                         TEventDef& Def)
{
    TWW_EdEv_PickCycle w;
    platform::TakeMainFormFont(w);
    w.Series = &Series;
    w.PriceEvents = PriceEvents;
    w.Profile = Profile;
    const int result = platform::RunModal(w);
    return result == platform::mrOk && w.Pick.Definition(Def);
}

} // namespace qv
