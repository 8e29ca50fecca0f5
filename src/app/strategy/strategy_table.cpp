/*
 * Keeps the drawable elements of a strategy in a table of numbered slots, draws them on a canvas
 * and turns them into bytes and number pairs. A curve element holds its values twice, by bar of
 * the time grid and by price-bar position, and the Series argument picks one: 0 for the grid, 1
 * for the price positions. Drawing settles a value range first, then traces the curve through
 * block summaries and keeps the resulting pixels for the next repaint. Those caches are matched by
 * bounds and view, not by values, so CurvesChanged has to follow a change of values.
 */
#include "app/strategy/strategy_table.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int ProgressEvery = 1000;
// An inverted range stands for no value found yet: the first real value replaces both ends through
// min and max. If none comes, Low stays above High, which callers test with High > Low or hi >= lo
// before they scale by the range.
constexpr double RangeStartLow = 1e22, RangeStartHigh = -1e22;

// Cuts by bytes, not by characters, so StrategyNameLength limits the stored size of the name.
std::string CutName(std::string_view Text)
{
    return std::string(Text.substr(0, std::min(Text.size(), StrategyNameLength)));
}

void ReportProgress(const StrategyProgress& Progress, const std::string& Caption, int Record, int N)
{
    // Calls back at records 1000, 2000 and so on, so a curve of fewer than 1000 records reports
    // nothing. ValueToPixel serves here as a plain linear map of record 1..N to 0..100: record
    // 5000 of 10000 gives about 50.
    if (!Progress || Record % ProgressEvery != 0) return;
    Progress(Caption + "(" + std::to_string(ValueToPixel(0, 100, 1, N, Record)) + "%)");
}

// The bar whose moment T is (a thousandth of a grid step either side), -1 when T falls on none.
int BarOnGrid(const TFindDynamic& Fd, double T)
{
    const int bar = Fd.ScaleIndexOfT(T);
    if (bar < 1 || bar > GlobalBarCount) return -1;
    // With 101 bars over 100 days the step is one day, so T may miss the bar by 0.001 day. With a
    // single bar the step is 0 and only an exact match counts.
    const double step = GlobalBarCount > 1 ? (Fd.TMax - Fd.TMin) / (GlobalBarCount - 1) : 0.0;
    return std::abs(Fd.TOfIndex(bar) - T) <= std::abs(step) * 1e-3 ? bar : -1;
}

// The price-bar positions of the series (the count of its bar moments) and their room.
int PricePositions(const TFindDynamic* Fd)
{
    return Fd ? Fd->TimeSet.BarTimes.Count() : 0;
}

// First..Last may reach beyond the curve, as it is clipped to Lo..Hi. Empty values are passed
// over, and a stretch without any value leaves the inverted start range in Low and High.
void MinMaxOver(const TDArray& Curve, int First, int Last, double& Low, double& High)
{
    Low = RangeStartLow;
    High = RangeStartHigh;
    for (int i = std::max(First, Curve.Lo); i <= std::min(Last, Curve.Hi); ++i) {
        const double v = Curve.GetValue(i);
        if (IsEmptyValue(v)) continue;
        Low = std::min(Low, v);
        High = std::max(High, v);
    }
}

} // namespace

// Block summaries of a curve for its drawing and ranges: for blocks of 16, 256, 4096 and 65536 bars the
// lowest and highest value and whether a bar of the block has none, so that a pixel column of a
// million-bar curve is summed up from a few blocks.
class TCurveSummary
{
public:
    explicit TCurveSummary(const TDArray& Curve) : lo_(Curve.Lo), hi_(Curve.Hi)
    {
        // Counted in 64 bits so that the difference of the bounds cannot overflow. A curve with Hi
        // below Lo has no bars and gets no blocks.
        const std::int64_t n = std::max<std::int64_t>(0, static_cast<std::int64_t>(hi_) - lo_ + 1);
        for (int level = 0; level < Levels; ++level) {
            const std::int64_t size = BlockSize(level);
            Level& l = levels_[static_cast<std::size_t>(level)];
            // Rounded up, so the last block may be partial: 40 bars make three blocks of 16, the
            // last holding 8. Its missing bars are not marked as a gap, which is harmless because
            // Range and TraceCurveSegments read only blocks that lie wholly inside the curve.
            const auto blocks = static_cast<std::size_t>((n + size - 1) / size);
            l.Min.assign(blocks, RangeStartLow);
            l.Max.assign(blocks, RangeStartHigh);
            l.Gap.assign(blocks, 0);
        }
        Level& first = levels_[0];
        for (std::int64_t k = 0; k < n; ++k) {
            const double v = Curve.GetValue(static_cast<std::int32_t>(lo_ + k));
            const auto b = static_cast<std::size_t>(k / BlockSize(0));
            if (IsEmptyValue(v)) {
                first.Gap[b] = 1;
                continue;
            }
            first.Min[b] = std::min(first.Min[b], v);
            first.Max[b] = std::max(first.Max[b], v);
        }
        // Each coarser level is folded from the finished level below it, 16 blocks into one, so
        // the curve itself is read only once. The levels have to be built in rising order.
        for (int level = 1; level < Levels; ++level) {
            const Level& below = levels_[static_cast<std::size_t>(level - 1)];
            Level& l = levels_[static_cast<std::size_t>(level)];
            for (std::size_t b = 0; b < below.Min.size(); ++b) {
                const std::size_t up = b / Fan;
                l.Min[up] = std::min(l.Min[up], below.Min[b]);
                l.Max[up] = std::max(l.Max[up], below.Max[b]);
                l.Gap[up] |= below.Gap[b];
            }
        }
    }

    // Over bars A..B (clipped to the curve): the lowest and highest value (1e22 and -1e22 without any)
    // and whether a bar there has none.
    void Range(const TDArray& Curve, std::int64_t A, std::int64_t B, double& Low, double& High,
               bool& Gap) const
    {
        Low = RangeStartLow;
        High = RangeStartHigh;
        Gap = false;
        // From here A and B count from the curve's first bar, because the blocks start there and
        // not at bar 0. A stretch wholly outside the curve ends with A above B and leaves the
        // inverted range.
        A = std::max<std::int64_t>(A, lo_) - lo_;
        B = std::min<std::int64_t>(B, hi_) - lo_;
        while (A <= B) {
            // Takes the largest block that starts at A and ends by B. For offsets 10..300 that is
            // bars 10..15 singly, fifteen blocks of 16 up to 255, two more up to 287, then bars
            // 288..300 singly: 36 reads instead of 291.
            int level = Levels - 1;
            while (level > 0 && (A % BlockSize(level) != 0 || A + BlockSize(level) - 1 > B))
                --level;
            // The search above also stops at level 0 without having tested it, so the finest block
            // is checked here. If it does not fit either, one bar is read from the curve and the
            // search starts again at the next bar.
            if (A % BlockSize(level) != 0 || A + BlockSize(level) - 1 > B) {
                const double v = Curve.GetValue(static_cast<std::int32_t>(lo_ + A));
                if (IsEmptyValue(v)) {
                    Gap = true;
                } else {
                    Low = std::min(Low, v);
                    High = std::max(High, v);
                }
                ++A;
                continue;
            }
            const Level& l = levels_[static_cast<std::size_t>(level)];
            const auto b = static_cast<std::size_t>(A / BlockSize(level));
            Low = std::min(Low, l.Min[b]);
            High = std::max(High, l.Max[b]);
            Gap = Gap || l.Gap[b] != 0;
            A += BlockSize(level);
        }
    }

