/*
 * Builds and drives the back-testing window of the turbo model. The controls are read into one
 * TTurboBackTestScenario, RunTurboBackTest fills Results from it while a callback keeps the window
 * alive, and SortResults then orders Results and has ShowResults list the entries that pass the
 * filter. Results owns the entries; shown_ borrows pointers to them, one for each list row, and
 * the row handlers go through it, so the list has to be rebuilt whenever Results changes.
 * Scenarios are stored as ini files and results as text files. ExecuteTurboBackTesting opens the
 * same window reduced to its results page.
 */
#include "models/spectrum/ui/turbomodel/turbo_backtest_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/settings_records.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv {

using platform::Named;

namespace {

// Both SaveScenario and LoadScenario use this section name; with a different one, scenario files
// already on disk would no longer be found by the reading side.
constexpr const char* ControlsSection = "CONTROLS";

// The default scenario, the automatic saves and the library file all get their paths here, so they
// meet in the same BT folder.
std::string BtFile(const std::string& Name)
{
    return ProgramPath(ProgramFolder("BT") + Name).string();
}

// Value is decoded as Latin-1, so the start texts given here must stay within that character set.
QLineEdit* Edit(QWidget* Parent, const char* Name, const char* Value)
{
    return Named(new QLineEdit(QString::fromLatin1(Value), Parent), Name);
}

TNumInp* Number(QWidget* Parent, const char* Name, double Lo, double Hi, double Value)
{
    auto* n = Named(new TNumInp(Parent), Name);
    n->SetDecimals(2);
    n->SetMin(Lo);
    n->SetMax(Hi);
    n->SetValue(Value);
    return n;
}

// The name without its extension (a dot after the last folder separator).
std::string WithoutExtension(std::string Name)
{
    // The dot counts only when it stands after the last separator of either kind:
    // "BT/run.v2.spectrum_results" becomes "BT/run.v2", while "my.dir/run" has its dot before the
    // slash and stays whole.
    const std::size_t dot = Name.find_last_of('.'), slash = Name.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) Name.erase(dot);
    return Name;
}

// Control texts are Unicode and the model functions take std::string, so input passes through this
// conversion and output goes back through platform::ToUnicode.
std::string Text(const QLineEdit* E)
{
    return platform::FromUnicode(E->text());
}

} // namespace

