// The planetary and measuring pages' edits: the manual angle texts and targets, the steps of "H",
// the scale ladder, the harmonic scale search and the group edits of measuring figures.
#include "chart/figures/primitive.hpp"
#include "chart/tool/planetary_edits.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/dms.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

using namespace qv;

TEST(PlanetaryEdits, ManualAnglesOfOneBodyAndOfAPair)
{
    // 45.5 degrees is 15.5 into the second sign, so the index is 1 and the rest is written as
    // degrees, minutes and seconds: 15.3000.
    TManualAngles m = ManualAngles(true, 45.5, 75.5);
    EXPECT_EQ(m.Sign, 1) << "Taurus";
    EXPECT_EQ(m.Initial, "15.3000");
    EXPECT_EQ(m.Step, "30.0000");
    // A full circle folds back to the start of the first sign.
    m = ManualAngles(true, 360, 370);
    EXPECT_EQ(m.Sign, 0) << "Aries";
    EXPECT_EQ(m.Initial, "0.0000");
    // A pair has no sign, hence -1. Its angles run the other way: the step is 100 - 40 = 60 and
    // the initial angle 360 - 100 = 260.
    m = ManualAngles(false, 100, 40);
    EXPECT_EQ(m.Sign, -1);
    EXPECT_EQ(m.Step, "60.0000");
    EXPECT_EQ(m.Initial, "260.0000");
    // 360 / 7 is 51.42857 degrees, or 51 degrees, 25 minutes and 43 seconds when rounded.
    EXPECT_EQ(ManualAngleText(360.0 / 7), "51.2543");
    // The targets the apply buttons move the points to.
    double target = 0;
    // "30.30" means 30 degrees 30 minutes, so 30.5 is added to 10 for one body and taken away for
    // a pair.
    ASSERT_TRUE(StepTarget("30.30", true, 10, target));
    EXPECT_NEAR(target, 40.5, 1e-9);
    ASSERT_TRUE(StepTarget("30,30", false, 10, target)) << "a decimal comma";
    EXPECT_NEAR(target, -20.5, 1e-9);
    EXPECT_FALSE(StepTarget("abc", true, 10, target));
    ASSERT_TRUE(InitialTarget("15.30", 1, true, 400, target)); // 45.5 degrees nearest to 400
    EXPECT_NEAR(target, 405.5, 1e-9);
    // 270 is the same angle as -90 but lies 260 from the present 10, while -90 lies 100 away, so
    // -90 wins.
    ASSERT_TRUE(InitialTarget("90", 0, false, 10, target)); // 360 - 90 nearest to 10
    EXPECT_NEAR(target, -90, 1e-9);
    EXPECT_FALSE(InitialTarget("", 0, true, 10, target));
}

TEST(PlanetaryEdits, StepsOfH)
{
    // Each step has a blank before it, the first one too.
    EXPECT_EQ(HarmonicStepsLine(12), " 30 60 90 120 150 180 210 240 270 300 330 360");
    const std::string seven = HarmonicStepsLine(7);
    EXPECT_EQ(seven.substr(0, 9), " 51.2543 ");
    EXPECT_EQ(seven.substr(seven.size() - 4), " 360");
}

TEST(PlanetaryEdits, TheScaleLadder)
{
    // A value that stands on a rung moves to the next one, and a value between rungs goes to the
    // nearest in the direction asked.
    EXPECT_EQ(ScaleLadderUp(0), 0.000001);
    EXPECT_EQ(ScaleLadderUp(0.5), 1);
    EXPECT_EQ(ScaleLadderUp(0.3), 1);
    EXPECT_EQ(ScaleLadderUp(2.6), 4);
    EXPECT_EQ(ScaleLadderDown(0.5), 0.1);
    EXPECT_EQ(ScaleLadderDown(1), 0.5);
    EXPECT_EQ(ScaleLadderDown(2.2), 1);
    EXPECT_EQ(ScaleLadderDown(0.000001), -1) << "below the ladder: a whole step";
}

TEST(PlanetaryEdits, HarmonicScaleSearch)
{
    // Spans of 30 degrees and 40 in price: radius 50 needs s = 40 / 40 = 1.
    const std::vector<TScaleChoice> c = HarmonicScaleChoices(30, 40, {50, 20, 1e8});
    // The radius is the long side of a right triangle: 50 * 50 - 30 * 30 = 1600, whose root 40 is
    // the price side.
    ASSERT_EQ(c.size(), 1u) << "20 is shorter than the span; 1e8 gives P / T above 100000";
    EXPECT_DOUBLE_EQ(c[0].Value, 1);
    EXPECT_EQ(c[0].Text.substr(0, 9), "distance=");
    EXPECT_NE(c[0].Text.find("scale="), std::string::npos);
    // A missing time span or a price span of 0 gives no choices, so no scale is worked out from
    // them.
    EXPECT_TRUE(HarmonicScaleChoices(EmptyValue, 40, {50}).empty());
    EXPECT_TRUE(HarmonicScaleChoices(30, 0, {50}).empty());
    // The file of radii in D.MMSS.
    testsupport::ScratchFolder folder;
    const std::string path = (folder.path() / "2D_Harmonic_Angles.lst").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(path) << "50\n30.30\nnothing\n";
    const std::vector<double> radii = ReadHarmonicAngles(path);
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[1], 30.5, 1e-9);
    EXPECT_TRUE(ReadHarmonicAngles((folder.path() / "none.lst").string()).empty());
}

TEST(PlanetaryEdits, GroupEditsReachTheirMembersOnly)
{
    testsupport::OwnProgramFolder home;
    TPrimitive degrees(23, 0, nullptr, 9), days(23, 0, nullptr, 18), bars(23, 0, nullptr, 19),
        counter(23, 0, nullptr, 0);
    const std::vector<TPrimitive*> group{&degrees, &days, &bars, &counter};
    // The last constructor argument sets what each member measures, and the group edits go by it:
    // of the members checked here, the bodies reach the one with 9 and leave the one with 18.
    SetGroupCounterBodies(group, 3, 4, 1);
    EXPECT_EQ(degrees.Counter_Zod, 1);
    EXPECT_EQ(degrees.Counter_Obj, 3);
    EXPECT_EQ(days.Counter_Zod, 0) << "a Day-Price Distance keeps its zodiac";
    // The scale reaches the members with 9, 18 and 19 but not the one with 0.
    SetGroupCounterScale(group, 2.5);
    EXPECT_EQ(degrees.Counter_Scale, 2.5);
    EXPECT_EQ(days.Counter_Scale, 2.5);
    EXPECT_EQ(bars.Counter_Scale, 2.5);
    EXPECT_NE(counter.Counter_Scale, 2.5);
    SetGroupCounterAlignment(group, 1);
    EXPECT_EQ(degrees.Counter_Allign, 1);
    EXPECT_EQ(days.Counter_Allign, 0);
}
