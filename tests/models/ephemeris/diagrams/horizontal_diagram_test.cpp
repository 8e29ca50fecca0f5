// The horizontal ephemeris diagram: wraps of the folded curves and their glyphs, the markers' radius
// and place on the natal lines, the aspect glyphs, the price bars behind the curves, the zoom, scroll
// and drag arithmetic, the hover texts and the picture title.
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/date_time_text.hpp"
#include "models/ephemeris/diagrams/diagrams_fixture.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "models/ephemeris/ephem/ephemeris_horizontal.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;
using diagramstest::MadeSeries;

// Paints made-up series into off-screen pictures, then checks the figures PaintHorizontalDiagram
// returns and the pixels it leaves. MadeSeries supplies the rows, Window the range of rows and the
// module, and a test sets further view options before it paints. A paint also writes X and Y into
// the caller's contact list and fills a THorizontalDiagramCurves when one is handed over, so
// several checks read those two afterwards and depend on the paint having run first. The zoom,
// drag and hover functions are called directly, on plain numbers and hand-placed markers.
constexpr int Sun = 0, Moon = 1, Mars = 4;

// From and To are rows counted from 1, both included. The other options keep the view's defaults,
// so a test that needs markers in screen style, aspect glyphs, a natal reference or a price
// history sets them on the returned view.
THorizontalDiagramView Window(int From, int To, double Module)
{
    THorizontalDiagramView v;
    v.From = From, v.To = To, v.Module = Module;
    return v;
}

TEST(HorizontalDiagramTest, CurvesWrapAtEachTurnOfTheModuleAndAFullListShowsNoWrapGlyphs)
{
    // With 0.72 a row the curve runs from 10.72 to 370, so a module of 90 turns at 90, 180, 270
    // and 360 and a module of 360 turns once. At 11 a row it reaches 5510, which is 61 turns of
    // 90, but the list stops at 40. A glyph belongs to the bottom and the top end of a wrap, hence
    // twice the wraps, or none when the list is full.
    struct Case
    {
        double Module, PerRow;
        int Wraps, Glyphs;
    } cases[] = {{90, 0.72, 4, 8}, {360, 0.72, 1, 2}, {90, 11, 40, 0}};
    for (const Case& c : cases) {
        // The lambda may capture the loop's case by reference because MadeSeries calls it for
        // every row at once and keeps only the numbers.
        const auto s =
            MadeSeries(EphemGeo, 500, 1, {{Mars, [&](int i) { return AngleMod(360, 10 + c.PerRow * i); }}});
        std::vector<TEphemAspInfo> none;
        painttest::Picture p(800, 500);
        const auto out =
            PaintHorizontalDiagram(p.c(), TRect{0, 0, 800, 500}, s, Window(1, 500, c.Module), none);
        EXPECT_EQ(out.BottomWraps, c.Wraps) << c.Module << " " << c.PerRow;
        EXPECT_EQ(out.TopWraps, c.Wraps);
        // A full list can't tell whether further wraps were dropped, so 40 entries count as too
        // many and only a shorter list gets its glyphs.
        EXPECT_EQ(out.WrapGlyphs, c.Wraps < EphemerisWrapListSize);
        EXPECT_EQ(out.WrapGlyphCount, c.Glyphs);
    }
}

