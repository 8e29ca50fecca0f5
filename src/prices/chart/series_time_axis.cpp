/*
 * Draws a series' time scale through DrawTimeScaleTZ; for bars placed by index, the bar times give
 * the end moments and a callback turns a pixel column back into a moment.
 */
#include "prices/chart/series_time_axis.hpp"

#include <algorithm>

namespace qv {

void DrawTimeScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, double T1, double T2,
                   const TRect* GridRect, const TimeAtColumn& Position, const TChartLook& Look)
{
    DrawTimeScaleTZ(&Series.TradeTime, Canvas, Rect, T1, T2, Series.DefaultOffset, Series.TimeZone(),
                    Look.ChartFontName, GridRect, Position, Look);
}

double BarAxisPixelToTime(const TBarAxisLayout& Layout, int X, double& Ratio)
{
    // Without a series the answer is 0 and Ratio keeps the caller's value.
    if (!Layout.Series) return 0;
    return Layout.Series->PixelToTimeByIndex(Layout.Left, Layout.Right, Ratio, Layout.I1, Layout.I2, X);
}

void DrawTimeScaleForBars(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int I1,
                          int I2, const TRect* GridRect, const TChartLook& Look)
{
    const int n = Series.BarTimes.Count();
    // A list of the empty entry alone holds no moment either.
    if (I2 > Series.TimeSegments.Count() - 1 || n < 2) return;
    const TBarAxisLayout layout{&Series, Rect.Left, Rect.Right, I1, I2};
    // Entry 0 is the empty one, so with n = 5 index 0 reads entry 1 and index 9 entry 4; the n < 2
    // return keeps the clamp's bounds in order.
    const auto at = [&](int i) { return Series.BarTimes.GetItem(std::clamp(i, 1, n - 1)); };
    // Refers to the local layout, so it must not outlive this call; the layout keeps I1 and I2
    // unclamped.
    const TimeAtColumn position = [&layout](int X) {
        double ratio = 0;
        return BarAxisPixelToTime(layout, X, ratio);
    };
    DrawTimeScale(Series, Canvas, Rect, at(I1), at(I2), GridRect, position, Look);
}

} // namespace qv
