#pragma once
// The two further kinds of line besides the computed planetary line: the user line, whose values per
// bar its creator writes, and the natal level line, a horizontal price level from a natal body's
// longitude; and the owned list of lines of any kind, which draws them all into one rectangle and
// finds the planetary line under the mouse. The list is the strategy's line list, so the planetary
// lines strategy element keeps copies of its planetary lines.
#include "models/ephemeris/lines/planets_line.hpp"

#include <memory>
#include <string>

namespace qv {

class TPlanetsLineHand : public TLineAbstract
{
public:
    TPlanetsLineHand(TFindDynamic* Owner, double WindowLow, double WindowHigh, int Body1, int Body2,
                     int Coordinate, int Derivative);

    void Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
              double MarginPercent) const override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, int FromBar, int ToBar,
                   double MarginPercent) const override;
    void DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                      double MarginPercent) const override;
    void DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                int FromBar, int ToBar, double MarginPercent) const override;
    // Not supported by the user line: draws nothing.
    void DrawRangeMarked(platform::Canvas&, const TRect&, const TLinePens&, bool, int, int,
                         double) const override
    {
    }
    std::string GetText() const override;
    std::unique_ptr<TLineAbstract> Clone() const override;
    bool IsSameAs(const TLineAbstract& Other) const override;

    double WindowLow = 0, WindowHigh = 0;
    std::int32_t Body1 = 0, Body2 = 0;
    std::int32_t Coordinate = 0;
    std::int32_t Derivative = 0;
    TDArray Values;

private:
    void DrawCurve(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Colour, int First, int Last,
                   double Low, double High, bool ThinPen) const;
};

class TLineNatal : public TLineAbstract
{
public:
    TLineNatal(TFindDynamic* Owner, int Body, double Scale, double HarmonicFactor, platform::TColor Colour,
               int Coordinate);

    // Chart record 0's longitude of Body (geocentric for Coordinate 0, heliocentric for 1) times Scale
    // times HarmonicFactor; 1e10 for another coordinate or an empty position.
    double Level() const;
    std::string GetLabel() const;
    void ClearIntersections() { Intersections.clear(); }

    void Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
              double MarginPercent) const override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, int FromBar, int ToBar,
                   double MarginPercent) const override;
    void DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                      double MarginPercent) const override
    {
        DrawRange(Canvas, Rect, Pens, 1, BarCount(), MarginPercent);
    }
    void DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                int FromBar, int ToBar, double MarginPercent) const override
    {
        DrawRange(Canvas, Rect, Pens, FromBar, ToBar, MarginPercent);
    }
    void DrawRangeMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, bool,
                         int FromBar, int ToBar, double MarginPercent) const override
    {
        DrawRange(Canvas, Rect, Pens, FromBar, ToBar, MarginPercent);
    }
    std::string GetText() const override { return "NATAL  " + GetLabel(); }
    // Not supported by the natal line.
    std::unique_ptr<TLineAbstract> Clone() const override { return nullptr; }
    bool IsSameAs(const TLineAbstract&) const override { return false; }

    std::uint8_t Body = 0;
    std::int32_t Coordinate = 0;
    double Scale = 1;
    double HarmonicFactor = 1;

private:
    void DrawLevel(platform::Canvas& Canvas, const TRect& Rect, double Low, double High, double MarginPercent,
                   bool DashDot) const;
};

// An owned list of lines (the strategy's line list, whose items here are always lines).
class TPlanetsLineList : public TLineList
{
public:
    TPlanetsLineList() = default;
    TPlanetsLineList(const TPlanetsLineList&) = delete;
    TPlanetsLineList& operator=(const TPlanetsLineList&) = delete;

    void Add(std::unique_ptr<TLineAbstract> Line) { Items.push_back(std::move(Line)); }
    TLineAbstract* Line(int Index) const;
    // Frees the line at Index (0-based) and packs the list; nothing outside the list.
    void Delete(int Index);
    void Clear() { Items.clear(); }
    bool ContainsSame(const TLineAbstract& Line) const;
    // Whether a planetary line of the list lies under (X, Y); other kinds are not asked.
    bool HitTest(const TRect& Rect, int X, int Y) const;
    void DrawAll(platform::Canvas& Canvas, const TRect& Rect, double MarginPercent) const;
    void DrawAllRange(platform::Canvas& Canvas, const TRect& Rect, int FromBar, int ToBar,
                      double MarginPercent) const;
};

} // namespace qv
