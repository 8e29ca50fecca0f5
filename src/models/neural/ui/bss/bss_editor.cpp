/*
 * Lets the user tune the criterion that turns a model's output line into buy and sell signals, and
 * shows the resulting trades as a chart and a report. The frame's fields are the working copy of
 * one record in Data.Records: LoadAlgorithm fills them, StoreAlgorithm writes them back.
 * BitBtn1Click recalculates the trades in engine_ from the frame, the chosen line and the Analysed
 * interval, and PaintChart draws what the engine then holds. Choosing a search result goes the
 * same way, through the frame. Visible is the part of Analysed on display and changes by buttons
 * or by dragging on the chart.
 */
#include "models/neural/ui/bss/bss_editor.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "models/neural/bsssearch/bss_editor_view.hpp"
#include "models/neural/drawing/neural_drawing.hpp"
#include "models/neural/ui/report/report_panes.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;
using platform::U;

namespace bssview {

// Draws nothing itself: painting and mouse events go on to the editor, which keeps the view and
// drag state. It holds the editor by reference and is created as its child, so the editor outlives
// it.
class ChartBox : public TFlickerFreePaintBox
{
public:
    ChartBox(TWWQV_BSS& Editor, QWidget* parent) : TFlickerFreePaintBox(parent), editor_(Editor)
    {
        // With tracking on, moves arrive without a pressed button too; ChartMouseMove drops those
        // that belong to no drag.
        setMouseTracking(true);
        OnPaint = [this](QWidget* w, platform::Canvas& c) { editor_.PaintChart(c, w->width(), w->height()); };
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        editor_.ChartMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        editor_.ChartMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        editor_.ChartMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    TWWQV_BSS& editor_;
};

} // namespace bssview

// ---------------------------------------------------------------------------------------------------
// The frame.

TWFr_BSS::TWFr_BSS(QWidget* parent) : QWidget(parent)
{
    setObjectName("TWFr_BSS");
    auto* grid = new QGridLayout(this);
    ComboBox1 = platform::MakeCombo(
        this, "ComboBox1", {BSSConfirmKindTexts[0], BSSConfirmKindTexts[1], BSSConfirmKindTexts[2]}, 0);
    NumInp3 = Named(new NumberField(this, 2, 2, 90), "NumInp3");
    NumInp3->setValue(10);
    grid->addWidget(new QLabel(QStringLiteral("Kind"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min Wing ="), this), 1, 0);
    grid->addWidget(NumInp3, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    GroupTA = Named(new QGroupBox(QStringLiteral("TA Confirmation"), this), "GroupTA");
    auto* ta = new QGridLayout(GroupTA);
    SpinEdit1 = platform::MakeSpin(GroupTA, "SpinEdit1", 1, 300, 1);
    NumInp2 = Named(new NumberField(GroupTA, 2, 2, 90), "NumInp2");
    NumInp4 = Named(new NumberField(GroupTA, 2, 2, 90), "NumInp4");
    NumInp2->setValue(10);
    NumInp4->setValue(10);
    ta->addWidget(new QLabel(QStringLiteral("Period"), GroupTA), 0, 0);
    ta->addWidget(SpinEdit1, 0, 1);
    ta->addWidget(new QLabel(QStringLiteral("Min="), GroupTA), 1, 0);
    ta->addWidget(NumInp2, 1, 1);
    ta->addWidget(new QLabel(QStringLiteral("Max="), GroupTA), 2, 0);
    ta->addWidget(NumInp4, 2, 1);
    grid->addWidget(GroupTA, 2, 0, 1, 3);
    GroupTA->setVisible(false);
    // The confirmation fields matter for kinds 1 and 2, so the group is hidden for kind 0. It
    // starts hidden because the combo starts at 0.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { GroupTA->setVisible(i == 1 || i == 2); });
}

// The confirmation period and limits are read even while their group is hidden, so they survive a
// switch to kind 0 and back. A combo without a selection (-1) counts as kind 0.
TBSSAlgorithmRec TWFr_BSS::GetAlgorithm() const
{
    TBSSAlgorithmRec r;
    r.ConfirmKind = std::max(ComboBox1->currentIndex(), 0);
    r.MinWing = NumInp3->value();
    r.ConfirmPeriod = SpinEdit1->value();
    r.ConfirmMin = NumInp2->value();
    r.ConfirmMax = NumInp4->value();
    return r;
}

// The kind is limited to the combo's three entries, so a record with -1 selects entry 0.
void TWFr_BSS::SetAlgorithm(const TBSSAlgorithmRec& Rec)
{
    ComboBox1->setCurrentIndex(std::clamp(Rec.ConfirmKind, 0, 2));
    NumInp3->setValue(Rec.MinWing);
    SpinEdit1->setValue(Rec.ConfirmPeriod);
    NumInp2->setValue(Rec.ConfirmMin);
    NumInp4->setValue(Rec.ConfirmMax);
    GroupTA->setVisible(Rec.ConfirmKind == 1 || Rec.ConfirmKind == 2);
}

// ---------------------------------------------------------------------------------------------------
// The editor.

TWWQV_BSS::TWWQV_BSS(TBSSEditorData Data_, platform::Form* owner)
    : platform::Form(owner), Data(std::move(Data_))
{
    // Data_ has been moved from by now, so everything below reads the member Data.
    setObjectName("TWWQV_BSS");
    setWindowTitle(QStringLiteral("Buy/Sell Signals Algorithm Editor"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Stands in when there is no price history, as the engine is built over a time set in either
    // case. Being static, it outlives the editor's engine.
    static TTime_Set none(-1, 1.0 / 36525.0);
    engine_ = std::make_unique<TBSS>(Data.History ? *Data.History : none, Data.TimeAxis);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* criterion = Named(new QGroupBox(QStringLiteral("Criterion"), this), "GroupCriterion");
    auto* cl = new QVBoxLayout(criterion);
    Frame = new TWFr_BSS(criterion);
    cl->addWidget(Frame);
    left->addWidget(criterion);
    auto* interval = Named(new QGroupBox(QStringLiteral("Analyzed Interval/Index"), this), "GroupInterval");
    auto* il = new QVBoxLayout(interval);
    ComboBox1 = Named(new QComboBox(interval), "ComboBox1");
    ComboBox2 =
        platform::MakeCombo(interval, "ComboBox2",
                            {"Point after LBC only (no info leaks)", "All available points (info leaks!)",
                             "Verifying points  (no info leaks)"},
                            0);
    il->addWidget(ComboBox1);
    il->addWidget(ComboBox2);
    left->addWidget(interval);
    auto* run = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Recalculate");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Search");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Close Info");
    SpeedButton1 = platform::MakeButton(this, "SpeedButton1", "Win/Lose");
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, SpeedButton1})
        run->addWidget(b);
    // The two buttons that deal with search results stay hidden until a search has been started.
    BitBtn3->setVisible(false);
    SpeedButton1->setVisible(false);
    left->addLayout(run);
    GroupInfo = Named(new QGroupBox(QStringLiteral("Info"), this), "GroupInfo");
    auto* gl = new QVBoxLayout(GroupInfo);
    ListBox1 = Named(new QListWidget(GroupInfo), "ListBox1");
    gl->addWidget(ListBox1);
    GroupInfo->setVisible(false);
    left->addWidget(GroupInfo, 1);
    auto* view = Named(new QGroupBox(QStringLiteral("View"), this), "GroupView");
    auto* vl = new QVBoxLayout(view);
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Price Chart"), view), "CheckBox2");
    vl->addWidget(CheckBox2);
    left->addWidget(view);
    auto* okRow = new QHBoxLayout;
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "OK");
    BitBtn5 = platform::MakeButton(this, "BitBtn5", "Cancel");
    okRow->addWidget(BitBtn4);
    okRow->addWidget(BitBtn5);
    left->addLayout(okRow);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    PaintBox1 = Named(new bssview::ChartBox(*this, this), "PaintBox1");
    PaintBox1->setMinimumSize(400, 250);
    auto* buttons = new QHBoxLayout;
    SpeedButton8 = platform::MakeButton(this, "SpeedButton8", "Reset");
    SpeedButton7 = platform::MakeButton(this, "SpeedButton7", "-");
    SpeedButton9 = platform::MakeButton(this, "SpeedButton9", "+");
    SpeedButton10 = platform::MakeButton(this, "SpeedButton10", ">");
    SpeedButton11 = platform::MakeButton(this, "SpeedButton11", "<");
    for (QPushButton* b : {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton10})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* stat = Named(new QGroupBox(QStringLiteral("Stat"), this), "GroupStat");
    auto* sl = new QHBoxLayout(stat);
    RichEditInfo = Named(new QTextEdit(stat), "RichEditInfo");
    RichEditP = Named(new QTextEdit(stat), "RichEditP");
    RichEditF = Named(new QTextEdit(stat), "RichEditF");
    for (QTextEdit* e : {RichEditInfo, RichEditP, RichEditF}) {
        e->setReadOnly(true);
        sl->addWidget(e);
    }
    right->addWidget(PaintBox1, 3);
    right->addLayout(buttons);
    right->addWidget(stat, 2);
    top->addLayout(right, 1);

    // The activated signal comes from the user's choice alone, not from setCurrentIndex. Filling
    // the combo in showEvent therefore does not recalculate, and showEvent has to call
    // ComboBox1Click itself.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
    connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Closing the list hides it but keeps Results. The Win/Lose button goes at the next timer
    // tick, as it follows the visibility of this one.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        GroupInfo->setVisible(false);
        BitBtn3->setVisible(false);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        SortResults(1);
        ShowResults();
    });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    // The numbers are positions in the buttons table of ViewButton, so the two tables must be
    // changed together. They differ from the order on screen, where "<" stands before ">".
    const std::pair<QPushButton*, int> views[] = {
        {SpeedButton8, 0}, {SpeedButton7, 1}, {SpeedButton9, 2}, {SpeedButton10, 3}, {SpeedButton11, 4}};
    // The copy n = n is needed because C++17 does not let a lambda capture a structured binding by
    // its plain name.
    for (const auto& [b, n] : views)
        connect(b, &QPushButton::clicked, this, [this, n = n] { ViewButton(n); });
    // The frame is stored first, so that an edit made since the last timer tick is in Data.Records
    // when the dialog reports OK.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        StoreAlgorithm();
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
}

// Destroying engine_ needs the complete TBSS type, which is known here.
TWWQV_BSS::~TWWQV_BSS() = default;

// Filling is done at show time, and each show starts again with the first line. The verifying
// choice is taken out before SetAnalysedInterval reads the combo, and the count test keeps a
// second show from trying to remove it again.
void TWWQV_BSS::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    if (!BSSOffersVerifying(Data.LBCIndex, Data.TestBorderIndex) && ComboBox2->count() == 3)
        ComboBox2->removeItem(2);
    SetAnalysedInterval();
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        for (const TBSS_Proj_Line& line : Data.Lines)
            ComboBox1->addItem(U(line.Name));
        // Without lines the index is -1, at which BitBtn1Click and BitBtn2Click return at once.
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    }
    LoadAlgorithm();
    ComboBox1Click();
    platform::ProcessPendingEvents();
    BitBtn1Click();
}

