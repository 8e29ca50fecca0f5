#include "core/listdrawing/column_polyline.hpp"

#include <algorithm>
#include <cstdlib>

namespace qv::listdrawing_detail {

ColumnPolyline::ColumnPolyline(platform::TColor Colour, std::vector<platform::Canvas::ColourFill>& Out,
                               bool& NeedsPainter, int& LastX, int& LastY)
    : out_(&Out), needsPainter_(&NeedsPainter), outX_(&LastX), outY_(&LastY)
{
    pen_.Color = Colour;
    pen_.Width = 1;
    pen_.Style = platform::PenStyle::Solid;
    pen_.Mode = platform::PenMode::Copy;
}

ColumnPolyline::~ColumnPolyline()
{
    Break();
    DrawPendingRun();
    // The runs and the joins between them are of one pen and never depend on each other's order.
    if (canvas_) canvas_->LinePixels(runs_);
}

void ColumnPolyline::MoveTo(int x, int y)
{
    if (canvas_) {
        canvas_->MoveTo(x, y);
        return;
    }
    *outX_ = x;
    *outY_ = y;
}

void ColumnPolyline::PainterLine(int X1, int Y1, int X2, int Y2)
{
    if (!canvas_) {
        *needsPainter_ = true;
        MoveTo(X2, Y2);
        return;
    }
    canvas_->MoveTo(X1, Y1);
    canvas_->LineTo(X2, Y2);
}

void ColumnPolyline::Point(int x, int y)
{
    if (open_ && x == x_) {
        CountColumnRow(y, minY_, minCount_, maxY_, maxCount_);
        lastY_ = y;
        ++pointsInColumn_;
        return;
    }
    if (open_) {
        FlushColumn();
        Join(x_, lastY_, x, y);
    }
    open_ = true;
    x_ = x;
    minY_ = maxY_ = lastY_ = y;
    pointsInColumn_ = 1;
    minCount_ = maxCount_ = 1;
    MoveTo(x, y);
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

void ColumnPolyline::MoreRows(int Count, int OthersTop, int OthersBottom, int LastY)
{
    if (!open_ || Count <= 0) return;
    // The points before the new last one: those of the column so far and the others given.
    const int top = std::min(minY_, OthersTop), bottom = std::max(maxY_, OthersBottom);
    // A count of 2 stands for "another point lies on that row": the last point is then not alone
    // there, and a later point on it is not either.
    minY_ = std::min(top, LastY);
    minCount_ = LastY < top ? 1 : 2;
    maxY_ = std::max(bottom, LastY);
    maxCount_ = LastY > bottom ? 1 : 2;
    lastY_ = LastY;
    pointsInColumn_ += Count;
}

void ColumnPolyline::FlushColumn()
{
    if (pointsInColumn_ > 1 && maxY_ > minY_) {
        // The segments inside a column cover every row from the lowest to the highest point; the
        // last point of the column is left out as a line's end point is, unless a segment of the
        // column passed over it or started from it (an extreme row visited before).
        // A one-pixel vertical line sets the rows from its upper to its lower end less one (drawn
        // upwards, the rows below its upper end up to its lower end).
        const bool lastIsExtreme = (lastY_ == minY_ && minCount_ == 1) || (lastY_ == maxY_ && maxCount_ == 1);
        if (lastIsExtreme && lastY_ == maxY_)
            ColumnRun(x_, minY_, maxY_);
        else if (lastIsExtreme)
            ColumnRun(x_, maxY_, minY_);
        else
            ColumnRun(x_, minY_, maxY_ + 1);
    }
}

void ColumnPolyline::ColumnRun(int x, int Y1, int Y2)
{
    const platform::Pen& pen = canvas_ ? canvas_->pen : pen_;
    const bool plain =
        pen.Width <= 1 && pen.Style == platform::PenStyle::Solid && pen.Mode == platform::PenMode::Copy;
    if (!plain) {
        // Other pens draw the line itself (a wide pen's line is not a run of rows).
        PainterLine(x, Y1, x, Y2);
        return;
    }
    // A one-pixel line down sets rows Y1..Y2 - 1, one up the rows Y2 + 1..Y1.
    const int From = Y2 > Y1 ? Y1 : Y2 + 1, To = Y2 > Y1 ? Y2 : Y1 + 1;
    if (runPending_ && x == runX_ && From <= runTo_ && To >= runFrom_ && pen.Color == runColour_) {
        runFrom_ = std::min(runFrom_, From);
        runTo_ = std::max(runTo_, To);
        return;
    }
    DrawPendingRun();
    runPending_ = true;
    runX_ = x;
    runFrom_ = From;
    runTo_ = To;
    runColour_ = pen.Color;
}

void ColumnPolyline::Join(int X1, int Y1, int X2, int Y2)
{
    const platform::Pen& pen = canvas_ ? canvas_->pen : pen_;
    const bool plain =
        pen.Width <= 1 && pen.Style == platform::PenStyle::Solid && pen.Mode == platform::PenMode::Copy;
    const int dy = Y2 - Y1;
    if (!plain || std::abs(X2 - X1) != 1) {
        PainterLine(X1, Y1, X2, Y2);
        return;
    }
    const platform::TColor c = pen.Color;
    if (dy == 1 || dy == -1) {
        // A one-pixel diagonal step sets the pixel of its left end.
        const int x = std::min(X1, X2), y = X1 < X2 ? Y1 : Y2;
        Runs().push_back({x, y, x + 1, y + 1, c});
        return;
    }
    if (dy == 0) {
        // A one-pixel horizontal step sets the pixel it starts from.
        Runs().push_back({X1, Y1, X1 + 1, Y1 + 1, c});
        return;
    }
    // A one-pixel line between neighbouring columns sets, from its upper end T down to its lower end
    // B, the rows T.y .. B.y - 1: in T's column when B lies right of T, else the first row in T's
    // column and the others in B's (the canvas's own rule for such a line).
    const int tx = Y1 < Y2 ? X1 : X2, ty = std::min(Y1, Y2);
    const int bx = Y1 < Y2 ? X2 : X1, by = std::max(Y1, Y2);
    if (bx > tx) {
        Runs().push_back({tx, ty, tx + 1, by, c});
    } else {
        Runs().push_back({tx, ty, tx + 1, ty + 1, c});
        Runs().push_back({bx, ty + 1, bx + 1, by, c});
    }
}

void ColumnPolyline::DrawPendingRun()
{
    if (!runPending_) return;
    runPending_ = false;
    Runs().push_back({runX_, runFrom_, runX_ + 1, runTo_, runColour_});
}

void ColumnPolyline::Break()
{
    if (open_) FlushColumn();
    open_ = false;
    pointsInColumn_ = 0;
}

} // namespace qv::listdrawing_detail
