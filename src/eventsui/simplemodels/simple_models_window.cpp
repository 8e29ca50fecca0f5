/*
 * Builds the window's controls and runs the cycle from edited formula to drawn curve. Events and
 * formula enter through the loaders, the setters or the criteria iterator, land in Model and are
 * mirrored into ListBox1 and VEdit1. A run reads the formula back from VEdit1, passes Model,
 * Series and Settings() to CalculateSimpleModel and asks the main chart to repaint, which leads to
 * DrawOnChart. Model.Calculated links the two halves: new events or released data clear it, and
 * nothing is drawn until a run sets it again. Series, Profile and View are borrowed and may be
 * null, so they are tested before use.
 */
#include "eventsui/simplemodels/simple_models_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/line_style.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_place.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

QSlider* TrackBar(QWidget* parent, const char* name, int lo, int hi, int position, const char* hint = nullptr)
{
    auto* t = Named(new QSlider(Qt::Horizontal, parent), name);
    // The range is set before the position, because a QSlider clamps a value to the range it has
    // at that moment. With the default range of 0 to 99, TrackBar2's start value of 100 would
    // become 99.
    t->setRange(lo, hi);
    t->setValue(position);
    if (hint) t->setToolTip(QString::fromLatin1(hint));
    return t;
}

void AddLabelled(QVBoxLayout* layout, QWidget* parent, const char* label, QWidget* control)
{
    layout->addWidget(new QLabel(QString::fromLatin1(label), parent));
    layout->addWidget(control);
}

// The words of the list's user name separated by "^": the first and the second (empty when absent).
std::pair<std::string, std::string> UserNameWords(const std::string& Name)
{
    // "A^B^C" gives "A" and "B": the text after the first "^" is cut again at the next one, and
    // anything behind that is dropped. Without a second "^" the find returns npos and substr keeps
    // the whole rest.
    const std::size_t hat = Name.find('^');
    if (hat == std::string::npos) return {Name, {}};
    const std::string rest = Name.substr(hat + 1);
    return {Name.substr(0, hat), rest.substr(0, rest.find('^'))};
}

// The caption a model file gives: its name without folder and extension, or its part after "^".
std::string CaptionOfModelFile(const std::string& File)
{
    if (File.empty()) return {};
    std::string name = File;
    // The folder goes first, so that a dot in a folder name is not taken for the start of the
    // extension. "m.1/Sun^Mars.lmd" becomes "Sun^Mars.lmd", then "Sun^Mars", then "Mars".
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    const std::size_t hat = name.find('^');
    if (hat != std::string::npos) name = name.substr(hat + 1);
    return name;
}

} // namespace

