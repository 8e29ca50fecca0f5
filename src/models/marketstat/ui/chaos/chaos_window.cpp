/*
 * Shows two studies of the loaded price history: a Hurst exponent diagram and a phase space of two
 * lagged indicator series. Each page follows the same path: the series frames give descriptors,
 * Series turns them into arrays, a calculation fills hurst_ or phase_, and the paint boxes draw
 * from those members. Mouse events reach the form through an event filter and change the split,
 * the zone or the highlighted bar, after which the boxes repaint. The first show sets the initial
 * state and must come before any phase space calculation. The astro series is borrowed and may be
 * null.
 */
#include "models/marketstat/ui/chaos/chaos_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;
using platform::WM_CHAOS_FRAME_CHANGED;
using platform::WM_DATA_RELEASED;

TFlickerFreePaintBox* Box(QWidget* parent, const char* name, int minHeight)
{
    auto* b = Named(new TFlickerFreePaintBox(parent), name);
    b->setMinimumHeight(minHeight);
    return b;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
}

TRect ClientOf(const QWidget* w)
{
    return TRect{0, 0, w->width(), w->height()};
}

// Kind numbers run from 0 to StockIndexKindCount - 1, and all three series frames get this same
// set.
std::set<int> AllSeriesKinds()
{
    std::set<int> all;
    for (int k = 0; k < StockIndexKindCount; ++k)
        all.insert(k);
    return all;
}

// The phase-space coordinates' first series: the default oscillator with periods 5, 100, 100.
TIndicatorDescriptor CoordinateDefault()
{
    // Works on a copy, so the shared default descriptor keeps its own periods.
    TIndicatorDescriptor d = DefaultRpoDescriptor;
    d.RpoWin1 = 5;
    d.RpoWin2 = 100;
    d.RpoWin3 = 100;
    return d;
}

} // namespace

// The pages are built first because SetPainters and ConnectHandlers use widgets from all of them.
// Connecting last also means that the values set while building start no handler. Nothing is
// calculated here; that waits for showEvent.
TWW_QVMemoryStatus::TWW_QVMemoryStatus(TFindDynamic* AstroSeries, platform::Form* owner)
    : platform::Form(owner), astro_(AstroSeries)
{
    setObjectName(QStringLiteral("WW_QVMemoryStatus"));
    setWindowTitle(QStringLiteral("Quorvane: Chaos Theory"));
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(827, 665);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1);
    auto* hurstPage = Named(new QWidget, "TabSheet1");
    auto* phasePage = Named(new QWidget, "TabSheet2");
    auto* optionsPage = Named(new QWidget, "TabSheet3");
    PageControl1->addTab(hurstPage, QStringLiteral("Hurst Exponent"));
    PageControl1->addTab(phasePage, QStringLiteral("Phase Space"));
    PageControl1->addTab(optionsPage, QStringLiteral("Options"));
    BuildHurstPage(hurstPage);
    BuildPhaseSpacePage(phasePage);
    BuildOptionsPage(optionsPage);
    SetPainters();
    ConnectHandlers();
}

