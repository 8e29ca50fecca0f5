#pragma once
// The program-wide pseudo-random generator: a 32-bit linear congruential state, advanced by
// state := state * 134775813 + 1 (mod 2^32) at every draw. The state is 0 when the program starts,
// so runs repeat their draws unless a caller reseeds it from the clock with Randomize.
// One state for each thread: the window thread's is the program's; a worker thread's starts at 0,
// and work that runs there (a back-test unit) sets and keeps its own with SetRandSeed / RandSeed.
#include <cstdint>

namespace qv {

// One step of the generator on a state of the caller's: the state advances as the program's does.
inline std::uint32_t NextRandState(std::uint32_t State)
{
    return State * 134775813u + 1u; // unsigned arithmetic wraps modulo 2^32
}

// A uniform draw in [0, 1) from a state of the caller's, which advances by one step: the same
// numbers as Random gives from that state. For passes split into parts that each start from the
// state the one sequential pass would have reached (RandStateAfter).
inline double RandomFrom(std::uint32_t& State)
{
    State = NextRandState(State);
    return static_cast<double>(State) * (1.0 / 4294967296.0);
}

// The state after Draws steps from State, in O(log Draws) steps (the affine map squared).
std::uint32_t RandStateAfter(std::uint32_t State, std::uint64_t Draws);

// A uniform draw in [0, 1): the new state divided by 2^32.
double Random();

// A uniform draw in 0 .. Range - 1: the high 32 bits of the unsigned product new state * Range.
// A Range below 1 still advances the state and gives 0.
std::int32_t Random(std::int32_t Range);

// Reseeds the state from the clock.
void Randomize();

// The generator's state, for callers that save, restore or fix it.
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t Seed);

} // namespace qv
