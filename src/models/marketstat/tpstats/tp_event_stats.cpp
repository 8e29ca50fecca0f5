/*
 * Judges how well the turning points of a zigzag fall on the bars where astrological events hold.
 * Event tests are evaluated once into one bit set per event, the slow step; the statistics then
 * count tops and bottoms on set bits, derive control counts from the share of active bars and turn
 * the comparison into a status. The indicator and the list texts read that status, so the order is
 * bits, statistics, then indicator or text. Work is split over threads by giving each part results
 * or words that no other part writes, so no locks are used.
 */
#include "models/marketstat/tpstats/tp_event_stats.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/statistics/chi_square.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qv {

namespace {

// The red mark of the list boxes: character 1, then the colour.
const std::string RedMark = std::string(1, '\x01') + "255";

// Values at or above the marker count as missing, so a value need not equal it exactly.
bool Empty(double V)
{
    return V >= EmptyValue;
}

// Turns an index outside the vector into a missing value, so the neighbour reads at the ends of
// the zigzag need no bounds checks of their own.
double ZAt(const std::vector<double>& Z, int K)
{
    if (K < 0 || K >= static_cast<int>(Z.size())) return EmptyValue;
    return Z[static_cast<std::size_t>(K)];
}

// A term equal to the critical value already passes.
bool Reaches(int Observed, int Expected, double Critical)
{
    return ChiSquareTerm(Observed, Expected) >= Critical;
}

std::string Num(std::int32_t V)
{
    return std::to_string(V);
}

std::string Chi(int Observed, int Expected)
{
    return FloatToCompactText(false, ChiSquareTerm(Observed, Expected));
}

// Entries of one batch between two pumps: whole words for every part.
constexpr int BatchEntries = 64 * 256;

} // namespace

// Scales the turning points to the share of bars at which the event is active: 30 tops with 20 of
// 200 bars active give a control count of 3.
std::int32_t TurnControlCount(std::int32_t Count, std::int32_t Active, std::int32_t Bars)
{
    if (Bars <= 0) return 0;
    // The cast comes before the multiplication, so the product itself is 64 bits wide; casting the
    // result would be too late.
    const double q = static_cast<double>(static_cast<std::int64_t>(Count) * Active) / Bars;
    const double f = std::floor(q);
    double r = f;
    const double d = q - f;
    // An exact half moves up only from an odd floor: 5 x 3 / 10 = 1.5 becomes 2, while 5 x 5 / 10
    // = 2.5 stays 2.
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) r = f + 1;
    return static_cast<std::int32_t>(r);
}

bool TurnStatSignificant(int Status)
{
    return Status == TurnStatSignificantTop || Status == TurnStatSignificantBottom ||
           Status == TurnStatSignificantTurningPoints;
}

// Marks come out in ascending bar order. Both neighbours are needed, so bar 2 reads back to bar 1
// and bar L - 1 reads ahead to bar L; entry 0 is never used.
std::vector<TurnPointMark> TurningPointsOfZigzag(const std::vector<double>& Z, int L)
{
    std::vector<TurnPointMark> marks;
    for (int j = 2; j <= L - 1; ++j) {
        const double a = ZAt(Z, j - 1), b = ZAt(Z, j), c = ZAt(Z, j + 1);
        // Both differences have the same sign only at a peak or a trough: 1, 3, 2 gives 2 x 1 and
        // a top, 3, 1, 2 gives -2 x -1 and a bottom. A flat neighbour makes the product 0, so a
        // plateau yields no mark.
        if (Empty(a) || Empty(b) || Empty(c) || !((b - a) * (b - c) > 0)) continue;
        marks.push_back(TurnPointMark{j, b > a});
    }
    return marks;
}

TEventTurnStat EventTurnStatistics(const TOrvuBits& Bits, const std::vector<double>& Z, int L, int Mode,
                                   int MinSample, double Critical)
{
    return EventTurnStatistics(Bits, TurningPointsOfZigzag(Z, L), L, Mode, MinSample, Critical);
}

