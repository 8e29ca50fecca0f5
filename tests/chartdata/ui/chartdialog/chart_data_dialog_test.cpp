// The chart data dialog and its companions, driven as a user drives them (dialogs answered by
// script), each case in its own program folder.
#include "astro/chartbase/chart_base_file.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "chartdata/chartdialog/asc_link.hpp"
#include "chartdata/chartdialog/zone_table.hpp"
#include "chartdata/registry/operating_charts.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/chartdialog/computer_location_dialog.hpp"
#include "chartdata/ui/chartdialog/contact_dialogs.hpp"
#include "chartdata/ui/chartdialog/favorite_charts_window.hpp"
#include "chartdata/ui/install/chart_data_services.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/system_settings.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/atlas_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::SettingGuard;
using testsupport::WriteBytes;

// Times, zones and coordinates are written with the minutes as decimals: 17.30 is 17 hours 30
// minutes and 40.45 is 40 degrees 45 minutes. Negative longitudes and zones lie west.
TChartRecord Chart(const std::string& Name = "Anna")
{
    TChartRecord c;
    c.ChartName = Name;
    c.Year = 1990;
    c.Month = 3;
    c.Day = 15;
    c.Time = 17.30;
    c.Zone = -5;
    c.PlaceName = "New York";
    c.Latitude = 40.45;
    c.Longitude = -73.59;
    return c;
}

TChartBaseRecord Record(const std::string& Name)
{
    TChartBaseRecord r = ChartToChartBaseRecord(Chart(Name));
    return r;
}

// The function returns void because ASSERT_TRUE needs that. A failure leaves this helper alone,
// and the calling test goes on.
void WriteBase(const fs::path& File, const std::vector<std::string>& Names)
{
    std::vector<TChartBaseRecord> records;
    for (const std::string& n : Names)
        records.push_back(Record(n));
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, records, File.string()));
}

std::vector<std::string> Names(const fs::path& File)
{
    ChartBaseContents c;
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
    // After a failed read the names may be incomplete.
    EXPECT_TRUE(ChartBaseReadFile(File.string(), c));
    std::vector<std::string> names;
    for (const auto& r : c.Records)
        names.push_back(r.Name);
    return names;
}

// GoogleTest builds this object anew for each case, so each one gets its own program folder. The
// guards cover the global settings that the cases and the dialog write.
class ChartDataDialogTest : public ::testing::Test
{
protected:
    // Qt needs an application object before the first widget is made.
    void SetUp() override { testsupport::Application(); }

    // A dialog on the chart, as EditChartData makes it, not shown.
    std::unique_ptr<TDATA_DLG> Dialog(const TChartRecord& C, TChartDataDialogOptions O = {})
    {
        auto d = std::make_unique<TDATA_DLG>(O);
        d->ShowChart(C);
        return d;
    }

    testsupport::OwnProgramFolder home;
    SettingGuard<std::uint8_t> ampm{TextOptions().AmPmDisplay};
    SettingGuard<char> drive{D_Data_SaveDrive};
    SettingGuard<std::string> folder{D_Data_SaveDirectory};
    SettingGuard<std::string> file{D_Data_SaveFileN};
    SettingGuard<std::int32_t> row{D_Data_ListBox1ItemIndex};
    SettingGuard<double> zone{Location_DGreen};
    SettingGuard<double> lat{Location_Lat};
    SettingGuard<double> lon{Location_Long};
    SettingGuard<std::string> place{Location_Place};
};

TEST_F(ChartDataDialogTest, FieldsShowTheChart)
{
    TextOptions().AmPmDisplay = 0;
    TChartRecord c = Chart();
    auto d = Dialog(c);
    // Zone -5 selects row 15 of the list, while its sign shows in the west button, RadioButton2.
    EXPECT_EQ(d->ComboBox1->currentIndex(), 15);
    EXPECT_EQ(d->ComboBox1->currentText().toStdString(), "EST");
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_TRUE(d->RadioN->isChecked());
    EXPECT_TRUE(d->RadioW->isChecked());
    // The month list counts from 0, so March is row 2.
    EXPECT_EQ(d->ComboBox3->currentIndex(), 2);
    EXPECT_EQ(d->Calendar1->selectedDate(), QDate(1990, 3, 15));

    c.Zone = 5.45;
    c.Latitude = 0;
    d = Dialog(c);
    // 5.45, that is 5 hours 45 minutes, has no row in the zone list, and row 0 stands for such
    // zones.
    EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(d->RadioButton1->isChecked());
    EXPECT_TRUE(d->RadioS->isChecked()); // a latitude of 0 opens "S"
    // Picking row 0 changes nothing; another row sets the zone.
    d->ComboBox1Change();
    d->GreenEdit->IsValid();
    EXPECT_DOUBLE_EQ(d->GreenEdit->Value(), 5.45);
    // Row 19 is 8 hours west: the edit holds the plain number 8.0 and the direction goes to the
    // radio button.
    d->ComboBox1->setCurrentIndex(19);
    d->ComboBox1Change();
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_DOUBLE_EQ(d->GreenEdit->Value(), 8.0);

    // Twelve-hour display: 0.30 is 12.30 am and goes back as 0.30.
    TextOptions().AmPmDisplay = 1;
    c.Time = 0.30;
    d = Dialog(c);
    d->TimeEdit->IsValid();
    EXPECT_DOUBLE_EQ(d->TimeEdit->Value(), 12.30);
    EXPECT_TRUE(d->RadioButton_am->isChecked());
    TChartRecord back = c;
    d->WriteChart(back);
    EXPECT_DOUBLE_EQ(back.Time, 0.30);
    EXPECT_DOUBLE_EQ(back.Zone, 5.45);
    // "S" is checked for the latitude 0, and it must still come back as 0.
    EXPECT_EQ(back.Latitude, 0);
    // Switching to the military display shows the same moment.
    d->ComboBox2->setCurrentIndex(1);
    d->TimeEdit->IsValid();
    EXPECT_DOUBLE_EQ(d->TimeEdit->Value(), 0.30);
    d->WriteChart(back);
    EXPECT_DOUBLE_EQ(back.Time, 0.30);
}

