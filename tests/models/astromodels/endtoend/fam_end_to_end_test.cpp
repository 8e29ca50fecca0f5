// The floating angle model in a whole program run, offscreen: the composed program fills the
// event-batch entry "Astronomical Cycles (Floating Angle Model - FAM)"; opened over the loaded history
// as its callers open it, the window offers the history's bodies, shows the price periodogram, a
// double click ticks the Sun-Moon pair, OK hands the events model and its description back, and the
// profile brings the choice back in the next window.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/settings/run_options.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/ui/fam/fam_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("fam_data");
    testsupport::WriteDailyPriceFile(data / "prices.txt", QDate(2023, 1, 2), 300,
                                     [](int i) { return 100 + 10 * std::sin(i / 4.7); });
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 20);
    FloatingAngleModelVersion = 0;
    auto& open = EventBatchDialogs().ExecuteFAMDialog;
    ASSERT_TRUE(open) << "the astro models fill the entry";
    TEvList model;
    model.Clear();
    std::vector<std::string> description;
    for (const int run : {1, 2}) {
        std::int32_t add = 0; // the neural-net window's call
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_FAM&>(W);
            EXPECT_TRUE(w.CheckBox1->isVisible());
            EXPECT_EQ(w.Periodogram.size(), 400u);
            EXPECT_GT(*std::max_element(w.Periodogram.begin(), w.Periodogram.end()), 0)
                << "the selected series";
            const std::vector<int>& geo = w.Lists[FamGeo];
            EXPECT_EQ(w.GridTables[FamGeo]->rowCount(), static_cast<int>(geo.size()) + 1);
            const int sun = static_cast<int>(std::find(geo.begin(), geo.end(), 0) - geo.begin()) + 1;
            const int moon = static_cast<int>(std::find(geo.begin(), geo.end(), 1) - geo.begin()) + 1;
            if (run == 1) {
                emit w.GridTables[FamGeo]->cellClicked(moon, sun);
                EXPECT_TRUE(w.Panel2->text().startsWith("Sun - Moon   Geo cycle (Period="));
                emit w.GridTables[FamGeo]->cellDoubleClicked(moon, sun);
            } else {
                EXPECT_EQ(w.StyleText(), "0;0;1;10.00@") << "the profile keeps the choice";
            }
            w.BitBtn1->click();
            return w.ModalResult();
        });
        ASSERT_TRUE(
            open(Form.Session.FindDynamic.get(), Form.Session.LbcProfile.get(), model, add, &description));
        EXPECT_EQ(add, 0);
        EXPECT_EQ(model.Count(), 36);
        EXPECT_EQ(description, (std::vector<std::string>{"FAM:SUN,MOON,GEO,10.00"}));
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

TEST(FamEndToEnd, TheEventBatchEntryBuildsTheModelOverTheLoadedHistory)
{
    if (testsupport::RunInOwnProcess()) return;
    const std::int32_t version = FloatingAngleModelVersion;
    testsupport::RunProgramWith(Session);
    FloatingAngleModelVersion = version;
}

} // namespace