// The marks depend on the zigzag and L alone, so all parts share one read-only list instead of
// searching again for each event.
std::vector<TEventTurnStat> EventTurnStatistics(const std::vector<TOrvuHugeBits>& Bits,
                                                const std::vector<double>& Z, int L, int Mode, int MinSample,
                                                double Critical, int Parts)
{
    const std::vector<TurnPointMark> marks = TurningPointsOfZigzag(Z, L);
    std::vector<TEventTurnStat> stats(Bits.size());
    const int n = static_cast<int>(Bits.size());
    if (Parts <= 0) Parts = ParallelPartsAvailable();
    // The upper bound is at least 1 even without events, which keeps the clamp valid and leaves
    // one part with an empty range.
    Parts = std::clamp(Parts, 1, std::max(n, 1));
    RunParts(Parts, [&](int Part) {
        // Neighbouring parts share their boundary, so each index is handled exactly once: 10
        // events in 4 parts split at 0, 2, 5, 7 and 10. The records exist beforehand and every
        // part writes only its own.
        for (int i = n * Part / Parts; i < n * (Part + 1) / Parts; ++i)
            stats[static_cast<std::size_t>(i)] =
                EventTurnStatistics(Bits[static_cast<std::size_t>(i)], marks, L, Mode, MinSample, Critical);
    });
    return stats;
}

// Counts first, then control counts, then the status. An early return leaves the status at its
// initial 0, with the counts gathered so far still filled in.
TEventTurnStat EventTurnStatistics(const TOrvuBits& Bits, const std::vector<TurnPointMark>& Marks, int L,
                                   int Mode, int MinSample, double Critical)
{
    TEventTurnStat s;
    const auto bit = [&](int J) { return J >= 0 && J <= Bits.Size() && Bits.GetBit(J); };
    // The base of the control count is the same bar range that admits marks below; changing one
    // without the other would skew the expected numbers. L = 10 gives bars 2 to 9, a BarCount of
    // 8.
    for (int j = 2; j <= L - 1; ++j) {
        ++s.BarCount;
        if (bit(j)) ++s.ActiveCount;
    }
    for (const TurnPointMark& m : Marks) {
        if (m.Bar < 2 || m.Bar > L - 1) continue;
        const bool on = bit(m.Bar);
        if (m.Top) {
            // The side that the mode leaves out keeps zero counts, while the turning-point totals
            // further down grow in every mode.
            if (Mode == TurnTopBottom || Mode == TurnTopOnly || Mode == TurnPoints) {
                ++s.Tops;
                if (on) ++s.TopsAtEvent;
            }
        } else if (Mode == TurnTopBottom || Mode == TurnBottomOnly || Mode == TurnPoints) {
            ++s.Bottoms;
            if (on) ++s.BottomsAtEvent;
        }
        ++s.TurningPoints;
        if (on) ++s.TurningPointsAtEvent;
    }
    // An interval without bars has nothing to test: the event stays "NOT ACTIVE".
    if (s.BarCount == 0) return s;
    s.ExpectedTops = TurnControlCount(s.Tops, s.ActiveCount, s.BarCount);
    s.ExpectedBottoms = TurnControlCount(s.Bottoms, s.ActiveCount, s.BarCount);
    s.ExpectedTurningPoints = TurnControlCount(s.TurningPoints, s.ActiveCount, s.BarCount);

    // The sample must be strictly larger than MinSample: with 5, five hits are not tested and six
    // are. An unknown mode is never tested.
    bool tested = false;
    switch (Mode) {
    case TurnTopBottom:
        tested = s.TopsAtEvent > MinSample || s.BottomsAtEvent > MinSample;
        break;
    case TurnTopOnly:
        tested = s.TopsAtEvent > MinSample;
        break;
    case TurnBottomOnly:
        tested = s.BottomsAtEvent > MinSample;
        break;
    case TurnPoints:
        tested = s.TopsAtEvent + s.BottomsAtEvent > MinSample;
        break;
    default:
        break;
    }
    if (!tested) return s;
    switch (Mode) {
    case TurnTopBottom:
        // The larger side wins and equal counts go to the bottoms. Since at least one side
        // exceeded MinSample, the winner does too.
        s.Status = s.TopsAtEvent > s.BottomsAtEvent ? TurnStatTops : TurnStatBottoms;
        // Only this mode also asks for a count above its control; the other modes decide by the
        // chi-square term alone.
        if (s.Status == TurnStatTops && s.TopsAtEvent > s.ExpectedTops &&
            Reaches(s.TopsAtEvent, s.ExpectedTops, Critical))
            s.Status = TurnStatSignificantTop;
        else if (s.Status == TurnStatBottoms && s.BottomsAtEvent > s.ExpectedBottoms &&
                 Reaches(s.BottomsAtEvent, s.ExpectedBottoms, Critical))
            s.Status = TurnStatSignificantBottom;
        break;
    case TurnTopOnly:
        s.Status = Reaches(s.TopsAtEvent, s.ExpectedTops, Critical) ? TurnStatSignificantTop : TurnStatTops;
        break;
    case TurnBottomOnly:
        s.Status = Reaches(s.BottomsAtEvent, s.ExpectedBottoms, Critical) ? TurnStatSignificantBottom
                                                                          : TurnStatBottoms;
        break;
    // Only TurnPoints arrives here, because any other unlisted mode has left as not tested.
    default:
        s.Status = Reaches(s.TurningPointsAtEvent, s.ExpectedTurningPoints, Critical)
                       ? TurnStatSignificantTurningPoints
                       : TurnStatTurningPoints;
        break;
    }
    return s;
}

