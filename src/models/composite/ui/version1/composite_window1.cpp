#include "models/composite/ui/version1/composite_window1.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/picture_output.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/lists/event_equality.hpp"
#include "events/statistics/chi_square.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/painting/view_window.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/ui/box_sum_chart.hpp"
#include "models/composite/ui/colors_dialog.hpp"
#include "models/composite/ui/mouse_hook.hpp"
#include "models/composite/ui/picture_attributes.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/term_curve_export.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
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
#include "prices/descriptor/indicator_kinds.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

using compositeui::ClientRect;
using compositeui::Num;
using compositeui::Orb;
using compositeui::Row;

std::string CaptionOf(const TIndicatorDescriptor& Descriptor)
{
    std::string c;
    IndicatorCaption(Descriptor, c);
    return c;
}

constexpr double Accuracies[] = {0.1, 0.2, 0.5, 1, 2, 5, 6, 10, 12, 15, 20};
constexpr const char* HeaderWords[] = {"", "R ASC", "HELIO", "DECL", "GEO LAT", "PHASE", "IN MUNDO"};

} // namespace

TSS_S22_New::TSS_S22_New(platform::Form* owner) : TAjustXForm(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(CompositeVersion1Caption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(900, 620);
    BuildControls();
    // Creation, in its order.
    NumInp8->SetValue(CompositeMemoryCycles);
    ContextEvent = NeutralContext();
    IndexDescriptor = DefaultRpoDescriptor;
    SpinEdit4->setMaximum(30);
    ShowProbability();
    ReportOptions = new TSS_S22_AddSum1A(this);
    ComboBox11->setCurrentIndex(std::clamp(CompositeBasicInterval, 0, 1));
    ReadCompositeColors();
    IndexPanel->setText(platform::U(CaptionOf(IndexDescriptor)));
    ConnectHandlers();
    FormCreated();
}

TSS_S22_New::~TSS_S22_New()
{
    delete Box.data();
    try {
        WriteCompositeColors();
    } catch (const std::exception&) {
        // The colours are written again with the defaults file; a failure here loses nothing else.
    }
}

void TSS_S22_New::BuildControls()
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    Notebook = Named(new QTabWidget(this), "Notebook");
    top->addWidget(Notebook, 3);

    BuildCompositePage();
    BuildOptionsPage();
    BuildTermsPanel(top);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(300);
}

void TSS_S22_New::BuildCompositePage()
{
    // Page "Composite".
    auto* page = new QWidget(Notebook);
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    CheckBox4 = platform::MakeCheck(page, "CheckBox4", "Show Buy/Sell", false);
    Panel8 = platform::MakeLabel(page, "Panel8", "");
    ComboBox10 = platform::MakeCombo(page, "ComboBox10", {"A", "B", "A+B", "C", "B+C"}, 1);
    SpeedButton18 =
        platform::Checkable(platform::MakeToolButton(page, "SpeedButton18", "R", "Report Panel"), true);
    BitBtn5 = platform::MakeToolButton(page, "BitBtn5", "C", "Color Legend");
    SpeedButtonSaveDeafult = platform::MakeToolButton(page, "SpeedButtonSaveDeafult", "S", "Save as Default");
    SpeedButton33 = platform::MakeToolButton(page, "SpeedButton33", "P", "Print/Copy/Save");
    SpeedButtonHelp = platform::MakeToolButton(page, "SpeedButtonHelp", "?", nullptr);
    SpeedButton14 = platform::MakeToolButton(page, "SpeedButton14", "JPG", nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox4, Panel8, ComboBox10, SpeedButton18, BitBtn5,
                                                      SpeedButtonSaveDeafult, SpeedButton33, SpeedButtonHelp,
                                                      SpeedButton14})
        bar->addWidget(w);
    bar->addStretch(1);
    v->addLayout(bar);
    auto* upper = new QHBoxLayout;
    PaintBox1 = Named(new TFlickerFreePaintBox(page), "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    PaintBox1->setMouseTracking(true);
    upper->addWidget(PaintBox1, 1);
    Animate1 = platform::MakeLabel(page, "Animate1", "...");
    Animate1->hide();
    upper->addWidget(Animate1);
    BuildReportPanel(page);
    upper->addWidget(GroupBox10);
    v->addLayout(upper, 3);
    BuildTimeLine(page);
    v->addWidget(GroupBox3, 2);
    StatusBar1 = Named(new QStatusBar(page), "StatusBar1");
    v->addWidget(StatusBar1);
    Notebook->addTab(page, "Composite");
}

void TSS_S22_New::BuildReportPanel(QWidget* page)
{
    GroupBox10 = Named(new QWidget(page), "GroupBox10");
    auto* report = new QVBoxLayout(GroupBox10);
    BitBtn3 = platform::MakeButton(GroupBox10, "BitBtn3", "Report");
    Panel13 = Named(new QWidget(GroupBox10), "Panel13");
    auto* gauge = new QHBoxLayout(Panel13);
    ProgressBar1 = Named(new QProgressBar(Panel13), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    BitBtn8 = platform::MakeButton(Panel13, "BitBtn8", "Break");
    gauge->addWidget(ProgressBar1, 1);
    gauge->addWidget(BitBtn8);
    ListBox1 = Named(new QListWidget(GroupBox10), "ListBox1");
    report->addWidget(BitBtn3);
    report->addWidget(Panel13);
    Panel13->hide(); // shown while the report runs
    report->addWidget(new QLabel("Results", GroupBox10));
    report->addWidget(ListBox1, 1);
    GroupBox10->hide();
}

void TSS_S22_New::BuildTimeLine(QWidget* page)
{
    GroupBox3 = Named(new QWidget(page), "GroupBox3");
    GroupBox3->setToolTip("Composite (black line)");
    auto* g3 = new QVBoxLayout(GroupBox3);
    PaintBox3 = Named(new TFlickerFreePaintBox(GroupBox3), "PaintBox3");
    PaintBox3->setFixedHeight(16);
    auto* tools = new QHBoxLayout;
    SpeedButton5 =
        platform::Checkable(platform::MakeToolButton(GroupBox3, "SpeedButton5", "|", nullptr), true);
    SpeedButton6 =
        platform::Checkable(platform::MakeToolButton(GroupBox3, "SpeedButton6", "Z", nullptr), true);
    SpeedButton2 =
        platform::Checkable(platform::MakeToolButton(GroupBox3, "SpeedButton2", "$", nullptr), true);
    SpeedButton13 =
        platform::Checkable(platform::MakeToolButton(GroupBox3, "SpeedButton13", "$", nullptr), true);
    compositeui::GroupMouseTools(GroupBox3, {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton13},
                                 SpeedButton6);
    SpeedButton8 = platform::MakeToolButton(GroupBox3, "SpeedButton8", "<>", "All");
    SpeedButton7 = platform::MakeToolButton(GroupBox3, "SpeedButton7", "<->", "Wider");
    SpeedButton9 = platform::MakeToolButton(GroupBox3, "SpeedButton9", ">-<", "Narrower");
    SpeedButton10 = platform::MakeToolButton(GroupBox3, "SpeedButton10", ">>", "Later");
    SpeedButton11 = platform::MakeToolButton(GroupBox3, "SpeedButton11", "<<", "Earlier");
    SpeedButton12 = platform::MakeToolButton(GroupBox3, "SpeedButton12", "P", "Print/Copy/Save");
    SpeedButtonExel = platform::MakeToolButton(GroupBox3, "SpeedButtonExel", "XLS", nullptr);
    SpeedButton17 = platform::MakeToolButton(GroupBox3, "SpeedButton17", "Inf", nullptr);
    SpeedButton15 = platform::MakeToolButton(GroupBox3, "SpeedButton15", "St", nullptr);
    Panel6 = platform::MakeLabel(GroupBox3, "Panel6", "....");
    StaticText1 = platform::MakeLabel(GroupBox3, "StaticText1", "...");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton13,
                                                      SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10,
                                                      SpeedButton11, SpeedButton12, SpeedButtonExel,
                                                      SpeedButton17, SpeedButton15, Panel6, StaticText1})
        tools->addWidget(w);
    tools->addStretch(1);
    PaintBox2 = Named(new TFlickerFreePaintBox(GroupBox3), "PaintBox2");
    PaintBox2->setMinimumHeight(140);
    PaintBox2->setMouseTracking(true);
    PaintBox4 = Named(new TFlickerFreePaintBox(GroupBox3), "PaintBox4");
    PaintBox4->setFixedHeight(6);
    g3->addWidget(PaintBox3);
    g3->addLayout(tools);
    g3->addWidget(PaintBox2, 1);
    g3->addWidget(PaintBox4);
}

