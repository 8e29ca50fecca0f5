// The messenger: the window messages each notice of the session gives, delivered to every window.
#include "app/session/analysis_session.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/application.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using Sent = std::vector<std::pair<int, int>>;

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
    const std::pair<int, int> models{WM_MODEL_WINDOWS, MODEL_WINDOWS_VIEW_CHANGED};
    const std::pair<int, int> repaint{WM_REPAINT_CHARTS, MODEL_WINDOWS_VIEW_CHANGED};
    TSessionNotice released{TSessionChange::DataReleased};
    released.Reason = 2;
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
        const TSessionMessenger messenger(session);
        for (const auto& c : cases) {
            window->Messages.clear();
            session.Announce(c.Notice);
            EXPECT_EQ(window->Messages, c.Want) << static_cast<int>(c.Notice.Change);
        }
    }
    // Gone, the messenger sends nothing more.
    window->Messages.clear();
    session.Announce(Lbc(TLbcNotice::ModelWindows));
    EXPECT_TRUE(window->Messages.empty());
    delete window;
}

} // namespace
