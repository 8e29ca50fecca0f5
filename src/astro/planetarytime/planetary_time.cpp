/*
 * Loads a metrics file into memory and answers two opposite questions from it: the angle of a pair
 * at a moment, and the moments at which a pair reaches an angle. Bodies 0 to 9 come from the
 * stored tables, while the ascendant and the midheaven are computed for the place and moment
 * asked. Public queries load the default file on demand, and a failed load is remembered so that
 * it is not repeated at each call. Time searches look for a step of the table whose two angles
 * enclose the level, then interpolate inside that step. Moments are in Julian centuries, periods
 * in days.
 */
#include "astro/planetarytime/planetary_time.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/notify/form_messages.hpp"
#include "core/notify/modal_work.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

namespace {

// These two numbers follow the tabulated bodies 0 to 9 and have no records. Their angles need a
// place as well as a moment.
constexpr int kAscendant = 10;
constexpr int kMidheaven = 11;

bool Tabulated(int b)
{
    return b >= 0 && b < MetricBodyCount;
}
bool PlaceBody(int b)
{
    return b == kAscendant || b == kMidheaven;
}

// Trunc(|x| x 10,000) in extended precision, as the file names have always been formed.
std::string TenThousandths(double x)
{
    // A latitude of 51.5 gives "515000". The sign is lost here, so the caller appends a letter for
    // it, and places that agree in the first four decimals share a name.
    return std::to_string(static_cast<long long>(std::fabs(static_cast<long double>(x)) * 10000.0L));
}

// The crossing of Level between the angles at k and k + 1: one of them at or on one side of the
// level and the other strictly on the other side, so that an angle exactly at the level counts once.
bool Crosses(const std::vector<double>& a, std::int64_t k, double level)
{
    // For angles 9, 10, 11 and level 10 the step 9 to 10 fails and 10 to 11 counts. For 9, 10, 9
    // just the second step counts. Two equal angles do not cross at all, so a crossing guarantees
    // that the straight line through both has a slope. The empty value must be ruled out first, or
    // 1e10 would seem to lie above any level.
    const double lo = a[static_cast<std::size_t>(k)], hi = a[static_cast<std::size_t>(k + 1)];
    if (IsEmptyValue(lo) || IsEmptyValue(hi)) return false;
    return (lo <= level && level < hi) || (lo >= level && level > hi);
}

// One scan of a level over the grid indices of a record (crossings between k and k + 1).
struct LevelScan
{
    // Both are references, so a scan must not outlive the record or the grid it was made from.
    const TPlanetaryMetric& metric;
    const TMetricsGrid& grid;
    std::int64_t lo, hi; // the indices k that may be tested

    // The moment of the crossing between k and k + 1: inverse quadratic interpolation through k,
    // k + 1, k + 2, or the straight line through k and k + 1 where the parabola gives no moment
    // inside the step.
    double Moment(std::int64_t k, double level) const
    {
        // Here the angle is the argument and the moment the result. Call it after Crosses has
        // confirmed the step. Close to a turn the parabola through three angles can bend out of
        // the step, and the line through the two enclosing angles then gives a moment within it.
        const auto& a = metric.Angle;
        const auto i = static_cast<std::size_t>(k);
        const long double m0 = grid.MomentOf(k), m1 = grid.MomentOf(k + 1);
        long double t = EmptyValue;
        if (i + 2 < a.size() && !IsEmptyValue(a[i + 2]))
            t = QuadraticInterpolate(m0, m1, grid.MomentOf(k + 2), a[i], a[i + 1], a[i + 2], level);
        if (t == EmptyValue || !(t >= m0 && t <= m1)) t = LinearInterp(m0, m1, a[i], a[i + 1], level);
        return static_cast<double>(t);
    }
};

} // namespace

