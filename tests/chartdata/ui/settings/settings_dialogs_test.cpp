// The Orbs, Add Aspect and Astrology Fonts dialogs driven as a user drives them (dialogs answered by
// script), each case in its own program folder with the settings at their program values.
#include "../../settings/settings_fixture.hpp"
#include "app/startup/startup_services.hpp"
#include "chartdata/settings/orbs_file.hpp"
#include "chartdata/ui/settings/fonts_dialog.hpp"
#include "chartdata/ui/settings/orb_add_dialog.hpp"
#include "chartdata/ui/settings/orbs_dialog.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace settingstest {
namespace {

using namespace qv;

// Adds the Qt application to the settings fixture, since widgets cannot be created without one.
// The base SetUp has to be called by hand because this override replaces it.
class SettingsDialogs : public SettingsTest
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        SettingsTest::SetUp();
    }
};

std::string Cell(const QTableWidget& Grid, int Row, int Column)
{
    const QTableWidgetItem* item = Grid.item(Row, Column);
    return item ? platform::FromUnicode(item->text()) : std::string("<none>");
}

// The cell must already hold an item, as there is no null check here. The text is set directly, so
// no click or cell editor is involved.
void Type(QTableWidget& Grid, int Row, int Column, const char* Text)
{
    Grid.item(Row, Column)->setText(platform::ToUnicode(Text));
}

// Runs the Orbs dialog with Answer inside it; the dialog's result.
bool RunOrbs(const std::function<void(TDD_Orb&)>& Answer)
{
    platform::DialogScript script;
    // Holding Answer by reference is enough because the script runs it inside ShowOrbsDialog
    // below. Answer has to press a closing button, as the result is read right after it.
    script.AnswerModal([&Answer](QWidget& window) {
        auto& d = dynamic_cast<TDD_Orb&>(window);
        Answer(d);
        return d.ModalResult();
    });
    const bool ok = ShowOrbsDialog(QFont());
    // Nothing may be left in the queue; a remaining answer means that the dialog did not open at
    // all.
    EXPECT_EQ(script.Remaining(), 0u);
    return ok;
}

// Answers the next "Add Aspect" with a name and a glyph of two picks, then OK.
void AnswerAddAspect(platform::DialogScript& Script, const char* Name, bool Ok = true)
{
    // The lambda keeps the pointer, not a copy of the text, so Name must stay alive until the
    // dialog has been answered. The string literal passed to it does.
    Script.AnswerModal([Name, Ok](QWidget& window) {
        auto& a = dynamic_cast<TDD_OrbAdd&>(window);
        // The edit takes degrees and minutes, with the minutes after the point: 33.3 is 33 degrees
        // 30 minutes, or 33.5 degrees.
        a.AngleEdit->SetValue(33.3);
        a.NameEdit->setText(QString::fromLatin1(Name));
        // The character code is 32 + 16 * row + column, so row 0, column 1 gives 33 and row 1,
        // column 0 gives 48. A double click starts the glyph anew and a single click appends,
        // which makes "!0".
        emit a.CharGrid->cellDoubleClicked(0, 1); // "!"
        emit a.CharGrid->cellClicked(1, 0);       // "0"
        (Ok ? a.OKBtn : a.CancelBtn)->click();
        return a.ModalResult();
    });
}

