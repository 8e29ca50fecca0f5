#pragma once
// How the input controls tell the user that a key or a value was refused: the system beep, and an
// error box with an OK button for the controls that report in a box. Both go through replaceable
// handlers so that tests can record them; by default the box is a message box of the platform's
// dialogs service (answered by a dialog script in tests, reported when nothing can answer it).
#include <functional>
#include <string>

namespace qv {

using ControlBeepHandler = std::function<void()>;
using ControlErrorBoxHandler = std::function<void(const std::string& Message)>;

// The system beep (QApplication::beep unless replaced).
void ControlBeep();
// An error message with an OK button: unless a handler is installed, a message box with the caption
// "Error" and the error icon through the dialogs service (platform::MessageBox).
void ControlErrorBox(const std::string& Message);

// Install a handler; an empty function restores the default. Returns the previous handler.
ControlBeepHandler SetControlBeepHandler(ControlBeepHandler Handler);
ControlErrorBoxHandler SetControlErrorBoxHandler(ControlErrorBoxHandler Handler);

} // namespace qv
