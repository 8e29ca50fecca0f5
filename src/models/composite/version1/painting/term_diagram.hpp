#pragma once
// The term diagram of the first composite version: the distribution of the target function over the
// term's value with its title, split-interval curves, aspect and phase markers, the level-mark arrow,
// the active-zones band and the predictable-zones band. It reads the calculation state and a few
// display choices only, so the window, its picture files, the report and any other window that
// computes a term (with no composite window at all) paint the same picture.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {
class TFindDynamic;
struct TLevelMark;
} // namespace qv

namespace qv::composite1 {

class TermCalculation;
struct TermSettings;

// What the term painter reads. The calculation and its settings describe the term; the rest are the
// window's display choices (defaults: the window's first showing).
struct TermDiagramState
{
    const TermCalculation* Calc = nullptr;
    const TermSettings* Settings = nullptr; // the settings the term was computed with
    const TFindDynamic* Series = nullptr;   // none, or positions not computed: a blank diagram
    const TLevelMark* Mark = nullptr;       // the level mark; none: no arrow
    int Page = 0;                           // PageControl1: 0 "Angle Between ...", 1 the second page
    bool ViewSummary = true;                // CheckBox8
    bool ColoredStyle = true;               // CheckBox3
    bool Dates = false;                     // CheckBox1
    bool Points = false;                    // CheckBox10
    bool AZ = false;                        // CheckBox11
    bool CalculateEnabled = true;           // CheckBox9 enabled (its check is Settings->Calculate)
    std::string IndicatorCaption;           // the analysed index's caption, written at the left edge
    double ZigzagPercent = 5;               // the program-wide zigzag percentage
};

// What one paint worked out (for the window's read-outs, its title band and checks).
struct TermDiagramLayout
{
    bool Drawn = false;
    std::string Title;
    double Cycles = EmptyValue; // the term's cycles in training; 1e10 when none
    bool FewCycles = false;     // under 2 cycles
    int DistributionPercent = 100;
    int TitleHeight = 0; // 0 without a title line
    TRect WorkRect, PlotRect, AxisRect;
    TRect ActiveBand, PredictableBand;         // empty when not drawn
    TRect ZoneIcon;                            // the zone kind's picture; empty when not drawn
    std::vector<int> MarkerX;                  // the aspect or phase markers' pixels, in drawing order
    std::vector<platform::TColor> SplitColors; // the split curves' colours, interval N first
    int LevelMarkX = -1;                       // -1 without the level-mark line
    int ArrowDirection = 0;                    // +24 forward, -24 backward, 0 none
};

// The harmonic list of the title (0 becomes 1; "Manual 1" the program-wide value).
double DiagramHarmonic(int HarmonicItem, double ManualHarmonic);
// The colour of split interval i of N (red, blue, black, fuchsia, lime, teal, gray; beyond 7 gray).
platform::TColor SplitCurveColor(int Position);
// The term's cycles between the first training bar and the LBC (first page only); 1e10 when the pair
// has no period, without an LBC or on another page.
double TrainingCycles(const TermDiagramState& State);
// The diagram's share of the plotting area in percent: 55 with both bands, 60 with the active zones
// only, 96 with the predictable zones only, 100 without bands.
int DistributionPercentOf(bool ZoneKindSet, bool BandsAllowed, bool PredictableOn);

// The term painter. FillWhite (flag A): clear the rectangle white when the astro positions are not
// computed, and clear the distribution's background; ActiveBand (flag B): the active-zones band may be
// drawn; NoTitle (flag C): no title line. The window paints with (1, 1, 0), its picture with (0, 1, 0),
// the report with (0, 0, 0), other windows with (1, 1, 1). Nothing is drawn while the term is not valid.
TermDiagramLayout PaintTermDiagram(const TermDiagramState& State, platform::Canvas& Canvas, const TRect& Rect,
                                   bool FillWhite, bool ActiveBand, bool NoTitle);

} // namespace qv::composite1
