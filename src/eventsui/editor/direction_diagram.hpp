#pragma once
// The direction diagram of the 'Direct/Retro' page: a body's sample path with three stations, the
// samples at which the page's motion condition holds filled yellow, the path drawn red where it holds
// (thick at a refined moment, with a teal line at a change of motion) and black elsewhere.
#include "events/definition/event_def.hpp"

#include <array>

class QPainter;

namespace qv {

inline constexpr int DirectionPathLength = 200;
inline constexpr int DirectionFirstSample = 1;
inline constexpr int DirectionLastSample = 197;

// The path's longitudes: falling from L[0] to the station L[11], rising to L[155], falling to L[187]
// and rising to L[199], smoothly and monotonically between the stations.
const std::array<float, DirectionPathLength>& DirectionPath();

struct TDirectionSample
{
    bool Holds = false;
    bool Exact = false;  // the answer's refined moment (Output.Value) is set
    bool Change = false; // a change of motion found (the answer's direction or acceleration class)
};

// The event evaluator asked whether the kind-1 definition Def (its bodies, classes and instant flag;
// the first body, the transit chart and the ecliptic) holds for a body at L[i-1], L[i], L[i+1], L[i+2]
// on four consecutive days.
TDirectionSample EvaluateDirectionSample(const TEventDef& Def, int i);

// The diagram over a Width x Height box.
void PaintDirectionDiagram(QPainter& Painter, int Width, int Height, const TEventDef& Def);

} // namespace qv
