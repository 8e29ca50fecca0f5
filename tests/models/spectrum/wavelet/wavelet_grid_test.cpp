// The wavelet diagram's grid: rows, the calculation over parts with its break and memory check, the
// ridges on the cells' scale, the view steps and zoom, the shown values and colours, and the painter.
#include "core/geometry/pixel_mapping.hpp"
#include "models/spectrum/wavelet/wavelet_grid.hpp"
#include "models/spectrum/wavelet/wavelet_painter.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace qv;
using painttest::Picture;

// A price-bar grid over a sine of 20 bars, 400 bars, rows 10 .. 100 bars.
TWaveletGrid SineGrid(int Rows = 100, int Bars = 400)
{
    TWaveletGrid g;
    for (int k = 0; k < Bars; ++k)
        g.TargetData.Add(std::sin(2 * std::numbers::pi * k / 20));
    g.TargetKind = WaveletTargetBars;
    g.TimeFrom = 1;
    g.TimeTo = Bars;
    g.PeriodMin = 10;
    g.PeriodMax = 100;
    g.RowCount = Rows;
    g.Parts = 1;
    return g;
}

int NearestRow(const TWaveletGrid& g, double P)
{
    int best = 0;
    for (int r = 1; r < g.RowCount; ++r)
        if (std::abs(std::log(g.RowPeriod(r) / P)) < std::abs(std::log(g.RowPeriod(best) / P))) best = r;
    return best;
}

class ScopedMemory
{
public:
    explicit ScopedMemory(long long Bytes) : saved_(TWaveletGrid::AvailableMemory())
    {
        TWaveletGrid::AvailableMemory() = [Bytes] { return Bytes; };
    }
    ~ScopedMemory() { TWaveletGrid::AvailableMemory() = saved_; }

private:
    std::function<long long()> saved_;
};

TEST(WaveletGrid, TheSinesRowCarriesEachMiddleColumnsMaximumAndItsRidge)
{
    TWaveletGrid g = SineGrid();
    ASSERT_EQ(g.Calculate(), WaveletResult::Done);
    ASSERT_TRUE(g.Calculated);
    EXPECT_DOUBLE_EQ(g.RowPeriod(0), 10);
    EXPECT_NEAR(g.RowPeriod(99), 100, 1e-9);
    const int row = NearestRow(g, 20);
    for (int c = 150; c <= 250; c += 10) {
        int best = 0;
        for (int r = 1; r < g.RowCount; ++r)
            if (g.Amplitude(c, r) > g.Amplitude(c, best)) best = r;
        EXPECT_EQ(best, row) << c;
    }
    // The ridge of a middle column lies on the row's cells, in the full view and zoomed in.
    // (A column may hold weak side ridges too: the one of the cycle is the one nearest 20 bars.)
    const auto ridgeOf = [&](double X) {
        double Y = EmptyValue;
        for (int i = 0; i < g.AmplitudeRidges.Count(); ++i) {
            const TDoubleAndDouble& p = g.AmplitudeRidges.GetItem(i);
            if (p.X == X && (IsEmptyValue(Y) || std::abs(p.Y - 20) < std::abs(Y - 20))) Y = p.Y;
        }
        return Y;
    };
    const double Y = ridgeOf(g.ColumnTime(200));
    ASSERT_FALSE(IsEmptyValue(Y));
    EXPECT_GT(Y, g.RowPeriod(row - 0.5));
    EXPECT_LT(Y, g.RowPeriod(row + 0.5));
    const TRect plot{0, 0, 300, 500};
    for (bool zoom : {false, true}) {
        if (zoom) ASSERT_TRUE(g.ZoomTo(150, 250, row - 8, row + 8));
        // The cell's pixel rows: rows grow upward over ViewFirstRow .. ViewLastRow + 1.
        const int m = g.ViewLastRow + 1 - g.ViewFirstRow;
        const double cellBottom = plot.Bottom - (row - g.ViewFirstRow) * 500.0 / m;
        const double cellTop = plot.Bottom - (row + 1 - g.ViewFirstRow) * 500.0 / m;
        const int y = WaveletPeriodY(g, plot, Y);
        // The cells' scale puts row r's period at the bottom of its cell; its ridge lies within
        // half a cell of it.
        EXPECT_GE(y, cellTop - 0.5 * (cellBottom - cellTop)) << zoom;
        EXPECT_LE(y, cellBottom + 0.5 * (cellBottom - cellTop)) << zoom;
    }
}

