// The diagrams of a distribution curve: gradient bars, lines, axes, and the bar chart of glyph-labelled
// values.
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/drawing/zodiac_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/lists/integer_list.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "prices/distribution/distribution.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr TRect Frame{0, 0, 100, 100};
constexpr platform::TColor LineRed = 255, LineBlue = 16711680, GridGrey = 12632256;
// One colour per block of the position axis; DrawAxes indexes it by block number and draws at most
// four blocks.
constexpr std::array<platform::TColor, 4> BlockColors = {14737663, 15262951, 16775417, 14745314};

bool Has(double v)
{
    return v != E;
}

// The parts are written as per cent of Rect. The left band ends at x 12, where the plot and the
// bottom band begin, and the plot ends at y 80, where the bottom band begins, so these numbers
// have to change together.
TRect InFrame(const TRect& Rect, const TRect& Part)
{
    TRect r;
    MapRect(Frame, Part, Rect, r);
    return r;
}

// The whole picture white, under what is drawn next.
void PaintWhite(platform::Canvas& Canvas, const TRect& Rect)
{
    // The brush stays solid white afterwards; DrawAxes sets the style it needs itself.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

} // namespace

TRect PlotArea(const TRect& Rect)
{
    return InFrame(Rect, TRect{12, 3, 97, 80});
}

TRect BottomBand(const TRect& Rect)
{
    return InFrame(Rect, TRect{12, 80, 97, 100});
}

TRect LeftBand(const TRect& Rect, double TopPct, double BottomPct)
{
    const TRect band = InFrame(Rect, TRect{0, 3, 12, 80});
    TRect slice = band;
    // Per cent run from the top down, 0 being the band's top. PlotBand cuts the same y range 3..80
    // by the same rule, so an axis slice lines up with the curve slice of equal limits.
    slice.Top = ValueToPixel(band.Top, band.Bottom, 0, 100, TopPct);
    slice.Bottom = ValueToPixel(band.Top, band.Bottom, 0, 100, BottomPct);
    TRect r;
    NormalizeRect(slice, r);
    return r;
}

TRect PlotAreaBelow(const TRect& Rect, double TopPct)
{
    TRect plot = PlotArea(Rect);
    plot.Top = ValueToPixel(plot.Top, plot.Bottom, 0, 100, TopPct);
    return plot;
}

TRect PlotBand(const TRect& Rect, double TopPct, double BottomPct)
{
    const TRect plot = PlotArea(Rect);
    if (TopPct == 0 && BottomPct == 100) return plot;
    TRect band = plot;
    band.Top = ValueToPixel(plot.Top, plot.Bottom, 0, 100, TopPct);
    band.Bottom = ValueToPixel(plot.Top, plot.Bottom, 0, 100, BottomPct);
    TRect r;
    NormalizeRect(band, r);
    return r;
}

double TDistribution::BaseLevel() const
{
    // A scale of -4..6 gives 0 and one of 2..6 gives 2. A scale of -6..-2 gives -6, so a wholly
    // negative curve also rises from the bottom of the plot.
    return ScaleMin * ScaleMax < 0 ? 0.0 : ScaleMin;
}

int TDistribution::BinX(const TRect& Plot, int r) const
{
    // The width is divided into ResultCount + 1 slots so that the last bin has a width too: with
    // ResultCount = 3 and a plot from 100 to 500 the bins begin at 100, 200, 300 and 400. Passing
    // r = ResultCount + 1 gives the right edge.
    return ValueToPixel(Plot.Left, Plot.Right, 0, ResultCount + 1.0, r);
}

int TDistribution::ValueY(const TRect& Plot, double V) const
{
    // Bottom goes with ScaleMin, so larger values lie higher. The two scale limits must differ,
    // which the painters check before they get here.
    return ValueToPixel(Plot.Bottom, Plot.Top, ScaleMin, ScaleMax, V);
}

void TDistribution::DrawBars(platform::Canvas& Canvas, const TRect& Plot, double Threshold)
{
    TGradientBarPainter bars;
    bars.Init(0, ResultCount + 1, ScaleMin, ScaleMax, BaseLevel(), Plot, &Canvas, Color1, Color2, Color3,
              Color4, GradientSteps);
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        // An empty bin leaves a gap here, whereas DrawCurve takes it to the base level. With
        // Threshold 0 no magnitude is smaller, so Paint gets every bar at 100.
        if (Has(v)) bars.DrawBarAt(r, v, std::fabs(v) < Threshold ? 50 : 100);
    }
}

