/*
 * A Qt window that ties a list of composite terms to the engine object Box: the controls are
 * copied into the engine, it works out the sum, the correlation text and the trades, and three
 * paint boxes draw the result. A row of CheckListBox1 is also the index into Box.Box.Terms, so a
 * change to the terms must be followed by RefreshTermList, and by RecalcSum where the sum is
 * affected. Loading and optimising process pending events while they work and therefore hold a
 * BusyGuard against a second entry. Link supplies the series and the profile; without a series the
 * export and strategy buttons do nothing.
 */
#include "models/composite/ui/version1/composite_box_window1.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/box/box_exports.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/box_report.hpp"
#include "models/composite/ui/box_sum_chart.hpp"
#include "models/composite/ui/version1/sum_chart1.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

constexpr int TermsPartWidth = 230;

using compositeui::ClientRect;
using compositeui::Latin;
using compositeui::WithExtension;

// The sub-folder "DYN" of the program folder, made when missing; empty when there is no program folder.
std::string BoxFolder()
{
    try {
        const std::filesystem::path p = ProgramPath(ProgramFolder("DYN"));
        // With an error_code a failed creation does not throw, so the path is returned even when
        // the folder could not be made.
        std::error_code ec;
        std::filesystem::create_directories(p, ec);
        return p.string();
    } catch (const std::exception&) {
        return {};
    }
}

constexpr const char* TermsFilter = "Composite Sum (*.cmss)|*.cmss";

} // namespace

TSS_S22NNN_SumNew1::TSS_S22NNN_SumNew1(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Composite Box");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(707, 460);
    // The widgets must exist before ConnectHandlers uses their pointers. Their starting values are
    // also set before the signals are connected, so that setting them starts no recalculation.
    // BuildTermsPart puts ComboBox1 on entry 3, which the engine's interval settings below have to
    // match.
    BuildControls();
    // Creation: interval "C", the program's index, an empty list.
    Box.IntervalItem = 3;
    Box.Box.IntervalKind = 3;
    Box.Box.AnalyzedIndex = DefaultRpoDescriptor;
    ConnectHandlers();
    FormCreated();
}

TSS_S22NNN_SumNew1::~TSS_S22NNN_SumNew1()
{
    // The terms are released while the window's members and child widgets still exist, since those
    // go after this body has ended.
    Box.Box.ClearTerms();
}

void TSS_S22NNN_SumNew1::BuildControls()
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setStyleSheet("QSplitter::handle { background: yellow }");
    Splitter1->setHandleWidth(4);
    top->addWidget(Splitter1);
    // The order of these two calls fixes the places in the splitter: the diagrams become index 0
    // and the terms index 1, as the stretch factors below expect.
    BuildDiagramsPart();
    BuildTermsPart();
    // Long texts are cut rather than widening the window.
    for (QLabel* l : {Panel1, Panel8, Panel29, Panel7, Label4})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The diagrams take up added width, while the terms half keeps its own when the window grows.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The timer is made here but does not run until showEvent starts it.
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(300);
}

