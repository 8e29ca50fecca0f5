/*
 * Builds the composite model window, calculates one term from its controls and hands finished
 * terms to the Composite Box. Changed controls lead to Recalculate, which lets CalculateComposite
 * turn ReadSettings into the curves and marks held in Calc; the trading simulation, correlation,
 * captions and drawing then read Calc. BusyGuard keeps one calculation from starting inside
 * another, since waiting also processes events. The first showing must run PrepareForShowing,
 * which fills the lists and sizes the arrays before anything is calculated. Options files and
 * worksheets save and restore the same set of controls.
 */
#include "models/composite/ui/composite_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/chart/chart_record.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/combo_marks.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/ui/sample_kind_combo.hpp"
#include "events/definition/event_ini.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "events/lists/event_equality.hpp"
#include "events/statistics/chi_square.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/ui/colors_dialog.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/mouse_hook.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "models/composite/ui/orb_dialog.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/series/temp_array.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// Two message codes that OnModelMessage swallows: they return at once and are not passed on to the
// base class.
constexpr int WM_IGNORED_1382 = 1382, WM_IGNORED_1384 = 1384;

using compositeui::Latin;
using compositeui::Num;
using compositeui::Orb;
using compositeui::Row;

// The small pictures beside the trading summary: a red arrow up after a profit, a blue arrow down
// after a loss.
QPixmap TradeGlyph(bool Profit)
{
    // The picture starts transparent and only the arrow is filled, so the panel's own colour shows
    // around it.
    QPixmap pixmap(17, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = Profit ? QColor(255, 0, 0) : QColor(0, 0, 255);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPolygonF up({QPointF(8.5, 1), QPointF(16, 10), QPointF(11, 10), QPointF(11, 21), QPointF(6, 21),
                        QPointF(6, 10), QPointF(1, 10)});
    if (Profit) {
        painter.drawPolygon(up);
    } else {
        // The down arrow is the up arrow mirrored in the picture's height of 22: the tip at y = 1
        // moves to 22 - 1 = 21, and the foot at y = 21 moves to 1. Changing the pixmap height
        // means changing this 22 as well.
        QPolygonF down;
        for (const QPointF& q : up)
            down << QPointF(q.x(), 22 - q.y());
        painter.drawPolygon(down);
    }
    return pixmap;
}

} // namespace

// Order matters here: the controls are built first, the program defaults go into them, and
// ReadOptions then overrides those defaults with the saved file. Handlers are connected after
// that, so filling the controls starts no calculation. Calc begins with zero sizes;
// PrepareForShowing or CalculateComposite resizes it once a series is present.
TSS_S22_NewNew::TSS_S22_NewNew(platform::Form* owner) : TPredictorForm(owner), Calc(0, 0)
{
    setWindowTitle(QString::fromLatin1(CompositeCaption));
    resize(1060, 680); // a small screen takes it down to its least size (the pages scroll)
    // Creation, in its order.
    SunCyclePeriod = TropicalYearDays;
    Context = NeutralContext();
    TargetIndicator = DefaultRpoDescriptor;
    BuildControls();
    NumInp8->SetValue(CompositeMemoryCycles);
    ComboBox11->setCurrentIndex(CompositeBasicInterval);
    SpinEdit4->setMaximum(30);
    ReadOptions(DefaultOptionsFile());
    Panel29->setText(Latin(TargetCaption()));
    ComboBoxOrbRPO->setCurrentIndex(0);
    ReportOptions = new TSS_S22_AddSum1A(this);
    OptimizationSettings = new TS_S22NNN_SumNew3_Opt_WW(this);
    OptimizationSettings->LoadOptions("COMPOSITE");
    OptimizationSettings->Profile = Profile;
    // The combo has seven rows, 0 to 6, so a program-wide value outside them is pulled to the
    // nearest row: 9 would select row 6.
    ComboBox13->setCurrentIndex(std::clamp(LastCycleEmphasis, 0, 6));
    ConnectHandlers();
    FormCreated();
}

TSS_S22_NewNew::~TSS_S22_NewNew()
{
    Tag = 1000;
    // The Box goes first because it was handed OptimizationSettings. Deleting the windows here, in
    // the destructor's body, means that this window's members still exist while they are torn
    // down.
    delete Box.data();
    delete OptimizationSettings.data();
    delete ReportOptions.data();
    try {
        WriteCompositeColors();
    } catch (const std::exception&) {
        // The colours are written again with the options; a failure here loses nothing else.
    }
}

// The diagram page is built before the options page, because BuildOptionsPage passes the diagram
// widget on to BuildToolControls, which gets both pages. The tool bar and the term row come before
// the tabs, so they stay visible whichever page is open.
void TSS_S22_NewNew::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    BuildToolBar(top);
    BuildTermRow(top);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    QWidget* diagram = BuildDiagramPage();
    BuildOptionsPage(diagram);
    BuildStrategyPage();
    BuildZonesPage();
    BuildActZonesPage();
    BuildZoneStatisticsPage();
    BuildTemplatesPage();
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    top->addWidget(StatusBar1);
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(300);
    // Plain black lines of width 1 hold until PrepareForShowing assigns the real colours and
    // widths. The seven places are indexed by the row of CheckListBox1, as DrawOnChart does.
    for (int k = 0; k < 7; ++k) {
        LineColors[static_cast<std::size_t>(k)] = platform::clBlack;
        LineWidths[static_cast<std::size_t>(k)] = 1;
    }
}

// The tool bar: the Box, the term buttons, the files, the commands and the counters.
void TSS_S22_NewNew::BuildToolBar(QVBoxLayout* top)
{
    auto* bar = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Sum", this), "BitBtn1");
    BitBtn1->setToolTip("Composite Box");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "+", "Add ONE Term to Composite Box");
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "<>", "Show all bars");
    SpeedButtonFlip =
        platform::Checkable(platform::MakeToolButton(this, "SpeedButtonFlip", "I", "Inverse Diagram"), true);
    SpeedButtonSaveDeafult = platform::MakeToolButton(this, "SpeedButtonSaveDeafult", "S", "Save as Default");
    BitBtn26 = Named(new QPushButton("Open", this), "BitBtn26");
    BitBtn26->setToolTip("Open Composite Terms List File");
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Redraw automatically", true);
    Panel29 = platform::MakeLabel(this, "Panel29", "");
    Panel8 = platform::MakeLabel(this, "Panel8", "");
    // Must run before the list below, which lays out BitBtn24, BitBtn10, SpeedButton151 and
    // SpeedButtonColor; this method does not create those itself.
    BuildCommandControls(this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             BitBtn1, SpeedButton4, SpeedButton8, SpeedButtonFlip, SpeedButtonSaveDeafult, BitBtn26, BitBtn24,
             BitBtn10, SpeedButton151, SpeedButtonColor, CheckBox2, Panel29, Panel8})
        bar->addWidget(w);
    bar->addStretch(1);
    top->addLayout(bar);
}

// The term: bodies, coordinate, harmonic and the pair's combination.
void TSS_S22_NewNew::BuildTermRow(QVBoxLayout* top)
{
    auto* termRow = new QHBoxLayout;
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // Down means the mid-point of the two bodies, up means their difference. ConnectHandlers
    // changes the button's sign between / and - to match, and ReadSettings passes the state on as
    // Midpoint.
    SpeedButton16 = platform::Checkable(
        platform::MakeToolButton(this, "SpeedButton16", "-", "Difference or mid-point"), true);
    ComboBox5 = platform::MakeCombo(this, "ComboBox5", {});
    // The row number is what gets stored and translated by CoordinateCodeOfItem, and
    // CoordinateShortName keeps a parallel list of names. A new coordinate therefore has to take
    // the same place in each of them.
    for (const char* c : CoordinateItems)
        ComboBox5->addItem(QString::fromLatin1(c));
    ComboBox6 = Named(new QComboBox(this), "ComboBox6");
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboBox1, SpeedButton16, ComboBox2, ComboBox5, ComboBox6})
        termRow->addWidget(w);
    top->addLayout(termRow);
}

