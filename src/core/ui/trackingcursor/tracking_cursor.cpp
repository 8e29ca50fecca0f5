/*
 * Moves and erases a chart's tracking line and cross-hair by toggling lines on an overlay, where a
 * second identical draw removes the first. A move toggles the old place off, stores the new one
 * and toggles that on. The stored position and the rectangle must therefore match what was last
 * drawn.
 */
#include "core/ui/trackingcursor/tracking_cursor.hpp"

#include "core/settings/view_settings.hpp"
#include "platform/ui/tracking_overlay.hpp"

namespace qv {

namespace {

void DrawVertical(platform::TrackingOverlay& overlay, int x, const TRect& r)
{
    overlay.ToggleVertical(x, r.Top, r.Bottom);
}

void DrawCross(platform::TrackingOverlay& overlay, int x, int y, const TRect& r)
{
    overlay.ToggleVertical(x, r.Top, r.Bottom);
    overlay.ToggleHorizontal(y, r.Left, r.Right);
}

} // namespace

void LineCursorReset(LineCursorState& state)
{
    state.x = kCursorNotDrawn;
}

void CrossCursorReset(CrossCursorState& state)
{
    // y may stay stale, since it is read only while x marks a drawn cross.
    state.x = kCursorNotDrawn;
}

void LineCursorMove(LineCursorState& state, int newX, bool hide, const TRect& rect,
                    platform::TrackingOverlay& overlay)
{
    if (CrosshairSetting == 0) return;
    if (hide) {
        if (state.x != kCursorNotDrawn) DrawVertical(overlay, state.x, rect);
        LineCursorReset(state);
        return;
    }
    if (state.x != kCursorNotDrawn) DrawVertical(overlay, state.x, rect);
    state.x = newX;
    DrawVertical(overlay, state.x, rect);
}

// The state keeps its x, so reset it before the next move, which would otherwise toggle the erased
// line back on.
void LineCursorErase(LineCursorState& state, platform::TrackingOverlay& overlay, const TRect& rect)
{
    if (state.x != kCursorNotDrawn) DrawVertical(overlay, state.x, rect);
}

void CrossCursorMove(CrossCursorState& state, int newX, int newY, bool force, bool hide, const TRect& rect,
                     platform::TrackingOverlay& overlay)
{
    if (CrosshairSetting == 0 && !force) return;
    if (hide) {
        if (state.x != kCursorNotDrawn) DrawCross(overlay, state.x, state.y, rect);
        CrossCursorReset(state);
        return;
    }
    if (state.x != kCursorNotDrawn) DrawCross(overlay, state.x, state.y, rect);
    state.x = newX;
    state.y = newY;
    DrawCross(overlay, state.x, state.y, rect);
}

void CrossCursorErase(CrossCursorState& state, platform::TrackingOverlay& overlay, const TRect& rect,
                      bool force)
{
    // While the setting is off, a cross drawn with force needs force here too, or it stays on the
    // overlay.
    if (CrosshairSetting == 0 && !force) return;
    if (state.x != kCursorNotDrawn) DrawCross(overlay, state.x, state.y, rect);
}

} // namespace qv
