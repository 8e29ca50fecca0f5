/*
 * Builds the windows for cycle models: a chooser of the cycle type, an editor of the model's
 * events, a wheel window for one chart and the analyzer that ties them together. The analyzer owns
 * the TCir_History; the chart window borrows a raw pointer to it, which is taken back when the
 * analyzer closes or is destroyed. Creating or opening a model calculates the charts first, then
 * AfterCalculation lists them and calculates the curve that Paint draws. The editor works on a
 * copy and writes it to the model only on OK. CycleChartSelected, ChartCursorMoment and LevelMark
 * are shared state: they are set before a redraw or a broadcast, because the messages carry no
 * values.
 */
#include "models/astromodels/ui/cycles/cycle_windows.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/hypotheses/read_hypothesis_files.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

QString Text(std::string_view s)
{
    return platform::ToUnicode(s);
}

// The share of the paint box the model takes; the time scale has the rest.
constexpr int ModelAreaPercent = 80;
// Horizontal pixels between press and release: 4 still count as a click, 5 mark a range of bars.
constexpr int DragThreshold = 5;
constexpr int GradientSteps = 27;
constexpr platform::TColor Green = platform::RGBColor(0, 255, 0);
constexpr platform::TColor Gold = platform::RGBColor(241, 209, 0);
constexpr platform::TColor Red = platform::RGBColor(255, 0, 0);
constexpr platform::TColor Blue = platform::RGBColor(0, 0, 255);

// Scales a colour up from black: share 0 gives black, share 1 the full colour, and shares outside
// 0..1 are clamped. Red with share 0.5 gives lround(127.5) = 128 in the red channel and 0 in the
// others.
platform::TColor Blend(platform::TColor To, double Share)
{
    Share = std::clamp(Share, 0.0, 1.0);
    const auto channel = [Share](int c) { return static_cast<int>(std::lround(c * Share)); };
    return platform::RGBColor(channel(static_cast<int>(To & 0xFF)),
                              channel(static_cast<int>((To >> 8) & 0xFF)),
                              channel(static_cast<int>((To >> 16) & 0xFF)));
}

// The items are added in type order, so the combo index is the cycle type itself. Callers pass
// currentIndex straight to Calculate; sorting the items or adding an entry in front would select
// the wrong type.
void FillComboWithTypes(QComboBox* Combo)
{
    for (int t = 0; t < CycleTypeCount; ++t)
        Combo->addItem(Text(CycleTypeCaption(t)));
}

// The progress of a calculation in the shared progress window.
struct ProgressSession
{
    // The progress window lives as long as the object, so it is also closed when a calculation
    // leaves by an exception. Callers put the session in a block of its own, which ends it before
    // the next one starts.
    ProgressSession() { ProgressStart("", "", false); }
    ~ProgressSession() { ProgressDone(); }
    // The monitor reports a fraction of the work, shown as a whole percent: 0.456 becomes 46.
    WorkMonitor Monitor{[](double f) { ProgressSetPercent(static_cast<int>(std::lround(f * 100))); }, {}, {}};
};

} // namespace

