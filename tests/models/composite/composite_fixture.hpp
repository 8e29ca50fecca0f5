// A grid of bars with chosen positions for the composite engine's tests: the astro series object of
// the grid fixture, every bar's record built by the caller, the table marked computed.
#pragma once

#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/composite/composite_calculation.hpp"

#include <functional>

namespace comptest {

using gridtest::Day;
using gridtest::E;
using gridtest::T0;

// N bars one day apart from T0, bar i's record from Make(i, builder) (the builder holds the bar's
// moment).
inline void SetPositions(gridtest::Grid& g, int N,
                         const std::function<void(int, evaltest::BarBuilder&)>& Make)
{
    if (g->TableBars() != N) {
        g->TMin = T0;
        g->TMax = T0 + (N - 1) * Day;
        g->Allocate(N, 0);
    }
    for (int i = 1; i <= N; ++i) {
        evaltest::BarBuilder b(g->TOfIndex(i));
        Make(i, b);
        static_cast<qv::TBarPositions&>(g->Bar(i)) = b.Record();
    }
    g->TableComputed = true;
}

// The close as the target.
inline qv::TIndicatorDescriptor CloseIndicator()
{
    qv::TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = 3;
    return d;
}

} // namespace comptest
