/*
 * Runs the Composite Box window: it copies the controls into Box, lets Box compute and shows the
 * outcome. Many edits end in RecalculateSum, which reads the controls, recalculates and leaves
 * rebuilding the curve blocks and repainting to ShowSum. The list shows Box.Terms row for row, so
 * code that changes the terms must refresh it too. Long work holds a busy guard and disables the
 * commands, because it processes pending events while it runs. The back-test also moves the LBC
 * that other windows follow, and puts it back at the end.
 */
#include "models/composite/ui/composite_box_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/picture_output.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/box/box_exports.hpp"
#include "models/composite/optimization/back_testing.hpp"
#include "models/composite/optimization/box_optimization.hpp"
#include "models/composite/painting/box_report.hpp"
#include "models/composite/ui/back_testing_window.hpp"
#include "models/composite/ui/box_sum_chart.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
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
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

namespace qv {

using platform::Named;

namespace {

// OnMessage answers this number by repainting the sum chart alone, so the senders must use the
// same value.
constexpr int WM_REPAINT_CHART_BOXES = 1349;
// Shared by the fixed width of the terms part and by the compact window, which is this plus 12, or
// 236 pixels wide.
constexpr int TermsPartWidth = 224;

using compositeui::ClientRect;
using compositeui::Latin;
using compositeui::WithExtension;

// Gives an empty string when the path cannot be resolved, so a file dialog can still be opened;
// BitBtn14Click takes the empty string as having no folder to create.
std::string DiskFolder(const std::string& Folder)
{
    try {
        return ProgramPath(Folder).string();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

TSS_S22NNN_SumNew3::TSS_S22NNN_SumNew3(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(CompositeBoxCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(709, 460);
    BuildControls();
    // Creation: the target of the last run, interval "C", empty curves.
    Box.ReadTargetFile();
    ComboBox1->setCurrentIndex(3);
    // IntervalKind is the index in the combo box: "A", "B", "A+B", "C", "B+C" and "$" are 0 to 5,
    // so 3 is "C". The field is set by hand, since choosing an item from code does not reach
    // ComboBox1Click.
    Box.IntervalKind = 3;
    // Connected only after the controls have their first values, so that filling them does not
    // start a recalculation of a half-built window.
    ConnectHandlers();
    FormCreated();
}

TSS_S22NNN_SumNew3::~TSS_S22NNN_SumNew3()
{
    // Kept for the next window, whose constructor reads it back with ReadTargetFile.
    Box.WriteTargetFile();
    Box.ClearTerms();
}

std::string TSS_S22NNN_SumNew3::BoxFolder()
{
    try {
        return ProgramFolder("DYN");
    } catch (const std::exception&) {
        return {};
    }
}

void TSS_S22NNN_SumNew3::BuildControls()
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    BuildDiagramsPart(top);
    BuildTermsPart(top);
    Timer1 = Named(new QTimer(this), "Timer1");
    // Only prepared here; showEvent starts it.
    Timer1->setInterval(300);
}

// The left part: "Sum (Black line)", its tool rows, the sum chart and the term composite below it.
void TSS_S22NNN_SumNew3::BuildDiagramsPart(QHBoxLayout* top)
{
    DiagramsPart = Named(new QWidget(this), "DiagramsPart");
    auto* dl = new QVBoxLayout(DiagramsPart);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel("Sum (Black line)", DiagramsPart));
    auto* tools = new QHBoxLayout;
    SpeedButton13 = platform::MakeToolButton(DiagramsPart, "SpeedButton13", "Inf");
    SpeedButton3 = platform::MakeToolButton(DiagramsPart, "SpeedButton3", "Composite Report");
    SpeedButton4 =
        platform::MakeToolButton(DiagramsPart, "SpeedButton4", "$>", "Composite to the trader's strategy");
    SpeedButtonExel =
        platform::MakeToolButton(DiagramsPart, "SpeedButtonExel", "XLS", "Export as Time Series");
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton13, SpeedButton3, SpeedButton4, SpeedButtonExel})
        tools->addWidget(w);
    tools->addStretch(1);
    dl->addLayout(tools);
    Panel3 = Named(new QWidget(DiagramsPart), "Panel3");
    auto* chartTools = new QHBoxLayout(Panel3);
    chartTools->setContentsMargins(0, 0, 0, 0);
    chartTools->setSpacing(1);
    SpeedButton8 = platform::MakeToolButton(Panel3, "SpeedButton8", "|<>|", "Whole range");
    SpeedButton7 = platform::MakeToolButton(Panel3, "SpeedButton7", "-", "Zoom out");
    SpeedButton9 = platform::MakeToolButton(Panel3, "SpeedButton9", "+", "Zoom in");
    SpeedButton11 = platform::MakeToolButton(Panel3, "SpeedButton11", "<", "Back");
    SpeedButton10 = platform::MakeToolButton(Panel3, "SpeedButton10", ">", "Forward");
    SpeedButton12 =
        platform::MakeToolButton(Panel3, "SpeedButton12", "Pic", "Save, copy or print the picture");
    SpeedButton5 = platform::MakeToolButton(Panel3, "SpeedButton5", "|", "Level mark");
    SpeedButton6 = platform::MakeToolButton(Panel3, "SpeedButton6", "Z", "Zoom");
    SpeedButton2 = platform::MakeToolButton(Panel3, "SpeedButton2", "$");
    SpeedButton1 = platform::MakeToolButton(Panel3, "SpeedButton1", "Z$", "Zoom and $");
    // PaintBox1MouseUp reads these four buttons at the release to decide what a drag means; zoom
    // is the tool at the start.
    compositeui::GroupMouseTools(Panel3, {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton1},
                                 SpeedButton6);
    for (QToolButton* b : {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton10,
                           SpeedButton12, SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton1})
        chartTools->addWidget(b);
    chartTools->addStretch(1);
    dl->addWidget(Panel3);
    PaintBox1 =
        compositeui::MakeSumChart(DiagramsPart, 200, [this](platform::Canvas& c) { PaintBox1Paint(c); });
    // The stretch of 3 here against 1 for the term diagram gives the sum chart the larger share of
    // spare height.
    dl->addWidget(PaintBox1, 3);
    PaintBox3 = Named(new TFlickerFreePaintBox(DiagramsPart), "PaintBox3");
    PaintBox3->setFixedHeight(16);
    PaintBox3->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox3Paint(c); };
    dl->addWidget(PaintBox3);
    dl->addWidget(new QLabel("Term Composite", DiagramsPart));
    PaintBox2 = Named(new TFlickerFreePaintBox(DiagramsPart), "PaintBox2");
    PaintBox2->setMinimumHeight(80);
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox2Paint(c); };
    dl->addWidget(PaintBox2, 1);
    Panel7 = Named(new QLabel(DiagramsPart), "Panel7");
    dl->addWidget(Panel7);
    top->addWidget(DiagramsPart, 1);
    Splitter = Named(new QWidget(this), "Splitter");
    // A fixed strip between the two parts, hidden together with the diagrams in compact mode.
    Splitter->setFixedWidth(4);
    Splitter->setStyleSheet("background: yellow");
    top->addWidget(Splitter);
}

