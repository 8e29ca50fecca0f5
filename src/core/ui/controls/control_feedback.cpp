/*
 * Sends refusals to an installed handler or else to the default beep or message box. Each handler
 * lives in a function-local static that the reporting and the installing functions share.
 */
#include "core/ui/controls/control_feedback.hpp"

#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <utility>

namespace qv {

namespace {

ControlBeepHandler& BeepHandler()
{
    static ControlBeepHandler handler;
    return handler;
}

ControlErrorBoxHandler& ErrorBoxHandler()
{
    static ControlErrorBoxHandler handler;
    return handler;
}

} // namespace

void ControlBeep()
{
    if (BeepHandler())
        BeepHandler()();
    else
        QApplication::beep();
}

void ControlErrorBox(const std::string& Message)
{
    // An installed handler replaces the message box entirely, so nothing waits for an answer.
    if (ErrorBoxHandler()) {
        ErrorBoxHandler()(Message);
        return;
    }
    platform::MessageBox(Message, "Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

ControlBeepHandler SetControlBeepHandler(ControlBeepHandler Handler)
{
    // The exchange hands back the old handler, so a caller can install its own and later restore
    // the previous one.
    return std::exchange(BeepHandler(), std::move(Handler));
}

ControlErrorBoxHandler SetControlErrorBoxHandler(ControlErrorBoxHandler Handler)
{
    return std::exchange(ErrorBoxHandler(), std::move(Handler));
}

} // namespace qv
