#include "core/listdrawing/topmost_lines.hpp"

#include <algorithm>
#include <utility>

namespace qv::listdrawing_detail {

using Fill = platform::Canvas::ColourFill;

namespace {

// The rows of one column covered by later fills: sorted, disjoint, neither overlapping nor touching.
using Covered = std::vector<std::pair<int, int>>;

// The rows From..To - 1 of column X that Rows does not cover go to Out in Colour; then Rows covers
// them too.
void Cover(Covered& Rows, int X, int From, int To, platform::TColor Colour, std::vector<Fill>& Out)
{
    if (From >= To) return;
    std::size_t lo = 0;
    while (lo < Rows.size() && Rows[lo].second < From)
        ++lo;
    int row = From;
    std::size_t hi = lo;
    for (; hi < Rows.size() && Rows[hi].first <= To; ++hi) {
        if (Rows[hi].first > row) Out.push_back({X, row, X + 1, std::min(Rows[hi].first, To), Colour});
        row = std::max(row, Rows[hi].second);
    }
    if (row < To) Out.push_back({X, row, X + 1, To, Colour});
    // Rows lo .. hi - 1 overlap or touch From..To: one run replaces them.
    if (lo == hi) {
        Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(lo), {From, To});
        return;
    }
    const std::pair<int, int> joined{std::min(From, Rows[lo].first), std::max(To, Rows[hi - 1].second)};
    Rows[lo] = joined;
    Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(lo) + 1, Rows.begin() + static_cast<std::ptrdiff_t>(hi));
}

} // namespace

std::vector<Fill> TopmostLinePixels(const std::vector<Fill>& Lines)
{
    std::vector<Fill> out;
    if (Lines.empty()) return out;
    int left = Lines.front().Left, right = Lines.front().Right;
    for (const Fill& f : Lines) {
        left = std::min(left, f.Left);
        right = std::max(right, f.Right);
    }
    if (right <= left) return out;
    std::vector<Covered> columns(static_cast<std::size_t>(right - left));
    out.reserve(static_cast<std::size_t>(right - left) * 2);
    for (auto f = Lines.rbegin(); f != Lines.rend(); ++f)
        for (int x = f->Left; x < f->Right; ++x)
            Cover(columns[static_cast<std::size_t>(x - left)], x, f->Top, f->Bottom, f->Colour, out);
    return out;
}

void TopmostLines::Add(const std::vector<Fill>& Fills)
{
    held_.insert(held_.end(), Fills.begin(), Fills.end());
}

void TopmostLines::Flush()
{
    if (held_.empty()) return;
    canvas_->LinePixels(TopmostLinePixels(held_));
    held_.clear();
}

void TopmostLines::FlushInside(const TRect& R)
{
    if (held_.empty() || R.Right <= R.Left || R.Bottom <= R.Top) return;
    std::vector<Fill> inside, rest;
    rest.reserve(held_.size());
    for (const Fill& f : held_) {
        const int l = std::max(f.Left, R.Left), r = std::min(f.Right, R.Right);
        const int t = std::max(f.Top, R.Top), b = std::min(f.Bottom, R.Bottom);
        if (l >= r || t >= b) {
            rest.push_back(f);
            continue;
        }
        inside.push_back({l, t, r, b, f.Colour});
        // What lies outside R stays held, in the fill's place: the columns left and right of R, and
        // above and below it in R's columns.
        if (f.Left < l) rest.push_back({f.Left, f.Top, l, f.Bottom, f.Colour});
        if (f.Top < t) rest.push_back({l, f.Top, r, t, f.Colour});
        if (b < f.Bottom) rest.push_back({l, b, r, f.Bottom, f.Colour});
        if (r < f.Right) rest.push_back({r, f.Top, f.Right, f.Bottom, f.Colour});
    }
    canvas_->LinePixels(TopmostLinePixels(inside));
    held_ = std::move(rest);
}

} // namespace qv::listdrawing_detail
