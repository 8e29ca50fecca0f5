#include "eventcalc/kinds/picture_stellium.hpp"

#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/geometry/planetary_picture.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int A = 0, B = 1; // the moments

// The grid of the stellium's centres: i / 10 degrees for i = 0..3599.
constexpr int kCentres = 3600;
constexpr double kCentresPerDegree = 10;

double CentreOfGrid(int I)
{
    return I / kCentresPerDegree;
}

} // namespace

bool EvaluatePictureAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2)
{
    const TPictureAspectItem& p = In.Request.PictureAspect;
    const std::uint8_t coord = p.PT12;
    const std::uint8_t mode = In.Request.Mode;
    const double orb = p.PT10;
    if (coord == 3 || coord > 5 || mode > 1 || !(orb > 0)) return false;
    const std::uint8_t bodyChart = p.PT9 == 0 || p.PT9 == 3 ? 0 : 1;
    const double h = p.PT11;

    // The picture (base) and the body (aspecting value) at the two moments the mode reads: the previous
    // and the current one in orb, the current and the next one for the culmination. The in-orb mode
    // holds on the current moment alone: the previous one may lack its values.
    const int first = mode == 0 ? A : B;
    double picture[2] = {}, body[2] = {};
    bool usable[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int t = first + i;
        const double P = PlanetaryPictureValue(In, static_cast<std::uint8_t>(t + 1));
        const double Q = BodyValueAt(In, bodyChart, p.PT8, coord, true, t);
        if (IsEmptyValue(P) || IsEmptyValue(Q)) continue;
        usable[i] = true;
        picture[i] = AngleMod(360, h * P);
        body[i] = AngleMod(360, h * Q);
    }
    if (!usable[1] || (mode != 0 && !usable[0])) return false; // in orb, [1] is the current moment

    const int k = p.PT7;
    double d1 = 0, d2 = 0;
    if (mode == 0) {
        switch (AspectInOrbStep(k, orb, usable[0], body[0], picture[0], body[1], picture[1], d1, d2)) {
        case InOrbStep::NotFound:
            return false;
        case InOrbStep::Passed:
            Aux1 = 1.0;
            return true;
        case InOrbStep::Within:
            if (!OrbFigureStrength(SettingsOf(In), orb, d2, Aux1)) return false;
            Aux2 = d2;
            return true;
        }
        return false;
    }
    if (!AspectCulminates(k, CulminationOrbOfHarmonic(SettingsOf(In), p.PT11), body[0], picture[0], body[1],
                          picture[1], d1, d2))
        return false;
    Aux1 = 1.0;
    if (In.RefineMoment) {
        double T, TNext;
        StepMoments(In, p.PT9 == 3, T, TNext);
        Output.Value = CrossingTime(T, d1, TNext, d2, 0);
    }
    return true;
}

void PictureAspectRequests(DriverCall& Call)
{
    const TPictureAspectParams& d = Call.Definition.PictureAspect;
    TPictureAspectItem& r = Call.Request.PictureAspect;
    r.PT1 = d.PT1;
    r.PT2 = d.PT2;
    r.PT3 = d.PT3;
    r.PT35 = d.PT35;
    r.PT4 = d.PT4;
    r.PT5 = d.PT5;
    r.PT6 = d.PT6;
    r.PT65 = d.PT65;
    r.PT100 = d.PT100;
    r.PT9 = d.PT9;
    r.PT10 = d.PT10;
    r.PT11 = d.PT11;
    r.PT12 = d.PT12;
    const int aspects = AspectKindsInUse();
    if (aspects <= 0) return;
    ForEachSetMember(d.PT8, 0, ChartSlotCount - 1, [&](int Body) {
        r.PT8 = static_cast<std::uint8_t>(Body);
        ForEachSetMember(d.PT7, 1, aspects, [&](int Aspect) {
            r.PT7 = static_cast<std::uint8_t>(Aspect);
            Call.Submit();
        });
    });
}

StelliumValues StelliumPositions(const EvaluationInputs& In)
{
    const TStelliumParams& s = In.Request.Stellium;
    StelliumValues v;
    v.fill(EmptyValue);
    if (s.IS7 > 1) return v;
    const std::uint8_t chart = s.IS1 == 0 ? 0 : 1;
    const std::uint8_t code = s.IS7 == 0 ? 0 : 2; // geocentric or heliocentric longitude
    const int last = s.IS7 == 0 ? ChartSlotCount - 1 : ChartBodyCount - 1;
    for (int slot = 0; slot <= last; ++slot) {
        if (s.IS7 == 1 && slot == SlotMoon) continue;
        const double x = BodyValueAt(In, chart, slot, code, true, B);
        if (!IsEmptyValue(x)) v[static_cast<std::size_t>(slot)] = AngleMod(360, s.IS2 * x);
    }
    return v;
}

int StelliumCount(const StelliumValues& Values, const TByteSet& Bodies, double Centre, double Arc)
{
    const double half = Arc / 2;
    int n = 0;
    ForEachSetMember(Bodies, 0, ChartSlotCount - 1, [&](int Slot) {
        const double x = Values[static_cast<std::size_t>(Slot)];
        if (!IsEmptyValue(x) && AngleDistance(x - Centre) < half) ++n;
    });
    return n;
}

bool StelliumAnywhere(const StelliumValues& Values, const TByteSet& Bodies, int N, double Arc)
{
    if (N <= 0) return true; // the first centre already counts enough
    std::array<double, ChartSlotCount> sorted;
    int m = 0;
    ForEachSetMember(Bodies, 0, ChartSlotCount - 1, [&](int Slot) {
        const double x = Values[static_cast<std::size_t>(Slot)];
        if (!IsEmptyValue(x)) sorted[static_cast<std::size_t>(m++)] = x;
    });
    const double half = Arc / 2;
    if (m < N || !(half > 0)) return false;
    if (half > 180) return true; // every value lies within the arc of any centre
    std::sort(sorted.begin(), sorted.begin() + m);

    // A centre that takes N members takes a run of N neighbours in the circular order, and any grid
    // centre strictly between the run's last value - Arc / 2 and its first + Arc / 2 takes that run.
    // The grid points at the ends of that range, where rounding decides, are tried as well, each with
    // the count itself, so that the answer is that of the full grid.
    for (int i = 0; i < m; ++i) {
        const int j = i + N - 1;
        const double first = sorted[static_cast<std::size_t>(i)];
        const double last =
            j < m ? sorted[static_cast<std::size_t>(j)] : sorted[static_cast<std::size_t>(j - m)] + 360;
        const auto from = static_cast<long long>(std::floor((last - half) * kCentresPerDegree));
        const auto to = static_cast<long long>(std::ceil((first + half) * kCentresPerDegree));
        for (long long g = from; g <= to; ++g) {
            const int index = static_cast<int>(((g % kCentres) + kCentres) % kCentres);
            if (StelliumCount(Values, Bodies, CentreOfGrid(index), Arc) >= N) return true;
        }
    }
    return false;
}

bool EvaluateStellium(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TStelliumParams& s = In.Request.Stellium;
    const StelliumValues values = StelliumPositions(In);
    if (!IsEmptyValue(s.IS6)) return StelliumCount(values, s.IS3, s.IS6, s.IS5) >= s.IS4;
    return StelliumAnywhere(values, s.IS3, s.IS4, s.IS5);
}

} // namespace qv
