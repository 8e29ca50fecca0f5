#include "models/ephemeris/ephem/ephemeris_vertical.hpp"

#include "astro/timeaxis/time_axis_drawing.hpp"
#include "chart/labels/label_spreading.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/zodiac_scale.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/lists/integer_list.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

using drawing_detail::TransparentTextOut;
using listdrawing_detail::PixelMapper;

constexpr int ScaleStripHeight = 36;
constexpr int BandFillHeight = 45;
constexpr platform::TColor BandColour = platform::RGBColor(255, 255, 169);
constexpr platform::TColor Teal = platform::RGBColor(0, 128, 128);
// The degree suffix of the value scale.
constexpr const char* DegreeSuffix = "\xBA";

std::string WithoutBlanks(std::string Text)
{
    Text.erase(std::remove(Text.begin(), Text.end(), ' '), Text.end());
    return Text;
}

// The least and greatest value over rows 1..N of every slot, beginning with 1000 and -1000.
void ValueRange(const TEphemerisSeries& S, double& Min, double& Max)
{
    Min = 1000, Max = -1000;
    for (int i = 1; i <= S.N; ++i)
        for (int b = 0; b < EphemerisSlotCount; ++b) {
            const double v = S.Value(i, b);
            if (!IsUsableValue(v)) continue;
            Min = std::min(Min, v);
            Max = std::max(Max, v);
        }
}

std::vector<int> BodiesOfRowOne(const TEphemerisSeries& S)
{
    std::vector<int> bodies;
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (IsUsableValue(S.Value(1, b))) bodies.push_back(b);
    return bodies;
}

void CentredText(platform::Canvas& Canvas, int X, int Y, const std::string& Text)
{
    TransparentTextOut(Canvas, X - Canvas.TextWidth(Text) / 2, Y, Text);
}

// The cursor band's content: the natal points, the touched ones and their text.
void PaintBand(platform::Canvas& Canvas, const TRect& Plot, const TEphemerisSeries& S, double Cursor, int Y,
               bool Linear, double Min, double Max, const std::string& ReadoutDate, std::string& Touched)
{
    const int r = EphemerisRowOfMoment(S, Cursor);
    if (r < 1 || r >= S.N) return;
    const double module = 360.0 / S.Harmonic;
    const int kind = EphemerisValueKind(S.QuantityIndex);
    const int last = S.QuantityIndex == EphemGeo || S.QuantityIndex == EphemHelio ? 39 : 14;
    PositionsRecord positions;
    ChartToPositions(S.NatalChart, positions);

    std::array<double, EphemerisSlotCount> natal{};
    natal.fill(EmptyValue);
    for (int k = 0; k <= last; ++k)
        if (S.NatalChart.BodyOn[static_cast<std::size_t>(k)] != 0 &&
            S.Natal.test(static_cast<std::size_t>(k)))
            natal[static_cast<std::size_t>(k)] = PositionsValueHarmonic(positions, kind, S.Harmonic, k);

    LabelRow40 anchors{}, placed{}, shifts{};
    anchors.fill(NoLabel);
    std::array<int, EphemerisSlotCount> touchedBy{};
    touchedBy.fill(-1);
    for (int k = 0; k < EphemerisSlotCount; ++k) {
        const double n = natal[static_cast<std::size_t>(k)];
        if (!IsUsableValue(n)) continue;
        anchors[static_cast<std::size_t>(k)] = Linear ? ValueToPixel(Plot.Left, Plot.Right, Min, Max, n)
                                                      : ValueToPixel(Plot.Left, Plot.Right, 0, 360, n);
        for (int j = 0; j < EphemerisSlotCount; ++j) {
            const double v = S.Value(r, j);
            if (!IsUsableValue(v)) continue;
            const bool near =
                Linear ? std::fabs(AngleModPeriod(v, module) - AngleModPeriod(n, module)) <= 1.0 / 3
                       : std::fabs(SignedAngleDifference(v, n)) <= 1.0;
            if (near) {
                touchedBy[static_cast<std::size_t>(k)] = j;
                break;
            }
        }
    }

    Canvas.font.Name = EphemerisGlyphFont;
    Canvas.font.SetHeight(17);
    const int tWidth = Canvas.TextWidth("T"), tHeight = Canvas.TextHeight("T");
    SpreadEphemerisLabels(anchors, placed, shifts, static_cast<std::int32_t>(std::lround(1.4 * tWidth)),
                          tHeight, true);
    for (int k = 0; k < EphemerisSlotCount; ++k) {
        if (anchors[static_cast<std::size_t>(k)] == NoLabel) continue;
        const int x = anchors[static_cast<std::size_t>(k)];
        const int j = touchedBy[static_cast<std::size_t>(k)];
        if (j >= 0) {
            const std::string part = BodyGlyphs[static_cast<std::size_t>(j)] + "TR-" +
                                     BodyGlyphs[static_cast<std::size_t>(k)] + "NAT;";
            if (Touched.size() + part.size() <= EphemerisTouchedTextLength) Touched += part;
            Canvas.pen.Color = platform::clRed;
            Canvas.pen.Width = 1;
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.Ellipse(x - 3, Y - 3, x + 4, Y + 4);
            Canvas.brush.Style = platform::BrushStyle::Solid;
        }
        const int gx = placed[static_cast<std::size_t>(k)];
        const int gy = Y + 5 + shifts[static_cast<std::size_t>(k)];
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 1;
        Canvas.MoveTo(x, Y);
        Canvas.LineTo(gx, gy);
        Canvas.font.Color = j >= 0 ? platform::clRed : platform::clBlack;
        CentredText(Canvas, gx, gy, BodyGlyphs[static_cast<std::size_t>(k)]);
    }

    Canvas.pen.Color = Teal;
    Canvas.pen.Width = 1;
    Canvas.MoveTo(Plot.Left, Y);
    Canvas.LineTo(Plot.Right, Y);
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlue;
    TransparentTextOut(Canvas, Plot.Left + 2, Y - Canvas.TextHeight("0") - 1, ReadoutDate);
}

