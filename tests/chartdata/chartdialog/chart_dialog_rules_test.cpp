// The chart data dialog's rules without the dialog: zones, names, notes, contact block, mail link,
// the outside atlas program's link file and the fields.
#include "chartdata/chartdialog/asc_link.hpp"
#include "chartdata/chartdialog/chart_dialog_names.hpp"
#include "chartdata/chartdialog/chart_fields.hpp"
#include "chartdata/chartdialog/contact_text.hpp"
#include "chartdata/chartdialog/zone_table.hpp"
#include "core/binary/little_endian.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;

// Zones are written as hours.minutes, so 5.30 means five and a half hours and not 5.3. The values
// 5.45 and 100 both give row 0, which makes 0 the answer for a zone without a row of its own; a
// caller cannot tell a miss from the number alone.
TEST(ChartDialogZones, TheFirstExactRowIsChosen)
{
    EXPECT_EQ(ZoneRowOf(-5.0), 15);
    EXPECT_STREQ(ChartZoneTable[15].Text, "EST");
    EXPECT_EQ(ZoneRowOf(5.45), 0);
    EXPECT_EQ(ZoneRowOf(5.30), 7);
    EXPECT_EQ(ZoneRowOf(100), 0);
    EXPECT_EQ(ZoneRowOf(-10.30), 21);
}

TEST(ChartDialogNames, CaptionsNotesAndHeaders)
{
    EXPECT_EQ(CaptionToToken("Natal Chart"), "Natal_Chart");
    EXPECT_EQ(CaptionToToken(""), "Data");
    EXPECT_EQ(NotesFileName("A/B", 1990, 3, 15), "A$RegSl$B@1990_3_15.NTS");
    // The dollar is itself escaped, yet the dollars of the tokens put in are left alone. Replacing
    // one character after another over the whole text would have to take "$" first, or "$Rtyh$"
    // would be escaped a second time.
    EXPECT_EQ(EscapeFileName("\"#$%*/:?\\x"), "$Rtyh$$Perc$$Dol$$Prc$$TTYY$$RegSl$$DblPt$$Qst$$BkSl$x");
    // Each slash grows to the seven characters of "$RegSl$", so 300 of them make 2100. The limit
    // of 255 is applied after escaping and leaves room for the extension, which starts at 251.
    const std::string longName = NotesFileName(std::string(300, '/'), -44, 1, 2);
    EXPECT_EQ(longName.size(), 255u);
    EXPECT_EQ(longName.substr(251), ".NTS");
    // Outer spaces go, inner ones stay. The ampersand must not be escaped after the others, or
    // "&lt;" would turn into "&amp;lt;".
    EXPECT_EQ(HeadersLines({"  A & <b> \"c\"  "}),
              std::vector<std::string>{"<option>A &amp; &lt;b&gt; &quot;c&quot;</option>"});
}

TEST(ChartDialogContact, MemoLinesAndAddressMapToTheBlock)
{
    TContactBlock block;
    // Every memo line is closed by a carriage return, the last one too; the way back makes no
    // empty line out of that final return.
    ControlsToContactBlock({"a", "b"}, "street", block);
    EXPECT_EQ(block.EMail, "a\rb\r");
    std::vector<std::string> lines;
    std::string address;
    ContactBlockToControls(block, lines, address);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(address, "street");

    // With their returns the lines come to 61 + 21 = 82 characters and are cut to 69, which falls
    // inside the second line.
    ControlsToContactBlock({std::string(60, 'm'), std::string(20, 'n')}, std::string(80, 's'), block);
    EXPECT_EQ(block.EMail.size(), 69u);
    EXPECT_EQ(block.Address.size(), 70u);
    // Empty lines at both ends are dropped, and the output vector is replaced: "a" and "b" from
    // the earlier call are gone.
    block.EMail = "\r\rx\r\r";
    ContactBlockToControls(block, lines, address);
    EXPECT_EQ(lines, std::vector<std::string>{"x"});
}

TEST(ChartDialogContact, TheMailLinkHoldsOneAddressAndNoStoredFields)
{
    EXPECT_EQ(ReplaceCharText("a b  c", " ", "%20"), "a%20b%20%20c");
    EXPECT_EQ(MailLink("john@example.com\rsecond@x.y\r", "", "15.03.2026 10:00"),
              "mailto:john@example.com?subject=&body=15.03.2026%2010%3A00");
    // Encoding "?" and "&" keeps the stored address from adding header fields to the link; its "@"
    // stays as it is. Spaces and control characters are removed from the address instead of
    // encoded.
    EXPECT_EQ(MailLink("a@b.c?cc=evil@x.y&bcc=z#f", "s&t", "x?y#z"),
              "mailto:a@b.c%3Fcc%3Devil@x.y%26bcc%3Dz%23f?subject=s%26t&body=x%3Fy%23z");
    EXPECT_EQ(MailLink("a @b.c\x01", "", ""), "mailto:a@b.c?subject=&body=");
}