// The builder and the loader both form the name here, so a change to it makes existing files
// unfindable. Mode 0 ignores place and options.
std::string MetricsFileName(int Mode, double Longitude, double Latitude, const TChartOptions& Options)
{
    if (Mode != 1 || !LocalMetricsEnabled) return "Metrics_qv_v7.dat";
    // With both options on, latitude 51.5 and longitude -0.125 the result is
    // "1_1_515000N_1250W_V1_v7.dat". With Paralaks_Detect off the place is left out, so one file
    // serves all places. Zero counts as N and E.
    std::string name = Options.Paralaks_Detect ? "1" : "0";
    name += Options.Use_V_Light ? "_1" : "_0";
    if (Options.Paralaks_Detect) {
        name += "_" + TenThousandths(Latitude) + (Latitude >= 0 ? "N" : "S");
        name += "_" + TenThousandths(Longitude) + (Longitude >= 0 ? "E" : "W");
        name += "_V1";
    }
    return name + "_v7.dat";
}

// Uses the program-wide chart options, so changing them changes which local file is looked for.
std::string MetricsFileName(int Mode, double Longitude, double Latitude)
{
    return MetricsFileName(Mode, Longitude, Latitude, ChartOptions);
}

TPlanetary_T::TPlanetary_T(std::filesystem::path Folder) : folder_(std::move(Folder))
{
    // -1 marks a combination without a record; 0 is a valid position in metrics_.
    for (auto& kind : index_)
        for (auto& row : kind)
            row.fill(-1);
}

// The loader enters each record under both orders of its bodies, so the order of Body1 and Body2
// does not matter here.
int TPlanetary_T::MetricIndex(int Kind, int Body1, int Body2) const
{
    if (Kind < 0 || Kind >= MetricKindCount || !Tabulated(Body1) || !Tabulated(Body2)) return -1;
    return index_[static_cast<std::size_t>(Kind)][static_cast<std::size_t>(Body1)]
                 [static_cast<std::size_t>(Body2)];
}

// Pointers handed out by Record, GetMetric or OwnAngleRecord end here. The index must be reset
// together with the records, or Record would reach into an empty vector. The list of missing files
// is kept.
void TPlanetary_T::Clear()
{
    metrics_.clear();
    for (auto& kind : index_)
        for (auto& row : kind)
            row.fill(-1);
    loaded_ = false;
    fileName_.clear();
}

void TPlanetary_T::SetFolder(std::filesystem::path Folder)
{
    Clear();
    // The remembered names refer to the old folder; keeping them would stop EnsureLoaded from
    // trying the new one.
    missingFiles_.clear();
    folder_ = std::move(Folder);
}

