#include "core/lists/spectrum.hpp"

#include "core/base/empty_value.hpp"
#include "core/fourier/lagged_products.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/pair_lists.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

// The phase angle of bar k in radians: AngleMod(360, k F + Shift).
double PhaseAngle(int k, double F, double Shift)
{
    return AngleMod(360, k * F + Shift) * kRadiansPerDegree;
}

// Fourier sums over the items From..To (valid indices), empty items skipped.
void FourierSums(const std::vector<double>& x, int From, int To, double F, double Shift, double& SinSum,
                 double& CosSum)
{
    double s = 0, c = 0;
    for (int k = From; k <= To; ++k) {
        const double v = x[static_cast<std::size_t>(k)];
        if (IsEmptyValue(v)) continue;
        const double phi = PhaseAngle(k, F, Shift);
        s += v * std::sin(phi);
        c += v * std::cos(phi);
    }
    SinSum = s;
    CosSum = c;
}

// The window test of the windowed Fourier forms: the bars From..To (clamped; false for an empty
// series) hold at least MinCycles cycles of frequency F.
bool WindowHoldsCycles(int count, int& From, int& To, double MinCycles, double F)
{
    if (count == 0) return false;
    From = std::clamp(From, 0, count - 1);
    To = std::clamp(To, 0, count - 1);
    const double L = To - From;
    return 360.0 * MinCycles <= std::fabs(L * F);
}

// Polar angle in degrees [0, 360) of the point (x, y); 90 or 270 on the vertical axis.
double PolarAngle(double x, double y)
{
    if (x == 0) return y >= 0 ? 90.0 : 270.0;
    double a = std::atan2(y, x) / kRadiansPerDegree;
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    return a;
}

double ReduceRadians(double t)
{
    double r = std::fmod(t, TwoPi);
    if (r < 0) r += TwoPi;
    return r;
}

} // namespace

void TOrvuSpectrum::Clear()
{
    TOrvuDoubleList::Clear();
    autoCovariation_.Clear();
}

double TOrvuSpectrum::Spectrum_Simple_Fourie(double F) const
{
    if (items_.empty()) return 0;
    double s, c;
    FourierSums(items_, 0, Count() - 1, F, 0, s, c);
    return std::sqrt(c * c + s * s);
}

double TOrvuSpectrum::Spectrum_Simple_Fourie1(int From, int To, double MinCycles, double F) const
{
    if (!WindowHoldsCycles(Count(), From, To, MinCycles, F)) return 0;
    double s, c;
    FourierSums(items_, From, To, F, 0, s, c);
    // Lead-in: three periods before From, fading by a factor e per period. For F = 0 the three
    // periods reach back to the first bar.
    int leadStart = 0;
    if (F != 0) {
        const double start = From - std::nearbyint(3 * 360 / F);
        leadStart = start <= 0 ? 0 : (start >= From ? From : static_cast<int>(start));
    }
    for (int k = leadStart; k < From; ++k) {
        const double v = items_[static_cast<std::size_t>(k)];
        if (IsEmptyValue(v)) continue;
        const double weight = std::exp((k - From) * F / 360);
        const double phi = PhaseAngle(k, F, 0);
        s += weight * v * std::sin(phi);
        c += weight * v * std::cos(phi);
    }
    return std::sqrt(c * c + s * s);
}

double TOrvuSpectrum::Spectrum_Simple_Fourie1_Correlation(int From, int To, double MinCycles, double F) const
{
    if (!WindowHoldsCycles(Count(), From, To, MinCycles, F)) return EmptyValue;
    double s, c;
    FourierSums(items_, From, To, F, 0, s, c);
    TOrvuDoubleAndDoubleList pairs;
    for (int k = From; k <= To; ++k) {
        const double v = items_[static_cast<std::size_t>(k)];
        if (IsEmptyValue(v)) continue;
        const double theta = PhaseAngle(k, F, 0);
        pairs.Add(v, s * std::sin(theta) + c * std::cos(theta), 0);
    }
    const double r = pairs.Correlation(0);
    return IsEmptyValue(r) ? EmptyValue : 100 * r;
}

