// The House System dialog, answered by the test script.
#include "core/settings/astro_settings.hpp"
#include "core/settings/house_system.hpp"
#include "core/ui/dialogs/house_system_dialog.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window that records the messages it is sent.
class Listener : public platform::Form
{
public:
    std::vector<int> messages;

protected:
    // Keeps just the message number, in order of arrival; the two parameters are dropped.
    void OnMessage(int message, platform::WParam, platform::LParam) override { messages.push_back(message); }
};

class HouseSystemDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        // Starts from a system that none of the dialog tests choose, so an unchanged setting can
        // be told from a stored one.
        qv::SetHouseSystemSetting(1);
    }
    void TearDown() override { qv::SetHouseSystemSetting(0); }
};

TEST_F(HouseSystemDialogTest, OkWithoutTouchingTheListStoresSystemNine)
{
    // Nothing is passed to the dialog code about this window; it has to exist before the dialog is
    // answered for the message to reach it.
    Listener listener;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<qv::TDD_AfterPolar&>(w);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("House System"));
        EXPECT_EQ(
            dialog.Label1->text(),
            QStringLiteral("For high latitudes (near the Polar circle) we recommend to use one of these "
                           "house system :"));
        std::vector<QString> items;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            items.push_back(dialog.ListBox1->item(i)->text());
        EXPECT_EQ(items, (std::vector<QString>{"EQUAL HOUSES ASC", "EQUAL HOUSES MC", "SOLAR", "30-EP",
                                               "1 DAY - 12 EP", "MORINUS"}));
        // The fifth entry is already selected when the dialog opens, so pressing OK straight away
        // stores system 9. Row and system number are not the same: row 4 gives 9, and row 5 gives
        // 10 in the next test.
        EXPECT_EQ(dialog.ListBox1->currentRow(), 4);
        dialog.BitBtn1->click();
        // Passes on the result that the button click set, so the caller sees the same outcome as
        // from a user's click.
        return dialog.ModalResult();
    });
    EXPECT_TRUE(qv::AskPolarHouseSystem());
    EXPECT_EQ(qv::HouseSystemSetting, 9);
    EXPECT_EQ(qv::HouseSystemName(qv::HouseSystemSetting), "1 DAY - 12 EP");
    // Compares the whole list, so a message sent twice would fail too.
    EXPECT_EQ(listener.messages, std::vector<int>{platform::WM_HOUSE_SYSTEM_CHOSEN});
}

TEST_F(HouseSystemDialogTest, AnotherEntry)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<qv::TDD_AfterPolar&>(w);
        dialog.ListBox1->setCurrentRow(5);
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    EXPECT_TRUE(qv::AskPolarHouseSystem());
    EXPECT_EQ(qv::HouseSystemSetting, 10);
}

TEST_F(HouseSystemDialogTest, CancelChangesNothing)
{
    Listener listener;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<qv::TDD_AfterPolar&>(w);
        // Moves the selection first, to show that Cancel discards a choice that was really made.
        dialog.ListBox1->setCurrentRow(0);
        dialog.BitBtn2->click();
        return dialog.ModalResult();
    });
    EXPECT_FALSE(qv::AskPolarHouseSystem());
    EXPECT_EQ(qv::HouseSystemSetting, 1);
    EXPECT_TRUE(listener.messages.empty());
}

TEST_F(HouseSystemDialogTest, OkWithNothingSelectedChangesNothing)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<qv::TDD_AfterPolar&>(w);
        // Row -1 clears the selection. OK then counts as no answer: the call returns false and the
        // setting stays at 1.
        dialog.ListBox1->setCurrentRow(-1);
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    EXPECT_FALSE(qv::AskPolarHouseSystem());
    EXPECT_EQ(qv::HouseSystemSetting, 1);
}

TEST(HouseSystemSetting, NamesAndRange)
{
    EXPECT_EQ(qv::HouseSystemName(0), "TOPOCENTR");
    EXPECT_EQ(qv::HouseSystemName(12), "PORPHYRY");
    // Systems run from 0 to 12. A number past the end gives an empty name, and the setter below
    // refuses it and keeps the old value.
    EXPECT_EQ(qv::HouseSystemName(13), "");
    ASSERT_TRUE(qv::SetHouseSystemSetting(3));
    EXPECT_FALSE(qv::SetHouseSystemSetting(13));
    EXPECT_FALSE(qv::SetHouseSystemSetting(-1));
    EXPECT_EQ(qv::HouseSystemSetting, 3);
    // This test does not use the fixture, so it has to put the shared setting back itself.
    qv::SetHouseSystemSetting(0);
}

} // namespace
