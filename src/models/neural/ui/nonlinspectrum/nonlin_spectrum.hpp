#pragma once
// A network whose inputs are classical wavelets read as a spectrum: for each wavelet period the
// responses of its inputs (|y(input alone) - y(no input)| of the first output) and their RMS.
// FillNonLinearSpectrum computes the infos; the window "NonLinear Spectrum" (TWWQV_NN_NonLinSpectr)
// smooths, plots and zooms them.
#include "core/lists/pair_lists.hpp"

#include <memory>
#include <vector>

namespace qv {

class TEvList;
class TNeuroNet;

class TNonLinSpectrInfo
{
public:
    explicit TNonLinSpectrInfo(double Period_) : Period(Period_) {}
    double Period;                // days; negative in bars
    TOrvuDoubleAndIntList Inputs; // (response, input index)
    double RMS = 0;
    // sqrt(mean of the squared responses); 0 without responses.
    void CalcRMS();
};

struct TNonLinSpectrum
{
    std::vector<std::unique_ptr<TNonLinSpectrInfo>> Infos; // in the order their periods first came
    // The bounds of the periods and of the RMS values (1e16 / -1e16 before any info).
    double MinPeriod = 1e16, MaxPeriod = -1e16, MinRMS = 1e16, MaxRMS = -1e16;
};

// The items of Inputs that are classical wavelets (kind 40), grouped by exactly equal periods; each
// with the response of its input through Net's ProbeInput. The other items are passed over.
TNonLinSpectrum FillNonLinearSpectrum(const TEvList& Inputs, TNeuroNet& Net);

// The plot points (period, RMS) with the RMS values smoothed in Passes passes of three-point means
// (the ends kept).
TOrvuDoubleAndDoubleList NonLinearSpectrumPoints(const TNonLinSpectrum& Spectrum, int Passes);

} // namespace qv
