/*
 * Searches for planetary lines that pass through enough turning points of the price, by trying
 * combinations of bodies, harmonics, scales and signs. Each search first builds a flat candidate
 * list; its order also fixes the order of the results. The candidates then go block by block to
 * parallel parts, where an evaluator calculates a line, tests its copies or its level against the
 * points, and hands the line over only if it passes. After each block the kept lines are put back
 * into candidate order and the progress callback may stop the run. The tests append to a line's
 * Intersections and TouchKinds, so both must be empty when a test begins.
 */
#include "models/ephemeris/linesearch/line_search.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Taken when the caller gives a block size of zero or less. The block is also the interval between
// two progress calls, so a larger one makes a stop request wait longer.
constexpr int DefaultBlockSize = 2048;

bool Usable(double v)
{
    return IsUsableValue(v);
}

// A worker's line made as new for the next candidate: the fields a fresh line starts with (its
// Values are rewritten by the calculation).
void ResetForReuse(TPlanetsLine& Line)
{
    // Rejected candidates leave their worker line in place, so what they wrote must go before the
    // next one. Intersections matter most here: the tests only append, and touches of an earlier
    // candidate would otherwise be reported with a later line.
    Line.ErrorText.clear();
    Line.StatusText.clear();
    BitSet4096Clear(Line.EnabledCopies);
    Line.FirstCopy = Line.LastCopy = 0;
    Line.Period = 0;
    Line.Shift = 0;
    Line.StartPoint = TStartPoint{};
    Line.TouchKinds = 0;
    Line.Intersections.clear();
    Line.SetVisible(true);
    Line.Color = 0;
}

// The candidates in blocks; within a block, contiguous runs of candidates per part, each part with a
// line of its own. Evaluate(candidate, worker line) gives the kept line (the worker moved out and a
// new one made) or nothing.
template <class Candidate, class Evaluate>
void RunInBlocks(TFindDynamic& Owner, const std::vector<Candidate>& Candidates, const Evaluate& Eval,
                 const LineSearchProgress& Progress, int BlockSize, int Parts, TLineSearchResult& Result)
{
    const int total = static_cast<int>(Candidates.size());
    const int block = BlockSize > 0 ? BlockSize : DefaultBlockSize;
    // Zero or a negative Parts means as many parts as are available; the outer max guarantees at
    // least one worker.
    const int parts = std::max(1, Parts > 0 ? Parts : ParallelPartsAvailable());
    std::vector<std::unique_ptr<TPlanetsLine>> workers(static_cast<std::size_t>(parts));
    for (auto& w : workers)
        w = std::make_unique<TPlanetsLine>(&Owner);
    // The kept lines of each part with their candidate numbers; the parts take every used-th
    // candidate, so that costly runs of candidates are shared out.
    std::vector<std::vector<std::pair<int, std::unique_ptr<TLineAbstract>>>> kept(
        static_cast<std::size_t>(parts));
    // Declared outside the loop so that its storage is reused from block to block.
    std::vector<std::pair<int, std::unique_ptr<TLineAbstract>>> merged;
    for (int from = 0; from < total; from += block) {
        const int to = std::min(total, from + block);
        // A short last block may hold fewer candidates than there are parts. Limiting the parts
        // keeps the stride below equal to the number of parts that really run.
        const int used = std::min(parts, to - from);
        // Part p touches only workers[p] and kept[p], so the parts need no lock among themselves.
        // The merge below reads all of kept and therefore relies on every part having finished
        // when RunParts returns.
        RunParts(used, [&](int p) {
            auto& worker = workers[static_cast<std::size_t>(p)];
            auto& mine = kept[static_cast<std::size_t>(p)];
            // The parts interleave: with from = 0, to = 10 and four parts, part 1 takes candidates
            // 1, 5 and 9. Together the parts cover each candidate of the block exactly once.
            for (int c = from + p; c < to; c += used) {
                std::unique_ptr<TLineAbstract> line;
                try {
                    // Eval gets the worker by reference because it may move the line out; it must
                    // then leave a new one behind for the next candidate. After an exception the
                    // handler replaces the worker, as it may be half calculated or already moved
                    // out.
                    line = Eval(Candidates[static_cast<std::size_t>(c)], worker);
                } catch (...) {
                    // A candidate that fails is skipped; it still counts as analysed.
                    worker = std::make_unique<TPlanetsLine>(&Owner);
                }
                if (line) mine.emplace_back(c, std::move(line));
            }
        });
        merged.clear();
        for (int p = 0; p < used; ++p) {
            auto& mine = kept[static_cast<std::size_t>(p)];
            for (auto& item : mine)
                merged.push_back(std::move(item));
            // Without this the emptied pointers of this block would be merged again with the next
            // one.
            mine.clear();
        }
        // Restores candidate order, which interleaving has broken up. The candidate numbers are
        // unique, so the order of the results does not depend on how many parts ran.
        std::sort(merged.begin(), merged.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& item : merged)
            Result.Lines.push_back(std::move(item.second));
        Result.Important += static_cast<int>(merged.size());
        // Counts by position, so rejected and failed candidates are included.
        Result.Analysed = to;
        // An empty callback means run to the end; a return value of true means stop. The lines of
        // the block just finished are already in the result, so a stopped search still returns
        // what it found.
        if (Progress && Progress(Result.Analysed, Result.Important, Result.Total)) {
            Result.Broken = true;
            return;
        }
    }
}

} // namespace

