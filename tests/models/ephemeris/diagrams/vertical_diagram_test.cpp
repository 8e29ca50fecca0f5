// The vertical ephemeris diagram probed pixel by pixel: the wraps of folded curves (the mended test
// for modules under 50 degrees), the declination's sign change, the paint box's proportions, the
// glyphs taking turns, the cursor band's touched points, the legend, the read-out between two rows
// and the cursor's steps; and the curve pen that joins the segments of one pixel row.
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "models/ephemeris/diagrams/diagrams_fixture.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "models/ephemeris/ephem/ephemeris_vertical.hpp"
#include "support/paint_test_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using diagramstest::MadeSeries;

// Paints small series with PaintVerticalDiagram and probes the finished pictures by counting
// pixels of known colours. Bare switches the decorations off so that the curves stand alone, and a
// test turns back on the part it examines; VerticalDiagramLayout gives the plot's place for the
// probes. Pictures are finished before their pixels are read. Later tests hand over a
// TVerticalDiagramCurves to compare its strokes and glyph places directly, while the read-out and
// the cursor's steps are checked without painting.
constexpr int Sun = 0, Mars = 4, Jupiter = 5;

// Anything drawn in a body's colour besides its curve, such as a glyph, would spoil tests that
// count pixels of that colour, so those options start switched off.
TVerticalDiagramOptions Bare()
{
    TVerticalDiagramOptions o;
    o.Natal = o.Planets = o.VerticalGrids = o.HorizontalGrids = false;
    return o;
}

// Pixel rows of the plot without the colour between the first and the last row with it, counted as
// runs.
int GapRuns(const painttest::Picture& p, const TRect& Plot, platform::TColor Colour)
{
    // One flag for each pixel row of the plot. The left border column is skipped so that its ink
    // can't fill a gap.
    std::vector<bool> inked;
    for (int y = Plot.Top; y < Plot.Bottom; ++y)
        inked.push_back(p.CountColor(TRect{Plot.Left + 1, y, Plot.Right, y + 1}, Colour) > 0);
    const auto first = std::find(inked.begin(), inked.end(), true);
    // Searching from the back and taking base() gives the position just past the last inked row.
    // Without the colour first is the end and last the beginning, so the loop below doesn't run
    // and the result is 0.
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    int runs = 0;
    // A run is counted where a blank row follows an inked one, so inked, blank, blank, inked,
    // blank, inked gives 2. Looking one row back is in range because the first row visited is
    // inked and ends the condition early.
    for (auto it = first; it < last; ++it)
        if (!*it && *(it - 1)) ++runs;
    return runs;
}

// Row i holds Start + PerRow x i before folding, and Gaps is the number of blank stretches
// expected down the curve.
struct WrapCase
{
    const char* Name;
    int Quantity, H;
    double Start, PerRow;
    int Gaps;
};

// Over 100 rows 301.5..450 passes 360 once; 13.8..390 passes 90, 180, 270 and 360; 1.9..91 passes
// the five multiples of 18 up to 90. The declination goes from -0.05 at row 50 to 0.05 at row 51,
// changing sign without ever being zero. A segment is over five pixels high, so leaving one out
// shows as blank rows.
TEST(VerticalDiagramTest, FoldedCurvesLeaveOneSegmentOutAtEachWrapOfTheirModule)
{
    const WrapCase cases[] = {
        {"slow, no wrap", EphemGeo, 1, 100, 0.5, 0},
        {"through 0/360 at H 1", EphemGeo, 1, 300, 1.5, 1},
        {"every 90 of the folded value at H 4", EphemGeo, 4, 10, 3.8, 4},
        {"every 18 at H 20, not strokes", EphemGeo, 20, 1, 0.9, 5},
        {"declination changing sign", EphemDeclination, 1, -5.05, 0.1, 1},
    };
    for (const WrapCase& c : cases) {
        // Declinations stay signed; folding them to 0..360 would turn the change of sign into a
        // jump through 360.
        const bool linear = c.Quantity == EphemDeclination;
        const TEphemerisSeries s =
            MadeSeries(c.Quantity, 100, c.H, {{Mars, [&](int i) {
                                                   const double v = c.Start + c.PerRow * i;
                                                   return linear ? v : AngleMod(360, v);
                                               }}});
        painttest::Picture p(400, 600);
        PaintVerticalDiagram(p.c(), TRect{0, 0, 400, 600}, s, Bare(), EphemerisNoCursor, nullptr, "");
        p.Finish();
        const TRect plot = VerticalDiagramLayout(TRect{0, 0, 400, 600}).Plot;
        EXPECT_EQ(GapRuns(p, plot, platform::clRed), c.Gaps) << c.Name;
    }
    // A step larger than the limit is taken for a wrap. In a module of 18 no step can reach 25, so
    // that limit would draw the wraps as strokes across the plot; half the module, 9, catches
    // them.
    EXPECT_DOUBLE_EQ(EphemerisWrapLimit(360), 25);
    EXPECT_DOUBLE_EQ(EphemerisWrapLimit(18), 9);
}

