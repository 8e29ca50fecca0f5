#include "eventcalc/kinds/astro_indicators.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/kinds/zodiac_harmony.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace qv {

namespace {

constexpr int kIndicatorSlots = 40;

bool Heliocentric(int Subtype)
{
    return Subtype == 18 || (Subtype <= 15 && Subtype % 2 == 1);
}

// The bar's geocentric or heliocentric longitude of Slot times H, reduced to 0..360; empty when the
// bar has none.
double WorkingLongitude(const TBarPositions& Bar, bool Helio, int H, int Slot)
{
    const double x = TransitCoordinateValue(Bar, Helio ? 2 : 0, Slot, Bar.T);
    return IsUsableValue(x) ? AngleMod(360, H * x) : EmptyValue;
}

// ---- Pairs of pairs (subtypes 0..3 and 10..13) ----

enum class PairForm {
    Folded,   // 0, 1: separations folded into 0..180, every second pair once
    Directed, // 2, 3: directed separations, every second pair both ways
    Midpoint, // 10, 11 (and 12, 13 with the first midpoint turned half round)
};

bool PairFormOf(int Subtype, PairForm& Form, bool& Opposed)
{
    Opposed = Subtype == 12 || Subtype == 13;
    if (Subtype == 0 || Subtype == 1)
        Form = PairForm::Folded;
    else if (Subtype == 2 || Subtype == 3)
        Form = PairForm::Directed;
    else if (Subtype >= 10 && Subtype <= 13)
        Form = PairForm::Midpoint;
    else
        return false;
    return true;
}

// A second pair (K, L) of the bodies, with the value its first pair is compared with; Pair is the
// number of its unordered pair.
struct SecondPair
{
    double V;
    int K, L, Pair;
};

// Everything both forms of the count share: the first pairs i < j with the value each is compared
// at, and the second pairs in the form's order.
struct PairsOfPairs
{
    PairForm Form;
    const std::vector<double>& A;
    std::vector<int> I, J;     // first pair p: bodies I[p] < J[p]
    std::vector<double> Query; // its separation or midpoint
    std::vector<SecondPair> Seconds;

    PairsOfPairs(PairForm F, bool Opposed, const std::vector<double>& Angles) : Form(F), A(Angles)
    {
        const int n = static_cast<int>(A.size());
        std::vector<int> pairOf(static_cast<std::size_t>(n * n), -1);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                pairOf[static_cast<std::size_t>(i * n + j)] = static_cast<int>(I.size());
                I.push_back(i);
                J.push_back(j);
                const double a = At(i), b = At(j);
                double q = 0;
                if (Form == PairForm::Folded)
                    q = AngleDistance(b - a);
                else if (Form == PairForm::Directed)
                    q = AngleMod(360, b - a);
                else
                    q = Opposed ? AngleMod(360, LongitudeMidpoint(a, b) + 180) : LongitudeMidpoint(a, b);
                Query.push_back(q);
            }
        for (int k = 0; k < n; ++k)
            for (int l = Form == PairForm::Folded ? k + 1 : 0; l < n; ++l) {
                if (l == k) continue;
                const int pair = pairOf[static_cast<std::size_t>(std::min(k, l) * n + std::max(k, l))];
                double v = 0;
                if (Form == PairForm::Folded)
                    v = AngleDistance(At(l) - At(k));
                else if (Form == PairForm::Directed)
                    v = AngleMod(360, At(k) - At(l));
                else
                    v = LongitudeMidpoint(At(k), At(l));
                Seconds.push_back({v, k, l, pair});
            }
    }

    double At(int k) const { return A[static_cast<std::size_t>(k)]; }

    // The comparison of the direct loops: first pair P against second pair S.
    bool Matches(int P, const SecondPair& S, double Orb) const
    {
        const double q = Query[static_cast<std::size_t>(P)];
        const double e =
            Form == PairForm::Folded ? AspectOrbByAngle(At(S.K), At(S.L), q) : SignedAngleDifference(S.V, q);
        return std::fabs(e) <= Orb;
    }
};

// The separations and midpoints the count compares stand within this of the direct loops' deviations
// (a few roundings of angles below 360); second pairs nearer the edge of the orb are compared the
// direct way.
constexpr double kEdge = 1e-9;