TEST(HorizontalDiagramTest, KeptCurvesDrawTheSamePixelsAfterTheSeriesWindowModuleOrContactsChange)
{
    auto s = MadeSeries(EphemGeo, 3000, 1,
                        {{Sun, [](int i) { return AngleMod(360, 10 + 0.9 * i); }},
                         {Mars, [](int i) { return AngleMod(360, 200 + 0.37 * i); }}});
    auto dec =
        MadeSeries(EphemDeclination, 3000, 1, {{Mars, [](int i) { return 20 * std::sin(i * 0.004); }}});
    // Contacts along the Sun's curve, some on one pixel, and another list.
    std::vector<TEphemAspInfo> some, others, none;
    // The rows run from 1 to about 2990, under five rows apart, so on a plot less than 800 pixels
    // wide neighbours are at most a pixel or two apart. The fourth argument alternates 0 and 1 to
    // mix both kinds of marker.
    for (int i = 0; i < 600; ++i)
        some.emplace_back(static_cast<std::uint8_t>(1 + i % 3), 1 + i * 4.99,
                          AngleMod(360, 10 + 0.9 * i * 4.99), static_cast<std::uint8_t>(i % 2), Sun, Mars);
    // The values climb from 0 to 495 without being reduced to 360, so this list also covers
    // contacts whose value exceeds the module.
    for (int i = 0; i < 100; ++i)
        others.emplace_back(static_cast<std::uint8_t>(1), 20 + i * 29.0, 5.0 * i, 0, Mars, Sun);
    const TRect big{0, 0, 800, 500}, small{0, 0, 600, 400};
    // The steps run in order on one kept object, and what matters is how each differs from the one
    // before it: a kept result that missed the change would still show the previous step's
    // picture. Reordering them changes what is tested.
    struct Step
    {
        const char* Name;
        TEphemerisSeries* Series;
        TRect Box;
        int From, To;
        double Module;
        std::vector<TEphemAspInfo>* Contacts;
        bool AspectGlyphs = false, ChangeInPlace = false;
    } steps[] = {{"first paint", &s, big, 1, 3000, 360, &some},
                 {"repaint", &s, big, 1, 3000, 360, &some},
                 {"aspect glyphs", &s, big, 1, 3000, 360, &some, true},
                 {"another contact list", &s, big, 1, 3000, 360, &others},
                 {"zoomed in", &s, big, 400, 1700, 360, &some},
                 {"another module", &s, big, 400, 1700, 90, &some},
                 {"a smaller box", &s, small, 400, 1700, 90, &some},
                 {"midpoints rewritten in place", &s, small, 400, 1700, 90, &none, false, true},
                 {"a linear quantity", &dec, small, 1, 3000, 360, &others}};
    // Lives across all the steps, unlike the other pictures and curves, which are made anew in
    // each one.
    THorizontalDiagramCurves kept;
    for (const Step& st : steps) {
        // Series, box, window and module are the same as in the step before, so the new numbers in
        // Midpoints have to be announced through Invalidate. Empty values are skipped, since
        // adding 40 and folding would turn them into ordinary angles.
        if (st.ChangeInPlace) {
            for (double& v : st.Series->Midpoints)
                if (IsUsableValue(v)) v = AngleMod(360, v + 40);
            kept.Invalidate();
        }
        // Both pictures keep the full 800 x 500 even for the small box, and the whole area is
        // compared, so stray ink outside the box shows up too.
        painttest::Picture a(800, 500), b(800, 500);
        THorizontalDiagramView v = Window(st.From, st.To, st.Module);
        v.Aspects = st.AspectGlyphs;
        v.Screen = true;
        // Painting writes pixel places into the contacts, so the fresh paint gets its own list.
        // With a shared list the second paint would overwrite the first one's X and Y and the
        // comparison below would compare the list with itself.
        std::vector<TEphemAspInfo> copy = *st.Contacts;
        const auto withKept = PaintHorizontalDiagram(a.c(), st.Box, *st.Series, v, *st.Contacts, &kept);
        const auto fresh = PaintHorizontalDiagram(b.c(), st.Box, *st.Series, v, copy);
        EXPECT_TRUE(painttest::SameRegion(a.Finish(), b.Finish(), TRect{0, 0, 800, 500})) << st.Name;
        EXPECT_EQ(withKept.BottomWraps, fresh.BottomWraps) << st.Name;
        EXPECT_EQ(withKept.TopWraps, fresh.TopWraps) << st.Name;
        EXPECT_EQ(withKept.WrapGlyphCount, fresh.WrapGlyphCount) << st.Name;
        EXPECT_EQ(withKept.Markers, fresh.Markers) << st.Name;
        // ASSERT ends the test at the first contact that differs, rather than reporting up to 600
        // of them.
        for (std::size_t i = 0; i < copy.size(); ++i)
            ASSERT_TRUE((*st.Contacts)[i].X == copy[i].X && (*st.Contacts)[i].Y == copy[i].Y)
                << st.Name << " " << i;
        // The curves are worked out body by body in parts: the same strokes and wraps as one part.
        THorizontalDiagramCurves one;
        // One part is the plain reference. The kept object leaves Parts at its default, and its
        // joined strokes must come out in the same order, because the lists are compared element
        // by element.
        one.Parts = 1;
        painttest::Picture q(800, 500);
        PaintHorizontalDiagram(q.c(), st.Box, *st.Series, v, copy, &one);
        EXPECT_TRUE(one.Strokes == kept.Strokes) << st.Name;
        EXPECT_EQ(one.BottomWraps.size(), kept.BottomWraps.size()) << st.Name;
        // The size check above doesn't stop the test when it fails, so the loop is bounded by both
        // lists to keep the index within the shorter one.
        for (std::size_t i = 0; i < one.BottomWraps.size() && i < kept.BottomWraps.size(); ++i)
            EXPECT_TRUE(one.BottomWraps[i].X == kept.BottomWraps[i].X &&
                        one.BottomWraps[i].Slot == kept.BottomWraps[i].Slot)
                << st.Name << " " << i;
    }
    // Guards against an empty comparison: the last step has 100 contacts, and agreement would mean
    // little if no markers had been kept.
    EXPECT_GT(kept.Markers.size(), 10u);
}