TEST(VerticalDiagramTest, ProportionsTenDrawsATallBoxWithAGlyphEveryRowAndNoDivisionByZero)
{
    int w = 0, h = 0;
    // Without fitting, 424 loses 24 pixels to give the width, and ten times 400 gives the height.
    // With fitting the box is simply the available 424 x 300.
    VerticalDiagramBoxSize(false, 10, 424, 300, w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 4000);
    VerticalDiagramBoxSize(true, 10, 424, 300, w, h);
    EXPECT_EQ(w, 424);
    EXPECT_EQ(h, 300);

    // 100 rows over a plot 3964 pixels high: s rounds to 0 and is taken as 1.
    const TEphemerisSeries s = MadeSeries(EphemGeo, 100, 1, {{Mars, [](int i) { return 10.0 + i; }}});
    painttest::Picture p(400, 4000);
    TVerticalDiagramOptions o = Bare();
    o.Planets = true;
    const TVerticalDiagramPaint out =
        PaintVerticalDiagram(p.c(), TRect{0, 0, 400, 4000}, s, o, EphemerisNoCursor, nullptr, "");
    EXPECT_EQ(out.GlyphPeriod, 1);
    // One fewer than the 100 rows, as many as there are segments between them.
    EXPECT_EQ(out.GlyphCount, 99);
}

TEST(VerticalDiagramTest, GlyphsComeEverySRowsForOneBodyAndTakeTurnsForTwo)
{
    const auto one = MadeSeries(EphemGeo, 1000, 1, {{Mars, [](int i) { return AngleMod(360, 0.3 * i); }}});
    TVerticalDiagramOptions o = Bare();
    o.Planets = true;
    painttest::Picture p(400, 600);
    const auto a = PaintVerticalDiagram(p.c(), TRect{0, 0, 400, 600}, one, o, EphemerisNoCursor, nullptr, "");
    // 564 pixels of plot: s = round(30 x 1000 / 564) = 53; rows 1, 54, ... 955.
    EXPECT_EQ(a.GlyphPeriod, 53);
    EXPECT_EQ(a.GlyphCount, 19);

    const auto two = MadeSeries(EphemGeo, 1000, 1,
                                {{Sun, [](int i) { return AngleMod(360, 0.3 * i); }},
                                 {Mars, [](int i) { return AngleMod(360, 90 + 0.2 * i); }}});
    painttest::Picture q(400, 600);
    const auto b = PaintVerticalDiagram(q.c(), TRect{0, 0, 400, 600}, two, o, EphemerisNoCursor, nullptr, "");
    // The period of a single body doubles while the total stays 19: the two bodies share the same
    // places down the plot, which keeps the glyphs as far apart as with one body.
    EXPECT_EQ(b.GlyphPeriod, 106);
    EXPECT_EQ(b.GlyphCount, 19);
}

// The 400 x 600 diagram with the natal band and the cursor between rows 5 and 6, finished.
TVerticalDiagramPaint PaintWithNatalBand(painttest::Picture& P, const TEphemerisSeries& S)
{
    // The cursor stands halfway between two rows on purpose, which lets a caller see which row the
    // band takes its transits from. The picture is finished here, so callers can read its pixels
    // straight away.
    TVerticalDiagramOptions o = Bare();
    o.Natal = true;
    const auto out =
        PaintVerticalDiagram(P.c(), TRect{0, 0, 400, 600}, S, o, S.RowMoment(5.5), nullptr, "01.01.1900");
    P.Finish();
    return out;
}