void TSS_S22_New::BuildOptionsPage()
{
    // Page "Options".
    auto* options = new QWidget(Notebook);
    auto* ov = new QVBoxLayout(options);
    CheckBox2 = platform::MakeCheck(options, "CheckBox2", "Redraw automatically", true);
    CheckBox5 = platform::MakeCheck(options, "CheckBox5", "Random Test", false);
    ov->addWidget(CheckBox2);
    ov->addWidget(CheckBox5);
    PageControl2 = Named(new QTabWidget(options), "PageControl2");
    ov->addWidget(PageControl2, 1);
    const auto newPage = [this](const char* caption) {
        auto* w = new QWidget(PageControl2);
        PageControl2->addTab(w, caption);
        return std::pair{w, new QGridLayout(w)};
    };
    {
        auto [w, g] = newPage("Basic Interval");
        ComboBox11 = platform::MakeCombo(w, "ComboBox11", {"Use All Points", "Depending on Period"});
        g->addWidget(ComboBox11, 0, 0, 1, 2);
        NumInp8 = Num(w, "NumInp8", 1, 10000, 12, 2);
        Label31 = platform::MakeLabel(w, "Label31", "Cycles (stock market memory)");
        g->addWidget(Label31, 1, 0);
        g->addWidget(NumInp8, 1, 1);
        BitBtn15 = platform::MakeButton(w, "BitBtn15", "OK");
        g->addWidget(BitBtn15, 2, 1);
    }
    {
        auto [w, g] = newPage("Smoothing Orb");
        HEditMask1 = Orb(w, "HEditMask1", 12, 90);
        HEditMask4 = Orb(w, "HEditMask4", 36, 180);
        HEditMask2 = Orb(w, "HEditMask2", 7, 90);
        HEditMask3 = Orb(w, "HEditMask3", 1, 90);
        HEditMask6 = Orb(w, "HEditMask6", 30, 360);
        HEditMask5 = Orb(w, "HEditMask5", 15, 180);
        int r = 0;
        Row(g, r++, "Geo,Helio Longitude, Right Asc,Phase", HEditMask1, w);
        Row(g, r++, "Moon Geo,Right ASc,Phase", HEditMask4, w);
        Row(g, r++, "Declination", HEditMask2, w);
        Row(g, r++, "Geo Latitude", HEditMask3, w);
        Row(g, r++, "In Mundo", HEditMask6, w);
        Row(g, r++, "Numeric Circle ", HEditMask5, w);
        ComboBox4 = Named(new QComboBox(w), "ComboBox4");
        Row(g, r++, "Accuracy", ComboBox4, w);
        BitBtn2 = platform::MakeButton(w, "BitBtn2", "OK");
        g->addWidget(BitBtn2, r, 1);
    }
    {
        auto [w, g] = newPage("Target Function");
        NumInp3 = Num(w, "NumInp3", 0, 1, Alpha, 4);
        Row(g, 0, "Detrended oscillator period (Target Function)=astro period *", NumInp3, w);
        SpeedButton1OptimizeWave = platform::MakeToolButton(w, "SpeedButton1OptimizeWave", "Opt", nullptr);
        g->addWidget(SpeedButton1OptimizeWave, 0, 2);
        CheckBox17 = platform::MakeCheck(w, "CheckBox17", "Smooth Target Function", false);
        g->addWidget(CheckBox17, 1, 0);
        BitBtn7 = platform::MakeButton(w, "BitBtn7", "OK");
        g->addWidget(BitBtn7, 1, 1);
        CheckBox13 = platform::MakeCheck(w, "CheckBox13",
                                         "Middle point moves twice as fast (to exclude 180 deg jumps)", true);
        g->addWidget(CheckBox13, 2, 0, 1, 2);
        ListBox2 = Named(new QListWidget(w), "ListBox2");
        g->addWidget(ListBox2, 3, 0, 1, 3);
    }
    {
        auto [w, g] = newPage("Buy/Sell Strategy");
        NumInp1 = Num(w, "NumInp1", 0, 100, 0, 2);
        Row(g, 0, "Min Spread", NumInp1, w);
        NumInp6 = Num(w, "NumInp6", 0, 100, 1, 2);
        NumInp6->hide();
        BitBtn4 = platform::MakeButton(w, "BitBtn4", "OK");
        g->addWidget(BitBtn4, 1, 1);
    }
    {
        auto [w, g] = newPage("View");
        ComboBox9 = platform::MakeCombo(w, "ComboBox9", {"Min / Max", "0 / Max"});
        Row(g, 0, "Alignment", ComboBox9, w);
        CheckBox3 = platform::MakeCheck(w, "CheckBox3", "Colored Style", true);
        g->addWidget(CheckBox3, 1, 0);
    }
    {
        auto [w, g] = newPage("Active Zones");
        ComboBox3 = platform::MakeCombo(w, "ComboBox3", {"Use All Points", "Depending on Period"});
        g->addWidget(ComboBox3, 0, 0, 1, 2);
        NumInp9 = Num(w, "NumInp9", 2, 100, 7, 0);
        g->addWidget(NumInp9, 1, 1);
        SpinEdit3 = platform::MakeSpin(w, "SpinEdit3", 5, 1000, 30);
        Row(g, 2, "Min Sample Size", SpinEdit3, w);
        NumInp2 = Num(w, "NumInp2", 1, 10, 2.5, 2);
        Row(g, 3, "Critical Chi Sq.", NumInp2, w);
        Label28 = platform::MakeLabel(w, "Label28", "");
        g->addWidget(Label28, 3, 2);
        SpinEdit4 = platform::MakeSpin(w, "SpinEdit4", 1, 100, 20);
        Row(g, 4, "Amount of Control Groups", SpinEdit4, w);
        BitBtn13 = platform::MakeButton(w, "BitBtn13", "OK");
        BitBtn12 = platform::MakeButton(w, "BitBtn12", "OK");
        g->addWidget(BitBtn13, 5, 0);
        g->addWidget(BitBtn12, 5, 1);
    }
    Notebook->addTab(options, "Options");
}

