// The window messages the main window answers.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/feed_file_choice.hpp"
#include "pricefiles/open/open_price_file.hpp"

#include <QToolButton>

namespace qv {

// Answers the messages that other windows send to the main window. OnMessage looks the number up
// in one shared table and calls the member function found there; several messages lead to the same
// repaint. The handlers pass on to hooks, repaint the two chart boxes, hand the chart's mouse to a
// picture window or take it back, and merge newly fed bars into the history. They return nothing,
// so a result such as that of a dialog is left in a variable. The history's Busy mark keeps one
// bar update from starting inside another.
const std::map<int, TForm1::MessageHandler>& TForm1::MessageTable()
{
    using namespace platform;
    // Built on the first call and shared from then on. std::map keeps the first entry of a
    // repeated key, so a second handler listed for the same message would be dropped without a
    // warning.
    static const std::map<int, MessageHandler> table = {
        {WM_EVENTS_MODEL_CHANGED, &TForm1::WMEventsModelChanged},
        {WM_REPAINT_CHARTS, &TForm1::WMRepaintCharts},
        {WM_STRATEGY_CURVE_ADDED, &TForm1::WMRepaintCharts},
        {WM_OPEN_PRICE_DIALOG, &TForm1::WMOpenPriceDialog},
        {WM_STRATEGY_LIST_CHANGED, &TForm1::WMRepaintCharts},
        {WM_SHOW_BREAK_INSPECTOR, &TForm1::WMShowBreakInspector},
        {WM_MODEL_WINDOWS, &TForm1::WMModelWindows},
        {WM_IGNORED_1375, &TForm1::WMIgnored},
        {WM_EVENT_TEST_REFRESH, &TForm1::WMEventTestRefresh},
        {WM_IGNORED_1377, &TForm1::WMIgnored},
        {WM_ADOPT_EVENTS_CLIPBOARD, &TForm1::WMAdoptEventsClipboard},
        {WM_UPDATE_TEST_BORDER, &TForm1::WMUpdateTestBorder},
        {WM_EDIT_EVENTS_MODEL, &TForm1::WMEditEventsModel},
        {WM_SIDE_PANELS, &TForm1::WMSidePanels},
        {WM_PRICE_RECORDS_ADDED, &TForm1::WMRepaintCharts},
        {WM_DATA_FEED_BARS, &TForm1::WMDataFeedBars},
        {WM_NN_FOR_TARGET, &TForm1::WMNNForTarget},
        {WM_PRICE_INDICATOR, &TForm1::WMPriceIndicator},
        {WM_OPEN_BRADLEY, &TForm1::WMOpenBradley},
        {WM_METRICS_FILE_MISSING, &TForm1::WMMetricsFileMissing},
        {WM_SHOW_EVENTS_CLIPBOARD, &TForm1::WMShowEventsClipboard},
        {WM_CALCULATE_EVENTS, &TForm1::WMCalculateEvents},
        {WM_SCROLL_REPEAT_CHANGED, &TForm1::WMScrollRepeatChanged},
        {WM_LBC_PLACED, &TForm1::WMLbcPlaced},
        {WM_RANDOM_LBC_TEST, &TForm1::WMRandomLbcTest},
        {WM_CLEAR_EVENTS_MODEL, &TForm1::WMClearEventsModel},
        {WM_OPEN_SIMPLE_MODEL, &TForm1::WMOpenSimpleModel},
        {WM_LEVEL_MARK_CHANGED, &TForm1::WMLevelMarkChanged},
        {WM_OPTIONS_CHANGED, &TForm1::WMOptionsChanged},
    };
    return table;
}

void TForm1::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    const auto& table = MessageTable();
    const auto it = table.find(message);
    // A message that isn't in the table is passed over without any effect.
    if (it != table.end()) (this->*(it->second))(wParam, lParam);
}

void TForm1::WMOpenBradley(platform::WParam wParam, platform::LParam)
{
    // Only 100 opens the window; the "Bradley Barometer" command sends that value.
    if (wParam != 100) return;
    if (const auto& open = ProgramWindowHooks().OpenBradleyFromClipboard) open(*this);
}

void TForm1::RepaintChartBoxes()
{
    PaintBoxM->update();
    FlickerFreePaintBox1->update();
}

void TForm1::ShowLbcStatus()
{
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    // A missing profile counts as -1 and so shares the path of "no bar found". Bar 0 takes it too,
    // since nothing would lie before it to train on.
    const int bar = Session.LbcProfile ? Session.LbcProfile->FindLastBarBeforeLBC() : -1;
    if (bar < 1) {
        StatusBar1->SetPanelText(3, "");
        return;
    }
    const int count = history.Count();
    // The bar's index is the size of the training part. With 500 bars and the bound at bar 400 the
    // panel reads " 400 train/100 test (500)".
    StatusBar1->SetPanelText(3, " " + std::to_string(bar) + " train/" + std::to_string(count - bar) +
                                    " test (" + std::to_string(count) + ")");
    StatusBar1->SetPanelText(
        5, " " + history.DateTimeTextFull(0, false, false, true, false, history.Bar(bar)->Time));
}

