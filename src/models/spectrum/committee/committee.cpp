/*
 * Keeps several period curves, scaled to a comparable height, and draws them over each other on
 * one logarithmic period axis with zooming and interval marking. Changes to the members recompute
 * the full range FullMin .. FullMax, which limits Zoom and Release, while ViewMin .. ViewMax is
 * the part drawn. DrawCommittee stores its curve rectangle in CurveRect, which PeriodAtX and
 * through it Release rely on, so a paint with Remember set has to come before the mouse is
 * handled. Members, Names and Checked belong together by index.
 */
#include "models/spectrum/committee/committee.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/period_axis.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// L, T, R and B are positions on a scale from 1 to 100 laid over Frame, so 5 .. 95 leaves a narrow
// margin on both sides.
TRect Part(const TRect& Frame, int L, int T, int R, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, R, B}, Frame, out);
    return out;
}

void RecomputeFullRange(TSpectrumCommittee& C)
{
    // The periods of all members count, ticked or not, and also those whose value is empty.
    double lo = 1e36, hi = -1e36;
    for (const TOrvuDoubleAndDoubleList& m : C.Members)
        for (int i = 0; i < m.Count(); ++i) {
            lo = std::min(lo, m.GetItem(i).X);
            hi = std::max(hi, m.GetItem(i).X);
        }
    // Without members the view is reset as well; DrawCommittee recognises the 1e10 in ViewMax and
    // draws nothing. Otherwise the view is left to the caller.
    if (C.Members.empty()) lo = hi = C.ViewMin = C.ViewMax = 1e10;
    C.FullMin = lo;
    C.FullMax = hi;
}

} // namespace

TOrvuDoubleAndDoubleList& CommitteeIntervals()
{
    // Created on the first call and kept until the program ends. Every committee gets the same
    // list, so an interval marked in one shows in all.
    static TOrvuDoubleAndDoubleList intervals;
    return intervals;
}

platform::TColor TSpectrumCommittee::MemberColour(int i)
{
    static constexpr platform::TColor colours[] = {platform::clRed,   platform::clBlue,  platform::clLime,
                                                   platform::clAqua,  platform::clBlack, platform::clPurple,
                                                   platform::clOlive, platform::clTeal};
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 7
    // and 8 becomes 0.
    return colours[static_cast<std::size_t>(((i % 8) + 8) % 8)];
}

// Scales the values so that their sum equals the number of pairs, which makes their mean 1 when
// none is empty: 1, 2, 3 become 0.5, 1, 1.5. Curves of different magnitude can then share one
// vertical scale.
void TSpectrumCommittee::AddMember(const TOrvuDoubleAndDoubleList& Pairs, const std::string& Name)
{
    TOrvuDoubleAndDoubleList m = Pairs;
    double sum = 0;
    for (int i = 0; i < m.Count(); ++i)
        if (!IsEmptyValue(m.GetItem(i).Y)) sum += m.GetItem(i).Y;
    // A zero sum cannot be divided by, so such a member is stored unscaled.
    if (sum != 0)
        for (int i = 0; i < m.Count(); ++i)
            if (!IsEmptyValue(m.GetItem(i).Y)) m.GetItem(i).Y = m.GetItem(i).Y * m.Count() / sum;
    Members.push_back(std::move(m));
    Names.push_back(Name);
    Checked.push_back(true);
    RecomputeFullRange(*this);
    // Adding a member gives up any zoom and shows the full range.
    ViewMin = FullMin;
    ViewMax = FullMax;
}

void TSpectrumCommittee::DeleteMember(int i)
{
    if (i < 0 || i >= static_cast<int>(Members.size())) return;
    // The three lists are cut at the same index, or names and ticks would move to other members.
    Members.erase(Members.begin() + i);
    Names.erase(Names.begin() + i);
    Checked.erase(Checked.begin() + i);
    // Deleting the last of three members while it is selected moves Selected from 2 to 1; when no
    // member is left it becomes -1.
    if (Selected >= static_cast<int>(Members.size())) Selected = static_cast<int>(Members.size()) - 1;
    RecomputeFullRange(*this);
}

