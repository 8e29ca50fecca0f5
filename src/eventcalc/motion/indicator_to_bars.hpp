#pragma once
// An indicator of the astro series object's own price history resampled onto its bar grid: the
// spectrum analyser, the event/indicator correlation window and the Bradley barometer read price
// indicators bar for bar beside the astro curves.
#include "core/stockindex/indicator_descriptor.hpp"

namespace qv {

class TFindDynamic;
class TTempArray;

// Computes the indicator over the price history (CalcIndicator into a temporary array of the bar
// count), then gives Values (grown to N values when shorter) 1e10 at bars 1..N and, unless the
// indicator failed, at each grid bar whose moment lies on a price bar (FindBarByTime without
// clamping) that bar's value; the forecast bars keep 1e10. Returns CalcIndicator's result, -1 when
// the indicator cannot be computed.
int IndicatorToBars(TFindDynamic& Self, const TIndicatorDescriptor& Descriptor, TTempArray& Values);

} // namespace qv
