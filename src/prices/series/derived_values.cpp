// TTime_Set: the derived values of every bar and the check that ends every load.
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Has(double v)
{
    return v != E;
}

// A double as a derived single; empty for the empty value and anything a single cannot hold.
float Single(double v)
{
    if (!Has(v) || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return EmptySingle;
    return static_cast<float>(v);
}

// A / B, empty unless both are present and B is not 0.
double Ratio(double A, double B)
{
    return Has(A) && Has(B) && B != 0 ? A / B : E;
}

// The bins of the bar returns in the volatility distribution.
constexpr int VolatilityLevel = 5;

// The derived members of every bar, a column each (entries 1..N), as the passes make them; the
// columns are not initialised, each pass writes all of its entries.
struct TDerivedColumns
{
    using Column = std::unique_ptr<float[]>;
    explicit TDerivedColumns(int N) : n_(static_cast<std::size_t>(N) + 1)
    {
        for (Column* c :
             {&TrVolatility, &VolumeRatio, &MacdHistPct, &Adx, &RelVolume, &RelOpenInt, &PayoffIndex})
            *c = Make();
        for (std::size_t p = 0; p < 4; ++p)
            for (Column* c : {&PlusDI[p], &MinusDI[p], &StochD[p], &StochSlowD[p]})
                *c = Make();
        for (Column& c : CloseEma)
            c = Make();
    }
    void Put(int I, TSingle_Time_Set& X) const
    {
        const auto i = static_cast<std::size_t>(I);
        X.TrVolatility = TrVolatility[i];
        X.VolumeRatio = VolumeRatio[i];
        X.MacdHistPct = MacdHistPct[i];
        X.Adx = Adx[i];
        X.RelVolume = RelVolume[i];
        X.RelOpenInt = RelOpenInt[i];
        X.PayoffIndex = PayoffIndex[i];
        for (std::size_t p = 0; p < 4; ++p) {
            X.PlusDI[p] = PlusDI[p][i];
            X.MinusDI[p] = MinusDI[p][i];
            X.StochD[p] = StochD[p][i];
            X.StochSlowD[p] = StochSlowD[p][i];
        }
        for (std::size_t p = 0; p < CloseEma.size(); ++p)
            X.CloseEma[p] = CloseEma[p][i];
    }
    Column TrVolatility, VolumeRatio, MacdHistPct, Adx, RelVolume, RelOpenInt, PayoffIndex;
    std::array<Column, 4> PlusDI, MinusDI, StochD, StochSlowD;
    std::array<Column, 9> CloseEma;

private:
    Column Make() const { return Column(new float[n_]); }
    std::size_t n_;
};
} // namespace

