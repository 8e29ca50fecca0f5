#include "models/neural/panel/nn_chart.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/gradient_fill.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/column_stretch.hpp"
#include "core/listdrawing/gathered_points.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/listdrawing/topmost_lines.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/drawing/neural_drawing.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/chart/trade_marks.hpp"
#include "prices/indicators/indicator_inversion.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {
namespace {

constexpr double Empty = 1e10;
constexpr int LongestChartSegment = 550;
constexpr int NumberedTestBarsBelow = 57;

bool IsEmpty(double V)
{
    return std::abs(V) >= Empty;
}

void Join(double& Lo, double& Hi, double A, double B)
{
    if (IsEmpty(A) || IsEmpty(B) || A > 1e9 || B < -1e9) return;
    Lo = std::min(Lo, std::min(A, B));
    Hi = std::max(Hi, std::max(A, B));
}

std::string PriceText(const TTime_Set& History, double P)
{
    const std::string format = History.SlotFormat(3);
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), P);
    std::string s(text);
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The shading of the training and test parts: solid fills one after the other, in the brush's
// colour of the last. Written straight into the pixels they are split into bands of rows filled at
// once (each band holds every fill's rows of it, so the pixels come out as filled in turn), Parts of
// them, with other work (Band(P) for each); otherwise they are filled on the canvas at once.
class Shading
{
public:
    Shading(platform::Canvas& Canvas, std::vector<platform::Canvas::ColourFill> Fills)
        : pixels_(Canvas.DirectPixelFills()), fills_(std::move(Fills))
    {
        if (!pixels_.Valid() || Canvas.brush.Style != platform::BrushStyle::Solid) {
            for (const platform::Canvas::ColourFill& f : fills_) {
                Canvas.brush.Color = f.Colour;
                Canvas.FillRect(f.Left, f.Top, f.Right, f.Bottom);
            }
            fills_.clear();
            return;
        }
        for (const platform::Canvas::ColourFill& f : fills_) {
            if (&f == &fills_.front() || f.Top < top_) top_ = f.Top;
            if (&f == &fills_.front() || f.Bottom > bottom_) bottom_ = f.Bottom;
        }
        constexpr int RowsAPart = 64;
        parts_ = std::clamp((bottom_ - top_) / RowsAPart, 1, std::max(1, ParallelPartsAvailable()));
        if (!fills_.empty()) Canvas.brush.Color = fills_.back().Colour;
    }
    int Parts() const { return fills_.empty() ? 0 : parts_; }
    void Band(int P) const
    {
        const int from = rowOf(P), to = rowOf(P + 1);
        for (platform::Canvas::ColourFill f : fills_) {
            f.Top = std::max(f.Top, from);
            f.Bottom = std::min(f.Bottom, to);
            pixels_.Fill(f);
        }
    }

private:
    int rowOf(int P) const { return top_ + static_cast<int>(static_cast<long>(bottom_ - top_) * P / parts_); }
    platform::Canvas::PixelFills pixels_;
    std::vector<platform::Canvas::ColourFill> fills_;
    int top_ = 0, bottom_ = 0, parts_ = 1;
};

} // namespace