TTTQV_Turbo_Spectrum_BT::TTTQV_Turbo_Spectrum_BT(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle("Dozaz Avivar Back Testing");
    // Closing only hides the window by default; ExecuteTurboBackTesting switches this to deletion
    // for the windows it creates.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(640, 560);
    auto* top = new QVBoxLayout(this);
    // Pages are addressed by number elsewhere, so the order of the addTab calls matters: 0 is
    // "BT", 1 "Back Testing Results", 2 "Inversions", 3 "Statistic" and 4 "Fixed Parameters".
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1);

    // "BT"
    auto* bt = new QWidget(PageControl1);
    PageControl1->addTab(bt, "BT");
    auto* f = new QFormLayout(bt);
    SpinEdit1 = platform::MakeSpin(bt, "SpinEdit1", 1, 1000000, 1000);
    f->addRow("Sample Size", SpinEdit1);
    ComboBox1 = Named(new QComboBox(bt), "ComboBox1");
    // The item's position is the scenario's Kind and is compared with the BackTest... constants,
    // so items can't be reordered without changing those too.
    ComboBox1->addItems({"Subsequent", "Random", "One By One"});
    ComboBox1->setCurrentIndex(BackTestRandom);
    f->addRow("Kind", ComboBox1);
    SpinEdit2 = platform::MakeSpin(bt, "SpinEdit2", 100, 1000000, 1000);
    f->addRow("Testing interval", SpinEdit2);
    SpinEdit3 = platform::MakeSpin(bt, "SpinEdit3", 0, 1000000, 1000);
    f->addRow("Validate interval", SpinEdit3);
    SpinEdit6 = platform::MakeSpin(bt, "SpinEdit6", 2, TurboConfirmationParts, 6);
    f->addRow("Confirmation intervals", SpinEdit6);
    Edit1 = Edit(bt, "Edit1", "10 10CD");
    f->addRow("BT criteria", Edit1);
    f->addRow(new QLabel(
        "Example: 10 - correlation with Close 10 bars after LBC;   10CD - Close Direction 10 bars after LBC",
        bt));
    Edit8 = Edit(bt, "Edit8", "50RPO/100RPO");
    f->addRow("Target (Past target/Future target)", Edit8);
    f->addRow(new QLabel("Example: 50RPO/100RPO   (RPO - relative price oscillator)", bt));
    Edit2 = Edit(bt, "Edit2", "3 7 10 15");
    f->addRow("SM(P)", Edit2);
    Edit3 = Edit(bt, "Edit3", "0 1 ");
    f->addRow("E(P)", Edit3);
    Edit4 = Edit(bt, "Edit4", "3 6 10 15");
    f->addRow("SM(F)", Edit4);
    Edit5 = Edit(bt, "Edit5", "0 1 ");
    f->addRow("E(F)", Edit5);
    Edit6 = Edit(bt, "Edit6", "1 3 10");
    f->addRow("Amount dominant cycles (%X)", Edit6);
    Edit7 = Edit(bt, "Edit7", "1 6 12");
    f->addRow("Amount overtones (Ov)", Edit7);
    Edit11 = Edit(bt, "Edit11", "500 750 1500 3000");
    f->addRow("Max (%P)=", Edit11);
    Edit14 = Edit(bt, "Edit14", "Results");
    f->addRow("Results", Edit14);
    CheckBox1 = Named(new QCheckBox("Storage", bt), "CheckBox1");
    f->addRow(CheckBox1);
    Panel1 = Named(new QLabel(bt), "Panel1");
    Panel2 = Named(new QLabel(bt), "Panel2");
    // Without this the label would not paint its own background, and the red or white that
    // UpdateInfo puts in the palette would not show.
    Panel2->setAutoFillBackground(true);
    f->addRow("Info", Panel1);
    f->addRow("", Panel2);
    auto* run = new QHBoxLayout;
    BitBtn2 = Named(new QPushButton("Calculate", bt), "BitBtn2");
    BitBtn3 = Named(new QPushButton("Break", bt), "BitBtn3");
    BitBtn3->hide();
    SpeedButton1 = Named(new QToolButton(bt), "SpeedButton1");
    SpeedButton1->setText("Pause");
    // The button only holds a state that the run's callback polls. If it is already down when a
    // run starts, the run waits at its first progress report.
    SpeedButton1->setCheckable(true);
    run->addWidget(BitBtn2);
    run->addWidget(BitBtn3);
    run->addWidget(SpeedButton1);
    f->addRow(run);
    auto* files = new QHBoxLayout;
    BitBtn7 = Named(new QPushButton("Open", bt), "BitBtn7");
    BitBtn8 = Named(new QPushButton("Save", bt), "BitBtn8");
    BitBtn9 = Named(new QPushButton("Default", bt), "BitBtn9");
    // Thousands of LBCs between two automatic saves of a run: the preset 2 saves at about 2000,
    // 4000, 6000 and so on.
    SpinEdit7 = platform::MakeSpin(bt, "SpinEdit7", 1, 100, 2);
    BitBtn16 = Named(new QPushButton("!!!", bt), "BitBtn16");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BitBtn8, BitBtn9, SpinEdit7, BitBtn16})
        files->addWidget(w);
    f->addRow(files);
    Gauge1 = Named(new QProgressBar(bt), "Gauge1");
    Gauge1->setRange(0, 100);
    Panel5 = Named(new QLabel(bt), "Panel5");
    Panel11 = Named(new QLabel(bt), "Panel11");
    f->addRow(Gauge1);
    f->addRow(Panel5);
    f->addRow(Panel11);

    // "Back Testing Results"
    auto* results = new QWidget(PageControl1);
    PageControl1->addTab(results, "Back Testing Results");
    auto* rl = new QVBoxLayout(results);
    auto* sort = new QHBoxLayout;
    sort->addWidget(new QLabel("Sort by", results));
    ComboBox2 = Named(new QComboBox(results), "ComboBox2");
    // The position of the chosen item is handed to SortTurboResults as the sort order, so these
    // three must stay in the order that function expects.
    ComboBox2->addItems({"Testing", "Testing+Validate", "Intervals"});
    sort->addWidget(ComboBox2);
    BitBtn4 = Named(new QPushButton("Ok", results), "BitBtn4");
    sort->addWidget(BitBtn4);
    Edit9 = Named(new QLineEdit(results), "Edit9");
    sort->addWidget(Edit9);
    sort->addWidget(new QLabel("Critical effect %", results));
    SpinEdit5 = platform::MakeSpin(results, "SpinEdit5", 0, 99, 0);
    sort->addWidget(SpinEdit5);
    BitBtn10 = Named(new QPushButton("OK", results), "BitBtn10");
    sort->addWidget(BitBtn10);
    rl->addLayout(sort);
    ListBox1 = Named(new QListWidget(results), "ListBox1");
    rl->addWidget(ListBox1, 1);
    Memo1 = Named(new QPlainTextEdit(results), "Memo1");
    Memo1->setReadOnly(true);
    rl->addWidget(Memo1);
    auto* lib = new QHBoxLayout;
    BitBtn12 = Named(new QPushButton("Set Model", results), "BitBtn12");
    // Being hidden also switches off the double click on a row, which tests for it. Only a window
    // opened through ExecuteTurboBackTesting shows the button.
    BitBtn12->hide();
    lib->addWidget(BitBtn12);
    Edit10 = Edit(results, "Edit10", "S&P500");
    Edit12 = Edit(results, "Edit12", "1 hour");
    Edit13 = Edit(results, "Edit13", "6 hours");
    for (QLineEdit* e : {Edit10, Edit12, Edit13})
        lib->addWidget(e);
    BitBtn15 = Named(new QPushButton("->", results), "BitBtn15");
    lib->addWidget(BitBtn15);
    rl->addLayout(lib);
    auto* rfiles = new QHBoxLayout;
    SpeedButton4 = Named(new QToolButton(results), "SpeedButton4");
    SpeedButton4->setText("Open");
    SpeedButton5 = Named(new QToolButton(results), "SpeedButton5");
    SpeedButton5->setText("Save");
    BitBtn14 = Named(new QPushButton("Save filtered", results), "BitBtn14");
    BitBtnCl1 = Named(new QPushButton("Cl", results), "BitBtnCl1");
    BitBtnCl2 = Named(new QPushButton("Cl", results), "BitBtnCl2");
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton4, SpeedButton5, BitBtn14, BitBtnCl1, BitBtnCl2})
        rfiles->addWidget(w);
    rl->addLayout(rfiles);
    Panel10 = Named(new QLabel(results), "Panel10");
    Panel10->hide();
    rl->addWidget(Panel10);

    // "Inversions"
    auto* inv = new QWidget(PageControl1);
    PageControl1->addTab(inv, "Inversions");
    auto* il = new QVBoxLayout(inv);
    SpinEdit4 = platform::MakeSpin(inv, "SpinEdit4", 2, 1000, 10);
    il->addWidget(SpinEdit4);
    BitBtn5 = Named(new QPushButton("Calculate", inv), "BitBtn5");
    il->addWidget(BitBtn5);
    Memo3 = Named(new QPlainTextEdit(inv), "Memo3");
    il->addWidget(Memo3);
    // The page stays locked until a run of kind "Subsequent" or "One By One" has ended;
    // BitBtn2Click decides this anew after each run.
    PageControl1->setTabEnabled(2, false);

    // "Statistic"
    auto* stat = new QWidget(PageControl1);
    PageControl1->addTab(stat, "Statistic");
    auto* sl = new QVBoxLayout(stat);
    auto* sh = new QHBoxLayout;
    sh->addWidget(new QLabel("Horizon=", stat));
    Edit15 = Edit(stat, "Edit15", "6CD");
    sh->addWidget(Edit15);
    sh->addWidget(new QLabel("Critical Effect=", stat));
    NumInp2 = Number(stat, "NumInp2", 0, 100, 51);
    sh->addWidget(NumInp2);
    BitBtn17 = Named(new QPushButton("Calculate", stat), "BitBtn17");
    sh->addWidget(BitBtn17);
    sl->addLayout(sh);
    Memo2 = Named(new QPlainTextEdit(stat), "Memo2");
    sl->addWidget(Memo2);

    // "Fixed Parameters"
    auto* fixed = new QWidget(PageControl1);
    PageControl1->addTab(fixed, "Fixed Parameters");
    auto* fl = new QFormLayout(fixed);
    // The controls take these values once, at construction. Edits stay in the window until
    // BitBtn11Click writes them back to the same record.
    const TurboSettings& fixedSettings = TheProgramSettings().Turbo;
    NumInpMin = Number(fixed, "NumInpMin", 2, 100, fixedSettings.SpectrumMinPeriod);
    NumInpNyquist = Number(fixed, "NumInpNyquist", 2, 100, fixedSettings.NyquistBars);
    NumInpHistory = Number(fixed, "NumInpHistory", 2, 100, fixedSettings.HistoryDivMaxPeriod);
    SpinEditSmooth = platform::MakeSpin(fixed, "SpinEditSmooth", 0, 100, fixedSettings.SmoothPasses);
    SpinEditExtraction = platform::MakeSpin(fixed, "SpinEditExtraction", 3, 100, fixedSettings.PeakFlank);
    SpinEditQuality = platform::MakeSpin(fixed, "SpinEditQuality", 10, 10000, fixedSettings.SpectrumSteps);
    fl->addRow("Spectrum Min Period", NumInpMin);
    fl->addRow("Napquest", NumInpNyquist);
    fl->addRow("AvailableHistory_Div_MaxPeriod", NumInpHistory);
    fl->addRow("Smooth", SpinEditSmooth);
    fl->addRow("Extraction", SpinEditExtraction);
    fl->addRow("Quality", SpinEditQuality);
    BitBtn11 = Named(new QPushButton("OK", fixed), "BitBtn11");
    fl->addRow(BitBtn11);

    // Has to come after all the pages are built, since ScenarioControls returns the member
    // pointers as they are now. Each control matches one of the three casts, and any edit
    // refreshes the model count and the training text.
    for (QObject* c : ScenarioControls()) {
        if (auto* s = qobject_cast<QSpinBox*>(c))
            connect(s, &QSpinBox::valueChanged, this, [this] { UpdateInfo(); });
        if (auto* b = qobject_cast<QComboBox*>(c))
            connect(b, &QComboBox::currentIndexChanged, this, [this] { UpdateInfo(); });
        if (auto* e = qobject_cast<QLineEdit*>(c))
            connect(e, &QLineEdit::textChanged, this, [this] { UpdateInfo(); });
    }
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Only raises a flag. The run notices it at its next progress report, so the current piece of
    // work is finished first.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { StopRun = true; });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (!Results.empty()) SortResults(false);
    });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { ShowResults(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        // isHidden tells whether the button itself was hidden, whatever the state of its page or
        // window, so it works as a mode flag here.
        if (!BitBtn12->isHidden()) BitBtn12Click();
    });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn17, &QPushButton::clicked, this, [this] { BitBtn17Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    // This and withExtension are captured by copy in the handlers below, because they are locals
    // of the constructor and the clicks come long after it has returned.
    const auto options = [](const char* Filter) {
        platform::FileDialogOptions o;
        o.initialDir = ProgramFolder("BT");
        o.filter = Filter;
        return o;
    };
    // Being constexpr, the two filters can be used inside the lambdas without a capture.
    constexpr const char* scenarioFilter = "BT Scenario|*.spectrum_bt";
    constexpr const char* resultsFilter = "BT QV Spectrumresults|*.spectrum_results";
    // Strips before it appends, so a name typed with its extension doesn't get it twice:
    // "a.spectrum_bt" and "a" both give "a.spectrum_bt".
    const auto withExtension = [](const std::string& Name, const char* Extension) {
        return WithoutExtension(Name) + Extension;
    };
    connect(BitBtn7, &QPushButton::clicked, this, [this, options] {
        if (const auto name = platform::OpenFileName(options(scenarioFilter))) LoadScenario(*name);
    });
    connect(BitBtn8, &QPushButton::clicked, this, [this, options, withExtension] {
        if (const auto name = platform::SaveFileName(options(scenarioFilter))) {
            try {
                SaveScenario(withExtension(*name, ".spectrum_bt"));
            } catch (const std::exception& e) {
                platform::ShowMessage(std::string("The scenario could not be saved: ") + e.what());
            }
        }
    });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        try {
            SaveScenario(BtFile("default.spectrum_bt"));
        } catch (const std::exception& e) {
            platform::ShowMessage(std::string("The scenario could not be saved: ") + e.what());
        }
    });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { SaveResults(BtFile(Text(Edit14))); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this, options] {
        if (const auto name = platform::OpenFileName(options(resultsFilter))) OpenResults(*name);
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [this, options] {
        // The name goes on as typed, since SaveResults and SaveFilteredResults replace the
        // extension themselves.
        if (const auto name = platform::SaveFileName(options(resultsFilter))) SaveResults(*name);
    });
    connect(BitBtn14, &QPushButton::clicked, this, [this, options] {
        if (const auto name = platform::SaveFileName(options(resultsFilter))) SaveFilteredResults(*name);
    });
    connect(BitBtnCl1, &QPushButton::clicked, this, [this] {
        std::vector<std::string> lines;
        for (const QString& l : Memo1->toPlainText().split(QLatin1Char('\n')))
            lines.push_back(platform::FromUnicode(l));
        CopyStringsToClipboard(lines);
    });
    connect(BitBtnCl2, &QPushButton::clicked, this, [this] {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox1->count(); ++i)
            lines.push_back(platform::FromUnicode(ListBox1->item(i)->text()));
        CopyStringsToClipboard(lines);
    });

    // The error_code form reports a missing or unreachable file as false instead of throwing out
    // of the constructor.
    std::error_code e;
    if (std::filesystem::is_regular_file(BtFile("default.spectrum_bt"), e))
        LoadScenario(BtFile("default.spectrum_bt"));
    UpdateInfo();
}

