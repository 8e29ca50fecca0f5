/*
 * Computes where on the Earth and when an eclipse or occultation can be seen, and how deep it
 * gets. TEclipsePath::Compute takes one set of geocentric places per moment, shifts the Moon by
 * its parallax for a grid cell and compares its distance from the target with the discs or the
 * shadow. Two separate searches find the greatest phase from Sun and Moon vectors, without the
 * grid; Compute merges the solar one into the coverage and the kind text. The grids must be filled
 * before TimeAt has anything to tell.
 */
#include "astro/eclipses/eclipse_path.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double SunRadiusKm = 696000;
constexpr double MoonRadiusKm = 1738;
constexpr double EarthRadiusKm = 6378.14;
constexpr double AstronomicalUnitKm = 149587870;
constexpr double DegreesPerRadian = 57.29577951308232;
// The Moon's parallax as the Earth's shadow takes it: the Earth's radius enlarged by 1/85 for its
// atmosphere (Danjon), the flattening taken off.
constexpr double DanjonEnlargement = 1.01;

// Two kinds of missing value are caught: NaN or infinity from failed arithmetic, and the finite
// EmptyValue marker, which would otherwise pass as a number.
bool Usable(double v)
{
    return std::isfinite(v) && v != EmptyValue;
}

// What one moment needs of its chart.
struct MomentPlaces
{
    // Stays false when the chart fails or a needed place is missing; the pre-test and the grid
    // loop then pass over this moment.
    bool Ok = false;
    double T = 0;
    double TargetLon = 0, TargetLat = 0; // the occulted body, the Sun, or the point opposite it
    double VisibleLon = 0;               // the body whose horizon decides (the Sun for eclipses)
    double MoonLon = 0, MoonLat = 0, MoonDist = 0;
    double Eps = 0;
    ParallaxBody Parallax;
};

// Clamping keeps a rounded cosine such as 1.0000000001 from making the root NaN. The absolute
// cosine folds the result into 0 to 90 degrees, so directions 120 degrees apart give 60.
double Separation(double C)
{
    C = std::clamp(C, -1.0, 1.0);
    return std::fabs(ArcTan2Full(std::sqrt(1 - C * C), std::fabs(C))) * DegreesPerRadian;
}

// The angular distance of the Moon at (lon, lat) from the target.
double TargetDistance(const MomentPlaces& p, bool Lunar, double MoonLon, double MoonLat)
{
    // The product of the two cosines is close to the true cosine of the distance while the
    // latitudes are small. For the shadow the Sun's place is turned round: longitude plus 180,
    // latitude with its sign changed. The Sun at 10 and the Moon at 191 leave 1 degree.
    const double c =
        Lunar ? CosDeg(std::fabs(MoonLon - p.TargetLon - 180)) * CosDeg(std::fabs(MoonLat + p.TargetLat))
              : CosDeg(std::fabs(MoonLon - p.TargetLon)) * CosDeg(std::fabs(MoonLat - p.TargetLat));
    return Separation(c);
}

