// The ephemeris window in a whole program run, offscreen: "Ephemeris" of the Tools menu opens a new
// window at each use, with the main window's font and the chart kinds of "Orvundel.scn"; a
// calculation fills the table, and the windows close.
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

std::vector<TWW_EphemN*> EphemerisWindows()
{
    std::vector<TWW_EphemN*> found;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWW_EphemN*>(f)) found.push_back(w);
    return found;
}

void EphemerisSession(TForm1& Form)
{
    auto* item = Form.findChild<QAction*>(QStringLiteral("Ephemeris1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Ephemeris");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    const std::vector<TWW_EphemN*> windows = EphemerisWindows();
    ASSERT_EQ(windows.size(), 2u);
    TWW_EphemN& w = *windows[0];
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.font(), MainWindowQFont());
    ASSERT_EQ(w.ComboTechniques->count(), 1);
    EXPECT_EQ(w.ComboTechniques->currentText(), "Transits");

    w.SpinLines->setValue(100);
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    EXPECT_EQ(w.StringGrid1->model()->rowCount(), 101);
    EXPECT_NE(w.StatusText().find("100 points"), std::string::npos);

    for (TWW_EphemN* e : windows)
        e->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EphemerisWindows().empty());
}

TEST(EphemerisEndToEnd, ToolsMenuOpensANewWindowEachTimeAndCalculates)
{
    testsupport::OwnProgramFolder folder;
    testsupport::WriteBytes(
        folder.Folder() / ChartKindsFileName,
        "[TRANSITS]\r\nName=Transits\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
        "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n");
    testsupport::RunProgramWith(EphemerisSession);
}

} // namespace
