#pragma once
// The generators of the 'Choices of Criteria' pages: each expands the choices of its page (a plain
// record the window fills from its controls), the remembered selections and the orb steps into every
// combination the page allows and appends one event definition per combination to the result list,
// in the page's loop order. Every definition is appended with no name, weight 1, no orb window and
// sharpness 2.7; its orb coefficient `_COF` is 100 + the "Extended Region" percentage E, and every orb
// the page gives in degrees is widened by (100 + E) / 100.
//
// The duplicate tests look up an index over exactly the fields the page compares, built from the list
// when the generator starts and kept up with what it adds: the same answers as scanning the whole list
// for every candidate.
#include "core/lists/byte_set.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "events/definition/event_def.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TEvList;
class TFindDynamic;
struct TChartRecord;
struct ChartComputeOptions;

// What every generator reads besides its page.
struct TIterContext
{
    TEvList* Result = nullptr;               // the caller's list, appended to
    const TIteratorSets* Sets = nullptr;     // the remembered selections (IteratorSets() when none)
    const TIterOrbSteps* OrbSteps = nullptr; // the per-body steps (IterOrbSteps() when none)
    const std::array<TEventDef, EventKindCount>* Pages = nullptr; // page definitions (EditorPageEvents())
    int ExtendedRegion = 0;                                       // E, 0..500
    bool Copies = false;                                          // a duplicate may be added again
    int AspectCount = -1;                                         // N; AspectsInUse when below 0
    std::function<void(int Percent)> Progress; // the gauge and pending window messages, when given
    const TFindDynamic* Series = nullptr;      // the caller's astro series object, or none
};

// The coordinate items of the aspect, middle-point and picture pages and their codes, in list order
// (the aspects page offers all ten, the middle points the first three, the pictures the first five).
struct TIterCoordItem
{
    const char* Caption;
    int Code;
};
extern const std::array<TIterCoordItem, 10> IterCoordItems;

// ---- "Aspects" (kind 2) ----
struct TAspectPageChoices
{
    int Search = 0;            // `_CM`: 0 "Find the time when the aspect is in orb", 1 culmination
    int Chart1 = 1;            // `A0`: 0 natal, 1 transit
    int Chart2 = 1;            // `A3`
    int Coordinate = 0;        // `V7`, a code of IterCoordItems
    int ApplySeparate = 0;     // 0 not used, 1 applying only, 2 separating only, 3 both
    bool SplitMotion = false;  // "Direct/Retrograde" down
    bool SplitFirst = false;   // `SpeedButton3`: one definition per first body
    bool SplitSecond = false;  // `SpeedButton5`: one per second body
    bool SplitAspects = false; // `SpeedButton4`: one per aspect
    double Orb = 10;           // decimal degrees (the page's "Orb=")
    bool ManualOrb = false;    // "Manually": the fastest transit body's orb step
    int Harmonic = 1;          // `A9`, "H=" 1..100000
    int NatalFilter = 0;       // `A57`
    int FrontBack = 0;         // 0 "Does not matter", 1 "Front only", 2 "Back only", 3 "Front and Back"
    int NumCopies = 1;         // "Num of Copies" 1..20
};
void GenerateAspects(const TIterContext& Context, const TAspectPageChoices& Page);

// ---- "Middle Points" (kind 3) ----
struct TMidpointPageChoices
{
    int Search = 0;                        // `_CM`
    int Chart1 = 1;                        // `M0`
    int Chart2 = 1;                        // `M4`
    int Coordinate = 0;                    // `M7`: 0, 1 or 2
    double Orb = 4;                        // decimal degrees
    bool SplitAspects = false;             // `SpeedButton1` down
    bool SplitBodies = false;              // `SpeedButton2` down: one definition per aspected body
    TByteSet Harmonics = MakeByteSet({1}); // the checked harmonics 1..48 ("1H" .. "48H")
};
void GenerateMidpoints(const TIterContext& Context, const TMidpointPageChoices& Page);

