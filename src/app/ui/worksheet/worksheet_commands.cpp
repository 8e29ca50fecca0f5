/*
 * Carries out the main window's two worksheet commands, saving the current analysis to a container
 * file and opening one in its place. Saving gathers the series, view, objects and strategies into
 * one request and hands it to WriteWorksheet. Opening checks the container, loads the prices,
 * optionally updates them, restores the settings, calculates the table, and then brings back
 * models and strategies. That order matters, because each stage works on what the stages before it
 * left in the shared session and history. Hooks held in function-local statics let other code
 * supply the events model and the script runner.
 */
#include "app/ui/worksheet/worksheet_commands.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/options/objects_in_use.hpp"
#include "app/session/analysis_session.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/useobjects/use_objects_window.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "pricefiles/open/open_downloads.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "pricefiles/ui/feeds/clipboard_import_window.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "prices/feeds/esignal_service.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"
#include "prices/worksheet/task_file.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

std::string WithoutFolder(const std::string& File)
{
    return std::filesystem::path(File).filename().string();
}

// The Data Feeding window's real-time view controls, and back (its margins shown only with "Auto
// scale").
RealTimeViewSettings RealTimeViewOf(const TWW_DataFeed& Feed)
{
    // Saving stores these values in the worksheet; opening uses them as the starting values that
    // the worksheet's record may change.
    RealTimeViewSettings v;
    v.Interval = Feed.SpinEdit1->value();
    v.LbcOnLastBar = Feed.CheckBox_LBC_Last_Bar->isChecked();
    v.AutoScale = Feed.CheckBox1->isChecked();
    v.LeftMargin = Feed.SpinEdit2->value();
    v.RightMargin = Feed.SpinEdit3->value();
    return v;
}

void ShowRealTimeView(TWW_DataFeed& Feed, const RealTimeViewSettings& V)
{
    Feed.SpinEdit1->setValue(V.Interval);
    Feed.CheckBox_LBC_Last_Bar->setChecked(V.LbcOnLastBar);
    Feed.CheckBox1->setChecked(V.AutoScale);
    Feed.SpinEdit2->setValue(V.LeftMargin);
    Feed.SpinEdit3->setValue(V.RightMargin);
    Feed.GroupBox4->setVisible(V.AutoScale);
}

// Gives null both when there is no such window and when the form found is of another type, so
// callers test the result.
TUUQV_UseObj* ObjectsWindow()
{
    return dynamic_cast<TUUQV_UseObj*>(platform::FindFormOfClass("TUUQV_UseObj"));
}

// The script when it is an existing file inside the folder "Solutions", else empty.
std::string ScriptInSolutions(const std::string& Script)
{
    std::error_code ec;
    const std::string folder = ProgramFolderOnDisk("Solutions");
    if (Script.empty() || folder.empty()) return {};
    std::filesystem::path file = Script;
    // A bare name such as "a.qv" is looked up in "Solutions", not in the current directory of the
    // process.
    if (file.is_relative()) file = std::filesystem::path(folder) / file;
    // Links and ".." are resolved before the comparison, so the test below sees where the file
    // really lies. If this call fails it returns an empty path, which is_regular_file rejects even
    // though the next call resets ec.
    const auto canonical = std::filesystem::weakly_canonical(file, ec);
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || !std::filesystem::is_regular_file(canonical, ec)) return {};
    // With the root "/p/Solutions", the file "/p/Solutions/x/a.qv" gives "x/a.qv" and is accepted,
    // while "/p/a.qv" gives "../a.qv" and is refused.
    const auto relative = canonical.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return {};
    return canonical.string();
}

