#pragma once
// The compact event item, the request that the event evaluator takes: one concrete case of an event
// definition (one body, one pair, one aspect...). Its kind part has the definition's parameters in
// the same order and widths, except that every set the series driver expands member by member is
// carried as its one member (a byte; a 32-bit integer for the asteroid of kind 26 and the four sets
// of kind 51), kind 32 carries PL_HOURS1 first, and the text MM3 of kind 22 holds at most 14
// characters. Kinds whose parameters are carried unchanged use the definition's structs. Lists hold
// up to 580,000 items, so the record stays small; it lives in memory only.
#include "core/base/empty_value.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>
#include <type_traits>

namespace qv {

struct TZodiacPositionItem
{
    std::uint8_t P0;
    std::uint8_t P1; // body
    TByteSet P2;
    TByteSet P3;
    std::uint8_t P4;
    std::uint8_t P5;
    std::uint8_t P6;
};

struct TMotionItem
{
    std::uint8_t V0;
    std::uint8_t V1; // body
    TSmallSet V2;
    TSmallSet V3;
    TSmallSet V4;
    std::uint8_t V5;
};

struct TAspectItem
{
    std::uint8_t A0;
    std::uint8_t A1; // body of the first group
    TRulerCondition A11;
    std::uint8_t A2; // aspect number
    std::uint8_t A3;
    std::uint8_t A4; // body of the second group
    TRulerCondition A44;
    TSmallSet A5;
    double A6;
    std::uint8_t V7;
    std::uint8_t A8;
    std::int32_t A9;
    std::uint8_t A55;
    std::int32_t A57;
};

struct TMidpointItem
{
    std::uint8_t M0;
    std::uint8_t M1; // first body of the pair
    std::uint8_t M2; // second body of the pair
    std::uint8_t M3; // aspect number
    std::uint8_t M4;
    std::uint8_t M5; // body aspecting the midpoint
    double M6;
    std::uint8_t M7;
    std::uint8_t M8;
    std::uint8_t M9;
};

struct TPositionRangeItem
{
    std::uint8_t C0;
    std::uint8_t C1; // body
    std::uint8_t C2; // sign
    std::uint8_t C3;
    double C4;
    double C5;
};

struct TSpeedRangeItem
{
    std::uint8_t V1;
    std::uint8_t V2; // body
    std::uint8_t V3;
    double V4;
    double V5;
    std::uint8_t V6;
};

struct TSpeedDifferenceItem
{
    std::uint8_t D1;
    std::uint8_t D2;
    std::uint8_t D3; // body
    std::uint8_t D4;
    double D5;
    double D6;
    std::uint8_t D7;
};

struct TPlanetaryPhaseItem
{
    std::uint8_t F0;
    std::uint8_t F1;
    std::uint8_t F2; // phase
    TByteSet F3;
};

struct TAngleItem
{
    std::uint8_t AN1;
    std::uint8_t AN2; // body of the first group
    std::uint8_t AN3;
    std::uint8_t AN4; // body of the second group
    double AN5;
    double AN6;
    std::uint8_t AN61;
    std::uint8_t AN7;
    TSmallSet AN8;
};

struct TOrbitPointItem
{
    std::uint8_t O1;
    std::uint8_t O2; // body
    std::uint8_t O3; // orbit point
    double O4;
};

struct TPlanetaryPatternItem
{
    std::uint8_t F1;
    std::uint8_t F2; // anchor body
    TRulerCondition F2A;
    std::uint8_t F3;
    TByteSet F4;     // carried whole
    std::uint8_t F5; // pattern
    double F6;
    std::uint8_t F7;
};

struct TFrontBackItem
{
    std::uint8_t LR1;
    std::uint8_t LR2; // body
    std::uint8_t LR3;
    std::uint8_t LR4;
    std::uint8_t LR5;
    double LR6;
};

struct TBetweenItem
{
    std::uint8_t BT1;
    std::uint8_t BT2; // body
    std::uint8_t BT3;
    std::uint8_t BT4;
    std::uint8_t BT5;
    double BT6;
    std::int32_t BT7;
};

struct TTowardsFromItem
{
    std::uint8_t CT0;
    std::uint8_t CT1;
    std::uint8_t CT2; // body
    std::uint8_t CT3;
    std::uint8_t CT4;
    std::uint8_t CT5;
    double CT6;
    std::int32_t CT7;
};

struct TCalendarItem
{
    std::uint8_t DAY1;
    std::uint8_t DAY2; // weekday
    std::uint8_t DAY3; // day of month
    std::uint8_t DAY4; // month
    std::int32_t DAY5;
    std::int32_t DAY6;
    std::uint8_t DAY7; // digit
};

struct TPictureAspectItem
{
    std::uint8_t PT1, PT2, PT3, PT35;
    std::uint8_t PT4, PT5, PT6, PT65;
    double PT100;
    std::uint8_t PT7; // aspect number
    std::uint8_t PT8; // aspecting body
    std::uint8_t PT9;
    double PT10;
    std::uint8_t PT11;
    std::uint8_t PT12;
};

inline constexpr std::size_t ItemTermLettersCapacity = 14;

struct TTermItem
{
    std::uint8_t MM1;
    std::uint8_t MM2;
    TShortText<ItemTermLettersCapacity> MM3;
    double MM4;
    std::uint8_t MM5;
};

struct TDignityItem
{
    std::uint8_t PD1;
    std::uint8_t PD2;
    std::uint8_t PD3;
    std::uint8_t PD4; // body
};

struct TAsteroidAspectItem
{
    std::uint8_t ATA1;
    std::int32_t ATA2; // the asteroid number
    std::uint8_t ATA3; // aspect number
    std::uint8_t ATA4;
    std::uint8_t ATA5; // body
    double ATA6;
    std::int32_t ATA7;
};

struct TDistanceItem
{
    std::uint8_t ZA1;
    std::uint8_t ZA2; // body of the first group
    TRulerCondition ZA3;
    std::uint8_t ZA4;
    std::uint8_t ZA5; // body of the second group
    TRulerCondition ZA6;
    std::uint8_t ZA7;
    std::uint8_t ZA8;
    std::uint8_t ZA9; // distance
};

struct TPlanetaryHourItem
{
    std::uint8_t PL_HOURS1; // ruling body
    std::uint8_t PL_HOURS2;
    std::uint8_t PL_HOURS3;
};

struct TSignRulershipItem
{
    std::uint8_t U_R_1;
    std::uint8_t U_R_2;
    std::uint8_t U_R_3;
    std::uint8_t U_R_4;
    std::uint8_t U_R_5; // body
    std::uint8_t U_R_6;
    std::int32_t U_R_7;
};

struct TChartAspectItem
{
    std::int32_t S_1;
    std::uint8_t S_2; // body of the first group
    std::int32_t S_3;
    std::uint8_t S_4; // body of the second group
    double S_5;
    std::uint8_t S_6; // aspect number
    std::uint8_t S_7;
    std::int32_t S_8;
    std::int32_t S_9;
};

struct TOccultationItem
{
    std::uint8_t U_1; // occulting body
    std::uint8_t U_2; // occulted body
    double U_3;
};

struct TStepItem
{
    std::uint8_t ST_1; // body
    std::uint8_t ST_2;
    double ST_3;
    double ST_4;
    std::int32_t ST_5;
    std::int32_t ST_6;
};

struct TDoublePositionItem
{
    std::int32_t DZ_1; // body of the first group
    std::int32_t DZ_2; // body of the second group
    std::int32_t DZ_6; // place of the first group
    std::int32_t DZ_7; // place of the second group
    std::int32_t DZ_3;
    std::int32_t DZ_4;
    std::int32_t DZ_5;
};

inline constexpr std::size_t ItemParamsSize = ParamsAreaSize<
    TZodiacPositionItem, TMotionItem, TAspectItem, TMidpointItem, TPositionRangeItem, TSpeedRangeItem,
    TSpeedDifferenceItem, TPlanetaryPhaseItem, TAngleItem, TOrbitPointItem, TPlanetaryPatternItem,
    TFrontBackItem, TBetweenItem, TTowardsFromItem, TCalendarItem, TVoidOfCourseParams, TPictureAspectItem,
    TFirstRisingBeforeParams, TInterceptionParams, TZodiacReceptionParams, THouseReceptionParams,
    THouseRulerParams, TTermItem, TStelliumParams, TDignityItem, TMoonFirstLastAspectParams,
    TAsteroidAspectItem, TDistanceItem, TTransitDataAgeParams, TNumericSeriesParams, TAngleSeriesParams,
    TPlanetaryHourItem, TTimeWaveParams, TPriceMoveParams, TPriceBarShapeParams, TPricePatternParams,
    TPriceBarPatternParams, TImportantPointParams, TWaveletParams, TWaveParams, TSignRulershipItem,
    TCycleIndexParams, TCycleTermParams, TAspectStrengthParams, TChartAspectItem, TOccultationItem,
    TFundamentalParams, TStepItem, TParallaxParams, TDoublePositionItem>();

// The request's parameter area holds 166 bytes of fields laid end to end. Laid out with the natural
// alignment of their doubles, every kind's parameters still fit 166 bytes except the wave record of
// kind 41 (166 bytes of fields, 176 with the padding after its first byte and before its terms), which
// sets the area to 176 here; records never leave memory, so only the fields count.
inline constexpr std::size_t PackedParamsAreaSize = 166;
template <class P> constexpr bool FitsPackedParamsArea()
{
    static_assert(sizeof(P) <= PackedParamsAreaSize, "a kind's parameters outgrow the request's area");
    return true;
}
template <class... P> constexpr bool AllFitPackedParamsArea()
{
    return (FitsPackedParamsArea<P>() && ...);
}
static_assert(AllFitPackedParamsArea<
              TZodiacPositionItem, TMotionItem, TAspectItem, TMidpointItem, TPositionRangeItem,
              TSpeedRangeItem, TSpeedDifferenceItem, TPlanetaryPhaseItem, TAngleItem, TOrbitPointItem,
              TPlanetaryPatternItem, TFrontBackItem, TBetweenItem, TTowardsFromItem, TCalendarItem,
              TVoidOfCourseParams, TPictureAspectItem, TFirstRisingBeforeParams, TInterceptionParams,
              TZodiacReceptionParams, THouseReceptionParams, THouseRulerParams, TTermItem, TStelliumParams,
              TDignityItem, TMoonFirstLastAspectParams, TAsteroidAspectItem, TDistanceItem,
              TTransitDataAgeParams, TNumericSeriesParams, TAngleSeriesParams, TPlanetaryHourItem,
              TTimeWaveParams, TPriceMoveParams, TPriceBarShapeParams, TPricePatternParams,
              TPriceBarPatternParams, TImportantPointParams, TWaveletParams, TSignRulershipItem,
              TCycleIndexParams, TCycleTermParams, TAspectStrengthParams, TChartAspectItem, TOccultationItem,
              TFundamentalParams, TStepItem, TParallaxParams, TDoublePositionItem>());
static_assert(sizeof(TWaveParams) == 176 && ItemParamsSize == 176, "the wave record sets the area");

struct TSimpleEvent
{
    TSimpleEvent() : Params{} {}

