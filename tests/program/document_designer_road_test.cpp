// The document designer on the road of a user, offscreen, in a program run of its own: the daily
// fixture and "Calculate"; the Sun-Moon aspect's culmination added in the Events Model Editor and
// calculated; the events page's document button opens the designer on "ALL CULMINATIONS" with one
// line per culmination; the editor's calendar button (tag 100) writes the calendar file at once; the
// same aspect in orb lists a period at every culmination of the daily bars.
#include "app/calendarfile/calendar_file.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/documents/document_designer_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "road_steps.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_DOCUMENT_ROAD";

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "document_road.txt");
    ASSERT_NO_FATAL_FAILURE(roadsteps::CalculateDailyFixture(Form));

    // The culmination of the Sun-Moon aspect into the model, calculated.
    TWW_EdEv* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(roadsteps::OpenEditorOnAspects(Form, editor));
    editor->Control<QComboBox>("Asp_ComboBox4")->setCurrentIndex(1); // "Find the culmination of the aspect"
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(12);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    ASSERT_EQ(Form.Session.EventsList->Event(0)._CM, 1);
    editor->BitBtn26->click(); // "Calculate"
    TSingleEventsList culminations;
    ComputeEventSeries(*Form.Session.FindDynamic, Form.Session.EventsList->Event(0), culminations, nullptr,
                       true, nullptr);
    ASSERT_GE(culminations.Count(), 13);

    // The events page's document button: modal, on "ALL CULMINATIONS", one line per culmination.
    Form.Timer1Timer();
    QPushButton* button = Form.findChild<QPushButton*>(QStringLiteral("BitBtn12"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    {
        platform::DialogScript script;
        int lines = -1;
        QString item;
        script.AnswerModal([&](QWidget& w) {
            auto& designer = dynamic_cast<TSS_S16&>(w);
            item = designer.ComboBox1->currentText();
            lines = designer.ListBox1->count();
            return platform::mrCancel;
        });
        button->click();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(item, QString::fromLatin1(AllCulminationsItem));
        EXPECT_EQ(lines, culminations.Count());
    }
    EXPECT_EQ(platform::FindFormOfClass(DocumentDesignerClassName), nullptr); // freed after

    // The editor's calendar button: the calendar file written at once, one date line a culmination.
    const fs::path file = fs::path(testsupport::TestHome()) / "road.qv_ics";
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, file.string())
            .AnswerModal([](QWidget& box) {
                static_cast<QInputDialog&>(box).setTextValue(QStringLiteral("Moon"));
                return platform::mrOk;
            })
            .AnswerMessage(platform::mrOk, CalendarNotAvailableMessage);
        editor->FormulaStatusTimer();
        ASSERT_TRUE(editor->BitBtn36->isEnabled());
        editor->BitBtn36->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const TMultiFile read(file.string());
    ASSERT_NE(read.RecordLines("CALENDAR:DATES"), nullptr);
    EXPECT_EQ(static_cast<int>(read.RecordLines("CALENDAR:DATES")->size()), culminations.Count());
    EXPECT_EQ(platform::FindFormOfClass(DocumentDesignerClassName), nullptr);

    // The same aspect in orb 4 (the page's default): one moment a day, and the Moon passes the Sun's
    // exact point between two bars; the designer lists a period at every culmination.
    editor->Control<QComboBox>("Asp_ComboBox4")
        ->setCurrentIndex(0); // "Find the time when the aspect is in orb"
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(4);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 2);
    editor->BitBtn26->click(); // "Calculate"
    {
        platform::DialogScript script;
        QStringList lines;
        script.AnswerModal([&](QWidget& w) {
            auto& designer = dynamic_cast<TSS_S16&>(w);
            designer.ComboBox1->setCurrentIndex(1); // "L2 ..."
            designer.BitBtn1->click();              // "OK"
            for (int i = 0; i < designer.ListBox1->count(); ++i)
                lines << designer.ListBox1->item(i)->text();
            return platform::mrCancel;
        });
        button->click();
        EXPECT_EQ(script.Remaining(), 0u);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_GE(lines.size() - 1, culminations.Count() - 1)
            << lines.join(QStringLiteral("\n")).toStdString();
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].contains(QStringLiteral(" - "))) << lines[i].toStdString();
    }
    seen << "done 1\n";
}

TEST(DocumentDesignerRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(DocumentDesignerRoad, AllCulminationsFromTheMainWindowAndTheCalendarAtOnce)
{
    const fs::path home = testsupport::FreshFolder("document_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "DocumentDesignerRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "document_road.txt"), "done 1\n");
}

} // namespace
