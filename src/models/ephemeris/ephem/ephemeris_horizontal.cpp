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
#include "core/time/date_time_text.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace qv {

namespace {

using drawing_detail::TransparentTextOut;
using listdrawing_detail::PixelMapper;

constexpr platform::TColor Teal = platform::RGBColor(0, 128, 128);
constexpr const char* DegreeSuffix = "\xB0";

struct WrapEntry
{
    int X, Slot;
};

void AddWrap(std::vector<WrapEntry>& List, int X, int Slot)
{
    if (static_cast<int>(List.size()) < EphemerisWrapListSize) List.push_back({X, Slot});
}

// The glyphs of a list spread along one edge: above the bottom edge joined to their wrap points, or
// at the top.
int PaintWrapGlyphs(platform::Canvas& Canvas, const TRect& Plot, const std::vector<WrapEntry>& List,
                    bool Bottom, std::int32_t Width, std::int32_t Hidden)
{
    LabelRow40 anchors{}, placed{}, shifts{};
    anchors.fill(NoLabel);
    for (std::size_t i = 0; i < List.size() && i < anchors.size(); ++i)
        anchors[i] = List[i].X;
    SpreadEphemerisLabels(anchors, placed, shifts, Width, Hidden, false);
    int count = 0;
    for (std::size_t i = 0; i < List.size() && i < anchors.size(); ++i) {
        const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(List[i].Slot)];
        const int th = Canvas.TextHeight(glyph), tw = Canvas.TextWidth(glyph);
        Canvas.font.Color = EphemerisBodyColour(List[i].Slot);
        Canvas.pen.Color = EphemerisBodyColour(List[i].Slot);
        if (Bottom) {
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

} // namespace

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

int EphemerisMarkerRadius(bool Aspects, std::size_t Count, int From, int To, int N)
{
    if (Aspects) return 2;
    if (N <= 0) return 3;
    return static_cast<double>(Count) * (To - From) / N > 250 ? 2 : 3;
}

THorizontalDiagramPaint PaintHorizontalDiagram(platform::Canvas& Canvas, const TRect& Rect,
                                               const TEphemerisSeries& S, const THorizontalDiagramView& View,
                                               std::vector<TEphemAspInfo>& Aspects)
{
    THorizontalDiagramPaint out;
    out.NatalY.fill(-1);
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (S.Empty() || S.N < 2) return out;

    const int from = std::clamp(View.From, 1, S.N), to = std::clamp(View.To, 1, S.N);
    if (to <= from) return out;
    const THorizontalDiagramLayout l = HorizontalDiagramLayout(Rect);
    const TRect& plot = l.Plot;
    out.Plot = plot;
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
    while (Canvas.font.Size() > 1 && 18 * Canvas.TextHeight("T") > columnHeight)
        Canvas.font.SetSize(Canvas.font.Size() - 1);
    const int glyphSize = Canvas.font.Size();

    if (View.History && View.Price && View.History->Count() > 0) {
        TTime_Set& h = *View.History;
        const TVisibleRangesKeeper keep(h);
        h.CalcRangesInPeriod(true, tFrom, tTo, 10000.0);
        PaintBars(h, Canvas, plot, TRect{}, static_cast<platform::TColor>(h.SlotColor[3]),
                  static_cast<platform::TColor>(h.SlotColor2[3]), tFrom, tTo, 0, 10000.0, look);
        Canvas.pen = platform::Pen{};
        Canvas.brush = platform::Brush{};
    }

    // The curves.
    const bool linear = EphemerisQuantityIsLinear(S.QuantityIndex);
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
    const PixelMapper xOf(plot.Left, plot.Right, from, to);
    const PixelMapper yOf(plot.Bottom, plot.Top, lo, hi);
    const auto folded = [&](double v) { return linear ? v : EphemerisFold(v, M); };
    const int middle = (plot.Top + plot.Bottom) / 2;
    std::vector<WrapEntry> bottomWraps, topWraps;
    LabelRow40 leftAnchors{};
    leftAnchors.fill(NoLabel);
    std::vector<int> bodies;
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (S.Transit.test(static_cast<std::size_t>(b)) || IsUsableValue(S.Midpoint(from, b)))
            bodies.push_back(b);
    Canvas.pen.Width = std::max(1, View.PenWidth);
    {
        const auto yOfValue = [&](double v) { return yOf(v); };
        using Rows = TEphemerisCurveRows<decltype(yOfValue)>;
        std::vector<Rows> curves;
        curves.reserve(bodies.size());
        for (const int b : bodies) {
            curves.emplace_back(Canvas, false, EphemerisBodyColour(b), yOfValue);
            if (IsUsableValue(S.Midpoint(from, b)))
                leftAnchors[static_cast<std::size_t>(b)] = yOf(folded(S.Midpoint(from, b)));
        }
        int x1 = xOf(from);
        for (int i = from; i < to; ++i) {
            const int x2 = xOf(i + 1);
            for (std::size_t j = 0; j < bodies.size(); ++j) {
                const double v1 = S.Midpoint(i, bodies[j]), v2 = S.Midpoint(i + 1, bodies[j]);
                if (!IsUsableValue(v1) || !IsUsableValue(v2)) continue;
                if (!EphemerisWraps(v1, v2, M)) {
                    curves[j].Segment(x1, x2, folded(v1), folded(v2));
                    continue;
                }
                curves[j].Flush();
                if (!linear) {
                    const bool lower = yOf(folded(v1)) > middle;
                    AddWrap(lower ? bottomWraps : topWraps, x1, bodies[j]);
                    AddWrap(lower ? topWraps : bottomWraps, x2, bodies[j]);
                }
            }
            x1 = x2;
        }
    }
    Canvas.pen = platform::Pen{};
    out.BottomWraps = static_cast<int>(bottomWraps.size());
    out.TopWraps = static_cast<int>(topWraps.size());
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
            if (y < plot.Top || y > plot.Bottom) continue;
            Canvas.pen.Color = EphemerisBodyColour(k);
            Canvas.pen.Style = platform::PenStyle::DashDot;
            Canvas.MoveTo(plot.Left, y);
            Canvas.LineTo(plot.Right, y);
            anchors[static_cast<std::size_t>(k)] = y;
            out.NatalY[static_cast<std::size_t>(k)] = y;
        }
        Canvas.pen.Style = platform::PenStyle::Solid;
        SpreadEphemerisLabels(anchors, placed, shifts, spreadWidth, hidden, false);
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
            Canvas.MoveTo(plot.Left - 3, y);
            Canvas.LineTo(plot.Left, leftAnchors[static_cast<std::size_t>(b)]);
            TransparentTextOut(Canvas, plot.Left - 4 - tw, y - Canvas.TextHeight(glyph) / 2, glyph);
        }
    }

    // The contacts.
    out.Radius = EphemerisMarkerRadius(View.Aspects, Aspects.size(), from, to, S.N);
    const int R = out.Radius;
    Canvas.pen = platform::Pen{platform::clRed, 1};
    // A marker like one already drawn on the same pixel adds nothing: drawn once.
    std::unordered_set<std::uint64_t> drawn;
    for (TEphemAspInfo& a : Aspects) {
        if (!(a.Row >= from && a.Row <= to)) {
            if (View.Screen) a.X = a.Y = EphemerisOffDiagram;
            continue;
        }
        const int x = ValueToPixel(plot.Left, plot.Right, from, to, a.Row);
        const int y = ValueToPixel(plot.Bottom, plot.Top, lo, hi, a.Position);
        if (View.Screen) a.X = x, a.Y = y;
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                                  (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 10) ^
                                  (static_cast<std::uint64_t>(a.Kind) << 8) ^ (View.Aspects ? a.Aspect : 0u);
        if (!drawn.insert(key).second) continue;
        Canvas.brush.Color = a.Kind == 0 ? platform::clYellow : platform::clBlue;
        Canvas.Ellipse(x - R, y - R, x + R + 1, y + R + 1);
        ++out.Markers;
        if (View.Aspects && a.Aspect != EphemerisNoAspect && a.Aspect >= 1 && a.Aspect <= AspectGlyphCount) {
            const std::string& glyph = AspectGlyphs[a.Aspect];
            Canvas.font.Color = AspectGlyphRecords[static_cast<std::size_t>(a.Aspect - 1)].Color;
            TransparentTextOut(Canvas, x - Canvas.TextWidth(glyph) / 2, y - Canvas.TextHeight(glyph), glyph);
        }
    }
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.font.Color = platform::clBlack;
    return out;
}

