/*
 * Turns target series and trade lists into pixels and finds the value range of the entries that
 * show. Axis moments become pixel columns once in TTargetColumns; both DrawTarget and TargetRange
 * read these, so the range is taken over the entries whose columns lie inside. Draw picks the form
 * by the kind of target and passes a line to TraceTargetLine, which writes to the canvas or,
 * through RecordLine, into pixel fills. Such fills may wait in a shared TopmostLines, so code that
 * draws directly has to flush the held lines first or the stacking order changes. The trade
 * markers at the end use the canvas directly.
 */
#include "models/neural/drawing/neural_drawing.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/column_stretch.hpp"
#include "core/listdrawing/gathered_points.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/listdrawing/topmost_lines.hpp"
#include "core/lists/double_list.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/signals/bss.hpp"
#include "platform/canvas/row_line_pixels.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

using platform::Canvas;
using platform::CanvasRect;
using platform::TColor;

constexpr TColor UpArrowColour = 255;
constexpr TColor DownArrowColour = 16711680;
constexpr TColor NullLevelColour = 8421376;

// Pen, brush and font back as they were when the scope ends.
class CanvasState
{
public:
    // Copies pen, brush and font by value and keeps a reference to the canvas, so the canvas must
    // outlive the scope. The pen's position is not kept: a MoveTo made inside the scope stays in
    // force afterwards.
    explicit CanvasState(Canvas& C) : canvas_(C), pen_(C.pen), brush_(C.brush), font_(C.font) {}
    ~CanvasState()
    {
        canvas_.pen = pen_;
        canvas_.brush = brush_;
        canvas_.font = font_;
    }
    // A copy would put the old state back a second time, when its own scope ends.
    CanvasState(const CanvasState&) = delete;
    CanvasState& operator=(const CanvasState&) = delete;

private:
    Canvas& canvas_;
    platform::Pen pen_;
    platform::Brush brush_;
    platform::Font font_;
};

// The count of gaps of the history up to the 0-based bar; 0 beyond the bars.
int GapsUpTo(const TTime_Set& History, int Bar)
{
    // GapNos runs one entry ahead of the bars: bar 4 reads GapNos[5]. A negative bar gives a
    // meaningless index here, but the test of Bar comes first and the index is then not used.
    const std::size_t i = static_cast<std::size_t>(Bar) + 1;
    return Bar >= 0 && i < History.GapNos.size() ? History.GapNos[i] : 0;
}

