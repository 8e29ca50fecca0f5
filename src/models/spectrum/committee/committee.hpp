#pragma once
// The spectrum committee: spectra of one market (of different targets or metrics, or of one target at
// a series of LBC positions) on one logarithmic period axis, each normalised to a mean amplitude of 1,
// so that a cycle that stays strong in all of them shows as a stable peak. The committee keeps its
// members with their names and tick marks, the full and the visible period range, the LBC step marks
// of the analyzer's "Many" and the program-wide marked period intervals.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {

// The program-wide marked period intervals (From, To) in days; they survive "Clear".
TOrvuDoubleAndDoubleList& CommitteeIntervals();

// The zoom buttons of the committee window.
enum class CommitteeZoom { Out, In, Right, Left };

class TSpectrumCommittee
{
public:
    std::vector<TOrvuDoubleAndDoubleList> Members; // X period in days, Y amplitude (normalised)
    std::vector<std::string> Names;
    std::vector<bool> Checked;
    int Selected = -1;
    int Width = 2; // "Width"
    double FullMin = 1e10, FullMax = 1e10, ViewMin = 1e10, ViewMax = 1e10;
    TOrvuDoubleList LbcStepMarks; // periods in days
    TRect CurveRect{};            // the curve rectangle of the last remembered painting

    // The colour of member i: red, blue, lime, aqua, black, purple, olive, teal by i mod 8.
    static platform::TColor MemberColour(int i);
    // Appends a copy of Pairs normalised so that its Y values average 1 (Y x count / sum of the
    // non-empty Y; a sum of 0 keeps them), as a ticked line; the full and visible ranges follow.
    void AddMember(const TOrvuDoubleAndDoubleList& Pairs, const std::string& Name);
    // Removes member i (the following ones take the colours of their new places).
    void DeleteMember(int i);
    // Every member and the LBC step marks (the marked intervals stay).
    void Clear();
    bool FullRangeValid() const { return FullMin < FullMax && FullMax != 1e10; }
    // Visible range := full range, when that is valid.
    void ShowAll();
    // The zoom buttons: [a -+ 0.05 w, b +- 0.05 w] out and in, shifts by 0.07 w; ends clamped to the
    // full range, applied only when b >= a.
    bool Zoom(CommitteeZoom Button);
    // The period at pixel X of the remembered curve rectangle (logarithmic over the visible range).
    double PeriodAtX(int X) const;
    // The pixel of period P in Rect over the visible range.
    int XOfPeriod(const TRect& Rect, double P) const;
    // A release at X after a press at PressX: nothing at the same x; else the two periods (clamped to
    // the full range, ordered) become the visible range (Magnify with the left button) or are merged
    // into the marked intervals. True when something changed.
    bool Release(int PressX, int X, bool Magnify);
};

// The committee into Rect: white, the marked intervals, the ticked members (the selected one a pixel
// wider), the period axis and the LBC step marks; nothing but white without a valid visible range.
// Remember keeps the curve rectangle for the mouse.
void DrawCommittee(platform::Canvas& Canvas, const TRect& Rect, bool Remember, TSpectrumCommittee& Committee);
// Teal vertical lines at the periods (days) inside the full range.
void DrawCommitteeMarks(platform::Canvas& Canvas, const TRect& Rect, const TOrvuDoubleList& Periods,
                        const TSpectrumCommittee& Committee);

} // namespace qv
