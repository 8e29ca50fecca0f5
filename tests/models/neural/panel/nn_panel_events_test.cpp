// The panel's event calculation: the inputs evaluated over the axis through the given contexts (equal
// to one direct pass), normalised and ranged; a stop leaves the events uncalculated; the largest half
// period of the price-move events.
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "panel_fixture.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Gives the base fixture's panel seven calendar events as inputs and a source of hand-made
// positions, so a calculation can run without any other chart data.
class PanelEvents : public paneltest::PanelResults
{
protected:
    PanelEvents()
    {
        // Each context takes four neighbouring records, from one before the bar to two after it.
        // Three spare records cover that: bar 0 uses indexes 0 to 3, and bar n - 1 uses n - 1 to n
        // + 2, the last one.
        const int n = panel_.TimeAxis.Count();
        positions_.resize(static_cast<std::size_t>(n + 3));
        for (int i = 0; i < n + 3; ++i) {
            TBarPositions& b = positions_[static_cast<std::size_t>(i)];
            ClearBarPositions(b);
            ChartSetObliquity(b, 1.0 + i * OneDayT);
            b.Lon[SlotSun] = DoubleToReal48(AngleMod(360, i * 0.9856));
        }
        panel_.InputEvents.Clear();
        // Each event names a single day, 1 to 7, so no two inputs share a day set.
        for (int day = 1; day <= 7; ++day) {
            TEventDef d;
            d._T = EventKind::Calendar;
            d.Calendar.DAY1 = 0;
            d.Calendar.DAY2 = MakeByteSet({day});
            panel_.InputEvents.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
        }
        // The inputs are built from the event list, so the list has to be filled first.
        panel_.Inputs = std::make_unique<TInputs>(panel_.InputEvents, true);
        source_.Contexts = [this](int Bar, const std::function<void(const EvaluationContext&)>& Use) {
            // Bar -1 would be index 0; the shift by one keeps i - 1 valid from bar 0 on.
            const auto i = static_cast<std::size_t>(Bar) + 1;
            const EvaluationContext c{positions_[i - 1],
                                      positions_[i],
                                      positions_[i + 1],
                                      positions_[i + 2],
                                      natal_,
                                      natal_,
                                      natal_,
                                      natal_,
                                      1.0,
                                      1.0,
                                      positions_[i].T,
                                      natal_.T,
                                      0,
                                      false,
                                      false,
                                      40.7,
                                      -74.0,
                                      nullptr};
            // The context is a local of this call, so the callee has to finish with it before
            // returning.
            Use(c);
        };
        source_.PrepareEvents = [this](const TEvList& E) { prepared_ = E.Count(); };
    }
    std::vector<TBarPositions> positions_;
    TChartRecord natal_;
    TNNEventSource source_;
    // Stays -1 until PrepareEvents runs, which tells "not called" from "called with no events".
    int prepared_ = -1;
};

} // namespace

TEST_F(PanelEvents, TheInputsHoldTheirValuesOverTheAxis)
{
    TNNPanelSettings s;
    s.Parts = 3;
    s.MinOccurrence = 0;
    panel_.CalculateEvents(-1, -1, source_, s);
    EXPECT_TRUE(panel_.EventsCalculated);
    EXPECT_EQ(prepared_, 7);
    // Calendar events have no price period, so the maximum stays at -1.
    EXPECT_EQ(panel_.MaxHalfPeriod, -1);
    // The reference is one BuildSeries call over the whole axis with the same contexts. Its items
    // are normalised below because the panel's values already are.
    TInputs direct(panel_.InputEvents, true);
    direct.Allocate(panel_.TimeAxis.Count());
    direct.BuildSeries(0, panel_.TimeAxis.Count(), source_.Contexts, 1);
    for (int i = 0; i < 7; ++i)
        direct.Item(i)->Normalize();
    int occurring = 0;
    for (int i = 0; i < 7; ++i)
        for (int b = 0; b < panel_.TimeAxis.Count(); ++b) {
            // The comparison is exact, with no tolerance: how the panel goes over the axis must
            // not change a single bit.
            ASSERT_EQ(panel_.Inputs->Value(i, b, 150), direct.Value(i, b, 150)) << i << " " << b;
            if (direct.Value(i, b, 150) == 1.0) ++occurring;
        }
    // Two series without any occurrence would also be equal, so a real number of them is required.
    EXPECT_GT(occurring, 100);
}

TEST_F(PanelEvents, AStopLeavesTheEventsUncalculated)
{
    // Raises the break flag from inside the calculation, at the first Pump call.
    struct Stopper : TNNPanelServices
    {
        TNNPanelModel* panel = nullptr;
        void Pump() override { panel->BreakFlag = true; }
    } stopper;
    stopper.panel = &panel_;
    panel_.Services = &stopper;
    panel_.CalculateEvents(-1, -1, source_, TNNPanelSettings{});
    EXPECT_FALSE(panel_.EventsCalculated);
    // The stopper is a local that the panel holds by plain pointer, so it is detached before the
    // second calculation.
    panel_.Services = nullptr;

    TEventDef move;
    move._T = EventKind::PriceMove;
    move.PriceMove.PRICE0 = 11;
    panel_.InputEvents.AddEvent(move, "", 1, 1e10, 1e10, 2.7);
    // The list now has eight events, and the inputs are rebuilt to match it.
    panel_.Inputs = std::make_unique<TInputs>(panel_.InputEvents, true);
    source_.Contexts = nullptr; // nothing to evaluate with
    panel_.CalculateEvents(-1, -1, source_, TNNPanelSettings{});
    // A PRICE0 of 11 gives 5, its half rounded down. The value is set even though there are no
    // contexts to evaluate the events with.
    EXPECT_EQ(panel_.MaxHalfPeriod, 5);
    EXPECT_FALSE(panel_.EventsCalculated);
}