// The left half: "Sum (Black line)", its tool rows, the sum chart and the term composite below it.
void TSS_S22NNN_SumNew1::BuildDiagramsPart()
{
    // A widget created with a QSplitter as its parent joins the splitter by itself, so no
    // addWidget call is needed.
    DiagramsPart = Named(new QWidget(Splitter1), "DiagramsPart");
    auto* dl = new QVBoxLayout(DiagramsPart);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(1);
    dl->addWidget(new QLabel("Sum (Black line)", DiagramsPart));
    auto* tools = new QWidget(DiagramsPart);
    auto* tg = new QGridLayout(tools);
    tg->setContentsMargins(0, 0, 0, 0);
    tg->setSpacing(1);
    SpinEdit1 = Named(new QSpinBox(tools), "SpinEdit1");
    SpinEdit1->setRange(0, 200);
    SpinEdit1->setValue(0);
    NumInp1 = compositeui::Num(tools, "NumInp1", 0, 100, 2, 2);
    BitBtn6 = platform::MakeButton(tools, "BitBtn6", "OK");
    CheckBox1 = Named(new QCheckBox("Buy/Sell Points", tools), "CheckBox1");
    // Counts the columns of the first row; it stops at 6, where CheckBox1 begins and spans four
    // more.
    int c = 0;
    tg->addWidget(Named(new QLabel("Smooth", tools), "Label5"), 0, c++);
    tg->addWidget(SpinEdit1, 0, c++);
    tg->addWidget(Named(new QLabel("Min Spread", tools), "Label8"), 0, c++);
    tg->addWidget(NumInp1, 0, c++);
    tg->addWidget(Named(new QLabel("%", tools), "Label10"), 0, c++);
    tg->addWidget(BitBtn6, 0, c++);
    tg->addWidget(CheckBox1, 0, c, 1, 4);
    SpeedButton5 = platform::MakeToolButton(tools, "SpeedButton5", "|", "Level mark");
    SpeedButton6 = platform::MakeToolButton(tools, "SpeedButton6", "Z", "Zoom");
    SpeedButton2 = platform::MakeToolButton(tools, "SpeedButton2", "$", "Selected interval");
    SpeedButton1 = platform::MakeToolButton(tools, "SpeedButton1", "Z$", "Zoom and selected interval");
    // PaintBox1MouseUp reads the checked state of these four when the mouse is released.
    // SpeedButton1 counts there as SpeedButton6 and SpeedButton2 together.
    compositeui::GroupMouseTools(tools, {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton1},
                                 SpeedButton6);
    SpeedButton8 = platform::MakeToolButton(tools, "SpeedButton8", "|<>|", "Whole range");
    SpeedButton7 = platform::MakeToolButton(tools, "SpeedButton7", "-", "Zoom out");
    SpeedButton9 = platform::MakeToolButton(tools, "SpeedButton9", "+", "Zoom in");
    SpeedButton11 = platform::MakeToolButton(tools, "SpeedButton11", "<", "Back");
    SpeedButton10 = platform::MakeToolButton(tools, "SpeedButton10", ">", "Forward");
    SpeedButton12 = platform::MakeToolButton(tools, "SpeedButton12", "...");
    SpeedButtonExel = platform::MakeToolButton(tools, "SpeedButtonExel", "XLS", "Export as Time Series");
    SpeedButton13 = platform::MakeToolButton(tools, "SpeedButton13", "Inf", "Buy/Sell Prices");
    SpeedButton3 = platform::MakeToolButton(tools, "SpeedButton3", "Rep", "Composite Report");
    SpeedButton4 =
        platform::MakeToolButton(tools, "SpeedButton4", "$>", "Composite to the trader's strategy");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton1, SpeedButton8, SpeedButton7,
                           SpeedButton9, SpeedButton11, SpeedButton10, SpeedButton12, SpeedButtonExel,
                           SpeedButton13, SpeedButton3, SpeedButton4})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // With c at 6 the button row spans 10 columns, the full width of the row above, so the many
    // buttons do not stretch its single columns.
    tg->addLayout(buttons, 1, 0, 1, c + 4);
    dl->addWidget(tools);
    PaintBox3 = Named(new TFlickerFreePaintBox(DiagramsPart), "PaintBox3"); // the status line
    PaintBox3->setFixedHeight(16);
    PaintBox3->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox3Paint(Canvas); };
    dl->addWidget(PaintBox3);
    Splitter2 = Named(new QSplitter(Qt::Vertical, DiagramsPart), "Splitter2");
    Splitter2->setStyleSheet("QSplitter::handle { background: yellow }");
    Splitter2->setHandleWidth(4);
    PaintBox1 = compositeui::MakeSumChart(Splitter2, 120,
                                          [this](platform::Canvas& Canvas) { PaintBox1Paint(Canvas); });
    auto* termGroup = Named(new QWidget(Splitter2), "GroupBox2");
    auto* gl = new QVBoxLayout(termGroup);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(1);
    gl->addWidget(new QLabel("Term Composite", termGroup));
    PaintBox2 = Named(new TFlickerFreePaintBox(termGroup), "PaintBox2");
    PaintBox2->setMinimumHeight(60);
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox2Paint(Canvas); };
    gl->addWidget(PaintBox2, 1);
    Panel7 = Named(new QLabel(termGroup), "Panel7");
    gl->addWidget(Panel7);
    Splitter2->setStretchFactor(0, 3);
    Splitter2->setStretchFactor(1, 2);
    dl->addWidget(Splitter2, 1);
}

