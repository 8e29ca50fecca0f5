/*
 * Loads one chart kind from an ini section and computes its positions for a moment from a natal
 * chart and a place. LoadFromIni reads the parameters and the mask of wanted slots.
 * ComputePositions then copies the natal chart, casts a support chart from the copy (a return, a
 * daily chart or the natal chart itself) and lets Kind decide how Positions follow from it.
 * ComputePositionsWithMotion adds a second set of positions and, for some kinds, speeds. The work
 * charts and results are members overwritten by each computation, so one object serves one
 * computation at a time.
 */
#include "eventcalc/chartkinds/chart_kind.hpp"

#include "astro/basics/house_positions.hpp"
#include "astro/basics/houses.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/chart/chart_place.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace qv {

namespace {

// One tropical year in T units.
constexpr double OneYearT = TropicalYearDays * OneDayT;
constexpr std::size_t ShortNameCapacity = 14;
// A sentinel for a missing key: -1 cannot serve, since ComputePositions gives it a meaning of its
// own (no directed cusps).
constexpr std::int32_t CuspFromObjAbsent = -1000;
constexpr std::uint16_t On = 1;

bool IsSlot(std::int32_t s)
{
    // Slot numbers come from the ini file unchecked, so this test must precede their use as an
    // index: -1 cast to size_t would be a huge one.
    return s >= 0 && s < ChartSlotCount;
}

// SupportChart with a value outside 0..16 taken as 0 (the natal chart).
std::int32_t SupportTypeOf(std::int32_t SupportChart)
{
    return SupportChart >= 0 && SupportChart <= 16 ? SupportChart : 0;
}

// A number key that must be present: absent, or a text that is no number, fails.
bool ReadNeededInteger(const TSpecIniFile& Ini, const std::string& Section, const char* Key,
                       std::int32_t& Value)
{
    // The key is read twice with different defaults. A missing key gives 0 and then 1, which
    // differ, while a stored 7 gives 7 both times. Value is left untouched on failure.
    const int a = Ini.ReadInteger(Section, Key, 0);
    if (a != Ini.ReadInteger(Section, Key, 1)) return false;
    Value = a;
    return true;
}

bool ReadNeededDouble(const TSpecIniFile& Ini, const std::string& Section, const char* Key, double& Value)
{
    // NaN is the default because no stored finite number can be mistaken for it; the finiteness
    // test then rejects a missing key and an infinite value alike.
    const double v = Ini.ReadDouble(Section, Key, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(v)) return false;
    Value = v;
    return true;
}

bool ReadTimeConversion(const TSpecIniFile& Ini, const std::string& Section, TScan& k)
{
    k.TimeConv = TimeConversionNamed(Ini.ReadString(Section, "TimeConv", ""));
    return k.TimeConv != nullptr;
}

// The keys of the kind's Kind, each tested when read.
bool ReadKindKeys(const TSpecIniFile& Ini, const std::string& S, TScan& k)
{
    switch (k.Kind) {
    case 0:
        if (!ReadTimeConversion(Ini, S, k) || !ReadNeededDouble(Ini, S, "AdditionalR", k.AdditionalR) ||
            !ReadNeededInteger(Ini, S, "AdditionalI", k.AdditionalI) ||
            !ReadNeededInteger(Ini, S, "TransitCoordFrom", k.TransitCoordFrom))
            return false;
        k.CuspFromObj = Ini.ReadInteger(S, "CuspFromObj", CuspFromObjAbsent);
        return k.CuspFromObj != CuspFromObjAbsent;
    case 1:
        return ReadNeededDouble(Ini, S, "DegrPerYear", k.DegrPerYear) &&
               ReadNeededInteger(Ini, S, "RefProection", k.RefProection);
    case 2:
        return ReadTimeConversion(Ini, S, k) && ReadNeededDouble(Ini, S, "AdditionalR", k.AdditionalR) &&
               ReadNeededInteger(Ini, S, "AdditionalI", k.AdditionalI) &&
               ReadNeededInteger(Ini, S, "PlanetsArc", k.PlanetsArc);
    case 3:
        if (!ReadNeededInteger(Ini, S, "MPKind", k.MPKind) ||
            !ReadNeededDouble(Ini, S, "MPBeginPoint", k.MPBeginPoint))
            return false;
        // The house matters just for MPKind 1, where the point starts from a cusp. For other
        // values of MPKind a missing key becomes 0, a house number that ComputePositions does not
        // use.
        if (!ReadNeededInteger(Ini, S, "MPBeginHouse", k.MPBeginHouse)) {
            if (k.MPKind == 1) return false;
            k.MPBeginHouse = 0;
        }
        return ReadNeededDouble(Ini, S, "MPDegrPerYear", k.MPDegrPerYear);
    default:
        return true; // computes nothing of its own
    }
}

// The mask of a section without Scan_Maska.
ChartFlagWords DefaultMask(const TScan& k)
{
    ChartFlagWords m{};
    // Kind 3 yields a single moving point, which ComputePositions stores in the Sun's slot, so
    // that slot alone is switched on.
    if (k.Kind == 3) {
        m[SlotSun] = On;
        return m;
    }
    m[SlotUranus] = m[SlotNeptune] = m[SlotPluto] = On;
    // The conversion is recognised by its function address. With the simple ratio, an AdditionalR
    // of 1 switches on the Sun to Pluto as well, while 100 or more in size leaves the three outer
    // planets, plus the angles if the test below adds them.
    const bool simpleRatio = k.TimeConv == &SimpleRatioConversion;
    if (k.Kind == 1 || k.Kind == 2 || (k.Kind == 0 && simpleRatio && std::fabs(k.AdditionalR) < 100))
        for (int s = SlotSun; s <= SlotPluto; ++s)
            m[static_cast<std::size_t>(s)] = On;
    const bool direction = k.TimeConv == &AnalyticDirectionConversion;
    if (k.Kind == 1 || k.Kind == 2 || (k.Kind == 0 && (k.CuspFromObj != -1 || direction)))
        m[SlotAsc] = m[SlotMC] = On;
    return m;
}

// Every quantity of the record empty (declinations of all 40 slots too), the flag words kept.
void EmptyQuantities(PositionsRecord& p)
{
    ClearPositions(p);
    p.Dec.fill(EmptyValue);
}

bool HouseDependent(int s)
{
    // A wanted slot from this group makes kind 0 compute the MC and, unless CuspFromObj is -1,
    // replace the cusps by directed ones.
    return (s >= CuspSlot(1) && s <= CuspSlot(12)) || s == SlotFortune || s == SlotPartSaturn ||
           s == SlotEastPoint || s == SlotVertex;
}

bool MaskHasHouseDependentSlot(const ChartFlagWords& Mask)
{
    for (int s = 0; s < ChartSlotCount; ++s)
        if (Mask[static_cast<std::size_t>(s)] != 0 && HouseDependent(s)) return true;
    return false;
}

// The chart's place fields (not its moment or date) taken from the place record.
void TakePlace(TChartRecord& Chart, const DateTimePlaceRecord& Place)
{
    Chart.Zone = Place.zone;
    Chart.PlaceName = CutToCapacity(Place.place, ChartPlaceNameCapacity);
    Chart.Latitude = Place.latitude;
    Chart.Longitude = Place.longitude;
    Chart.Height = Place.height;
}

// The chart's place as a record with its date fields at its own moment.
DateTimePlaceRecord PlaceAtMoment(const DateTimePlaceRecord& Place, double T)
{
    DateTimePlaceRecord p = Place;
    JCToLocalDateTime(p, T);
    return p;
}

bool Compute(TChartRecord& Chart, double T, const ChartComputeOptions& Options)
{
    // The caller sets place, zone and body flags beforehand. The moment is stored even when the
    // computation fails, so a caller that goes on using the chart has to restore it, as the
    // support chart is restored from NatalCopy.
    Chart.T = T;
    return static_cast<bool>(ChartCompute(Chart, 1, Options));
}

// The positions' in-mundo values of slots 0..14 from their right ascensions and declinations at the
// block's moment and place.
void InMundoAt(PositionsRecord& p, const DateTimePlaceRecord& Block)
{
    // The declinations are cut to the bodies because that array covers all the chart slots. Block
    // gives the houses their moment and place, which may differ from those the bodies were
    // computed for.
    const BodyHousePositionArray m = BodyHousePositions(
        Block, std::span<const double>(p.RA), std::span<const double>(p.Dec.data(), ChartBodyCount));
    for (int s = 0; s < ChartBodyCount; ++s)
        p.MundanePos[static_cast<std::size_t>(s)] = m[static_cast<std::size_t>(s)];
}

// The Parts of Fortune and of Saturn of the positions, by the day-or-night option.
void PartsOfPositions(PositionsRecord& p, bool UseDayNight)
{
    // The angles and cusps are read from the positions themselves, so this has to run after
    // directed cusps are in place. With the ascendant at 200, the Moon at 90 and the Sun at 60,
    // Fortune is 230 by day and 170 by night. A missing ingredient gives EmptyValue, and a part
    // whose flag is off is left alone.
    const double asc = p.Lon[SlotAsc], sun = p.Lon[SlotSun];
    const int sunHouse = IsUsableValue(sun) ? HouseOfLongitudeInPositions(p.Lon, sun) : 0;
    if (p.BodyOn[SlotFortune] != 0) {
        const double moon = p.Lon[SlotMoon];
        double v = EmptyValue;
        if (IsUsableValue(asc) && IsUsableValue(moon) && IsUsableValue(sun)) {
            const bool day = !UseDayNight || (sunHouse >= 7 && sunHouse <= 12);
            v = AngleMod(360, day ? asc + moon - sun : asc - moon + sun);
        }
        p.Lon[SlotFortune] = v;
    }
    if (p.BodyOn[SlotPartSaturn] != 0) {
        const double mars = p.Lon[SlotMars], saturn = p.Lon[SlotSaturn];
        double v = EmptyValue;
        if (IsUsableValue(asc) && IsUsableValue(mars) && IsUsableValue(saturn)) {
            const bool night = UseDayNight && sunHouse >= 1 && sunHouse <= 6;
            v = AngleMod(360, night ? asc - mars + saturn : asc + mars - saturn);
        }
        p.Lon[SlotPartSaturn] = v;
    }
}

} // namespace

