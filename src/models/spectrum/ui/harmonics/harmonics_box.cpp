/*
 * Draws a set of curves, the sum of the ticked ones and a target function over one shared range of
 * bars, First to Last. Curves, CurveColours and the rows of CheckListBox1 run in parallel by
 * index, and AddCurve extends them together. Ticking a row rebuilds Sum and repaints; buttons and
 * drags change First and Last and repaint. AddCurve leaves Sum alone, so RebuildSum has to be
 * called once the curves are in. Showing the window sets the range to the full length, which is
 * taken from the data present at that moment.
 */
#include "models/spectrum/ui/harmonics/harmonics_box.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace qv {

namespace {

// Passes mouse positions on to the window. The button is not reported, so a drag works the same
// with any of them.
class THarmonicsPaintBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    std::function<void(int, int)> OnDown, OnMove, OnUp;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnDown) OnDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMove) OnMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnUp) OnUp(e->position().toPoint().x(), e->position().toPoint().y());
    }
};

// Sets the object name and returns the widget with its own type, so that creating, naming and
// assigning fit in one expression.
template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Cuts a part out of Frame. L, T, R and B are positions on a scale from 1 to 100 on which {1, 1,
// 100, 100} stands for the whole Frame.
TRect Part(const TRect& Frame, int L, int T, int R, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, R, B}, Frame, out);
    return out;
}

// Shares its name with the Qt namespace. Both work side by side because the lookup of a name
// before :: ignores functions, so Qt::Checked still means the namespace.
QColor Qt(platform::TColor c)
{
    return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

} // namespace

