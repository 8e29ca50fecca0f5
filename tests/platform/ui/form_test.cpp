/*
 * Sends numbered messages to the program's forms and checks who receives them, in what order and
 * with which parameters. Listener forms write each delivery to one shared log, and a listener may
 * also run an action that creates, destroys or messages forms while the broadcast is still walking
 * through them. Such a change restarts the walk from the first form, which is why names appear
 * twice in the expected lists. The fixture empties both the form list and the log before a test.
 * Further tests cover the border buttons of a window and the main form with its font and messages.
 */
#include "platform/ui/desktop.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One received message: the name of the form that got it and the message with both parameters as
// they arrived.
struct Delivery
{
    std::string form;
    int message;
    platform::WParam wParam;
    platform::LParam lParam;
};

// Shared by all listeners, so its order is the order of delivery across forms. Tests that send
// more than one broadcast clear it in between.
std::vector<Delivery> gLog;

class Listener : public platform::Form
{
public:
    explicit Listener(std::string name, platform::Form* owner = nullptr)
        : platform::Form(owner), name_(std::move(name))
    {
    }
    // Runs at the next delivery only. A restarted walk reaches the same form again, and a lasting
    // action would then change the list of forms once more.
    std::function<void()> onMessage;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        // Logged before the action runs, because the action may delete this form and its name with
        // it.
        gLog.push_back({name_, message, wParam, lParam});
        if (onMessage) {
            // The function moves to a local variable so that it stays alive while it runs, even if
            // it deletes this form. The member is emptied first, so a nested broadcast that comes
            // back to this form does not start the action again.
            auto once = std::move(onMessage);
            onMessage = nullptr;
            once();
        }
    }

private:
    std::string name_;
};

std::vector<std::string> Receivers()
{
    std::vector<std::string> names;
    for (const Delivery& d : gLog)
        names.push_back(d.form);
    return names;
}

class BroadcastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Forms register themselves in a list that outlives a test, so forms left by an earlier
        // one would receive these broadcasts and spoil the expected order.
        platform::DestroyApplicationForms();
        gLog.clear();
    }
    // Frees the listeners that the tests create with new and do not delete themselves.
    void TearDown() override { platform::DestroyApplicationForms(); }
};

TEST_F(BroadcastTest, DeliversToApplicationFormsInCreationOrderWithBothParameters)
{
    auto* a = new Listener("A");
    auto* b = new Listener("B");
    new Listener("owned by B", b); // owned by another form: no broadcasts
    new Listener("C");
    EXPECT_EQ(platform::ApplicationFormCount(), 3);
    EXPECT_EQ(platform::AllForms().size(), 4u);

    platform::BroadcastToForms(1433, 65535, -7);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(gLog[0].wParam, 65535);
    EXPECT_EQ(gLog[0].lParam, -7);

    gLog.clear();
    // Message -1 is delivered to nobody.
    platform::BroadcastToForms(-1, 0, 0);
    EXPECT_TRUE(gLog.empty());

    delete b; // takes the form it owns along
    // Four forms less B and the one it owned leaves A and C.
    EXPECT_EQ(platform::AllForms().size(), 2u);
    platform::BroadcastToFormsProcessing(5, 0, 0);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"A", "C"}));
    delete a;
}

TEST_F(BroadcastTest, ArgumentsKeepTheirFullWidthAndAWindowTravelsInLParam)
{
    auto* a = new Listener("A");
    auto* gone = new Listener("gone");
    // Taken while the form still exists. Below, the same number must lead to no form once the form
    // is deleted.
    const platform::LParam goneParam = platform::LParamOfForm(gone);
    delete gone;

    const struct
    {
        platform::WParam wParam;
        platform::LParam lParam;
    } cases[] = {{-1, 0},
                 {0x7fffffff, -1},
                 {static_cast<platform::WParam>(0x80000000u), 0},
                 {3, platform::LParamOfForm(a)}};
    for (const auto& c : cases) {
        gLog.clear();
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, c.wParam, c.lParam);
        ASSERT_EQ(gLog.size(), 1u);
        EXPECT_EQ(gLog[0].wParam, c.wParam);
        EXPECT_EQ(gLog[0].lParam, c.lParam);
    }
    EXPECT_EQ(platform::FormOfLParam(platform::LParamOfForm(a)), a);
    // A window that has gone, no window, or a number that is no window: nothing.
    EXPECT_EQ(platform::FormOfLParam(goneParam), nullptr);
    EXPECT_EQ(platform::FormOfLParam(0), nullptr);
    EXPECT_EQ(platform::FormOfLParam(12345), nullptr);
}

