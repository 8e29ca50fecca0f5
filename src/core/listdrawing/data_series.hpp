#pragma once
// TDataSeries: a list of (X, Y) points with their bounds, drawn as a polyline on a canvas.
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <vector>

namespace qv {

struct TDataPoint
{
    double X = 0;
    double Y = 0;
};

class TDataSeries
{
public:
    virtual ~TDataSeries() = default;

    virtual void Add(const TDataPoint& Point);
    virtual void AddXY(double X, double Y);
    virtual void Clear();
    virtual void Delete(int Index);

    int Count() const { return static_cast<int>(points_.size()); }
    TDataPoint Point(int Index) const { return points_.at(static_cast<std::size_t>(Index)); }

    // The smallest and largest X and Y of the points whose X and Y are both not the empty value;
    // +1e200 and -1e200 when there is none.
    void GetBounds(double& XMin, double& YMin, double& XMax, double& YMax) const;

    // Lines between consecutive points, X from XMin..XMax onto Left..Right and Y from YMin..YMax
    // onto Bottom..Top (larger Y higher). Empty values are not skipped. A range of width 0 draws
    // nothing.
    void Draw(platform::Canvas& Canvas, const platform::CanvasRect& Rect, double XMin, double YMin,
              double XMax, double YMax) const;

    // Three numbers kept with the series for its owners (no operation of the series reads them).
    std::int32_t Tag1 = 16;
    std::int32_t Tag2 = 0;
    std::int32_t Tag3 = 1;

private:
    std::vector<TDataPoint> points_;
};

} // namespace qv
