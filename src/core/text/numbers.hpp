#pragma once
// Small helpers on numbers: sums that skip the empty value, clamps, ordering and block exchange.
#include <cstdint>

namespace qv {

// An empty value (1e10) leaves the accumulator unchanged; an empty accumulator takes the value;
// otherwise the value is added. Returns the accumulator.
double AddSkippingEmpty(double& accumulator, double value);

// The lower bound is applied first, then the upper one; when Lo exceeds Hi the result is Hi.
int ClampInt(int lo, int hi, int v);
double ClampDouble(double lo, double hi, double v);

// Swaps A and B when A is greater.
void OrderDoubles(double& a, double& b);

// Exchanges the contents of two memory blocks of `count` bytes.
void SwapMem(void* a, void* b, std::uint16_t count);

} // namespace qv
