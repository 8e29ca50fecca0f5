// After the program's start-up (InstallProgramServices, no price history loaded) every command of the
// main window's command map is there, its window class registered, and its control enabled or greyed
// as the main window's command states say; every settings button of the Options dialog is enabled.
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

constexpr const char* SessionVariable = "QUORVANE_COMMAND_STATES_SESSION";

// The controls greyed while no price history is loaded (so no astro series is computed and no events
// are calculated), by the rule that greys them; every other control of the map is enabled.
const std::map<std::string, const char*>& GreyedAtStart()
{
    static const std::map<std::string, const char*> greyed = {
        // L: a price history is loaded.
        {"SpeedButton46", "L"},
        {"SpeedButton25", "L"},
        {"AddIndicator1", "L"},
        {"SpeedButton24", "L"},
        {"SpeedButton27", "L"},
        {"SpreadAnalysis1", "L"},
        {"SpeedButton26", "L"},
        {"MainWindowView1", "L"},
        {"PriceDataInformation1", "L"},
        {"SpeedButtonLBCManually", "L"},
        {"SpeedButton2", "L"},
        {"AddPriceData1", "L"},
        // L and A: the astro series is computed too.
        {"SpeedButton17", "L and A"},
        {"BitBtn9", "L and A"},
        {"BitBtn20", "L and A"},
        {"TPAnalyzer1", "L and A"},
        {"EasyCycle1", "L and A"},
        {"TurboCycles1", "L and A"},
        {"SetRandomLBC1", "L and A"},
        {"BitBtn21", "L and A, not intraday"},
        // A, and A and E (the events of the DidadArizaz page are calculated).
        {"BitBtn7", "A"},
        {"SpeedButton28", "A and E and L"},
        {"SpeedButton29", "A and E and L"},
        {"BitBtn12", "A and E"},
        {"SpeedButton54", "A and E"},
        {"SpeedButton55", "A and E"},
        {"SpeedButtonFlip", "BitBtn12 enabled"},
        {"BitBtn3", "BitBtn12 enabled"},
        {"BitBtn16", "BitBtn12 enabled"},
        // The portfolio list is empty, the interval stack too.
        {"BitBtn10", "portfolio entries"},
        {"SpeedButtonUnDo", "interval stack"},
        // "ZUR Model to Strategy" needs the computed bar table.
        {"SpeedButton53", "bar table computed"},
        {"ZURtoStrategy1", "bar table computed"},
        // The charting panel (Panel11) is greyed with its buttons: L and the "Solutions" page.
        {"SpeedButtonChartPanel", "Panel11"},
        {"SpeedButton60", "Panel11"},
        {"BitBtnMoreTools", "Panel11"},
        {"SpeedButton57", "Panel11"},
        {"SpeedButton58", "Panel11"},
        {"SpeedButton59", "Panel11"},
        {"SpeedButton61", "Panel11"},
        {"SpeedButton62", "Panel11"},
    };
    return greyed;
}

void CheckCommandStates(qv::TForm1& Form)
{
    Form.RefreshCommandStates();
    std::set<std::string> seen;
    for (const qv::MainCommandRow& row : qv::MainCommandMap()) {
        if (row.IsSeparator() || row.Handler[0] == '\0') continue;
        const std::string control = row.Control;
        // No dead control: its command is there (the main window's own or a layer's) and the window
        // class it needs is registered.
        EXPECT_TRUE(Form.CommandAvailable(row.Handler) || qv::MainCommandRegistered(row.Handler))
            << control << ": " << row.Handler;
        if (row.Window[0] != '\0')
            EXPECT_TRUE(platform::FormClassRegistered(row.Window)) << control << ": " << row.Window;
        QObject* object = Form.CommandControl(row);
        ASSERT_NE(object, nullptr) << control;
        bool enabled = false;
        if (auto* action = qobject_cast<QAction*>(object)) enabled = action->isEnabled();
        if (auto* widget = qobject_cast<QWidget*>(object)) enabled = widget->isEnabled();
        const auto greyed = GreyedAtStart().find(control);
        if (greyed == GreyedAtStart().end())
            EXPECT_TRUE(enabled) << control << " (" << row.Place << ") is greyed";
        else
            EXPECT_FALSE(enabled) << control << " is enabled without " << greyed->second;
        seen.insert(control);
    }
    for (const auto& [control, rule] : GreyedAtStart())
        EXPECT_TRUE(seen.count(control)) << control << " is no control of the map";

    // The Options dialog's settings buttons all open their windows.
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& d = dynamic_cast<qv::TSS_MTOptions&>(W);
        for (QPushButton* b :
             {d.BitBtnRulership, d.BitBtnSwissEphemeris, d.BitBtnPictureFormula, d.BitBtnOrbisFigure,
              d.BitBtnOrbis, d.BitBtnAstroFont, d.BitBtnPricePoints, d.BitBtnTradeDays}) {
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_TRUE(b->isEnabledTo(&d)) << b->objectName().toStdString();
        }
        return static_cast<int>(platform::mrCancel);
    });
    EXPECT_TRUE(Form.RunCommand("BitBtn4Click"));
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(CommandStatesSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") testsupport::RunProgramWith(CheckCommandStates);
}

TEST(ProgramCommandStates, EveryCommandAndOptionsButtonIsEnabledOrGreyedAsDesignedAtStart)
{
    const auto home = testsupport::FreshFolder("command_states_home");
    EXPECT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "1", "CommandStatesSession.DISABLED_Run*", home));
}

} // namespace
