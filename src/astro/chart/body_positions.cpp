/*
 * Computes the places of the Sun, the Moon and the planets at a moment T. A moment is first turned
 * into a frame: its time arguments, the Sun series, the obliquity rotation and the nutation.
 * Series results are then reduced to a geocentric vector, rotated to the equator and converted
 * back to ecliptic longitude and latitude. The frame stays in the SunPlace, so Moon and planet
 * calls for the same T can reuse it instead of building it again. The pair functions handle two
 * moments together, and moments outside the usable range give EmptyValue.
 */
#include "astro/chart/body_positions.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/series/jupiter_series.hpp"
#include "astro/series/kepler_fallback.hpp"
#include "astro/series/mars_series.hpp"
#include "astro/series/mercury_series.hpp"
#include "astro/series/moon_series.hpp"
#include "astro/series/neptune_series.hpp"
#include "astro/series/pluto_series.hpp"
#include "astro/series/reduction.hpp"
#include "astro/series/saturn_series.hpp"
#include "astro/series/sun_place.hpp"
#include "astro/series/sun_series.hpp"
#include "astro/series/uranus_series.hpp"
#include "astro/series/venus_series.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>

namespace qv {

namespace {

// The same mode goes to the reduction of the Sun and of the planets, so both follow the light
// option alike.
int AberrationMode(const TChartOptions& o)
{
    return o.Use_V_Light ? kLightTimeAndAberration : kGeometric;
}

// Ecliptic rectangular coordinates of date to distance, declination and right ascension, through
// the rotation by the obliquity and the nutation.
void EquatorialOfXYZ(const MomentFrame& f, double x, double y, double z, double& dist, double& dec,
                     double& ra)
{
    // The order matters: the obliquity rotation comes first, then the nutation on the rotated
    // vector. x, y and z are copies, so the caller's vector stays as it was, and
    // PlanetSeriesDispatch still stores and extends it afterwards.
    RotateToEquator(f.Rotation, x, y, z);
    ApplyNutation(f.Nutation, x, y, z);
    CartesianToPolar(x, y, z, dist, dec, ra);
}

// The frame's moments; then its Sun series (f.L, f.B, f.R), then the rest (FrameFinish).
MomentFrame FrameStart(double T)
{
    MomentFrame f;
    f.T = T;
    f.tt = ApplyDeltaT(T);
    // T counts centuries from JD 2415020.0, so taking off one century makes ts count from 2415020
    // + 36525 = 2451545.0. Some calls below want tt and others ts; swapping them shifts the result
    // by a hundred years.
    f.ts = f.tt - 1;
    return f;
}

// Needs f.ts, f.tt, f.L, f.B and f.R already set, since the Sun vectors are built from them. The
// sine and cosine of the true obliquity are kept so that each later conversion to the ecliptic can
// skip computing them.
void FrameFinish(MomentFrame& f)
{
    f.Sun = SunVectorsAt(f.ts, f.L, f.B, f.R);
    f.Rotation = ObliquityRotationAt(f.ts);
    f.Nutation = NutationAt(f.ts);
    const double eps = TrueObliquity(f.tt);
    f.SinEps = SinDeg(eps);
    f.CosEps = CosDeg(eps);
}

MomentFrame FrameAt(double T)
{
    MomentFrame f = FrameStart(T);
    SunSeries(f.ts, f.L, f.B, f.R);
    FrameFinish(f);
    return f;
}

// The frame of the given Sun when it belongs to T, else one of T's own.
MomentFrame FrameFor(double T, const SunPlace* sun)
{
    // The match is on exactly equal T. A frame does not depend on the chart options, so a Sun
    // computed under other options still serves here.
    return sun && sun->Frame.T == T ? sun->Frame : FrameAt(T);
}

using SeriesFn = void (*)(double, double&, double&, double&);

struct PlanetEntry
{
    SeriesFn series;
    int code;
};

// Indexed by body number. Slots 0 and 1 have no series because the Sun and the Moon take their own
// paths; PlanetSeriesDispatch turns those numbers away before it calls through the pointer.
const PlanetEntry kPlanets[10] = {{nullptr, 0},
                                  {nullptr, 0},
                                  {MercurySeries, kReduceMercury},
                                  {VenusSeries, kReduceVenus},
                                  {MarsSeries, kReduceMars},
                                  {JupiterSeries, kReduceJupiter},
                                  {SaturnSeries, kReduceSaturn},
                                  {UranusSeries, kReduceUranus},
                                  {NeptuneSeries, kReduceNeptune},
                                  {PlutoSeries, kReducePluto}};

} // namespace

namespace {

// The Sun's place from its frame.
void SunFromFrame(SunPlace& s, const TChartOptions& o)
{
    const MomentFrame& f = s.Frame;
    // Seen from the Sun, the Earth stands opposite to where the Sun stands seen from the Earth:
    // 280 becomes 100, and the latitude changes sign.
    s.HelioLon = AngleMod(360, f.L + 180);
    s.HelioLat = -f.B;
    // The Sun is its own centre, so its heliocentric place goes in as zeros and the geocentric
    // vector comes from f.Sun.
    GeocentricPlace g = GeocentricReduction(f.ts, 0, 0, 0, f.Sun, kReduceSun, AberrationMode(o));
    double dist, dec, ra;
    EquatorialOfXYZ(f, g.x, g.y, g.z, dist, dec, ra);
    s.RA = ra;
    s.Dec = dec;
    EquatorialToEclipticWith(f.SinEps, f.CosEps, ra, dec, s.Lon, s.Lat);
    // The distance is the one from the series; dist from the reduced vector is dropped.
    s.Radius = f.R;
}

} // namespace

SunPlace SunPosition(double T, const TChartOptions& o)
{
    SunPlace s;
    // Tested before the frame is built, so no series runs for such a moment. The frame then keeps
    // its default contents.
    if (!UsableSearchMoment(T)) {
        s.HelioLon = s.HelioLat = s.Lon = s.Lat = s.RA = s.Dec = s.Radius = EmptyValue;
        return s;
    }
    s.Frame = FrameAt(T);
    SunFromFrame(s, o);
    return s;
}

void SunPositionPair(const double (&T)[2], const TChartOptions& o, SunPlace (&sun)[2])
{
    // One unusable moment sends both through the single function, so the usable one still gets its
    // full place and the other its empty values.
    if (!UsableSearchMoment(T[0]) || !UsableSearchMoment(T[1])) {
        sun[0] = SunPosition(T[0], o);
        sun[1] = SunPosition(T[1], o);
        return;
    }
    sun[0].Frame = FrameStart(T[0]);
    sun[1].Frame = FrameStart(T[1]);
    MomentFrame &f0 = sun[0].Frame, &f1 = sun[1].Frame;
    const double ts[2] = {f0.ts, f1.ts};
    double L[2], B[2], R[2];
    SunSeriesPair(ts, L, B, R);
    // The series results must be in the frame before FrameFinish reads them, and the frame must be
    // finished before SunFromFrame uses its rotation and nutation.
    for (int k = 0; k < 2; ++k) {
        MomentFrame& f = k == 0 ? f0 : f1;
        f.L = L[k];
        f.B = B[k];
        f.R = R[k];
        FrameFinish(f);
        SunFromFrame(sun[k], o);
    }
}

namespace {

// The node and the apogee of the Moon at terrestrial time tt.
void MoonNodeAndApogee(double tt, const TChartOptions& o, MoonPlace& m)
{
    // The node runs backwards, about 19.34 degrees a year, or one turn in some 18.6 years.
    double node = 259.183275 - 1934.142 * tt + 0.002078 * tt * tt + 0.0000022 * tt * tt * tt;
    // Without the mean-node option a periodic term of at most 1.6 degrees is applied. At tt = 0, 2
    // * D - 2 * F is about 318.97 degrees with sine -0.656, so the node moves from 259.18 to about
    // 260.23.
    if (o.Mean_Moon_Node == 0) {
        double D = 350.737486 + 445267.1142 * tt - 0.001436 * tt * tt + 0.0000019 * tt * tt * tt;
        double F = 11.250889 + 483202.0251 * tt - 0.003211 * tt * tt - 0.0000003 * tt * tt * tt;
        node -= 1.6 * SinDeg(2 * D - 2 * F);
    }
    m.Node = AngleMod(360, node);
    // The 180 turns the perigee into the apogee: at tt = 0, 334.33 + 180 wraps to 154.33.
    m.Apogee = AngleMod(360, 334.329555 + 4069.03503 * tt + 180);
}

void MoonFromEquatorial(double ra, double dec, double r, MoonPlace& m)
{
    m.RA = ra;
    m.Dec = dec;
    m.Dist = r * kAUPerEarthRadius;
}

} // namespace

// sun may be null or belong to another moment; it only saves work and is used when its T is equal.
MoonPlace MoonPosition(double T, const TChartOptions& o, const SunPlace* sun)
{
    MoonPlace m;
    if (!UsableSearchMoment(T)) {
        m.Lon = m.Lat = m.Dist = m.RA = m.Dec = m.Node = m.Apogee = EmptyValue;
        return m;
    }
    // The Sun's frame of T holds T's terrestrial time already.
    const bool sunFrame = sun && sun->Frame.T == T;
    const double tt = sunFrame ? sun->Frame.tt : ApplyDeltaT(T);
    MoonNodeAndApogee(tt, o, m);
    double ra, dec, r;
    if (sunFrame) {
        const MomentFrame& f = sun->Frame;
        MoonEquatorial(tt - 1, f.Rotation, f.Nutation, ra, dec, r);
        EquatorialToEclipticWith(f.SinEps, f.CosEps, ra, dec, m.Lon, m.Lat);
    } else {
        // Without a frame, the equatorial place is asked for at tt - 1, but the conversion to the
        // ecliptic takes tt itself.
        MoonEquatorial(tt - 1, ra, dec, r);
        EquatorialToEcliptic(tt, ra, dec, m.Lon, m.Lat);
    }
    MoonFromEquatorial(ra, dec, r, m);
    return m;
}

// Both Suns must be filled first, as the moments are read from their frames. With nodeAndApogee
// false, Node and Apogee keep what the caller had in them, except in the fallback, where
// MoonPosition writes them.
void MoonPositionPair(const SunPlace (&sun)[2], const TChartOptions& o, MoonPlace (&moon)[2],
                      bool nodeAndApogee)
{
    const MomentFrame &f0 = sun[0].Frame, &f1 = sun[1].Frame;
    if (!UsableSearchMoment(f0.T) || !UsableSearchMoment(f1.T)) {
        moon[0] = MoonPosition(f0.T, o, &sun[0]);
        moon[1] = MoonPosition(f1.T, o, &sun[1]);
        return;
    }
    const MomentFrame* f[2] = {&f0, &f1};
    const double t[2] = {f0.tt - 1, f1.tt - 1};
    const ObliquityRotation* const rotation[2] = {&f0.Rotation, &f1.Rotation};
    const NutationTerms* const nutation[2] = {&f0.Nutation, &f1.Nutation};
    double ra[2], dec[2], r[2];
    MoonEquatorialPair(t, rotation, nutation, ra, dec, r);
    for (int k = 0; k < 2; ++k) {
        if (nodeAndApogee) MoonNodeAndApogee(f[k]->tt, o, moon[k]);
        EquatorialToEclipticWith(f[k]->SinEps, f[k]->CosEps, ra[k], dec[k], moon[k].Lon, moon[k].Lat);
        MoonFromEquatorial(ra[k], dec[k], r[k], moon[k]);
    }
}

void MoonPositionPair(const double (&T)[2], const TChartOptions& o, MoonPlace (&moon)[2],
                      const SunPlace* sun0, const SunPlace* sun1)
{
    const SunPlace* const sun[2] = {sun0, sun1};
    if (!UsableSearchMoment(T[0]) || !UsableSearchMoment(T[1])) {
        moon[0] = MoonPosition(T[0], o, sun[0]);
        moon[1] = MoonPosition(T[1], o, sun[1]);
        return;
    }
    // As MoonPosition: from the Sun's frame of the moment where it is given, else from the moment's
    // own rotation, nutation and obliquity.
    const MomentFrame* frame[2] = {nullptr, nullptr};
    double tt[2], t[2];
    // Storage for moments without a Sun frame. The pointers below lead either here or into the
    // caller's frames, so both must live until MoonEquatorialPair has run.
    ObliquityRotation rotations[2];
    NutationTerms nutations[2];
    const ObliquityRotation* rotation[2];
    const NutationTerms* nutation[2];
    for (int k = 0; k < 2; ++k) {
        // Each moment is decided on its own: one may borrow its Sun's frame while the other
        // computes its rotation and nutation.
        if (sun[k] && sun[k]->Frame.T == T[k]) frame[k] = &sun[k]->Frame;
        tt[k] = frame[k] ? frame[k]->tt : ApplyDeltaT(T[k]);
        t[k] = tt[k] - 1;
        if (frame[k]) {
            rotation[k] = &frame[k]->Rotation;
            nutation[k] = &frame[k]->Nutation;
        } else {
            rotations[k] = ObliquityRotationAt(t[k]);
            nutations[k] = NutationAt(t[k]);
            rotation[k] = &rotations[k];
            nutation[k] = &nutations[k];
        }
    }
    const ObliquityRotation* const rotationOf[2] = {rotation[0], rotation[1]};
    const NutationTerms* const nutationOf[2] = {nutation[0], nutation[1]};
    double ra[2], dec[2], r[2];
    MoonEquatorialPair(t, rotationOf, nutationOf, ra, dec, r);
    for (int k = 0; k < 2; ++k) {
        MoonNodeAndApogee(tt[k], o, moon[k]);
        // The conversion follows the same choice as above: the stored sine and cosine with a
        // frame, the obliquity from tt without.
        if (frame[k])
            EquatorialToEclipticWith(frame[k]->SinEps, frame[k]->CosEps, ra[k], dec[k], moon[k].Lon,
                                     moon[k].Lat);
        else
            EquatorialToEcliptic(tt[k], ra[k], dec[k], moon[k].Lon, moon[k].Lat);
        MoonFromEquatorial(ra[k], dec[k], r[k], moon[k]);
    }
}

PlanetPlace PlanetSeriesDispatch(int planet, double T, const TChartOptions& o, const SunPlace* sun,
                                 bool dailyMotion)
{
    PlanetPlace p;
    // The range check also guards the table: it keeps the index within 2..9, where every entry has
    // a series.
    if (planet < 2 || planet > 9 || !UsableSearchMoment(T)) {
        p.HelioLon = p.HelioLat = p.Radius = p.Lon = p.Lat = p.Dist = p.RA = p.Dec = EmptyValue;
        p.DailyLon = p.DailyLat = p.X = p.Y = p.Z = EmptyValue;
        return p;
    }
    const MomentFrame f = FrameFor(T, sun);
    double lp, bp, rp;
    kPlanets[planet].series(f.ts, lp, bp, rp);
    GeocentricPlace g =
        GeocentricReduction(f.ts, lp, bp, rp, f.Sun, kPlanets[planet].code, AberrationMode(o));
    // xp, yp and zp give the heliocentric place, while x, y and z below give the geocentric one.
    CartesianToPolar(g.xp, g.yp, g.zp, p.Radius, p.HelioLat, p.HelioLon);
    double ra, dec;
    EquatorialOfXYZ(f, g.x, g.y, g.z, p.Dist, dec, ra);
    p.RA = ra;
    p.Dec = dec;
    EquatorialToEclipticWith(f.SinEps, f.CosEps, ra, dec, p.Lon, p.Lat);
    // Kept from the series place, because p.Lon may be replaced below. The daily motion must
    // compare two places from the same source, or the gap between the two methods would count as
    // motion.
    const double l0 = p.Lon, b0 = p.Lat;
    // The vector as the reduction gave it, before the rotation to the equator.
    p.X = g.x;
    p.Y = g.y;
    p.Z = g.z;
    // Before about 1600 Uranus and Neptune take their longitude from the mean elements.
    if ((planet == 7 || planet == 8) && f.tt < -3) {
        double l =
            OuterPlanetKeplerPlace(planet == 7 ? kKeplerUranus : kKeplerNeptune, f.tt, SunPlaceForPlanets(T));
        // Only the longitude is replaced; latitude, right ascension, declination and the vector
        // stay those of the series. When the elements give no value, the series longitude stays
        // too.
        if (!IsEmptyValue(l)) p.Lon = l;
    }
    if (!dailyMotion) {
        p.DailyLon = p.DailyLat = EmptyValue;
        return p;
    }
    // The place one day later from the velocity.
    double d1, dec1, ra1, l1, b1;
    // The second place uses the same rotation, nutation and obliquity as the first, so the
    // difference holds the body's own motion and no change of the frame.
    EquatorialOfXYZ(f, g.x + g.vx, g.y + g.vy, g.z + g.vz, d1, dec1, ra1);
    EquatorialToEclipticWith(f.SinEps, f.CosEps, ra1, dec1, l1, b1);
    // The signed difference handles the wrap at 360: from 359.5 to 0.5 is +1, not -359. Latitude
    // does not wrap, so a plain subtraction does.
    p.DailyLon = SignedAngleDifference(l0, l1);
    p.DailyLat = b1 - b0;
    return p;
}

double LuminaryLongitudeAt(bool moon, double T, const TChartOptions& o)
{
    const double l = moon ? MoonPosition(T, o).Lon : SunPosition(T, o).Lon;
    // The empty value must pass before the wrap: 1e10 taken modulo 360 is 280 and would look like
    // a real longitude.
    return IsEmptyValue(l) ? l : AngleMod(360, l);
}

double LuminaryDistanceAt(bool moon, double T, const TChartOptions& o)
{
    // The distance is held in Dist for the Moon but in Radius for the Sun.
    return moon ? MoonPosition(T, o).Dist : SunPosition(T, o).Radius;
}

double BodyLongitudeAt(int body, double T, const TChartOptions& o)
{
    // Bodies outside 0..9 are stopped here; the moment itself is checked by the function called.
    if (body < 0 || body > 9) return EmptyValue;
    if (body == 0) return SunPosition(T, o).Lon;
    if (body == 1) return MoonPosition(T, o).Lon;
    return PlanetSeriesDispatch(body, T, o).Lon;
}

BodyPlace BodyPositionAt(int body, double T, const TChartOptions& o)
{
    BodyPlace b;
    if (body < 0 || body > 9 || !UsableSearchMoment(T)) {
        b.Lon = b.Lat = b.Dec = b.HelioLon = b.Radius = b.Dist = EmptyValue;
        return b;
    }
    if (body == 0) {
        const SunPlace s = SunPosition(T, o);
        b.Lon = s.Lon;
        b.Lat = s.Lat;
        b.Dec = s.Dec;
        b.HelioLon = s.HelioLon;
        b.Radius = s.Radius;
        // The distance between Sun and Earth is the same from either end, so Radius and Dist are
        // equal.
        b.Dist = s.Radius;
    } else if (body == 1) {
        const MoonPlace m = MoonPosition(T, o);
        b.Lon = m.Lon;
        b.Lat = m.Lat;
        b.Dec = m.Dec;
        // No heliocentric place is computed for the Moon, so callers must test these two for the
        // empty value.
        b.HelioLon = EmptyValue;
        b.Radius = EmptyValue;
        b.Dist = m.Dist;
    } else {
        const PlanetPlace p = PlanetSeriesDispatch(body, T, o);
        b.Lon = p.Lon;
        b.Lat = p.Lat;
        b.Dec = p.Dec;
        b.HelioLon = p.HelioLon;
        b.Radius = p.Radius;
        b.Dist = p.Dist;
    }
    return b;
}

} // namespace qv
