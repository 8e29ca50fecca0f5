#pragma once
// Small widget helpers shared by the composite windows of both versions.
#include "core/geometry/rect.hpp"

#include <QString>
#include <string>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace qv {
class THEditMask;
class TNumInp;
namespace composite {
class TCompositeBox;
}
} // namespace qv

namespace qv::compositeui {

// Text in the program's code page as a QString.
QString Latin(const std::string& Text);
// Text written in the symbol font (glyph codes of bodies, signs and aspects among capitals, digits
// and marks) as the characters the program's symbol path draws, for the font of the widget W.
QString SymbolLine(const QWidget* W, const std::string& Text);
// The widget's client area from (0, 0).
TRect ClientRect(const QWidget* W);
// A row of a form layout: a caption and its control.
void Row(QGridLayout* grid, int row, const char* caption, QWidget* control, QWidget* parent);
// A named angle entry (0..360 degrees) with its value, at most Maximum when one is given.
THEditMask* Orb(QWidget* parent, const char* name, double degrees, double maximum = -1);
// A named number input over [lo, hi] with its value and its count of decimals; what it refuses it
// names in the input controls' message box.
TNumInp* Num(QWidget* parent, const char* name, double lo, double hi, double value, int decimals);
// A page of controls in a frameless scroll area that takes the page's width and scrolls its height,
// for pages taller than a small screen; the page goes into the area.
QWidget* ScrollingPage(QWidget* Page);
// The extension of a chosen file replaced by Ext.
std::string WithExtension(const std::string& Name, const char* Ext);

// A release in the Box chart's level-mark mode (the drag from Box.DragAnchorX to Box.DragX over
// Client): a click under 5 pixels sets the program-wide level mark at the moment there, a longer drag
// marks the bars between its ends; the windows hear of it while the astro table is computed.
void SumChartMarkRelease(composite::TCompositeBox& Box, const TRect& Client);

} // namespace qv::compositeui
