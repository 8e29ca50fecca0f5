// The composite diagram and time line painted into images from fixed term states: the landmarks at
// their pixels, the titles and bands, the zone strips, the cursor, the tints and marks of the time
// line, and the zoom and scroll steps of its visible window.
#include "../composite_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/painting/view_window.hpp"
#include "models/composite/term_values.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using platform::RGBColor;

// The 1500 daily bars are shared by the diagram and time line tests; the time line squeezes them
// into 700 columns, a little over two bars per pixel.
constexpr int W = 700, H = 600, N = 1500;
constexpr int Mars = 4, Jupiter = 5, Sun = 0, Mercury = 2;
// Handed to MakeTermDefinition and, unchanged, to the view's CoordinateItem.
constexpr int Geo = 0, Phase = 5, InMundo = 6; // coordinate list items

// Fixture for the composite diagram: the calculation is filled by hand instead of being computed,
// so the expected pixels follow from simple formulas. The view holds pointers to the calculation
// and the grid, and a test changes either side before it calls Paint.
class CompositePaintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        painttest::EnsureGuiApp();
        grid.DailyHistory(std::vector<double>(N, 100.0), N);
        grid->TableComputed = true;
        calc.Resize(N, 0);
        // Half a degree per bar, starting again at 360: bar 100 stands at 50 degrees, bar 720 at
        // 0. The cursor test relies on this.
        for (int i = 1; i <= N; ++i)
            calc.AstroSeries.SetValue(i, std::fmod(i * 0.5, 360.0));
        view.Calc = &calc;
        view.Series = &*grid;
        view.ViewSummary = false; // a black line on white: the landmarks stand out
        view.ZonesUsed = false;
        // A pair of planets without harmonic or mid-point is the default; tests that need another
        // term call Term again.
        Term(Mars, Jupiter, Geo, 0, false);
    }
    // The term shown, its distribution a sine over 0..360.
    void Term(int B1, int B2, int Item, int HarmonicItem, bool Midpoint)
    {
        calc.TermValid = true;
        // The definition and the view's items below describe the same choice and are set together
        // here. Changing one alone would have the painter work from two different terms.
        calc.Term = MakeTermDefinition(B1, B2, Item, HarmonicItem, Midpoint, true);
        calc.RangeMin = 0;
        calc.RangeMax = 360;
        calc.Distribution.SetRange(0, 360);
        // One value per degree, placed in the middle of its degree, so the curve has its top near
        // 90 and its low near 270 degrees.
        for (int x = 0; x < 360; ++x)
            calc.Distribution.AddValue(x + 0.5, std::sin(x * M_PI / 180));
        calc.Distribution.Rebin(true, 1);
        view.CoordinateItem = Item;
        view.HarmonicItem = HarmonicItem;
        view.Midpoint = Midpoint;
    }
    // The caller supplies the picture, so two paintings can exist side by side and be compared
    // pixel by pixel.
    CompositeDiagramLayout Paint(painttest::Picture& p)
    {
        const CompositeDiagramLayout l =
            PaintCompositeDiagram(p.c(), TRect{0, 0, W, H}, view, true, true, false);
        p.Finish();
        return l;
    }
    // Maps degrees with the plot edges from the layout, so the expected positions follow when the
    // margins change.
    static int X360(const CompositeDiagramLayout& l, double Deg)
    {
        return ValueToPixel(l.PlotRect.Left, l.PlotRect.Right, 0, 360, Deg);
    }
    // Pixels of exactly this colour in column X between rows Y1 and Y2.
    static int CountInColumn(const painttest::Picture& p, int X, int Y1, int Y2, platform::TColor C)
    {
        int n = 0;
        // Row Y2 itself is not counted, so the largest possible result is Y2 - Y1.
        for (int y = Y1; y < Y2; ++y)
            n += p.At(X, y) == C;
        return n;
    }
    gridtest::Grid grid;
    TCompositeCalculation calc{0, 0};
    CompositePaintView view;
};