TEST(VerticalDiagramTest, ATransitWithinADegreeOfANatalPointAtTheCursorRowIsMarked)
{
    // Only row 5 is near the natal 100, by 0.5 in the first case and 2 in the second; row 6 is
    // already at 156. A value interpolated at 5.5 would be about 128 and touch nothing, so the
    // match shows that the band uses the row before the cursor.
    for (const double transit : {100.5, 102.0}) {
        const auto s =
            MadeSeries(EphemGeo, 20, 1, {{Jupiter, [&](int i) { return i == 5 ? transit : 150.0 + i; }}},
                       {{Sun, 100.0}});
        painttest::Picture p(400, 600);
        const auto out = PaintWithNatalBand(p, s);
        const TRect plot = VerticalDiagramLayout(TRect{0, 0, 400, 600}).Plot;
        // The natal point's pixel column on the 0..360 scale. The small rectangle around it, just
        // above the cursor line, catches the upper part of the circle without needing its exact
        // shape.
        const int x = ValueToPixel(plot.Left, plot.Right, 0, 360, 100);
        const int red = p.CountColor(TRect{x - 2, out.CursorY - 4, x + 3, out.CursorY - 1}, platform::clRed);
        if (transit == 100.5) {
            EXPECT_EQ(out.Touched, BodyGlyphs[Jupiter] + "TR-" + BodyGlyphs[Sun] + "NAT;");
            EXPECT_GT(red, 0) << "the red circle around the natal point";
        } else {
            EXPECT_EQ(out.Touched, "");
            EXPECT_EQ(red, 0);
        }
        // The band's pale yellow fill below its upper edge.
        EXPECT_EQ(p.At(plot.Right - 3, out.CursorY + 40), platform::RGBColor(255, 255, 169));
    }
}

TEST(VerticalDiagramTest, NatalGlyphsOfNearbyPointsInTheCursorBandAreSpreadApart)
{
    // The black ink below the band's edge (the glyphs and their lines to the points) of natal points
    // near 100 degrees, no transit near them: its width and height.
    const auto ink = [](const std::vector<std::pair<int, double>>& Natal) {
        // Jupiter stays above 300 degrees, far from the natal points, so neither its curve nor a
        // touching mark gets into the measured area.
        const auto s = MadeSeries(EphemGeo, 20, 1, {{Jupiter, [](int i) { return 300.0 + i; }}}, Natal);
        painttest::Picture p(400, 600);
        const auto out = PaintWithNatalBand(p, s);
        const TRect plot = VerticalDiagramLayout(TRect{0, 0, 400, 600}).Plot;
        const int x = ValueToPixel(plot.Left, plot.Right, 0, 360, 100);
        // The starting values lie beyond any pixel, so the first black one sets all four bounds.
        // With no black ink the width comes out negative, which the check on the single glyph
        // catches.
        int left = 10000, right = -1, top = 10000, bottom = -1;
        // The search starts four pixels below the cursor line to leave the band's edge out.
        for (int y = out.CursorY + 4; y < out.CursorY + 80; ++y)
            for (int px = x - 80; px < x + 80; ++px)
                if (p.At(px, y) == platform::clBlack)
                    left = std::min(left, px), right = std::max(right, px), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        return std::pair{right - left, bottom - top};
    };
    const auto [oneWidth, oneHeight] = ink({{Sun, 100.0}});
    ASSERT_GT(oneWidth, 0);
    // Two points a third of a degree apart, a pixel on the band: the glyphs move apart.
    const auto [width, height] = ink({{Sun, 100.0}, {Mars, 100.3}});
    // Growth in either direction is accepted, since the glyphs may move apart sideways or one
    // below the other; what counts is that two glyphs take at least six pixels more room than one.
    EXPECT_TRUE(width >= oneWidth + 6 || height >= oneHeight + 6)
        << width << " x " << height << " against one glyph's " << oneWidth << " x " << oneHeight;
}

