/*
 * Keeps an editable list of cycles and sums the ticked ones into a curve. A drag is stored as a
 * temporary element in time and in bar coordinates at once, and the view mode picks the pair that
 * is adjusted and finally appended. Composite reads the cycles and their check marks by the same
 * index, so the methods that add, remove or load cycles end by rebuilding the marks. The price
 * scale and the strategy curve are both derived from Composite, and the list itself travels
 * through a section of a settings file.
 */
#include "models/marketstat/easycycle/easy_cycle_model.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr const char* ElementsSection = "ELEMENTS";
constexpr double DaysPerCentury = 36525.0;
constexpr std::size_t LineCapacity = 255;
constexpr int MaxEasyCycles = 100000;

double Interp(double Y1, double Y2, double X1, double X2, double X)
{
    return static_cast<double>(LinearInterp(Y1, Y2, X1, X2, X));
}

} // namespace

double PreciseStepOfItem(int Item)
{
    static constexpr double steps[] = {0.02, 0.01, 0.005, 0.0025, 0.001, 0.0005, 0.00025};
    return Item >= 0 && Item < 7 ? steps[Item] : 0.005;
}

void ShiftByFeature(int Feature, double& A, double& B)
{
    const double d = B - A;
    double shift = 0;
    switch (Feature) {
    // Bottoms at 10 and 30 give d = 20 and a shift of 10, so the tops lie at 20 and 40. Features
    // without a case, the bottom-to-top action among them, leave the ends alone.
    case MouseBottomBottom:
        shift = d / 2;
        break;
    case MouseBeginningBeginning:
        shift = d / 4;
        break;
    case MouseHalfWayHalfWay:
        shift = 3 * d / 4;
        break;
    default:
        break;
    }
    A += shift;
    B += shift;
}

double FeatureOffset(int Feature)
{
    // Offset and shift of the same feature add up to whole periods: 0.5 + 0.5 for the bottom,
    // -0.25 + 0.25 for the beginning.
    static constexpr double offsets[] = {0, 0.5, -0.25, -0.75};
    return Feature >= 0 && Feature < 4 ? offsets[Feature] : 0;
}

bool MoveViewRange(double& A, double& B, double NewA, double NewB, double Lo, double Hi, double Span,
                   bool Round)
{
    // Lo must not exceed Hi, which std::clamp requires.
    NewA = std::clamp(NewA, Lo, Hi);
    NewB = std::clamp(NewB, Lo, Hi);
    if (Round) {
        NewA = std::nearbyint(NewA);
        NewB = std::nearbyint(NewB);
    }
    // With Span 5 the range 100 to 114 is refused and 100 to 115 taken. A refusal leaves A and B
    // as they were.
    if (NewB - NewA < 3 * Span) return false;
    A = NewA;
    B = NewB;
    return true;
}

void TEasyCycleModel::ClearTemp()
{
    // Emptying the first end of each pair is enough, since HasTemp and HasTempOfView look at
    // nothing else; the remaining fields keep old values. EmptyValue has to equal the 1e10 those
    // tests compare with.
    TempX1 = TempBarX1 = EmptyValue;
}

void TEasyCycleModel::MakeTempCycle(int X0, int X1, int Y0, int Y1, double CloseMin, double CloseMax)
{
    ClearTemp();
    if (X0 == X1) return;
    const double w = std::max(1, ClientWidth);
    TempX1 = Interp(WinTimeFrom, WinTimeTo, 0, w, X0);
    TempX2 = Interp(WinTimeFrom, WinTimeTo, 0, w, X1);
    ViewMinClose = CloseMin;
    ViewMaxClose = CloseMax;
    // Pixels grow downwards, so the bottom of the chart maps to the lowest close and the top to
    // the highest.
    TempY1 = Interp(ViewMinClose, ViewMaxClose, ChartRect.Bottom, ChartRect.Top, Y0);
    TempY2 = Interp(ViewMinClose, ViewMaxClose, ChartRect.Bottom, ChartRect.Top, Y1);
    TempBarX1 = Interp(WinBarFrom, WinBarTo, 0, w, X0);
    TempBarX2 = Interp(WinBarFrom, WinBarTo, 0, w, X1);
    // A line keeps the ends as drawn, because it has no feature to shift from.
    if (Tool == TEasyCycleTool::Line) return;
    // Only the pair of the current view mode is turned into a span between tops; the other one
    // keeps the plain ends of the drag.
    double& a = ViewMode == CycleTimeScale ? TempX1 : TempBarX1;
    double& b = ViewMode == CycleTimeScale ? TempX2 : TempBarX2;
    // A drag from a bottom at 10 to a top at 20 first becomes 10 to 30 and then, shifted by half
    // of that, 20 to 40: the drag's end is the first top.
    if (MouseAction == MouseBottomTop) {
        // Twice the drag, its second end one period after the first, then shifted as from a bottom.
        b = a + 2 * (b - a);
        ShiftByFeature(MouseBottomBottom, a, b);
    } else {
        ShiftByFeature(MouseAction, a, b);
    }
}

