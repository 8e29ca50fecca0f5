#pragma once
// A zone band: the entries of a list that hold a value, drawn as a filled strip along a chart.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

class TOrvuDoubleList;

// Fills Strip in Colour under every run of entries whose Values are defined (1e10 is empty): entry i
// covers the abscissas from its moment to the next entry's (one pixel for the last entry), Moments
// mapped from T1..T2 onto Strip's Left..Right. Only Strip is painted; the brush is left solid in
// Colour. Nothing when T1 = T2 or the lists differ in length.
void DrawZoneBand(platform::Canvas& Canvas, const TRect& Strip, const TOrvuDoubleList& Moments,
                  const TOrvuDoubleList& Values, double T1, double T2, platform::TColor Colour);

} // namespace qv