TEST(HorizontalDiagramTest, TheMarkersRadiusFollowsTheirNumberAndAspectsShowTheirGlyphs)
{
    // The arguments are whether aspect glyphs are shown, the number of contacts, and the rows.
    // Over the full 500 rows 250 contacts still get radius 3 and 300 get radius 2; with glyphs
    // shown even two contacts get 2.
    EXPECT_EQ(EphemerisMarkerRadius(false, 300, 1, 500, 500), 2);
    EXPECT_EQ(EphemerisMarkerRadius(false, 250, 1, 500, 500), 3);
    EXPECT_EQ(EphemerisMarkerRadius(false, 2, 1, 500, 500), 3);
    EXPECT_EQ(EphemerisMarkerRadius(true, 2, 1, 500, 500), 2);

    const auto s = MadeSeries(EphemGeo, 500, 1, {{Mars, [](int i) { return AngleMod(360, 0.5 * i); }}});
    // Both contacts lie on the Mars curve: row 100 has 0.5 x 100 = 50 and row 300 has 150. The
    // fourth field is the kind, 0 for natal/transit and 1 for transit/transit, which decides the
    // colour checked below.
    std::vector<TEphemAspInfo> two{{1, 100, 50, 0, Sun, Mars}, {3, 300, 150, 1, Mars, Sun}};
    painttest::Picture plain(800, 500), glyphs(800, 500);
    THorizontalDiagramView v = Window(1, 500, 360);
    v.Screen = true;
    EXPECT_EQ(PaintHorizontalDiagram(plain.c(), TRect{0, 0, 800, 500}, s, v, two).Radius, 3);
    // The coordinates exist only after the paint above has written them. They are copied because
    // the later zoomed paint overwrites the list, while the region check needs the place in the
    // unzoomed picture.
    const int x = two[0].X, y = two[0].Y;
    EXPECT_EQ(plain.At(x, y), platform::clYellow) << "natal/transit markers are yellow";
    EXPECT_EQ(plain.At(two[1].X, two[1].Y), platform::clBlue) << "transit/transit markers blue";
    v.Aspects = true;
    EXPECT_EQ(PaintHorizontalDiagram(glyphs.c(), TRect{0, 0, 800, 500}, s, v, two).Radius, 2);
    plain.Finish(), glyphs.Finish();
    // The region ends at y - 3, where a marker of radius 3 begins, so the change of radius from 3
    // to 2 can't be what makes the pictures differ.
    EXPECT_FALSE(painttest::SameRegion(plain.image, glyphs.image, TRect{x - 8, y - 16, x + 9, y - 3}))
        << "the aspect's glyph above the marker";

    // Contacts outside the window are moved off the diagram.
    v.From = 150;
    painttest::Picture zoomed(800, 500);
    PaintHorizontalDiagram(zoomed.c(), TRect{0, 0, 800, 500}, s, v, two);
    // Row 100 is before the new first row 150, so its earlier X is replaced by the off-diagram
    // value instead of staying a plausible pixel; row 300 is still inside and gets a new place.
    EXPECT_EQ(two[0].X, EphemerisOffDiagram);
    EXPECT_NE(two[1].X, EphemerisOffDiagram);
}