TEST_F(ChartDataDialogTest, YearSpinCalendarAndZoneShortcuts)
{
    TChartRecord c = Chart();
    c.Year = 3998;
    auto d = Dialog(c);
    // Three steps from 3998 would reach 4001, but the button stops at 3999. The lower end stops at
    // -4499 in the same way.
    for (int i = 0; i < 3; ++i)
        d->SpinUp->click();
    EXPECT_EQ(d->YearEdit->Value(), 3999);
    c.Year = -4498;
    d = Dialog(c);
    for (int i = 0; i < 3; ++i)
        d->SpinDown->click();
    EXPECT_EQ(d->YearEdit->Value(), -4499);
    EXPECT_TRUE(d->Calendar1->isHidden()); // no calendar for years of 0 and below

    c = Chart();
    c.Month = 4;
    c.Day = 30;
    d = Dialog(c);
    d->DayEdit->setValue(31); // 31 April: the calendar stays and its clicks are ignored
    EXPECT_EQ(d->Calendar1->selectedDate(), QDate(1990, 4, 30));
    d->Calendar1->setSelectedDate(QDate(1990, 4, 2));
    d->CalendarDayToEdit();
    EXPECT_EQ(d->DayEdit->value(), 31);
    // With 29 April the fields hold a real date again, so the next calendar day is taken over.
    d->DayEdit->setValue(29);
    d->Calendar1->setSelectedDate(QDate(1990, 4, 3));
    d->CalendarDayToEdit();
    EXPECT_EQ(d->DayEdit->value(), 3);

    Location_Place = "Boston";
    Location_Lat = 42.21;
    Location_Long = -71.04;
    Location_DGreen = 2;
    d = Dialog(Chart());
    // The place's zone is 2, yet the list stays at row 15, the chart's own -5.
    d->HereOnly1Click(); // the zone stays
    EXPECT_EQ(d->PlaceEdit->text().toStdString(), "Boston");
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_EQ(d->ComboBox1->currentIndex(), 15);
    // Unlike the call before, this one takes the zone too: 2 hours east is row 10.
    d->HereandNow1Click();
    EXPECT_EQ(d->NameEdit->text().toStdString(), "Here and now...");
    EXPECT_TRUE(d->RadioButton1->isChecked());
    EXPECT_EQ(d->ComboBox1->currentIndex(), 10);
}

// "Now" is the clock's universal moment shown in the dialog's zone: a reading of 15:30:20 at UTC+1 is
// 9:30:20 in a New York chart, and "Here and now" shows it in the computer's place's zone (UTC+2).
TEST_F(ChartDataDialogTest, NowIsTheClocksUniversalMomentInTheShownZone)
{
    // The replaced clock is global. A destructor puts it back even when a failed assertion leaves
    // the test early.
    struct ClockGuard
    {
        ~ClockGuard() { platform::SetLocalClock({}); }
    } clock;
    // The last value is the offset from universal time in seconds: 3600 is one hour, so 15:30:20
    // on this clock is 14:30:20 universal time.
    platform::SetLocalClock([] { return platform::LocalClockTime{2024, 3, 1, 15, 30, 20, 0, 3600}; });
    SettingGuard<double> green(Location_DGreen);
    auto d = Dialog(Chart());
    d->ComboBox2->setCurrentIndex(1); // the military display
    d->NowOnly1Click();
    TChartRecord back;
    d->WriteChart(back);
    EXPECT_EQ(back.ChartName, "Now...");
    EXPECT_EQ(back.Year, 2024);
    EXPECT_EQ(back.Day, 1);
    // Seconds follow the minutes in the decimals: 14:30:20 less 5 hours is 9:30:20, written
    // 9.3020. The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(back.Time, 9.3020, 1e-9);
    EXPECT_DOUBLE_EQ(back.Zone, -5);
    // The place's zone is changed after "Now" was checked; the next call has to pick it up and
    // give 14:30:20 plus 2 hours.
    Location_DGreen = 2;
    d->HereandNow1Click();
    d->WriteChart(back);
    EXPECT_NEAR(back.Time, 16.3020, 1e-9);
    EXPECT_DOUBLE_EQ(back.Zone, 2);
}

