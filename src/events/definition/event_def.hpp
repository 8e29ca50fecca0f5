#pragma once
// The event definition: one fixed-size record, copied by value wherever an event goes (lists,
// models, files, evaluators). Common fields come first, then the kind byte `_T`, then the parameters
// of that kind: one struct per kind (named after the kind) over the same bytes of an anonymous union.
// Only the member of the kind in `_T` is meaningful; kinds 28, 38 and 52..255 carry nothing.
// Parameters are named by their INI keys.
#include "core/base/short_string.hpp"
#include "core/lists/byte_set.hpp"
#include "events/definition/change_condition.hpp"
#include "events/definition/ruler_condition.hpp"
#include "events/definition/wave_def.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qv {

// The event kinds (values of `_T`).
namespace EventKind {
enum : std::uint8_t {
    ZodiacPosition = 0,
    Motion = 1,
    Aspect = 2,
    Midpoint = 3,
    PositionRange = 4,
    SpeedRange = 5,
    SpeedDifference = 6,
    PlanetaryPhase = 7,
    Angle = 8,
    OrbitPoint = 9,
    PlanetaryPattern = 10,
    FrontBack = 11,
    Between = 12,
    TowardsFrom = 13,
    Calendar = 14,
    VoidOfCourse = 15,
    PictureAspect = 16,
    FirstRisingBefore = 17,
    Interception = 18,
    ZodiacReception = 19,
    HouseReception = 20,
    HouseRuler = 21,
    Term = 22,
    Stellium = 23,
    Dignity = 24,
    MoonFirstLastAspect = 25,
    AsteroidAspect = 26,
    Distance = 27,
    Unused28 = 28,
    TransitDataAge = 29,
    NumericSeries = 30,
    AngleSeries = 31,
    PlanetaryHour = 32,
    TimeWave = 33,
    PriceMove = 34,
    PriceBarShape = 35,
    PricePattern = 36,
    PriceBarPattern = 37,
    Reserved38 = 38,
    ImportantPoint = 39,
    Wavelet = 40,
    Wave = 41,
    SignRulership = 42,
    CycleIndex = 43,
    CycleTerm = 44,
    AspectStrength = 45,
    ChartAspect = 46,
    Occultation = 47,
    Fundamental = 48,
    Step = 49,
    Parallax = 50,
    DoublePosition = 51
};
} // namespace EventKind

inline constexpr int EventKindCount = 52;

// A set of 0..2 (set3) or 0..1 (set2) in one byte: bit n is member n.
using TSmallSet = std::uint8_t;
constexpr bool SmallSetHas(TSmallSet s, int member)
{
    return member >= 0 && member < 8 && ((s >> member) & 1) != 0;
}
constexpr TSmallSet MakeSmallSet(std::initializer_list<int> members)
{
    TSmallSet s = 0;
    for (int m : members)
        if (m >= 0 && m < 8) s = static_cast<TSmallSet>(s | (1u << m));
    return s;
}

inline constexpr int AsteroidListSize = 70;
using TAsteroidList = std::array<std::int32_t, AsteroidListSize>; // 0 = empty entry

// Value conventions: a chart byte is 0 natal, 1 transit; a coordinate byte is the coordinate-system
// code 0..13; a body byte is a body slot 0..39; sets of bodies, signs, houses, aspects and the like
// are TByteSet; orbs are degrees.

struct TZodiacPositionParams
{
    std::uint8_t P0; // chart
    TByteSet P1;     // bodies
    TByteSet P2;     // houses 1..12
    TByteSet P3;     // signs 1..12
    std::uint8_t P4; // coordinate
    std::uint8_t P5; // chart of the house cusps
    std::uint8_t P6; // 0 whenever, 1 first moment, 2 last moment
};

struct TMotionParams
{
    std::uint8_t V0; // chart
    TByteSet V1;     // bodies
    TSmallSet V2;    // speed classes 0 stationary, 1 slow, 2 fast
    TSmallSet V3;    // 0 accelerating, 1 slowing down
    TSmallSet V4;    // 0 direct, 1 retrograde
    std::uint8_t V5; // coordinate
};

