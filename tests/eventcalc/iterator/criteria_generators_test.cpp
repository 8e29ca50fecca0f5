/*
 * Runs the generators of event definitions on a small context and checks how many definitions they
 * append, in which order and with which fields. A test fills the body, aspect or sign sets in
 * sets_, adjusts a struct of page choices, calls a Generate function with context_ and reads the
 * results through At. The context points at the fixture's members, so a change to a set, a step or
 * a page event takes effect at the next call. Generators append to the list, so tests clear it
 * between scenarios, or leave it filled to see whether duplicates are skipped. The last two tests
 * cover the orb step file and the FamDiagram curves.
 */
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/models/ev_list.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace qv;

// Body numbers as the library counts them: they are members of the byte sets and also indexes into
// steps_ and the position arrays, so they cannot be renumbered here.
constexpr int Sun = 0, Moon = 1, Mercury = 2, Venus = 3, Mars = 4, Jupiter = 5, Saturn = 6, Pluto = 9;

// Owns what a generator reads and writes, and wires it into one context. GoogleTest builds a new
// object for each test, so sets, steps and page events changed in one test do not reach the next.
class Generators : public testing::Test
{
protected:
    Generators() : pages_(InitialEditorPageEvents())
    {
        // Equal steps for all bodies; a test that depends on which body's step is picked sets
        // different values itself.
        steps_.fill(3.0);
        // The context keeps addresses, not copies, so whatever is assigned here must outlive the
        // generator calls.
        context_.Result = &list_;
        context_.Sets = &sets_;
        context_.OrbSteps = &steps_;
        context_.Pages = &pages_;
        context_.AspectCount = 24;
    }
    // Refers to the item inside the list, so a reference from here must not be used after
    // list_.Clear().
    const TEventDef& At(int i) const { return list_.Item(i).Event; }

    TEvList list_;
    TIteratorSets sets_ = InitialIteratorSets();
    TIterOrbSteps steps_;
    std::array<TEventDef, EventKindCount> pages_;
    TIterContext context_;
};

TEST_F(Generators, AspectsSplitIntoSingleDefinitionsWithTheLowerBodyFirst)
{
    // One first body x two second bodies x two aspects gives 4 definitions. The aspect changes
    // fastest, as the expected table shows: Mars with 1 and 2, then Jupiter with 1 and 2.
    sets_.Asp_BitBtn1 = MakeByteSet({Sun});
    sets_.Asp_BitBtn3 = MakeByteSet({Mars, Jupiter});
    sets_.Asp_BitBtn2 = MakeByteSet({1, 2});
    TAspectPageChoices page;
    page.SplitFirst = page.SplitSecond = page.SplitAspects = true;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 4);
    const int expected[4][2] = {{Mars, 1}, {Mars, 2}, {Jupiter, 1}, {Jupiter, 2}};
    for (int i = 0; i < 4; ++i) {
        const TAspectParams& a = At(i).Aspect;
        EXPECT_EQ(At(i)._T, EventKind::Aspect);
        EXPECT_EQ(a.A1, MakeByteSet({Sun}));
        EXPECT_EQ(a.A4, MakeByteSet({expected[i][0]}));
        EXPECT_EQ(a.A2, MakeByteSet({expected[i][1]}));
        EXPECT_EQ(list_.Item(i).Weight, 1.0);
        EXPECT_EQ(list_.Item(i).Orb, 1e10);
        EXPECT_EQ(list_.Item(i).Shift, 1e10);
        EXPECT_EQ(list_.Item(i).Sharpness, 2.7);
    }

    list_.Clear();
    // The bodies are given the other way round, Mars first, yet A1 must hold the Sun because the
    // lower number goes first.
    sets_.Asp_BitBtn1 = MakeByteSet({Mars});
    sets_.Asp_BitBtn3 = MakeByteSet({Sun});
    sets_.Asp_BitBtn2 = MakeByteSet({1});
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).Aspect.A1, MakeByteSet({Sun}));
    EXPECT_EQ(At(0).Aspect.A4, MakeByteSet({Mars}));
}

TEST_F(Generators, AspectsFrontAndBackPassesAndChartRules)
{
    sets_.Asp_BitBtn1 = MakeByteSet({Sun});
    sets_.Asp_BitBtn3 = MakeByteSet({Mars});
    TAspectPageChoices page;
    // The value 3 asks for both passes: aspect 2 gives one definition with A8 = 1 and one with A8
    // = 2, while aspect 1 gives a single one with A8 = 0.
    page.FrontBack = 3;

    sets_.Asp_BitBtn2 = MakeByteSet({1}); // a conjunction has no front and back
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).Aspect.A8, 0);

    list_.Clear();
    sets_.Asp_BitBtn2 = MakeByteSet({2});
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_EQ(At(0).Aspect.A8, 1);
    EXPECT_EQ(At(1).Aspect.A8, 2);

    // "Both" makes an applying and a separating pass, but the culmination search only one.
    list_.Clear();
    // FrontBack goes back to 0 so that only the applying and separating passes multiply the count.
    page.FrontBack = 0;
    page.ApplySeparate = 3;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_EQ(At(0).Aspect.A5, MakeSmallSet({0}));
    EXPECT_EQ(At(1).Aspect.A5, MakeSmallSet({1}));
    list_.Clear();
    // With this search the pass set A5 stays empty and _CM carries the search, although
    // ApplySeparate is still 3.
    page.Search = 1;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).Aspect.A5, 0);
    EXPECT_EQ(At(0)._CM, 1);

    // A body with itself only between two charts.
    list_.Clear();
    // A fresh page drops the search and pass choices left from above, so the counts depend on the
    // charts alone. With both charts equal, Sun to Sun gives nothing; with Chart1 = 0 against
    // chart 1 it gives one definition.
    page = TAspectPageChoices{};
    sets_.Asp_BitBtn1 = sets_.Asp_BitBtn3 = MakeByteSet({Sun});
    GenerateAspects(context_, page);
    EXPECT_EQ(list_.Count(), 0);
    page.Chart1 = 0;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).Aspect.A0, 0);
    EXPECT_EQ(At(0).Aspect.A3, 1);
}

TEST_F(Generators, AspectsAreNotAddedTwiceUnlessCopiesAreAllowed)
{
    TAspectPageChoices page;
    page.SplitFirst = page.SplitSecond = true;
    GenerateAspects(context_, page);
    // The sets are the initial ones, so the count is taken from the first run instead of being
    // written down; it must be above 0 or the comparisons below would prove nothing.
    const int first = list_.Count();
    ASSERT_GT(first, 0);
    GenerateAspects(context_, page);
    EXPECT_EQ(list_.Count(), first);

    // Copies turns the duplicate test off: the earlier definitions stay and three of each are
    // added, first + 3 x first in total. Copies of one definition stand next to each other, which
    // is why the indexes first to first + 2 agree.
    context_.Copies = true;
    page.NumCopies = 3;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), first + 3 * first);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(At(first + k).Aspect.A4, At(first).Aspect.A4);
}

