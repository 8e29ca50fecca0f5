#pragma once
// The number texts of the scale labels: the general format ("%g": up to 15 significant digits,
// trailing zeros and a needless point dropped, fixed notation from 0.00001 up to 15 integer digits)
// and the one-digit scientific format ("%6.1e": 200000 gives "2E+005", right-aligned in six
// characters). Numbers are written with ".".
#include <string>

namespace qv {

std::string GeneralNumberText(double Value);
std::string ScientificOneDigitText(double Value);

} // namespace qv
