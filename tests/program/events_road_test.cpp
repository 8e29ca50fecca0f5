// The events subsystems end to end, offscreen, through the commands a user clicks, in two program runs
// of their own on one program folder:
//   1. the daily fixture and "Calculate"; the events page's "Edit": the "Aspects" page on "Find the
//      culmination of the aspect" with orb 12, "Add Event", "Save Model As"; the events "Calculate";
//      the event's "Efficiency Test", a drag from 0 to 5 and its events-information button; the
//      formula's "Efficiency Test"; "ZUR to Strategy" with OK; the hypothesis test's "Choices of
//      Criteria" on the FAM page and its test; the document designer's "ALL CULMINATIONS" saved as a
//      text file; "Save QV Worksheet";
//   2. the program again; "Open QV Worksheet" brings back the model, "ZUR" in the strategy and the same
//      main chart.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/orvu_check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/documents/document_designer_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "eventsui/efficiency/formula_efficiency_window.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "road_steps.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_EVENTS_ROAD";

// New moons of the fixture's span and its forecast (universal time, from the published tables of
// lunar phases: 2023-01-21 20:53 ... 2024-02-09 22:59).
const double NewMoons[] = {JulianCenturies1900(2023, 1, 21, 20.88), JulianCenturies1900(2023, 2, 20, 7.10),
                           JulianCenturies1900(2023, 3, 21, 17.38), JulianCenturies1900(2023, 4, 20, 4.22),
                           JulianCenturies1900(2023, 5, 19, 15.88), JulianCenturies1900(2023, 6, 18, 4.62),
                           JulianCenturies1900(2023, 7, 17, 18.53), JulianCenturies1900(2023, 8, 16, 9.63),
                           JulianCenturies1900(2023, 9, 15, 1.67),  JulianCenturies1900(2023, 10, 14, 17.92),
                           JulianCenturies1900(2023, 11, 13, 9.45), JulianCenturies1900(2023, 12, 12, 23.53),
                           JulianCenturies1900(2024, 1, 11, 11.95), JulianCenturies1900(2024, 2, 9, 22.98)};

bool NearANewMoon(double T)
{
    for (double m : NewMoons)
        if (std::fabs(T - m) <= OneDayJC) return true;
    return false;
}

std::string ChartPicture(TForm1& Form, const char* Name)
{
    EXPECT_TRUE(Form.SaveMainChartPicture(600, 400, Name));
    return testsupport::ReadBytes(ProgramPath(Name));
}

