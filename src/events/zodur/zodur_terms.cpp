/*
 * Turns a term record into a name, per-bar numbers, a set of bodies and a picture, with the term's
 * Kind choosing the behaviour. RawValue reads the kind's series at a bar or computes the value
 * from the bar's moment; Contribution maps that result through an aspect kernel or the Low..High
 * range. SuperBradleyContributions runs this over bars 1..N, and PaintSuperBradleyTerm draws the
 * array it returns. EmptyValue marks a missing raw value and becomes 0 in a contribution. A term
 * of kind 100 has no values of its own and recurses into its linked term at a shifted bar.
 */
#include "events/zodur/zodur_terms.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/event_bodies.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qv {

namespace {

// A chain of shifted copies longer than this is taken as a loop and gives no value.
constexpr int MaxLinkDepth = 64;

// Non-finite numbers count as empty too, so a NaN or infinity in a stored series becomes a
// contribution of 0 instead of running through the mapping.
bool Empty(double x)
{
    return IsEmptyValue(x) || !std::isfinite(x);
}

// Element 0 is refused as well as indices past the end. A series that is unfilled or shorter than
// N therefore reads as empty at the bars it lacks.
template <class V> double At(const V& series, int i)
{
    if (i < 1 || static_cast<std::size_t>(i) >= series.size()) return EmptyValue;
    return static_cast<double>(series[static_cast<std::size_t>(i)]);
}

// Without a bit set no bar has the event. Bits are numbered by bar, with no offset.
bool BitAt(const TSuperBradleyTerm& t, int i)
{
    return t.Bits && i >= 0 && i <= t.Bits->Size() && t.Bits->GetBit(i);
}

std::string BodyText(int slot)
{
    return slot >= 0 && slot < static_cast<int>(BodyGlyphs.size())
               ? BodyGlyphs[static_cast<std::size_t>(slot)]
               : std::string();
}

// Aspect numbers start at 1, so entry 0 of the table is not used. An unknown number gives an empty
// text and the rest of the name is still built.
std::string AspectText(int aspect)
{
    return aspect >= 1 && aspect < static_cast<int>(AspectGlyphs.size())
               ? AspectGlyphs[static_cast<std::size_t>(aspect)]
               : std::string();
}

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The result points into the vector behind CycleCharts, which the term does not own. It holds only
// while that vector exists and is not resized; a missing vector or an index out of range gives
// null.
const TEventDef* CycleChartEvent(const TSuperBradleyTerm& t)
{
    if (!t.CycleCharts || t.CycleChart < 0 || static_cast<std::size_t>(t.CycleChart) >= t.CycleCharts->size())
        return nullptr;
    return &(*t.CycleCharts)[static_cast<std::size_t>(t.CycleChart)];
}

std::string KindText(const TSuperBradleyTerm& t)
{
    const std::string a = BodyText(t.BodyA);
    const std::string b = BodyText(t.BodyB);
    const std::string side = t.Side == 0 ? "FRONT" : "BACK";
    // A body paired with itself is named once.
    const std::string pair = t.BodyA == t.BodyB ? a : a + "- TR " + b;
    switch (t.Kind) {
    case 0:
        return "CONST";
    case 1:
    case 2:
    case 3:
    case 4:
        // Geocentric (1, 2) or heliocentric (3, 4) aspects to the transiting (odd) or natal (even) body.
        return std::string(t.Kind <= 2 ? "ASP GEO TR " : "ASP HELIO TR ") + a + " " + AspectText(t.Aspect) +
               (t.Kind % 2 == 1 ? " TR " : " NT ") + b + " " + side;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: {
        // Angles (5..9) and speed differences (10..14) in five coordinates each.
        static const char* const coordinates[] = {"GEO LONG", "HELIO LONG", "DECLIN", "GEO LAT", "HELIO LAT"};
        // Both groups share the coordinate table through the remainder: kind 7 gives (7 - 5) % 5 =
        // 2, "ANGLE DECLIN", and kind 12 gives 7 % 5 = 2, "SP DIFF DECLIN".
        return std::string(t.Kind <= 9 ? "ANGLE " : "SP DIFF ") + coordinates[(t.Kind - 5) % 5] + " TR " +
               pair;
    }
    // For this kind BodyB selects a quantity and is not a body, so it must not go through
    // BodyText.
    case 15:
        if (t.BodyB == 0) return a + " PHASE";
        if (t.BodyB == 1) return a + " GRAVITATION";
        if (t.BodyB == 2) return a + " DISTANCE";
        return {};
    case 16:
    case 17: {
        const std::string fn = t.HarmonicFunction == 0 ? "SIN" : "CON";
        return fn + " H" + std::to_string(t.Harmonic) + (t.Kind == 16 ? " GEO LONG TR " : " HELIO LONG TR ") +
               pair;
    }
    case 27:
        return EventText(t.Event, true, "MAXORB");
    case 28: {
        const TEventDef* e = CycleChartEvent(t);
        return "CYCLE CHART " + (e ? EventText(*e, true, "MAXORB") : std::string());
    }
    case 29:
        return "CYCLE " + Upper(DurationToText(0, t.Period));
    case 30:
        return "AR (SHIFT=" + std::to_string(t.AutoregressionShift) + ")";
    case 32:
        return "FIGURE " + SuperBradleyFigureName(t);
    case 100:
        if (!t.LinkedTerm) return {};
        return EventText(t.LinkedTerm->Event, true, "MAXORB") + " " + std::to_string(t.Shift) + " SHIFT";
    default:
        return {};
    }
}

// The Disabled test runs again for every link followed, so a kind 100 term pointing at a disabled
// term is empty too. Depth counts the links already followed.
double RawValue(const TSuperBradleyTerm& t, int i, const SuperBradleyBars& bars, int depth)
{
    if (t.Disabled != 0) return EmptyValue;
    const int n = bars.N;
    switch (t.Kind) {
    case 0:
        return 1.0;
    case 1:
    case 2:
    case 3:
    case 4: {
        const double r = At(t.Bytes, i);
        // The sign of the stored byte survives: with Scale 5 a stored 100 reads as 100 * 5 / 125 =
        // 4 and a stored -100 as -4.
        return Empty(r) ? EmptyValue : r * t.Scale / 125;
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 28:
        return At(t.Singles, i);
    case 16:
    case 17: {
        const double r = At(t.Words, i);
        // Stored words are fractions of 30000, so 15000 reads as 0.5.
        return Empty(r) ? EmptyValue : r / 30000;
    }
    case 27:
        // In bit mode the two ends of the range stand for event and no event, and Bytes is not
        // read.
        if (t.EventValueMode == 1) return BitAt(t, i) ? t.High : t.Low;
        {
            const double r = At(t.Bytes, i);
            // The byte is a share of the range in 125ths: with Low 10 and High 20 a stored 50
            // gives 10 + 10 * 50 / 125 = 14.
            return Empty(r) ? EmptyValue : t.Low + (t.High - t.Low) * r / 125;
        }
    case 29: {
        // A period of 0 would divide by zero below, and without bars there is no moment to
        // compute.
        if (!(t.Period != 0) || n < 1) return EmptyValue;
        // Moments are spread evenly over the bars: with N = 5, bar 2 lies a quarter of the way
        // from FirstT to LastT. A single bar takes FirstT, which avoids dividing by n - 1 = 0.
        const double moment =
            n > 1 ? bars.FirstT + (bars.LastT - bars.FirstT) * (i - 1) / (n - 1) : bars.FirstT;
        // The phase is counted from moment 0 and not from the first bar, so the same moment gives
        // the same value whichever range of bars is loaded.
        const double a = TwoPi * moment / (OneDayJC * t.Period);
        return t.HarmonicFunction == 0 ? std::sin(a) : std::cos(a);
    }
    case 30: {
        // A positive shift looks back: bar 10 with shift 3 reads element 7. Bars shifted out of
        // 1..N give 0, not EmptyValue.
        const int j = i - t.AutoregressionShift;
        if (j < 1 || j > n) return 0.0;
        return SignedSquare(At(t.Doubles, j));
    }
    case 32:
        if (i >= 1 && i <= n) return 0.0;
        return SuperBradleyFigurePasses(t) ? 1.0 : 0.0;
    case 100: {
        // Here a positive shift looks ahead, the opposite of kind 30: bar 10 with shift 3 reads
        // bar 13 of the linked term.
        const int j = i + t.Shift;
        // The depth limit ends the recursion when terms link to each other in a circle.
        if (!t.LinkedTerm || j < 1 || j > n || depth >= MaxLinkDepth) return 0.0;
        return RawValue(*t.LinkedTerm, j, bars, depth + 1);
    }
    default:
        return EmptyValue;
    }
}

// The first switch settles the kinds whose contribution is not a mapping of their raw value; the
// others fall through to RawValue and the second switch.
double Contribution(const TSuperBradleyTerm& t, int i, const SuperBradleyBars& bars, int depth)
{
    if (t.Disabled != 0) return 0.0;
    switch (t.Kind) {
    case 0:
        return 1.0;
    case 27:
        // An event bit counts as a full 1 whatever Low and High are, unlike the raw value.
        if (t.EventValueMode == 1) return BitAt(t, i) ? 1.0 : 0.0;
        break;
    case 32:
        if (i >= 1 && i <= bars.N) return 0.0;
        return SuperBradleyFigurePasses(t) ? 1.0 : 0.0;
    case 100: {
        const int j = i + t.Shift;
        if (!t.LinkedTerm || j < 1 || j > bars.N || depth >= MaxLinkDepth) return 0.0;
        // The recursion goes through Contribution and not RawValue, so that the linked term's own
        // kind, orb and range decide the mapping.
        return Contribution(*t.LinkedTerm, j, bars, depth + 1);
    }
    default:
        break;
    }
    const double r = RawValue(t, i, bars, depth);
    if (Empty(r)) return 0.0;
    switch (t.Kind) {
    case 1:
    case 2:
    case 3:
    case 4: {
        // The raw magnitude equals Scale at the exact aspect and falls away from it, so d is the
        // distance from exactness.
        const double d = t.Scale - std::fabs(r);
        // Without a positive orb only the exact aspect counts; this also keeps the division below
        // from meeting 0.
        if (!(t.Orb > 0)) return d <= 0 ? 1.0 : 0.0;
        if (d > t.Orb) return 0.0;
        // The kernel is a raised cosine: with Orb 2 it gives 1 at d = 0, 0.5 at d = 1 and 0 at d =
        // 2.
        return (std::cos(Pi * d / t.Orb) + 1) / 2;
    }
    case 15:
        // Only the phase is rescaled by Low and High; the other two quantities are passed on as
        // stored.
        if (t.BodyB != 0) return r;
        [[fallthrough]];
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
    case 27:
    case 28:
    case 29:
        return static_cast<double>(LinearInterp(0, 1, t.Low, t.High, r));
    case 30:
        // The signed square is not scaled, so it can be negative or above 1; the painter clamps
        // it.
        return r;
    default:
        return 0.0;
    }
}

// Adds to the set and does not clear it, so bodies already there remain.
void AddEventBodies(const TEventDef& e, TByteSet& set)
{
    TByteSet natal, transit;
    EventBodySets(e, true, natal, transit);
    set |= natal;
    set |= transit;
}

} // namespace

// Takes ownership of the term; one that does not fit is destroyed with the parameter. The returned
// number is the one Term expects. Each record has its own allocation, so a LinkedTerm pointer
// stays valid when the vector grows.
int TSuperBradleyModel::Add(std::unique_ptr<TSuperBradleyTerm> T)
{
    if (!T || Count() >= SuperBradleyMaxTerms) return 0;
    Terms.push_back(std::move(T));
    return Count();
}

// Weights enter by magnitude, so opposite signs do not cancel: two selected terms of weight 2 and
// -4 that both involve a body give it (2 + 4) / 2 = 3. A term counts once for a body even when
// BodyA and BodyB are equal, because the bodies come as a set.
void TSuperBradleyModel::ComputeProfile()
{
    std::array<double, SuperBradleyProfileCount> sum{};
    std::array<int, SuperBradleyProfileCount> count{};
    for (const auto& t : Terms) {
        if (t->Selected == 0) continue;
        const TByteSet bodies = SuperBradleyTermBodies(*t);
        for (int k = 0; k < SuperBradleyProfileCount; ++k) {
            if (!bodies[static_cast<std::size_t>(SuperBradleyProfileBodies[static_cast<std::size_t>(k)])])
                continue;
            sum[static_cast<std::size_t>(k)] += std::fabs(t->Weight);
            ++count[static_cast<std::size_t>(k)];
        }
    }
    for (std::size_t k = 0; k < Profile.size(); ++k)
        Profile[k] = count[k] > 0 ? sum[k] / count[k] : 0.0;
    ProfileFlag = 1;
}

void SuperBradleyStop(TSuperBradleyEngine& Engine)
{
    Engine.Running = 0;
    Engine.Break = 1;
}

// The sign is kept, so -3 gives -9. The empty value is tested first because squaring 1e10 would
// give 1e20 and lose the marker.
double SignedSquare(double X)
{
    return IsEmptyValue(X) ? EmptyValue : X * std::fabs(X);
}

std::string SuperBradleyFigureName(const TSuperBradleyTerm&)
{
    return {};
}

bool SuperBradleyFigurePasses(const TSuperBradleyTerm&)
{
    return true;
}

std::string SuperBradleyTermText(const TSuperBradleyTerm& T)
{
    const char mark = static_cast<char>(T.Mark == 1 ? 63 : 64);
    return CutToCapacity(std::string(1, mark) + " " + KindText(T), 255);
}

double SuperBradleyTermRawValue(const TSuperBradleyTerm& T, int I, const SuperBradleyBars& Bars)
{
    return RawValue(T, I, Bars, 0);
}

double SuperBradleyTermContribution(const TSuperBradleyTerm& T, int I, const SuperBradleyBars& Bars)
{
    return Contribution(T, I, Bars, 0);
}

// Kinds not named here give an empty set. A kind 100 term does not take over its linked term's
// bodies, so it adds nothing to the profile.
TByteSet SuperBradleyTermBodies(const TSuperBradleyTerm& T)
{
    TByteSet set;
    if ((T.Kind >= 1 && T.Kind <= 14) || T.Kind == 16 || T.Kind == 17) {
        set[T.BodyA] = true;
        set[T.BodyB] = true;
    } else if (T.Kind == 15) {
        set[T.BodyA] = true;
    } else if (T.Kind == 27) {
        AddEventBodies(T.Event, set);
    } else if (T.Kind == 28) {
        if (const TEventDef* e = CycleChartEvent(T)) AddEventBodies(*e, set);
    }
    return set;
}

std::vector<float> SuperBradleyContributions(const TSuperBradleyTerm& T, const SuperBradleyBars& Bars)
{
    // The result always has element 0, even for N of 0 or less, because the painter takes the bar
    // count as size minus 1.
    std::vector<float> out(static_cast<std::size_t>(std::max(Bars.N, 0)) + 1, 0.0f);
    for (int i = 1; i <= Bars.N; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<float>(Contribution(T, i, Bars, 0));
    return out;
}

void PaintSuperBradleyTerm(const TSuperBradleyTerm& T, const std::vector<float>& Contributions,
                           platform::Canvas& Canvas, const TRect& Rect)
{
    const int n = static_cast<int>(Contributions.size()) - 1;
    if (n < 1 || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
    // The last column is Right - 1, hence the minus 1. With Left 0, Right 101 and 5 bars, bar 2
    // falls at 100 * 1 / 4 = 25 and bar 5 at 100.
    const double width = Rect.Right - Rect.Left - 1;
    const double height = Rect.Bottom - Rect.Top - 1;
    auto x = [&](int i) {
        return Rect.Left + (n > 1 ? static_cast<int>(std::lround(width * (i - 1) / (n - 1))) : 0);
    };
    // Limits the height to the rectangle for contributions outside 0..1 and shows non-finite ones
    // as 0.
    auto value = [&](int i) {
        const double v = Contributions[static_cast<std::size_t>(i)];
        return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    };
    auto y = [&](int i) { return Rect.Bottom - 1 - static_cast<int>(std::lround(height * value(i))); };

    if ((T.Kind == 27 || T.Kind == 100) && T.CurveFlag == 0) {
        Canvas.pen.Color = platform::clSilver;
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        int lastX = -1;
        for (int i = 1; i <= n; ++i) {
            // With more bars than pixels several bars share a column. Since x never falls as i
            // grows, comparing with the last drawn column is enough to draw each tick once.
            if (value(i) == 0 || x(i) == lastX) continue;
            lastX = x(i);
            Canvas.MoveTo(lastX, Rect.Top);
            Canvas.LineTo(lastX, Rect.Bottom);
        }
        return;
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    listdrawing_detail::ColumnPolyline line(Canvas);
    bool open = false;
    // One bar has no neighbour to form a segment with, so it is drawn one pixel wide.
    if (n == 1) {
        line.Point(x(1), y(1));
        line.Point(x(1) + 1, y(1));
        return;
    }
    // A run's first point is added only when the run opens; later segments start at the point
    // already there. For 0, 0, 0.5, 0 the first segment is skipped and the line goes through bars
    // 2, 3 and 4.
    for (int i = 1; i < n; ++i) {
        if (value(i) == 0 && value(i + 1) == 0) {
            if (open) line.Break();
            open = false;
            continue;
        }
        if (!open) line.Point(x(i), y(i));
        open = true;
        line.Point(x(i + 1), y(i + 1));
    }
}

void SuperBradleyAspectEpisodes(const TSuperBradleyTerm& T, std::vector<SuperBradleyEpisode>& Episodes,
                                const std::vector<double>& Target, const SuperBradleyBars& Bars)
{
    Episodes.clear();
    if (T.Kind < 1 || T.Kind > 4) return;
    bool open = false;
    for (int i = 1; i <= Bars.N; ++i) {
        const double r = SuperBradleyTermRawValue(T, i, Bars);
        // This test comes before the one for empty values: a stored 0 ends the episode, while a
        // bar with an empty value or target is skipped and leaves the episode open across the gap.
        if (r == 0) {
            open = false;
            continue;
        }
        const double target = At(Target, i);
        if (Empty(r) || Empty(target)) continue;
        // The sign of r tells the side of the exact aspect: with Scale 5, r = 4 gives d = 1 and r
        // = -4 gives d = -1.
        double d = T.Scale - std::fabs(r);
        if (r < 0) d = -d;
        // An episode is created with its first point, so none is ever empty.
        if (!open) Episodes.emplace_back();
        open = true;
        Episodes.back().emplace_back(d, target);
    }
}

void DropShortEpisodes(std::vector<SuperBradleyEpisode>& Episodes, std::size_t MinPoints)
{
    std::erase_if(Episodes, [&](const SuperBradleyEpisode& e) { return e.size() < MinPoints; });
}

} // namespace qv
