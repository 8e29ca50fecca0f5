// The Composite Box in the worksheet, offscreen in the whole program: a composite window without a
// Box writes nothing; with a two-term Box it writes the terms and its display state, and opening
// them again gives a new composite window with a hidden Box of the same terms and composite values.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void BoxWorksheetSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr);
    astro->click();
    CompositeModelVersion = version;
    auto* w = dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
    ASSERT_NE(w, nullptr);

    const WorksheetModelKind* kind = FindWorksheetModelKind("COMPOSITE_TERMS_");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->Windows().empty()) << "a window without a Box writes nothing";

    // Two terms: the Sun's cycle, then Mars and Jupiter.
    w->SpeedButton4->click();
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(4));
    w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(5));
    w->Recalculate(false);
    ASSERT_TRUE(w->Calc.TermValid);
    w->SpeedButton4->click();
    ASSERT_NE(w->Box, nullptr);
    ASSERT_EQ(w->Box->Box.Terms.size(), 2u);
    w->Box->Box.Terms[1]->W = -0.5;
    w->Box->RecalculateSum();
    w->ServePanel->SeparateButton->setChecked(false);
    w->CheckListBox1->SetChecked(3, true);

    std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 1u);
    const auto folder = testsupport::FreshFolder("CompositeBoxWorksheet");
    const WorksheetFiles files = {(folder / "Temp.$$$").string(), (folder / "Temp1.$$$").string()};
    writers[0](files);
    ASSERT_TRUE(std::filesystem::exists(files[0]));
    ASSERT_TRUE(std::filesystem::exists(files[1]));

    WorksheetOpening opening;
    kind->Open(files, opening);
    TSS_S22_NewNew* reopened = nullptr;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* c = dynamic_cast<TSS_S22_NewNew*>(f); c && c != w) reopened = c;
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsInSeparatePanel());
    EXPECT_TRUE(reopened->CheckListBox1->Checked(3));
    ASSERT_NE(reopened->Box, nullptr);
    EXPECT_FALSE(reopened->Box->isVisible());
    const auto& a = w->Box->Box;
    const auto& b = reopened->Box->Box;
    ASSERT_EQ(b.Terms.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(b.Terms[k]->Header, a.Terms[k]->Header);
        EXPECT_EQ(b.Terms[k]->Obj1, a.Terms[k]->Obj1);
        EXPECT_EQ(b.Terms[k]->W, a.Terms[k]->W);
    }
    int compared = 0;
    for (int i = 1; i <= a.CompositeCurve.Hi; ++i) {
        ASSERT_EQ(b.CompositeCurve.GetValue(i), a.CompositeCurve.GetValue(i)) << i;
        compared += IsEmptyValue(a.CompositeCurve.GetValue(i)) ? 0 : 1;
    }
    EXPECT_GT(compared, 100);
    std::filesystem::remove_all(folder);
}

TEST(CompositeBoxWorksheet, ABoxSavedAndOpenedAgainKeepsItsTermsAndValues)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(BoxWorksheetSession);
}

} // namespace