TEST_F(CompositePaintingTest, APairsDifferenceShowsSevenAspectMarkersAndItsMidPointNone)
{
    painttest::Picture difference(W, H);
    const CompositeDiagramLayout l = Paint(difference);
    // Without a drawn diagram the layout's rectangles mean nothing, so the test stops here.
    ASSERT_TRUE(l.Drawn);
    std::vector<int> expected;
    // The order is part of the check, as the two vectors are compared element by element.
    for (double deg : {180, 60, 300, 90, 270, 120, 240})
        expected.push_back(X360(l, deg));
    EXPECT_EQ(l.MarkerX, expected);

    // Just the mid-point flag changes and Term fills in the same sine again, so differences
    // between the two pictures come from the flag and not from the curve.
    Term(Mars, Jupiter, Geo, 0, true);
    painttest::Picture midpoint(W, H);
    const CompositeDiagramLayout m = Paint(midpoint);
    EXPECT_TRUE(m.MarkerX.empty());
    // The markers are the only difference inside the plot; the axis changes to the zodiac scale.
    const auto columnDiffers = [&](int x, int y1, int y2) {
        for (int y = y1; y < y2; ++y)
            if (difference.At(x, y) != midpoint.At(x, y)) return true;
        return false;
    };
    // Leaves out a few rows at the top and bottom of the plot, so that the comparison covers the
    // inner part where the marker lines run.
    const int top = l.PlotRect.Top + 20, bottom = l.PlotRect.Bottom - 2;
    for (int x : expected)
        EXPECT_TRUE(columnDiffers(x, top, bottom)) << x;
    // The control column: 150 degrees carries no marker, so both pictures must agree there.
    EXPECT_FALSE(columnDiffers(X360(l, 150), top, bottom));
    bool axisDiffers = false;
    // One differing column is enough, so the loop ends at the first one found.
    for (int x = l.AxisRect.Left; x < l.AxisRect.Right && !axisDiffers; ++x)
        axisDiffers = columnDiffers(x, l.AxisRect.Top + 1, l.AxisRect.Bottom);
    EXPECT_TRUE(axisDiffers);

    // Mercury never moves far from the Sun in the sky, so the aspects from 60 degrees up cannot
    // occur and no marker is expected.
    Term(Sun, Mercury, Geo, 0, false); // a bounded elongation
    painttest::Picture bounded(W, H);
    EXPECT_TRUE(Paint(bounded).MarkerX.empty());
}

TEST_F(CompositePaintingTest, ThePhaseOfAPlanetHasRetrogradeBandsAndTheOctantMarkers)
{
    struct Case
    {
        int Body;
        double HalfWidth;
        platform::TColor Grey;
    };
    // The grey bands lie around 0 degrees and so appear at both ends of the axis: for Jupiter
    // 0..73 and 287..360, for Mercury 0..55 and 305..360, in a darker grey.
    for (const Case& c :
         {Case{Jupiter, 73, RGBColor(192, 192, 192)}, Case{Mercury, 55, RGBColor(128, 128, 128)}}) {
        Term(c.Body, c.Body, Phase, 0, false);
        painttest::Picture p(W, H);
        const CompositeDiagramLayout l = Paint(p);
        const int y = l.AxisRect.Bottom - 6;
        EXPECT_EQ(p.At(l.AxisRect.Left + 1, y), c.Grey) << c.Body;
        // Two pixels inside and two outside each border are checked, which pins the border without
        // depending on how its own pixel is rounded.
        EXPECT_EQ(p.At(X360(l, c.HalfWidth) - 2, y), c.Grey) << c.Body;
        EXPECT_NE(p.At(X360(l, c.HalfWidth) + 2, y), c.Grey) << c.Body;
        EXPECT_EQ(p.At(X360(l, 360 - c.HalfWidth) + 2, y), c.Grey) << c.Body;
        EXPECT_NE(p.At(X360(l, 360 - c.HalfWidth) - 2, y), c.Grey) << c.Body;
        EXPECT_EQ(p.At(l.AxisRect.Right - 2, y), c.Grey) << c.Body;
        std::vector<int> octants;
        // Marker k stands at (k - 1) x 45 degrees, from 45 for k = 2 to 315 for k = 8.
        for (int k = 2; k <= 8; ++k)
            octants.push_back(X360(l, (k - 1) * 45.0));
        EXPECT_EQ(l.MarkerX, octants);
    }
}

