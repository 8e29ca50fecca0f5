#pragma once
// Simple indicators turned back into prices, so that a forecast of an indicator can be drawn in
// price terms: the Close the bar after a given bar would need for the indicator to take a value
// there.
#include "core/stockindex/indicator_descriptor.hpp"

namespace qv {

class TTime_Set;

// Values of at most these magnitudes are too small to invert (in the order of the covered kinds).
inline constexpr double PriceRelationInversionLimit = 0.3; // kind 0, value kinds 19..22
inline constexpr double PercentChangeInversionLimit = 0.3; // kind 0, value kinds 61 and 62
inline constexpr double OscillatorInversionLimit = 1.0;    // kind 2
inline constexpr double RpoInversionLimit = 0.3;           // kind 3

// Kind 0 with value kind 19..22 (the Close against the previous Low, High, Close, Open in per cent)
// or 61..62 (the per cent change of the Close over 2 or 5 bars); kind 2 exponential of the Close;
// kind 3 exponential of the Close with a fast window of 1.
bool IsInvertibleIndicator(const TIndicatorDescriptor& Descriptor);

// The Close of bar Index + 1 at which the indicator takes Value there, bars 1..Index being known; the
// averages run over bars 1..Index from 0 (TTime_Set::SlotEma). Empty for an empty or too small
// Value, a descriptor not covered, a bar outside the series or a failing division.
double IndicatorValueToPrice(const TTime_Set& Series, int Index, const TIndicatorDescriptor& Descriptor,
                             double Value);

} // namespace qv