TEST(WaveletGrid, PartsGiveTheOnePartGridAndBreakKeepsTheRowsDone)
{
    TWaveletGrid one = SineGrid(40, 300), eight = SineGrid(40, 300);
    eight.Parts = 8;
    ASSERT_EQ(one.Calculate(), WaveletResult::Done);
    ASSERT_EQ(eight.Calculate(), WaveletResult::Done);
    for (int c = 0; c < 300; ++c)
        for (int r = 0; r < 40; ++r) {
            ASSERT_EQ(one.Amplitude(c, r), eight.Amplitude(c, r));
            ASSERT_EQ(one.Phase(c, r), eight.Phase(c, r));
        }
    EXPECT_EQ(one.AmplitudeRidges.Count(), eight.AmplitudeRidges.Count());

    // "Break" in the first calculation: nothing to show.
    int batches = 0;
    WaveletProgress stop;
    stop.Break = [&] { return ++batches >= 3; };
    TWaveletGrid first = SineGrid(40, 300);
    EXPECT_EQ(first.Calculate(stop), WaveletResult::Broken);
    EXPECT_FALSE(first.Calculated);
    // In a recalculation: the rows done, the rest empty (silver), the previous ridges.
    const int ridges = one.AmplitudeRidges.Count();
    batches = 0;
    EXPECT_EQ(one.Calculate(stop), WaveletResult::Broken);
    EXPECT_TRUE(one.Calculated);
    EXPECT_EQ(one.Amplitude(150, 2), eight.Amplitude(150, 2));
    EXPECT_TRUE(IsEmptyValue(one.Amplitude(150, 3)));
    EXPECT_EQ(one.AmplitudeRidges.Count(), ridges);
    Picture p(200, 100);
    WaveletPaintOptions o;
    PaintWaveletCells(p.c(), TRect{0, 0, 200, 100}, one, o);
    p.Finish();
    EXPECT_EQ(p.At(100, 2), platform::clSilver);  // a late row
    EXPECT_NE(p.At(100, 98), platform::clSilver); // row 0
}

TEST(WaveletGrid, AGridThatDoesNotFitIsRefusedAndThePictureStays)
{
    TWaveletGrid g = SineGrid(20, 200);
    ASSERT_EQ(g.Calculate(), WaveletResult::Done);
    const double kept = g.Amplitude(100, 5);
    g.RowCount = 30;
    {
        ScopedMemory memory(TWaveletGrid::GridBytes(200, 30) - 1);
        EXPECT_EQ(g.Calculate(), WaveletResult::OutOfMemory);
    }
    EXPECT_TRUE(g.Calculated);
    EXPECT_EQ(g.Rows(), 20);
    EXPECT_EQ(g.Amplitude(100, 5), kept);
    ScopedMemory memory(TWaveletGrid::GridBytes(200, 30));
    EXPECT_EQ(g.Calculate(), WaveletResult::Done);
    EXPECT_EQ(g.Rows(), 30);
}

TEST(WaveletGrid, SmallGridsHaveNoRidges)
{
    for (const auto& [rows, bars] : {std::pair{2, 100}, std::pair{20, 2}}) {
        TWaveletGrid g = SineGrid(rows, bars);
        g.PeriodMin = 2;
        g.Calculate();
        EXPECT_EQ(g.AmplitudeRidges.Count(), 0) << rows << " " << bars;
        EXPECT_EQ(g.PhaseRidges.Count(), 0) << rows << " " << bars;
    }
}

