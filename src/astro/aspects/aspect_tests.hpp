#pragma once
// Whether two angles stand in an aspect of the aspect table within an orb, and the first aspect of a
// selection that does. Angles are degrees: ecliptic longitudes for ordinary aspects and the two
// mirror codes, declinations for the two parallel codes. An empty angle (1e10) never forms an aspect.
//
// Angle codes of 500 and more: 1000 antiscia (First against the mirror point 180 - Second),
// 2000 contra-antiscia (First against -Second), 3000 parallel (|Second - First|), 4000 contraparallel
// (|Second + First|); parallels always use DeclinationOrb (core/base/program_settings.hpp), whatever orb is
// passed; any other code never holds. Every test is symmetric in First and Second.
#include "core/lists/byte_set.hpp"

namespace qv {

// A set of aspect numbers: bit k stands for row k of the aspect table.
using AspectSelection = TByteSet;

// Aspect: an exact angle (below 500) or a code. The ordinary aspect holds when the distance from the
// angle between the two, measured either way round the circle, is strictly below Orb. Antiscia and
// contra-antiscia use a fixed orb of 1 degree. Values too large to reduce, or not numbers, give false.
bool AspectHolds(double First, double Second, double Orb, double Aspect);

// The same with antiscia and contra-antiscia tested within the given Orb.
bool AspectHoldsOrb(double First, double Second, double Orb, double Aspect);

// True when some row 1..AspectsInUse of Selection holds by AspectHolds (the parallel rows included,
// tested on the raw values).
bool AnyAspectHolds(const AspectSelection& Selection, double First, double Second, double Orb);

// The lowest row 1..AspectsInUse of Selection, rows 22 and 23 left out, that holds by AspectHolds;
// 0 when none does.
int FindAspect(const AspectSelection& Selection, double First, double Second, double Orb);

// The same with AspectHoldsOrb.
int FindAspectOrb(const AspectSelection& Selection, double First, double Second, double Orb);

// FindAspect and FindAspectOrb of the one-row selection {Kind}, without building the set: Kind when
// it is a row in use other than 22 and 23 and holds, else 0.
int FindAspectOfKind(int Kind, double First, double Second, double Orb);
int FindAspectOrbOfKind(int Kind, double First, double Second, double Orb);

} // namespace qv
