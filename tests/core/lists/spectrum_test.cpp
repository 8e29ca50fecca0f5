#include "core/base/empty_value.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/lists/spectrum.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace {

using qv::TOrvuDoubleList;
using qv::TOrvuSpectrum;
constexpr double E = qv::EmptyValue;
constexpr double Deg = std::numbers::pi / 180;

TOrvuSpectrum Series(int bars, double (*f)(int))
{
    TOrvuSpectrum s;
    for (int k = 0; k < bars; ++k)
        s.Add(f(k));
    return s;
}

double Cos12(int k)
{
    return std::cos(k * 30 * Deg);
}

// A pure cosine of period 12 over 120 bars: the amplitude at F = 30 is half the number of bars and
// the strongest of all trial periods; its phase is 90 degrees.
TEST(Spectrum, PureCosineOfPeriod12)
{
    const auto s = Series(120, Cos12);
    EXPECT_NEAR(s.Spectrum_Simple_Fourie(30), 60, 1e-9);
    EXPECT_NEAR(s.Get_Phase(0, 30), 90, 1e-9);
    double sinSum = 7, cosSum = 7;
    s.Get_Sin_Cos(sinSum, cosSum, 0, 30);
    EXPECT_NEAR(sinSum, 0, 1e-9);
    EXPECT_NEAR(cosSum, 60, 1e-9);

    double bestPeriod = 0, best = -1;
    for (double period = 4; period <= 60; period += 0.25) {
        const double a = s.Spectrum_Simple_Fourie(360 / period);
        if (a > best) {
            best = a;
            bestPeriod = period;
        }
    }
    EXPECT_EQ(bestPeriod, 12);
    EXPECT_LT(s.Spectrum_Simple_Fourie(360 / 11.0), 20);
    EXPECT_LT(s.Spectrum_Simple_Fourie(360 / 13.0), 20);

    const auto negative = Series(120, [](int k) { return -Cos12(k); });
    EXPECT_NEAR(negative.Get_Phase(0, 30), 270, 1e-9);
    // The shift turns the phase angles: sin(theta + 90) = cos(theta) moves the power to SinSum.
    s.Get_Sin_Cos(sinSum, cosSum, 90, 30);
    EXPECT_NEAR(sinSum, 60, 1e-9);
    EXPECT_NEAR(cosSum, 0, 1e-9);
    // Over a window: bars 12..35 hold two whole periods.
    s.Get_Sin_Cos1(12, 35, sinSum, cosSum, 0, 30);
    EXPECT_NEAR(cosSum, 12, 1e-9);
    s.Get_Sin_Cos1(-50, 500, sinSum, cosSum, 0, 30); // clamped to the series
    EXPECT_NEAR(cosSum, 60, 1e-9);
}

TEST(Spectrum, EmptySeriesAndEmptyValues)
{
    TOrvuSpectrum empty;
    EXPECT_EQ(empty.Spectrum_Simple_Fourie(30), 0);
    EXPECT_EQ(empty.Get_Phase(0, 30), 0);
    EXPECT_EQ(empty.Spectrum_Simple_Fourie1(0, 10, 1, 30), 0);
    EXPECT_EQ(empty.Spectrum_Simple_Fourie1_Correlation(0, 10, 1, 30), E);
    double sinSum = 7, cosSum = 8;
    empty.Get_Sin_Cos(sinSum, cosSum, 0, 30);
    empty.Get_Sin_Cos1(0, 5, sinSum, cosSum, 0, 30);
    EXPECT_EQ(sinSum, 7); // left untouched
    EXPECT_EQ(cosSum, 8);

    // An empty bar is left out of the sums (it does not count as a number, nor as 1e10).
    auto s = Series(120, Cos12);
    s.SetItem(5, E);
    const double c5 = std::cos(150 * Deg), s5 = std::sin(150 * Deg);
    EXPECT_NEAR(s.Spectrum_Simple_Fourie(30), std::hypot(60 - c5 * c5, -c5 * s5), 1e-9);
}