// The right part: "Composite Terms", the list, its buttons, the optimisation target and the trade row.
void TSS_S22NNN_SumNew3::BuildTermsPart(QHBoxLayout* top)
{
    TermsPart = Named(new QWidget(this), "TermsPart");
    // The fixed width sends all spare width to the diagrams and lets SpeedButton14Click compute
    // the compact size.
    TermsPart->setFixedWidth(TermsPartWidth);
    auto* tl = new QVBoxLayout(TermsPart);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(1);
    auto* head = new QHBoxLayout;
    SpeedButton14 = compositeui::MakeChartModeButton(TermsPart);
    Panel6 = Named(new QLabel("...", TermsPart), "Panel6");
    head->addWidget(SpeedButton14);
    head->addWidget(Panel6, 1);
    tl->addLayout(head);
    auto* corr = new QHBoxLayout;
    Panel8 = Named(new QLabel("....", TermsPart), "Panel8");
    ComboBox1 = compositeui::MakeIntervalCombo(TermsPart);
    corr->addWidget(Panel8, 1);
    corr->addWidget(ComboBox1);
    tl->addLayout(corr);
    CheckListBox1 = Named(new TCheckListBox(TermsPart), "CheckListBox1");
    CheckListBox1->setMinimumHeight(36);
    tl->addWidget(CheckListBox1, 1);
    auto* edit = new QGridLayout;
    BitBtn1 = platform::MakeButton(TermsPart, "BitBtn1", "Delete", "Delete Composite Term");
    BitBtn12 = platform::MakeButton(TermsPart, "BitBtn12", "Del. unchecked", "Delete unchecked terms");
    BitBtn2 = platform::MakeButton(TermsPart, "BitBtn2", "Clear", "Clear All Terms");
    BitBtn7 = platform::MakeButton(TermsPart, "BitBtn7", "Sort", "Range Terms by Weights");
    CheckBox2 = Named(new QCheckBox("Term", TermsPart), "CheckBox2");
    CheckBox2->setStyleSheet("color: blue");
    edit->addWidget(BitBtn1, 0, 0);
    edit->addWidget(BitBtn12, 0, 1);
    edit->addWidget(BitBtn2, 1, 0);
    edit->addWidget(BitBtn7, 1, 1);
    edit->addWidget(CheckBox2, 2, 0);
    edit->setSpacing(1);
    tl->addLayout(edit);
    auto* files = new QGridLayout;
    BitBtn9 = platform::MakeButton(TermsPart, "BitBtn9", "Open", "Open Composite Terms List File");
    BitBtn11 = platform::MakeButton(TermsPart, "BitBtn11", "Add", "Add Composite Terms List File");
    BitBtn10 = platform::MakeButton(TermsPart, "BitBtn10", "Save", "Save Composite Terms List File");
    BitBtn14 = platform::MakeButton(TermsPart, "BitBtn14", "Templ.", "Save as Template");
    BitBtn13 = platform::MakeButton(TermsPart, "BitBtn13", "FAM", "Events to Clipboard (as FAM model)");
    BitBtn15 = platform::MakeButton(TermsPart, "BitBtn15", "BT", "Back Testing");
    files->addWidget(BitBtn9, 0, 0);
    files->addWidget(BitBtn11, 0, 1);
    files->addWidget(BitBtn10, 1, 0);
    files->addWidget(BitBtn14, 1, 1);
    files->addWidget(BitBtn13, 2, 0);
    files->addWidget(BitBtn15, 2, 1);
    files->setSpacing(1);
    tl->addLayout(files);
    ProgressBar1 = Named(new QProgressBar(TermsPart), "ProgressBar1");
    ProgressBar2 = Named(new QProgressBar(TermsPart), "ProgressBar2");
    // Both bars appear only during work: the first while a term file loads, the second during an
    // optimisation or a back-test.
    ProgressBar1->hide();
    ProgressBar2->hide();
    tl->addWidget(ProgressBar1);
    tl->addWidget(ProgressBar2);
    auto* target = Named(new QWidget(TermsPart), "GroupBox3");
    auto* gl = new QGridLayout(target);
    gl->setContentsMargins(1, 1, 1, 1);
    gl->setSpacing(1);
    gl->addWidget(new QLabel("Optimization/Target for Composite Box", target), 0, 0, 1, 3);
    Panel29 = Named(new QLabel(target), "Panel29");
    Panel29->setStyleSheet("color: red");
    BitBtnStockIndex = platform::MakeButton(target, "BitBtnStockIndex", "Target");
    BitBtn3 = platform::MakeButton(target, "BitBtn3", "Optimize");
    BitBtn5 = platform::MakeButton(target, "BitBtn5", "Rnd", "Random weights");
    gl->addWidget(Panel29, 1, 0, 1, 3);
    gl->addWidget(BitBtnStockIndex, 2, 0);
    gl->addWidget(BitBtn3, 2, 1);
    gl->addWidget(BitBtn5, 2, 2);
    tl->addWidget(target);
    auto* trade = new QGridLayout;
    SpinEdit1 = Named(new QSpinBox(TermsPart), "SpinEdit1");
    SpinEdit1->setRange(0, 200);
    SpinEdit1->setValue(0);
    trade->addWidget(Named(new QLabel("Smooth", TermsPart), "Label5"), 0, 0);
    trade->addWidget(SpinEdit1, 0, 1);
    NumInp1 = compositeui::Num(TermsPart, "NumInp1", 2, 90, 30, 2);
    trade->addWidget(Named(new QLabel("Min Swing", TermsPart), "Label8"), 1, 0);
    trade->addWidget(NumInp1, 1, 1);
    trade->addWidget(Named(new QLabel("%", TermsPart), "Label10"), 1, 2);
    BitBtn6 = platform::MakeButton(TermsPart, "BitBtn6", "OK");
    trade->addWidget(BitBtn6, 1, 3);
    CheckBox1 = Named(new QCheckBox("Buy/Sell Points", TermsPart), "CheckBox1");
    trade->addWidget(CheckBox1, 2, 0, 1, 4);
    trade->setSpacing(1);
    tl->addLayout(trade);
    top->addWidget(TermsPart);
}

