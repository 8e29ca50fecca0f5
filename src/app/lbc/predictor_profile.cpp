/*
 * Keeps the LBC, the moment that divides a price history into a training part and what follows,
 * and the test border that ends the verifying part after it. The setters change LBC first and then
 * bring TestBorder and LBCIndex into line, since both are derived from it. The interval methods
 * turn these moments into grid indices and bar counts, which PlaceLBCForVerifying uses to search
 * for a position. The drawing methods only read this state and show it as a strip, a zone or a
 * line.
 */
#include "app/lbc/predictor_profile.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {

// The pointer is kept and used without a null test by the methods below, so the series object must
// exist for as long as the profile is used.
TPredictorProfile::TPredictorProfile(TFindDynamic* FindDynamic)
    : TestBorder(EmptyValue), LBC(EmptyValue), findDynamic_(FindDynamic)
{
}

// Bars count from 1. Without bars the result is false and both outputs keep the caller's values.
bool TPredictorProfile::HistoryBounds(double& First, double& Last) const
{
    const TTime_Set& s = findDynamic_->TimeSet;
    if (s.Count() < 1) return false;
    First = s.Bar(1)->Time;
    Last = s.Bar(s.Count())->Time;
    return true;
}

void TPredictorProfile::SetLBC(double T)
{
    LBC = T;
    UpdateTestBorder();
    RecalcLBCIndex();
}

void TPredictorProfile::SetLBCAtPercent(double P)
{
    double first = 0, last = 0;
    if (HistoryBounds(first, last)) {
        // With a history from 100 to 200, P = 80 puts the LBC at 180. It need not fall on a bar.
        LBC = first + P / 100.0 * (last - first);
        TMin = first;
    } else {
        LBC = EmptyValue;
    }
    UpdateTestBorder();
    RecalcLBCIndex();
}

void TPredictorProfile::SetLBCAtLastBar()
{
    double first = 0, last = 0;
    LBC = HistoryBounds(first, last) ? last : EmptyValue;
    // No history is left after the last bar, so the border coincides with the LBC and the
    // verifying part is empty.
    TestBorder = LBC;
    RecalcLBCIndex();
}

void TPredictorProfile::SetLBCBarsBeforeEnd(int K)
{
    const TTime_Set& s = findDynamic_->TimeSet;
    // With 100 bars and K = 10 the LBC goes to bar 89. When the target would be the first bar or
    // earlier, the profile stays unchanged.
    const int i = s.Count() - K - 1;
    if (i <= 1) return;
    LBC = s.Bar(i)->Time;
    RecalcLBCIndex();
    TestBorder = LBC;
}

bool TPredictorProfile::MoveLBCByBars(int D)
{
    if (IsEmptyValue(LBC)) return true;
    const TTime_Set& s = findDynamic_->TimeSet;
    const int from = FindLastBarBeforeLBC();
    if (from < 1) return true; // no bar at or before the LBC to count from
    const int i = from + D;
    // A move to before the first bar is ignored, not cut to the first bar.
    if (i < 1) return true;
    if (i <= s.Count()) {
        LBC = s.Bar(i)->Time;
    } else {
        const double last = s.Bar(s.Count())->Time;
        // Past the last bar there is no bar to take the moment from, so the LBC advances by bar
        // periods and is held at the last bar.
        const double t = LBC + D * s.BarPeriod;
        LBC = t <= last ? t : last;
    }
    UpdateTestBorder();
    RecalcLBCIndex();
    return true;
}