// Index 4 gives 1 and index 6 gives 100 price units per degree. An index outside 0..8 falls back
// to 1 instead of reaching ScaleFactor.
double SearchScaleOfIndex(int K)
{
    return K >= 0 && K <= 8 ? ScaleFactor(K) : 1.0;
}

// Bodies 0..9 and 30 have fixed colours; the rest share a cycle of nine, so bodies 10 and 19 are
// both red.
platform::TColor BodyColour(int Body)
{
    using platform::RGBColor;
    switch (Body) {
    case 0:
        return RGBColor(255, 173, 0);
    case 1:
        return RGBColor(0, 128, 128);
    case 2:
    case 30:
        return RGBColor(0, 255, 255);
    case 3:
        return RGBColor(0, 128, 0);
    case 4:
        return RGBColor(255, 0, 0);
    case 5:
        return RGBColor(0, 0, 255);
    case 6:
        return RGBColor(0, 0, 0);
    case 7:
        return RGBColor(255, 0, 255);
    case 8:
        return RGBColor(255, 255, 0);
    case 9:
        return RGBColor(128, 0, 0);
    default:
        break;
    }
    static constexpr platform::TColor cycle[] = {
        RGBColor(255, 0, 0),   RGBColor(0, 0, 255),   RGBColor(0, 255, 0),
        RGBColor(0, 255, 255), RGBColor(128, 0, 128), RGBColor(0, 128, 128),
        RGBColor(255, 255, 0), RGBColor(0, 128, 0),   RGBColor(0, 0, 0)};
    // The remainder of a negative number is negative in C++, hence the second step: body -3 gives
    // -13 % 9 = -4, then 5, a valid index.
    return cycle[((Body - 10) % 9 + 9) % 9];
}

// Harmonics 1 and 3 give "H: 1;3;", and an empty set gives just "H: ". Members outside 1..50 are
// not shown, the same range the candidate lists walk.
std::string ShowHarmonics(const TByteSet& Harmonics)
{
    std::string t = "H: ";
    for (int h = 1; h <= 50; ++h)
        if (Harmonics.test(static_cast<std::size_t>(h))) t += std::to_string(h) + ";";
    return t;
}

