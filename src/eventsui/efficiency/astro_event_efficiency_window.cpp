#include "eventsui/efficiency/astro_event_efficiency_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ini_file.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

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
#include <filesystem>

namespace qv {

namespace {

constexpr int DesignMaxInterval = 30;

} // namespace

TSS_S8::TSS_S8(platform::Form* owner) : TEfficiencyForm(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Efficiency Test for Astrological Event"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(680, 540);

    PaintBox1 = EfficiencyPaintBox(this, "PaintBox1", 240);
    Image1 = NewPointPicture(PaintBox1);
    Label1 = new QLabel(QStringLiteral("****"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "XLS", "Export the profile");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label2 = new QLabel(QStringLiteral("Stock chart"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    PaintBox2 = EfficiencyPaintBox(this, "PaintBox2", 120);
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "<", "Stock Chart");
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont glyphs = platform::WidgetFont(platform::kSymbolFontName, 9);
    glyphs.setBold(true);
    Panel1->setFont(glyphs);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, DesignMaxInterval);
    SpinEdit1->setValue(10);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "ReCalculate");
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(2, 50);
    SpinEdit2->setValue(10);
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
    BitBtn2->setEnabled(false);
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Price Points");
    PaintBox3 = EfficiencyPaintBox(this, "PaintBox3", 30);
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "All");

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

    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintMain(c); };
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintChart(c); };
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        if (FindDynamic)
            PaintTestingStrip(c, TRect{0, 0, w->width(), w->height()}, *FindDynamic, Testing.From, Testing.To,
                              {}, nullptr, true);
    };
    PaintBox1->installEventFilter(this);
    PaintBox1->setMouseTracking(true);
    PaintBox3->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        if (const auto& dialog = EfficiencyInvolvedPricesDialog())
            dialog(this);
        else
            platform::ShowMessage("The price-inclusion dialog is not available on this system");
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        FromOffset = NoOffset;
        PaintBox2->update();
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { PaintBox2->update(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ListBox1Click(row); });
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    FormCreated();
}

TSS_S8::~TSS_S8() = default;

EfficiencySettings TSS_S8::ReadSettings() const
{
    EfficiencySettings s;
    s.N = SpinEdit1->value();
    s.Mode = OffsetMode::Time;
    s.TestFrom = Testing.From;
    s.TestTo = Testing.To;
    s.AvailableBytes = MemoryLimit;
    s.Control = false;
    s.Smoothed = CheckBox1->isChecked();
    s.Value = MoveValue::Change;
    s.FlagsInTestingInterval = true;
    s.FlagArrays = false;
    return s;
}

void TSS_S8::FormShow()
{
    // 1. N from the settings file, within the design range.
    ReadEfficiencyInterval(SpinEdit1);
    if (!FindDynamic) return;
    // 2.-3.
    FromOffset = ToOffset = NoOffset;
    dragAnchor_ = -1000;
    Testing = InitialTestingInterval(*FindDynamic, -1);
    SpinEdit1->setMaximum(MaxEfficiencyInterval);
    SelectedBar = -1;
    // 4. The event mode.
    Label3->setText(Instant() ? QStringLiteral("!") : QStringLiteral("C"));
    Label3->setStyleSheet(Instant() ? QStringLiteral("background: red; color: white")
                                    : QStringLiteral("background: blue; color: yellow"));
    // 6. The occurrences, or the bars where the event is on inside the testing interval.
    const bool progress = ProgressDisplayEnabled;
    const WorkMonitor monitor = ProgressWorkMonitor();
    if (progress) ProgressStart("", "", false);
    if (Instant()) {
        TSingleEventsList found;
        ComputeEventSeries(*FindDynamic, Event, found, progress ? &monitor : nullptr, true, PriceEventSet);
        Occurrences.clear();
        for (int i = 0; i < found.Count(); ++i)
            Occurrences.push_back(found.Item(i).Value);
    } else {
        const int bars = FindDynamic->BarCount();
        BarFlags.assign(static_cast<std::size_t>(std::max(0, bars)), 0);
        const EvaluationPlace place = SeriesPlace(*FindDynamic);
        for (int b = 1; b <= bars; ++b) {
            const double t =
                static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b));
            if (t < Testing.From || t > Testing.To) continue;
            BarFlags[static_cast<std::size_t>(b - 1)] =
                EvaluateAtBar(*FindDynamic, Event, b, t, nullptr, nullptr, ChartRecords[0], std::nullopt,
                              nullptr, &place)
                            .Occurs != 0
                    ? 1
                    : 0;
            if (progress && b % 256 == 0) monitor.Progress(static_cast<double>(b) / bars);
        }
    }
    if (progress) ProgressDone();
    // 7.
    BitBtn1Click();
    Distribution = std::make_unique<TSpecDistribution>();
    UpCount = DownCount = 0;
}