TEST_F(ChartDataDialogTest, EditChartDataWritesBackOnOkOnly)
{
    ChartRecords[0] = Chart("Old");
    ChartRecords[0].Contact.Address = "kept";
    // The mirror is made while the chart is still "Old", so the new name found in it later must
    // have come from the OK.
    CreateOperatingBd();
    std::string caption;
    {
        // The script stands in for the user: the modal dialog is handed to the function, which
        // works its widgets and returns the result. Each script lives in its own block, so that
        // the next one starts with its own answers.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& d = dynamic_cast<TDATA_DLG&>(w);
            caption = d.windowTitle().toStdString();
            d.NameEdit->setText(QStringLiteral("Changed"));
            d.CancelBtn->click();
            return d.ModalResult();
        });
        TChartDataDialogOptions options;
        options.PersonPanel = false;
        EXPECT_FALSE(EditChartData(ChartRecords[0], 1, "Natal Chart", options));
    }
    // The blank of the caption given becomes an underscore; an empty caption turns into "Data"
    // further down.
    EXPECT_EQ(caption, "Natal_Chart");
    EXPECT_EQ(ChartRecords[0].ChartName, "Old");
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& d = dynamic_cast<TDATA_DLG&>(w);
            caption = d.windowTitle().toStdString();
            // isVisibleTo asks whether the panel would show once the dialog does, so the answer
            // does not depend on the dialog being on the screen.
            EXPECT_FALSE(d.Panel9->isVisibleTo(&d));
            d.NameEdit->setText(QStringLiteral("Changed"));
            d.OKBtn->click();
            return d.ModalResult();
        });
        TChartDataDialogOptions options;
        options.PersonPanel = false;
        EXPECT_TRUE(EditChartData(ChartRecords[0], 1, "", options));
    }
    EXPECT_EQ(caption, "Data");
    EXPECT_EQ(ChartRecords[0].ChartName, "Changed");
    TChartBaseRecord mirrored;
    ASSERT_TRUE(OperatingBd()->GetChart(0, mirrored));
    EXPECT_EQ(mirrored.Name, "Changed"); // OK ran SyncOperatingCharts
    // The address was never edited: it has to pass through the dialog unchanged and then on into
    // the mirror.
    EXPECT_EQ(mirrored.Contact.Address, "kept");
    // The mirror is global and would otherwise stay for the cases that follow.
    OperatingBd().reset();
}

TEST_F(ChartDataDialogTest, DateOnlyShowsNameAndDate)
{
    TChartDataDialogOptions o;
    o.DateOnly = true;
    TDATA_DLG d(o);
    // The dialog is never shown here, so the checks below ask for visibility relative to it;
    // isVisible would be false for every widget.
    d.ShowChart(Chart());
    for (QWidget* w : std::initializer_list<QWidget*>{d.NameEdit, d.YearEdit, d.MonthEdit, d.ComboBox3,
                                                      d.DayEdit, d.Calendar1, d.OKBtn, d.CancelBtn})
        EXPECT_TRUE(w->isVisibleTo(&d)) << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{d.TimeEdit, d.GreenEdit, d.PlaceEdit, d.LatEdit, d.LongEdit,
                                         d.BitBtn4, d.BitBtn5, d.BitBtn7, d.Panel1, d.CheckBox1})
        EXPECT_FALSE(w->isVisibleTo(&d)) << w->objectName().toStdString();
    EXPECT_EQ(d.height(), 200);
}

// "Show DB": the dialog is as high as the bottom of the coordinates plus 47 pixels, plus the data-base
// panel while it is shown; the buttons stay inside the dialog either way.
TEST_F(ChartDataDialogTest, ShowDbSetsTheHeightFromTheCoordinates)
{
    TChartDataDialogOptions o;
    TDATA_DLG d(o);
    d.show();
    // Both heights are measured once, before any switching, and serve as the fixed reference for
    // the rounds below. With a bottom of 300 and a panel of 150, for example, the dialog is 497
    // high with the panel and 347 without.
    const int bottom = d.CoordinatesBottom();
    const int panel = d.Panel1->height();
    EXPECT_EQ(d.height(), ShowDbHeight(bottom, true, panel));
    EXPECT_GT(panel, 100);
    const auto buttonsInside = [&] {
        // The lower edge of a button is mapped into the dialog's coordinates, since its own
        // position is relative to its parent widget.
        for (const QWidget* b : {d.OKBtn, d.CancelBtn})
            EXPECT_LE(b->mapTo(&d, QPoint(0, b->height())).y(), d.height());
    };
    buttonsInside();
    // A second round shows a height that drifts with each switch, which a single round could miss.
    for (int round = 0; round < 2; ++round) {
        d.CheckBox1->setChecked(false);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_EQ(d.height(), ShowDbHeight(bottom, false, panel));
        buttonsInside();
        d.CheckBox1->setChecked(true);
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_EQ(d.height(), ShowDbHeight(bottom, true, panel));
        EXPECT_EQ(d.Panel1->height(), panel);
        EXPECT_EQ(d.CoordinatesBottom(), bottom);
    }
    d.close();
}