// The line of a line target: each drawable pair of neighbouring entries joined, leaving out an
// empty value, a gap between them and an end outside the rectangle, into the polyline Poly, or
// segment by segment onto C without one. Gather: the points of a column handed on together (the
// held line; the canvas's line keeps them one by one); with StretchEnds (the column stretches of the
// entries, see TTargetColumns) the gathered line takes the rest of a stretch at once.
template <class XOfFn>
void TraceTargetLine(const TStockEventStruct& Target, const TTime_Set& History, const CanvasRect& R,
                     const XOfFn& XOf, const listdrawing_detail::PixelMapper& Y,
                     const std::vector<int>* StretchEnds, Canvas* C,
                     std::optional<listdrawing_detail::ColumnPolyline>& Poly, bool Gather)
{
    const std::vector<double>& values = Target.SeriesValues();
    const int n = static_cast<int>(values.size());
    std::optional<listdrawing_detail::GatheredPoints> gathered;
    if (Poly && Gather) gathered.emplace(*Poly);
    // These variables carry the state from one pair to the next. An entry shared by two pairs is
    // mapped once, and a pair that starts where the line ended adds a single point instead of
    // opening a new piece.
    int joinedTo = -1;         // the entry the polyline's last point belongs to
    int yFor = -1, yKnown = 0; // the row of entry yFor, kept from the last pair
    int xFor = -1;             // the entry whose column xKnown holds
    std::optional<int> xKnown;
    const auto inside = [&](const std::optional<int>& x) { return x && *x >= R.Left && *x <= R.Right; };
    // The pair of entries i and i + 1.
    const auto step = [&](int i) {
        const double a = values[static_cast<std::size_t>(i)], b = values[static_cast<std::size_t>(i) + 1];
        const std::optional<int> x1 = xFor == i ? xKnown : XOf(i);
        const std::optional<int> x2 = XOf(i + 1);
        // Kept before the early returns below, so the next pair finds its left column even when
        // this pair is not drawn. The row is kept only for a drawn pair, as an empty value has no
        // row.
        xFor = i + 1;
        xKnown = x2;
        if (IsEmptyValue(a) || IsEmptyValue(b)) return;
        // The pair is left out when the gap count changes and the later count is not 0. Counts 2
        // then 3 break the line; 3 then 0, as where the later entry lies beyond the history's
        // bars, still joins.
        const int gaps = GapsUpTo(History, i + 1);
        if (gaps != GapsUpTo(History, i) && gaps != 0) return;
        if (!inside(x1) || !inside(x2)) return;
        const int y1 = yFor == i ? yKnown : Y(a), y2 = Y(b);
        yFor = i + 1;
        yKnown = y2;
        if (!Poly) {
            C->MoveTo(*x1, y1);
            C->LineTo(*x2, y2);
            return;
        }
        if (gathered) {
            // The last drawn pair did not end at entry i, so a new piece starts and needs its left
            // point too. With entries 0 to 4 and entry 2 empty, pair 0-1 is drawn, pairs 1-2 and
            // 2-3 are left out, and pair 3-4 breaks and starts at entry 3.
            if (joinedTo != i) {
                gathered->Break();
                gathered->Point(*x1, y1);
            }
            gathered->Point(*x2, y2);
        } else {
            if (joinedTo != i) {
                Poly->Break();
                Poly->Point(*x1, y1);
            }
            Poly->Point(*x2, y2);
        }
        joinedTo = i + 1;
    };
    const int stretches = StretchEnds != nullptr ? static_cast<int>(StretchEnds->size()) : 0;
    const auto stretch = [&](int i) {
        // A stretch can be taken at once only as the continuation of a line that already ends at
        // entry i; the first pair after a break must go through step. Returning i says that
        // nothing was taken.
        if (!gathered || joinedTo != i || i >= stretches) return i;
        // The ends come from the time axis, which may hold more entries than the target, hence the
        // limit to the target's last entry.
        const int q = std::min((*StretchEnds)[static_cast<std::size_t>(i)], n - 1);
        int y = 0;
        if (q <= i || !listdrawing_detail::TakeStretch(*gathered, values.data(), i, q, Y, y)) return i;
        // The line now ends at q, with its row known. The kept column still belongs to an earlier
        // entry, so xFor is left alone and the next step asks XOf for the column of q again.
        joinedTo = yFor = q;
        yKnown = y;
        return q;
    };
    // Walks from entry 0 to n - 1, so a target with fewer than two entries has no pair to join.
    listdrawing_detail::WalkPairsByStretches(0, n - 1, stretch, step);
    // The gathered points were built on the polyline, so they end first. Both have to end before
    // the return, because RecordLine reads the fills and the pen position straight after this
    // call.
    gathered.reset();
    Poly.reset();
}

// The line recorded as the pixels of a plain one-pixel pen of Colour.
template <class XOfFn>
void RecordLine(const TStockEventStruct& Target, const TTime_Set& History, const CanvasRect& R,
                const XOfFn& XOf, const listdrawing_detail::PixelMapper& Y,
                const std::vector<int>* StretchEnds, TColor Colour, TTargetLineRecord& Out)
{
    // A position no drawing reaches: if penX still holds it after the trace, the line had no
    // drawable pair and the canvas's pen must not be moved.
    constexpr int unmoved = -1000000000;
    int penX = unmoved, penY = unmoved;
    Out.Colour = Colour;
    Out.Fills.clear();
    Out.NeedsPainter = false;
    Out.Prepared = false;
    std::optional<listdrawing_detail::ColumnPolyline> poly;
    poly.emplace(Colour, Out.Fills, Out.NeedsPainter, penX, penY);
    // The canvas may be null here, because with a polyline given TraceTargetLine does not reach
    // its MoveTo and LineTo branch.
    TraceTargetLine(Target, History, R, XOf, Y, StretchEnds, nullptr, poly, true);
    Out.Moved = penX != unmoved;
    Out.PenX = penX;
    Out.PenY = penY;
    Out.Recorded = true;
}

