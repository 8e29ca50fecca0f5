/*
 * Shows the distribution of one value kind over a chosen stretch of the history, and a correlation
 * matrix of several kinds. The first show fills the lists, sets the interval to the whole history
 * and calls Calculate, which gathers the bars of the interval and leaves everything for display in
 * Result. PaintBox1Paint draws from Result and from the distribution held by the price events, so
 * a changed input needs Calculate first and a repaint after it. Dragging over the strip on the
 * third tab moves IntervalFrom and IntervalTo and goes through the same two steps. The correlation
 * matrix stands apart: it is built on a button press and ignores the interval.
 */
#include "models/marketstat/ui/statistics/statistics_window.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/distributed_list.hpp"
#include "core/lists/double_list.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "prices/events/price_events.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

using platform::Named;

namespace {

// The strip's mouse, handed to the window.
class StripMouse : public QObject
{
public:
    // The watched box is the parent, so Qt deletes the filter together with it and the window need
    // not keep a pointer.
    StripMouse(TWWQV_Stat& W, QWidget* Box) : QObject(Box), w_(W) {}

protected:
    // Returning false lets the box handle the event as well. Positions are relative to the box,
    // which is what MomentAtX expects. The second press of a double click arrives as a different
    // event type, so it starts no drag and its release finds none to finish.
    bool eventFilter(QObject*, QEvent* E) override
    {
        const auto* m = dynamic_cast<QMouseEvent*>(E);
        if (!m) return false;
        const QPoint p = m->position().toPoint();
        if (E->type() == QEvent::MouseButtonPress) w_.PaintBox2MouseDown(p.x(), p.y());
        if (E->type() == QEvent::MouseMove)
            w_.PaintBox2MouseMove(p.x(), p.y(), (m->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0);
        if (E->type() == QEvent::MouseButtonRelease) w_.PaintBox2MouseUp(p.x(), p.y());
        return false;
    }

private:
    TWWQV_Stat& w_;
};

// The distribution of kind K, or a scratch one when the price events hold none.
TOrvuDoubleDistributedListCentral& Distribution(TPrice_Ev_TTime_Set* Events, int K)
{
    // One scratch list serves every fallback call and is emptied before it is returned. Nothing
    // left in it by one caller reaches the next, but a reference kept from an earlier fallback
    // call is emptied too. A kind of -1, meaning no choice in the combo box, also ends up here.
    static TOrvuDoubleDistributedListCentral scratch;
    if (Events && K >= 0 && K < static_cast<int>(Events->Levels.size()))
        return Events->Levels[static_cast<std::size_t>(K)];
    scratch.Clear();
    return scratch;
}

// Entries of 1e10 and above count as no value, so a list made up only of such entries is treated
// like an empty one, and PaintBox1Paint then falls back on the sample.
bool HoldsValues(const TOrvuSingleList& D)
{
    for (int i = 0; i < D.Count(); ++i)
        if (D.GetItem(i) < 1e10) return true;
    return false;
}

} // namespace

// Builds the three tabs and connects the signals last, once the controls have their starting
// values. The lists of value kinds stay empty here; FormShow fills them when the window is first
// shown, after the creator has set AstroSeries and PriceEvents.
TWWQV_Stat::TWWQV_Stat(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Stat"));
    setWindowTitle(QStringLiteral("Statistics"));
    resize(553, 600);
    auto* root = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl1);

