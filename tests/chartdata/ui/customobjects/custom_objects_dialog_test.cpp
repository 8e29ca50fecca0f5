// "Customize Objects" driven as a user drives it (dialogs answered by script): adding objects of
// several kinds, deleting and clearing them, and a ".cust" file saved and loaded back, a damaged one
// losing nothing.
#include "astro/chart/chart_options.hpp"
#include "chartdata/customobjects/custom_objects.hpp"
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "events/userobjects/user_object_fields.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::ScratchFolder;

// Opens the real dialog through a scripted modal answer and checks two things side by side: what
// its lists, labels and buttons show, and what the shared registry behind UserObjects() holds. A
// test hands RunDialog a function that works on the open dialog; a second script inside that
// function answers the windows the dialog itself opens, in the order they were queued. The
// registry, its storage and the selection hook outlive a dialog, so the fixture resets them around
// each test. Checks placed after RunDialog show what remains once the dialog has closed.
class CustomizeObjectsDialog : public ::testing::Test
{
protected:
    // The application object comes first because Qt widgets cannot be created without one. The
    // registry is emptied before the storage is installed, so a test starts with no objects
    // whatever ran earlier.
    void SetUp() override
    {
        testsupport::Application();
        UserObjects().Clear();
        InstallUserObjectsStorage();
    }
    // Runs even when an ASSERT ends the test early, so the hook set by the file test and the
    // changed body set cannot reach the next test.
    void TearDown() override
    {
        UserObjects().Clear();
        SetNewObjectsRegistry({});
        SetNewObjectsStorage(nullptr, nullptr);
        SelectObjectSetHook() = nullptr;
        ResultantPointBodies() = kept_;
    }

private:
    // Copied when the fixture is constructed, which is before SetUp, so it holds the set as it was
    // before the test touched anything.
    TByteSet kept_ = ResultantPointBodies();
};

// The answer is queued first because the dialog runs inside ShowCustomizeObjectsDialog and the
// script has to be ready by then. An ASSERT inside Answer leaves only that function, so the close
// button is still clicked and the dialog still ends. A window of another type makes the reference
// cast throw.
void RunDialog(const std::function<void(TW_Add_NewObj&)>& Answer)
{
    platform::DialogScript script;
    script.AnswerModal([&Answer](QWidget& window) {
        auto& d = dynamic_cast<TW_Add_NewObj&>(window);
        Answer(d);
        d.CloseBtn->click();
        return d.ModalResult();
    });
    ShowCustomizeObjectsDialog();
    // Without this check a dialog that never opened would pass, since none of the checks in Answer
    // would have run.
    EXPECT_EQ(script.Remaining(), 0u);
}

// Keeps the program's chart options as they were.
class SettingGuardOfOptions
{
public:
    ~SettingGuardOfOptions() { ChartOptions = kept_; }

private:
    TChartOptions kept_ = ChartOptions;
};

std::string Status(const TW_Add_NewObj& d)
{
    return platform::FromUnicode(d.StatusLine->text());
}

// The next glyph editor: checks the glyph it opens with, and gives OK with New (or Cancel without).
void AnswerGlyph(platform::DialogScript& Script, const std::string& Opens, std::optional<std::string> New)
{
    // Both strings are captured by value: the answer runs later, when the editor opens, and the
    // parameters of AnswerGlyph are gone by then.
    Script.AnswerModal([Opens, New](QWidget& w) {
        auto& e = dynamic_cast<TDD_EdGlyph&>(w);
        EXPECT_EQ(e.Record.Glyph, Opens);
        if (!New) return static_cast<int>(platform::mrCancel);
        e.Record.Glyph = *New;
        return static_cast<int>(platform::mrOk);
    });
}