TEST_F(CompositePaintingTest, InMundoShowsTheHorizonLinesInTheirColoursAndRiseWithoutALine)
{
    Term(Mars, Mars, InMundo, 0, false);
    painttest::Picture p(W, H);
    const CompositeDiagramLayout l = Paint(p);
    // Just the lower half is counted. At 90 degrees the black curve is near its top, so black
    // pixels down here belong to the horizon line and not to the curve.
    const int y1 = (l.PlotRect.Top + l.PlotRect.Bottom) / 2, y2 = l.PlotRect.Bottom - 1;
    EXPECT_EQ(CountInColumn(p, X360(l, 0), y1, y2, RGBColor(255, 0, 0)), 0);
    EXPECT_GT(CountInColumn(p, X360(l, 90), y1, y2, platform::clBlack), 10);
    EXPECT_GT(CountInColumn(p, X360(l, 180), y1, y2, RGBColor(0, 0, 255)), 10);
    EXPECT_GT(CountInColumn(p, X360(l, 270), y1, y2, RGBColor(128, 0, 128)), 10);
    // Dash-dot: the lines have gaps.
    EXPECT_LT(CountInColumn(p, X360(l, 180), y1, y2, RGBColor(0, 0, 255)), y2 - y1);
    // The word "Rise" is drawn in red beside its place.
    int red = 0;
    // Letters can be blended with the background at their edges, so a range of reddish colours is
    // accepted instead of one exact value.
    for (int x = X360(l, 0); x < X360(l, 0) + 20; ++x)
        for (int y = l.PlotRect.Top; y < l.PlotRect.Top + 60; ++y) {
            const platform::TColor c = p.At(x, y);
            red += platform::RedOf(c) > 200 && platform::GreenOf(c) < 150 && platform::BlueOf(c) < 150;
        }
    EXPECT_GT(red, 0);
}

TEST_F(CompositePaintingTest, TheTitleCarriesTheHarmonicTheCyclesAndTheRandomTest)
{
    struct Case
    {
        int HarmonicItem;
        const char* Ending;
    };
    // Items 100 and 101 give the fractions one half and one third, written with two decimals.
    for (const Case& c : {Case{100, "  0.50H"}, Case{101, "  0.33H"}}) {
        Term(Mars, Jupiter, Geo, c.HarmonicItem, false);
        painttest::Picture p(W, H);
        const std::string title = Paint(p).Title;
        // The sizes are unsigned: with a shorter title the subtraction below would wrap around and
        // substr would throw.
        ASSERT_GE(title.size(), std::string(c.Ending).size());
        EXPECT_EQ(title.substr(title.size() - std::string(c.Ending).size()), c.Ending) << title;
    }
    Term(Mars, Jupiter, Geo, 0, false);
    view.RandomTest = true;
    painttest::Picture random(W, H);
    const std::string r = Paint(random).Title;
    EXPECT_EQ(r, "Jupiter - Mars angle Geo Random Test !!!");
    // Switched off again, as the view is shared by the paintings below and their titles are
    // compared in full.
    view.RandomTest = false;

    // 1.5 cycles between the first bar and the LBC: the grey header and "  (only  1.50 cycles".
    TPredictorProfile profile(&*grid);
    const double period = SynodicPeriod(Mars, Jupiter, 0);
    // Placed by the pair's own period instead of a fixed date, so the count is 1.5 whatever the
    // length of that period.
    profile.SetLBC(grid->TMin + 1.5 * period);
    view.Profile = &profile;
    // The count starts at the first bar, whose moment is the grid's TMin, so it matches the
    // distance used for the LBC above.
    calc.MemoryFirst = 1;
    EXPECT_NEAR(MemoryCycleCount(view), 1.5, 1e-9);
    painttest::Picture few(W, H);
    const CompositeDiagramLayout l = Paint(few);
    EXPECT_TRUE(l.FewCycles);
    // The count is padded to five characters, which explains the two blanks after the word only.
    // The period's text comes from the same functions as in the painter, so the test does not fix
    // its wording.
    EXPECT_EQ(l.Title, "Jupiter - Mars angle Geo  (only  1.50 cycles,period=" +
                           DurationToText(0, TermPeriodInDays(calc.Term)) + ")");
    EXPECT_EQ(few.At(2, 2), RGBColor(215, 212, 212));
    // The view points to this profile, so moving the LBC is enough. From 1.5 to 2.5 cycles the
    // warning disappears and the header turns from grey to yellow.
    profile.SetLBC(grid->TMin + 2.5 * period);
    painttest::Picture many(W, H);
    const CompositeDiagramLayout m = Paint(many);
    EXPECT_FALSE(m.FewCycles);
    EXPECT_NE(m.Title.find("  ( 2.50 cycles"), std::string::npos) << m.Title;
    EXPECT_EQ(many.At(2, 2), RGBColor(255, 255, 0));
}

