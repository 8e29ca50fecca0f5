// Planetary lines over a daily 2023-2024 history: the calculation's cases, the texts, the text form,
// clones, the drawing variants, the hit test and the natal, user and list operations.
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "models/ephemeris/lines/line_list.hpp"
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using linestest::History;
using painttest::Picture;

// Slot numbers, shared by the bar table, the natal chart and BodyGlyphs. Chiron, 10, is the last
// body the fixture's history computes.
constexpr int Sun = 0, Moon = 1, Mars = 4, Chiron = 10;
constexpr platform::TColor Red = platform::RGBColor(255, 0, 0), Blue = platform::RGBColor(0, 0, 255),
                           Silver = platform::RGBColor(192, 192, 192), Green = platform::RGBColor(0, 255, 0),
                           Yellow = platform::RGBColor(255, 255, 0);

// Longitude of a body at bar i, counted from 1. The bar table stores Real48 numbers, which must be
// converted before any arithmetic.
double Lon(const TFindDynamic& g, int i, int b)
{
    return Real48ToDouble(g.Bar(i).Lon[static_cast<std::size_t>(b)]);
}

class PlanetsLineTest : public ::testing::Test
{
protected:
    // The guards are built in the initializer list, before the body overwrites the program-wide
    // natal chart. Setting these values any earlier would leave the guards holding the test's
    // numbers.
    PlanetsLineTest() : natalGuard_(ChartRecords[0]), systemGuard_(SelectedNumberSystem)
    {
        // Round numbers that the expected values rest on: Mars less the Sun is 185, and the
        // heliocentric entry is 195.
        ChartRecords[0].Lon[Sun] = 15.0;
        ChartRecords[0].Lon[Mars] = 200.0;
        ChartRecords[0].HelioLon[Sun] = 195.0;
    }
    // A transit Sun line, "Geo", sign +1, the given harmonic, mode, scale and density.
    TPlanetsLineDefinition SunLine(double Low = -1e5, double High = 1e5) const
    {
        TPlanetsLineDefinition d;
        // The same chart and body at both ends mean a line of that one body, not a difference that
        // would be zero everywhere. Chart 0 is the natal chart, 1 the transits.
        d.Chart1 = d.Chart2 = 1, d.Body1 = d.Body2 = Sun;
        d.PriceLow = Low, d.PriceHigh = High;
        d.Harmonic = 1, d.HarmonicMode = 0, d.Scale = 1, d.DensityMode = 0, d.Sign = 1, d.ScaleIndex = 4;
        return d;
    }
    // The lines are given a pointer to this history, so it belongs to the fixture and outlives the
    // lines a test creates.
    History h;

private:
    testsupport::SettingGuard<TChartRecord> natalGuard_;
    testsupport::SettingGuard<int> systemGuard_;
};

TEST_F(PlanetsLineTest, TheSunLineRisesByARevolutionAYearWithoutAJumpAtAries)
{
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(0, 1000), nullptr);
    // One value a bar: 365 days of 2023 and 366 of 2024.
    ASSERT_EQ(line.Values.Hi, 731);
    // 365 days of the Sun's mean motion (0.98565 deg/day) make 359.76 degrees.
    EXPECT_NEAR(line.Values.GetValue(366) - line.Values.GetValue(1), 359.76, 0.3);
    bool crossedAries = false;
    for (int i = 1; i < 731; ++i) {
        const double step = line.Values.GetValue(i + 1) - line.Values.GetValue(i);
        // The Sun moves between about 0.95 and 1.02 degrees a day, so a fall of 360 at Aries would
        // break these bounds at once.
        EXPECT_GT(step, 0.9) << i;
        EXPECT_LT(step, 1.1) << i;
        // A longitude smaller than the day before shows that the data really pass Aries; without
        // that the step check would prove nothing.
        if (Lon(*h, i + 1, Sun) < Lon(*h, i, Sun)) crossedAries = true;
    }
    EXPECT_TRUE(crossedAries);
    // The line may differ from the table by whole turns, which AngleMod removes.
    EXPECT_NEAR(AngleMod(360, line.Values.GetValue(100)), Lon(*h, 100, Sun), 1e-6);
    EXPECT_DOUBLE_EQ(line.Period, 360.0);
}