void TSpectrumCommittee::Clear()
{
    Members.clear();
    Names.clear();
    Checked.clear();
    Selected = -1;
    LbcStepMarks.Clear();
    // Has to follow the clearing of Members, since only an empty list resets both ranges. The
    // shared intervals are kept.
    RecomputeFullRange(*this);
}

void TSpectrumCommittee::ShowAll()
{
    if (!FullRangeValid()) return;
    ViewMin = FullMin;
    ViewMax = FullMax;
}

// The steps are shares of the view's width in periods, not in logarithms. From 100 .. 200, Out
// asks for 95 .. 205, In for 105 .. 195 and Right for 107 .. 207.
bool TSpectrumCommittee::Zoom(CommitteeZoom Button)
{
    if (!FullRangeValid()) return false;
    const double a = ViewMin, b = ViewMax, w = b - a;
    double na = a, nb = b;
    switch (Button) {
    case CommitteeZoom::Out:
        na = a - 0.05 * w;
        nb = b + 0.05 * w;
        break;
    case CommitteeZoom::In:
        na = a + 0.05 * w;
        nb = b - 0.05 * w;
        break;
    case CommitteeZoom::Right:
        na = a + 0.07 * w;
        nb = b + 0.07 * w;
        break;
    case CommitteeZoom::Left:
        na = a - 0.07 * w;
        nb = b - 0.07 * w;
        break;
    }
    // Each end is limited on its own, so a shift against the end of the full range narrows the
    // view: Right on a full range of 100 .. 200 gives 107 .. 200.
    na = std::clamp(na, FullMin, FullMax);
    nb = std::clamp(nb, FullMin, FullMax);
    if (nb < na) return false;
    ViewMin = na;
    ViewMax = nb;
    return true;
}

// Inverse of XOfPeriod for the remembered rectangle: halfway across a view of 10 .. 1000 lies 100.
// An X outside the rectangle extrapolates, which is why Release clamps the result.
double TSpectrumCommittee::PeriodAtX(int X) const
{
    const int w = CurveRect.Right - CurveRect.Left;
    if (w == 0 || ViewMin <= 0 || ViewMax <= 0) return ViewMin;
    const double f = static_cast<double>(X - CurveRect.Left) / w;
    return ViewMin * std::exp(f * std::log(ViewMax / ViewMin));
}

// Takes the rectangle as a parameter, so it also serves pictures other than the remembered one. A
// range without a usable logarithm puts everything on the left edge.
int TSpectrumCommittee::XOfPeriod(const TRect& Rect, double P) const
{
    if (P <= 0 || ViewMin <= 0 || ViewMax <= ViewMin) return Rect.Left;
    return ValueToPixel(Rect.Left, Rect.Right, 0, 1, std::log(P / ViewMin) / std::log(ViewMax / ViewMin));
}

bool TSpectrumCommittee::Release(int PressX, int X, bool Magnify)
{
    if (!FullRangeValid() || X == PressX) return false;
    // Both ends are computed before the view changes, because PeriodAtX reads ViewMin and ViewMax.
    // The swap below makes a drag to the left equal to one to the right.
    double p1 = std::clamp(PeriodAtX(PressX), FullMin, FullMax);
    double p2 = std::clamp(PeriodAtX(X), FullMin, FullMax);
    if (p1 > p2) std::swap(p1, p2);
    if (Magnify) {
        ViewMin = p1;
        ViewMax = p2;
    } else {
        CommitteeIntervals().AddInterval(p1, p2);
    }
    return true;
}

