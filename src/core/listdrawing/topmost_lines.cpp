#include "core/listdrawing/topmost_lines.hpp"

#include "core/parallel/parallel_parts.hpp"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

namespace qv::listdrawing_detail {

using Fill = platform::Canvas::ColourFill;

namespace {

// The rows of one column covered by later fills: sorted, disjoint, neither overlapping nor touching.
using Covered = std::vector<std::pair<int, int>>;

// The rows From..To - 1 of column X that Rows does not cover go to Out in Colour (with Out given);
// then Rows covers them too.
void Cover(Covered& Rows, int X, int From, int To, platform::TColor Colour, std::vector<Fill>* Out)
{
    if (From >= To) return;
    std::size_t lo = 0;
    while (lo < Rows.size() && Rows[lo].second < From)
        ++lo;
    int row = From;
    std::size_t hi = lo;
    for (; hi < Rows.size() && Rows[hi].first <= To; ++hi) {
        if (Out != nullptr && Rows[hi].first > row)
            Out->push_back({X, row, X + 1, std::min(Rows[hi].first, To), Colour});
        row = std::max(row, Rows[hi].second);
    }
    if (Out != nullptr && row < To) Out->push_back({X, row, X + 1, To, Colour});
    // Rows lo .. hi - 1 overlap or touch From..To: one run replaces them.
    if (lo == hi) {
        Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(lo), {From, To});
        return;
    }
    const std::pair<int, int> joined{std::min(From, Rows[lo].first), std::max(To, Rows[hi - 1].second)};
    Rows[lo] = joined;
    Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
               Rows.begin() + static_cast<std::ptrdiff_t>(hi));
}

} // namespace

std::size_t HeldLineCells::Add(std::vector<Fill> Fills)
{
    Prepare(Fills);
    return AddPrepared(std::move(Fills));
}

void HeldLineCells::Prepare(std::vector<Fill>& Fills)
{
    // One column each, none empty.
    bool oneColumn = true;
    for (const Fill& f : Fills)
        oneColumn = oneColumn && f.Right == f.Left + 1 && f.Bottom > f.Top;
    if (!oneColumn) {
        std::vector<Fill> columns;
        for (const Fill& f : Fills)
            if (f.Bottom > f.Top)
                for (int x = f.Left; x < f.Right; ++x)
                    columns.push_back({x, f.Top, x + 1, f.Bottom, f.Colour});
        Fills = std::move(columns);
    }
    if (Fills.empty()) return;
    // A line's fills come nearly in column order (a join may come before the run of the column to its
    // left): an insertion sort, stable, unless it has too much to move.
    const std::size_t n = Fills.size();
    std::size_t moves = 0;
    const std::size_t budget = 8 * n;
    for (std::size_t i = 1; i < n && moves <= budget; ++i) {
        const Fill c = Fills[i];
        std::size_t j = i;
        for (; j > 0 && Fills[j - 1].Left > c.Left; --j)
            Fills[j] = Fills[j - 1];
        Fills[j] = c;
        moves += i - j;
    }
    if (moves > budget)
        std::stable_sort(Fills.begin(), Fills.end(),
                         [](const Fill& a, const Fill& b) { return a.Left < b.Left; });
    // Neighbouring fills of one column and colour that overlap or touch are one (a run and the join
    // that meets it): the same pixels, whatever comes later.
    std::size_t kept = 0;
    for (std::size_t i = 1; i < n; ++i) {
        Fill& k = Fills[kept];
        const Fill& f = Fills[i];
        if (f.Left == k.Left && f.Colour == k.Colour && f.Top <= k.Bottom && f.Bottom >= k.Top) {
            k.Top = std::min(k.Top, f.Top);
            k.Bottom = std::max(k.Bottom, f.Bottom);
        } else {
            Fills[++kept] = f;
        }
    }
    Fills.resize(kept + 1);
}