struct Vector3
{
    double x = 0, y = 0, z = 0;
};
Vector3 operator-(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator*(double k, Vector3 a)
{
    return {k * a.x, k * a.y, k * a.z};
}
double Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length(Vector3 a)
{
    return std::sqrt(Dot(a, a));
}
// Degrees between two directions.
double AngleBetween(Vector3 a, Vector3 b)
{
    const Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    // The two-argument arctangent keeps its precision for tiny angles, where an arccosine of the
    // dot product would lose digits, and it needs no unit vectors.
    return std::atan2(Length(cross), Dot(a, b)) * DegreesPerRadian;
}
// The angular radius, degrees, of a sphere of Radius at Distance.
double AngularRadius(double Radius, double Distance)
{
    // The cap at 1 gives 90 degrees instead of NaN when Distance is less than Radius.
    return std::asin(std::min(1.0, Radius / Distance)) * DegreesPerRadian;
}

// The geocentric places of the Sun and the Moon, km, in ecliptic coordinates of date.
struct SunAndMoon
{
    Vector3 Sun, Moon;
};

bool SunAndMoonAt(const TChartRecord& Template, double T, const ChartComputeOptions& Options, SunAndMoon& P)
{
    // Works on a copy with just the Sun and the Moon switched on, so a search can call this many
    // times without touching Template.
    TChartRecord chart = Template;
    SetChartBodyFlags(chart, MakeByteSet({SlotSun, SlotMoon}), TBodySet{});
    chart.T = T;
    if (!ChartCompute(chart, 1, Options)) return false;
    const auto place = [&](int Slot, Vector3& V) {
        const double lon = chart.Lon[Slot], lat = chart.Lat[Slot], dist = chart.Dist[Slot];
        // A distance of zero or less counts as missing, as it would leave no direction to measure
        // angles from.
        if (!Usable(lon) || !Usable(lat) || !Usable(dist) || dist <= 0) return false;
        const double r = dist * AstronomicalUnitKm;
        V = {r * CosDeg(lat) * CosDeg(lon), r * CosDeg(lat) * SinDeg(lon), r * SinDeg(lat)};
        return true;
    };
    return place(SlotSun, P.Sun) && place(SlotMoon, P.Moon);
}

// The moment of the window around Moment at which F (of the Sun's and the Moon's places) is least:
// golden sections until the bracket no longer shrinks. F must have one least value in the window.
template <class F>
bool LeastMoment(const TChartRecord& Template, double Moment, const ChartComputeOptions& Options, F f,
                 double& T)
{
    // The bracket reaches as far each way as the grid's window, expressed in the unit of T.
    const double half = EclipseWindowHours / 24 * OneDayT;
    bool ok = true;
    const auto value = [&](double t) {
        SunAndMoon p;
        if (!SunAndMoonAt(Template, t, Options, p)) {
            // The lambda cannot end the search itself, so it clears ok. The 0.0 never becomes a
            // result: the loop stops and the caller gets false.
            ok = false;
            return 0.0;
        }
        return f(p);
    };
    // g is about 0.618, the ratio that lets one inner point serve the next bracket too. On 0 to 1
    // the points are 0.382 and 0.618; keeping 0 to 0.618 makes the old 0.382 the new upper point,
    // so a round costs one new chart.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = Moment - half, b = Moment + half;
    double c = b - g * (b - a), d = a + g * (b - a), fc = value(c), fd = value(d);
    while (ok && c < d) {
        const double width = b - a;
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = value(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = value(d);
        }
        // Rounding in the end stops the bracket from shrinking; without this exit and the c < d
        // test the loop could go on at the last bit for ever.
        if (!(b - a < width)) break;
    }
    T = (a + b) / 2;
    return ok;
}

// The shadow's axis at one moment: its direction U from the Sun through the Moon and its point P
// nearest the Earth's centre.
struct ShadowAxis
{
    Vector3 U, P;
};
ShadowAxis AxisOf(const SunAndMoon& p)
{
    const Vector3 sunToMoon = p.Moon - p.Sun;
    const Vector3 u = (1 / Length(sunToMoon)) * sunToMoon;
    // Takes away the part of the Moon's vector that runs along the axis. With the Earth's centre
    // as origin, what is left is perpendicular to U, and its length is the axis's distance from
    // the centre.
    return {u, p.Moon - Dot(p.Moon, u) * u};
}

// One column's share of the maximum coverage and the minimum distance.
struct ColumnResult
{
    // A part of the columns fills its own copy, and the copies are merged once the parts have
    // ended, so the parts share no running total.
    int MaxCoverage = 0;
    double MinDistance = EclipseNoDistance;
    bool AnyVisible = false;
};

} // namespace

// Half the lens is a circular segment: the sector R * R * theta less the triangle h * w. At D = 0
// theta is a quarter turn and the result 250; at D = R, f is about 0.1955 and the result 98; at D
// = 2R it is 0. Beyond 2R the absolute value keeps the root real and the result is zero or
// negative, which callers must expect.
int SolarCoverage(double SunSD, double D)
{
    const double R = SunSD, h = D / 2;
    const double w = std::sqrt(std::fabs(R * R - h * h));
    const double theta = ArcTan2Full(w, h);
    const double S = R * R * theta - h * w;
    const double f = S / (Pi * R * R);
    return static_cast<int>(Round(2 * f * 250));
}