TEST_F(PlanetsLineTest, PairLinesFollowTheSecondBodyLessTheFirst)
{
    struct Case
    {
        int Chart1, Body1, Chart2, Body2;
    };
    for (const Case c : {Case{0, Sun, 0, Mars}, Case{0, Sun, 1, Moon}}) {
        TPlanetsLineDefinition d = SunLine();
        d.Chart1 = c.Chart1, d.Body1 = c.Body1, d.Chart2 = c.Chart2, d.Body2 = c.Body2;
        TPlanetsLine line(h.get());
        line.Calculate(d, nullptr);
        for (int i : {1, 200, 731}) {
            // Natal Mars less natal Sun is 200 - 15 = 185 at every bar; the other pair takes the
            // 15 from the moving Moon.
            const double expected = c.Chart2 == 0 ? 185.0 : AngleMod(360, Lon(*h, i, Moon) - 15.0);
            EXPECT_NEAR(AngleMod(360, line.Values.GetValue(i)), expected, 1e-6) << c.Chart2 << " " << i;
        }
        if (c.Chart2 == 0) {
            // Compared exactly: two natal bodies give a flat line, without drift from bar to bar.
            EXPECT_EQ(line.Values.Min, line.Values.Max);
        }
    }
}

TEST_F(PlanetsLineTest, AStartPointPutsCopyZeroThroughItAndTheNeighboursOneRevolutionAway)
{
    TPlanetsLine line(h.get());
    const TStartPoint start{10, 100.0};
    // The start point shifts the whole curve so that copy 0 has the price 100 at bar 10. The
    // copies lie one Period of 360 apart, hence 460 and -260.
    line.Calculate(SunLine(0, 1000), &start);
    EXPECT_NEAR(line.Values.GetValue(10), 100.0, 1e-6);
    EXPECT_NEAR(line.CopyValue(10, 1), 460.0, 1e-6);
    EXPECT_NEAR(line.CopyValue(10, -1), -260.0, 1e-6);
    EXPECT_EQ(line.StartPoint.Bar, 10);
    EXPECT_EQ(line.StartPoint.Price, 100.0);
}

TEST_F(PlanetsLineTest, MultipliedHarmonicTriplesTheValuesAndTheDensityDividesThePeriod)
{
    TPlanetsLine plain(h.get()), triple(h.get());
    plain.Calculate(SunLine(), nullptr);
    TPlanetsLineDefinition d = SunLine();
    // Harmonic 3 in multiplying mode and scale 2 make a factor of 6 on the values. Density mode 1
    // makes the period 360 / 3 x 2 = 240.
    d.Harmonic = 3, d.HarmonicMode = 1, d.DensityMode = 1, d.Scale = 2;
    triple.Calculate(d, nullptr);
    for (int i : {1, 300, 731})
        EXPECT_NEAR(triple.Values.GetValue(i), 6 * plain.Values.GetValue(i), 1e-6);
    EXPECT_DOUBLE_EQ(triple.Period, 120.0 * 2);
    // Density mode 2 divides by the selected base as well.
    d.DensityMode = 2;
    SelectedNumberSystem = 3; // 12x
    // The period is worked out in Calculate, so a change of the number system needs a new
    // calculation. Here it gives 240 / 12 = 20.
    triple.Calculate(d, nullptr);
    EXPECT_DOUBLE_EQ(triple.Period, 240.0 / 12);
}

TEST_F(PlanetsLineTest, QuantitiesThatCannotBeComputedLeaveTheValuesAsTheyWere)
{
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(), nullptr);
    const double before = line.Values.GetValue(50);
    TPlanetsLineDefinition d = SunLine();
    // Coordinate 7 is "Dec Long", which is not computed for Chiron.
    d.Coordinate = 7, d.Body1 = d.Body2 = Chiron;
    line.Calculate(d, nullptr);
    // Calculate returns nothing, so the refusal shows in the values: a line used before keeps its
    // old curve, and a new one keeps its zeros.
    EXPECT_EQ(line.Values.GetValue(50), before);
    TPlanetsLine fresh(h.get());
    fresh.Calculate(d, nullptr);
    EXPECT_EQ(fresh.Values.GetValue(50), 0.0);
    // "Dec Long" of the Sun is computed.
    d.Body1 = d.Body2 = Sun;
    fresh.Calculate(d, nullptr);
    // The same coordinate works for the Sun, so it was the body that was refused.
    EXPECT_NE(fresh.Values.GetValue(50), 0.0);
}

