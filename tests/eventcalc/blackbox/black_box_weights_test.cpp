// The black-box weights: the byte layout, the symmetric store with its limits and typed values.
#include "eventcalc/blackbox/black_box_weights.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BlackBoxWeights, LayoutStartAndSymmetricLimitedStore)
{
    EXPECT_EQ(qv::BlackBoxTableBytes, 80000);
    EXPECT_EQ(qv::BlackBoxIndex(1, 0, 0), 0);
    // The first argument counts from 1, the other two from 0: tables of 40 by 40 = 1600 cells, so
    // (2, 3, 4) is 1600 + 120 + 4 = 1724.
    EXPECT_EQ(qv::BlackBoxIndex(2, 3, 4), 1600 + 3 * 40 + 4);
    qv::TBlackBoxVeights w;
    for (int i : {0, 40000, 79999})
        EXPECT_EQ((*w.Low)[static_cast<std::size_t>(i)], 0);
    // The leading 1 picks High and 0 picks Low; one call writes both (2, 5) and (5, 2), cut to
    // -100..100.
    w.SetPair(1, 7, 2, 5, 250);
    EXPECT_EQ((*w.High)[static_cast<std::size_t>(qv::BlackBoxIndex(7, 2, 5))], 100);
    EXPECT_EQ((*w.High)[static_cast<std::size_t>(qv::BlackBoxIndex(7, 5, 2))], 100);
    EXPECT_EQ((*w.Low)[static_cast<std::size_t>(qv::BlackBoxIndex(7, 2, 5))], 0);
    w.SetPair(0, 7, 2, 5, -300);
    EXPECT_EQ((*w.Low)[static_cast<std::size_t>(qv::BlackBoxIndex(7, 5, 2))], -100);
    // Table 51 would begin at 50 * 1600 = 80000, one past the last byte.
    w.SetPair(0, 51, 2, 5, 9); // outside: nothing
    // Index 40 must be dropped, not pulled back to 39, or the 9 would show in the cell read next.
    w.SetPair(0, 1, 40, 5, 9);
    EXPECT_EQ((*w.Low)[static_cast<std::size_t>(qv::BlackBoxIndex(1, 39, 5))], 0);
}

TEST(BlackBoxWeights, TypedValues)
{
    // The whole text must be an integer, so "1e3" gives 0 and not 1, while too many digits end at
    // the limit instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"250", 100}, {"-300", -100}, {"abc", 0}, {"", 0},
        {" 42 ", 42}, {"+7", 7},      {"1e3", 0}, {"99999999999999999999", 100}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(qv::ReadBlackBoxWeight(text), value) << text;
}

TEST(BlackBoxWeights, ProgramTablesStartWithTheAspectsInUse)
{
    qv::CreateProgramBlackBox();
    ASSERT_NE(qv::ProgramBlackBoxWeights(), nullptr);
    EXPECT_TRUE(qv::ProgramBlackBoxWeights()->AspectsInUse.test(1));
    EXPECT_FALSE(qv::ProgramBlackBoxWeights()->AspectsInUse.test(0));
    qv::FreeProgramBlackBox();
    EXPECT_EQ(qv::ProgramBlackBoxWeights(), nullptr);
}

} // namespace