TEST_F(Generators, AspectOrbsAreWidenedByTheExtendedRegion)
{
    sets_.Asp_BitBtn1 = MakeByteSet({Moon, Saturn});
    sets_.Asp_BitBtn3 = MakeByteSet({Pluto});
    // An extension of 50 percent gives _COF = 100 + 50 = 150 and widens the orb to 8 x 1.5 = 12.
    context_.ExtendedRegion = 50;
    TAspectPageChoices page;
    page.Orb = 8;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0)._COF, 150);
    EXPECT_DOUBLE_EQ(At(0).Aspect.A6, 12.0);

    // "Manually": the step of the fastest transit body, the Moon.
    list_.Clear();
    // The larger step wins, 6 x 1.5 = 9. Saturn's step would give 1.5, and the page's own orb of 8
    // is not used in this mode.
    steps_[Moon] = 6;
    steps_[Saturn] = 1;
    page.ManualOrb = true;
    GenerateAspects(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_DOUBLE_EQ(At(0).Aspect.A6, 9.0);
}

TEST_F(Generators, MidpointsTakeEachPairOnceAndNeverABodyWithItself)
{
    // Both sets hold the same two bodies. Of the four combinations Sun/Sun and Moon/Moon drop out,
    // and Sun/Moon and Moon/Sun count as one, so a single definition remains.
    sets_.Med_BitBtn_Planet1 = sets_.Med_BitBtn_Planet2 = MakeByteSet({Sun, Moon});
    sets_.Med_BitBtn_Planet3 = MakeByteSet({Mars});
    TMidpointPageChoices page;
    GenerateMidpoints(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).Midpoint.M1, MakeByteSet({Sun}));
    EXPECT_EQ(At(0).Midpoint.M2, MakeByteSet({Moon}));
    EXPECT_EQ(At(0).Midpoint.M8, 1);

    // One chart: an aspected body that is one of the pair is left out.
    list_.Clear();
    // The Sun belongs to the pair Sun/Moon and is left out, so only Mars remains, once for
    // harmonic 1 and once for harmonic 2.
    sets_.Med_BitBtn_Planet3 = MakeByteSet({Sun, Mars});
    page.SplitBodies = true;
    page.Harmonics = MakeByteSet({1, 2});
    GenerateMidpoints(context_, page);
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_EQ(At(0).Midpoint.M5, MakeByteSet({Mars}));
    EXPECT_EQ(At(1).Midpoint.M8, 2);
}

TEST_F(Generators, PictureCombinations)
{
    sets_.BitBtn_Pict_Obj1 = MakeByteSet({Sun, Moon, Mercury});
    sets_.BitBtn_Pict_Obj2 = MakeByteSet({Venus});
    sets_.BitBtn_Pict_Asp = MakeByteSet({1});
    TPicturePageChoices page;
    page.AspectedChart = 0;
    // With the two-body form off, the three chosen bodies make just one triple; the eight
    // definitions differ only in the role fields PT4 to PT6.
    page.TwoPlanets = false;
    GeneratePictures(context_, page);
    ASSERT_EQ(list_.Count(), 8);
    std::set<int> roles;
    for (int i = 0; i < 8; ++i) {
        const TPictureAspectParams& p = At(i).PictureAspect;
        EXPECT_EQ(p.PT1, Sun);
        EXPECT_EQ(p.PT2, Moon);
        EXPECT_EQ(p.PT3, Mercury);
        EXPECT_EQ(p.PT8, MakeByteSet({Venus}));
        EXPECT_EQ(p.PT9, 0);
        // The three roles are packed into one decimal number, so eight different entries in the
        // set show that no combination of roles repeats.
        roles.insert(p.PT4 * 100 + p.PT5 * 10 + p.PT6);
    }
    EXPECT_EQ(roles.size(), 8u);
    GeneratePictures(context_, page); // all duplicates
    EXPECT_EQ(list_.Count(), 8);

    // One chart: the aspected body must lie below the picture bodies.
    list_.Clear();
    page.AspectedChart = 1;
    // Mars (4) lies above the Sun (0) and the Moon (1), so nothing is made. In the second try the
    // Sun (0) lies below 1, 4 and 5, and pictures appear.
    sets_.BitBtn_Pict_Obj1 = MakeByteSet({Sun, Moon, Jupiter});
    sets_.BitBtn_Pict_Obj2 = MakeByteSet({Mars});
    GeneratePictures(context_, page);
    EXPECT_EQ(list_.Count(), 0);
    sets_.BitBtn_Pict_Obj1 = MakeByteSet({Moon, Mars, Jupiter});
    sets_.BitBtn_Pict_Obj2 = MakeByteSet({Sun});
    GeneratePictures(context_, page);
    EXPECT_GT(list_.Count(), 0);
}

TEST_F(Generators, FamAnglesStepThroughTheCircle)
{
    sets_.Angl_Planet1_BitBtn = MakeByteSet({Sun});
    sets_.Angl_Planet2_BitBtn = MakeByteSet({Moon});
    TFamPageChoices page;
    page.Chart1 = 0;
    page.StepItem = 12; // "30 deg"
    GenerateFamAngles(context_, page);
    // 360 / 30 = 12 angles, from 0 to 330; 360 itself is not repeated as a further definition.
    ASSERT_EQ(list_.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        const TAngleParams& a = At(i).Angle;
        EXPECT_EQ(At(i)._T, EventKind::Angle);
        EXPECT_DOUBLE_EQ(a.AN5, 30.0 * i);
        EXPECT_EQ(a.AN2, MakeByteSet({Sun}));
        EXPECT_EQ(a.AN4, MakeByteSet({Moon}));
        EXPECT_EQ(a.AN8, 0);
        EXPECT_EQ(a.AN61, 0);
    }

    // "Appl/Sep" with two copies: four per angle.
    list_.Clear();
    page.ApplySeparate = true;
    page.NumCopies = 2;
    GenerateFamAngles(context_, page);
    // 12 angles x 2 directions x 2 copies = 48. The four definitions of one angle stand together
    // with the directions alternating, so index 3 is still at 0 degrees and index 4 is the first
    // at 30.
    ASSERT_EQ(list_.Count(), 48);
    EXPECT_EQ(At(0).Angle.AN8, MakeSmallSet({0}));
    EXPECT_EQ(At(1).Angle.AN8, MakeSmallSet({1}));
    EXPECT_DOUBLE_EQ(At(3).Angle.AN5, 0.0);
    EXPECT_DOUBLE_EQ(At(4).Angle.AN5, 30.0);
}

TEST_F(Generators, FamManualStepsAndOverlap)
{
    double s = 0, o = 0;
    steps_[Moon] = 10;
    steps_[Saturn] = 2;
    // The manual step is the larger of the two bodies' steps, 10 for the Moon against 2 for
    // Saturn, whichever body is passed first.
    FamStepAndOrb(Moon, Saturn, FamManualStep, FamDefaultOverlap, steps_, s, o);
    EXPECT_DOUBLE_EQ(s, 10.0);
    FamStepAndOrb(Saturn, Moon, FamManualStep, FamDefaultOverlap, steps_, s, o);
    EXPECT_DOUBLE_EQ(s, 10.0);
    // A listed step does not consult the body steps, which are 3 for the Sun. The orb is step x
    // overlap, 10 x 2.0 = 20.
    FamStepAndOrb(Sun, Sun, 8, 15, steps_, s, o); // "10 deg", overlap 2.0
    EXPECT_DOUBLE_EQ(s, 10.0);
    EXPECT_DOUBLE_EQ(o, 20.0);

    sets_.Angl_Planet1_BitBtn = MakeByteSet({Sun});
    sets_.Angl_Planet2_BitBtn = MakeByteSet({Mars});
    // Two manual steps of 0 would never advance round the circle; the generator falls back to 1
    // degree, hence 360 definitions ending at 359.
    steps_[Sun] = steps_[Mars] = 0;
    TFamPageChoices page;
    page.Chart1 = 0;
    page.StepItem = FamManualStep;
    GenerateFamAngles(context_, page);
    ASSERT_EQ(list_.Count(), 360);
    EXPECT_DOUBLE_EQ(At(359).Angle.AN5, 359.0);

    list_.Clear();
    page.StepItem = 8;
    page.OverlapItem = 15;
    // The orb of 20 from step 10 and overlap 2.0 is widened by 25 percent to 25, and _COF becomes
    // 125.
    context_.ExtendedRegion = 25;
    GenerateFamAngles(context_, page);
    ASSERT_EQ(list_.Count(), 36);
    EXPECT_DOUBLE_EQ(At(0).Angle.AN6, 25.0);
    EXPECT_EQ(At(0)._COF, 125);
}