TEST_F(PlanetsLineTest, CopyRangesTextsAndPeriodsOfTheWindow)
{
    TPlanetsLine line(h.get());
    // A window wholly below the curve (the Sun line runs from about 280 upwards).
    line.Calculate(SunLine(-2000, -1500), nullptr);
    EXPECT_LT(line.FirstCopy, 0);
    EXPECT_LT(line.LastCopy, 0);
    EXPECT_LE(line.FirstCopy, line.LastCopy);
    EXPECT_TRUE(line.CrossesWindow());

    // A window between two copies that no copy enters.
    TPlanetsLineDefinition d = SunLine(0, 0.5);
    d.Chart1 = d.Chart2 = 0; // a natal Sun: a constant 15
    // The copies stand at 15, 375, -345 and so on, none of them within 0..0.5.
    line.Calculate(d, nullptr);
    EXPECT_EQ(line.StatusText, "No Planetary Lines");
    EXPECT_EQ(line.ErrorText, "No Planetary Lines");

    d = SunLine(0, 1000);
    // A scale of 0.01 shrinks the period to 3.6, so about 277 copies fit into a window of 1000.
    d.Scale = 0.01;
    line.Calculate(d, nullptr);
    const int span = line.LastCopy - line.FirstCopy;
    ASSERT_GT(span, 200);
    // The number in the message is LastCopy less FirstCopy, so it is taken from the line and not
    // written out.
    EXPECT_EQ(line.StatusText, "Too many lines (" + std::to_string(span) + ")");
    EXPECT_EQ(line.ErrorText, line.StatusText);

    line.Calculate(SunLine(0, 1000), nullptr);
    // The Sun line runs from about 280 to 1000: copies -1, 0 and 1 enter 0..1000, and copy -2 too.
    EXPECT_EQ(line.StatusText, "There are 4 Lines");
    // StatusText is renewed by a success too, but ErrorText keeps the last failure. A caller must
    // not read a non-empty ErrorText as the result of the latest calculation.
    EXPECT_EQ(line.ErrorText, "Too many lines (" + std::to_string(span) + ")")
        << "a success leaves the error text";
}

TEST_F(PlanetsLineTest, HarmonicZeroGivesNoPeriodNoDrawingAndNoHit)
{
    TPlanetsLine line(h.get());
    TPlanetsLineDefinition d = SunLine(0, 1000);
    d.Harmonic = 0;
    // Density mode 1 divides by the harmonic, so zero needs a case of its own: Period becomes 0,
    // and drawing, hit test and window test all answer with nothing.
    d.DensityMode = 1;
    line.Calculate(d, nullptr);
    EXPECT_EQ(line.Period, 0.0);
    Picture p(200, 100);
    // The first member of the braces is the selected copy, -1 for none; then come the colours for
    // switched-off, normal and selected copies.
    line.DrawInWindow(p.c(), {0, 0, 200, 100}, {-1, Silver, Blue, Red}, 0);
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 200, 100}), 0);
    EXPECT_FALSE(line.HitTest({0, 0, 200, 100}, 100, 50));
    EXPECT_FALSE(line.CrossesWindow());
}

TEST_F(PlanetsLineTest, DescriptionTexts)
{
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(), nullptr);
    // The degree sign is the single byte B0, and the space after it ends the escape.
    EXPECT_EQ(line.GetText(), "GEO  " + BodyGlyphs[Sun] + " TRS   1:1H  1\xB0 / 1 $");
    TPlanetsLineDefinition d = SunLine();
    d.Harmonic = 3, d.HarmonicMode = 1, d.DensityMode = 1, d.Sign = -1, d.Chart1 = 0, d.Body1 = Mars;
    line.Calculate(d, nullptr);
    const std::string text = line.GetText();
    EXPECT_EQ(text.find("1:"), std::string::npos);
    // The second body comes first, as in the subtraction it stands for. The negative sign goes in
    // front of the harmonic, and mode 1 writes no "1:".
    EXPECT_NE(text.find(BodyGlyphs[Sun] + " TRS -" + BodyGlyphs[Mars] + " NAT  -3H"), std::string::npos)
        << text;
    const std::string density = "  (DENSITY " + AngleToText(1, 120) + ")";
    // Sizes are unsigned: with a shorter text the subtraction below would wrap round and substr
    // would throw, so the test stops here first.
    ASSERT_GE(text.size(), density.size());
    EXPECT_EQ(text.substr(text.size() - density.size()), density);
}

