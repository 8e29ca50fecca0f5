/*
 * Computes the value of wave events as sums of terms, the columns used to fit those terms, and
 * ready-made wave definitions. Each value function turns its argument into a phase in degrees,
 * then passes it to the amplitude-phase form or to the plain sine and cosine form. Phases that
 * divide by a period go through one helper that refuses a zero period or a non-finite result, so
 * such a term adds 0 and cannot spoil the sum. The builders start from the default definition,
 * clear the terms and header, and only then set their own.
 */
#include "events/evaluation/wave_terms.hpp"

#include "astro/basics/waves.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/evaluation/planetary_time_hook.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// R WaveSin(m, phi + delta), delta the polar angle of (A, B) in degrees.
double AmplitudePhaseValue(const TWaveTerm& term, int m, double phi)
{
    // With A = 3 and B = 4, R is 5 and delta about 53.13 degrees; for the sine, 5 sin(phi + 53.13)
    // equals 3 sin phi + 4 cos phi.
    const double A = term.A, B = term.B;
    const double R = std::sqrt(A * A + B * B);
    const double delta = ArcTan2Full(B, A) * kDegreesPerRadian;
    return R * WaveSin(m, phi + delta);
}

double SinCosValue(const TWaveTerm& term, int m, double phi)
{
    return term.A * WaveSin(m, phi) + term.B * WaveCos(m, phi);
}

// AngleMod(360, 360 k u / P): the phase of u units of a period P; false when P is 0 or the phase is
// no finite number.
bool PeriodPhase(const TWaveTerm& term, double u, double P, double& phi)
{
    if (P == 0) return false;
    // K = 2, u = 10 and P = 30 give 0.667 cycles, a phase of 240 degrees. The finite test catches
    // overflow from a tiny P; phi is left untouched on refusal.
    const double cycles = term.K * u / P;
    if (!std::isfinite(cycles)) return false;
    phi = AngleMod(360, 360 * cycles);
    return true;
}

// The basis columns at phi with the function of m.
void Basis(int m, double phi, double& S, double& C)
{
    // The triangle is fitted with plain sine and cosine, so the resulting A and B describe an
    // amplitude and a phase, which is how AmplitudePhaseValue reads them.
    const int f = m == 2 ? 0 : m;
    S = WaveSin(f, phi);
    C = WaveCos(f, phi);
}

// True when the harmonic's period (a finite number) is greater than MinPeriod.
bool KeepsHarmonic(double period, double MinPeriod)
{
    // The comparison is strict and signed: a period equal to MinPeriod is dropped, and so is a
    // negative one when MinPeriod is 0 or more.
    return std::isfinite(period) && period > MinPeriod;
}

} // namespace

double WaveTermValue(const TWaveTerm& term, int m, double x)
{
    const double phi = x * term.K;
    return m == 2 ? AmplitudePhaseValue(term, m, phi) : SinCosValue(term, m, phi);
}

double TimeWaveTermValue(const TWaveTerm& term, int m, double T, double P)
{
    double phi = 0;
    // P is in days, so it is scaled to the units of T before the division.
    if (!PeriodPhase(term, T, P * OneDayJC, phi)) return 0;
    return (m == 2 || m == 3) ? AmplitudePhaseValue(term, m, phi) : SinCosValue(term, m, phi);
}

double BarsWaveTermValue(const TWaveTerm& term, int m, int n, double P)
{
    double phi = 0;
    if (!PeriodPhase(term, n, P, phi)) return 0;
    return m == 2 ? AmplitudePhaseValue(term, m, phi) : SinCosValue(term, m, phi);
}

double AngleWaveValue(const TWaveDef& wave, double x)
{
    double sum = 0;
    for (const TWaveTerm& t : wave.Terms)
        sum += WaveTermValue(t, wave.WaveFunction, x);
    return sum;
}

double PlanetaryTimeOfEvent(const TWaveDef& wave, double T)
{
    const PlanetaryTimeSource* source = LoadedPlanetaryTime();
    if (source == nullptr || wave.Coordinate > 1) return EmptyValue;
    return source->PairAngle(wave.Bodies[0], wave.Bodies[1], 0, 0, T, wave.Coordinate);
}

double PlanetaryTimeWaveValue(const TWaveDef& wave, double x)
{
    // Period multiplies here instead of dividing: a period of 12 and x = 40 give 480, which wraps
    // to 120 degrees.
    const double angle = AngleMod(360, wave.Period * x);
    double sum = 0;
    for (const TWaveTerm& t : wave.Terms)
        sum += WaveTermValue(t, wave.WaveFunction, angle);
    return sum;
}

