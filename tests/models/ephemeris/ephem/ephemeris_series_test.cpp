// The ephemeris series and its table: the span and step, the chart kind's positions per row, the
// empty cells, "Path", the break flag, the cell formats, the natal row and the retrograde mark.
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_values.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "models/ephemeris/ephem/ephemeris_table.hpp"
#include "models/ephemeris/ephem/ephemeris_workbook.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

// Slot numbers: the same index picks a body in the Transit set, in Value(row, slot) and in
// BodyGlyphs.
constexpr int Sun = 0, Moon = 1, Mercury = 2;

// The transits: a progression of one day a day, so the converted moment is the moment itself.
TScan Transits()
{
    TScan scan(1);
    // The section is held in memory and its name, K, must match the one passed to LoadFromIni.
    const TSpecIniFile ini(platform::IniFile::InMemory{},
                           "[K]\nName=Transits\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=1\nAdditionalI="
                           "0\nTransitCoordFrom=0\nCuspFromObj=-1\n");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a scan.
    EXPECT_TRUE(scan.LoadFromIni(ini, "K"));
    return scan;
}

class EphemerisSeriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both switches are cleared before the natal chart or a series is computed.
        ChartOptions.Use_Swiss_Ephem_Status = 0;
        ChartOptions.Swiss_Ephem_Loaded = false;
        natal_.Year = 1984, natal_.Month = 7, natal_.Day = 3, natal_.Time = 12.0;
        natal_.Zone = -5;
        natal_.Latitude = 40.4246, natal_.Longitude = -74.0022; // New York, D.MMSS
        // Every body is switched on, so that the natal row has values to show whatever transits a
        // test picks.
        natal_.BodyOn.fill(1);
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-made natal chart.
        ASSERT_TRUE(ChartCompute(natal_, 0, ProgramChartComputeOptions()));
        // The origin takes the natal chart's place and zone, and the next line replaces just the
        // date. The hour comes from TimeHours, 12.0 by default.
        settings_.Origin = ChartPlaceRecord(natal_);
        settings_.Origin.year = 2024, settings_.Origin.month = 4, settings_.Origin.day = 1;
    }

    // Reads settings_ at the moment of the call, so a test sets its lines, quantity and bodies
    // first. The scan is built anew for each series, and no state is carried from one to the next.
    // Success is expected here, so a test that wants a refusal calls ComputeEphemerisSeries
    // itself.
    TEphemerisSeries Compute(int Parts = 0)
    {
        TEphemerisSeries series;
        TScan kind = Transits();
        EXPECT_TRUE(
            ComputeEphemerisSeries(settings_, natal_, kind, ProgramChartComputeOptions(), series, {}, Parts));
        return series;
    }

    // Built with the fixture and therefore before SetUp writes to ChartOptions; a guard made after
    // those writes would hold the changed values.
    testsupport::SettingGuard<TChartOptions> options_{ChartOptions};
    TChartRecord natal_;
    TEphemerisSettings settings_;
};

TEST(EphemerisSettingsTest, DefaultsAndSpans)
{
    const TEphemerisSettings s;
    EXPECT_EQ(s.Lines, 500);
    // The index is checked through its name, so a change to the order of the step names shows up
    // here as well as a change of the default.
    EXPECT_EQ(EphemerisStepNames()[static_cast<std::size_t>(s.StepIndex)], "1 d");
    EXPECT_DOUBLE_EQ(s.TimeHours, 12.0);
    EXPECT_EQ(EphemerisQuantityNames()[static_cast<std::size_t>(s.QuantityIndex)], "Geo");
    EXPECT_EQ(s.FormatIndex, 1);
    EXPECT_EQ(s.Transit, MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
    EXPECT_EQ(s.Natal, MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 30}));

    TEphemerisSettings m = s;
    m.Origin.year = 2024, m.Origin.month = 4, m.Origin.day = 1, m.Origin.zone = -5;
    // TimeHours is 12.0, so a daily span starts half a day after the local date's own moment.
    const TEphemerisSpan daily = EphemerisSpanOf(m);
    EXPECT_NEAR(daily.T1, LocalDateToJC(m.Origin) + 0.5 * OneDayT, 1e-12);
    EXPECT_EQ(daily.DateCode, 4);

    // Below a day the time of day is ignored: 100 lines of a minute are 99 minutes from midnight.
    m.Lines = 100;
    m.StepIndex = 12;
    const TEphemerisSpan minutes = EphemerisSpanOf(m);
    EXPECT_EQ(EphemerisStepNames()[12], "1 min");
    EXPECT_EQ(minutes.DateCode, 1);
    EXPECT_NEAR(minutes.T1, LocalDateToJC(m.Origin), 1e-12);
    // T2 is the moment of the last row: 100 rows have 99 gaps. Dividing by OneDayT gives days, and
    // 1440 turns them into minutes.
    EXPECT_NEAR((minutes.T2 - minutes.T1) / OneDayT * 1440, 99, 1e-6);
    std::uint8_t code = 0;
    EXPECT_DOUBLE_EQ(EphemerisStepT(-1, code), OneDayT); // no selection: one day
}