void TPredictorProfile::PlaceLBCForVerifying(int MinBars, int Kind, int FirstStep)
{
    if (Kind != 0 && Kind != 1) return;
    // The percentage must be set before the loop, because SetLBCAtPercent derives the test border
    // from it.
    VerifyingPercent = Kind == 0 ? 50 : 100;
    for (;;) {
        // Both kinds widen the verifying part by one percent of the history per step. With
        // FirstStep 5, kind 0 puts the LBC at 90 and verifies half of the rest, up to 95; kind 1
        // puts it at 95 and verifies up to 100.
        const double p = Kind == 0 ? 100.0 - 2.0 * FirstStep : 100.0 - FirstStep;
        SetLBCAtPercent(p);
        ++FirstStep;
        // The search ends when the verifying interval holds enough bars, or at 50 percent at the
        // latest, even if there are still too few.
        if (p <= 50 || CountBarsInInterval(1, 0, 0, 0, 0) >= MinBars) break;
    }
}

void TPredictorProfile::UpdateTestBorder()
{
    // The border is cleared first so that the early returns leave no value from an earlier LBC.
    // With an LBC of 180, a last bar at 200 and 50 percent, the border becomes 190.
    TestBorder = EmptyValue;
    if (IsEmptyValue(LBC)) return;
    double first = 0, last = 0;
    if (!HistoryBounds(first, last)) return;
    if (LBC == last)
        TestBorder = LBC;
    else
        TestBorder = LBC + VerifyingPercent / 100.0 * (last - LBC);
}

double TPredictorProfile::LBCPercent() const
{
    double first = 0, last = 0;
    // A history whose first and last moments are equal has no span to divide by and gives 0.
    if (IsEmptyValue(LBC) || !HistoryBounds(first, last) || last == first) return 0;
    return (LBC - first) * 100.0 / (last - first);
}

int TPredictorProfile::GridIndexOf(double T) const
{
    const int n = findDynamic_->BarCount();
    if (IsEmptyValue(T) || n < 1 || findDynamic_->TMax == findDynamic_->TMin) return 1;
    // TMin maps to 1 and TMax to n; moments outside the grid are held at the nearer end, so the
    // result is a valid index.
    return std::clamp(ValueToPixel(1, n, findDynamic_->TMin, findDynamic_->TMax, T), 1, n);
}

int TPredictorProfile::CalcLBCIndex() const
{
    return GridIndexOf(LBC);
}

int TPredictorProfile::CalcTestBorderIndex() const
{
    return GridIndexOf(TestBorder);
}

int TPredictorProfile::CalcTMaxIndex() const
{
    double first = 0, last = 0;
    // This is the index of the last price bar, which can lie before the grid's end when the grid
    // reaches on into the forecast horizon.
    return HistoryBounds(first, last) ? GridIndexOf(last) : 1;
}

void TPredictorProfile::RecalcLBCIndex()
{
    const std::vector<double>& times = findDynamic_->TimeSet.BarTimes.Items();
    const int count = static_cast<int>(times.size());
    // The last entry is the fallback. An empty list gives -1, which DrawLBCLineBars rejects.
    LBCIndex = count - 1;
    if (IsEmptyValue(LBC) || count < 2) return;
    // Entry 0 is the empty marker; entries 1.. ascend.
    const auto after = std::upper_bound(times.begin() + 1, times.end(), LBC);
    // Finds the last entry at or before the LBC: with 10, 20, 30 in entries 1 to 3, an LBC of 25
    // or of exactly 20 gives 2.
    const int found = static_cast<int>(after - times.begin()) - 1;
    if (found >= 1) LBCIndex = found;
}

int TPredictorProfile::FindLastBarBeforeLBC() const
{
    const TTime_Set& s = findDynamic_->TimeSet;
    if (IsEmptyValue(LBC) || s.Count() < 1) return -1;
    // The bar before the first later one is the last bar at or before the LBC; -1 tells the caller
    // there is none.
    const int i = s.FirstIndexAfter(LBC) - 1;
    return i >= 1 ? i : -1;
}

