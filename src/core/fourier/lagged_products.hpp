#pragma once
// Sums of lagged products of a series, S(L) = sum over i of x(i) x(i + L), for every lag L from 0 to
// a largest lag, computed through the fast Fourier transform (FFTW) in O(n log n): S is the inverse
// transform of |X|^2, X the transform of the series padded with zeros so that no product wraps round.
// The sums equal the direct ones to within the rounding of the transform (a few 1e-16 of the sum of
// squares per lag). Any number of threads may call it at once.
#include <cstddef>
#include <vector>

namespace qv {

// S(0) .. S(MaxLag); a lag beyond the series (L >= its size) has the sum 0.
std::vector<double> LaggedProducts(const std::vector<double>& X, std::size_t MaxLag);

} // namespace qv
