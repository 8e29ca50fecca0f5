// The main window's model-window openers: a button stays disabled until its kind is registered, the
// similarity window needs 50 bars, a window kept open outlives "Calculate" and "Refresh", and the
// commands and worksheets of other layers open windows over the session and its view.
#include "app/session/analysis_session.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/test_model.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/main_window_session.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A fixed moment, 1 March 2024 at 15:30:20, so the startup step gives the same options and charts
// whatever day the tests run.
const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// The kind's Connect function copies the window links here, so that a test can compare them by
// address. The window owns none of them, and one made directly with `new` keeps them null.
class TFakeModel : public predictortest::TTestModel
{
public:
    const qv::TFindDynamic* Series = nullptr;
    const qv::TAnalysisSession* Session = nullptr;
    const qv::TMainWindowView* Main = nullptr;
    const QWidget* Column = nullptr;
};

class MainWindowModelsTest : public startuptest::StartupTestBase
{
protected:
    // The guard takes the progress setting here, before the body turns it off.
    MainWindowModelsTest() : progress_(qv::ProgressDisplayEnabled)
    {
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        qv::ProgressDisplayEnabled = false;
        form_ = testsupport::NewMainWindow();
        form_->show();
        // Runs the work queued by the showing before the test body starts.
        QApplication::processEvents();
    }
    ~MainWindowModelsTest() override
    {
        // The registry of kinds outlives a test, so the kind is taken out here, also after the
        // tests that never put it in. The main window goes before its hooks are cleared, and the
        // model windows a test left open go last.
        qv::UnregisterModelKind(qv::SimilarityClass);
        delete form_;
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
    }
    static void RegisterSimilarity()
    {
        qv::ModelKind k;
        k.ClassName = qv::SimilarityClass;
        k.Create = [] { return new TFakeModel; };
        // The cast holds because this kind's Create makes nothing but TFakeModel. The column is no
        // link of its own: ServiceColumnOf works it out from the links.
        k.Connect = [](platform::Form& f, const qv::ModelWindowLinks& l) {
            auto& w = static_cast<TFakeModel&>(f);
            w.Series = l.Series;
            w.Session = l.Session;
            w.Main = l.Main;
            w.Column = qv::ServiceColumnOf(l);
        };
        qv::RegisterModelKind(std::move(k));
    }
    // Tops the history up to N bars in total rather than adding N: after Bars(49), Bars(50) adds
    // one. A history that already has N bars is left alone.
    void Bars(int N)
    {
        qv::TTime_Set& s = form_->Session.FindDynamic->TimeSet;
        // The count on the right is read before NewBar raises it, so the first bar stands at TMin,
        // the second one day later, with 36525 days to the unit of time.
        while (s.Count() < N)
            s.NewBar()->Time = form_->Session.FindDynamic->TMin + s.Count() / 36525.0;
    }

    testsupport::SettingGuard<bool> progress_;
    qv::TForm1* form_ = nullptr;
};

