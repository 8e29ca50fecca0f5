// The data-feed settings frame, offscreen.
#include "core/notify/form_messages.hpp"
#include "pricefiles/open/feed_file_choice.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Checks that the settings frame shows a TDataFeed_Info and gives it back. SetSettings fills the
// controls and GetSettings reads them into a second record, so comparing the two finds any field
// lost on the way. The kind chooses the page, the visible parts and what SourceName returns.
// Choosing a file runs through a form message and the global qv::FeedFileChoice, which stand in
// for the main window here.
class DataFeedFrame : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::Application(); }
    // The sender installed by the file test captures a local variable by reference, so it must not
    // outlive that test.
    void TearDown() override { qv::SetFormMessageSender(nullptr); }
};

TEST_F(DataFeedFrame, RoundTripKeepsTheFileSourceAndFallsBackToDaily)
{
    qv::TFFr_DF frame;
    qv::TDataFeed_Info info;
    info.Kind = 2;
    info.Symbol = "$INDU";
    // The code "60" is shown as "1 h"; only known codes are kept, as the "7" further down shows.
    info.Bar = "60";
    info.Amount = 2500;
    info.FromFile.Folder = "/data";
    info.FromFile.FileName = "/data/prices.txt";
    info.FromFile.ColumnOrder = {2, 3, 4, 5, 6, 7, 1};
    info.FurtherFileName = "further.txt";
    frame.SetSettings(info);
    EXPECT_EQ(frame.LabelBarText->text(), "1 h");
    EXPECT_EQ(frame.PanelFileName->text(), "prices.txt");
    // For kind 2 the source is the symbol even though a file name is set as well; for kind 1 it is
    // the full file path.
    EXPECT_EQ(frame.SourceName(), "$INDU");

    qv::TDataFeed_Info back;
    frame.GetSettings(back);
    EXPECT_EQ(back, info);

    info.Bar = "7"; // not a feed code
    // Ten characters over what the symbol box takes, so the tail is cut off at 50.
    info.Symbol = std::string(60, 'A');
    frame.SetSettings(info);
    frame.GetSettings(back);
    EXPECT_EQ(back.Bar, "D");
    EXPECT_EQ(back.Symbol.size(), 50u);
    EXPECT_EQ(frame.LabelBarText->text(), "1 d");

    info.FromFile.FileName.clear();
    frame.SetSettings(info);
    EXPECT_EQ(frame.PanelFileName->text(), "No file");
}

TEST_F(DataFeedFrame, PagesAndBarPanelFollowTheKind)
{
    qv::TFFr_DF frame;
    // isVisible is true only for a widget whose parents are shown too, so without this the panel
    // checks for kind 2 would fail.
    frame.show();
    qv::TDataFeed_Info info;
    int kindChanges = 0;
    frame.OnKindChange = [&] { ++kindChanges; };
    for (int kind : {0, 1, 2, 3, 6}) {
        info.Kind = kind;
        frame.SetSettings(info);
        EXPECT_EQ(frame.PageControl1->currentIndex(), kind);
        EXPECT_EQ(frame.PanelBar->isVisible(), kind == 2) << kind;
    }
    // At least one notice per setting; more are allowed, since the controls may report a change
    // more than once.
    EXPECT_GE(kindChanges, 5);
    EXPECT_FALSE(frame.PageControl1->tabBar()->isEnabled());
    // Parts switched off here stay hidden even for kind 2, which would otherwise show the bar
    // panel.
    frame.ShowParts(false, false);
    info.Kind = 2;
    frame.SetSettings(info);
    EXPECT_FALSE(frame.PanelBar->isVisible());
    EXPECT_FALSE(frame.BitBtnDataManager->isVisible());
}

TEST_F(DataFeedFrame, DataFeedFileAsksTheMainWindowAndTakesItsChoice)
{
    qv::TFFr_DF frame;
    qv::TDataFeed_Info info;
    info.Kind = 1;
    info.FurtherFileName = "kept";
    frame.SetSettings(info);
    int asked = 0;
    qv::SetFormMessageSender([&](int Message, std::int32_t WParam, std::intptr_t) {
        // Plays the main window: it answers the request by writing the chosen file into the global
        // choice before the send returns, and the frame reads it from there.
        if (Message == 1363 && WParam == 1000) {
            ++asked;
            qv::FeedFileChoice.FromFile.FileName = "/x/chosen.txt";
        }
    });
    frame.BitBtn1Click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frame.PanelFileName->text(), "chosen.txt");
    EXPECT_EQ(frame.SourceName(), "/x/chosen.txt");
    qv::TDataFeed_Info back;
    frame.GetSettings(back);
    EXPECT_EQ(back.FromFile.FileName, "/x/chosen.txt");
    EXPECT_EQ(back.FurtherFileName, "kept");
    // The choice is global, so it is emptied to keep the next test from finding a file in it.
    qv::FeedFileChoice = {};
}

} // namespace