TEST_F(EphemerisSeriesTest, GeoRowsAreTheChartKindsPositionsAndMercuryIsMarkedWhileRetrograde)
{
    settings_.Lines = 100;
    const TEphemerisSeries series = Compute();
    ASSERT_EQ(series.N, 100);
    // Row N lies at T2, so row N + 1 is one step past the span. The series holds values for that
    // extra row too, which is why row 101 is compared below.
    EXPECT_NEAR(series.RowMoment(series.N + 1) - series.T2, series.Step, 1e-12);

    TScan check = Transits();
    // The mask switches on the same ten slots as the default Transit set; the two lists must stay
    // alike for the exact comparison below.
    check.SetMask([&] {
        ChartFlagWords w{};
        for (int b : {0, 2, 3, 4, 5, 6, 7, 8, 9, 30})
            w[static_cast<std::size_t>(b)] = 1;
        return w;
    }());
    // First, inner and last rows, and 101 as the row after the hundredth.
    for (int row : {1, 10, 30, 101}) {
        check.ComputePositions(series.NatalChart, settings_.Origin, series.RowMoment(row), 0);
        for (int b = 0; b < EphemerisSlotCount; ++b) {
            // Slots outside the Transit set must hold EmptyValue, not a zero that could pass for 0
            // degrees.
            const double expected = settings_.Transit.test(static_cast<std::size_t>(b))
                                        ? PositionsValueHarmonic(check.Positions, 0, 1, b)
                                        : EmptyValue;
            // Compared without a tolerance: the series has to take its values from the same
            // calculation as the scan, unrounded.
            EXPECT_EQ(series.Value(row, b), expected) << "row " << row << " slot " << b;
        }
    }
    // Noon in New York: the first row is 1 April 2024 at 17:00 universal time.
    EXPECT_NEAR(series.T1, JulianCenturies1900(2024, 4, 1, 17.0), 1e-10);

    TEphemerisTable table;
    table.Layout(&series, 1, false, true);
    // Column 0 is the date and the default set has no Moon, so Mercury follows the Sun in column
    // 2.
    ASSERT_EQ(table.ColumnSlot(2), Mercury);
    // Without a natal row, table row 1 is 1 April and the row number is the day. Both sides are
    // booleans, so the mark must be present up to the 24th and absent on the 25th and 26th.
    for (int day = 1; day <= 26; ++day)
        EXPECT_EQ(table.CellText(2, day).back() == '#', day <= 24)
            << "April " << day << ": " << table.CellText(2, day);
    // The date is shown in local time, five hours before T1. The added 1e-13 century, about 0.3
    // ms, keeps a rounding error from landing just short of noon.
    EXPECT_EQ(table.CellText(0, 1), DateTimeToText(4, series.T1 - 5 * OneDayT / 24 + 1e-13));
}

// With Path on, whole turns carry over from row to row, so a body passing 0 degrees in one part
// must shift the rows of the later parts as well. The results are compared exactly, so the split
// may not change even the last digit.
TEST_F(EphemerisSeriesTest, PartsGiveTheSameSeriesAsOnePart)
{
    settings_.Lines = 300;
    settings_.Path = true;
    const TEphemerisSeries one = Compute(1), many = Compute(5);
    EXPECT_EQ(one.Values, many.Values);
    EXPECT_EQ(one.Plain, many.Plain);
    EXPECT_EQ(one.Midpoints, many.Midpoints);
}

