#pragma once
// The wave terms of wave events (kind 41): the value of one term (A, B, k) for each kind of argument,
// the sums the event evaluator asks for, the sine and cosine basis columns the wave fitting uses,
// the resets of a wave and the one-term wave of a body pair. Wave functions m: 0 sine, 1 square,
// 2 triangle, 3 sawtooth (WaveSin / WaveCos). D is one day in units of T.
//
// The amplitude-phase form R WaveSin(m, phi + delta), with R = sqrt(A^2 + B^2) and delta the polar
// angle of (A, B), equals A sin + B cos for the sine; for the triangle (and for time arguments the
// sawtooth) it makes a term with both coefficients one shifted wave of amplitude R.
//
// A period, rate or harmonic of 0 that would divide gives a zero term or zero basis columns.
#include "events/definition/event_def.hpp"
#include "events/definition/wave_def.hpp"

#include <cstdint>

namespace qv {

// Angle argument x (degrees): phi = x k; the amplitude-phase form for m = 2, else A WaveSin(m, phi) +
// B WaveCos(m, phi).
double WaveTermValue(const TWaveTerm& term, int m, double x);
// Time argument: phi = AngleMod(360, k 360 T / (P D)), one cycle every P / k days from T = 0; the
// amplitude-phase form for m = 2 and m = 3.
double TimeWaveTermValue(const TWaveTerm& term, int m, double T, double P);
// Bar argument: phi = AngleMod(360, k 360 n / P) for bar number n and a period of P bars; the
// amplitude-phase form for m = 2.
double BarsWaveTermValue(const TWaveTerm& term, int m, int n, double P);

// The sum of WaveTermValue over the twelve terms (time base 0; x is the weighted angle of the bodies).
double AngleWaveValue(const TWaveDef& wave, double x);
inline constexpr auto& WaveValueAtAngle = AngleWaveValue;

// The angle of the wave's first two bodies at T from the loaded planetary-time object, with the
// coordinate byte as its kind; 1e10 when none is loaded or the coordinate byte is neither 0 nor 1.
double PlanetaryTimeOfEvent(const TWaveDef& wave, double T);
// The sum over the twelve terms of WaveTermValue at AngleMod(360, period x) (time base 3).
double PlanetaryTimeWaveValue(const TWaveDef& wave, double x);
inline constexpr auto& WaveValueAtPlanetaryTime = PlanetaryTimeWaveValue;

// Time base 2: the sum of BarsWaveTermValue at bar n; any other time base: the sum of
// TimeWaveTermValue at T; the period is the wave's. Terms with A and B both 0 are skipped.
double PeriodicWaveValue(const TWaveDef& wave, int n, double T);
inline constexpr auto& WaveValueAtTime = PeriodicWaveValue;

// Basis columns of one harmonic for fitting: S = WaveSin, C = WaveCos of the term's phase, with the
// sine function for m = 2 and m otherwise; both 0 when the harmonic's period is not greater than
// MinPeriod: P / k for time (days) and bars, 360 D / (k v s) for an angle x of scale s and rate v
// (per unit of T), where phi = AngleMod(360, k s x).
void WaveTermBasisTime(const TWaveTerm& term, int m, double T, double P, double MinPeriod, double& S,
                       double& C);
void WaveTermBasisAngle(const TWaveTerm& term, int m, double x, double s, double v, double MinPeriod,
                        double& S, double& C);
void WaveTermBasisBars(const TWaveTerm& term, int n, int m, double P, double MinPeriod, double& S, double& C);

// All twelve terms to (0, 0, 0).
void ClearWaveTerms(TWaveDef& wave);
// Time base 0, period 1, coordinate 0, the four weights and bodies 0; function and terms stay.
void ResetWaveHeader(TWaveDef& wave);

// A one-term wave (kind 41) of a body pair from the default definition, lag, moment mode and colour
// cleared: weight 1 on Body1 and, when Body2 differs, weight -1 on Body2 (the angle Body1 - Body2),
// the coordinate byte, time base 0, and the first term (1, 0, k), or (0, 1, k) with Cosine set; the
// other terms are (0, 0, 0).
void InitPairWaveEvent(int k, std::uint8_t Body1, std::uint8_t Body2, TEventDef& d, bool Cosine,
                       std::uint8_t Coordinate);

// A harmonic wave (kind 41) of a body or pair from the default definition, lag, moment mode and
// colour cleared, VVal1 1: the bodies and coordinate as InitPairWaveEvent, time base 0, and term h - 1
// = (SinCoef[h], CosCoef[h], h) for h = 1 .. min(Harmonics, 12), the others (0, 0, 0). The
// coefficient arrays are indexed by the harmonic (index 0 unused) and hold at least Harmonics + 1.
void BuildHarmonicWaveEvent(std::uint8_t Body1, std::uint8_t Body2, std::uint8_t Coordinate,
                            const double* SinCoef, const double* CosCoef, int Harmonics, TEventDef& d);

} // namespace qv