// The line drawn by pixel columns (a column polyline: the segments of one column merged into one
// run) unless BySegment. With Held, a plain one-pixel line drawn by columns joins the held lines,
// taken from Recorded when that holds it in the pen's colour.
template <class XOfFn>
void DrawTargetLine(const TStockEventStruct& Target, const TTime_Set& History, Canvas& C, const CanvasRect& R,
                    const XOfFn& XOf, const listdrawing_detail::PixelMapper& Y, bool BySegment,
                    listdrawing_detail::TopmostLines* Held, const std::vector<int>* StretchEnds,
                    TTargetLineRecord* Recorded)
{
    // Stays empty for BySegment, which is what makes TraceTargetLine draw each segment with MoveTo
    // and LineTo.
    std::optional<listdrawing_detail::ColumnPolyline> poly;
    const bool plain =
        C.pen.Width <= 1 && C.pen.Style == platform::PenStyle::Solid && C.pen.Mode == platform::PenMode::Copy;
    if (Held != nullptr && !BySegment && plain) {
        // A plain one-pixel line goes to the held lines, unless a join of it needs the painter.
        TTargetLineRecord own;
        // A record made in another colour is ignored, since the colour is fixed while recording;
        // the line is then recorded anew into the local one.
        TTargetLineRecord& line =
            Recorded != nullptr && Recorded->Recorded && Recorded->Colour == C.pen.Color ? *Recorded : own;
        if (!line.Recorded) RecordLine(Target, History, R, XOf, Y, StretchEnds, C.pen.Color, line);
        // The fills are moved out below, so the record must not be used twice. A later draw with
        // the same record finds the flag false and records for itself.
        line.Recorded = false; // taken
        // A line that needs the painter has incomplete fills. They are dropped and the whole line
        // is drawn again directly below.
        if (!line.NeedsPainter) {
            if (line.Prepared)
                Held->AddPrepared(std::move(line.Fills));
            else
                Held->Add(std::move(line.Fills));
            // Leaves the pen where direct drawing would have left it, so code that goes on with
            // LineTo sees no difference.
            if (line.Moved) C.MoveTo(line.PenX, line.PenY);
            return;
        }
    }
    // The lines held so far belong under this one, which is about to go straight to the canvas.
    if (Held != nullptr) Held->Flush();
    if (!BySegment) poly.emplace(C);
    TraceTargetLine(Target, History, R, XOf, Y, StretchEnds, &C, poly, false);
}