// ---- "Pl. Picture Aspects" (kind 16) ----
struct TPicturePageChoices
{
    int Search = 0;       // `_CM`
    int PictureChart = 1; // 0 natal, 1 transit
    int AspectedChart = 1;
    int Coordinate = 0;     // `PT12`: 0, 1, 2, 4 or 5
    double Orb = 4;         // decimal degrees
    int Harmonic = 1;       // `PT11`, "H=" 1..100
    bool OnePlanet = false; // "1 planet"
    bool TwoPlanets = true; // "2 planets"
    bool ThreePlanets = true;
};
// `PT9` for the two charts: Natal/Natal 3, Natal/Transit 1, Transit/Natal 0, Transit/Transit 2.
int PictureChartCode(int PictureChart, int AspectedChart);
void GeneratePictures(const TIterContext& Context, const TPicturePageChoices& Page);

// ---- "Angle Between (FAM)" (kind 8) ----
// The FAM coordinate list: "Ecliptic" 0, "In Right Asc" 1, "Helio" 2, "Phase" 7, "In Mundo" 8.
extern const std::array<TIterCoordItem, 5> FamCoordItems;
struct TFamPageChoices
{
    TByteSet Coordinates = MakeByteSet({0}); // checked items of FamCoordItems
    int Chart1 = 1;                          // `AN1`
    int Chart2 = 1;                          // `AN3`
    int StepItem = FamDefaultStep;           // FamStepItems
    int OverlapItem = FamDefaultOverlap;     // FamOverlapItems
    bool Position = true;                    // "Position"
    bool Aspects = false;                    // "Aspects between Planets"
    bool Angle = true;                       // "Angle"
    bool MiddlePoints = false;               // "Middle Points"
    bool ApplySeparate = false;              // "Appl/Sep" (else "All")
    int NumCopies = 1;
};
void GenerateFamAngles(const TIterContext& Context, const TFamPageChoices& Page);

// ---- "Angle Between (Value)" (kind 31) ----
// The value page's coordinate list: "Geo" 0, "Helio" 2, "Declination" 5, "Phase" 7,
// "In Mundo (for intrday)" 8.
extern const std::array<TIterCoordItem, 5> ValueCoordItems;
struct TValuePageChoices
{
    TByteSet Coordinates = MakeByteSet({0, 2}); // checked items of ValueCoordItems
    int Quantity = 0;                           // `NUMANGL5`: 0 "Position", 1 "Velocity", 2 "Acceleration"
    bool Position = true;                       // a body with itself
    bool Angles = true;                         // two different bodies
    bool AngleDifference = true, SinCos = false, TriangleWave = false, Full360 = false, Signed180 = false;
    bool Max = false, Min = false, Extremum = false, Zero = false;
};
void GenerateAngleValues(const TIterContext& Context, const TValuePageChoices& Page);

// ---- "Position" (kind 0) ----
// The coordinate list of the page: "Geo" 0, "Helio" 2, "Siderial" 10, "In Mundo" 8.
extern const std::array<TIterCoordItem, 4> PositionCoordItems;
struct TPositionPageChoices
{
    int Mode = 0;            // `_CM`: 0 "Position in", 1 "Ingress in"
    int Chart = 1;           // `P0`
    int Coordinate = 0;      // `P4`, a code of PositionCoordItems
    int HouseChart = 0;      // `P5`: 0 "Natal House", 1 "Transit House"
    bool SplitBodies = true; // `SpeedButton6` down: one definition per body
    bool SplitPlaces = true; // `SpeedButton7` down: one per sign, then one per house
};
// Compared with the list on `P0` to `P5` and `_CM`.
void GeneratePositions(const TIterContext& Context, const TPositionPageChoices& Page);

// ---- "Patterns" (kind 10) ----
struct TPatternPageChoices
{
    int ApexChart = 1;  // `F1`
    int OtherChart = 1; // `F3`
    double Orb = 2;     // `F6`, decimal degrees, not widened
    bool GrandTrine = true;
    bool GrandSquare = false;
};
// Compared with the list on `F1` to `F5`.
void GeneratePatterns(const TIterContext& Context, const TPatternPageChoices& Page);

