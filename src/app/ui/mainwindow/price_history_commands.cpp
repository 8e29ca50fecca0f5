// The main window's road of a new price history (the Open File manager, the grid sized to the
// history, the astro series re-allocated, the default indicators, the model windows closed, the LBC
// placed) and the commands that set or move the LBC.
#include "app/history/history_grid.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/portfolio/portfolio_report.hpp"
#include "app/startup/current_chart.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "core/time/time_zone.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/events/price_events.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>

namespace qv {

namespace {

constexpr const char* CloseStrategiesQuestion = "Do you want to close strategies?";
// WParam of 1374 and 1349 after the LBC moved: the LBC or the view changed.

using platform::U;

} // namespace

void TForm1::CreateLbcProfile()
{
    Session.MakeLbcProfile();
}

void TForm1::FreeLbcProfile()
{
    Session.FreeLbcProfile();
}

// Answers true without a question when the column holds no panel and no model window is open. A No
// gives false and leaves everything as it was. A Yes runs ReleaseData(1); the callers then go on
// to CloseModelsAndStrategies themselves, after the file manager has run.
bool TForm1::ConfirmCloseStrategies()
{
    const QWidget* column = ScrollBoxM1->widget();
    // A scroll area without a content widget counts as having no panels. Direct children are
    // enough to look at, since one of them already shows that the column is not empty.
    const bool panels =
        column != nullptr && !column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    // A model window without a panel in the column closes too: the question names every one.
    if (!panels && OpenModelWindowCaptions().empty()) return true;
    if (platform::MessageBox(CloseModelWindowsQuestion(CloseStrategiesQuestion), "",
                             platform::MessageButtons::YesNo) != platform::mrYes)
        return false;
    Session.ReleaseData(1);
    return true;
}

// The manager works on a local range, and TMin and TMax take it over when it answers true. On
// false this method leaves both alone, so the callers skip AdoptGrid and the grid keeps its size.
bool TForm1::RunPriceFileManager(const std::string& FileName)
{
    TCalcRange range{Session.FindDynamic->TMin, Session.FindDynamic->TMax};
    TOpenPriceFileOptions options;
    // update() queues a paint event and returns at once, so the manager can call this often; Qt
    // may merge several calls into one paint.
    options.RepaintCaller = [this] { PaintBoxM->update(); };
    if (!ExecuteOpenPriceFile(FileName, range, Session.FindDynamic->TimeSet, options)) return false;
    Session.FindDynamic->TMin = range.Begin;
    Session.FindDynamic->TMax = range.End;
    return true;
}

// Re-allocates the series for the range First to Last. Bars goes to SizeBarGrid as one of its
// inputs: OpenProject1Click passes 0, the other callers pass the history's Count().
void TForm1::AdoptGrid(double First, double Last, int Bars)
{
    const TGridSize grid = SizeBarGrid(First, Last, Session.FindDynamic->TimeSet.BarPeriod, Bars);
    // A disabled window takes no mouse or keyboard input, so none of its commands can be started
    // by hand while the arrays are being replaced. Disabling also takes the keyboard focus away,
    // which is why setFocus follows.
    setEnabled(false);
    AllocateBarGrid(*Session.FindDynamic, First, Last, grid.N);
    setEnabled(true);
    setFocus();
}

void TForm1::OpenProject1Click()
{
    if (!ConfirmCloseStrategies()) return;
    if (RunPriceFileManager("")) AdoptGrid(Session.FindDynamic->TMin, Session.FindDynamic->TMax, 0);
    // Also after a cancelled manager: the windows hear that the data changed, and the LBC goes back.
    FinishHistoryChange();
}

// The common end of OpenProject1Click and LoadPortfolioPriceHistory, run whether or not a file was
// loaded. The model windows are closed before AdoptHistory, so that the LBC is placed when the
// windows of the former history are gone.
void TForm1::FinishHistoryChange()
{
    ApplySecurityProfile();
    Session.ReleaseData(1);
    RepaintChartBoxes();
    CloseModelsAndStrategies();
    // The status panels then describe the LBC of this history, not of the one before.
    Session.AdoptHistory(false);
}

// Takes the same road as OpenProject1Click with three differences: it refuses while a model is
// training, it stops the data feed first, and the setting QV_Set_LBC_On_Last_Bar_When_Download
// decides about the LBC.
void TForm1::SpeedButton1Click()
{
    if (AnyModelWindowTraining()) {
        platform::ShowMessage(NeuralNetTrainingMessage);
        return;
    }
    if (!ConfirmCloseStrategies()) return;
    // The feed has to stop before the manager runs, or it could add records to a history that is
    // being replaced. The hook may be empty, and then there is nothing to stop.
    if (const auto& stop = ProgramDataFeedHooks().StopDataFeed) stop(Session);
    // The chart stays hidden until the new history, its grid and its LBC are in place, so it is
    // not painted from a half-changed state. A cancelled manager also reaches the show() at the
    // end.
    PaintBoxM->hide();
    if (RunPriceFileManager(""))
        AdoptGrid(Session.FindDynamic->TMin, Session.FindDynamic->TMax, Session.FindDynamic->TimeSet.Count());
    ApplySecurityProfile();
    Session.ReleaseData(1);
    CloseModelsAndStrategies();
    Session.AdoptHistory(QV_Set_LBC_On_Last_Bar_When_Download);
    ShowFreeMemory();
    PaintBoxM->show();
}

bool TForm1::LoadPortfolioPriceHistory(const std::string& Reference)
{
    // The manager opens the entry at its first activation and closes itself; the entry tells whether
    // it loaded. A manager that never runs the routine answers through its own result.
    auto loaded = std::make_shared<std::optional<bool>>();
    // The hook shares ownership of the loaded flag, so the flag stays valid for as long as either
    // side holds it.
    OpenDialogActivationHook = PortfolioOpenHook(Reference, PortfolioRunOptions.BarsAhead, loaded);
    const bool changed = RunPriceFileManager("");
    // The hook is a variable that outlives this call. Left set, it would act again at the next
    // ordinary opening of the manager.
    OpenDialogActivationHook = nullptr;
    // Three cases: the flag holds true, holds false, or is empty. If the entry stored false while
    // the manager answered true, the result is false and the grid is not adopted; if nothing was
    // stored, the manager's answer counts.
    const bool result = loaded->value_or(changed);
    if (result)
        AdoptGrid(Session.FindDynamic->TMin, Session.FindDynamic->TMax, Session.FindDynamic->TimeSet.Count());
    FinishHistoryChange();
    // FinishHistoryChange repaints before it closes the model windows and places the LBC; this
    // second repaint shows the chart after both.
    RepaintChartBoxes();
    ShowFreeMemory();
    return result;
}

// Here the history is already in the TimeSet, so no manager runs and no question is asked. The LBC
// follows the history's own SetLbcOnLastBar flag instead of the program setting.
void TForm1::AdoptWorksheetHistory()
{
    TTime_Set& history = Session.FindDynamic->TimeSet;
    // An empty history has no first and last bar to take a range from, so the former grid stays;
    // the steps below still run.
    if (history.Count() >= 1) {
        const TGridRange range = WorksheetGridRange(history);
        AdoptGrid(range.First, range.Last, history.Count());
    }
    RecomputeCurrentChart();
    ApplySecurityProfile();
    Session.ReleaseData(1);
    CloseModelsAndStrategies();
    Session.AdoptHistory(history.SetLbcOnLastBar != 0);
    ShowFreeMemory();
}

void TForm1::ApplySecurityProfile()
{
    // The index pointed at a bar of the former history and could lie outside the new one; -1
    // stands for no bar.
    MouseBarIndex = -1;
    Session.ReleaseData(1);
    TTime_Set& history = Session.FindDynamic->TimeSet;
    LoadDefaultIndicators(history);
    const TChartRecord& place = ChartRecords[2];
    history.Latitude = place.Latitude;
    history.Longitude = place.Longitude;
    history.DefaultOffset = DmsToDecimal(place.Zone);
    if (Session.PriceEvents) Session.PriceEvents->Prepare(nullptr);
    SelectFirstSidePage();
    RefreshPortfolioDataList();
    history.BuildBarTimes(Session.FindDynamic->TMax);
    ReleaseFigureButtons();
    Mouse.ReleaseGrabbedFigure();
    StatusBar1->update();
    ShowHistoryCaption();
    // The next step of a new history has the keyboard: Enter calculates.
    if (BitBtn1 && BitBtn1->isEnabled()) BitBtn1->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowHistoryCaption()
{
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    const std::string caption = HistoryCaption(history.SourceName, history.BarPeriod);
    setWindowTitle(U(caption));
    // Qt holds one application name for the whole process, so code that reads it gets the caption
    // of the current history, not a fixed program name.
    QCoreApplication::setApplicationName(U(caption));
}

void TForm1::BitBtn5Click()
{
    std::string message;
    // A successful save is silent; a failed one shows the text that SaveDefaultIndicators left in
    // message.
    if (!SaveDefaultIndicators(Session.FindDynamic->TimeSet, message)) platform::ShowMessage(message);
}

void TForm1::CurrenExchaneTimeZoe1Click()
{
    if (!Session.AlternativeTimeZone) return;
    // TimeZoneOverride is a plain pointer to the zone that Session.AlternativeTimeZone owns. It
    // must be cleared before the reset, or it would point at a destroyed object.
    Session.FindDynamic->TimeSet.TimeZoneOverride = nullptr;
    Session.AlternativeTimeZone.reset();
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TForm1::OtherTimeZone1Click()
{
    platform::FileDialogOptions options;
    options.initialDir = platform::ProgramFolder().string();
    const std::optional<std::string> file = platform::OpenFileName(options);
    if (!file) return;
    // Cleared first, because the assignment below destroys the former zone. A cancelled dialog has
    // returned before this, so it keeps the zone in use.
    Session.FindDynamic->TimeSet.TimeZoneOverride = nullptr;
    Session.AlternativeTimeZone = std::make_unique<T_TZ>();
    try {
        // A false answer and a FileError end alike: the zone is emptied, and it still becomes the
        // override below.
        if (!Session.AlternativeTimeZone->LoadFromFile(*file)) Session.AlternativeTimeZone->Clear();
    } catch (const platform::FileError&) {
        Session.AlternativeTimeZone->Clear(); // unreadable: an empty zone
    }
    Session.FindDynamic->TimeSet.TimeZoneOverride = Session.AlternativeTimeZone.get();
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TForm1::CheckBox6Click()
{
    QV_Use_Fast_Ephemeris = CheckBox6->isChecked();
}

// --- the LBC commands ---

void TForm1::SpeedButton16Click()
{
    Session.PlaceLbcAtLastBar(TLbcNotice::ModelWindowsThenRepaint);
}

void TForm1::SpeedButton15Click()
{
    Session.ShiftLbc(1, TLbcNotice::RepaintThenModelWindows);
}

void TForm1::SpeedButton49Click()
{
    if (!Session.LbcProfile) return;
    // The view moves by a bar together with the LBC, so the price and date shown for the mouse
    // position no longer fit what lies under it.
    MousePrice = EmptyValue;
    StaticTextPricePointer->hide();
    StaticTextDataPointer->hide();
    Session.ShiftLbcAndView(1);
}

void TForm1::SetLbcAtMoment(double T)
{
    Session.PlaceLbc(T, TLbcNotice::ModelWindows);
}

void TForm1::ShowLbcMoment()
{
    if (!Session.LbcProfile) return;
    const std::string text = LbcStatusText(*Session.LbcProfile);
    // An empty text leaves the panel with what it showed before.
    if (!text.empty()) StatusBar1->SetPanelText(1, text);
}

void TForm1::VerifyingPercentChanged()
{
    if (Session.LbcProfile) Session.LbcProfile->UpdateTestBorder();
}

void TForm1::WMUpdateTestBorder(platform::WParam, platform::LParam)
{
    VerifyingPercentChanged();
}

void TForm1::WMLbcPlaced(platform::WParam, platform::LParam)
{
    ShowLbcMoment();
    ShowLbcStatus();
}

void TForm1::BeforeDataFeedRefresh()
{
    // Waiting events are handled while the history is still unchanged, before
    // PrepareHistoryForFeed touches it.
    platform::ProcessPendingEvents();
    PrepareHistoryForFeed(Session.FindDynamic->TimeSet);
}

// The order matters: the history is refreshed first, because the LBC, the view limits and the
// "Last:" text are taken from it. The broadcasts come last, when the window's own state is up to
// date.
void TForm1::AfterDataFeedRefresh(const FeedRefreshBoxes& Boxes)
{
    TTime_Set& history = Session.FindDynamic->TimeSet;
    RefreshHistoryAfterFeed(history, Session.FindDynamic->TMax);
    if (Boxes.SetLbcOnLastBar) SpeedButton16Click();
    // While a figure is held with the mouse the view stays put, so that the chart does not shift
    // under the drag.
    if (Boxes.AutoScale && Mouse.GrabbedFigure == nullptr) {
        const int lastEntry = LastViewBar(history);
        // With 100 bars, a left margin of 80 and a right margin of 10, the view runs from 20 to
        // 110, if lastEntry is at least 110. A left margin of 150 gives -50, which is raised to 1.
        // std::clamp requires lastEntry to be at least 1.
        SetBarAxisView(Session.View, *Session.FindDynamic,
                       std::clamp(history.Count() - Boxes.LeftMargin, 1, lastEntry),
                       std::clamp(history.Count() + Boxes.RightMargin, 1, lastEntry));
    }
    ShowLbcMoment();
    if (!IsEmptyValue(history.LastTime))
        StatusBar1->SetPanelText(
            2, "Last: " + history.DateTimeTextFull(1, true, false, false, false, history.LastTime));
    platform::BroadcastToForms(platform::WM_PRICE_RECORDS_ADDED, 0, 0);
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

} // namespace qv

namespace qv {

// The entries capture this, so the table must not be used after the window is gone.
void TForm1::AddHistoryCommands()
{
    ownCommands_.insert({
        {"OpenProject1Click", [this] { OpenProject1Click(); }},
        {"SpeedButton1Click", [this] { SpeedButton1Click(); }},
        {"BitBtn5Click", [this] { BitBtn5Click(); }},
        {"CurrenExchaneTimeZoe1Click", [this] { CurrenExchaneTimeZoe1Click(); }},
        {"OtherTimeZone1Click", [this] { OtherTimeZone1Click(); }},
        {"SpeedButton15Click", [this] { SpeedButton15Click(); }},
        {"SpeedButton16Click", [this] { SpeedButton16Click(); }},
        {"SpeedButton49Click", [this] { SpeedButton49Click(); }},
    });
    // clicked comes from a user's click, not from setChecked, so setting the box in code does not
    // run the command. The box has already toggled by then, and isChecked gives the new state.
    connect(CheckBox6, &QCheckBox::clicked, this, [this] { RunCommand("CheckBox6Click"); });
}

} // namespace qv
