// The searches for planetary lines: the candidate counts of the predictor and the optimization, a
// synthetic history whose points lie on a known line, the starting-point rule, points placed by hand,
// runs in blocks and parts alike, the break, turning points, the touch test and the hand-over clones.
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "models/ephemeris/linesearch/line_search.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using linestest::History;

// Runs the line searches over a synthetic history and checks which lines they keep. The count
// tests look at the candidate lists alone. The fixture tests compute one known line directly, read
// prices off one of its copies, feed those prices back as points, and expect the search to return
// that line with hits on that copy. Results from different block sizes and part counts are
// compared with each other, and a callback stops a run early. The last test follows one line
// through the touch test, the cloning and the whole optimization run.
TLineSearchSettings Defaults(const TFindDynamic& g)
{
    TLineSearchSettings s;
    s.TransitBodies = ByteSetRange(0, 9);
    s.NatalBodies = ByteSetRange(0, 9);
    s.Harmonics = ByteSetRange(1, 12);
    // Bar 1 lies outside the fitting range; the starting-point test relies on this when it places
    // its start there.
    s.FitFirst = 2, s.FitLast = g.BarCount() - 1;
    s.PriceLow = g.TimeSet.SlotMinNoMargin[3], s.PriceHigh = g.TimeSet.SlotMaxNoMargin[3];
    // Entries and colours are parallel lists, so entry b has to get its colour at the same
    // position; the natal test later expects the level of body 0 in BodyColour(0).
    for (int b = 0; b < 40; ++b) {
        s.NatalEntries.push_back(b);
        s.NatalColours.push_back(BodyColour(b));
    }
    return s;
}

TEST(LineSearchCounts, PredictorAndOptimizationCandidates)
{
    TLineSearchSettings s;
    s.TransitBodies = ByteSetRange(0, 9);
    s.Harmonics = ByteSetRange(1, 12);
    const auto transit = TransitCandidates(s);
    EXPECT_EQ(transit.size(), 61200u);
    // Harmonic 1 has a single form, and harmonic mode 1 goes with density mode 0 only, so the
    // total is smaller than the plain product of all the options.
    for (const TTransitCandidate& t : transit)
        if (t.Harmonic == 1) {
            ASSERT_EQ(t.HarmonicMode, 0);
            ASSERT_EQ(t.DensityMode, 0);
        } else if (t.HarmonicMode == 1) {
            ASSERT_EQ(t.DensityMode, 0);
        }
    s.TransitBodies = ByteSetRange(0, 39);
    // Widening the bodies to 0..39 and switching on both kinds lets the loop meet pairs that the
    // per-coordinate limits have to filter out.
    s.Declination = s.Sidereal = true;
    for (const TTransitCandidate& t : TransitCandidates(s)) {
        if (t.Coordinate == 1) {
            ASSERT_NE(t.Body1, 1);
            ASSERT_NE(t.Body2, 1);
            ASSERT_LT(t.Body2, 15);
        }
        // Coordinate 6 pairs a body only with itself.
        if (t.Coordinate == 6) {
            ASSERT_EQ(t.Body1, t.Body2);
        }
        if (t.Coordinate == 3) {
            ASSERT_LT(t.Body2, 15);
        }
    }
    // Natal candidates: "Helio" leaves out the Sun; none for declination or sidereal kinds.
    s.UseNatal = true;
    s.NatalBodies = ByteSetRange(0, 9);
    for (int b = 0; b < 40; ++b)
        s.NatalEntries.push_back(b);
    const auto natal = NatalCandidates(s);
    int helio = 0;
    for (const TNatalCandidate& n : natal) {
        // Declination and Sidereal are still switched on from the part above, so this also shows
        // that they add no natal candidates.
        ASSERT_TRUE(n.Coordinate == 0 || n.Coordinate == 1);
        if (n.Coordinate == 1) {
            ++helio;
            ASSERT_GE(n.Body, 2);
        }
    }
    // Ten bodies for coordinate 0 plus eight (2 to 9) for coordinate 1, each with 12 harmonics and
    // 9 scales: 18 * 12 * 9 = 1944.
    EXPECT_EQ(natal.size(), (10u + 8u) * 12u * 9u);
    EXPECT_EQ(helio, 8 * 12 * 9);

    TOptimizationSettings o;
    EXPECT_EQ(OptimizationCandidates(o).size(), 19440u);
    // Limiting the multiplier to 1 leaves a ninth of the default candidates: 19440 / 9 = 2160.
    o.MaxMultiply = 1;
    EXPECT_EQ(OptimizationCandidates(o).size(), 2160u);
}

