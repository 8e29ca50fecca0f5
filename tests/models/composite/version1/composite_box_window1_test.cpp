// The first version's "Composite Box" window: its list buttons and the timer's enabling, the "Chart"
// toggle, the term picture's title and marks, the events export, the strategy hand-over, the date
// values, the mouse tools, the optimisation menu and the report through its dialog.
#include "../box_fixture.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/box/box_exports.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

namespace {

using namespace boxtest;
using comptest::E;

// A window that counts the messages broadcast to every window.
class Listener : public platform::Form
{
public:
    int Count(int Message) const { return static_cast<int>(std::count(seen_.begin(), seen_.end(), Message)); }

protected:
    // The parameters are ignored; keeping the message numbers is enough to count how often one
    // arrives.
    void OnMessage(int Message, platform::WParam, platform::LParam) override { seen_.push_back(Message); }

private:
    std::vector<int> seen_;
};

// Each test works on a real, shown window linked to the base fixture's grid and profile, and
// mostly drives it by clicking buttons or calling its handlers directly.
class BoxWindow1 : public BoxTest
{
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        // Qt aborts when a widget is created before the application object exists.
        testsupport::Application();
        w = new TSS_S22NNN_SumNew1;
        w->Link(&*grid, profile.get());
        w->Box.Box.AnalyzedIndex = comptest::CloseIndicator();
        w->show();
        // Fixed sizes make the pixel positions of the mouse test map to known bars, and give the
        // report pictures a size to compare with.
        w->PaintBox1->resize(400, 300);
        w->PaintBox2->resize(400, 200);
    }
    // The window has no parent to free it. It goes here, while the grid and profile it was linked
    // to are still alive.
    void TearDown() override { delete w; }
    // Titles are compared through the program's own name table, so the tests hold no body names of
    // their own.
    std::string Name(int Body) const { return ChartSlotNames[static_cast<std::size_t>(Body)]; }
    TSS_S22NNN_SumNew1* w = nullptr;
};

TEST_F(BoxWindow1, TheListButtonsTheTimerAndTheChartToggle)
{
    EXPECT_EQ(w->windowTitle(), "Composite Box");
    EXPECT_EQ(w->ComboBox1->currentText(), "C");
    EXPECT_EQ(w->BitBtn13->toolTip(), "To Events Clipboard as FAM model");
    EXPECT_FALSE(w->SpeedButton3->isVisible()) << "no command-line word";
    // The buttons are enabled from the timer's handler. Calling it directly saves waiting for the
    // timer and makes the result certain.
    w->Timer1Timer();
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_FALSE(w->BitBtn10->isEnabled());
    EXPECT_FALSE(w->BitBtn13->isEnabled());
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    w->RecalcSum();
    EXPECT_EQ(w->Panel8->text(), "not enough information");

    // Value and weight are both v, so each term adds v * v to every bar: 1 + 4 + 9 = 14.
    for (double v : {1.0, 2.0, 3.0})
        w->AddTerm(FixedTerm(std::vector<double>(N, v), v));
    EXPECT_EQ(w->Panel1->text(), "3 Terms");
    EXPECT_DOUBLE_EQ(w->Box.Box.CompositeCurve.GetValue(7), 1 + 4 + 9);
    w->Timer1Timer();
    EXPECT_TRUE(w->Panel5->isVisible());
    EXPECT_EQ(w->Label4->text(), "from 3 only");
    EXPECT_FALSE(w->BitBtn8->isEnabled()) << "20 is not below 3";
    EXPECT_TRUE(w->BitBtn10->isEnabled());

    // Unchecking a line takes its term out of the sum; "Del Uncheck." frees it.
    w->CheckListBox1->SetChecked(1, false);
    EXPECT_FALSE(w->Box.Box.Terms[1]->Selected);
    // The second term's 2 * 2 = 4 is gone, leaving 10. The term itself stays in the list until it
    // is deleted.
    EXPECT_DOUBLE_EQ(w->Box.Box.CompositeCurve.GetValue(7), 1 + 9);
    w->BitBtn12->click();
    ASSERT_EQ(w->Box.Box.Terms.size(), 2u);
    // "Range Terms by Weights": the larger weight first.
    w->BitBtn7->click();
    EXPECT_EQ(w->Box.Box.Terms[0]->W, 3);
    // "Del" with a line selected, "Keep first" below the count, "Clear".
    w->CheckListBox1->setCurrentRow(0);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    w->BitBtn1->click();
    ASSERT_EQ(w->Box.Box.Terms.size(), 1u);
    EXPECT_EQ(w->Box.Box.Terms[0]->W, 1);
    w->AddTerm(FixedTerm({5}));
    w->SpinEdit2->setValue(1);
    w->Timer1Timer();
    // Asserted because a click on a disabled button does nothing, and the count below would then
    // fail for the wrong reason. Keeping 1 of 2 terms is allowed.
    ASSERT_TRUE(w->BitBtn8->isEnabled());
    w->BitBtn8->click();
    EXPECT_EQ(w->Box.Box.Terms.size(), 1u);
    w->BitBtn2->click();
    EXPECT_EQ(w->Panel1->text(), "0 Terms");
    EXPECT_EQ(w->Box.Box.CompositeCurve.GetValue(7), E);

    // "Chart" up: the terms half alone, 380 high; down again: 707 wide.
    const int terms = w->TermsPart->width();
    EXPECT_EQ(w->width(), 707);
    w->SpeedButton14->click();
    EXPECT_FALSE(w->DiagramsPart->isVisible());
    EXPECT_EQ(w->width(), terms + 12);
    EXPECT_EQ(w->height(), 380);
    w->SpeedButton14->click();
    EXPECT_TRUE(w->DiagramsPart->isVisible());
    EXPECT_EQ(w->width(), 707);
}