// A folder that cannot be had gives an empty string instead of an exception. FormShow tests for it
// and then loads no default model.
std::string CycleModelFolderPath()
{
    try {
        return ProgramPath(ProgramFolder(CycleModelFolder)).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

// %g gives up to six significant digits without trailing zeros: 1.0 is shown as "1" and 0.25 as
// "0.25".
std::string CycleWeightText(double Weight)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", Weight);
    return buffer;
}

// The weight stands first, then two spaces, then the event. The event text may hold codes of the
// symbol font, which is why the lists showing these lines are set to OrvuFont.
std::string CycleEventLine(const TCirEvent& Event)
{
    return CycleWeightText(Event.Weight) + "  " + EventText(Event.Definition, true, EventOrbWord);
}

// --- Cycle Chart ---

TCIR_Chart::TCIR_Chart(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(Text(CycleChartCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(560, 420);
    auto* row = new QHBoxLayout(this);
    YES = Named(new TFlickerFreePaintBox(this), "YES");
    YES->setMinimumSize(200, 200);
    YES->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        Paint(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->setFont(platform::WidgetFont("OrvuFont"));
    row->addWidget(YES, 3);
    row->addWidget(ListBox1, 1);
    // Positions start as empty because 0 would be a valid longitude.
    Positions.fill(EmptyValue);
    InitWheelDrawRecord(Wheel);
    FormCreated();
}

// Copies the chart numbered CycleChartSelected out of the history, so painting needs no further
// access to the chart list. Without a history, or with an index outside the list such as -1,
// HasChart stays false, the position list is emptied and Paint leaves a white box.
void TCIR_Chart::TakeChart()
{
    HasChart = false;
    if (History && CycleChartSelected >= 0 && CycleChartSelected < static_cast<int>(History->Charts.size())) {
        const TCirChart& chart = History->Charts[static_cast<std::size_t>(CycleChartSelected)];
        for (std::size_t s = 0; s < Positions.size(); ++s)
            Positions[s] = Real48ToDouble(chart.Positions.Lon[s]);
        Flags = History->BodyFlags;
        // The speeds of bodies 0..14 in degrees a day, from the positions a hundredth of a day later.
        TBarPositions later;
        History->ComputePositions(chart.Moment + OneDayJC / 100, later);
        for (std::size_t s = 0; s < Speeds.size(); ++s) {
            const double a = Positions[s], b = Real48ToDouble(later.Lon[s]);
            // A body that moves 0.01 degrees in that hundredth of a day gets 0.01 * 100 = 1 degree
            // a day; backward motion comes out negative. If either position is empty the speed is
            // empty too, so no number is made up from the marker value.
            Speeds[s] = IsEmptyValue(a) || IsEmptyValue(b) ? EmptyValue : SignedAngleDifference(b, a) * 100;
        }
        InitWheelDrawRecord(Wheel);
        HasChart = true;
    }
    std::vector<std::string> lines;
    // Without a chart the lines stay empty, so the rows of the chart shown before disappear as
    // well.
    if (HasChart) ChartPositionsToStrings(Positions, Speeds, Flags, true, 0, lines);
    ListBox1->clear();
    for (const std::string& line : lines)
        ListBox1->addItem(Text(line));
    YES->update();
}

// Called by the analyzer before its history goes away; otherwise this window would keep a pointer
// to a freed object and read it at the next TakeChart. With the selection back at -1, the next use
// of the "Chart" button starts from the analyzer's current row.
void TCIR_Chart::DropHistory()
{
    History = nullptr;
    CycleChartSelected = -1;
    HasChart = false;
    ListBox1->clear();
    hide();
}

void TCIR_Chart::Paint(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!History || !HasChart) return;
    // Entry i holds i, so the table passes every glyph number through unchanged.
    WheelWords40 glyphs{};
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = static_cast<std::uint16_t>(i);
    // There is only one chart, so its positions and flags fill both pairs of arguments.
    DrawPositionWheel(Wheel, Canvas, R, Positions, Flags, false, Positions, Flags, nullptr, glyphs,
                      Draw_Elements, ColorsColor_SkyColor, 6, false, true, Speeds);
}

// The chart is taken again at each show, because the history may have been recalculated while the
// window was hidden and the copies made by TakeChart do not follow it.
void TCIR_Chart::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    TakeChart();
}

// Keeps to one chart window: a form already open is reused, then the form registry is asked to
// create one, and only when neither yields a TCIR_Chart is one made directly. The casts turn a
// form of another type into null, so the next way is tried.
TCIR_Chart* ProgramCycleChartWindow()
{
    if (auto* w = dynamic_cast<TCIR_Chart*>(platform::FindFormOfClass(CycleChartClass))) return w;
    if (auto* w = dynamic_cast<TCIR_Chart*>(platform::CreateFormOfClass(CycleChartClass))) return w;
    return new TCIR_Chart;
}

// --- Williams Model ---

TCIR_ChW::TCIR_ChW(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(Text(CycleModelCaption));
    auto* column = new QVBoxLayout(this);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    FillComboWithTypes(ComboBox1);
    column->addWidget(ComboBox1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    BitBtn1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    column->addLayout(buttons);
    // The dialog changes no model. It only ends RunModal with a result, and the caller then reads
    // the type from ComboBox1.
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

// --- Edit Cycle Model ---

TCIR_EditW::TCIR_EditW(TCir_History& Model, platform::Form* owner) : TAjustXYForm(owner), Model(Model)
{
    setWindowTitle(Text(CycleEditCaption));
    resize(560, 380);
    auto* column = new QVBoxLayout(this);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    // Several rows can be selected to receive one weight together; "Edit" and "Del" act on the
    // current row alone.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFont(platform::WidgetFont("OrvuFont"));
    column->addWidget(ListBox1, 1);

    auto* panel2 = new QHBoxLayout;
    Label1 = Named(new QLabel("W=", this), "Label1");
    NumInp1 = Named(new TNumInp(this), "NumInp1");
    NumInp1->SetDecimals(2);
    NumInp1->SetMin(-1000);
    NumInp1->SetMax(1000);
    NumInp1->SetValue(1.0L);
    // This "OK" gives the typed weight to the selected rows and leaves the dialog open; BitBtn6 is
    // the one that accepts the whole edit.
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("OK");
    panel2->addWidget(Label1);
    panel2->addWidget(NumInp1);
    panel2->addWidget(SpeedButton1);
    panel2->addStretch(1);
    column->addLayout(panel2);

    auto* panel1 = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Edit", this), "BitBtn1");
    BitBtn3 = Named(new QPushButton("New", this), "BitBtn3");
    BitBtn4 = Named(new QPushButton("Del", this), "BitBtn4");
    BitBtn5 = Named(new QPushButton("Clear", this), "BitBtn5");
    BitBtn8 = Named(new QPushButton("Read Hypothesis File", this), "BitBtn8");
    BitBtn6 = Named(new QPushButton("OK", this), "BitBtn6");
    BitBtn7 = Named(new QPushButton("Cancel", this), "BitBtn7");
    for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn4, BitBtn5, BitBtn8})
        panel1->addWidget(b);
    panel1->addStretch(1);
    panel1->addWidget(BitBtn6);
    panel1->addWidget(BitBtn7);
    column->addLayout(panel1);

    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    QObject::connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    QObject::connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    // Nothing has to be undone on cancel, since the edits so far exist only in Working.
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    // The working copy, the template of new events (the default event of kind 2) and their weight.
    Working = Model.Events;
    Template = DefaultEventDefs()[static_cast<std::size_t>(EventKind::Aspect)];
    DefaultWeight = 1.0;
    RefreshList(0);
    FormCreated();
}

// Rebuilds the list from Working after each change and makes one row current. Signals are blocked
// so that the half-filled list does not call ListBox1Click, which is why the weight field is set
// by hand at the end. The row is clamped: after the last of five events (row 4) is deleted, row 3
// becomes current, and -1 becomes 0.
void TCIR_EditW::RefreshList(int Current)
{
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (const TCirEvent& e : Working)
        ListBox1->addItem(Text(CycleEventLine(e)));
    // Has to come before the clamp: for an empty list the bounds would be 0 and -1, and std::clamp
    // is undefined when the lower bound exceeds the upper.
    if (ListBox1->count() == 0) return;
    Current = std::clamp(Current, 0, ListBox1->count() - 1);
    ListBox1->setCurrentRow(Current);
    NumInp1->SetValue(Working[static_cast<std::size_t>(Current)].Weight);
}

void TCIR_EditW::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row >= 0 && row < static_cast<int>(Working.size()))
        NumInp1->SetValue(Working[static_cast<std::size_t>(row)].Weight);
}