// "Hurst Exponent": the diagram and the index view on the left, the panel on the right.
void TWW_QVMemoryStatus::BuildHurstPage(QWidget* hurstPage)
{
    auto* hurstRow = new QHBoxLayout(hurstPage);
    auto* hurstLeft = new QVBoxLayout;
    auto* diagramGroup = Group(hurstPage, "GroupBox4", "Diagram");
    FlickerFreePaintBox1 = Box(diagramGroup, "FlickerFreePaintBox1", 200);
    FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports moves only while a button is held, and the diagram must follow
    // a bare hover.
    FlickerFreePaintBox1->setMouseTracking(true);
    (new QVBoxLayout(diagramGroup))->addWidget(FlickerFreePaintBox1);
    auto* viewGroup = Group(hurstPage, "GroupBox3", "Index View");
    viewGroup->setFixedHeight(131);
    FlickerFreePaintBox2 = Box(viewGroup, "FlickerFreePaintBox2", 60);
    (new QVBoxLayout(viewGroup))->addWidget(FlickerFreePaintBox2);
    hurstLeft->addWidget(diagramGroup, 1);
    hurstLeft->addWidget(viewGroup);
    hurstRow->addLayout(hurstLeft, 1);
    Panel1 = Named(new QWidget(hurstPage), "Panel1");
    Panel1->setFixedWidth(228);
    hurstRow->addWidget(Panel1);
    auto* panel1 = new QVBoxLayout(Panel1);
    auto* indexGroup = Group(Panel1, "GroupBox1", "Index");
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(indexGroup), "Frame_Stock_Index1");
    (new QVBoxLayout(indexGroup))->addWidget(Frame_Stock_Index1);
    auto* algorithmGroup = Group(Panel1, "GroupBox2", "Algorithm");
    ComboBox1 = platform::MakeCombo(algorithmGroup, "ComboBox1", {"R/S", "DFA"});
    // The position in this list, not the percentage, is passed to CalcHurst, so entries can't be
    // reordered or inserted on their own.
    ComboBox2 = platform::MakeCombo(algorithmGroup, "ComboBox2", {"0%", "50%", "66%", "75%", "90%"});
    auto* algorithmRow = new QHBoxLayout(algorithmGroup);
    algorithmRow->addWidget(ComboBox1);
    algorithmRow->addWidget(Named(new QLabel(QStringLiteral("Overlap"), algorithmGroup), "Label3"));
    algorithmRow->addWidget(ComboBox2);
    auto* periodogramGroup = Group(Panel1, "GroupBox5", "Index Periodogram");
    FlickerFreePaintBox3 = Box(periodogramGroup, "FlickerFreePaintBox3", 60);
    (new QVBoxLayout(periodogramGroup))->addWidget(FlickerFreePaintBox3);
    auto* distributionGroup = Group(Panel1, "GroupBox8", "Index Distribution (covers 95%)");
    FlickerFreePaintBox4 = Box(distributionGroup, "FlickerFreePaintBox4", 60);
    (new QVBoxLayout(distributionGroup))->addWidget(FlickerFreePaintBox4);
    ComboBox6 = platform::MakeCombo(Panel1, "ComboBox6", {"Days", "Bars"});
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(Named(new QLabel(QStringLiteral("X Scale"), Panel1), "Label9"));
    scaleRow->addWidget(ComboBox6);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Calculate"), Panel1), "BitBtn1");
    BitBtn1->setFixedSize(220, 50);
    panel1->addWidget(indexGroup);
    panel1->addWidget(algorithmGroup);
    panel1->addWidget(periodogramGroup);
    panel1->addWidget(distributionGroup);
    panel1->addLayout(scaleRow);
    panel1->addWidget(BitBtn1);
}

