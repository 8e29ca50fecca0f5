// The chart decorations drawn into images: the title box's lines and font, the level mark on a time
// axis and on a bar axis, and when the price scale is left out (pixel probes).
#include "core/chart/chart_records.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using gridtest::Day;
using gridtest::Grid;
using gridtest::T0;
using painttest::Picture;
using platform::TColor;
using qv::TRect;
using testsupport::SettingGuard;

constexpr TColor BoxColor = 0xAEFFFF; // RGB(255, 255, 174)
// In these colour values the low byte is red and the high byte blue: 0x0000FF is pure red, and
// 0x808000 has green and blue at 128 and no red.
constexpr TColor Teal = 0x808000, Grey = 0xC0C0C0, Red = 0x0000FF;

class DecorationsTest : public ::testing::Test
{
protected:
    // The tests below overwrite these three globals. As fixture members the guards are built
    // before each test body and destroyed after it, because gtest makes a new fixture for every
    // test.
    SettingGuard<std::string> chartName_{qv::ChartRecords[0].ChartName};
    SettingGuard<qv::TLevelMark> mark_{qv::LevelMark};
    SettingGuard<bool> priceBars_{qv::PriceBarsShown};
};

// The title box's right and bottom edges: the last columns and rows of its colour.
TRect TitleBox(const std::string& Name, const std::string& ChartName, bool Show)
{
    Grid g(10);
    g->TimeSet.SourceName = Name;
    qv::ChartRecords[0].ChartName = ChartName;
    Picture p(400, 120);
    qv::DrawTitleBox(*g, p.c(), {0, 0, 400, 390}, Show);
    p.Finish();
    // Both stay 0 when no pixel of the box colour is found, so an absent box comes back with Right
    // and Bottom 1. The hidden header check relies on that 1.
    int right = 0, bottom = 0;
    // The last match wins, so letters or frame pixels that interrupt the colour along the probed
    // row or column don't end the measurement early.
    for (int x = 0; x < 400; ++x)
        if (p.At(x, 2) == BoxColor) right = x + 1;
    for (int y = 0; y < 120; ++y)
        if (p.At(3, y) == BoxColor) bottom = y + 1;
    return {1, 0, right + 1, bottom + 1}; // the frame's pixels around the fill
}

// Gives the expected text width independently of the title box. The font set here has to match the
// one the box is drawn with, and its height of 10 belongs to the 390 pixel high rectangle passed
// in TitleBox; change one and the other must follow.
int TextWidthAt10(const std::string& Text)
{
    Picture m(10, 10);
    m.c().font.Name = "Arial";
    m.c().font.Italic = true;
    m.c().font.SetSize(10); // 390 / 39 = 10 pixels: 8 points
    m.c().font.SetHeight(10);
    return m.c().TextWidth(Text);
}

TEST_F(DecorationsTest, TitleBoxShortensNamesAndHidesUnnamedCharts)
{
    const std::string fifteen = "ABCDEFGHIJKLMNO";
    // Fifteen characters are the longest name kept whole. With a sixteenth the name is cut to 13
    // characters plus two dots, which is 15 again. The box is 10 pixels wider than its text.
    EXPECT_EQ(TitleBox(fifteen, "", false).Right, TextWidthAt10(fifteen) + 10);
    EXPECT_EQ(TitleBox(fifteen + "P", "", false).Right, TextWidthAt10("ABCDEFGHIJKLM..") + 10);

    // Height of a box with the name line alone, the reference for the three cases below. A chart
    // name starting with "No Name" adds no second line even with Show set, "Natal" does, and Show
    // off suppresses it.
    const int one = TitleBox("Gold", "", false).Bottom;
    EXPECT_EQ(TitleBox("Gold", "No Name 2", true).Bottom, one);
    EXPECT_GT(TitleBox("Gold", "Natal", true).Bottom, one);
    EXPECT_EQ(TitleBox("Gold", "Natal", false).Bottom, one);

    // "Display Header" off: no title box.
    SettingGuard<bool> header(qv::ShowChartHeader);
    qv::ShowChartHeader = false;
    EXPECT_EQ(TitleBox("Gold", "Natal", true).Bottom, 1);
}

TEST_F(DecorationsTest, TitleFontFollowsTheChartHeight)
{
    EXPECT_EQ(qv::TitleBoxFontSize(273), 7);  // 7 pixels are 5 points, raised to 7
    EXPECT_EQ(qv::TitleBoxFontSize(780), 11); // 20 pixels are 15 points, limited to 11
    // 468 / 39 = 12 pixels, which are 9 points. That lies between the limits 7 and 11, so it is
    // neither raised nor cut.
    EXPECT_EQ(qv::TitleBoxFontSize(468), 9);
}

