#include "eventsui/efficiency/formula_efficiency_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr const char* BeforeAfterItem = "#Before/After";

} // namespace

TSS_S26_QV::TSS_S26_QV(platform::Form* owner) : TEfficiencyForm(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Efficiency Test for Events Formula"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(700, 520);

    PaintBox1 = new TFlickerFreePaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumHeight(240);
    Image1 = NewPointPicture(PaintBox1);
    Label1 = new QLabel(QStringLiteral("****"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "i", "Events Information");
    SpeedButton1->setEnabled(false);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    PaintBox2 = new TFlickerFreePaintBox(this);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setMinimumHeight(120);
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "<", "Stock Chart");
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(2, 50);
    SpinEdit2->setValue(10);
    Panel2 = new QLabel(QStringLiteral("..."), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont glyphs = platform::WidgetFont(platform::kSymbolFontName, 9);
    glyphs.setBold(true);
    Panel1->setFont(glyphs);
    CheckBox1 = new QCheckBox(QStringLiteral("Proportional"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Absolute Time"), QStringLiteral("Trade Days")});
    ComboBox2->setCurrentIndex(1);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 30);
    SpinEdit1->setValue(10);
    BitBtn1 = new QPushButton(QStringLiteral("ReCalculate"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Scale"), this));
    bar->addWidget(ComboBox1, 1);
    bar->addWidget(SpeedButton1);
    auto* left = new QVBoxLayout;
    left->addLayout(bar);
    left->addWidget(PaintBox1, 1);
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(SpeedButton2);
    chartBar->addWidget(new QLabel(QStringLiteral("Chart's Width"), this));
    chartBar->addWidget(SpinEdit2);
    chartBar->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Details"), this));
    right->addWidget(ListBox1, 1);
    right->addLayout(chartBar);
    right->addWidget(PaintBox2, 1);
    right->addWidget(Panel2);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel1, 1);
    bottom->addWidget(CheckBox1);
    bottom->addWidget(ComboBox2);
    bottom->addWidget(new QLabel(QStringLiteral("Interval"), this));
    bottom->addWidget(SpinEdit1);
    bottom->addWidget(BitBtn1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addLayout(bottom);
    all->addWidget(Label2);

    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintMain(c); };
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintChart(c); };
    PaintBox1->installEventFilter(this);
    PaintBox1->setMouseTracking(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        FromOffset = NoOffset;
        PaintBox2->update();
    });
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { PaintBox1->update(); });
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { PaintBox2->update(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ListBox1Click(row); });
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    FormCreated();
}

TSS_S26_QV::~TSS_S26_QV() = default;

EfficiencySettings TSS_S26_QV::ReadSettings() const
{
    EfficiencySettings s;
    s.N = SpinEdit1->value();
    s.Mode = ComboBox2->currentIndex() == 1 ? OffsetMode::PriceBars : OffsetMode::Time;
    s.TestFrom = Testing.From;
    s.TestTo = Testing.To;
    s.AvailableBytes = MemoryLimit;
    s.Control = false;
    s.Value = CheckBox1->isChecked() ? MoveValue::Proportional : MoveValue::Plain;
    s.FlagsInTestingInterval = false;
    s.FlagArrays = true;
    return s;
}

void TSS_S26_QV::FormShow()
{
    if (!FindDynamic) return;
    // 1.-3.
    SpinEdit1->setMaximum(MaxEfficiencyInterval);
    FromOffset = ToOffset = NoOffset;
    Testing = InitialTestingInterval(*FindDynamic, Profile ? Profile->CalcLBCIndex() : -1);
    SelectedBar = -1;
    // 4. The flags of the formula's series.
    const int bars = FindDynamic->BarCount();
    BarFlags = BarFlagsOfCurve(FindDynamic->Curves[FormulaResultCurve].Values, bars);
    EventMoments.clear();
    for (int b = 1; b <= bars; ++b)
        if (BarFlags[static_cast<std::size_t>(b - 1)])
            EventMoments.push_back(
                static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b)));
    // 5.
    Distribution = std::make_unique<TSpecDistribution>();
    BitBtn1Click();
    // 6.
    Label2->setText(platform::ToUnicode(std::string(FormulaAccuracyText) +
                                        DurationToText(0, FindDynamic->TimeSet.BarPeriod / OneDayJC / 2)));
    // 7. The events inside N + 1 .. count - N.
    const int n = Table.N;
    ComboBox1->blockSignals(true);
    ComboBox1->clear();
    ScaleMoments.clear();
    for (int b = n + 1; b <= bars - n; ++b)
        if (BarFlags[static_cast<std::size_t>(b - 1)]) {
            const double t =
                static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b));
            ComboBox1->addItem(
                platform::ToUnicode(FindDynamic->TimeSet.DateTimeText(0, false, t, false, false, 0)));
            ScaleMoments.push_back(t);
        }
    ScaleMoments.push_back(EmptyValue);
    ComboBox1->addItem(QString::fromLatin1(BeforeAfterItem));
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    ComboBox1->blockSignals(false);
}

