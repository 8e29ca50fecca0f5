/*
 * Builds three windows and the commands that open them: one edits the ends and the bar step of the
 * series, one repeatedly requests a new LBC, and one shows the text and local time of a moment.
 * The first works directly on its Series and uses ChartRecords[1] to exchange place and time with
 * the chart data dialog. TimeFrameCommand has to set Series before it runs that window modally,
 * and afterwards rebuilds the view and the LBC from the changed series. The LBC window does no
 * calculation: it sends itself to the first application form, and a hook installed at the end
 * reads its controls back as a request.
 */
#include "app/ui/timeframe/time_frame_windows.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/timeframe/time_frame.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/ui/atlas/exchange_location_window.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace qv {

namespace {

using platform::Named;

constexpr const char* RandomLbcIni = "Random_LBC.ini";
constexpr const char* RandomLbcSection = "CONTROLS";

// The layout takes the items over as children of the new row widget, so the parent they were
// created with is only provisional. The trailing stretch keeps them at the left at their own
// width.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> items)
{
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items)
        row->addWidget(item);
    row->addStretch(1);
    return w;
}

} // namespace

// --- Time Frame ---

TSS_IntervalN::TSS_IntervalN()
{
    setWindowTitle("Time Frame");
    auto* root = new QVBoxLayout(this);
    Panel2 = Named(new QLabel(this), "Panel2");
    Panel3 = Named(new QLabel(this), "Panel3");
    BitBtn3 = Named(new QPushButton("TMin", this), "BitBtn3");
    BitBtn9 = Named(new QPushButton("TMax", this), "BitBtn9");
    auto* ends = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Panel2);
    left->addWidget(BitBtn3);
    auto* right = new QVBoxLayout;
    right->addWidget(Panel3);
    right->addWidget(BitBtn9);
    ends->addLayout(left);
    ends->addLayout(right);
    root->addLayout(ends);
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    root->addWidget(Row(this, {new QLabel("Tick Size =", this), ComboBox2}));
    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet("background-color: #FFFFE1");
    root->addWidget(Panel1);
    BitBtn12 = Named(new QPushButton("Time Zone", this), "BitBtn12");
    BitBtn12->setToolTip("Time Zone (Exchange location)");
    BitBtn1 = Named(new QPushButton("Close", this), "BitBtn1");
    root->addWidget(Row(this, {BitBtn12, BitBtn1}));
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so
    // FormShow can refill the list without running ComboBox2Click and refitting the span.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Each show reloads the controls, so a window that is used again follows the Series and bar count
// of that moment.
void TSS_IntervalN::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TSS_IntervalN::FormShow()
{
    ComboBox2->clear();
    for (const TStandardBarPeriod& p : StandardBarPeriods)
        ComboBox2->addItem(QString::fromUtf8(p.Name.data(), static_cast<int>(p.Name.size())));
    // The selection is the standard period that stands for BarPeriod; BarPeriod itself is not
    // written here. Without a series the list stays on its first entry.
    if (Series) ComboBox2->setCurrentIndex(NearestStandardPeriod(Series->TimeSet.BarPeriod));
    // The ends are set through the chart data dialog, which another layer brings.
    const bool dialog = static_cast<bool>(ChartDataEditor());
    BitBtn3->setEnabled(dialog);
    BitBtn9->setEnabled(dialog);
    ShowCount();
    ShowSpan();
}

void TSS_IntervalN::ShowCount()
{
    Panel1->setText(QString::number(GlobalBarCount) + " records");
}

void TSS_IntervalN::ShowSpan()
{
    // The window can exist before a series is assigned; the two end labels then keep their text.
    if (!Series) return;
    const TTime_Set& s = Series->TimeSet;
    Panel2->setText(QString::fromStdString(s.DateTimeTextFull(0, false, false, false, false, Series->TMin)));
    Panel3->setText(QString::fromStdString(s.DateTimeTextFull(0, false, false, false, false, Series->TMax)));
}

