// The application object: an exception out of a handler stops that handler only, with a message
// naming the window and the failure, and the events after it are handled as usual.
#include "platform/ui/application.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A control whose handler of the user event fails, with a standard exception or another kind.
class FailingControl : public QWidget
{
public:
    using QWidget::QWidget;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw std::runtime_error("List index out of bounds (0)");
        if (e->type() == QEvent::User + 1) throw 42;
        if (e->type() == QEvent::User + 2) ++handled;
        return QWidget::event(e);
    }
};

TEST(ApplicationTest, AFailingHandlerIsReportedAndTheNextEventsAreHandled)
{
    testsupport::Application();
    platform::Form window;
    window.setWindowTitle("Spectrum Analyzer");
    auto* control = new FailingControl(&window);
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk,
                         "An action of \"Spectrum Analyzer\" failed: List index out of bounds (0)");
    script.AnswerMessage(platform::mrOk, "An action of \"Spectrum Analyzer\" failed.");
    // Sent at once, and posted to the loop.
    QEvent failing(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(control, &failing));
    QApplication::postEvent(control, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QApplication::postEvent(control, new QEvent(static_cast<QEvent::Type>(QEvent::User + 2)));
    QApplication::processEvents();
    EXPECT_EQ(control->handled, 1);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(ApplicationTest, TheMessageNamesTheWindowOfTheReceiver)
{
    platform::Form titled;
    titled.setWindowTitle("Tools");
    auto* timer = new QTimer(new QWidget(&titled));
    QWidget untitled;
    struct Case
    {
        const QObject* receiver;
        const char* what;
        const char* message;
    } cases[] = {
        {&titled, "no file", "An action of \"Tools\" failed: no file"},
        {timer, "no file", "An action of \"Tools\" failed: no file"},
        {&untitled, "", "An action of \"QWidget\" failed."},
        {nullptr, "Out of memory", "An action failed: Out of memory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::HandlerFailureMessage(c.receiver, c.what), c.message) << c.message;
}

} // namespace
