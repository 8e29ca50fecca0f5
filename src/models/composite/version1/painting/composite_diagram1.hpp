#pragma once
// The first composite version's composite diagram: the term curve over the shown bars with the LBC
// tints, the buy/sell arrows of the signal interval, the analysed index and the target function, the
// time scale and the level mark; and the caption band and the scroll band around it.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {
class TCurveBlocks;
class TFindDynamic;
class TPredictorProfile;
} // namespace qv

namespace qv::composite1 {

class TermCalculation;

struct CompositeDiagramState
{
    const TermCalculation* Calc = nullptr;
    const TFindDynamic* Series = nullptr;
    const TPredictorProfile* Profile = nullptr; // none: no LBC
    int ViewFirstBar = 1, ViewLastBar = 0;
    double ViewFirstT = EmptyValue, ViewLastT = EmptyValue;
    int SignalFirst = 1, SignalLast = 0;
    int LineWidth = 2;       // SpinEdit1 "W"
    bool ShowBuySell = true; // CheckBox4
    bool DrawIndex = false;  // CheckBox7 (red)
    int IndexSlot = 3;       // the price slot of the analysed index (the Close)
    bool DrawTarget = true;  // CheckBox6 (blue)
    // The term curve's and the target's block summaries built after the calculation (none: built for
    // this paint).
    const TCurveBlocks* TermBlocks = nullptr;
    const TCurveBlocks* TargetBlocks = nullptr;
};

struct CompositeDiagramLayout1
{
    TRect MainArea, ScaleArea;
    int Signals = 0;   // arrows drawn
    bool Bold = false; // the bold arrows (more than 20 pixels a signal)
};

// A signal's point on the curve: a buy's arrow points up, a sell's down.
struct ArrowMark
{
    int X = 0, Y = 0;
    bool Buy = false;
};
// The marks in their order: each a yellow ring at its point and an arrow D pixels long (bold or
// thin). With SkipHidden, a mark whose every pixel a later mark draws again is left out (thousands of
// signals over a few hundred pixel columns): each pixel still shows the last mark touching it, so the
// picture is the same. A painter that scales or smooths (a printer) draws every mark.
void DrawArrowMarks(platform::Canvas& Canvas, const std::vector<ArrowMark>& Marks, int D, bool Bold,
                    bool SkipHidden = true);

CompositeDiagramLayout1 PaintCompositeDiagram1(const CompositeDiagramState& State, platform::Canvas& Canvas,
                                               const TRect& Rect);
// The buy/sell statistics line at (2, 1), the font as high as the band less 2.
void PaintCaptionBand(const std::string& TradeStatsText, platform::Canvas& Canvas, const TRect& Rect);
// The shown moments' part of the whole history.
void PaintScrollBand(const CompositeDiagramState& State, platform::Canvas& Canvas, const TRect& Rect);

} // namespace qv::composite1
