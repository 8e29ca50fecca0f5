// The "Find Place" window on a small atlas in the test's program folder, answered by the test script.
#include "astro/ui/atlas/find_place_window.hpp"
#include "core/base/empty_value.hpp"
#include "support/atlas_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Drives the atlas window against a small atlas written to disk before each test. Two tests go
// through AtlasFindPlace, where queued script answers work the modal window and hand back its
// result. The others build the window directly and call FormShow themselves to fill the lists.
// Choices cascade from region to country to town, so the checks read the dependent lists, the name
// panel and the status line after each selection or click.
std::vector<std::string> Items(const QListWidget* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

// The match is exact, letter case included. A text not in the list gives -1, which setCurrentRow
// takes as "no selection", so a misspelt name shows up as a failed check later on.
int RowOf(const QListWidget* list, const char* text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == QString::fromLatin1(text)) return i;
    return -1;
}

class FindPlaceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built.
        testsupport::Application();
        testsupport::WriteAtlas(home.Folder(), testsupport::SampleAtlas());
    }
    // Chooses the town of the country in the first region's list.
    static void ChooseTown(TTTTAtlas& w, const char* county, const char* town)
    {
        // The country goes first: selecting it fills the town list, which the next line searches
        // as it stands at that moment.
        w.ListBox2->setCurrentRow(RowOf(w.ListBox2, county));
        w.ListBox3->setCurrentRow(RowOf(w.ListBox3, town));
    }

    testsupport::OwnProgramFolder home;
    // The caller's values, which only OK with a town changes.
    std::string name = "before";
    // Three different numbers, so a value written to the wrong argument would be noticed.
    double zone = 7, longitude = 8, latitude = 9;
};

TEST_F(FindPlaceWindowTest, OkWithATownGivesItsNameCoordinatesAndZone)
{
    platform::DialogScript script;
    // The answer is queued before the call below, because AtlasFindPlace returns only after the
    // modal window has closed. The reference cast throws if some other window opens.
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TTTTAtlas&>(window);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Find Place"));
        // On show: the regions, the first selected and its countries listed.
        EXPECT_EQ(Items(w.ListBox1), (std::vector<std::string>{"Europe", "NorthAmerica", "Asia", "Empty"}));
        EXPECT_EQ(w.ListBox1->currentRow(), 0);
        EXPECT_EQ(Items(w.ListBox2), (std::vector<std::string>{"Russia", "Bosnia"}));
        // The date is that of T = 0.99.
        EXPECT_EQ(w.DateEdit1->date(), QDate(1999, 1, 1));
        ChooseTown(w, "Russia", "Moscow");
        EXPECT_EQ(Items(w.ListBox3),
                  (std::vector<std::string>{"Moscow", "Kosmos", "MOSKVA-2", "mostovoy", "Tver"}));
        EXPECT_EQ(w.PanelName->text(), QStringLiteral("Moscow"));
        EXPECT_TRUE(w.StatusBar1->text().endsWith(QStringLiteral(" Time=Greenwich + 3 E  Standard")));
        w.BitBtn1->click();
        return w.ModalResult();
    });
    ASSERT_TRUE(AtlasFindPlace(QApplication::font(), "ignored", name, 0.99, zone, longitude, latitude, 4));
    // The last argument, 4, limits the name: "Moscow" comes back as its first four letters.
    EXPECT_EQ(name, "Mosc");
    EXPECT_DOUBLE_EQ(latitude, 55.45);
    EXPECT_DOUBLE_EQ(longitude, 37.3712);
    // East counts as positive: 3 E is 3.0 here, while 4 W is -4.0 in the zone history test.
    EXPECT_DOUBLE_EQ(zone, 3.0);
}

TEST_F(FindPlaceWindowTest, OkWithoutATownAndCancelLeaveTheCallersValues)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TTTTAtlas&>(window);
        // The first region is already selected on show, but no town is, so OK has no place to
        // give.
        w.BitBtn1->click();
        return w.ModalResult();
    });
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TTTTAtlas&>(window);
        ChooseTown(w, "Bosnia", "Mostar");
        w.BitBtn2->click();
        return w.ModalResult();
    });
    // The answers are used in order: this call meets OK without a town, the next one Cancel after
    // Mostar was chosen.
    EXPECT_FALSE(AtlasFindPlace(QApplication::font(), "", name, EmptyValue, zone, longitude, latitude, 90));
    EXPECT_FALSE(AtlasFindPlace(QApplication::font(), "", name, EmptyValue, zone, longitude, latitude, 90));
    EXPECT_EQ(name, "before");
    EXPECT_EQ(zone, 7);
    EXPECT_EQ(longitude, 8);
    EXPECT_EQ(latitude, 9);
}

