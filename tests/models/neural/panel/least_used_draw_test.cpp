// The draws of the least-used pick: a draw's position in whole numbers against Random() x N rounded,
// ties included, and the draws until a marked position, in the wide and the portable form, against
// one Random() call per draw, for dense and sparse marks, the smallest range and a range too large
// for whole-number positions.
#include "core/random/random.hpp"
#include "models/neural/panel/least_used_draw.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace qv;

namespace {

// The position of a draw as one Random() call gives it: the new state / 2^32, times N, rounded.
int PlainPosition(std::uint32_t NewState, int N)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(NewState) / 4294967296.0 * N));
}

} // namespace

TEST(LeastUsedDraws, APositionInWholeNumbersIsTheRoundedDrawTimesTheRange)
{
    std::uint32_t s = 12345;
    for (const int n : {1, 2, 3, 10, 4096, 5001, 65536, kWholeDrawRange - 1}) {
        SCOPED_TRACE(n);
        for (int i = 0; i < 20000; ++i) {
            s = NextRandState(s);
            ASSERT_EQ(DrawPosition(s, n), PlainPosition(s, n)) << "state " << s;
        }
        // A product of exactly one half past a whole number goes to the even neighbour: for
        // N = 2 m (m odd) the states s with s x m = 2^30 (mod 2^31).
        if (n % 2 == 0 && (n / 2) % 2 == 1) {
            const std::uint32_t m = static_cast<std::uint32_t>(n / 2);
            std::uint32_t inverse = 1; // m^-1 modulo 2^32 by Newton's steps
            for (int k = 0; k < 5; ++k)
                inverse *= 2u - m * inverse;
            for (std::uint32_t high = 0; high < 4; ++high) {
                const std::uint32_t tie = ((1u << 30) * inverse & 0x7FFFFFFFu) + (high << 31);
                ASSERT_EQ((static_cast<std::uint64_t>(tie) * static_cast<std::uint32_t>(n)) & 0xFFFFFFFFu,
                          1u << 31);
                EXPECT_EQ(DrawPosition(tie, n), PlainPosition(tie, n)) << "tie " << tie;
            }
        }
    }
    EXPECT_EQ(DrawPosition(1u << 30, 2), 0) << "0.5 rounds to 0";
    EXPECT_EQ(DrawPosition(3u << 30, 2), 2) << "1.5 rounds to 2";
}

TEST(LeastUsedDraws, TheDrawsUntilAMarkAreThoseOfOneRandomCallEach)
{
    struct Case
    {
        const char* Name;
        int N;
        int Every; // position j is marked when j % Every == Offset
        int Offset;
    };
    for (const Case c :
         {Case{"dense", 5001, 2, 1}, Case{"a few", 5001, 700, 3}, Case{"one mark", 5001, 10000, 4321},
          Case{"only position 0", 300, 100000, 0}, Case{"smallest range", 1, 2, 1},
          Case{"too large for whole numbers", kWholeDrawRange + 9, 3, 2}}) {
        SCOPED_TRACE(c.Name);
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(c.N) + 1, 0);
        for (int j = 0; j <= c.N; ++j)
            marks[static_cast<std::size_t>(j)] = j % c.Every == c.Offset ? 1 : 0;
        std::uint32_t plain = 777, wide = 777, portable = 777;
        for (int pick = 0; pick < 300; ++pick) {
            int j;
            do {
                plain = NextRandState(plain);
                j = PlainPosition(plain, c.N);
            } while (marks[static_cast<std::size_t>(j)] == 0);
            ASSERT_EQ(DrawUntilMarked(marks.data(), c.N, wide), j) << "pick " << pick;
            ASSERT_EQ(wide, plain) << "pick " << pick;
            ASSERT_EQ(DrawUntilMarkedPortable(marks.data(), c.N, portable), j) << "pick " << pick;
            ASSERT_EQ(portable, plain) << "pick " << pick;
        }
    }
}