TEST_F(DecorationsTest, LevelMarkOnATimeAxis)
{
    // Eleven grid bars over ten days put bar b at T0 + (b - 1) days, which is what ties the bar
    // range 3..7 to the moments in the cases.
    Grid g(11);
    g->TMin = T0;
    g->TMax = T0 + 10 * Day;
    const TRect r{20, 10, 220, 110};
    struct Case
    {
        double Moment;
        int Kind;
        bool Drawn;
    };
    // The view shows grid bars 3..7 (T0 + 2 .. T0 + 6 days); a tenth of a day before it is 2.5 pixels left.
    for (const Case& k : {Case{T0 + 2 * Day, 0, true}, Case{T0 + 2 * Day - 0.1 * Day, 0, false},
                          Case{T0 + 6 * Day, 0, true}, Case{T0 + 4 * Day, 1, true}}) {
        // The drawing functions take no mark as an argument; they read the global one, so it must
        // be set before each drawing.
        qv::SetLevelMark(qv::LevelMark, 0, k.Kind, k.Moment);
        Picture p(240, 140);
        qv::DrawLevelMarkLine(*g, p.c(), r, 3, 7);
        p.Finish();
        // The expected column uses the shown range T0 + 2 .. T0 + 6 days, not the grid's TMin and
        // TMax. The moment T0 + 4 days therefore falls in the middle of the rectangle.
        const int x = qv::ValueToPixel(r.Left, r.Right, T0 + 2 * Day, T0 + 6 * Day, k.Moment);
        if (!k.Drawn) {
            EXPECT_EQ(p.Ink({0, 0, 240, 140}), 0) << k.Moment;
            continue;
        }
        // Both probes sit in the fourth pixel row from their edge, since Bottom itself is just
        // outside the rectangle.
        EXPECT_EQ(p.At(x, r.Top + 3), Red); // the circles
        EXPECT_EQ(p.At(x, r.Bottom - 4), Red);
        if (k.Kind == 1) {
            EXPECT_EQ(p.At(x, 60), Teal);
            EXPECT_GT(p.Ink({x - 10, r.Bottom + 3, x + 10, r.Bottom + 25}), 0); // the "E" below
        } else {
            // The grey pixels of the one pixel wide column are counted instead of probing a single
            // row, so the check doesn't depend on which of the 100 rows are grey.
            EXPECT_EQ(p.CountColor({x, r.Top, x + 1, r.Bottom}, Grey) > 20, true);
            EXPECT_EQ(p.Ink({0, r.Bottom + 1, 240, 140}), 0);
        }
    }
}

TEST_F(DecorationsTest, LevelMarkOnABarAxisSitsOnTheNearerBar)
{
    Grid g;
    g.DailyHistory({1, 2, 3, 4, 5, 6});
    g->TimeSet.BuildTimeList(g->TimeSet.LastTime);
    const TRect r{0, 0, 100, 50};
    // Bar 3 is at T0 + 2 days and bar 4 at T0 + 3 days, so 2.3 is nearer to bar 3 and 2.7 nearer
    // to bar 4. A mark that always took the bar before the moment would fail the second case.
    for (const auto& [moment, bar] : {std::pair{T0 + 2.3 * Day, 3}, std::pair{T0 + 2.7 * Day, 4}}) {
        qv::SetLevelMark(qv::LevelMark, 0, 0, moment);
        Picture p(120, 60);
        qv::DrawLevelMarkLineBars(*g, p.c(), r, 2, 6);
        p.Finish();
        EXPECT_EQ(p.At(qv::ValueToPixel(0, 100, 2, 6, bar), 3), Red) << bar;
    }
    // Outside the bars shown: nothing.
    qv::SetLevelMark(qv::LevelMark, 0, 0, T0);
    // T0 is the moment of bar 1, one bar before the first one shown.
    Picture p(120, 60);
    qv::DrawLevelMarkLineBars(*g, p.c(), r, 2, 6);
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 120, 60}), 0);
}

TEST_F(DecorationsTest, PriceScaleNeedsARangeAndASlot)
{
    Grid g;
    g.DailyHistory({1, 2, 3});
    auto& s = g->TimeSet;
    // All names are emptied first, so slot 15, named next, is the one slot with a name.
    for (auto& name : s.SlotNames)
        name.clear();
    s.SlotNames[15] = "Astro";
    s.VisibleMin[15] = 0;
    s.VisibleMax[15] = 10;
    s.VisibleMin[3] = 1;
    s.VisibleMax[3] = 3;
    const TRect r{0, 0, 80, 200};
    struct Case
    {
        bool Bars;
        int Position;
        bool Drawn;
    };
    // With the price bars shown, positions 0 and 1 have a scale and position 2 has none. With them
    // off, position 0 stays blank although slots 3 and 15 still hold their ranges.
    for (const Case& k :
         {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, true}, Case{true, 2, false}}) {
        qv::PriceBarsShown = k.Bars;
        Picture p(80, 200);
        qv::DrawPriceScaleInView(*g, p.c(), r, k.Position);
        p.Finish();
        EXPECT_EQ(p.Ink(r) > 0, k.Drawn) << k.Bars << " " << k.Position;
    }
}

} // namespace
