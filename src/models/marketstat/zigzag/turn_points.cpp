/*
 * Extracts turning points from a zigzag line over the price bars and measures the proportions
 * between their swings. TZigzagInputs holds the bar data, BuildFromZigzag computes the line from
 * it, and BuildFromLine turns the line into points and records the last one's index, kind and
 * phase. CollectRatios needs those recorded values to pick comparable earlier points, which
 * RatioAt measures. ForecastValue turns a ratio into a price or moment, and RatioOfValue does the
 * reverse. EmptyValue, here E, marks a missing value throughout.
 */
#include "models/marketstat/zigzag/turn_points.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Has(double V)
{
    return V != E;
}

// E when the value is not a finite number (a zero reference swing).
double Checked(double V)
{
    // Catches both the infinity of x / 0 and the NaN of 0 / 0.
    return std::isfinite(V) ? V : E;
}

} // namespace

const std::array<TProportion_Def, 12> StandardProportions = {{
    {0, 0, -1, 0, 0},
    {0, -1, -2, -1, 0},
    {0, -2, -3, -2, 0},
    {0, -3, -4, -3, 0},
    {0, -4, -5, -4, 0},
    {0, -5, -6, -5, 0},
    {0, -6, -7, -6, 0},
    {0, -7, -8, -7, 0},
    {0, -8, -9, -8, 0},
    {0, -9, -10, -9, 0},
    {0, 0, -2, -5, 0},
    {0, -1, -3, -6, 0},
}};

inline namespace turnpoints {

// Keeps the direction of a falling swing: -9 gives -3, where a plain square root would give NaN.
double SignedSqrt(double X)
{
    return X < 0 ? -std::sqrt(-X) : std::sqrt(X);
}

// Undoes SignedSqrt, so -3 gives -9.
double SignedSquare(double X)
{
    return X < 0 ? -X * X : X * X;
}

} // namespace turnpoints

// Sorts the angle between the two luminaries at Time into equal sectors. An angle of 100 gives
// phase 2 in mode 0, 1 in mode 1 and 0 in mode 2. Other modes leave -1, which makes all points of
// a list equal in phase, so CollectRatios then filters nothing by it.
void TTurnPoint_Info::CalcMoonPhase(int Mode)
{
    AstroMode = Mode;
    Phase = -1;
    if (Mode < 0 || Mode > 2) return;
    const double e = AngleMod(360, LuminaryLongitudeAt(true, Time, ChartOptions) -
                                       LuminaryLongitudeAt(false, Time, ChartOptions));
    const double step = Mode == 0 ? 45.0 : Mode == 1 ? 90.0 : 180.0;
    const int classes = Mode == 0 ? 8 : Mode == 1 ? 4 : 2;
    // The clamp keeps a quotient that reaches the class count, as 360 / 45 would, in the last
    // class.
    Phase = std::clamp(static_cast<int>(e / step), 0, classes - 1);
}

void TProportion_2Terms::Clear()
{
    Def = TProportion_Def{};
    // With this offset RatioAt finds no reference point for an index below 1000, except for kind
    // 1, which does not use Term1.
    Def.Term1 = -1000;
    BarIndices.Clear();
    Ratios.Clear();
}

TZigzagInputs::TZigzagInputs(const TTime_Set& History, int Parts)
{
    // Size may exceed the number of bars in the history; the price arrays below still take the
    // history's own count.
    const int n = std::max(GlobalBarCount, History.Count());
    Size = n;
    Times = std::make_unique<TTempArray>(n);
    High = std::make_unique<TTempArray>(n);
    Low = std::make_unique<TTempArray>(n);
    Close = std::make_unique<TTempArray>(n);
    // Four independent reads of the bars, each into its own array.
    auto read = [&](int Part) {
        if (Part == 0) {
            Times->LoadBarTimes(History);
            return;
        }
        // The part number doubles as the field number passed to LoadField: 1 for High, 2 for Low,
        // 3 for Close.
        TTempArray& a = Part == 1 ? *High : Part == 2 ? *Low : *Close;
        a.SetCount(History.Count());
        a.Fill(E);
        a.LoadField(History, Part);
    };
    // Parts only chooses between a serial read and four parts; 0 or 8 also run four.
    if (Parts == 1) {
        for (int part = 0; part < 4; ++part)
            read(part);
    } else {
        RunParts(4, read);
    }
}

TZigzagInputs::~TZigzagInputs() = default;

// Reads the bars anew on every call. Callers that build several zigzags from one history should
// make the inputs once and use the other overload.
void TTurnPoint_Info_List::BuildFromZigzag(const TTime_Set& History, int Mode,
                                           const TPredictorProfile* Profile, bool Force,
                                           std::uint8_t LastSwingPercent, int Confirmation,
                                           double SwingHeight)
{
    const TZigzagInputs inputs(History);
    BuildFromZigzag(inputs, Mode, Profile, Force, LastSwingPercent, Confirmation, SwingHeight);
}