std::string SolarKindText(const SolarEclipseMaximum& M)
{
    if (!M.Ok) return "Partial";
    // With the Sun at 0.266 and the Moon at 0.270 a separation up to 0.004 is total. This test
    // comes before the annular one, so equal discs exactly in line count as total.
    if (M.Separation <= M.MoonSD - M.SunSD) return M.AnnularAtAnEnd ? "Hybrid" : "Total";
    if (M.Separation <= M.SunSD - M.MoonSD) return "Annual";
    return "Partial";
}

// Finds the moment when the axis runs closest to the Earth's centre, measures the discs from a
// place on the surface, then looks at both ends of the path. Ok turns true once the discs are
// known; an earlier return leaves it false even though T may already be written.
SolarEclipseMaximum GreatestSolarEclipse(const TChartRecord& Template, double Moment,
                                         const ChartComputeOptions& Options)
{
    SolarEclipseMaximum m;
    const auto axisDistance = [](const SunAndMoon& p) { return Length(AxisOf(p).P); };
    SunAndMoon p;
    if (!LeastMoment(Template, Moment, Options, axisDistance, m.T) ||
        !SunAndMoonAt(Template, m.T, Options, p))
        return m;
    const ShadowAxis axis = AxisOf(p);
    const double nearest = Length(axis.P);
    m.Gamma = nearest / EarthRadiusKm;
    // The place: where the axis, coming from the Moon, first meets the Earth, else beneath it on the limb.
    Vector3 place = (EarthRadiusKm / nearest) * axis.P;
    // The axis enters and leaves the sphere half a chord either side of its nearest point. U
    // points away from the Sun, so subtracting takes the sunlit entry: with nearest at 0.6 Earth
    // radii the step back is 0.8. This also replaces the limb point, which has no meaning when
    // nearest is 0.
    if (nearest < EarthRadiusKm)
        place = axis.P - std::sqrt(EarthRadiusKm * EarthRadiusKm - nearest * nearest) * axis.U;
    // On the axis the Sun, the Moon and the place lie in one line, so the separation is set to 0
    // outright instead of to a rounding remainder.
    m.Separation = nearest < EarthRadiusKm ? 0 : AngleBetween(p.Moon - place, p.Sun - place);
    m.SunSD = AngularRadius(SunRadiusKm, Length(p.Sun - place));
    m.MoonSD = AngularRadius(MoonRadiusKm, Length(p.Moon - place));
    m.Ok = true;
    // An axis that misses the Earth has no central path and so no ends to examine; AnnularAtAnEnd
    // stays false.
    if (nearest >= EarthRadiusKm) return m;
    // The ends of the central path: the moments on either side at which the axis grazes the Earth, where
    // the Moon stands on the horizon, farthest from the place beneath it.
    const double half = EclipseWindowHours / 24 * OneDayT;
    for (const double edge : {m.T - half, m.T + half}) {
        double inside = m.T, outside = edge;
        SunAndMoon q;
        if (!SunAndMoonAt(Template, edge, Options, q)) continue;
        if (Length(AxisOf(q).P) < EarthRadiusKm) {
            inside = edge; // the path goes on beyond the window: its end there
        } else {
            // The bisection keeps the axis meeting the Earth at inside and missing it at outside.
            // Forty halvings of 3.2 hours leave about a hundred-millionth of a second. A failed
            // chart ends it early with the bracket reached so far.
            for (int i = 0; i < 40; ++i) {
                const double mid = (inside + outside) / 2;
                if (!SunAndMoonAt(Template, mid, Options, q)) break;
                (Length(AxisOf(q).P) < EarthRadiusKm ? inside : outside) = mid;
            }
        }
        // q still holds the last moment tried, which may lie on the outside, so the places are
        // taken again at inside.
        if (!SunAndMoonAt(Template, inside, Options, q)) continue;
        // When the axis grazes the Earth its nearest point lies practically on the surface, so it
        // can serve as the observer's place.
        const Vector3 end = AxisOf(q).P;
        if (AngularRadius(MoonRadiusKm, Length(q.Moon - end)) <
            AngularRadius(SunRadiusKm, Length(q.Sun - end)))
            m.AnnularAtAnEnd = true;
    }
    return m;
}

