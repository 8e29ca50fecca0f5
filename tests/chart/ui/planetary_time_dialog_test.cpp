// The "Planetary Time" dialog, answered by the test script: the page a figure opens on, what OK
// stores from each page, the body menu's pairs, and Cancel.
#include "chart/figures/primitive.hpp"
#include "chart/ui/figures/planetary_time_dialog.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using qv::TWW_Primitive_PT;

// GoogleTest builds a new fixture for each test, so a figure changed by one test never reaches the
// next. The series and the figure are made before SetUp runs, and so before
// testsupport::Application() is called.
class PlanetaryTimeDialog : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::Application(); }
    qv::TTime_Set series_{10, qv::OneDayJC};
    std::unique_ptr<qv::TPrimitive> f_ = qv::TPrimitive::Create(13, 0, series_, 0);
    platform::DialogScript script_;
};

} // namespace

TEST_F(PlanetaryTimeDialog, SynodicPageOpensOnTheBodyAndStoresThePhasePair)
{
    // These values open the dialog on the synodic page, which has a single body box for both
    // numbers of the pair.
    f_->Pl_Time_Lines_Zod = 2;
    f_->Pl_Time_Lines_Obj1 = f_->Pl_Time_Lines_Obj2 = 4;
    // The answer is queued before the edit call below, because that call is modal and comes back
    // only once the script has closed the dialog.
    script_.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Primitive_PT&>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Planetary Time"));
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheetSynodic);
        EXPECT_EQ(d.PageControl1->tabText(1), QStringLiteral("Synodic Cycle (Pl. Phase)"));
        EXPECT_EQ(d.ComboBoxSynodic->currentText(), QStringLiteral("Mars"));
        // Stored numbers run one ahead of the rows on this page: 4 in the figure shows as Mars,
        // and row 4, Jupiter, is stored as 5.
        d.ComboBoxSynodic->setCurrentIndex(4);
        EXPECT_EQ(d.ComboBoxSynodic->currentText(), QStringLiteral("Jupiter"));
        d.BitBtnOK->click();
        return d.ModalResult();
    });
    EXPECT_TRUE(qv::EditPrimitivePlanetaryTime(*f_));
    EXPECT_EQ(f_->Pl_Time_Lines_Obj1, 5);
    EXPECT_EQ(f_->Pl_Time_Lines_Obj2, 5);
    EXPECT_EQ(f_->Pl_Time_Lines_Zod, 2);
    // Nothing left over proves that the dialog really opened and took its answer.
    EXPECT_EQ(script_.Remaining(), 0u);
}

TEST_F(PlanetaryTimeDialog, GeoPageMenuPicturesAndCancel)
{
    script_.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Primitive_PT&>(w);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheetGeo);
        EXPECT_EQ(d.ComboBoxObj1->currentIndex(), 2) << "the figure's Mercury";
        EXPECT_EQ(d.ComboBoxObj1->count(), 12);
        EXPECT_EQ(d.ComboBoxObj1->itemText(11), QStringLiteral("MC"));
        // Menu numbers are not list rows: 15 picks "MC", which is row 11. A phase entry pairs its
        // body with the Sun and sets ComboBoxZod as well, while a plain entry puts the same body
        // in both boxes.
        d.BodyMenuChosen(2); // "Moon Phase"
        EXPECT_EQ(d.ComboBoxObj1->currentText(), QStringLiteral("Moon"));
        EXPECT_EQ(d.ComboBoxObj2->currentText(), QStringLiteral("Sun"));
        EXPECT_EQ(d.ComboBoxZod->currentText(), QStringLiteral("Geo"));
        d.BodyMenuChosen(7); // "Mars"
        EXPECT_EQ(d.ComboBoxObj1->currentText(), QStringLiteral("Mars"));
        EXPECT_EQ(d.ComboBoxObj2->currentText(), QStringLiteral("Mars"));
        d.BodyMenuChosen(15); // "MC"
        EXPECT_EQ(d.ComboBoxObj2->currentIndex(), 11);
        d.BodyMenuChosen(4); // "Venus Phase"
        EXPECT_EQ(d.ComboBoxObj1->currentText(), QStringLiteral("Venus"));
        EXPECT_EQ(d.ComboBoxObj2->currentText(), QStringLiteral("Sun"));
        EXPECT_EQ(d.ComboBoxZod->currentText(), QStringLiteral("Helio"));
        d.BitBtnOK->click();
        return d.ModalResult();
    });
    EXPECT_TRUE(qv::EditPrimitivePlanetaryTime(*f_));
    // The last menu choice is what OK stores: Venus as 3, the Sun as 0 and "Helio" as 1.
    EXPECT_EQ(f_->Pl_Time_Lines_Obj1, 3);
    EXPECT_EQ(f_->Pl_Time_Lines_Obj2, 0);
    EXPECT_EQ(f_->Pl_Time_Lines_Zod, 1);

    // The pictures page: OK returns true and changes nothing.
    script_.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Primitive_PT&>(w);
        d.PageControl1->setCurrentWidget(d.TabSheetPictures);
        d.ComboBoxPictureBody->setCurrentIndex(5);
        d.AddPictureBody(true);
        d.ComboBoxPictureBody->setCurrentIndex(0);
        d.AddPictureBody(false);
        EXPECT_EQ(d.EditPicture->text(), QStringLiteral("Jupiter-Sun"));
        d.BitBtnOK->click();
        return d.ModalResult();
    });
    // The result says that OK was pressed, not that the figure changed.
    EXPECT_TRUE(qv::EditPrimitivePlanetaryTime(*f_));
    EXPECT_EQ(f_->Pl_Time_Lines_Obj1, 3);
    EXPECT_EQ(f_->Pl_Time_Lines_Zod, 1);

    // Cancel: false, nothing stored.
    script_.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Primitive_PT&>(w);
        // Row 9 is chosen first so that Cancel has something to discard; with the boxes untouched,
        // a Cancel that stored them would go unnoticed.
        d.ComboBoxObj1->setCurrentIndex(9);
        d.BitBtnCancel->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(qv::EditPrimitivePlanetaryTime(*f_));
    EXPECT_EQ(f_->Pl_Time_Lines_Obj1, 3);
    EXPECT_EQ(script_.Remaining(), 0u);
}