// "Phase Space": the phase space over the info boxes and the time strip, the panel on the right.
void TWW_QVMemoryStatus::BuildPhaseSpacePage(QWidget* phasePage)
{
    auto* phaseRow = new QHBoxLayout(phasePage);
    auto* phaseLeft = new QVBoxLayout;
    SpeedButton1 = Named(new QToolButton(phasePage), "SpeedButton1");
    SpeedButton1->setCheckable(true);
    SpeedButton1->setFixedSize(27, 23);
    FlickerFreePaintBox5 = Box(phasePage, "FlickerFreePaintBox5", 200);
    FlickerFreePaintBox5->setCursor(Qt::CrossCursor);
    FlickerFreePaintBox5->setMouseTracking(true);
    auto* infoGroup = Group(phasePage, "GroupBox10", "Info");
    infoGroup->setFixedHeight(112);
    Memo1 = Named(new QPlainTextEdit(infoGroup), "Memo1");
    RichEdit1 = Named(new QPlainTextEdit(infoGroup), "RichEdit1");
    RichEdit1->setFixedWidth(185);
    for (QPlainTextEdit* e : {Memo1, RichEdit1}) {
        e->setReadOnly(true);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    auto* infoRow = new QHBoxLayout(infoGroup);
    infoRow->addWidget(Memo1, 1);
    infoRow->addWidget(RichEdit1);
    GroupBox9 = Group(phasePage, "GroupBox9", "");
    GroupBox9->setFixedHeight(123);
    PaintBox1 = Box(GroupBox9, "PaintBox1", 40);
    PaintBox1->setCursor(Qt::CrossCursor);
    PaintBox1->setMouseTracking(true);
    (new QVBoxLayout(GroupBox9))->addWidget(PaintBox1);
    phaseLeft->addWidget(SpeedButton1);
    phaseLeft->addWidget(FlickerFreePaintBox5, 1);
    phaseLeft->addWidget(infoGroup);
    phaseLeft->addWidget(GroupBox9);
    phaseRow->addLayout(phaseLeft, 1);
    Panel3 = Named(new QWidget(phasePage), "Panel3");
    Panel3->setFixedWidth(228);
    phaseRow->addWidget(Panel3);
    BuildPhaseSpacePanel();
}

// The phase space's panel: the two coordinates, the view's settings and "Calculate".
void TWW_QVMemoryStatus::BuildPhaseSpacePanel()
{
    auto* panel3 = new QVBoxLayout(Panel3);
    // A coordinate: its series frame over its lag.
    auto coordinate = [this](const char* Name, const char* Caption, const char* FrameName,
                             const char* LabelName, const char* SpinName, int MaxLag, int Lag,
                             TFrame_Stock_Index*& Frame, QSpinBox*& LagBox) {
        // Frame and LagBox are references to the members, so each call both builds a group and
        // fills in the two pointers that the rest of the class uses.
        auto* group = Group(Panel3, Name, Caption);
        Frame = Named(new TFrame_Stock_Index(group), FrameName);
        LagBox = platform::MakeSpin(group, SpinName, 0, MaxLag, Lag);
        auto* column = new QVBoxLayout(group);
        column->addWidget(Frame);
        auto* lag = new QHBoxLayout;
        lag->addWidget(Named(new QLabel(QStringLiteral("Shift Lag"), group), LabelName));
        lag->addWidget(LagBox);
        column->addLayout(lag);
        return group;
    };
    // The numbering is crossed: X uses Frame_Stock_Index3 with SpinEdit2, while Y uses
    // Frame_Stock_Index2 with SpinEdit1. Every later read of a series or a lag has to keep these
    // pairs.
    QGroupBox* xGroup = coordinate("GroupBox7", "X Coordinate (predictor)", "Frame_Stock_Index3", "Label2",
                                   "SpinEdit2", 5000, 1, Frame_Stock_Index3, SpinEdit2);
    QGroupBox* yGroup = coordinate("GroupBox6", "Y Coordinate", "Frame_Stock_Index2", "Label1", "SpinEdit1",
                                   10000, 0, Frame_Stock_Index2, SpinEdit1);
    // The index of the chosen entry is used directly as the mode and compared with PhaseOnly and
    // PhaseChannel, so the order here must match those constants.
    ComboBox3 = platform::MakeCombo(Panel3, "ComboBox3",
                                    {"Phase", "Next Bar Direction", "Quantum Channel Direction",
                                     "Quantum Channel Dir. v.2", "Quantum Channel Dir. v.3"});
    ComboBox5 = platform::MakeCombo(Panel3, "ComboBox5", {"Traject.", "Scatter."});
    ComboBox5->setFont(platform::WidgetFont("Arial", 8));
    Panel5 = Named(new QWidget(Panel3), "Panel5");
    Label5 = Named(new QLabel(QStringLiteral("Delta"), Panel5), "Label5");
    NumInp1 = Named(new NumberField(Panel5, 4, 0, 10000), "NumInp1");
    NumInp1->setValue(1);
    Label6 = Named(new QLabel(QStringLiteral("%"), Panel5), "Label6");
    SpinEdit3 = platform::MakeSpin(Panel5, "SpinEdit3", 0, 100, 0);
    ComboBox4 = platform::MakeCombo(Panel5, "ComboBox4", {"XY diagram", "X distribution"});
    SpinEdit4 = platform::MakeSpin(Panel5, "SpinEdit4", 10, 10000, 10);
    auto* panel5 = new QVBoxLayout(Panel5);
    auto* deltaRow = new QHBoxLayout;
    deltaRow->addWidget(Label5);
    deltaRow->addWidget(NumInp1);
    deltaRow->addWidget(Label6);
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(Named(new QLabel(QStringLiteral("R"), Panel5), "Label4"));
    viewRow->addWidget(SpinEdit3);
    viewRow->addWidget(ComboBox4);
    viewRow->addWidget(SpinEdit4);
    panel5->addLayout(deltaRow);
    panel5->addLayout(viewRow);
    // Hidden to suit the starting mode, PhaseOnly; from then on ShowModeControls decides.
    Panel5->hide();
    auto* panel7 = Named(new QWidget(Panel3), "Panel7");
    NumInp2 = Named(new NumberField(panel7, 2, -1000000, 1000000), "NumInp2");
    NumInp2->setValue(-100);
    NumInp3 = Named(new NumberField(panel7, 2, -1000000, 1000000), "NumInp3");
    NumInp3->setValue(100);
    auto* rangeRow = new QHBoxLayout(panel7);
    rangeRow->addWidget(Named(new QLabel(QStringLiteral("XMin"), panel7), "Label7"));
    rangeRow->addWidget(NumInp2);
    rangeRow->addWidget(Named(new QLabel(QStringLiteral("XMax"), panel7), "Label8"));
    rangeRow->addWidget(NumInp3);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Calculate"), Panel3), "BitBtn2");
    BitBtn2->setFixedSize(127, 31);
    // The two coordinates and their settings scroll above "Calculate" when the page is short: the
    // two series frames would make the window taller than a small screen.
    auto* coordinates = new QWidget;
    auto* settings = new QVBoxLayout(coordinates);
    settings->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{xGroup, yGroup, ComboBox3, ComboBox5, Panel5, panel7})
        settings->addWidget(w);
    settings->addStretch(1);
    auto* scroll = Named(new QScrollArea(Panel3), "ScrollBox3");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the parentless widget. Qt wants the widget's layout in
    // place before this call, or the content would not show.
    scroll->setWidget(coordinates);
    panel3->setContentsMargins(0, 0, 0, 0);
    panel3->addWidget(scroll, 1);
    panel3->addWidget(BitBtn2);
}

