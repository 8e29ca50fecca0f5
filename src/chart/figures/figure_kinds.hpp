#pragma once
// The kinds of chart figure, and one descriptor a kind that every rule depending on the kind reads:
// what the kind is called, the points it places with the mouse and its own construction defaults,
// which anchor points it places, picks and moves, its painter, whether the main chart may draw it
// in bands of the picture, and its page of the "Charting Tool". A sub-kind field of the figure
// (FibKind, Cycle_Kind, Counter_Kind, ...) selects a variant within the kind; the descriptor's
// routines read it where the variants differ.
#include <cstdint>
#include <span>
#include <string>

namespace qv {

class TPrimitive;
struct TFigurePaint;

// A figure's Kind, the number its settings section keeps under "Kind". Kind 100 is the state of a bar
// figure whose anchors fell off the start of its series; a stored number outside the list is kept as
// read and behaves as a kind without name, points or drawing.
enum class TFigureKind : std::int32_t {
    TrendLine = 0,
    SupportResistance = 1,
    Fibonacci = 2,
    Grid = 3,
    Projection128 = 4,
    Pitchfork = 5,
    Channel = 6,
    ParallelLines = 7,
    GannFans = 8,
    TextMark = 9,
    Geometric = 10,
    Waves = 11,
    AdvancedLevels = 12,
    PlanetaryLines = 13,
    GannSquare = 14,
    Percentage = 15,
    Strings = 16,
    Parabolic = 17,
    Unnamed18 = 18,
    Unnamed19 = 19,
    PriceSlice = 20,
    PlanetarySlice = 21,
    MultiPlanetaryFan = 22,
    Measuring = 23,
    PlanetaryFan = 24,
    FreeEllipse = 25,
    Spiral = 26,
    Unnamed27 = 27,
    Null = 100,
};

// The kind of a stored or commanded kind number, and back.
constexpr TFigureKind FigureKindOf(int Number)
{
    return static_cast<TFigureKind>(Number);
}
constexpr int FigureKindNumber(TFigureKind Kind)
{
    return static_cast<int>(Kind);
}

// Which anchor points a kind places with the mouse, picks and moves, in click order:
//   Pair: points 1, 2; Level: points 1, 2, only point 2 picked and moved; Fibonacci: 1, 2, and 3 for
//   the expansion; Three: 1, 2, 3; Geometric: 1, 2, 3 for the triangle, free rectangle, wedge and
//   irregular saw, else 1, 2; Wave: harmonic wave, saw, regular and equidistant lines 1, 2, the 2
//   wings wave 1, 2, 3, the 4 wings wave 1 to 5, the others none; Four: 1 to 4; None: no point.
enum class TAnchorGroup { Pair, Level, Fibonacci, Three, Geometric, Wave, Four, None };

using TFigurePainter = void (*)(TPrimitive&, const TFigurePaint&);
using TFigureTest = bool (*)(const TPrimitive&);

struct TFigureKindInfo
{
    TFigureKind Kind = TFigureKind::Null;
    // The display name of the figure by its sub-kind, before the suffixes of TPrimitive::GetKindName
    // (empty where the kind or sub-kind has none).
    std::string (*Name)(const TPrimitive&) = nullptr;
    // The construction's rules of the kind for the sub-kind it is made with: the points to place with
    // the mouse (ClickCount), the sub-kind field and the kind's own defaults.
    void (*Construct)(TPrimitive&, int SubKind) = nullptr;
    // The sub-kind field a defaults file of the kind gives back the sub-kind the figure was made with
    // (none: the file's value stays).
    std::uint8_t TPrimitive::*DefaultsSubKind = nullptr;
    TAnchorGroup Group = TAnchorGroup::None;
    // Draws one pass of the figure (the kinds that draw nothing have a painter that does nothing).
    TFigurePainter Painter = nullptr;
    // Whether the main chart may draw the complete, ungrabbed figure of the foreground pass in bands of
    // its picture at once: its drawing reads the figure only and paints through the canvas alone
    // (none: never).
    TFigureTest DrawsInBands = nullptr;
    // Whether the placement information box is drawn while the figure is placed or dragged (none:
    // never).
    TFigureTest InformationBox = nullptr;
    // Whether the figure needs no price scale: drawn without a price range, picked by time alone
    // (none: it needs one).
    TFigureTest TimeOnly = nullptr;
    // Whether the figure is kept when its first two points coincide (none: such a figure is
    // discarded).
    TFigureTest MayCoincide = nullptr;
    // The figure's page of the "Charting Tool", and the caption of that page when the page is the
    // kind's own (page i edits the figures of kind i; kinds without one of their own show page 0).
    int Page = 0;
    const char* PageCaption = nullptr;
};

// The descriptor of a kind; a kind outside the list gets one without name, points, drawing or
// flags, showing page 0.
const TFigureKindInfo& FigureKindInfo(TFigureKind Kind);
// Every kind of the list, in kind order.
std::span<const TFigureKindInfo> FigureKinds();

// The pages of the "Charting Tool": pages 0 to 26, page i the own page of kind i, and its caption.
inline constexpr int ChartingToolPageCount = 27;
const char* ChartingToolPageCaption(int Page);

} // namespace qv