struct TAspectParams
{
    std::uint8_t A0;     // chart of the first group
    TByteSet A1;         // bodies of the first group
    TRulerCondition A11; // condition of the first group
    TByteSet A2;         // aspect numbers
    std::uint8_t A3;     // chart of the second group
    TByteSet A4;         // bodies of the second group
    TRulerCondition A44; // condition of the second group
    TSmallSet A5;        // 0 applying, 1 separating
    double A6;           // orb
    std::uint8_t V7;     // coordinate
    std::uint8_t A8;     // 0 none, 1 front, 2 back
    std::int32_t A9;     // harmonic
    std::uint8_t A55;    // 1 = horary
    std::int32_t A57;    // natal filter: 0 none, 1 natal aspects only, 2 not natal, 3 not the same planet
};

struct TMidpointParams
{
    std::uint8_t M0; // chart of the midpoint pair
    TByteSet M1;     // first bodies of the pair
    TByteSet M2;     // second bodies of the pair
    TByteSet M3;     // aspect numbers
    std::uint8_t M4; // chart of the third body
    TByteSet M5;     // bodies aspecting the midpoint
    double M6;       // orb
    std::uint8_t M7; // coordinate
    std::uint8_t M8; // harmonic
    std::uint8_t M9; // 1 = faster bodies aspect the midpoints of slower ones
};

struct TPositionRangeParams
{
    std::uint8_t C0; // chart
    TByteSet C1;     // bodies
    TByteSet C2;     // signs 1..12
    std::uint8_t C3; // coordinate
    double C4;       // lower end
    double C5;       // upper end
};

struct TSpeedRangeParams
{
    std::uint8_t V1; // chart
    TByteSet V2;     // bodies
    std::uint8_t V3; // coordinate
    double V4;       // lower limit (0 = none)
    double V5;       // upper limit (10000 = none)
    std::uint8_t V6; // 0 retrograde only, 1 direct only, 2 either
};

struct TSpeedDifferenceParams
{
    std::uint8_t D1; // chart
    std::uint8_t D2; // body
    TByteSet D3;     // bodies
    std::uint8_t D4; // coordinate
    double D5;       // lower end
    double D6;       // upper end
    std::uint8_t D7; // 0 applying, 1 separating, 2 either
};

struct TPlanetaryPhaseParams
{
    std::uint8_t F0; // body
    std::uint8_t F1; // chart
    TByteSet F2;     // phases 1..8
    TByteSet F3;     // thirds 1..3
};

struct TAngleParams
{
    std::uint8_t AN1;  // chart of the first group
    TByteSet AN2;      // bodies of the first group
    std::uint8_t AN3;  // chart of the second group
    TByteSet AN4;      // bodies of the second group
    double AN5;        // angle
    double AN6;        // orb
    std::uint8_t AN61; // 0 an angle between the groups ("-"), 1 a pair ("/")
    std::uint8_t AN7;  // coordinate
    TSmallSet AN8;     // the two directions of motion
};

struct TOrbitPointParams
{
    std::uint8_t O1; // chart
    TByteSet O2;     // bodies
    TByteSet O3;     // orbit points 0 perihelion .. 5 apogee
    double O4;       // orb (0 = exact)
};

struct TPlanetaryPatternParams
{
    std::uint8_t F1;     // chart
    TByteSet F2;         // bodies
    TRulerCondition F2A; // condition
    std::uint8_t F3;     // chart of the second group
    TByteSet F4;         // bodies of the second group
    TByteSet F5;         // patterns 1..10
    double F6;           // orb
    std::uint8_t F7;     // 1 = heliocentric
};

struct TFrontBackParams
{
    std::uint8_t LR1; // chart
    TByteSet LR2;     // bodies
    std::uint8_t LR3; // chart of the reference body
    std::uint8_t LR4; // reference body
    std::uint8_t LR5; // 0 front (occidental), 1 back (oriental)
    double LR6;       // angle
};

struct TBetweenParams
{
    std::uint8_t BT1; // chart
    TByteSet BT2;     // bodies
    std::uint8_t BT3; // chart of the two bounds
    std::uint8_t BT4; // first bound
    std::uint8_t BT5; // second bound
    double BT6;       // angle
    std::int32_t BT7; // 0 between, 1 applying to both, 2 separating from both, 3 and 4 mixed
};

struct TTowardsFromParams
{
    std::uint8_t CT0; // 0 longitude, 1 heliocentric, 2 phase, 3 in mundo, 4 declination
    std::uint8_t CT1; // chart
    TByteSet CT2;     // bodies
    std::uint8_t CT3; // chart of the reference body
    std::uint8_t CT4; // reference body
    std::uint8_t CT5; // direction of the motion
    double CT6;       // target angle when above 0, else the orb
    std::int32_t CT7; // harmonic
};