// Page "Diagram": the three diagrams and the curve list.
QWidget* TSS_S22_NewNew::BuildDiagramPage()
{
    auto* diagram = new QWidget(PageControl1);
    auto* diagramLayout = new QGridLayout(diagram);
    PaintBox1 = Named(new TFlickerFreePaintBox(diagram), "PaintBox1");
    PaintBox4 = Named(new TFlickerFreePaintBox(diagram), "PaintBox4");
    PaintBox2 = Named(new TFlickerFreePaintBox(diagram), "PaintBox2");
    PaintBox1->setMinimumSize(200, 120);
    PaintBox4->setFixedHeight(3);
    PaintBox2->setMinimumHeight(120);
    // With tracking on, Qt delivers mouse moves even while no button is pressed; without it the
    // two diagrams would hear of the mouse only during a drag.
    PaintBox1->setMouseTracking(true);
    PaintBox2->setMouseTracking(true);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox1Paint(Canvas); };
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox2Paint(Canvas); };
    PaintBox4->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox4Paint(Canvas); };
    QHBoxLayout* tools = BuildDiagramTools(diagram);
    PaintBox3 = Named(new TFlickerFreePaintBox(diagram), "PaintBox3");
    PaintBox3->setMinimumHeight(18);
    PaintBox3->setMaximumHeight(22);
    PaintBox3->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox3Paint(Canvas); };
    Image1 = Named(new QLabel(diagram), "Image1");
    Image2 = Named(new QLabel(diagram), "Image2");
    // Both arrows are prepared once and hidden. RunTradingSimulation afterwards shows or hides
    // each one according to the result in Trade.
    Image1->setPixmap(TradeGlyph(true));
    Image2->setPixmap(TradeGlyph(false));
    Image1->hide();
    Image2->hide();
    CheckBox4 = platform::MakeCheck(diagram, "CheckBox4", "Buy/Sell", false);
    CheckListBox1 = Named(new TCheckListBox(diagram), "CheckListBox1");
    for (const char* c : CompositeCurveNames)
        CheckListBox1->AddItem(c);
    CheckBox7 = platform::MakeCheck(diagram, "CheckBox7", "Draw Index", false);
    CheckBox6 = platform::MakeCheck(diagram, "CheckBox6", "Draw Target", true);
    CheckBox3 = platform::MakeCheck(diagram, "CheckBox3", "Colored Style", true);
    CheckBox8 = platform::MakeCheck(diagram, "CheckBox8", "View Summary", true);
    CheckBox16 = platform::MakeCheck(diagram, "CheckBox16", "use data scale for Annual cycle", false);
    auto* summary = new QHBoxLayout;
    summary->addWidget(Image1);
    summary->addWidget(Image2);
    summary->addWidget(PaintBox3, 1);
    summary->addWidget(CheckBox4);
    diagramLayout->addLayout(summary, 5, 0);
    // PaintBox1 spans rows 0 to 2 of the left column, beside the curve list in row 0 and the check
    // boxes in row 1. Below come PaintBox4, the tools, the summary and PaintBox2, in rows 3 to 6.
    diagramLayout->addWidget(PaintBox1, 0, 0, 3, 1);
    diagramLayout->addWidget(CheckListBox1, 0, 1);
    // Two columns, so that the page fits a small screen.
    auto* boxes = new QGridLayout;
    // Counts the widgets placed so far and gives the place in two columns: cell 5 lands in row 5 /
    // 2 = 2, column 5 % 2 = 1.
    int cell = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox7, CheckBox6, CheckBox3, CheckBox8,
                                                      SpeedButtonColor1, BitBtn12CTX, BitBtn16, BitBtn9}) {
        boxes->addWidget(w, cell / 2, cell % 2);
        ++cell;
    }
    // The long caption takes both columns. After the eight widgets above, cell is 8, so this goes
    // to row 8 / 2 + 1 = 5; the added 1 keeps it clear of a half-filled last row if the number of
    // widgets becomes odd.
    boxes->addWidget(CheckBox16, cell / 2 + 1, 0, 1, 2);
    diagramLayout->addLayout(boxes, 1, 1);
    diagramLayout->addWidget(PaintBox4, 3, 0);
    diagramLayout->addLayout(tools, 4, 0, 1, 2);
    diagramLayout->addWidget(PaintBox2, 6, 0, 1, 2);
    diagramLayout->setRowStretch(0, 3);
    diagramLayout->setRowStretch(6, 2);
    PageControl1->addTab(diagram, "Diagram");
    return diagram;
}

// The time line's tool panel: the drag modes, the zoom and scroll buttons, the pictures.
QHBoxLayout* TSS_S22_NewNew::BuildDiagramTools(QWidget* diagram)
{
    auto* tools = new QHBoxLayout;
    SpeedButton5 = platform::Checkable(
        platform::MakeToolButton(diagram, "SpeedButton5", "|", "Select an interval or a point"), true);
    SpeedButton6 = platform::Checkable(platform::MakeToolButton(diagram, "SpeedButton6", "Z", "Zoom"), true);
    SpeedButton2 =
        platform::Checkable(platform::MakeToolButton(diagram, "SpeedButton2", "$", "Trade range"), true);
    SpeedButton13 = platform::Checkable(
        platform::MakeToolButton(diagram, "SpeedButton13", "Z$", "Zoom and trade range"), true);
    // The exclusive group keeps exactly one drag mode down at a time, beginning with Zoom. The
    // group belongs to the diagram page and is deleted with it.
    auto* modes = new QButtonGroup(diagram);
    for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton13})
        modes->addButton(b);
    modes->setExclusive(true);
    SpeedButton6->setChecked(true);
    SpeedButton7 = platform::MakeToolButton(diagram, "SpeedButton7", "<->", "Zoom out");
    SpeedButton9 = platform::MakeToolButton(diagram, "SpeedButton9", ">-<", "Zoom in");
    SpeedButton10 = platform::MakeToolButton(diagram, "SpeedButton10", ">>", "Forward");
    SpeedButton11 = platform::MakeToolButton(diagram, "SpeedButton11", "<<", "Back");
    SpeedButton33 = platform::MakeToolButton(diagram, "SpeedButton33", "P", "Print/Copy/Save");
    SpeedButton12 = platform::MakeToolButton(diagram, "SpeedButton12", "P", "Print/Copy/Save");
    SpeedButton14 = platform::MakeToolButton(diagram, "SpeedButton14", "JPG", "Save as JPEG");
    SpeedButtonExel = platform::MakeToolButton(diagram, "SpeedButtonExel", "XLS", "Export as time series");
    SpeedButton17 = platform::MakeToolButton(diagram, "SpeedButton17", "Inf", "Buy/Sell Prices");
    SpeedButton17->hide();
    Panel6 = platform::MakeLabel(diagram, "Panel6", "");
    StaticText1 = platform::MakeLabel(diagram, "StaticText1", "");
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, diagram), "ScrollBar1");
    // BitBtn1Click passes 255 minus this value to the Box as its alpha, so the range 0 to 200
    // gives 255 down to 55 and the Box can never be made fully invisible.
    ScrollBar1->setRange(0, 200);
    ScrollBar1->setMaximumWidth(80);
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton13, SpeedButton7, SpeedButton9,
             SpeedButton10, SpeedButton11, SpeedButton33, SpeedButton12, SpeedButton14, SpeedButtonExel,
             SpeedButton17, Panel6, StaticText1})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(ScrollBar1);
    return tools;
}

// Page "Options": target, smoothing, training window.
void TSS_S22_NewNew::BuildOptionsPage(QWidget* diagram)
{
    auto* options = new QWidget(PageControl1);
    auto* grid = new QGridLayout(options);
    // The next free grid row. Each r++ uses the current row and then moves on, which is why a
    // button that belongs beside the row just filled is placed at r - 1.
    int r = 0;
    ComboBox8 = platform::MakeCombo(
        options, "ComboBox8",
        {"Synodic algorithm", "Auto Adjust", "Index Itself", "Random Value (for testing)"});
    Row(grid, r++, "Algorithm", ComboBox8, options);
    NumInp3 = Num(options, "NumInp3", 0, 1, Alpha, 4);
    Row(grid, r++, "Alpha=Detrended oscillator period (Target Function)=astro period *", NumInp3, options);
    BuildToolControls(diagram, options);
    // BitBtn7 is not created here, so BuildToolControls has to run first. It sits in the third
    // column of the Alpha row.
    grid->addWidget(BitBtn7, r - 1, 2);
    CheckBox17 = platform::MakeCheck(options, "CheckBox17", "Smooth Target Function", false);
    grid->addWidget(CheckBox17, r++, 0, 1, 2);
    CheckBox5 = platform::MakeCheck(options, "CheckBox5", "Random Test", false);
    grid->addWidget(CheckBox5, r++, 0, 1, 2);
    HEditMask1 = Orb(options, "HEditMask1", 10);
    Row(grid, r++, "Geo,Helio Longitude, Right Asc,Phase", HEditMask1, options);
    HEditMask2 = Orb(options, "HEditMask2", 6);
    Row(grid, r++, "Declination; Merc.,Venus-Sun geo; N. Node-Jup. helio", HEditMask2, options);
    HEditMask3 = Orb(options, "HEditMask3", 1);
    Row(grid, r++, "Geo Latitude", HEditMask3, options);
    HEditMask4 = Orb(options, "HEditMask4", 60);
    Row(grid, r++, "Moon Geo,Right ASc,Phase", HEditMask4, options);
    HEditMask5 = Orb(options, "HEditMask5", 15);
    Row(grid, r++, "Numeric Circle ", HEditMask5, options);
    HEditMask6 = Orb(options, "HEditMask6", 30);
    Row(grid, r++, "In Mundo", HEditMask6, options);
    BitBtn17 = Named(new QPushButton("Special Cases", options), "BitBtn17");
    grid->addWidget(BitBtn17, r++, 1);
    ComboBox4 = Named(new QComboBox(options), "ComboBox4");
    // The rows follow CompositeAccuracies one to one, and ReadSettings hands on the row number,
    // not the angle. Reordering the table would change the meaning of saved options.
    for (double a : CompositeAccuracies)
        ComboBox4->addItem(Latin(AngleToText(1, a)));
    ComboBox4->setCurrentIndex(0);
    Row(grid, r++, "Accuracy", ComboBox4, options);
    CheckBox13 = platform::MakeCheck(options, "CheckBox13",
                                     "Middle point moves twice as fast (to exclude 180 deg jumps)", true);
    grid->addWidget(CheckBox13, r++, 0, 1, 2);
    ComboBox9 = platform::MakeCombo(options, "ComboBox9", {"Min / Max", "0 / Max"});
    Label11 = platform::MakeLabel(options, "Label11", "Alignment");
    grid->addWidget(Label11, r, 0);
    grid->addWidget(ComboBox9, r++, 1);
    // Row 1, Depending on Period, is the one that makes the memory cycles in NumInp8 count:
    // PrepareForShowing enables that input for row 1, and ShowTargetCaption prints All for the
    // other.
    ComboBox11 = platform::MakeCombo(options, "ComboBox11", {"Use All Points", "Depending on Period"});
    Row(grid, r++, "Basic interval", ComboBox11, options);
    NumInp8 = Num(options, "NumInp8", 1, 10000, 12, 1);
    Label31 = platform::MakeLabel(options, "Label31", "Cycles (stock market memory)");
    grid->addWidget(Label31, r, 0);
    grid->addWidget(NumInp8, r++, 1);
    ComboBox13 =
        platform::MakeCombo(options, "ComboBox13", {"No", "100%", "200%", "500%", "1000%", "2000%", "5000%"});
    Row(grid, r++, "Emphasize the last cycle", ComboBox13, options);
    NumInp4 = Num(options, "NumInp4", 0.001, 1000, ManualHarmonic, 4);
    Row(grid, r++, "Manually defined H", NumInp4, options);
    BitBtn11 = Named(new QPushButton("OK", options), "BitBtn11");
    grid->addWidget(BitBtn11, r - 1, 2);
    Label17 = platform::MakeLabel(options, "Label17", "");
    grid->addWidget(Label17, r++, 0, 1, 2);
    ComboBox10 = platform::MakeCombo(options, "ComboBox10", {"A", "B", "A+B", "C", "B+C"});
    ComboBox10->setItemDelegate(new ComboItemPainterDelegate(ComboBox10, DrawOwnerComboItem));
    Row(grid, r++, "Interval", ComboBox10, options);
    CheckBox14 =
        platform::MakeCheck(options, "CheckBox14", "Recalculate Composite Box when LBC changed", true);
    grid->addWidget(CheckBox14, r++, 0, 1, 2);
    CheckBox15 = platform::MakeCheck(options, "CheckBox15", "Point Natal Positions", false);
    grid->addWidget(CheckBox15, r++, 0, 1, 2);
    // From 2 to 50 terms, starting at 4.
    SpinEdit1 = platform::MakeSpin(options, "SpinEdit1", 2, 50, 4);
    Row(grid, r++, "Amount of committee terms", SpinEdit1, options);
    ComboBoxOrbRPO = platform::MakeCombo(options, "ComboBoxOrbRPO", {"Orb", "RPO"});
    Row(grid, r++, "Optimize", ComboBoxOrbRPO, options);
    // The page is taller than a small screen: it scrolls.
    PageControl1->addTab(compositeui::ScrollingPage(options), "Options");
}

