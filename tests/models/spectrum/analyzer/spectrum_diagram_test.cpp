/*
 * Paints the spectrum diagrams into off-screen pictures and checks them by single pixels, counts
 * of coloured pixels and ink boxes. FlatAnalysis supplies a spectrum of known shape, so the height
 * and column of its curve can be worked out beforehand. DiagramGeometryOf is called with the same
 * size as the painter and tells where the curve and the axis strip lie, so a picture and its
 * geometry must not differ in size. Further tests check the mappings between x, grid index and
 * period and the readout built on them.
 */
#include "core/lists/double_list.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "models/spectrum/analyzer/spectrum_diagram.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using painttest::Picture;

constexpr int W = 400, H = 300;

// Thresholds instead of one exact colour let slightly blended edge pixels of the text count as
// well: (60, 60, 255) passes, (128, 128, 255) does not.
bool Bluish(QRgb p)
{
    return qBlue(p) > 180 && qRed(p) < 100 && qGreen(p) < 100;
}
bool Reddish(QRgb p)
{
    return qRed(p) > 180 && qBlue(p) < 100 && qGreen(p) < 100;
}
// Right and Bottom are excluded, so {0, 0, W, H} covers the whole picture without reading outside
// it. Test is a plain function pointer: a lambda passed here must not capture anything.
int CountIf(const QImage& image, const TRect& r, bool (*Test)(QRgb))
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (Test(image.pixel(x, y))) ++n;
    return n;
}

// A time-target analysis over 100 .. 1000 days with a flat spectrum of 1 and one peak of 2.
TSpectrumAnalysis FlatAnalysis(bool Split)
{
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindTime;
    a.PeriodMin = 100 * OneDayJC;
    a.PeriodMax = 1000 * OneDayJC;
    const int N = 200;
    for (int i = 0; i < N; ++i) {
        // The peak sets the top of the scale to 2, so the flat part lies at half the curve's
        // height. It sits at index 20, well away from the columns the tests sample.
        a.Spectrum.Add(i == 20 ? 2 : 1);
        // Without a fitted correlation the readout has no "(fit=...)" suffix until a test sets an
        // item itself.
        a.SpectrumFit.Add(EmptyValue);
        // Against the peak of 2 this is a quarter of the curve's height.
        a.BackgroundCurve.Add(0.5);
        for (auto& s : a.SplitSpectra)
            s.Add(0);
    }
    // The grid gets one entry more than the spectrum has values: 201 against 200.
    for (int i = 0; i <= N; ++i)
        a.PeriodGrid.Add(a.PeriodAt(i));
    a.ViewFirst = 0;
    a.ViewLast = N - 1;
    a.SplitOn = Split;
    a.CriticalIndex = 100;
    return a;
}

TEST(SpectrumDiagram, TheSetupPageExplainsThePeriodRangeInItsColours)
{
    // No spectrum values are added, so the painter shows its page of text and not a curve.
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindTime;
    a.PeriodMin = 10 * OneDayJC;
    a.PeriodMax = 600 * OneDayJC;
    a.Settings.Quality = 1800;
    SpectrumDiagramContext c;
    c.SpanDays = 2000;
    c.FirstTimeText = "01.01.2000";
    c.LbcTimeText = "24.06.2005";
    Picture p(W, H);
    PaintSpectrumDiagram(p.c(), W, H, a, c);
    const QImage& image = p.Finish();
    // Silver behind the text; the periods in blue, the limits and "Recalculate" in red.
    EXPECT_EQ(p.At(W - 2, H - 2), platform::clSilver);
    EXPECT_GT(CountIf(image, {0, 0, W, 120}, Bluish), 10);
    EXPECT_GT(CountIf(image, {0, 0, W, 120}, Reddish), 10);
    EXPECT_GT(CountIf(image, {0, 0, W, 120}, [](QRgb q) { return qGray(q) < 60; }), 50);

    // An empty period range leaves the background alone.
    a.PeriodMax = a.PeriodMin;
    // A fresh picture is needed, because the first one already carries the text.
    Picture empty(W, H);
    PaintSpectrumDiagram(empty.c(), W, H, a, c);
    empty.Finish();
    EXPECT_EQ(empty.CountColor({0, 0, W, H}, platform::clSilver), W * H);
}

