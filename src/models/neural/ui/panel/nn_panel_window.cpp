/*
 * Builds the neural net panel in code and runs it: clicks are turned into calls on the Model,
 * which holds the outputs, inputs, net and calculated lines, and the chart and plots are then
 * repainted through hooks the host may leave empty. Control values travel in plain records made by
 * ReadSettings, ReadTrainingRun and ChartOptions. Training, calculating a result and opening a net
 * go through RunBusy, which refuses a second such action and restores the buttons afterwards. A
 * 300 ms timer derives most buttons' enabled state from the Model. Init hands over the series and
 * profile, and Done passes the end on to the Model.
 */
#include "models/neural/ui/panel/nn_panel_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_controls.hpp"
#include "models/neural/panel/nn_plots.hpp"
#include "models/neural/ui/bss/bss_editor.hpp"
#include "models/neural/ui/bssreport/bss_report_windows.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum_window.hpp"
#include "models/neural/ui/options/nn_options_dialog.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/readnet/read_net_dialog.hpp"
#include "models/neural/ui/reconstruction/reconstruction_window.hpp"
#include "models/neural/ui/report/report_panes.hpp"
#include "models/neural/ui/savenet/save_net_dialog.hpp"
#include "models/neural/ui/training/distr_learn_window.hpp"
#include "models/neural/ui/training/learning_rate_dialog.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

using platform::A;
using platform::Named;
using platform::U;

