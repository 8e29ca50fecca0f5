// The draws of the least-used pick: a draw's position in whole numbers against Random() x N rounded,
// ties included, and the draws until a marked position, in the wide and the portable form, against
// one Random() call per draw, for dense and sparse marks, the smallest range and a range too large
// for whole-number positions.
#include "core/random/random.hpp"
#include "models/neural/panel/least_used_draw.hpp"

#include <cmath>
#include <gtest/gtest.h>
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
