#include "core/random/random.hpp"

#include <chrono>

namespace qv {

namespace {

std::uint32_t state = 0;

std::uint32_t NextState()
{
    state = state * 134775813u + 1u; // unsigned arithmetic wraps modulo 2^32
    return state;
}

} // namespace

double Random()
{
    return static_cast<double>(NextState()) * (1.0 / 4294967296.0);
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