void TSS_S26_QV::BitBtn1Click()
{
    if (!FindDynamic) return;
    const EfficiencySettings settings = ReadSettings();
    const bool progress = ProgressDisplayEnabled;
    const WorkMonitor shared = ProgressWorkMonitor();
    WorkMonitor monitor = PumpingWorkMonitor(shared);
    if (progress) ProgressStart("", "", false);
    const BuildOutcome outcome =
        BuildBarMoveTable(*FindDynamic, BarFlags, settings, Table, progress ? &monitor : nullptr);
    if (progress) ProgressDone();
    if (outcome == BuildOutcome::OutOfMemory) platform::ShowMessage("Out of memory !");
    PaintBox1->update();
}

void TSS_S26_QV::Timer1Timer()
{
    SpeedButton1->setEnabled(Statistics.UpCount + Statistics.DownCount != 0 && NoInfo == 0);
}

void TSS_S26_QV::PaintMain(platform::Canvas& Canvas)
{
    EfficiencyDiagramView view;
    view.Look = DiagramLook::Formula;
    view.Table = &Table;
    view.Series = FindDynamic;
    const int item = ComboBox1->currentIndex();
    view.OffsetAxis = item < 0 || item >= static_cast<int>(ScaleMoments.size()) ||
                      ScaleMoments[static_cast<std::size_t>(item)] == EmptyValue;
    if (!view.OffsetAxis) view.ChosenMoment = ScaleMoments[static_cast<std::size_t>(item)];
    view.ShowControl = false;
    view.FromOffset = FromOffset;
    view.ToOffset = ToOffset;
    view.UpCount = Statistics.UpCount;
    view.DownCount = Statistics.DownCount;
    const TRect client{0, 0, PaintBox1->width(), PaintBox1->height()};
    if (Table.AvgChange.empty()) {
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        PointPixels.clear();
        return;
    }
    EfficiencyDiagramResult r = PaintEfficiencyDiagram(Canvas, client, view);
    PointPixels = std::move(r.Points);
}

void TSS_S26_QV::PaintChart(platform::Canvas& Canvas)
{
    // The stock chart around the chosen trade while no offset is taken, else the distribution.
    const TChiSquareInfo& c = Statistics.ChiSquare;
    PaintTradeBox(Canvas, TRect{0, 0, PaintBox2->width(), PaintBox2->height()}, FromOffset == NoOffset,
                  Distribution.get(), FindDynamic, SelectedBar, SpinEdit2->value(), SelectedMoment,
                  std::to_string(Statistics.DownCount) + "(" + std::to_string(c.DownExpected) + ") down",
                  std::to_string(Statistics.UpCount) + "(" + std::to_string(c.UpExpected) + ") up");
}

int TSS_S26_QV::HitTest(int X, int Y) const
{
    return HitTestProfile(PointPixels, Table.N, X, Y, 5);
}

void TSS_S26_QV::PaintBox1MouseDown(int X, int Y)
{
    if (!Table.Selectable()) return;
    const int h = HitTest(X, Y);
    if (h == NoOffset) return;
    ToOffset = NoOffset;
    FromOffset = h;
}