void TTurnPoint_Info_List::BuildFromZigzag(const TZigzagInputs& Inputs, int Mode,
                                           const TPredictorProfile* Profile, bool Force,
                                           std::uint8_t LastSwingPercent, int Confirmation,
                                           double SwingHeight)
{
    // Without a profile the limit is larger than any real bar index, so only the array size ends
    // the scan.
    const int limit = Profile ? Profile->GetLBCIndex() : 1000000000;
    Clear();
    const int n = Inputs.Size;
    // The line and work arrays belong to this call, which lets several lists be built at once from
    // the same Inputs.
    TTempArray z(n), work1(n), work2(n);
    Inputs.Close->ZigzagHighLow(z, *Inputs.Low, *Inputs.High, *Inputs.Times, work1, work2, 0, SwingHeight,
                                Confirmation, LastSwingPercent, Force, nullptr);
    BuildFromLine(z, *Inputs.Times, Mode, limit);
}

// Bars count from 1, and the first and last cannot become turning points because each needs a
// neighbour on both sides.
void TTurnPoint_Info_List::BuildFromLine(const TTempArray& Z, const TTempArray& Times, int Mode, int Limit)
{
    Clear();
    AstroMode = Mode;
    const int n = Z.Count();
    // The next changed value of every bar, carried from the right in one pass.
    const std::vector<double> next = Z.NextChangedValues();
    for (int i = 2; i <= n - 1 && i <= Limit; ++i) {
        const double z = Z[i], before = Z[i - 1], after = next[static_cast<std::size_t>(i)];
        if (!Has(z) || !Has(before) || !Has(after)) continue;
        // The product is positive only where the line leaves z on the same side in both
        // directions. For 10, 12, 12, 11 the first 12 gives (12 - 11) * (12 - 10) = 2 and becomes
        // a top; the second gives 0, so a flat top is counted once, at its first bar.
        if (!((z - after) * (z - before) > 0)) continue;
        auto p = std::make_unique<TTurnPoint_Info>();
        p->BarIndex = i;
        p->Price = z;
        p->TopBottom = z - after > 0 ? 1 : -1;
        p->Time = i <= Times.Count() ? Times[i] : E;
        // Must follow the assignment of Time, from which the phase is computed.
        p->CalcMoonPhase(Mode);
        // Taken before the push, so SeqNo equals the point's index in Items.
        p->SeqNo = Count();
        LastIndex = p->SeqNo;
        LastTopBottom = p->TopBottom;
        LastPhase = p->Phase;
        Items.push_back(std::move(p));
    }
    // Takes the last non-empty value of the line within the limit, whether or not it is a turning
    // point, and stays E when there is none.
    LastValue = E;
    for (int i = std::min(n - 1, Limit); i >= 2; --i)
        if (Has(Z[i])) {
            LastValue = Z[i];
            break;
        }
}

TTurnPoint_Info& TTurnPoint_Info_List::GetItem(int Index)
{
    if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds");
    return *Items[static_cast<std::size_t>(Index)];
}

const TTurnPoint_Info& TTurnPoint_Info_List::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds");
    return *Items[static_cast<std::size_t>(Index)];
}

void TTurnPoint_Info_List::CollectRatios(const TProportion_Def& Def, TProportion_2Terms& Sample) const
{
    Sample.Clear();
    Sample.Def = Def;
    Sample.LastTopBottom = LastTopBottom;
    // A wave count of 3 gives a period of 6: with LastIndex 20, only points 2, 8, 14 and 20 have
    // the same place in the cycle. A count of 0 is treated as 1.
    const int period = 2 * std::max(1, Def.Waves);
    for (int k = 0; k < Count(); ++k) {
        const TTurnPoint_Info& p = *Items[static_cast<std::size_t>(k)];
        if (p.TopBottom != LastTopBottom || p.Phase != LastPhase || p.SeqNo % period != LastIndex % period)
            continue;
        // The last point has no successor, so RatioAt returns E for it and it never enters its own
        // sample.
        const double r = RatioAt(Def, k);
        if (!Has(r)) continue;
        // Ratios and BarIndices are added to together so that equal positions describe the same
        // point.
        Sample.Ratios.Add(r);
        Sample.BarIndices.Add(p.BarIndex);
    }
}

namespace {

// Borrows the list for short index arithmetic. P and T do not check their index, so In must be
// asked first.
struct Points
{
    const TTurnPoint_Info_List& L;
    bool In(int J) const { return J >= 0 && J < L.Count(); }
    double P(int J) const { return L.Items[static_cast<std::size_t>(J)]->Price; }
    double T(int J) const { return L.Items[static_cast<std::size_t>(J)]->Time; }
};

} // namespace