TEST(VerticalDiagramTest, TheLegendWritesEachBodyTwentyPixelsOn)
{
    // Jupiter is slot 5 but is written second, at x = 25: bodies without transit values take no
    // place in the legend.
    const auto s =
        MadeSeries(EphemGeo, 20, 1, {{Sun, [](int) { return 10.0; }}, {Jupiter, [](int) { return 20.0; }}});
    painttest::Picture p(264, 23);
    PaintVerticalLegend(p.c(), TRect{0, 0, 264, 23}, s);
    p.Finish();
    const auto bluish = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = p.image.pixelColor(x, y);
                // A range of shades rather than one colour, so that the softened edges of a glyph
                // count as well.
                if (c.blue() > 150 && c.red() < 120 && c.green() < 120) ++n;
            }
        return n;
    };
    // The three ranges together place Jupiter's glyph: none of its colour before 25, some in
    // 25..45 and none after. The Sun is then found by any ink at all in the first place.
    EXPECT_EQ(bluish(0, 25), 0);
    EXPECT_GT(bluish(25, 45), 0);
    EXPECT_EQ(bluish(45, 264), 0);
    EXPECT_GT(p.Ink(TRect{5, 0, 25, 23}), 0) << "the Sun at x = 5";
}

TEST(VerticalDiagramTest, TheReadOutInterpolatesBetweenTheTwoRowsOfTheMomentAndNeverPastThem)
{
    // Row i holds i - 5, so the values run from -4 to 5 and both hemispheres can be read from one
    // series.
    const auto dec = MadeSeries(EphemDeclination, 10, 1, {{Mars, [](int i) { return i - 5.0; }}});
    // Row 3 (-2) to row 4 (-1): a quarter of the step on is -1.75, south, no blank after the glyph.
    auto r = VerticalReadout(dec, DateTimePlaceRecord{}, dec.RowMoment(3.25));
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Row, 3);
    EXPECT_EQ(r.Label, BodyGlyphs[Mars] + AngleToText(1, 1.75) + "S  ");
    // Halfway from 2 to 3 is 2.5, north, and here a blank does follow the glyph, unlike in the
    // southern case.
    r = VerticalReadout(dec, DateTimePlaceRecord{}, dec.RowMoment(7.5));
    EXPECT_EQ(r.Label, BodyGlyphs[Mars] + " " + AngleToText(1, 2.5) + "N  ");

    // Along the shorter arc through 0 degrees.
    const auto geo = MadeSeries(EphemGeo, 10, 1, {{Mars, [](int i) { return i <= 5 ? 359.0 : 1.0; }}});
    r = VerticalReadout(geo, DateTimePlaceRecord{}, geo.RowMoment(5.75));
    std::string expected = ZodiacPositionToText(1, 0.5);
    // The label carries the zodiac position without inner blanks, so they are taken out of the
    // expected text too.
    expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
    EXPECT_EQ(r.Label, BodyGlyphs[Mars] + " " + expected + "  ");

    // Every moment of the span reads between its own two rows; T2 has no next row.
    for (double f = 0; f < 1; f += 0.013) {
        const double t = dec.T1 + f * (dec.T2 - dec.T1);
        const int row = EphemerisRowOfMoment(dec, t);
        // The lower bound gets a tiny tolerance for rounding when a moment is computed from its
        // row; the upper bound is strict, so a moment belongs to one row only.
        EXPECT_LE(dec.RowMoment(row), t + 1e-12) << f;
        EXPECT_LT(t, dec.RowMoment(row + 1)) << f;
    }
    // The fixture fills one row beyond N, so values after T2 do exist; the read-out is refused
    // because T2 is the end of the span. The other end is refused a fraction of a day before T1.
    EXPECT_FALSE(VerticalReadout(dec, DateTimePlaceRecord{}, dec.T2).Valid);
    EXPECT_FALSE(VerticalReadout(dec, DateTimePlaceRecord{}, dec.T1 - 1e-6).Valid);
}

