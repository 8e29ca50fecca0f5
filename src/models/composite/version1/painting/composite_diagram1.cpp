// The first composite version's composite diagram and its bands.
#include "models/composite/version1/painting/composite_diagram1.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/version1/term_calculation.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace qv::composite1 {

namespace {

// Paints the term curve with its trade arrows, the index and the target into a rectangle cut by
// percentages, and the caption and scroll bands that go with it. PaintCompositeDiagram1 fixes the
// areas first and then works in layers, so what is painted later lies on top. It gathers the
// arrows into a list for DrawArrowMarks, which draws them one by one or, for a long list, finds
// from two prepared pictures which marks stay visible and copies just those. The canvas pen and
// brush are shared by all steps, so a step that changes them has to leave them fit for the next.
TRect Part(const TRect& R, int TopPct, int BottomPct)
{
    // Whole-number division: with a height of 250, 7 and 68 percent give rows 17 and 170. Two
    // parts that meet at the same percentage share the same row, so no gap opens between them.
    const int h = R.Bottom - R.Top;
    return TRect{R.Left, R.Top + h * TopPct / 100, R.Right, R.Top + h * BottomPct / 100};
}

// A signal's mark at (X, Y): the yellow ring, then the blue (buy, up) or red (sell, down) arrow D
// pixels long.
void DrawArrowMark(platform::Canvas& Canvas, int X, int Y, bool Buy, int D, bool Bold)
{
    Canvas.pen.Width = 3;
    Canvas.pen.Color = platform::clYellow;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.Ellipse(X - 2, Y - 2, X + 3, Y + 3);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Color = Buy ? platform::clBlue : platform::clRed;
    // Pixel rows grow downwards, so a buy's arrow goes up by subtracting D.
    const int y2 = Buy ? Y - D : Y + D;
    if (Bold)
        DrawArrowBold(Canvas, X, Y, X, y2, 0.7);
    else
        DrawArrow(Canvas, X, Y, X, y2, 0.7, 12.0);
}

// A mark drawn once on a clear picture: the picture cut to the pixels it touches, its point's place
// in it, and those pixels relative to the point.
struct MarkSprite
{
    QImage Image;
    int Ox = 0, Oy = 0;
    std::vector<QPoint> Pixels;
};

// Draws the mark in the middle of a transparent picture, then scans it for touched pixels. Pixels
// holds them relative to the mark's point, for the cover test; Image holds the cropped picture,
// for copying.
MarkSprite ArrowMarkSprite(bool Buy, int D, bool Bold)
{
    // Room for the arrow's length on either side plus 8 pixels for ring, pen and head: D = 40
    // gives half = 48 and a picture of 97 by 97. DrawArrowMarks pads its grid by the same amount,
    // so the two must change together.
    const int half = std::abs(D) + 8;
    QImage drawn(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the scan below takes any non-zero alpha for a drawn
    // pixel.
    drawn.fill(Qt::transparent);
    {
        // The block ends this canvas before the picture is scanned and copied.
        platform::Canvas c(&drawn);
        DrawArrowMark(c, half, half, Buy, D, Bold);
    }
    MarkSprite out;
    QRect box;
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                out.Pixels.emplace_back(x - half, y - half);
                box |= QRect(x, y, 1, 1);
            }
    }
    // Nothing was drawn: Image stays null, which the copying loop tests for.
    if (box.isEmpty()) return out;
    out.Image = drawn.copy(box);
    // The point's place inside the cropped picture: with half = 48 and the box starting at column
    // 40, Ox is 8, and copying to X - 8 puts the point back on X.
    out.Ox = half - box.left();
    out.Oy = half - box.top();
    return out;
}

} // namespace