// Reads into local variables and replaces the members after complete success, so a failed load
// leaves the earlier records usable.
bool TPlanetary_T::Initialize(int Mode, double Longitude, double Latitude)
{
    const std::string name = MetricsFileName(Mode, Longitude, Latitude);
    std::filesystem::path file;
    bool exists = false;
    try {
        const platform::ResolvedPath resolved = platform::ResolveName(folder_, name);
        file = resolved.path;
        // Resolving the name or examining the file may throw; that is treated the same as a
        // missing file.
        exists = resolved.exists && std::filesystem::is_regular_file(file);
    } catch (const std::exception&) {
        exists = false;
    }

    std::vector<std::unique_ptr<TPlanetaryMetric>> records;
    decltype(index_) index;
    for (auto& kind : index)
        for (auto& row : kind)
            row.fill(-1);

    bool ok = false;
    if (exists) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        const std::uintmax_t count = ec ? 0 : size / MetricRecordSize;
        // The length must be a whole multiple of 864,045 bytes, which shows up a file cut off in
        // mid-record. The number of records is not fixed: the full set of 104 takes 89,860,680
        // bytes, but fewer are accepted.
        if (!ec && size > 0 && size % MetricRecordSize == 0) {
            ok = RunModalWork(ModalWorkWindow{}, [&](const WorkMonitor& monitor) {
                std::ifstream in(file, std::ios::binary);
                if (!in) return false;
                std::vector<std::uint8_t> buffer(MetricRecordSize);
                for (std::uintmax_t r = 0; r < count; ++r) {
                    if (!in.read(reinterpret_cast<char*>(buffer.data()),
                                 static_cast<std::streamsize>(buffer.size())))
                        return false;
                    auto metric = std::make_unique<TPlanetaryMetric>();
                    if (!DecodePlanetaryMetric(buffer.data(), *metric)) return false;
                    const auto k = static_cast<std::size_t>(metric->Kind);
                    const auto b1 = static_cast<std::size_t>(metric->Body1),
                               b2 = static_cast<std::size_t>(metric->Body2);
                    // A later record of the same pair and kind replaces the earlier one.
                    std::int32_t& cell = index[k][b1][b2];
                    // Replacing in place keeps the position that both index entries already hold.
                    if (cell >= 0) {
                        records[static_cast<std::size_t>(cell)] = std::move(metric);
                    } else {
                        // Entered under both orders of the bodies, so later lookups need not sort
                        // them.
                        cell = index[k][b2][b1] = static_cast<std::int32_t>(records.size());
                        records.push_back(std::move(metric));
                    }
                    if ((r + 1) % 5 == 0)
                        monitor.Progress(static_cast<double>(r + 1) / static_cast<double>(count));
                }
                monitor.Progress(1.0);
                return true;
            });
        }
    }

    if (!ok) {
        // Missing or damaged: what was loaded stays; the build is offered once for the run.
        if (missingFiles_.insert(name).second) SendToAllForms(MetricsFileMissingMessage, 0, 0);
        return false;
    }
    // Records, index and grid belong together: the index holds positions in this vector, and the
    // grid gives the angles their moments. Pointers to the previous records become invalid at this
    // point.
    metrics_ = std::move(records);
    index_ = index;
    grid_ = MetricsGridOf(Mode);
    fileName_ = file;
    loaded_ = true;
    missingFiles_.erase(name);
    return true;
}

bool TPlanetary_T::EnsureLoaded()
{
    if (loaded_) return true;
    // Without this test each angle query would go back to the disk and fail again. A finished
    // build removes the name, after which the next query loads the new file.
    if (missingFiles_.count(MetricsFileName(0, 0, 0)) != 0) return false;
    return Initialize(0, 0, 0);
}

// Does not load anything itself. The pointer is null without a record and otherwise belongs to
// metrics_, so it lasts until the next Clear or successful Initialize.
const TPlanetaryMetric* TPlanetary_T::Record(int Body1, int Body2, int Kind) const
{
    const int i = MetricIndex(Kind, Body1, Body2);
    return i < 0 ? nullptr : metrics_[static_cast<std::size_t>(i)].get();
}

// The result can lie outside 0..360, as the stored angles are continuous. For two tabulated bodies
// swapping them gives the same angle, since both orders lead to one record. With the ascendant or
// midheaven it is value 1 minus value 2, so swapping changes the sign.
double TPlanetary_T::PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T, int Kind)
{
    if (IsEmptyValue(T)) return EmptyValue;
    // The outcome is not tested, because the ascendant and midheaven can be computed without a
    // file. Queries that need a record find none below and return the empty value.
    EnsureLoaded();
    if (Tabulated(Body1) && Tabulated(Body2)) {
        if (Kind == 1 && (Body1 == 1 || Body2 == 1)) return EmptyValue;
        const TPlanetaryMetric* m = Record(Body1, Body2, Kind);
        return m ? AngleOf(*m, T) : EmptyValue;
    }
    if (Kind != 0 || !(Tabulated(Body1) || PlaceBody(Body1)) || !(Tabulated(Body2) || PlaceBody(Body2)))
        return EmptyValue;
    auto value = [&](int b) {
        if (b == kAscendant) return AscendantLongitude(true, Longitude, Latitude, T);
        if (b == kMidheaven) return MidheavenLongitude(true, Longitude, T);
        const TPlanetaryMetric* m = Record(b, b, 0);
        return m ? AngleOf(*m, T) : EmptyValue;
    };
    const double v1 = value(Body1);
    if (IsEmptyValue(v1)) return EmptyValue;
    // The same body twice means its own value, not a difference of zero.
    if (Body1 == Body2) return v1;
    const double v2 = value(Body2);
    return IsEmptyValue(v2) ? EmptyValue : v1 - v2;
}

