// "Learning Border Cursor (LBC)": one line per bar, the last with "  Final Forecast", the LBC's bar
// preselected (none without an LBC), the LBC following the selection, Cancel and the close button
// restoring it exactly without a broadcast, OK broadcasting 1349 with 1001 twice.
#include "app/lbc/predictor_profile.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/ui/lbcdialog/lbc_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Twelve bars, one day apart, with a profile on top of them. The series is declared before the
// profile, which takes its address, so it is built first and destroyed last.
struct Bars
{
    Bars()
    {
        TTime_Set& s = series.TimeSet;
        s.BarPeriod = OneDayJC;
        // Bars are read back from 1: the bar made with i = 4 is Bar(5) at 1.2 + 4 days and stands
        // in row 4 of the list.
        for (int i = 0; i < 12; ++i) {
            auto* b = s.NewBar();
            b->Time = 1.2 + i * OneDayJC;
            b->Values.fill(100);
        }
        series.TMin = 1.2;
        // Eleven steps lead from the first of twelve bars to the last, so TMax is the time of
        // Bar(12).
        series.TMax = 1.2 + 11 * OneDayJC;
    }
    TFindDynamic series;
    TPredictorProfile profile{&series};
};

// Counts the 1349 broadcasts with WParam 1001.
class Listener : public platform::Form
{
public:
    int Heard = 0;
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == platform::WM_REPAINT_CHARTS && wParam == 1001) ++Heard;
    }
};

} // namespace

TEST(LBCDialog, TheListAndThePreselection)
{
    Bars b;
    // Set before the dialog opens, which then has to preselect row 4.
    b.profile.SetLBC(b.series.TimeSet.Bar(5)->Time);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<TWW_TestVerify1&>(window);
        EXPECT_EQ(d.windowTitle(), "Learning Border Cursor (LBC)");
        EXPECT_EQ(d.ListBox1->count(), 12);
        EXPECT_TRUE(d.ListBox1->item(11)->text().endsWith(QStringLiteral("  Final Forecast")));
        EXPECT_FALSE(d.ListBox1->item(10)->text().endsWith(QStringLiteral("Final Forecast")));
        EXPECT_EQ(d.ListBox1->currentRow(), 4);
        // Moving the selection changes the profile at once, before OK is clicked.
        d.ListBox1->setCurrentRow(11);
        EXPECT_EQ(b.profile.GetLBC(), b.series.TimeSet.Bar(12)->Time) << "the LBC follows";
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // Has to exist before the dialog runs, as it counts the messages sent while that is going on.
    Listener listener;
    EXPECT_TRUE(ExecuteLBCDialog(&b.series, &b.profile));
    EXPECT_EQ(b.profile.GetLBC(), b.series.TimeSet.Bar(12)->Time);
    EXPECT_EQ(listener.Heard, 2);
}

TEST(LBCDialog, CancelAndTheCloseButtonRestoreTheLBC)
{
    struct Case
    {
        bool lbcSet;
        bool cancelButton;
    };
    // The four cases combine an LBC that is set or not with both ways of leaving.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.lbcSet) + std::to_string(c.cancelButton));
        Bars b;
        // A tenth of a day after Bar(3), so on no bar: putting back the nearest bar's time would
        // fail the exact comparison.
        if (c.lbcSet) b.profile.SetLBC(b.series.TimeSet.Bar(3)->Time + 0.1 * OneDayJC);
        const double before = b.profile.GetLBC();
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& d = dynamic_cast<TWW_TestVerify1&>(window);
            if (!c.lbcSet) EXPECT_EQ(d.ListBox1->currentRow(), -1) << "nothing preselected";
            // Two moves, so going back just one step would not restore the starting value.
            d.ListBox1->setCurrentRow(7);
            d.ListBox1->setCurrentRow(9);
            EXPECT_NE(b.profile.GetLBC(), before);
            // Without this click the window sets no result of its own, and the Cancel returned
            // below plays the close button.
            if (c.cancelButton) d.BitBtn2->click();
            return int(platform::mrCancel); // the close button gives Cancel too
        });
        Listener listener;
        EXPECT_FALSE(ExecuteLBCDialog(&b.series, &b.profile));
        EXPECT_EQ(b.profile.GetLBC(), before) << "exactly";
        EXPECT_EQ(listener.Heard, 0);
    }
}