// Minimises the angle between the Moon and the point opposite the Sun, seen from the Earth's
// centre, then takes the shadow's radii at that one moment. No place on the Earth enters.
LunarEclipseMaximum GreatestLunarEclipse(const TChartRecord& Template, double Moment,
                                         const ChartComputeOptions& Options)
{
    LunarEclipseMaximum m;
    const auto fromAxis = [](const SunAndMoon& p) { return AngleBetween(p.Moon, -1 * p.Sun); };
    SunAndMoon p;
    if (!LeastMoment(Template, Moment, Options, fromAxis, m.T) || !SunAndMoonAt(Template, m.T, Options, p))
        return m;
    const double moon = Length(p.Moon), sun = Length(p.Sun);
    // A lunar parallax of 0.95 and a solar one of 0.0024 give about 0.962; with a solar radius of
    // 0.267 the umbra is then 0.695 and the penumbra 1.229 degrees.
    const double parallax =
        DanjonEnlargement * AngularRadius(EarthRadiusKm, moon) + AngularRadius(EarthRadiusKm, sun);
    const double sunSD = AngularRadius(SunRadiusKm, sun);
    m.AxisDistance = fromAxis(p);
    m.PenumbraRadius = parallax + sunSD;
    m.UmbraRadius = parallax - sunSD;
    m.MoonSD = AngularRadius(MoonRadiusKm, moon);
    // A penumbra of 1.23, a Moon of 0.26 and an axis distance of 1.36 give 0.13 / 0.52 = 0.25. The
    // value is 0 at the outer contact, negative beyond it, and reaches 1 when the Moon is wholly
    // inside.
    m.PenumbralMagnitude = (m.PenumbraRadius + m.MoonSD - m.AxisDistance) / (2 * m.MoonSD);
    m.Ok = true;
    return m;
}

TEclipsePath::TEclipsePath(double moment, double step, int halfSteps, int body, int kind,
                           const ChartComputeOptions& options)
    : Moment(moment), Body(body), HalfSteps(std::clamp(halfSteps, 1, EclipseMaxHalfSteps)), Kind(kind),
      options_(options)
{
    // The step must give at least two cells each way, because the cell formulas divide by the
    // count less one. A step of 5 gives 72 by 36 cells, spaced 360 / 71 or about 5.07 degrees in
    // longitude, as both -180 and 180 have a cell.
    LonCells = static_cast<int>(Round(360 / step));
    LatCells = static_cast<int>(Round(180 / step));
    options_.Chart.Paralaks_Detect = false; // geocentric positions; the parallax is taken per cell
}