TEST(HorizontalDiagramTest, EveryMarkerLiesOnItsNatalLineForEveryModuleAndNatalMidpoint)
{
    // Mars has a natal value but no transit column, so it contributes a natal line without a curve
    // of its own.
    auto s = MadeSeries(EphemGeo, 500, 1,
                        {{Sun, [](int i) { return AngleMod(360, 3 + 0.73 * i); }},
                         {Moon, [](int i) { return AngleMod(360, 40 + 2.9 * i); }}},
                        {{Sun, 100.0}, {Moon, 250.0}, {Mars, 37.5}});
    int checked = 0;
    for (int m = 0; m < 10; ++m)
        for (const int reference : {EphemerisNoReference, Sun, Moon}) {
            // The search and the view must get the same module and natal reference, otherwise
            // contacts and lines would be folded differently. Transit/transit contacts are
            // switched off because they belong to no natal line; in those that remain BodyA is the
            // natal body.
            TEphemerisSearch search;
            search.Module = EphemerisModuleOf(m);
            search.NatalReference = reference;
            search.TransitTransit = false;
            std::vector<TEphemAspInfo> found = SearchEphemerisAspects(s, search);
            THorizontalDiagramView v = Window(1, 500, search.Module);
            v.NatalReference = reference;
            v.Screen = true;
            painttest::Picture p(700, 400);
            const auto out = PaintHorizontalDiagram(p.c(), TRect{0, 0, 700, 400}, s, v, found);
            for (const TEphemAspInfo& a : found) {
                // NatalY holds -1 for a body without a line. The equality after it is exact: a
                // marker one pixel off its line through separate rounding fails.
                ASSERT_NE(out.NatalY[a.BodyA], -1);
                EXPECT_EQ(a.Y, out.NatalY[a.BodyA]) << search.Module << " " << reference;
                ++checked;
            }
        }
    // The checks sit inside a loop over what the search found, so a search that found nothing
    // would pass unnoticed without this count.
    EXPECT_GT(checked, 100);
}

// The middle row of the pixels of one colour in a rectangle; -1 without any.
double MiddleRowOf(const painttest::Picture& P, const TRect& R, platform::TColor Colour)
{
    double sum = 0;
    int rows = 0;
    // A row counts once however many pixels of the colour it has, so the result is the mean of the
    // rows touched: rows 10, 11 and 14 give 35 / 3, about 11.67. Left and top edges are included,
    // right and bottom ones aren't.
    for (int y = R.Top; y < R.Bottom; ++y)
        if (P.CountColor(TRect{R.Left, y, R.Right, y + 1}, Colour) > 0) sum += y, ++rows;
    return rows > 0 ? sum / rows : -1;
}

