// The ephemeris window in a whole program run, offscreen: over a loaded price history, "Ephemeris" of
// the Tools menu opens a new window at each use, with the main window's font and the chart kinds of
// "Orvundel.scn"; a calculation fills the table and both diagrams, the horizontal one zooms and goes to
// a picture file through its print button, and the windows close.
#include "core/pictures/picture_settings.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <filesystem>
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

int NonWhite(const QImage& Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

void EphemerisSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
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

    // The diagrams: the vertical one with its cursor band at T1, the horizontal one over the history.
    w.resize(1000, 700);
    w.PageControl->setCurrentIndex(1);
    QApplication::processEvents();
    w.Timer1Timer();
    EXPECT_GT(NonWhite(w.PaintBox1->RenderPicture()), 1000);
    EXPECT_GT(NonWhite(w.PaintBoxLegend->RenderPicture()), 20);
    w.PageControl->setCurrentIndex(2);
    ASSERT_EQ(w.PageControl->currentIndex(), 2);
    EXPECT_TRUE(w.CheckPrice->isEnabled());
    const QImage withBars = w.PaintBox2->RenderPicture();
    w.CheckPrice->setChecked(false);
    EXPECT_GT(NonWhite(withBars), NonWhite(w.PaintBox2->RenderPicture()));
    w.Timer1Timer();
    w.ZoomButtons[2]->click();
    EXPECT_EQ(w.VisibleFrom(), 7);
    EXPECT_EQ(w.VisibleTo(), 94);
    const std::filesystem::path folder = testsupport::FreshFolder("ephemeris_end_to_end");
    const testsupport::SettingGuard<std::string> file(Pictures().PictureFileName);
    Pictures().PictureFileName = (folder / "horizontal.bmp").string();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& d) {
            dynamic_cast<TDD_Picture&>(d).RadioButton1->setChecked(true);
            return int(platform::mrOk);
        });
        w.SpeedButtonPrint->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const QImage picture((folder / "horizontal.bmp").string().c_str());
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(NonWhite(picture), 1000);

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