void TSS_S22NNN_SumNew3::ConnectHandlers()
{
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(BitBtnStockIndex, &QPushButton::clicked, this, [this] { BitBtnStockIndexClick(); });
    // The number fields are checked first; when the check fails, the click does not reach the
    // trading simulation.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) BitBtn6Click();
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    // itemChanged also fires when code changes an item, which is why RefreshTermList blocks the
    // list's signals while it fills it.
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CheckListBox1ClickCheck(CheckListBox1->row(item)); });
    // The sum chart depends on the current row only while the "Term" box is ticked; the term
    // diagram always does.
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (CheckBox2->isChecked()) PaintBox1->update();
        PaintBox2->update();
    });
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RecalculateSum(); });
    // activated answers the user's choice only, also when the same item is chosen again, and stays
    // silent when code sets the index.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    compositeui::HookSumChart(this, PaintBox1);
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { SpeedButtonExelClick(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
}

// --- operations -------------------------------------------------------------------------------------

void TSS_S22NNN_SumNew3::ClearTerms()
{
    Box.ClearTerms();
}

// Copies the controls into Box, so values written straight into these five fields are lost at the
// next call. Without a FlipButton the sum is not inverted.
void TSS_S22NNN_SumNew3::ReadSumControls()
{
    Box.Inverse = FlipButton && FlipButton->isChecked();
    Box.SmoothPasses = SpinEdit1->value();
    Box.MinSwing = NumInp1->Value();
    Box.BuySellPoints = CheckBox1->isChecked();
    // An empty choice has index -1, which the cast would turn into 255; it is raised to 0,
    // interval "A".
    Box.IntervalKind = static_cast<std::uint8_t>(std::max(ComboBox1->currentIndex(), 0));
}

// The common end of edits that change the sum. The controls must be read first, because Box
// calculates from its own fields.
void TSS_S22NNN_SumNew3::RecalculateSum()
{
    ReadSumControls();
    Box.RecalculateSum();
    ShowSum();
}

// Shows Box as it stands without recalculating, which lets an optimisation present its result
// through the same path.
void TSS_S22NNN_SumNew3::ShowSum()
{
    // Built without a test, because View compares only lengths and would keep old blocks for new
    // values of the same count.
    blocks_.Rebuild(Box);
    ShowCorrelation();
    RepaintAll();
}

void TSS_S22NNN_SumNew3::RefreshTermList()
{
    // Without the blocker each SetChecked could reach CheckListBox1ClickCheck, which recalculates
    // the whole sum, once per term.
    const QSignalBlocker block(CheckListBox1);
    const int row = CheckListBox1->currentRow();
    CheckListBox1->clear();
    for (const auto& t : Box.Terms) {
        CheckListBox1->AddItem(composite::TermLine(*t));
        CheckListBox1->SetChecked(CheckListBox1->Count() - 1, t->Selected);
    }
    // The choice is kept by position, not by term. With five terms and row 1 deleted, the next
    // term moves into row 1 and becomes current; with row 4 deleted, 4 is not below the new count
    // of 4 and no row is restored.
    if (row >= 0 && row < CheckListBox1->Count()) CheckListBox1->setCurrentRow(row);
    Panel6->setText(QString::number(CheckListBox1->Count()) + " Terms");
}

void TSS_S22NNN_SumNew3::RefreshAnalyzedIndex()
{
    Box.RefreshAnalyzedIndex();
}

// Computes the terms again for the present series, then rebuilds the list and the sum. The guard
// lies on GuardWindow when there is one, else on this window, and nothing is done when it cannot
// be had.
void TSS_S22NNN_SumNew3::RecomputeTerms()
{
    const platform::BusyGuard busy(GuardWindow ? GuardWindow.data() : this);
    if (!busy) return;
    Box.EnsureSizes();
    composite::RecomputeTermList(Box.Terms, Box.FindDynamic, Box.Environment());
    RefreshTermList();
    RecalculateSum();
    // The guard is still held here, so the variant that takes none is called; RunOptimization
    // would ask for a second guard on the same window.
    if (AutoOptimizationBox && AutoOptimizationBox->isChecked()) RunOptimizationNow();
}

void TSS_S22NNN_SumNew3::BitBtn3Click()
{
    // Only asks whether the window is busy and holds no guard while the settings are open;
    // RunOptimization takes it after OK.
    if (!OptimizationSettings || platform::BusyGuard::IsBusy(GuardWindow ? GuardWindow.data() : this)) return;
    TS_S22NNN_SumNew3_Opt_WW& dialog = *OptimizationSettings;
    PlaceControlAtCursor(&dialog, true, true);
    dialog.Profile = Box.Profile;
    dialog.FindDynamic = Box.FindDynamic;
    dialog.BitBtn1->setText("Optimize");
    if (platform::RunModal(dialog) == platform::mrOk) RunOptimization();
}

void TSS_S22NNN_SumNew3::RunOptimization()
{
    const platform::BusyGuard busy(GuardWindow ? GuardWindow.data() : this);
    if (!busy) return;
    RunOptimizationNow();
}

// Does the optimisation proper and expects the caller to hold the busy guard. optimizing_ turns
// away a second run that could start from the events processed during progress.
void TSS_S22NNN_SumNew3::RunOptimizationNow()
{
    if (!OptimizationSettings || optimizing_) return;
    TS_S22NNN_SumNew3_Opt_WW& dialog = *OptimizationSettings;
    dialog.Profile = Box.Profile;
    dialog.FindDynamic = Box.FindDynamic;
    // On the automatic path the settings dialog has not been opened, so its bars and intervals are
    // worked out again from the current profile and series.
    dialog.ComputeBars();
    dialog.UpdateIntervalInfo();
    // With no term or a single one nothing is run. The return stands before the flag and the
    // commands are touched, so there is nothing to undo.
    if (Box.Terms.size() < 2) return;
    optimizing_ = true;
    SetCommandsEnabled(false);
    ReadSumControls();
    composite::TBoxOptimizer optimizer(Box);
    optimizer.Monitor.Progress = [this](int Position, int Max) {
        // A negative maximum is the signal to take the bar away.
        if (Max < 0) {
            ProgressBar2->hide();
            return;
        }
        // A range of 0 to 0 would make Qt show an endless busy animation, so the maximum is at
        // least 1.
        ProgressBar2->setRange(0, std::max(Max, 1));
        ProgressBar2->setValue(Position);
        ProgressBar2->show();
        platform::ProcessPendingEvents();
    };
    // Counting from the start of the run, the first intermediate picture comes after 100 ms at the
    // earliest.
    lastStepShown_ = QDateTime::currentMSecsSinceEpoch();
    optimizer.Monitor.Changed = [this] { ShowOptimizationStep(); };
    // A failure has to reset the flag and the commands before it travels on; otherwise every later
    // optimisation would be turned away at the top.
    try {
        optimizer.Run(dialog.Choice(), dialog.FirstBar, dialog.LastBar, dialog.Intervals);
    } catch (...) {
        optimizing_ = false;
        SetCommandsEnabled(true);
        throw;
    }
    ProgressBar2->hide();
    optimizing_ = false;
    SetCommandsEnabled(true);
    // Intermediate steps may have been skipped by the time limit, so the list and the sum are
    // brought to the final state here.
    RefreshTermList();
    ShowSum();
}

// Runs a back-test from its settings to its report. One window serves both: first modal for the
// settings, then shown again as a live table while RunBackTest works through the hooks, which move
// the LBC, measure the sum and report progress.
void TSS_S22NNN_SumNew3::BitBtn15Click()
{
    if (!LbcProfile || !Box.FindDynamic || LongActionRunning()) return;
    QWidget* guarded = GuardWindow ? GuardWindow.data() : this;
    if (platform::BusyGuard::IsBusy(guarded)) return;
    // One report exists at a time, so the earlier one goes first; the QPointer becomes null by
    // itself, and deleting null does nothing.
    delete BackTestingWindow.data();
    TPredictorProfile& profile = *LbcProfile;
    TFindDynamic& series = *Box.FindDynamic;
    const double lbc = profile.GetLBC();
    // Every way out puts the LBC from before the run back and tells every window.
    struct RestoreLbc
    {
        TPredictorProfile& Profile;
        double Lbc;
        // Declared before busy, so it is destroyed after it and the windows get the notice with
        // the guard released. It also runs when the settings are cancelled or the run throws.
        ~RestoreLbc() { PlaceLbcOf(Profile, Lbc, TLbcNotice::PlainRepaintThenModelWindows); }
    } restore{profile, lbc};
    auto* bt = new TSS_S22NNN_SumNew_BT;
    BackTestingWindow = bt;
    bt->setFont(font());
    bt->FindDynamic = &series;
    bt->Panel10->hide();
    bt->Panel2->setText(Latin("LBC: " + series.TimeSet.DateTimeText(0, false, lbc, false, false, 0)));
    const int L = profile.FindLastBarBeforeLBC();
    const int priceBars = series.TimeSet.Count();
    // The bars after the last one before the LBC: with 1000 price bars and L = 940, 60 are left to
    // step through.
    bt->BarsAvailable = priceBars - L;
    // One tick by hand before the dialog opens, instead of waiting for the timer.
    bt->Timer1Timer();
    if (platform::RunModal(*bt) != platform::mrOk) {
        // The window was made without an owner, so a cancelled one is deleted here;
        // BackTestingWindow then becomes null.
        delete bt;
        return;
    }
    bt->ShowRunLayout();
    // The modal call has closed the window, so it is shown again, now without blocking this
    // function.
    bt->show();
    bt->setWindowOpacity(TransparencyOpacity());
    bt->Table.Horizons = composite::ParseHorizons(bt->MemoLines());
    const int n = bt->SpinEdit1->value();
    // From here on the hooks and finish use bt, so closing the window may only hide it. The flag
    // must stand before the first pending events are processed, as a close may be among them.
    bt->Running = true;
    backTesting_ = true;
    SetCommandsEnabled(false);
    // Read once for the whole run; the commands are disabled by now, so the measurements share the
    // same settings.
    ReadSumControls();
    ProgressBar2->setRange(0, 100);
    ProgressBar2->show();
    // The composite window is held busy (it cannot close) except while the windows answer the moved
    // LBC, which they do synchronously.
    std::optional<platform::BusyGuard> busy;
    // The optional lets MoveLBC give the guard up and take it again in the middle of the run.
    busy.emplace(guarded);
    composite::BackTestHooks hooks;
    hooks.MoveLBC = [&](int Bar) {
        busy.reset();
        // A bar that is not there leaves the LBC where it is; the windows hear of it all the same.
        const TSingle_Time_Set* b = series.TimeSet.Bar(Bar);
        PlaceLbcOf(profile, b ? b->Time : profile.GetLBC(), TLbcNotice::PlainRepaintThenModelWindows);
        // Taken again before the pending events are processed, so that a close request among them
        // meets a busy window.
        busy.emplace(guarded);
        // Handling an event can post new ones, so several rounds are made before the run goes on
        // to its next step.
        for (int k = 0; k < 4; ++k)
            platform::ProcessPendingEvents();
    };
    hooks.LBCIndex = [&] { return profile.CalcLBCIndex(); };
    hooks.LBCMoment = [&] { return profile.GetLBC(); };
    hooks.Measure = [&](int First, int Last, double& R, double& CD) {
        // The optimiser serves only as a calculator here and changes no weights by a run of its
        // own. CorrelationOnBars leaves its results in Box, so they are copied out at once, before
        // the next call replaces them.
        composite::TBoxOptimizer scores(Box);
        scores.CorrelationOnBars(First, Last, true);
        R = Box.CorrelationValue;
        CD = Box.DirectionAgreement;
    };
    hooks.Progress = [&](int Done, int Steps) {
        // Whole percent, rounded down: 3 of 8 steps give 300 / 8 = 37. Without steps the bar stays
        // at 0 and nothing is divided by zero.
        ProgressBar2->setValue(Steps > 0 ? Done * 100 / Steps : 0);
        platform::ProcessPendingEvents();
        bt->RefreshTable();
    };
    // Shared by the normal and the failing end, so that both release the guard, the progress bar
    // and the commands.
    const auto finish = [&] {
        busy.reset();
        ProgressBar2->hide();
        backTesting_ = false;
        SetCommandsEnabled(true);
        bt->RefreshTable();
        // Must be the last use of bt, because a window closed during the run is freed in this
        // call.
        bt->RunEnded();
    };
    try {
        composite::RunBackTest(bt->Table, L, priceBars, n, Box.BarCount(), hooks);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Shows an intermediate result at most every 100 ms, so drawing does not slow the search. With
// steps at 40, 90 and 130 ms after the start only the third is shown, and the next not before 230
// ms.
void TSS_S22NNN_SumNew3::ShowOptimizationStep()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastStepShown_ < 100) return;
    lastStepShown_ = now;
    // Calls the Box directly, not the window's RecalculateSum, so the controls are not read again
    // in the middle of a run.
    Box.RecalculateSum();
    RefreshTermList();
    ShowSum();
}

// Locks what could change the terms or the settings under a running calculation. The zoom and move
// buttons of the chart are left out and still work meanwhile.
void TSS_S22NNN_SumNew3::SetCommandsEnabled(bool Enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             BitBtn1,      BitBtn12,     BitBtn2,          BitBtn7, BitBtn9,   BitBtn11, BitBtn10,
             BitBtn14,     BitBtn13,     BitBtnStockIndex, BitBtn3, BitBtn5,   BitBtn6,  CheckListBox1,
             SpeedButton3, SpeedButton4, SpinEdit1,        NumInp1, CheckBox1, ComboBox1})
        if (w) w->setEnabled(Enabled);
    // These two may be absent, so they are tested separately.
    if (FlipButton) FlipButton->setEnabled(Enabled);
    if (WindowGrid) WindowGrid->setEnabled(Enabled);
}