void TCIR_EditW::SpeedButton1Click()
{
    if (!CheckNumberInputs(this)) return; // a typed weight out of its range is refused, nothing set
    const double weight = static_cast<double>(NumInp1->Value());
    // List row i and Working[i] are the same event; RefreshList keeps the two in step.
    for (int i = 0; i < ListBox1->count() && i < static_cast<int>(Working.size()); ++i)
        if (ListBox1->item(i)->isSelected()) Working[static_cast<std::size_t>(i)].Weight = weight;
    // Rebuilding the list loses the selection, so the rows are noted first and selected again
    // afterwards. The same group can then be given another weight at once.
    const int current = ListBox1->currentRow();
    std::vector<int> selected;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) selected.push_back(i);
    RefreshList(current);
    for (int i : selected)
        ListBox1->item(i)->setSelected(true);
}

// The events editor gets a copy of the definition, so cancelling it leaves the event as it was.
// The weight is not touched here.
void TCIR_EditW::BitBtn1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Working.size())) return;
    TEventDef d = Working[static_cast<std::size_t>(row)].Definition;
    std::string name;
    if (EditEventsModel(d, name, 255, false)) Working[static_cast<std::size_t>(row)].Definition = d;
    RefreshList(row);
}

// An accepted event also becomes the template, so the next "New" starts from it. A cancelled one
// changes neither the template nor the list.
void TCIR_EditW::BitBtn3Click()
{
    TEventDef d = Template;
    std::string name;
    if (!EditEventsModel(d, name, 255, false)) return;
    Template = d;
    Working.push_back({d, DefaultWeight});
    RefreshList(static_cast<int>(Working.size()) - 1);
}

// Deletes the current row only, even when more are selected. The same row number is then made
// current, which is the event that moved up: after row 2 of five is deleted, the former row 3 is
// selected.
void TCIR_EditW::BitBtn4Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Working.size())) return;
    Working.erase(Working.begin() + row);
    RefreshList(row);
}