std::int64_t CountSorted(const PairsOfPairs& Pp, double Orb)
{
    std::vector<SecondPair> sorted = Pp.Seconds;
    std::sort(sorted.begin(), sorted.end(),
              [](const SecondPair& x, const SecondPair& y) { return x.V < y.V; });
    // Where the second pairs of each unordered pair stand in the sorted list (one or two of them).
    const std::size_t pairs = Pp.Query.size();
    std::vector<std::array<int, 2>> own(pairs, {-1, -1});
    for (std::size_t s = 0; s < sorted.size(); ++s) {
        auto& o = own[static_cast<std::size_t>(sorted[s].Pair)];
        o[o[0] < 0 ? 0 : 1] = static_cast<int>(s);
    }
    const auto firstAtLeast = [&](double x) {
        return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), x,
                                                 [](const SecondPair& s, double v) { return s.V < v; }) -
                                sorted.begin());
    };
    const auto firstAbove = [&](double x) {
        return static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), x,
                                                 [](double v, const SecondPair& s) { return v < s.V; }) -
                                sorted.begin());
    };

    std::int64_t count = 0;
    for (std::size_t p = 0; p < pairs; ++p) {
        const int P = static_cast<int>(p);
        const auto direct = [&](int From, int To) {
            for (int s = From; s < To; ++s) {
                const SecondPair& second = sorted[static_cast<std::size_t>(s)];
                if (second.Pair != P && Pp.Matches(P, second, Orb)) ++count;
            }
        };
        if (Orb >= 180 - 4 * kEdge) { // every window would wrap round the circle
            direct(0, static_cast<int>(sorted.size()));
            continue;
        }
        const double q = Pp.Query[p];
        // Within Orb - kEdge of the query every second pair matches, beyond Orb + kEdge none does; the
        // circle is walked as three turns so that windows across 0 or 360 are whole.
        for (double shift : {-360.0, 0.0, 360.0}) {
            const double c = q + shift;
            const int a = firstAtLeast(c - Orb - kEdge), d = firstAbove(c + Orb + kEdge);
            if (a >= d) continue;
            if (Orb <= kEdge) {
                direct(a, d);
                continue;
            }
            const int b = std::max(a, firstAtLeast(c - Orb + kEdge)),
                      e = std::min(d, firstAbove(c + Orb - kEdge));
            direct(a, b);
            direct(std::max(b, e), d);
            if (e > b) {
                count += e - b;
                for (int s : own[p])
                    if (s >= b && s < e) --count; // a pair is never compared with itself
            }
        }
    }
    return count;
}

} // namespace

std::int64_t PairOfPairsMatches(int Subtype, double Orb, const std::vector<double>& A)
{
    PairForm form;
    bool opposed = false;
    if (!PairFormOf(Subtype, form, opposed) || !(Orb >= 0) || A.size() < 3) return 0;
    return CountSorted(PairsOfPairs(form, opposed, A), Orb);
}

std::int64_t PairOfPairsMatchesDirect(int Subtype, double Orb, const std::vector<double>& A)
{
    PairForm form;
    bool opposed = false;
    if (!PairFormOf(Subtype, form, opposed)) return 0;
    const PairsOfPairs pp(form, opposed, A);
    std::int64_t count = 0;
    for (std::size_t p = 0; p < pp.Query.size(); ++p)
        for (const SecondPair& s : pp.Seconds)
            if (s.Pair != static_cast<int>(p) && pp.Matches(static_cast<int>(p), s, Orb)) ++count;
    return count;
}

bool ZodiacIndexChart(const EvaluationInputs& In, const TByteSet& Bodies, TChartRecord& Chart)
{
    Chart = ChartRecords[0];
    for (int b = 0; b < kIndicatorSlots; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (Bodies.test(i) || b == SlotNorthNode)
            Chart.Lon[i] = TransitCoordinateValue(In.CurBar, 0, b, In.BarT);
        else
            Chart.BodyOn[i] = 0;
    }
    bool speedsKnown = true;
    for (int b = SlotSun; b <= SlotPluto; ++b) {
        const double now = TransitCoordinateValue(In.CurBar, 0, b, In.BarT);
        const double next = TransitCoordinateValue(In.NextBar, 0, b, In.BarT);
        const bool known = IsUsableValue(now) && IsUsableValue(next);
        Chart.Speed[static_cast<std::size_t>(b)] = known ? SignedAngleDifference(now, next) : EmptyValue;
        if (b >= SlotMercury && !known) speedsKnown = false;
    }
    return speedsKnown;
}