bool NNLineRange(const TOrvuDoubleList& Line, int From, int To, double& Lo, double& Hi)
{
    const int a = std::max(0, From), b = std::min(Line.Count() - 1, To);
    const double* items = Line.Items().data();
    // Eight running ranges side by side, joined at the end: the same extremes (the order of equal
    // values is all that differs).
    double lo[8], hi[8];
    std::fill_n(lo, 8, 1e300);
    std::fill_n(hi, 8, -1e300);
    int i = a;
#if defined(__SSE2__)
    {
        const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
        const __m128d empty = _mm_set1_pd(Empty);
        __m128d l[4], h[4];
        for (int k = 0; k < 4; ++k) {
            l[k] = _mm_set1_pd(1e300);
            h[k] = _mm_set1_pd(-1e300);
        }
        // Eight entries from P, an empty value or a NaN left out.
        const auto eight = [&](const double* P) {
            for (int k = 0; k < 4; ++k) {
                const __m128d x = _mm_loadu_pd(P + 2 * k);
                // |x| < Empty: not empty, and false for a NaN, which would not be taken anyway.
                const __m128d used = _mm_cmplt_pd(_mm_and_pd(x, magnitude), empty);
                // min_pd(a, b) is a < b ? a : b, max_pd(a, b) a > b ? a : b: an unused value is
                // replaced by the bound itself, which changes nothing.
                l[k] = _mm_min_pd(_mm_or_pd(_mm_and_pd(used, x), _mm_andnot_pd(used, l[k])), l[k]);
                h[k] = _mm_max_pd(_mm_or_pd(_mm_and_pd(used, x), _mm_andnot_pd(used, h[k])), h[k]);
            }
        };
        // Most blocks of a line hold neither an empty value nor a NaN: their plain extremes are
        // theirs. A block is plain when its extremes lie within the empty values and its sum is a
        // number (a NaN makes every later sum a NaN; without one the extremes are exact).
        constexpr int BlockEntries = 64;
        const __m128d below = _mm_set1_pd(-Empty);
        for (; i + BlockEntries - 1 <= b; i += BlockEntries) {
            const double* block = items + i;
            __m128d lo0 = _mm_loadu_pd(block), lo1 = _mm_loadu_pd(block + 2), hi0 = lo0, hi1 = lo1;
            __m128d sum0 = _mm_setzero_pd(), sum1 = sum0;
            for (int j = 0; j < BlockEntries; j += 4) {
                const __m128d x0 = _mm_loadu_pd(block + j), x1 = _mm_loadu_pd(block + j + 2);
                lo0 = _mm_min_pd(lo0, x0);
                lo1 = _mm_min_pd(lo1, x1);
                hi0 = _mm_max_pd(hi0, x0);
                hi1 = _mm_max_pd(hi1, x1);
                sum0 = _mm_add_pd(sum0, x0);
                sum1 = _mm_add_pd(sum1, x1);
            }
            const __m128d blo = _mm_min_pd(lo0, lo1), bhi = _mm_max_pd(hi0, hi1),
                          sum = _mm_add_pd(sum0, sum1);
            const __m128d plain = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(blo, below), _mm_cmplt_pd(bhi, empty)),
                                             _mm_cmpord_pd(sum, sum));
            if (_mm_movemask_pd(plain) == 3) {
                l[0] = _mm_min_pd(blo, l[0]);
                h[0] = _mm_max_pd(bhi, h[0]);
                continue;
            }
            for (int j = 0; j < BlockEntries; j += 8)
                eight(block + j);
        }
        for (; i + 7 <= b; i += 8)
            eight(items + i);
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_pd(lo + 2 * k, l[k]);
            _mm_storeu_pd(hi + 2 * k, h[k]);
        }
    }
#endif
    for (; i <= b; ++i) {
        const double v = items[i];
        if (IsEmpty(v)) continue;
        lo[0] = v < lo[0] ? v : lo[0];
        hi[0] = v > hi[0] ? v : hi[0];
    }
    Lo = *std::min_element(lo, lo + 8);
    Hi = *std::max_element(hi, hi + 8);
    return Lo <= Hi;
}

platform::TColor NNChartBlend(platform::TColor A, platform::TColor B, double W)
{
    auto channel = [&](int a, int b) { return static_cast<int>(a + W * (b - a)); };
    return platform::RGBColor(channel(platform::RedOf(A), platform::RedOf(B)),
                              channel(platform::GreenOf(A), platform::GreenOf(B)),
                              channel(platform::BlueOf(A), platform::BlueOf(B)));
}

platform::TColor NNSegmentColour(platform::TColor Colour, int H, int LBCAxisIndex, int I)
{
    if (H == 0) return Colour;
    if (LBCAxisIndex <= I && I <= LBCAxisIndex + H) return Colour;
    return NNChartBlend(platform::clSilver, Colour, H <= 3 ? 0.24 : 0.32);
}

std::string NNForecastDirectionText(const TNNPanelModel& Model, double V, int I, bool* Up)
{
    if (IsEmpty(V) || Model.Outputs.empty() || Model.FindDynamic == nullptr) return {};
    const TTime_Set& history = Model.FindDynamic->TimeSet;
    if (I < 1 || I > history.Count()) return {};
    const TOutputDefinition& def = Model.Outputs[0]->Definition();
    const double f = def.RangeLow + (def.RangeHigh - def.RangeLow) * V;
    const double p = IndicatorValueToPrice(history, I, def.Indicator, f);
    if (IsEmpty(p)) return {};
    const double c = history.Bar(I)->Values[3];
    std::string label;
    const double t = I - 1 < Model.TimeAxis.Count() ? Model.TimeAxis.GetItem(I - 1) : 0.0;
    const std::string date = history.DateTimeText(1, false, t, false, false, 0);
    if (p > c)
        label = PriceText(history, c) + " (" + date + ") up-> " + PriceText(history, p);
    else if (p < c)
        label = PriceText(history, c) + " (" + date + ") down-> " + PriceText(history, p);
    if (Up != nullptr) *Up = p > c;
    if (I + 1 <= history.Count()) {
        const double r = history.Bar(I + 1)->Values[3];
        label += r > c ? " (in reality up)" : r == c ? " (no change)" : " (in reality down)";
    }
    return label;
}

