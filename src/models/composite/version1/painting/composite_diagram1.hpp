#pragma once
// The first composite version's composite diagram: the term curve over the shown bars with the LBC
// tints, the buy/sell arrows of the signal interval, the analysed index and the target function, the
// time scale and the level mark; and the caption band and the scroll band around it.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>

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

CompositeDiagramLayout1 PaintCompositeDiagram1(const CompositeDiagramState& State, platform::Canvas& Canvas,
                                               const TRect& Rect);
// The buy/sell statistics line at (2, 1), the font as high as the band less 2.
void PaintCaptionBand(const std::string& TradeStatsText, platform::Canvas& Canvas, const TRect& Rect);
// The shown moments' part of the whole history.
void PaintScrollBand(const CompositeDiagramState& State, platform::Canvas& Canvas, const TRect& Rect);

} // namespace qv::composite1