// Page "Buy/Sell Strategy": the swing of the curve's turns and the minimum price spread.
void TSS_S22_NewNew::BuildStrategyPage()
{
    auto* strategy = new QWidget(PageControl1);
    auto* sgrid = new QGridLayout(strategy);
    NumInp10 = Num(strategy, "NumInp10", 2, 90, 30, 1);
    BitBtn21 = Named(new QPushButton("Ok", strategy), "BitBtn21");
    sgrid->addWidget(new QLabel("Swing", strategy), 0, 0);
    sgrid->addWidget(NumInp10, 0, 1);
    sgrid->addWidget(new QLabel("%", strategy), 0, 2);
    sgrid->addWidget(BitBtn21, 0, 3);
    // The default of 0 percent is the lowest value the input takes. RunTradingSimulation reads it
    // as MinSpreadPercent together with the swing above.
    NumInp1 = Num(strategy, "NumInp1", 0, 100, 0, 1);
    sgrid->addWidget(new QLabel("Min Spread", strategy), 1, 0);
    sgrid->addWidget(NumInp1, 1, 1);
    sgrid->addWidget(new QLabel("%", strategy), 1, 2);
    BitBtn4 = Named(new QPushButton("OK", strategy), "BitBtn4");
    sgrid->addWidget(BitBtn4, 2, 3);
    sgrid->setRowStretch(3, 1);
    PageControl1->addTab(strategy, "Buy/Sell Strategy");
}

// Page "Zones": the predictable and active zones.
void TSS_S22_NewNew::BuildZonesPage()
{
    auto* zones = new QWidget(PageControl1);
    auto* zgrid = new QGridLayout(zones);
    int r = 0;
    CheckBox9 = platform::MakeCheck(zones, "CheckBox9", "Use", true);
    zgrid->addWidget(CheckBox9, r++, 0);
    // Label14, Label22 and the Use box are members because CalculateComposite greys them out when
    // the calculation reports that no zones are available.
    Label14 = platform::MakeLabel(zones, "Label14", "Split on");
    SpinEdit2 = platform::MakeSpin(zones, "SpinEdit2", 2, 300, 3);
    Label22 = platform::MakeLabel(zones, "Label22", "int");
    zgrid->addWidget(Label14, r, 0);
    zgrid->addWidget(SpinEdit2, r, 1);
    zgrid->addWidget(Label22, r++, 2);
    CheckBox12 = platform::MakeCheck(zones, "CheckBox12", "Proj.", false);
    CheckBox1 = platform::MakeCheck(zones, "CheckBox1", "Dates", false);
    zgrid->addWidget(CheckBox12, r, 0);
    zgrid->addWidget(CheckBox1, r++, 1);
    ComboBox3 = platform::MakeCombo(zones, "ComboBox3", {"Use All Points", "Depending on Period"});
    Row(zgrid, r++, "Basic interval", ComboBox3, zones);
    ListBox4 = Named(new QListWidget(zones), "ListBox4");
    BitBtn19 = Named(new QPushButton("Set", zones), "BitBtn19");
    zgrid->addWidget(ListBox4, r, 0, 1, 2);
    zgrid->addWidget(BitBtn19, r++, 2);
    // Hidden at first; Timer1Timer shows both as long as Calc.ZonesStable holds.
    Panel11 = Named(new QLabel("Predictable", zones), "Panel11");
    Image4 = Named(new QWidget(zones), "Image4");
    Panel11->hide();
    Image4->hide();
    zgrid->addWidget(Panel11, r, 0);
    zgrid->addWidget(Image4, r++, 1);
    PageControl1->addTab(zones, "Zones");
}

// Page "Act. Zones": the events whose clustering is judged and what the diagram shows of them.
void TSS_S22_NewNew::BuildActZonesPage()
{
    auto* act = new QWidget(PageControl1);
    auto* agrid = new QGridLayout(act);
    int r = 0;
    // The order of these items is fixed by other code: MarkActiveZoneEvents casts the row to
    // ActiveZoneKind, and Timer1Timer compares it with 1, 2 and 3 to choose which control to show.
    ComboBox7 =
        platform::MakeCombo(act, "ComboBox7", {"None", "Turning Points", "Strong Up/Down", "Fundamentals"});
    Row(agrid, r++, "Kind", ComboBox7, act);
    CheckBox10 = platform::MakeCheck(act, "CheckBox10", "Points", false);
    CheckBox11 = platform::MakeCheck(act, "CheckBox11", "AZ", false);
    agrid->addWidget(CheckBox10, r, 0);
    agrid->addWidget(CheckBox11, r++, 1);
    BitBtn6 = Named(new QPushButton("Zigzag", act), "BitBtn6");
    BitBtn23 = Named(new QPushButton("Fundamentals", act), "BitBtn23");
    agrid->addWidget(BitBtn6, r, 0);
    agrid->addWidget(BitBtn23, r++, 1);
    // The threshold, its labels and its button share one container, so Timer1Timer can show or
    // hide the whole group with a single call when the kind is Strong Up/Down.
    PanelMinChanges = Named(new QWidget(act), "PanelMinChanges");
    {
        auto* mc = new QHBoxLayout(PanelMinChanges);
        mc->setContentsMargins(0, 0, 0, 0);
        NumInp7 = Num(PanelMinChanges, "NumInp7", 0, 100, 2, 1);
        BitBtn14 = Named(new QPushButton("Ok", PanelMinChanges), "BitBtn14");
        mc->addWidget(new QLabel("Min Changes", PanelMinChanges));
        mc->addWidget(NumInp7);
        mc->addWidget(new QLabel("%", PanelMinChanges));
        mc->addWidget(BitBtn14);
    }
    agrid->addWidget(PanelMinChanges, r++, 0, 1, 3);
    Image3 = Named(new QLabel(act), "Image3");
    Image3->setPixmap(TradeGlyph(true));
    Panel17 = platform::MakeLabel(act, "Panel17", "AZ Present");
    // The arrow and its label appear together, and only after a calculation has set
    // Calc.AZPresent.
    Image3->hide();
    Panel17->hide();
    agrid->addWidget(Image3, r, 0);
    agrid->addWidget(Panel17, r++, 1);
    BitBtn5 = Named(new QPushButton("Color Legend", act), "BitBtn5");
    agrid->addWidget(BitBtn5, r++, 0, 1, 2);
    agrid->setRowStretch(r, 1);
    PageControl1->addTab(act, "Act. Zones");
}

// Page "Active Zones": the statistics of the active zones.
void TSS_S22_NewNew::BuildZoneStatisticsPage()
{
    auto* stats = new QWidget(PageControl1);
    auto* stgrid = new QGridLayout(stats);
    int r = 0;
    SpinEdit4 = platform::MakeSpin(stats, "SpinEdit4", 1, 30, 20);
    Row(stgrid, r++, "Amount of Control Groups", SpinEdit4, stats);
    NumInp2 = Num(stats, "NumInp2", 1, 10, 2.5, 2);
    Row(stgrid, r, "Critical Chi Sq.", NumInp2, stats);
    Label28 = platform::MakeLabel(stats, "Label28", "");
    // Matches the default of 2.5 given to NumInp2. ReadOptions refreshes the text later, when the
    // saved value has been loaded.
    Label28->setText(Latin(CriticalProbabilityText(2.5)));
    stgrid->addWidget(Label28, r++, 2);
    SpinEdit3 = platform::MakeSpin(stats, "SpinEdit3", 5, 1000, 30);
    Row(stgrid, r++, "Min Sample Size", SpinEdit3, stats);
    stgrid->setRowStretch(r, 1);
    PageControl1->addTab(stats, "Active Zones");
}

// Page "Templ.": the template list and its terms.
void TSS_S22_NewNew::BuildTemplatesPage()
{
    auto* templ = new QWidget(PageControl1);
    auto* tl = new QVBoxLayout(templ);
    // Templates and terms each get a container of their own, so FillTemplateList can hide headings
    // and lists together when the folder holds no template.
    GroupTemplates = Named(new QWidget(templ), "GroupTemplates");
    auto* gl = new QVBoxLayout(GroupTemplates);
    ComboBox12 = Named(new QComboBox(GroupTemplates), "ComboBox12");
    gl->addWidget(new QLabel("Templates", GroupTemplates));
    gl->addWidget(ComboBox12);
    GroupTerms = Named(new QWidget(templ), "GroupTerms");
    auto* termsLayout = new QVBoxLayout(GroupTerms);
    ListBox3 = Named(new QListWidget(GroupTerms), "ListBox3");
    termsLayout->addWidget(new QLabel("Terms", GroupTerms));
    termsLayout->addWidget(ListBox3);
    tl->addWidget(GroupTemplates);
    tl->addWidget(GroupTerms);
    PageControl1->addTab(templ, "Templ.");
}