TEST_F(ChartDataDialogTest, DataBasePanelReadsAddsAndDeletes)
{
    const fs::path dir = home.Folder() / "bases";
    fs::create_directories(dir);
    WriteBase(dir / "people.kvr", {"Ann", "Bob", "Cid", "Dan"});
    WriteBytes(dir / "notes.txt", "not a data base");
    auto d = Dialog(Chart("New One"));
    d->show();
    QApplication::processEvents();
    // Size and button position are taken before a folder is chosen, so that both the file list and
    // the chart list have filled by the time they are compared.
    const QSize shown = d->size();
    const QPoint add = d->BitBtn2->mapTo(d.get(), QPoint(0, 0));
    d->SetFolder(dir);
    // The text file in the same folder is not listed.
    ASSERT_EQ(d->FileListBox1->count(), 1);
    d->SelectFile("people.kvr");
    ASSERT_EQ(d->ListBox1->count(), 4);
    // Reading a data base keeps the dialog's size and its buttons where the pointer left them.
    QApplication::processEvents();
    EXPECT_EQ(d->size(), shown);
    EXPECT_EQ(d->BitBtn2->mapTo(d.get(), QPoint(0, 0)), add) << "\"Add\" stays under the pointer";
    EXPECT_EQ(d->ListBox1->currentRow(), 0);
    EXPECT_EQ(d->Records[2].ListFlag, 1);
    // A click on a row shows the chart's name as the list's hint and leaves the fields; a double
    // click takes the chart into them.
    emit d->ListBox1->itemClicked(d->ListBox1->item(1));
    EXPECT_EQ(d->ListBox1->toolTip().toStdString(), "Bob");
    EXPECT_EQ(d->NameEdit->text().toStdString(), "New One");
    // Emitting a signal by hand does not move the current row, so it is set first, as a real
    // double click would do.
    d->ListBox1->setCurrentRow(1);
    emit d->ListBox1->itemDoubleClicked(d->ListBox1->item(1));
    EXPECT_EQ(d->NameEdit->text().toStdString(), "Bob");
    // The search goes by the beginning of the name without regard to case: "c" finds "Cid" in row
    // 2.
    d->MaskEdit1->setText(QStringLiteral("c"));
    EXPECT_EQ(d->ListBox1->currentRow(), 2);
    d->BitBtn1Click();
    EXPECT_EQ(d->NameEdit->text().toStdString(), "Cid");

    d->NameEdit->setText(QStringLiteral("Eve"));
    // "Add" appends the chart in the fields to the file and to the list, which now has five rows.
    d->BitBtn2Click();
    EXPECT_EQ(Names(dir / "people.kvr"), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dan", "Eve"}));
    EXPECT_EQ(d->ListBox1->count(), 5);

    // Three rows selected, the current row among them.
    d->ListBox1->clearSelection();
    // The Select flag makes the row current and adds it to the selection without clearing other
    // rows. Rows 1, 3 and 4 are Bob, Dan and Eve.
    d->ListBox1->setCurrentRow(1, QItemSelectionModel::Select);
    d->ListBox1->item(3)->setSelected(true);
    d->ListBox1->item(4)->setSelected(true);
    {
        platform::DialogScript script;
        script.AnswerYesNo(true, "Do you want delete 3 charts");
        d->BitBtnDeleteClick();
    }
    // The selected rows are not adjacent. Removing them one by one from the front without allowing
    // for the shift would take the wrong charts; Ann and Cid must remain.
    EXPECT_EQ(Names(dir / "people.kvr"), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(d->ListBox1->count(), 2);

    // The remembered location comes back with the next dialog.
    d->ListBox1->setCurrentRow(1);
    d->RememberLocation();
    // The first dialog is gone before the second is made, so the folder, file and row can come
    // back only through what RememberLocation stored.
    d.reset();
    d = Dialog(Chart());
    d->RestoreLocation();
    EXPECT_EQ(d->Folder, fs::weakly_canonical(dir));
    EXPECT_EQ(d->ChosenFile, "people.kvr");
    EXPECT_EQ(d->ListBox1->currentRow(), 1);
}

// A chart of a data base with a date that does not exist is not taken into the fields, and a typed
// date that does not exist is neither confirmed nor added: each time the message says why.
TEST_F(ChartDataDialogTest, DatesThatDoNotExistAreRefused)
{
    const fs::path dir = home.Folder() / "bases";
    fs::create_directories(dir);
    // The records are written directly with ChartBaseWrite, since the dialog itself would not add
    // a date such as 45.13.1991.
    std::vector<TChartBaseRecord> records{Record("Good"), Record("Bad")};
    records[1].Month = 13;
    records[1].Day = 45;
    records[1].Year = 1991;
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, records, (dir / "old.kvr").string()));
    auto d = Dialog(Chart("Typed"));
    d->SetFolder(dir);
    d->SelectFile("old.kvr");
    ASSERT_EQ(d->ListBox1->count(), 2);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk,
                             "The chart Bad has the date 45.13.1991, which does not exist: it is not taken");
        d->ListBox1->setCurrentRow(1);
        d->BitBtn1Click();
        // No answer may be left over: this proves that the message was really shown.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(d->NameEdit->text().toStdString(), "Typed");
    // The chart is refused as a whole: neither its name nor its month has reached the fields.
    EXPECT_EQ(d->MonthEdit->Value(), 3);

    d->MonthEdit->SetValue(4);
    d->DayEdit->setValue(31);
    {
        platform::DialogScript script;
        // The answers are used in order, first for OK and then for "Add". Both refuse 31 April,
        // but only OK asks for a correction.
        script.AnswerMessage(platform::mrOk, "The date 31.4.1990 does not exist: please correct it.");
        script.AnswerMessage(platform::mrOk, "The date 31.4.1990 does not exist");
        d->OKBtnClick();
        d->BitBtn2Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_NE(d->ModalResult(), platform::mrOk);
    EXPECT_EQ(Names(dir / "old.kvr"), (std::vector<std::string>{"Good", "Bad"}));
    // 30 April exists, so the same dialog can now be confirmed without being opened again.
    d->DayEdit->setValue(30);
    d->OKBtnClick();
    EXPECT_EQ(d->ModalResult(), platform::mrOk);
}

