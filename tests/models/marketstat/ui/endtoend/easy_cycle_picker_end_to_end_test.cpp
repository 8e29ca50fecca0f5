// The program end to end, offscreen: the events editor's "Create Cycle!" opens the "Duvo Duzod"
// period picker over the loaded history; a drag and OK put the cycle event on the editor's page.
#include "core/ui/controls/num_inp.hpp"
#include "events/definition/event_def.hpp"
#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_picker.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.Timer1Timer();
    ASSERT_TRUE(Form.BitBtn6->isEnabled());
    Form.BitBtn6->click(); // "Edit"
    auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->SeriesData, nullptr);
    // The answer has to be registered before "BitBtn13" is clicked, since the picker is modal and
    // the click returns only after it closes. The lambda runs inside that click and hands the
    // period out through days.
    platform::DialogScript script;
    double days = 0;
    script.AnswerModal([&days](QWidget& W) {
        // A cast to a reference throws if some other window comes up, so a wrong dialog cannot
        // pass unnoticed.
        auto& p = dynamic_cast<TWW_EdEv_PickCycle&>(W);
        EXPECT_EQ(p.windowTitle().toStdString(), "Duvo Duzod");
        p.PaintBox1MouseDown(100, 40);
        p.PaintBox1MouseMove(180, 60, true);
        // The same point is sent again with the last argument false, so the drag ends without
        // changing its extent.
        p.PaintBox1MouseMove(180, 60, false);
        // The timer handler is called directly, so the check of the OK button does not depend on
        // real time passing.
        p.Timer1Timer();
        EXPECT_TRUE(p.BitBtn1->isEnabled());
        days = p.Pick.PeriodDays();
        p.BitBtn1->click();
        return p.ModalResult();
    });
    editor->Control<QPushButton>("BitBtn13")->click();
    // Proves that the picker really opened; without it, the expectations inside the lambda could
    // be skipped silently.
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_GT(days, 0);
    EXPECT_EQ(editor->GetActivePage(), EventKind::NumericSeries);
    const TEventDef& shown = EditorPageEvents()[EventKind::NumericSeries];
    EXPECT_EQ(shown.NumericSeries.NEV1, 4);
    // The period read from the picker before OK must arrive in the event definition, equal but for
    // rounding.
    EXPECT_NEAR(shown.NumericSeries.NEV3, days, 1e-9);
}

} // namespace

TEST(EasyCyclePickerEndToEnd, CreateCyclePutsTheDraggedPeriodOnTheEditorsPage)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