TEST(HorizontalDiagramTest, NatalGlyphsOfNearbyLinesAreSpreadApart)
{
    // Two natal lines half a degree apart: a pixel or so on the plot.
    const auto s =
        MadeSeries(EphemGeo, 100, 1, {{Sun, [](int i) { return 10.0 + i; }}}, {{Sun, 200.0}, {Mars, 200.5}});
    std::vector<TEphemAspInfo> none;
    painttest::Picture p(800, 400);
    THorizontalDiagramView v = Window(1, 100, 360);
    const auto out = PaintHorizontalDiagram(p.c(), TRect{0, 0, 800, 400}, s, v, none);
    p.Finish();
    // A precondition of the test: unless the two lines nearly coincide, glyphs standing apart
    // would prove no spreading.
    ASSERT_LE(std::abs(out.NatalY[Sun] - out.NatalY[Mars]), 2);
    // The glyphs stand in the right column past their joining lines.
    const TRect column = HorizontalDiagramLayout(TRect{0, 0, 800, 400}).RightColumn;
    const int gx = column.Left + (column.Right - column.Left) / 7;
    const TRect glyphs{gx + 2, column.Top, column.Right, column.Bottom};
    // The glyphs are told apart by their body's colour alone, so this relies on the Sun and Mars
    // having different colours.
    const double sun = MiddleRowOf(p, glyphs, EphemerisBodyColour(Sun));
    const double mars = MiddleRowOf(p, glyphs, EphemerisBodyColour(Mars));
    ASSERT_GE(sun, 0);
    ASSERT_GE(mars, 0);
    // At least eight rows must separate the glyphs, yet the Sun's may not drift more than 30 rows
    // from its own line, or a reader could no longer match the two.
    EXPECT_GE(std::fabs(sun - mars), 8) << sun << " " << mars;
    EXPECT_LE(std::fabs(sun - out.NatalY[Sun]), 30);
}

