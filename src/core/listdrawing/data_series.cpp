/*
 * Keeps points in insertion order and maps them linearly onto a pixel rectangle when drawn. AddXY
 * goes through the virtual Add, so an override of Add sees those points too. GetBounds can supply
 * the data range for Draw, but its +1e200/-1e200 result means no point counted.
 */
#include "core/listdrawing/data_series.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void TDataSeries::Add(const TDataPoint& Point)
{
    points_.push_back(Point);
}

void TDataSeries::AddXY(double X, double Y)
{
    Add(TDataPoint{X, Y});
}

void TDataSeries::Clear()
{
    points_.clear();
}

void TDataSeries::Delete(int Index)
{
    // An index outside the list is ignored, whereas Point throws on one.
    if (Index < 0 || Index >= Count()) return;
    points_.erase(points_.begin() + Index);
}

void TDataSeries::GetBounds(double& XMin, double& YMin, double& XMax, double& YMax) const
{
    XMin = YMin = 1e200;
    XMax = YMax = -1e200;
    for (const TDataPoint& p : points_) {
        if (IsEmptyValue(p.X) || IsEmptyValue(p.Y)) continue;
        XMin = std::min(XMin, p.X);
        XMax = std::max(XMax, p.X);
        YMin = std::min(YMin, p.Y);
        YMax = std::max(YMax, p.Y);
    }
}

void TDataSeries::Draw(platform::Canvas& Canvas, const platform::CanvasRect& Rect, double XMin, double YMin,
                       double XMax, double YMax) const
{
    // A zero-width range would divide by zero.
    if (XMax == XMin || YMax == YMin) return;
    auto px = [&](double x) {
        // With Left 0, Right 100 and X from 0 to 10, x = 2.5 gives 25. The clamp comes before the
        // cast because converting a double beyond int's range is undefined.
        const double v = Rect.Left + Round((x - XMin) * (Rect.Right - Rect.Left) / (XMax - XMin));
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    auto py = [&](double y) {
        const double v = Rect.Bottom + Round((y - YMin) * (Rect.Top - Rect.Bottom) / (YMax - YMin));
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        Canvas.MoveTo(px(points_[i].X), py(points_[i].Y));
        Canvas.LineTo(px(points_[i + 1].X), py(points_[i + 1].Y));
    }
}

} // namespace qv