// Late in a round the draws are tested against the states of the few marked runs of positions: the
// same draws and states for one to eight runs (the four forms of the wide draws), runs of several
// positions, the range's two ends, every position; nine runs and the largest ranges have no intervals.
// Clearing marks narrows the intervals to those of the marks left.
TEST(LeastUsedDraws, AFewMarkedRunsDrawAsTheirMarks)
{
    struct Case
    {
        const char* Name;
        int N;
        std::vector<std::pair<int, int>> Runs; // first and last position of each marked run
        bool Few;
    };
    for (const Case& c :
         {Case{"one position", 5001, {{2500, 2500}}, true},
          Case{"two runs", 5001, {{7, 7}, {4000, 4003}}, true},
          Case{"three runs", 4096, {{0, 1}, {2048, 2048}, {4096, 4096}}, true},
          Case{"eight runs",
               5001,
               {{3, 3},
                {703, 703},
                {1403, 1405},
                {2103, 2103},
                {2803, 2803},
                {3503, 3503},
                {4203, 4203},
                {4903, 4903}},
               true},
          Case{"the last position", 10, {{10, 10}}, true}, Case{"every position", 37, {{0, 37}}, true},
          Case{"smallest range", 1, {{1, 1}}, true},
          Case{"nine runs",
               5001,
               {{1, 1}, {9, 9}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}, {80, 80}},
               false},
          Case{"too large for whole numbers", kWholeDrawRange + 9, {{5, 5}}, false}}) {
        SCOPED_TRACE(c.Name);
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(c.N) + 1, 0);
        for (const auto& [first, last] : c.Runs)
            for (int j = first; j <= last; ++j)
                marks[static_cast<std::size_t>(j)] = 1;
        TFewMarks few;
        ASSERT_EQ(FindFewMarks(marks.data(), c.N, few), c.Few);
        if (!c.Few) {
            EXPECT_EQ(few.Runs, 0);
            continue;
        }
        EXPECT_EQ(few.Runs, static_cast<int>(c.Runs.size()));
        std::uint32_t plain = 777, wide = 777, portable = 777;
        for (int pick = 0; pick < 100; ++pick) {
            int j;
            do {
                plain = NextRandState(plain);
                j = PlainPosition(plain, c.N);
            } while (marks[static_cast<std::size_t>(j)] == 0);
            const TDrawHit w = DrawUntilInFewMarks(few, c.N, wide),
                           p = DrawUntilInFewMarksPortable(few, c.N, portable);
            ASSERT_EQ(w.Position, j) << "pick " << pick;
            ASSERT_EQ(w.State, plain) << "pick " << pick;
            ASSERT_EQ(p.Position, j) << "pick " << pick;
            ASSERT_EQ(p.State, plain) << "pick " << pick;
            wide = w.State;
            portable = p.State;
        }
        // Each interval's ends, and the states just outside them, against the positions they draw.
        for (int k = 0; k < few.Runs; ++k) {
            const std::uint32_t low = few.Low[static_cast<std::size_t>(k)];
            const std::uint32_t high = low + few.Width[static_cast<std::size_t>(k)];
            EXPECT_NE(marks[static_cast<std::size_t>(DrawPosition(low, c.N))], 0);
            EXPECT_NE(marks[static_cast<std::size_t>(DrawPosition(high, c.N))], 0);
            if (low > 0) {
                EXPECT_EQ(marks[static_cast<std::size_t>(DrawPosition(low - 1, c.N))], 0);
            }
            if (high < 0xFFFFFFFFu) {
                EXPECT_EQ(marks[static_cast<std::size_t>(DrawPosition(high + 1, c.N))], 0);
            }
        }
        // Positions cleared one by one (splitting runs, taking their ends): the narrowed intervals
        // are those found afresh, until none is left.
        for (int cleared = 0;; ++cleared) {
            std::vector<int> marked;
            for (int j = 0; j <= c.N; ++j)
                if (marks[static_cast<std::size_t>(j)] != 0) marked.push_back(j);
            if (marked.empty()) break;
            marks[static_cast<std::size_t>(marked[marked.size() / 2])] = 0;
            TFewMarks found;
            const bool any = FindFewMarks(marks.data(), c.N, found);
            ASSERT_EQ(NarrowFewMarks(marks.data(), c.N, few), any) << "cleared " << cleared;
            ASSERT_EQ(few.Runs, found.Runs) << "cleared " << cleared;
            if (any) {
                EXPECT_EQ(few.Low, found.Low) << "cleared " << cleared;
                EXPECT_EQ(few.Width, found.Width) << "cleared " << cleared;
            }
        }
    }
}