// An empty selection has index -1, which is raised to 0 and so gives the length of the first
// standard period.
double TSS_IntervalN::SelectedStep() const
{
    return StandardBarPeriodLength(std::max(0, ComboBox2->currentIndex()));
}

// Lets the user edit one end of the span. The end's moment is put into ChartRecords[1] as local
// date, time and zone, the dialog edits that record, and the record is converted back into T. T is
// written only when the result is true; the ends of the series are left to ApplySpan. Series must
// not be null.
bool TSS_IntervalN::EditEnd(bool First, double& T)
{
    TTime_Set& history = Series->TimeSet;
    TChartRecord& chart = ChartRecords[1];
    const double moment = First ? Series->TMin : Series->TMax;
    DateTimePlaceRecord place = ChartPlaceRecord(chart);
    // The offset is the one valid at the edited moment, so an end in summer and one in winter can
    // have different offsets. DefaultOffset is passed as the fallback. The zone goes into the
    // record before the moment is converted to local time.
    SetRecTimeZone(place, history.TimeZone().OffsetAtT(moment, history.DefaultOffset));
    JCToLocalDateTime(place, moment);
    SetChartPlace(chart, place, First ? "TMin" : "TMax");
    chart.T = moment;
    // ApplySpan takes its step from BarPeriod, so the choice in the list has to be stored before a
    // new end is applied.
    history.BarPeriod = SelectedStep();
    const auto& edit = ChartDataEditor();
    if (!edit || !edit(chart, 2, First ? "TMin" : "TMax", TChartDataDialogOptions{})) return false;
    T = LocalDateTimeToJC(ChartPlaceRecord(chart));
    // The zone left in the dialog becomes the fallback for the next zone lookup here and the
    // offset that the exchange location window starts with.
    history.DefaultOffset = RecTimeZone(ChartPlaceRecord(chart));
    return true;
}

// Takes over new ends once they can be fitted to the bar step within MaxGridBars; otherwise the
// series keeps its old ends. FirstEnd says that the start or the step changed, and matters only
// for a loaded history: there it is passed to SizeGrid and also renews the options.
void TSS_IntervalN::ApplySpan(double TMin, double TMax, bool FirstEnd)
{
    TTime_Set& history = Series->TimeSet;
    const double step = history.BarPeriod;
    if (history.Loaded != 0) {
        // A failed fit has to leave before DeleteTimeRange, so that the loaded records and the
        // ends stay as they were.
        if (!FitSpanToPeriod(history, TMin, TMax, MaxGridBars, step)) return;
        history.DeleteTimeRange(TMin, TMax);
        Series->TMin = TMin;
        Series->TMax = TMax;
        SizeGrid(*Series, FirstEnd);
        if (FirstEnd) Series->InitOptions(true, false);
    } else if (FitSpanToPeriod(history, TMin, TMax, MaxGridBars, step)) {
        // With nothing loaded there are no records to cut and no options to renew, so just the
        // ends and the grid change.
        Series->TMin = TMin;
        Series->TMax = TMax;
        SizeGrid(*Series, false);
    }
    ShowCount();
}

void TSS_IntervalN::BitBtn3Click()
{
    if (!Series) return;
    double tMin = 0;
    if (EditEnd(true, tMin)) {
        double tMax = Series->TMax;
        // The ends must be in ascending order for ApplySpan. With TMax at 100 and a new TMin of
        // 120, the span becomes 100 to 120, and the entered value ends up as TMax. The call still
        // counts as a change of the first end.
        if (tMin > tMax) {
            platform::MessageBox("Tmin > TMax we exchange them", "");
            std::swap(tMin, tMax);
        }
        ApplySpan(tMin, tMax, true);
    }
    ShowSpan();
}

