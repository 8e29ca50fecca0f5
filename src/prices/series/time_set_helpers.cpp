// Read-outs, extremes near a click, random move rates, range backups and the slot average that the
// indicator inversion uses.
#include "core/geometry/pixel_mapping.hpp"
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Bounds the sampling loop in RandomMoveRates when usable pairs are rare or impossible, for
// instance when Lag is wider than the bar range and the wanted number can't be reached.
constexpr int MaxRandomDraws = 1'000'000;

bool Has(double v)
{
    return v != EmptyValue;
}

} // namespace

// The sign of the offset is carried by the letter, so the number is its absolute value: -5 gives
// two blanks, 5 and W. Capacity cuts the finished text, letter included.
std::string ZoneOffsetSuffix(double Offset, std::size_t Capacity)
{
    std::string suffix;
    if (Offset == 0) {
        suffix = " GMT";
    } else {
        const double a = std::fabs(Offset);
        suffix = "  " + (a == std::trunc(a) ? IntToShortText(static_cast<std::int64_t>(std::nearbyint(a)))
                                            : FloatToFixedText(8, 4, a));
        suffix += Offset > 0 ? " E" : " W";
    }
    if (suffix.size() > Capacity) suffix.resize(Capacity);
    return suffix;
}

std::string TTime_Set::DateTimeTextFull(int ZoneChoice, bool WithWeekday, bool WithZoneName,
                                        bool DateOnlyForDaily, bool WithOffset, double T) const
{
    const T_TZ& zone = ZoneChoice == 0 ? OwnTimeZone : TimeZone();
    // The offset is looked up for T itself and serves both the clock text and the suffix, so the
    // two agree.
    const double offset = zone.OffsetAtT(T, DefaultOffset);
    // Code 4 needs both the flag and a period of at least half a day; everything else gets code 1.
    const std::uint8_t code = DateOnlyForDaily && BarPeriod >= OneDayJC / 2 ? 4 : 1;
    std::string text = FormatDateTimeText(code, WithWeekday, T, offset);
    if (WithOffset) text += ZoneOffsetSuffix(offset, 20);
    if (WithZoneName) text = zone.Name.substr(0, 20) + " " + text;
    return text;
}

// Finds the lowest Low and highest High within Radius bars of the bar at T and returns the one
// closer to Price. With Price 10, a high of 12 and a low of 9 the distances are 2 and 1, so the
// low wins; equal distances go to the high. Index is written only on success, while Value may
// already hold a close when the result is false.
bool TTime_Set::NearestExtremeBar(int Radius, int& Index, double& Value, double Price, double T) const
{
    if (Count() == 0) return false;
    const int i0 = IndexOfTime(0, T);
    Value = bars_[static_cast<std::size_t>(i0)]->Close();
    // Empty Lows and Highs are no extremes.
    int low = -1, high = -1;
    double lowest = 1e23, highest = -1e23;
    // A negative Radius counts as 0 and the window stops at the ends of the history: i0 = 3 with
    // Radius 5 scans bars 1 to 8 of 100.
    const int from = std::max(1, i0 - std::max(Radius, 0)), to = std::min(Count(), i0 + std::max(Radius, 0));
    for (int i = from; i <= to; ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (Has(b.Low()) && b.Low() < lowest) lowest = b.Low(), low = i;
        if (Has(b.High()) && b.High() > highest) highest = b.High(), high = i;
    }
    if (low < 0 && high < 0) return false;
    const bool takeHigh = low < 0 || (high >= 0 && std::fabs(highest - Price) <= std::fabs(lowest - Price));
    Index = takeHigh ? high : low;
    Value = takeHigh ? highest : lowest;
    return true;
}

// Kind 0 seeks the lowest Low, Kind 1 the highest High. With another Kind, or no usable price in
// the window, the close and moment of the bar found for T remain as the result.
void TTime_Set::ExtremeBarNear(int Kind, int Radius, double& Value, double& Moment, double T) const
{
    Value = Moment = EmptyValue;
    if (Count() == 0) return;
    const int i0 = IndexOfTime(0, T);
    Value = bars_[static_cast<std::size_t>(i0)]->Close();
    Moment = bars_[static_cast<std::size_t>(i0)]->Time;
    double best = Kind == 0 ? 1e23 : -1e23;
    const int from = std::max(1, i0 - std::max(Radius, 0)), to = std::min(Count(), i0 + std::max(Radius, 0));
    for (int i = from; i <= to; ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        const double v = Kind == 0 ? b.Low() : b.High();
        if (!Has(v) || (Kind != 0 && Kind != 1)) continue;
        // The strict comparison keeps the earliest bar among equal extremes.
        if (Kind == 0 ? v < best : v > best) {
            best = v;
            Value = v;
            Moment = b.Time;
        }
    }
}

void TTime_Set::RandomMoveRates(int From, int To, double& UpPercent, double& DownPercent, int Lag,
                                int Slot) const
{
    UpPercent = DownPercent = 0;
    if (Count() == 0 || Slot < 0 || Slot >= ValueSlotCount) return;
    From = std::clamp(From, 1, Count());
    To = std::clamp(To, 1, Count());
    const auto s = static_cast<std::size_t>(Slot);
    // Bars 1 to 101 ask for 300 pairs. Equal or reversed bounds ask for none, so both rates stay
    // 0.
    const long long wanted = 3LL * (To - From);
    long long pairs = 0, up = 0, down = 0;
    for (int draw = 0; draw < MaxRandomDraws && pairs < wanted; ++draw) {
        const int i = ValueToPixel(From, To, 0, 1, Random());
        const long long j = static_cast<long long>(i) + Lag;
        if (i < From || i > To || j < From || j > To) continue;
        const double a = bars_[static_cast<std::size_t>(i)]->Values[s];
        const double b = bars_[static_cast<std::size_t>(j)]->Values[s];
        // Unchanged values are not counted as pairs, so the two percentages share out 100 between
        // them.
        if (!Has(a) || !Has(b) || a == b) continue;
        ++pairs;
        if (b > a)
            ++up;
        else
            ++down;
    }
    if (pairs == 0) return;
    UpPercent = 100.0 * static_cast<double>(up) / static_cast<double>(pairs);
    DownPercent = 100.0 * static_cast<double>(down) / static_cast<double>(pairs);
}

// There is one backup level: a second save replaces the first, and RestoreRanges can be repeated
// because it leaves the backup in place.
void TTime_Set::SaveRanges()
{
    SlotMinBackup = SlotMin;
    SlotMaxBackup = SlotMax;
    VisibleMinBackup = VisibleMin;
    VisibleMaxBackup = VisibleMax;
}

void TTime_Set::RestoreRanges()
{
    SlotMin = SlotMinBackup;
    SlotMax = SlotMaxBackup;
    VisibleMin = VisibleMinBackup;
    VisibleMax = VisibleMaxBackup;
}

// Runs an exponential average over the first Bars bars, starting from 0. Period 9 gives a = 0.2,
// so two values of 10 lead to 2 and then 3.6. Empty values leave the average as it was.
double TTime_Set::SlotEma(int Slot, int Bars, int Period) const
{
    if (Slot < 0 || Slot >= ValueSlotCount || Period == -1) return EmptyValue; // 2 / 0 has no value
    const double a = 2.0 / (Period + 1.0);
    double e = 0;
    const int n = std::min(Bars, Count());
    for (int i = 1; i <= n; ++i) {
        const double v = bars_[static_cast<std::size_t>(i)]->Values[static_cast<std::size_t>(Slot)];
        if (Has(v)) e = a * v + (1 - a) * e;
    }
    return e;
}

} // namespace qv