// The price is written in the format of slot 3 and followed by the date and time of the point's
// bar. The bar index goes to TOfIndex unchecked here, so pass a point that has a bar.
std::string PointText(const TFindDynamic& Owner, const TPointInfo& Point)
{
    const TTime_Set& s = Owner.TimeSet;
    return FormatFloatText(s.SlotFormat(3), Point.Price) + "$  " +
           s.DateTimeTextFull(0, true, false, false, false, Owner.TOfIndex(Point.Bar));
}

// The numbers are indexes into CoordinateNames. Their fixed order becomes the outermost order of
// the candidates and so of the found lines.
std::vector<int> SearchCoordinates(const TLineSearchSettings& S)
{
    std::vector<int> kinds;
    if (S.Geo) kinds.push_back(0);
    if (S.Helio) kinds.push_back(1);
    if (S.Declination) kinds.push_back(3);
    if (S.Sidereal) kinds.push_back(6);
    return kinds;
}

// The number of candidates is a product of all choices and grows fast. One body pair in one
// coordinate gives 18 candidates for harmonic 1 (nine scales, two signs) and 36 for a higher
// harmonic, which has two modes; with Subharmonics on, the higher harmonic gives 54.
std::vector<TTransitCandidate> TransitCandidates(const TLineSearchSettings& S)
{
    std::vector<TTransitCandidate> out;
    if (!S.UseTransit) return out;
    const int maxDensity = S.Subharmonics ? 1 : 0;
    // Body 1 is left out for the heliocentric coordinate, while body 0 is allowed here but not in
    // the natal list.
    auto helio = [](int b) { return b == 0 || (b >= 2 && b <= 14); };
    for (int c : SearchCoordinates(S))
        for (int b1 = 0; b1 < 40; ++b1)
            for (int b2 = b1; b2 < 40; ++b2) {
                // As b2 starts at b1, a pair comes up once, never also in reverse, and a body is
                // paired with itself too.
                if (!S.TransitBodies.test(static_cast<std::size_t>(b1)) ||
                    !S.TransitBodies.test(static_cast<std::size_t>(b2)))
                    continue;
                if (c == 1 && !(helio(b1) && helio(b2))) continue;
                if (c == 3 && !(b1 < 15 && b2 < 15)) continue;
                // Coordinate 6 takes no pairs of different bodies, only a body with itself.
                if (c == 6 && b1 != b2) continue;
                for (int h = 1; h <= 50; ++h) {
                    if (!S.Harmonics.test(static_cast<std::size_t>(h))) continue;
                    for (int m = 0; m <= (h > 1 ? 1 : 0); ++m)
                        for (int s = 0; s <= 8; ++s)
                            for (int d = 0; d <= maxDensity; ++d) {
                                // Density mode 1 is combined only with harmonics above 1 in
                                // harmonic mode 0.
                                if (d == 1 && (h == 1 || m == 1)) continue;
                                for (int sign : {-1, 1}) {
                                    TTransitCandidate t;
                                    t.Coordinate = static_cast<std::uint8_t>(c);
                                    t.Body1 = static_cast<std::uint8_t>(b1),
                                    t.Body2 = static_cast<std::uint8_t>(b2);
                                    t.Harmonic = static_cast<std::uint8_t>(h);
                                    t.HarmonicMode = static_cast<std::uint8_t>(m);
                                    t.ScaleIndex = static_cast<std::uint8_t>(s);
                                    t.DensityMode = static_cast<std::uint8_t>(d);
                                    t.Sign = static_cast<std::int8_t>(sign);
                                    out.push_back(t);
                                }
                            }
                }
            }
    return out;
}

