// Every window of the chart data and astrological settings fits a screen of 1366 x 768 with its title
// bar (40 pixels kept for it and the frame), whatever the depth of the program folder it shows, and
// every button it shows lies inside it.
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/chartdialog/computer_location_dialog.hpp"
#include "chartdata/ui/chartdialog/contact_dialogs.hpp"
#include "chartdata/ui/chartdialog/favorite_charts_window.hpp"
#include "chartdata/ui/chartimport/chart_import_window.hpp"
#include "chartdata/ui/converter/chart_converter_window.hpp"
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "chartdata/ui/dailyaspects/daily_aspects_window.hpp"
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"
#include "chartdata/ui/findrecord/find_record_dialog.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "chartdata/ui/pictureformula/picture_formula_dialog.hpp"
#include "chartdata/ui/settings/fonts_dialog.hpp"
#include "chartdata/ui/settings/orb_add_dialog.hpp"
#include "chartdata/ui/settings/orbs_dialog.hpp"
#include "chartdata/ui/standarddb/standard_db_window.hpp"
#include "core/bodies/body_sets.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

// Creates one window after another, shows it and compares its size and the place of its buttons
// with a small screen. The list pairs a name for the failure messages with a function that makes
// the window, so a window is created only when its turn comes. The application, the deep program
// folder and the message answers are set up before the loop and stay in force until it ends.
constexpr int ScreenWidth = 1366, ScreenHeight = 768, TitleAndFrame = 40;

TEST(ChartDataWindowSizes, EveryWindowFitsASmallScreenWithItsButtons)
{
    testsupport::Application();
    testsupport::OwnProgramFolder own;
    // A program folder deep in the disk: the windows that show their folder do not widen with it.
    const std::filesystem::path deep = own.Folder() / std::string(100, 'd') / std::string(100, 'e');
    // Each of the two names has 100 characters, within the usual limit of 255 for a single name;
    // the length comes from the nesting.
    std::filesystem::create_directories(deep);
    testsupport::ScopedEnv home("QUORVANE_HOME", deep.c_str());
    platform::DialogScript quiet; // the eclipse finder's missing map files
    quiet.AnswerMessage().AnswerMessage();
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"chart data", [] { return new TDATA_DLG(TChartDataDialogOptions{}); }},
        {"computer location", [] { return new TD_Computer_Location; }},
        {"notes", [] { return new TD_DataMemo; }},
        {"address", [] { return new TDD_Data2; }},
        {"favourites", [] { return new TDD_Favorite; }},
        {"import", [] { return new TTT_Import; }},
        {"converter", [] { return new TFormSolarFireConvert; }},
        {"customize objects", [] { return new TW_Add_NewObj; }},
        {"daily aspects", [] { return new TD_History; }},
        {"eclipse finder", [] { return new TWEclipseFinder; }},
        {"find record", [] { return new TD_FindRecord; }},
        {"objects",
         [] {
             // This dialog is filled through Open before it is shown, and with full sets, so that
             // it is not measured with a shortened choice.
             auto* d = new TDD_ObjSet;
             TByteSet all;
             BodySetAll(all);
             d->Open(all, all, "Transit", 0, 100);
             return d;
         }},
        {"picture formula", [] { return new TDD_Planetary_Picture; }},
        {"fonts", [] { return new TDD_Font; }},
        {"add aspect", [] { return new TDD_OrbAdd; }},
        {"orbs", [] { return new TDD_Orb; }},
        {"standard data base", [] { return new TWW_Standard_DB; }},
    };
    for (const auto& [name, make] : windows) {
        // The windows are made without a parent, so this pointer owns them and deletes each before
        // the next is made.
        std::unique_ptr<QWidget> w(make());
        w->show();
        // Lets pending layout and resize events run, so that the sizes read below are the settled
        // ones.
        QApplication::processEvents();
        EXPECT_LE(w->width(), ScreenWidth) << name;
        // 768 - 40 leaves 728 pixels of height.
        EXPECT_LE(w->height(), ScreenHeight - TitleAndFrame) << name;
        // A window cannot normally be made smaller than its layout's minimum, so that has to fit
        // as well.
        EXPECT_LE(w->minimumSizeHint().height(), ScreenHeight - TitleAndFrame) << name;
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // Skips buttons hidden themselves or inside a hidden part of the window, such as a tab
            // page that is not in front.
            if (!b->isVisibleTo(w.get())) continue;
            // A button's own position is relative to its direct parent, so it is mapped to the
            // window first; otherwise buttons inside panels would be compared wrongly.
            const QRect r(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(r))
                << name << ": " << b->objectName().toStdString() << " " << b->text().toStdString();
        }
        w->close();
    }
}

} // namespace