TTTQV_Turbo_Spectrum_BT::~TTTQV_Turbo_Spectrum_BT() = default;

// One list serves three purposes: the controls whose edits refresh the info texts, the ones stored
// in a scenario file, and part of those locked during a run. Adding a control here affects all
// three. CheckBox1 is not in it, so "Storage" is read for a run but not kept in the file.
std::vector<QObject*> TTTQV_Turbo_Spectrum_BT::ScenarioControls() const
{
    return {SpinEdit1, ComboBox1, SpinEdit2, SpinEdit3, Edit1,     Edit8,  Edit2, Edit3,
            Edit4,     Edit5,     Edit6,     Edit7,     SpinEdit6, Edit11, Edit14};
}

std::vector<QWidget*> TTTQV_Turbo_Spectrum_BT::RunLockedControls() const
{
    std::vector<QWidget*> w;
    // The cast is unchecked, so every entry of ScenarioControls must be a widget.
    for (QObject* c : ScenarioControls())
        w.push_back(static_cast<QWidget*>(c));
    // SpeedButton4 belongs here because opening a file clears Results, which the run is filling.
    // Pause, Break and the save buttons stay usable.
    for (QWidget* x :
         std::initializer_list<QWidget*>{CheckBox1, BitBtn2, BitBtn7, BitBtn8, BitBtn9, SpeedButton4})
        w.push_back(x);
    return w;
}