// A year beyond the dialog's limits (the ephemeris start, a natal chart) used to be taken as the old
// year without a word; OK names the limits and keeps the dialog open.
TEST_F(ChartDataDialogTest, AYearOutOfItsLimitsIsNamedOnOkAndTheOldYearKept)
{
    auto d = Dialog(Chart("Typed"));
    d->YearEdit->SetText("999999");
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Value must be between -4500 and 4000");
        d->OKBtnClick();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_NE(d->ModalResult(), platform::mrOk);
    // The edit keeps two things apart: Value stays at the last accepted year, TypedWord holds what
    // was typed.
    EXPECT_EQ(d->YearEdit->Value(), 1990);
    EXPECT_EQ(d->YearEdit->TypedWord(), "999999") << "the typed year stays for the correction";
    d->YearEdit->SetText("2001");
    d->OKBtnClick();
    EXPECT_EQ(d->ModalResult(), platform::mrOk);
    EXPECT_EQ(d->Fields().Year, 2001);
}

// "Add" into a data base that cannot keep the chart as typed says what comes back otherwise.
TEST_F(ChartDataDialogTest, AddSaysWhatTheDataBaseKeepsOtherwise)
{
    const fs::path dir = home.Folder() / "bases";
    fs::create_directories(dir);
    // An empty file already counts as a data base that charts can be added to.
    WriteBytes(dir / "old.ddd", "");
    WriteBase(dir / "own.kvr", {});
    auto d = Dialog(Chart("Anna Maria"));
    d->SetFolder(dir);
    d->SelectFile("old.ddd");
    {
        platform::DialogScript script;
        // The message names each change: the blank in the name becomes an underscore and the place
        // is lost.
        script.AnswerMessage(platform::mrOk, "In old.ddd the chart reads back otherwise: the name becomes "
                                             "\"Anna_Maria\", the place is not kept.");
        d->BitBtn2Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(Names(dir / "old.ddd"), std::vector<std::string>{"Anna_Maria"});
    d->SelectFile("own.kvr");
    d->BitBtn2Click(); // a .KVR keeps it all: nothing to say
    // The blank is back, so the change made for old.ddd did not touch the name in the fields.
    EXPECT_EQ(Names(dir / "own.kvr"), std::vector<std::string>{"Anna Maria"});
}

TEST_F(ChartDataDialogTest, AFileWithUnreadableRecordsIsNotRewritten)
{
    const fs::path dir = home.Folder() / "bases";
    fs::create_directories(dir);
    // The first line reads as a chart, the second does not. A rewrite from the list would lose the
    // second line, which is why both adding and deleting are refused.
    const std::string text = "Ann 1.2.1990\r\nthis is no chart\r\n";
    WriteBytes(dir / "old.ddd", text);
    auto d = Dialog(Chart("New"));
    d->SetFolder(dir);
    d->SelectFile("old.ddd");
    ASSERT_EQ(d->ListBox1->count(), 1);
    {
        platform::DialogScript script;
        script.AnswerMessage(
            platform::mrOk,
            "The data base old.ddd holds 1 records that cannot be read; it is not rewritten.");
        d->BitBtn2Click();
    }
    {
        platform::DialogScript script;
        // Deleting asks its question first, and the refusal follows even after a yes.
        script.AnswerYesNo(true, "Do you want delete 1 charts");
        script.AnswerMessage(platform::mrOk, "holds 1 records that cannot be read");
        d->BitBtnDeleteClick();
    }
    // The comparison is by bytes, so even a rewrite with the same charts in another form would
    // fail.
    EXPECT_EQ(ReadBytes(dir / "old.ddd"), text);
}

TEST_F(ChartDataDialogTest, AfterTheStandardListDelIsOffAndAddKeepsTheFilesCharts)
{
    const fs::path dir = home.Folder() / "bases";
    fs::create_directories(dir);
    WriteBase(dir / "mine.wdd", {"Own 1", "Own 2"});
    auto d = Dialog(Chart("Typed"));
    d->SetFolder(dir);
    d->SelectFile("mine.wdd");
    // The list now shows charts that are not in mine.wdd, so its rows no longer match positions in
    // the file. Deleting by row would hit the file's own charts.
    d->TakeStandardCharts({Record("Std A"), Record("Std B")});
    EXPECT_EQ(d->ListBox1->count(), 2);
    EXPECT_FALSE(d->BitBtnDelete->isEnabled());
    d->ListBox1->setCurrentRow(0);
    // The call goes straight to the handler, past the disabled button, so the handler has to
    // refuse by itself.
    d->BitBtnDeleteClick(); // asks nothing and deletes nothing
    EXPECT_EQ(Names(dir / "mine.wdd"), (std::vector<std::string>{"Own 1", "Own 2"}));
    // "Add" keeps the file's two charts, appends the two listed ones and then the chart typed in
    // the fields: five in all.
    d->BitBtn2Click();
    EXPECT_EQ(Names(dir / "mine.wdd"),
              (std::vector<std::string>{"Own 1", "Own 2", "Std A", "Std B", "Typed"}));
    // The timer's turn makes deleting possible again once the list comes from the file.
    d->Timer1Timer();
    EXPECT_TRUE(d->BitBtnDelete->isEnabled()); // the file's own list again

    // "Headers.txt" of the listed rows and "New DB".
    d->SpeedButton2Click();
    const auto lines = testsupport::ReadLines(home.Folder() / "Headers.txt");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<option>Own 1</option>");
    {
        platform::DialogScript script;
        // The name is answered without an extension; the file made from it is fresh.WDD, with no
        // bytes in it.
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "fresh").string());
        d->BitBtn3Click();
        // Proposed in the program folder as a .WDD data base, under the filter of that kind.
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].folder, home.Folder().string());
        EXPECT_EQ(script.Seen()[0].text, "NewBase.WDD");
        EXPECT_EQ(platform::FilterOfName(ChartDataBaseFilter, script.Seen()[0].text),
                  "Orvundel Windows (*.wdd)");
    }
    ASSERT_TRUE(fs::exists(dir / "fresh.WDD"));
    EXPECT_EQ(fs::file_size(dir / "fresh.WDD"), 0u);
    // The new data base appears in the file list, but the chosen file stays the old one.
    EXPECT_EQ(d->FileListBox1->count(), 2);
    EXPECT_EQ(d->ChosenFile, "mine.wdd");
}

