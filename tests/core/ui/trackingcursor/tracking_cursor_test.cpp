/*
 * Drives a line cursor and a cross-hair over one shared overlay and checks, after each move, erase
 * or hide, which lines the overlay holds and what position the state keeps.
 */
#include "core/settings/view_settings.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(TrackingCursorTest, TheLineAndTheCrossHairFollowTheInversionRule)
{
    QWidget area;
    area.resize(200, 100);
    platform::TrackingOverlay overlay(&area);
    const TRect rect{0, 0, 200, 100};
    const testsupport::SettingGuard crosshair(CrosshairSetting);
    CrosshairSetting = 1;

    LineCursorState line;
    LineCursorMove(line, 50, false, rect, overlay);
    LineCursorMove(line, 60, false, rect, overlay);
    // The second move replaces the line at 50 instead of adding one; the assert stops the test
    // before an empty list is indexed.
    ASSERT_EQ(overlay.Lines().size(), 1u);
    EXPECT_EQ(overlay.Lines()[0].position, 60);
    EXPECT_EQ(line.x, 60);

    // One call toggles the line, so calls must come in pairs around a repaint.
    LineCursorErase(line, overlay, rect); // before a repaint: gone, state kept
    EXPECT_TRUE(overlay.Lines().empty());
    EXPECT_EQ(line.x, 60);
    LineCursorErase(line, overlay, rect); // after it: back
    EXPECT_EQ(overlay.Lines().size(), 1u);

    LineCursorMove(line, 0, true, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    EXPECT_EQ(line.x, kCursorNotDrawn);
    LineCursorMove(line, 0, true, rect, overlay); // hiding again does nothing
    EXPECT_TRUE(overlay.Lines().empty());

    CrossCursorState cross;
    CrosshairSetting = 0;
    CrossCursorMove(cross, 10, 20, false, false, rect, overlay);
    // The line was hidden above, so an empty overlay shows that setting 0 suppresses both unforced
    // cursors.
    LineCursorMove(line, 10, false, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    CrossCursorMove(cross, 10, 20, true, false, rect, overlay); // forced
    EXPECT_EQ(overlay.Lines().size(), 2u);
    CrossCursorMove(cross, 30, 40, true, false, rect, overlay);
    ASSERT_EQ(overlay.Lines().size(), 2u);
    // In the 200 by 100 area, x = 30 spans the height and y = 40 the width, vertical first.
    EXPECT_EQ(overlay.Lines()[0], (platform::OverlayLine{true, 30, 0, 100}));
    EXPECT_EQ(overlay.Lines()[1], (platform::OverlayLine{false, 40, 0, 200}));
    CrossCursorMove(cross, 0, 0, true, true, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    CrosshairSetting = 1;
}

} // namespace
