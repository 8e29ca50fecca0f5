/*
 * Tests one moment's longitudes against house cusps, sign rulers and dignity tables, and answers
 * each request with yes or no. Positions come through SourceLongitude for a single slot or
 * SourceArray for all 40, which hide whether the source is the natal chart or the bar record.
 * Cusps sit in the same 40 slots as the bodies, so one array serves both. Each evaluator checks
 * that a longitude is usable before turning it into a sign or house. The two request functions at
 * the end spread a definition's sets into single requests; the house ruler test is the one
 * evaluator that writes to Output.
 */
#include "eventcalc/kinds/rulership.hpp"

#include "astro/aspects/aspect_tests.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/chart/positions48.hpp"
#include "core/dignities/dignities.hpp"
#include "core/geometry/angles.hpp"
#include "events/evaluation/position_condition.hpp"

#include <cstddef>
#include <cstdint>

namespace qv {

namespace {

// The planets Sun .. Pluto, slots 0..9: the bodies that rise before one another and rule signs.
constexpr int kPlanets = 10;

bool IsNatal(std::uint8_t Source)
{
    return Source == 0;
}

// One longitude of a source at the current moment (Next: the next one); empty for a slot outside 0..39.
double SourceLongitude(const EvaluationInputs& In, std::uint8_t Source, int Slot, bool Next = false)
{
    // The range is checked before the cast, since a negative slot would turn into a huge index.
    // Callers can thus pass any slot and need only test the result with IsUsableValue.
    if (Slot < 0 || Slot >= ChartSlotCount) return EmptyValue;
    const auto s = static_cast<std::size_t>(Slot);
    if (IsNatal(Source)) return (Next ? In.ChartNext : In.ChartCur).Lon[s];
    return Real48ToDouble((Next ? In.NextBar : In.CurBar).Lon[s]);
}

// The 40 longitudes of a source at the current moment (Next: the next one): the chart record's own
// array, or the per-bar record's widened into doubles.
class SourceArray
{
public:
    SourceArray(const EvaluationInputs& In, std::uint8_t Source, bool Next = false)
    {
        if (IsNatal(Source)) {
            // Points straight into the chart record held by In, so In must outlive this object.
            values_ = &(Next ? In.ChartNext : In.ChartCur).Lon;
        } else {
            Real48x40ToDoubles((Next ? In.NextBar : In.CurBar).Lon, widened_);
            values_ = &widened_;
        }
    }
    // For a transit source values_ points at this object's own widened_; a copied pointer would go
    // on referring to the first object's buffer.
    SourceArray(const SourceArray&) = delete;
    SourceArray& operator=(const SourceArray&) = delete;

