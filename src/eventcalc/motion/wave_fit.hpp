#pragma once
// The harmonics of a wave fitted to a series on the astro series object's grid: the spectrum
// analyser's wave command turns a cycle it found into a wave event with these coefficients.
//
// Each harmonic's coefficients are the means of v x sin and v x cos of its phase over the used bars
// (half the textbook Fourier amplitudes); the spectrum windows read them on that scale.
#include "events/definition/wave_def.hpp"

namespace qv {

class TFindDynamic;
class TTempArray;

// Sets Wave's period to Period and clears its twelve terms; then for h = 1..min(12, Harmonics) sets
// term h's harmonic number to h and its coefficients to the means of v sin and v cos over the grid
// bars FirstBar..LastBar (within Data) whose value v = Data[i] is not empty. The phase comes from the
// wave's time base: 1 the moment of the bar (period in days), 2 the price bar that holds the moment
// (UseLocate; a bar found below 1 is skipped, and without UseLocate every bar is), 3 the planetary
// time of the wave's pair and coordinate, whose rate is the pair's mean step per half-day grid step
// (a bar is skipped without a loaded planetary-time object, a record or an angle); other time bases
// skip every bar. Shape is the wave function (2 is fitted as 0). A harmonic h > 1 whose period is not
// above MinPeriod (days for time bases 1 and 3, bars for 2) gets sin = cos = 0 at every bar but still
// counts the bars; the first harmonic is never cut. No used bar leaves the coefficients 0.
void FitWaveHarmonics(const TFindDynamic& Self, const TTempArray& Data, int FirstBar, double Period,
                      int LastBar, double MinPeriod, int Harmonics, bool UseLocate, int Shape,
                      TWaveDef& Wave);

} // namespace qv
