#pragma once
// The drawing of a TOrvuDoubleList into a rectangle of a canvas: polylines (autoscaled or on a given
// scale, over all items, an index range or against X values of a second list), a polyline coloured
// by sign, vertical colour stripes, gradient bars, a histogram and a density curve; and the counts
// behind them. Each routine takes the list first, then the canvas and the rectangle. Empty items
// (1e10) are skipped throughout.
//
// Item i is placed at the mapping of i from [First, Last] (the index range drawn) onto
// [Rect.Left, Rect.Right]; a value at its mapping from [Min, Max] onto [Rect.Bottom, Rect.Top]
// (ValueToPixel). A segment joins neighbouring items only when both are non-empty. Segments that
// fall into one pixel column are drawn as one vertical run.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>

namespace qv {

class TOrvuSingleList;

// All items, autoscaled (nothing unless Min < Max).
void Draw(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect);
// All items on the scale Min..Max (nothing unless Min < Max).
void DrawScaled(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, double Min,
                double Max);
// Items From..To, autoscaled over that range. Indices outside the list are limited to it.
void DrawRange(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To);
void DrawRangeScaled(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From,
                     int To, double Min, double Max);
// One continuous line through the items From..To that are neither empty nor equal to Skip.
void DrawRangeSkipValue(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From,
                        int To, double Skip);
// The items against the X values of XList mapped from [X1, X2]; the scale comes from the items whose
// X lies strictly inside; a segment is left out when neither X is in [X1, X2] or they differ by
// MaxJump or more.
void DrawOverX(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, double X1, double X2,
               const TOrvuDoubleList& XList, double MaxJump);

// The pen colour of a segment from a to b: both above 0 positive, both below 0 negative, otherwise
// the end with the larger magnitude decides (b on a tie).
platform::TColor SignColorOf(double a, double b, platform::TColor NegativeColor,
                             platform::TColor PositiveColor);
void DrawSignColored(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                     platform::TColor NegativeColor, platform::TColor PositiveColor);
void DrawSignColoredRange(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                          platform::TColor NegativeColor, platform::TColor PositiveColor, double Min,
                          double Max, int From, int To);

// Vertical stripes over the whole height, coloured from BaseColor (at 0) towards PositiveColor (at
// the list's maximum) or NegativeColor (at its |minimum|) by the mean of each pair of neighbours.
void DrawColorStrip(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                    platform::TColor NegativeColor, platform::TColor PositiveColor, int From, int To,
                    platform::TColor BaseColor);
void DrawColorStripAll(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       platform::TColor NegativeColor, platform::TColor PositiveColor,
                       platform::TColor BaseColor);
// The same with stripe edges at the X values of XList mapped from [X1, X2].
void DrawColorStripOverX(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                         platform::TColor NegativeColor, platform::TColor PositiveColor, int From, int To,
                         double X1, double X2, const TOrvuDoubleList& XList, platform::TColor BaseColor);

// Gradient bars of the items From..To from the base level (0 when the range holds 0, else its
// minimum) to each value: positive bars on the ramp from C3 to C1, negative ones from C3 to C2.
void DrawBars(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To,
              platform::TColor C1, platform::TColor C2, platform::TColor C3);

// The histogram curve of the values in [Lo, Hi] over N bins; OutList (may be null) receives the
// N + 1 counters. N < 1 draws and counts nothing.
void DrawHistogram(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int N, double Lo,
                   double Hi, TOrvuDoubleList* OutList);
// The same for the values of a single list (its last value likewise not counted).
void DrawHistogram(const TOrvuSingleList& List, platform::Canvas& Canvas, const TRect& Rect, int N, double Lo,
                   double Hi, TOrvuDoubleList* OutList);
// The density curve of Divisions x PointsPerDivision points over [Lo, Hi]: Mode 0 counts the values
// in each sliding window, Mode 1 weighs them by their distance from its middle. Canvas and OutList
// may be null.
void DrawDensity(const TOrvuDoubleList& List, platform::Canvas* Canvas, const TRect& Rect, int Divisions,
                 int PointsPerDivision, double Lo, double Hi, int Mode, TOrvuDoubleList* OutList);
// The bin counts 0..N-1 (the last item of the list is not counted).
void HistogramCounts(const TOrvuDoubleList& List, int N, TOrvuDoubleList& OutList, double Lo, double Hi);
// Their running totals.
void CumulativeHistogramCounts(const TOrvuDoubleList& List, int N, TOrvuDoubleList& OutList, double Lo,
                               double Hi);

// The number of non-empty items x with (x - A)(x - B) <= 0.
int CountBetween(const TOrvuDoubleList& List, double A, double B);
// The sum over those items of a weight 1 at (A + B) / 2 falling linearly to 0.5 at A and B.
double TriangularWeightBetween(const TOrvuDoubleList& List, double A, double B);

} // namespace qv