TTurboBackTestScenario TTTQV_Turbo_Spectrum_BT::Scenario() const
{
    TTurboBackTestScenario s;
    s.SampleSize = SpinEdit1->value();
    // A combo box without a selection reports -1; that is taken as the first kind.
    s.Kind = std::max(0, ComboBox1->currentIndex());
    s.Testing = SpinEdit2->value();
    s.Validate = SpinEdit3->value();
    s.Confirmation = SpinEdit6->value();
    s.Criteria = Text(Edit1);
    s.Targets = Text(Edit8);
    s.SmP = Text(Edit2);
    s.EP = Text(Edit3);
    s.SmF = Text(Edit4);
    s.EF = Text(Edit5);
    s.Cycles = Text(Edit6);
    s.Overtones = Text(Edit7);
    s.MaxPeriods = Text(Edit11);
    s.Storage = CheckBox1->isChecked();
    return s;
}

// Also runs while the window is being built, before the caller has assigned PriceData. The number
// of models depends on the scenario alone, but the training text needs the bar count, so without
// prices the second label is left as it is.
void TTTQV_Turbo_Spectrum_BT::UpdateInfo()
{
    const TTurboBackTestScenario s = Scenario();
    Panel1->setText(platform::ToUnicode(BackTestModelsText(s)));
    if (!PriceData) return;
    bool red = false;
    Panel2->setText(platform::ToUnicode(BackTestTrainingText(s, PriceData->Count(), red)));
    QPalette p = Panel2->palette();
    p.setColor(QPalette::Window, red ? QColor(255, 0, 0) : QColor(255, 255, 255));
    Panel2->setPalette(p);
}

