#include "eventcalc/series/driver_cases.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/angle_events.hpp"
#include "eventcalc/kinds/aspect_events.hpp"
#include "eventcalc/kinds/aspect_strength.hpp"
#include "eventcalc/kinds/asteroid_aspects.hpp"
#include "eventcalc/kinds/astro_techniques.hpp"
#include "eventcalc/kinds/calendar_events.hpp"
#include "eventcalc/kinds/midpoint_events.hpp"
#include "eventcalc/kinds/motion.hpp"
#include "eventcalc/kinds/occultation.hpp"
#include "eventcalc/kinds/pattern_moon.hpp"
#include "eventcalc/kinds/phase_orbit.hpp"
#include "eventcalc/kinds/picture_stellium.hpp"
#include "eventcalc/kinds/position.hpp"
#include "eventcalc/kinds/price_date_fundamental.hpp"
#include "eventcalc/kinds/relative_position.hpp"
#include "eventcalc/kinds/rulership.hpp"
#include "eventcalc/kinds/sector_events.hpp"
#include "eventcalc/kinds/zodiac.hpp"

#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// Days of a tropical year.
constexpr double kTropicalYearDays = 365.24219879;

// The kinds of one request carried unchanged: the definition's parameters are the request's.
template <auto DefinitionParams, auto RequestParams> void OneRequestCase(DriverCall& Call)
{
    Call.Request.*RequestParams = Call.Definition.*DefinitionParams;
    Call.Submit();
}

// The kind without parameters (38).
void ParameterlessRequestCase(DriverCall& Call)
{
    Call.Submit();
}

// Kind 22: the one request carries the body letters cut to the item's 14 characters.
void TermRequestCase(DriverCall& Call)
{
    const TTermParams& d = Call.Definition.Term;
    TTermItem& r = Call.Request.Term;
    r.MM1 = d.MM1;
    r.MM2 = d.MM2;
    r.MM3.Assign(d.MM3.View());
    r.MM4 = d.MM4;
    r.MM5 = d.MM5;
    Call.Submit();
}

// One entry per kind, in kind order, each under the caption of its editor page: the case, whether a hit
// counts its Aux1 (else 1.0), whether a state-mode hit is filed with Aux2, whether the evaluation gets
// the price source. A kind that enumerates several requests gets its case with its family in
// eventcalc/kinds/; until then its entry makes no requests.
constexpr DriverTable kCases = {{
    // 0 "Zodiac"
    {&ZodiacPositionRequests, false, false, false},
    // 1 "Direct/Retro"
    {&MotionRequests, false, false, false},
    // 2 "Aspects"
    {&AspectRequests, true, true, false},
    // 3 "Middle Points"
    {&MidpointRequests, true, false, false},
    // 4 "Position"
    {&PositionRangeRequests, false, false, false},
    // 5 "Speed"
    {&SpeedRangeRequests, false, false, false},
    // 6 "Speed Differ."
    {&SpeedDifferenceRequests, false, false, false},
    // 7 "Planetary Phase"
    {&PlanetaryPhaseRequests, false, false, false},
    // 8 "FAM Model"
    {&AngleRequests, true, false, false},
    // 9 "Orbit"
    {&OrbitPointRequests, false, false, false},
    // 10 "Pl. Patterns"
    {&PlanetaryPatternRequests, true, false, false},
    // 11 "Back/Front"
    {&FrontBackRequests, false, false, false},
    // 12 "Between"
    {&BetweenRequests, false, false, false},
    // 13 "Towards/From"
    {&TowardsFromRequests, true, false, false},
    // 14 "Calendar"
    {&CalendarRequests, false, false, false},
    // 15 "Void of Course"
    {&OneRequestCase<&TEventDef::VoidOfCourse, &TSimpleEvent::VoidOfCourse>, false, false, false},
    // 16 "Pl. Picture Asp."
    {&PictureAspectRequests, true, false, false},
    // 17 "First Pl. Before"
    {&OneRequestCase<&TEventDef::FirstRisingBefore, &TSimpleEvent::FirstRisingBefore>, false, false, false},
    // 18 "Interception"
    {&OneRequestCase<&TEventDef::Interception, &TSimpleEvent::Interception>, false, false, false},
    // 19 "Zodiac Recept."
    {&OneRequestCase<&TEventDef::ZodiacReception, &TSimpleEvent::ZodiacReception>, false, false, false},
    // 20 "House Recept."
    {&OneRequestCase<&TEventDef::HouseReception, &TSimpleEvent::HouseReception>, false, false, false},
    // 21 "Rule Status"
    {&OneRequestCase<&TEventDef::HouseRuler, &TSimpleEvent::HouseRuler>, false, false, false},
    // 22 "Under Constr.": one request, never holds
    {&TermRequestCase, false, false, false},
    // 23 "Stellium"
    {&OneRequestCase<&TEventDef::Stellium, &TSimpleEvent::Stellium>, false, false, false},
    // 24 "Planets Dignity"
    {&DignityRequests, false, false, false},
    // 25 "First/Last Moon A."
    {&OneRequestCase<&TEventDef::MoonFirstLastAspect, &TSimpleEvent::MoonFirstLastAspect>, false, false,
     false},
    // 26 "Asteroid Asp."
    {&AsteroidAspectRequests, true, true, false},
    // 27 "Under Constr."
    {&DistanceRequests, false, false, false},
    // 28 "Under Constr.": no requests
    {nullptr, false, false, false},
    // 29 "Age"
    {&TransitDataAgeCase, false, false, false},
    // 30 "Cycles/Gravit."
    {&OneRequestCase<&TEventDef::NumericSeries, &TSimpleEvent::NumericSeries>, true, false, true},
    // 31 "Angle Diff./Orbit"
    {&OneRequestCase<&TEventDef::AngleSeries, &TSimpleEvent::AngleSeries>, true, false, false},
    // 32 "Pl. Hours/Lunar D."
    {&PlanetaryHourRequests, true, false, false},
    // 33 "Experement."
    {&OneRequestCase<&TEventDef::TimeWave, &TSimpleEvent::TimeWave>, true, false, false},
    // 34 "Price Regress."
    {&OneRequestCase<&TEventDef::PriceMove, &TSimpleEvent::PriceMove>, true, false, true},
    // 35 "Price Bar Prop."
    {&OneRequestCase<&TEventDef::PriceBarShape, &TSimpleEvent::PriceBarShape>, true, false, true},
    // 36 "Price Patterns": one request, never holds
    {&OneRequestCase<&TEventDef::PricePattern, &TSimpleEvent::PricePattern>, true, false, true},
    // 37 "Price Itself"
    {&OneRequestCase<&TEventDef::PriceBarPattern, &TSimpleEvent::PriceBarPattern>, true, false, true},
    // 38 "Reserved": one request, never holds
    {&ParameterlessRequestCase, true, false, true},
    // 39 "Before/After Data"
    {&OneRequestCase<&TEventDef::ImportantPoint, &TSimpleEvent::ImportantPoint>, true, false, false},
    // 40 "Wavelet"
    {&OneRequestCase<&TEventDef::Wavelet, &TSimpleEvent::Wavelet>, true, false, true},
    // 41 "Wave"
    {&OneRequestCase<&TEventDef::Wave, &TSimpleEvent::Wave>, true, false, true},
    // 42 "Terms/Faces/Decanates"
    {&SignRulershipRequests, true, false, true},
    // 43 "Astro Indicators"
    {&OneRequestCase<&TEventDef::CycleIndex, &TSimpleEvent::CycleIndex>, true, false, true},
    // 44 "Wave Form"
    {&OneRequestCase<&TEventDef::CycleTerm, &TSimpleEvent::CycleTerm>, true, false, true},
    // 45 "Aspect Strength"
    {&AspectStrengthRequests, true, false, true},
    // 46 "Astro Techniques"
    {&ChartAspectRequests, true, true, true},
    // 47 "Occultations"
    {&OccultationRequests, true, false, true},
    // 48 "Fundamentals"
    {&FundamentalRequests, true, false, true},
    // 49 "Step"
    {&AngleStepCase, false, false, true},
    // 50 "Parallax"
    {&OneRequestCase<&TEventDef::Parallax, &TSimpleEvent::Parallax>, true, false, true},
    // 51 "Double Position"
    {&DoublePositionRequests, true, false, true},
}};

} // namespace

