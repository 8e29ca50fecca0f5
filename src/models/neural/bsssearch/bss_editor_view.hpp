#pragma once
// The rules of the buy/sell algorithm editor's chart: the analysed interval of each interval choice,
// the view buttons over the visible interval and the drag zoom.
#include <utility>

namespace qv {

// Interval choices: 0 "Point after LBC only (no info leaks)", 1 "All available points (info
// leaks!)", 2 "Verifying points  (no info leaks)".
std::pair<int, int> BSSAnalysedInterval(int Choice, int LBCIndex, int LastIndex, int TestBorderIndex);

// The verifying choice is offered only when the test border lies at least 5 entries from the LBC.
bool BSSOffersVerifying(int LBCIndex, int TestBorderIndex);

enum class TBSSView { Reset, ZoomOut, ZoomIn, ScrollRight, ScrollLeft };

// The visible interval after a button: d = 0.06 (last - first), halves to even; zoom out and the
// scrolls move each end at least 1; first never below 0 (the analysed first for Reset), last never
// above the analysed last; a result of last - first <= 4 is refused (the interval stays).
std::pair<int, int> BSSViewAfter(TBSSView Button, std::pair<int, int> Visible, std::pair<int, int> Analysed);

// A drag from X1 to X2 over the plot's Left..Right mapped onto the visible interval, ordered and
// clamped to the analysed one; the visible interval becomes it when last - first >= 3.
std::pair<int, int> BSSViewAfterDrag(int X1, int X2, int Left, int Right, std::pair<int, int> Visible,
                                     std::pair<int, int> Analysed);

} // namespace qv

#include <string>
#include <vector>

namespace qv {

// The strategy report's "Choose Index" items: per output "Neural Net: " + name and "Linear Model: "
// + name, each prefixed "No active: " when that part is off; the flag says whether it may be chosen.
struct TBSSReportItem
{
    std::string Text;
    bool Active = false;
};
std::vector<TBSSReportItem> BSSReportItems(const std::vector<std::string>& OutputNames, bool NetOn,
                                           bool LinearOn);
// The first item that may be chosen (0 when none).
int BSSReportFirstActive(const std::vector<TBSSReportItem>& Items);

// "Report covers": 0 "ALL available points" 0..last, 1 "TESTING interval only" LBC..last, 2
// "VERIFYING interval only" LBC..test border.
inline constexpr const char* BSSReportCoverTexts[] = {"ALL available points", "TESTING interval only",
                                                      "VERIFYING interval only"};
std::pair<int, int> BSSReportInterval(int Choice, int LBCIndex, int LastIndex, int TestBorderIndex);

} // namespace qv
