// The derived values as the history check computes them (in parts, over arrays of the bars' fields)
// against the plain bar-by-bar computation they replace, bit for bit, on long random histories with
// gaps: any change of an operation's order or of a window's edge shows here.
#include "core/lists/distributed_list.hpp"
#include "core/settings/price_settings.hpp"
#include "prices/series/temp_array.hpp"
#include "series_fixture.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace seriestest;
using qv::TSingle_Time_Set;
using qv::TTempArray;
using qv::TTime_Set;

// E marks a missing value and is assigned, not computed, so an exact comparison is enough. A NaN
// counts as present here; Single sorts it out.
bool Has(double v)
{
    return v != E;
}

// Missing, NaN, infinite and too large values all become the empty single. The range test has to
// come before the cast, since converting a double beyond the float range is undefined.
float Single(double v)
{
    if (!Has(v) || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return qv::EmptySingle;
    return static_cast<float>(v);
}

// A missing operand or a zero divisor gives E. The quotient itself may still overflow, which
// Single catches when the result is stored.
double Ratio(double A, double B)
{
    return Has(A) && Has(B) && B != 0 ? A / B : E;
}

// Every derived value of every bar, one bar after the other, reading each bar through its links.
void PlainDerivedValues(TTime_Set& s)
{
    const int n = s.Count();
    auto bar = [&](int i) -> TSingle_Time_Set& { return *s.Bar(i); };
    // The bars were added one by one, which links each to the one before.
    TTempArray work(n), a(n), b(n), close(n);
    // Close is only read from here on. Smooth and Blend change the array they are called on, so
    // each block below works on a copy, while a, b and work are scratch arrays that every block
    // refills.
    close.LoadField(s, 3);

    for (int i = 1; i <= n; ++i)
        a[i] = std::fabs(bar(i).TrueRange(true, true));
    b.Assign(a);
    b.Smooth(12, 0, work);
    // The distance of each range from its own average: a range of 5 against an average of 4 gives
    // 1. These distances are then averaged again, so a must still hold the unsmoothed ranges here.
    for (int i = 1; i <= n; ++i)
        b[i] = Has(b[i]) ? std::fabs(a[i] - b[i]) : E;
    b.Smooth(12, 0, work);
    for (int i = 1; i <= n; ++i)
        bar(i).TrVolatility = Single(b[i]);

    a.LoadField(s, 4);
    b.Assign(a);
    b.Smooth(26, 1, work);
    // A volume of 150 against an average of 100 gives 0.5, and one equal to its average gives 0.
    for (int i = 1; i <= n; ++i)
        bar(i).VolumeRatio = Single(Has(a[i]) ? Ratio(a[i] - b[i], b[i]) : E);

    {
        const int method = qv::MacdAverageMethod;
        TTempArray slow(n);
        a.Assign(close);
        a.Smooth(12, method, work);
        slow.Assign(close);
        slow.Smooth(26, method, work);
        // Short average minus long average; the second Blend then takes away the smoothed
        // difference, leaving the histogram.
        a.Blend(slow, 1, -1);
        b.Assign(a);
        b.Smooth(9, method, work);
        a.Blend(b, 1, -1);
        // Multiplying by 100 before dividing is part of the bitwise result. A histogram of 0.5 on
        // a close of 200 gives 50 / 200 = 0.25.
        for (int i = 1; i <= n; ++i)
            bar(i).MacdHistPct = Single(Has(a[i]) ? Ratio(a[i] * 100, close[i]) : E);
    }

    {
        // Each factor is 2 / (period + 1), for periods 9, 14, 20 and 30.
        constexpr std::array<double, 4> factor = {0.2, 2.0 / 15, 2.0 / 21, 2.0 / 31};
        std::array<double, 4> trAverage{}, plus{}, minus{};
        for (int i = 1; i <= n; ++i) {
            TSingle_Time_Set& x = bar(i);
            const double tr = x.TrueRange(false, false);
            const double dm = x.DirectionalMove();
            for (std::size_t p = 0; p < 4; ++p) {
                const double f = factor[p];
                // Updated before the skip test, so a bar with zero range still lowers the average,
                // from 10 to 8 at factor 0.2. A skipped bar leaves plus and minus as they were,
                // without decay.
                trAverage[p] = (1 - f) * trAverage[p] + f * tr;
                if (tr == 0 || !Has(tr) || !Has(dm) || dm == 0 || trAverage[p] == 0) continue;
                // With factor 0.2, a move of 1 and an average range of 4, this is 0.2 * 25 = 5. If
                // plus and minus were both 10, plus becomes 5 + 8 = 13 and minus 8.
                const double move = f * std::fabs(100 * dm / trAverage[p]);
                if (dm > 0) {
                    plus[p] = move + (1 - f) * plus[p];
                    minus[p] = (1 - f) * minus[p];
                } else {
                    minus[p] = move + (1 - f) * minus[p];
                    plus[p] = (1 - f) * plus[p];
                }
            }
            for (std::size_t p = 0; p < 4; ++p) {
                // The first bar stores nothing, but its running values carry on into the second.
                x.PlusDI[p] = i == 1 ? qv::EmptySingle : Single(plus[p]);
                x.MinusDI[p] = i == 1 ? qv::EmptySingle : Single(minus[p]);
            }
            // Index 1 is the 14-bar pair. Plus 30 and minus 10 give 20 * 100 / 40 = 50.
            const double sum = plus[1] + minus[1];
            a[i] = i > 1 && sum != 0 ? std::fabs(plus[1] - minus[1]) * 100 / sum : E;
        }
        a.Smooth(14, 1, work);
        // Bars 1 to 14 stay empty whatever the smoothing yields.
        for (int i = 1; i <= n; ++i)
            bar(i).Adx = i >= 15 ? Single(a[i]) : qv::EmptySingle;
    }

    {
        constexpr std::array<int, 4> periods = {9, 14, 20, 30};
        const int method = qv::StochDAverageMethod;
        for (std::size_t p = 0; p < 4; ++p) {
            for (int i = 1; i <= n; ++i)
                a[i] = bar(i).Stochastic(periods[p]);
            a.Smooth(3, method, work);
            // The once-smoothed values stay in a, because both they and the twice-smoothed ones
            // are stored.
            b.Assign(a);
            b.Smooth(3, method, work);
            for (int i = 1; i <= n; ++i) {
                bar(i).StochD[p] = Single(a[i]);
                bar(i).StochSlowD[p] = Single(b[i]);
            }
        }
    }

    {
        const int period = qv::RelativeVolumePeriod;
        TTempArray raw(n);
        // The first bar and every bar skipped below keep E.
        raw.Fill(E);
        for (int i = 2; i <= n; ++i) {
            const TSingle_Time_Set& x = bar(i);
            const TSingle_Time_Set& y = bar(i - 1);
            const double h = x.High(), l = x.Low(), ph = y.High(), pl = y.Low();
            const double v = x.Values[4], oi = x.Values[5], poi = y.Values[5];
            if (!Has(h) || !Has(l) || !Has(ph) || !Has(pl) || !Has(v) || !Has(oi) || !Has(poi)) continue;
            const double m = std::min(oi, poi);
            if (m == 0) continue;
            const double mid = (h + l) / 2, previousMid = (ph + pl) / 2;
            // Equal middles count as a fall, but the price factor is then 0 and so is the product.
            const double sign = mid > previousMid ? 1 : -1;
            // Middle 100 to 101, volume 1000, interest 100 to 110: 10 * (10 * 2 / 100 + 1) = 12. A
            // fall to 99 instead gives -10 * (1 - 0.2) = -8.
            raw[i] = (mid - previousMid) * 0.01 * v * (sign * std::fabs(oi - poi) * 2 / m + 1);
        }
        // Divides each value by the average of its absolute values and keeps the sign: -12 against
        // an average of 8 gives -1.5. It overwrites a, which is why the payoff values have their
        // own array.
        auto relative = [&](auto value, auto store) {
            for (int i = 1; i <= n; ++i)
                a[i] = Has(value(i)) ? std::fabs(value(i)) : E;
            a.Smooth(period, 1, work);
            for (int i = 1; i <= n; ++i)
                store(bar(i), Single(Ratio(value(i), a[i])));
        };
        relative([&](int i) { return bar(i).Values[4]; },
                 [](TSingle_Time_Set& x, float v) { x.RelVolume = v; });
        relative([&](int i) { return bar(i).Values[5]; },
                 [](TSingle_Time_Set& x, float v) { x.RelOpenInt = v; });
        relative([&](int i) { return raw[i]; }, [](TSingle_Time_Set& x, float v) { x.PayoffIndex = v; });
    }

    {
        constexpr std::array<int, 9> periods = {3, 5, 7, 9, 14, 20, 30, 40, 50};
        for (std::size_t p = 0; p < periods.size(); ++p) {
            // Copied afresh for each period; otherwise each average would be taken of the one
            // before.
            a.Assign(close);
            a.Smooth(periods[p], 1, work);
            for (int i = 1; i <= n; ++i)
                bar(i).CloseEma[p] = Single(a[i]);
        }
    }

    qv::TOrvuDoubleDistributedListCentral list;
    auto barReturn = [&](int i) {
        const double c = close[i], p = close[i - 1];
        if (!Has(c) || c == 0 || !Has(p)) return E;
        // A close going from 80 to 100 gives 1 - 0.8 = 0.2. The limit of 1e38 below keeps the
        // return within a float.
        const double r = 1 - p / c;
        return std::isfinite(r) && std::fabs(r) < 1e38 ? r : E;
    };
    for (int i = 2; i <= n; ++i)
        if (Has(barReturn(i))) list.Add(barReturn(i));
    // The bins depend on all returns, so the list must be filled and built before the first
    // Locate, which asks for the same 5.
    list.Build(qv::MakeByteSet({5}));
    for (int i = 1; i <= n; ++i)
        bar(i).Volatility = qv::EmptySingle;
    for (int i = 2; i <= n; ++i) {
        const double r = barReturn(i);
        if (!Has(r)) continue;
        int bin = 0;
        double place = 0;
        list.Locate(5, bin, r, place, qv::LinearBinInterpolate, 0, 1.0);
        // Turns bin and place into one signed scale around 0: bin 3 at place 0.25 gives 2.25, bin
        // -3 at the same place -2.25.
        bar(i).Volatility = Single(bin == 0 ? 0 : (bin > 0 ? bin - 1 + place : bin + 1 - place));
    }
}

// A history of five-minute bars with what real files hold: missing volumes and open interest,
// missing highs and lows, flat bars, zero interest, repeated closes.
std::unique_ptr<TTime_Set> GappyHistory(int n, unsigned seed)
{
    // The same length and seed give the same bars, which the comparison of two separately built
    // histories relies on.
    std::mt19937 rng(seed);
    std::normal_distribution<double> move(0, 1);
    std::uniform_real_distribution<double> u(0, 1);
    auto s = Series(5 * qv::OneDayJC / 1440);
    double c = 100, oi = 5000;
    for (int i = 1; i <= n; ++i) {
        double o = c + move(rng) * 0.3;
        // About one close in twenty repeats the last one. The floor of 0.5 keeps prices above
        // zero.
        if (u(rng) > 0.05) c = std::max(0.5, c + move(rng) * 0.5);
        oi = u(rng) < 0.02 ? 0 : std::max(100.0, oi + 100 * move(rng));
        double h = std::max(o, c) + u(rng) * 0.2, l = std::min(o, c) - u(rng) * 0.2;
        if (u(rng) < 0.03) h = l = o = c; // a flat bar
        TSingle_Time_Set* b = AddBar(*s, At(2020, 1, 1) + i * 5 * qv::OneDayJC / 1440, o, h, l, c,
                                     u(rng) < 0.05 ? E : std::round(1000 * u(rng)), u(rng) < 0.05 ? E : oi);
        // Values are blanked after the bar is added, so the random walk itself goes on from the
        // unblanked close.
        if (u(rng) < 0.02) b->Values[1] = E;
        if (u(rng) < 0.02) b->Values[2] = E;
        if (u(rng) < 0.01) b->Values[3] = E;
    }
    return s;
}

// The derived members of a bar, as their bytes.
std::vector<float> DerivedOf(const TSingle_Time_Set& b)
{
    // A derived member that is not listed here is not compared.
    std::vector<float> v = {b.TrVolatility, b.VolumeRatio, b.MacdHistPct, b.Adx,
                            b.RelVolume,    b.RelOpenInt,  b.PayoffIndex, b.Volatility};
    for (std::size_t p = 0; p < 4; ++p)
        v.insert(v.end(), {b.PlusDI[p], b.MinusDI[p], b.StochD[p], b.StochSlowD[p]});
    for (const float e : b.CloseEma)
        v.push_back(e);
    return v;
}

class DerivedValuesInParts : public SeriesPasses
{
};

TEST_F(DerivedValuesInParts, EqualThePlainComputationBitForBit)
{
    // Short histories run in one part, long ones in several; the first bars have short windows.
    for (const int n : {1, 2, 40, 70000}) {
        auto fast = GappyHistory(n, static_cast<unsigned>(n));
        auto plain = GappyHistory(n, static_cast<unsigned>(n));
        fast->ComputeDerivedValues(true);
        PlainDerivedValues(*plain);
        for (int i = 1; i <= n; ++i) {
            const std::vector<float> a = DerivedOf(*fast->Bar(i)), b = DerivedOf(*plain->Bar(i));
            // Comparing bytes also tells 0 from -0, which == would not.
            ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
                << "bar " << i << " of " << n;
        }
    }
}

// The time bounds, mean spacing, sessions and gap groups of a long history (read from its moments
// gathered in parts) against the plain walk over the bars: empty moments, session breaks and long
// gaps on both sides of the parts' edges.
TEST_F(DerivedValuesInParts, LongHistoryTimeBoundsEqualThePlainWalk)
{
    constexpr int n = 70000;
    auto s = GappyHistory(n, 5);
    const double step = 5 * qv::OneDayJC / 1440;
    // Bars 1 and 2 lose their moments, so bar 3 is the first that has one; the last bar loses its
    // moment too.
    for (const int i : {1, 2, 16384, 16385, 35000, n})
        s->Bar(i)->Time = E;
    for (const int i : {16386, 32768, 32769, 60001}) // a new session, then long gaps
        for (int j = i; j <= n; ++j)
            if (Has(s->Bar(j)->Time)) s->Bar(j)->Time += (i == 16386 ? 0.5 : 3) * qv::OneDayJC;
    s->CalcTimeBounds();

    double first = 1e21, last = -1e21, sum = 0;
    int pairs = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = s->Bar(i)->Time;
        if (!Has(t)) continue;
        first = std::min(first, t);
        last = std::max(last, t);
        const double next = i < n ? s->Bar(i + 1)->Time : E;
        // Only direct neighbours that both have a moment count for the mean; the sessions below do
        // bridge bars without one.
        if (i < n && Has(next)) {
            sum += std::fabs(next - t);
            ++pairs;
        }
    }
    EXPECT_EQ(s->FirstTime, first);
    EXPECT_EQ(s->LastTime, last);
    const double mean = sum / pairs;
    EXPECT_EQ(std::memcmp(&s->MeanBarSpacing, &mean, sizeof mean), 0);

    std::vector<int> segment(n + 1, 0), gap(n + 1, 0);
    // Bar 3 opens the first session, and its numbers are the 0 set above.
    int previous = 3;
    for (int i = 4; i <= n; ++i) {
        const double t = s->Bar(i)->Time;
        if (!Has(t)) continue;
        const double d = std::fabs(t - s->Bar(previous)->Time);
        // 0.4 of a day is 9.6 hours, so the half-day shift starts a session; the gap limit of 10
        // steps is 50 minutes.
        segment[i] = segment[previous] + (d > 0.4 * qv::OneDayJC ? 1 : 0);
        gap[i] = gap[previous] + (d > 10 * step ? 1 : 0);
        previous = i;
    }
    // Each of the four shifts raises both numbers once. Bar n - 1 is read because bar n has no
    // moment and keeps 0.
    EXPECT_EQ(segment[n - 1], 4);
    EXPECT_EQ(gap[n - 1], 4);
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(s->SegmentNos[i], segment[i]) << i;
        ASSERT_EQ(s->GapNos[i], gap[i]) << i;
        ASSERT_EQ(s->Bar(i)->SegmentNo, segment[i]) << i;
    }
}

} // namespace