TEST(ChartDialogAscLink, TheLinkFileIsCheckedBeforeUse)
{
    TAscLink link{"New York", -5, 40.4251, -73.5957};
    const auto bytes = WriteAscLink(link);
    ASSERT_EQ(bytes.size(), AscLinkSize);
    const auto back = ReadAscLink(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Place, "New York");
    EXPECT_EQ(back->Longitude, -73.5957);

    auto longName = bytes;
    // Byte 0 is the length of the place name, whose text has the 100 bytes up to the first number
    // at 101, so a length of 101 would run into it.
    longName[0] = 101;
    EXPECT_FALSE(ReadAscLink(longName));
    EXPECT_FALSE(ReadAscLink(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 124)));
    // The three doubles start at 101, 109 and 117, eight bytes apart: zone, latitude and
    // longitude. NaN compares false with any bound, so a check that only asks for "too small or
    // too large" would let it through.
    const std::pair<std::size_t, double> bad[] = {{101, 14.5},
                                                  {109, 90.01},
                                                  {117, -180.5},
                                                  {109, std::numeric_limits<double>::quiet_NaN()},
                                                  {117, std::numeric_limits<double>::infinity()}};
    for (const auto& [at, value] : bad) {
        auto b = bytes;
        PutDoubleLE(value, &b[at]);
        EXPECT_FALSE(ReadAscLink(b)) << at << " " << value;
    }
    // Degrees.minutes become decimal degrees here: 40.30 is 40 degrees 30 minutes, hence 40.5000.
    // The space in the place name becomes "@".
    EXPECT_EQ(AscArguments(15, 3, 1990, "Natal", 40.30, -73.30, "New York"),
              (std::vector<std::string>{"15", "3", "1990", "Natal", "40.5000", "-73.5000", "New@York"}));
}

TEST(ChartDialogFields, ChartsAndRecordsMapToTheFieldsAndBack)
{
    TChartRecord chart;
    chart.ChartName = "Anna";
    chart.Year = 1990;
    chart.Month = 3;
    chart.Day = 15;
    chart.Time = 0.30;
    chart.Zone = -5;
    chart.Latitude = 0;
    chart.Longitude = -73.59;
    chart.Sex = 1;
    chart.Relation = 3;
    TChartDataFields f;
    ChartToFields(chart, true, f);
    // Half past midnight is 0.30 in the chart and 12.30 AM on the twelve-hour clock.
    EXPECT_DOUBLE_EQ(f.Time, 12.30);
    EXPECT_FALSE(f.PM);
    EXPECT_EQ(f.ZoneRow, 15);
    EXPECT_FALSE(f.ZoneEast);
    EXPECT_DOUBLE_EQ(f.Zone, 5);
    EXPECT_FALSE(f.North); // a latitude of 0 shows "S"
    EXPECT_FALSE(f.East);

    TChartRecord back;
    FieldsToChart(f, true, false, back);
    // Plain 12.30 - 12 leaves about 0.3000000000000007, which is further off than the four units
    // in the last place that EXPECT_DOUBLE_EQ accepts, so the way back has to round.
    EXPECT_DOUBLE_EQ(back.Time, 0.30);
    EXPECT_DOUBLE_EQ(back.Zone, -5);
    EXPECT_DOUBLE_EQ(back.Longitude, -73.59);
    EXPECT_EQ(back.Latitude, 0);
    EXPECT_EQ(back.Sex, 0); // without the person panel they are not written
    FieldsToChart(f, true, true, back);
    EXPECT_EQ(back.Sex, 1);
    EXPECT_EQ(back.Relation, 3);

    f.Name = std::string(300, 'n');
    f.Place = std::string(90, 'p');
    FieldsToChart(f, false, false, back);
    EXPECT_EQ(back.ChartName.size(), 255u);
    EXPECT_EQ(back.PlaceName.size(), 78u);
    const TChartBaseRecord r = FieldsToRecord(f, false);
    EXPECT_EQ(r.Name.size(), 100u);
    EXPECT_EQ(r.ListFlag, 0);

    TChartDataFields g;
    g.Sex = 1;
    RecordToFields(r, false, g);
    // Without the person panel the fields keep what they held, here the 1 set before the call.
    EXPECT_EQ(g.Sex, 1);
    EXPECT_EQ(g.Place.size(), 78u);
}

TEST(ChartDialogFields, YearSpinFindAndDeleteRows)
{
    EXPECT_EQ(SpinYear(3998, 1), 3999);
    EXPECT_EQ(SpinYear(3999, 1), 3999);
    EXPECT_EQ(SpinYear(-4498, -1), -4499);
    EXPECT_EQ(SpinYear(-4499, -1), -4499);
    const std::vector<std::string> names = {"Mary", "john", "John Smith", "Ärger"};
    EXPECT_EQ(FindRowByPrefix(names, "JO"), 1);
    // An empty prefix finds nothing, although every name would match it. Otherwise the first match
    // wins, whatever the case of its letters.
    EXPECT_EQ(FindRowByPrefix(names, ""), -1);
    EXPECT_EQ(FindRowByPrefix(names, "x"), -1);
    // The current row comes first and is not repeated when the selection holds it too.
    EXPECT_EQ(RowsToDelete(2, {0, 2, 4}), (std::vector<int>{2, 0, 4}));
    EXPECT_EQ(RowsToDelete(-1, {}), std::vector<int>{});
    EXPECT_EQ(DeleteChartsQuestion(3), "Do you want delete 3 charts");
}

} // namespace
