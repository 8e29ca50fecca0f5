/*
 * Supplies the drawing side of the ephemeris curves: body colours, the row belonging to a moment,
 * and a pen that either paints on a canvas or records strokes for later. Strokes recorded by the
 * pen can be replayed by DrawEphemerisStrokes, and the key gathers the data and rectangle a set of
 * curves was made for, so that two states can be compared. The pen holds back one pending run,
 * which Line and Start put out before they go on, so the drawing order is kept.
 */
#include "models/ephemeris/ephem/ephemeris_curves.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

platform::TColor EphemerisBodyColour(int Slot)
{
    using platform::RGBColor;
    switch (Slot) {
    case 0:
        return RGBColor(255, 128, 64);
    case 1:
        return RGBColor(0, 128, 128);
    case 2:
    case 30:
        return RGBColor(0, 255, 255);
    case 3:
        return RGBColor(0, 128, 0);
    case 4:
    case 15:
        return RGBColor(255, 0, 0);
    case 5:
        return RGBColor(0, 0, 255);
    case 6:
        return RGBColor(0, 0, 0);
    case 7:
        return RGBColor(255, 0, 255);
    case 8:
        return RGBColor(163, 124, 25);
    case 9:
        return RGBColor(128, 128, 128);
    default:
        break;
    }
    static constexpr platform::TColor palette[6] = {RGBColor(255, 0, 0),   RGBColor(0, 0, 255),
                                                    RGBColor(128, 0, 128), RGBColor(0, 255, 0),
                                                    RGBColor(0, 128, 0),   RGBColor(0, 0, 0)};
    // The double remainder keeps the index in 0..5 for negative slots too: -1 gives 5. Slot 10
    // gives 4.
    return palette[((Slot % 6) + 6) % 6];
}

int EphemerisRowOfMoment(const TEphemerisSeries& Series, double T)
{
    // The comparisons are written so that a NaN moment or bound also ends here with 0, which is no
    // valid row.
    if (Series.N < 2 || !(Series.T2 > Series.T1) || !(T >= Series.T1 && T <= Series.T2)) return 0;
    // Truncation picks the row at or before T: 101 rows over 0..50 put T = 25.3 at 50.6, hence row
    // 51. T2 itself gives row N.
    const double r = std::trunc((T - Series.T1) / (Series.T2 - Series.T1) * (Series.N - 1)) + 1;
    return static_cast<int>(std::clamp(r, 1.0, static_cast<double>(Series.N)));
}

void DrawEphemerisStrokes(platform::Canvas& Canvas, const std::vector<TEphemerisStroke>& Strokes)
{
    for (const TEphemerisStroke& s : Strokes) {
        Canvas.pen.Color = s.Colour;
        Canvas.MoveTo(s.X1, s.Y1);
        Canvas.LineTo(s.X2, s.Y2);
    }
}

TEphemerisCurvesKey EphemerisCurvesKeyOf(const TEphemerisSeries& Series, const TRect& Rect)
{
    TEphemerisCurvesKey k;
    // The values are identified by the address and size of their buffer; the key neither copies
    // nor owns them.
    k.Values = Series.Values.data();
    k.Cells = Series.Values.size();
    k.N = Series.N;
    k.T1 = Series.T1, k.T2 = Series.T2;
    k.Harmonic = Series.Harmonic, k.QuantityIndex = Series.QuantityIndex;
    k.Unwrapped = Series.Unwrapped;
    k.Transit = Series.Transit;
    k.Left = Rect.Left, k.Top = Rect.Top, k.Right = Rect.Right, k.Bottom = Rect.Bottom;
    return k;
}

void TEphemerisCurvePen::Line(int X1, int Y1, int X2, int Y2)
{
    Flush();
    if (record_) {
        record_->push_back({X1, Y1, X2, Y2, colour_});
        return;
    }
    canvas_->pen.Color = colour_;
    canvas_->MoveTo(X1, Y1);
    canvas_->LineTo(X2, Y2);
}

// The new run is only stored here; it reaches the canvas or the record at the next flush.
void TEphemerisCurvePen::Start(int At, int Lo, int Hi)
{
    Flush();
    pending_ = true;
    at_ = At, lo_ = Lo, hi_ = Hi;
}

void TEphemerisCurvePen::Flush()
{
    if (!pending_) return;
    // Cleared before the output, so a second Flush puts out nothing.
    pending_ = false;
    if (record_) {
        // With time along Y, the position is the y coordinate and the run extends in x. The end is
        // hi + 1 because LineTo leaves out its end pixel; a run with lo equal to hi thus still
        // paints one pixel.
        if (timeAlongY_)
            record_->push_back({lo_, at_, hi_ + 1, at_, colour_});
        else
            record_->push_back({at_, lo_, at_, hi_ + 1, colour_});
        return;
    }
    canvas_->pen.Color = colour_;
    if (timeAlongY_) {
        canvas_->MoveTo(lo_, at_);
        canvas_->LineTo(hi_ + 1, at_);
    } else {
        canvas_->MoveTo(at_, lo_);
        canvas_->LineTo(at_, hi_ + 1);
    }
}

} // namespace qv