// XOf gives an entry's column, or nothing when it has none; this is the one thing that differs
// between drawing by time and by index. The forms exclude each other: event marks first, then kind
// 1 as a line, then kind 2 as arrows. The null level is added to whichever was drawn.
template <class XOfFn>
void Draw(const TStockEventStruct& Target, const TTime_Set& History, Canvas& C, const CanvasRect& R,
          const XOfFn& XOf, double VMin, double VMax, bool ShowDots, bool BySegment,
          listdrawing_detail::TopmostLines* Held = nullptr, const std::vector<int>* StretchEnds = nullptr,
          TTargetLineRecord* Recorded = nullptr)
{
    const TOutputDefinition& d = Target.Definition();
    const int kind = OutputDrawKind(d);
    const listdrawing_detail::PixelMapper y(R.Bottom, R.Top, VMin, VMax);
    // Only a line target's line may join the held lines; everything else is drawn over them.
    const bool lineOnly = !Target.HasEventList() && kind == 1 && VMin < VMax;
    // An event target, an arrow target or a line with no valid value range draws directly, so the
    // waiting lines must reach the canvas before it.
    if (Held != nullptr && !lineOnly) Held->Flush();
    if (Target.HasEventList()) {
        const CanvasState keep(C);
        const TColor colour = static_cast<TColor>(Target.TargetLineColor);
        for (int bar : Target.EventBars()) {
            const std::optional<int> x = XOf(bar);
            // Marks on the edge columns themselves are left out, unlike the points of a line,
            // which may lie on R.Left and R.Right.
            if (x && *x > R.Left && *x < R.Right)
                DrawGradientLine(C, QPoint(*x, R.Bottom), QPoint(*x, R.Top), colour, colour, 24);
        }
    } else if (kind == 1 && VMin < VMax) {
        const CanvasState keep(C);
        C.pen.Color = static_cast<TColor>(Target.TargetLineColor);
        DrawTargetLine(Target, History, C, R, XOf, y, BySegment, Held, StretchEnds, Recorded);
        // The dots go straight to the canvas and belong on top of their own line, which may still
        // be waiting among the held ones.
        if (Held != nullptr && ShowDots) Held->Flush();
        if (ShowDots) {
            C.brush.Style = platform::BrushStyle::Clear;
            // A dot drawn again on the same place sets the same pixels with a copying pen.
            const bool copying = C.pen.Mode == platform::PenMode::Copy;
            // The place of the last dot drawn. On a long history many neighbouring entries share a
            // pixel: three in a row at (40, 17) give one circle in the box 38, 15 to 42, 19. Only
            // the previous dot is compared, so a return to an earlier place draws again.
            int lastX = 0, lastY = 0;
            bool drawn = false;
            for (int i = 0; i < Target.SeriesCount(); ++i) {
                const double v = Target.ValueAt(i);
                if (IsEmptyValue(v)) continue;
                const std::optional<int> x = XOf(i);
                if (!x || *x < R.Left || *x > R.Right) continue;
                const int yv = y(v);
                // The rows are tested for dots only; TraceTargetLine tests the columns and leaves
                // the rows as they are.
                if (yv < R.Top || yv > R.Bottom) continue;
                if (copying && !BySegment && drawn && *x == lastX && yv == lastY) continue;
                C.Ellipse(*x - 2, yv - 2, *x + 2, yv + 2);
                drawn = true;
                lastX = *x;
                lastY = yv;
            }
        }
    } else if (kind == 2) {
        const CanvasState keep(C);
        // The level from which the arrows start: with Top 10 and Bottom 50 it is row 30, and the
        // arrows run to row 10 or row 50. Their length does not depend on the size of the value.
        const int ymid = (R.Top + R.Bottom) / 2;
        for (int i = 0; i < Target.SeriesCount(); ++i) {
            const double v = Target.ValueAt(i);
            const std::optional<int> x = XOf(i);
            if (IsEmptyValue(v) || !x || *x < R.Left || *x > R.Right) continue;
            // A value of exactly 0 counts as down, here and in the choice of the arrow's end
            // below.
            C.pen.Color = v > 0 ? UpArrowColour : DownArrowColour;
            DrawArrow(C, *x, ymid, *x, v > 0 ? R.Top : R.Bottom, 0.08, 12);
        }
        // Drawn after the arrows, so the middle line covers their starting points.
        C.pen.Color = static_cast<TColor>(Target.TargetLineColor);
        C.pen.Width = 2;
        C.MoveTo(R.Left, ymid);
        C.LineTo(R.Right, ymid);
    }
    if (!IsEmptyValue(d.NullLevel)) {
        const CanvasState keep(C);
        C.pen.Color = NullLevelColour;
        C.pen.Width = 1;
        C.pen.Style = platform::PenStyle::DashDot;
        const int yn = ValueToPixel(R.Bottom, R.Top, VMin, VMax, d.NullLevel);
        // A one-pixel line along row yn: held with the lines when its pixels are known, else drawn
        // after the held lines there.
        std::vector<Canvas::ColourFill> pixels;
        // Without held lines the pixels are not asked for. The pen has to be set up before this
        // call, since the canvas is handed over with it.
        if (Held != nullptr && platform::RowLinePixels(C, R.Left, R.Right, yn, pixels)) {
            Held->AddPrepared(std::move(pixels));
            // No line was drawn on the canvas, so the pen is moved to where LineTo would have
            // ended.
            C.MoveTo(R.Right, yn);
            return;
        }
        // Only the held lines around this row need to be written first; the others may go on
        // waiting. For Left 10, Right 200 and row 40 the area is 9, 39, 202, 42, one pixel of
        // margin around the line.
        if (Held != nullptr) Held->FlushInside(TRect{R.Left - 1, yn - 1, R.Right + 2, yn + 2});
        C.MoveTo(R.Left, yn);
        C.LineTo(R.Right, yn);
    }
}

