// The first run's metrics file in a whole program run: without the file the planetary-time object's
// first query reaches the main window (1407), which opens "Creating Metrics Data File ...."; the
// dialog builds the file (a short grid here), shows "Finished!" and its button, and the next query
// finds the angles.
#include "app/ui/mainwindow/main_window.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "models/spectrum/ui/metrics/metrics_file_dialog.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/metrics_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Session(TForm1&)
{
    TPlanetary_T& planetary = GlobalPlanetaryTime();
    const std::filesystem::path file = planetary.Folder() / MetricsFileName(0, 0, 0);
    std::filesystem::remove(file); // as at the first run
    planetary.Clear();
    const MetricsFileBuilder saved = MetricsFileBuild();
    MetricsFileBuild() = [](bool, double, double, const WorkMonitor& Monitor) {
        return GlobalPlanetaryTime().BuildMetricsFile(0, 0, 0, ProgramChartComputeOptions(), Monitor, 200);
    };
    // The settings lines show the program's options: parallax on here.
    testsupport::SettingGuard<bool> parallax(ChartOptions.Paralaks_Detect);
    ChartOptions.Paralaks_Detect = true;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& W) {
        auto& d = dynamic_cast<TDD_MetricsFile&>(W);
        EXPECT_EQ(d.windowTitle().toStdString(), "Creating Metrics Data File ....");
        EXPECT_FALSE(d.Panel4->isHidden());
        EXPECT_EQ(d.Panel5->text(), platform::ToUnicode(ParallaxLine(1, 0, 0)));
        EXPECT_TRUE(d.BitBtn1->isHidden()) << "no button before the file is written";
        // The user waits: the build starts once the dialog shows.
        for (int i = 0; i < 100000 && d.BitBtn1->isHidden(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(d.Built);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(d.Panel1->text().toStdString(), "Finished!");
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const double T = testsupport::MetricsSpanFirst() + 0.0005;
    planetary.PairAngle(0, 1, 0, 0, T, 0); // finds no file: the dialog
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_NE(planetary.PairAngle(0, 1, 0, 0, T, 0), EmptyValue) << "the built file is loaded";
    MetricsFileBuild() = saved;
}

TEST(MetricsFileSession, AMissingFileIsBuiltThroughTheDialogTheMainWindowOpens)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
