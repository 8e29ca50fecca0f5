#pragma once
// Kind 43 "Astro Indicators": one number that sums up a group of bodies at the bar, in Aux1 (and, for
// the subtypes that count or sum, the same number in Aux2); the output's Value stays empty and the
// request's Mode is not looked at. The request holds when the number is neither 0 nor empty, although
// 0 is a valid index.
//
// Subtype I_1 (geocentric longitudes, or heliocentric for 1, 3, 5, 7, 9, 11, 13, 15 and 18, whose
// bodies can only be slots 0..14; the odd ones leave out the Moon):
//   0, 1    pairs of pairs with equal separations folded into 0..180, within orb I_2 (0.5 each side)
//   2, 3    the same with directed separations 0..360
//   4, 5    sum of signed separations (-180..180]; 6 of their sizes; 7 of their sizes less 90
//   8, 9    sum of directed separations less 180
//   10, 11  midpoints coinciding within the orb (0.5 each side); 12, 13 opposed midpoints
//   14, 15  separating pairs less closing pairs over the bar; 17, 18 the same weighted by separation
//   16      the zodiac harmony total of the index chart less 270 (chart 0 with the bar's bodies)
// The bodies are the members 0..39 of I_3 whose longitude is known at the bar; every longitude is
// multiplied by the harmonic I_4 and reduced to 0..360. A pair always lists its lower slot first; the
// Sun and Moon pair turns its separation round in 4, 5, 14, 17 and 18, the Sun with Mercury and with
// Venus in 8 and 9.
//
// The index chart of subtype 16 is the evaluation's own record (ZodiacIndexChart), so evaluations may
// run side by side: a copy of chart 0 with the longitudes of the members of I_3 and of the North Node
// from the bar (the other slots switched off), the speeds of slots 2..9 the change to the next bar. A
// longitude the zodiac table reads that is empty there, or a speed that cannot be taken, gives no
// value. In the subtypes over a bar, a pair whose longitude at the next bar
// is empty is left out.
#include "core/lists/byte_set.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>
#include <vector>

namespace qv {

bool EvaluateAstroIndicator(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);

// The index chart of subtype 16 for the bodies Bodies, made into Chart; false when a speed of slots
// 2..9 cannot be taken (Chart is made all the same).
bool ZodiacIndexChart(const EvaluationInputs& In, const TByteSet& Bodies, TChartRecord& Chart);

// The pairs of pairs of subtypes 0..3 and 10..13 that match within Orb, over the working longitudes
// of the bodies that take part (one a body, in slot order); each match is worth 0.5. Counted on the
// sorted separations or midpoints, which takes n^2 log n steps for n bodies; the result is the one
// of the direct loops over every pair of pairs, PairOfPairsMatchesDirect, which the tests and the
// benchmark compare it with. Other subtypes give 0.
std::int64_t PairOfPairsMatches(int Subtype, double Orb, const std::vector<double>& A);
std::int64_t PairOfPairsMatchesDirect(int Subtype, double Orb, const std::vector<double>& A);

} // namespace qv
