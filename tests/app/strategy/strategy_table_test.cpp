/*
 * Checks how the strategy table hands out slots and that it destroys the elements it owns. A
 * counting element raises a number when made and lowers it when destroyed, so that number tells
 * how many the table still holds.
 */
#include "app/strategy/strategy_table.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

struct CountedElement : TStrategyElement
{
    explicit CountedElement(int& Alive) : alive(Alive) { ++alive; }
    ~CountedElement() override { --alive; }
    void SaveToStream(std::vector<std::uint8_t>& Stream) const override { Stream.push_back(1); }
    // A reference to the test's own counter, so the table must be emptied before that variable
    // goes out of scope.
    int& alive;
};

TEST(StrategyTable, FreeSlotsAreFoundFirstToLastAndAllAreFreed)
{
    TStrategyTable& t = ProgramStrategyTable();
    // This table is shared by the whole program, so elements left by earlier code are removed
    // first.
    t.FreeAll();
    int alive = 0;
    EXPECT_EQ(FindFreeStrategySlot(), 1);
    ASSERT_TRUE(t.SetElement(1, std::make_unique<CountedElement>(alive)));
    ASSERT_TRUE(t.SetElement(3, std::make_unique<CountedElement>(alive)));
    t.Count = 2;
    EXPECT_EQ(FindFreeStrategySlot(), 2); // a gap comes first
    ASSERT_TRUE(t.SetElement(2, std::make_unique<CountedElement>(alive)));
    EXPECT_EQ(FindFreeStrategySlot(), 4);
    EXPECT_FALSE(t.SetElement(0, std::make_unique<CountedElement>(alive)));
    EXPECT_FALSE(t.SetElement(StrategySlotCount + 1, std::make_unique<CountedElement>(alive)));
    EXPECT_EQ(t.Element(StrategySlotCount + 1), nullptr);
    // The two refused elements were destroyed by the failed calls, so three remain.
    EXPECT_EQ(alive, 3);

    FreeAllStrategyElements();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(t.Count, 0);
    EXPECT_EQ(t.Element(1), nullptr);
    EXPECT_EQ(FindFreeStrategySlot(), 1);
}

TEST(StrategyTable, FullTableHasNoFreeSlot)
{
    TStrategyTable t;
    int alive = 0;
    for (int s = 1; s <= StrategySlotCount; ++s)
        t.SetElement(s, std::make_unique<CountedElement>(alive));
    EXPECT_EQ(t.FindFreeSlot(), -1);
    t.SetElement(500, nullptr);
    EXPECT_EQ(t.FindFreeSlot(), 500);
    t.FreeAll();
    EXPECT_EQ(alive, 0);
}

} // namespace
