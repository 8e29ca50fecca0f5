// Shared helpers of the events model tests: services that record what the model asks of the windows,
// and a few events of different kinds.
#pragma once

#include "events/definition/default_event_defs.hpp"
#include "events/models/model_services.hpp"

#include <functional>
#include <string>
#include <vector>

namespace modeltest {

using namespace qv;

// Installed while it lives; every request is recorded, and a pump runs the test's handler.
class RecordingServices : public EventsModelServices
{
public:
    RecordingServices() { SetModelServices(this); }
    ~RecordingServices() override { SetModelServices(nullptr); }

    void ProcessPendingEvents() override
    {
        ++pumps;
        if (onPump) onPump();
    }
    bool HasProgressPicture() override { return progressPicture; }
    void SetProgress(int Percent) override { progress.push_back(Percent); }
    void HideProgress() override { ++progressHidden; }
    void ShowMessage(std::string_view Text) override { messages.emplace_back(Text); }
    void ShowClipboardNotice() override
    {
        ++noticeShown;
        noticeVisible = true;
    }
    void HideClipboardNotice() override { noticeVisible = false; }
    void CopyLinesToClipboard(const std::vector<std::string>& Lines) override { clipboard = Lines; }

    bool progressPicture = false;
    int pumps = 0;
    std::function<void()> onPump;
    std::vector<int> progress;
    int progressHidden = 0;
    std::vector<std::string> messages;
    int noticeShown = 0;
    bool noticeVisible = false;
    std::vector<std::string> clipboard;
};

// An aspect of body A to body B (orb 6 by default).
inline TEventDef AspectEvent(int A, int B, double Orb = 6)
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d.Aspect.A1 = MakeByteSet({A});
    d.Aspect.A4 = MakeByteSet({B});
    d.Aspect.A6 = Orb;
    return d;
}

// A calendar event of the weekday (1 Monday).
inline TEventDef WeekdayEvent(int Day)
{
    TEventDef d = DefaultEventDefs()[EventKind::Calendar];
    d.Calendar.DAY2 = MakeByteSet({Day});
    return d;
}

// A numeric time cycle of the period in days.
inline TEventDef CycleEvent(double Period)
{
    TEventDef d = DefaultEventDefs()[EventKind::NumericSeries];
    d.NumericSeries.NEV1 = 4;
    d.NumericSeries.NEV3 = Period;
    return d;
}

} // namespace modeltest