void TDistribution::DrawCurve(platform::Canvas& Canvas, const TRect& Plot, bool Signed)
{
    const double base = BaseLevel();
    auto level = [&](int r) {
        const double v = Result[static_cast<std::size_t>(r)];
        return Has(v) ? v : base;
    };
    if (!Signed) {
        // One pen: the segments are merged per pixel column (the same pixels as one by one). The
        // bins' columns are those of the last curve drawn on the same plot (many curves share one).
        thread_local std::vector<int> columns;
        // The columns depend on nothing but ResultCount and the plot's left and right edges, so
        // these three are the whole key; anything new that BinX uses must join them. The count -1
        // forces the first filling. Each thread has its own copy, so no lock is needed.
        thread_local int columnsLeft = 0, columnsRight = 0, columnsCount = -1;
        if (columnsCount != ResultCount || columnsLeft != Plot.Left || columnsRight != Plot.Right) {
            columns.resize(static_cast<std::size_t>(ResultCount) + 1);
            for (int r = 0; r <= ResultCount; ++r)
                columns[static_cast<std::size_t>(r)] = BinX(Plot, r);
            columnsCount = ResultCount;
            columnsLeft = Plot.Left;
            columnsRight = Plot.Right;
        }
        listdrawing_detail::ColumnPolyline line(Canvas);
        for (int r = 0; r <= ResultCount; ++r)
            line.Point(columns[static_cast<std::size_t>(r)], ValueY(Plot, level(r)));
        return;
    }
    // Each segment needs a following bin, so the loop stops one short and a single result bin
    // draws nothing. The left bin decides the colour: from +2 to -1 the whole segment is red. Zero
    // and empty bins give blue.
    for (int r = 0; r < ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        Canvas.pen.Color = Has(v) && v > 0 ? LineRed : LineBlue;
        Canvas.MoveTo(BinX(Plot, r), ValueY(Plot, level(r)));
        Canvas.LineTo(BinX(Plot, r + 1), ValueY(Plot, level(r + 1)));
    }
}

void TDistribution::DrawAxes(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, double AxisTop,
                             double AxisBottom, int ZodiacParam, int Divisions, bool Grid)
{
    // Only the plot and the value axis follow the slice AxisTop..AxisBottom; the position axis
    // keeps its full band below.
    const TRect plot = PlotBand(Rect, AxisTop, AxisBottom);
    const TRect band = BottomBand(Rect);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
    const int baseY = ValueY(plot, BaseLevel());
    Canvas.MoveTo(plot.Left, baseY);
    Canvas.LineTo(plot.Right, baseY);

    // The caption font: the label face turned upright, a fiftieth of the band's width high.
    Canvas.font.Name = LabelFontName;
    Canvas.font.Escapement = 900;
    Canvas.font.Bold = false;
    // A band 850 pixels wide gives 17. The lower limit of 1 keeps a band narrower than 50 pixels
    // from asking for height 0.
    Canvas.font.SetHeight(-std::max(1, (band.Right - band.Left) / 50));
    Canvas.MoveTo(band.Left, band.Top);
    Canvas.LineTo(band.Right, band.Top);
    Canvas.brush.Style = platform::BrushStyle::Clear;

    if (Zodiac) {
        TOrvuIntegerList ticks;
        // The ticks come back as pixel columns, so the grid can reuse them over the height of the
        // plot. PaintSignedLine draws its curve before the axes, so the grid lies over the curve.
        DrawZodiacScale(Canvas, band, Caption, Low, High, &ticks, ZodiacParam, 0);
        if (Grid) {
            Canvas.pen.Color = GridGrey;
            for (int i = 0; i < ticks.Count(); ++i) {
                Canvas.MoveTo(ticks.GetItem(i), plot.Top);
                Canvas.LineTo(ticks.GetItem(i), plot.Bottom);
            }
            Canvas.pen.Color = platform::clBlack;
        }
    } else {
        // Any other number draws no blocks; PaintAxes passes 0 for this. The limit also keeps d
        // inside BlockColors.
        if (Divisions == 3 || Divisions == 4) {
            for (int d = 0; d < Divisions; ++d) {
                Canvas.brush.Style = platform::BrushStyle::Solid;
                Canvas.brush.Color = BlockColors[static_cast<std::size_t>(d)];
                // A block ends at the very pixel where the next begins, as both come from the same
                // mapping, so rounding leaves no gap. Starting one row down spares the axis line
                // drawn at band.Top.
                Canvas.FillRect(ValueToPixel(band.Left, band.Right, 0, Divisions, d), band.Top + 1,
                                ValueToPixel(band.Left, band.Right, 0, Divisions, d + 1), band.Bottom);
            }
            // Back to clear before the scale is drawn, since the blocks needed a solid brush.
            Canvas.brush.Style = platform::BrushStyle::Clear;
        }
        DrawValueScale(Canvas, band, Caption, Low, High, 0);
    }
    DrawPriceScale(Canvas, LeftBand(Rect, AxisTop, AxisBottom), 1, ScaleMin, ScaleMax, "");
    // Later text on this canvas would otherwise stand upright too. The font's name and height and
    // the clear brush are not put back.
    Canvas.font.Escapement = 0;
}