std::size_t HeldLineCells::AddPrepared(std::vector<Fill> Fills)
{
    if (Fills.empty()) return NoLine;
    // The latest held line with the same fills (several lines of a chart may lie on one row: a level
    // line of many outputs); the columns held stay as they are.
    const auto same = [](const Fill& a, const Fill& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom &&
               a.Colour == b.Colour;
    };
    std::size_t dropped = NoLine;
    for (std::size_t j = lines_.size(); j-- > 0;) {
        const std::vector<Fill>& line = lines_[j];
        if (line.size() == Fills.size() && same(line.front(), Fills.front()) &&
            same(line.back(), Fills.back()) && std::equal(line.begin(), line.end(), Fills.begin(), same)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(j));
            dropped = j;
            break;
        }
    }
    const int left = Fills.front().Left, right = Fills.back().Left + 1;
    left_ = lines_.empty() ? left : std::min(left_, left);
    right_ = lines_.empty() ? right : std::max(right_, right);
    lines_.push_back(std::move(Fills));
    return dropped;
}

void HeldLineCells::Resolve(int From, int To, int Top, int Bottom, const std::vector<Written>& Writes,
                            std::vector<Fill>& Out) const
{
    From = std::max(From, left_);
    To = std::min(To, right_);
    if (lines_.empty() || From >= To || Top >= Bottom) return;
    const std::size_t lines = lines_.size();
    // Each line's first fill at or right of the column at hand, found when the line is first looked
    // at (a few rows settle after a few lines).
    constexpr std::size_t unknown = static_cast<std::size_t>(-1);
    std::vector<std::size_t> cursor(lines, unknown);
    const auto firstAtOrAfter = [&](std::size_t j, std::size_t from, int x) {
        const std::vector<Fill>& line = lines_[j];
        return static_cast<std::size_t>(std::lower_bound(line.begin() + static_cast<std::ptrdiff_t>(from),
                                                         line.end(), x,
                                                         [](const Fill& c, int at) { return c.Left < at; }) -
                                        line.begin());
    };
    // The rows each column's fills reach: once those are settled, the lines before are hidden there.
    // Worked out for all the rows of many columns (a few rows settle soon anyway).
    constexpr int fewRows = 64;
    // In 64 bits: the rows asked for may span the whole range of int.
    const bool reached = static_cast<std::int64_t>(Bottom) - Top > fewRows;
    std::vector<std::pair<int, int>> reach(static_cast<std::size_t>(To - From),
                                           reached ? std::pair{Bottom, Top} : std::pair{Top, Bottom});
    for (std::size_t j = 0; reached && j < lines; ++j) {
        const std::vector<Fill>& line = lines_[j];
        cursor[j] = firstAtOrAfter(j, 0, From);
        for (std::size_t k = cursor[j]; k < line.size() && line[k].Left < To; ++k) {
            std::pair<int, int>& r = reach[static_cast<std::size_t>(line[k].Left - From)];
            r.first = std::min(r.first, std::max(line[k].Top, Top));
            r.second = std::max(r.second, std::min(line[k].Bottom, Bottom));
        }
    }
    // The writes that reach these columns and rows, in the order written.
    std::vector<Written> writes;
    for (const Written& w : Writes)
        if (w.Left < To && w.Right > From && w.Top < Bottom && w.Bottom > Top) writes.push_back(w);
    Covered rows;
    for (int x = From; x < To; ++x) {
        const auto [top, bottom] = reach[static_cast<std::size_t>(x - From)];
        if (top >= bottom) continue;
        // From the last line back, each keeps the rows that no later line covers and that were not
        // written while it was held.
        rows.clear();
        auto w = writes.rbegin();
        for (std::size_t j = lines; j-- > 0;) {
            for (; w != writes.rend() && w->Lines > j; ++w)
                if (w->Left <= x && x < w->Right)
                    Cover(rows, x, std::max(w->Top, Top), std::min(w->Bottom, Bottom), 0, nullptr);
            const std::vector<Fill>& line = lines_[j];
            const auto end = line.size();
            std::size_t b = cursor[j];
            if (b == unknown)
                b = firstAtOrAfter(j, 0, x);
            else if (b < end && line[b].Left < x) // passed over when columns were settled early
                b = firstAtOrAfter(j, b, x);
            std::size_t e = b;
            while (e < end && line[e].Left == x)
                ++e;
            cursor[j] = e;
            for (std::size_t k = e; k-- > b;) {
                const Fill& c = line[k];
                Cover(rows, x, std::max(c.Top, Top), std::min(c.Bottom, Bottom), c.Colour, &Out);
            }
            // All the rows the column's fills reach are settled.
            if (rows.size() == 1 && rows[0].first <= top && rows[0].second >= bottom) break;
        }
    }
}

