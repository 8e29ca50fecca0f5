#include "core/settings/view_settings.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(PlaceAtCursorTest, TheControlStaysOnTheScreenNextToTheCursor)
{
    const QSize screen(1000, 800), size(200, 100);
    struct Case
    {
        QPoint cursor, expected;
    } cases[] = {
        {{500, 300}, {300, 300}}, // to the left of the cursor
        {{5, 300}, {5, 300}},     // near the left edge: the left edge at the cursor
        {{205, 300}, {205, 300}}, // cx - w = 5 < 10
        {{950, 300}, {800, 300}}, // near the right edge: inside the screen
        {{500, 750}, {300, 650}}, // near the bottom: above the cursor
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAtCursorPosition(c.cursor, size, screen), c.expected) << c.cursor.x();
    // A control wider than the screen: negative x becomes 1.
    EXPECT_EQ(PlaceAtCursorPosition({500, 10}, {1200, 50}, screen), QPoint(1, 10));
    // Right edge with a cursor that puts x = cx (cx - w < 10) beyond the screen.
    EXPECT_EQ(PlaceAtCursorPosition({8, 10}, {995, 50}, screen), QPoint(5, 10));
}

TEST(WindowServicesTest, PlacingScalingAndClosingByCaption)
{
    QWidget w;
    w.resize(120, 80);
    w.move(7, 9);
    PlaceControlAtCursor(&w, false, false);
    EXPECT_EQ(w.pos(), QPoint(7, 9));
    PlaceControlAtCursor(&w, true, true); // offscreen: wherever the cursor is, on the screen
    EXPECT_GE(w.x(), 0);

    const testsupport::SettingGuard scale(ControlScalePercent);
    ControlScalePercent = 100;
    ApplyControlScale(&w);
    EXPECT_EQ(w.size(), QSize(120, 80));
    ControlScalePercent = 150;
    ApplyControlScale(&w);
    EXPECT_EQ(w.size(), QSize(180, 120));

    EXPECT_TRUE(FontInstalled("dejavu sans"));
    EXPECT_FALSE(FontInstalled("No Such Family 123"));
    EXPECT_TRUE(EnsureSymbolFont());

    w.setWindowTitle("Cycle Finder");
    w.show();
    EXPECT_FALSE(CloseWindowByCaption("Nothing"));
    EXPECT_TRUE(CloseWindowByCaption("Cycle Finder"));
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
