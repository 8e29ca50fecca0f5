/*
 * Builds the spectrum analyzer window in code, wires its controls to handlers and runs the
 * spectrum calculation on the Analysis member. The constructor creates the controls, sets start
 * values, then connects the handlers; the first showing loads the settings and may calculate at
 * once. A change of an option clears the spectrum, and CalculateSpectrum copies the controls into
 * a SpectrumSettings, derives the target from the astro series and runs Analysis. Painting and
 * mouse handling read Analysis and the geometry stored by the last paint. Calculations let window
 * messages run, so handlers test Creating, Busy and Computing before they touch shared state.
 */
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/advisor_window.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/analyzer/spectrum_defaults.hpp"
#include "models/spectrum/ui/balloon/info_balloon.hpp"
#include "models/spectrum/ui/metricdialog/metric_dialog.hpp"
#include "models/spectrum/ui/wavelet/wavelet_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// The diagram's paint box with its mouse handlers.
class TSpectrumPaintBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    // The coordinates are pixels inside the paint box and the flag is true for the right button.
    // An unset handler is skipped, so a user of the class connects just the events it needs; the
    // activity spectrum, for one, leaves OnUp empty.
    std::function<void(int, int, bool)> OnDown, OnUp;
    // Moves carry no button flag, because Qt reports no button as the cause of a move. With mouse
    // tracking switched on, as BuildDiagrams does, this also fires while no button is held.
    std::function<void(int, int)> OnMove;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnDown)
            OnDown(e->position().toPoint().x(), e->position().toPoint().y(), e->button() == Qt::RightButton);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMove) OnMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnUp)
            OnUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button() == Qt::RightButton);
    }
};

// The list "Extracted Cycles": its drag names the analyzer window.
class TCycleListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // Must be set before the first drag, since mimeData turns this pointer into the handle that
    // travels with the drag. BuildCyclesPage sets it right after creating the list.
    QWidget* Owner = nullptr;

protected:
    QStringList mimeTypes() const override { return {QString::fromLatin1(SpectrumCycleDragFormat)}; }
    // The dragged items are ignored. The payload is the window handle written as decimal text, so
    // a drop target has to find the window from the number and ask it for its cycles. The returned
    // object belongs to the caller, as usual for Qt drags.
    QMimeData* mimeData(const QList<QListWidgetItem*>&) const override
    {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(SpectrumCycleDragFormat), QByteArray::number(WindowHandle(Owner)));
        return data;
    }
};

// Returns the same pointer with its own type, so a control can be created, named and stored in one
// expression. Object names are set from Latin-1 text.
template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Converts one byte to one character, so the text has to be Latin-1 and not UTF-8. The length is
// passed along, which means the view needs no terminating zero.
QString Q(std::string_view Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Builds a list of tickable rows, with nothing ticked at first. The order of Items matters to
// callers: ReadSettings finds the meaning of a tick by its row number, not by its text.
QListWidget* CheckList(QWidget* Parent, const char* Name, std::initializer_list<const char*> Items)
{
    auto* l = Named(new QListWidget(Parent), Name);
    l->setProperty("checkList", true);
    for (const char* item : Items) {
        auto* it = new QListWidgetItem(QString::fromLatin1(item), l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // The state is set even though it is "unchecked": Qt draws a check box for an item once it
        // has a check state, and without one the row would show plain text.
        it->setCheckState(Qt::Unchecked);
    }
    return l;
}

// A page of the lower tabs that scrolls when it is taller than the tabs, so that its height never
// sets the window's.
QScrollArea* ScrollingPage(QWidget* Page, QWidget* Parent)
{
    auto* area = new QScrollArea(Parent);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the width and height of the area. Without it the page would keep its
    // own size and leave the rest of the tab empty. The area takes ownership of the page in the
    // call that follows.
    area->setWidgetResizable(true);
    area->setWidget(Page);
    return area;
}

// A row past the end counts as not ticked, so a caller may ask for a fixed number of rows even if
// the list is shorter. Row has to be zero or more.
bool Checked(const QListWidget* List, int Row)
{
    return Row < List->count() && List->item(Row)->checkState() == Qt::Checked;
}

} // namespace

// The order of the steps matters. The Build methods create the controls, BuildActivityCycles then
// relies on controls from several of them, SetStartValues fills the controls while most signals
// are still unconnected, and ConnectHandlers comes after that. A start value moved behind
// ConnectHandlers would run its handler.
TSS_S29N1::TSS_S29N1(platform::Form* owner) : TPredictorForm(owner)
{
    // Many change handlers return at once while this is set. It is cleared near the end of the
    // constructor, and UpdatePeriodDefaults raises it again for the moment in which it writes to
    // the controls.
    Creating = true;
    setWindowTitle(QString::fromLatin1(SpectrumAnalyzerCaption));
    resize(743, 597);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* root = new QVBoxLayout(this);
    BuildToolBar(root);
    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 1);
    auto* left = new QVBoxLayout;
    middle->addLayout(left);
    BuildTargetPanel(left);
    // The centre column is returned because BuildActivityGroup adds the activity diagram below the
    // spectrum later on, after the right panel and the pages exist.
    QVBoxLayout* centre = BuildDiagrams(middle);
    BuildRightPanel(middle);
    BuildPages(root);
    BuildActivityGroup(centre);
    BuildCommitteeGroup(root);
    BuildMetricMenu();
    BuildActivityCycles();
    SetStartValues();
    ConnectHandlers();
    // 9. The wavelet diagram with the cycle lines.
    WaveletWindow = std::make_unique<TSS_S29N_Wavelet>();
    // The wavelet window reads the cycle texts through a pointer into Analysis and holds no list
    // of its own through it. The destructor sets the pointer back to null before the members go
    // away.
    WaveletWindow->CycleTexts = &Analysis.CycleTexts;
    WaveletWindow->OwnerWindow = this;
    // Turns the empty marker value into "no value", so that callers test an optional instead of
    // having to know the marker. The period is read from the wavelet window at the time of the
    // call.
    WaveletChosenPeriod = [this]() -> std::optional<double> {
        const double P = WaveletWindow->ChosenPeriod;
        if (IsEmptyValue(P)) return std::nullopt;
        return P;
    };
    // The timer polls the state instead of having each handler update the buttons: Timer1Timer
    // derives which controls are enabled or visible. A change made elsewhere to one of those
    // controls lasts until the next tick.
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    // The handlers work from here on, so a control changed below this line clears the spectrum
    // like a change by the user.
    Creating = false;
    UpdateOptionCaptions();
    FormCreated();
}

void TSS_S29N1::BuildToolBar(QBoxLayout* root)
{
    // The top tool bar.
    auto* tools = new QHBoxLayout;
    root->addLayout(tools);
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "+",
                                            "Cursor Action - Extract Nearest Strongest Cycle");
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Z", "Cursor Action - Magnify Mode");
    // The two cursor actions exclude each other because both are checkable, auto-exclusive and
    // children of the same window. PaintBox3MouseUp reads them to decide whether a mouse release
    // zooms or extracts a cycle.
    for (QToolButton* b : {SpeedButton1, SpeedButton6}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    SpeedButton1->setChecked(true);
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "[ ]", "Show All");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "-", "Zoom Out");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", "+", "Zoom In");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">", "Shift Right");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<", "Shift Left");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "D", "Save as Default");
    SpeedButton16 = platform::MakeToolButton(this, "SpeedButton16", "C", "Spectrum Committee Panel");
    SpeedButton21 = platform::MakeToolButton(this, "SpeedButton21", "W", "Extract First 5 Astro W-Cyles");
    SpeedButton13 = platform::MakeToolButton(this, "SpeedButton13", "R", "Revealing Astro Cycles");
    SpinEdit13 = platform::MakeSpin(this, "SpinEdit13", 1, 50, 7);
    SpinEdit13->setToolTip(QStringLiteral("Snap Span"));
    SpeedButtonTour = platform::MakeToolButton(this, "SpeedButtonTour", "?", "Guided Tour");
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton1, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9,
                                         SpeedButton10, SpeedButton11, SpeedButton4, SpeedButton16,
                                         SpeedButton21, SpeedButton13, SpinEdit13, SpeedButtonTour})
        tools->addWidget(w);
    // Stays hidden until a repeated calculation: CalculateSpectrum shows the separate progress
    // window for the first run and this bar for later ones. The range matches the percentages it
    // is given.
    Gauge1 = Named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    tools->addWidget(Gauge1);
    Label6 = Named(new QLabel(this), "Label6");
    Label1 = Named(new QLabel(this), "Label1");
    tools->addWidget(Label6);
    tools->addWidget(Label1);
    tools->addStretch();
}

