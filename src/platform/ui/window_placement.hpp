// Where the program's windows stand, decided in one place for all of them.
//
// Dialogs: before a modal window, message box or file dialog shows, PrepareDialog gives it its
// owner, the window it is opened from (the program's active window, else its newest visible one),
// as transient parent, and makes it stay on top whenever a visible window of the program stays on
// top, so that no such window covers it. ActivateDialog, once it shows, raises it and gives it the
// keyboard. The dialogs service (dialogs.hpp) does both for every dialog it shows.
//
// Every window: with the placement installed (InstallWindowPlacement), each top-level window of the
// program is fitted into the available area of its screen whenever it shows: a window larger than
// the area is made smaller, its page scrolling where its content cannot shrink (the window's layout
// or its controls moved into a scroll area), and a window lying partly outside the area is moved
// inside. Until the window system has framed a window its frame is taken as a title bar and borders
// of a common size; once it has (the window mapped), a window whose frame turns out otherwise is
// fitted again with the frame it has. A window no code has placed opens in the middle of the area (a
// dialog over its owner). A maximised, full-screen or minimised window is left to the window manager. A
// window that stays on top (not modal) opens below the kept-clear area (SetKeptClearArea: the main
// window's menu and tool bars), so that it never covers them, where its whole content fits there (else
// it opens over them rather than scroll its page). A window that opens while a window of
// the program stays on top stays on top as well: it opens above them, the window it is opened from
// included, and the user can raise it among them.
#pragma once

#include <QRect>
#include <functional>

class QDialog;
class QWidget;

namespace platform {

// The window a dialog opened now belongs to (nullptr when the program shows none).
QWidget* DialogOwner(const QWidget* dialog = nullptr);
// True when a visible top-level window of the program other than `except` stays on top.
bool AnyWindowStaysOnTop(const QWidget* except = nullptr);
// Before the dialog shows: owner, transient parent and stacking as above. Returns the owner.
QWidget* PrepareDialog(QWidget& dialog);
// After the dialog shows: raised above its owner and active, the keyboard in it.
void ActivateDialog(QWidget& dialog);

// dialog.exec() between the two: the dialog's result.
int ExecPlacedDialog(QDialog& dialog);

// The available area windows are fitted into: the available geometry of the window's screen (of the
// primary screen for nullptr).
QRect AvailableArea(const QWidget* window = nullptr);
// The area (global coordinates) other windows open below; an empty rectangle keeps nothing clear.
void SetKeptClearArea(std::function<QRect()> area, const QWidget* mainWindow);
QRect KeptClearArea();

// Fits the window into the available area now, as on showing it (see above).
void FitWindowIntoScreen(QWidget& window);

// Installs the fitting of every top-level window on showing (once; later calls do nothing).
void InstallWindowPlacement();

} // namespace platform
