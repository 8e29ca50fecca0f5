// The correlation history and its stop rule ("Any", "All", ticks, too few records, the messages), the
// history texts, and the displayed-range commands of the results panel.
#include "core/settings/bar_count.hpp"
#include "panel_fixture.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Fills the histories by hand so that the stop rule can be tried without training. The argument
// order is also the order of the tick vector: neural and linear curve of output 0, then neural and
// linear curve of output 1.
class PanelHistory : public paneltest::PanelResults
{
protected:
    // Histories of the two outputs' four curves.
    void Histories(std::vector<double> C0, std::vector<double> C1, std::vector<double> C2,
                   std::vector<double> C3)
    {
        // Without the reset a second call in the same test would append to the earlier curves.
        panel_.ResetCorrelationHistory();
        for (double v : C0)
            panel_.NNCorrHistory[0].Add(v);
        for (double v : C1)
            panel_.LinCorrHistory[0].Add(v);
        for (double v : C2)
            panel_.NNCorrHistory[1].Add(v);
        for (double v : C3)
            panel_.LinCorrHistory[1].Add(v);
    }
};

} // namespace

TEST_F(PanelHistory, UnderTwoRecordsNeverStops)
{
    // Every value is above 0.7, so only the number of records can hold back the stop, in both
    // modes.
    Histories({0.9}, {0.9}, {0.9}, {0.9});
    const std::vector<bool> all(4, true);
    EXPECT_FALSE(panel_.CorrelationStopReached(all, 0.7, 0, nullptr));
    EXPECT_FALSE(panel_.CorrelationStopReached(all, 0.7, 1, nullptr));
}

TEST_F(PanelHistory, AnyStopsAtTheFirstCurveAboveTheThreshold)
{
    // Only the last value of each curve counts here: 0.2, 0.6, 0.8 and the empty value 1e10. Curve
    // 2 is the one above 0.7, and the message names it. With curve 2 unticked the answer is no,
    // which shows that 1e10 is not taken for a high correlation.
    Histories({0.1, 0.2}, {0.5, 0.6}, {0.3, 0.8}, {0.1, 1e10});
    std::string message;
    EXPECT_TRUE(panel_.CorrelationStopReached(std::vector<bool>(4, true), 0.7, 0, &message));
    EXPECT_EQ(message, "Correlation = 0.800 for Neural Net model \"close1\"");
    EXPECT_FALSE(panel_.CorrelationStopReached({true, true, false, true}, 0.7, 0, nullptr)) << "unticked";
    EXPECT_FALSE(panel_.CorrelationStopReached(std::vector<bool>(4, true), 0.7, 2, nullptr))
        << "another mode";
}

TEST_F(PanelHistory, AllStopsOnceTheLowCurveIsUnticked)
{
    // The last values are 0.8, 0.3, 0.9 and empty. Curve 1 at 0.3 blocks the stop until it is
    // unticked; then 0.8 and 0.9 both pass 0.7.
    Histories({0.5, 0.8}, {0.5, 0.3}, {0.5, 0.9}, {0.5, 1e10});
    std::vector<bool> ticks(4, true);
    std::string message;
    EXPECT_FALSE(panel_.CorrelationStopReached(ticks, 0.7, 1, &message));
    ticks[1] = false;
    EXPECT_TRUE(panel_.CorrelationStopReached(ticks, 0.7, 1, &message))
        << "the empty last value takes no part";
    EXPECT_EQ(message, "Correlation is high for all outputs!");
    // With no curve ticked "all are high" would hold trivially, so this case has to answer no.
    EXPECT_FALSE(panel_.CorrelationStopReached(std::vector<bool>(4, false), 0.7, 1, nullptr))
        << "none takes part";
}

TEST_F(PanelHistory, RecordsAndTexts)
{
    panel_.ResetCorrelationHistory();
    panel_.StepsSinceStart = 300;
    TNNPanelSettings s;
    // One call stores the step count and adds one value to the curves of both outputs.
    panel_.RecordCorrelationHistory(0, s); // "Training (A)"
    EXPECT_EQ(panel_.CorrHistorySteps, (std::vector<std::int32_t>{300}));
    EXPECT_EQ(panel_.NNCorrHistory[0].Count(), 1);
    EXPECT_EQ(panel_.LinCorrHistory[1].Count(), 1);
    EXPECT_EQ(panel_.CorrelationHistoryText(9), "") << "beyond the outputs";
    Histories({0.2, 0.4}, {}, {}, {});
    // The mean of 0.2 and 0.4 is 0.3, and each lies 0.1 from it. The figure after "var" is thus a
    // deviation on the scale of the correlation; the squared variance would be 0.010.
    EXPECT_EQ(panel_.CorrelationHistoryText(0), " (av=0.300; var=0.100; N=2)");
    EXPECT_EQ(panel_.CorrelationHistoryText(1), "");
}

TEST_F(PanelHistory, TheDisplayedRangeCommands)
{
    TNNPanelSettings s;
    struct Case
    {
        int first, last;
        // A pointer to member lets one table drive all four commands.
        bool (TNNPanelModel::*command)(const TNNPanelSettings&);
        bool applied;
        int newFirst, newLast;
    };
    // Widening and narrowing move both ends by one, and shifting keeps the width. A range of 100
    // to 107 is too short to narrow: it stays as it is, yet the command still reports true. A
    // shift past either end reports false and moves neither end, so 1 is the lowest first bar.
    for (const Case& c : {Case{100, 110, &TNNPanelModel::WidenRange, true, 99, 111},
                          Case{100, 104, &TNNPanelModel::WidenRange, true, 99, 105},
                          Case{100, 107, &TNNPanelModel::NarrowRange, true, 100, 107},
                          Case{100, 112, &TNNPanelModel::NarrowRange, true, 101, 111},
                          Case{100, 120, &TNNPanelModel::ShiftRangeRight, true, 101, 121},
                          Case{200, 220, &TNNPanelModel::ShiftRangeRight, false, 200, 220},
                          Case{100, 120, &TNNPanelModel::ShiftRangeLeft, true, 99, 119},
                          Case{1, 21, &TNNPanelModel::ShiftRangeLeft, false, 1, 21}}) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        panel_.ViewFirst = c.first;
        panel_.ViewLast = c.last;
        // The inner parentheses are needed, because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((panel_.*c.command)(s), c.applied);
        EXPECT_EQ(panel_.ViewFirst, c.newFirst);
        EXPECT_EQ(panel_.ViewLast, c.newLast);
    }
    panel_.RangeBusy = true;
    EXPECT_FALSE(panel_.WidenRange(s)) << "nothing while a range calculation runs";
    panel_.RangeBusy = false;
    panel_.ViewAllTestPoints(s);
    // This command ignores the earlier range: it runs from the LBC index to the global bar count.
    EXPECT_EQ(panel_.ViewFirst, profile_.GetLBCIndex());
    EXPECT_EQ(panel_.ViewLast, GlobalBarCount);
}