void TSS_S22_New::BuildTermsPanel(QBoxLayout* top)
{
    // The right-hand panel "Terms".
    auto* terms = new QWidget(this);
    Panel3 = terms;
    terms->setObjectName("Panel3");
    auto* tv = new QVBoxLayout(terms);
    tv->addWidget(new QLabel("Terms", terms));
    PageControl1 = Named(new QTabWidget(terms), "PageControl1");
    BuildAnglePage();
    auto* second = new QWidget(PageControl1);
    auto* sv = new QVBoxLayout(second);
    BitBtn11 = platform::MakeButton(second, "BitBtn11", "Recalc", "Recalculate");
    sv->addWidget(BitBtn11);
    PageControl1->addTab(second, "");
    tv->addWidget(PageControl1);
    auto* tg = new QGridLayout;
    int r = 0;
    ComboBox8 = platform::MakeCombo(
        terms, "ComboBox8",
        {"Synodic algorithm", "Auto Adjust", "Simple Index", "Random Value (for testing)"}, 1);
    Row(tg, r++, "Algorithm", ComboBox8, terms);
    IndexPanel = platform::MakeLabel(terms, "IndexPanel", "");
    BitBtn9 = platform::MakeButton(terms, "BitBtn9", "Edit");
    tg->addWidget(new QLabel("Analyzed Index", terms), r, 0);
    tg->addWidget(IndexPanel, r, 1);
    tg->addWidget(BitBtn9, r++, 2);
    CheckBox7 = platform::MakeCheck(terms, "CheckBox7", "Draw Index", false);
    CheckBox6 = platform::MakeCheck(terms, "CheckBox6", "Draw Target", true);
    SpinEdit1 = platform::MakeSpin(terms, "SpinEdit1", 1, 7, 2);
    tg->addWidget(CheckBox7, r, 0);
    tg->addWidget(CheckBox6, r, 1);
    tg->addWidget(SpinEdit1, r++, 2);
    ComboBox7 =
        platform::MakeCombo(terms, "ComboBox7", {"Empty", "Top/Bottom Turning Points", "Strong Up/Down"});
    Row(tg, r++, "Kind", ComboBox7, terms);
    Label29 = platform::MakeLabel(terms, "Label29", "View");
    CheckBox10 = platform::MakeCheck(terms, "CheckBox10", "Points", false);
    CheckBox11 = platform::MakeCheck(terms, "CheckBox11", "AZ", false);
    tg->addWidget(Label29, r, 0);
    tg->addWidget(CheckBox10, r, 1);
    tg->addWidget(CheckBox11, r++, 2);
    BitBtn6 = platform::MakeButton(terms, "BitBtn6", "Zigzag Options");
    tg->addWidget(BitBtn6, r++, 0, 1, 3);
    Panel27 = Named(new QWidget(terms), "Panel27");
    auto* p27 = new QHBoxLayout(Panel27);
    NumInp7 = Num(Panel27, "NumInp7", 0, 100, 2, 2);
    BitBtn14 = platform::MakeButton(Panel27, "BitBtn14", "Ok");
    p27->addWidget(new QLabel("Min Changes", Panel27));
    p27->addWidget(NumInp7);
    p27->addWidget(BitBtn14);
    tg->addWidget(Panel27, r++, 0, 1, 3);
    BitBtn12CTX = platform::MakeButton(terms, "BitBtn12CTX", "Ctx", "Set Context");
    BitBtn16 = platform::MakeButton(terms, "BitBtn16", "No Ctx", "Clear Context");
    tg->addWidget(BitBtn12CTX, r, 0);
    tg->addWidget(BitBtn16, r++, 1);
    SpinEdit2 = platform::MakeSpin(terms, "SpinEdit2", 2, composite1::MaxSplits, 3); // seven distributions
    tg->addWidget(new QLabel("Split on", terms), r, 0);
    tg->addWidget(SpinEdit2, r, 1);
    tg->addWidget(new QLabel("intervals", terms), r++, 2);
    CheckBox9 = platform::MakeCheck(terms, "CheckBox9", "Calculate", true);
    CheckBox12 = platform::MakeCheck(terms, "CheckBox12", "Projection", false);
    CheckBox1 = platform::MakeCheck(terms, "CheckBox1", "Dates", false);
    CheckBox8 = platform::MakeCheck(terms, "CheckBox8", "View Summary", true);
    tg->addWidget(CheckBox9, r, 0);
    tg->addWidget(CheckBox12, r++, 1);
    tg->addWidget(CheckBox1, r, 0);
    tg->addWidget(CheckBox8, r++, 1);
    Panel11 = platform::MakeLabel(terms, "Panel11", "Predictable");
    Image4 = Named(new QLabel(terms), "Image4");
    Panel11->hide();
    Image4->hide();
    tg->addWidget(Panel11, r, 0);
    tg->addWidget(Image4, r++, 1);
    tv->addLayout(tg);
    tv->addStretch(1);
    top->addWidget(terms, 1);
}

void TSS_S22_New::BuildAnglePage()
{
    auto* angle = new QWidget(PageControl1);
    auto* ag = new QGridLayout(angle);
    ComboBox2 = Named(new QComboBox(angle), "ComboBox2");
    ComboBox1 = Named(new QComboBox(angle), "ComboBox1");
    SpeedButton16 = platform::Checkable(
        platform::MakeToolButton(angle, "SpeedButton16", "-", "- planets difference: / mid-point "), true);
    ComboBox5 = platform::MakeCombo(angle, "ComboBox5", {});
    for (const char* c : composite1::CoordinateNames)
        ComboBox5->addItem(QString::fromLatin1(c));
    ComboBox5->setCurrentIndex(0);
    ComboBox6 = Named(new QComboBox(angle), "ComboBox6");
    SpeedButton4 = platform::MakeToolButton(angle, "SpeedButton4", "+", "Add ONE Term to Composite Box");
    SpeedButton4->setEnabled(false);
    BitBtn1 = platform::MakeButton(angle, "BitBtn1", "Box", "Composite Box");
    ag->addWidget(ComboBox2, 0, 0);
    ag->addWidget(SpeedButton16, 0, 1);
    ag->addWidget(ComboBox1, 0, 2);
    ag->addWidget(ComboBox5, 1, 0);
    ag->addWidget(ComboBox6, 1, 2);
    ag->addWidget(SpeedButton4, 2, 0);
    ag->addWidget(BitBtn1, 2, 2);
    PageControl1->addTab(angle, "Angle Between ...");
}