// The right half: "Composite Terms", the list, its buttons, the "Keep first" row and the optimisation.
void TSS_S22NNN_SumNew1::BuildTermsPart()
{
    TermsPart = Named(new QWidget(Splitter1), "TermsPart");
    TermsPart->setMinimumWidth(TermsPartWidth);
    auto* tl = new QVBoxLayout(TermsPart);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(1);
    tl->addWidget(new QLabel("Composite Terms", TermsPart));
    auto* head = new QHBoxLayout;
    SpeedButton14 = compositeui::MakeChartModeButton(TermsPart);
    Panel1 = Named(new QLabel("0 Terms", TermsPart), "Panel1");
    head->addWidget(SpeedButton14);
    head->addWidget(Panel1, 1);
    tl->addLayout(head);
    auto* corr = new QHBoxLayout;
    ComboBox1 = compositeui::MakeIntervalCombo(TermsPart);
    ComboBox1->setCurrentIndex(3);
    Panel8 = Named(new QLabel(TermsPart), "Panel8");
    corr->addWidget(ComboBox1);
    corr->addWidget(Panel8, 1);
    tl->addLayout(corr);
    CheckListBox1 = Named(new TCheckListBox(TermsPart), "CheckListBox1");
    CheckListBox1->setMinimumHeight(40);
    tl->addWidget(CheckListBox1, 1);
    auto* edit = new QGridLayout;
    edit->setSpacing(1);
    BitBtn1 = platform::MakeButton(TermsPart, "BitBtn1", "Del", "Delete Composite Term");
    BitBtn12 = platform::MakeButton(TermsPart, "BitBtn12", "Del Uncheck.");
    BitBtn2 = platform::MakeButton(TermsPart, "BitBtn2", "Clear", "Clear All Terms");
    BitBtn7 = platform::MakeButton(TermsPart, "BitBtn7", "Sort", "Range Terms by Weights");
    BitBtn9 = platform::MakeButton(TermsPart, "BitBtn9", "Open", "Open Composite Terms List File");
    BitBtn11 = platform::MakeButton(TermsPart, "BitBtn11", "Add", "Add Composite Terms List File");
    BitBtn10 = platform::MakeButton(TermsPart, "BitBtn10", "Save", "Save Composite Terms List File");
    CheckBox2 = Named(new QCheckBox("Term", TermsPart), "CheckBox2");
    CheckBox2->setStyleSheet("color: blue");
    BitBtn13 = platform::MakeButton(TermsPart, "BitBtn13", "FAM", "To Events Clipboard as FAM model");
    edit->addWidget(BitBtn1, 0, 0);
    edit->addWidget(BitBtn12, 0, 1);
    edit->addWidget(BitBtn2, 0, 2);
    edit->addWidget(BitBtn7, 0, 3);
    edit->addWidget(BitBtn9, 1, 0);
    edit->addWidget(BitBtn11, 1, 1);
    edit->addWidget(BitBtn10, 1, 2);
    edit->addWidget(CheckBox2, 2, 0, 1, 2);
    edit->addWidget(BitBtn13, 2, 2, 1, 2);
    tl->addLayout(edit);
    Panel5 = Named(new QWidget(TermsPart), "Panel5");
    auto* keep = new QHBoxLayout(Panel5);
    keep->setContentsMargins(0, 0, 0, 0);
    BitBtn8 = platform::MakeButton(Panel5, "BitBtn8", "Keep first");
    SpinEdit2 = Named(new QSpinBox(Panel5), "SpinEdit2");
    // The lower bound of 1 keeps BitBtn8Click from asking the engine to keep no terms at all.
    SpinEdit2->setRange(1, 10000);
    SpinEdit2->setValue(20);
    Label4 = Named(new QLabel(Panel5), "Label4");
    keep->addWidget(BitBtn8);
    keep->addWidget(SpinEdit2);
    keep->addWidget(Label4, 1);
    // The row stays hidden until Timer1Timer finds at least one term.
    Panel5->hide();
    tl->addWidget(Panel5);
    ProgressBar1 = Named(new QProgressBar(TermsPart), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    // Shown while OpenTerms reads a file; the optimisations report through the separate progress
    // window.
    ProgressBar1->hide();
    tl->addWidget(ProgressBar1);
    auto* opt = Named(new QWidget(TermsPart), "GroupBox3");
    auto* og = new QGridLayout(opt);
    og->setContentsMargins(1, 1, 1, 1);
    og->setSpacing(1);
    og->addWidget(new QLabel("Optimization", opt), 0, 0, 1, 4);
    Panel29 = Named(new QLabel(opt), "Panel29");
    Panel29->setStyleSheet("color: red");
    BitBtnStockIndex = platform::MakeButton(opt, "BitBtnStockIndex", "Edit");
    og->addWidget(Panel29, 1, 0, 1, 3);
    og->addWidget(BitBtnStockIndex, 1, 3);
    BitBtn3 = platform::MakeButton(opt, "BitBtn3", "Optimize");
    BitBtn4 = platform::MakeButton(opt, "BitBtn4", "Break");
    BitBtn4->hide();
    BitBtn5 = platform::MakeButton(opt, "BitBtn5", "");
    BitBtn5->setFixedWidth(24);
    og->addWidget(BitBtn3, 2, 0, 1, 2);
    og->addWidget(BitBtn4, 2, 2);
    og->addWidget(BitBtn5, 2, 3);
    tl->addWidget(opt);
}

void TSS_S22NNN_SumNew1::ConnectHandlers()
{
    // Connects a button to a method without parameters, dropping the checked flag that clicked
    // carries. The method pointer is captured by value because the connection outlives this
    // function.
    const auto on = [this](QPushButton* b, void (TSS_S22NNN_SumNew1::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
    };
    on(BitBtn1, &TSS_S22NNN_SumNew1::BitBtn1Click);
    on(BitBtn12, &TSS_S22NNN_SumNew1::BitBtn12Click);
    on(BitBtn2, &TSS_S22NNN_SumNew1::BitBtn2Click);
    on(BitBtn7, &TSS_S22NNN_SumNew1::BitBtn7Click);
    on(BitBtn8, &TSS_S22NNN_SumNew1::BitBtn8Click);
    on(BitBtn9, &TSS_S22NNN_SumNew1::BitBtn9Click);
    on(BitBtn11, &TSS_S22NNN_SumNew1::BitBtn11Click);
    on(BitBtn10, &TSS_S22NNN_SumNew1::BitBtn10Click);
    on(BitBtn13, &TSS_S22NNN_SumNew1::BitBtn13Click);
    on(BitBtnStockIndex, &TSS_S22NNN_SumNew1::BitBtnStockIndexClick);
    on(BitBtn3, &TSS_S22NNN_SumNew1::BitBtn3Click);
    on(BitBtn5, &TSS_S22NNN_SumNew1::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) BitBtn6Click(); // acts only on numbers its boxes accept
    });
    const auto tool = [this](QToolButton* b, void (TSS_S22NNN_SumNew1::*f)()) {
        connect(b, &QToolButton::clicked, this, [this, f] { (this->*f)(); });
    };
    tool(SpeedButton13, &TSS_S22NNN_SumNew1::SpeedButton13Click);
    tool(SpeedButton14, &TSS_S22NNN_SumNew1::SpeedButton14Click);
    tool(SpeedButton3, &TSS_S22NNN_SumNew1::SpeedButton3Click);
    tool(SpeedButtonExel, &TSS_S22NNN_SumNew1::SpeedButtonExelClick);
    tool(SpeedButton4, &TSS_S22NNN_SumNew1::SpeedButton4Click);
    tool(SpeedButton8, &TSS_S22NNN_SumNew1::SpeedButton8Click);
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { StepView(ViewStep::Widen); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { StepView(ViewStep::Narrow); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { StepView(ViewStep::Forward); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { StepView(ViewStep::Back); });
    // SpeedButton12 has no action.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // The tick changes what the chart shows and not the sum, so a repaint is enough.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // RunOptimization can move the box without setting off ComboBox1Click.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    // Unlike activated, valueChanged also fires when the program sets the value, so a setValue
    // from code would recalculate the sum.
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RecalcSum(); });
    // The itemChanged signal reports a changed text as well as a changed tick, which is why
    // RefreshTermList blocks the list's signals while it fills the lines.
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CheckListBox1ClickCheck(CheckListBox1->row(item)); });
    // The term picture follows the current row. The sum chart depends on the row just while
    // CheckBox2 draws the term into it, so otherwise it is left alone.
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
        PaintBox2->update();
        if (CheckBox2->isChecked()) PaintBox1->update();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    compositeui::HookSumChart(this, PaintBox1);
}

