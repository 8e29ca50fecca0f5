// Services every window uses: the notification bus, placing a window at the mouse cursor, the
// program-wide control scale, the symbol font, the main window's font, and closing a window by its caption.
#pragma once

#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string_view>

class QWidget;

namespace qv {

using platform::BroadcastToForms;
using platform::BroadcastToFormsProcessing;

// Where a control of `size` goes with the cursor at `cursor` on a screen of `screen` (the rule of
// PlaceControlAtCursor, without a window).
QPoint PlaceAtCursorPosition(QPoint cursor, QSize size, QSize screen);

// Moves the control next to the mouse cursor; only Left with `setLeft`, only Top with `setTop`.
void PlaceControlAtCursor(QWidget* control, bool setLeft, bool setTop);

// The geometry a window of geometry Inner (its frame around it by Frame) takes inside Area: as large
// as it is but no larger than the area leaves beside the frame, moved the least so that frame and
// window lie wholly inside.
QRect InsideArea(QRect Inner, QMargins Frame, QRect Area);
// A shown top-level window kept inside its screen's available area (InsideArea), its title bar
// and buttons visible, now and once more from the event loop when the window manager has framed
// it; before that a title bar of 32 pixels and borders of 4 are allowed for.
void KeepInsideScreen(QWidget& Window);

// Enlarges the control by ControlScalePercent when that exceeds 100.
void ApplyControlScale(QWidget* control);

// True when the font family is installed (compared without regard to case).
bool FontInstalled(std::string_view family);

// Makes the symbol font available: its glyphs are drawn with DejaVu Sans; when that family is missing
// a "OrvuFont.ttf" of the program folder is added for this run, else the user is told to install
// the font. False when no font could be had.
bool EnsureSymbolFont();

// The main window's font (MainWindowFont: name, size, bold, italic, underline, strike-out) for a
// window that takes it.
QFont MainWindowQFont();

// Asks the top-level window with that caption to close (later, from the event loop); false when
// there is none.
bool CloseWindowByCaption(std::string_view caption);

} // namespace qv