// Both callbacks look up the hooks, main window and session when they run, so the hooks may be
// filled in after this registration.
void RegisterEventsModelKind()
{
    WorksheetModelKind kind;
    kind.Prefix = "ZUR_MODEL_LMD";
    kind.Windows = [] {
        std::vector<WorksheetWindowWriter> writers;
        const EventsModelWorksheetHooks& hooks = EventsModelWorksheet();
        TMainWindowSteps* main = ProgramMainWindow();
        TAnalysisSession* session = ProgramSession();
        // Gives one writer when the hook reports the model on the main chart, otherwise none, so
        // no record is announced for a model that is not there.
        if (main && session && hooks.OnMainChart && hooks.Write && hooks.OnMainChart(*session, *main))
            writers.push_back([](const WorksheetFiles& Files) {
                // The writer runs later than the check above, so the window and session are looked
                // up again instead of being captured.
                if (TMainWindowSteps* window = ProgramMainWindow(); window && ProgramSession())
                    EventsModelWorksheet().Write(*ProgramSession(), *window, Files[0]);
            });
        return writers;
    };
    kind.Open = [](const WorksheetFiles& Files, WorksheetOpening&) {
        const EventsModelWorksheetHooks& hooks = EventsModelWorksheet();
        TMainWindowSteps* main = ProgramMainWindow();
        if (main && ProgramSession() && hooks.Open) hooks.Open(*ProgramSession(), *main, Files[0]);
    };
    RegisterWorksheetModelKind(std::move(kind));
}

// The status bar's "Last:" panel for the history now open.
void ShowLastBarStatus(TAnalysisSession& Session, TMainWindowSteps& Main)
{
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    // Without a last time the panel keeps its former text.
    if (!IsEmptyValue(history.LastTime))
        Main.SetStatusPanelText(
            2, "Last: " + history.DateTimeTextFull(1, true, false, false, false, history.LastTime));
}

// Step 18 of an opening and what is also done after a cancelled file window.
void ShowOpeningStatus(TAnalysisSession& Session, TMainWindowSteps& Main)
{
    Main.ShowLbcMoment();
    Main.ShowLbcStatus();
    ShowLastBarStatus(Session, Main);
}

// OpenWorksheet calls this on each of its ways out, cancelled and failed ones included, so the
// status bar and warnings agree with whichever history is then open.
void FinishOpening(TMainWindowSteps& Main)
{
    Main.ShowLbcStatus();
    Main.ShowPriceHistoryWarnings();
    Main.RepaintStatusBar();
}