void TForm1::WMOpenPriceDialog(platform::WParam wParam, platform::LParam)
{
    // Each dialog leaves its outcome in a variable of its own, ZigzagAccepted or FeedFileChosen.
    // Any other wParam opens nothing.
    if (wParam == platform::OPEN_ZIGZAG_DIALOG) {
        ZigzagAccepted = EditZigzagIndicator(font(), ZigzagSettings, nullptr, 0) ? 1.0 : 0.0;
    } else if (wParam == platform::OPEN_PRICE_FILE_DIALOG) {
        TCalcRange range{Session.FindDynamic->TMin, Session.FindDynamic->TMax};
        FeedFileChosen =
            ExecuteOpenPriceFileSimple(range, Session.FindDynamic->TimeSet, STOCK_DIRECTORY, FeedFileChoice);
    }
}

void TForm1::WMModelWindows(platform::WParam wParam, platform::LParam lParam)
{
    // The status is brought up to date for every wParam, including those the switch below has no
    // case for.
    ShowLbcStatus();
    switch (wParam) {
    case platform::MODEL_WINDOWS_RESTACK: {
        const int bottom = RestackServePanels();
        // The box must be at least as tall as the stacked panels, so that the lowest one isn't cut
        // off.
        if (ServePanelBox) ServePanelBox->setMinimumHeight(bottom);
        break;
    }
    case platform::MODEL_WINDOWS_REPAINT:
        RepaintChartBoxes();
        break;
    case platform::MODEL_WINDOWS_TAKE_MOUSE: {
        auto* window = dynamic_cast<TPredictorFormActiveMouse*>(platform::FormOfLParam(lParam));
        // The cast gives null for a null form or one of another type. A window with Tag 1000 or of
        // another form class can't take the chart's mouse either.
        if (!window || window->Tag == 1000 || platform::FormClassName(*window) != "TSS_Pl_Pict10A") break;
        const auto& handlers = ProgramWindowHooks().PictureMouseHandlers;
        // The handlers are fetched into locals and moved over only on success, so a refusal leaves
        // the present ones, and ActiveMouseModel, as they were.
        ChartMouseHandler down, move, up;
        if (!handlers || !handlers(*window, down, move, up)) break;
        ChartMouseDown = std::move(down);
        ChartMouseMove = std::move(move);
        ChartMouseUp = std::move(up);
        ActiveMouseModel = window;
        break;
    }
    case platform::MODEL_WINDOWS_MOUSE_GONE:
        ResetChartMouseHandlers();
        break;
    case platform::MODEL_WINDOWS_RELEASE_TOOLS:
        for (QToolButton* tool : {SpeedButton5, SpeedButton6, SpeedButton100}) {
            // Qt doesn't let the checked button of an exclusive group be unchecked, so the group
            // is dissolved first. It is restored in a second loop, once all three buttons are up.
            tool->setAutoExclusive(false);
            tool->setChecked(false);
        }
        for (QToolButton* tool : {SpeedButton5, SpeedButton6, SpeedButton100})
            tool->setAutoExclusive(true);
        ResetChartMouseHandlers();
        // 0 presses SpeedButton5 and 1 presses SpeedButton6; any other value leaves the three
        // tools up.
        if (lParam == 0) {
            SpeedButton5->setChecked(true);
            // setChecked doesn't emit clicked, so the click handler has to be called by hand.
            SpeedButton5Click();
        } else if (lParam == 1) {
            SpeedButton6->setChecked(true);
            SpeedButton6Click();
        }
        break;
    default:
        break;
    }
}

void TForm1::WMSidePanels(platform::WParam wParam, platform::LParam)
{
    // 1 shows the panels and 0 hides them; other values must not be read as "hide".
    if (wParam != 0 && wParam != 1) return;
    const bool show = wParam == 1;
    Panel2->setVisible(show);
    Panel3->setVisible(show);
    Panel6->setVisible(show);
    FormResize();
}

void TForm1::WMPriceIndicator(platform::WParam, platform::LParam)
{
    if (const auto& preview = ProgramWindowHooks().PreviewIndicator) preview(Session, *this);
}

void TForm1::WMDataFeedBars(platform::WParam, platform::LParam)
{
    // During long work the message is dropped altogether, without even a repaint of the status
    // bar.
    if (platform::BusyGuard::AnyBusy()) return;
    TTime_Set& history = Session.FindDynamic->TimeSet;
    if (!history.Busy) {
        const int kind = history.DataFeeding.Kind;
        const DataFeedHooks& hooks = ProgramDataFeedHooks();
        // Set before the hooks run: if one of them lets messages through, a nested call finds the
        // mark and only repaints the status bar.
        history.Busy = 1;
        if (kind == 1 || kind == 2) {
            if (hooks.BeforeHistoryUpdate) hooks.BeforeHistoryUpdate(Session, *this);
            if (hooks.MergeFedBars) hooks.MergeFedBars(Session, kind);
        }
        // Runs for every feeding kind, while the two hooks above are for kinds 1 and 2.
        if (hooks.AfterHistoryUpdate) hooks.AfterHistoryUpdate(Session);
        // Cleared before the pending events are processed, so a bars message already waiting there
        // can do its own update.
        history.Busy = 0;
        platform::ProcessPendingEvents();
    }
    StatusBar1->update();
}

void TForm1::WMScrollRepeatChanged(platform::WParam, platform::LParam)
{
    Timer5->SetInterval(Mouse_Speed_Screen1);
}

void TForm1::WMLevelMarkChanged(platform::WParam, platform::LParam)
{
    RepaintChartBoxes();
    WriteSiblingLink();
    platform::ProcessPendingEvents();
    platform::ProcessPendingEvents();
    // Message 1616 would tell the sibling program; there is none here (SiblingWindow is 0).
}

} // namespace qv