TEST_F(PlanetsLineTest, TheTextFormGivesTheSameLineBack)
{
    TPlanetsLine line(h.get());
    const TStartPoint start{10, 100.0};
    line.Calculate(SunLine(0, 1500), &start);
    line.Color = Blue;
    // Copy, bar and direction, in that order.
    line.Intersections.push_back({1, 50, -1});
    line.Intersections.push_back({0, 731, 1}); // the last bar
    line.SetVisible(false);
    BitSet4096Exclude(line.EnabledCopies, 2);
    const std::string text = line.SaveToString();

    TPlanetsLine back(h.get());
    // Hidden beforehand, so that being visible afterwards must come from the loading.
    back.SetVisible(false);
    // The price window is passed beside the text. It has to be the one used above, or the copy
    // numbers compared below would differ.
    back.LoadFromString(text, 0, 1500);
    EXPECT_TRUE(back.Visible());
    EXPECT_EQ(back.Color, Blue);
    for (int i = 1; i <= 731; ++i)
        ASSERT_NEAR(back.Values.GetValue(i), line.Values.GetValue(i), 1e-6) << i;
    EXPECT_EQ(back.FirstCopy, line.FirstCopy);
    EXPECT_EQ(back.LastCopy, line.LastCopy);
    EXPECT_EQ(back.StartPoint.Bar, 10);
    EXPECT_NEAR(back.StartPoint.Price, 100.0, 1e-9);
    ASSERT_EQ(back.Intersections.size(), 2u);
    EXPECT_EQ(back.Intersections[0].Copy, 1);
    EXPECT_EQ(back.Intersections[0].Bar, 50);
    EXPECT_EQ(back.Intersections[0].Direction, -1);
    EXPECT_EQ(back.Intersections[1].Bar, 731);
    EXPECT_TRUE(BitSet4096Contains(back.EnabledCopies, 2)) << "every copy is on again";
    EXPECT_TRUE(back.IsSameAs(line));

    // A line without a start point writes the moment of bar -1, which is dropped on loading.
    TPlanetsLine plain(h.get());
    plain.Calculate(SunLine(0, 1500), nullptr);
    TPlanetsLine plainBack(h.get());
    plainBack.LoadFromString(plain.SaveToString(), 0, 1500);
    EXPECT_EQ(plainBack.StartPoint.Bar, -1);
    // Unreadable fields take their defaults.
    TPlanetsLine junk(h.get());
    // Bad text is no error: the line still gets usable settings. The default harmonic mode is 1,
    // not the 0 that SunLine uses.
    junk.LoadFromString("x,y", 0, 1500);
    EXPECT_EQ(junk.Harmonic, 1);
    EXPECT_EQ(junk.HarmonicMode, 1);
    EXPECT_EQ(junk.Scale, 1.0);
    EXPECT_EQ(junk.ScaleIndex, 1);
    EXPECT_TRUE(junk.Intersections.empty());
}

TEST_F(PlanetsLineTest, ClonesKeepTheCurveAndTheCopiesButNoIntersectionsNorScaleText)
{
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(0, 1500), nullptr);
    line.Intersections.push_back({1, 50, -1});
    BitSet4096Exclude(line.EnabledCopies, 1);
    // Set to something other than zero, so that the clone's 0 shows the field is not carried over.
    line.TouchKinds = TouchesTops;
    const auto clone = line.CreateCopy();
    EXPECT_EQ(clone->Values.GetValue(300), line.Values.GetValue(300));
    // One copy off and one on: a clone with its switches all set or all cleared would fail one of
    // the two checks.
    EXPECT_FALSE(BitSet4096Contains(clone->EnabledCopies, 1));
    EXPECT_TRUE(BitSet4096Contains(clone->EnabledCopies, 0));
    EXPECT_TRUE(clone->Intersections.empty());
    EXPECT_EQ(clone->TouchKinds, 0);
    EXPECT_EQ(clone->ScaleIndex, -1);
    // With ScaleIndex at -1 the text ends after the harmonic, followed by two spaces and no scale.
    EXPECT_EQ(clone->GetText().substr(clone->GetText().size() - 4), "1H  ");

    // The same line whatever its charts, start point and window; not with another scale.
    TPlanetsLineDefinition d = SunLine(-50, 50);
    d.Chart1 = d.Chart2 = 0;
    TPlanetsLine other(h.get());
    const TStartPoint start{5, 1};
    other.Calculate(d, &start);
    EXPECT_TRUE(other.IsSameAs(line));
    d.Scale = 2;
    other.Calculate(d, nullptr);
    EXPECT_FALSE(other.IsSameAs(line));
    // A user line is a different kind of line and never equals a calculated one, even with the
    // same body at both ends.
    const TPlanetsLineHand hand(h.get(), 0, 1, Sun, Sun, 0, 0);
    EXPECT_FALSE(line.IsSameAs(hand));
}

