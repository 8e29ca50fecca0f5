// The orbs and fonts end to end, offscreen: the start-up reads the orbs file after the chart options,
// the options window's "Orbis" and "Astrological Font" open their dialogs and keep what OK confirms,
// "Customize Aspects" of the Tools menu opens the Orbs dialog, and the exit writes the orbs file.
#include "app/startup/startup_services.hpp"
#include "app/ui/options/options_window.hpp"
#include "chartdata/ui/settings/fonts_dialog.hpp"
#include "chartdata/ui/settings/orbs_dialog.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Follows the orb and glyph settings through a whole program run. The test writes two ini files,
// the session checks the globals filled from them and changes some through the dialogs, and the
// test then looks for the changes in the orbs file. The input files must be in place before
// RunProgramWith, and the result is read only after it returns. OrbTable holds tenths of a degree
// as whole numbers, so 3.5 degrees is 35. A second test starts without an orbs file and expects
// the exit to create it.
void OrbsSession(TForm1& Form)
{
    // The orbs file's values win over the chart options'; what only the chart options hold stays.
    EXPECT_DOUBLE_EQ(DeclinationOrb, 0.25);
    // Both files set 1_3, the chart options to 7 and the orbs file to 3, and 3 wins. 1_6 is in the
    // chart options only and keeps its 8.
    EXPECT_EQ(Natal_OrbV[1][3], 3.0);
    EXPECT_EQ(Natal_OrbV[1][6], 8.0);
    // ASPVector_3=15 arrives in row 2: the file's keys count from 1, the table's rows from 0.
    EXPECT_EQ(OrbTable[2][0], 15);

    // The options window's two buttons.
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& options = dynamic_cast<TSS_MTOptions&>(window);
        EXPECT_TRUE(options.BitBtnOrbis->isEnabled());
        EXPECT_TRUE(options.BitBtnAstroFont->isEnabled());
        {
            platform::DialogScript orbs;
            orbs.AnswerModal([](QWidget& w) {
                auto& d = dynamic_cast<TDD_Orb&>(w);
                // A comma is accepted as the decimal separator: "3,5" is stored as 35 and later
                // shown as 3.5 degrees.
                d.StringGrid1->item(0, 1)->setText(QStringLiteral("3,5"));
                d.OKBtn->click();
                return d.ModalResult();
            });
            options.BitBtnOrbis->click();
            EXPECT_EQ(orbs.Remaining(), 0u);
        }
        EXPECT_EQ(OrbTable[0][1], 35);
        {
            platform::DialogScript fonts;
            fonts.AnswerModal([](QWidget& w) {
                auto& f = dynamic_cast<TDD_Font&>(w);
                f.ListBoxObjects->setCurrentRow(2);
                // Row 12, column 5 is character 12 * 16 + 5 = 197, which is \xC5. The signal is
                // emitted directly in place of a double click.
                emit f.CharGrid->cellDoubleClicked(12, 5);
                f.OKBtn->click();
                return f.ModalResult();
            });
            options.BitBtnAstroFont->click();
            EXPECT_EQ(fonts.Remaining(), 0u);
        }
        // The glyph must arrive in both tables, the records and the plain strings.
        EXPECT_EQ(BodyGlyphRecords[2].Glyph, "\xC5");
        EXPECT_EQ(BodyGlyphs[2], "\xC5");
        options.SetModalResult(platform::mrCancel);
        return options.ModalResult();
    });
    EXPECT_TRUE(Form.RunCommand("BitBtn4Click"));
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(OrbTable[0][1], 35); // the dialogs' OK stands

    // "Customize Aspects" in the Tools menu.
    Form.Timer1Timer();
    auto* item = Form.findChild<QAction*>(QStringLiteral("CostomizeAspects1"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    platform::DialogScript menu;
    bool opened = false;
    menu.AnswerModal([&opened](QWidget& w) {
        auto& d = dynamic_cast<TDD_Orb&>(w);
        opened = true;
        // FromUnicode turns the degree sign into the single byte \xB0 of the program's code page;
        // the leading blank is part of the shown text.
        EXPECT_EQ(platform::FromUnicode(d.StringGrid1->item(0, 1)->text()), " 3.5\xB0");
        d.StringGrid1->item(0, 2)->setText(QStringLiteral("1"));
        d.OKBtn->click();
        return d.ModalResult();
    });
    item->trigger();
    EXPECT_EQ(menu.Remaining(), 0u);
    EXPECT_TRUE(opened);
    EXPECT_EQ(OrbTable[0][2], 10);
}

TEST(OrbsEndToEnd, StartUpOptionsWindowToolsMenuAndExit)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    // DeclinationOrbis is 0.5 here and 0.25 in the orbs file, so if these values won, the
    // session's first check would fail.
    testsupport::WriteBytes(
        folder.Folder() / "TraderOptions2_V10_39AV5.ini",
        "[CALCULATION]\nDeclinationOrbis=0.5\n[ASPECTS]\nNatal_OrbV_1_3=7\nNatal_OrbV_1_6=8\n");
    testsupport::WriteBytes(folder.Folder() / OrbsFileName(),
                            "[GEO_ASPECTS]\nASPVector_3=15\nDeclinationOrbis=0.25\n[Natal_OrbV]\nN_1_3=3\n");
    testsupport::RunProgramWith(OrbsSession);
    const std::string written = testsupport::ReadBytes(folder.Folder() / OrbsFileName());
    // Row 0 carries both changes: 35 from the options window's dialog and 10 from the one in the
    // Tools menu.
    EXPECT_NE(written.find("ASPVector_1=20,35,10,20,"), std::string::npos) << written;
    EXPECT_NE(written.find("ASPVector_3=15,20,"), std::string::npos);
    EXPECT_NE(written.find("MaxNumAspects=24"), std::string::npos);
}

} // namespace

namespace {

TEST(OrbsEndToEnd, AFreshProgramFolderGetsTheOrbsFileAtExit)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    const std::filesystem::path file = folder.Folder() / qv::OrbsFileName();
    // Without this check, a file that was there before could pass for one written at exit.
    ASSERT_FALSE(std::filesystem::exists(file));
    // The session does nothing, so the file has to come from the program's own start and exit.
    testsupport::RunProgramWith([](qv::TForm1&) {});
    const std::string written = testsupport::ReadBytes(file);
    EXPECT_NE(written.find("MaxNumAspects="), std::string::npos);
    EXPECT_NE(written.find("ASPVector_1="), std::string::npos);
    EXPECT_NE(written.find("DeclinationOrbis="), std::string::npos);
}

} // namespace