void TSS_IntervalN::BitBtn9Click()
{
    if (!Series) return;
    double tMax = 0;
    if (EditEnd(false, tMax)) {
        double tMin = Series->TMin;
        // The mirrored case: with TMin at 100 and a new TMax of 80, the span becomes 80 to 100.
        // FirstEnd stays false, so the options are not renewed although the start has moved.
        if (tMin > tMax) {
            platform::MessageBox("Tmin > TMax we exchange them", "");
            std::swap(tMin, tMax);
        }
        ApplySpan(tMin, tMax, false);
    }
    ShowSpan();
}

void TSS_IntervalN::ComboBox2Click()
{
    if (!Series) return;
    TTime_Set& history = Series->TimeSet;
    // The ends stay as they are but are fitted again to the new step, so BarPeriod must be set
    // before ApplySpan. Passing true renews the options of a loaded series.
    history.BarPeriod = SelectedStep();
    history.DefaultOffset = RecTimeZone(ChartPlaceRecord(ChartRecords[1]));
    ApplySpan(Series->TMin, Series->TMax, true);
    ShowSpan();
}

void TSS_IntervalN::BitBtn12Click()
{
    if (!Series) return;
    TTime_Set& history = Series->TimeSet;
    TChartRecord& chart = ChartRecords[1];
    // The dialog gets copies of the trading start, offset and coordinates, which are copied back
    // after OK.
    TSS_Data data(this);
    data.TradingStart = history.DefaultTimeOfDay;
    data.TimeZone = history.DefaultOffset;
    // The zone history is passed by address, so the dialog has the history's own object and
    // nothing is copied back for it below.
    data.ZoneHistory = &history.OwnTimeZone;
    data.Latitude = chart.Latitude;
    data.Longitude = chart.Longitude;
    data.setFont(font());
    if (platform::RunModal(data) != platform::mrOk) return;
    history.DefaultTimeOfDay = data.TradingStart;
    // The series keeps coordinates as decimal degrees and the chart record as degrees, minutes and
    // seconds, so both are written: 40 degrees 30 minutes is 40.5 in the series. They have to be
    // changed together.
    history.Latitude = DmsToDecimal(data.Latitude);
    history.Longitude = DmsToDecimal(data.Longitude);
    chart.Latitude = data.Latitude;
    chart.Longitude = data.Longitude;
    chart.Zone = DecimalToDms(history.DefaultOffset);
    ShowSpan();
}

void TSS_IntervalN::BitBtn1Click()
{
    // Closing with this button also applies the selected step. A BarPeriod that is not in the list
    // is therefore replaced by the selected standard period, even when the user changed nothing.
    if (Series) {
        Series->TimeSet.BarPeriod = SelectedStep();
        SizeGrid(*Series, false);
        ShowCount();
    }
    SetModalResult(platform::mrOk);
    close();
}

// --- Random LBC ---