// The automatic update from the worksheet's data source.
void UpdateFromSource(TAnalysisSession& Session, TMainWindowSteps& Main, TWTSK_Process& Process)
{
    TTime_Set& history = Session.FindDynamic->TimeSet;
    // Leaving a case early skips the rest of that update, not the repaint after the switch. Kinds
    // without a case leave the bars as the worksheet stored them.
    switch (history.DataFeeding.Kind) {
    case 1: {
        std::string message;
        ReloadFromFile(history, history.DataFeeding, nullptr, history.Count() > 0, EmptyValue, &message);
        if (!message.empty()) platform::ShowMessage(message);
        break;
    }
    case 2: {
        // The Data Feeding window downloads the history (eSignal answers "not available on this
        // system" here, and nothing is read).
        TWW_DataFeed* feed = DataFeedWindow();
        if (!feed) break;
        feed->BitBtn1->show();
        feed->FFr_DF1->SetSettings(history.DataFeeding);
        feed->Series = &history;
        feed->show();
        Process.Step("Running Data Manager System");
        feed->RecreateDownloader();
        Process.Step("Update price history");
        const std::string name = feed->DownloadHistory(0);
        feed->BitBtn1->hide();
        feed->close();
        // Without a service on this system the user learns why nothing came.
        if (name.empty() && MakeEsignalService()->GetConnectionState() < 0)
            platform::ShowMessage(EsignalNotAvailableText);
        // An empty name means that nothing was downloaded, so the history is not touched.
        if (name.empty()) break;
        history.CheckPriceHistory();
        // The marker is not a file name: it says that the lines are in the window's DownloadList.
        // LoadFromTextFile then gets an empty name and the list; otherwise it gets the name and a
        // null list.
        const bool list = name == DownloadListMarker;
        LoadFromTextFile(history, list ? std::string() : name, list ? &feed->DownloadList : nullptr, false,
                         -1, history.IsIntraday() ? 3 : 0, 5, false, nullptr);
        Main.RepaintChartBoxes();
        history.CheckPriceHistory();
        break;
    }
    case 6: {
        // From the clipboard: the pasted lines through the price-file window into a new series, then
        // that series' text into the history.
        TFF_Open7_Clip clip;
        // Bars are counted from 1, so Bar(Count()) is the last one. Its time is in units of 36525
        // days; a time of 1.0 gives 36525 + 2415020.5 - 5 = 2451540.5, rounded down to Julian day
        // 2451540, five days before the bar's own day. An empty history keeps the picker's default
        // date.
        if (history.Count() > 0)
            clip.DateTimePicker1->setDate(QDate::fromJulianDay(static_cast<qint64>(
                std::floor(history.Bar(history.Count())->Time * 36525.0 + 2415020.5 - 5))));
        if (clip.ShowModal() != platform::mrOk) break;
        const std::vector<std::string> pasted = clip.Lines();
        // Up to the load from f128.txt the history is not written to, so cancelling, pasting
        // nothing or failing to write the file leaves its bars as they were.
        if (pasted.empty()) break;
        const auto clipboardFile = DownloadFilePath(ClipboardDownloadFile);
        if (!WriteDownloadFile(clipboardFile, pasted)) break;
        // The pasted lines go into a separate series with the history's bar period, so the
        // price-file window never works on the history itself. The max keeps the capacity at 1 or
        // more if BarCapacity is 0 or negative.
        TTime_Set fresh(std::max(1, BarCapacity), history.BarPeriod);
        TCalcRange range{Session.FindDynamic->TMin, Session.FindDynamic->TMax};
        if (!ExecuteOpenPriceFile(clipboardFile.string(), range, fresh)) break;
        const std::string f128 = DownloadFilePath("f128.txt").string();
        SaveToTextFile(fresh, f128, 0, false, true);
        history.CheckPriceHistory();
        LoadFromTextFile(history, f128, nullptr, false, -1, history.IsIntraday() ? 3 : 0, 5, false, nullptr);
        history.CheckPriceHistory();
        break;
    }
    default:
        break;
    }
    Main.RepaintChartBoxes();
}

} // namespace

EventsModelWorksheetHooks& EventsModelWorksheet()
{
    // Callers share this one object through the reference, and whoever provides the events model
    // fills it in. It is created on first use, so the start-up order of other statics does not
    // matter.
    static EventsModelWorksheetHooks hooks;
    return hooks;
}

std::function<void(const std::string&)>& WorksheetScriptRunner()
{
    // Empty until something is assigned through the reference; OpenWorksheet tests for that and
    // then skips the script step.
    static std::function<void(const std::string&)> runner;
    return runner;
}

std::string RunScriptQuestion(const std::string& Script)
{
    return "Run the scenario script " + Script + " that this worksheet names?";
}