TEST_F(SettingsDialogs, CancelAfterAddAspectGivesTheFormerCountAndRows)
{
    const bool ok = RunOrbs([](TDD_Orb& d) {
        // A second script serves the dialog that opens on top of the Orbs dialog while the outer
        // script is still answering.
        platform::DialogScript inner;
        AnswerAddAspect(inner, "My aspect and more");
        d.BitBtnAdd->click();
        EXPECT_EQ(inner.Remaining(), 0u);
        // Adding changes the global tables at once, not on OK, so Cancel has real work to undo.
        EXPECT_EQ(AspectsInUse, 25);
        EXPECT_EQ(d.StringGrid1->rowCount(), 25);
        // The name is cut to 10 characters, and the tenth is the space after "aspect".
        EXPECT_EQ(AspectTable[24].Name, "My aspect ");
        EXPECT_NEAR(AspectTable[24].Angle, 33.5, 1e-9); // 33 degrees 30 minutes
        // The glyph strings are numbered one higher than the table: the aspect at AspectTable[24]
        // has its glyph at AspectGlyphs[25].
        EXPECT_EQ(AspectGlyphs[25], "!0");
        EXPECT_EQ(Cell(*d.StringGrid1, 24, 0), " 2.0\xB0");
        d.CancelBtn->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(AspectsInUse, 24);
    // Taking the count back to 24 is not enough; the name and glyph that stood in the 25th place
    // before must return too.
    EXPECT_EQ(AspectTable[24].Name, "  \xB0");
    EXPECT_EQ(AspectGlyphs[25], "\xC9");

    // The next opening shows the former rows.
    RunOrbs([](TDD_Orb& d) {
        EXPECT_EQ(d.StringGrid1->rowCount(), 24);
        d.CancelBtn->click();
    });
}

// OK reads every cell; a cell that holds no orb of 0 to 25.5 degrees is refused with the program's
// message, made current, and OK does nothing until it is corrected; "**" stays the natal table's
// "the orb vectors decide".
TEST_F(SettingsDialogs, CellsAreReadOnOkAndWhatIsNoOrbIsRefused)
{
    const auto before = OrbTable;
    const bool ok = RunOrbs([&before](TDD_Orb& d) {
        EXPECT_EQ(Cell(*d.StringGrid2, 0, 0), "**");
        EXPECT_EQ(Cell(*d.StringGrid2, 1, 0), " 0.1\xB0");
        // A decimal comma and a trailing degree sign are both accepted, and 3.5 degrees is stored
        // in tenths as 35.
        Type(*d.StringGrid1, 0, 0, "3,5\xB0");
        // The upper limit itself is allowed and is stored as 255 tenths.
        Type(*d.StringGrid1, 0, 2, "25.5\xB0");
        // 0.25 degrees would be 2.5 tenths; the table holds whole tenths and ends up with 2.
        Type(*d.StringGrid1, 2, 39, "0.25");
        // The vector tables are turned against their grids: row 3, column 1 here becomes
        // Synastry_OrbV[1][3].
        Type(*d.StringGrid3, 3, 1, "4,5");
        // Again degrees and minutes: 0.30 is 30 minutes, stored as 0.5 degrees.
        d.DeclinationEdit->SetValue(0.30);
        const struct
        {
            QTableWidget* grid;
            int row, column;
            const char* typed;
            const char* message;
        } refused[] = {
            {d.StringGrid1, 0, 1, "abc", "'abc' is no valid numeric input."},
            {d.StringGrid1, 1, 4, "26", "Value must be between 0 and 25.5"},
            {d.StringGrid1, 1, 5, "", "'' is no valid numeric input."},
            {d.StringGrid3, 2, 0, "-1", "Value must be between 0 and 25.5"},
        };
        for (const auto& r : refused) {
            // The old text goes back after each refusal, so every round has exactly one bad cell
            // and the message can be tied to it.
            const std::string old = Cell(*r.grid, r.row, r.column);
            Type(*r.grid, r.row, r.column, r.typed);
            // A fresh script in each round expects this one message; it must be set up before the
            // click, which opens the message box.
            platform::DialogScript message;
            message.AnswerMessage(platform::mrOk, r.message);
            d.OKBtn->click();
            EXPECT_EQ(message.Remaining(), 0u) << r.typed;
            EXPECT_NE(d.ModalResult(), platform::mrOk) << r.typed;
            EXPECT_EQ(r.grid->currentRow(), r.row) << r.typed;
            EXPECT_EQ(r.grid->currentColumn(), r.column) << r.typed;
            Type(*r.grid, r.row, r.column, old.c_str());
        }
        EXPECT_EQ(OrbTable, before); // nothing applied by a refused OK
        d.OKBtn->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(OrbTable[0][0], 35);
    // This cell held "abc" during the first refusal and got its old text back, so its orb is what
    // it was.
    EXPECT_EQ(OrbTable[0][1], before[0][1]);
    EXPECT_EQ(OrbTable[0][2], 255);
    EXPECT_EQ(OrbTable[2][39], 2);
    EXPECT_EQ(Natal_OrbV[0][0], NatalOrbByVectors); // "**" read back as it was shown
    EXPECT_EQ(Natal_OrbV[0][1], 0.1);
    EXPECT_EQ(Synastry_OrbV[1][3], 4.5);
    EXPECT_DOUBLE_EQ(DeclinationOrb, 0.5);
}

TEST_F(SettingsDialogs, SetSelectedAndTheCellClick)
{
    RunOrbs([](TDD_Orb& d) {
        // The range is given as top, left, bottom, right: rows 1 to 2 and columns 2 to 3, four
        // cells.
        d.StringGrid1->setRangeSelected(QTableWidgetSelectionRange(1, 2, 2, 3), true);
        const struct
        {
            double orb;
            const char* shown;
        } cases[] = {{25, " 2.0\xB0"}, {20, "20.0\xB0"}, {2, " 2.0\xB0"}};
        // The cases build on each other. 25 leaves the cells at their former 2.0, 20 is taken, and
        // 2 then shows that a taken value can be replaced.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.orb);
            d.OrbEdit->SetValue(c.orb);
            d.BitBtnSetSelected->click();
            for (int r = 1; r <= 2; ++r)
                for (int col = 2; col <= 3; ++col)
                    EXPECT_EQ(Cell(*d.StringGrid1, r, col), c.shown);
            // A cell just outside the selection keeps its value in every round.
            EXPECT_EQ(Cell(*d.StringGrid1, 0, 2), " 2.0\xB0");
        }
        Type(*d.StringGrid1, 5, 5, "7,5");
        // Setting a cell's text does not count as a click, so the signal is sent by hand. It
        // copies the cell's orb into the edit.
        emit d.StringGrid1->cellClicked(5, 5);
        // The edit holds degrees and minutes, so 7.5 degrees has to be converted back before it is
        // compared.
        EXPECT_NEAR(DmsToDecimal(d.OrbEdit->Value()), 7.5, 1e-9);
        Type(*d.StringGrid1, 5, 6, "x");
        emit d.StringGrid1->cellClicked(5, 6);
        // A cell that is no number leaves the edit at the orb of the last good click.
        EXPECT_NEAR(DmsToDecimal(d.OrbEdit->Value()), 7.5, 1e-9);
        d.CancelBtn->click();
    });
}

TEST_F(SettingsDialogs, AddAndDeleteFollowTheCount)
{
    RunOrbs([](TDD_Orb& d) {
        // The timer's handler, which sets the state of both buttons, is called directly so that
        // the test need not wait for a tick.
        d.Timer1Timer();
        EXPECT_FALSE(d.BitBtnDelete->isEnabled());
        EXPECT_TRUE(d.BitBtnAdd->isEnabled());
        AspectsInUse = 82;
        // Needed before the Delete click below: a disabled button ignores click, and at 24 aspects
        // Delete was off.
        d.Timer1Timer();
        EXPECT_FALSE(d.BitBtnAdd->isEnabled());
        EXPECT_TRUE(d.BitBtnDelete->isEnabled());
        d.BitBtnDelete->click();
        EXPECT_EQ(AspectsInUse, 81);
        EXPECT_EQ(d.StringGrid1->rowCount(), 81);
        // The handler was not called again after the deletion, so deleting refreshes the Add
        // button by itself.
        EXPECT_TRUE(d.BitBtnAdd->isEnabled());
        d.CancelBtn->click();
    });
    // The count goes back to the 24 the dialog found on opening, although the test changed it to
    // 82 from outside.
    EXPECT_EQ(AspectsInUse, 24);
}

TEST_F(SettingsDialogs, ReadWriteAndAsDefault)
{
    // Set before the dialog opens, so that 26 is the count Cancel has to give back after a file
    // with 24 has been read.
    AspectsInUse = 26;
    const std::string small = FilePath("small.OR3");
    // The file gives the count and a single orb. The orb is in tenths, so 9 is shown as 0.9
    // degrees.
    testsupport::WriteBytes(small, "[OPTIONS]\nMaxNumAspects=24\n[GEO_ASPECTS]\nASPVector_1=9\n");
    RunOrbs([&](TDD_Orb& d) {
        EXPECT_EQ(d.StringGrid1->rowCount(), 26);
        platform::DialogScript files;
        files.AnswerFile(platform::DialogKind::OpenFile, FilePath("small.or3x"));
        d.BitBtnReadClick(); // the name gets the extension ".OR3"
        EXPECT_EQ(files.Remaining(), 0u);
        EXPECT_EQ(d.StringGrid1->rowCount(), 24);
        EXPECT_EQ(Cell(*d.StringGrid1, 0, 0), " 0.9\xB0");

        Type(*d.StringGrid1, 0, 1, "5");
        files.AnswerFile(platform::DialogKind::SaveFile, FilePath("written"));
        d.BitBtnWriteClick();
        // Writing first takes the cells into the table: the typed "5" becomes 50 tenths before the
        // file is made.
        EXPECT_EQ(OrbTable[0][1], 50); // applied before the write
        Type(*d.StringGrid1, 0, 2, "6");
        // The default file gets the "6" typed after the first write, so the two files differ in
        // their third orb: 20 in one, 60 in the other.
        d.BitBtnDefault->click();
        d.CancelBtn->click();
    });
    EXPECT_EQ(AspectsInUse, 26); // Cancel gives back what the dialog found
    const std::string written = testsupport::ReadBytes(FilePath("written.OR3"));
    // 0.9, 5 and 2.0 degrees in tenths. The third is still the program value, as that cell had not
    // been edited yet.
    EXPECT_NE(written.find("ASPVector_1=9,50,20,"), std::string::npos);
    EXPECT_NE(written.find("MaxNumAspects=24"), std::string::npos);
    const std::string asDefault = testsupport::ReadBytes(folder_.Folder() / OrbsFileName());
    EXPECT_NE(asDefault.find("ASPVector_1=9,50,60,"), std::string::npos);
}

TEST_F(SettingsDialogs, ReadKeepsALowerCaseExtensionOutsideTheProgramFolder)
{
    testsupport::ScratchFolder elsewhere;
    // Where file names are case-sensitive, changing this extension to ".OR3" would miss the file,
    // so the name must be used as chosen.
    const std::string file = (elsewhere / "lower.or3").string();
    testsupport::WriteBytes(file, "[GEO_ASPECTS]\nASPVector_1=9\n");
    RunOrbs([&](TDD_Orb& d) {
        platform::DialogScript files;
        files.AnswerFile(platform::DialogKind::OpenFile, file);
        d.BitBtnReadClick();
        EXPECT_EQ(Cell(*d.StringGrid1, 0, 0), " 0.9\xB0");
        d.CancelBtn->click();
    });
    // Cancel also undoes what was read from a file: the orb is 20 tenths again, not 9.
    EXPECT_EQ(OrbTable[0][0], 20);
}

TEST_F(SettingsDialogs, AddAspectGivesItsValuesOnlyOnOk)
{
    double angle = 10, orb = 2;
    std::string name = "old";
    // A copy of the global record, so the edits in this test do not touch the program's own glyph.
    GlyphRecord record = AspectGlyphRecords[24];
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& a = dynamic_cast<TDD_OrbAdd&>(window);
            EXPECT_EQ(a.NameEdit->text(), QStringLiteral("old"));
            EXPECT_EQ(a.CharGrid->CharacterAt(0, 0), 32);
            // The arguments here are column and then row, the reverse of the cell signals: 32 + 16
            // * 13 + 15 = 255.
            EXPECT_EQ(a.CharGrid->CharacterAt(15, 13), 255);
            EXPECT_EQ(a.CharGrid->currentRow(), 1);
            EXPECT_EQ(a.CharGrid->currentColumn(), 1);
            // More clicks than a glyph has room for: characters are appended until it is full and
            // the rest are dropped.
            for (int i = 0; i < 15; ++i)
                emit a.CharGrid->cellClicked(2, 1); // "A"
            // The literal is in two parts because A is a hex digit and would otherwise be read as
            // part of the \xC9 escape.
            EXPECT_EQ(a.Record.Glyph, "\xC9"
                                      "AAAAAAAAAAA");
            emit a.CharGrid->cellDoubleClicked(2, 2); // "B"
            EXPECT_EQ(a.Record.Glyph, "B");
            a.GlyphEdit->setText(QStringLiteral("BC"));
            // Qt sends textEdited for a user's typing but not for setText, so the test sends it
            // itself.
            emit a.GlyphEdit->textEdited(a.GlyphEdit->text());
            a.AngleEdit->SetValue(120.3);
            a.OrbEdit->SetValue(1.3);
            a.NameEdit->setText(QStringLiteral("Eleven chars"));
            a.CancelBtn->click();
            return a.ModalResult();
        });
        EXPECT_FALSE(EditNewAspect(QFont(), angle, orb, 10, name, record));
    }
    // The dialog had changed its angle, name and glyph before Cancel, yet the caller's variables
    // keep their values.
    EXPECT_EQ(angle, 10);
    EXPECT_EQ(name, "old");
    EXPECT_EQ(record.Glyph, "\xC9");
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& a = dynamic_cast<TDD_OrbAdd&>(window);
            emit a.CharGrid->cellDoubleClicked(2, 2);
            a.ColorBtn->click();
            a.AngleEdit->SetValue(120.3);
            a.OrbEdit->SetValue(1.3);
            a.NameEdit->setText(QStringLiteral("Eleven chars"));
            a.OKBtn->click();
            return a.ModalResult();
        });
        // The colour answer is queued after the modal one but still before the dialog runs, so it
        // is ready when the colour button is clicked inside.
        script.AnswerColor(0x00FF00);
        EXPECT_TRUE(EditNewAspect(QFont(), angle, orb, 10, name, record));
    }
    // 120.3 in the edit is 120 degrees 30 minutes, and the caller receives decimal degrees. The
    // orb follows the same rule, 1.3 becoming 1.5.
    EXPECT_NEAR(angle, 120.5, 1e-9);
    EXPECT_NEAR(orb, 1.5, 1e-9);
    // Cut to 10 characters, as in the Orbs dialog: six letters, a space and "cha".
    EXPECT_EQ(name, "Eleven cha");
    EXPECT_EQ(record.Glyph, "B");
    EXPECT_EQ(record.Color, 0x00FF00u);
}