void TTime_Set::ComputeDerivedValues(bool WithVolatility)
{
    BarsChanged();
    const int n = Count();
    auto bar = [&](int i) -> TSingle_Time_Set& { return *bars_[static_cast<std::size_t>(i)]; };
    // The passes that read each bar on its own run in parts, over arrays of the bars' fields; the
    // running averages and the directional indicators, each a pass in bar order, then run side by
    // side, each filling its own columns, which one pass in parts then puts into the bars.
    // Each bar is written by one part; a part takes at least 16384 bars.
    auto eachBar = [&](int From, const auto& Body) { ForEachInParts(From, n, 16384, Body); };

    // 1. Links.
    Relink(1, n);

    // The fields' arrays are made side by side (clearing their memory is most of the time).
    TTempArray close, high, low, volume, interest, trPercent, trueRange, move;
    {
        TTempArray* const fields[] = {&close, &high, &low, &volume, &interest, &trPercent, &trueRange, &move};
        RunParts(static_cast<int>(std::size(fields)), [&](int f) { fields[f]->SetCount(n); });
    }
    eachBar(1, [&](int i) {
        const TSingle_Time_Set& x = bar(i);
        close[i] = x.Values[3];
        high[i] = x.High();
        low[i] = x.Low();
        volume[i] = x.Values[4];
        interest[i] = x.Values[5];
        trPercent[i] = std::fabs(x.TrueRange(true, true));
        trueRange[i] = x.TrueRange(false, false);
        move[i] = x.DirectionalMove();
    });

    TDerivedColumns col(n);
    std::vector<std::function<void()>> passes;
    // The averaging settings as the passes start; the passes may run side by side.
    const int macdMethod = MacdAverageMethod;
    const int stochDMethod = StochDAverageMethod;
    const int relativeVolumePeriod = RelativeVolumePeriod;

    // 4. MacdHistPct: (fast 12 - slow 26) less its 9-bar signal, in per cent of Close. (The longest
    // passes come first.)
    passes.emplace_back([&] {
        const int method = macdMethod;
        TTempArray work(n), macd(n), slow(n);
        macd.Assign(close);
        macd.Smooth(12, method, work);
        slow.Assign(close);
        slow.Smooth(26, method, work);
        macd.Blend(slow, 1, -1); // the MACD line
        slow.Assign(macd);
        slow.Smooth(9, method, work); // its signal
        macd.Blend(slow, 1, -1);
        for (int i = 1; i <= n; ++i)
            col.MacdHistPct[i] = Single(Has(macd[i]) ? Ratio(macd[i] * 100, close[i]) : E);
    });

    // 2. TrVolatility: the 12-bar mean of |x - mean12(x)|, x the absolute signed true range in per cent.
    passes.emplace_back([&] {
        TTempArray work(n), b(n);
        b.Assign(trPercent);
        b.Smooth(12, 0, work);
        for (int i = 1; i <= n; ++i)
            b[i] = Has(b[i]) ? std::fabs(trPercent[i] - b[i]) : E;
        b.Smooth(12, 0, work);
        for (int i = 1; i <= n; ++i)
            col.TrVolatility[i] = Single(b[i]);
    });

    // 3. VolumeRatio against the 26-bar exponential average of Volume.
    passes.emplace_back([&] {
        TTempArray work(n), average(n);
        average.Assign(volume);
        average.Smooth(26, 1, work);
        for (int i = 1; i <= n; ++i)
            col.VolumeRatio[i] = Single(Has(volume[i]) ? Ratio(volume[i] - average[i], average[i]) : E);
    });

    // 5. Directional indicators of four periods, then the ADX of period 14.
    passes.emplace_back([&] {
        TTempArray work(n), a(n);
        constexpr std::array<double, 4> factor = {0.2, 2.0 / 15, 2.0 / 21, 2.0 / 31};
        std::array<double, 4> trAverage{}, plus{}, minus{};
        for (int i = 1; i <= n; ++i) {
            const double tr = trueRange[i];
            const double dm = move[i];
            for (std::size_t p = 0; p < 4; ++p) {
                const double f = factor[p];
                trAverage[p] = (1 - f) * trAverage[p] + f * tr;
                if (tr == 0 || !Has(tr) || !Has(dm) || dm == 0 || trAverage[p] == 0) continue;
                const double m = f * std::fabs(100 * dm / trAverage[p]);
                if (dm > 0) {
                    plus[p] = m + (1 - f) * plus[p];
                    minus[p] = (1 - f) * minus[p];
                } else {
                    minus[p] = m + (1 - f) * minus[p];
                    plus[p] = (1 - f) * plus[p];
                }
            }
            for (std::size_t p = 0; p < 4; ++p) {
                col.PlusDI[p][i] = i == 1 ? EmptySingle : Single(plus[p]);
                col.MinusDI[p][i] = i == 1 ? EmptySingle : Single(minus[p]);
            }
            const double sum = plus[1] + minus[1];
            a[i] = i > 1 && sum != 0 ? std::fabs(plus[1] - minus[1]) * 100 / sum : E;
        }
        a.Smooth(14, 1, work);
        for (int i = 1; i <= n; ++i)
            col.Adx[i] = i >= 15 ? Single(a[i]) : EmptySingle;
    });

    // 6. Stochastic %D and slow %D for N = 9, 14, 20, 30: (Close - lowest Low) / (highest High -
    // lowest Low) over the bar and up to N - 1 bars before it (the bars' HighLowRange and Stochastic),
    // empty with fewer than N / 2 of them.
    constexpr std::array<int, 4> stochasticPeriods = {9, 14, 20, 30};
    for (std::size_t p = stochasticPeriods.size(); p-- > 0;)
        passes.emplace_back([&, p] {
            const int period = stochasticPeriods[p];
            const int method = stochDMethod;
            TTempArray work(n), a(n), b(n);
            for (int i = 1; i <= n; ++i) {
                double hi = high[i], lo = low[i];
                const int first = std::max(1, i - period + 1);
                for (int j = i - 1; j >= first; --j) {
                    hi = std::max(hi, high[j]);
                    lo = std::min(lo, low[j]);
                }
                const int seen = i - first + 1;
                if (seen < period && seen < period / 2) {
                    lo = E;
                    hi = E;
                }
                const double c = close[i];
                a[i] = !Has(c) || !Has(hi) || !Has(lo) || hi == lo ? E : (c - lo) * 100.0 / (hi - lo);
            }
            a.Smooth(3, method, work);
            b.Assign(a);
            b.Smooth(3, method, work);
            for (int i = 1; i <= n; ++i) {
                col.StochD[p][i] = Single(a[i]);
                col.StochSlowD[p][i] = Single(b[i]);
            }
        });

    // 7. Relative volume and open interest, and the payoff index, against exponential averages of
    // their magnitudes over the relative-volume period.
    passes.emplace_back([&] {
        const int period = relativeVolumePeriod;
        TTempArray work(n), raw(n);
        raw.Fill(E);
        for (int i = 2; i <= n; ++i) {
            const double h = high[i], l = low[i], ph = high[i - 1], pl = low[i - 1];
            const double v = volume[i], oi = interest[i], poi = interest[i - 1];
            if (!Has(h) || !Has(l) || !Has(ph) || !Has(pl) || !Has(v) || !Has(oi) || !Has(poi)) continue;
            const double m = std::min(oi, poi);
            if (m == 0) continue;
            const double mid = (h + l) / 2, previousMid = (ph + pl) / 2;
            const double s = mid > previousMid ? 1 : -1;
            raw[i] = (mid - previousMid) * 0.01 * v * (s * std::fabs(oi - poi) * 2 / m + 1);
        }
        std::array<TTempArray, 3> averages;
        const std::array<const TTempArray*, 3> values = {&volume, &interest, &raw};
        for (std::size_t k = 0; k < values.size(); ++k) {
            const TTempArray& value = *values[k];
            TTempArray& average = averages[k];
            average.SetCount(n);
            for (int i = 1; i <= n; ++i)
                average[i] = Has(value[i]) ? std::fabs(value[i]) : E;
            average.Smooth(period, 1, work);
        }
        for (int i = 1; i <= n; ++i) {
            col.RelVolume[i] = Single(Ratio(volume[i], averages[0][i]));
            col.RelOpenInt[i] = Single(Ratio(interest[i], averages[1][i]));
            col.PayoffIndex[i] = Single(Ratio(raw[i], averages[2][i]));
        }
    });

    // 8. Exponential averages of Close, the first bar holding Close itself.
    constexpr std::array<int, 9> emaPeriods = {3, 5, 7, 9, 14, 20, 30, 40, 50};
    for (std::size_t p = 0; p < emaPeriods.size(); ++p)
        passes.emplace_back([&, p] {
            TTempArray work(n), a(n);
            a.Assign(close);
            a.Smooth(emaPeriods[p], 1, work);
            for (int i = 1; i <= n; ++i)
                col.CloseEma[p][i] = Single(a[i]);
        });

    // Side by side only when the history is long enough to gain by it.
    if (n >= 16384)
        RunParts(static_cast<int>(passes.size()), [&](int p) { passes[static_cast<std::size_t>(p)](); });
    else
        for (const auto& pass : passes)
            pass();
    eachBar(1, [&](int i) { col.Put(i, bar(i)); });

    // 9. The names of value kind 14.
    {
        char number[32];
        std::snprintf(number, sizeof number, "%6.4f", 0.15);
        const std::string text = "Volatility(" + TrimShort(number) + ")";
        ValueKindNames[14] = LeftChars(text, 39);
        ValueKindFullNames[14] = LeftChars(text, 48);
        ValueKindShortNames[14] = LeftChars("VX(" + TrimShort(number) + ")", 36);
        ValueKindEventNames[14] = LeftChars(UpperCaseAscii(text), 36);
    }

    // 10. The distribution of the bar returns 1 - previous Close / Close.
    VolatilityList.Clear();
    auto barReturn = [&](int i) {
        const double c = close[i], p = close[i - 1];
        if (!Has(c) || c == 0 || !Has(p)) return E;
        const double r = 1 - p / c;
        return std::isfinite(r) && std::fabs(r) < 1e38 ? r : E; // what a 6-byte real holds
    };
    for (int i = 2; i <= n; ++i) {
        const double r = barReturn(i);
        if (Has(r)) VolatilityList.Add(r);
    }
    VolatilityList.Build(MakeByteSet({VolatilityLevel}));

    // 11. Each bar's place in that distribution: the bin number less 1 plus the place inside the
    // bin, negative for falls (-5..5).
    if (!WithVolatility) return;
    if (n >= 1) bar(1).Volatility = EmptySingle;
    eachBar(2, [&](int i) {
        TSingle_Time_Set& x = bar(i);
        x.Volatility = EmptySingle;
        const double r = barReturn(i);
        if (!Has(r)) return;
        int bin = 0;
        double place = 0;
        VolatilityList.Locate(VolatilityLevel, bin, r, place, LinearBinInterpolate, 0, 1.0);
        const double graded = bin == 0 ? 0 : (bin > 0 ? bin - 1 + place : bin + 1 - place);
        x.Volatility = Single(graded);
    });
}