// --- the engine's links and the sum -------------------------------------------------------------------

void TSS_S22NNN_SumNew1::Link(TFindDynamic* Series, const TPredictorProfile* Profile)
{
    // The pointers go in first, because the sizes, the shown range and the selection are then set
    // up for the new series. Both objects must stay alive until another Link replaces them.
    // Neither RecalcSum nor RepaintAll is called here.
    Box.Box.FindDynamic = Series;
    Box.Box.Profile = Profile;
    Box.Box.EnsureSizes();
    composite::ShowWholeRange(Box.Box);
    Box.ResetSelection();
    Box.Box.RefreshAnalyzedIndex();
}

// Takes ownership of the term. The smoothing is copied from its spin box before the term goes in,
// but the spread, the trade box and the interval are not, so for those the engine keeps the values
// it last received.
void TSS_S22NNN_SumNew1::AddTerm(std::unique_ptr<composite::TCompTerm> Term)
{
    Box.Box.SmoothPasses = SpinEdit1->value();
    Box.AddTerm(std::move(Term));
    Box.Box.FillTimeAxis();
    RefreshTermList();
    ShowCorrelation();
    RepaintAll();
}

// Copies the settings from the controls into the engine and then recomputes, so the copying must
// stay ahead of Box.RecalcSum. The term list is not rebuilt; callers that add, remove or change
// terms do that through RefreshTermList.
void TSS_S22NNN_SumNew1::RecalcSum()
{
    Box.Box.SmoothPasses = SpinEdit1->value();
    Box.BuySellPoints = CheckBox1->isChecked();
    Box.MinSpread = NumInp1->Value();
    // An empty choice gives -1 in Qt, which is raised to the first entry.
    Box.IntervalItem = std::max(ComboBox1->currentIndex(), 0);
    Box.RecalcSum();
    Box.Box.FillTimeAxis();
    ShowCorrelation();
    RepaintAll();
}

void TSS_S22NNN_SumNew1::RefreshTermList()
{
    // Without the block, setText would emit itemChanged before the line has its tick.
    // CheckListBox1ClickCheck would then write that unset state into the term's Selected flag and
    // recalculate the sum for a half-built list.
    const QSignalBlocker block(CheckListBox1);
    // Clearing the list loses the current row, so its number is kept. It is the position that is
    // restored, not the term: after row 1 is deleted, row 1 shows the term that followed it.
    const int row = CheckListBox1->currentRow();
    CheckListBox1->clear();
    const std::vector<std::string> lines = Box.TermLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CheckListBox1->AddItem(lines[i]);
        // A term's caption holds the glyph codes of its bodies.
        CheckListBox1->item(static_cast<int>(i))->setText(compositeui::SymbolLine(CheckListBox1, lines[i]));
        // Relies on TermLines giving one line per term in the order of Terms, since i indexes
        // both.
        CheckListBox1->SetChecked(static_cast<int>(i), Box.Box.Terms[i]->Selected);
    }
    // When row 4 of five lines is deleted, four lines remain, the test 4 < 4 fails and no row is
    // set.
    if (row >= 0 && row < CheckListBox1->Count()) CheckListBox1->setCurrentRow(row);
    Panel1->setText(QString::number(static_cast<int>(lines.size())) + " Terms");
    // The same row may now stand for a different term, so what was kept for the old one must go.
    // As the list's signals are blocked, currentRowChanged cannot trigger the repaint that follows
    // either.
    blocks_.ForgetTerm();
    PaintBox2->update();
}

void TSS_S22NNN_SumNew1::ShowCorrelation()
{
    Panel8->setText(Latin(Box.CorrelationText));
    // Searching backwards from position 0 tests the start of the text alone. "Correlation=0.42"
    // counts as a value and is coloured by its sign, red for positive and blue otherwise, while a
    // message in its place gets the default colour.
    const bool value = Box.CorrelationText.rfind("Correlation=", 0) == 0;
    Panel8->setStyleSheet(!value                    ? ""
                          : Box.CorrelationPositive ? "color: rgb(255, 0, 0)"
                                                    : "color: rgb(0, 0, 255)");
}

void TSS_S22NNN_SumNew1::RepaintAll()
{
    // The chart blocks are reset because the sum may have changed. A mere change of view, as in
    // StepView, updates PaintBox1 without this step.
    blocks_.Reset();
    PaintBox1->update();
    PaintBox2->update();
    PaintBox3->update();
}

// The pointer is borrowed from the engine's list and becomes invalid when the term is deleted, so
// it should be fetched anew rather than stored. Null means that no row is current or that the row
// lies beyond the terms.
composite::TCompTerm* TSS_S22NNN_SumNew1::CurrentTerm() const
{
    const int row = CheckListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Box.Box.Terms.size())) return nullptr;
    return Box.Box.Terms[static_cast<std::size_t>(row)].get();
}

