/*
 * Finds where ephemeris curves cross natal points or each other by testing each pair of
 * neighbouring rows and interpolating the fractional row of the crossing. SearchEphemerisAspects
 * first writes the midpoint rows into the series and computes the natal points; after that the row
 * functions only read them, which lets blocks of rows run in parallel. Circular quantities are
 * folded into the module to find a crossing, while the aspect is named from the unfolded angles.
 * Linear quantities are compared directly and carry aspect 1. The text functions turn a finished
 * contact into glyphs.
 */
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Modules and Harmonics run in parallel, with harmonic = 360 / module (72 degrees is 5H). A new
// entry needs both tables and ModuleCount changed together.
constexpr double Modules[] = {360, 180, 120, 90, 72, 60, 45, 40, 36, 30};
constexpr int Harmonics[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12};
constexpr int ModuleCount = 10;
// The block size is fixed, so the block borders do not depend on the number of parts.
constexpr int RowsPerItem = 512;
constexpr double AspectOrb = 1.0;

// Angles need the circular form: a plain average of 350 and 10 would give 180, on the far side of
// the circle.
double Midpoint(double A, double B, bool Linear)
{
    return Linear ? (A + B) / 2 : LongitudeMidpoint(AngleMod(360, A), AngleMod(360, B));
}

double Fold(double V, double M)
{
    return AngleModPeriod(V, M);
}

// The result is the Y at X. Passing rows as Y and curve values as X therefore inverts the curve
// and yields the row at which it reaches a value.
double Lerp(double Y1, double Y2, double X1, double X2, double X)
{
    return static_cast<double>(LinearInterp(Y1, Y2, X1, X2, X));
}

void NatalTransitRow(const TEphemerisSeries& S, int i, const std::array<double, EphemerisSlotCount>& natal,
                     double M, bool linear, std::vector<TEphemAspInfo>& out)
{
    for (int j = 0; j < EphemerisSlotCount; ++j) {
        const double v1 = S.Midpoint(i, j), v2 = S.Midpoint(i + 1, j);
        if (!IsUsableValue(v1) || !IsUsableValue(v2)) continue;
        for (int k = 0; k < EphemerisSlotCount; ++k) {
            const double n = natal[static_cast<std::size_t>(k)];
            if (!IsUsableValue(n)) continue;
            const auto A = static_cast<std::uint8_t>(k), B = static_cast<std::uint8_t>(j);
            if (linear) {
                // The product is zero or negative when n lies between the two values or equals one
                // of them.
                if ((v2 - n) * (v1 - n) <= 0) out.emplace_back(1, Lerp(i, i + 1, v1, v2, n), n, 0, A, B);
                continue;
            }
            const double a = Fold(v1, M), b = Fold(v2, M);
            if (std::fabs(b - a) >= M / 4) continue; // the curve wraps between the rows
            const double p = Fold(n, M);
            // Scaling the module to a full circle lets the 360 degree helpers work on folded
            // values. With M 90, a curve going from 10 to 12 and a natal point at 101 fold to 10,
            // 12 and 11, which scale to 40, 48 and 44, so the contact lies at row i + 0.5.
            const double Aa = a * 360 / M, Bb = b * 360 / M, C = p * 360 / M;
            if (!AngleInArc(Aa, C, Bb)) continue;
            const double row = static_cast<double>(InterpolateByAngle(i, i + 1, Aa, Bb, C));
            // The aspect comes from the unfolded angles, since folding hides which multiple of M
            // separates the bodies. In the example above the curve stands at 11 and the natal
            // point at 101, a distance of 90 degrees.
            const double q =
                static_cast<double>(InterpolateAngle(AngleMod(360, v1), AngleMod(360, v2), i, i + 1, row));
            const int aspect = AspectKindOfAngle(AngleDistance(q - n), AspectOrb);
            out.emplace_back(static_cast<std::uint8_t>(aspect), row, p, 0, A, B);
        }
    }
}

