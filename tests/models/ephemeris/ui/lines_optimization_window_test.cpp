// "Planetary Lines Optimization" offscreen: opened from the analyzer, waves added through the wave
// editor, "Optimize" with no turning point and with troughs on a known line, "Add Checked".
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
#include "models/ephemeris/ui/linesoptimization/lines_optimization_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using linestest::History;

// Fixture that shows the optimizer window over a 731-bar history, with an empty target list for it
// to fill. The tests feed waves through the replaced wave editor, let Timer1Timer refresh the
// buttons, press "Optimize" and then read Results, the check list and Panel3. A checked result
// ends up as a copy in target.
class LinesOptimizationTest : public ::testing::Test
{
protected:
    LinesOptimizationTest()
    {
        window.Series = h.get();
        window.TargetLines = &target;
        window.show();
        QApplication::processEvents();
    }
    // The wave editor gives Wave.
    void NextWave(std::vector<double> Wave)
    {
        // The lambda holds its own copy of Wave because the editor is called later, from the click
        // on BitBtn1. Returning true makes the window take the wave.
        LinesWaveEditor() = [Wave](QWidget*, TFindDynamic*, std::vector<double>& Out) {
            Out = Wave;
            return true;
        };
    }

    testsupport::OwnProgramFolder folder_;
    // Closes rise in a straight line: bar 1 gives 0, bar 366 gives 1000 and bar 731 gives 2000.
    // The CloseLow and CloseHigh checks rest on these end values.
    History h{731, [](int i) { return 2000.0 * (i - 1) / 730.0; }};
    testsupport::SettingGuard<WaveEditorFunction> editor_{LinesWaveEditor()};
    TPlanetsLineList target;
    // Declared last so that it is destroyed first; it holds pointers to target and to the series
    // of h.
    TSS_S37Opt window;
};

TEST_F(LinesOptimizationTest, AConstantWaveHasNoTurningPointAndFindsNothing)
{
    EXPECT_EQ(window.windowTitle(), "Planetary Lines Optimization");
    EXPECT_DOUBLE_EQ(window.CloseLow, 0);
    EXPECT_DOUBLE_EQ(window.CloseHigh, 2000);
    // The timer handler is called directly, so the button state is refreshed without waiting for a
    // real tick.
    window.Timer1Timer();
    EXPECT_FALSE(window.BitBtn2->isEnabled());
    // 732 entries let bar numbers 1 to 731 index the wave directly, with slot 0 as the extra one.
    // Equal values everywhere leave no top or bottom to search with.
    NextWave(std::vector<double>(732, 500.0));
    window.BitBtn1->click();
    ASSERT_EQ(window.Waves.size(), 1u);
    window.Timer1Timer();
    EXPECT_TRUE(window.BitBtn2->isEnabled());
    window.SpinEdit1->setValue(1);
    platform::DialogScript script;
    // The answer has to be set up before the click, because the box opens inside it. Remaining()
    // at 0 afterwards shows that the box really came up.
    script.AnswerMessage(platform::mrOk, NoOptimizedLinesText);
    window.BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(window.Results.empty());
    // All the candidates are still counted when none is kept, so the total stays in the text.
    EXPECT_EQ(window.Panel3->text(), "0 from 2160 lines");
    window.BitBtn3->click();
    EXPECT_TRUE(window.Waves.empty());
}

