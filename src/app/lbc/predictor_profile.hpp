#pragma once
// The learning border cursor (LBC): the moment that splits the loaded price history into the part the
// models learn from and the part they forecast, and the test border behind it. The two moments divide
// the bars into three sample intervals: training (up to the LBC), verifying (LBC to test border) and
// testing (test border to the end). One profile serves the whole program (the main window makes it
// when it is first shown); every model window, the main chart and the scenario and portfolio runs
// read it.
//
// "The history" below is the astro series object's time set: its first and last moment are those of
// bars 1 and Count. Grid indices are those of the astro series' uniform grid, 1..N. The bar searches
// bisect the bars and the bar-time list, whose moments never decrease.
#include "core/geometry/rect.hpp"

#include <string>

namespace platform {
class Canvas;
}

namespace qv {

class TFindDynamic;

class TPredictorProfile
{
public:
    // LBC and test border empty, TMin 0, LBCIndex -1 (none yet). FindDynamic is not owned.
    explicit TPredictorProfile(TFindDynamic* FindDynamic);

    TFindDynamic* FindDynamic() const { return findDynamic_; }
    double GetLBC() const { return LBC; }
    double GetTMin() const { return TMin; }
    int GetLBCIndex() const { return LBCIndex; }

    // --- setting the LBC ---
    // LBC := T (not limited to the history), then the test border and the index.
    void SetLBC(double T);
    // LBC := first moment + P/100 (last - first); TMin := the first moment. Without bars the LBC
    // becomes empty.
    void SetLBCAtPercent(double P);
    // LBC := the last moment, test border := LBC (an empty verifying interval).
    void SetLBCAtLastBar();
    // i := Count - K - 1; only when i > 1: LBC := moment of bar i, test border := LBC.
    void SetLBCBarsBeforeEnd(int K);
    // The LBC moves D bars (D may be negative) from the last bar not after it; past the last bar by
    // D bar periods, never beyond the last moment. An empty LBC, or a target before bar 1, changes
    // nothing. Always true.
    bool MoveLBCByBars(int D);
    // Kind 0 (VerifyingPercent := 50) or 1 (:= 100): the LBC steps back from 100 - 2 FirstStep (Kind 0)
    // or 100 - FirstStep (Kind 1) percent, one step further each round (2 or 1 points), until the
    // verifying interval holds MinBars bars or the LBC reaches 50 percent. Another Kind changes
    // nothing.
    void PlaceLBCForVerifying(int MinBars, int Kind, int FirstStep);

    // --- test border and indices ---
    // Empty with an empty LBC; the LBC when it is exactly the last moment; else LBC +
    // VerifyingPercent/100 (last - LBC) (an LBC after the last moment gives a border before it).
    void UpdateTestBorder();
    double GetTestBorder() const { return TestBorder; }
    // (LBC - first) 100 / (last - first); 0 with an empty LBC or a history without span.
    double LBCPercent() const;
    // Round((T - grid first) (N - 1) / (grid last - grid first)) + 1 in 1..N of the LBC, the test
    // border and the history's last moment; 1 for an empty moment or a grid without span.
    int CalcLBCIndex() const;
    int CalcTestBorderIndex() const;
    int CalcTMaxIndex() const;
    // The last entry of the bar-time list that is not after the LBC; the list's last entry when the
    // LBC is empty or lies before every entry.
    void RecalcLBCIndex();
    // The highest bar whose moment is not after the LBC; -1 with an empty LBC, no bars, or every bar
    // after the LBC.
    int FindLastBarBeforeLBC() const;
    // First and Last grid indices of a sample kind: 0 training (1, or max(1, Last - Count) when
    // Count is not -1, to the LBC), 1 verifying (LBC to test border), 2 training + verifying (1 to the
    // test border), 3 testing (test border to N), 4 after the LBC (LBC to N), 5 (A, P1), 6 (P2, P3).
    // Another mode leaves both as they were.
    void GetIntervalBars(int Mode, int A, int P1, int P2, int P3, int& First, int& Last, int Count) const;
    // The bars whose moment lies from the grid moment of First to that of Last (GetIntervalBars with
    // Count -1), both ends included.
    int CountBarsInInterval(int Mode, int A, int P1, int P2, int P3) const;

    // --- drawing ---
    // The three-colour strip over R (history's first moment at R.Left, last at R.Right): training,
    // verifying and testing colours, each zone labelled "Training"/"Tr", "Verifying"/"Ver",
    // "Testing"/"Tst" (Arial 8 bold, black) when the label is narrower than the zone.
    void DrawIntervalStrip(platform::Canvas& Canvas, const TRect& R) const;
    // On a chart showing T1..T2 over R: the band between the LBC and the test border (both clipped to
    // T1..T2) in the verifying colour, and a dashed line half-way between the training and testing
    // colours at each of the two that lies strictly inside (T1, T2). Nothing while either is empty.
    void DrawVerifyingZone(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const;
    // The teal LBC line with a red and a blue triangle when the LBC lies in T1..T2; otherwise "test"
    // (the view after the LBC) or "train" (before it) at the bottom left. Nothing with an empty LBC.
    void DrawLBCLine(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const;
    // The same on a bar axis showing entries First..Last, by LBCIndex (nothing with an empty LBC).
    void DrawLBCLineBars(platform::Canvas& Canvas, const TRect& R, int First, int Last) const;

    // --- the fields ---
    double TestBorder;
    double TMin = 0; // the first moment when the LBC was last placed by percentage
    double LBC;
    int LBCIndex = -1;

private:
    bool HistoryBounds(double& First, double& Last) const;
    int GridIndexOf(double T) const;

    TFindDynamic* findDynamic_;
};

// "LBC: " + the full text of the LBC moment; empty with an empty LBC (the status panel keeps its
// text then).
std::string LbcStatusText(const TPredictorProfile& Profile);

} // namespace qv