TEST_F(FindPlaceWindowTest, TownSearchListsMatchesOrNotFound)
{
    TTTTAtlas w;
    w.FormShow();
    // The window itself is never shown here, so isVisible would be false for the group in any
    // case; isVisibleTo asks about the group's own state within the window.
    EXPECT_FALSE(w.GroupBox5->isVisibleTo(&w));
    w.Edit2->setText("MOS");
    w.ComboBox1->setCurrentIndex(SearchEverywhere);
    w.Button2->click();
    EXPECT_TRUE(w.GroupBox5->isVisibleTo(&w));
    // Case is ignored and only the beginning of a name counts: Mostar, Moscow, MOSKVA-2 and
    // mostovoy match, but not Kosmos, which merely ends in the text.
    EXPECT_EQ(Items(w.ListBox4).size(), 4u);
    // The town's name, not the atlas's coded line.
    EXPECT_EQ(Items(w.ListBox4)[0], "Bosnia:  Mostar");
    // A result chosen is shown.
    w.ListBox4->setCurrentRow(3);
    EXPECT_EQ(w.PanelName->text(), QStringLiteral("mostovoy"));
    EXPECT_EQ(w.SelectedPlace()->County->Name, "Russia");
    // No scope chosen.
    w.ComboBox1->setCurrentIndex(-1);
    w.Button2->click();
    EXPECT_EQ(Items(w.ListBox4), (std::vector<std::string>{"****** Not found *******"}));
    // The message row stands for no town, so selecting it must leave the earlier choice on the
    // panel.
    w.ListBox4->setCurrentRow(0);
    EXPECT_EQ(w.PanelName->text(), QStringLiteral("mostovoy"));
    w.Button3->click();
    EXPECT_FALSE(w.GroupBox5->isVisibleTo(&w));
}

TEST_F(FindPlaceWindowTest, CountrySearchWrapsToTheFirstEntry)
{
    TTTTAtlas w;
    w.FormShow();
    // Nothing selected: the first entry is selected and listed, then the search runs on from it.
    w.Edit1->setText("b");
    w.Button1->click();
    EXPECT_EQ(w.ListBox2->currentRow(), 1);
    EXPECT_EQ(Items(w.ListBox3), (std::vector<std::string>{"Mostar"}));
    w.Edit1->setText("R");
    // From row 1 the search passes the end of the list and comes back to Russia at row 0, whose
    // five towns are then listed.
    w.Button1->click();
    EXPECT_EQ(w.ListBox2->currentRow(), 0);
    EXPECT_EQ(Items(w.ListBox3).size(), 5u);
}

TEST_F(FindPlaceWindowTest, DateAndZoneHistoryFollowTheTown)
{
    TTTTAtlas w;
    w.FormShow();
    w.ListBox1->setCurrentRow(1);
    w.SetDate(2000, 1, 15);
    ChooseTown(w, "USA - New York", "New York");
    // January 15 comes before the change of 4.2.2000, so the 1883 entry still holds: 5 W, standard
    // time.
    EXPECT_TRUE(w.StatusBar1->text().endsWith(QStringLiteral(" Time=Greenwich + 5 W  Standard")));
    // The history stays empty until the box is ticked, which then fills it for the town already
    // chosen.
    EXPECT_TRUE(w.ListBox5->count() == 0);
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(Items(w.ListBox5),
              (std::vector<std::string>{"11.18.1883 5 W  St", "4.2.2000 5 W  DL", "10.29.2000 5 W  St"}));
    // Changing the date alone must refresh the zone. July 15 lies between 4.2.2000 and 10.29.2000,
    // so the daylight hour turns 5 W into 4 W.
    w.SetDate(2000, 7, 15);
    EXPECT_TRUE(w.StatusBar1->text().endsWith(QStringLiteral(" Time=Greenwich + 4 W  Daylight")));
    EXPECT_DOUBLE_EQ(w.SelectedView().Zone, -4.0);
}

TEST_F(FindPlaceWindowTest, WithoutAtlasFilesTheListsStayEmpty)
{
    for (const char* file : {"atlas_1.dat", "atlas_2.dat", "atlas_3.dat"})
        std::filesystem::remove(home.Folder() / file);
    TTTTAtlas w;
    w.FormShow();
    EXPECT_EQ(w.ListBox1->count(), 0);
    EXPECT_EQ(w.ListBox2->count(), 0);
    // Both searches must cope with empty lists and with no region, country or town selected.
    w.Button1->click();
    w.Button2->click();
    EXPECT_EQ(Items(w.ListBox4), (std::vector<std::string>{"****** Not found *******"}));
    EXPECT_EQ(w.SelectedPlace(), nullptr);
}

} // namespace
