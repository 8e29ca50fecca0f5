#pragma once
// The pictures of the back-testing results viewer over a canvas of Width x Height pixels: the hour
// profile ("Natural Cycles"), the distribution of the variance table, the interval strip of the page
// "Selected" and the step curve ("PZ"). The time scales come from the caller (the price history's
// own axis), nothing is drawn for them without one.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "models/neural/btresults/bt_variance.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

using TBTTimeScale = std::function<void(platform::Canvas&, const TRect&, double T1, double T2)>;

// The rectangle from FromX to ToX percent of the width and FromY to ToY percent of the height.
TRect PercentArea(int Width, int Height, int FromX, int ToX, int FromY, int ToY);

void PaintHourProfile(platform::Canvas& Canvas, int Width, int Height, const std::array<double, 25>& Bins);

// The variance table's items on the success range Min..Max, its best and worst lines above.
void PaintDistribution(platform::Canvas& Canvas, int Width, int Height, const TBTVarianceResult& Variance);

// Returns the strip's area (kept for the mouse).
TRect PaintIntervalStrip(platform::Canvas& Canvas, int Width, int Height, const TBTStepRange& Range,
                         int SelectedFirst, int SelectedLast, const TBTTimeScale& TimeScale);

void PaintStepCurve(platform::Canvas& Canvas, int Width, int Height, const TBTStepRange& Range,
                    const TOrvuDoubleList& Curve, const TBTTimeScale& TimeScale);

} // namespace qv