TMM_ZUR1::TMM_ZUR1(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(QString::fromLatin1(SimpleModelsCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(420, 330);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    Panel1 = Named(new QWidget(this), "Panel1");
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    InfoShape = new TServeShape(Panel1, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(18, 18);
    SpeedButton1 = platform::MakeToolButton(Panel1, "SpeedButton1", "Style", "Line Style");
    SpeedButton2 = platform::MakeToolButton(Panel1, "SpeedButton2", "Open", "Open Model");
    SpeedButton5 = platform::MakeToolButton(Panel1, "SpeedButton5", "List", "Download list");
    BitBtn1 = Named(new QPushButton("Calculate", Panel1), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Break", Panel1), "BitBtn2");
    // Break shares the bar with Calculate, and ShowRunning shows one of the two at a time.
    BitBtn2->setVisible(false);
    SpeedButton3 = platform::MakeToolButton(Panel1, "SpeedButton3", "Opt", "Optimize");
    for (QWidget* w : std::initializer_list<QWidget*>{InfoShape, SpeedButton1, SpeedButton2, SpeedButton5,
                                                      BitBtn1, BitBtn2, SpeedButton3})
        bar->addWidget(w);
    bar->addStretch(1);
    top->addWidget(Panel1);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::West);
    auto* model = new QWidget(PageControl1);
    auto* modelLayout = new QVBoxLayout(model);
    ListBox1 = Named(new QListWidget(model), "ListBox1");
    ListBox1->setFont(platform::WidgetFont("OrvuFont"));
    VEdit1 = Named(new QPlainTextEdit(model), "VEdit1");
    // The start formula names the first event alone, the same text that SetSingleEvent and
    // ListofEvents1Click put here.
    VEdit1->setPlainText("L1");
    VEdit1->setMaximumHeight(60);
    modelLayout->addWidget(ListBox1, 1);
    modelLayout->addWidget(VEdit1);
    PageControl1->addTab(model, "Model");

    auto* view = new QWidget(PageControl1);
    auto* viewLayout = new QVBoxLayout(view);
    ComboBox1 = Named(new QComboBox(view), "ComboBox1");
    ComboBox1->addItems({"Colored Style", "Simple Line"});
    ComboBox1->setCurrentIndex(0);
    CheckBox1 = Named(new QCheckBox("Marks", view), "CheckBox1");
    TrackBar1 = TrackBar(view, "TrackBar1", 50, 255, 70, "Transparency");
    TrackBar2 = TrackBar(view, "TrackBar2", 10, 250, 100);
    viewLayout->addWidget(ComboBox1);
    viewLayout->addWidget(CheckBox1);
    AddLabelled(viewLayout, view, "Trnsparency", TrackBar1);
    AddLabelled(viewLayout, view, "Height", TrackBar2);
    viewLayout->addStretch(1);
    PageControl1->addTab(view, "View");

    auto* opt = new QWidget(PageControl1);
    auto* optLayout = new QVBoxLayout(opt);
    ComboBox2 = Named(new QComboBox(opt), "ComboBox2");
    ComboBox2->addItems({"All bars", "All bars before LBC", "% bars before LBC"});
    ComboBox2->setCurrentIndex(1);
    SpinEdit2 = platform::MakeSpin(opt, "SpinEdit2", 300, 100000, 300);
    // The signals are connected further down, so choosing index 1 above does not reach
    // ComboBox2Change. The field is therefore hidden by hand to match that choice.
    SpinEdit2->setVisible(false);
    SpeedButton4 = platform::MakeToolButton(opt, "SpeedButton4", "Target");
    SpinEdit1 = platform::MakeSpin(opt, "SpinEdit1", 0, 100, 0);
    AddLabelled(optLayout, opt, "To optimize use", ComboBox2);
    optLayout->addWidget(SpinEdit2);
    optLayout->addWidget(SpeedButton4);
    AddLabelled(optLayout, opt, "Max Lag", SpinEdit1);
    optLayout->addStretch(1);
    PageControl1->addTab(opt, "Opt.");

    auto* natal = new QWidget(PageControl1);
    auto* natalLayout = new QVBoxLayout(natal);
    BitBtnNatal = Named(new QPushButton("Natal Data", natal), "BitBtnNatal");
    Panel2 = Named(new QLabel(natal), "Panel2");
    natalLayout->addWidget(BitBtnNatal);
    natalLayout->addWidget(Panel2);
    natalLayout->addStretch(1);
    PageControl1->addTab(natal, "Natal");
    top->addWidget(PageControl1, 1);

    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    top->addWidget(ProgressBar1);

    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    ListofEvents1 = PopupMenu1->addAction("List of Events");
    ListofEvents1->setObjectName("ListofEvents1");

    // The connections come after all start values are set, so filling the controls starts no
    // handler and no repaint on a half-built window.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(ListofEvents1, &QAction::triggered, this, [this] { ListofEvents1Click(); });
    connect(BitBtnNatal, &QPushButton::clicked, this, [this] { BitBtnNatalClick(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // clicked is emitted for the user's clicks but not for setChecked, so ApplyOptions can set the
    // box without a repaint. The signals of ComboBox1 and TrackBar2 below also fire when code
    // changes the value.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RepaintMainChart(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { RepaintMainChart(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { RepaintMainChart(); });

    // FormCreate: the program's chart 0 as natal chart, the current target, kept open.
    Model.Natal = ChartRecords[0];
    Target = DefaultRpoDescriptor;
    KeepOpen = 1;
    ShowNatal();
    // The slider got its position before its signal was connected, so the opacity that belongs to
    // it is applied here once.
    TrackBar1Change();
    FormCreated();
}

TMM_ZUR1::~TMM_ZUR1()
{
    // Tag changes before the repaint is requested, so a repaint that runs at once already sees the
    // new value. The members are still alive in this body, which lets such a repaint call into the
    // window.
    Tag = 1000;
    RepaintMainChart();
}

// --- the model -------------------------------------------------------------------------------------

SimpleModelSettings TMM_ZUR1::Settings() const
{
    SimpleModelSettings s;
    s.Range = ComboBox2->currentIndex();
    s.BarsBeforeLbc = SpinEdit2->value();
    // -1 stands for "no such bar" when no profile was handed over. SpinEdit2's number is passed on
    // even while the field is hidden, so Range has to decide whether it counts.
    s.LastBarBeforeLbc = Profile ? Profile->FindLastBarBeforeLBC() : -1;
    s.Target = Target;
    return s;
}

void TMM_ZUR1::ShowRunning(bool Running)
{
    ProgressBar1->setVisible(Running);
    BitBtn2->setVisible(Running);
    BitBtn1->setVisible(!Running);
}

// Runs the model once and keeps the window responsive meanwhile. The two arguments bound the part
// of the progress bar this run covers: 0 and 100 for a plain calculation, the same number twice
// for one trial inside the lag search. Without Series it returns before touching the flags or the
// buttons.
void TMM_ZUR1::CalculateModel(int ProgressFrom, int ProgressTo)
{
    if (!Series) return;
    // Both break flags are cleared at the start, so a Break pressed in an earlier run cannot stop
    // this one, and BreakFlag afterwards tells about this run alone.
    BreakFlag = 0;
    platform::ClearBreakFlag();
    platform::EventPump pump(300);
    WorkMonitor monitor;
    monitor.onProgress = [this](double f) {
        // Progress arrives as a fraction and the bar runs from 0 to 100, so 0.5 shows as 50.
        // nearbyint rounds exact halves to the even number by default: 0.125 gives 12.5 and shows
        // 12.
        ProgressBar1->setValue(static_cast<int>(std::nearbyint(f * 100.0)));
    };
    monitor.shouldBreak = [this, &pump] {
        // The step is taken first and its result kept, so it runs on each query whatever BreakFlag
        // holds, and a flag that BitBtn2Click sets during the step already counts in the line
        // below.
        const bool broken = pump.Step();
        return broken || BreakFlag != 0;
    };
    ShowRunning(true);
    const SimpleModelRun run =
        CalculateSimpleModel(Model, *Series, Settings(), ProgressFrom, ProgressTo, &monitor);
    if (run.Outcome == SimpleModelOutcome::FormulaRejected && !run.Message.empty())
        platform::MessageBox(run.Message, "");
    // A run can also be stopped through the platform's flag or the pump alone. Copying that
    // outcome into BreakFlag lets the lag search in SpeedButton3Click see the stop and end its
    // loop.
    if (run.Outcome == SimpleModelOutcome::Broken) BreakFlag = 1;
    // The repaint is requested after every outcome, so the chart also follows a broken or rejected
    // run. DrawOnChart decides by Model.Calculated whether there is a curve.
    RepaintMainChart();
    ShowRunning(false);
}

std::string TMM_ZUR1::EditedFormula() const
{
    // Line breaks are removed with nothing put in their place, so "L1+" above "L2" reads "L1+L2",
    // while "L1" above "2" reads "L12".
    return platform::FromUnicode(VEdit1->toPlainText().remove('\r').remove('\n'));
}

// Sets the model and the editor together. RunCalculate takes the formula from the editor, so one
// stored only in Model.Formula would be overwritten at the next calculation.
void TMM_ZUR1::ShowFormula(const std::string& Formula)
{
    Model.Formula = Formula;
    VEdit1->setPlainText(platform::ToUnicode(Formula));
}

void TMM_ZUR1::RefreshList()
{
    std::vector<std::string> lines;
    Model.Events.FillStrings(lines, true);
    // The list is rebuilt from Model.Events each time, so this has to be called after every change
    // of the events. The widget never holds events of its own.
    ListBox1->clear();
    for (const std::string& line : lines)
        ListBox1->addItem(platform::ToUnicode(line));
}

void TMM_ZUR1::ShowNatal()
{
    Panel2->setText(platform::ToUnicode(DateTimeRecToText(ChartPlaceRecord(Model.Natal), 0)));
}

void TMM_ZUR1::SetEventsAndFormula(const TEventsList* Source, const std::string& Formula)
{
    Model.SetEventsAndFormula(Source, Formula);
    RefreshList();
    // The text is read back from the model rather than taken from the argument, so the editor
    // shows what the model holds after the call.
    ShowFormula(Model.Formula);
}

void TMM_ZUR1::SetSingleEvent(const TEventsList* Source, int Index)
{
    Model.SetSingleEvent(Source, Index);
    RefreshList();
    // With a single event in the list, "L1" is the formula that refers to it.
    ShowFormula("L1");
}

void TMM_ZUR1::TakeEvents(const TEventsList& Events, const std::string& Formula)
{
    Model.Events = Events;
    ShowFormula(Formula);
    RefreshList();
    // The curves in the model belong to the previous events. Clearing the flag keeps DrawOnChart
    // from showing them beside the new list until the next run.
    Model.Calculated = false;
}

// Collects the look from the controls, which hold the current values of style, marks and height;
// just the two colours come from fields. LoadModel and LoadModelTexts also use the result as the
// starting values for their option readers.
SimpleModelOptions TMM_ZUR1::Options() const
{
    SimpleModelOptions o;
    o.LineColor = LineColor;
    o.PanelColor = PanelColor;
    o.Style = ComboBox1->currentIndex();
    o.Marks = CheckBox1->isChecked();
    // Without a service panel the option is reported as separate, although IsInSeparatePanel()
    // answers false in that state.
    o.SeparatePanel = ServePanel ? ServePanel->SeparateButton->isChecked() : true;
    o.Caption = platform::FromUnicode(windowTitle());
    o.PanelHeight = TrackBar2->value();
    return o;
}

// Shows the options in the controls. Changing ComboBox1 or TrackBar2 requests a repaint while
// later values are still to come, so both loaders request one more after everything is applied.
void TMM_ZUR1::ApplyOptions(const SimpleModelOptions& o)
{
    PanelColor = o.PanelColor;
    // Any stored style other than 1 falls back to "Colored Style", so an unknown number cannot
    // leave the box without a selection.
    ComboBox1->setCurrentIndex(o.Style == 1 ? 1 : 0);
    CheckBox1->setChecked(o.Marks);
    if (ServePanel) ServePanel->SeparateButton->setChecked(o.SeparatePanel);
    // The slider clamps the height to its range of 10 to 250: a stored 400 becomes 250, and
    // Options() then reports 250.
    TrackBar2->setValue(o.PanelHeight);
    SetLineColor(o.LineColor);
    SetCaption(o.Caption);
}

void TMM_ZUR1::FinishLoad()
{
    // A natal record that was just read still needs its chart computed. The bodies are switched on
    // first, so that the computation sees them all enabled.
    Model.Natal.BodyOn.fill(1);
    ChartComputeWithMotion(Model.Natal, 0, 1, ProgramChartComputeOptions());
    ShowNatal();
}

void TMM_ZUR1::LoadModel(const std::string& EventsFile, const std::string& OptionsFile)
{
    if (EventsFile.empty()) return;
    // The file is read into a local list, so a failed read leaves the window's events, formula and
    // curve as they were.
    TEventsList events;
    std::string formula;
    if (!events.ZurFileRead(EventsFile, formula)) {
        platform::ShowMessage("The file " + EventsFile + " cannot be read.");
        return;
    }
    if (!events.ReadNotice.empty()) platform::ShowMessage(events.ReadNotice);
    TakeEvents(events, formula);
    if (!OptionsFile.empty()) {
        try {
            const TSpecIniFile ini(OptionsFile);
            SimpleModelOptions o = Options();
            // The reader works on copies of the options and the natal record. If it throws
            // halfway, the window keeps its former look and chart, while the events taken above
            // stay, and the calculation below still runs.
            TChartRecord natal = Model.Natal;
            ReadSimpleModelOptions(ini, o, natal);
            Model.Natal = natal;
            ApplyOptions(o);
            FinishLoad();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what());
        }
    }
    // The formula is already in VEdit1 through TakeEvents, where the calculation picks it up. This
    // path goes through the busy guard: if the guard is taken, no run starts and the new events
    // stay without a curve.
    BitBtn1Click();
    RepaintMainChart();
}

void TMM_ZUR1::LoadModelTexts(const std::string& EventsText, const std::string& OptionsText)
{
    if (EventsText.empty()) return;
    TEventsList events;
    std::string formula;
    events.ZurTextRead(EventsText, formula);
    TakeEvents(events, formula);
    if (!OptionsText.empty()) {
        SimpleModelOptions o = Options();
        ReadSimpleModelOptionsText(OptionsText, o, Model.Natal);
        ApplyOptions(o);
        // Needs Model.Natal filled by the reader above, since it computes the chart from that
        // record.
        FinishLoad();
    }
    BitBtn1Click();
    RepaintMainChart();
}

void TMM_ZUR1::SaveModel(const std::string& EventsFile, const std::string& OptionsFile)
{
    // The text in the editor is taken over first, so a formula typed but not yet calculated is
    // saved as well. The options follow only if the event list could be written.
    Model.Formula = EditedFormula();
    if (!Model.Events.SaveToFile(EventsFile, Model.Formula)) {
        platform::ShowMessage("The file " + EventsFile + " cannot be written.");
        return;
    }
    if (OptionsFile.empty()) return;
    try {
        TSpecIniFile ini(OptionsFile);
        WriteSimpleModelOptions(ini, Options(), Model.Natal);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

// --- the service panel and the look -----------------------------------------------------------------

void TMM_ZUR1::ShowServePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    // The swatch is a widget of the panel, so this window learns of presses on it through
    // eventFilter. The early return above keeps one panel per window, and so one filter.
    ServePanel->Swatch->installEventFilter(this);
    ServePanel->show();
}

bool TMM_ZUR1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && ServePanel && watched == ServePanel->Swatch) {
        SpeedButton1Click();
        // Returning true ends the press here, so the swatch does not handle it again after the
        // dialog has closed. All other events go on to the base class.
        return true;
    }
    return TPredictorForm::eventFilter(watched, event);
}

void TMM_ZUR1::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // InfoShape got its colour in the constructor. Setting it again on show picks up a LineColor
    // that was changed since then without SetLineColor.
    InfoShape->SetBrushColor(LineColor);
}

void TMM_ZUR1::SetLineColor(platform::TColor Color)
{
    ApplyLineColor(Color);
    InfoShape->SetBrushColor(Color);
}

void TMM_ZUR1::SetCaption(const std::string& Caption)
{
    setWindowTitle(platform::ToUnicode(Caption));
    if (ServePanel) ServePanel->SetCaption(Caption);
}

int TMM_ZUR1::CurveStyle() const
{
    return IsInSeparatePanel() && ComboBox1->currentIndex() == 0 ? -1 : 2;
}

void TMM_ZUR1::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

// --- handlers ---------------------------------------------------------------------------------------

void TMM_ZUR1::RunCalculate()
{
    // The editor is the source of the formula for every run started here, so text the user has
    // changed is used without a separate confirmation.
    Model.Formula = EditedFormula();
    CalculateModel(0, 100);
}

void TMM_ZUR1::BitBtn1Click()
{
    // Events are handled during a run, so a second click can arrive before the first has finished.
    // It finds the guard taken and returns instead of starting a run inside a run.
    const platform::BusyGuard busy(this);
    if (!busy) return;
    RunCalculate();
}

void TMM_ZUR1::BitBtn2Click()
{
    // BreakFlag is what this window's monitor and lag search test; the platform's flag is set with
    // it. CalculateModel clears both at its next start.
    BreakFlag = 1;
    platform::SetBreakFlag(true);
}

void TMM_ZUR1::SpeedButton1Click()
{
    // The dialog edits copies of the colours, width and caption, so Cancel leaves the window
    // unchanged. The record takes the line colour, the panel colour, a zero and the width, in that
    // order.
    TLineStyleRec rec{static_cast<std::int32_t>(LineColor), static_cast<std::int32_t>(PanelColor), 0,
                      LineWidth};
    std::string caption = platform::FromUnicode(windowTitle());
    if (!EditLineColorAndWidthWithHeader(rec, caption, 255)) return;
    PanelColor = static_cast<platform::TColor>(rec.Background);
    LineWidth = rec.Thickness;
    SetLineColor(static_cast<platform::TColor>(rec.Color));
    SetCaption(caption);
    RepaintMainChart();
    // The line above repaints the main chart; this message asks the program's other forms to
    // redraw their charts too.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TMM_ZUR1::SpeedButton2Click()
{
    std::string file;
    SelectModelFile("*.lmd", 0, file);
    // With no options file, only the events and the formula are replaced; colours, style and natal
    // chart stay as they are.
    LoadModel(file, "");
    SetCaption(CaptionOfModelFile(file));
}

// Optimizes the model in one of two ways. With a Max Lag of 0 it replaces the formula by the
// correlation-weighted equation and recalculates. With a positive one it first searches lags up to
// that limit, running the model for each trial, and then does the same with the result.
void TMM_ZUR1::SpeedButton3Click()
{
    const platform::BusyGuard busy(this);
    if (!busy) return;
    const int M = SpinEdit1->value();
    if (M <= 0) {
        // CorrelationEquation is a result of a run, so a model not yet calculated needs one first.
        // RunCalculate is used throughout because this handler already holds the busy guard, which
        // would turn BitBtn1Click away.
        if (!Model.Calculated) RunCalculate();
        ShowFormula(Model.CorrelationEquation);
        RunCalculate();
        return;
    }
    SearchBestLags(Model, M, [this](int, int Percent) {
        RefreshList();
        // Equal bounds hold the bar at the search's own percentage instead of letting it run from
        // 0 to 100 for each trial. The trial uses Model.Formula as it stands and does not read the
        // editor again.
        CalculateModel(Percent, Percent);
        // CalculateModel resets BreakFlag at its start and sets it when the run is broken, so a
        // non-zero value here means the user stopped this trial and the search should end.
        return BreakFlag == 0;
    });
    RefreshList();
    BreakFlag = 0;
    // Two runs are needed: the first yields the correlation equation for the lags now in the
    // model, the second draws the curve of that equation. They also follow a search that was
    // stopped, which is why the flag is cleared above.
    RunCalculate();
    ShowFormula(Model.CorrelationEquation);
    RunCalculate();
    RepaintMainChart();
    ProgressBar1->setVisible(false);
}

void TMM_ZUR1::SpeedButton4Click()
{
    // The dialog edits Target in place. The choice takes effect at the next calculation, when
    // Settings() hands it to the model.
    ExecuteStockIndexDialog(Target, nullptr);
}

void TMM_ZUR1::SpeedButton5Click()
{
    PopupMenu1->popup(QCursor::pos());
}

void TMM_ZUR1::ListofEvents1Click()
{
    TEvList events;
    if (!RunCriteriaIteratorHook(font(), events, nullptr, false, true, nullptr, TByteSet{})) return;
    // Events beyond EventsListCapacity are dropped, so a longer result is cut to its first
    // entries.
    TEventsList list;
    for (int i = 0; i < events.Count() && i < EventsListCapacity; ++i)
        list.AddEventCopy(events.Item(i).Event);
    // The new list has no name of its own. The old one is carried over because DrawOnChart writes
    // its words beside the separate panel.
    list.UserName = Model.Events.UserName;
    TakeEvents(list, "L1");
}

void TMM_ZUR1::BitBtnNatalClick()
{
    const auto& edit = ChartDataEditor();
    if (!edit) {
        platform::ShowMessage(NatalDialogNotAvailableText);
        return;
    }
    // The dialog works on the shared chart slot 4, which is overwritten here. The window's own
    // natal record changes only after the dialog is confirmed.
    ChartRecords[4] = Model.Natal;
    if (!edit(ChartRecords[4], 5, "Natal", TChartDataDialogOptions{})) return;
    Model.Natal = ChartRecords[4];
    ShowNatal();
}

void TMM_ZUR1::ComboBox2Change()
{
    SpinEdit2->setVisible(ComboBox2->currentIndex() == 2);
}

void TMM_ZUR1::TrackBar1Change()
{
    // Higher positions make the window more transparent: 50 gives 255/255, fully opaque, the start
    // value 70 gives 235/255 or about 0.92, and 255 gives 50/255 or about 0.2, so the window never
    // vanishes.
    setWindowOpacity((305.0 - TrackBar1->value()) / 255.0);
}

// --- the model window's operations -----------------------------------------------------------------

void TMM_ZUR1::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis, int)
{
    // Both conditions are needed: the curve must come from a finished run, and the index branch
    // below reads times from Series.
    if (!Model.Calculated || !Series) return;
    const bool separate = IsInSeparatePanel();
    // Only a separate panel gets a background and the name beside it. On the main chart a fill
    // would cover what is already drawn there.
    if (separate) {
        Canvas.brush.Color = PanelColor;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
        Canvas.font = platform::Font{};
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.font.Color = platform::clBlack;
        // The brush is cleared while the words are written, so they get no filled box behind them,
        // and is made solid again afterwards for the drawing that follows.
        Canvas.brush.Style = platform::BrushStyle::Clear;
        const auto [first, second] = UserNameWords(Model.Events.UserName);
        const auto x = [&](const std::string& w) {
            // The words stand outside the panel on the side where the scale digits are: one pixel
            // right of the edge, or ending one pixel left of it. The left case needs the text's
            // width, so x is worked out for each word.
            return Screen_Proportions_Digits_Position == 1 ? R.Right + 1 : R.Left - Canvas.TextWidth(w) - 1;
        };
        Canvas.TextOut(x(first), R.Top, first);
        Canvas.TextOut(x(second), R.Bottom - Canvas.TextHeight(second), second);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }
    const TEventsWeightArray& curve = Model.Curves[static_cast<std::size_t>(Model.DrawnCurve())];
    const bool marks = CheckBox1->isChecked();
    const int style = CurveStyle();
    if (!BarAxis) {
        // Bar indices start at 1 here. Without a view the whole series is drawn, from 1 to
        // BarCount(); with one, just its visible index range.
        const int first = View ? View->ViewFirstIdx : 1, last = View ? View->ViewLastIdx : Series->BarCount();
        DrawWeightCurveRange(curve, marks, Canvas, R, nullptr, LineColor, LineColor, PanelColor, PanelColor,
                             first, last, Series->TOfIndex(first), Series->TOfIndex(last), false, separate,
                             style, LineWidth);
    } else if (View) {
        DrawWeightCurveWindow(curve, marks, *Series, Canvas, R, LineColor, LineColor, PanelColor, PanelColor,
                              View->ViewFirstBar, View->ViewLastBar, false, separate, style, LineWidth);
    }
}

bool TMM_ZUR1::IsShownOnChart() const
{
    // The service panel carries the show box, so until ShowServePanel has been called the window
    // counts as not shown on the chart.
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_ZUR1::GetServePanel()
{
    return ServePanel;
}

bool TMM_ZUR1::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

int TMM_ZUR1::GetSeparatePanelPercent() const
{
    return TrackBar2->value();
}

void TMM_ZUR1::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The flag falls before the base class handles the message, so a repaint caused by that
    // handling no longer draws a curve whose data has been released.
    if (message == platform::WM_DATA_RELEASED) Model.Calculated = false;
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// --- the worksheet records -------------------------------------------------------------------------

SimpleModelRecords SaveSimpleModels(TMM_ZUR1& Window)
{
    // As in SaveModel, the editor's text is taken over first, so the record contains the formula
    // the user sees.
    Window.Model.Formula = Window.EditedFormula();
    return {Window.Model.Events.ZurText(Window.Model.Formula),
            SimpleModelOptionsText(Window.Options(), Window.Model.Natal)};
}

void LoadSimpleModels(TMM_ZUR1& Window, const SimpleModelRecords& Records)
{
    Window.LoadModelTexts(Records.Events, Records.Options);
}

} // namespace qv