void TPredictorProfile::GetIntervalBars(int Mode, int A, int P1, int P2, int P3, int& First, int& Last,
                                        int Count) const
{
    const int n = findDynamic_->BarCount();
    switch (Mode) {
    case 0:
        Last = CalcLBCIndex();
        // A Count of -1 takes everything from the first grid point; otherwise Last 50 and Count 20
        // give First 30, and a start below 1 is raised to 1.
        First = Count == -1 ? 1 : std::max(1, Last - Count);
        break;
    case 1:
        First = CalcLBCIndex();
        Last = CalcTestBorderIndex();
        break;
    case 2:
        First = 1;
        Last = CalcTestBorderIndex();
        break;
    case 3:
        First = CalcTestBorderIndex();
        Last = n;
        break;
    case 4:
        First = CalcLBCIndex();
        Last = n;
        break;
    case 5:
        First = A;
        Last = P1;
        break;
    case 6:
        First = P2;
        Last = P3;
        break;
    // An unknown mode leaves First and Last untouched, so callers should give them a value
    // beforehand.
    default:
        break;
    }
}

int TPredictorProfile::CountBarsInInterval(int Mode, int A, int P1, int P2, int P3) const
{
    int first = 0, last = 0;
    GetIntervalBars(Mode, A, P1, P2, P3, first, last, -1);
    // The interval comes as grid indices, but price bars are to be counted, so the indices are
    // turned back into moments first.
    const double ta = findDynamic_->TOfIndex(first), tb = findDynamic_->TOfIndex(last);
    if (tb < ta) return 0;
    const TTime_Set& s = findDynamic_->TimeSet;
    // Bars on both ends count: with bars at 1 to 5 and an interval from 2 to 4 this is 5 - 2 = 3.
    return s.FirstIndexAfter(tb) - s.FirstIndexAtOrAfter(ta);
}

namespace {

constexpr platform::TColor LbcLineColor = platform::RGBColor(0, 128, 128);

// The LBC line at x with its two triangles.
void DrawLineAt(platform::Canvas& Canvas, const TRect& R, int x)
{
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = LbcLineColor;
    Canvas.MoveTo(x, R.Bottom);
    Canvas.LineTo(x, R.Top);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Color = platform::clRed;
    Canvas.brush.Color = platform::clRed;
    // The two triangles share their upright side on the line, red pointing right and blue pointing
    // left.
    Canvas.Polygon({{x, R.Top + 2}, {x + 5, R.Top + 7}, {x, R.Top + 12}});
    Canvas.pen.Color = platform::clBlue;
    Canvas.brush.Color = platform::clBlue;
    Canvas.Polygon({{x, R.Top + 2}, {x - 5, R.Top + 7}, {x, R.Top + 12}});
}

// "test" or "train" at the bottom left of R in Arial 8; the font name and size come back.
void DrawSideWord(platform::Canvas& Canvas, const TRect& R, const char* Word)
{
    const std::string name = Canvas.font.Name;
    const int size = Canvas.font.Size();
    const platform::BrushStyle brush = Canvas.brush.Style;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(R.Left + 1, R.Bottom - Canvas.TextHeight(Word) - 1, Word);
    Canvas.brush.Style = brush;
    Canvas.font.Name = name;
    Canvas.font.SetSize(size);
}

// The line when the LBC lies between the two ends (either way round), else the word of the side.
void DrawLbcMark(platform::Canvas& Canvas, const TRect& R, double A, double B, double L)
{
    // The product is negative when L lies between the ends and zero when it lies on one. For ends
    // 10 and 20, L = 15 gives -25 and the line; L = 25 gives 75, and since 10 is below 25 the
    // whole range is "train".
    if ((A - L) * (B - L) <= 0) {
        DrawLineAt(Canvas, R, ValueToPixel(R.Left, R.Right, A, B, L));
    } else if (A > L) {
        DrawSideWord(Canvas, R, "test");
    } else {
        DrawSideWord(Canvas, R, "train");
    }
}

void LabelZone(platform::Canvas& Canvas, const TRect& Zone, const char* Long, const char* Short)
{
    // A zone too narrow for even the short word stays without a label.
    const int width = Zone.Right - Zone.Left;
    if (Canvas.TextWidth(Long) < width)
        DrawTextInRect(Canvas, Zone, Long, 0);
    else if (Canvas.TextWidth(Short) < width)
        DrawTextInRect(Canvas, Zone, Short, 0);
}

} // namespace