double PeriodicWaveValue(const TWaveDef& wave, int n, double T)
{
    double sum = 0;
    for (const TWaveTerm& t : wave.Terms) {
        // Cleared slots would add 0 anyway; skipping them saves the phase computation.
        if (t.A == 0 && t.B == 0) continue;
        sum += wave.TimeBase == 2 ? BarsWaveTermValue(t, wave.WaveFunction, n, wave.Period)
                                  : TimeWaveTermValue(t, wave.WaveFunction, T, wave.Period);
    }
    return sum;
}

void WaveTermBasisTime(const TWaveTerm& term, int m, double T, double P, double MinPeriod, double& S,
                       double& C)
{
    S = C = 0;
    double phi = 0;
    // K is tested first because the period test divides by it. P = 30 with K = 4 is a 7.5-day
    // harmonic, dropped when MinPeriod is 10.
    if (term.K == 0 || !KeepsHarmonic(P / term.K, MinPeriod) || !PeriodPhase(term, T, P * OneDayJC, phi))
        return;
    Basis(m, phi, S, C);
}

void WaveTermBasisAngle(const TWaveTerm& term, int m, double x, double s, double v, double MinPeriod,
                        double& S, double& C)
{
    S = C = 0;
    const double rate = term.K * v * s;
    // The rate v only decides whether the harmonic is kept; the phase below uses k, s and x alone.
    if (rate == 0 || !KeepsHarmonic(360 * OneDayJC / rate, MinPeriod)) return;
    const double phase = term.K * s * x;
    if (!std::isfinite(phase)) return;
    Basis(m, AngleMod(360, phase), S, C);
}

void WaveTermBasisBars(const TWaveTerm& term, int n, int m, double P, double MinPeriod, double& S, double& C)
{
    S = C = 0;
    double phi = 0;
    if (term.K == 0 || !KeepsHarmonic(P / term.K, MinPeriod) || !PeriodPhase(term, n, P, phi)) return;
    Basis(m, phi, S, C);
}

void ClearWaveTerms(TWaveDef& wave)
{
    wave.Terms.fill(TWaveTerm{0, 0, 0});
}

void ResetWaveHeader(TWaveDef& wave)
{
    wave.TimeBase = 0;
    wave.Period = 1.0;
    wave.Coordinate = 0;
    wave.Weights = {0, 0, 0, 0};
    wave.Bodies = {0, 0, 0, 0};
}

void InitPairWaveEvent(int k, std::uint8_t Body1, std::uint8_t Body2, TEventDef& d, bool Cosine,
                       std::uint8_t Coordinate)
{
    // The whole definition is replaced, so nothing the caller had in d survives. The wave function
    // is not reset below and stays that of the default.
    d = DefaultEventDefs()[EventKind::Wave];
    d._Lag = 0;
    d._CM = 0;
    d._C = 0;
    d._T = EventKind::Wave;
    TWaveDef& w = d.Wave.UWAVE;
    ClearWaveTerms(w);
    ResetWaveHeader(w);
    w.Weights[0] = 1;
    w.Bodies[0] = Body1;
    // For equal bodies the second weight stays 0, since 1 and -1 on the same body would cancel
    // out.
    if (Body2 != Body1) {
        w.Weights[1] = -1;
        w.Bodies[1] = Body2;
    }
    w.Coordinate = Coordinate;
    w.TimeBase = 0;
    w.Terms[0] = Cosine ? TWaveTerm{0, 1, static_cast<float>(k)} : TWaveTerm{1, 0, static_cast<float>(k)};
}

void BuildHarmonicWaveEvent(std::uint8_t Body1, std::uint8_t Body2, std::uint8_t Coordinate,
                            const double* SinCoef, const double* CosCoef, int Harmonics, TEventDef& d)
{
    // This call is made for the header and bodies; the single term it sets is cleared again at
    // once.
    InitPairWaveEvent(1, Body1, Body2, d, false, Coordinate);
    TWaveDef& w = d.Wave.UWAVE;
    ClearWaveTerms(w);
    // A count of 20 fills twelve terms; a negative count fills none and reads no coefficient.
    const int n = std::clamp(Harmonics, 0, WaveTermCount);
    for (int h = 1; h <= n; ++h)
        w.Terms[static_cast<std::size_t>(h - 1)] = {static_cast<float>(SinCoef[h]),
                                                    static_cast<float>(CosCoef[h]), static_cast<float>(h)};
    d.VVal1 = 1;
}

} // namespace qv
