#include "app/ui/datafeed/data_feed_services.hpp"

#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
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
    MainWindowServices& services = ProgramMainWindowServices();
    services.ConnectDataFeed = [](TForm1& Form) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (!feed || !Form.FindDynamic) return;
        feed->Series = &Form.FindDynamic->TimeSet;
        TStatusBar* bar = Form.StatusBar1;
        feed->StatusPanelText = [bar] { return bar ? bar->PanelText(FeedStatusPanel) : std::string(); };
        feed->SetStatusPanelText = [bar](const std::string& Text) {
            if (bar) bar->SetPanelText(FeedStatusPanel, Text);
        };
        feed->WriteStartupFiles();
    };
    services.StartDataFeed = [](TForm1& Form) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (feed && Form.FindDynamic) feed->FFr_DF1->SetSettings(Form.FindDynamic->TimeSet.DataFeeding);
    };
    services.StopDataFeed = [](TForm1&) {
        if (TWW_DataFeed* feed = DataFeedWindow()) feed->StopFeed();
    };
    services.DataFeedState = [] {
        const TWW_DataFeed* feed = DataFeedWindow();
        return feed && feed->Active() && feed->LastCount >= 0 ? 1 : 0;
    };
    services.DataFeedHasSymbol = [] {
        const TWW_DataFeed* feed = DataFeedWindow();
        if (!feed) return false;
        TDataFeed_Info info;
        feed->FFr_DF1->GetSettings(info);
        return info.Kind == 2 && !info.Symbol.empty();
    };
    services.ToggleDataFeed = [](TForm1&) {
        TWW_DataFeed* feed = DataFeedWindow();
        if (!feed) return;
        (feed->Active() ? feed->SpeedButton2 : feed->SpeedButton1)->setChecked(true);
        feed->SpeedButton1Click();
    };
    services.MergeFedBars = [](TForm1& Form, int Kind) {
        if (!Form.FindDynamic) return;
        TTime_Set& history = Form.FindDynamic->TimeSet;
        const double upTo = Form.FindDynamic->TMax;
        if (Kind == 1) {
            RefreshFromSource(history, history.DataFeeding, upTo);
        } else if (Kind == 2) {
            const TWW_DataFeed* feed = DataFeedWindow();
            if (feed && feed->Downloader) UpdateFromEsignal(history, *feed->Downloader, upTo);
        }
    };
}

} // namespace qv
