/*
 * Probes a net one wavelet input at a time and turns the answers into one RMS value per period.
 * FillNonLinearSpectrum first collects the responses under their period, then has CalcRMS reduce
 * each group and widens the bounds by the result. NonLinearSpectrumPoints only reads the finished
 * infos, so it can run again with another number of passes.
 */
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum.hpp"

#include "core/lists/double_list.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void TNonLinSpectrInfo::CalcRMS()
{
    const int n = Inputs.Count();
    // Without responses the mean below would be 0/0.
    if (n == 0) {
        RMS = 0;
        return;
    }
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += Inputs.GetItem(i).Value * Inputs.GetItem(i).Value;
    // Responses 3 and 4 give sqrt((9 + 16) / 2), about 3.54.
    RMS = std::sqrt(s / n);
}

TNonLinSpectrum FillNonLinearSpectrum(const TEvList& Inputs, TNeuroNet& Net)
{
    TNonLinSpectrum result;
    // At least one element, because buffer[0] is read even for a net without inputs or outputs.
    const int size = std::max({Net.InputCount(), Net.OutputCount(), 1});
    std::vector<double> buffer(static_cast<std::size_t>(size));
    const TNeuronStateKept kept(Net);                 // the probes only show the net
    const double gain = NeuralSettings().SigmoidGain; // every probe by the gain as the spectrum starts
    // Index -1 stands for no input; its first output is the baseline that every response is
    // measured against.
    Net.ProbeInput(-1, buffer, gain);
    const double none = buffer[0];
    // i also counts the items passed over, so it stays the index of the net's input.
    for (int i = 0; i < Inputs.Count(); ++i) {
        const TEventDef& d = Inputs.Item(i).Event;
        if (d._T != EventKind::Wavelet) continue;
        const double period = d.Wavelet.INTERACT_1;
        auto found = std::find_if(result.Infos.begin(), result.Infos.end(),
                                  [period](const auto& info) { return info->Period == period; });
        if (found == result.Infos.end()) {
            result.Infos.push_back(std::make_unique<TNonLinSpectrInfo>(period));
            found = result.Infos.end() - 1;
        }
        // The buffer still holds the outcome of the probe before.
        std::fill(buffer.begin(), buffer.end(), 0.0);
        Net.ProbeInput(i, buffer, gain);
        (*found)->Inputs.Add(std::fabs(buffer[0] - none), i, 0);
    }
    for (const auto& info : result.Infos) {
        info->CalcRMS();
        result.MinPeriod = std::min(result.MinPeriod, info->Period);
        result.MaxPeriod = std::max(result.MaxPeriod, info->Period);
        result.MinRMS = std::min(result.MinRMS, info->RMS);
        result.MaxRMS = std::max(result.MaxRMS, info->RMS);
    }
    return result;
}

TOrvuDoubleAndDoubleList NonLinearSpectrumPoints(const TNonLinSpectrum& Spectrum, int Passes)
{
    TOrvuDoubleList values;
    for (const auto& info : Spectrum.Infos)
        values.Add(info->RMS);
    // Only the copied values are smoothed; each info keeps its RMS as computed.
    values.Smooth(Passes, 3);
    TOrvuDoubleAndDoubleList points;
    for (int j = 0; j < values.Count(); ++j)
        points.Add(Spectrum.Infos[static_cast<std::size_t>(j)]->Period, values.GetItem(j), 0);
    return points;
}

} // namespace qv