TEST(LineSearchTexts, ColoursAndHarmonics)
{
    EXPECT_EQ(ShowHarmonics(ByteSetRange(1, 12)), "H: 1;2;3;4;5;6;7;8;9;10;11;12;");
    // A member such as 51 stays out of the text although it is in the set.
    EXPECT_EQ(ShowHarmonics(MakeByteSet({3, 51})), "H: 3;");
    EXPECT_EQ(BodyColour(0), platform::RGBColor(255, 173, 0));
    EXPECT_EQ(BodyColour(30), platform::RGBColor(0, 255, 255));
    EXPECT_EQ(BodyColour(10), platform::RGBColor(255, 0, 0));
    EXPECT_EQ(BodyColour(19), platform::RGBColor(255, 0, 0));
    EXPECT_EQ(BodyColour(18), platform::RGBColor(0, 0, 0));
}

// SunMars builds the reference line and IsSunMars picks the same line out of the results, so a
// parameter changed in one must be changed in the other.
class LineSearchTest : public ::testing::Test
{
protected:
    // Closes from 0 to 2000 over the two years: many copies of every line cross the history.
    History h{731, [](int i) { return 2000.0 * (i - 1) / 730.0; }};

    // The Sun-Mars line (Geo, harmonic 1, divide, 1 deg = 1 $, density 0, sign +1) of the window.
    TPlanetsLine SunMars(const TLineSearchSettings& s, const TStartPoint* Start = nullptr)
    {
        TPlanetsLine line(h.get());
        TPlanetsLineDefinition d;
        d.Chart1 = d.Chart2 = 1, d.Body1 = 0, d.Body2 = 4;
        // The price window comes from the search settings, so that copy numbers taken from this
        // line can be compared with those the search reports.
        d.PriceLow = s.PriceLow, d.PriceHigh = s.PriceHigh;
        // Scale and ScaleIndex must agree: index 4 stands for 1 $ a degree here, and the natal
        // test finds 10 $ at index 5.
        d.Harmonic = 1, d.HarmonicMode = 0, d.Scale = 1, d.DensityMode = 0, d.Sign = 1, d.ScaleIndex = 4;
        line.Calculate(d, Start);
        return line;
    }
    static bool IsSunMars(const TLineAbstract& l)
    {
        // The cast gives null for a line of another type, which then counts as no match.
        const auto* p = dynamic_cast<const TPlanetsLine*>(&l);
        return p && p->Body1 == 0 && p->Body2 == 4 && p->Coordinate == 0 && p->Harmonic == 1 &&
               p->HarmonicMode == 0 && p->ScaleIndex == 4 && p->DensityMode == 0 && p->Sign == 1;
    }
};