void TDistribution::Paint(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear,
                          double AxisTop, double AxisBottom, int ZodiacParam, int Divisions)
{
    // Set ahead of the scale test, so PlotRect is valid even when nothing is drawn.
    PlotRect = PlotArea(Rect);
    if (ScaleMin == ScaleMax) return;
    if (ClearBackground && Clear) PaintWhite(Canvas, Rect);
    // Bars come before the axes so that the base line stays visible over them.
    DrawBars(Canvas, PlotBand(Rect, AxisTop, AxisBottom), 0);
    DrawAxes(Canvas, Rect, Zodiac, AxisTop, AxisBottom, ZodiacParam, Divisions, false);
}

// Neither clears the background nor draws axes, so it can go over a picture already there, and it
// uses the whole plot area, not a slice.
void TDistribution::PaintThresholdBars(platform::Canvas& Canvas, const TRect& Rect, double Threshold)
{
    PlotRect = PlotArea(Rect);
    if (ScaleMin == ScaleMax) return;
    DrawBars(Canvas, PlotRect, Threshold);
}

void TDistribution::PaintLine(platform::Canvas& Canvas, const TRect& Rect, double TopPct, double BottomPct)
{
    PlotRect = PlotArea(Rect);
    if (ScaleMin == ScaleMax) return;
    // Sets no pen of its own: colour, width and style are those the caller left on the canvas.
    DrawCurve(Canvas, PlotBand(Rect, TopPct, BottomPct), false);
}

void TDistribution::PaintSignedLine(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear,
                                    double AxisTop, double AxisBottom, int ZodiacParam, int Divisions)
{
    PlotRect = PlotArea(Rect);
    if (ScaleMin == ScaleMax) return;
    if (ClearBackground && Clear) PaintWhite(Canvas, Rect);
    // Changes the pen colour from segment to segment; DrawAxes sets it to black again before the
    // base line.
    DrawCurve(Canvas, PlotBand(Rect, AxisTop, AxisBottom), true);
    DrawAxes(Canvas, Rect, Zodiac, AxisTop, AxisBottom, ZodiacParam, Divisions, true);
}

void TDistribution::PaintAxes(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear,
                              double AxisTop, double AxisBottom, int ZodiacParam)
{
    PlotRect = PlotArea(Rect);
    if (ScaleMin == ScaleMax) return;
    if (ClearBackground && Clear) PaintWhite(Canvas, Rect);
    DrawAxes(Canvas, Rect, Zodiac, AxisTop, AxisBottom, ZodiacParam, 0, false);
}

