#pragma once
// Points for a ColumnPolyline gathered while they fall into the column of its last point, and handed
// on as one MorePoints when the column changes, the line breaks or the gathering ends: the same line
// as the Point calls one by one, without a call per point (a long list has dozens of points a column).
#include "core/listdrawing/column_polyline.hpp"

namespace qv::listdrawing_detail {

class GatheredPoints
{
public:
    explicit GatheredPoints(ColumnPolyline& Line) : line_(&Line) {}
    ~GatheredPoints() { Hand(); }
    GatheredPoints(const GatheredPoints&) = delete;
    GatheredPoints& operator=(const GatheredPoints&) = delete;

    void Point(int x, int y)
    {
        if (!open_ || x != x_) {
            Hand();
            line_->Point(x, y);
            open_ = true;
            x_ = x;
            return;
        }
        // As the polyline counts a point of its column: its highest and lowest rows with the points
        // on them, and the last row.
        if (count_ == 0) {
            minY_ = maxY_ = y;
            minCount_ = maxCount_ = 0;
        }
        CountColumnRow(y, minY_, minCount_, maxY_, maxCount_);
        lastY_ = y;
        ++count_;
    }
    // Count more points in the column of the last point (see ColumnPolyline::MoreRows).
    void MoreRows(int Count, int OthersTop, int OthersBottom, int LastY)
    {
        Hand();
        line_->MoreRows(Count, OthersTop, OthersBottom, LastY);
    }
    void Break()
    {
        Hand();
        line_->Break();
        open_ = false;
    }
    // The gathered points to the polyline.
    void Hand()
    {
        if (count_ == 0) return;
        line_->MorePoints(count_, minY_, minCount_, maxY_, maxCount_, lastY_);
        count_ = 0;
    }

private:
    ColumnPolyline* line_;
    bool open_ = false;
    int x_ = 0;
    int count_ = 0, minY_ = 0, minCount_ = 0, maxY_ = 0, maxCount_ = 0, lastY_ = 0;
};

} // namespace qv::listdrawing_detail