// Closes the editor when it is told to by message; no modal result is set here.
void TWWQV_BSS::OnMessage(int message, platform::WParam, platform::LParam)
{
    if (message == BSSEditorCloseMessage) close();
}

int TWWQV_BSS::RecordIndex() const
{
    const int line = std::max(ComboBox1->currentIndex(), 0);
    return line / 2;
}

// Also resets Visible to the whole interval, because a view left from another interval might lie
// outside the new one. Any zoom is lost by this.
void TWWQV_BSS::SetAnalysedInterval()
{
    Analysed = BSSAnalysedInterval(std::max(ComboBox2->currentIndex(), 0), Data.LBCIndex, Data.LastIndex,
                                   Data.TestBorderIndex);
    Visible = Analysed;
}

// If the line has no record, the frame keeps the fields it shows.
void TWWQV_BSS::LoadAlgorithm()
{
    const int r = RecordIndex();
    if (r < static_cast<int>(Data.Records.size()))
        Frame->SetAlgorithm(Data.Records[static_cast<std::size_t>(r)]);
}

void TWWQV_BSS::StoreAlgorithm()
{
    const int r = RecordIndex();
    if (r < static_cast<int>(Data.Records.size()))
        Data.Records[static_cast<std::size_t>(r)] = Frame->GetAlgorithm();
}