// The plain form of the range, entry by entry, for any test of what is inside. A NaN changes
// neither result, because std::max and std::min keep their first argument when the comparison
// fails.
template <class InsideFn>
void Range(const TStockEventStruct& Target, const InsideFn& Inside, double& Max, double& Min)
{
    if (Target.HasEventList()) {
        Max = Min = EmptyValue;
        return;
    }
    Max = -1e9;
    Min = 1e9;
    for (int i = 0; i < Target.SeriesCount(); ++i) {
        const double v = Target.ValueAt(i);
        if (IsEmptyValue(v) || !Inside(i)) continue;
        Max = std::max(Max, v);
        Min = std::min(Min, v);
    }
}

// The pictures: a green arrow pointing up, a red arrow pointing down, 9 x 12 pixels each, one
// row of pixels at a time.
void Picture(Canvas& C, int Left, int Top, bool Buy)
{
    const CanvasState keep(C);
    C.brush.Style = platform::BrushStyle::Solid;
    C.brush.Color = Buy ? platform::clGreen : platform::clRed;
    for (int row = 0; row < 12; ++row) {
        const int r = Buy ? row : 11 - row; // distance from the arrow's point
        // Rows 0 to 4 from the point widen as 1, 3, 5, 7 and 9 pixels and form the head; the other
        // seven rows are a shaft 3 pixels wide. For a sell the rows are counted from the bottom,
        // which turns the same shape over.
        const int half = r < 5 ? r : 1;
        const int y = Top + row;
        C.FillRect(Left + 4 - half, y, Left + 5 + half, y + 1);
    }
}

int SellTop(int Y)
{
    // The 12 rows of the sell picture end just above Y: 40 gives 28. Near the upper edge the
    // picture stays at row 0, so for Y = 5 it reaches past the point it marks.
    return std::max(Y - 12, 0);
}

} // namespace

// Does the whole work at once: reserves the space, places the parts in parallel and joins them, so
// the columns are ready when it returns.
TTargetColumns::TTargetColumns(const TOrvuDoubleList& TimeAxis, int Left, int Right, double TMin, double TMax,
                               const TTime_Set* History)
    : TTargetColumns(TimeAxis, Left, Right, TMin, TMax, History, InParts{})
{
    RunParts(parts_, [&](int p) { Place(p); });
    Finish();
}

// Only sizes the vectors and fixes the number of parts. The axis and the history are kept as
// pointers and read again by Place and Finish, so both must live and stay unchanged until Finish
// has returned.
TTargetColumns::TTargetColumns(const TOrvuDoubleList& TimeAxis, int Left, int Right, double TMin, double TMax,
                               const TTime_Set* History, InParts)
    : moments_(&TimeAxis.Items()), left_(Left), right_(Right), tMin_(TMin), tMax_(TMax), history_(History)
{
    const std::size_t n = moments_->size();
    x_.resize(n);
    // One byte per entry, so parts on different threads can write neighbouring flags without
    // touching each other's memory, and TargetRange can load 16 flags at a time.
    inside_.resize(n);
    // Stays empty without a history; a line traced with such columns takes no stretches and goes
    // pair by pair.
    if (History != nullptr) stretchEnds_.resize(n);
    parts_ = listdrawing_detail::EntryParts(static_cast<int>(n));
}

bool TTargetColumns::Joined(int I) const
{
    const int gaps = GapsUpTo(*history_, I + 1);
    return inside_[static_cast<std::size_t>(I)] != 0 && inside_[static_cast<std::size_t>(I) + 1] != 0 &&
           (gaps == GapsUpTo(*history_, I) || gaps == 0);
}

// Writes the columns and flags of its own entries, from the part's start up to the next part's
// start, which is why the order of the parts does not matter. The stretches come second because
// Joined reads the flags just set.
void TTargetColumns::Place(int Part)
{
    const int count = static_cast<int>(x_.size());
    const int from = listdrawing_detail::EntryPartStart(count, parts_, Part),
              to = listdrawing_detail::EntryPartStart(count, parts_, Part + 1);
    const listdrawing_detail::PixelMapper column(left_, right_, tMin_, tMax_);
    const std::vector<double>& moments = *moments_;
    for (auto i = static_cast<std::size_t>(from); i < static_cast<std::size_t>(to); ++i) {
        const double t = moments[i];
        const int x = IsEmptyValue(t) ? None : column(t);
        x_[i] = x;
        inside_[i] = x != None && x >= left_ && x <= right_;
    }
    if (history_ != nullptr)
        listdrawing_detail::StretchEndsInPart(
            x_, [&](int i) { return Joined(i); }, from, to, stretchEnds_);
}

