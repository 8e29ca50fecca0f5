#pragma once
// A planetary term: one body's position, or the angle between two bodies, in geocentric (kind 0),
// heliocentric (2) or phase (7, the angle from the Sun) coordinates, with the harmonics fitted to a
// price target, the period of the angle and the correlation it reached on its last verification
// window. Angles of a bounded pair (one whose mutual angle stays within an elongation) are never
// reduced modulo 360.
#include "core/geometry/rect.hpp"

#include <array>
#include <cstdint>

namespace platform {
class Canvas;
}

namespace qv {

struct TBarPositions;

inline constexpr int MaxTermOvertones = 36;

class TTerm
{
public:
    double CurveMin = 0; // extremes of the curve over one cycle (CalcMinMax)
    double CurveMax = 0;
    std::array<double, MaxTermOvertones + 1> SinCoef{}; // harmonic h at index h (1 .. 36)
    std::array<double, MaxTermOvertones + 1> CosCoef{};
    std::int32_t Overtones = 0; // harmonics the coefficients cover
    std::int32_t Body1 = 0;
    std::int32_t Body2 = 0; // Body1 for a single-body term
    std::uint8_t CoordKind = 0;
    double PeriodDays = 0;
    double Correlation = 0;
    std::uint8_t Bounded = 0;

    // Sum over h = 1 .. Overtones of sin(h X) SinCoef[h] + cos(h X) CosCoef[h], X in degrees (h X
    // reduced to 0 .. 360 unless Bounded).
    double Value(double X) const;
    // CurveMin and CurveMax over X = n 360 / 500, n = 0 .. 500.
    void CalcMinMax();
    // One cycle, 0 degrees at the left edge to 360 at the right, autoscaled as gradient bars.
    void Draw(platform::Canvas& Canvas, const TRect& Rect) const;
    // The same bodies and coordinate kind.
    bool SameAs(const TTerm& Other) const;
    // The bodies, kind, period, correlation and bounded flag; coefficients and extremes zero.
    TTerm CreateCopy() const;
};

// The candidate's angle at a bar in degrees: kind 0 geocentric longitude of Body1 minus that of
// Body2 (Body1's own when they are equal), kind 2 the same heliocentric, kind 7 the angles from the
// Sun; reduced to 0 .. 360 unless Bounded; 1e10 when a position is missing or the kind is another.
double TermAngle(const TBarPositions& Bar, int Body1, int Body2, int Kind, bool Bounded);

} // namespace qv
