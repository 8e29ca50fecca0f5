#pragma once
// A polyline drawn with the canvas's current pen that merges the segments falling into one pixel
// column: their union is one vertical run from the column's lowest to its highest point, so a
// list of a million points over two thousand columns costs about two thousand runs and the
// connecting segments. Every pixel of the plain segment by segment drawing is drawn; a run may add
// the end pixel of its column, which a segment leaves out as its end point.
#include "platform/canvas/canvas.hpp"

#include <vector>

namespace qv::listdrawing_detail {

// A point's row counted into its column's extremes: the highest (MinY) and lowest (MaxY) rows and how
// many points lie on each.
inline void CountColumnRow(int y, int& MinY, int& MinCount, int& MaxY, int& MaxCount)
{
    if (y < MinY) {
        MinY = y;
        MinCount = 0;
    }
    if (y > MaxY) {
        MaxY = y;
        MaxCount = 0;
    }
    MinCount += y == MinY;
    MaxCount += y == MaxY;
}

class ColumnPolyline
{
public:
    explicit ColumnPolyline(platform::Canvas& canvas) : canvas_(&canvas), pen_(canvas.pen) {}
    // Records the line instead of drawing it: with a plain one-pixel pen of the given colour its
    // pixels go to Out (as the canvas would draw them) and the last pen position to LastX, LastY;
    // a line that only a painter can draw sets NeedsPainter, and Out is then incomplete.
    ColumnPolyline(platform::TColor Colour, std::vector<platform::Canvas::ColourFill>& Out,
                   bool& NeedsPainter, int& LastX, int& LastY);
    ~ColumnPolyline();
    ColumnPolyline(const ColumnPolyline&) = delete;
    ColumnPolyline& operator=(const ColumnPolyline&) = delete;

    // The next point of the line; the first point after a break only places the pen.
    void Point(int x, int y);
    // Count more points in the column of the last point, given by their highest row (MinY) and
    // how many of them lie on it, their lowest row (MaxY) and its count, and the row of the last of
    // them: the same as their Point calls one by one, as only these tell (a count of 2 stands for
    // any count above 1).
    void MorePoints(int Count, int MinY, int MinCount, int MaxY, int MaxCount, int LastY);
    // Count more points in the column of the last point, given by the rows OthersTop..OthersBottom
    // that those of them before their last lie in (OthersTop > OthersBottom when Count is 1) and the
    // row of their last: the same as their Point calls one by one, as only these tell (whether the
    // last point is alone on the column's highest or lowest row).
    void MoreRows(int Count, int OthersTop, int OthersBottom, int LastY);
    // Ends the current line (a gap).
    void Break();

private:
    void FlushColumn();
    // The vertical line of column x from row Y1 to row Y2. With a plain one-pixel pen (solid, no pen
    // mode) the lines of one column that overlap or touch are drawn as one, and all of them together
    // when the line is done: the same pixels, each set once, whatever the order (the connecting lines
    // between them use the same pen).
    void ColumnRun(int x, int Y1, int Y2);
    void DrawPendingRun();
    // The line between the last point of one column and the first of the next: with a plain
    // one-pixel pen a step to the neighbouring column is kept as the rows it sets and drawn with the
    // runs; any other line is drawn at once.
    void Join(int X1, int Y1, int X2, int Y2);

    platform::Canvas* canvas_ = nullptr;
    platform::Pen pen_;
    std::vector<platform::Canvas::ColourFill>* out_ = nullptr;
    bool* needsPainter_ = nullptr;
    int *outX_ = nullptr, *outY_ = nullptr;
    void MoveTo(int x, int y);
    // A line that the runs cannot hold.
    void PainterLine(int X1, int Y1, int X2, int Y2);
    bool open_ = false;
    int x_ = 0, lastY_ = 0, minY_ = 0, maxY_ = 0;
    int pointsInColumn_ = 0;
    int minCount_ = 0, maxCount_ = 0; // points of the column at its lowest and highest row
    bool runPending_ = false;
    int runX_ = 0, runFrom_ = 0, runTo_ = 0;
    platform::TColor runColour_ = 0;
    std::vector<platform::Canvas::ColourFill> runs_; // drawn together at the end
    // Where the runs go: runs_, or the recorded line's Out (written as they come).
    std::vector<platform::Canvas::ColourFill>& Runs() { return out_ != nullptr ? *out_ : runs_; }
};

} // namespace qv::listdrawing_detail