// Takes ownership of the term and puts it at the end of the list; a null term is ignored.
void TSS_S22NNN_SumNew3::AddTerm(std::unique_ptr<composite::TCompTerm> Term)
{
    if (!Term) return;
    Box.Terms.push_back(std::move(Term));
    RecalculateSum();
    RefreshTermList();
}

bool TSS_S22NNN_SumNew3::SaveToFile(const std::string& FileName, const std::string& Prefix)
{
    std::string error;
    if (Box.SaveToFile(FileName, Prefix, error)) return true;
    platform::ShowMessage(error);
    return false;
}

// Loads a term list under the busy guard, which is needed because the progress callback processes
// events during loading. On failure the message is shown and neither the list nor the sum is
// refreshed.
bool TSS_S22NNN_SumNew3::LoadFromFile(const std::string& FileName, const std::string& Prefix)
{
    const platform::BusyGuard busy(GuardWindow ? GuardWindow.data() : this);
    if (!busy) return false;
    std::string error;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const bool ok = Box.LoadFromFile(FileName, Prefix, error, [this](int Percent) {
        ProgressBar1->setValue(Percent);
        platform::ProcessPendingEvents();
    });
    ProgressBar1->hide();
    if (!ok) {
        platform::ShowMessage(error);
        return false;
    }
    ShowTargetCaption();
    platform::ProcessPendingEvents();
    // The list is filled before the sum is shown, so that its rows match the loaded terms when the
    // charts look up the current one.
    RefreshTermList();
    RecalculateSum();
    return true;
}

