/*
 * Turns the settings for natural cycles and for wavelets into event definitions, appends them to
 * the caller's list and returns how many were added. The natural cycles are built either as angle
 * sectors or from a cleared copy of the program's calendar event. Both wavelet pages first work
 * out a vector of periods and then hand them one by one to AppendWaveletPeriod. Nothing is kept
 * between calls, so the order of the events in the list is simply the order of the loops here.
 */
#include "models/neural/generators/cycle_inputs.hpp"

#include "events/definition/default_event_defs.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/generators/price_inputs.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv {

namespace {

// Sectors of width W over the circle between the first chart's Sun and the body of the second set.
int AppendSectors(std::uint8_t Body, double W, TEvList& List)
{
    int count = 0;
    // Written as a negation so that NaN is turned away too. A zero width would leave k * W at 0
    // and the loop below would never end.
    if (!(W > 0)) return 0;
    // The start is multiplied out from k, not summed, so rounding errors do not build up. Every
    // width in the two tables divides 360, so the sectors tile the circle: 15 degrees gives 24 of
    // them, starting at 0, 15, ... 345.
    for (int k = 0; k * W < 360; ++k) {
        TEventDef d;
        d._T = EventKind::Angle;
        d._COF = 100;
        d.Angle.AN1 = 1;
        d.Angle.AN2 = MakeByteSet({0});
        d.Angle.AN3 = 1;
        d.Angle.AN4 = MakeByteSet({Body});
        d.Angle.AN5 = k * W;
        d.Angle.AN6 = W;
        AddGeneratedEvent(List, d);
        ++count;
    }
    return count;
}

// The program's calendar event with the lag, the moment mode and the colour cleared.
TEventDef CalendarTemplate()
{
    // Works on a copy, so the shared default keeps its own lag, mode and colour.
    TEventDef d = DefaultEventDefs()[EventKind::Calendar];
    d._Lag = 0;
    d._CM = 0;
    d._C = 0;
    return d;
}

// An index outside the table takes the nearest end: 9 in the Moon table gives 24, -1 gives 6. Size
// must be at least 1, or the limits passed to clamp would be reversed.
double Pick(const double* Table, std::size_t Size, int Index)
{
    return Table[static_cast<std::size_t>(std::clamp(Index, 0, static_cast<int>(Size) - 1))];
}

} // namespace

int AppendNaturalCycleInputs(const TNaturalCyclesSettings& s, TEvList& List)
{
    int count = 0;
    if (s.Annual)
        count +=
            AppendSectors(0, Pick(AnnualSectorWidths, std::size(AnnualSectorWidths), s.AnnualAccuracy), List);
    if (s.DaysOfMonth)
        for (int day = 1; day <= 31; ++day) {
            TEventDef d = CalendarTemplate();
            // DAY1 goes together with the field that is filled: 1 with DAY3 for days of the month,
            // 0 with DAY2 for weekdays, 3 with DAY5 and DAY6 for minutes of the day.
            d.Calendar.DAY1 = 1;
            d.Calendar.DAY3 = MakeByteSet({day});
            AddGeneratedEvent(List, d);
            ++count;
        }
    if (s.DaysOfWeek)
        for (int day = 1; day <= 7; ++day) {
            TEventDef d = CalendarTemplate();
            d.Calendar.DAY1 = 0;
            d.Calendar.DAY2 = MakeByteSet({day});
            AddGeneratedEvent(List, d);
            ++count;
        }
    // Both flags must be set; a ticked HourOfDay adds nothing while HourOfDayEnabled is false.
    if (s.HourOfDay && s.HourOfDayEnabled) {
        const std::pair<bool, int> grains[] = {{s.Hour, 60}, {s.Min30, 30}, {s.Min20, 20}, {s.Min10, 10}};
        for (const auto& [ticked, L] : grains) {
            if (!ticked) continue;
            // Both ends are inclusive, hence the - 1: with L = 60 the last interval, j = 24, is
            // 1380..1439 and no minute belongs to two intervals. Ticked grains add up; all four
            // give 24 + 48 + 72 + 144 = 288 events.
            for (int j = 1; j <= 1440 / L; ++j) {
                TEventDef d = CalendarTemplate();
                d.Calendar.DAY1 = 3;
                d.Calendar.DAY5 = (j - 1) * L;
                d.Calendar.DAY6 = (j - 1) * L + L - 1;
                AddGeneratedEvent(List, d);
                ++count;
            }
        }
    }
    if (s.MoonPhases)
        count += AppendSectors(1, Pick(MoonSectorWidths, std::size(MoonSectorWidths), s.MoonAccuracy), List);
    return count;
}

