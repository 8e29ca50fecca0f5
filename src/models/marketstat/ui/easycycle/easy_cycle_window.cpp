/*
 * Draws cycles and trend lines over a price chart, collects them in a list and shows their
 * composite in this window and on the main chart. Model holds the cycles, the temporary one being
 * drawn and the visible window on both the time and the bar axis; the controls are the master of
 * its settings, so handlers call SyncModel before they use it. Mouse and drop events of the chart
 * arrive through eventFilter, and the temporary cycle joins the list by BitBtn1Click. Painting
 * leaves ChartCloseMin and ChartCloseMax behind, which the next mouse event uses to turn heights
 * into prices.
 */
#include "models/marketstat/ui/easycycle/easy_cycle_window.hpp"

#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/basics/waves.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/line_style.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/double_list.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/common/ui/hooks/model_hooks.hpp"
#include "models/marketstat/ui/easycycle/cycle_marks.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

constexpr const char* ControlsSection = "CONTROLS";
constexpr std::uint8_t CloseSlot = 3;
constexpr double ViewStep = 0.065;

// Maps X from the range X1 to X2 onto Y1 to Y2. The mouse code uses it from pixel to value: Y1 =
// 1, Y2 = 101 over pixels 0 to 500 gives 51 at pixel 250.
double Interp(double Y1, double Y2, double X1, double X2, double X)
{
    return static_cast<double>(LinearInterp(Y1, Y2, X1, X2, X));
}

// Cuts a part out of the client area, given as left, top, right and bottom on a grid from 1 to
// 100. The chart, the strip and the scale of the window are all placed this way, so they follow a
// resize at the next paint.
TRect FrameRect(const TRect& Client, int A, int B, int C, int D)
{
    TRect r;
    MapRect(TRect{1, 1, 100, 100}, TRect{A, B, C, D}, Client, r);
    return r;
}

QToolButton* ToolButton(QWidget* Parent, const char* Name, const char* Text, const char* Hint)
{
    auto* b = platform::MakeToolButton(Parent, Name, Text, Hint);
    b->setAutoRaise(true);
    return b;
}

QCheckBox* ColouredBox(QWidget* Parent, const char* Name, const char* Text, const QColor& Colour)
{
    auto* b = platform::MakeCheck(Parent, Name, Text);
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, Colour);
    b->setPalette(p);
    return b;
}

void LightYellowRedBold(QLabel* L)
{
    L->setAutoFillBackground(true);
    QPalette p = L->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 128));
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    L->setPalette(p);
    QFont f = platform::WidgetFont("Arial", 8);
    f.setBold(true);
    L->setFont(f);
}

} // namespace