bool TEasyCycleModel::AddTemp()
{
    if (!HasTemp()) return false;
    const double a = TempA(), b = TempB();
    // The tool selected now decides the kind, not the one used for the drag, and Zoom falls to the
    // harmonic.
    switch (Tool) {
    case TEasyCycleTool::Line:
        Append(TSingleCycle::CreateLine(ViewMode, a, b, TempY1, TempY2));
        break;
    case TEasyCycleTool::Triangle:
        Append(TSingleCycle::CreateTriangle(ViewMode, a, b, TempY1, TempY2));
        break;
    default:
        Append(TSingleCycle::CreateHarmonic(ViewMode, a, b, TempY1, TempY2, 1.0));
        break;
    }
    ClearTemp();
    return true;
}

void TEasyCycleModel::Append(const TSingleCycle& Cycle)
{
    Cycles.push_back(Cycle);
    SortCycles();
    RefreshMarks();
}

// The strict comparison leaves cycles of equal period in their order of arrival. Checked is not
// moved along, so a caller has to run RefreshMarks afterwards.
void TEasyCycleModel::SortCycles()
{
    // The exchange sort: neighbours swap only when the left one is strictly shorter.
    for (std::size_t n = Cycles.size(); n > 1; --n) {
        bool swapped = false;
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (Cycles[i].Period < Cycles[i + 1].Period) {
                std::swap(Cycles[i], Cycles[i + 1]);
                swapped = true;
            }
        if (!swapped) break;
    }
}

// Ticks that differ from Enabled are lost here.
void TEasyCycleModel::RefreshMarks()
{
    Checked.assign(Cycles.size(), false);
    for (std::size_t i = 0; i < Cycles.size(); ++i)
        Checked[i] = Cycles[i].Enabled;
}

void TEasyCycleModel::Delete(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Cycles.size())) return;
    Cycles.erase(Cycles.begin() + Index);
    RefreshMarks();
}

void TEasyCycleModel::Clear()
{
    Cycles.clear();
    RefreshMarks();
}

void TEasyCycleModel::TempAmplitude(int Sign)
{
    if (!HasTempOfView()) return;
    // Only the second end moves: from 100 to 120 one step of 0.005 upwards gives 120.1.
    TempY2 += Sign * PreciseStep * (TempY2 - TempY1);
}

void TEasyCycleModel::TempPhase(int Sign)
{
    if (!HasTempOfView()) return;
    double& a = ViewMode == CycleTimeScale ? TempX1 : TempBarX1;
    double& b = ViewMode == CycleTimeScale ? TempX2 : TempBarX2;
    // The step is a share of the current span and is computed before either end moves, so the
    // period is kept.
    const double m = Sign * PreciseStep * (b - a);
    a += m;
    b += m;
}

void TEasyCycleModel::TempPeriod(int Sign)
{
    if (!HasTempOfView()) return;
    double& a = ViewMode == CycleTimeScale ? TempX1 : TempBarX1;
    double& b = ViewMode == CycleTimeScale ? TempX2 : TempBarX2;
    b += Sign * PreciseStep * (b - a);
}