std::vector<double> WaveletPeriods(int N, double Min, double Max, TWaveletScale Scale)
{
    std::vector<double> periods;
    if (N < 1) return periods;
    // Returned early because the spacing below divides by N - 1.
    if (N == 1) return {Min};
    for (int i = 1; i <= N; ++i) {
        // A double, since an integer t / (N - 1) in the logarithmic case would be 0 for every step
        // but the last.
        const double t = i - 1;
        // With Min 10, Max 30 and N 3 the middle period is 15 by even frequency, 20 by even period
        // and about 17.3 by logarithm; the ends are 10 and 30 each time. Min must not be zero for
        // the first and last of these scales.
        switch (Scale) {
        case TWaveletScale::EvenFrequency:
            periods.push_back(1 / (1 / Min + t * (1 / Max - 1 / Min) / (N - 1)));
            break;
        case TWaveletScale::EvenPeriod:
            periods.push_back(Min + t * (Max - Min) / (N - 1));
            break;
        case TWaveletScale::Logarithm:
            periods.push_back(Min * std::pow(Max / Min, t / (N - 1)));
            break;
        }
    }
    return periods;
}

int AppendWaveletPeriod(const TWaveletSettings& s, double Period, TEvList& List)
{
    int count = 0;
    if (s.Classical) {
        if (!(s.Step > 0)) return 0;
        // A Step of 120 gives three events, at 0, 120 and 240 degrees.
        for (int k = 0; k * s.Step < 360; ++k) {
            TEventDef d;
            d._T = EventKind::Wavelet;
            d._COF = 100;
            // The period keeps its sign here, while the advanced form below takes the absolute
            // value and passes the units separately.
            d.Wavelet.INTERACT_1 = Period;
            d.Wavelet.INTERACT_2 = k * s.Step;
            d.Wavelet.INTERACT_3 = s.Step;
            d.Wavelet.INTERACT_4 = static_cast<std::uint8_t>(s.WaveletKind);
            AddGeneratedEvent(List, d);
            ++count;
        }
        return count;
    }
    // Two phases a quarter turn apart, so a period adds two events whatever Step says.
    for (const double phase : {0.0, 90.0}) {
        TEventDef d;
        InitWaveEvent(s.WaveForm, s.Units, s.Borders, d, s.Memory, phase, std::fabs(Period));
        AddGeneratedEvent(List, d);
        ++count;
    }
    return count;
}

int AppendEvenWavelets(const TWaveletSettings& s, TEvList& List)
{
    int count = 0;
    // The classical form writes no field for the units, so there the sign of the period is their
    // only trace. The default 300 periods give 600 events in the advanced form.
    for (double p : WaveletPeriods(s.N, s.Min, s.Max, s.Scale))
        count += AppendWaveletPeriod(s, s.Units == 1 ? -p : p, List);
    return count;
}

std::vector<double> CommitteeWaveletPeriods(const TWaveletSettings& s, const std::vector<double>& Picked,
                                            double BarDays)
{
    std::vector<double> periods;
    // With 3 overtones, MinPeriod 10 and BarDays 1, a picked 60 gives 60, 30 and 20, while 24
    // gives 24 and 12 and drops 8. Equal results are kept: 60 / 3 and 40 / 2 both add 20.
    for (const double q : Picked)
        for (int h = 1; h <= s.Overtones; ++h)
            if (q / h >= s.MinPeriod * BarDays) periods.push_back(q / h);
    return periods;
}

int AppendCommitteeWavelets(const TWaveletSettings& s, const std::vector<double>& Picked, double BarDays,
                            TEvList& List)
{
    int count = 0;
    for (const double p : CommitteeWaveletPeriods(s, Picked, BarDays))
        count += AppendWaveletPeriod(s, p, List);
    return count;
}

} // namespace qv