void TOrvuSpectrum::Get_Sin_Cos(double& SinSum, double& CosSum, double Shift, double F) const
{
    if (items_.empty()) return;
    FourierSums(items_, 0, Count() - 1, F, Shift, SinSum, CosSum);
}

void TOrvuSpectrum::Get_Sin_Cos1(int From, int To, double& SinSum, double& CosSum, double Shift,
                                 double F) const
{
    if (items_.empty()) return;
    From = std::clamp(From, 0, Count() - 1);
    To = std::clamp(To, 0, Count() - 1);
    FourierSums(items_, From, To, F, Shift, SinSum, CosSum);
}

double TOrvuSpectrum::Get_Phase(double Shift, double F) const
{
    if (items_.empty()) return 0;
    double s, c;
    Get_Sin_Cos(s, c, Shift, F);
    return PolarAngle(s, c);
}

void TOrvuSpectrum::Init_AutoCovariation(std::uint8_t Kind, const WorkMonitor* Monitor)
{
    // AutoCovariance(L, Kind) for every lag at once: the mean is taken once, and the sums of lagged
    // products of the centred series (and, when some items are empty, the numbers of pairs with both
    // items defined) come from the Fourier transform, in O(n log n) in place of a pass per lag.
    autoCovariation_.Clear();
    const int n = Count();
    const auto lags = static_cast<std::size_t>(n / 2);
    const bool report = Monitor && n > 2000;
    if (report) Monitor->Progress(0);
    const double mean = Kind == 0 || n == 0 ? 0.0 : Mean();
    std::vector<double> centred(items_.size()), defined;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!IsEmptyValue(items_[i])) {
            centred[i] = items_[i] - mean;
        } else {
            if (defined.empty()) defined.assign(items_.size(), 1.0);
            defined[i] = 0;
        }
    }
    const std::vector<double> sums = LaggedProducts(centred, lags);
    if (report) Monitor->Progress(0.5);
    const std::vector<double> pairs = defined.empty() ? std::vector<double>() : LaggedProducts(defined, lags);
    for (std::size_t L = 0; L <= lags; ++L) {
        // Pair counts are whole numbers; the transform gives them to within its rounding.
        const double count =
            pairs.empty() ? static_cast<double>(n) - static_cast<double>(L) : std::nearbyint(pairs[L]);
        autoCovariation_.Add(count > 0 ? sums[L] / count : 0.0);
    }
    if (report) Monitor->Progress(1);
}

double TOrvuSpectrum::Spectrum_Covariation_Fourie(double F) const
{
    if (autoCovariation_.Count() == 0) return 0;
    double s, c;
    FourierSums(autoCovariation_.Items(), 0, autoCovariation_.Count() - 1, F, 0, s, c);
    return std::sqrt(c * c + s * s);
}

double TOrvuSpectrum::Covariation_Hanning_Algorithm(int MaxLag, double F) const
{
    const auto& c = autoCovariation_.Items();
    if (c.empty()) return 0;
    const int m = std::min(MaxLag, autoCovariation_.Count());
    double sum = IsEmptyValue(c[0]) ? 0 : c[0];
    for (int k = 1; k <= m - 1; ++k) {
        const double ck = c[static_cast<std::size_t>(k)];
        if (IsEmptyValue(ck)) continue;
        const double theta = PhaseAngle(k, F, 0);
        sum += std::cos(k * theta / m) * (std::cos(k * Pi / m) + 1) * ck;
    }
    return sum;
}