void TSS_S29N1::BuildTargetPanel(QBoxLayout* left)
{
    // The target.
    auto* target = new QGroupBox(QStringLiteral("Target"), this);
    auto* tl = new QVBoxLayout(target);
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(target), "Frame_Stock_Index1");
    {
        // The target's settings scroll when the window is short: with the committee panel shown the
        // window still fits a small screen.
        QScrollArea* settings = ScrollingPage(Frame_Stock_Index1, target);
        settings->setMinimumHeight(120);
        tl->addWidget(settings, 1);
    }
    // The item order is part of the settings: ReadSettings stores the current index as TargetKind.
    // Index 1 is also what FormShow selects for intraday data, so items cannot be reordered or
    // inserted here alone.
    ComboBox4 =
        platform::MakeCombo(target, "ComboBox4", {"Metric: Time", "Metric: Price Bars", "Other Metrics ..."});
    BitBtnhooseMetric = platform::MakeButton(target, "BitBtnhooseMetric", "...", "Choose Metric");
    BitBtnMetricMenu = platform::MakeButton(target, "BitBtnMetricMenu", "*");
    // Both metric buttons start disabled because the first item is not a chosen metric.
    // ComboBox4Change enables them as long as "Other Metrics ..." is selected.
    BitBtnhooseMetric->setEnabled(false);
    BitBtnMetricMenu->setEnabled(false);
    auto* metricRow = new QHBoxLayout;
    metricRow->addWidget(ComboBox4);
    metricRow->addWidget(BitBtnhooseMetric);
    metricRow->addWidget(BitBtnMetricMenu);
    tl->addLayout(metricRow);
    left->addWidget(target);

    // The period frame.
    auto* period = new QGroupBox(QStringLiteral("Period Frame"), this);
    auto* pl = new QGridLayout(period);
    pl->addWidget(new QLabel(QStringLiteral("Min"), period), 0, 0);
    SpinEdit6 = platform::MakeSpin(period, "SpinEdit6", 2, 10000, 10);
    pl->addWidget(SpinEdit6, 0, 1);
    Label13 = Named(new QLabel(QStringLiteral("bars"), period), "Label13");
    pl->addWidget(Label13, 0, 2);
    pl->addWidget(new QLabel(QStringLiteral("Max"), period), 1, 0);
    SpinEdit1 = platform::MakeSpin(period, "SpinEdit1", 1, 1000000, 10);
    SpinEdit14 = platform::MakeSpin(period, "SpinEdit14", 1, 1000000, 10);
    ComboBox6 = platform::MakeCombo(period, "ComboBox6", {"d", "y", "bar"});
    pl->addWidget(SpinEdit1, 1, 1);
    // Shares the grid cell of SpinEdit1. SetPeriodRange shows one of the two: this one for a
    // target in price bars, otherwise SpinEdit1 together with the unit in ComboBox6.
    pl->addWidget(SpinEdit14, 1, 1);
    pl->addWidget(ComboBox6, 1, 2);
    SpinEdit14->hide();
    // The period frame and the multi frame side by side.
    auto* frames = new QHBoxLayout;
    frames->addWidget(period);
    left->addLayout(frames);

    // The multi frame.
    auto* frame = new QGroupBox(QStringLiteral("MultiFrame Spectrum"), this);
    auto* fl = new QGridLayout(frame);
    Panel22 = Named(new QLabel(QStringLiteral("Basic Interval (BI)"), frame), "Panel22");
    fl->addWidget(Panel22, 0, 0, 1, 3);
    // The index is the frame mode: 0 takes all points, 1 a number of cycles from NumInp3, 2 a
    // number of bars from LongEditMask1. Timer1Timer, ReadSettings and the progress text in
    // CalculateSpectrum depend on this order.
    ComboBox2 =
        platform::MakeCombo(frame, "ComboBox2", {"Use All Points", "Depending on Period", "Last %x Bars"});
    fl->addWidget(ComboBox2, 1, 0, 1, 3);
    NumInp3 = platform::MakeNumber(frame, "NumInp3", 2, 100, 12, 1);
    LabelCycles = Named(new QLabel(QStringLiteral("Cycles"), frame), "LabelCycles");
    LongEditMask1 = platform::MakeSpin(frame, "LongEditMask1", 100, 1000000, 1000);
    LabelBars = Named(new QLabel(QStringLiteral("bars"), frame), "LabelBars");
    BitBtn14 = platform::MakeButton(frame, "BitBtn14", "Ok");
    // The cycles of "Depending on Period" and the bars of "Last %x Bars" share a row: one shows at a time.
    fl->addWidget(NumInp3, 2, 0);
    fl->addWidget(LabelCycles, 2, 1);
    fl->addWidget(LongEditMask1, 2, 0);
    fl->addWidget(LabelBars, 2, 1);
    fl->addWidget(BitBtn14, 2, 2);
    frames->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "Recalculate", "");
    BitBtn15 = platform::MakeButton(this, "BitBtn15", "Wavelet");
    BitBtnAll = platform::MakeButton(this, "BitBtnAll", "All", "Extract Cycles and Add to Cycle Box");
    BitBtn10 = platform::MakeButton(this, "BitBtn10", "Covariation");
    BitBtn10->hide();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(BitBtn15);
    buttons->addWidget(BitBtnAll);
    left->addLayout(buttons);
    left->addStretch();
}

QVBoxLayout* TSS_S29N1::BuildDiagrams(QBoxLayout* middle)
{
    // The diagram.
    auto* diagram = new TSpectrumPaintBox(this);
    PaintBox3 = Named(diagram, "PaintBox3");
    PaintBox3->setMinimumSize(300, 200);
    // Without tracking Qt would send moves just while a button is held, and the period readout and
    // the dotted tracking line would not follow a free cursor.
    PaintBox3->setMouseTracking(true);
    PaintBox3->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox3Paint(c); };
    diagram->OnDown = [this](int x, int y, bool r) { PaintBox3MouseDown(x, y, r); };
    diagram->OnMove = [this](int x, int y) { PaintBox3MouseMove(x, y); };
    diagram->OnUp = [this](int x, int y, bool r) { PaintBox3MouseUp(x, y, r); };
    auto* centre = new QVBoxLayout;
    centre->addWidget(PaintBox3, 1);
    GroupBox6 =
        Named(new QGroupBox(QStringLiteral("Spectrum for Cycles Activity (W Cycles)"), this), "GroupBox6");
    auto* activitySpectrum = new TSpectrumPaintBox(GroupBox6);
    PaintBox4A = Named(activitySpectrum, "PaintBox4A");
    PaintBox4A->setMouseTracking(true);
    // A position on this diagram is a period, so the horizontal coordinate is enough. The paint
    // handler is attached later, in BuildActivityCycles.
    activitySpectrum->OnDown = [this](int x, int, bool) { PaintBox4AMouseDown(x); };
    activitySpectrum->OnMove = [this](int x, int) { PaintBox4AMouseMove(x); };
    // BuildActivityCycles fetches this layout from the group again and casts it to QVBoxLayout
    // without a check. If the layout type changes here, that cast has to change with it.
    auto* wGroup = new QVBoxLayout(GroupBox6);
    wGroup->addWidget(PaintBox4A);
    GroupBox6->hide();
    centre->addWidget(GroupBox6);
    middle->addLayout(centre, 1);

    return centre;
}

void TSS_S29N1::BuildRightPanel(QBoxLayout* middle)
{
    // The right panel.
    auto* right = new QVBoxLayout;
    middle->addLayout(right);
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "OK");
    BitBtn9 = platform::MakeButton(this, "BitBtn9", "Cancel");
    CheckBox3 = Named(new QCheckBox(QStringLiteral("Transparent"), this), "CheckBox3");
    CheckBox4 = Named(new QCheckBox(QStringLiteral("Point Cycles"), this), "CheckBox4");
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Activity Diagram"), this), "CheckBox2");
    TrackBar1 = Named(new QSlider(Qt::Vertical, this), "TrackBar1");
    // The range comes before the value: a new slider runs from 0 to 99, and a value of 150 set
    // first would be cut to 99.
    TrackBar1->setRange(EmphasisMin, EmphasisMax);
    TrackBar1->setValue(150);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(75);
    TrackBar1->setToolTip(QStringLiteral("Emphasize short term cycles"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn8, BitBtn9, CheckBox3, CheckBox4, CheckBox2, TrackBar1})
        right->addWidget(w);
}

// The order of the calls fixes the tab numbers: Cycles is 0, Algorithm is 1 and Astro is 2.
// SetStartValues hides the Astro tab by its number, so a page added in front would make it hide
// the wrong one.
void TSS_S29N1::BuildPages(QBoxLayout* root)
{
    // The lower pages.
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->setMaximumHeight(230);
    root->addWidget(PageControl1);
    BuildCyclesPage();
    BuildAlgorithmPage();
    BuildAstroPage();
}