TEST_F(Generators, FamPositionOnlyPairsABodyWithItself)
{
    sets_.Angl_Planet1_BitBtn = sets_.Angl_Planet2_BitBtn = MakeByteSet({Sun, Moon});
    TFamPageChoices page;
    page.StepItem = 14; // "60 deg"
    page.MiddlePoints = true;
    GenerateFamAngles(context_, page);
    // Only Sun/Sun and Moon/Moon count, 2 pairs x 360 / 60 = 6 angles. MiddlePoints adds nothing
    // to a body paired with itself, so AN61 stays 0.
    ASSERT_EQ(list_.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(At(i).Angle.AN2, At(i).Angle.AN4);
        EXPECT_EQ(At(i).Angle.AN61, 0);
    }
    // With aspects too, Sun/Moon joins and gets its middle points.
    list_.Clear();
    page.Aspects = true;
    GenerateFamAngles(context_, page);
    // The 12 from before, plus Sun/Moon at 6 angles with two definitions each, the angle and its
    // middle point, makes 24.
    EXPECT_EQ(list_.Count(), 12 + 6 * 2);
}

TEST_F(Generators, AngleValues)
{
    // Ten bodies make 10 x 11 / 2 = 55 pairs when a body may pair with itself. For velocity the
    // second harmonic and the SinCos and Max choices add nothing.
    sets_.BitBtn16 = sets_.BitBtn17 = ByteSetRange(0, 9);
    sets_.Wave_H = MakeByteSet({1, 2});
    TValuePageChoices page;
    page.Coordinates = MakeByteSet({0}); // "Geo"
    page.Quantity = 1;                   // "Velocity"
    page.SinCos = page.Max = true;
    GenerateAngleValues(context_, page);
    ASSERT_EQ(list_.Count(), 55); // pairs with b >= a, harmonic 1, only "Angle Difference"
    for (const auto& item : list_.ItemList()) {
        EXPECT_EQ(item->Event.AngleSeries.NUMANGL7, 1);
        EXPECT_EQ(item->Event.AngleSeries.NUMANGL6, 0);
        EXPECT_EQ(item->Event.AngleSeries.NUMANGL5, 1);
    }

    list_.Clear();
    // Bodies 0..39 are offered, but declination uses only 0..14, which gives 15 x 16 / 2 = 120
    // pairs. The two definitions of a pair stand together, so index 1 is the "Max" one of the
    // first pair.
    sets_.BitBtn16 = sets_.BitBtn17 = ByteSetRange(0, 39);
    page.Coordinates = MakeByteSet({2}); // "Declination"
    page.Quantity = 0;
    GenerateAngleValues(context_, page);
    ASSERT_EQ(list_.Count(), 120 * 2); // pairs of 0..14, harmonic 1, "Angle Difference" and "Max"
    for (const auto& item : list_.ItemList()) {
        EXPECT_LT(item->Event.AngleSeries.NUMANGL2, 15);
        EXPECT_LT(item->Event.AngleSeries.NUMANGL3, 15);
        EXPECT_EQ(item->Event.AngleSeries.NUMANGL7, 1);
    }
    EXPECT_EQ(list_.Item(1).Event.AngleSeries.NUMANGL6, 3);
    EXPECT_EQ(list_.Item(1).Event._CM, 1);

    list_.Clear();
    page.Coordinates = MakeByteSet({1}); // "Helio"
    page.SinCos = page.Max = false;
    GenerateAngleValues(context_, page);
    EXPECT_GT(list_.Count(), 0);
    // The sets still hold body 1, so its absence comes from the heliocentric coordinate and not
    // from the choice.
    for (const auto& item : list_.ItemList()) {
        EXPECT_NE(item->Event.AngleSeries.NUMANGL2, Moon);
        EXPECT_NE(item->Event.AngleSeries.NUMANGL3, Moon);
    }
}

TEST_F(Generators, PositionsSplitIntoBodiesThenSignsThenHouses)
{
    sets_.Pos_BitBtn3 = MakeByteSet({Sun, Moon});
    sets_.Pos_BitBtn4 = MakeByteSet({1, 2});
    sets_.Pos_BitBtn5 = MakeByteSet({1});
    context_.ExtendedRegion = 20;
    TPositionPageChoices page;
    GeneratePositions(context_, page);
    // 2 bodies x (2 signs + 1 house) = 6. A definition limits either the sign or the house, never
    // both, so the other set must be empty.
    ASSERT_EQ(list_.Count(), 6);
    struct Expected
    {
        int Body;
        TByteSet Signs, Houses;
    };
    const Expected expected[] = {{Sun, MakeByteSet({1}), {}},  {Sun, MakeByteSet({2}), {}},
                                 {Sun, {}, MakeByteSet({1})},  {Moon, MakeByteSet({1}), {}},
                                 {Moon, MakeByteSet({2}), {}}, {Moon, {}, MakeByteSet({1})}};
    for (int i = 0; i < 6; ++i) {
        const TZodiacPositionParams& p = At(i).ZodiacPosition;
        EXPECT_EQ(At(i)._T, EventKind::ZodiacPosition);
        EXPECT_EQ(At(i)._COF, 120);
        EXPECT_EQ(p.P0, 1);
        EXPECT_EQ(p.P1, MakeByteSet({expected[i].Body})) << i;
        EXPECT_EQ(p.P3, expected[i].Signs) << i;
        EXPECT_EQ(p.P2, expected[i].Houses) << i;
    }
    GeneratePositions(context_, page); // a second press adds nothing
    EXPECT_EQ(list_.Count(), 6);
    // The mode takes part in the duplicate comparison, so the same six choices are added again
    // under the new mode.
    page.Mode = 1; // "Ingress in" is another definition
    GeneratePositions(context_, page);
    EXPECT_EQ(list_.Count(), 12);

    // "Helio" drops the Moon and the houses; unsplit choices give one definition of all.
    list_.Clear();
    page = TPositionPageChoices{};
    page.Coordinate = 2;
    GeneratePositions(context_, page);
    // Only the Sun with signs 1 and 2 is left, since the sets still contain the Moon and house 1
    // but this coordinate takes neither.
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_EQ(At(0).ZodiacPosition.P1, MakeByteSet({Sun}));
    EXPECT_EQ(At(1).ZodiacPosition.P4, 2);
    list_.Clear();
    page = TPositionPageChoices{};
    page.SplitBodies = page.SplitPlaces = false;
    GeneratePositions(context_, page);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).ZodiacPosition.P1, MakeByteSet({Sun, Moon}));
    EXPECT_EQ(At(0).ZodiacPosition.P2, MakeByteSet({1}));
    EXPECT_EQ(At(0).ZodiacPosition.P3, MakeByteSet({1, 2}));
}

