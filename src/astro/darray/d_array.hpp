#pragma once
// TDArray: an array of real numbers over an index range Lo..Hi, each kept as a 6-byte real (three
// quarters of a double's room), with its value range, line drawing into a rectangle, four smoothing
// methods, angle unwrapping and a trimmed value range. The empty value 1e10 marks a missing element.
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <vector>

namespace qv {

class TDArray
{
public:
    double Min = 0;
    double Max = 1;
    std::int32_t Lo = 0;
    std::int32_t Hi = 0;

    // Hi - Lo + 1 elements, all 0. Hi < Lo gives an array without elements.
    TDArray(std::int32_t Lo, std::int32_t Hi);

    // Number of elements, Hi - Lo + 1 (0 for an unusable range).
    std::int64_t Count() const { return static_cast<std::int64_t>(Data_.size() / 6); }

    // Indices lie in Lo..Hi; one outside reads as the empty value and is not stored.
    double GetValue(std::int32_t i) const
    {
        if (!InRange(i)) return EmptyValue;
        return DecodeReal48(&Data_[static_cast<std::size_t>(static_cast<std::int64_t>(i) - Lo) * 6]);
    }
    // V is rounded to the 6-byte format. A NaN, an infinity or a magnitude beyond the format's range
    // (about 1.7e38) is stored as the empty value.
    void SetValue(std::int32_t i, double V);
    void Fill(double V);

    // True when an element of a..b (clipped to Lo..Hi) is neither empty nor 0.
    bool HasData(std::int32_t a, std::int32_t b) const;

    // Min and Max of the non-empty elements; 1e38 and -1e38 when there are none.
    void UpdateMinMax();
    // The same over a..b; indices outside Lo..Hi are passed over.
    void UpdateMinMaxInRange(std::int32_t a, std::int32_t b);

    // Drawing into Rect: x from Rect.Left (first index) to Rect.Right (last index), y from Rect.Bottom
    // (low value) to Rect.Top (high value). Nothing is drawn unless high > low. All but DrawPolyline
    // draw one segment per pair of neighbours that are both non-empty; DrawPolyline bridges gaps.
    // Canvas: anything with MoveTo(int, int) and LineTo(int, int).
    template <class Canvas> void DrawAutoRange(Canvas& canvas, const TRect& Rect, double Offset)
    {
        UpdateMinMax();
        if (!(Max > Min)) return;
        DrawSegmentsImpl(canvas, Rect, Lo, Hi, Min, Max, Offset);
    }
    template <class Canvas> void DrawInRange(Canvas& canvas, const TRect& Rect, double Low, double High) const
    {
        if (!(High > Low)) return;
        DrawSegmentsImpl(canvas, Rect, Lo, Hi, Low, High, 0.0);
    }
    template <class Canvas>
    void DrawOffsetInRange(Canvas& canvas, const TRect& Rect, double Offset, double Low, double High) const
    {
        if (!(High > Low)) return;
        DrawSegmentsImpl(canvas, Rect, Lo, Hi, Low, High, Offset);
    }
    template <class Canvas>
    void DrawSegments(Canvas& canvas, const TRect& Rect, std::int32_t First, std::int32_t Last, double Low,
                      double High) const
    {
        if (!(High > Low)) return;
        DrawSegmentsImpl(canvas, Rect, First, Last, Low, High, 0.0);
    }
    template <class Canvas>
    void DrawPolyline(Canvas& canvas, const TRect& Rect, std::int32_t First, std::int32_t Last, double Low,
                      double High) const
    {
        if (!(High > Low)) return;
        const std::int32_t mapFirst = First, mapLast = Last;
        ClipRange(First, Last);
        bool started = false;
        for (std::int64_t i = First; i < Last; ++i) {
            const double v1 = GetValue(static_cast<std::int32_t>(i));
            const double v2 = GetValue(static_cast<std::int32_t>(i + 1));
            if (IsEmptyValue(v1) || IsEmptyValue(v2)) continue;
            if (!started) {
                canvas.MoveTo(XOf(Rect, mapFirst, mapLast, i), YOf(Rect, Low, High, v1));
                started = true;
            }
            canvas.LineTo(XOf(Rect, mapFirst, mapLast, i + 1), YOf(Rect, Low, High, v2));
        }
    }

    // Smoothing of span N by Method 0 (trailing mean), 1 (exponential, 2 / (N + 1)), 2 (centred mean
    // weighted 1 / (distance + 1)) or 3 (N passes of the three-point mean). N <= 0 or another method
    // changes nothing.
    void Smooth(int N, int Method);

    // Makes a series of angles continuous: each element becomes the previous one plus the signed
    // difference (-180, 180] from it. An empty element stays empty and the next one continues from the
    // last non-empty element.
    void UnwrapAngles();

    // Drops the smallest and the largest remaining non-empty element pass by pass until the number
    // dropped reaches (100 - KeepPercent) (Hi - Lo) / 100 rounded, or MaxExcluded, or 2 (Hi - Lo) passes
    // are done; High and Low are the extremes of what remains (-1e300 and 1e300 when nothing remains).
    void TrimmedRange(double KeepPercent, int MaxExcluded, double& High, double& Low) const;

private:
    std::vector<std::uint8_t> Data_; // 6 bytes per element; element i at (i - Lo) * 6

    bool InRange(std::int64_t i) const { return i >= Lo && i <= Hi && Count() > 0; }
    void ClipRange(std::int32_t& First, std::int32_t& Last) const
    {
        if (First < Lo) First = Lo;
        if (Last > Hi) Last = Hi;
    }
    static int XOf(const TRect& Rect, std::int64_t First, std::int64_t Last, std::int64_t i)
    {
        return ValueToPixel(Rect.Left, Rect.Right, static_cast<double>(First), static_cast<double>(Last),
                            static_cast<long double>(i));
    }
    static int YOf(const TRect& Rect, double Low, double High, double v)
    {
        return ValueToPixel(Rect.Bottom, Rect.Top, Low, High, static_cast<long double>(v));
    }
    template <class Canvas>
    void DrawSegmentsImpl(Canvas& canvas, const TRect& Rect, std::int32_t First, std::int32_t Last,
                          double Low, double High, double Offset) const
    {
        const std::int32_t mapFirst = First, mapLast = Last;
        ClipRange(First, Last);
        for (std::int64_t i = First; i < Last; ++i) {
            const double v1 = GetValue(static_cast<std::int32_t>(i));
            const double v2 = GetValue(static_cast<std::int32_t>(i + 1));
            if (IsEmptyValue(v1) || IsEmptyValue(v2)) continue;
            canvas.MoveTo(XOf(Rect, mapFirst, mapLast, i), YOf(Rect, Low, High, v1 + Offset));
            canvas.LineTo(XOf(Rect, mapFirst, mapLast, i + 1), YOf(Rect, Low, High, v2 + Offset));
        }
    }
};

} // namespace qv