TEST_F(SettingsDialogs, FontsPicksTypingAndTheAspectList)
{
    // One aspect more than the program's 24, so that the list has a user's row at index 24 to
    // edit.
    AspectsInUse = 25;
    AspectTable[24].Name = "Mine";
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& f = dynamic_cast<TDD_Font&>(window);
        EXPECT_EQ(f.PageControl1->tabText(1), QStringLiteral("Aspects"));
        EXPECT_EQ(f.ListBoxAspects->count(), 25);
        EXPECT_EQ(f.ListBoxAspects->item(24)->text(), QStringLiteral("Mine"));
        EXPECT_EQ(f.ListBoxObjects->count(), 40);
        EXPECT_EQ(f.ListBoxZodiac->count(), 12);

        // Objects: a double click in column 5, row 12 makes the glyph 197, and the table follows.
        f.ListBoxObjects->setCurrentRow(3);
        // This grid starts at code 0, unlike the one in "Add Aspect": 16 * 12 + 5 = 197, which is
        // \xC5.
        emit f.CharGrid->cellDoubleClicked(12, 5);
        EXPECT_EQ(BodyGlyphRecords[3].Glyph, "\xC5");
        EXPECT_EQ(BodyGlyphs[3], "\xC5");
        emit f.CharGrid->cellClicked(4, 1); // 65
        // A single click appends to the glyph and, like the double click, updates the drawn table
        // as well as the record.
        EXPECT_EQ(BodyGlyphs[3], "\xC5"
                                 "A");

        // A typed glyph changes the record only.
        f.ListBoxObjects->setCurrentRow(4);
        f.GlyphEdit->setText(QStringLiteral("XY"));
        emit f.GlyphEdit->textEdited(f.GlyphEdit->text());
        EXPECT_EQ(BodyGlyphRecords[4].Glyph, "XY");
        // The drawn table still has the old glyph after typing, while a pick from the grid changes
        // both. Code that reads one of the two must know which it needs.
        EXPECT_EQ(BodyGlyphs[4], "g");

        // Aspects: the user's row, bold and italic.
        f.PageControl1->setCurrentIndex(1);
        f.ListBoxAspects->setCurrentRow(24);
        EXPECT_TRUE(f.CheckBoxBold->isChecked());
        f.CheckBoxItalic->setChecked(true);
        // The style is a set of flags, so italic joins the bold that was there; unchecking bold
        // below leaves italic alone.
        EXPECT_EQ(AspectGlyphRecords[24].Style, GlyphBold | GlyphItalic);
        f.CheckBoxBold->setChecked(false);
        EXPECT_EQ(AspectGlyphRecords[24].Style, GlyphItalic);
        emit f.CharGrid->cellDoubleClicked(0, 7);
        // The list row and the record use index 24, the drawn table 25. Code 7 is a control
        // character and is still accepted as a glyph.
        EXPECT_EQ(AspectGlyphs[25], "\x07");
        f.OKBtn->click();
        return f.ModalResult();
    });
    EXPECT_TRUE(ShowAstrologyFontsDialog(QFont()));
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(BodyGlyphRecords[4].Glyph, "XY"); // OK keeps the edits
    EXPECT_EQ(AspectGlyphRecords[24].Style, GlyphItalic);
}