void TSS_S22_New::ConnectHandlers()
{
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& Canvas) {
        const composite1::TermSettings s = ReadSettings();
        LastTermDiagram =
            composite1::PaintTermDiagram(DiagramState(s), Canvas, ClientRect(w), true, true, false);
    };
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& Canvas) {
        composite1::PaintCompositeDiagram1(CompositeState(), Canvas, ClientRect(w));
        if (DragAnchorX != -1000)
            Canvas.DrawFocusRect(std::min(DragAnchorX, DragX), std::min(DragAnchorY, DragY),
                                 std::max(DragAnchorX, DragX), std::max(DragAnchorY, DragY));
    };
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& Canvas) {
        composite1::PaintCaptionBand(Calc.TradeStatsText, Canvas, ClientRect(w));
    };
    PaintBox4->OnPaint = [this](QWidget* w, platform::Canvas& Canvas) {
        composite1::PaintScrollBand(CompositeState(), Canvas, ClientRect(w));
    };
    auto* box2 = new MouseHook(PaintBox2);
    box2->Down = [this](int X, int Y) { PaintBox2MouseDown(X, Y); };
    box2->Move = [this](int X, int Y) { PaintBox2MouseMove(X, Y); };
    box2->Up = [this](int X, int Y) { PaintBox2MouseUp(X, Y); };
    PaintBox2->installEventFilter(box2);
    auto* box1 = new MouseHook(PaintBox1);
    box1->Move = [this](int X, int) { PaintBox1MouseMove(X); };
    PaintBox1->installEventFilter(box1);

    const auto recalc = [this] { Recalculate(false); };
    const auto remark = [this] { Recalculate(true); };
    // The OK buttons act only on numbers their boxes accept.
    const auto full = [this] {
        if (CheckNumberInputs(this)) FullRecalculation();
    };
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox5, ComboBox6, ComboBox8, ComboBox9})
        connect(c, &QComboBox::activated, this, recalc);
    connect(SpeedButton16, &QToolButton::clicked, this, [this] {
        SpeedButton16->setText(SpeedButton16->isChecked() ? "/" : "-");
        {
            platform::BusyGuard guard(this);
            if (!guard) return;
            platform::ProcessPendingEvents();
        }
        Recalculate(false);
    });
    for (QCheckBox* c : {CheckBox5, CheckBox13, CheckBox9, CheckBox12})
        connect(c, &QCheckBox::clicked, this, recalc);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, recalc);
    connect(ComboBox7, &QComboBox::activated, this, remark);
    connect(SpinEdit4, &QSpinBox::valueChanged, this, remark);
    connect(BitBtn14, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) Recalculate(true);
    });
    for (QPushButton* b : {BitBtn11, BitBtn15, BitBtn2, BitBtn12, BitBtn13})
        connect(b, &QPushButton::clicked, this, full);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!prepared_) return;
        platform::BusyGuard guard(this);
        if (!guard) return;
        Calc.CalcTerm(FindDynamic, ReadSettings());
        CurvesChanged();
        WaitWhileBusy();
        Evaluate();
        RepaintAll();
    });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] {
        if (CheckBox4->isChecked()) Evaluate();
        PaintBox2->update();
        PaintBox4->update();
    });
    connect(ComboBox10, &QComboBox::activated, this, [this] {
        Calc.ShowCorrelation(ReadSettings());
        Panel8->setText(platform::U(Calc.CorrelationText));
    });
    connect(SpeedButton18, &QToolButton::toggled, GroupBox10, &QWidget::setVisible);
    connect(ComboBox11, &QComboBox::activated, this, [this] {
        const bool period = ComboBox11->currentIndex() == 1;
        NumInp8->setEnabled(period);
        Label31->setEnabled(period);
        PaintBox1->update();
    });
    for (QCheckBox* c : {CheckBox10, CheckBox11, CheckBox1, CheckBox8})
        connect(c, &QCheckBox::clicked, PaintBox1, qOverload<>(&QWidget::update));
    for (QCheckBox* c : {CheckBox7, CheckBox6})
        connect(c, &QCheckBox::clicked, this, [this] {
            PaintBox2->update();
            PaintBox4->update();
        });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        PaintBox2->update();
        PaintBox4->update();
    });
    connect(CheckBox3, &QCheckBox::clicked, this, &TSS_S22_New::RepaintAll);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) Evaluate();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) BitBtn7Click();
    });
    connect(SpeedButton1OptimizeWave, &QToolButton::clicked, this,
            &TSS_S22_New::SpeedButton1OptimizeWaveClick);
    connect(SpeedButton8, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton8Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton7Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton9Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton10Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton11Click);
    connect(SpeedButton17, &QToolButton::clicked, this,
            [this] { ShowInfoList("Buy/Sell Prices", Calc.TradeLines, "Courier New"); });
    connect(BitBtn8, &QPushButton::clicked, this, &TSS_S22_New::BitBtn8Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TSS_S22_New::BitBtn3Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TSS_S22_New::BitBtn9Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TSS_S22_New::BitBtn6Click);
    connect(BitBtn12CTX, &QPushButton::clicked, this, &TSS_S22_New::BitBtn12CTXClick);
    connect(BitBtn16, &QPushButton::clicked, this, &TSS_S22_New::BitBtn16Click);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(true); });
    connect(SpeedButtonExel, &QToolButton::clicked, this, &TSS_S22_New::ExcelClick);
    connect(SpeedButton15, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton15Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton14Click);
    connect(SpeedButton33, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton33Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton12Click);
    connect(BitBtn5, &QToolButton::clicked, this, &TSS_S22_New::ColorLegendClick);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, &TSS_S22_New::SpeedButtonHelpClick);
    connect(SpeedButtonSaveDeafult, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        menu.setObjectName("PopupMenu1");
        QAction* save = menu.addAction("Save as Default");
        save->setObjectName("Save1");
        QAction* component = menu.addAction("Save as QV Component");
        component->setObjectName("SaveasQVComponent1");
        connect(save, &QAction::triggered, this, &TSS_S22_New::SaveDefaultClick);
        connect(component, &QAction::triggered, this, &TSS_S22_New::SaveComponentClick);
        menu.exec(QCursor::pos());
    });
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The report's records arrive with the report run; a line without one is not a term.
        const int row = ListBox1->row(item);
        if (row < 0 || row >= static_cast<int>(ResultTerms.size()) ||
            !ResultTerms[static_cast<std::size_t>(row)])
            return;
        const composite::TCompTerm& t = *ResultTerms[static_cast<std::size_t>(row)];
        SelectResultTerm(t.Zod, t.Obj1, t.Obj2, t.VHarmonic);
    });
    connect(Timer1, &QTimer::timeout, this, &TSS_S22_New::Timer1Timer);
    Timer1->start();
}

// --- settings and the calculation ------------------------------------------------------------------

