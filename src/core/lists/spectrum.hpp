#pragma once
// TOrvuSpectrum: a price-derived series, one value per bar, that answers spectral questions one
// trial frequency at a time: Fourier amplitude and phase, the amplitude of the autocovariation
// function, and Morlet wavelet power and layers.
//
// Frequencies are in degrees per bar (a cycle of P bars has F = 360 / P). Bar k (from 0) has the
// phase angle theta_k = AngleMod(360, k F), in radians. Items equal to the empty value 1e10 are
// skipped in every sum.
#include "core/lists/double_list.hpp"
#include "core/notify/work_monitor.hpp"

namespace qv {

class TOrvuSpectrum : public TOrvuDoubleList
{
public:
    TOrvuSpectrum() = default;

    // Empties the series and the autocovariation list.
    void Clear() override;

    // Fourier amplitude sqrt(CosSum^2 + SinSum^2) of the whole series; 0 for an empty series.
    double Spectrum_Simple_Fourie(double F) const;
    // Fourier amplitude over the bars From..To (clamped), with a lead-in of three periods before
    // From weighted by exp((k - From) F / 360); 0 unless the window holds MinCycles cycles.
    double Spectrum_Simple_Fourie1(int From, int To, double MinCycles, double F) const;
    // 100 times the correlation of the window's bars with its Fourier component
    // S sin theta_k + C cos theta_k; 1e10 when the window is too short or the correlation cannot
    // be computed.
    double Spectrum_Simple_Fourie1_Correlation(int From, int To, double MinCycles, double F) const;
    // The two Fourier sums with the phase angles AngleMod(360, k F + Shift); an empty series
    // leaves the outputs untouched.
    void Get_Sin_Cos(double& SinSum, double& CosSum, double Shift, double F) const;
    // The same over the bars From..To, both clamped to 0..Count-1.
    void Get_Sin_Cos1(int From, int To, double& SinSum, double& CosSum, double Shift, double F) const;
    // Polar angle in degrees [0, 360) of the point (SinSum, CosSum); 0 for an empty series.
    double Get_Phase(double Shift, double F) const;

    // Fills the autocovariation list with AutoCovariance(L, Kind) for L = 0 .. Count div 2, all lags
    // at once through the Fourier transform (O(n log n); equal to the direct sums well within 1e-9
    // relative). For a series of more than 2000 values the monitor is told the share of the work
    // done: 0 at the start, 0.5 after the sums, 1 at the end.
    void Init_AutoCovariation(std::uint8_t Kind, const WorkMonitor* Monitor = nullptr);
    const TOrvuDoubleList& AutoCovariation() const { return autoCovariation_; }
    // Fourier amplitude of the autocovariation list; 0 when it is empty.
    double Spectrum_Covariation_Fourie(double F) const;
    // Hanning-weighted cosine sum of the autocovariation list up to lag min(MaxLag, count) - 1.
    double Covariation_Hanning_Algorithm(int MaxLag, double F) const;

    // The Morlet wavelet transform bar by bar. Amplitude and Phase, when given, are refilled with
    // one value per bar (1e10 where Trim is set and the window is cut by an end of the series).
    // Total becomes w sqrt(SumC^2 + SumS^2) over the bars done. The loop ends after a bar at which
    // *StopFlag is set; ProgressControl, when given, is told the share of bars done each time a
    // multiple of 100000 kernel evaluations is passed, and asked for a break at every bar.
    void Morlet_Wavelet_Layer(bool Trim, TOrvuDoubleList* Amplitude, const WorkMonitor* ProgressControl,
                              double& Total, const bool* StopFlag, TOrvuDoubleList* Phase, double F) const;
    // Mean wavelet amplitude over all bars (not trimmed); 1e10 for an empty series.
    double Spectrum_MorletWavelet(double F) const;
    // Mean wavelet amplitude over the bars From..To (clamped to the series).
    double Spectrum_MorletWavelet1(int From, int To, double F) const;
    // Width of the wavelet for a period P: 1.2 P / sqrt(50).
    static double Morlet_Wavelet_Dispersion(double P);

private:
    TOrvuDoubleList autoCovariation_;
};

} // namespace qv
