// The ephemeris window in a whole program run, offscreen, on a program folder that started empty: over
// a loaded price history, "Ephemeris" of the Tools menu opens a new window at each use, with the main
// window's font and the chart kinds the program ships; a calculation fills the table, both diagrams and
// the contacts in every chart kind, the horizontal diagram zooms and goes to a picture file through its
// print button, and the windows close. The set buttons show the bodies' glyphs. Without a history the
// table starts on the event chart's day: the Sun's longitude reads 0 at the March equinox of 2024.
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "events/definition/event_text.hpp"
#include "models/ephemeris/ephem/ephemeris_table.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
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
    EXPECT_EQ(CaptionAsRead(item->text().toStdString()), "Ephemeris");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    const std::vector<TWW_EphemN*> windows = EphemerisWindows();
    ASSERT_EQ(windows.size(), 2u);
    TWW_EphemN& w = *windows[0];
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.font(), MainWindowQFont());
    // The program-wide list of the main window and the window's own, from the shipped file.
    ASSERT_TRUE(ProgramChartKinds());
    EXPECT_EQ(ProgramChartKinds()->Count(), 8);
    EXPECT_EQ(ChartKindName(1), "Transit");
    ASSERT_EQ(w.ComboTechniques->count(), 8);
    EXPECT_EQ(w.ComboTechniques->currentText(), "Transits");

    // The set buttons: the glyphs of the transit set (Sun, Mercury to Pluto, North Node), no letters.
    TBodySet transit = MakeByteSet({SlotSun, SlotNorthNode});
    for (int b = SlotMercury; b <= SlotPluto; ++b)
        transit.set(static_cast<std::size_t>(b));
    EXPECT_EQ(w.BitBtn1->text(), platform::SymbolText(BodySetToText(transit, 0)));
    EXPECT_TRUE(w.BitBtn1->text().startsWith(QString::fromUcs4(U"\u2609\u263F")));
    EXPECT_TRUE(w.BitBtn7->text().startsWith(QStringLiteral("PLANETS AND ")));
    // The format list is a glyph-drawn list: its items hand the symbol font's codes to its painter.
    EXPECT_EQ(platform::FromUnicode(w.ComboFormat->itemText(1)), EphemerisFormatExamples()[1]);

    w.SpinLines->setValue(100);
    // Every chart kind of the list computes its table.
    for (int k = w.ComboTechniques->count() - 1; k >= 0; --k) {
        w.ComboTechniques->setCurrentIndex(k);
        w.BitBtn3->click();
        ASSERT_TRUE(w.Computed()) << w.ComboTechniques->currentText().toStdString();
        EXPECT_FALSE(w.GridCells()[1][1].empty()) << w.ComboTechniques->currentText().toStdString();
    }
    EXPECT_EQ(w.ComboTechniques->currentIndex(), 0);
    EXPECT_EQ(w.StringGrid1->model()->rowCount(), 101);
    EXPECT_NE(w.StatusText().find("100 points"), std::string::npos);
    EXPECT_FALSE(w.Aspects().empty());
    // The grid draws the header's glyphs (the Sun's column first) and the signs through the symbol path.
    const QAbstractItemModel& grid = *w.StringGrid1->model();
    EXPECT_TRUE(grid.index(0, 1).data().toString().contains(QChar(0x2609)))
        << grid.index(0, 1).data().toString().toStdString();
    EXPECT_EQ(grid.index(1, 1).data().toString(), platform::SymbolText(" " + w.GridCells()[1][1]));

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

void EquinoxSession(TForm1& Form)
{
    // The event chart on 20 March 2024, in universal time.
    TChartRecord& event = ChartRecords[EventChartIndex];
    DateTimePlaceRecord day = ChartPlaceRecord(event);
    day.year = 2024, day.month = 3, day.day = 20, day.time = 0, day.zone = 0;
    SetChartPlace(event, day, event.ChartName);
    Form.findChild<QAction*>(QStringLiteral("Ephemeris1"))->trigger();
    ASSERT_EQ(EphemerisWindows().size(), 1u);
    TWW_EphemN& w = *EphemerisWindows()[0];
    w.ComboStep->setCurrentIndex(12); // "1 min"
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    // The Sun is the first column; row 187 is 03:06 (the equinox: 03:06 UT, Astronomical Almanac
    // 2024), in degrees and minutes with the sign, then in decimal degrees.
    const auto cells = w.GridCells();
    EXPECT_EQ(cells[0][0], "DATE");
    EXPECT_EQ(cells[1][186].substr(0, 6), "29\xb0"
                                          "59'")
        << cells[1][186];
    EXPECT_EQ(cells[1][187], "00\xb0 \xa5"); // 0 degrees Aries
    w.ComboFormat->setCurrentIndex(4);       // "136.1944"
    const double sun = std::stod(w.GridCells()[1][187]);
    EXPECT_LT(std::min(sun, 360 - sun), 0.001) << sun;
    w.close();
}

TEST(EphemerisEndToEnd, ToolsMenuOpensANewWindowEachTimeAndCalculates)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(EphemerisSession);
}

TEST(EphemerisEndToEnd, TheSunStandsAt0DegreesAtTheMarchEquinox)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(EquinoxSession);
}

} // namespace
