/*
 * Draws lines that need no copies: a user curve read from Values bar by bar, and a natal level
 * drawn as one horizontal stroke with a label. Each drawing method only picks the bars and the
 * price window, then passes them to one shared private routine per class. Methods taking their
 * window from the owner's TimeSet draw nothing without an Owner. The list owns its lines, sets the
 * clip rectangle once around a whole pass and gives each visible line fresh pens in its own
 * colour.
 */
#include "models/ephemeris/lines/line_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string Upper(std::string S)
{
    // The cast keeps toupper defined for characters above 127, which are negative where char is
    // signed.
    for (char& c : S)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

std::string CoordinateNameOf(int Coordinate)
{
    if (Coordinate < 0 || Coordinate >= static_cast<int>(CoordinateNames.size())) return {};
    return CoordinateNames[static_cast<std::size_t>(Coordinate)];
}

} // namespace

// ---- the user line ----

TPlanetsLineHand::TPlanetsLineHand(TFindDynamic* NewOwner, double NewWindowLow, double NewWindowHigh,
                                   int NewBody1, int NewBody2, int NewCoordinate, int NewDerivative)
    : TLineAbstract(NewOwner), WindowLow(NewWindowLow), WindowHigh(NewWindowHigh), Body1(NewBody1),
      Body2(NewBody2), Coordinate(NewCoordinate), Derivative(NewDerivative), Values(1, BarCount())
{
}

// Joins neighbouring bars with straight segments. X is scaled over First..Last even when Values
// covers fewer bars, so the curve keeps its place on the time axis. Prices grow upwards because
// Low is mapped to Rect.Bottom. With ThinPen false the caller's pen width stays in force.
void TPlanetsLineHand::DrawCurve(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Colour,
                                 int First, int Last, double Low, double High, bool ThinPen) const
{
    Canvas.pen.Color = Colour;
    if (ThinPen) Canvas.pen.Width = 1;
    const int from = std::max(First, Values.Lo), to = std::min(Last, Values.Hi);
    for (int i = from; i < to; ++i) {
        const double v1 = Values.GetValue(i), v2 = Values.GetValue(i + 1);
        // An empty value at either end drops the segment, which leaves a gap instead of a stroke
        // towards 1e10.
        if (!IsUsableValue(v1) || !IsUsableValue(v2)) continue;
        Canvas.MoveTo(ValueToPixel(Rect.Left, Rect.Right, First, Last, i),
                      ValueToPixel(Rect.Bottom, Rect.Top, Low, High, v1));
        Canvas.LineTo(ValueToPixel(Rect.Left, Rect.Right, First, Last, i + 1),
                      ValueToPixel(Rect.Bottom, Rect.Top, Low, High, v2));
    }
}

void TPlanetsLineHand::Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, double) const
{
    DrawCurve(Canvas, Rect, Pens.NormalColour, 1, BarCount(), WindowLow, WindowHigh, true);
}

// Uses the owner's visible price range instead of the line's own window, so the curve lines up
// with a chart that shows only some of the bars.
void TPlanetsLineHand::DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                 int FromBar, int ToBar, double) const
{
    if (!Owner) return;
    DrawCurve(Canvas, Rect, Pens.NormalColour, FromBar, ToBar, Owner->TimeSet.VisibleMin[3],
              Owner->TimeSet.VisibleMax[3], true);
}

void TPlanetsLineHand::DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                    double) const
{
    DrawCurve(Canvas, Rect, Pens.NormalColour, 1, BarCount(), WindowLow, WindowHigh, false);
}

void TPlanetsLineHand::DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect,
                                              const TLinePens& Pens, int FromBar, int ToBar, double) const
{
    if (!Owner) return;
    DrawCurve(Canvas, Rect, Pens.NormalColour, FromBar, ToBar, Owner->TimeSet.VisibleMin[3],
              Owner->TimeSet.VisibleMax[3], false);
}

// Names Body1 first, while TPlanetsLine::GetText puts Body2 first.
std::string TPlanetsLineHand::GetText() const
{
    return Upper(CoordinateNameOf(Coordinate)) + "  " + BodySymbol(Body1) + "-" + BodySymbol(Body2) + " USER";
}

// The constructor only sizes Values for the owner's bars; the numbers were written from outside
// and cannot be computed again, so they are copied whole.
std::unique_ptr<TLineAbstract> TPlanetsLineHand::Clone() const
{
    auto line = std::make_unique<TPlanetsLineHand>(Owner, WindowLow, WindowHigh, Body1, Body2, Coordinate,
                                                   Derivative);
    line->Color = Color;
    line->Values = Values;
    return line;
}

// Compares the definition and the exact window bounds. Values and colour do not count, so two
// lines with different curves can be the same.
bool TPlanetsLineHand::IsSameAs(const TLineAbstract& Other) const
{
    const auto* o = dynamic_cast<const TPlanetsLineHand*>(&Other);
    return o && o->Body1 == Body1 && o->Body2 == Body2 && o->Coordinate == Coordinate &&
           o->Derivative == Derivative && o->WindowLow == WindowLow && o->WindowHigh == WindowHigh;
}

// ---- the natal level line ----

TLineNatal::TLineNatal(TFindDynamic* NewOwner, int NewBody, double NewScale, double NewHarmonicFactor,
                       platform::TColor NewColour, int NewCoordinate)
    : TLineAbstract(NewOwner), Body(static_cast<std::uint8_t>(NewBody)), Coordinate(NewCoordinate),
      Scale(NewScale), HarmonicFactor(NewHarmonicFactor)
{
    Color = NewColour;
}

