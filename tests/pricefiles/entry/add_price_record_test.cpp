// The "Add Price Record" engine: the typed line, adding and deleting bars, the last-bars list and the
// ".ASC" writer.
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "entry_fixture.hpp"
#include "pricefiles/entry/add_price_record.hpp"
#include "prices/files/text_price_file.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using namespace entrytest;
using qv::TAddRecordResult;

// Members are initialized before the constructor body runs, so the guards are in place before the
// three settings become 0. A test keeps one of these as a local for its whole length, which makes
// the expected date texts independent of the settings it started with.
struct DayFirstDates
{
    testsupport::SettingGuard<std::uint8_t> order{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm{qv::TextOptions().AmPmDisplay};
    testsupport::SettingGuard<double> exchange{qv::DefaultExchangeOffset};
    DayFirstDates()
    {
        qv::TextOptions().DateOrder = 0, qv::TextOptions().AmPmDisplay = 0, qv::DefaultExchangeOffset = 0;
    }
};

// Bars from 5 January 2004 16:00 (universal time, zone offset 0), Period days apart.
std::unique_ptr<qv::TTime_Set> Bars(double PeriodDays, std::initializer_list<std::array<double, 6>> Values,
                                    std::int32_t Capacity = 1'000'000)
{
    // Times and periods are counted in Julian centuries, hence the factor OneDayJC. A period of
    // 1.0 / 24 gives hourly bars: 16:00, 17:00, 18:00.
    auto s = std::make_unique<qv::TTime_Set>(Capacity, PeriodDays * qv::OneDayJC);
    s->OwnTimeZone.Periods.clear();
    s->DefaultOffset = 0;
    s->SlotNames = {"Open", "High", "Low", "Close", "Volume", "OpenInt"};
    double t = qv::JulianCenturies1900(2004, 1, 5, 16);
    for (const auto& v : Values) {
        auto* b = s->NewBar();
        b->Time = t;
        // The fill covers the slots beyond the six given; the copy then overwrites the first six.
        b->Values.fill(E);
        std::copy(v.begin(), v.end(), b->Values.begin());
        t += PeriodDays * qv::OneDayJC;
    }
    // The bars were written straight into the series, so bounds and ranges are computed here,
    // after the last one. The number formats depend on the ranges.
    s->CalcTimeBounds();
    s->CalcRanges();
    return s;
}

std::string Pad(const std::string& Text, std::size_t Width)
{
    // The comparison comes first because the sizes are unsigned: for a text longer than Width the
    // subtraction would wrap round to a huge count. "1234.50" at width 12 gets five blanks; a
    // longer text comes back unchanged.
    return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
}

TEST(AscWriter, LinesKeepTheSlotFormatsAndEmptySlots)
{
    const DayFirstDates dates;
    {
        // Just one of the two bars has a volume, so the volume's range is 0 and its format shows
        // five decimals.
        auto s = Bars(1, {{1234.5, 1250, 1200, 1240, 5000, 300}, {1240, 1260, 1230.25, 1255, E, 310}});
        const auto lines = qv::AscFileLines(*s);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "05.01.2004 " + Pad("1234.50", 12) + " " + Pad("1250.00", 12) + " " +
                                Pad("1200.00", 12) + " " + Pad("1240.00", 12) + " " + "5000.00000" + " " +
                                Pad("300.00", 12))
            << "a daily series writes the date alone, each value as a blank and its format's width (the "
               "volume's"
               " range is below 0.1)";
        // No placeholder marks the missing volume: 310.00 follows 1255.00 directly and stands
        // where the first line has its volume.
        EXPECT_EQ(lines[1], "06.01.2004 " + Pad("1240.00", 12) + " " + Pad("1260.00", 12) + " " +
                                Pad("1230.25", 12) + " " + Pad("1255.00", 12) + " " + Pad("310.00", 12))
            << "an empty volume beside an open interest gives five values";
    }
    {
        auto s = Bars(0.9, {{1, 2, 0.5, 1.5, E, E}});
        const auto lines = qv::AscFileLines(*s);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, 17), "05.01.2004  16:00") << "a period of 0.9 day writes the time";
        // The date has two points and the four prices one each, which makes six; the time is
        // written with a colon. A written empty slot would add to the count.
        EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '.'), 6) << "date and four prices only";
    }
}

