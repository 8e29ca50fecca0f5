// The main window's model-window openers: a button stays disabled until its kind is registered, the
// similarity window needs 50 bars, and a window kept open outlives "Calculate" and "Refresh".
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/test_model.hpp"
#include "app/ui/registry/window_hooks.hpp"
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

const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

class TFakeModel : public predictortest::TTestModel
{
public:
    const qv::TFindDynamic* Series = nullptr;
};

class MainWindowModelsTest : public startuptest::StartupTestBase
{
protected:
    MainWindowModelsTest() : progress_(qv::ProgressDisplayEnabled)
    {
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        qv::ProgressDisplayEnabled = false;
        form_ = testsupport::NewMainWindow();
        form_->show();
        QApplication::processEvents();
    }
    ~MainWindowModelsTest() override
    {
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
        k.Connect = [](platform::Form& f, const qv::ModelWindowLinks& l) {
            static_cast<TFakeModel&>(f).Series = l.Series;
        };
        qv::RegisterModelKind(std::move(k));
    }
    void Bars(int N)
    {
        qv::TTime_Set& s = form_->Session.FindDynamic->TimeSet;
        while (s.Count() < N)
            s.NewBar()->Time = form_->Session.FindDynamic->TMin + s.Count() / 36525.0;
    }

    testsupport::SettingGuard<bool> progress_;
    qv::TForm1* form_ = nullptr;
};

TEST_F(MainWindowModelsTest, TheSimilarityButtonWaitsForItsKindAndFiftyBars)
{
    Bars(49);
    form_->Session.FindDynamic->TableComputed = true;
    form_->RefreshCommandStates();
    EXPECT_FALSE(form_->BitBtn9->isEnabled());
    EXPECT_FALSE(form_->RunCommand("BitBtn9Click"));

    RegisterSimilarity();
    form_->RefreshCommandStates();
    EXPECT_TRUE(form_->BitBtn9->isEnabled());
    form_->BitBtn9->click();
    EXPECT_TRUE(qv::PredictorForms().empty());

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
    QPointer<TFakeModel> simple = new TFakeModel;
    simple->KeepOpen = 1; // as the "Simple Models" window sets itself
    QPointer<TFakeModel> plain = new TFakeModel;
    for (TFakeModel* w : {simple.data(), plain.data()}) {
        w->Tag = 1;
        w->show();
    }
    form_->BitBtn1Click();
    QApplication::processEvents();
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
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, "Do you want to close strategies?");
        form_->RunCommand("CloseAllSolutions1Click");
    }
    QApplication::processEvents();
    for (const QPointer<TFakeModel>& w : {simple, plain})
        EXPECT_TRUE(w.isNull() || w->Tag == 1000);
}

} // namespace