TEST_F(LineSearchTest, PointsOnACopyOfAKnownLineKeepThatLine)
{
    TLineSearchSettings s = Defaults(*h);
    s.TransitBodies = MakeByteSet({0, 4});
    s.Harmonics = MakeByteSet({1, 2});
    s.MinHits = 3;
    const TPlanetsLine known = SunMars(s);
    const int k = known.FirstCopy + 2;
    std::vector<TPointInfo> points;
    // Prices are read off the line itself, so each point lies exactly on copy k; direction 0 marks
    // a point placed by hand.
    for (int bar : {100, 300, 500})
        points.push_back({bar, 0, known.CopyValue(bar, k)});
    const TLineSearchResult r = RunLineSearch(*h, points, s);
    EXPECT_EQ(r.Total, static_cast<int>(TransitCandidates(s).size()));
    EXPECT_EQ(r.Analysed, r.Total);
    EXPECT_EQ(r.Important, static_cast<int>(r.Lines.size()));
    const TPlanetsLine* found = nullptr;
    for (const auto& l : r.Lines)
        if (IsSunMars(*l)) found = dynamic_cast<const TPlanetsLine*>(l.get());
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Intersections.size(), 3u);
    for (const TIntersect& x : found->Intersections) {
        EXPECT_EQ(x.Copy, k);
        EXPECT_EQ(x.Direction, 0);
    }
    EXPECT_EQ(found->Intersections[1].Bar, 300);
    EXPECT_EQ(found->TouchKinds, TouchesUserPoints) << "points placed by hand alone make the line important";
    EXPECT_TRUE(found->ErrorText.empty());

    // The same results in one part and one block.
    const TLineSearchResult single = RunLineSearch(*h, points, s, {}, 1000000, 1);
    ASSERT_EQ(single.Lines.size(), r.Lines.size());
    for (std::size_t i = 0; i < r.Lines.size(); ++i) {
        EXPECT_EQ(single.Lines[i]->GetText(), r.Lines[i]->GetText()) << i;
        EXPECT_EQ(single.Lines[i]->Intersections.size(), r.Lines[i]->Intersections.size()) << i;
    }
    // Blocks of 7 in three parts must give the same lines in the same order, as the texts are
    // compared position by position.
    const TLineSearchResult small = RunLineSearch(*h, points, s, {}, 7, 3);
    ASSERT_EQ(small.Lines.size(), r.Lines.size());
    for (std::size_t i = 0; i < r.Lines.size(); ++i)
        EXPECT_EQ(small.Lines[i]->GetText(), r.Lines[i]->GetText()) << i;
}

TEST_F(LineSearchTest, TheStartingPointMustBeHitAndWithinTheFittingBars)
{
    TLineSearchSettings s = Defaults(*h);
    s.TransitBodies = MakeByteSet({0, 4});
    s.Harmonics = MakeByteSet({1});
    s.MinHits = 3;
    const TPlanetsLine known = SunMars(s);
    const int k = known.FirstCopy + 2;
    std::vector<TPointInfo> points;
    for (int bar : {100, 300})
        points.push_back({bar, 0, known.CopyValue(bar, k)});
    // A starting point on the copy: with it the two points make three hits.
    s.Start = {200, known.CopyValue(200, k)};
    TLineSearchResult r = RunLineSearch(*h, points, s);
    bool kept = false;
    for (const auto& l : r.Lines)
        if (IsSunMars(*l)) {
            kept = true;
            EXPECT_EQ(l->Intersections.size(), 3u);
            // The starting point comes first in the list, ahead of the earlier bar 100, so the
            // hits are not in bar order.
            EXPECT_EQ(l->Intersections[0].Bar, 200);
        }
    EXPECT_TRUE(kept);
    // A starting point outside the fitting bars: no transit line at all.
    s.Start = {1, known.CopyValue(1, k)};
    r = RunLineSearch(*h, points, s);
    EXPECT_TRUE(r.Lines.empty());
    // Candidates turned down because of the starting point still count as analysed.
    EXPECT_EQ(r.Analysed, r.Total);
}

