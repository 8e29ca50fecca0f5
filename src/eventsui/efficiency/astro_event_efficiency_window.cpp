/*
 * Shows how prices move around one event, as a profile over time offsets with the trades behind a
 * chosen pair of offsets. RunAstroEventEfficiencyTest sets the event and the series before the
 * window is shown, since FormShow starts from them: it fixes the testing interval, then collects
 * occurrences for an instant event or one flag per bar for a lasting one. BitBtn1Click turns these
 * into Table, which the painting and the export read. A click on the profile of an instant event
 * fills the trades and the up and down counts, and a timer derives the state of the "Profit"
 * button from those counts.
 */
#include "eventsui/efficiency/astro_event_efficiency_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

TSS_S8::TSS_S8(platform::Form* owner)
    : TEfficiencyForm(owner, "Efficiency Test for Astrological Event", 680, 540)
{
    hitTolerance_ = 6;
    MakeProfileBox();
    // NewPointPicture takes PaintBox1, so the profile box has to be made before it.
    Image1 = NewPointPicture(PaintBox1);
    Label1 = new QLabel(QStringLiteral("****"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "XLS", "Export the profile");
    MakeDetailsList();
    Label2 = new QLabel(QStringLiteral("Stock chart"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MakeTradeBox();
    SpeedButton2 = MakeChartBackButton();
    QFont glyphs = platform::WidgetFont(platform::kSymbolFontName, 9);
    glyphs.setBold(true);
    MakeEventTextPanel(glyphs);
    MakeIntervalSpin();
    MakeRecalculateButton();
    MakeChartWidthSpin();
    Edit1 = new QDoubleSpinBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setDecimals(3);
    Edit1->setRange(0, 1000);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAutoFillBackground(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Smoothed"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Profit");
    // Stays disabled until Timer1Timer finds a counted selection of an instant event.
    BitBtn2->setEnabled(false);
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Price Points");
    PaintBox3 = EfficiencyPaintBox(this, "PaintBox3", 30);
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "All");
    // The layout uses the control pointers, so it comes after the last control is made.
    LayOut();

    // The series and the interval are read at each painting, not captured here; the strip stays
    // empty until a series is set.
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        if (FindDynamic)
            PaintTestingStrip(c, TRect{0, 0, w->width(), w->height()}, *FindDynamic, Testing.From, Testing.To,
                              {}, nullptr, true);
    };
    PaintBox3->installEventFilter(this);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { OpenInvolvedPrices(this); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The tick only repaints; Table is not rebuilt here, and ReadSettings passes the tick on at
    // the next build.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    // Timer1Timer touches Label2 and BitBtn2, so the timer starts when both exist.
    StartTimer();
    FormCreated();
}

void TSS_S8::LayOut()
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addStretch();
    bar->addWidget(SpeedButton1);
    auto* left = new QVBoxLayout;
    left->addLayout(bar);
    left->addWidget(PaintBox1, 1);
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(SpeedButton2);
    chartBar->addWidget(Label2, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Details"), this));
    right->addWidget(ListBox1, 1);
    right->addLayout(chartBar);
    right->addWidget(PaintBox2, 1);
    auto* middle = new QHBoxLayout;
    // The stretch factors 3 and 2 share the width: of 1000 free pixels the profile side gets about
    // 600 and the details side about 400.
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Interval"), this));
    controls->addWidget(SpinEdit1);
    controls->addWidget(BitBtn1);
    controls->addWidget(new QLabel(QStringLiteral("Chart's Width"), this));
    controls->addWidget(SpinEdit2);
    controls->addWidget(new QLabel(QStringLiteral("Min %"), this));
    controls->addWidget(Edit1);
    controls->addWidget(Label3);
    controls->addWidget(CheckBox1);
    controls->addWidget(BitBtn2);
    controls->addWidget(BitBtn3);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Testing Interval"), this));
    strip->addWidget(PaintBox3, 1);
    strip->addWidget(BitBtn4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addWidget(Panel1);
    all->addLayout(controls);
    all->addLayout(strip);
}

TSS_S8::~TSS_S8() = default;

EfficiencySettings TSS_S8::ReadSettings() const
{
    EfficiencySettings s = TestSettings(OffsetMode::Time);
    // No control values are requested, and PaintMain accordingly sets ShowControl to false.
    s.Control = false;
    s.Smoothed = CheckBox1->isChecked();
    s.Value = MoveValue::Change;
    s.FlagsInTestingInterval = true;
    s.FlagArrays = false;
    return s;
}

// The order of the steps matters: the testing interval must stand before the bars are flagged,
// because FlagEventBars compares each bar's time with it, and the occurrences or flags must be
// ready before BitBtn1Click builds the table from them. Without a series only the interval N is
// read.
void TSS_S8::FormShow()
{
    // 1. N from the settings file, within the design range.
    ReadEfficiencyInterval(SpinEdit1);
    if (!FindDynamic) return;
    // 2.-3.
    FromOffset = ToOffset = NoOffset;
    // -1000 means that no drag is under way; eventFilter tests for it on release.
    dragAnchor_ = -1000;
    Testing = InitialTestingInterval(*FindDynamic, -1);
    SpinEdit1->setMaximum(MaxEfficiencyInterval);
    SelectedBar = -1;
    // 4. The event mode.
    Label3->setText(Instant() ? QStringLiteral("!") : QStringLiteral("C"));
    Label3->setStyleSheet(Instant() ? QStringLiteral("background: red; color: white")
                                    : QStringLiteral("background: blue; color: yellow"));
    // 6. The occurrences, or the bars where the event is on inside the testing interval.
    if (Instant())
        Occurrences = FindOccurrences(*FindDynamic, Event, PriceEventSet, false);
    else
        FlagEventBars();
    // 7.
    BitBtn1Click();
    // An empty distribution and zero counts remove what an earlier selection left, so the timer
    // disables "Profit".
    Distribution = std::make_unique<TSpecDistribution>();
    UpCount = DownCount = 0;
}

// Bars are numbered from 1 and their flags from 0. With 5 bars, TMin 10 and TMax 18, the bars lie
// at 10, 12, 14, 16 and 18; a testing interval from 12 to 16 evaluates bars 2 to 4, as both ends
// belong to it, and the flags at index 0 and 4 stay 0.
void TSS_S8::FlagEventBars()
{
    // Read once, so that ProgressStart and ProgressDone stay paired even if the setting changes
    // during the loop.
    const bool progress = ProgressDisplayEnabled;
    const WorkMonitor monitor = ProgressWorkMonitor();
    if (progress) ProgressStart("", "", false);
    const int bars = FindDynamic->BarCount();
    // A negative bar count would become a huge size without the lower limit of 0.
    BarFlags.assign(static_cast<std::size_t>(std::max(0, bars)), 0);
    // The place is worked out once and shared by all bars.
    const EvaluationPlace place = SeriesPlace(*FindDynamic);
    for (int b = 1; b <= bars; ++b) {
        const double t = static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b));
        if (t < Testing.From || t > Testing.To) continue;
        BarFlags[static_cast<std::size_t>(b - 1)] =
            EvaluateAtBar(*FindDynamic, Event, b, t, nullptr, nullptr, ChartRecords[0], std::nullopt, nullptr,
                          &place)
                        .Occurs != 0
                ? 1
                : 0;
        // Reported at every 256th bar only: with 1000 bars at 256, 512 and 768, the first time as
        // 0.256.
        if (progress && b % 256 == 0) monitor.Progress(static_cast<double>(b) / bars);
    }
    if (progress) ProgressDone();
}

// Rebuilds the table from the occurrences or flags already collected; the event is not searched
// for again, so a changed N or smoothing costs only the table.
void TSS_S8::BitBtn1Click()
{
    if (!FindDynamic) return;
    const EfficiencySettings settings = ReadSettings();
    BuildTable(false, [&](const WorkMonitor* monitor) {
        return Instant() ? BuildMoveTable(*FindDynamic, Occurrences, settings, Table, monitor)
                         : BuildBarMoveTable(*FindDynamic, BarFlags, settings, Table, monitor);
    });
    // The chosen offsets belonged to the previous table.
    FromOffset = ToOffset = NoOffset;
    PaintBox1->update();
    PaintBox2->update();
}

void TSS_S8::BitBtn4Click()
{
    TakeWholeTestingInterval(PaintBox3);
}

void TSS_S8::Timer1Timer()
{
    // After a click on a single offset FromOffset is NoOffset again, so the caption stays "Stock
    // chart"; it changes when a first offset is held.
    Label2->setText(FromOffset == NoOffset ? QStringLiteral("Stock chart")
                                           : QStringLiteral("Price change distribution"));
    BitBtn2->setEnabled(UpCount + DownCount != 0 && Instant());
}

void TSS_S8::PaintMain(platform::Canvas& Canvas)
{
    EfficiencyDiagramView view;
    view.Look = DiagramLook::Event;
    view.Instant = Instant();
    view.ShowControl = false;
    PaintProfile(Canvas, view, true);
}

void TSS_S8::PaintChart(platform::Canvas& Canvas)
{
    PaintSelectionBox(Canvas, std::to_string(DownCount) + " down", std::to_string(UpCount) + " up");
}

// Lists the trades behind the clicked point. A completed pair of offsets lists the trades between
// them and counts them; a single offset lists its moves without counts. An event that is not
// instant has no occurrences to list, so its clicks are ignored.
void TSS_S8::PaintBox1MouseUp(int X, int Y)
{
    if (!Instant() || !FindDynamic) return;
    // 1.
    ClearTrades();
    const auto repaint = [this] {
        PaintBox1->update();
        PaintBox2->update();
    };
    if (!Table.Selectable()) {
        FromOffset = ToOffset = NoOffset;
        repaint();
        return;
    }
    // 2.-4.
    const int h = HitTest(X, Y);
    TakeSecondOffset(h);
    if (h == NoOffset) {
        repaint();
        return;
    }
    SelectionScope scope{OffsetMode::Time, Testing.From, Testing.To};
    scope.PriceKind = -1;
    scope.MinPercent = Edit1->value();
    scope.SkipZeroEntry = true;
    scope.Rules = CurrentInvolvedPriceRules();
    TradeListing listing;
    if (PairSelected()) {
        // 5.
        listing = SelectionTrades(*FindDynamic, Occurrences, FromOffset, ToOffset, scope, PriceTemplate);
    } else {
        // 6.
        scope.MinPercent = 0;
        // The "Min %" entry applies to pairs only; a setting of 0.5 has no effect on the moves of
        // one offset.
        listing = OffsetMoves(*FindDynamic, Occurrences, h, scope, PriceTemplate);
        FromOffset = NoOffset;
        UpCount = DownCount = 0;
    }
    // The listing is moved away here and must not be read afterwards.
    ShowListing(std::move(listing));
    // 7. The counts over the trades and their distribution.
    if (PairSelected()) {
        const SelectionStatistics s = CountSelection(static_cast<int>(Occurrences.size()), true);
        UpCount = s.UpCount;
        DownCount = s.DownCount;
    }
    repaint();
}

void TSS_S8::PaintBox1MouseMove(int X, int Y)
{
    if (!Instant()) return;
    const int h = HitTest(X, Y);
    ShowPointPicture(Image1, PaintBox1, h != NoOffset);
    // Off the points the label keeps the last offset shown, for example "dT=-3".
    if (h != NoOffset) Label1->setText(QStringLiteral("dT=") + QString::number(h));
}

void TSS_S8::BitBtn2Click()
{
    // The button's state follows the timer and can lag behind, so the mode and the series are
    // checked again.
    if (!Instant() || !FindDynamic) return;
    auto* w = NewEventsInformation(this, FindDynamic, platform::SymbolText(EventText(Event, true, "MAXORB")),
                                   Table, Testing, Occurrences, FromOffset, ToOffset);
    Information = w;
    w->Panel3->hide();
    w->show();
}

void TSS_S8::SpeedButton1Click()
{
    ExportedPairs.clear();
    TDD_SaveTimeSeries* form = CreateSaveTimeSeriesForm(0, "");
    // The range is the table's own N, not the spin box, which may have changed since the build. N
    // = 3 gives seven points, -3 to 3; an empty table gives none and the dialog still opens.
    for (int k = -Table.N; k <= Table.N && !Table.AvgChange.empty(); ++k) {
        form->Points.Add(k, Table.Avg(k), 0);
        ExportedPairs.emplace_back(k, Table.Avg(k));
    }
    platform::RunModal(*form);
    // The dialog is freed here, once RunModal has returned.
    delete form;
}

// The profile box has the first claim on its events. On the strip a press stores its x and the
// release passes both on: pressed at 40 and released at 200, TakeDraggedInterval gets 40 and 200.
// Moves are consumed without effect, and without a series the events go on to the base class.
bool TSS_S8::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && ProfileMouseEvent(event)) return true;
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove;
    if (mouse && watched == PaintBox3) {
        // The cast is valid because the event type was tested first.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (FindDynamic) {
            if (event->type() == QEvent::MouseButtonPress) {
                dragAnchor_ = p.x();
            } else if (event->type() == QEvent::MouseButtonRelease && dragAnchor_ != -1000) {
                TakeDraggedInterval(PaintBox3, dragAnchor_, p.x());
                dragAnchor_ = -1000;
            }
            return true;
        }
    }
    return TAjustXYForm::eventFilter(watched, event);
}

