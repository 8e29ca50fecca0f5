#pragma once
// What the 'Choices of Criteria' window keeps for the whole program run: the selection behind every
// pick button (program-wide, never written to a file), the manual orb or step of every body slot
// (`IterOrbSteps`, kept in the orb-step file "IterOrbStep0.ini" of the program folder), and the step
// and overlap tables of the "Angle Between (FAM)" page with `FamStepAndOrb`.
#include "core/lists/byte_set.hpp"
#include "events/definition/ruler_condition.hpp"

#include <array>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int IterBodySlots = 40;

// The remembered selections, one per pick button, named after their buttons. Body sets hold slots
// 0..39, aspect sets rows of the aspect table, sign and house sets 1..12, harmonic sets 1..250.
struct TIteratorSets
{
    TByteSet Med_BitBtn_Planet1, Med_BitBtn_Planet2, Med_BitBtn_Planet3, Med_BitBtn_Asp;
    TByteSet Asp_BitBtn1, Asp_BitBtn3, Asp_BitBtn2;
    TRulerCondition BitBtn6, BitBtn7; // rulership conditions of the first and second aspect bodies
    TByteSet Pos_BitBtn3, Pos_BitBtn4, Pos_BitBtn5;
    TByteSet Figure_Planet1_BitBtn, Figure_Planet2_BitBtn;
    TByteSet Coord_Button;
    TByteSet Angl_Planet1_BitBtn, Angl_Planet2_BitBtn;
    TByteSet BitBtn_Pict_Obj1, BitBtn_Pict_Obj2, BitBtn_Pict_Asp;
    TByteSet BitBtn8;
    TByteSet LeftRight_BitBtn_Planet1, LeftRight_BitBtn_Planet2;
    TByteSet ComeTo_BitBtn_Planet1, ComeTo_BitBtn_Planet2;
    TByteSet BitBtn9;
    TByteSet BitBtn10, Stellium_H;
    TByteSet BitBtn12, BitBtn14;
    TRulerCondition BitBtn13, BitBtn15;
    TByteSet BitBtn16, BitBtn17, Wave_H;
    TByteSet BitBtn26;
    TByteSet BitBtn28;
    TByteSet BitBtn29, BitBtn30;
    TByteSet BitBtn31, BitBtn32;
    TByteSet BitBtn39, BitBtn38;
    TByteSet BitBtn40, BitBtn41;
    TByteSet BitBtn22, BitBtn23, BitBtn24;
    TByteSet BitBtn34, BitBtn35;
};

// The selections as every program run begins.
TIteratorSets InitialIteratorSets();
// The program-wide selections, made from InitialIteratorSets on first use.
TIteratorSets& IteratorSets();

// The bodies a Transit chart offers when the pickers are restricted: slots 0..14, 18..30, 32..34,
// 38 and 39.
TByteSet TransitReferenceBodies();

// The manual orb or step of each body slot, in decimal degrees (3.0 each until read).
using TIterOrbSteps = std::array<double, IterBodySlots>;
TIterOrbSteps& IterOrbSteps();

// The orb-step file's name: "IterOrbStep" + "0" + ".ini" (resolved in the program folder).
std::string IterOrbStepFileName();
// Reads section "OPTIONS", keys "D0".."D39" (3.0 for a key that is missing); a file that cannot be
// read gives 3.0 for every slot.
void LoadIterOrbSteps(TIterOrbSteps& Steps, const std::string& FileName);
// Writes all 40 keys with ten decimals; a failure is ignored (false).
bool StoreIterOrbSteps(const TIterOrbSteps& Steps, const std::string& FileName);

// The FAM step list: item captions and their divisions of the circle; the last item is "Manually".
struct TFamStepItem
{
    const char* Caption;
    int Divisions; // 0 for "Manually"
};
inline constexpr int FamStepCount = 16;
extern const std::array<TFamStepItem, FamStepCount> FamStepItems;
inline constexpr int FamManualStep = FamStepCount - 1;
inline constexpr int FamDefaultStep = 7; // "8 deg"

// The FAM overlap list: captions and the factor of the step that gives the orb.
struct TFamOverlapItem
{
    const char* Caption;
    double Factor;
};
inline constexpr int FamOverlapCount = 18;
extern const std::array<TFamOverlapItem, FamOverlapCount> FamOverlapItems;
inline constexpr int FamDefaultOverlap = 8; // factor 1.0

// Step S and orb O of the FAM page for the pair A, B: S = 360 / the item's divisions (360 outside the
// table); under "Manually" the step of the body with the shorter cycle period (A on equal periods),
// 1.0 when that is 0 or less; O = S x the overlap factor (0.5 outside the table).
void FamStepAndOrb(int A, int B, int StepItem, int OverlapItem, const TIterOrbSteps& Steps, double& S,
                   double& O);

// The body with the shortest cycle period among the members 0..39 of Bodies, periods of 1e17 and
// more left out; -1 when there is none.
int FastestBody(const TByteSet& Bodies);

} // namespace qv

namespace qv {

// The strength diagram of the FAM page: 201 points over 0 .. 9 x S degrees (point x at 9 S x / 200),
// nine windows centred at (i - 0.5) x S, i = 1..9, each the orb strength (the orb figure Kind with
// coefficient K, orb O) of a point's distance from its centre, and their sum. A point a window does
// not reach has strength 0; the sum is empty (NaN) where no window reaches it, where it is below
// 0.2, and on the first and the last 21 points.
inline constexpr int FamDiagramPoints = 201;
inline constexpr int FamDiagramWindows = 9;
struct TFamDiagram
{
    double Span = 0; // 9 x S
    std::array<std::array<double, FamDiagramPoints>, FamDiagramWindows> Windows{};
    std::array<double, FamDiagramPoints> Sum{};
};
TFamDiagram FamDiagram(double S, double O, int Kind, double K);

} // namespace qv
