// Pixel probes of the main diagram and the testing-interval strip.
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr TRect Client{0, 0, 600, 400};

// Builds a table directly, without a price history. F is a plain function pointer, so lambdas can
// be passed as long as they capture nothing.
MoveTable Curve(int N, double (*F)(int))
{
    MoveTable t;
    t.N = N;
    // Offsets are pushed in ascending order, so offset j ends up at index j + N and offset 0 at
    // index N. The tests use the same rule to find a point.
    for (int j = -N; j <= N; ++j) {
        t.AvgChange.push_back(F(j));
        // The control values rise through zero whatever F is, so a test about the averages alone
        // has to turn the control curve off.
        t.ControlChange.push_back(0.5 * j);
    }
    t.UsedCount = 42;
    return t;
}

double Rising(int j)
{
    return j;
}
double Positive(int j)
{
    return 10 + j;
}
double Falling(int j)
{
    return -j;
}

// Paints one table on construction and keeps the picture and the returned result for the probes.
// The picture is a default member initializer, so it exists before the constructor body draws on
// it.
struct Painted
{
    painttest::Picture picture{Client.Right, Client.Bottom};
    EfficiencyDiagramResult result;
    Painted(const MoveTable& Table, EfficiencyDiagramView View = {})
    {
        // View is a copy, so the caller's view keeps its own Table pointer and can be changed and
        // used for a second painting.
        View.Table = &Table;
        result = PaintEfficiencyDiagram(picture.c(), Client, View);
        picture.Finish();
    }
    // Pixels of the colour in the plot area, away from the texts at the bottom.
    int InPlot(platform::TColor Color) { return picture.CountColor(TRect{120, 12, 582, 320}, Color); }
};

TEST(EfficiencyDiagram, MarksThePointsWithPlusSignsUpTo26AndCirclesUpTo13)
{
    struct Case
    {
        // The sizes lie on both sides of each limit: 13 and 14 for the yellow circles, 26 and 27
        // for the teal plus signs.
        int n;
        bool plus, circles;
    } cases[] = {{13, true, true}, {14, true, false}, {26, true, false}, {27, false, false}};
    for (const Case& c : cases) {
        MoveTable t = Curve(c.n, Rising);
        EfficiencyDiagramView v;
        v.ShowControl = false;
        Painted p(t, v);
        EXPECT_TRUE(p.result.PaintedCurve);
        EXPECT_EQ(p.InPlot(platform::clTeal) > 0, c.plus) << c.n;
        EXPECT_EQ(p.InPlot(platform::clYellow) > 0, c.circles) << c.n;
        // Each offset has a point in the result even when it gets no mark, so 27 gives 55 points.
        EXPECT_EQ(p.result.Points.size(), static_cast<std::size_t>(2 * c.n + 1));
    }
}

TEST(EfficiencyDiagram, EqualAveragesShowNotEnoughInfoOnSilver)
{
    MoveTable t = Curve(10, [](int) { return 0.0; });
    // The control values still rise here; equal averages alone are enough to suppress the curve.
    Painted p(t);
    EXPECT_FALSE(p.result.PaintedCurve);
    EXPECT_EQ(p.picture.At(5, 5), platform::clSilver);
    // The background is silver, so the black pixels are those of the message.
    EXPECT_GT(p.picture.CountColor(Client, platform::clBlack), 100);
}

TEST(EfficiencyDiagram, AZeroLineOnlyWhenTheAveragesCrossZeroAndTheSampleSizeInTeal)
{
    MoveTable crossing = Curve(30, Rising);
    Painted a(crossing);
    const int y0 = a.result.Points[30].y(); // offset 0 has the value 0
    MoveTable positive = Curve(30, Positive);
    Painted b(positive);
    // Counts black in a single row 160 pixels wide. A horizontal line fills most of it, while a
    // curve crossing the row leaves just a few pixels.
    auto blackRun = [](Painted& p, int y) {
        return p.picture.CountColor(TRect{140, y, 300, y + 1}, platform::clBlack);
    };
    EXPECT_GT(blackRun(a, y0), 100);
    EXPECT_LT(blackRun(b, y0), 20);
    EXPECT_GT(a.picture.CountColor(TRect{0, 370, 100, 400}, platform::clTeal), 3); // "S. Size=42"
    EXPECT_GT(a.picture.Ink(TRect{0, 370, 100, 400}), 40);
    // The control curve in its own scale: gray.
    EXPECT_GT(a.InPlot(platform::clSilver), 100);
}

TEST(EfficiencyDiagram, ASelectionAgainstMostTradesIsARiskyStrategy)
{
    MoveTable t = Curve(20, Falling); // no circles
    EfficiencyDiagramView v;
    v.ShowControl = false;
    v.FromOffset = -2;
    v.ToOffset = 4;
    // The averages fall from 2 at offset -2 to -4 at offset 4, but 8 of 10 trades rose. The
    // selection goes against the majority, so it is drawn in red with the warning at the top left.
    v.UpCount = 8;
    v.DownCount = 2;
    Painted risky(t, v);
    EXPECT_GT(risky.picture.Ink(TRect{0, 0, 100, 12}), 40); // "Risky strategy"
    EXPECT_GT(risky.InPlot(platform::clRed), 10);
    EXPECT_EQ(risky.InPlot(platform::clPurple), 0);
    // With the counts exchanged the majority falls as the averages do: purple and no warning.
    v.UpCount = 2;
    v.DownCount = 8;
    Painted agreed(t, v);
    EXPECT_EQ(agreed.picture.Ink(TRect{0, 0, 100, 12}), 0);
    EXPECT_GT(agreed.InPlot(platform::clPurple), 10);
}