void TCIR_EditW::BitBtn5Click()
{
    Working.clear();
    RefreshList(0);
}

// The chosen names are joined to the cycle model folder and each file is read straight into
// Working. The first failure ends the loop, but whatever Working holds by then is kept and shown.
void TCIR_EditW::BitBtn8Click()
{
    std::vector<std::string> files;
    if (!ExecuteReadHypothesisFiles(this, files)) return;
    const std::filesystem::path folder = CycleModelFolderPath();
    for (const std::string& name : files) {
        if (!ReadCycleEventsFromHypothesisFile(Working, (folder / name).string())) {
            platform::MessageBox("Out of memory !", "");
            break;
        }
    }
    RefreshList(ListBox1->currentRow());
}

// The only place where the dialog writes to the model. The curve is not calculated here; the
// caller does that after a true result.
void TCIR_EditW::BitBtn6Click()
{
    Model.Events = Working;
    SetModalResult(platform::mrOk);
}

// True means that OK was pressed and Model.Events was replaced; after false the model is unchanged
// and the caller can skip the new calculation.
bool ExecuteCycleModelEditor(TCir_History& Model, const QFont& Font)
{
    TCIR_EditW editor(Model);
    editor.setFont(Font);
    return platform::RunModal(editor) == platform::mrOk;
}

// --- Williams & McWhirter Analyzer ---

TCIR_WW::TCIR_WW(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(Text(CycleAnalyzerCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing deletes the window, so it has to be created with new, and its history goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 520);
    auto* column = new QVBoxLayout(this);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto* top = new QHBoxLayout(Panel1);
    BitBtn1 = Named(new QPushButton("Create New Model", Panel1), "BitBtn1");
    BitBtn6 = Named(new QPushButton("Open Model", Panel1), "BitBtn6");
    Label1 = Named(new QLabel("Cycle Chart", Panel1), "Label1");
    ComboBox1 = Named(new QComboBox(Panel1), "ComboBox1");
    FillComboWithTypes(ComboBox1);
    BitBtn7 = Named(new QPushButton("Recalculate", Panel1), "BitBtn7");
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn6);
    top->addWidget(Label1);
    top->addWidget(ComboBox1, 1);
    top->addWidget(BitBtn7);
    // These three stay hidden until a model has been calculated; ShowModelPanels brings them up.
    Label1->hide();
    ComboBox1->hide();
    BitBtn7->hide();
    column->addWidget(Panel1);

    Panel2 = Named(new QWidget(this), "Panel2");
    auto* body = new QHBoxLayout(Panel2);
    auto* panel5 = Named(new QWidget(Panel2), "Panel5");
    auto* drawing = new QVBoxLayout(panel5);
    Label3 = Named(new QLabel(" ", panel5), "Label3");
    PaintBox1 = Named(new TFlickerFreePaintBox(panel5), "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    // Moves without a pressed button must arrive too, because the date label and the shared cursor
    // follow the mouse all the time.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        Paint(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    auto* panel6 = new QHBoxLayout;
    BitBtn3 = Named(new QPushButton("Edit Model", panel5), "BitBtn3");
    BitBtn4 = Named(new QPushButton("Save  Model", panel5), "BitBtn4");
    BitBtn8 = Named(new QPushButton("Cl->", panel5), "BitBtn8");
    BitBtn8->setToolTip("To Clibboard");
    BitBtn2 = Named(new QPushButton("Open Model", panel5), "BitBtn2");
    SpeedButton1 = Named(new QToolButton(panel5), "SpeedButton1");
    SpeedButton1->setText("<");
    // Shown only while the side panel is hidden, as the way to bring it back.
    SpeedButton1->hide();
    for (QWidget* w : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(BitBtn4),
                       static_cast<QWidget*>(BitBtn8), static_cast<QWidget*>(BitBtn2)})
        panel6->addWidget(w);
    panel6->addStretch(1);
    panel6->addWidget(SpeedButton1);
    drawing->addWidget(Label3);
    drawing->addWidget(PaintBox1, 1);
    drawing->addLayout(panel6);
    body->addWidget(panel5, 3);

    Panel3 = Named(new QWidget(Panel2), "Panel3");
    auto* side = new QVBoxLayout(Panel3);
    side->addWidget(new QLabel("Cycle Charts", Panel3));
    ListBox1 = Named(new QListWidget(Panel3), "ListBox1");
    ListBox2 = Named(new QListWidget(Panel3), "ListBox2");
    ListBox2->setFont(platform::WidgetFont("OrvuFont"));
    side->addWidget(ListBox1, 1);
    side->addWidget(ListBox2, 1);
    auto* panel4 = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox("View", Panel3), "CheckBox1");
    // Set before the signals are connected, so CheckBox1Click does not run during construction.
    CheckBox1->setChecked(true);
    BitBtn5 = Named(new QPushButton("Chart", Panel3), "BitBtn5");
    CheckBox2 = Named(new QCheckBox("Colored", Panel3), "CheckBox2");
    panel4->addWidget(CheckBox1);
    panel4->addWidget(BitBtn5);
    panel4->addWidget(CheckBox2);
    side->addLayout(panel4);
    body->addWidget(Panel3, 1);
    column->addWidget(Panel2, 1);
    Panel2->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);

    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn6, &QPushButton::clicked, this, [this] { OpenModel(true); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { OpenModel(false); });
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    QObject::connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int Row) { SelectChart(Row); });
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreated();
}

