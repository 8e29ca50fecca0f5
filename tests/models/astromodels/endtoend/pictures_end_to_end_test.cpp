// The best planetary picture in a whole program run, offscreen: "Tools" "Best Planetary Picture"
// opens the window over the loaded history; "Find !" searches the default pictures; a found picture
// goes into the Pictures Box, whose curve is handed to the strategy as "Planetary Picture Box  ".
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/astromodels/ui/pictures/best_picture_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void WriteDailyPrices(const fs::path& File, int Count)
{
    // A swing of the lunar month over a slow rise.
    testsupport::WriteDailyPriceFile(File, QDate(2021, 1, 4), Count, [](int i) {
        return 100 + 0.02 * i + 6 * std::sin(i * 2 * 3.14159265358979 / 29.53);
    });
}

TWAdd_Ons_2* Window()
{
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TWAdd_Ons_2*>(f); w && w->isVisible()) return w;
    return nullptr;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("pictures_data");
    WriteDailyPrices(data / "prices.txt", 700);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 20);
    ASSERT_GT(Form.Session.FindDynamic->BarCount(), 500);
    // The main window's "Calculate" computes the bar table whose longitudes the search reads.
    ASSERT_TRUE(Form.RunCommand("BitBtn1Click"));
    platform::ProcessPendingEvents();
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);

    ASSERT_TRUE(Form.RunCommand(BestPictureCommand)); // "Tools" - "Best Planetary Picture"
    TWAdd_Ons_2* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), BestPictureCaption);
    w->TimerTick();
    ASSERT_TRUE(w->BitBtnFind->isEnabled());
    w->BitBtnFind->click();
    ASSERT_GT(w->ListBoxResults->count(), 0);
    EXPECT_EQ(w->ListBoxResults->count(), static_cast<int>(w->Results.size()));
    EXPECT_NE(w->StatusPanels[2]->text().toStdString().find(" pictures analyzed, "), std::string::npos);

    w->ListBoxResults->setCurrentRow(0);
    w->ListBoxResults->item(0)->setSelected(true);
    w->TimerTick();
    ASSERT_TRUE(w->BitBtnAdd->isEnabled());
    w->BitBtnAdd->click();
    ASSERT_EQ(w->Box.size(), 1u);
    w->TimerTick();
    ASSERT_TRUE(w->BitBtnExport->isEnabled());

    FreeAllStrategyElements();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            EXPECT_EQ(d.Edit1->text().toStdString(), PictureBoxStrategyName);
            d.BitBtn1Click();
            return d.ModalResult();
        });
        w->BitBtnExport->click();
    }
    ASSERT_NE(ProgramStrategyTable().Element(1), nullptr);
    EXPECT_EQ(ProgramStrategyTable().Element(1)->Name, PictureBoxStrategyName);
    FreeAllStrategyElements();
    w->close();
    platform::ProcessPendingEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window(), nullptr);
}

TEST(AstroModelsEndToEnd, BestPlanetaryPictureFromTheToolsMenuToTheStrategy)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