void TSS_S29N1::BuildCyclesPage()
{
    auto* cycles = new QWidget(PageControl1);
    auto* cl = new QGridLayout(cycles);
    auto* cycleList = new TCycleListBox(cycles);
    cycleList->Owner = this;
    cycleList->setDragEnabled(true);
    // Rows can be dragged out, but nothing can be dropped here, so a drag cannot reorder the list
    // or add foreign items.
    cycleList->setDragDropMode(QAbstractItemView::DragOnly);
    ListBox1 = Named(static_cast<QListWidget*>(cycleList), "ListBox1");
    ListBox1->setProperty("checkList", true);
    BitBtn1 = platform::MakeButton(cycles, "BitBtn1", "Extr");
    SpinEditBestXCycles = platform::MakeSpin(cycles, "SpinEditBestXCycles", 1, 500, 5);
    SpinEditBestXCycles->setToolTip(QStringLiteral("Extract %X strongest cycles"));
    BitBtn3 = platform::MakeButton(cycles, "BitBtn3", "D", "Delete Cycle");
    BitBtn4 = platform::MakeButton(cycles, "BitBtn4", "C", "Clear");
    BitBtnWave = platform::MakeButton(cycles, "BitBtnWave", "~", "Create Cycles Wave");
    BitBtn16 = platform::MakeButton(cycles, "BitBtn16", "H", "Harmonics Box");
    SpinEdit3 = platform::MakeSpin(cycles, "SpinEdit3", 1, 32, 6);
    SpinEdit7 = platform::MakeSpin(cycles, "SpinEdit7", 1, 1000, 8);
    Label15 = Named(new QLabel(QStringLiteral(" ticks"), cycles), "Label15");
    // Index 0 of this box and of ComboBox9 is the plain case: CalculateSpectrum mentions wave form
    // and borders when either differs from 0. ApplySpectrumOptions limits the indexes to 0..3 and
    // 0..2, which has to follow the number of items here.
    ComboBox8 = platform::MakeCombo(cycles, "ComboBox8", {"Sine", "Step", "Triangle", "Saw"});
    ComboBox9 = platform::MakeCombo(cycles, "ComboBox9", {"None", "Back", "Back/Front"});
    BitBtn2 = platform::MakeButton(cycles, "BitBtn2", "Selected");
    ListBox2 = Named(new QListWidget(cycles), "ListBox2");
    ListBox4 = Named(new QListWidget(cycles), "ListBox4");
    BitBtn5 = platform::MakeButton(cycles, "BitBtn5", "D", "Delete Cycle");
    BitBtn6 = platform::MakeButton(cycles, "BitBtn6", "C", "Clear");
    BitBtn181 = platform::MakeButton(cycles, "BitBtn181", "S", "Save as Events File (*.hyp)");
    SpeedButton5 = platform::MakeToolButton(cycles, "SpeedButton5", "H", "Harmonic Box");
    Panel1 = Named(new QLabel(QStringLiteral("0"), cycles), "Panel1");
    Panel7 = Named(new QLabel(QStringLiteral("0"), cycles), "Panel7");
    SpeedButton20 = platform::MakeToolButton(cycles, "SpeedButton20", ".", "Save Cycles List");
    cl->addWidget(ListBox1, 0, 0, 4, 1);
    cl->addWidget(BitBtn1, 0, 1);
    cl->addWidget(SpinEditBestXCycles, 0, 2);
    cl->addWidget(BitBtn3, 1, 1);
    cl->addWidget(BitBtn4, 1, 2);
    cl->addWidget(BitBtnWave, 2, 1);
    cl->addWidget(BitBtn16, 2, 2);
    cl->addWidget(Panel1, 3, 1);
    cl->addWidget(new QLabel(QStringLiteral("Use"), cycles), 0, 3);
    cl->addWidget(SpinEdit3, 0, 4);
    cl->addWidget(new QLabel(QStringLiteral("overtones"), cycles), 0, 5);
    cl->addWidget(new QLabel(QStringLiteral("Min overtone"), cycles), 1, 3);
    cl->addWidget(SpinEdit7, 1, 4);
    cl->addWidget(Label15, 1, 5);
    cl->addWidget(ComboBox8, 2, 3, 1, 2);
    cl->addWidget(ComboBox9, 2, 5);
    cl->addWidget(BitBtn2, 3, 3);
    cl->addWidget(ListBox2, 0, 6, 3, 1);
    cl->addWidget(ListBox4, 0, 7, 3, 1);
    cl->addWidget(BitBtn5, 3, 6);
    cl->addWidget(BitBtn6, 3, 7);
    cl->addWidget(BitBtn181, 3, 8);
    cl->addWidget(SpeedButton5, 2, 8);
    cl->addWidget(Panel7, 1, 8);
    cl->addWidget(SpeedButton20, 0, 8);
    cl->setVerticalSpacing(2);
    cl->setContentsMargins(4, 4, 4, 4);
    // The cycle lists take the page's width, the extracted cycles the most: their lines stay readable.
    cl->setColumnStretch(0, 3);
    cl->setColumnStretch(6, 2);
    cl->setColumnStretch(7, 2);
    // The width is measured with the list's own font on a sample of a long cycle line, plus 40
    // pixels of room. A larger font therefore widens the list instead of cutting its text.
    ListBox1->setMinimumWidth(
        ListBox1->fontMetrics().horizontalAdvance(QStringLiteral("00000.0000 D Jupiter")) + 40);
    PageControl1->addTab(cycles, QStringLiteral("Cycles"));
}

void TSS_S29N1::BuildAlgorithmPage()
{
    auto* algorithm = new QWidget(PageControl1);
    auto* al = new QGridLayout(algorithm);
    SpinEdit5 = platform::MakeSpin(algorithm, "SpinEdit5", 100, 50000, 1800);
    Label2 = Named(new QLabel(algorithm), "Label2");
    NumInp2 = platform::MakeNumber(algorithm, "NumInp2", 0, 50, 1.5, 1);
    Label21 = Named(new QLabel(algorithm), "Label21");
    ComboBox7 = platform::MakeCombo(algorithm, "ComboBox7", {"PT Wave Algorithm A", "PT Wave Algorithm B"});
    NumInp4 = platform::MakeNumber(algorithm, "NumInp4", 0, 10, 1.0, 1);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Do Split"), algorithm), "CheckBox1");
    SpinEdit10 = platform::MakeSpin(algorithm, "SpinEdit10", 2, 5, 2);
    SpinEdit8 = platform::MakeSpin(algorithm, "SpinEdit8", 0, 100000, 600);
    Label171 = Named(new QLabel(algorithm), "Label171");
    ComboBox3 = platform::MakeCombo(algorithm, "ComboBox3",
                                    {"Rectangular", "Bartlett", "Hanning", "Hamming", "Parzen"}, 1);
    SpinEdit2 = platform::MakeSpin(algorithm, "SpinEdit2", 0, 50, 0);
    // This box is hidden and gets no row on the page, yet ReadSettings still reads its value as
    // the target smoothing. Removing it means giving that setting another source.
    SpinEdit2->hide();
    SpinEdit4 = platform::MakeSpin(algorithm, "SpinEdit4", 0, 100, 1);
    ComboBox1 = platform::MakeCombo(algorithm, "ComboBox1", {"Fourier", "Fourier (Covariance)"}, 1);
    CheckBox5 = Named(new QCheckBox(QStringLiteral("Fit"), algorithm), "CheckBox5");
    PaintBox2 = Named(new TFlickerFreePaintBox(algorithm), "PaintBox2");
    PaintBox2->setFixedSize(80, 80);
    // The window function is read from ComboBox3 at paint time and kept nowhere else, which is why
    // ComboBox3Change has to ask PaintBox2 for a repaint.
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintWindowFunction(c, w->width(), w->height(), ComboBox3->currentIndex());
    };
    Panel3 = Named(new QLabel(algorithm), "Panel3");
    int row = 0;
    // Adds one line of the form: caption, control and an optional second control. The row counter
    // is captured by reference and advances with each call, so the order of the calls is the order
    // on the page; the third call, "Critical Period ...", lands in row 2.
    const auto add = [&](const char* Caption, QWidget* W, QWidget* Extra = nullptr) {
        al->addWidget(new QLabel(QString::fromLatin1(Caption), algorithm), row, 0);
        al->addWidget(W, row, 1);
        if (Extra) al->addWidget(Extra, row, 2);
        ++row;
    };
    add("Quality", SpinEdit5, Label2);
    add("Algorithm", ComboBox1, CheckBox5);
    add("Critical Period to calculate Spectr. dencity", SpinEdit8, Label171);
    add("Spectrum Window function", ComboBox3, PaintBox2);
    add("Smoothing Win", NumInp2, Label21);
    add("", Panel3);
    add("Periodogram", SpinEdit4);
    add("Split", CheckBox1, SpinEdit10);
    add("Curv", NumInp4, ComboBox7);
    PageControl1->addTab(ScrollingPage(algorithm, PageControl1), QStringLiteral("Algorithm"));
}

void TSS_S29N1::BuildAstroPage()
{
    auto* astro = new QWidget(PageControl1);
    auto* xl = new QHBoxLayout(astro);
    CheckListBox1 = CheckList(astro, "CheckListBox1", {"Geo", "Helio"});
    // The rows stand for the sixteen entries of the Harmonics setting, shifted by one from their
    // captions: "1H" is row 0 and "4H" is row 3, so ticking "4H" sets Harmonics[3].
    CheckListBox2 = CheckList(astro, "CheckListBox2",
                              {"1H", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H", "11H", "12H",
                               "13H", "14H", "15H", "16H"});
    auto* point = new QGroupBox(QStringLiteral("Point Astronomical Cycles"), astro);
    auto* ptl = new QHBoxLayout(point);
    ptl->addWidget(CheckListBox1);
    ptl->addWidget(CheckListBox2);
    xl->addWidget(point);
    TFrame_Composite_Criteria1 = new TTFrame_Composite_Criteria(astro);
    xl->addWidget(TFrame_Composite_Criteria1);
    PageControl1->addTab(ScrollingPage(astro, PageControl1), QStringLiteral("Astro"));
}