    // Compares the bounds only. A summary of a curve whose values changed in place still fits, so
    // its owner has to drop it.
    bool Fits(const TDArray& Curve) const { return Curve.Lo == lo_ && Curve.Hi == hi_; }

    // The blocks of the finest level: block b holds bars Lo + 16 b .. Lo + 16 b + 15.
    static constexpr std::int64_t FineBlock = 16;
    std::int32_t Lo() const { return lo_; }
    // Block b of the next level holds the fine blocks 16 b .. 16 b + 15.
    static constexpr std::int64_t BlocksPerCoarse = 16;
    void FineRange(std::size_t Block, double& Low, double& High, bool& Gap, int LevelNo = 0) const
    {
        const Level& l = levels_[static_cast<std::size_t>(LevelNo)];
        Low = l.Min[Block];
        High = l.Max[Block];
        Gap = l.Gap[Block] != 0;
    }

private:
    static constexpr int Levels = 4;
    static constexpr std::int64_t Fan = 16;
    // Level 0 has 16 bars to a block and each further level 16 times as many: 16, 256, 4096,
    // 65536.
    static constexpr std::int64_t BlockSize(int Level)
    {
        std::int64_t size = 16;
        for (int i = 0; i < Level; ++i)
            size *= Fan;
        return size;
    }
    struct Level
    {
        std::vector<double> Min, Max;
        std::vector<std::uint8_t> Gap;
    };
    std::array<Level, Levels> levels_;
    std::int32_t lo_, hi_;
};

namespace {

// The curve's segments between neighbours that both have a value, bars First..Last across Rect, Low..High
// from the bottom to the top, into Line (which merges the segments of one pixel column into one vertical
// run); with a summary a column without an empty bar is summed up from its blocks, so a curve of a
// million bars costs about one run per column. Nothing unless High is above Low.
void TraceCurveSegments(listdrawing_detail::ColumnPolyline& line, const TRect& Rect, const TDArray& Curve,
                        int First, int Last, double Low, double High, double Offset,
                        const TCurveSummary* Summary)
{
    // Also keeps both divisions below from dividing by zero. Written as a negation, the test turns
    // away a NaN limit as well.
    if (!(High > Low) || Last <= First) return;
    const double xScale = static_cast<double>(Rect.Right - Rect.Left) / (Last - First);
    // Negative for an upright rectangle, since rows grow downwards: Low lands on Rect.Bottom and
    // High on Rect.Top.
    const double yScale = (Rect.Top - Rect.Bottom) / (High - Low);
    auto xOf = [&](std::int64_t i) { return static_cast<int>(Round(Rect.Left + (i - First) * xScale)); };
    auto yOf = [&](double v) { return static_cast<int>(Round(Rect.Bottom + (v + Offset - Low) * yScale)); };
    const std::int64_t from = std::max(First, Curve.Lo), to = std::min(Last, Curve.Hi);
    // Draws bar by bar. An empty bar breaks the line, so its two neighbours are not joined across
    // it.
    auto plain = [&](std::int64_t a, std::int64_t b) {
        for (std::int64_t i = a; i <= b; ++i) {
            const double v = Curve.GetValue(static_cast<std::int32_t>(i));
            if (IsEmptyValue(v))
                line.Break();
            else
                line.Point(xOf(i), yOf(v));
        }
    };
    // Blocks pay only with more than 64 bars to a column, which is at least four blocks of 16;
    // below that each bar is drawn. The test for a scale near zero protects blockOfColumn, which
    // divides by xScale.
    if (!Summary || xScale >= 1.0 / 64 || std::abs(xScale) < 1e-12) {
        plain(from, to);
        return;
    }
    // A column gathers whole blocks of 16 bars (each block goes to the column of its first bar); blocks
    // with an empty bar and the partial blocks at the ends are drawn bar by bar.
    const std::int64_t block = TCurveSummary::FineBlock, lo = Summary->Lo();
    // The first whole block is rounded up and the last rounded down. With lo 1, from 20 and to
    // 1000, b0 is 2 (it starts at bar 33) and b1 is 61 (it ends at bar 992). Bars 20..32 and
    // 993..1000 are then drawn singly by the two plain calls around the loop.
    std::int64_t b0 = (from - lo + block - 1) / block, b1 = (to - lo + 1) / block - 1;
    if (b1 < b0) {
        plain(from, to);
        return;
    }
    plain(from, lo + b0 * block - 1);
    // Block b starts at bar lo + 16 b, in column Left + (lo + 16 b - First) xScale rounded; the blocks of
    // one column are those from the first whose start rounds to it.
    auto blockOfColumn = [&](int X) {
        // The first block whose start lies at or after the column's left edge (X - 0.5).
        const double bar = First + (X - 0.5 - Rect.Left) / xScale;
        return static_cast<std::int64_t>(std::ceil((bar - lo) / block));
    };
    std::int64_t b = b0;
    while (b <= b1) {
        const int x = xOf(lo + b * block);
        // The division only estimates the column's last block, and its rounding may differ from
        // that of xOf. The two loops below move the end until xOf itself agrees, so no block is
        // drawn in a neighbouring column.
        std::int64_t end = std::min(b1, blockOfColumn(x + 1) - 1);
        while (end > b && xOf(lo + end * block) != x)
            --end;
        while (end < b1 && xOf(lo + (end + 1) * block) == x)
            ++end;
        // The range of the column's bars before its last (the blocks before the last block, then that
        // block's bars but its last), which tells whether the last point is alone on the column's
        // highest or lowest row.
        double low = RangeStartLow, high = RangeStartHigh;
        bool gap = false;
        for (std::int64_t k = b; k < end;) {
            double l = 0, h = 0;
            bool g = false;
            const std::int64_t fan = TCurveSummary::BlocksPerCoarse;
            // Where 16 fine blocks in a row lie before the last one, their coarse block of 256
            // bars is read instead. The index k / fan is right because both levels count from the
            // curve's first bar.
            if (k % fan == 0 && k + fan - 1 < end) {
                Summary->FineRange(static_cast<std::size_t>(k / fan), l, h, g, 1);
                k += fan;
            } else {
                Summary->FineRange(static_cast<std::size_t>(k), l, h, g);
                ++k;
            }
            low = std::min(low, l);
            high = std::max(high, h);
            gap = gap || g;
        }
        {
            // Only the gap mark of the last block is used. Its lowest and highest value would
            // include the column's last bar, which has to stay out of low and high.
            double l = 0, h = 0;
            bool g = false;
            Summary->FineRange(static_cast<std::size_t>(end), l, h, g);
            gap = gap || g;
        }
        const std::int64_t first = lo + b * block, last = lo + (end + 1) * block - 1;
        // An empty bar somewhere in the column needs the line broken at the right place, which a
        // summed range cannot tell, so the whole column is drawn bar by bar.
        if (gap) {
            plain(first, last);
        } else {
            // Reads the first 15 bars of the last block from the curve, leaving out its last bar.
            // No test for empty values is needed, since gap has ruled them out.
            for (std::int64_t i = lo + end * block; i < last; ++i) {
                const double v = Curve.GetValue(static_cast<std::int32_t>(i));
                low = std::min(low, v);
                high = std::max(high, v);
            }
            const int a = yOf(high), c = yOf(low);
            // The first bar is given as an ordinary point, which joins the column to the one
            // before. The rest follow as one step: their count, the rows they span and the row of
            // the last bar, where the next column carries on. For four blocks that is one point
            // and 63 more.
            line.Point(x, yOf(Curve.GetValue(static_cast<std::int32_t>(first))));
            line.MoreRows(static_cast<int>(last - first), std::min(a, c), std::max(a, c),
                          yOf(Curve.GetValue(static_cast<std::int32_t>(last))));
        }
        b = end + 1;
    }
    plain(lo + (b1 + 1) * block, to);
}

// The conditions under which a line can be kept as filled pixels: a dashed or wider pen covers
// other pixels, and in a mode other than Copy it may matter how often a pixel is drawn. A width of
// 0 counts as one pixel.
bool PlainOnePixelPen(const platform::Pen& Pen)
{
    return Pen.Width <= 1 && Pen.Style == platform::PenStyle::Solid && Pen.Mode == platform::PenMode::Copy;
}

// The one-pixel lines of one colour as the fewest runs: the overlapping and touching runs of a column
// become one (all are one pixel wide and of one colour, so their order does not matter).
void MergeColumnRuns(std::vector<platform::Canvas::ColourFill>& Runs)
{
    using Fill = platform::Canvas::ColourFill;
    const auto before = [](const Fill& a, const Fill& b) {
        return a.Left != b.Left ? a.Left < b.Left : a.Top < b.Top;
    };
    // A line's runs come column by column, a join at most a few places early: sorted by insertion,
    // unless that takes many moves.
    std::size_t moves = 0;
    // The limit of eight moves a run is tested between insertions, so a badly ordered list stops
    // early with all its runs still present. The std::sort below then finishes the order, which
    // avoids quadratic time on a long line.
    for (std::size_t i = 1; i < Runs.size() && moves <= 8 * Runs.size(); ++i) {
        const Fill f = Runs[i];
        std::size_t j = i;
        for (; j > 0 && before(f, Runs[j - 1]); --j, ++moves)
            Runs[j] = Runs[j - 1];
        Runs[j] = f;
    }
    if (moves > 8 * Runs.size()) std::sort(Runs.begin(), Runs.end(), before);
    std::size_t kept = 0;
    for (const Fill& f : Runs) {
        // Empty runs are dropped first, as they would otherwise be kept as entries without a
        // pixel.
        if (f.Right <= f.Left || f.Bottom <= f.Top) continue;
        if (kept > 0) {
            Fill& last = Runs[kept - 1];
            // Bottom is exclusive, so runs that merely touch join too: rows 3 to 7 and 7 to 10
            // become 3 to 10. Comparing Left alone is enough because the runs are one pixel wide.
            if (last.Left == f.Left && f.Top <= last.Bottom) {
                last.Bottom = std::max(last.Bottom, f.Bottom);
                continue;
            }
        }
        // Packs the list in place: kept never passes the run being read, so a run is not
        // overwritten before its turn.
        Runs[kept++] = f;
    }
    Runs.resize(kept);
}

} // namespace

