#pragma once
// One events-weight curve over the bars of the astro series object: a single-precision value and a
// text per bar, the event definition the curve belongs to, the value range it is drawn in, and the
// dated texts of the occurrences found while it was computed. The astro series object owns 302 of
// them (one per event of the logical formula, the last for the formula's result).
#include "core/lists/pair_lists.hpp"
#include "events/definition/event_def.hpp"

#include <string>
#include <vector>

namespace qv {

class TEventsWeightArray
{
public:
    // Values and Texts are indexed 0..N + 1 once sized; bars 1..N are used. 1e10 is an empty value.
    std::vector<float> Values;
    std::vector<std::string> Texts;
    // A copy of the curve's event definition; the formula-result curve carries the formula check's
    // result in its _CM byte.
    TEventDef Definition;
    // The drawing range (UpdateRange).
    double Minimum = 0;
    double Maximum = 0;
    // One item per occurrence: its description as text, its moment as value.
    TOrvuDoubleAndStringList Items;

    // Empties Items and both arrays.
    void Clear();
    // Clear, then both arrays of N + 2 entries (values 0, texts empty).
    void SetSize(int N);
    // Minimum and Maximum over the values of bars 1..N (the program's bar count, as far as the curve
    // holds bars), empty values left out, widened to include 0; both 0 becomes 0..1. Without a
    // value in range they stay 1e42 and -1e42.
    void UpdateRange();
    // Every non-empty value of bars 1..N changes sign, then UpdateRange.
    void Negate();

private:
    // The last bar that both the program's bar count and the array reach.
    int LastBar() const;
};

} // namespace qv
