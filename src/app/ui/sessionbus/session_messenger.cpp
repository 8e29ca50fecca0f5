/*
 * Translates a session notice into at most two window messages and delivers them form by form.
 * TSessionMessenger does this for the session it listens to, while the two free functions change a
 * profile or the settings and send messages themselves only when no session does it for them. All
 * delivery goes through SendMessagesOf.
 */
#include "app/ui/sessionbus/session_messenger.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

namespace qv {

// Returns how many entries of Out were filled; the rest are left as they were.
int SessionMessagesOf(const TSessionNotice& Notice, SessionMessage (&Out)[2])
{
    using namespace platform;
    const SessionMessage models{WM_MODEL_WINDOWS, MODEL_WINDOWS_VIEW_CHANGED};
    const SessionMessage repaint{WM_REPAINT_CHARTS, MODEL_WINDOWS_VIEW_CHANGED};
    switch (Notice.Change) {
    case TSessionChange::LbcMoved:
        switch (Notice.Lbc) {
        case TLbcNotice::ModelWindows:
            Out[0] = models;
            return 1;
        case TLbcNotice::ModelWindowsThenRepaint:
            Out[0] = models;
            Out[1] = repaint;
            return 2;
        case TLbcNotice::RepaintThenModelWindows:
            Out[0] = repaint;
            Out[1] = models;
            return 2;
        case TLbcNotice::PlainRepaintThenModelWindows:
            // Differs from the case above only in the WParam of the repaint, which is 0.
            Out[0] = {WM_REPAINT_CHARTS, 0};
            Out[1] = models;
            return 2;
        case TLbcNotice::ViewsOnly:
            return 0;
        }
        return 0;
    case TSessionChange::DataReleased:
        Out[0] = {WM_DATA_RELEASED, Notice.Reason, true};
        return 1;
    case TSessionChange::SettingsChanged:
        Out[0] = {WM_OPTIONS_CHANGED, 0};
        return 1;
    default:
        return 0;
    }
}

namespace {

// Each message of the notice to every window in the broadcasts' order; a window that listens to
// Session (when given) is told the notice at its turn instead.
void SendMessagesOf(const TSessionNotice& Notice, TAnalysisSession* Session = nullptr)
{
    SessionMessage messages[2];
    const int n = SessionMessagesOf(Notice, messages);
    for (int i = 0; i < n; ++i) {
        const SessionMessage m = messages[i];
        platform::WalkForms(
            m.Message,
            [&](platform::Form& f) {
                // TellWindow returning false means the window was not told, so it gets the plain
                // message.
                if (!Session || !Session->TellWindow(&f, Notice, i)) f.Perform(m.Message, m.WParam, 0);
            },
            m.Processing);
    }
}

} // namespace

void PlaceLbcOf(TPredictorProfile& Profile, double Moment, TLbcNotice How)
{
    TAnalysisSession* session = ProgramSession();
    // Compared by address: an equal profile held elsewhere is placed directly.
    if (session && session->LbcProfile.get() == &Profile) {
        session->PlaceLbc(Moment, How);
        return;
    }
    // Placed before sending, so that windows answering the messages find the new moment.
    Profile.SetLBC(Moment);
    TSessionNotice notice{TSessionChange::LbcMoved};
    notice.Lbc = How;
    SendMessagesOf(notice);
}

void ApplySettingsOf(TAnalysisSession* Session)
{
    if (!Session) Session = ProgramSession();
    if (Session)
        Session->ApplySettings();
    else
        SendMessagesOf(TSessionNotice{TSessionChange::SettingsChanged});
}

TSessionMessenger::TSessionMessenger(TAnalysisSession& Session) : session_(Session)
{
    // The lambda captures nothing and gets the session as an argument. The id is kept for the
    // destructor, so the session must outlive this object.
    id_ = session_.AddListener(
        [](TAnalysisSession& S, const TSessionNotice& Notice) { SendMessagesOf(Notice, &S); },
        TListenerRole::Messenger);
}

TSessionMessenger::~TSessionMessenger()
{
    session_.RemoveListener(id_);
}

} // namespace qv
