#pragma once
// What one model family's windows learn of another's through hooks the other fills when it is
// installed, so that the families include none of each other's headers. An empty hook answers "none".
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"

#include <functional>
#include <optional>
#include <string>

class QMimeData;

namespace platform {
class Canvas;
}

namespace qv {

// The spectrum committee as the wavelet dialog's committee page sees it; the spectrum family fills it
// in. Without it the page never shows.
struct WaveletCommitteeSource
{
    std::function<bool()> HoldsSpectrum;
    // The committee's current spectrum: (period in days, power) pairs.
    std::function<TOrvuDoubleAndDoubleList()> Spectrum;
    // The committee's spectrum into Rect with the periods (days) marked.
    std::function<void(platform::Canvas&, const TRect&, const TOrvuDoubleList&)> Paint;
};
WaveletCommitteeSource& WaveletCommittee();

// A cycle dragged from the spectrum analyzer's list of extracted cycles: the time view of the list
// (its "ComboBox4": 0 bars, 1 time) and the cycle's line of text (none when the selected row has
// no line).
struct DraggedCycle
{
    int View = -1;
    std::optional<std::string> Line;
};
// The cycle a drag carries (none: not a drag of a selected cycle); the spectrum family fills it in.
std::function<std::optional<DraggedCycle>(const QMimeData*)>& DraggedCycleReader();

} // namespace qv