// Most connections use activated, clicked or editingFinished, which Qt sends for user actions and
// not when code sets a value. That is what lets PrepareForShowing and the worksheet reader change
// combos without starting a calculation for each one.
void TSS_S22_NewNew::ConnectHandlers()
{
    ConnectToolHandlers();
    ConnectCommandHandlers();
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Change(); });
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox6, ComboBox8})
        connect(c, &QComboBox::activated, this, [this] { TermControlChanged(); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{SpeedButton16, CheckBox13})
        connect(b, &QAbstractButton::clicked, this, [this] { TermControlChanged(); });
    // Uses toggled instead of clicked, because the sign must also follow when ReadWorksheetState
    // sets the button from code.
    connect(SpeedButton16, &QToolButton::toggled, this,
            [this](bool Down) { SpeedButton16->setText(Down ? "/" : "-"); });
    connect(BitBtn17, &QPushButton::clicked, this, [this] { BitBtn17Click(); });
    connect(ComboBox10, &QComboBox::activated, this, [this] { ComboBox10Change(); });
    // Invalid numbers stop the handler before anything is simulated. The diagrams are repainted
    // even with Buy/Sell unticked, since the simulation is skipped then but the drawing may still
    // depend on the inputs.
    const auto trade = [this] {
        if (!CheckNumberInputs(this)) return;
        if (CheckBox4->isChecked()) RunTradingSimulation();
        PaintBox2->update();
        PaintBox4->update();
    };
    connect(CheckBox4, &QCheckBox::clicked, this, [this] {
        RunTradingSimulation(); // unticked: the summary is cleared
        PaintBox2->update();
        PaintBox4->update();
    });
    connect(BitBtn21, &QPushButton::clicked, this, trade);
    connect(NumInp10, &QLineEdit::editingFinished, this, [this] {
        RunTradingSimulation();
        PaintBox2->update();
        PaintBox4->update();
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) RunTradingSimulation();
    });
    // Unlike activated, valueChanged is also sent when code changes the number. The constructor
    // therefore loads the options before connecting, or the loaded value would already start a
    // calculation.
    connect(SpinEdit4, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Recalculate(true); });
    connect(ComboBox7, &QComboBox::activated, this, [this] { Recalculate(true); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) Recalculate(true);
    });
    // These boxes only choose what is drawn of marks that are already in Calc, so a repaint is
    // enough and nothing is calculated again.
    for (QCheckBox* c : {CheckBox10, CheckBox11})
        connect(c, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(true); });
    connect(ComboBox12, &QComboBox::activated, this, [this] { ComboBox12Change(); });
    ConnectDiagramHandlers();
}

double TSS_S22_NewNew::HarmonicFromCombo() const
{
    return HarmonicOfIndex(ComboBox6->currentIndex());
}

// Takes one snapshot of the controls, so that a calculation works on fixed values even if events
// handled meanwhile change the window. Combos whose consumers need a valid row are raised from -1
// to 0; the others are passed as they are.
CompositeSettings TSS_S22_NewNew::ReadSettings() const
{
    CompositeSettings s;
    // The body lists may leave out bodies, so the slot comes from the item data and not from the
    // row. With nothing selected, slot 0 is used.
    const auto body = [](const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); };
    s.Body1 = body(ComboBox1);
    s.Body2 = body(ComboBox2);
    s.CoordinateItem = ComboBox5->currentIndex();
    s.HarmonicItem = ComboBox6->currentIndex();
    s.Midpoint = SpeedButton16->isChecked();
    s.DoubleMidpoint = CheckBox13->isChecked();
    // Tests rows, not slots: it is true when both bodies and the coordinate stand on their first
    // line. TermCaption uses the same test before it names a term by its cycle length.
    s.FirstItemsChosen =
        ComboBox1->currentIndex() == 0 && ComboBox2->currentIndex() == 0 && ComboBox5->currentIndex() == 0;
    s.TargetIndicator = TargetIndicator;
    s.Algorithm = ComboBox8->currentIndex();
    s.RandomTest = CheckBox5->isChecked();
    s.SmoothTarget = CheckBox17->isChecked();
    s.AlphaFactor = Alpha;
    s.OrbMain = HEditMask1->RealValue();
    s.OrbDecl = HEditMask2->RealValue();
    s.OrbLat = HEditMask3->RealValue();
    s.OrbMoon = HEditMask4->RealValue();
    s.OrbInMundo = HEditMask6->RealValue();
    s.AccuracyItem = ComboBox4->currentIndex();
    s.MemoryMode = ComboBox11->currentIndex();
    s.MemoryCycles = static_cast<double>(NumInp8->Value());
    s.Emphasis = LastCycleEmphasis;
    s.Context = Context;
    s.ZeroMaxAlignment = ComboBox9->currentIndex() == 1;
    s.Inverse = SpeedButtonFlip->isChecked();
    s.ZoneSplit = SpinEdit2->value();
    s.UseZones = CheckBox9->isChecked();
    s.ProjectZones = CheckBox12->isChecked();
    s.ControlGroups = SpinEdit4->value();
    s.CorrelationItem = std::max(ComboBox10->currentIndex(), 0);
    s.CriticalChiSquare = static_cast<double>(NumInp2->Value());
    s.MinSampleSize = SpinEdit3->value();
    s.ActiveZoneKind = std::max(ComboBox7->currentIndex(), 0);
    s.ActiveZoneReportMode = AZReportMode;
    // Without a profile the LBC fields keep the defaults of CompositeSettings.
    if (Profile) {
        s.LBC = Profile->GetLBC();
        s.LBCIndex = Profile->CalcLBCIndex();
        s.TestBorderIndex = Profile->CalcTestBorderIndex();
    }
    return s;
}

// Runs the calculation for the current controls and brings the widgets in line with its result. It
// does nothing without a series. Callers hold BusyGuard and then call WaitWhileCalculating before
// they use the curves.
void TSS_S22_NewNew::CalculateComposite()
{
    if (!FindDynamic) return;
    const int n = FindDynamic->TableBars();
    const int priceBars = FindDynamic->TimeSet.BarTimes.Count();
    // The arrays are sized again only when the number of table bars or price bars has changed. The
    // curve at price bars reaches 9 places beyond the last one, so 500 price bars give an upper
    // index of 509.
    if (Calc.AstroSeries.Hi != n || Calc.TermCurveAtPriceBars.Hi != priceBars + 9) Calc.Resize(n, priceBars);
    Panel8->setText(QString());
    const CompositeSettings settings = ReadSettings();
    // The old result is taken off the screen first, so an earlier AZ Present cannot stand beside a
    // calculation that found none.
    Image3->hide();
    Panel17->hide();
    Calc.Calculate(FindDynamic, settings);
    ++CalculationCount;
    ShowCorrelation();
    Image3->setVisible(Calc.AZPresent);
    Panel17->setVisible(Calc.AZPresent);
    // Enabling the zone and alignment controls and rebuilding the drawing summaries is tied to a
    // calculation that ended at this step. After any other ending they keep their previous state.
    if (Calc.EndedAtStep == 24) {
        for (QWidget* w : std::initializer_list<QWidget*>{CheckBox9, Label14, Label22, CheckBox8})
            w->setEnabled(Calc.ZonesAvailable);
        ComboBox9->setEnabled(Calc.AlignmentEnabled);
        Label11->setEnabled(Calc.AlignmentEnabled);
        RebuildCurveBlocks();
    }
}

// DrawOnChart draws each curve with the block summary built from it here. Whenever one of these
// four curves changes, its summary must be rebuilt, or the drawing would use old values.
void TSS_S22_NewNew::RebuildCurveBlocks()
{
    termBlocks_.Build(Calc.TermCurve);
    targetBlocks_.Build(Calc.TargetSeries);
    termPriceBlocks_.Build(Calc.TermCurveAtPriceBars);
    targetPriceBlocks_.Build(Calc.TargetAtPriceBars);
}

// Handles waiting events at least three times, then goes on until Calc is no longer calculating.
// Other handlers of this window can run in the meantime, so callers take BusyGuard first; a
// Recalculate that arrives during the wait then skips its calculation and merely repaints.
void TSS_S22_NewNew::WaitWhileCalculating()
{
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
    while (Calc.Calculating)
        for (int k = 0; k < 3; ++k)
            platform::ProcessPendingEvents();
}

std::string TSS_S22_NewNew::TargetCaption() const
{
    std::string c;
    IndicatorCaption(TargetIndicator, c);
    return c;
}

// Describes the target in the status bar, in words that depend on the algorithm. For Auto Adjust
// with a caption of Close and a trend window of 40 it begins Target=RPO Close (Period=40), and the
// orb and the smoothing follow. It reads Calc, so it belongs after a calculation.
void TSS_S22_NewNew::ShowTargetCaption()
{
    const std::string c = TargetCaption();
    const std::string q = "\"";
    std::string text;
    switch (ComboBox8->currentIndex()) {
    case 0:
        text = "Target= " + q + c + q + " minus " + q + c + q +
               (Calc.Term.OneBody() ? q + " for 0\xB0 Aries" : std::string(" for conjunction"));
        break;
    case 1:
        text = "Target=RPO " + c + " (Period=" + std::to_string(Calc.TrendWindow) + ")";
        break;
    case 2:
        text = "Target= " + c;
        break;
    // The random algorithm, or no selection, leaves the previous message standing.
    default:
        return;
    }
    // The number of cycles is named only when the basic interval depends on the period; it is
    // shown as typed in the input.
    const std::string smoothing =
        ComboBox11->currentIndex() == 1 ? platform::FromUnicode(NumInp8->text()) : "All";
    text += " (Orb=" + AngleToText(1, Calc.Orb) + ", sm=" + smoothing + ")";
    StatusBar1->showMessage(Latin(text));
}

