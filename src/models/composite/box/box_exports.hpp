#pragma once
// What the Composite Box hands on: its composite as a time series, as a curve of the trader's
// strategy (scaled to 0..1), and its ticked terms as angle events of an events model.
#include "models/composite/box/composite_box.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace qv {
class TEvList;
}

namespace qv::composite {

// (moment, value) of every non-empty composite bar, the moments linear between the series' first and
// last moment. The values are the curve's, so they are mirrored while the Box's "Inverse" is set.
std::vector<std::pair<double, double>> CompositeTimeSeries(const TCompositeBox& Box);

// One value per bar (entry i - 1 is bar i): the composite scaled from its minimum (0) to its maximum
// (1), 0 for a flat composite, 1e10 for an empty bar.
std::vector<float> CompositeStrategyValues(const TCompositeBox& Box);

// For every ticked term of harmonic 1 with a positive orb, the angle events between its two bodies
// in its coordinate at 0, orb, 2 orb, ... below 360, each with the term's orb, appended to List when
// the body pair is valid for the coordinate. Pending runs every few hundred events. The number added.
int AddTermAngleEvents(TEvList& List, const TermList& Terms, const std::function<void()>& Pending = {});
// The angle events of one term at these angles, each with the term's orb, appended when its body pair
// is valid for its coordinate; Pending after every event. The number added.
int AddTermAngleEventsAt(TEvList& List, const TCompTerm& Term, const std::vector<double>& Angles,
                         const std::function<void()>& Pending = {});

} // namespace qv::composite