void TTTQV_Turbo_Spectrum_BT::BitBtn2Click()
{
    if (!PriceData || !CheckNumberInputs(this)) return;
    // The progress callback handles pending events, so another click can arrive in the middle of a
    // run. When the guard doesn't hold, the call returns before it touches any state, and in
    // particular before it resets StopRun of the run in progress.
    platform::BusyGuard busy(this);
    if (!busy) return;
    // A flag left over from an earlier Break would end this run at its first progress report.
    StopRun = false;
    Running = true;
    BitBtn3->show();
    // With no rows there is no current row, so the row handlers return early and don't follow
    // shown_ pointers while the run works on Results.
    ListBox1->clear();
    Memo3->clear();
    for (QWidget* w : RunLockedControls())
        w->setEnabled(false);
    // Taken once, after the controls are locked; the run and the decision about the "Inversions"
    // page below use this same copy.
    const TTurboBackTestScenario s = Scenario();
    Randomize();
    const auto start = RunClock();
    std::chrono::steady_clock::duration paused{};
    int nextSave = 1000 * SpinEdit7->value();
    RunTurboBackTest(*PriceData, s, CurrentTurboSettings(), Results, 0, [&](const TTurboBackTestProgress& P) {
        // The automatic save, as "!!!" does, every 1000 x SpinEdit7 LBCs.
        if (P.LbcsDone > 10 && P.LbcsDone >= nextSave) {
            SaveResults(BtFile(Text(Edit14)));
            // SpinEdit7 isn't locked, so a new value takes effect from the next save on.
            nextSave += 1000 * SpinEdit7->value();
        }
        // LastLbc is clamped to 1..Count before it is used as a bar number, so a report with 0
        // shows the time of bar 1.
        Panel5->setText(platform::ToUnicode(
            std::to_string(P.LbcsDone) + " LBC analyzed " + std::to_string(P.LinesDone) +
            " projection lines analyzed LBC=" +
            PriceData->DateTimeText(0, false,
                                    PriceData->Bar(std::clamp(P.LastLbc, 1, PriceData->Count()))->Time, false,
                                    false, 0)));
        // The product is formed in 64 bits so that a large count can't overflow. A total of 0
        // shows a full bar instead of dividing by zero.
        Gauge1->setValue(P.LbcsTotal > 0 ? static_cast<int>(100LL * P.LbcsDone / P.LbcsTotal) : 100);
        // Working time only. With 250 of 1000 LBCs done in 30 s, remaining is 750 * 30 / 250 = 90
        // s, which is passed on as 90 / 86400 of a day. The test for zero protects both this
        // division and the speed.
        const double elapsed = std::chrono::duration<double>(RunClock() - start - paused).count();
        if (elapsed > 0 && P.LbcsDone > 0) {
            const double remaining = (P.LbcsTotal - P.LbcsDone) * elapsed / P.LbcsDone;
            Panel11->setText(platform::ToUnicode(
                DurationToText(1, remaining / 86400) +
                " remains ; speed=" + std::to_string(std::llround(P.LinesDone / elapsed)) + " lines/sec"));
        }
        // The run occupies the window's own thread, so this call is what lets Break and Pause be
        // clicked and the labels be repainted.
        platform::ProcessPendingEvents();
        // "Pause": the run waits; the time paused is left out of the speed.
        const auto pauseStart = RunClock();
        // Testing StopRun as well lets Break end a run that is paused; otherwise it would wait
        // until Pause is released.
        while (SpeedButton1->isChecked() && !StopRun)
            platform::ProcessPendingEvents();
        paused += RunClock() - pauseStart;
        return !StopRun;
    });
    Running = false;
    // The controls are still locked during this sort, because it too handles pending events;
    // unlocked earlier, "Open" could clear Results in the middle of it.
    SortResults(true);
    for (QWidget* w : RunLockedControls())
        w->setEnabled(true);
    BitBtn3->hide();
    PageControl1->setTabEnabled(2, s.Kind == BackTestSubsequent || s.Kind == BackTestOneByOne);
    // Also reached after Break, so the results of an interrupted run are written too, replacing
    // earlier files of the name in Edit14.
    SaveResults(BtFile(Text(Edit14)));
}

