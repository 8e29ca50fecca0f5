/*
 * Keeps the program's one shared events model and moves models into and out of it, letting pending
 * window events run between the steps. Copy, paste and clear share one running flag, so a call
 * made by a handler during another returns false and changes nothing. Copy and clear notify the
 * forms only after the contents have changed. The hand-over file and the current model name also
 * live here until the program ends.
 */
#include "events/models/events_clipboard.hpp"

#include "core/notify/form_messages.hpp"
#include "events/models/model_services.hpp"
#include "platform/private_temp_file.hpp"

#include <exception>
#include <memory>

namespace qv {

namespace {

bool gRunning = false;

// Marks a clipboard operation as running; Entered() is false when another one runs already.
class ClipboardGuard
{
public:
    // entered_ is initialised before the flag is set, so it records the state found. A nested
    // guard gets false and its destructor leaves the flag to the outer one.
    ClipboardGuard() : entered_(!gRunning) { gRunning = true; }
    ~ClipboardGuard()
    {
        if (entered_) gRunning = false;
    }
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;
    bool Entered() const { return entered_; }

private:
    bool entered_;
};

void Pump()
{
    ModelServices().ProcessPendingEvents();
}

std::unique_ptr<platform::PrivateTempFile>& HandOverFile()
{
    static std::unique_ptr<platform::PrivateTempFile> file;
    return file;
}

} // namespace

TEvList& EventsClipboard()
{
    static TEvList clipboard;
    return clipboard;
}

bool EventsClipboardCopy(const TEvList& Source)
{
    const ClipboardGuard guard;
    if (!guard.Entered()) return false;
    // This also makes it possible to pass the clipboard itself as Source, although it is emptied
    // below.
    TEvList copy; // the source as it is now, whatever a handler does to it in between
    copy.Assign(Source);
    TEvList& clipboard = EventsClipboard();
    clipboard.Clear();
    Pump();
    clipboard.Assign(copy);
    Pump();
    SendToAllForms(EventsClipboardChangedMessage, 1, 0);
    Pump();
    return true;
}

bool EventsClipboardPaste(TEvList& Target)
{
    const ClipboardGuard guard;
    if (!guard.Entered()) return false;
    Pump();
    Target.Clear();
    Pump();
    Target.Assign(EventsClipboard());
    Pump();
    return true;
}

bool EventsClipboardClear()
{
    const ClipboardGuard guard;
    if (!guard.Entered()) return false;
    EventsClipboard().Clear();
    Pump();
    SendToAllForms(EventsClipboardChangedMessage, 0, 0);
    return true;
}

std::string EventsClipboardHandOverFile()
{
    std::unique_ptr<platform::PrivateTempFile>& file = HandOverFile();
    // Made on first use and then kept, so later calls give the same path. After a failure the
    // pointer stays null and the next call tries again.
    if (!file) {
        try {
            file = std::make_unique<platform::PrivateTempFile>("HypClip");
        } catch (const std::exception&) {
            return {};
        }
    }
    return file->Path().string();
}

bool IsEventsClipboardHandOverFile(std::string_view Name)
{
    // Only compares and never creates the file; before the first hand-over no name matches.
    const std::unique_ptr<platform::PrivateTempFile>& file = HandOverFile();
    return file && !Name.empty() && Name == file->Path().string();
}

std::string& CurrentModelName()
{
    static std::string name = DefaultClipboardModelName;
    return name;
}

void SetCurrentModelName(std::string_view Name)
{
    CurrentModelName() = std::string(Name.substr(0, 50));
}

} // namespace qv