bool ZoomEphemerisWindow(EphemerisZoom Button, int N, int& From, int& To)
{
    const int d = static_cast<int>(Round(0.06 * (To - From)));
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
    f = std::max(1, f);
    t = std::min(N, t);
    if (t - f < EphemerisMinWindowRows) return false;
    From = f, To = t;
    return true;
}

std::array<bool, 5> EphemerisZoomButtons(bool Computed, int N, int From, int To)
{
    const bool reset = Computed && !(From == 1 && To == N);
    return {reset, reset, Computed && To - From > EphemerisMinWindowRows, reset && To < N, reset && From > 1};
}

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

std::vector<std::string> EphemerisHoverTexts(const TEphemerisSeries& Series,
                                             const std::vector<TEphemAspInfo>& Aspects, int X, int Y,
                                             int Radius, int TransitReference, int NatalReference)
{
    std::vector<std::string> texts;
    for (const TEphemAspInfo& a : Aspects) {
        if (std::abs(static_cast<long long>(X) - a.X) > Radius ||
            std::abs(static_cast<long long>(Y) - a.Y) > Radius)
            continue;
        texts.push_back(EphemerisAspectText(a, TransitReference, NatalReference) + "  " +
                        DateTimeToText(Series.DateCode, Series.RowMoment(a.Row) + Series.Zone / 24 / 36525));
    }
    return texts;
}

int EphemerisPictureSide(int Pixels)
{
    return std::clamp(Pixels, 1, EphemerisPictureMaxSide);
}

int PaintEphemerisPictureTitle(platform::Canvas& Canvas, TRect& Rect, const std::string& Title,
                               const std::string& FontName)
{
    Canvas.font = platform::Font{};
    Canvas.font.Name = FontName;
    Canvas.font.SetSize(11);
    const int width = Rect.Right - Rect.Left;
    const int limit = std::max(1, (Rect.Bottom - Rect.Top) / 20);
    if (Canvas.TextHeight("T") > limit) Canvas.font.SetHeight(limit);
    while (Canvas.font.Size() > 1 && Canvas.TextWidth(Title) * 4 > width * 3)
        Canvas.font.SetSize(Canvas.font.Size() - 1);
    const int tw = Canvas.TextWidth(Title), th = Canvas.TextHeight(Title.empty() ? std::string("T") : Title);
    TransparentTextOut(Canvas, Rect.Left + (width - tw) / 20, Rect.Top, Title);
    Rect.Top += th;
    return Canvas.font.Size();
}

} // namespace qv
