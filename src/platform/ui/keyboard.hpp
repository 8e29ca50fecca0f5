// What the keyboard does in the program's windows, as users of a desktop workbench expect it.
//
// Lists: a list, grid or tree whose current item a key moves (arrows, pages, Home, End, a typed
// letter, Space) acts as if the new current item were clicked, as the component library's lists call
// their click handler for the keyboard's selection too; an arrow key on the item that only has the
// focus frame selects it. A file picked with the keyboard is then taken as one picked with the
// mouse. The click follows once the key has been handled.
//
// Buttons: Enter on a push button that has the keyboard presses it, in every window.
//
// Dialogs: in a modal window, Enter that no control takes presses the push button that has the
// keyboard, else the window's default button: the shown button marked default
// (QPushButton::setDefault), when it is enabled (a disabled one makes Enter press nothing), else,
// with no button marked default, its shown, enabled "OK" button. Escape that no control takes
// presses its "Cancel" button (a shown one first; a window may keep its Cancel button hidden for
// the key alone), else closes the window with the modal result mrCancel. The dialogs service
// (dialogs.hpp) gives every modal window it runs these keys.
#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace platform {

// Installs the lists' keyboard clicks and the buttons' Enter for every window of the program (once;
// later calls do nothing); false removes them.
void InstallKeyboardActions(bool Installed = true);

// The button Enter presses in the window when no push button has the keyboard (nullptr: none).
QPushButton* DefaultButton(QWidget& window);

// Enter and Escape of one modal window, while the object lives (it belongs to the window).
class DialogKeys : public QObject
{
public:
    explicit DialogKeys(QWidget& window);
    ~DialogKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

} // namespace platform
