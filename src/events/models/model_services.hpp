#pragma once
// What the events models need of the windows while they read and write their files: letting pending
// window events run, the program's progress picture, a message to the user, the notice shown while
// the events clipboard is handed over, and the system clipboard's text. The window layer installs its
// services when the program starts (events/ui/models); until then, and in headless use, each does
// nothing (no progress picture exists, a message goes nowhere).
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class EventsModelServices
{
public:
    virtual ~EventsModelServices() = default;

    // Lets the window system process pending events (repaints, clicks, timers).
    virtual void ProcessPendingEvents() {}
    // The program's progress picture: whether it exists, its gauge (shown when hidden), hiding it.
    virtual bool HasProgressPicture() { return false; }
    virtual void SetProgress(int /*Percent*/) {}
    virtual void HideProgress() {}
    // A message box with an OK button.
    virtual void ShowMessage(std::string_view /*Text*/) {}
    // The notice "Save into clipboard" while the events clipboard is written for another window.
    virtual void ShowClipboardNotice() {}
    virtual void HideClipboardNotice() {}
    // The lines, joined with CR LF, as the system clipboard's text.
    virtual void CopyLinesToClipboard(const std::vector<std::string>& /*Lines*/) {}
};

// The installed services, or the default ones that do nothing.
EventsModelServices& ModelServices();
// Installs the services (nullptr: the default ones again). The caller keeps them alive.
void SetModelServices(EventsModelServices* Services);

} // namespace qv
