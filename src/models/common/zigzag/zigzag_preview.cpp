/*
 * Turns a bar history into a zigzag line, or a series derived from its turning points, together
 * with the figures shown beside it. CalcPreview runs the chain: it loads price fields into arrays
 * where a bar without a value holds E, computes the line, collects the turning points from it and
 * only then lets a mode overwrite the line. The remaining functions keep no state and serve the
 * scale, the magnified interval and the export. TurningPointsTsj works on a series handed to it,
 * using its own stricter test for a turning point.
 */
#include "models/common/zigzag/zigzag_preview.hpp"

#include "astro/chartbase/chart_base_record.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_place.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Has(double V)
{
    return V != E;
}

// Sizes the array to the history and empties it before loading, so a bar that LoadField leaves
// alone reads as empty and not as a leftover price.
void Load(const TTime_Set& S, int Kind, TTempArray& A)
{
    A.SetCount(S.Count());
    A.Fill(E);
    A.LoadField(S, Kind);
}

} // namespace

// Bars count from 1. The last turning point and the swing totals are reset first, because a run
// may find no turning points and only the High/Low branch passes Proportions on.
void CalcPreview(const TTime_Set& History, const ZigzagPreviewSettings& Z, ZigzagPreviewResult& R)
{
    R.LastTPTime = E;
    R.LastTPValue = E;
    R.LastTPKind = 0;
    const int n = History.Count();
    TTempArray times, source, smoothed, scratch;
    times.LoadBarTimes(History);
    Load(History, Z.PriceField, source);
    R.Proportions.Ratios.Clear();
    R.Proportions.DurationSum = 0;
    R.Proportions.DurationCount = 0;
    if (Z.HighLow) {
        TTempArray high, low;
        Load(History, 1, high);
        Load(History, 2, low);
        // The low array goes in before the high one, the reverse of the order in which they are
        // loaded.
        source.ZigzagHighLow(R.Output, low, high, times, smoothed, scratch, Z.Smoothing, Z.CriticalChange,
                             Z.WaveMeasure, Z.LastWavePercent, Z.Force, &R.Proportions);
    } else {
        // The confirmed walk of one series gathers no swings.
        source.Zigzag(R.Output, 0, Z.CriticalChange, Z.Smoothing, 1, times, smoothed, scratch, nullptr);
    }
    TTempArray& v = R.Output;

    // The turning points and their kinds, in one pass.
    std::vector<int> turns, kinds;
    {
        const std::vector<double> next = v.NextChangedValues();
        for (int i = 2; i <= v.Count() - 1; ++i) {
            const double z = v[i], before = v[i - 1], after = next[static_cast<std::size_t>(i)];
            // A turning point needs the previous bar and the next changed value on the same side
            // of z. On a flat stretch only the first bar can pass: with 1, 3, 3, 2 the first 3
            // gives (3 - 2) * (3 - 1) = 2, while the second has an equal bar before it and gives
            // 0.
            if (Has(z) && Has(before) && Has(after) && (z - after) * (z - before) > 0) {
                turns.push_back(i);
                kinds.push_back(z > after ? 1 : -1);
            }
        }
    }
    if (!turns.empty()) {
        const int last = turns.back();
        R.LastTPTime = History.Bar(last)->Time;
        R.LastTPValue = v[last];
        R.LastTPKind = kinds.back();
    }

    R.SwingsStart = n > 0 ? History.Bar(1)->Time : E;
    R.SwingsEnd = n > 0 ? History.Bar(n)->Time : E;
    // Counts back four from the end; with exactly four turning points this is the first of them,
    // index 0.
    if (turns.size() >= 4) R.SwingsStart = History.Bar(turns[turns.size() - 4])->Time;

    if (Z.Mode >= 1 && Z.Mode <= 10) {
        // The line is no longer needed here, since turns and kinds already hold what the modes
        // use. The output becomes a sparse series with 1 at tops, -1 at bottoms and empty
        // elsewhere.
        v.Fill(E);
        for (std::size_t k = 0; k < turns.size(); ++k)
            v[turns[k]] = kinds[k];
        int a = -1;
        // Fills the stretch between each turning point and the one before it. The mark at i is
        // read before the inner loop overwrites it, and a moves on to i only if the bar holds a
        // value afterwards. Bars before the first and after the last turning point stay empty.
        for (int i = 1; i <= v.Count(); ++i) {
            const double mark = v[i];
            if ((mark == 1 || mark == -1) && a >= 1)
                for (int j = a; j <= i; ++j)
                    v[j] =
                        ZigzagModeValue(History, a, i, Z.Mode, Z.Curvature, j, mark, -mark, Z.Interpolation);
            if (Has(v[i])) a = i;
        }
    }

    // Counted on the final output, so in modes 1 to 10 this is the number of turns of the mode
    // series and not of the zigzag line.
    R.Turnings = v.CountTurns();
    R.TurningsText = std::to_string(R.Turnings) + " turnings";
    R.TransactionLength.clear();
    // The count test prevents a division by zero. Dividing by 1/36525 turns Julian centuries into
    // days: a sum of 0.002 over 4 swings gives 0.0005, which is 18.2625 days.
    if (R.Proportions.DurationSum != E && R.Proportions.DurationCount != 0)
        R.TransactionLength = DurationToText(0, static_cast<long double>(R.Proportions.DurationSum) /
                                                    R.Proportions.DurationCount / (1.0L / 36525.0L));
}

const std::array<const char*, 4> ZigzagRangeNames = {"0% - 25%", "0% - 10%", "0% - 2% ", "0%- 0.5%"};