struct TCalendarParams
{
    std::uint8_t DAY1; // 0 weekday, 1 day of month, 2 month, 3 time of day, 4 decimal pattern, 5 leap year
    TByteSet DAY2;     // weekdays 1..7, Monday first
    TByteSet DAY3;     // days 1..31
    TByteSet DAY4;     // months 1..12
    std::int32_t DAY5; // first minute of the time window
    std::int32_t DAY6; // last minute of the time window
    TByteSet DAY7;     // digits 0..9
};

struct TVoidOfCourseParams
{
    std::uint8_t VC0; // chart
    TByteSet VC1;     // bodies
    TByteSet VC2;     // aspect numbers
};

struct TPictureAspectParams
{
    std::uint8_t PT1, PT2, PT3, PT35; // the four bodies of the planetary picture
    std::uint8_t PT4, PT5, PT6, PT65; // their sign codes 0..6
    double PT100;                     // constant angle added to the picture
    TByteSet PT7;                     // aspect numbers
    TByteSet PT8;                     // bodies aspecting the picture
    std::uint8_t PT9;                 // which side is natal and which transit
    double PT10;                      // orb
    std::uint8_t PT11;                // harmonic
    std::uint8_t PT12;                // coordinate
};

struct TFirstRisingBeforeParams
{
    std::uint8_t FPB1; // chart
    std::uint8_t FPB2; // body
    std::uint8_t FPB3; // the body that rises first
};

struct TInterceptionParams
{
    std::uint8_t IPL4; // 0 a body is intercepted, 1 a house is intercepted
    TByteSet IPL5;     // houses 1..12
    std::uint8_t IPL1; // chart of the body
    std::uint8_t IPL2; // body
    std::uint8_t IPL3; // chart of the houses
};

struct TZodiacReceptionParams
{
    std::uint8_t ZR1; // chart
    std::uint8_t ZR2; // body
    std::uint8_t ZR3; // body
};

struct THouseReceptionParams
{
    std::uint8_t HR1; // chart
    std::uint8_t HR2; // house
    std::uint8_t HR3; // house
};

struct THouseRulerParams
{
    std::uint8_t RS1;  // chart
    std::uint8_t RS1A; // 1 = the transit houses
    std::uint8_t RS2;  // the house whose ruler is tested
    std::uint8_t RS3;  // 0 signs, 1 houses, 2 motion, 3 aspect to another ruler, 4, 5 dignity, 6 intercepted
    TByteSet RS4;      // signs
    TByteSet RS5;      // houses
    std::uint8_t RS6;  // 0 direct, 1 retrograde
    std::uint8_t RS7;  // the other house
    TByteSet RS8;      // aspect numbers
    double RS9;        // orb
    std::uint8_t RS10; // 0 dignity, 1 exaltation, 2 detriment, 3 fall
};

inline constexpr std::size_t TermLettersCapacity = 15;

struct TTermParams
{
    std::uint8_t MM1; // mode 0 or 1, also the chart of the bodies
    std::uint8_t MM2;
    TShortText<TermLettersCapacity> MM3; // body letters (BodySetFromLetters)
    double MM4;
    std::uint8_t MM5;
};

struct TStelliumParams
{
    std::uint8_t IS1; // chart
    std::uint8_t IS2; // harmonic
    TByteSet IS3;     // bodies
    std::uint8_t IS4; // number of bodies required
    double IS5;       // arc
    double IS6;       // centre longitude (1e10 = any)
    std::uint8_t IS7; // 1 = heliocentric
};

struct TDignityParams
{
    std::uint8_t PD1; // chart
    std::uint8_t PD2; // 0 zodiac position, 1 house position
    std::uint8_t PD3; // 0 dignity, 1 exaltation, 2 detriment, 3 fall
    TByteSet PD4;     // bodies
};

struct TMoonFirstLastAspectParams
{
    std::uint8_t MA1;    // chart
    std::uint8_t MA2;    // 0 first aspect, 1 last aspect, 2 aspect before void of course
    TByteSet MA3;        // bodies aspected
    TByteSet MA3A;       // bodies making up the Moon's order of aspects
    TRulerCondition MA4; // condition of the aspected body
    TByteSet MA5;        // aspect numbers
};