// Finds the moment near T0 at which the stored angle equals Target exactly, not modulo 360: a
// target of 370 is a different level from 10. It walks outward from T0 step by step.
double TPlanetary_T::RecordTimeOfAngle(const TPlanetaryMetric& m, double T0, double Target) const
{
    const std::int64_t j0 = grid_.IndexOf(T0);
    if (j0 < MetricFirstIndex || j0 > MetricLastIndex || IsEmptyValue(Target) || !std::isfinite(Target))
        return EmptyValue;
    const LevelScan scan{m, grid_, MetricFirstIndex, MetricLastIndex};
    // The mean time of one arc second of motion, for the secant step.
    const double w =
        IsEmptyValue(m.PeriodDays) || !(m.PeriodDays > 0) ? 0 : m.PeriodDays * OneDayJC / 1296000;
    // Improves the interpolated moment with a line through the angles one arc second of mean
    // motion either side. The improved moment is taken if it moves by no more than one grid step,
    // as a nearly flat line close to a turn could throw it far away. Without a usable period the
    // first moment stands.
    auto place = [&](std::int64_t k) {
        double t = scan.Moment(k, Target);
        if (w > 0) {
            const double a0 = AngleOf(m, t - w), a1 = AngleOf(m, t + w);
            if (!IsEmptyValue(a0) && !IsEmptyValue(a1) && a0 != a1) {
                const double s = static_cast<double>(LinearInterp(t - w, t + w, a0, a1, Target));
                if (std::fabs(s - t) <= static_cast<double>(grid_.Step)) t = s;
            }
        }
        return t;
    };
    double found[2];
    int count = 0;
    // Forward the pairs (i - 1, i) from i = j0 + 1, backward the pairs (i, i + 1) from i = j0 - 1
    // while i > 2, side by side, until two crossings are found or both ends are reached.
    for (std::int64_t step = 1; count < 2; ++step) {
        // With j0 = 100 the first round tests the steps 100-101 and 99-100, the second 101-102 and
        // 98-99, so no step is tested twice. If one side reaches its end, the other goes on alone.
        const std::int64_t forward = j0 + step, backward = j0 - step;
        const bool canForward = forward <= MetricLastIndex, canBackward = backward > MetricFirstIndex;
        if (!canForward && !canBackward) break;
        if (canForward && Crosses(m.Angle, forward - 1, Target)) found[count++] = place(forward - 1);
        // The count is tested again because the forward side may just have filled the second place
        // of found.
        if (count < 2 && canBackward && Crosses(m.Angle, backward, Target)) found[count++] = place(backward);
    }
    if (count == 0) return EmptyValue;
    if (count == 1) return found[0];
    // The order of finding follows grid steps, not time, so the distances to T0 are compared once
    // more. On a tie the one found first wins.
    return std::fabs(found[1] - T0) < std::fabs(found[0] - T0) ? found[1] : found[0];
}

double TPlanetary_T::TimeOfPairAngle(int Body1, int Body2, double Longitude, double Latitude, double T0,
                                     double Target, int Kind)
{
    if (IsEmptyValue(T0)) return EmptyValue;
    EnsureLoaded();
    if (Tabulated(Body1) && Tabulated(Body2)) {
        const TPlanetaryMetric* m = Record(Body1, Body2, Kind);
        return m ? RecordTimeOfAngle(*m, T0, Target) : EmptyValue;
    }
    if (Kind != 0) return EmptyValue;
    // Secant iteration on the angle with the ascendant or the midheaven.
    double t = T0, h = OneDayJC;
    for (int round = 0; round < 25; ++round) {
        // Each round draws a line through the angles at t and t + h and moves t to where that line
        // meets Target. The spacing h shrinks from 1 day to 0.2, 0.04 and so on, so the line
        // approaches the tangent. One missing angle ends the search.
        const double a = PairAngle(Body1, Body2, Longitude, Latitude, t, Kind);
        if (IsEmptyValue(a)) return EmptyValue;
        const double b = PairAngle(Body1, Body2, Longitude, Latitude, t + h, Kind);
        if (IsEmptyValue(b)) return EmptyValue;
        t = static_cast<double>(LinearInterp(t, t + h, a, b, Target));
        h /= 5;
    }
    return std::isfinite(t) ? t : EmptyValue;
}

