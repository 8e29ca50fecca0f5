// The activity of a cycle: its wavelet layer, the 400-period activity spectrum, the W peaks and the
// "W" loop's stops.
#include "core/base/empty_value.hpp"
#include "models/spectrum/analyzer/cycle_activity.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using namespace qv;

TOrvuDoubleList ListOf(const std::vector<double>& Values)
{
    TOrvuDoubleList l;
    for (const double v : Values)
        l.Add(v);
    return l;
}

TEST(CycleActivity, PeriodsRunLinearlyOnePerIndex)
{
    // Periods 10 to 409 over 400 points make a step of exactly one: index 0 is 10 and index 399 is
    // 409.
    for (int i = 0; i < ActivitySpectrumPoints; ++i)
        EXPECT_NEAR(ActivityPeriodAt(10, 409, i), 10 + i, 1e-9);
}

TEST(CycleActivity, TheSpectrumOfAModulatedLayerPeaksAtTheModulation)
{
    // A 30-bar cycle whose amplitude swings over 100 bars: the layer follows the swing.
    TOrvuSpectrum target;
    // The amplitude moves between 0.5 and 2.5 and so stays above zero; 4000 samples hold 40 full
    // swings.
    for (int k = 0; k < 4000; ++k)
        target.Add((1.5 + std::sin(2 * std::numbers::pi * k / 100)) *
                   std::sin(2 * std::numbers::pi * k / 30));
    TOrvuDoubleList layer;
    ComputeActivityLayer(target, 30, 1, false, nullptr, layer);
    ASSERT_EQ(layer.Count(), 4000);
    // The layer about its mean (the amplitude's own mean would dominate the longest periods).
    double sum = 0;
    int n = 0;
    // Places without a value are marked empty and must stay out of the sum, or they would spoil
    // the mean.
    for (int i = 0; i < layer.Count(); ++i)
        if (!IsEmptyValue(layer.GetItem(i))) {
            sum += layer.GetItem(i);
            ++n;
        }
    ASSERT_GT(n, 2000);
    TOrvuSpectrum series;
    // Empty places are passed on as empty, not dropped, so the remaining values keep their
    // positions in time.
    for (int i = 0; i < layer.Count(); ++i)
        series.Add(IsEmptyValue(layer.GetItem(i)) ? EmptyValue : layer.GetItem(i) - sum / n);
    TOrvuDoubleList spectrum;
    int progress = -1;
    // 40 to 439 again gives one period per index, so the peak at period 100 is expected near index
    // 60.
    ComputeActivitySpectrum(series, 1, 40, 439, spectrum, [&](int i) { progress = i; });
    ASSERT_EQ(spectrum.Count(), ActivitySpectrumPoints);
    EXPECT_EQ(progress, 399);
    int best = 0;
    for (int i = 0; i < spectrum.Count(); ++i)
        if (spectrum.GetItem(i) > spectrum.GetItem(best)) best = i;
    EXPECT_NEAR(ActivityPeriodAt(40, 439, best), 100, 6);
    // Starts ten indices off the top, so the search has to move to reach it.
    const auto peak = FindWPeak(spectrum, best + 10);
    ASSERT_TRUE(peak.has_value());
    EXPECT_NEAR(*peak, best, 1.0);
}

TEST(CycleActivity, WPeaksNeedStrictSlopesWithinThirtyIndicesAwayFromTheEnds)
{
    std::vector<double> v(400, 0);
    // A clean peak at 100 (symmetric: the vertex is 100), a plateau at 200..201, a peak at 2.
    for (int d = 0; d <= 5; ++d) {
        // Builds straight slopes: 10 at index 100, 9 at its neighbours, down to 5 at 95 and 105.
        v[static_cast<std::size_t>(100 - d)] = 10 - d;
        v[static_cast<std::size_t>(100 + d)] = 10 - d;
    }
    for (int k = 196; k <= 205; ++k)
        v[static_cast<std::size_t>(k)] = 5 - std::abs(k - 200.5);
    // Two equal tops between rising and falling slopes, so just the strict comparison can reject
    // them.
    v[200] = v[201] = 6;
    v[0] = 1;
    v[1] = 2;
    v[2] = 3;
    v[3] = 2;
    v[4] = 1;
    const TOrvuDoubleList s = ListOf(v);
    ASSERT_TRUE(FindWPeak(s, 110).has_value());
    EXPECT_DOUBLE_EQ(*FindWPeak(s, 110), 100);
    EXPECT_DOUBLE_EQ(*FindWPeak(s, 130), 100);   // 30 away
    EXPECT_FALSE(FindWPeak(s, 131).has_value()); // 31 away
    EXPECT_FALSE(FindWPeak(s, 200).has_value()) << "a plateau is no peak";
    EXPECT_FALSE(FindWPeak(s, 2).has_value()) << "too close to the start";
    // An asymmetric top: the vertex of the parabola.
    v[101] = 9.5;
    // With 9, 10 and 9.5 around index 100, a parabola through the three points has its vertex at
    // about 100.17, towards the higher neighbour.
    EXPECT_GT(*FindWPeak(ListOf(v), 100), 100);
}

TEST(CycleActivity, WStopsAfterTheLastCycleTheCountOrABreak)
{
    std::vector<int> searched;
    int terms = 0;
    // The first argument limits the cycles, the second the terms; three terms stay below five, so
    // the cycle limit ends the loop.
    ExtractWCycles(
        3, 5,
        [&](int i) {
            searched.push_back(i);
            terms += 1;
        },
        [&] { return terms; }, {});
    EXPECT_EQ(searched, (std::vector<int>{0, 1, 2})) << "three cycles, fewer than five terms";
    searched.clear();
    terms = 0;
    ExtractWCycles(
        10, 5,
        [&](int i) {
            searched.push_back(i);
            terms += 2;
        },
        [&] { return terms; }, {});
    // The terms go 2, 4, 6: after the second cycle 4 is still below 5, so a third one runs and
    // overshoots the limit.
    EXPECT_EQ(searched.size(), 3u) << "five terms reached after the third";
    searched.clear();
    bool stop = false;
    ExtractWCycles(
        10, 100,
        [&](int i) {
            searched.push_back(i);
            // The break is raised during index 1; that cycle is finished, and index 2 is not
            // begun.
            stop = i == 1;
        },
        {}, [&] { return stop; });
    EXPECT_EQ(searched.size(), 2u);
}

} // namespace
