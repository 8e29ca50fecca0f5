// The found-events window: filled on show and on 1341 while shown, emptied by Clear; "Info" holds
// the lines it is given; both classes registered by the chart's install function.
#include "chart/ui/chart_figure_services.hpp"
#include "chart/ui/views/information_windows.hpp"
#include "events/evaluation/simple_event.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace qv;

TEST(InformationWindows, TheFoundEventsFillTheListOnShowAndOnTheirMessage)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TSingleEventsList events;
    TSS_S3 w;
    w.Events = &events;
    TSimpleEvent e;
    e.Kind = 1;
    ASSERT_TRUE(events.Add(e));
    w.show();
    const int one = w.ListBox1->count();
    EXPECT_EQ(one, 1) << "filled on show";
    ASSERT_TRUE(events.Add(e));
    w.Perform(FoundEventsChangedMessage, 0, 0);
    EXPECT_EQ(w.ListBox1->count(), 2) << "1341 refills";
    w.Clear();
    EXPECT_EQ(w.ListBox1->count(), 0);
    w.hide();
    w.Perform(FoundEventsChangedMessage, 0, 0);
    EXPECT_EQ(w.ListBox1->count(), 0) << "not while hidden";
    EXPECT_EQ(w.Heading->text(), QStringLiteral("Super Search"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Information Window"));

    TWW_Hint hint;
    hint.SetLines({"Sun 10Ar", "Moon 5Ta"});
    ASSERT_EQ(hint.ListBox1->count(), 2);
    EXPECT_EQ(hint.ListBox1->item(1)->text(), QStringLiteral("Moon 5Ta"));
    EXPECT_EQ(hint.windowTitle(), QStringLiteral("Info"));

    InstallInformationWindows();
    EXPECT_TRUE(platform::FormClassRegistered("TSS_S3"));
    EXPECT_TRUE(platform::FormClassRegistered("TWW_Hint"));
}
