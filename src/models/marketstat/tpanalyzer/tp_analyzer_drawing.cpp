/*
 * Paints the analyzer model on the main chart, in the small swing pictures and as the distribution
 * chart, and turns mouse columns on that chart back into ratios, forecasts and zones. Values
 * become pixels through ValueToPixel, with the bottom row passed first on upright scales because
 * rows count downwards. TrackDistribution stores the forecast under the mouse in the model's
 * cursor fields, which DrawZonesOnMainChart and PaintAnalyzerView read to draw their line.
 * PaintDistribution returns its tick rectangle, the frame in which a column can be mapped back.
 * Pen, brush and font are state shared by all painting here, so helpers put back the settings that
 * later steps rely on.
 */
#include "models/marketstat/tpanalyzer/tp_analyzer_drawing.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/text/number_text.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr platform::TColor White = 0xFFFFFF;

// The product is zero or negative when V lies between the limits or on one of them, in either
// order: 5 between 10 and 0 gives -5 x 5 = -25. The empty value is rejected first, so callers may
// pass a forecast that does not exist.
bool Inside(double V, double Lo, double Hi)
{
    return V != E && (V - Lo) * (V - Hi) <= 0;
}

// The colour of the n-th mark at one place: half strength, three quarters, then full.
platform::TColor MarkColor(platform::TColor Color, int Seen)
{
    // Seen is the number of marks already drawn on the same pixel, so ratios that fall together
    // show as a stronger stripe; from the third mark on the colour no longer changes.
    const double strength = Seen <= 0 ? 50 : Seen == 1 ? 75 : 100;
    return InterpolateColor(White, Color, 0, 100, strength);
}

std::string RatioText(double R)
{
    char text[64];
    // The width of 7 pads short numbers on the left, and the blanks are removed again: 0.5 becomes
    // " 0.5000" and then "0.5000". snprintf cuts a huge number to the buffer.
    std::snprintf(text, sizeof text, "%7.4f", R);
    std::string s = text;
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// The last turning point: a circle of radius 4, red outline, yellow for a top and lime for a bottom.
void MarkTurningPoint(platform::Canvas& Canvas, int X, int Y, bool Top)
{
    // Colour numbers hold blue, green and red from the high byte down, so 0x0000FF is red and
    // 0x00FFFF yellow.
    Canvas.pen.Color = 0x0000FF;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Top ? 0x00FFFF : Lime;
    Canvas.Ellipse(X - 4, Y - 4, X + 4, Y + 4);
}

} // namespace

// --- the main chart --------------------------------------------------------------------------------

void DrawZonesOnMainChart(platform::Canvas& Canvas, const TRect& Rect, const TTPAnalyzerModel& Model,
                          const TAnalyzerChartOptions& Options, const TAnalyzerChartFrame& Frame)
{
    const auto y = [&](double V) {
        return ValueToPixel(Rect.Bottom, Rect.Top, Frame.PriceLo, Frame.PriceHi, V);
    };
    const auto x = [&](double T) {
        return ValueToPixel(Rect.Left, Rect.Right, Frame.TLeft, Frame.TRight, T);
    };
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    for (std::size_t k = 0; k < Model.Zones.size(); ++k) {
        const TLine_Type& z = Model.Zones[k];
        // The colour follows the turning point stored in the zone when it was made, not the
        // model's present one: after a top the zone forecasts a bottom.
        const platform::TColor c = z.LastTopBottom == 1 ? BottomColor : TopColor;
        int a = 0, b = 0; // the band's two edges: rows for a price zone, columns for a time zone
        const bool time = z.Def.Kind == 2;
        if (time) {
            if (!Inside(z.Time1, Frame.TLeft, Frame.TRight) && !Inside(z.Time2, Frame.TLeft, Frame.TRight))
                continue;
            // One end may lie beyond the visible period, so the band is cut at the plot's edge.
            a = std::clamp(x(z.Time1), Rect.Left, Rect.Right);
            b = std::clamp(x(z.Time2), Rect.Left, Rect.Right);
        } else {
            // Skips this zone rather than leaving the loop, because time zones can still be drawn
            // without a price range.
            if (!Frame.HasPriceRange()) continue;
            a = y(z.Value1);
            b = y(z.Value2);
        }
        // Value1 is the lower price and so has the larger row; after the swap a is the upper edge
        // and size is not negative.
        if (a > b) std::swap(a, b);
        const int size = b - a;
        const bool selected = static_cast<int>(k) == Options.SelectedZone;
        Canvas.pen.Color = selected ? Lime : c;
        // A band of 1 or 2 pixels is filled without an outline, so the selection colour has to go
        // into the brush; from 3 pixels on the lime outline shows it.
        Canvas.brush.Color = selected && size < 3 ? Lime : c;
        const TRect band = time ? TRect{a, Rect.Top, b, Rect.Bottom} : TRect{Rect.Left, a, Rect.Right, b};
        // Three forms by thickness: from 3 pixels a hatched box, at 1 or 2 a solid fill, and at 0
        // a single line, since a fill of no height or width would leave no trace of the zone.
        if (size >= 3) {
            Canvas.brush.Style = platform::BrushStyle::DiagCross;
            Canvas.Rectangle(band.Left, band.Top, band.Right, band.Bottom);
        } else if (size >= 1) {
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.FillRect(band.Left, band.Top, band.Right, band.Bottom);
        } else {
            Canvas.MoveTo(band.Left, band.Top);
            Canvas.LineTo(time ? band.Left : band.Right, time ? band.Bottom : band.Top);
        }
        // The hatch must not carry over into later fills on the same canvas.
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }
    // The forecast under the mouse on the distribution chart.
    if (Options.Main && Options.WindowVisible && Frame.HasPriceRange()) {
        Canvas.pen.Color = Teal;
        Canvas.pen.Width = 1;
        // TrackDistribution fills one of the two cursor fields and empties the other, so a price
        // forecast gives a horizontal line and a time forecast a vertical one.
        if (Model.CursorPrice != E && Inside(Model.CursorPrice, Frame.PriceLo, Frame.PriceHi)) {
            Canvas.MoveTo(Rect.Left, y(Model.CursorPrice));
            Canvas.LineTo(Rect.Right, y(Model.CursorPrice));
        }
        if (Model.CursorTime != E && Inside(Model.CursorTime, Frame.TLeft, Frame.TRight)) {
            Canvas.MoveTo(x(Model.CursorTime), Rect.Top);
            Canvas.LineTo(x(Model.CursorTime), Rect.Bottom);
        }
    }
}