TEST_F(ChartDataDialogTest, NotesAddressAndMail)
{
    auto d = Dialog(Chart("A/B"));
    // The file name is built from the chart's name and date. A "/" cannot stand in a file name and
    // is replaced by "$RegSl$".
    const fs::path notes = home.Folder() / "A$RegSl$B@1990_3_15.NTS";
    EXPECT_EQ(d->NotesFile(), notes);
    // Shape1 marks that notes exist. It follows the file at the timer's turn, so the timer is run
    // by hand before each check.
    d->Timer1Timer();
    EXPECT_TRUE(d->Shape1->isHidden());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& n = dynamic_cast<TDD_Data2&>(w);
            n.Memo1->setPlainText(QStringLiteral("first\nsecond"));
            n.OKBtn->click();
            return n.ModalResult();
        });
        d->BitBtn7Click();
    }
    // Each line is written with CR LF, the last one too, which is why the memo shows a final line
    // break when it is opened again.
    EXPECT_EQ(ReadBytes(notes), "first\r\nsecond\r\n");
    d->Timer1Timer();
    EXPECT_FALSE(d->Shape1->isHidden());
    {
        // An empty memo keeps the old notes.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& n = dynamic_cast<TDD_Data2&>(w);
            EXPECT_EQ(n.Memo1->toPlainText().toStdString(), "first\nsecond\n");
            n.Memo1->clear();
            n.OKBtn->click();
            return n.ModalResult();
        });
        d->BitBtn7Click();
    }
    EXPECT_EQ(ReadBytes(notes), "first\r\nsecond\r\n");

    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& a = dynamic_cast<TD_DataMemo&>(w);
            a.Edit1->setText(QStringLiteral("5th Avenue"));
            a.Memo1->setPlainText(QStringLiteral("a\nb"));
            a.OKBtn->click();
            return a.ModalResult();
        });
        d->SpeedButton1Click();
    }
    // The memo's lines are kept in the e-mail field with a CR after each one, unlike the CR LF of
    // the notes file.
    EXPECT_EQ(d->Contact.EMail, "a\rb\r");
    EXPECT_EQ(d->Contact.Address, "5th Avenue");
    TChartRecord back;
    // The contact block edited in the companion dialog reaches the chart through WriteChart like
    // the visible fields.
    d->WriteChart(back);
    EXPECT_EQ(back.Contact.EMail, "a\rb\r");

    platform::ShellScript shell;
    d->SpeedButton3Click();
    ASSERT_EQ(shell.opened.size(), 1u);
    // rfind with position 0 tests the beginning of the text. The mail goes to "a", the first line,
    // and not to the second.
    EXPECT_EQ(shell.opened[0].rfind("mailto:a?subject=&body=", 0), 0u) << shell.opened[0];
}