// Serves both combos. The interval and the frame must be up to date before BitBtn1Click, which
// reads both, and the engine is reset before it is filled again. Choosing another line therefore
// also returns the chart to the full interval.
void TWWQV_BSS::ComboBox1Click()
{
    SetAnalysedInterval();
    LoadAlgorithm();
    engine_->Reset();
    BitBtn1Click();
    PaintBox1->update();
}

// One copy of the frame's fields is used for the filter and for the transactions, so the two can't
// differ. The filter indicator is calculated before the transactions are built.
void TWWQV_BSS::BitBtn1Click()
{
    const int line = ComboBox1->currentIndex();
    if (line < 0 || line >= static_cast<int>(Data.Lines.size())) return;
    const TBSSAlgorithmRec r = Frame->GetAlgorithm();
    engine_->CalcFilterIndicator(r);
    engine_->BuildTransactions(Data.Lines[static_cast<std::size_t>(line)], r, Analysed.first,
                               Analysed.second);
    // Kept in a member, since PaintChart writes it on the chart at each repaint without asking the
    // engine again.
    Summary = engine_->SummaryText();
    WriteTradeReport(*engine_, RichEditInfo, RichEditP, RichEditF);
    PaintBox1->update();
}

// Searches from the frame's present settings over the analysed interval. RunGridSearch is not
// given engine_, so the chart and the report go on showing the last calculation until a result is
// clicked. Old results are dropped together with their list rows, because a row number is used as
// an index into Results.
void TWWQV_BSS::BitBtn2Click()
{
    const int line = ComboBox1->currentIndex();
    if (line < 0 || line >= static_cast<int>(Data.Lines.size()) || !Data.History) return;
    ListBox1->clear();
    GroupInfo->setVisible(true);
    BitBtn3->setVisible(true);
    ClearResults();
    const TBSSAlgorithmRec base = Frame->GetAlgorithm();
    // The progress window, and with it the means to cancel, appears for the kinds with a TA
    // confirmation; a search of kind 0 runs to its end.
    const bool confirmed = base.ConfirmKind == 1 || base.ConfirmKind == 2;
    if (confirmed) ProgressStart("", "Calculate ...", true);
    Results = RunGridSearch(*Data.History, Data.TimeAxis, Data.Lines[static_cast<std::size_t>(line)], base,
                            Analysed.first, Analysed.second, 0, [&](int Done, int Total) {
                                // Whole percent, rounded down: 50 of 120 gives 5000 / 120 = 41.
                                // Pending events are handled before the cancel test, so that a
                                // click on Cancel is noticed in the same call. Returning false
                                // asks the search to stop.
                                if (confirmed) ProgressSetPercent(Done * 100 / Total);
                                platform::ProcessPendingEvents();
                                return !(confirmed && ProgressCancelled());
                            });
    if (confirmed) ProgressDone();
    ShowResults();
}