void DrawCommittee(platform::Canvas& Canvas, const TRect& Rect, bool Remember, TSpectrumCommittee& C)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // The negated comparison also catches a NaN bound. The 1e10 marks an empty committee, and a
    // view starting at or below zero has no logarithm.
    if (!(C.ViewMin <= C.ViewMax) || C.ViewMax == 1e10 || C.ViewMin <= 0) return;
    const TRect curve = Part(Rect, 5, 5, 95, 75), axis = Part(Rect, 5, 75, 95, 100);
    // 2. The marked intervals, on the same logarithmic axis.
    if (C.ViewMin < C.ViewMax) {
        Canvas.brush.Color = platform::clYellow;
        DrawIntervalsLog(CommitteeIntervals(), Canvas, curve, C.ViewMin, C.ViewMax);
        Canvas.brush.Color = platform::clWhite;
    }
    // With Remember off, the mouse keeps working with the rectangle of the earlier paint.
    if (Remember) C.CurveRect = curve;
    // 4. The Y range of the ticked members over the visible periods.
    double lo = 1e24, hi = -1e24;
    for (std::size_t m = 0; m < C.Members.size(); ++m) {
        if (!C.Checked[m]) continue;
        const TOrvuDoubleAndDoubleList& list = C.Members[m];
        for (int i = 0; i < list.Count(); ++i) {
            const TDoubleAndDouble& p = list.GetItem(i);
            // Only visible, non-empty points shape the vertical scale, so it adapts to each zoom;
            // all ticked members share it.
            if (p.X < C.ViewMin || p.X > C.ViewMax || IsEmptyValue(p.Y)) continue;
            lo = std::min(lo, p.Y);
            hi = std::max(hi, p.Y);
        }
    }
    // 5. The members, walked from the last pair back.
    for (std::size_t m = 0; m < C.Members.size() && lo < hi; ++m) {
        if (!C.Checked[m]) continue;
        const TOrvuDoubleAndDoubleList& list = C.Members[m];
        Canvas.pen.Color = TSpectrumCommittee::MemberColour(static_cast<int>(m));
        Canvas.pen.Width = C.Width + (static_cast<int>(m) == C.Selected ? 1 : 0);
        const auto xOf = [&](int i) { return C.XOfPeriod(curve, list.GetItem(i).X); };
        const auto yOf = [&](int i) {
            return ValueToPixel(curve.Bottom, curve.Top, lo, hi, list.GetItem(i).Y);
        };
        int start = list.Count() - 1;
        // Steps back from the last pair to one inside the curve rectangle. An empty list starts at
        // -1 and is dropped below.
        while (start > 0 && (xOf(start) < curve.Left || xOf(start) > curve.Right))
            --start;
        if (start < 0) continue;
        Canvas.MoveTo(xOf(start), yOf(start));
        for (int i = start - 1; i >= 0; --i) {
            const int x = xOf(i);
            if (x >= curve.Left && x <= curve.Right) Canvas.LineTo(x, yOf(i));
        }
    }
    // 6. The period axis.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    if (C.ViewMin < C.ViewMax) DrawPeriodAxis(Canvas, axis, 0, C.ViewMin, C.ViewMax, "");
    // 7. The LBC step marks.
    Canvas.pen.Color = platform::clPurple;
    // The marks are placed by the curve rectangle but run over the full height of Rect, across the
    // axis strip as well.
    for (int i = 0; i < C.LbcStepMarks.Count(); ++i) {
        const double P = C.LbcStepMarks.GetItem(i);
        if (P < C.ViewMin || P > C.ViewMax) continue;
        const int x = C.XOfPeriod(curve, P);
        Canvas.MoveTo(x, Rect.Top);
        Canvas.LineTo(x, Rect.Bottom);
    }
}

// Passes Rect itself to XOfPeriod, so the periods spread over its whole width without the margins
// of DrawCommittee.
void DrawCommitteeMarks(platform::Canvas& Canvas, const TRect& Rect, const TOrvuDoubleList& Periods,
                        const TSpectrumCommittee& C)
{
    if (!C.FullRangeValid()) return;
    Canvas.pen.Color = platform::RGBColor(0, 128, 128);
    Canvas.pen.Width = 1;
    for (int i = 0; i < Periods.Count(); ++i) {
        const double P = Periods.GetItem(i);
        if (P < C.FullMin || P > C.FullMax) continue;
        const int x = C.XOfPeriod(Rect, P);
        Canvas.MoveTo(x, Rect.Top);
        Canvas.LineTo(x, Rect.Bottom);
    }
}

} // namespace qv