// First reduces each curve to one Column per pixel column without touching the canvas, which
// allows the curves to be worked out in parallel, and then draws the columns in curve order. Eight
// or more curves with a plain pen go straight to the pixels when the canvas grants access; the
// rest, and curves whose runs need the painter, take the loop at the end. If Curves and Colors
// differ in length, the surplus entries are left out.
void PaintCurves(platform::Canvas& Canvas, const TRect& Rect, double TopPct, double BottomPct,
                 std::span<TDistribution* const> Curves, std::span<const platform::TColor> Colors)
{
    const TRect plot = PlotArea(Rect);
    const TRect band = PlotBand(Rect, TopPct, BottomPct);
    const int n = static_cast<int>(std::min(Curves.size(), Colors.size()));
    // Per curve: its points' columns and rows, merged per column as ColumnPolyline takes them.
    struct Column
    {
        // FirstY is the row of the first point in pixel column X; the other fields sum up the More
        // points after it. Rows 5, 9, 3, 9 give FirstY 5, More 3, MinY 3 once, MaxY 9 twice and
        // LastY 9.
        int X = 0, FirstY = 0, More = 0, MinY = 0, MinCount = 0, MaxY = 0, MaxCount = 0, LastY = 0;
    };
    std::vector<std::vector<Column>> columns(static_cast<std::size_t>(std::max(n, 0)));
    // The bins' columns, shared by the curves of one accuracy.
    int sharedCount = -1;
    std::vector<int> sharedX;
    if (n > 0) {
        // Taken from the first curve. BinX depends on the plot and ResultCount alone, so a curve
        // with the same ResultCount can use these columns; others work out their own in the loop
        // below.
        sharedCount = Curves[0]->ResultCount;
        sharedX.resize(static_cast<std::size_t>(std::max(sharedCount, 0)) + 1);
        for (int r = 0; r <= sharedCount; ++r)
            sharedX[static_cast<std::size_t>(r)] = Curves[0]->BinX(band, r);
    }
    // Writes only to curve k and to columns[k], so calls for different curves can run side by
    // side.
    const auto work = [&](int k) {
        TDistribution& d = *Curves[static_cast<std::size_t>(k)];
        d.PlotRect = plot;
        // Leaves the curve's columns empty, and every later stage then draws nothing for it.
        if (d.ScaleMin == d.ScaleMax) return;
        const bool shared = d.ResultCount == sharedCount;
        const double base = d.BaseLevel();
        std::vector<Column>& out = columns[static_cast<std::size_t>(k)];
        out.reserve(static_cast<std::size_t>(std::min(d.ResultCount + 1, band.Right - band.Left + 2)));
        for (int r = 0; r <= d.ResultCount; ++r) {
            const double v = d.Result[static_cast<std::size_t>(r)];
            const int x = shared ? sharedX[static_cast<std::size_t>(r)] : d.BinX(band, r);
            const int y = d.ValueY(band, Has(v) ? v : base);
            // Columns do not go back as r rises, so points sharing a pixel column follow one
            // another and a look at the last entry is enough.
            if (!out.empty() && out.back().X == x) {
                Column& c = out.back();
                // The first repeated point seeds both extremes with its own row, not with FirstY.
                // The counts begin at 0 because the two equality tests below count this same
                // point.
                if (c.More == 0) {
                    c.MinY = c.MaxY = y;
                    c.MinCount = c.MaxCount = 0;
                }
                if (y < c.MinY) {
                    c.MinY = y;
                    c.MinCount = 0;
                }
                if (y > c.MaxY) {
                    c.MaxY = y;
                    c.MaxCount = 0;
                }
                if (y == c.MinY) ++c.MinCount;
                if (y == c.MaxY) ++c.MaxCount;
                c.LastY = y;
                ++c.More;
                continue;
            }
            out.push_back(Column{x, y});
        }
    };
    const platform::Pen& pen = Canvas.pen;
    // Direct filling writes solid pixels of one colour, so a wide, dashed or mixing pen has to go
    // through the canvas.
    const bool plain =
        pen.Width <= 1 && pen.Style == platform::PenStyle::Solid && pen.Mode == platform::PenMode::Copy;
    const platform::Canvas::PixelFills direct =
        n >= 8 && plain ? Canvas.DirectPixelFills() : platform::Canvas::PixelFills();
    if (direct.Valid()) {
        // Many curves of a plain pen: each one's pixels worked out as its own part, then written in
        // the curves' order by bands of rows side by side, so every pixel ends as the last curve
        // over it left it, as when they are drawn one after the other.
        // Bands of rows over the plot band, the first and the last open towards the edges.
        const int bands = std::clamp((band.Bottom - band.Top) / 16, 1, ParallelPartsAvailable());
        const auto bandFrom = [&](int b) {
            return b == 0 ? -(1 << 30)
                          : band.Top +
                                static_cast<int>(static_cast<long long>(band.Bottom - band.Top) * b / bands);
        };
        // Finds the band by row. Rows above the plot fall in band 0 and rows below it in the last
        // one, so runs that stick out of the plot, too, get a band.
        const auto bandOf = [&](int y) {
            int b = 0;
            while (b + 1 < bands && y >= bandFrom(b + 1))
                ++b;
            return b;
        };
        // What one curve would have put on the canvas: its runs in drawing order, the same runs
        // sorted by band, whether it cannot be done with runs alone, and where the pen would end.
        struct Recorded
        {
            std::vector<platform::Canvas::ColourFill> Runs;
            std::vector<std::vector<platform::Canvas::ColourFill>> ByBand;
            bool NeedsPainter = false, Moved = false;
            int LastX = 0, LastY = 0;
        };
        std::vector<Recorded> recorded(static_cast<std::size_t>(n));
        RunItemsInParts(n, 0, [&](int k) {
            work(k);
            Recorded& r = recorded[static_cast<std::size_t>(k)];
            const std::vector<Column>& cols = columns[static_cast<std::size_t>(k)];
            r.Moved = !cols.empty();
            {
                // The inner block ends the polyline's life before r.Runs is sorted into bands
                // below.
                listdrawing_detail::ColumnPolyline line(Colors[static_cast<std::size_t>(k)], r.Runs,
                                                        r.NeedsPainter, r.LastX, r.LastY);
                for (const Column& c : cols) {
                    line.Point(c.X, c.FirstY);
                    // A column met by one point needs no more than Point. Otherwise the rest goes
                    // over as one summary, its counts reduced to once or more than once.
                    if (c.More > 0)
                        line.MorePoints(c.More, c.MinY, std::min(c.MinCount, 2), c.MaxY,
                                        std::min(c.MaxCount, 2), c.LastY);
                }
            }
            r.ByBand.resize(static_cast<std::size_t>(bands));
            for (const platform::Canvas::ColourFill& f : r.Runs) {
                if (f.Bottom <= f.Top || f.Right <= f.Left) continue;
                // Bottom is exclusive: a run with Top 110 and Bottom 120 ends in row 119 and does
                // not belong to a band that starts at 120. A run crossing a border is entered in
                // each band it touches.
                const int last = bandOf(f.Bottom - 1);
                for (int b = bandOf(f.Top); b <= last; ++b)
                    r.ByBand[static_cast<std::size_t>(b)].push_back(f);
            }
        });
        // A single curve that needs the painter sends all curves to the loop at the end, as mixing
        // both routes would upset their order. Nothing has been drawn so far, and the columns are
        // used again there.
        const bool runsOnly =
            std::none_of(recorded.begin(), recorded.end(), [](const Recorded& r) { return r.NeedsPainter; });
        if (runsOnly) {
            RunParts(bands, [&](int b) {
                const int from = bandFrom(b);
                const int to = b + 1 < bands ? bandFrom(b + 1) : (1 << 30);
                // Going through the curves in order inside each band lets later curves cover
                // earlier ones.
                for (const Recorded& r : recorded)
                    for (platform::Canvas::ColourFill f : r.ByBand[static_cast<std::size_t>(b)]) {
                        // Cuts the copy to this band, so that no two bands write the same pixel:
                        // with a border at 120, a run of 115..125 becomes 115..120 in one band and
                        // 120..125 in the next.
                        f.Top = std::max(f.Top, from);
                        f.Bottom = std::min(f.Bottom, to);
                        if (f.Bottom > f.Top) direct.Fill(f);
                    }
            });
            // The canvas as the drawing one by one leaves it: the last curve's colour and position,
            // and the painter's state after a line (its last run written again over itself).
            Canvas.pen.Color = Colors[static_cast<std::size_t>(n - 1)];
            for (int k = n - 1; k >= 0; --k)
                if (!recorded[static_cast<std::size_t>(k)].Runs.empty()) {
                    Canvas.LinePixels({recorded[static_cast<std::size_t>(k)].Runs.back()});
                    break;
                }
            // Curves without points did not move the pen, so the position comes from the last
            // curve that has some.
            for (int k = n - 1; k >= 0; --k)
                if (recorded[static_cast<std::size_t>(k)].Moved) {
                    Canvas.MoveTo(recorded[static_cast<std::size_t>(k)].LastX,
                                  recorded[static_cast<std::size_t>(k)].LastY);
                    break;
                }
            return;
        }
    } else if (n >= 8)
        RunItemsInParts(n, 0, work);
    else
        for (int k = 0; k < n; ++k)
            work(k);
    // Drawn one after the other, whichever way the columns were worked out, because the order
    // decides which curve lies on top.
    for (int k = 0; k < n; ++k) {
        Canvas.pen.Color = Colors[static_cast<std::size_t>(k)];
        // A new polyline for each curve, made after its colour is set; one kept over the loop
        // would join the curves.
        listdrawing_detail::ColumnPolyline line(Canvas);
        for (const Column& c : columns[static_cast<std::size_t>(k)]) {
            line.Point(c.X, c.FirstY);
            if (c.More > 0)
                line.MorePoints(c.More, c.MinY, std::min(c.MinCount, 2), c.MaxY, std::min(c.MaxCount, 2),
                                c.LastY);
        }
    }
}

