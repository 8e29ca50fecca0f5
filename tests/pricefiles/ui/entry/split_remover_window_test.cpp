// "Split (Gap) Remover": the gap list, its status and read-outs, "Next", the removal and the painting
// of large gaps.
#include "pricefiles/entry/entry_fixture.hpp"
#include "pricefiles/ui/entry/split_remover_window.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

namespace {

using entrytest::Closes;
using qv::TFF_Open5_Splite;

// The tests give the remover short series of closes and follow its gap list through finding,
// stepping, removing and painting. Line k of the list, counted from 0, is the jump from bar k + 1
// to bar k + 2, in percent of the mean of the two closes. Finding the gaps also selects the first
// large one, and a removal changes the bars of the series directly and moves on to the next. The
// removal button follows the selection only when the timer handler runs, so the tests call that
// handler before they click.
class SplitRemoverWindow : public ::testing::Test
{
protected:
    // The window on the series, shown through the dialogs script; `work` works it and closes it.
    void Run(qv::TTime_Set& Series, const std::function<void(TFF_Open5_Splite&)>& work)
    {
        platform::DialogScript script;
        // Queued before RunModal blocks. After the work the window's own button closes it, which
        // gives mrCancel even when a gap was removed.
        script.AnswerModal([&](QWidget& w) {
            auto& window = dynamic_cast<TFF_Open5_Splite&>(w);
            work(window);
            window.BitBtn3->click();
            return window.ModalResult();
        });
        TFF_Open5_Splite window;
        window.Series = &Series;
        EXPECT_EQ(platform::RunModal(window), platform::mrCancel);
        EXPECT_EQ(script.Remaining(), 0u);
    }

    static QString Line(TFF_Open5_Splite& w, int k)
    {
        return w.ListBox1->model()->index(k, 0).data().toString();
    }