// Joins the stretches that run across part borders. It must wait for all parts, because a pair on
// a border has one flag from each side.
void TTargetColumns::Finish()
{
    if (history_ != nullptr)
        listdrawing_detail::JoinStretchParts(
            x_, [&](int i) { return Joined(i); }, parts_, stretchEnds_);
}

void DrawTarget(const TStockEventStruct& Target, const TTime_Set& History, const TTargetColumns& Columns,
                Canvas& C, const CanvasRect& Rect, double VMin, double VMax, bool ShowDots, bool BySegment,
                listdrawing_detail::TopmostLines* Held, TTargetLineRecord* Recorded)
{
    // Entries beyond the end of the axis have no column, so a target longer than the axis is drawn
    // as far as the axis goes.
    const auto x = [&](int i) { return Columns.Column(i); };
    Draw(Target, History, C, Rect, x, VMin, VMax, ShowDots, BySegment, Held, &Columns.StretchEnds(),
         Recorded);
}

TTargetLineRecord RecordTargetLine(const TStockEventStruct& Target, const TTime_Set& History,
                                   const TTargetColumns& Columns, const CanvasRect& Rect, double VMin,
                                   double VMax)
{
    // Returned as it is, with Recorded false, when there is no line to record; DrawTarget then
    // works as if it had been given no record. The negated comparison also turns away a NaN limit.
    TTargetLineRecord r;
    // As Draw draws a line target.
    if (Target.HasEventList() || OutputDrawKind(Target.Definition()) != 1 || !(VMin < VMax)) return r;
    const listdrawing_detail::PixelMapper y(Rect.Bottom, Rect.Top, VMin, VMax);
    const auto x = [&](int i) { return Columns.Column(i); };
    RecordLine(Target, History, Rect, x, y, &Columns.StretchEnds(),
               static_cast<TColor>(Target.TargetLineColor), r);
    return r;
}

void DrawTarget(const TStockEventStruct& Target, const TTime_Set& History, Canvas& C, const CanvasRect& Rect,
                const TOrvuDoubleList& TimeAxis, double TMin, double TMax, double VMin, double VMax,
                bool ShowDots, bool BySegment, listdrawing_detail::TopmostLines* Held)
{
    // The columns are built for this one call. When several targets share an axis, building them
    // once and using the other overload saves that work.
    DrawTarget(Target, History, TTargetColumns(TimeAxis, Rect.Left, Rect.Right, TMin, TMax, &History), C,
               Rect, VMin, VMax, ShowDots, BySegment, Held);
}

void DrawTargetByIndex(const TStockEventStruct& Target, const TTime_Set& History, Canvas& C,
                       const CanvasRect& Rect, int From, int To, double VMin, double VMax, bool ShowDots,
                       bool BySegment)
{
    // Each index gets a column, also those outside From..To; the tests against the rectangle in
    // Draw leave these out. No stretch ends are passed, so the line is traced pair by pair.
    const listdrawing_detail::PixelMapper column(Rect.Left, Rect.Right, From, To);
    const auto x = [&](int i) -> std::optional<int> { return column(i); };
    Draw(Target, History, C, Rect, x, VMin, VMax, ShowDots, BySegment);
}