bool TSS_S22NNN_SumNew3::AddFromFile(const std::string& FileName)
{
    const platform::BusyGuard busy(GuardWindow ? GuardWindow.data() : this);
    if (!busy) return false;
    std::string error;
    if (!Box.AddFromFile(FileName, error)) {
        platform::ShowMessage(error);
        return false;
    }
    RefreshTermList();
    RecalculateSum();
    return true;
}

// Starts from an empty caption, so the label shows only what IndicatorCaption puts in.
void TSS_S22NNN_SumNew3::ShowTargetCaption()
{
    std::string caption;
    IndicatorCaption(Box.AnalyzedIndex, caption);
    Panel29->setText(Latin(caption));
}

void TSS_S22NNN_SumNew3::ShowCorrelation()
{
    Panel8->setText(Latin(Box.CorrelationCaption));
    // Red stands for a positive correlation, blue for the rest. When the colour flag is off, the
    // style is not touched and stays as last set.
    if (Box.CorrelationColored)
        Panel8->setStyleSheet(Box.CorrelationPositive ? "color: rgb(255, 0, 0)" : "color: rgb(0, 0, 255)");
}

// update() only schedules a paint, so calling this several times in one handler does not draw the
// charts several times.
void TSS_S22NNN_SumNew3::RepaintAll()
{
    PaintBox1->update();
    MainView.RepaintMainChart();
    PaintBox2->update();
    PaintBox3->update();
}

