#pragma once
// How the input controls tell the user that a key or a value was refused: the system beep, and an
// error box with an OK button for the controls that report in a box. Both go through replaceable
// handlers so that the program routes the box through its dialogs service and tests record both.
#include <functional>
#include <string>

namespace qv {

using ControlBeepHandler = std::function<void()>;
using ControlErrorBoxHandler = std::function<void(const std::string& Message)>;

// The system beep (QApplication::beep unless replaced).
void ControlBeep();
// An error message with an OK button. Until a handler is installed the message is written to
// stderr and the beep sounds: no control opens a window on its own.
void ControlErrorBox(const std::string& Message);

// Install a handler; an empty function restores the default. Returns the previous handler.
ControlBeepHandler SetControlBeepHandler(ControlBeepHandler Handler);
ControlErrorBoxHandler SetControlErrorBoxHandler(ControlErrorBoxHandler Handler);

} // namespace qv