TEST_F(CompositePaintingTest, ActiveAndPredictableZonesShareThePlotBelowTheDiagram)
{
    view.ActiveZoneKind = 1;
    view.ZonesUsed = true;
    painttest::Picture p(W, H);
    const CompositeDiagramLayout l = Paint(p);
    EXPECT_EQ(l.DiagramBottomPercent, 55);
    const int plotH = l.PlotRect.Bottom - l.PlotRect.Top;
    EXPECT_NEAR(l.ActiveStrip.Top, l.PlotRect.Top + 0.55 * plotH + 2, 2);
    // The diagram takes 55 percent, and the active zones take 93 percent of the remaining 45. The
    // lower strip thus starts at 0.55 + 0.4185 = 0.9685 of the height, row 387 of a plot 400 high.
    EXPECT_NEAR(l.PredictableStrip.Top, l.PlotRect.Top + (0.55 + 0.45 * 0.93) * plotH, 2);
    EXPECT_NEAR(l.PredictableStrip.Bottom, l.PlotRect.Bottom - 1, 1);
    // A spot near the strip's right end and just below its top edge, where the background shows.
    EXPECT_EQ(p.At(l.ActiveStrip.Right - 3, l.ActiveStrip.Top + 1), RGBColor(255, 255, 229));
    EXPECT_EQ(p.At((l.PredictableStrip.Left + l.PredictableStrip.Right) / 2,
                   (l.PredictableStrip.Top + l.PredictableStrip.Bottom) / 2),
              RGBColor(192, 192, 192));

    view.ZonesUsed = false; // the active zones alone from 60 %
    painttest::Picture alone(W, H);
    EXPECT_EQ(Paint(alone).DiagramBottomPercent, 60);
    view.ActiveZoneKind = 0;
    view.ZonesUsed = true; // the predictable strip alone from 96 %
    painttest::Picture zones(W, H);
    EXPECT_EQ(Paint(zones).DiagramBottomPercent, 96);
}

// Left of the count of marked bars the strip shows the kind's picture: a zigzag for turning points,
// an up and a down arrow for the other kinds; the setting under it names the zigzag's percentage.
TEST_F(CompositePaintingTest, TheActiveZoneStripShowsTheKindsPictureAndItsSetting)
{
    // Counts over a whole rectangle, with the right and bottom edges left out; the fixture's
    // helper covers a single column.
    const auto count = [](const painttest::Picture& p, const TRect& r, platform::TColor c) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += p.At(x, y) == c;
        return n;
    };
    struct Case
    {
        int Kind;
        bool Zigzag;
        const char* Setting;
    };
    // Odd enough to be recognised in the text: 7.5 must show up for the zigzag and 3.0 for the
    // price changes, so a mix-up of the two settings fails.
    view.ZigzagPercent = 7.5;
    view.MinChanges = 3;
    for (const Case c : {Case{1, true, "Zigzag  7.5%"}, Case{2, false, "Min Price Changes  3.0%"},
                         Case{3, false, "Fundamental"}}) {
        // Adds the kind to failure messages, as the checks below are the same for all three kinds.
        SCOPED_TRACE(c.Kind);
        view.ActiveZoneKind = c.Kind;
        painttest::Picture p(W, H);
        const CompositeDiagramLayout l = Paint(p);
        // A hard stop, because the centre check below assumes a picture of 16 pixels: Top + 8 is
        // its middle row.
        ASSERT_EQ(l.ZoneIcon.Right - l.ZoneIcon.Left, 16);
        EXPECT_LT(l.ZoneIcon.Right, l.ActiveStrip.Left);
        EXPECT_NEAR(l.ZoneIcon.Top + 8, (l.ActiveStrip.Top + l.ActiveStrip.Bottom) / 2, 1);
        // The comparison with a flag checks both directions: more than five navy pixels for the
        // zigzag, at most five for the arrows. The green and red arrows are checked the opposite
        // way.
        EXPECT_EQ(count(p, l.ZoneIcon, platform::clNavy) > 5, c.Zigzag);
        EXPECT_EQ(count(p, l.ZoneIcon, RGBColor(0, 128, 0)) > 5, !c.Zigzag);
        EXPECT_EQ(count(p, l.ZoneIcon, platform::clRed) > 5, !c.Zigzag);
        EXPECT_EQ(l.ZoneSetting, c.Setting);
    }
    view.ActiveZoneKind = 0;
    painttest::Picture none(W, H);
    const TRect icon = Paint(none).ZoneIcon;
    // Without active zones the rectangle is empty, which tells a caller that there is no picture.
    EXPECT_EQ(icon.Right, icon.Left);
}