// The common path after a changed control. ActiveZones asks for the event marks to be set again,
// which a change of the term alone does not need. Whatever happens to the calculation, the
// diagrams and the main chart are repainted at the end.
void TSS_S22_NewNew::Recalculate(bool ActiveZones)
{
    if (FindDynamic) {
        // A linear coordinate allows no harmonic: the combo is put back to its first row and
        // disabled, and enabled again for the others. This happens before ReadSettings sees the
        // row, so the calculation cannot pick up an old harmonic.
        const int code = CoordinateCodeOfItem(ComboBox5->currentIndex());
        const bool linear = IsLinearCoordinate(code);
        if (linear) ComboBox6->setCurrentIndex(0);
        ComboBox6->setEnabled(!linear);
        // With automatic redrawing switched off, the curves stay as they were and just the repaint
        // below takes place.
        if (CheckBox2->isChecked()) {
            const platform::BusyGuard busy(this);
            // The guard is refused when a calculation is already under way, for instance when an
            // event handled in WaitWhileCalculating leads back here.
            if (busy) {
                // The marks are written into Calc, so they have to be there before the
                // calculation. The simulation needs the finished curve and the caption needs the
                // new orb and trend window, hence the order of the calls that follow.
                if (ActiveZones) MarkActiveZoneEvents();
                CalculateComposite();
                WaitWhileCalculating();
                RunTradingSimulation();
                ShowTargetCaption();
            }
        }
    }
    RepaintDiagrams();
    MainView.RepaintMainChart();
    // The guard above has been released by now, so IsBusy speaks only of an outer holder. A close
    // that was put off during the work is carried out here.
    if (closeWhenIdle_ && !platform::BusyGuard::IsBusy(this)) CloseForNewHistory();
}

void TSS_S22_NewNew::RepaintDiagrams()
{
    PaintBox1->update();
    PaintBox4->update();
    PaintBox2->update();
}

void TSS_S22_NewNew::ComboBox5Change()
{
    Recalculate(false);
}

void TSS_S22_NewNew::TermControlChanged()
{
    Recalculate(false);
}

void TSS_S22_NewNew::BitBtn17Click()
{
    ShowSmoothingOrbDialog(font());
    Recalculate(false);
}

// Every 300 ms the enabled and visible states are brought in line with the current data. Handlers
// and calculations thus need not know which buttons depend on them, at the price of a short delay.
void TSS_S22_NewNew::Timer1Timer()
{
    SpeedButton4->setEnabled(Calc.TermValid);
    Panel11->setVisible(Calc.ZonesStable);
    Image4->setVisible(Calc.ZonesStable);
    // One control per kind: the zigzag button for 1, the minimum change for 2 and the fundamentals
    // button for 3. Kind 0 shows none of them and disables both drawing boxes.
    const int kind = ComboBox7->currentIndex();
    BitBtn6->setVisible(kind == 1);
    PanelMinChanges->setVisible(kind == 2);
    BitBtn23->setVisible(kind == 3);
    CheckBox10->setEnabled(kind > 0);
    CheckBox11->setEnabled(kind > 0);
    BitBtn19->setEnabled(ListBox4->currentRow() >= 0);
    // The Box's button is left alone while a long action runs there, so the timer does not enable
    // something the action has switched off.
    if (Box && !Box->LongActionRunning()) Box->BitBtn15->setEnabled(CheckBox14->isChecked());
    // The optimisations wait while one runs here or in the Box.
    if (!optimizing_) SetOptimizeCommandsEnabled(!(Box && Box->LongActionRunning()));
    // Lets the probability follow the typing before the input is confirmed. Half-typed text that
    // is no number leaves the last label in place.
    if (NumInp2->hasFocus()) {
        bool ok = false;
        const double x = NumInp2->text().toDouble(&ok);
        if (ok) Label28->setText(Latin(CriticalProbabilityText(x)));
    }
}

// --- judging the term -------------------------------------------------------------------------------

std::string TSS_S22_NewNew::CriticalProbabilityText(double Critical)
{
    // The share of confidence is the complement of the p-value: a p-value of 0.05 gives (1 - 0.05)
    // * 100 = 95 percent.
    return "Probab=" + FloatToFixedText(5, 2, (1 - ChiSquarePValue(Critical)) * 100) + "%";
}

void TSS_S22_NewNew::ShowCriticalProbability()
{
    Label28->setText(Latin(CriticalProbabilityText(static_cast<double>(NumInp2->Value()))));
}

void TSS_S22_NewNew::ShowCorrelation()
{
    Panel8->setText(Latin(Calc.CorrelationCaption));
    // Red stands for a positive and blue for a negative correlation, the same colours as the
    // profit and loss arrows. When no correlation is shown the style stays as it was.
    if (Calc.CorrelationShown)
        Panel8->setStyleSheet(Calc.CorrelationPositive ? "color: rgb(255, 0, 0)" : "color: rgb(0, 0, 255)");
}

// Recomputes just the correlation from curves already in Calc, with the settings read anew.
// Changing the interval in ComboBox10 therefore costs no full calculation.
void TSS_S22_NewNew::CalcIntervalCorrelation()
{
    if (!FindDynamic) return;
    Calc.CalcIntervalCorrelation(*FindDynamic, ReadSettings());
    ShowCorrelation();
}

void TSS_S22_NewNew::ComboBox10Change()
{
    CalcIntervalCorrelation();
}

// Trades the term's curve over the chosen bar range and puts the outcome into Trade, from which
// the arrows and the summary strip are shown. It is also called with Buy/Sell unticked, because
// the disabled run is what clears the old summary.
void TSS_S22_NewNew::RunTradingSimulation()
{
    // The simulation needs a series whose table has been computed; otherwise the previous result
    // stays.
    if (!FindDynamic || !FindDynamic->TableComputed) return;
    TradingSettings s;
    s.FirstBar = TradeFirstBar;
    s.LastBar = TradeLastBar;
    s.SwingPercent = static_cast<double>(NumInp10->Value());
    s.MinSpreadPercent = static_cast<double>(NumInp1->Value());
    s.Enabled = CheckBox4->isChecked();
    // The prefix is required: inside the class the plain name would find this method and not the
    // free function of the same name.
    qv::RunTradingSimulation(*FindDynamic, Calc.TermCurve, s, Trade);
    Image1->setVisible(Trade.ProfitPicture);
    Image2->setVisible(Trade.LossPicture);
    PaintBox3->update();
    if (s.Enabled) CalcIntervalCorrelation();
}

// Sets the event marks and those of the control groups in Calc, which must already have the size
// of the series. PrepareForShowing takes care of that before its first call.
void TSS_S22_NewNew::MarkActiveZoneEvents()
{
    if (!FindDynamic) return;
    ActiveZoneMarking m;
    // An empty selection of -1 becomes kind 0, None.
    m.Kind = static_cast<ActiveZoneKind>(std::clamp(ComboBox7->currentIndex(), 0, 3));
    m.Indicator = AZIndicator;
    m.MinChanges = static_cast<double>(NumInp7->Value());
    m.LBCBar = Profile ? Profile->CalcLBCIndex() : 1;
    // A neutral context is left out, so the marking gets a context only if it differs from the
    // neutral one.
    if (!EventsEqual(Context, NeutralContext())) m.Context = &Context;
    m.ControlGroups = SpinEdit4->value();
    // Stays null until BitBtn23Click has loaded a file.
    m.Fundamentals = FundamentalSeries.get();
    AZEventCount = qv::MarkActiveZoneEvents(*FindDynamic, m, Calc.BarMarks, Calc.ControlMarks);
    ++AZRunCount;
    // Applies to the first run only: the points are drawn by default if there are at most 360 of
    // them, and the zones are switched on. Later runs leave the user's ticks alone.
    if (AZRunCount == 1) {
        CheckBox10->setChecked(AZEventCount <= 360);
        CheckBox11->setChecked(true);
    }
}

void TSS_S22_NewNew::BitBtn5Click()
{
    TSS_S22_Colors dialog(this);
    dialog.setFont(font());
    dialog.Target = PaintBox1;
    // The dialog gets pointers straight into Calc. They stay valid because the dialog is a local
    // object that is gone when this method returns.
    dialog.TermDistribution = &Calc.Distribution;
    dialog.UpDistribution = &Calc.UpMarksDistribution;
    dialog.DownDistribution = &Calc.DownMarksDistribution;
    dialog.move(QCursor::pos());
    platform::RunModal(dialog);
}

// Loads a file of dated values and spreads it over the bars of the series, as the events for the
// kind Fundamentals. Cancelling the file dialog changes nothing.
void TSS_S22_NewNew::BitBtn23Click()
{
    if (!FindDynamic) return;
    platform::FileDialogOptions options;
    options.title = "Fundamentals";
    // If the folder cannot be worked out, the dialog simply opens without a starting directory.
    try {
        options.initialDir = ProgramPath(ProgramFolder("Fundamentals")).string();
    } catch (const std::exception&) {
    }
    const std::optional<std::string> file = platform::OpenFileName(options);
    if (!file) return;
    const TOneFundamentalDisckret series(*file);
    const int n = FindDynamic->TableBars();
    auto values = std::make_unique<TTempArray>(n + 100);
    // Each place begins as EmptyValue, so bars without a record remain recognisable as having none
    // and do not look like a value of 0.
    for (int i = 0; i <= n + 100; ++i)
        (*values)[i] = EmptyValue;
    for (int k = 0; k < series.Count(); ++k) {
        // Records without a date or outside the time range of the series are dropped, then the
        // date becomes a bar. If two records fall on the same bar, the later one in the file
        // replaces the earlier.
        const double t = series.GetItem(k).X;
        if (IsEmptyValue(t) || t < FindDynamic->TMin || t > FindDynamic->TMax) continue;
        const int bar = FindDynamic->ScaleIndexOfT(t);
        if (bar >= 0 && bar <= n + 100) (*values)[bar] = series.GetItem(k).Y;
    }
    // The old series is replaced only once the new one is complete; the recalculation then marks
    // the events again from it.
    FundamentalSeries = std::move(values);
    Recalculate(true);
}

