// "Create Cycle!" on the 'Cycles/Gravit.' page: the picker's cycle shown on its page; nothing without
// a series or without a picker.
#include "core/ui/controls/num_inp.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_def.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "eventsui/editor/easy_cycle_pick.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "support/application.hpp"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(CreateCycle, ThePickedCycleIsShownOnItsPage)
{
    testsupport::Application();
    qv::TFindDynamic series;
    auto* editor = new qv::TWW_EdEv;
    auto* button = editor->Control<QPushButton>("BitBtn13");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "Create Cycle!");
    int asked = 0;
    qv::EasyCyclePicker() = [&](qv::TFindDynamic& S, qv::TPrice_Ev_TTime_Set*, qv::TPredictorProfile*,
                                qv::TEventDef& Def) {
        EXPECT_EQ(&S, &series);
        ++asked;
        qv::InitTimeCycleEvent(Def, 1.0, 27.5);
        return true;
    };
    // Without a series the picker is not asked.
    editor->BitBtn13Click();
    EXPECT_EQ(asked, 0);
    editor->SeriesData = &series;
    button->click();
    EXPECT_EQ(asked, 1);
    const qv::TEventDef& shown = qv::EditorPageEvents()[qv::EventKind::NumericSeries];
    EXPECT_EQ(shown.NumericSeries.NEV1, 4);
    EXPECT_DOUBLE_EQ(shown.NumericSeries.NEV3, 27.5);
    EXPECT_NEAR(static_cast<double>(editor->Control<qv::TNumInp>("NumInp_Num_Cycle")->Value()), 27.5, 1e-9);
    // A cancelled picker leaves the page as it was.
    qv::EasyCyclePicker() = [](qv::TFindDynamic&, qv::TPrice_Ev_TTime_Set*, qv::TPredictorProfile*,
                               qv::TEventDef&) { return false; };
    qv::EditorPageEvents()[qv::EventKind::NumericSeries].NumericSeries.NEV3 = 5;
    button->click();
    EXPECT_DOUBLE_EQ(qv::EditorPageEvents()[qv::EventKind::NumericSeries].NumericSeries.NEV3, 5);
    qv::EasyCyclePicker() = nullptr;
    delete editor;
}