struct TAsteroidAspectParams
{
    std::uint8_t ATA1;  // chart of the asteroids
    TAsteroidList ATA2; // asteroid numbers
    TByteSet ATA3;      // aspect numbers
    std::uint8_t ATA4;  // chart of the bodies
    TByteSet ATA5;      // bodies
    double ATA6;        // orb
    std::int32_t ATA7;  // 0 geocentric, 1 heliocentric, 2 declination, 3, 4 latitudes
};

struct TDistanceParams
{
    std::uint8_t ZA1;    // chart of the first group
    TByteSet ZA2;        // bodies of the first group
    TRulerCondition ZA3; // condition of the first group
    std::uint8_t ZA4;    // chart of the second group
    TByteSet ZA5;        // bodies of the second group
    TRulerCondition ZA6; // condition of the second group
    std::uint8_t ZA7;    // 0 signs, 1 houses, 2 sidereal signs
    std::uint8_t ZA8;    // chart of the house cusps
    TByteSet ZA9;        // distances 0..11
};

struct TTransitDataAgeParams
{
    std::uint8_t TST1; // 0 less than, 1 more than, 2 between
    double TST2;       // years
    double TST3;       // years (upper bound)
};

struct TNumericSeriesParams
{
    std::uint8_t NEV1; // subtype 0..25
    std::uint8_t NEV2; // chart
    double NEV3;       // period (days; negative counts bars)
    double NEV4;       // phase
    std::uint8_t NEV5;
    std::uint8_t NEV6; // body
    std::uint8_t NEV7; // body
    std::uint8_t NEV8; // body
    double NEV9;       // curvature of the triangle wave
};

struct TAngleSeriesParams
{
    std::uint8_t NUMANGL1; // 0 natal, 1 transit
    std::uint8_t NUMANGL2; // second body
    std::uint8_t NUMANGL3; // first body
    std::uint8_t NUMANGL4; // coordinate
    std::uint8_t NUMANGL5; // 0 angle, 1 speed, 2 acceleration
    std::uint8_t NUMANGL6; // function 0..23
    std::uint8_t NUMANGL7; // harmonic
    double NUMANGL8;
    double NUMANGL9; // offset
};

struct TPlanetaryHourParams
{
    std::uint8_t PL_HOURS2; // 0 planetary hour, 1 lunar day
    std::uint8_t PL_HOURS3; // the lunar day
    TByteSet PL_HOURS1;     // bodies ruling the hour
};

struct TTimeWaveParams
{
    std::uint8_t METR1;  // 1 = heliocentric
    std::uint8_t METR11; // 0 sine wave, 1 cosine wave
    std::uint8_t METR2;  // body
    std::uint8_t METR3;  // body
    double METR4;        // frequency: the period is 360 / METR4
    std::uint8_t METR5;  // algorithm
};

struct TPriceMoveParams
{
    std::int32_t PRICE0;     // bars before the moment
    std::uint8_t PRICE2;     // span in bars (0 = the value itself)
    std::int32_t PRICE5;     // price value kind
    TChangeCondition PRICE3; // the change
};

struct TPriceBarShapeParams
{
    std::int32_t PRICE1;     // bars before
    TChangeCondition PRICE3; // on high minus low
    TChangeCondition PRICE5; // on close minus open
    TChangeCondition PRICE7; // on open minus low
    std::int32_t PRICE8;     // day of week (-1 = any)
    std::int32_t PRICE9;     // hour (-1 = any)
    std::int32_t PRICE10;    // delta
};

struct TPricePatternParams
{
    std::int8_t PRICE1, PRICE2, PRICE3, PRICE4, PRICE5;
    std::uint8_t PRICE6, PRICE7;
    std::uint8_t PRICE8;                 // Boolean
    std::array<std::int8_t, 10> PRICE_1; // keys PRICE_1_1 .. PRICE_1_10
};

struct TPriceBarPatternParams
{
    std::int32_t PR_M0; // 0 daily bars, 1 intraday bars
    std::int32_t PR_M1; // period
    TByteSet PR_M2;     // remainders
};

struct TImportantPointParams
{
    std::int32_t IMPORTANT_T1;
    double IMPORTANT_T2;
};

struct TWaveletParams
{
    double INTERACT_1;       // period (days above 0, else minus the number of bars)
    double INTERACT_2;       // phase
    double INTERACT_3;       // width, also the orb
    std::uint8_t INTERACT_4; // orb-strength figure: 0 figure 1, 1 figure 4
};