double TTurnPoint_Info_List::RatioAt(const TProportion_Def& D, int I) const
{
    const Points p{*this};
    if (!p.In(I) || !p.In(I + 1)) return E;
    if (D.Kind == 1) return p.In(I + D.LevelTerm) ? Checked(p.P(I + 1) / p.P(I + D.LevelTerm)) : E;
    if (!p.In(I + D.Term1) || !p.In(I + D.Term2)) return E;
    const int a = I + D.Term1, b = I + D.Term2;
    switch (D.Kind) {
    case 0:
        return Checked((p.P(I + 1) - p.P(I)) / (p.P(b) - p.P(a)));
    case 2:
        // The reference is taken as a minus b, unlike in the price kinds, so that with Term1 later
        // than Term2 the duration and the ratio are positive.
        return Checked((p.T(I + 1) - p.T(I)) / (p.T(a) - p.T(b)));
    case 3:
        return Checked(SignedSqrt(p.P(I + 1) - p.P(I)) / SignedSqrt(p.P(b) - p.P(a)));
    default:
        return E;
    }
}

// Solves RatioAt for point I + 1, which need not exist, so it also works from the last point: 110
// + 0.5 * (100 - 110) = 105. The result is a moment for kind 2 and a price for the other kinds.
double TTurnPoint_Info_List::ForecastValue(const TProportion_Def& D, int I, double R) const
{
    const Points p{*this};
    if (!p.In(I)) return E;
    if (D.Kind == 1) return p.In(I + D.LevelTerm) ? Checked(R * p.P(I + D.LevelTerm)) : E;
    if (!p.In(I + D.Term1) || !p.In(I + D.Term2)) return E;
    const int a = I + D.Term1, b = I + D.Term2;
    switch (D.Kind) {
    case 0:
        return Checked(p.P(I) + R * (p.P(b) - p.P(a)));
    case 2:
        return Checked(p.T(I) + R * (p.T(a) - p.T(b)));
    case 3:
        // Squaring undoes the root: a reference swing of -16 with R = 0.5 gives 0.5 * -4 = -2,
        // hence a move of -4 from P(I).
        return Checked(p.P(I) + SignedSquare(R * SignedSqrt(p.P(b) - p.P(a))));
    default:
        return E;
    }
}

// Repeats RatioAt with X in place of point I + 1, so X must be a moment for kind 2 and a price
// otherwise. The formulas here, in RatioAt and in ForecastValue must change together.
double TTurnPoint_Info_List::RatioOfValue(const TProportion_Def& D, int I, double X) const
{
    const Points p{*this};
    if (!p.In(I)) return E;
    if (D.Kind == 1) return p.In(I + D.LevelTerm) ? Checked(X / p.P(I + D.LevelTerm)) : E;
    if (!p.In(I + D.Term1) || !p.In(I + D.Term2)) return E;
    const int a = I + D.Term1, b = I + D.Term2;
    switch (D.Kind) {
    case 0:
        return Checked((X - p.P(I)) / (p.P(b) - p.P(a)));
    case 2:
        return Checked((X - p.T(I)) / (p.T(a) - p.T(b)));
    case 3:
        return Checked(SignedSqrt(X - p.P(I)) / SignedSqrt(p.P(b) - p.P(a)));
    default:
        return E;
    }
}

// The next turning point is of the opposite kind, so after a bottom (-1) the forecast takes the
// top colour; LastTPColor keeps the last point's own.
std::uint32_t TTurnPoint_Info_List::ForecastColor(std::uint32_t Default) const
{
    return LastTopBottom == -1 ? TopColor : LastTopBottom == 1 ? BottomColor : Default;
}

std::uint32_t TTurnPoint_Info_List::LastTPColor(std::uint32_t Default) const
{
    return LastTopBottom == -1 ? BottomColor : LastTopBottom == 1 ? TopColor : Default;
}

std::string ProportionDefText(const TProportion_Def& D)
{
    std::string terms;
    // Adjacent terms name one swing by its older end, so 0 and -1 read "1 back"; terms further
    // apart are written out, as in "-2;-5".
    if (std::abs(D.Term2 - D.Term1) == 1)
        terms = std::to_string(std::abs(std::min(D.Term1, D.Term2))) + " back";
    else
        terms = std::to_string(D.Term1) + ";" + std::to_string(D.Term2);
    terms = terms.substr(0, 10);
    switch (D.Kind) {
    case 0:
        return "Height: Swing/Swing(" + terms + ")";
    case 1:
        return "Nx. Turning Pt./TP(" + std::to_string(D.LevelTerm) + ")";
    case 2:
        return "Time: Swing/Swing(" + terms + ")";
    case 3:
        return "Sqrt. H Swing/Swing(" + terms + ")";
    default:
        return {};
    }
}

std::string TLine_Type::GetText(const TTime_Set& History) const
{
    // Names the kind of the coming point, opposite to the last one, in line with ForecastColor.
    const std::string prefix = LastTopBottom == -1 ? "Top TP" : LastTopBottom == 1 ? "Bottom TP" : "";
    std::string body = prefix + "  ";
    if (Def.Kind == 2)
        body += History.DateTimeText(0, false, Time1, false, false, 0) + "  " +
                History.DateTimeText(0, false, Time2, false, false, 0);
    else
        body += FloatToShortText(Value1) + " : " + FloatToShortText(Value2);
    std::string percent = FloatToFixedText(5, 2, Percent);
    percent.erase(0, percent.find_first_not_of(' '));
    return (std::to_string(Count) + "  " + percent + "%  " + body).substr(0, 255);
}

} // namespace qv
