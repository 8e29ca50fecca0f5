#pragma once
// Synthetic per-bar records for the event benchmarks: the Sun, the Moon and the planets to Pluto (slots
// 0..9) at their mean geocentric motions from 2000, Mercury and Venus swinging about the Sun, with their
// longitudes, their heliocentric longitudes (the same values) and latitudes that swing within a few
// degrees, or stay 0.
#include "core/binary/real48.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/bar_positions.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

namespace bench {

inline constexpr int kMeanMotionBodies = 10;

// Degrees a day and the longitudes at the first bar.
inline constexpr double kMeanMotionSpeeds[kMeanMotionBodies] = {0.9856, 13.176, 0,      0,     0.524,
                                                                0.0831, 0.0335, 0.0117, 0.006, 0.004};
inline constexpr double kMeanMotionStart[kMeanMotionBodies] = {280, 220, 0, 0, 330, 25, 40, 315, 303, 251};

inline double MeanMotionLongitude(int Body, double Days)
{
    const double sun = kMeanMotionStart[0] + kMeanMotionSpeeds[0] * Days;
    if (Body == 2) return qv::AngleMod(360, sun + 22 * std::sin(Days * 2 * M_PI / 116));
    if (Body == 3) return qv::AngleMod(360, sun + 40 * std::sin(Days * 2 * M_PI / 584));
    return qv::AngleMod(360, kMeanMotionStart[Body] + kMeanMotionSpeeds[Body] * Days);
}

inline double MeanMotionLatitude(int Body, double Days)
{
    if (Body == 0) return 0;
    const double span = Body == 1 ? 5.1 : 1.5 + 0.3 * Body;
    return span * std::sin(Days * 2 * M_PI / (Body == 1 ? 27.21 : 200.0 * Body) + Body);
}

// Bars 0 .. N + 2, StepDays apart from 2000.
inline std::vector<qv::TBarPositions> MeanMotionBars(double StepDays, int N, bool Latitudes)
{
    std::vector<qv::TBarPositions> v(static_cast<std::size_t>(N) + 3);
    const double first = qv::JulianCenturies1900(2000, 1, 1, 0);
    for (int i = 0; i < N + 3; ++i) {
        qv::TBarPositions& b = v[static_cast<std::size_t>(i)];
        qv::ClearBarPositions(b);
        const double days = i * StepDays;
        qv::ChartSetObliquity(b, first + days * qv::OneDayT);
        for (int body = 0; body < kMeanMotionBodies; ++body) {
            const auto s = static_cast<std::size_t>(body);
            const double lon = MeanMotionLongitude(body, days);
            b.Lon[s] = qv::DoubleToReal48(lon);
            b.Lon2[s] = static_cast<float>(lon);
            b.Lat[s] = Latitudes ? static_cast<float>(MeanMotionLatitude(body, days)) : 0.0f;
        }
    }
    return v;
}

} // namespace bench