struct TWaveParams
{
    TWaveDef UWAVE;
};

struct TSignRulershipParams
{
    std::uint8_t U_R_1; // chart
    std::uint8_t U_R_2; // body
    std::uint8_t U_R_3; // body (U_R_2 for one body)
    std::uint8_t U_R_4; // relation 0..11
    TByteSet U_R_5;     // bodies
    std::uint8_t U_R_6; // coordinate
    std::int32_t U_R_7; // harmonic
};

struct TCycleIndexParams
{
    std::int32_t I_1; // index 0..18
    double I_2;       // orb
    TByteSet I_3;     // bodies
    std::int32_t I_4; // harmonic
};

struct TCycleTermParams
{
    std::int32_t W_1; // 0 sine, 1 step, 2 triangle, 3 saw
    std::int32_t W_2; // 0 period in time, 1 in bars
    double W_3;       // period
    double W_4;       // phase
    double W_5;       // memory length
    std::int32_t W_6; // memory mode: 1 back, 2 back and front
};

struct TAspectStrengthParams
{
    TByteSet C_1;     // bodies
    std::int32_t C_2; // 3 or 4 planets
    TByteSet C_3;     // aspect numbers
    std::int32_t C_4; // 0 geocentric, 1 heliocentric
    double C_5;       // orb
    std::int32_t C_6; // 0 one body to the others, 1 close figure
    std::int32_t C_7; // 0 orb, 1 N orb, 2 equidistant orb
};

struct TChartAspectParams
{
    std::int32_t S_1; // chart kind of the first group (0 natal)
    TByteSet S_2;     // bodies of the first group
    std::int32_t S_3; // chart kind of the second group
    TByteSet S_4;     // bodies of the second group
    double S_5;       // orb
    TByteSet S_6;     // aspect numbers
    std::uint8_t S_7; // 0 longitude, 1 heliocentric, 2 latitude, 3 declination, 4 heliocentric latitude
    std::int32_t S_8; // 1 applying, 2 separating
    std::int32_t S_9; // natal filter as A57
};

struct TOccultationParams
{
    TByteSet U_1; // bodies occulting
    TByteSet U_2; // bodies occulted
    double U_3;   // orb
};

inline constexpr std::size_t FundamentalNameCapacity = 50;

struct TFundamentalParams
{
    TShortText<FundamentalNameCapacity> F_1; // name of the fundamental series
    std::int32_t F_6;                        // 0 none, 1 logarithm, 2 rate of change
    double F_2;                              // lag in days
    double F_3;                              // lower bound
    double F_4;                              // upper bound
    std::int32_t F_5;                        // 1 inside, 2 outside
    std::int32_t F_7;                        // 1 increase, 2 decrease
};

struct TStepParams
{
    TByteSet ST_1;     // bodies
    std::uint8_t ST_2; // coordinate
    double ST_3;       // initial angle
    double ST_4;       // angle step
    std::int32_t ST_5; // forward extent
    std::int32_t ST_6; // back extent
};

struct TParallaxParams
{
    std::int32_t PAR_1; // body slot 0..9
    std::int32_t PAR_2; // 0 minutes of arc, 1 seconds of arc
};

struct TDoublePositionParams
{
    TByteSet DZ_1;     // bodies of the first group
    TByteSet DZ_2;     // bodies of the second group
    TByteSet DZ_6;     // places of the first group
    TByteSet DZ_7;     // places of the second group
    std::int32_t DZ_3; // 0 DZ_6 holds signs, else 10-degree segments
    std::int32_t DZ_4; // the same for DZ_7
    std::int32_t DZ_5; // 0 geocentric, 1 heliocentric, 2 in mundo
};

// The byte size of the largest of the given parameter structs, rounded up to 8.
template <class... P> constexpr std::size_t ParamsAreaSize()
{
    return (std::max({sizeof(P)...}) + 7) / 8 * 8;
}