TEST_F(Generators, PatternsTakeEveryPairOfTheOtherBodiesOnce)
{
    sets_.Figure_Planet1_BitBtn = MakeByteSet({Sun});
    // The Sun is also in the second set but cannot join its own pattern. The other three bodies
    // make 3 pairs.
    sets_.Figure_Planet2_BitBtn = MakeByteSet({Sun, Moon, Mars, Jupiter});
    context_.ExtendedRegion = 50;
    // A value is planted in the page event to show that the generator resets it: MotionRule must
    // be 0 in the results.
    pages_[EventKind::PlanetaryPattern].PlanetaryPattern.F2A.MotionRule = 2;
    TPatternPageChoices page;
    GeneratePatterns(context_, page);
    ASSERT_EQ(list_.Count(), 3);
    const TByteSet pairs[] = {MakeByteSet({Moon, Mars}), MakeByteSet({Moon, Jupiter}),
                              MakeByteSet({Mars, Jupiter})};
    for (int i = 0; i < 3; ++i) {
        const TPlanetaryPatternParams& f = At(i).PlanetaryPattern;
        EXPECT_EQ(f.F2, MakeByteSet({Sun}));
        EXPECT_EQ(f.F4, pairs[i]);
        EXPECT_EQ(f.F5, MakeByteSet({1}));
        EXPECT_EQ(f.F6, 2.0); // the page's orb is not widened
        EXPECT_EQ(f.F2A.MotionRule, 0);
        EXPECT_EQ(At(i)._COF, 150);
    }
    page.GrandSquare = true; // only the squares are new
    // The list is not cleared: the three patterns of the first press are offered again and
    // skipped, so the squares start at index 3 with F5 = {2}.
    GeneratePatterns(context_, page);
    ASSERT_EQ(list_.Count(), 6);
    EXPECT_EQ(At(3).PlanetaryPattern.F5, MakeByteSet({2}));
}

TEST_F(Generators, CoordinatesSliceTheCircleSignBySign)
{
    sets_.Coord_Button = MakeByteSet({Mars});
    TCoordinatesPageChoices page;
    page.StepItem = 7; // "10 deg"
    int calls = 0;
    // The callback refers to the local counter, so the generator may run with it only while calls
    // is in scope. It fires once per slice here.
    context_.Progress = [&](int) { ++calls; };
    GenerateCoordinates(context_, page);
    ASSERT_EQ(list_.Count(), 36);
    EXPECT_EQ(calls, 36);
    for (int i = 0; i < 36; ++i) {
        const TPositionRangeParams& c = At(i).PositionRange;
        EXPECT_EQ(At(i)._T, EventKind::PositionRange);
        EXPECT_EQ(c.C1, MakeByteSet({Mars}));
        // Signs count from 1 and the limits are degrees inside the sign. Slice 4 is 4 / 3 + 1 =
        // sign 2, from 10 x (4 % 3) = 10 to 20 degrees.
        EXPECT_EQ(c.C2, MakeByteSet({i / 3 + 1})) << i;
        EXPECT_NEAR(c.C4, 10.0 * (i % 3), 1e-6) << i;
        EXPECT_NEAR(c.C5, 10.0 * (i % 3) + 10.0, 1e-6) << i;
    }
    // The other steps and one outside the list.
    const std::pair<int, int> steps[] = {{0, 2160}, {3, 360}, {5, 120}, {6, 72}, {99, 360}};
    for (auto [item, slices] : steps) {
        list_.Clear();
        page.StepItem = item;
        GenerateCoordinates(context_, page);
        EXPECT_EQ(list_.Count(), slices) << item;
    }
}

TEST_F(Generators, CoordinatesWithPresenceKeepTheSlicesTheHistoryReaches)
{
    gridtest::Grid g;
    g->TMin = gridtest::T0;
    // Twenty daily bars span 19 days, and bars are numbered from 1, so bar 20 holds 95 + 2 x 19 =
    // 133 degrees.
    g->TMax = gridtest::T0 + 19 * gridtest::Day;
    ASSERT_TRUE(g->Allocate(20, 0));
    for (int b = 1; b <= 20; ++b) // Mars moves direct from 95 to 133
        g->Bar(b).Lon[Mars] = DoubleToReal48(95.0 + 2.0 * (b - 1));
    // The context only points at the grid, so g must stay alive until the last generator call.
    context_.Series = &*g;
    sets_.Coord_Button = MakeByteSet({Mars});
    TCoordinatesPageChoices page;
    page.StepItem = 7;
    page.Presence = true;
    GenerateCoordinates(context_, page);
    // Slices that the path from 95 to 133 touches are kept whole, even where it enters or leaves
    // midway. Sign 4 begins at 90 and sign 5 at 120, so the last slice is sign 5 from 10 degrees,
    // that is 130.
    ASSERT_EQ(list_.Count(), 5); // 90..100 up to 130..140
    EXPECT_EQ(At(0).PositionRange.C2, MakeByteSet({4}));
    EXPECT_NEAR(At(0).PositionRange.C4, 0.0, 1e-6);
    EXPECT_EQ(At(4).PositionRange.C2, MakeByteSet({5}));
    EXPECT_NEAR(At(4).PositionRange.C4, 10.0, 1e-6);

    list_.Clear();
    page.Coordinate = 7; // "Phase" keeps every slice
    GenerateCoordinates(context_, page);
    EXPECT_EQ(list_.Count(), 36);
    list_.Clear();
    page.Coordinate = 0;
    page.Presence = false;
    GenerateCoordinates(context_, page);
    EXPECT_EQ(list_.Count(), 36);
}

