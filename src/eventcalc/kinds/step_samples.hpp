#pragma once
// The sub-samples of one step between two bars for the kinds that scan a configuration inside the step
// (aspect strength, occultations): how many, from the fastest body's period and the orb, and where each
// lies. Sample n of S: each angle on the shorter arc from its current value (n = 1) to its next (n = S),
// n = 0 one sub-step before the current moment.
#include <cstdint>

namespace qv {

// Trunc(|PerOrb (TNext - T) 360 / (Period Orb)|) kept within 5..500: PerOrb samples for each orb width
// the body of the period travels in the step. A quotient that is not a number gives 5, an overflowing
// one 500.
int SubSampleCount(double PerOrb, double T, double TNext, double Period, double Orb);

// The shortest own period (SynodicPeriod of a slot with itself, Julian centuries) of the slots in the
// event coordinate Kind (0 geocentric, 2 heliocentric); the empty value when none has one.
double ShortestOwnPeriod(const int* Slots, int Count, int Kind);

// An angle and a plain value at sample N of S (S at least 2), and the moment of the sample.
double SampleAngle(double Current, double Next, int S, int N);
double SampleValue(double Current, double Next, int S, int N);

} // namespace qv