namespace {

// The program folder's "Lib" on the disk (empty without a program folder).
std::string LibFolder()
{
    // The error is swallowed because the text serves as a file dialog's starting folder:
    // SpeedButton13Click and its neighbours then open their dialogs with an empty initialDir
    // instead of failing.
    try {
        return ProgramPath(ProgramFolder("Lib")).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

} // namespace

// The order here matters: the Build methods fill the control pointers, ConnectHandlers
// dereferences them, and the timer, whose handler touches controls of several pages, starts last.
TTQV_NN_Window::TTQV_NN_Window(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QV_NN_Window1"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    SpeedButton10 = platform::MakeButton(this, "SpeedButton10", "Open");
    SpeedButton10->setToolTip(QStringLiteral("Open Existing Neural Net"));
    SpeedButton12 = platform::MakeButton(this, "SpeedButton12", "Save");
    SpeedButton12->setToolTip(QStringLiteral("Save Neural Net"));
    BitBtn509 = platform::MakeButton(this, "BitBtn509", "Save As");
    SpeedButton9 = platform::MakeButton(this, "SpeedButton9", "Results Panel");
    SpeedButton9->setToolTip(QStringLiteral("Enable/Disable Neural Net Results Panel"));
    SpeedButton9->setCheckable(true);
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Lock/UnLock Neural Net Changes", false);
    bar->addWidget(SpeedButton10);
    bar->addWidget(SpeedButton12);
    bar->addWidget(BitBtn509);
    bar->addWidget(SpeedButton9);
    bar->addWidget(CheckBox1);
    bar->addStretch();
    top->addLayout(bar);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);

    // The tabs stand in the order of these calls. Values given to the controls while they are
    // built run no handler, since nothing is connected yet.
    BuildModelPage();
    BuildViewPage();
    BuildSignalsPage();
    BuildZonesPage();
    BuildStopPage();
    BuildTrainingPage();
    BuildTrainingGroup(top);
    ConnectHandlers();
    // The stop rule was chosen while its combo was built, before its signal was connected, so the
    // handler is run once by hand. With the starting rule 2 ("Manually Only") it hides both groups
    // of stop controls.
    ComboBoxStopChange();
    // itemChanged is raised by changes made in code as well as by the user's tick, so
    // RefreshOutputs, which fills this list without blocking its signals, repaints through this
    // connection too.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1ClickCheck(); });
    // As a child of the window the timer is destroyed with it, and the lambda's receiver is the
    // window too, so no tick can reach a window that is gone.
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
}

void TTQV_NN_Window::BuildModelPage()
{
    // The model page: "Step 1: Price Events" and "Step 2: Criteria".
    auto* model = new QWidget(PageControl1);
    auto* mcol = new QVBoxLayout(model);
    auto* step1 = new QGroupBox(QStringLiteral("Step 1: Price Events"), model);
    auto* s1 = new QGridLayout(step1);
    CheckListBox1 = Named(new QListWidget(step1), "CheckListBox1");
    SpeedButton3 = platform::MakeButton(step1, "SpeedButton3", "NN Outputs Master");
    SpeedButton4 = platform::MakeButton(step1, "SpeedButton4", "Delete Price Events");
    SpeedButton5 = platform::MakeButton(step1, "SpeedButton5", "Delete All Price Events");
    SpeedButton13 = platform::MakeButton(step1, "SpeedButton13", "Read NN Price Events");
    SpeedButton14 = platform::MakeButton(step1, "SpeedButton14", "Save NN Price Events");
    s1->addWidget(CheckListBox1, 0, 0, 1, 3);
    s1->addWidget(SpeedButton3, 1, 0);
    s1->addWidget(SpeedButton4, 1, 1);
    s1->addWidget(SpeedButton5, 1, 2);
    s1->addWidget(SpeedButton13, 2, 0);
    s1->addWidget(SpeedButton14, 2, 1);
    mcol->addWidget(step1);
    auto* step2 = new QGroupBox(QStringLiteral("Step 2: Criteria"), model);
    auto* s2 = new QGridLayout(step2);
    SpeedButton7 = platform::MakeButton(step2, "SpeedButton7", "NN Criteria Master");
    SpeedButton15 = platform::MakeButton(step2, "SpeedButton15", "Read NN Criteria");
    SpeedButton16 = platform::MakeButton(step2, "SpeedButton16", "Save NN Criteria");
    // Timer1Timer does not switch this button or "LR". While a net is training, or the lock box is
    // ticked, SpeedButton6Click still opens the options but passes TopologyEditable as false.
    SpeedButton6 = platform::MakeButton(step2, "SpeedButton6", "NN Options");
    SpeedButton24 = platform::MakeButton(step2, "SpeedButton24", "LR");
    SpeedButton24->setToolTip(QStringLiteral("Set Learning Rate"));
    s2->addWidget(SpeedButton7, 0, 0);
    s2->addWidget(SpeedButton15, 0, 1);
    s2->addWidget(SpeedButton16, 1, 0);
    s2->addWidget(SpeedButton6, 1, 1);
    s2->addWidget(SpeedButton24, 2, 0);
    mcol->addWidget(step2);
    for (QGroupBox* g : {step1, step2})
        g->setStyleSheet(QStringLiteral("QGroupBox { color: red; font-weight: bold; }"));
    PageControl1->addTab(model, QStringLiteral("Model"));
}

void TTQV_NN_Window::BuildViewPage()
{
    // The view page.
    auto* view = new QWidget(PageControl1);
    auto* vgrid = new QGridLayout(view);
    // The states given on this page stand until ReadViewSettings, called from Init, finds saved
    // ones. Init also sees to it that at least one of these first two boxes is ticked.
    CheckBox_Show_NN = platform::MakeCheck(view, "CheckBox_Show_NN", "Show  NN Model", true);
    CheckBox_Show_BB = platform::MakeCheck(view, "CheckBox_Show_BB", "Show  Linear Model", false);
    CheckBox_PrCh = platform::MakeCheck(view, "CheckBox_PrCh", "Show Price Chart", false);
    CheckBox_PrEvent1 = platform::MakeCheck(view, "CheckBox_PrEvent1", "Show Price Events (Outputs)", true);
    CheckBox_MP = platform::MakeCheck(view, "CheckBox_MP", "Mark Points", false);
    CheckBox_Show_BuySell = platform::MakeCheck(view, "CheckBox_Show_BuySell", "Buy/Sell Signals", false);
    SpinEdit3 = platform::MakeSpin(view, "SpinEdit3", 1, 10, 2);
    SpinEdit_PrL = platform::MakeSpin(view, "SpinEdit_PrL", 1, 10, 1);
    SpinEdit1 = platform::MakeSpin(view, "SpinEdit1", 100, 1000000, 1000);
    // The arrows move by 1000 but stop at the ends of the range: from 1000 one step down gives
    // 100, not 0, and the next step up gives 1100.
    SpinEdit1->setSingleStep(1000);
    CheckBox2 = platform::MakeCheck(view, "CheckBox2", "M", false);
    SpeedButton31 = platform::MakeButton(view, "SpeedButton31", "Save");
    CheckBox_SSc = platform::MakeCheck(view, "CheckBox_SSc", "Same Scale", true);
    CheckBox8 = platform::MakeCheck(view, "CheckBox8", "Data", false);
    // r is the running grid row. The six boxes take rows 0 to 5, so "Forecast Thick" stands in row
    // 6; below, r++ sits in the last widget added to a row, which is why the "Recalculate" spin
    // box uses plain r and its "steps" label moves on.
    int r = 0;
    for (QCheckBox* b : {CheckBox_Show_NN, CheckBox_Show_BB, CheckBox_PrCh, CheckBox_PrEvent1, CheckBox_MP,
                         CheckBox_Show_BuySell})
        vgrid->addWidget(b, r++, 0, 1, 3);
    vgrid->addWidget(new QLabel(QStringLiteral("Forecast Thick"), view), r, 0);
    vgrid->addWidget(SpinEdit3, r++, 1);
    vgrid->addWidget(new QLabel(QStringLiteral("Price"), view), r, 0);
    vgrid->addWidget(SpinEdit_PrL, r++, 1);
    vgrid->addWidget(new QLabel(QStringLiteral("Recalculate"), view), r, 0);
    vgrid->addWidget(SpinEdit1, r, 1);
    vgrid->addWidget(new QLabel(QStringLiteral("steps"), view), r++, 2);
    vgrid->addWidget(CheckBox2, r, 0);
    vgrid->addWidget(SpeedButton31, r++, 1);
    for (QCheckBox* b : {CheckBox_SSc, CheckBox8})
        vgrid->addWidget(b, r++, 0, 1, 3);
    PageControl1->addTab(view, QStringLiteral("View"));
}

void TTQV_NN_Window::BuildSignalsPage()
{
    // The signals page.
    auto* signalPage = Named(new QWidget(PageControl1), "Panel13");
    auto* sgcol = new QVBoxLayout(signalPage);
    // Left empty here: RefreshOutputs fills it with the Model's signal lines whenever the outputs
    // change, and CalcBuySellSignals passes its index to the Model.
    ComboBoxBSS = Named(new QComboBox(signalPage), "ComboBoxBSS");
    ComboBox3 = platform::MakeCombo(
        signalPage, "ComboBox3", {"Profit Profile", "Past Buy/Sell Signals", "Future Buy/Sell Signals"}, 0);
    BitBtnBuySellSignals = platform::MakeButton(signalPage, "BitBtnBuySellSignals", "Algorithm");
    BitBtnBuySellSignals->setToolTip(QStringLiteral("Buy/Sell Signals Algorithm Editor"));
    BitBtnBuySellReport = platform::MakeButton(signalPage, "BitBtnBuySellReport", "Report");
    // The text comes from CalcBuySellSignals, which writes the Model's report into it, so the user
    // may read and copy but not type.
    RichEditBSS = Named(new QTextEdit(signalPage), "RichEditBSS");
    RichEditBSS->setReadOnly(true);
    auto* sgrow = new QHBoxLayout;
    sgrow->addWidget(BitBtnBuySellSignals);
    sgrow->addWidget(BitBtnBuySellReport);
    sgcol->addWidget(ComboBoxBSS);
    sgcol->addWidget(ComboBox3);
    sgcol->addLayout(sgrow);
    sgcol->addWidget(RichEditBSS, 1);
    auto* reconstruction =
        Named(new QGroupBox(QStringLiteral("Reconstruction"), signalPage), "GroupReconstruction");
    auto* rrow = new QHBoxLayout(reconstruction);
    BitBtn8 = platform::MakeButton(reconstruction, "BitBtn8", "Reconstruction Close");
    SpinEdit11 = platform::MakeSpin(reconstruction, "SpinEdit11", 10, 10000, 100);
    // Filled by RefreshOutputs with one entry per output in the Model's order. Until then its
    // index is -1, which BitBtn8Click takes as nothing to reconstruct.
    ComboBox5 = Named(new QComboBox(reconstruction), "ComboBox5");
    rrow->addWidget(BitBtn8);
    rrow->addWidget(SpinEdit11);
    rrow->addWidget(new QLabel(QStringLiteral("bars after LBC"), reconstruction));
    rrow->addWidget(new QLabel(QStringLiteral("Index"), reconstruction));
    rrow->addWidget(ComboBox5, 1);
    sgcol->addWidget(reconstruction);
    PageControl1->addTab(signalPage, QStringLiteral("Signals"));
}

void TTQV_NN_Window::BuildZonesPage()
{
    // The zones page: the predictable zones of output 0 and the look of the line after the LBC.
    auto* zones = new QWidget(PageControl1);
    // The controls of this page take effect at different times. The box "Predictable Zones (PZ)",
    // window, resolution and filter go through ReadSettings into a calculation; "Highlight", "Next
    // Bar Arrow" and "Reconstruction" go through ChartOptions and show when the chart is next
    // drawn.
    auto* zgrid = new QGridLayout(zones);
    CheckBox3 = platform::MakeCheck(zones, "CheckBox3", "Predictable Zones (PZ)", false);
    SpinEdit4 = platform::MakeSpin(zones, "SpinEdit4", 10, 5000, 30);
    SpinEdit5 = platform::MakeSpin(zones, "SpinEdit5", 3, 100, 5);
    NumInp2 = Named(new NumberField(zones, 2, 0, 1), "NumInp2");
    NumInp2->setValue(0.05);
    SpinEdit6 = platform::MakeSpin(zones, "SpinEdit6", -1000000, 1000000, 0);
    // Runs the same handler as "Main Window" (BitBtn1), so both buttons are hidden, shown and
    // enabled together.
    BitBtn3 = platform::MakeButton(zones, "BitBtn3", "Recalculate");
    CheckBox9 = platform::MakeCheck(zones, "CheckBox9", "Next Bar Arrow", false);
    CheckBox10 = platform::MakeCheck(zones, "CheckBox10", "Reconstruction", false);
    zgrid->addWidget(CheckBox3, 0, 0, 1, 3);
    zgrid->addWidget(new QLabel(QStringLiteral("Window"), zones), 1, 0);
    zgrid->addWidget(SpinEdit4, 1, 1);
    zgrid->addWidget(new QLabel(QStringLiteral("price bars"), zones), 1, 2);
    zgrid->addWidget(new QLabel(QStringLiteral("Resolution"), zones), 2, 0);
    zgrid->addWidget(SpinEdit5, 2, 1);
    zgrid->addWidget(new QLabel(QStringLiteral("price bars"), zones), 2, 2);
    zgrid->addWidget(new QLabel(QStringLiteral("Filter (0..1)"), zones), 3, 0);
    zgrid->addWidget(NumInp2, 3, 1);
    zgrid->addWidget(new QLabel(QStringLiteral("Highlight"), zones), 4, 0);
    zgrid->addWidget(SpinEdit6, 4, 1);
    zgrid->addWidget(new QLabel(QStringLiteral("bars"), zones), 4, 2);
    zgrid->addWidget(BitBtn3, 5, 0, 1, 2);
    zgrid->addWidget(CheckBox9, 6, 0, 1, 3);
    zgrid->addWidget(CheckBox10, 7, 0, 1, 3);
    PageControl1->addTab(zones, QStringLiteral("Zones"));
}

void TTQV_NN_Window::BuildStopPage()
{
    // The stop page.
    auto* stop = new QWidget(PageControl1);
    auto* sgrid = new QGridLayout(stop);
    // The position of a text is its meaning: ReadTrainingRun passes the index as StopRule, and
    // ComboBoxStopChange shows the step controls for 0 and the correlation controls for 1.
    // Changing the order of the texts would change the rule.
    ComboBoxStop = platform::MakeCombo(stop, "ComboBoxStop",
                                       {"Train % Steps", "Corelation reaches %", "Manually Only"}, 2);
    LongEditMask1 = Named(new TLongEditMask(stop), "LongEditMask1");
    LongEditMask1->SetMinValue(1); // thousands of steps, 1..100000
    LongEditMask1->SetMaxValue(100000);
    // Six characters are just enough for the largest number, 100000.
    LongEditMask1->SetMaxLength(6);
    LongEditMask1->SetValue(20);
    // The index goes unchanged into StopInterval, so the order of these texts has to agree with
    // the numbering the training uses.
    ComboBox2 = platform::MakeCombo(
        stop, "ComboBox2",
        {"Training (A)", "Verifying (B)", "Training+Verify (A+B)", "Testing (C)", "Verify+Test (C+B)"}, 4);
    NumInp1 = Named(new NumberField(stop, 2, -1, 1), "NumInp1");
    NumInp1->setValue(0.7);
    ComboBox6 = platform::MakeCombo(stop, "ComboBox6", {"Any", "All"}, 0);
    Label16 = Named(new QLabel(QStringLiteral("Train"), stop), "Label16");
    Label17 = Named(new QLabel(QStringLiteral("K Steps"), stop), "Label17");
    BitBtn6 = platform::MakeButton(stop, "BitBtn6", "Ok");
    Label6 = Named(new QLabel(QStringLiteral("Interval"), stop), "Label6");
    Label7 = Named(new QLabel(QStringLiteral("R>"), stop), "Label7");
    SpeedButton20 = platform::MakeButton(stop, "SpeedButton20", "Clear");
    CheckListBox2 = Named(new QListWidget(stop), "CheckListBox2");
    sgrid->addWidget(ComboBoxStop, 0, 0, 1, 3);
    sgrid->addWidget(Label16, 1, 0);
    sgrid->addWidget(LongEditMask1, 1, 1);
    sgrid->addWidget(Label17, 1, 2);
    sgrid->addWidget(BitBtn6, 1, 3);
    sgrid->addWidget(Label6, 2, 0);
    sgrid->addWidget(ComboBox2, 2, 1, 1, 2);
    sgrid->addWidget(Label7, 3, 0);
    sgrid->addWidget(NumInp1, 3, 1);
    sgrid->addWidget(ComboBox6, 3, 2);
    sgrid->addWidget(SpeedButton20, 3, 3);
    sgrid->addWidget(CheckListBox2, 4, 0, 1, 4);
    // Row 5 holds no widget. It takes the spare height, so the rows above stay together at the
    // top, also when ComboBoxStopChange hides some of them.
    sgrid->setRowStretch(5, 1);
    PageControl1->addTab(stop, QStringLiteral("Stop Options"));
}

void TTQV_NN_Window::BuildTrainingPage()
{
    // Training, zones and reconstruction.
    auto* more = new QWidget(PageControl1);
    auto* mgrid = new QGridLayout(more);
    SpinEdit2 = platform::MakeSpin(more, "SpinEdit2", 0, 10, 2);
    CheckBox7Reconstruct = platform::MakeCheck(more, "CheckBox7Reconstruct", "Use", false);
    // ReadSettings hands the index on as NullChoice, next to the bar count and the value from the
    // two boxes below, so the order of the texts is part of the setting.
    ComboBox5Reconstruct = platform::MakeCombo(more, "ComboBox5Reconstruct",
                                               {"Neural Net NULL", "Real NULL", "Average %X bars after LBC",
                                                "Specific Value", "Average %X bars before LBC"},
                                               -1);
    SpinEdit10Reconstruct = platform::MakeSpin(more, "SpinEdit10Reconstruct", 2, 1000, 500);
    NumInp3Reconstruct = Named(new NumberField(more, 5, 0, 1), "NumInp3Reconstruct");
    NumInp3Reconstruct->setValue(0.5);
    CheckBoxExcludeFirstOutput =
        platform::MakeCheck(more, "CheckBoxExcludeFirstOutput", "Exclude First Output", false);
    mgrid->addWidget(new QLabel(QStringLiteral("Min Occurance"), more), 0, 0);
    mgrid->addWidget(SpinEdit2, 0, 1);
    mgrid->addWidget(CheckBox7Reconstruct, 2, 0);
    mgrid->addWidget(ComboBox5Reconstruct, 2, 1);
    mgrid->addWidget(SpinEdit10Reconstruct, 3, 0);
    mgrid->addWidget(NumInp3Reconstruct, 3, 1);
    mgrid->addWidget(CheckBoxExcludeFirstOutput, 4, 0, 1, 2);
    CheckBox4 = platform::MakeCheck(more, "CheckBox4", "Do AutoSave", false);
    // Counted in thousands of steps: the label ".000 steps" beside it makes 100 read as 100.000
    // steps, and ReadTrainingRun passes the 100 as AutoSaveKSteps.
    SpinEdit7 = platform::MakeSpin(more, "SpinEdit7", 10, 1000, 100);
    mgrid->addWidget(CheckBox4, 5, 0);
    mgrid->addWidget(SpinEdit7, 5, 1);
    mgrid->addWidget(new QLabel(QStringLiteral(".000 steps"), more), 5, 2);
    BitBtn2 = platform::MakeButton(more, "BitBtn2", "Training Regime");
    mgrid->addWidget(BitBtn2, 6, 0, 1, 2);
    BitBtn23 = platform::MakeButton(more, "BitBtn23", "Non Linear Spectrum");
    mgrid->addWidget(BitBtn23, 7, 0, 1, 2);
    PageControl1->addTab(more, QStringLiteral("Training"));
}

// The group is added to the window's own column under the tabs and not to a page, so training can
// be started, paused and stopped whichever page is open.
void TTQV_NN_Window::BuildTrainingGroup(QBoxLayout* top)
{
    // "Step 3: NN Training".
    auto* step3 = new QGroupBox(QStringLiteral("Step 3: NN Training"), this);
    auto* s3 = new QGridLayout(step3);
    SpeedButton1 = platform::MakeButton(step3, "SpeedButton1", "Training");
    SpeedButton1->setToolTip(QStringLiteral("Start NN Learning"));
    SpeedButton2 = platform::MakeButton(step3, "SpeedButton2", "Stop");
    SpeedButton2->setToolTip(QStringLiteral("Stop NN Learning"));
    // "Stop" takes the place of "Training" while a net is being trained: Train swaps the two, and
    // RunBusy brings back this resting state however the action ends.
    SpeedButton2->hide();
    SpeedButton25 = platform::MakeButton(step3, "SpeedButton25", "Pause");
    // Being checkable makes the button itself the pause state: Pump looks at isChecked() and holds
    // the calling loop while the button is down, so no separate flag or click handler is needed.
    SpeedButton25->setCheckable(true);
    BitBtn1 = platform::MakeButton(step3, "BitBtn1", "Main Window");
    BitBtn1->setToolTip(QStringLiteral("Calculate NN Result for Main Winow"));
    // Panel11 shows the training steps, written by ShowTrainingSteps and at the end of an action.
    // The other three labels get their texts from the Model in Timer1Timer.
    Panel11 = Named(new QLabel(step3), "Panel11");
    Panel17 = Named(new QLabel(step3), "Panel17");
    Panel8 = Named(new QLabel(step3), "Panel8");
    Panel9 = Named(new QLabel(step3), "Panel9");
    s3->addWidget(SpeedButton1, 0, 0);
    s3->addWidget(SpeedButton2, 0, 1);
    s3->addWidget(SpeedButton25, 0, 2);
    s3->addWidget(BitBtn1, 0, 3);
    s3->addWidget(Panel11, 1, 0);
    s3->addWidget(Panel17, 1, 1, 1, 3);
    s3->addWidget(Panel8, 2, 0, 1, 2);
    s3->addWidget(Panel9, 2, 2, 1, 2);
    top->addWidget(step3);
}

void TTQV_NN_Window::ConnectHandlers()
{
    // The argument tells the Model that the user started the training; it travels through Train
    // into run.UserStarted.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(true); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton24, &QPushButton::clicked, this, [this] { SpeedButton24Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { TrainingRegimeClick(); });
    connect(BitBtn23, &QPushButton::clicked, this, [this] { SpeedButton23Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The zones' box repaints the chart, where a separate panel shows their band.
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox_NormClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { SpeedButton15Click(); });
    connect(SpeedButton16, &QPushButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(SpeedButton31, &QPushButton::clicked, this, [this] { SpeedButton31Click(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton12, &QPushButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(BitBtn509, &QPushButton::clicked, this, [this] { BitBtn509Click(); });
    // clicked is raised by a press and not by setChecked, so Init and ReadModelFiles can tick
    // these boxes without running the handler. That is why Init tells the Model about the boxes
    // itself.
    connect(CheckBox_Show_NN, &QCheckBox::clicked, this, [this] { CheckBoxShowClick(); });
    connect(CheckBox_Show_BB, &QCheckBox::clicked, this, [this] { CheckBoxShowClick(); });
    connect(CheckBox_Show_BuySell, &QCheckBox::clicked, this, [this] { CheckBox_Show_BuySellClick(); });
    // activated comes from the user's choice and not from setCurrentIndex. The order inside
    // matters: ComboBoxBSSChange may move the choice to another entry, and ComboBoxBSSClick then
    // calculates with the entry finally chosen.
    connect(ComboBoxBSS, qOverload<int>(&QComboBox::activated), this, [this] {
        ComboBoxBSSChange();
        ComboBoxBSSClick();
    });
    connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this] { ComboBoxBSSClick(); });
    connect(BitBtnBuySellSignals, &QPushButton::clicked, this, [this] { BitBtnBuySellSignalsClick(); });
    connect(BitBtnBuySellReport, &QPushButton::clicked, this, [this] { BitBtnBuySellReportClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    for (QCheckBox* b : {CheckBox_PrCh, CheckBox_MP, CheckBox_SSc})
        connect(b, &QCheckBox::clicked, this, [this] { CheckBox_NormClick(); });
    // valueChanged, unlike clicked, is also raised when code sets a different number, so saved
    // widths that differ from the current ones repaint as well.
    for (QSpinBox* s : {SpinEdit_PrL, SpinEdit3})
        connect(s, &QSpinBox::valueChanged, this, [this] { CheckBox_NormClick(); });
    connect(CheckBox_PrEvent1, &QCheckBox::clicked, this, [this] { CheckBox_PrEvent1Click(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    connect(ComboBoxStop, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ComboBoxStopChange(); });
    // currentIndexChanged follows changes made in code too. However the interval was changed, the
    // correlation history gathered for the former one is dropped.
    connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ResetCorrelationHistoryClick(); });
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { ResetCorrelationHistoryClick(); });
    // RefreshOutputs blocks this list's signals while filling it, so a repaint comes from a later
    // tick and not from each line added.
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] {
        if (RepaintPlotsHook) RepaintPlotsHook();
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        // A number out of 1..100000 is named in the box's message; the steps stay the last taken.
        if (!CheckNumberInputs(LongEditMask1)) return;
        LongEditMask1->IsValid();
        LongEditMask1->SetValue(LongEditMask1->Value());
    });
}

TTQV_NN_Window::~TTQV_NN_Window() = default;

// ReadViewSettings and SpeedButton31Click share this list, which keeps what is read equal to what
// is written. A control that is not in it, such as ComboBoxStop, SpinEdit2 or the zone controls,
// starts with its built-in value. The settings stored beside a saved net use another, shorter
// list, in FileSettings.
std::vector<QObject*> TTQV_NN_Window::SettingsControls() const
{
    return {CheckBox_Show_NN,
            CheckBox_Show_BB,
            CheckBox_PrCh,
            CheckBox_PrEvent1,
            CheckBox_MP,
            CheckBox_Show_BuySell,
            SpinEdit3,
            SpinEdit_PrL,
            SpinEdit1,
            ComboBox2,
            LongEditMask1,
            NumInp1,
            CheckBox2,
            CheckBox7Reconstruct,
            ComboBox5Reconstruct,
            SpinEdit10Reconstruct,
            NumInp3Reconstruct};
}

void TTQV_NN_Window::ReadViewSettings()
{
    try {
        const TSpecIniFile ini(ProgramPath(ProgramFolder() + NNControlsFile));
        ReadControls(ini, "OPTIONS", SettingsControls());
    } catch (const platform::FileError&) {
        // No program folder: the controls stay as made.
    }
}

// Stores the controls of SettingsControls under the section that ReadViewSettings reads. A failure
// is shown here, while reading passes over it, because the user asked for this save and has to
// learn that it did not happen.
void TTQV_NN_Window::SpeedButton31Click()
{
    try {
        TSpecIniFile ini(ProgramPath(ProgramFolder() + NNControlsFile));
        WriteControls(ini, "OPTIONS", SettingsControls());
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Model.Init comes first, since the time axis built below needs the series it receives. The saved
// settings are read next, so that the check of the two model boxes judges the states the user will
// see.
void TTQV_NN_Window::Init(TFindDynamic* FindDynamic, TPredictorProfile* Profile)
{
    Model.Init(FindDynamic, Profile, this);
    ReadViewSettings();
    // Saved settings may have both boxes unticked, which would leave neither model to show. The
    // net's box is then ticked, and the Model is told directly because setChecked raises no
    // clicked signal.
    if (!CheckBox_Show_NN->isChecked() && !CheckBox_Show_BB->isChecked()) {
        CheckBox_Show_NN->setChecked(true);
        Model.SetShowBoxes(true, false);
    }
    Model.BuildTimeAxis();
    // Called at once so that the buttons match the new Model now and not at the next tick, up to
    // 300 ms later.
    Timer1Timer();
}

void TTQV_NN_Window::Done()
{
    Model.Done();
}

void TTQV_NN_Window::Pump()
{
    // At most every 20 ms: the loops call this at every step.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // With the last run at 1000 ms, a call at 1015 returns at once and a call at 1020 handles the
    // waiting events. Tight training loops thus stay fast while the window still repaints and
    // takes clicks.
    if (now - lastPump_ < 20) return;
    // Stored before the events are handled: if a handler calls Pump again within 20 ms, that inner
    // call returns instead of handling events inside events.
    lastPump_ = now;
    QApplication::processEvents();
    // While "Pause" is down the caller is kept here and its loop makes no progress, yet events go
    // on being handled, so the button can be released. A stop request also ends the wait; without
    // that test "Stop" would have no effect during a pause.
    while (SpeedButton25->isChecked() && !Model.StopTraining)
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void TTQV_NN_Window::ShowTrainingSteps(int TotalSteps, long long Step, long long Of)
{
    QString text = QString::number(TotalSteps);
    // The multiplication comes before the whole-number division, which would otherwise give 0
    // until the end: step 250 of 1000 gives 25, and 5000 total steps then read "5000 (25%)". The
    // result is held within 0 to 100, and when Of is 0 or less the total stands alone, which also
    // avoids dividing by zero.
    if (Of > 0) text += QStringLiteral(" (%1%)").arg(std::clamp(Step * 100 / Of, 0LL, 100LL));
    Panel11->setText(text);
}

void TTQV_NN_Window::RepaintMainChart()
{
    if (RepaintMainChartHook) RepaintMainChartHook();
}

// A copy of the controls at this moment. Calculations work from the copy, so a number the user
// alters while events are pumped does not change a calculation halfway; it counts from the next
// call.
TNNPanelSettings TTQV_NN_Window::ReadSettings() const
{
    TNNPanelSettings s;
    s.MinOccurrence = SpinEdit2->value();
    s.UseNullLevels = CheckBox7Reconstruct->isChecked();
    s.NullChoice = ComboBox5Reconstruct->currentIndex();
    s.NullBars = SpinEdit10Reconstruct->value();
    s.NullValue = NumInp3Reconstruct->value();
    s.PredictableZones = CheckBox3->isChecked();
    s.PZWindow = SpinEdit4->value();
    s.PZResolution = SpinEdit5->value();
    s.PZFilter = NumInp2->value();
    return s;
}

// Collects what a training run takes from the controls, with the rates and variances derived from
// Settings. The callbacks CalculateEvents and AutoSaveModel are not set here; Train adds them.
TNNTrainingRun TTQV_NN_Window::ReadTrainingRun(bool UserStarted, const NeuralNetSettings& Settings) const
{
    TNNTrainingRun run;
    run.UserStarted = UserStarted;
    run.Rates = TrainingRatesOf(Settings);
    run.Variances = WeightVariancesOf(Settings);
    run.StopRule = ComboBoxStop->currentIndex();
    run.TrainKSteps = LongEditMask1->Value();
    run.RecalculateSteps = SpinEdit1->value();
    run.ExcludeFirstOutput = CheckBoxExcludeFirstOutput->isChecked();
    run.StopInterval = ComboBox2->currentIndex();
    run.StopThreshold = NumInp1->value();
    run.StopMode = ComboBox6->currentIndex();
    // Two flags per output, in the order RefreshOutputs fills CheckListBox2: the net's curve at 2k
    // and the linear one at 2k + 1, so the linear curve of output 1 is flag 3. They begin as true,
    // so a curve without a line in the list counts as ticked.
    run.StopCurves.assign(static_cast<std::size_t>(2 * Model.Outputs.size()), true);
    // Bounded by both sizes, because the list and the Model's outputs are separate and the list
    // may be longer or shorter at this moment.
    for (int k = 0; k < CheckListBox2->count() && k < static_cast<int>(run.StopCurves.size()); ++k)
        run.StopCurves[static_cast<std::size_t>(k)] = CheckListBox2->item(k)->checkState() == Qt::Checked;
    run.AutoSave = CheckBox4->isChecked();
    run.AutoSaveKSteps = SpinEdit7->value();
    // Without the hook the host counts as having border icons and messages are shown. When the
    // hook answers false, ShowMessage is not set.
    if (!HostHasBorderIcons || HostHasBorderIcons())
        run.ShowMessage = [](const std::string& M) { platform::MessageBox(M, ""); };
    return run;
}

// Gives the Model a way to ask for the bars around any index of its time axis without knowing the
// series. The function keeps this window and the series by pointer, so the source must not be used
// after either is gone.
TNNEventSource TTQV_NN_Window::EventSource()
{
    TNNEventSource source;
    TFindDynamic* series = Model.FindDynamic;
    // Without a series or any bars the source goes back with Contexts unset, and the place and bar
    // length below are not asked for.
    if (series == nullptr || series->TableBars() < 1) return source;
    // Place and bar length hold for the whole series, so they are worked out once and copied into
    // the function, which may be called for a great many indices.
    const EvaluationPlace place = SeriesPlace(*series);
    const double barDays = BarLengthDays(*series);
    source.Contexts = [this, series, place,
                       barDays](int Index, const std::function<void(const EvaluationContext&)>& Use) {
        // Two steps lead from the Model to the series: the axis index gives a moment, and the
        // moment gives a bar number on the series' own scale. The two numberings need not agree.
        const double t = Model.TimeAxis.GetItem(Index);
        int bar = series->ScaleIndexOfT(t);
        // Bars count from 1, so a result below 1 means no bar was found for the moment; the last
        // bar of the table is used instead. This also keeps bar - 1 from going below 0.
        if (bar < 1) bar = series->TableBars();
        const TChartRecord& reference = ChartRecords[0];
        // Filled by position, so the order has to follow the fields of EvaluationContext. The
        // first four are the bar before the moment's bar, that bar and the two after it: for bar
        // 10 these are 9, 10, 11 and 12. The four reference places share ChartRecords[0].
        const EvaluationContext context{
            series->Bar(bar - 1),
            series->Bar(bar),
            series->Bar(bar + 1),
            series->Bar(bar + 2),
            reference,
            reference,
            reference,
            reference,
            barDays,
            1.0,
            t,
            reference.T,
            series->TimeSet.TimeZone().OffsetAtT(t, series->GetStandardTimeZone()),
            true,
            false,
            place.Latitude,
            place.Longitude,
            nullptr};
        // The context is a local object passed by reference: Use has to finish with it during the
        // call and must not keep its address.
        Use(context);
    };
    return source;
}

// Runs Action as the window's one long task. False means another was under way and Action did not
// run; true means it was run, even if it ended in an exception, whose text the user has then seen.
bool TTQV_NN_Window::RunBusy(const std::function<void()>& Action)
{
    {
        // The inner block sets the order of the ending. At its close restore is destroyed before
        // guard, so the buttons are back while the window still counts as busy, and the code after
        // the block finds it free again.
        platform::BusyGuard guard(this, BusyCloseRefused);
        if (!guard) return false;
        // The buttons the actions hide or disable are back in their state between actions, however
        // the action ends.
        struct Restore
        {
            TTQV_NN_Window& W;
            ~Restore()
            {
                // These calls repeat what Train and CalculateResult do at their normal end. They
                // matter when an exception skips that end, which would leave "Stop" showing or
                // "Main Window" hidden.
                W.SpeedButton1->show();
                W.SpeedButton2->hide();
                W.BitBtn1->show();
                W.BitBtn3->show();
                W.SpeedButton9->setEnabled(true);
            }
        } restore{*this};
        // The guard now marks the window as busy, so this call updates the buttons before Action
        // begins, rather than at some tick during it.
        Timer1Timer();
        try {
            Action();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what());
        }
    }
    // Placed after the block because Timer1Timer asks BusyGuard::IsBusy: inside it, the buttons
    // would still be set as for a running action.
    Timer1Timer();
    // The host hears of the end last, when the guard is released and the buttons are settled, so
    // it may start another action from this call.
    if (BusyEnded) BusyEnded();
    return true;
}

void TTQV_NN_Window::SpeedButton1Click(bool UserStarted)
{
    RunBusy([&] { Train(UserStarted); });
}

// Does the work behind SpeedButton1Click, inside RunBusy. The settings are collected first, then
// the buttons are swapped and the results panel is taken; RunTraining returns when the run is
// over, and the lines below put the window in order.
void TTQV_NN_Window::Train(bool UserStarted)
{
    if (Model.TrainingRunning) return;
    TNNTrainingRun run = ReadTrainingRun(UserStarted, NeuralSettings());
    // Reads the controls when the Model calls it, not when training was started, so it takes the
    // values standing at that time.
    run.CalculateEvents = [this] { Model.CalculateEvents(-1, -1, EventSource(), ReadSettings()); };
    // The error is caught inside the callback, so a save that fails shows a message and the
    // training goes on, instead of being broken off by an exception passing through RunTraining.
    run.AutoSaveModel = [this] {
        try {
            Model.AutoSave(A(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
        } catch (const platform::FileError& e) {
            platform::ShowMessage(e.what());
        }
    };
    SpeedButton1->hide();
    SpeedButton2->show();
    {
        // Keeps trainingAction_ raised to the end of the block. Timer1Timer treats it like
        // Model.TrainingRunning, so the window is set for training already while the results panel
        // is taken, before the Model has raised its own flag.
        const TRaisedFlag training(trainingAction_);
        Timer1Timer();
        TakeResultsPanel();
        Model.RunTraining(run);
    }
    SpeedButton9->setEnabled(true);
    SpeedButton1->show();
    SpeedButton2->hide();
    Panel11->setText(QString::number(Model.TotalSteps));
    // The signals come before the repaint, so that the chart is drawn with those of the newly
    // trained net.
    if (CheckBox_Show_BuySell->isChecked()) CalcBuySellSignals(TNNPanelModel::SignalsDisplayed);
    RepaintMainChart();
}

void TTQV_NN_Window::SpeedButton9Click()
{
    // The window's own host is served first through the hook, then the other forms by message. The
    // message carries this button's address, which identifies the sender among several panels; it
    // is left out while the Model is being destroyed.
    if (ResultsPanelHook) ResultsPanelHook();
    if (!Model.Destroying)
        platform::BroadcastToForms(platform::WM_NN_RESULTS_PANEL, 1,
                                   reinterpret_cast<platform::LParam>(SpeedButton9));
}

void TTQV_NN_Window::SpeedButton24Click()
{
    ExecuteLearningRateDialog();
}

TWWQV_NN_NonLinSpectr* TTQV_NN_Window::SpeedButton23Click()
{
    // The window shown needs a net by reference, so without one there is nothing to open and the
    // caller gets null.
    if (!Model.Net) return nullptr;
    return ShowNonLinearSpectrum(Model.InputEvents, *Model.Net);
}

bool TTQV_NN_Window::TrainingRegimeClick()
{
    // The dialog is made at its first use and kept for later ones. If the top-level window is not
    // a platform::Form, dynamic_cast gives null and the dialog is made without an owner.
    if (!DistrLearn) {
        DistrLearn = new TMM_NN_DistrLearn(dynamic_cast<platform::Form*>(window()));
        DistrLearn->setFont(font());
    }
    // Set at each opening and not just at creation, because the kept dialog may meet another
    // series or profile the next time.
    DistrLearn->FindDynamic = Model.FindDynamic;
    DistrLearn->Profile = Model.Profile;
    DistrLearn->TimeAxis = &Model.TimeAxis;
    // Importance needs one entry per point of the time axis. When the counts differ, for instance
    // after the axis was built anew, the former weights no longer belong to their points and are
    // reset before editing.
    if (static_cast<int>(Model.Regime.Importance.size()) != Model.TimeAxis.Count())
        Model.Regime.ResetImportance(Model.TimeAxis);
    if (!DistrLearn->Edit(Model.Regime)) return false;
    // A changed regime recalculates the result when there is a net and its events are known.
    // Otherwise the new regime is kept for later and the charts are just repainted.
    if (Model.Net && Model.EventsCalculated) Model.CalculateResult(ReadSettings());
    RepaintMainChart();
    RepaintPlots();
    return true;
}

// Claims the results panel for this window before training. The button is checked by code, which
// raises no clicked signal, so the handler is called directly at the end; this works although the
// button is disabled by then. It stays disabled during the run, and Train and RunBusy enable it
// again.
void TTQV_NN_Window::TakeResultsPanel()
{
    platform::BroadcastToForms(platform::WM_NN_RESULTS_PANEL, 1,
                               reinterpret_cast<platform::LParam>(SpeedButton9));
    SpeedButton9->setChecked(true);
    Pump();
    SpeedButton9->setEnabled(false);
    SpeedButton9Click();
}

// Widen, narrow, right and left are 0 to 3; another index does nothing. The Model answers whether
// the range really changed, and the plots are repainted in that case alone.
void TTQV_NN_Window::RangeCommand(int Index)
{
    const TNNPanelSettings settings = ReadSettings();
    bool applied = false;
    switch (Index) {
    case 0:
        applied = Model.WidenRange(settings);
        break;
    case 1:
        applied = Model.NarrowRange(settings);
        break;
    case 2:
        applied = Model.ShiftRangeRight(settings);
        break;
    case 3:
        applied = Model.ShiftRangeLeft(settings);
        break;
    default:
        break;
    }
    if (applied && RepaintPlotsHook) RepaintPlotsHook();
}

void TTQV_NN_Window::ViewAllTestPointsClick()
{
    Model.ViewAllTestPoints(ReadSettings());
    if (RepaintPlotsHook) RepaintPlotsHook();
}

void TTQV_NN_Window::SpeedButton2Click()
{
    Model.StopClick();
}

void TTQV_NN_Window::BitBtn1Click()
{
    RunBusy([this] { CalculateResult(); });
}

// Kept apart from BitBtn1Click so that ReadModelFiles, which already runs inside RunBusy, can call
// it without asking for the guard a second time. If the Model throws, the show() calls here are
// skipped and RunBusy brings the two buttons back.
void TTQV_NN_Window::CalculateResult()
{
    // "Main Window" and "Recalculate" are hidden while the result is calculated.
    BitBtn1->hide();
    BitBtn3->hide();
    Model.CalculateResult(ReadSettings());
    BitBtn1->show();
    BitBtn3->show();
    if (CheckBox_Show_BuySell->isChecked())
        CalcBuySellSignals(TNNPanelModel::SignalsDisplayed | TNNPanelModel::SignalsWholeAxis);
    RepaintMainChart();
}

// Rebuilds the four lists that name the outputs and has to follow a change of Model.Outputs. Row k
// of CheckListBox1 and ComboBox5 is output k, which deleting, charting and reconstruction rely on.
// Ticks and selections made before are lost: the lines come back ticked and the first entry
// chosen.
void TTQV_NN_Window::RefreshOutputs()
{
    // -1 stands for no colour set for the window. Any other value becomes the line colour of the
    // first output; further outputs keep theirs.
    if (!Model.Outputs.empty() && Model.WindowColour != -1)
        Model.Outputs[0]->NNLineColor = Model.WindowColour;
    CheckListBox1->clear();
    for (const std::string& name : Model.FillOutputLists().Outputs) {
        // Built with the list as its parent, the item is appended to the list and owned by it, so
        // nothing here has to delete it.
        auto* item = new QListWidgetItem(U(name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Timer1Timer reports a current row as OutputSelected, so choosing the first row gives "Delete
    // Price Events" something to act on straight away.
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
    {
        // The correlation rule's lines, all ticked for the net the outputs give.
        const QSignalBlocker block2(CheckListBox2);
        CheckListBox2->clear();
        // Two lines per output, the net's before the linear one: outputs A and B give "NN A", "LIN
        // A", "NN B", "LIN B". ReadTrainingRun copies the ticks by position into StopCurves, so
        // this order must stay.
        for (const std::string& name : Model.FillOutputLists().Outputs)
            for (const char* part : {"NN ", "LIN "}) {
                auto* item = new QListWidgetItem(U(part + name), CheckListBox2);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            }
    }
    const QSignalBlocker block(ComboBoxBSS);
    ComboBoxBSS->clear();
    for (const std::string& line : Model.FillOutputLists().SignalLines)
        ComboBoxBSS->addItem(U(line));
    if (ComboBoxBSS->count() > 0) ComboBoxBSS->setCurrentIndex(0);
    const QSignalBlocker block5(ComboBox5);
    ComboBox5->clear();
    for (const std::string& name : Model.FillOutputLists().Outputs)
        ComboBox5->addItem(U(name));
    if (ComboBox5->count() > 0) ComboBox5->setCurrentIndex(0);
}

void TTQV_NN_Window::BitBtn8Click()
{
    // ComboBox5 has index -1 while it has no entries, so this test also covers the time before
    // RefreshOutputs has run. Past it, the index names an output of the Model.
    if (Model.FindDynamic == nullptr || Model.Outputs.empty() || ComboBox5->currentIndex() < 0) return;
    ShowReconstructClose(Model, SpinEdit11->value(), ComboBox5->currentIndex(), ReadSettings());
}

// ----- buy/sell signals -----

void TTQV_NN_Window::CalcBuySellSignals(int Flags)
{
    // The Model fills a neutral report and WriteReportPane puts it into the text box, so the
    // calculation does not touch the control. A missing choice in ComboBox3 (-1) is taken as 0,
    // "Profit Profile", while the signal line's index is passed as it is.
    TReportPane report;
    Model.CalcBuySellSignals(Flags, ComboBoxBSS->currentIndex(), std::max(ComboBox3->currentIndex(), 0),
                             &report);
    WriteReportPane(RichEditBSS, report);
}

void TTQV_NN_Window::CheckBox_Show_BuySellClick()
{
    // Unticking needs no calculation: ChartOptions reads the box at drawing time, so the repaints
    // below are enough to take the signals off.
    if (CheckBox_Show_BuySell->isChecked()) CalcBuySellSignals(TNNPanelModel::SignalsDisplayed);
    RepaintMainChart();
    if (RepaintPlotsHook) RepaintPlotsHook();
}

void TTQV_NN_Window::ComboBoxBSSClick()
{
    // With the signals switched off a new choice costs nothing now; it is used when the box is
    // ticked, since CalcBuySellSignals reads both combos at that moment.
    if (CheckBox_Show_BuySell->isChecked()) CalcBuySellSignals(TNNPanelModel::SignalsDisplayed);
}

void TTQV_NN_Window::ComboBoxBSSChange()
{
    // The entry that suits the shown models is worked out from the two boxes. Setting it here does
    // not come back to this method, because the combo is connected through activated, which
    // setCurrentIndex does not raise.
    const int choice = BSSComboChoice(ComboBoxBSS->count(), ComboBoxBSS->currentIndex(),
                                      CheckBox_Show_NN->isChecked(), CheckBox_Show_BB->isChecked());
    if (choice != ComboBoxBSS->currentIndex()) ComboBoxBSS->setCurrentIndex(choice);
}

// Gives the editor its own copies of the algorithm records and takes them back on OK alone, so a
// cancelled edit leaves the outputs as they were.
void TTQV_NN_Window::BitBtnBuySellSignalsClick()
{
    if (Model.FindDynamic == nullptr || Model.Outputs.empty()) return;
    // The editor works on the calculated lines, so they are calculated first when either line of
    // output 0 is still empty.
    if (Model.NNLine[0].Count() == 0 || Model.LinLine[0].Count() == 0) {
        Model.CalculateResult(ReadSettings());
        RepaintMainChart();
    }
    TBSSEditorData data;
    data.History = &Model.FindDynamic->TimeSet;
    data.TimeAxis = Model.TimeAxis;
    // NNLine and LinLine have NNOutputSlots places, so further outputs are left out; indexing by
    // the plain output count could run past them.
    const int outputs = std::min<int>(static_cast<int>(Model.Outputs.size()), NNOutputSlots);
    // Tells a calculated line from one that has the axis' length but no result: a single value
    // other than EmptyValue is enough. A line without one reaches the editor as an empty list, so
    // its place is kept and the pairing by position stays right.
    auto hasValues = [](const TOrvuDoubleList& l) {
        for (int i = 0; i < l.Count(); ++i)
            if (l.GetItem(i) != EmptyValue) return true;
        return false;
    };
    for (int k = 0; k < outputs; ++k) {
        data.Records.push_back(Model.Outputs[static_cast<std::size_t>(k)]->Definition().OutBSS);
        const std::string& name = Model.Outputs[static_cast<std::size_t>(k)]->FullName;
        // Line k of the editor belongs to record k div 2: the two lines of output k stay at 2k, 2k + 1.
        data.Lines.emplace_back(hasValues(Model.NNLine[k]) ? Model.NNLine[k] : TOrvuDoubleList{},
                                "NN: " + name);
        data.Lines.emplace_back(hasValues(Model.LinLine[k]) ? Model.LinLine[k] : TOrvuDoubleList{},
                                "Lin: " + name);
    }
    data.LBCIndex = Model.LBCIndex();
    data.LastIndex = Model.TimeAxis.Count() - 1;
    data.TestBorderIndex = Model.IndexAtOrBefore();
    TWWQV_BSS editor(std::move(data));
    editor.setFont(font());
    // The data was moved into the editor, so the edited records are read from editor.Data below
    // and not from the local data.
    if (platform::RunModal(editor) != platform::mrOk) return;
    for (int k = 0; k < outputs && k < static_cast<int>(editor.Data.Records.size()); ++k)
        Model.Outputs[static_cast<std::size_t>(k)]->SetBuySellAlgorithm(
            editor.Data.Records[static_cast<std::size_t>(k)]);
    CalcBuySellSignals(TNNPanelModel::SignalsDisplayed | TNNPanelModel::SignalsWholeAxis);
    RepaintMainChart();
    if (RepaintPlotsHook) RepaintPlotsHook();
    if (!Model.Destroying)
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
}

void TTQV_NN_Window::BitBtnBuySellReportClick()
{
    // A net is needed too, unlike for the editor, because the report reads from its description
    // whether the net and the linear model are trained.
    if (Model.FindDynamic == nullptr || Model.Outputs.empty() || !Model.Net) return;
    TBSSReportRequest r;
    r.History = &Model.FindDynamic->TimeSet;
    r.TimeAxis = Model.TimeAxis;
    const int outputs = std::min<int>(static_cast<int>(Model.Outputs.size()), NNOutputSlots);
    for (int k = 0; k < outputs; ++k) {
        r.OutputNames.push_back(Model.Outputs[static_cast<std::size_t>(k)]->FullName);
        r.Records.push_back(Model.Outputs[static_cast<std::size_t>(k)]->Definition().OutBSS);
    }
    r.NetOn = Model.Net->Description.TrainNeuralNet;
    r.LinearOn = Model.Net->Description.TrainLinearModel;
    r.LBCIndex = Model.LBCIndex();
    r.LastIndex = Model.TimeAxis.Count() - 1;
    r.TestBorderIndex = Model.IndexAtOrBefore();
    r.HostCaption = A(window()->windowTitle());
    r.Calculate = [this] {
        Model.CalculateResult(ReadSettings());
        RepaintMainChart();
    };
    r.LineValues = [this](int Line) -> const TOrvuDoubleList* {
        const int k = Line / 2;
        if (k < 0 || k >= NNOutputSlots) return nullptr;
        return Line % 2 == 0 ? &Model.NNLine[k] : &Model.LinLine[k];
    };
    ShowStrategyReport(r);
}

void TTQV_NN_Window::SpeedButton3Click()
{
    // The button's state is asked again because this is an ordinary method that other code can
    // call, not just a click, which a disabled button would not raise.
    if (!SpeedButton3->isEnabled() || Model.FindDynamic == nullptr) return;
    TDSS_50Add_New window;
    // Set before the window is shown, as the window is made here and ExecuteOutputsMaster expects
    // the count to be stored already.
    window.OutputCount = static_cast<int>(Model.Outputs.size());
    TOutputsMasterResult result;
    if (!ExecuteOutputsMaster(window, Model.TimeAxis, true, font(), Model.FindDynamic, result)) return;
    TOutputDefinition d = window.Definition;
    // Names in the definition come first; those of the result fill the gaps, so an output does not
    // go without a name the window has given.
    if (d.FullName.empty()) d.FullName = result.LongName;
    if (d.ShortName.empty()) d.ShortName = result.ShortName;
    Model.AddOutput(d);
    RefreshOutputs();
    // The net is made for a certain set of outputs, so one more output calls for a new net. The
    // Model has the output by then, and the lists already show it.
    Model.RecreateNet();
}

void TTQV_NN_Window::SpeedButton7Click()
{
    if (!SpeedButton7->isEnabled()) return;
    if (!ExecuteInputsMaster(Model.InputEvents, Model.Inputs,
                             Model.Net ? Model.Net->Description.SubOptimization : 0, Model.FindDynamic,
                             Model.Profile))
        return;
    // The dialog works on Model.Inputs itself and may have replaced the object, while the net is
    // given a plain pointer. Attaching again makes the net look at the current inputs.
    if (Model.Net) Model.Net->AttachInputs(Model.Inputs.get());
    Model.ModelChanged(false);
}

void TTQV_NN_Window::SpeedButton15Click()
{
    platform::FileDialogOptions o;
    o.filter = "NN Inputs|*.hyp";
    o.initialDir = LibFolder();
    const auto name = platform::OpenFileName(o);
    if (!name) return;
    Model.ReadCriteria(*name);
}

void TTQV_NN_Window::SpeedButton16Click()
{
    platform::FileDialogOptions o;
    // Protected criteria are offered under another extension, so they can be told from open ones
    // by name.
    o.filter = Model.InputEvents.Protected ? "Events File|*.hpp" : "Events File|*.hyp";
    o.initialDir = LibFolder();
    const auto name = platform::SaveFileName(o);
    if (!name) return;
    // An empty answer means there is nothing to tell, and no box is shown.
    const std::string message = Model.SaveCriteria(*name);
    if (!message.empty()) platform::MessageBox(message, "");
}

void TTQV_NN_Window::SpeedButton13Click()
{
    platform::FileDialogOptions o;
    o.filter = "NN Outputs|*.nn_out";
    o.initialDir = LibFolder();
    const auto name = platform::OpenFileName(o);
    if (!name) return;
    std::string message;
    // The lists are rebuilt after a successful read alone; a failed one shows its reason and
    // leaves them as they are.
    if (!Model.ReadPriceEvents(*name, message))
        platform::ShowMessage(message);
    else
        RefreshOutputs();
}

void TTQV_NN_Window::SpeedButton14Click()
{
    platform::FileDialogOptions o;
    o.filter = "NN Outputs|*.nn_out";
    o.initialDir = LibFolder();
    const auto name = platform::SaveFileName(o);
    if (!name) return;
    try {
        platform::MessageBox(Model.SavePriceEvents(*name), "");
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TTQV_NN_Window::SpeedButton4Click()
{
    // The row number serves as the output's index, which holds because RefreshOutputs fills the
    // list in the Model's order. Refreshing right after brings the two together again.
    Model.DeleteOutput(CheckListBox1->currentRow());
    RefreshOutputs();
}

void TTQV_NN_Window::SpeedButton5Click()
{
    Model.DeleteAllOutputs();
    RefreshOutputs();
}

void TTQV_NN_Window::SpeedButton6Click()
{
    TNNOptionsRequest request;
    request.AstroSeries = Model.FindDynamic;
    request.Profile = Model.Profile;
    request.OutputsCount = static_cast<int>(Model.Outputs.size());
    request.ModelInputs = &Model.InputEvents;
    request.Inputs = Model.Inputs.get();
    request.Net = Model.Net.get();
    request.MinimizeScheme = &Model.Regime.MinimizeScheme;
    // Opening the options stays possible with the lock box ticked or during training, but the
    // net's structure may then not be edited.
    request.TopologyEditable = !CheckBox1->isChecked() && !Model.TrainingRunning;
    const TNNOptionsResult result = ExecuteNeuralNetOptions(request);
    // Other options need nothing further here; what follows is for a changed structure.
    if (!result.TopologyChanged) return;
    // The order matters: the inputs have to be attached to the new net, not to the one it
    // replaces.
    Model.RecreateNet();
    if (Model.Net) Model.Net->AttachInputs(Model.Inputs.get());
    // Until the events are calculated again, TrainingRegimeClick skips its recalculation and
    // PlotMouseUp does not move the view.
    Model.EventsCalculated = false;
}

// Gives the Model two functions for storing the window's look beside a net, so the Model needs no
// knowledge of controls. Both hold the same list of control pointers, which keeps writing and
// reading in step; they must not be used after the window is gone.
TNNWindowFileSettings TTQV_NN_Window::FileSettings()
{
    TNNWindowFileSettings settings;
    settings.Caption = A(window()->windowTitle());
    const std::vector<QObject*> view = {
        CheckBox_Show_NN, CheckBox_Show_BB,      CheckBox_PrCh, CheckBox_PrEvent1, CheckBox2,
        CheckBox_MP,      CheckBox_Show_BuySell, SpinEdit3,     SpinEdit_PrL,      SpinEdit1};
    settings.WriteControls = [view](TSpecIniFile& Ini) { WriteControls(Ini, "NN_WIN_SETING", view); };
    settings.ReadControls = [view](const TSpecIniFile& Ini) { ReadControls(Ini, "NN_WIN_SETING", view); };
    return settings;
}

// Returns true when the files were written; cancelling a dialog, having no net to describe when a
// name is asked for, or a file error gives false.
bool TTQV_NN_Window::SaveModelFiles(bool SaveAs, bool WithSettings)
{
    const std::string kept = Model.ModelFileName;
    // "Save As" works by emptying the name, which leads into the dialog branch below. At the end
    // the former name comes back, so a later "Save" writes to the model's own file and not to the
    // copy.
    if (SaveAs) Model.ModelFileName.clear();
    bool written = false;
    if (Model.ModelFileName.empty()) {
        std::string folder;
        try {
            const std::filesystem::path f = ProgramPath(ProgramFolder("QV_Neural_Net"));
            // Makes the folder with its note file when missing. The error code is not looked at,
            // and without a program folder the catch leaves the text empty, so the dialog opens in
            // either case.
            std::error_code ec;
            std::filesystem::create_directories(f, ec);
            if (!std::filesystem::exists(f / "Info.txt", ec))
                platform::SaveFileAtomically(f / "Info.txt", "NN Directory\r\n");
            folder = f.string();
        } catch (const platform::FileError&) {
        }
        platform::FileDialogOptions o;
        o.filter = "Neural Net|*.nn1";
        o.initialDir = folder;
        const auto name = platform::SaveFileName(o);
        // The training start is fitted to the axis: with 500 points a start of -3 takes point 0,
        // while 500 lies past the end and gives 0.0. An empty axis gives 0.0 too, so GetItem is
        // not asked for a missing point.
        const double first = Model.TrainStart < Model.TimeAxis.Count()
                                 ? Model.TimeAxis.GetItem(std::max(Model.TrainStart, 0))
                                 : 0.0;
        const double lbc = Model.Profile != nullptr ? Model.Profile->GetLBC() : 1e10;
        const std::string security =
            Model.FindDynamic != nullptr ? Model.FindDynamic->TimeSet.SourceName : std::string();
        // Tested from left to right: a cancelled file dialog or a missing net ends it before the
        // second dialog opens. The name is taken after both were confirmed.
        if (name && Model.Net && ExecuteSaveNeuralNetDialog(Model.Net->Description, security, first, lbc))
            Model.ModelFileName = *name;
    }
    if (!Model.ModelFileName.empty()) {
        // The status text is put aside, cut to 70 characters, and set back after the save, also
        // after a failed one, since the error is caught before that.
        const std::string status = status_.substr(0, 70);
        SetStatusText("Saving NN : " + Model.ModelFileName);
        // Lets the saving message appear before the write, which handles no events here. Within 20
        // ms of the last run Pump returns at once and the text may show later.
        Pump();
        try {
            TNNWindowFileSettings settings = FileSettings();
            Model.WriteModelFileSet(Model.ModelFileName, WithSettings ? &settings : nullptr);
            written = true;
        } catch (const platform::FileError& e) {
            platform::ShowMessage(e.what());
        }
        SetStatusText(status);
    }
    if (SaveAs) Model.ModelFileName = kept;
    return written;
}

void TTQV_NN_Window::SpeedButton12Click()
{
    SaveModelFiles(false, true);
}

void TTQV_NN_Window::BitBtn509Click()
{
    SaveModelFiles(true, true);
}

void TTQV_NN_Window::SpeedButton10Click()
{
    bool asTemplate = false;
    std::string name;
    // False leaves the open model untouched. The name may come with any of the extensions:
    // "Trend.nn2" leads to Trend.nn1, Trend.nn2 and Trend.nn3.
    if (!ExecuteReadNeuralNetDialog(Model.FindDynamic, asTemplate, name, Model.HistoryDays())) return;
    OpenModelFiles(ChangeFileExt(name, ".nn1"), ChangeFileExt(name, ".nn2"), ChangeFileExt(name, ".nn3"),
                   asTemplate, name);
}

bool TTQV_NN_Window::OpenModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                                    bool AsTemplate, const std::string& Name)
{
    // Starts as false, so a call refused because another action is running reports the same as a
    // failed read.
    bool read = false;
    RunBusy([&] { read = ReadModelFiles(Nn1, Nn2, Nn3, AsTemplate, Name); });
    return read;
}

// Follows a fixed path inside RunBusy: load, refresh the lists, calculate the events, then the
// result on the main axis, then the range for the plots. Later steps use what earlier ones left in
// the Model, so the order must be kept.
bool TTQV_NN_Window::ReadModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                                    bool AsTemplate, const std::string& Name)
{
    TNNWindowFileSettings settings = FileSettings();
    std::string message;
    if (!Model.LoadModelFiles(Nn1, Nn2, Nn3, &settings, message)) {
        platform::ShowMessage(message);
        return false;
    }
    if (!settings.Caption.empty()) window()->setWindowTitle(U(settings.Caption));
    RefreshOutputs();
    // A template's inputs are ranged again (with 'Min Occurance' 0); otherwise the net's inputs
    // take part as they did when it was saved. The net is not trained here: it comes back as it was.
    if (AsTemplate) {
        // Has to be set before CalculateEvents below, whose ReadSettings call takes the number
        // from this box. The box keeps the 0 afterwards.
        SpinEdit2->setValue(0);
        Model.LoadedInputs.Active.clear();
    }
    Model.CalculateEvents(-1, -1, EventSource(), ReadSettings());
    Panel11->setText(QString::number(Model.TotalSteps));
    CalculateResult();
    // The results panel's lines of the read net: without them its plot stays empty until a range
    // command.
    Model.RecalculateRange(ReadSettings());
    if (RepaintPlotsHook) RepaintPlotsHook();
    // For a net saved without its neural part the linear model is the one with a line to show, so
    // its box is ticked.
    if (Model.Net && !Model.Net->Description.TrainNeuralNet) CheckBox_Show_BB->setChecked(true);
    // Taken over late, so this method does not pass the name of a file that could not be loaded to
    // a later "Save".
    Model.ModelFileName = Name;
    RepaintMainChart();
    return true;
}

void TTQV_NN_Window::CheckBoxShowClick()
{
    Model.SetShowBoxes(CheckBox_Show_NN->isChecked(), CheckBox_Show_BB->isChecked());
}

// Read anew for each drawing by DrawChart, so a changed box needs a repaint and no calculation.
// Ticked follows the rows of CheckListBox1, which are the outputs in the Model's order.
TNNChartOptions TTQV_NN_Window::ChartOptions() const
{
    TNNChartOptions o;
    for (int k = 0; k < CheckListBox1->count(); ++k)
        o.Ticked.push_back(CheckListBox1->item(k)->checkState() == Qt::Checked);
    o.ShowPriceChart = CheckBox_PrCh->isChecked();
    o.ShowNN = CheckBox_Show_NN->isChecked();
    o.ShowLinear = CheckBox_Show_BB->isChecked();
    o.ShowTarget = CheckBox_PrEvent1->isChecked();
    o.MarkPoints = CheckBox_MP->isChecked();
    o.SameScale = CheckBox_SSc->isChecked();
    o.ForecastThick = SpinEdit3->value();
    o.PriceWidth = SpinEdit_PrL->value();
    o.BuySellSignals = CheckBox_Show_BuySell->isChecked();
    o.SignalDates = CheckBox8->isChecked();
    o.Highlight = SpinEdit6->value();
    o.NextBarArrow = CheckBox9->isChecked();
    o.Reconstruction = CheckBox10->isChecked();
    o.MarkBars = CheckBox2->isChecked();
    o.ReconstructionCaption = CheckBox7Reconstruct->isChecked();
    return o;
}

void TTQV_NN_Window::DrawChart(platform::Canvas& Canvas, const TRect& R, bool Fill)
{
    DrawNNChart(Model, ChartOptions(), Canvas, R, Fill, &PriceArea);
}

void TTQV_NN_Window::DrawForecastDirections(platform::Canvas& Canvas, const TRect& R, double V, int I, int X,
                                            int)
{
    // The prefix is needed: inside the class the bare name finds this method first, which takes
    // other arguments. The last number of the method is not passed on.
    qv::DrawForecastDirections(Model, Canvas, R, V, I, X);
}

void TTQV_NN_Window::M1Paint(platform::Canvas& Canvas, const TRect& R)
{
    DrawNNOverviewPlot(Model, Canvas, R);
}

void TTQV_NN_Window::M2Paint(platform::Canvas& Canvas, const TRect& R)
{
    if (Model.Alive) DrawChart(Canvas, R, true);
}

// Does one of two things: with the LBC tool it moves the LBC to the released place, otherwise it
// treats the release as a click or a drag that changes the view. A Width of 0 is turned away first
// because the position is divided by it.
void TTQV_NN_Window::PlotMouseUp(bool LowerPlot, int DownX, int X, int Width, bool LBCToolDown)
{
    if (Model.FindDynamic == nullptr || Width <= 0) return;
    TFindDynamic& fd = *Model.FindDynamic;
    const int G = std::max(1, GlobalBarCount);
    // The lower plot spans the current view and the other plot the whole count from 1 to G, so the
    // same X means different moments in the two.
    const int from = LowerPlot ? Model.ViewFirst : 1, to = LowerPlot ? Model.ViewLast : G;
    const double t1 = fd.TOfIndex(from), t2 = fd.TOfIndex(to);
    // Linear between the ends: X = 50 in a width of 200 is a quarter, so ends at 1000 and 1400
    // give 1100. PlotMouseMove uses the same formula, so the text under the cursor and the
    // released place agree.
    const double t = t1 + (t2 - t1) * static_cast<double>(X) / Width;
    if (LBCToolDown) {
        // The axis runs past the last bar: the LBC stays inside the history.
        const TTime_Set& history = fd.TimeSet;
        // Without a known first or last time there are no ends to hold the moment between, so it
        // is used as it is.
        const double lbc = IsEmptyValue(history.FirstTime) || IsEmptyValue(history.LastTime)
                               ? t
                               : std::clamp(t, history.FirstTime, history.LastTime);
        // In normal use the model windows are notified of the new LBC. While the Model is being
        // destroyed the value alone is stored.
        if (Model.Profile != nullptr && !Model.Destroying)
            PlaceLbcOf(*Model.Profile, lbc, TLbcNotice::ModelWindows);
        else if (Model.Profile != nullptr)
            Model.Profile->SetLBC(lbc);
    } else if (Model.EventsCalculated) {
        // Both mouse positions decide whether this was a click. The view is then taken from the
        // result in either case, so a click needs no branch of its own for it.
        const TNNPlotRelease r = NNPlotRelease(DownX, X, Width, from, to, Model.ViewFirst, Model.ViewLast, G);
        if (r.Click) {
            // The mark is shared and the message below carries no data, so the mark has to be set
            // before the message goes out.
            SetLevelMark(LevelMark, fd.ScaleIndexOfT(t), 0, t);
            if (!Model.Destroying) platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        }
        Model.ViewFirst = r.ViewFirst;
        Model.ViewLast = r.ViewLast;
        // The LBC's index is brought up to date before the range is calculated, and the signals
        // follow afterwards, as they belong to the new lines.
        Model.LBCAxisIndex = Model.LBCIndex();
        Model.CalculateRangeResult(Model.ViewFirst, Model.ViewLast, Model.RangeFirst, Model.RangeLast,
                                   Model.RangeNNLine, Model.RangeLinLine, ReadSettings());
        if (CheckBox_Show_BuySell->isChecked()) CalcBuySellSignals(TNNPanelModel::SignalsDisplayed);
    }
    if (RepaintPlotsHook) RepaintPlotsHook();
}

std::string TTQV_NN_Window::PlotMouseMove(bool LowerPlot, int X, int Width, platform::TColor& Tag)
{
    if (Model.FindDynamic == nullptr || Width <= 0) return {};
    TFindDynamic& fd = *Model.FindDynamic;
    const int G = std::max(1, GlobalBarCount);
    const double t1 = fd.TOfIndex(LowerPlot ? Model.ViewFirst : 1),
                 t2 = fd.TOfIndex(LowerPlot ? Model.ViewLast : G);
    const double t = t1 + (t2 - t1) * static_cast<double>(X) / Width;
    const TTime_Set& s = fd.TimeSet;
    // EmptyValue stands for a missing LBC or last moment, so NNZoneText is not given an invented
    // date. Tag is handed on to it as well.
    const double lbc = Model.Profile != nullptr ? Model.Profile->GetLBC() : EmptyValue;
    const double lastMoment = s.Count() > 0 ? s.LastTime : EmptyValue;
    std::string text = s.DateTimeText(1, false, t, false, false, 0) + NNZoneText(t, lbc, lastMoment, Tag);
    // The message carries no moment; receivers find it in this shared variable, so it must be
    // stored first.
    ChartCursorMoment = t;
    if (!Model.Destroying) platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
    return text;
}

void TTQV_NN_Window::CheckListBox1ClickCheck()
{
    // The common repaint of the main chart and the plots: CheckBox_NormClick and
    // CheckBox_PrEvent1Click come here as well, since their controls are read at drawing time.
    RepaintMainChart();
    if (RepaintPlotsHook) RepaintPlotsHook();
}

void TTQV_NN_Window::CheckBox_NormClick()
{
    CheckListBox1ClickCheck();
}

void TTQV_NN_Window::CheckBox_PrEvent1Click()
{
    CheckListBox1ClickCheck();
}

void TTQV_NN_Window::SpinEdit2Change()
{
    // Repaints without calculating. The new minimum enters through ReadSettings the next time
    // something is calculated.
    if (RepaintPlotsHook) RepaintPlotsHook();
}

void TTQV_NN_Window::ComboBoxStopChange()
{
    // Rule 1 shows the correlation controls and rule 0 the step controls. Rule 2, or no choice,
    // hides both groups, as training is then stopped by hand.
    const int rule = ComboBoxStop->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, NumInp1, SpeedButton20, CheckListBox2,
                                                      ComboBox2, Label6, ComboBox6})
        w->setVisible(rule == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{LongEditMask1, Label16, Label17, BitBtn6})
        w->setVisible(rule == 0);
}

// Serves the "Clear" button and a change of the interval, so correlations gathered on different
// intervals do not stand in one curve.
void TTQV_NN_Window::ResetCorrelationHistoryClick()
{
    Model.ResetCorrelationHistory();
    if (RepaintPlotsHook) RepaintPlotsHook();
}

// Collects the state of the Model and the window, lets NNPanelControls decide, and applies the
// answer. Handlers change the state and leave the buttons to this method, which also runs from
// Init, RunBusy and Train where a wait for the next tick would be too long.
void TTQV_NN_Window::Timer1Timer()
{
    if (Model.Destroying) return;
    TNNPanelState s;
    s.HistoryLoaded = Model.FindDynamic != nullptr && Model.FindDynamic->TimeSet.Count() > 0;
    s.AstroComputed = s.HistoryLoaded;
    // Both flags are needed: the Model's covers the run itself, and the window's covers the
    // moments before and after it within Train. Without the second, Progress below would take
    // those moments for another long action.
    s.Training = Model.TrainingRunning || trainingAction_;
    s.Locked = CheckBox1->isChecked();
    // A long action of the window other than training disables as the progress panel does.
    s.Progress = Model.CalculationRunning || (platform::BusyGuard::IsBusy(this) && !s.Training);
    s.Outputs = static_cast<int>(Model.Outputs.size());
    s.InputEvents = Model.InputEvents.Count();
    s.EventsCalculated = Model.EventsCalculated;
    s.OutputSelected = CheckListBox1->currentRow() >= 0;
    s.ModelFileKnown = !Model.ModelFileName.empty();
    const TNNPanelControls c = NNPanelControls(s);
    SpeedButton3->setEnabled(c.OutputsMaster);
    SpeedButton7->setEnabled(c.CriteriaMaster);
    SpeedButton1->setEnabled(c.Training);
    SpeedButton2->setEnabled(c.Stop);
    SpeedButton4->setEnabled(c.DeletePriceEvents);
    SpeedButton13->setEnabled(c.ReadFiles);
    SpeedButton15->setEnabled(c.ReadFiles);
    SpeedButton14->setEnabled(c.SavePriceEvents);
    SpeedButton5->setEnabled(c.SavePriceEvents);
    SpeedButton16->setEnabled(c.SaveCriteria);
    BitBtn1->setEnabled(c.Results);
    BitBtn3->setEnabled(c.Results);
    SpeedButton10->setEnabled(c.OpenNet);
    SpeedButton12->setEnabled(c.SaveNet);
    BitBtn509->setEnabled(c.SaveAs);
    // Pause is shown or hidden rather than enabled, so outside the states that call for it there
    // is no button to press.
    SpeedButton25->setVisible(c.Pause);
    const std::string topology = Model.TopologyText();
    // An empty answer leaves the last text standing, whereas the two information labels below are
    // overwritten each time.
    if (!topology.empty()) Panel17->setText(U(topology));
    const auto [first, second] = Model.ModelInfoTexts();
    Panel8->setText(U(first));
    Panel9->setText(U(second));
}

} // namespace qv