TEST_F(EphemerisSeriesTest, EmptyCellsBeyondTheLimitAndForQuantitiesABodyLacks)
{
    settings_.Lines = 100;
    // A start beyond the limit is no failure: Compute still expects true, and it is the cells that
    // stay empty.
    settings_.Origin.year = 3401;
    TEphemerisSeries late = Compute();
    TEphemerisTable table;
    table.Layout(&late, 1, false, true);
    // Starts at column 1, since column 0 holds the date.
    for (int c = 1; c < table.ColCount(); ++c)
        EXPECT_EQ(table.CellText(c, 5), "");

    settings_.Origin.year = 2024;
    // The Moon is not in the default set, and it is needed to show that the bodies dropped depend
    // on the quantity.
    settings_.Transit.set(Moon);
    settings_.QuantityIndex = EphemGeoLat;
    TEphemerisSeries geoLat = Compute();
    // The series keeps its own Transit set, less the bodies that lack the quantity. The Sun was
    // asked for in settings_ but is gone here, and its slot reads as EmptyValue.
    EXPECT_FALSE(geoLat.Transit.test(Sun));
    EXPECT_TRUE(geoLat.Transit.test(Moon));
    EXPECT_EQ(geoLat.Value(3, Sun), EmptyValue);
    EXPECT_TRUE(IsUsableValue(geoLat.Value(3, Moon)));
    settings_.QuantityIndex = EphemHelioLat;
    TEphemerisSeries helioLat = Compute();
    EXPECT_FALSE(helioLat.Transit.test(Sun));
    EXPECT_FALSE(helioLat.Transit.test(Moon));
    EXPECT_TRUE(IsUsableValue(helioLat.Value(3, Mercury)));
}

TEST_F(EphemerisSeriesTest, PathRunsBeyondAFullTurnAndBreakLeavesNoSeries)
{
    // 399 steps at about 0.9856 degrees a day make some 393 degrees, enough to pass a full turn.
    settings_.Lines = 400;
    settings_.Path = true;
    const TEphemerisSeries path = Compute();
    EXPECT_TRUE(path.Unwrapped);
    EXPECT_GT(path.Value(path.N, Sun) - path.Value(1, Sun), 360);
    // The midpoint and plain rows keep the reduced values.
    EXPECT_LT(path.Midpoint(path.N, Sun), 360);
    EXPECT_LT(path.PlainValue(path.N, Sun), 360);
    TEphemerisTable table;
    table.Layout(&path, 3, false, true);
    // The cell shows the running angle itself, above 360, not its place in the circle.
    EXPECT_EQ(table.CellText(1, path.N), AngleToText(1, path.Value(path.N, Sun)));

    // The flag is set before the call, so the calculation meets it however fast it runs.
    std::atomic<bool> stop = true;
    TEphemerisSeries broken;
    TScan kind = Transits();
    EXPECT_FALSE(
        ComputeEphemerisSeries(settings_, natal_, kind, ProgramChartComputeOptions(), broken, {&stop, {}}));
    EXPECT_TRUE(broken.Empty());
}

TEST_F(EphemerisSeriesTest, TableLayoutFormatsAndNatalRow)
{
    settings_.Lines = 100;
    settings_.QuantityIndex = EphemHelio;
    settings_.Transit.set(Moon);
    const TEphemerisSeries series = Compute();
    TEphemerisTable table;
    table.Layout(&series, 1, true, true);
    EXPECT_EQ(table.FixedRows(), 2);
    EXPECT_EQ(table.RowCount(), series.N + 2);
    // The heading and the natal row come first, so table row r shows series row r - 1.
    EXPECT_EQ(table.SeriesRow(2), 1);
    EXPECT_EQ(table.CellText(0, 0), "DATE");
    EXPECT_EQ(table.CellText(0, 1), "NATAL");
    ASSERT_EQ(table.ColumnSlot(2), Moon);
    // The two rows mark a missing value differently: stars in the natal row, an empty cell in the
    // series.
    EXPECT_EQ(table.CellText(2, 1), "***"); // the natal chart has no heliocentric Moon
    EXPECT_EQ(table.CellText(2, 2), "");    // nor has the series
    // The North Node's heliocentric series exists, its natal value is not read beyond slot 14.
    ASSERT_EQ(table.ColumnSlot(table.ColCount() - 1), 30);
    EXPECT_EQ(table.CellText(table.ColCount() - 1, 1), "***");
    // With the Moon added, column 3 is Mercury, the body that does get the mark in the "Geo" test.
    for (int row = 2; row < table.RowCount(); ++row)
        EXPECT_EQ(table.CellText(3, row).find('#'), std::string::npos); // "Point Rx" marks "Geo" only
    EXPECT_EQ(table.CellText(1, 0), "  " + BodyGlyphs[Sun]);
    // Layout may be called again on the same table. Formats below 5 head the columns with glyphs,
    // those from 5 on with names.
    for (int format = 0; format < EphemerisFormatCount; ++format) {
        table.Layout(&series, format, true, true);
        EXPECT_EQ(table.CellText(1, 1),
                  EphemerisValueText(series.NatalValues[Sun], format, EphemHelio, false));
        EXPECT_EQ(table.CellText(1, 0) == "  SUN", format >= 5) << format;
    }
    // The measure returns the text's length, so widths count characters and need no font.
    const std::vector<int> widths =
        table.EstimateColumnWidths([](const std::string& t) { return int(t.size()); });
    ASSERT_EQ(widths.size(), static_cast<std::size_t>(table.ColCount()));
    EXPECT_EQ(widths[0], 10 + 25);
}

