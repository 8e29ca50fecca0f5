/*
 * Projects a series onto the sine and cosine of each harmonic and stores the mean products in the
 * wave's terms. Each used bar is first placed on the wave's time base, as a moment, a price bar or
 * a planetary time, and that position gives the phase for every harmonic. The sums and the bar
 * count are kept in locals, and the terms receive their coefficients only after the last bar.
 */
#include "eventcalc/motion/wave_fit.hpp"

#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/evaluation/wave_terms.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// The degrees per day of the wave's pair: its mean step per grid step of half a day; 1e10 without a
// record.
double PlanetaryRate(const PlanetaryTimeSource& Source, const TWaveDef& Wave)
{
    const double step = Source.PairAverageStep(Wave.Bodies[0], Wave.Bodies[1], Wave.Coordinate);
    if (!IsUsableValue(step)) return EmptyValue;
    // The day length cancels out: a mean step of 0.25 degrees gives 0.5 degrees per day.
    return step * OneDayJC / (0.5 * OneDayJC);
}

} // namespace

void FitWaveHarmonics(const TFindDynamic& Self, const TTempArray& Data, int FirstBar, double Period,
                      int LastBar, double MinPeriod, int Harmonics, bool UseLocate, int Shape, TWaveDef& Wave)
{
    Wave.Period = Period;
    // Done before the early returns, so they leave no coefficients of an earlier fit.
    ClearWaveTerms(Wave);
    const int H = std::min(WaveTermCount, Harmonics);
    if (H < 1) return;
    for (int h = 1; h <= H; ++h)
        Wave.Terms[static_cast<std::size_t>(h - 1)].K = static_cast<float>(h);

    const PlanetaryTimeSource* planetary = LoadedPlanetaryTime();
    // Found once for all bars; if it stays empty, time base 3 skips each of them below.
    const double rate = Wave.TimeBase == 3 && planetary ? PlanetaryRate(*planetary, Wave) : EmptyValue;
    const TTime_Set& prices = Self.TimeSet;

    std::array<double, WaveTermCount> sumSin{}, sumCos{};
    int count = 0;
    for (int i = std::max(FirstBar, 1); i <= std::min(LastBar, Data.Count()); ++i) {
        const double v = Data[i];
        if (IsEmptyValue(v)) continue;
        const double T = Self.TOfIndex(i);
        // The price bar that holds the moment (bars waves only), 0 without UseLocate.
        int located = 0;
        double P = EmptyValue;
        switch (Wave.TimeBase) {
        case 1:
            break;
        case 2:
            if (UseLocate) {
                int second = -1;
                prices.LocateTimeSlot(prices.BarTimes, located, second, prices.BarPeriod, T);
            }
            // Without UseLocate the index is still 0, so this skips the bar as well.
            if (located < 1) continue;
            break;
        case 3:
            if (IsEmptyValue(rate)) continue;
            P = PlanetaryTimeOfEvent(Wave, T);
            if (!IsUsableValue(P)) continue;
            break;
        default:
            continue;
        }
        for (int h = 1; h <= H; ++h) {
            const TWaveTerm& term = Wave.Terms[static_cast<std::size_t>(h - 1)];
            const bool first = h == 1;
            double s = 0, c = 0;
            if (Wave.TimeBase == 1)
                WaveTermBasisTime(term, Shape, T, Period, first ? 0 : MinPeriod, s, c);
            else if (Wave.TimeBase == 2)
                WaveTermBasisBars(term, located, Shape, Period, first ? 0 : MinPeriod, s, c);
            else
                WaveTermBasisAngle(term, Shape, P, Period, rate, first ? 0 : MinPeriod * OneDayJC, s, c);
            sumSin[static_cast<std::size_t>(h - 1)] += v * s;
            sumCos[static_cast<std::size_t>(h - 1)] += v * c;
        }
        // Counted once per bar, not per harmonic, so all harmonics share one divisor.
        ++count;
    }
    // Avoids a division by zero; the terms keep their harmonic numbers.
    if (count == 0) return;
    for (int h = 1; h <= H; ++h) {
        TWaveTerm& term = Wave.Terms[static_cast<std::size_t>(h - 1)];
        // For example, v = 4 sin(phase) sampled evenly over whole periods with a plain sine basis
        // gives A = 2 and B = 0.
        term.A = static_cast<float>(sumSin[static_cast<std::size_t>(h - 1)] / count);
        term.B = static_cast<float>(sumCos[static_cast<std::size_t>(h - 1)] / count);
    }
}

} // namespace qv