// Recompute is passed through to SortTurboResults: true after a run, false for the "Ok" button and
// for results read from a file. The list is rebuilt at the end in either case.
void TTTQV_Turbo_Spectrum_BT::SortResults(bool Recompute)
{
    const int count = static_cast<int>(Results.size());
    const int passes = SortTurboResults(Results, std::max(0, ComboBox2->currentIndex()), Recompute);
    // With more than five results the bar walks the passes out of count / 2 + 1, letting the window
    // answer after each, and goes back to 0.
    if (count > 5) {
        const int of = count / 2 + 1;
        for (int pass = 1; pass <= passes; ++pass) {
            // For 10 results the full bar stands for 10 / 2 + 1 = 6 passes, so pass 3 shows 50.
            // The minimum keeps further passes at 100.
            Gauge1->setValue(std::min(100, 100 * pass / of));
            platform::ProcessPendingEvents();
        }
        Gauge1->setValue(0);
    }
    ShowResults();
}

// Row k of the list and shown_[k] must describe the same result, so both are emptied together and
// grow together. Filtered results stay in Results and come back when the key or the critical
// effect is loosened.
void TTTQV_Turbo_Spectrum_BT::ShowResults()
{
    ListBox1->clear();
    shown_.clear();
    const std::string key = Text(Edit9);
    for (const auto& r : Results) {
        const std::string caption = r->Caption();
        if (!TurboResultPasses(*r, caption, key, SpinEdit5->value())) continue;
        ListBox1->addItem(platform::ToUnicode(caption));
        shown_.push_back(r.get());
    }
}

