#pragma once
// One-pixel solid lines (Canvas::LinePixels fills: runs one column wide, or pixels) held back and
// written together so that each pixel is stored once. The fills are taken from the last drawn back;
// each keeps only the rows of its column that no later fill has covered, so every pixel gets the
// colour of the last line that sets it, as drawing the lines one after another leaves it. A chart
// of many lines that each cover most rows of most columns then costs one store per pixel instead of
// one per line and pixel.
//
// Whatever else draws among the lines (text, marks, wide or dashed lines) must see the lines drawn
// before it: Flush writes everything held, FlushInside only what lies inside a rectangle (enough
// before a drawing known to stay inside it).
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <utility>
#include <vector>

namespace qv::listdrawing_detail {

// The fills of Lines, in drawing order, reduced to disjoint one-column fills that set the same
// pixels in the same colours as Lines drawn one after another.
std::vector<platform::Canvas::ColourFill>
TopmostLinePixels(const std::vector<platform::Canvas::ColourFill>& Lines);

class TopmostLines
{
public:
    explicit TopmostLines(platform::Canvas& Canvas) : canvas_(&Canvas) {}
    ~TopmostLines() { Flush(); }
    TopmostLines(const TopmostLines&) = delete;
    TopmostLines& operator=(const TopmostLines&) = delete;

    // The next line's fills, after the ones held.
    void Add(const std::vector<platform::Canvas::ColourFill>& Fills);
    // Writes the held fills (the canvas's pen is left as it is).
    void Flush();
    // Writes the held fills' pixels inside R (Left..Right - 1, Top..Bottom - 1) and holds the rest.
    void FlushInside(const TRect& R);
    bool Empty() const { return held_ == 0; }

    // A held run of one column: rows Top..Bottom - 1.
    struct Run
    {
        int Top = 0, Bottom = 0;
        platform::TColor Colour = 0;
    };

    // Rows Top..Bottom - 1 written by FlushInside when the column held Seq runs: those runs no
    // longer write them.
    struct Written
    {
        int Top = 0, Bottom = 0, Seq = 0;
    };
    struct HeldColumn
    {
        std::vector<Run> Runs;     // in drawing order
        std::vector<Written> Done; // in the order written
    };

private:
    HeldColumn& Column(int X);
    platform::Canvas* canvas_;
    // The held runs by column (column X at X - left_): the order of runs in different columns never
    // matters.
    std::vector<HeldColumn> columns_;
    int left_ = 0;
    long held_ = 0;
    std::vector<std::pair<int, int>> covered_; // scratch of one column's resolution
};

} // namespace qv::listdrawing_detail
