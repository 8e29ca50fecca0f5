#include "eventcalc/kinds/cycle_gravitation.hpp"

#include "astro/basics/waves.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/geometry/gravity.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>
#include <cstddef>

namespace qv {

namespace {

constexpr int kGravitationBodies = 10;

// The cycle's angle x in radians: 2 pi T / (P days) + phase for a period in days, 2 pi n / |P| + phase
// for one in bars (n the price source's bar). False without a period, a bar or a finite angle.
bool CycleAngle(const EvaluationInputs& In, const TNumericSeriesParams& p, double& X)
{
    const double period = p.NEV3;
    if (period > 0) {
        X = 2 * Pi * In.BarT / (period * OneDayT) + p.NEV4 * Pi / 180;
    } else if (period < 0) {
        if (In.PriceSource == nullptr || In.PriceSource->BarNumber < 0) return false;
        X = 2 * Pi * In.PriceSource->BarNumber / std::fabs(period) + p.NEV4 * Pi / 180;
    } else {
        return false; // a period of 0 (or not a number) divides by zero
    }
    return std::isfinite(X);
}

// A heliocentric place: longitude and latitude in degrees, distance from the Sun in AU.
struct HelioPlace
{
    double L, B, R;
};

HelioPlace PlaceOf(const TBarPositions& Bar, int k)
{
    const auto i = static_cast<std::size_t>(k);
    return {WidenSingle(Bar.Lon2[i]), WidenSingle(Bar.Extra3[i]), WidenSingle(Bar.Extra2[i])};
}

HelioPlace PlaceOf(const TChartRecord& Chart, int k)
{
    const auto i = static_cast<std::size_t>(k);
    return {Chart.HelioLon[i], Chart.HelioLat[i], Chart.Radius[i]};
}

// The centre of mass of the Sun (mass 1), slot 0 (the Earth with the Moon) and slots 2..9, in AU:
// X, Y in the ecliptic, Z towards its pole.
struct Barycentre
{
    long double X = 0, Y = 0, Z = 0;
    long double Radius() const { return std::sqrt(X * X + Y * Y); } // AU, in the ecliptic
};

template <class Record> bool CentreOfMass(const Record& Source, bool WithLatitude, Barycentre& C)
{
    static constexpr int kSlots[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    long double M = 1, X = 0, Y = 0, Z = 0;
    for (int k : kSlots) {
        const HelioPlace p = PlaceOf(Source, k);
        if (!IsUsableValue(p.L) || !IsUsableValue(p.R) || (WithLatitude && !IsUsableValue(p.B))) return false;
        const long double m = k == 0 ? static_cast<long double>(EarthMoonMass) : BodyMasses[k];
        M += m;
        X += m * p.R * CosDeg(p.L);
        Y += m * p.R * SinDeg(p.L);
        if (WithLatitude) Z += m * p.R * SinDeg(p.B);
    }
    C.X = X / M;
    C.Y = Y / M;
    C.Z = Z / M;
    return true;
}

long double InSolarRadii(long double AU)
{
    return AU * KilometresPerAU / SolarRadiusKm;
}

// Subtypes 1, 2, 3, 18, 19.
bool CentreOfMassValue(const EvaluationInputs& In, const TNumericSeriesParams& p, long double& V)
{
    const bool natal = p.NEV2 == 0;
    const std::uint8_t subtype = p.NEV1;
    Barycentre now;
    if (!(natal ? CentreOfMass(In.ChartCur, subtype == 18, now)
                : CentreOfMass(In.CurBar, subtype == 18, now)))
        return false;
    const long double r = InSolarRadii(now.Radius());
    switch (subtype) {
    case 1:
        V = r;
        return true;
    case 19:
        V = r > 1 ? r - 1 : 0;
        return true;
    case 2: {
        const double jupiter =
            natal ? PlaceOf(In.ChartCur, SlotJupiter).L : PlaceOf(In.CurBar, SlotJupiter).L;
        const double lambda =
            ArcTan2Full(static_cast<double>(now.Y), static_cast<double>(now.X)) * kDegreesPerRadian;
        V = (SignedAngleDifference(jupiter, lambda) + 180) / 360.0L;
        return true;
    }
    case 3: {
        Barycentre next;
        if (!(natal ? CentreOfMass(In.ChartNext, false, next) : CentreOfMass(In.NextBar, false, next)))
            return false;
        const double step = natal ? In.ChartStepDays : In.BarStepDays;
        if (step == 0 || !std::isfinite(step)) return false;
        const long double v = (InSolarRadii(next.Radius()) - r) / step;
        V = (v + 0.00123L) / 0.00246L;
        return true;
    }
    case 18: {
        double b =
            ArcTan2Full(static_cast<double>(now.Z), static_cast<double>(now.Radius())) * kDegreesPerRadian;
        if (b > 180) b -= 360;
        V = std::isfinite(b) ? b : 0; // an arithmetic fault gives 0
        return true;
    }
    default:
        return false;
    }
}

bool Intraday(const EvaluationInputs& In)
{
    return In.BarStepDays * OneDayT < IntradayLimitT;
}

// The gravity gradient of body b at one moment from the bar's longitude, latitude and distance d;
// false when the place is not known or the ratio has no value.
bool GradientAt(const EvaluationInputs& In, const TBarPositions& Bar, double T, int b, double d,
                long double& G)
{
    const double lon = TransitCoordinateValue(Bar, 0, b, T);
    const double lat = TransitCoordinateValue(Bar, 4, b, T);
    if (!IsUsableValue(lon) || !IsUsableValue(lat)) return false;
    const double g =
        GravityGradientRatio(static_cast<std::uint8_t>(b), T, In.Latitude, In.Longitude, lon, lat, d);
    if (!IsUsableValue(g)) return false;
    G = g;
    return true;
}

long double InversePower(long double d, int Power)
{
    long double p = d;
    for (int k = 1; k < Power; ++k)
        p *= d;
    return 1 / p;
}

// Subtypes 6..17 and 20.
bool GravitationValue(const EvaluationInputs& In, const TNumericSeriesParams& p, long double& V)
{
    const int b = p.NEV8;
    if (b >= kGravitationBodies) return false;
    const std::uint8_t subtype = p.NEV1;
    const bool helio = subtype >= 12 && subtype <= 17;
    const auto i = static_cast<std::size_t>(b);
    const double d = WidenSingle(helio ? In.CurBar.Extra2[i] : In.CurBar.Extra1[i]);
    if (!IsUsableValue(d) || d == 0) return false;
    const double dPrev = WidenSingle(helio ? In.PrevBar.Extra2[i] : In.PrevBar.Extra1[i]);
    const bool rate = subtype % 2 == 1;
    if (rate && dPrev == 0) return false; // a division by zero

    if (subtype == 20 || ((subtype == 8 || subtype == 9) && Intraday(In))) {
        if (!Intraday(In)) return false;
        if (subtype == 20) {
            const double lon = TransitCoordinateValue(In.CurBar, 0, b, In.BarT);
            const double lat = TransitCoordinateValue(In.CurBar, 4, b, In.BarT);
            if (!IsUsableValue(lon) || !IsUsableValue(lat)) return false;
            const double h =
                HorizontalPull(static_cast<std::uint8_t>(b), In.BarT, In.Latitude, In.Longitude, lon, lat, d);
            if (!IsUsableValue(h)) return false;
            V = h;
            return true;
        }
        long double now = 0, before = 0;
        if (!GradientAt(In, In.CurBar, In.BarT, b, d, now)) return false;
        if (!rate) {
            V = now;
            return true;
        }
        if (!GradientAt(In, In.PrevBar, In.BarT - In.BarStepDays * OneDayT, b, dPrev, before)) return false;
        V = now - before;
        return true;
    }

    // Force (1/d^2), tide (1/d^3), potential (1/d), each against the reference distance or, for the
    // rates, against the previous bar.
    static constexpr int kPowers[] = {2, 2, 3, 3, 1, 1};
    const int power = kPowers[subtype - (helio ? 12 : 6)];
    const long double mass = helio && b == 0 ? BodyMasses[10] : BodyMasses[i];
    const double reference = helio ? HeliocentricReferenceDistances[i] : GeocentricReferenceDistances[i];
    const long double v = mass * (InversePower(d, power) - InversePower(rate ? dPrev : reference, power));
    if (!std::isfinite(v)) return false;
    V = v;
    return true;
}

} // namespace

bool EvaluateNumericSeries(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    const TNumericSeriesParams& p = In.Request.NumericSeries;
    long double v = 0;
    switch (p.NEV1) {
    case 0:
        v = 1;
        break;
    case 1:
    case 2:
    case 3:
    case 18:
    case 19:
        if (!CentreOfMassValue(In, p, v)) return false;
        break;
    case 4:
    case 25: {
        double x = 0;
        if (!CycleAngle(In, p, x)) return false;
        v = p.NEV1 == 4 ? SinReduced(x) : TriangleWave(x * 57.29577951308232, p.NEV9);
        break;
    }
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 20:
        if (!GravitationValue(In, p, v)) return false;
        break;
    default: // 5, 21..24 and above 25 have no value
        return false;
    }
    Aux1 = v;
    return true;
}

} // namespace qv