void TTTQV_Turbo_Spectrum_BT::ListBox1Click()
{
    Memo1->clear();
    const int k = ListBox1->currentRow();
    // Clearing the list changes the current row too, and this handler then gets -1; the memo has
    // already been emptied by that point.
    if (k < 0 || k >= static_cast<int>(shown_.size())) return;
    std::vector<std::string> lines;
    shown_[static_cast<std::size_t>(k)]->GroupLines(lines);
    for (const std::string& l : lines)
        Memo1->appendPlainText(platform::ToUnicode(l));
}

void TTTQV_Turbo_Spectrum_BT::BitBtn12Click()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= static_cast<int>(shown_.size())) return;
    // Set before the message is sent, because the message carries no data and the receiver has to
    // find the model here. If the caller is null or not a platform::Form, the model is still
    // stored but nobody is notified.
    TurboModelTransfer = shown_[static_cast<std::size_t>(k)]->Model;
    if (auto* form = dynamic_cast<platform::Form*>(CallerWindow.data()))
        form->Perform(platform::WM_TURBO_MODEL_TRANSFER, 0, 0);
}

// Adds one line to the library by reading the whole file, extending the text in memory and writing
// it back in one piece, so a failed write is reported without leaving a half-written line.
void TTTQV_Turbo_Spectrum_BT::BitBtn15Click()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= static_cast<int>(shown_.size())) return;
    const std::string file = BtFile("Dozaz_Avivar.qv_lib");
    std::string text;
    {
        // The inner block closes the file before it is replaced, as an open file can block that on
        // Windows. A file that doesn't exist yet simply gives an empty text. Binary mode keeps the
        // line ends as they are.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    // An existing last line without a line break gets one first, otherwise the new entry would be
    // glued to it. An empty library gets no blank first line.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += TurboLibraryLine(Text(Edit10), Text(Edit12), Text(Edit13), *shown_[static_cast<std::size_t>(k)]) +
            "\r\n";
    try {
        platform::SaveFileAtomically(file, text);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The library could not be written: ") + e.what());
    }
}

void TTTQV_Turbo_Spectrum_BT::BitBtn5Click()
{
    Memo3->clear();
    StopRun = false;
    for (const auto& r : Results) {
        r->CalcInversionFilter(SpinEdit4->value());
        // The caption is taken after the filter has been calculated, so it reflects the result's
        // new state. SpinEdit4 is read again for each result.
        Memo3->appendPlainText(platform::ToUnicode(r->Caption()));
        platform::ProcessPendingEvents();
        if (StopRun) break;
    }
}

// Works on all of Results, not only on the rows that pass the list's filter.
void TTTQV_Turbo_Spectrum_BT::BitBtn17Click()
{
    if (!CheckNumberInputs(this)) return;
    Memo2->clear();
    for (const std::string& l :
         TurboStatisticLines(Results, Text(Edit15), static_cast<double>(NumInp2->Value())))
        Memo2->appendPlainText(platform::ToUnicode(l));
}