TTQV_Random_LBC::TTQV_Random_LBC()
{
    setWindowTitle("Random LBC");
    // The window deletes itself when it is closed, and the destructor then saves the settings. No
    // pointer to it may be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* root = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto* random = new QWidget(PageControl1);
    SpinEdit1 = platform::MakeSpin(random, "SpinEdit1", 1, 100, 50);
    (new QHBoxLayout(random))
        ->addWidget(
            Row(random, {new QLabel("Use last price bars", random), SpinEdit1, new QLabel("%", random)}));
    auto* even = new QWidget(PageControl1);
    SpinEdit5 = platform::MakeSpin(even, "SpinEdit5", 1, 1000, 1);
    (new QHBoxLayout(even))
        ->addWidget(Row(even, {new QLabel("Even shift on", even), SpinEdit5, new QLabel("bars", even)}));
    PageControl1->addTab(random, "Set LBC Randomly");
    PageControl1->addTab(even, "Even Shift");
    root->addWidget(PageControl1);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 1, 1000, 20);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 1, 1000, 20);
    root->addWidget(Row(this, {new QLabel("Viewed Interval: before", this), SpinEdit2,
                               new QLabel("after", this), SpinEdit3}));
    PageControl2 = Named(new QTabWidget(this), "PageControl2");
    auto* autoPage = new QWidget(PageControl2);
    SpinEdit6 = platform::MakeSpin(autoPage, "SpinEdit6", 1, 1'000'000, 1000);
    SpeedButton1 = Named(new QToolButton(autoPage), "SpeedButton1");
    SpeedButton1->setText("Auto");
    SpeedButton1->setCheckable(true);
    (new QHBoxLayout(autoPage))
        ->addWidget(Row(autoPage, {SpeedButton1, new QLabel("Delay", autoPage), SpinEdit6,
                                   new QLabel("msec.", autoPage)}));
    auto* options = new QWidget(PageControl2);
    SpinEdit4 = platform::MakeSpin(options, "SpinEdit4", 1, 1000, 10);
    CheckBox1 = Named(new QCheckBox("Train NN", options), "CheckBox1");
    CheckBox2 = Named(new QCheckBox("Randomize NN", options), "CheckBox2");
    CheckBox4 = Named(new QCheckBox("Recalculate Spectrum", options), "CheckBox4");
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    // Matches the first page, which is the current one at the start; PageControl1Change runs only
    // when the page changes. The box stays checked while disabled, so Request still reports
    // RandomizeNN as true.
    CheckBox2->setEnabled(false);
    CheckBox4->setChecked(true);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(Row(options, {new QLabel("Neural Network (NN): K steps", options), SpinEdit4}));
    optionsLayout->addWidget(Row(options, {CheckBox1, CheckBox2, CheckBox4}));
    PageControl2->addTab(autoPage, "Auto");
    PageControl2->addTab(options, "Options");
    root->addWidget(PageControl2);
    CheckBox3 = Named(new QCheckBox("Transp.", this), "CheckBox3");
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton("Close", this), "BitBtn2");
    root->addWidget(Row(this, {CheckBox3, BitBtn1, BitBtn2}));

    // The timer must exist before the signals are connected and the settings read, because a
    // restored delay can already call SpinEdit6Change, which uses it. The 5000 is replaced by the
    // delay at the end of the constructor.
    Timer1 = std::make_unique<platform::Timer>(this, 5000);
    Timer1->OnTimer = [this] { BitBtn1Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(SpinEdit6, &QSpinBox::valueChanged, this, [this] { SpinEdit6Change(); });
    connect(SpeedButton1, &QToolButton::toggled, this, [this] { SpeedButton1Click(); });
    try {
        const TSpecIniFile ini(ProgramPath(ProgramFolder() + RandomLbcIni));
        // The list must match the one in the destructor. K steps and the check boxes are not
        // stored and start from the values set above. If the file can not be read, the spin boxes
        // keep their initial values as well.
        ReadControls(ini, RandomLbcSection, {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit5, SpinEdit6});
    } catch (const std::exception&) {
    }
    // A spin box sends valueChanged only for a different value. If the stored delay equals the
    // initial 1000, or nothing was read, no signal comes and the timer would stay at 5000 without
    // this call.
    SpinEdit6Change();
}

TTQV_Random_LBC::~TTQV_Random_LBC()
{
    // An exception that leaves a destructor ends the program, so a settings file that can not be
    // written is passed over and the values are lost.
    try {
        TSpecIniFile ini(ProgramPath(ProgramFolder() + RandomLbcIni));
        WriteControls(ini, RandomLbcSection, {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit5, SpinEdit6});
        ini.UpdateFile();
    } catch (const std::exception&) {
    }
}

// Collects the controls of both pages whichever is shown; Mode is the page index, 0 for the random
// percentage and 1 for the even shift, and tells which of Percent and EvenShift is meant.
RandomLbcRequest TTQV_Random_LBC::Request() const
{
    RandomLbcRequest r;
    r.Percent = SpinEdit1->value();
    r.TrainNN = CheckBox1->isChecked();
    r.EvenShift = SpinEdit5->value();
    r.Mode = PageControl1->currentIndex();
    r.After = SpinEdit3->value();
    r.Before = SpinEdit2->value();
    r.KSteps = SpinEdit4->value();
    r.RecalcSpectrum = CheckBox4->isChecked();
    r.RandomizeNN = CheckBox2->isChecked();
    return r;
}