void DrawForecastDirections(const TNNPanelModel& Model, platform::Canvas& Canvas, const TRect& R, double V,
                            int I, int X)
{
    bool up = false;
    const std::string label = NNForecastDirectionText(Model, V, I, &up);
    if (label.empty()) return;
    const platform::TColor pen = Canvas.pen.Color, font = Canvas.font.Color;
    const int size = Canvas.font.Size();
    const bool bold = Canvas.font.Bold;
    Canvas.font.SetSize(10);
    Canvas.font.Bold = true;
    Canvas.font.Color = up ? platform::clRed : platform::RGBColor(0, 0, 255);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(std::max(R.Left, X - Canvas.TextWidth(label)), R.Top + 15, label);
    Canvas.pen.Color = pen;
    Canvas.font.Color = font;
    Canvas.font.SetSize(size);
    Canvas.font.Bold = bold;
}

void DrawNNChart(const TNNPanelModel& Model, const TNNChartOptions& O, platform::Canvas& Canvas,
                 const TRect& R, bool Fill, TRect* PriceArea)
{
    if (Model.AxisRebuilding || Model.FindDynamic == nullptr) return;
    TFindDynamic& fd = *Model.FindDynamic;
    TTime_Set& history = fd.TimeSet;
    Canvas.pen = platform::Pen{platform::clBlack};
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    // The shading below covers R: written straight into the pixels, it leaves nothing of a fill
    // before it.
    if (Fill && !Canvas.DirectPixelFills().Valid()) Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);

    const double T1 = fd.TOfIndex(Model.ViewFirst), T2 = fd.TOfIndex(Model.ViewLast);
    history.CalcRangesInPeriod(true, T1, T2, 10000.0);
    const int h = R.Bottom - R.Top;
    const bool volume = history.ShownSlots.test(4);
    const TRect A{R.Left, R.Top, R.Right, R.Top + h * (volume ? 50 : 75) / 100};
    const TRect B{R.Left, A.Bottom, R.Right, R.Top + h * 75 / 100};
    const TRect C{R.Left, R.Top + h * 75 / 100, R.Right, R.Bottom};

    const platform::TColor training =
        platform::RGBColor(LearningColorRed, LearningColorGreen, LearningColor_Blue);
    const platform::TColor test = platform::RGBColor(TestColor_Red, TestColorGreen, TestColorBlue);
    const int L = Model.Profile != nullptr ? Model.Profile->CalcLBCIndex() : 1;
    std::vector<platform::Canvas::ColourFill> shades;
    if (Model.ViewFirst < L && L < Model.ViewLast) {
        const int xL = ValueToPixel(R.Left, R.Right, T1, T2, Model.Profile->GetLBC());
        shades = {{R.Left, R.Top, xL, R.Bottom, NNChartBlend(platform::clWhite, training, 0.7)},
                  {xL, R.Top, R.Right, R.Bottom, NNChartBlend(platform::clWhite, test, 0.6)}};
    } else {
        shades = {{R.Left, R.Top, R.Right, R.Bottom,
                   NNChartBlend(platform::clWhite, L > Model.ViewFirst ? training : test, 0.7)}};
    }
    const Shading shading(Canvas, std::move(shades));

    const TOrvuDoubleList& axis = Model.TimeAxis;
    const int axisCount = axis.Count();
    const listdrawing_detail::PixelMapper columnOfMoment(A.Left, A.Right, T1, T2);
    auto xOf = [&](int i) { return columnOfMoment(axis.GetItem(i)); };
    auto segmentOf = [&](int i) { return history.SegmentNumber(i + 1); }; // 0 beyond the last bar
    const int first = std::max(0, Model.RangeFirst), last = std::min(axisCount - 1, Model.RangeLast);
    // The columns and gap segments of the displayed entries, shared by every line, and their column
    // stretches (the pairs of a stretch lie in one segment).
    std::vector<int> columnOf, segmentNo, stretchEnd;
    const int count = std::max(last - first + 1, 0);
    columnOf.resize(static_cast<std::size_t>(count));
    segmentNo.resize(columnOf.size());
    stretchEnd.resize(columnOf.size());
    const auto joinedInSegment = [&](int k) {
        const int s2 = segmentNo[static_cast<std::size_t>(k) + 1];
        return s2 == segmentNo[static_cast<std::size_t>(k)] || s2 == 0;
    };
    const int columnParts = count > 0 ? listdrawing_detail::EntryParts(count) : 0;
    const auto placeColumns = [&](int p) {
        const int from = listdrawing_detail::EntryPartStart(count, columnParts, p),
                  to = listdrawing_detail::EntryPartStart(count, columnParts, p + 1);
        for (int i = first + from; i < first + to; ++i) {
            columnOf[static_cast<std::size_t>(i - first)] = xOf(i);
            segmentNo[static_cast<std::size_t>(i - first)] = segmentOf(i);
        }
        listdrawing_detail::StretchEndsInPart(columnOf, joinedInSegment, from, to, stretchEnd);
    };
    // The targets' columns, shared by all of them.
    std::optional<TTargetColumns> targetColumns;
    if (O.ShowTarget)
        targetColumns.emplace(axis, A.Left, A.Right, T1, T2, &history, TTargetColumns::InParts{});
    const int targetParts = targetColumns ? targetColumns->Parts() : 0;
    // The shading, the columns and the targets' columns at once.
    {
        const int shadingParts = shading.Parts();
        RunParts(shadingParts + columnParts + targetParts, [&](int p) {
            if (p < shadingParts)
                shading.Band(p);
            else if (p < shadingParts + columnParts)
                placeColumns(p - shadingParts);
            else
                targetColumns->Place(p - shadingParts - columnParts);
        });
        listdrawing_detail::JoinStretchParts(columnOf, joinedInSegment, columnParts, stretchEnd);
        if (targetColumns) targetColumns->Finish();
    }
    auto xAt = [&](int i) { return columnOf[static_cast<std::size_t>(i - first)]; };
    auto segmentAt = [&](int i) { return segmentNo[static_cast<std::size_t>(i - first)]; };

    // What the chart draws below its lines, on this thread while the lines are worked out.
    const auto paintBelowLines = [&] {
        if (Model.Profile != nullptr) Model.Profile->DrawVerifyingZone(Canvas, A, T1, T2);
        if (volume)
            PaintSlotLine(history, Canvas, B, 4, static_cast<platform::TColor>(history.SlotColor[4]),
                          static_cast<platform::TColor>(history.SlotColor2[4]), SlotPolyline, T1, T2, 0, -1,
                          10000.0);
        const TChartLook look = ProgramChartLook();
        if (PriceChartViewOption && O.ShowPriceChart)
            PaintBars(history, Canvas, A, TRect{}, static_cast<platform::TColor>(history.SlotColor[3]),
                      static_cast<platform::TColor>(history.SlotColor2[3]), T1, T2, 0, 10000.0, look);
        if (O.ShowPriceChart) {
            TByteSet others = history.ShownSlots;
            others.reset(4);
            PaintSlots(history, Canvas, A, others, history.SlotColor, history.SlotColor2, SlotPolyline, T1,
                       T2, 0, 10000.0);
        }
        Canvas.pen = platform::Pen{platform::clBlack};
        Canvas.MoveTo(A.Left, A.Bottom);
        Canvas.LineTo(A.Right, A.Bottom);

        if (Model.MaxHalfPeriod != -1) {
            const int L2 = L + Model.MaxHalfPeriod;
            if (L2 >= Model.ViewFirst && L <= Model.ViewLast && L < Model.ViewLast) {
                const double span = std::max(1, Model.ViewLast - Model.ViewFirst);
                auto px = [&](int bar) {
                    return std::clamp(
                        static_cast<int>(R.Left + (bar - Model.ViewFirst) * (R.Right - R.Left) / span),
                        C.Left, C.Right);
                };
                const TRect band{px(L), C.Top, px(L2), C.Bottom};
                FillRectGradient(Canvas, band, platform::RGBColor(255, 189, 173),
                                 platform::RGBColor(171, 189, 255), 36, 0, 1, 1, 0);
            }
        }
        fd.DrawTimeScale(Canvas, C, T1, T2);
    };
    if (PriceArea != nullptr) *PriceArea = A;

    const platform::CanvasRect targetRect{A.Left, A.Top, A.Right, A.Bottom};

    // What a line draws over itself afterwards: the label, the arrow, a mark.
    struct Over
    {
        int i, x1, y1, x2, y2;
        platform::TColor colour;
        bool label;
    };
    // A line recorded as the pixels of a plain one-pixel pen.
    struct LineRecord
    {
        bool Recorded = false;
        std::vector<platform::Canvas::ColourFill> Fills;
        bool NeedsPainter = false;
        bool Moved = false;
        int PenX = 0, PenY = 0;
        bool PenSet = false; // the pen's colour the drawing leaves
        platform::TColor Pen = 0;
        bool Prepared = false; // Fills made ready to be held
        std::vector<Over> Overs;
    };
    // One pass over the segments of output K's line V on [Vlo, Vhi] in colour C: recorded into Rec
    // (the pixels of a plain one-pixel pen, NeedsPainter telling when a join needs the painter), or
    // drawn on the canvas without Rec; what the line draws over itself goes to Overs.
    // The segments of one colour go through a column polyline, so that a long range costs a run per
    // pixel column.
    const auto traceLine = [&](int K, const TOrvuDoubleList& V, double Vlo, double Vhi, platform::TColor C,
                               const std::vector<std::int32_t>* marks, bool labels, LineRecord* Rec,
                               std::vector<Over>& over) {
        const int H = O.Highlight;
        const platform::TColor faded = NNSegmentColour(C, H, Model.LBCAxisIndex, Model.LBCAxisIndex - 1);
        const auto colourOf = [&](int i) {
            return H == 0 || (Model.LBCAxisIndex <= i && i <= Model.LBCAxisIndex + H) ? C : faded;
        };
        // The pairs where the colour changes, the label or the arrow may be.
        const int plainFrom = Model.LBCAxisIndex - 1, plainTo = Model.LBCAxisIndex + std::max(H, 0) + 1;
        const std::vector<double>& v = V.Items();
        const listdrawing_detail::PixelMapper rowOf(A.Top, A.Bottom, Vhi, Vlo);
        constexpr int unmoved = -1000000000;
        int penX = unmoved, penY = unmoved;
        if (Rec != nullptr) {
            Rec->Fills.clear();
            Rec->NeedsPainter = false;
            Rec->PenSet = false;
            Rec->Prepared = false;
        }
        over.clear();
        std::optional<listdrawing_detail::ColumnPolyline> poly;
        // The recorded line gathers the points of a column (the canvas's keeps them one by one: the
        // reference it matches).
        std::optional<listdrawing_detail::GatheredPoints> gathered;
        platform::TColor polyColour = 0;
        int joinedTo = -1;              // the entry the polyline's last point belongs to
        int yKnownFor = -1, yKnown = 0; // the row of entry yKnownFor, kept from the last segment
        // The pair of entries i and i + 1.
        const auto step = [&](int i) {
            const double a = v[static_cast<std::size_t>(i)], b = v[static_cast<std::size_t>(i) + 1];
            if (IsEmpty(a) || IsEmpty(b)) return;
            const int s2 = segmentAt(i + 1);
            if (s2 != segmentAt(i) && s2 != 0) return;
            const int x1 = xAt(i), x2 = xAt(i + 1);
            const int y1 = yKnownFor == i ? yKnown : rowOf(a);
            const int y2 = rowOf(b);
            yKnownFor = i + 1;
            yKnown = y2;
            const platform::TColor colour = colourOf(i);
            const bool label = labels && O.Reconstruction && K == 0 && i == Model.LBCAxisIndex + 1;
            if (label) over.push_back({i, x1, y1, x2, y2, colour, true});
            if (std::abs(x2 - x1) > LongestChartSegment) return;
            if (O.SegmentBySegment) {
                Canvas.pen.Color = colour;
                Canvas.MoveTo(x1, y1);
                Canvas.LineTo(x2, y2);
            } else {
                if (!poly || colour != polyColour) {
                    gathered.reset();
                    poly.reset();
                    if (Rec != nullptr) {
                        Rec->PenSet = true;
                        Rec->Pen = colour;
                        poly.emplace(colour, Rec->Fills, Rec->NeedsPainter, penX, penY);
                        gathered.emplace(*poly);
                    } else {
                        Canvas.pen.Color = colour;
                        poly.emplace(Canvas);
                    }
                    polyColour = colour;
                    joinedTo = -1;
                }
                if (gathered) {
                    if (joinedTo != i) {
                        gathered->Break();
                        gathered->Point(x1, y1);
                    }
                    gathered->Point(x2, y2);
                } else {
                    if (joinedTo != i) {
                        poly->Break();
                        poly->Point(x1, y1);
                    }
                    poly->Point(x2, y2);
                }
                joinedTo = i + 1;
            }
            const bool arrow = H != 0 && O.NextBarArrow && i == Model.LBCAxisIndex;
            const bool mark = marks != nullptr && i < static_cast<int>(marks->size()) && (*marks)[i] != 0;
            if (arrow || mark) over.push_back({i, x1, y1, x2, y2, colour, false});
        };
        // The pairs i .. Q - 1 of one column stretch are plain when none of them changes the colour,
        // carries the label, the arrow or a mark.
        const auto plainPairs = [&](int i, int Q) {
            if (i <= plainTo && Q - 1 >= plainFrom) return false;
            if (marks == nullptr) return true;
            const int to = std::min(Q, static_cast<int>(marks->size()));
            for (int j = i; j < to; ++j)
                if ((*marks)[static_cast<std::size_t>(j)] != 0) return false;
            return true;
        };
        const int end = std::min(last, V.Count() - 1);
        // A held line continued into a column stretch takes the rest of it at once.
        const auto stretch = [&](int i) {
            if (!gathered || joinedTo != i) return i;
            const int q = std::min(first + stretchEnd[static_cast<std::size_t>(i - first)], end);
            int y = 0;
            if (q <= i || colourOf(i) != polyColour || !plainPairs(i, q) ||
                !listdrawing_detail::TakeStretch(*gathered, v.data(), i, q, rowOf, y))
                return i;
            joinedTo = yKnownFor = q;
            yKnown = y;
            return q;
        };
        listdrawing_detail::WalkPairsByStretches(first, end, stretch, step);
        gathered.reset();
        poly.reset();
        if (Rec != nullptr) {
            Rec->Moved = penX != unmoved;
            Rec->PenX = penX;
            Rec->PenY = penY;
            Rec->Recorded = true;
        }
    };

    // Each output's ranges and, where its lines are held, the pixels of its lines, worked out for
    // all outputs at once (in parts): the drawing below takes them in order.
    struct OutputLines
    {
        double lo = 0, hi = 0, targetMax = Empty, targetMin = Empty, llo = 0, lhi = 0;
        LineRecord nn, lin;
        TTargetLineRecord target;
    };
    const int outputs = std::min<int>(static_cast<int>(Model.Outputs.size()), NNOutputSlots);
    std::vector<OutputLines> planned(static_cast<std::size_t>(std::max(outputs, 0)));
    const auto shown = [&](int k) {
        return !(k < static_cast<int>(O.Ticked.size()) && !O.Ticked[k]) && Model.RangeNNLine[k].Count() != 0;
    };
    const bool recordLines = !O.SegmentBySegment && !O.ForwardColumns;
    // First the ranges of every output, then each of its lines (Line 0 NN, 1 linear, 2 target).
    const auto planRanges = [&](int k) {
        OutputLines& p = planned[static_cast<std::size_t>(k)];
        const TStockEventStruct& out = *Model.Outputs[k];
        const TOrvuDoubleList& nn = Model.RangeNNLine[k];
        const TOrvuDoubleList& lin = Model.RangeLinLine[k];
        // The net line's range scales the net line, its points and, on the same scale, the others.
        if (O.ShowNN || O.MarkPoints || (O.SameScale && (O.ShowTarget || O.ShowLinear)))
            NNLineRange(nn, 0, nn.Count() - 1, p.lo, p.hi);
        if (O.ShowTarget) TargetRange(out, *targetColumns, p.targetMax, p.targetMin);
        if (O.SameScale) {
            if (O.ShowTarget) Join(p.lo, p.hi, p.targetMin, p.targetMax);
            double a = 0, b = 0;
            if (O.ShowLinear && NNLineRange(lin, 0, lin.Count() - 1, a, b)) Join(p.lo, p.hi, a, b);
        }
        p.llo = p.lo;
        p.lhi = p.hi;
        if (O.ShowLinear && !O.SameScale) NNLineRange(lin, Model.RangeFirst, Model.RangeLast, p.llo, p.lhi);
    };
    // A recorded line made ready to be held here, in parts, rather than when it is drawn.
    const auto prepare = [](auto& Rec) {
        if (!Rec.Recorded || Rec.NeedsPainter) return;
        listdrawing_detail::HeldLineCells::Prepare(Rec.Fills);
        Rec.Prepared = true;
    };
    // The lines as a plain one-pixel pen holds them (the drawing checks the pen).
    const auto planLine = [&](int k, int Line) {
        OutputLines& p = planned[static_cast<std::size_t>(k)];
        const TStockEventStruct& out = *Model.Outputs[k];
        if (Line == 0 && O.ForecastThick <= 1 && O.ShowNN && p.lo != p.hi) {
            const auto& lineMarks = Model.RangeNNSignals[k];
            traceLine(k, Model.RangeNNLine[k], p.lo, p.hi, static_cast<platform::TColor>(out.NNLineColor),
                      O.BuySellSignals && !lineMarks.empty() ? &lineMarks : nullptr, true, &p.nn, p.nn.Overs);
            prepare(p.nn);
        }
        if (Line == 1 && O.ForecastThick <= 1 && O.ShowLinear && p.lhi > p.llo) {
            const auto& lineMarks = Model.RangeLinSignals[k];
            traceLine(k, Model.RangeLinLine[k], p.llo, p.lhi, static_cast<platform::TColor>(out.BBLineColor),
                      O.BuySellSignals && !lineMarks.empty() ? &lineMarks : nullptr, false, &p.lin,
                      p.lin.Overs);
            prepare(p.lin);
        }
        if (Line == 2 && O.ShowTarget && O.PriceWidth <= 1) {
            const double tlo = O.SameScale ? p.lo : p.targetMin, thi = O.SameScale ? p.hi : p.targetMax;
            p.target = RecordTargetLine(out, history, *targetColumns, targetRect, tlo, thi);
            prepare(p.target);
        }
    };
    {
        // Part 0 paints (on this thread, as it must); the others work out an output each.
        std::vector<int> drawnOutputs;
        for (int k = 0; k < outputs; ++k)
            if (shown(k)) drawnOutputs.push_back(k);
        const int n = static_cast<int>(drawnOutputs.size());
        RunParts(1 + n, [&](int part) {
            if (part == 0) {
                paintBelowLines();
                return;
            }
            const int k = drawnOutputs[static_cast<std::size_t>(part - 1)];
            planRanges(k);
            if (recordLines)
                for (int line = 0; line < 3; ++line)
                    planLine(k, line);
        });
    }

    int legendY = R.Top + 1;
    // The lines of a plain one-pixel pen drawn by columns are held and written together, each pixel
    // once; everything else drawn among them first writes what it may cover.
    listdrawing_detail::TopmostLines held(Canvas);
    for (int k = 0; k < outputs; ++k) {
        if (!shown(k)) continue;
        OutputLines& p = planned[static_cast<std::size_t>(k)];
        const TStockEventStruct& out = *Model.Outputs[k];
        const TOrvuDoubleList& nn = Model.RangeNNLine[k];
        const TOrvuDoubleList& lin = Model.RangeLinLine[k];
        // Legend.
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(9);
        Canvas.font.Bold = true;
        Canvas.font.Color = static_cast<platform::TColor>(out.NNLineColor);
        const int tw = Canvas.TextWidth(out.FullName);
        const int th = Canvas.TextHeight("YhiDFDTY!");
        // The text and its colour key, with a margin for the glyphs' edges.
        constexpr int margin = 4;
        held.FlushInside(TRect{R.Right - 5 - tw - 30 - margin, legendY - margin, R.Right - 5 + margin,
                               legendY + th + margin});
        Canvas.TextOut(R.Right - 5 - tw, legendY, out.FullName);
        DrawColourKey(
            static_cast<platform::TColor>(out.NNLineColor), static_cast<platform::TColor>(out.BBLineColor),
            static_cast<platform::TColor>(out.TargetLineColor),
            platform::CanvasRect{R.Right - 5 - tw - 30, legendY, R.Right - 5 - tw - 1, legendY + th}, Canvas);
        legendY += th;
        Canvas.font.Bold = false;
        Canvas.pen.Width = O.ForecastThick;

        const double lo = p.lo, hi = p.hi;
        const auto& nnSignals = Model.RangeNNSignals[k];
        const auto& linSignals = Model.RangeLinSignals[k];
        const bool showNNSignals = O.BuySellSignals && !nnSignals.empty();
        const bool showLinSignals = O.BuySellSignals && !linSignals.empty();

        // The line held (as recorded, or recorded now) or drawn on the canvas; the marks, the arrow
        // and the label are drawn over it afterwards.
        auto drawLine = [&](const TOrvuDoubleList& V, double vlo, double vhi, platform::TColor c,
                            const std::vector<std::int32_t>* marks, bool labels, LineRecord& rec) {
            const bool plainPen = Canvas.pen.Width <= 1 && Canvas.pen.Style == platform::PenStyle::Solid &&
                                  Canvas.pen.Mode == platform::PenMode::Copy;
            bool drawn = false;
            std::vector<Over>* over = &rec.Overs;
            if (recordLines && plainPen) {
                if (!rec.Recorded) traceLine(k, V, vlo, vhi, c, marks, labels, &rec, rec.Overs);
                if (rec.PenSet) Canvas.pen.Color = rec.Pen;
                if (!rec.NeedsPainter) {
                    if (rec.Prepared)
                        held.AddPrepared(std::move(rec.Fills));
                    else
                        held.Add(std::move(rec.Fills));
                    if (rec.Moved) Canvas.MoveTo(rec.PenX, rec.PenY);
                    drawn = true;
                }
            }
            std::vector<Over> drawnOver;
            if (!drawn) {
                held.Flush();
                traceLine(k, V, vlo, vhi, c, marks, labels, nullptr, drawnOver);
                over = &drawnOver;
            }
            if (!over->empty()) held.Flush();
            for (const Over& e : *over) {
                Canvas.pen.Color = e.colour;
                if (e.label) {
                    DrawForecastDirections(Model, Canvas, R, V.GetItem(e.i), e.i, e.x1);
                    continue;
                }
                if (O.Highlight != 0 && O.NextBarArrow && e.i == Model.LBCAxisIndex)
                    DrawArrow(Canvas, e.x1, e.y1, e.x2, e.y2, 0.33, 12);
                if (marks != nullptr && e.i < static_cast<int>(marks->size()) && (*marks)[e.i] != 0) {
                    if (O.SignalDates)
                        DrawSignalLabel(Canvas, e.x1, e.y1,
                                        history.DateTimeText(1, false, axis.GetItem(e.i), false, false, 0),
                                        targetRect, (*marks)[e.i]);
                    else
                        DrawSignalArrow(Canvas, e.x1, e.y1, (*marks)[e.i]);
                }
            }
        };
        if (O.ShowNN && lo != hi)
            drawLine(nn, lo, hi, static_cast<platform::TColor>(out.NNLineColor),
                     showNNSignals ? &nnSignals : nullptr, true, p.nn);
        if (O.ShowLinear && p.lhi > p.llo)
            drawLine(lin, p.llo, p.lhi, static_cast<platform::TColor>(out.BBLineColor),
                     showLinSignals ? &linSignals : nullptr, false, p.lin);

        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::RGBColor(255, 255, 0);
        Canvas.pen = platform::Pen{platform::clRed};
        if (O.MarkPoints) held.Flush();
        if (O.MarkPoints && lo != hi)
            for (int i = first; i <= last && i < nn.Count(); ++i) {
                const double v = nn.GetItem(i);
                if (IsEmpty(v)) continue;
                const int x = xOf(i), y = ValueToPixel(A.Top, A.Bottom, hi, lo, v);
                Canvas.Ellipse(x - 3, y - 3, x + 3, y + 3);
            }
        double tlo = lo, thi = hi;
        if (!O.SameScale && O.ShowTarget) {
            tlo = p.targetMin;
            thi = p.targetMax;
        }
        if (O.ShowTarget) {
            Canvas.pen.Width = O.PriceWidth;
            Canvas.pen.Color = static_cast<platform::TColor>(out.TargetLineColor);
            DrawTarget(out, history, *targetColumns, Canvas, targetRect, tlo, thi, O.MarkPoints,
                       O.SegmentBySegment, O.ForwardColumns ? nullptr : &held, &p.target);
        }
    }
    held.Flush();
    if (Model.Profile != nullptr) Model.Profile->DrawLBCLine(Canvas, A, T1, T2);
    Canvas.pen.Width = 1;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    if (Model.LinearResets > 10) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(9);
        Canvas.font.Bold = true;
        Canvas.font.Color = platform::clRed;
        Canvas.TextOut(R.Left, R.Top + 1, "Linear model is unstable!");
    }
    if (O.MarkBars && axisCount > 0) {
        Canvas.pen = platform::Pen{platform::clRed};
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clYellow;
        const int J = Model.LBCIndex();
        const int xj = xOf(std::clamp(J, 0, axisCount - 1));
        Canvas.Ellipse(xj - 3, A.Bottom - 30 - 3, xj + 3, A.Bottom - 30 + 3);
        if (!Model.TrainHits.empty())
            for (int i = first; i < last && i < static_cast<int>(Model.TrainHits.size()); ++i)
                if (Model.TrainHits[i] != 0) {
                    Canvas.MoveTo(xOf(i), A.Bottom);
                    Canvas.LineTo(xOf(i), A.Bottom - 4 - Model.TrainHits[i]);
                }
        if ((last - 1) - (J + 1) < NumberedTestBarsBelow) {
            Canvas.font.Name = "Arial";
            Canvas.font.SetSize(8);
            Canvas.font.Bold = false;
            Canvas.font.Color = platform::RGBColor(0, 128, 128);
            Canvas.brush.Style = platform::BrushStyle::Clear;
            for (int i = J + 1; i <= last - 1; ++i) {
                if (i < 0) continue;
                const int x = xOf(i);
                Canvas.pen = platform::Pen{platform::clSilver};
                Canvas.pen.Style = platform::PenStyle::DashDot;
                Canvas.MoveTo(x + 1, A.Bottom);
                Canvas.LineTo(x + 1, A.Top);
                const std::string n = std::to_string(i - J);
                Canvas.TextOut(x - Canvas.TextWidth(n) / 2, A.Bottom - Canvas.TextHeight(n), n);
            }
            Canvas.pen.Style = platform::PenStyle::Solid;
        }
    }
    if (O.ReconstructionCaption) {
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.font.SetSize(8);
        Canvas.font.Color = platform::clBlack;
        Canvas.TextOut(1, 1, "Reconstruction");
    }
    for (int m = 0; m < Model.TradeMarks.Count(); ++m) {
        const TDoubleAndDouble& mark = Model.TradeMarks.GetItem(m);
        if (mark.Tag < 0 || mark.Tag >= axisCount) continue;
        const int x = xOf(mark.Tag);
        if (mark.X > 0)
            DrawBuyTradeMark(Canvas, x, A.Bottom, mark.Y < 0, mark.Tag + 1, history, 15, A);
        else
            DrawSellTradeMark(Canvas, x, A.Top, mark.Y < 0, mark.Tag + 1, history, 15, A);
    }
}

} // namespace qv