// The second argument is the ChartValue kind: 0 for Coordinate 0, 4 for Coordinate 1. A longitude
// of 120 with Scale 10 and HarmonicFactor 0.5 gives the price 600.
double TLineNatal::Level() const
{
    if (Coordinate != 0 && Coordinate != 1) return EmptyValue;
    const double v = ChartValue(ChartRecords[0], Coordinate == 0 ? 0 : 4, Body);
    if (!IsUsableValue(v)) return EmptyValue;
    return v * Scale * HarmonicFactor;
}

// The text is built from Harmonic and ScaleIndex, whereas Level() uses HarmonicFactor and Scale;
// code that sets one pair must keep the other in step.
std::string TLineNatal::GetLabel() const
{
    std::string t = BodySymbol(Body) + "1:" + std::to_string(Harmonic) + "H" + "  " + ScaleText(ScaleIndex);
    if (Coordinate == 1) t += " HELIO";
    return t;
}

void TLineNatal::DrawLevel(platform::Canvas& Canvas, const TRect& Rect, double Low, double High,
                           double MarginPercent, bool DashDot) const
{
    const double level = Level();
    if (!IsUsableValue(level)) return;
    // The margin raises the top only: Low 100, High 200 and 10 percent give a scale of 100..210.
    const double high = High + (High - Low) * MarginPercent / 100.0;
    const int y = ValueToPixel(Rect.Bottom, Rect.Top, Low, high, level);
    // A level whose pixel row falls outside Rect gets neither stroke nor label.
    if (y < Rect.Top || y > Rect.Bottom) return;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = Color;
    if (DashDot) {
        Canvas.pen.Style = platform::PenStyle::DashDot;
        Canvas.brush.Color = platform::clWhite;
    }
    Canvas.MoveTo(Rect.Left, y);
    Canvas.LineTo(Rect.Right, y);
    // Back to solid, so that lines drawn later on this canvas do not come out dashed.
    if (DashDot) Canvas.pen.Style = platform::PenStyle::Solid;
    const platform::Brush savedBrush = Canvas.brush;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = GlyphFontName;
    Canvas.font.SetSize(9);
    Canvas.font.Color = platform::RGBColor(209, 0, 0);
    // The label stands just above the stroke, its height measured in the font set here.
    Canvas.TextOut(Rect.Left + 1, y - Canvas.TextHeight("Y") - 1, GetLabel());
    Canvas.font.Color = platform::clBlack;
    Canvas.brush = savedBrush;
}

void TLineNatal::Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens&,
                      double MarginPercent) const
{
    if (!Owner) return;
    DrawLevel(Canvas, Rect, Owner->TimeSet.SlotMin[3], Owner->TimeSet.SlotMax[3], MarginPercent, true);
}

// The bar numbers are ignored, since a level is the same at each bar; only the price window
// differs from Draw.
void TLineNatal::DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens&, int, int,
                           double MarginPercent) const
{
    if (!Owner) return;
    DrawLevel(Canvas, Rect, Owner->TimeSet.VisibleMin[3], Owner->TimeSet.VisibleMax[3], MarginPercent, false);
}

// ---- the list ----

TLineAbstract* TPlanetsLineList::Line(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return dynamic_cast<TLineAbstract*>(Items[static_cast<std::size_t>(Index)].get());
}

// Later lines move down by one index, and a pointer got from Line(Index) before the call is no
// longer valid.
void TPlanetsLineList::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    Items.erase(Items.begin() + Index);
}

// Each kind decides through its own IsSameAs. The natal line answers false there, so it is not
// found even when an equal one is in the list.
bool TPlanetsLineList::ContainsSame(const TLineAbstract& Candidate) const
{
    for (int k = 0; k < Count(); ++k)
        if (const TLineAbstract* line = Line(k); line && line->IsSameAs(Candidate)) return true;
    return false;
}

bool TPlanetsLineList::HitTest(const TRect& Rect, int X, int Y) const
{
    bool hit = false;
    for (int k = 0; k < Count(); ++k)
        if (const auto* line = dynamic_cast<const TPlanetsLine*>(Line(k)); line && line->HitTest(Rect, X, Y))
            hit = true;
    return hit;
}

// The clip rectangle is needed because lines draw segments with one end outside the price window.
// The loop skips lines with continue, never return, so that ClearClipRect is reached.
void TPlanetsLineList::DrawAll(platform::Canvas& Canvas, const TRect& Rect, double MarginPercent) const
{
    Canvas.SetClipRect({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
    for (int k = 0; k < Count(); ++k) {
        const TLineAbstract* line = Line(k);
        if (!line || !line->Visible()) continue;
        TLinePens pens;
        pens.NormalColour = pens.SelectedColour = line->Colour();
        line->Draw(Canvas, Rect, pens, MarginPercent);
    }
    Canvas.ClearClipRect();
}

// Same pass as DrawAll, but each line takes its price window and bars through DrawRange.
void TPlanetsLineList::DrawAllRange(platform::Canvas& Canvas, const TRect& Rect, int FromBar, int ToBar,
                                    double MarginPercent) const
{
    Canvas.SetClipRect({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
    for (int k = 0; k < Count(); ++k) {
        const TLineAbstract* line = Line(k);
        if (!line || !line->Visible()) continue;
        TLinePens pens;
        pens.NormalColour = pens.SelectedColour = line->Colour();
        line->DrawRange(Canvas, Rect, pens, FromBar, ToBar, MarginPercent);
    }
    Canvas.ClearClipRect();
}

} // namespace qv
