// The floating angle model reached as a user reaches it, offscreen: a daily history, "Calculate", the
// neural-net window, its "NN Criteria Master", and there "Astronomical Cycles (FAM Model)" opens the
// FAM window over the history with its bodies' glyphs; the Sun-Moon cycle ticked, OK gives the master
// the model's events, which its OK hands to the network.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/fam/fam_window.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    platform::ProcessPendingEvents();
    ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
    ASSERT_FALSE(NeuralNetWindows().empty());
    TTQV_NN_Window& panel = *NeuralNetWindows().front()->QV_NN_Window1;
    const int before = panel.Model.InputEvents.Count();

    platform::DialogScript script;
    int famEvents = 0;
    script.AnswerModal([&](QWidget& window) {
        auto& master = dynamic_cast<TTQV_NN_Inputs&>(window);
        EXPECT_TRUE(master.SpeedButton7->isEnabled()) << "the FAM button";
        master.SpeedButton7->click();
        famEvents = master.Inputs.Count();
        master.BitBtn1->click();
        return master.ModalResult();
    });
    script.AnswerModal([](QWidget& window) -> int {
        auto& fam = dynamic_cast<TWWEv_FAM&>(window);
        EXPECT_EQ(fam.windowTitle(), "Astronomical Cycles (Floating Angle Model - FAM)");
        EXPECT_FALSE(fam.CheckBox1->isVisible()) << "no Add To List from the master";
        const std::vector<int>& geo = fam.Lists[FamGeo];
        QTableWidget& grid = *fam.GridTables[FamGeo];
        const int sun = static_cast<int>(std::find(geo.begin(), geo.end(), 0) - geo.begin()) + 1;
        const int moon = static_cast<int>(std::find(geo.begin(), geo.end(), 1) - geo.begin()) + 1;
        if (moon >= grid.rowCount()) {
            ADD_FAILURE() << "no Moon among the geo bodies";
            return platform::mrCancel;
        }
        // The grid's headers are the bodies' glyphs.
        EXPECT_EQ(grid.item(0, sun)->text(), platform::SymbolText(BodyGlyphs[0]));
        emit grid.cellDoubleClicked(moon, sun);
        fam.BitBtn1->click();
        return fam.ModalResult();
    });
    panel.Timer1Timer();
    panel.SpeedButton7->click(); // "NN Criteria Master"
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_GT(famEvents, 1) << "the model's events came into the master";
    EXPECT_GT(panel.Model.InputEvents.Count(), before);
}

TEST(FamFromCriteriaMaster, TheCriteriaMastersFamButtonOpensTheFloatingAngleModel)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(Session);
}

} // namespace
