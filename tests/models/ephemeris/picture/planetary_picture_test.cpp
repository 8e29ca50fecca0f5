// The planetary picture over positions of our own making: the value, the series and its ends, the
// value between samples, the crossings (flat, equal to a sample, nearest on a tie), the anchors and
// labels of both kinds, the variable and fixed steps, the angle start and the controls written back.
#include "core/base/empty_value.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "models/ephemeris/picture/planetary_picture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr double Base = 1.24; // a moment in 2024
// Body 0 moves one degree a day from 30 deg at Base, continuously past 360; body 1 stays at 10.
double Position(int Body, double T)
{
    if (Body == 0) return 30.0 + (T - Base) / PictureDay;
    if (Body == 1) return 10.0;
    return EmptyValue;
}

TPlanetaryPicture Picture(std::vector<TPictureTerm> Terms, double Days = 400)
{
    TPlanetaryPicture p;
    p.Terms = std::move(Terms);
    std::vector<double> bars;
    for (int i = 0; i < 5; ++i)
        bars.push_back(Base + i * PictureDay);
    p.BuildSeries(Position, Base, Base + Days * PictureDay, bars);
    return p;
}

TEST(PlanetaryPicture, TheValueIsTheWeightedSumWithoutReduction)
{
    TPlanetaryPicture p;
    p.Terms = {{1, 0}};
    EXPECT_NEAR(p.PictureValue(Position, Base + 400 * PictureDay), 430.0, 1e-9);
    p.Terms = {{2, 0}, {-1, 1}, {1.0 / 3, 7}}; // an empty position is skipped
    EXPECT_DOUBLE_EQ(p.PictureValue(Position, Base), 50.0);
    EXPECT_EQ(p.BodySet(), MakeByteSet({0, 1, 7}));
}

TEST(PlanetaryPicture, TheSeriesRunsToTheFirstSamplePastTheEndAndTheBarsFollow)
{
    const TPlanetaryPicture p = Picture({{1, 0}}, 10.2);
    // Samples up to the first one past the end: 21 half days.
    EXPECT_EQ(p.Samples.size(), 22u);
    EXPECT_NEAR(p.Samples[2], 31.0, 1e-6);
    ASSERT_EQ(p.BarValues.size(), 6u);
    EXPECT_FALSE(IsUsableValue(p.BarValues[0]));
    EXPECT_NEAR(p.BarValues[3], 32.0, 1e-9);
    // Between samples the parabola gives the line; the last two samples start no interval.
    EXPECT_NEAR(p.ValueAt(Base + 3.25 * PictureDay), 33.25, 1e-6);
    EXPECT_FALSE(IsUsableValue(p.ValueAt(Base - PictureDay)));
    EXPECT_FALSE(IsUsableValue(p.ValueAt(Base + 20.2 * PictureStep)));
    EXPECT_TRUE(IsUsableValue(p.ValueAt(Base + 19.5 * PictureStep)));
    TPlanetaryPicture none;
    none.BuildSeries(Position, Base, Base + 1, {});
    EXPECT_TRUE(none.Samples.empty()) << "no picture, no series";
}

TEST(PlanetaryPicture, CrossingsFlatTwiceAndNearest)
{
    TPlanetaryPicture p;
    p.T0 = Base;
    p.Samples = {1, 3, 5, 5, 7, 5, 2};
    const std::vector<double> five = p.Crossings(5);
    // Samples 2 and 3 (flat: the earlier moment), 3 and 4 (at the sample), 4 and 5 (at the sample).
    ASSERT_EQ(five.size(), 5u);
    EXPECT_DOUBLE_EQ(five[0], Base + 2 * PictureStep); // 3 -> 5 ends at sample 2
    EXPECT_DOUBLE_EQ(five[1], Base + 2 * PictureStep); // the flat pair gives its earlier moment
    EXPECT_DOUBLE_EQ(five[2], Base + 3 * PictureStep);
    EXPECT_DOUBLE_EQ(five[4], Base + 5 * PictureStep);
    // A tie keeps the earlier crossing.
    EXPECT_DOUBLE_EQ(p.NearestCrossing(Base + 4 * PictureStep, 5), Base + 3 * PictureStep);
    EXPECT_FALSE(IsUsableValue(p.NearestCrossing(Base, 100)));
    // The angular crossing of 0 deg across 360.
    TPlanetaryPicture a;
    a.T0 = Base;
    a.Samples = {350, 358, 366, 374};
    EXPECT_NEAR(a.NearestAngleCrossing(Base, 0), Base + 1.25 * PictureStep, 1e-12);
    EXPECT_FALSE(IsUsableValue(a.NearestAngleCrossing(Base, 90)));
}