TScan::TScan(std::int32_t Number) : Number(Number)
{
    ClearPositions(Positions);
    ClearPositions(NextPositions);
}

bool TScan::LoadFromIni(const TSpecIniFile& Ini, const std::string& Section)
{
    const std::string& S = Section;
    // 1.
    Identifier = CutToCapacity(Section, ChartKindIdentifierCapacity);
    // 2.
    Name = CutToCapacity(Ini.ReadString(S, "Name", ""), ChartKindNameCapacity);
    // Each name falls back on the one before it, already cut to that one's capacity, so a section
    // with nothing but Name gets all three. The order of these reads therefore matters.
    Break_Name = CutToCapacity(Ini.ReadString(S, "Break_Name", Name), ChartKindBreakNameCapacity);
    ZUR_Name = CutToCapacity(Ini.ReadString(S, "ZUR_Name", Break_Name), ChartKindZurNameCapacity);
    SupportChart = Ini.ReadInteger(S, "SupportChart", 0);
    SupportChartUsesLocalChart = Ini.ReadInteger(S, "SupportChartUsesLocalChart", 0);
    // A false return here or below leaves the fields read so far in place, so the object is then
    // partly loaded.
    if (Name.empty()) return false;
    // 3.
    Kind = Ini.ReadInteger(S, "Kind", -1);
    // -1 stands for a missing Kind. A number outside 0..3 is accepted and loads, but its positions
    // stay empty.
    if (Kind == -1 || !ReadKindKeys(Ini, S, *this)) return false;
    // 4.
    Use = Ini.ReadBool(S, "Use", true);
    // Scan_Orb is the default for each cell of the table. With Scan_Orb=2 and Scan_Orb_0_1=0.5,
    // cell [0][1] is 0.5 and a cell without its own key is 2.
    const double orb = Ini.ReadDouble(S, "Scan_Orb", 1.0);
    for (std::size_t i = 0; i < Scan_Orbs.size(); ++i)
        for (std::size_t j = 0; j < Scan_Orbs[i].size(); ++j)
            Scan_Orbs[i][j] =
                Ini.ReadDouble(S, "Scan_Orb_" + std::to_string(i) + "_" + std::to_string(j), orb);
    Ini.ReadByteSet(S, "Scan_Aspects", Scan_Aspects, MakeByteSet({1, 2, 3, 4, 5}));
    Ini.ReadByteSet(S, "Scan_Situation", Scan_Situation, MakeByteSet({1}));
    // This must follow ReadKindKeys, because the default mask depends on Kind, TimeConv,
    // AdditionalR and CuspFromObj. Kind 3 does not read Scan_Maska, and a list shorter than the
    // slots leaves the remaining ones at their defaults.
    const ChartFlagWords computed = DefaultMask(*this);
    ChartFlagWords mask = computed;
    if (Kind != 3) {
        std::vector<std::uint16_t> words;
        Ini.ReadWordArray(S, "Scan_Maska", words,
                          std::vector<std::uint16_t>(computed.begin(), computed.end()));
        for (std::size_t s = 0; s < mask.size() && s < words.size(); ++s)
            mask[s] = words[s];
    }
    SetMask(mask);
    // 5.
    return true;
}

