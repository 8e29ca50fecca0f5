/*
 * Plain arithmetic behind the chart's views, with no state kept between calls. The functions limit
 * a panel number, count how a slot moves against the close, and map between pixels and prices or
 * bars. Results depend on the arguments alone.
 */
#include "chart/views/view_rules.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

int ChoosePanel(int Chosen, int LargestOther)
{
    // With 2 as the largest other panel, a choice of 5 becomes 3; a negative choice becomes 0.
    return std::max(0, std::min(Chosen, LargestOther + 1));
}

TDirectionStats SlotDirectionStats(const TTime_Set& Series, int Slot)
{
    TDirectionStats s;
    if (Slot < 0 || Slot >= ValueSlotCount) return s;
    const auto k = static_cast<std::size_t>(Slot);
    for (int i = 1; i < Series.Count(); ++i) {
        const TSingle_Time_Set* a = Series.Bar(i);
        const TSingle_Time_Set* b = Series.Bar(i + 1);
        const double c1 = a->Close(), c2 = b->Close(), v1 = a->Values[k], v2 = b->Values[k];
        if (IsEmptyValue(c1) || IsEmptyValue(c2) || IsEmptyValue(v1) || IsEmptyValue(v2)) continue;
        // Each expression is a sign, -1, 0 or 1, so equal signs mean the same direction.
        const int dc = (c2 > c1) - (c2 < c1), dv = (v2 > v1) - (v2 < v1);
        if (dc == 0 || dv == 0) continue;
        if (dc == dv)
            ++s.Same;
        else
            ++s.Opposite;
    }
    return s;
}

std::string DirectionStatsText(const TDirectionStats& S)
{
    const int all = S.Same + S.Opposite;
    if (all <= 0) return {};
    const double p = S.Same * 100.0 / all, q = S.Opposite * 100.0 / all;
    return "In " + std::to_string(S.Same) + " (" + FloatToCompactText(false, p) +
           "%) points the same next bar direction,\n" + std::to_string(S.Opposite) + " (" +
           FloatToCompactText(false, q) + "%) opposite";
}

bool CursorPriceRow(double P, double Lo, double Hi, int Top, int Bottom, int& Row)
{
    if (IsEmptyValue(P) || !(Hi > Lo) || !std::isfinite(P)) return false;
    // Rows grow downwards: price 15 in 10..20 over rows 0..100 gives row 50.
    const double y = Bottom + (P - Lo) * (Top - Bottom) / (Hi - Lo);
    if (!(y > Top && y < Bottom)) return false;
    Row = static_cast<int>(std::nearbyint(y));
    return true;
}

TMagnifySplit MagnifySplit(int H)
{
    TMagnifySplit s;
    // Up to 440 pixels the default split stays. Above that the indicators keep 110 pixels: at 550
    // they take 20 per cent, and price and volume share the other 80 two to one.
    if (H <= 0 || H * 25.0 / 110 <= 100) return s;
    s.Indicators = 11000.0 / H;
    s.Price = (100 - s.Indicators) * 2 / 3;
    s.Volume = (100 - s.Indicators) / 3;
    return s;
}

TPictureSize MagnifyPictureSize(int BaseHeight, int XFactor, int YFactorPercent)
{
    TPictureSize p;
    p.Height = static_cast<long long>(BaseHeight) * YFactorPercent / 100;
    p.Width = p.Height * XFactor;
    return p;
}

void DragBarRange(int X1, int X2, int Left, int Right, int N, int& I1, int& I2)
{
    const auto bar = [&](int X) {
        if (Right == Left || N <= 1) return 1;
        // Over 0..100 with 11 bars, X = 34 gives 4.4, hence bar 4; a drag beyond the box is
        // clamped to bar 1 or N.
        const double i = 1 + static_cast<double>(X - Left) * (N - 1) / (Right - Left);
        return static_cast<int>(std::clamp<double>(std::nearbyint(i), 1, N));
    };
    I1 = bar(X1);
    I2 = bar(X2);
    if (I1 > I2) std::swap(I1, I2);
}

} // namespace qv
