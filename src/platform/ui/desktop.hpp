// Desktop services: the mouse cursor, the screen, the system beep, font families, a window's border
// icons, and a veto on leaving a control. On a display without a pointer or a screen (offscreen) they degrade
// quietly.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

QPoint CursorPosition();
// Moves the pointer; false where the display refuses (offscreen, Wayland).
bool SetCursorPosition(QPoint position);
// The size of the primary screen (1024 x 768 when there is none).
QSize ScreenSize();
void Beep();
// The installed font families.
QStringList FontFamilies();
// Adds a font file for this run; false when it cannot be loaded.
bool AddFontFile(const QString& fileName);
// Gives the window its title bar with the system menu and the minimise and maximise buttons (and
// its frame back); a shown window stays shown.
void RestoreBorderIcons(QWidget& window);

// While it lives, focus cannot leave `control` while `canLeave` answers false: the focus is put
// back on the control.
class FocusLeaveVeto
{
public:
    FocusLeaveVeto(QWidget* control, std::function<bool()> canLeave);
    ~FocusLeaveVeto();
    FocusLeaveVeto(const FocusLeaveVeto&) = delete;
    FocusLeaveVeto& operator=(const FocusLeaveVeto&) = delete;

private:
    class Filter;
    Filter* filter_ = nullptr;
};

} // namespace platform
