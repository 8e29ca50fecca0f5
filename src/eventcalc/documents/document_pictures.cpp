/*
 * Each picture splits its rectangle into a lower time axis and an upper area for curves, then
 * paints through the small helpers below. Data comes from an already evaluated series, and nothing
 * but the canvas is changed. An event's position in the list is also its index into Series.Curves,
 * with the condition's result in the slot FormulaResultCurve, so list and curves must keep the
 * same order. The number of list lines decides whether curves are painted.
 */
#include "eventcalc/documents/document_pictures.hpp"

#include "core/settings/trader_settings.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/documents/event_document.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"

namespace qv {

namespace {

// The clear brush lets the curve show through behind the text. Afterwards the style is set to
// Solid, whatever it was before. Height comes from integer divisions that can give 0 in a small
// picture, hence the minimum of 1.
void Label(platform::Canvas& Canvas, int X, int Y, int Height, const std::string& Text)
{
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.SetHeight(std::max(1, Height));
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(X, Y, Text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

void Curve(platform::Canvas& Canvas, const TRect& R, const TEventsWeightArray& Curve, platform::TColor Colour)
{
    DrawWeightCurve(Curve, false, Canvas, R, nullptr, Colour, Colour, platform::clWhite, platform::clBlue,
                    false, false);
}

platform::TColor CurveColour(const TFindDynamic& Series, int Index)
{
    if (Index == FormulaResultCurve) return static_cast<platform::TColor>(ZUR_Result_Color);
    return static_cast<platform::TColor>(
        EventDefColor(Series.Curves[static_cast<std::size_t>(Index)].Definition));
}

} // namespace

void DrawDocumentEventPicture(platform::Canvas& Canvas, const TRect& R, const TFindDynamic& Series,
                              const EventDocument& Document, const std::string& ItemText)
{
    if (Document.SelectedIndex == DocumentAllCulminationsIndex) {
        Canvas.brush.Color = platform::RGBColor(0xC0, 0xC0, 0xC0);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.FillRect(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        return;
    }
    if (static_cast<int>(Document.Lines.size()) >= DocumentCurveLineLimit) return;
    const int height = R.Bottom - R.Top;
    // Multiplying before dividing keeps the integer result exact enough: with Top 0 and height 200
    // the split is at 120, so the label below gets a height of 120 / 6 = 20.
    const int split = R.Top + height * 60 / 100;
    const TRect axis{R.Left, split, R.Right, R.Bottom};
    Series.DrawTimeScale(Canvas, axis, Series.TMin, Series.TMax);
    const int index = Document.SelectedIndex;
    // The index goes straight into Series.Curves, so a value outside the array ends here with just
    // the axis drawn.
    if (index < 0 || index >= EventsWeightCurveCount) return;
    const TRect upper{R.Left, R.Top, R.Right, split};
    Curve(Canvas, upper, Series.Curves[static_cast<std::size_t>(index)], CurveColour(Series, index));
    Label(Canvas, R.Left + 1, R.Top + 1, (split - R.Top) / 6, ItemText);
}

int DocumentPictureRowCount(const DocumentPictureRows& Rows, int Events)
{
    // Condition and data set share one pair of rows, so 4 events with both switched on give 4 + 2
    // = 6 rows, not 8.
    return (Rows.Items ? Events : 0) + (Rows.Condition || Rows.DataSet ? 2 : 0);
}

void DrawDocumentConditionPicture(platform::Canvas& Canvas, const TRect& R, const TFindDynamic& Series,
                                  const TEventsList& Events, const std::string& Condition,
                                  const DocumentPictureRows& Rows, int ListLines)
{
    const int height = R.Bottom - R.Top;
    const int split = R.Top + height * 75 / 100;
    Series.DrawTimeScale(Canvas, TRect{R.Left, split, R.Right, R.Bottom}, Series.TMin, Series.TMax);
    const int n = Events.Count();
    const int rows = DocumentPictureRowCount(Rows, n);
    if (rows == 0) return;
    // Example: a height of 400 puts the split at 300, and 4 events plus the condition make 6 rows
    // of 50. Event 1 then lies at 250 to 300 and the double row at 0 to 100.
    const int h = (split - R.Top) / rows;
    const bool curves = ListLines < DocumentCurveLineLimit;
    const bool computed = Series.FormulaComputed;
    const int itemRows = Rows.Items ? n : 0;
    if (Rows.Items && computed && n > 0)
        for (int i = 1; i <= n; ++i) {
            const TRect row{R.Left, split - i * h, R.Right, split - (i - 1) * h};
            if (curves)
                Curve(Canvas, row, Series.Curves[static_cast<std::size_t>(i - 1)],
                      CurveColour(Series, i - 1));
            // The font is set before the call because TextWidth("T"), the label's indent, is
            // measured before Label sets the font itself.
            Canvas.font.Name = platform::kSymbolFontName;
            Canvas.font.SetHeight(std::max(1, h / 6));
            Label(Canvas, row.Left + Canvas.TextWidth("T"), row.Top, h / 6,
                  "L" + std::to_string(i) + "-" + EventText(Events.Event(i - 1)));
        }
    // With the items switched off itemRows is 0, and the double row moves down to stand directly
    // on the axis.
    const TRect twin{R.Left, split - (itemRows + 2) * h, R.Right, split - itemRows * h};
    if (Rows.Condition && computed && n > 0) {
        if (curves)
            Curve(Canvas, twin, Series.Curves[FormulaResultCurve], CurveColour(Series, FormulaResultCurve));
        Canvas.font.Name = platform::kSymbolFontName;
        Canvas.font.SetHeight(std::max(1, h / 6));
        Label(Canvas, twin.Left + Canvas.TextWidth("T"), twin.Top, h / 6, Condition);
    }
    // The price bars (with the price-chart switch on) and the shown slots over the grid's moments.
    if (Rows.DataSet && Series.TMax > Series.TMin) PaintHistoryLayers(Series, Canvas, twin, nullptr);
}

} // namespace qv
