/*
 * Checks the floating angle model from grid cells to events, without a window. A cell's text,
 * keyed by grid, column body and row body, is turned by BuildFamModel into a list of events and,
 * on request, into description lines. The same cells can be written out as one style text and read
 * back. The rest covers the library that stores such style texts under a description, and the
 * periodogram that finds a cycle in a price series.
 */
#include "core/base/empty_value.hpp"
#include "core/settings/event_options.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/fam/fam_model.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Sun, Moon, Mercury .. Pluto, the cusps 1..12, the North and South Node.
TByteSet SeriesBodies()
{
    TByteSet s;
    for (int b = 0; b <= 9; ++b)
        s.set(static_cast<std::size_t>(b));
    // The range runs through 31 so that the list test can show the South Node and some of the
    // cusps being dropped.
    for (int b = 18; b <= 31; ++b)
        s.set(static_cast<std::size_t>(b));
    return s;
}

// The fixture is constructed anew for each test, so ticked cells do not leak from one test to the
// next. Within a test they stay until ClearAll or a loaded style text replaces them.
class FamModel : public testing::Test
{
protected:
    TFamBodyLists lists_ = BuildFamBodyLists(SeriesBodies());
    TFamGrids grids_;
    testsupport::SettingGuard<std::int32_t> dynamic_{DynamicModelVersion};
    FamModel() { grids_.Prepare(lists_); }
    // The cell of the pair in the grid (column body, row body).
    void Tick(int Grid, int Column, int Row, const std::string& Text)
    {
        // Cell indices start at 1, which is why a grid's size is its list's length plus one: body
        // 30 is entry 16 of the Geo list and so cell 17. The body must be in that grid's list,
        // because a failed search yields an index one past the last cell.
        const std::vector<int>& l = lists_[Grid];
        const auto at = [&](int b) {
            return static_cast<int>(std::find(l.begin(), l.end(), b) - l.begin()) + 1;
        };
        grids_.SetCell(Grid, at(Column), at(Row), Text);
    }
    // The result refers to the fixture's single model_, so a second Build changes what an earlier
    // reference shows. Read or copy what is needed before building again.
    const TEvList& Build(int Version, bool Intraday = false, std::vector<std::string>* Description = nullptr)
    {
        TFamBuildSettings s;
        s.Version = Version;
        s.Intraday = Intraday;
        BuildFamModel(grids_, lists_, s, model_, Description);
        return model_;
    }
    TEvList model_;
};