    // "Statistic".
    auto* sheet1 = Named(new QWidget, "TabSheet1");
    PageControl1->addTab(sheet1, QStringLiteral("Statistic"));
    auto* s1 = new QVBoxLayout(sheet1);
    auto* panel1 = Named(new QWidget(sheet1), "Panel1");
    panel1->setFixedHeight(203);
    s1->addWidget(panel1);
    auto* p1 = new QVBoxLayout(panel1);
    auto* group1 = Named(new QGroupBox(QStringLiteral("Distribution For"), panel1), "GroupBox1");
    auto* g1 = new QVBoxLayout(group1);
    ComboBox1 = Named(new QComboBox(group1), "ComboBox1");
    g1->addWidget(ComboBox1);
    p1->addWidget(group1);
    auto* row = new QHBoxLayout;
    p1->addLayout(row);
    row->addWidget(Named(new QLabel(QStringLiteral("Covers"), panel1), "Label4"));
    SpinEdit3 = platform::MakeSpin(panel1, "SpinEdit3", 50, 100, 97);
    row->addWidget(SpinEdit3);
    row->addWidget(Named(new QLabel(QStringLiteral("%"), panel1), "Label5"));
    row->addWidget(Named(new QLabel(QStringLiteral("Bins amount"), panel1), "Label3"));
    SpinEdit2 = platform::MakeSpin(panel1, "SpinEdit2", 2, 500, 50);
    row->addWidget(SpinEdit2);
    row->addWidget(Named(new QLabel(QStringLiteral("Max Fuzzy Grade"), panel1), "Label2"));
    SpinEdit1 = platform::MakeSpin(panel1, "SpinEdit1", 1, 20, 1);
    row->addWidget(SpinEdit1);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("N"), panel1), "CheckBox1");
    CheckBox1->setStyleSheet(QStringLiteral("color: #ff0000;"));
    CheckBox1->setToolTip(QStringLiteral("Normal distribution"));
    row->addWidget(CheckBox1);

    PageControl2 = Named(new QTabWidget(sheet1), "PageControl2");
    PageControl2->setTabPosition(QTabWidget::West);
    s1->addWidget(PageControl2, 1);
    auto* sheet3 = Named(new QWidget, "TabSheet3");
    PageControl2->addTab(sheet3, QStringLiteral("Histogram"));
    auto* s3 = new QVBoxLayout(sheet3);
    PaintBox1 = Named(new TFlickerFreePaintBox(sheet3), "PaintBox1");
    PaintBox1->OnPaint = [this](QWidget* Box, platform::Canvas& C) {
        PaintBox1Paint(C, TRect{0, 0, Box->width(), Box->height()});
    };
    s3->addWidget(PaintBox1, 1);
    Panel3 = Named(new QLabel(sheet3), "Panel3");
    Panel2 = Named(new QLabel(sheet3), "Panel2");
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    for (QLabel* l : {Panel3, Panel2}) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("background: #ffff80;")); // colour 8454143
        s3->addWidget(l);
    }
    auto* sheet4 = Named(new QWidget, "TabSheet4");
    PageControl2->addTab(sheet4, QStringLiteral("Data"));
    auto* s4 = new QVBoxLayout(sheet4);
    ListBox1 = Named(new QListWidget(sheet4), "ListBox1");
    s4->addWidget(ListBox1);

    // "Correlation Matrix".
    auto* sheet2 = Named(new QWidget, "TabSheet2");
    PageControl1->addTab(sheet2, QStringLiteral("Correlation Matrix"));
    auto* s2 = new QVBoxLayout(sheet2);
    auto* group2 = Named(new QGroupBox(QStringLiteral("Choose Indicators"), sheet2), "GroupBox2");
    auto* g2 = new QVBoxLayout(group2);
    CheckListBox1 = Named(new QListWidget(group2), "CheckListBox1");
    CheckListBox1->setFont(platform::WidgetFont("Arial"));
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    g2->addWidget(CheckListBox1);
    s2->addWidget(group2, 1);
    auto* panel4 = Named(new QWidget(sheet2), "Panel4");
    auto* p4 = new QHBoxLayout(panel4);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Calculate"), panel4), "BitBtn1");
    p4->addWidget(BitBtn1);
    p4->addWidget(Named(new QLabel(QStringLiteral("Critical r="), panel4), "Label1"));
    NumInp1 = Named(new QDoubleSpinBox(panel4), "NumInp1");
    NumInp1->setRange(0.1, 0.9);
    NumInp1->setDecimals(3);
    NumInp1->setSingleStep(0.05);
    NumInp1->setValue(0.5);
    p4->addWidget(NumInp1);
    s2->addWidget(panel4);
    auto* gridRow = new QHBoxLayout;
    StringGrid1 = Named(new QTableWidget(sheet2), "StringGrid1");
    StringGrid1->horizontalHeader()->setDefaultSectionSize(55);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The grid and the group beside it stay hidden until BitBtn1Click has results to put in them.
    StringGrid1->hide();
    gridRow->addWidget(StringGrid1, 1);
    GroupBox3 = Named(new QGroupBox(QStringLiteral("Highest Correlation between .."), sheet2), "GroupBox3");
    GroupBox3->setFixedWidth(204);
    auto* g3 = new QVBoxLayout(GroupBox3);
    ListBox2 = Named(new QListWidget(GroupBox3), "ListBox2");
    g3->addWidget(ListBox2);
    GroupBox3->hide();
    gridRow->addWidget(GroupBox3);
    s2->addLayout(gridRow, 1);

    // "Analyzed Interval".
    auto* sheet5 = Named(new QWidget, "TabSheet5");
    PageControl1->addTab(sheet5, QStringLiteral("Analyzed Interval"));
    auto* s5 = new QVBoxLayout(sheet5);
    auto* panel5 = Named(new QWidget(sheet5), "Panel5");
    panel5->setFixedHeight(185);
    auto* p5 = new QVBoxLayout(panel5);
    PaintBox2 = Named(new TFlickerFreePaintBox(panel5), "PaintBox2");
    // Without tracking, Qt sends move events only while a button is held, and the moment under the
    // pointer in Panel6 would not follow a plain hover.
    PaintBox2->setMouseTracking(true);
    PaintBox2->OnPaint = [this](QWidget* Box, platform::Canvas& C) {
        PaintBox2Paint(C, TRect{0, 0, Box->width(), Box->height()});
    };
    PaintBox2->installEventFilter(new StripMouse(*this, PaintBox2));
    p5->addWidget(PaintBox2, 1);
    BitBtn2 = Named(new QPushButton(QStringLiteral("All"), panel5), "BitBtn2");
    p5->addWidget(BitBtn2);
    s5->addWidget(panel5);
    Panel6 = Named(new QLabel(sheet5), "Panel6");
    s5->addWidget(Panel6);
    s5->addStretch(1);

    // The guard keeps a control that changes before the first show from calculating with an empty
    // kind list and an interval not yet set.
    const auto recalc = [this] {
        if (!shown_) return;
        Calculate();
        PaintBox1->update();
    };
    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // FormShow does not fire it; FormShow calls Calculate itself.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, recalc);
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, recalc);
    connect(SpinEdit3, qOverload<int>(&QSpinBox::valueChanged), this, recalc);
    // The number of bins and the normal curve's check box are read only while painting, so a
    // repaint is enough and Result stays valid.
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { PaintBox1->update(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TWWQV_Stat::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Later shows skip FormShow and so keep the chosen kind, the ticks and the interval.
    if (!shown_) FormShow();
}

// Bars are numbered from 1. Without a history both FirstMoment and LastMoment give 0, and
// PaintBox2Paint then leaves the strip blank because first is not below last.
double TWWQV_Stat::FirstMoment() const
{
    if (!AstroSeries || AstroSeries->TimeSet.Count() == 0) return 0;
    return AstroSeries->TimeSet.Bar(1)->Time;
}

double TWWQV_Stat::LastMoment() const
{
    if (!AstroSeries || AstroSeries->TimeSet.Count() == 0) return 0;
    return AstroSeries->TimeSet.Bar(AstroSeries->TimeSet.Count())->Time;
}

// Row k of both lists stands for value kind k. Calculate and BitBtn1Click use the row number
// directly as the kind, so sorting, skipping or inserting rows would pair names with the wrong
// values.
void TWWQV_Stat::FormShow()
{
    ComboBox1->clear();
    CheckListBox1->clear();
    for (int k = 0; k < ValueKindCount; ++k) {
        ComboBox1->addItem(platform::ToUnicode(ValueKindNames[static_cast<std::size_t>(k)]));
        auto* item =
            new QListWidgetItem(platform::ToUnicode(ValueKindShortNames[static_cast<std::size_t>(k)]));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        CheckListBox1->addItem(item);
    }
    ComboBox1->setCurrentIndex(3); // Close
    IntervalFrom = FirstMoment();
    IntervalTo = LastMoment();
    // An anchor x of -10000 means that no drag is under way; the mouse handlers and PaintBox2Paint
    // all test for exactly this number.
    DragAnchor.setX(-10000);
    shown_ = true;
    Calculate();
}

// Rebuilds Result, the data list and the two text lines from the current controls and interval. It
// does not repaint the histogram: callers after the first show follow it with PaintBox1->update().
void TWWQV_Stat::Calculate()
{
    StatisticsSettings s;
    s.MaxFuzzyGrade = SpinEdit1->value();
    s.Covers = SpinEdit3->value();
    const int kind = ComboBox1->currentIndex();
    if (AstroSeries) {
        const TTime_Set& history = AstroSeries->TimeSet;
        for (int i = 1; i <= history.Count(); ++i) {
            const TSingle_Time_Set* bar = history.Bar(i);
            // Both ends of the interval belong to it, so the full interval from FirstMoment to
            // LastMoment keeps the first and the last bar.
            if (bar->Time < IntervalFrom || bar->Time > IntervalTo) continue;
            s.BarTexts.push_back(history.DateTimeTextFull(0, false, false, true, false, bar->Time));
            // Text and value are pushed together, so entry i of both lists is the same bar. With
            // no kind chosen the value is 1e10, the mark for no value.
            s.BarValues.push_back(kind >= 0 ? bar->GetValue(kind) : 1e10);
        }
    }
    Result = CalculateStatistics(s, Distribution(PriceEvents, kind));
    ListBox1->clear();
    for (const std::string& line : Result.DataLines)
        ListBox1->addItem(platform::ToUnicode(line));
    Panel3->setText(platform::ToUnicode(Result.Texts.Panel3));
    Panel2->setText(platform::ToUnicode(Result.Texts.Panel2));
}

void TWWQV_Stat::PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // An empty range, as before any usable result, would leave the mappings below nothing to
    // divide by; only the white background remains.
    if (!(Result.RangeLow < Result.RangeHigh)) return;
    const TRect frame{1, 1, 100, 100};
    TRect h{};
    // The layout is given on a grid from 1 to 100 and mapped to the real size. The histogram takes
    // rows 2 to 70 and the value scale rows 70 to 100; both use columns 2 to 98, so a value has
    // the same x in each.
    MapRect(frame, TRect{2, 2, 98, 70}, Client, h);
    const int kind = ComboBox1->currentIndex();
    const TOrvuDoubleDistributedListCentral& d = Distribution(PriceEvents, kind);
    // Grade 1 draws no bands. A grade of 3 walks g from -3 to 3, seven boundaries with 0 as the
    // centre.
    const int grade = SpinEdit1->value();

    // The fuzzy-grade bands, then their boundary lines over them (so that the centre one shows its
    // three pixels).
    if (grade != 1) {
        struct Line
        {
            int X;
            std::uint32_t Colour;
            int Width;
        };
        // The boundaries are collected while the bands are filled and drawn afterwards, since a
        // later band would paint over part of a wide line.
        std::vector<Line> lines;
        int previous = h.Left;
        for (int g = -grade; g <= grade; ++g) {
            const double b = d.Cell(grade, g);
            // A boundary on or outside the edge of the range is skipped, and the next one inside
            // continues the band from the same previous x. The fills meet without overlap only if
            // the cells rise with g.
            if (!(b > Result.RangeLow && b < Result.RangeHigh)) continue;
            // Centre and lower boundaries share one colour ramp, upper ones have their own. The
            // ramp runs to grade + 1, so with grade 3 the outermost boundary sits at position 3 of
            // 4 and does not reach the end colour.
            const std::uint32_t colour =
                g > 0 ? InterpolateColor(0xFF00FF, 0x0000FF, 0, grade + 1, g)
                      : InterpolateColor(0x808000, 0xFF0000, 0, grade + 1, std::abs(g));
            const int x = ValueToPixel(h.Left, h.Right, Result.RangeLow, Result.RangeHigh, b);
            Canvas.brush.Color = InterpolateColor(colour, ColorWhite, 0, 100, 63);
            Canvas.FillRect(previous, h.Top, x, h.Bottom);
            lines.push_back({x, colour, g == 0 ? 3 : 1});
            // The next band starts one pixel to the right, leaving the column of the boundary
            // itself to its line.
            previous = x + 1;
        }
        // The stretch after the last boundary is filled only if some boundary was in range;
        // otherwise the background stays white. It is pale red when the range reaches above zero,
        // else pale blue.
        if (!lines.empty()) {
            Canvas.brush.Color =
                InterpolateColor(Result.RangeHigh > 0 ? 0x0000FF : 0xFF0000, ColorWhite, 0, 100, 63);
            Canvas.FillRect(previous, h.Top, h.Right, h.Bottom);
        }
        for (const Line& l : lines) {
            Canvas.pen.Color = l.Colour;
            Canvas.pen.Width = l.Width;
            Canvas.MoveTo(l.X, h.Bottom);
            Canvas.LineTo(l.X, h.Top);
        }
    }

    // The histogram.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 3;
    // The stored distribution has priority; the sample of the last Calculate stands in when it
    // holds no usable value. Either way the range comes from Result, so the bars agree with the
    // bands and the scale.
    if (HoldsValues(d)) {
        DrawHistogram(d, Canvas, h, SpinEdit2->value(), Result.RangeLow, Result.RangeHigh, nullptr);
    } else {
        TOrvuDoubleList sample;
        for (double v : Result.SampleValues)
            sample.Add(v);
        DrawHistogram(sample, Canvas, h, SpinEdit2->value(), Result.RangeLow, Result.RangeHigh, nullptr);
    }
    // The bell curve.
    if (CheckBox1->isChecked()) {
        Canvas.pen.Color = platform::clRed;
        Canvas.pen.Width = 1;
        TOrvuDoubleList curve;
        for (double v : Result.NormalCurve)
            curve.Add(v);
        Draw(curve, Canvas, h);
    }
    // The value scale.
    TRect scale{};
    MapRect(frame, TRect{2, 70, 98, 100}, Client, scale);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    DrawValueScale(Canvas, scale, "", Result.RangeLow, Result.RangeHigh, 0);
}

