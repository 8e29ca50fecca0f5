#pragma once
// Planetary price lines: a body's coordinate (or the difference of two bodies' coordinates) over the
// bars of the astro series object, made continuous across 360 degrees, scaled to price units and
// anchored at a start point. One line stands for a family of parallel copies one period apart in
// price; copy k has the price Values[i] + k Period + Shift at bar i. The line keeps the copies that can
// reach its price window, a switch for each, and the intersections (turning points of the price that a
// copy passes through) that the search windows find.
//
// The abstract line derives from the strategy's line figure, so a list of lines is the strategy's line
// list and the planetary-lines strategy element keeps copies of them: the figure's InUse is the line's
// visibility and its Color the line's colour.
//
// Bars outside 1..N (a start point, an intersection or a turning point without a bar) are skipped. A
// position the astro series object holds as empty (1e10) stays empty in Values; the unwrapping goes on
// from the last value that is not empty and every consumer passes over empty values. Values is sized
// by the bar count in force at each calculation.
#include "app/strategy/strategy_table.hpp"
#include "astro/darray/d_array.hpp"
#include "core/geometry/rect.hpp"
#include "events/definition/bit_sets.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;

// The coordinate names (index = Coordinate).
inline constexpr std::array<const char*, 8> CoordinateNames{
    "Geo", "Helio", "R.Asc.", "Decl.", "Geo Latit.", "Helio Lat.", "Siderial", "Dec Long"};
// The chart tags of the description: chart 0 natal, chart 1 transit.
inline constexpr std::array<const char*, 2> ChartTags{" NAT ", " TRS "};
// The number systems of density mode 2.
inline constexpr std::array<const char*, 5> NumberSystemNames{"10x Arabic", "7x", "8x", "12x",
                                                              "60x Babilonian"};
inline constexpr std::array<int, 5> NumberSystemBases{10, 7, 8, 12, 60};
// The program-wide number system (row of the tables above); the analyzer window sets it.
inline int SelectedNumberSystem = 0;
// The selected base raised to the integer power N (1 for 0; repeated division for negative N).
double NumberBasePower(int N);

// The scale choices 0..8: the description's scale text and the price units per degree (10 to the
// power index - 4). Outside 0..8 the text is empty.
std::string ScaleText(int ScaleIndex);
double ScaleFactor(int ScaleIndex);

// The glyph text of body slot B (empty outside 0..39).
std::string BodySymbol(int B);

// A colour argument that means "none": switched-off copies are not drawn.
inline constexpr platform::TColor NoLineColour = 0xFFFFFFFFu;

struct TStartPoint
{
    std::int32_t Bar = -1; // -1: none
    double Price = 0;
};

struct TIntersect
{
    std::int32_t Copy = 0;     // the absolute copy number k (a natal line: the turning point's index)
    std::int32_t Bar = 0;      // 1..N
    std::int8_t Direction = 1; // +1 a peak of the price, -1 a trough
};

// TouchKinds flags, set by the search windows.
inline constexpr std::uint8_t TouchesTops = 1;
inline constexpr std::uint8_t TouchesBottoms = 2;
inline constexpr std::uint8_t TouchesUserPoints = 4;

// The library's exception class; no operation of the library raises it.
class EPlanetsLineRangeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The colours and the selected copy of a drawing call.
struct TLinePens
{
    int SelectedIndex = -1; // copy index relative to FirstCopy; -1 none
    platform::TColor HiddenColour = NoLineColour;
    platform::TColor NormalColour = platform::clBlack;
    platform::TColor SelectedColour = platform::clBlack;
};

class TLineAbstract : public TLineFigure
{
public:
    explicit TLineAbstract(TFindDynamic* Owner);
    ~TLineAbstract() override = default;

    // The eight slots. A kind that does not support a slot does nothing there (Clone gives nullptr,
    // IsSameAs false).
    virtual void Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                      double MarginPercent) const = 0;
    virtual void DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, int FromBar,
                           int ToBar, double MarginPercent) const = 0;
    virtual void DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                              double MarginPercent) const = 0;
    virtual void DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                        int FromBar, int ToBar, double MarginPercent) const = 0;
    virtual void DrawRangeMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                 bool OnlyWithIntersections, int FromBar, int ToBar,
                                 double MarginPercent) const = 0;
    virtual std::string GetText() const = 0;
    virtual std::unique_ptr<TLineAbstract> Clone() const = 0;
    virtual bool IsSameAs(const TLineAbstract& Other) const = 0;

    // The strategy figure: the whole line (Draw) when T1..T2 covers the astro series object's
    // moments, else DrawRange over the bars of T1..T2; in the line's colour, margin 0.
    void DrawBetween(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const override;
    std::unique_ptr<TLineFigure> Copy() const override { return nullptr; }

    bool Visible() const { return InUse; }
    void SetVisible(bool V) { InUse = V; }
    platform::TColor Colour() const { return Color; }
    void SetColour(platform::TColor C) { Color = C; }

    // The bars the line works on: the program's bar count, limited to the bars the table holds.
    int BarCount() const;

    double PriceLow = 0;
    double PriceHigh = 0;
    TFindDynamic* Owner = nullptr; // not owned
    std::vector<TIntersect> Intersections;
    std::uint8_t TouchKinds = 0;
    std::int32_t ScaleIndex = 0;
    std::int32_t Harmonic = 0;
    std::string StatusText; // at most 150 characters
    std::string ErrorText;  // at most 150 characters
};