void TEasyCycleModel::CycleAmplitude(int Index, int Sign)
{
    if (Index < 0 || Index >= static_cast<int>(Cycles.size())) return;
    TSingleCycle& c = Cycles[static_cast<std::size_t>(Index)];
    // The factor is a fixed 2 per cent and does not follow PreciseStep.
    const double f = Sign > 0 ? 1.02 : 0.98;
    switch (c.Kind) {
    case CycleHarmonic:
    case CycleTriangle: {
        // The wave grows about its centre: 90 to 110 becomes 89.8 to 110.2, and the mean level
        // stays.
        const double centre = (c.Y1 + c.Y2) / 2, half = (c.Y2 - c.Y1) * f / 2;
        c.Y1 = centre - half;
        c.Y2 = centre + half;
        break;
    }
    case CycleFitted:
        // Scaling both coefficients alike keeps their ratio and with it the phase.
        c.SinCoef *= f;
        c.CosCoef *= f;
        break;
    case CycleLine: {
        // A line has no amplitude; it moves parallel by 2 per cent of its rise, so 100 to 150
        // becomes 101 to 151.
        const double m = (f - 1) * (c.Y2 - c.Y1);
        c.Y1 += m;
        c.Y2 += m;
        break;
    }
    default:
        break;
    }
}

void TEasyCycleModel::CyclePhase(int Index, int Sign)
{
    if (Index < 0 || Index >= static_cast<int>(Cycles.size())) return;
    TSingleCycle& c = Cycles[static_cast<std::size_t>(Index)];
    const double step = Sign * PreciseStep;
    if (c.Kind == CycleHarmonic || c.Kind == CycleTriangle) {
        const double m = step * (c.X2 - c.X1);
        c.X1 += m;
        c.X2 += m;
    } else if (c.Kind == CycleFitted) {
        const double A = c.Amplitude();
        // Without amplitude there is no angle to turn, and the divisions below would fail.
        if (A == 0) return;
        // The pair of coefficients is read as an angle, turned and written back with the same
        // amplitude. A step of 0.005 is 1.8 degrees.
        const double theta = ArcTan2Full(c.SinCoef / A, c.CosCoef / A) + 2 * std::numbers::pi * step;
        c.SinCoef = A * std::sin(theta);
        c.CosCoef = A * std::cos(theta);
    }
}

// The list is not sorted again here, so Index goes on naming the same cycle until the next Append.
void TEasyCycleModel::CyclePeriod(int Index, int Sign)
{
    if (Index < 0 || Index >= static_cast<int>(Cycles.size())) return;
    TSingleCycle& c = Cycles[static_cast<std::size_t>(Index)];
    const double step = Sign * PreciseStep;
    if (c.Kind == CycleHarmonic) {
        c.X2 += step * (c.X2 - c.X1);
        // Period has to follow the ends, in days on the time scale and in bars otherwise: a span
        // of 0.01 widened by 0.005 of itself is 0.01005, or 367.07625 days instead of 365.25.
        c.Period = (c.X2 - c.X1) * (c.Scale == CycleTimeScale ? DaysPerCentury : 1.0);
    } else {
        c.Period *= 1 + step;
    }
}

double TEasyCycleModel::Composite(double T, std::uint8_t S) const
{
    double sum = 0;
    bool first = true;
    // Guards the reads of Checked should the two lists differ in length.
    const std::size_t n = std::min(Cycles.size(), Checked.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TSingleCycle& c = Cycles[i];
        if (!Checked[i] || c.Scale != S || !c.Enabled) continue;
        sum += c.ValueAt(first, T);
        // The flag falls only after a cycle that took part, so a skipped one never uses up the
        // full-value place.
        first = false;
    }
    return sum == 0 ? EmptyValue : sum;
}

