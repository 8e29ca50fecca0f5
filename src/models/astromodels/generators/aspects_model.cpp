/*
 * Adds aspect events for the pairs of an object set, either in one batch with fixed orbs or pair
 * by pair with orbs derived from how fast each pair's angle changes. For the derived orbs,
 * MeanPairMotions samples charts at random moments, and AddAspectsModelEvents scales its means by
 * the wished duration. Both go through PairTakes, so exactly the pairs that were measured get
 * events. ParseAspectLags prepares the lags, which are handed on unchanged to each batch.
 */
#include "models/astromodels/generators/aspects_model.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"
#include "events/models/ev_list.hpp"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <tuple>

namespace qv {

namespace {

// Stands in the motion table for pairs that were not measured; it must not be scaled into an orb.
constexpr double EmptyField = 1e10;
constexpr double OneDay = 1.0 / 36525.0; // Julian centuries
constexpr int Moon = 1;
// Two separate numberings: the kinds choose a value of a computed chart, the coordinates go into
// the events. Heliocentric is 4 in one and 2 in the other, so they cannot be exchanged.
constexpr int KindGeo = 0;
constexpr int KindHelio = 4;
constexpr std::uint8_t CoordGeo = 0;
constexpr std::uint8_t CoordHelio = 2;

// from_chars does not accept a leading plus sign, so it is taken off first. The number must fill
// the word and fit 32 bits: "+5" gives 5, while "5x" and "3000000000" fail.
bool ParseWholeNumber(std::string_view Word, std::int32_t& Value)
{
    if (!Word.empty() && Word.front() == '+') Word.remove_prefix(1);
    if (Word.empty()) return false;
    const char* end = Word.data() + Word.size();
    const auto [ptr, ec] = std::from_chars(Word.data(), end, Value);
    return ec == std::errc() && ptr == end;
}

void AddBatch(TEvList& List, bool FrontBack, const TByteSet& A, const TByteSet& B, const TByteSet& Aspects,
              double Orb, double MoonOrb, std::uint8_t Coordinate, const std::vector<std::int32_t>& Lags)
{
    if (FrontBack)
        List.AddAspectEventsFrontBack(A, B, Aspects, Orb, MoonOrb, Coordinate, Lags);
    else
        List.AddAspectEvents(A, B, Aspects, Orb, MoonOrb, Coordinate, Lags);
}

// The Moon takes part in geocentric pairs only. The sampling and the event loop must use this same
// test, or an unmeasured pair would be given an orb of 1e10 times the longevity.
bool PairTakes(const TByteSet& Objects, int i, int j, int Kind)
{
    if (!Objects.test(static_cast<std::size_t>(i)) || !Objects.test(static_cast<std::size_t>(j)))
        return false;
    return Kind != KindHelio || (i != Moon && j != Moon);
}

// Lets a single pair go through AddBatch, which takes sets, so that each pair can have its own
// orb.
TByteSet One(int Slot)
{
    TByteSet s;
    s.set(static_cast<std::size_t>(Slot));
    return s;
}

} // namespace

// Returns the one shared set by reference, so a change made by one caller is seen by all later
// ones. AspectsModelSettings has its own default and does not read it.
TByteSet& AspectsModelObjectSet()
{
    static TByteSet set = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9});
    return set;
}

TByteSet& AspectsModelAspectSet()
{
    static TByteSet set = MakeByteSet({1, 2, 3, 4, 5});
    return set;
}

bool ParseAspectLags(std::string_view Text, std::vector<std::int32_t>& Lags, std::string& BadWord)
{
    // Both outputs are cleared first, so nothing is left from an earlier call. A text without
    // words succeeds with no lags; "1, 2;x" fails with lags 1 and 2 and the bad word "x".
    Lags.clear();
    BadWord.clear();
    const CharSet delims = MakeCharSet(" ,;");
    const int n = WordCountAnsi(Text, delims);
    for (int w = 1; w <= n; ++w) {
        const std::string word = ExtractWordAnsi(w, Text, delims);
        std::int32_t lag = 0;
        if (!ParseWholeNumber(word, lag)) {
            BadWord = word;
            return false;
        }
        Lags.push_back(lag);
    }
    return true;
}