// "Options".
void TWW_QVMemoryStatus::BuildOptionsPage(QWidget* optionsPage)
{
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Auto recalculate"), optionsPage), "CheckBox1");
    CheckBox1->setToolTip(QStringLiteral("Recalculate automatically"));
    // FormShow clears this tick for a long history, before the first automatic calculation.
    CheckBox1->setChecked(true);
    auto* options = new QVBoxLayout(optionsPage);
    options->addWidget(CheckBox1);
    options->addStretch(1);
}

// The pictures.
void TWW_QVMemoryStatus::SetPainters()
{
    // The painter shares diagram_ with DiagramMouseMove, which takes from it the pixel bounds for
    // reading the cursor. The algorithm name is passed as the combo's text, the X scale as a flag
    // that is true for "Bars".
    FlickerFreePaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintHurstDiagram(c, ClientOf(w), hurst_, FromUnicode(ComboBox1->currentText()),
                          ComboBox6->currentIndex() == 1, diagram_);
    };
    FlickerFreePaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintIndexView(c, ClientOf(w), index_);
    };
    FlickerFreePaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintPeriodogram(c, ClientOf(w), hurst_);
    };
    FlickerFreePaintBox4->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintIndexDistribution(c, ClientOf(w), hurst_);
    };
    // The view is rebuilt from the controls at each paint, so a change of view needs only an
    // update() and no recalculation.
    FlickerFreePaintBox5->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        const PhaseSpaceView view = ViewOfPhase();
        PhaseDistribution table;
        PaintPhaseSpace(c, ClientOf(w), phase_, view, &table);
        // In the distribution view the table made while painting replaces whatever Memo1 held, the
        // zone's text included. With fewer than 3 points the memo is left alone.
        if (view.Distribution && phase_.Points.Count() >= 3) {
            QStringList lines;
            for (const std::string& line : table.Lines)
                lines << ToUnicode(line);
            Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        }
    };
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        const TRect client = ClientOf(w);
        c.brush.Color = platform::clWhite;
        c.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        // Bars are numbered from 1, so the strip spans bar 1 to bar Count(). Without bars it stays
        // white.
        if (astro_ && astro_->TimeSet.Count() > 0)
            astro_->DrawTimeScale(c, client, astro_->TimeSet.Bar(1)->Time,
                                  astro_->TimeSet.Bar(astro_->TimeSet.Count())->Time);
    };
    // These three boxes react to the mouse; their events pass through eventFilter before the boxes
    // see them.
    for (QWidget* w : {static_cast<QWidget*>(FlickerFreePaintBox1),
                       static_cast<QWidget*>(FlickerFreePaintBox5), static_cast<QWidget*>(PaintBox1)})
        w->installEventFilter(this);
}