void PaintGlyphBars(platform::Canvas& Canvas, const TRect& Rect, std::span<const double> Values,
                    std::span<const std::string> Labels, int Count, bool FromZero)
{
    // n is the last index, not a count: Count = 5 with 4 values gives 3. No values give -1, which
    // ends the call.
    const int n = std::min({Count, static_cast<int>(Values.size()) - 1, 39});
    if (n < 0) return;
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i <= n; ++i) {
        const double v = Values[static_cast<std::size_t>(i)];
        if (!Has(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The starting limits are crossed and stay so only when every value is empty.
    if (lo > hi) return; // nothing to draw
    // For positive values this makes bar lengths proportional: 90 and 100 stand as 9 to 10,
    // whereas a scale starting at 90 would leave the first bar without height.
    if (FromZero) lo = 0;

    // The labels take a strip at the bottom, one symbol-font line high.
    const int width = Rect.Right - Rect.Left;
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.Escapement = 0;
    Canvas.font.Color = platform::clBlack;
    // The size follows the column width and a sixth of the height: 10 columns over 400 pixels and
    // a height of 120 give min(40, 20) = 20, within 6..24. It has to be set before TextHeight
    // measures the strip.
    Canvas.font.SetHeight(-std::clamp(std::min(width / (n + 1), (Rect.Bottom - Rect.Top) / 6), 6, 24));
    const int labelHeight = Canvas.TextHeight("W");
    TRect bars = Rect;
    // The limit keeps the bar area from turning over when Rect is lower than one label.
    bars.Bottom = std::max(Rect.Top, Rect.Bottom - labelHeight - 2);

    TGradientBarPainter painter;
    // The same rule as TDistribution::BaseLevel: bars start at 0 when the values lie on both sides
    // of it.
    const double base = lo * hi < 0 ? 0.0 : lo;
    painter.Init(0, n + 1, lo, hi, base, bars, &Canvas, platform::clLime, platform::clYellow,
                 platform::clLime, platform::clYellow, 24);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    for (int i = 0; i <= n; ++i) {
        const double v = Values[static_cast<std::size_t>(i)];
        // An empty value keeps its slot but gets neither bar nor label, so the other columns do
        // not shift.
        if (!Has(v)) continue;
        // The same n + 1 slots as the painter was given, which centres each label under its bar.
        const int left = ValueToPixel(Rect.Left, Rect.Right, 0, n + 1.0, i);
        const int right = ValueToPixel(Rect.Left, Rect.Right, 0, n + 1.0, i + 1);
        painter.DrawBarAt(i, v);
        // Labels may be shorter than Values; the remaining bars go without one.
        if (static_cast<std::size_t>(i) < Labels.size()) {
            const std::string& label = Labels[static_cast<std::size_t>(i)];
            // Set again for each label, because the bar before it was painted on the same canvas.
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.TextOut((left + right - Canvas.TextWidth(label)) / 2, bars.Bottom + 1, label);
        }
    }
}

} // namespace qv
