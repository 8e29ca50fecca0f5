// The window side of the events models: the clipboard notice, the installed services (progress
// picture, messages, the system clipboard) and the clipboard's message seen by a window.
#include "core/notify/form_messages.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/models/model_services.hpp"
#include "events/ui/models/clipboard_info_window.hpp"
#include "events/ui/models/events_model_services.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Model operations are run here for what they do to windows: a save to the clipboard's hand-over
// file shows a notice, a refused save shows a message, a long load shows the progress picture, and
// clipboard changes are broadcast to forms. The fixture installs the model services that make
// these links and removes them after each test. Since saves and loads block the test, zero-delay
// timers are queued beforehand to look at the windows while the work is going on. Weekday supplies
// the events, each a copy of the default calendar definition with a single day in its set.
TEventDef Weekday(int Day)
{
    TEventDef d = DefaultEventDefs()[EventKind::Calendar];
    d.Calendar.DAY2 = MakeByteSet({Day});
    return d;
}

class EventsModelWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        InstallEventsModelServices();
    }
    void TearDown() override { SetModelServices(nullptr); }

    // The first notice window among the program's forms, or nullptr.
    static TWWW_Clipboard_Info* Notice()
    {
        // The notice is created inside the save, which gives the test no pointer to it, so it is
        // looked up by type among the forms.
        for (platform::Form* form : platform::AllForms())
            if (auto* notice = dynamic_cast<TWWW_Clipboard_Info*>(form)) return notice;
        return nullptr;
    }
};

TEST_F(EventsModelWindowsTest, ClipboardNoticeWindow)
{
    TWWW_Clipboard_Info notice;
    EXPECT_EQ(notice.windowTitle(), "Information");
    EXPECT_EQ(notice.Panel1->text(), "Save into clipboard");
    EXPECT_TRUE(notice.Panel1->font().bold());
    EXPECT_EQ(notice.Panel1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(notice.palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(notice.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(notice.pos().y(), 3);
    // The right edge lies 5 pixels in from the screen's: on a screen 1920 wide, a notice 200 wide
    // would start at x = 1715.
    EXPECT_EQ(notice.pos().x() + notice.width(), platform::ScreenSize().width() - 5);
    const QImage picture = testsupport::RenderWindow(notice, "clipboard_notice");
    // The background is pure yellow, so pixels of another colour show that the text was really
    // drawn.
    EXPECT_GT(testsupport::PixelsUnlike(picture, picture.rect(), qRgb(255, 255, 0)), 20); // the red text
}

TEST_F(EventsModelWindowsTest, HandOverShowsTheNoticeWhileWriting)
{
    TEvList model;
    model.AddEvent(Weekday(1), "Monday", 1, 1e10, 1e10, 2.7);
    bool shownMeanwhile = false;
    // The timer can fire only if the save processes events while the notice is up; otherwise the
    // flag stays false.
    QTimer::singleShot(0, [&] { shownMeanwhile = Notice() != nullptr && Notice()->isVisible(); });
    ASSERT_TRUE(model.SaveToFile(EventsClipboardHandOverFile(), ""));
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_EQ(Notice(), nullptr); // freed afterwards
}

TEST_F(EventsModelWindowsTest, ReadOnlyMessageAndTheSystemClipboard)
{
    const testsupport::ScratchFolder dir;
    const fs::path file = dir / "locked.hyp";
    testsupport::WriteBytes(file, "[OPTIONS]\n");
    // Without write permission the save must fail, which leads to the message expected below.
    fs::permissions(file, fs::perms::owner_read);
    TEvList model;
    model.AddEvent(Weekday(2), "", 2, 1e10, 1e10, 2.7);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "The file " + file.string() + " is read only!");
        EXPECT_FALSE(model.SaveToFile(file.string(), ""));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Write access is given back because some systems refuse to delete a read-only file, and the
    // scratch folder has to be cleared.
    fs::permissions(file, fs::perms::owner_all);

    platform::ShellScript shell;
    model.CopyWeightedText();
    // The weight is the 2 passed to AddEvent above, written with two decimals.
    EXPECT_NE(shell.clipboard.find("  W:2.00"), std::string::npos);
    EXPECT_EQ(shell.clipboardWrites, 1);
}

TEST_F(EventsModelWindowsTest, LargeModelFilesShowTheProgressPicture)
{
    const testsupport::ScratchFolder dir;
    const std::string file = (dir / "large.hyp").string();
    TEvList saved;
    // The days cycle through 1 to 7: i = 6 gives 7, and i = 7 gives 1 again.
    for (int i = 0; i < 520; ++i)
        saved.AddEvent(Weekday(1 + i % 7), "", 1, 1e10, 1e10, 2.7);
    ASSERT_TRUE(saved.SaveToFile(file, ""));

    TEvList withoutPicture; // no progress picture exists: the model is read all the same
    EXPECT_EQ(withoutPicture.LoadFromFile(file, "", 0), 520);

    // The picture is never passed to the load, which finds it by itself, so it has to exist before
    // LoadFromFile is called.
    auto* picture = new TProgressPicture;
    bool shownMeanwhile = false;
    QTimer::singleShot(0, [&] { shownMeanwhile = picture->isVisible(); });
    TEvList loaded;
    EXPECT_EQ(loaded.LoadFromFile(file, "", 0), 520);
    EXPECT_EQ(loaded.Count(), 520);
    EXPECT_TRUE(shownMeanwhile);
    // Unlike the notice, the picture is only hidden when the work ends; it still belongs to the
    // test, which deletes it.
    EXPECT_FALSE(picture->isVisible());
    delete picture;
}

// A window that records the events clipboard's messages.
class ClipboardWatcher : public platform::Form
{
public:
    // Holds the wParam and lParam of each clipboard message, in order of arrival.
    std::vector<std::pair<int, int>> seen;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        if (message == EventsClipboardChangedMessage) seen.emplace_back(wParam, lParam);
        // Recorded messages are passed on too, so watching does not take them away from the base
        // class.
        platform::Form::OnMessage(message, wParam, lParam);
    }
};

TEST_F(EventsModelWindowsTest, WindowsHearTheClipboard)
{
    // The clipboard reports changes through this replaceable sender; here it is tied to the forms,
    // and it must be in place before the first copy.
    SetFormMessageSender([](int message, std::int32_t wParam, std::intptr_t lParam) {
        platform::BroadcastToForms(message, wParam, lParam);
    });
    // The watcher is never shown: being a form is enough to receive the broadcast.
    ClipboardWatcher watcher;
    TEvList model;
    model.AddEvent(Weekday(3), "", 1, 1e10, 1e10, 2.7);
    EventsClipboardCopy(model);
    TEvList target;
    EventsClipboardPaste(target);
    EventsClipboardClear();
    SetFormMessageSender(nullptr);
    // The copy of a one-event model sends 1 and the clear sends 0; the paste changes nothing in
    // the clipboard and sends no message.
    EXPECT_EQ(watcher.seen, (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}}));
    EXPECT_EQ(target.Count(), 1);
}

} // namespace