TEST_F(CustomizeObjectsDialog, AddsDeletesAndClearsObjects)
{
    RunDialog([](TW_Add_NewObj& d) {
        platform::DialogScript glyphs;
        // List index 2 goes with glyph record 4 below: the records begin with the Sun and the
        // Moon, which never turn retrograde, so the two numberings lie two apart.
        d.TurningPlanet->setCurrentIndex(2); // Mars
        d.TurningKind->setCurrentIndex(1);   // Direct->Retrograde
        d.TurningTime->setCurrentIndex(1);   // Forward
        // Cancel in the editor does not cancel the adding: the object is expected in the list at
        // row 0 just below.
        AnswerGlyph(glyphs, BodyGlyphRecords[4].Glyph + " TP", std::nullopt);
        d.AddTurningBtn->click();
        EXPECT_EQ(d.ObjectList->currentRow(), 0);
        d.FixedSign->setCurrentIndex(4); // Leo, 15 degrees as the tab opens
        TNewObjectRecord leo;
        // Signs count from 0 in the combo box and from 1 in this call, so Leo is 4 there and 5
        // here. The call returns the glyph that the editor should propose.
        AnswerGlyph(glyphs, FillFixedPointRecord(leo, 5, 15), std::string("FX"));
        d.AddFixedBtn->click();
        EXPECT_EQ(UserObjects().Item(1).Description().Glyph.Glyph, "FX");
        EXPECT_EQ(glyphs.Remaining(), 0u);
        d.AllUranianBtn->click();
        // Two objects were added by hand and the Uranian button adds eight, which gives ten. No
        // glyph editor is scripted for those eight.
        ASSERT_EQ(d.ObjectList->count(), 10);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Mars TP D->R F");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(2)->text()), "Cupido");
        // The two numbers add up to the limit of 40: 10 used and 30 left.
        EXPECT_EQ(Status(d), "10  additional objects registred,  30 reserved");

        d.ObjectList->setCurrentRow(2); // a Uranian planet: no glyph editor
        EXPECT_FALSE(d.EditGlyphBtn->isEnabled());
        d.ObjectList->setCurrentRow(0);
        EXPECT_TRUE(d.EditGlyphBtn->isEnabled());
        // The registry's selection is compared by address, so it must be the stored object itself
        // and not an equal copy.
        EXPECT_EQ(SelectedNewObject(), &UserObjects().Item(0));
        EXPECT_EQ(CustomObjectsCount(), 10);
        EXPECT_TRUE(d.DelBtn->isEnabled());
        d.DelBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 9);
        d.ClearBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 0);
        EXPECT_FALSE(d.DelBtn->isEnabled());
    });
    // Clearing has to empty the registry too, not just the list on the screen.
    EXPECT_EQ(UserObjects().Count(), 0);
}

TEST_F(CustomizeObjectsDialog, FindSelectsAStarAndADoubleClickAddsIt)
{
    RunDialog([](TW_Add_NewObj& d) {
        ASSERT_EQ(d.StarList->count(), 162);
        EXPECT_EQ(d.StarList->currentRow(), 0);
        // Typing selects the first star whose name begins with the text, whatever the case: "zuben
        // e" stops at Elgenubi, and one more letter moves on to Eschamali.
        d.StarFind->setText(QStringLiteral("zuben e"));
        EXPECT_EQ(platform::FromUnicode(d.StarList->currentItem()->text()), "Zuben Elgenubi  ( al-2Lib )");
        d.StarFind->setText(QStringLiteral("zuben es"));
        EXPECT_EQ(platform::FromUnicode(d.StarList->currentItem()->text()), "Zuben Eschamali  ( beLib )");
        d.StarFind->setText(QStringLiteral("no such star")); // the selection stays
        EXPECT_EQ(d.StarList->currentRow(), 22);
        platform::DialogScript glyphs;
        // The proposed glyph is the first five letters of the name in capitals: "ZUBEN" here and
        // "REGUL" for Regulus below.
        AnswerGlyph(glyphs, "ZUBEN", std::nullopt);
        // The signal is emitted directly, which spares the test real mouse events and item
        // positions.
        emit d.StarList->itemDoubleClicked(d.StarList->currentItem());
        d.StarList->setCurrentRow(1);
        AnswerGlyph(glyphs, "REGUL", std::nullopt);
        d.AddStarBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 2);
        // The object takes the name alone; the designation in brackets shown in the star list is
        // left out.
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Zuben Eschamali");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(1)->text()), "Regulus");
        EXPECT_EQ(d.ObjectList->currentRow(), 1); // the new object is selected
    });
    EXPECT_EQ(UserObjects().Count(), 2);
}

