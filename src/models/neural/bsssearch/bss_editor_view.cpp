/*
 * Computes index intervals for the chart and the strategy report, and the report's list of items.
 * The functions keep no state: the view functions take the visible interval and return the new
 * one, or the old one when the result would be too short. The analysed interval limits both
 * buttons and drags, so it has to be worked out before them.
 */
#include "models/neural/bsssearch/bss_editor_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

std::pair<int, int> BSSAnalysedInterval(int Choice, int LBCIndex, int LastIndex, int TestBorderIndex)
{
    switch (Choice) {
    case 1:
        return {0, LastIndex};
    case 2:
        return {LBCIndex, TestBorderIndex};
    default:
        return {LBCIndex, LastIndex};
    }
}

bool BSSOffersVerifying(int LBCIndex, int TestBorderIndex)
{
    return std::abs(TestBorderIndex - LBCIndex) >= 5;
}

std::pair<int, int> BSSViewAfter(TBSSView Button, std::pair<int, int> Visible, std::pair<int, int> Analysed)
{
    if (Button == TBSSView::Reset) return Analysed;
    // An interval 0..100 gives d = 6, so zooming in shows 6..94. At a width of 8 the 0.48 rounds
    // to 0: zooming in then changes nothing, while the other buttons still move by m = 1.
    const int d = static_cast<int>(std::nearbyint(0.06 * (Visible.second - Visible.first)));
    const int m = std::max(d, 1);
    int first = Visible.first, last = Visible.second;
    switch (Button) {
    case TBSSView::ZoomOut:
        first -= m;
        last += m;
        break;
    case TBSSView::ZoomIn:
        first += d;
        last -= d;
        break;
    case TBSSView::ScrollRight:
        first += m;
        last += m;
        break;
    case TBSSView::ScrollLeft:
        first -= m;
        last -= m;
        break;
    default:
        break;
    }
    // Each end is limited on its own, so 0..100 scrolled left becomes 0..94.
    first = std::max(first, 0);
    last = std::min(last, Analysed.second);
    if (last - first <= 4) return Visible;
    return {first, last};
}

std::pair<int, int> BSSViewAfterDrag(int X1, int X2, int Left, int Right, std::pair<int, int> Visible,
                                     std::pair<int, int> Analysed)
{
    auto map = [&](int X) {
        // A plot without width would divide by zero; both ends then map to the same index and the
        // visible interval stays.
        if (Right == Left) return Visible.first;
        return static_cast<int>(std::nearbyint(Visible.first + (static_cast<double>(X) - Left) *
                                                                   (Visible.second - Visible.first) /
                                                                   (Right - Left)));
    };
    int a = map(X1), b = map(X2);
    if (a > b) std::swap(a, b);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    a = std::clamp(a, Analysed.first, std::max(Analysed.first, Analysed.second));
    b = std::clamp(b, Analysed.first, std::max(Analysed.first, Analysed.second));
    if (b - a >= 3) return {a, b};
    return Visible;
}

} // namespace qv

namespace qv {

std::vector<TBSSReportItem> BSSReportItems(const std::vector<std::string>& OutputNames, bool NetOn,
                                           bool LinearOn)
{
    std::vector<TBSSReportItem> items;
    for (const std::string& name : OutputNames) {
        // Output o takes items 2 * o (net) and 2 * o + 1 (linear), so an item's index leads back
        // to its output and model.
        items.push_back({(NetOn ? "" : "No active: ") + std::string("Neural Net: ") + name, NetOn});
        items.push_back({(LinearOn ? "" : "No active: ") + std::string("Linear Model: ") + name, LinearOn});
    }
    return items;
}

int BSSReportFirstActive(const std::vector<TBSSReportItem>& Items)
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Active) return static_cast<int>(i);
    // Item 0 is also the answer when nothing is active, so only its Active flag tells the two
    // cases apart.
    return 0;
}

std::pair<int, int> BSSReportInterval(int Choice, int LBCIndex, int LastIndex, int TestBorderIndex)
{
    // The numbering differs from BSSAnalysedInterval: 0 covers all points here but starts at the
    // LBC there, so a choice of one cannot be passed to the other.
    switch (Choice) {
    case 1:
        return {LBCIndex, LastIndex};
    case 2:
        return {LBCIndex, TestBorderIndex};
    default:
        return {0, LastIndex};
    }
}

} // namespace qv