TEST_F(CompositePaintingTest, TheCursorIsDrawnExceptAtTheLastBar)
{
    TLevelMark mark;
    view.Mark = &mark;
    // Bar 100 has the value 50 degrees in AstroSeries, so the cursor belongs at 50 on the scale of
    // 0..360.
    mark.Index = 100;
    painttest::Picture p(W, H);
    const CompositeDiagramLayout l = Paint(p);
    EXPECT_EQ(l.CursorX, ValueToPixel(l.PlotRect.Left, l.PlotRect.Right, 0, 360, 50.0));
    EXPECT_EQ(p.At(l.CursorX, l.WorkRect.Top + 40), platform::clBlack);
    // At the last bar no cursor is drawn, and the layout reports -1 in place of a column.
    mark.Index = N;
    painttest::Picture last(W, H);
    EXPECT_EQ(Paint(last).CursorX, -1);
}

TEST_F(CompositePaintingTest, ZoneDatesAreWrittenOneLineEachTheLastIntervalOnTop)
{
    view.ZonesUsed = true;
    view.Dates = true;
    // Must agree with the number of zone distributions added below.
    view.ZoneCount = 3;
    calc.ZoneDistributions.clear();
    for (int i = 1; i <= 3; ++i) {
        auto z = std::make_unique<ZoneDistribution>();
        z->Distribution.SetRange(0, 360);
        // Each zone's sine is shifted by another 40 degrees, so the three curves do not cover each
        // other.
        for (int x = 0; x < 360; ++x)
            z->Distribution.AddValue(x + 0.5, std::sin((x + 40 * i) * M_PI / 180));
        z->Distribution.Rebin(true, 1);
        // The intervals are bars 100..190, 200..290 and 300..390. They do not overlap, and
        // interval 3 is the latest.
        z->MinT = grid->TOfIndex(100 * i);
        z->MaxT = grid->TOfIndex(100 * i + 90);
        calc.ZoneDistributions.push_back(std::move(z));
    }
    painttest::Picture p(W, H);
    const CompositeDiagramLayout l = Paint(p);
    EXPECT_EQ(l.DateLines, 3);
    // The first line (rows just under the header) is in the blue of interval 3.
    int blue = 0, red = 0;
    // Looks at the first date line alone. Blue there and no red shows that the latest interval is
    // written on top; thresholds are used because letter edges can be blended.
    for (int y = l.WorkRect.Top + 1; y < l.WorkRect.Top + 10; ++y)
        for (int x = 1; x < 200; ++x) {
            const platform::TColor c = p.At(x, y);
            blue += platform::BlueOf(c) > 200 && platform::RedOf(c) < 60 && platform::GreenOf(c) < 60;
            red += platform::RedOf(c) > 200 && platform::BlueOf(c) < 60 && platform::GreenOf(c) < 60;
        }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(red, 0);
}

TEST_F(CompositePaintingTest, NoTermDrawsNothing)
{
    calc.TermValid = false;
    painttest::Picture p(W, H);
    EXPECT_FALSE(Paint(p).Drawn);
    EXPECT_TRUE(p.IsWhite(W / 2, H / 2));
    // The corner is checked too, since the coloured title header would otherwise cover it.
    EXPECT_TRUE(p.IsWhite(2, 2));
}

// --- the time line ---------------------------------------------------------------------------------