TEST_F(BoxWindow1, TheTermPictureTitleAndItsAspectAndPhaseMarks)
{
    // Rendering calls the real paint code and fills LastTermPicture as it goes. The title and
    // marks can therefore be read only after a RenderPicture.
    const QImage blank = w->PaintBox2->RenderPicture();
    EXPECT_TRUE(w->LastTermPicture.Title.empty()) << "no line selected: white";
    EXPECT_EQ(blank.pixel(3, 3), qRgb(255, 255, 255));

    struct Case
    {
        int Obj1, Obj2, Zod;
        std::string Title; // its beginning
        std::vector<std::string> Marks;
    };
    const std::vector<std::string> aspects = {"", "", "", "", "", "", ""};
    const Case cases[] = {
        {0, 4, 0, "Composite " + Name(4) + " - " + Name(0) + " angle Geo  Orb=", aspects},
        {0, 2, 0, "Composite " + Name(2) + " - " + Name(0) + " angle Geo  Orb=", {}}, // bounded
        {1, 1, 7, "Composite " + Name(1) + " position  Phase  Orb=", {"2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        w->BitBtn2->click();
        w->AddTerm(AstroTerm(c.Obj1, c.Obj2, c.Zod));
        ASSERT_TRUE(computed) << c.Title;
        w->CheckListBox1->setCurrentRow(0);
        const QImage picture = w->PaintBox2->RenderPicture();
        const auto& layout = w->LastTermPicture;
        EXPECT_EQ(layout.Title.rfind(c.Title, 0), 0u) << layout.Title;
        EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 0)) << "the yellow title strip";
        EXPECT_EQ(w->Panel7->text().left(7), "Index: ");
        // Every term but a bounded pair gets the seven aspects; a body's phase the octants after them.
        const bool bounded = PairHasBoundedElongation(c.Obj1, c.Obj2, c.Zod);
        // Sun and Mars get 7 marks. Sun and Mercury get 0, as Mercury never strays far from the
        // Sun in the sky. A phase adds 7, so 7 + 7 = 14 when the pair is not bounded.
        const std::size_t expected = (bounded ? 0u : 7u) + (c.Zod == 7 ? 7u : 0u);
        ASSERT_EQ(layout.MarkText.size(), expected) << c.Title;
        if (c.Zod == 7)
            EXPECT_EQ(std::vector<std::string>(layout.MarkText.end() - 7, layout.MarkText.end()), c.Marks);
        if (!bounded) {
            const TRect plot = layout.PlotRect;
            // The plot spans the full circle, so 180 degrees lies exactly in its middle.
            EXPECT_EQ(layout.MarkX[0], plot.Left + (plot.Right - plot.Left) / 2) << "180 first";
        }
        // Makes sure that this case really takes the bounded path; otherwise its zero marks would
        // prove nothing.
        if (c.Obj2 == 2) EXPECT_TRUE(bounded) << "Sun and Mercury";
    }
    // A cycle term.
    w->BitBtn2->click();
    // A cycle term has no pair of bodies, so its title comes from the kind and period alone.
    auto cycle = FixedTerm({1, 2});
    cycle->Kind = 1;
    cycle->Period = 20;
    w->AddTerm(std::move(cycle));
    w->CheckListBox1->setCurrentRow(0);
    w->PaintBox2->RenderPicture();
    EXPECT_EQ(w->LastTermPicture.Title, "Cycle 20 d");
}

