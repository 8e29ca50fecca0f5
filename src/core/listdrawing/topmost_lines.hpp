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

// The held fills of lines in drawing order, each line's made one column wide and sorted by column
// (the order of a line's fills in one column kept), so that the fills of a column are found line by
// line.
class HeldLineCells
{
public:
    // Rows Top..Bottom - 1 of columns Left..Right - 1 written while the first Lines lines were held:
    // those lines no longer write them.
    struct Written
    {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        std::size_t Lines = 0;
    };

    // The next line's fills, after the ones held. A held line with the very same fills is hidden by
    // the new one wherever it sets a pixel: it is let go, and its number is given (else NoLine), so
    // that what counts the lines held before it may count one less.
    static constexpr std::size_t NoLine = static_cast<std::size_t>(-1);
    std::size_t Add(std::vector<platform::Canvas::ColourFill> Fills);
    // A line's fills made ready to be held (each one column wide, sorted by column, neighbours of a
    // column and colour that meet joined), on any thread: AddPrepared of them then holds the line as
    // Add of the fills as they were.
    static void Prepare(std::vector<platform::Canvas::ColourFill>& Fills);
    std::size_t AddPrepared(std::vector<platform::Canvas::ColourFill> Fills);
    void Clear() { lines_.clear(); }
    bool Empty() const { return lines_.empty(); }
    std::size_t Lines() const { return lines_.size(); }
    // The held columns Left()..Right() - 1.
    int Left() const { return left_; }
    int Right() const { return right_; }
    // The pixels of columns From..To - 1 within rows Top..Bottom - 1 that the held lines set, as
    // disjoint fills to Out in the colour of the last line that sets each, leaving out what
    // Writes says was written.
    void Resolve(int From, int To, int Top, int Bottom, const std::vector<Written>& Writes,
                 std::vector<platform::Canvas::ColourFill>& Out) const;

private:
    std::vector<std::vector<platform::Canvas::ColourFill>> lines_;
    int left_ = 0, right_ = 0;
};

class TopmostLines
{
public:
    explicit TopmostLines(platform::Canvas& Canvas) : canvas_(&Canvas) {}
    ~TopmostLines() { Flush(); }
    TopmostLines(const TopmostLines&) = delete;
    TopmostLines& operator=(const TopmostLines&) = delete;

    // The next line's fills, after the ones held.
    void Add(std::vector<platform::Canvas::ColourFill> Fills) { LetGo(cells_.Add(std::move(Fills))); }
    // The same with fills made ready by HeldLineCells::Prepare.
    void AddPrepared(std::vector<platform::Canvas::ColourFill> Fills)
    {
        LetGo(cells_.AddPrepared(std::move(Fills)));
    }
    // Writes the held fills (the canvas's pen is left as it is).
    void Flush();
    // Writes the held fills' pixels inside R (Left..Right - 1, Top..Bottom - 1) and holds the rest.
    void FlushInside(const TRect& R);
    bool Empty() const { return cells_.Empty(); }

private:
    // The writes after held line Line, let go, count one line less before them.
    void LetGo(std::size_t Line)
    {
        if (Line == HeldLineCells::NoLine) return;
        for (HeldLineCells::Written& w : written_)
            if (w.Lines > Line) --w.Lines;
    }
    platform::Canvas* canvas_;
    HeldLineCells cells_;
    std::vector<HeldLineCells::Written> written_;
};

} // namespace qv::listdrawing_detail