// Natal candidates have no harmonic mode, density or sign: a combination of coordinate, entry and
// harmonic gives nine, one per scale. An entry listed twice gives separate candidates, since Entry
// also picks the colour later.
std::vector<TNatalCandidate> NatalCandidates(const TLineSearchSettings& S)
{
    std::vector<TNatalCandidate> out;
    if (!S.UseNatal) return out;
    for (int c : SearchCoordinates(S)) {
        if (c != 0 && c != 1) continue; // a natal level exists only for "Geo" and "Helio"
        for (std::size_t i = 0; i < S.NatalEntries.size(); ++i) {
            const int body = S.NatalEntries[i];
            // The range is checked before the cast, so a negative entry cannot turn into a huge
            // index for the set.
            if (body < 0 || body > 255 || !S.NatalBodies.test(static_cast<std::size_t>(body))) continue;
            for (int h = 1; h <= 50; ++h) {
                if (!S.Harmonics.test(static_cast<std::size_t>(h))) continue;
                for (int s = 0; s <= 8; ++s) {
                    // Stricter than the transit rule: body 0 has no heliocentric natal candidate.
                    if (c == 1 && !(body >= 2 && body <= 14)) continue;
                    TNatalCandidate n;
                    n.Coordinate = static_cast<std::uint8_t>(c);
                    n.Entry = static_cast<std::uint8_t>(i);
                    n.Body = static_cast<std::uint8_t>(body);
                    n.Harmonic = static_cast<std::uint8_t>(h);
                    n.ScaleIndex = static_cast<std::uint8_t>(s);
                    out.push_back(n);
                }
            }
        }
    }
    return out;
}

// The start point must stay first, because TestTransitLine recognises it by index 0 alone. It gets
// direction 0 and so counts as neither a peak nor a trough.
std::vector<TPointInfo> WorkingPoints(const TLineSearchSettings& S, const std::vector<TPointInfo>& Active)
{
    std::vector<TPointInfo> points;
    if (S.Start.Bar != -1) points.push_back({S.Start.Bar, 0, S.Start.Price});
    points.insert(points.end(), Active.begin(), Active.end());
    return points;
}

namespace {

// Hits of one copy or level, split by the direction of the point. Direction 0, which the start
// point has, goes to Others.
struct Counts
{
    int Tops = 0, Bottoms = 0, Others = 0;
    void Add(std::int8_t Direction)
    {
        if (Direction > 0)
            ++Tops;
        else if (Direction < 0)
            ++Bottoms;
        else
            ++Others;
    }
};

// Each kind has to reach MinHits by itself; hits of different kinds are not added up. With MinHits
// 3, four tops, one bottom and three others give TouchesTops | TouchesUserPoints, that is 5.
std::uint8_t TouchKindsOf(const Counts& C, int MinHits)
{
    std::uint8_t k = 0;
    if (C.Tops >= MinHits) k |= TouchesTops;
    if (C.Bottoms >= MinHits) k |= TouchesBottoms;
    if (C.Others >= MinHits) k |= TouchesUserPoints;
    return k;
}

// The tolerance is a share of the price: at price 200 and accuracy 0.01 a value of 201.5 touches
// and 203 does not. The comparison is strict, so a price of 0 touches nothing, and an empty value
// is refused before the subtraction.
bool Within(double Price, double Value, double Accuracy)
{
    return Usable(Value) && std::fabs(Price - Value) < std::fabs(Price) * Accuracy;
}

} // namespace