// --- the options file -------------------------------------------------------------------------------

std::vector<QObject*> TSS_S22_NewNew::OptionControls() const
{
    // The one list of controls that make up the options. The default file and the worksheet both
    // go through it for reading and writing, so a control added here is saved and restored in both
    // places.
    return {CheckBox7,  CheckBox6,  ComboBox7, CheckBox10, CheckBox11, SpinEdit2,  CheckBox9,
            CheckBox8,  ComboBox11, NumInp8,   HEditMask1, HEditMask2, HEditMask3, HEditMask4,
            HEditMask5, HEditMask6, ComboBox4, NumInp3,    CheckBox17, CheckBox13, ComboBox9,
            CheckBox3,  SpinEdit3,  NumInp2,   SpinEdit4,  CheckBox12, CheckBox1,  CheckBox16};
}

std::string TSS_S22_NewNew::DefaultOptionsFile()
{
    return ProgramFolder("Ini") + CompositeOptionsFile;
}

// A missing file is no error: the controls keep what the constructor gave them. The colours have a
// try of their own, so an unreadable options file does not prevent them from being loaded.
void TSS_S22_NewNew::ReadOptions(const std::string& FileName)
{
    try {
        const std::filesystem::path path = ProgramPath(FileName);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            const TSpecIniFile ini(path);
            ReadControls(ini, "OPTIONS", OptionControls());
            ReadIndicatorDescriptor(ini, "INDEX", TargetIndicator);
        }
    } catch (const std::exception&) {
        // A file that cannot be read leaves the controls at their defaults.
    }
    try {
        ReadCompositeColors();
    } catch (const std::exception&) {
        // The colours keep their values.
    }
    // The input may have been changed from code, so the label beside it is refreshed by hand.
    ShowCriticalProbability();
}

void TSS_S22_NewNew::WriteOptions(const std::string& FileName)
{
    // An error at any step ends in the message and skips the steps after it; if the options cannot
    // be saved, the colours are not written either.
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        WriteControls(ini, "OPTIONS", OptionControls());
        WriteIndicatorDescriptor(ini, "INDEX", TargetIndicator);
        ini.UpdateFile();
        WriteCompositeColors();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

// --- the worksheet --------------------------------------------------------------------------------

namespace {

// Writing and reading share these section names. Changing one would leave worksheets saved before
// without a readable term.
constexpr const char* TermSection = "TERM";
constexpr const char* TermContextSection = "TERM_CONTEXT";

} // namespace

// Saves the options and, beyond them, what defines the term: bodies, coordinate, harmonic,
// algorithm, interval, emphasis, context and the two program-wide numbers. Each value has its
// counterpart in ReadWorksheetState.
void TSS_S22_NewNew::WriteWorksheetState(TSpecIniFile& Ini) const
{
    WriteControls(Ini, "OPTIONS", OptionControls());
    WriteIndicatorDescriptor(Ini, "INDEX", TargetIndicator);
    // Stores the slot and not the row, because the lists hold only the bodies the series computes.
    // If slot 3 is missing, slot 4 stands on row 3, and a saved row would name another body in
    // another series. Nothing selected is stored as -1.
    const auto slot = [](const QComboBox* c) {
        return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
    };
    Ini.WriteInteger(TermSection, "Body1", slot(ComboBox1));
    Ini.WriteInteger(TermSection, "Body2", slot(ComboBox2));
    WriteControls(Ini, TermSection, {ComboBox5, ComboBox6, ComboBox8, ComboBox10, ComboBox13, CheckBox5});
    Ini.WriteBool(TermSection, "SpeedButton16", SpeedButton16->isChecked());
    Ini.WriteBool(TermSection, "SpeedButtonFlip", SpeedButtonFlip->isChecked());
    Ini.WriteDouble(TermSection, "Alpha", Alpha);
    Ini.WriteDouble(TermSection, "ManualHarmonic", ManualHarmonic);
    EventWrite(Context, Ini, TermContextSection, 1.0, "", EmptyValue, EmptyValue);
}

// Restores the controls first and calculates once, at the very end, when they all agree. The body
// lists must already be filled, or the saved bodies could not be found.
void TSS_S22_NewNew::ReadWorksheetState(const TSpecIniFile& Ini)
{
    ReadControls(Ini, "OPTIONS", OptionControls());
    ReadIndicatorDescriptor(Ini, "INDEX", TargetIndicator);
    // The caption, the probability label and the memory controls depend on values just set from
    // code, so they are brought up to date explicitly.
    Panel29->setText(Latin(TargetCaption()));
    ShowCriticalProbability();
    ComboBox11Click();
    // The program-wide values the term's calculation and the Box's terms read.
    Alpha = Ini.ReadDouble(TermSection, "Alpha", Alpha);
    // The harmonic is used as a divisor in TermCaption and PrepareForShowing, so zero or a
    // negative number from the file is ignored and the current value is kept.
    const double manual = Ini.ReadDouble(TermSection, "ManualHarmonic", ManualHarmonic);
    if (manual > 0) ManualHarmonic = manual;
    NumInp4->SetValue(ManualHarmonic);
    NumInp4Change();
    // The term.
    for (const auto& [combo, key] : {std::pair{ComboBox1, "Body1"}, std::pair{ComboBox2, "Body2"}}) {
        // A body that the present series does not offer is not found, and the combo keeps its
        // selection. The default of -1 matches no item, since the slots start at 0.
        const int i = combo->findData(Ini.ReadInteger(TermSection, key, -1));
        if (i >= 0) combo->setCurrentIndex(i);
    }
    ReadControls(Ini, TermSection, {ComboBox5, ComboBox6, ComboBox8, ComboBox10, ComboBox13, CheckBox5});
    ComboBox13Change();
    SpeedButton16->setChecked(Ini.ReadBool(TermSection, "SpeedButton16", SpeedButton16->isChecked()));
    SpeedButtonFlip->setChecked(Ini.ReadBool(TermSection, "SpeedButtonFlip", SpeedButtonFlip->isChecked()));
    // The context is read into a local copy and taken over only if EventRead succeeds, so a
    // damaged section cannot leave a half-read context behind.
    TEventDef context = EventReadDefaults(Ini, TermContextSection);
    double weight = 1, orbProp = EmptyValue, orbShift = EmptyValue;
    std::string name;
    if (EventRead(context, weight, Ini, TermContextSection, name, orbProp, orbShift, 0)) Context = context;
    Recalculate(true);
}

// --- showing --------------------------------------------------------------------------------------

void TSS_S22_NewNew::FillBodyLists()
{
    // Each item carries its slot as data, because leaving out uncomputed bodies shifts the rows.
    // Without a series every slot is offered. The first body is selected afterwards, or none if
    // the list is empty.
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->clear();
        for (int b = 0; b < ChartSlotCount; ++b)
            if (!FindDynamic || FindDynamic->BodyFlags[static_cast<std::size_t>(b)] == 1)
                c->addItem(QString::fromLatin1(ChartSlotNames[static_cast<std::size_t>(b)]), b);
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    FillFastAccessGrid();
}

// Lists the templates of the DYN folder by name and hides both groups if there are none. Runs at
// the first showing and again when a message says that the templates have changed.
void TSS_S22_NewNew::FillTemplateList()
{
    ComboBox12->clear();
    ListBox3->clear();
    try {
        const std::filesystem::path dyn = ProgramPath(ProgramFolder("DYN"));
        std::vector<std::string> names;
        std::error_code ec;
        if (std::filesystem::is_directory(dyn, ec))
            for (const auto& e : std::filesystem::directory_iterator(dyn, ec)) {
                // Keeps files with the template extension and shows them without it:
                // weekly.cmss_templ becomes weekly. ComboBox12Change adds the extension again to
                // find the file. A file named by the extension alone is left out.
                const std::string name = e.path().filename().string();
                const std::string ext = ".cmss_templ";
                if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
                    names.push_back(name.substr(0, name.find('.')));
            }
        // A directory is read in no defined order, so the names are sorted to give the same list
        // each time.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            ComboBox12->addItem(Latin(n));
    } catch (const std::exception&) {
    }
    const bool any = ComboBox12->count() > 0;
    GroupTemplates->setVisible(any);
    GroupTerms->setVisible(any);
    // Selecting from code sends no activated signal, so the terms are not loaded yet; ListBox3
    // fills when the user picks a template.
    if (any) ComboBox12->setCurrentIndex(0);
}

// Sets up what depends on the series and the profile, which the constructor did not have to know:
// lists, view and trade range, marks, colours and the first calculation. The lists come before the
// calculation, since ReadSettings takes the bodies and the harmonic from them.
void TSS_S22_NewNew::PrepareForShowing()
{
    // Set first, because the calculation below processes events and a show event arriving then
    // would otherwise start the preparation again.
    prepared_ = true;
    ComboBox3->setCurrentIndex(1);
    // Equals no real bar number, so the first LBC message is not mistaken for one that changed
    // nothing.
    LastLBCBar = -1;
    NumInp3->SetValue(Alpha);
    ComboBox4->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(1);
    FillBodyLists();
    ComboBox5->setCurrentIndex(0);
    ComboBox6->clear();
    for (int k = 0; k < HarmonicItemCount; ++k)
        ComboBox6->addItem(QString::fromLatin1(HarmonicItemText(k)));
    ComboBox6->setCurrentIndex(0);
    // The variation run: the bodies 0..14 and the North Node that the series computes, and the
    // harmonic list with its first line ticked.
    BodySet.reset();
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30})
        if (!FindDynamic || FindDynamic->BodyFlags[static_cast<std::size_t>(b)] == 1)
            BodySet.set(static_cast<std::size_t>(b));
    if (ReportOptions) {
        std::vector<std::string> harmonics;
        for (int k = 0; k < HarmonicItemCount; ++k)
            harmonics.emplace_back(HarmonicItemText(k));
        ReportOptions->SetHarmonics(harmonics);
        // The dialog works on this window's own set, so a change made there is seen here without
        // copying it back.
        ReportOptions->BodySet = &BodySet;
        ReportOptions->FindDynamic = FindDynamic;
        ReportOptions->CheckBox6->setEnabled(FindDynamic && FindDynamic->TimeSet.BarPeriod < 0.5 / 36525.0);
        ReportOptions->ShowBodies();
    }
    ComboBox9->setCurrentIndex(0);
    // Chooses interval C when the verifying percentage is zero, otherwise interval B.
    ComboBox10->setCurrentIndex(VerifyingPercent == 0 ? 3 : 1);
    if (ComboBox7->currentIndex() < 0) ComboBox7->setCurrentIndex(0);
    ApplyCompositeTermColors(&Calc.Distribution);
    Calc.CorrelationValue = EmptyValue;
    // Trading starts at the LBC bar when a profile is known, else at bar 1, and runs to the last
    // bar of the table.
    TradeFirstBar = Profile ? Profile->CalcLBCIndex() : 1;
    TradeLastBar = FindDynamic ? FindDynamic->TableBars() : 0;
    SetViewBars(1, FindDynamic ? FindDynamic->TableBars() : 0);
    DragAnchorX = -1000;
    Trade = TradingResult();
    // The active zones take the program's zigzag settings (and with them the percentage the zone
    // strip names).
    AZIndicator = ZigzagSettings;
    if (FindDynamic) {
        const int n = FindDynamic->TableBars();
        // The marks need one place per bar, with index 0 included, so n bars take n + 1 places.
        // The arrays are sized here because MarkActiveZoneEvents writes into them before
        // CalculateComposite has had a chance to do it.
        if (static_cast<int>(Calc.BarMarks.size()) != n + 1)
            Calc.Resize(n, FindDynamic->TimeSet.BarTimes.Count());
        MarkActiveZoneEvents();
    }
    LineColors = {LineColor,
                  platform::clBlack,
                  platform::RGBColor(0, 128, 0),
                  platform::RGBColor(0, 64, 128),
                  platform::clBlack,
                  platform::clBlack,
                  platform::clBlack};
    // Widths and colours go by the row of the curve list. Row 0, the Box's sum, is drawn with
    // width 2 in the program's line colour.
    LineWidths = {2, 1, 1, 1, 1, 1, 1};
    // Ticks the Box's sum and the window's own term; both target curves start hidden.
    for (int k = 0; k < CheckListBox1->Count(); ++k)
        CheckListBox1->SetChecked(k, k == 0 || k == 2);
    NumInp8->setEnabled(ComboBox11->currentIndex() == 1);
    Label31->setEnabled(ComboBox11->currentIndex() == 1);
    if (FindDynamic) {
        const platform::BusyGuard busy(this);
        CalculateComposite();
        WaitWhileCalculating();
        RunTradingSimulation();
        ShowTargetCaption();
    }
    FillTemplateList();
    NumInp4->SetValue(ManualHarmonic);
    // A whole turn of the Sun divided by the harmonic: 4 gives 365.2422 / 4, about 91.3 days.
    Label17->setText(
        Latin("Period for Sun harmonic=" + DurationToText(0, TropicalYearDays / ManualHarmonic)));
    // The timer starts last, so its handler does not look at lists that are still being filled.
    Timer1->start();
}