TEST(EfficiencyDiagram, TheSisterLooks)
{
    // The formula's flat profile stays blank white; the event's shows "Not enough Info".
    MoveTable flat = Curve(10, [](int) { return 1.0; });
    EfficiencyDiagramView formula;
    formula.Look = DiagramLook::Formula;
    Painted blank(flat, formula);
    EXPECT_FALSE(blank.result.PaintedCurve);
    EXPECT_EQ(blank.picture.Ink(Client), 0);
    EfficiencyDiagramView event;
    event.Look = DiagramLook::Event;
    Painted silver(flat, event);
    EXPECT_EQ(silver.picture.At(5, 5), platform::clSilver);
    // 7 of 10 falling under a rising average: "Risky strategy" in the formula's test only; the
    // formula's base line is at the neutral 1.
    MoveTable rising = Curve(20, [](int j) { return 1 + j / 100.0; });
    // Both views get the same values, which leaves Look as the one difference between the two
    // paintings.
    formula.ShowControl = event.ShowControl = false;
    formula.FromOffset = event.FromOffset = -2;
    formula.ToOffset = event.ToOffset = 4;
    formula.UpCount = event.UpCount = 3;
    formula.DownCount = event.DownCount = 7;
    Painted risky(rising, formula);
    EXPECT_GT(risky.picture.Ink(TRect{0, 0, 100, 12}), 40);
    // Index 20 is offset 0, where the average is exactly 1, so the formula's base line must run
    // through this row.
    const int y1 = risky.result.Points[20].y();
    EXPECT_GT(risky.picture.CountColor(TRect{140, y1, 300, y1 + 1}, platform::clBlack), 100);
    Painted plain(rising, event);
    EXPECT_EQ(plain.picture.Ink(TRect{0, 0, 100, 12}), 0);
    EXPECT_GT(plain.InPlot(platform::clPurple), 10);
    // The event's plot reaches lower (85 % of the height).
    EXPECT_GT(plain.result.Points[0].y(), risky.result.Points[0].y());
}

TEST(EfficiencyDiagram, HitToleranceIsAParameter)
{
    const std::vector<OffsetPixel> pixels = {{10, 10}, {40, 10}, {70, 10}};
    // x = 16 is 6 pixels from the first point: outside the default tolerance, inside one of 6. The
    // click at (45, 15) is 5 off in both directions and still hits, so the distance is taken per
    // axis and not along the diagonal.
    EXPECT_EQ(HitTestOffset(pixels, 1, 16, 10), NoOffset);
    EXPECT_EQ(HitTestOffset(pixels, 1, 16, 10, 6), -1);
    EXPECT_EQ(HitTestOffset(pixels, 1, 45, 15), 0);
}

TEST(EfficiencyDiagram, StripShowsTheTestingIntervalAndADragSetsIt)
{
    gridtest::Grid grid;
    // 101 daily bars span 100 days, and the strip is 401 pixels wide, so a day takes 4 pixels. The
    // interval from day 25 to day 50 covers columns 100 to 200, and the occurrence on day 75 is
    // near column 300.
    grid.DailyHistory(std::vector<double>(101, 50.0));
    const TRect strip{0, 0, 401, 60};
    painttest::Picture p(strip.Right, strip.Bottom);
    const double from = grid->TMin + 25 * gridtest::Day, to = grid->TMin + 50 * gridtest::Day;
    PaintTestingStrip(p.c(), strip, *grid, from, to, {grid->TMin + 75 * gridtest::Day}, nullptr);
    p.Finish();
    const platform::TColor green = platform::RGBColor(138, 255, 139);
    EXPECT_EQ(p.At(150, 8), green);
    EXPECT_EQ(p.At(90, 8), platform::clWhite);
    EXPECT_EQ(p.At(301, 8), platform::clTeal); // the occurrence's mark

    // Column 100 is day 25 and therefore bar 26, as bars count from 1. Column 900 lies past the
    // strip and is held at the last bar.
    const TestingInterval past = StripDragInterval(*grid, strip, 100, 900);
    EXPECT_EQ(past.To, grid->TMax);
    EXPECT_EQ(past.ToBar, 101);
    EXPECT_EQ(past.FromBar, 26);
    // A drag to the left gives an ordered interval too: the end at -50 is held at the first bar
    // and becomes From, and the start at column 200 is day 50, bar 51.
    const TestingInterval back = StripDragInterval(*grid, strip, 200, -50);
    EXPECT_EQ(back.From, grid->TMin);
    EXPECT_EQ(back.FromBar, 1);
    EXPECT_EQ(back.ToBar, 51);
    const TestingInterval all = WholeTestingInterval(*grid);
    EXPECT_EQ(all.FromBar, 1);
    EXPECT_EQ(all.ToBar, 101);
    EXPECT_EQ(all.To, grid->TMax);
}

} // namespace
