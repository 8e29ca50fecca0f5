#pragma once
// Significance figures of chi-square statistics with one degree of freedom, read from a table of 47
// points. Pure functions.

namespace qv {

// The probability that a chi-square value with one degree of freedom is X or more, interpolated
// linearly in the table; 0 below 0 and above 25.
double ChiSquarePValue(double X);
// (Observed - Expected)^2 / Expected; 0 for a zero expectation or an overflow.
double ChiSquareTerm(double Observed, double Expected);

} // namespace qv