// Needs a calculated line, since it walks FirstCopy..LastCopy and reads the copy prices. Each copy
// is judged alone; the line is kept if at least one copy passes, and only passing copies add
// intersections.
bool TestTransitLine(TPlanetsLine& Line, const std::vector<TPointInfo>& Points, bool StartPresent,
                     const TLineSearchSettings& S)
{
    const int n = Line.BarCount();
    bool important = false;
    // The 64-bit counter can step past LastCopy even when that is the largest 32-bit value.
    for (std::int64_t k = Line.FirstCopy; k <= Line.LastCopy; ++k) {
        Counts c;
        for (std::size_t p = 0; p < Points.size(); ++p) {
            const TPointInfo& pt = Points[p];
            const bool valid = pt.Bar >= 1 && pt.Bar <= n;
            // Only points inside FitFirst..FitLast count towards MinHits. A start point outside
            // that range is no hit either and drops the copy.
            const bool hit = valid && pt.Bar >= S.FitFirst && pt.Bar <= S.FitLast &&
                             Within(pt.Price, Line.CopyValue(pt.Bar, static_cast<int>(k)), S.TransitAccuracy);
            // A copy that misses the start point is given up at once. Nothing has been counted at
            // index 0, so with MinHits of 1 or more the check below rejects it.
            if (!hit && p == 0 && StartPresent) {
                c = Counts{};
                break;
            }
            if (hit) c.Add(pt.Direction);
        }
        if (c.Tops < S.MinHits && c.Bottoms < S.MinHits && c.Others < S.MinHits) continue;
        // The second pass leaves out the fit range. If three tops inside it qualify a copy and a
        // fourth matching point lies after FitLast, all four are recorded as intersections.
        for (const TPointInfo& pt : Points)
            if (pt.Bar >= 1 && pt.Bar <= n &&
                Within(pt.Price, Line.CopyValue(pt.Bar, static_cast<int>(k)), S.TransitAccuracy))
                Line.Intersections.push_back({static_cast<std::int32_t>(k), pt.Bar, pt.Direction});
        Line.TouchKinds |= TouchKindsOf(c, S.MinHits);
        important = true;
    }
    return important;
}

// A natal line has one price level for all bars, so there are no copies to walk. Missing the start
// point does not reject the line; that point merely counts as one of the others.
bool TestNatalLine(TLineNatal& Line, const std::vector<TPointInfo>& Points, const TLineSearchSettings& S)
{
    const double level = Line.Level();
    const int n = Line.BarCount();
    Counts c;
    for (const TPointInfo& pt : Points)
        if (pt.Bar >= 1 && pt.Bar <= n && pt.Bar >= S.FitFirst && pt.Bar <= S.FitLast &&
            Within(pt.Price, level, S.NatalAccuracy))
            c.Add(pt.Direction);
    if (c.Tops < S.MinHits && c.Bottoms < S.MinHits && c.Others < S.MinHits) return false;
    for (std::size_t p = 0; p < Points.size(); ++p) {
        const TPointInfo& pt = Points[p];
        // Records matches over all bars, not just the fit range. The stored index refers to the
        // working list, where a start point, if present, is number 0.
        if (pt.Bar >= 1 && pt.Bar <= n && Within(pt.Price, level, S.NatalAccuracy))
            Line.Intersections.push_back({static_cast<std::int32_t>(p), pt.Bar, pt.Direction});
    }
    Line.TouchKinds |= TouchKindsOf(c, S.MinHits);
    return true;
}