TEST_F(LinesOptimizationTest, TroughsOnACopyKeepTheLineAndAddCheckedHandsOverItsCopy)
{
    TPlanetsLine known(h.get());
    TPlanetsLineDefinition d;
    d.Chart1 = d.Chart2 = 1, d.Body1 = 0, d.Body2 = 4;
    d.PriceLow = 0, d.PriceHigh = 2000;
    d.Harmonic = 1, d.HarmonicMode = 0, d.Scale = 1, d.DensityMode = 0, d.Sign = 1, d.ScaleIndex = 4;
    known.Calculate(d, nullptr);
    // Copies are numbered from FirstCopy, so this is the third one, at offset 2. The check of
    // EnabledCopies at the end depends on that offset.
    const int k = known.FirstCopy + 2;
    // Bars left at EmptyValue carry no wave, so just nine slots, three around each chosen bar,
    // hold numbers.
    std::vector<double> wave(732, EmptyValue);
    for (int bar : {100, 250, 400}) {
        const double p = known.CopyValue(bar, k);
        // Each group goes p + 30, p, p + 30: a trough whose lowest point lies exactly on copy k of
        // the known line.
        wave[static_cast<std::size_t>(bar - 1)] = p + 30;
        wave[static_cast<std::size_t>(bar)] = p;
        wave[static_cast<std::size_t>(bar + 1)] = p + 30;
    }
    NextWave(wave);
    window.BitBtn1->click();
    window.SpinEdit1->setValue(1);
    window.Timer1Timer(); // "Optimize" is enabled by the timer once a wave exists
    window.BitBtn2->click();
    // The place of the line in Results is not fixed, so it is looked up by its bodies, scale and
    // sign. Staying at -1 means it was not kept.
    int found = -1;
    for (std::size_t i = 0; i < window.Results.size(); ++i) {
        const TPlanetsLine& l = *window.Results[i];
        if (l.Body1 == 0 && l.Body2 == 4 && l.ScaleIndex == 4 && l.Sign == 1) found = static_cast<int>(i);
    }
    ASSERT_GE(found, 0) << window.Results.size();
    ASSERT_EQ(window.CheckListBox1->count(), static_cast<int>(window.Results.size()));
    EXPECT_EQ(window.CheckListBox1->item(found)->checkState(), Qt::Unchecked);
    const TPlanetsLine& line = *window.Results[static_cast<std::size_t>(found)];
    EXPECT_EQ(line.TouchKinds, TouchesBottoms);
    EXPECT_EQ(line.Intersections.size(), 3u);
    EXPECT_EQ(line.IntersectionDirections(), 0);
    EXPECT_EQ(window.Panel3->text(),
              QString::number(window.Results.size()) + QStringLiteral(" from 2160 lines"));
    EXPECT_GT(window.PaintBox2->RenderPicture().width(), 0);

    // The list row and the index in Results are the same number, which the equal counts checked
    // above support.
    window.CheckListBox1->item(found)->setCheckState(Qt::Checked);
    window.BitBtn4->click();
    ASSERT_EQ(target.Count(), 1);
    const auto* clone = dynamic_cast<TPlanetsLine*>(target.Line(0));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Intersections.empty());
    // Bits in EnabledCopies count from FirstCopy, not from copy 0. With k = FirstCopy + 2 only bit
    // 2 may be set, so the clone shows the touched copy alone.
    for (int j = 0; j <= clone->LastCopy - clone->FirstCopy; ++j)
        EXPECT_EQ(BitSet4096Contains(clone->EnabledCopies, j), j == k - clone->FirstCopy) << j;
}

TEST(LinesOptimizationFromAnalyzer, TheOptimizationButtonOpensItOnTheAnalyzersList)
{
    testsupport::OwnProgramFolder folder;
    History h;
    auto* analyzer = new TSS_S37_Tit;
    analyzer->Series = h.get();
    analyzer->show();
    QApplication::processEvents();
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        auto* o = dynamic_cast<TSS_S37Opt*>(&w);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this lambda
        // has to return a dialog result. The if below therefore guards the pointer itself.
        EXPECT_TRUE(o);
        if (o) {
            EXPECT_EQ(o->Series, h.get());
            // The addresses are compared: the optimizer must work on the analyzer's own list, so
            // that added lines land there and not in a copy.
            EXPECT_EQ(o->TargetLines, &analyzer->LineList());
        }
        return platform::mrOk;
    });
    analyzer->BitBtn4->click();
    EXPECT_EQ(script.Remaining(), 0u);
    analyzer->close();
    // No event loop runs in the test, so a deletion queued by the close has to be carried out by
    // hand, while the history still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