// The dialog has already stored the accepted fields in the history when the request is built, so
// the container records the new values. Cancelling the dialog ends the command before anything is
// written.
void SaveWorksheet(TAnalysisSession& Session, TMainWindowSteps& Main)
{
    TTime_Set& history = Session.FindDynamic->TimeSet;
    if (!ExecuteSaveTaskDialog(history)) return;
    const std::string file = history.TaskFile;

    WorksheetSaveRequest request;
    request.Series = &history;
    request.FileName = file;
    // An index of -1 for no choice would turn into 255 in the unsigned byte, so negative values
    // are raised to 0 first.
    request.ViewTime = static_cast<std::uint8_t>(std::max(0, Main.ViewTimeIndex()));
    // The chart's moment counts as natal data only when it differs from the moment the chart had
    // at program start.
    request.WithNatal = ChartRecords[0].T != Main.ChartZeroMomentAtStart();
    request.Lbc = Session.LbcProfile ? Session.LbcProfile->GetLBC() : EmptyValue;
    if (const TWW_DataFeed* feed = DataFeedWindow()) request.RealTimeView = RealTimeViewOf(*feed);
    if (const TUUQV_UseObj* objects = ObjectsWindow()) {
        request.Objects.Asteroids = objects->CheckBox1->isChecked();
        request.Objects.EclipsePoints = objects->CheckBox2->isChecked();
    }
    request.Objects.PlanetaryHours = PlanetaryHoursOption;
    request.Objects.LunarDays = LunarDaysOption;
    request.View = Session.View;
    request.Strategies = &ProgramStrategyTable();

    // The whole container is built and written while the main window is disabled, so no model window
    // can close while its record is written.
    std::string failure;
    {
        // The inner block ends the progress window's life before any message box is shown; this
        // window stays on top and could cover the message.
        TWTSK_Process process;
        process.setWindowTitle(QStringLiteral("Writing QV worksheet"));
        process.setFont(Main.Window().font());
        process.Step("Writing QV worksheet");
        process.show();
        // The lambda refers to the local progress window, so request.Step must not be called once
        // this block has ended.
        request.Step = [&process](const std::string& Text) { process.Step(Text); };
        Main.Window().setEnabled(false);
        failure = WriteWorksheet(request);
        // Enabled again before the result is examined, so both the failure and the success message
        // find a usable main window.
        Main.Window().setEnabled(true);
    }
    // On failure the last worksheet name and the caption stay as they were; only the task fields
    // accepted in the dialog have changed.
    if (!failure.empty()) {
        platform::MessageBox(CannotSaveWorksheetMessage(file) + "\r\n" + failure, "");
        return;
    }
    Main.SetLastWorksheetName(file);
    // The analysis is now the worksheet's, known by its name as after opening it.
    history.SourceName = WithoutFolder(file);
    Main.ShowHistoryCaption();
    std::string saved = "QV Worksheet " + file + " saved!";
    const std::vector<std::string> left = OpenWindowsNotKeptInWorksheets();
    if (!left.empty()) {
        saved += "\r\n\r\nA worksheet does not keep these open windows; save their models on their own:";
        for (const std::string& caption : left)
            saved += "\r\n  " + caption;
    }
    platform::MessageBox(saved, "");
}

// Collects the captions of visible model windows whose class the worksheet does not keep. A window
// counts as a model if its class has a registered kind or is one of the hand-built classes; other
// forms are passed over.
std::vector<std::string> OpenWindowsNotKeptInWorksheets()
{
    std::vector<std::string> captions;
    for (platform::Form* f : platform::AllForms()) {
        if (!f->isVisible()) continue;
        const std::string name = platform::FormClassName(*f);
        if (!FindModelKind(name) && !IsHandBuiltModelWindowClass(name)) continue;
        // A predictor window that is already closing can still be visible, and the user could no
        // longer save its model, so it is not reported.
        if (const auto* model = dynamic_cast<const TPredictorForm*>(f); model && model->Closing) continue;
        if (!WorksheetKeepsWindowClass(name)) captions.push_back(platform::FromUnicode(f->windowTitle()));
    }
    return captions;
}

