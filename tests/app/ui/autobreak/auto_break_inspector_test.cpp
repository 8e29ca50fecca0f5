// The Auto Break Inspector with fake owners: the profit line, the break at the level, its messages
// and one window per owner.
#include "app/ui/autobreak/auto_break_inspector.hpp"
#include "platform/ui/desktop.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Profit is a level where 100 means no gain, so 120 stands for 20%. Breaks counts the requests to
// stop.
class FakeOwner : public qv::TAutoBreakOwner
{
public:
    std::string InspectorCaption() const override { return "Spectrum"; }
    double InspectorProfit() const override { return Profit; }
    void BreakComputation() override { ++Breaks; }
    double Profit = 100;
    int Breaks = 0;
};

// Counts visible inspectors only, so one that is closed but not yet destroyed does not add to the
// number.
int Inspectors()
{
    int n = 0;
    for (platform::Form* f : platform::AllForms())
        if (dynamic_cast<qv::TWBRD_Auto*>(f) && f->isVisible()) ++n;
    return n;
}

TEST(AutoBreakInspectorTest, ProfitLinesBreakAtTheLevel)
{
    testsupport::Application();
    // The line shows the profit less 100, to one decimal: 112.34 becomes 12.3. A longer caption is
    // not cut and still gets two blanks after it.
    EXPECT_EQ(qv::TWBRD_Auto::ProfitLine("Spectrum", 112.34), "Spectrum    Profit=   12.3%");
    EXPECT_EQ(qv::TWBRD_Auto::ProfitLine("A very long caption", 100), "A very long caption  Profit=    0.0%");
    FakeOwner owner;
    // The QPointer turns null when the window is destroyed, so the last check never touches freed
    // memory.
    QPointer<qv::TWBRD_Auto> w = qv::ShowAutoBreakInspector(owner.Identifier(), QFont());
    w->CheckBox1->click();
    EXPECT_FALSE(w->Panel2->isHidden());
    // 119.9 is a gain of 19.9% and must not break; 120 reaches 20% exactly and does, so the
    // comparison includes the level itself.
    owner.Profit = 119.9;
    w->Perform(qv::AutoBreakProfitMessage, 0, 0);
    EXPECT_EQ(owner.Breaks, 0);
    owner.Profit = 120;
    w->Perform(qv::AutoBreakProfitMessage, 0, 0);
    EXPECT_EQ(owner.Breaks, 1);
    // Each profit message logged a line, with or without a break, and the newest one is selected.
    EXPECT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->ListBox1->currentRow(), 1);
    w->Perform(qv::AutoBreakClearMessage, 0, 0);
    EXPECT_EQ(w->ListBox1->count(), 0);

    // "Ok" stores the period and broadcasts 1371 with 100, which changes no field; 10 does.
    w->LongEditMask1->setValue(250);
    w->BitBtn1Click();
    EXPECT_EQ(qv::RecalcPeriod, 250);
    // 7 is put in the field only, so it differs from the stored 250 and reveals which message
    // reloads the field.
    w->LongEditMask1->setValue(7);
    w->Perform(qv::AutoBreakRecalcMessage, 100, 0);
    EXPECT_EQ(w->LongEditMask1->value(), 7);
    w->Perform(qv::AutoBreakRecalcMessage, 10, 0);
    EXPECT_EQ(w->LongEditMask1->value(), 250);
    // The period is a global that outlives this test, so 250 must not leak into later ones.
    qv::RecalcPeriod = 100;

    // 1370 for another owner leaves it; for its own it goes.
    FakeOwner other;
    w->Perform(qv::AutoBreakCloseMessage, 0, other.Identifier());
    EXPECT_TRUE(w->isVisible());
    w->Perform(qv::AutoBreakCloseMessage, 0, owner.Identifier());
    // Destruction is posted, not immediate, and no event loop runs here; without this flush the
    // pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(AutoBreakInspectorTest, OneWindowPerOwnerAndGoneOwnersAreNotRead)
{
    testsupport::Application();
    FakeOwner a, b;
    qv::TWBRD_Auto* first = qv::ShowAutoBreakInspector(a.Identifier(), QFont());
    EXPECT_EQ(qv::ShowAutoBreakInspector(a.Identifier(), QFont()), first);
    EXPECT_EQ(Inspectors(), 1);
    qv::TWBRD_Auto* second = qv::ShowAutoBreakInspector(b.Identifier(), QFont());
    EXPECT_NE(second, first);
    EXPECT_EQ(Inspectors(), 2);
    {
        // This owner dies at the end of the block, while posted deletions are flushed only at the
        // end of the test. A closed window still pending then would hear the broadcast below
        // without its owner.
        FakeOwner gone;
        qv::TWBRD_Auto* third = qv::ShowAutoBreakInspector(gone.Identifier(), QFont());
        third->close();
    }
    EXPECT_EQ(qv::AutoBreakOwnerOf(12345), nullptr);
    platform::BroadcastToForms(qv::AutoBreakProfitMessage, 0, 0); // each logs its own owner
    EXPECT_EQ(first->ListBox1->count(), 1);
    EXPECT_EQ(second->ListBox1->count(), 1);
    first->close();
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