TEST(SpectrumDiagram, SplitDropsTheBackgroundCurveAndWidensTheSpectrum)
{
    // With a top value of 2, the flat spectrum of 1 is expected at mid and the background of 0.5
    // at quarter.
    const DiagramGeometry g = DiagramGeometryOf(W, H);
    const int mid = g.Curve.Bottom - (g.Curve.Bottom - g.Curve.Top) / 2;
    const int quarter = g.Curve.Bottom - (g.Curve.Bottom - g.Curve.Top) / 4;
    // Index 150 is clear of the peak at 20 and of the red critical line at 100, so red pixels in
    // this column come from the spectrum line alone.
    const int column = GridIndexToX(FlatAnalysis(false), g.Curve, 150);
    for (bool split : {false, true}) {
        const TSpectrumAnalysis a = FlatAnalysis(split);
        SpectrumDiagramContext c;
        c.SplitCount = 2;
        Picture p(W, H);
        PaintSpectrumDiagram(p.c(), W, H, a, c);
        const QImage& image = p.Finish();
        // Counting red down a single column gives the thickness of the flat line: one pixel
        // normally, two with split.
        int red = 0;
        for (int y = g.Curve.Top; y < g.Curve.Bottom; ++y)
            if (Reddish(image.pixel(column, y))) ++red;
        EXPECT_EQ(red, split ? 2 : 1) << split;
        EXPECT_TRUE(Reddish(image.pixel(column, mid))) << split;
        // The background curve (0.5 of the top value) is black, and only without split.
        EXPECT_EQ(p.At(column, quarter) == platform::clBlack, !split) << split;
    }
}

TEST(SpectrumDiagram, TheCriticalZoneIsShadedOnlyForIntermediateUsers)
{
    const DiagramGeometry g = DiagramGeometryOf(W, H);
    for (int level : {0, 1, 2}) {
        TSpectrumAnalysis a = FlatAnalysis(false);
        SpectrumDiagramContext c;
        c.ExperienceLevel = level;
        Picture p(W, H);
        PaintSpectrumDiagram(p.c(), W, H, a, c);
        p.Finish();
        const int xCritical = GridIndexToX(a, g.Curve, a.CriticalIndex);
        // x = 2 lies left of the critical line, on the side of the low grid indices, and H - 2
        // lies in the strip at the bottom.
        EXPECT_EQ(p.At(2, H - 2) == CriticalZoneColor, level == 1) << level;
        // The zone ends at the critical line: 20 pixels to its right the strip is unshaded at all
        // three levels.
        EXPECT_NE(p.At(xCritical + 20, H - 2), CriticalZoneColor) << level;
        // The red line at the critical index crosses the strip.
        EXPECT_EQ(p.At(xCritical, H - 2), platform::clRed) << level;
    }
}

TEST(SpectrumDiagram, ATallDiagramKeepsItsPeriodLabelsAtTheSizeOfASmallOne)
{
    // The labels' size follows the strip's height only up to that of a diagram of about 320 pixels.
    for (const int height : {300, 1000}) {
        SCOPED_TRACE(height);
        TSpectrumAnalysis a = FlatAnalysis(false);
        // Index 1000 is far past the last one, 199. A line through the strip would stretch the ink
        // box over the strip's height and hide the size of the labels.
        a.CriticalIndex = 1000; // no critical line through the strip
        Picture p(W, height);
        PaintSpectrumDiagram(p.c(), W, height, a, SpectrumDiagramContext{});
        p.Finish();
        const DiagramGeometry g = DiagramGeometryOf(W, height);
        const TRect ink = p.InkBox(g.Axis);
        // An empty ink box could meet the limit of 75 below without any label being drawn, so the
        // test stops here in that case.
        ASSERT_LT(ink.Top, ink.Bottom);
        EXPECT_LE(ink.Bottom - g.Axis.Top, 75);
        EXPECT_GE(ink.Left, 0);
    }
}

