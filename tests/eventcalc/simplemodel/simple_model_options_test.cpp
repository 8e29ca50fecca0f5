/*
 * Checks that a simple model's options, natal chart, events and equation survive being written as
 * text and read back. The writers return one string and the readers fill objects passed by
 * reference, so what the text does not supply shows up as the object's earlier value. The tests
 * use this both ways: fresh objects prove that a value came from the text, filled ones that
 * damaged text leaves them alone.
 */
#include "core/settings/settings_file.hpp"
#include "eventcalc/simplemodel/simple_model_options.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/lists/events_list.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

SimpleModelOptions SomeOptions()
{
    SimpleModelOptions o;
    o.LineColor = 0x00A300;
    o.PanelColor = 0x102030;
    o.Style = 1;
    // The two flags differ, as do the two colors, so a reader that swapped either pair would fail
    // the round trip.
    o.Marks = true;
    o.SeparatePanel = false;
    o.Caption = "Venus^Cycles";
    o.PanelHeight = 180;
    return o;
}

TChartRecord SomeNatal()
{
    TChartRecord c;
    c.Year = 1987;
    c.Month = 10;
    c.Day = 19;
    c.Time = 9.3015;
    c.Zone = -5.0;
    c.Latitude = 40.4251;
    c.Longitude = -74.0023;
    c.ChartName = "Crash";
    return c;
}

TEST(SimpleModelOptionsFile, TheOptionsAndTheNatalChartRoundTrip)
{
    const std::string text = SimpleModelOptionsText(SomeOptions(), SomeNatal());
    SimpleModelOptions o;
    TChartRecord c;
    ReadSimpleModelOptionsText(text, o, c);
    EXPECT_EQ(o.LineColor, 0x00A300u);
    EXPECT_EQ(o.PanelColor, 0x102030u);
    EXPECT_EQ(o.Style, 1);
    EXPECT_TRUE(o.Marks);
    EXPECT_FALSE(o.SeparatePanel);
    EXPECT_EQ(o.Caption, "Venus^Cycles");
    EXPECT_EQ(o.PanelHeight, 180);
    EXPECT_EQ(c.Year, 1987);
    EXPECT_EQ(c.Month, 10);
    EXPECT_EQ(c.Day, 19);
    EXPECT_DOUBLE_EQ(c.Time, 9.3015);
    EXPECT_DOUBLE_EQ(c.Zone, -5.0);
    EXPECT_DOUBLE_EQ(c.Latitude, 40.4251);
    EXPECT_DOUBLE_EQ(c.Longitude, -74.0023);
    EXPECT_EQ(c.ChartName, "Crash");
    // Doubles in the settings files' form.
    EXPECT_NE(text.find("N4=9.3015000000"), std::string::npos);
}

TEST(SimpleModelOptionsFile, ACaptionWithALineBreakIsStoredWithABlank)
{
    SimpleModelOptions o = SomeOptions();
    // Carriage return and line feed are replaced one by one: "\r\n" becomes two blanks, the lone
    // "\n" in the chart name one. A break left in place would end the value early, as each key has
    // one line.
    o.Caption = "two\r\nlines";
    TChartRecord c = SomeNatal();
    c.ChartName = "a\nb";
    const std::string text = SimpleModelOptionsText(o, c);
    SimpleModelOptions back;
    TChartRecord chart;
    ReadSimpleModelOptionsText(text, back, chart);
    EXPECT_EQ(back.Caption, "two  lines");
    EXPECT_EQ(chart.ChartName, "a b");
    EXPECT_EQ(back.PanelHeight, 180); // no key was made by the line break
}

TEST(SimpleModelOptionsFile, ADamagedFileKeepsTheValuesItCannotGive)
{
    const SimpleModelOptions before = SomeOptions();
    const TChartRecord natal = SomeNatal();
    const struct
    {
        const char* Name;
        // A std::string and not a char pointer, because the binary sample has a zero byte as its
        // third character; its length of 6 is given explicitly so that the text does not end
        // there.
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x01\xff\x00\x7f[\x02", 6)},
        {"not numbers", "[OPTIONS]\nC1=red\nC3=\nC7=1e\n[NATAL]\nN1=x\nN4=abc\n"},
        {"cut short", "[OPTIONS]\nC1="},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh copies, so a value overwritten by one damaged text cannot
        // affect the next case.
        SimpleModelOptions o = before;
        TChartRecord chart = natal;
        ReadSimpleModelOptionsText(c.Text, o, chart);
        EXPECT_EQ(o.LineColor, before.LineColor) << c.Name;
        EXPECT_EQ(o.Style, before.Style) << c.Name;
        EXPECT_EQ(o.Caption, before.Caption) << c.Name;
        EXPECT_EQ(o.PanelHeight, before.PanelHeight) << c.Name;
        EXPECT_EQ(chart.Year, natal.Year) << c.Name;
        EXPECT_DOUBLE_EQ(chart.Time, natal.Time) << c.Name;
    }
}

TEST(SimpleModelOptionsFile, TheEventsRecordRoundTripsTheEventsAndTheEquation)
{
    TEventsList list;
    list.UserName = "First^Second";
    list.AddEvent(gridtest::Ingress(SlotMars, 3), false);
    list.AddEvent(gridtest::NumericSeries(4, -2, 5.5), false);
    // The equation is not part of the list: it is passed in here and handed back through the
    // second argument of ZurTextRead. Its line break turns into two blanks, while the "^" in the
    // name is kept.
    const std::string text = list.ZurText("L1 AND\r\nL2");
    TEventsList back;
    std::string formula;
    back.ZurTextRead(text, formula);
    EXPECT_EQ(formula, "L1 AND  L2");
    EXPECT_EQ(back.UserName, "First^Second");
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Event(0)._Lag, 3);
    EXPECT_EQ(back.Event(0)._CM, 1);
    EXPECT_EQ(back.Event(1)._Lag, -2);
    EXPECT_DOUBLE_EQ(back.Event(1).NumericSeries.NEV3, 5.5);
    EXPECT_EQ(SimpleModelRecordName(0), "SIMPLE_ZUR_0");
    EXPECT_EQ(SimpleModelOptionsRecordName(12), "OPT_SIMPLE_ZUR_12");
}

} // namespace
