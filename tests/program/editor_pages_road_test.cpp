// The Events Model Editor's pick buttons on the road of a user, offscreen, in a program run of its
// own: on the "Aspects" page the second body group is picked in the Objects dialog on Transit, the
// aspects in the aspect dialog and the first group's status in 'Planets Status' (its signs in the
// Objects dialog again); "Add Event" puts the choice into the model. On the "Asteroid Asp." page "48"
// fills the list and "Check" lists three asteroids for "1..3" in the "Asteroids" window, the program's
// Swiss Ephemeris options untouched.
#include "app/ui/mainwindow/main_window.hpp"
#include "astro/chart/chart_options.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_EDITOR_PAGES_ROAD";

int Tick(QWidget& W, std::initializer_list<int> Members)
{
    auto& d = dynamic_cast<TDD_ObjSet&>(W);
    for (int m : Members) {
        QCheckBox* box = d.Box(m);
        EXPECT_NE(box, nullptr) << m;
        if (box && !box->isChecked()) box->click();
    }
    d.BitBtnOk->click();
    return d.ModalResult();
}

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "editor_pages_road.txt");
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.Timer1Timer();
    ASSERT_TRUE(Form.BitBtn6->isEnabled());
    Form.BitBtn6->click(); // "Edit"
    auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    ASSERT_NE(editor, nullptr);
    QListWidget* kinds = editor->ComboBox2;
    for (int r = 0; r < kinds->count(); ++r)
        if (kinds->item(r)->text() == QStringLiteral("Aspects")) kinds->setCurrentRow(r);
    editor->ComboBox2Click();
    ASSERT_EQ(editor->GetActivePage(), 2);

    platform::DialogScript script;
    // The second group on Transit: every slot but 36 and 37 offered; Mars ticked.
    editor->Control<QComboBox>("Asp_ComboBox2")->setCurrentIndex(1);
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_ObjSet&>(w);
        EXPECT_EQ(d.OfferedCount(), 38);
        EXPECT_EQ(d.Box(36), nullptr);
        return Tick(w, {4});
    });
    editor->Control<QPushButton>("Asp_BitBtn3")->click();
    // The aspects: the opposition ticked.
    script.AnswerModal([](QWidget& w) { return Tick(w, {5}); });
    editor->Control<QPushButton>("Asp_BitBtn2")->click();
    // The first group's status: in Leo.
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TW_EdEvStatus&>(w);
        s.BitBtn1->click(); // the signs' "...", answered below
        EXPECT_TRUE(s.Working.Signs.test(5));
        s.CheckBox1->setChecked(true);
        s.BitBtn4->click();
        return s.ModalResult();
    });
    script.AnswerModal([](QWidget& w) {
        EXPECT_EQ(dynamic_cast<TDD_ObjSet&>(w).OfferedCount(), 12);
        return Tick(w, {5});
    });
    editor->Control<QPushButton>("Asp_BitBtn14")->click();
    EXPECT_EQ(script.Remaining(), 0u);

    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    const TEventDef& added = Form.Session.EventsList->Event(0);
    EXPECT_EQ(added._T, 2);
    EXPECT_EQ(added.Aspect.A3, 1);
    EXPECT_TRUE(added.Aspect.A4.test(4));
    EXPECT_TRUE(added.Aspect.A2.test(5));
    EXPECT_TRUE(added.Aspect.A11.Signs.test(5));

    // The asteroid list.
    const TChartOptions before = ChartOptions;
    editor->SetActivePage(26);
    auto* memo = editor->Control<QPlainTextEdit>("Memo_Asteroid_Set");
    editor->Control<QPushButton>("BitBtn23")->click();
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).size(), 48);
    memo->setPlainText(QStringLiteral("1..3"));
    editor->Control<QPushButton>("BitBtn37")->click();
    TWW_Info_Univerial* info = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* i = dynamic_cast<TWW_Info_Univerial*>(w); i && i->Caption == "Asteroids") info = i;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ListBox1->count(), 3);
    EXPECT_EQ(ChartOptions.Use_Swiss_Ephem_Status, before.Use_Swiss_Ephem_Status);
    EXPECT_EQ(ChartOptions.Swiss_Ephem_Loaded, before.Swiss_Ephem_Loaded);
    info->close();
    seen << "done 1\n";
}

TEST(EditorPagesRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(EditorPagesRoad, PickButtonsStatusAndAsteroidsOnTheEditorsPages)
{
    const fs::path home = testsupport::FreshFolder("editor_pages_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "EditorPagesRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "editor_pages_road.txt"), "done 1\n");
}

} // namespace