// The history is freed with this window, so the chart window must let go of it first. The pointers
// are compared because the chart window may by now show the history of another analyzer.
TCIR_WW::~TCIR_WW()
{
    if (auto* chart = dynamic_cast<TCIR_Chart*>(platform::FindFormOfClass(CycleChartClass)))
        if (chart->History == History.get()) chart->DropHistory();
}

void TCIR_WW::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // FormShow runs at the first show only. Running it again would replace the history and lose
    // the model whenever a hidden window is shown again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    Timer1->start();
}

void TCIR_WW::FormShow()
{
    // -1000 means that no press is pending; MouseUp and Paint test for it.
    PressX = -1000;
    Dragging = false;
    ComboBox1->setCurrentIndex(1);
    // Series has to be set before the first show, since the history is built on it here and not
    // again.
    History = std::make_unique<TCir_History>(Series);
    History->Options = ProgramChartComputeOptions();
    Panel2->hide();
    const std::string folder = CycleModelFolderPath();
    // The result is ignored on purpose: without the default model the user can still create or
    // open one.
    if (!folder.empty())
        History->LoadFromFile((std::filesystem::path(folder) / DefaultCycleModelName).string());
    PaintBox1->update();
}

// Switches from the start state, with only "Create New Model" and "Open Model", to the state with
// a model. There is no way back, and later models are opened with the button below the drawing.
// "Recalculate" starts disabled because the type in the combo has just been calculated.
void TCIR_WW::ShowModelPanels()
{
    Panel2->show();
    ComboBox1->show();
    ComboBox1->setEnabled(true);
    Label1->show();
    BitBtn1->setEnabled(false);
    BitBtn1->hide();
    BitBtn6->setEnabled(false);
    BitBtn6->hide();
    BitBtn7->show();
    BitBtn7->setEnabled(false);
}

// Must follow every calculation of the charts and every edit of the events. Row i of ListBox1 then
// stands for Charts[i], which SelectChart and MouseUp rely on. The event list is emptied because
// it belonged to a chart of the previous state, and the curve is calculated last, before the
// repaint.
void TCIR_WW::AfterCalculation()
{
    std::vector<std::string> lines;
    History->ListChartDates(lines);
    {
        // Without the block, clearing and refilling would call SelectChart for passing rows and
        // could overwrite CycleChartSelected while the chart window is visible.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        for (const std::string& line : lines)
            ListBox1->addItem(Text(line));
    }
    ListBox2->clear();
    {
        ProgressSession progress;
        History->CalculateCurve(&progress.Monitor);
    }
    PaintBox1->update();
}

void TCIR_WW::BitBtn1Click()
{
    if (!History) return;
    TCIR_ChW chooser;
    chooser.setFont(font());
    chooser.ComboBox1->setCurrentIndex(ComboBox1->currentIndex());
    if (platform::RunModal(chooser) != platform::mrOk) return;
    // The choice is copied back so that the combo agrees with the type being calculated; otherwise
    // the timer would soon enable "Recalculate".
    ComboBox1->setCurrentIndex(chooser.ComboBox1->currentIndex());
    {
        ProgressSession progress;
        History->Calculate(ComboBox1->currentIndex(), &ChartRecords[0], &progress.Monitor);
    }
    AfterCalculation();
    ShowModelPanels();
}

