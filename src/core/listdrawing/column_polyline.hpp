#pragma once
// A polyline drawn with the canvas's current pen that merges the segments falling into one pixel
// column: their union is one vertical run from the column's lowest to its highest point, so a
// list of a million points over two thousand columns costs about two thousand runs and the
// connecting segments. Every pixel of the plain segment by segment drawing is drawn; a run may add
// the end pixel of its column, which a segment leaves out as its end point.
#include "platform/canvas/canvas.hpp"

namespace qv::listdrawing_detail {

class ColumnPolyline
{
public:
    explicit ColumnPolyline(platform::Canvas& canvas) : canvas_(canvas) {}
    ~ColumnPolyline() { Break(); }
    ColumnPolyline(const ColumnPolyline&) = delete;
    ColumnPolyline& operator=(const ColumnPolyline&) = delete;

    // The next point of the line; the first point after a break only places the pen.
    void Point(int x, int y);
    // Ends the current line (a gap).
    void Break();

private:
    void FlushColumn();

    platform::Canvas& canvas_;
    bool open_ = false;
    int x_ = 0, lastY_ = 0, minY_ = 0, maxY_ = 0;
    int pointsInColumn_ = 0;
    int minCount_ = 0, maxCount_ = 0; // points of the column at its lowest and highest row
};

} // namespace qv::listdrawing_detail