// ---- "Coordinates" (kind 4) ----
// The step list and the slices of the circle each gives ("10 min" 2160 .. "10 deg" 36).
struct TCoordStepItem
{
    const char* Caption;
    int Slices;
};
extern const std::array<TCoordStepItem, 8> CoordStepItems;
inline constexpr int CoordDefaultStep = 5; // "3 deg"
// The body coordinates of the page: "Geo" 0, "Helio" 2, "Phase" 7.
extern const std::array<TIterCoordItem, 3> CoordinatesCoordItems;
struct TCoordinatesPageChoices
{
    int Chart = 1;      // `C0`
    int Coordinate = 0; // `C3`, a code of CoordinatesCoordItems
    int StepItem = CoordDefaultStep;
    bool Presence = false; // only the slices the body reaches in the series' history
};
void GenerateCoordinates(const TIterContext& Context, const TCoordinatesPageChoices& Page);

// The generators below keep the orb coefficient `_COF` of the page definition they start from.

// ---- "Days of Week" (kind 14) ----
struct TDaysPageChoices
{
    bool Weekdays = true;   // "Days of Week"
    bool MonthDays = false; // "Days of Month  (1..31)"
};
void GenerateDays(const TIterContext& Context, const TDaysPageChoices& Page);

// ---- "Planetary Hours" (kind 32) ----
// Mode: `_CM` from the "Position"/"Ingress" list (0 when nothing is chosen).
void GeneratePlanetaryHours(const TIterContext& Context, int Mode);

// ---- "Gravitation" (kind 30) ----
// The list's items; item j gives the subtype `NEV1` = j + 6; items 6.. are heliocentric.
inline constexpr int GravitationItemCount = 12;
extern const std::array<const char*, GravitationItemCount> GravitationItems;
// Items: the checked items of GravitationItems; bodies come from BitBtn26 (slots 0..9 only).
void GenerateGravitation(const TIterContext& Context, const TByteSet& Items);

// ---- the motion and position pages; like the three above they keep the page's `_COF` and use the
// page's angles as given ----

// "Retrogrates" (kind 1), bodies from BitBtn8; not compared with the list.
struct TRetrogradePageChoices
{
    int Chart = 1; // `V0`
    bool Retrograde = true;
    bool Direct = true;
};
void GenerateRetrogrades(const TIterContext& Context, const TRetrogradePageChoices& Page);

// "Planetary Phases" (kind 7), bodies 1..9 of BitBtn9; compared on `F0` to `F3`.
struct TPhasePageChoices
{
    int Chart = 1; // `F1`
    bool Subdivision = false;
};
void GeneratePhases(const TIterContext& Context, const TPhasePageChoices& Page);

// "Back/Front" (kind 11), bodies from LeftRight_BitBtn_Planet1/2; compared on `LR1` to `LR5`.
struct TBackFrontPageChoices
{
    int Chart1 = 1;          // `LR1`
    int Chart2 = 1;          // `LR3`
    int Direction = 1;       // `LR5`: 0 "Front Of", 1 "Back To"
    double MaxAngle = 175.0; // `LR6`, decimal degrees
};
void GenerateBackFront(const TIterContext& Context, const TBackFrontPageChoices& Page);

// The step list of "Move Towards/From" and "Waxing/Waning" ("1 degree" .. "30 degrees"); any other
// item gives 5 degrees.
struct TIterStepItem
{
    const char* Caption;
    double Degrees;
};
extern const std::array<TIterStepItem, 8> TowardsStepItems;
double TowardsStep(int Item);