TEST_F(SettingsDialogs, FontsCancelRestoresEveryTab)
{
    // Taken before the dialog opens; it holds the records of all three tabs and the drawn tables,
    // which are compared one by one at the end.
    const GlyphSettingsSnapshot before = TakeGlyphSettingsSnapshot();
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& f = dynamic_cast<TDD_Font&>(window);
        for (int page = 0; page < 3; ++page) {
            f.PageControl1->setCurrentIndex(page);
            emit f.CharGrid->cellDoubleClicked(3, 3);
            f.CheckBoxItalic->setChecked(true);
            // The colour button opens its own dialog, so each tab gets an inner script that is
            // ready before the click.
            platform::DialogScript colour;
            colour.AnswerColor(0x123456);
            f.ColorBtn->click();
            // Confirms that the edit really reached the current record; without it, the checks
            // after Cancel could pass with nothing to restore.
            EXPECT_EQ(f.Current().Color, 0x123456u);
        }
        f.CancelBtn->click();
        return f.ModalResult();
    });
    EXPECT_FALSE(ShowAstrologyFontsDialog(QFont()));
    EXPECT_EQ(BodyGlyphRecords[0].Color, before.Bodies[0].Color);
    EXPECT_EQ(BodyGlyphRecords[0].Glyph, before.Bodies[0].Glyph);
    EXPECT_EQ(AspectGlyphRecords[0].Style, before.Aspects[0].Style);
    EXPECT_EQ(SignGlyphRecords[0].Style, before.Signs[0].Style);
    // The drawn tables are kept apart from the records, so restoring the records alone would not
    // be enough.
    EXPECT_EQ(BodyGlyphs, before.BodyStrings);
    EXPECT_EQ(SignGlyphs, before.SignStrings);
    EXPECT_EQ(AspectGlyphs, before.AspectStrings);
}