double TPlanetary_T::PairPeriod(int Body1, int Body2, int Kind) const
{
    // In days: the ascendant and midheaven go round about once a day, far faster than the other
    // bodies move. For tabulated pairs this relies on the records being loaded already.
    if (PlaceBody(Body1) || PlaceBody(Body2)) return 1.0;
    const TPlanetaryMetric* m = Record(Body1, Body2, Kind);
    return m ? m->PeriodDays : EmptyValue;
}

const TPlanetaryMetric* TPlanetary_T::GetMetric(int Body1, int Body2, int Kind)
{
    EnsureLoaded();
    return Record(Body1, Body2, Kind);
}

const TPlanetaryMetric* TPlanetary_T::OwnAngleRecord(int Body, int Kind)
{
    EnsureLoaded();
    // The Moon has no heliocentric angle to offer, the same exclusion as in PairAngle.
    if (!Tabulated(Body) || (Kind == 1 && Body == 1)) return nullptr;
    return Record(Body, Body, Kind);
}

std::uint8_t TPlanetary_T::HasReversal(int Body1, int Body2, int Kind)
{
    const TPlanetaryMetric* m = GetMetric(Body1, Body2, Kind);
    // 0 therefore means either no reversal or no record.
    return m ? m->Reversal : 0;
}

std::string TPlanetary_T::StatisticsText(int Body1, int Body2, int Kind)
{
    const TPlanetaryMetric* m = GetMetric(Body1, Body2, Kind);
    if (!m) return {};
    // The escape is the single-byte plus-minus sign of the Windows Western code page, not UTF-8,
    // so the text must be shown in that encoding. The limit of 255 below counts bytes.
    std::string text = "Av(UT-PT)=\xB1" + DurationToText(0, m->AvDeviation) + "  Max(UT-PT)=\xB1" +
                       DurationToText(0, m->MaxDeviation) + "  Av Step=" + AngleToText(1, m->AvStep);
    if (text.size() > 255) text.resize(255);
    return text;
}

// Lists the moments at which the pair stands each offset ahead of and behind its angle at T.
// Offsets of 0 and 90 give up to three rows: 0, 90 and -90.
void TPlanetary_T::StepMoments(int Body1, int Body2, double Longitude, double Latitude, double T, int Kind,
                               const std::vector<double>& Offsets, TOrvuDoubleAndDoubleList& Result,
                               double& A0)
{
    Result.Clear();
    A0 = PairAngle(Body1, Body2, Longitude, Latitude, T, Kind);
    if (IsEmptyValue(A0)) return;
    // Must follow PairAngle, which loads the records; PairPeriod does not.
    const double period = PairPeriod(Body1, Body2, Kind);
    // Five degrees of mean motion later.
    const double later = IsEmptyValue(period) ? EmptyValue : T + period * 5 / 360 * OneDayJC;
    auto moment = [&](double level) {
        // The search returns the nearest moment on either side of T. If that lies before T, it is
        // repeated from a start five degrees of mean motion later, 5 days for a period of 360,
        // which favours a later crossing. The second answer is taken as it comes, even if empty or
        // still before T.
        double t = TimeOfPairAngle(Body1, Body2, Longitude, Latitude, T, level, Kind);
        if (!IsEmptyValue(t) && t < T && !IsEmptyValue(later))
            t = TimeOfPairAngle(Body1, Body2, Longitude, Latitude, later, level, Kind);
        return t;
    };
    for (double x : Offsets) {
        const double t = moment(A0 + x);
        if (!IsEmptyValue(t)) Result.Add(t, x, 0);
        if (x != 0) {
            const double u = moment(A0 - x);
            if (!IsEmptyValue(u)) Result.Add(u, -x, 0);
        }
    }
}

