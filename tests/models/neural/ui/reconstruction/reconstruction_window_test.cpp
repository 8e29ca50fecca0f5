// "Reconstruction Close": its text, its chart of both closes and its save.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/neural/ui/reconstruction/reconstruction_window.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QImage>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace qv;

TEST(ReconstructionCloseWindow, TextChartAndSave)
{
    // Qt needs an application object before the first widget is created.
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TReconstructionTable t;
    // The shown lines and the saved lines are separate lists. Only the second is separated by
    // tabs, and the saved file must match that one.
    t.Lines = {"DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE", "1/2/2023   11.0   12.0", "1/3/2023   12.5"};
    t.SaveLines = {"1/2/2023\t11.0", "1/3/2023\t12.5"};
    t.Reconstructed = {11.0, 12.5, 13.0};
    // 1e10 is the empty value, so the third bar has a reconstructed close but no real one.
    t.Real = {12.0, 11.5, 1e10};
    auto* w = new TWWQV_NN_Experiment2A(t);
    EXPECT_EQ(w->windowTitle().toStdString(), "Reconstruction Close");
    EXPECT_TRUE(
        w->RichEdit1->toPlainText().startsWith(QStringLiteral("DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE\n")));
    QImage image(400, 300, QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        w->PaintChart(canvas, 400, 300);
    }
    int red = 0, black = 0;
    // The count leaves out the left 85 and the lowest 60 pixels, so nothing drawn there can pass
    // for a line of the chart.
    for (int y = 0; y < 240; ++y)
        for (int x = 85; x < 400; ++x) {
            // The mask removes the alpha byte, which makes black equal to 0.
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            red += p == (qRgb(255, 0, 0) & 0xFFFFFF);
            black += p == 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(black, 50);
    const std::filesystem::path file = home.Folder() / "closes.txt";
    ASSERT_TRUE(w->SaveLines(file.string()));
    EXPECT_EQ(testsupport::ReadLines(file), t.SaveLines);
    delete w;
}