class CompositeTimeLineTest : public CompositePaintingTest
{
protected:
    // The base SetUp must come first, because it sizes the calculation's series before the two
    // curves are written here.
    void SetUp() override
    {
        CompositePaintingTest::SetUp();
        for (int i = 1; i <= N; ++i) {
            calc.TermCurve.SetValue(i, std::sin(i * 0.05));
            calc.TargetSeries.SetValue(i, std::cos(i * 0.05));
        }
        // The window is stored twice, as bars and as moments, and the painter uses both; the pairs
        // have to describe the same range.
        view.ViewFirstBar = 1;
        view.ViewLastBar = N;
        view.ViewFirstT = grid->TOfIndex(1);
        view.ViewLastT = grid->TOfIndex(N);
        view.DrawTarget = false;
    }
    // Hides the diagram's Paint of the base class. The returned reference holds until the next
    // call, which replaces the picture.
    painttest::Picture& Paint(bool WithLBCZones = true)
    {
        picture = std::make_unique<painttest::Picture>(W, H);
        PaintCompositeTimeLine(picture->c(), TRect{0, 0, W, H}, view, WithLBCZones);
        picture->Finish();
        return *picture;
    }
    // Moves the bars and their moments together, so a test cannot leave one of them behind.
    void View(int First, int Last)
    {
        view.ViewFirstBar = First;
        view.ViewLastBar = Last;
        view.ViewFirstT = grid->TOfIndex(First);
        view.ViewLastT = grid->TOfIndex(Last);
    }
    std::unique_ptr<painttest::Picture> picture;
};

TEST_F(CompositeTimeLineTest, TheLBCSplitsTheTintsAndAPictureHasNone)
{
    const platform::TColor training = (QV_LearningColor & 0x00FFFF) | 0xFF0000;
    const platform::TColor forecast = (QV_TestingColor & 0xFFFF00) | 0x0000FF;
    // Taken before the setting is changed, so the old value is back when the test ends.
    const testsupport::SettingGuard<std::int32_t> noVerifying(VerifyingPercent);
    VerifyingPercent = 0; // no verifying zone over the tints
    TPredictorProfile profile(&*grid);
    view.Profile = &profile;
    profile.SetLBC(grid->TOfIndex(N / 2));
    // The LBC is a moment, so its pixel is computed from the view's moments and not from bar
    // numbers.
    const int x = ValueToPixel(0, W, view.ViewFirstT, view.ViewLastT, profile.GetLBC());
    painttest::Picture& p = Paint();
    EXPECT_EQ(p.At(x - 3, 2), training);
    EXPECT_EQ(p.At(2, 2), training);
    // Right of the border the test asks just for another colour than the training tint; the
    // forecast colour itself is looked for at the right edge.
    EXPECT_NE(p.At(x + 3, 2), training);
    EXPECT_EQ(p.At(W - 2, H - 2) == forecast || p.At(W - 2, 2) == forecast, true);

    View(N / 2 + 10, N); // wholly after the LBC
    painttest::Picture& after = Paint();
    EXPECT_EQ(after.At(2, 2), forecast);
    View(1, N / 2 - 10); // wholly before it
    EXPECT_EQ(Paint().At(W - 2, 2), training);

    View(1, N);
    // The profile is still set here, so the white background comes from the flag alone.
    painttest::Picture& picture = Paint(false);
    EXPECT_TRUE(picture.IsWhite(2, 2));
    EXPECT_TRUE(picture.IsWhite(W - 2, 2));
    view.Profile = nullptr; // no LBC
    EXPECT_TRUE(Paint().IsWhite(2, 2));
}