// Goes through the marks from last to first and keeps one only if it touches a pixel that no later
// mark covers; the kept ones are then copied in their first order.
void DrawArrowMarks(platform::Canvas& Canvas, const std::vector<ArrowMark>& Marks, int D, bool Bold,
                    bool SkipHidden)
{
    constexpr std::size_t FewMarks = 64;
    const QPainter& painter = Canvas.Painter();
    // Copying a prepared picture matches direct drawing only when one unit is one pixel and
    // nothing is smoothed, blended or dashed differently.
    const bool plain = painter.transform().isIdentity() && !painter.testRenderHint(QPainter::Antialiasing) &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                       Canvas.pen.Mode == platform::PenMode::Copy &&
                       Canvas.pen.Style == platform::PenStyle::Solid &&
                       (!painter.device() || painter.device()->devicePixelRatio() == 1);
    // Short lists gain nothing from the grid. An empty list also ends here, so Marks[0] and
    // Marks.back() below have an element to read.
    if (!SkipHidden || !plain || Marks.size() <= FewMarks) {
        for (const ArrowMark& m : Marks)
            DrawArrowMark(Canvas, m.X, m.Y, m.Buy, D, Bold);
        return;
    }
    const MarkSprite buy = ArrowMarkSprite(true, D, Bold), sell = ArrowMarkSprite(false, D, Bold);
    int x0 = Marks[0].X, x1 = x0, y0 = Marks[0].Y, y1 = y0;
    for (const ArrowMark& m : Marks) {
        x0 = std::min(x0, m.X);
        x1 = std::max(x1, m.X);
        y0 = std::min(y0, m.Y);
        y1 = std::max(y1, m.Y);
    }
    const int pad = std::abs(D) + 8;
    const int left = x0 - pad, top = y0 - pad, w = x1 - x0 + 2 * pad + 1, h = y1 - y0 + 2 * pad + 1;
    // One byte for each pixel of the marks' bounding box with its padding, 1 once covered. For X
    // from 100 to 700 and pad 68 a row is 600 + 136 + 1 = 737 bytes.
    std::vector<char> covered(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // Turns the pixels into single steps in the grid, so the inner loop only adds: in rows of 737,
    // the pixel (-2, 1) is the step 735.
    const auto offsets = [w](const MarkSprite& Sprite) {
        std::vector<std::ptrdiff_t> out;
        out.reserve(Sprite.Pixels.size());
        for (const QPoint& p : Sprite.Pixels)
            out.push_back(static_cast<std::ptrdiff_t>(p.y()) * w + p.x());
        return out;
    };
    const std::vector<std::ptrdiff_t> buyAt = offsets(buy), sellAt = offsets(sell);
    std::vector<char> keep(Marks.size(), 0);
    // A mark at the point and of the kind of a later one is drawn over by it: no pixel test.
    std::vector<std::uint8_t> later(covered.size(), 0);
    for (std::size_t k = Marks.size(); k-- > 0;) {
        const ArrowMark& m = Marks[k];
        const std::ptrdiff_t point = static_cast<std::ptrdiff_t>(m.Y - top) * w + (m.X - left);
        // One bit for each kind, so a buy and a sell at the same point are remembered separately.
        const std::uint8_t kind = m.Buy ? 1 : 2;
        if (later[static_cast<std::size_t>(point)] & kind) continue;
        later[static_cast<std::size_t>(point)] |= kind;
        char seen = 0;
        char* at = covered.data() + point;
        for (const std::ptrdiff_t o : m.Buy ? buyAt : sellAt) {
            // A covered byte is 0 or 1, so the xor gives 1 for a pixel still free; a single free
            // pixel is enough to keep the mark.
            seen |= static_cast<char>(at[o] ^ 1);
            at[o] = 1;
        }
        keep[k] = seen;
    }
    // The marks left are the same picture each time: drawn once, then copied (its pixels opaque).
    for (std::size_t k = 0; k < Marks.size(); ++k) {
        if (!keep[k]) continue;
        const MarkSprite& sprite = Marks[k].Buy ? buy : sell;
        if (!sprite.Image.isNull()) Canvas.Draw(Marks[k].X - sprite.Ox, Marks[k].Y - sprite.Oy, sprite.Image);
    }
    // Leaves the pen and brush as direct drawing of the last mark would, so the caller meets the
    // same state on both paths.
    Canvas.pen.Width = 3;
    Canvas.pen.Color = Marks.back().Buy ? platform::clBlue : platform::clRed;
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

CompositeDiagramLayout1 PaintCompositeDiagram1(const CompositeDiagramState& State, platform::Canvas& Canvas,
                                               const TRect& Rect)
{
    CompositeDiagramLayout1 out;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // Set before the early returns, so the caller gets both areas even when there is nothing to
    // draw in them.
    out.MainArea = Part(Rect, 7, 68);
    out.ScaleArea = Part(Rect, 68, 100);
    if (!State.Calc || !State.Series) return out;
    const TermCalculation& c = *State.Calc;
    const TRect& main = out.MainArea;
    const int first = State.ViewFirstBar, last = State.ViewLastBar;
    // At least two bars are needed to span the width.
    if (last <= first) return out;
    PaintLBCZones(Canvas, main, State.Profile, State.ViewFirstT, State.ViewLastT);

    // The term curve.
    const TDArray& curve = c.TermCurve;
    // Declared at this level because termBlocks and targetBlocks may point to them until the
    // curves are drawn.
    TCurveBlocks ownTerm, ownTarget;
    const TCurveBlocks* termBlocks = State.TermBlocks;
    if (!termBlocks) {
        ownTerm.Build(curve);
        termBlocks = &ownTerm;
    }
    double cMin = 0, cMax = 0;
    // The range of the shown bars alone; it also places the arrows' points below.
    termBlocks->RangeMinMax(curve, first, last, cMin, cMax);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = State.LineWidth;
    DrawCompositeCurve(Canvas, main, curve, *termBlocks, first, last);
    Canvas.pen.Width = 1;

    // The buy/sell arrows of the signal interval.
    if (State.ShowBuySell && c.TradeSignals.Hi >= 1) {
        const auto xOf = [&](int b) { return ValueToPixel(main.Left, main.Right, first, last, b); };
        const int a = std::max(State.SignalFirst, c.TradeSignals.Lo),
                  b = std::min(State.SignalLast, c.TradeSignals.Hi);
        // A first pass counts the signals inside the plot, because the choice of bold or thin
        // arrows must be known before one is drawn.
        int count = 0;
        for (int i = a; i <= b; ++i) {
            const double s = c.TradeSignals.GetValue(i);
            if (s == 0 || IsEmptyValue(s)) continue;
            const int x = xOf(i);
            if (x >= main.Left && x <= main.Right) ++count;
        }
        // The count is tested first to avoid a division by zero. On 600 pixels, 25 signals leave
        // 24 each and are bold; 30 leave exactly 20 and are thin.
        out.Bold = count > 0 && (main.Right - main.Left) / count > 20;
        const int d = (main.Bottom - main.Top) / 5;
        std::vector<ArrowMark> marks;
        marks.reserve(static_cast<std::size_t>(count));
        for (int i = a; i <= b && count > 0; ++i) {
            const double s = c.TradeSignals.GetValue(i);
            if (s == 0 || IsEmptyValue(s)) continue;
            const double v = curve.GetValue(i);
            const int x = xOf(i);
            // A signal on a bar without a curve value has no height to stand at. It was counted
            // above, so Signals can be less than that count.
            if (IsEmptyValue(v) || x < main.Left || x > main.Right) continue;
            // Bottom is passed before Top so that larger values lie higher. A negative signal is a
            // buy.
            marks.push_back({x, ValueToPixel(main.Bottom, main.Top, cMin, cMax, v), s < 0});
        }
        DrawArrowMarks(Canvas, marks, d, out.Bold);
        out.Signals = static_cast<int>(marks.size());
        // DrawArrowMarks leaves a pen 3 wide.
        Canvas.pen.Width = 1;
    }

    // The analysed index and the target function.
    if (State.DrawIndex) {
        // Recalculating the ranges writes into the history, hence the cast; the keeper is created
        // first, while the earlier ranges are still in place.
        TTime_Set& history = const_cast<TFindDynamic&>(*State.Series).TimeSet;
        TVisibleRangesKeeper keep(history);
        history.CalcRangesInPeriod(false, State.ViewFirstT, State.ViewLastT, 10000.0);
        PaintSlotLine(history, Canvas, main, std::clamp(State.IndexSlot, 0, 15), platform::clRed, 0,
                      SlotPolyline, State.ViewFirstT, State.ViewLastT, 0, State.LineWidth, 10000.0);
    }
    if (State.DrawTarget) {
        const TCurveBlocks* targetBlocks = State.TargetBlocks;
        if (!targetBlocks) {
            ownTarget.Build(c.IndexSeries);
            targetBlocks = &ownTarget;
        }
        Canvas.pen.Color = platform::clBlue;
        Canvas.pen.Width = State.LineWidth;
        DrawCompositeCurve(Canvas, main, c.IndexSeries, *targetBlocks, first, last, 0, true);
        Canvas.pen.Width = 1;
    }

    // The time scale and the level mark.
    State.Series->DrawTimeScale(Canvas, out.ScaleArea, State.ViewFirstT, State.ViewLastT);
    DrawLevelMarkLine(*State.Series, Canvas, main, first, last);
    return out;
}

void PaintCaptionBand(const std::string& TradeStatsText, platform::Canvas& Canvas, const TRect& Rect)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::RGBColor(240, 240, 240);
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // At least 1, for a band of 2 pixels or less.
    Canvas.font.SetHeight(std::max(Rect.Bottom - Rect.Top - 2, 1));
    Canvas.brush.Style = platform::BrushStyle::Clear;
    TextOutWithCodes(Canvas, Rect.Left + 2, Rect.Top + 1, TradeStatsText);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

void PaintScrollBand(const CompositeDiagramState& State, platform::Canvas& Canvas, const TRect& Rect)
{
    if (!State.Series) return;
    FillValueBand(Canvas, Rect, State.ViewFirstT, State.ViewLastT, State.Series->TMin, State.Series->TMax);
}

} // namespace qv::composite1
