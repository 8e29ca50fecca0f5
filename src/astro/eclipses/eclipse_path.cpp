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
constexpr double AstronomicalUnitKm = 149587870;
constexpr double DegreesPerRadian = 57.29577951308232;

bool Usable(double v)
{
    return std::isfinite(v) && v != EmptyValue;
}

// What one moment needs of its chart.
struct MomentPlaces
{
    bool Ok = false;
    double T = 0;
    double TargetLon = 0, TargetLat = 0; // the occulted body, the Sun, or the point opposite it
    double VisibleLon = 0;               // the body whose horizon decides (the Sun for eclipses)
    double MoonLon = 0, MoonLat = 0, MoonDist = 0;
    double Eps = 0;
    ParallaxBody Parallax;
};

double Separation(double C)
{
    C = std::clamp(C, -1.0, 1.0);
    return std::fabs(ArcTan2Full(std::sqrt(1 - C * C), std::fabs(C))) * DegreesPerRadian;
}

// The angular distance of the Moon at (lon, lat) from the target.
double TargetDistance(const MomentPlaces& p, bool Lunar, double MoonLon, double MoonLat)
{
    const double c =
        Lunar ? CosDeg(std::fabs(MoonLon - p.TargetLon - 180)) * CosDeg(std::fabs(MoonLat + p.TargetLat))
              : CosDeg(std::fabs(MoonLon - p.TargetLon)) * CosDeg(std::fabs(MoonLat - p.TargetLat));
    return Separation(c);
}

// One column's share of the maximum coverage and the minimum distance.
struct ColumnResult
{
    int MaxCoverage = 0;
    double MinDistance = EclipseNoDistance;
    bool AnyVisible = false;
};

} // namespace

int SolarCoverage(double SunSD, double D)
{
    const double R = SunSD, h = D / 2;
    const double w = std::sqrt(std::fabs(R * R - h * h));
    const double theta = ArcTan2Full(w, h);
    const double S = R * R * theta - h * w;
    const double f = S / (Pi * R * R);
    return static_cast<int>(Round(2 * f * 250));
}

std::string SolarKindText(int MaxCoverage, double SunSD, double MoonSD)
{
    if (MaxCoverage < 95) return "Partial";
    std::string text = SunSD < MoonSD ? "Total" : "Annual";
    if (std::max(SunSD, MoonSD) / std::min(SunSD, MoonSD) < 1.008) text = "Hybrid";
    return text;
}

TEclipsePath::TEclipsePath(double moment, double step, int halfSteps, int body, int kind,
                           const ChartComputeOptions& options)
    : Moment(moment), Body(body), HalfSteps(std::clamp(halfSteps, 1, EclipseMaxHalfSteps)), Kind(kind),
      options_(options)
{
    LonCells = static_cast<int>(Round(360 / step));
    LatCells = static_cast<int>(Round(180 / step));
    options_.Chart.Paralaks_Detect = false; // geocentric positions; the parallax is taken per cell
}