TEST_F(LineSearchTest, NatalLevelsThroughThePointsAndABreakBetweenBlocks)
{
    testsupport::SettingGuard<TChartRecord> natal(ChartRecords[0]);
    ChartRecords[0].Lon[0] = 15.0;
    TLineSearchSettings s = Defaults(*h);
    s.UseTransit = false;
    s.UseNatal = true;
    s.NatalBodies = MakeByteSet({0});
    s.Harmonics = MakeByteSet({2});
    s.MinHits = 2;
    s.Helio = false;
    // Natal Sun 15 deg x 2 x 10 $ = 300.
    const std::vector<TPointInfo> points{{100, 1, 300.5}, {400, 1, 299.8}, {600, -1, 500}};
    TLineSearchResult r = RunLineSearch(*h, points, s);
    // One body, one harmonic and nine scales, with Helio off, give nine candidates.
    ASSERT_EQ(r.Total, 9);
    ASSERT_EQ(r.Lines.size(), 1u);
    auto* level = dynamic_cast<TLineNatal*>(r.Lines[0].get());
    ASSERT_TRUE(level);
    EXPECT_DOUBLE_EQ(level->Level(), 300.0);
    EXPECT_EQ(level->ScaleIndex, 5);
    // Both tops lie near 300, off by 0.5 and 0.2, and reach MinHits; the bottom at 500 is not on
    // the level.
    EXPECT_EQ(level->TouchKinds, TouchesTops);
    ASSERT_EQ(level->Intersections.size(), 2u);
    EXPECT_EQ(level->Intersections[1].Copy, 1) << "the point's position in the list";
    EXPECT_EQ(level->Colour(), BodyColour(0));

    // A break after the first block keeps what was found so far.
    s.UseTransit = true;
    s.UseNatal = false;
    s.TransitBodies = MakeByteSet({0, 4});
    s.Harmonics = ByteSetRange(1, 3);
    int calls = 0;
    r = RunLineSearch(
        *h, points, s, [&](int, int, int) { return ++calls == 1; }, 10, 2);
    EXPECT_TRUE(r.Broken);
    // The callback returns true on its first call, so exactly one block of 10 is counted and it is
    // not called again.
    EXPECT_EQ(r.Analysed, 10);
    EXPECT_EQ(calls, 1);
}

TEST_F(LineSearchTest, TurningPointsTouchTestAndHandOverClones)
{
    // Slot 0 is unused because bars count from 1, hence 732 entries for 731 bars.
    std::vector<double> times(732, EmptyValue);
    for (int i = 1; i <= 731; ++i)
        times[static_cast<std::size_t>(i)] = h->TOfIndex(i);
    std::vector<double> flat(732, 50.0);
    EXPECT_TRUE(WaveTurningPoints(*h, flat, times).empty());
    std::vector<double> wave(732, EmptyValue);
    // The 3 at bar 11 is a top and the 2 at bar 12 a bottom; the final 5 has no later value to
    // confirm it, so two turns result.
    wave[10] = 1, wave[11] = 3, wave[12] = 2, wave[13] = 5;
    const auto turns = WaveTurningPoints(*h, wave, times);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].Bar, 11);
    EXPECT_EQ(turns[0].Direction, 1);
    EXPECT_EQ(turns[1].Direction, -1);
    EXPECT_EQ(turns[1].Price, 2);

    TOptimizationSettings o;
    o.PriceLow = 0, o.PriceHigh = 2000;
    o.MinTouch = 3;
    TLineSearchSettings s = Defaults(*h);
    TPlanetsLine line = SunMars(s);
    const int k = line.FirstCopy + 3;
    std::vector<TPointInfo> points;
    const int bars[] = {50, 150, 250, 350, 450};
    const std::int8_t dirs[] = {1, 1, -1, -1, -1};
    for (int i = 0; i < 5; ++i)
        points.push_back({bars[i], dirs[i], line.CopyValue(bars[i], k)});
    points.push_back({600, -1, 0.0}); // a price of 0 is never touched
    EXPECT_TRUE(TouchTest(line, points, o));
    ASSERT_EQ(line.Intersections.size(), 5u);
    for (const TIntersect& x : line.Intersections)
        EXPECT_EQ(x.Copy, k);
    // Three bottoms reach MinTouch = 3 while the two tops do not, so only the bottoms are flagged.
    EXPECT_EQ(line.TouchKinds, TouchesBottoms);

    const auto clone = CloneWithIntersectedCopies(line);
    EXPECT_TRUE(clone->Intersections.empty());
    // Bits count from FirstCopy, not from copy 0: with k = FirstCopy + 3 only bit 3 may be set.
    for (int j = 0; j <= clone->LastCopy - clone->FirstCopy; ++j)
        EXPECT_EQ(BitSet4096Contains(clone->EnabledCopies, j), j == k - line.FirstCopy) << j;

    // The run keeps the line among the candidates with those points.
    const TLineSearchResult r = RunLinesOptimization(*h, points, o);
    EXPECT_EQ(r.Total, 19440);
    bool kept = false;
    for (const auto& l : r.Lines)
        kept = kept || IsSunMars(*l);
    EXPECT_TRUE(kept);
}

} // namespace