TEST_F(PlanetsLineTest, DrawShowsTheSelectedCopyWideAndSwitchedOffCopiesGrey)
{
    auto& s = h->TimeSet;
    TPlanetsLine line(h.get());
    // Slot 3 is the Close, whose whole range serves as the price window.
    line.Calculate(SunLine(s.SlotMin[3], s.SlotMax[3]), nullptr);
    // At least three copies are needed: one switched off, one selected and one normal.
    ASSERT_GT(line.LastCopy - line.FirstCopy, 1);
    const TRect r{0, 0, 400, 300};
    // EnabledCopies counts from FirstCopy, so 0 is the lowest copy in the window and not the copy
    // numbered 0. The selected copy is counted the same way.
    BitSet4096Exclude(line.EnabledCopies, 0);
    // The selected copy: 2 pixels wide in Draw, the pen's own width in DrawInWindow.
    int wide = 0, thin = 0;
    {
        Picture p(400, 300);
        line.Draw(p.c(), r, {1, Silver, Blue, Red}, 0);
        p.Finish();
        wide = p.CountColor(r, Red);
        EXPECT_GT(p.CountColor(r, Silver), 0);
    }
    {
        Picture p(400, 300);
        // NoLineColour for the switched-off copies means they are not drawn at all.
        line.DrawInWindow(p.c(), r, {1, NoLineColour, Blue, Red}, 0);
        p.Finish();
        thin = p.CountColor(r, Red);
        EXPECT_EQ(p.CountColor(r, Silver), 0) << "switched-off copies are left out without a grey";
    }
    EXPECT_GT(thin, 0);
    // Half as much again is asked, not double, since the pixels a wider pen adds depend on the
    // slope.
    EXPECT_GT(wide, thin * 3 / 2);
}

TEST_F(PlanetsLineTest, MarkedDrawingShowsBothDirectionsAndCanKeepToCopiesWithIntersections)
{
    auto& s = h->TimeSet;
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(s.VisibleMin[3], s.VisibleMax[3]), nullptr);
    ASSERT_GT(line.LastCopy - line.FirstCopy, 1);
    // Bars where copy k lies well inside the window.
    auto barInside = [&](int k) {
        for (int i = 30; i < 700; ++i) {
            const double v = line.CopyValue(i, k);
            const double m = (s.VisibleMax[3] - s.VisibleMin[3]) * 0.2;
            if (v > s.VisibleMin[3] + m && v < s.VisibleMax[3] - m) return i;
        }
        return -1;
    };
    // The lowest copies may only graze the window, so the search climbs until one qualifies. It
    // stops at LastCopy, and the ASSERT after it catches a search without result.
    int k = line.FirstCopy;
    while (barInside(k) < 0 && k < line.LastCopy)
        ++k;
    const int bar = barInside(k);
    ASSERT_GT(bar, 0);
    // An intersection takes the copy number k as CopyValue does, not the index from FirstCopy that
    // EnabledCopies uses.
    line.Intersections.push_back({k, bar, -1});
    line.Intersections.push_back({k, bar + 5, 1});
    const TRect r{0, 0, 400, 300};
    int all = 0, only = 0;
    {
        Picture p(400, 300);
        line.DrawRangeMarked(p.c(), r, {-1, NoLineColour, Blue, Red}, false, 1, 731, 0);
        p.Finish();
        EXPECT_GT(p.CountColor(r, Green), 0);
        EXPECT_GT(p.CountColor(r, Yellow), 0);
        all = p.CountColor(r, Blue);
    }
    {
        Picture p(400, 300);
        // The flag now set to true leaves out the copies without intersections, so fewer blue
        // pixels remain, though not none.
        line.DrawRangeMarked(p.c(), r, {-1, NoLineColour, Blue, Red}, true, 1, 731, 0);
        p.Finish();
        only = p.CountColor(r, Blue);
    }
    EXPECT_GT(only, 0);
    EXPECT_LT(only, all);
    // Both directions present give 2. With the upward one removed, the single -1 left gives 0.
    EXPECT_EQ(line.IntersectionDirections(), 2);
    line.Intersections.pop_back();
    EXPECT_EQ(line.IntersectionDirections(), 0);
}