TEST(VerticalDiagramTest, TheSpinButtonFromAnEmptyCursorLandsOnTheSpanEnds)
{
    // True steps to earlier moments and false to later ones. The empty cursor acts as a station
    // between the two ends: stepping past T1 or T2 clears the cursor, and stepping on from there
    // enters at the opposite end.
    const auto s = MadeSeries(EphemGeo, 10, 1, {{Mars, [](int i) { return 1.0 * i; }}});
    EXPECT_DOUBLE_EQ(StepEphemerisCursor(s, EphemerisNoCursor, true), s.T2);
    EXPECT_DOUBLE_EQ(StepEphemerisCursor(s, EphemerisNoCursor, false), s.T1);
    EXPECT_NEAR(StepEphemerisCursor(s, s.T2, true), s.T2 - s.Step, 1e-12);
    EXPECT_EQ(StepEphemerisCursor(s, s.T1, true), EphemerisNoCursor);
    EXPECT_EQ(StepEphemerisCursor(s, s.T2, false), EphemerisNoCursor);
}

TEST(VerticalDiagramTest, TheCurvePenSetsThePixelsOfTheSegmentsDrawnOneByOne)
{
    // A wandering chain of many short segments, most on a pixel row already drawn, with breaks.
    std::vector<QPoint> points;
    // Each pixel row receives 70 points while x swings between about 30 and 370, so the chain
    // keeps going back and forth over the same row, which is the case the pen joins.
    for (int i = 0; i < 20000; ++i)
        points.emplace_back(
            200 + static_cast<int>(std::lround(150 * std::sin(i * 0.0021) + 20 * std::sin(i * 0.37))),
            5 + i / 70);
    for (const bool down : {true, false}) {
        // The second pass swaps x and y, so the same chain tests a pen that joins along pixel
        // columns.
        const auto at = [&](std::size_t i) { return down ? points[i] : points[i].transposed(); };
        painttest::Picture a(400, 400), b(400, 400), kept(400, 400);
        std::vector<TEphemerisStroke> strokes;
        {
            // The inner block ends the pens' lives before strokes or pictures are looked at, so
            // that a stroke still being joined is completed first.
            TEphemerisCurvePen pen(a.c(), down, platform::clBlack);
            TEphemerisCurvePen recorder(kept.c(), down, platform::clBlack, &strokes);
            // Every 997th segment is left out, so the next one doesn't continue from the last
            // point passed on. A pen that joined across the break would add ink the reference
            // lacks.
            for (std::size_t i = 1; i < points.size(); ++i)
                if (i % 997 != 0) {
                    pen.Segment(at(i - 1).x(), at(i - 1).y(), at(i).x(), at(i).y());
                    recorder.Segment(at(i - 1).x(), at(i - 1).y(), at(i).x(), at(i).y());
                }
        }
        EXPECT_FALSE(strokes.empty());
        EXPECT_EQ(kept.Ink(TRect{0, 0, 400, 400}), 0) << "a recording pen draws nothing";
        DrawEphemerisStrokes(kept.c(), strokes);
        for (std::size_t i = 1; i < points.size(); ++i)
            if (i % 997 != 0) {
                // The reference moves to the start of every segment and draws it alone, skipping
                // the same ones, so nothing is joined in this picture.
                b.c().MoveTo(at(i - 1).x(), at(i - 1).y());
                b.c().LineTo(at(i).x(), at(i).y());
            }
        EXPECT_TRUE(painttest::SameRegion(a.Finish(), b.Finish(), TRect{0, 0, 400, 400})) << down;
        EXPECT_TRUE(painttest::SameRegion(a.Finish(), kept.Finish(), TRect{0, 0, 400, 400}))
            << down << ": the recorded strokes drawn afterwards";
    }
}