// Takes the angle between T1 and T2 as a unit D and lists the moments at which the pair has moved
// on by further multiples of it, in both directions. Each row holds a moment and its offset from
// the angle at T1.
void TPlanetary_T::EquidistantMoments(int Body1, int Body2, double Longitude, double Latitude, double T1,
                                      double T2, double WindowFrom, double WindowTo, int MaxCount, int Kind,
                                      TOrvuDoubleAndDoubleList& Result, double& A1, double& D)
{
    Result.Clear();
    D = EmptyValue;
    A1 = EmptyValue;
    if (IsEmptyValue(T1) || IsEmptyValue(T2)) return;
    if (T2 < T1) std::swap(T1, T2);
    const double width = WindowTo - WindowFrom;
    // Half the window's width is added on each side: a window from 10 to 20 accepts moments from 5
    // to 25.
    const double from = WindowFrom - width / 2, to = WindowTo + width / 2;
    auto add = [&](double t, double offset) {
        if (t >= from && t <= to) Result.Add(t, offset, 0);
    };

    A1 = PairAngle(Body1, Body2, Longitude, Latitude, T1, Kind);
    if (IsEmptyValue(A1)) return;
    const double a2 = PairAngle(Body1, Body2, Longitude, Latitude, T2, Kind);
    const bool two = T1 != T2 && !IsEmptyValue(a2);
    // D keeps its sign, so for a pair moving backward the levels called up below run downward.
    if (two) D = a2 - A1;
    add(T1, 0);
    if (two) add(T2, D);
    // Without a second angle there is no unit to repeat, and then just the given moment is listed.
    if (!two || MaxCount <= 0) return;

    if (Tabulated(Body1) && Tabulated(Body2)) {
        const TPlanetaryMetric* m = Record(Body1, Body2, Kind);
        if (!m) return;
        const std::int64_t j1 = grid_.IndexOf(T1), j2 = grid_.IndexOf(T2);
        const std::int64_t jFrom = grid_.IndexOf(WindowFrom), jTo = grid_.IndexOf(WindowTo);
        // The scan range reaches 10,003 steps past the window on both sides, within the table's
        // limits. NoGridIndex has to be replaced before the subtraction, which would otherwise
        // overflow.
        const std::int64_t lo = std::max<std::int64_t>(
            MetricFirstIndex, (jFrom == NoGridIndex ? MetricFirstIndex : jFrom) - 10003);
        const std::int64_t hi =
            std::min<std::int64_t>(MetricLastIndex, (jTo == NoGridIndex ? MetricLastIndex : jTo) + 10003);
        const LevelScan scan{*m, grid_, lo, hi};
        // The least and the greatest angle of each block of steps (k, k + 1), k from lo on: a level
        // outside them is crossed nowhere in the block, which a scan passes over at once.
        constexpr std::int64_t block = 64;
        std::vector<std::pair<double, double>> bounds;
        if (hi >= lo) {
            bounds.resize(static_cast<std::size_t>((hi - lo) / block + 1));
            for (std::size_t b = 0; b < bounds.size(); ++b) {
                const std::int64_t from = lo + static_cast<std::int64_t>(b) * block;
                // A block of 64 steps touches 65 angles, hence the + 1: the last angle is shared
                // with the next block, and without it a crossing in the block's final step could
                // be passed over. An empty value of 1e10 just raises the greatest angle, so the
                // block is scanned rather than skipped.
                const std::int64_t last = std::min(hi, from + block - 1) + 1;
                double least = m->Angle[static_cast<std::size_t>(from)], greatest = least;
                for (std::int64_t k = from + 1; k <= last; ++k) {
                    least = std::min(least, m->Angle[static_cast<std::size_t>(k)]);
                    greatest = std::max(greatest, m->Angle[static_cast<std::size_t>(k)]);
                }
                bounds[b] = {least, greatest};
            }
        }
        // Scans one level from k on, forward or backward; adds every crossing in the widened
        // window with its offset; stops at the first crossing beyond the window edge it runs
        // towards, at the end of the range, or when `counter` reaches MaxCount. True when the
        // counter reached MaxCount.
        auto run = [&](double level, double offset, std::int64_t k, int direction, int& counter) {
            for (; k >= scan.lo && k <= scan.hi; k += direction) {
                const auto b = static_cast<std::size_t>((k - lo) / block);
                if (level < bounds[b].first || level > bounds[b].second) {
                    // On to the block's last step in the direction of the scan.
                    k = direction > 0 ? lo + static_cast<std::int64_t>(b + 1) * block - 1
                                      : lo + static_cast<std::int64_t>(b) * block;
                    // The loop's own increment then enters the next block. With lo = 100 and k =
                    // 110 going forward, k becomes 163 and the next test is at 164; going backward
                    // from 170 it becomes 164, then 163.
                    continue;
                }
                if (!Crosses(m->Angle, k, level)) continue;
                const double t = scan.Moment(k, level);
                if (direction > 0 ? t > to : t < from) return false;
                add(t, offset);
                if (++counter >= MaxCount) return true;
            }
            return false;
        };
        int counter = 0;
        // The other moments of the two given levels (the angle may come back to them), each level
        // scanned on from two steps either side of its own moment.
        for (const auto& [level, offset, j] : {std::tuple{A1, 0.0, j1}, std::tuple{a2, D, j2}}) {
            // Cleared before each of the scans here, so a level that returns often in one
            // direction does not use up the allowance of the others. A moment of index j lies in
            // the step from j + 1 to j + 2, so starting at j + 2 leaves out its own crossing.
            counter = 0;
            run(level, offset, j + 2, 1, counter);
            counter = 0;
            run(level, offset, j - 2, -1, counter);
        }
        counter = 0;
        // With angles 100 and 130 the unit is 30: the upward levels are 160, 190 and so on with
        // offsets 60 and 90, the downward ones 70 and 40 with offsets -30 and -60.
        for (int n = 1; n <= MaxCount + 1; ++n) {
            const double up = a2 + n * D;
            if (run(up, up - A1, j2 + 1, 1, counter)) return;
            counter = 0;
            const double down = A1 - n * D;
            if (run(down, down - A1, j1 + 3, -1, counter)) return;
        }
        return;
    }
    if (Kind != 0) return;

    // With the ascendant or the midheaven: the angle sampled every 1/60 day.
    const double step = static_cast<float>(OneDayJC / 60);
    // Taken as 60 of the rounded steps, so the margin before and after the window is one day on
    // the sampling's own scale.
    const double day = 60 * step;
    std::vector<double> times, values;
    // The cap of 500,001 samples covers roughly 8,300 days; a longer window is cut at its late
    // end. The sample that passes the end is still stored, so that the last step has both its
    // angles.
    for (double t = WindowFrom - day; times.size() < 500001; t += step) {
        times.push_back(t);
        values.push_back(PairAngle(Body1, Body2, Longitude, Latitude, t, Kind));
        if (t > WindowTo + day) break;
    }
    int counter = 0;
    auto level = [&](double L) {
        // Starts at the last but one sample, as i + 1 must exist, and runs from late to early.
        // When MaxCount is reached, the latest crossings are therefore the ones listed.
        for (std::size_t i = times.size() - 1; i-- > 0;) {
            if (!Crosses(values, static_cast<std::int64_t>(i), L)) continue;
            long double t = EmptyValue;
            // The same parabola-then-line choice as in LevelScan, on the sampled moments instead
            // of the grid.
            if (i + 2 < values.size() && !IsEmptyValue(values[i + 2]))
                t = QuadraticInterpolate(times[i], times[i + 1], times[i + 2], values[i], values[i + 1],
                                         values[i + 2], L);
            if (t == EmptyValue || !(t >= times[i] && t <= times[i + 1]))
                t = LinearInterp(times[i], times[i + 1], values[i], values[i + 1], L);
            add(static_cast<double>(t), L - A1);
            if (++counter >= MaxCount) return true;
        }
        return false;
    };
    // Counts from the first angle in both directions, so n = 1 upward is the level of the second
    // moment itself; with angles 100 and 130 the levels are 130, 70, 160, 40.
    for (int n = 1; n <= MaxCount + 1; ++n) {
        if (level(A1 + n * D)) return;
        counter = 0;
        if (level(A1 - n * D)) return;
    }
}