TEST_F(PlanetsLineTest, HitTestFindsTheCopyNearASegmentsEnd)
{
    TPlanetsLine line(h.get());
    line.Calculate(SunLine(0, 1500), nullptr);
    const TRect r{0, 0, 731, 400};
    const int k = line.FirstCopy + 2;
    const int bar = 200;
    const double v = line.CopyValue(bar, k);
    // The point must lie inside the window, or its pixel would fall outside the rectangle.
    ASSERT_GT(v, 0);
    ASSERT_LT(v, 1500);
    const int x = ValueToPixel(r.Left, r.Right, 1, 731, bar);
    // Bottom and top are passed in reverse, because pixels count downwards while prices rise.
    const int y = ValueToPixel(r.Bottom, r.Top, 0, 1500, v);
    int copy = -1;
    EXPECT_TRUE(line.HitTestCopy(r, x, y - 3, copy));
    // The copy is reported as its index from FirstCopy, which is why k = FirstCopy + 2 comes back
    // as 2 and can go straight into EnabledCopies.
    EXPECT_EQ(copy, 2);
    // Neighbouring copies are 360 / 1500 x 400 = 96 pixels apart, so 30 pixels off is near none of
    // them.
    EXPECT_FALSE(line.HitTestCopy(r, x, y - 30, copy));
    BitSet4096Exclude(line.EnabledCopies, 2);
    EXPECT_FALSE(line.HitTest(r, x, y - 3)) << "switched-off copies are not hit";
}

TEST_F(PlanetsLineTest, NatalLevelsAndTheirLabels)
{
    TLineNatal geo(h.get(), Sun, 1.0, 2.0, Red, 0);
    geo.Harmonic = 2;
    geo.ScaleIndex = 4;
    // The natal longitude times the two factors given: 15 x 1 x 2 = 30. The heliocentric line
    // below gives 195 x 2 = 390, which is not reduced to the circle.
    EXPECT_DOUBLE_EQ(geo.Level(), 30.0);
    EXPECT_EQ(geo.GetText(), "NATAL  " + BodyGlyphs[Sun] + "1:2H  1\xB0 / 1 $");
    TLineNatal helio(h.get(), Sun, 1.0, 2.0, Red, 1);
    EXPECT_DOUBLE_EQ(helio.Level(), 390.0);
    EXPECT_EQ(helio.GetLabel().substr(helio.GetLabel().size() - 6), " HELIO");
    TLineNatal other(h.get(), Sun, 1.0, 2.0, Red, 3);
    // For this last argument there is no level, so the result must be tested with IsUsableValue
    // before use.
    EXPECT_FALSE(IsUsableValue(other.Level()));

    // The level is drawn across the rectangle at its price.
    auto& s = h->TimeSet;
    // Dividing by the natal Sun's 15 makes the level fall in the middle of the Close range.
    TLineNatal level(h.get(), Sun, (s.SlotMin[3] + s.SlotMax[3]) / 2 / 15.0, 1.0, Blue, 0);
    Picture p(300, 200);
    level.Draw(p.c(), {0, 0, 300, 200}, {}, 0);
    p.Finish();
    const int y = ValueToPixel(200, 0, s.SlotMin[3], s.SlotMax[3], level.Level());
    EXPECT_GT(p.CountColor({0, y, 300, y + 1}, Blue), 100);
}