void TOrvuSpectrum::Morlet_Wavelet_Layer(bool Trim, TOrvuDoubleList* Amplitude,
                                         const WorkMonitor* ProgressControl, double& Total,
                                         const bool* StopFlag, TOrvuDoubleList* Phase, double F) const
{
    const int n = Count();
    const double w = F * kRadiansPerDegree;
    // Half-width of the window: 5 round(20 / w) bars, kept within the series length (a lower
    // frequency would reach past both ends anyway).
    const double halfWidth = 5 * std::nearbyint(20 / w);
    long long H = 0;
    if (halfWidth > n)
        H = n;
    else if (halfWidth < -n)
        H = -n;
    else if (halfWidth == halfWidth)
        H = static_cast<long long>(halfWidth);

    if (Amplitude) {
        Amplitude->Clear();
        for (int b = 0; b < n; ++b)
            Amplitude->Add(EmptyValue);
    }
    if (Phase) {
        Phase->Clear();
        for (int b = 0; b < n; ++b)
            Phase->Add(EmptyValue);
    }
    Total = 0;
    if (n == 0) return;

    // The kernel depends only on the distance j - b: g sin t and g cos t for t = (j - b) w,
    // g = exp(-t^2 / 500), with t reduced into [0, 2 pi) for the sine and cosine.
    std::vector<double> kernelSin, kernelCos;
    if (H >= 0) {
        kernelSin.resize(static_cast<std::size_t>(2 * H + 1));
        kernelCos.resize(kernelSin.size());
        for (long long d = -H; d <= H; ++d) {
            const double t = static_cast<double>(d) * w;
            const double g = std::exp(-t * t / 500);
            const double r = ReduceRadians(t);
            kernelSin[static_cast<std::size_t>(d + H)] = g * std::sin(r);
            kernelCos[static_cast<std::size_t>(d + H)] = g * std::cos(r);
        }
    }

    double sumS = 0, sumC = 0;
    long long evaluations = 0;
    for (int b = 0; b < n; ++b) {
        double s = 0, c = 0;
        const long long lo = std::max<long long>(0, b - H);
        const long long hi = std::min<long long>(n - 1, b + H);
        for (long long j = lo; j <= hi; ++j) {
            const double v = items_[static_cast<std::size_t>(j)];
            if (IsEmptyValue(v)) continue;
            const auto d = static_cast<std::size_t>(j - b + H);
            s += v * kernelSin[d];
            c += v * kernelCos[d];
        }
        const long long before = evaluations;
        if (hi >= lo) evaluations += hi - lo + 1;
        sumS += s;
        sumC += c;

        const bool cut = b - H < 0 || b + H > n - 1;
        const bool blank = Trim && cut;
        if (Amplitude) Amplitude->SetItem(b, blank ? EmptyValue : std::sqrt(s * s + c * c));
        if (Phase) {
            double value;
            if (s == 0)
                value = c >= 0 ? w : -w;
            else
                value = w * c / std::sqrt(s * s + c * c);
            Phase->SetItem(b, blank ? EmptyValue : value);
        }
        if ((StopFlag && *StopFlag) || (ProgressControl && ProgressControl->BreakRequested())) break;
        Total = w * std::sqrt(sumC * sumC + sumS * sumS);
        if (ProgressControl && evaluations / 100000 > before / 100000)
            ProgressControl->Progress(static_cast<double>(b + 1) / n);
    }
}

double TOrvuSpectrum::Spectrum_MorletWavelet(double F) const
{
    TOrvuDoubleList layer;
    double total;
    Morlet_Wavelet_Layer(false, &layer, nullptr, total, nullptr, nullptr, F);
    return layer.Mean();
}

double TOrvuSpectrum::Spectrum_MorletWavelet1(int From, int To, double F) const
{
    if (items_.empty()) return EmptyValue;
    TOrvuDoubleList layer;
    double total;
    Morlet_Wavelet_Layer(false, &layer, nullptr, total, nullptr, nullptr, F);
    From = std::clamp(From, 0, Count() - 1);
    To = std::clamp(To, 0, Count() - 1);
    return layer.MeanInRange(From, To);
}

double TOrvuSpectrum::Morlet_Wavelet_Dispersion(double P)
{
    return 1.2 * P / std::sqrt(50.0);
}

} // namespace qv
