#pragma once
// The draws of a least-used pick: the program generator's draws from a state until one lands on a
// marked position. A draw of state s picks position j = the nearest whole number (half to even) to
// s x N / 2^32, 0 .. N: the rounded Random() x N of one Random() call per draw.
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

// Bytes readable beyond the N + 1 marks, so that a wide look-up of a mark may load a few more.
inline constexpr int kDrawMarksPadding = 3;

// Draws from State until one lands on a marked position and gives that position; State becomes the
// generator's state after that draw. Marks: N + 1 bytes, 0 or 1 (at least one 1), followed by
// kDrawMarksPadding readable bytes; 1 <= N < 2^31. Takes the eight-lane form where the processor has
// it.
int DrawUntilMarked(const std::uint8_t* Marks, int N, std::uint32_t& State);

// The same draws, four lanes at a time in plain code on any processor.
int DrawUntilMarkedPortable(const std::uint8_t* Marks, int N, std::uint32_t& State);

// Whether DrawUntilMarked takes the eight-lane form (x86 with AVX2).
bool WideMarkedDraws();

} // namespace qv