// Runs for the OK button and for each timer tick. The message carries this window as its
// parameter, from which the ReadRandomLbcWindow hook gets the request, so the values are those set
// when the message is handled.
void TTQV_Random_LBC::BitBtn1Click()
{
    const auto forms = platform::ApplicationForms();
    if (!forms.empty()) forms.front()->Perform(platform::WM_RANDOM_LBC_TEST, 0, platform::LParamOfForm(this));
}

void TTQV_Random_LBC::CheckBox3Click()
{
    // 180 of 255 is an opacity of about 0.71.
    setWindowOpacity(CheckBox3->isChecked() ? 180.0 / 255.0 : 1.0);
}

void TTQV_Random_LBC::PageControl1Change()
{
    CheckBox2->setEnabled(PageControl1->currentIndex() == 1);
}

void TTQV_Random_LBC::SpinEdit6Change()
{
    Timer1->SetInterval(SpinEdit6->value());
}

void TTQV_Random_LBC::SpeedButton1Click()
{
    Timer1->SetEnabled(SpeedButton1->isChecked());
}

// --- Info ---

TWW_Current_Info::TWW_Current_Info()
{
    setWindowTitle("Info");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* root = new QVBoxLayout(this);
    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet("background-color: white");
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    Panel1->setFont(bold);
    Panel3 = Named(new QLabel(this), "Panel3");
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("TZ");
    SpeedButton1->setToolTip("Exchange location");
    root->addWidget(Panel1);
    root->addWidget(Row(this, {SpeedButton1, Panel3}));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

// Shows the zone name and the local time of Moment. The line stays empty without a zone history,
// for the marker 1e10, or when the zone gives no offset.
void TWW_Current_Info::UpdateZoneLine()
{
    Panel3->clear();
    if (!ZoneHistory || Moment == 1e10) return;
    // The fallback -1000 lies far outside real zone offsets, so getting it back means that no
    // offset was found for the moment.
    const double offset = ZoneHistory->OffsetAtT(Moment, -1000);
    if (offset == -1000) return;
    // The weekday follows in capitals.
    Panel3->setText(
        QString::fromStdString(ZoneHistory->Name + "  " + FormatDateTimeText(1, true, Moment, offset)));
}

void TWW_Current_Info::SpeedButton1Click()
{
    platform::FileDialogOptions options;
    options.filter = "Time Zones|*.tz";
    // The start folder is a convenience: if the program path can not be formed, the dialog opens
    // without one.
    try {
        options.initialDir = ProgramPath(ProgramFolder()).string();
    } catch (const std::exception&) {
    }
    const auto file = platform::OpenFileName(options);
    if (!file) return;
    // The file is read into a new object that replaces ZoneHistory only after success, so a
    // damaged file leaves the former zone in use. An exception and a false result lead to the same
    // message.
    auto zone = std::make_unique<T_TZ>();
    bool read = false;
    try {
        read = zone->LoadFromFile(*file);
    } catch (const std::exception&) {
    }
    if (!read) {
        platform::ShowMessage("Can not read the time zone file " + *file);
        return;
    }
    // The zone line is not rewritten here; it takes the new zone with the next ShowCursor.
    ZoneHistory = std::move(zone);
}

void TWW_Current_Info::ShowCursor(const std::string& Text, double T)
{
    Panel1->setText(QString::fromStdString(Text));
    // A hidden window takes just the text. Moment and the zone line keep their last values until a
    // call comes while the window is visible.
    if (!isVisible()) return;
    Moment = T;
    UpdateZoneLine();
    update();
}

// --- the main window's commands ---

namespace {

// Opens the Time Frame window and then brings the session in line with the series. The user's
// refusal to close the strategies stops the command before anything is changed.
void TimeFrameCommand()
{
    TMainWindowSteps* main = ProgramMainWindow();
    TAnalysisSession* session = ProgramSession();
    if (!main || !session || !session->FindDynamic) return;
    TFindDynamic& series = *session->FindDynamic;
    // 1.
    if (!main->ConfirmCloseStrategies()) return;
    // 2.
    auto* window = static_cast<TSS_IntervalN*>(platform::FindFormOfClass("TSS_IntervalN"));
    if (window) {
        // Series must be set before the modal run, because FormShow reads it when the window
        // appears. The modal result is not used: the window changes the series directly, so the
        // steps below run however it was closed.
        window->Series = &series;
        window->move(QCursor::pos());
        platform::RunModal(*window);
    }
    // 3.
    main->ApplySecurityProfile();
    session->ReleaseData(1);
    main->CloseModelsAndStrategies();
    // The ends or the step may have changed, so the table must count as not computed before the
    // view is rebuilt.
    series.TableComputed = false;
    // "Maximize viewed interval".
    MaximiseView(session->View, series, session->ViewHistory);
    main->RepaintChartBoxes();
    main->ProcessPendingMessages();
    main->RepaintChartBoxes();
    session->ReleaseData(1);
    // 4. The process's folder is not changed: every file is named from the program folder.
    TViewedInterval& view = session->View;
    // The view covers all records, counted from 1 with the last one included: 500 records give 1
    // to 500. The times are set with the indices so that both describe the same span.
    view.ViewFirstIdx = 1;
    view.ViewLastIdx = GlobalBarCount;
    view.ViewTMin = series.TMin;
    view.ViewTMax = series.TMax;
    // 5. The main window's LBC line and status panels follow; no window message is sent.
    session->PlaceLbcAtPercent(85.0, TLbcNotice::ViewsOnly);
}

void RandomLbcCommand()
{
    TMainWindowView* main = ProgramMainWindow();
    if (!main) return;
    // Each call makes another window that is not modal, with its own timer. Nothing here keeps the
    // pointer, as the window deletes itself on closing. All of them write the same settings
    // section, so the one closed last decides the stored values.
    auto* window = new TTQV_Random_LBC;
    window->setFont(main->Window().font());
    window->show();
}

void CurrentInformationCommand()
{
    if (auto* info = platform::FindFormOfClass("TWW_Current_Info")) {
        info->show();
        info->raise();
    }
}

} // namespace

void InstallTimeFrameWindows()
{
    // TimeFrameCommand casts the form found under this name to TSS_IntervalN without a check, so
    // the name and the class made here must stay together. The LBC window needs no entry, since
    // its command creates it directly.
    platform::RegisterFormClass("TSS_IntervalN", [] { return new TSS_IntervalN; });
    platform::RegisterFormClass("TWW_Current_Info", [] { return new TWW_Current_Info; });
    RegisterMainCommand("SpeedButton12Click", TimeFrameCommand,
                        [] { return ProgramMainWindow() != nullptr; });
    RegisterMainCommand("SetRandomLBC1Click", RandomLbcCommand,
                        [] { return ProgramMainWindow() != nullptr; });
    RegisterMainCommand("CurrentInformation1Click", CurrentInformationCommand,
                        [] { return platform::FindFormOfClass("TWW_Current_Info") != nullptr; });
    // Cursor news is dropped when there is no Info window, so callers need not check for one.
    ProgramWindowHooks().ShowCursorInfo = [](const std::string& Text, double Moment) {
        if (auto* info = dynamic_cast<TWW_Current_Info*>(platform::FindFormOfClass("TWW_Current_Info")))
            info->ShowCursor(Text, Moment);
    };
    // The type is checked because the parameter is just a number standing for a form. If it is not
    // an LBC window, the result is false and Request stays untouched.
    ProgramWindowHooks().ReadRandomLbcWindow = [](platform::LParam Window, RandomLbcRequest& Request) {
        auto* window = dynamic_cast<TTQV_Random_LBC*>(platform::FormOfLParam(Window));
        if (!window) return false;
        Request = window->Request();
        return true;
    };
}

} // namespace qv