composite1::TermSettings TSS_S22_New::ReadSettings() const
{
    composite1::TermSettings s;
    s.BodyA = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toInt() : 0;
    s.BodyB = ComboBox2->currentData().isValid() ? ComboBox2->currentData().toInt() : 0;
    s.CoordinateItem = std::max(ComboBox5->currentIndex(), 0);
    s.HarmonicItem = std::max(ComboBox6->currentIndex(), 0);
    s.Midpoint = SpeedButton16->isChecked();
    s.DoubleMidpoint = CheckBox13->isChecked();
    s.OrbMain = HEditMask1->Value();
    s.OrbMoon = HEditMask4->Value();
    s.OrbDecl = HEditMask2->Value();
    s.OrbLat = HEditMask3->Value();
    s.OrbInMundo = HEditMask6->Value();
    s.AccuracyItem = std::max(ComboBox4->currentIndex(), 0);
    s.Index = IndexDescriptor;
    s.Algorithm = ComboBox8->currentIndex();
    s.Alpha = Alpha;
    s.SmoothTarget = CheckBox17->isChecked();
    s.RandomTest = CheckBox5->isChecked();
    s.TrainingMode = ComboBox11->currentIndex();
    s.Cycles = static_cast<double>(NumInp8->Value());
    s.Split = SpinEdit2->value();
    s.Calculate = CheckBox9->isChecked();
    s.Projection = CheckBox12->isChecked();
    s.Context = ContextEvent;
    s.HasContext = !EventsEqual(ContextEvent, NeutralContext());
    s.ZeroMax = ComboBox9->currentIndex() == 1;
    s.CorrelationItem = std::max(ComboBox10->currentIndex(), 0);
    s.ShowBuySell = CheckBox4->isChecked();
    s.MinSpread = static_cast<double>(NumInp1->Value());
    s.SignalFirst = SignalFirst;
    s.SignalLast = SignalLast;
    s.ZoneKind = std::max(ComboBox7->currentIndex(), 0);
    s.MinChanges = static_cast<double>(NumInp7->Value());
    s.ControlGroups = SpinEdit4->value();
    s.CriticalChiSquare = static_cast<double>(NumInp2->Value());
    s.MinSampleSize = SpinEdit3->value();
    s.Zigzag = ZigzagDescriptor;
    s.ManualHarmonic = ManualHarmonic;
    if (Profile) {
        s.LBC = Profile->GetLBC();
        s.LBCIndex = Profile->CalcLBCIndex();
        s.TestBorderIndex = Profile->CalcTestBorderIndex();
    }
    return s;
}

void TSS_S22_New::WaitWhileBusy()
{
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
}

void TSS_S22_New::CalculateTerm(bool Remark)
{
    if (!FindDynamic) return;
    ++CalculationCount;
    Animate1->show();
    composite1::TermSettings s = ReadSettings();
    if (Remark) Calc.MarkTurningPoints(*FindDynamic, s);
    Calc.CalcTerm(FindDynamic, s);
    CurvesChanged();
    WaitWhileBusy();
    Calc.Evaluate(FindDynamic, s);
    Panel8->setText(platform::U(Calc.CorrelationText));
    Animate1->hide();
}

void TSS_S22_New::Recalculate(bool Remark)
{
    const int item = ComboBox5->currentIndex();
    if (item >= 3) {
        const QSignalBlocker block(ComboBox6);
        ComboBox6->setCurrentIndex(0);
    }
    ComboBox6->setEnabled(item <= 2);
    if (CheckBox2->isChecked()) {
        platform::BusyGuard guard(this);
        if (!guard) return; // a calculation is under way: this press is refused
        CalculateTerm(Remark);
        ShowTargetText();
        PaintBox4->update();
        PaintBox2->update();
        PaintBox3->update();
    }
    PaintBox1->update();
}

void TSS_S22_New::FullRecalculation()
{
    {
        platform::BusyGuard guard(this);
        if (!guard) return;
        CalculateTerm(true);
        ShowTargetText();
    }
    RepaintAll();
}

void TSS_S22_New::CurvesChanged()
{
    TermBlocks.Build(Calc.TermCurve);
    TargetBlocks.Build(Calc.IndexSeries);
}

void TSS_S22_New::ShowTargetText()
{
    StatusBar1->showMessage(platform::U(Calc.ShowTargetText(ReadSettings())));
}

void TSS_S22_New::Evaluate()
{
    if (!FindDynamic) return;
    Calc.Evaluate(FindDynamic, ReadSettings());
    Panel8->setText(platform::U(Calc.CorrelationText));
    PaintBox2->update();
    PaintBox3->update();
}

void TSS_S22_New::RepaintAll()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PaintBox1, PaintBox2, PaintBox3, PaintBox4})
        if (w->isVisible()) w->update();
}

// --- showing ---------------------------------------------------------------------------------------

void TSS_S22_New::showEvent(QShowEvent* event)
{
    TAjustXForm::showEvent(event);
    if (!prepared_) PrepareForShowing();
}

void TSS_S22_New::PrepareForShowing()
{
    prepared_ = true;
    ComboBox3->setCurrentIndex(1);
    Calc.MarkCount = 0;
    Calc.Correlation = EmptyValue;
    NumInp3->SetValue(Alpha);
    ComboBox4->clear();
    for (double a : Accuracies)
        ComboBox4->addItem(platform::U(AngleToText(1, a)));
    ComboBox4->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(1);
    ApplyCompositeTermColors(&Calc.MainDistribution);
    ApplyCompositeClusteringColors(&Calc.TopsDistribution, &Calc.BottomsDistribution);
    for (QComboBox* c : {ComboBox2, ComboBox1}) {
        const QSignalBlocker block(c);
        c->clear();
        for (int b = 0; b < ChartSlotCount; ++b)
            c->addItem(compositeui::SymbolLine(c, BodyGlyphs[static_cast<std::size_t>(b)]), b);
        c->setCurrentIndex(0);
    }
    ComboBox5->setCurrentIndex(0);
    {
        const QSignalBlocker block(ComboBox6);
        ComboBox6->clear();
        for (int i = 0; i < 74; ++i)
            ComboBox6->addItem(platform::U(composite1::HarmonicItemText(i)));
        ComboBox6->setCurrentIndex(0);
    }
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    Calc.Resize(n);
    ViewFirstBar = 1;
    ViewLastBar = n;
    if (FindDynamic) {
        ViewFirstT = FindDynamic->TMin;
        ViewLastT = FindDynamic->TMax;
    }
    SignalFirst = Profile ? std::max(Profile->CalcLBCIndex(), 1) : 1;
    SignalLast = n;
    DragAnchorX = -1000;
    ComboBox9->setCurrentIndex(0);
    ComboBox10->setCurrentIndex(VerifyingPercent == 0 ? 3 : 1);
    ZigzagDescriptor = ZigzagSettings;
    ComboBox7->setCurrentIndex(0);
    BodySet.reset();
    if (FindDynamic)
        for (int b = 0; b < ChartSlotCount; ++b)
            if ((b <= 14 || b == 30) && FindDynamic->BodyFlags[static_cast<std::size_t>(b)] == 1)
                BodySet.set(static_cast<std::size_t>(b));
    if (ReportOptions) {
        std::vector<std::string> harmonics;
        for (int i = 0; i < ComboBox6->count(); ++i)
            harmonics.push_back(platform::FromUnicode(ComboBox6->itemText(i)));
        ReportOptions->SetHarmonics(harmonics);
        ReportOptions->BodySet = &BodySet;
        ReportOptions->FindDynamic = FindDynamic;
    }
    {
        platform::BusyGuard guard(this);
        if (guard && FindDynamic) {
            const composite1::TermSettings s = ReadSettings();
            Calc.MarkTurningPoints(*FindDynamic, s);
            Calc.CalcTerm(FindDynamic, s);
            CurvesChanged();
            WaitWhileBusy();
            Calc.TradeStatsText.clear();
            Calc.Evaluate(FindDynamic, s);
            Panel8->setText(platform::U(Calc.CorrelationText));
            ShowTargetText();
            ++CalculationCount;
        }
    }
    RepaintAll();
}

