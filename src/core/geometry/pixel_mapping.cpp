/*
 * Maps values proportionally onto pixels, indexes, rectangles and colour channels. ValueToPixel
 * does the central step: the logarithmic, rectangle and colour functions all reduce to it, so its
 * rounding and its fallback to P1 carry over to them. ValueToIndex and GridCellRect cut off
 * fractions instead. The arithmetic runs in long double and results are range-checked before they
 * become integers, because C++ leaves an out-of-range conversion undefined.
 */
#include "core/geometry/pixel_mapping.hpp"

#include "core/geometry/interpolation.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace qv {

namespace {

// Both limits are included; a NaN fails both comparisons and so does not fit.
bool FitsInt32(long double v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// The integer part of v, 0 when v is not finite or does not fit.
int TruncOrZero(long double v)
{
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    return FitsInt32(v) ? static_cast<int>(v) : 0;
}

std::uint32_t Channel(std::uint32_t c, int shift)
{
    return (c >> shift) & 0xFF;
}

} // namespace

int ValueToPixel(int P1, int P2, double V1, double V2, long double X)
{
    if (V1 == V2) return P1;
    // Widening P2 before the subtraction keeps P2 - P1 from overflowing an int. A descending axis
    // works too: P1 = 100, P2 = 0, values 0 to 10 and X = 2.5 give 100 - 25 = 75.
    const long double p =
        P1 + (X - V1) * (static_cast<long double>(P2) - P1) / (static_cast<long double>(V2) - V1);
    if (!std::isfinite(p)) return P1;
    // nearbyint's rounding without the library call; a whole number in range passes through double
    // exactly, which spares the extended conversion's change of rounding mode.
    const long double r = std::rint(p);
    return FitsInt32(r) ? static_cast<int>(static_cast<double>(r)) : P1;
}

int ValueToIndex(int N, bool Clamp, double Lo, double Hi, double X)
{
    if (Lo == Hi) return 0;
    const long double q = (static_cast<long double>(X) - Lo) / (static_cast<long double>(Hi) - Lo) * N;
    if (!std::isfinite(q)) return 0;
    long double i = std::trunc(q);
    // The upper end belongs to the last index only when clamped: N = 12 over 0 to 360 gives 12 at
    // X = 360, limited here to 11.
    if (Clamp) {
        // Clamped before the conversion, so that a far-out value still gives an end of the range.
        if (i < 0) i = 0;
        if (i > static_cast<long double>(N) - 1) i = static_cast<long double>(N) - 1;
    }
    return TruncOrZero(i);
}

int ValueToPixelLog(int P1, int P2, double V1, double V2, double X)
{
    if (X < 0) return 0;
    if (V2 == 0) return P1;
    // X = 0 passes the test above; its logarithm is minus infinity, which ValueToPixel answers
    // with P1.
    return ValueToPixel(P1, P2, std::log(V1), std::log(V2), std::log(static_cast<long double>(X)));
}

void MapRect(const TRect& ValueFrame, const TRect& R, const TRect& PixelFrame, TRect& Result)
{
    // All edges are computed into a local rectangle, so Result may be the same object as one of
    // the inputs.
    TRect r;
    r.Left = ValueToPixel(PixelFrame.Left, PixelFrame.Right, ValueFrame.Left, ValueFrame.Right, R.Left);
    r.Right = ValueToPixel(PixelFrame.Left, PixelFrame.Right, ValueFrame.Left, ValueFrame.Right, R.Right);
    r.Top = ValueToPixel(PixelFrame.Top, PixelFrame.Bottom, ValueFrame.Top, ValueFrame.Bottom, R.Top);
    r.Bottom = ValueToPixel(PixelFrame.Top, PixelFrame.Bottom, ValueFrame.Top, ValueFrame.Bottom, R.Bottom);
    NormalizeRect(r, Result);
}

std::uint32_t InterpolateColor(std::uint32_t C1, std::uint32_t C2, double Lo, double Hi, double X)
{
    if (Lo == Hi) return ColorWhite;
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const int v = ValueToPixel(static_cast<int>(Channel(C1, shift)), static_cast<int>(Channel(C2, shift)),
                                   Lo, Hi, X);
        // X outside Lo..Hi is extrapolated and then reduced to 8 bits, so that one channel cannot
        // spill into the next: a channel reaching 510 is kept as 254.
        result |= (static_cast<std::uint32_t>(v) & 0xFF) << shift;
    }
    return result;
}

std::uint32_t InterpolateColor4(std::uint32_t C1, std::uint32_t C2, std::uint32_t C3, std::uint32_t C4,
                                double Lo, double Hi, double X)
{
    if (Lo == Hi) return ColorWhite;
    // The inner stops at 33.3 and 66.6 on a 0..100 scale (the literals, not thirds).
    const double M1 = static_cast<double>(LinearInterp(Lo, Hi, 0, 100, 33.3));
    const double M2 = static_cast<double>(LinearInterp(Lo, Hi, 0, 100, 66.6));
    // The tests expect Lo < Hi. At X = M1 the second segment starts with C2, the colour the first
    // one ends with, so the stops join without a jump.
    if (X < M1) return InterpolateColor(C1, C2, Lo, M1, X);
    if (X < M2) return InterpolateColor(C2, C3, M1, M2, X);
    return InterpolateColor(C3, C4, M2, Hi, X);
}

TRect GridCellRect(const TRect& Rect, int Columns, int Rows, double HGap, double VGap, int Column, int Row)
{
    const long double width = static_cast<long double>(Rect.Right) - Rect.Left;
    const long double height = static_cast<long double>(Rect.Bottom) - Rect.Top;
    // The total width is Columns cells plus Columns - 1 gaps, counted in cell widths. For width
    // 100, 3 columns and gap 0.5 the divisor is 4, so W = 25 and G = 12; with Left = 0, column 2
    // covers 37 to 62 and column 3 covers 74 to 99.
    const int W = TruncOrZero(width / ((Columns - 1) * static_cast<long double>(HGap) + Columns));
    const int G = TruncOrZero(W * static_cast<long double>(HGap));
    const int H = TruncOrZero(height / ((Rows - 1) * static_cast<long double>(VGap) + Rows));
    const int GH = TruncOrZero(H * static_cast<long double>(VGap));
    TRect cell;
    cell.Left = TruncOrZero(Rect.Left + static_cast<long double>(W + G) * (Column - 1));
    cell.Top = TruncOrZero(Rect.Top + static_cast<long double>(H + GH) * (Row - 1));
    // The right edge comes from the finished left edge, so all cells are equally wide; pixels lost
    // to truncation remain unused at the far side of Rect.
    cell.Right = TruncOrZero(static_cast<long double>(cell.Left) + W);
    cell.Bottom = TruncOrZero(static_cast<long double>(cell.Top) + H);
    return cell;
}

} // namespace qv