TEST_F(ChartDataDialogTest, OutsideAtlasProgramAndItsLinkFile)
{
    auto d = Dialog(Chart());
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, AscProgramMissingText);
        d->BitBtn8Click();
    }
    // Once the program is found missing, its button disappears.
    EXPECT_TRUE(d->BitBtn8->isHidden());
    // The link carries place, zone, latitude and longitude; -78.30 is 78 degrees 30 minutes west.
    const auto link = WriteAscLink({"Quito", -5, 0, -78.30});
    WriteBytes(home.Folder() / AscLinkFileName, std::string(link.begin(), link.end()));
    d->Perform(platform::WM_ASC_LINK, 999, 0); // another parameter is ignored
    EXPECT_EQ(d->PlaceEdit->text().toStdString(), "New York");
    d->Perform(platform::WM_ASC_LINK, AscLinkParameter, 0);
    EXPECT_EQ(d->PlaceEdit->text().toStdString(), "Quito");
    EXPECT_TRUE(d->RadioN->isChecked()); // latitude 0 from the link file is "N"
    EXPECT_TRUE(d->RadioW->isChecked());
    auto damaged = link;
    // One changed byte is enough to have the record refused, and the text typed in the place field
    // must survive that.
    damaged[0] = 200;
    WriteBytes(home.Folder() / AscLinkFileName, std::string(damaged.begin(), damaged.end()));
    d->PlaceEdit->setText(QStringLiteral("kept"));
    d->Perform(platform::WM_ASC_LINK, AscLinkParameter, 0);
    EXPECT_EQ(d->PlaceEdit->text().toStdString(), "kept");
}

TEST_F(ChartDataDialogTest, FavouritesAreAddedListedDeletedAndChosen)
{
    const fs::path favorites = home.Folder() / FavoritesFileName;
    {
        TDD_Favorite f;
        // The name is longer than a record keeps: the list shows 100 of the 120 characters.
        f.CurrentChart = Chart(std::string(120, 'x'));
        f.LoadFavorites();
        EXPECT_EQ(f.ListBox1->count(), 0);
        f.SpeedButton1Click();
        f.SpeedButton1Click();
        EXPECT_EQ(f.ListBox1->count(), 2); // the same chart twice
        EXPECT_EQ(f.ListBox1->item(0)->text().size(), 100);
        f.ListBox1->setCurrentRow(0);
        f.SpeedButton2Click();
        // The row is chosen again before the second delete, so the test does not depend on which
        // row is current after the first.
        f.ListBox1->setCurrentRow(0);
        f.SpeedButton2Click();
        EXPECT_EQ(f.ListBox1->count(), 0);
    }
    ASSERT_TRUE(fs::exists(favorites));
    // Deleting the last favourite leaves an empty file and does not remove it.
    EXPECT_EQ(fs::file_size(favorites), 0u);

    // Favourites are kept in the same form as a chart data base, so the same helper can write
    // them.
    WriteBase(favorites, {"Fav One", "Fav Two"});
    TChartRecord c = Chart("Typed");
    c.Sex = 1;
    c.Relation = 2;
    auto d = Dialog(c);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& f = dynamic_cast<TDD_Favorite&>(w);
            EXPECT_EQ(f.CurrentChart.ChartName, "Typed");
            EXPECT_EQ(f.ListBox1->count(), 2);
            f.ListBox1->setCurrentRow(1);
            f.BitBtn1->click();
            return f.ModalResult();
        });
        d->SpeedButton34Click();
    }
    EXPECT_EQ(d->NameEdit->text().toStdString(), "Fav Two");
    // A chosen favourite replaces the name, but sex and relation stay as the typed chart had them.
    EXPECT_EQ(d->ComboBox4->currentIndex(), 1); // sex and relation untouched
    EXPECT_EQ(d->ComboBox5->currentIndex(), 2);
}