const DriverTable& DriverCases()
{
    return kCases;
}

void TransitDataAgeCase(DriverCall& Call)
{
    const TTransitDataAgeParams& age = Call.Definition.TransitDataAge;
    const double barT = Call.Context.BarT, chartT = Call.Context.ChartT;
    if (IsEmptyValue(barT) || IsEmptyValue(chartT)) return;
    const double L1 = chartT + age.TST2 * kTropicalYearDays * OneDayT;
    const double L2 = chartT + age.TST3 * kTropicalYearDays * OneDayT;
    bool holds = false;
    switch (age.TST1) {
    case 0:
        holds = barT <= L1;
        break;
    case 1:
        holds = barT > L1;
        break;
    case 2:
        holds = L1 < barT && barT <= L2;
        break;
    default:
        break;
    }
    if (!holds) return;
    TSimpleEvent& r = Call.Request;
    r.TransitDataAge = age;
    r.Value = EmptyValue;
    Call.FileHit(r, 1.0L, 1.0L);
}

void AngleStepCase(DriverCall& Call)
{
    const TStepParams& step = Call.Definition.Step;
    TSimpleEvent& r = Call.Request;
    r.Kind = EventKind::PositionRange;
    r.Mode = 1;
    TPositionRangeItem& p = r.PositionRange;
    p.C0 = 1; // transit
    p.C3 = step.ST_2;
    const bool angular = step.ST_2 != 4 && step.ST_2 != 5 && step.ST_2 != 6;
    const std::int64_t first = -static_cast<std::int64_t>(step.ST_6), last = step.ST_5;
    for (int body = 0; body < ChartSlotCount; ++body) {
        if (!step.ST_1.test(static_cast<std::size_t>(body))) continue;
        p.C1 = static_cast<std::uint8_t>(body);
        for (std::int64_t k = first; k <= last; ++k) {
            double a = step.ST_3 + static_cast<double>(k) * step.ST_4;
            if (!std::isfinite(a)) continue;
            int sign = 1;
            if (angular) {
                a = AngleMod(360, a);
                sign = ZodiacSignOf(a);
                a -= 30.0 * (sign - 1);
            }
            p.C2 = static_cast<std::uint8_t>(sign);
            p.C4 = p.C5 = a;
            Call.Submit();
        }
    }
}

} // namespace qv
