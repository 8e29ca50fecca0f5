/*
 * Computes the positions of each kind of user object and estimates an asteroid's mean motion.
 * ComputePositions empties the record, takes its parameters from the description or the object's
 * own stored value, asks the ephemeris or a helper for the quantities and stores them through Put
 * in the object's slot. Slot must therefore be set before the call. An early return leaves the
 * record empty, which callers such as EstimateAsteroidMotion recognise by the empty value. Results
 * depend on the global ChartOptions, and midpoints also on a chart's place.
 */
#include "events/userobjects/user_objects.hpp"

#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "events/userobjects/turning_points.hpp"

#include <cmath>
#include <vector>

namespace qv {

namespace {

bool InSlots(int slot, int count)
{
    return slot >= 0 && slot < count;
}

// Arrays of the record differ in length, so the bound is taken from the array itself: slot 20 can
// receive a longitude while a quantity kept for slots 0..14 is silently left out.
template <class Array> void Put(Array& a, int slot, double value)
{
    if (InSlots(slot, static_cast<int>(a.size()))) a[static_cast<std::size_t>(slot)] = value;
}

void WriteSwissResults(PositionsRecord& p, int slot, const SwissResults& r)
{
    Put(p.Lon, slot, r[SwissGeoLongitude]);
    Put(p.Lat, slot, r[SwissGeoLatitude]);
    Put(p.RA, slot, r[SwissRightAscension]);
    Put(p.Dec, slot, r[SwissDeclination]);
    Put(p.HelioLon, slot, r[SwissHelioLongitude]);
    Put(p.HelioLat, slot, r[SwissHelioLatitude]);
    Put(p.Dist, slot, r[SwissGeoDistance]);
}

void ComputeSwissBody(int body, int slot, PositionsRecord& p, double T)
{
    SwissResults r;
    SwissEphemCalc(body, T, r, SwissSettingsOf(ChartOptions));
    WriteSwissResults(p, slot, r);
}

} // namespace

void EmptyAllPositions(PositionsRecord& Positions)
{
    ClearPositions(Positions);
    // Filled here in full, so that no declination slot depends on how far ClearPositions reaches.
    Positions.Dec.fill(EmptyValue);
}

void TNewObjectAsteroid::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    // Added in 64 bits, since a large number plus the offset could overflow 32 bits before the
    // range check sees it.
    const long long body = static_cast<long long>(AsteroidNumber(Description())) + AsteroidBodyOffset;
    if (body < 0 || body > 0x7FFFFFFF) return;
    ComputeSwissBody(static_cast<int>(body), Slot, Positions, T);
}

void TNewUranianPlanet::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    const int index = UranianIndex(Description());
    // Guards the table lookup below, as a description can hold any 32-bit index.
    if (index < 0 || index > 7) return;
    ComputeSwissBody(UranianBodyNumbers[static_cast<std::size_t>(index)], Slot, Positions, T);
}

bool StarNameCanBeKept(std::string_view Name)
{
    bool printable = false;
    for (const char c : Name) {
        // Through unsigned char, so that letters above 127 are not taken for negative values and
        // refused as control characters. "   " is refused for having nothing but blanks, and a
        // name with a tab is refused at once.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return false;
        if (c != ' ') printable = true;
    }
    return printable;
}

TNewStar::TNewStar(const TNewObjectRecord& Description, const std::string& StarName)
    : TNewObjectWithoutQuery(Description)
{
    std::string name = StarName;
    // this-> is needed because the parameter Description hides the method of the same name.
    if (name.empty()) name = this->Description().Text4;
    if (name.empty()) name = this->Description().Text3;
    starName_ = CutToCapacity(name, StarNameCapacity);
}
void TNewStar::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    SwissStarResults r;
    // The option passed inverted: true positions when aberration is not taken into account.
    if (!SwissFixStar(starName_, !ChartOptions.Use_V_Light, T, r, SwissSettingsOf(ChartOptions))) return;
    Put(Positions.Lon, Slot, r[SwissStarLongitude]);
    Put(Positions.Lat, Slot, r[SwissStarLatitude]);
    Put(Positions.RA, Slot, r[SwissStarRightAscension]);
    Put(Positions.Dec, Slot, r[SwissStarDeclination]);
    Put(Positions.HelioLon, Slot, r[SwissStarHelioLongitude]);
    Put(Positions.HelioLat, Slot, r[SwissStarHelioLatitude]);
}

void TNewTurningPoints::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    Put(Positions.Lon, Slot, TurningPointLongitude(StationBlock(Description()), T, ChartOptions));
}

void TNewPlNode::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    SwissResults r;
    SwissNodesApsides(NodeBody(Description()), NodeKind(Description()), T, r, SwissSettingsOf(ChartOptions));
    WriteSwissResults(Positions, Slot, r);
}

