/*
 * Computes user-object points from body positions at a moment. PlanetPositionByMode supplies the
 * places for the midpoints and the resultant directions, while the station search samples
 * geocentric longitudes directly. A missing value travels as the empty value, and the results are
 * tested with Known before they enter a sum or a mean, so one absent coordinate empties only what
 * depends on it.
 */
#include "events/userobjects/turning_points.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>

namespace qv {

namespace {

// Body masses in solar masses, bodies 0..9; the heliocentric table has the Earth in place of the Sun.
constexpr std::array<double, 10> GeocentricMasses = {
    1.0,
    3.643097847536355e-08,
    1.6601230151154201e-07,
    2.44784259392984e-06,
    3.227149362153929e-07,
    0.000954794308662085,
    0.0002858367871945119,
    4.372731645458918e-05,
    5.1775913844879365e-05,
    3.3333333333333335e-07,
};
constexpr double EarthMass = 2.915451895043732e-06;

// Infinities and NaN count as missing too; otherwise one of them would spoil a whole sum.
bool Known(double x)
{
    return !IsEmptyValue(x) && std::isfinite(x);
}

} // namespace

// Tries the Swiss Ephemeris first when it is chosen and loaded. If that calculation fails, control
// falls through to BodyPositionAt.
BodyOutputs PlanetPositionByMode(int Body, double T, const TChartOptions& Options)
{
    BodyOutputs out;
    if (Body < 0 || Body > 9) return out;
    if (Options.Use_Swiss_Ephem_Status == 2 && Options.Swiss_Ephem_Loaded) {
        SwissResults r;
        if (SwissEphemCalc(Body, T, r, SwissSettingsOf(Options))) {
            out.Lon = r[SwissGeoLongitude];
            out.Lat = r[SwissGeoLatitude];
            out.Dec = r[SwissDeclination];
            out.Dist = r[SwissGeoDistance];
            if (Body != 1) {
                out.HelioLon = r[SwissHelioLongitude];
                out.HelioDist = r[SwissHelioDistance];
            }
            // With the Sun at 300 degrees the Earth stands at 480, brought back to 120.
            if (Body == 0) {
                // The library's heliocentric Sun is empty; the Earth is seen opposite the Sun.
                out.HelioLon = Known(out.Lon) ? AngleMod(360, out.Lon + 180) : EmptyValue;
                out.HelioDist = out.Dist;
            }
            return out;
        }
    }
    const BodyPlace p = BodyPositionAt(Body, T, Options);
    out.Lon = p.Lon;
    out.Lat = p.Lat;
    out.Dec = p.Dec;
    out.Dist = p.Dist;
    out.HelioLon = p.HelioLon;
    out.HelioDist = p.Radius;
    return out;
}

// Searches twice: day steps find the turn roughly, then tenth-day steps around it refine the
// moment. The result is the longitude at that moment, not the moment itself.
double TurningPointLongitude(const TStationBlock& Block, double T, const TChartOptions& Options)
{
    const int body = Block.Body;
    if (body < 2 || body > 9 || !UsableSearchMoment(T)) return EmptyValue;
    const double s = Block.Direction == 0 ? -1.0 : 1.0;
    auto L = [&](double t) { return BodyLongitudeAt(body, t, Options); };
    // A turn is a strict change of sign between two neighbouring movements. The same test serves a
    // backward search: reversing time swaps the two movements and flips their signs, so a lowest
    // longitude still shows as a < 0 and b > 0. A Change other than 0 or 1 accepts either kind.
    auto isTurn = [&](double a, double b) {
        if (!(a * b < 0)) return false;
        if (Block.Change == 0) return a < 0; // retrograde, then direct
        if (Block.Change == 1) return a > 0; // direct, then retrograde
        return true;
    };
    // Walks windows t, t + s d, t + 2 s d from Start; the vertex of the first turn, or 1e10.
    auto search = [&](double start, double d, int steps) {
        double t = start;
        double l0 = L(t), l1 = L(t + s * d), l2 = L(t + 2 * s * d);
        for (int k = 0; k <= steps; ++k) {
            if (!Known(l0) || !Known(l1) || !Known(l2)) return EmptyValue;
            // Signed differences keep the passage through 0 degrees from looking like a turn:
            // 359.9 to 0.1 is a movement of 0.2.
            const double a = SignedAngleDifference(l0, l1);
            const double b = SignedAngleDifference(l1, l2);
            if (isTurn(a, b)) {
                const double c = SignedAngleDifference(l0, l2);
                // The parabola runs through the longitudes relative to l0, hence the height 0 at
                // t. Movements of -0.03 and 0.01 give heights 0, -0.03 and -0.02, with the vertex
                // 1.25 steps from t. Without a vertex the middle sample is used.
                const double r = ParabolaVertexX(t, 0, t + s * d, a, t + 2 * s * d, c);
                return IsEmptyValue(r) ? t + s * d : r;
            }
            // The window moves by one step and keeps two samples, so each step costs one new
            // longitude.
            t += s * d;
            l0 = l1;
            l1 = l2;
            l2 = L(t + 2 * s * d);
        }
        return EmptyValue;
    };
    const double coarse = search(T, OneDayJC, StationCoarseSteps);
    if (IsEmptyValue(coarse)) return EmptyValue;
    const double fine = OneDayJC / 10;
    // Starts half a day on the near side of the coarse vertex, so the fine windows pass over the
    // turn in the same direction as the search.
    const double r = search(coarse - s * 5 * fine, fine, StationFineSteps);
    if (IsEmptyValue(r)) return EmptyValue;
    return L(r);
}

// Each of the three results stands alone: with the Moon as one body the heliocentric midpoint is
// empty, but the other two can still be found.
std::array<double, 3> MidpointPositions(int BodyA, int BodyB, double Latitude, double Longitude, double T,
                                        const TChartOptions& Options)
{
    std::array<double, 3> out{EmptyValue, EmptyValue, EmptyValue};
    BodyOutputs a = PlanetPositionByMode(BodyA, T, Options);
    BodyOutputs b = PlanetPositionByMode(BodyB, T, Options);
    if (Options.Paralaks_Detect) {
        for (BodyOutputs* p : {&a, &b}) {
            // A body without a full place or a positive distance keeps its uncorrected longitude.
            if (!Known(p->Lon) || !Known(p->Lat) || !Known(p->Dist) || !(p->Dist > 0)) continue;
            double lon = 0, lat = 0;
            TopocentricParallax(p->Lon, p->Lat, Latitude, Longitude, T, p->Dist, lon, lat);
            p->Lon = lon;
            p->Lat = lat;
        }
    }
    // Taken over the shorter arc, 350 and 20 degrees give 5, where a plain mean would give 185.
    if (Known(a.Lon) && Known(b.Lon)) out[0] = LongitudeMidpoint(a.Lon, b.Lon);
    if (Known(a.HelioLon) && Known(b.HelioLon)) out[1] = LongitudeMidpoint(a.HelioLon, b.HelioLon);
    if (Known(a.Dec) && Known(b.Dec)) out[2] = (a.Dec + b.Dec) / 2;
    return out;
}

// Adds one vector per chosen body, with the mass over a power of the distance as its length and
// the longitude as its direction, and returns the angle of each sum. At distance 2 a body counts
// with a quarter of its mass for k = 2 and an eighth for k = 3.
std::array<double, 2> ResultantDirections(const TNewObjectRecord& Description, double T,
                                          const TChartOptions& Options)
{
    const double k = Description.Choice == 0 ? 2.0 : 3.0;
    double gx = 0, gy = 0, hx = 0, hy = 0;
    // Record whether any body entered each sum, because a sum left at zero has no direction to
    // report.
    bool geo = false, helio = false;
    for (int body = 0; body <= 9; ++body) {
        if (!Description.Bodies[static_cast<std::size_t>(body)]) continue;
        const BodyOutputs p = PlanetPositionByMode(body, T, Options);
        if (Known(p.Lon) && Known(p.Dist) && p.Dist > 0) {
            const double f = GeocentricMasses[static_cast<std::size_t>(body)] / std::pow(p.Dist, k);
            gx += f * CosDeg(p.Lon);
            gy += f * SinDeg(p.Lon);
            geo = true;
        }
        if (body == 1) continue;
        if (Known(p.HelioLon) && Known(p.HelioDist) && p.HelioDist > 0) {
            const double m = body == 0 ? EarthMass : GeocentricMasses[static_cast<std::size_t>(body)];
            const double f = m / std::pow(p.HelioDist, k);
            hx += f * CosDeg(p.HelioLon);
            hy += f * SinDeg(p.HelioLon);
            helio = true;
        }
    }
    return {geo ? PolarAngleDeg(gx, gy) : EmptyValue, helio ? PolarAngleDeg(hx, hy) : EmptyValue};
}

} // namespace qv