// Works in stages: charts for the window's moments, disc sizes from the central one, the pre-test,
// the grid moment by moment, then the solar maximum. Results of an earlier run are cleared first,
// but BreakFlag is not, so a flag still set makes this run return false too.
bool TEclipsePath::Compute(const std::function<void(int)>& Progress)
{
    MinDistance = EclipseNoDistance;
    MaxCoverage = 0;
    KindText.clear();
    GridSkipped = false;
    SolarMaximum = {};
    LunarMaximum = {};
    // Holds one spare row and column beyond the cells computed, matching the stride in Index;
    // changing one without the other would misplace cells.
    const std::size_t cells = static_cast<std::size_t>(LonCells + 1) * (LatCells + 1);
    MaxGrid.assign(cells, 0);
    CentralGrid.assign(cells, 0);
    TimeGrid.assign(cells, EmptyValue);

    const int n = HalfSteps;
    // A body other than 0 makes the run an occultation, whatever Kind says.
    const bool lunar = Kind == LunarEclipse && Body == 0;
    const bool solar = !lunar && Body == 0;
    TChartRecord base;
    base.T = Moment;
    SetChartBodyFlags(base, MakeByteSet({SlotSun, SlotMoon, Body}), TBodySet{});
    StepCharts.assign(static_cast<std::size_t>(2 * n + 1), base);
    std::vector<MomentPlaces> moments(StepCharts.size());
    for (int i = -n; i <= n; ++i) {
        TChartRecord& chart = StepCharts[static_cast<std::size_t>(i + n)];
        // With n = 7 the moments lie 3.2 / 7 hours, about 27 minutes, apart, and i = 0 falls on
        // the candidate itself.
        const double hours = static_cast<double>(
            LinearInterp(-EclipseWindowHours, EclipseWindowHours, -n, n, static_cast<long double>(i)));
        chart.T = Moment + hours / 24 * OneDayT;
        MomentPlaces& p = moments[static_cast<std::size_t>(i + n)];
        p.T = chart.T;
        if (!ChartCompute(chart, 1, options_)) continue;
        const double moonLon = chart.Lon[SlotMoon], moonLat = chart.Lat[SlotMoon],
                     moonDist = chart.Dist[SlotMoon];
        // Lat is not read for a body numbered from ChartBodyCount up; such a body is taken at
        // latitude 0.
        const double bodyLon = chart.Lon[Body], bodyLat = Body < ChartBodyCount ? chart.Lat[Body] : 0.0;
        if (!Usable(moonLon) || !Usable(moonLat) || !Usable(moonDist) || moonDist <= 0 || !Usable(bodyLon) ||
            !Usable(bodyLat) || !Usable(chart.Lon[SlotSun]))
            continue;
        p.Ok = true;
        p.TargetLon = bodyLon;
        p.TargetLat = bodyLat;
        p.VisibleLon = bodyLon;
        p.MoonLon = moonLon;
        p.MoonLat = moonLat;
        p.MoonDist = moonDist;
        p.Eps = TrueObliquity(p.T);
        p.Parallax = ParallaxBodyAt(moonLon, moonLat, p.T, moonDist);
    }
    const TChartRecord& central = StepCharts[static_cast<std::size_t>(n)];
    const double sunDist = central.Dist[SlotSun], moonDist = central.Dist[SlotMoon];
    // Small-angle form, radius over distance: a Sun at 1 AU gives about 0.2666. Both sizes come
    // from the candidate moment and serve the whole window; 0 stands for an unknown distance.
    SunSD =
        Usable(sunDist) && sunDist > 0 ? SunRadiusKm * DegreesPerRadian / (AstronomicalUnitKm * sunDist) : 0;
    MoonSD = Usable(moonDist) && moonDist > 0
                 ? MoonRadiusKm * DegreesPerRadian / (AstronomicalUnitKm * moonDist)
                 : 0;
    // Comes to about 3.3 times MoonSD, so a Moon of 0.26 gives 0.86 degrees. The lunar grid
    // measures against this radius, while LunarMaximum works out its own.
    const double shadow = 0.9 * (6.378 * MoonSD / 1.737);
    const double reach = solar ? SunSD + MoonSD : lunar ? shadow : MoonSD;
    // Done before the pre-test, so a lunar candidate gets its greatest phase even when the grid is
    // skipped.
    if (lunar) LunarMaximum = GreatestLunarEclipse(base, Moment, options_);

    if (PreTest) {
        // The Moon's parallax moves it at most its horizontal parallax from the geocentric place; the
        // margin covers the distance formula's own slack.
        bool reachable = false;
        // With the Moon at 0.00257 the allowance on top of reach is about 1.05 degrees. One moment
        // within it is enough for the grid to be computed.
        for (const MomentPlaces& p : moments)
            if (p.Ok && TargetDistance(p, lunar, p.MoonLon, p.MoonLat) <=
                            reach + 1.05 * 0.00244277 / p.MoonDist + 0.05)
                reachable = true;
        // MaxCoverage stays 0 and MinDistance stays EclipseNoDistance, as after a grid in which no
        // cell was touched.
        if (!reachable) {
            GridSkipped = true;
            // Half the Earth sees the Sun at every moment: the plain computation would have set the text.
            if (solar &&
                std::any_of(moments.begin(), moments.end(), [](const MomentPlaces& p) { return p.Ok; }))
                KindText = "Partial";
            if (Progress) Progress(100);
            return !BreakFlag;
        }
    }

    bool anyVisible = false;
    const int total = (2 * n + 1) * LonCells;
    const auto column = [&](const MomentPlaces& p, int i, int k, ColumnResult& r) {
        const double lambda = CellLongitude(k);
        // The factor 15 turns sidereal hours into degrees. The angle depends on moment and
        // longitude but not latitude, so one value serves the column.
        const double theta = 15 * LocalSiderealTime(p.T, lambda);
        for (int m = 0; m < LatCells; ++m) {
            const double phi = CellLatitude(m);
            const double asc = RisingPointOfRamc(theta, p.Eps, phi);
            // Without a rising point the horizon test cannot be made, so the cell does not count
            // at this moment.
            if (!Usable(asc)) continue;
            // The horizon is judged by ecliptic longitude alone: a body less than half a circle
            // ahead of the rising point has not come up yet. Its latitude plays no part.
            if (SignedAngleDifference(asc, p.VisibleLon) > 0) continue; // below the horizon
            r.AnyVisible = true;
            double lm = 0, bm = 0;
            TopocentricParallaxFor(p.Parallax, phi, theta, lm, bm);
            const double d = TargetDistance(p, lunar, lm, bm);
            const std::size_t at = Index(k, m);
            if (solar) {
                // The solar branch leaves MinDistance alone, so it still holds EclipseNoDistance
                // after a solar run.
                if (SunSD + MoonSD > d) {
                    const int v = SolarCoverage(SunSD, d);
                    // The strict comparison keeps the first of equal moments, and a coverage that
                    // rounds to 0 leaves the cell without a time.
                    if (v > MaxGrid[at]) {
                        MaxGrid[at] = static_cast<std::uint8_t>(std::min(v, 250));
                        TimeGrid[at] = p.T;
                    }
                    r.MaxCoverage =
                        std::max(r.MaxCoverage, static_cast<int>(Round(MaxGrid[at] * 100.0 / 250)));
                    // The lower bound matters: with a Moon larger than the Sun, distances just
                    // inside SunSD + MoonSD can give a value below 0, and -1 stored in a byte
                    // would read as 255.
                    if (i == 0) CentralGrid[at] = static_cast<std::uint8_t>(std::clamp(v, 0, 250));
                }
            } else if (lunar) {
                if (d < shadow) {
                    // A shadow of 0.86 and a distance of 0.215 give 75. As d is below shadow here,
                    // v stays within 0 to 100 and fits the byte.
                    const int v = static_cast<int>(Round((shadow - d) * 100 / shadow));
                    // The maximum grid keeps its greatest phase and the moment of it.
                    if (v > MaxGrid[at]) {
                        MaxGrid[at] = static_cast<std::uint8_t>(v);
                        TimeGrid[at] = p.T;
                    }
                    if (i == 0) CentralGrid[at] = static_cast<std::uint8_t>(v);
                    r.MinDistance = std::min(r.MinDistance, d);
                    r.MaxCoverage = std::max(r.MaxCoverage, v);
                }
            } else if (d < MoonSD) {
                r.MinDistance = std::min(r.MinDistance, d);
                // Falls evenly from 250 at the Moon's centre to 0 at its edge; a distance of half
                // MoonSD gives 125.
                const int v = ValueToPixel(0, 250, MoonSD, 0, d);
                if (v > MaxGrid[at]) {
                    MaxGrid[at] = static_cast<std::uint8_t>(v);
                    TimeGrid[at] = p.T;
                }
                r.MaxCoverage = std::max(r.MaxCoverage, static_cast<int>(Round(MaxGrid[at] * 100.0 / 250)));
                if (i == 0) CentralGrid[at] = static_cast<std::uint8_t>(v);
            }
        }
    };
    bool broken = false;
    const int parts = Parallel ? std::max(1, std::min(ParallelPartsAvailable(), LonCells)) : 1;
    for (int i = -n; i <= n && !broken; ++i) {
        const MomentPlaces& p = moments[static_cast<std::size_t>(i + n)];
        if (Progress) Progress(static_cast<int>(Round(100.0 * (i + n) * LonCells / total)));
        if (BreakFlag) {
            broken = true;
            break;
        }
        if (!p.Ok) continue;
        std::vector<ColumnResult> results(static_cast<std::size_t>(parts));
        const auto part = [&](int q) {
            // With 72 columns and 5 parts the cuts fall at 0, 14, 28, 43, 57 and 72, with no gap
            // or overlap. A column writes just its own stretch of the grids, so two parts never
            // write the same element.
            const int from = LonCells * q / parts, to = LonCells * (q + 1) / parts;
            for (int k = from; k < to && !BreakFlag; ++k)
                column(p, i, k, results[static_cast<std::size_t>(q)]);
        };
        if (parts == 1)
            part(0);
        else
            RunParts(parts, part);
        for (const ColumnResult& r : results) {
            MaxCoverage = std::max(MaxCoverage, r.MaxCoverage);
            MinDistance = std::min(MinDistance, r.MinDistance);
            anyVisible = anyVisible || r.AnyVisible;
        }
        // Set after the merge, so that columns finished before the break still count in the
        // totals.
        if (BreakFlag) broken = true;
    }
    // After a break SolarMaximum keeps its default, not Ok, and the kind text becomes "Partial".
    if (solar && anyVisible) {
        // The grid's cells and moments rarely meet the greatest phase: its coverage and kind come from
        // the shadow's geometry.
        if (!broken) SolarMaximum = GreatestSolarEclipse(base, Moment, options_);
        // Discs that do not overlap add nothing. A separation of 0 gives 250 and so raises the
        // maximum to 100 percent.
        if (SolarMaximum.Ok && SunSD + MoonSD > SolarMaximum.Separation) {
            const int greatest = SolarCoverage(SunSD, SolarMaximum.Separation);
            MaxCoverage = std::max(MaxCoverage, static_cast<int>(Round(greatest * 100.0 / 250)));
        }
        KindText = SolarKindText(SolarMaximum);
    }
    if (Progress) Progress(100);
    return !broken;
}

