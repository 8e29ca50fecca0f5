// The program end to end, offscreen: a daily history opened and calculated, "Zadav Uzizi" opened
// through its worksheet part, its projection drawn on the main chart; it recomputes on a moved LBC and
// a changed control only; the committee's members; the default file and the worksheet part; a new
// history closes it.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/turboastro/turbo_astro_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QSpinBox>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace qv;

std::vector<TMMM_Form_Comp*> Windows()
{
    std::vector<TMMM_Form_Comp*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMMM_Form_Comp*>(f); w && w->isVisible() && !w->Closing)
            windows.push_back(w);
    return windows;
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

std::string Text(const std::filesystem::path& File)
{
    std::ifstream in(File);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    const std::filesystem::path folder = testsupport::FreshFolder("turbo_astro_parts");
    const std::filesystem::path part = folder / "part.ini";
    {
        std::ofstream out(part);
        out << "[Controls]\nCheckListBox1=Seasonal Cycle (365 d)~Moon Synodic (29.53 d)~\n"
               "CheckListBox2=SM=1~SM=3~SM=7~SM=20~\nCheckBox1=0\nSpinEdit1=6\nSpinEdit2=12\n"
               "[Options]\nSpeedButton1=255\nSpeedButton2=16711680\nNNColor=32768\nNWidth=4\n";
    }
    const WorksheetModelKind* kind = FindWorksheetModelKind("ZADAV_UZIZI_");
    ASSERT_NE(kind, nullptr);
    WorksheetOpening opening;
    kind->Open({part.string()}, opening);
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().size(), 1u);
    TMMM_Form_Comp& w = *Windows()[0];
    ASSERT_NE(w.ServePanel, nullptr);
    EXPECT_FALSE(w.ServePanel->SeparateButton->isChecked());
    EXPECT_EQ(w.FromWorksheet, 1);
    // The part's values, and one computation for them.
    EXPECT_TRUE(w.CheckListBox1->Checked(1));
    EXPECT_EQ(w.SpinEdit1->value(), 6);
    EXPECT_EQ(w.LineWidth, 4);
    EXPECT_EQ(w.LineColor, 32768u);
    EXPECT_EQ(w.Computations, 1);
    const int count = Form.Session.FindDynamic->TimeSet.Count();
    ASSERT_EQ(w.Members[0].AstroProjection.Count(), Form.Session.FindDynamic->TableBars() + 1);
    // The bar axis ends at the last price bar.
    EXPECT_EQ(w.Members[0].BarProjection.Count(), count + 1);

    // Drawn on the main chart; the "<" box takes it off.
    const QImage with = Paint(Form);
    with.save(QString::fromStdString((testsupport::TestHome() / "turbo_astro_chart.png").string()));
    w.ServePanel->ShowBox->setChecked(false);
    EXPECT_NE(with, Paint(Form));
    w.ServePanel->ShowBox->setChecked(true);

    // A repaint does not recompute; an LBC one bar earlier does.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    EXPECT_EQ(w.Computations, 1);
    const int L = Form.Session.LbcProfile->FindLastBarBeforeLBC();
    ASSERT_GT(L, 2);
    Form.Session.LbcProfile->SetLBC(Form.Session.FindDynamic->TimeSet.Bar(L - 1)->Time);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_LBC_CHANGED, 0);
    EXPECT_EQ(w.Computations, 2);
    EXPECT_EQ(w.LastLbcBar, L - 1);

    // The committee: members 1 and 4 wider than 2 and 3; unticking "SM=7" takes member 3 off without
    // a recomputation.
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(w.Computations, 3);
    EXPECT_FALSE(w.CheckListBox2->isHidden());
    for (int m = 1; m <= 4; ++m)
        EXPECT_GT(w.Members[static_cast<std::size_t>(m)].AstroProjection.Count(), 0) << m;
    EXPECT_EQ(w.MemberWidth(1), 4);
    EXPECT_EQ(w.MemberWidth(4), 4);
    EXPECT_EQ(w.MemberWidth(2), 3);
    EXPECT_EQ(w.MemberWidth(3), 3);
    EXPECT_EQ(w.MemberColor(1), 255u);
    EXPECT_EQ(w.MemberColor(4), 16711680u);
    const QImage committee = Paint(Form);
    w.CheckListBox2->SetChecked(2, false);
    EXPECT_EQ(w.Computations, 3);
    EXPECT_NE(committee, Paint(Form));

    // The default file keeps only the control values; the worksheet part also the colours and width.
    w.BitBtn1Click();
    const std::string defaults = Text(ProgramPath(ProgramFolder() + TurboAstroDefaultsFile));
    EXPECT_NE(defaults.find("SpinEdit1=6"), std::string::npos) << defaults;
    EXPECT_EQ(defaults.find("NNColor"), std::string::npos) << defaults;
    const std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 1u);
    const std::filesystem::path written = folder / "written.ini";
    writers[0]({written.string()});
    const std::string record = Text(written);
    EXPECT_NE(record.find("NNColor=32768"), std::string::npos) << record;
    EXPECT_NE(record.find("NWidth=4"), std::string::npos) << record;
    EXPECT_NE(record.find("SpeedButton1=255"), std::string::npos) << record;

    // The history released (as before another is read) closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Windows().empty());
}

} // namespace

TEST(TurboAstroEndToEnd, AWorksheetPartOpensTheWindowWhichDrawsAndRecomputesOnlyWhenNeeded)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}
