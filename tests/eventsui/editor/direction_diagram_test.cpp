// The direction diagram of the 'Direct/Retro' page: its sample path, the evaluator's answers for it
// and pixel probes of the picture.
#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/direction_diagram.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "support/window_test_support.hpp"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(DirectionDiagram, ThePathRunsMonotonicallyBetweenItsStations)
{
    const auto& L = DirectionPath();
    // The two ends and the three turning points between them: the path falls to sample 11, rises
    // to 155, falls to 187 and rises again.
    const std::pair<int, float> stations[] = {
        {0, 172.454f}, {11, 168.998f}, {155, 289.221f}, {187, 272.971f}, {199, 275.984f}};
    for (const auto& [i, l] : stations)
        EXPECT_NEAR(L[static_cast<std::size_t>(i)], l, 1e-3) << i;
    for (int i = 1; i < DirectionPathLength; ++i) {
        // Each sample is compared with the one before it, so a turning point still belongs to the
        // stretch that leads to it: 11 is the last falling sample and 12 the first rising one.
        const bool falls = i <= 11 || (i > 155 && i <= 187);
        if (falls)
            EXPECT_LT(L[i], L[i - 1]) << i;
        else
            EXPECT_GT(L[i], L[i - 1]) << i;
    }
}

TEST(DirectionDiagram, ChangesOfDirectionAreMarkedAtTheStations)
{
    TEventDef def;
    def._T = EventKind::Motion;
    def._CM = 1;
    // Both directions are allowed, so only the demand for a change, set through _CM, can rule a
    // sample out.
    def.Motion.V4 = MakeSmallSet({0, 1});
    std::vector<int> held;
    for (int i = DirectionFirstSample; i <= DirectionLastSample; ++i) {
        const TDirectionSample s = EvaluateDirectionSample(def, i);
        if (!s.Holds) continue;
        held.push_back(i);
        EXPECT_TRUE(s.Exact) << i;
        EXPECT_TRUE(s.Change) << i;
    }
    EXPECT_EQ(held, (std::vector<int>{11, 155, 187}));
    // Without that demand, a sample well inside the rising stretch from 12 to 155 holds, but is
    // marked neither as exact nor as a change.
    def._CM = 0;
    def.Motion.V4 = MakeSmallSet({0});
    const TDirectionSample direct = EvaluateDirectionSample(def, 50);
    EXPECT_TRUE(direct.Holds);
    EXPECT_FALSE(direct.Exact);
    EXPECT_FALSE(direct.Change);
}

TEST(DirectionDiagram, RetrogradeFillsExactlyTheColumnsWhereThePathFalls)
{
    testsupport::Application();
    TEventDef def;
    def._T = EventKind::Motion;
    def.Motion.V4 = MakeSmallSet({1});
    // 393 pixels: sample i starts at column 2(i-1).
    QImage image(393, 150, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintDirectionDiagram(painter, image.width(), image.height(), def);
    }
    for (int i = DirectionFirstSample; i <= DirectionLastSample; ++i) {
        // Probes the second column of each sample, 2i-1. For sample 197, which starts at 392, that
        // would be 393, so it is limited to the last column.
        const bool falls = i <= 11 || (i > 155 && i <= 187);
        // The last sample starts at the right edge.
        EXPECT_EQ(image.pixel(std::min(2 * i - 1, image.width() - 1), 0),
                  falls ? qRgb(255, 255, 0) : qRgb(255, 255, 255))
            << i;
    }
    // The curve: red where the condition holds, black elsewhere.
    const auto y = [&](float L) {
        // Maps 300 to the top row and 160 to the bottom one: in 150 rows, 230 gives 0.5 * 149 =
        // 74.5, rounded to row 75.
        return static_cast<int>(std::lround((300.0 - L) / 140.0 * (image.height() - 1)));
    };
    const auto& L = DirectionPath();
    // The probe lies halfway between two neighbouring samples, where the steep line crosses the
    // column. Sample 5 is on a falling stretch and sample 80 on a rising one.
    EXPECT_EQ(image.pixel(2 * (5 - 1), y((L[5] + L[6]) / 2)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2 * (80 - 1), y((L[80] + L[81]) / 2)), qRgb(0, 0, 0));
}

TEST(DirectionDiagram, TheEditorsArrowReadsThePageAndRedraws)
{
    testsupport::Application();
    // The page events are global, so a copy is kept and put back after the editor has been
    // deleted.
    const auto pages = EditorPageEvents();
    auto* editor = new TWW_EdEv;
    editor->SetActivePage(EventKind::Motion);
    EditorPageEvents()[EventKind::Motion].Motion.V4 = MakeSmallSet({1});
    EditorPageEvents()[EventKind::Motion]._CM = 0;
    // Brings the changed event into the page's controls, because the button reads the page.
    editor->RefreshEventPage();
    editor->Control<QPushButton>("BitBtn9")->click();
    QWidget* box = editor->Control<QWidget>("PaintBox1");
    ASSERT_NE(box, nullptr);
    // The same size as in the test above, so the same columns apply: 9 for sample 5 and 159 for
    // sample 80.
    box->resize(393, 150);
    const QImage shot = box->grab().toImage();
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(shot.pixel(2 * 5 - 1, 0) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(shot.pixel(2 * 80 - 1, 0) & 0xFFFFFF, 0xFFFFFFu);
    delete editor;
    EditorPageEvents() = pages;
}

} // namespace