// --- messages --------------------------------------------------------------------------------------

void TSS_S22_New::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_REPAINT_CHARTS:
        PaintBox2->update();
        return;
    case platform::WM_DATA_RELEASED:
        CloseForNewHistory();
        return;
    case platform::WM_MODEL_WINDOWS:
        if (wParam == 1001) Recalculate(true);
        return;
    case platform::WM_LEVEL_MARK_CHANGED:
        PaintBox1->update();
        PaintBox4->update();
        PaintBox2->update();
        return;
    default:
        TAjustXForm::OnMessage(message, wParam, lParam);
    }
}

void TSS_S22_New::CloseForNewHistory()
{
    // A calculation or the report under way ends first (it still holds the old history); the window
    // closes right after it.
    if (platform::BusyGuard::IsBusy(this)) {
        QTimer::singleShot(0, this, [this] { CloseForNewHistory(); });
        return;
    }
    FindDynamic = nullptr;
    close();
}

// --- the timer, the probability and the term tools -------------------------------------------------

void TSS_S22_New::Timer1Timer()
{
    SpeedButton4->setEnabled(Calc.TermValid);
    Panel11->setVisible(Calc.SplitsAgree);
    Image4->setVisible(Calc.SplitsAgree);
    const int kind = ComboBox7->currentIndex();
    BitBtn6->setVisible(kind == 1);
    Panel27->setVisible(kind == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{Label29, CheckBox10, CheckBox11})
        w->setEnabled(kind != 0);
    if (NumInp2->hasFocus()) {
        bool ok = false;
        const double x = NumInp2->text().toDouble(&ok);
        if (ok) Label28->setText(platform::U(ProbabilityText(x)));
    }
}

std::string TSS_S22_New::ProbabilityText(double Critical)
{
    return "Probab=" + FloatToFixedText(5, 2, (1 - ChiSquarePValue(Critical)) * 100) + "%";
}

void TSS_S22_New::ShowProbability()
{
    Label28->setText(platform::U(ProbabilityText(static_cast<double>(NumInp2->Value()))));
}

void TSS_S22_New::BitBtn9Click()
{
    TIndicatorDescriptor index = IndexDescriptor;
    if (ExecuteStockIndexDialog(index, nullptr)) {
        IndexDescriptor = index;
        const int algorithm = IndicatorIsOscillator(IndexDescriptor) ? 2 : 1;
        ComboBox8->setCurrentIndex(algorithm);
        platform::ProcessPendingEvents();
        Recalculate(true);
    }
    IndexPanel->setText(platform::U(CaptionOf(IndexDescriptor)));
}

void TSS_S22_New::BitBtn6Click()
{
    TIndicatorDescriptor zigzag = ZigzagSettings;
    if (!EditZigzagIndicator(font(), zigzag, nullptr, FindDynamic ? FindDynamic->TimeSet.Count() + 1 : 1))
        return;
    ZigzagSettings = zigzag;
    ZigzagDescriptor = zigzag;
    platform::ProcessPendingEvents();
    Recalculate(true);
    platform::ProcessPendingEvents();
}

void TSS_S22_New::BitBtn12CTXClick()
{
    std::string name;
    if (EditEventsModel(ContextEvent, name, 255, false)) Recalculate(true);
}

void TSS_S22_New::BitBtn16Click()
{
    ContextEvent = NeutralContext();
    Recalculate(true);
}

void TSS_S22_New::BitBtn8Click()
{
    BreakFlag = true;
    WaitWhileBusy();
}

int TSS_S22_New::HarmonicItemOf(double H, double Manual)
{
    static constexpr double fractions[] = {1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4,
                                           1.0 / 5, 2.0 / 5, 3.0 / 5, 4.0 / 5};
    for (int k = 0; k < 9; ++k)
        if (std::fabs(H - fractions[k]) < 1e-5) return 64 + k;
    if (std::fabs(H - Manual) < 1e-5) return 73;
    return std::clamp(static_cast<int>(std::nearbyint(H)) - 1, 0, 63);
}

void TSS_S22_New::SelectResultTerm(int Kind, int BodyA, int BodyB, double H)
{
    int item = 0;
    switch (Kind) {
    case 1:
        item = 1;
        break;
    case 2:
        item = 2;
        break;
    case 4:
        item = 4;
        break;
    case 5:
        item = 3;
        break;
    case 7:
        item = 5;
        break;
    case 8:
        item = 6;
        break;
    default:
        item = 0;
    }
    ComboBox5->setCurrentIndex(item);
    for (auto [combo, body] : {std::pair{ComboBox1, BodyA}, std::pair{ComboBox2, BodyB}}) {
        const int i = combo->findData(body);
        if (i >= 0) combo->setCurrentIndex(i);
    }
    ComboBox6->setCurrentIndex(HarmonicItemOf(H, ManualHarmonic));
    Recalculate(false);
}

// --- the views of the painters ---------------------------------------------------------------------

composite1::TermDiagramState TSS_S22_New::DiagramState(const composite1::TermSettings& Settings) const
{
    composite1::TermDiagramState st;
    st.Calc = &Calc;
    st.Settings = &Settings;
    st.Series = FindDynamic;
    st.Mark = &LevelMark;
    st.Page = PageControl1->currentIndex();
    st.ViewSummary = CheckBox8->isChecked();
    st.ColoredStyle = CheckBox3->isChecked();
    st.Dates = CheckBox1->isChecked();
    st.Points = CheckBox10->isChecked();
    st.AZ = CheckBox11->isChecked();
    st.CalculateEnabled = CheckBox9->isEnabled();
    st.IndicatorCaption = CaptionOf(IndexDescriptor);
    st.ZigzagPercent = ZigzagDescriptor.ZzPercent;
    return st;
}

composite1::CompositeDiagramState TSS_S22_New::CompositeState() const
{
    composite1::CompositeDiagramState st;
    st.Calc = &Calc;
    st.Series = FindDynamic;
    st.Profile = Profile;
    st.ViewFirstBar = ViewFirstBar;
    st.ViewLastBar = ViewLastBar;
    st.ViewFirstT = ViewFirstT;
    st.ViewLastT = ViewLastT;
    st.SignalFirst = SignalFirst;
    st.SignalLast = SignalLast;
    st.LineWidth = SpinEdit1->value();
    st.ShowBuySell = CheckBox4->isChecked();
    st.DrawIndex = CheckBox7->isChecked();
    st.DrawTarget = CheckBox6->isChecked();
    st.TermBlocks = &TermBlocks;
    st.TargetBlocks = &TargetBlocks;
    return st;
}

// --- the view range and the mouse ------------------------------------------------------------------

void TSS_S22_New::SetView(int First, int Last)
{
    ViewFirstBar = First;
    ViewLastBar = Last;
    if (FindDynamic) {
        const int n = std::max(FindDynamic->TableBars(), 1);
        const auto at = [&](int i) {
            return n <= 1 ? FindDynamic->TMin
                          : static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, n, i));
        };
        ViewFirstT = at(First);
        ViewLastT = at(Last);
    }
    PaintBox2->update();
    PaintBox4->update();
}