// Finds the moments in the window at which a tabulated pair stands again at its angle of TRef, up
// to Turns whole turns away. TRef itself may lie outside the window.
void TPlanetary_T::ReturnMoments(int Body1, int Body2, double TRef, double WindowFrom, double WindowTo,
                                 int Turns, int Kind, TOrvuDoubleAndDoubleList& Result, double& A)
{
    Result.Clear();
    A = EmptyValue;
    EnsureLoaded();
    if (!Tabulated(Body1) || !Tabulated(Body2)) return;
    const TPlanetaryMetric* m = Record(Body1, Body2, Kind);
    if (!m) return;
    A = AngleOf(*m, TRef);
    if (IsEmptyValue(A)) return;
    const std::int64_t jFrom = grid_.IndexOf(WindowFrom), jTo = grid_.IndexOf(WindowTo);
    const std::int64_t lo =
        std::max<std::int64_t>(MetricFirstIndex, jFrom == NoGridIndex ? MetricFirstIndex : jFrom);
    const std::int64_t hi =
        std::min<std::int64_t>(MetricLastIndex, jTo == NoGridIndex ? MetricLastIndex : jTo);
    // One pass over the samples: each step between k and k + 1 crosses the levels A + 360 n that lie
    // between its two angles. The moments are listed level by level (A first, then n = -Turns ..
    // Turns), each level's in the order of k, as a scan of one level after another lists them.
    struct Crossing
    {
        // Order is the position of the level in the listing, K the grid step it was found in.
        int Order;
        std::int64_t K;
        double Moment;
    };
    std::vector<Crossing> found;
    const double a0 = A;
    for (std::int64_t k = lo; k <= hi; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double x = m->Angle[i], y = m->Angle[i + 1];
        if (IsEmptyValue(x) || IsEmptyValue(y) || x == y) continue;
        const double below = std::min(x, y), above = std::max(x, y);
        // The margin of one on each side absorbs rounding, and Crosses makes the decision. From a0
        // = 100, a step from 459 to 461 gives n from -1 to 3, of which n = 1, level 460, is
        // crossed. A fast step may cross several levels.
        const auto first = static_cast<std::int64_t>(std::floor((below - a0) / 360.0)) - 1;
        const auto last = static_cast<std::int64_t>(std::ceil((above - a0) / 360.0)) + 1;
        for (std::int64_t n = std::max<std::int64_t>(first, -Turns); n <= std::min<std::int64_t>(last, Turns);
             ++n) {
            const double level = n == 0 ? a0 : a0 + 360.0 * static_cast<double>(n);
            if (!Crosses(m->Angle, k, level)) continue;
            const double t =
                static_cast<double>(LinearInterp(grid_.MomentOf(k), grid_.MomentOf(k + 1), x, y, level));
            // Level A gets 0 and the others n + Turns + 1: for Turns = 2, n = -2, -1, 1, 2 become
            // 1, 2, 4, 5.
            found.push_back({n == 0 ? 0 : static_cast<int>(n + Turns) + 1, k, t});
        }
    }
    // Must be stable: crossings of one level were found in ascending k, and that order has to
    // survive.
    std::stable_sort(found.begin(), found.end(),
                     [](const Crossing& L, const Crossing& R) { return L.Order < R.Order; });
    for (const Crossing& c : found)
        Result.Add(c.Moment, 0, 0);
}

TPlanetary_T& GlobalPlanetaryTime()
{
    // Created at the first call with the program's folder. The metrics file is not read here but
    // at the first query that needs it.
    static TPlanetary_T object(platform::ProgramFolder());
    return object;
}

} // namespace qv