TEST_F(MainWindowModelsTest, TheSimilarityButtonWaitsForItsKindAndFiftyBars)
{
    // One bar short of the limit. With the table computed, the kind is the only thing that changes
    // between the disabled and the enabled button below.
    Bars(49);
    form_->Session.FindDynamic->TableComputed = true;
    form_->RefreshCommandStates();
    EXPECT_FALSE(form_->BitBtn9->isEnabled());
    EXPECT_FALSE(form_->RunCommand("BitBtn9Click"));

    RegisterSimilarity();
    form_->RefreshCommandStates();
    EXPECT_TRUE(form_->BitBtn9->isEnabled());
    // The button is enabled with 49 bars, so the bar count is tested by the click and not by the
    // command states.
    form_->BitBtn9->click();
    EXPECT_TRUE(qv::PredictorForms().empty());

    // Adds the fiftieth bar. The states are not refreshed again, as the button is already enabled.
    Bars(50);
    form_->BitBtn9->click();
    ASSERT_EQ(qv::PredictorForms().size(), 1u);
    auto* window = static_cast<TFakeModel*>(qv::PredictorForms().front());
    EXPECT_EQ(window->Series, form_->Session.FindDynamic.get());
    EXPECT_EQ(window->LineColor, 255u);
    EXPECT_EQ(window->Tag, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowModelsTest, AWindowKeptOpenOutlivesCalculateAndRefresh)
{
    // QPointer turns null when its window is destroyed, so both windows can be asked about after
    // the commands have run.
    QPointer<TFakeModel> simple = new TFakeModel;
    simple->KeepOpen = 1; // as the "Simple Models" window sets itself
    QPointer<TFakeModel> plain = new TFakeModel;
    for (TFakeModel* w : {simple.data(), plain.data()}) {
        w->Tag = 1;
        w->show();
    }
    form_->BitBtn1Click();
    QApplication::processEvents();
    // A closed window is either destroyed already or still there with Tag 1000. The null test
    // comes first, because the second half reads through the pointer.
    EXPECT_TRUE(plain.isNull() || plain->Tag == 1000);
    ASSERT_FALSE(simple.isNull());
    EXPECT_EQ(simple->Tag, 1);
    form_->SpeedButton37Click();
    QApplication::processEvents();
    ASSERT_FALSE(simple.isNull());
    EXPECT_EQ(simple->Tag, 1);
    EXPECT_TRUE(simple->isVisible());
}

TEST_F(MainWindowModelsTest, CloseAllClosesTheWindowsKeptOpenToo)
{
    QPointer<TFakeModel> simple = new TFakeModel;
    simple->KeepOpen = 1; // as the "Simple Models" window sets itself
    QPointer<TFakeModel> plain = new TFakeModel;
    for (TFakeModel* w : {simple.data(), plain.data()}) {
        w->Tag = 1;
        w->show();
    }
    {
        // The script lives only for this block, which covers the command that asks the question.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, "Do you want to close strategies?");
        form_->RunCommand("CloseAllSolutions1Click");
    }
    QApplication::processEvents();
    // KeepOpen does not help here: the window that survived "Calculate" has to go like the plain
    // one.
    for (const QPointer<TFakeModel>& w : {simple, plain})
        EXPECT_TRUE(w.isNull() || w->Tag == 1000);
}

TEST_F(MainWindowModelsTest, CommandsAndWorksheetsOpenWindowsOverTheSessionAndTheViewThatShowsIt)
{
    RegisterSimilarity();
    Bars(50);
    qv::RegisterModelWindowCommand("OpenTestSimilarity", qv::SimilarityClass);
    // Looks the newest window up again at each call, so it follows the openings below. The list
    // must not be empty.
    auto last = [] { return static_cast<TFakeModel*>(qv::PredictorForms().back()); };

    // A command: the program's session and its main window.
    ASSERT_TRUE(qv::RunMainCommand("OpenTestSimilarity"));
    ASSERT_EQ(qv::PredictorForms().size(), 1u);
    EXPECT_EQ(last()->Session, &form_->Session);
    EXPECT_EQ(last()->Main, form_);
    EXPECT_EQ(last()->Series, form_->Session.FindDynamic.get());
    EXPECT_EQ(last()->Column, form_->ServicePanelColumn());

    // A worksheet: the opening's session with the view's service column, else the program's.
    qv::TAnalysisSession other;
    // The series exists only after MakeObjects, so this comes before the bars are added.
    other.MakeObjects();
    qv::TTime_Set& bars = other.FindDynamic->TimeSet;
    while (bars.Count() < 50)
        bars.NewBar()->Time = bars.Count() / 36525.0;
    qv::WorksheetOpening opening;
    opening.Session = &other;
    opening.Main = form_;
    ASSERT_NE(qv::OpenWorksheetModelWindow(qv::SimilarityClass, opening, "part.ini"), nullptr);
    EXPECT_EQ(last()->Session, &other);
    EXPECT_EQ(last()->Series, other.FindDynamic.get());
    EXPECT_EQ(last()->Main, form_);
    EXPECT_NE(last()->Column, nullptr);
    // An empty opening names no session, so the window falls back to the program's.
    ASSERT_NE(qv::OpenWorksheetModelWindow(qv::SimilarityClass, qv::WorksheetOpening{}, "part.ini"), nullptr);
    EXPECT_EQ(last()->Session, &form_->Session);

    // Without a program session nothing opens, and the command does not fail.
    qv::SetProgramSession(nullptr);
    // True says that the command was found and ran, not that a window opened. The count below
    // stays at three: one window from the command and two from the worksheets.
    EXPECT_TRUE(qv::RunMainCommand("OpenTestSimilarity"));
    EXPECT_EQ(qv::OpenWorksheetModelWindow(qv::SimilarityClass, qv::WorksheetOpening{}, "part.ini"), nullptr);
    EXPECT_EQ(qv::PredictorForms().size(), 3u);
    // Puts the session back before the fixture takes the main window down.
    qv::SetProgramSession(&form_->Session);
    qv::UnregisterMainCommand("OpenTestSimilarity");
}

} // namespace