TEST(PlanetaryPicture, AVariableStepListsTheLadderWithItsLabelsAndWritesTheControls)
{
    TPlanetaryPicture p = Picture({{1, 0}});
    TPictureSettings s;
    s.ForwardSteps = 2, s.BackSteps = 1;
    // V1 = 45 (day 15), V2 = 55 (day 25): S = 10.
    p.RecalcTimes(true, Base + 25 * PictureDay, Base + 15 * PictureDay, s);
    ASSERT_GE(p.Times.size(), 5u);
    EXPECT_EQ(p.Times[0].Label, TPlanetaryPicture::PositionLabel(45));
    EXPECT_EQ(p.Times[1].Label, AngleToText(1, 10));
    EXPECT_EQ(p.Times[0].Colour, s.ForwardColour);
    // Forward targets 65 and 75 labelled 2 S and 3 S; the back target 35 labelled -S.
    EXPECT_NEAR(p.Times[2].T, Base + 35 * PictureDay, 1e-9);
    EXPECT_EQ(p.Times[2].Label, AngleToText(1, 20));
    EXPECT_EQ(p.Times[3].Label, AngleToText(1, 30));
    EXPECT_EQ(p.Times[4].Label, AngleToText(1, -10));
    EXPECT_EQ(p.Times[4].Colour, s.BackColour);
    EXPECT_NEAR(p.Times[4].T, Base + 5 * PictureDay, 1e-9);
    EXPECT_DOUBLE_EQ(s.StepDms, 10.0);
    EXPECT_DOUBLE_EQ(s.InitialDms, 15.0);
    EXPECT_EQ(s.SignIndex, 1) << "45 deg lies in Taurus";
    // KeepControls false puts the three controls back.
    TPictureSettings kept;
    kept.ForwardSteps = 2, kept.BackSteps = 1;
    p.RecalcTimes(false, Base + 25 * PictureDay, Base + 15 * PictureDay, kept);
    EXPECT_DOUBLE_EQ(kept.StepDms, 30.0);
    EXPECT_EQ(kept.SignIndex, 0);
    // "point posit." labels are positions.
    s.LabelKind = 1;
    p.RecalcTimes(true, Base + 25 * PictureDay, Base + 15 * PictureDay, s);
    EXPECT_EQ(p.Times[1].Label, TPlanetaryPicture::PositionLabel(55));
    EXPECT_EQ(p.Times[2].Label, TPlanetaryPicture::PositionLabel(65));
}

TEST(PlanetaryPicture, EqualAnchorsRepeatTheCrossingsAndTheFixedStepFindsTheSecondAnchor)
{
    TPlanetaryPicture p = Picture({{1, 0}});
    TPictureSettings s;
    s.ForwardSteps = 3, s.BackSteps = 3;
    const double t = Base + 15 * PictureDay;
    p.RecalcTimes(true, t, t, s);
    ASSERT_EQ(p.Times.size(), 8u); // two anchors and six targets, all at V1
    for (const TPictureTime& x : p.Times)
        EXPECT_NEAR(x.T, t, 1e-9);

    s.StepMode = 1;
    s.StepDms = 20.3; // 20 deg 30'
    p.RecalcTimes(true, Base + 40 * PictureDay, t, s);
    EXPECT_NEAR(p.T2, Base + 35.5 * PictureDay, 1e-9);
    EXPECT_DOUBLE_EQ(p.T1, t);
    EXPECT_DOUBLE_EQ(s.StepDms, 20.3) << "the fixed step keeps what was typed";

    // An angle the picture never reaches leaves the list empty and the anchors as they were.
    TPlanetaryPicture flat = Picture({{1, 1}});
    flat.T1 = 7, flat.T2 = 8;
    flat.BeginAtAngle(10, 200, Base, s);
    EXPECT_TRUE(flat.Times.empty());
    EXPECT_EQ(flat.T1, 7);
    EXPECT_EQ(flat.T2, 8);
    // From 90 deg (day 60) a step of 10: the second anchor is the crossing of 100 near day 61.
    p.BeginAtAngle(10, 90, Base + 58 * PictureDay, s);
    EXPECT_NEAR(p.T1, Base + 60 * PictureDay, 1e-9);
    EXPECT_NEAR(p.T2, Base + 70 * PictureDay, 1e-9);
}

} // namespace

namespace {

using namespace qv;

TEST(PictureText, TheLibraryFormGivesThePictureBack)
{
    TPictureDefinition p;
    p.Formula = "2J-S+Su/3";
    p.Display = "+2jc+a";
    p.Terms = {{2, 5}, {-1, 6}, {1.0 / 3, 0}};
    p.Bodies = MakeByteSet({0, 5, 6});
    const std::string text = PictureToText(p);
    EXPECT_EQ(text.back(), '\x01');
    const TPictureDefinition back = PictureFromText(text);
    EXPECT_EQ(back.Formula, p.Formula);
    EXPECT_EQ(back.Display, p.Display);
    ASSERT_EQ(back.Terms.size(), 3u);
    EXPECT_EQ(back.Terms[1].Body, 6);
    EXPECT_EQ(back.Terms[1].Coefficient, -1);
    EXPECT_NEAR(back.Terms[2].Coefficient, 1.0 / 3, 1e-5) << "a short decimal";
    EXPECT_EQ(back.Bodies, p.Bodies);
    EXPECT_TRUE(PictureToText(TPictureDefinition{}).empty());
    EXPECT_TRUE(PictureFromText("").Terms.empty());
    // A body number that is no integer drops its term; an unreadable coefficient reads as 0.
    const TPictureDefinition odd = PictureFromText(std::string("F\x01"
                                                               "D\x01"
                                                               "1.5\x02"
                                                               "2\x03"
                                                               "4\x02x\x03\x01"
                                                               "4\x02\x01"));
    ASSERT_EQ(odd.Terms.size(), 1u);
    EXPECT_EQ(odd.Terms[0].Body, 4);
    EXPECT_EQ(odd.Terms[0].Coefficient, 0);
    EXPECT_EQ(odd.Bodies, MakeByteSet({4}));
}

} // namespace