TEST_F(CustomizeObjectsDialog, ForceTableFollowsGeoAndHelio)
{
    // Row 0 of the grid holds the headings and column 0 the bodies. Changing the centre must
    // rewrite both, because the unit named in the heading (Sun=1, then Earth=1) is also the first
    // body listed.
    RunDialog([](TW_Add_NewObj& d) {
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(0, 1)->text()), " Gravity from (Sun=1)");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(1, 0)->text()), "Sun");
        d.ResultantFrom->setCurrentIndex(1);
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(0, 2)->text()), " Tidal from (Earth=1)");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(1, 0)->text()), "Earth");
        EXPECT_EQ(platform::FromUnicode(d.ForceGrid->item(2, 1)->text()), "  ***");
    });
}

TEST_F(CustomizeObjectsDialog, CustFileSavesAndLoadsAndADamagedOneLosesNothing)
{
    ScratchFolder dir;
    const std::string file = (dir / "mine").string();
    const std::string damaged = (dir / "damaged.cust").string();
    // Stands in for the body selection window: it checks what the dialog passes in, then picks
    // bodies 0 and 5 and returns true to accept them.
    SelectObjectSetHook() = [](TByteSet& Set, const TByteSet& Reference, std::string_view, int Kind,
                               int Greatest) {
        EXPECT_EQ(Reference.count(), 10u);
        EXPECT_EQ(Kind, 0);
        EXPECT_EQ(Greatest, 10);
        Set.reset();
        Set.set(0);
        Set.set(5);
        return true;
    };
    testsupport::WriteBytes(damaged, std::string("[USER_OBJECT_1]\nSlot=x\n\x01\x02garbage", 31));
    RunDialog([&](TW_Add_NewObj& d) {
        platform::DialogScript glyphs;
        d.MidpointA->setCurrentIndex(0);
        d.MidpointB->setCurrentIndex(1);
        // The proposed glyph is replaced by "SM" so that the reload can show that the edited glyph
        // was saved. The resultant below keeps its proposed "RG", which covers the other case.
        AnswerGlyph(glyphs, BodyGlyphRecords[0].Glyph + "/" + BodyGlyphRecords[1].Glyph, std::string("SM"));
        d.AddMidpointBtn->click();
        d.ResultantForce->setCurrentIndex(0);
        // The bodies are chosen before the object is added, since the new object takes the set as
        // it stands at that moment.
        d.ResultantBodiesBtn->click();
        AnswerGlyph(glyphs, "RG", std::nullopt);
        d.AddResultantBtn->click();
        EXPECT_EQ(UserObjects().Item(1).Description().Bodies.count(), 2u);
        ASSERT_EQ(d.ObjectList->count(), 2);

        platform::DialogScript files;
        // The name is given without an extension and read back as "mine.cust", so saving has to
        // add it.
        files.AnswerFile(platform::DialogKind::SaveFile, file);
        d.SaveBtn->click();
        // Clearing between saving and loading makes sure that the two objects checked below come
        // from the file.
        d.ClearBtn->click();
        files.AnswerFile(platform::DialogKind::OpenFile, file + ".cust");
        d.LoadBtn->click();
        // Both dialogs open in the program folder and propose no name.
        for (const platform::DialogRecord& r : files.Seen()) {
            EXPECT_EQ(r.folder, platform::ProgramFolder().string());
            EXPECT_EQ(r.text, "");
        }
        ASSERT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Sun/Moon");
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(1)->text()), "Resultant Gravitation");
        EXPECT_EQ(UserObjects().Item(1).Description().Bodies.count(), 2u);
        EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "SM");
        EXPECT_EQ(UserObjects().Item(1).Description().Glyph.Glyph, "RG");

        files.AnswerFile(platform::DialogKind::OpenFile, damaged);
        // The message must contain these words, and the count of 2 below backs them up: a load
        // that fails may not empty the list first.
        files.AnswerMessage(platform::mrOk, "kept as they were");
        d.LoadBtn->click();
        EXPECT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(files.Remaining(), 0u);
    });
    EXPECT_EQ(UserObjects().Count(), 2);
}