// The pixels of a curve's last drawing with a plain one-pixel pen and what they were drawn for; a
// repaint of the same view with the same scale and colour sets them again without reading the curve.
struct TKeptCurveDrawing
{
    TRect Rect{};
    int First = 0, Last = 0, CurveLo = 0, CurveHi = -1;
    double Low = 0, High = 0, Offset = 0;
    platform::TColor Colour = 0;
    std::vector<platform::Canvas::ColourFill> Runs;
    // Where the pen stood after the drawing was recorded; a repaint moves the canvas pen there, so
    // that it ends as if the line had been drawn.
    int PenX = 0, PenY = 0;
    bool Fits(const TRect& R, const TDArray& Curve, int F, int L, double Lo, double Hi, double O,
              platform::TColor C) const
    {
        // The limits are compared exactly, so any change of scale, however small, draws anew. Of
        // the curve only the bounds are compared, so a change of its values has to clear the kept
        // drawings.
        return R.Left == Rect.Left && R.Top == Rect.Top && R.Right == Rect.Right && R.Bottom == Rect.Bottom &&
               F == First && L == Last && Curve.Lo == CurveLo && Curve.Hi == CurveHi && Lo == Low &&
               Hi == High && O == Offset && C == Colour;
    }
};

namespace {

// The curve's segments (TraceCurveSegments) with the canvas's pen. With a plain one-pixel pen and Kept
// the pixels are recorded, merged per column and kept there for the next drawings of the same view
// (the last two views drawn); other pens draw at once.
void DrawCurveSegments(platform::Canvas& Canvas, const TRect& Rect, const TDArray& Curve, int First, int Last,
                       double Low, double High, double Offset = 0, const TCurveSummary* Summary = nullptr,
                       TKeptCurveDrawings* Kept = nullptr)
{
    if (!(High > Low) || Last <= First) return;
    const platform::TColor colour = Canvas.pen.Color;
    if (Kept && PlainOnePixelPen(Canvas.pen)) {
        TKeptCurveDrawings& kept = *Kept;
        auto fits = [&](const std::shared_ptr<TKeptCurveDrawing>& d) {
            return d && d->Fits(Rect, Curve, First, Last, Low, High, Offset, colour);
        };
        // Brings a match to the front, so that place 1 holds the view used longer ago, which is
        // the one given up when a new drawing is stored. Two views drawn in turn therefore both
        // stay kept.
        if (!fits(kept[0]) && fits(kept[1])) std::swap(kept[0], kept[1]);
        if (!fits(kept[0])) {
            auto drawing = std::make_shared<TKeptCurveDrawing>();
            bool needsPainter = false;
            int penX = Canvas.PenPos().x(), penY = Canvas.PenPos().y();
            {
                // The polyline writes into drawing->Runs by reference. The inner block ends its
                // life before the runs are merged and moved, so nothing can still be added to them
                // afterwards.
                listdrawing_detail::ColumnPolyline line(colour, drawing->Runs, needsPainter, penX, penY);
                TraceCurveSegments(line, Rect, Curve, First, Last, Low, High, Offset, Summary);
            }
            // When the polyline reports that pixel runs will not do, the recording is thrown away,
            // both kept views stay as they were, and the curve is traced again directly on the
            // canvas below.
            if (!needsPainter) {
                drawing->Rect = Rect;
                drawing->First = First;
                drawing->Last = Last;
                drawing->CurveLo = Curve.Lo;
                drawing->CurveHi = Curve.Hi;
                drawing->Low = Low;
                drawing->High = High;
                drawing->Offset = Offset;
                drawing->Colour = colour;
                drawing->PenX = penX;
                drawing->PenY = penY;
                MergeColumnRuns(drawing->Runs);
                drawing->Runs.shrink_to_fit();
                kept[1] = std::move(kept[0]);
                kept[0] = std::move(drawing);
            }
        }
        // Asked again because the recording above may have been discarded. A hit here is either an
        // older drawing or the one just stored, and both are painted the same way.
        if (fits(kept[0])) {
            Canvas.LinePixels(kept[0]->Runs);
            Canvas.MoveTo(kept[0]->PenX, kept[0]->PenY);
            return;
        }
    }
    listdrawing_detail::ColumnPolyline line(Canvas);
    TraceCurveSegments(line, Rect, Curve, First, Last, Low, High, Offset, Summary);
}

void ResetPen(platform::Canvas& Canvas)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

} // namespace