TEST_F(PlanetsLineTest, TheListDrawsTheShownLinesAndResetsItsClip)
{
    auto& s = h->TimeSet;
    TPlanetsLineList list;
    list.Clear();
    // Clearing an empty list again must do no harm.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    {
        // An empty list still leaves the canvas unclipped.
        Picture p(300, 200);
        // The clip is 10 x 10 pixels, and the red line below runs well outside it; a clip left on
        // the canvas would swallow the line.
        list.DrawAll(p.c(), {0, 0, 10, 10}, 0);
        p.c().pen.Color = Red;
        p.c().MoveTo(100, 100);
        p.c().LineTo(200, 100);
        p.Finish();
        EXPECT_GT(p.CountColor({0, 100, 300, 101}, Red), 50);
    }
    auto shown = std::make_unique<TPlanetsLine>(h.get());
    shown->Calculate(SunLine(s.SlotMin[3], s.SlotMax[3]), nullptr);
    shown->Color = Blue;
    auto hidden = std::make_unique<TPlanetsLine>(h.get());
    TPlanetsLineDefinition d = SunLine(s.SlotMin[3], s.SlotMax[3]);
    d.Body1 = d.Body2 = Mars;
    hidden->Calculate(d, nullptr);
    hidden->Color = Red;
    hidden->SetVisible(false);
    // The list takes ownership and the local pointers are empty from here on; the lines are then
    // reached through Line().
    list.Add(std::move(shown));
    list.Add(std::move(hidden));
    Picture p(300, 200);
    list.DrawAll(p.c(), {0, 0, 300, 200}, 0);
    p.Finish();
    EXPECT_GT(p.CountColor({0, 0, 300, 200}, Blue), 0);
    // The hidden line has a red curve of its own, so red here would mean that visibility was
    // ignored.
    EXPECT_EQ(p.CountColor({0, 0, 300, 200}, Red), 0);
    EXPECT_TRUE(list.ContainsSame(*list.Line(0)));
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PlanetsLineTest, TheListHitsOnlyPlanetaryLines)
{
    TPlanetsLineList list;
    auto hand = std::make_unique<TPlanetsLineHand>(h.get(), 0, 1000, Sun, Moon, 0, 0);
    // The calculated curve plays no part: the values are set by hand to a flat 500, the middle of
    // the window 0..1000.
    for (int i = 1; i <= 731; ++i)
        hand->Values.SetValue(i, 500);
    list.Add(std::move(hand));
    list.Add(std::make_unique<TLineNatal>(h.get(), Sun, 1.0, 1.0, Red, 0));
    const TRect r{0, 0, 731, 400};
    const int y = ValueToPixel(r.Bottom, r.Top, 0, 1000, 500);
    // The point lies exactly on the user line, so the miss is due to the kind of line and not to
    // the distance.
    EXPECT_FALSE(list.HitTest(r, 300, y));
    EXPECT_EQ(list.Line(0)->GetText(), "GEO  " + BodyGlyphs[Sun] + "-" + BodyGlyphs[Moon] + " USER");
    const auto copy = list.Line(0)->Clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsSameAs(*list.Line(0)));
    // A natal line has no clone and returns null, so whoever copies a list has to check for it.
    EXPECT_EQ(list.Line(1)->Clone(), nullptr);
}

TEST_F(PlanetsLineTest, TheStrategyElementKeepsCopiesOfThePlanetaryLines)
{
    TPlanetsLineList list;
    auto line = std::make_unique<TPlanetsLine>(h.get());
    line->Calculate(SunLine(h->TimeSet.SlotMin[3], h->TimeSet.SlotMax[3]), nullptr);
    line->Color = Blue;
    list.Add(std::move(line));
    list.Add(std::make_unique<TLineNatal>(h.get(), Sun, 1.0, 1.0, Red, 0));
    TPlanetsLineElement element(3, h.get(), "Planets Lines", list);
    // Two lines went in and one was kept: the natal level is left out.
    ASSERT_EQ(element.Lines.Count(), 1);
    // The source list is emptied before the drawing, so the element must own its copies. Shared
    // pointers would now refer to destroyed lines.
    list.Clear();
    Picture p(300, 200);
    element.Draw(p.c(), {0, 0, 300, 200}, 0);
    p.Finish();
    // The copy also keeps the colour that was set after the calculation.
    EXPECT_GT(p.CountColor({0, 0, 300, 200}, Blue), 0);
}

} // namespace
