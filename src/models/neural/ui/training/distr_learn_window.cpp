/*
 * Runs the modal window that edits one training regime: Edit binds the regime's importance list,
 * loads the controls and, after OK, copies kind, bar count and memory back. FindDynamic, Profile
 * and TimeAxis have to be set before Edit, which takes the editor's first view from the series'
 * bar count. The editor keeps its view as the bar numbers FirstBar..LastBar, and MomentOfIndex
 * turns them into moments for painting as well as for the mouse, so a change to that mapping must
 * serve both. Mouse events of the paint box arrive through eventFilter, and zoom and shift
 * requests all pass through SetShownRange, which alone decides whether a view is accepted.
 */
#include "models/neural/ui/training/distr_learn_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/double_list.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/net/training_regime.hpp"
#include "models/neural/ui/training/regime_frame.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

// A code other than 0 and 1 falls into the default and gets the full red of code 2.
platform::TColor ImportanceColor(int Code)
{
    switch (Code) {
    case 0:
        return platform::RGBColor(209, 209, 207);
    case 1:
        return platform::RGBColor(255, 191, 189);
    default:
        return platform::RGBColor(255, 0, 0);
    }
}

TMM_NN_DistrLearn::TMM_NN_DistrLearn(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(TrainingRegimeCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(620, TrainingRegimeHeightWithoutEditor);
    auto* top = new QVBoxLayout(this);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    for (const char* name : RegimeKindNames)
        ComboBox1->addItem(QString::fromLatin1(name));
    top->addWidget(ComboBox1);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto* bars = new QHBoxLayout(Panel1);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(new QLabel(QStringLiteral("Use Last"), Panel1));
    SpinEdit1 = platform::MakeSpin(Panel1, "SpinEdit1", 7, 10000000, 1000);
    bars->addWidget(SpinEdit1);
    bars->addWidget(new QLabel(QStringLiteral("Price Bars"), Panel1));
    PanelDuration = Named(new QLabel(Panel1), "PanelDuration");
    bars->addWidget(PanelDuration, 1);
    top->addWidget(Panel1);

    Panel2 = Named(new QWidget(this), "Panel2");
    auto* memory = new QHBoxLayout(Panel2);
    memory->setContentsMargins(0, 0, 0, 0);
    memory->addWidget(new QLabel(QStringLiteral("Stock Market Memory"), Panel2));
    FloatEdit1 = Named(new QDoubleSpinBox(Panel2), "FloatEdit1");
    FloatEdit1->setRange(1, 1000);
    FloatEdit1->setDecimals(3);
    memory->addWidget(FloatEdit1);
    memory->addStretch();
    top->addWidget(Panel2);

    Panel3 = Named(new QWidget(this), "Panel3");
    auto* editor = new QVBoxLayout(Panel3);
    editor->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption, bool checkable) {
        b = Named(new QPushButton(QString::fromLatin1(caption), Panel3), name);
        b->setCheckable(checkable);
        tools->addWidget(b);
    };
    button(SpeedButtonSet, "SpeedButtonSet", "Set", true);
    button(SpeedButtonZoom, "SpeedButtonZoom", "Zoom", true);
    // The mode buttons and the importance buttons sit in two separate exclusive groups, so exactly
    // one of each stays down and the mode can change without losing the chosen code.
    auto* modes = new QButtonGroup(this);
    modes->addButton(SpeedButtonSet);
    modes->addButton(SpeedButtonZoom);
    SpeedButtonSet->setChecked(true);
    button(SpeedButtonDe, "SpeedButtonDe", "De-Emphasize", true);
    button(SpeedButtonReg, "SpeedButtonReg", "Regular", true);
    button(SpeedButtonEmp, "SpeedButtonEmp", "Emphasize", true);
    auto* codes = new QButtonGroup(this);
    codes->addButton(SpeedButtonDe);
    codes->addButton(SpeedButtonReg);
    codes->addButton(SpeedButtonEmp);
    SpeedButtonEmp->setChecked(true);
    button(SpeedButtonSetAll, "SpeedButtonSetAll", "Set All to", false);
    button(SpeedButtonFull, "SpeedButtonFull", "[]", false);
    button(SpeedButtonZoomOut, "SpeedButtonZoomOut", "<>", false);
    button(SpeedButtonZoomIn, "SpeedButtonZoomIn", "><", false);
    button(SpeedButtonLeft, "SpeedButtonLeft", "<", false);
    button(SpeedButtonRight, "SpeedButtonRight", ">", false);
    editor->addLayout(tools);
    PanelCursor = Named(new QLabel(Panel3), "PanelCursor");
    editor->addWidget(PanelCursor);
    PaintBox1 = Named(new TFlickerFreePaintBox(Panel3), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends move events only while a button is held, and the moment under the
    // pointer would not follow a free pointer.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    // The rectangle spans the widget's full width, the same width IndexOfX and EditorMouseMove
    // divide by, so a pixel means the same bar in painting and in mouse handling.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintEditor(canvas, {0, 0, sender->width(), sender->height()});
    };
    editor->addWidget(PaintBox1, 1);
    top->addWidget(Panel3, 1);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddModalOkCancelRow(this, top, ok, cancel);
    BitBtn1 = ok;
    BitBtn2 = cancel;

    // Connected only after the items were added and all panels exist: adding the first item
    // already moves the combo box from index -1 to 0, and the handler would then reach panels that
    // are still null.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateDuration(); });
    connect(SpeedButtonSetAll, &QPushButton::clicked, this, [this] { SetAllClick(); });
    connect(SpeedButtonFull, &QPushButton::clicked, this, [this] { FullView(); });
    connect(SpeedButtonZoomOut, &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(SpeedButtonZoomIn, &QPushButton::clicked, this, [this] { ZoomIn(); });
    connect(SpeedButtonRight, &QPushButton::clicked, this, [this] { ShiftRight(); });
    connect(SpeedButtonLeft, &QPushButton::clicked, this, [this] { ShiftLeft(); });
    FormCreated();
    // The page decides the height, whatever size was stored.
    ComboBox1Change();
}

// Without a series the count is 0, which PaintEditor and SetShownRange treat as nothing to show.
int TMM_NN_DistrLearn::BarCount() const
{
    return FindDynamic != nullptr ? FindDynamic->BarCount() : 0;
}

// Importance points into Regime itself, not to a copy, so Regime has to stay alive as long as the
// window can paint or edit.
bool TMM_NN_DistrLearn::Edit(TTrainingRegime& Regime)
{
    Importance = &Regime.Importance;
    ChooseItem(ComboBox1, Regime.Kind);
    SpinEdit1->setValue(Regime.LastBars);
    FloatEdit1->setValue(Regime.MarketMemory);
    FirstBar = 1;
    LastBar = BarCount();
    // Called directly because the combo box sends no change signal when the regime's kind is the
    // one already selected; panels, height and duration must be right in that case too.
    ComboBox1Change();
    if (platform::RunModal(*this) != platform::mrOk) return false;
    // The clamp keeps the value within the five kinds before it is narrowed to a byte.
    Regime.Kind = static_cast<std::uint8_t>(std::clamp(PageIndex(), 0, 4));
    Regime.LastBars = SpinEdit1->value();
    Regime.MarketMemory = FloatEdit1->value();
    return true;
}

void TMM_NN_DistrLearn::ComboBox1Change()
{
    // A combo box with no selection reports -1, which is shown as page 0.
    pageIndex_ = std::max(0, ComboBox1->currentIndex());
    Panel1->setVisible(pageIndex_ == 1 || pageIndex_ == 2);
    PanelDuration->setVisible(pageIndex_ == 1);
    Panel2->setVisible(pageIndex_ == 3);
    Panel3->setVisible(pageIndex_ == 4);
    const int height = pageIndex_ == 4 ? TrainingRegimeHeightWithEditor : TrainingRegimeHeightWithoutEditor;
    // A minimum height left on the window would keep resize from shrinking it when the editor page
    // is left.
    setMinimumHeight(0);
    resize(width(), height);
    UpdateDuration();
}

// Estimates the duration from the average bar length of the whole series, not from the last bars
// themselves. With 2000 bars spanning 100 days, 1000 bars give 1000 * 100 / 2000 = 50 days. An
// empty series clears the label, which also avoids a division by zero.
void TMM_NN_DistrLearn::UpdateDuration()
{
    if (FindDynamic == nullptr || FindDynamic->TimeSet.Count() < 1) {
        PanelDuration->clear();
        return;
    }
    const TTime_Set& s = FindDynamic->TimeSet;
    const double span = s.Bar(s.Count())->Time - s.Bar(1)->Time;
    const long double days = static_cast<long double>(SpinEdit1->value()) * span / s.Count() / OneDayJC;
    PanelDuration->setText(QString::fromStdString(DurationToText(0, days).substr(0, 25)));
}

// For codes 2, 2, 0 the result is 1 from index 0 and 2 from index 2. With no list or an index
// outside it, Index comes back unchanged, so the loop in DrawImportanceBands still moves forward.
int TMM_NN_DistrLearn::RunEnd(int Index) const
{
    if (Importance == nullptr || Index < 0 || Index >= static_cast<int>(Importance->size())) return Index;
    const std::int32_t code = (*Importance)[static_cast<std::size_t>(Index)];
    int j = Index;
    while (j + 1 < static_cast<int>(Importance->size()) &&
           (*Importance)[static_cast<std::size_t>(j + 1)] == code)
        ++j;
    return j;
}

// Walks the list run by run, so each stretch of equal codes is one rectangle. Codes 0, 0, 1, 2, 2
// give two bands, for moments 0-1 and 3-4; the lone moment in the middle leaves the background
// showing.
void TMM_NN_DistrLearn::DrawImportanceBands(platform::Canvas& Canvas, const TRect& Rect, double T1,
                                            double T2) const
{
    if (Importance == nullptr || TimeAxis == nullptr || T2 <= T1) return;
    // List and axis may differ in length; only indexes present in both are used.
    const int n = std::min(static_cast<int>(Importance->size()), TimeAxis->Count());
    const double period = FindDynamic != nullptr ? FindDynamic->TimeSet.BarPeriod : 0.0;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    for (int i = 0; i < n;) {
        // RunEnd knows only the importance list, so its result is cut back to the last index that
        // the time axis has as well.
        const int j = std::min(RunEnd(i), n - 1);
        const double a = TimeAxis->GetItem(i), b = TimeAxis->GetItem(j);
        // The overlap test relies on the axis being in ascending order: a is the run's earliest
        // moment and b its latest.
        if (j > i && b >= T1 && a <= T2) {
            // Clamping lets a run that starts before T1 or ends after T2 fill up to the edge
            // instead of painting outside the rectangle.
            const int x1 =
                std::clamp(ValueToPixel(Rect.Left, Rect.Right, T1, T2, a - period), Rect.Left, Rect.Right);
            const int x2 =
                std::clamp(ValueToPixel(Rect.Left, Rect.Right, T1, T2, b + period), Rect.Left, Rect.Right);
            Canvas.brush.Color = ImportanceColor((*Importance)[static_cast<std::size_t>(i)]);
            Canvas.FillRect(x1, Rect.Top, x2, Rect.Bottom);
        }
        i = j + 1;
    }
}

// Spreads the bar numbers evenly from TMin (bar 1) to TMax (last bar); it does not look up a bar's
// own time. Of 101 bars, index 51 lies at (51 - 1) / 100, exactly halfway. Fractional indexes are
// allowed, and indexes outside the series extrapolate. One bar or none gives TMin, which keeps n -
// 1 from being zero.
double TMM_NN_DistrLearn::MomentOfIndex(double Index) const
{
    if (FindDynamic == nullptr) return 0.0;
    const int n = BarCount();
    if (n <= 1) return FindDynamic->TMin;
    return FindDynamic->TMin + (FindDynamic->TMax - FindDynamic->TMin) * (Index - 1) / (n - 1);
}

void TMM_NN_DistrLearn::PaintEditor(platform::Canvas& Canvas, const TRect& R) const
{
    // The background is filled before the early returns, so an editor without data is blank white
    // rather than showing old pixels.
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (FindDynamic == nullptr || BarCount() < 2) return;
    TTime_Set& history = FindDynamic->TimeSet;
    const double T1 = MomentOfIndex(FirstBar), T2 = MomentOfIndex(LastBar);
    if (T2 <= T1) return;
    history.CalcRangesInPeriod(true, T1, T2, 10000.0);
    const int h = R.Bottom - R.Top;
    const bool volume = history.ShownSlots.test(4);
    // At a height of 400 the bands take 300..400. With the volume slot shown, prices take 0..200
    // and volume 200..300; without it, prices take 0..300.
    const TRect bands{R.Left, R.Top + h * 75 / 100, R.Right, R.Bottom};
    DrawImportanceBands(Canvas, bands, T1, T2);
    const TRect price{R.Left, R.Top, R.Right, R.Top + h * (volume ? 50 : 75) / 100};
    if (volume)
        PaintSlotLine(history, Canvas, TRect{R.Left, price.Bottom, R.Right, bands.Top}, 4,
                      static_cast<platform::TColor>(history.SlotColor[4]),
                      static_cast<platform::TColor>(history.SlotColor2[4]), SlotPolyline, T1, T2, 0, -1,
                      10000.0);
    if (PriceChartViewOption)
        PaintBars(history, Canvas, price, TRect{}, static_cast<platform::TColor>(history.SlotColor[3]),
                  static_cast<platform::TColor>(history.SlotColor2[3]), T1, T2, 0, 10000.0,
                  ProgramChartLook());
    FindDynamic->DrawTimeScale(Canvas, bands, T1, T2);
    // The LBC line needs a profile, a non-empty LBC and a moment inside the view; it crosses all
    // areas from top to bottom.
    if (Profile != nullptr && !IsEmptyValue(Profile->GetLBC())) {
        const double lbc = Profile->GetLBC();
        if (lbc >= T1 && lbc <= T2) {
            const int x = ValueToPixel(R.Left, R.Right, T1, T2, lbc);
            Canvas.pen = platform::Pen{platform::clBlack};
            Canvas.MoveTo(x, R.Top);
            Canvas.LineTo(x, R.Bottom);
        }
    }
    // Drawn last so that it lies over bars and bands. The corners are sorted because a drag may
    // run in either direction.
    if (DragX1 != NoDrag)
        Canvas.DrawFocusRect(std::min(DragX1, DragX2), std::min(DragY1, DragY2), std::max(DragX1, DragX2),
                             std::max(DragY1, DragY2));
}

// Rounds to the nearest bar: X = 0 is FirstBar and X = width is LastBar. With bars 1..101 on 500
// pixels, X = 250 gives 1 + 250 * 100 / 500 = 51. A drag that leaves the box yields numbers beyond
// the view.
int TMM_NN_DistrLearn::IndexOfX(int X) const
{
    const int w = std::max(1, PaintBox1->width());
    return static_cast<int>(std::lround(FirstBar + static_cast<double>(X) * (LastBar - FirstBar) / w));
}

void TMM_NN_DistrLearn::EditorMouseDown(int X, int Y)
{
    DragX1 = DragX2 = X;
    DragY1 = DragY2 = Y;
}

void TMM_NN_DistrLearn::EditorMouseMove(int X, int Y)
{
    if (DragX1 != NoDrag) {
        DragX2 = X;
        DragY2 = Y;
        PaintBox1->update();
    }
    if (FindDynamic == nullptr) return;
    const int w = std::max(1, PaintBox1->width());
    // The same mapping as IndexOfX but unrounded, so the displayed moment moves smoothly between
    // bars.
    const double t = MomentOfIndex(FirstBar + static_cast<double>(X) * (LastBar - FirstBar) / w);
    PanelCursor->setText(
        QString::fromStdString(FindDynamic->TimeSet.DateTimeTextFull(0, false, true, false, false, t)));
    // Stored before the broadcast because the message carries no moment (both parameters are 0); a
    // receiver has to find the new value already in place.
    ChartCursorMoment = t;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

// Ends the drag and applies it by mode. A release without a preceding press is ignored, and a drag
// from right to left is put in ascending order, which SetShownRange needs.
void TMM_NN_DistrLearn::EditorMouseUp(int X, int /*Y*/)
{
    if (DragX1 == NoDrag) return;
    int i1 = IndexOfX(DragX1), i2 = IndexOfX(X);
    if (i1 > i2) std::swap(i1, i2);
    // Cleared only after IndexOfX has read it, and before the repaint, so that the focus rectangle
    // disappears.
    DragX1 = NoDrag;
    if (SpeedButtonZoom->isChecked()) {
        SetShownRange(i1, i2);
    } else if (Importance != nullptr && TimeAxis != nullptr) {
        const double t1 = MomentOfIndex(i1), t2 = MomentOfIndex(i2);
        const int code = PressedCode();
        const int n = std::min(static_cast<int>(Importance->size()), TimeAxis->Count());
        for (int i = 0; i < n; ++i) {
            const double t = TimeAxis->GetItem(i);
            // The product is zero or negative just when t lies between t1 and t2, ends included:
            // for 10 and 20, t = 15 gives 5 * -5 = -25, while t = 25 gives 15 * 5 = 75.
            if ((t - t1) * (t - t2) <= 0) (*Importance)[static_cast<std::size_t>(i)] = code;
        }
    }
    PaintBox1->update();
}

int TMM_NN_DistrLearn::PressedCode() const
{
    if (SpeedButtonDe->isChecked()) return 0;
    if (SpeedButtonReg->isChecked()) return 1;
    return 2;
}

// Overwrites the whole list, including moments outside the shown range.
void TMM_NN_DistrLearn::SetAllClick()
{
    if (Importance != nullptr) std::fill(Importance->begin(), Importance->end(), PressedCode());
    PaintBox1->update();
}

// Each end is trimmed to the series on its own, then the width is checked. A view narrower than
// six bars is refused and the old one stays, so callers need no checks of their own.
bool TMM_NN_DistrLearn::SetShownRange(int First, int Last)
{
    First = std::max(First, 1);
    Last = std::min(Last, BarCount());
    if (Last - First < 5) return false;
    FirstBar = First;
    LastBar = Last;
    PaintBox1->update();
    return true;
}

void TMM_NN_DistrLearn::FullView()
{
    SetShownRange(1, BarCount());
}

void TMM_NN_DistrLearn::ZoomOut()
{
    // At least one bar per side; at a width of 5, 0.065 * 5 rounds to 0 and the view could not
    // grow again.
    const int z = std::max(1, static_cast<int>(std::lround(0.065 * (LastBar - FirstBar))));
    SetShownRange(FirstBar - z, LastBar + z);
}

// Bars 1..101 become 7..95, as 6 are taken from each side. Here the step may be 0: from a width of
// 8 down, the view stays as it is.
void TMM_NN_DistrLearn::ZoomIn()
{
    const int s = static_cast<int>(std::lround(0.06 * (LastBar - FirstBar)));
    SetShownRange(FirstBar + s, LastBar - s);
}

// Moves by 6 percent of the width, at least one bar. At the end of the series only the last bar is
// held back, so the view gets narrower: of 200 bars, 150..200 becomes 153..200.
void TMM_NN_DistrLearn::ShiftRight()
{
    const int s = std::max(1, static_cast<int>(std::lround(0.06 * (LastBar - FirstBar))));
    SetShownRange(FirstBar + s, LastBar + s);
}

void TMM_NN_DistrLearn::ShiftLeft()
{
    const int s = std::max(1, static_cast<int>(std::lround(0.06 * (LastBar - FirstBar))));
    SetShownRange(FirstBar - s, LastBar - s);
}

// Positions are relative to PaintBox1, as the handlers expect. The event is passed on to the base
// class in every case, so handling it here does not swallow it. The second press of a double click
// has its own event type and starts no drag.
bool TMM_NN_DistrLearn::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        const auto* m = dynamic_cast<QMouseEvent*>(Event);
        if (m != nullptr) {
            const QPoint p = m->position().toPoint();
            if (Event->type() == QEvent::MouseButtonPress)
                EditorMouseDown(p.x(), p.y());
            else if (Event->type() == QEvent::MouseMove)
                EditorMouseMove(p.x(), p.y());
            else if (Event->type() == QEvent::MouseButtonRelease)
                EditorMouseUp(p.x(), p.y());
        }
    }
    return TOrvuFontForm::eventFilter(Watched, Event);
}

} // namespace qv
