#include "core/listdrawing/topmost_lines.hpp"

#include <algorithm>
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

// The held runs of column X within rows Top..Bottom - 1, as disjoint fills to Out: from the last run
// back, each keeps the rows that no later run covers and that no earlier FlushInside wrote while it
// was held.
void ResolveColumn(int X, const TopmostLines::HeldColumn& C, int Top, int Bottom, Covered& Rows,
                   std::vector<Fill>& Out)
{
    Rows.clear();
    auto done = C.Done.rbegin();
    for (int j = static_cast<int>(C.Runs.size()) - 1; j >= 0; --j) {
        for (; done != C.Done.rend() && done->Seq > j; ++done)
            Cover(Rows, X, std::max(done->Top, Top), std::min(done->Bottom, Bottom), 0, nullptr);
        const TopmostLines::Run& r = C.Runs[static_cast<std::size_t>(j)];
        Cover(Rows, X, std::max(r.Top, Top), std::min(r.Bottom, Bottom), r.Colour, &Out);
        // All the rows asked for are settled.
        if (Rows.size() == 1 && Rows[0].first <= Top && Rows[0].second >= Bottom) return;
    }
}

} // namespace

std::vector<Fill> TopmostLinePixels(const std::vector<Fill>& Lines)
{
    std::vector<Fill> out;
    if (Lines.empty()) return out;
    int left = Lines.front().Left, right = Lines.front().Right, top = Lines.front().Top,
        bottom = Lines.front().Bottom;
    for (const Fill& f : Lines) {
        left = std::min(left, f.Left);
        right = std::max(right, f.Right);
        top = std::min(top, f.Top);
        bottom = std::max(bottom, f.Bottom);
    }
    if (right <= left) return out;
    std::vector<TopmostLines::HeldColumn> columns(static_cast<std::size_t>(right - left));
    for (const Fill& f : Lines)
        for (int x = f.Left; x < f.Right; ++x)
            columns[static_cast<std::size_t>(x - left)].Runs.push_back({f.Top, f.Bottom, f.Colour});
    Covered rows;
    for (int x = left; x < right; ++x)
        ResolveColumn(x, columns[static_cast<std::size_t>(x - left)], top, bottom, rows, out);
    return out;
}

TopmostLines::HeldColumn& TopmostLines::Column(int X)
{
    if (columns_.empty()) left_ = X;
    if (X < left_) {
        columns_.insert(columns_.begin(), static_cast<std::size_t>(left_ - X), HeldColumn{});
        left_ = X;
    }
    const auto i = static_cast<std::size_t>(X - left_);
    if (i >= columns_.size()) columns_.resize(i + 1);
    return columns_[i];
}

void TopmostLines::Add(const std::vector<Fill>& Fills)
{
    for (const Fill& f : Fills) {
        if (f.Bottom <= f.Top) continue;
        for (int x = f.Left; x < f.Right; ++x) {
            Column(x).Runs.push_back({f.Top, f.Bottom, f.Colour});
            ++held_;
        }
    }
}

void TopmostLines::Flush()
{
    if (held_ == 0) return;
    std::vector<Fill> out;
    constexpr int all = 1 << 30;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        HeldColumn& c = columns_[i];
        if (!c.Runs.empty()) ResolveColumn(left_ + static_cast<int>(i), c, -all, all, covered_, out);
        c.Runs.clear();
        c.Done.clear();
    }
    held_ = 0;
    canvas_->LinePixels(out);
}

void TopmostLines::FlushInside(const TRect& R)
{
    if (held_ == 0 || R.Right <= R.Left || R.Bottom <= R.Top) return;
    std::vector<Fill> out;
    const int from = std::max(R.Left, left_),
              to = std::min(R.Right, left_ + static_cast<int>(columns_.size()));
    for (int x = from; x < to; ++x) {
        HeldColumn& c = columns_[static_cast<std::size_t>(x - left_)];
        if (c.Runs.empty()) continue;
        // The rows inside R are written now; the runs held so far no longer write them.
        ResolveColumn(x, c, R.Top, R.Bottom, covered_, out);
        c.Done.push_back({R.Top, R.Bottom, static_cast<int>(c.Runs.size())});
    }
    canvas_->LinePixels(out);
}

} // namespace qv::listdrawing_detail