// --- the pictures ---------------------------------------------------------------------------------

composite::SumChartView TSS_S22NNN_SumNew1::Blocks()
{
    return blocks_.View(Box.Box, CheckBox2->isChecked() ? CurrentTerm() : nullptr, false);
}

void TSS_S22NNN_SumNew1::PaintBox1Paint(platform::Canvas& Canvas)
{
    const composite::SumChartView blocks = Blocks();
    // The drawing call receives the address of the local blocks, which therefore have to live
    // until it returns.
    composite1::DrawSumChart(Box, Box.BuySellPoints, CheckBox2->isChecked() ? CurrentTerm() : nullptr, Canvas,
                             ClientRect(PaintBox1), true, &blocks);
    // Painted after the chart, so that the chart does not cover it.
    compositeui::PaintSumChartBand(Canvas, Box.Box);
}

void TSS_S22NNN_SumNew1::PaintBox2Paint(platform::Canvas& Canvas)
{
    const TRect client = ClientRect(PaintBox2);
    // The background is filled before the test for a term, so an empty choice wipes the previous
    // picture.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
    // Reset before the early return, so that no description of an earlier picture remains when
    // there is no term.
    LastTermPicture = {};
    const composite::TCompTerm* term = CurrentTerm();
    if (!term) return;
    LastTermPicture = composite1::DrawTermPicture(*term, Canvas, client);
    Panel7->setText(Latin(composite::TermDescription(*term)));
}

void TSS_S22NNN_SumNew1::PaintBox3Paint(platform::Canvas& Canvas)
{
    // The font follows the height of the strip: 16 pixels give a text height of 14. The floor of 1
    // keeps a very low box from asking for a zero or negative height.
    Canvas.font.SetHeight(std::max(PaintBox3->height() - 2, 1));
    if (!Box.StatusText.empty()) TextOutWithCodes(Canvas, 2, 1, Box.StatusText);
}

// --- the list's buttons ----------------------------------------------------------------------------

void TSS_S22NNN_SumNew1::CheckListBox1ClickCheck(int Row)
{
    // QListWidget::row gives -1 for an item it does not hold, and the list can briefly be out of
    // step with the terms, so both ends are checked before indexing.
    if (Row < 0 || Row >= static_cast<int>(Box.Box.Terms.size())) return;
    Box.Box.Terms[static_cast<std::size_t>(Row)]->Selected = CheckListBox1->Checked(Row);
    RecalcSum();
}

void TSS_S22NNN_SumNew1::BitBtn1Click()
{
    // The test is repeated here because Timer1Timer greys the button at intervals, so a click can
    // arrive after the row has gone.
    const int row = CheckListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Box.Box.Terms.size())) return;
    Box.Box.DeleteTerm(row);
    // The list is rebuilt straight after the deletion, so that its rows point at the right terms
    // again before the sum and the pictures are renewed.
    RefreshTermList();
    RecalcSum();
}

void TSS_S22NNN_SumNew1::BitBtn12Click()
{
    Box.Box.DeleteUnselected();
    RefreshTermList();
    RecalcSum();
}

void TSS_S22NNN_SumNew1::BitBtn2Click()
{
    Box.Box.ClearTerms();
    RefreshTermList();
    RecalcSum();
}

void TSS_S22NNN_SumNew1::BitBtn7Click()
{
    // Sorting changes the order and not the set of terms, so RecalcSum is not called. The current
    // row number stays the same while its term may not, hence the repaint of the term picture.
    Box.Box.SortByWeight();
    RefreshTermList();
    PaintBox2->update();
}

void TSS_S22NNN_SumNew1::BitBtn8Click()
{
    Box.KeepFirst(SpinEdit2->value());
    RefreshTermList();
    RecalcSum();
}

bool TSS_S22NNN_SumNew1::SaveTerms(const std::string& FileName)
{
    std::string error;
    // On failure the engine fills the error text, which is shown here, so a caller needs nothing
    // beyond the result.
    if (Box.SaveToFile(FileName, "", error)) return true;
    platform::ShowMessage(error);
    return false;
}

bool TSS_S22NNN_SumNew1::OpenTerms(const std::string& FileName, bool Append)
{
    // The progress callback below processes pending events, so the user can click again while a
    // file is being read. A second call then finds the guard taken and returns false without a
    // message.
    const platform::BusyGuard busy(this);
    if (!busy) return false;
    std::string error;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The smoothing is handed over before the terms arrive, as in AddTerm.
    Box.Box.SmoothPasses = SpinEdit1->value();
    const bool ok = Box.LoadFromFile(FileName, "", Append, error, [this](int Percent) {
        // The bar would not redraw during the load without the event processing that follows,
        // since this code runs on the window's own thread.
        ProgressBar1->setValue(Percent);
        platform::ProcessPendingEvents();
    });
    // Hidden before the result is examined, so that the bar is gone on failure too, when the
    // message appears.
    ProgressBar1->hide();
    if (!ok) {
        platform::ShowMessage(error);
        return false;
    }
    // The lines come first because RecalcSum refreshes the sum, the readout and the pictures but
    // not the list.
    RefreshTermList();
    RecalcSum();
    return true;
}

void TSS_S22NNN_SumNew1::BitBtn9Click()
{
    platform::FileDialogOptions o;
    o.title = "Open Composite Terms List File";
    o.filter = TermsFilter;
    o.initialDir = BoxFolder();
    if (const auto file = platform::OpenFileName(o)) OpenTerms(*file, false);
}

