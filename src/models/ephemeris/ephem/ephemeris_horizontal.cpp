/*
 * Paints ephemeris curves with time running to the right, and does the row arithmetic and texts
 * that go with them. A paint divides its rectangle in fixed proportions, then lays down the time
 * strip, optional price bars, curves, value scale, glyphs and contact markers in that order, later
 * layers covering earlier ones. The curves are first worked out as recorded strokes, partly in
 * parallel, and kept with their value range in a curves object that later paints with an equal key
 * reuse. A paint for the screen writes pixel positions into the contacts, and the hover texts are
 * found from those positions, so such a paint has to come first. The zoom and drag functions
 * change a window of rows counted from 1, and leave it as it was when the result would be too
 * narrow.
 */
#include "models/ephemeris/ephem/ephemeris_horizontal.hpp"

#include "astro/timeaxis/time_axis_drawing.hpp"
#include "chart/labels/label_spreading.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/zodiac_scale.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/date_time_text.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

namespace qv {

namespace {

using drawing_detail::TransparentTextOut;
using listdrawing_detail::PixelMapper;

constexpr platform::TColor Teal = platform::RGBColor(0, 128, 128);
constexpr const char* DegreeSuffix = "\xB0";

using WrapEntry = THorizontalDiagramCurves::Wrap;

// Entries past the limit are dropped, so a list that has reached EphemerisWrapListSize may be
// incomplete. The painter treats that size as "full" and then shows no wrap glyphs at all.
void AddWrap(std::vector<WrapEntry>& List, int X, int Slot)
{
    if (static_cast<int>(List.size()) < EphemerisWrapListSize) List.push_back({X, Slot});
}

// The glyphs of a list spread along one edge: above the bottom edge joined to their wrap points, or
// at the top.
int PaintWrapGlyphs(platform::Canvas& Canvas, const TRect& Plot, const std::vector<WrapEntry>& List,
                    bool Bottom, std::int32_t Width, std::int32_t Hidden)
{
    // One place per list entry, so the index here is the position in the list and not the body's
    // slot. Places without an entry keep NoLabel.
    LabelRow40 anchors{}, placed{}, shifts{};
    anchors.fill(NoLabel);
    for (std::size_t i = 0; i < List.size() && i < anchors.size(); ++i)
        anchors[i] = List[i].X;
    // placed receives the horizontal centres used below; the anchors stay the true wrap pixels,
    // which the joining lines start from.
    SpreadEphemerisLabels(anchors, placed, shifts, Width, Hidden, false);
    int count = 0;
    for (std::size_t i = 0; i < List.size() && i < anchors.size(); ++i) {
        const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(List[i].Slot)];
        const int th = Canvas.TextHeight(glyph), tw = Canvas.TextWidth(glyph);
        Canvas.font.Color = EphemerisBodyColour(List[i].Slot);
        Canvas.pen.Color = EphemerisBodyColour(List[i].Slot);
        if (Bottom) {
            // The line climbs 3 pixels from the wrap point on the edge to the glyph's spread
            // centre, and the glyph stands on its upper end.
            Canvas.MoveTo(List[i].X, Plot.Bottom);
            Canvas.LineTo(placed[i], Plot.Bottom - 3);
            TransparentTextOut(Canvas, placed[i] - tw / 2, Plot.Bottom - 3 - th, glyph);
        } else {
            TransparentTextOut(Canvas, placed[i] - tw / 2, Plot.Top, glyph);
        }
        ++count;
    }
    return count;
}

// The strokes of the curves over rows From..To (recorded, not drawn), their wraps and the value range:
// what a paint of the rows draws into Plot.
void BuildHorizontalCurves(platform::Canvas& Canvas, const TRect& plot, const TEphemerisSeries& S, int from,
                           int to, double M, bool linear, THorizontalDiagramCurves& Out)
{
    double lo = 0, hi = M;
    if (linear) {
        lo = 1000, hi = -1000;
        for (int i = from; i <= to; ++i)
            for (int b = 0; b < EphemerisSlotCount; ++b) {
                const double v = S.Midpoint(i, b);
                if (!IsUsableValue(v)) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    }
    // The range is kept with the strokes because a later paint that reuses them still has to place
    // the left glyphs, the natal lines, the zero line and the markers on the same scale.
    Out.Lo = lo, Out.Hi = hi;
    const PixelMapper xOf(plot.Left, plot.Right, from, to);
    // Bottom is paired with lo and Top with hi, so greater values lie higher although pixel rows
    // count downwards.
    const PixelMapper yOf(plot.Bottom, plot.Top, lo, hi);
    const auto folded = [&](double v) { return linear ? v : EphemerisFold(v, M); };
    const int middle = (plot.Top + plot.Bottom) / 2;
    std::vector<int> bodies;
    // A body gets a curve when it is in the transit set or has a value in the first row shown. The
    // slots are gathered in ascending order, which the merges below rely on for strokes of equal
    // row.
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (S.Transit.test(static_cast<std::size_t>(b)) || IsUsableValue(S.Midpoint(from, b)))
            bodies.push_back(b);
    const auto yOfValue = [&](double v) { return yOf(v); };
    // Each body in a part of its own: its strokes with the row that drew them (after the last row: the
    // final flush), and its wraps.
    struct BodyWrap
    {
        // X1 is the time pixel before the wrap and X2 the one after it; they are equal when the
        // wrap falls inside one pixel column.
        int Row, X1, X2;
        // The value before the wrap lay in the lower half of the plot, so the curve leaves at the
        // bottom and comes in again at the top.
        bool Lower;
    };
    // Greater than any row, so that strokes released by the final flush come last in the merge.
    constexpr int AfterRows = std::numeric_limits<int>::max();
    const std::size_t count = bodies.size();
    std::vector<std::vector<TEphemerisStroke>> strokes(count);
    std::vector<std::vector<int>> rowOf(count);
    std::vector<std::vector<BodyWrap>> wraps(count);
    std::vector<int> xs(static_cast<std::size_t>(to - from) + 1);
    for (int i = from; i <= to; ++i)
        xs[static_cast<std::size_t>(i - from)] = xOf(i);
    // The rows by their time pixel: column k holds rows starts[k] .. starts[k + 1] - 1.
    std::vector<int> starts;
    // A column begins where the pixel differs from the row before. Rows 1 to 5 on pixels 10, 10,
    // 11, 11, 12 give the starts 1, 3, 5, and the closing entry 6 lets the last column be read
    // like the others.
    for (int i = from; i <= to; ++i)
        if (i == from || xs[static_cast<std::size_t>(i - from)] != xs[static_cast<std::size_t>(i - from) - 1])
            starts.push_back(i);
    const std::size_t columns = starts.size();
    starts.push_back(to + 1);
    // Each column of each body summed up in one pass over the rows (row by row, every body of a row at
    // once, the columns split in parts): what its segments within the column do, in their order. The
    // segments between two wraps only widen the column's stroke, so they leave one run (its least and
    // greatest folded value and the row of its first segment, where a stroke held back is drawn); a
    // wrap ends the run (the row before it and that row's value). A segment with an end without a
    // value does nothing.
    struct ColumnStep
    {
        double A, B; // a run: its least and greatest value; a wrap: the value before it
        int Row;
        bool Wrap;
    };
    std::vector<std::vector<ColumnStep>> stepsOf(columns);
    // Body j's steps in column k begin where body j - 1's end, or at 0 for the first body. With
    // ends 2, 2, 5 the second body has no step and the third has steps 2 to 4.
    std::vector<std::uint32_t> stepsEnd(columns * count); // the end of column k's body j in stepsOf[k]
    // Works on columns FirstColumn to EndColumn - 1 and writes just the entries of stepsOf and
    // stepsEnd that belong to them. Its working state is local, so parts with separate column
    // ranges can run at once without a lock.
    const auto sumUp = [&](std::size_t FirstColumn, std::size_t EndColumn) {
        struct Body
        {
            double Previous = 0, Lo = 0, Hi = 0;
            int First = 0;
            bool Open = false;
        };
        std::vector<Body> state(count);
        std::vector<std::vector<ColumnStep>> own(count);
        for (std::size_t k = FirstColumn; k < EndColumn; ++k) {
            for (std::size_t j = 0; j < count; ++j) {
                state[j].Open = false;
                own[j].clear();
            }
            for (int i = starts[k]; i < starts[k + 1]; ++i)
                for (std::size_t j = 0; j < count; ++j) {
                    Body& st = state[j];
                    const double v = S.Midpoint(i, bodies[j]);
                    const double u = st.Previous;
                    st.Previous = v;
                    // A column's first row does no more than set Previous: the segment leading
                    // into it comes from another column and is added in the later pass. This is
                    // also why Previous need not be reset between columns or parts.
                    if (i == starts[k] || !IsUsableValue(u) || !IsUsableValue(v)) continue;
                    // The test is on the raw values reduced by the module. With a module of 30 the
                    // limit is 15, so a step from 29.8 to 30.1, folded 29.8 and 0.1, is a wrap and
                    // not a stroke down the whole plot.
                    if (EphemerisWraps(u, v, M)) {
                        // The open run goes in ahead of the wrap, which keeps the steps in the
                        // order of their rows. The next segment then opens a new run, so the two
                        // sides of the wrap are not joined.
                        if (st.Open) own[j].push_back({st.Lo, st.Hi, st.First, false});
                        own[j].push_back({u, 0, i - 1, true});
                        st.Open = false;
                        continue;
                    }
                    const double f1 = folded(u), f2 = folded(v);
                    if (!st.Open) {
                        // The run starts from the segment's first end, and both ends then widen
                        // it: values 10, 12, 11 leave one run from 10 to 12 whose row is that of
                        // the 10.
                        st.Open = true;
                        st.Lo = st.Hi = f1;
                        st.First = i - 1;
                    }
                    st.Lo = std::min(st.Lo, std::min(f1, f2));
                    st.Hi = std::max(st.Hi, std::max(f1, f2));
                }
            std::vector<ColumnStep>& all = stepsOf[k];
            // The bodies' steps are put one after another into the column's single list, in the
            // order of bodies, with a run still open closed here. The end noted after each body is
            // what the later pass finds its share by.
            for (std::size_t j = 0; j < count; ++j) {
                const Body& st = state[j];
                all.insert(all.end(), own[j].begin(), own[j].end());
                if (st.Open) all.push_back({st.Lo, st.Hi, st.First, false});
                stepsEnd[k * count + j] = static_cast<std::uint32_t>(all.size());
            }
        }
    };
    // A positive Parts decides the number, up to one part per column. Otherwise windows spanning
    // 20,000 rows or more are split so that a part has at least 16 columns: 80 columns give 5
    // parts at most. Fewer than 16 columns stay in one part.
    const int sumParts =
        Out.Parts > 0 ? std::min<int>(Out.Parts, static_cast<int>(columns))
        : to - from >= 20'000
            ? std::max(1, std::min<int>(ParallelPartsAvailable(), static_cast<int>(columns) / 16))
            : 1;
    if (sumParts <= 1)
        sumUp(0, columns);
    else
        RunParts(sumParts, [&](int p) {
            // One part ends where the next begins, so no column is left out or done twice: 10
            // columns in 3 parts are 0 to 2, 3 to 5 and 6 to 9.
            sumUp(columns * static_cast<std::size_t>(p) / static_cast<std::size_t>(sumParts),
                  columns * static_cast<std::size_t>(p + 1) / static_cast<std::size_t>(sumParts));
        });
    // Now the split is by body: an item writes to its own strokes, rows and wraps and merely reads
    // the column steps, so the summing up has to be complete before this begins.
    RunItemsInParts(static_cast<int>(count), Out.Parts, [&](int Item) {
        const std::size_t j = static_cast<std::size_t>(Item);
        const int b = bodies[j];
        std::vector<TEphemerisStroke>& mine = strokes[j];
        std::vector<int>& rows = rowOf[j];
        {
            // The block matters: the curve and its pen may still hold strokes back and append them
            // to mine when they are destroyed at its end. The last resize, which marks those with
            // AfterRows, must come after that.
            TEphemerisCurveRows<decltype(yOfValue)> curve(Canvas, false, EphemerisBodyColour(b), yOfValue,
                                                          &mine);
            for (std::size_t k = 0; k < columns; ++k) {
                const int last = starts[k + 1] - 1;
                const int x = xs[static_cast<std::size_t>(starts[k] - from)];
                const std::vector<ColumnStep>& all = stepsOf[k];
                for (std::uint32_t e = j == 0 ? 0 : stepsEnd[k * count + j - 1]; e < stepsEnd[k * count + j];
                     ++e) {
                    const ColumnStep& st = all[e];
                    if (st.Wrap) {
                        // Ends the stroke before the wrap; without it the next run on this pixel
                        // would be merged with the one before and fill the gap between them.
                        curve.Flush();
                        if (!linear) wraps[j].push_back({st.Row, x, x, yOf(folded(st.A)) > middle});
                    } else {
                        // Both ends are on one pixel, so the curve just widens its stroke to the
                        // run's least and greatest value, as the single segments would have done.
                        curve.Segment(x, x, st.A, st.B);
                    }
                    // Gives this step's row to the strokes that have just been recorded; entries
                    // already there keep theirs. A stroke held back is thus filed under the step
                    // that released it and not under the one that began it.
                    rows.resize(mine.size(), st.Row);
                }
                // The last column has no next row to join to.
                if (last == to) continue;
                // The segment to the next column.
                const double v1 = S.Midpoint(last, b), v2 = S.Midpoint(last + 1, b);
                if (!IsUsableValue(v1) || !IsUsableValue(v2)) continue;
                const int x2 = xs[static_cast<std::size_t>(last + 1 - from)];
                // Joins the column's last row to the first row of the next. The true values of
                // these two rows are used and not the run's extremes, so the slanting line starts
                // and ends on the curve.
                if (!EphemerisWraps(v1, v2, M)) {
                    curve.Segment(x, x2, folded(v1), folded(v2));
                } else {
                    curve.Flush();
                    // This wrap lies between two columns, so the curve leaves at x and comes in
                    // again at x2.
                    if (!linear) wraps[j].push_back({last, x, x2, yOf(folded(v1)) > middle});
                }
                rows.resize(mine.size(), last);
            }
        }
        // Reached after the curve is gone: what its end appended is marked to follow the strokes
        // of all rows.
        rows.resize(mine.size(), AfterRows);
    });
    // Joined as one part draws them: by row, then by body.
    std::vector<std::size_t> at(count, 0);
    // Takes the lowest row waiting among the bodies, and at equal rows the earlier body, since the
    // comparison is strict. Rows 3, 7 and rows 3, 5 come out as first, second, second, first.
    // Where curves cross, the later stroke covers the earlier, so this order keeps the picture
    // independent of the number of parts. It needs the rows of each body to be ascending.
    for (;;) {
        std::size_t next = count;
        for (std::size_t j = 0; j < count; ++j)
            if (at[j] < rowOf[j].size() && (next == count || rowOf[j][at[j]] < rowOf[next][at[next]]))
                next = j;
        if (next == count) break;
        const int row = rowOf[next][at[next]];
        while (at[next] < rowOf[next].size() && rowOf[next][at[next]] == row)
            Out.Strokes.push_back(strokes[next][at[next]++]);
    }
    // The same positions serve the merge of the wraps, so they go back to the start.
    std::fill(at.begin(), at.end(), 0);
    for (;;) {
        std::size_t next = count;
        for (std::size_t j = 0; j < count; ++j)
            if (at[j] < wraps[j].size() && (next == count || wraps[j][at[j]].Row < wraps[next][at[next]].Row))
                next = j;
        if (next == count) break;
        const BodyWrap& w = wraps[next][at[next]++];
        // A fall from 1 to 359 leaves at the bottom at X1 and enters at the top at X2; a rise from
        // 359 to 1 does the opposite. Each wrap therefore puts one entry into either list.
        AddWrap(w.Lower ? Out.BottomWraps : Out.TopWraps, w.X1, bodies[next]);
        AddWrap(w.Lower ? Out.TopWraps : Out.BottomWraps, w.X2, bodies[next]);
        // With both lists full, further wraps would be dropped anyway.
        if (static_cast<int>(Out.BottomWraps.size()) >= EphemerisWrapListSize &&
            static_cast<int>(Out.TopWraps.size()) >= EphemerisWrapListSize)
            break;
    }
}

// The markers' circles stamped from one drawn apart for each colour by the canvas's own ellipse (on
// white and on black: a pixel it sets is the same on both), where the canvas's pixels can be written
// directly; false, with nothing drawn, where they cannot or the ellipse blends a pixel.
bool StampMarkers(platform::Canvas& Canvas, const std::vector<THorizontalDiagramCurves::Marker>& Markers,
                  int R)
{
    const platform::Canvas::PixelFills pixels = Canvas.DirectPixelFills();
    if (!pixels.Valid()) return false;
    constexpr int Margin = 2;
    // The ellipse's width of 2 R + 1 pixels with a margin on both sides: 11 for a radius of 3.
    const int side = 2 * R + 1 + 2 * Margin;
    struct Stamp
    {
        std::vector<std::pair<int, int>> At; // offsets from the marker's centre
        std::vector<quint32> Pixel;
    };
    std::array<Stamp, 2> stamps;
    for (int kind = 0; kind < 2; ++kind) {
        std::array<QImage, 2> drawn;
        for (int back = 0; back < 2; ++back) {
            drawn[static_cast<std::size_t>(back)] = QImage(side, side, QImage::Format_RGB32);
            drawn[static_cast<std::size_t>(back)].fill(back == 0 ? Qt::white : Qt::black);
            platform::Canvas c(&drawn[static_cast<std::size_t>(back)]);
            // The outline comes from the caller's pen, which therefore has to be set before the
            // markers are stamped.
            c.pen = Canvas.pen;
            c.brush = Canvas.brush;
            c.brush.Color = kind == 0 ? platform::clYellow : platform::clBlue;
            c.Ellipse(Margin, Margin, Margin + 2 * R + 1, Margin + 2 * R + 1);
        }
        Stamp& st = stamps[static_cast<std::size_t>(kind)];
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = drawn[0].pixel(x, y), b = drawn[1].pixel(x, y);
                // Equal pixels on both grounds were set by the ellipse. Pixels still white on one
                // and black on the other were not touched and are left out of the stamp. Anything
                // else is a mixture with the ground, which one fixed colour cannot reproduce.
                if (a == b) {
                    // The ellipse's middle pixel is at Margin + R in the small image, so it gets
                    // the offset 0, 0.
                    st.At.emplace_back(x - Margin - R, y - Margin - R);
                    st.Pixel.push_back(0xFF000000u | a);
                } else if (a != qRgb(255, 255, 255) || b != qRgb(0, 0, 0)) {
                    return false;
                }
            }
    }
    // Nothing is written to the target before both stamps have been accepted, so the caller can
    // still draw all the markers itself after a false.
    for (const THorizontalDiagramCurves::Marker& m : Markers) {
        const Stamp& st = stamps[m.Kind == 0 ? 0 : 1];
        for (std::size_t k = 0; k < st.At.size(); ++k)
            pixels.Plot(m.X + st.At[k].first, m.Y + st.At[k].second, st.Pixel[k]);
    }
    return true;
}

} // namespace