// Transit candidates run first, then natal ones, and the result lists the lines in that order.
// Total covers both from the beginning, so the callback sees one continuous count.
TLineSearchResult RunLineSearch(TFindDynamic& Owner, const std::vector<TPointInfo>& Active,
                                const TLineSearchSettings& S, const LineSearchProgress& Progress,
                                int BlockSize, int Parts)
{
    TLineSearchResult result;
    const std::vector<TPointInfo> points = WorkingPoints(S, Active);
    const bool startPresent = S.Start.Bar != -1;
    const std::vector<TTransitCandidate> transit = TransitCandidates(S);
    const std::vector<TNatalCandidate> natal = NatalCandidates(S);
    result.Total = static_cast<int>(transit.size() + natal.size());
    const TStartPoint start = S.Start;
    auto evalTransit = [&](const TTransitCandidate& t,
                           std::unique_ptr<TPlanetsLine>& worker) -> std::unique_ptr<TLineAbstract> {
        TPlanetsLine& line = *worker;
        ResetForReuse(line);
        TPlanetsLineDefinition d;
        d.Chart1 = d.Chart2 = 1, d.Body1 = t.Body1, d.Body2 = t.Body2;
        d.PriceLow = S.PriceLow, d.PriceHigh = S.PriceHigh;
        d.Coordinate = t.Coordinate, d.Derivative = 0, d.Harmonic = t.Harmonic,
        d.HarmonicMode = t.HarmonicMode;
        d.Scale = SearchScaleOfIndex(t.ScaleIndex), d.DensityMode = t.DensityMode, d.Sign = t.Sign;
        d.ScaleIndex = t.ScaleIndex;
        // The start point is passed even without a bar; Bar -1 is its mark for none.
        line.Calculate(d, &start);
        line.TouchKinds = 0;
        // A line with an error text is never kept (and has more copies than the test should walk).
        if (!line.ErrorText.empty()) return nullptr;
        if (!TestTransitLine(line, points, startPresent, S)) return nullptr;
        // The kept line is handed over without copying its values, and a new worker takes its
        // place. Rejected candidates skip both, so a line is allocated only after a success.
        std::unique_ptr<TLineAbstract> keep = std::move(worker);
        worker = std::make_unique<TPlanetsLine>(&Owner);
        return keep;
    };
    RunInBlocks(Owner, transit, evalTransit, Progress, BlockSize, Parts, result);
    // A stop during the transit pass skips the natal pass as well.
    if (result.Broken) return result;
    const int transitAnalysed = result.Analysed;
    // RunInBlocks counts Analysed from the start of its own list, so the natal pass needs a
    // separate result. Sharing one would overwrite the transit count.
    TLineSearchResult natalPart;
    natalPart.Total = result.Total;
    auto evalNatal = [&](const TNatalCandidate& c,
                         std::unique_ptr<TPlanetsLine>&) -> std::unique_ptr<TLineAbstract> {
        const platform::TColor colour =
            c.Entry < S.NatalColours.size() ? S.NatalColours[c.Entry] : BodyColour(c.Body);
        // The shared worker is not used here, as it is a TPlanetsLine; each natal candidate gets
        // its own line, already with its final colour.
        auto line = std::make_unique<TLineNatal>(&Owner, c.Body, SearchScaleOfIndex(c.ScaleIndex), c.Harmonic,
                                                 colour, c.Coordinate);
        line->ScaleIndex = c.ScaleIndex;
        line->Harmonic = c.Harmonic;
        if (!TestNatalLine(*line, points, S)) return nullptr;
        return line;
    };
    // Shifts the natal counts behind the transit ones: after 1000 transit candidates, a natal
    // block of 2048 is reported as 3048. Without a callback it yields false and the run goes on.
    const LineSearchProgress natalProgress = [&](int Analysed, int Important, int Total) {
        return Progress && Progress(transitAnalysed + Analysed, result.Important + Important, Total);
    };
    RunInBlocks(Owner, natal, evalNatal, natalProgress, BlockSize, Parts, natalPart);
    // Also done after a stop, so natal lines found before it are kept.
    for (auto& line : natalPart.Lines)
        result.Lines.push_back(std::move(line));
    result.Analysed = transitAnalysed + natalPart.Analysed;
    result.Important += natalPart.Important;
    result.Broken = natalPart.Broken;
    return result;
}

// ---- the optimization ----

std::vector<TPointInfo> WaveTurningPoints(const TFindDynamic& Owner, const std::vector<double>& Wave,
                                          const std::vector<double>& BarTimes)
{
    std::vector<TPointInfo> points;
    // Slot 0 is not read and n is the last index present in both arrays. Empty input gives n = -1
    // and no points.
    const int n = static_cast<int>(std::min(Wave.size(), BarTimes.size())) - 1;
    for (int i = 2; i <= n - 1; ++i) {
        const double a = Wave[static_cast<std::size_t>(i - 1)], w = Wave[static_cast<std::size_t>(i)],
                     b = Wave[static_cast<std::size_t>(i + 1)];
        if (!Usable(a) || !Usable(w) || !Usable(b)) continue;
        // The product is positive only when both neighbours lie on the same side. For 3, 5, 4 it
        // is 2 * 1, a peak; for 3, 5, 5 it is 0, so a flat top yields no point.
        if (!((w - a) * (w - b) > 0)) continue;
        TPointInfo p;
        const double t = BarTimes[static_cast<std::size_t>(i)];
        // A point without a usable time is kept with bar -1, and TouchTest later passes over it.
        p.Bar = Usable(t) ? Owner.IndexOfT(t) : -1;
        p.Direction = w > b ? 1 : -1;
        // The price of the point is the wave's own value, not a price read from the bar.
        p.Price = w;
        points.push_back(p);
    }
    return points;
}