void TSS_S8::BitBtn1Click()
{
    if (!FindDynamic) return;
    const EfficiencySettings settings = ReadSettings();
    const bool progress = ProgressDisplayEnabled;
    const WorkMonitor shared = ProgressWorkMonitor();
    WorkMonitor monitor = PumpingWorkMonitor(shared);
    if (progress) ProgressStart("", "", false);
    const BuildOutcome outcome =
        Instant() ? BuildMoveTable(*FindDynamic, Occurrences, settings, Table, progress ? &monitor : nullptr)
                  : BuildBarMoveTable(*FindDynamic, BarFlags, settings, Table, progress ? &monitor : nullptr);
    if (progress) ProgressDone();
    if (outcome == BuildOutcome::OutOfMemory) platform::ShowMessage("Out of memory !");
    FromOffset = ToOffset = NoOffset;
    PaintBox1->update();
    PaintBox2->update();
}

void TSS_S8::BitBtn4Click()
{
    if (!FindDynamic) return;
    Testing = WholeTestingInterval(*FindDynamic);
    PaintBox3->update();
}

void TSS_S8::Timer1Timer()
{
    Label2->setText(FromOffset == NoOffset ? QStringLiteral("Stock chart")
                                           : QStringLiteral("Price change distribution"));
    BitBtn2->setEnabled(UpCount + DownCount != 0 && Instant());
}

void TSS_S8::PaintMain(platform::Canvas& Canvas)
{
    EfficiencyDiagramView view;
    view.Look = DiagramLook::Event;
    view.Table = &Table;
    view.Series = FindDynamic;
    view.Instant = Instant();
    view.ShowControl = false;
    view.FromOffset = FromOffset;
    view.ToOffset = ToOffset;
    const TRect client{0, 0, PaintBox1->width(), PaintBox1->height()};
    if (Table.AvgChange.empty()) {
        MoveTable empty;
        empty.N = 1;
        empty.AvgChange.assign(3, 0.0);
        view.Table = &empty;
        PaintEfficiencyDiagram(Canvas, client, view);
        PointPixels.clear();
        return;
    }
    EfficiencyDiagramResult r = PaintEfficiencyDiagram(Canvas, client, view);
    PointPixels = std::move(r.Points);
}

void TSS_S8::PaintChart(platform::Canvas& Canvas)
{
    PaintTradeBox(Canvas, TRect{0, 0, PaintBox2->width(), PaintBox2->height()}, FromOffset == NoOffset,
                  Distribution.get(), FindDynamic, SelectedBar, SpinEdit2->value(), SelectedMoment,
                  std::to_string(DownCount) + " down", std::to_string(UpCount) + " up");
}

int TSS_S8::HitTest(int X, int Y) const
{
    return HitTestProfile(PointPixels, Table.N, X, Y, 6);
}

void TSS_S8::PaintBox1MouseDown(int X, int Y)
{
    if (!Instant() || !Table.Selectable()) return;
    const int h = HitTest(X, Y);
    if (h == NoOffset) return;
    ToOffset = NoOffset;
    FromOffset = h;
}

