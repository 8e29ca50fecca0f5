// Services every window uses: the notification bus, placing a window at the mouse cursor, the
// program-wide control scale, the symbol font, the main window's font, and closing a window by its caption.
#pragma once

#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

#include <QFont>
#include <QPoint>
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