// The strokes of the curves (recorded, not drawn), every glyph place along them and the value range,
// from every row: what a paint of the rows draws into Plot. The rows go by blocks, each body through a
// block in turn, and the strokes are kept in that order (where curves cross, the later one lies on
// top). The rows of each pixel row are summed up for every body in one pass over the rows, split in
// parts over the pixel rows; then each body's curve, in a part of its own, replays what its segments
// do, and the parts' strokes are joined block by block: the same strokes in the same order as the
// curves drawn segment by segment in one part.
void BuildVerticalCurves(platform::Canvas& Canvas, const TRect& plot, const TEphemerisSeries& S, bool linear,
                         double module, int c, int s, TVerticalDiagramCurves& Out)
{
    double vMin = 0, vMax = 360;
    if (linear) ValueRange(S, vMin, vMax);
    Out.Min = vMin, Out.Max = vMax;

    const PixelMapper yOf(plot.Top, plot.Bottom, 1, S.N);
    const PixelMapper xOf(plot.Left, plot.Right, linear ? vMin : 0, linear ? vMax : 360);
    const auto xOfValue = [&](double v) { return xOf(v); };
    // The value on the x axis: angular values within the circle.
    const auto across = [&](double v) { return linear ? v : EphemerisFold(v, 360); };
    const double wrap = EphemerisWrapLimit(module);
    // The bodies with values, each with a pen of its own.
    std::vector<int> bodies;
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (S.Transit.test(static_cast<std::size_t>(b)) || IsUsableValue(S.Value(1, b))) bodies.push_back(b);
    // Each row's time pixel and the rows that begin a pixel row, in parts over the rows: pixel row k
    // holds rows firsts[k] .. firsts[k + 1] - 1.
    std::vector<int> ys(static_cast<std::size_t>(S.N) + 1);
    const int rowParts = Out.Parts > 0   ? std::min(Out.Parts, S.N)
                         : S.N >= 20'000 ? ParallelPartsAvailable()
                                         : 1;
    std::vector<std::vector<int>> firstsOf(static_cast<std::size_t>(rowParts));
    RunParts(rowParts, [&](int p) {
        const int i0 = 1 + static_cast<int>(static_cast<long long>(S.N) * p / rowParts);
        const int i1 = 1 + static_cast<int>(static_cast<long long>(S.N) * (p + 1) / rowParts);
        std::vector<int>& mine = firstsOf[static_cast<std::size_t>(p)];
        int previous = i0 > 1 ? yOf(i0 - 1) : 0;
        for (int i = i0; i < i1; ++i) {
            const int y = yOf(i);
            ys[static_cast<std::size_t>(i)] = y;
            if (i == 1 || y != previous) mine.push_back(i);
            previous = y;
        }
    });
    std::vector<int> firsts;
    for (const std::vector<int>& part : firstsOf)
        firsts.insert(firsts.end(), part.begin(), part.end());
    const auto value = [&](int Row, std::size_t j) {
        return S.Values[static_cast<std::size_t>(Row - 1) * EphemerisSlotCount +
                        static_cast<std::size_t>(bodies[j])];
    };
    // Row i's segment of body j is drawn: both ends have values and no wrap lies between them.
    const auto drawnAt = [&](int i, std::size_t j) {
        const double v1 = value(i, j), v2 = value(i + 1, j);
        return IsUsableValue(v1) && IsUsableValue(v2) &&
               std::fabs(EphemerisFold(v1, module) - EphemerisFold(v2, module)) < wrap;
    };

    constexpr int Block = 256;
    const int blocks = (S.N - 1 + Block - 1) / Block;
    const std::size_t count = bodies.size();
    const std::size_t pixelRows = firsts.size();
    firsts.push_back(S.N + 1);
    // Each pixel row of each body summed up in one pass over its rows (row by row, every body of a row
    // at once, the pixel rows split in parts): what its segments within the pixel row do, in their
    // order. The segments between two wraps only widen the pixel row's stroke, so they leave one run
    // (its least and greatest value across and the row of its first segment, where a stroke held back
    // is drawn); a wrap ends the run (at its row). The segment to the next pixel row follows (its values
    // across), or its wrap. A segment with an end without a value does nothing.
    enum class StepKind : std::uint8_t { Run, Wrap, ToNext };
    struct RowStep
    {
        double A, B; // a run: its least and greatest value; the segment to the next pixel row: its ends
        int Row;
        StepKind Kind;
    };
    // The steps of each part's pixel rows one after another: pixel row k's lie in stepsOf[partOf[k]]
    // from stepsBegin[k], body j's ending at stepsEnd[k count + j].
    std::vector<std::vector<RowStep>> stepsOf;
    std::vector<std::uint32_t> partOf(pixelRows), stepsBegin(pixelRows), stepsEnd(pixelRows * count);
    // Angular values across the whole circle are already folded into a module of 360.
    const bool acrossFolds = !linear && module == 360;
    const auto sumUp = [&](std::size_t FirstRow, std::size_t EndRow, std::uint32_t Part) {
        std::vector<RowStep>& all = stepsOf[Part];
        all.reserve((EndRow - FirstRow) * count * 2);
        struct Body
        {
            double A = 0, M = 0, Lo = 0, Hi = 0;
            bool Ok = false, Open = false;
            int First = 0;
        };
        std::vector<Body> state(count);
        std::vector<std::vector<RowStep>> own(count);
        for (std::size_t k = FirstRow; k < EndRow; ++k) {
            for (std::size_t j = 0; j < count; ++j) {
                state[j].Open = false;
                own[j].clear();
            }
            for (int i = firsts[k]; i < firsts[k + 1]; ++i) {
                const double* row = &S.Values[static_cast<std::size_t>(i - 1) * EphemerisSlotCount];
                for (std::size_t j = 0; j < count; ++j) {
                    Body& st = state[j];
                    const double v = row[bodies[j]];
                    const bool ok = IsUsableValue(v);
                    const double a = ok ? across(v) : 0, m = !ok           ? 0
                                                             : acrossFolds ? a
                                                                           : EphemerisFold(v, module);
                    const bool inside = i > firsts[k] && st.Ok && ok;
                    const double a1 = st.A, m1 = st.M;
                    st.Ok = ok, st.A = a, st.M = m;
                    if (!inside) continue;
                    if (std::fabs(m1 - m) >= wrap) {
                        if (st.Open) own[j].push_back({st.Lo, st.Hi, st.First, StepKind::Run});
                        own[j].push_back({0, 0, i - 1, StepKind::Wrap});
                        st.Open = false;
                        continue;
                    }
                    if (!st.Open) {
                        st.Open = true;
                        st.Lo = st.Hi = a1;
                        st.First = i - 1;
                    }
                    st.Lo = a1 < st.Lo ? a1 : st.Lo, st.Hi = a1 > st.Hi ? a1 : st.Hi;
                    st.Lo = a < st.Lo ? a : st.Lo, st.Hi = a > st.Hi ? a : st.Hi;
                }
            }
            const int last = firsts[k + 1] - 1;
            const double* next =
                last < S.N ? &S.Values[static_cast<std::size_t>(last) * EphemerisSlotCount] : nullptr;
            partOf[k] = Part;
            stepsBegin[k] = static_cast<std::uint32_t>(all.size());
            for (std::size_t j = 0; j < count; ++j) {
                const Body& st = state[j];
                all.insert(all.end(), own[j].begin(), own[j].end());
                if (st.Open) all.push_back({st.Lo, st.Hi, st.First, StepKind::Run});
                if (next && st.Ok && IsUsableValue(next[bodies[j]])) {
                    const double v = next[bodies[j]];
                    const double a = across(v), m = acrossFolds ? a : EphemerisFold(v, module);
                    if (std::fabs(st.M - m) >= wrap)
                        all.push_back({0, 0, last, StepKind::Wrap});
                    else
                        all.push_back({st.A, a, last, StepKind::ToNext});
                }
                stepsEnd[k * count + j] = static_cast<std::uint32_t>(all.size());
            }
        }
    };
    const int sumParts =
        Out.Parts > 0 ? std::min<int>(Out.Parts, static_cast<int>(pixelRows))
        : S.N >= 20'000
            ? std::max(1, std::min<int>(ParallelPartsAvailable(), static_cast<int>(pixelRows) / 16))
            : 1;
    stepsOf.resize(static_cast<std::size_t>(std::max(1, sumParts)));
    if (sumParts <= 1)
        sumUp(0, pixelRows, 0);
    else
        RunParts(sumParts, [&](int p) {
            sumUp(pixelRows * static_cast<std::size_t>(p) / static_cast<std::size_t>(sumParts),
                  pixelRows * static_cast<std::size_t>(p + 1) / static_cast<std::size_t>(sumParts),
                  static_cast<std::uint32_t>(p));
        });
    // Each body's curve replays its pixel rows' runs and wraps and the segments between pixel rows, in
    // the rows' order: the same calls of its pen that draw a stroke as segment by segment, each at the
    // row of its segment. Its strokes, and where each block's (and the last flush's) begin among them.
    std::vector<std::vector<TEphemerisStroke>> strokes(count);
    std::vector<std::vector<std::size_t>> starts(count);
    RunItemsInParts(static_cast<int>(count), Out.Parts, [&](int Item) {
        const std::size_t j = static_cast<std::size_t>(Item);
        std::vector<TEphemerisStroke>& mine = strokes[j];
        std::vector<std::size_t>& start = starts[j];
        start.reserve(static_cast<std::size_t>(blocks) + 2);
        int nextBlock = 1;
        // The blocks begun up to row Row.
        const auto reach = [&](int Row) {
            for (; nextBlock <= Row && nextBlock < S.N; nextBlock += Block)
                start.push_back(mine.size());
        };
        {
            TEphemerisCurveRows<decltype(xOfValue)> curve(Canvas, true, EphemerisBodyColour(bodies[j]),
                                                          xOfValue, &mine);
            for (std::size_t k = 0; k < pixelRows; ++k) {
                const int y = ys[static_cast<std::size_t>(firsts[k])];
                const std::vector<RowStep>& all = stepsOf[partOf[k]];
                for (std::uint32_t e = j == 0 ? stepsBegin[k] : stepsEnd[k * count + j - 1];
                     e < stepsEnd[k * count + j]; ++e) {
                    const RowStep& st = all[e];
                    reach(st.Row);
                    if (st.Kind == StepKind::Wrap)
                        curve.Flush();
                    else if (st.Kind == StepKind::Run)
                        curve.Segment(y, y, st.A, st.B);
                    else
                        curve.Segment(y, ys[static_cast<std::size_t>(st.Row) + 1], st.A, st.B);
                }
            }
            reach(S.N);
            start.push_back(mine.size());
        }
        start.push_back(mine.size());
    });
    for (int k = 0; k <= blocks; ++k)
        for (std::size_t j = 0; j < bodies.size(); ++j)
            Out.Strokes.insert(Out.Strokes.end(),
                               strokes[j].begin() + static_cast<std::ptrdiff_t>(starts[j][k]),
                               strokes[j].begin() + static_cast<std::ptrdiff_t>(starts[j][k + 1]));

    // The glyphs: body j at row i when (i - 1) mod (c s) = (k mod c) s, k counting the bodies drawn in
    // row i up to j; only rows with (i - 1) mod s = 0 can hold one. Kept in the strokes' order.
    const int period = c * s;
    if (period <= 0) return;
    for (int b0 = 1; b0 < S.N; b0 += Block) {
        const int b1 = std::min(S.N, b0 + Block);
        const int first = b0 + (s - (b0 - 1) % s) % s;
        std::vector<int> drawn;
        for (std::size_t j = 0; j < bodies.size(); ++j)
            for (int i = first, r = 0; i < b1; i += s, ++r) {
                if (j == 0) drawn.push_back(0);
                if (!drawnAt(i, j)) continue;
                const int k = ++drawn[static_cast<std::size_t>(r)];
                if ((i - 1) % period == (k % c) * s)
                    Out.Glyphs.push_back(
                        {bodies[j], xOf(across(value(i, j))), ys[static_cast<std::size_t>(i)]});
            }
    }
}

} // namespace