void TargetRange(const TStockEventStruct& Target, const TTargetColumns& Columns, double& Max, double& Min)
{
    if (Target.HasEventList()) {
        Max = Min = EmptyValue;
        return;
    }
    const std::vector<double>& values = Target.SeriesValues();
    const std::vector<unsigned char>& inside = Columns.InsideFlags();
    // Target and axis may differ in length; an entry counts only if it has both a value and a
    // column.
    const int n = static_cast<int>(std::min(values.size(), inside.size()));
    // Four running ranges side by side, without a branch: a value left out counts as the starting
    // -1e9 and 1e9, which change nothing (as a NaN, never taken).
    double hi[4] = {-1e9, -1e9, -1e9, -1e9}, lo[4] = {1e9, 1e9, 1e9, 1e9};
    const auto take = [&](double& h, double& l, int i) {
        const double v = values[static_cast<std::size_t>(i)];
        const bool use = inside[static_cast<std::size_t>(i)] != 0 && !IsEmptyValue(v);
        const double forHi = use ? v : -1e9, forLo = use ? v : 1e9;
        h = forHi > h ? forHi : h;
        l = forLo < l ? forLo : l;
    };
    const auto takeFour = [&](int i) {
        take(hi[0], lo[0], i);
        take(hi[1], lo[1], i + 1);
        take(hi[2], lo[2], i + 2);
        take(hi[3], lo[3], i + 3);
    };
    int i = 0;
#if defined(__SSE2__)
    // Most blocks of entries lie inside with no empty value: their values taken two at a time.
    // max_pd(x, h) is x > h ? x : h and min_pd(x, l) x < l ? x : l, as take has them (a NaN is
    // never taken).
    __m128d h = _mm_set1_pd(-1e9), l = _mm_set1_pd(1e9);
    constexpr int BlockEntries = 64;
    const __m128d empty = _mm_set1_pd(EmptyValue);
    for (; i + BlockEntries <= n; i += BlockEntries) {
        const auto* flags = reinterpret_cast<const __m128i*>(inside.data() + i);
        __m128i outside = _mm_setzero_si128();
        for (int k = 0; k < BlockEntries / 16; ++k)
            outside = _mm_or_si128(outside, _mm_cmpeq_epi8(_mm_loadu_si128(flags + k), _mm_setzero_si128()));
        const double* block = values.data() + i;
        __m128d anyEmpty = _mm_setzero_pd(), bh = h, bl = l;
        // The block is folded into copies of the running range. An empty value may get into them,
        // but then the copies are dropped and the block is taken again entry by entry.
        if (_mm_movemask_epi8(outside) == 0)
            for (int j = 0; j < BlockEntries; j += 2) {
                const __m128d x = _mm_loadu_pd(block + j);
                anyEmpty = _mm_or_pd(anyEmpty, _mm_cmpeq_pd(x, empty));
                // The running value has to stay the second operand: these instructions return the
                // second one when either is a NaN, so the other order would let a NaN into the
                // range.
                bh = _mm_max_pd(x, bh);
                bl = _mm_min_pd(x, bl);
            }
        if (_mm_movemask_epi8(outside) == 0 && _mm_movemask_pd(anyEmpty) == 0) {
            h = bh;
            l = bl;
            continue;
        }
        for (int j = 0; j < BlockEntries; j += 4)
            takeFour(i + j);
    }
    double vh[2], vl[2];
    _mm_storeu_pd(vh, h);
    _mm_storeu_pd(vl, l);
    // Brings the two vector lanes into the first two running ranges. If no block was taken this
    // way they still hold the starting values and change nothing.
    for (int k = 0; k < 2; ++k) {
        hi[k] = std::max(hi[k], vh[k]);
        lo[k] = std::min(lo[k], vl[k]);
    }
#endif
    // Takes what the blocks left over. With 150 entries and blocks of 64, entries 0 to 127 are
    // done, five groups of four reach 147, and the last loop takes 148 and 149.
    for (; i + 4 <= n; i += 4)
        takeFour(i);
    for (; i < n; ++i)
        take(hi[0], lo[0], i);
    Max = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
    Min = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
}

void TargetRange(const TStockEventStruct& Target, const TOrvuDoubleList& TimeAxis, double& Max, double& Min,
                 double TMin, double TMax, int Left, int Right)
{
    // The range needs no stretches, so no history is passed and that part of the work is left out.
    TargetRange(Target, TTargetColumns(TimeAxis, Left, Right, TMin, TMax, nullptr), Max, Min);
}

void TargetRangeByIndex(const TStockEventStruct& Target, int From, int To, double& Max, double& Min)
{
    Range(
        Target, [&](int i) { return i >= From && i <= To; }, Max, Min);
}