void TNewMidpoints::ComputePositions(void* Context, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    // Context is cast unchecked, so it must point to a TChartRecord or be null.
    const TChartRecord& chart = Context ? *static_cast<const TChartRecord*>(Context) : ChartRecords[0];
    const auto m =
        MidpointPositions(MidpointBodyA(Description()), MidpointBodyB(Description()),
                          DmsToDecimal(chart.Latitude), DmsToDecimal(chart.Longitude), T, ChartOptions);
    Put(Positions.Lon, Slot, m[0]);
    Put(Positions.HelioLon, Slot, m[1]);
    Put(Positions.Dec, Slot, m[2]);
}

double FixedPointValue(double Value)
{
    const double reduced = AngleMod(360, Value);
    // Rounding can carry a tiny negative value up to 360 itself (360 - 1e-20 is 360 as a double);
    // that becomes 0 to keep the range half-open. A NaN fails the comparison too and gives 0.
    return reduced < 360 ? reduced : 0;
}

TFixPoint::TFixPoint(const TNewObjectRecord& Description, double Value)
    : TNewObjectWithoutQuery(Description), value_(FixedPointValue(Value))
{
}
void TFixPoint::ComputePositions(void*, PositionsRecord& Positions, double)
{
    EmptyAllPositions(Positions);
    Put(Positions.Lon, Slot, value_);
    Put(Positions.HelioLon, Slot, value_);
}

void TRDPoint::ComputePositions(void*, PositionsRecord& Positions, double T)
{
    EmptyAllPositions(Positions);
    const auto d = ResultantDirections(Description(), T, ChartOptions);
    Put(Positions.Lon, Slot, d[0]);
    Put(Positions.HelioLon, Slot, d[1]);
}
bool TRDPoint::ObjectQuery(std::int32_t N, bool F)
{
    return !F && N == 1 && Description().Bodies[1] && Description().Choice == 1;
}

// Calls ComputePositions once per step, some 18,000 times for a full century, so it is slow by
// nature. Both results keep their 1e10 defaults if no motion can be measured.
AsteroidMotion EstimateAsteroidMotion(TNewObject& Object)
{
    AsteroidMotion result;
    static const double T1 = JulianCenturies1900(1950, 1, 1, 0);
    static const double T2 = JulianCenturies1900(2050, 1, 1, 0);
    TChartRecord place = ChartRecords[0];
    PositionsRecord scratch;
    auto L = [&](double t) {
        Object.ComputePositions(&place, scratch, t);
        const int slot = Object.Slot;
        // A slot outside 0..39 has no longitude to read and counts as a missing position.
        return InSlots(slot, 40) ? scratch.Lon[static_cast<std::size_t>(slot)] : EmptyValue;
    };
    auto known = [](double x) { return !IsEmptyValue(x) && std::isfinite(x); };

    // The longitude followed over the century in steps short enough that no step can make half a turn,
    // its turns added up: the mean motion of the whole stretch the ephemeris gives (a longitude missing
    // ends it there).
    double previous = L(T1);
    if (!known(previous)) return result;
    double t = T1, turned = 0;
    while (t < T2) {
        // The last step is cut short so that the walk ends exactly at T2.
        const double next = std::min(T2, t + AsteroidMotionStepDays * OneDayJC);
        const double l = L(next);
        if (!known(l)) break;
        // A step from 350 to 10 counts as 20 degrees, not 340, so passing 0 does not spoil the
        // sum. Retrograde steps cancel direct ones.
        turned += SignedAngleDifference(previous, l);
        previous = l;
        t = next;
    }
    // t is the last moment with a known longitude, so the days match the stretch that was summed
    // even when the walk ended early.
    const double days = (t - T1) / OneDayJC;
    // Avoids dividing by zero, both when the very first step failed and when the object did not
    // move on balance.
    if (!(days > 0) || turned == 0) return result;
    result.DailyMotion = std::fabs(turned) / days;
    // At 0.25 degrees a day a full turn takes 1440 days, about 3.94 tropical years.
    result.Period = 360 / result.DailyMotion / TropicalYearDays;
    return result;
}

// Adds nothing to the user object list; it only measures a temporary asteroid. A number whose body
// falls outside the accepted range gives 1e10 for both results.
AsteroidMotion AddAsteroidObject(std::int32_t Number)
{
    TNewObjectRecord d;
    SetObjectKind(d, UserObjectAsteroid);
    SetAsteroidNumber(d, Number);
    TNewObjectAsteroid asteroid(d);
    asteroid.Slot = 0;
    return EstimateAsteroidMotion(asteroid);
}

} // namespace qv