void TSS_S22NNN_SumNew1::BitBtn11Click()
{
    platform::FileDialogOptions o;
    o.title = "Add Composite Terms List File";
    o.filter = TermsFilter;
    o.initialDir = BoxFolder();
    // The flag true adds the file's terms to those in the box, where BitBtn9Click passes false to
    // replace them.
    if (const auto file = platform::OpenFileName(o)) OpenTerms(*file, true);
}

void TSS_S22NNN_SumNew1::BitBtn10Click()
{
    platform::FileDialogOptions o;
    o.title = "Save Composite Terms List File";
    o.filter = TermsFilter;
    o.initialDir = BoxFolder();
    // Cancelling the dialog yields an empty optional, and nothing is written.
    if (const auto file = platform::SaveFileName(o)) SaveTerms(WithExtension(*file, ".cmss"));
}

void TSS_S22NNN_SumNew1::BitBtn13Click()
{
    // The clipboard is emptied first, so its former events are replaced and not added to. The loop
    // hands over unticked terms as well as ticked ones.
    EventsClipboardClear();
    for (const auto& t : Box.Box.Terms)
        composite::AddTermAngleEventsAt(EventsClipboard(), *t, composite1::ExportAngles(*t),
                                        [] { platform::ProcessPendingEvents(); });
    // Sent once the last term has been added, so that the forms told of the change find the
    // complete set.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 1, 0);
}

void TSS_S22NNN_SumNew1::BitBtnStockIndexClick()
{
    // The dialog works on the engine's index directly, and a true result leads to the
    // recomputation.
    if (ExecuteStockIndexDialog(Box.Box.AnalyzedIndex, nullptr)) {
        const platform::BusyGuard busy(this);
        if (busy) {
            // The index is refreshed before the terms are recomputed from it. The list and the sum
            // come after that, since both show what the recomputed terms hold.
            Box.Box.RefreshAnalyzedIndex();
            Box.Box.RecomputeTerms();
            RefreshTermList();
            RecalcSum();
        }
    }
    // The caption is renewed after a cancelled dialog too, which then shows the unchanged index.
    std::string caption;
    IndicatorCaption(Box.Box.AnalyzedIndex, caption);
    Panel29->setText(Latin(caption));
}

// --- the optimisations -----------------------------------------------------------------------------

bool TSS_S22NNN_SumNew1::Trial(int Percent)
{
    // The optimisers call this between trials and go on while it returns true.
    ProgressSetPercent(Percent);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Repainting at every trial would slow the search, so at least 100 ms must pass between two
    // repaints. Trials at 0, 40, 90 and 130 ms repaint at 0 and 130.
    if (now - lastTrialPaint_ >= 100) {
        lastTrialPaint_ = now;
        RepaintAll();
    }
    // Runs on each call, not just after a repaint: it delivers the queued paints and a click on
    // the cancel button. The cancel state is read afterwards, so a click that has just been
    // delivered already counts.
    platform::ProcessPendingEvents();
    return !ProgressCancelled();
}

QMenu* TSS_S22NNN_SumNew1::OptimizationMenu()
{
    auto* menu = new QMenu(this);
    // The menu deletes itself when it closes, so its pointer must not be used after exec in
    // BitBtn3Click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Which entries are enabled is settled once, when the menu is built, from the engine's state
    // at that moment.
    const composite1::TCompositeBox1::MenuState m = Box.OptimizeMenu();
    const auto item = [&](const char* text, bool enabled, Optimization which) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setEnabled(enabled);
        // The entry is captured by value because the helper's parameter is gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, which] { RunOptimization(which); });
    };
    item("Optimize for Correlation on VALIDATE interval  (B)", m.B, Optimization::CorrelationB);
    item("Optimize for Correlation on TRAINING+VALIDATE interval  (A+B)", m.AB, Optimization::CorrelationAB);
    item("Optimize for Correlation on TRAINING interval  (A)", m.A, Optimization::CorrelationA);
    item("Optimize for Correlation on SELECTED (Green) interval (S)", m.S, Optimization::CorrelationS);
    menu->addSeparator();
    item("Optimize Profit on SELECTED interval", m.Profit, Optimization::Profit);
    item("Weights Optimization on TRAINING Interval", m.Weights, Optimization::Weights);
    item("Randomize Weights", m.Randomize, Optimization::Randomize);
    return menu;
}

void TSS_S22NNN_SumNew1::BitBtn3Click()
{
    // A click can arrive while a running job processes events; it then opens no menu. This is a
    // test alone, and RunOptimization takes the guard itself.
    if (platform::BusyGuard::IsBusy(this)) return;
    BitBtn4->show();
    QMenu* menu = OptimizationMenu();
    menu->exec(QCursor::pos());
    BitBtn4->hide();
}

