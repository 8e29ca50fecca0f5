/*
 * Checks how a list of hypotheses becomes one weight per bar of the table. BuildPrediction takes
 * the selected items, finds where their events hold and multiplies their ratios or adds the
 * logarithms of them into the bars' Weight, with bar 0 serving as a marker of the state of the
 * build. The fixture gives each test a fresh table, so weights left by one test do not reach the
 * next.
 */
#include "core/notify/work_monitor.hpp"
#include "eventcalc/hypotheses/hypothesis_prediction.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/lists/single_events_list.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
using gridtest::MarkedTable;

// Mars in a sign as a state over the bars: Aries (1) at bars 1..10, Taurus (2) at 11..20.
THypothesisItem MarsIn(int Sign, double Ratio, bool Selected)
{
    THypothesisItem item;
    item.Event = gridtest::Ingress(SlotMars);
    // With _CM at 0 the ingress counts as a state that holds over bars, not as the moment of entry
    // that MarsEnters keeps.
    item.Event._CM = 0;
    item.Event.ZodiacPosition.P3 = MakeByteSet({static_cast<std::uint8_t>(Sign)});
    item.Ratio = Ratio;
    item.SortSelected = Selected ? 1 : 0;
    return item;
}

// Mars entering Taurus, once between bars 10 and 11.
THypothesisItem MarsEnters(double Ratio)
{
    THypothesisItem item;
    item.Event = gridtest::Ingress(SlotMars);
    item.Ratio = Ratio;
    item.SortSelected = 1;
    return item;
}

// Twenty daily bars whose prices end at bar 15: bars 16..20 are the forecast horizon.
class Prediction : public testing::Test
{
protected:
    Prediction() : table_(20), list_(&*table_)
    {
        table_.Mark(SlotMars, 10);
        table_->TimeSet.LastTime = table_->TOfIndex(15);
    }
    // The bar of Mars' entry, as the prediction places it.
    int EntryBar()
    {
        // A list with this one item leaves the ratio 3 on the entry bar alone, so the search below
        // can find it by weight. It returns 0 if no bar has it. The build overwrites the table's
        // weights, so call this before the build under test.
        THypothesisList one(&*table_);
        one.Add(MarsEnters(3));
        BuildPrediction(one, PredictionMultiply, work_);
        int bar = 0;
        for (int i = 1; i <= 20; ++i)
            if (table_->Bar(i).Weight == 3) bar = i;
        return bar;
    }
    // Keep table_ declared before list_: members are built in declaration order, and list_ is
    // given the address of the table.
    MarkedTable table_;
    THypothesisList list_;
    TSingleEventsList work_;
};

TEST_F(Prediction, CombinesTheSelectedHypothesesAtEveryBar)
{
    const int entry = EntryBar();
    ASSERT_TRUE(entry == 10 || entry == 11) << entry;
    const double ln2 = std::log(2.0), ln3 = std::log(3.0);
    const struct
    {
        const char* name;
        int algorithm;
        double ariesRatio;
        bool ariesSelected;
        // An unselected item contributes the neutral value, 1 for a product and 0 for a sum. The
        // sum takes logarithms, so a ratio of 0.5 adds -ln2, and a ratio of 0, which has no
        // logarithm, adds nothing.
        double aries, taurus, entry; // expected factors or terms
        double neutral;
    } cases[] = {
        {"multiply", PredictionMultiply, 5, false, 1, 2, 3, 1},
        {"multiply by 0", PredictionMultiply, 0, true, 0, 2, 3, 1},
        {"summ", PredictionSumm, 5, false, 0, ln2, ln3, 0},
        {"summ ignores 0", PredictionSumm, 0, true, 0, ln2, ln3, 0},
        {"summ of 0.5", PredictionSumm, 0.5, true, -ln2, ln2, ln3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list_.Clear();
        list_.Add(MarsIn(2, 2, true)); // Taurus: bars 11..20, the horizon 16..20 included
        list_.Add(MarsIn(1, c.ariesRatio, c.ariesSelected));
        list_.Add(MarsEnters(3));
        list_.Add(MarsIn(3, 7, true)); // Gemini: never
        BuildPrediction(list_, c.algorithm, work_);
        EXPECT_EQ(table_->Bar(0).Weight, 1.0);
        for (int i = 1; i <= 20; ++i) {
            const bool multiply = c.algorithm == PredictionMultiply;
            double v = c.neutral;
            // In the first case a bar from 11 on gets 1 * 2 = 2, and the entry bar gets a further
            // factor of 3: 6 if it is bar 11, 3 if it is bar 10.
            const double parts[] = {i <= 10 ? c.aries : c.neutral, i >= 11 ? c.taurus : c.neutral,
                                    i == entry ? c.entry : c.neutral};
            for (double p : parts)
                v = multiply ? v * p : v + p;
            EXPECT_NEAR(table_->Bar(i).Weight, v, 1e-12) << "bar " << i;
        }
    }
}

TEST_F(Prediction, TheMarkerIsMinusOneWhileBuildingAndTheProgressCountsEveryHypothesis)
{
    list_.Add(MarsIn(2, 2, false));
    list_.Add(MarsIn(1, 2, true));
    list_.Add(MarsIn(3, 2, false));
    std::vector<double> progress;
    WorkMonitor monitor;
    monitor.onProgress = [&](double fraction) {
        EXPECT_EQ(table_->Bar(0).Weight, -1.0);
        progress.push_back(fraction);
    };
    BuildPrediction(list_, PredictionSumm, work_, &monitor);
    // Unselected items advance the progress too. The fractions are cut to whole percents, so 2 of
    // 3 reads 0.66, not 0.67.
    EXPECT_EQ(progress, (std::vector<double>{0.33, 0.66, 1.0}));
    EXPECT_EQ(table_->Bar(0).Weight, 1.0);

    // Another algorithm keeps the values; the marker still goes through -1 to 1.
    table_->Bar(5).Weight = 42;
    BuildPrediction(list_, 7, work_);
    EXPECT_EQ(table_->Bar(5).Weight, 42);
    ClearPredictionMarker(list_);
    EXPECT_EQ(table_->Bar(0).Weight, -1.0);
}

} // namespace
