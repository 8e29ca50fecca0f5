/*
 * Measures how strongly a cycle is present along the bars, then looks for the slower rhythm in
 * that strength. A wavelet layer is taken at the cycle's period, its Fourier amplitudes are
 * computed over a grid of periods, and a peak near a chosen index gives a W cycle. The peak index
 * may be fractional and turns back into a period through the same linear formula that laid out the
 * grid. The resulting periods become wave events at several phases.
 */
#include "models/spectrum/analyzer/cycle_activity.hpp"

#include "core/base/empty_value.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

namespace qv {

void ComputeActivityLayer(const TOrvuSpectrum& Target, double PeriodDays, double BarStepDays, bool Phase,
                          const bool* Stop, TOrvuDoubleList& Layer)
{
    Layer.Clear();
    // Written as negated comparisons so that NaN is refused too; the layer then stays empty.
    if (!(PeriodDays > 0) || !(BarStepDays > 0)) return;
    // Degrees the cycle advances per bar: a 30-day period on one-day bars gives 12.
    const double f = 360 * BarStepDays / PeriodDays;
    double total = 0;
    TOrvuDoubleList amplitude, phase;
    Target.Morlet_Wavelet_Layer(true, &amplitude, nullptr, total, Stop, &phase, f);
    Layer.CopyFrom(Phase ? phase : amplitude);
}

double ActivityPeriodAt(double PeriodMin, double PeriodMax, double Index)
{
    // The index may lie between grid points: with periods 1 to 400, index 99.5 gives 100.5.
    return PeriodMin + (PeriodMax - PeriodMin) * Index / (ActivitySpectrumPoints - 1);
}

void ComputeActivitySpectrum(const TOrvuSpectrum& Layer, double Step, double PeriodMin, double PeriodMax,
                             TOrvuDoubleList& Spectrum, const std::function<void(int)>& Progress)
{
    Spectrum.Clear();
    // The list is filled to full length first because SetItem below writes to existing places.
    for (int i = 0; i < ActivitySpectrumPoints; ++i)
        Spectrum.Add(0);
    for (int i = 0; i < ActivitySpectrumPoints; ++i) {
        const double p = ActivityPeriodAt(PeriodMin, PeriodMax, i);
        Spectrum.SetItem(i, p > 0 ? Layer.Spectrum_Simple_Fourie(Step * 360 / p) : 0);
        if (Progress) Progress(i);
    }
    Spectrum.Smooth(3, 3);
}

std::optional<double> FindWPeak(const TOrvuDoubleList& Spectrum, int K)
{
    const int n = Spectrum.Count();
    const auto y = [&Spectrum](int i) { return Spectrum.GetItem(i); };
    const auto peak = [&](int j) {
        // Three neighbours are needed on either side, so indices too near an end are refused
        // before any value is read.
        if (j < 3 || j + 3 > n - 1) return false;
        for (int k = j - 3; k < j; ++k)
            if (!(y(k) < y(k + 1))) return false;
        for (int k = j; k < j + 3; ++k)
            if (!(y(k) > y(k + 1))) return false;
        return true;
    };
    for (int d = 0; d <= WPeakSearchRadius; ++d)
        for (const int j : {K + d, K - d}) {
            if (!peak(j)) continue;
            const double a = y(j - 1), b = y(j), c = y(j + 1);
            // The strict rise and fall around j make this negative. For values 2, 5, 4 it is -4,
            // and the vertex lies at j + 0.25, towards the higher neighbour.
            const double den = a - 2 * b + c;
            return den != 0 ? j + 0.5 * (a - c) / den : double(j);
        }
    return std::nullopt;
}

void ExtractWCycles(int Cycles, int N, const std::function<void(int Cycle)>& Search,
                    const std::function<int()>& Terms, const std::function<bool()>& Stop)
{
    for (int i = 0; i < Cycles; ++i) {
        if (Stop && Stop()) return;
        // Tested only between searches, so one search may carry the number of terms past N.
        if (Terms && Terms() >= N) return;
        Search(i);
    }
}

void AddWCycleEvents(const TSpectrumAnalysis& Analysis, const TOrvuDoubleList& WCycles, int Overtones,
                     int MinOvertone, double BarDays, TEvList& Events)
{
    for (int i = 0; i < WCycles.Count(); ++i) {
        const double v = WCycles.GetItem(i);
        for (int h = 1; h <= Overtones; ++h) {
            const double period = v / h;
            // The limit itself is excluded. With 8 one-day bars, a 30-day cycle keeps h = 3 (10
            // days) and drops h = 4 (7.5 days).
            if (!(MinOvertone * BarDays < period)) continue;
            for (int phase = 0; phase < 360; phase += 30) {
                TEventDef d;
                Analysis.BuildCycleWaveEvent(0, d, period);
                // The phase is written only when the analyzer built a cycle term, since the field
                // belongs to that kind of event.
                if (d._T == EventKind::CycleTerm) d.CycleTerm.W_4 = phase;
                Events.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, 2.7);
            }
        }
    }
}

} // namespace qv
