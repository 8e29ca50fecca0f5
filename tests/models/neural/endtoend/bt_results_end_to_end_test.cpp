// "View BackTesting Results" in a whole program run, offscreen: the main window's command opens the
// viewer on a new empty scenario, "Open BT Results" reads a saved results file into it, and the
// tables, ranking and caption show that file's results.
#include "../btresults/bt_results_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "models/neural/btresults/bt_reports.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_session.hpp"

#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>

using namespace qv;

TEST(BackTestingResultsSession, TheMainCommandOpensAViewerThatReadsSavedResults)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith([](TForm1& Form) {
        // A finished run saved as a results file.
        btrtest::Scenario run({"alpha.nn3", "beta.nn3"}, {"Close"}, {btCorrelation, btTradeSignals}, 3);
        for (int l = 0; l <= 3; ++l) {
            run.Set(0, 0, 0, l, 0, 0.2 * l - 0.1);
            run.Set(1, 0, 1, l, 1, 40.0 + 10 * l);
        }
        run.Score();
        const std::filesystem::path reports = platform::ProgramFolder() / "Reports";
        std::filesystem::create_directories(reports);
        const std::string file = (reports / "session.bt_result").string();
        std::string message;
        ASSERT_TRUE(run.Info.SaveToFile(file, true, message)) << message;

        bool seen = false;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_NN_BT_View&>(window);
            EXPECT_EQ(w.windowTitle().toStdString(), "BackTesting Result");
            EXPECT_EQ(w.Info()->ModelCount(), 0);
            EXPECT_EQ(w.DetailedGrid().ColCount, 0);
            platform::DialogScript open;
            open.AnswerFile(platform::DialogKind::OpenFile, (reports / "session").string());
            w.BitBtnRead->click();
            EXPECT_EQ(open.Remaining(), 0u);
            EXPECT_EQ(w.windowTitle().toStdString(), "BT Results: " + file);
            EXPECT_EQ(w.Info()->ModelCount(), 2);
            EXPECT_EQ(w.DetailedGrid().Cell(1, 0), "alpha.nn3");
            EXPECT_EQ(w.RankingLines(), RankingLines(run.Info));
            w.PageControl11->setCurrentIndex(1);
            seen = true;
            return static_cast<int>(platform::mrOk);
        });
        Form.RunCommand("ViewBackTestingResults1Click");
        EXPECT_TRUE(seen);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_TRUE(std::filesystem::exists(ProgramPath(ProgramFolder() + "bt$view.htm")));
    });
}