// Nothing of the current analysis is replaced until the user has chosen a file and CheckWorksheet
// has accepted it. An automatic update takes precedence over the browser's choice of last bars,
// which is then ignored. A broken calculation ends the opening with the history and settings
// already replaced.
void OpenWorksheet(TAnalysisSession& Session, TMainWindowSteps& Main)
{
    TFindDynamic& series = *Session.FindDynamic;
    TTime_Set& history = series.TimeSet;
    WorksheetOpening opening;
    opening.Session = &Session;
    opening.Main = &Main;

    TWWTSK_Dowload browser;
    browser.move(QCursor::pos());
    PrepareWorksheetBrowser(browser, "*.wqv;", ProgramFolderOnDisk(WorksheetFolder));
    if (platform::RunModal(browser) != platform::mrOk || browser.FileName.empty()) {
        FinishOpening(Main);
        return;
    }
    const std::string file = browser.FileName;

    // The whole container is checked before anything is replaced.
    TMultiFile container;
    // Besides the verdict, this leaves the content in the container, from which the prices,
    // indicators, view, objects, models and strategies are read below.
    if (const std::string why = CheckWorksheet(file, container); !why.empty()) {
        platform::ShowMessage(why);
        FinishOpening(Main);
        return;
    }

    // 2.-3.
    ReleaseKeepOpen();
    // The feed is stopped before the history is replaced, so it does not go on adding bars to a
    // series that is being loaded.
    if (const auto& stop = ProgramDataFeedHooks().StopDataFeed) stop(Session);
    if (platform::Form* view = platform::FindFormOfClass("TSS_S13_QV"); view && view->isVisible())
        view->close();

    // 4.-6. The price part.
    TWTSK_Process process;
    process.setWindowTitle(QString::fromStdString("Downloading " + WithoutFolder(file)));
    process.setFont(Main.Window().font());
    process.show();
    opening.Step = [&process](const std::string& Text) { process.Step(Text); };
    TWW_DataFeed* feed = DataFeedWindow();
    // Step lets pending events run, so this timer could fire in the middle of the load. It is
    // started again before the result is tested, and a failed load therefore does not leave it
    // off.
    if (feed) feed->Timer1->SetEnabled(false);
    // Two monitors keep the texts apart: the load's steps go to the first panel, and the finer
    // line texts to the second.
    WorkMonitor steps;
    steps.onText = [&process](const std::string& Text) { process.Step(Text); };
    WorkMonitor lines;
    lines.onText = [&process](const std::string& Text) {
        process.Panel2->setText(QString::fromStdString(Text));
    };
    const bool loaded = LoadTaskFile(history, container, file, &steps, false, &lines) == TaskFileLoaded;
    if (feed) feed->Timer1->SetEnabled(true);
    if (!loaded) {
        process.close();
        FinishOpening(Main);
        return;
    }
    history.SourceFile = WithoutFolder(file);
    history.SourceName = WithoutFolder(file);
    if (feed) feed->FFr_DF1->SetSettings(history.DataFeeding);
    Main.RepaintChartBoxes();

    // 7.-8. The automatic update, or only the last bars kept.
    if (history.DoAutoUpdate != 0)
        UpdateFromSource(Session, Main, process);
    else if (browser.ComboBox1->currentIndex() == 1)
        opening.BarsDropped = KeepWorksheetLastBars(history, browser.SpinEdit1->value()) > 0;

    // 9.-10. The grid and LBC over the history, then its indicators over the updated bars.
    Main.AdoptWorksheetHistory();
    process.Step("Calculate indicators");
    // The record's lines are joined into one text and read as an INI file in memory, so no
    // temporary file is needed. This follows the price update, so the indicators belong to the
    // final bars.
    if (const auto* indicators = container.RecordLines(TaskRecordIndicators)) {
        std::string text;
        for (const std::string& line : *indicators)
            text += line + "\r\n";
        LoadIndicatorProfile(history, TSpecIniFile(platform::IniFile::InMemory{}, text));
    }

    // 11.-13. The real-time view, the LBC and axis, the objects in use and the view.
    if (TWW_DataFeed* feed = DataFeedWindow()) {
        // Starts from the controls' present values; if the record cannot be read they are not
        // touched.
        RealTimeViewSettings view = RealTimeViewOf(*feed);
        if (ReadRealTimeViewRecord(container, view)) ShowRealTimeView(*feed, view);
    }
    // The stored border is used only when the worksheet does not ask for the LBC on the last bar;
    // otherwise it would overwrite that position.
    if (history.SetLbcOnLastBar == 0 && Session.LbcProfile) Session.LbcProfile->SetLBC(history.LbcBorder);
    Main.SetViewTimeIndex(history.ViewTime);
    // The index is read back from the main window after being set, so the axis follows the choice
    // the window really took. Index 1 gives axis mode 1, and anything else gives 0.
    Session.View.AxisMode = Main.ViewTimeIndex() == 1 ? 1 : 0;
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    WorksheetObjectsInUse objects;
    TUUQV_UseObj* objectsWindow = ObjectsWindow();
    if (objectsWindow) {
        objects.Asteroids = objectsWindow->CheckBox1->isChecked();
        objects.EclipsePoints = objectsWindow->CheckBox2->isChecked();
    }
    objects.PlanetaryHours = PlanetaryHoursOption;
    objects.LunarDays = LunarDaysOption;
    // The present options are passed in and the result is copied back to the global options and
    // check boxes, so the calculation below and the window use the same choice.
    ReadUseObjectsRecord(container, series, objects, Session.View);
    PlanetaryHoursOption = objects.PlanetaryHours;
    LunarDaysOption = objects.LunarDays;
    if (objectsWindow) {
        objectsWindow->CheckBox1->setChecked(objects.Asteroids);
        objectsWindow->CheckBox2->setChecked(objects.EclipsePoints);
        objectsWindow->CheckBox3->setChecked(objects.PlanetaryHours);
        // Keeps the box's own signal from running its handlers; LunarDaysOption already has the
        // new value. The block ends with this if statement.
        const QSignalBlocker quiet(objectsWindow->CheckBox4);
        objectsWindow->CheckBox4->setChecked(objects.LunarDays);
    }
    // The history and its chart as the worksheet keeps them stand at once, before the table is
    // computed: the progress window steps aside and the chart is painted now.
    process.Step("Calculation ...");
    // Hidden rather than closed, because the same window is shown again for the models and
    // strategies.
    process.hide();
    ShowLastBarStatus(Session, Main);
    Main.RepaintChartBoxes();
    platform::ProcessPendingEvents();

    // 14. "Calculate" with its progress and "Break". Broken off, the worksheet stays open as a broken
    // "Calculate" leaves a history (the chart and 'Click "Calculate"'), without its models, strategies
    // or script.
    Main.Calculate();
    if (!series.TableComputed) {
        process.close();
        Main.SetLastWorksheetName(file);
        ShowOpeningStatus(Session, Main);
        FinishOpening(Main);
        return;
    }

    // 15.-16. The model windows and the strategies.
    process.show();
    OpenWorksheetModels(container, opening);
    // The broadcasts that repaint charts and announce curves are sent only when at least one
    // strategy was loaded.
    if (LoadWorksheetStrategies(container, ProgramStrategyTable(), opening.Step) > 0) {
        platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
        platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    }

    // 17. A script runs only from the folder "Solutions" and only after the user agrees.
    if (const auto& run = WorksheetScriptRunner(); run) {
        const std::string script = ScriptInSolutions(history.RunScenario);
        // The question shows the name without its folder, while the runner gets the resolved full
        // path, the same one that passed the folder test.
        if (!script.empty() && platform::AskYesNo(RunScriptQuestion(WithoutFolder(script)), "")) run(script);
    }

    // 18.-21.
    process.close();
    Main.SetLastWorksheetName(file);
    ShowOpeningStatus(Session, Main);
    FinishOpening(Main);
    const auto& feedState = ProgramDataFeedHooks().DataFeedHasSymbol;
    // The real-time feed starts only for a worksheet with automatic update, with "Run Real Time"
    // ticked in the browser, at least one bar, and a hook that reports a symbol.
    if (feed && history.DoAutoUpdate != 0 && browser.CheckBox1->isChecked() && history.Count() > 0 &&
        feedState && feedState()) {
        feed->SpeedButton1->setChecked(true);
        feed->SpeedButton2->setChecked(false);
        // setChecked changes the look of the two buttons but emits no click, so the handler is
        // called directly.
        feed->SpeedButton1Click();
    }
}

// The commands look up the main window and session at each click and do nothing while either is
// missing, so they can be registered before both exist.
void InstallWorksheetCommands()
{
    RegisterMainCommand("SpeedButton45Click", [] {
        if (TMainWindowSteps* main = ProgramMainWindow(); main && ProgramSession())
            OpenWorksheet(*ProgramSession(), *main);
    });
    RegisterMainCommand("SpeedButton46Click", [] {
        if (TMainWindowSteps* main = ProgramMainWindow(); main && ProgramSession())
            SaveWorksheet(*ProgramSession(), *main);
    });
    RegisterEventsModelKind();
}

} // namespace qv