void TSS_S8::PaintBox1MouseUp(int X, int Y)
{
    if (!Instant() || !FindDynamic) return;
    // 1.
    ShowTradeLines(ListBox1, {});
    Trades.clear();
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
    if (h != NoOffset && FromOffset != NoOffset) {
        ToOffset = h;
        if (ToOffset < FromOffset) std::swap(FromOffset, ToOffset);
    }
    if (h == NoOffset || FromOffset == ToOffset) FromOffset = ToOffset = NoOffset;
    if (h == NoOffset) {
        repaint();
        return;
    }
    SelectionScope scope{OffsetMode::Time, Testing.From, Testing.To};
    scope.PriceKind = -1;
    scope.MinPercent = Edit1->value();
    scope.SkipZeroEntry = true;
    TradeListing listing;
    if (FromOffset != NoOffset && ToOffset != NoOffset) {
        // 5.
        listing = SelectionTrades(*FindDynamic, Occurrences, FromOffset, ToOffset, scope, PriceTemplate);
    } else {
        // 6.
        scope.MinPercent = 0;
        listing = OffsetMoves(*FindDynamic, Occurrences, h, scope, PriceTemplate);
        FromOffset = NoOffset;
        UpCount = DownCount = 0;
    }
    Trades = std::move(listing.Trades);
    ShowTradeLines(ListBox1, listing.Lines);
    // 7. The counts over the trades and their distribution.
    if (FromOffset != NoOffset && ToOffset != NoOffset) {
        const SelectionStatistics s = ComputeSelectionStatistics(FindDynamic->TimeSet, Trades, FromOffset,
                                                                 ToOffset, Testing.From, Testing.To);
        UpCount = s.UpCount;
        DownCount = s.DownCount;
        if (s.Cases >= 1 && Distribution)
            BuildSelectionDistribution(*Distribution, Table.OccurrenceChanges, Table.ArraysN, FromOffset,
                                       ToOffset, static_cast<int>(Occurrences.size()));
    }
    repaint();
}

void TSS_S8::PaintBox1MouseMove(int X, int Y)
{
    if (!Instant()) return;
    const int h = HitTest(X, Y);
    ShowPointPicture(Image1, PaintBox1, h != NoOffset);
    if (h != NoOffset) Label1->setText(QStringLiteral("dT=") + QString::number(h));
}

void TSS_S8::ListBox1Click(int Row)
{
    if (!FindDynamic || Row < 0 || Row >= static_cast<int>(Trades.size())) return;
    SelectedMoment = Trades[static_cast<std::size_t>(Row)].EventMoment;
    SelectedBar = FindDynamic->IndexOfT(SelectedMoment);
    PaintBox2->update();
}

void TSS_S8::BitBtn2Click()
{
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
    for (int k = -Table.N; k <= Table.N && !Table.AvgChange.empty(); ++k) {
        form->Points.Add(k, Table.Avg(k), 0);
        ExportedPairs.emplace_back(k, Table.Avg(k));
    }
    platform::RunModal(*form);
    delete form;
}

bool TSS_S8::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && ProfileMouseEvent(event)) return true;
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove;
    if (mouse && watched == PaintBox3) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (FindDynamic) {
            if (event->type() == QEvent::MouseButtonPress) {
                dragAnchor_ = p.x();
            } else if (event->type() == QEvent::MouseButtonRelease && dragAnchor_ != -1000) {
                Testing = StripDragInterval(
                    *FindDynamic, TRect{0, 0, PaintBox3->width(), PaintBox3->height()}, dragAnchor_, p.x());
                dragAnchor_ = -1000;
                PaintBox3->update();
            }
            return true;
        }
    }
    return TAjustXYForm::eventFilter(watched, event);
}

void TSS_S8::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    if (message == platform::WM_DATA_RELEASED) close();
}

void TSS_S8::closeEvent(QCloseEvent* event)
{
    TAjustXYForm::closeEvent(event);
    if (!event->isAccepted() || closed_) return;
    closed_ = true;
    Timer1->SetEnabled(false);
    try {
        platform::IniFile ini(EfficiencySettingsPath());
        ini.WriteInteger("OPTIONS", "EffTest", SpinEdit1->value());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The settings file \"") + EfficiencyTestSettingsFile +
                              "\" cannot be written: " + e.what());
    }
}

TSS_S8* RunAstroEventEfficiencyTest(const TEventDef& Event, TFindDynamic* FindDynamic,
                                    TPrice_Ev_TTime_Set* PriceEventSet, const QFont& Font)
{
    auto* w = new TSS_S8;
    // 1. One trade line's template from the Close's format.
    if (FindDynamic) {
        const std::string f = FindDynamic->TimeSet.SlotFormat(EfficiencyPriceSlot);
        w->PriceTemplate = (f + "$->" + f + "$=" + f + "$").substr(0, 45);
    }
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
    KnowledgeEfficiencyTest() = [](const TEventDef& Event, TFindDynamic* Series, platform::Form& Parent) {
        RunAstroEventEfficiencyTest(Event, Series, nullptr, Parent.font());
    };
}

} // namespace qv