TEST_F(BoxWindow1, TheEventsExportStepsByTheOrbOncePerTermAndBroadcasts1410Once)
{
    struct Case
    {
        double Orb, Harmonic;
        int Events;
    };
    // An orb of 7 gives the angles 0, 7, ... 357, which is 52. Orbs of 400 and 0 give the angle 0
    // alone, and harmonic 2 gives none. Together that is 360 + 52 + 1 + 1 + 0 = 414 events.
    const Case cases[] = {{1, 1, 360}, {7, 1, 52}, {400, 1, 1}, {0, 1, 1}, {30, 2, 0}};
    int total = 0;
    for (const Case& c : cases) {
        auto t = AstroTerm(0, 4, 0);
        t->SmoothingOrb = c.Orb;
        t->VHarmonic = c.Harmonic;
        t->Selected = c.Orb != 7; // unticked terms are exported too
        w->AddTerm(std::move(t));
        total += c.Events;
    }
    ASSERT_TRUE(BodySetValidForCoord(0, MakeByteSet({0, 4})));
    // Emptied before the listener exists, so whatever the clearing sends is not counted.
    EventsClipboardClear();
    Listener listener;
    // The export button is disabled while the list is empty, so the enabling must run before the
    // click.
    w->Timer1Timer();
    w->BitBtn13->click();
    EXPECT_EQ(EventsClipboard().Count(), total);
    // Five terms and 414 events still cause a single message, so the listening windows refresh
    // once.
    EXPECT_EQ(listener.Count(EventsClipboardChangedMessage), 1);
    // The clipboard outlives the window and is left empty for the tests that follow.
    EventsClipboardClear();
}

TEST_F(BoxWindow1, TheStrategyTakesOneValuePerBarTheDateValuesFollowTheSum)
{
    // The strategy table is shared by the program, so the test compares with the count found here
    // and frees what it added at the end.
    FreeAllStrategyElements();
    const int before = ProgramStrategyTable().Count;
    w->SpeedButton4->click(); // no terms: no dialog, nothing added
    EXPECT_EQ(ProgramStrategyTable().Count, before);
    w->AddTerm(FixedTerm({2, 4, E, 6}));
    {
        // Each script lives in its own block, so its answers end with it and the second click
        // meets only the second script.
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        w->SpeedButton4->click();
    }
    EXPECT_EQ(ProgramStrategyTable().Count, before);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrOk; });
        w->SpeedButton4->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(ProgramStrategyTable().Count, before + 1);
    FreeAllStrategyElements();
    // N values, scaled over the non-empty sum.
    const std::vector<float> values = composite::CompositeStrategyValues(w->Box.Box);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(N));
    EXPECT_EQ(values[0], 0.f);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[2], static_cast<float>(E));
    EXPECT_EQ(values[3], 1.f);

    // The date values: the sum at the bar of every date of the program's list.
    const TDArray& dates = w->DateValues();
    const TOrvuDoubleList& times = grid->TimeSet.BarTimes;
    ASSERT_GT(times.Count(), 4);
    EXPECT_EQ(dates.Hi, times.Count() + 9);
    int matched = 0;
    for (int j = 0; j < times.Count(); ++j) {
        const int bar = grid->IndexOfT(times.GetItem(j));
        // IndexOfT gives less than 1 for a date that belongs to no bar; there is no sum to compare
        // with there.
        if (bar < 1) continue;
        EXPECT_EQ(dates.GetValue(j), w->Box.Box.CompositeCurve.GetValue(bar)) << j;
        matched += !IsEmptyValue(dates.GetValue(j));
    }
    // The term fills only bars 1, 2 and 4. Without this check the loop could pass by comparing
    // empty values alone.
    EXPECT_GT(matched, 0);
}