void DrawColourKey(TColor NetColour, TColor LinearColour, TColor TargetColour, const CanvasRect& Rect,
                   Canvas& C)
{
    const CanvasState keep(C);
    const TColor colours[3] = {NetColour, LinearColour, TargetColour};
    const char* letters[3] = {"N", "L", "T"};
    C.font.Name = "Arial";
    C.font.SetHeight(11);
    for (int k = 0; k < 3; ++k) {
        const int left = Rect.Left + 9 * k;
        C.brush.Style = platform::BrushStyle::Solid;
        C.brush.Color = colours[k];
        C.FillRect(left, Rect.Top, left + 8, Rect.Bottom);
        C.brush.Style = platform::BrushStyle::Clear;
        // Flips all 24 colour bits, so the letter differs from its box: black gives white.
        C.font.Color = colours[k] ^ 0xFFFFFFu;
        const int h = C.TextHeight(letters[k]);
        C.TextOut(left + 1, Rect.Top + (Rect.Bottom - Rect.Top - h) / 2, letters[k]);
    }
}

// -1 is a buy and 1 a sell. The arrow's point lies in the fifth column of the picture, so a buy
// points at column X and a sell at X - 1.
void DrawSignalArrow(Canvas& C, int X, int Y, int Signal)
{
    if (Signal == -1) Picture(C, X - 4, Y, true);
    if (Signal == 1) Picture(C, X - 5, SellTop(Y), false);
}

void DrawLossBox(Canvas& C, int X, int Y, int Signal)
{
    const CanvasState keep(C);
    C.pen.Color = platform::clBlack;
    C.pen.Width = 1;
    C.pen.Style = platform::PenStyle::Solid;
    // The box uses the same top as the arrow, so a change to the arrow's place has to be made here
    // too. Its columns, X - 6 to X + 5, hold both the buy and the sell picture.
    const int top = Signal == -1 ? Y : SellTop(Y);
    C.MoveTo(X - 6, top);
    C.LineTo(X + 5, top);
    C.LineTo(X + 5, top + 12);
    C.LineTo(X - 6, top + 12);
    C.LineTo(X - 6, top);
}

void DrawSignalLabel(Canvas& C, int X, int Y, std::string_view Label, const CanvasRect& Clip, int Signal)
{
    const CanvasState keep(C);
    C.font.Name = "Arial";
    C.font.Bold = true;
    C.font.SetSize(8);
    C.font.Color = Signal == -1 ? platform::clGreen : platform::clRed;
    DrawSignalArrow(C, X, Y, Signal);
    const int h = C.TextHeight(Label), w = C.TextWidth(Label);
    // A buy's label starts level with its arrow, below the point; a sell's label ends where its
    // arrow begins.
    int top = Signal == -1 ? Y : SellTop(Y) - h;
    // With Clip rows 0 to 100 and a text 14 high, a buy at Y = 95 gets its label at 86. The upper
    // limit is applied last, so a text higher than Clip starts at Clip.Top. The arrow itself is
    // not limited.
    top = std::max(Clip.Top, std::min(top, Clip.Bottom - h));
    C.brush.Style = platform::BrushStyle::Clear;
    C.TextOut(X - w - 4, top, Label);
}

void PaintBSSMarks(const TBSS& Trades, Canvas& C, const CanvasRect& Rect, int LeftIndex, int RightIndex)
{
    const TOrvuDoubleList& axis = Trades.TimeAxis;
    // Both indexes are read from the axis next, so an empty axis, an index outside it or a
    // reversed interval draws nothing.
    if (LeftIndex < 0 || RightIndex >= axis.Count() || LeftIndex > RightIndex) return;
    const double t0 = axis.GetItem(LeftIndex), t1 = axis.GetItem(RightIndex);
    for (const auto& t : Trades.Transactions) {
        // Tests against the whole axis and not against LeftIndex..RightIndex, because only an
        // entry of the axis has a moment to map.
        if (t->BarIndex < 0 || t->BarIndex >= axis.Count()) continue;
        const int x = ValueToPixel(Rect.Left, Rect.Right, t0, t1, axis.GetItem(t->BarIndex));
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, 0.0, 1.0, t->LineValue);
        // The box's top edge runs along the first row of the picture, so the arrow has to come
        // second to stay whole.
        if (t->Outcome() == -1) DrawLossBox(C, x, y, t->Signal);
        DrawSignalArrow(C, x, y, t->Signal);
    }
}

} // namespace qv
