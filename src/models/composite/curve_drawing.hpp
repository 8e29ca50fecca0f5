#pragma once
// The drawing of a composite curve (a TDArray over grid bars or price-bar entries) into a rectangle of
// the main chart: the visible index range across the width, the curve's own minimum and maximum over
// that range across the height (minimum at the bottom), gaps at empty values, nothing for a flat or
// empty curve. The pixels are those of TDArray::DrawSegments; the segments are merged per pixel
// column, the range's extremes are read from block summaries of 1,024 values and a column's values
// from summaries of 64, so a paint of a long curve reads a few blocks and the odd values at the ends of
// each column, never a pass over the whole curve.
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TDArray;

class TCurveBlocks
{
public:
    static constexpr int BlockSize = 1024;
    // The summaries of the curve as it is now (built again after every change of the curve).
    void Build(const TDArray& Curve);
    // The smallest and largest non-empty value of First..Last (clipped to the curve); false when there
    // is none.
    bool RangeMinMax(const TDArray& Curve, int First, int Last, double& Min, double& Max) const;
    // The curve's values as they were when the summaries were built, element i of the curve at
    // i - Lo (its 6-byte reals read once, for the drawing's pass over every bar).
    const std::vector<double>& Values() const { return values_; }

    // Values 64 k .. 64 k + 63 of Values() (k counted from 0) summed up for the drawing's pixel
    // columns: their two largest and two smallest values (equal values counted apart); Empty when one
    // of them is empty (the others are then not set).
    static constexpr int FineSize = 64;
    struct FineBlock
    {
        double Max1 = 0, Max2 = 0, Min1 = 0, Min2 = 0;
        bool Empty = false;
    };
    const std::vector<FineBlock>& FineBlocks() const { return fine_; }

private:
    int lo_ = 0;
    std::vector<double> values_;
    std::vector<double> min_, max_; // per block; +1e300 / -1e300 for a block without values
    std::vector<FineBlock> fine_;   // the whole blocks of FineSize values
};

// The curve over First..Last into R with the canvas's pen; nothing unless the maximum exceeds the
// minimum over that range. Long curves are worked out in parts of whole pixel columns at once and
// drawn in their order, so the pixels never depend on the parts (Parts 0: by the bars and the
// threads at hand; a positive number forces that many). With BridgeGaps the line joins across empty
// values with the pixels of TDArray::DrawPolyline.
void DrawCompositeCurve(platform::Canvas& Canvas, const TRect& R, const TDArray& Curve,
                        const TCurveBlocks& Blocks, int First, int Last, int Parts = 0,
                        bool BridgeGaps = false);

} // namespace qv
