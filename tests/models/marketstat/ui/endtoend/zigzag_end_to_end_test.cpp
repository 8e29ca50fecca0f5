// The program end to end, offscreen: a daily history opened, the main window's "zig" opens "Filtered
// Wave (Zigzag)" on the program's history, a wider swing is chosen and confirmed, and the zigzag
// joins the chart; then the portfolio maker's series frame opens the same dialog on its zigzag
// target and takes the settings confirmed there, and the turning points are saved as charts on the
// way.
#include "app/ui/portfolio/portfolio_windows.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

int SlotNamed(const TTime_Set& S, const std::string& Prefix)
{
    for (int k = 7; k < 16; ++k)
        if (S.SlotNames[static_cast<std::size_t>(k)].rfind(Prefix, 0) == 0) return k;
    return -1;
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_GT(history.Count(), 100);
    int standing = 0;
    for (platform::Form* f : platform::AllForms())
        if (auto* a = dynamic_cast<TII_I3_Add*>(f)) {
            ++standing;
            EXPECT_FALSE(a->isVisible());
        }
    EXPECT_EQ(standing, 1) << "\"Save to File\" stands from the start";

    // "zig": the dialog previews the loaded history; 2 % swings (range "0% - 10%", position 64).
    std::string turnings;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TII_I3&>(window);
            EXPECT_EQ(w.AstroSeries, Form.Session.FindDynamic.get());
            w.ComboBox2->setCurrentIndex(1);
            w.ScrollBar1->setValue(64);
            EXPECT_DOUBLE_EQ(w.CriticalChange, 2.0);
            turnings = w.Panel5->text().toStdString();
            EXPECT_GT(w.Preview.Turnings, 3);
            // Letters typed into "Curvature" are refused; pasted ones keep OK from taking them, with
            // the program's message: the curvature never becomes 0.
            const QString curvature = w.NumInp1->text();
            QTest::keyClicks(w.NumInp1, "abc");
            EXPECT_EQ(w.NumInp1->text(), curvature);
            {
                platform::DialogScript refused;
                refused.AnswerMessage(platform::mrOk, "'abc' is no valid numeric input.");
                w.NumInp1->setText("abc");
                w.BitBtn1->click();
                EXPECT_EQ(refused.Remaining(), 0u);
            }
            EXPECT_NE(w.ModalResult(), platform::mrOk) << "the dialog stays open";
            w.NumInp1->setText(curvature);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        ASSERT_TRUE(Form.RunCommand("SpeedButton27Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(ZigzagAccepted, 1.0);
    EXPECT_EQ(ZigzagSettings.Kind, 5);
    EXPECT_DOUBLE_EQ(ZigzagSettings.ZzPercent, 2.0);
    EXPECT_DOUBLE_EQ(ZigzagSettings.ZzCurvature, 1.0) << "the refused letters left the curvature";
    const int slot = SlotNamed(history, "Filtered Wave (Zigzag)");
    ASSERT_GE(slot, 7) << "the zigzag joins the chart";
    EXPECT_EQ(history.Indicators[static_cast<std::size_t>(slot)].ZzPercent, 2.0);
    EXPECT_FALSE(turnings.empty());

    // The portfolio maker's series frame: its zigzag target edited in the same dialog, the turning
    // points saved on the way.
    const std::filesystem::path file = testsupport::TestHome() / "zigzag_e2e" / "turns.txt";
    std::filesystem::create_directories(file.parent_path());
    TIndicatorDescriptor edited;
    {
        platform::DialogScript outer;
        outer.AnswerModal([&](QWidget& maker) {
            TFrame_Stock_Index& frame = *dynamic_cast<TWWPortfolio_Maker&>(maker).Frame_Stock_Index1;
            TIndicatorDescriptor zz = MakeDefaultZigzagSettings();
            zz.ZzPercent = 8;
            frame.SetStockIndex(zz);
            EXPECT_TRUE(frame.ZZ_Ok->isEnabled());
            platform::DialogScript script;
            script.AnswerModal([&](QWidget& window) {
                auto& w = dynamic_cast<TII_I3&>(window);
                EXPECT_EQ(w.AstroSeries, Form.Session.FindDynamic.get()) << "the program's history";
                EXPECT_DOUBLE_EQ(w.CriticalChange, 8.0);
                w.ComboBox2->setCurrentIndex(0);
                w.ScrollBar1->setValue(96); // 6 %
                EXPECT_DOUBLE_EQ(w.CriticalChange, 6.0);
                platform::DialogScript save;
                save.AnswerModal([](QWidget& add) {
                    auto& a = dynamic_cast<TII_I3_Add&>(add);
                    a.BitBtn1->click(); // "Both"
                    return a.ModalResult();
                });
                save.AnswerFile(platform::DialogKind::SaveFile, file.string());
                w.BitBtn_Save->click();
                EXPECT_EQ(save.Remaining(), 0u);
                const std::filesystem::path tsj = file.parent_path() / "turns.TSJ";
                EXPECT_TRUE(std::filesystem::exists(tsj));
                if (std::filesystem::exists(tsj))
                    EXPECT_EQ(std::filesystem::file_size(tsj),
                              TsjRecordSize * static_cast<std::size_t>(w.Preview.Turnings));
                w.BitBtn1->click();
                return w.ModalResult();
            });
            frame.ZZ_Ok->click();
            EXPECT_EQ(script.Remaining(), 0u);
            frame.GetStockIndex(edited);
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtnMakePortfolioClick"));
        EXPECT_EQ(outer.Remaining(), 0u);
    }
    EXPECT_EQ(edited.Kind, 5);
    EXPECT_DOUBLE_EQ(edited.ZzPercent, 6.0);
}

} // namespace

TEST(ZigzagEndToEnd, ZigAndTheSeriesFrameOpenTheZigzagDialog)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