TEST_F(CustomizeObjectsDialog, AsteroidListAddsTheAsteroidsTheEphemerisKnowsAndAsksOnce)
{
    testsupport::OwnProgramFolder home;
    // The options window answered below writes into ChartOptions, which outlives the test.
    SettingGuardOfOptions options;
    RunDialog([](TW_Add_NewObj& d) {
        EXPECT_TRUE(d.AsteroidFinderBtn->isEnabled());
        EXPECT_TRUE(d.SwissEphemerisBtn->isEnabled());
        platform::DialogScript inner;
        inner.AnswerModal([](QWidget& w) {
            auto& f = dynamic_cast<TDD_AsteroidFind&>(w);
            EXPECT_EQ(f.Limit, 40);
            // Fields are parted by '@', with the name first and the glyph last, so Ceres gets
            // "CE". The unknown asteroid stands between two known ones to show that a failure in
            // the middle does not stop Vesta from being added.
            f.Chosen = {"Ceres@1@0.21408@4.60000@CE", "Unknown@999999@0.1@9.5@UN",
                        "Vesta@4@0.27155@3.63000@VE"};
            return static_cast<int>(platform::mrOk);
        });
        // Yes leads to the options window, so its answer is queued next. The new path has to
        // arrive in ChartOptions, as checked further down.
        inner.AnswerYesNo(true, "You should set the Swiss Ephemeris directory correctly!");
        inner.AnswerModal([](QWidget& w) {
            auto& o = dynamic_cast<TWW_Swess&>(w);
            o.AdditionalEdit->setText(QStringLiteral("/more/ephemeris"));
            o.OKBtn->click();
            return o.ModalResult();
        });
        d.AsteroidFinderBtn->click();
        EXPECT_EQ(inner.Remaining(), 0u);
        ASSERT_EQ(d.ObjectList->count(), 2);
        EXPECT_EQ(platform::FromUnicode(d.ObjectList->item(0)->text()), "Ceres");
        EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "CE");
        EXPECT_EQ(UserObjects().Item(1).Description().Glyph.Glyph, "VE");
        EXPECT_EQ(Status(d), "2  additional objects registred,  38 reserved");
        EXPECT_EQ(ChartOptions.Swess_Path_Add, "/more/ephemeris");

        // "No" opens nothing; the Swiss Ephemeris button opens the options.
        inner.AnswerModal([](QWidget& w) {
            dynamic_cast<TDD_AsteroidFind&>(w).Chosen = {"Unknown@999999@0.1@9.5@UN"};
            return static_cast<int>(platform::mrOk);
        });
        inner.AnswerYesNo(false, "You should set the Swiss Ephemeris directory correctly!");
        d.AsteroidFinderBtn->click();
        inner.AnswerModal([](QWidget& w) {
            EXPECT_NE(dynamic_cast<TWW_Swess*>(&w), nullptr);
            return static_cast<int>(platform::mrCancel);
        });
        d.SwissEphemerisBtn->click();
        EXPECT_EQ(inner.Remaining(), 0u);
        EXPECT_EQ(d.ObjectList->count(), 2);
    });
}

