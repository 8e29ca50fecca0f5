#pragma once
// Significance figures from counts and coefficients: one term of a chi-square sum and its
// one-degree-of-freedom probability from a fixed table, and the t value of a correlation with its
// confidence. The efficiency tests, the composite models, the network back-testing and the
// statistics windows print them. None keeps state; none raises: a figure without a value is the
// empty value 1e10 (or 0 where stated), which callers test before printing.
namespace qv {

// The probability that a chi-square value of one degree of freedom is X or more, interpolated
// linearly in a table of 47 points from (0, 1) to (25, 0.000001); 0 outside 0..25. Callers show the
// significance as (1 - result) x 100 per cent.
double ChiSquarePValue(double X);

// (Observed - Expected)^2 / Expected; 0 for a zero expectation or a result that is not finite.
double ChiSquareTerm(double Observed, double Expected);

// sqrt(Count - 1) R / sqrt(1 - R^2); 1e10 when that has no finite value (|R| >= 1, Count < 1).
double CorrelationTValue(int Count, double R);

// The confidence in per cent of a t value, on straight lines through the one-sided critical values
// of one degree of freedom (3.078, 90), (6.314, 95), (12.706, 97.5), (31.821, 99), (63.657, 99.5),
// the first line extended down to T = 2; 100 from 63.657 up; 1e10 below 2.
double TValueConfidence(double T);

} // namespace qv
