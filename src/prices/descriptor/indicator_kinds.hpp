#pragma once
// Small tests on indicator descriptors: what kind of curve an indicator gives (an oscillator, a
// curve of its own panel, a curve on the price scale, volume), whether two descriptors name the same
// indicator, and the default level lines of RSI and ADX.
#include "core/stockindex/indicator_descriptor.hpp"

namespace qv {

// Kinds 2, 3, 4, 7..12; kind 5 with ZzMode 1..10; kind 0 with ValueKind 6..9 or 14..110.
bool IndicatorIsOscillator(const TIndicatorDescriptor& Descriptor);
// As IndicatorIsOscillator, and kind 6, and kind 0 with Volume or Open Int (value kinds 4, 5).
bool IndicatorInOwnPanel(const TIndicatorDescriptor& Descriptor);
// Kinds 1, 2, 3, 6; kind 5 with ZzMode 0 or 1; kind 0 with ValueKind 0..3, 10..13 or 72..110.
bool IndicatorIsPriceDerived(const TIndicatorDescriptor& Descriptor);
// Kind 0 with value kind 4.
bool IndicatorIsVolume(const TIndicatorDescriptor& Descriptor);
// Kind 100, the planetary-terms mark.
bool IndicatorIsKind100(const TIndicatorDescriptor& Descriptor);

// The same kind and the same fields of that kind (doubles by equality); kinds 4 and 6, the empty
// kind and kinds outside 0..12 compare the kind alone.
bool IndicatorDescriptorsEqual(const TIndicatorDescriptor& A, const TIndicatorDescriptor& B);

// 30 and 70 for RSI (kind 8, or kind 0 with value kind 6), 20 and 40 for ADX (kind 10): true. False,
// with both untouched, for every other indicator.
bool IndicatorLevels(const TIndicatorDescriptor& Descriptor, double& Lower, double& Upper);

// +1.0 for X > 0, else -1.0 (0 included).
inline double SignOf(double X)
{
    return X > 0 ? 1.0 : -1.0;
}

} // namespace qv