TEST(SpectrumDiagram, TheReadoutShowsThePeriodAndItsNearestAstroCycle)
{
    TSpectrumAnalysis a = FlatAnalysis(false);
    a.AstroCycles.push_back({"2H Mars-Jupiter HELIO", 408.2 * OneDayJC});
    const DiagramGeometry g = DiagramGeometryOf(W, H);
    const int x = PeriodToX(a, g.Curve, 408.2 * OneDayJC);
    // x is a whole pixel, so the period read back is only near 408.2; the tolerance of 1% is about
    // 4 days.
    EXPECT_NEAR(PeriodAtX(a, g.Curve, x) / OneDayJC, 408.2, 408.2 * 0.01);
    const PeriodReadout r = ReadoutAtX(a, g.Curve, x, {});
    // The expected text is built from the period at the pixel, not from 408.2, because the two
    // differ by the rounding to x.
    EXPECT_EQ(r.Label6, DurationToText(1, PeriodAtX(a, g.Curve, x) / OneDayJC));
    EXPECT_EQ(r.Label1, "2H Mars-Jupiter HELIO");
    // At x = 5 the period is still close to the lower end of 100 days, too far from 408.2 for the
    // cycle to be named.
    EXPECT_EQ(ReadoutAtX(a, g.Curve, 5, {}).Label1, "");
    // A fitted correlation is appended.
    a.SpectrumFit.SetItem(GridIndexAtX(a, g.Curve, x), -42.25);
    // The sign is dropped, and 42.25, exactly halfway between two one-decimal values, comes out as
    // 42.2.
    EXPECT_NE(ReadoutAtX(a, g.Curve, x, {}).Label6.find(" (fit=42.2%)"), std::string::npos);
    // Price bars: the period as a number, no astro name.
    a.TargetKind = TargetKindBars;
    // For bars the period is not turned into days: 100 days are 100 / 36525 = 0.0027 Julian
    // centuries, shown as 0.003.
    EXPECT_EQ(ReadoutAtX(a, g.Curve, 0, {}).Label6.substr(0, 7), "  0.003");
}

TEST(SpectrumDiagram, GridIndicesAndPeriodsMapOntoTheCurveRectangle)
{
    const TSpectrumAnalysis a = FlatAnalysis(false);
    // A width of 398 over the 199 steps from index 0 to 199 gives exactly 2 pixels a step, so the
    // expected values need no rounding.
    const TRect r{0, 0, 398, 100};
    EXPECT_EQ(GridIndexAtX(a, r, 0), 0);
    EXPECT_EQ(GridIndexAtX(a, r, 398), 199);
    EXPECT_EQ(GridIndexToX(a, r, 199), 398);
    EXPECT_EQ(PeriodToX(a, r, a.PeriodGrid.GetItem(199)), 398);
    EXPECT_EQ(PeriodToX(a, r, a.PeriodGrid.GetItem(0)), 0);
}

TEST(SpectrumDiagram, TheActivitySpectrumShowsItsCurveAndTheWCycles)
{
    TOrvuDoubleList spectrum, cycles;
    for (int i = 0; i < 50; ++i)
        spectrum.Add(i == 25 ? 1.0 : 0.0);
    // The axis is linear here: (10 + 100) / 2 = 55 lands in the middle column, where a logarithmic
    // axis would have about 31.6.
    cycles.Add(55); // days, halfway between 10 and 100
    Picture p(W, H);
    PaintActivitySpectrum(p.c(), W, H, 10, 100, spectrum, cycles);
    const QImage& image = p.Finish();
    const DiagramGeometry g = DiagramGeometryOf(W, H);
    EXPECT_GT(CountIf(image, g.Curve, Reddish), 20);
    const int x = g.Curve.Left + (g.Curve.Right - g.Curve.Left) / 2;
    EXPECT_EQ(p.At(x, (g.Curve.Top + g.Curve.Bottom) / 2 + 20), platform::clTeal);
    // The axis strip carries the value scale.
    EXPECT_GT(p.Ink(g.Axis), 50);
}

TEST(SpectrumDiagram, TheCyclePairAndTheWindowPicture)
{
    Picture p(100, 100);
    DrawCyclePair(p.c(), {0, 0, 100, 100}, 10, 10);
    // This draws into the same picture, so stray ink from a period of 0 could show up in the check
    // off the diagonal.
    DrawCyclePair(p.c(), {0, 0, 100, 100}, 0, 10); // nothing
    p.Finish();
    // Equal periods run along the diagonal.
    EXPECT_FALSE(p.IsWhite(50, 50));
    EXPECT_FALSE(p.IsWhite(50 + 33, 50 + 33));
    EXPECT_TRUE(p.IsWhite(50 + 30, 50 - 30));

    Picture w(100, 100);
    PaintWindowFunction(w.c(), 100, 100, WindowBartlett);
    w.Finish();
    EXPECT_EQ(w.At(20, 20), platform::RGBColor(226, 224, 223));
    EXPECT_EQ(w.At(2, 2), platform::clWhite);
    EXPECT_EQ(w.At(50, 7), platform::clRed); // the peak W(0) = 1 at the top
}

} // namespace