// Collects one series per ticked kind over the whole history, not just the chosen interval. Each
// series has one entry per bar, so equal positions in two series belong to the same bar.
void TWWQV_Stat::BitBtn1Click()
{
    // Cleared first because the new lines are appended; without it the results of earlier presses
    // would pile up.
    ListBox2->clear();
    std::vector<std::vector<double>> series;
    std::vector<std::string> names;
    for (int k = 0; k < CheckListBox1->count(); ++k) {
        if (CheckListBox1->item(k)->checkState() != Qt::Checked) continue;
        std::vector<double> values;
        if (AstroSeries)
            for (int i = 1; i <= AstroSeries->TimeSet.Count(); ++i)
                values.push_back(AstroSeries->TimeSet.Bar(i)->GetValue(k));
        series.push_back(std::move(values));
        names.push_back(platform::FromUnicode(CheckListBox1->item(k)->text()));
    }
    const CorrelationMatrix m = BuildCorrelationMatrix(series, names, NumInp1->value());
    // The row count sets the columns as well, so the cells must form a square. setItem takes
    // ownership of each new item and deletes the one it replaces, which makes repeated presses
    // harmless to memory.
    const int n = static_cast<int>(m.Cells.size());
    StringGrid1->setRowCount(n);
    StringGrid1->setColumnCount(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            StringGrid1->setItem(r, c,
                                 new QTableWidgetItem(platform::ToUnicode(
                                     m.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    for (const std::string& line : m.Highest)
        ListBox2->addItem(platform::ToUnicode(line));
    StringGrid1->show();
    GroupBox3->show();
}

// Maps a strip x linearly to a time: with a history from 1000 to 1400 and a width of 200, x = 50
// gives 1000 + 400 * 50 / 200 = 1100. The width is at least 1 to avoid dividing by zero. An x
// outside the strip, possible during a drag, gives a time outside the history.
double TWWQV_Stat::MomentAtX(int X) const
{
    const int w = std::max(1, PaintBox2->width());
    return FirstMoment() + (LastMoment() - FirstMoment()) * X / w;
}

void TWWQV_Stat::PaintBox2Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    const double first = FirstMoment(), last = LastMoment();
    if (!(first < last)) return;
    const int x1 = ValueToPixel(Client.Left, Client.Right, first, last, IntervalFrom);
    const int x2 = ValueToPixel(Client.Left, Client.Right, first, last, IntervalTo);
    // The interval is filled before the time scale is drawn, so the scale's marks stay visible on
    // the yellow.
    Canvas.brush.Color = platform::clYellow;
    Canvas.FillRect(x1, Client.Top, x2, Client.Bottom);
    if (AstroSeries) AstroSeries->DrawTimeScale(Canvas, Client, first, last);
    // The drag's rectangle, drawn from state over the strip.
    if (DragAnchor.x() != -10000)
        Canvas.DrawFocusRect(
            std::min(DragAnchor.x(), DragCurrent.x()), std::min(DragAnchor.y(), DragCurrent.y()),
            std::max(DragAnchor.x(), DragCurrent.x()), std::max(DragAnchor.y(), DragCurrent.y()));
}

void TWWQV_Stat::PaintBox2MouseDown(int X, int Y)
{
    // Both points start equal, so a repaint before the first move shows no rectangle from an
    // earlier drag.
    DragAnchor = DragCurrent = QPoint(X, Y);
}

void TWWQV_Stat::PaintBox2MouseMove(int X, int Y, bool ButtonHeld)
{
    if (DragAnchor.x() != -10000) {
        DragCurrent = QPoint(X, Y);
        // A move without a held button means the release did not arrive here; the drag is dropped,
        // the interval stays as it was and the repaint removes the rectangle.
        if (!ButtonHeld) DragAnchor.setX(-10000);
        PaintBox2->update();
    }
    if (AstroSeries)
        Panel6->setText(
            platform::ToUnicode(AstroSeries->TimeSet.DateTimeText(0, false, MomentAtX(X), false, false, 0)));
}

void TWWQV_Stat::PaintBox2MouseUp(int X, int Y)
{
    // A release without a running drag must not touch the interval, since the anchor x would be
    // -10000.
    if (DragAnchor.x() == -10000) return;
    DragCurrent = QPoint(X, Y);
    // Only the horizontal positions count; y merely shapes the rectangle on screen. The anchor is
    // still needed here, so it is reset afterwards.
    IntervalOfDrag(DragAnchor.x(), X, 0, std::max(1, PaintBox2->width()), FirstMoment(), LastMoment(),
                   IntervalFrom, IntervalTo);
    DragAnchor.setX(-10000);
    PaintBox2->update();
    Calculate();
    PaintBox1->update();
}

// Returns to the whole history, the same interval FormShow starts with.
void TWWQV_Stat::BitBtn2Click()
{
    IntervalFrom = FirstMoment();
    IntervalTo = LastMoment();
    PaintBox2->update();
    Calculate();
    PaintBox1->update();
}

void OpenStatisticsWindow()
{
    TAnalysisSession* session = ProgramSession();
    TWWQV_Stat window(platform::MainForm());
    // A widget with a parent is otherwise embedded in it; the flag makes this one a window of its
    // own while the main form stays its parent.
    window.setWindowFlag(Qt::Window);
    window.setFont(MainWindowQFont());
    if (session) {
        // The pointers are borrowed from the session and must be set before the window runs,
        // because the first show already calculates with them. Without a session they stay null
        // and the window opens with no data.
        window.AstroSeries = session->FindDynamic.get();
        window.PriceEvents = session->PriceEvents.get();
    }
    platform::RunModal(window);
}

void InstallStatisticsWindow()
{
    RegisterMainCommand(StatisticsCommand, [] { OpenStatisticsWindow(); });
}

} // namespace qv