// The chi-square term is not kept in the record, so it is computed again here from the same two
// counts that set the status. The red mark has to close the text and goes on significant lines
// only.
std::string EventStatText(const TEventTurnStat& S)
{
    switch (S.Status) {
    case TurnStatTops:
        return "  TOPS " + Num(S.TopsAtEvent) + "  (CONTROL " + Num(S.ExpectedTops) + ")";
    case TurnStatBottoms:
        return "  BOTTOMS " + Num(S.BottomsAtEvent) + "  (CONTROL " + Num(S.ExpectedBottoms) + ")";
    case TurnStatSignificantTop:
        return "  STAT. SIGNIFICANT TOP " + Num(S.TopsAtEvent) + "  (CONTROL " + Num(S.ExpectedTops) +
               ")   ,CHI SQ: " + Chi(S.TopsAtEvent, S.ExpectedTops) + RedMark;
    case TurnStatSignificantBottom:
        return "  STAT. SIGNIFICANT BOTTOM " + Num(S.BottomsAtEvent) + "  (CONTROL " +
               Num(S.ExpectedBottoms) + ")   ,CHI SQ: " + Chi(S.BottomsAtEvent, S.ExpectedBottoms) + RedMark;
    case TurnStatTurningPoints:
        return "  TURNING POINTS " + Num(S.TurningPointsAtEvent) + "  CONTROL (" +
               Num(S.ExpectedTurningPoints) + ")";
    case TurnStatSignificantTurningPoints:
        return "  STAT. SIGNIFICANT TURNING POINTS " + Num(S.TurningPointsAtEvent) + " (CONTROL " +
               Num(S.ExpectedTurningPoints) +
               ")   ,CHI SQ: " + Chi(S.TurningPointsAtEvent, S.ExpectedTurningPoints) + RedMark;
    default:
        return "NOT ACTIVE";
    }
}

std::vector<double> TurnIndicator(const std::vector<TOrvuHugeBits>& Bits,
                                  const std::vector<TEventTurnStat>& Stats, int Mode, int Entries)
{
    // Entry 0 holds the empty marker; the resize adds zeros behind it, so votes can be summed
    // directly. With Entries at 1 or below the curve is that single entry.
    std::vector<double> curve(1, EmptyValue);
    if (Entries > 1) curve.resize(static_cast<std::size_t>(Entries), 0.0);
    // An event needs both its bits and its record, so a longer list is read only as far as the
    // shorter one reaches.
    const std::size_t n = std::min(Bits.size(), Stats.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int status = Stats[i].Status;
        double vote = 0;
        if (Mode == TurnTopBottom)
            vote = status == TurnStatSignificantTop ? 1 : status == TurnStatSignificantBottom ? -1 : 0;
        else if (Mode == TurnTopOnly)
            vote = status == TurnStatSignificantTop ? 1 : 0;
        else if (Mode == TurnBottomOnly)
            vote = status == TurnStatSignificantBottom ? 1 : 0;
        else
            vote = status == TurnStatSignificantTurningPoints ? 1 : 0;
        // Events without a vote are skipped before their bits are scanned. In mode 0 the others
        // can cancel: three significant tops and one significant bottom at an entry leave 2.
        if (vote == 0) continue;
        const int last = std::min(Entries - 1, Bits[i].Size());
        for (int j = 1; j <= last; ++j)
            if (Bits[i].GetBit(j)) curve[static_cast<std::size_t>(j)] += vote;
    }
    return curve;
}

