/*
 * Runs the metrics file dialog with a substitute builder in place of the real one and checks what
 * the dialog shows during the build, after success and after an exception. The builder is a
 * replaceable global function, so the fixture saves it and puts it back after each test. A last
 * test checks the text lines for parallax and aberration.
 */
#include "core/notify/work_monitor.hpp"
#include "models/spectrum/ui/metrics/metrics_file_dialog.hpp"
#include "platform/ui/keyboard.hpp"
#include "support/application.hpp"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace qv;

class MetricsFileDialogTest : public ::testing::Test
{
protected:
    bool app_ = (testsupport::Application(), true);
    // MetricsFileBuild returns a reference to the shared builder. The copy must be restored,
    // because the substitute in the first test refers to local variables that end with the test.
    MetricsFileBuilder saved_ = MetricsFileBuild();
    void TearDown() override { MetricsFileBuild() = saved_; }
};

TEST_F(MetricsFileDialogTest, TheButtonShowsOnlyOnceTheFileIsWritten)
{
    TDD_MetricsFile dialog;
    bool hiddenDuring = false;
    bool waitDuring = false;
    MetricsFileBuild() = [&](bool, double, double, const WorkMonitor& Monitor) {
        for (int step = 1; step <= 4; ++step) {
            Monitor.Text("step " + std::to_string(step));
            Monitor.Progress(step / 4.0);
        }
        // The state during the build can only be seen from inside the builder, so it is stored
        // here and checked once FormActivate has returned.
        hiddenDuring = dialog.BitBtn1->isHidden();
        waitDuring = !dialog.Panel3->isHidden();
        return true;
    };
    EXPECT_TRUE(dialog.BitBtn1->isHidden());
    dialog.FormActivate();
    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(waitDuring) << "\"Please Wait\" while the file is built";
    EXPECT_TRUE(dialog.Panel3->isHidden()) << "no \"Please Wait\" beside \"Finished!\"";
    EXPECT_TRUE(dialog.Built);
    EXPECT_FALSE(dialog.BitBtn1->isHidden());
    EXPECT_EQ(platform::DefaultButton(dialog), dialog.BitBtn1) << "Enter continues";
    EXPECT_EQ(dialog.Panel1->text().toStdString(), "Finished!");
    EXPECT_EQ(dialog.Panel2->text().toStdString(), "step 4");
    // The last report was 4 / 4.0 = 1, which the gauge shows as 100.
    EXPECT_EQ(dialog.Gauge1->value(), 100);
}

TEST_F(MetricsFileDialogTest, AFailedBuildSaysSoAndShowsTheButton)
{
    TDD_MetricsFile dialog;
    // The return type has to be written out: a body that only throws would be deduced as void and
    // would not fit a builder that returns bool.
    MetricsFileBuild() = [](bool, double, double, const WorkMonitor&) -> bool {
        throw std::runtime_error("disk full");
    };
    dialog.FormActivate();
    EXPECT_FALSE(dialog.Built);
    EXPECT_FALSE(dialog.BitBtn1->isHidden());
    // After a failure the heading keeps its first text instead of "Finished!", while the button
    // still appears so that the dialog can be left.
    EXPECT_EQ(dialog.Panel1->text().toStdString(), "First Run ...");
    EXPECT_TRUE(dialog.Panel3->isHidden());
    EXPECT_NE(dialog.Panel2->text().toStdString().find("disk full"), std::string::npos);
}

TEST(MetricsFileLines, ParallaxAndAberration)
{
    EXPECT_EQ(ParallaxLine(0, 10, 20), "   Parallax OFF");
    const std::string on = ParallaxLine(1, 0, 0);
    // rfind with position 0 can match only at the start, so this checks the prefix without
    // depending on how the coordinates are formatted.
    EXPECT_EQ(on.rfind("   Parallax ON (Location: Latitude=", 0), 0u);
    EXPECT_NE(on.find("  Longitude="), std::string::npos);
    EXPECT_EQ(on.back(), ')');
    EXPECT_EQ(AberrationLine(0), "   Aberration OFF");
    EXPECT_EQ(AberrationLine(1), "   Aberration ON");
}

} // namespace
