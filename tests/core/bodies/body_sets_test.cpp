/*
 * Checks the rule that takes a pair from two body sets only once, then writes two sets into a
 * chart's BodyOn words and reads them back as one set.
 */
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(BodySets, PairsAreTakenOnceAndFlagWordsFollowTheSets)
{
    TBodySet both = MakeByteSet({2, 3, 5});
    struct Case
    {
        // Mode 0 takes a pair found in both sets only in rising order, so 2-5 passes while 5-2 and
        // 3-3 do not; mode 1 lets 3 pair with itself.
        int a, b, mode;
        bool selected;
    } cases[] = {{2, 5, 0, true}, {5, 2, 0, false}, {3, 3, 0, false}, {3, 3, 1, true}, {2, 5, 2, false}};
    for (const Case& k : cases)
        EXPECT_EQ(BodyPairSelected(k.a, both, k.b, both, k.mode), k.selected) << k.a << k.b;
    // Only possible one way round: the order does not matter.
    EXPECT_TRUE(BodyPairSelected(7, MakeByteSet({7}), 1, MakeByteSet({1}), 0));
    EXPECT_FALSE(BodyPairSelected(1, MakeByteSet({7}), 7, MakeByteSet({1}), 0));

    TChartRecord c;
    SetChartBodyFlags(c, MakeByteSet({0, 4}), MakeByteSet({4, 9, 39}));
    EXPECT_EQ(c.BodyOn[0], 1);
    // Slot 4 is in both sets and keeps 1, the first set's word.
    EXPECT_EQ(c.BodyOn[4], 1);
    EXPECT_EQ(c.BodyOn[9], 9);
    EXPECT_EQ(c.BodyOn[39], 9);
    EXPECT_EQ(c.BodyOn[1], 0);
    TBodySet s;
    FlagWordsToSet(c.BodyOn, s);
    EXPECT_EQ(SetCount(s), 4);
    TBodySet computed = MakeByteSet({100});
    c.Lon[3] = 12;
    ComputedBodiesSet(c, computed); // adds to what is there
    EXPECT_EQ(SetCount(computed), 2);
    BodySetAll(s);
    EXPECT_EQ(SetCount(s), 40);
}

} // namespace
