/*
 * Fills the main window's table of data-feed services with functions that work on the Data Feeding
 * window. Each one asks DataFeedWindow again when it is called, and does nothing or reports "no"
 * when there is none. ConnectDataFeed gives the window pointers into the session and the main
 * window, so both must outlive their use there.
 */
#include "app/ui/datafeed/data_feed_services.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "prices/pricesource/price_source_info.hpp"
#include "prices/sources/price_sources.hpp"

#include <QToolButton>

namespace qv {

namespace {

constexpr int FeedStatusPanel = 4;

} // namespace

void InstallDataFeedServices()
{
    RegisterDataFeedWindow();
    DataFeedHooks& services = ProgramDataFeedHooks();
    services.ConnectDataFeed = [](TAnalysisSession& Session, TMainWindowView& Main) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (!feed || !Session.FindDynamic) return;
        feed->Series = &Session.FindDynamic->TimeSet;
        // The two lambdas copy this pointer; capturing the parameter Main by reference would tie
        // them to this call.
        TMainWindowView* main = &Main;
        feed->StatusPanelText = [main] { return main->StatusPanelText(FeedStatusPanel); };
        feed->SetStatusPanelText = [main](const std::string& Text) {
            main->SetStatusPanelText(FeedStatusPanel, Text);
        };
        feed->WriteStartupFiles();
    };
    services.StartDataFeed = [](TAnalysisSession& Session) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (feed && Session.FindDynamic) feed->FFr_DF1->SetSettings(Session.FindDynamic->TimeSet.DataFeeding);
    };
    services.StopDataFeed = [](TAnalysisSession&) {
        if (TWW_DataFeed* feed = DataFeedWindow()) feed->StopFeed();
    };
    services.DataFeedState = [] {
        const TWW_DataFeed* feed = DataFeedWindow();
        // An active window still counts as not feeding while LastCount is negative.
        return feed && feed->Active() && feed->LastCount >= 0 ? 1 : 0;
    };
    services.DataFeedHasSymbol = [] {
        const TWW_DataFeed* feed = DataFeedWindow();
        if (!feed) return false;
        TDataFeed_Info info;
        // The symbol comes from the frame's present settings, not from those stored with the
        // history.
        feed->FFr_DF1->GetSettings(info);
        return info.Kind == 2 && !info.Symbol.empty();
    };
    services.ToggleDataFeed = [](TAnalysisSession&) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (!feed) return;
        (feed->Active() ? feed->SpeedButton2 : feed->SpeedButton1)->setChecked(true);
        // SpeedButton1Click serves both directions: the button of the wanted state is ticked
        // first, and the same handler then runs even when that was SpeedButton2.
        feed->SpeedButton1Click();
    };
    services.MergeFedBars = [](TAnalysisSession& Session, int Kind) {
        if (!Session.FindDynamic) return;
        TTime_Set& history = Session.FindDynamic->TimeSet;
        // Both kinds stop at the series' TMax; any other kind merges nothing, and kind 2 also
        // needs a downloader.
        const double upTo = Session.FindDynamic->TMax;
        if (Kind == 1) {
            RefreshFromSource(history, history.DataFeeding, upTo);
        } else if (Kind == 2) {
            const TWW_DataFeed* feed = DataFeedWindow();
            if (feed && feed->Downloader) UpdateFromEsignal(history, *feed->Downloader, upTo);
        }
    };
}

} // namespace qv
