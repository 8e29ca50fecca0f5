/*
 * Routes beeps and error messages from the input controls to installed handlers, or to the
 * defaults when none is set.
 */
#include "core/controls/control_feedback.hpp"

#include <QApplication>

#include <cstdio>
#include <utility>

namespace qv {

namespace {

ControlBeepHandler& BeepHandler()
{
    // Built on first use, so a handler can be installed even during static initialisation.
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
    if (ErrorBoxHandler()) {
        ErrorBoxHandler()(Message);
        return;
    }
    std::fprintf(stderr, "%s\n", Message.c_str());
    // Goes through ControlBeep, so an installed beep handler also receives this fallback.
    ControlBeep();
}

ControlBeepHandler SetControlBeepHandler(ControlBeepHandler Handler)
{
    return std::exchange(BeepHandler(), std::move(Handler));
}

ControlErrorBoxHandler SetControlErrorBoxHandler(ControlErrorBoxHandler Handler)
{
    return std::exchange(ErrorBoxHandler(), std::move(Handler));
}

} // namespace qv