// Prepares on the first showing alone. Hiding and showing the window again keeps the user's
// choices and the calculated curves.
void TSS_S22_NewNew::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    if (!prepared_) PrepareForShowing();
}

// --- the service panel and the main chart -----------------------------------------------------------

void TSS_S22_NewNew::CreateServePanel(QWidget* Column)
{
    // A second call keeps the panel that exists, so its ticks survive and no second mouse hook is
    // installed.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    // A click on the panel's colour circle is the window's colour command.
    auto* hook = new MouseHook(ServePanel->Swatch);
    hook->Down = [this](int, int) { SpeedButtonColorClick(); };
    ServePanel->Swatch->installEventFilter(hook);
    ServePanel->show();
}

// Entry 0 keeps its own copy of the colour, and DrawOnChart uses that copy for the Box's sum;
// changing the program's colour alone would leave the curve in the old one.
void TSS_S22_NewNew::SetLineColor(platform::TColor Color)
{
    ApplyLineColor(Color);
    LineColors[0] = Color;
}

// Draws the ticked curves on the main chart. BarAxis decides between the curves given at price
// bars and those on the table's scale, and between the matching ranges of the view; curve, summary
// and range must always be of the same kind.
void TSS_S22_NewNew::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                 int)
{
    if (!FindDynamic) return;
    // Entry is the row in the curve list and selects tick, colour and width alike. An unticked
    // curve returns before anything else is done.
    const auto draw = [&](int Entry, const TDArray& Curve, const TCurveBlocks& Blocks) {
        if (!CheckListBox1->Checked(Entry)) return;
        // Without a view the whole curve is drawn, from 1 on the table's scale and from 0 at price
        // bars. With a view only its visible part is drawn.
        int first = 1, last = Curve.Hi;
        if (View) {
            first = BarAxis ? View->ViewFirstBar : View->ViewFirstIdx;
            last = BarAxis ? View->ViewLastBar : View->ViewLastIdx;
        } else if (BarAxis) {
            first = 0;
        }
        Canvas.pen.Color = LineColors[static_cast<std::size_t>(Entry)];
        Canvas.pen.Width = LineWidths[static_cast<std::size_t>(Entry)];
        DrawCompositeCurve(Canvas, R, Curve, Blocks, first, last);
        // The canvas is shared with the rest of the chart, so the pen goes back to width 1.
        Canvas.pen.Width = 1;
    };
    if (Box) {
        // The Box changes its curves on its own: their summaries are taken at each drawing.
        const auto& b = Box->Box;
        const TDArray& target = BarAxis ? b.TargetOnTimeAxis : b.TargetCurve;
        const TDArray& sum = BarAxis ? b.CompositeOnTimeAxis : b.CompositeCurve;
        TCurveBlocks targetBlocks, sumBlocks;
        // Summarising a curve costs a pass over it, so it is done for ticked entries only; draw
        // leaves the others before touching their empty summaries.
        if (CheckListBox1->Checked(1)) targetBlocks.Build(target);
        if (CheckListBox1->Checked(0)) sumBlocks.Build(sum);
        draw(1, target, targetBlocks);
        draw(0, sum, sumBlocks);
    }
    // Drawn after the Box's curves, so the window's term and target lie on top of them.
    draw(2, BarAxis ? Calc.TermCurveAtPriceBars : Calc.TermCurve, BarAxis ? termPriceBlocks_ : termBlocks_);
    draw(3, BarAxis ? Calc.TargetAtPriceBars : Calc.TargetSeries,
         BarAxis ? targetPriceBlocks_ : targetBlocks_);
}

bool TSS_S22_NewNew::IsShownOnChart() const
{
    // Before CreateServePanel has run there is no panel, and the model counts as not shown.
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TSS_S22_NewNew::GetServePanel()
{
    return ServePanel;
}

bool TSS_S22_NewNew::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

// --- messages ---------------------------------------------------------------------------------------

void TSS_S22_NewNew::OnLbcMoved()
{
    // Recalculates only when the LBC has reached another bar; moving it within the same bar
    // changes nothing. The Box's terms are recomputed as well if its check box asks for it.
    if (!Profile) return;
    const int bar = Profile->FindLastBarBeforeLBC();
    if (bar == LastLBCBar) return;
    Recalculate(true);
    Recalculate(false);
    if (Box && CheckBox14->isChecked()) Box->RecomputeTerms();
    LastLBCBar = bar;
}

void TSS_S22_NewNew::closeEvent(QCloseEvent* event)
{
    // The window owns the Box, so it refuses to close while the Box is still working.
    if (Box && Box->LongActionRunning()) {
        event->ignore();
        return;
    }
    TPredictorForm::closeEvent(event);
}

void TSS_S22_NewNew::CloseForNewHistory()
{
    // While work is under way the wish to close is only noted; Recalculate takes it up again when
    // it has finished and nothing holds the guard.
    if (platform::BusyGuard::IsBusy(this) || (Box && Box->LongActionRunning())) {
        closeWhenIdle_ = true;
        return;
    }
    closeWhenIdle_ = false;
    // The price history this window computed on is gone: nothing is drawn from it any more.
    FindDynamic = nullptr;
    close();
}

// Translates the program's messages into the window's own actions. A message handled here ends
// with a return; the remaining ones go to the base class.
void TSS_S22_NewNew::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_REPAINT_CHARTS:
    case platform::WM_PRICE_RECORDS_ADDED:
        PaintBox2->update();
        return;
    // The price data is about to be released, so the window must let go of the series, at once or
    // as soon as its work is done.
    case platform::WM_DATA_RELEASED:
        CloseForNewHistory();
        return;
    case platform::WM_MODEL_WINDOWS:
        if (wParam == platform::MODEL_WINDOWS_VIEW_CHANGED) OnLbcMoved();
        return;
    case WM_IGNORED_1382:
    case WM_IGNORED_1384:
        return;
    case WM_COMPOSITE_TEMPLATES_CHANGED:
        FillTemplateList();
        return;
    case platform::WM_LEVEL_MARK_CHANGED:
        RepaintDiagrams();
        return;
    case WM_APPLY_TRANSPARENCY:
        ApplyTransparency();
        return;
    default:
        TPredictorForm::OnModelMessage(message, wParam, lParam);
    }
}

} // namespace qv

