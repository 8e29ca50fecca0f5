#pragma once
// What the tests of the event kinds share: one request valued through the program's evaluator, values
// put at the four moments of an evaluation, the requests a driver case submits, the moments a series of
// bars files, and the Swiss Ephemeris's crossings.
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/recording_evaluations.hpp"
#include "events/lists/single_events_list.hpp"

#include <array>
#include <vector>

namespace kindtest {

inline constexpr double Minute = qv::OneDayT / 1440;

struct Evaluated
{
    bool Holds = false;
    qv::TSimpleEvent Output;
    long double Aux1 = 0, Aux2 = 0;
};

inline Evaluated Evaluate(const evaltest::FourMoments& m)
{
    Evaluated e;
    long double aux3 = 0, aux4 = 0;
    e.Holds = qv::EvaluateRequest(m.Inputs(), e.Output, e.Aux1, e.Aux2, aux3, aux4);
    return e;
}

// A request of Kind in find mode Mode, evaluated at T = 1.0 on hourly bars with the natal side at
// T = 0.5 in steps of two days, moments refined.
inline evaltest::FourMoments RequestMoments(std::uint8_t Kind, std::uint8_t Mode)
{
    evaltest::FourMoments m;
    m.barT = 1.0;
    m.chartT = 0.5;
    m.barStepDays = 1.0 / 24;
    m.chartStepDays = 2;
    m.refineMoment = true;
    m.request.Kind = Kind;
    m.request.Mode = Mode;
    return m;
}

// Values at A, B and C, and the same with D standing at C.
using ThreeValues = std::array<double, 3>;
inline std::array<double, 4> StandingAtD(const ThreeValues& V)
{
    return {V[0], V[1], V[2], V[2]};
}

// A body's transit longitudes at A, B, C, D (1e10: empty).
inline void PutLongitudes(evaltest::FourMoments& m, int Slot, const std::array<double, 4>& Lon)
{
    for (int k = 0; k < 4; ++k)
        m.bars[static_cast<std::size_t>(k)].Lon[static_cast<std::size_t>(Slot)] =
            qv::DoubleToReal48(Lon[static_cast<std::size_t>(k)]);
}

// A body's natal longitudes in the four chart records.
inline void PutNatalLongitudes(evaltest::FourMoments& m, int Slot, const std::array<double, 4>& Lon)
{
    for (int k = 0; k < 4; ++k)
        evaltest::PutNatalBody(m.charts[static_cast<std::size_t>(k)], Slot, Lon[static_cast<std::size_t>(k)]);
}

// The moment at fraction F of the step after moment B of the transit side.
inline double BarMomentAt(const evaltest::FourMoments& m, double F)
{
    return m.barT + F * m.barStepDays * qv::OneDayT;
}

inline qv::TEventDef DefinitionOf(std::uint8_t Kind, std::uint8_t Mode)
{
    qv::TEventDef d;
    d._T = Kind;
    d._CM = Mode;
    return d;
}

// The requests of a definition that pass the pre-check at the moments of m, in submission order.
inline std::vector<qv::TSimpleEvent> SubmittedRequests(const qv::TEventDef& Definition,
                                                       const evaltest::FourMoments& m)
{
    evaltest::RecordingEvaluations recorder;
    qv::SeriesResult r;
    qv::EvaluateEventSeries(Definition, m.Context(), nullptr, r, recorder.Table());
    std::vector<qv::TSimpleEvent> seen;
    for (const evaltest::SeenRequest& s : recorder.Seen)
        seen.push_back(s.Request);
    return seen;
}

// The hits a definition files over bars 1..N of a series, with the natal chart given.
inline std::vector<qv::TSimpleEvent> FiledHits(const qv::TEventDef& Definition,
                                               const evaltest::BarSeries& Bars,
                                               const qv::TChartRecord& Natal = {})
{
    qv::TSingleEventsList found;
    for (int i = 1; i <= Bars.Count(); ++i) {
        qv::SeriesResult r;
        qv::EvaluateEventSeries(Definition, Bars.Context(i, Natal), &found, r);
    }
    std::vector<qv::TSimpleEvent> hits;
    for (int k = 0; k < found.Count(); ++k)
        hits.push_back(found.Item(k));
    return hits;
}

inline double JulianDayOf(double T)
{
    return 2415020.0 + T * 36525.0;
}
inline double TOfJulianDay(double Jd)
{
    return (Jd - 2415020.0) / 36525.0;
}

// The library's first moment after T at which the Sun (or the Moon) reaches the longitude.
double SwissSunCrossing(double Longitude, double T);
double SwissMoonCrossing(double Longitude, double T);
// The library's geocentric longitude of a body (SE_ number) at T, and its speed in longitude, degrees a
// day.
double SwissLongitude(int SwissBody, double T);
double SwissLongitudeSpeed(int SwissBody, double T);
// The same longitude at N moments FirstT + k StepT, k = 0 .. N - 1, in one session of the library.
std::vector<double> SwissLongitudes(int SwissBody, double FirstT, double StepT, int N);
// The library's first rising of a body's disc centre after T at the place, without refraction.
double SwissRising(int SwissBody, double T, const evaltest::Place& At);
// The library's topocentric minus geocentric longitude of a body at T for the place (sea level),
// degrees in (-180, 180].
double SwissParallaxInLongitude(int SwissBody, double T, const evaltest::Place& At);
// The library's geocentric place of a body at T: longitude, latitude and distance (AU), or with the flag
// SEFLG_EQUATORIAL right ascension, declination and distance.
std::array<double, 3> SwissPlace(int SwissBody, double T, int Flags = 0);

} // namespace kindtest
