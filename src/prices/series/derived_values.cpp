// TTime_Set: the derived values of every bar and the check that ends every load.
#include "core/settings/program_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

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

} // namespace

void TTime_Set::ComputeDerivedValues(bool WithVolatility)
{
    BarsChanged();
    const int n = Count();
    auto bar = [&](int i) -> TSingle_Time_Set& { return *bars_[static_cast<std::size_t>(i)]; };

    // 1. Links.
    Relink(1, n);

    TTempArray work(n), a(n), b(n), close(n);
    close.LoadField(*this, 3);

    // 2. TrVolatility: the 12-bar mean of |x - mean12(x)|, x the absolute signed true range in per cent.
    for (int i = 1; i <= n; ++i)
        a[i] = std::fabs(bar(i).TrueRange(true, true));
    b.Assign(a);
    b.Smooth(12, 0, work);
    for (int i = 1; i <= n; ++i)
        b[i] = Has(b[i]) ? std::fabs(a[i] - b[i]) : E;
    b.Smooth(12, 0, work);
    for (int i = 1; i <= n; ++i)
        bar(i).TrVolatility = Single(b[i]);

    // 3. VolumeRatio against the 26-bar exponential average of Volume.
    a.LoadField(*this, 4);
    b.Assign(a);
    b.Smooth(26, 1, work);
    for (int i = 1; i <= n; ++i)
        bar(i).VolumeRatio = Single(Has(a[i]) ? Ratio(a[i] - b[i], b[i]) : E);

    // 4. MacdHistPct: (fast 12 - slow 26) less its 9-bar signal, in per cent of Close.
    {
        const int method = MacdAverageMethod;
        TTempArray slow(n);
        a.Assign(close);
        a.Smooth(12, method, work);
        slow.Assign(close);
        slow.Smooth(26, method, work);
        a.Blend(slow, 1, -1); // the MACD line
        b.Assign(a);
        b.Smooth(9, method, work); // its signal
        a.Blend(b, 1, -1);
        for (int i = 1; i <= n; ++i)
            bar(i).MacdHistPct = Single(Has(a[i]) ? Ratio(a[i] * 100, close[i]) : E);
    }

    // 5. Directional indicators of four periods, then the ADX of period 14.
    {
        constexpr std::array<double, 4> factor = {0.2, 2.0 / 15, 2.0 / 21, 2.0 / 31};
        std::array<double, 4> trAverage{}, plus{}, minus{};
        for (int i = 1; i <= n; ++i) {
            TSingle_Time_Set& x = bar(i);
            const double tr = x.TrueRange(false, false);
            const double dm = x.DirectionalMove();
            for (std::size_t p = 0; p < 4; ++p) {
                const double f = factor[p];
                trAverage[p] = (1 - f) * trAverage[p] + f * tr;
                if (tr == 0 || !Has(tr) || !Has(dm) || dm == 0 || trAverage[p] == 0) continue;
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
                x.PlusDI[p] = i == 1 ? EmptySingle : Single(plus[p]);
                x.MinusDI[p] = i == 1 ? EmptySingle : Single(minus[p]);
            }
            const double sum = plus[1] + minus[1];
            a[i] = i > 1 && sum != 0 ? std::fabs(plus[1] - minus[1]) * 100 / sum : E;
        }
        a.Smooth(14, 1, work);
        for (int i = 1; i <= n; ++i)
            bar(i).Adx = i >= 15 ? Single(a[i]) : EmptySingle;
    }

    // 6. Stochastic %D and slow %D for N = 9, 14, 20, 30.
    {
        constexpr std::array<int, 4> periods = {9, 14, 20, 30};
        const int method = StochDAverageMethod;
        for (std::size_t p = 0; p < 4; ++p) {
            for (int i = 1; i <= n; ++i)
                a[i] = bar(i).Stochastic(periods[p]);
            a.Smooth(3, method, work);
            b.Assign(a);
            b.Smooth(3, method, work);
            for (int i = 1; i <= n; ++i) {
                bar(i).StochD[p] = Single(a[i]);
                bar(i).StochSlowD[p] = Single(b[i]);
            }
        }
    }

    // 7. Relative volume and open interest, and the payoff index, against exponential averages of
    // their magnitudes over the relative-volume period.
    {
        const int period = RelativeVolumePeriod;
        TTempArray raw(n);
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
            const double s = mid > previousMid ? 1 : -1;
            raw[i] = (mid - previousMid) * 0.01 * v * (s * std::fabs(oi - poi) * 2 / m + 1);
        }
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

    // 8. Exponential averages of Close, the first bar holding Close itself.
    {
        constexpr std::array<int, 9> periods = {3, 5, 7, 9, 14, 20, 30, 40, 50};
        for (std::size_t p = 0; p < periods.size(); ++p) {
            a.Assign(close);
            a.Smooth(periods[p], 1, work);
            for (int i = 1; i <= n; ++i)
                bar(i).CloseEma[p] = Single(a[i]);
        }
    }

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
    for (int i = 1; i <= n; ++i)
        bar(i).Volatility = EmptySingle;
    for (int i = 2; i <= n; ++i) {
        const double r = barReturn(i);
        if (!Has(r)) continue;
        int bin = 0;
        double place = 0;
        VolatilityList.Locate(VolatilityLevel, bin, r, place, LinearBinInterpolate, 0, 1.0);
        const double graded = bin == 0 ? 0 : (bin > 0 ? bin - 1 + place : bin + 1 - place);
        bar(i).Volatility = Single(graded);
    }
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
    // Every pair of neighbouring bars, the newest included.
    for (int i = 1; i <= n - 1; ++i) {
        const double c1 = bars_[static_cast<std::size_t>(i)]->Close();
        const double c2 = bars_[static_cast<std::size_t>(i) + 1]->Close();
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
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (!Has(b.High()) || !Has(b.Low()) || !(b.High() < b.Low())) continue;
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