namespace {
constexpr std::array<double, 4> RangeScale = {1.0, 0.5, 0.1, 0.025};
// At these factors position 400 stands for 25, 10, 2 and 0.5 percent in ranges 0 to 3.
constexpr std::array<double, 4> ThumbScale = {16.0, 40.0, 200.0, 800.0};
} // namespace

int ZigzagRangeOf(double C)
{
    return C <= 0.25 ? 3 : C <= 1 ? 2 : C <= 5 ? 1 : 0;
}

// A change of 5 in range 1 gives 5 * 40 = 200. A change too small to reach position 1 is raised to
// 1, and a range outside 0..3 is taken as the nearest valid one.
int ZigzagThumbOf(int Range, double C)
{
    const double t = std::nearbyint(C * ThumbScale[static_cast<std::size_t>(std::clamp(Range, 0, 3))]);
    return static_cast<int>(std::clamp(t, 1.0, static_cast<double>(ZigzagScaleMax)));
}

double ZigzagChangeAt(int Range, int Position)
{
    return Position / 16.0 * RangeScale[static_cast<std::size_t>(std::clamp(Range, 0, 3))];
}

std::optional<ZigzagInterval> ZigzagBand(double T1, double T2, double First, double Last, double MinWidth)
{
    // Written as a negated comparison so that a NaN moment is refused too. The width is judged
    // before limiting, so the result can be narrower than MinWidth: with First 0 and Last 10, a
    // band from 12 to 8 becomes 8..10. First must not exceed Last, as std::clamp requires.
    if (!(std::fabs(T2 - T1) >= MinWidth)) return std::nullopt;
    return ZigzagInterval{std::clamp(std::min(T1, T2), First, Last),
                          std::clamp(std::max(T1, T2), First, Last)};
}

std::optional<ZigzagInterval> ZigzagSessionRun(const TTime_Set& H, int Bar)
{
    const int n = H.Count();
    if (Bar < 1 || Bar > n) return std::nullopt;
    // A bar beyond the end of SegmentNos counts as session 0, so a history without segment numbers
    // forms one single run.
    auto session = [&](int i) {
        return static_cast<std::size_t>(i) < H.SegmentNos.size() ? H.SegmentNos[static_cast<std::size_t>(i)]
                                                                 : 0;
    };
    const std::int32_t s = session(Bar);
    int a = Bar, b = Bar;
    while (a > 1 && session(a - 1) == s)
        --a;
    while (b < n && session(b + 1) == s)
        ++b;
    if (b - a + 1 < 5) return std::nullopt;
    return ZigzagInterval{H.Bar(a)->Time, H.Bar(b)->Time};
}

ZigzagInterval ZigzagZoomed(ZigzagZoom Button, ZigzagInterval Now, double First, double Last,
                            double BarPeriod)
{
    if (Button == ZigzagZoom::Whole) return {First, Last};
    // Each step is 6% of the current width: a width of 100 becomes 112 with Out and 88 with In,
    // while Right and Left move both ends by 6.
    const double w = Now.End - Now.Start, d = 0.06 * w;
    ZigzagInterval r = Now;
    switch (Button) {
    case ZigzagZoom::Out:
        r = {Now.Start - d, Now.End + d};
        break;
    case ZigzagZoom::In:
        r = {Now.Start + d, Now.End - d};
        break;
    case ZigzagZoom::Right:
        r = {Now.Start + d, Now.End + d};
        break;
    default:
        r = {Now.Start - d, Now.End - d};
        break;
    }
    // Both ends are limited separately, so a shift against the edge of the history shortens the
    // interval: 80..100 moved right with Last at 100 becomes 81.2..100.
    r.Start = std::clamp(r.Start, First, Last);
    r.End = std::clamp(r.End, First, Last);
    return r.End - r.Start >= 3 * BarPeriod ? r : Now;
}

std::string TurningPointsTsj(const TTempArray& v, const TTime_Set& History, int Choice, int LastBar,
                             const ChartComputeOptions& Options)
{
    DateTimePlaceRecord place;
    place.zone = DecimalToDms(History.DefaultOffset);
    place.latitude = History.Latitude;
    place.longitude = History.Longitude;
    place.height = 0;
    std::string data;
    // The loop reads v[i + 1], so it stops one bar before the shortest of the three limits.
    const int last = std::min({LastBar, v.Count(), History.Count()});
    for (int i = 2; i <= last - 1; ++i) {
        const double a = v[i - 1], z = v[i], b = v[i + 1];
        // Both direct neighbours must lie strictly on the same side, so a flat top such as 1, 3,
        // 3, 2 yields no record here, although CalcPreview can count it.
        if (!Has(a) || !Has(z) || !Has(b) || !((z - a) * (z - b) > 0)) continue;
        if (Choice == 1 && !(z > b)) continue;
        if (Choice == 2 && !(z < b)) continue;
        // Only the moment changes from record to record; zone, latitude and longitude were set
        // once before the loop.
        JCToLocalDateTime(place, History.Bar(i)->Time);
        TChartBaseRecord record;
        PackChartRecord(record, place);
        record.Name = TsjTurningPointNames[Choice == 1 || Choice == 2 ? Choice : 0];
        const TsjBytes bytes = ChartRecordToTsj(record, Options);
        data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return data;
}

// Only the last extension is exchanged: "wave.one.txt" becomes "wave.one.TSJ", and a name without
// an extension gains one.
std::filesystem::path TsjFileName(const std::filesystem::path& Chosen)
{
    std::filesystem::path p = Chosen;
    p.replace_extension(".TSJ");
    return p;
}

} // namespace qv
