// The main window's key-chart command over a scripted criteria iterator: the model, its CHART
// formula, the hand-over to the editor and the recalculation with the orb figure 5.
#include "app/eventsmodel/events_model.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/settings/event_options.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/iterator/key_chart_model.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

#include <QFont>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Stands in for the main window: found by its class name, it notes the orb figure when it is asked
// to recalculate.
class TForm1 : public platform::Form
{
public:
    // The program's main window for the windows under test.
    TForm1() { platform::SetMainForm(this); }
    std::vector<int> RecalculatedWithFigure;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override
    {
        if (message == platform::WM_EVENT_TEST_REFRESH) RecalculatedWithFigure.push_back(OrbFigureKind);
    }
};

class KeyChartModel : public testing::Test
{
protected:
    ~KeyChartModel() override
    {
        CriteriaIteratorHook() = nullptr;
        OrbFigureKind = figure_;
    }
    // The iterator answers with definitions of these group bytes and the combine mode.
    void Script(std::vector<std::uint8_t> Groups, std::int32_t Mode, bool Result)
    {
        CriteriaIteratorHook() = [=, this](const QFont&, TEvList& List, TFindDynamic*, bool, bool,
                                           TIterRequest* Request, const TByteSet& Kinds) {
            kinds_ = Kinds;
            for (std::uint8_t g : Groups) {
                TEventDef d;
                d._T = EventKind::Angle;
                d.IdentityByte = g;
                d.VVal1 = 3;
                List.AddEvent(d, "", 1.0, 1e10, 1e10, 2.7);
            }
            Request->CombineMode = Mode;
            return Result;
        };
    }
    std::uint8_t figure_ = OrbFigureKind;
    TByteSet kinds_;
    TEventsList events_;
    TForm1 main_;
};

TEST_F(KeyChartModel, TheChartsBecomeTheModelAndItsFormula)
{
    OrbFigureKind = 2;
    Script({1, 1, 2}, 1, true);
    EXPECT_TRUE(RunKeyChartModel(events_, nullptr, QFont()));
    EXPECT_EQ(kinds_, MakeByteSet({100}));
    ASSERT_EQ(events_.Count(), 3);
    EXPECT_EQ(events_.Event(0).VVal1, 0); // the stored copies lose their integer values
    int taken = 0;
    EXPECT_EQ(EventsEditor().FormulaText(), KeyChartFormula({1, 1, 2}, 1, taken));
    EXPECT_NE(EventsEditor().FormulaText().find("CHART2="), std::string::npos);
    EXPECT_NE(EventsEditor().FormulaText().find("*FILTER(CHART2,1,1000)"), std::string::npos);
    EXPECT_EQ(main_.RecalculatedWithFigure, std::vector<int>{5});
    EXPECT_EQ(OrbFigureKind, 2);
}

TEST_F(KeyChartModel, NothingMadeLeavesTheModel)
{
    TEventDef d;
    events_.AddEvent(d, true);
    Script({1}, 0, false);
    EXPECT_FALSE(RunKeyChartModel(events_, nullptr, QFont()));
    EXPECT_EQ(events_.Count(), 1);
    EXPECT_TRUE(main_.RecalculatedWithFigure.empty());

    // Confirmed with nothing made: the model is emptied to "L1" and not recalculated.
    Script({}, 0, true);
    EXPECT_TRUE(RunKeyChartModel(events_, nullptr, QFont()));
    EXPECT_EQ(events_.Count(), 0);
    EXPECT_EQ(EventsEditor().FormulaText(), "L1");
    EXPECT_TRUE(main_.RecalculatedWithFigure.empty());
}

TEST(KeyChartCommand, IsRegisteredUnderTheMainWindowsHandlerName)
{
    UnregisterMainCommand("KeyChart1Click");
    RegisterKeyChartCommand();
    EXPECT_TRUE(MainCommandRegistered("KeyChart1Click"));
    UnregisterMainCommand("KeyChart1Click");
}

} // namespace