// Loads a model and calculates it. Cancelling the file dialog changes nothing, and a failed load
// shows the reader's own message, or a general one if it gave none, and stops before any
// calculation.
void TCIR_WW::OpenModel(bool)
{
    if (!History) return;
    platform::FileDialogOptions options;
    options.title = "Open";
    options.filter = "    Cycle Model|*.CYC";
    options.initialDir = CycleModelFolderPath();
    const std::optional<std::string> chosen = platform::OpenFileName(options);
    if (!chosen) return;
    std::string message;
    if (!History->LoadFromFile(*chosen, &message)) {
        platform::MessageBox(message.empty() ? std::string("The model file cannot be read.") : message, "");
        return;
    }
    // The file decides the type here and the combo follows it, the reverse of BitBtn7Click.
    ComboBox1->setCurrentIndex(History->CycleType);
    {
        ProgressSession progress;
        History->Recalculate(&ChartRecords[0], &progress.Monitor);
    }
    AfterCalculation();
    ShowModelPanels();
}

void TCIR_WW::BitBtn7Click()
{
    if (!History || ComboBox1->currentIndex() < 0) return;
    {
        ProgressSession progress;
        History->Calculate(ComboBox1->currentIndex(), &ChartRecords[0], &progress.Monitor);
    }
    AfterCalculation();
    // Disabled at once rather than at the next timer tick.
    BitBtn7->setEnabled(false);
}

// Polls every 300 ms and enables "Recalculate" exactly while the combo differs from the calculated
// type. With type 2 calculated, choosing 3 enables the button and going back to 2 disables it
// again.
void TCIR_WW::Timer1Timer()
{
    if (History) BitBtn7->setEnabled(ComboBox1->currentIndex() != History->CycleType);
}

// Edited events do not call for new charts, so Calculate is left out and AfterCalculation alone
// brings the curve up to date.
void TCIR_WW::BitBtn3Click()
{
    if (!History) return;
    if (!ExecuteCycleModelEditor(*History, font())) return;
    AfterCalculation();
}

void TCIR_WW::BitBtn4Click()
{
    if (!History) return;
    platform::FileDialogOptions options;
    options.title = "Save As";
    options.filter = "Cycle Model|*.CYC";
    options.initialDir = CycleModelFolderPath();
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    std::filesystem::path name(*chosen);
    // Whatever follows the last dot of the typed name is replaced: "a.b" becomes "a" with the
    // model extension, and a name without a dot simply gets it.
    name.replace_extension(CycleModelExtension);
    std::error_code error;
    // An error here is not reported by itself; if the folder could not be made, SaveToFile fails
    // and shows the message.
    std::filesystem::create_directories(name.parent_path(), error);
    if (!History->SaveToFile(name.string())) platform::MessageBox("The model file cannot be written.", "");
}

// Fills two clipboards from one pass over the events: the program's events clipboard, from which
// the definitions and weights can be pasted as events, and the system clipboard with one readable
// line per event.
void TCIR_WW::BitBtn8Click()
{
    if (!History) return;
    TEvList model;
    std::string text;
    for (const TCirEvent& e : History->Events) {
        // A cycle event has only a definition and a weight to offer, so the remaining values are
        // passed as empty or default.
        model.AddEvent(e.Definition, "", e.Weight, EmptyValue, EmptyValue, DefaultItemSharpness);
        char weight[64];
        std::snprintf(weight, sizeof weight, "%.2f", e.Weight);
        // The clipboard's text names the bodies (the symbol font's codes are no text).
        std::string names;
        FormulaToText(EventText(e.Definition, true, EventOrbWord), names);
        // A weight of 1.5 ends its line with "W:1.50", always with two decimals, unlike the list
        // boxes.
        text += names + "  W:" + weight + "\r\n";
    }
    EventsClipboardCopy(model);
    platform::SetClipboardText(text);
}

void TCIR_WW::BitBtn5Click()
{
    TCIR_Chart* chart = ProgramCycleChartWindow();
    if (!chart) return;
    chart->setFont(font());
    // The history must be handed over before show(), because showEvent already takes the chart.
    // The TakeChart after it serves a window that was visible before and gets no show event.
    chart->History = History.get();
    // A chart selected earlier is kept; the current row is used only when there is none.
    if (CycleChartSelected < 0) CycleChartSelected = ListBox1->currentRow();
    chart->show();
    chart->TakeChart();
}

void TCIR_WW::CheckBox1Click()
{
    Panel3->setVisible(CheckBox1->isChecked());
    SpeedButton1->setVisible(!CheckBox1->isChecked());
}

void TCIR_WW::SpeedButton1Click()
{
    // Goes through the check box, whose toggled signal runs CheckBox1Click, so the box and the
    // panel cannot disagree.
    CheckBox1->setChecked(true);
}

