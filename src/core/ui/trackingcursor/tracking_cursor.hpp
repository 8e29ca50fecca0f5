// The charts' vertical tracking line and cross-hair.
//
// The state belongs to the caller (one per painted area): x = -10000 means nothing is drawn. The
// lines are toggled on a platform::TrackingOverlay, which keeps the component library's rule that
// drawing a line twice erases it, so the routines follow that rule step by step. Nothing happens
// while CrosshairSetting is off (the cross-hair only with its force flag).
#pragma once

#include "core/geometry/rect.hpp"

namespace platform {
class TrackingOverlay;
}

namespace qv {

inline constexpr int kCursorNotDrawn = -10000;

struct LineCursorState
{
    int x = kCursorNotDrawn;
};

struct CrossCursorState
{
    int x = kCursorNotDrawn;
    int y = 0;
};

void LineCursorReset(LineCursorState& state);
void CrossCursorReset(CrossCursorState& state);

// Moves the line to `newX`, or with `hide` erases it and resets the state.
void LineCursorMove(LineCursorState& state, int newX, bool hide, const TRect& rect,
                    platform::TrackingOverlay& overlay);
// Draws the line again at the stored place (which erases a drawn line); the state stays.
void LineCursorErase(LineCursorState& state, platform::TrackingOverlay& overlay, const TRect& rect);

void CrossCursorMove(CrossCursorState& state, int newX, int newY, bool force, bool hide, const TRect& rect,
                     platform::TrackingOverlay& overlay);
void CrossCursorErase(CrossCursorState& state, platform::TrackingOverlay& overlay, const TRect& rect,
                      bool force);

} // namespace qv
