#pragma once
// The wave record of wave events (kind 41): how the wave's argument is formed and up to twelve
// periodic terms.
#include <array>
#include <cstdint>

namespace qv {

// A sine coefficient, a cosine coefficient and a harmonic multiplier; an empty term is (0, 0, 1).
struct TWaveTerm
{
    float A = 0;
    float B = 0;
    float K = 1;
};

inline constexpr int WaveTermCount = 12;

struct TWaveDef
{
    std::uint8_t TimeBase = 0;     // 0 angle of bodies, 1 time, 2 bars, 3 planetary-time angle of a pair
    double Period = 30;            // days (1), bars (2) or the multiplier of the pair angle (3)
    std::int32_t WaveFunction = 0; // 0 sine, 1 square, 2 triangle, 3 sawtooth
    std::uint8_t Coordinate = 0;   // time base 0: 0 longitude, 1 heliocentric, 2 in mundo, 3 phase
    std::array<std::int8_t, 4> Weights{}; // weight of each body in the angle; 0 = not used
    std::array<std::uint8_t, 4> Bodies{}; // body slots
    std::array<TWaveTerm, WaveTermCount> Terms{};
};

// The program's default wave: time base 0, period 30, function 0, coordinate 0, weights
// (-1, 1, 0, 0), bodies (1, 0, 0, 0), every term (0, 0, 1).
inline TWaveDef DefaultWaveDef()
{
    TWaveDef w;
    w.Weights = {-1, 1, 0, 0};
    w.Bodies = {1, 0, 0, 0};
    return w;
}

} // namespace qv