// The controls fall into two groups: the lags and the mode can start a new phase space
// calculation, while the view settings only repaint. The number fields are not connected here, so
// a new Delta, XMin or XMax counts from the next calculation.
void TWW_QVMemoryStatus::ConnectHandlers()
{
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(true); });
    // False marks a call that the user did not ask for; BitBtn2Click ignores it when "Auto
    // recalculate" is off.
    QObject::connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { BitBtn2Click(false); });
    QObject::connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { BitBtn2Click(false); });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    QObject::connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    QObject::connect(ComboBox6, &QComboBox::currentIndexChanged, this,
                     [this] { FlickerFreePaintBox1->update(); });
    QObject::connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    QObject::connect(SpeedButton1, &QToolButton::toggled, this, [this] { SpeedButton1Click(); });
    QObject::connect(ComboBox4, &QComboBox::currentIndexChanged, this,
                     [this] { FlickerFreePaintBox5->update(); });
    QObject::connect(ComboBox5, &QComboBox::currentIndexChanged, this,
                     [this] { FlickerFreePaintBox5->update(); });
    QObject::connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox5->update(); });
    QObject::connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox5->update(); });
}

TWW_QVMemoryStatus::~TWW_QVMemoryStatus() = default;

void TWW_QVMemoryStatus::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Qt sends a show event each time the window reappears, and a second FormShow would throw away
    // the user's settings. The flag is set before the call because BitBtn2Click, run from
    // FormShow, does nothing while it is false.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

// Gives 0 without a series, so a caller that finds a positive count may use astro_ without a
// further test.
int TWW_QVMemoryStatus::BarCount() const
{
    return astro_ ? astro_->TimeSet.Count() : 0;
}

std::vector<double> TWW_QVMemoryStatus::BarTimes() const
{
    // Entry 0 is a filler that keeps the index equal to the bar number: 3 bars give 4 entries,
    // with the times in 1 to 3.
    std::vector<double> times(static_cast<std::size_t>(BarCount()) + 1, 0.0);
    for (int i = 1; i <= BarCount(); ++i)
        times[static_cast<std::size_t>(i)] = astro_->TimeSet.Bar(i)->Time;
    return times;
}