// Reorders Results alone; ShowResults must follow, or the rows would no longer match the entries
// that ListBox1Click looks up.
void TWWQV_BSS::SortResults(int Key)
{
    SortGridResults(Results, Key);
}

// Adds one row per result in the order of Results, which is what lets the row number serve as the
// index.
void TWWQV_BSS::ShowResults()
{
    ListBox1->clear();
    for (const TAlg_Info& r : Results)
        ListBox1->addItem(U(r.Text));
}

void TWWQV_BSS::ClearResults()
{
    Results.clear();
}

// Puts the result's settings into the frame and recalculates, as if the user had typed them. The
// events handled in between let the new fields appear before the calculation starts.
void TWWQV_BSS::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Results.size())) return;
    Frame->SetAlgorithm(Results[static_cast<std::size_t>(row)].Algorithm);
    platform::ProcessPendingEvents();
    BitBtn1Click();
    platform::ProcessPendingEvents();
}

// A button number outside the table is moved to its nearest end. Analysed is passed along with the
// present view, for Reset and for the limits of the new one.
void TWWQV_BSS::ViewButton(int Button)
{
    static const TBSSView buttons[] = {TBSSView::Reset, TBSSView::ZoomOut, TBSSView::ZoomIn,
                                       TBSSView::ScrollRight, TBSSView::ScrollLeft};
    Visible = BSSViewAfter(buttons[std::clamp(Button, 0, 4)], Visible, Analysed);
    PaintBox1->update();
}