// Writes into the program-wide Turbo settings, so the change isn't limited to this window, and it
// isn't part of a scenario file.
void TTTQV_Turbo_Spectrum_BT::BitBtn11Click()
{
    if (!CheckNumberInputs(this)) return;
    TurboSettings& fixedSettings = TheProgramSettings().Turbo;
    fixedSettings.SpectrumMinPeriod = static_cast<double>(NumInpMin->Value());
    fixedSettings.NyquistBars = static_cast<double>(NumInpNyquist->Value());
    fixedSettings.HistoryDivMaxPeriod = static_cast<double>(NumInpHistory->Value());
    fixedSettings.SmoothPasses = SpinEditSmooth->value();
    fixedSettings.PeakFlank = SpinEditExtraction->value();
    fixedSettings.SpectrumSteps = SpinEditQuality->value();
}

// Writes a pair of files under one base name, whatever extension came in: "Results" gives
// Results.spectrum_results and Results.spectrum_bt. Errors are shown to the user here, so callers
// may ignore the returned value.
bool TTTQV_Turbo_Spectrum_BT::SaveResults(const std::string& Name)
{
    const std::string base = WithoutExtension(Name);
    try {
        platform::SaveFileAtomically(base + ".spectrum_results", TurboResultsText(Results));
        // Written second: if this fails, the function returns false although the results file is
        // already in place.
        SaveScenario(base + ".spectrum_bt");
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The results could not be saved: ") + e.what());
        return false;
    }
    return true;
}

// Applies the same test as ShowResults, but with the key and critical effect as they stand now,
// even if the list hasn't been refreshed since they were edited. No scenario is written beside it.
bool TTTQV_Turbo_Spectrum_BT::SaveFilteredResults(const std::string& Name)
{
    const std::string base = WithoutExtension(Name);
    TTurboResults passing;
    const std::string key = Text(Edit9);
    for (const auto& r : Results)
        if (TurboResultPasses(*r, r->Caption(), key, SpinEdit5->value()))
            passing.push_back(std::make_unique<TBT_Info>(*r));
    try {
        platform::SaveFileAtomically(base + ".spectrum_results", TurboResultsText(passing));
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The results could not be saved: ") + e.what());
        return false;
    }
    return true;
}

bool TTTQV_Turbo_Spectrum_BT::OpenResults(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    // Returns before Results is cleared, so a file that can't be opened leaves the present results
    // and list untouched, and no message is shown.
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    Results.clear();
    std::string error;
    const bool read = ReadTurboResults(s.str(), PriceData, Results, error);
    if (!read) platform::ShowMessage(error);
    // Runs after a failed read as well, because Results has been cleared and the list must match
    // whatever it holds now.
    SortResults(false);
    return read;
}

// Doesn't catch anything itself; the callers turn an exception into a message.
void TTTQV_Turbo_Spectrum_BT::SaveScenario(const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    WriteControls(ini, ControlsSection, ScenarioControls());
    ini.UpdateFile();
}

void TTTQV_Turbo_Spectrum_BT::LoadScenario(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        ReadControls(ini, ControlsSection, ScenarioControls());
    } catch (const std::exception&) {
        // A scenario that cannot be read leaves the controls as they were.
    }
    UpdateInfo();
}

// Opens the window as a picker of results: "Set Model" hands the chosen model to Caller. The
// window deletes itself when closed, so the returned pointer is valid only until then, and
// PriceData must stay alive as long as the window does.
TTTQV_Turbo_Spectrum_BT* ExecuteTurboBackTesting(TTime_Set* PriceData, QWidget* Caller)
{
    auto* w = new TTTQV_Turbo_Spectrum_BT;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->PriceData = PriceData;
    w->CallerWindow = Caller;
    // The results page is made current before the other four are hidden.
    w->PageControl1->setCurrentIndex(1);
    for (int tab : {0, 2, 3, 4})
        w->PageControl1->setTabVisible(tab, false);
    w->BitBtn12->show();
    w->resize(w->width(), 400);
    w->move(QCursor::pos());
    // The constructor's own call came before PriceData was set, so the training text can be worked
    // out only now.
    w->UpdateInfo();
    w->show();
    return w;
}

} // namespace qv
