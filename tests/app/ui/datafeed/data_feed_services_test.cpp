// The Data Feeding window in the main window: attached at the first showing, its state and the
// status-bar lamp's toggle.
#include "app/ui/datafeed/data_feed_services.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DataFeedServicesTest : public mainwindowtest::MainWindowFixture
{
};

TEST_F(DataFeedServicesTest, TheMainWindowAttachesTheFeedAndTogglesIt)
{
    qv::InstallDataFeedServices();
    ASSERT_TRUE(platform::FormClassRegistered("TWW_DataFeed"));
    auto* feed = static_cast<qv::TWW_DataFeed*>(platform::CreateFormOfClass("TWW_DataFeed"));
    ASSERT_EQ(qv::DataFeedWindow(), feed);
    // The status step would copy the frame into the history at its own pace: the test steps by hand.
    feed->Timer1->SetEnabled(false);
    qv::TForm1& form = Shown();
    qv::TTime_Set& history = form.Session.FindDynamic->TimeSet;
    EXPECT_EQ(feed->Series, &history);
    feed->SetStatusPanelText("Downloading...");
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Downloading...");
    EXPECT_TRUE(std::filesystem::exists(qv::DataFeedTempFile("eSignal_command.inf")));

    const auto& services = qv::ProgramDataFeedHooks();
    EXPECT_EQ(services.DataFeedState(), 0);
    // The end of the first showing gives the frame the history's own feed settings: none.
    services.StartDataFeed(form.Session);
    EXPECT_FALSE(services.DataFeedHasSymbol());
    qv::TDataFeed_Info info;
    info.Kind = 2;
    info.Symbol = "IBM";
    feed->FFr_DF1->SetSettings(info);
    EXPECT_TRUE(services.DataFeedHasSymbol());
    services.ToggleDataFeed(form.Session);
    EXPECT_TRUE(feed->Active());
    EXPECT_EQ(services.DataFeedState(), 1);
    services.StopDataFeed(form.Session);
    EXPECT_FALSE(feed->Active());
    EXPECT_EQ(services.DataFeedState(), 0);
}

} // namespace