TEST(VerticalDiagramTest, KeptCurvesDrawTheSamePixelsAfterTheSeriesHarmonicOrBoxChanges)
{
    const auto made = [](int Quantity, int H) {
        return MadeSeries(Quantity, 3000, H,
                          {{Sun, [](int i) { return AngleMod(360, 10 + 0.9 * i); }},
                           {Mars, [=](int i) {
                                return Quantity == EphemDeclination ? 20 * std::sin(i * 0.004)
                                                                    : AngleMod(360, 200 + 0.37 * i);
                            }}});
    };
    TEphemerisSeries one = made(EphemGeo, 1), four = made(EphemGeo, 4), dec = made(EphemDeclination, 1);
    const TRect big{0, 0, 400, 600}, small{0, 0, 300, 450};
    // As one kept object goes through these steps, each one is a change it must notice. The last
    // returns to a series and box painted earlier, which must not bring back the declination's
    // curves from the step before.
    struct Step
    {
        const char* Name;
        TEphemerisSeries* Series;
        TRect Box;
        bool ChangeInPlace = false;
    } steps[] = {{"first paint", &one, big},
                 {"repaint", &one, big},
                 {"another harmonic", &four, big},
                 {"a smaller box", &four, small},
                 {"values changed in place", &four, small, true},
                 {"a linear quantity", &dec, small},
                 {"back to the first", &one, big}};
    // With the planets switched on the kept glyph places reach the picture too, and aren't just
    // compared as lists.
    TVerticalDiagramOptions o = Bare();
    o.Planets = true;
    TVerticalDiagramCurves kept;
    for (const Step& st : steps) {
        // The series, harmonic and box don't change in this step, only numbers inside Values,
        // hence the explicit Invalidate. Empty entries are left alone, since folding would make
        // angles of them.
        if (st.ChangeInPlace) {
            for (double& v : st.Series->Values)
                if (IsUsableValue(v)) v = AngleMod(360, v + 40);
            kept.Invalidate();
        }
        painttest::Picture a(400, 600), b(400, 600);
        const auto withKept =
            PaintVerticalDiagram(a.c(), st.Box, *st.Series, o, EphemerisNoCursor, nullptr, "", &kept);
        const auto fresh = PaintVerticalDiagram(b.c(), st.Box, *st.Series, o, EphemerisNoCursor, nullptr, "");
        EXPECT_TRUE(painttest::SameRegion(a.Finish(), b.Finish(), TRect{0, 0, 400, 600})) << st.Name;
        EXPECT_EQ(withKept.GlyphCount, fresh.GlyphCount) << st.Name;
        EXPECT_EQ(withKept.Ticks, fresh.Ticks) << st.Name;
        // The curves are worked out body by body in parts: the same strokes and glyphs as one part.
        TVerticalDiagramCurves one;
        one.Parts = 1;
        painttest::Picture q(400, 600);
        PaintVerticalDiagram(q.c(), st.Box, *st.Series, o, EphemerisNoCursor, nullptr, "", &one);
        // Two empty lists would compare equal, so strokes and glyphs are each checked to contain
        // something.
        EXPECT_FALSE(one.Strokes.empty()) << st.Name;
        EXPECT_TRUE(one.Strokes == kept.Strokes) << st.Name;
        EXPECT_TRUE(one.Glyphs == kept.Glyphs) << st.Name;
        EXPECT_FALSE(kept.Glyphs.empty()) << st.Name;
    }
}

} // namespace

namespace {

TEST(VerticalDiagramTest, TheVerticalGridsStandAtTheScalesTicksButTheFirst)
{
    for (const int H : {1, 4}) {
        const auto s = MadeSeries(EphemGeo, 50, H, {{Mars, [](int i) { return 200.0 + 0.1 * i; }}});
        painttest::Picture p(500, 600);
        TVerticalDiagramOptions o = Bare();
        o.VerticalGrids = true;
        const auto out =
            PaintVerticalDiagram(p.c(), TRect{0, 0, 500, 600}, s, o, EphemerisNoCursor, nullptr, "");
        p.Finish();
        // The lines below read the first two ticks, so the test has to stop here if there are
        // fewer.
        ASSERT_GE(out.Ticks.size(), 3u) << H;
        EXPECT_TRUE(std::is_sorted(out.Ticks.begin(), out.Ticks.end()));
        const TRect plot = VerticalDiagramLayout(TRect{0, 0, 500, 600}).Plot;
        const auto silverIn = [&](int x) {
            return p.CountColor(TRect{x, plot.Top + 40, x + 1, plot.Top + 140}, platform::clSilver);
        };
        // More than 20 of the 100 pixels examined suffice, as a dotted line leaves part of them
        // blank.
        EXPECT_GT(silverIn(out.Ticks[1]), 20) << H << ": a dotted grid line";
        // The first tick is only probed when it stands clear of the plot's left border and of the
        // second tick, whose line would otherwise be counted in its place.
        if (out.Ticks[0] > plot.Left + 1 && out.Ticks[0] + 1 < out.Ticks[1])
            EXPECT_EQ(silverIn(out.Ticks[0]), 0) << H << ": none at the first tick";
    }
}

} // namespace