TEST_F(Generators, DaysHoursAndGravitationKeepThePageOrbCoefficient)
{
    // The page events get a coefficient and a colour of their own. The coefficient 130 must
    // survive although the extension of 50 would make 150 elsewhere, while the colour must come
    // out as 0.
    for (int kind : {EventKind::Calendar, EventKind::PlanetaryHour, EventKind::NumericSeries}) {
        pages_[static_cast<std::size_t>(kind)]._COF = 130;
        pages_[static_cast<std::size_t>(kind)]._C = 0xFF;
    }
    context_.ExtendedRegion = 50;
    TDaysPageChoices days;
    days.MonthDays = true;
    GenerateDays(context_, days);
    // Seven weekdays with DAY1 = 0 come first, then 31 days of the month with DAY1 = 1; day
    // numbers start at 1 in both groups.
    ASSERT_EQ(list_.Count(), 38);
    for (int i = 0; i < 38; ++i) {
        EXPECT_EQ(At(i)._COF, 130);
        EXPECT_EQ(At(i)._C, 0u);
        EXPECT_EQ(At(i).Calendar.DAY1, i < 7 ? 0 : 1) << i;
    }
    EXPECT_EQ(At(6).Calendar.DAY2, MakeByteSet({7}));
    EXPECT_EQ(At(37).Calendar.DAY3, MakeByteSet({31}));
    list_.Clear();
    GenerateDays(context_, TDaysPageChoices{false, false});
    EXPECT_EQ(list_.Count(), 0);

    // Each call adds seven definitions, one per body from 0 to 6. An argument of 1 is stored as
    // _CM = 1 and -1 as _CM = 0.
    GeneratePlanetaryHours(context_, 1);
    GeneratePlanetaryHours(context_, -1);
    ASSERT_EQ(list_.Count(), 14); // no duplicate test
    EXPECT_EQ(At(0)._CM, 1);
    EXPECT_EQ(At(7)._CM, 0);
    EXPECT_EQ(At(6).PlanetaryHour.PL_HOURS1, MakeByteSet({Saturn}));
    EXPECT_EQ(At(13)._COF, 130);

    list_.Clear();
    sets_.BitBtn26 = MakeByteSet({Sun, Moon, 10});
    GenerateGravitation(context_, ByteSetRange(0, 11));
    // Twelve choices are offered: the Sun takes all 12, the Moon only the first 6 and body 10
    // none. NEV1 is the choice plus 6, so it restarts at 6 for the Moon.
    ASSERT_EQ(list_.Count(), 18);
    for (int i = 0; i < 18; ++i) {
        const TNumericSeriesParams& n = At(i).NumericSeries;
        EXPECT_EQ(n.NEV8, i < 12 ? Sun : Moon) << i;
        EXPECT_EQ(n.NEV1, i < 12 ? i + 6 : i - 12 + 6) << i;
        EXPECT_EQ(n.NEV2, 1);
        EXPECT_EQ(At(i)._COF, 130);
    }
}

TEST_F(Generators, RetrogradesAndPhases)
{
    sets_.BitBtn8 = MakeByteSet({Mercury, Mars});
    pages_[EventKind::Motion]._COF = 140;
    context_.ExtendedRegion = 50; // not applied on the motion pages
    GenerateRetrogrades(context_, TRetrogradePageChoices{});
    ASSERT_EQ(list_.Count(), 4);
    const int bodies[] = {Mercury, Mercury, Mars, Mars};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(At(i).Motion.V1, MakeByteSet({bodies[i]}));
        EXPECT_EQ(At(i).Motion.V4, MakeSmallSet({i % 2 == 0 ? 1 : 0})) << i; // retrograde first
        EXPECT_EQ(At(i)._COF, 140);
    }
    GenerateRetrogrades(context_, TRetrogradePageChoices{});
    EXPECT_EQ(list_.Count(), 8); // not compared with the list

    list_.Clear();
    sets_.BitBtn9 = MakeByteSet({Sun, Moon, Mars});
    GeneratePhases(context_, TPhasePageChoices{});
    // Two bodies x 8 phases, numbered from 1, so index 7 is the Moon's phase 8. The second press
    // finds all 16 in the list and adds none.
    ASSERT_EQ(list_.Count(), 16); // never the Sun
    EXPECT_EQ(At(0).PlanetaryPhase.F0, Moon);
    EXPECT_EQ(At(7).PlanetaryPhase.F2, MakeByteSet({8}));
    EXPECT_EQ(At(0).PlanetaryPhase.F3, MakeByteSet({1, 2, 3}));
    GeneratePhases(context_, TPhasePageChoices{});
    EXPECT_EQ(list_.Count(), 16);
    GeneratePhases(context_, TPhasePageChoices{1, true});
    // The other choices make new definitions, 48 = 2 bodies x 8 phases x 3, and none of them
    // counts as a duplicate of the 16.
    EXPECT_EQ(list_.Count(), 16 + 48);
}

TEST_F(Generators, BackFrontPairsABodyWithItselfOnlyBetweenTwoCharts)
{
    sets_.LeftRight_BitBtn_Planet1 = sets_.LeftRight_BitBtn_Planet2 = MakeByteSet({Sun, Moon});
    TBackFrontPageChoices page;
    GenerateBackFront(context_, page);
    // Within one chart only Sun/Moon is left of the four combinations. Between two charts all four
    // are kept, starting with Sun/Sun.
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(At(0).FrontBack.LR2, MakeByteSet({Sun}));
    EXPECT_EQ(At(0).FrontBack.LR4, Moon);
    EXPECT_EQ(At(0).FrontBack.LR5, 1);
    EXPECT_EQ(At(0).FrontBack.LR6, 175.0);
    list_.Clear();
    page.Chart1 = 0;
    GenerateBackFront(context_, page);
    ASSERT_EQ(list_.Count(), 4);
    EXPECT_EQ(At(0).FrontBack.LR4, Sun);
    // Since the limit is not compared, a press with a different one adds nothing, and the stored
    // definitions keep theirs.
    page.MaxAngle = 90; // the angle is not compared
    GenerateBackFront(context_, page);
    EXPECT_EQ(list_.Count(), 4);
}

TEST_F(Generators, TowardsStepsBelowAHalfTurnWithAHalfStepCopyAtZero)
{
    sets_.ComeTo_BitBtn_Planet1 = MakeByteSet({Sun});
    sets_.ComeTo_BitBtn_Planet2 = MakeByteSet({Sun, Mars});
    TTowardsPageChoices page;
    page.StepItem = 7; // "30 degrees"
    GenerateTowards(context_, page);
    const double angles[] = {0, 15, 30, 60, 90, 120, 150};
    // Angles 0 to 150 in steps of 30 are six, and the copy at half a step, 15, follows directly
    // after 0. The Sun is skipped as its own target because both charts are the same.
    ASSERT_EQ(list_.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(At(i).TowardsFrom.CT6, angles[i]) << i;
        EXPECT_EQ(At(i).TowardsFrom.CT4, Mars);
        EXPECT_EQ(At(i).TowardsFrom.CT5, 0);
    }
    GenerateTowards(context_, page);
    EXPECT_EQ(list_.Count(), 7);

    // "both" between two charts: towards with its copy, then from with its copy, per angle.
    list_.Clear();
    page.Chart1 = 0;
    page.Direction = 2;
    page.StepItem = 99; // 5 degrees
    sets_.ComeTo_BitBtn_Planet2 = MakeByteSet({Sun});
    GenerateTowards(context_, page);
    // 36 angles from 0 to 175 in two directions make 72, plus one half-step copy for each
    // direction. Angle 0 thus fills indexes 0 to 3, and index 4 is the first at 5 degrees.
    ASSERT_EQ(list_.Count(), 36 * 2 + 2);
    EXPECT_EQ(At(0).TowardsFrom.CT5, 0);
    EXPECT_EQ(At(1).TowardsFrom.CT6, 2.5);
    EXPECT_EQ(At(2).TowardsFrom.CT5, 1);
    EXPECT_EQ(At(3).TowardsFrom.CT6, 2.5);
    EXPECT_EQ(At(4).TowardsFrom.CT6, 5.0);
    EXPECT_EQ(At(4).TowardsFrom.CT4, Sun);
}