// The four areas are cut from a frame running from 1 to 100 in both directions. Both side columns
// share the plot's vertical extent, 4 to 85, so that scale and glyph positions line up with the
// curves, and the time strip shares its horizontal extent, 9 to 93.
THorizontalDiagramLayout HorizontalDiagramLayout(const TRect& Rect)
{
    const TRect frame{1, 1, 100, 100};
    THorizontalDiagramLayout l;
    MapRect(frame, TRect{1, 4, 9, 85}, Rect, l.LeftColumn);
    MapRect(frame, TRect{93, 4, 100, 85}, Rect, l.RightColumn);
    MapRect(frame, TRect{9, 4, 93, 85}, Rect, l.Plot);
    MapRect(frame, TRect{9, 85, 93, 100}, Rect, l.TimeStrip);
    return l;
}

// Estimates the contacts in the window as if they were spread evenly over the rows, and draws them
// smaller above 250. With 1000 contacts in 2000 rows, a window 600 rows wide counts 300 and gives
// 2, while one 400 wide counts 200 and gives 3. The test of N also guards the division.
int EphemerisMarkerRadius(bool Aspects, std::size_t Count, int From, int To, int N)
{
    if (Aspects) return 2;
    if (N <= 0) return 3;
    return static_cast<double>(Count) * (To - From) / N > 250 ? 2 : 3;
}