void TWW_QVMemoryStatus::FormShow()
{
    // While this is set, BitBtn2Click returns at once, so filling in the frames below can't start
    // a calculation on half-prepared state.
    initialising_ = true;
    highlighted_ = -1;
    // Unblocked, the change of index would run ComboBox1Change.
    QSignalBlocker blockOverlap(ComboBox2);
    ComboBox2->setCurrentIndex(2); // "66%"
    // The arrays cover the larger of the two counts plus the unused entry 0: with 300 bars and a
    // GlobalBarCount of 1000 the size is 1001.
    const int size = 1 + std::max(BarCount(), static_cast<int>(GlobalBarCount));
    const std::set<int> kinds = AllSeriesKinds();
    // This frame gets -1 where the coordinate frames get WM_CHAOS_FRAME_CHANGED. OnMessage has no
    // branch for it, so a new index is first read when BitBtn1Click runs.
    Frame_Stock_Index1->Init(-1, this, nullptr, kinds);
    index_ = TTempArray(size);
    TIndicatorDescriptor gain;
    gain.Kind = 0;
    gain.ValueKind = 82; // "Ln Gain"
    Frame_Stock_Index1->SetStockIndex(gain);
    QSignalBlocker blockAlgorithm(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    hurst_.ChosenPeriodDays = EmptyValue;
    hurst_.BreakPixel = -10000;
    x_ = TTempArray(size);
    y_ = TTempArray(size);
    Frame_Stock_Index2->Init(WM_CHAOS_FRAME_CHANGED, this, nullptr, kinds);
    Frame_Stock_Index3->Init(WM_CHAOS_FRAME_CHANGED, this, nullptr, kinds);
    Frame_Stock_Index2->SetStockIndex(CoordinateDefault());
    Frame_Stock_Index3->SetStockIndex(CoordinateDefault());
    {
        // The blockers end with this scope, so later changes by the user reach the handlers again.
        const QSignalBlocker b3(ComboBox3), b4(ComboBox4), b5(ComboBox5);
        ComboBox3->setCurrentIndex(PhaseOnly);
        ComboBox4->setCurrentIndex(0);
        ComboBox5->setCurrentIndex(0);
    }
    // Has to run while initialising_ is still set, since ShowModeControls then leaves the
    // trajectory and scatter choice visible.
    ShowModeControls();
    zone_ = PhaseZone{};
    initialising_ = false;
    // A history of exactly 50000 bars still calculates on opening; with 50001 the user has to
    // press "Calculate".
    if (BarCount() > 50000) CheckBox1->setChecked(false);
    if (CheckBox1->isChecked()) {
        BitBtn1Click();
        BitBtn2Click(true);
    }
}

// Reads the frame's descriptor and rebuilds Target from it. Without bars Target comes back filled
// with empty values, not unset. Read, when given, receives the descriptor, which the phase space
// needs for its captions.
void TWW_QVMemoryStatus::Series(TFrame_Stock_Index* Frame, TTempArray& Target, TIndicatorDescriptor* Read)
{
    TIndicatorDescriptor d;
    Frame->GetStockIndex(d);
    if (Read) *Read = d;
    Target = TTempArray(1 + std::max(BarCount(), static_cast<int>(GlobalBarCount)));
    // Filled before the calculation so that entries it does not write count as empty, not as zero.
    Target.Fill(EmptyValue);
    if (astro_ && BarCount() > 0) CalcIndicator(astro_->TimeSet, d, &Target);
}

void TWW_QVMemoryStatus::RepaintHurst()
{
    for (TFlickerFreePaintBox* b :
         {FlickerFreePaintBox1, FlickerFreePaintBox2, FlickerFreePaintBox3, FlickerFreePaintBox4})
        b->update();
}

void TWW_QVMemoryStatus::BitBtn1Click()
{
    platform::BusyGuard busy(this);
    // A call that does not get the guard is dropped, not queued.
    if (!busy) return;
    BitBtn1->setEnabled(false);
    Series(Frame_Stock_Index1, index_);
    HurstSettings s;
    // Only entry 1, "DFA", picks the fluctuation method; any other index, even -1 for no choice,
    // gives R/S.
    s.Algorithm =
        ComboBox1->currentIndex() == 1 ? HurstAlgorithm::Fluctuation : HurstAlgorithm::RescaledRange;
    // This is the list position, so "66%" goes in as 2.
    s.Overlap = ComboBox2->currentIndex();
    ProgressStart("", "Calculate ...", false);
    CalcHurst(index_, BarTimes(), BarCount(), s, hurst_, [](int percent) { ProgressSetPercent(percent); });
    ProgressDone();
    BitBtn1->setEnabled(true);
    RepaintHurst();
}

PhaseSpaceSettings TWW_QVMemoryStatus::PhaseSettings() const
{
    PhaseSpaceSettings s;
    s.XLag = SpinEdit2->value();
    s.YLag = SpinEdit1->value();
    s.XMin = NumInp2->value();
    s.XMax = NumInp3->value();
    s.Mode = ComboBox3->currentIndex();
    s.Delta = NumInp1->value();
    return s;
}

void TWW_QVMemoryStatus::BitBtn2Click(bool FromButton)
{
    // Covers changes that arrive before the first show or during FormShow.
    if (initialising_ || !shown_) return;
    if (!CheckBox1->isChecked() && !FromButton) return;
    // The inputs are checked for calls that pass true, which includes ComboBox3Change and the
    // frames' message, not just the button.
    if (FromButton && !CheckNumberInputs(this)) return;
    platform::BusyGuard busy(this);
    if (!busy) return;
    // The zone is held in the coordinates of the old points and would mean nothing on the new
    // ones. The old points go too, so a repaint during the work can't show them under new
    // settings.
    zone_ = PhaseZone{};
    Memo1->clear();
    phase_.Points.Clear();
    TIndicatorDescriptor dx, dy;
    Series(Frame_Stock_Index3, x_, &dx);
    Series(Frame_Stock_Index2, y_, &dy);
    IndicatorShortCaption(dx, xCaption_);
    IndicatorShortCaption(dy, yCaption_);
    TTempArray closes(BarCount());
    if (astro_) closes.LoadField(astro_->TimeSet, 3);
    TProgressPicture progress;
    progress.show();
    RichEdit1->clear();
    // The callback refers to the local progress window, so it may be used only during this call.
    CalcPhaseSpace(x_, y_, closes, BarCount(), PhaseSettings(), phase_,
                   [&progress](int percent) { progress.SetProgress(percent); });
    progress.close();
    QStringList lines;
    for (const std::string& line : phase_.PointLines)
        lines << ToUnicode(line);
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    FlickerFreePaintBox5->update();
}

void TWW_QVMemoryStatus::ComboBox1Change()
{
    // The points belong to the former algorithm or overlap. They are dropped without a
    // recalculation, even with "Auto recalculate" on; BitBtn1Click brings new ones.
    hurst_.RsPoints.Clear();
    FlickerFreePaintBox1->update();
}

void TWW_QVMemoryStatus::ShowModeControls()
{
    const int mode = ComboBox3->currentIndex();
    // The delta fields belong to the modes from PhaseChannel upwards. A mode between PhaseOnly and
    // PhaseChannel shows the panel without them.
    const bool delta = mode >= PhaseChannel;
    Panel5->setVisible(mode != PhaseOnly);
    for (QWidget* w :
         {static_cast<QWidget*>(Label5), static_cast<QWidget*>(NumInp1), static_cast<QWidget*>(Label6)})
        w->setVisible(delta);
    // The trajectory and scatter choice acts in "Phase" only: it opens shown and then follows "Delta".
    if (!initialising_) ComboBox5->setVisible(delta);
}

void TWW_QVMemoryStatus::ComboBox3Change()
{
    // Passing true makes the call check the number inputs as the button does.
    if (CheckBox1->isChecked()) BitBtn2Click(true);
    ShowModeControls();
    // Needed even when nothing was recalculated, because the mode is also part of the view.
    FlickerFreePaintBox5->update();
}

// Pressed, the button hides the side panel and the time strip to give the phase space their room;
// the info boxes stay.
void TWW_QVMemoryStatus::SpeedButton1Click()
{
    const bool full = SpeedButton1->isChecked();
    Panel3->setVisible(!full);
    GroupBox9->setVisible(!full);
}

void TWW_QVMemoryStatus::DiagramMouseMove(int X)
{
    // True means that the cursor changed the split. Only the diagram and the periodogram are
    // redrawn for it.
    if (SplitHurstAtPixel(hurst_, X, diagram_.Left, diagram_.Right)) {
        FlickerFreePaintBox1->update();
        FlickerFreePaintBox3->update();
    }
}

void TWW_QVMemoryStatus::UpdateZoneInfo()
{
    const PhaseZoneInfo info =
        ZoneInfo(phase_, zone_, xCaption_, SpinEdit2->value(), yCaption_, SpinEdit1->value());
    QStringList lines;
    for (const std::string& line : info.Lines)
        lines << ToUnicode(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // The text colour comes with the zone's result, so it has to be set anew each time;
    // Memo1Colour reads it back from the same palette.
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, platform::ToQColor(info.Colour));
    Memo1->setPalette(palette);
}

QColor TWW_QVMemoryStatus::Memo1Colour() const
{
    return Memo1->palette().color(QPalette::Text);
}

// A left press moves only the first corner; the second keeps its value until a left drag sets it.
// Other buttons change nothing, so that a right drag can start from the zone as it is.
void TWW_QVMemoryStatus::PhaseMouseDown(int X, int Y, bool Left)
{
    if (!Left) return;
    const auto [x, y] = PhasePointAt(ClientOf(FlickerFreePaintBox5), phase_, X, Y);
    zone_.X1 = x;
    zone_.Y1 = y;
}

void TWW_QVMemoryStatus::PhaseMouseMove(int X, int Y, bool Left, bool Right)
{
    // With both buttons held the left one wins, and the zone is resized, not moved.
    if (!zone_.Exists() || (!Left && !Right)) return;
    const auto [x, y] = PhasePointAt(ClientOf(FlickerFreePaintBox5), phase_, X, Y);
    if (Left) {
        zone_.X2 = x;
        zone_.Y2 = y;
    } else {
        // A right drag centres the zone on the cursor and keeps its size. A zone from 2 to 6 has
        // its centre at 4; with the cursor at 7, dx is 3 and the zone becomes 5 to 9.
        const double dx = x - (zone_.X1 + zone_.X2) / 2, dy = y - (zone_.Y1 + zone_.Y2) / 2;
        zone_.X1 += dx;
        zone_.X2 += dx;
        zone_.Y1 += dy;
        zone_.Y2 += dy;
    }
    UpdateZoneInfo();
    FlickerFreePaintBox5->update();
}

void TWW_QVMemoryStatus::TimeStripMouseMove(int X)
{
    // A zero count also covers a null astro_, which the lines below use directly.
    if (BarCount() == 0) return;
    const TRect client = ClientOf(PaintBox1);
    const double first = astro_->TimeSet.Bar(1)->Time, last = astro_->TimeSet.Bar(BarCount())->Time;
    // Linear from the first bar's time to the last: with times 1000 to 1200 and a strip 400 pixels
    // wide, X = 100 gives 1050. The maximum with 1 prevents a division by zero in a strip without
    // width.
    const double t = first + (last - first) * (X - client.Left) / std::max(1, client.Right - client.Left);
    highlighted_ = astro_->TimeSet.IndexOfTime(0, t);
    FlickerFreePaintBox5->update();
}

PhaseSpaceView TWW_QVMemoryStatus::ViewOfPhase() const
{
    PhaseSpaceView v;
    v.Mode = ComboBox3->currentIndex();
    v.Distribution = ComboBox4->currentIndex() == 1;
    v.Scatter = ComboBox5->currentIndex() == 1;
    v.Radius = SpinEdit3->value();
    v.Bins = SpinEdit4->value();
    v.Zone = zone_;
    // Starts at -1, meaning no bar. The upper test keeps an index past the last bar from being
    // used.
    if (highlighted_ >= 1 && astro_ && highlighted_ <= BarCount()) {
        const double x = x_.GetLagged(highlighted_, SpinEdit2->value()),
                     y = y_.GetLagged(highlighted_, SpinEdit1->value());
        // A point needs both lagged values, so near the start of a series there may be none; the
        // date text is still set.
        if (!IsEmptyValue(x) && !IsEmptyValue(y)) v.Highlight = std::make_pair(x, y);
        v.HighlightText = astro_->TimeSet.DateTimeTextFull(0, false, false, false, false,
                                                           astro_->TimeSet.Bar(highlighted_)->Time);
    }
    return v;
}

bool TWW_QVMemoryStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = m->position().toPoint();
        // During a move button() names no button, so the held ones come from buttons(). For a
        // press, button() tells which one went down.
        const bool left = m->buttons() & Qt::LeftButton, right = m->buttons() & Qt::RightButton;
        if (watched == FlickerFreePaintBox1 && event->type() == QEvent::MouseMove) DiagramMouseMove(p.x());
        if (watched == FlickerFreePaintBox5) {
            if (event->type() == QEvent::MouseButtonPress)
                PhaseMouseDown(p.x(), p.y(), m->button() == Qt::LeftButton);
            else
                PhaseMouseMove(p.x(), p.y(), left, right);
        }
        if (watched == PaintBox1 && event->type() == QEvent::MouseMove) TimeStripMouseMove(p.x());
    }
    // The event is passed on, so the boxes still get their normal mouse handling.
    return platform::Form::eventFilter(watched, event);
}

void TWW_QVMemoryStatus::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // astro_ belongs to the data being released, so nothing may paint or calculate from it
    // afterwards. The deletion is deferred until this handler has returned.
    if (message == WM_DATA_RELEASED) {
        close();
        deleteLater();
        return;
    }
    if (message == WM_CHAOS_FRAME_CHANGED) {
        // A changed coordinate frame acts only with "Auto recalculate" on; messages arriving while
        // FormShow fills the frames are stopped by initialising_.
        if (CheckBox1->isChecked()) BitBtn2Click(true);
        return;
    }
    platform::Form::OnMessage(message, wParam, lParam);
}

TWW_QVMemoryStatus* OpenChaosTheoryWindow()
{
    // ProgramSeries may give null; the window then opens with zero bars. It has no owner and
    // deletes itself on closing, so the returned pointer is valid only until then.
    auto* w = new TWW_QVMemoryStatus(ProgramSeries());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setFont(MainWindowQFont());
    w->show();
    return w;
}

} // namespace qv