// ---- the base ----

TStrategyElement::TStrategyElement(TFindDynamic* Fd, std::string_view NewName, int Slot)
    : Name(CutName(NewName)), FindDynamic(Fd), ScaleSlot(Slot)
{
}

// The base draws and saves nothing, so an element type overrides only what it supports.
void TStrategyElement::Draw(platform::Canvas&, const TRect&, int) {}
void TStrategyElement::DrawRange(platform::Canvas&, const TRect&, int, int, int) {}
void TStrategyElement::SaveToStream(std::vector<std::uint8_t>&) const {}

void TStrategyElement::SetName(std::string_view Text)
{
    Name = CutName(Text);
}

// Sets the style as well as colour and width, since an element drawn earlier may have left the pen
// dashed. The pen's mode is left as it is.
void TStrategyElement::TakePen(platform::Canvas& Canvas) const
{
    Canvas.pen.Color = Color;
    Canvas.pen.Width = Width;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

// ---- TCurveElement ----

TCurveElement::TCurveElement(TFindDynamic* Fd, std::string_view NewName, int Slot)
    : TStrategyElement(Fd, NewName, Slot), AstroCurve(1, GlobalBarCount),
      PriceCurve(0, PricePositions(Fd) - 1 + 10)
{
    // Bars without a value must read as empty and not as 0, which would be drawn as a real value.
    // PriceCurve has ten positions more than there are bar moments: 100 moments give 0..109, and
    // without a TFindDynamic it is 0..9.
    AstroCurve.Fill(EmptyValue);
    PriceCurve.Fill(EmptyValue);
}

// Gives each price position the value of the grid bar found for its moment. Positions with an
// empty moment, or with no bar at 1 or above, keep what they held. A band's price curve is used
// without a test, so it must exist whenever the band's own curve does.
void TCurveElement::ResamplePriceCurves()
{
    if (!FindDynamic) return;
    const TOrvuDoubleList& times = FindDynamic->TimeSet.BarTimes;
    for (int j = 0; j < times.Count(); ++j) {
        const double t = times.GetItem(j);
        if (IsEmptyValue(t)) continue;
        const int bar = FindDynamic->IndexOfT(t);
        if (bar < 1) continue;
        PriceCurve.SetValue(j, AstroCurve.GetValue(bar));
        if (Band1Curve) Band1PriceCurve->SetValue(j, Band1Curve->GetValue(bar));
        if (Band2Curve) Band2PriceCurve->SetValue(j, Band2Curve->GetValue(bar));
    }
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromCurve(TFindDynamic* Fd,
                                                              const std::vector<float>& Values,
                                                              std::string_view Name, int ScaleSlot,
                                                              const std::vector<float>* Band1,
                                                              const std::vector<float>* Band2)
{
    auto e = std::make_unique<TCurveElement>(Fd, Name, ScaleSlot);
    const int n = GlobalBarCount;
    auto fill = [n](TDArray& Curve, const std::vector<float>& From) {
        // Values count from 0 and bars from 1, so Values[0] belongs to bar 1. A short vector
        // leaves the remaining bars empty, and values beyond the bar count are ignored.
        for (int i = 1; i <= n && static_cast<std::size_t>(i - 1) < From.size(); ++i)
            Curve.SetValue(i, From[static_cast<std::size_t>(i - 1)]);
    };
    fill(e->AstroCurve, Values);
    auto band = [&](const std::vector<float>* From, std::unique_ptr<TDArray>& Curve,
                    std::unique_ptr<TDArray>& PriceBand) {
        if (!From) return;
        Curve = std::make_unique<TDArray>(1, n);
        Curve->Fill(EmptyValue);
        fill(*Curve, *From);
        PriceBand = std::make_unique<TDArray>(e->PriceCurve.Lo, e->PriceCurve.Hi);
        PriceBand->Fill(EmptyValue);
    };
    band(Band1, e->Band1Curve, e->Band1PriceCurve);
    band(Band2, e->Band2Curve, e->Band2PriceCurve);
    // Has to come after both bands are set up, since it fills their price curves together with the
    // main one.
    e->ResamplePriceCurves();
    return e;
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromBars(TFindDynamic* Fd, const std::vector<float>& Bars,
                                                             std::string_view Name, int ScaleSlot)
{
    // Here element i belongs to bar i, so element 0 is dropped before CreateFromCurve, which
    // expects bar 1 first. An empty vector has nothing to drop and gives an empty curve.
    const std::vector<float> values(Bars.begin() + (Bars.empty() ? 0 : 1), Bars.end());
    return CreateFromCurve(Fd, values, Name, ScaleSlot);
}

std::unique_ptr<TCurveElement> TCurveElement::Create(TFindDynamic* Fd, const TDArray& Source,
                                                     std::string_view Name, int ScaleSlot)
{
    auto e = std::make_unique<TCurveElement>(Fd, Name, ScaleSlot);
    for (int i = 1; i <= GlobalBarCount; ++i)
        e->AstroCurve.SetValue(i, Source.GetValue(i));
    e->ResamplePriceCurves();
    return e;
}

void TCurveElement::WriteCurveFile(std::vector<std::uint8_t>& Stream, const StrategyProgress& Progress,
                                   const std::string& Caption) const
{
    // The bars start at 1, so Hi is also their number. The records run over all of them, with
    // empty bars written as EmptyValue, so a record's place still tells its bar.
    const int n = AstroCurve.Hi >= AstroCurve.Lo ? AstroCurve.Hi : 0;
    // Filling with zeros also clears the rest of the name field and any header byte that is not
    // written below.
    Stream.assign(CurveFileHeaderBytes + CurveFileRecordBytes * static_cast<std::size_t>(n), 0);
    std::uint8_t* out = Stream.data();
    // The name is stored with its length in the first byte, which leaves one byte less of the
    // field for the text.
    const std::size_t length = std::min(Name.size(), CurveFileNameField - 1);
    out[0] = static_cast<std::uint8_t>(length);
    std::copy_n(Name.begin(), length, out + 1);
    PutInt32LE(static_cast<std::int32_t>(Color), out + 151);
    PutInt32LE(Width, out + 155);
    PutInt32LE(ScaleSlot, out + 159);
    PutInt32LE(n, out + 163);
    std::uint8_t* record = out + CurveFileHeaderBytes;
    for (int i = 1; i <= n; ++i, record += CurveFileRecordBytes) {
        PutDoubleLE(FindDynamic ? FindDynamic->TOfIndex(i) : 0.0, record);
        PutDoubleLE(AstroCurve.GetValue(i), record + 8);
        ReportProgress(Progress, Caption, i, n);
    }
}

void TCurveElement::SaveToStream(std::vector<std::uint8_t>& Stream) const
{
    WriteCurveFile(Stream, {}, {});
}

void TCurveElement::SaveToFile(const std::string& FileName, const StrategyProgress& Progress,
                               const std::string& Caption) const
{
    std::vector<std::uint8_t> bytes;
    // The whole file is built in memory before anything is written, so the progress calls cover
    // the building and not the writing to disk.
    WriteCurveFile(bytes, Progress, Caption);
    platform::SaveFileAtomically(FileName,
                                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromBytes(TFindDynamic* Fd, std::string_view Bytes,
                                                              std::string* Error,
                                                              const StrategyProgress& Progress,
                                                              const std::string& Caption)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(Bytes.data());
    // The header is read only once the size covers it; shorter input gets a count of -1, which the
    // check below rejects together with an overlong name.
    const std::size_t length = Bytes.size() >= CurveFileHeaderBytes ? in[0] : 0;
    const std::int32_t n = Bytes.size() >= CurveFileHeaderBytes ? GetInt32LE(in + 163) : -1;
    if (Bytes.size() < CurveFileHeaderBytes || length > CurveFileNameField - 1 || n < 0) {
        if (Error) *Error = DamagedCurveFileMessage;
        return nullptr;
    }
    auto e = std::make_unique<TCurveElement>(
        Fd, std::string_view(reinterpret_cast<const char*>(in + 1), length), GetInt32LE(in + 159));
    e->Color = static_cast<std::uint32_t>(GetInt32LE(in + 151));
    e->Width = GetInt32LE(in + 155);
    // The loop is bound by the bytes present as well as by the stated count: a header promising
    // 1000 records with bytes for 600 yields 600. A cut-off record at the end is ignored.
    const std::size_t whole = (Bytes.size() - CurveFileHeaderBytes) / CurveFileRecordBytes;
    const int records = static_cast<int>(std::min<std::size_t>(whole, static_cast<std::size_t>(n)));
    const std::uint8_t* record = in + CurveFileHeaderBytes;
    for (int i = 1; i <= records; ++i, record += CurveFileRecordBytes) {
        const double t = GetDoubleLE(record);
        const double v = GetDoubleLE(record + 8);
        if (Fd) {
            // Records are placed by their moment, not by their number, so a file saved on another
            // grid fills only the bars whose moments coincide. The price position is the nearest
            // one instead; when several records fall on it, the last one stays. Without Fd both
            // curves stay empty.
            const int bar = BarOnGrid(*Fd, t);
            if (bar > 0) e->AstroCurve.SetValue(bar, v);
            if (t >= Fd->TMin && t <= Fd->TMax && Fd->TimeSet.BarTimes.Count() > 0)
                e->PriceCurve.SetValue(Fd->TimeSet.NearestTimeIndex(0, t), v);
        }
        ReportProgress(Progress, Caption, i, n);
    }
    return e;
}

std::unique_ptr<TCurveElement> TCurveElement::CreateFromFile(TFindDynamic* Fd, const std::string& FileName,
                                                             std::string* Error,
                                                             const StrategyProgress& Progress,
                                                             const std::string& Caption)
{
    const auto bytes = platform::ReadFileBytes(FileName);
    // There are two ways to fail: an unreadable file throws, while damaged contents return null
    // with the message in Error. Callers have to handle both.
    if (!bytes) throw platform::FileError("Cannot open file " + FileName);
    return CreateFromBytes(Fd, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                           Error, Progress, Caption);
}

// Equal Min and Max mean no fixed range, and Draw then takes the curve's own. The range and the
// offset act on Draw only, as DrawRange works from the scale slot and passes an offset of 0.
void TCurveElement::SetDrawRange(double Min, double Max, double NewOffset)
{
    FixedMin = Min;
    FixedMax = Max;
    Offset = NewOffset;
}

const TCurveSummary* TCurveElement::SummaryOf(const TDArray& Curve) const
{
    // Tells the curves apart by address: anything but AstroCurve shares the price summary, so only
    // this element's two curves may be passed. The summary is built at first use, and the pointer
    // holds until CurvesChanged or a change of bounds replaces it.
    std::shared_ptr<TCurveSummary>& held = &Curve == &AstroCurve ? astroSummary_ : priceSummary_;
    if (!held || !held->Fits(Curve)) held = std::make_shared<TCurveSummary>(Curve);
    return held.get();
}

// Needed after values are changed in place. The summaries and kept pixels would still match by
// bounds and view, and the old curve would go on being drawn.
void TCurveElement::CurvesChanged()
{
    astroSummary_.reset();
    priceSummary_.reset();
    kept_ = {};
}

void TCurveElement::ValueRange(int Series, int First, int Last, double& Low, double& High) const
{
    const TDArray& curve = Series == 0 ? AstroCurve : PriceCurve;
    bool gap = false;
    SummaryOf(curve)->Range(curve, First, Last, Low, High, gap);
}

void TCurveElement::Draw(platform::Canvas& Canvas, const TRect& Rect, int Series)
{
    TDArray* curve = Series == 0 ? &AstroCurve : Series == 1 ? &PriceCurve : nullptr;
    if (!curve) return;
    TakePen(Canvas);
    double low = FixedMin, high = FixedMax;
    // Over a curve without values this gives the inverted range, and DrawCurveSegments then draws
    // nothing.
    if (FixedMin == FixedMax) ValueRange(Series, curve->Lo, curve->Hi, low, high);
    DrawCurveSegments(Canvas, Rect, *curve, curve->Lo, curve->Hi, low, high, Offset, SummaryOf(*curve),
                      &kept_[static_cast<std::size_t>(KeptWhole + Series)]);
}

void TCurveElement::DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                              int Series)
{
    if (Series != 0 && Series != 1) return;
    TDArray& curve = Series == 0 ? AstroCurve : PriceCurve;
    const TDArray* band1 = Series == 0 ? Band1Curve.get() : Band1PriceCurve.get();
    const TDArray* band2 = Series == 0 ? Band2Curve.get() : Band2PriceCurve.get();
    // Starts inverted, so that an element without a usable scale slot falls through to the curve's
    // own range below.
    double low = 0, high = -1;
    if (ScaleSlot >= 0 && ScaleSlot < ValueSlotCount && FindDynamic) {
        const TTime_Set& s = FindDynamic->TimeSet;
        const auto k = static_cast<std::size_t>(ScaleSlot);
        // A curve on slot 3 shares that slot's units and is drawn straight within its visible
        // limits. Other slots only lend their zoom, applied to the curve's own range.
        if (ScaleSlot == 3) {
            low = s.VisibleMin[k];
            high = s.VisibleMax[k];
        } else {
            double min = 0, max = 0;
            ValueRange(Series, curve.Lo, curve.Hi, min, max);
            const double p = s.SlotMin[k], q = s.SlotMax[k];
            // Carries the visible part of the slot over to the curve. With a slot of 0..100
            // showing 25..75 and a curve from -1 to 1, the limits become -0.5 and 0.5. A slot
            // without extent would divide by zero, so it maps everything to min.
            auto map = [&](double x) { return p == q ? min : min + (x - p) * (max - min) / (q - p); };
            low = map(s.VisibleMin[k]);
            high = map(s.VisibleMax[k]);
        }
    }
    // Slot -1 fits the curve to the bars shown, so its scale changes as the view moves.
    if (ScaleSlot == -1 || low > high) ValueRange(Series, FirstBar, LastBar, low, high);
    TakePen(Canvas);
    // Each series has three places in a row, for the curve and its two bands, so they do not push
    // each other's pixels out.
    const auto kept = static_cast<std::size_t>(KeptRange + 3 * Series);
    DrawCurveSegments(Canvas, Rect, curve, FirstBar, LastBar, low, high, 0, SummaryOf(curve), &kept_[kept]);
    // The bands are drawn one pixel wide whatever the curve's width, on the curve's own limits so
    // that they line up with it. They pass no summary, because SummaryOf knows only the two main
    // curves.
    Canvas.pen.Width = 1;
    if (band1)
        DrawCurveSegments(Canvas, Rect, *band1, FirstBar, LastBar, low, high, 0, nullptr, &kept_[kept + 1]);
    if (band2)
        DrawCurveSegments(Canvas, Rect, *band2, FirstBar, LastBar, low, high, 0, nullptr, &kept_[kept + 2]);
}

// ---- TCurveTScaleElement ----

TCurveTScaleElement::TCurveTScaleElement(TFindDynamic* Fd, std::string_view NewName)
    : TStrategyElement(Fd, NewName, -1), PriceCurve(0, PricePositions(Fd) - 1 + 10)
{
    PriceCurve.Fill(EmptyValue);
}

void TCurveTScaleElement::AddPoint(double Moment, double Value)
{
    // Keeping empty moments and values out of Points means the interpolation and drawing that use
    // them need no test for gaps.
    if (IsEmptyValue(Moment) || IsEmptyValue(Value)) return;
    Points.Add(Moment, Value, 0);
}

void TCurveTScaleElement::BuildSeries()
{
    PriceCurve.Fill(EmptyValue);
    if (!FindDynamic) return;
    const TOrvuDoubleList& times = FindDynamic->TimeSet.BarTimes;
    // Points are matched to price positions by order and not by moment: point 0 goes to position
    // 1, point 1 to position 2, and position 0 stays empty. The curve is cleared first, so nothing
    // of an earlier, longer build is left.
    for (int j = 1; j < times.Count() && j - 1 < Points.Count(); ++j)
        if (!IsEmptyValue(times.GetItem(j))) PriceCurve.SetValue(j, Points.GetItem(j - 1).Y);
}

double TCurveTScaleElement::ValueAtBar(int Bar) const
{
    if (!FindDynamic || Points.Count() == 0) return EmptyValue;
    // The points need not lie on the grid, so the bar's moment is interpolated between them.
    return Points.InterpolateY(FindDynamic->TOfIndex(Bar));
}

void TCurveTScaleElement::Draw(platform::Canvas& Canvas, const TRect& Rect, int Series)
{
    if (Series == 0) {
        DrawRange(Canvas, Rect, 1, GlobalBarCount, 0);
        return;
    }
    TakePen(Canvas);
    double low = 0, high = 0;
    MinMaxOver(PriceCurve, PriceCurve.Lo, PriceCurve.Hi, low, high);
    DrawCurveSegments(Canvas, Rect, PriceCurve, PriceCurve.Lo, PriceCurve.Hi, low, high);
}

void TCurveTScaleElement::DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                                    int Series)
{
    TakePen(Canvas);
    if (Series == 0) {
        if (!FindDynamic) return;
        // The grid side is drawn from the points themselves between the moments of the two bars,
        // so they keep their own spacing.
        DrawCurve(Points, Canvas, Rect, FindDynamic->TOfIndex(FirstBar), FindDynamic->TOfIndex(LastBar));
    } else if (Series == 1) {
        double low = 0, high = 0;
        MinMaxOver(PriceCurve, FirstBar, LastBar, low, high);
        DrawCurveSegments(Canvas, Rect, PriceCurve, FirstBar, LastBar, low, high);
    }
}

// ---- TCurveDoubleScaleElement ----

TCurveDoubleScaleElement::TCurveDoubleScaleElement(TFindDynamic* Fd, std::string_view NewName, int Slot)
    : TStrategyElement(Fd, NewName, Slot), AstroCurve(1, GlobalBarCount), SecondCurve(1, GlobalBarCount)
{
    AstroCurve.Fill(EmptyValue);
    SecondCurve.Fill(EmptyValue);
}

bool TCurveDoubleScaleElement::CommonRange(int First, int Last, double& Low, double& High)
{
    double low2 = 0, high2 = 0;
    MinMaxOver(AstroCurve, First, Last, Low, High);
    MinMaxOver(SecondCurve, First, Last, low2, high2);
    if (low2 < High) {
        Low = std::min(Low, low2);
        High = std::max(High, high2);
    }
    return High > Low;
}

void TCurveDoubleScaleElement::Draw(platform::Canvas& Canvas, const TRect& Rect, int Series)
{
    if (Series != 0) return;
    DrawRange(Canvas, Rect, AstroCurve.Lo, AstroCurve.Hi, 0);
}

void TCurveDoubleScaleElement::DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar,
                                         int LastBar, int Series)
{
    if (Series != 0) return;
    double low = 0, high = 0;
    // Without a spread of values there is no scale to draw by, and the canvas pen is left
    // untouched.
    if (!CommonRange(FirstBar, LastBar, low, high)) return;
    TakePen(Canvas);
    // Both curves get the same limits, so their heights can be compared directly.
    DrawCurveSegments(Canvas, Rect, AstroCurve, FirstBar, LastBar, low, high);
    DrawCurveSegments(Canvas, Rect, SecondCurve, FirstBar, LastBar, low, high);
}

// ---- line lists and planetary lines ----

void TLineList::Draw(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const
{
    // Lines may run beyond the rectangle, so drawing is clipped to it. The clip is cleared at the
    // end, since the canvas is used for other elements too.
    Canvas.SetClipRect({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
    for (const auto& line : Items) {
        if (!line || !line->InUse) continue;
        // Only the colour is the line's own; width and style are those the caller set on the pen
        // beforehand.
        Canvas.pen.Color = line->Color;
        line->DrawBetween(Canvas, Rect, T1, T2);
    }
    Canvas.ClearClipRect();
}

TPlanetsLineElement::TPlanetsLineElement(int Slot, TFindDynamic* Fd, std::string_view NewName,
                                         const TLineList& Source)
    : TStrategyElement(Fd, NewName, Slot)
{
    // The element owns copies, so it does not depend on how long Source or its lines live. Null
    // lines, and lines whose Copy gives nothing, are left out.
    for (const auto& line : Source.Items)
        if (line)
            if (auto copy = line->Copy()) Lines.Add(std::move(copy));
}

void TPlanetsLineElement::Draw(platform::Canvas& Canvas, const TRect& Rect, int)
{
    if (!FindDynamic) return;
    TakePen(Canvas);
    Lines.Draw(Canvas, Rect, FindDynamic->TMin, FindDynamic->TMax);
}

void TPlanetsLineElement::DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar, int LastBar,
                                    int)
{
    if (!FindDynamic) return;
    TakePen(Canvas);
    Lines.Draw(Canvas, Rect, FindDynamic->TOfIndex(FirstBar), FindDynamic->TOfIndex(LastBar));
}

// ---- the golden-mean figure ----

TUlvaricProportionElement::TUlvaricProportionElement(std::string_view NewName, TFindDynamic* Fd)
    : TStrategyElement(Fd, NewName, 3)
{
}

void TUlvaricProportionElement::SetFigure(const std::array<TProportionLevel, ProportionLevelCount>& NewLevels,
                                          const std::array<bool, ProportionLevelCount>& Enabled,
                                          double NewTimeA, double NewTimeB, double NewPriceA,
                                          double NewPriceB, bool PriceLevels, bool TimeLevels)
{
    Levels = NewLevels;
    LevelEnabled = Enabled;
    TimeA = NewTimeA;
    TimeB = NewTimeB;
    PriceA = NewPriceA;
    PriceB = NewPriceB;
    ShowPriceLevels = PriceLevels;
    ShowTimeLevels = TimeLevels;
}

void TUlvaricProportionElement::Draw(platform::Canvas& Canvas, const TRect& Rect, int)
{
    DrawRange(Canvas, Rect, 1, GlobalBarCount, 0);
}

void TUlvaricProportionElement::DrawRange(platform::Canvas& Canvas, const TRect& Rect, int FirstBar,
                                          int LastBar, int)
{
    if (!FindDynamic) return;
    TakePen(Canvas);
    const double t1 = FindDynamic->TOfIndex(FirstBar), t2 = FindDynamic->TOfIndex(LastBar);
    TTime_Set& s = FindDynamic->TimeSet;
    // Recalculates the ranges of the shared time set for the period shown. It has to come before
    // the price rows are worked out, as they are read from the visible limits of slot 3.
    s.CalcRangesInPeriod(false, t1, t2, 10000.0);
    // An empty TimeA means that no figure has been set. The ranges above have been recalculated
    // all the same.
    if (IsEmptyValue(TimeA)) return;
    const int xa = ValueToPixel(Rect.Left, Rect.Right, t1, t2, TimeA);
    const int xb = ValueToPixel(Rect.Left, Rect.Right, t1, t2, TimeB);
    const int ya = ValueToPixel(Rect.Bottom, Rect.Top, s.VisibleMin[3], s.VisibleMax[3], PriceA);
    const int yb = ValueToPixel(Rect.Bottom, Rect.Top, s.VisibleMin[3], s.VisibleMax[3], PriceB);
    Canvas.pen.Width = 1;
    DrawArrow(Canvas, xa, ya, xb, yb, 0.07, 12);
    const platform::TColor colour = Canvas.pen.Color;
    for (int i = 0; i < ProportionLevelCount; ++i) {
        const TProportionLevel& level = Levels[static_cast<std::size_t>(i)];
        if (!LevelEnabled[static_cast<std::size_t>(i)] || !level.Shown) continue;
        const double p = level.Proportion;
        Canvas.pen.Style = platform::PenStyle::DashDot;
        if (ShowPriceLevels) {
            Canvas.pen.Color = colour;
            // Levels are proportions of the way from A to B, in pixels: with ya 400 and yb 200, a
            // proportion of 0.5 gives row 300. 0 falls on A, 1 on B, and a larger one lies beyond
            // B.
            const int y = static_cast<int>(Round(ya + p * (yb - ya)));
            Canvas.MoveTo(Rect.Left, y);
            Canvas.LineTo(Rect.Right, y);
        }
        if (ShowTimeLevels) {
            Canvas.pen.Color = platform::clBlack;
            const int x = static_cast<int>(Round(xa + p * (xb - xa)));
            Canvas.MoveTo(x, Rect.Bottom);
            Canvas.LineTo(x, Rect.Top);
        }
    }
    // The time levels may have left the pen black and the style is dashed by now, so both are put
    // back for whatever is drawn next.
    Canvas.pen.Color = colour;
    ResetPen(Canvas);
}

// ---- the table ----

TStrategyElement* TStrategyTable::Element(int Slot) const
{
    // Slots count from 1. Null comes back for a slot out of range as well as for an empty one,
    // which lets callers walk all slot numbers without knowing how far the table has grown.
    if (Slot < 1 || Slot > static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(Slot - 1)].get();
}

bool TStrategyTable::SetElement(int Slot, std::unique_ptr<TStrategyElement> Element)
{
    // The table takes ownership at once: a refused element is destroyed with the parameter, and an
    // element already in the slot is destroyed by the new one. Count is not touched here;
    // AddStrategyElement keeps it.
    if (Slot < 1 || Slot > StrategySlotCount) return false;
    if (Slot > static_cast<int>(slots_.size())) slots_.resize(static_cast<std::size_t>(Slot));
    slots_[static_cast<std::size_t>(Slot - 1)] = std::move(Element);
    return true;
}

int TStrategyTable::FindFreeSlot() const
{
    // Holes are filled before the table grows: with slots 1 and 3 taken the answer is 2. Only a
    // table with no hole and no room left gives -1.
    for (std::size_t k = 0; k < slots_.size(); ++k)
        if (!slots_[k]) return static_cast<int>(k) + 1;
    return static_cast<int>(slots_.size()) < StrategySlotCount ? static_cast<int>(slots_.size()) + 1 : -1;
}

void TStrategyTable::FreeAll()
{
    slots_.clear();
    Count = 0;
}

bool TStrategyTable::Delete(int Slot)
{
    if (!Element(Slot)) return false;
    const auto at = static_cast<std::size_t>(Slot - 1);
    slots_[at].reset();
    if (Count > 0) --Count;
    // When the next slot is taken, the later elements all move down by one: deleting 2 of 1, 2, 3
    // brings element 3 to slot 2. Slot numbers remembered elsewhere then go stale, though pointers
    // to the other elements stay good. If the next slot is empty, nothing moves and the hole
    // remains.
    if (Slot < StrategySlotCount && Element(Slot + 1))
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at)); // the empty slot travels to the end
    return true;
}

TStrategyTable& ProgramStrategyTable()
{
    // Built at the first call and shared by the whole program; the free functions below all work
    // on this one table.
    static TStrategyTable table;
    return table;
}

int FindFreeStrategySlot()
{
    return ProgramStrategyTable().FindFreeSlot();
}

void FreeAllStrategyElements()
{
    ProgramStrategyTable().FreeAll();
}

int AddStrategyElement(std::unique_ptr<TStrategyElement> Element)
{
    TStrategyTable& table = ProgramStrategyTable();
    const int slot = table.FindFreeSlot();
    // The slot and the pointer are tested before the element is moved, and Count rises only after
    // it is stored. On -1 the element is gone, since this function owned it.
    if (slot < 0 || !Element || !table.SetElement(slot, std::move(Element))) return -1;
    ++table.Count;
    return slot;
}

// ---- the price scale ----

void StrategyCurvesRange(const TStrategyTable& Table, TFindDynamic& Fd, int Series, double FromT, double ToT)
{
    double low = 1e27, high = -1e27;
    auto take = [&](double v) {
        if (IsEmptyValue(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    };
    const TOrvuDoubleList& times = Fd.TimeSet.BarTimes;
    for (int slot = 1; slot <= StrategySlotCount; ++slot) {
        const auto* curve = dynamic_cast<const TCurveElement*>(Table.Element(slot));
        // Only curves on slot 3 count, as the others are not in price units. Empty slots and other
        // element types fail the cast and are skipped.
        if (!curve || curve->ScaleSlot != 3) continue;
        if (Series == 0) {
            // The bars whose moments lie in FromT..ToT are one run of bars.
            const int n = GlobalBarCount;
            int first = 1, last = n;
            if (n > 1 && Fd.TMax > Fd.TMin) {
                const double step = (Fd.TMax - Fd.TMin) / (n - 1);
                // Finds the run of bars by division instead of scanning the grid. With TMin 0, a
                // step of 1 and a period of 9.5..20 it gives bars 11 to 21, whose moments are 10
                // and 20. Clamping while still a double keeps a far-off moment from overflowing
                // the int, and the limits n + 1 and 0 leave room for an empty run.
                first = static_cast<int>(std::clamp(std::ceil((FromT - Fd.TMin) / step) + 1, 1.0, n + 1.0));
                last = static_cast<int>(
                    std::clamp(std::floor((ToT - Fd.TMin) / step) + 1, 0.0, static_cast<double>(n)));
                // Division and rounding may miss by a bar at the edges, so these four loops settle
                // both ends by the actual moments.
                while (first > 1 && Fd.TOfIndex(first - 1) >= FromT)
                    --first;
                while (first <= n && Fd.TOfIndex(first) < FromT)
                    ++first;
                while (last < n && Fd.TOfIndex(last + 1) <= ToT)
                    ++last;
                while (last >= 1 && Fd.TOfIndex(last) > ToT)
                    --last;
            } else if (n >= 1 && !(Fd.TOfIndex(1) >= FromT && Fd.TOfIndex(1) <= ToT)) {
                last = 0;
            }
            if (first <= last) {
                double lo = 0, hi = 0;
                curve->ValueRange(0, first, last, lo, hi);
                // A run of empty bars gives the inverted range, whose ends must not be taken for
                // values.
                if (hi >= lo) {
                    take(lo);
                    take(hi);
                }
            }
        } else if (Series == 1) {
            for (int j = 0; j < times.Count(); ++j) {
                const double t = times.GetItem(j);
                if (!IsEmptyValue(t) && t >= FromT && t <= ToT) take(curve->PriceCurve.GetValue(j));
            }
        }
    }
    // Without at least two different values there is nothing to widen by, and the scales stay as
    // they are.
    if (!(high > low)) return;
    TTime_Set& s = Fd.TimeSet;
    auto widen = [&](double& Min, double& Max) {
        // A range that already has an extent only grows, so what it showed remains inside; a flat
        // or inverted one is replaced. A range of 10..20 with curves from 5 to 15 becomes 5..20.
        if (Min < Max) {
            Min = std::min(low, Min);
            Max = std::max(high, Max);
        } else {
            Min = low;
            Max = high;
        }
    };
    for (std::size_t k = 0; k < static_cast<std::size_t>(ValueSlotCount); ++k) {
        // Only slots that are named and have style 1 are touched. Both their visible and their
        // full limits are widened.
        if (s.SlotNames[k].empty() || s.SlotStyle[k] != 1) continue;
        widen(s.VisibleMin[k], s.VisibleMax[k]);
        widen(s.SlotMin[k], s.SlotMax[k]);
    }
}

void StrategyCurvesRange(TFindDynamic& Fd, int Series, double FromT, double ToT)
{
    StrategyCurvesRange(ProgramStrategyTable(), Fd, Series, FromT, ToT);
}

// ---- the exports ----

std::string FundamentalSeriesBytes(const TStrategyElement& Element, const TFindDynamic& Fd)
{
    const TDArray* curve = nullptr;
    if (const auto* c = dynamic_cast<const TCurveElement*>(&Element)) curve = &c->AstroCurve;
    if (const auto* c = dynamic_cast<const TCurveDoubleScaleElement*>(&Element)) curve = &c->AstroCurve;
    std::string out;
    if (!curve) return out;
    std::uint8_t record[CurveFileRecordBytes];
    for (int i = 1; i <= GlobalBarCount; ++i) {
        const double v = curve->GetValue(i);
        // Empty bars are left out, so a record's place does not tell its bar; the moment stored
        // with it does. The pair has the same layout as a record of the curve file, but no header
        // goes before it.
        if (IsEmptyValue(v)) continue;
        PutDoubleLE(Fd.TOfIndex(i), record);
        PutDoubleLE(v, record + 8);
        out.append(reinterpret_cast<const char*>(record), CurveFileRecordBytes);
    }
    return out;
}

std::vector<std::pair<double, double>> StrategyExportPairs(const TStrategyElement& Element,
                                                           const TFindDynamic& Fd)
{
    std::vector<std::pair<double, double>> pairs;
    // This element is exported by its own points, at their own moments, rather than by values
    // interpolated at the bars.
    if (const auto* t = dynamic_cast<const TCurveTScaleElement*>(&Element)) {
        for (int i = 0; i < t->Points.Count(); ++i)
            if (!IsEmptyValue(t->Points.GetItem(i).Y))
                pairs.emplace_back(t->Points.GetItem(i).X, t->Points.GetItem(i).Y);
        return pairs;
    }
    // Every other type goes through the virtual ValueAtBar, bar by bar; one that is not a summable
    // curve gives an empty list.
    if (!Element.IsSummableCurve()) return pairs;
    for (int i = 1; i <= GlobalBarCount; ++i) {
        const double v = Element.ValueAtBar(i);
        if (!IsEmptyValue(v)) pairs.emplace_back(Fd.TOfIndex(i), v);
    }
    return pairs;
}

} // namespace qv