void TSS_S22NNN_SumNew1::RunOptimization(Optimization Item)
{
    const platform::BusyGuard busy(this);
    if (!busy) return;
    const auto trial = [this](int Percent) { return Trial(Percent); };
    // With 0 as the last paint time, the first trial repaints at once.
    lastTrialPaint_ = 0;
    RecalcSum(); // the controls into the engine
    switch (Item) {
    case Optimization::CorrelationB:
    case Optimization::CorrelationAB:
    case Optimization::CorrelationA:
    case Optimization::CorrelationS: {
        // Maps the menu entry to the number of an interval in ComboBox1: A is 0, B is 1, A+B is 2
        // and the selected interval is 5.
        const int interval = Item == Optimization::CorrelationB    ? 1
                             : Item == Optimization::CorrelationAB ? 2
                             : Item == Optimization::CorrelationA  ? 0
                                                                   : 5;
        // Setting the index from code does not emit activated, so the engine is given the interval
        // by hand and recalculated.
        ComboBox1->setCurrentIndex(interval);
        Box.IntervalItem = interval;
        Box.RecalcSum();
        // Without a correlation there is nothing to improve, so the case ends before the progress
        // window opens. The combo stays on the new interval.
        if (IsEmptyValue(Box.Correlation)) break;
        ProgressStart("Optimization ...", "Optimization ...", true);
        Box.OptimizeCorrelation(interval, trial);
        // A cancelled search returns here like a finished one, so the progress window is closed in
        // both cases.
        ProgressDone();
        break;
    }
    case Optimization::Profit: {
        // The trades are switched on for this one calculation, so that Box.Profit can be tested
        // even while CheckBox1 is unticked.
        Box.BuySellPoints = true;
        Box.RecalcSum();
        const bool run = Box.Profit != 0;
        // Put back before the early exit, so that the engine agrees with CheckBox1 again whether
        // or not the search runs.
        Box.BuySellPoints = CheckBox1->isChecked();
        if (!run) break;
        ProgressStart("Optimization ...", "Optimization ...", true);
        Box.OptimizeProfit(trial);
        ProgressDone();
        break;
    }
    case Optimization::Weights: {
        ProgressStart("Optimization ...", "Optimization ...", true);
        Box.WeightsFromCovariance(trial);
        ProgressDone();
        break;
    }
    case Optimization::Randomize:
        Box.RandomizeWeights();
        break;
    }
    // Reached from the cases that stopped early too. RecalcSum is not called again, so the sum
    // drawn is the one the engine was left with; the list is rebuilt because its lines may show
    // changed weights.
    Box.Box.FillTimeAxis();
    RefreshTermList();
    ShowCorrelation();
    RepaintAll();
}

void TSS_S22NNN_SumNew1::BitBtn5Click()
{
    // The index's range over the shown bars, as the chart last scaled it.
    const composite::TCompositeBox& b = Box.Box;
    // The empty value marks that no bar has counted yet. For 5, empty, 9 and 7 the first value
    // sets both bounds to 5, the gap is skipped and the result is 5 to 9. The loop bounds keep i
    // from falling below bar 1 or passing the end of the curve.
    double lo = EmptyValue, hi = EmptyValue;
    for (int i = std::max(b.ViewFirstBar, 1);
         i <= std::min(b.ViewLastBar, static_cast<int>(b.TargetCurve.Hi)); ++i) {
        const double v = b.TargetCurve.GetValue(i);
        if (IsEmptyValue(v)) continue;
        lo = IsEmptyValue(lo) ? v : std::min(lo, v);
        hi = IsEmptyValue(hi) ? v : std::max(hi, v);
    }
    // Both bounds are set by the same bar, so testing one is enough. With no value in view the
    // range becomes 0 to 0 and the empty marker is not passed on as a number.
    if (IsEmptyValue(lo)) lo = hi = 0;
    Box.RandomIndexRangeWeights(lo, hi);
    Box.Box.FillTimeAxis();
    RefreshTermList();
    ShowCorrelation();
    RepaintAll();
}

// --- trading, the readout and the hand-overs --------------------------------------------------------

void TSS_S22NNN_SumNew1::BitBtn6Click()
{
    // The spread and the trade setting affect the signals and not the curve, so EvaluateSignals
    // runs without a new sum and the chart blocks are kept.
    Box.MinSpread = NumInp1->Value();
    Box.BuySellPoints = CheckBox1->isChecked();
    Box.EvaluateSignals();
    ShowCorrelation();
    PaintBox1->update();
    PaintBox3->update();
}

void TSS_S22NNN_SumNew1::CheckBox1Click()
{
    BitBtn6Click();
}

void TSS_S22NNN_SumNew1::ComboBox1Click()
{
    Box.IntervalItem = std::max(ComboBox1->currentIndex(), 0);
    // Another interval changes the readout alone, so neither the sum nor the charts are touched.
    Box.CorrelationReadout(Box.IntervalItem);
    ShowCorrelation();
}

void TSS_S22NNN_SumNew1::SpeedButton13Click()
{
    ShowInfoList("Buy/Sell Prices", Box.TradeList, "");
}

void TSS_S22NNN_SumNew1::SpeedButton14Click()
{
    const bool down = SpeedButton14->isChecked();
    // Measured before the diagrams are hidden, because the splitter then gives the remaining half
    // the whole width. A terms half of 230 leads to a window 242 wide.
    const int terms = TermsPart->width();
    DiagramsPart->setVisible(down);
    if (layout()) layout()->activate(); // the hidden half no longer bounds the window
    if (down)
        resize(707, height());
    else
        resize(terms + 12, 380);
}

bool TSS_S22NNN_SumNew1::WriteReport(const std::string& HtmlFileName)
{
    // The report's pictures take their sizes from the two paint boxes as they are on the screen,
    // so resizing the window changes them.
    const composite::BoxReport report =
        composite1::BuildBoxReport1(Box, Box.BuySellPoints, HtmlFileName, PaintBox1->width(),
                                    PaintBox1->height(), PaintBox2->width(), PaintBox2->height());
    std::string error;
    // The quality is forced into 5 to 100: a setting of 0 is used as 5 and one of 150 as 100.
    if (composite::WriteBoxReport(report, HtmlFileName, std::clamp(PictureQuality, 5, 100), error))
        return true;
    platform::ShowMessage(error);
    return false;
}