    const entrytest::MonthFirstDates dates_;
};

TEST_F(SplitRemoverWindow, ListsTheGapsAndSelectsTheFirstLargeOne)
{
    // The jumps are 0, -50/75 = -66.67 %, 0, 15/57.5 = 26.09 % and 0. At the starting limit of 30
    // only the second is large.
    auto s = Closes({100, 100, 50, 50, 65, 65});
    Run(*s, [](TFF_Open5_Splite& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Split (Gap) Remover"));
        for (const char* name : {"SpinEdit1", "SpinEdit2", "SpinEdit3", "ListBox1", "Panel4", "Panel5",
                                 "Panel6", "Panel7", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(w.SpinEdit3->value(), 30);
        EXPECT_EQ(w.SpinEdit3->minimum(), 10);
        EXPECT_EQ(w.SpinEdit3->maximum(), 90);
        EXPECT_EQ(w.SpinEdit1->value(), 1);
        EXPECT_EQ(w.SpinEdit2->value(), 2);
        EXPECT_EQ(w.SpinEdit2->maximum(), 10000);
        EXPECT_FALSE(w.BitBtn1->isEnabled()) << "until the timer sees a selection";

        ASSERT_EQ(w.ListBox1->model()->rowCount(), 5) << "one line a pair of bars";
        EXPECT_EQ(Line(w, 1), QStringLiteral("01.04.2024    Yesterday=      100.00  Today=       50.00"));
        EXPECT_NEAR(w.Gaps()->GetItem(1), -66.67, 0.005);
        EXPECT_EQ(w.Panel4->text(), QStringLiteral("There are 1 gaps")) << "26.09 % is no large gap";
        EXPECT_EQ(w.Panel4->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(w.ItemIndex(), 1);
        // The price before the gap, and below it the same price times the ratio of the two boxes:
        // 100 * 1 / 2 = 50. With 3 in the first box it becomes 150.
        EXPECT_EQ(w.Panel5->text(), QStringLiteral("$100.00"));
        EXPECT_EQ(w.Panel6->text(), QStringLiteral("~ $50.00"));
        EXPECT_EQ(w.Panel7->text(), QStringLiteral("from 01.04.2024"));
        w.SpinEdit1->setValue(3);
        EXPECT_EQ(w.Panel6->text(), QStringLiteral("~ $150.00")) << "the ratio's change updates the read-out";

        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        // Without a selection the next tick must disable the removal again.
        w.SetItemIndex(-1);
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled());

        // 26 lies just under 26.09, so the second jump becomes large too. The new limit counts
        // only after OK.
        w.SpinEdit3->setValue(26);
        w.BitBtn4->click(); // OK finds the gaps again with the new "Min Gap"
        EXPECT_EQ(w.Panel4->text(), QStringLiteral("There are 2 gaps"));
        EXPECT_EQ(w.ItemIndex(), 1);
    });
}

TEST_F(SplitRemoverWindow, RemovalHalvesTheEarlierPricesAndMovesToTheNextGap)
{
    auto s = Closes({100, 100, 50, 50, 20, 20});
    Run(*s, [&](TFF_Open5_Splite& w) {
        ASSERT_EQ(w.ItemIndex(), 1);
        // A disabled button ignores click(), so the tick has to enable it first.
        w.Timer1Timer();
        w.BitBtn1->click();
        // Gap 1 lies between bars 2 and 3, so bars 1 and 2 are multiplied by 1/2. The open of bar
        // 2 goes from 101 to 50.5, while bar 3 and all later ones stay.
        EXPECT_EQ(s->Bar(1)->Close(), 50);
        EXPECT_EQ(s->Bar(2)->Open(), 50.5);
        EXPECT_EQ(s->Bar(2)->High(), 51);
        EXPECT_EQ(s->Bar(2)->Low(), 49.5);
        EXPECT_EQ(s->Bar(2)->Values[4], 1000) << "volume untouched";
        EXPECT_EQ(s->Bar(3)->Close(), 50) << "today untouched";
        EXPECT_EQ(w.Gaps()->GetItem(1), 0) << "the jump becomes 0";
        EXPECT_EQ(w.ItemIndex(), 3) << "\"Next\" after the removed gap";
        // Disabled right after the removal, although a gap is selected; the next tick enables it
        // again.
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        EXPECT_EQ(w.Panel4->text(), QStringLiteral("There are 1 gaps"));
    });
}

TEST_F(SplitRemoverWindow, AJumpEqualToMinGapIsPaintedAndReachedButNotCounted)
{
    // Jumps of 40 % (exactly Min Gap), 0, -82.35 % and 0.
    auto s = Closes({80, 120, 120, 50, 50});
    Run(*s, [](TFF_Open5_Splite& w) {
        w.SpinEdit3->setValue(40);
        w.BitBtn4->click();
        // 80 to 120 is 40 over a mean of 100, exactly 40 %. The count takes only jumps above the
        // limit, while selection, "Next" and painting also take one equal to it.
        EXPECT_EQ(w.Gaps()->GetItem(0), 40);
        EXPECT_EQ(w.Panel4->text(), QStringLiteral("There are 1 gaps")) << "only -82.35 % counts";
        EXPECT_EQ(w.ItemIndex(), 0) << "the first selection reaches the equal jump";
        w.BitBtn2->click();
        EXPECT_EQ(w.ItemIndex(), 2);
        w.BitBtn2->click();
        EXPECT_EQ(w.ItemIndex(), 0) << "\"Next\" on the last large gap wraps to the first";

        // Line 0 (selected, large) and line 1 (small) as the list paints them.
        w.SetItemIndex(-1);
        w.resize(560, 430);
        // The new size must be laid out before the grab, or the rectangles and the picture would
        // not match.
        QApplication::processEvents();
        const QImage picture = w.ListBox1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect large = w.ListBox1->visualRect(w.ListBox1->model()->index(0, 0));
        const QRect small = w.ListBox1->visualRect(w.ListBox1->model()->index(1, 0));
        ASSERT_FALSE(large.isEmpty());
        const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
        // Two pixels from the right edge, beyond the end of the text.
        EXPECT_EQ(picture.pixel(large.right() - 2, large.center().y()), red) << "the background";
        // The area minus the unlike pixels is the number of red ones, and they must fill more than
        // half of the line.
        EXPECT_GT(large.width() * large.height() - testsupport::PixelsUnlike(picture, large, red, 10),
                  large.width() * large.height() / 2);
        // The wider limit of 60 also admits letter edges that blend with the red.
        EXPECT_GT(large.width() * large.height() - testsupport::PixelsUnlike(picture, large, yellow, 60), 10)
            << "yellow text";
        EXPECT_EQ(large.height(), w.ListBox1->fontMetrics().height() + 2);
        // All pixels of the line must differ from red, so the count equals its whole area.
        EXPECT_EQ(testsupport::PixelsUnlike(picture, small, red, 10), small.width() * small.height())
            << "a small jump keeps the list's colours";
    });
}

TEST_F(SplitRemoverWindow, FewerThanTwoBarsGiveNoGaps)
{
    // A gap needs a pair of bars, so a single bar gives an empty list.
    auto s = Closes({100});
    Run(*s, [](TFF_Open5_Splite& w) {
        EXPECT_EQ(w.ListBox1->model()->rowCount(), 0);
        EXPECT_EQ(w.Panel4->text(), QStringLiteral("No gaps"));
        EXPECT_EQ(w.Panel4->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(w.ItemIndex(), -1);
        EXPECT_EQ(w.Panel5->text(), QStringLiteral("..."));
        // The handler is called directly because the button is disabled and a click would never
        // reach it.
        w.BitBtn1Click(); // nothing selected: nothing happens
        // "Next" must cope with an empty list and leave the index at -1.
        w.BitBtn2->click();
        EXPECT_EQ(w.ItemIndex(), -1);
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled());
    });
}

} // namespace
