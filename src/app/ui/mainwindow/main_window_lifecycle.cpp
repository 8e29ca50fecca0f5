// The main window's first showing and its closing.
#include "app/options/trader_options.hpp"
#include "app/startup/current_chart.hpp"
#include "app/startup/main_window_files.hpp"
#include "app/startup/startup_services.hpp"
#include "app/style/style_files.hpp"
#include "app/ui/about/about_window.hpp"
#include "app/ui/mainwindow/closing_window.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/analysis_object_hooks.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/strategy_window_hooks.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/dms.hpp"
#include "core/ui/filehelpers/file_helpers.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

namespace qv {

namespace {

// Takes the main window from its first showing to its close. showEvent runs FormShow once, which
// connects the data feed, loads the saved options, recomputes the chart, derives the history's
// place and the view from the event chart, and restores the panel layout. closeEvent lets the
// window go when FormClose returns true, after the user has agreed and the session's objects are
// released. Both paths work on the shared Session, so the order of steps counts: the time range is
// set before the view that copies it. Parts behind hooks may be absent, so a hook is tested before
// it is called.
constexpr double OneDay = 1.0 / 36525.0;

// The code kept in the saved layout: 1 minimised, 2 maximised, 0 normal. Qt's window states are
// flags that can be combined, so a maximised window that is then minimised can carry both;
// minimised is tested first and gives 1.
int WindowStateCode(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized) return 1;
    if (state & Qt::WindowMaximized) return 2;
    return 0;
}

} // namespace

// Spontaneous events come from the window system, as when a minimised window is restored, and
// don't count as a first showing. shown_ is set before FormShow because that method processes
// pending events on its way, and a further show event must not start it again.
void TForm1::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    FormShow();
}

void TForm1::FormShow()
{
    // This reference points into Session.FindDynamic and is used down to step 25, so that object
    // must not be replaced while the method runs.
    TTime_Set& history = Session.FindDynamic->TimeSet;
    // 1. The data feed works on the loaded history and reports in status panel 4.
    if (const auto& connect = ProgramDataFeedHooks().ConnectDataFeed) connect(Session, *this);
    // 2. The info files of the worksheet, temporary and back-testing folders.
    WriteWorkFolderInfo();
    // Failing to write these info files must not stop the start, so the exception ends here. If
    // the first write throws, the second is skipped too.
    try {
        WriteFolderInfoFile(ProgramFolder("Temp"), "Temp Directory");
        WriteFolderInfoFile(ProgramFolder("BT"), "Back Testing Directory");
    } catch (const std::exception&) {
    }
    // 3.
    ApplyFeatureVisibility();
    // 4.
    SpinEditMarkEvents->setValue(MarkEventsSize);
    LoadGlyphLibrary();
    // Hiding the tab keeps its page in the control, so the other pages keep their indexes; the
    // mouse code compares currentIndex() with 0 and 1.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
    SpeedButton22->show();
    MouseMarkerX = -10000;
    // 5.
    setWindowTitle(QString::fromLatin1(MainWindowCaption(BarCapacity)));
    // 6.
    MainPanelHeight = Panel3->height();
    // 7. Coloured events.
    DiagramStyle = 1;
    CheckBox1->setChecked(true);
    // 8.
    LoadLastWorksheetName();
    // 9.
    CrossMarkerX = -10000;
    // 10.
    RecomputeCurrentChart();
    // 11. The astro series over a year from the event chart's moment.
    const TChartRecord& eventChart = ChartRecords[EventChartIndex];
    for (int slot = 0; slot < ChartBodyCount; ++slot)
        Session.FindDynamic->BodyFlags[slot] = 1;
    Session.FindDynamic->TMin = eventChart.T;
    // T counts in units of 36525 days, so 366 * OneDay adds about 0.01002 to it.
    Session.FindDynamic->TMax = eventChart.T + 366 * OneDay;
    // 12. The history stands at the event chart's place.
    history.DefaultOffset = DmsToDecimal(eventChart.Zone);
    history.Latitude = eventChart.Latitude;
    history.Longitude = eventChart.Longitude;
    // 13.
    if (const auto& connect = ProgramStrategyWindowHooks().ConnectStrategyWindow) connect(Session, *this);
    // 14. The knowledge base with its default file.
    const auto& series = ProgramAnalysisObjectHooks().KnowledgeSeries;
    // Without the hook MakeKnowledge gets a null series, and the default file is loaded all the
    // same.
    Session.MakeKnowledge(series ? series(Session) : nullptr).Load();
    // 15. The view: the whole grid and every bar.
    Session.View.ViewTMin = Session.FindDynamic->TMin;
    Session.View.ViewTMax = Session.FindDynamic->TMax;
    Session.View.ViewFirstIdx = 1;
    Session.View.ViewLastIdx = GlobalBarCount;
    Session.View.ViewFirstBar = 1;
    // Count() - 1 is the last index: with 500 bar times the view runs from bar 1 to bar 499. With
    // no bar times it becomes -1, which lies below the first bar.
    Session.View.ViewLastBar = history.BarTimes.Count() - 1;
    Session.PriceMarker = EmptyValue;
    // 16.
    CreateLbcProfile();
    // 17.
    FormResize();
    // 18.
    PanelLayoutFromFile();
    // 19.
    ApplyFeatureVisibility();
    ShowFreeMemory();
    SelectFirstSidePage();
    VerifyingPercent = 0;
    // 20.
    if (Splash) delete Splash.data();
    // 21.
    if (const auto& start = ProgramDataFeedHooks().StartDataFeed) start(Session);
    // 22.
    Timer5->SetInterval(Mouse_Speed_Screen1);
    // 23.
    Rising_Algorithm_Kind = 0;
    // 24.
    MouseMovementCrossHair1->setChecked(CrosshairSetting != 0);
    CheckBox6->setChecked(QV_Use_Fast_Ephemeris);
    // 25.
    TPlanetary_T& planetaryTime = GlobalPlanetaryTime();
    // Needs the place set in step 12. Longitude goes before latitude in this call, and an object
    // that is already loaded keeps what it has.
    if (!planetaryTime.Loaded()) planetaryTime.Initialize(0, history.Longitude, history.Latitude);
    // 26.
    Session.ChartZeroStartMoment = ChartRecords[0].T;
    RefreshCommandStates();
}