// "Move Towards/From" (kind 13), bodies from ComeTo_BitBtn_Planet1/2; compared on `CT0` to `CT7`.
struct TTowardsPageChoices
{
    int Chart1 = 1;                          // `CT1`
    int Chart2 = 1;                          // `CT3`
    int Direction = 0;                       // `CT5`: 0 "towards", 1 "from", 2 "both"
    int Harmonic = 1;                        // `CT7`, "H" 1..1000
    int StepItem = 3;                        // TowardsStepItems
    TByteSet Coordinates = MakeByteSet({0}); // checked "Geo", "Helio", "Phase", "In Mundo"
};
void GenerateTowards(const TIterContext& Context, const TTowardsPageChoices& Page);

// "Waxing/Waning" (kind 13, both charts transit), bodies from BitBtn29/30; compared on all eight.
struct TWaxingPageChoices
{
    int Harmonic = 1;
    int StepItem = 5;                        // "15 degrees"
    TByteSet Coordinates = MakeByteSet({0}); // "Geo", "Helio", "Phase", "In Mundo", "Declination"
    bool Waning = true;
    bool Waxing = true;
    bool Graded = false; // "Use graded orb"
};
void GenerateWaxing(const TIterContext& Context, const TWaxingPageChoices& Page);

// "Stellium" (kind 23), bodies from BitBtn10, harmonics from Stellium_H; compared on `IS1` to `IS7`.
extern const std::array<int, 6> StelliumSectorSteps; // "1 deg" .. "10 deg"
struct TStelliumPageChoices
{
    int Chart = 1;          // `IS1`
    int MinPlanets = 5;     // `IS4`, 2..100
    bool Anywhere = false;  // "Anywhere on Zodiac" (else "Center of Gravity located ...")
    int SectorItem = 2;     // StelliumSectorSteps, 3 degrees outside the list
    int Divisions = 10;     // "Divide on" N smaller sectors, 2..150
    double MaxSector = 120; // M, 1..170 degrees
    bool Geo = true;
    bool Helio = false;
};
void GenerateStellium(const TIterContext& Context, const TStelliumPageChoices& Page);

// "Zodiacal Aspects" (kind 27), bodies from BitBtn12/14, conditions BitBtn13/15; not compared.
struct TZodiacalAspectPageChoices
{
    int Chart1 = 1;     // `ZA1`
    int Chart2 = 1;     // `ZA4`
    int Mode = 0;       // `ZA7`: 0 "Zodiacal aspect", 1 "House aspect", 2 "Siderial aspect"
    int HouseChart = 0; // `ZA8`: 0 "Natal Houses", 1 "Transit Houses"
    bool SplitFirst = false, SplitSecond = false, SplitDistances = false;
    TByteSet Distances = MakeByteSet({0}); // checked items 0..11, "The same Sign" .. "12 th"
};
void GenerateZodiacalAspects(const TIterContext& Context, const TZodiacalAspectPageChoices& Page);

// "Between" (kind 12), bodies from BitBtn31 and BitBtn32; not compared.
struct TBetweenPageChoices
{
    double MaxAngle = 90; // `BT6`, degrees
    bool Between = true;
    bool ApplySeparate = false;
};
void GenerateBetween(const TIterContext& Context, const TBetweenPageChoices& Page);

// "Rises Before" (kind 17), bodies from BitBtn40 and BitBtn41; not compared.
void GenerateRisesBefore(const TIterContext& Context, int Chart);

// "Double Position" (kind 51), bodies from BitBtn39 and BitBtn38; keeps the page definition's lag;
// not compared. Modes: 0 "Position in Zodiac", 1 "Position in Decanate", 2 "Cardinality",
// 3 "Triplicity"; Coordinate `DZ_5`: 0 "Geo", 1 "Helio", 2 "In Mundo".
struct TDoublePositionPageChoices
{
    int Mode1 = 0, Mode2 = 0;
    int Coordinate = 0;
};
void GenerateDoublePositions(const TIterContext& Context, const TDoublePositionPageChoices& Page);

// ---- the speed, chart and fundamentals pages; none compares with the list or widens an orb ----