void TPredictorProfile::DrawIntervalStrip(platform::Canvas& Canvas, const TRect& R) const
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Bold = true;
    Canvas.font.Color = platform::clBlack;
    double first = 0, last = 0;
    if (!HistoryBounds(first, last)) first = last = 0;
    const int x1 = ValueToPixel(R.Left, R.Right, first, last, LBC);
    const int x2 = ValueToPixel(R.Left, R.Right, first, last, TestBorder);
    Canvas.brush.Style = platform::BrushStyle::Solid;

    // The training colour fills the whole strip first, and the other two zones are painted over it
    // from left to right.
    Canvas.brush.Color = TrainingIntervalColor();
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    LabelZone(Canvas, TRect{R.Left, R.Top, x1, R.Bottom}, "Training", "Tr");

    Canvas.brush.Color = VerifyingIntervalColor();
    Canvas.FillRect(x1, R.Top, x2, R.Bottom);
    LabelZone(Canvas, TRect{x1, R.Top, x2, R.Bottom}, "Verifying", "Ver");

    Canvas.brush.Color = TestingIntervalColor();
    Canvas.FillRect(x2, R.Top, R.Right, R.Bottom);
    LabelZone(Canvas, TRect{x2, R.Top, R.Right, R.Bottom}, "Testing", "Tst");
}

void TPredictorProfile::DrawVerifyingZone(platform::Canvas& Canvas, const TRect& R, double T1,
                                          double T2) const
{
    if (IsEmptyValue(LBC) || IsEmptyValue(TestBorder)) return;
    // Both borders are cut to the shown range, whichever way round its ends are. If they then
    // coincide, no part of the zone is in view.
    const double a = std::clamp(LBC, std::min(T1, T2), std::max(T1, T2));
    const double b = std::clamp(TestBorder, std::min(T1, T2), std::max(T1, T2));
    if (a == b) return;
    const platform::Pen pen = Canvas.pen;
    Canvas.brush.Color = VerifyingIntervalColor();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    const int xa = ValueToPixel(R.Left, R.Right, T1, T2, a), xb = ValueToPixel(R.Left, R.Right, T1, T2, b);
    Canvas.FillRect(std::min(xa, xb), R.Top, std::max(xa, xb), R.Bottom);
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Dash;
    Canvas.pen.Color = InterpolateColor(TrainingIntervalColor(), TestingIntervalColor(), 0, 2, 1);
    for (double t : {LBC, TestBorder}) {
        // A border outside the range gets no line, because there the zone's edge is only the edge
        // of the view.
        if (!(t > T1 && t < T2)) continue;
        const int x = ValueToPixel(R.Left, R.Right, T1, T2, t);
        Canvas.MoveTo(x, R.Bottom);
        Canvas.LineTo(x, R.Top);
    }
    Canvas.pen = pen;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

void TPredictorProfile::DrawLBCLine(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const
{
    if (IsEmptyValue(LBC)) return;
    DrawLbcMark(Canvas, R, T1, T2, LBC);
}

void TPredictorProfile::DrawLBCLineBars(platform::Canvas& Canvas, const TRect& R, int First, int Last) const
{
    // The mark is placed by index instead of moment, so First and Last must count the same entries
    // as LBCIndex.
    if (IsEmptyValue(LBC) || LBCIndex < 1) return;
    DrawLbcMark(Canvas, R, First, Last, LBCIndex);
}

std::string LbcStatusText(const TPredictorProfile& Profile)
{
    if (IsEmptyValue(Profile.LBC)) return {};
    return "LBC: " +
           Profile.FindDynamic()->TimeSet.DateTimeTextFull(1, true, false, false, false, Profile.LBC);
}

} // namespace qv