TSS_S29NN_Gr::TSS_S29NN_Gr(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Harmonics Box"));
    // Closing also deletes the form, so it has to be created with new, and pointers to it must not
    // be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(700, 450);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "[ ]");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "<->");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", ">-<");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">>");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<<");
    BitBtn1 = Named(new QPushButton(QStringLiteral("Save"), this), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Save as Time Series"));
    // The element type is spelled out because the buttons have different classes, from which a
    // plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10,
                                                      SpeedButton11, BitBtn1})
        tools->addWidget(w);
    tools->addStretch();
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Target Function"), this), "CheckBox2");
    CheckBox2->setChecked(true);
    CheckBox3 = Named(new QCheckBox(QStringLiteral("Price Chart"), this), "CheckBox3");
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Show Harmonics"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox3, CheckBox1})
        tools->addWidget(w);
    root->addLayout(tools);
    auto* middle = new QHBoxLayout;
    auto* box = new THarmonicsPaintBox(this);
    PaintBox1 = Named(box, "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    PaintBox1->setMouseTracking(true);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    box->OnDown = [this](int x, int y) { MouseDown(x, y); };
    box->OnMove = [this](int x, int y) { MouseMove(x, y); };
    box->OnUp = [this](int x, int y) { MouseUp(x, y); };
    middle->addWidget(PaintBox1, 1);
    CheckListBox1 = Named(new QListWidget(this), "CheckListBox1");
    CheckListBox1->setFixedWidth(200);
    CheckListBox1->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { background: rgb(165, 255, 255); color: red; }"));
    middle->addWidget(CheckListBox1);
    root->addLayout(middle, 1);

    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    // The numbers are those in the buttons' names; Step translates them.
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { Step(7); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { Step(9); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { Step(10); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { Step(11); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    // A changed tick changes the sum, so Sum is rebuilt before the repaint is queued.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        RebuildSum();
        PaintBox1->update();
    });
    // The current row's curve is drawn thicker, so a new selection needs a repaint but no new sum.
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { PaintBox1->update(); });
}

platform::TColor TSS_S29NN_Gr::CurveColour(int i)
{
    static constexpr platform::TColor colours[] = {platform::clRed, platform::clBlue, platform::clBlack,
                                                   platform::clLime, platform::clFuchsia};
    // The colours repeat after five curves. The second step keeps negative numbers in range, since
    // % keeps the sign in C++: -1 gives -1, then 4, clFuchsia; 7 gives 2, clBlack.
    return colours[static_cast<std::size_t>(((i % 5) + 5) % 5)];
}

void TSS_S29NN_Gr::AddCurve(const TOrvuDoubleList& Curve, const std::string& Line)
{
    // Taken before push_back, so it is the new curve's own index.
    const int i = static_cast<int>(Curves.size());
    Curves.push_back(Curve);
    CurveColours.push_back(CurveColour(i));
    // Setting the flags, tick and colour would otherwise emit itemChanged and run RebuildSum for
    // each of them.
    const QSignalBlocker quiet(CheckListBox1);
    auto* item = new QListWidgetItem(QString::fromLatin1(Line.data(), static_cast<qsizetype>(Line.size())),
                                     CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setForeground(Qt(CurveColours.back()));
}

// The length of the longest list among the target and the curves, or 0 when they are empty.
// Shorter lists simply end earlier.
int TSS_S29NN_Gr::BarCount() const
{
    int n = Target.Count();
    for (const TOrvuDoubleList& c : Curves)
        n = std::max(n, c.Count());
    return n;
}

// Turns a bar index counted from 0 into a time by spreading the bars evenly between the series'
// first and last bar, which are counted from 1. With times 100 and 200 and 11 bars, index 5 gives
// 150. Without a series the index itself is returned.
double TSS_S29NN_Gr::TimeOfIndex(double i) const
{
    if (!AstroSeries) return i;
    const int n = BarCount();
    const double t1 = AstroSeries->TOfIndex(1), t2 = AstroSeries->TOfIndex(AstroSeries->BarCount());
    // With one bar or none the division by n - 1 has no meaning, so the start time is returned.
    return n <= 1 ? t1 : t1 + (t2 - t1) * i / (n - 1);
}

void TSS_S29NN_Gr::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Runs at each show event, so a zoomed range returns to the full one when the window is shown
    // again.
    FormShow();
}

void TSS_S29NN_Gr::FormShow()
{
    First = 0;
    // With no data the range is 0 to 0 instead of ending at -1.
    Last = std::max(0, BarCount() - 1);
}

void TSS_S29NN_Gr::SpeedButton8Click()
{
    FormShow();
    PaintBox1->update();
}

void TSS_S29NN_Gr::Step(int Button)
{
    // A number other than 7, 9 or 10 shifts left; the constructor passes 11 for that.
    const ViewRangeStep step = Button == 7    ? ViewRangeStep::ZoomOut
                               : Button == 9  ? ViewRangeStep::ZoomIn
                               : Button == 10 ? ViewRangeStep::ShiftRight
                                              : ViewRangeStep::ShiftLeft;
    StepViewRange(step, First, Last, BarCount());
    PaintBox1->update();
}

// Adds up the ticked curves bar by bar. Sum gets one value for each bar up to BarCount, and 0
// where nothing contributes, so its indices match those of the curves.
void TSS_S29NN_Gr::RebuildSum()
{
    Sum.Clear();
    const int n = BarCount();
    for (int k = 0; k < n; ++k) {
        double v = 0;
        for (int i = 0; i < static_cast<int>(Curves.size()); ++i) {
            // A curve without a row counts as unticked, which also keeps item(i) from being null.
            if (i >= CheckListBox1->count() || CheckListBox1->item(i)->checkState() != Qt::Checked) continue;
            const TOrvuDoubleList& c = Curves[static_cast<std::size_t>(i)];
            // Empty values and bars past a curve's end are left out: 2, an empty value and -0.5
            // add up to 1.5.
            if (k < c.Count() && !IsEmptyValue(c.GetItem(k))) v += c.GetItem(k);
        }
        Sum.Add(v);
    }
}

TRect TSS_S29NN_Gr::PlotRect() const
{
    // The space below 75 is left for the time scale. The rectangle follows the box's present size,
    // so painting and MouseUp agree after a resize.
    return Part(TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, 3, 3, 97, 75);
}

TRect TSS_S29NN_Gr::UpperRect() const
{
    // With the harmonics shown, the target and the sum get the upper part and HarmonicsRect the
    // lower, with a gap between 48 and 52; otherwise they get the whole plot.
    return CheckBox1->isChecked() ? Part(PlotRect(), 1, 1, 100, 48) : PlotRect();
}

TRect TSS_S29NN_Gr::HarmonicsRect() const
{
    return Part(PlotRect(), 1, 52, 100, 100);
}

void TSS_S29NN_Gr::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int W = PaintBox1->width(), H = PaintBox1->height();
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, W, H);
    const TRect plot = PlotRect(), upper = UpperRect();
    // The harmonics.
    if (CheckBox1->isChecked()) {
        const TRect area = HarmonicsRect();
        std::vector<const TOrvuDoubleList*> ticked;
        for (int i = 0; i < static_cast<int>(Curves.size()); ++i)
            if (i < CheckListBox1->count() && CheckListBox1->item(i)->checkState() == Qt::Checked)
                ticked.push_back(&Curves[static_cast<std::size_t>(i)]);
        double lo = 0, hi = 0;
        // One range is taken over the ticked curves and the visible bars and used for each curve
        // below, so their heights can be compared.
        GetDoubleListsRange(ticked, First, Last, lo, hi);
        Canvas.brush.Color = platform::RGBColor(234, 230, 226);
        Canvas.FillRect(area.Left, area.Top, area.Right, area.Bottom);
        for (int i = 0; i < static_cast<int>(Curves.size()); ++i) {
            if (i >= CheckListBox1->count() || CheckListBox1->item(i)->checkState() != Qt::Checked) continue;
            Canvas.pen.Color = CurveColours[static_cast<std::size_t>(i)];
            Canvas.pen.Width = i == CheckListBox1->currentRow() ? 3 : 1;
            DrawRangeScaled(Curves[static_cast<std::size_t>(i)], Canvas, area, First, Last, lo, hi);
        }
        // The zero line is drawn only when zero lies strictly inside the range: -2 to 3 gives -6
        // and a line, 0 to 3 gives 0 and none.
        if (lo * hi < 0) {
            Canvas.pen.Color = platform::clBlack;
            Canvas.pen.Width = 1;
            // Bottom comes before Top because pixel rows grow downwards while values grow upwards.
            const int y = ValueToPixel(area.Bottom, area.Top, lo, hi, 0);
            Canvas.MoveTo(area.Left, y);
            Canvas.LineTo(area.Right, y);
        }
    }
    // The target and the sum.
    if (CheckBox2->isChecked()) {
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 2;
        DrawRange(Target, Canvas, upper, First, Last);
    }
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 2;
    // Drawn after the target, so the red sum lies on top where they cross.
    DrawRange(Sum, Canvas, upper, First, Last);
    Canvas.pen.Width = 1;
    // The time scale and the LBC below the plot.
    if (AstroSeries) {
        const TRect scale{plot.Left, plot.Bottom, plot.Right, H};
        const double t1 = TimeOfIndex(First), t2 = TimeOfIndex(Last);
        // A range of a single bar spans no time, so neither the scale nor the LBC line is drawn
        // for it.
        if (t2 > t1) {
            AstroSeries->DrawTimeScale(Canvas, scale, t1, t2);
            if (Profile) Profile->DrawLBCLine(Canvas, plot, t1, t2);
        }
    }
    // The drag rectangle.
    if (PressX != -10000) {
        // This mode inverts the pixels underneath, which keeps the frame visible on any curve or
        // background. It comes last so that nothing paints over it, and the normal pen and brush
        // are then restored.
        Canvas.pen.Mode = platform::PenMode::Not;
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.Rectangle(std::min(PressX, CurrentX), std::min(PressY, CurrentY), std::max(PressX, CurrentX),
                         std::max(PressY, CurrentY));
        Canvas.pen.Mode = platform::PenMode::Copy;
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }
}