TEST_F(BroadcastTest, AFormCreatedDuringTheWalkRestartsItFromTheFirstForm)
{
    new Listener("A");
    auto* b = new Listener("B");
    new Listener("C");
    // D joins at the end of the list during B's first delivery. As the action runs once, there is
    // one restart.
    b->onMessage = [] { new Listener("D"); };

    platform::BroadcastToForms(1809, 0, 0);
    // A and B had it before the change and get it again; the walk then reaches C and the new D.
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"A", "B", "A", "B", "C", "D"}));
}

TEST_F(BroadcastTest, AFormDestroyedDuringTheWalkRestartsItAndIsNotVisited)
{
    new Listener("A");
    auto* b = new Listener("B");
    auto* c = new Listener("C");
    new Listener("D");
    // C is destroyed before the walk gets to it. The restart gives A and B the message again and
    // then goes on to D, so C never appears in the log.
    b->onMessage = [c] { delete c; };

    platform::BroadcastToForms(7, 1, 2);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"A", "B", "A", "B", "D"}));
}

TEST_F(BroadcastTest, AReceiverThatDestroysItselfEndsItsOwnDeliverySafely)
{
    new Listener("A");
    auto* b = new Listener("B");
    new Listener("C");
    // After this the walk must not touch B again: it restarts, gives A the message a second time
    // and goes on to C.
    b->onMessage = [b] { delete b; };
    platform::BroadcastToForms(7, 0, 0);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"A", "B", "A", "C"}));
}

// Creates two forms on each delivery, one owned and one of the application. The second changes the
// list being walked, so each delivery to this form calls for another restart.
class Spawner : public platform::Form
{
protected:
    void OnMessage(int, platform::WParam, platform::LParam) override
    {
        new platform::Form(this);
        new platform::Form();
    }
};

TEST_F(BroadcastTest, AHandlerThatCreatesAFormOnEveryDeliveryDoesNotHangTheProgram)
{
    new Spawner;
    platform::BroadcastToForms(7, 0, 0); // ends after its restart limit
    // Each delivery to the spawner adds one application form, so a count above 100 shows that the
    // walk restarted many times before it gave up.
    EXPECT_GT(platform::ApplicationFormCount(), 100);
}

TEST_F(BroadcastTest, NestedBroadcastsFromAHandlerAreDelivered)
{
    auto* a = new Listener("A");
    new Listener("B");
    a->onMessage = [] { platform::BroadcastToForms(2, 0, 0); };
    platform::BroadcastToForms(1, 0, 0);
    std::vector<int> messages;
    for (const Delivery& d : gLog)
        messages.push_back(d.message);
    // A gets 1 and sends 2 from its handler. A and B both receive 2 before the outer broadcast
    // goes on and brings 1 to B.
    EXPECT_EQ(messages, (std::vector<int>{1, 2, 2, 1}));
}

} // namespace

namespace {

TEST(RestoreBorderIcons, GivesABorderlessWindowItsTitleButtonsAndKeepsItShown)
{
    testsupport::Application();
    platform::Form window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.show();
    platform::RestoreBorderIcons(window);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    for (Qt::WindowType hint :
         {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    // Qt hides a shown window when its flags are set, so the function has to show it again. A
    // window that was hidden must stay hidden, as the second form checks.
    EXPECT_TRUE(window.isVisible());

    platform::Form hidden;
    platform::RestoreBorderIcons(hidden);
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(BroadcastTest, TheMainFormGivesItsFontAndAnswersRequestsUntilItIsGone)
{
    QWidget dialog;
    const QFont before = dialog.font();
    // No main window: nothing is taken and nothing is delivered.
    platform::SetMainForm(nullptr);
    platform::TakeMainFormFont(dialog);
    platform::PerformOnMainForm(1385, 1, 2);
    EXPECT_EQ(dialog.font(), before);
    EXPECT_TRUE(gLog.empty());

    auto* main = new Listener("main");
    auto* other = new Listener("other");
    QFont font = main->font();
    // Five points larger than the dialog's own font, so that a font not taken over would be
    // noticed.
    font.setPointSize(before.pointSize() + 5);
    main->setFont(font);
    platform::SetMainForm(main);
    EXPECT_EQ(platform::MainForm(), main);
    platform::TakeMainFormFont(dialog);
    EXPECT_EQ(dialog.font().pointSize(), before.pointSize() + 5);
    // Only the main window hears the request.
    platform::PerformOnMainForm(1385, 1, 2);
    ASSERT_EQ(Receivers(), std::vector<std::string>{"main"});
    EXPECT_EQ(gLog[0].message, 1385);
    EXPECT_EQ(gLog[0].wParam, 1);
    EXPECT_EQ(gLog[0].lParam, 2);

    // A destroyed main window is forgotten.
    delete main;
    EXPECT_EQ(platform::MainForm(), nullptr);
    platform::PerformOnMainForm(1385, 0, 0);
    // The one entry is from the request before; the last one found no main window and added
    // nothing.
    EXPECT_EQ(gLog.size(), 1u);
    delete other;
}

} // namespace
