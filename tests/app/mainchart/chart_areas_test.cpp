// The time axis's room, the split of the chart area, the events display mode and the filling of a value
// slot of the history.
#include "app/mainchart/chart_areas.hpp"
#include "app/mainchart/series_value_slot.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using qv::TRect;

TEST(TimeAxisHeightPercent, SharesTheSampleTextsWidthAndRestoresTheFont)
{
    testsupport::Application();
    QImage image(200, 200, QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    canvas.font.Name = "DejaVu Serif";
    canvas.font.SetSize(14);

    // Top equals Bottom here, so there is no height to take a share of; the result is then the
    // fixed 20. The two checks after it show that the canvas font is left as it was on this path
    // as well.
    EXPECT_EQ(qv::TimeAxisHeightPercent(canvas, TRect{0, 50, 100, 50}), 20);
    EXPECT_EQ(canvas.font.Name, "DejaVu Serif");
    EXPECT_EQ(canvas.font.Size(), 14);

    // The expected width has to be measured in the very font the function uses for the sample
    // text, so the test sets that font itself first.
    canvas.font.Name = "Arial";
    canvas.font.SetSize(qv::Screen_Proportions_Time_HRect_FontSize);
    const int w = canvas.TextWidth(qv::TimeAxisSampleText);
    ASSERT_GT(w, 0);
    // A font other than the measuring one goes back in, otherwise the last check of the name could
    // not tell a restored font from one left behind.
    canvas.font.Name = "DejaVu Serif";
    // With a height of 400 the share is 100 * w / 400 = w / 4 percent, rounded to the nearest
    // whole number; a text 90 wide gives 22.5 and so 22, as nearbyint by default takes a half to
    // the even neighbour.
    canvas.font.SetSize(14);
    // The height counts either way up.
    EXPECT_EQ(qv::TimeAxisHeightPercent(canvas, TRect{0, 0, 10, 400}),
              static_cast<int>(std::nearbyint(w / 4.0)));
    EXPECT_EQ(qv::TimeAxisHeightPercent(canvas, TRect{0, 400, 10, 0}),
              static_cast<int>(std::nearbyint(w / 4.0)));
    EXPECT_EQ(canvas.font.Name, "DejaVu Serif");
}

TEST(ChartSplit, SidePartAtItsEdgeAndTheMainPartTheRest)
{
    const TRect area{0, 0, 1001, 500};
    const struct
    {
        int width, side;
    } cases[] = {{90, 0}, {90, 1}, {0, 0}, {0, 1}, {300, 0}};
    for (const auto& c : cases) {
        const qv::ChartSplit split{c.width, c.side};
        const TRect side = qv::ChartSidePartOf(area, split);
        const TRect main = qv::ChartMainPartOf(area, split);
        SCOPED_TRACE(testing::Message() << "width " << c.width << " side " << c.side);
        EXPECT_EQ(side.Top, 0);
        EXPECT_EQ(side.Bottom, 500);
        EXPECT_EQ(main.Bottom, 500);
        // The tolerance leaves room for pixel rounding: a width of 90 may come out as 88 to 92.
        EXPECT_NEAR(side.Right - side.Left, c.width == 0 ? 0 : c.width, 2);
        if (c.side == 0) {
            EXPECT_EQ(side.Left, 0);
            EXPECT_EQ(main.Left, side.Right); // they meet
            EXPECT_EQ(main.Right, 1001);
        } else {
            EXPECT_EQ(side.Right, 1001);
            EXPECT_EQ(main.Right, side.Left);
            EXPECT_EQ(main.Left, 0);
        }
        // The tolerance above would still let a strip of one or two pixels through for width 0, so
        // this asks for none at all; a negative width also counts as empty.
        if (c.width == 0) {
            EXPECT_LE(side.Right - side.Left, 0);
        } // an empty strip
    }
}

TEST(EventsDisplayMode, FromColoredAndAsDiagram)
{
    // Colored adds 1 and diagram adds 2, but the diagram part counts only where a diagram is
    // possible: both set gives 3, or 1 when it is not.
    const struct
    {
        bool colored, diagram, possible;
        int mode;
    } cases[] = {{false, false, true, 0}, {true, false, true, 1},  {false, true, true, 2},
                 {true, true, true, 3},   {false, true, false, 0}, {true, true, false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(qv::EventsDisplayMode(c.colored, c.diagram, c.possible), c.mode)
            << c.colored << c.diagram << c.possible;
}

TEST(SetSeriesValueSlot, FillsTheSlotWithTheKindsValuesAndName)
{
    testsupport::SettingGuard<std::int32_t> capacity{qv::BarCapacity};
    qv::TTime_Set s(10, 1.0 / 36525);
    const double closes[] = {100, 102, 99};
    for (int i = 0; i < 3; ++i) {
        auto* b = s.NewBar();
        ASSERT_NE(b, nullptr);
        b->Time = i / 36525.0;
        // Slot 9 starts out empty in every bar, so a number found there later was put there by the
        // call under test.
        b->Values.fill(qv::EmptyValue);
        // Kinds 0 and 3 get the close itself, kind 1 one more and kind 2 one less: bar 2 holds
        // 102, 103, 101, 102. A mix-up with kind 1 or 2 would therefore show.
        for (int k = 0; k <= 3; ++k)
            b->Values[static_cast<std::size_t>(k)] = closes[i] + (k == 1 ? 1 : k == 2 ? -1 : 0);
    }
    constexpr int Slot = 9, Kind = 3; // the Close
    qv::SetSeriesValueSlot(s, Slot, Kind);
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(s.Bar(i)->Values[Slot], s.Bar(i)->GetValue(Kind)) << i;
    // Bars count from 1, so bar 2 has closes[1]. The literal keeps the test from resting on
    // GetValue alone.
    EXPECT_DOUBLE_EQ(s.Bar(2)->Values[Slot], 102);
    EXPECT_EQ(s.SlotNames[Slot], qv::ValueKindName(qv::ValueKindNames, Kind).substr(0, 50));
    // Two empty names would also pass the comparison above.
    EXPECT_FALSE(s.SlotNames[Slot].empty());
    EXPECT_EQ(s.Indicators[Slot].Kind, 0);
    EXPECT_EQ(s.Indicators[Slot].ValueKind, Kind);
    EXPECT_TRUE(s.ShownSlots.test(Slot));

    // A slot beyond the table changes nothing.
    const auto names = s.SlotNames;
    // ValueSlotCount is the first index past the end; the names copied beforehand must still
    // match.
    qv::SetSeriesValueSlot(s, qv::ValueSlotCount, Kind);
    EXPECT_EQ(s.SlotNames, names);
}

} // namespace