// For each random moment, computes one chart there and one a day later, and averages how far each
// pair's angle moved between them.
bool MeanPairMotions(const TByteSet& Objects, int Kind, const TChartRecord& Base,
                     const ChartComputeOptions& Options, PairMotionTable& Means, const WorkMonitor& Monitor,
                     double ProgressFrom, double ProgressTo)
{
    constexpr int n = LongevityLastBody + 1;
    // Only entries with i < j are ever filled; the diagonal and the lower half keep 1e10.
    Means.assign(n, std::vector<double>(n, EmptyField));
    std::vector<std::vector<double>> sums(n, std::vector<double>(n, 0.0));
    std::vector<std::vector<int>> counts(n, std::vector<int>(n, 0));
    // Two private copies of the chart, with the object set flagged for computation.
    auto first = std::make_unique<TChartRecord>(Base);
    auto second = std::make_unique<TChartRecord>(Base);
    SetChartBodyFlags(*first, Objects, TByteSet{});
    SetChartBodyFlags(*second, Objects, TByteSet{});
    for (int k = 0; k < LongevitySamples; ++k) {
        // Both charts must share this one draw, as the second is meaningful only exactly one day
        // after the first.
        const double t = Random();
        first->T = t;
        second->T = t + OneDay;
        ChartCompute(*first, 1, Options);
        ChartCompute(*second, 1, Options);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (!PairTakes(Objects, i, j, Kind)) continue;
                const double a = AngleMod(360, ChartValue(*first, Kind, i) - ChartValue(*first, Kind, j));
                const double b = AngleMod(360, ChartValue(*second, Kind, i) - ChartValue(*second, Kind, j));
                // The absolute value counts a day on which the angle shrinks like one on which it
                // grows; with signed changes, direct and retrograde motion would cancel and the
                // mean come out too small.
                sums[i][j] += std::fabs(SignedAngleDifference(a, b));
                ++counts[i][j];
            }
        // Dividing by the last index makes the final sample land on ProgressTo: from 0.5 to 1,
        // sample 750 reports 0.75 and sample 1500 reports 1.
        Monitor.Progress(ProgressFrom + (ProgressTo - ProgressFrom) * k / (LongevitySamples - 1));
        // On a break the means are not yet worked out, so Means holds only 1e10.
        if (Monitor.BreakRequested()) return false;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (counts[i][j] > 0) Means[i][j] = sums[i][j] / counts[i][j];
    return true;
}

bool AddAspectsModelEvents(const AspectsModelSettings& Settings, const std::vector<std::int32_t>& Lags,
                           const TChartRecord& Base, const ChartComputeOptions& Options, TEvList& List,
                           const WorkMonitor& Monitor)
{
    const TByteSet& objects = Settings.Objects;
    // With fixed orbs every pair shares the same values, so the whole set can be matched with
    // itself in one call per coordinate.
    if (!Settings.AverageLongevity) {
        if (Settings.Geo)
            AddBatch(List, Settings.FrontBack, objects, objects, Settings.Aspects, Settings.Orb,
                     Settings.MoonOrb, CoordGeo, Lags);
        if (Settings.Helio)
            AddBatch(List, Settings.FrontBack, objects, objects, Settings.Aspects, Settings.Orb,
                     Settings.MoonOrb, CoordHelio, Lags);
        return true;
    }
    TEvList built;
    built.Clear();
    // Splits the progress range evenly: with both systems wanted, geo reports 0 to 0.5 and helio
    // 0.5 to 1. If neither is wanted, the loop skips both before it divides by runs.
    const int runs = (Settings.Geo ? 1 : 0) + (Settings.Helio ? 1 : 0);
    int run = 0;
    for (const auto& [wanted, kind, coordinate] :
         {std::tuple{Settings.Geo, KindGeo, CoordGeo}, std::tuple{Settings.Helio, KindHelio, CoordHelio}}) {
        if (!wanted) continue;
        PairMotionTable means;
        const double from = static_cast<double>(run) / runs;
        const double to = static_cast<double>(run + 1) / runs;
        ++run;
        if (!MeanPairMotions(objects, kind, Base, Options, means, Monitor, from, to)) return false;
        for (int i = 0; i <= LongevityLastBody; ++i)
            for (int j = i + 1; j <= LongevityLastBody; ++j) {
                if (!PairTakes(objects, i, j, kind)) continue;
                const double m = means[i][j];
                // Degrees a day times days gives degrees: a pair moving 0.5 degrees a day with a
                // longevity of 10 days gets an orb of 5 degrees.
                AddBatch(built, Settings.FrontBack, One(i), One(j), Settings.Aspects, m * Settings.Longevity,
                         m * Settings.MoonLongevity, coordinate, Lags);
            }
    }
    // Reached only when every wanted run has finished, so List never receives the events of just
    // one of two runs.
    List.AppendList(built);
    return true;
}

} // namespace qv