// The parameters of one calculation, in the order Calculate takes them.
struct TPlanetsLineDefinition
{
    int Chart1 = 1, Body1 = 0;
    double PriceLow = 0, PriceHigh = 0;
    int Chart2 = 1, Body2 = 0;
    int Coordinate = 0;
    int Derivative = 0;
    int Harmonic = 1;
    std::uint8_t HarmonicMode = 0;
    double Scale = 1;
    std::uint8_t DensityMode = 0;
    int Sign = 1;
    int ScaleIndex = -1;
};

class TPlanetsLine : public TLineAbstract
{
public:
    explicit TPlanetsLine(TFindDynamic* Owner);

    // Steps 1-14: the curve, the copy range, the switches and the texts. Start may be nullptr.
    void Calculate(int Chart1, int Body1, double PriceLow, double PriceHigh, int Chart2, int Body2,
                   int Coordinate, int Derivative, int Harmonic, std::uint8_t HarmonicMode, double Scale,
                   std::uint8_t DensityMode, int Sign, int ScaleIndex, const TStartPoint* Start);
    void Calculate(const TPlanetsLineDefinition& D, const TStartPoint* Start);
    void ClearIntersections() { Intersections.clear(); }

    void Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
              double MarginPercent) const override;
    void DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, int FromBar, int ToBar,
                   double MarginPercent) const override;
    void DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                      double MarginPercent) const override;
    void DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                int FromBar, int ToBar, double MarginPercent) const override;
    void DrawRangeMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                         bool OnlyWithIntersections, int FromBar, int ToBar,
                         double MarginPercent) const override;
    void DrawInWindowMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                            bool OnlyWithIntersections, double MarginPercent) const;

    std::string GetText() const override;
    std::string SaveToString() const;
    void LoadFromString(const std::string& Text, double NewPriceLow, double NewPriceHigh);
    std::unique_ptr<TLineAbstract> Clone() const override;
    std::unique_ptr<TPlanetsLine> CreateCopy() const;
    bool IsSameAs(const TLineAbstract& Other) const override;
    std::unique_ptr<TLineFigure> Copy() const override { return CreateCopy(); }

    bool HitTest(const TRect& Rect, int X, int Y) const;
    bool HitTestCopy(const TRect& Rect, int X, int Y, int& CopyIndex) const;
    bool CrossesWindow() const;
    // 0 when every intersection is a trough, 1 when every one is a peak, 2 otherwise (or none).
    std::uint8_t IntersectionDirections() const;

    // Price of copy k at bar i (empty when the value is).
    double CopyValue(int Bar, int k) const;
    bool CopyOn(int k) const { return BitSet4096Contains(EnabledCopies, k - FirstCopy); }
    // The definition the line was last calculated with (its price window included).
    TPlanetsLineDefinition Definition() const;

    std::int32_t Chart1 = 0, Chart2 = 0;
    std::int32_t Body1 = 0, Body2 = 0;
    std::int32_t Coordinate = 0;
    std::int32_t Derivative = 0;
    std::uint8_t HarmonicMode = 0;
    std::uint8_t DensityMode = 0;
    std::int32_t Sign = 0;
    double Shift = 0;
    double Scale = 0;
    TDArray Values;
    BitSet4096 EnabledCopies{};
    double Period = 0;
    std::int32_t FirstCopy = 0, LastCopy = 0;
    TStartPoint StartPoint;

private:
    enum class Marks { None, Small, Plain, ByDirection };
    struct DrawPlan
    {
        int FirstBar = 1, LastBar = 1;
        double Low = 0, High = 0;
        bool WidthBySelection = false;
        Marks MarkKind = Marks::None;
        bool OnlyWithIntersections = false;
    };
    void DrawCopies(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, const DrawPlan& Plan,
                    double MarginPercent) const;
    bool Drawable() const;
    void FillRawValues(int N, std::vector<double>& Out) const;
    int CountVisibleCopies(int N) const;
    bool HasIntersectionOnCopy(int k) const;
};

} // namespace qv