// Time forecasts lie along the horizontal axis and need no strip at the side, hence 0. Otherwise
// the sample text serves as a measure of width, limited to a tenth of the chart: at 800 pixels the
// strip gets at most 80. The canvas font is changed by the measurement.
int ProfileStripWidth(platform::Canvas& Canvas, int Width, bool ViewProfile, bool TimeKind)
{
    if (!ViewProfile || TimeKind) return 0;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(10);
    return std::min(Canvas.TextWidth("WYWTYUHFDSSF"), Width / 10);
}

void DrawProfileOnMainChart(platform::Canvas& Canvas, const TRect& Strip, bool BarAxis, int Number,
                            const TRect& Plot, const TTPAnalyzerModel& Model,
                            const TAnalyzerChartOptions& Options, const TAnalyzerChartFrame& Frame)
{
    if (!Options.ViewProfile) return;
    const bool time = Model.IsTimeKind();
    const platform::TColor forecast = Model.TPList.ForecastColor(Teal);
    const platform::TColor lastColor = Model.TPList.LastTPColor(Teal);
    const double lo = Frame.PriceLo, hi = Frame.PriceHi;
    const auto y = [&](double V) { return ValueToPixel(Strip.Bottom, Strip.Top, lo, hi, V); };
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    if (!time) {
        Canvas.brush.Color = InterpolateColor(White, forecast, 0, 100, 10);
        Canvas.FillRect(Strip.Left, Strip.Top, Strip.Right, Strip.Bottom);
        Canvas.pen.Color = Teal;
        Canvas.pen.Width = 1;
        // A clear brush makes Rectangle draw the frame alone and leaves the pale fill beneath it
        // standing.
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.Rectangle(Strip.Left, Strip.Top, Strip.Right, Strip.Bottom);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(9);
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Bold = false;
    // Where the strip carries a price scale, that takes the left 30 percent: of 80 pixels, 24 go
    // to the scale and 56 to the profile.
    const int scaleRight = Strip.Left + (Strip.Right - Strip.Left) * 30 / 100;
    int profileLeft = Strip.Left;
    if (!time && Frame.HasPriceRange()) {
        // The chart with Number 0 gets the scale in its strip; other charts get a separating line
        // and use the full width for the profile.
        if (Number == 0) {
            DrawPriceScale(Canvas, TRect{Strip.Left, Strip.Top, scaleRight, Strip.Bottom}, 1, lo, hi, "");
            profileLeft = scaleRight;
        } else {
            Canvas.pen.Color = Teal;
            Canvas.MoveTo(Strip.Left, Strip.Top);
            Canvas.LineTo(Strip.Left, Strip.Bottom);
        }
    }
    const int profileRight = Strip.Right;

    // The profile.
    if (!time && Frame.HasPriceRange()) {
        // A forecast must be visible on the chart and also lie in the profile's own value range.
        // The second test drops ratios that the trimming left out, because the sample still holds
        // them.
        const auto inBoth = [&](double V) {
            return Inside(V, lo, hi) && Inside(V, Model.ValueMin, Model.ValueMax);
        };
        if (Options.DrawAs == 0 || Options.DrawAs == 3) {
            const int fieldRight = std::min(profileRight, profileLeft + 35);
            // 1e10 means Recalculate computed no indicator range, and LeadMin < LeadMax rules out
            // a range without width or without any value. The mapping lx and the clamp further
            // down depend on this flag.
            const bool lead = Options.DrawAs == 3 && Model.LeadMin != 1e10 && Model.LeadMin < Model.LeadMax;
            const auto lx = [&](double V) {
                return ValueToPixel(profileLeft, fieldRight, Model.LeadMin, Model.LeadMax, V);
            };
            // Stripes start at zero when the range spans it, so that negative values point left
            // and positive ones right: -20 to 60 starts at 0, while 30 to 70 starts at 30.
            const double base = Model.LeadMin <= 0 && Model.LeadMax >= 0 ? 0.0 : Model.LeadMin;
            std::map<int, int> seen;
            const TOrvuDoubleList& ratios = Model.Sample.Ratios;
            for (int k = 0; k < ratios.Count(); ++k) {
                const double v = Model.Forecast(ratios.GetItem(k));
                if (!inBoth(v)) continue;
                const int row = y(v);
                // The map creates a missing row with 0, and the increment afterwards hands
                // MarkColor the number of earlier marks on that row.
                Canvas.pen.Color = MarkColor(forecast, seen[row]++);
                Canvas.pen.Width = 1;
                if (Options.DrawAs == 0) {
                    Canvas.MoveTo(profileLeft, row);
                    Canvas.LineTo(fieldRight, row);
                } else if (lead && Frame.History && k < Model.Sample.BarIndices.Count()) {
                    // Item k of BarIndices is the bar that belongs to ratio k. Without a bar or a
                    // value there is nothing to measure, and the stripe is left out.
                    const TSingle_Time_Set* bar = Frame.History->Bar(Model.Sample.BarIndices.GetItem(k));
                    const double value = bar ? bar->GetValue(Options.LeadKind) : E;
                    if (value == E) continue;
                    Canvas.MoveTo(lx(base), row);
                    Canvas.LineTo(lx(value), row);
                }
            }
            if (lead && Frame.History) {
                if (Model.LeadMin <= 0 && Model.LeadMax >= 0) {
                    Canvas.pen.Color = Teal;
                    Canvas.pen.Style = platform::PenStyle::DashDot;
                    Canvas.MoveTo(lx(0), Strip.Top);
                    Canvas.LineTo(lx(0), Strip.Bottom);
                    Canvas.pen.Style = platform::PenStyle::Solid;
                }
                // Bars are numbered from 1, so Count() is the last bar and not one past it.
                const TSingle_Time_Set* last = Frame.History->Bar(Frame.History->Count());
                const double value = last ? last->GetValue(Options.LeadKind) : E;
                if (value != E) {
                    // The range comes from the bars of the sample, and the last bar may lie
                    // outside it; clamping keeps its red line within the stripe field.
                    const int x = lx(std::clamp(value, Model.LeadMin, Model.LeadMax));
                    Canvas.pen.Color = 0x0000FF;
                    Canvas.MoveTo(x, Strip.Top);
                    Canvas.LineTo(x, Strip.Bottom);
                }
            }
        } else {
            const auto dx = [&](double D) {
                return ValueToPixel(profileLeft, profileRight, Model.DensityMin, Model.DensityMax, D);
            };
            if (Options.DrawAs == 1) {
                Canvas.pen.Color = forecast;
                Canvas.pen.Width = 1;
                std::vector<QPoint> line;
                for (int k = 0; k < Model.Profile.Count(); ++k) {
                    const TDoubleAndDouble& p = Model.Profile.GetItem(k);
                    // The curve stands on its side: density runs to the right and the forecast
                    // value upwards. Points of density 0 are left out, and the line then joins the
                    // neighbours on both sides.
                    if (p.Y != 0 && inBoth(p.X)) line.emplace_back(dx(p.Y), y(p.X));
                }
                if (line.size() > 1) Canvas.Polyline(line);
            } else {
                // Each pair of neighbouring points becomes one filled row block, so the loop
                // starts at 1. The mean density of the two picks a colour from blue at the lowest
                // to red at the highest.
                for (int k = 1; k < Model.Profile.Count(); ++k) {
                    const TDoubleAndDouble &a = Model.Profile.GetItem(k - 1), &b = Model.Profile.GetItem(k);
                    if (a.Y == 0 || b.Y == 0 || !inBoth(a.X) || !inBoth(b.X)) continue;
                    Canvas.brush.Color = InterpolateColor(0xFF0000, 0x0000FF, Model.DensityMin,
                                                          Model.DensityMax, (a.Y + b.Y) / 2);
                    const int y1 = y(a.X), y2 = y(b.X);
                    // The rows are ordered because the forecast may fall from point to point. The
                    // extra 1 lets two points on the same row still paint one pixel row.
                    Canvas.FillRect(profileLeft, std::min(y1, y2), profileRight, std::max(y1, y2) + 1);
                }
            }
        }
    }

    // "Top" / "Bottom" and the swing height under the strip.
    if (!time) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(9);
        // One height measured from a fixed text serves both boxes, so the second sits right under
        // the first whatever the two texts are.
        const int h = Canvas.TextHeight("TOPBOTTOM") + 5;
        const auto box = [&](int Top, const std::string& Text) {
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.brush.Color = forecast;
            Canvas.FillRect(Strip.Left, Top, Strip.Right, Top + h);
            Canvas.font.Color = 0x00FFFF;
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.TextOut((Strip.Left + Strip.Right - Canvas.TextWidth(Text)) / 2, Top + 2, Text);
            Canvas.brush.Style = platform::BrushStyle::Solid;
        };
        // The box names the expected turning point, the opposite of the last one.
        box(Strip.Bottom, Model.TPList.LastTopBottom == 1 ? "Bottom" : "Top");
        box(Strip.Bottom + h, Options.SwingText);
        Canvas.font.Color = platform::clBlack;
    }

    // The last turning point and the current swing.
    const TTurnPoint_Info_List& tp = Model.TPList;
    const bool barAxis = BarAxis;
    const auto px = [&](const TTurnPoint_Info& P) {
        // On a bar axis the spacing follows bar numbers and not time, so the point is placed by
        // its BarIndex between the first and last bar shown; otherwise its moment is used.
        return barAxis ? ValueToPixel(Plot.Left, Plot.Right, Frame.FirstBar, Frame.LastBar, P.BarIndex)
                       : ValueToPixel(Plot.Left, Plot.Right, Frame.TLeft, Frame.TRight, P.Time);
    };
    const auto py = [&](double V) { return ValueToPixel(Plot.Bottom, Plot.Top, lo, hi, V); };
    // Needs a finished turning point and a present value to run to. The arrow in the strip then
    // shows the current swing in prices and does not depend on whether the point's date is in
    // view.
    if (Options.PointLastTP && tp.Count() >= 2 && tp.LastValue != E && Frame.HasPriceRange()) {
        const TTurnPoint_Info& last = tp.GetItem(tp.Count() - 1);
        if (Inside(last.Price, lo, hi) && Inside(tp.LastValue, lo, hi)) {
            // Equal rows would give an arrow without length or direction.
            if (!time && py(last.Price) != py(tp.LastValue)) {
                const int x = Strip.Left + 5;
                Canvas.pen.Color = forecast;
                Canvas.pen.Width = 1;
                DrawArrow(Canvas, x, py(last.Price), x, py(tp.LastValue), -15, 12);
                Canvas.pen.Width = 3;
                // Drawn after the arrow so that the thick body, fading from the last point's
                // colour to the forecast colour, lies over the thin shaft.
                DrawGradientLine(Canvas, QPoint(x, py(last.Price)), QPoint(x, py(tp.LastValue)), lastColor,
                                 forecast, 50);
                Canvas.pen.Width = 1;
            }
            // Unlike the strip arrow, the circle and its label sit on the plot and need the
            // point's moment to be visible.
            if (Inside(last.Time, Frame.TLeft, Frame.TRight)) {
                const int x = px(last), yy = py(last.Price);
                Canvas.pen.Color = forecast;
                Canvas.pen.Width = 1;
                Canvas.pen.Style = platform::PenStyle::DashDot;
                Canvas.MoveTo(x, yy);
                Canvas.LineTo(Strip.Left + 5, yy);
                Canvas.pen.Style = platform::PenStyle::Solid;
                const bool top = last.TopBottom == 1;
                MarkTurningPoint(Canvas, x, yy, top);
                if (Frame.History) {
                    std::string text = FloatToShortText(last.Price) + " on " +
                                       Frame.History->DateTimeText(0, false, last.Time, false, false, 0);
                    text = text.substr(0, 36);
                    Canvas.font.Name = "Arial";
                    Canvas.font.SetSize(8);
                    Canvas.font.Bold = true;
                    Canvas.font.Color = lastColor;
                    Canvas.brush.Style = platform::BrushStyle::Clear;
                    const int th = Canvas.TextHeight(text);
                    int ty = top ? yy - 1 - th : yy + 1;
                    // The text goes above a top and below a bottom, then is pushed back inside the
                    // plot. The inner max matters for a plot lower than the text: std::clamp
                    // requires that its upper limit is not below its lower one.
                    ty = std::clamp(ty, Plot.Top, std::max(Plot.Top, Plot.Bottom - th));
                    Canvas.TextOut(x - 2 - Canvas.TextWidth(text), ty, text);
                    Canvas.brush.Style = platform::BrushStyle::Solid;
                    // Bold and the colour are put back because the font belongs to the canvas.
                    Canvas.font.Bold = false;
                    Canvas.font.Color = platform::clBlack;
                }
            }
        }
    }

    // The zigzag over the bars, clipped at the plot's left and right edges.
    if (Options.Zigzag && Frame.HasPriceRange()) {
        Canvas.pen.Color = forecast;
        Canvas.pen.Width = 1;
        const auto visible = [&](const TTurnPoint_Info& P) {
            return Inside(P.Time, Frame.TLeft, Frame.TRight) && Inside(P.Price, lo, hi);
        };
        for (int k = 1; k < tp.Count(); ++k) {
            const TTurnPoint_Info &a = tp.GetItem(k - 1), &b = tp.GetItem(k);
            // A swing is drawn as soon as one of its ends is in view; the part beyond the left or
            // right edge is cut below.
            if (!visible(a) && !visible(b)) continue;
            double x1 = px(a), y1 = py(a.Price), x2 = px(b), y2 = py(b.Price);
            // Moves an end beyond the left or right edge along the line onto that edge. From (-50,
            // 100) to (50, 200) with the edge at 0: Y = 100 + 100 x 50 / 100 = 150. The test OX !=
            // X avoids dividing by zero on an upright line.
            const auto clip = [&](double& X, double& Y, double OX, double OY) {
                const double edge = X < Plot.Left ? Plot.Left : X > Plot.Right ? Plot.Right : X;
                if (edge != X && OX != X) {
                    Y = Y + (OY - Y) * (edge - X) / (OX - X);
                    X = edge;
                }
            };
            clip(x1, y1, x2, y2);
            // The second call uses the first end as already moved. That end still lies on the same
            // line, so the slope is unchanged.
            clip(x2, y2, x1, y1);
            // The ends stay doubles until here, so rounding does not tilt a clipped line.
            Canvas.MoveTo(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
            Canvas.LineTo(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
        }
    }
}

// --- the window's smaller pictures -----------------------------------------------------------------

namespace {

constexpr std::size_t CloseSlot = 3;

// The date of the last turning point beside it: ending 2 pixels left of it, above a top and below a
// bottom, inside the plot's height.
void LabelTurningPoint(platform::Canvas& Canvas, const std::string& Text, int X, int Y, bool Top,
                       platform::TColor Color, const TRect& Plot)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Bold = true;
    Canvas.font.Color = Color;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    const int h = Canvas.TextHeight(Text);
    // The upper limit is kept from falling below Plot.Top, as std::clamp needs ordered limits even
    // when the plot is lower than the text.
    const int y = std::clamp(Top ? Y - 1 - h : Y + 1, Plot.Top, std::max(Plot.Top, Plot.Bottom - h));
    Canvas.TextOut(X - 2 - Canvas.TextWidth(Text), y, Text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.font.Bold = false;
    Canvas.font.Color = platform::clBlack;
}

} // namespace

// Paints the most recent swings with their bars and shows with arrows what Def measures: in the
// last point's colour the finished swing or level, in the forecast colour the same measure on the
// swing still running. It sets LastSwingsShown on each call, also when it returns early for want
// of points, bars or a price range.
void PaintLastSwings(const TTurnPoint_Info_List& List, TTime_Set& History, platform::Canvas& Canvas,
                     const TProportion_Def& Def, const TRect& Rect)
{
    const int n = List.Count();
    const bool lastTop = n > 0 && List.GetItem(n - 1).TopBottom == 1;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = lastTop ? platform::RGBColor(221, 221, 255) : platform::RGBColor(255, 221, 221);
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // Terms are offsets back from the last turning point. One swing more than the farthest term is
    // shown, and never fewer than 3: a farthest term of -4 gives 5 swings, so the picture starts
    // one point before the one measured.
    LastSwingsShown = Def.Kind == 1 ? std::max(3, std::abs(Def.LevelTerm) + 1)
                                    : std::max({3, std::abs(Def.Term1) + 1, std::abs(Def.Term2) + 1});
    const int first = std::max(0, n - 1 - LastSwingsShown);
    // Two turning points and one bar are the least that can be drawn. An empty list ends here too:
    // first is 0 and -1 - 0 is below 1.
    if (n - 1 - first < 1 || History.Count() < 1) return;
    const TRect plot{Rect.Left + 3, Rect.Top + 4, Rect.Right - 7, Rect.Bottom - 21};
    const double t1 = List.GetItem(first).Time, t2 = History.Bar(History.Count())->Time;
    if (!(t2 > t1)) return;
    // Has to stand before CalcRangesInPeriod, which rewrites the visible ranges in the History the
    // caller passed; it lives until the painting ends, whichever return is taken.
    const TVisibleRangesKeeper keep(History);
    History.CalcRangesInPeriod(false, t1, t2, 10000.0);
    const double lo = History.VisibleMin[CloseSlot], hi = History.VisibleMax[CloseSlot];
    // A flat or missing price range gives no scale for y.
    if (!(hi > lo)) return;
    PaintBars(History, Canvas, plot, TRect{}, History.SlotColor[CloseSlot], History.SlotColor2[CloseSlot], t1,
              t2, 0, 10000.0, ProgramChartLook());
    const auto x = [&](double T) { return ValueToPixel(plot.Left, plot.Right, t1, t2, T); };
    const auto y = [&](double P) { return ValueToPixel(plot.Bottom, plot.Top, lo, hi, P); };
    const auto at = [&](int K) { return QPoint(x(List.GetItem(K).Time), y(List.GetItem(K).Price)); };

    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::RGBColor(0, 128, 0);
    std::vector<QPoint> zig;
    for (int k = first; k < n; ++k)
        zig.push_back(at(k));
    Canvas.Polyline(zig);

    const int L = n - 1;
    const TTurnPoint_Info& last = List.GetItem(L);
    const platform::TColor lastColor = List.LastTPColor(Teal), forecast = List.ForecastColor(Teal);
    const bool hasValue = List.LastValue != E;
    const int xEnd = x(t2);
    const auto arrow = [&](QPoint From, QPoint To, double Head) {
        DrawArrow(Canvas, From.x(), From.y(), To.x(), To.y(), Head, 12);
    };
    if (Def.Kind == 1) {
        // L is the last point's index and LevelTerm an offset from it: with 12 points L is 11, and
        // -2 means item 9. A negative index means the history has too few turning points.
        const int a = L + Def.LevelTerm;
        if (a < 0) return;
        Canvas.pen.Width = 3;
        Canvas.pen.Color = lastColor;
        // A price level is measured from zero and not from another point, so its arrow rises from
        // the picture's bottom edge to the point.
        arrow(QPoint(at(a).x(), Rect.Bottom), at(a), 0.21);
        if (hasValue) {
            Canvas.pen.Color = forecast;
            arrow(QPoint(xEnd, Rect.Bottom), QPoint(xEnd, y(List.LastValue)), 0.21);
            Canvas.pen.Width = 1;
            Canvas.pen.Color = Teal;
            Canvas.MoveTo(at(L).x(), at(L).y());
            Canvas.LineTo(xEnd, y(List.LastValue));
        }
    } else {
        const int a = L + Def.Term1, b = L + Def.Term2;
        // Both points of the measured swing must exist in the list before their items are read.
        if (a < 0 || b < 0 || a >= n || b >= n) return;
        const TTurnPoint_Info &pa = List.GetItem(a), &pb = List.GetItem(b);
        Canvas.pen.Color = lastColor;
        Canvas.pen.Width = 2;
        Canvas.MoveTo(at(a).x(), at(a).y());
        Canvas.LineTo(at(b).x(), at(b).y());
        Canvas.pen.Width = 3;
        // Kind 2 compares durations, so its arrow lies flat at the height of point a and runs from
        // b's moment to a's. The other kinds compare price moves and get an upright arrow at a's
        // moment from b's price to a's.
        if (Def.Kind == 2)
            arrow(QPoint(x(pb.Time), y(pa.Price)), QPoint(x(pa.Time), y(pa.Price)), 0.57);
        else
            arrow(QPoint(x(pa.Time), y(pb.Price)), QPoint(x(pa.Time), y(pa.Price)), 0.57);
        // The running swing goes from the last turning point to LastValue at the last bar's
        // column, with its arrow along the same axis as the one above.
        if (hasValue) {
            Canvas.pen.Color = forecast;
            Canvas.pen.Width = 2;
            Canvas.MoveTo(at(L).x(), at(L).y());
            Canvas.LineTo(xEnd, y(List.LastValue));
            Canvas.pen.Width = 3;
            if (Def.Kind == 2)
                arrow(QPoint(x(last.Time), y(List.LastValue)), QPoint(xEnd, y(List.LastValue)), 0.57);
            else
                arrow(QPoint(xEnd, y(last.Price)), QPoint(xEnd, y(List.LastValue)), 0.57);
        }
    }
    Canvas.pen.Width = 1;
    if (hasValue) {
        // Marked last so that the circle and the date lie over the zigzag and the arrows.
        MarkTurningPoint(Canvas, at(L).x(), at(L).y(), last.TopBottom == 1);
        LabelTurningPoint(Canvas, History.DateTimeText(0, false, last.Time, false, false, 0), at(L).x(),
                          at(L).y(), last.TopBottom == 1, lastColor, plot);
    }
}

// Paints the last ViewLast bars with a price scale, the last turning point and the price forecast
// under the mouse. It returns after clearing the background when there are no bars or the period
// or price range has no width.
void PaintAnalyzerView(platform::Canvas& Canvas, const TRect& Rect, const TTPAnalyzerModel& Model,
                       TTime_Set& History, int ViewLast)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = White;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const int n = History.Count();
    if (n < 1) return;
    TRect scale, bars;
    // The layout is given on a grid of 1 to 100 and mapped onto Rect: the scale takes columns 1 to
    // 20 and the bars 20 to 100.
    MapRect(TRect{1, 1, 100, 100}, TRect{1, 4, 20, 97}, Rect, scale);
    MapRect(TRect{1, 1, 100, 100}, TRect{20, 4, 100, 97}, Rect, bars);
    // Bars count from 1, so a ViewLast beyond the history starts at the first bar.
    const double t1 = History.Bar(std::max(1, n - ViewLast))->Time, tl = History.Bar(n)->Time;
    // Adds a quarter of the shown period as free room on the right: from 100 to 180 the axis runs
    // on to 200.
    const double t2 = tl + (tl - t1) / 4;
    if (!(t2 > t1)) return;
    const TVisibleRangesKeeper keep(History);
    History.CalcRangesInPeriod(false, t1, t2, 10000.0);
    double lo = History.VisibleMin[CloseSlot], hi = History.VisibleMax[CloseSlot];
    // The forecast may lie outside the prices shown; widening the range first keeps its line in
    // the picture.
    if (Model.CursorPrice != E) {
        lo = std::min(lo, Model.CursorPrice);
        hi = std::max(hi, Model.CursorPrice);
    }
    if (!(hi > lo)) return;
    // Slots 0 to 3 get the same widened range before PaintBars runs, so that the bars agree with
    // the forecast line and the price scale, which use lo and hi.
    for (std::size_t k = 0; k <= CloseSlot; ++k)
        History.VisibleMin[k] = lo, History.VisibleMax[k] = hi;
    PaintBars(History, Canvas, bars, TRect{}, History.SlotColor[CloseSlot], History.SlotColor2[CloseSlot], t1,
              t2, 0, 10000.0, ProgramChartLook());
    const auto x = [&](double T) { return ValueToPixel(bars.Left, bars.Right, t1, t2, T); };
    const auto y = [&](double P) { return ValueToPixel(bars.Bottom, bars.Top, lo, hi, P); };
    const TTurnPoint_Info_List& tp = Model.TPList;
    if (Model.CursorPrice != E && Inside(Model.CursorPrice, lo, hi)) {
        const int cy = y(Model.CursorPrice);
        Canvas.pen.Style = platform::PenStyle::Solid;
        Canvas.pen.Width = 1;
        Canvas.pen.Color = tp.LastTopBottom == 1 ? 0xFF0000 : 0x0000FF;
        Canvas.MoveTo(bars.Left, cy);
        Canvas.LineTo(bars.Right, cy);
        const std::string text = FloatToShortText(Model.CursorPrice);
        Canvas.font.Bold = true;
        Canvas.font.Color = tp.ForecastColor(Teal);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        // The price stands above its line, but within 50 pixels of the top edge it moves below so
        // that it is not cut off.
        Canvas.TextOut(Rect.Left + 5, cy - Rect.Top < 51 ? cy + 1 : cy - 1 - Canvas.TextHeight(text), text);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.font.Bold = false;
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.font.Color = platform::clBlack;
    DrawPriceScale(Canvas, scale, 1, lo, hi, "");
    if (tp.LastValue != E && tp.Count() > 0) {
        const TTurnPoint_Info& last = tp.GetItem(tp.Count() - 1);
        if (Inside(last.Time, t1, t2))
            MarkTurningPoint(Canvas, x(last.Time), y(last.Price), last.TopBottom == 1);
    }
}

// --- the distribution chart ------------------------------------------------------------------------

void DistributionScaleRange(const TTPAnalyzerModel& Model, int Scale, double& Lo, double& Hi)
{
    // Scale 0 is the axis of ratios, any other number the axis of forecast values. Painting and
    // ZoneOfDrag both take their limits here, so a dragged column means what the picture shows.
    Lo = Scale == 0 ? Model.RatioMin : Model.ValueMin;
    Hi = Scale == 0 ? Model.RatioMax : Model.ValueMax;
}

// Paints background, ticks, density, ratio lines, zones and scale in that order, later ones over
// earlier ones. The returned rectangle is the tick area; without enough ratios it is empty, and
// ZoneOfDrag then gives no zone.
TRect PaintDistribution(platform::Canvas& Canvas, const TRect& Client, const TTPAnalyzerModel& Model,
                        const TDistributionOptions& Options)
{
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    if (!Model.HasInfo()) {
        Canvas.brush.Color = 0xC0C0C0;
        Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(11);
        Canvas.font.Color = 0x0000FF;
        DrawTextLinesCentered(Canvas, Client, NoInfoText, 1, 0x0000FF);
        Canvas.font.Color = platform::clBlack;
        return TRect{};
    }
    Canvas.brush.Color = White;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    // An empty title is measured with a stand-by text so that the yellow bar keeps a height.
    const int titleH = Canvas.TextHeight(Options.OrderText.empty() ? "Yy" : Options.OrderText);
    Canvas.brush.Color = 0x00FFFF;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Top + titleH);
    const TRect area{Client.Left, Client.Top + titleH + 1, Client.Right, Client.Bottom};
    TRect density, ticks, axis;
    // With the histogram the curve takes the upper part, down to 55 of 100, and the ticks the rows
    // from 55 to 70; without it the ticks have everything above the axis.
    if (Options.Histogram) {
        MapRect(TRect{1, 1, 100, 100}, TRect{2, 2, 99, 55}, area, density);
        MapRect(TRect{1, 1, 100, 100}, TRect{2, 55, 99, 70}, area, ticks);
    } else {
        MapRect(TRect{1, 1, 100, 100}, TRect{2, 2, 99, 70}, area, ticks);
    }
    MapRect(TRect{1, 1, 100, 100}, TRect{2, 70, 99, 100}, area, axis);

    double lo = 0, hi = 0;
    DistributionScaleRange(Model, Options.Scale, lo, hi);
    const auto x = [&](double V) { return ValueToPixel(ticks.Left, ticks.Right, lo, hi, V); };
    const platform::TColor forecast = Model.TPList.ForecastColor(Teal);

    // Ticks.
    std::map<int, int> seen;
    const TOrvuDoubleList& ratios = Model.Sample.Ratios;
    for (int k = 0; k < ratios.Count(); ++k) {
        const double r = ratios.GetItem(k);
        // On the value scale each ratio is placed at its forecast. Ratios that were trimmed or
        // have no forecast fail the test below.
        const double v = Options.Scale == 0 ? r : Model.Forecast(r);
        if (!Inside(v, lo, hi)) continue;
        const int col = x(v);
        Canvas.pen.Color = MarkColor(forecast, seen[col]++);
        Canvas.MoveTo(col, ticks.Bottom);
        // Without the curve the ticks have a fixed length of 70 pixels from the bottom, otherwise
        // they fill their narrow band.
        Canvas.LineTo(col, Options.Histogram ? ticks.Top + 2 : ticks.Bottom - 70);
    }

    // Density.
    const int n = Model.Profile.Count();
    if (Options.Histogram && n > 0) {
        Canvas.pen.Color = Teal;
        Canvas.pen.Width = 2;
        // When the forecast falls as the ratio rises, running counts would drop from left to right
        // on the value axis. With values from 60 down to 40 and counts from 0 to 100, value 40 on
        // the left has the count 100; drawn upside down it sits at the bottom and the curve climbs
        // to the right.
        const bool flip = Options.Scale != 0 && n > 1 &&
                          Model.Profile.GetItem(n - 1).X < Model.Profile.GetItem(0).X && Options.Cumulative;
        std::vector<QPoint> line;
        for (int b = 0; b < n; ++b) {
            const TDoubleAndDouble& p = Model.Profile.GetItem(b);
            // Profile stores forecasts but no ratios. Recalculate spaced its points evenly from
            // RatioMin to RatioMax, so on the ratio scale the index alone gives the column.
            const int px = Options.Scale == 0 ? ValueToPixel(density.Left, density.Right, 0, n - 1, b)
                                              : ValueToPixel(density.Left, density.Right, lo, hi, p.X);
            if (Options.Scale != 0 && !Inside(p.X, lo, hi)) continue;
            const int py =
                flip ? ValueToPixel(density.Top, density.Bottom, Model.DensityMin, Model.DensityMax, p.Y)
                     : ValueToPixel(density.Bottom, density.Top, Model.DensityMin, Model.DensityMax, p.Y);
            line.emplace_back(px, py);
        }
        if (line.size() > 1) Canvas.Polyline(line);
        Canvas.pen.Width = 1;
    }

    // "Fib" lines at the standard ratios and their negatives.
    if (Options.Fib && Options.Ratios) {
        Canvas.pen.Color = Options.FibColor;
        Canvas.pen.Width = 1;
        const TRect span = Options.Histogram ? density : ticks;
        for (const TStandardRatio& s : *Options.Ratios) {
            if (s.Value == EmptyRatioSlot || !s.Enabled) continue;
            // Each ratio is drawn with both signs, as the distribution may reach below zero; those
            // outside the axis are skipped.
            for (const double r : {s.Value, -s.Value}) {
                const double v = Options.Scale == 0 ? r : Model.Forecast(r);
                if (!Inside(v, lo, hi)) continue;
                Canvas.MoveTo(x(v), span.Bottom);
                Canvas.LineTo(x(v), span.Top);
            }
        }
    }

    // The zones of the kind in force on the axis strip, then the scale.
    const bool timeScale = Model.IsTimeKind() && Options.Scale != 0;
    TOrvuDoubleAndDoubleList intervals;
    for (const TLine_Type& z : Model.Zones) {
        // Zones of another kind hold ratios and values of a different measure and have no place on
        // this axis.
        if (z.Def.Kind != Model.Def.Kind) continue;
        if (timeScale)
            intervals.Add(z.Time1, z.Time2, 0);
        else if (z.Def.Kind != 2)
            intervals.Add(Options.Scale == 0 ? z.Ratio1 : z.Value1, Options.Scale == 0 ? z.Ratio2 : z.Value2,
                          0);
    }
    Canvas.brush.Color = 0xC0C0C0;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Color = 0xC0C0C0;
    // The grey intervals go first so that the scale's lines and numbers stay readable over them.
    DrawIntervals(intervals, Canvas, axis, lo, hi);
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Color = White;
    // Moments need the history for their dates; without it the axis falls back to plain numbers.
    if (timeScale && Options.History)
        DrawTimeScale(*Options.History, Canvas, axis, lo, hi, nullptr, {}, ProgramChartLook());
    else
        DrawValueScale(Canvas, axis, "", lo, hi, 0);

    // Texts.
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // The number counts the ratios within the range, not the whole sample that a zone's percentage
    // refers to.
    const std::string size = "Sample Size=" + std::to_string(Model.InRangeCount);
    Canvas.TextOut(Client.Left + 1, axis.Bottom - 1 - Canvas.TextHeight(size), size);
    const std::string title = "Distribution for " + Options.OrderText;
    Canvas.TextOut(Client.Left + (axis.Right - axis.Left - Canvas.TextWidth(title)) / 2, Client.Top, title);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    return ticks;
}

std::string TrackDistribution(TTPAnalyzerModel& Model, const TRect& Tick, int X, int Scale,
                              const TTime_Set& History)
{
    // Without a ratio range the cursor fields keep their former values and the text is empty.
    if (!(Model.RatioMin < Model.RatioMax)) return "";
    double r = E, v = E;
    if (Scale == 0) {
        // The reverse of the tick mapping: for ratios 0.5 to 1.5 and ticks from 10 to 210, column
        // 110 gives 0.5 + 100 x 1 / 200 = 1.0. X is not limited to the tick area, so a column
        // beside it runs past the range. The max keeps an empty rectangle from dividing by zero.
        r = Model.RatioMin +
            (X - Tick.Left) * (Model.RatioMax - Model.RatioMin) / std::max(1, Tick.Right - Tick.Left);
        v = Model.Forecast(r);
    } else {
        v = Model.ValueMin +
            (X - Tick.Left) * (Model.ValueMax - Model.ValueMin) / std::max(1, Tick.Right - Tick.Left);
        r = Model.RatioOf(v);
    }
    // Both fields are emptied first so that a change between price and time leaves no old line on
    // the charts. A forecast that does not exist stores the empty value, and no line appears.
    Model.CursorPrice = Model.CursorTime = E;
    (Model.IsTimeKind() ? Model.CursorTime : Model.CursorPrice) = v;
    std::string text;
    // On the value scale a proportion may have no ratio for the value; the text then starts with
    // the price or date.
    if (Scale == 0 || r != E) text = "Ratio=" + RatioText(r) + "  ";
    if (v != E) {
        const bool nextTop = Model.TPList.LastTopBottom != 1;
        const std::string side = nextTop ? "  TOP" : "  BOTTOM";
        if (Model.IsTimeKind())
            text += side + " TP data=" + History.DateTimeText(0, false, v, false, false, 0);
        else
            text += side + " Price=" + FloatToShortText(v);
    }
    return text;
}

std::optional<TLine_Type> ZoneOfDrag(const TTPAnalyzerModel& Model, const TRect& Tick, int X1, int X2,
                                     int Scale)
{
    // A movement below 3 pixels counts as a click and marks nothing. The second test also keeps
    // the division below from meeting a width of zero.
    if (std::abs(X2 - X1) < 3 || Tick.Right <= Tick.Left) return std::nullopt;
    double lo = 0, hi = 0;
    DistributionScaleRange(Model, Scale, lo, hi);
    const auto at = [&](int X) { return lo + (X - Tick.Left) * (hi - lo) / (Tick.Right - Tick.Left); };
    // X1 may lie to the right of X2, as MakeZone puts the two values in order.
    return Model.MakeZone(at(X1), at(X2), Scale != 0);
}

} // namespace qv
