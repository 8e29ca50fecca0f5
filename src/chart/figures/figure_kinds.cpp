/*
 * Gives each figure kind a descriptor of function pointers and flags, so code that depends on the
 * kind looks up a row instead of switching on the number. Small free functions over TPrimitive
 * supply names, construction rules and yes/no tests; positional TEntry rows gather them and Info
 * turns each row into a TFigureKindInfo. A lookup runs from a kind number through FigureKindInfo
 * to a row of Table, or to Unlisted when the table has no such kind. The construct routines write
 * the sub-kind fields that the name and test routines read, so both sides must agree on the
 * sub-kind numbers.
 */
#include "chart/figures/figure_kinds.hpp"

#include "chart/figures/families/figure_painting.hpp"
#include "chart/figures/primitive.hpp"

#include <array>
#include <cstddef>

namespace qv {

namespace {

using K = TFigureKind;
using G = TAnchorGroup;

// Shortens to at most n bytes and leaves a shorter string as it is; s is a by-value copy, so the
// caller's string is untouched.
std::string Cut(std::string s, std::size_t n)
{
    if (s.size() > n) s.resize(n);
    return s;
}

// The name of a sub-kind from a list of names (empty past its end).
template <std::size_t N> std::string NameOf(const char* const (&Names)[N], int SubKind)
{
    // The sign is tested before the cast, because a negative int would turn into a huge size_t.
    // With three names, sub-kind 2 gives the last one and 3 or -1 gives an empty string.
    return SubKind >= 0 && static_cast<std::size_t>(SubKind) < N ? Names[SubKind] : "";
}

// The two blanks and the body names of a planetary figure's name, with its coordinate family.
std::string BodiesSuffix(const TPrimitive& f)
{
    std::string b = "  ";
    b += PlanetaryBodyShortName(f.Pl_Time_Lines_Obj1);
    // A figure timed by a single body has the same number in both fields and shows the name once;
    // two different bodies are joined by a dash.
    if (f.Pl_Time_Lines_Obj1 != f.Pl_Time_Lines_Obj2) {
        b += "-";
        b += PlanetaryBodyShortName(f.Pl_Time_Lines_Obj2);
    }
    // The limit covers the two leading blanks and the body names. The family word is added
    // afterwards, so it is never cut off and the suffix can reach 76 characters.
    b = Cut(b, 70);
    if (f.Pl_Time_Lines_Zod == 1) b += " helio";
    if (f.Pl_Time_Lines_Zod == 2) b += " phase";
    return b;
}

std::string NoName(const TPrimitive&)
{
    // An empty name is how a kind or sub-kind without a display name is reported.
    return {};
}

// Painter for kinds without a drawing. It keeps the Painter pointer non-null, so a caller can call
// it for every listed kind without a test.
void DrawNothing(TPrimitive&, const TFigurePaint&) {}

// --- the kinds' names ---

std::string FibonacciName(const TPrimitive& f)
{
    static const char* const names[] = {"Fibonacci retracements", "Fibonacci ellipses",
                                        "Fibonacci expansion"};
    // The index is the sub-kind number that ConstructFibonacci stores, so the order of the names
    // is fixed: 2 must stay the expansion, which also takes a third point.
    return NameOf(names, f.FibKind);
}

std::string ParallelLinesName(const TPrimitive& f)
{
    static const char* const names[] = {"Parallel Lines", "Grid"};
    return NameOf(names, f.Parallel_Lines_Kind);
}

std::string TextMarkName(const TPrimitive& f)
{
    // Orientation 0 is a plain text and 1 a data mark. The DataMark test below relies on the same
    // number 1, and other values have no name.
    if (f.Text_Orientation == 0) return "Text: " + f.Text_Text;
    if (f.Text_Orientation == 1) return "Data Mark: " + f.Text_Text;
    return {};
}

std::string GeometricName(const TPrimitive& f)
{
    // The position in this list is the stored Figure_Kind. ConstructGeometric and
    // TPrimitive::GroupPoints compare against the same numbers, so inserting a name in the middle
    // would shift the meaning of figures already saved.
    static const char* const names[] = {"Rectangle", "Ellipse", "Triangle", "Free Rectangle",
                                        "Wedge",     "Wave",    "Saw",      "Irregular Saw"};
    return NameOf(names, f.Figure_Kind);
}

std::string WavesName(const TPrimitive& f)
{
    // Sub-kinds 5 and 6 have empty names that hold their places, so that the equidistant lines
    // stay at number 7, the value EquidistantLines tests.
    static const char* const names[] = {
        "Harmonic Wave", "Saw", "2 Wings Wave", "4 Wings Wave", "Regular Lines", "", "", "Equidist.  Lines"};
    return NameOf(names, f.Cycle_Kind);
}

std::string PlanetaryLinesName(const TPrimitive& f)
{
    // The numbers run 0 to 3 and then from 100, so a switch is used where a name array would need
    // a long gap. The interval, monthly and weekly bars omit the body suffix because their names
    // mention no planets.
    switch (f.Cycle_Kind) {
    case 0:
        return "Planet. Equidist. Lines" + BodiesSuffix(f);
    case 1:
        return "Planet. Returns(same cycle)" + BodiesSuffix(f);
    case 2:
        return "Planet. Returns(all cycles)" + BodiesSuffix(f);
    case 3:
        return "Planet. Steps" + BodiesSuffix(f);
    case 100:
        return "Planetary Bar" + BodiesSuffix(f);
    case 101:
        return "Time interval Bar";
    case 102:
        return "Monthly Bar";
    case 103:
        return "Weekly Bar";
    default:
        return {};
    }
}

std::string StringsName(const TPrimitive& f)
{
    switch (f.Primitive1617_Kind) {
    case 0:
        // The number is Primitive1617_Val1, which construction sets to 6, so a fresh figure of
        // this sub-kind reads "Fourier string 6ov.".
        return "Fourier string " + std::to_string(f.Primitive1617_Val1) + "ov.";
    case 1:
        return "AR(MESA) string" + std::to_string(f.Primitive1617_Val1);
    case 2:
        return "Harmonic string";
    default:
        return {};
    }
}

std::string MultiPlanetaryFanName(const TPrimitive& f)
{
    static const char* const names[] = {"MultiPlanetary Fan (fixed scale)",
                                        "MultiPlanetary Fan (free scale)"};
    return NameOf(names, f.PlLines_Kind);
}

std::string MeasuringName(const TPrimitive& f)
{
    // Indexed by Counter_Kind. The starred entries keep the later numbers in place: 9 is the
    // time-price planetary distance, and 21 and 22 are the equidistant cycles that other routines
    // test by number.
    static const char* const names[] = {"Bars' Counter",
                                        "Bars within interval",
                                        "%Bars within interval",
                                        "%Up bars within interval",
                                        "Sum Valume",
                                        "*****",
                                        "*****",
                                        "*****",
                                        "*****",
                                        "2D Time-Price planetary distance",
                                        "2D Distance in pixels",
                                        "Arrow",
                                        "*****",
                                        "*****",
                                        "Days' Counter",
                                        "Hours' Counter",
                                        "Earth degrees' Counter",
                                        "Planetary angle separation",
                                        "2D Day-Price Distance",
                                        "2D Bar-Price Distance",
                                        "2D Earth rotation-Price distance",
                                        "2D Time-Price equidistant cycles",
                                        "2D Earth rotation-Price equidistant cycles"};
    return NameOf(names, f.Counter_Kind);
}

// The name of a kind without variants.
template <const char* Text> std::string Fixed(const TPrimitive&)
{
    // Text is a template argument, so each name yields its own function with the plain signature
    // that the Name pointer needs; a lambda with a capture could not be stored there.
    return Text;
}
// These are named arrays because a string literal cannot be a template argument, while the address
// of a constexpr array with static storage can.
constexpr char TrendLineText[] = "Trend Line", SupportResistanceText[] = "Support/Resistance",
               GridText[] = "Grid", Projection128Text[] = "128", PitchforkText[] = "Pitchfork",
               ChannelText[] = "Channel", GannFansText[] = "Gann Fans",
               AdvancedLevelsText[] = "Advanced Support/Resistance", GannSquareText[] = "Gann Square",
               PercentageText[] = "Percentage", ParabolicText[] = "Parabolic",
               PriceSliceText[] = "Price Chart Slice", PlanetarySliceText[] = "Planetary Chart Slice",
               PlanetaryFanText[] = "Planetary Fan", FreeEllipseText[] = "Free Ellipse",
               SpiralText[] = "Spiral", NullText[] = "Null";

// --- the construction of each kind ---

template <int N> void Points(TPrimitive& f, int)
{
    // Construction for kinds whose only rule is the number of points. The sub-kind is ignored, and
    // N should equal the number of points GroupPoints returns for the kind's group.
    f.ClickCount = N;
}

void ConstructFibonacci(TPrimitive& f, int SubKind)
{
    f.FibKind = static_cast<std::uint8_t>(SubKind);
    // The expansion, sub-kind 2, is placed with three clicks and the others with two. GroupPoints
    // makes the same choice from FibKind, and the two have to change together.
    f.ClickCount = SubKind == 2 ? 3 : 2;
}

void ConstructParallelLines(TPrimitive& f, int SubKind)
{
    f.ClickCount = 3;
    f.Draw_Diagonals = false;
    f.Parallel_Lines_Kind = static_cast<std::uint8_t>(SubKind);
}

void ConstructTextMark(TPrimitive& f, int SubKind)
{
    f.ClickCount = 2;
    f.Text_Orientation = static_cast<std::uint8_t>(SubKind);
}

void ConstructGeometric(TPrimitive& f, int SubKind)
{
    const auto sub = static_cast<std::uint8_t>(SubKind);
    f.Figure_Kind = sub;
    // Triangle, free rectangle, wedge and irregular saw take three points, the rest two. The same
    // four numbers appear in the Geometric case of GroupPoints.
    f.ClickCount = (sub == 2 || sub == 3 || sub == 4 || sub == 7) ? 3 : 2;
    static const std::int32_t brushes[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    // Only the first four sub-kinds have a colour of their own. The test keeps the index inside
    // the array, and sub-kinds from 4 up share one colour: the wedge (4) gets 0x00FFFF, the same
    // as the ellipse (1).
    f.Figure_Style.Background = sub < 4 ? brushes[sub] : 0x00FFFF;
}

void ConstructWaves(TPrimitive& f, int SubKind)
{
    const auto sub = static_cast<std::uint8_t>(SubKind);
    f.Parallel_Line_Line.Color = 0x008000;
    f.Cycle_Kind = sub;
    // Reads as a chain: 0, 1, 4 and 7 take two clicks, 2 takes three, 3 takes five, and anything
    // else zero. A count of zero makes HitDistance, GrabPoint and DragTo return early, so such a
    // figure can be neither picked nor moved.
    f.ClickCount = (sub == 0 || sub == 1 || sub == 4 || sub == 7) ? 2 : sub == 2 ? 3 : sub == 3 ? 5 : 0;
}

void ConstructPlanetaryLines(TPrimitive& f, int SubKind)
{
    // Two clicks is the general case; the test further down lowers it for the calendar bars. It
    // looks at the stored field, so Cycle_Kind has to be assigned before it.
    f.ClickCount = 2;
    f.Cycle_Kind = static_cast<std::uint8_t>(SubKind);
    // The calendar bars are placed with one click.
    if (f.Cycle_Kind >= 102 && f.Cycle_Kind <= 105) f.ClickCount = 1;
}

void ConstructPercentage(TPrimitive& f, int)
{
    f.ClickCount = 2;
    f.Trend_Line.Color = 0x0000FF;
    f.Trend_Line.PenStyle = 0;
}

// Kinds 16 and 17 (the strings and the parabolic figure) share their fields.
void ConstructStringFields(TPrimitive& f, int SubKind)
{
    f.Fib_Base_Line.Thickness = 2;
    f.Primitive1617_Kind = SubKind;
    // For the Fourier and AR strings this value is also part of the display name, so changing the
    // default changes what the user reads.
    f.Primitive1617_Val1 = 6;
    f.Primitive1617_Val2 = 1;
    f.Primitive1617_Val3 = 1;
    f.Primitive1617_Val4 = 80;
    f.Primitive1617_Val5 = 0;
}

void ConstructStrings(TPrimitive& f, int SubKind)
{
    f.ClickCount = 2;
    // Sets the fields shared with kind 17, including the sub-kind that StringsName switches on.
    // The line list is set here because only the strings get one at construction.
    ConstructStringFields(f, SubKind);
    f.Advanced_Lines = "30@55";
}

void ConstructParabolic(TPrimitive& f, int SubKind)
{
    f.ClickCount = 3;
    ConstructStringFields(f, SubKind);
}

void ConstructMultiPlanetaryFan(TPrimitive& f, int SubKind)
{
    f.PlLines_Kind = SubKind;
    f.PlLines_H = 1;
    f.ClickCount = 2;
}

void ConstructMeasuring(TPrimitive& f, int SubKind)
{
    const auto sub = static_cast<std::uint8_t>(SubKind);
    f.ClickCount = 2;
    // Stored first as a narrow value in sub, and the choices below use that same value, so the
    // field and its defaults cannot disagree.
    f.Counter_Kind = sub;
    f.Counter_FontSize = 9;
    f.Counter_Obj = f.Counter_Obj2 = f.Counter_Zod = 0;
    f.Counter_Scale = 10.0;
    f.Counter_PointXY = false;
    f.Counter_Vew_Equdistant = true;
    // The default list depends on the variant: 9 starts with a single 100% entry, 21 and 22 with
    // four plain numbers, and the others with three percentages.
    f.Counter_Vew_Harmonics = sub == 9                   ? "100%"
                              : (sub == 21 || sub == 22) ? "30 60 90 120"
                                                         : "100% 150% 200%";
    // The equidistant cycles are placed with one click.
    if (sub == 21 || sub == 22) f.ClickCount = 1;
}

void ConstructSpiral(TPrimitive& f, int)
{
    // Three points are clicked one by one; TrackMouse skips the spiral, so no preview of the next
    // point is stored between clicks.
    f.ClickCount = 3;
    f.Fib_Base_Line = {0x0000FF, 0xFFFFFF, 0, 1};
    f.Retr_Line = {0x0000FF, 0x00FFFF, 1, 1};
    f.Parallel_Line_Base_Line = {0xFF0000, 0xFFFFFF, 0, 1};
    f.Parallel_Line_Line = {0xFF0000, 0x00FFFF, 1, 1};
}

// Leaves the figure's fields as they are, so ClickCount keeps whatever the figure held before.
void ConstructNothing(TPrimitive&, int) {}

// --- the kinds' tests ---

bool Always(const TPrimitive&)
{
    // Serves as the flag value "yes for every figure of the kind". A null pointer in the same
    // place means never, so the test has to be checked for null before it is called.
    return true;
}

bool FibonacciInBands(const TPrimitive& f)
{
    // Without the date labels of its times.
    return !f.Fib_DigitsTime;
}

bool RectangleOrEllipse(const TPrimitive& f)
{
    // Used for the information box: of the geometric figures, only these two sub-kinds show it
    // during placement.
    return f.Figure_Kind == 0 || f.Figure_Kind == 1;
}

bool EquidistantLines(const TPrimitive& f)
{
    // Used as the TimeOnly test of the waves. The equidistant lines are picked by horizontal
    // distance alone, while the other waves need a price as well.
    return f.Cycle_Kind == 7;
}

bool DataMark(const TPrimitive& f)
{
    // Used as the TimeOnly test of the text kind: a data mark needs no price scale, but a plain
    // text does.
    return f.Text_Orientation == 1;
}

bool SingleClickMeasure(const TPrimitive& f)
{
    // These variants take one click, so their two points may coincide. Used as MayCoincide, the
    // test keeps such a figure from being discarded.
    return f.Counter_Kind == 21 || f.Counter_Kind == 22;
}

// A descriptor of the list.
struct TEntry
{
    TFigureKind Kind;
    std::string (*Name)(const TPrimitive&);
    void (*Construct)(TPrimitive&, int);
    G Group;
    TFigurePainter Painter;
    // Null means the kind has no page of its own. An empty string is different: it still claims a
    // page, just without a caption.
    const char* PageCaption;
    // From here on the members default to null, so a row can stop after its caption. Rows are
    // filled by position, so a new member belongs at the end or every row must be adapted.
    std::uint8_t TPrimitive::*DefaultsSubKind = nullptr;
    TFigureTest DrawsInBands = nullptr;
    TFigureTest InformationBox = nullptr;
    TFigureTest TimeOnly = nullptr;
    TFigureTest MayCoincide = nullptr;
};

// Fills the sub-kind position in rows that go on to set a later flag, as the trend line does to
// reach DrawsInBands.
constexpr std::uint8_t TPrimitive::*NoSubKind = nullptr;

// Copies by member name, because TEntry and TFigureKindInfo order their members differently; a new
// flag has to be added to both structs and copied here.
TFigureKindInfo Info(const TEntry& E)
{
    TFigureKindInfo i;
    i.Kind = E.Kind;
    i.Name = E.Name;
    i.Construct = E.Construct;
    i.DefaultsSubKind = E.DefaultsSubKind;
    i.Group = E.Group;
    i.Painter = E.Painter;
    i.DrawsInBands = E.DrawsInBands;
    i.InformationBox = E.InformationBox;
    i.TimeOnly = E.TimeOnly;
    i.MayCoincide = E.MayCoincide;
    const int number = FigureKindNumber(E.Kind);
    // The page number is the kind number, but only when a caption pointer is given. The grid has
    // the caption "" and gets page 3; kind 27 has null and falls back to page 0.
    i.Page = E.PageCaption ? number : 0;
    i.PageCaption = E.PageCaption;
    return i;
}

// The kinds in kind order; kinds 0 to 26 each have a page of their own.
const std::array<TFigureKindInfo, 29>& Table()
{
    // Built once, on the first call. FigureKindInfo indexes it by kind number, so rows 0 to 27
    // must stay in numeric order without gaps, and Null must stay last because it is fetched with
    // back(). Too few rows would compile and leave trailing descriptors with null routines, so the
    // size 29 must match the rows.
    static const std::array<TFigureKindInfo, 29> table = {
        Info({K::TrendLine, Fixed<TrendLineText>, Points<2>, G::Pair, DrawTrendLineFigure, "Trend Line",
              NoSubKind, Always, Always}),
        Info({K::SupportResistance, Fixed<SupportResistanceText>, Points<2>, G::Level, DrawLevelFigure,
              "Support/Resistance", NoSubKind, Always, nullptr, nullptr, Always}),
        Info({K::Fibonacci, FibonacciName, ConstructFibonacci, G::Fibonacci, DrawFibonacciFigure, "Fib",
              NoSubKind, FibonacciInBands, Always}),
        Info({K::Grid, Fixed<GridText>, Points<3>, G::Three, DrawGridFigure, ""}),
        Info({K::Projection128, Fixed<Projection128Text>, Points<3>, G::Three, Draw128Figure, "128"}),
        Info({K::Pitchfork, Fixed<PitchforkText>, Points<3>, G::Three, DrawPitchforkFigure, "Pitchfork"}),
        Info({K::Channel, Fixed<ChannelText>, Points<3>, G::Three, DrawChannelFigure, "Channel", NoSubKind,
              Always}),
        Info({K::ParallelLines, ParallelLinesName, ConstructParallelLines, G::Three, DrawParallelLinesFigure,
              "Parallel Lines/Grid", NoSubKind, Always, Always}),
        Info({K::GannFans, Fixed<GannFansText>, Points<2>, G::Pair, DrawGannFanFigure, "Gann Fans", NoSubKind,
              Always, Always}),
        Info({K::TextMark, TextMarkName, ConstructTextMark, G::Pair, DrawTextMarkFigure, "Text", NoSubKind,
              nullptr, nullptr, DataMark, Always}),
        Info({K::Geometric, GeometricName, ConstructGeometric, G::Geometric, DrawGeometricFigure, "Figue",
              &TPrimitive::Figure_Kind, nullptr, RectangleOrEllipse}),
        Info({K::Waves, WavesName, ConstructWaves, G::Wave, DrawWaveFigure, "Waves", &TPrimitive::Cycle_Kind,
              nullptr, nullptr, EquidistantLines}),
        Info({K::AdvancedLevels, Fixed<AdvancedLevelsText>, Points<2>, G::Pair, DrawAdvancedLevelsFigure,
              "Advanced Levels"}),
        Info({K::PlanetaryLines, PlanetaryLinesName, ConstructPlanetaryLines, G::Pair,
              DrawPlanetaryLineFigure, "Equidistant Lines (Planetary Time)", &TPrimitive::Cycle_Kind, nullptr,
              nullptr, Always}),
        Info({K::GannSquare, Fixed<GannSquareText>, Points<2>, G::Pair, DrawGannSquareFigure, "Gann Square",
              NoSubKind, nullptr, Always}),
        Info({K::Percentage, Fixed<PercentageText>, ConstructPercentage, G::Pair, DrawPercentageFigure,
              "Percentage"}),
        Info({K::Strings, StringsName, ConstructStrings, G::Pair, DrawStringFigure, "Advanced", NoSubKind,
              nullptr, nullptr, Always}),
        Info({K::Parabolic, Fixed<ParabolicText>, ConstructParabolic, G::Three, DrawNothing, "17"}),
        Info({K::Unnamed18, NoName, ConstructNothing, G::None, DrawNothing, "18"}),
        Info({K::Unnamed19, NoName, ConstructNothing, G::None, DrawNothing, "19"}),
        Info({K::PriceSlice, Fixed<PriceSliceText>, Points<4>, G::Four, DrawPriceSliceFigure,
              "Price Chart Slice"}),
        Info({K::PlanetarySlice, Fixed<PlanetarySliceText>, Points<2>, G::Pair, DrawPlanetarySliceFigure,
              "Planetary Price Slice"}),
        Info({K::MultiPlanetaryFan, MultiPlanetaryFanName, ConstructMultiPlanetaryFan, G::Pair,
              DrawPlanetaryFanFigure, "Multi Planetary Fan "}),
        Info({K::Measuring, MeasuringName, ConstructMeasuring, G::Pair, DrawMeasuringFigure, "Counters",
              &TPrimitive::Counter_Kind, nullptr, nullptr, nullptr, SingleClickMeasure}),
        Info({K::PlanetaryFan, Fixed<PlanetaryFanText>, Points<2>, G::Pair, DrawPlanetaryFanFigure,
              "Planetary Fan"}),
        Info({K::FreeEllipse, Fixed<FreeEllipseText>, Points<3>, G::Three, DrawFreeEllipseFigure,
              "Free Ellipse"}),
        Info({K::Spiral, Fixed<SpiralText>, ConstructSpiral, G::Three, DrawSpiralFigure, "Spiral"}),
        Info({K::Unnamed27, NoName, Points<2>, G::Pair, DrawNothing, nullptr}),
        Info({K::Null, Fixed<NullText>, ConstructNothing, G::None, DrawNothing, nullptr}),
    };
    return table;
}

// Stands in for any number outside the list. Its Name, Construct and Painter are real functions
// that do nothing, so callers need no special case. Its Kind reads Null, so the figure's own
// stored number cannot be recovered from the descriptor.
const TFigureKindInfo& Unlisted()
{
    static const TFigureKindInfo info =
        Info({K::Null, NoName, ConstructNothing, G::None, DrawNothing, nullptr});
    return info;
}

} // namespace

const TFigureKindInfo& FigureKindInfo(TFigureKind Kind)
{
    const int number = FigureKindNumber(Kind);
    // Numbers 0 to 27 are direct indexes: 23 gives the measuring row. Null is 100 and sits at
    // index 28, so it needs its own test, and 28 or -1 ends in Unlisted. Raising the bound without
    // adding a row would return the Null row for 28.
    if (number >= 0 && number <= 27) return Table()[static_cast<std::size_t>(number)];
    if (Kind == K::Null) return Table().back();
    return Unlisted();
}

std::span<const TFigureKindInfo> FigureKinds()
{
    // The span refers to the static table, so it stays valid after the call.
    return Table();
}

const char* ChartingToolPageCaption(int Page)
{
    // Pages equal kind numbers, so the page indexes the table directly. Rows 0 to 26 all have a
    // caption, so the result is never null; a page outside that range gives an empty string.
    return Page >= 0 && Page < ChartingToolPageCount ? Table()[static_cast<std::size_t>(Page)].PageCaption
                                                     : "";
}

} // namespace qv