TEST(HorizontalDiagramTest, ALinkedHistorysBarsLieBehindTheCurves)
{
    const auto s = MadeSeries(EphemGeo, 200, 1, {{Mars, [](int i) { return 100 + 0.3 * i; }}});
    TTime_Set h(1000, OneDayJC);
    for (int i = 0; i < 200; ++i) {
        auto* b = h.NewBar();
        // One bar a day from the series' first moment. Slots 0 and 3 share a level, slot 1 is
        // three above it and slot 2 three below; for i = 45 the level is 105 and the bar spans 102
        // to 108. The remaining slots stay empty.
        b->Time = s.T1 + i * OneDayJC;
        b->Values.fill(EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = 100 + (slot == 1 ? 3 : slot == 2 ? -3 : 0) + (i % 40);
    }
    // Bounds and ranges are worked out after the last bar has been filled, so that they cover all
    // 200 bars.
    h.CalcTimeBounds();
    h.CalcRanges();
    std::vector<TEphemAspInfo> none;
    THorizontalDiagramView v = Window(1, 200, 360);
    v.History = &h;
    painttest::Picture with(800, 500), without(800, 500);
    const auto out = PaintHorizontalDiagram(with.c(), TRect{0, 0, 800, 500}, s, v, none);
    // The history stays linked and only Price is switched off, so the bars are the one intended
    // difference between the two pictures.
    v.Price = false;
    PaintHorizontalDiagram(without.c(), TRect{0, 0, 800, 500}, s, v, none);
    with.Finish(), without.Finish();
    // Two pixels are taken off each side to keep the plot's border out of the counts.
    const TRect inner{out.Plot.Left + 2, out.Plot.Top + 2, out.Plot.Right - 2, out.Plot.Bottom - 2};
    EXPECT_GT(with.Ink(inner), without.Ink(inner) + 200) << "the bars";
    int curve = 0, kept = 0;
    // Each red curve pixel of the picture without bars must still be red with them. Bars painted
    // after the curve would cover some of these and make kept smaller than curve.
    for (int y = inner.Top; y < inner.Bottom; ++y)
        for (int x = inner.Left; x < inner.Right; ++x)
            if (without.At(x, y) == platform::clRed) {
                ++curve;
                if (with.At(x, y) == platform::clRed) ++kept;
            }
    ASSERT_GT(curve, 300);
    EXPECT_EQ(kept, curve) << "the curve is drawn over the bars";
}

TEST(HorizontalDiagramTest, ZoomButtonsStepSixPercentAndNeverLeaveFewerThanFiveRows)
{
    // The limit applies to To minus From, not to the number of rows shown: 495..500 differs by 5
    // and is allowed, 496..500 by 4 and is refused. Likewise Earlier from 1..6 would be held at
    // row 1 and leave 1..5, so it is refused too.
    struct Case
    {
        EphemerisZoom Button;
        int From, To;
        bool Applied;
        int NewFrom, NewTo;
    } cases[] = {
        {EphemerisZoom::In, 1, 500, true, 31, 470},       // d = round(0.06 x 499) = 30
        {EphemerisZoom::Out, 31, 470, true, 5, 496},      // d = 26
        {EphemerisZoom::Later, 100, 200, true, 106, 206}, // d = 6
        {EphemerisZoom::Earlier, 100, 200, true, 94, 194},
        {EphemerisZoom::Out, 10, 16, true, 9, 17}, // d = 0 steps one row
        {EphemerisZoom::Later, 10, 16, true, 11, 17},
        {EphemerisZoom::Later, 495, 500, false, 495, 500}, // 496..500 would be 4 rows
        {EphemerisZoom::Earlier, 1, 6, false, 1, 6},
        {EphemerisZoom::Reset, 40, 90, true, 1, 500},
    };
    for (const Case& c : cases) {
        // The function changes its arguments in place, so copies are passed; after a refusal they
        // must still hold the old window.
        int from = c.From, to = c.To;
        EXPECT_EQ(ZoomEphemerisWindow(c.Button, 500, from, to), c.Applied) << c.From << ".." << c.To;
        EXPECT_EQ(from, c.NewFrom);
        EXPECT_EQ(to, c.NewTo);
    }
    using B = std::array<bool, 5>;
    // A false first argument switches all five off. With the full window only index 2, zooming in,
    // is possible. At 1..90 the last one goes off, as nothing is earlier, and at 495..500 zooming
    // in and moving later go off.
    EXPECT_EQ(EphemerisZoomButtons(false, 500, 40, 90), (B{false, false, false, false, false}));
    EXPECT_EQ(EphemerisZoomButtons(true, 500, 1, 500), (B{false, false, true, false, false}));
    EXPECT_EQ(EphemerisZoomButtons(true, 500, 1, 90), (B{true, true, true, true, false}));
    EXPECT_EQ(EphemerisZoomButtons(true, 500, 495, 500), (B{true, true, false, false, true}));
}

TEST(HorizontalDiagramTest, DraggingEitherWayZoomsToTheSameRows)
{
    const TRect plot{100, 20, 600, 400};
    int f1 = 1, t1 = 500, f2 = 1, t2 = 500;
    ASSERT_TRUE(DragEphemerisWindow(plot, 500, 200, 450, f1, t1));
    ASSERT_TRUE(DragEphemerisWindow(plot, 500, 450, 200, f2, t2));
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(t1, t2);
    // The pixel mapping is used backwards here, rows as its output range and the plot's edges as
    // its input: pixel 200 is 100 of 500 pixels in, which is 1 + 0.2 x 499 = 100.8 before it
    // becomes a whole row.
    EXPECT_EQ(f1, ValueToPixel(1, 500, 100, 600, 200));
    // Beyond the plot the rows are held to 1..N; a drag of under five rows changes nothing.
    int f = 1, t = 500;
    ASSERT_TRUE(DragEphemerisWindow(plot, 500, 20, 700, f, t));
    EXPECT_EQ(f, 1);
    EXPECT_EQ(t, 500);
    // Pixels are measured against the window on show, not the whole series: across 100..200 ten of
    // the 500 pixels are just two rows, so the drag is refused and the window kept.
    f = 100, t = 200;
    EXPECT_FALSE(DragEphemerisWindow(plot, 500, 300, 310, f, t));
    EXPECT_EQ(f, 100);
}

TEST(HorizontalDiagramTest, TheHoverTextsNameTheMarkersWithinTheRadius)
{
    const auto s = MadeSeries(EphemGeo, 100, 1, {{Mars, [](int i) { return 1.0 * i; }}});
    std::vector<TEphemAspInfo> marks{{1, 10, 10, 0, Sun, Mars}, {1, 50, 50, 0, Moon, Mars}};
    // The places are set by hand, since no paint runs here. From the cursor at 102, 199 the
    // markers are 2 and 1 pixels off, and 2 and 2, so both count only if the radius is applied to
    // each axis separately. From 99 the second is five pixels away and drops out.
    marks[0].X = 100, marks[0].Y = 200, marks[1].X = 104, marks[1].Y = 197;
    auto texts = EphemerisHoverTexts(s, marks, 102, 199, 2, EphemerisNoReference, EphemerisNoReference);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              EphemerisAspectText(marks[0], -1, -1) + "  " + DateTimeToText(s.DateCode, s.RowMoment(10)));
    texts = EphemerisHoverTexts(s, marks, 99, 200, 2, EphemerisNoReference, EphemerisNoReference);
    EXPECT_EQ(texts.size(), 1u);
}