void TSS_S22_New::SpeedButton8Click()
{
    SetView(1, FindDynamic ? FindDynamic->TableBars() : 0);
}

namespace {

void Step(TSS_S22_New& W, ViewStep S)
{
    int first = W.ViewFirstBar, last = W.ViewLastBar;
    if (StepViewWindow(S, first, last, W.FindDynamic ? W.FindDynamic->TableBars() : 0, 3))
        W.SetView(first, last);
}

} // namespace

void TSS_S22_New::SpeedButton7Click()
{
    Step(*this, ViewStep::Widen);
}
void TSS_S22_New::SpeedButton9Click()
{
    Step(*this, ViewStep::Narrow);
}
void TSS_S22_New::SpeedButton10Click()
{
    Step(*this, ViewStep::Forward);
}
void TSS_S22_New::SpeedButton11Click()
{
    Step(*this, ViewStep::Back);
}

void TSS_S22_New::PaintBox1MouseMove(int X)
{
    const TRect plot = Calc.MainDistribution.PlotRect;
    if (plot.Right <= plot.Left) return;
    const double v = Calc.MainDistribution.RangeLow() +
                     (X - plot.Left) *
                         (Calc.MainDistribution.RangeHigh() - Calc.MainDistribution.RangeLow()) /
                         (plot.Right - plot.Left);
    const int a = Calc.BodyA, b = Calc.BodyB;
    std::string text;
    if (a == b && PairAllowedInCoordSystem(a, a, Calc.Kind))
        text = ZodiacPositionToText(5, v);
    else if (a == b)
        text = LatitudeToText(1, v);
    else
        text = AngleToText(1, v);
    Panel6->setText(compositeui::SymbolLine(Panel6, text));
}

void TSS_S22_New::PaintBox2MouseDown(int X, int Y)
{
    DragAnchorX = DragX = X;
    DragAnchorY = DragY = Y;
}