void TSS_S8::closeEvent(QCloseEvent* event)
{
    TAjustXYForm::closeEvent(event);
    // A refused close leaves the timer running; closed_ makes the timer stop and the saving happen
    // once, even if another close event follows.
    if (!event->isAccepted() || closed_) return;
    closed_ = true;
    Timer1->SetEnabled(false);
    SaveInterval();
}

// The window is shown without blocking and keeps the pointers it is given, so the series must stay
// alive while the window uses it. The event itself is copied.
TSS_S8* RunAstroEventEfficiencyTest(const TEventDef& Event, TFindDynamic* FindDynamic,
                                    TPrice_Ev_TTime_Set* PriceEventSet, const QFont& Font)
{
    auto* w = new TSS_S8;
    // 1. One trade line's template from the Close's format.
    if (FindDynamic) w->PriceTemplate = TradePriceTemplate(*FindDynamic);
    // 2.-4.
    w->Event = Event;
    w->FindDynamic = FindDynamic;
    w->PriceEventSet = PriceEventSet;
    w->setFont(Font);
    w->Panel1->setText(platform::SymbolText(EventText(Event, true, "MAXORB")));
    w->show();
    return w;
}

void InstallAstroEventEfficiencyTest()
{
    platform::RegisterFormClass(AstroEventEfficiencyClassName, [] { return new TSS_S8; });
    // The knowledge window's test runs without price events, and its Parent lends only the font;
    // it does not become the owner.
    KnowledgeEfficiencyTest() = [](const TEventDef& Event, TFindDynamic* Series, platform::Form& Parent) {
        RunAstroEventEfficiencyTest(Event, Series, nullptr, Parent.font());
    };
}

} // namespace qv