TEST(WaveletGrid, ToolBarStepsAndZoomKeepFiveColumnsApart)
{
    TWaveletGrid g = SineGrid(20, 200);
    ASSERT_EQ(g.Calculate(), WaveletResult::Done);
    struct Case
    {
        int First, Last;
        WaveletStep Button;
        int NewFirst, NewLast;
    };
    const Case cases[] = {
        {50, 57, WaveletStep::Later, 49, 58},    // 7 apart: d = 0 widens by one on each side
        {50, 57, WaveletStep::Narrower, 49, 58}, //
        {50, 58, WaveletStep::Later, 51, 59},    // 8 apart: d = 1
        {50, 58, WaveletStep::Narrower, 51, 57}, //
        {100, 200, WaveletStep::Wider, 94, 199}, // clamped at the last column
        {0, 100, WaveletStep::Earlier, 0, 94},   // clamped at the first
    };
    for (const Case& c : cases) {
        g.ViewFirstColumn = c.First;
        g.ViewLastColumn = c.Last;
        EXPECT_TRUE(g.Step(c.Button)) << c.First << " " << c.Last;
        EXPECT_EQ(g.ViewFirstColumn, c.NewFirst);
        EXPECT_EQ(g.ViewLastColumn, c.NewLast);
        EXPECT_EQ(g.ViewTimeFrom, g.ColumnTime(c.NewFirst));
    }
    g.ViewFirstColumn = 50;
    g.ViewLastColumn = 58;
    for (int k = 0; k < 3; ++k)
        g.Step(WaveletStep::Narrower);
    EXPECT_GE(g.ViewLastColumn - g.ViewFirstColumn, 5);
    // A zoom of fewer than five columns or rows is ignored; a real one takes the rows' periods.
    g.FullView();
    EXPECT_FALSE(g.ZoomTo(10, 14, 0, 10));
    EXPECT_FALSE(g.ZoomTo(10, 40, 3, 7));
    EXPECT_TRUE(g.ZoomTo(40, 10, 12, 3));
    EXPECT_EQ(g.ViewFirstColumn, 10);
    EXPECT_EQ(g.ViewPeriodMin, g.RowPeriod(3));
    EXPECT_EQ(g.ViewPeriodMax, g.RowPeriod(12));
    g.FullTimeRange();
    EXPECT_EQ(g.ViewFirstColumn, 0);
    EXPECT_EQ(g.ViewFirstRow, 3);
}

TEST(WaveletGrid, TheEmphasisAndTheColourScales)
{
    TWaveletGrid g = SineGrid(100);
    EXPECT_EQ(TWaveletGrid::EmphasisOf(WaveletEmphasisDefault), 120);
    const double P = g.RowPeriod(30);
    EXPECT_NEAR(g.ShownValue(2, 30, TWaveletGrid::EmphasisOf(180)), 2 / std::pow(P, 0.6), 1e-12);
    EXPECT_EQ(g.ShownValue(2, 30, TWaveletGrid::EmphasisOf(300)), 2);
    EXPECT_TRUE(IsEmptyValue(g.ShownValue(EmptyValue, 30, 120)));
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletBlueRedYellow, 1, 1, 5), platform::clBlue);
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletBlueRedYellow, 5, 1, 5), platform::clWhite);
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletGreenRedYellow, 1, 1, 5), platform::clLime);
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletWhiteBlack, 1, 1, 5), platform::clWhite);
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletWhiteBlack, 5, 1, 5), platform::clBlack);
    EXPECT_EQ(TWaveletGrid::ScaleColour(WaveletBlueRedYellow, 3, 3, 3), platform::clWhite);
    // The period under the mouse and its texts.
    g.FullView();
    EXPECT_DOUBLE_EQ(g.PeriodAtY(100, 0, 100), 10);
    EXPECT_NEAR(g.PeriodAtY(0, 0, 100), 100, 1e-9);
    EXPECT_EQ(g.PeriodText(20, true), "20.0");
}

TEST(WaveletPainter, TheDiagramWaitsForTheCalculationAndPaintsThePlotInPixels)
{
    TWaveletGrid g = SineGrid(100);
    Picture blank(500, 400);
    WaveletPaintOptions o;
    TOrvuDoubleAndDoubleList spectrum;
    PaintWaveletDiagram(blank.c(), 500, 400, g, spectrum, o);
    blank.Finish();
    EXPECT_EQ(blank.At(250, 150), platform::clWhite);
    ASSERT_EQ(g.Calculate(), WaveletResult::Done);
    // The cycle of 20 bars: the brightest (white on blue-red-yellow) cells lie on its row.
    Picture p(500, 400);
    o.ShowCycles = false;
    PaintWaveletDiagram(p.c(), 500, 400, g, spectrum, o);
    p.Finish();
    const WaveletLayout L = WaveletLayoutOf(500, 400);
    const int x = (L.Plot.Left + L.Plot.Right) / 2;
    const int y20 = WaveletPeriodY(g, L.Plot, 20 * std::pow(10.0, 0.5 / 99));
    int brightest = L.Plot.Top;
    int best = -1;
    for (int y = L.Plot.Top; y < L.Plot.Bottom; ++y) {
        const platform::TColor c = p.At(x, y);
        const int v = platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c);
        if (v > best) {
            best = v;
            brightest = y;
        }
    }
    EXPECT_NEAR(brightest, y20, 6);
}

} // namespace