TEST(AscWriter, ValuesReadBackExactlyWithPointsOnly)
{
    testsupport::SettingGuard<std::uint8_t> comma{qv::TextOptions().DecimalComma};
    // The decimal comma is switched on to show that the writer ignores it.
    qv::TextOptions().DecimalComma = 1;
    struct Case
    {
        const char* format;
        double value;
        std::string expected;
    };
    // The format sets the least number of decimals, and more are written when the value would not
    // read back exactly. 1234.5 fits two decimals, 1234.5678 needs four and still fills up to
    // width 12. 0.1 + 0.2 needs seventeen decimals and outgrows its width of 8, so it gets no
    // blanks; 9999999999.50 has 13 characters and outgrows 12 in the same way.
    const Case cases[] = {
        {"%12.2f", 1234.5, Pad("1234.50", 12)},      {"%12.2f", 1234.5678, Pad("1234.5678", 12)},
        {"%8.4f", 0.1 + 0.2, "0.30000000000000004"}, {"%8.5f", -0.012, "-0.01200"},
        {"%12.2f", 1e10 - 0.5, "9999999999.50"},
    };
    for (const Case& c : cases) {
        const std::string text = qv::AscValueText(c.format, c.value);
        EXPECT_EQ(text, c.expected) << c.format << " " << c.value;
        EXPECT_EQ(text.find(','), std::string::npos);
        EXPECT_EQ(std::stod(text), c.value) << text;
    }
}

