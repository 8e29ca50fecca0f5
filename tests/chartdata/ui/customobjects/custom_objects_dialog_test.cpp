// "Customize Objects" driven as a user drives it (dialogs answered by script): adding objects of
// several kinds, deleting and clearing them, and a ".cust" file saved and loaded back, a damaged one
// losing nothing.
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "core/chart/object_set_selector.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::ScratchFolder;

class CustomizeObjectsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        UserObjects().Clear();
    }
    void TearDown() override
    {
        UserObjects().Clear();
        SelectObjectSetHook() = nullptr;
        ResultantPointBodies() = kept_;
    }

private:
    TByteSet kept_ = ResultantPointBodies();
};

void RunDialog(const std::function<void(TW_Add_NewObj&)>& Answer)
{
    platform::DialogScript script;
    script.AnswerModal([&Answer](QWidget& window) {
        auto& d = dynamic_cast<TW_Add_NewObj&>(window);
        Answer(d);
        d.CloseBtn->click();
        return d.ModalResult();
    });
    ShowCustomizeObjectsDialog();
    EXPECT_EQ(script.Remaining(), 0u);
}

std::string Status(const TW_Add_NewObj& d)
{
    return platform::FromUnicode(d.StatusLine->text());
}

TEST_F(CustomizeObjectsDialog, AddsDeletesAndClearsObjects)
{
    RunDialog([](TW_Add_NewObj& d) {
        d.TurningPlanet->setCurrentIndex(2); // Mars
        d.TurningKind->setCurrentIndex(1);   // Direct->Retrograde
        d.TurningTime->setCurrentIndex(1);   // Forward
        d.AddTurningBtn->click();
        EXPECT_EQ(d.ObjectList->currentRow(), 0);
        d.FixedSign->setCurrentIndex(4); // Leo, 15 degrees as the tab opens
        d.AddFixedBtn->click();
        d.AllUranianBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 10);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Mars TP D->R F");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(2)->text()), "Cupido");
        EXPECT_EQ(Status(d), "10  additional objects registred,  30 reserved");

        d.ObjectList->setCurrentRow(0);
        EXPECT_TRUE(d.DelBtn->isEnabled());
        d.DelBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 9);
        d.ClearBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 0);
        EXPECT_FALSE(d.DelBtn->isEnabled());
    });
    EXPECT_EQ(UserObjects().Count(), 0);
}

TEST_F(CustomizeObjectsDialog, FindSelectsAStarAndADoubleClickAddsIt)
{
    RunDialog([](TW_Add_NewObj& d) {
        ASSERT_EQ(d.StarList->count(), 162);
        EXPECT_EQ(d.StarList->currentRow(), 0);
        d.StarFind->setText(QStringLiteral("zuben e"));
        EXPECT_EQ(platform::FromUnicode(d.StarList->currentItem()->text()), "Zuben Elgenubi  ( al-2Lib )");
        d.StarFind->setText(QStringLiteral("zuben es"));
        EXPECT_EQ(platform::FromUnicode(d.StarList->currentItem()->text()), "Zuben Eschamali  ( beLib )");
        d.StarFind->setText(QStringLiteral("no such star")); // the selection stays
        EXPECT_EQ(d.StarList->currentRow(), 22);
        emit d.StarList->itemDoubleClicked(d.StarList->currentItem());
        d.StarList->setCurrentRow(1);
        d.AddStarBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Zuben Eschamali");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(1)->text()), "Regulus");
        EXPECT_EQ(d.ObjectList->currentRow(), 1); // the new object is selected
    });
    EXPECT_EQ(UserObjects().Count(), 2);
}

TEST_F(CustomizeObjectsDialog, ForceTableFollowsGeoAndHelio)
{
    RunDialog([](TW_Add_NewObj& d) {
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(0, 1)->text()), " Gravity from (Sun=1)");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(1, 0)->text()), "Sun");
        d.ResultantFrom->setCurrentIndex(1);
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(0, 2)->text()), " Tidal from (Earth=1)");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(1, 0)->text()), "Earth");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(2, 1)->text()), "  ***");
    });
}

TEST_F(CustomizeObjectsDialog, CustFileSavesAndLoadsAndADamagedOneLosesNothing)
{
    ScratchFolder dir;
    const std::string file = (dir / "mine").string();
    const std::string damaged = (dir / "damaged.cust").string();
    SelectObjectSetHook() = [](TByteSet& Set, const TByteSet& Reference, std::string_view, int Kind,
                               int Greatest) {
        EXPECT_EQ(Reference.count(), 10u);
        EXPECT_EQ(Kind, 0);
        EXPECT_EQ(Greatest, 10);
        Set.reset();
        Set.set(0);
        Set.set(5);
        return true;
    };
    testsupport::WriteBytes(damaged, std::string("[USER_OBJECT_1]\nSlot=x\n\x01\x02garbage", 31));
    RunDialog([&](TW_Add_NewObj& d) {
        d.MidpointA->setCurrentIndex(0);
        d.MidpointB->setCurrentIndex(1);
        d.AddMidpointBtn->click();
        d.ResultantForce->setCurrentIndex(0);
        d.ResultantBodiesBtn->click();
        d.AddResultantBtn->click();
        EXPECT_EQ(UserObjects().Item(1).Description().Bodies.count(), 2u);
        ASSERT_EQ(d.ObjectList->count(), 2);

        platform::DialogScript files;
        files.AnswerFile(platform::DialogKind::SaveFile, file);
        d.SaveBtn->click();
        d.ClearBtn->click();
        files.AnswerFile(platform::DialogKind::OpenFile, file + ".cust");
        d.LoadBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Sun/Moon");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(1)->text()), "Resultant Gravitation");
        EXPECT_EQ(UserObjects().Item(1).Description().Bodies.count(), 2u);

        files.AnswerFile(platform::DialogKind::OpenFile, damaged);
        files.AnswerMessage(platform::mrOk, "kept as they were");
        d.LoadBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(files.Remaining(), 0u);
    });
    EXPECT_EQ(UserObjects().Count(), 2);
}

} // namespace