// Adds the activity diagram to the centre column returned by BuildDiagrams. PaintBox1 has no paint
// handler yet; BuildActivityCycles attaches it and connects the buttons made here.
void TSS_S29N1::BuildActivityGroup(QBoxLayout* centre)
{
    // The cycles activity diagram.
    auto* activity = new QGroupBox(QStringLiteral("Cycles Activity Diagram"), this);
    auto* acl = new QHBoxLayout(activity);
    PaintBox1 = Named(new TFlickerFreePaintBox(activity), "PaintBox1");
    PaintBox1->setFixedHeight(110);
    BitBtn13 = platform::MakeButton(activity, "BitBtn13", "S", "Claclucale Spectrum for Activity Diagram");
    ComboBox5 = platform::MakeCombo(activity, "ComboBox5", {"Amplit.", "Phase"});
    BitBtn180 = platform::MakeButton(activity, "BitBtn180", "Break");
    acl->addWidget(PaintBox1, 1);
    acl->addWidget(BitBtn13);
    acl->addWidget(ComboBox5);
    acl->addWidget(BitBtn180);
    activity->hide();
    GroupBox8 = activity;
    centre->addWidget(activity);
}

void TSS_S29N1::BuildCommitteeGroup(QBoxLayout* root)
{
    // The "Spectrum Committee" group, hidden until its panel is asked for.
    GroupCommittee = Named(new QGroupBox(QStringLiteral("Spectrum Committee"), this), "GroupCommittee");
    auto* gcl = new QGridLayout(GroupCommittee);
    gcl->setVerticalSpacing(2);
    gcl->setContentsMargins(4, 2, 4, 2);
    SpeedButton14 = platform::MakeToolButton(GroupCommittee, "SpeedButton14", "Open", "");
    SpeedButton15 = platform::MakeToolButton(GroupCommittee, "SpeedButton15", "Add", "");
    SpeedButton17 = platform::MakeToolButton(GroupCommittee, "SpeedButton17", "Hide", "");
    SpeedButton18 = platform::MakeToolButton(GroupCommittee, "SpeedButton18", "Many", "");
    SpeedButton19 = platform::MakeToolButton(GroupCommittee, "SpeedButton19", "Break", "");
    SpinEdit11 = platform::MakeSpin(GroupCommittee, "SpinEdit11", 2, 50, 4);
    SpinEdit12 = platform::MakeSpin(GroupCommittee, "SpinEdit12", 5, 95, 30);
    BitBtnClearCom = platform::MakeButton(GroupCommittee, "BitBtnClearCom", "Clear");
    GroupBox14A = Named(new QGroupBox(QStringLiteral("Vary LBC"), GroupCommittee), "GroupBox14A");
    auto* vary = new QVBoxLayout(GroupBox14A);
    vary->setSpacing(0);
    vary->setContentsMargins(4, 2, 4, 2);
    Label28 = Named(new QLabel(GroupBox14A), "Label28");
    Label29 = Named(new QLabel(GroupBox14A), "Label29");
    Label30 = Named(new QLabel(GroupBox14A), "Label30");
    for (QLabel* l : {Label28, Label29, Label30})
        vary->addWidget(l);
    // Two rows of controls beside the "Vary LBC" captions: the panel adds little to the window's height.
    int column = 0;
    // The counter goes up once for each of the six buttons, which leaves it at 6. The layout calls
    // below use it, so a further button shifts everything to the right by itself.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton14, SpeedButton15, SpeedButton18,
                                                      SpeedButton19, BitBtnClearCom, SpeedButton17})
        gcl->addWidget(w, 0, column++);
    auto* sizes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("N="), GroupCommittee), SpinEdit11,
             new QLabel(QStringLiteral("Use"), GroupCommittee), SpinEdit12,
             new QLabel(QStringLiteral("% price history before LBC"), GroupCommittee)})
        sizes->addWidget(w);
    sizes->addStretch();
    // With six buttons the size row spans columns 0 to 5 under them, "Vary LBC" takes column 6
    // over both rows, and the hint text goes to column 7, which also takes the spare width.
    gcl->addLayout(sizes, 1, 0, 1, column);
    gcl->addWidget(GroupBox14A, 0, column, 2, 1);
    // "Many" shows its gauge in the place of "Vary LBC", which keeps that place while hidden: the
    // buttons stay where they are, so a click meant for "Break" lands on it.
    QSizePolicy keep = GroupBox14A->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    GroupBox14A->setSizePolicy(keep);
    GaugeMany = Named(new QProgressBar(GroupCommittee), "GaugeMany");
    GaugeMany->setMinimumWidth(180);
    GaugeMany->hide();
    gcl->addWidget(GaugeMany, 0, column, 2, 1, Qt::AlignVCenter);
    // The enabled state of "Break" doubles as the sign that "Many" is running. Timer1Timer tests
    // it and leaves the "Many" button alone as long as "Break" is enabled.
    SpeedButton19->setEnabled(false);
    MemoCommittee =
        Named(new QLabel(QStringLiteral("To create Spectrum Commitee, you should have \nsome price bars "
                                        "before LBC. "),
                         GroupCommittee),
              "MemoCommittee");
    // Disabling the label just greys its text. Whether it shows at all is decided by Timer1Timer
    // from the states of "Many" and "Break".
    MemoCommittee->setEnabled(false);
    gcl->addWidget(MemoCommittee, 0, column + 1, 2, 1);
    gcl->setColumnStretch(column + 1, 1);
    GroupCommittee->hide();
    root->addWidget(GroupCommittee);
}

void TSS_S29N1::BuildMetricMenu()
{
    // The metric menu of the "Other Metrics ..." target.
    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    for (const char* item :
         {"Sun Time", "Mercury Time", "Venus Time", "Mars Time", "Jupiter Time", "Moon Time",
          "Earth Helio Time", "Mercury Helio Time", "Venus Helio Time", "Mars Helio Time",
          "Jupiter Helio Time", "Moon Phase Time", "Mercury Phase Time", "Venus Phase Time",
          "Mars Phase Time", "Jupiter Phase Time", "Saturn Phase Time"})
        PopupMenu2->addAction(QString::fromLatin1(item));
    {
        // One pair for each menu item, in the same order as the captions above. The first number
        // selects the body and the second the kind of time: 0 plain, 1 "Helio", 2 "Phase". For
        // example, "Moon Phase Time" is item 11 and its pair is {1, 2}.
        static constexpr int menu[17][2] = {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 0},
                                            {0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2},
                                            {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};
        const QList<QAction*> actions = PopupMenu2->actions();
        // The loop expects as many actions as the table has rows, so a new menu item needs a
        // caption, a pair and a new count. The index is captured by value, because the handler
        // runs long after the loop has ended.
        for (int k = 0; k < 17; ++k)
            connect(actions[k], &QAction::triggered, this,
                    [this, k] { MetricMenuChoice(menu[k][0], menu[k][1]); });
    }
}

// Connects the activity controls and completes the group of the W cycles. It needs the tool bar,
// the target panel, the diagrams, the pages and the activity group, so it has to run after the
// methods that create them.
void TSS_S29N1::BuildActivityCycles()
{
    // Buttons of windows that are not part of the analyzer yet.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn15, BitBtn16})
        w->setEnabled(false);
    // The cycle activity.
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(BitBtn180, &QPushButton::clicked, this, [this] { ActivityBreak = true; });
    // "Amplit." / "Phase": the selection is run again, which recomputes the layer.
    connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] {
        if (!Creating) ListBox1Click();
    });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(SpeedButtonTour, &QToolButton::clicked, this, [this] { GuidedTour(); });
    connect(SpeedButton21, &QToolButton::clicked, this, [this] { ExtractWCycles(5); });
    BitBtn180->hide();
    PaintBox4A->setMinimumHeight(80);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    // The W cycles beside the activity spectrum.
    auto* wGroup = static_cast<QVBoxLayout*>(GroupBox6->layout());
    auto* wBox = new QHBoxLayout;
    ListBox3 = Named(new QListWidget(GroupBox6), "ListBox3");
    ListBox3->setMaximumHeight(80);
    SpinEdit9 = new QSpinBox(GroupBox6);
    SpinEdit9->setObjectName(QStringLiteral("SpinEdit9"));
    SpinEdit9->setRange(1, 15);
    SpinEdit9->setValue(3);
    SpinEdit9->setPrefix(QStringLiteral("Ov. "));
    SpeedButton12 = platform::MakeToolButton(GroupBox6, "SpeedButton12", "C", "Clear");
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox(GroupBox6), "FlickerFreePaintBox1");
    FlickerFreePaintBox1->setFixedSize(64, 64);
    FlickerFreePaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { FlickerFreePaintBox1Paint(c); };
    Panel23 = Named(new QLabel(GroupBox6), "Panel23");
    BitBtn18A = platform::MakeButton(GroupBox6, "BitBtn18A", "Hide");
    wBox->addWidget(ListBox3, 1);
    wBox->addWidget(SpinEdit9);
    wBox->addWidget(SpeedButton12);
    wBox->addWidget(FlickerFreePaintBox1);
    wBox->addWidget(BitBtn18A);
    wGroup->addWidget(Panel23);
    wGroup->addLayout(wBox);
    connect(BitBtn18A, &QPushButton::clicked, this, [this] { ShowActivityPanel(false); });
    // The model is emptied first, and the diagram, the list and the Cycle Box are then brought up
    // to date from it. With another order the list or the box would be rebuilt from the old
    // cycles.
    connect(SpeedButton12, &QToolButton::clicked, this, [this] {
        ActivityCycles.Clear();
        PaintBox4A->update();
        FillActivityList();
        BuildCycleBox();
    });
    PaintBox4A->OnPaint = [this](QWidget*, platform::Canvas& c) {
        // Analysis keeps its period limits in the time unit of the series. Dividing by the length
        // of a day gives the painter days, the same conversion that is used for the bar length in
        // DiagramContext.
        PaintActivitySpectrum(c, PaintBox4A->width(), PaintBox4A->height(), Analysis.PeriodMin / OneDayJC,
                              Analysis.PeriodMax / OneDayJC, ActivitySpectrum, ActivityCycles);
    };
}