// Parts collect the answers in plain 64-bit words first and the bit sets are filled afterwards, so
// safe concurrent writing does not depend on how a bit set stores its bits.
std::vector<TOrvuHugeBits> EvaluateTurnBits(int EventCount, int Entries, const TurnEntryTest& Holds,
                                            int Parts, const TurnPump& Pump)
{
    std::vector<TOrvuHugeBits> bits;
    bits.reserve(static_cast<std::size_t>(std::max(EventCount, 0)));
    for (int i = 0; i < EventCount; ++i)
        bits.emplace_back(std::max(Entries, 0) + 10);
    if (EventCount <= 0 || Entries <= 1) return bits;

    // Rounded up, so a last word that is only partly used still exists.
    const int words = (Entries + 63) / 64;
    std::vector<std::vector<std::uint64_t>> packed(
        static_cast<std::size_t>(EventCount), std::vector<std::uint64_t>(static_cast<std::size_t>(words)));
    if (Parts <= 0) Parts = ParallelPartsAvailable();
    Parts = std::max(Parts, 1);
    for (int first = 0; first < Entries; first += BatchEntries) {
        const int last = std::min(first + BatchEntries, Entries); // entries first .. last - 1
        // BatchEntries is a multiple of 64, so each batch starts on a word boundary. For 20000
        // entries the first batch covers words 0 to 255 and the second words 256 to 312.
        const int firstWord = first / 64, lastWord = (last + 63) / 64;
        const int batchWords = lastWord - firstWord;
        // No more parts than words, so every part owns at least one word.
        const int parts = std::min(Parts, batchWords);
        RunParts(parts, [&](int Part) {
            const int w0 = firstWord + batchWords * Part / parts,
                      w1 = firstWord + batchWords * (Part + 1) / parts;
            // Entry 0 is left out in the first word, and the last word stops at Entries rather
            // than at its own end.
            const int j0 = std::max(w0 * 64, 1), j1 = std::min(w1 * 64, Entries);
            for (int j = j0; j < j1; ++j)
                for (int i = 0; i < EventCount; ++i)
                    if (Holds(i, j))
                        packed[static_cast<std::size_t>(i)][static_cast<std::size_t>(j / 64)] |=
                            std::uint64_t{1} << (j % 64);
        });
        // Runs after the batch's parts. With 20000 entries the first call reports 82 and the
        // second 100.
        if (Pump)
            Pump(static_cast<int>(std::lround(100.0 * std::max(last - 2, 0) / std::max(Entries - 2, 1))));
    }
    // Every event's set is its own: the copy into them runs in parts over the events.
    const int copyParts = std::min(Parts, EventCount);
    RunParts(copyParts, [&](int Part) {
        for (int i = EventCount * Part / copyParts; i < EventCount * (Part + 1) / copyParts; ++i) {
            const auto& w = packed[static_cast<std::size_t>(i)];
            for (int k = 0; k < words; ++k) {
                std::uint64_t word = w[static_cast<std::size_t>(k)];
                while (word != 0) {
                    const int b = std::countr_zero(word);
                    // Clears the lowest set bit, so the loop runs once per set bit and not 64
                    // times. Bits 1 and 3 of word 2 become entries 129 and 131.
                    word &= word - 1;
                    bits[static_cast<std::size_t>(i)].SetBit(k * 64 + b, true);
                }
            }
        }
    });
    return bits;
}

// Everything shared by the tests is prepared before the parts start; the test itself only reads
// these locals, which outlive the evaluation.
std::vector<TOrvuHugeBits> EvaluateEventTurnBits(const TFindDynamic& Series, const TEvList& Events,
                                                 const TChartRecord& Reference, int Parts,
                                                 const TurnPump& Pump)
{
    const int entries = Series.TimeSet.BarTimes.Count();
    const int count = Events.Count();
    bool inParts = true;
    // One event that cannot run side by side puts the whole model into a single part, since each
    // part evaluates all events.
    for (int i = 0; i < count; ++i)
        inParts = inParts && EvaluatesInParts(Events.Item(i).Event);
    PrepareEvaluationPass();
    const EventSettings settings = ProgramEventSettings();
    const EvaluationPlace place = SeriesPlace(Series);
    // Each entry's grid bar, looked up once for every event.
    std::vector<int> bar(static_cast<std::size_t>(std::max(entries, 0)), -1);
    std::vector<double> moment(bar.size(), EmptyValue);
    for (int j = 1; j < entries; ++j) {
        const double t = Series.TimeSet.BarTimes.GetItem(j);
        // An entry without a moment keeps bar -1, and the test then answers false without calling
        // the evaluator.
        if (t >= EmptyValue) continue;
        moment[static_cast<std::size_t>(j)] = t;
        bar[static_cast<std::size_t>(j)] = Series.BarCount() > 0 ? Series.ScaleIndexOfT(t) : -1;
    }
    const TurnEntryTest holds = [&](int Event, int Entry) {
        const int idx = bar[static_cast<std::size_t>(Entry)];
        if (idx < 0) return false;
        return EvaluateAtBar(Series, Events.Item(Event).Event, idx + 1,
                             moment[static_cast<std::size_t>(Entry)], nullptr, nullptr, Reference,
                             std::nullopt, &settings, &place)
                   .Occurs != 0;
    };
    return EvaluateTurnBits(count, entries, holds, inParts ? Parts : 1, Pump);
}

} // namespace qv
