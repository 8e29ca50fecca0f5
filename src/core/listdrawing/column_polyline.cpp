#include "core/listdrawing/column_polyline.hpp"

#include <algorithm>

namespace qv::listdrawing_detail {

void ColumnPolyline::Point(int x, int y)
{
    if (open_ && x == x_) {
        if (y < minY_) {
            minY_ = y;
            minCount_ = 0;
        }
        if (y > maxY_) {
            maxY_ = y;
            maxCount_ = 0;
        }
        if (y == minY_) ++minCount_;
        if (y == maxY_) ++maxCount_;
        lastY_ = y;
        ++pointsInColumn_;
        return;
    }
    if (open_) {
        FlushColumn();
        canvas_.MoveTo(x_, lastY_);
        canvas_.LineTo(x, y);
    }
    open_ = true;
    x_ = x;
    minY_ = maxY_ = lastY_ = y;
    pointsInColumn_ = 1;
    minCount_ = maxCount_ = 1;
    canvas_.MoveTo(x, y);
}

void ColumnPolyline::MorePoints(int Count, int MinY, int MinCount, int MaxY, int MaxCount, int LastY)
{
    if (!open_ || Count <= 0) return;
    if (MinY < minY_) {
        minY_ = MinY;
        minCount_ = MinCount;
    } else if (MinY == minY_) {
        minCount_ += MinCount;
    }
    if (MaxY > maxY_) {
        maxY_ = MaxY;
        maxCount_ = MaxCount;
    } else if (MaxY == maxY_) {
        maxCount_ += MaxCount;
    }
    lastY_ = LastY;
    pointsInColumn_ += Count;
}

void ColumnPolyline::FlushColumn()
{
    if (pointsInColumn_ > 1 && maxY_ > minY_) {
        // The segments inside a column cover every row from the lowest to the highest point; the
        // last point of the column is left out as a line's end point is, unless a segment of the
        // column passed over it or started from it (an extreme row visited before).
        const bool lastIsExtreme = (lastY_ == minY_ && minCount_ == 1) || (lastY_ == maxY_ && maxCount_ == 1);
        if (lastIsExtreme && lastY_ == maxY_) {
            canvas_.MoveTo(x_, minY_);
            canvas_.LineTo(x_, maxY_);
        } else if (lastIsExtreme) {
            canvas_.MoveTo(x_, maxY_);
            canvas_.LineTo(x_, minY_);
        } else {
            canvas_.MoveTo(x_, minY_);
            canvas_.LineTo(x_, maxY_ + 1);
        }
    }
}

void ColumnPolyline::Break()
{
    if (open_) FlushColumn();
    open_ = false;
    pointsInColumn_ = 0;
}

} // namespace qv::listdrawing_detail
