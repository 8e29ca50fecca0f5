/*
 * Draws the closes of a price history into a cached bitmap and lets the user lay a swing between
 * two ends A and B over it, with proportion lines derived from it. The chart box passes paint,
 * resize and mouse events to the window: BuildChart renders the slow part into Bitmap and sets
 * Mapping, and RenderPicture copies that and adds the overlay. The swing lives twice, as pixels
 * and as moments and prices; the latter survive a zoom or resize, and the pixels are worked out
 * again from them. The history is borrowed, so each use goes through a null check.
 */
#include "models/similarity/ui/goldenmean/golden_mean_window.hpp"

#include "app/strategy/strategy_table.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

// Pattern must take exactly one double, since X is the only argument passed. The text is cut at 63
// characters. With "%10.3f", 1.5 becomes five spaces and "1.500", so short values keep a constant
// width of ten.
std::string Format(const char* Pattern, double X)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, Pattern, X);
    return buf;
}

// The chart box: paints the window's picture and hands the mouse to it.
class TUlvaricBox : public QWidget
{
public:
    // Mouse tracking makes Qt send move events with no button held. Without it the cursor line,
    // the ratios and the price readout would change only during a drag.
    TUlvaricBox(TSS_Ulvaric* Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner)
    {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setMinimumSize(400, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is rendered afresh on each paint, so a change to a tick, a row or the swing
        // needs only an update() on the box, not a rebuild of the chart.
        QPainter p(this);
        p.drawImage(0, 0, owner_->RenderPicture());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        owner_->MousePress(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        owner_->MouseMove(e->buttons(), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        owner_->MouseRelease(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
    }
    // BuildChart reads the size through the owner's PaintBox1, which is assigned only after this
    // constructor returns. That works because Qt holds back the resize event of a hidden widget
    // until it is shown.
    void resizeEvent(QResizeEvent*) override { owner_->BuildChart(); }

private:
    // Not owned; the box is a child widget of this window and is destroyed with it.
    TSS_Ulvaric* owner_;
};

} // namespace

// The buttons only set the modal result. The caller reads Edit1 and NumInp1 itself after the
// dialog has ended with mrOk, so the dialog object must still exist then.
TSS_S35Add::TSS_S35Add(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("TSS_S35Add"));
    setWindowTitle(QStringLiteral("Retracement proportion"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Name"), this));
    Edit1 = platform::Named(new QLineEdit(this), "Edit1");
    l->addWidget(Edit1);
    l->addWidget(new QLabel(QStringLiteral("Ratio"), this));
    NumInp1 = platform::MakeNumber(this, "NumInp1", -100, 100, 1, 6);
    l->addWidget(NumInp1);
    auto* row = new QHBoxLayout;
    OK = platform::MakeButton(this, "OK", "OK");
    Cancel = platform::MakeButton(this, "Cancel", "Cancel");
    row->addWidget(OK);
    row->addWidget(Cancel);
    l->addLayout(row);
    connect(OK, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(Cancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// Builds the controls first, then connects them, and only then fills the proportion list and
// starts the timer, because the handlers use controls from all three pages as well as the chart
// box.
TSS_Ulvaric::TSS_Ulvaric(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QString::fromLatin1(UlvaricClass));
    setWindowTitle(QString::fromLatin1(UlvaricCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing destroys the window, so nobody may keep using a pointer to it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout(this);
    PageControl1 = platform::Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1);

    // "Retracements"
    auto* ret = new QWidget(PageControl1);
    auto* rl = new QVBoxLayout(ret);
    CheckListBox1 = platform::Named(new QListWidget(ret), "CheckListBox1");
    rl->addWidget(CheckListBox1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(ret, "BitBtn1", "Add");
    BitBtn3 = platform::MakeButton(ret, "BitBtn3", "Del");
    BitBtn2 = platform::MakeButton(ret, "BitBtn2", "Clear");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    rl->addLayout(buttons);
    CheckBox1 = platform::Named(new QCheckBox(QStringLiteral("Price Lines"), ret), "CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox2 = platform::Named(new QCheckBox(QStringLiteral("Time Lines"), ret), "CheckBox2");
    CheckBox3 = platform::Named(new QCheckBox(QStringLiteral("Digits"), ret), "CheckBox3");
    CheckBox4 = platform::Named(new QCheckBox(QStringLiteral("Strategy"), ret), "CheckBox4");
    BitBtn4 = platform::MakeButton(ret, "BitBtn4", "Strategy");
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, BitBtn4})
        rl->addWidget(w);
    rl->addWidget(new QLabel(QStringLiteral("Price Ratio"), ret));
    Label3 = platform::Named(new QLabel(ret), "Label3");
    rl->addWidget(Label3);
    rl->addWidget(new QLabel(QStringLiteral("Time Ratio"), ret));
    Label5 = platform::Named(new QLabel(ret), "Label5");
    rl->addWidget(Label5);
    Label6 = platform::Named(new QLabel(ret), "Label6");
    rl->addWidget(Label6);
    // The order of the addTab calls matters: RenderPicture picks the list for the point marker by
    // page index, 1 for "Data Basis" and 2 for "Calculator".
    PageControl1->addTab(ret, QStringLiteral("Retracements"));

    // "Data Basis"
    auto* basis = new QWidget(PageControl1);
    auto* bl = new QVBoxLayout(basis);
    ComboBox1 = platform::Named(new QComboBox(basis), "ComboBox1");
    // The row number is later cast straight to TPricePointFilter, so the names must come in the
    // order of that enumeration.
    for (const std::string& s : PricePointFilterNames())
        ComboBox1->addItem(QString::fromStdString(s));
    bl->addWidget(ComboBox1);
    BitBtn5 = platform::MakeButton(basis, "BitBtn5", "Apply");
    bl->addWidget(BitBtn5);
    auto* g1 = new QGroupBox(QStringLiteral("Price Points"), basis);
    auto* g1l = new QVBoxLayout(g1);
    ListBox1 = platform::Named(new QListWidget(g1), "ListBox1");
    g1l->addWidget(ListBox1);
    bl->addWidget(g1);
    auto* ab = new QHBoxLayout;
    BitBtn6 = platform::MakeButton(basis, "BitBtn6", "A");
    BitBtn7 = platform::MakeButton(basis, "BitBtn7", "B");
    ab->addWidget(BitBtn6);
    ab->addWidget(BitBtn7);
    bl->addLayout(ab);
    PageControl1->addTab(basis, QStringLiteral("Data Basis"));

    // "Calculator"
    auto* calc = new QWidget(PageControl1);
    auto* cl = new QVBoxLayout(calc);
    auto* g2 = new QGroupBox(QStringLiteral("Price Points"), calc);
    auto* g2l = new QVBoxLayout(g2);
    ListBox2 = platform::Named(new QListWidget(g2), "ListBox2");
    g2l->addWidget(ListBox2);
    cl->addWidget(g2);
    NumInp3 = platform::MakeNumber(calc, "NumInp3", -1e11, 1e12, 0, 5);
    // Read-only because it shows the close of the row selected in ListBox2; the two "<" buttons
    // copy it from here to Top or Bottom.
    NumInp3->setReadOnly(true);
    cl->addWidget(NumInp3);
    auto* tr = new QHBoxLayout;
    tr->addWidget(new QLabel(QStringLiteral("Top"), calc));
    NumInp1 = platform::MakeNumber(calc, "NumInp1", -1e11, 1e12, 0, 5);
    tr->addWidget(NumInp1);
    SpeedButton1 = platform::MakeToolButton(calc, "SpeedButton1", "<");
    tr->addWidget(SpeedButton1);
    cl->addLayout(tr);
    auto* br = new QHBoxLayout;
    br->addWidget(new QLabel(QStringLiteral("Bottom"), calc));
    NumInp2 = platform::MakeNumber(calc, "NumInp2", -1e11, 1e12, 0, 5);
    br->addWidget(NumInp2);
    SpeedButton2 = platform::MakeToolButton(calc, "SpeedButton2", "<");
    br->addWidget(SpeedButton2);
    cl->addLayout(br);
    BitBtn9 = platform::MakeButton(calc, "BitBtn9", "Swap");
    BitBtn8 = platform::MakeButton(calc, "BitBtn8", "Calculate");
    cl->addWidget(BitBtn9);
    cl->addWidget(BitBtn8);
    Memo1 = platform::Named(new QPlainTextEdit(calc), "Memo1");
    cl->addWidget(Memo1);
    PageControl1->addTab(calc, QStringLiteral("Calculator"));

    // The chart with its tool bar.
    auto* right = new QVBoxLayout;
    auto* bar = new QHBoxLayout;
    SpeedButton5 = platform::MakeToolButton(this, "SpeedButton5", "Draw");
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Zoom");
    SpeedButton5->setCheckable(true);
    SpeedButton6->setCheckable(true);
    // Auto-exclusive buttons with the same parent behave as a group, so one of the two modes is in
    // force at any time. The mouse methods therefore ask only about SpeedButton6 and treat
    // everything else as drawing.
    SpeedButton5->setAutoExclusive(true);
    SpeedButton6->setAutoExclusive(true);
    SpeedButton5->setChecked(true);
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "All");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "-");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", "+");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<<");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">>");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7,
                                                      SpeedButton9, SpeedButton11, SpeedButton10})
        bar->addWidget(w);
    bar->addStretch();
    right->addLayout(bar);
    PaintBox1 = platform::Named(new TUlvaricBox(this, this), "PaintBox1");
    right->addWidget(PaintBox1, 1);
    top->addLayout(right, 1);
    Timer1 = new QTimer(this);
    // Every 300 ms the enabled states are brought up to date, which covers changes with no signal
    // connected here, such as a new swing or a changed strategy table.
    Timer1->setInterval(300);

    const auto repaint = [this] { PaintBox1->update(); };
    connect(CheckListBox1, &QListWidget::itemChanged, this, repaint);
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { Timer1Timer(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, repaint);
    // Strategy elements are painted into the cached bitmap, so this box needs a rebuild, while the
    // three boxes above affect only the overlay and get by with a repaint.
    connect(CheckBox4, &QCheckBox::toggled, this, [this] {
        BuildChart();
        PaintBox1->update();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { SetSwingEnd(true); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { SetSwingEnd(false); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, repaint);
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int Row) {
        const TTime_Set* h = History();
        // Row is -1 when no row is current, and the rows match Points by index, so both bounds are
        // checked before the bar is looked up.
        if (h && Row >= 0 && Row < static_cast<int>(Points.size()))
            NumInp3->setValue(h->Bar(Points[static_cast<std::size_t>(Row)].Bar)->Close());
        PaintBox1->update();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, repaint);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // The row is tested again because the button's enabled state can lag behind the list until
        // the next timer tick.
        if (ListBox2->currentRow() >= 0) NumInp1->setValue(NumInp3->value());
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        if (ListBox2->currentRow() >= 0) NumInp2->setValue(NumInp3->value());
    });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        const double t = NumInp1->value();
        NumInp1->setValue(NumInp2->value());
        NumInp2->setValue(t);
    });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { Navigate(TViewStep::Whole); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { Navigate(TViewStep::ZoomOut); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { Navigate(TViewStep::ZoomIn); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { Navigate(TViewStep::Earlier); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { Navigate(TViewStep::Later); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FillRetracementList();
    Timer1Timer();
    Timer1->start();
    FormCreated();
}

// Null until the opener sets AstroSeries, and null again once the data has been released. The
// result points into the series and must not be kept across messages.
const TTime_Set* TSS_Ulvaric::History() const
{
    return AstroSeries ? &AstroSeries->TimeSet : nullptr;
}

// Creates one row for each slot, empty ones included, so that a row number is also a slot number.
// Ticked, the Add, Del and Clear handlers and the drawing loop rely on this.
void TSS_Ulvaric::FillRetracementList()
{
    // Keeps clear() and the insertions from calling the connected handlers while the list is only
    // partly filled.
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    for (int i = 0; i < RetracementSlotCount; ++i) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(Retracement()[static_cast<std::size_t>(i)].Name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Slots 0 to 3 start ticked, the others unticked.
        item->setCheckState(i < 4 ? Qt::Checked : Qt::Unchecked);
        CheckListBox1->addItem(item);
    }
}

std::array<bool, RetracementSlotCount> TSS_Ulvaric::Ticked() const
{
    std::array<bool, RetracementSlotCount> t{};
    // The second bound covers a list with fewer rows than slots; the slots without a row stay
    // false.
    for (int i = 0; i < RetracementSlotCount && i < CheckListBox1->count(); ++i)
        t[static_cast<std::size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
    return t;
}

// Sets which controls may be used from the current state. It runs on the timer and is also called
// directly after a change to the proportions, so that the buttons don't wait for the next tick.
void TSS_Ulvaric::Timer1Timer()
{
    BitBtn1->setEnabled(FirstFreeRetracementSlot(Retracement()) >= 0);
    // The slots below FixedRetracementSlots can't be deleted. With no current row the value is -1,
    // which disables the button too.
    BitBtn3->setEnabled(CheckListBox1->currentRow() >= FixedRetracementSlots);
    SpeedButton1->setEnabled(ListBox2->currentRow() >= 0);
    SpeedButton2->setEnabled(ListBox2->currentRow() >= 0);
    BitBtn4->setEnabled(HasSwing());
    const bool strategy = ProgramStrategyTable().Count > 0;
    // Unticking fires the toggled handler, which rebuilds the chart without the strategy elements.
    // The test for isChecked keeps this to the one tick on which the table has become empty.
    if (!strategy && CheckBox4->isChecked()) CheckBox4->setChecked(false);
    CheckBox4->setEnabled(strategy);
}

void TSS_Ulvaric::BitBtn1Click()
{
    // A full table is caught before the dialog opens, so the user isn't asked for a proportion
    // that has no place to go.
    if (FirstFreeRetracementSlot(Retracement()) < 0) return;
    TSS_S35Add dialog;
    dialog.setFont(font());
    if (platform::RunModal(dialog) != platform::mrOk) return;
    const double ratio = dialog.NumInp1->value();
    const std::string name = RetracementProportionName(dialog.Edit1->text().toStdString(), ratio);
    const int slot = AddRetracement(Retracement(), name, ratio);
    if (slot < 0) return;
    // The slot returned is also the row. The text is read back from the table, so the list shows
    // the name as it was stored, and the new proportion is ticked to appear at once.
    QListWidgetItem* item = CheckListBox1->item(slot);
    item->setText(QString::fromStdString(Retracement()[static_cast<std::size_t>(slot)].Name));
    item->setCheckState(Qt::Checked);
    Timer1Timer();
    PaintBox1->update();
}

void TSS_Ulvaric::BitBtn3Click()
{
    const int slot = CheckListBox1->currentRow();
    // The call both tries to free the slot and reports whether it did; on false neither the list
    // nor the chart is touched.
    if (!FreeRetracement(Retracement(), slot)) return;
    CheckListBox1->item(slot)->setCheckState(Qt::Unchecked);
    Timer1Timer();
    PaintBox1->update();
}

void TSS_Ulvaric::BitBtn2Click()
{
    ClearUserRetracements(Retracement());
    // Only the rows from FixedRetracementSlots on are blanked and unticked; the fixed proportions
    // keep their names and their ticks.
    for (int i = FixedRetracementSlots; i < RetracementSlotCount; ++i) {
        CheckListBox1->item(i)->setText(QString());
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    }
    Timer1Timer();
    PaintBox1->update();
}

// Hands over a factory instead of a finished element. Everything it needs from this window is
// copied into locals first, so the lambda doesn't capture the window and can run without it.
void TSS_Ulvaric::BitBtn4Click()
{
    if (!HasSwing() || !AstroSeries) return;
    const auto ticked = Ticked();
    const bool time = CheckBox2->isChecked(), price = CheckBox1->isChecked();
    // Moments and prices are passed, not pixels, so the element doesn't depend on this chart's
    // size or zoom.
    const double ta = TimeA, tb = TimeB, pa = PriceA, pb = PriceB;
    TFindDynamic* series = AstroSeries;
    HandCurveToStrategy(UlvaricStrategyName, [=]() -> std::unique_ptr<TStrategyElement> {
        auto e = std::make_unique<TUlvaricProportionElement>(UlvaricStrategyName, series);
        std::array<TProportionLevel, ProportionLevelCount> levels{};
        // The ratios and names, unlike the ticks, are read from the shared table when the factory
        // runs. A level counts as present only if its slot has a name.
        for (int i = 0; i < ProportionLevelCount; ++i) {
            const auto& slot = Retracement()[static_cast<std::size_t>(i)];
            levels[static_cast<std::size_t>(i)] = {slot.Ratio, !slot.Name.empty()};
        }
        e->SetFigure(levels, ticked, ta, tb, pa, pb, price, time);
        return e;
    });
}

// Gives both lists the same rows in the order of Points, since a row in either of them is used as
// an index into Points. Call it after each change to Points that the lists should show.
void TSS_Ulvaric::refillPointLists()
{
    for (QListWidget* l : {ListBox1, ListBox2}) {
        // Without the blocker, clearing a list could run the row handlers while rows and points
        // don't match.
        const QSignalBlocker block(l);
        l->clear();
        for (const TPricePoint& p : Points)
            l->addItem(QString::fromStdString(p.Text));
    }
}

void TSS_Ulvaric::BitBtn5Click()
{
    // Cleared first, so that without a history both lists end up empty instead of keeping points
    // that refer to bars no longer available.
    Points.clear();
    if (const TTime_Set* h = History())
        Points = FilterPricePoints(*h, static_cast<TPricePointFilter>(ComboBox1->currentIndex()),
                                   HistoryBodyLongitudes(*h));
    refillPointLists();
    PaintBox1->update();
}

// Takes one swing end from the selected price point, using the bar's own time and close. These
// values are exact, whereas an end set with the mouse is converted back from a whole pixel.
void TSS_Ulvaric::SetSwingEnd(bool IsA)
{
    const int row = ListBox1->currentRow();
    const TTime_Set* h = History();
    if (!h || row < 0 || row >= static_cast<int>(Points.size())) return;
    const TSingle_Time_Set* bar = h->Bar(Points[static_cast<std::size_t>(row)].Bar);
    const QPoint p(Mapping.XOfMoment(bar->Time), Mapping.YOfPrice(bar->Close()));
    if (IsA) {
        A = p;
        TimeA = bar->Time;
        PriceA = bar->Close();
        // When the other end isn't set yet it takes the same place, so a swing always has two
        // valid ends. Picking A first at a close of 1.25 gives PriceA = PriceB = 1.25, a swing of
        // no length until B is picked.
        if (B.x() == -10000) {
            B = A;
            TimeB = TimeA;
            PriceB = PriceA;
        }
    } else {
        B = p;
        TimeB = bar->Time;
        PriceB = bar->Close();
        // The same for B picked first. It matters more here, because HasSwing looks only at A and
        // would otherwise go on reporting no swing.
        if (A.x() == -10000) {
            A = B;
            TimeA = TimeB;
            PriceA = PriceB;
        }
    }
    PaintBox1->update();
}

void TSS_Ulvaric::BitBtn8Click()
{
    Memo1->clear();
    for (const std::string& line :
         CalculatorLines(Retracement(), Ticked(), NumInp1->value(), NumInp2->value()))
        Memo1->appendPlainText(QString::fromStdString(line));
}

// Turns the visible bar range into the moments at the chart's left and right edges. Bars are
// numbered from 1, so the history runs from Bar(1) to Bar(Count()); an empty one leaves the old
// moments in place.
void TSS_Ulvaric::applyViewMoments()
{
    const TTime_Set* h = History();
    if (!h || h->Count() == 0) return;
    const double t0 = h->Bar(1)->Time, t1 = h->Bar(h->Count())->Time;
    Mapping.T1 = ViewMoment(View.First, h->Count(), t0, t1);
    Mapping.T2 = ViewMoment(View.Last, h->Count(), t0, t1);
}

void TSS_Ulvaric::Navigate(TViewStep Step)
{
    const TTime_Set* h = History();
    // NavigateView changes View in place and returns false when there is nothing to redraw.
    if (!h || !NavigateView(View, Step, h->Count())) return;
    BuildChart();
    PaintBox1->update();
}

// Renders the part of the picture that doesn't follow the mouse. The steps build on each other:
// layout, view range, moments, price range, then the swing's pixels, which need the finished
// Mapping. It only fills Bitmap; most callers ask for the repaint themselves.
void TSS_Ulvaric::BuildChart()
{
    // At least 1 by 1 pixel, because a QImage of zero size is null and couldn't be painted on.
    const int w = std::max(1, PaintBox1->width()), hgt = std::max(1, PaintBox1->height());
    const TRect box{0, 0, w, hgt}, frame{0, 0, 100, 100};
    TRect area;
    // The rectangles are given in hundredths of the box: the left 8 hold the price scale, the
    // bottom 15 the time scale. In a box of 500 by 400 the chart area runs from x = 40 to 500 and
    // from y = 0 to 340.
    MapRect(frame, TRect{8, 0, 100, 85}, box, area);
    MapRect(frame, TRect{0, 0, 8, 85}, box, PriceStrip);
    MapRect(frame, TRect{8, 85, 100, 100}, box, TimeStrip);
    // The swing's pixels follow a new size.
    const TRect old = Mapping.Area;
    Mapping.Area = area;
    Bitmap = QImage(w, hgt, QImage::Format_RGB32);
    Bitmap.fill(Qt::white);
    // Recorded before the early return below, so that an empty history doesn't make RenderPicture
    // rebuild on every paint.
    BuiltWidth = w;
    BuiltHeight = hgt;
    const TTime_Set* h = History();
    if (!h || h->Count() == 0) return;
    // A range that is reversed or runs past the last bar is replaced by the whole history: with
    // 500 bars, a view of 101 to 600 becomes 1 to 500. The loops below index bars by this range
    // unchecked.
    if (View.Last < View.First || View.Last > h->Count()) View = {1, h->Count()};
    applyViewMoments();
    // The bounds start crossed and close in on the visible closes. If each bar in view is empty
    // they stay crossed, and both are then set to 0.
    double lo = EmptyValue, hi = -EmptyValue;
    for (int i = View.First; i <= View.Last; ++i) {
        const double c = h->Bar(i)->Close();
        if (c == EmptyValue) continue;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    if (lo > hi) lo = hi = 0;
    Mapping.P1 = lo;
    Mapping.P2 = hi;
    (void)old;
    // Must follow the new moments and prices in Mapping, otherwise the swing would keep the pixels
    // of the previous view.
    placeSwing();
    platform::Canvas canvas(&Bitmap);
    canvas.pen = {};
    if (AstroSeries) AstroSeries->DrawTimeScale(canvas, TimeStrip, Mapping.T1, Mapping.T2);
    canvas.pen = {};
    DrawPriceScale(canvas, PriceStrip, 0, lo, hi, "");
    // Drawn before the close line, so that the line stays visible on top of the elements.
    if (CheckBox4->isChecked()) {
        const TStrategyTable& table = ProgramStrategyTable();
        for (int s = 1; s <= StrategySlotCount; ++s)
            if (TStrategyElement* e = table.Element(s)) e->DrawRange(canvas, area, View.First, View.Last, 1);
    }
    canvas.pen = {};
    canvas.pen.Color = platform::clRed;
    bool drawing = false;
    for (int i = View.First; i <= View.Last; ++i) {
        const TSingle_Time_Set* bar = h->Bar(i);
        // An empty close breaks the line. For closes 10, 11, empty, 12 the segment from 10 to 11
        // is drawn, and the pen then moves to 12 without joining it to 11.
        if (bar->Close() == EmptyValue) {
            drawing = false;
            continue;
        }
        const int x = Mapping.XOfMoment(bar->Time), y = Mapping.YOfPrice(bar->Close());
        if (drawing)
            canvas.LineTo(x, y);
        else
            canvas.MoveTo(x, y);
        drawing = true;
    }
}

// Moments and prices to pixels, the inverse of updateSwingValues. Without a swing it does nothing,
// so the marker value -10000 in the points stays intact.
void TSS_Ulvaric::placeSwing()
{
    if (!HasSwing()) return;
    A = QPoint(Mapping.XOfMoment(TimeA), Mapping.YOfPrice(PriceA));
    B = QPoint(Mapping.XOfMoment(TimeB), Mapping.YOfPrice(PriceB));
}

// Pixels to moments and prices. Call it after each change of A or B by the mouse, because the next
// placeSwing overwrites the pixels from these values.
void TSS_Ulvaric::updateSwingValues()
{
    TimeA = Mapping.MomentOfX(A.x());
    PriceA = Mapping.PriceOfY(A.y());
    TimeB = Mapping.MomentOfX(B.x());
    PriceB = Mapping.PriceOfY(B.y());
}

QImage TSS_Ulvaric::RenderPicture()
{
    // Catches a paint at a size the bitmap wasn't built for; the built size starts at -1, so the
    // first paint is covered as well.
    if (PaintBox1->width() != BuiltWidth || PaintBox1->height() != BuiltHeight) BuildChart();
    // A deep copy, so the overlay drawn below never gets into the cached chart and vanishes by
    // itself on the next paint.
    QImage picture = Bitmap.copy();
    platform::Canvas canvas(&picture);
    const TRect& area = Mapping.Area;
    if (HasSwing()) {
        placeSwing();
        canvas.pen = {};
        canvas.pen.Color = platform::RGBColor(0, 128, 128);
        DrawArrow(canvas, A.x(), A.y(), B.x(), B.y(), 0.07, 12);
        const auto ticked = Ticked();
        for (int i = 0; i < RetracementSlotCount; ++i) {
            const auto& slot = Retracement()[static_cast<std::size_t>(i)];
            // A tick alone isn't enough: a slot without a name is free and has no line.
            if (!ticked[static_cast<std::size_t>(i)] || slot.Name.empty()) continue;
            if (CheckBox1->isChecked()) {
                // The level is computed between the pixel positions of the ends, not between
                // prices, and rounded to the nearest row of pixels.
                const int y = static_cast<int>(std::lround(SwingLevel(A.y(), B.y(), slot.Ratio)));
                // The pen is reset before each group of lines, since the colour and dash style set
                // for the previous one would otherwise carry over.
                canvas.pen = {};
                canvas.pen.Color = platform::clBlue;
                canvas.pen.Style = platform::PenStyle::DashDot;
                canvas.MoveTo(area.Left, y);
                canvas.LineTo(area.Right, y);
                if (CheckBox3->isChecked()) {
                    canvas.font.Name = "Arial";
                    canvas.font.SetSize(8);
                    // A clear brush leaves the chart visible behind the label. The text ends at
                    // the right edge and stands on the line; the brush is made solid again
                    // afterwards for later drawing.
                    canvas.brush.Style = platform::BrushStyle::Clear;
                    canvas.TextOut(area.Right - canvas.TextWidth(slot.Name), y - canvas.TextHeight(slot.Name),
                                   slot.Name);
                    canvas.brush.Style = platform::BrushStyle::Solid;
                }
            }
            if (CheckBox2->isChecked()) {
                const int x = static_cast<int>(std::lround(SwingLevel(A.x(), B.x(), slot.Ratio)));
                canvas.pen = {};
                canvas.pen.Color = platform::clBlack;
                canvas.pen.Style = platform::PenStyle::DashDot;
                canvas.MoveTo(x, area.Top);
                canvas.LineTo(x, area.Bottom);
            }
        }
    }
    // MouseX is -1 until the mouse first moves over the box, so no cursor line appears before
    // that.
    if (MouseX >= 0) {
        canvas.pen = {};
        canvas.pen.Color = platform::RGBColor(128, 0, 128);
        canvas.MoveTo(MouseX, 0);
        canvas.LineTo(MouseX, picture.height());
    }
    if (Banding) {
        canvas.pen = {};
        canvas.DrawFocusRect(band_.left(), band_.top(), band_.right(), band_.bottom());
    }
    const TTime_Set* h = History();
    QListWidget* list = PageControl1->currentIndex() == 1   ? ListBox1
                        : PageControl1->currentIndex() == 2 ? ListBox2
                                                            : nullptr;
    // Only the list of the open page counts; on the first page it is null and no marker is drawn.
    if (h && list && list->currentRow() >= 0 && list->currentRow() < static_cast<int>(Points.size())) {
        const TSingle_Time_Set* bar = h->Bar(Points[static_cast<std::size_t>(list->currentRow())].Bar);
        const int x = Mapping.XOfMoment(bar->Time), y = Mapping.YOfPrice(bar->Close());
        canvas.pen = {};
        canvas.brush.Color = platform::clYellow;
        canvas.brush.Style = platform::BrushStyle::Solid;
        // A circle about 10 pixels across, centred on the bar's close.
        canvas.Ellipse(x - 5, y - 5, x + 5, y + 5);
    }
    return picture;
}

// Starts one of three gestures. In zoom mode the left button opens a band; otherwise the left
// button starts a new swing of no length at the cursor, and any other button picks up the existing
// swing to move it whole.
void TSS_Ulvaric::MousePress(Qt::MouseButton Button, int X, int Y)
{
    if (SpeedButton6->isChecked()) {
        if (Button != Qt::LeftButton) return;
        Banding = true;
        PressPoint = QPoint(X, Y);
        band_ = QRect(PressPoint, PressPoint);
        return;
    }
    if (Button == Qt::LeftButton) {
        A = B = QPoint(X, Y);
        updateSwingValues();
        Dragging = true;
        Moving = false;
    } else if (HasSwing()) {
        Dragging = true;
        Moving = true;
        PressPoint = QPoint(X, Y);
        // Both ends are remembered as they were at the press, so that each move is measured from
        // there and pixel rounding doesn't add up during the drag.
        AAtPress = A;
        BAtPress = B;
    }
}

void TSS_Ulvaric::MouseMove(Qt::MouseButtons Buttons, int X, int Y)
{
    MouseX = X;
    if (SpeedButton6->isChecked()) {
        if (Banding) {
            // No button is held although the band is still open, so the release never arrived
            // here; the band is dropped without zooming.
            if (!(Buttons & (Qt::LeftButton | Qt::RightButton)))
                Banding = false;
            else
                band_ = QRect(PressPoint, QPoint(X, Y)).normalized();
        }
    } else if (Dragging) {
        if (!Moving && (Buttons & Qt::LeftButton)) {
            B = QPoint(X, Y);
            updateSwingValues();
        } else if (Moving && !(Buttons & Qt::LeftButton)) {
            // The shift is the total distance since the press. Pressed at (100, 80) and now at
            // (130, 70), it is (30, -10), and an end that was at (50, 200) goes to (80, 190). Both
            // ends shift alike, so the swing keeps its pixel length and slope.
            const QPoint d = QPoint(X, Y) - PressPoint;
            A = AAtPress + d;
            B = BAtPress + d;
            updateSwingValues();
        }
    }
    const double moment = Mapping.MomentOfX(X);
    // Must be set before the broadcast: the message itself carries only zeros, so a receiver can't
    // take the moment from it.
    ChartCursorMoment = moment;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
    if (const TTime_Set* h = History())
        setWindowTitle(QString::fromStdString(h->DateTimeTextFull(0, false, false, false, false, moment)));
    // The price under the cursor is shown even without a swing; the two ratios need one and are
    // blanked otherwise.
    Label6->setText(QString::fromStdString(Format("%10.3f", Mapping.PriceOfY(Y))));
    if (HasSwing()) {
        // + 0.0: a ratio of -0 reads 0.
        Label3->setText(QString::fromStdString(Format("%10.5f", SwingRatio(Y, A.y(), B.y()) + 0.0)));
        Label5->setText(QString::fromStdString(Format("%10.5f", SwingRatio(X, A.x(), B.x()) + 0.0)));
    } else {
        Label3->clear();
        Label5->clear();
    }
    PaintBox1->update();
}

void TSS_Ulvaric::MouseRelease(Qt::MouseButton Button, int X, int Y)
{
    if (SpeedButton6->isChecked()) {
        if (!Banding) return;
        Banding = false;
        const TTime_Set* h = History();
        // The raw press and release positions are passed, not the normalised band, so the
        // direction of the drag is still known to ZoomBandView. The chart is rebuilt only if the
        // view has changed; the repaint is needed either way to remove the band.
        if (h && ZoomBandView(View, PressPoint.x(), X, Mapping.Area.Left, Mapping.Area.Right, h->Count()))
            BuildChart();
        PaintBox1->update();
        return;
    }
    if (!Dragging) return;
    // Only a swing being drawn takes its last point from the release; a moved one keeps the place
    // of the last mouse move.
    if (!Moving && Button == Qt::LeftButton) {
        B = QPoint(X, Y);
        updateSwingValues();
    }
    Dragging = Moving = false;
    BuildChart();
    PaintBox1->update();
}

void TSS_Ulvaric::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The window reads the bars of the history that is being replaced.
        AstroSeries = nullptr;
        Points.clear();
        close();
        return;
    }
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

TSS_Ulvaric* OpenGoldenMeanAnalyzer(platform::Form& Main, TFindDynamic* Series)
{
    // Created without an owner; it frees itself when closed, so the returned pointer is valid only
    // until then.
    auto* w = new TSS_Ulvaric;
    w->setFont(Main.font());
    w->AstroSeries = Series;
    if (const TTime_Set* h = w->History()) {
        // At least 1 to 1, so that an empty history still gives an ordered range.
        w->View = {1, std::max(1, h->Count())};
        w->Points = FilterPricePoints(*h, TPricePointFilter::AllPoints, TBodyLongitude{});
    }
    w->ComboBox1->setCurrentIndex(0);
    w->show();
    // Built after show(), when the layout has given the chart box its real size.
    w->BuildChart();
    // The point lists as the first filter gives them.
    w->BitBtn5Click();
    return w;
}

} // namespace qv