namespace {

// FNV-1a over the curves' strokes and glyph places.
std::uint64_t CurvesHash(const TVerticalDiagramCurves& C)
{
    // Numbers go in as eight bytes, lowest first, and in list order, so both a moved glyph and a
    // different sequence of strokes change the result.
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&](std::int64_t v) {
        for (int k = 0; k < 8; ++k)
            h = (h ^ static_cast<std::uint8_t>(v >> (8 * k))) * 1099511628211ull;
    };
    for (const TEphemerisStroke& s : C.Strokes)
        add(s.X1), add(s.Y1), add(s.X2), add(s.Y2), add(s.Colour);
    for (const TVerticalDiagramCurves::Glyph& g : C.Glyphs)
        add(g.Slot), add(g.X), add(g.Y);
    return h;
}

// Many rows to a pixel: fast curves wrapping several times within one pixel row, a slow one with gaps
// of one and of several rows, a declination with gaps, in several boxes and modules; the strokes and
// glyphs are those of the curves worked out segment by segment (the hashes of that drawing), in one
// part or several.
TEST(VerticalDiagramTest, ManyRowsToAPixelKeepTheStrokesOfEverySegment)
{
    constexpr int Moon = 1, Venus = 3;
    // Row 777 is the only gap inside the 900-row case; the longer series also meet the four rows
    // from 5000 and the multiples of 9973.
    const auto gap = [](int i) { return (i >= 5000 && i < 5004) || i % 9973 == 0 || i == 777; };
    const auto made = [&](int Quantity, int N, int H) {
        const bool linear = Quantity == EphemDeclination;
        return MadeSeries(
            Quantity, N, H,
            {{Sun, [](int i) { return AngleMod(360, 10 + 0.9 * i); }},
             {Moon, [](int i) { return AngleMod(360, 13.2 * i); }},
             {Venus, [](int i) { return AngleMod(360, 3 + 0.035 * i + 8 * std::sin(i * 0.3)); }},
             {Mars, [=](int i) {
                  if (gap(i)) return EmptyValue;
                  // The declination swings about zero, so its sign changes come together with the
                  // gaps, while the angle stays between 170 and 233 and wraps only where the
                  // harmonic makes the module small.
                  return linear ? 20 * std::sin(i * 0.001) + (i % 7) * 0.5
                                : 200 + 30 * std::sin(i * 0.01) + (i % 7) * 0.5;
              }}});
    };
    // The hashes depend on pixel places and colours, so altering the layout or a body's colour
    // changes them too. The box starting at 10, 20 checks that the curves follow the box's origin,
    // and 900 rows cover the case of only a row or two to a pixel.
    struct Case
    {
        int Quantity, N, H;
        TRect Box;
        std::uint64_t Hash;
    } cases[] = {{EphemGeo, 40000, 1, {0, 0, 500, 700}, 0x05e8ada34318f26dull},
                 {EphemGeo, 40000, 4, {0, 0, 500, 700}, 0x4b678b4b10667fd9ull},
                 {EphemGeo, 20456, 12, {10, 20, 410, 470}, 0x0b80eba55bc67433ull},
                 {EphemGeo, 900, 1, {0, 0, 500, 700}, 0x9ac68180adde3b2dull},
                 {EphemDeclination, 30000, 1, {0, 0, 300, 900}, 0xe5f9b7b3f1555cdfull}};
    for (const Case& c : cases) {
        const TEphemerisSeries s = made(c.Quantity, c.N, c.H);
        for (int parts : {1, 0}) {
            TVerticalDiagramCurves curves;
            curves.Parts = parts;
            painttest::Picture p(500, 1000);
            PaintVerticalDiagram(p.c(), c.Box, s, Bare(), EphemerisNoCursor, nullptr, "", &curves);
            // Bare has the planets switched off, yet the places are expected: they are worked out
            // along with the strokes whether or not the glyphs are painted.
            EXPECT_FALSE(curves.Glyphs.empty());
            EXPECT_EQ(CurvesHash(curves), c.Hash) << c.N << " H " << c.H << " parts " << parts;
        }
    }
}

} // namespace