void TSS_S22_New::PaintBox2MouseMove(int X, int Y)
{
    if (DragAnchorX != -1000) {
        DragX = X;
        DragY = Y;
        PaintBox2->update(); // the focus rectangle is an overlay of the paint
    }
    SetView(ViewFirstBar, ViewLastBar);
    const int w = std::max(PaintBox2->width(), 1);
    ChartCursorMoment = ViewFirstT + (ViewLastT - ViewFirstT) * X / w;
    if (FindDynamic)
        StaticText1->setText(platform::U(
            FindDynamic->TimeSet.DateTimeTextFull(0, false, false, false, false, ChartCursorMoment)));
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

void TSS_S22_New::PaintBox2MouseUp(int X, int)
{
    if (DragAnchorX == -1000) return;
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    const int w = std::max(PaintBox2->width(), 1);
    const auto momentAt = [&](int x) { return ViewFirstT + (ViewLastT - ViewFirstT) * x / w; };
    const auto barAt = [&](int x) {
        return ViewFirstBar +
               static_cast<int>(std::lround(static_cast<double>(ViewLastBar - ViewFirstBar) * x / w));
    };
    const bool computed = FindDynamic && FindDynamic->TableComputed;
    if (SpeedButton5->isChecked()) {
        if (std::abs(X - DragAnchorX) < 5) {
            if (computed) {
                LevelMark.Value = momentAt(X);
                LevelMark.Index = FindDynamic->ScaleIndexOfT(LevelMark.Value);
                platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
            }
        } else {
            LevelMark.Value = EmptyValue;
            LevelMark.Index = -1;
            int first = 0, last = 0;
            OrderedBarRange(barAt(DragAnchorX), barAt(X), n, first, last);
            LevelMark.First = first;
            LevelMark.Last = last;
            if (computed) {
                platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
                platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
            }
        }
    } else {
        int b1 = 0, b2 = 0;
        OrderedBarRange(barAt(DragAnchorX), barAt(X), n, b1, b2);
        if (b2 - b1 > 1) {
            if (SpeedButton6->isChecked() || SpeedButton13->isChecked()) SetView(b1, b2);
            if (SpeedButton2->isChecked() || SpeedButton13->isChecked()) {
                SignalFirst = b1;
                SignalLast = b2;
                Evaluate();
            }
            PaintBox2->update();
            PaintBox4->update();
        }
    }
    DragAnchorX = -1000;
    PaintBox2->update();
}

// --- Box terms and the wave optimisation -----------------------------------------------------------

void TSS_S22_New::BitBtn1Click(bool Show)
{
    if (!Box) {
        Box = new TSS_S22NNN_SumNew1;
        Box->setFont(font());
        Box->Link(FindDynamic, Profile);
    }
    if (Show) Box->show();
}

std::string TSS_S22_New::CoordinateHeaderWord() const
{
    const int item = ComboBox5->currentIndex();
    return item >= 0 && item < 7 ? HeaderWords[item] : "";
}

std::string TSS_S22_New::TermHeaderText() const
{
    if (PageControl1->currentIndex() != 0) return {};
    // The bodies' glyph codes, which the results and the Box's list draw in the symbol font.
    const auto glyph = [](const QComboBox* C) {
        const int b = C->currentData().isValid() ? C->currentData().toInt() : -1;
        return b >= 0 && b < ChartSlotCount ? BodyGlyphs[static_cast<std::size_t>(b)] : std::string();
    };
    const std::string L = glyph(ComboBox2);
    const std::string R = glyph(ComboBox1);
    const std::string W = CoordinateHeaderWord();
    std::string h;
    if (ComboBox1->currentIndex() == ComboBox2->currentIndex())
        h = L + "  " + W;
    else
        h = L + (SpeedButton16->isChecked() ? " / " : " - ") + " " + R + "  " + W;
    if (ComboBox6->currentIndex() > 0) h += "  " + platform::FromUnicode(ComboBox6->currentText());
    return h.substr(0, 255);
}

std::unique_ptr<composite::TCompTerm> TSS_S22_New::MakeBoxTerm()
{
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    auto term = std::make_unique<composite::TCompTerm>(n);
    term->Rules = composite::TermRules::Version1;
    if (CheckBox9->isChecked() && CheckBox9->isEnabled() && CheckBox12->isChecked() &&
        Calc.PredictableZoneMask.Count() > 0)
        term->SetZoneMask(Calc.PredictableZoneMask);
    term->Header = TermHeaderText();
    if (PageControl1->currentIndex() != 0) return term;
    const composite1::TermSettings s = ReadSettings();
    term->Context = ContextEvent;
    term->VComboBox11ItemIndex = ComboBox11->currentIndex();
    term->VNumInp8Value = static_cast<double>(NumInp8->Value());
    term->Zod = static_cast<std::uint8_t>(composite1::CoordinateKindOfItem(s.CoordinateItem));
    term->Obj1 = s.BodyA;
    term->Obj2 = s.BodyB;
    term->TargetIndicator = IndexDescriptor;
    term->VHEditMask1Value = HEditMask1->Value();
    term->VHEditMask2Value = HEditMask2->Value();
    term->VHEditMask3Value = HEditMask3->Value();
    term->VHEditMask4Value = HEditMask4->Value();
    term->VHEditMask6Value = HEditMask6->Value();
    term->VComboBox8ItemIndex = ComboBox8->currentIndex();
    term->VHarmonic = composite1::HarmonicOfItem(s.HarmonicItem, ManualHarmonic);
    term->VComboBox7ItemIndex = 1;
    term->VSpeedButton16Down = SpeedButton16->isChecked();
    term->VMiddleMoveTwiceFaster = CheckBox13->isChecked();
    term->VSmoothTargetFunction = CheckBox17->isChecked();
    const composite::TermEnvironment env = composite::CurrentTermEnvironment(s.LBC, s.LBCIndex);
    if (!FindDynamic || !term->CalcAstroTerm(FindDynamic, env)) return nullptr;
    return term;
}

void TSS_S22_New::SpeedButton4Click(bool Show)
{
    std::unique_ptr<composite::TCompTerm> term = MakeBoxTerm();
    if (!term) return;
    if (!Box) BitBtn1Click(Show);
    if (ReportOptions) Box->PictureQuality = ReportOptions->ScrollBar1->value();
    Box->AddTerm(std::move(term));
}

void TSS_S22_New::BitBtn7Click()
{
    Alpha = static_cast<double>(NumInp3->Value());
    {
        platform::BusyGuard guard(this);
        if (!guard) return;
        if (FindDynamic) Calc.CalcTerm(FindDynamic, ReadSettings());
        CurvesChanged();
        WaitWhileBusy();
    }
    ShowTargetText();
    Evaluate();
    PaintBox1->update();
    PaintBox2->update();
    PaintBox4->update();
}

void TSS_S22_New::SpeedButton1OptimizeWaveClick()
{
    ListBox2->clear();
    const int remembered = ComboBox10->currentIndex();
    ComboBox10->setCurrentIndex(0);
    double best = -100000, bestM = -1;
    for (int i = 1; i <= 30; ++i) {
        const double m = 0.01 + 0.99 * (i - 1) / 29;
        NumInp3->SetValue(m);
        BitBtn7Click();
        platform::ProcessPendingEvents();
        platform::ProcessPendingEvents();
        composite1::TermSettings s = ReadSettings();
        s.CorrelationItem = 0;
        Calc.ShowCorrelation(s);
        platform::ProcessPendingEvents();
        platform::ProcessPendingEvents();
        const double r = Calc.Correlation;
        if (IsEmptyValue(r)) continue;
        ListBox2->addItem(platform::U(FloatToFixedText(6, 4, m) + "  -  r=" + FloatToFixedText(7, 5, r)));
        if (r > best) {
            best = r;
            bestM = m;
        }
    }
    if (bestM > 0) {
        NumInp3->SetValue(bestM);
        BitBtn7Click();
        platform::ProcessPendingEvents();
        platform::ProcessPendingEvents();
    }
    const QSignalBlocker block(ComboBox10);
    ComboBox10->setCurrentIndex(remembered);
}

// --- exports and settings files --------------------------------------------------------------------

void TSS_S22_New::ExcelClick()
{
    if (!FindDynamic) return;
    ExportTermCurve(*FindDynamic, Calc.TermCurve);
}

QImage TSS_S22_New::TermPicture(int Width, int Height, int HeaderHeight, const std::string& Header)
{
    const int headerPart = Header.empty() ? 0 : HeaderHeight + 3;
    QImage bitmap(std::max(Width, 1), std::max(Height + headerPart, 1), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    platform::Canvas canvas(&bitmap);
    const TRect area{0, headerPart, Width, Height + headerPart};
    DrawOmbrixLogo(canvas, area, !CheckBox3->isChecked(), CheckBox3->isChecked() ? 2 : 1);
    const composite1::TermSettings s = ReadSettings();
    composite1::PaintTermDiagram(DiagramState(s), canvas,
                                 TRect{area.Left, area.Top + 3, area.Right, area.Bottom}, false, true, false);
    if (!Header.empty()) DrawCaptionBanner(canvas, TRect{0, 0, Width, headerPart}, Header);
    return bitmap;
}

void TSS_S22_New::SpeedButton14Click()
{
    SavePictureWithHeader(font(), [this](int HeaderHeight, const std::string& Header) {
        return TermPicture(PictureWidth, PictureHeight, HeaderHeight, Header);
    });
}

void TSS_S22_New::SpeedButton33Click()
{
    try {
        OutputPictureSized(PaintBox1->height(), PaintBox1->width(), "NO_HEADER",
                           [this](platform::Canvas& Canvas, const TRect& R) {
                               composite1::PaintTermDiagram(DiagramState(ReadSettings()), Canvas, R, false,
                                                            true, false);
                           });
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_S22_New::SpeedButton12Click()
{
    try {
        OutputPictureSized(600, 700, "NO_HEADER", [this](platform::Canvas& Canvas, const TRect& R) {
            composite1::PaintCompositeDiagram1(CompositeState(), Canvas, R);
        });
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_S22_New::ColorLegendClick()
{
    TSS_S22_Colors dialog(this);
    dialog.setFont(font());
    dialog.Target = PaintBox1;
    dialog.TermDistribution = &Calc.MainDistribution;
    dialog.UpDistribution = &Calc.TopsDistribution;
    dialog.DownDistribution = &Calc.BottomsDistribution;
    dialog.move(QCursor::pos());
    platform::RunModal(dialog);
}

std::vector<QObject*> TSS_S22_New::OptionControls() const
{
    return {CheckBox7,  CheckBox6,  SpinEdit1,  ComboBox7, CheckBox10, CheckBox11, SpinEdit2,
            CheckBox9,  CheckBox8,  ComboBox11, NumInp8,   HEditMask1, HEditMask2, HEditMask3,
            HEditMask4, HEditMask5, HEditMask6, ComboBox4, NumInp3,    CheckBox17, CheckBox13,
            ComboBox9,  CheckBox3,  SpinEdit3,  NumInp2,   SpinEdit4,  CheckBox12};
}

std::string TSS_S22_New::DefaultsFile()
{
    return ProgramFolder("Ini") + CompositeVersion1DefaultsFile;
}

bool TSS_S22_New::WriteOptions(const std::string& FileName)
{
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        WriteControls(ini, "OPTIONS", OptionControls());
        WriteIndicatorDescriptor(ini, "INDEX", IndexDescriptor);
        ini.UpdateFile();
        WriteCompositeColors();
        return true;
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return false;
    }
}

void TSS_S22_New::SaveDefaultClick()
{
    WriteOptions(DefaultsFile());
}

void TSS_S22_New::SaveComponentClick()
{
    platform::FileDialogOptions options;
    options.title = "Save as QV Component";
    options.filter = "QV Component (Composite)|*.in1";
    options.initialDir = ProgramPath(ProgramFolder("Solutions")).string();
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    // Written into the folder Solutions as ".in1" whatever folder and extension were chosen.
    const std::string file = std::filesystem::path(*name).filename().replace_extension(".in1").string();
    WriteOptions(ProgramFolder("Solutions") + file);
}

void TSS_S22_New::SpeedButtonHelpClick()
{
    OpenHelpPage(ProgramFolder("Help") + "qv_composite.htm", false, 0);
}

} // namespace qv