void TForm1::LoadAnalysisStyle()
{
    LoadDefaultStyle(CurrentAnalysisStyle);
}

void TForm1::LoadLastWorksheetName()
{
    // The options go straight into chart 0, the event chart and the history, so this must come
    // before chart 0 is computed below.
    LoadTraderOptions(ChartRecords[0], ChartRecords[EventChartIndex], Session.FindDynamic->TimeSet);
    Session.LastWorksheetName = ReadLastWorksheetName();
    for (int k = 0; k < 4; ++k)
        platform::ProcessPendingEvents();
    LoadAnalysisStyle();
    ChartCompute(ChartRecords[0], 0, ProgramChartComputeOptions());
    // Replaces whatever zone the options gave the event chart. FormShow later reads this field, in
    // degrees-minutes-seconds form, to set history.DefaultOffset.
    ChartRecords[EventChartIndex].Zone = DecimalToDms(DefaultExchangeOffset);
    if (const auto& refresh = ProgramStartupServices().RefreshOperatingCharts) refresh();
}

void TForm1::SaveLastWorksheetName()
{
    // Takes the same three objects in the same order as LoadTraderOptions above; a change to one
    // call needs the matching change in the other.
    SaveTraderOptions(ChartRecords[0], ChartRecords[EventChartIndex], Session.FindDynamic->TimeSet);
    WriteLastWorksheetName(Session.LastWorksheetName);
}