void TSS_S29N1::SetStartValues()
{
    // --- creation (the handlers skip their work while Creating is set) ---
    DefaultIndicator = DefaultRpoDescriptor;
    // The ticks are set before the list signals are connected, so OptionChange does not run for
    // them. "Geo" stays ticked and is still read by ReadSettings even if the Astro tab is hidden
    // below.
    CheckListBox1->item(0)->setCheckState(Qt::Checked);
    // With the astro option on, rows 0, 1 and 3 are ticked, which are the harmonics "1H", "2H" and
    // "4H".
    if (SpectrumAstroCyclesOption)
        for (int row2 : {0, 1, 3})
            CheckListBox2->item(row2)->setCheckState(Qt::Checked);
    // The default comes from outside the window, so it is limited to the three items of the box. A
    // number out of range would otherwise leave the box without a selection.
    ComboBox2->setCurrentIndex(std::clamp(SpectrumDefaultFrameMode, 0, 2));
    NumInp3->setValue(SpectrumDefaultStockMemory);
    PageControl1->setTabVisible(2, SpectrumAstroCyclesOption);
    CheckBox3->setChecked(QV_AlphaBlendValue_Use);
    // The check box is not connected yet, so its tick does not change the window and the opacity
    // has to be set here. The setting runs up to 255 and Qt expects 0 to 1: 204 gives 0.8.
    if (QV_AlphaBlendValue_Use) setWindowOpacity(QV_AlphaBlendValue / 255.0);
    // An empty array, so that the pointer is valid from the start. FormShow replaces it with one
    // of the right size once the series is known.
    TargetValues = std::make_unique<TTempArray>();
    TFrame_Composite_Criteria1->ComboBox1->setCurrentIndex(1);
    TFrame_Composite_Criteria1->ComboBox1Change();
}

