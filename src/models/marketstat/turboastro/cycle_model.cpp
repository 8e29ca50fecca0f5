/*
 * Models prices as a sum of astronomical cycles and extends that sum over a whole table of
 * planetary positions. For each ticked cycle it correlates the price series with sines and cosines
 * of the cycle's phase and its multiples over a training window ending at bar L. The resulting
 * means are turned back into a curve at every table bar, and the curves of all cycles are added.
 * The finished curve is then read at the history's bar times, so the table projection must be
 * complete before the bar projection is built.
 */
#include "models/marketstat/turboastro/cycle_model.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

// The order is fixed: the position of a name is the cycle number used by the switches below and by
// the ticks in the settings.
const std::array<const char*, TurboAstroCycleCount> TurboAstroCycleNames = {
    "Seasonal Cycle (365 d)",       "Moon Synodic (29.53 d)",        "Moon Draconic (27.44 d)",
    "Mercury Synodic  (116 d)",     "Venus Synodic (584 d)",         "Mars Synodic (780 d)",
    "Jupiter Synodic (399 d)",      "Saturn Synodic (378 d)",        "Jupiter Cycle (12 y)",
    "Sun Diurnal cycle (intraday)", "Moon Diuranal cycle (intraday)"};

namespace {

constexpr double YearDays = 365.24219879;

// Lon and Lon2 hold different number formats, 48-bit reals and singles, so each has its own reader
// that widens to double.
double Geo(const TBarPositions& R, int Slot)
{
    return Real48ToDouble(R.Lon[static_cast<std::size_t>(Slot)]);
}

double Helio(const TBarPositions& R, int Slot)
{
    return WidenSingle(R.Lon2[static_cast<std::size_t>(Slot)]);
}

// A missing longitude makes the phase missing instead of producing a false angle. The reduction
// handles the wrap: 10 - 350 = -340 is the same angle as 20.
double PhaseDifference(double A, double B)
{
    if (IsEmptyValue(A) || IsEmptyValue(B)) return EmptyValue;
    return AngleMod(360, A - B);
}

double Single(double A)
{
    return IsEmptyValue(A) ? EmptyValue : AngleMod(360, A);
}

bool IsLunar(int Cycle)
{
    return Cycle == 1 || Cycle == 2;
}

} // namespace

// The length sets the training window and the overtone limit only; the phase comes from the
// positions. Both lunar cycles use a twelfth of a year, about 30.44 days, and the two intraday
// cycles fall to the default of one day.
double TurboAstroCyclePeriodDays(int Cycle)
{
    switch (Cycle) {
    case 0:
        return YearDays;
    case 1:
    case 2:
        return YearDays / 12;
    case 3:
        return 116;
    case 4:
        return 584;
    case 5:
        return 780;
    case 6:
        return 399;
    case 7:
        return 378;
    case 8:
        return 12 * YearDays;
    default:
        return 1;
    }
}

// Cycles 0 and 8 follow one longitude; the others follow the angle between two, both taken from
// the same longitude array.
double TurboAstroPhase(const TBarPositions& R, int Cycle)
{
    switch (Cycle) {
    case 0:
        return Single(Geo(R, SlotSun));
    case 1:
        return PhaseDifference(Geo(R, SlotMoon), Geo(R, SlotSun));
    case 2:
        return PhaseDifference(Geo(R, SlotMoon), Geo(R, SlotNorthNode));
    case 3:
        return PhaseDifference(Helio(R, SlotMercury), Helio(R, 0));
    case 4:
        return PhaseDifference(Helio(R, SlotVenus), Helio(R, 0));
    case 5:
        return PhaseDifference(Helio(R, SlotMars), Helio(R, 0));
    case 6:
        return PhaseDifference(Helio(R, SlotJupiter), Helio(R, 0));
    case 7:
        return PhaseDifference(Helio(R, SlotSaturn), Helio(R, 0));
    case 8:
        return Single(Helio(R, SlotJupiter));
    case 9:
        return PhaseDifference(Geo(R, SlotMC), Geo(R, SlotSun));
    case 10:
        return PhaseDifference(Geo(R, SlotMC), Geo(R, SlotMoon));
    default:
        return EmptyValue;
    }
}

// Overtones shorter than this are left out. With MinPeriodBars 30 on daily bars, the 116-day cycle
// keeps its third overtone (38.7 days) and drops the fourth (29 days).
double TurboAstroMinPeriodDays(const TTurboAstroSettings& Settings, int Cycle, double BarPeriodDays)
{
    return IsLunar(Cycle) ? TurboAstroLunarMinPeriodDays : Settings.MinPeriodBars * BarPeriodDays;
}