// Curves is the caller's store between paints; with null the curves and markers are worked out for
// this call alone. When there are fewer than two rows to show, the background is cleared and the
// result returned is otherwise empty. Aspects is changed just for a screen paint, where X and Y of
// its entries are set.
THorizontalDiagramPaint PaintHorizontalDiagram(platform::Canvas& Canvas, const TRect& Rect,
                                               const TEphemerisSeries& S, const THorizontalDiagramView& View,
                                               std::vector<TEphemAspInfo>& Aspects,
                                               THorizontalDiagramCurves* Curves)
{
    THorizontalDiagramPaint out;
    // -1 marks a slot without a natal line on the diagram.
    out.NatalY.fill(-1);
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (S.Empty() || S.N < 2) return out;

    // The window is brought into 1..N, and one left with a single row is given up, as it has no
    // segment to draw and no width to scale by.
    const int from = std::clamp(View.From, 1, S.N), to = std::clamp(View.To, 1, S.N);
    if (to <= from) return out;
    const THorizontalDiagramLayout l = HorizontalDiagramLayout(Rect);
    const TRect& plot = l.Plot;
    out.Plot = plot;
    // The strip and the bars get the moments of the very rows that the curves map to the plot's
    // edges, which keeps all three in line.
    const double tFrom = S.RowMoment(from), tTo = S.RowMoment(to);
    const TChartLook look = ProgramChartLook();

    // The time strip, in the history's trade time when one is linked.
    DrawTimeScale(View.History ? &View.History->TradeTime : nullptr, Canvas, l.TimeStrip, tFrom, tTo, S.Zone,
                  look.ChartFontName, nullptr, true, {}, look);
    Canvas.pen = platform::Pen{};
    Canvas.font.Escapement = 0;
    const double M = View.Module > 0 ? View.Module : 360;
    Canvas.MoveTo(plot.Right, plot.Top);
    Canvas.LineTo(plot.Right, plot.Bottom);

    // The glyphs' size: 11, smaller when 18 glyph heights do not fit the columns.
    Canvas.font.Name = EphemerisGlyphFont;
    Canvas.font.SetSize(11);
    const int columnHeight = l.LeftColumn.Bottom - l.LeftColumn.Top;
    // Size 1 ends the search even if 18 heights still do not fit.
    while (Canvas.font.Size() > 1 && 18 * Canvas.TextHeight("T") > columnHeight)
        Canvas.font.SetSize(Canvas.font.Size() - 1);
    // Kept because the font is set anew for the glyphs after the value scale has been drawn.
    const int glyphSize = Canvas.font.Size();

    if (View.History && View.Price && View.History->Count() > 0) {
        TTime_Set& h = *View.History;
        // The keeper is made before the ranges are recalculated for this window and lives to the
        // end of the block, past PaintBars; keep this order.
        const TVisibleRangesKeeper keep(h);
        h.CalcRangesInPeriod(true, tFrom, tTo, 10000.0);
        PaintBars(h, Canvas, plot, TRect{}, static_cast<platform::TColor>(h.SlotColor[3]),
                  static_cast<platform::TColor>(h.SlotColor2[3]), tFrom, tTo, 0, 10000.0, look);
        Canvas.pen = platform::Pen{};
        Canvas.brush = platform::Brush{};
    }

    // The curves, worked out from the rows unless kept from an earlier paint of the same window.
    const bool linear = EphemerisQuantityIsLinear(S.QuantityIndex);
    THorizontalDiagramCurves own;
    THorizontalDiagramCurves& curves = Curves ? *Curves : own;
    TEphemerisCurvesKey key = EphemerisCurvesKeyOf(S, Rect);
    key.From = from, key.To = to, key.Module = M;
    // The key holds the address and size of the values, not their contents, so values rewritten in
    // place need an Invalidate by their owner. The pen width is not in it, since strokes record
    // just ends and colour and the width is applied when they are drawn.
    if (!curves.Valid || !(curves.Key == key)) {
        // Building appends to the stroke and wrap lists, so what they held must go first. Valid is
        // set last, when strokes and key belong together.
        curves.Invalidate();
        BuildHorizontalCurves(Canvas, plot, S, from, to, M, linear, curves);
        curves.Key = key;
        curves.Valid = true;
    }
    const double lo = curves.Lo, hi = curves.Hi;
    const std::vector<WrapEntry>& bottomWraps = curves.BottomWraps;
    const std::vector<WrapEntry>& topWraps = curves.TopWraps;
    // Must be the same mapping as in BuildHorizontalCurves, or glyphs and natal lines would not
    // meet the curves.
    const PixelMapper yOf(plot.Bottom, plot.Top, lo, hi);
    const auto folded = [&](double v) { return linear ? v : EphemerisFold(v, M); };
    LabelRow40 leftAnchors{};
    leftAnchors.fill(NoLabel);
    // Here the index is the body's slot. A body without a value in the first row gets no glyph at
    // the left, even if its curve begins later.
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (IsUsableValue(S.Midpoint(from, b)))
            leftAnchors[static_cast<std::size_t>(b)] = yOf(folded(S.Midpoint(from, b)));
    Canvas.pen.Width = std::max(1, View.PenWidth);
    DrawEphemerisStrokes(Canvas, curves.Strokes);
    Canvas.pen = platform::Pen{};
    out.BottomWraps = static_cast<int>(bottomWraps.size());
    out.TopWraps = static_cast<int>(topWraps.size());
    // Zero strictly inside the range is drawn as a line; at the very edge of the range it is left
    // out.
    if (linear && lo < 0 && hi > 0) {
        Canvas.pen.Color = Teal;
        const int y0 = yOf(0);
        Canvas.MoveTo(plot.Left, y0);
        Canvas.LineTo(plot.Right, y0);
        Canvas.pen.Color = platform::clBlack;
    }

    // The value scale.
    if (linear)
        DrawPriceScale(Canvas, l.LeftColumn, 1, lo, hi, DegreeSuffix);
    else if (M < 360)
        DrawPriceScale(Canvas, l.LeftColumn, 1, 0, M, DegreeSuffix);
    else
        DrawZodiacScaleVertical(Canvas, l.LeftColumn, 0, 360, nullptr);
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};

    Canvas.font.Name = EphemerisGlyphFont;
    Canvas.font.Escapement = 0;
    Canvas.font.SetSize(glyphSize);
    // A font height can be negative, as the platform uses the sign to tell which height is meant,
    // so the magnitude is taken.
    const std::int32_t spreadWidth = std::abs(Canvas.font.Height());
    const std::int32_t hidden = Canvas.TextHeight("T");

    // The natal lines and their glyphs in the right column.
    const auto natal = EphemerisNatalPoints(S, View.NatalReference);
    if (View.Natal) {
        LabelRow40 anchors{}, placed{}, shifts{};
        anchors.fill(NoLabel);
        for (int k = 0; k < EphemerisSlotCount; ++k) {
            const double n = natal[static_cast<std::size_t>(k)];
            if (!IsUsableValue(n)) continue;
            const int y = yOf(folded(n));
            // The range of a linear quantity comes from the curves alone, so a natal value may lie
            // beyond it. It then gets neither line nor glyph, and its NatalY stays -1.
            if (y < plot.Top || y > plot.Bottom) continue;
            Canvas.pen.Color = EphemerisBodyColour(k);
            Canvas.pen.Style = platform::PenStyle::DashDot;
            Canvas.MoveTo(plot.Left, y);
            Canvas.LineTo(plot.Right, y);
            anchors[static_cast<std::size_t>(k)] = y;
            out.NatalY[static_cast<std::size_t>(k)] = y;
        }
        // The dash-dot style was for the natal lines; the short lines to their glyphs are solid.
        Canvas.pen.Style = platform::PenStyle::Solid;
        SpreadEphemerisLabels(anchors, placed, shifts, spreadWidth, hidden, false);
        // A seventh of the column is left for the joining lines: a column from 930 to 1000 has
        // their ends at 940 and its glyphs from 941.
        const int gx = l.RightColumn.Left + (l.RightColumn.Right - l.RightColumn.Left) / 7;
        for (int k = 0; k < EphemerisSlotCount; ++k) {
            if (anchors[static_cast<std::size_t>(k)] == NoLabel) continue;
            const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(k)];
            const int y = placed[static_cast<std::size_t>(k)];
            Canvas.pen.Color = EphemerisBodyColour(k);
            Canvas.font.Color = EphemerisBodyColour(k);
            Canvas.MoveTo(plot.Right, anchors[static_cast<std::size_t>(k)]);
            Canvas.LineTo(gx, y);
            TransparentTextOut(Canvas, gx + 1, y - Canvas.TextHeight(glyph) / 2, glyph);
        }
    }
    // The wrap glyphs; a full list would show an incomplete set, then none.
    out.WrapGlyphs = out.BottomWraps < EphemerisWrapListSize && out.TopWraps < EphemerisWrapListSize;
    if (out.WrapGlyphs)
        out.WrapGlyphCount = PaintWrapGlyphs(Canvas, plot, bottomWraps, true, spreadWidth, hidden) +
                             PaintWrapGlyphs(Canvas, plot, topWraps, false, spreadWidth, hidden);

    // The glyphs at the curves' beginnings.
    {
        LabelRow40 placed{}, shifts{};
        SpreadEphemerisLabels(leftAnchors, placed, shifts, spreadWidth, hidden, false);
        for (int b = 0; b < EphemerisSlotCount; ++b) {
            if (leftAnchors[static_cast<std::size_t>(b)] == NoLabel) continue;
            const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(b)];
            const int y = placed[static_cast<std::size_t>(b)];
            const int tw = Canvas.TextWidth(glyph);
            Canvas.pen.Color = EphemerisBodyColour(b);
            Canvas.font.Color = EphemerisBodyColour(b);
            // Joins the glyph's spread height to the curve's true starting height over the 3
            // pixels left of the plot.
            Canvas.MoveTo(plot.Left - 3, y);
            Canvas.LineTo(plot.Left, leftAnchors[static_cast<std::size_t>(b)]);
            TransparentTextOut(Canvas, plot.Left - 4 - tw, y - Canvas.TextHeight(glyph) / 2, glyph);
        }
    }

    // The contacts.
    out.Radius = EphemerisMarkerRadius(View.Aspects, Aspects.size(), from, to, S.N);
    const int R = out.Radius;
    // The markers have a check of their own, as the contacts can change while the curves do not.
    // It compares the list's address, its length and the aspect switch, so contacts rewritten in
    // place at the same length need MarkersValid cleared.
    if (!curves.MarkersValid || curves.MarkersOf != Aspects.data() ||
        curves.MarkerContacts != Aspects.size() || curves.MarkersWithAspects != View.Aspects) {
        curves.Markers.clear();
        // One entry per contact, in the same order as Aspects. Contacts outside the window keep
        // EphemerisOffDiagram.
        curves.ContactXY.assign(Aspects.size(), {EphemerisOffDiagram, EphemerisOffDiagram});
        // A marker like one already drawn on the same pixel adds nothing: drawn once.
        std::unordered_set<std::uint64_t> drawn;
        for (std::size_t i = 0; i < Aspects.size(); ++i) {
            const TEphemAspInfo& a = Aspects[i];
            if (!(a.Row >= from && a.Row <= to)) continue;
            const int x = ValueToPixel(plot.Left, plot.Right, from, to, a.Row);
            const int y = ValueToPixel(plot.Bottom, plot.Top, lo, hi, a.Position);
            curves.ContactXY[i] = {x, y};
            // The x pixel takes the upper 32 bits, y starts at bit 10, the kind at bit 8 and the
            // aspect at bit 0. The aspect counts just when its glyph is drawn, because contacts
            // that differ in nothing else look the same without it.
            const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 10) ^
                                      (static_cast<std::uint64_t>(a.Kind) << 8) ^
                                      (View.Aspects ? a.Aspect : 0u);
            // A contact left out here still has its ContactXY entry, so the hover texts name every
            // contact that shares the pixel.
            if (drawn.insert(key).second) curves.Markers.push_back({x, y, a.Kind, a.Aspect});
        }
        curves.MarkersOf = Aspects.data();
        curves.MarkerContacts = Aspects.size();
        curves.MarkersWithAspects = View.Aspects;
        curves.MarkersValid = true;
    }
    // Done on each screen paint, also when the markers were kept. Other paints leave the positions
    // alone, so hovering goes on matching the diagram on the screen.
    if (View.Screen)
        for (std::size_t i = 0; i < Aspects.size(); ++i)
            Aspects[i].X = curves.ContactXY[i].first, Aspects[i].Y = curves.ContactXY[i].second;
    Canvas.pen = platform::Pen{platform::clRed, 1};
    // Without aspect glyphs between them the markers are stamped.
    if (!View.Aspects && StampMarkers(Canvas, curves.Markers, R))
        out.Markers = static_cast<int>(curves.Markers.size());
    else
        for (const THorizontalDiagramCurves::Marker& m : curves.Markers) {
            Canvas.brush.Color = m.Kind == 0 ? platform::clYellow : platform::clBlue;
            // The right and bottom bounds are exclusive, hence the + 1: a radius of 2 covers 5
            // pixels.
            Canvas.Ellipse(m.X - R, m.Y - R, m.X + R + 1, m.Y + R + 1);
            ++out.Markers;
            // Aspects count from 1: the glyph table is indexed by the number itself and the colour
            // table by the number less one, so both need this range check.
            if (View.Aspects && m.Aspect != EphemerisNoAspect && m.Aspect >= 1 &&
                m.Aspect <= AspectGlyphCount) {
                const std::string& glyph = AspectGlyphs[m.Aspect];
                Canvas.font.Color = AspectGlyphRecords[static_cast<std::size_t>(m.Aspect - 1)].Color;
                TransparentTextOut(Canvas, m.X - Canvas.TextWidth(glyph) / 2, m.Y - Canvas.TextHeight(glyph),
                                   glyph);
            }
        }
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.font.Color = platform::clBlack;
    return out;
}

