// The program end to end, offscreen: a history opened, "Dozaz Avivar" pressed on the side panel; the
// projection shows on the main chart right of the LBC in the window's colour; the worksheet parts of
// two windows open both again; a new history closes them.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Collects the windows in the order of the program's form list, leaving out hidden ones and those
// marked Closing. The session indexes the result, so its checks rest on that order. The pointers
// are borrowed: fetch them again after a step that opens or closes windows.
std::vector<TTTQV_Turbo_Spectrum10*> Shown()
{
    std::vector<TTTQV_Turbo_Spectrum10*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TTTQV_Turbo_Spectrum10*>(f); w && w->isVisible() && !w->Closing)
            windows.push_back(w);
    return windows;
}

// Calls the chart's paint handler directly on an image of the box's size, so two calls give
// pictures that can be compared pixel by pixel without waiting for a repaint.
QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    // The calculation and the refresh of the command states come before the button is looked up,
    // since the session then requires it to be enabled.
    Form.BitBtn1Click();
    Form.RefreshCommandStates();
    auto* row = Form.findChild<QAbstractButton*>("TurboCycles1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text().toStdString(), "Dozaz Avivar");
    ASSERT_TRUE(row->isEnabled());
    row->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown().size(), 1u);
    TTTQV_Turbo_Spectrum10& w = *Shown()[0];
    EXPECT_EQ(w.windowTitle().toStdString(), "Dozaz Avivar 1");
    ASSERT_FALSE(w.Model.DominantCycles.empty());
    // The two pictures differ only in the state of ShowBox, so a pixel that changes between them
    // belongs to the projection.
    const QImage with = Paint(Form);
    with.save(QString::fromStdString((testsupport::TestHome() / "turbo_cycles_chart.png").string()));
    w.ServePanel->ShowBox->setChecked(false);
    const QImage without = Paint(Form);
    w.ServePanel->ShowBox->setChecked(true);
    // Columns right of the LBC that the projection changed hold the window's colour.
    const QRgb colour =
        qRgb(static_cast<int>(w.LineColor & 0xFF), static_cast<int>((w.LineColor >> 8) & 0xFF),
             static_cast<int>((w.LineColor >> 16) & 0xFF));
    int right = 0;
    // Scans from three quarters of the width to 80 pixels short of the right edge: a width of 800
    // gives columns 600 to 719, and 320 or less gives none, which fails the count below.
    const int mid = with.width() * 3 / 4;
    for (int x = mid; x < with.width() - 80; ++x)
        for (int y = 0; y < with.height(); ++y)
            right += with.pixel(x, y) == colour && without.pixel(x, y) != colour;
    EXPECT_GT(right, 20);

    // Two windows in a worksheet, each with its own settings.
    row->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown().size(), 2u);
    // Only the second window is changed; the first keeps its 5. The differing values show later
    // whether each file restored its own window.
    Shown()[1]->SpinEdit5->setValue(2);
    const WorksheetModelKind* kind = FindWorksheetModelKind(TurboCyclesWorksheetPrefix);
    ASSERT_NE(kind, nullptr);
    const std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 2u);
    const auto folder = testsupport::FreshFolder("turbo_parts");
    const std::string first = (folder / "a.ini").string(), second = (folder / "b.ini").string();
    writers[0]({first});
    writers[1]({second});
    // Both windows must be gone before the files are opened, so that the two found afterwards can
    // only come from the worksheet parts.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown().empty());
    WorksheetOpening opening;
    kind->Open({first}, opening);
    kind->Open({second}, opening);
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0]->SpinEdit5->value(), 5);
    EXPECT_EQ(Shown()[1]->SpinEdit5->value(), 2);
    // The numbering starts over once the earlier windows have closed: the second reopened window
    // is 2, not 4.
    EXPECT_EQ(Shown()[1]->windowTitle().toStdString(), "Dozaz Avivar 2");
}

} // namespace

TEST(TurboCyclesEndToEnd, TheProjectionShowsPastTheLbcAndTwoWindowsComeBackFromTheWorksheet)
{
    // A true result ends the test here; the session runs only in the process where the call
    // returns false.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