void TSS_S29NN_Gr::MouseDown(int X, int Y)
{
    PressX = CurrentX = X;
    PressY = CurrentY = Y;
}

void TSS_S29NN_Gr::MouseMove(int X, int Y)
{
    if (PressX == -10000) return;
    CurrentX = X;
    CurrentY = Y;
    PaintBox1->update();
}

void TSS_S29NN_Gr::MouseUp(int X, int)
{
    if (PressX == -10000) return;
    const TRect plot = PlotRect();
    // Here ValueToPixel runs the other way, from pixel to bar: with First 0, Last 100 and a plot
    // from x = 20 to 220, x = 120 gives bar 50.
    int a = ValueToPixel(First, Last, plot.Left, plot.Right, PressX);
    int b = ValueToPixel(First, Last, plot.Left, plot.Right, X);
    // The mouse may be pressed or released beside the plot, so both ends are limited to the
    // visible bars.
    a = std::clamp(a, First, Last);
    b = std::clamp(b, First, Last);
    if (a > b) std::swap(a, b);
    PressX = -10000;
    // A click or a short drag must not zoom: bars 20 to 30 leave the range alone, 20 to 31 become
    // the new one.
    if (b - a > 10) {
        First = a;
        Last = b;
    }
    PaintBox1->update();
}

void TSS_S29NN_Gr::FillSavePoints(TDD_SaveTimeSeries& Form) const
{
    Form.Points.Clear();
    // Saves the whole sum, not just the visible bars, and leaves out empty values.
    for (int i = 0; i < Sum.Count(); ++i)
        if (!IsEmptyValue(Sum.GetItem(i))) Form.Points.Add(TimeOfIndex(i), Sum.GetItem(i), 0);
    // This is an address, not a copy, so the object behind it must exist for as long as the form
    // uses it.
    if (AstroSeries) Form.TimeZone = &AstroSeries->TimeSet.TimeZone();
}

void TSS_S29NN_Gr::BitBtn1Click()
{
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, "Harmonics Box"));
    // The points have to be in place before the form is shown and run. RunModal blocks, so the
    // form lives until the dialog has ended and is then deleted.
    FillSavePoints(*form);
    form->FormShow();
    platform::RunModal(*form);
}

void TSS_S29NN_Gr::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // Because of WA_DeleteOnClose this also schedules the form's deletion, so the method
        // returns at once and does not pass the message to the base class.
        close();
        return;
    }
    platform::Form::OnMessage(message, wParam, lParam);
}

} // namespace qv
