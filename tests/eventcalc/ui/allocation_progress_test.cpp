// The bar table's allocation under the shared progress window.
#include "core/settings/bar_count.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventcalc/ui/allocation_progress.hpp"
#include "platform/ui/long_work.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AllocationProgressTest, WithAndWithoutTheProgressDisplay)
{
    testsupport::Application();
    testsupport::SettingGuard<bool> display(qv::ProgressDisplayEnabled);
    // Both passes expect the same result and bar count, so the display setting may change what is
    // shown but not what is allocated. The window must be hidden again after either pass.
    for (bool shown : {false, true}) {
        qv::ProgressDisplayEnabled = shown;
        gridtest::Grid g;
        EXPECT_TRUE(qv::AllocateWithProgress(*g, 2000));
        EXPECT_EQ(qv::GlobalBarCount, 2000);
        EXPECT_FALSE(qv::TT_Progr().isVisible());
    }
}

TEST(AllocationProgressTest, TheBreakFlagCancels)
{
    testsupport::Application();
    testsupport::SettingGuard<bool> display(qv::ProgressDisplayEnabled);
    qv::ProgressDisplayEnabled = true;
    gridtest::Grid g;
    g.DailyHistory({1, 2, 3});
    // Set before the call, so the allocation already finds it at its first poll. A failed EXPECT
    // does not end the test, so the flag is still cleared below and cannot cancel a later
    // allocation.
    platform::SetBreakFlag(true);
    EXPECT_FALSE(qv::AllocateWithProgress(*g, 5000));
    platform::ClearBreakFlag();
    EXPECT_EQ(qv::GlobalBarCount, 0); // the first poll, at bar -100
    EXPECT_EQ(g->TimeSet.Count(), 0);
    EXPECT_FALSE(qv::TT_Progr().isVisible());
}

} // namespace
