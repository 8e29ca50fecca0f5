// The messenger: the window messages each notice of the session gives, delivered to every window.
#include "app/session/analysis_session.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/application.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using Sent = std::vector<std::pair<int, int>>;

// Keeps the number and the first parameter of each message in order of arrival; the second
// parameter is dropped, so no test here can check it.
class Recorder : public platform::Form
{
public:
    Sent Messages;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam) override
    {
        Messages.push_back({message, w});
    }
};

// Builds an LBC notice that differs from a default one only in how the windows are to be told.
TSessionNotice Lbc(TLbcNotice How)
{
    TSessionNotice n{TSessionChange::LbcMoved};
    n.Lbc = How;
    return n;
}

TEST(SessionMessenger, EachNoticeGivesTheMessagesThePartsNameInTheirOrder)
{
    testsupport::Application();
    using namespace platform;
    // As numbers these are 1374/1001 for the model windows and 1349/1001 for the repaint, the form
    // in which the next test spells them out.
    const std::pair<int, int> models{WM_MODEL_WINDOWS, MODEL_WINDOWS_VIEW_CHANGED};
    const std::pair<int, int> repaint{WM_REPAINT_CHARTS, MODEL_WINDOWS_VIEW_CHANGED};
    TSessionNotice released{TSessionChange::DataReleased};
    // The reason of a release travels as the message's first parameter, so 2 must come back as
    // {WM_DATA_RELEASED, 2}.
    released.Reason = 2;
    // Want is compared as a sequence, so the two cases with the same pair of messages in opposite
    // order really differ.
    const struct
    {
        TSessionNotice Notice;
        Sent Want;
    } cases[] = {
        {Lbc(TLbcNotice::ModelWindows), {models}},
        {Lbc(TLbcNotice::ModelWindowsThenRepaint), {models, repaint}},
        {Lbc(TLbcNotice::RepaintThenModelWindows), {repaint, models}},
        {Lbc(TLbcNotice::PlainRepaintThenModelWindows), {{WM_REPAINT_CHARTS, 0}, models}},
        {Lbc(TLbcNotice::ViewsOnly), {}},
        {released, {{WM_DATA_RELEASED, 2}}},
        {TSessionNotice{TSessionChange::SettingsChanged}, {{WM_OPTIONS_CHANGED, 0}}},
        // What the views follow themselves gives no message.
        {TSessionNotice{TSessionChange::View}, {}},
        {TSessionNotice{TSessionChange::EventsCalculated}, {}},
        {TSessionNotice{TSessionChange::HistoryAdopted}, {}},
    };
    TAnalysisSession session;
    auto* window = new Recorder;
    {
        // The inner block sets the messenger's lifetime: it ends before the session and the window
        // do, so the silence checked afterwards can only come from its absence.
        const TSessionMessenger messenger(session);
        for (const auto& c : cases) {
            window->Messages.clear();
            session.Announce(c.Notice);
            EXPECT_EQ(window->Messages, c.Want) << static_cast<int>(c.Notice.Change);
        }
    }
    // Gone, the messenger sends nothing more.
    window->Messages.clear();
    // The first case above showed that this notice does give a message while a messenger exists.
    session.Announce(Lbc(TLbcNotice::ModelWindows));
    EXPECT_TRUE(window->Messages.empty());
    delete window;
}

// A window that listens to the session is told each message's notice at its own turn among the
// windows, as often as the message would have reached it, and gets no message; another session's
// notices reach it as messages.
TEST(SessionMessenger, AListeningWindowIsToldAtItsTurnInPlaceOfTheMessage)
{
    testsupport::Application();
    using namespace platform;
    // The windows and the listener write into one log, which makes their order relative to each
    // other visible.
    std::vector<std::string> heard;
    class Named : public platform::Form
    {
    public:
        Named(std::vector<std::string>& Log, std::string Name) : log_(Log), name_(std::move(Name)) {}

    protected:
        void OnMessage(int message, platform::WParam w, platform::LParam) override
        {
            log_.push_back(name_ + " " + std::to_string(message) + "/" + std::to_string(w));
        }

    private:
        std::vector<std::string>& log_;
        std::string name_;
    };
    TAnalysisSession session, other;
    // Declared after the sessions, the messengers are destroyed before the sessions they refer to.
    const TSessionMessenger messenger(session), otherMessenger(other);
    // The windows are told in order of creation, and the expected logs depend on it; creating them
    // in another order would break the comparisons.
    auto* before = new Named(heard, "before");
    auto* listening = new Named(heard, "listening");
    auto* after = new Named(heard, "after");
    // The listener belongs to this window and this session, and lasts until the hold is stopped.
    // Step counts the messages within one notice, starting at 0.
    TSessionListening hold = session.AddWindowListener(listening, [&](const TSessionNotice& n, int Step) {
        heard.push_back("told " + std::to_string(static_cast<int>(n.Change)) + " step " +
                        std::to_string(Step));
    });
    const std::string lbc = std::to_string(static_cast<int>(TSessionChange::LbcMoved));
    const std::string released = std::to_string(static_cast<int>(TSessionChange::DataReleased));

    // One notice, two messages: the repaint goes round all three windows as step 0 before the
    // model message starts its own round as step 1.
    session.Announce(Lbc(TLbcNotice::RepaintThenModelWindows));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before 1349/1001", "told " + lbc + " step 0", "after 1349/1001",
                                        "before 1374/1001", "told " + lbc + " step 1", "after 1374/1001"}));
    heard.clear();
    TSessionNotice release{TSessionChange::DataReleased};
    release.Reason = 2;
    session.Announce(release);
    session.Announce(Lbc(TLbcNotice::ViewsOnly)); // no message: nobody is told
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before 1352/2", "told " + released + " step 0", "after 1352/2"}));
    heard.clear();
    // The window listens to the first session only, so a notice of the other one reaches it as an
    // ordinary message.
    other.Announce(Lbc(TLbcNotice::ModelWindows));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before 1374/1001", "listening 1374/1001", "after 1374/1001"}));

    // Its hold gone, the window hears the session's messages again.
    hold.Stop();
    heard.clear();
    session.Announce(Lbc(TLbcNotice::ModelWindows));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before 1374/1001", "listening 1374/1001", "after 1374/1001"}));
    // The hold has been stopped by now, so no listener is left for the window being deleted.
    delete before;
    delete listening;
    delete after;
}

// A hold outliving its session lets go of nothing.
TEST(SessionMessenger, AHoldOutlivingItsSessionEndsQuietly)
{
    auto session = std::make_unique<TAnalysisSession>();
    int told = 0;
    // A plain int can stand for the window because the session uses the address only as a key
    // here.
    int window = 0;
    TSessionListening hold = session->AddWindowListener(&window, [&](const TSessionNotice&, int) { ++told; });
    EXPECT_EQ(hold.Session(), session.get());
    EXPECT_TRUE(session->TellWindow(&window, TSessionNotice{}, 0));
    // Nobody listens under the address of told, so the call returns false and runs no listener;
    // the count of 1 below comes from the call before.
    EXPECT_FALSE(session->TellWindow(&told, TSessionNotice{}, 0));
    EXPECT_EQ(told, 1);
    // The hold notices the end of its session and gives null from then on, so Stop() has no
    // session to reach.
    session.reset();
    EXPECT_EQ(hold.Session(), nullptr);
    hold.Stop();
}

} // namespace