std::vector<Fill> TopmostLinePixels(const std::vector<Fill>& Lines)
{
    std::vector<Fill> out;
    HeldLineCells cells;
    cells.Add(Lines);
    constexpr int all = 1 << 30;
    cells.Resolve(cells.Left(), cells.Right(), -all, all, {}, out);
    return out;
}

void TopmostLines::Flush()
{
    if (cells_.Empty()) return;
    constexpr int all = 1 << 30;
    const int left = cells_.Left(), columns = cells_.Right() - left;
    // Many lines are settled, and their pixels written, in parts of the columns at once: the pixels of
    // different columns never overlap.
    constexpr int columnsAPart = 32;
    // More parts than threads, so that a thread held up elsewhere leaves little to wait for.
    const int parts =
        cells_.Lines() < 8 || ParallelPartsAvailable() == 1 ? 1 : std::max(columns / columnsAPart, 1);
    const auto from = [&](int p) { return left + static_cast<int>(static_cast<long>(columns) * p / parts); };
    if (parts == 1) {
        std::vector<Fill> out;
        cells_.Resolve(left, left + columns, -all, all, written_, out);
        cells_.Clear();
        written_.clear();
        canvas_->LinePixels(out);
        return;
    }
    // Each part writes its pixels as soon as it has settled them, straight into the pixels where it
    // may: the painter is then set as LinePixels leaves it, and put back when nothing was written
    // after all (as LinePixels leaves it without lines).
    QPainter& painter = canvas_->Painter();
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const QPainter::CompositionMode mode = painter.compositionMode();
    const platform::Canvas::PixelFills pixels = canvas_->LinePixelFills();
    std::vector<std::vector<Fill>> outs(pixels.Valid() ? 0 : static_cast<std::size_t>(parts));
    std::atomic<bool> written{false};
    RunParts(parts, [&](int p) {
        std::vector<Fill> own;
        std::vector<Fill>& out = pixels.Valid() ? own : outs[static_cast<std::size_t>(p)];
        cells_.Resolve(from(p), from(p + 1), -all, all, written_, out);
        if (out.empty()) return;
        written.store(true, std::memory_order_relaxed);
        if (pixels.Valid())
            for (const Fill& f : out)
                pixels.Fill(f);
    });
    cells_.Clear();
    written_.clear();
    if (!written.load()) {
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setCompositionMode(mode);
        return;
    }
    if (pixels.Valid()) return;
    std::vector<Fill> out;
    for (const std::vector<Fill>& o : outs)
        out.insert(out.end(), o.begin(), o.end());
    canvas_->LinePixels(out);
}

void TopmostLines::FlushInside(const TRect& R)
{
    if (cells_.Empty() || R.Right <= R.Left || R.Bottom <= R.Top) return;
    std::vector<Fill> out;
    // A few rows or columns: at once on this thread.
    cells_.Resolve(R.Left, R.Right, R.Top, R.Bottom, written_, out);
    // The rows inside R are written now; the lines held so far no longer write them.
    written_.push_back({R.Left, R.Top, R.Right, R.Bottom, cells_.Lines()});
    canvas_->LinePixels(out);
}

} // namespace qv::listdrawing_detail