TEST_F(Generators, WaxingAndWaningWithGradedOrbsAndDeclination)
{
    sets_.BitBtn29 = MakeByteSet({Sun});
    sets_.BitBtn30 = MakeByteSet({Moon});
    TWaxingPageChoices page;
    page.StepItem = 7; // 30 degrees
    page.Graded = true;
    // With waxing off only the waning side remains, and its angles are stored as negative numbers.
    page.Waxing = false;
    page.Coordinates = MakeByteSet({0, 4});
    GenerateWaxing(context_, page);
    ASSERT_EQ(list_.Count(), 6 + 2); // 0, -30 .. -150 waning, then declination both ways
    EXPECT_EQ(At(1).TowardsFrom.CT6, -30.0);
    EXPECT_EQ(At(5).TowardsFrom.CT6, -150.0);
    EXPECT_EQ(At(6).TowardsFrom.CT0, 4);
    EXPECT_EQ(At(7).TowardsFrom.CT5, 1);
    EXPECT_EQ(At(0).TowardsFrom.CT1, 1);
    GenerateWaxing(context_, page);
    EXPECT_EQ(list_.Count(), 8);
}

TEST_F(Generators, StelliumArcsAndCentres)
{
    sets_.BitBtn10 = MakeByteSet({Sun, Moon, Mars});
    TStelliumPageChoices page;
    page.Anywhere = true;
    page.Helio = true;
    GenerateStellium(context_, page);
    // Ten arcs of 12 to 120 degrees, each made for the geocentric and then the heliocentric
    // choice, hence the even and odd indexes. With Anywhere on there is no fixed centre and IS6 is
    // EmptyValue.
    ASSERT_EQ(list_.Count(), 20);
    for (int j = 0; j < 10; ++j) {
        EXPECT_DOUBLE_EQ(At(2 * j).Stellium.IS5, 12.0 * (j + 1));
        EXPECT_EQ(At(2 * j).Stellium.IS6, EmptyValue);
        EXPECT_EQ(At(2 * j).Stellium.IS3, MakeByteSet({Sun, Moon, Mars}));
        EXPECT_EQ(At(2 * j + 1).Stellium.IS3, MakeByteSet({Sun, Mars})); // heliocentric bodies
        EXPECT_EQ(At(2 * j + 1).Stellium.IS7, 1);
    }
    GenerateStellium(context_, page);
    EXPECT_EQ(list_.Count(), 20);

    list_.Clear();
    page = TStelliumPageChoices{};
    page.SectorItem = 5; // centres every 10 degrees
    // The largest arc of 120 degrees is divided by this number, so 2 gives arcs of 60 and 120 at
    // each of the 36 centres. Index 2 is the first arc at the second centre, 10 degrees.
    page.Divisions = 2;
    GenerateStellium(context_, page);
    ASSERT_EQ(list_.Count(), 36 * 2);
    EXPECT_EQ(At(2).Stellium.IS6, 10.0);
    EXPECT_EQ(At(3).Stellium.IS5, 120.0);
}

TEST_F(Generators, ZodiacalAspectsSplitAndSkipABodyWithItself)
{
    sets_.BitBtn12 = sets_.BitBtn14 = MakeByteSet({Sun});
    TZodiacalAspectPageChoices page;
    page.SplitFirst = page.SplitSecond = true;
    GenerateZodiacalAspects(context_, page);
    EXPECT_EQ(list_.Count(), 0);
    sets_.BitBtn14 = MakeByteSet({Sun, Moon});
    page.Distances = MakeByteSet({0, 3});
    page.SplitDistances = true;
    GenerateZodiacalAspects(context_, page);
    // The Sun paired with itself is dropped, so the Moon remains, once for each of the distances 0
    // and 3.
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_EQ(At(0).Distance.ZA5, MakeByteSet({Moon}));
    EXPECT_EQ(At(1).Distance.ZA9, MakeByteSet({3}));
    GenerateZodiacalAspects(context_, page);
    EXPECT_EQ(list_.Count(), 4); // not compared
}

TEST_F(Generators, BetweenRisesBeforeAndDoublePositionsAreNotCompared)
{
    sets_.BitBtn31 = MakeByteSet({Sun});
    sets_.BitBtn32 = MakeByteSet({Sun, Moon, Mars, Jupiter});
    TBetweenPageChoices between;
    between.ApplySeparate = true;
    GenerateBetween(context_, between);
    // The Sun is not used as a border of its own range, so Moon, Mars and Jupiter make 3 pairs.
    // The five variants of a pair stand together, and index 5 begins Moon/Jupiter.
    ASSERT_EQ(list_.Count(), 3 * 5);
    EXPECT_EQ(At(0).Between.BT4, Moon);
    EXPECT_EQ(At(0).Between.BT5, Mars);
    EXPECT_EQ(At(4).Between.BT7, 4);
    EXPECT_EQ(At(5).Between.BT5, Jupiter);
    GenerateBetween(context_, between);
    EXPECT_EQ(list_.Count(), 30);

    list_.Clear();
    sets_.BitBtn40 = MakeByteSet({Sun, Moon});
    sets_.BitBtn41 = MakeByteSet({Moon, Mars});
    GenerateRisesBefore(context_, 0);
    GenerateRisesBefore(context_, 0);
    // Sun/Moon, Sun/Mars and Moon/Mars remain, as the Moon cannot rise before itself. Two calls
    // give 6 because nothing is compared with the list.
    ASSERT_EQ(list_.Count(), 6);
    EXPECT_EQ(At(2).FirstRisingBefore.FPB2, Moon);
    EXPECT_EQ(At(2).FirstRisingBefore.FPB3, Mars);
    EXPECT_EQ(At(2).FirstRisingBefore.FPB1, 0);

    list_.Clear();
    // The lag comes from the page event, not from the choices, and must be carried into the
    // definitions.
    pages_[EventKind::DoublePosition]._Lag = 3;
    sets_.BitBtn39 = sets_.BitBtn38 = MakeByteSet({Sun, Moon});
    GenerateDoublePositions(context_, TDoublePositionPageChoices{2, 3, 1});
    ASSERT_EQ(list_.Count(), 2 * 12); // different modes: Sun/Moon and Moon/Sun, 3 x 4 places each
    EXPECT_EQ(At(0)._Lag, 3);
    // Places 1, 4, 7, 10 lie 3 apart, so there are three such groups, and 1, 5, 9 lie 4 apart, so
    // there are four. That is 3 x 4 = 12 for each ordered pair.
    EXPECT_EQ(At(0).DoublePosition.DZ_6, MakeByteSet({1, 4, 7, 10}));
    EXPECT_EQ(At(0).DoublePosition.DZ_7, MakeByteSet({1, 5, 9}));
    EXPECT_EQ(At(0).DoublePosition.DZ_5, 1);
    list_.Clear();
    GenerateDoublePositions(context_, TDoublePositionPageChoices{1, 1, 0});
    // With equal modes Moon/Sun would repeat Sun/Moon with the places exchanged, so only one order
    // is made: 36 x 36 = 1296.
    ASSERT_EQ(list_.Count(), 36 * 36); // equal modes: the pair once
    EXPECT_EQ(At(0).DoublePosition.DZ_3, 1);
    EXPECT_EQ(At(0).DoublePosition.DZ_1, MakeByteSet({Sun}));
    EXPECT_EQ(At(0).DoublePosition.DZ_2, MakeByteSet({Moon}));
}