TEST(EphemerisCellTextTest, FormatsOfOneValue)
{
    // 136 degrees 11 minutes 58 seconds, or 136.1994 in decimals.
    constexpr double lon = 136.0 + 11.0 / 60 + 58.0 / 3600;
    // Degrees and minutes, not decimals: 0.2 of a degree is 12 minutes, hence 136.12.
    EXPECT_EQ(EphemerisValueText(136.2, 7, EphemGeo, false), "136.12");
    EXPECT_EQ(EphemerisValueText(lon, 4, EphemGeo, false), "136.1994");
    EXPECT_EQ(EphemerisValueText(lon, 3, EphemGeo, false), AngleToText(1, lon));
    EXPECT_EQ(EphemerisValueText(lon, 1, EphemGeo, false), ZodiacPositionToText(1, lon));
    // The last argument turns the zodiac position of format 1 into a plain angle.
    EXPECT_EQ(EphemerisValueText(lon, 1, EphemGeo, true), AngleToText(1, lon));
    EXPECT_EQ(EphemerisValueText(-12.5, 6, EphemDeclination, false), AngleToText(1, -12.5));
    EXPECT_EQ(EphemerisValueText(lon, 5, EphemGeo, false), ZodiacPositionToText(102, lon));
    EXPECT_EQ(EphemerisValueText(EmptyValue, 2, EphemGeo, false), "");
    EXPECT_EQ(EphemerisFormatExamples().size(), 9u);
}

TEST(EphemerisStatusTest, NoonZoneSpanAndPoints)
{
    DateTimePlaceRecord origin;
    origin.zone = -5;
    // 500 points have 499 steps between them.
    const double t1 = JulianCenturies1900(2024, 4, 1, 17), t2 = t1 + 499 * OneDayT;
    const std::string text = EphemerisStatusText(origin, t1, t2, 500);
    // The control bytes are part of the text. The zero byte is added as a one-character string,
    // because a literal would end at it. Zone -5 is written as 5 W.
    EXPECT_EQ(text, "Noon TZ=5 W  \x01\x01TMin=" + FormatDateTimeText(10, false, t1, -5) + "   \x02TMax=" +
                        FormatDateTimeText(10, false, t2, -5) + std::string(1, '\0') + "  500 points");
}

TEST(EphemerisWorkbookTest, TheSheetNamesTheBodiesAndTheFileIsReplacedWhole)
{
    // The outer index is the column: the first inner list is the date column, heading first.
    const std::vector<std::vector<std::string>> cells = {{"DATE", "01.04.2024"},
                                                         {"  " + BodyGlyphs[Sun], "12"}};
    const auto texts = EphemerisWorkbookCells(cells);
    EXPECT_EQ(texts[0][0], "DATE");
    // The heading's glyph is replaced by the body's name; the other cells pass through unchanged.
    EXPECT_NE(texts[1][0].find("Sun"), std::string::npos) << texts[1][0];
    EXPECT_EQ(texts[1][1], "12");

    testsupport::ScratchFolder scratch;
    const auto file = scratch / "Temp" / "Ephemeris.xlsx";
    std::string error;
    ASSERT_TRUE(WriteEphemerisWorkbook(cells, file, error)) << error;
    // An xlsx file is a ZIP archive, which begins with the letters PK.
    EXPECT_EQ(testsupport::ReadBytes(file).substr(0, 2), "PK");
    // The workbook must be the folder's sole entry, so a working file left behind would fail here.
    EXPECT_EQ(testsupport::Listing(scratch / "Temp"), std::vector<std::string>{"Ephemeris.xlsx"});
    // A folder in the file's place: refused, nothing else touched.
    EXPECT_FALSE(WriteEphemerisWorkbook(cells, scratch / "Temp", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