TEST_F(BoxWindow1, TheMouseToolsSelectZoomAndReadTheCorrelationOnS)
{
    std::vector<double> v;
    // The term copies the index bar by bar, with its gaps, so the correlation over any selection
    // must be exactly 1.
    for (int i = 1; i <= N; ++i)
        v.push_back(IsEmptyValue(w->Box.Box.TargetCurve.GetValue(i)) ? E
                                                                     : w->Box.Box.TargetCurve.GetValue(i));
    w->AddTerm(FixedTerm(v));
    // The handlers are called directly with positions in pixels, in the order a real drag sends
    // them: press, move, release.
    const auto drag = [&](int X1, int X2) {
        w->PaintBox1MouseDown(X1, 50);
        w->PaintBox1MouseMove((X1 + X2) / 2, 60);
        w->PaintBox1MouseUp(X2, 60);
    };
    // "$": S becomes the dragged bars, the view stays; the readout on "$" runs for S.
    w->ComboBox1->setCurrentIndex(5);
    w->SpeedButton2->setChecked(true);
    // Dragged from right to left on purpose: the smaller position must still become the first
    // selected bar.
    drag(300, 100);
    const TRect client{0, 0, 400, 300};
    EXPECT_EQ(w->Box.SelFirst, composite::SumChartBarAt(w->Box.Box, client, 100));
    EXPECT_EQ(w->Box.SelLast, composite::SumChartBarAt(w->Box.Box, client, 300));
    EXPECT_EQ(w->Box.Box.ViewFirstBar, 1);
    EXPECT_EQ(w->Panel8->text(), "Correlation= 1.0000");
    EXPECT_GT(w->Box.CorrelationPairs, 15);
    // Empty bars give no pair, so the pairs may be fewer than the selected bars but never more.
    EXPECT_LE(w->Box.CorrelationPairs, w->Box.SelLast - w->Box.SelFirst + 1);
    // Zoom: the view becomes the dragged bars; two bars apart or less changes nothing.
    w->SpeedButton6->setChecked(true);
    drag(100, 200);
    const int first = w->Box.Box.ViewFirstBar, last = w->Box.Box.ViewLastBar;
    EXPECT_GT(first, 1);
    EXPECT_LT(last, N);
    // One pixel covers too few bars, so the view must stay as the drag before left it.
    drag(200, 201);
    EXPECT_EQ(w->Box.Box.ViewFirstBar, first);
    // Narrowing stops before fewer than 5 bars remain.
    for (int k = 0; k < 200; ++k)
        w->SpeedButton9->click();
    // A difference of 4 means 5 bars with both ends counted. 200 clicks go far beyond the point
    // where narrowing has to stop.
    EXPECT_GE(w->Box.Box.ViewLastBar - w->Box.Box.ViewFirstBar, 4);
    w->SpeedButton8->click();
    EXPECT_EQ(w->Box.Box.ViewFirstBar, 1);
    EXPECT_EQ(w->Box.Box.ViewLastBar, N);
}