TEST(HorizontalDiagramTest, ALongTitleShrinksToThreeQuartersOfTheWidth)
{
    painttest::Picture p(2000, 2000);
    TRect r{0, 0, 2000, 2000};
    const std::string name(200, 'W');
    const int size = PaintEphemerisPictureTitle(p.c(), r, name, "Arial");
    EXPECT_LT(size, 11);
    // This measures with the font the title call left selected on the canvas, so it must directly
    // follow that call. Three quarters of 2000 is 1500.
    EXPECT_LE(p.c().TextWidth(name), 1500);
    // The call moves the rectangle's top down past the title, leaving the rest for the diagram;
    // the later calls therefore start from rectangles of their own.
    EXPECT_GT(r.Top, 0);
    TRect s{0, 0, 2000, 2000};
    EXPECT_EQ(PaintEphemerisPictureTitle(p.c(), s, "Natal", "Arial"), 11);
    // A low picture holds the title to a twentieth of its height.
    TRect low{0, 0, 2000, 100};
    EXPECT_LE(PaintEphemerisPictureTitle(p.c(), low, "Natal", "Arial"), 4);
    // The side is held to 1..2000, so a zero size still gives a picture of one pixel.
    EXPECT_EQ(EphemerisPictureSide(0), 1);
    EXPECT_EQ(EphemerisPictureSide(5000), 2000);
    EXPECT_EQ(EphemerisPictureSide(640), 640);
}

} // namespace

namespace {

// FNV-1a over the curves' strokes and wraps.
std::uint64_t CurvesHash(const THorizontalDiagramCurves& C)
{
    // Each number is fed in as eight bytes, lowest first, so 258 goes in as 2, 1 and six zeros.
    // Order matters: the same strokes in another sequence give another hash, which is how a wrong
    // joining of the parts would show.
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&](std::int64_t v) {
        for (int k = 0; k < 8; ++k)
            h = (h ^ static_cast<std::uint8_t>(v >> (8 * k))) * 1099511628211ull;
    };
    for (const TEphemerisStroke& s : C.Strokes)
        add(s.X1), add(s.Y1), add(s.X2), add(s.Y2), add(s.Colour);
    for (const auto* list : {&C.BottomWraps, &C.TopWraps})
        for (const THorizontalDiagramCurves::Wrap& w : *list)
            add(w.X), add(w.Slot);
    return h;
}

