#pragma once
// The session's messenger: the one place that turns the analysis session's notices into the window
// messages the program's windows answer, so that a window that did not follow the session itself still
// hears each change as before:
//   LbcMoved         1374/1001, with 1349 before or after it as the move's notice says (none for a
//                    move only the views follow);
//   DataReleased     1352 with the reason as WParam, the pending messages processed;
//   SettingsChanged  5120 (the options changed);
// the view, a calculated events model and an adopted history reach the windows through their own
// listeners and send nothing. A window that listens to the session (the model windows opened over
// it, TAnalysisSession::AddWindowListener) is told the notice at its turn in each message's walk
// and gets no message; a notice of another session reaches it as a message.
// It listens as long as it lives, after every view of the session.
namespace qv {

class TAnalysisSession;
class TPredictorProfile;
struct TSessionNotice;
enum class TLbcNotice;

// The messages one notice gives, in their order: (message, WParam) pairs, and whether the pending
// messages are processed while each is delivered.
struct SessionMessage
{
    int Message = 0;
    int WParam = 0;
    bool Processing = false;
};
int SessionMessagesOf(const TSessionNotice& Notice, SessionMessage (&Out)[2]);

// A window's move of the LBC of Profile to Moment: through the program's session when Profile is
// its LBC profile (the session tells every window), else Profile placed and the same messages sent.
void PlaceLbcOf(TPredictorProfile& Profile, double Moment, TLbcNotice How);
// Changed options: through Session (nullptr: the program's session), else the same message sent.
void ApplySettingsOf(TAnalysisSession* Session);

class TSessionMessenger
{
public:
    explicit TSessionMessenger(TAnalysisSession& Session);
    TSessionMessenger(const TSessionMessenger&) = delete;
    TSessionMessenger& operator=(const TSessionMessenger&) = delete;
    ~TSessionMessenger();

private:
    TAnalysisSession& session_;
    int id_ = 0;
};

} // namespace qv