TEST_F(Generators, GradedSpeedsGradeSampledSpeedsIntoClasses)
{
    sets_.BitBtn28 = MakeByteSet({Sun, Moon, Mars});
    TGradedSpeedPageChoices page;
    page.Coordinates = MakeByteSet({1}); // "Helio": Mars alone, always direct
    int calls = 0;
    context_.Progress = [&](int) { ++calls; };
    // The class limits come from randomly sampled dates, so the seed has to be set before the call
    // for the result to be repeatable.
    SetRandSeed(7);
    GenerateGradedSpeeds(context_, page);
    ASSERT_EQ(list_.Count(), 5);
    // Progress is reported once per ten samples, and Mars is the only body sampled here.
    EXPECT_EQ(calls, GradedSpeedSamples / 10);
    for (int i = 0; i < 5; ++i) {
        const TSpeedRangeParams& v = At(i).SpeedRange;
        EXPECT_EQ(v.V2, MakeByteSet({Mars}));
        EXPECT_EQ(v.V3, 2);
        EXPECT_EQ(v.V1, 1);
        EXPECT_EQ(v.V6, 1);
        // The classes join without a gap: each lower limit equals the upper limit before it, from
        // 0 up to the open end of 10000.
        if (i > 0) EXPECT_EQ(v.V4, At(i - 1).SpeedRange.V5);
    }
    EXPECT_EQ(At(0).SpeedRange.V4, 0.0);
    EXPECT_EQ(At(4).SpeedRange.V5, 10000.0);
    EXPECT_GT(At(1).SpeedRange.V4, 0.3); // Mars moves about half a degree a day around the Sun
    EXPECT_LT(At(3).SpeedRange.V5, 0.7);

    // One seed, one result.
    TEvList again;
    // The second run goes into its own list so that the first result in list_ stays available for
    // comparison. The context is pointed back to list_ further down.
    context_.Result = &again;
    SetRandSeed(7);
    GenerateGradedSpeeds(context_, page);
    ASSERT_EQ(again.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again.Item(i).Event.SpeedRange.V4, At(i).SpeedRange.V4);

    // On "Geo" the Sun has plain classes and Mercury five each side, the direct ones first from
    // the outermost; on "Phase" the Sun is skipped.
    list_.Clear();
    context_.Result = &list_;
    sets_.BitBtn28 = MakeByteSet({Sun, Mercury});
    page.Coordinates = MakeByteSet({0, 2});
    GenerateGradedSpeeds(context_, page);
    // The Sun's 5 and Mercury's 10 on "Geo" come first, then Mercury's 5 on "Phase". V6 is 1 for
    // direct and 0 for retrograde classes.
    ASSERT_EQ(list_.Count(), 5 + 10 + 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(At(i).SpeedRange.V2, MakeByteSet({Sun}));
        EXPECT_EQ(At(5 + i).SpeedRange.V6, 1) << i;
        EXPECT_EQ(At(10 + i).SpeedRange.V6, 0) << i;
        EXPECT_EQ(At(15 + i).SpeedRange.V3, 7) << i;
        EXPECT_EQ(At(15 + i).SpeedRange.V2, MakeByteSet({Mercury}));
    }
    // The direct classes run inward from 10000 to 0 and the retrograde ones outward from 0 to
    // 10000, so the two sides meet at a speed of 0 between indexes 9 and 10.
    EXPECT_EQ(At(5).SpeedRange.V5, 10000.0);
    EXPECT_EQ(At(9).SpeedRange.V4, 0.0);
    EXPECT_GT(At(5).SpeedRange.V4, At(6).SpeedRange.V4);
    EXPECT_EQ(At(10).SpeedRange.V4, 0.0);
    EXPECT_EQ(At(14).SpeedRange.V5, 10000.0);
    EXPECT_LT(At(10).SpeedRange.V5, At(11).SpeedRange.V5);

    list_.Clear();
    sets_.BitBtn28 = MakeByteSet({Sun, Moon});
    page.Coordinates = MakeByteSet({1});
    GenerateGradedSpeeds(context_, page);
    EXPECT_EQ(list_.Count(), 0);
    sets_.BitBtn28 = MakeByteSet({Sun});
    page.Coordinates = MakeByteSet({2});
    GenerateGradedSpeeds(context_, page);
    EXPECT_EQ(list_.Count(), 0);
}

TEST_F(Generators, ArtificialChartAnglesFromEachNatalBody)
{
    sets_.BitBtn24 = MakeByteSet({Sun, Moon});
    sets_.BitBtn22 = MakeByteSet({Mars});
    sets_.BitBtn23 = MakeByteSet({1, 5});
    // One slot per body number, where EmptyValue marks a body without a position; slots not filled
    // in stay that way.
    std::array<double, 40> positions;
    positions.fill(EmptyValue);
    positions[Sun] = 100;
    positions[Moon] = 300;
    TArtificialChartPageChoices page;
    GenerateArtificialChart(context_, page, positions);
    ASSERT_EQ(list_.Count(), 4);
    // Aspect 1 keeps the natal angle and aspect 5 adds 180: 100 and 280 for the Sun, 300 and 480 -
    // 360 = 120 for the Moon. Adding or subtracting 180 gives the same angle, so these aspects
    // appear once, not twice.
    const double angles[] = {100, 280, 300, 120};
    for (int i = 0; i < 4; ++i) {
        const TAngleParams& an = At(i).Angle;
        EXPECT_EQ(At(i)._T, EventKind::Angle);
        EXPECT_DOUBLE_EQ(an.AN5, angles[i]) << i;
        EXPECT_EQ(an.AN2, MakeByteSet({Mars}));
        EXPECT_EQ(an.AN4, MakeByteSet({Mars}));
        EXPECT_EQ(an.AN6, 15.0);
    }
    // Other aspects both ways; a natal body without a position makes nothing.
    list_.Clear();
    sets_.BitBtn23 = MakeByteSet({2});
    positions[Moon] = EmptyValue;
    GenerateArtificialChart(context_, page, positions);
    ASSERT_EQ(list_.Count(), 2);
    EXPECT_DOUBLE_EQ(At(0).Angle.AN5, AngleMod(360, 100 + IterAspectAngle(2)));
    EXPECT_DOUBLE_EQ(At(1).Angle.AN5, AngleMod(360, 100 - IterAspectAngle(2)));
    // A fixed point: 30 x sign + degrees.
    list_.Clear();
    page.FixedPoint = true;
    // 30 x 11 + 25 = 355. The natal bodies and their positions are still set but do not matter for
    // a fixed point.
    page.Sign = 11;
    page.Degrees = 25;
    sets_.BitBtn23 = MakeByteSet({1});
    GenerateArtificialChart(context_, page, positions);
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_DOUBLE_EQ(At(0).Angle.AN5, 355.0);
}