TEST_F(ChartDataDialogTest, ComputerLocationChangesOnlyOnOk)
{
    // Latitude 0 is the edge case: it opens as "S" and must be stored as 0 again after OK.
    Location_Lat = 0;
    Location_Long = -73.59;
    Location_DGreen = -5;
    Location_Place = "Home";
    {
        TD_Computer_Location l;
        EXPECT_TRUE(l.RadioS->isChecked());
        EXPECT_TRUE(l.RadioW->isChecked());
        EXPECT_TRUE(l.RadioZoneW->isChecked());
        // The atlas button depends on files in the program folder, which is still empty of them
        // here.
        EXPECT_FALSE(l.BitBtn3->isEnabled()); // no atlas files
        l.BitBtn1Click();
    }
    EXPECT_EQ(Location_Lat, 0.0);
    EXPECT_DOUBLE_EQ(Location_Long, -73.59);
    EXPECT_DOUBLE_EQ(Location_DGreen, -5);

    testsupport::WriteAtlas(home.Folder(), testsupport::SampleAtlas());
    WriteBytes(home.Folder() / "TOWNS.NDX", "//\r\n");
    WriteBytes(home.Folder() / "TOWNS.ND", "//\r\n");
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& l = dynamic_cast<TD_Computer_Location&>(w);
        EXPECT_TRUE(l.BitBtn3->isEnabled());
        // The atlas opens from inside the location dialog, so a second script answers it while the
        // outer one is still at work.
        platform::DialogScript atlas;
        atlas.AnswerModal([](QWidget& a) {
            auto& t = dynamic_cast<TTTTAtlas&>(a);
            t.ListBox2->setCurrentRow(0);
            t.ListBox3->setCurrentRow(0);
            t.BitBtn1->click();
            return t.ModalResult();
        });
        l.BitBtn3Click();
        EXPECT_NE(l.PlaceEdit->text().toStdString(), "Home");
        // The atlas has already changed the place shown. Leaving through this button must discard
        // that, and the settings checked below stay as they were.
        l.BitBtn2->click();
        return l.ModalResult();
    });
    EXPECT_FALSE(ShowComputerLocation(0.9));
    EXPECT_EQ(Location_Place, "Home");
    EXPECT_EQ(Location_Lat, 0.0);
    EXPECT_DOUBLE_EQ(Location_Long, -73.59);
    EXPECT_DOUBLE_EQ(Location_DGreen, -5);
}

TEST_F(ChartDataDialogTest, TheAtlasFillsPlaceCoordinatesAndZone)
{
    testsupport::WriteAtlas(home.Folder(), testsupport::SampleAtlas());
    auto d = Dialog(Chart());
    std::string town;
    {
        platform::DialogScript script;
        script.AnswerModal([&town](QWidget& a) {
            auto& t = dynamic_cast<TTTTAtlas&>(a);
            t.ListBox2->setCurrentRow(0);
            t.ListBox3->setCurrentRow(0);
            // The name is read before the button closes the atlas. Without a current row it stays
            // empty, and the ASSERT_FALSE below then stops the test.
            town = t.ListBox3->currentItem() ? t.ListBox3->currentItem()->text().toStdString() : "";
            t.BitBtn1->click();
            return t.ModalResult();
        });
        d->BitBtn5Click();
    }
    ASSERT_FALSE(town.empty());
    EXPECT_EQ(d->PlaceEdit->text().toStdString(), town);
    EXPECT_TRUE(d->RadioN->isChecked());
    EXPECT_TRUE(d->RadioE->isChecked()); // a town of the first region lies east of Greenwich
    EXPECT_TRUE(d->RadioButton1->isChecked());
    d->GreenEdit->IsValid();
    // The edit holds the zone without its sign. It can be looked up directly here because the east
    // button is checked.
    EXPECT_EQ(d->ComboBox1->currentIndex(), ZoneRowOf(d->GreenEdit->Value()));
}

TEST_F(ChartDataDialogTest, TheInstallFillsTheHook)
{
    // The hook is global, so it is emptied first; otherwise an earlier install could make this
    // pass. It is emptied again at the end for the same reason.
    ChartDataEditor() = nullptr;
    InstallChartDataServices();
    EXPECT_TRUE(static_cast<bool>(ChartDataEditor()));
    ChartDataEditor() = nullptr;
}

} // namespace