void TransitTransitRow(const TEphemerisSeries& S, int i, double M, bool linear,
                       std::vector<TEphemAspInfo>& out)
{
    for (int j = 0; j < EphemerisSlotCount; ++j) {
        const double a1 = S.Midpoint(i, j), a2 = S.Midpoint(i + 1, j);
        if (!IsUsableValue(a1) || !IsUsableValue(a2)) continue;
        // Starting at j + 1 takes each pair once and keeps a body from being compared with itself.
        for (int k = j + 1; k < EphemerisSlotCount; ++k) {
            const double b1 = S.Midpoint(i, k), b2 = S.Midpoint(i + 1, k);
            if (!IsUsableValue(b1) || !IsUsableValue(b2)) continue;
            const auto A = static_cast<std::uint8_t>(k), B = static_cast<std::uint8_t>(j);
            if (linear) {
                const double d1 = a1 - b1, d2 = a2 - b2;
                // The strict sign change also guarantees d1 and d2 differ, so the interpolation
                // below has a span to divide by. Separations -1 and 3 give row i + 0.25; a curve
                // going from 10 to 14 is then at 11.
                if (d1 * d2 < 0) {
                    const double row = Lerp(i, i + 1, d1, d2, 0);
                    out.emplace_back(1, row, Lerp(a1, a2, i, i + 1, row), 1, A, B);
                }
                continue;
            }
            const double fa1 = Fold(a1, M), fa2 = Fold(a2, M), fb1 = Fold(b1, M), fb2 = Fold(b2, M);
            // Either curve wrapping between the rows rules the pair out, because its apparent step
            // would not be its real movement.
            if (std::fabs(fa2 - fa1) >= M / 4 || std::fabs(fb2 - fb1) >= M / 4) continue;
            // The separation a - b in the folded, scaled circle (the owner's SignedAngleDifference(B, A)).
            const double D1 = SignedAngleDifference(fb1 * 360 / M, fa1 * 360 / M);
            const double D2 = SignedAngleDifference(fb2 * 360 / M, fa2 * 360 / M);
            // A signed difference also changes sign where the curves stand opposite each other,
            // jumping between about 180 and -180. The limit of 90 keeps the crossings near zero
            // and drops those jumps.
            if (!(std::fabs(D1) < 90) || !(D1 * D2 < 0)) continue;
            const double row = static_cast<double>(InterpolateByAngle(i, i + 1, D1, D2, 0));
            // The separation is interpolated from unfolded values to name the real angle: with M
            // 90, bodies at 101 and 11 meet in the folded circle but are 90 degrees apart.
            const double s = static_cast<double>(
                InterpolateAngle(AngleMod(360, a1 - b1), AngleMod(360, a2 - b2), i, i + 1, row));
            const int aspect = AspectKindOfAngle(AngleDistance(s), AspectOrb);
            const double position = Fold(
                static_cast<double>(InterpolateAngle(AngleMod(360, a1), AngleMod(360, a2), i, i + 1, row)),
                M);
            out.emplace_back(static_cast<std::uint8_t>(aspect), row, position, 1, A, B);
        }
    }
}

} // namespace

const std::vector<std::string>& EphemerisModuleNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int m = 0; m < ModuleCount; ++m)
            n.push_back("0\xB0-" + std::to_string(static_cast<int>(Modules[m])) + "\xB0 (" +
                        std::to_string(Harmonics[m]) + "H)");
        // The empty item has index ModuleCount, which EphemerisModuleOf answers with 360.
        n.emplace_back();
        return n;
    }();
    return names;
}

double EphemerisModuleOf(int ItemIndex)
{
    return ItemIndex >= 0 && ItemIndex < ModuleCount ? Modules[ItemIndex] : 360;
}

std::array<double, EphemerisSlotCount> EphemerisNatalPoints(const TEphemerisSeries& Series,
                                                            int NatalReference)
{
    std::array<double, EphemerisSlotCount> raw{}, out{};
    raw.fill(EmptyValue);
    out.fill(EmptyValue);
    const int kind = EphemerisValueKind(Series.QuantityIndex);
    const bool linear = EphemerisQuantityIsLinear(Series.QuantityIndex);
    const int last = Series.QuantityIndex == EphemGeo ? 39 : 14;
    PositionsRecord positions;
    ChartToPositions(Series.NatalChart, positions);
    // Values are read for every body switched on in the chart, not just the chosen natal set, so a
    // body outside that set can still serve as the reference.
    for (int k = 0; k <= last; ++k)
        if (Series.NatalChart.BodyOn[static_cast<std::size_t>(k)] != 0)
            raw[static_cast<std::size_t>(k)] = PositionsValue(positions, kind, k);
    const bool withReference = NatalReference >= 0 && NatalReference < EphemerisSlotCount;
    const double ref = withReference ? raw[static_cast<std::size_t>(NatalReference)] : EmptyValue;
    for (int k = 0; k < EphemerisSlotCount; ++k) {
        const double n = raw[static_cast<std::size_t>(k)];
        if (!Series.Natal.test(static_cast<std::size_t>(k)) || !IsUsableValue(n)) continue;
        if (!withReference)
            out[static_cast<std::size_t>(k)] = n;
        else if (IsUsableValue(ref))
            out[static_cast<std::size_t>(k)] = Midpoint(ref, n, linear);
    }
    return out;
}