// Many rows to a pixel: fast curves wrapping several times within one pixel, a slow one with gaps of
// one and of several rows, in whole and partial windows and modules; the strokes and wraps are those
// of the curves worked out segment by segment (the hashes of that drawing), in one part or several.
TEST(HorizontalDiagramTest, ManyRowsToAPixelKeepTheStrokesOfEverySegment)
{
    constexpr int Moon = 1, Venus = 3;
    const auto s =
        MadeSeries(EphemGeo, 40000, 1,
                   {{Sun, [](int i) { return AngleMod(360, 10 + 0.9 * i); }},
                    {Moon, [](int i) { return AngleMod(360, 13.2 * i); }},
                    {Venus, [](int i) { return AngleMod(360, 3 + 0.035 * i + 8 * std::sin(i * 0.3)); }},
                    {Mars, [](int i) {
                         // Rows 5000 to 5003 make a gap of several rows, and every multiple of
                         // 9973 a gap of one. The i % 7 term adds a small saw-tooth, so rows
                         // sharing a pixel column differ in height.
                         if ((i >= 5000 && i < 5004) || i % 9973 == 0) return EmptyValue;
                         return 200 + 30 * std::sin(i * 0.01) + (i % 7) * 0.5;
                     }}});
    // The hashes cover pixel coordinates and colours, so a change of layout, rounding or body
    // colour alters them as well as a change in the curves. At 40000 rows a column holds at least
    // 50, in which the Moon, turning every 27.3 rows, wraps nearly twice.
    struct Case
    {
        int From, To;
        double Module;
        std::uint64_t Hash;
    } cases[] = {{1, 40000, 360, 0x65452274ca799a7bull},
                 {1, 40000, 90, 0x790d99d420cd1d21ull},
                 {123, 20456, 30, 0x702b60ba2b0d7f9aull},
                 {1, 900, 360, 0x3828ce0611f40280ull},
                 {39000, 40000, 45, 0xf05f726bfcd23218ull}};
    for (const Case& c : cases)
        for (int parts : {1, 0}) {
            // New curves for every run, so that nothing kept from one window or part count can
            // stand in for the next.
            THorizontalDiagramCurves curves;
            curves.Parts = parts;
            std::vector<TEphemAspInfo> none;
            painttest::Picture p(800, 500);
            PaintHorizontalDiagram(p.c(), TRect{0, 0, 800, 500}, s, Window(c.From, c.To, c.Module), none,
                                   &curves);
            EXPECT_EQ(CurvesHash(curves), c.Hash)
                << c.From << ".." << c.To << " " << c.Module << " parts " << parts;
        }
}

} // namespace

namespace {

// The markers are the circles the canvas draws, of either radius and kind, at the plot's edges too.
TEST(HorizontalDiagramTest, MarkersAreTheCanvasCircles)
{
    const auto s = MadeSeries(EphemGeo, 2000, 1, {{Sun, [](int i) { return AngleMod(360, 10 + 0.9 * i); }}});
    for (int n : {100, 400}) {
        std::vector<TEphemAspInfo> contacts;
        // Every tenth contact sits on row 1, the plot's left edge, and two in seven take 0 or
        // 359.99, the ends of the scale, so circles are also compared where the plot cuts close to
        // them.
        for (int i = 0; i < n; ++i)
            contacts.emplace_back(static_cast<std::uint8_t>(1 + i % 3),
                                  i % 10 == 0 ? 1.0 : 1 + i * 1999.0 / n,
                                  i % 7 == 0   ? 0.0
                                  : i % 7 == 1 ? 359.99
                                               : AngleMod(360, 37.0 * i),
                                  static_cast<std::uint8_t>(i % 2), Sun, Mars);
        painttest::Picture with(800, 500), without(800, 500);
        THorizontalDiagramCurves curves;
        const auto out = PaintHorizontalDiagram(with.c(), TRect{0, 0, 800, 500}, s, Window(1, 2000, 360),
                                                contacts, &curves);
        std::vector<TEphemAspInfo> none;
        PaintHorizontalDiagram(without.c(), TRect{0, 0, 800, 500}, s, Window(1, 2000, 360), none);
        platform::Canvas& c = without.c();
        // The reference circles go onto a picture painted without contacts, in the order of the
        // kept markers, because where circles overlap the later one covers the earlier.
        c.pen = platform::Pen{platform::clRed, 1};
        const int R = out.Radius;
        for (const THorizontalDiagramCurves::Marker& m : curves.Markers) {
            c.brush.Color = m.Kind == 0 ? platform::clYellow : platform::clBlue;
            // The right and bottom edges are exclusive, hence the + 1: radius 3 spans m.X - 3 to
            // m.X + 3, seven pixels centred on the marker.
            c.Ellipse(m.X - R, m.Y - R, m.X + R + 1, m.Y + R + 1);
        }
        EXPECT_EQ(R, n == 100 ? 3 : 2);
        EXPECT_EQ(out.Markers, static_cast<int>(curves.Markers.size()));
        EXPECT_GT(out.Markers, n / 2);
        EXPECT_TRUE(with.Finish() == without.Finish()) << n;
    }
}

} // namespace