void TTime_Set::CheckPriceHistory()
{
    BarsChanged();
    CalcTimeBounds();
    CalcRanges();
    ComputeDerivedValues(true);
    Messages.clear();
    const int n = Count();
    auto line = [&](int i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        Messages.push_back(DateTimeText(1, false, b.Time, false, false, 0) +
                           "  Close=" + FloatToShortText(b.Close()));
    };
    // The bars' Close, High and Low side by side, gathered in parts; the scans read them in bar order.
    std::vector<double> closes(static_cast<std::size_t>(n) + 1), highs(closes.size()), lows(closes.size());
    ForEachInParts(1, n, 16384, [&](int i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        closes[k] = b.Close();
        highs[k] = b.High();
        lows[k] = b.Low();
    });
    // Every pair of neighbouring bars, the newest included.
    for (int i = 1; i <= n - 1; ++i) {
        const double c1 = closes[static_cast<std::size_t>(i)];
        const double c2 = closes[static_cast<std::size_t>(i) + 1];
        if (!Has(c1) || !Has(c2) || c1 == 0) continue;
        const double r = std::fabs(c2 / c1);
        if (!(r < 0.1 || r > 10)) continue;
        Messages.emplace_back("The downloaded price history is possible corruped!");
        for (int j = std::max(1, i - 2); j <= i; ++j)
            line(j);
        Messages.emplace_back("While");
        for (int j = i + 1; j <= std::min(n, i + 3); ++j)
            line(j);
    }
    // High below Low: the columns were read in another order than the file's (an index file's four
    // columns taken as Open, High, Low, Close), or the bars are damaged.
    constexpr int ListedBars = 3;
    int inverted = 0;
    for (int i = 1; i <= n; ++i) {
        const double high = highs[static_cast<std::size_t>(i)], low = lows[static_cast<std::size_t>(i)];
        if (!Has(high) || !Has(low) || !(high < low)) continue;
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (inverted == 0) Messages.emplace_back(HighBelowLowWarning);
        if (++inverted <= ListedBars)
            Messages.push_back(DateTimeText(1, false, b.Time, false, false, 0) +
                               "  High=" + FloatToShortText(b.High()) + "  Low=" + FloatToShortText(b.Low()));
    }
    if (inverted > ListedBars) Messages.push_back(std::to_string(inverted) + " bars in all");
}

std::string DoubleRecordsNotice(int Excluded)
{
    return std::to_string(Excluded) +
           (Excluded == 1 ? " double record excluded" : " double records excluded");
}

void TTime_Set::ReportExcludedDoubleRecords(int Excluded)
{
    ExcludedDoubleRecords = Excluded;
    if (Excluded > 0) Messages.insert(Messages.begin(), DoubleRecordsNotice(Excluded));
}

double CloseJumpPercent(double A, double B)
{
    if (!Has(A) || !Has(B) || A == 0 || B == 0 || A + B == 0) return 0;
    return (B - A) * 100 / ((A + B) * 0.5);
}

bool TTime_Set::HasLargeCloseJumps(std::uint8_t Percent) const
{
    for (int i = 1; i <= Count() - 1; ++i) {
        const double c1 = bars_[static_cast<std::size_t>(i)]->Close();
        const double c2 = bars_[static_cast<std::size_t>(i) + 1]->Close();
        if (std::fabs(CloseJumpPercent(c1, c2)) >= Percent) return true;
    }
    return false;
}

} // namespace qv
