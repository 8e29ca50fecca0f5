// The aspect lines across the middle of the chart wheel.
#include "astro/aspects/aspect_list.hpp"
#include "chart/wheel/chart_wheel.hpp"
#include "chart/wheel/wheel_drawing.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/glyphs/glyph_tables.hpp"

namespace qv {

using namespace wheel_detail;

// Draws one straight line per accepted aspect between two points on the circle of radius R_Aspect,
// with the aspect's symbol at its middle if the style asks for it. DrawAspectLines filters the
// list by kind, group, body index and empty position, then takes the pen pattern from
// AspectLineStyle, which is solid up to aspect 5 and dashed from 6 on. The canvas pen, font and
// brush are shared state that each line sets again as it needs.
platform::PenStyle AspectLineStyle(int Aspect)
{
    return Aspect >= 6 ? platform::PenStyle::Dash : platform::PenStyle::Solid;
}

void DrawAspectLines(TWheelDrawRecord& R, const WheelDoubles40& Set1, const WheelDoubles40& Set2,
                     const std::bitset<256>& Kinds, const std::bitset<256>& BodyFilter, const AspectList* List)
{
    if (!List || R.Radius <= 0) return;
    platform::Canvas& c = *R.Canvas;
    SetFontColour(R, platform::clBlack);
    c.font.Bold = c.font.Italic = c.font.Underline = false;
    const int n = std::min<int>(List->Count, static_cast<int>(List->Items.size()));
    for (int k = 0; k < n; ++k) {
        const AspectListItem& item = List->Items[static_cast<std::size_t>(k)];
        const int kind = item.Kind;
        if (!Kinds[static_cast<std::size_t>(kind)]) continue;
        // Kinds 10, 11 and 12 pass whatever their group is; for the others the group's bit must be
        // set.
        if (!BodyFilter[item.Group] && kind != 10 && kind != 11 && kind != 12) continue;
        const std::size_t p = item.FirstBody, q = item.SecondBody;
        if (p >= 40 || q >= 40) continue;
        double a = 0, b = 0;
        // The kind decides which set each body index is looked up in. Kind 1 with p = 3 and q = 7
        // joins Set2[3] to Set1[7], while kind 10 takes both from Set1.
        switch (kind) {
        case 1: a = Set2[p], b = Set1[q]; break;
        case 2: a = Set2[p], b = Set2[q]; break;
        case 10: a = Set1[p], b = Set1[q]; break;
        case 11: a = Set1[q], b = Set2[p]; break;
        case 12: a = Set2[q], b = Set2[p]; break;
        default: continue;
        }
        if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
        const int aspect = item.Aspect;
        const GlyphRecord* glyph =
            aspect >= 1 && aspect <= AspectGlyphCount ? &AspectGlyphRecords[static_cast<std::size_t>(aspect - 1)] : nullptr;
        c.pen.Style = AspectLineStyle(aspect);
        c.pen.Width = 1;
        if (glyph) SetPenColour(R, glyph->Color);
        int x1, y1, x2, y2;
        WheelPoint(R, WheelAngleOfLongitude(R, a), R.Style.R_Aspect, x1, y1);
        WheelPoint(R, WheelAngleOfLongitude(R, b), R.Style.R_Aspect, x2, y2);
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
        // Aspect 1 gets a line but no symbol, because the range starts at 2 here and at 1 for the
        // colour.
        const std::string symbol =
            aspect > 1 && aspect <= AspectGlyphCount ? AspectGlyphs[static_cast<std::size_t>(aspect)] : std::string();
        if (R.Style.Point_Asp == 1 && !symbol.empty() && symbol != std::string(1, '\0')) {
            // The symbol at the line's middle, as high as the position labels.
            SetFont(R, GlyphFontName, std::max(R.BaseGlyphHeight, 4), 0);
            const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            c.brush.Style = platform::BrushStyle::Clear;
            GlyphTextOutColored(c, mx - c.TextWidth(symbol) / 2, my - c.TextHeight(symbol) / 2, symbol);
        }
        c.pen.Style = platform::PenStyle::Solid;
    }
}

} // namespace qv
