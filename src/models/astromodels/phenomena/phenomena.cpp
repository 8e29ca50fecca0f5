/*
 * Lists the moments at which bodies enter signs, houses, phases or finer sectors, turn direct or
 * retrograde, or start a planetary hour, each with a text and a colour. CalculatePhenomena fixes
 * the mode, the body set and the step, then either scans one series directly (Moon, hours) or cuts
 * the steps into runs. Each run samples all bodies into a table, scans each body from it and
 * writes to a piece of its own; the pieces are joined in time order afterwards. A stopped
 * calculation returns false with empty lists.
 */
#include "models/astromodels/phenomena/phenomena.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/dignity/dignity_sectors.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

// Indexed by the mode number, so the order of the captions must follow the mode values.
const std::array<const char*, PhenomenaModeCount> PhenomenaModeCaptions{"Moon Position",
                                                                        "Planetary Positions",
                                                                        "Planet Direct/Retrograde",
                                                                        "Planetary Position In Mundo",
                                                                        "Terms/Faces/Dec./Degrees/Duads",
                                                                        "Planetary Hours",
                                                                        "Planetary Phases"};
// Indexed by the division number; the order must follow the division values.
const std::array<const char*, PhenomenaDivisionCount> PhenomenaDivisionCaptions{"Egyptian Terms",
                                                                                "Ptolemey Terms",
                                                                                "Faces",
                                                                                "Decanates",
                                                                                "Degrees",
                                                                                "Parts",
                                                                                "Classic Duads",
                                                                                "Modern Duads",
                                                                                "Duad Zodiac",
                                                                                "Egypt.Terms of Duads",
                                                                                "Ptol.Terms of Duads"};
const std::array<const char*, 5> PhenomenaCoordinateCaptions{"Geo", "Helio", "In Mundo", "R. Asc",
                                                             "Sidereal"};

// Indexed by sign number less one. The four colours repeat, so signs 1, 5 and 9 look alike;
// degrees and parts reuse the table through their index modulo 12.
const std::array<std::int32_t, 12> SignColours{0x00B9B8FF, 0x00B9B8B7, 0x00FFFFB7, 0x00FFB9B7,
                                               0x00B9B8FF, 0x00B9B8B7, 0x00FFFFB7, 0x00FFB9B7,
                                               0x00B9B8FF, 0x00B9B8B7, 0x00FFFFB7, 0x00FFB9B7};
const std::array<std::int32_t, 8> PhaseColours{0x000016FF, 0x00006BFF, 0x0000B5FF, 0x0000FCFF,
                                               0x0000FF7B, 0x0000FF04, 0x0080FF80, 0x00E4FFE4};
const std::array<std::int32_t, 10> ObjectColours{0x0000FFFF, 0x00FF6A6A, 0x00FFAACE, 0x00F8DC1F, 0x005045FF,
                                                 0x00FF00FF, 0x00BDBCBD, 0x00FEA3FF, 0x00FEFFB7, 0x00A0F3FF};