void TScan::SetMask(const ChartFlagWords& Mask)
{
    // Both records carry the mask in their flag words, which EmptyQuantities keeps when it clears
    // the numbers, so the mask lasts from one computation to the next.
    Positions.BodyOn = Mask;
    NextPositions.BodyOn = Mask;
}

std::string TScan::ShortName() const
{
    return CutToCapacity(ZUR_Name, ShortNameCapacity);
}

void TScan::ScanName(std::string& Text)
{
    Text = Name;
}

void TScan::ScanText(std::string& Text)
{
    Text = Break_Name;
}

std::int32_t TScan::ScanNumber()
{
    return Number;
}

bool TScan::ScanTest()
{
    return Kind == 0 && AdditionalR < 0;
}

void TScan::ComputePositions(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T,
                             int HouseMode)
{
    const ChartComputeOptions options = ProgramChartComputeOptions();
    const ChartFlagWords mask = Mask();

    // 1. The work charts start from the natal chart.
    EmptyQuantities(NextPositions);
    // Speeds and NextPositions are emptied here so that nothing from an earlier moment survives.
    // ComputePositionsWithMotion therefore has to fill them after its last call of this method.
    Speeds.fill(EmptyValue);
    NatalCopy = Natal;
    // The bodies the kind moves must be in the natal copy (kinds 1 and 2 move the mask's bodies and
    // the arc's body, kind 3 from a house its cusp): computed again with them when one is missing.
    // Done before the support chart is cast, so that the support chart is cast from the copy.
    {
        ChartFlagWords needed{};
        if (Kind == 1 || Kind == 2) needed = mask;
        if (Kind == 2 && IsSlot(PlanetsArc)) needed[static_cast<std::size_t>(PlanetsArc)] = On;
        if (Kind == 3 && MPKind == 1 && MPBeginHouse >= 1 && MPBeginHouse <= 12)
            needed[static_cast<std::size_t>(CuspSlot(MPBeginHouse))] = On;
        bool missing = false;
        for (std::size_t s = 0; s < needed.size(); ++s)
            if (needed[s] != 0 && NatalCopy.BodyOn[s] == 0) {
                NatalCopy.BodyOn[s] = On;
                missing = true;
            }
        if (missing) Compute(NatalCopy, NatalCopy.T, options);
    }
    // Support starts as the natal copy, which is what type 0 uses and what a failed search or
    // computation falls back on.
    Support = NatalCopy;

    // 2. The support chart.
    const std::int32_t supportType = SupportTypeOf(SupportChart);
    if (supportType >= FirstReturnType && supportType <= LastReturnType) {
        const bool local = SupportChartUsesLocalChart == 1;
        const DateTimePlaceRecord natalPlace = ChartPlaceRecord(NatalCopy);
        const DateTimePlaceRecord& at = local ? Place : natalPlace;
        const double latitude = PlaceLatitude(at), longitude = PlaceLongitude(at);
        // The lambda below holds queries by reference, so queries has to outlive the search. A set
        // ReturnQuantityOverride takes the place of the lambda in both the target and the search.
        BodyQueryContext queries(options);
        const ReturnQuantity quantity = ReturnQuantityOverride
                                            ? ReturnQuantityOverride
                                            : ReturnQuantity([&](int Type, double Lat, double Lon, double t) {
                                                  return ReturnQuantityAt(queries, Type, Lat, Lon, t);
                                              });
        const double target = ReturnTarget(supportType, Natal, quantity);
        const ReturnSearchPlan plan = ReturnSearchPlanOf(supportType);
        // The search begins 1/2880 of a day, 30 seconds, before T and goes back no further than
        // BoundDays from there.
        const double start = T - OneDayT / 2880;
        const double found = LastPassageBefore(
            [&](double t) { return quantity(supportType, latitude, longitude, t); }, target, start,
            plan.StepDays * OneDayT, plan.SecondSearch, plan.Fine, start - plan.BoundDays * OneDayT);
        // Without a passage within the bound the kind is built on the natal chart.
        if (!IsEmptyValue(found)) {
            // Only the coordinates and height become local; zone and place name remain those of
            // the natal chart.
            if (local) {
                Support.Latitude = Place.latitude;
                Support.Longitude = Place.longitude;
                Support.Height = Place.height;
            }
            if (!Compute(Support, found, options)) Support = NatalCopy;
        }
    } else if (supportType == 16) {
        // The support moment lies a whole number of days from birth: 10.7 days after birth gives
        // day 10. trunc rounds toward zero, so 10.7 days before birth gives day -10, which is
        // later than T.
        const double t1 = NatalCopy.T + std::trunc((T - NatalCopy.T) / OneDayT) * OneDayT;
        if (!Compute(Support, t1, options)) Support = NatalCopy;
    }
    // This follows the configured type, not the outcome: it is true also when the support chart
    // fell back to the natal copy.
    const bool hasSupport = supportType != 0;

    // 3.
    EmptyQuantities(Positions);

    // 4.
    switch (Kind) {
    case 0: {
        // 1. The converted chart computes the mask's bodies and what its Parts need.
        Converted = Support;
        Converted.BodyOn = mask;
        if (mask[SlotFortune] != 0) Converted.BodyOn[SlotMoon] = Converted.BodyOn[SlotAsc] = On;
        if (mask[SlotPartSaturn] != 0)
            Converted.BodyOn[SlotMars] = Converted.BodyOn[SlotSaturn] = Converted.BodyOn[SlotAsc] = On;
        // 2.
        const DateTimePlaceRecord supportPlace = ChartPlaceRecord(Support);
        const double converted =
            TimeConv ? TimeConv(supportPlace, Place, AdditionalI, AdditionalR, T, Support.T) : EmptyValue;
        // 3.
        const bool houses = MaskHasHouseDependentSlot(mask);
        const bool cuspBody = IsSlot(CuspFromObj);
        if (houses) {
            // The helper slots are switched on for the computation alone. The CuspFromObj body is
            // needed because its travel from Support to Converted directs the MC further down.
            Converted.BodyOn[SlotMC] = On;
            if (cuspBody) Converted.BodyOn[static_cast<std::size_t>(CuspFromObj)] = On;
        }
        // 4.
        if (TransitCoordFrom == 1 && CuspFromObj == -1) TakePlace(Converted, Place);
        // The place has to be settled before this call, which casts the chart for it. Leaving here
        // keeps Positions empty with the mask intact.
        if (IsEmptyValue(converted) || !Compute(Converted, converted, options)) break;
        // 5.
        PositionsFromChart(Positions, Converted);
        // The kind's own mask is put back, since Converted may have the Moon, Mars, Saturn, the
        // angles or the CuspFromObj body switched on merely as helpers.
        Positions.BodyOn = mask;
        // 6.
        if (HouseMode == 0)
            InMundoAt(Positions, PlaceAtMoment(ChartPlaceRecord(Natal), Natal.T));
        else if (HouseMode == 1)
            InMundoAt(Positions, PlaceAtMoment(Place, converted));
        // 7. Directed cusps.
        if (houses && CuspFromObj != -1) {
            const double supportMC = Support.Lon[SlotMC];
            double mc = EmptyValue;
            // The MC moves one degree for each tropical year since birth, so 30.5 years add 30.5
            // degrees. Otherwise it moves by the arc of the chosen body: from 10 to 40 degrees it
            // carries a support MC of 350 to 20.
            if (CuspFromObj == CuspsOneDegreePerYear) {
                if (IsUsableValue(supportMC)) mc = AngleMod(360, supportMC + (T - Natal.T) / OneYearT);
            } else if (cuspBody) {
                const double from = Support.Lon[static_cast<std::size_t>(CuspFromObj)];
                const double to = Converted.Lon[static_cast<std::size_t>(CuspFromObj)];
                if (IsUsableValue(supportMC) && IsUsableValue(from) && IsUsableValue(to))
                    mc = AngleMod(360, supportMC + SignedAngleDifference(from, to));
            }
            HouseCuspArray cusps;
            cusps.fill(EmptyValue);
            // The cusps are built from the directed MC with the support chart's Sun, moment and
            // place, not the converted chart's. Without a usable MC all twelve stay empty and
            // overwrite the converted chart's cusps below, so directed and undirected cusps are
            // not mixed.
            if (!IsEmptyValue(mc))
                cusps = HouseCuspsFromMC(mc, Support.Lon[SlotSun], Support.T, DmsToDecimal(Support.Longitude),
                                         DmsToDecimal(Support.Latitude), options.Houses.System);
            for (int h = 1; h <= 12; ++h) {
                const std::size_t s = static_cast<std::size_t>(CuspSlot(h));
                // The old cusp is saved before it is overwritten because the heliocentric one
                // moves by the same difference: a cusp going from 100 to 115 takes a heliocentric
                // 98 to 113.
                const double before = Positions.Lon[s];
                const double after = IsUsableValue(cusps[static_cast<std::size_t>(h - 1)])
                                         ? AngleMod(360, cusps[static_cast<std::size_t>(h - 1)])
                                         : EmptyValue;
                Positions.Lon[s] = after;
                double& helio = Positions.HelioLon[s];
                if (options.Chart.Helio_Cusps != 0 && IsUsableValue(helio)) {
                    // The heliocentric cusp moves with its cusp; it cannot without both ends.
                    helio = IsUsableValue(before) && IsUsableValue(after)
                                ? AngleMod(360, helio + SignedAngleDifference(before, after))
                                : EmptyValue;
                }
            }
        }
        // 8-9.
        PartsOfPositions(Positions, options.Chart.Pars_UseDayNight);
        break;
    }
    case 1: {
        // The arc is years since the support moment times the yearly rate: 30 tropical years at 1
        // degree give 30 degrees. It is negative when T lies before the support chart.
        const double arc = (T - Support.T) * DegrPerYear / OneYearT;
        for (int i = 0; i < ChartSlotCount; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            // A slot missing from either chart keeps the EmptyValue it was given above, so that no
            // arc is added to an empty number.
            if (mask[s] == 0 || !IsUsableValue(NatalCopy.Lon[s]) || !IsUsableValue(Support.Lon[s])) continue;
            // RefProection 0 adds the arc along the ecliptic; 1 adds it in right ascension and
            // converts back, so equal arcs move bodies by unequal longitudes. Other values leave
            // the longitudes empty.
            if (RefProection == 0)
                Positions.Lon[s] = AngleMod(360, Support.Lon[s] + arc);
            else if (RefProection == 1)
                Positions.Lon[s] = RAToEclipticFixed(AngleMod(360, EclipticToRAFixed(Support.Lon[s]) + arc));
        }
        // At a zero rate the result is the support chart itself, so the whole record is taken over
        // instead of longitudes alone, whatever RefProection is. ComputePositionsWithMotion treats
        // this case separately too.
        if (DegrPerYear == 0 && hasSupport) {
            PositionsFromChart(Positions, Support);
            Positions.BodyOn = mask;
        }
        break;
    }
    case 2: {
        if (!IsSlot(PlanetsArc)) break;
        const std::size_t p = static_cast<std::size_t>(PlanetsArc);
        Converted = NatalCopy;
        // The converted chart serves just to measure one arc, so only the PlanetsArc body is
        // computed in it.
        Converted.BodyOn.fill(0);
        Converted.BodyOn[p] = On;
        const double converted =
            TimeConv ? TimeConv(ChartPlaceRecord(Support), Place, AdditionalI, AdditionalR, T, Support.T)
                     : EmptyValue;
        if (IsEmptyValue(converted) || !Compute(Converted, converted, options)) break;
        if (!IsUsableValue(Support.Lon[p]) || !IsUsableValue(Converted.Lon[p])) break;
        // One signed arc moves every usable body of the mask. If the arc body goes from 350 to 20
        // degrees, the arc is +30 and a body at 100 moves to 130.
        const double arc = SignedAngleDifference(Support.Lon[p], Converted.Lon[p]);
        for (int i = 0; i < ChartSlotCount; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (mask[s] == 0 || !IsUsableValue(NatalCopy.Lon[s]) || !IsUsableValue(Support.Lon[s])) continue;
            Positions.Lon[s] = AngleMod(360, Support.Lon[s] + arc);
        }
        break;
    }
    case 3: {
        // For MPKind 1 the arc runs in a frame where each house spans 30 degrees: house 4 with an
        // arc of 15 gives 105, which the support chart's houses then turn into a longitude. For
        // MPKind 0 it is added directly to MPBeginPoint.
        const double arc = (T - Support.T) * MPDegrPerYear / OneYearT;
        if (MPKind == 0)
            Positions.Lon[SlotSun] = AngleMod(360, MPBeginPoint + arc);
        else if (MPKind == 1 && MPBeginHouse >= 1 && MPBeginHouse <= 12)
            Positions.Lon[SlotSun] =
                SignFrameToHouseFrame(Support, AngleMod(360, (MPBeginHouse - 1) * 30.0 + arc));
        break;
    }
    default:
        break;
    }
}