void TSS_S22NNN_SumNew3::PaintBox3Paint(platform::Canvas& Canvas)
{
    // The box is 16 pixels high, which gives a font height of 14; the lower bound keeps the height
    // positive whatever the size.
    Canvas.font.SetHeight(std::max(PaintBox3->height() - 2, 1));
    if (!Box.TradeSummary.empty()) TextOutWithCodes(Canvas, 2, 1, Box.TradeSummary);
}

// --- the sum chart ----------------------------------------------------------------------------------

const composite::TCompTerm* TSS_S22NNN_SumNew3::CurrentTerm() const
{
    const int row = CheckListBox1->currentRow();
    // The row is used as an index into Box.Terms, so both ends are tested: no row is -1, and the
    // list can be longer than the terms between a deletion and the next refresh.
    if (row < 0 || row >= static_cast<int>(Box.Terms.size())) return nullptr;
    return Box.Terms[static_cast<std::size_t>(row)].get();
}

composite::SumChartView TSS_S22NNN_SumNew3::SumView()
{
    return blocks_.View(Box, CheckBox2->isChecked() ? CurrentTerm() : nullptr, CheckBox1->isChecked());
}

void TSS_S22NNN_SumNew3::PaintBox1Paint(platform::Canvas& Canvas)
{
    composite::PaintSumChart(Box, SumView(), Canvas, ClientRect(PaintBox1), true);
    // Drawn last to lie over the finished chart. SpeedButton12Click calls the chart painter alone,
    // so an exported picture has no band.
    compositeui::PaintSumChartBand(Canvas, Box);
}

void TSS_S22NNN_SumNew3::PaintBox2Paint(platform::Canvas& Canvas)
{
    const TRect client = ClientRect(PaintBox2);
    // The area is cleared before the term is looked up, so without a current term the box is
    // simply white.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
    const composite::TCompTerm* term = CurrentTerm();
    if (!term) return;
    composite::PaintTermDiagram(*term, Canvas, client);
    // Set while painting, so the description follows each change that repaints the diagram.
    Panel7->setText(Latin(composite::TermDescription(*term)));
}

void TSS_S22NNN_SumNew3::StepView(ViewStep Step)
{
    // Repaints only when StepBoxView reports success, so a step that is refused costs nothing.
    if (composite::StepBoxView(Box, Step)) PaintBox1->update();
}

void TSS_S22NNN_SumNew3::SpeedButton8Click()
{
    composite::ShowWholeRange(Box);
    PaintBox1->update();
}

void TSS_S22NNN_SumNew3::SpeedButton7Click()
{
    StepView(ViewStep::Widen);
}

void TSS_S22NNN_SumNew3::SpeedButton9Click()
{
    StepView(ViewStep::Narrow);
}

void TSS_S22NNN_SumNew3::SpeedButton10Click()
{
    StepView(ViewStep::Forward);
}

void TSS_S22NNN_SumNew3::SpeedButton11Click()
{
    StepView(ViewStep::Back);
}

void TSS_S22NNN_SumNew3::PaintBox1MouseDown(int X, int Y)
{
    compositeui::SumChartPress(Box, X, Y);
}

void TSS_S22NNN_SumNew3::PaintBox1MouseMove(int X, int Y)
{
    compositeui::SumChartMove(Box, *this, *PaintBox1, X, Y);
}

void TSS_S22NNN_SumNew3::PaintBox1MouseUp(int X, int Y)
{
    // "Z$" counts as two tools at once: with SpeedButton1 pressed the fields are false, true,
    // true, so the drag both zooms and trades.
    const compositeui::SumChartTools tools{SpeedButton5->isChecked(),
                                           SpeedButton6->isChecked() || SpeedButton1->isChecked(),
                                           SpeedButton2->isChecked() || SpeedButton1->isChecked()};
    // Runs only for a drag with a trade tool. SumChartRelease repaints the chart itself, so only
    // the correlation and the trade summary are refreshed here.
    compositeui::SumChartRelease(Box, *PaintBox1, X, Y, tools, [this](int First, int Last) {
        Box.TradeFirstBar = First;
        Box.TradeLastBar = Last;
        Box.RunTradingSimulation();
        ShowCorrelation();
        PaintBox3->update();
    });
    const int item = ComboBox1->currentIndex();
    // Item 5 is "$". Its correlation is computed again after each release, since the drag may just
    // have set new trade bars.
    if (item == 5 || item == 6) {
        Box.IntervalKind = static_cast<std::uint8_t>(item);
        Box.CalcIntervalCorrelation(item);
        ShowCorrelation();
    }
}