TEST_F(FamModel, BodyListsLeaveOutTheUnusedCuspsAndTheSouthNode)
{
    // With cusp 1 at slot 18, the cusps that stay are 1, 2, 3, 5, 6 and 10.
    EXPECT_EQ(lists_[FamGeo], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 20, 22, 23, 27, 30}));
    EXPECT_EQ(lists_[FamDynamic], lists_[FamGeo]);
    EXPECT_EQ(lists_[FamHelio], (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
    EXPECT_EQ(lists_[FamMundo], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(grids_.Size(FamGeo), 18);
    EXPECT_EQ(grids_.Size(FamMundo), 10);
}

// Version one is the setting value 0. The sectors start at multiples of the orb below 360: an orb
// of 7 gives 360 / 7 = 51.4, hence 52 events, the last at 51 * 7 = 357.
TEST_F(FamModel, VersionOneCutsThePairsAngleIntoSectorsOfTheOrb)
{
    struct Case
    {
        const char* Orb;
        int Events;
        double Last;
    };
    // A comma serves as the decimal sign, so "7,5" gives 48 sectors. Zero, negative and
    // non-numeric cells yield neither events nor a description line.
    for (const Case& c : {Case{"10", 36, 350}, Case{"7", 52, 357}, Case{"7,5", 48, 352.5}, Case{"0", 0, 0},
                          Case{"-3", 0, 0}, Case{"x", 0, 0}}) {
        grids_.ClearAll();
        Tick(FamGeo, 0, 1, c.Orb);
        std::vector<std::string> description;
        const TEvList& m = Build(0, false, &description);
        ASSERT_EQ(m.Count(), c.Events) << c.Orb;
        // The checks below read item 0 and the last item, which an empty model does not have.
        if (c.Events == 0) {
            EXPECT_TRUE(description.empty());
            continue;
        }
        EXPECT_EQ(description, (std::vector<std::string>{std::string("FAM:SUN,MOON,GEO,") + c.Orb}));
        const TEventDef& first = m.Item(0).Event;
        EXPECT_EQ(first._T, EventKind::Angle);
        EXPECT_EQ(first.Angle.AN2, MakeByteSet({1})) << "the Moon, the higher slot, first";
        EXPECT_EQ(first.Angle.AN7, 0);
        EXPECT_EQ(first._C, 65280u);
        EXPECT_DOUBLE_EQ(first.Angle.AN6, FamCellValue(c.Orb));
        EXPECT_DOUBLE_EQ(m.Item(m.Count() - 1).Event.Angle.AN5, c.Last);
        EXPECT_EQ(m.Item(0).Weight, 1);
        EXPECT_EQ(m.Item(0).Sharpness, 2.7);
        EXPECT_FALSE(m.Protected);
    }
}

// Five periods pass the limit (29.5, 14.75, 9.83, 7.375 and 5.9 days), so ten events make two per
// period.
TEST_F(FamModel, VersionTwoTakesTheHarmonicsOfTheSynodicCycleDownToMinCycle)
{
    Tick(FamGeo, 0, 1, "10");
    const TEvList& m = Build(1);
    // 29.5 / 5 = 5.9 days is at least 5 bars of a day, 29.5 / 6 is not.
    ASSERT_EQ(m.Count(), 10);
    for (int i = 0; i < m.Count(); ++i)
        EXPECT_EQ(m.Item(i).Event._T, EventKind::Wave) << i;
    // A pair without a period in the coordinate adds nothing: the Moon has none heliocentric.
    grids_.ClearAll();
    // Both bodies are in the Helio list, so the cell is a real one and the empty result comes from
    // the missing period.
    Tick(FamHelio, 0, 30, "10"); // the Sun and the North Node
    const int none = Build(1).Count();
    EXPECT_EQ(none, 0);
}

TEST_F(FamModel, DynamicCellsGiveTowardsEventsAndProtectTheModel)
{
    DynamicModelVersion = 1; // "Version 2"
    Tick(FamDynamic, 4, 0, "30");
    std::vector<std::string> description;
    const TEvList& m = Build(0, false, &description);
    std::vector<double> values;
    for (int i = 0; i < m.Count(); ++i)
        values.push_back(m.Item(i).Event.TowardsFrom.CT6);
    // An orb of 30 gives the multiples of 30 from 0 to 150, six values, plus 15 twice. Item 2
    // below is the second of the two 15s.
    EXPECT_EQ(values, (std::vector<double>{0, 15, 15, 30, 60, 90, 120, 150}));
    EXPECT_EQ(m.Item(2).Event.TowardsFrom.CT5, 1);
    EXPECT_TRUE(m.Protected);
    EXPECT_EQ(description, (std::vector<std::string>{"FAM:MARS,SUN, DYNAMIC,30"}));
}

TEST_F(FamModel, TheInMundoGridCountsOnlyOnIntradayData)
{
    // The same cell is built twice and only the Intraday flag differs; 360 / 30 gives the 12
    // events.
    Tick(FamMundo, 1, 2, "30");
    EXPECT_EQ(Build(0, false).Count(), 0);
    const TEvList& intraday = Build(0, true);
    ASSERT_EQ(intraday.Count(), 12);
    EXPECT_EQ(intraday.Item(0).Event.Angle.AN7, 8);
}

TEST_F(FamModel, StyleTextsRoundTripAndSkipUnknownBodies)
{
    Tick(FamGeo, 0, 1, "10");
    // An item reads grid; column body; row body; cell text, closed by "@". It holds body numbers,
    // not cell indices.
    EXPECT_EQ(FamStyleText(grids_, lists_), "0;0;1;10@");
    Tick(FamHelio, 4, 5, "abc");
    Tick(FamDynamic, 27, 30, "12,5");
    const std::string style = FamStyleText(grids_, lists_);
    TFamGrids back;
    back.Prepare(lists_);
    // A leftover cell that the style text does not name. The round trip matches only if loading
    // clears the grids first.
    back.SetCell(FamGeo, 3, 3, "99");
    LoadFamStyleText(back, lists_, style);
    EXPECT_EQ(FamStyleText(back, lists_), style);
    // Items of bodies outside the lists, or of no grid, are skipped.
    LoadFamStyleText(back, lists_, "1;1;4;10@0;15;0;5@9;0;1;3@x;0;1;3@0;0;2;7@");
    EXPECT_EQ(FamStyleText(back, lists_), "0;0;2;7@");
    TFamGrids empty;
    empty.Prepare(lists_);
    EXPECT_EQ(FamStyleText(empty, lists_), "");
    LoadFamStyleText(empty, lists_, "");
    EXPECT_EQ(FamStyleText(empty, lists_), "");
    // The description is made from the style text alone, without grids. A pair of one body with
    // itself is named once.
    EXPECT_EQ(FamModelDescription("0;0;1;10@3;4;4;30@", false), ";  Sun-Moon Geo;  Mars Dyn");
    const std::string withPeriods = FamModelDescription("0;0;1;10@", true);
    EXPECT_EQ(withPeriods.rfind(";  Sun-Moon Geo  ", 0), 0u) << withPeriods;
    EXPECT_GT(withPeriods.size(), std::string(";  Sun-Moon Geo  ").size());
}

TEST(FamLibrary, LinesKeepDescriptionAndStyleAndSurviveAFile)
{
    std::string d, s;
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the style text starts with "0".
    TFamLibrary::SplitLine("Lunar\x01"
                           "0;0;1;10@",
                           d, s);
    EXPECT_EQ(d, "Lunar");
    EXPECT_EQ(s, "0;0;1;10@");
    TFamLibrary::SplitLine("no separator", d, s);
    EXPECT_EQ(d, "no separator");
    EXPECT_EQ(s, "");
    TFamLibrary lib;
    lib.Add("", "0;0;1;10@");
    // An entry without a description is refused.
    EXPECT_TRUE(lib.Lines.empty());
    lib.Add("Lunar", "0;0;1;10@");
    lib.Add("Mars", "3;4;0;30@");
    EXPECT_TRUE(lib.Changed);
    const std::filesystem::path file = testsupport::FreshFolder("fam_library") / "QV.fam_library";
    lib.Save(file.string());
    TFamLibrary back;
    ASSERT_TRUE(back.Load(file.string()));
    EXPECT_EQ(back.Lines, lib.Lines);
    EXPECT_FALSE(back.Changed);
    back.Delete(0);
    EXPECT_EQ(back.Lines.size(), 1u);
    EXPECT_TRUE(back.Changed);
    // A failed load returns false and keeps the lines already held.
    EXPECT_FALSE(back.Load((file.parent_path() / "missing.fam_library").string()));
    EXPECT_EQ(back.Lines.size(), 1u);
}

TEST(FamPeriodogram, ACycleOfTheSeriesPeaksAtItsPeriod)
{
    // Bars count from 1, so index 0 holds a filler and the last bar is number 2000.
    std::vector<double> t{EmptyValue}, x{EmptyValue};
    for (int i = 0; i < 2000; ++i) {
        t.push_back(i);
        x.push_back(std::sin(2 * M_PI * i / 29.5));
    }
    const std::vector<double> p = FamPeriodogram(t, x, 2000, 5, 600);
    ASSERT_EQ(p.size(), 400u);
    const int best = static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
    // The periodogram has 400 points for periods from 5 to 600, so the peak can only fall near
    // 29.5, not exactly on it.
    EXPECT_NEAR(FamPeriodogramPeriod(best, 5, 600), 29.5, 1.0);
    // Only the bars up to the last one count.
    const std::vector<double> none = FamPeriodogram(t, x, 0, 5, 600);
    EXPECT_EQ(*std::max_element(none.begin(), none.end()), 0);
    // With an upper limit below the lower one, the period stays at the lower limit.
    EXPECT_DOUBLE_EQ(FamPeriodogramPeriod(7, 5, 0), 5);
}

} // namespace
