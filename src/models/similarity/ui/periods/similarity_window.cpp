/*
 * Builds the window that looks for stretches of a reference series resembling the current bars,
 * runs those searches and draws the result on the chart. A search gathers the controls through
 * Settings(), hands them to Model together with the class of the current bar, refills ListBox1 and
 * is followed by a repaint, in which DrawOnChart reads the same Model, the selected row and the
 * view controls. The reference must be in Model first; it comes from the chart's own History, a
 * model file or a worksheet. A back test borrows that one Model, so BackTestRunning holds off
 * automatic searches and normal drawing until the run ends and the window's own search is
 * repeated.
 */
#include "models/similarity/ui/periods/similarity_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/timeaxis/time_axis_drawing.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "models/similarity/periods/similarity_backtest.hpp"
#include "models/similarity/ui/periodsbt/similarity_bt_window.hpp"
#include "platform/code_page.hpp"
#include "platform/path_resolver.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace qv {

using platform::Named;

namespace {

constexpr const char* Section = "OPTIONS";

// Lays out one line as label, control, trailing text, pushed left by the final stretch. Label and
// trailing text may each be null, and then no widget is made for them.
void Row(QVBoxLayout* layout, QWidget* parent, const char* label, QWidget* control,
         const char* after = nullptr)
{
    auto* row = new QHBoxLayout;
    if (label) row->addWidget(new QLabel(QString::fromLatin1(label), parent));
    row->addWidget(control);
    if (after) row->addWidget(new QLabel(QString::fromLatin1(after), parent));
    row->addStretch(1);
    layout->addLayout(row);
}

// Packs a date into one integer whose order is the calendar order, so dates can be compared as
// plain numbers: 15 March 2024 gives 2024 * 10000 + 3 * 100 + 15 = 20240315.
int DateNumber(const QDateEdit* e)
{
    const QDate d = e->date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

std::string SimilaritiesFolder()
{
    return platform::MadeInProgramFolder("Similarities").string();
}

} // namespace

// Chooses the text colour and the bold flag of the synergy figure. Both limits are strict: 29.9 is
// blue, 30 is already red, 60 is red but plain, and 60.1 is red and bold.
SynergyLabelLook SynergyLook(double Value)
{
    return {Value < 30 ? platform::clBlue : platform::clRed, Value > 60};
}

// Creates the controls page by page and sets their starting values, and connects the signals last.
// The object names given here match the member names.
TMM_Simalarity1::TMM_Simalarity1(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(QString::fromLatin1(SimilarityCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(432, 189);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);

    // "Model"
    auto* model = new QWidget(PageControl1);
    auto* modelLayout = new QVBoxLayout(model);
    auto* bar = new QHBoxLayout;
    InfoShape = new TServeShape(model, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(18, 18);
    SpeedButton2 = platform::MakeToolButton(model, "SpeedButton2", "Style", "Color, width");
    SpeedButton1 = platform::MakeToolButton(model, "SpeedButton1", "Open", "Open similarity model");
    BitBtn3 = platform::MakeButton(model, "BitBtn3", "Self", "Self similarity");
    BitBtn4 = platform::MakeButton(model, "BitBtn4", "Create", "Create similarity model");
    BitBtn1 = platform::MakeButton(model, "BitBtn1", "Refresh", "Refresh");
    BitBtn2 = platform::MakeButton(model, "BitBtn2", "Default", "Save as default");
    for (QWidget* w : std::initializer_list<QWidget*>{InfoShape, SpeedButton2, SpeedButton1, BitBtn3, BitBtn4,
                                                      BitBtn1, BitBtn2})
        bar->addWidget(w);
    bar->addStretch(1);
    modelLayout->addLayout(bar);
    ProgressBar1 = Named(new QProgressBar(model), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    modelLayout->addWidget(ProgressBar1);
    SpinEdit1 = platform::MakeSpin(model, "SpinEdit1", 3, 10000, 50);
    Row(modelLayout, model, "Compare last (order)", SpinEdit1, "bars");
    CheckBox1 = Named(new QCheckBox("Auto refresh", model), "CheckBox1");
    CheckBox1->setChecked(true);
    modelLayout->addWidget(CheckBox1);
    ComboBox2 = platform::MakeCombo(model, "ComboBox2", {"Last bar", "LBC"});
    Row(modelLayout, model, "Adjust", ComboBox2);
    ComboBox3 = platform::MakeCombo(model, "ComboBox3", {"Best line", "Committee"});
    SpinEdit3 = platform::MakeSpin(model, "SpinEdit3", 2, 100, 25);
    // Shown just for the "Committee" view. It goes into the page layout without a Row label, so
    // hiding it leaves no orphaned text behind; ComboBox3Change and LoadModelSettings switch it.
    SpinEdit3->setVisible(false);
    Row(modelLayout, model, "View", ComboBox3);
    modelLayout->addWidget(SpinEdit3);
    ListBox1 = Named(new QListWidget(model), "ListBox1");
    modelLayout->addWidget(ListBox1, 1);
    PageControl1->addTab(model, "Model");

    // "View"
    auto* view = new QWidget(PageControl1);
    auto* viewLayout = new QVBoxLayout(view);
    TrackBar2 = Named(new QSlider(Qt::Horizontal, view), "TrackBar2");
    // These limits are also the range of GetSeparatePanelPercent, which returns the slider value
    // directly.
    TrackBar2->setRange(10, 250);
    TrackBar2->setValue(100);
    Row(viewLayout, view, "Height", TrackBar2);
    CheckBox2 = Named(new QCheckBox("CD", view), "CheckBox2");
    viewLayout->addWidget(CheckBox2);
    Panel1 = Named(new QLabel(view), "Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet("background-color: #FFFF80;");
    viewLayout->addWidget(Panel1);
    ComboBox4 = platform::MakeCombo(
        view, "ComboBox4", {"Committee + Averaged line", "Averaged committee line only", "Committee only"});
    Row(viewLayout, view, "Committee", ComboBox4);
    SpinEdit5 = platform::MakeSpin(view, "SpinEdit5", 1, 100000, 300);
    Row(viewLayout, view, "Bars after LBC", SpinEdit5);
    SpeedButton3 = platform::MakeToolButton(view, "SpeedButton3", "Style", "Color, width");
    SpeedButton3->setVisible(false);
    viewLayout->addStretch(1);
    PageControl1->addTab(view, "View");

    // "Algorithm"
    auto* algorithm = new QWidget(PageControl1);
    auto* algorithmLayout = new QVBoxLayout(algorithm);
    ComboBox1 = platform::MakeCombo(algorithm, "ComboBox1", {"Compare price", "Compare oscillator"});
    algorithmLayout->addWidget(ComboBox1);
    PanelPeriod = Named(new QWidget(algorithm), "PanelPeriod");
    auto* periodLayout = new QVBoxLayout(PanelPeriod);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    SpinEdit2 = platform::MakeSpin(PanelPeriod, "SpinEdit2", 10, 10000, 100);
    Row(periodLayout, PanelPeriod, "Period=", SpinEdit2);
    PanelPeriod->setVisible(false);
    algorithmLayout->addWidget(PanelPeriod);
    algorithmLayout->addWidget(new QLabel("Models", algorithm));
    CheckBox3 = Named(new QCheckBox("Trend", algorithm), "CheckBox3");
    CheckBox3->setChecked(true);
    CheckBox4 = Named(new QCheckBox("Anti Trend (Inverted)", algorithm), "CheckBox4");
    algorithmLayout->addWidget(CheckBox3);
    algorithmLayout->addWidget(CheckBox4);
    algorithmLayout->addStretch(1);
    PageControl1->addTab(algorithm, "Algorithm");

    // "Filter"
    auto* filter = new QWidget(PageControl1);
    auto* filterLayout = new QVBoxLayout(filter);
    // The order of these six entries is a contract: the index is cast to TSimilarityFilter in
    // Settings() and also picks the page of PageControl2. Adding or moving an entry means changing
    // the enumeration and the pages in step.
    ComboBox5 = platform::MakeCombo(filter, "ComboBox5",
                                    {"No filter", "The same DAY OF WEEK", "The same MONTH", "The same HOURS",
                                     "Specific HOURS", "Interval"});
    filterLayout->addWidget(ComboBox5);
    PageControl2 = Named(new QTabWidget(filter), "PageControl2");
    PageControl2->tabBar()->setEnabled(false); // the filter box chooses the page
    // Pages 0 to 2 stay empty because their filters need no further input. They must still exist,
    // or "The same HOURS" at index 3 would open the wrong page.
    for (const char* page : {"No Filter", "Days of Week", "Months"})
        PageControl2->addTab(new QWidget(PageControl2), page);
    auto* hours = new QWidget(PageControl2);
    auto* hoursLayout = new QVBoxLayout(hours);
    ComboBox7 =
        platform::MakeCombo(hours, "ComboBox7", {"1 hour", "2 hours", "3 hours", "4 hours", "6 hours"});
    Row(hoursLayout, hours, "serment", ComboBox7);
    PageControl2->addTab(hours, "Hours");
    auto* specific = new QWidget(PageControl2);
    auto* specificLayout = new QVBoxLayout(specific);
    HEditMask1 = Named(new THEditMask(specific), "HEditMask1");
    HEditMask1->SetValue(9);
    HEditMask2 = Named(new THEditMask(specific), "HEditMask2");
    HEditMask2->SetValue(12);
    ComboBox6 = platform::MakeCombo(specific, "ComboBox6", {"Use these hours", "Exclude these hours"});
    Row(specificLayout, specific, "Min (0,,24 military time)", HEditMask1);
    specificLayout->addWidget(ComboBox6);
    Row(specificLayout, specific, "Max", HEditMask2);
    PageControl2->addTab(specific, "Specific Hour");
    auto* interval = new QWidget(PageControl2);
    auto* intervalLayout = new QVBoxLayout(interval);
    DateTimePicker1 = Named(new QDateEdit(QDate::currentDate().addYears(-1), interval), "DateTimePicker1");
    DateTimePicker2 = Named(new QDateEdit(QDate::currentDate(), interval), "DateTimePicker2");
    Row(intervalLayout, interval, "Since", DateTimePicker1);
    Row(intervalLayout, interval, "till", DateTimePicker2);
    PageControl2->addTab(interval, "Interval");
    filterLayout->addWidget(PageControl2, 1);
    BitBtn7 = platform::MakeButton(filter, "BitBtn7", "OK", nullptr);
    filterLayout->addWidget(BitBtn7);
    PageControl1->addTab(filter, "Filter");

    // "Back Testing"
    auto* back = new QWidget(PageControl1);
    auto* backLayout = new QVBoxLayout(back);
    SpinEdit6 = platform::MakeSpin(back, "SpinEdit6", 1, 99, 50);
    BitBtn5 = platform::MakeButton(back, "BitBtn5", "Run", nullptr);
    BitBtn6 = platform::MakeButton(back, "BitBtn6", "Break", nullptr);
    BitBtn6->setVisible(false);
    Row(backLayout, back, "Use last", SpinEdit6, "% bars to vary LBC");
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(BitBtn5);
    runRow->addWidget(BitBtn6);
    runRow->addStretch(1);
    backLayout->addLayout(runRow);
    backLayout->addWidget(new QLabel("Optimize", back));
    Edit1 = Named(new QLineEdit("10 15 20 30 50 100", back), "Edit1");
    Edit2 = Named(new QLineEdit("1 2 5 10 15 20 30 50", back), "Edit2");
    Edit3 = Named(new QLineEdit("3 5 10 15 25", back), "Edit3");
    Edit4 = Named(new QLineEdit(back), "Edit4");
    Row(backLayout, back, "Order", Edit1);
    Row(backLayout, back, "Forecast", Edit2);
    Row(backLayout, back, "N Committee", Edit3);
    backLayout->addWidget(Edit4);
    SpinEdit4 = platform::MakeSpin(back, "SpinEdit4", 1, 300, 3);
    Row(backLayout, back, "Left LBC shift (d)", SpinEdit4);
    PageControl1->addTab(back, "Back Testing");

    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    FromFile1 = PopupMenu1->addAction("From File");
    FromFile1->setObjectName("FromFile1");
    FromQVWorksheet1 = PopupMenu1->addAction("From QV Worksheet");
    FromQVWorksheet1->setObjectName("FromQVWorksheet1");
    Timer1 = Named(new QTimer(this), "Timer1");
    // Twice a second Timer1Timer brings the enabled state of two buttons in line with the model,
    // so no code that changes the model has to do it.
    Timer1->setInterval(500);

    // Connecting after the controls have their starting values keeps the setValue and setChecked
    // calls above from running handlers on a half-built window.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(FromFile1, &QAction::triggered, this, [this] { FromFile1Click(); });
    connect(FromQVWorksheet1, &QAction::triggered, this, [this] { FromQVWorksheet1Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { ComboBox5Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The row change repaints for a click by the user and also when FillMatchList selects the
    // first row. The view controls below need just a repaint, as DrawOnChart reads them afresh
    // each time.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintMainChart(); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { RepaintMainChart(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { RepaintMainChart(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { RepaintMainChart(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { RepaintMainChart(); });
    Timer1->start();
    FormCreated();
}

TMM_Simalarity1::~TMM_Simalarity1()
{
    Tag = 1000;
    // Asks the chart to draw itself again, since this window and the lines it contributed are
    // going away.
    RepaintMainChart();
}

// --- the model -------------------------------------------------------------------------------------

TSimilaritySettings TMM_Simalarity1::Settings() const
{
    // Takes a fresh snapshot of the controls on each call. Work that spans several steps should
    // keep one copy, as SearchSimilarPeriods does, so that an edit in between cannot mix two sets
    // of values.
    TSimilaritySettings s;
    s.Order = SpinEdit1->value();
    s.UseLbc = ComboBox2->currentIndex() == 1;
    // Without a profile there is no LBC to look up, and -1 stands for "no bar".
    s.LbcBar = Profile ? Profile->FindLastBarBeforeLBC() : -1;
    s.Oscillator = ComboBox1->currentIndex() == 1;
    s.Period = SpinEdit2->value();
    s.Trend = CheckBox3->isChecked();
    s.AntiTrend = CheckBox4->isChecked();
    s.Committee = SpinEdit3->value();
    s.Horizon = SpinEdit5->value();
    s.CommitteeView = ComboBox3->currentIndex() == 1;
    // A combo box with nothing selected has index -1; the clamp turns that into 0, the "No filter"
    // entry, so the cast stays within the six listed modes.
    s.Filter.Mode = static_cast<TSimilarityFilter>(std::clamp(ComboBox5->currentIndex(), 0, 5));
    s.Filter.HourGroup = ComboBox7->currentIndex();
    s.Filter.MinHour = HEditMask1->RealValue();
    s.Filter.MaxHour = HEditMask2->RealValue();
    s.Filter.ExcludeHours = ComboBox6->currentIndex() == 1;
    // Both dates go over as year-month-day integers, see DateNumber, and not as the time values
    // used by the series.
    s.Filter.SinceDate = DateNumber(DateTimePicker1);
    s.Filter.TillDate = DateNumber(DateTimePicker2);
    return s;
}

// Number of entries in the bar time table, 0 without a history. DrawOnChart takes entries - 1 as
// the last bar it may show, so this is not the number of the last bar.
int TMM_Simalarity1::BarTimeEntries() const
{
    return History ? History->BarTimes.Count() : 0;
}

// Passes the present filter settings to the model so that it can class the bars. Changing a filter
// control does not call this; the OK button does, as does loading a reference from a file or
// worksheet.
void TMM_Simalarity1::ApplyClassFilter()
{
    if (History) Model.ApplyClassFilter(*History, Settings().Filter);
}

// Class to search for at the current bar. The fallback 1 is the same class that showEvent gives to
// all bars at the start.
int TMM_Simalarity1::CurrentBarClass() const
{
    return History ? Model.CurrentBarClass(*History, Settings()) : 1;
}

// Rebuilds the list with one row per match in the order of Model.Matches. DrawOnChart uses the row
// number as the match index, so the list must not be sorted or filtered on its own.
void TMM_Simalarity1::FillMatchList()
{
    ListBox1->clear();
    if (!History) return;
    for (int i = 0; i < Model.Matches.Count(); ++i)
        ListBox1->addItem(
            platform::ToUnicode(MatchLineText(*History, Model.Reference, Model.Matches.GetItem(i))));
    // Selecting the first match gives the single-line view something to draw; with no row
    // selected, DrawOnChart returns early.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// Runs the search with a progress bar and then refills the match list. It does not repaint the
// chart itself, which is why the callers follow it with RepaintMainChart. Callers in this window
// pass CurrentBarClass(), -1 and 0; without a history nothing happens.
void TMM_Simalarity1::SearchSimilarPeriods(int Class, int Bar, double LeftShiftDays)
{
    if (!History) return;
    const TSimilaritySettings settings = Settings();
    // The model's lines are indexed by bar. If the history has grown from 500 to 501 entries since
    // they were made, they are reset to the new size before the scan.
    if (Model.BestLine.Count() != BarTimeEntries()) Model.ResetLines(BarTimeEntries());
    WorkMonitor progress;
    progress.onProgress = [this](double f) {
        // The fraction is rounded to the bar's 0 to 100 scale, so 0.456 shows as 46.
        ProgressBar1->setValue(static_cast<int>(std::nearbyint(f * 100)));
    };
    // The bar shows while the scan runs (SpeedButton1Click shows it before a model is read).
    const bool wasVisible = ProgressBar1->isVisible();
    ProgressBar1->setVisible(true);
    const bool searched =
        Model.SearchSimilarPeriods(*History, settings, Class, Bar, LeftShiftDays, &progress);
    // Puts back the earlier state instead of hiding the bar outright, because SpeedButton1Click
    // shows it before the call and hides it itself afterwards.
    ProgressBar1->setVisible(wasVisible);
    // When the model reports that it did not search, the list keeps its rows.
    if (!searched) return;
    FillMatchList();
    platform::ProcessPendingEvents();
}

void TMM_Simalarity1::BuildCommittee(int Bar)
{
    if (History) Model.BuildCommittee(*History, Settings(), Bar);
}

// Shows the length of the reference and, if it holds items, the times of its first and last one.
// The history is needed just to format those times, so without it the count stands alone.
void TMM_Simalarity1::ShowInfo()
{
    std::string text = std::to_string(Model.Reference.Count) + " bars";
    if (Model.Reference.Count > 0 && History && !Model.Reference.Items.empty())
        text += "  " + History->DateTimeText(0, false, Model.Reference.Items.front().Time, false, false, 0) +
                "  " + History->DateTimeText(0, false, Model.Reference.Items.back().Time, false, false, 0);
    Panel1->setText(platform::ToUnicode(text));
}

// Keeps the window title and the serve panel's caption the same. The panel is created separately
// and may not exist yet.
void TMM_Simalarity1::SetCaption(const std::string& Caption)
{
    setWindowTitle(platform::ToUnicode(Caption));
    if (ServePanel) ServePanel->SetCaption(Caption);
}

// Makes the named model the reference. The self-similarity name is no file: it is handed to
// BitBtn3Click, which also searches. For a file the caller has to start the search, as
// SpeedButton1Click does.
void TMM_Simalarity1::OpenSimilarityModel(const std::string& Name)
{
    Model.ModelName = Name;
    if (Name == SelfSimilarityName) {
        BitBtn3Click();
        return;
    }
    std::string message;
    Model.Reference.LoadFromFiles(Name, &message);
    // A message does not stop the steps below; caption, info and classes then describe whatever
    // the reference holds after the load.
    if (!message.empty()) platform::ShowMessage(message);
    ShowInfo();
    SetCaption(Model.Reference.Name);
    // Forgets which bar was searched last. A bar count cannot equal -1, so in "Last bar" mode the
    // next price message starts a search with the new reference, even if no bar was added.
    Model.LastSearchedBar = -1;
    ApplyClassFilter();
}

// The single list used for both saving and loading, which keeps the two in step. A control missing
// here, such as ComboBox2 or the date edits, is neither written nor read back.
std::vector<QObject*> TMM_Simalarity1::StoredControls() const
{
    return {SpinEdit1, CheckBox1, ComboBox1,  SpinEdit2,  TrackBar2, ComboBox3,
            SpinEdit3, ComboBox4, Edit1,      Edit2,      Edit3,     CheckBox3,
            CheckBox4, ComboBox5, HEditMask1, HEditMask2, ComboBox6, ComboBox7};
}

void TMM_Simalarity1::SaveModelSettings(const std::string& FileName)
{
    try {
        TSpecIniFile ini(FileName);
        WriteControls(ini, Section, StoredControls());
        ini.WriteInteger(Section, "NNColor_AvCommittee", static_cast<int>(CommitteeColor));
        ini.WriteString(Section, "MODEL", Model.ModelName);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // Settings files that cannot be written are passed over.
    }
}

void TMM_Simalarity1::LoadModelSettings(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        ReadControls(ini, Section, StoredControls());
        // The present colour serves as the default, so a file without this key leaves it
        // unchanged.
        CommitteeColor = static_cast<platform::TColor>(
            ini.ReadInteger(Section, "NNColor_AvCommittee", static_cast<int>(CommitteeColor)));
        Model.ModelName = ini.ReadString(Section, "MODEL", "");
    } catch (const std::exception&) {
        // A file that cannot be read leaves the controls as they are.
    }
    // Combo boxes signal a change just when the index really differs. These three lines therefore
    // set the dependent controls directly, so they are right whether or not loading raised the
    // change handlers.
    SpinEdit3->setVisible(ComboBox3->currentIndex() == 1);
    PageControl2->setCurrentIndex(ComboBox5->currentIndex());
    PanelPeriod->setVisible(ComboBox1->currentIndex() == 1);
}

// Creates the serve panel once; later calls do nothing. Until then IsShownOnChart and
// IsInSeparatePanel both answer false.
void TMM_Simalarity1::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

// Requests a repaint if there is a chart. Handlers can call it freely, with or without one
// attached.
void TMM_Simalarity1::RepaintMainChart()
{
    if (ChartBox) ChartBox->update();
}

// --- handlers ---------------------------------------------------------------------------------------

void TMM_Simalarity1::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Stands before the first-show test so that the colour sample follows LineColor each time the
    // window is shown.
    InfoShape->SetBrushColor(LineColor);
    if (shown_) return;
    shown_ = true;
    // FormShow
    Model.BarClasses.assign(static_cast<std::size_t>(std::max(0, BarTimeEntries())), 1);
    // Settings that came with a worksheet must not be overwritten by the saved defaults, so those
    // are read just for a window opened on its own.
    if (!FromWorksheet) {
        LoadModelSettings(SimilarityDefaultsFile);
        // The defaults file also carries a model name. It is dropped here because the window
        // starts with self similarity, not with the model that was open when the defaults were
        // saved.
        Model.ModelName.clear();
    }
    Model.ResetLines(BarTimeEntries());
    // Builds the self-similarity reference and then searches. Classes and lines have to be set up
    // above, since that search works with them.
    BitBtn3Click();
}

// Opens a model file chosen by the user and searches it. Cancelling the dialog returns before
// anything is changed.
void TMM_Simalarity1::SpeedButton1Click()
{
    platform::FileDialogOptions o;
    o.filter = "Similarity model|*.pt1";
    o.initialDir = SimilaritiesFolder();
    const auto name = platform::OpenFileName(o);
    if (!name) return;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    platform::ProcessPendingEvents();
    OpenSimilarityModel(*name);
    // CurrentBarClass() must be asked after the model is open, because OpenSimilarityModel applies
    // the class filter on which the answer depends.
    SearchSimilarPeriods(CurrentBarClass(), -1, 0);
    ProgressBar1->setVisible(false);
    RepaintMainChart();
}

void TMM_Simalarity1::BitBtn1Click()
{
    SearchSimilarPeriods(CurrentBarClass(), -1, 0);
    RepaintMainChart();
}

void TMM_Simalarity1::BitBtn2Click()
{
    SaveModelSettings(SimilarityDefaultsFile);
}

// Uses the chart's own history as the reference, then searches through BitBtn1Click. If the model
// cannot build it, caption, info and list stay as they were.
void TMM_Simalarity1::BitBtn3Click()
{
    if (!History) return;
    const bool built = Model.BuildSelfSimilarity(*History, Settings());
    if (!built) return;
    ShowInfo();
    SetCaption(SelfSimilarityName);
    BitBtn1Click();
}

void TMM_Simalarity1::BitBtn4Click()
{
    PopupMenu1->popup(QCursor::pos());
}

bool TMM_Simalarity1::BackTestListsAccepted()
{
    // Each list as the Finder's own boxes take its values: orders as "Compare last", committee sizes
    // as the committee box, forecasts of at least one bar; classes 0..255, none meaning all.
    std::vector<int> list;
    // When a spin box is passed, its limits replace Min and Max, so the zeros given for the first
    // three lists have no effect. Orders thus follow the 3 to 10000 of SpinEdit1, and a 2 lies
    // outside them.
    const auto accepted = [&](QLineEdit* Edit, const QSpinBox* Range, int Min, int Max, bool AllowEmpty) {
        return ReadIntegerListInput(platform::FromUnicode(Edit->text()), list, Edit, NumberListSeparators,
                                    Range ? Range->minimum() : Min, Range ? Range->maximum() : Max,
                                    AllowEmpty);
    };
    // The && chain stops at the first list that is refused, so the user deals with one box at a
    // time.
    return accepted(Edit1, SpinEdit1, 0, 0, false) && accepted(Edit2, SpinEdit5, 0, 0, false) &&
           accepted(Edit3, SpinEdit3, 0, 0, false) && accepted(Edit4, nullptr, 0, 255, true);
}

// Runs the back test on the window's own Model and restores the normal forecast afterwards. It
// needs a history and a non-empty reference, and a second start during a run is ignored.
void TMM_Simalarity1::BitBtn5Click()
{
    if (!History || Model.Reference.Count <= 0 || BackTestRunning) return;
    if (!BackTestListsAccepted()) return; // the box named stays as typed, nothing runs
    // The Finder cannot close while the run uses its model.
    platform::BusyGuard busy(this);
    if (!busy) return;
    // Has to be set before the repaint below, which then shows the "Back Testing" text. While set,
    // it also stops OnModelMessage from starting a search on the model in use.
    BackTestRunning = true;
    BitBtn6->setVisible(true);
    RepaintMainChart();
    // Cleared before the report receives its address, so a break left over from an earlier run
    // cannot end this one. BitBtn6Click sets it.
    BreakRequested = false;
    TSimilarityBTSettings test;
    test.SharePercent = SpinEdit6->value();
    test.Orders = ParseBTList(platform::FromUnicode(Edit1->text()));
    test.Forecasts = ParseBTList(platform::FromUnicode(Edit2->text()));
    test.Committees = ParseBTList(platform::FromUnicode(Edit3->text()));
    test.Classes = ParseBTClasses(platform::FromUnicode(Edit4->text()));
    test.LeftShiftDays = SpinEdit4->value();
    test.Seed = BackTestSeed;
    auto* report = new TMM_Similarity_BT(nullptr);
    BackTestReport = report;
    report->BeginRun(test.Committees, test.Orders, test.Forecasts, &BreakRequested);
    TSimilaritySettings base = Settings();
    // The run works with committees whatever ComboBox3 shows. This changes a local copy, so the
    // user's choice of view is kept.
    base.CommitteeView = true;
    RunSimilarityBackTest(*History, Model, base, test, report->Sink());
    BitBtn6->setVisible(false);
    // Reset before the final repaint; otherwise the chart would go on showing the back test text
    // in place of the lines.
    BackTestRunning = false;
    if (BackTestReport) BackTestReport->EndRun();
    // The Finder's own forecast again.
    SearchSimilarPeriods(CurrentBarClass(), -1, 0);
    // The committee is built again for the window's own settings, but just when that view is on.
    // ComboBox3Change builds it if the user switches later.
    if (Settings().CommitteeView) BuildCommittee(-1);
    RepaintMainChart();
}

void TMM_Simalarity1::BitBtn6Click()
{
    BreakRequested = true;
}

// Puts the filter page into effect. The bars must be classed again before the search, which looks
// for the class of the current bar.
void TMM_Simalarity1::BitBtn7Click()
{
    ApplyClassFilter();
    BitBtn1Click();
}

// Converts a price file into a similarity model file. It writes the file without loading it into
// Model.Reference; the Open button does that.
void TMM_Simalarity1::FromFile1Click()
{
    TTime_Set series(std::max(1, BarCapacity), OneDayJC);
    TCalcRange range;
    {
        // The series of the dialog is the window's own: no indicator slot is removed meanwhile.
        const IndicatorEditingPause pause;
        // Cancelling or an empty series ends here. The inner block limits the pause on indicator
        // editing to this dialog, and leaving the block by return lifts it as well.
        if (!ExecuteOpenPriceFile(Model.ModelName, range, series) || series.Count() == 0) return;
    }
    platform::FileDialogOptions o;
    o.filter = "Similarity model|*.pt1";
    o.initialDir = SimilaritiesFolder();
    const auto name = platform::SaveFileName(o);
    if (!name) return;
    Model.ModelName = series.SourceFile;
    TSmallTickArray ticks;
    ticks.Count = series.Count();
    // Bars are numbered from 1 while Items and Times start at 0, so bar 1 becomes entry 0. Both
    // arrays get one entry per bar, because DrawOnChart reads a value and its time under the same
    // index.
    for (int k = 1; k <= series.Count(); ++k) {
        ticks.Items.push_back({series.Bar(k)->Time, series.Bar(k)->Close()});
        ticks.Times.push_back(series.Bar(k)->Time);
    }
    ticks.TimeTick = DefaultTimeTick;
    ticks.Name = TickNameOfFile(*name);
    ticks.SaveToFiles(*name);
}

// Loads the reference from a worksheet, keeps the description of that source in Source, and
// searches if the load brought any data.
void TMM_Simalarity1::FromQVWorksheet1Click()
{
    platform::FileDialogOptions o;
    o.filter = "QV Worksheet|*.wqv;*.wqv1";
    o.initialDir = platform::MadeInProgramFolder("Work").string();
    const auto name = platform::OpenFileName(o);
    if (!name) return;
    // Cleared first so that a load which brings nothing leaves an empty reference, not the former
    // one; the count test at the end then skips the search.
    Model.Reference.Clear();
    Source = {};
    Source.Kind = 2;
    Source.FileName = *name;
    bool refreshed = false;
    LoadFromSource(Source, nullptr, 0, Model.Reference, nullptr,
                   platform::MadeInProgramFolder("Work").string(), refreshed, -1, &Feed);
    // A worksheet reference is treated as a single class, 1, before the filter is applied.
    Model.Reference.SetClasses(1);
    ShowInfo();
    SetCaption(Model.Reference.Name);
    Model.ModelName = Model.Reference.Name;
    Model.LastSearchedBar = -1;
    ApplyClassFilter();
    if (Model.Reference.Count > 0) BitBtn1Click();
}

void TMM_Simalarity1::SpeedButton2Click()
{
    // The dialog edits this record and the caption copy. Cancelling therefore leaves colour, width
    // and title untouched.
    TLineStyleRec rec{static_cast<std::int32_t>(InfoShape->BrushColor), 0, 0, LineWidth};
    std::string caption = platform::FromUnicode(windowTitle()).substr(0, 255);
    if (!EditLineColorAndWidthWithHeader(rec, caption, 255)) return;
    LineWidth = rec.Thickness;
    ApplyLineColor(static_cast<platform::TColor>(rec.Color));
    InfoShape->SetBrushColor(static_cast<platform::TColor>(rec.Color));
    SetCaption(caption);
    RepaintMainChart();
    // Tells the other windows too, as this window's lines may be visible outside its own chart
    // box.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TMM_Simalarity1::ComboBox1Change()
{
    PanelPeriod->setVisible(ComboBox1->currentIndex() == 1);
}

// Builds the committee at the moment its view is chosen, so that the repaint has a line to draw.
// Going back to "Best line" needs no calculation.
void TMM_Simalarity1::ComboBox3Change()
{
    const bool committee = ComboBox3->currentIndex() == 1;
    SpinEdit3->setVisible(committee);
    if (committee) BuildCommittee(-1);
    RepaintMainChart();
}

// Just turns to the page with the inputs of the chosen filter. The filter itself takes effect with
// OK, or the next time the classes are worked out.
void TMM_Simalarity1::ComboBox5Change()
{
    PageControl2->setCurrentIndex(ComboBox5->currentIndex());
}

void TMM_Simalarity1::Timer1Timer()
{
    BitBtn1->setEnabled(!Model.ModelName.empty());
    BitBtn5->setEnabled(Model.Reference.Count > 0);
}

// --- messages ---------------------------------------------------------------------------------------

void TMM_Simalarity1::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // Released data closes the window in any state, even with automatic refresh off, so this test
    // comes before the others.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    // No automatic search without a history, during model work or a back test, or when the user
    // has switched it off. Other messages still reach the base class, except WM_MODEL_WINDOWS,
    // which is withheld here too.
    if (!History || Model.Busy || BackTestRunning || !CheckBox1->isChecked()) {
        if (message != platform::WM_MODEL_WINDOWS) TPredictorForm::OnModelMessage(message, wParam, lParam);
        return;
    }
    const TSimilaritySettings settings = Settings();
    if (message == platform::WM_PRICE_RECORDS_ADDED) {
        // In "Last bar" mode a search runs just when the count differs from the bar searched last.
        // With 500 searched, a message at count 500 costs nothing, while one at 501 starts a
        // search.
        if (!settings.UseLbc && History->Count() != Model.LastSearchedBar) {
            Model.ResetLines(BarTimeEntries());
            SearchSimilarPeriods(CurrentBarClass(), -1, 0);
            RepaintMainChart();
        }
        return;
    }
    if (message == platform::WM_MODEL_WINDOWS) {
        // This handling takes the place of the base class's.
        if (settings.UseLbc && settings.LbcBar != Model.LastSearchedBar) {
            SearchSimilarPeriods(CurrentBarClass(), -1, 0);
            RepaintMainChart();
        }
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// --- the model window's operations -----------------------------------------------------------------

void TMM_Simalarity1::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                  int)
{
    // The run keeps changing the model, so its lines are not drawn meanwhile and a short text
    // takes their place.
    if (BackTestRunning) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.TextOut(R.Left + 2, R.Top + 2, "Back Testing");
        return;
    }
    // Worked out anew in each paint. They stay empty unless the selected match is among those
    // drawn and has data in view.
    SelectedTFrom = SelectedTTo = EmptyValue;
    if (!History || !View || Model.Matches.Count() == 0) return;
    const TSimilaritySettings settings = Settings();
    const bool committee = settings.CommitteeView;
    const int selected = ListBox1->currentRow();
    if (!committee && selected < 0) return;
    // The bar at which the reference is lined up with the chart: the end of the matched stretch
    // and the start of the forecast.
    const int b = TSimilarityModel::CurrentBar(*History, settings);
    const int entries = BarTimeEntries();
    // Keeps the visible range within the bars that have times, starting at 1. The inner max keeps
    // the clamp's limits in order even with an empty table.
    const int first = std::clamp(View->ViewFirstBar, 1, std::max(1, entries - 1));
    const int last = std::clamp(View->ViewLastBar, first, std::max(1, entries - 1));
    // Maps a bar to a pixel, spacing bars evenly on a bar axis and by their times on a time axis.
    const auto xOf = [&](int i) {
        if (BarAxis) return ValueToPixel(R.Left, R.Right, first, last, i);
        return ValueToPixel(R.Left, R.Right, View->ViewTMin, View->ViewTMax, History->BarTimes.GetItem(i));
    };
    const bool separate = IsInSeparatePanel();
    // Stretches each line to the full height of R by its own lowest and highest visible value: of
    // 10, 12 and 11, 10 lies at the bottom, 12 at the top and 11 halfway. Heights of two lines are
    // thus not comparable, and scrolling can change a line's scale.
    const auto polyline = [&](const std::vector<std::pair<int, double>>& points) {
        double lo = 1e300, hi = -1e300;
        for (const auto& p : points) {
            lo = std::min(lo, p.second);
            hi = std::max(hi, p.second);
        }
        // Covers both a flat line, which has no range to scale by, and an empty one, where lo is
        // still 1e300 and hi -1e300.
        if (!(hi > lo)) return;
        std::vector<QPoint> line;
        for (const auto& p : points)
            line.emplace_back(xOf(p.first), ValueToPixel(R.Bottom, R.Top, lo, hi, p.second));
        Canvas.Polyline(line);
    };
    const int view = ComboBox4->currentIndex();
    // ComboBox4 gives 0 for both, 1 for the averaged line alone and 2 for the committee alone,
    // hence "not 2" here and "not 1" for the matches below.
    if (committee && view != 2) {
        Canvas.pen.Color = CommitteeColor;
        Canvas.pen.Width = LineWidth + 1;
        std::vector<std::pair<int, double>> points;
        for (int i = first; i <= last && i < Model.CommitteeLine.Count(); ++i) {
            const double v = Model.CommitteeLine.GetItem(i);
            // Empty values are left out of the points, so the line runs straight across such a
            // gap.
            if (!IsEmptyValue(v)) points.emplace_back(i, v);
        }
        polyline(points);
    }
    int dataBefore = -1, dataAfter = -1;
    const int count = static_cast<int>(Model.Reference.Items.size());
    const auto drawMatch = [&](int m) {
        const TDoubleAndInt& match = Model.Matches.GetItem(m);
        // A match with a negative value is an inverted one; its prices are mirrored so that it
        // runs the same way as the chart.
        const double s = match.Value >= 0 ? 1 : -1;
        const bool isSelected = m == selected;
        Canvas.pen.Color = LineColor;
        Canvas.pen.Width = LineWidth + (committee && isSelected ? 1 : 0);
        std::vector<std::pair<int, double>> points;
        for (int i = first; i <= last; ++i) {
            // Lays reference item Int1 on bar b. With Int1 = 200 and b = 500, bar 480 shows item
            // 180 and bar 510 shows item 210, which is what followed the match and serves as the
            // forecast.
            const int t = match.Int1 + i - b;
            if (t < 0 || t >= count) {
                // Bars rise, so dataBefore ends as the last visible bar ahead of the reference's
                // start, while dataAfter keeps the first one past its end. With 205 items, Int1 =
                // 200 and b = 500, dataAfter is 505.
                if (isSelected && t < 0) dataBefore = i;
                if (isSelected && t >= count && dataAfter < 0) dataAfter = i;
                continue;
            }
            points.emplace_back(i, s * Model.Reference.Items[static_cast<std::size_t>(t)].Value);
            // Collects the time span of the selected match's visible part, for the time axis drawn
            // further down.
            if (isSelected) {
                const double time = Model.Reference.Times[static_cast<std::size_t>(t)];
                SelectedTFrom = IsEmptyValue(SelectedTFrom) ? time : std::min(SelectedTFrom, time);
                SelectedTTo = IsEmptyValue(SelectedTTo) ? time : std::max(SelectedTTo, time);
            }
        }
        polyline(points);
        // The compared stretch, cut to the visible bars. With order 50 and b = 500 in a view of
        // 460 to 600 it covers 460 to 500; in a view starting at 501 both ends fall on 501 and no
        // band is drawn.
        const int x1 = xOf(std::clamp(b - settings.Order, first, last)), x2 = xOf(std::clamp(b, first, last));
        if (separate && x1 != x2) {
            Canvas.brush.Color = 0x7BFFFF;
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.FillRect(x1, R.Top, x2, R.Bottom);
        }
    };
    if (!committee) {
        // The row comes from the list and the matches from the model, so the index is checked
        // before it is used.
        if (selected < Model.Matches.Count()) drawMatch(selected);
    } else if (view != 1) {
        // The search may have found fewer matches than the committee size asks for.
        for (int m = 0; m < std::min(settings.Committee, Model.Matches.Count()); ++m)
            drawMatch(m);
    }
    // In a separate panel, greys out the parts where the selected match has no data and draws its
    // own time axis between them. In committee view this needs the selected row to be one of the
    // members drawn.
    if (separate && !IsEmptyValue(SelectedTFrom)) {
        Canvas.brush.Color = 0xEEEEEE;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        const int left = dataBefore >= 0 ? xOf(dataBefore) : R.Left;
        const int right = dataAfter >= 0 ? xOf(dataAfter) : R.Right;
        if (dataBefore >= 0) Canvas.FillRect(R.Left, R.Top, left, R.Bottom);
        if (dataAfter >= 0) Canvas.FillRect(right, R.Top, R.Right, R.Bottom);
        // The axis shows the dates of the reference stretch, not those of the chart's bars above
        // or below it. It needs some width and two different times to form a scale.
        if (right > left && SelectedTTo > SelectedTFrom) {
            const TRect axis{left, R.Bottom - 16, right, R.Bottom};
            DrawTimeScale(nullptr, Canvas, axis, SelectedTFrom, SelectedTTo, History->DefaultOffset, "Arial",
                          nullptr, false, {}, ProgramChartLook());
        }
    }
    // A small corner mark in the line colour tells which window the panel belongs to.
    if (separate) {
        Canvas.brush.Color = LineColor;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.pen.Color = LineColor;
        Canvas.pen.Width = 1;
        Canvas.RoundRect(R.Left, R.Top, R.Left + 12, R.Top + 12, 3, 3);
    }
    // Writes the committee's synergy figure at the left edge, centred in height. CheckBox2 selects
    // which of the two figures is shown, and an empty one leaves the label out.
    if (separate && committee) {
        const double value = CheckBox2->isChecked() ? Model.SynergyCD : Model.SynergyR;
        if (!IsEmptyValue(value)) {
            char text[64];
            std::snprintf(text, sizeof text, "%5.1f", value);
            std::string label = text;
            // The format pads to five characters, so 7.3 arrives with two leading spaces; they are
            // removed because the box is sized to the text.
            label.erase(0, label.find_first_not_of(' '));
            label = label.substr(0, 20);
            const SynergyLabelLook look = SynergyLook(value);
            Canvas.font.Name = "Arial";
            Canvas.font.SetSize(8);
            Canvas.font.Color = look.Color;
            Canvas.font.Bold = look.Bold;
            const int w = Canvas.TextWidth(label) + 4, h = Canvas.TextHeight(label) + 3;
            const int x = R.Left + 3, y = (R.Top + R.Bottom) / 2 - h / 2;
            // The background goes from white at 0 to full 0x00FF00 at 100, so a higher figure
            // gives a stronger colour.
            Canvas.brush.Color = InterpolateColor(platform::clWhite, 0x00FF00, 0, 100, value);
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.FillRect(x, y, x + w, y + h);
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.TextOut(x + 2, y + 1, label);
            Canvas.brush.Style = platform::BrushStyle::Solid;
            // Brush style and bold are put back because the canvas belongs to the caller and may
            // be used for further drawing.
            Canvas.font.Bold = false;
        }
    }
}

bool TMM_Simalarity1::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_Simalarity1::GetServePanel()
{
    return ServePanel;
}

bool TMM_Simalarity1::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

// Height for the separate panel in percent, taken from the "Height" slider: 10 to 250, with 100 at
// the start.
int TMM_Simalarity1::GetSeparatePanelPercent() const
{
    return TrackBar2->value();
}

} // namespace qv
