// The program end to end, offscreen: a daily history opened and calculated, two "Market Profile"
// windows opened by their command, their profiles drawn in the strip at the price chart's right edge
// in equal slices in creation order, on the chart's visible close range; "<" unticked gives the strip
// back; large profiles wait for "Caluclate"; the worksheet part; a new history closes them.
#include "app/ui/predictor/serve_panel.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/marketprofile/market_profile_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace qv;

std::vector<TMM_Profile*> Profiles()
{
    std::vector<TMM_Profile*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMM_Profile*>(f); w && w->isVisible() && !w->Closing) windows.push_back(w);
    return windows;
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

QRgb Rgb(platform::TColor C)
{
    return qRgb(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                static_cast<int>((C >> 16) & 0xFF));
}

// The first x at or right of From on row Y with that colour; -1 when none.
int FirstX(const QImage& Image, int From, int Y, platform::TColor C)
{
    for (int x = std::max(0, From); x < Image.width(); ++x)
        if (Image.pixel(x, Y) == Rgb(C)) return x;
    return -1;
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    ASSERT_TRUE(Form.RunCommand("MarketProfile1Click"));
    ASSERT_TRUE(Form.RunCommand("MarketProfile1Click"));
    QCoreApplication::processEvents();
    const std::vector<TMM_Profile*> windows = Profiles();
    ASSERT_EQ(windows.size(), 2u);
    TMM_Profile& a = *windows[0];
    TMM_Profile& b = *windows[1];
    ASSERT_NE(a.ServePanel, nullptr);
    EXPECT_TRUE(a.ServePanel->SeparateButton->isHidden());
    EXPECT_FALSE(a.IsInSeparatePanel());
    EXPECT_EQ(a.BackgroundColor, MarketProfileBackground);
    // N 1000 above the history's bars: every bar.
    const int count = Form.Session.FindDynamic->TimeSet.Count();
    EXPECT_EQ(static_cast<int>(a.ProfileBins.size()), count);
    EXPECT_FALSE(a.BitBtn1->isVisibleTo(&a));
    EXPECT_TRUE(a.BitBtn3->isVisibleTo(&a));

    // The strip: window a's slice left of window b's, both right of the price chart.
    b.BackgroundColor = 0x00FF00;
    const QImage two = Paint(Form);
    two.save(QString::fromStdString((testsupport::TestHome() / "market_profile_chart.png").string()));
    const TRect plot = Form.Session.ChartRect;
    const int row = plot.Top + 3;
    const int xa = FirstX(two, plot.Right + 1, row, a.BackgroundColor);
    const int xb = FirstX(two, plot.Right + 1, row, b.BackgroundColor);
    ASSERT_GT(xa, plot.Right);
    ASSERT_GT(xb, xa);
    // Profile bars are drawn in the line colour inside a's slice.
    bool line = false;
    for (int y = plot.Top; y < plot.Bottom && !line; ++y)
        for (int x = xa; x < xb && !line; ++x)
            line = two.pixel(x, y) == Rgb(a.LineColor);
    EXPECT_TRUE(line);

    // "<" unticked on both: the strip goes back to the price chart.
    a.ServePanel->ShowBox->setChecked(false);
    b.ServePanel->ShowBox->setChecked(false);
    const QImage none = Paint(Form);
    EXPECT_GT(Form.Session.ChartRect.Right, plot.Right);
    EXPECT_EQ(FirstX(none, plot.Right + 1, row, a.BackgroundColor), -1);
    a.ServePanel->ShowBox->setChecked(true);
    b.ServePanel->ShowBox->setChecked(true);

    // Scrolled to the last 60 bars: drawn against the visible close range.
    Form.ViewLastBars(60);
    Paint(Form);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    EXPECT_GT(a.MinPrice, history.SlotMin[3]);
    EXPECT_LT(a.MaxPrice - a.MinPrice, history.SlotMax[3] - history.SlotMin[3]);

    // Up to 1500 bars a change recomputes at once; above, "Caluclate" waits.
    a.SpinEdit1->setValue(20);
    EXPECT_EQ(a.ProfileBins.size(), 21u);
    a.SpinEdit1->setValue(2000);
    EXPECT_TRUE(a.BitBtn1->isVisibleTo(&a));
    EXPECT_FALSE(a.BitBtn3->isVisibleTo(&a));
    EXPECT_EQ(a.ProfileBins.size(), 21u);
    a.ComboBox2->setCurrentIndex(2); // "True Range"
    EXPECT_EQ(a.ProfileBins.size(), 21u);
    a.BitBtn1->click();
    EXPECT_EQ(static_cast<int>(a.ProfileBins.size()), count);

    // The worksheet part: the three options and the controls.
    const WorksheetModelKind* kind = FindWorksheetModelKind("MARKET_PROFILE_");
    ASSERT_NE(kind, nullptr);
    const std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 2u);
    const std::filesystem::path part = testsupport::FreshFolder("market_profile_parts") / "part.ini";
    writers[0]({part.string()});
    std::ifstream in(part);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* key : {"[OPTIONS]", "NNColor=", "LineWidth=1", "BackGroundColor=12779519", "[CONTROLS]",
                            "SpinEdit1=2000", "ComboBox2=2"})
        EXPECT_NE(text.str().find(key), std::string::npos) << key << "\n" << text.str();
    // Read back into a new window of the part.
    kind->Open({part.string()}, *std::make_unique<WorksheetOpening>());
    QCoreApplication::processEvents();
    ASSERT_EQ(Profiles().size(), 3u);
    EXPECT_EQ(Profiles()[2]->SpinEdit1->value(), 2000);
    EXPECT_EQ(Profiles()[2]->ComboBox2->currentIndex(), 2);

    // The history released (as before another is read) closes them.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Profiles().empty());
}

} // namespace

TEST(MarketProfileEndToEnd, TheCommandOpensProfilesThatShareTheStripBesideThePriceChart)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
