// "Time Metrics": the preview's range, the dialog without a planetary-time object, and what OK and
// Cancel do to the metric.
#include "app/metric/metric.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/spectrum/ui/metricdialog/metric_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/metrics_file.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The curve ends at 1950 plus four synodic periods or at 2050, whichever is earlier. Times are
// Julian centuries from 1900, so the two years are about 0.5 and 1.5. A pair reaches the limit
// when its synodic period is above 25 years, since 4 x 25 = 100.
TEST(TimeMetrics, PreviewSpansFourSynodicPeriodsFrom1950UpTo2050)
{
    TDD_Metric dialog(nullptr, nullptr);
    const double from = JulianCenturies1900(1950, 1, 1, 0), end = JulianCenturies1900(2050, 1, 1, 0);
    EXPECT_NEAR(from, 0.5, 1e-4);
    struct Case
    {
        int Body1, Body2;
        double To;
    };
    const Case cases[] = {
        {0, 1, from + 4 * SynodicPeriod(0, 1, 0)}, // Sun - Moon
        {5, 6, from + 4 * SynodicPeriod(5, 6, 0)}, // Jupiter - Saturn, about 80 years
        {6, 8, end},                               // Saturn - Neptune, over 25 years
    };
    for (const Case& c : cases) {
        dialog.ComboBox1->setCurrentIndex(c.Body1);
        dialog.ComboBox2->setCurrentIndex(c.Body2);
        dialog.RefreshPreview();
        EXPECT_DOUBLE_EQ(dialog.CurveFrom, from);
        EXPECT_NEAR(dialog.CurveTo, c.To, 1e-12) << c.Body1 << "-" << c.Body2;
    }
    // The last two list places are not slot numbers themselves: place 10 maps to slot 18, and
    // place 11, "MC", to slot 27.
    EXPECT_EQ(MetricBodySlot(10), 18);
    EXPECT_EQ(MetricBodySlot(11), 27);
    EXPECT_EQ(dialog.ComboBox1->count(), 12);
    EXPECT_EQ(dialog.ComboBox1->itemText(11), "MC");
}

TEST(TimeMetrics, WithoutThePlanetaryTimeObjectTheBoxIsSilverAndNothingIsAvailable)
{
    TDD_Metric dialog(nullptr, nullptr);
    // Sizing and showing the dialog lay out the paint box, so the grabbed picture has a centre to
    // sample.
    dialog.resize(500, 400);
    dialog.show();
    EXPECT_EQ(dialog.CurveValues.Count(), 0);
    EXPECT_EQ(dialog.Panel1->text(), "Not available");
    EXPECT_EQ(dialog.Panel1->palette().color(QPalette::Window), QColor(255, 255, 128));
    const QImage image = dialog.PaintBox1->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(192, 192, 192));
    EXPECT_FALSE(dialog.BitBtn3->isHidden()) << "no metrics file for no series";
}

TEST(TimeMetrics, OkWritesThePageAndItemsBackAndCancelLeavesEveryField)
{
    MetricRec metric;
    metric.Kind = 1;
    metric.Body1 = 5;
    metric.Body2 = 6;
    metric.Coordinate = 2;
    metric.Activity = 3;
    platform::DialogScript script;
    // Queued before the call, as ChooseTimeMetric returns only after its dialog has closed. The
    // answer first checks that the page and lists start from the record, then changes them: a
    // Cancel that wrote back would show in Kind, Body1 and Activity.
    script.AnswerModal([](QWidget& window) {
        auto& d = dynamic_cast<TDD_Metric&>(window);
        EXPECT_EQ(d.PageControl1->currentIndex(), 1);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 5);
        EXPECT_EQ(d.ComboBox3->currentIndex(), 2);
        EXPECT_EQ(d.ComboBox4->currentIndex(), 3);
        d.PageControl1->setCurrentIndex(0);
        d.ComboBox1->setCurrentIndex(0);
        d.ComboBox4->setCurrentIndex(0);
        d.CancelButton->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(ChooseTimeMetric(metric, nullptr));
    EXPECT_EQ(metric.Kind, 1);
    EXPECT_EQ(metric.Body1, 5);
    EXPECT_EQ(metric.Body2, 6);
    EXPECT_EQ(metric.Coordinate, 2);
    EXPECT_EQ(metric.Activity, 3);

    // ComboBox4 is left alone here, so Activity must come back as the 3 with which the dialog
    // opened.
    script.AnswerModal([](QWidget& window) {
        auto& d = dynamic_cast<TDD_Metric&>(window);
        d.PageControl1->setCurrentIndex(0);
        d.ComboBox1->setCurrentIndex(1);
        d.ComboBox2->setCurrentIndex(11);
        d.ComboBox3->setCurrentIndex(1);
        d.OkButton->click();
        return d.ModalResult();
    });
    EXPECT_TRUE(ChooseTimeMetric(metric, nullptr));
    EXPECT_EQ(metric.Kind, 0);
    EXPECT_EQ(metric.Body1, 1);
    // The record keeps the list place 11, not the slot 27 it maps to.
    EXPECT_EQ(metric.Body2, 11);
    EXPECT_EQ(metric.Coordinate, 1);
    EXPECT_EQ(metric.Activity, 3);
    // Nothing left in the script means that both dialogs did open, so the checks inside the
    // answers have run.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(TimeMetrics, TheStatisticsPanelIsPinkForAPairThatReverses)
{
    // Over the test file's stretch (1884) Mercury turns retrograde; the Moon never does.
    testsupport::ScratchFolder folder;
    testsupport::GiveMetricsFile(folder.path());
    // Made after the file is in its folder, and declared before the dialog that is given its
    // address, so it is destroyed after that dialog.
    TPlanetary_T planetary(folder.path());
    TDD_Metric dialog(&planetary, nullptr);
    const struct
    {
        int Body2;
        QColor Panel;
    } cases[] = {
        {2, QColor(255, 178, 178)}, // Sun - Mercury: reversing
        {1, QColor(255, 255, 128)}, // Sun - Moon: never
    };
    // One dialog serves both cases with the reversing pair first, so the second case also shows
    // that the panel turns from pink back to yellow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body2);
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.ComboBox2->setCurrentIndex(c.Body2);
        dialog.ComboBox3->setCurrentIndex(0);
        dialog.RefreshPreview();
        EXPECT_EQ(dialog.Panel1->palette().color(QPalette::Window), c.Panel);
        EXPECT_TRUE(dialog.Panel1->text().startsWith("Av(UT-PT)=")) << dialog.Panel1->text().toStdString();
        // With the object the curve is filled; without it the count is 0.
        EXPECT_EQ(dialog.CurveValues.Count(), 101);
    }
}

} // namespace
