#pragma once
// A rectangle in pixels or in values: Left, Top, Right, Bottom as 32-bit integers, y growing
// downwards.
#include <cstdint>

namespace qv {

struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// True when all four edges are equal.
inline bool RectsEqual(const TRect& R1, const TRect& R2)
{
    return R1.Left == R2.Left && R1.Top == R2.Top && R1.Right == R2.Right && R1.Bottom == R2.Bottom;
}

// R with its edges put in order: Left <= Right and Top <= Bottom.
inline void NormalizeRect(const TRect& R, TRect& Result)
{
    TRect r = R;
    if (r.Left > r.Right) {
        r.Left = R.Right;
        r.Right = R.Left;
    }
    if (r.Top > r.Bottom) {
        r.Top = R.Bottom;
        r.Bottom = R.Top;
    }
    Result = r;
}

} // namespace qv