    std::int32_t Lag = 0;         // the definition's `_Lag`; the evaluator ignores it
    std::uint8_t Mode = 0;        // the definition's `_CM`: 0 state, 1 moment
    double Value = EmptyValue;    // output: the moment found, else empty
    std::uint8_t Tag = 0;         // identity byte; 1 in every request the series driver files
    double Aux = EmptyValue;      // a secondary value filed with the item
    std::int32_t Coefficient = 0; // becomes the definition's `_COF` when expanded back
    std::uint8_t Kind = 0;        // 0..51
    union {
        std::array<std::uint8_t, ItemParamsSize> Params; // the parameter bytes, all 0 at first
        TZodiacPositionItem ZodiacPosition;
        TMotionItem Motion;
        TAspectItem Aspect;
        TMidpointItem Midpoint;
        TPositionRangeItem PositionRange;
        TSpeedRangeItem SpeedRange;
        TSpeedDifferenceItem SpeedDifference;
        TPlanetaryPhaseItem PlanetaryPhase;
        TAngleItem Angle;
        TOrbitPointItem OrbitPoint;
        TPlanetaryPatternItem PlanetaryPattern;
        TFrontBackItem FrontBack;
        TBetweenItem Between;
        TTowardsFromItem TowardsFrom;
        TCalendarItem Calendar;
        TVoidOfCourseParams VoidOfCourse;
        TPictureAspectItem PictureAspect;
        TFirstRisingBeforeParams FirstRisingBefore;
        TInterceptionParams Interception;
        TZodiacReceptionParams ZodiacReception;
        THouseReceptionParams HouseReception;
        THouseRulerParams HouseRuler;
        TTermItem Term;
        TStelliumParams Stellium;
        TDignityItem Dignity;
        TMoonFirstLastAspectParams MoonFirstLastAspect;
        TAsteroidAspectItem AsteroidAspect;
        TDistanceItem Distance;
        TTransitDataAgeParams TransitDataAge;
        TNumericSeriesParams NumericSeries;
        TAngleSeriesParams AngleSeries;
        TPlanetaryHourItem PlanetaryHour;
        TTimeWaveParams TimeWave;
        TPriceMoveParams PriceMove;
        TPriceBarShapeParams PriceBarShape;
        TPricePatternParams PricePattern;
        TPriceBarPatternParams PriceBarPattern;
        TImportantPointParams ImportantPoint;
        TWaveletParams Wavelet;
        TWaveParams Wave;
        TSignRulershipItem SignRulership;
        TCycleIndexParams CycleIndex;
        TCycleTermParams CycleTerm;
        TAspectStrengthParams AspectStrength;
        TChartAspectItem ChartAspect;
        TOccultationItem Occultation;
        TFundamentalParams Fundamental;
        TStepItem Step;
        TParallaxParams Parallax;
        TDoublePositionItem DoublePosition;
    };
};

static_assert(std::is_trivially_copyable_v<TSimpleEvent>, "requests are copied byte for byte");
static_assert(sizeof(TSimpleEvent) <= 224, "580,000 items must fit in memory");

} // namespace qv