// The body is looked at before Kind, as in Compute, so an occultation is never captioned as a
// lunar eclipse.
std::string TEclipsePath::Caption() const
{
    std::string text;
    if (Body != 0)
        text = std::string("Moon covers ") + BodyNames[static_cast<std::size_t>(Body)];
    else
        text = std::string(Kind == LunarEclipse ? "Lunar Eclipse " : "Solar Eclipse ") +
               std::to_string(MaxCoverage) + "%  ";
    if (!KindText.empty()) text += "[" + KindText + "]";
    return text;
}

// Answers from the nearest cell and refines the time along the longitude with a curve through the
// two neighbours; latitude is not interpolated.
double TEclipsePath::TimeAt(double Latitude, double Longitude) const
{
    if (TimeGrid.empty()) return EmptyValue;
    const int k = ValueToPixel(0, LonCells - 1, -180, 180, Longitude);
    const int m = ValueToPixel(0, LatCells - 1, -90, 90, Latitude);
    if (k < 0 || k >= LonCells || m < 0 || m >= LatCells) return EmptyValue;
    const double t = TimeGridAt(k, m);
    if (k > 0 && k < LonCells - 1) {
        const double a = TimeGridAt(k - 1, m), c = TimeGridAt(k + 1, m);
        // The three cells must all hold a time: EmptyValue is an ordinary number to the
        // interpolation and would throw the curve far off. Otherwise the cell's own value is
        // returned.
        if (a != EmptyValue && t != EmptyValue && c != EmptyValue) {
            const long double q = QuadraticInterpolate(a, t, c, CellLongitude(k - 1), CellLongitude(k),
                                                       CellLongitude(k + 1), Longitude);
            return static_cast<double>(q);
        }
    }
    return t;
}

} // namespace qv