void TSS_S26_QV::PaintBox1MouseUp(int X, int Y)
{
    if (!FindDynamic || !Table.Selectable()) return;
    // 2. Off every point nothing changes.
    const int h = HitTest(X, Y);
    if (h == NoOffset) return;
    // 1.
    ShowTradeLines(ListBox1, {});
    Trades.clear();
    // 3.-4.
    if (FromOffset != NoOffset) {
        ToOffset = h;
        if (ToOffset < FromOffset) std::swap(FromOffset, ToOffset);
    }
    if (FromOffset == ToOffset) FromOffset = ToOffset = NoOffset;
    const SelectionScope scope{ReadSettings().Mode, Testing.From, Testing.To};
    TradeListing listing;
    if (FromOffset != NoOffset && ToOffset != NoOffset) {
        // 5. A trade per flagged bar.
        listing = FlaggedBarTrades(*FindDynamic, Table.ArrayBars, FromOffset, ToOffset, scope, PriceTemplate);
    } else {
        // 6. The one-bar moves at the offset.
        listing = OffsetMoves(*FindDynamic, EventMoments, h, scope, PriceTemplate);
        FromOffset = NoOffset;
        Statistics = SelectionStatistics{};
    }
    Trades = std::move(listing.Trades);
    ShowTradeLines(ListBox1, listing.Lines);
    // 7. The counts, the distribution of the flagged bars' values, the verdict against chance.
    if (FromOffset != NoOffset && ToOffset != NoOffset) {
        Statistics = ComputeSelectionStatistics(FindDynamic->TimeSet, Trades, FromOffset, ToOffset,
                                                Testing.From, Testing.To);
        if (Distribution)
            BuildSelectionDistribution(*Distribution, Table.OccurrenceChanges, Table.ArraysN, FromOffset,
                                       ToOffset, static_cast<int>(Table.OccurrenceChanges.size()));
        Panel2->setText(platform::ToUnicode(Statistics.Verdict));
    }
    PaintBox1->update();
    PaintBox2->update();
}

void TSS_S26_QV::PaintBox1MouseMove(int X, int Y)
{
    const int h = HitTest(X, Y);
    ShowPointPicture(Image1, PaintBox1, h != NoOffset);
    if (h != NoOffset) Label1->setText(QString::fromLatin1(OffsetHintText(h)));
}

void TSS_S26_QV::ListBox1Click(int Row)
{
    if (!FindDynamic || Row < 0 || Row >= static_cast<int>(Trades.size())) return;
    SelectedMoment = Trades[static_cast<std::size_t>(Row)].EntryMoment;
    SelectedBar = FindDynamic->IndexOfT(SelectedMoment);
    PaintBox2->update();
}

void TSS_S26_QV::SpeedButton1Click()
{
    if (NoInfo != 0 || !FindDynamic) return;
    auto* w = NewEventsInformation(this, FindDynamic, Panel1->text(), Table, Testing, EventMoments,
                                   FromOffset, ToOffset);
    Information = w;
    w->Panel3->setText(Label2->text());
    w->show();
}

bool TSS_S26_QV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && ProfileMouseEvent(event)) return true;
    return TAjustXYForm::eventFilter(watched, event);
}

void TSS_S26_QV::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    if (message == platform::WM_DATA_RELEASED) close();
}

TSS_S26_QV* RunFormulaEfficiencyTest(TFindDynamic* FindDynamic, const QFont& Font, TPredictorProfile* Profile,
                                     const std::string& FormulaText, int NoInfo)
{
    auto* w = new TSS_S26_QV;
    // 1. One trade line's template from the Close's format.
    if (FindDynamic) {
        const std::string f = FindDynamic->TimeSet.SlotFormat(EfficiencyPriceSlot);
        w->PriceTemplate = (f + "$->" + f + "$=" + f + "$").substr(0, 45);
    }
    // 2.
    w->FindDynamic = FindDynamic;
    w->Profile = Profile;
    w->NoInfo = NoInfo;
    w->setFont(Font);
    w->Panel1->setText(platform::SymbolText(FormulaText.substr(0, 255)));
    w->show();
    return w;
}

void InstallFormulaEfficiencyTest()
{
    platform::RegisterFormClass(FormulaEfficiencyClassName, [] { return new TSS_S26_QV; });
    RegisterMainCommand("SpeedButton28Click", [] {
        TAnalysisSession* session = ProgramSession();
        TMainWindowSteps* main = ProgramMainWindow();
        if (!session || !main || !session->EventsList) return;
        if (session->EventsList->Count() == 0) {
            platform::ShowMessage("The logical items are not defined !");
            return;
        }
        const std::string formula = main->EditorFormula();
        std::string message;
        const int check = session->EventsList->CheckFormula(formula, message);
        if (check != 0) {
            platform::MessageBox(
                "It\"s possible to create the efficiency test for instantanious events ONLY: like "
                "culmination (not aspect in orb), ingress (not position into) e.t.c.\r\n"
                " So please define the event accurately!",
                "");
            return;
        }
        RunFormulaEfficiencyTest(session->FindDynamic.get(), main->Window().font(), session->LbcProfile.get(),
                                 formula, check);
    });
}

} // namespace qv