// Runs after the start values are in place. Several controls share one handler, chosen by what the
// change affects: the period range, the captions or just the spectrum itself.
void TSS_S29N1::ConnectHandlers()
{
    // --- the handlers ---
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit14, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit6, &QSpinBox::valueChanged, this, [this] { SpinEdit6Change(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // "activated" comes from a choice by the user, also of the same item again, whereas
    // "currentIndexChanged" comes from code as well. That way the period defaults are recomputed
    // for a real choice and not when settings are loaded. A new choice runs ComboBox1Change first
    // and this handler second.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(NumInp3, &QDoubleSpinBox::valueChanged, this, [this] { ComboBox1Change(); });
    // The bar count in LongEditMask1 has no handler of its own. "Ok" applies it by going the same
    // way as a choice in ComboBox2.
    connect(BitBtn14, &QPushButton::clicked, this, [this] { ComboBox2Click(); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    connect(SpinEdit8, &QSpinBox::valueChanged, this, [this] { SpinEdit8Change(); });
    connect(NumInp2, &QDoubleSpinBox::valueChanged, this, [this] { SpinEdit8Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { SpinEdit8Change(); });
    connect(SpinEdit10, &QSpinBox::valueChanged, this, [this] { SpinEdit8Change(); });
    connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] { SpinEdit5Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { OptionChange(); });
    connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { OptionChange(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { OptionChange(); });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { OptionChange(); });
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { OptionChange(); });
    connect(SpinEdit7, &QSpinBox::valueChanged, this, [this] { UpdateOptionCaptions(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ComboBox4Change(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtnWave, &QPushButton::clicked, this, [this] { BitBtnWaveClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtnRestrict(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn181, &QPushButton::clicked, this, [this] { BitBtn181Click(); });
    // The order matters: the first call extracts the cycles and the second takes the extracted
    // cycles to the Cycle Box.
    connect(BitBtnAll, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        BitBtn7Click();
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { FillCycleBoxHarmonics(); });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton20Click(); });
    connect(BitBtnMetricMenu, &QPushButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
    // "Choose Metric": the time-metrics dialog on the analyzer's metric; OK takes it as the target.
    connect(BitBtnhooseMetric, &QPushButton::clicked, this, [this] {
        // Without a series the dialog gets a null time set. The dialog works directly on the
        // analyzer's metric, and the target is taken over just when it returns true.
        if (ChooseTimeMetric(Metric.Metric, AstroSeries ? &AstroSeries->TimeSet : nullptr)) ComboBox4Click();
    });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });

    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
    connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
    connect(BitBtnClearCom, &QPushButton::clicked, this, [this] { BitBtnClearComClick(); });
    connect(SpinEdit11, &QSpinBox::valueChanged, this, [this] { UpdateCommitteeCaptions(); });
    connect(SpinEdit12, &QSpinBox::valueChanged, this, [this] { UpdateCommitteeCaptions(); });
}

TSS_S29N1::~TSS_S29N1()
{
    Analysis.ViewFirst = -1;
    // Analysis is a member and is destroyed after this body has run. Cutting the pointer here
    // keeps the wavelet window from reading the cycle texts while the members are torn down.
    if (WaveletWindow) WaveletWindow->CycleTexts = nullptr;
}

// The one place where the controls become calculation settings. It returns a copy, so a
// calculation that lets messages run keeps its values even if the user turns a control meanwhile.
SpectrumSettings TSS_S29N1::ReadSettings() const
{
    SpectrumSettings s;
    s.Quality = SpinEdit5->value();
    s.MinBars = SpinEdit6->value();
    s.MaxValue = SpinEdit1->value();
    // A combo box without a selection reports -1. Here and for the other boxes that becomes 0, the
    // first item, so the index can be used without a further check.
    s.MaxUnit = std::max(0, ComboBox6->currentIndex());
    // Both forms of the upper limit are stored: MaxValue with its unit, and MaxBars for a target
    // in price bars. SetPeriodRange on the window shows the control that fits the target kind.
    s.MaxBars = SpinEdit14->value();
    s.TargetKind = std::max(0, ComboBox4->currentIndex());
    s.Algorithm = ComboBox1->currentIndex() == 1 ? 1 : 0;
    s.FrameMode = std::max(0, ComboBox2->currentIndex());
    s.FrameCycles = NumInp3->value();
    s.FrameBars = LongEditMask1->value();
    s.BarsCap = BarsCap;
    s.CriticalBars = SpinEdit8->value();
    s.WindowFunction = std::max(0, ComboBox3->currentIndex());
    s.SmoothingWin = NumInp2->value();
    s.TargetSmoothing = SpinEdit2->value();
    s.PeriodogramSmoothing = SpinEdit4->value();
    s.Split = CheckBox1->isChecked();
    s.SplitCount = SpinEdit10->value();
    s.Fit = CheckBox5->isChecked();
    s.Emphasis = TrackBar1->value();
    s.Geo = Checked(CheckListBox1, 0);
    s.Helio = Checked(CheckListBox1, 1);
    for (int k = 0; k < 16; ++k)
        s.Harmonics[static_cast<std::size_t>(k)] = Checked(CheckListBox2, k);
    return s;
}

// Gathers what the painter and the readout need besides Analysis. It is built anew for each paint
// and each mouse move. Without a series the bar fields keep their defaults, and without a profile
// so do the span and the two time texts.
SpectrumDiagramContext TSS_S29N1::DiagramContext() const
{
    SpectrumDiagramContext c;
    if (AstroSeries) {
        const TTime_Set& history = AstroSeries->TimeSet;
        c.BarDays = history.BarPeriod / OneDayJC;
        c.BarCount = history.Count();
        if (Profile) {
            // The span runs from the start of the series to the LBC and is converted to days, like
            // the bar length above.
            c.SpanDays = (Profile->LBC - AstroSeries->TMin) / OneDayJC;
            c.FirstTimeText = history.DateTimeTextFull(0, false, false, true, false, AstroSeries->TMin);
            c.LbcTimeText = history.DateTimeTextFull(0, false, false, true, false, Profile->LBC);
        }
    }
    c.MetricCaption = MetricCaption(Metric.Metric);
    c.MetricUnit = Metric.GetUnitSymbol();
    c.MetricStep = Metric.Step;
    c.PointCycles = CheckBox4->isChecked();
    c.Fit = CheckBox5->isChecked();
    c.FitColor = platform::FromQColor(CheckBox5->palette().color(QPalette::WindowText));
    c.ExperienceLevel = QV_Users_Level;
    // The texts are copied in list order, so SelectedCycle, the current row, is an index into
    // CycleItems. It is -1 if no row is current.
    for (int i = 0; i < ListBox1->count(); ++i)
        c.CycleItems.push_back(ListBox1->item(i)->text().toStdString());
    c.SelectedCycle = ListBox1->currentRow();
    c.SplitCount = SpinEdit10->value();
    return c;
}

void TSS_S29N1::PaintBox3Paint(platform::Canvas& Canvas)
{
    PaintSpectrumDiagram(Canvas, PaintBox3->width(), PaintBox3->height(), Analysis, DiagramContext());
    // Kept for the mouse handlers, which turn a pixel into a period with it. It has to come from
    // the same width and height as the paint, or the readout would not match the curve on the
    // screen.
    geometry_ = DiagramGeometryOf(PaintBox3->width(), PaintBox3->height());
    // A paint can arrive in the middle of a calculation, because that lets window messages run.
    // The overlay is left out then, as it is when there is no spectrum to point at.
    if (Analysis.Spectrum.Count() == 0 || Analysis.Computing) return;
    // The tracking line and the zoom rectangle are drawn from the state.
    Canvas.pen.Color = platform::clGray;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Dot;
    // The value -10000 means "no position" for CurrentX and PressX. It lies far outside the box,
    // so a real pixel cannot be mistaken for it, not even a slightly negative one from a drag past
    // the edge.
    if (CurrentX != -10000) {
        Canvas.MoveTo(CurrentX, geometry_.Curve.Top);
        Canvas.LineTo(CurrentX, geometry_.Curve.Bottom);
    }
    if (PressX != -10000) {
        Canvas.brush.Style = platform::BrushStyle::Clear;
        // The corners are sorted so that a drag works in each direction: pressed at 200 and now at
        // 120, the rectangle runs from 120 to 200. The clear brush above keeps the curve visible
        // inside it.
        Canvas.Rectangle(std::min(PressX, CurrentX), std::min(PressY, CurrentY), std::max(PressX, CurrentX),
                         std::max(PressY, CurrentY));
    }
    Canvas.pen.Style = platform::PenStyle::Solid;
}

QImage TSS_S29N1::DiagramPicture()
{
    return PaintBox3->RenderPicture();
}

// Moves the cursor from control to control and shows a help text at each, until the list ends or a
// break is requested. Returns the number of texts shown: a break during the second text gives 2, a
// break on the way to the second control gives 1.
int TSS_S29N1::GuidedTour()
{
    const struct
    {
        QWidget* Control;
        const char* Text;
    } stops[] = {
        {Frame_Stock_Index1, "First of all you should to define the index you want to analyze."},
        {SpinEdit6, "The period frame sets the shortest and the longest cycle the spectrum looks for."},
        {SpeedButton2,
         "This button calculates the spectrum of the index over the price history before the LBC."},
        {PaintBox3, "The diagram shows the spectrum: the higher a peak, the stronger its cycle. A click on a "
                    "peak extracts its cycle."},
        {BitBtn1, "This button is designed to extract the strongest cycles."},
        {ListBox1,
         "The extracted cycles are listed here; the wave of the ticked ones can be drawn on the main "
         "chart or dragged onto it."},
    };
    // A break left over from earlier work would end the tour before its first text.
    platform::SetBreakFlag(false);
    int shown = 0;
    QWidget* from = nullptr;
    for (const auto& stop : stops) {
        // Hidden controls are left out and do not become the starting point of the next cursor
        // movement, which begins at the last control that was visited. The first movement has no
        // starting control.
        if (!stop.Control->isVisible()) continue;
        AnimateCursorToControl2(from, stop.Control);
        if (platform::BreakRequested()) break;
        ShowInfoHelp(stop.Text, 1.0);
        ++shown;
        if (platform::BreakRequested()) break;
        from = stop.Control;
    }
    // The break ended the tour; it must not stop the next long work as well.
    platform::SetBreakFlag(false);
    return shown;
}

void TSS_S29N1::RepaintDiagram()
{
    PaintBox3->update();
}

// Qt sends this event again when a hidden window is shown once more, so shown_ limits the setup to
// the first time. The height does not shrink here: at 597 with a wish of 900 and 1040 pixels
// available it becomes 900, and with 768 available it becomes 728.
void TSS_S29N1::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // The design height grows to what the controls ask for where the screen has the room, so that
    // the target's settings need no scrolling on a large screen.
    if (const QScreen* display = screen())
        resize(width(),
               std::max(height(), std::min(sizeHint().height(), display->availableGeometry().height() - 40)));
    FormShow();
}

// Prepares the window for its data, in this order: target list, stored settings, period defaults,
// the opener's bar request, the period range, then the calculation. Later steps overrule earlier
// ones, so the opener's request wins over the settings from the file.
void TSS_S29N1::FormShow()
{
    // 1.
    if (AstroSeries) {
        const TTime_Set& history = AstroSeries->TimeSet;
        slots_ = {};
        for (std::size_t s = 0; s < slots_.names.size(); ++s) {
            slots_.names[s] = history.SlotNames[s];
            slots_.descriptors[s] = history.Indicators[s];
        }
        std::set<int> kinds;
        for (int k = 0; k < StockIndexKindCount; ++k)
            kinds.insert(k);
        Frame_Stock_Index1->Init(WM_SPECTRUM_TARGET_CHANGED, this, &slots_, kinds);
        // One array serves both grids, so it is sized for the larger: with 500 bars in the time
        // set and 620 in the series it gets 621 entries.
        TargetValues =
            std::make_unique<TTempArray>(std::max(history.Count() + 1, AstroSeries->BarCount() + 1));
    }
    // The frame is initialised before it is given an index. CalculateSpectrum reads the index back
    // from the frame, so what the user picks there later replaces this start value.
    TargetIndicator = DefaultIndicator;
    Frame_Stock_Index1->SetStockIndex(TargetIndicator);
    try {
        if (UseMainSettings)
            ReadFullSettings(ProgramFolder("Ini") + SpectrumSettingsFile);
        else
            ReadCalcSettings(ProgramFolder("Ini") + SpectrumCalcSettingsFile);
    } catch (const std::exception&) {
        // Without a program folder the design values stay.
    }
    // 2. - 4.
    UpdatePeriodDefaults();
    Label13->setText(QStringLiteral(" ticks"));
    Analysis.FirstBar = 1;
    Analysis.LastBar = Profile ? Profile->CalcLBCIndex() : 0;
    // The handlers are active by now, so this change runs ComboBox4Change, which sets the target
    // kind and the period range for price bars.
    if (AstroSeries && AstroSeries->TimeSet.IsIntraday() && UseMainSettings) ComboBox4->setCurrentIndex(1);
    // 5. The opener's bars request.
    const FrameChoice choice = FrameOfBarsRequest(OpenBarsRequest);
    if (choice.Set) {
        // The control changes below run their handlers. Busy makes CalculateSpectrum return at
        // once if one of them leads there. The limit is written after the controls, so it ends as
        // the opener asked; a request of 0 bars leaves the number in the box as it was.
        Analysis.Busy = true;
        ComboBox2->setCurrentIndex(choice.FrameMode);
        if (choice.Bars > 0) LongEditMask1->setValue(choice.Bars);
        Analysis.LastBarsLimit = choice.Bars;
        Analysis.Busy = false;
    }
    // 6., 7.
    SetPeriodRange();
    Analysis.Computing = false;
    // Short histories are calculated on showing. One with exactly AutoCalculateBarLimit bars or
    // more waits for the user, or for AutoExtract below.
    if (AstroSeries && AstroSeries->TimeSet.Count() < AutoCalculateBarLimit) CalculateSpectrum();
    // 8.
    // The "Covariation" window is not offered: BitBtn10 stays hidden.
    Analysis.ActivityPeriod = EmptyValue;
    UpdateOptionCaptions();
    RepaintDiagram();
    PressX = -10000;
    // 9. An opener that wants the cycles by themselves: "Extr", then every extracted cycle to the
    // Cycle Box. A history too long for the calculation on showing is calculated first.
    if (AutoExtract) {
        if (Analysis.Spectrum.Count() == 0) SpeedButton2Click();
        BitBtn1Click();
        BitBtn7Click();
        AutoExtract = 0;
    }
}

// Computes default limits for the period frame from the history, the LBC and the frame controls,
// then writes them to the controls. The reduced form, used when the user picks a frame mode,
// leaves the bar limit in SpinEdit14 as it is. Nothing happens without a series or during a
// calculation.
void TSS_S29N1::UpdatePeriodDefaults(bool Reduced)
{
    if (!AstroSeries || Analysis.Computing) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    PeriodDefaultsInput in;
    in.SpanDays = Profile ? (Profile->LBC - AstroSeries->TMin) / OneDayJC : 0;
    in.BarDays = history.BarPeriod / OneDayJC;
    in.BarsCap = BarsCap;
    in.OpenBarsRequest = OpenBarsRequest;
    in.FrameMode = ComboBox2->currentIndex();
    in.FrameBars = LongEditMask1->value();
    in.LastBarBeforeLbc = Profile && history.Count() > 0 ? Profile->FindLastBarBeforeLBC() : 0;
    in.BarCount = history.Count();
    in.CurrentLastBarsLimit = Analysis.LastBarsLimit;
    // The qualified name is needed: inside the class the plain name would find this method instead
    // of the free function.
    const PeriodDefaults d = Reduced ? UpdatePeriodDefaultsReduced(in) : qv::UpdatePeriodDefaults(in);
    // The old value is put back at the end rather than false, so a caller that is already busy
    // stays so.
    const bool busy = Analysis.Busy;
    Analysis.Busy = true;
    // Keeps the change handlers quiet while the controls are written; otherwise each change would
    // clear the spectrum and set the range from half-updated values. SetPeriodRange is called once
    // at the end for the same reason. Creating ends as false, so this is not meant for calls from
    // the constructor.
    Creating = true;
    Analysis.LastBarsLimit = d.LastBarsLimit;
    ComboBox6->setCurrentIndex(d.MaxUnit);
    SpinEdit1->setValue(d.MaxValue);
    if (!Reduced) SpinEdit14->setValue(std::max(1, d.MaxBars));
    Creating = false;
    Analysis.Busy = busy;
    SetPeriodRange();
}

// Copies stored options to the controls with the handlers active, so each changed control clears
// the spectrum as if the user had turned it. Indexes are limited to the items of their boxes.
void TSS_S29N1::ApplySpectrumOptions(const FixedCycleOptionsRec& Options)
{
    SpinEdit6->setValue(Options.MinCycle);
    ComboBox2->setCurrentIndex(std::clamp(Options.BasicIntervalKind, 0, 2));
    LongEditMask1->setValue(Options.IntervalBars);
    NumInp3->setValue(Options.IntervalCycles);
    SpinEdit3->setValue(Options.Overtones);
    SpinEdit7->setValue(Options.MinOvertone);
    ComboBox4->setCurrentIndex(std::clamp(Options.MetricKind, 0, 2));
    BarsCap = Options.Restriction;
    platform::ProcessPendingEvents();
    // If the target box changed above, its handler has already run with the former metric. The
    // metric is therefore set after that and calculated again for the new choice, provided the
    // series has its table ready.
    Metric.Metric = Options.Metric;
    if (Options.MetricKind == TargetKindMetric && AstroSeries && AstroSeries->TableComputed)
        Metric.Calculate(*AstroSeries, Metric.Metric);
    SpinEdit8->setValue(Options.CriticalPeriod);
    ComboBox8->setCurrentIndex(std::clamp(Options.WaveForm, 0, 3));
    ComboBox9->setCurrentIndex(std::clamp(Options.WaveFormBorders, 0, 2));
    SpinEditBestXCycles->setValue(Options.StrongestCycles);
}

// Passes the period limits from the controls to Analysis and shows the input that fits the target
// kind. Handlers that change a limit, the frame or the target end up here.
void TSS_S29N1::SetPeriodRange()
{
    // A running calculation keeps its grid; the options count from the next one.
    if (!AstroSeries || Analysis.Computing) return;
    const SpectrumSettings s = ReadSettings();
    Analysis.TargetKind = s.TargetKind;
    Analysis.SetPeriodRange(s, AstroSeries->TimeSet.BarPeriod, &Metric);
    // Without a spectrum the grid (its resolution on the setup page) is the one of the controls.
    if (Analysis.Spectrum.Count() == 0) Analysis.Settings.Quality = s.Quality;
    const bool bars = s.TargetKind == TargetKindBars;
    SpinEdit1->setVisible(!bars);
    ComboBox6->setVisible(!bars);
    SpinEdit14->setVisible(bars);
}

// Runs one calculation from the current controls. It returns without a word if a run is active or
// the series, profile or table is missing, so callers that clear data beforehand have to check
// first, as SpeedButton2Click does.
void TSS_S29N1::CalculateSpectrum()
{
    if (Analysis.Busy || !AstroSeries || !Profile) return;
    // The astro series object's data must be ready.
    if (!AstroSeries->TableComputed || AstroSeries->TimeSet.Count() < 1) return;
    // No second calculation and no closing while this one lets window messages run.
    platform::BusyGuard guard(this);
    // False means that another piece of work holds this window. The guard object lives until the
    // method returns, so each later way out releases it.
    if (!guard) return;
    // Taken once, before the first message is let through. The target, the progress text and the
    // calculation all use this copy and agree with each other.
    const SpectrumSettings s = ReadSettings();
    // A calculation drops the activity of the last one.
    Analysis.ActivityPeriod = EmptyValue;
    ActivityLayer.Clear();
    ActivitySeries.Clear();
    ActivitySpectrum.Clear();
    ActivityCycles.Clear();
    if (ListBox3) ListBox3->clear();
    ShowActivityPanel(false);
    // The user may have picked another index in the frame since the last run, so the choice is
    // fetched here and not remembered from a message.
    Frame_Stock_Index1->GetStockIndex(TargetIndicator);
    const SpectrumTarget t =
        TargetOfSeries(*AstroSeries, *Profile, s, TargetIndicator, *TargetValues, &Metric);
    // Read before the run, so that the choice between progress window and gauge is the same at the
    // start and at the end.
    const bool first = Analysis.CalcCount == 0;
    SpectrumProgress progress;
    // Keeps the window painting and accepting a break key during the run. As a result handlers can
    // be entered in the middle of a calculation, which is why they test Computing and Busy.
    progress.Pump = [] { platform::ProcessPendingEvents(); };
    const int mode = s.FrameMode;
    if (first) {
        char cycles[32];
        // One decimal in a field of five characters: 12 becomes " 12.0", with a leading blank that
        // shows in the text.
        std::snprintf(cycles, sizeof cycles, "%5.1f", s.FrameCycles);
        std::string caption;
        IndicatorCaption(TargetIndicator, caption);
        std::string T = "\r\n Target: " + caption + "\r\n" + std::to_string(SpinEdit3->value()) +
                        " overtones, min=" + std::to_string(SpinEdit7->value());
        if (ComboBox8->currentIndex() != 0 || ComboBox9->currentIndex() != 0)
            T += "\r\nWave Form:" + ComboBox8->currentText().toStdString() +
                 " Borders:" + ComboBox9->currentText().toStdString() +
                 " Best:" + std::to_string(SpinEditBestXCycles->value());
        const std::string text =
            (mode == 0   ? std::string("Use all price bars")
             : mode == 1 ? "Use " + std::string(cycles) + " cycles before LBC"
                         : "Use " + std::to_string(s.FrameBars) + " price bars before LBC") +
            T;
        ProgressStart("Calculate Spectrum ...", text, false);
        progress.Percent = [this](int p) {
            ProgressSetPercent(p);
            ShowManyProgress(p);
        };
    } else {
        Gauge1->setValue(0);
        Gauge1->show();
        progress.Percent = [this](int p) {
            Gauge1->setValue(p);
            ShowManyProgress(p);
        };
    }
    SyncCycleWave();
    Analysis.CalculateSpectrum(s, t, progress);
    // The texts of the Cycle Box belong to the former spectrum and are dropped, then the cycle
    // list is rebuilt from the new state of Analysis.
    CycleBoxTexts().clear();
    if (first)
        ProgressDone();
    else
        Gauge1->hide();
    RebuildCycleList();
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton2Click()
{
    // The same test as in CalculateSpectrum, made earlier: the lines below empty the Cycle Box,
    // and a click during a run would otherwise lose its content without starting anything.
    if (Analysis.Busy || platform::BusyGuard::IsBusy(this)) return;
    CycleBoxModel.Clear();
    CycleBoxPeriods.Clear();
    WCycleEvents.Clear();
    WCycleTerms.clear();
    const int page = PageControl1->currentIndex();
    // The pages cannot be used while messages are let through, so their lists stay untouched
    // during the run. The page number is saved and set again afterwards, so the user stays on the
    // same tab.
    PageControl1->setEnabled(false);
    CalculateSpectrum();
    PageControl1->setEnabled(true);
    PageControl1->setCurrentIndex(page);
    RepaintDiagram();
}

// Derives the state of buttons and inputs from the analysis and the controls. Rules for enabling
// them belong here, because a state set elsewhere is overwritten at the next tick.
void TSS_S29N1::Timer1Timer()
{
    if (!AstroSeries) return;
    Panel1->setText(QString::number(static_cast<int>(Analysis.CycleTexts.size())));
    BitBtnWave->setEnabled(!Analysis.CycleTexts.empty() && Analysis.TargetKind < 3 && !NNInputMode);
    // An empty or reversed period range gives nothing to calculate, so the button is off until the
    // maximum lies above the minimum.
    SpeedButton2->setEnabled(Analysis.PeriodMax > Analysis.PeriodMin);
    const int mode = ComboBox2->currentIndex();
    // Mode 1 shows the number of cycles, mode 2 the number of bars and mode 0 neither. The two
    // inputs share a place in the grid, so they must not be visible together.
    NumInp3->setVisible(mode == 1);
    LabelCycles->setVisible(mode == 1);
    LongEditMask1->setVisible(mode == 2);
    LabelBars->setVisible(mode == 2);
    ComboBox7->setVisible(Analysis.TargetKind == TargetKindMetric);
    // This and the next line replace the disabled state from BuildActivityCycles as soon as there
    // is a spectrum or a cycle of the right target kind.
    BitBtn15->setEnabled(Analysis.Spectrum.Count() > 0 && Analysis.TargetKind < 2);
    BitBtn16->setEnabled(!Analysis.CycleTexts.empty() && Analysis.TargetKind == TargetKindTime);
    // The committee takes time and metric spectra; "Many" needs bars before the LBC.
    SpeedButton15->setEnabled(Analysis.TargetKind == TargetKindTime ||
                              Analysis.TargetKind == TargetKindMetric);
    // While "Many" runs, "Break" is enabled and the "Many" button keeps the state that the run
    // gave it. Otherwise it needs a profile with a bar number above 1 before the LBC.
    if (!SpeedButton19->isEnabled())
        SpeedButton18->setEnabled(SpeedButton15->isEnabled() && Profile &&
                                  Profile->FindLastBarBeforeLBC() > 1);
    MemoCommittee->setVisible(!SpeedButton18->isEnabled() && !SpeedButton19->isEnabled());
}

// Refreshes the explanations beside the options. It does not depend on Creating, so the
// constructor can call it for the first texts. Without a series a bar counts as one day.
void TSS_S29N1::UpdateOptionCaptions()
{
    const double barDays = AstroSeries ? AstroSeries->TimeSet.BarPeriod / OneDayJC : 1;
    // A temporary grid with the quality from the control. The captions thus describe the next
    // calculation, while the settings in Analysis go on describing the spectrum on the screen.
    TSpectrumAnalysis grid;
    grid.PeriodMin = Analysis.PeriodMin;
    grid.PeriodMax = Analysis.PeriodMax;
    grid.Settings.Quality = SpinEdit5->value();
    const OptionCaptions c =
        qv::UpdateOptionCaptions(grid.GridStepAngle(), SpinEdit8->value(), barDays, NumInp2->value(),
                                 SpinEdit7->value(), ComboBox4->currentIndex());
    Label2->setText(Q(c.Label2));
    Label171->setText(Q(c.Label171));
    Panel3->setText(Q(c.Panel3));
    Label21->setText(Q(c.Label21));
    Label15->setText(Q(c.Label15));
}

// Serves both maximum inputs and the unit box. The old spectrum goes first, since its points lie
// on the former period range; the new range is set next and the captions are computed from it.
void TSS_S29N1::SpinEdit1Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    SetPeriodRange();
    UpdateOptionCaptions();
    RepaintDiagram();
}

void TSS_S29N1::SpinEdit6Change()
{
    SpinEdit1Change();
    Label13->setText(QStringLiteral(" ticks"));
}

// Also used for the frame mode and the number of cycles, not just for the algorithm. The caption
// over the frame changes with mode 1, where the interval depends on the period.
void TSS_S29N1::ComboBox1Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    SetPeriodRange();
    RepaintDiagram();
    Panel22->setText(ComboBox2->currentIndex() == 1 ? QStringLiteral("MultiFrame Spectrum")
                                                    : QStringLiteral("Basic Interval (BI)"));
}

void TSS_S29N1::ComboBox3Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    SetPeriodRange();
    RepaintDiagram();
    PaintBox2->update();
}

// Shared by the critical period, the smoothing window and the two split controls.
void TSS_S29N1::SpinEdit8Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    UpdateOptionCaptions();
    SetPeriodRange();
    RepaintDiagram();
}

void TSS_S29N1::SpinEdit5Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    UpdateOptionCaptions();
    RepaintDiagram();
}