void ComputeCycleModel(const TFindDynamic& Astro, const TTempArray& X, int L, double LbcT,
                       const TTurboAstroSettings& Settings, double Periods, TCycleProjection& Out,
                       const TurboAstroProgress& Progress)
{
    const int bars = Astro.TableBars();
    Out.AstroProjection.Clear();
    // Entries 0 to bars are created up front so that results can be set by index; entry 0 keeps
    // its 0.
    for (int b = 0; b <= bars; ++b)
        Out.AstroProjection.Add(0.0);
    const TTime_Set& history = Astro.TimeSet;
    const int count = history.Count();
    // The clamp also keeps the overtone index inside the fixed arrays below.
    const int K = std::clamp(Settings.Overtones, 1, TurboAstroMaxOvertones);
    const double barDays = history.BarPeriod / OneDayJC;
    constexpr double rad = std::numbers::pi / 180;

    int ticked = 0;
    for (bool on : Settings.Cycles)
        ticked += on ? 1 : 0;
    const int walk = std::min(L, count);
    // An upper bound: training can stop early at the window's start, so the count of steps done
    // may end below it.
    const long total = static_cast<long>(ticked) * (std::max(walk, 0) + bars);
    long done = 0;
    const auto step = [&] {
        if (++done % 100 == 0 && Progress) Progress(done, total);
    };

    std::vector<double> values(static_cast<std::size_t>(bars) + 1, 0.0);
    for (int c = 0; c < TurboAstroCycleCount; ++c) {
        if (!Settings.Cycles[static_cast<std::size_t>(c)]) continue;
        const double period = TurboAstroCyclePeriodDays(c);
        const double pmin = TurboAstroMinPeriodDays(Settings, c, barDays);
        // Fresh sums for each cycle; index 0 stays unused so that h is the overtone number.
        std::array<double, TurboAstroMaxOvertones + 1> S{}, C{};
        std::array<long, TurboAstroMaxOvertones + 1> N{};
        // Training: from the LBC bar back to the window's beginning.
        const double t0 = LbcT - Periods * period * OneDayJC;
        for (int i = walk; i >= 1; --i) {
            step();
            const double x = X[i];
            if (IsEmptyValue(x)) continue;
            const double t = history.Bar(i)->Time;
            // Stopping here relies on bar times rising with the index: all bars still to come are
            // older.
            if (t < t0) break;
            const int k = Astro.IndexOfT(t);
            if (k < 1 || k > bars) continue;
            const double phase = TurboAstroPhase(Astro.Bar(k), c);
            if (IsEmptyValue(phase)) continue;
            for (int h = 1; h <= K; ++h) {
                if (period / h < pmin) continue;
                // Overtone h runs h times as fast as the phase: at phase 100 the fourth gives 400,
                // which is 40 degrees.
                const double a = AngleMod(360, h * phase) * rad;
                S[static_cast<std::size_t>(h)] += x * std::sin(a);
                C[static_cast<std::size_t>(h)] += x * std::cos(a);
                ++N[static_cast<std::size_t>(h)];
            }
        }
        // Projection over the whole bar table.
        for (int b = 1; b <= bars; ++b) {
            step();
            const double phase = TurboAstroPhase(Astro.Bar(b), c);
            if (IsEmptyValue(phase)) continue;
            double sum = 0;
            for (int h = 1; h <= K; ++h) {
                const auto hs = static_cast<std::size_t>(h);
                // An overtone without training samples has no mean, and this test prevents the
                // division by zero.
                if (N[hs] == 0 || period / h < pmin) continue;
                const double a = AngleMod(360, h * phase) * rad;
                // The sums are divided into means, so the length of the window does not scale the
                // curve. Over full even turns, prices of 4 sin(a) give a sine mean of 2.
                sum += (S[hs] * std::sin(a) + C[hs] * std::cos(a)) / static_cast<double>(N[hs]);
            }
            values[static_cast<std::size_t>(b)] += sum;
        }
    }
    for (int b = 1; b <= bars; ++b)
        Out.AstroProjection.SetItem(b, values[static_cast<std::size_t>(b)]);

    Out.BarProjection.Clear();
    // A placeholder, so that entry i belongs to history bar i.
    Out.BarProjection.Add(EmptyValue);
    for (int i = 1; i <= count; ++i) {
        // Training skips bars outside the table, whereas here the lookup is clamped. With an empty
        // table k is 0 and the bar reads the 0 stored in entry 0.
        const int k = bars > 0 ? Astro.IndexOfTClamped(history.Bar(i)->Time) : 0;
        Out.BarProjection.Add(k >= 0 && k <= bars ? Out.AstroProjection.GetItem(k) : EmptyValue);
    }
}

} // namespace qv