// Runs every 500 ms and copies the frame to the record of the chosen line, since the frame's
// fields have no change handler that would do it. It also shows or hides the Win/Lose button along
// with "Close Info", so that button follows up to half a second later.
void TWWQV_BSS::Timer1Timer()
{
    StoreAlgorithm();
    SpeedButton1->setVisible(BitBtn3->isVisible());
}

// Start and current point are set alike, so the selection frame begins with no size.
void TWWQV_BSS::ChartMouseDown(int X, int Y)
{
    dragX_ = mouseX_ = X;
    dragY_ = mouseY_ = Y;
}

// A dragX_ of -10000 means that no drag is on; ChartMouseUp puts this value back.
void TWWQV_BSS::ChartMouseMove(int X, int Y)
{
    if (dragX_ == -10000) return;
    mouseX_ = X;
    mouseY_ = Y;
    PaintBox1->update();
}

// The horizontal distance alone decides the new view. The pixels are converted with the plot edges
// saved by the last PaintChart, so those must match what the user saw while dragging. The drag is
// ended before the repaint, which removes the selection frame.
void TWWQV_BSS::ChartMouseUp(int X, int)
{
    if (dragX_ == -10000) return;
    Visible = BSSViewAfterDrag(dragX_, X, plotLeft_, plotRight_, Visible, Analysed);
    dragX_ = -10000;
    PaintBox1->update();
}