TEST_F(BoxWindow1, TheOptimisationMenuAndItsRunsThenTheReportThroughItsDialog)
{
    for (int k = 0; k < 2; ++k) {
        w->AddTerm(AstroTerm(4 + k, 0, 0));
        ASSERT_TRUE(computed);
    }
    {
        // The menu belongs to the caller, who deletes it below.
        QMenu* menu = w->OptimizationMenu();
        const QList<QAction*> actions = menu->actions();
        std::vector<std::pair<std::string, bool>> items;
        for (QAction* a : actions)
            if (!a->isSeparator()) items.emplace_back(a->text().toStdString(), a->isEnabled());
        ASSERT_EQ(items.size(), 7u);
        EXPECT_EQ(items[2].first, "Optimize for Correlation on TRAINING interval  (A)");
        EXPECT_TRUE(items[2].second) << "LBC - 1 > 15";
        EXPECT_EQ(items[6].first, "Randomize Weights");
        EXPECT_TRUE(items[6].second);
        delete menu;
    }
    // A correlation search sets the combo box to its interval.
    w->RunOptimization(TSS_S22NNN_SumNew1::Optimization::CorrelationA);
    EXPECT_EQ(w->ComboBox1->currentText(), "A");
    // "Randomize Weights": 0.1 + r / 10000.
    const std::uint32_t keep = RandSeed();
    SetRandSeed(7);
    w->RunOptimization(TSS_S22NNN_SumNew1::Optimization::Randomize);
    SetRandSeed(keep);
    for (const auto& t : w->Box.Box.Terms) {
        EXPECT_GE(t->W, 0.1);
        EXPECT_LT(t->W, 1.1);
    }
    // The list lines must be rewritten as soon as the weights change; the first one is searched
    // for its new weight in the format of the line.
    EXPECT_NE(w->CheckListBox1->ItemText(0).find(FormatFloatText("%10.5f", w->Box.Box.Terms[0]->W)),
              std::string::npos);

    // click() acts like the user and emits clicked, which setChecked would not.
    w->CheckBox1->click(); // "Buy/Sell Points"
    w->CheckListBox1->setCurrentRow(0);
    const QImage shown = testsupport::RenderWindow(*w, "composite_box_window1");
    EXPECT_EQ(shown.size(), w->size());

    // The report through its dialog: the page and its pictures of the chart's and term box's sizes.
    const auto folder = testsupport::FreshFolder("version1_box_window_report");
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (folder / "Box 1.htm").string());
        w->SpeedButton3->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    for (const char* name : {"Box 1.htm", "box1htm_sum.jpg", "box1htm_0.jpg", "box1htm_1.jpg"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // The pictures are read back from disk and must have the current sizes of the two paint boxes.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "box1htm_sum.jpg").string())).size(),
              w->PaintBox1->size());
    EXPECT_EQ(QImage(QString::fromStdString((folder / "box1htm_0.jpg").string())).size(),
              w->PaintBox2->size());
}

TEST_F(BoxWindow1, CancelInTheProgressWindowStopsTheWeightsAfterTheCurrentTerm)
{
    for (int k = 0; k < 12; ++k) {
        // Curve k is the index times k + 1, and every term starts with weight 5, so a weight other
        // than 5 shows which terms were handled.
        std::vector<double> v;
        for (int i = 1; i <= N; ++i) {
            const double x = w->Box.Box.TargetCurve.GetValue(i);
            v.push_back(IsEmptyValue(x) ? E : x * (k + 1));
        }
        w->AddTerm(FixedTerm(v, 5));
    }
    // A zero timer fires only when events are processed. Nothing does that before RunOptimization,
    // so the click arrives during the run.
    QTimer::singleShot(0, [] { TT_Progr().Button1Click(); }); // "Break" while the first term is done
    w->RunOptimization(TSS_S22NNN_SumNew1::Optimization::Weights);
    EXPECT_NE(w->Box.Box.Terms[0]->W, 5);
    // The term in work is finished and the others keep their 5; stopping does not undo what is
    // already done.
    for (std::size_t k = 1; k < w->Box.Box.Terms.size(); ++k)
        EXPECT_EQ(w->Box.Box.Terms[k]->W, 5) << k;
    EXPECT_FALSE(TT_Progr().isVisible());
    // Without Cancel every term takes its covariance, larger for the larger curve.
    w->RunOptimization(TSS_S22NNN_SumNew1::Optimization::Weights);
    // Covariance grows with the scale of the curve: term 11 is 12 times the index and term 1 is 2
    // times, so their weights stand in the same order.
    EXPECT_GT(w->Box.Box.Terms[11]->W, w->Box.Box.Terms[1]->W);
    EXPECT_GT(w->Box.Box.Terms[1]->W, 0);
}

} // namespace