// Moves or resizes the window by about 6 percent of its width. From 101 to 201 the amount is 6:
// Out gives 95 to 207, In 107 to 195 and Later 107 to 207. False means From and To were not
// changed, which also holds for Reset when all the rows together are too few.
bool ZoomEphemerisWindow(EphemerisZoom Button, int N, int& From, int& To)
{
    const int d = static_cast<int>(Round(0.06 * (To - From)));
    // Out, Later and Earlier move by at least one row even where 6 percent rounds to 0, as it does
    // for a width of 8.
    const int step = d == 0 ? 1 : d;
    int f = From, t = To;
    switch (Button) {
    case EphemerisZoom::Reset:
        f = 1, t = N;
        break;
    case EphemerisZoom::Out:
        f = From - step, t = To + step;
        break;
    case EphemerisZoom::In:
        f = From + d, t = To - d;
        break;
    case EphemerisZoom::Later:
        f = From + step, t = To + step;
        break;
    case EphemerisZoom::Earlier:
        f = From - step, t = To - step;
        break;
    }
    // The ends are limited separately, so a shift against the first or last row shortens the
    // window instead of stopping it.
    f = std::max(1, f);
    t = std::min(N, t);
    if (t - f < EphemerisMinWindowRows) return false;
    From = f, To = t;
    return true;
}