TEST(AscWriter, SavesUnderAscAndReadsBackTheSameBars)
{
    const DayFirstDates dates;
    // An extension is replaced, a missing one is added.
    EXPECT_EQ(qv::AscFileName("/tmp/dir/x.txt"), "/tmp/dir/x.ASC");
    EXPECT_EQ(qv::AscFileName("/tmp/dir/x"), "/tmp/dir/x.ASC");

    // The bars differ in what they leave empty: nothing, volume and open interest, open interest
    // alone. 1234.5678 and 0.1 + 0.2 need more decimals than a price normally shows, so rounding
    // in the writer would show up below.
    auto s = Bars(1.0 / 24, {{1234.5678, 1250, 1200, 1240.125, 5000, 300},
                             {1240, 1260, 1230.25, 1255, E, E},
                             {0.1 + 0.2, 1260, 1230, 1255, 7, E}});
    // The process number keeps test processes that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("qv_asc_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string written = qv::SaveAscFile(*s, (dir / "x.txt").string());
    EXPECT_EQ(written, (dir / "x.ASC").string());
    std::ifstream in(written, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    EXPECT_EQ(text.find("//"), std::string::npos) << "no header";
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Three line ends for three bars: one line each and nothing before them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    // The receiving series starts without bars but has the same period and zone offset, so the
    // written times mean the same moments in it.
    auto back = Bars(1.0 / 24, {});
    qv::TTextReadSettings settings;
    settings.Layout = {qv::EditDateLayout() == 8 ? 8 : 7, 3, 0, false};
    int lineCount = 0;
    std::string lastLine;
    ASSERT_EQ(qv::LoadTextLines(*back, written, nullptr, settings, lineCount, lastLine), qv::TextLoadDone);
    ASSERT_EQ(back->Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        // Times pass through a text with minutes and may differ by rounding: 1e-12 of a century is
        // about 3 milliseconds. Values must match to the last bit.
        EXPECT_NEAR(back->Bar(i)->Time, s->Bar(i)->Time, 1e-12);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(back->Bar(i)->Values[k], s->Bar(i)->Values[k]) << "bar " << i << " slot " << k;
    }
    std::filesystem::remove_all(dir);
}

TEST(AddRecord, TheTypedLine)
{
    struct Case
    {
        qv::TEditRow row;
        std::string line;
    };
    // Cells are the date, four prices, volume and open interest. An empty or "****" volume ends
    // the line, and the open interest 7 is dropped with it, since it would otherwise stand in the
    // volume's place. With volume "5,5" and open interest "****" the line ends after 5.5. The
    // blank before PM goes, so that the time stays one word.
    const Case cases[] = {
        {{"06.01.2004  16:00", "1,5", "2", "1", "1.5", "100", "7"}, "06.01.2004  16:00 1.5 2 1 1.5 100 7"},
        {{"06.01.2004  16:00", "1", "2", "1", "1", "****", "7"}, "06.01.2004  16:00 1 2 1 1"},
        {{"06.01.2004  16:00", "1", "2", "1", "1", "", "7"}, "06.01.2004  16:00 1 2 1 1"},
        {{"06.01.2004  16:00", "1", "2", "1", "1", "5,5", "****"}, "06.01.2004  16:00 1 2 1 1 5.5"},
        {{"06.01.2004  09:45 PM", "1", "2", "1", "1", "****", "****"}, "06.01.2004  09:45PM 1 2 1 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::EditRowLine(c.row), c.line);
    EXPECT_EQ(qv::StripAmPmSpace("9:45 am"), "9:45am");
    EXPECT_EQ(qv::StripAmPmSpace(" PM"), " PM") << "a mark at the start keeps its blank";
    EXPECT_EQ(qv::StripAmPmSpace("1 am 2 PM"), "1 am 2PM") << "the last mark";
    // Only the first comma changes.
    EXPECT_EQ(qv::DecimalCommaToPoint("1,5,6"), "1.5,6");
}

TEST(AddRecord, TMaxParserCapacityAndOrder)
{
    const DayFirstDates dates;
    auto s = Bars(1, {{10, 12, 9, 11, 100, 7}});
    // Slot 7 lies beyond the six price slots and plays an indicator, to show when adding a bar
    // clears it.
    s->SlotNames[7] = "RSI";
    s->Bar(1)->Values[7] = 50;
    // The proposed row is the last bar moved on by one period: 5 January 16:00 becomes 6 January
    // 16:00, with the old values as a start. Cell 0 is the date, so cell k shows slot k - 1: cell
    // 4 is the close, 11.
    qv::TEditRow row = qv::DefaultEditRow(*s);
    double next = 0;
    ASSERT_TRUE(qv::TypedMoment(*s, qv::EditRowLine(row), 8, 3, 0, next));
    EXPECT_NEAR(next, qv::JulianCenturies1900(2004, 1, 6, 16), 1e-12);
    // The limit is set to exactly the moment the row will give, which must be refused: a bar has
    // to lie before TMax.
    qv::TAddPriceHistory history{*s, 0, next};

    EXPECT_EQ(row[0], "06.01.2004  16:00");
    EXPECT_EQ(row[4], qv::SlotValueText(s->SlotFormat(3), 11));
    EXPECT_EQ(row[5], qv::SlotValueText(s->SlotFormat(4), 100));
    EXPECT_EQ(qv::AddTypedRecord(history, row, 0), TAddRecordResult::BeyondTMax) << "a moment equal to TMax";
    EXPECT_EQ(qv::AddRecordMessage(TAddRecordResult::BeyondTMax),
              "You should expand time span (\"TMax\"-button) !");

    qv::TEditRow bad = row;
    bad[2] = "x";
    // Two centuries after 1900 is far beyond 2004 (about 1.04), so the limit plays no part in the
    // next refusals.
    history.TMax = 2;
    EXPECT_EQ(qv::AddTypedRecord(history, {"99.99.2004  16:00", "1", "1", "1", "1", "", ""}, 0),
              TAddRecordResult::NotRead);
    EXPECT_EQ(qv::AddRecordMessage(TAddRecordResult::NotRead), "Error in data string !");
    EXPECT_EQ(qv::AddTypedRecord(history, bad, 0), TAddRecordResult::NotRead) << "a price that is no number";
    EXPECT_EQ(qv::AddTypedRecord(history, {"04.01.2004  16:00", "1", "1", "1", "1", "", ""}, 0),
              TAddRecordResult::BeforeLastBar);
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(s->SlotNames[7], "RSI") << "a refused bar leaves the indicators";

    // The smallest double above the bar's moment: the tightest limit that still lets it in.
    history.TMax = std::nextafter(next, 2.0);
    row[4] = "11,5";
    ASSERT_EQ(qv::AddTypedRecord(history, row, 0), TAddRecordResult::Added) << "just below TMax";
    ASSERT_EQ(s->Count(), 2);
    // Exact equality is right here, as both moments come from the same typed text.
    EXPECT_EQ(s->Bar(2)->Time, next);
    EXPECT_EQ(s->Bar(2)->Close(), 11.5);
    EXPECT_EQ(s->Bar(2)->Values[4], 100);
    EXPECT_EQ(s->Bar(2)->Values[5], 7);
    EXPECT_TRUE(s->SlotNames[7].empty()) << "an added bar empties the indicator slots";
    EXPECT_EQ(s->LastTime, next);
    EXPECT_EQ(qv::NextBarDateText(*s), "07.01.2004  16:00");

    testsupport::SettingGuard<std::int32_t> capacity{qv::BarCapacity};
    // Capacity 2 with two bars in place: the third is refused and the count stays.
    auto full = Bars(1, {{1, 1, 1, 1, E, E}, {1, 1, 1, 1, E, E}}, 2);
    qv::TAddPriceHistory fullHistory{*full, 0, 2};
    EXPECT_EQ(qv::AddTypedRecord(fullHistory, qv::DefaultEditRow(*full), 0), TAddRecordResult::RangeError);
    EXPECT_EQ(full->Count(), 2);
}

TEST(AddRecord, TwelveHourTimesAndZoneOffset)
{
    const DayFirstDates dates;
    qv::TextOptions().AmPmDisplay = 1;
    auto s = Bars(1.0 / 24, {{10, 12, 9, 11, E, E}});
    // Both the series' own offset and the program's default are set to -5, so that the shown and
    // the typed time use the same zone.
    s->DefaultOffset = -5;
    qv::DefaultExchangeOffset = -5;
    qv::TAddPriceHistory history{*s, 0, 2};
    qv::TEditRow row = qv::DefaultEditRow(*s);
    EXPECT_EQ(row[0], "05.01.2004  12:00 PM") << "17:00 universal, 12:00 local";
    row[0] = "05.01.2004  09:45 PM";
    ASSERT_EQ(qv::AddTypedRecord(history, row, 0), TAddRecordResult::Added);
    // 21:45 plus five hours is 26:45, so the bar falls on the next day at 2.75 hours.
    EXPECT_NEAR(s->Bar(2)->Time, qv::JulianCenturies1900(2004, 1, 6, 2.75), 1e-12)
        << "21:45 local is 02:45 GMT";
}

TEST(LastBars, RowsAndDeletion)
{
    const DayFirstDates dates;
    auto s = Bars(1, {});
    for (int i = 1; i <= 20; ++i) {
        auto* b = s->NewBar();
        b->Time = qv::JulianCenturies1900(2004, 1, 5, 16) + i * qv::OneDayJC;
        b->Values.fill(E);
        // Each close equals the bar's first number, so after a deletion the closes tell which bar
        // went.
        b->Values[3] = i;
    }
    s->CalcRanges();
    const auto formats = qv::BarGridFormats(*s);
    EXPECT_EQ(qv::ShownBarCount(*s, 15), 15);
    EXPECT_EQ(qv::ShownBarCount(*s, 200), 20) << "Show last above the count lists every bar";
    // With 15 of 20 bars shown, row r holds bar 20 - 15 + r: row 1 is bar 6, row 15 is bar 20.
    EXPECT_EQ(qv::LastBarsRow(*s, formats, 15, 1)[4], qv::SlotValueText(formats[3], 6))
        << "row 1 shows bar Count - 14";
    EXPECT_EQ(qv::LastBarsRow(*s, formats, 15, 0)[0], "Date");
    EXPECT_EQ(qv::LastBarsRow(*s, formats, 15, 0)[4], "Close");

    // The 16 rows include the heading, so 15 of them hold bars.
    EXPECT_EQ(qv::GridRowBar(20, 16, 0), 0) << "the heading row";
    EXPECT_FALSE(qv::DeleteGridRowBar(*s, 16, 0));
    ASSERT_TRUE(qv::DeleteGridRowBar(*s, 16, 1));
    ASSERT_EQ(s->Count(), 19);
    EXPECT_EQ(s->Bar(6)->Close(), 7) << "bar 6 (Count - 14) went";
    EXPECT_EQ(s->Bar(5)->Close(), 5);
    // 19 bars are left and row 15 is bar 19, whose close is 20. Once it is gone the last close is
    // 19.
    ASSERT_TRUE(qv::DeleteGridRowBar(*s, 16, 15));
    EXPECT_EQ(s->Bar(s->Count())->Close(), 19) << "the last row is the last bar";

    auto empty = Bars(1, {});
    EXPECT_EQ(qv::ShownBarCount(*empty, 15), 0) << "the header row alone";
    EXPECT_EQ(qv::LastBarsRow(*empty, formats, 15, 1)[0], "");
    EXPECT_EQ(qv::FrameLabels({*empty, 0, qv::JulianCenturies1900(2005, 1, 1, 0)}).To,
              "to 01.01.2005  00:00");
    // Two deletions from 20 leave 18.
    EXPECT_EQ(qv::FrameLabels({*s, 0, 1}).Count, "18  Records");
}

} // namespace

namespace {

// Puts the text on disk for as long as the object lives. The name depends on the process number
// alone, so two of these alive at once in one process would share a file.
struct TempFile
{
    std::filesystem::path path;
    explicit TempFile(const std::string& Text)
        : path(std::filesystem::temp_directory_path() / ("qv_import_" + std::to_string(getpid()) + ".txt"))
    {
        // The unnamed stream closes at the end of the statement, so the text is complete before a
        // reader opens the file. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << Text;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

TEST(AsciiImport, AppendsUpToTMaxWithTheChosenDecimalMark)
{
    const DayFirstDates dates;
    testsupport::SettingGuard<std::uint8_t> comma{qv::TextOptions().DecimalComma};
    qv::TextOptions().DecimalComma = 0;
    auto s = Bars(1, {{10, 12, 9, 11, 100, 7}});
    s->SlotNames[7] = "RSI";
    // The limit is midnight at the start of 8 January: the lines of the 6th and 7th fall before
    // it, the line of the 9th after it. Leaving that one out is no error, so the code is still
    // TextLoadDone.
    qv::TAddPriceHistory history{*s, 0, qv::JulianCenturies1900(2004, 1, 8, 0)};
    const TempFile file("06.01.2004 11,5 12,5 10,5 12 300\r\n07.01.2004 12 13 11 12,25 400\r\n"
                        "09.01.2004 12 13 11 13 500\r\n");
    qv::TAsciiImport import;
    import.FileName = file.path.string();
    import.DateLayout = 8;
    import.ExcludeWeekend = false;
    import.DecimalComma = true;
    const qv::TAsciiImportResult result = qv::ImportAsciiFile(history, import);
    EXPECT_EQ(result.Code, qv::TextLoadDone);
    EXPECT_EQ(result.Message, "");
    EXPECT_EQ(qv::TextOptions().DecimalComma, 0) << "the program's mark is put back";
    ASSERT_EQ(s->Count(), 3) << "the bar beyond TMax stays out";
    // The file's "11,5" reads as 11.5 although the program's own setting is the point: the
    // import's choice counts while it reads.
    EXPECT_EQ(s->Bar(2)->Open(), 11.5);
    EXPECT_EQ(s->Bar(3)->Close(), 12.25);
    EXPECT_EQ(s->Bar(3)->Values[4], 400);
    EXPECT_TRUE(s->SlotNames[7].empty()) << "indicator slots emptied";
    EXPECT_EQ(s->LastTime, s->Bar(3)->Time);
}

TEST(AsciiImport, TheReadersMessages)
{
    const DayFirstDates dates;
    auto s = Bars(1, {{10, 12, 9, 11, 100, 7}});
    qv::TAddPriceHistory history{*s, 0, 2};
    qv::TAsciiImport import;
    import.DateLayout = 8;
    import.ExcludeWeekend = false;

    import.FileName = "/nonexistent/qv_missing.txt";
    EXPECT_EQ(qv::ImportAsciiFile(history, import).Message, "File /nonexistent/qv_missing.txt not found");

    // The second line has a letter for its opening price. The message quotes that line and gives
    // its number, counted from 1.
    const TempFile file(
        "06.01.2004 1 2 1 1\r\n07.01.2004 x 2 1 1\r\n08.01.2004 1 2 1 1\r\n09.01.2004 1 2 1 1\r\n");
    import.FileName = file.path.string();
    const qv::TAsciiImportResult bad = qv::ImportAsciiFile(history, import);
    EXPECT_EQ(bad.Code, qv::TextLoadBadLine);
    EXPECT_EQ(bad.Message, "Format error\r\nstring \"07.01.2004 x 2 1 1\" line 2");
}

} // namespace
