/*
 * Checks how a bit number is split into a part and a position, and that setting, reading and
 * clearing bits agree across the part borders. A last test fills a bounded stack of pointers past
 * its limit while the caller keeps the objects.
 */
#include "core/lists/bits.hpp"
#include "core/lists/orvu_stack.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Bits, PartsFollowTheSize)
{
    struct Case
    {
        int size, part1, part2, part3;
    };
    // The size is the highest bit number, so size 100 needs 101 bits. Part 3 of size 100000
    // reports 100000 - 64000 + 1 = 36001.
    const Case cases[] = {
        {0, 1, -1, -1},           {100, 101, -1, -1},
        {32000, 32001, 0, -1}, // bits 0..32000 all in part 1
        {32001, 32001, 2, -1},    {64000, 32001, 32001, 0},
        {64001, 32001, 32001, 2}, {100000, 32001, 32001, 36001},
    };
    for (const auto& c : cases) {
        qv::TOrvuBits b(c.size);
        EXPECT_EQ(b.PartBits(1), c.part1) << c.size;
        EXPECT_EQ(b.PartBits(2), c.part2) << c.size;
        EXPECT_EQ(b.PartBits(3), c.part3) << c.size;
    }
}

TEST(Bits, PlacesOfBits)
{
    struct Case
    {
        int bit, part, position;
    };
    // Part 1 takes 32001 bits and part 2 takes 32000, so part 3 starts at 64001 and bit 70000 gets
    // position 70000 - 64001 = 5999.
    const Case cases[] = {{0, 1, 0},         {32000, 1, 32000}, {32001, 2, 0},
                          {64000, 2, 31999}, {64001, 3, 0},     {70000, 3, 5999}};
    for (const auto& c : cases) {
        const auto p = qv::TOrvuBits::PlaceOf(c.bit);
        EXPECT_EQ(p.Part, c.part) << c.bit;
        EXPECT_EQ(p.Position, c.position) << c.bit;
    }
}

TEST(Bits, SetGetAndClearAcrossParts)
{
    qv::TOrvuHugeBits b(64001);
    const int bits[] = {0, 31999, 32000, 32001, 63999, 64000, 64001};
    for (int i : bits)
        b.SetBit(i, true);
    for (int i : bits)
        EXPECT_TRUE(b.GetBit(i)) << i;
    for (int i : {1, 32002, 50000})
        EXPECT_FALSE(b.GetBit(i)) << i;
    // Clearing the first bit of part 2 must leave its neighbour, the last bit of part 1, set.
    b.SetBit(32001, false);
    EXPECT_FALSE(b.GetBit(32001));
    EXPECT_TRUE(b.GetBit(32000));
    b.ClearAll();
    for (int i : bits)
        EXPECT_FALSE(b.GetBit(i)) << i;
    // The size itself is still a valid bit, so 64002 is the first number refused.
    EXPECT_THROW(b.GetBit(64002), std::out_of_range);
    EXPECT_THROW(b.SetBit(-1, true), std::out_of_range);

    qv::TOrvuBits small(32001);
    small.SetBit(32001, true);
    EXPECT_TRUE(small.GetBit(32001));
    EXPECT_FALSE(small.GetBit(32000));
}

TEST(OrvuStack, PushBeyondTheLimitHandsBackTheOldest)
{
    int a = 1, b = 2, c = 3, d = 4;
    qv::TOrvuStack<int> s(3);
    EXPECT_EQ(s.Push(&a), nullptr);
    EXPECT_EQ(s.Push(&b), nullptr);
    EXPECT_EQ(s.Push(&c), nullptr);
    EXPECT_EQ(s.Push(&d), &a); // the caller disposes of A
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.GetItem(0), &b);
    EXPECT_EQ(s.GetItem(1), &c);
    EXPECT_EQ(s.GetItem(2), &d);
    s.DropTop();
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.GetItem(1), &c);
    s.Clear();
    s.DropTop(); // nothing to drop
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(a + b + c + d, 10); // the stack never touched the objects
}

} // namespace