void TScan::ComputePositionsWithMotion(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T,
                                       double StepDays, int HouseMode)
{
    const double S = StepDays * OneDayT;
    // 1.
    EmptyQuantities(NextPositions);
    // 2.
    if (Kind == 1 && DegrPerYear == 0 && SupportTypeOf(SupportChart) != 0) {
        // These positions are the support chart's own and do not glide with T, so comparing two
        // values of T would show no motion. The support chart is moved instead, by 1/240 of a day
        // (6 minutes), and StepDays is not used. A Moon that gains 0.055 degrees in that time gets
        // a speed of 0.055 x 240 = 13.2 degrees a day.
        ComputePositions(Natal, Place, T, 0);
        MovedSupport = Support;
        Compute(MovedSupport, Support.T + OneDayT / 240, ProgramChartComputeOptions());
        for (std::size_t s = 0; s < Speeds.size(); ++s)
            if (IsUsableValue(Positions.Lon[s]) && IsUsableValue(MovedSupport.Lon[s]))
                Speeds[s] = SignedAngleDifference(Positions.Lon[s], MovedSupport.Lon[s]) * 240;
        PositionsFromChart(NextPositions, MovedSupport);
        NextPositions.BodyOn = Mask();
        return;
    }
    // The later moment is computed first so that Positions and the work charts end up at T. It is
    // copied to a local because the second call overwrites Positions and empties NextPositions.
    ComputePositions(Natal, Place, T + S, Kind == 0 ? HouseMode : 0);
    const PositionsRecord later = Positions;
    ComputePositions(Natal, Place, T, HouseMode);
    NextPositions = later;
    // Kinds other than 0 keep the empty speeds set by ComputePositions, and a zero step would
    // divide by zero.
    if (Kind != 0 || StepDays == 0) return;
    for (std::size_t s = 0; s < Speeds.size(); ++s)
        if (IsUsableValue(later.Lon[s]) && IsUsableValue(Positions.Lon[s]))
            Speeds[s] = SignedAngleDifference(Positions.Lon[s], later.Lon[s]) / StepDays;
}

} // namespace qv