TEST_F(CompositeTimeLineTest, TradeMarksOnlyWhileBuySellIsTicked)
{
    TDArray marks(1, N);
    marks.SetValue(200, -1);
    marks.SetValue(700, 1);
    view.TradeSignals = &marks;
    view.TradeFirstBar = 1;
    view.TradeLastBar = N;
    view.BuySell = true;
    // The rows the curve takes in a picture 600 high. The marks' expected places depend on these
    // numbers and have to follow if the heights change.
    const TRect curve{0, 42, W, 408};
    // Bar 200 has sin(10) = -0.54, which lies near column 93 and row 325; the mark is looked for a
    // few pixels above or below such a point.
    const auto pointOf = [&](int Bar) {
        return QPoint(ValueToPixel(curve.Left, curve.Right, 1, N, Bar),
                      ValueToPixel(curve.Bottom, curve.Top, -1.0, 1.0, std::sin(Bar * 0.05)));
    };
    painttest::Picture& p = Paint(false);
    // Computed once and used for both paintings, since the window and the curve stay the same
    // between them.
    const QPoint buy = pointOf(200), sell = pointOf(700);
    EXPECT_EQ(p.At(buy.x(), buy.y() - 6), RGBColor(0, 255, 0));
    EXPECT_EQ(p.At(sell.x(), sell.y() + 5), RGBColor(255, 45, 47));
    // The signals stay in the view, so their absence below is the effect of the tick alone.
    view.BuySell = false;
    painttest::Picture& none = Paint(false);
    EXPECT_NE(none.At(buy.x(), buy.y() - 6), RGBColor(0, 255, 0));
    EXPECT_NE(none.At(sell.x(), sell.y() + 5), RGBColor(255, 45, 47));
}

TEST_F(CompositeTimeLineTest, AGapBreaksTheCurveButTheTargetJoinsAcrossIt)
{
    // Both series lose the same 101 bars, so the different results below come from the way each
    // line treats empty values.
    for (int i = 700; i <= 800; ++i) {
        calc.TermCurve.SetValue(i, EmptyValue);
        calc.TargetSeries.SetValue(i, EmptyValue);
    }
    view.DrawTarget = true;
    painttest::Picture& p = Paint(false);
    // Bar 750 is the middle of the gap, about 23 pixels from either end, so the pen width at the
    // ends cannot reach it.
    const int x = ValueToPixel(0, W, 1, N, 750);
    EXPECT_EQ(CountInColumn(p, x, 0, 400, platform::clBlack), 0); // above the time scale
    EXPECT_GT(CountInColumn(p, x, 0, 408, platform::clBlue), 0);
    // A bar before the gap as a control: the black curve is drawn there, so its absence at bar 750
    // is due to the empty values.
    const int before = ValueToPixel(0, W, 1, N, 600);
    EXPECT_GT(CountInColumn(p, before, 0, 408, platform::clBlack), 0);
}

// --- the visible window ----------------------------------------------------------------------------

TEST(ViewWindowSteps, ZoomAndScrollKeepTheirLimits)
{
    // The width is 10, and 6.5 percent of it is 0.65, which rounds to one bar on either side.
    int first = 100, last = 110;
    ASSERT_TRUE(StepViewWindow(ViewStep::Widen, first, last, 1000));
    EXPECT_EQ(first, 99);
    EXPECT_EQ(last, 111);

    first = 100, last = 110;
    ASSERT_TRUE(StepViewWindow(ViewStep::Narrow, first, last, 1000));
    EXPECT_EQ(last - first, 8);
    // The window stays at 101..109 however often it is narrowed: 6 percent of its width 8 is 0.48,
    // less than half a bar.
    for (int k = 0; k < 3; ++k)
        StepViewWindow(ViewStep::Narrow, first, last, 1000);
    EXPECT_EQ(first, 101);
    EXPECT_EQ(last, 109);

    // Forward at the end: the window shrinks until fewer than 5 bars would remain.
    first = 990, last = 1000;
    int steps = 0;
    // Five successful calls move the first bar from 990 to 995 while the last is held at 1000; the
    // sixth is refused and ends the loop.
    while (StepViewWindow(ViewStep::Forward, first, last, 1000))
        ++steps;
    EXPECT_EQ(last, 1000);
    EXPECT_EQ(last - first, 5);
    EXPECT_EQ(steps, 5);

    // The first bar is already at the limit, so just the last one moves. The window changed, and
    // the step still counts as done.
    first = 1, last = 11;
    EXPECT_TRUE(StepViewWindow(ViewStep::Back, first, last, 1000));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10);

    int a = 0, b = 0;
    // The two ends may come in either order and are sorted first, then limited to 1..50: 80 and 20
    // become 20 and 80, and 80 is cut to 50. In the second call -3 is raised to 1.
    OrderedBarRange(80, 20, 50, a, b);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 50);
    OrderedBarRange(-3, 20, 50, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 20);
}

} // namespace