// Lists the events of the chart in this row with their sum. A visible chart window follows the
// selection, while a hidden one is left alone until "Chart" is pressed. Row -1 empties the list
// and leaves the visible chart window without a chart.
void TCIR_WW::SelectChart(int Row)
{
    if (!History) return;
    if (auto* chart = dynamic_cast<TCIR_Chart*>(platform::FindFormOfClass(CycleChartClass));
        chart && chart->isVisible()) {
        CycleChartSelected = Row;
        chart->History = History.get();
        chart->TakeChart();
    }
    ListBox2->clear();
    if (Row < 0 || Row >= static_cast<int>(History->Charts.size())) return;
    for (const TCirEvent& e : History->Charts[static_cast<std::size_t>(Row)].Events)
        ListBox2->addItem(Text(CycleEventLine(e)));
    ListBox2->addItem(Text("SUM " + CycleWeightText(History->ChartScore(Row))));
}

// Spreads TMin..TMax evenly over the width: with TMin 10, TMax 20 and a width of 500, X = 250
// gives 15. X is not clamped, so a drag beyond the box gives moments outside the series. Without a
// series the result is the empty value.
double TCIR_WW::MomentAtX(int X) const
{
    if (!Series) return EmptyValue;
    const int width = std::max(1, PaintBox1->width());
    return Series->TMin + (Series->TMax - Series->TMin) * static_cast<double>(X) / width;
}

// The first pixel is bar 1 and the last one bar n: with 101 bars and a width of 501, X = 250 gives
// 1 + 250 * 100 / 500 = 51. Positions outside the box are clamped to the nearest end; 0 means that
// there are no bars. The minimum width of 2 keeps the divisor above zero.
int TCIR_WW::BarAtX(int X) const
{
    const int n = History ? History->BarCount() : 0;
    if (n < 1) return 0;
    const int width = std::max(2, PaintBox1->width());
    const double bar = 1 + static_cast<double>(X) * (n - 1) / (width - 1);
    return std::clamp(static_cast<int>(std::lround(bar)), 1, n);
}

// Paints from back to front: background, time scale, coloured bars, weight curve panel, curve
// line, level mark and drag rectangle. Without a calculated model only the first two appear.
void TCIR_WW::Paint(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    // In a box 400 pixels high the model gets the upper 320 and the time scale the lower 80.
    const TRect model{R.Left, R.Top, R.Right, R.Top + (R.Bottom - R.Top) * ModelAreaPercent / 100};
    const TRect scale{R.Left, model.Bottom, R.Right, R.Bottom};
    if (Series && Series->TMax > Series->TMin)
        Series->DrawTimeScale(Canvas, scale, Series->TMin, Series->TMax);
    if (!History || !History->Calculated || !Series) return;
    const int n = History->BarCount();
    if (n < 1) return;
    const double low = History->CurveMinimum, high = History->CurveMaximum;
    // The counterpart of BarAtX: bar 1 lies on the left edge and bar n on the last pixel column. A
    // single bar is placed at the left, since n - 1 would divide by zero.
    const auto xOf = [&](int i) {
        return n > 1 ? model.Left + static_cast<int>(std::lround(static_cast<double>(i - 1) *
                                                                 (model.Right - model.Left - 1) / (n - 1)))
                     : model.Left;
    };
    const auto yOf = [&](double v) {
        // A flat curve has no height to divide by, so a span of 1 is used and the curve lies on
        // the bottom edge.
        const double span = high > low ? high - low : 1.0;
        return model.Bottom - static_cast<int>(std::lround((v - low) / span * (model.Bottom - model.Top)));
    };
    // The curve is read from index 1 to n, like the bar numbers; element 0 is not used.
    const std::vector<float>& curve = History->Curve;
    if (CheckBox2->isChecked()) {
        TGradientBarPainter bars;
        bars.Init(model.Left, model.Right, low, high, 0, model, &Canvas, Gold, Red, Gold, Green,
                  GradientSteps);
        for (int i = 1; i <= n; ++i) {
            const double v = curve[static_cast<std::size_t>(i)];
            if (v != 0) bars.DrawBarAt(xOf(i), v);
        }
        // The zero line is drawn only when zero lies within the range of the curve; elsewhere it
        // would fall outside the model area.
        if (low <= 0 && high > 0) {
            Canvas.pen.Color = platform::clBlack;
            Canvas.pen.Width = 1;
            Canvas.MoveTo(model.Left, yOf(0));
            Canvas.LineTo(model.Right, yOf(0));
        }
    }
    PaintWeightCurvePanel(*Series, Canvas, model, false, false, false, platform::clWhite);
    if (!CheckBox2->isChecked()) {
        Canvas.pen.Width = 2;
        for (int i = 1; i < n; ++i) {
            const double a = curve[static_cast<std::size_t>(i)], b = curve[static_cast<std::size_t>(i + 1)];
            // A stretch that is zero at both ends gets no line.
            if (a == 0 && b == 0) continue;
            platform::TColor colour = platform::clBlack;
            // A segment that crosses zero stays black. Any other is shaded by its first end, or by
            // the second if the first is zero: with a minimum of -4, a value of -2 gives -2 / -4 =
            // 0.5, a half-bright blue, and the maximum itself gives full red.
            if (!((a < 0 && b > 0) || (a > 0 && b < 0))) {
                const double v = a != 0 ? a : b;
                colour = v < 0 ? Blend(Blue, low < 0 ? v / low : 0) : Blend(Red, high > 0 ? v / high : 0);
            }
            Canvas.pen.Color = colour;
            Canvas.MoveTo(xOf(i), yOf(a));
            Canvas.LineTo(xOf(i + 1), yOf(b));
        }
        Canvas.pen.Width = 1;
    }
    DrawLevelMarkLine(*Series, Canvas, model, 1, n);
    if (Dragging && PressX != -1000)
        Canvas.DrawFocusRect(std::min(PressX, CurrentX), std::min(PressY, CurrentY),
                             std::max(PressX, CurrentX), std::max(PressY, CurrentY));
}