TEST(Spectrum, WindowedFourier)
{
    const auto s = Series(120, Cos12);
    struct Case
    {
        int from, to;
        double minCycles;
        bool holds;
    };
    const Case cases[] = {
        {0, 24, 2, true},                          // 24 bars x 30 degrees = 720 = two cycles
        {0, 24, 2.01, false},   {-5, 24, 2, true}, // From clamped to 0
        {100, 500, 1.5, true},                     // To clamped to 119: 19 bars
        {100, 500, 1.6, false},
    };
    for (const auto& c : cases) {
        const double amplitude = s.Spectrum_Simple_Fourie1(c.from, c.to, c.minCycles, 30);
        const double correlation = s.Spectrum_Simple_Fourie1_Correlation(c.from, c.to, c.minCycles, 30);
        if (c.holds) {
            EXPECT_GT(amplitude, 0) << c.from << ".." << c.to;
            EXPECT_NE(correlation, E) << c.from << ".." << c.to;
        } else {
            EXPECT_EQ(amplitude, 0) << c.from << ".." << c.to;
            EXPECT_EQ(correlation, E) << c.from << ".." << c.to;
        }
    }

    // No lead-in before bar 0: the whole series gives the plain amplitude.
    EXPECT_NEAR(s.Spectrum_Simple_Fourie1(0, 119, 2, 30), 60, 1e-9);
    // From bar 48: the window sums plus three periods (36 bars) before it, fading by e per period.
    double sinSum = 0, cosSum = 0;
    for (int k = 12; k <= 119; ++k) {
        const double weight = k < 48 ? std::exp((k - 48) * 30.0 / 360) : 1.0;
        sinSum += weight * Cos12(k) * std::sin(k * 30 * Deg);
        cosSum += weight * Cos12(k) * std::cos(k * 30 * Deg);
    }
    EXPECT_NEAR(s.Spectrum_Simple_Fourie1(48, 119, 2, 30), std::hypot(sinSum, cosSum), 1e-9);
    // A lead-in longer than the series before From is cut at bar 0.
    sinSum = cosSum = 0;
    for (int k = 0; k <= 119; ++k) {
        const double weight = k < 10 ? std::exp((k - 10) * 30.0 / 360) : 1.0;
        sinSum += weight * Cos12(k) * std::sin(k * 30 * Deg);
        cosSum += weight * Cos12(k) * std::cos(k * 30 * Deg);
    }
    EXPECT_NEAR(s.Spectrum_Simple_Fourie1(10, 119, 2, 30), std::hypot(sinSum, cosSum), 1e-9);

    // The window's own Fourier component fits the cosine exactly.
    EXPECT_NEAR(s.Spectrum_Simple_Fourie1_Correlation(0, 119, 2, 30), 100, 1e-9);
    // Empty bars are left out of the sums and of the pairs, rather than read as zeros.
    auto gaps = s;
    gaps.SetItem(20, E);
    gaps.SetItem(33, E);
    double gs = 0, gc = 0;
    gaps.Get_Sin_Cos1(0, 119, gs, gc, 0, 30);
    qv::TOrvuDoubleAndDoubleList pairs;
    for (int k = 0; k < 120; ++k)
        if (k != 20 && k != 33)
            pairs.Add(Cos12(k), gs * std::sin(k * 30 * Deg) + gc * std::cos(k * 30 * Deg), 0);
    const double withGaps = gaps.Spectrum_Simple_Fourie1_Correlation(0, 119, 2, 30);
    EXPECT_NEAR(withGaps, 100 * pairs.Correlation(0), 1e-9);
    auto zeros = s;
    zeros.SetItem(20, 0);
    zeros.SetItem(33, 0);
    EXPECT_LT(zeros.Spectrum_Simple_Fourie1_Correlation(0, 119, 2, 30), withGaps - 0.1);
    // A flat window has no correlation.
    const auto flat = Series(50, [](int) { return 3.0; });
    EXPECT_EQ(flat.Spectrum_Simple_Fourie1_Correlation(0, 49, 1, 30), E);
}

TEST(Spectrum, AutoCovariationOfAKnownSeries)
{
    struct Case
    {
        std::vector<double> series;
        std::uint8_t kind;
        std::vector<double> expected; // lags 0 .. Count div 2
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, {7.5, 20.0 / 3, 5.5}},
        {{1, 2, 3, 4}, 1, {1.25, 1.25 / 3, -0.75}},
        {{1, -1, 1, -1, 1, -1}, 0, {1, -1, 1, -1}},
        {{2, E, 2, 2}, 0, {4, 4, 4}}, // pairs with an empty item are left out
        {{}, 0, {0}},
    };
    for (const auto& c : cases) {
        TOrvuSpectrum s;
        for (double v : c.series)
            s.Add(v);
        s.Init_AutoCovariation(c.kind);
        const auto& list = s.AutoCovariation();
        ASSERT_EQ(list.Count(), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(list.GetItem(static_cast<int>(i)), c.expected[i], 1e-12) << i;
    }

    TOrvuSpectrum s;
    for (double v : {1.0, -1.0, 1.0, -1.0, 1.0, -1.0, 1.0, -1.0})
        s.Add(v);
    EXPECT_EQ(s.Spectrum_Covariation_Fourie(180), 0); // not filled yet
    EXPECT_EQ(s.Covariation_Hanning_Algorithm(4, 180), 0);
    s.Init_AutoCovariation(0); // 1, -1, 1, -1, 1
    EXPECT_NEAR(s.Spectrum_Covariation_Fourie(180), 5, 1e-9);
    EXPECT_NEAR(s.Spectrum_Covariation_Fourie(90), 1, 1e-9);
    // c0 + sum over k = 1 .. M-1 of cos(k theta_k / M)(cos(k pi / M) + 1) c_k.
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(s.Covariation_Hanning_Algorithm(4, 180), 1 - r * (r + 1) + 1 + r * (1 - r), 1e-12);
    EXPECT_NEAR(s.Covariation_Hanning_Algorithm(2, 180), 1, 1e-12);
    EXPECT_NEAR(s.Covariation_Hanning_Algorithm(99, 180), s.Covariation_Hanning_Algorithm(5, 180), 1e-15);
    EXPECT_EQ(s.Covariation_Hanning_Algorithm(0, 180), 1);

    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.AutoCovariation().Count(), 0);
}

