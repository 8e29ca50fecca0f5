#pragma once
// The program-wide pseudo-random generator: a 32-bit linear congruential state, advanced by
// state := state * 134775813 + 1 (mod 2^32) at every draw. The state is 0 when the program starts,
// so runs repeat their draws unless a caller reseeds it from the clock with Randomize.
// One state for the whole program; the engine runs on the window thread only.
#include <cstdint>

namespace qv {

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