TVerticalDiagramLayout VerticalDiagramLayout(const TRect& Client)
{
    const TRect frame{0, 0, 100, 100};
    TVerticalDiagramLayout l;
    MapRect(frame, TRect{0, 0, 15, 100}, Client, l.DateColumn);
    MapRect(frame, TRect{15, 0, 100, 100}, Client, l.Plot);
    l.DateColumn.Top += ScaleStripHeight;
    l.Plot.Top += ScaleStripHeight;
    l.ScaleStrip = TRect{l.Plot.Left, Client.Top, l.Plot.Right, Client.Top + ScaleStripHeight};
    return l;
}

void VerticalDiagramBoxSize(bool Stretch, int Proportions, int ScrollWidth, int ScrollHeight, int& Width,
                            int& Height)
{
    if (Stretch) {
        Width = ScrollWidth;
        Height = ScrollHeight;
        return;
    }
    Width = std::max(1, ScrollWidth - 24);
    Height = std::clamp(Proportions, 1, 10) * Width;
}

TVerticalDiagramPaint PaintVerticalDiagram(platform::Canvas& Canvas, const TRect& Client,
                                           const TEphemerisSeries& S, const TVerticalDiagramOptions& Options,
                                           double Cursor, const TTradeTime* TradeTime,
                                           const std::string& ReadoutDate, TVerticalDiagramCurves* Curves)
{
    TVerticalDiagramPaint out;
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (S.Empty() || S.N < 2) return out;

    const TVerticalDiagramLayout l = VerticalDiagramLayout(Client);
    const TRect& plot = l.Plot;
    const int H = std::max(1, S.Harmonic);
    const double module = 360.0 / H;
    const bool linear = EphemerisQuantityIsLinear(S.QuantityIndex);
    const bool band = Options.Natal && Cursor >= S.T1 && Cursor <= S.T2;

    // The cursor band's fill.
    if (band) {
        out.CursorY = ValueToPixel(plot.Top, plot.Bottom, S.T1, S.T2, Cursor);
        Canvas.brush.Color = BandColour;
        Canvas.FillRect(plot.Left, out.CursorY, plot.Right, out.CursorY + BandFillHeight);
        Canvas.brush.Color = platform::clWhite;
    }

    // The dates, their ticks across the plot with "Horiz. Grids".
    Canvas.font.Color = platform::clSilver;
    Canvas.pen.Color = platform::clSilver;
    DrawTimeScaleVertical(TradeTime, Canvas, l.DateColumn, platform::clSilver,
                          Options.HorizontalGrids ? plot.Left : 0, Options.HorizontalGrids ? plot.Right : 0,
                          "Arial", S.Zone, S.T1, S.T2);
    Canvas.pen = platform::Pen{};
    Canvas.font.Color = platform::clBlack;

    if (!linear && H == 1) {
        TOrvuIntegerList ticks;
        DrawZodiacScale(Canvas, l.ScaleStrip, "", 0, 360, &ticks, 0, 1);
        out.Ticks = ticks.Items();
    }

    // The curves, worked out from the rows unless kept from an earlier paint of the same rows and box.
    const std::vector<int> rowOne = BodiesOfRowOne(S);
    const int c = static_cast<int>(rowOne.size());
    const int plotHeight = std::max(1, plot.Bottom - plot.Top);
    const int s = std::max<int>(1, static_cast<int>(std::lround(30.0 * S.N / plotHeight)));
    const int period = c * s;
    out.GlyphPeriod = Options.Planets ? period : 0;
    TVerticalDiagramCurves own;
    TVerticalDiagramCurves& curves = Curves ? *Curves : own;
    const TEphemerisCurvesKey key = EphemerisCurvesKeyOf(S, Client);
    if (!curves.Valid || !(curves.Key == key)) {
        curves.Invalidate();
        BuildVerticalCurves(Canvas, plot, S, linear, module, c, s, curves);
        curves.Key = key;
        curves.Valid = true;
    }
    const double vMin = curves.Min, vMax = curves.Max;
    Canvas.pen.Width = std::max(1, Options.PenWidth);
    DrawEphemerisStrokes(Canvas, curves.Strokes);
    Canvas.pen.Width = 1;

    if (linear && vMin < 0 && vMax > 0) {
        Canvas.pen.Color = Teal;
        Canvas.pen.Width = std::max(1, Options.PenWidth);
        const int x0 = ValueToPixel(plot.Left, plot.Right, vMin, vMax, 0);
        Canvas.MoveTo(x0, plot.Top);
        Canvas.LineTo(x0, plot.Bottom);
        Canvas.pen.Width = 1;
    }
    Canvas.pen.Color = platform::clBlack;
    if (linear)
        DrawValueScale(Canvas, l.ScaleStrip, DegreeSuffix, vMin, vMax, 1, &out.Ticks);
    else if (H > 1)
        DrawValueScale(Canvas, l.ScaleStrip, DegreeSuffix, 0, module, 1, &out.Ticks);

    if (Options.VerticalGrids) {
        Canvas.pen.Color = platform::clSilver;
        Canvas.pen.Style = platform::PenStyle::Dot;
        Canvas.pen.Width = 1;
        for (std::size_t t = 1; t < out.Ticks.size(); ++t) {
            Canvas.MoveTo(out.Ticks[t], plot.Bottom);
            Canvas.LineTo(out.Ticks[t], plot.Top);
        }
        Canvas.pen.Style = platform::PenStyle::Solid;
    }

    // The glyphs along the curves.
    Canvas.font.Name = EphemerisGlyphFont;
    Canvas.font.SetSize(linear ? 8 : 9);
    static const std::vector<TVerticalDiagramCurves::Glyph> none;
    const std::vector<TVerticalDiagramCurves::Glyph>& glyphs = Options.Planets ? curves.Glyphs : none;
    for (const TVerticalDiagramCurves::Glyph& g : glyphs) {
        const platform::TColor colour = EphemerisBodyColour(g.Slot);
        Canvas.font.Color = linear ? colour : InterpolateColor(colour, platform::clBlack, 0, 1, 0.25);
        const std::string& text = BodyGlyphs[static_cast<std::size_t>(g.Slot)];
        CentredText(Canvas, g.X, linear ? g.Y : g.Y - Canvas.TextHeight(text) / 2, text);
    }
    out.GlyphCount = static_cast<int>(glyphs.size());

    if (band) PaintBand(Canvas, plot, S, Cursor, out.CursorY, linear, vMin, vMax, ReadoutDate, out.Touched);
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.font.Color = platform::clBlack;
    return out;
}