    const ChartDoubles40& operator*() const { return *values_; }
    // Unlike SourceLongitude this does no range check: the caller must keep Slot within 0..39.
    double operator[](int Slot) const { return (*values_)[static_cast<std::size_t>(Slot)]; }
    double Cusp(int House) const { return (*this)[CuspSlot(House)]; }

private:
    // Filled only for a transit source.
    ChartDoubles40 widened_;
    const ChartDoubles40* values_;
};

// Sign 1..12 of a usable longitude.
int SignOf(double Longitude)
{
    return ZodiacSignOf(AngleMod(360, Longitude));
}

// Also screens the result of a house lookup, which may be no house at all.
bool IsHouse(int House)
{
    return House >= 1 && House <= 12;
}

int NextHouse(int House)
{
    return House == 12 ? 1 : House + 1;
}

// A sign's rulers are a set, so several bodies can rule one sign, and callers have to look at each
// candidate instead of stopping at the first ruler.
bool Rules(int Sign, int Body)
{
    return Body >= 0 && Body < 256 && DignitySet(Sign, DignityRuler).test(static_cast<std::size_t>(Body));
}

// Test 0 of kind 18: the body's sign holds neither the cusp of its house nor that of the next house.
bool BodyInInterceptedPartOfHouse(const ChartDoubles40& C, double X)
{
    // With cusp 1 at 25 and cusp 2 at 65, a body at 40 is in house 1 and sign 2, while the cusps
    // are in signs 1 and 3, so the test holds.
    const int h = HouseOfLongitudeInPositions(C, X);
    if (!IsHouse(h)) return false;
    const int s = SignOf(X);
    return s != SignOf(C[static_cast<std::size_t>(CuspSlot(h))]) &&
           s != SignOf(C[static_cast<std::size_t>(CuspSlot(NextHouse(h)))]);
}

// Test 3 of kind 21: some pair of a ruler of house RS2 and a ruler of house RS7 in one of the aspects.
bool RulersInAspect(const THouseRulerParams& p, const SourceArray& C, const SourceArray& P, int Sign)
{
    // Sign is already the sign on the cusp of RS2; the sign of the second house is worked out here
    // from the same cusps C, while the rulers' places come from P.
    if (p.RS7 == p.RS2 || !IsHouse(p.RS7)) return false;
    const double other = C.Cusp(p.RS7);
    if (!IsUsableValue(other)) return false;
    const int otherSign = SignOf(other);
    // Visits each pair of different planets once, which is why both ways of sharing out the two
    // signs are tested. A planet ruling both signs is never paired with itself.
    for (int i = 0; i < kPlanets - 1; ++i) {
        for (int j = i + 1; j < kPlanets; ++j) {
            const bool pair =
                (Rules(Sign, i) && Rules(otherSign, j)) || (Rules(otherSign, i) && Rules(Sign, j));
            if (!pair || !IsUsableValue(P[i]) || !IsUsableValue(P[j])) continue;
            if (AnyAspectHolds(p.RS8, P[i], P[j], p.RS9)) return true;
        }
    }
    return false;
}

// The one-ruler tests of kind 21 (all but 3) for ruler I at longitude X; House is the house found by
// test 1.
bool RulerPasses(const THouseRulerParams& p, const SourceArray& C, const EvaluationInputs& In, int I,
                 double X, int& House)
{
    // House is written by test 1 alone; after the other tests it still has the caller's value.
    switch (p.RS3) {
    case 0:
        return p.RS4.test(static_cast<std::size_t>(SignOf(X)));
    case 1:
        House = HouseOfLongitudeInPositions(*C, X);
        return IsHouse(House) && p.RS5.test(static_cast<std::size_t>(House));
    case 2: {
        // The lights therefore fail this test for either direction in RS6.
        if (I < SlotMercury) return false; // the lights never turn
        const double later = SourceLongitude(In, p.RS1, I, true);
        if (!IsUsableValue(later)) return false;
        // The difference is later minus now, folded, so crossing 0 keeps its sign: 359.5 to 0.3
        // gives 0.8, forward. RS6 0 asks for forward motion, any other value for backward, and a
        // body with no motion meets neither.
        const double m = SignedAngleDifference(X, later);
        return p.RS6 == 0 ? m > 0 : m < 0;
    }
    case 4:
        return DignityOfBody(I, X) == p.RS10;
    case 5:
        return HouseDignityOfBody(I, *C, X) == p.RS10;
    case 6:
        return SignIntercepted(*C, X);
    default:
        return false;
    }
}

// Sign 1..12 of kind 27's body in the tropical (distance kind 0) or the sidereal zodiac (2), the latter
// at the moment of the body's source; 0 when it has none.
int DistanceSign(const EvaluationInputs& In, std::uint8_t DistanceKind, std::uint8_t Source, double X)
{
    // The sidereal sign depends on the date as well as the longitude, so a natal body needs the
    // chart's moment and a transit body the bar's.
    if (DistanceKind == 0) return SignOf(X);
    return SiderealSignOf(X, IsNatal(Source) ? In.ChartT : In.BarT);
}

bool PositionConditionHolds(const EvaluationInputs& In, int Body, std::uint8_t Source,
                            const TRulerCondition& c)
{
    return ChartPositionCondition(Body, Source, c, 0, In.NextBar, In.CurBar, In.ChartNext, In.ChartCur);
}

} // namespace

bool EvaluateFirstRisingBefore(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TFirstRisingBeforeParams& p = In.Request.FirstRisingBefore;
    // Body 2 must be one of the ten planets, as only those are searched; body 1 may be any slot.
    if (p.FPB3 >= kPlanets || p.FPB3 == p.FPB2) return false;
    const double x1 = SourceLongitude(In, p.FPB1, p.FPB2);
    // Body 2 is checked up front, so an empty position ends the test before the search.
    if (!IsUsableValue(x1) || !IsUsableValue(SourceLongitude(In, p.FPB1, p.FPB3))) return false;
    // Larger than any folded difference, so the first planet found behind body 1 is always taken.
    double best = 10000.0;
    int found = -1;
    for (int i = 0; i < kPlanets; ++i) {
        if (i == p.FPB2) continue;
        const double x = SourceLongitude(In, p.FPB1, i);
        if (!IsUsableValue(x)) continue;
        // With body 1 at 10, a planet at 350 gives 20 and one at 300 gives 70, so the one at 350
        // is nearest. A planet at the same longitude gives 0 and is passed over.
        const double d = SignedAngleDifference(x, x1); // how far body i lies behind body 1
        // The strict comparison leaves a tie with the lower slot.
        if (d > 0 && d < best) {
            best = d;
            found = i;
        }
    }
    // With no planet behind body 1, found is still -1 and matches no slot.
    return found == p.FPB3;
}

bool EvaluateInterception(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TInterceptionParams& p = In.Request.Interception;
    if (p.IPL4 > 1) return false;
    // The houses have their own source IPL3, so a transit body can be tested in natal houses and
    // the other way round.
    const SourceArray C(In, p.IPL3);
    // Needed by both tests, since each compares a house with its neighbour's cusp.
    if (!HouseCuspsComplete(*C)) return false;
    if (p.IPL4 == 0) {
        const double x = SourceLongitude(In, p.IPL1, p.IPL2);
        return IsUsableValue(x) && BodyInInterceptedPartOfHouse(*C, x);
    }
    // One intercepted house of the set is enough; an empty set never holds.
    for (int h = 1; h <= 12; ++h)
        if (p.IPL5.test(static_cast<std::size_t>(h)) && HouseHasInterceptedSign(*C, h)) return true;
    return false;
}

bool EvaluateZodiacReception(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TZodiacReceptionParams& p = In.Request.ZodiacReception;
    const double x1 = SourceLongitude(In, p.ZR1, p.ZR2);
    const double x2 = SourceLongitude(In, p.ZR1, p.ZR3);
    if (!IsUsableValue(x1) || !IsUsableValue(x2)) return false;
    // Both directions are required. With the usual rulers, the Sun in Cancer and the Moon in Leo
    // pass.
    return Rules(SignOf(x1), p.ZR3) && Rules(SignOf(x2), p.ZR2);
}

bool EvaluateHouseReception(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const THouseReceptionParams& p = In.Request.HouseReception;
    if (!IsHouse(p.HR2) || !IsHouse(p.HR3)) return false;
    const SourceArray V(In, p.HR1);
    const double c1 = V.Cusp(p.HR2), c2 = V.Cusp(p.HR3);
    if (!IsUsableValue(c1) || !IsUsableValue(c2)) return false;
    const int s1 = SignOf(c1), s2 = SignOf(c2);
    // The two halves are collected separately because different planets may satisfy them, and a
    // sign with several rulers needs only one of them in the other house.
    bool ruler1InHouse2 = false, ruler2InHouse1 = false;
    for (int i = 0; i < kPlanets; ++i) {
        if (!IsUsableValue(V[i])) continue;
        // The result needs no IsHouse check: HR2 and HR3 are known to be 1..12, so any other value
        // matches neither.
        const int h = HouseOfLongitudeInPositions(*V, V[i]);
        if (h == p.HR3 && Rules(s1, i)) ruler1InHouse2 = true;
        if (h == p.HR2 && Rules(s2, i)) ruler2InHouse1 = true;
    }
    return ruler1InHouse2 && ruler2InHouse1;
}

bool EvaluateHouseRuler(const EvaluationInputs& In, TSimpleEvent& Output, long double&, long double&)
{
    const THouseRulerParams& p = In.Request.HouseRuler;
    if (!IsHouse(p.RS2) || p.RS3 > 6) return false;
    // Cusps come from source RS1A and the rulers' positions from RS1, so the two may differ.
    const SourceArray C(In, p.RS1A);
    const double q = C.Cusp(p.RS2);
    if (!IsUsableValue(q)) return false;
    const int sign = SignOf(q);
    const SourceArray P(In, p.RS1);
    // The aspect test needs a pair of rulers, so it leaves before the loop that tries one ruler at
    // a time.
    if (p.RS3 == 3) return RulersInAspect(p, C, P, sign);
    // Planets are tried in slot order and the first ruler that passes decides, which also fixes
    // the house reported when several would pass.
    for (int i = 0; i < kPlanets; ++i) {
        if (!Rules(sign, i) || !IsUsableValue(P[i])) continue;
        int house = 0;
        if (!RulerPasses(p, C, In, i, P[i], house)) continue;
        if (p.RS3 == 1) {
            // Cleared first so that only the found house remains: asked for houses 1, 4 and 7 with
            // the ruler in 4, the output has 4 alone. RulerPasses has already ensured that house
            // is 1..12.
            Output.HouseRuler.RS5.reset();
            Output.HouseRuler.RS5.set(static_cast<std::size_t>(house));
        }
        return true;
    }
    return false;
}

bool EvaluateDignity(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TDignityItem& p = In.Request.Dignity;
    switch (p.PD2) {
    case 0: {
        const double x = SourceLongitude(In, p.PD1, p.PD4);
        return IsUsableValue(x) && DignityOfBody(p.PD4, x) == p.PD3;
    }
    case 1: {
        // Checked here because SourceArray does not check its index; case 0 gets the same check
        // from SourceLongitude.
        if (p.PD4 >= ChartSlotCount) return false;
        const SourceArray V(In, p.PD1);
        const double x = V[p.PD4];
        return IsUsableValue(x) && HouseDignityOfBody(p.PD4, *V, x) == p.PD3;
    }
    default:
        return false;
    }
}

bool EvaluateDistance(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TDistanceItem& p = In.Request.Distance;
    if (p.ZA7 > 2) return false;
    // Each body has to meet its own condition before the distance is looked at.
    if (!PositionConditionHolds(In, p.ZA2, p.ZA1, p.ZA3) || !PositionConditionHolds(In, p.ZA5, p.ZA4, p.ZA6))
        return false;
    const double x1 = SourceLongitude(In, p.ZA1, p.ZA2);
    const double x2 = SourceLongitude(In, p.ZA4, p.ZA5);
    if (!IsUsableValue(x1) || !IsUsableValue(x2)) return false;
    int a, b;
    if (p.ZA7 == 1) {
        const SourceArray C(In, p.ZA8);
        if (!HouseCuspsComplete(*C)) return false;
        a = HouseOfLongitudeInPositions(*C, x1);
        b = HouseOfLongitudeInPositions(*C, x2);
    } else {
        // Each sign is taken at the moment of its own body's source, so a natal and a transit body
        // can use different dates.
        a = DistanceSign(In, p.ZA7, p.ZA1, x1);
        b = DistanceSign(In, p.ZA7, p.ZA4, x2);
    }
    // Adding 60, a multiple of 12, keeps the remainder from going negative: a = 2 and b = 11 give
    // 51 % 12 = 3. A 0 means no sign or house was found and must be ruled out first, or it would
    // pass as a number.
    return a != 0 && b != 0 && (a - b + 60) % 12 == p.ZA9;
}

void DignityRequests(DriverCall& Call)
{
    const TDignityParams& d = Call.Definition.Dignity;
    TDignityItem& r = Call.Request.Dignity;
    r.PD1 = d.PD1;
    r.PD2 = d.PD2;
    r.PD3 = d.PD3;
    // Fills PD4 itself, so the other fields must be set before this call.
    SubmitForEachBody(Call, d.PD4, r.PD4);
}

void DistanceRequests(DriverCall& Call)
{
    const TDistanceParams& d = Call.Definition.Distance;
    TDistanceItem& r = Call.Request.Distance;
    r.ZA1 = d.ZA1;
    r.ZA3 = d.ZA3;
    r.ZA4 = d.ZA4;
    r.ZA6 = d.ZA6;
    r.ZA7 = d.ZA7;
    r.ZA8 = d.ZA8;
    // Compares natal against transit and not the raw codes, because all nonzero sources read the
    // same bar record.
    const bool samePositions = IsNatal(d.ZA1) == IsNatal(d.ZA4);
    ForEachSetMember(d.ZA2, 0, ChartSlotCount - 1, [&](int Body1) {
        r.ZA2 = static_cast<std::uint8_t>(Body1);
        ForEachSetMember(d.ZA5, 0, ChartSlotCount - 1, [&](int Body2) {
            if (samePositions && Body1 == Body2) return;
            r.ZA5 = static_cast<std::uint8_t>(Body2);
            // Tries each wanted distance for the pair; as the evaluator compares for equality, at
            // most one of them can hold at a given moment.
            SubmitForEachMember(Call, d.ZA9, 0, 11, r.ZA9);
        });
    });
}

} // namespace qv