bool TEasyCycleModel::ExtendChartScale(TTime_Set& History, std::uint8_t AScale, double From, double To) const
{
    if (AScale != ViewMode) return false;
    double lo = 1e300, hi = -1e300;
    const auto take = [&](double v) {
        if (IsEmptyValue(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (AScale == CycleTimeScale) {
        // The composite is sampled at 1001 evenly spaced moments, both ends included.
        for (int s = 0; s <= 1000; ++s)
            take(Composite(From + (To - From) * s / 1000.0, CycleTimeScale));
    } else {
        // The moment only decides whether a bar is in the range; the composite itself is taken at
        // the bar's index.
        for (int i = 0; i < History.BarTimes.Count(); ++i) {
            const double t = History.BarTimes.GetItem(i);
            if (IsEmptyValue(t) || t < From || t > To) continue;
            take(Composite(i, CycleBarScale));
        }
    }
    // Also catches the case of no value at all, where lo is still 1e300 and hi -1e300, before
    // these could reach a slot.
    if (!(hi > lo)) return false;
    const auto widen = [&](double& Min, double& Max) {
        // A slot that has a range can only grow; one without takes over the composite's range
        // whole.
        if (Min < Max) {
            Min = std::min(Min, lo);
            Max = std::max(Max, hi);
        } else {
            Min = lo;
            Max = hi;
        }
    };
    for (std::size_t k = 0; k < History.SlotNames.size(); ++k) {
        if (History.SlotNames[k].empty() || History.SlotStyle[k] != 1) continue;
        widen(History.VisibleMin[k], History.VisibleMax[k]);
        widen(History.SlotMin[k], History.SlotMax[k]);
    }
    return true;
}

std::vector<float> TEasyCycleModel::StrategyCurve(const TFindDynamic& AstroSeries) const
{
    const int n = AstroSeries.BarCount();
    std::vector<float> curve(static_cast<std::size_t>(std::max(0, n)), static_cast<float>(EmptyValue));
    const TTime_Set& history = AstroSeries.TimeSet;
    const int last = history.BarTimes.Count() - 1;
    const double first = last >= 1 ? history.BarTimes.GetItem(1) : EmptyValue;
    const double end = last >= 1 ? history.BarTimes.GetItem(last) : EmptyValue;
    // Each part fills its own stretch of bars: the curve is the one of a single pass.
    const int parts = n >= 20000 ? std::max(1, ParallelPartsAvailable()) : 1;
    RunParts(parts, [&](int Part) {
        // Neighbouring parts share the same boundary, so no bar is missed or written twice: 20000
        // bars in 4 parts give 1 to 5000, 5001 to 10000 and so on. The product is formed in 64
        // bits because bars times parts could overflow an int. Parts may run side by side, as
        // Composite changes nothing and each bar has its own entry.
        const int lo = 1 + static_cast<int>(static_cast<long long>(n) * Part / parts);
        const int hi = static_cast<int>(static_cast<long long>(n) * (Part + 1) / parts);
        for (int i = lo; i <= hi; ++i) {
            const double t = AstroSeries.TOfIndex(i);
            double v = EmptyValue;
            if (ViewMode == CycleTimeScale) {
                v = Composite(t, CycleTimeScale);
            } else if (last >= 1 && !IsEmptyValue(first) && !IsEmptyValue(end) && t >= first && t <= end) {
                v = Composite(history.TimeToPosition(t), CycleBarScale);
            }
            // The empty value 1e10 is exact as a float, so it can still be recognised in the
            // curve.
            curve[static_cast<std::size_t>(i - 1)] = static_cast<float>(v);
        }
    });
    return curve;
}

void TEasyCycleModel::SaveElements(TSpecIniFile& Ini) const
{
    Ini.WriteInteger(ElementsSection, "Count", static_cast<int>(Cycles.size()));
    for (std::size_t i = 0; i < Cycles.size(); ++i)
        Ini.WriteString(ElementsSection, "E" + std::to_string(i), Cycles[i].ToLine());
}

std::string TEasyCycleModel::ElementsDamage(const TSpecIniFile& Ini, std::string_view FileName)
{
    const int declared = Ini.ReadInteger(ElementsSection, "Count", 0);
    // The Count key is itself among the keys, so an intact section of 5 cycles holds 6.
    const int keys = static_cast<int>(Ini.ReadSection(ElementsSection).size());
    if (!BoundFileCount(declared, keys).Damaged) return {};
    return DamagedCountMessage(FileName, "[ELEMENTS] Count", declared, keys, "keys in [ELEMENTS]");
}

void TEasyCycleModel::LoadElements(const TSpecIniFile& Ini)
{
    Cycles.clear();
    // A damaged count is not walked to its end: the list holds at most this many cycles.
    const int count = std::min(Ini.ReadInteger(ElementsSection, "Count", 0), MaxEasyCycles);
    for (int i = 0; i < count; ++i) {
        std::string line = Ini.ReadString(ElementsSection, "E" + std::to_string(i), "");
        // Gaps in the numbering are skipped, so the list can end up shorter than Count.
        if (line.empty()) continue;
        if (line.size() > LineCapacity) line.resize(LineCapacity);
        TSingleCycle c = TSingleCycle::Create();
        c.FromLine(line);
        Cycles.push_back(c);
    }
    RefreshMarks();
}

} // namespace qv