// Paints from back to front: ground, time strip, the area after the last bar, prices, the output
// line, trades, summary and drag frame. Later steps cover earlier ones, so their order matters.
void TWWQV_BSS::PaintChart(platform::Canvas& C, int Width, int Height)
{
    C.brush.Style = platform::BrushStyle::Solid;
    C.brush.Color = platform::clWhite;
    C.FillRect(0, 0, Width, Height);
    // At 1000 by 400 pixels the plot spans 20 to 980 across and 4 to 300 down, and the time strip
    // takes the rows from 300 to 400.
    const TRect plot{Width * 2 / 100, Height / 100, Width * 98 / 100, Height * 75 / 100};
    plotLeft_ = plot.Left;
    plotRight_ = plot.Right;
    const int axis = Data.TimeAxis.Count();
    // The inner max keeps the upper limit at 0 for an empty axis, as std::clamp must not get a
    // limit below its lower one.
    const int first = std::clamp(Visible.first, 0, std::max(axis - 1, 0));
    const int last = std::clamp(Visible.second, 0, std::max(axis - 1, 0));
    const TRect strip{0, Height * 75 / 100, Width, Height};
    C.brush.Color = platform::RGBColor(202, 202, 255);
    C.FillRect(strip.Left, strip.Top, strip.Right, strip.Bottom);
    // At least two axis points are needed, because the pixel mapping divides the width over the
    // distance from first to last.
    if (axis == 0 || last <= first) return;
    const double t1 = Data.TimeAxis.GetItem(first), t2 = Data.TimeAxis.GetItem(last);
    if (Data.History) {
        DrawTimeScale(*Data.History, C, {plot.Left, strip.Top, plot.Right, strip.Bottom}, t1, t2, nullptr, {},
                      ProgramChartLook());
        if (Data.History->Count() > 0) {
            // Bars are counted from 1, so Bar(Count()) is the last one and axis index i belongs to
            // Bar(i + 1).
            const double lastBar = Data.History->Bar(Data.History->Count())->Time;
            // If the last bar falls inside the view, everything to its right gets a tinted ground:
            // the part of the axis for which there are no prices.
            if (lastBar > t1 && lastBar < t2) {
                C.brush.Color = platform::RGBColor(254, 207, 210);
                C.FillRect(ValueToPixel(plot.Left, plot.Right, t1, t2, lastBar), plot.Top, plot.Right,
                           plot.Bottom);
            }
        }
    }
    auto x = [&](int i) { return ValueToPixel(plot.Left, plot.Right, first, last, i); };
    // The start values are the wrong way round on purpose: if no bar is visible or prices are off,
    // lo < hi stays false, and that test later also decides how the trades are drawn.
    double lo = 1e300, hi = -1e300;
    if (CheckBox2->isChecked() && Data.History) {
        // The axis may run past the history, hence the second limit on i.
        for (int i = first; i <= last && i < Data.History->Count(); ++i) {
            lo = std::min(lo, Data.History->Bar(i + 1)->Low());
            hi = std::max(hi, Data.History->Bar(i + 1)->High());
        }
        if (lo < hi) {
            C.pen = platform::Pen{};
            C.pen.Color = platform::RGBColor(0, 128, 128);
            for (int i = first; i <= last && i < Data.History->Count(); ++i) {
                const TSingle_Time_Set& b = *Data.History->Bar(i + 1);
                C.MoveTo(x(i), ValueToPixel(plot.Bottom, plot.Top, lo, hi, b.Low()));
                C.LineTo(x(i),
                         ValueToPixel(plot.Bottom, plot.Top, lo, hi, b.High()) - 1); // the high included
            }
        }
    }
    const int line = ComboBox1->currentIndex();
    if (line >= 0 && line < static_cast<int>(Data.Lines.size())) {
        const TOrvuDoubleList& v = Data.Lines[static_cast<std::size_t>(line)].Values;
        C.pen = platform::Pen{};
        C.pen.Color = platform::RGBColor(0, 0, 255);
        // Tells whether the previous point was drawn. An empty value lifts the pen, so a gap stays
        // open: with values 0.2, empty, 0.6, 0.7 the line is drawn from the third point to the
        // fourth only.
        bool down = false;
        for (int i = first; i <= last && i < v.Count(); ++i) {
            const double y = v.GetItem(i);
            if (y == EmptyValue) {
                down = false;
                continue;
            }
            // The output has a fixed scale from 0 at the bottom to 1 at the top, unlike the
            // prices, which are fitted to the visible bars.
            const int py = ValueToPixel(plot.Bottom, plot.Top, 0.0, 1.0, y);
            if (down)
                C.LineTo(x(i), py);
            else
                C.MoveTo(x(i), py);
            down = true;
        }
        // Arrows at entry prices need the price scale, so they are used when prices are drawn;
        // otherwise the engine's marks are painted over the output line.
        if (CheckBox2->isChecked() && lo < hi) {
            // The trades' entries at their bars and prices.
            for (const auto& t : engine_->Transactions) {
                // Trades outside the view, or without a closing price, have no place on the chart.
                if (t->BarIndex < first || t->BarIndex > last || t->Close == EmptyValue) continue;
                DrawSignalArrow(C, x(t->BarIndex), ValueToPixel(plot.Bottom, plot.Top, lo, hi, t->Close),
                                t->Signal);
            }
        } else {
            PaintBSSMarks(*engine_, C, {plot.Left, plot.Top, plot.Right, plot.Bottom}, first, last);
        }
    }
    C.font.Name = "Arial";
    C.font.SetSize(14);
    C.font.Color = platform::clBlack;
    // Without a brush the text leaves the chart behind it visible. The solid style is put back
    // afterwards for whatever is filled next.
    C.brush.Style = platform::BrushStyle::Clear;
    C.TextOut(plot.Left + 2, plot.Top + 2, Summary);
    C.brush.Style = platform::BrushStyle::Solid;
    // The corners are sorted, so a drag to the left or upwards gives a proper rectangle as well.
    if (dragX_ != -10000)
        C.DrawFocusRect(std::min(dragX_, mouseX_), std::min(dragY_, mouseY_), std::max(dragX_, mouseX_),
                        std::max(dragY_, mouseY_));
}

} // namespace qv