// For options that change neither the period range nor a caption: dropping the spectrum and
// repainting is enough.
void TSS_S29N1::OptionChange()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    RepaintDiagram();
}

// A new target kind also drops the extracted cycles, unlike the other option handlers, and the
// cycle list is rebuilt to match. During a calculation the target kind and the metric stay as they
// are, because the running work uses them.
void TSS_S29N1::ComboBox4Change()
{
    if (Creating) return;
    Analysis.ClearSpectrum();
    Analysis.ClearCycles();
    if (!Analysis.Computing) Analysis.TargetKind = std::max(0, ComboBox4->currentIndex());
    // "Other Metrics ...": the metric over the astro series object's grid (its unit stays unknown
    // while no planetary-time data are loaded).
    if (ComboBox4->currentIndex() == TargetKindMetric && AstroSeries && AstroSeries->TableComputed &&
        !Analysis.Computing)
        Metric.Calculate(*AstroSeries, Metric.Metric);
    UpdateOptionCaptions();
    RebuildCycleList();
    SetPeriodRange();
    RepaintDiagram();
    BitBtnhooseMetric->setEnabled(ComboBox4->currentIndex() == TargetKindMetric);
    BitBtnMetricMenu->setEnabled(BitBtnhooseMetric->isEnabled());
}