void TSS_S22NNN_SumNew1::SpeedButton3Click()
{
    platform::FileDialogOptions o;
    o.title = "HTML File";
    o.filter = "HTML File (*.htm)|*.htm";
    if (const auto file = platform::SaveFileName(o)) WriteReport(WithExtension(*file, ".htm"));
}

void TSS_S22NNN_SumNew1::SpeedButtonExelClick()
{
    // The form needs the time zone of the series, so there is nothing to show without one.
    if (!Box.Box.FindDynamic) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    form->TimeZone = &Box.Box.FindDynamic->TimeSet.TimeZone();
    for (const auto& [t, v] : Box.SumSeries())
        form->Points.Add(t, v, 0);
    // The points are added before the form is prepared and run. RunModal returns when the form
    // closes, and the form is then deleted with its pointer.
    form->FormShow();
    platform::RunModal(*form);
}

void TSS_S22NNN_SumNew1::SpeedButton4Click()
{
    // N values (one per bar), scaled over the non-empty sum.
    if (Box.Box.Terms.empty() || !Box.Box.FindDynamic) return;
    // The element is made inside the callback, so the curve values are computed at the moment
    // HandCurveToStrategy calls it, from the sum as it then stands.
    HandCurveToStrategy("Composite", [this] {
        return TCurveElement::CreateFromCurve(Box.Box.FindDynamic,
                                              composite::CompositeStrategyValues(Box.Box), "Composite", -1);
    });
}

// --- the chart's view and mouse --------------------------------------------------------------------

void TSS_S22NNN_SumNew1::StepView(ViewStep Step)
{
    // A step that reports no change, as at the end of the range, causes no repaint.
    if (composite::StepBoxView(Box.Box, Step)) PaintBox1->update();
}

void TSS_S22NNN_SumNew1::SpeedButton8Click()
{
    // Resets the shown range but, unlike showEvent, leaves the selected interval as it is.
    composite::ShowWholeRange(Box.Box);
    PaintBox1->update();
}

void TSS_S22NNN_SumNew1::PaintBox1MouseDown(int X, int Y)
{
    compositeui::SumChartPress(Box.Box, X, Y);
}

void TSS_S22NNN_SumNew1::PaintBox1MouseMove(int X, int Y)
{
    compositeui::SumChartMove(Box.Box, *this, *PaintBox1, X, Y);
}

void TSS_S22NNN_SumNew1::PaintBox1MouseUp(int X, int Y)
{
    // The three flags stand for the level mark, the zoom and the selected interval, in that order;
    // SpeedButton1 sets the last two together.
    const compositeui::SumChartTools tools{SpeedButton5->isChecked(),
                                           SpeedButton6->isChecked() || SpeedButton1->isChecked(),
                                           SpeedButton2->isChecked() || SpeedButton1->isChecked()};
    // The callback receives the first and last bar of a new selection. Both are stored before the
    // signals are evaluated, so that the trades and the status line refer to it.
    compositeui::SumChartRelease(Box.Box, *PaintBox1, X, Y, tools, [this](int First, int Last) {
        Box.SelFirst = First;
        Box.SelLast = Last;
        Box.EvaluateSignals();
        ShowCorrelation();
        PaintBox3->update();
    });
    // Entry 5 is the selected interval, so its readout depends on the bars just marked and has to
    // be worked out again. The other entries do not follow the selection.
    if (ComboBox1->currentIndex() == 5) {
        Box.IntervalItem = 5;
        Box.CorrelationReadout(5);
        ShowCorrelation();
    }
}

// --- the timer, the showing and the messages --------------------------------------------------------

void TSS_S22NNN_SumNew1::Timer1Timer()
{
    // The buttons are set by polling every 300 ms instead of at each change to the list, so they
    // can lag behind it for a moment.
    const int count = static_cast<int>(Box.Box.Terms.size());
    BitBtn1->setEnabled(CheckListBox1->currentRow() >= 0);
    Panel5->setVisible(count > 0);
    // Keeping 20 of 20 terms would change nothing, so the button needs more terms than the number
    // entered: 21 enable it for 20.
    BitBtn8->setEnabled(SpinEdit2->value() < count);
    Label4->setText("from " + QString::number(count) + " only");
    BitBtn10->setEnabled(count > 0);
    BitBtn13->setEnabled(count > 0);
}

void TSS_S22NNN_SumNew1::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    std::vector<std::string> args;
    const QStringList list = QCoreApplication::arguments();
    // Argument 0 is the program itself and is left out.
    for (int k = 1; k < list.size(); ++k)
        args.push_back(list[k].toStdString());
    SpeedButton3->setVisible(composite1::ReportButtonVisible(args));
    // The whole range and a fresh selection are set up at each showing, so a zoom does not survive
    // hiding the window. The sizes come first because the range and the selection are laid over
    // them.
    Box.Box.EnsureSizes();
    composite::ShowWholeRange(Box.Box);
    Box.ResetSelection();
    std::string caption;
    IndicatorCaption(Box.Box.AnalyzedIndex, caption);
    Panel29->setText(Latin(caption));
    Box.Box.RefreshAnalyzedIndex();
    // Called once by hand, so that the buttons are right from the start and not after the first
    // 300 ms.
    Timer1Timer();
    Timer1->start();
}

void TSS_S22NNN_SumNew1::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // A repaint request ends here with the sum chart alone; other messages go on to the base
    // class.
    if (message == platform::WM_REPAINT_CHARTS) {
        PaintBox1->update();
        return;
    }
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

} // namespace qv