// "Graded Planetary Speed" (kind 5), bodies 0..14 of BitBtn28. Speeds are sampled at 1501 moments
// drawn by the program's generator (Random) over the twentieth century, at the place of the
// context's series (0, 0 without one); Progress hears every tenth sample.
struct TGradedSpeedPageChoices
{
    TByteSet Coordinates = MakeByteSet({0}); // "Geo", "Helio", "Phase", "In Mundo (for intraday)"
    int Grades = 5;                          // "Amount of grades", 2..15
};
inline constexpr int GradedSpeedSamples = 1501;
void GenerateGradedSpeeds(const TIterContext& Context, const TGradedSpeedPageChoices& Page);

// The aspect angle of aspect row k (1..25) of the program's aspect table.
double IterAspectAngle(int Aspect);

// "Artificial Chart" (kind 8 through InitAngleEvent): transit bodies BitBtn22, aspects BitBtn23,
// natal bodies BitBtn24. Positions: the 40 longitudes of the natal bodies (geocentric or
// heliocentric as the coordinate), empty (1e10) where a body has none.
struct TArtificialChartPageChoices
{
    int Coordinate = 0;      // 0 "Geocentic", 2 "Heliocentric"
    double Orb = 15;         // "Orb=", decimal degrees
    bool FixedPoint = false; // the "Fixed Point" page (else "Natal Chart")
    int Sign = 0;            // the fixed point's sign, Aries 0
    double Degrees = 10;     // the fixed point's degrees in its sign
};
void GenerateArtificialChart(const TIterContext& Context, const TArtificialChartPageChoices& Page,
                             const std::array<double, 40>& Positions);

// "Key Chart Similarity": angle bodies BitBtn34, position bodies BitBtn35. Every definition of a
// run carries Group in its group byte (`IdentityByte`).
struct TKeyChartPageChoices
{
    int Coordinate = 0;            // 0, or 2 for "Helio" (bodies 0..14 only)
    bool Angle = false;            // "Angle"
    bool PositionInDegree = false; // "Position in degree"
    double Orb = 5;                // decimal degrees
    bool InSign = false, Triplicity = false, Cardinality = false;
    TByteSet Dignities = MakeByteSet({0, 1, 6, 7}); // checked items of KeyChartDignityItems
};
inline constexpr int KeyChartDignityCount = 12;
extern const std::array<const char*, KeyChartDignityCount> KeyChartDignityItems;
void GenerateKeyChart(const TIterContext& Context, const TKeyChartPageChoices& Page,
                      const std::array<double, 40>& Positions, std::uint8_t Group);
// The longitudes of a computed chart in the coordinate (0 geocentric, 2 heliocentric).
std::array<double, 40> ChartPositions(const TChartRecord& Chart, int Coordinate);
// Recomputes the chart from its date fields with Bodies (and only those) switched on; false when the
// chart's input is refused.
bool ComputeChartWithBodies(TChartRecord& Chart, const TByteSet& Bodies, const ChartComputeOptions& Options);

// "Fundamentals" (kind 48).
struct TFundamentalsPageChoices
{
    std::string File;           // the file field; nothing is made while it is empty
    bool Instantaneous = false; // "Instantaneous Event " (else "Continue Event")
    double Low = 0, High = 0;   // `F_3`, `F_4`
    int Range = 0;              // `F_5`: 0 "No Range", 1 "Inside Interval", 2 "Outside Interval"
    double MinLag = 0, MaxLag = 0, Step = 1;
    bool Value = true, Roc = false, Ln = false;
};
inline constexpr const char* LagStepRefusedText = "The lag step must be greater than 0 days";
// False, adding nothing, when the lag step is 0 or less; the lags run from MinLag by Step up to and
// including the first that reaches MaxLag.
bool GenerateFundamentals(const TIterContext& Context, const TFundamentalsPageChoices& Page);
// The file field of a chosen file (its name before the first dot) and whether its extension is
// "FND_D" in any case (the event mode becomes "Continue Event").
void FundamentalFileChoice(const std::string& Path, std::string& Field, bool& Continue);

} // namespace qv