// Two stacked arrows that report a direction, +1 for up and -1 for down. OnClick is looked up at
// the click, so it can be assigned after construction, and a button without one does nothing.
TEasySpinButton::TEasySpinButton(QWidget* Parent, const char* Name, const char* Hint) : QWidget(Parent)
{
    setObjectName(Name);
    setToolTip(Hint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Up = new QToolButton(this);
    Up->setArrowType(Qt::UpArrow);
    Up->setToolTip(Hint);
    Down = new QToolButton(this);
    Down->setArrowType(Qt::DownArrow);
    Down->setToolTip(Hint);
    l->addWidget(Up);
    l->addWidget(Down);
    QObject::connect(Up, &QToolButton::clicked, this, [this] {
        if (OnClick) OnClick(+1);
    });
    QObject::connect(Down, &QToolButton::clicked, this, [this] {
        if (OnClick) OnClick(-1);
    });
}

// Builds the controls in code, sets their initial values and connects the change signals
// afterwards, so that the initial values run no handler that expects a finished window. Loading
// data and choosing the view wait for FormShow, since AstroSeries is not set yet at this point.
TWW_EdEv_PickCycle1A::TWW_EdEv_PickCycle1A(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(EasyCycleCaption);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(804, 568);
    setAcceptDrops(true);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    top->addWidget(splitter);

    // The chart side: tool bar, chart, status bar.
    auto* chartSide = new QWidget(splitter);
    auto* cl = new QVBoxLayout(chartSide);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto* bar = new QWidget(chartSide);
    bar->setFixedHeight(31);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(2, 2, 2, 2);
    InfoShape = new TServeShape(bar, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    bl->addWidget(InfoShape);
    SpeedButton5 = ToolButton(bar, "SpeedButton5", "~", "Draw Harmonic Wave");
    SpeedButton4 = ToolButton(bar, "SpeedButton4", "/\\", "Draw Triangle Wave");
    SpeedButton3 = ToolButton(bar, "SpeedButton3", "/", "Draw Trend Line");
    SpeedButton6 = ToolButton(bar, "SpeedButton6", "Z", "Zoom");
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (QToolButton* b : {SpeedButton5, SpeedButton4, SpeedButton3, SpeedButton6}) {
        b->setCheckable(true);
        ToolGroup->addButton(b);
        bl->addWidget(b);
        // Connected to clicked and not to toggled: setting a button from code does not emit it,
        // and a switch of tools, which toggles two buttons, calls the handler once.
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton1Click(b); });
    }
    SpeedButton5->setChecked(true);
    SpeedButtonDelTemp = ToolButton(bar, "SpeedButtonDelTemp", "x", "Delete temporary element");
    SpeedButtonDelTemp->setEnabled(false);
    bl->addWidget(SpeedButtonDelTemp);
    SpeedButton8 = ToolButton(bar, "SpeedButton8", "[ ]", nullptr);
    SpeedButton7 = ToolButton(bar, "SpeedButton7", "-", nullptr);
    SpeedButton9 = ToolButton(bar, "SpeedButton9", "+", nullptr);
    SpeedButton10 = ToolButton(bar, "SpeedButton10", ">", nullptr);
    SpeedButton11 = ToolButton(bar, "SpeedButton11", "<", nullptr);
    for (QToolButton* b : {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10, SpeedButton11})
        bl->addWidget(b);
    SpeedButton12 = ToolButton(bar, "SpeedButton12", "St", "To Strategy");
    bl->addWidget(SpeedButton12);
    ComboBoxViewTime = Named(new QComboBox(bar), "ComboBoxViewTime");
    ComboBoxViewTime->addItems({"Time", "Bar"});
    {
        QFont f = ComboBoxViewTime->font();
        f.setBold(true);
        ComboBoxViewTime->setFont(f);
    }
    bl->addWidget(ComboBoxViewTime);
    Panel9 = Named(new QWidget(bar), "Panel9");
    {
        auto* pl = new QHBoxLayout(Panel9);
        pl->setContentsMargins(0, 0, 0, 0);
        SpinButton4 = new TEasySpinButton(Panel9, "SpinButton4", "Precise: Amplitude");
        SpinButton5 = new TEasySpinButton(Panel9, "SpinButton5", "Precise:  Phase");
        SpinButton6 = new TEasySpinButton(Panel9, "SpinButton6", "Precise: Period");
        pl->addWidget(new QLabel("A", Panel9));
        pl->addWidget(SpinButton4);
        pl->addWidget(new QLabel("Phase", Panel9));
        pl->addWidget(SpinButton5);
        pl->addWidget(new QLabel("Period", Panel9));
        pl->addWidget(SpinButton6);
    }
    Panel9->hide();
    bl->addWidget(Panel9);
    bl->addStretch();
    cl->addWidget(bar);
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox(chartSide), "FlickerFreePaintBox1");
    FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
    // Moves without a held button are needed for the read-out and the crosshair, and they are what
    // ends a drag.
    FlickerFreePaintBox1->setMouseTracking(true);
    FlickerFreePaintBox1->setAcceptDrops(true);
    // The filter receives the drag and drop events of the chart as well as the mouse; drops on the
    // rest of the window reach the form's own overrides.
    FlickerFreePaintBox1->installEventFilter(this);
    FlickerFreePaintBox1->OnPaint = [this](QWidget*, platform::Canvas& C) { FlickerFreePaintBox1Paint(C); };
    Overlay = new platform::TrackingOverlay(FlickerFreePaintBox1);
    cl->addWidget(FlickerFreePaintBox1, 1);
    auto* status = new QWidget(chartSide);
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(0, 0, 0, 0);
    Panel5 = Named(new QLabel("Drag mouse to draw cycle or drag cycle from Spectrum module (\"Extracted "
                              "cycles\" list)",
                              status),
                   "Panel5");
    Panel4 = Named(new QLabel(status), "Panel4");
    LightYellowRedBold(Panel4);
    Panel4->setMinimumWidth(120);
    sl->addWidget(Panel5, 1);
    sl->addWidget(Panel4);
    cl->addWidget(status);

    // The right side.
    auto* right = new QWidget(splitter);
    right->setMinimumWidth(182);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = Named(new QGroupBox("Cycle Box", right), "GroupBox1");
    auto* gl = new QVBoxLayout(GroupBox1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Add", GroupBox1), "BitBtn1");
    BitBtn1->setToolTip("Add this cycle");
    BitBtn2 = Named(new QPushButton("-", GroupBox1), "BitBtn2");
    BitBtn2->setToolTip("Delete");
    BitBtn3 = Named(new QPushButton("C", GroupBox1), "BitBtn3");
    BitBtn3->setToolTip("Clear");
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(b);
    gl->addLayout(buttons);
    Panel8 = Named(new QWidget(GroupBox1), "Panel8");
    {
        auto* pl = new QHBoxLayout(Panel8);
        pl->setContentsMargins(0, 0, 0, 0);
        SpinButton1 = new TEasySpinButton(Panel8, "SpinButton1", "Precise: Amplitude");
        SpinButton2 = new TEasySpinButton(Panel8, "SpinButton2", "Precise: Phase");
        SpinButton3 = new TEasySpinButton(Panel8, "SpinButton3", "Precise: Period");
        const char* names[] = {"A", "Phase", "Period"};
        // In the order of the labels in names, which the loop pairs with them by index.
        TEasySpinButton* spins[] = {SpinButton1, SpinButton2, SpinButton3};
        for (int k = 0; k < 3; ++k) {
            auto* label = new QLabel(names[k], Panel8);
            Panel8Labels.push_back(label);
            pl->addWidget(label);
            pl->addWidget(spins[k]);
        }
    }
    gl->addWidget(Panel8);
    CheckListBox1 = Named(new TCheckListBox(GroupBox1), "CheckListBox1");
    gl->addWidget(CheckListBox1, 1);
    PageControl1 = Named(new QTabWidget(GroupBox1), "PageControl1");
    auto* view = new QWidget(PageControl1);
    PageControl1->addTab(view, "View");
    auto* vl = new QVBoxLayout(view);
    auto* marks = new QHBoxLayout;
    CheckBox2 = ColouredBox(view, "CheckBox2", "Top", QColor(255, 0, 0));
    CheckBox1 = ColouredBox(view, "CheckBox1", "Bottom", QColor(0, 0, 255));
    CheckBox3 = ColouredBox(view, "CheckBox3", "Beginning", QColor(0, 255, 0));
    CheckBox4 = ColouredBox(view, "CheckBox4", "Half Way", QColor(0, 128, 128));
    CheckBox2->setChecked(true);
    CheckBox1->setChecked(true);
    for (QCheckBox* b : {CheckBox2, CheckBox1, CheckBox3, CheckBox4})
        marks->addWidget(b);
    vl->addLayout(marks);
    auto* action = new QHBoxLayout;
    action->addWidget(Named(new QLabel("Mouse Action", view), "Label1"));
    SpeedButton2 = ToolButton(view, "SpeedButton2", "Clear", nullptr);
    action->addWidget(SpeedButton2);
    vl->addLayout(action);
    ComboBox1 = Named(new QComboBox(view), "ComboBox1");
    ComboBox1->addItems({"Top -> Top", "Bottom->Bottom", "Beginning->Beginning", "Half Way->Half Way",
                         "Bottom->Top (Top->Bottom)"});
    ComboBox1->setCurrentIndex(MouseBottomTop);
    vl->addWidget(ComboBox1);
    auto* box = new QHBoxLayout;
    CheckBox5 = Named(new QCheckBox("Box", view), "CheckBox5");
    CheckBox5->setChecked(true);
    ComboBox2 = Named(new QComboBox(view), "ComboBox2");
    ComboBox2->addItems({"Real Scale", "Relative Scale"});
    box->addWidget(CheckBox5);
    box->addWidget(ComboBox2);
    vl->addLayout(box);
    CheckBox6 = Named(new QCheckBox("Terms", view), "CheckBox6");
    CheckBox6->setChecked(true);
    vl->addWidget(CheckBox6);
    auto* band = new QHBoxLayout;
    Label3 = Named(new QLabel("Band", view), "Label3");
    NumInp3 = Named(new TNumInp(view), "NumInp3");
    NumInp3->SetDecimals(2);
    NumInp3->SetDigits(12);
    NumInp3->SetValue(0);
    Label2 = Named(new QLabel("%", view), "Label2");
    BitBtn5 = Named(new QPushButton("Ok", view), "BitBtn5");
    band->addWidget(Label3);
    band->addWidget(NumInp3);
    band->addWidget(Label2);
    band->addWidget(BitBtn5);
    vl->addLayout(band);
    vl->addStretch();
    auto* index = new QWidget(PageControl1);
    PageControl1->addTab(index, "Index");
    auto* il = new QVBoxLayout(index);
    CheckBox7 = Named(new QCheckBox("View", index), "CheckBox7");
    il->addWidget(CheckBox7);
    auto* osc = new QHBoxLayout;
    osc->addWidget(Named(new QLabel("Oscillator", index), "Label4"));
    SpinEdit1 = Named(new QSpinBox(index), "SpinEdit1");
    // The lower limit of 3 keeps the halved window of the smoothed oscillator at 1 or more: 3 / 2
    // = 1.
    SpinEdit1->setRange(3, 10000);
    SpinEdit1->setValue(50);
    osc->addWidget(SpinEdit1);
    il->addLayout(osc);
    CheckBox8 = Named(new QCheckBox("Smooth", index), "CheckBox8");
    il->addWidget(CheckBox8);
    il->addStretch();
    auto* precise = new QWidget(PageControl1);
    PageControl1->addTab(precise, "Precise");
    auto* prl = new QVBoxLayout(precise);
    prl->addWidget(Named(new QLabel("Precise", precise), "Label11"));
    ComboBox3 = Named(new QComboBox(precise), "ComboBox3");
    ComboBox3->addItems({"2%", "1%", "0.5%", "0.25%", "0.1%", "0.05%", "0.025%"});
    ComboBox3->setCurrentIndex(2);
    prl->addWidget(ComboBox3);
    prl->addStretch();
    gl->addWidget(PageControl1);
    rl->addWidget(GroupBox1, 1);
    Panel2 = Named(new QLabel(right), "Panel2");
    LightYellowRedBold(Panel2);
    rl->addWidget(Panel2);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({622, 182});

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // Repeats a view button while it is held down; FormShow sets the interval again from the
    // current setting.
    Timer5 = std::make_unique<platform::Timer>(this, Mouse_Speed_Screen1);
    Timer5->OnTimer = [this] { Timer5Timer(); };

    connect(SpeedButtonDelTemp, &QToolButton::clicked, this, [this] { SpeedButtonDelTempClick(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this, [this] { ComboBoxViewTimeChange(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    const auto repaintBoth = [this] { RepaintBoth(); };
    for (QCheckBox* b : {CheckBox2, CheckBox1, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        connect(b, &QCheckBox::toggled, this, repaintBoth);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, repaintBoth);
    connect(NumInp3, &QLineEdit::textChanged, this, repaintBoth);
    connect(BitBtn5, &QPushButton::clicked, this, repaintBoth);
    // Comes from a check mark set by the user. RefreshCycleList blocks the list's signals while it
    // fills it, so this does not run on a half-filled list.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        MoveCheckedToModel();
        RepaintBoth();
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(CheckBox8, &QCheckBox::toggled, this, [this] { SpinEdit1Change(); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { SyncModel(); });
    // S is +1 or -1. Syncing first brings the step size chosen on the Precise page into the model
    // before the adjustment uses it.
    SpinButton4->OnClick = [this](int S) {
        SyncModel();
        Model.TempAmplitude(S);
        RepaintChart();
    };
    SpinButton5->OnClick = [this](int S) {
        SyncModel();
        Model.TempPhase(S);
        RepaintChart();
    };
    SpinButton6->OnClick = [this](int S) {
        SyncModel();
        Model.TempPeriod(S);
        RepaintChart();
    };
    SpinButton1->OnClick = [this](int S) {
        SyncModel();
        // The spin buttons are disabled by a timer and so can still be clicked for a moment after
        // the selection has gone.
        if (Selected() < 0) return;
        Model.CycleAmplitude(Selected(), S);
        RepaintBoth();
    };
    // Shared by phase and period, which differ only in the model method called. Refilling the list
    // drops its current row, so the row is remembered and set again; otherwise a second click on
    // the arrow would find no selected cycle.
    const auto rebuildKeeping = [this](void (TEasyCycleModel::*Adjust)(int, int), int S) {
        SyncModel();
        const int k = Selected();
        if (k < 0) return;
        (Model.*Adjust)(k, S);
        RefreshCycleList();
        CheckListBox1->setCurrentRow(k);
        RepaintBoth();
    };
    SpinButton2->OnClick = [rebuildKeeping](int S) { rebuildKeeping(&TEasyCycleModel::CyclePhase, S); };
    SpinButton3->OnClick = [rebuildKeeping](int S) { rebuildKeeping(&TEasyCycleModel::CyclePeriod, S); };

    // FormCreate.
    Model.ClearTemp();
    CrossCursorReset(Cross);
    Timer1Timer();
}

TWW_EdEv_PickCycle1A::~TWW_EdEv_PickCycle1A() = default;

// Harmonic is what remains when none of the other three is down, so the tool is defined at any
// moment.
TEasyCycleTool TWW_EdEv_PickCycle1A::Tool() const
{
    if (SpeedButton3->isChecked()) return TEasyCycleTool::Line;
    if (SpeedButton4->isChecked()) return TEasyCycleTool::Triangle;
    if (SpeedButton6->isChecked()) return TEasyCycleTool::Zoom;
    return TEasyCycleTool::Harmonic;
}

// Copies the settings from the controls into Model. Methods that read Model.ViewMode, such as
// ViewLeft and ViewBounds, rely on it having run. A combo box without a choice gives mouse action
// 0, and the width is at least 1 so that mapping pixels has no zero range.
void TWW_EdEv_PickCycle1A::SyncModel()
{
    Model.ViewMode = ComboBoxViewTime->currentIndex() == 1 ? CycleBarScale : CycleTimeScale;
    Model.MouseAction = std::max(0, ComboBox1->currentIndex());
    Model.Tool = Tool();
    Model.PreciseStep = PreciseStepOfItem(ComboBox3->currentIndex());
    Model.ClientWidth = std::max(1, FlickerFreePaintBox1->width());
}

// Sizes the marks by the cycles first, all false, then takes over the rows that exist. A partially
// checked row, as RefreshCycleList gives a cycle of the other axis, does not equal Checked and
// stays false.
void TWW_EdEv_PickCycle1A::MoveCheckedToModel()
{
    Model.Checked.assign(Model.Cycles.size(), false);
    for (int i = 0; i < CheckListBox1->Count() && i < static_cast<int>(Model.Cycles.size()); ++i)
        Model.Checked[static_cast<std::size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
}

// Rebuilds the list from Model.Cycles in the same order. Row k is cycle k, and Selected and the
// handlers that adjust or delete a cycle count on that, so no cycle may be left out of the list.
void TWW_EdEv_PickCycle1A::RefreshCycleList()
{
    SyncModel();
    // Adding rows and setting their check states would emit itemChanged, and MoveCheckedToModel
    // would then overwrite the model's marks from a half-filled list.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    Model.RefreshMarks();
    for (std::size_t i = 0; i < Model.Cycles.size(); ++i) {
        const TSingleCycle& c = Model.Cycles[i];
        std::string text;
        if (AstroSeries) c.DisplayText(AstroSeries->TimeSet, text);
        // A cycle belongs to the axis it was made on. On the other one its row stays as a place
        // holder with a partial check, which keeps the numbering intact.
        const bool other = c.Scale != Model.ViewMode;
        CheckListBox1->AddItem(other ? "Not use" : text);
        QListWidgetItem* item = CheckListBox1->item(static_cast<int>(i));
        item->setCheckState(other ? Qt::PartiallyChecked : (c.Enabled ? Qt::Checked : Qt::Unchecked));
    }
}

// Index of the chosen cycle or -1. A list can have a current row that is not selected, so both are
// asked, and the row must also exist among the cycles.
int TWW_EdEv_PickCycle1A::Selected() const
{
    const int k = CheckListBox1->currentRow();
    return k >= 0 && k < static_cast<int>(Model.Cycles.size()) && CheckListBox1->item(k)->isSelected() ? k
                                                                                                       : -1;
}

void TWW_EdEv_PickCycle1A::RepaintChart()
{
    FlickerFreePaintBox1->update();
}

// For changes that the main chart shows too. Work on the temporary cycle mostly uses RepaintChart,
// which leaves the main chart alone.
void TWW_EdEv_PickCycle1A::RepaintBoth()
{
    FlickerFreePaintBox1->update();
    MainView.RepaintMainChart();
}

// The left limit of the view in the units of the current axis, a time or a bar number. With
// ViewRight it lets painting and navigation handle both axes with the same formulas.
double TWW_EdEv_PickCycle1A::ViewLeft() const
{
    return Model.ViewMode == CycleTimeScale ? Model.WinTimeFrom : Model.WinBarFrom;
}

double TWW_EdEv_PickCycle1A::ViewRight() const
{
    return Model.ViewMode == CycleTimeScale ? Model.WinTimeTo : Model.WinBarTo;
}

// ---- painting ----

void TWW_EdEv_PickCycle1A::FlickerFreePaintBox1Paint(platform::Canvas& Canvas)
{
    // Order matters from here to the end: the strip with terms and oscillator, then the price
    // ranges, the bars, the composite, and last the temporary cycle, which needs the price limits
    // taken after the ranges.
    SyncModel();
    const TRect client{0, 0, FlickerFreePaintBox1->width(), FlickerFreePaintBox1->height()};
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
    const bool terms = CheckBox6->isChecked(), index = CheckBox7->isChecked();
    const double L = ViewLeft(), R = ViewRight();
    TRect strip = FrameRect(client, 1, 50, 100, 75);
    if (terms || index) {
        Canvas.brush.Color = platform::RGBColor(255, 255, 0);
        Canvas.FillRect(strip.Left, strip.Top, strip.Right, strip.Bottom);
        strip.Top += 1;
        strip.Bottom -= 1;
    }
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (terms) {
        double largest = 0, smallest = 1e31;
        for (const TSingleCycle& c : Model.Cycles) {
            // Cycles of the other axis and trend lines have no part in the height scale of the
            // strip.
            if (c.Scale != Model.ViewMode || c.Kind == CycleLine) continue;
            largest = std::max(largest, c.Amplitude());
            smallest = std::min(smallest, c.Amplitude());
        }
        // Zero when there is no cycle to scale by or when the amplitudes are all zero; the height
        // below could not be computed.
        if (largest != 0) {
            Canvas.pen.Width = 1;
            for (const TSingleCycle& c : Model.Cycles) {
                if (c.Kind == CycleLine) continue;
                TRect r = strip;
                // The cycles share the strip's lower edge and differ in height by amplitude. With
                // a largest amplitude of 10, one of 5 takes half the strip and the largest all of
                // it.
                r.Top = ValueToPixel(strip.Bottom, strip.Top, 0, largest, c.Amplitude());
                Canvas.pen.Color =
                    Model.Cycles.size() == 1
                        ? platform::RGBColor(255, 0, 0)
                        : InterpolateColor(platform::RGBColor(0, 0, 255), platform::RGBColor(255, 0, 0),
                                           smallest, largest, c.Amplitude());
                c.DrawOwnScale(Canvas, r, L, R, Model.ViewMode);
            }
        }
    }
    TTime_Set* history = AstroSeries ? &AstroSeries->TimeSet : nullptr;
    if (index && history) {
        // The two lengths can differ, as the oscillator is sized on its own in RecalcOscillator;
        // the smaller one keeps both accesses in range.
        const int n = std::min(history->Count(), Oscillator.Count());
        double lo = 1e23, hi = -1e23;
        // The limits are taken over all bars and not just the visible ones, so the oscillator
        // keeps its height while the view is moved or zoomed.
        for (int i = 1; i <= n; ++i)
            if (!IsEmptyValue(Oscillator[i])) {
                lo = std::min(lo, Oscillator[i]);
                hi = std::max(hi, Oscillator[i]);
            }
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 2;
        bool first = true;
        for (int i = 1; i <= n; ++i) {
            // An empty value is skipped without lifting the pen: the next real value is joined to
            // the last one before the gap by a straight line.
            if (IsEmptyValue(Oscillator[i])) continue;
            double x = 0;
            if (Model.ViewMode == CycleTimeScale) {
                const double t = history->Bar(i)->Time;
                if (t < Model.WinTimeFrom || t > Model.WinTimeTo) continue;
                x = t;
            } else {
                if (i < Model.WinBarFrom || i > Model.WinBarTo) continue;
                x = i;
            }
            const int px = ValueToPixel(strip.Left, strip.Right, L, R, x);
            const int py = ValueToPixel(strip.Bottom, strip.Top, lo, hi, Oscillator[i]);
            if (first)
                Canvas.MoveTo(px, py);
            else
                Canvas.LineTo(px, py);
            first = false;
        }
    }
    Canvas.pen.Width = 1;
    TRect chart = FrameRect(client, 1, 1, 100, 50);
    const TRect scale = FrameRect(client, 1, 75, 100, 100);
    // With neither terms nor oscillator the strip is not needed and the chart takes its room down
    // to the time scale.
    if (!terms && !index) chart.Bottom = scale.Top;
    // Stored before the early return below, because the mouse read-out turns heights into prices
    // with this rectangle.
    Model.ChartRect = chart;
    if (!history || history->Count() < 1) return;

    // The window's own range computation must not disturb the main chart's.
    const TVisibleRangesKeeper keep(*history);
    const bool realScale = ComboBox2->currentIndex() == 0;
    const TChartLook look = ProgramChartLook();
    const int lastEntry = history->BarTimes.Count() - 1;
    // In both branches the range is computed first, then widened, then used for the bars. Widening
    // happens on the real scale alone, where the composite is drawn in prices and has to fit
    // between the limits; on the relative scale it gets a scale of its own.
    if (Model.ViewMode == CycleTimeScale) {
        history->CalcRangesInPeriod(true, Model.WinTimeFrom, Model.WinTimeTo, 10000.0);
        if (realScale) ExtendChartScale(CycleTimeScale, Model.WinTimeFrom, Model.WinTimeTo);
        PaintBars(*history, Canvas, chart, scale, history->SlotColor[CloseSlot],
                  history->SlotColor2[CloseSlot], Model.WinTimeFrom, Model.WinTimeTo, 0, 10000.0, look);
        AstroSeries->DrawTimeScale(Canvas, scale, Model.WinTimeFrom, Model.WinTimeTo);
    } else if (lastEntry >= 1) {
        // The view's bar numbers are brought into 1 to lastEntry before they become indices. The
        // branch requires lastEntry >= 1, since std::clamp needs its lower limit not above the
        // upper one.
        const int a = std::clamp(Model.WinBarFrom, 1, lastEntry),
                  b = std::clamp(Model.WinBarTo, 1, lastEntry);
        const double ta = history->BarTimes.GetItem(a), tb = history->BarTimes.GetItem(b);
        history->CalcRangesInPeriod(true, ta, tb, 10000.0);
        if (realScale) ExtendChartScale(CycleBarScale, ta, tb);
        PaintBarsByIndex(*history, Canvas, chart, scale, history->SlotColor[CloseSlot],
                         history->SlotColor2[CloseSlot], Model.WinBarFrom, Model.WinBarTo, 0, 10000.0, look);
        DrawTimeScaleForBars(*history, Canvas, scale, Model.WinBarFrom, Model.WinBarTo, nullptr, look);
    }
    // Copied while the window's own ranges are still in the series. The composite, the temporary
    // cycle and the mouse handlers use these copies, as the keeper guards the series' ranges
    // beyond this function.
    ChartCloseMin = history->VisibleMin[CloseSlot];
    ChartCloseMax = history->VisibleMax[CloseSlot];

    if (CheckBox5->isChecked()) {
        Canvas.pen.Color = platform::RGBColor(0, 128, 128);
        Canvas.pen.Width = 2;
        DrawComposite(Canvas, chart, false, Model.ViewMode, ChartCloseMin, ChartCloseMax, L, R);
    }
    Canvas.pen.Width = 1;
    if (Model.HasTemp()) {
        const double a = Model.TempA(), b = Model.TempB(), d = b - a;
        const bool line = Tool() == TEasyCycleTool::Line;
        // A wave needs a period to divide by and a view with a width. A trend line needs neither
        // and has its own branch.
        if (!line && d != 0 && R > L) {
            DrawFeatureMarks(Canvas, client.Left, client.Right, chart.Top, client.Bottom, L, R, a, d,
                             {CheckBox2->isChecked(), CheckBox1->isChecked(), CheckBox3->isChecked(),
                              CheckBox4->isChecked()});
            // With both heights equal there is no amplitude; the marks are drawn and the curve is
            // left out.
            if (Model.TempY1 != Model.TempY2) {
                // Phases at the two edges of the view, with the crest at a. For a = 10, d = 4 and
                // a view from 10 to 18 they are 90 and 810 degrees, two full turns, and the pixels
                // between are spread evenly.
                const double phiL = 90 + 360 * (L - a) / d, phiR = 90 + 360 * (R - a) / d;
                const bool triangle = Tool() == TEasyCycleTool::Triangle;
                const auto y = [&](int x) {
                    const double angle = AngleMod(360, phiL + (phiR - phiL) * (x - chart.Left) /
                                                                  std::max(1, chart.Right - chart.Left));
                    const double w =
                        triangle ? TriangleWave(angle, 1.0) : std::sin(angle * 3.14159265358979323846 / 180);
                    // The wave swings between the two heights of the drag: w = 1 gives TempY2, w =
                    // -1 gives TempY1. With heights 10 and 14, w = 0 lies at 12.
                    const double v =
                        (Model.TempY2 + Model.TempY1) * 0.5 + (Model.TempY2 - Model.TempY1) * 0.5 * w;
                    return ValueToPixel(chart.Bottom, chart.Top, ChartCloseMin, ChartCloseMax, v);
                };
                Canvas.pen.Color = platform::RGBColor(0, 128, 128);
                Canvas.MoveTo(chart.Left, y(chart.Left));
                // One point in two pixels; the test on x % 2 drops the odd columns.
                for (int x = chart.Left + 1; x <= chart.Right; ++x)
                    if (x % 2 == 0) Canvas.LineTo(x, y(x));
            }
        } else if (line) {
            // The drag marks two points of the line, but it is drawn through the whole view: its
            // values at both edges of the view are computed and the result is clipped to the
            // chart, since they may lie far outside the price range.
            const TSingleCycle l = TSingleCycle::CreateLine(Model.ViewMode, a, b, Model.TempY1, Model.TempY2);
            const int yl =
                ValueToPixel(chart.Bottom, chart.Top, ChartCloseMin, ChartCloseMax, l.ValueAt(true, L));
            const int yr =
                ValueToPixel(chart.Bottom, chart.Top, ChartCloseMin, ChartCloseMax, l.ValueAt(true, R));
            TLineStyleRec style;
            style.Color = static_cast<std::int32_t>(platform::RGBColor(0, 128, 128));
            style.Thickness = 1;
            DrawClippedLine(Canvas, chart, style, "", chart.Left, yl, chart.Right, yr);
        }
    }
}

// Draws the sum curve for this window and for the main chart. It samples the model once per pixel
// column between Left and Right, on the axis named by AScale, then draws either within the price
// limits Low and High or on the curve's own scale.
void TWW_EdEv_PickCycle1A::DrawComposite(platform::Canvas& Canvas, const TRect& Rect, bool Autoscale,
                                         std::uint8_t AScale, double Low, double High, double Left,
                                         double Right)
{
    TOrvuDoubleList values;
    const int width = Rect.Right - Rect.Left;
    for (int x = Rect.Left; x <= Rect.Right; ++x) {
        // A rectangle without width has a single column, which takes the left value instead of
        // dividing by zero.
        const double t = width == 0 ? Left : Left + (Right - Left) * (x - Rect.Left) / width;
        values.Add(Model.Composite(t, AScale));
    }
    const bool realScale = ComboBox2->currentIndex() == 0;
    const double band = static_cast<double>(NumInp3->Value());
    // The band is a percentage of the value, drawn as a thin copy on either side: 2 % around 50
    // gives 49 and 51. It applies to the real scale alone, matching the controls that Timer1Timer
    // disables otherwise.
    if (band != 0 && realScale) {
        const int w = Canvas.pen.Width;
        Canvas.pen.Width = 1;
        for (double f : {1 - band / 100, 1 + band / 100}) {
            TOrvuDoubleList copy;
            for (int i = 0; i < values.Count(); ++i) {
                const double v = values.GetItem(i);
                // Empty values pass through unscaled, as a multiplied marker would be taken for a
                // real value.
                copy.Add(IsEmptyValue(v) ? v : v * f);
            }
            DrawScaled(copy, Canvas, Rect, Low, High);
        }
        Canvas.pen.Width = w;
    }
    Canvas.pen.Width = 2;
    // A separate panel has no price axis to follow, so the main chart asks for Autoscale there;
    // the relative scale does the same by the user's choice.
    if (!realScale || Autoscale)
        Draw(values, Canvas, Rect);
    else
        DrawScaled(values, Canvas, Rect, Low, High);
}

// ---- the mouse ----

void TWW_EdEv_PickCycle1A::FlickerFreePaintBox1MouseDown(int X, int Y)
{
    // Both corners start at the pressed point. The drawing tools begin a temporary cycle without
    // length at once, replacing an earlier one; zooming leaves the temporary cycle alone.
    DragX0 = DragX1 = X;
    DragY0 = DragY1 = Y;
    SyncModel();
    if (Tool() != TEasyCycleTool::Zoom) Model.MakeTempCycle(X, X, Y, Y, ChartCloseMin, ChartCloseMax);
}

void TWW_EdEv_PickCycle1A::ToggleRubber()
{
    const int l = std::min(DragX0, DragX1), r = std::max(DragX0, DragX1);
    const int t = std::min(DragY0, DragY1), b = std::max(DragY0, DragY1);
    Overlay->ToggleHorizontal(t, l, r);
    Overlay->ToggleHorizontal(b, l, r);
    Overlay->ToggleVertical(l, t, b);
    Overlay->ToggleVertical(r, t, b);
}

// Updates the crosshair and the read-outs at any move, then continues a drag if one is on, which
// DragX0 tells: -10000 means none. A move without a held button takes the last position and ends
// the drag.
void TWW_EdEv_PickCycle1A::FlickerFreePaintBox1MouseMove(int X, int Y, bool Held, bool Modifier)
{
    SyncModel();
    const TRect client{0, 0, FlickerFreePaintBox1->width(), FlickerFreePaintBox1->height()};
    if (CrosshairSetting) CrossCursorMove(Cross, X, Y, false, Held || Modifier, client, *Overlay);
    if (AstroSeries) {
        const TTime_Set& history = AstroSeries->TimeSet;
        double t = 0;
        if (Model.ViewMode == CycleTimeScale) {
            t = Interp(Model.WinTimeFrom, Model.WinTimeTo, client.Left, client.Right, X);
        } else {
            double ratio = 0;
            t = history.PixelToTimeByIndex(client.Left, client.Right, ratio, Model.WinBarFrom, Model.WinBarTo,
                                           X);
        }
        std::string text = history.DateTimeTextFull(0, false, false, false, false, t);
        // The price is added only when there is a range to interpolate in. It runs upwards from
        // the lower edge: with prices 100 to 120 on a chart from 200 up to 0, Y = 50 gives 115.
        if (Model.ViewMinClose < Model.ViewMaxClose)
            text +=
                "  $" + TrimShort(FloatToShortText(Interp(Model.ViewMinClose, Model.ViewMaxClose,
                                                          Model.ChartRect.Bottom, Model.ChartRect.Top, Y)));
        Panel2->setText(platform::ToUnicode(text));
    }
    const TEasyCycleTool tool = Tool();
    if (tool != TEasyCycleTool::Zoom) {
        if (!Model.HasTemp())
            Panel4->clear();
        else if (Model.ViewMode == CycleTimeScale)
            Panel4->setText(platform::ToUnicode(DurationToText(1, (Model.TempX2 - Model.TempX1) * 36525.0)));
        else
            Panel4->setText(platform::ToUnicode(
                TrimShort(FormatFloatText("%9.5f", Model.TempBarX2 - Model.TempBarX1)) + " bars"));
        if (DragX0 != -10000) {
            DragX1 = X;
            DragY1 = Y;
            // The cycle is made anew from the starting point at each step of the drag, so nothing
            // accumulates when the pointer goes back and forth.
            Model.MakeTempCycle(DragX0, DragX1, DragY0, DragY1, ChartCloseMin, ChartCloseMax);
            RepaintChart();
            // This ends a drag of the drawing tools; the release handler returns early for them.
            if (!Held) DragX0 = -10000;
        }
    } else if (DragX0 != -10000) {
        // The band is taken away at the old corners, moved and set at the new ones; the toggle has
        // to come before the corners change. A further toggle below removes it when the drag is
        // over.
        ToggleRubber();
        DragX1 = X;
        DragY1 = Y;
        ToggleRubber();
        if (!Held) {
            ToggleRubber();
            DragX0 = -10000;
        }
    }
}

// Reports the current view, the limits it may reach and the size of one bar, all in units of the
// current axis. Without a series the limits are the view itself, apart from bar 1 as the lower
// one, so callers need no case of their own.
void TWW_EdEv_PickCycle1A::ViewBounds(double& A, double& B, double& Lo, double& Hi, double& Span) const
{
    if (Model.ViewMode == CycleTimeScale) {
        A = Model.WinTimeFrom;
        B = Model.WinTimeTo;
        Lo = AstroSeries ? AstroSeries->TOfIndex(1) : A;
        Hi = AstroSeries ? AstroSeries->TOfIndex(AstroSeries->BarCount()) : B;
        Span = AstroSeries ? AstroSeries->TimeSet.BarPeriod : 0;
    } else {
        A = Model.WinBarFrom;
        B = Model.WinBarTo;
        Lo = 1;
        Hi = AstroSeries ? std::max(1, AstroSeries->TimeSet.BarTimes.Count() - 1) : B;
        Span = 1;
    }
}

// Turns the finished drag of the zoom tool into a new view. The other tools are done in the move
// handler, and without a series there is no range to zoom in.
void TWW_EdEv_PickCycle1A::FlickerFreePaintBox1MouseUp(int, int)
{
    SyncModel();
    if (Tool() != TEasyCycleTool::Zoom || !AstroSeries) return;
    if (DragX0 != -10000) {
        // The rubber band goes with the drag.
        Overlay->Clear();
        CrossCursorReset(Cross);
    }
    double a = 0, b = 0, lo = 0, hi = 0, s = 0;
    ViewBounds(a, b, lo, hi, s);
    const double w = std::max(1, FlickerFreePaintBox1->width());
    // When a move has already ended the drag, DragX0 holds no position and DragX1 serves for both
    // ends. Points outside the data are pulled back to its limits.
    double p0 = std::clamp(Interp(a, b, 0, w, DragX0 == -10000 ? DragX1 : DragX0), lo, hi);
    double p1 = std::clamp(Interp(a, b, 0, w, DragX1), lo, hi);
    if (p0 > p1) std::swap(p0, p1);
    // A view must span at least three bars. In bar view, where s is 1, a band over 2.4 bars is
    // refused and one over 3 is accepted; a plain click, with no width at all, is refused in the
    // same way.
    if (p1 - p0 < 3 * s) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    // Both windows are set from the one that was dragged, so that switching the axis afterwards
    // shows the same stretch: times are turned into the nearest bar numbers here, and bar numbers
    // into times in the other branch.
    if (Model.ViewMode == CycleTimeScale) {
        Model.WinTimeFrom = p0;
        Model.WinTimeTo = p1;
        Model.WinBarFrom = history.NearestTimeIndex(0, p0);
        Model.WinBarTo = history.NearestTimeIndex(0, p1);
    } else {
        Model.WinBarFrom = static_cast<int>(std::nearbyint(p0));
        Model.WinBarTo = static_cast<int>(std::nearbyint(p1));
        const int last = history.BarTimes.Count() - 1;
        // Without a usable bar there is no time to look up, and std::clamp would get its limits in
        // the wrong order; the time window then stays as it is.
        if (last >= 1) {
            Model.WinTimeFrom = history.BarTimes.GetItem(std::clamp(Model.WinBarFrom, 1, last));
            Model.WinTimeTo = history.BarTimes.GetItem(std::clamp(Model.WinBarTo, 1, last));
        }
    }
    RepaintBoth();
}

// ---- view navigation ----

void TWW_EdEv_PickCycle1A::MoveView(double NewA, double NewB)
{
    // NewA and NewB are wishes. MoveViewRange checks them against the data limits and the bar size
    // and changes a and b; if it returns false, nothing is stored and nothing repainted.
    double a = 0, b = 0, lo = 0, hi = 0, s = 0;
    ViewBounds(a, b, lo, hi, s);
    const bool time = Model.ViewMode == CycleTimeScale;
    if (!MoveViewRange(a, b, NewA, NewB, lo, hi, s, !time)) return;
    if (time) {
        Model.WinTimeFrom = a;
        Model.WinTimeTo = b;
    } else {
        Model.WinBarFrom = static_cast<int>(a);
        Model.WinBarTo = static_cast<int>(b);
    }
    RepaintBoth();
}

// Widens the view by a step on both sides. Both edges are read before the move, so the step comes
// from the old width: 100 to 300 asks for 87 to 313.
void TWW_EdEv_PickCycle1A::SpeedButton7Click()
{
    SyncModel();
    const double a = ViewLeft(), b = ViewRight(), w = b - a;
    MoveView(a - ViewStep * w, b + ViewStep * w);
}

// Narrows the view, the opposite of SpeedButton7Click: 100 to 300 asks for 113 to 287. Repeating
// it takes smaller and smaller steps, as the step depends on the width.
void TWW_EdEv_PickCycle1A::SpeedButton9Click()
{
    SyncModel();
    const double a = ViewLeft(), b = ViewRight(), w = b - a;
    MoveView(a + ViewStep * w, b - ViewStep * w);
}

// Moves both edges by the same amount, so the width stays: 100 to 300 asks for 113 to 313.
void TWW_EdEv_PickCycle1A::SpeedButton10Click()
{
    SyncModel();
    const double a = ViewLeft(), b = ViewRight(), w = b - a;
    MoveView(a + ViewStep * w, b + ViewStep * w);
}

void TWW_EdEv_PickCycle1A::SpeedButton11Click()
{
    SyncModel();
    const double a = ViewLeft(), b = ViewRight(), w = b - a;
    MoveView(a - ViewStep * w, b - ViewStep * w);
}

void TWW_EdEv_PickCycle1A::SpeedButton8Click()
{
    if (!AstroSeries) return;
    Model.WinTimeFrom = AstroSeries->TOfIndex(1);
    Model.WinTimeTo = AstroSeries->TOfIndex(AstroSeries->BarCount());
    Model.WinBarFrom = 1;
    Model.WinBarTo = std::max(1, AstroSeries->TimeSet.BarTimes.Count() - 1);
    RepaintChart();
}

// Qt emits clicked when a button is released, so a short press still moves the view once; this
// adds the repeated moves while a button stays down.
void TWW_EdEv_PickCycle1A::Timer5Timer()
{
    if (SpeedButton7->isDown()) SpeedButton7Click();
    if (SpeedButton9->isDown()) SpeedButton9Click();
    if (SpeedButton10->isDown()) SpeedButton10Click();
    if (SpeedButton11->isDown()) SpeedButton11Click();
}

// Sets the enabled state of the buttons from the model and the selection. It is polled because
// cycles and the temporary one change in many handlers, and so those handlers must still check for
// themselves, as a click can come before the next tick.
void TWW_EdEv_PickCycle1A::Timer1Timer()
{
    const bool temp = Model.HasTemp();
    BitBtn1->setEnabled(temp);
    SpeedButtonDelTemp->setEnabled(temp);
    SpeedButton2->setEnabled(temp);
    Panel9->setVisible(temp);
    const bool selected = Selected() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, Panel8, SpinButton1, SpinButton2, SpinButton3})
        w->setEnabled(selected);
    for (QLabel* l : Panel8Labels)
        l->setEnabled(selected);
    const bool any = !Model.Cycles.empty();
    BitBtn3->setEnabled(any);
    SpeedButton12->setEnabled(any);
    ComboBox2->setEnabled(CheckBox5->isChecked());
    const bool real = ComboBox2->currentIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, NumInp3, Label2, BitBtn5})
        w->setEnabled(real);
}

// ---- control handlers ----

void TWW_EdEv_PickCycle1A::SpeedButton1Click(QToolButton* Button)
{
    FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
    // Zooming changes the view and not what is drawn, so a temporary cycle survives the switch to
    // it. Clicking a drawing tool discards it, even when that tool was already down.
    if (Button == SpeedButton6) return;
    Model.ClearTemp();
    RepaintChart();
}

void TWW_EdEv_PickCycle1A::ComboBoxViewTimeChange()
{
    // The temporary cycle was drawn on the old axis. The list has to be filled again because
    // cycles of the other axis change to place holders and back; RefreshCycleList also passes the
    // new axis to the model.
    Model.ClearTemp();
    RepaintChart();
    RefreshCycleList();
}

void TWW_EdEv_PickCycle1A::ComboBox1Change()
{
    Model.ClearTemp();
    RepaintChart();
}

void TWW_EdEv_PickCycle1A::BitBtn1Click()
{
    SyncModel();
    // AddTemp refuses when there is nothing it can add; list and charts then stay untouched.
    if (!Model.AddTemp()) return;
    RefreshCycleList();
    RepaintBoth();
}

void TWW_EdEv_PickCycle1A::BitBtn2Click()
{
    const int k = Selected();
    if (k < 0) return;
    // The row number is the cycle's index. The later cycles move up by one, so the list is rebuilt
    // at once to keep the two in step.
    Model.Delete(k);
    RefreshCycleList();
    RepaintBoth();
}

void TWW_EdEv_PickCycle1A::BitBtn3Click()
{
    Model.Clear();
    RefreshCycleList();
    RepaintBoth();
}

void TWW_EdEv_PickCycle1A::SpeedButtonDelTempClick()
{
    Model.TempX1 = EmptyValue;
    RepaintChart();
}

void TWW_EdEv_PickCycle1A::SpeedButton2Click()
{
    Model.ClearTemp();
    RepaintBoth();
}

void TWW_EdEv_PickCycle1A::SpeedButton12Click()
{
    // A negative slot number means that no strategy slot is free, and then the hand-over is not
    // begun.
    if (!AstroSeries || FindFreeStrategySlot() < 0) return;
    SyncModel();
    TFindDynamic* series = AstroSeries;
    // The curve is built when the callback is called and not before. It uses this window's model,
    // synced just above, and the series pointer taken at the click.
    HandCurveToStrategy(EasyCycleCaption, [this, series]() -> std::unique_ptr<TStrategyElement> {
        return TCurveElement::CreateFromCurve(series, Model.StrategyCurve(*series), EasyCycleCaption, 3);
    });
}

void TWW_EdEv_PickCycle1A::SpinEdit1Change()
{
    RecalcOscillator();
    RepaintBoth();
}

// Computes the oscillator from the whole history. SpinEdit1 gives the long window; the short one
// is 1, or half the long one when smoothing is on: 50 gives 25.
void TWW_EdEv_PickCycle1A::RecalcOscillator()
{
    if (!AstroSeries) return;
    TTime_Set& history = AstroSeries->TimeSet;
    const int n = SpinEdit1->value();
    TIndicatorDescriptor d = DefaultRpoDescriptor;
    d.RpoWin1 = CheckBox8->isChecked() ? n / 2 : 1;
    d.RpoWin2 = n;
    d.RpoWin3 = n;
    Oscillator = TTempArray(std::max(GlobalBarCount, history.Count()));
    // Bars that the indicator does not fill stay empty, and the painting skips them.
    Oscillator.Fill(EmptyValue);
    if (history.Count() > 0) CalcIndicator(history, d, &Oscillator);
}

// ---- the drop ----

// A cycle selected in the spectrum analyzer's list, from a list of this window's time view.
std::optional<DraggedCycle> TWW_EdEv_PickCycle1A::DropSource(const QMimeData* Data) const
{
    // The reader is a hook and may be unset, in which case no drag is taken. The view is read from
    // the combo box because this const method cannot sync the model, and a cycle from a list of
    // the other axis is refused.
    const auto& reader = DraggedCycleReader();
    std::optional<DraggedCycle> cycle = reader ? reader(Data) : std::nullopt;
    const int view = ComboBoxViewTime->currentIndex() == 1 ? 1 : 0;
    if (!cycle || cycle->View != view) return std::nullopt;
    return cycle;
}

bool TWW_EdEv_PickCycle1A::FormDragOver(const QMimeData* Data) const
{
    return DropSource(Data).has_value();
}

// Adds a cycle with the dropped period, fitted to the visible part of the series. It returns
// false, with the model untouched, if the drag carries no matching cycle, no text line or no
// usable period, so the caller can refuse the drop.
bool TWW_EdEv_PickCycle1A::FlickerFreePaintBox1DragDrop(const QMimeData* Data)
{
    const std::optional<DraggedCycle> cycle = DropSource(Data);
    if (!cycle || !AstroSeries || !cycle->Line) return false;
    static const CharSet blank = MakeCharSet(" ");
    double period = 0;
    // A line whose first word is no number gives no cycle.
    if (!TextToFloatOk(ExtractWord(1, *cycle->Line, blank), period) || period == 0) return false;
    SyncModel();
    const bool relative = ComboBox2->currentIndex() == 1;
    // The oscillator serves as data for the fit only when it is shown and the relative scale is
    // chosen. The scale is read before the combo box is switched to relative below.
    const TTempArray* data = CheckBox7->isChecked() && relative ? &Oscillator : nullptr;
    const bool time = Model.ViewMode == CycleTimeScale;
    Model.Append(TSingleCycle::CreateFitted(*AstroSeries, time ? Model.WinTimeFrom : Model.WinBarFrom,
                                            time ? Model.WinTimeTo : Model.WinBarTo, Model.ViewMode, data,
                                            period));
    RefreshCycleList();
    Model.ClearTemp();
    ComboBox2->setCurrentIndex(1);
    RepaintBoth();
    return true;
}

void TWW_EdEv_PickCycle1A::dragEnterEvent(QDragEnterEvent* Event)
{
    if (FormDragOver(Event->mimeData()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

// Qt asks again while the pointer moves, so the answer is worked out anew from the same test as on
// entering.
void TWW_EdEv_PickCycle1A::dragMoveEvent(QDragMoveEvent* Event)
{
    if (FormDragOver(Event->mimeData()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TWW_EdEv_PickCycle1A::dropEvent(QDropEvent* Event)
{
    if (FlickerFreePaintBox1DragDrop(Event->mimeData()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

// Handles the chart's mouse and drag events and marks them as consumed; others, such as painting,
// go on to the base class. Held means the left or right button, and a keyboard modifier is passed
// on for the crosshair.
bool TWW_EdEv_PickCycle1A::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FlickerFreePaintBox1) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(Event);
            FlickerFreePaintBox1MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(Event);
            const bool held = e->buttons() & (Qt::LeftButton | Qt::RightButton);
            FlickerFreePaintBox1MouseMove(e->position().toPoint().x(), e->position().toPoint().y(), held,
                                          e->modifiers() != Qt::NoModifier);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(Event);
            FlickerFreePaintBox1MouseUp(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // One cast serves both cases, because QDragEnterEvent derives from QDragMoveEvent.
            auto* e = static_cast<QDragMoveEvent*>(Event);
            if (FormDragOver(e->mimeData()))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(Event);
            if (FlickerFreePaintBox1DragDrop(e->mimeData())) e->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return TPredictorForm::eventFilter(Watched, Event);
}

// ---- the main window's operations ----

void TWW_EdEv_PickCycle1A::CreateServicePanel(QWidget* Column)
{
    // A repeated call keeps the existing panel, along with the state of its buttons.
    if (ServePanel) return;
    // Down at first; showing releases it, so that the curve starts on the main chart itself.
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

// Widens the visible range that the series holds at the moment, so that range must have been
// computed before the call. The window's own painting uses it as well as the main chart, with From
// and To as times on the bar scale too.
void TWW_EdEv_PickCycle1A::ExtendChartScale(std::uint8_t AScale, double From, double To)
{
    if (!AstroSeries) return;
    SyncModel();
    Model.ExtendChartScale(AstroSeries->TimeSet, AScale, From, To);
}

// The one list for saving and loading; a control added here takes part in both.
std::vector<QObject*> TWW_EdEv_PickCycle1A::StoredControls() const
{
    return {ComboBoxViewTime, CheckBox2, CheckBox1, CheckBox3, CheckBox4,
            ComboBox1,        CheckBox5, ComboBox2, CheckBox6, NumInp3};
}

void TWW_EdEv_PickCycle1A::SaveSettings(const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    WriteControls(ini, ControlsSection, StoredControls());
    Model.SaveElements(ini);
    ini.UpdateFile();
}

void TWW_EdEv_PickCycle1A::LoadSettings(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        // Checked before anything is cleared: a damaged file shows its message and the present
        // cycles stay.
        if (const std::string damage = TEasyCycleModel::ElementsDamage(ini, FileName); !damage.empty()) {
            platform::ShowMessage(damage);
            return;
        }
        Model.Clear();
        {
            // The handlers of these controls would clear, refill and repaint in the middle of
            // loading. What they would have done is made up for once, after the cycles have been
            // read.
            const QSignalBlocker b1(ComboBoxViewTime), b2(ComboBox1), b3(ComboBox2), b4(NumInp3);
            ReadControls(ini, ControlsSection, StoredControls());
        }
        Model.LoadElements(ini);
    } catch (const std::exception&) {
        // A part that cannot be read leaves the window as it was.
        return;
    }
    RefreshCycleList();
    Model.ClearTemp();
    RepaintBoth();
}

// Starts the window on the whole range of the series with the time axis. The oscillator and the
// view come before the timers are enabled, and the list is filled last, when the axis it depends
// on is set.
void TWW_EdEv_PickCycle1A::FormShow()
{
    if (AstroSeries) {
        Model.WinTimeFrom = AstroSeries->TOfIndex(1);
        Model.WinTimeTo = AstroSeries->TOfIndex(AstroSeries->BarCount());
        Model.WinBarTo = std::max(1, AstroSeries->TimeSet.BarTimes.Count() - 1);
    }
    Model.WinBarFrom = 1;
    {
        // Blocked so that the resets do not run the change handlers before the rest is set up.
        const QSignalBlocker b1(ComboBoxViewTime), b2(ComboBox1);
        ComboBoxViewTime->setCurrentIndex(0);
        ComboBox1->setCurrentIndex(MouseBottomTop);
    }
    if (ServePanel) ServePanel->SeparateButton->setChecked(false);
    DragX0 = -10000;
    RecalcOscillator();
    // At least 1 ms: a setting of 0 would let the timer fire without pause.
    Timer5->SetInterval(std::max(1, static_cast<int>(Mouse_Speed_Screen1)));
    Timer1->SetEnabled(true);
    Timer5->SetEnabled(true);
    RefreshCycleList();
}

void TWW_EdEv_PickCycle1A::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Later show events must not reset the view the user has chosen.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TWW_EdEv_PickCycle1A::closeEvent(QCloseEvent* event)
{
    // The timers stop first, so that no tick works on the window while it closes.
    Timer1->SetEnabled(false);
    Timer5->SetEnabled(false);
    Oscillator = TTempArray();
    TPredictorForm::closeEvent(event);
}

// Reacts to the program's messages and passes unknown ones to the base class. New prices change
// the main chart as well, so both are repainted; released data closes the window, since it works
// on a series it only points to.
void TWW_EdEv_PickCycle1A::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_REPAINT_CHARTS:
        RepaintChart();
        return;
    case platform::WM_PRICE_RECORDS_ADDED:
        RepaintBoth();
        return;
    case platform::WM_SCROLL_REPEAT_CHANGED:
        Timer5->SetInterval(std::max(1, static_cast<int>(Mouse_Speed_Screen1)));
        return;
    case platform::WM_DATA_RELEASED:
        close();
        return;
    default:
        TPredictorForm::OnModelMessage(message, wParam, lParam);
    }
}

void TWW_EdEv_PickCycle1A::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool,
                                       bool BarAxis, int)
{
    if (!AstroSeries || !View) return;
    SyncModel();
    const TTime_Set& history = AstroSeries->TimeSet;
    // The curve takes the colour of the InfoShape in the tool bar, so the user can match the two.
    Canvas.pen.Color = InfoShape->BrushColor;
    Canvas.pen.Width = 2;
    Canvas.pen.Style = platform::PenStyle::Solid;
    const double lo = history.VisibleMin[CloseSlot], hi = history.VisibleMax[CloseSlot];
    // The main chart's axis decides here and not this window's combo box, so the composite is
    // summed over the cycles for that axis and spread over the main chart's own limits.
    if (!BarAxis)
        DrawComposite(Canvas, R, IsInSeparatePanel(), CycleTimeScale, lo, hi, View->ViewTMin, View->ViewTMax);
    else
        DrawComposite(Canvas, R, IsInSeparatePanel(), CycleBarScale, lo, hi, View->ViewFirstBar,
                      View->ViewLastBar);
    Canvas.pen.Width = 1;
}

// False until the service panel has been created, so a window without one draws nothing on the
// main chart.
bool TWW_EdEv_PickCycle1A::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TWW_EdEv_PickCycle1A::GetServePanel()
{
    return ServePanel;
}

bool TWW_EdEv_PickCycle1A::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