void FirstSession(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "events_road1.txt");
    ASSERT_NO_FATAL_FAILURE(roadsteps::CalculateDailyFixture(Form));

    // The editor: the culmination of the Sun-Moon aspect added and the model saved.
    TWW_EdEv* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(roadsteps::OpenEditorOnAspects(Form, editor));
    editor->Control<QComboBox>("Asp_ComboBox4")->setCurrentIndex(1); // "Find the culmination of the aspect"
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(12);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    const fs::path model = ProgramPath(ProgramFolder("DYN")) / "sun_moon.LMD";
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, model.string()).AnswerModal([](QWidget& w) {
            static_cast<QInputDialog&>(w).setTextValue(QStringLiteral("Sun Moon"));
            return platform::mrOk;
        });
        editor->FormulaStatusTimer();
        ASSERT_TRUE(editor->BitBtn22->isEnabled());
        editor->BitBtn22->click(); // "Save Model As"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(fs::exists(model));
    {
        TEventsList read;
        std::string formula;
        ASSERT_TRUE(read.ZurFileRead(model.string(), formula));
        ASSERT_EQ(read.Count(), 1);
        EXPECT_EQ(read.Event(0)._CM, 1);
        EXPECT_EQ(read.UserName, "Sun Moon");
    }
    editor->close();

    // The events "Calculate".
    Form.Timer1Timer();
    ASSERT_TRUE(Form.BitBtn7->isEnabled());
    Form.BitBtn7->click();
    TSingleEventsList culminations;
    ComputeEventSeries(*Form.Session.FindDynamic, Form.Session.EventsList->Event(0), culminations, nullptr,
                       true, nullptr);
    ASSERT_GE(culminations.Count(), 13);

    // The event's "Efficiency Test": its occurrences are the new moons; a drag from 0 to 5; the
    // events-information button.
    Form.Timer1Timer();
    Form.ComboBox2->setCurrentIndex(0);
    Form.SpeedButton29->click();
    ASSERT_EQ(roadsteps::Open<TSS_S8_QV>().size(), 1u);
    TSS_S8_QV* test = roadsteps::Open<TSS_S8_QV>()[0];
    ASSERT_FALSE(test->Occurrences.empty());
    for (double t : test->Occurrences)
        EXPECT_TRUE(NearANewMoon(t)) << t;
    test->PaintBox1->RenderPicture();
    const int n = test->Table.N;
    ASSERT_EQ(test->PointPixels.size(), static_cast<std::size_t>(2 * n + 1));
    const auto point = [&](int j) { return test->PointPixels[static_cast<std::size_t>(j + n)]; };
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonPress, point(0));
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonRelease, point(5));
    EXPECT_EQ(test->FromOffset, 0);
    EXPECT_EQ(test->ToOffset, 5);
    EXPECT_FALSE(test->Panel2->text().isEmpty());
    test->Timer1Timer();
    ASSERT_TRUE(test->SpeedButton2->isEnabled());
    test->SpeedButton2->click();
    ASSERT_FALSE(test->Information.isNull());
    EXPECT_NE(test->Information->Memo1->toPlainText().indexOf(QStringLiteral("If you invest $1000")), -1);
    delete test;

    // The formula's "Efficiency Test": its sample is the bars where the formula holds.
    EXPECT_TRUE(Form.RunCommand("SpeedButton28Click"));
    ASSERT_EQ(roadsteps::Open<TSS_S26_QV>().size(), 1u);
    TSS_S26_QV* formula = roadsteps::Open<TSS_S26_QV>()[0];
    int flagged = 0;
    const auto& values = Form.Session.FindDynamic->Curves[FormulaResultCurve].Values;
    for (int b = 1; b <= Form.Session.FindDynamic->BarCount(); ++b)
        flagged += values[static_cast<std::size_t>(b)] != 0;
    EXPECT_GT(flagged, 0);
    EXPECT_EQ(formula->Table.FlaggedCount, flagged);
    delete formula;

    // "ZUR to Strategy" with OK: "Trader's Strategy" lists it and the main chart draws it.
    const std::string before = ChartPicture(Form, "events_road_before.jpg");
    Form.ComboBox4->setCurrentIndex(0);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(Form.RunCommand("SpeedButton53Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_NE(StrategyWindow(), nullptr);
    ASSERT_EQ(StrategyWindow()->LineCount(), 2);
    EXPECT_EQ(StrategyWindow()->CheckListBox1->Items().Get(1), "ZUR");
    const std::string with = ChartPicture(Form, "events_road_zur.jpg");
    EXPECT_NE(with, before);

    // The hypothesis test: twelve Sun/Moon angles of 30 degrees, then tested.
    auto* find = dynamic_cast<TDD_Find*>(platform::FindFormOfClass("TDD_Find"));
    ASSERT_NE(find, nullptr);
    find->show();
    const int hypotheses = find->List()->Count();
    IteratorSets().Angl_Planet1_BitBtn = MakeByteSet({0});
    IteratorSets().Angl_Planet2_BitBtn = MakeByteSet({1});
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& iterator = dynamic_cast<TWWEv_Iter&>(w);
            iterator.PageControl1->setCurrentIndex(6); // "Angle Between (FAM)"
            iterator.Angl_ComboBox_Rasw1->setCurrentIndex(0);
            iterator.Angl_ComboBox_Step->setCurrentIndex(12); // "30 deg"
            iterator.AddButton->click();
            iterator.OkButton->click();
            return iterator.ModalResult();
        });
        find->BitBtn14->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(find->List()->Count(), hypotheses + 12);
    ASSERT_NO_FATAL_FAILURE(roadsteps::TestHypotheses(*find));
    int total = 0;
    for (int k = hypotheses; k < find->List()->Count(); ++k)
        total += find->List()->Item(k).Total;
    EXPECT_GT(total, 0);
    find->close();

    // The document designer: "ALL CULMINATIONS" as a text file, one line per culmination.
    const fs::path text = fs::path(testsupport::TestHome()) / "culminations.txt";
    {
        platform::DialogScript script;
        script
            .AnswerModal([](QWidget& w) {
                auto& designer = dynamic_cast<TSS_S16&>(w);
                EXPECT_EQ(designer.ComboBox1->currentText(), QString::fromLatin1(AllCulminationsItem));
                designer.Textfile1->trigger();
                return platform::mrCancel;
            })
            .AnswerFile(platform::DialogKind::SaveFile, text.string());
        Form.Timer1Timer();
        EXPECT_TRUE(Form.RunCommand("BitBtn12Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    std::ifstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, culminations.Count());

    // "Save QV Worksheet".
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("events_road");
            w.SpinEdit1->setValue(40);
            w.CheckBox2->setChecked(false);
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    seen << "done 1\n";
    testsupport::CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "events_road2.txt");
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWWTSK_Dowload&>(window);
            EXPECT_TRUE(w.SelectFile("events_road.wqv"));
            w.BitBtn1->click();
            return w.ModalResult();
        });
        Form.Timer1Timer();
        Form.SpeedButton45->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    EXPECT_EQ(Form.Session.EventsList->Event(0)._CM, 1);
    ASSERT_NE(StrategyWindow(), nullptr);
    ASSERT_EQ(StrategyWindow()->LineCount(), 2);
    EXPECT_EQ(StrategyWindow()->CheckListBox1->Items().Get(1), "ZUR");
    // The same main chart as the first run drew with "ZUR" (below the caption line at its top left,
    // which names what was opened).
    ChartPicture(Form, "events_road_again.jpg");
    const QImage again(QString::fromStdString(ProgramPath("events_road_again.jpg").string()));
    const QImage first(QString::fromStdString(ProgramPath("events_road_zur.jpg").string()));
    ASSERT_EQ(again.size(), first.size());
    int differ = 0, x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
    for (int y = 20; y < again.height(); ++y)
        for (int x = 0; x < again.width(); ++x)
            if (again.pixel(x, y) != first.pixel(x, y)) {
                ++differ;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    EXPECT_EQ(differ, 0) << x0 << "," << y0 << " " << x1 << "," << y1;
    seen << "done 2\n";
    testsupport::CloseWithYes(Form);
}

TEST(EventsRoadSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(EventsRoad, ModelTestsStrategyHypothesesDocumentAndWorksheet)
{
    const fs::path home = testsupport::FreshFolder("events_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "1", "EventsRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "events_road1.txt"), "done 1\n");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "2", "EventsRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "events_road2.txt"), "done 2\n");
}

} // namespace