void TSS_S22NNN_SumNew3::SpeedButton12Click()
{
    // An exception must not leave a handler called by Qt, so a failed picture output ends in a
    // message.
    try {
        OutputPictureSized(PaintBox1->height(), PaintBox1->width(), "NO_HEADER",
                           [this](platform::Canvas& C, const TRect& R) {
                               // The chart is drawn anew for the size of the output rather than
                               // copied from the screen.
                               composite::PaintSumChart(Box, SumView(), C, R, false);
                           });
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

bool TSS_S22NNN_SumNew3::WriteReport(const std::string& HtmlFileName)
{
    const composite::BoxReport report =
        composite::BuildBoxReport(Box, SumView(), HtmlFileName, PaintBox1->width(), PaintBox1->height());
    // Without a quality bar the pictures are written at 100.
    const int quality = PictureQualityBar ? PictureQualityBar->value() : 100;
    std::string error;
    if (composite::WriteBoxReport(report, HtmlFileName, quality, error)) return true;
    platform::ShowMessage(error);
    return false;
}

void TSS_S22NNN_SumNew3::SpeedButton3Click()
{
    platform::FileDialogOptions o;
    o.title = "HTML File";
    o.filter = "HTML File (*.htm)|*.htm";
    const auto file = platform::SaveFileName(o);
    if (!file) return;
    WriteReport(WithExtension(*file, ".htm"));
}

void TSS_S22NNN_SumNew3::SpeedButtonExelClick()
{
    if (!Box.FindDynamic) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    // The zone is a pointer into the series, which must stay alive while the form is open; the
    // form itself goes at the end of this function.
    form->TimeZone = &Box.FindDynamic->TimeSet.TimeZone();
    for (const auto& [t, v] : composite::CompositeTimeSeries(Box))
        form->Points.Add(t, v, 0);
    form->FormShow();
    platform::RunModal(*form);
}

void TSS_S22NNN_SumNew3::SpeedButton4Click()
{
    if (Box.Terms.empty() || !Box.FindDynamic) return;
    // The curve is passed as a function, so it is built only if HandCurveToStrategy asks for it.
    HandCurveToStrategy("Composite", [this] {
        return TCurveElement::CreateFromCurve(Box.FindDynamic, composite::CompositeStrategyValues(Box),
                                              "Composite", -1);
    });
}

// Puts the curve into the strategy table with the given look. A full table is recognised first by
// a negative slot, before any values are computed.
bool TSS_S22NNN_SumNew3::AddToStrategy(const std::string& Caption, std::uint32_t Color, int Width)
{
    if (Box.Terms.empty() || !Box.FindDynamic || FindFreeStrategySlot() < 0) return false;
    auto element =
        TCurveElement::CreateFromCurve(Box.FindDynamic, composite::CompositeStrategyValues(Box), Caption, -1);
    element->Color = Color;
    element->Width = Width;
    // Names are cut to 120 characters: a caption of 150 keeps its first 120, a shorter one stays
    // whole.
    element->SetName(Caption.substr(0, std::min<std::size_t>(Caption.size(), 120)));
    if (AddStrategyElement(std::move(element)) < 0) return false;
    // Sent only once the element is in the table, so that the windows find it when they answer.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    return true;
}

void TSS_S22NNN_SumNew3::BitBtn13Click()
{
    EventsToClipboard();
}

void TSS_S22NNN_SumNew3::EventsToClipboard()
{
    // Emptied first, so the events replace the clipboard's content instead of being added to it.
    EventsClipboardClear();
    composite::AddTermAngleEvents(EventsClipboard(), Box.Terms, [] { platform::ProcessPendingEvents(); });
    platform::ProcessPendingEvents();
    // Announced after all terms are written; the listeners then see the full set.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 1, 0);
}

// --- handlers ---------------------------------------------------------------------------------------

void TSS_S22NNN_SumNew3::BitBtn1Click()
{
    const int row = CheckListBox1->currentRow();
    // Checked against the terms as well as for -1, because the row is about to index them.
    if (row < 0 || row >= static_cast<int>(Box.Terms.size())) return;
    Box.DeleteTerm(row);
    RefreshTermList();
    RecalculateSum();
    if (WindowGrid) WindowGrid->update();
}

void TSS_S22NNN_SumNew3::BitBtn12Click()
{
    Box.DeleteUnselected();
    RefreshTermList();
    RecalculateSum();
    if (WindowGrid) WindowGrid->update();
}

void TSS_S22NNN_SumNew3::BitBtn2Click()
{
    ClearTerms();
    RefreshTermList();
    RecalculateSum();
    if (WindowGrid) WindowGrid->update();
}

// Sorting changes the order alone, so no new sum is needed. The current row stays by position and
// may now hold another term, hence the repaint of the term diagram.
void TSS_S22NNN_SumNew3::BitBtn7Click()
{
    Box.SortByWeight();
    RefreshTermList();
    PaintBox2->update();
}

void TSS_S22NNN_SumNew3::BitBtn5Click()
{
    Box.RandomWeights();
    RecalculateSum();
    // The lines are rebuilt because the terms have new weights.
    RefreshTermList();
}

void TSS_S22NNN_SumNew3::BitBtn9Click()
{
    platform::FileDialogOptions o;
    o.title = "Open Composite Terms List File";
    o.filter = "Composite Sum (*.cmss)|*.cmss";
    o.initialDir = DiskFolder(BoxFolder());
    const auto file = platform::OpenFileName(o);
    if (!file) return;
    LoadFromFile(*file, "");
}

void TSS_S22NNN_SumNew3::BitBtn10Click()
{
    platform::FileDialogOptions o;
    o.title = "Save Composite Terms List File";
    o.filter = "Composite Sum (*.cmss)|*.cmss";
    o.initialDir = DiskFolder(BoxFolder());
    const auto file = platform::SaveFileName(o);
    if (!file) return;
    SaveToFile(WithExtension(*file, ".cmss"), "");
}

void TSS_S22NNN_SumNew3::BitBtn11Click()
{
    platform::FileDialogOptions o;
    o.title = "Add Composite Terms List File";
    o.filter = "Composite Sum (*.cmss)|*.cmss";
    const auto file = platform::OpenFileName(o);
    if (!file) return;
    AddFromFile(*file);
}

void TSS_S22NNN_SumNew3::BitBtn14Click()
{
    platform::FileDialogOptions o;
    o.title = "Save as Template";
    o.filter = "Composite Template (*.cmss_templ)|*.cmss_templ";
    const std::string dyn = DiskFolder(BoxFolder());
    o.initialDir = dyn;
    if (!dyn.empty()) {
        // An existing folder is fine, and the error code keeps a failure from throwing; the file
        // dialog opens in either case.
        std::error_code ec;
        std::filesystem::create_directories(dyn, ec);
    }
    const auto file = platform::SaveFileName(o);
    if (!file) return;
    // SaveToFile has already shown the error, and the other windows are told only of a template
    // that was written.
    if (!SaveToFile(WithExtension(*file, ".cmss_templ"), "")) return;
    for (int k = 0; k < 3; ++k)
        platform::ProcessPendingEvents();
    platform::BroadcastToForms(WM_COMPOSITE_TEMPLATES_CHANGED, 0, 0);
}

void TSS_S22NNN_SumNew3::BitBtnStockIndexClick()
{
    if (ExecuteStockIndexDialog(Box.AnalyzedIndex, nullptr)) {
        // The target is refreshed before the list and the sum are brought up to date with it.
        RefreshAnalyzedIndex();
        RefreshTermList();
        RecalculateSum();
        PaintBox2->update();
    }
    // Outside the condition, so the label is set after a cancelled dialog too.
    ShowTargetCaption();
}

// Repeats only the trading simulation with the new swing. The sum's curves are left as they are,
// so the blocks need no rebuilding.
void TSS_S22NNN_SumNew3::BitBtn6Click()
{
    Box.MinSwing = NumInp1->Value();
    Box.BuySellPoints = CheckBox1->isChecked();
    Box.RunTradingSimulation();
    ShowCorrelation();
    PaintBox1->update();
    PaintBox3->update();
}

void TSS_S22NNN_SumNew3::CheckBox1Click()
{
    // The box carries the same settings as "OK", so that handler does the work, and the main chart
    // and the term diagram are repainted on top.
    BitBtn6Click();
    MainView.RepaintMainChart();
    PaintBox2->update();
}

void TSS_S22NNN_SumNew3::CheckListBox1ClickCheck(int Row)
{
    // QListWidget gives -1 for an item it does not hold, which is turned away here.
    if (Row < 0 || Row >= static_cast<int>(Box.Terms.size())) return;
    Box.Terms[static_cast<std::size_t>(Row)]->Selected = CheckListBox1->Checked(Row);
    // The list is not rebuilt, since this runs inside the signal of one of its own items.
    RecalculateSum();
    PaintBox2->update();
}

// A new interval changes only the correlation, so the curves are neither recalculated nor
// repainted.
void TSS_S22NNN_SumNew3::ComboBox1Click()
{
    Box.IntervalKind = static_cast<std::uint8_t>(std::max(ComboBox1->currentIndex(), 0));
    Box.CalcIntervalCorrelation(Box.IntervalKind);
    ShowCorrelation();
}

void TSS_S22NNN_SumNew3::SpeedButton13Click()
{
    ShowInfoList("Buy/Sell Prices", Box.TradeList, "");
}

void TSS_S22NNN_SumNew3::SpeedButton14Click()
{
    const bool down = SpeedButton14->isChecked();
    DiagramsPart->setVisible(down);
    Splitter->setVisible(down);
    // Opening the diagrams sets the width to 707 and keeps the height; closing them gives 236 by
    // 380.
    if (down)
        resize(707, height());
    else
        resize(TermsPartWidth + 12, 380);
}

void TSS_S22NNN_SumNew3::Timer1Timer()
{
    // During long work the buttons belong to SetCommandsEnabled; without this return a tick would
    // enable some of them again in the middle of a run.
    if (LongActionRunning()) return;
    BitBtn1->setEnabled(CheckListBox1->currentRow() >= 0);
    // Polling saves the handlers from updating these buttons themselves: after the terms change
    // they follow within about 300 ms.
    const bool any = !Box.Terms.empty();
    BitBtn10->setEnabled(any);
    BitBtn14->setEnabled(any);
    BitBtn15->setVisible(any);
}

void TSS_S22NNN_SumNew3::SetAlphaBlend(int Value)
{
    // Maps 0 to 255 onto the window's 0.0 to 1.0: 128 gives about 0.5, and 300 is first limited to
    // 255 and gives 1.0.
    setWindowOpacity(std::clamp(Value, 0, 255) / 255.0);
}

bool TSS_S22NNN_SumNew3::ReportWordGiven(const QStringList& Arguments)
{
    // Argument 0 is the program itself, so only the first two real ones are looked at. The
    // argument is put in capitals, which makes its case irrelevant but requires the constant to be
    // in capitals.
    for (int k = 1; k <= 2 && k < Arguments.size(); ++k)
        if (Arguments[k].toUpper() == QString::fromLatin1(CompositeReportWord)) return true;
    return false;
}

// Runs each time the window is shown, so the view and the trade bars start afresh after it was
// hidden.
void TSS_S22NNN_SumNew3::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    SpeedButton3->setVisible(ReportWordGiven(QCoreApplication::arguments()));
    // Has to come before BarCount is read for the trade bars and before the whole range is set.
    Box.EnsureSizes();
    // Trading starts at the LBC's bar but not before bar 1: an index of 0 becomes 1, as does a Box
    // without a profile.
    Box.TradeFirstBar = Box.Profile ? std::max(Box.Profile->CalcLBCIndex(), 1) : 1;
    Box.TradeLastBar = Box.BarCount();
    composite::ShowWholeRange(Box);
    ShowTargetCaption();
    RefreshAnalyzedIndex();
    Timer1->start();
}

void TSS_S22NNN_SumNew3::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // Handled completely here and not passed on; all other messages go to the base form.
    if (message == WM_REPAINT_CHART_BOXES) {
        PaintBox1->update();
        return;
    }
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

} // namespace qv