// The entries follow the order of the cases in ZoomEphemerisWindow. Reset and Out need a window
// smaller than all the rows, In a width above the least one allowed, and the shifts also need rows
// left on their side.
std::array<bool, 5> EphemerisZoomButtons(bool Computed, int N, int From, int To)
{
    const bool reset = Computed && !(From == 1 && To == N);
    return {reset, reset, Computed && To - From > EphemerisMinWindowRows, reset && To < N, reset && From > 1};
}

// Turns the two pixels into rows by using the pixel mapping the other way round. With rows 1 to
// 101 on pixels 100 to 300, a drag from 150 to 250 gives 26 to 76, in whichever direction it was
// made. Both rows are worked out before From and To are overwritten, and on false these stay as
// they were.
bool DragEphemerisWindow(const TRect& Plot, int N, int X1, int X2, int& From, int& To)
{
    int a = ValueToPixel(From, To, Plot.Left, Plot.Right, X1);
    int b = ValueToPixel(From, To, Plot.Left, Plot.Right, X2);
    a = std::max(1, a), b = std::max(1, b);
    if (a > b) std::swap(a, b);
    a = std::min(N, a), b = std::min(N, b);
    if (b - a < EphemerisMinWindowRows) return false;
    From = a, To = b;
    return true;
}

