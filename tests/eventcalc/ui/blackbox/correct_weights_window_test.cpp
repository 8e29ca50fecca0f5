// "Correct Dynamic Weights" offscreen: typed cells read back limited, "Row" stores both orders,
// "All" on aspects 5 and 2, an aspect outside the set, "Set Conj. Weights", the 1342 broadcasts.
#include "eventcalc/blackbox/black_box_weights.hpp"
#include "eventcalc/ui/blackbox/correct_weights_window.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Stands in for another open form: it counts the weight-change broadcasts that reach it and
// ignores other messages. The count is public so that a test can zero it just before the step it
// measures.
class Listener : public platform::Form
{
public:
    int Changes = 0;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override
    {
        if (message == qv::BlackBoxWeightsChangedMessage) ++Changes;
    }
};

// Three aspects in use and three flagged bodies give a 3 x 3 grid. Grid positions are not body
// numbers: rows and columns 0, 1, 2 stand for bodies 0, 1, 4.
class CorrectWeightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        for (int a : {1, 2, 5})
            weights.AspectsInUse.set(static_cast<std::size_t>(a));
        // The window gets pointers to the fixture's own objects, so what its handlers store can be
        // read back directly through W.
        window.Weights = &weights;
        window.Status = &status;
        for (int b : {0, 1, 4})
            window.BodyFlags[static_cast<std::size_t>(b)] = 1;
        window.show();
    }
    int W(int D, int A, int X, int Y)
    {
        return weights.Direction(D)[static_cast<std::size_t>(qv::BlackBoxIndex(A, X, Y))];
    }
    void ChooseAspect(int A)
    {
        // Entry 0 of the combo box is aspect 1, hence A - 1. The handler is then called directly,
        // so the switch does not depend on a signal.
        window.ComboBoxBlackBoxAsp->setCurrentIndex(A - 1);
        window.ComboBoxBlackBoxAspClick();
    }
    Listener listener;
    qv::TBlackBoxVeights weights;
    qv::TBlackBoxVeightsStatus status;
    // Declared after the weights and status it points to, so it is destroyed before them.
    qv::TSS_S1 window;
};

TEST_F(CorrectWeightsTest, TypedCellsAreLimitedAndStoredForBothOrders)
{
    EXPECT_EQ(window.SelectedAspect, 1);
    ASSERT_EQ(window.StringGrid1->rowCount(), 3);
    EXPECT_EQ(window.StringGrid1->item(0, 2)->text().toStdString(), "0");
    EXPECT_EQ(window.StringGrid1->item(2, 0), nullptr); // below the diagonal
    window.StringGrid1->item(0, 1)->setText("250");     // column body 1, row body 0
    window.StringGrid1->item(1, 2)->setText("-300");
    window.StringGrid1->item(0, 2)->setText("abc");
    window.ReadGrid();
    // 250 is limited to 100 and -300 to -100, while text that is no number counts as 0. One typed
    // cell sets both orders of its pair.
    EXPECT_EQ(W(0, 1, 1, 0), 100);
    EXPECT_EQ(W(0, 1, 0, 1), 100);
    EXPECT_EQ(W(0, 1, 4, 1), -100);
    EXPECT_EQ(W(0, 1, 1, 4), -100);
    EXPECT_EQ(W(0, 1, 4, 0), 0);

    window.StringGrid1->setCurrentCell(2, 2);
    window.LongEditMask1->setValue(7);
    // ReadGrid may already have broadcast, so the count restarts here and has to come from "Row"
    // alone.
    listener.Changes = 0;
    window.BitBtn2Click(); // "Row" of body 4
    for (int other : {0, 1, 4}) {
        EXPECT_EQ(W(0, 1, 4, other), 7);
        EXPECT_EQ(W(0, 1, other, 4), 7);
    }
    EXPECT_GE(listener.Changes, 1);
}

TEST_F(CorrectWeightsTest, AllConjunctionCopyAndAspectsOutsideTheSet)
{
    window.LongEditMask1->setValue(9);
    ChooseAspect(5);
    window.BitBtn1Click();
    // Bodies 10 and 20 are not in the grid: "All" fills pairs beyond the visible ones, here in
    // both directions.
    EXPECT_EQ(W(0, 5, 10, 20), 9);
    EXPECT_EQ(W(1, 5, 10, 20), 9);
    ChooseAspect(2);
    window.ComboBox1->setCurrentIndex(1);
    window.BitBtn1Click();
    EXPECT_EQ(W(1, 2, 3, 3), 9);
    // With entry 1 chosen, the fill reached direction 1 and left direction 0 at its initial 0.
    EXPECT_EQ(W(0, 2, 3, 3), 0);

    ChooseAspect(3); // not in the set
    EXPECT_EQ(window.StringGrid1->item(0, 0)->text().toStdString(), "*");
    EXPECT_EQ(window.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(window.GroupBox1->isHidden());

    weights.SetPair(0, 1, 0, 4, 33);
    weights.SetPair(1, 1, 1, 4, -12);
    window.BitBtn4Click();
    // 17 and 50 are not among the aspects in use, yet they receive the conjunction's weights too.
    // The second check reads the pair (1, 4) in reverse order.
    for (int a : {2, 17, 50}) {
        EXPECT_EQ(W(0, a, 0, 4), 33) << a;
        EXPECT_EQ(W(1, a, 4, 1), -12) << a;
    }
}

} // namespace