void TForm1::PanelLayoutFromFile()
{
    PanelLayout present;
    present.PricePointer = PricePointer1->isChecked();
    present.DataPointer = DataPointer1->isChecked();
    present.Width = width();
    present.Height = height();
    present.Left = x();
    present.Top = y();
    present.WindowState = WindowStateCode(windowState());
    // The window's present pointers, place and state go in, and the layout that comes back is
    // applied as a whole. The three panel flags of present aren't taken from the window; they keep
    // the initial values of PanelLayout.
    const PanelLayout l = ReadPanelLayout(present);
    MainPanael1->setChecked(l.MainPanel);
    AdditionalPanel1->setChecked(l.AdditionalPanel);
    SolutionPanel1->setChecked(l.SolutionPanel);
    PricePointer1->setChecked(l.PricePointer);
    DataPointer1->setChecked(l.DataPointer);
    if (l.WindowState == 2)
        setWindowState(Qt::WindowMaximized);
    else if (l.WindowState == 1)
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);
    // Size and place are applied for a normal window only, since setting them on a maximised or
    // minimised one would work against the state just chosen.
    if (l.WindowState == 0) setGeometry(l.Left, l.Top, l.Width, l.Height);
    Panel3->setVisible(MainPanael1->isChecked());
    Panel6->setVisible(AdditionalPanel1->isChecked());
    SolutionPanel1Click();
}

void TForm1::PanelLayoutToFile()
{
    PanelLayout l;
    l.MainPanel = MainPanael1->isChecked();
    l.AdditionalPanel = AdditionalPanel1->isChecked();
    l.SolutionPanel = SolutionPanel1->isChecked();
    l.PricePointer = PricePointer1->isChecked();
    l.DataPointer = DataPointer1->isChecked();
    // For a maximised or minimised window normalGeometry() gives the place it would return to, so
    // the screen-filling size isn't stored as the normal one.
    const QRect normal = windowState() == Qt::WindowNoState ? geometry() : normalGeometry();
    l.Width = normal.width();
    l.Height = normal.height();
    l.Left = normal.x();
    l.Top = normal.y();
    l.WindowState = WindowStateCode(windowState());
    WritePanelLayout(l);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A window at work refuses to close before anything is asked.
    if (platform::BusyGuard::IsBusy(this) || !FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The main window's close ends the message loop, whatever other windows are open.
    QCoreApplication::exit(0);
}

// Returns true once everything is let go, and false when closing has already begun, a model is
// training or the user declines. The pause is lifted and the options are written before the
// question, so both hold even after No.
bool TForm1::FormClose()
{
    // 1. Closing has begun already.
    if (ClosingFlag) return false;
    // 2. A pause ends.
    Pause1->setChecked(false);
    platform::ProcessPendingEvents();
    // 3. A neural net must stop its training first.
    if (AnyModelWindowTraining()) {
        platform::ShowMessage(NeuralNetTrainingMessage);
        return false;
    }
    // 4.
    SaveLastWorksheetName();
    // 5. The question comes before anything is let go: on No the program goes on as it was.
    if (platform::MessageBox(ExitQuestion, "", platform::MessageButtons::YesNo,
                             platform::MessageIcon::Question) != platform::mrYes)
        return false;
    Session.ReleaseData(1);
    // 7. Every model window closes.
    ReleaseKeepOpen();
    platform::ProcessPendingEvents();
    // The chart's mouse handlers may have been taken from a picture window by
    // MODEL_WINDOWS_TAKE_MOUSE. They are reset before the windows close, so none outlives its
    // window.
    ResetChartMouseHandlers();
    ClearViewHistory();
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL, 0);
    hide();
    // 8.
    ClosingWindow = new TWWQV_Closing;
    ClosingWindow->show();
    // Lets the closing window paint itself before the slower work below occupies the thread.
    platform::ProcessPendingEvents();
    ClosingFlag = true;
    // 9. A changed knowledge base may be saved.
    if (Session.Knowledge) {
        if (Session.Knowledge->Changed &&
            platform::MessageBox(KnowledgeChangedQuestion(Session.Knowledge->FileName), "",
                                 platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Question) == platform::mrYes)
            Session.Knowledge->Save();
        // Runs whether or not the file was saved; after No the changes are gone with the object.
        Session.FreeKnowledge();
    }
    // 10.
    Session.ReleaseData(1);
    // 11.
    FreeLbcProfile();
    // 12.
    PanelLayoutToFile();
    // 13.
    if (const auto& stop = ProgramDataFeedHooks().StopDataFeed) stop(Session);
    // From here on the window takes no more mouse or key input while the rest is released.
    setEnabled(false);
    if (const auto& free = ProgramAnalysisObjectHooks().FreeFigureObjects) free(Session);
    return true;
}

} // namespace qv