// The list filled through the Fourier transform equals the direct sums of AutoCovariance lag by lag:
// price-like random walks with cycles, a series with gaps (pairs with an empty item left out), white
// noise, both kinds, odd and even lengths.
TEST(Spectrum, AutoCovariationEqualsTheDirectSums)
{
    std::mt19937 rng(1234);
    std::normal_distribution<double> step(0, 1);
    struct Case
    {
        const char* what;
        int bars;
        int gapEvery; // 0: no gaps
        bool walk;
    };
    const Case cases[] = {
        {"walk", 4001, 0, true},
        {"walk with gaps", 3000, 7, true},
        {"noise", 2048, 0, false},
        {"noise with long gaps", 1500, 3, false},
    };
    for (const Case& c : cases) {
        TOrvuSpectrum s;
        double walk = 1000;
        for (int k = 0; k < c.bars; ++k) {
            walk += step(rng);
            const double v = c.walk ? walk + 5 * std::sin(k * 2 * std::numbers::pi / 40) : step(rng);
            s.Add(c.gapEvery != 0 && (k % c.gapEvery == 0 || (k / 100) % 5 == 4) ? E : v);
        }
        for (std::uint8_t kind : {0, 1}) {
            s.Init_AutoCovariation(kind);
            const auto& list = s.AutoCovariation();
            ASSERT_EQ(list.Count(), c.bars / 2 + 1);
            const double scale = std::fabs(s.AutoCovariance(0, kind));
            for (int L = 0; L < list.Count(); ++L) {
                const double direct = s.AutoCovariance(L, kind);
                // Relative to the value, or to the lag-0 value where the covariance is close to 0.
                ASSERT_NEAR(list.GetItem(L), direct, 1e-9 * std::max(std::fabs(direct), 1e-3 * scale))
                    << c.what << " kind " << int(kind) << " lag " << L;
            }
        }
    }
    // All items empty: no pairs at any lag.
    TOrvuSpectrum empty;
    for (int k = 0; k < 9; ++k)
        empty.Add(E);
    empty.Init_AutoCovariation(1);
    ASSERT_EQ(empty.AutoCovariation().Count(), 5);
    for (int L = 0; L < 5; ++L)
        EXPECT_EQ(empty.AutoCovariation().GetItem(L), 0);
}