TEST_F(Generators, KeyChartAnglesSignsAndDignitiesShareOneGroup)
{
    std::array<double, 40> positions;
    positions.fill(EmptyValue);
    positions[Sun] = 130; // Leo, the Sun's own sign
    positions[Mars] = 45; // Taurus
    positions[Jupiter] = 200;
    sets_.BitBtn34 = MakeByteSet({Sun, Mars, Jupiter, Moon}); // the Moon has no position
    sets_.BitBtn35 = MakeByteSet({Sun, Mars});
    TKeyChartPageChoices page;
    page.Angle = true;
    // A default page has dignities selected, which would add definitions to the three angles
    // expected here.
    page.Dignities.reset();
    GenerateKeyChart(context_, page, positions, 1);
    // Three of the four bodies have a position, and they make 3 pairs. The last argument is the
    // group number that goes into IdentityByte of the whole batch.
    ASSERT_EQ(list_.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i).IdentityByte, 1);
        EXPECT_EQ(At(i).Angle.AN6, 5.0);
    }
    EXPECT_DOUBLE_EQ(At(0).Angle.AN5, 85.0); // Sun - Mars
    GenerateKeyChart(context_, page, positions, 2);
    EXPECT_EQ(At(3).IdentityByte, 2);

    list_.Clear();
    page = TKeyChartPageChoices{};
    page.PositionInDegree = page.InSign = page.Triplicity = page.Cardinality = true;
    GenerateKeyChart(context_, page, positions, 7);
    // Three bodies of the first set give their degree. The two of the second set, Sun and Mars,
    // give sign, triplicity and cardinality in turn, 2 x 3 = 6, and then one dignity each.
    ASSERT_EQ(list_.Count(), 3 + 2 * 3 + 2);
    EXPECT_DOUBLE_EQ(At(0).Angle.AN5, 130.0);
    EXPECT_EQ(At(3).ZodiacPosition.P3, MakeByteSet({5}));
    EXPECT_EQ(At(4).ZodiacPosition.P3, MakeByteSet({2}));
    // Mars at 45 degrees is in sign 45 / 30 + 1 = 2. Its triplicity takes every fourth sign, 2, 6,
    // 10; cardinality takes every third, and for the Sun's sign 5 that is 2, 5, 8, 11.
    EXPECT_EQ(At(6).ZodiacPosition.P3, MakeByteSet({2, 6, 10}));
    EXPECT_EQ(At(7).ZodiacPosition.P3, MakeByteSet({2, 5, 8, 11}));
    EXPECT_EQ(At(4).ZodiacPosition.P1, MakeByteSet({Mars}));
    const TEventDef& ruler = At(9); // the Sun rules Leo
    EXPECT_EQ(ruler._T, EventKind::SignRulership);
    EXPECT_EQ(ruler.SignRulership.U_R_2, Sun);
    EXPECT_EQ(ruler.SignRulership.U_R_4, 0);
    EXPECT_EQ(ruler.IdentityByte, 7);
    EXPECT_EQ(At(10).SignRulership.U_R_2, Mars); // Mars holds the detriment of Taurus
    EXPECT_EQ(At(10).SignRulership.U_R_4, 1);
}

TEST_F(Generators, FundamentalLagsReachTheMaximumAndAZeroStepIsRefused)
{
    TFundamentalsPageChoices page;
    page.File = "GDP";
    page.MaxLag = 10;
    page.Step = 5;
    ASSERT_TRUE(GenerateFundamentals(context_, page));
    ASSERT_EQ(list_.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i).Fundamental.F_2, 5.0 * i);
        EXPECT_EQ(At(i).Fundamental.F_1.Str(), "GDP");
        EXPECT_EQ(At(i)._CM, 0);
    }
    list_.Clear();
    page.MaxLag = 9;
    page.Roc = page.Ln = true;
    page.Instantaneous = true;
    ASSERT_TRUE(GenerateFundamentals(context_, page));
    // The lags run on to the first one that reaches the maximum, so a maximum of 9 with step 5
    // still includes 10. The three forms of a lag stand together, F_6 being 1 and 2 for the second
    // and third.
    ASSERT_EQ(list_.Count(), 9); // lags 0, 5 and 10, three forms each
    EXPECT_EQ(At(8).Fundamental.F_2, 10.0);
    EXPECT_EQ(At(1).Fundamental.F_6, 1);
    EXPECT_EQ(At(2).Fundamental.F_6, 2);
    EXPECT_EQ(At(0)._CM, 1);

    list_.Clear();
    // A step of 0 or less would never reach the maximum lag, so it must be refused before anything
    // is added.
    for (double step : {0.0, -1.0}) {
        page.Step = step;
        EXPECT_FALSE(GenerateFundamentals(context_, page));
    }
    page.Step = 1;
    page.File.clear();
    // An empty file name counts as success with nothing made; false is kept for the step, so a
    // caller cannot read it as "no results".
    EXPECT_TRUE(GenerateFundamentals(context_, page));
    EXPECT_EQ(list_.Count(), 0);

    std::string field;
    bool continued = false;
    // The folder is stripped and the name cut at its first dot, so "CPI.monthly.fnd_d" gives
    // "CPI". The flag is written on both calls: it turns true here and back to false on the next.
    FundamentalFileChoice("/data/Fundamentals/GDP.Fnd_d", field, continued);
    EXPECT_EQ(field, "GDP");
    EXPECT_TRUE(continued);
    FundamentalFileChoice("CPI.monthly.fnd_d", field, continued);
    EXPECT_EQ(field, "CPI");
    EXPECT_FALSE(continued);
}

TEST(IterOrbStepFile, MissingKeysReadAsThreeAndAllFortyAreWritten)
{
    testsupport::ScratchFolder folder;
    const std::string file = (folder / "IterOrbStep0.ini").string();
    testsupport::WriteBytes(file, "[OPTIONS]\nD5=4.5\n");
    TIterOrbSteps steps;
    // Zeros go in first, so a 3.0 found afterwards must have come from loading the file, in which
    // only D5 is present.
    steps.fill(0);
    LoadIterOrbSteps(steps, file);
    for (int i = 0; i < IterBodySlots; ++i)
        EXPECT_EQ(steps[i], i == 5 ? 4.5 : 3.0) << i;
    ASSERT_TRUE(StoreIterOrbSteps(steps, file));
    const auto lines = testsupport::ReadLines(file);
    int keys = 0;
    for (const auto& l : lines)
        if (l.rfind("D", 0) == 0) ++keys;
    EXPECT_EQ(keys, 40);
    // Storing writes ten decimals, so the value read as 4.5 comes back in this longer form.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "D5=4.5000000000"), lines.end());
    EXPECT_EQ(IterOrbStepFileName(), "IterOrbStep0.ini");
}

} // namespace

namespace {

using namespace qv;

TEST(FamDiagram, StepTenSpansNinetyDegreesWithNineWindows)
{
    // Nine windows with centres at 5, 15, ... 85 cover the span of 9 x 10 = 90 degrees, sampled at
    // points 0 to 200.
    const qv::TFamDiagram d = qv::FamDiagram(10.0, 10.0, 1, 2.7);
    EXPECT_DOUBLE_EQ(d.Span, 90.0);
    for (int i = 0; i < qv::FamDiagramWindows; ++i) {
        int best = 0;
        for (int x = 1; x < qv::FamDiagramPoints; ++x)
            if (d.Windows[i][x] > d.Windows[i][best]) best = x;
        // Sample x lies at 90 x / 200 degrees, so a peak can miss the true centre by part of a
        // sample; the tolerance is one sample, 0.45 degrees.
        EXPECT_NEAR(90.0 * best / 200, 10.0 * i + 5, 90.0 / 200) << i;
        EXPECT_GT(d.Windows[i][best], 0.9);
        // Beyond the orb a window is 0.
        const int far = (10 * i + 5) < 45 ? 200 : 0;
        EXPECT_EQ(d.Windows[i][far], 0.0) << i;
    }
    // The first and last 21 samples, up to 20 x 0.45 = 9 degrees from either end, have no sum and
    // hold NaN, so code that uses Sum must test for it.
    for (int x = 0; x < 21; ++x) {
        EXPECT_TRUE(std::isnan(d.Sum[x]));
        EXPECT_TRUE(std::isnan(d.Sum[200 - x]));
    }
    EXPECT_FALSE(std::isnan(d.Sum[100]));
}

} // namespace