TEST_F(CustomizeObjectsDialog, EditGlyphStoresTheEditedGlyphAndTheFontsDialogFollowsTheSelection)
{
    RunDialog([](TW_Add_NewObj& d) {
        // Nothing is queued yet: adding an asteroid or a Uranian planet from its list opens no
        // glyph editor.
        platform::DialogScript inner;
        d.AsteroidList->setCurrentRow(1); // Nibiru
        d.AddAsteroidBtn->click();
        d.UranianList->setCurrentRow(0);
        d.AddPlanetBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 2);
        d.ObjectList->setCurrentRow(0);
        inner.AnswerModal([](QWidget& w) {
            auto& e = dynamic_cast<TDD_EdGlyph&>(w);
            EXPECT_EQ(e.Record.Glyph, "N");
            e.Replaced('Z');
            e.ColorBtn->click();
            return static_cast<int>(platform::mrOk);
        });
        // Queued after the editor's answer but used while that answer is still running, when
        // ColorBtn is clicked. Answers are taken in order, so the editor must come first and the
        // colour second.
        inner.AnswerColor(0x0000FFu);
        d.EditGlyphBtn->click();
        EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "Z");
        EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Color, 0x0000FFu);
        EXPECT_EQ(d.ObjectList->currentRow(), 0);
        // The list item carries its own copy of the colour for drawing, so an edit must update it
        // along with the registry.
        EXPECT_EQ(d.ObjectList->item(0)->data(TCustomObjectDelegate::ColourRole).toUInt(), 0x0000FFu);
        // Cancel keeps the glyph; a Uranian planet's glyph is not edited.
        inner.AnswerModal([](QWidget& w) {
            dynamic_cast<TDD_EdGlyph&>(w).Replaced('Q');
            return static_cast<int>(platform::mrCancel);
        });
        d.EditGlyphBtn->click();
        EXPECT_EQ(UserObjects().Item(0).Description().Glyph.Glyph, "Z");
        d.ObjectList->setCurrentRow(1);
        // Called directly because the button is disabled for a Uranian planet. The method has to
        // refuse by itself, and no answer is queued for an editor.
        d.EditSelectedGlyph();
        EXPECT_EQ(inner.Remaining(), 0u);
        d.ObjectList->setCurrentRow(0);
    });
    // The dialog's last selection stays the registry's selection.
    EXPECT_EQ(SelectedNewObject(), &UserObjects().Item(0));
}

TEST_F(CustomizeObjectsDialog, TheObjectListDrawsGlyphCellsByKindAndTheSelectionLightBlue)
{
    RunDialog([](TW_Add_NewObj& d) {
        d.AsteroidList->setCurrentRow(1);
        d.AddAsteroidBtn->click();
        d.UranianList->setCurrentRow(0);
        d.AddPlanetBtn->click();
        platform::DialogScript inner;
        // With the force left as the dialog opens the proposal is "RT"; the file test picks force
        // 0 and gets "RG".
        AnswerGlyph(inner, "RT", std::nullopt);
        d.AddResultantBtn->click();
        ASSERT_EQ(d.ObjectList->count(), 3);
        d.ObjectList->setCurrentRow(2);
        d.ObjectList->resize(300, 80);
        const QImage picture = d.ObjectList->viewport()->grab().toImage();
        const auto at = [&](int Row, int X) {
            const QRect r = d.ObjectList->visualItemRect(d.ObjectList->item(Row));
            EXPECT_EQ(r.height(), TCustomObjectDelegate::ItemHeight);
            // Samples close to the item's bottom edge, where the background shows rather than the
            // text. At 300 pixels wide, X = 85 lies in the glyph cell and X = 295 near the right
            // end.
            return QColor(picture.pixel(r.left() + X, r.bottom() - 1));
        };
        EXPECT_EQ(at(0, 85), TCustomObjectDelegate::GlyphCellColour(UserObjectAsteroid));
        EXPECT_EQ(at(1, 85), TCustomObjectDelegate::GlyphCellColour(UserObjectUranian));
        EXPECT_EQ(at(0, 295), QColor(Qt::white));
        // An unselected resultant has a white cell, as the last check states, so the colour found
        // here can only come from the selection. It covers the glyph cell and the rest of the line
        // alike.
        EXPECT_EQ(at(2, 85), TCustomObjectDelegate::SelectedColour());
        EXPECT_EQ(at(2, 295), TCustomObjectDelegate::SelectedColour());
        EXPECT_EQ(TCustomObjectDelegate::GlyphCellColour(2), QColor(0xC8, 0xFF, 0xC8));
        EXPECT_EQ(TCustomObjectDelegate::GlyphCellColour(UserObjectResultant), QColor(Qt::white));
    });
}

} // namespace