namespace {

constexpr double Day = OneDayJC;
// A body's scan is split into runs of about this many steps, at most MaxScanRuns of them.
constexpr long ScanRunSteps = 1024;
// Above 65536 steps the runs therefore grow longer than ScanRunSteps instead of becoming more
// numerous.
constexpr long MaxScanRuns = 64;

bool HasAny(const TByteSet& Set, std::initializer_list<int> Slots)
{
    return std::any_of(Slots.begin(), Slots.end(),
                       [&](int s) { return Set.test(static_cast<std::size_t>(s)); });
}

bool HasHouseCusp(const TByteSet& Set)
{
    for (int s = 18; s <= 29; ++s)
        if (Set.test(static_cast<std::size_t>(s))) return true;
    return false;
}

std::string Glyph(int Slot)
{
    // A slot or ruler outside the table, a negative one included, gives an empty text instead of
    // an out-of-range read.
    return Slot >= 0 && Slot < static_cast<int>(BodyGlyphs.size())
               ? BodyGlyphs[static_cast<std::size_t>(Slot)]
               : std::string();
}

std::int32_t RulerColour(int Ruler)
{
    return Ruler >= 0 && Ruler < static_cast<int>(ObjectColours.size())
               ? ObjectColours[static_cast<std::size_t>(Ruler)]
               : 0;
}

std::string Trimmed(std::string s)
{
    const auto first = s.find_first_not_of(' ');
    // Without this exit a text of nothing but spaces would call substr with npos and throw.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

void AddState(TOrvuDoubleAndStringList& List, const std::string& Text, std::int32_t Colour, double Moment)
{
    AddPhenomenonState(List, Text, Colour, Moment);
}

// The boundaries of a division: either evenly spaced (Spacing x i, i = 0 .. Count - 1) or a table.
struct Boundaries
{
    // Spacing and Count matter only while Table is empty. Their product must be 360, because
    // FirstCrossed wraps its indices by Count to go round the circle.
    double Spacing = 0;
    int Count = 0;
    std::vector<double> Table;

    double At(int i) const { return Table.empty() ? Spacing * i : Table[static_cast<std::size_t>(i)]; }
    int Size() const { return Table.empty() ? Count : static_cast<int>(Table.size()); }

    // The first boundary in table order that lies on the shorter arc from P to Q (ends included), or -1.
    int FirstCrossed(double P, double Q) const
    {
        if (!Table.empty()) {
            for (int i = 0; i < Size(); ++i)
                if (AngleInArc(P, Table[static_cast<std::size_t>(i)], Q)) return i;
            return -1;
        }
        // Even spacing: only the boundaries near the arc can lie on it.
        const double d = SignedAngleDifference(P, Q);
        // The arc is walked forwards from its lower end, whichever way the body moved. From 359 to
        // 1 with 30 degree spacing, low is 359 and k runs from 10 to 14, which wraps to the
        // indices 10, 11, 0, 1 and 2; boundary 0 is the one on the arc.
        const double low = d >= 0 ? P : Q;
        const long first = static_cast<long>(std::floor(low / Spacing)) - 1;
        const long last = static_cast<long>(std::ceil((low + std::fabs(d)) / Spacing)) + 1;
        int best = -1;
        for (long k = first; k <= last; ++k) {
            // The second modulo keeps the index non-negative: k = -1 with 12 boundaries gives 11.
            const int i = static_cast<int>(((k % Count) + Count) % Count);
            // The lowest index wins, not the nearest boundary, which keeps the answer the same as
            // a search of a table from its start.
            if ((best < 0 || i < best) && AngleInArc(P, At(i), Q)) best = i;
        }
        return best;
    }
};

// The starts of the terms: every sign's start and every degree where the term's ruler changes.
std::vector<double> TermStarts(int Classic)
{
    std::vector<double> starts;
    // A ruler change is looked for at whole degrees by comparing each degree with the point half a
    // degree before it. Sign starts count even when the same ruler continues, and at d = 0 that
    // test comes first, so the lookup is not made with -0.5.
    for (int d = 0; d < 360; ++d)
        if (d % 30 == 0 || AngleSectorIndexClassic(Classic, d) != AngleSectorIndexClassic(Classic, d - 0.5))
            starts.push_back(d);
    return starts;
}

Boundaries DivisionBoundaries(const PhenomenaSettings& S)
{
    Boundaries b;
    switch (S.Division) {
    case DivisionEgyptianTerms:
    // These starts are degrees of the twelvefold angle, so ScanBody has to multiply its samples by
    // 12 before comparing them.
    case DivisionEgyptianTermsOfDuads:
        b.Table = TermStarts(1);
        break;
    case DivisionPtolemaicTerms:
    case DivisionPtolemaicTermsOfDuads:
        b.Table = TermStarts(2);
        break;
    case DivisionFaces:
    case DivisionDecanates:
        b = {10, 36, {}};
        break;
    case DivisionDegrees:
        b = {1, 360, {}};
        break;
    case DivisionParts:
        // At least two parts, so a setting of 0 or 1 gives two halves of 180 degrees and no
        // division by zero.
        b = {360.0 / std::max(S.Parts, 2), std::max(S.Parts, 2), {}};
        break;
    default:
        // All three duad divisions share this grid of twelve duads to a sign.
        b = {2.5, 144, {}};
        break;
    }
    return b;
}

int QuantityKind(const PhenomenaSettings& S)
{
    // The number selects the quantity both in BodyValueAt and in ChartValue, so the two ways of
    // sampling must agree on it. Coordinate counts only for divisions; the positions mode looks at
    // SiderealZodiac instead.
    switch (S.Mode) {
    case PhenomenaPositions:
        return S.SiderealZodiac ? 5 : 0;
    case PhenomenaInMundo:
        return 7;
    case PhenomenaPhases:
        return 9;
    case PhenomenaDivisions:
        switch (S.Coordinate) {
        case CoordinateHelio:
            return 4;
        case CoordinateInMundo:
            return 7;
        case CoordinateRAsc:
            return 2;
        case CoordinateSidereal:
            return 5;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

int DuadSign(double X)
{
    // The duads of a sign start with the sign itself. For X = 41 the sign is 2 and 12 x 41 = 492
    // reduces to 132, sign 5, so the result is (2 + 5 - 2) % 12 + 1 = 6.
    const int s1 = ZodiacSignOf(X), s2 = ZodiacSignOf(AngleMod(360, 12 * X));
    return ((s1 + s2 - 2) % 12) + 1;
}

// What one body's scan of a division needs.
struct Scan
{
    // The references are borrowed, so a scan must not outlive the run or call that built it.
    const PhenomenaSettings& Settings;
    const PhenomenaRange& Range;
    BodyQueryContext& Context;
    double Step;
    const std::atomic<bool>* Break;
    int Kind;

    // The samples of a run: entry k - SamplesBase holds every body's value at step k.
    const std::vector<std::array<double, PhenomenaBodyLists>>* Samples = nullptr;
    long SamplesBase = 0;

    double Value(int Slot, double T) const
    {
        return BodyValueAt(Context, Slot, Kind, Range.Latitude, Range.Longitude, T);
    }
    // The value of body Slot at the moment T0 + K x Step, from the run's samples.
    double At(int Slot, long K) const
    {
        // Samples has to be set before the first call and K has to lie inside the sampled run;
        // neither is checked. The Moon scan uses Value instead and leaves Samples null.
        return (*Samples)[static_cast<std::size_t>(K - SamplesBase)][static_cast<std::size_t>(Slot)];
    }
    // A null Break means the scan cannot be stopped. A relaxed load is enough, since the flag
    // announces no other data.
    bool Broken() const { return Break && Break->load(std::memory_order_relaxed); }
};

// The values of every body of Working at the moments T0 + k x Step, k = First .. Last, each moment one
// chart of all of them (the quantity of each body is the one its own single-body chart gives: the
// bodies are computed each on its own). False when the run was broken.
bool SampleRun(const Scan& c, const TByteSet& Working, const ChartComputeOptions& Options, long First,
               long Last, std::vector<std::array<double, PhenomenaBodyLists>>& Samples)
{
    TChartRecord chart;
    for (int s = 0; s < PhenomenaBodyLists; ++s)
        chart.BodyOn[static_cast<std::size_t>(s)] = Working.test(static_cast<std::size_t>(s)) ? 1 : 0;
    chart.Latitude = DecimalToDms(c.Range.Latitude);
    chart.Longitude = DecimalToDms(c.Range.Longitude);
    chart.Zone = 0;
    // One row for each step, both ends included: a run over steps 0 to 1000 that also looks one
    // step back asks for -1 to 1000 and gets 1002 rows.
    Samples.assign(static_cast<std::size_t>(Last - First + 1), {});
    for (long k = First; k <= Last; ++k) {
        if (c.Broken()) return false;
        chart.T = c.Range.T0 + k * c.Step;
        // A failed chart makes the whole row empty, and every body scan that meets this row then
        // ends with false.
        const bool ok = static_cast<bool>(ChartCompute(chart, 1, Options));
        std::array<double, PhenomenaBodyLists>& row = Samples[static_cast<std::size_t>(k - First)];
        for (int s = 0; s < PhenomenaBodyLists; ++s)
            row[static_cast<std::size_t>(s)] =
                ok && Working.test(static_cast<std::size_t>(s)) ? ChartValue(chart, c.Kind, s) : EmptyValue;
    }
    return true;
}

// The label and colour of the division state of the value X of body Slot (the opening item's rule;
// crossings take the same from the new sample).
void DivisionState(const PhenomenaSettings& S, int Slot, double X, std::string& Text, std::int32_t& Colour)
{
    const std::string body = Glyph(Slot);
    switch (S.Division) {
    case DivisionEgyptianTerms:
    case DivisionPtolemaicTerms:
    case DivisionFaces:
    case DivisionDecanates: {
        // Division + 1 is used directly as the scheme number, matching the 1 and 2 that TermStarts
        // gets for the two kinds of terms. Renumbering the divisions would break this without a
        // compile error.
        const int r = AngleSectorIndexClassic(S.Division + 1, AngleMod(360, X));
        Text = body + Glyph(r);
        Colour = RulerColour(r);
        break;
    }
    case DivisionClassicDuads:
    case DivisionModernDuads: {
        const int r = AngleSectorIndex(S.Division == DivisionClassicDuads ? 10 : 11, AngleMod(360, X));
        Text = body + Glyph(r);
        Colour = RulerColour(r);
        break;
    }
    case DivisionDuadZodiac: {
        const int s = DuadSign(X);
        Text = body + SignGlyphs[static_cast<std::size_t>(s)];
        Colour = SignColours[static_cast<std::size_t>(s - 1)];
        break;
    }
    case DivisionEgyptianTermsOfDuads:
    case DivisionPtolemaicTermsOfDuads: {
        const int r = AngleSectorIndexClassic(S.Division == DivisionEgyptianTermsOfDuads ? 1 : 2,
                                              AngleMod(360, 12 * X));
        Text = body + Glyph(r);
        Colour = RulerColour(r);
        break;
    }
    // Degrees and parts do not come here: ScanBody labels them from the boundary index, because
    // their label depends on the direction of motion.
    default:
        break;
    }
}

std::string PartText(const PhenomenaSettings& S, int k)
{
    const int n = std::max(S.Parts, 2);
    const double start = 360.0 * k / n;
    const double size = 360.0 / n;
    // Style 1 serves parts of a whole number of degrees and style 5 the others: 8 parts are 45
    // degrees each, while 7 parts are about 51.43.
    const int style = size == std::floor(size) ? 1 : 5;
    return Trimmed(S.Coordinate == CoordinateInMundo ? ZodiacPositionToHouseText(style, start)
                                                     : ZodiacPositionToText(style, start));
}

// The steps First .. Last - 1 of the per-body scan of modes 1, 3, 4 and 6 into List, with the opening
// item when First is 0; false when a sample had no value or the run was broken.
bool ScanBody(const Scan& c, int Slot, TOrvuDoubleAndStringList& List, long First, long Last)
{
    const PhenomenaSettings& S = c.Settings;
    const double T0 = c.Range.T0;
    double P = c.At(Slot, First);
    // An empty or infinite sample ends the scan of this run, and CalculatePhenomena then drops the
    // body's entire list, not just the rest of it.
    if (IsEmptyValue(P) || !std::isfinite(P)) return false;
    const std::string body = Glyph(Slot);
    const int n = std::max(S.Parts, 2);
    Boundaries bounds;
    if (S.Mode == PhenomenaPhases)
        bounds = {45, 8, {}};
    else if (S.Mode == PhenomenaDivisions)
        bounds = DivisionBoundaries(S);
    else
        bounds = {30, 12, {}};
    const bool duadTerms = S.Mode == PhenomenaDivisions && (S.Division == DivisionEgyptianTermsOfDuads ||
                                                            S.Division == DivisionPtolemaicTermsOfDuads);

    // The opening item.
    std::string text;
    std::int32_t colour = 0;
    if (S.Mode == PhenomenaPositions || S.Mode == PhenomenaInMundo) {
        // Signs count from 1, which fits the glyph tables as it is, but the colours start at 0.
        const int s = ZodiacSignOf(P);
        text = body + (S.Mode == PhenomenaPositions ? SignGlyphs : HouseGlyphs)[static_cast<std::size_t>(s)];
        colour = SignColours[static_cast<std::size_t>(s - 1)];
    } else if (S.Mode == PhenomenaPhases) {
        int k = static_cast<int>(std::trunc(AngleMod(360, P) / 45));
        // Guards against a reduced angle that comes out as 360, which would index past the eighth
        // colour. Normally 100 / 45 truncates to 2, giving the text "3" and the third colour.
        if (k > 7) k = 0;
        text = body + std::to_string(k + 1);
        colour = PhaseColours[static_cast<std::size_t>(k)];
    } else if (S.Division == DivisionDegrees) {
        const int k = std::clamp(static_cast<int>(std::trunc(AngleMod(360, P))), 0, 359);
        text = body + std::to_string(k + 1);
        colour = SignColours[static_cast<std::size_t>(k % 12)];
    } else if (S.Division == DivisionParts) {
        // With 8 parts an angle of 100 gives 800 / 360, truncated to 2: the part from 90 to 135.
        // The clamp catches rounding at the end of the circle.
        const int k = std::clamp(static_cast<int>(std::trunc(n * AngleMod(360, P) / 360)), 0, n - 1);
        text = body + PartText(S, k);
        colour = SignColours[static_cast<std::size_t>(k % 12)];
    } else {
        DivisionState(S, Slot, P, text, colour);
    }
    // Later runs work out this label too but do not add it; otherwise the joined list would repeat
    // a state at every seam between runs.
    if (First == 0) AddState(List, text, colour, T0);

    for (long step = First; step < Last; ++step) {
        const double t = T0 + step * c.Step;
        if (c.Broken()) return false;
        const double Q = c.At(Slot, step + 1);
        if (IsEmptyValue(Q) || !std::isfinite(Q)) return false;
        // Twelve times the angle also moves twelve times as fast, so a step must keep the body's
        // own motion below 15 degrees for the shorter arc to be the real one. PhenomenaStep
        // divides its step by 12 for these divisions.
        const double p = duadTerms ? AngleMod(360, 12 * P) : P;
        const double q = duadTerms ? AngleMod(360, 12 * Q) : Q;
        // At most one crossing is taken from a step, so the step length decides how closely spaced
        // the changes in the list can be.
        const int i = bounds.FirstCrossed(p, q);
        if (i >= 0) {
            // Uses p and q, not P and Q, because the boundary is on their scale. Going from 28 to
            // 32 across 30 puts the moment in the middle of the step.
            const double moment = static_cast<double>(InterpolateByAngle(t, t + c.Step, p, q, bounds.At(i)));
            const bool backwards = SignedAngleDifference(P, Q) < 0;
            if (S.Mode == PhenomenaPositions || S.Mode == PhenomenaInMundo) {
                // Taking the sign from the new sample makes the label right in both directions:
                // moving back across 30 gives sign 1.
                const int s = ZodiacSignOf(Q);
                text = body +
                       (S.Mode == PhenomenaPositions ? SignGlyphs : HouseGlyphs)[static_cast<std::size_t>(s)];
                colour = SignColours[static_cast<std::size_t>(s - 1)];
            } else if (S.Mode == PhenomenaPhases) {
                text = body + std::to_string(i + 1);
                colour = PhaseColours[static_cast<std::size_t>(i)];
            } else if (S.Division == DivisionDegrees) {
                int k = i;
                // Boundary i is the start of sector i, so a body moving backwards over it enters
                // sector i - 1. Back across 30 gives k = 29 and the text "30"; back across 0 wraps
                // to 359.
                if (backwards) k = k - 1 < 0 ? 359 : k - 1;
                text = body + std::to_string(k + 1);
                colour = SignColours[static_cast<std::size_t>(k % 12)];
            } else if (S.Division == DivisionParts) {
                // In mundo always takes the sector before the boundary, whatever the sign of the
                // difference, and does not get the # mark that other coordinates use for backward
                // motion.
                const bool back = backwards || S.Coordinate == CoordinateInMundo;
                int k = i;
                if (back) k = k - 1 < 0 ? n - 1 : k - 1;
                const std::string mark = back && S.Coordinate != CoordinateInMundo ? "#" : "  ";
                text = body + PartText(S, k) + mark;
                colour = SignColours[static_cast<std::size_t>(k % 12)];
            } else {
                DivisionState(S, Slot, Q, text, colour);
            }
            AddState(List, text, colour, moment);
        }
        // Runs on every step, crossing or not, so that each arc starts where the previous one
        // ended.
        P = Q;
    }
    return true;
}

// Mode 2: the stations of one body in the steps First .. Last - 1, with the opening item when First is 0.
bool ScanStations(const Scan& c, int Slot, TOrvuDoubleAndStringList& List, long First, long Last)
{
    const double T0 = c.Range.T0, S = c.Step;
    // Needs the sample before the run's first step, which is why runs are sampled from first - 1.
    // For the first run that moment lies one step before T0.
    double P0 = c.At(Slot, First - 1), P = c.At(Slot, First);
    if (IsEmptyValue(P0) || IsEmptyValue(P) || !std::isfinite(P0) || !std::isfinite(P)) return false;
    const std::string body = Glyph(Slot);
    const double d0 = SignedAngleDifference(P0, P);
    if (First == 0) {
        if (d0 > 0)
            AddState(List, body + "D", DirectColour, T0);
        else
            AddState(List, body + "#", RetrogradeColour, T0);
    }
    for (long step = First; step < Last; ++step) {
        const double t = T0 + step * S;
        if (c.Broken()) return false;
        const double Q = c.At(Slot, step + 1);
        if (IsEmptyValue(Q) || !std::isfinite(Q)) return false;
        const double d1 = SignedAngleDifference(P0, P), d2 = SignedAngleDifference(P, Q);
        // Opposite signs also keep d1 - d2 away from zero and place the moment between the two
        // midpoints. With d1 = 0.3 and d2 = -0.1 it is t - S / 2 + 0.75 S, a quarter step after t.
        if (d1 * d2 < 0) {
            // The speed d1 / S belongs to the middle of the step before t, d2 / S to the middle of the
            // step after it: the station is the zero of the speed between the two.
            const double moment = t - S / 2 + S * d1 / (d1 - d2);
            if (d2 > 0)
                AddState(List, body + "D", DirectColour, moment);
            else
                AddState(List, body + "#", RetrogradeColour, moment);
        }
        // Both samples move on together; the next step needs this step's difference as its d1.
        P0 = P;
        P = Q;
    }
    return true;
}

// Mode 0: the Moon's signs from three days before the range.
bool ScanMoon(const Scan& c, TOrvuDoubleAndStringList& List)
{
    // The Moon crosses a sign in about two and a half days, so three days of lead bring in at
    // least one entry before T0, and the sign at the start of the range is known.
    const double start = c.Range.T0 - 3 * Day;
    double P = c.Value(SlotMoon, start);
    if (IsEmptyValue(P) || !std::isfinite(P)) return false;
    const Boundaries signs{30, 12, {}};
    for (long step = 0;; ++step) {
        const double t = start + step * c.Step;
        // This is the loop's normal exit. A step that starts at or before T1 is still completed,
        // so the last entry can fall slightly after T1.
        if (t > c.Range.T1) break;
        if (c.Broken()) return false;
        const double Q = c.Value(SlotMoon, t + c.Step);
        if (IsEmptyValue(Q) || !std::isfinite(Q)) return false;
        const int i = signs.FirstCrossed(P, Q);
        // The label comes from the boundary alone, which is enough because the Moon's longitude
        // always increases: crossing 30 degrees is i = 1, the start of sign 2.
        if (i >= 0)
            AddState(List, SignGlyphs[static_cast<std::size_t>(i + 1)],
                     SignColours[static_cast<std::size_t>(i)],
                     static_cast<double>(InterpolateByAngle(t, t + c.Step, P, Q, signs.At(i))));
        P = Q;
    }
    return true;
}

// Mode 5: the planetary hours, subdivided on request.
void PlanetaryHours(const PhenomenaSettings& S, const PhenomenaRange& R, BodyQueryContext& Context,
                    TOrvuDoubleAndStringList& List)
{
    TOrvuDoubleAndIntList hours;
    // The series runs a day past T1, so an hour that is under way at T1 can have a following one
    // that marks its end.
    PlanetaryHoursSeries(Context, ProgramRiseSetSettings(), hours, S.HoursPerDay, R.Longitude, R.Latitude,
                         R.T0, R.T1 + Day);
    List.Clear();
    const int count = hours.Count();
    const int K = std::max(S.Subdivision, 1);
    for (int h = 0; h < count; ++h) {
        const TDoubleAndInt& hour = hours.GetItem(h);
        const int ruler = hour.Int1;
        // The last hour has no successor to give its length, so it is added whole even when
        // subdivision is on.
        if (!S.Subdivide || h == count - 1) {
            AddState(List, Glyph(ruler), RulerColour(ruler), hour.Value);
            continue;
        }
        const double next = hours.GetItem(h + 1).Value;
        const auto at =
            std::find(ChaldeanOrder.begin(), ChaldeanOrder.end(), static_cast<std::uint8_t>(ruler));
        // One-based place of the hour's ruler in the order; a ruler that is not found counts as
        // the first.
        const int p = at == ChaldeanOrder.end() ? 1 : static_cast<int>(at - ChaldeanOrder.begin()) + 1;
        for (int j = 1; j <= K; ++j) {
            // The first part belongs to the hour's own ruler and the rest follow in order,
            // wrapping after seven: p = 3 and j = 6 give index 7 % 7 = 0. With K = 3 the parts
            // start at 0, 1/3 and 2/3 of the hour.
            const int r = ChaldeanOrder[static_cast<std::size_t>((p + j - 2) % 7)];
            AddState(List, Glyph(r), RulerColour(r), hour.Value + (next - hour.Value) * (j - 1) / K);
        }
    }
}

} // namespace

bool AddPhenomenonState(TOrvuDoubleAndStringList& List, const std::string& Text, std::int32_t Colour,
                        double Moment)
{
    if (List.Count() > 0) {
        const TDoubleAndString& last = List.GetItem(List.Count() - 1);
        // Arc ends count as crossed, so a sample exactly on a boundary is found by the step that
        // ends there and again by the one that starts there. The second entry is dropped if its
        // text and time are identical; only the last item is compared.
        if (last.Text == Text && last.Value == Moment) return false;
    }
    List.Add(Text, Colour, Moment, 0, 0, 0);
    return true;
}

void PhenomenaResult::Clear()
{
    // Empties the lists only; Mode and Working keep their values, also after a stopped
    // calculation.
    Main.Clear();
    for (TOrvuDoubleAndStringList& l : Bodies)
        l.Clear();
}

TByteSet PhenomenaWorkingSet(int Mode, const TByteSet& Chosen)
{
    TByteSet allowed;
    switch (Mode) {
    case PhenomenaDirectRetrograde:
        for (int s = 2; s <= 14; ++s)
            allowed.set(static_cast<std::size_t>(s));
        allowed.set(30);
        break;
    case PhenomenaInMundo:
        for (int s = 0; s <= 9; ++s)
            allowed.set(static_cast<std::size_t>(s));
        break;
    case PhenomenaPhases:
        for (int s = 1; s <= 9; ++s)
            allowed.set(static_cast<std::size_t>(s));
        break;
    default:
        for (int s = 0; s < PhenomenaBodyLists; ++s)
            allowed.set(static_cast<std::size_t>(s));
        break;
    }
    // Chosen bodies that the mode does not allow are dropped silently. If none is left, the
    // calculation still succeeds, with empty lists.
    return Chosen & allowed;
}

double PhenomenaStep(const PhenomenaSettings& Settings, bool Intraday, bool Parallax)
{
    // Looks at the chosen bodies, not at the narrowed working set, so one fast body shortens the
    // step for all of them. Later assignments replace earlier ones, which makes the order of the
    // tests below their priority.
    const TByteSet& set = Settings.Chosen;
    double S = Day;
    if (Settings.Mode == PhenomenaMoonPosition) S = Day / 4;
    if (Settings.Mode == PhenomenaDivisions) S = Day / 8;
    // B follows the fastest kind of body chosen: 12 minutes with house cusps, 40 minutes with the
    // Moon, 3 hours with the quick planets, otherwise a day.
    double B = Day;
    if (HasHouseCusp(set) || HasAny(set, {35, 36, 38, 39}))
        B = Day / 120;
    else if (set.test(SlotMoon))
        B = Day / 36;
    else if (HasAny(set, {0, 2, 3, 4}))
        B = Day / 8;
    if (Settings.Mode == PhenomenaDivisions) {
        switch (Settings.Division) {
        case DivisionFaces:
            S = Day / 3;
            break;
        case DivisionDegrees:
            S = B;
            break;
        case DivisionParts:
            // Scales B by the width of a part in degrees. With 12 parts and the Moon this is 30 x
            // 40 minutes = 20 hours, in which the Moon moves about 11 degrees, well within a part.
            S = (360.0 / std::max(Settings.Parts, 2)) * B;
            break;
        case DivisionClassicDuads:
        case DivisionModernDuads:
        case DivisionDuadZodiac:
            S = B;
            break;
        case DivisionEgyptianTermsOfDuads:
        case DivisionPtolemaicTermsOfDuads:
            S = B / 12;
            break;
        default:
            break;
        }
        // Overrides the choice made for the division: the sky turns 2.5 degrees in these 10
        // minutes, far more than a body's own motion.
        if (Settings.Coordinate == CoordinateInMundo) S = Day / 144;
    }
    if (Settings.Mode == PhenomenaPhases) S = Day / 5;
    // Can only shorten the step: to at most 10 minutes with the Moon, an hour without it.
    if (Intraday && Parallax) S = std::min(S, set.test(SlotMoon) ? Day / 144 : Day / 24);
    // Comes last and replaces everything above with 36 seconds, in which the cusps move about 0.15
    // degrees on average.
    if (Intraday && HasHouseCusp(set)) S = Day / 2400;
    return S;
}

std::string PhenomenaCaption(const PhenomenaSettings& Settings)
{
    if (Settings.Mode == PhenomenaDivisions) {
        std::string caption = PhenomenaDivisionCaptions[static_cast<std::size_t>(
            std::clamp(Settings.Division, 0, PhenomenaDivisionCount - 1))];
        // Geo is the unmarked case; any other coordinate is appended, as in "Faces Helio".
        if (Settings.Coordinate != CoordinateGeo)
            caption +=
                std::string(" ") +
                PhenomenaCoordinateCaptions[static_cast<std::size_t>(std::clamp(Settings.Coordinate, 0, 4))];
        return caption;
    }
    return PhenomenaModeCaptions[static_cast<std::size_t>(
        std::clamp(Settings.Mode, 0, PhenomenaModeCount - 1))];
}

ChartComputeOptions PhenomenaOptions(const PhenomenaSettings& Settings, const ChartComputeOptions& Options)
{
    ChartComputeOptions o = Options;
    // 1 forces parallax on and 2 forces it off; any other value keeps what the caller's options
    // say.
    if (Settings.Parallax == 1) o.Chart.Paralaks_Detect = true;
    if (Settings.Parallax == 2) o.Chart.Paralaks_Detect = false;
    return o;
}

bool CalculatePhenomena(const PhenomenaSettings& Settings, const PhenomenaRange& Range,
                        const ChartComputeOptions& Options, PhenomenaResult& Result,
                        const std::atomic<bool>* Break, const WorkMonitor* Monitor, int Parts)
{
    Result.Clear();
    Result.Mode = std::clamp(Settings.Mode, 0, PhenomenaModeCount - 1);
    Result.Working = PhenomenaWorkingSet(Result.Mode, Settings.Chosen);
    const ChartComputeOptions options = PhenomenaOptions(Settings, Options);
    // Takes the parallax flag from the adjusted options, so the override must be applied before
    // the step is chosen.
    const double step = PhenomenaStep(Settings, Range.Intraday, options.Chart.Paralaks_Detect);
    const int kind = QuantityKind(Settings);
    bool complete = true;
    if (Result.Mode == PhenomenaMoonPosition || Result.Mode == PhenomenaPlanetaryHours) {
        BodyQueryContext context(options);
        const Scan scan{Settings, Range, context, step, Break, 0};
        if (Result.Mode == PhenomenaMoonPosition) {
            // A missing value empties the Moon's list, yet the call still returns true; only a
            // stop request makes it return false.
            if (!ScanMoon(scan, Result.Main)) Result.Main.Clear();
        } else {
            PlanetaryHours(Settings, Range, context, Result.Main);
        }
        complete = !scan.Broken();
    } else {
        std::vector<int> slots;
        for (int s = 0; s < PhenomenaBodyLists; ++s)
            if (Result.Working.test(static_cast<std::size_t>(s))) slots.push_back(s);
        // Every body's steps (those that start at or before T1) in runs of their own: a run starts from
        // the samples the whole scan takes there, so the joined runs are the scan in one piece.
        long steps = 0;
        // Counts with the same expression that gives the sample moments, so rounding cannot make
        // the two disagree. If T1 lies before T0 the count is 0, and the single run still samples
        // T0 and writes the opening items.
        while (Range.T0 + steps * step <= Range.T1)
            ++steps;
        // Fewer than 2048 steps stay in one run, 5000 steps make 4 runs of 1250, and 100000 steps
        // are held at 64 runs.
        const long runs = std::clamp<long>(steps / ScanRunSteps, 1, MaxScanRuns);
        struct Piece
        {
            std::array<TOrvuDoubleAndStringList, PhenomenaBodyLists> Lists;
            // Starts as false, so a run that returns early because it was stopped counts as failed
            // for every body.
            std::array<bool, PhenomenaBodyLists> Ok{};
        };
        std::vector<Piece> pieces(static_cast<std::size_t>(runs));
        RunItemsInParts(
            static_cast<int>(runs), Parts,
            [&](int run) {
                // Each run ends where the next begins, without gaps or overlap, even when the
                // division is uneven: 3073 steps in 3 runs split at 1024 and 2048.
                const long first = steps * run / runs, last = steps * (run + 1) / runs;
                // Every run builds its own context, so parallel runs share none.
                BodyQueryContext context(options);
                std::vector<std::array<double, PhenomenaBodyLists>> samples;
                Scan scan{Settings, Range, context, step, Break, kind};
                Piece& piece = pieces[static_cast<std::size_t>(run)];
                // Samples one step before the run for the stations and one at its end for the last
                // arc. Neighbouring runs compute the samples at their seam from the same formula.
                if (!SampleRun(scan, Result.Working, options, first - 1, last, samples)) return;
                scan.Samples = &samples;
                scan.SamplesBase = first - 1;
                for (const int slot : slots) {
                    TOrvuDoubleAndStringList& list = piece.Lists[static_cast<std::size_t>(slot)];
                    piece.Ok[static_cast<std::size_t>(slot)] =
                        Result.Mode == PhenomenaDirectRetrograde ? ScanStations(scan, slot, list, first, last)
                                                                 : ScanBody(scan, slot, list, first, last);
                }
            },
            [&](int Done) {
                if (Monitor && runs > 0) Monitor->Progress(double(Done) / double(runs));
            });
        for (const int slot : slots) {
            TOrvuDoubleAndStringList& list = Result.Bodies[static_cast<std::size_t>(slot)];
            bool ok = true;
            // Joining in run order keeps the times in sequence, whatever order the runs finished
            // in. The loop ends at the first failed run.
            for (long run = 0; run < runs && ok; ++run) {
                const Piece& piece = pieces[static_cast<std::size_t>(run)];
                ok = piece.Ok[static_cast<std::size_t>(slot)];
                const TOrvuDoubleAndStringList& part = piece.Lists[static_cast<std::size_t>(slot)];
                for (int i = 0; ok && i < part.Count(); ++i) {
                    const TDoubleAndString& item = part.GetItem(i);
                    // Passes through the duplicate check again, which catches a crossing that
                    // falls exactly on a seam and was found by both runs.
                    AddState(list, item.Text, item.Colour, item.Value);
                }
            }
            if (!ok) list.Clear();
        }
        // Read after the join, so a stop requested when the scans were already finished still
        // discards the result.
        complete = !(Break && Break->load());
    }
    if (!complete) {
        Result.Clear();
        return false;
    }
    // Reached only on success; it also reports the end for the Moon and the hours, which give no
    // progress before this.
    if (Monitor) Monitor->Progress(1.0);
    return true;
}

} // namespace qv