// Lists all contacts whose marker centre is within Radius of the point both across and down, a
// square and not a circle. Radius should be the one returned by the paint that set the positions.
std::vector<std::string> EphemerisHoverTexts(const TEphemerisSeries& Series,
                                             const std::vector<TEphemAspInfo>& Aspects, int X, int Y,
                                             int Radius, int TransitReference, int NatalReference)
{
    std::vector<std::string> texts;
    for (const TEphemAspInfo& a : Aspects) {
        // Widened to 64 bits so that the difference cannot overflow for extreme positions.
        if (std::abs(static_cast<long long>(X) - a.X) > Radius ||
            std::abs(static_cast<long long>(Y) - a.Y) > Radius)
            continue;
        // The zone goes from hours to days and then to units of 36525 days, the Julian century in
        // which the row moments are counted.
        texts.push_back(EphemerisAspectText(a, TransitReference, NatalReference) + "  " +
                        DateTimeToText(Series.DateCode, Series.RowMoment(a.Row) + Series.Zone / 24 / 36525));
    }
    return texts;
}

// At least 1, so that a zero or negative request still gives a side an image can have.
int EphemerisPictureSide(int Pixels)
{
    return std::clamp(Pixels, 1, EphemerisPictureMaxSide);
}

// Draws the title and moves Rect.Top below it, so the diagram painted next into Rect does not
// cover it. Returns the font size that was finally used.
int PaintEphemerisPictureTitle(platform::Canvas& Canvas, TRect& Rect, const std::string& Title,
                               const std::string& FontName)
{
    Canvas.font = platform::Font{};
    Canvas.font.Name = FontName;
    Canvas.font.SetSize(11);
    const int width = Rect.Right - Rect.Left;
    // The title's height is held to a twentieth of the picture, 30 pixels of 600, and the loop
    // then shrinks it until it takes at most three quarters of the width, 600 of 800.
    const int limit = std::max(1, (Rect.Bottom - Rect.Top) / 20);
    if (Canvas.TextHeight("T") > limit) Canvas.font.SetHeight(limit);
    while (Canvas.font.Size() > 1 && Canvas.TextWidth(Title) * 4 > width * 3)
        Canvas.font.SetSize(Canvas.font.Size() - 1);
    // An empty title still takes the height of a line.
    const int tw = Canvas.TextWidth(Title), th = Canvas.TextHeight(Title.empty() ? std::string("T") : Title);
    // A twentieth of the free width goes to the left of the title: 20 pixels for a title 400 wide
    // in 800.
    TransparentTextOut(Canvas, Rect.Left + (width - tw) / 20, Rect.Top, Title);
    Rect.Top += th;
    return Canvas.font.Size();
}

} // namespace qv
