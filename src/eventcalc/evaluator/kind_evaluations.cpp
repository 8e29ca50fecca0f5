#include "eventcalc/evaluator/kind_evaluations.hpp"

#include "eventcalc/kinds/angle_difference.hpp"
#include "eventcalc/kinds/angle_events.hpp"
#include "eventcalc/kinds/aspect_events.hpp"
#include "eventcalc/kinds/aspect_strength.hpp"
#include "eventcalc/kinds/asteroid_aspects.hpp"
#include "eventcalc/kinds/astro_indicators.hpp"
#include "eventcalc/kinds/astro_techniques.hpp"
#include "eventcalc/kinds/calendar_events.hpp"
#include "eventcalc/kinds/cycle_gravitation.hpp"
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
#include "eventcalc/kinds/wave_events.hpp"
#include "eventcalc/kinds/zodiac.hpp"

namespace qv {

namespace {

// One entry per kind, in kind order, each under the caption of its editor page. A kind's evaluation
// lives with its family in eventcalc/kinds/; an entry left null answers false.
constexpr KindEvaluationTable kEvaluations = {
    // 0 "Zodiac"
    &EvaluateZodiacPosition,
    // 1 "Direct/Retro"
    &EvaluateMotion,
    // 2 "Aspects"
    &EvaluateAspect,
    // 3 "Middle Points"
    &EvaluateMidpoint,
    // 4 "Position"
    &EvaluatePositionRange,
    // 5 "Speed"
    &EvaluateSpeedRange,
    // 6 "Speed Differ."
    &EvaluateSpeedDifference,
    // 7 "Planetary Phase"
    &EvaluatePlanetaryPhase,
    // 8 "FAM Model"
    &EvaluateAngle,
    // 9 "Orbit"
    &EvaluateOrbitPoint,
    // 10 "Pl. Patterns"
    &EvaluatePlanetaryPattern,
    // 11 "Back/Front"
    &EvaluateFrontBack,
    // 12 "Between"
    &EvaluateBetween,
    // 13 "Towards/From"
    &EvaluateTowardsFrom,
    // 14 "Calendar"
    &EvaluateCalendar,
    // 15 "Void of Course"
    &EvaluateVoidOfCourse,
    // 16 "Pl. Picture Asp."
    &EvaluatePictureAspect,
    // 17 "First Pl. Before"
    &EvaluateFirstRisingBefore,
    // 18 "Interception"
    &EvaluateInterception,
    // 19 "Zodiac Recept."
    &EvaluateZodiacReception,
    // 20 "House Recept."
    &EvaluateHouseReception,
    // 21 "Rule Status"
    &EvaluateHouseRuler,
    // 22 "Under Constr.": no evaluation
    nullptr,
    // 23 "Stellium"
    &EvaluateStellium,
    // 24 "Planets Dignity"
    &EvaluateDignity,
    // 25 "First/Last Moon A."
    &EvaluateMoonFirstLastAspect,
    // 26 "Asteroid Asp."
    &EvaluateAsteroidAspect,
    // 27 "Under Constr."
    &EvaluateDistance,
    // 28 "Under Constr.": no evaluation
    nullptr,
    // 29 "Age": decided by the series driver
    nullptr,
    // 30 "Cycles/Gravit."
    &EvaluateNumericSeries,
    // 31 "Angle Diff./Orbit"
    &EvaluateAngleSeries,
    // 32 "Pl. Hours/Lunar D."
    &EvaluatePlanetaryHour,
    // 33 "Experement."
    &EvaluateTimeWave,
    // 34 "Price Regress."
    &EvaluatePriceMove,
    // 35 "Price Bar Prop."
    &EvaluatePriceBarShape,
    // 36 "Price Patterns": no evaluation
    nullptr,
    // 37 "Price Itself"
    &EvaluatePriceBarPattern,
    // 38 "Reserved": no evaluation
    nullptr,
    // 39 "Before/After Data"
    &EvaluateImportantPoint,
    // 40 "Wavelet"
    &EvaluateWavelet,
    // 41 "Wave"
    &EvaluateWave,
    // 42 "Terms/Faces/Decanates"
    &EvaluateSignRulership,
    // 43 "Astro Indicators"
    &EvaluateAstroIndicator,
    // 44 "Wave Form"
    &EvaluateCycleTerm,
    // 45 "Aspect Strength"
    &EvaluateAspectStrength,
    // 46 "Astro Techniques"
    &EvaluateChartAspect,
    // 47 "Occultations"
    &EvaluateOccultation,
    // 48 "Fundamentals"
    &EvaluateFundamental,
    // 49 "Step": the series driver turns it into position requests
    nullptr,
    // 50 "Parallax"
    &EvaluateParallax,
    // 51 "Double Position"
    &EvaluateDoublePosition,
};

} // namespace

const KindEvaluationTable& KindEvaluations()
{
    return kEvaluations;
}

} // namespace qv