void TSS_S29N1::ComboBox2Click()
{
    if (Creating) return;
    UpdatePeriodDefaults(true);
}

void TSS_S29N1::CheckBox3Click()
{
    setWindowOpacity(CheckBox3->isChecked() ? QV_AlphaBlendValue / 255.0 : 1.0);
}

void TSS_S29N1::CheckBox4Click()
{
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton8Click()
{
    Analysis.ShowAll();
    // Here and in the other view buttons a started drag is given up: its start pixel would stand
    // for another period after the view has changed.
    PressX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton7Click()
{
    Analysis.ZoomOut();
    PressX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton9Click()
{
    Analysis.ZoomIn();
    PressX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton10Click()
{
    Analysis.ShiftRight();
    PressX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::SpeedButton11Click()
{
    Analysis.ShiftLeft();
    PressX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::BitBtn8Click()
{
    // OK with an empty Cycle Box takes the extracted cycles into it.
    if (ListBox2->count() == 0) BitBtn7Click();
    platform::ProcessPendingEvents();
    // Shown modally (a network picking cycles), OK and Cancel end the run with their result.
    SetModalResult(platform::mrOk);
    // In network input mode the result ends the modal run and the window is not closed here.
    // Otherwise it closes itself; BitBtn9Click does the same with the cancel result.
    if (!NNInputMode) close();
}

void TSS_S29N1::BitBtn9Click()
{
    SetModalResult(platform::mrCancel);
    if (!NNInputMode) close();
}

void TSS_S29N1::PaintBox3MouseDown(int X, int Y, bool)
{
    if (Analysis.Spectrum.Count() == 0) return;
    // Press and current position start out equal, so the zoom rectangle begins with no size and
    // does not reach back to an old cursor position. Without a spectrum no drag starts at all.
    PressX = CurrentX = X;
    PressY = CurrentY = Y;
}

void TSS_S29N1::PaintBox3MouseMove(int X, int Y)
{
    if (Analysis.Spectrum.Count() == 0) return;
    CurrentX = X;
    CurrentY = Y;
    // The geometry is the one stored by the last paint, so the readout belongs to the curve the
    // user sees.
    const PeriodReadout r = ReadoutAtX(Analysis, geometry_.Curve, X, DiagramContext());
    Label6->setText(Q(r.Label6));
    Label1->setText(Q(r.Label1));
    RepaintDiagram();
}

void TSS_S29N1::PaintBox3MouseUp(int X, int Y, bool Right)
{
    if (Analysis.Spectrum.Count() == 0) return;
    CurrentX = X;
    CurrentY = Y;
    // Magnify mode or the right button zooms to the dragged range. Otherwise, with the extract
    // action chosen, a release less than 5 pixels to the side of the press counts as a click: from
    // 100 to 103 extracts the cycle at 100, from 100 to 105 does nothing.
    if (PressX != -10000 && (SpeedButton6->isChecked() || Right))
        Analysis.ZoomToDrag(GridIndexAtX(Analysis, geometry_.Curve, PressX),
                            GridIndexAtX(Analysis, geometry_.Curve, X));
    else if (PressX != -10000 && SpeedButton1->isChecked() && std::abs(X - PressX) < 5)
        ExtractAtX(PressX);
    // Both positions are cleared, so the rectangle and the tracking line disappear until the mouse
    // moves again.
    PressX = -10000;
    CurrentX = -10000;
    RepaintDiagram();
}

void TSS_S29N1::keyPressEvent(QKeyEvent* event)
{
    // The key sets a shared flag that long work has to ask for; it interrupts nothing by itself.
    // The event is still passed on, so the form can handle the same key.
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    TPredictorForm::keyPressEvent(event);
}

void TSS_S29N1::changeEvent(QEvent* event)
{
    TPredictorForm::changeEvent(event);
    // When the window becomes active again the old tracking line is removed, because the cursor
    // may be somewhere else by now. The next move draws it anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        CurrentX = -10000;
        RepaintDiagram();
    }
}

void TSS_S29N1::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_DATA_RELEASED:
        close();
        break;
    case platform::WM_OPTIONS_CHANGED:
        RepaintDiagram();
        break;
    case WM_SPECTRUM_TARGET_CHANGED:
        // The handle in lParam names the window concerned, so a message about the frame of another
        // analyzer window is ignored. The new target counts as a changed option: the spectrum is
        // cleared and has to be calculated again.
        if (WindowFromHandle(static_cast<std::int32_t>(lParam)) == this && !Analysis.Computing)
            SpinEdit6Change();
        break;
    case platform::WM_MODEL_WINDOWS:
        if (Analysis.Computing) break;
        if (wParam == platform::MODEL_WINDOWS_VIEW_CHANGED) UpdateCommitteeCaptions();
        // What a moved view does depends on the option: 0 keeps the spectrum, another value clears
        // it, and 2 also calculates it again at once. The committee captions are refreshed in each
        // of these cases, but nothing happens during a calculation.
        if (wParam == platform::MODEL_WINDOWS_VIEW_CHANGED && QV_Update_Spectrum_When_LBC_Changed != 0) {
            Analysis.ClearSpectrum();
            RepaintDiagram();
            if (QV_Update_Spectrum_When_LBC_Changed == 2) SpeedButton2Click();
        }
        break;
    case WM_WAVELET_COMMAND:
        WaveletCommand(static_cast<int>(wParam), lParam);
        break;
    case WM_TRANSPARENCY_CHANGED:
        // A new transparency value matters just while the box is ticked; an opaque window stays
        // opaque.
        if (CheckBox3->isChecked()) setWindowOpacity(QV_AlphaBlendValue / 255.0);
        break;
    case platform::WM_MAIN_WINDOW_MINIMIZED:
        // Window mode 0, the program's only one: tool windows stay on top in their normal state.
        if (isMinimized()) showNormal();
        break;
    default:
        break;
    }
}

} // namespace qv
