// Phenomena in a whole program run, offscreen: "Tools" "Phenomena" opens a window with its service
// panel; "Calculate" fills the Sun's sign band, which stands in its own panel under the main chart;
// a worksheet written with two windows of their own settings reopens two windows, each with its
// settings, calculated; a new price history closes them.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/phenomena/phenomena_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QImage>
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
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 10 * std::sin(i / 9.0); });
}

std::vector<TMM_Phenomen1*> Windows()
{
    std::vector<TMM_Phenomen1*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TMM_Phenomen1*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

void Settle()
{
    platform::ProcessPendingEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("phenomena_data");
    WriteDailyPrices(data / "prices.txt", 200);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 20);

    ASSERT_TRUE(Form.RunCommand(PhenomenaCommand)); // "Tools" - "Phenomena"
    ASSERT_EQ(Windows().size(), 1u);
    TMM_Phenomen1& w = *Windows().front();
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_TRUE(w.IsInSeparatePanel());
    w.ComboBox1->setCurrentIndex(PhenomenaPositions);
    w.Chosen = MakeByteSet({SlotSun});
    w.BitBtn1->click();
    const TOrvuDoubleAndStringList& sun = w.Result.Bodies[SlotSun];
    ASSERT_GE(sun.Count(), 7); // the opening sign and an ingress a month
    EXPECT_EQ(sun.GetItem(0).Value, Form.Session.FindDynamic->TMin);

    // The band is in the main chart's picture.
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    int band = 0;
    const auto colour = static_cast<platform::TColor>(sun.GetItem(1).Colour);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            band += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == colour;
        }
    EXPECT_GT(band, 100);

    // A second window of another phenomenon; both go into a worksheet and come back.
    ASSERT_TRUE(Form.RunCommand(PhenomenaCommand));
    ASSERT_EQ(Windows().size(), 2u);
    TMM_Phenomen1& moon = *Windows().back();
    moon.ComboBox1->setCurrentIndex(PhenomenaMoonPosition);
    moon.BitBtn1->click();
    ASSERT_GT(moon.Result.Main.Count(), 10);
    WorksheetSaveRequest request;
    request.Series = &Form.Session.FindDynamic->TimeSet;
    request.FileName = (testsupport::FreshFolder("phenomena_work") / "two.wqv").string();
    ASSERT_EQ(WriteWorksheet(request), "");
    for (TMM_Phenomen1* p : Windows())
        p->close();
    Settle();
    ASSERT_TRUE(Windows().empty());

    const TMultiFile container(request.FileName);
    WorksheetOpening opening;
    OpenWorksheetModels(container, opening);
    Settle();
    ASSERT_EQ(Windows().size(), 2u);
    int positions = 0, moons = 0;
    for (TMM_Phenomen1* p : Windows()) {
        if (p->Result.Mode == PhenomenaPositions) {
            ++positions;
            EXPECT_EQ(p->Chosen, MakeByteSet({SlotSun}));
            EXPECT_GE(p->Result.Bodies[SlotSun].Count(), 7);
        }
        if (p->Result.Mode == PhenomenaMoonPosition) {
            ++moons;
            EXPECT_GT(p->Result.Main.Count(), 10);
        }
    }
    EXPECT_EQ(positions, 1);
    EXPECT_EQ(moons, 1);

    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    Settle();
    EXPECT_TRUE(Windows().empty());
}

TEST(AstroModelsEndToEnd, PhenomenaFromTheToolsMenuAndAWorksheet)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