// Works on bodies 0..14, which make 120 pairs including each body with itself. With MaxMultiply 3
// a pair has 18 + 36 + 36 = 90 candidates, so the list holds 10800.
std::vector<TTransitCandidate> OptimizationCandidates(const TOptimizationSettings& S)
{
    std::vector<TTransitCandidate> out;
    for (int b1 = 0; b1 <= 14; ++b1)
        for (int b2 = b1; b2 <= 14; ++b2)
            for (int h = 1; h <= S.MaxMultiply; ++h)
                for (int m = 0; m <= (h > 1 ? 1 : 0); ++m)
                    for (int s = 0; s <= 8; ++s)
                        for (int sign : {-1, 1}) {
                            TTransitCandidate t;
                            t.Body1 = static_cast<std::uint8_t>(b1), t.Body2 = static_cast<std::uint8_t>(b2);
                            // The field is one byte; without the limit 256 would wrap to 0.
                            t.Harmonic = static_cast<std::uint8_t>(std::min(h, 255));
                            t.HarmonicMode = static_cast<std::uint8_t>(m);
                            t.ScaleIndex = static_cast<std::uint8_t>(s);
                            t.Sign = static_cast<std::int8_t>(sign);
                            out.push_back(t);
                        }
    return out;
}

// Finds the touching copies from each point instead of testing every copy against every point.
// There is no start point or fit range, and only tops or bottoms can qualify a copy.
bool TouchTest(TPlanetsLine& Line, const std::vector<TPointInfo>& Points, const TOptimizationSettings& S)
{
    const int n = Line.BarCount();
    const std::int64_t first = Line.FirstCopy, last = Line.LastCopy;
    // The (copy, point) pairs within the tolerance, copies ascending and points in order within a copy.
    std::vector<std::pair<std::int64_t, int>> touches;
    const double period = Line.Period;
    for (std::size_t p = 0; p < Points.size(); ++p) {
        const TPointInfo& pt = Points[p];
        if (pt.Bar < 1 || pt.Bar > n) continue;
        const double v = Line.Values.GetValue(pt.Bar);
        if (!Usable(v)) continue;
        // Without a positive period the copy number cannot be worked out from the price, so all
        // copies are tested.
        std::int64_t lo = first, hi = last;
        if (period > 0) {
            // Only the copies near the point can touch it; one copy more on each side covers the
            // rounding, and every pair is still decided by the same comparison.
            const double tol = std::fabs(pt.Price) * S.Error;
            // Solves v + k * period + Shift = Price for k, at both edges of the tolerance. With
            // price 82, v 10, Shift 0, period 36 and error 0.01 the bounds are 0 and 4, and only
            // copy 2, at exactly 82, passes the comparison.
            const double a = std::floor((pt.Price - v - Line.Shift - tol) / period) - 1;
            const double b = std::ceil((pt.Price - v - Line.Shift + tol) / period) + 1;
            // Written as negated comparisons so that a bound that is not a number skips the point
            // too. Below, the bounds are clamped while still doubles, because converting one too
            // large for the integer type would be undefined.
            if (!(a <= static_cast<double>(last)) || !(b >= static_cast<double>(first))) continue;
            lo = std::max(first, static_cast<std::int64_t>(std::max(a, static_cast<double>(first))));
            hi = std::min(last, static_cast<std::int64_t>(std::min(b, static_cast<double>(last))));
        }
        for (std::int64_t k = lo; k <= hi; ++k)
            if (Within(pt.Price, v + static_cast<double>(k) * period + Line.Shift, S.Error))
                touches.emplace_back(k, static_cast<int>(p));
    }
    // The touches were collected point by point; sorting by copy makes each copy one run. The sort
    // has to be stable to keep the points in order within a copy.
    std::stable_sort(touches.begin(), touches.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    bool any = false;
    for (std::size_t g = 0; g < touches.size();) {
        std::size_t e = g;
        Counts c;
        while (e < touches.size() && touches[e].first == touches[g].first)
            c.Add(Points[static_cast<std::size_t>(touches[e++].second)].Direction);
        if (c.Tops >= S.MinTouch || c.Bottoms >= S.MinTouch) {
            // Once tops or bottoms qualify the copy, all its touches are recorded, including those
            // of the other direction.
            for (std::size_t t = g; t < e; ++t) {
                const TPointInfo& pt = Points[static_cast<std::size_t>(touches[t].second)];
                Line.Intersections.push_back(
                    {static_cast<std::int32_t>(touches[t].first), pt.Bar, pt.Direction});
            }
            if (c.Tops >= S.MinTouch) Line.TouchKinds |= TouchesTops;
            if (c.Bottoms >= S.MinTouch) Line.TouchKinds |= TouchesBottoms;
            any = true;
        }
        g = e;
    }
    return any;
}

TLineSearchResult RunLinesOptimization(TFindDynamic& Owner, const std::vector<TPointInfo>& Points,
                                       const TOptimizationSettings& S, const LineSearchProgress& Progress,
                                       int BlockSize, int Parts)
{
    TLineSearchResult result;
    const std::vector<TTransitCandidate> candidates = OptimizationCandidates(S);
    result.Total = static_cast<int>(candidates.size());
    auto eval = [&](const TTransitCandidate& t,
                    std::unique_ptr<TPlanetsLine>& worker) -> std::unique_ptr<TLineAbstract> {
        TPlanetsLine& line = *worker;
        ResetForReuse(line);
        TPlanetsLineDefinition d;
        d.Chart1 = d.Chart2 = 1, d.Body1 = t.Body1, d.Body2 = t.Body2;
        d.PriceLow = S.PriceLow, d.PriceHigh = S.PriceHigh;
        d.Coordinate = 0, d.Derivative = 0, d.DensityMode = 0;
        d.Harmonic = t.Harmonic, d.HarmonicMode = t.HarmonicMode, d.ScaleIndex = t.ScaleIndex;
        d.Scale = ScaleFactor(t.ScaleIndex), d.Sign = t.Sign;
        // No start point is given, so nothing anchors the line to a bar chosen by the user.
        line.Calculate(d, nullptr);
        line.TouchKinds = 0;
        if (!TouchTest(line, Points, S)) return nullptr;
        std::unique_ptr<TLineAbstract> keep = std::move(worker);
        worker = std::make_unique<TPlanetsLine>(&Owner);
        return keep;
    };
    RunInBlocks(Owner, candidates, eval, Progress, BlockSize, Parts, result);
    return result;
}

std::unique_ptr<TPlanetsLine> CloneWithIntersectedCopies(const TPlanetsLine& Line)
{
    auto clone = Line.CreateCopy();
    // Intersections hold absolute copy numbers and the switches count from FirstCopy: copy 7 with
    // FirstCopy 5 sets bit 2. Several intersections on one copy set the same bit, and a line
    // without intersections gives a clone with all copies off.
    BitSet4096Clear(clone->EnabledCopies);
    for (const TIntersect& x : Line.Intersections)
        BitSet4096Include(clone->EnabledCopies, static_cast<std::int64_t>(x.Copy) - Line.FirstCopy);
    return clone;
}

} // namespace qv