namespace qv {

// --- the Composite Box ------------------------------------------------------------------------------

void TSS_S22_NewNew::BitBtn1Click(bool FromControl)
{
    // There is one Box per window. An existing one is brought to the front if the user asked, and
    // its links to this window's controls are renewed; only without one does the rest of the
    // method create it.
    if (Box) {
        if (FromControl) {
            Box->show();
            Box->raise();
        }
        Box->FlipButton = SpeedButtonFlip;
        Box->WindowGrid = StringGrid1;
        Box->AutoOptimizationBox = CheckBox19;
        Box->OptimizationSettings = OptimizationSettings;
        return;
    }
    auto* box = new TSS_S22NNN_SumNew3(this);
    Box = box;
    box->FlipButton = SpeedButtonFlip;
    box->WindowGrid = StringGrid1;
    box->AutoOptimizationBox = CheckBox19;
    box->PictureQualityBar = nullptr;
    box->setFont(font());
    // The Box calculates on the same profile and series as this window, so both have to be passed
    // before the first term is added.
    box->Box.Profile = Profile;
    box->Box.FindDynamic = FindDynamic;
    box->LbcProfile = Profile;
    box->OptimizationSettings = OptimizationSettings;
    box->MainView = MainView;
    // Lets the Box know this window as the one whose guard it has to respect.
    box->GuardWindow = this;
    box->SetAlphaBlend(255 - ScrollBar1->value());
    box->SpeedButton14->setChecked(false);
    box->SpeedButton14Click();
    PlaceControlAtCursor(box, true, true);
    // A Box created on behalf of another command stays hidden; that command decides whether to
    // show it.
    if (FromControl) box->show();
}

void TSS_S22_NewNew::BitBtn26Click()
{
    // Opening a terms file needs a Box, so a hidden one is created if there is none yet.
    if (!Box) BitBtn1Click(false);
    Box->BitBtn9Click();
}

std::string TSS_S22_NewNew::CoordinateShortName() const
{
    // In the order of the coordinate combo; the first coordinate has an empty name because it is
    // the usual one in a caption. No selection gives the empty name too.
    static const std::array<const char*, 9> names = {"",      "R ASC",    "HELIO",     "DECL",    "GEO LAT",
                                                     "PHASE", "IN MUNDO", "HELIO LAT", "SEDEREAL"};
    const int item = ComboBox5->currentIndex();
    return item >= 0 && item < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(item)] : "";
}

// Builds the heading under which a term appears in the Box. With Sun first, Mars second, the
// difference and the third coordinate, it gives Mars -  Sun  HELIO: the second body comes first.
std::string TSS_S22_NewNew::TermCaption() const
{
    std::string s = CoordinateShortName();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // plain char can give for letters beyond ASCII.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // With the first body twice, the first coordinate and the manual harmonic, the term is a plain
    // cycle of the year and is named by its length. ManualHarmonic = 2 would give half of 365.24
    // days, about 182.6.
    if (ComboBox1->currentIndex() == 0 && ComboBox2->currentIndex() == 0 && ComboBox5->currentIndex() == 0 &&
        ComboBox6->currentIndex() == ManualHarmonicItem) {
        std::string d = DurationToText(0, 365.24219879 / ManualHarmonic);
        for (char& c : d)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return d + " CYCLE";
    }
    const std::string b1 = platform::FromUnicode(ComboBox1->currentText());
    const std::string b2 = platform::FromUnicode(ComboBox2->currentText());
    std::string caption;
    // Equal rows mean a single body, so it is named once, without a sign between.
    if (ComboBox1->currentIndex() != ComboBox2->currentIndex())
        caption = b2 + (SpeedButton16->isChecked() ? " / " : " - ") + " " + b1 + "  " + s;
    else
        caption = b2 + "  " + s;
    if (ComboBox6->currentIndex() > 0) {
        std::string h = platform::FromUnicode(ComboBox6->currentText());
        for (char& c : h)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        caption += "  " + h;
    }
    return caption;
}

std::unique_ptr<composite::TCompTerm> TSS_S22_NewNew::MakeTermFromWindow()
{
    // Makes a self-contained term from the controls as they stand. Settings are copied into it, so
    // later changes in the window do not alter a term already in the Box. The caller becomes its
    // owner, or gets null if the term could not be calculated.
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    auto term = std::make_unique<composite::TCompTerm>(n);
    // The term keeps its own copy of the predictable zones, taken now.
    if (CheckBox9->isChecked() && CheckBox9->isEnabled() && CheckBox12->isChecked() &&
        Calc.ZoneMask.Count() > 0)
        term->SetZoneMask(Calc.ZoneMask);
    term->Header = TermCaption();
    const CompositeSettings s = ReadSettings();
    double orb = 0;
    // A special orb for this pair and coordinate, if one is defined, takes precedence through
    // ForceOrb; otherwise the term keeps to the orbs copied below.
    if (LookupSmoothingOrb(s.Body1, s.Body2, std::max(ComboBox5->currentIndex(), 0), orb, EmptyValue))
        term->ForceOrb = orb;
    term->Context = Context;
    term->VComboBox11ItemIndex = ComboBox11->currentIndex();
    term->VNumInp8Value = static_cast<double>(NumInp8->Value());
    term->Zod = static_cast<std::uint8_t>(CoordinateCodeOfItem(ComboBox5->currentIndex()));
    term->Obj1 = s.Body1;
    term->Obj2 = s.Body2;
    term->TargetIndicator = TargetIndicator;
    term->VHEditMask1Value = HEditMask1->Value();
    term->VHEditMask2Value = HEditMask2->Value();
    term->VHEditMask3Value = HEditMask3->Value();
    term->VHEditMask4Value = HEditMask4->Value();
    term->VHEditMask6Value = HEditMask6->Value();
    term->VComboBox8ItemIndex = ComboBox8->currentIndex();
    term->VHarmonic = HarmonicFromCombo();
    term->VComboBox7ItemIndex = 1;
    term->VSpeedButton16Down = SpeedButton16->isChecked();
    term->VMiddleMoveTwiceFaster = CheckBox13->isChecked();
    term->VSmoothTargetFunction = CheckBox17->isChecked();
    // Without a profile there may be no usable LBC index, so the lowest one handed on is 1.
    const composite::TermEnvironment env = composite::CurrentTermEnvironment(s.LBC, std::max(s.LBCIndex, 1));
    composite::TermEnvironment parts = env;
    // Adds the number of parallel parts to a copy of the environment, just for this calculation.
    parts.Parts = ParallelPartsAvailable();
    if (!term->CalcAstroTerm(FindDynamic, parts)) return nullptr;
    return term;
}

void TSS_S22_NewNew::SpeedButton4Click(bool FromControl)
{
    // A long action works on the Box's list of terms, so none may be added while it runs.
    if (Box && Box->LongActionRunning()) return;
    // The term is made before the Box, so a failed calculation does not leave an empty Box behind.
    auto term = MakeTermFromWindow();
    if (!term) return;
    if (!Box) {
        BitBtn1Click(false);
        if (FromControl) Box->show();
    }
    Box->PictureQualityBar = nullptr;
    // From here on the Box owns the term and the local pointer is empty.
    Box->AddTerm(std::move(term));
    Box->WindowGrid = StringGrid1;
    Box->AutoOptimizationBox = CheckBox19;
    Box->OptimizationSettings = OptimizationSettings;
    if (StringGrid1) StringGrid1->viewport()->update();
    // The Box fitted again after every added term when asked.
    if (Box->Box.Terms.size() >= 2 && CheckBox19->isChecked()) {
        if (platform::BusyGuard::IsBusy(this))
            Box->RunOptimizationNow(); // the variation run holds the guard
        else
            Box->RunOptimization();
    }
}

void TSS_S22_NewNew::SpeedButtonFlipClick()
{
    // The inverse setting is read from the button at each calculation, so this window is
    // recalculated; the Box shares the same button and recomputes its terms as well.
    Recalculate(false);
    if (Box) Box->RecomputeTerms();
}

void TSS_S22_NewNew::ClearTemplateTerms()
{
    TemplateTerms.clear();
}

void TSS_S22_NewNew::ComboBox12Change()
{
    // List and terms are emptied first, so each early return below leaves an empty selection and
    // not the terms of the previous template.
    ListBox3->clear();
    ClearTemplateTerms();
    if (ComboBox12->currentIndex() < 0) return;
    try {
        const std::string file =
            ProgramFolder("DYN") + platform::FromUnicode(ComboBox12->currentText()) + ".cmss_templ";
        const std::filesystem::path path = ProgramPath(file);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        const TSpecIniFile ini{path};
        // The count in the file is compared with the sections really present, Term0, Term1 and so
        // on. If the two do not agree the user is told and nothing is loaded, instead of filling
        // up with terms made of defaults.
        const int declared = ini.ReadInteger("Options", "Count", 0);
        auto section = [](int i) { return "Term" + std::to_string(i); };
        const int terms = FileItemSections(ini, declared, section);
        const TFileCount bounded = BoundFileCount(declared, terms);
        if (bounded.Damaged) {
            platform::ShowMessage(DamagedCountMessage(file, "Count", declared, terms, "terms"));
            return;
        }
        const int count = bounded.Count;
        const int n = FindDynamic ? FindDynamic->TableBars() : 0;
        // Terms are collected here first and handed over after the loop. A damaged item halfway
        // through therefore shows none of them, not a part of the template.
        std::vector<std::unique_ptr<composite::TCompTerm>> read;
        for (int i = 0; i < count; ++i) {
            // Keeps the window responsive while a long template loads.
            platform::ProcessPendingEvents();
            auto term = std::make_unique<composite::TCompTerm>(n);
            // Made before the term is loaded and asked afterwards, so it can tell whether the load
            // found any keys of this section.
            const TItemKeysRead keys(ini, section(i));
            term->LoadTemplateFromIni(section(i), ini);
            if (!keys.Found()) {
                platform::ShowMessage(DamagedItemMessage(file, section(i), "a term"));
                return;
            }
            read.push_back(std::move(term));
        }
        // List row and term are added together, so row k of ListBox3 always belongs to
        // TemplateTerms at k.
        for (auto& term : read) {
            ListBox3->addItem(Latin(term->Header));
            TemplateTerms.push_back(std::move(term));
        }
    } catch (const std::exception&) {
        // a template that cannot be read leaves the list empty
    }
}

} // namespace qv
