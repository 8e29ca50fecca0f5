// The far ends of the hand-over in the clipboard windows' tests: a main window (a form of class
// "TForm1") that records the messages it gets, an editor link that records what it is shown, the
// events clipboard and the program's events list set up and put back.
#pragma once

#include "core/notify/form_messages.hpp"
#include "events/definition/event_def.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/lent_program_session.hpp"

#include <optional>
#include <vector>

namespace handover {

struct Message
{
    int Number = 0;
    platform::WParam W = 0;
    platform::LParam L = 0;
};

// Named as the main window is, so that the hand-over finds it.
class TForm1 : public platform::Form
{
public:
    // The program's main window for the windows under test.
    TForm1() { platform::SetMainForm(this); }
    std::vector<Message> Messages;
    std::vector<Message> Of(int number) const
    {
        std::vector<Message> r;
        for (const Message& m : Messages)
            if (m.Number == number) r.push_back(m);
        return r;
    }

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam l) override
    {
        if (message == platform::WM_EVENTS_MODEL_CHANGED || message == platform::WM_EVENT_TEST_REFRESH ||
            message == qv::EventsClipboardChangedMessage)
            Messages.push_back({message, w, l});
    }
};

// The editor's side: the default link (it keeps the box and the formula text) that also records the
// event shown and how often its event list was refilled.
class RecordingEditor : public qv::EventsEditorLink
{
public:
    std::optional<qv::TEventDef> Shown;
    int Listings = 0;
    std::vector<qv::TEventDef> Produced; // what the criteria iterator gives; none: not available

    void ShowEvent(const qv::TEventDef& Event) override { Shown = Event; }
    void FillEventList(const qv::TEventsList&) override { ++Listings; }
    // The criteria iterator's hook while the stage stands.
    bool RunCriteriaIterator(qv::TEvList& Events) const
    {
        for (const qv::TEventDef& d : Produced)
            Events.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
        return !Produced.empty();
    }
};

// Installs the probe, the editor and an events list of the main window; empties the clipboard.
class Stage
{
public:
    Stage()
    {
        qv::SetEventsEditorLink(&Editor);
        qv::CriteriaIteratorHook() = [this](const QFont&, qv::TEvList& Events, qv::TFindDynamic*, bool, bool,
                                            qv::TIterRequest*, const qv::TByteSet&) {
            return Editor.RunCriteriaIterator(Events);
        };
        // The engines' messages reach the windows, as in the program.
        qv::SetFormMessageSender(
            [](int message, std::int32_t w, std::intptr_t l) { platform::BroadcastToForms(message, w, l); });
        qv::EventsClipboard().Clear();
    }
    ~Stage()
    {
        qv::SetEventsEditorLink(nullptr);
        qv::CriteriaIteratorHook() = nullptr;
        qv::SetFormMessageSender(nullptr);
        qv::EventsClipboard().Clear();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    TForm1 Main;
    RecordingEditor Editor;
    qv::TEventsList List;
    // The program's session holds the list as its events model.
    testsupport::LentProgramSession Session{nullptr, &List};
};

// A zodiac-position event in its state form (it has an instantaneous form), told apart by its lag.
inline qv::TEventDef StateEvent(int Lag, std::int32_t VVal1 = 0, std::uint32_t Color = 0x008000)
{
    qv::TEventDef d;
    d._T = qv::EventKind::ZodiacPosition;
    d._CM = 0;
    d._Lag = Lag;
    d.VVal1 = VVal1;
    d._C = Color;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = qv::MakeByteSet({4});
    d.ZodiacPosition.P3 = qv::MakeByteSet({2});
    return d;
}

} // namespace handover
