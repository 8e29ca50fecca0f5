// The calendar exchange file: exactly its three records, the option keys in order, old records
// dropped, and no temporary file left; the calendar program is not available here.
#include "app/calendarfile/calendar_file.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/time_zone.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

// A zone with two periods, offset -5 from 4 November 2007 and -4 from 9 March 2008, so that the
// round trip has more than one period to keep.
qv::T_TZ NewYork()
{
    qv::T_TZ zone;
    zone.Name = "NewYork";
    zone.Periods.push_back(qv::MakeZonePeriod(-5, 2007, 11, 4, 2));
    zone.Periods.push_back(qv::MakeZonePeriod(-4, 2008, 3, 9, 2));
    return zone;
}

TEST(CalendarExchangeFile, HoldsExactlyTheThreeRecords)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "my.qv_ics").string();
    // An old file with other records.
    qv::TMultiFile old;
    // One record the writer does not know and one it writes itself, with old content: neither may
    // survive, so the file must be replaced, not merged.
    old.AddRecord("OLD:ONE", {"a"});
    old.AddRecord("CALENDAR:DATES", {"stale"});
    old.SaveToFile(file);
    // Taken after the old file is saved, so my.qv_ics is already in the listing and any further
    // file left by the write shows up as a difference.
    const auto homeBefore = testsupport::Listing(home.Folder());

    const std::vector<std::string> lines{"  36000.123456789012345\x01Mars enters Aries",
                                         "  36001.000000000000000\x01Full Moon"};
    qv::WriteCalendarExchangeFile(file, lines, NewYork(), "", "Arial@OrvuFont", "ZUR_DD", "Date@Event@", -5.0,
                                  40.7128, -74.006, "Line\r\nbreak");

    const qv::TMultiFile read(file);
    // Comparing the whole index checks the order of the records and the absence of OLD:ONE at
    // once.
    EXPECT_EQ(read.Index, (std::vector<std::string>{"CALENDAR:TZ", "CALENDAR:TABLE", "CALENDAR:DATES"}));
    EXPECT_EQ(*read.RecordLines("CALENDAR:DATES"), lines);
    qv::T_TZ zone;
    // The zone is read back through its own loader, so the record's text must be in the form
    // LoadFromLines takes.
    zone.LoadFromLines(*read.RecordLines("CALENDAR:TZ"));
    EXPECT_EQ(zone.Name, "NewYork");
    EXPECT_EQ(zone.Periods.size(), 2u);

    // The record's lines are joined into one text again, because the table is itself an ini file
    // and is parsed from memory.
    std::string table;
    for (const std::string& line : *read.RecordLines("CALENDAR:TABLE"))
        table += line + "\n";
    const qv::TSpecIniFile ini(platform::IniFile::InMemory{}, table);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"OPTION"}));
    EXPECT_EQ(ini.ReadSection("OPTION"),
              (std::vector<std::string>{"INSTRUMENT", "TABLE", "NAME", "HEADERS", "DGREEN", "LAT", "LONG",
                                        "CALENDAR_NAME"}));
    EXPECT_EQ(ini.ReadString("OPTION", "TABLE", ""), "Arial@OrvuFont");
    EXPECT_EQ(ini.ReadString("OPTION", "HEADERS", ""), "Date@Event@");
    // Numbers are written with ten decimals, so -5.0 becomes -5.0000000000.
    EXPECT_EQ(ini.ReadString("OPTION", "DGREEN", ""), "-5.0000000000");
    EXPECT_EQ(ini.ReadString("OPTION", "LAT", ""), "40.7128000000");
    EXPECT_EQ(ini.ReadString("OPTION", "LONG", ""), "-74.0060000000");
    // The carriage return and the line feed each become a blank, hence two; a raw break would
    // split the value over two ini lines. The default "x" keeps a missing key from passing.
    EXPECT_EQ(ini.ReadString("OPTION", "CALENDAR_NAME", "x"), "Line  break");

    EXPECT_EQ(testsupport::Listing(home.Folder()), homeBefore);
}

TEST(CalendarExchangeFile, NoEntriesGiveAnEmptyDatesRecord)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "empty.qv_ics").string();
    qv::WriteCalendarExchangeFile(file, {}, NewYork(), "", "Arial@OrvuFont", "PHENOMENA", "Date@Event", 0, 0,
                                  0, "Phenomena");
    const qv::TMultiFile read(file);
    // An assertion that ends the test, since the lookups below are dereferenced and need the
    // records to be there.
    ASSERT_EQ(read.Index.size(), 3u);
    EXPECT_TRUE(read.RecordLines("CALENDAR:DATES")->empty());
    EXPECT_FALSE(read.RecordLines("CALENDAR:TABLE")->empty());
}

TEST(CalendarExchangeFile, TheCalendarProgramIsNotAvailable)
{
    testsupport::OwnProgramFolder home;
    std::string message;
    // The name contains a blank and the file is not created; the call still returns false with the
    // fixed message.
    EXPECT_FALSE(qv::StartCalendarProgram((home.Folder() / "a b.qv_ics").string(), message));
    EXPECT_EQ(message, qv::CalendarNotAvailableMessage);
}

} // namespace