bool TEclipsePath::Compute(const std::function<void(int)>& Progress)
{
    MinDistance = EclipseNoDistance;
    MaxCoverage = 0;
    KindText.clear();
    GridSkipped = false;
    const std::size_t cells = static_cast<std::size_t>(LonCells + 1) * (LatCells + 1);
    MaxGrid.assign(cells, 0);
    CentralGrid.assign(cells, 0);
    TimeGrid.assign(cells, EmptyValue);

    const int n = HalfSteps;
    const bool lunar = Kind == LunarEclipse && Body == 0;
    const bool solar = !lunar && Body == 0;
    TChartRecord base;
    base.T = Moment;
    SetChartBodyFlags(base, MakeByteSet({SlotSun, SlotMoon, Body}), TBodySet{});
    StepCharts.assign(static_cast<std::size_t>(2 * n + 1), base);
    std::vector<MomentPlaces> moments(StepCharts.size());
    for (int i = -n; i <= n; ++i) {
        TChartRecord& chart = StepCharts[static_cast<std::size_t>(i + n)];
        const double hours = static_cast<double>(
            LinearInterp(-EclipseWindowHours, EclipseWindowHours, -n, n, static_cast<long double>(i)));
        chart.T = Moment + hours / 24 * OneDayT;
        MomentPlaces& p = moments[static_cast<std::size_t>(i + n)];
        p.T = chart.T;
        if (!ChartCompute(chart, 1, options_)) continue;
        const double moonLon = chart.Lon[SlotMoon], moonLat = chart.Lat[SlotMoon],
                     moonDist = chart.Dist[SlotMoon];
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
    SunSD =
        Usable(sunDist) && sunDist > 0 ? SunRadiusKm * DegreesPerRadian / (AstronomicalUnitKm * sunDist) : 0;
    MoonSD = Usable(moonDist) && moonDist > 0
                 ? MoonRadiusKm * DegreesPerRadian / (AstronomicalUnitKm * moonDist)
                 : 0;
    const double shadow = 0.9 * (6.378 * MoonSD / 1.737);
    const double reach = solar ? SunSD + MoonSD : lunar ? shadow : MoonSD;

    if (PreTest) {
        // The Moon's parallax moves it at most its horizontal parallax from the geocentric place; the
        // margin covers the distance formula's own slack.
        bool reachable = false;
        for (const MomentPlaces& p : moments)
            if (p.Ok && TargetDistance(p, lunar, p.MoonLon, p.MoonLat) <=
                            reach + 1.05 * 0.00244277 / p.MoonDist + 0.05)
                reachable = true;
        if (!reachable) {
            GridSkipped = true;
            // Half the Earth sees the Sun at every moment: the plain computation would have set the text.
            if (solar &&
                std::any_of(moments.begin(), moments.end(), [](const MomentPlaces& p) { return p.Ok; }))
                KindText = SolarKindText(MaxCoverage, SunSD, MoonSD);
            if (Progress) Progress(100);
            return !BreakFlag;
        }
    }

    bool anyVisible = false;
    const int total = (2 * n + 1) * LonCells;
    const auto column = [&](const MomentPlaces& p, int i, int k, ColumnResult& r) {
        const double lambda = CellLongitude(k);
        const double theta = 15 * LocalSiderealTime(p.T, lambda);
        for (int m = 0; m < LatCells; ++m) {
            const double phi = CellLatitude(m);
            const double asc = RisingPointOfRamc(theta, p.Eps, phi);
            if (!Usable(asc)) continue;
            if (SignedAngleDifference(asc, p.VisibleLon) > 0) continue; // below the horizon
            r.AnyVisible = true;
            double lm = 0, bm = 0;
            TopocentricParallaxFor(p.Parallax, phi, theta, lm, bm);
            const double d = TargetDistance(p, lunar, lm, bm);
            const std::size_t at = Index(k, m);
            if (solar) {
                if (SunSD + MoonSD > d) {
                    const int v = SolarCoverage(SunSD, d);
                    if (v > MaxGrid[at]) {
                        MaxGrid[at] = static_cast<std::uint8_t>(std::min(v, 250));
                        TimeGrid[at] = p.T;
                    }
                    r.MaxCoverage =
                        std::max(r.MaxCoverage, static_cast<int>(Round(MaxGrid[at] * 100.0 / 250)));
                    if (i == 0) CentralGrid[at] = static_cast<std::uint8_t>(std::clamp(v, 0, 250));
                }
            } else if (lunar) {
                if (d < shadow) {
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
        if (BreakFlag) broken = true;
    }
    if (solar && anyVisible) KindText = SolarKindText(MaxCoverage, SunSD, MoonSD);
    if (Progress) Progress(100);
    return !broken;
}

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

double TEclipsePath::TimeAt(double Latitude, double Longitude) const
{
    if (TimeGrid.empty()) return EmptyValue;
    const int k = ValueToPixel(0, LonCells - 1, -180, 180, Longitude);
    const int m = ValueToPixel(0, LatCells - 1, -90, 90, Latitude);
    if (k < 0 || k >= LonCells || m < 0 || m >= LatCells) return EmptyValue;
    const double t = TimeGridAt(k, m);
    if (k > 0 && k < LonCells - 1) {
        const double a = TimeGridAt(k - 1, m), c = TimeGridAt(k + 1, m);
        if (a != EmptyValue && t != EmptyValue && c != EmptyValue) {
            const long double q = QuadraticInterpolate(a, t, c, CellLongitude(k - 1), CellLongitude(k),
                                                       CellLongitude(k + 1), Longitude);
            return static_cast<double>(q);
        }
    }
    return t;
}

} // namespace qv
