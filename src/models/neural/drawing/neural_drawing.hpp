#pragma once
// Drawing of network targets (event marks, a line, up/down marks and the null level) against a time
// axis or bar indexes, their value ranges, the colour key of an output, and the buy/sell markers of
// a trade list. Every routine leaves the canvas's pen, brush and font as it found them.
#include "platform/canvas/canvas.hpp"

#include <climits>
#include <optional>
#include <vector>

namespace qv {

namespace listdrawing_detail {
class TopmostLines;
}
class TBSS;
class TOrvuDoubleList;
class TStockEventStruct;
class TTime_Set;

// The pixel columns of a time axis's moments from [TMin, TMax] onto Left..Right and, with History
// given, the column stretches a line target may join at once (the gaps of History between them
// taken into account): what every target drawn against the axis shares, worked out once.
class TTargetColumns
{
public:
    TTargetColumns(const TOrvuDoubleList& TimeAxis, int Left, int Right, double TMin, double TMax,
                   const TTime_Set* History);
    // The same placed in parts along with other work: Place(P) for every part P < Parts(), in any
    // order and on any thread, then Finish() once; only then are the columns there.
    struct InParts
    {
    };
    TTargetColumns(const TOrvuDoubleList& TimeAxis, int Left, int Right, double TMin, double TMax,
                   const TTime_Set* History, InParts);
    int Parts() const { return parts_; }
    void Place(int Part);
    void Finish();
    // The column of entry I: none beyond the axis or for an empty moment.
    std::optional<int> Column(int I) const
    {
        if (I < 0 || I >= static_cast<int>(x_.size()) || x_[static_cast<std::size_t>(I)] == None)
            return std::nullopt;
        return x_[static_cast<std::size_t>(I)];
    }
    // For each entry of the axis: the last entry of its column stretch (the entries that follow it in
    // its column, inside and without a gap between them); none without History.
    const std::vector<int>& StretchEnds() const { return stretchEnds_; }
    // For each entry of the axis: 1 when its column lies within Left..Right.
    const std::vector<unsigned char>& InsideFlags() const { return inside_; }

private:
    static constexpr int None = INT_MIN;
    bool Joined(int I) const;
    const std::vector<double>* moments_ = nullptr;
    int left_ = 0, right_ = 0;
    double tMin_ = 0, tMax_ = 0;
    const TTime_Set* history_ = nullptr;
    int parts_ = 1;
    std::vector<int> x_;
    std::vector<unsigned char> inside_;
    std::vector<int> stretchEnds_;
};

// Time-axis moments map from [TMin, TMax] onto Rect's left..right, values from [VMin, VMax] onto
// its bottom..top. History gives the gap counts that keep a line from joining across a gap. A line
// target is drawn by pixel columns (the segments falling into one column as one run, so a long
// history costs about a run per column); BySegment draws it segment by segment, the same pixels but
// for at most the end pixel of a column. With Held, a line of a plain one-pixel pen drawn by columns
// joins the held lines (written later, each pixel once); what else the target draws is drawn over
// them.
void DrawTarget(const TStockEventStruct& Target, const TTime_Set& History, platform::Canvas& Canvas,
                const platform::CanvasRect& Rect, const TOrvuDoubleList& TimeAxis, double TMin, double TMax,
                double VMin, double VMax, bool ShowDots, bool BySegment = false,
                listdrawing_detail::TopmostLines* Held = nullptr);
// A line target's line as DrawTarget holds it with a plain one-pixel pen of its colour, worked out
// apart (for many targets at once) and handed to DrawTarget.
struct TTargetLineRecord
{
    bool Recorded = false; // false: nothing recorded (no line target, or VMin >= VMax), or taken
    platform::TColor Colour = 0;
    std::vector<platform::Canvas::ColourFill> Fills;
    bool NeedsPainter = false; // a join of the line needs the painter (Fills is then incomplete)
    bool Moved = false;        // the line leaves the pen at PenX, PenY
    int PenX = 0, PenY = 0;
    bool Prepared = false; // Fills made ready to be held (HeldLineCells::Prepare)
};
// The same with the columns of the axis worked out (for Rect's left and right, with History); a
// held line is taken from Recorded (made by RecordTargetLine with the same arguments) when that
// holds it in the pen's colour.
void DrawTarget(const TStockEventStruct& Target, const TTime_Set& History, const TTargetColumns& Columns,
                platform::Canvas& Canvas, const platform::CanvasRect& Rect, double VMin, double VMax,
                bool ShowDots, bool BySegment = false, listdrawing_detail::TopmostLines* Held = nullptr,
                TTargetLineRecord* Recorded = nullptr);
TTargetLineRecord RecordTargetLine(const TStockEventStruct& Target, const TTime_Set& History,
                                   const TTargetColumns& Columns, const platform::CanvasRect& Rect,
                                   double VMin, double VMax);
// The same with the indexes From..To in place of the time axis.
void DrawTargetByIndex(const TStockEventStruct& Target, const TTime_Set& History, platform::Canvas& Canvas,
                       const platform::CanvasRect& Rect, int From, int To, double VMin, double VMax,
                       bool ShowDots, bool BySegment = false);
// The largest and smallest non-empty value among the entries whose pixel lies in Left..Right:
// -1e9 and 1e9 without any, both empty (1e10) for an event target.
void TargetRange(const TStockEventStruct& Target, const TOrvuDoubleList& TimeAxis, double& Max, double& Min,
                 double TMin, double TMax, int Left, int Right);
void TargetRange(const TStockEventStruct& Target, const TTargetColumns& Columns, double& Max, double& Min);
void TargetRangeByIndex(const TStockEventStruct& Target, int From, int To, double& Max, double& Min);
// Three 8-pixel boxes "N", "L" and "T" at Rect's left, left + 9 and left + 18.
void DrawColourKey(platform::TColor NetColour, platform::TColor LinearColour, platform::TColor TargetColour,
                   const platform::CanvasRect& Rect, platform::Canvas& Canvas);

// The buy picture (9 x 12) with its left edge at X - 4 and its top at Y; the sell picture at X - 5
// with its top at Y - 12 but not above 0. Other signals draw nothing.
void DrawSignalArrow(platform::Canvas& Canvas, int X, int Y, int Signal);
// The black 11 x 12 outline around a losing signal's arrow.
void DrawLossBox(platform::Canvas& Canvas, int X, int Y, int Signal);
// The arrow with a label in "Arial" 8 bold, green for a buy, red otherwise, ending 4 pixels left
// of X, kept inside Clip's rows.
void DrawSignalLabel(platform::Canvas& Canvas, int X, int Y, std::string_view Label,
                     const platform::CanvasRect& Clip, int Signal);
// The markers of every transaction: moments from the time axis at LeftIndex and RightIndex onto
// Rect's edges, line values 0..1 onto bottom..top; a losing signal gets its box first.
void PaintBSSMarks(const TBSS& Trades, platform::Canvas& Canvas, const platform::CanvasRect& Rect,
                   int LeftIndex, int RightIndex);

} // namespace qv
