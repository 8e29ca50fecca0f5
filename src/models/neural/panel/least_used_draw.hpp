#pragma once
// The draws of a least-used pick: the program generator's draws from a state until one lands on a
// marked position. A draw of state s picks position j = the nearest whole number (half to even) to
// s x N / 2^32, 0 .. N: the rounded Random() x N of one Random() call per draw.
#include <array>
#include <cstdint>

namespace qv {

inline constexpr double kRoundingWhole = 4503599627370496.0; // 2^52

// The nearest whole number to X, half to even as std::nearbyint, for 0 <= X < 2^31: adding and taking
// away 2^52 leaves it, without a library call.
inline int RoundedDraw(double X)
{
    return static_cast<int>((X + kRoundingWhole) - kRoundingWhole);
}

// Ranges below this size have their positions worked out in whole numbers: s x N is then below
// 2^53, so the double product Random() x N makes is exact and both round alike.
inline constexpr int kWholeDrawRange = 1 << 21;

// The position of the draw whose new state is State, for 1 <= N < kWholeDrawRange: s x N / 2^32
// rounded half to even, that is (s x N + 2^31 - 1 + the lowest bit of the whole part) / 2^32.
inline int DrawPosition(std::uint32_t State, int N)
{
    const std::uint64_t p = static_cast<std::uint64_t>(State) * static_cast<std::uint32_t>(N);
    return static_cast<int>((p + 0x7FFFFFFFu + ((p >> 32) & 1u)) >> 32);
}

// A range of kWholeDrawRange entries or more: the draws one at a time in doubles, as Random() x N.
int DrawUntilMarkedInDoubles(const std::uint8_t* Marks, int N, std::uint32_t& State);

// The hit of a run of draws: the marked position and the generator's state after its draw.
struct TDrawHit
{
    int Position = 0;
    std::uint32_t State = 0;
};

// The draws after the first two, from the state after them, eight lanes at a time where the
// processor has AVX2.
TDrawHit DrawBlocksUntilMarked(const std::uint8_t* Marks, int N, std::uint32_t State);

// Draws from State until one lands on a marked position and gives that position; State becomes the
// generator's state after that draw. Marks: N + 1 bytes, 0 or 1 (at least one 1); 1 <= N < 2^31.
// The first two draws in line, both from the state the pick starts at, and one test for the two
// (most picks end within them, and which of them hit is a selection, not a branch).
inline int DrawUntilMarked(const std::uint8_t* Marks, int N, std::uint32_t& State)
{
    if (N >= kWholeDrawRange) return DrawUntilMarkedInDoubles(Marks, N, State);
    constexpr std::uint32_t mul = 134775813u, mul2 = mul * mul, add2 = mul + 1u;
    const std::uint32_t s1 = mul * State + 1u, s2 = mul2 * State + add2;
    const int j1 = DrawPosition(s1, N), j2 = DrawPosition(s2, N);
    const unsigned m1 = Marks[j1], m2 = Marks[j2];
    if ((m1 | m2) != 0) {
        const std::uint32_t first = 0u - m1; // all ones when the first draw hit
        State = s2 ^ ((s1 ^ s2) & first);
        return static_cast<int>(static_cast<std::uint32_t>(j2) ^
                                ((static_cast<std::uint32_t>(j1) ^ static_cast<std::uint32_t>(j2)) & first));
    }
    const TDrawHit hit = DrawBlocksUntilMarked(Marks, N, s2);
    State = hit.State;
    return hit.Position;
}

// The same draws, four lanes at a time in plain code on any processor.
int DrawUntilMarkedPortable(const std::uint8_t* Marks, int N, std::uint32_t& State);

// Marks[i] = 1 where Counts[i] is Count, else 0, for the N entries (the two do not overlap); gives
// the number of entries marked.
int MarkCounts(const std::int32_t* Counts, int N, std::int32_t Count, std::uint8_t* Marks);

// Whether DrawBlocksUntilMarked and DrawUntilInFewMarks take their AVX2 forms.
bool WideMarkedDraws();

// Late in a round only a few positions are marked, and a pick draws thousands of times: the states
// whose draws land on a run of marked positions make one interval of states, so that a draw is
// tested against the intervals without its position. At most kFewMarkRuns runs.
inline constexpr int kFewMarkRuns = 8;

// The intervals Low[k] .. Low[k] + Width[k] of Runs runs of marked positions; the entries past
// Runs repeat the first. Runs is 0 when the marks have no such intervals.
struct TFewMarks
{
    std::array<std::uint32_t, kFewMarkRuns> Low{}, Width{};
    int Runs = 0;
};

// The smallest state whose draw lands on position J or beyond (0 for J = 0, 2^32 for J = N + 1), for
// 1 <= N < kWholeDrawRange.
std::uint64_t LowestStateAt(int J, int N);

// The intervals of the marked positions of Marks (N + 1 positions, at least one marked): true with
// Few filled when they make at most kFewMarkRuns runs and N < kWholeDrawRange, else false, Runs 0.
bool FindFewMarks(const std::uint8_t* Marks, int N, TFewMarks& Few);

// The same after marks of Few's positions were cleared, from Few's runs alone: false, Runs 0, when
// none is left.
bool NarrowFewMarks(const std::uint8_t* Marks, int N, TFewMarks& Few);

// The same draws as DrawUntilMarked with the marks Few was found from, from State: the position of
// the first draw in an interval and the state after it.
TDrawHit DrawUntilInFewMarks(const TFewMarks& Few, int N, std::uint32_t State);
// The same one draw at a time on any processor.
TDrawHit DrawUntilInFewMarksPortable(const TFewMarks& Few, int N, std::uint32_t State);

} // namespace qv