// The smallest object that can be created: it computes nothing and answers false to every query,
// as the test needs just its glyph description.
class ProbeObject : public TNewObject
{
public:
    using TNewObject::TNewObject;
    void ComputePositions(void*, PositionsRecord&, double) override {}
    bool ObjectQuery(std::int32_t, bool) override { return false; }
};

TEST_F(SettingsDialogs, FontsObjectsTabChangesGoToTheSelectedUserObjectAndCancelPutsItBack)
{
    TNewObjectRecord d;
    d.Glyph.Glyph = "N";
    d.Glyph.Size = 20;
    ProbeObject probe(d);
    NewObjectsRegistry registry;
    registry.Count = [] { return 1; };
    // The registry refers to a local object, so it must be emptied before the test ends or it
    // would point to a destroyed probe.
    registry.At = [&probe](int) { return &probe; };
    SetNewObjectsRegistry(registry);
    // Edits on the Objects tab reach the user object that is selected, so one has to be selected
    // before the dialog opens.
    SelectNewObject(0);

    // Both runs make the same edits and differ only in the closing button, so any difference in
    // the probe comes from OK or Cancel.
    const auto run = [](bool Ok) {
        platform::DialogScript script;
        script.AnswerModal([Ok](QWidget& window) {
            auto& f = dynamic_cast<TDD_Font&>(window);
            f.ListBoxObjects->setCurrentRow(3);
            emit f.CharGrid->cellDoubleClicked(12, 5); // 197
            f.CheckBoxBold->setChecked(true);
            platform::DialogScript colour;
            colour.AnswerColor(0x0000FF);
            f.ColorBtn->click();
            // Aspects and signs change only their own records.
            f.PageControl1->setCurrentIndex(2);
            // On the signs tab this picks code 65, "A". If it reached the user object, the glyph
            // after OK would not be \xC5.
            emit f.CharGrid->cellDoubleClicked(4, 1);
            (Ok ? f.OKBtn : f.CancelBtn)->click();
            return f.ModalResult();
        });
        return ShowAstrologyFontsDialog(QFont());
    };
    // Cancel runs first: the probe must be back at "N" with no style and colour 0 before the run
    // that keeps its edits.
    EXPECT_FALSE(run(false));
    EXPECT_EQ(probe.Description().Glyph.Glyph, "N");
    EXPECT_EQ(probe.Description().Glyph.Style, 0);
    EXPECT_EQ(probe.Description().Glyph.Color, 0u);

    EXPECT_TRUE(run(true));
    EXPECT_EQ(probe.Description().Glyph.Glyph, "\xC5");
    EXPECT_EQ(probe.Description().Glyph.Style, GlyphBold);
    EXPECT_EQ(probe.Description().Glyph.Color, 0x0000FFu);
    EXPECT_EQ(probe.Description().Glyph.Size, 20); // the size is the object's own
    SetNewObjectsRegistry({});
}

} // namespace
} // namespace settingstest
