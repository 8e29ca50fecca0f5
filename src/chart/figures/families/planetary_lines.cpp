// The planetary-lines figure (kind 13, sub-kinds 0..3): full-height lines at the moments a body pair
// repeats the angle travelled between the anchors, returns to the anchor's angle, or has moved by the
// listed steps. The moments come from the program's planetary-time object and are rebuilt in the
// background passes; handles are drawn in every pass.
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/line_style.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <utility>

namespace qv {

// The position in this table is the body number that Pl_Time_Lines_Obj1 and Pl_Time_Lines_Obj2
// hold, so reordering entries would rename the bodies of existing figures. Asc is 10 and MC is 11.
const std::array<const char*, 12> BodyShortNames{"Sun", "Moon", "Mer", "Ven", "Mar", "Jup",
                                                 "Sat", "Ur",   "Nep", "Pl",  "Asc", "MC"};

namespace {

// A number outside 0..11 gives an empty name instead of reading past the table.
std::string BodyShortName(int Body)
{
    return Body >= 0 && Body < 12 ? BodyShortNames[static_cast<std::size_t>(Body)] : "";
}

// Two equal body numbers stand for a single body. The labels then show a zodiac position, where a
// real pair shows the angle between its bodies.
bool OneBody(const TPrimitive& F)
{
    return F.Pl_Time_Lines_Obj1 == F.Pl_Time_Lines_Obj2;
}

// The moment of a chart position: bar positions are turned into moments on a bar axis.
double ToMoment(const TPrimitive& F, int TimeUnit, bool Extend, double V)
{
    // An empty value goes through unchanged, so that a later IsEmptyValue test still recognises
    // it. Without a series there is nothing to convert with, and the position is returned as it
    // is.
    if (TimeUnit != 1 || !F.Series || IsEmptyValue(V)) return V;
    return F.Series->PositionToTime(Extend, V);
}

// Inverse of ToMoment, needed before P.px because the stored line times are moments while a bar
// axis is measured in bar positions.
double ToPosition(const TPrimitive& F, int TimeUnit, double T)
{
    if (TimeUnit != 1 || !F.Series) return T;
    return F.Series->TimeToPosition(T);
}

void VerticalLine(const TFigurePaint& P, const TLineStyle& Style, int X)
{
    DrawClippedLine(*P.Canvas, P.ChartRect, Style, {}, X, P.ChartRect.Bottom, X, P.ChartRect.Top);
}

void Label(const TFigurePaint& P, int X, const std::string& Text, std::int32_t Color)
{
    DrawRotatedLabel(*P.Canvas, P.ChartRect, X, LabelFontSize, "Arial", Text,
                     static_cast<platform::TColor>(Color), P.ChartRect.Bottom);
}

} // namespace

// Bodies 0 and 4 give "Sun-Mar", while 1 and 1 give just "Moon".
std::string PlanetaryPairText(const TPrimitive& F)
{
    if (OneBody(F)) return BodyShortName(F.Pl_Time_Lines_Obj1);
    return BodyShortName(F.Pl_Time_Lines_Obj1) + "-" + BodyShortName(F.Pl_Time_Lines_Obj2);
}

// Converts the anchors and the visible range to moments, lets the planetary-time object search,
// and copies its list into the result. A negative SubKind means the figure's own Cycle_Kind; a
// value from 0 to 3 overrides it without changing the figure. Any other sub-kind returns the
// visible range with no moments.
TPlanetaryMoments PlanetaryLineMoments(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T& Time,
                                       int SubKind)
{
    const int sub = SubKind < 0 ? F.Cycle_Kind : SubKind;
    TPlanetaryMoments r;
    const int b1 = F.Pl_Time_Lines_Obj1, b2 = F.Pl_Time_Lines_Obj2, kind = F.Pl_Time_Lines_Zod;
    const bool bars = P.TimeUnit == 1;
    const double lon = F.Series ? DmsToDecimal(F.Series->Longitude) : 0;
    const double lat = F.Series ? DmsToDecimal(F.Series->Latitude) : 0;
    const bool stepKind = sub == 3;
    // The search limits are converted with Extend set, except for sub-kind 3, while VisibleFrom
    // and VisibleTo are converted with it clear. On a bar axis the two ranges can therefore
    // differ, and DrawEventLines filters by the visible one.
    const double from = ToMoment(F, P.TimeUnit, !stepKind, P.TimeFrom);
    const double to = ToMoment(F, P.TimeUnit, !stepKind, P.TimeTo);
    r.VisibleFrom = bars ? ToMoment(F, P.TimeUnit, false, P.TimeFrom) : P.TimeFrom;
    r.VisibleTo = bars ? ToMoment(F, P.TimeUnit, false, P.TimeTo) : P.TimeTo;
    const double t1 = ToMoment(F, P.TimeUnit, false, F.t_min), t2 = ToMoment(F, P.TimeUnit, false, F.t_max);
    TOrvuDoubleAndDoubleList list;
    switch (sub) {
    case 0:
        // The anchors may have been placed in either order, so the earlier moment goes in first:
        // t1 = 300 and t2 = 200 are passed as 200, 300.
        Time.EquidistantMoments(b1, b2, lon, lat, std::min(t1, t2), std::max(t1, t2), from, to,
                                F.Pl_Time_Lines_MaxLines1, kind, list, r.A, r.D);
        break;
    case 1:
        // Point 2 is the sole anchor of this sub-kind, so its moment is passed as both ends of the
        // interval.
        Time.EquidistantMoments(b1, b2, lon, lat, t2, t2, from, to, F.Pl_Time_Lines_MaxLines1, kind, list,
                                r.A, r.D);
        break;
    case 2:
        Time.ReturnMoments(b1, b2, t2, from, to, F.Pl_Time_Lines_MaxLines1, kind, list, r.A);
        break;
    case 3:
        // No range goes into this search. Steps outside the visible part are dropped later, in
        // DrawEventLines.
        Time.StepMoments(b1, b2, lon, lat, t2, kind, PlanetaryStepList(F.Pl_Time_Lines_Steps), list, r.A);
        break;
    default:
        return r;
    }
    r.Moments.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        r.Moments.emplace_back(list.GetItem(i).X, list.GetItem(i).Y);
    // Sorted by moment, with equal moments kept in the order found. Sub-kind 3 stays in the order
    // StepMoments delivered.
    if (!stepKind)
        std::stable_sort(r.Moments.begin(), r.Moments.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return r;
}

// Splits the text at spaces and semicolons, evaluates each word as a formula and converts the
// result from degrees-minutes form to decimal degrees. A word that does not evaluate is left out,
// so the result can be shorter than the typed list.
std::vector<double> PlanetaryStepList(const std::string& Steps)
{
    // The evaluator's variables belong to the other features as well: they are put back afterwards.
    const FormulaContext saved = ProgramFormulaContext();
    std::vector<double> steps;
    std::string word;
    auto take = [&] {
        // Neighbouring separators produce empty words: "30; 60" has one between the semicolon and
        // the space, and it must not reach the evaluator.
        if (word.empty()) return;
        double v = 0;
        bool ok = false;
        FormulaEvaluate(word, v, ok);
        if (ok) steps.push_back(DmsToDecimal(v));
        word.clear();
    };
    for (char ch : Steps) {
        if (ch == ' ' || ch == ';')
            take();
        else
            word += ch;
    }
    // The last word has no separator behind it. Without this call "30 60" would lose the 60.
    take();
    ProgramFormulaContext() = saved;
    return steps;
}

// A nonzero Y is written by its size alone, so -90 and 90 read the same, and the pair's name is
// added just for setting 2. A Y of 0 means the anchor's own angle: the text is then built from A1
// with the pair's name in front whatever the setting, or is empty if A1 is.
std::string PlanetaryEventLabel(const TPrimitive& F, double Y, double A1)
{
    if (Y != 0) {
        const std::string prefix = F.Pl_Time_Lines_Point_Angle == 2 ? " " + PlanetaryPairText(F) + "  " : "";
        return prefix + AngleToText(AngleTextStyle(std::fabs(Y)), std::fabs(Y));
    }
    if (IsEmptyValue(A1)) return {};
    if (OneBody(F))
        return " " + PlanetaryPairText(F) + "  " +
               ZodiacPositionToText(201, AngleMod(360, NudgeAngleForText(A1)));
    return " " + PlanetaryPairText(F) + "  " +
           AngleToText(AngleTextStyle(AngleMod(360, -A1)), AngleMod(360, -NudgeAngleForText(A1)));
}

// Counterpart of PlanetaryEventLabel for sub-kind 3. It formats with CycleAngleText and takes no
// anchor angle, so a Y of 0 is written from 0 itself and not from the anchor's position.
std::string PlanetaryStepLabel(const TPrimitive& F, double Y)
{
    const std::string prefix = F.Pl_Time_Lines_Point_Angle == 2 ? " " + PlanetaryPairText(F) + "  " : "";
    if (Y != 0) return " " + prefix + CycleAngleText(AngleTextStyle(std::fabs(Y)), std::fabs(Y)) + prefix;
    if (OneBody(F))
        return " " + prefix + PlanetaryPairText(F) + "  " + CycleAngleText(201, NudgeAngleForText(Y));
    return " " + PlanetaryPairText(F) + "  " +
           CycleAngleText(AngleTextStyle(AngleMod(360, -Y)), NudgeAngleForText(Y));
}

// An empty angle gives an empty string, which the caller takes as "no label". The text style is
// chosen from the reduced angle before it is nudged for rounding.
std::string PlanetaryAnchorLabel(const TPrimitive& F, double A)
{
    if (IsEmptyValue(A)) return {};
    A = AngleMod(360, A);
    if (OneBody(F))
        return " " + PlanetaryPairText(F) + "  " + ZodiacPositionToText(201, NudgeAngleForText(A));
    return " " + PlanetaryPairText(F) + "  " + AngleToText(AngleTextStyle(A), NudgeAngleForText(A));
}

// Returns null when the data cannot be loaded; DrawPlanetaryLines then still draws anchors and
// handles but searches no moments. The object is the program's shared one, so callers must not
// delete it.
TPlanetary_T* PlanetaryTimeOfFigures()
{
    TPlanetary_T& t = GlobalPlanetaryTime();
    return t.EnsureLoaded() ? &t : nullptr;
}

namespace {

// A finished figure shows handles just in edit mode, and a locked one shows none even while it is
// placed. Point 1 gets a handle for sub-kind 0 alone, since the other sub-kinds start from point
// 2.
void DrawPlanetaryHandles(TPrimitive& F, const TFigurePaint& P)
{
    if ((P.Complete && !P.EditMode) || F.Locked) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    if (F.Cycle_Kind == 0 && !IsEmptyValue(F.price_min))
        DrawFigureHandle(c, P.ChartRect, P.px(F.t_min), P.py(F.price_min), true);
    if (!IsEmptyValue(F.price_max)) DrawFigureHandle(c, P.ChartRect, P.px(F.t_max), P.py(F.price_max), true);
}

// The moments are read from F.Line_Times, because the callers have already moved them out of M.
// From M this uses the visible range and the angle A.
void DrawEventLines(TPrimitive& F, const TFigurePaint& P, const TPlanetaryMoments& M)
{
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Parallel_Line_Line);
    for (const auto& [t, y] : F.Line_Times) {
        if (t < M.VisibleFrom || t > M.VisibleTo) continue;
        // Steps that fall before point 2 are not drawn. Line times are moments, so on a bar axis
        // point 2 is converted before the comparison.
        if (F.Cycle_Kind == 3 && t < ToMoment(F, P.TimeUnit, false, F.t_max)) continue;
        const int x = P.px(ToPosition(F, P.TimeUnit, t));
        VerticalLine(P, F.Parallel_Line_Line, x);
        // Prolongs the event as a horizontal line, from its moment to the right edge, at the close
        // of the nearest bar. An event nearest to bar 1 gets none.
        if (F.Pl_Time_Lines_Prolong == 1 && F.Series) {
            const int i = F.Series->NearestTimeIndex(0, t);
            const TSingle_Time_Set* bar = std::as_const(*F.Series).Bar(i);
            if (i > 1 && bar)
                DrawClippedLine(c, P.ChartRect, F.Parallel_Line_Line, {}, x, P.py(bar->Close()),
                                P.ChartRect.Right, P.py(bar->Close()));
        }
        if (F.Pl_Time_Lines_Point_Angle == 1 || F.Pl_Time_Lines_Point_Angle == 2) {
            const std::string text =
                F.Cycle_Kind == 3 ? PlanetaryStepLabel(F, y) : PlanetaryEventLabel(F, y, M.A);
            Label(P, x, text, 0x0000FF);
        }
    }
}

} // namespace

// Sub-kind 3 is drawn in every pass except 1. The others put their lines into passes 0 and 3 and
// their handles into each pass. F is changed while painting: Line_Times is replaced whenever the
// moments are searched again, and keeps its old contents when Time is null.
void DrawPlanetaryLines(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    if (F.Cycle_Kind > 3) return;
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Cycle_Line_Style);
    const bool background = P.Pass == 0 || P.Pass == 3;
    if (F.Cycle_Kind == 3) {
        if (P.Pass == 1) return;
        if (!IsEmptyValue(F.t_max)) VerticalLine(P, F.Cycle_Line_Style, P.px(F.t_max));
        DrawPlanetaryHandles(F, P);
        // This exit stands after the handles, so the figure can still be grabbed when no moments
        // can be worked out.
        if (!Time || IsEmptyValue(F.t_max)) return;
        TPlanetaryMoments m = PlanetaryLineMoments(F, P, *Time);
        F.Line_Times = std::move(m.Moments);
        if (F.Pl_Time_Lines_Point_Angle == 1 || F.Pl_Time_Lines_Point_Angle == 2) {
            const std::string text = PlanetaryAnchorLabel(F, m.A);
            if (!text.empty()) Label(P, P.px(F.t_max), text, F.Cycle_Line_Style.Color);
        }
        DrawEventLines(F, P, m);
        return;
    }
    if (background) {
        // Setting 0 draws anchor lines and events, 1 the arrow and the angle label, 2 anchors,
        // events and arrow, 3 the arrow alone. With any other value the handles remain.
        const int wd = F.Pl_Time_Lines_What_Draw;
        const bool anchors = wd == 0 || wd == 2, arrow = wd >= 1 && wd <= 3, events = wd == 0 || wd == 2;
        if (anchors) {
            if (F.Cycle_Kind == 0 && !IsEmptyValue(F.t_min))
                VerticalLine(P, F.Cycle_Line_Style, P.px(F.t_min));
            if (!IsEmptyValue(F.t_max)) VerticalLine(P, F.Cycle_Line_Style, P.px(F.t_max));
        }
        if (arrow && !IsEmptyValue(F.price_min) && !IsEmptyValue(F.price_max))
            DrawArrowLine(c, P.ChartRect, F.Cycle_Line_Style, {P.px(F.t_min), P.py(F.price_min)},
                          {P.px(F.t_max), P.py(F.price_max)});
        if (Time && !IsEmptyValue(F.t_max) && (F.Cycle_Kind != 0 || !IsEmptyValue(F.t_min))) {
            TPlanetaryMoments m = PlanetaryLineMoments(F, P, *Time);
            F.Line_Times = std::move(m.Moments);
            // Angle D is written at point 2. The point's height takes the place that the chart's
            // bottom has in Label, both as the rectangle's lower edge and as the last argument.
            if (wd == 1 && F.Cycle_Kind == 0 && !F.Line_Times.empty() && !IsEmptyValue(m.D))
                DrawRotatedLabel(c, {P.ChartRect.Left, 1, P.ChartRect.Right, P.py(F.price_max)},
                                 P.px(F.t_max), LabelFontSize, "Arial",
                                 " " + PlanetaryPairText(F) + "  " +
                                     AngleToText(AngleTextStyle(m.D), NudgeAngleForText(m.D)),
                                 static_cast<platform::TColor>(F.Cycle_Line_Style.Color), P.py(F.price_max));
            if (events) DrawEventLines(F, P, m);
            // Point 2's line is drawn again over the events, otherwise an event line at the same
            // moment would cover it in the other style.
            if (F.Cycle_Kind == 2) VerticalLine(P, F.Cycle_Line_Style, P.px(F.t_max));
        }
    }
    // DrawEventLines has left its own line style on the canvas, so the figure's style is set again
    // for what follows.
    ApplyLineStyle(c, F.Cycle_Line_Style);
    DrawPlanetaryHandles(F, P);
    // While sub-kind 0 is being placed, a plain line joins its two points.
    if (F.Cycle_Kind == 0 && !P.Complete && !IsEmptyValue(F.price_max) && !IsEmptyValue(F.price_min))
        DrawClippedLine(c, P.ChartRect, F.Cycle_Line_Style, {}, P.px(F.t_min), P.py(F.price_min),
                        P.px(F.t_max), P.py(F.price_max));
}

// Sub-kinds 100 to 103 go to the bars figure, and of these just 100 needs the planetary data
// loaded. Numbers from 4 to 99 and above 103 draw nothing.
void DrawPlanetaryLineFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (F.Cycle_Kind <= 3)
        DrawPlanetaryLines(F, P, PlanetaryTimeOfFigures());
    else if (F.Cycle_Kind >= 100 && F.Cycle_Kind <= 103)
        DrawPlanetaryBars(F, P, F.Cycle_Kind == 100 ? PlanetaryTimeOfFigures() : nullptr);
}

} // namespace qv
