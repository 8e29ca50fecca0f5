#pragma once
// The topology diagram of "Neural Net Options": one column of neurons per layer joined by lines,
// each column labelled with its count ("25 inputs", "8 neurons", "1 outs").
#include "core/geometry/rect.hpp"

#include <span>
#include <string>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

// The labels of the columns for the layer sizes (first the inputs, last the outputs).
std::vector<std::string> TopologyLabels(std::span<const int> Sizes);

// Paints the white box and, when there are at least two layers, the columns, their joining lines and
// their labels in Arial, inside Rect.
void PaintTopologyDiagram(platform::Canvas& Canvas, const TRect& Rect, std::span<const int> Sizes);

} // namespace qv