void TCIR_WW::MouseDown(int X, int Y)
{
    PressX = CurrentX = X;
    PressY = CurrentY = Y;
    Dragging = true;
}

void TCIR_WW::MouseMove(int X, int Y)
{
    if (!Series) return;
    const double moment = MomentAtX(X);
    Label3->setText(Text(Series->TimeSet.DateTimeTextFull(0, true, true, false, false, moment)));
    if (Dragging) {
        CurrentX = X;
        CurrentY = Y;
        PaintBox1->update();
    }
    // Set before the broadcast: the message has no parameters, so receivers have to read the
    // moment from here.
    ChartCursorMoment = moment;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

// Ends a press in two ways. The chart at the release point is selected in the list in either case;
// the level mark then becomes the dragged range of bars or, after a plain click, the single
// moment. Only the horizontal distance decides between the two.
void TCIR_WW::MouseUp(int X, int Y)
{
    if (!Series || !History) return;
    const double moment = MomentAtX(X);
    const int c = History->ChartIndexAtT(moment);
    if (c >= 0 && c < ListBox1->count()) {
        // setCurrentRow on the row that is already current emits no signal, so SelectChart is
        // called directly there; otherwise the signal calls it.
        if (ListBox1->currentRow() == c)
            SelectChart(c);
        else
            ListBox1->setCurrentRow(c);
    }
    const int n = History->BarCount();
    if (PressX != -1000 && std::abs(X - PressX) >= DragThreshold) {
        LevelMark = TLevelMark{};
        const int a = BarAtX(PressX), b = BarAtX(X);
        // Dragging to the left is allowed, hence min and max. The upper bound is at least 1, which
        // keeps the clamp valid when there are no bars.
        LevelMark.First = std::clamp(std::min(a, b), 1, std::max(1, n));
        LevelMark.Last = std::clamp(std::max(a, b), 1, std::max(1, n));
    } else {
        SetLevelMark(LevelMark, Series->IndexOfTClamped(moment), 0, moment);
    }
    if (Series->TableComputed) platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    (void)Y;
    PressX = -1000;
    Dragging = false;
    PaintBox1->update();
}

// The paint box has no mouse handlers of its own here, so its events are picked up on the way.
// They are only observed: every event still goes on to the base class.
bool TCIR_WW::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        if (const auto* mouse = dynamic_cast<QMouseEvent*>(Event)) {
            const QPoint p = mouse->position().toPoint();
            if (Event->type() == QEvent::MouseButtonPress) MouseDown(p.x(), p.y());
            if (Event->type() == QEvent::MouseMove) MouseMove(p.x(), p.y());
            if (Event->type() == QEvent::MouseButtonRelease) MouseUp(p.x(), p.y());
        }
    }
    return TAjustXYForm::eventFilter(Watched, Event);
}

void TCIR_WW::closeEvent(QCloseEvent* event)
{
    TAjustXYForm::closeEvent(event);
    // The base class may refuse the close; the window then stays open and needs its timer and its
    // chart window as before.
    if (!event->isAccepted()) return;
    Timer1->stop();
    // The chart window is released here already, as the window is deleted only after the close.
    // The destructor repeats this for a window destroyed without being closed.
    if (auto* chart = dynamic_cast<TCIR_Chart*>(platform::FindFormOfClass(CycleChartClass)))
        if (chart->History == History.get()) chart->DropHistory();
}

} // namespace qv