std::vector<TEphemAspInfo> SearchEphemerisAspects(TEphemerisSeries& Series, const TEphemerisSearch& Search,
                                                  const std::function<void(int Done, int Total)>& Progress,
                                                  int Parts)
{
    std::vector<TEphemAspInfo> found;
    const int N = Series.N;
    if (N < 1) return found;
    const bool linear = EphemerisQuantityIsLinear(Series.QuantityIndex);
    const int ref = Search.TransitReference;
    const bool withReference = ref >= 0 && ref < EphemerisSlotCount;

    // The transit values: the value rows, or their midpoints with the reference (empty where either
    // value is absent).
    for (int i = 1; i <= N; ++i)
        for (int b = 0; b < EphemerisSlotCount; ++b) {
            // This pass must finish before the row search starts, since each row function reads
            // row i + 1 as well, possibly from the next block.
            const double v = Series.Value(i, b);
            if (!withReference) {
                Series.MidpointAt(i, b) = v;
                continue;
            }
            const double r = Series.Value(i, ref);
            Series.MidpointAt(i, b) =
                IsUsableValue(v) && IsUsableValue(r) ? Midpoint(r, v, linear) : EmptyValue;
        }

    const double M = Search.Module > 0 ? Search.Module : 360;
    const auto natal = EphemerisNatalPoints(Series, Search.NatalReference);
    // Rows 1..N - 1 pair with the next row; row N's own pair would reach past the midpoints filled.
    const int pairs = N - 1;
    // Rounded up to whole blocks: 1000 rows give 999 pairs and 2 blocks, while a single row gives
    // no pair and no block.
    const int items = (pairs + RowsPerItem - 1) / RowsPerItem;
    // One list per block and search kind means no two blocks append to the same vector.
    std::vector<std::vector<TEphemAspInfo>> natalParts(static_cast<std::size_t>(items)),
        transitParts(static_cast<std::size_t>(items));
    RunItemsInParts(
        items, Parts,
        [&](int item) {
            const int first = 1 + item * RowsPerItem, last = std::min(pairs, first + RowsPerItem - 1);
            for (int i = first; i <= last; ++i) {
                if (Search.NatalTransit)
                    NatalTransitRow(Series, i, natal, M, linear, natalParts[static_cast<std::size_t>(item)]);
                if (Search.TransitTransit)
                    TransitTransitRow(Series, i, M, linear, transitParts[static_cast<std::size_t>(item)]);
            }
        },
        [&](int done) {
            // The last block may be short, so the count is capped: with 1000 rows, 2 finished
            // blocks report 1000 and not 1024.
            if (Progress) Progress(std::min(N, done * RowsPerItem), N);
        });
    // Joining in block order, not in order of completion, keeps the rows ascending and the list
    // independent of the number of parts.
    for (const auto& part : natalParts)
        found.insert(found.end(), part.begin(), part.end());
    for (const auto& part : transitParts)
        found.insert(found.end(), part.begin(), part.end());
    return found;
}

std::string EphemerisBodyName(int Slot, int Reference)
{
    if (Slot < 0 || Slot >= BodyGlyphCount) return {};
    std::string text = BodyGlyphs[static_cast<std::size_t>(Slot)];
    if (Reference < 0 || Reference == Slot || Reference >= BodyGlyphCount) return text;
    return text + "/" + BodyGlyphs[static_cast<std::size_t>(Reference)];
}

std::string EphemerisAspectText(const TEphemAspInfo& Info, int TransitReference, int NatalReference)
{
    // The range test guards the glyph lookup below, and 255 marks a contact outside the aspect
    // table.
    if (Info.Aspect == EphemerisNoAspect || Info.Aspect < 1 || Info.Aspect > AspectGlyphCount) return {};
    const std::string& glyph = AspectGlyphs[Info.Aspect];
    // A natal contact names the transit body first and marks the natal one with NAT. A transit
    // pair starts with BodyA, the higher slot, and applies the transit reference to both names.
    std::string text = Info.Kind == 0 ? EphemerisBodyName(Info.BodyB, TransitReference) + " " + glyph + " " +
                                            EphemerisBodyName(Info.BodyA, NatalReference) + " NAT"
                                      : EphemerisBodyName(Info.BodyA, TransitReference) + " " + glyph + " " +
                                            EphemerisBodyName(Info.BodyB, TransitReference);
    if (text.size() > 255) text.resize(255);
    return text;
}

} // namespace qv