void PaintVerticalLegend(platform::Canvas& Canvas, const TRect& Rect, const TEphemerisSeries& Series)
{
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (Series.Empty()) return;
    Canvas.font.Name = EphemerisGlyphFont;
    Canvas.font.SetHeight(15);
    const std::vector<int> bodies = BodiesOfRowOne(Series);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Canvas.font.Color = EphemerisBodyColour(bodies[i]);
        TransparentTextOut(Canvas, Rect.Left + 5 + 20 * static_cast<int>(i), Rect.Top + 3,
                           BodyGlyphs[static_cast<std::size_t>(bodies[i])]);
    }
    Canvas.font.Color = platform::clBlack;
}

double VerticalMomentAt(const TEphemerisSeries& Series, const TRect& Plot, int Y)
{
    return static_cast<double>(LinearInterp(Series.T1, Series.T2, Plot.Top, Plot.Bottom, Y));
}

TVerticalReadout VerticalReadout(const TEphemerisSeries& S, const DateTimePlaceRecord& Origin, double T)
{
    TVerticalReadout out;
    if (S.Empty()) return out;
    const int r = EphemerisRowOfMoment(S, T);
    if (r < 1 || r >= S.N) return out;
    out.Valid = true;
    out.Row = r;
    out.Date = FormatDateTimeText(1, true, T, S.Zone);
    out.Panel = out.Date + "  " + TimeZoneText(Origin, false);
    const bool linear = EphemerisQuantityIsLinear(S.QuantityIndex);
    const double t1 = S.RowMoment(r), t2 = S.RowMoment(r + 1);
    for (const int b : BodiesOfRowOne(S)) {
        const double p1 = S.PlainValue(r, b), p2 = S.PlainValue(r + 1, b);
        if (!IsUsableValue(p1) || !IsUsableValue(p2)) continue;
        const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(b)];
        std::string part;
        if (linear) {
            const double v = static_cast<double>(LinearInterp(p1, p2, t1, t2, T));
            part = glyph + (v > 0 ? " " : "") + WithoutBlanks(AngleToText(1, std::fabs(v))) +
                   (v > 0 ? "N" : "S");
        } else {
            const double a =
                static_cast<double>(InterpolateAngle(AngleMod(360, p1), AngleMod(360, p2), t1, t2, T));
            part = glyph + " " + WithoutBlanks(ZodiacPositionToText(1, a));
        }
        out.Label += part + "  ";
    }
    if (out.Label.size() > EphemerisReadoutLength) out.Label.resize(EphemerisReadoutLength);
    return out;
}

double StepEphemerisCursor(const TEphemerisSeries& Series, double Cursor, bool Up)
{
    if (Series.Empty()) return EphemerisNoCursor;
    double c = Cursor;
    if (!IsUsableValue(c) || c == EphemerisNoCursor)
        c = Up ? Series.T2 + Series.Step : Series.T1 - Series.Step;
    c += Up ? -Series.Step : Series.Step;
    // A hair of rounding at either end still lands on T1 or T2.
    const double hair = 1e-9 * std::max(1.0, std::fabs(Series.Step));
    if (c < Series.T1 - hair || c > Series.T2 + hair) return EphemerisNoCursor;
    return std::clamp(c, Series.T1, Series.T2);
}

} // namespace qv
