#include "core/random/random.hpp"

#include <chrono>

namespace qv {

namespace {

// Each thread has its own state (the window thread's is the program's): a unit of work that runs in
// a part sets it from its own stream and reads it back, so its draws do not depend on the thread.
thread_local std::uint32_t state = 0;

std::uint32_t NextState()
{
    state = NextRandState(state);
    return state;
}

} // namespace

double Random()
{
    return RandomFrom(state);
}

std::uint32_t RandStateAfter(std::uint32_t State, std::uint64_t Draws)
{
    // x -> a x + c applied Draws times: square the map (a, c) -> (a a, a c + c) bit by bit.
    std::uint32_t mulAll = 1, addAll = 0;
    std::uint32_t mul = 134775813u, add = 1u;
    while (Draws != 0) {
        if (Draws & 1u) {
            mulAll = mulAll * mul;
            addAll = addAll * mul + add;
        }
        add = add * mul + add;
        mul = mul * mul;
        Draws >>= 1;
    }
    return mulAll * State + addAll;
}

std::int32_t Random(std::int32_t Range)
{
    const std::uint64_t s = NextState();
    if (Range < 1) return 0;
    return static_cast<std::int32_t>((s * static_cast<std::uint64_t>(Range)) >> 32);
}

void Randomize()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    state = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) ^
                                       (static_cast<std::uint64_t>(ticks) >> 32));
}

std::uint32_t RandSeed()
{
    return state;
}

void SetRandSeed(std::uint32_t Seed)
{
    state = Seed;
}

} // namespace qv