namespace {

// Subtype 16: the index chart, then its zodiac table.
bool ZodiacIndex(const EvaluationInputs& In, const TByteSet& Bodies, long double& Index)
{
    TChartRecord chart;
    TZodiacTable table;
    if (!ZodiacIndexChart(In, Bodies, chart) || !ComputeZodiacTable(chart, table)) return false;
    Index = table.Total - 270;
    return true;
}

} // namespace

bool EvaluateAstroIndicator(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double& Aux2)
{
    const TCycleIndexParams& p = In.Request.CycleIndex;
    const int subtype = p.I_1;
    if (subtype < 0 || subtype > 18) return false;
    if (subtype == 16) {
        long double index = 0;
        if (!ZodiacIndex(In, p.I_3, index)) return false;
        Aux1 = Aux2 = index;
        return index != 0;
    }

    const bool helio = Heliocentric(subtype);
    const int H = p.I_4;
    std::vector<int> slots;
    std::vector<double> a;
    const int last = helio ? ChartBodyCount : kIndicatorSlots;
    for (int b = 0; b < last; ++b) {
        if (!p.I_3.test(static_cast<std::size_t>(b)) || (helio && subtype != 18 && b == SlotMoon)) continue;
        const double x = WorkingLongitude(In.CurBar, helio, H, b);
        if (!IsUsableValue(x)) continue;
        slots.push_back(b);
        a.push_back(x);
    }

    long double sum = 0;
    const int n = static_cast<int>(a.size());
    const auto at = [&](int k) { return a[static_cast<std::size_t>(k)]; };
    const auto slot = [&](int k) { return slots[static_cast<std::size_t>(k)]; };
    if (subtype <= 3 || (subtype >= 10 && subtype <= 13)) {
        sum = 0.5L * static_cast<long double>(PairOfPairsMatches(subtype, p.I_2, a));
        Aux2 = sum;
    } else if (subtype <= 9) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const bool sunMoon = slot(i) == SlotSun && slot(j) == SlotMoon;
                const double s = SignedAngleDifference(at(j), at(i)) * (sunMoon ? -1 : 1);
                long double term = 0;
                if (subtype <= 5)
                    term = s;
                else if (subtype == 6)
                    term = std::fabs(s);
                else if (subtype == 7)
                    term = std::fabs(s) - 90;
                else if (slot(i) == SlotSun && (slot(j) == SlotMercury || slot(j) == SlotVenus))
                    term = AngleMod(360, at(j) - at(i)) - 180;
                else
                    term = AngleMod(360, at(i) - at(j)) - 180;
                sum += term;
            }
        Aux2 = sum;
    } else {
        // 14, 15, 17, 18: each pair separating (+) or closing (-) over the bar.
        std::vector<double> next(a.size());
        for (int k = 0; k < n; ++k)
            next[static_cast<std::size_t>(k)] = WorkingLongitude(In.NextBar, helio, H, slot(k));
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const double ni = next[static_cast<std::size_t>(i)], nj = next[static_cast<std::size_t>(j)];
                if (!IsUsableValue(ni) || !IsUsableValue(nj)) continue;
                const bool turned = subtype != 15 && slot(i) == SlotSun && slot(j) == SlotMoon;
                const double d = turned ? AngleMod(360, at(j) - at(i)) : AngleMod(360, at(i) - at(j));
                const double d1 = turned ? AngleMod(360, nj - ni) : AngleMod(360, ni - nj);
                const double c = SignedAngleDifference(d, d1);
                const bool separating = (d < 180 && c > 0) || (d > 180 && c < 0);
                const long double w = subtype <= 15 ? 1.0L : std::fabs(SignedAngleDifference(at(j), at(i)));
                sum += separating ? w : -w;
            }
    }
    Aux1 = sum;
    return sum != 0 && IsUsableValue(static_cast<double>(sum));
}

} // namespace qv