inline constexpr std::size_t EventParamsSize = ParamsAreaSize<
    TZodiacPositionParams, TMotionParams, TAspectParams, TMidpointParams, TPositionRangeParams,
    TSpeedRangeParams, TSpeedDifferenceParams, TPlanetaryPhaseParams, TAngleParams, TOrbitPointParams,
    TPlanetaryPatternParams, TFrontBackParams, TBetweenParams, TTowardsFromParams, TCalendarParams,
    TVoidOfCourseParams, TPictureAspectParams, TFirstRisingBeforeParams, TInterceptionParams,
    TZodiacReceptionParams, THouseReceptionParams, THouseRulerParams, TTermParams, TStelliumParams,
    TDignityParams, TMoonFirstLastAspectParams, TAsteroidAspectParams, TDistanceParams, TTransitDataAgeParams,
    TNumericSeriesParams, TAngleSeriesParams, TPlanetaryHourParams, TTimeWaveParams, TPriceMoveParams,
    TPriceBarShapeParams, TPricePatternParams, TPriceBarPatternParams, TImportantPointParams, TWaveletParams,
    TWaveParams, TSignRulershipParams, TCycleIndexParams, TCycleTermParams, TAspectStrengthParams,
    TChartAspectParams, TOccultationParams, TFundamentalParams, TStepParams, TParallaxParams,
    TDoublePositionParams>();

struct TEventDef
{
    TEventDef() : Params{} {}

    std::int32_t _Lag = 0;         // lag in bars, passed with every request
    std::uint8_t _CM = 0;          // 0 a state over an interval, 1 the instantaneous form
    std::uint32_t _C = 0;          // display colour 0x00BBGGRR
    std::int32_t GrInd = 0;        // group index 0..49999 within an events model
    double Probab = 0;             // probability attached to the event; 0 when none
    std::int32_t _COF = 100;       // orb coefficient in percent
    std::uint8_t IdentityByte = 0; // not stored; part of the event's identity
    std::uint8_t UVL1 = 1;         // usage flag
    std::uint8_t RequestByte = 0;  // not stored; copied into every request
    std::int32_t VVal1 = 0;        // group mark: 1 plus, 2 minus in summed formulas
    std::int32_t VVal2 = 0, VVal3 = 0, VVal4 = 0, VVal5 = 0, VVal6 = 0, VVal7 = 0;
    std::uint8_t _T = 0; // the kind, 0..51
    union {
        std::array<std::uint8_t, EventParamsSize> Params; // the parameter bytes, all 0 at first
        TZodiacPositionParams ZodiacPosition;
        TMotionParams Motion;
        TAspectParams Aspect;
        TMidpointParams Midpoint;
        TPositionRangeParams PositionRange;
        TSpeedRangeParams SpeedRange;
        TSpeedDifferenceParams SpeedDifference;
        TPlanetaryPhaseParams PlanetaryPhase;
        TAngleParams Angle;
        TOrbitPointParams OrbitPoint;
        TPlanetaryPatternParams PlanetaryPattern;
        TFrontBackParams FrontBack;
        TBetweenParams Between;
        TTowardsFromParams TowardsFrom;
        TCalendarParams Calendar;
        TVoidOfCourseParams VoidOfCourse;
        TPictureAspectParams PictureAspect;
        TFirstRisingBeforeParams FirstRisingBefore;
        TInterceptionParams Interception;
        TZodiacReceptionParams ZodiacReception;
        THouseReceptionParams HouseReception;
        THouseRulerParams HouseRuler;
        TTermParams Term;
        TStelliumParams Stellium;
        TDignityParams Dignity;
        TMoonFirstLastAspectParams MoonFirstLastAspect;
        TAsteroidAspectParams AsteroidAspect;
        TDistanceParams Distance;
        TTransitDataAgeParams TransitDataAge;
        TNumericSeriesParams NumericSeries;
        TAngleSeriesParams AngleSeries;
        TPlanetaryHourParams PlanetaryHour;
        TTimeWaveParams TimeWave;
        TPriceMoveParams PriceMove;
        TPriceBarShapeParams PriceBarShape;
        TPricePatternParams PricePattern;
        TPriceBarPatternParams PriceBarPattern;
        TImportantPointParams ImportantPoint;
        TWaveletParams Wavelet;
        TWaveParams Wave;
        TSignRulershipParams SignRulership;
        TCycleIndexParams CycleIndex;
        TCycleTermParams CycleTerm;
        TAspectStrengthParams AspectStrength;
        TChartAspectParams ChartAspect;
        TOccultationParams Occultation;
        TFundamentalParams Fundamental;
        TStepParams Step;
        TParallaxParams Parallax;
        TDoublePositionParams DoublePosition;
    };
};

static_assert(std::is_trivially_copyable_v<TEventDef>, "event definitions are copied byte for byte");
static_assert(sizeof(TEventDef) <= 448, "one event definition stays about 420 bytes");

} // namespace qv