TEST(Spectrum, AutoCovariationReportsProgressAbove2000Values)
{
    std::vector<double> reported;
    qv::WorkMonitor monitor;
    monitor.onProgress = [&](double f) { reported.push_back(f); };
    TOrvuSpectrum s;
    for (int k = 0; k < 2000; ++k)
        s.Add(k % 7);
    s.Init_AutoCovariation(1, &monitor);
    EXPECT_TRUE(reported.empty());
    s.Add(1);
    s.Init_AutoCovariation(1, &monitor);
    EXPECT_EQ(reported, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(s.AutoCovariation().Count(), 1001);
}

TEST(Spectrum, MorletDispersion)
{
    EXPECT_DOUBLE_EQ(TOrvuSpectrum::Morlet_Wavelet_Dispersion(100), 16.97056274847714);
    EXPECT_EQ(TOrvuSpectrum::Morlet_Wavelet_Dispersion(0), 0);
}

// The wavelet layer of a pure cosine of period 12: H = 5 round(20 / w) = 190 bars. Inside, the
// amplitude is half the kernel's weight sum and the phase follows w cos(w b).
TEST(Spectrum, MorletLayerOfAPureCosine)
{
    const int bars = 600;
    const auto s = Series(bars, Cos12);
    const double w = 30 * Deg;
    const int H = 190;
    double weights = 0;
    for (int d = -H; d <= H; ++d)
        weights += std::exp(-(d * w) * (d * w) / 500);

    TOrvuDoubleList amplitude, phase;
    double total = -1;
    s.Morlet_Wavelet_Layer(true, &amplitude, nullptr, total, nullptr, &phase, 30);
    ASSERT_EQ(amplitude.Count(), bars);
    ASSERT_EQ(phase.Count(), bars);
    for (int b = 0; b < bars; ++b) {
        if (b < H || b > bars - 1 - H) {
            EXPECT_EQ(amplitude.GetItem(b), E) << b;
            EXPECT_EQ(phase.GetItem(b), E) << b;
        } else {
            EXPECT_NEAR(amplitude.GetItem(b), weights / 2, 1e-6 * weights) << b;
            EXPECT_NEAR(phase.GetItem(b), w * std::cos(w * b), 1e-6) << b;
        }
    }
    EXPECT_GT(total, 0);

    // Without trimming every bar has a value, and the wavelet spectrum is their mean.
    TOrvuDoubleList untrimmed;
    double total2 = 0;
    s.Morlet_Wavelet_Layer(false, &untrimmed, nullptr, total2, nullptr, nullptr, 30);
    EXPECT_EQ(total2, total);
    double mean = 0;
    for (int b = 0; b < bars; ++b) {
        ASSERT_NE(untrimmed.GetItem(b), E);
        mean += untrimmed.GetItem(b);
    }
    mean /= bars;
    EXPECT_NEAR(s.Spectrum_MorletWavelet(30), mean, 1e-9);
    EXPECT_LT(untrimmed.GetItem(0), untrimmed.GetItem(300)); // the cut window holds less
    EXPECT_NEAR(s.Spectrum_MorletWavelet1(250, 349, 30), weights / 2, 1e-6 * weights);
    EXPECT_NEAR(s.Spectrum_MorletWavelet1(-5, 5000, 30), mean, 1e-9); // clamped to the series
}

TEST(Spectrum, MorletLayerSkipsEmptyBarsAndStops)
{
    auto withGap = Series(400, Cos12);
    auto withZero = withGap;
    withGap.SetItem(200, E);
    withZero.SetItem(200, 0);
    TOrvuDoubleList a, b;
    double t1, t2;
    withGap.Morlet_Wavelet_Layer(false, &a, nullptr, t1, nullptr, nullptr, 30);
    withZero.Morlet_Wavelet_Layer(false, &b, nullptr, t2, nullptr, nullptr, 30);
    EXPECT_EQ(a.Items(), b.Items());
    EXPECT_EQ(t1, t2);

    // A set stop flag ends the loop after the first bar; the rest stays empty.
    const bool stop = true;
    double total = -1;
    withZero.Morlet_Wavelet_Layer(false, &a, nullptr, total, &stop, nullptr, 30);
    EXPECT_NE(a.GetItem(0), E);
    EXPECT_EQ(a.GetItem(1), E);
    EXPECT_EQ(total, 0);

    // A break asked through the monitor ends it likewise; progress comes every 100000 kernel
    // evaluations (381 per bar here), in rising shares of the bars.
    const auto longSeries = Series(2000, Cos12);
    int polls = 0;
    std::vector<double> shares;
    qv::WorkMonitor monitor;
    monitor.shouldBreak = [&] { return ++polls == 1500; };
    monitor.onProgress = [&](double f) { shares.push_back(f); };
    longSeries.Morlet_Wavelet_Layer(false, &a, &monitor, total, nullptr, nullptr, 30);
    EXPECT_NE(a.GetItem(1499), E);
    EXPECT_EQ(a.GetItem(1500), E);
    ASSERT_EQ(shares.size(), 5u);
    for (std::size_t i = 1; i < shares.size(); ++i)
        EXPECT_GT(shares[i], shares[i - 1]);
    EXPECT_LE(shares.back(), 1500.0 / 2000);
}

TEST(Spectrum, MorletLayerAtDegenerateFrequencies)
{
    const auto s = Series(50, Cos12);
    TOrvuDoubleList a;
    double total;
    // F = 0: the window spans the whole series (every bar is cut at an end); no crash.
    s.Morlet_Wavelet_Layer(true, &a, nullptr, total, nullptr, nullptr, 0);
    ASSERT_EQ(a.Count(), 50);
    for (int b = 0; b < 50; ++b)
        EXPECT_EQ(a.GetItem(b), E);
    s.Morlet_Wavelet_Layer(false, &a, nullptr, total, nullptr, nullptr, -30);
    for (int b = 0; b < 50; ++b)
        EXPECT_TRUE(std::isfinite(a.GetItem(b)));
    EXPECT_EQ(TOrvuSpectrum().Spectrum_MorletWavelet(30), E);
    EXPECT_EQ(TOrvuSpectrum().Spectrum_MorletWavelet1(0, 10, 30), E);
}

} // namespace
