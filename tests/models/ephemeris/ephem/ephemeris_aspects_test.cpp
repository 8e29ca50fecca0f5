// The contact search: natal/transit and transit/transit contacts in a module, their naming, the
// midpoint references and the texts; on hand-made series and on the planets' own motion.
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_place.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/julian_time.hpp"
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using namespace qv;

// Checks the contact search on two kinds of series: small hand-made tables whose crossings can be
// worked out on paper, and daily series computed from the planets' motion. A search folds
// positions into a module, finds where two curves meet between rows, and names the aspect from the
// unfolded separation. Rows count from 1 and a contact's row may be fractional. Contacts of kind 0
// join a natal point, BodyA, with a transiting one, BodyB. The fixture compares a computed contact
// with a bisection on the chart computation itself.
constexpr int Sun = 0, Moon = 1, Jupiter = 5, Saturn = 6, Uranus = 7;
constexpr int Square = 3;

// A series of hand-made columns: slot -> one value per row (rows 1..N + 1), and natal longitudes.
TEphemerisSeries MadeSeries(int Quantity, const std::vector<std::pair<int, std::vector<double>>>& Columns,
                            const std::vector<std::pair<int, double>>& Natal)
{
    TEphemerisSeries s;
    s.QuantityIndex = Quantity;
    // Needs at least one column, and no column longer than the first, which sets the row count.
    // Three values give N = 2: T2 falls on row 2, and row 3 lies one step beyond it.
    s.N = static_cast<int>(Columns.front().second.size()) - 1;
    s.T1 = 1.0, s.T2 = 1.0 + (s.N - 1) * OneDayT, s.Step = OneDayT;
    const std::size_t cells = static_cast<std::size_t>(s.N + 1) * EphemerisSlotCount;
    // Cells without a given value stay empty. Midpoints start empty too; the midpoint test reads
    // them only after a search.
    s.Values.assign(cells, EmptyValue);
    s.Midpoints = s.Values;
    s.Plain = s.Values;
    for (const auto& [slot, values] : Columns) {
        s.Transit.set(static_cast<std::size_t>(slot));
        // Index 0 is row 1, so row r of a slot lies at (r - 1) * EphemerisSlotCount + slot.
        for (std::size_t i = 0; i < values.size(); ++i)
            s.Values[i * EphemerisSlotCount + static_cast<std::size_t>(slot)] = values[i];
    }
    for (const auto& [slot, value] : Natal) {
        s.Natal.set(static_cast<std::size_t>(slot));
        s.NatalChart.BodyOn[static_cast<std::size_t>(slot)] = 1;
        // Natal values must be in the same quantity as the columns: declinations go to Dec, the
        // rest to Lon.
        if (Quantity == EphemDeclination)
            s.NatalChart.Dec[static_cast<std::size_t>(slot)] = value;
        else
            s.NatalChart.Lon[static_cast<std::size_t>(slot)] = value;
    }
    return s;
}

// Both kinds of contact are on by default, so switching off transit/transit leaves the natal ones.
TEphemerisSearch NatalOnly(double M)
{
    TEphemerisSearch s;
    s.Module = M;
    s.TransitTransit = false;
    return s;
}

TEST(EphemerisAspectsTest, AModuleFoldsTheOppositionOntoTheNatalPoint)
{
    // In module 180 the natal 280 folds to 100, and the Sun goes from 99.5 to 100.5 between rows 1
    // and 2, hence row 1.5. In the full circle it stays more than 178 degrees from 280 and meets
    // nothing.
    TEphemerisSeries s = MadeSeries(EphemGeo, {{Sun, {99.5, 100.5, 101.5}}}, {{Moon, 280}});
    EXPECT_TRUE(SearchEphemerisAspects(s, NatalOnly(360)).empty());
    const auto found = SearchEphemerisAspects(s, NatalOnly(180));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].Row, 1.5, 1e-9);
    EXPECT_EQ(found[0].Aspect, AspectOpposition);
    EXPECT_EQ(found[0].Kind, 0);
    EXPECT_EQ(found[0].BodyA, Moon);
    EXPECT_EQ(found[0].BodyB, Sun);
    // The position is the folded one, 100, not the natal 280.
    EXPECT_NEAR(found[0].Position, 100, 1e-9);
    EXPECT_EQ(EphemerisAspectText(found[0], -1, -1),
              BodyGlyphs[Sun] + " " + AspectGlyphs[AspectOpposition] + " " + BodyGlyphs[Moon] + " NAT");
}

// The Sun 160 degrees past the natal Moon: in the 40-degree module the curves meet, at no aspect.
TEST(EphemerisAspectsTest, AContactMatchingNoAspectKeeps255AndAnEmptyText)
{
    // In module 40 the Sun's 169.5 and 170.5 fold to 9.5 and 10.5, so it passes the natal 10
    // between rows 1 and 2.
    TEphemerisSeries s = MadeSeries(EphemGeo, {{Sun, {169.5, 170.5, 171.5}}}, {{Moon, 10}});
    const auto found = SearchEphemerisAspects(s, NatalOnly(40));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Aspect, EphemerisNoAspect);
    EXPECT_EQ(EphemerisAspectText(found[0], -1, -1), "");
}

TEST(EphemerisAspectsTest, ALinearValueOnANatalValueMeetsItFromBothSidesButTransitsMustCross)
{
    // The Sun's declination equals the natal Moon's at row 2; the Moon's series touches the Sun's
    // there without crossing.
    TEphemerisSeries s =
        MadeSeries(EphemDeclination, {{Sun, {1, 2, 3, 4}}, {Moon, {3, 2, 3, 4}}}, {{Moon, 2}});
    TEphemerisSearch search;
    search.Module = 360;
    const auto found = SearchEphemerisAspects(s, search);
    int natalTransit = 0, transitTransit = 0, sunOnNatalMoon = 0;
    for (const TEphemAspInfo& a : found) {
        (a.Kind == 0 ? natalTransit : transitTransit)++;
        EXPECT_EQ(a.Aspect, 1);
        if (a.Kind == 0 && a.BodyB == Sun) {
            ++sunOnNatalMoon;
            EXPECT_NEAR(a.Row, 2, 1e-12);
        }
    }
    // Row 2 ends one interval and begins the next, and each reports the meeting. For the two
    // transits the difference runs -2, 0, 0, 0 and never changes sign, so no contact arises.
    EXPECT_EQ(sunOnNatalMoon, 2);
    EXPECT_EQ(transitTransit, 0);
    // A lower bound, because the Moon's own column also touches its natal value at row 2.
    EXPECT_GE(natalTransit, 2);
}

TEST(EphemerisAspectsTest, TransitMidpointsNameTheirPairs)
{
    TEphemerisSeries s = MadeSeries(EphemGeo, {{Sun, {10, 11, 12}}, {Moon, {30, 43, 56}}}, {{Sun, 26}});
    TEphemerisSearch search = NatalOnly(360);
    // With a reference body set, a transit column stands for its midpoint with that body. The
    // Moon's midpoint with itself is the Moon, which runs from 30 to 56 and so never meets 26.
    search.TransitReference = Moon;
    const auto found = SearchEphemerisAspects(s, search);
    // The Sun/Moon midpoint runs 20, 27, 34 and passes the natal Sun at 26.
    EXPECT_NEAR(s.Midpoint(2, Sun), 27, 1e-12);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].BodyB, Sun);
    EXPECT_EQ(EphemerisAspectText(found[0], Moon, -1), BodyGlyphs[Sun] + "/" + BodyGlyphs[Moon] + " " +
                                                           AspectGlyphs[1] + " " + BodyGlyphs[Sun] + " NAT");
    // A body paired with itself is written as one glyph, without a slash.
    EXPECT_EQ(EphemerisBodyName(Moon, Moon), BodyGlyphs[Moon]);
    EXPECT_EQ(EphemerisModuleOf(-1), 360);
    EXPECT_EQ(EphemerisModuleOf(10), 360);
    EXPECT_EQ(EphemerisModuleOf(7), 40);
}

class EphemerisContactsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the first chart computation, so the natal chart, the series and the bisection
        // all use the same options.
        ChartOptions.Use_Swiss_Ephem_Status = 0;
        ChartOptions.Swiss_Ephem_Loaded = false;
        natal_.Year = 1984, natal_.Month = 7, natal_.Day = 3, natal_.Time = 12.0;
        natal_.BodyOn.fill(1);
        ASSERT_TRUE(ChartCompute(natal_, 0, ProgramChartComputeOptions()));
    }

    // Starts from the natal place and time of day with only the date replaced. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    TEphemerisSeries Daily(int Year, int Month, int Day, int Lines)
    {
        TEphemerisSettings settings;
        settings.Origin = ChartPlaceRecord(natal_);
        settings.Origin.year = Year, settings.Origin.month = Month, settings.Origin.day = Day;
        settings.Lines = Lines;
        TScan kind(1);
        const TSpecIniFile ini(platform::IniFile::InMemory{},
                               "[K]\nName=T\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=1\nAdditionalI="
                               "0\nTransitCoordFrom=0\nCuspFromObj=-1\n");
        EXPECT_TRUE(kind.LoadFromIni(ini, "K"));
        TEphemerisSeries series;
        EXPECT_TRUE(ComputeEphemerisSeries(settings, natal_, kind, ProgramChartComputeOptions(), series));
        return series;
    }

    // The moment at which B - A passes Target, by bisection on the chart computation.
    double Bisect(double Lo, double Hi, int A, int B, double Target)
    {
        // Works on a copy, so the natal chart keeps its own moment. The signed difference passes
        // smoothly through zero at the target, even where the longitudes wrap at 360.
        auto separation = [&](double t) {
            TChartRecord c = natal_;
            c.T = t;
            ChartCompute(c, 1, ProgramChartComputeOptions());
            return SignedAngleDifference(Target, SignedAngleDifference(c.Lon[static_cast<std::size_t>(A)],
                                                                       c.Lon[static_cast<std::size_t>(B)]));
        };
        // The interval must hold exactly one sign change. Without one, Lo would creep up to Hi and
        // the result would mean nothing.
        const bool loNegative = separation(Lo) < 0;
        for (int k = 0; k < 60; ++k) {
            // The half whose ends differ in sign is kept; sixty halvings of a four-day interval go
            // beyond the precision of a double.
            const double mid = (Lo + Hi) / 2;
            ((separation(mid) < 0) == loNegative ? Lo : Hi) = mid;
        }
        return (Lo + Hi) / 2;
    }

    // Saves the options before SetUp changes them and restores them after each test, since every
    // test gets its own fixture object.
    testsupport::SettingGuard<TChartOptions> options_{ChartOptions};
    TChartRecord natal_;
};

TEST_F(EphemerisContactsTest, TheGreatConjunctionOf2020AndTheSaturnUranusSquaresOf2021)
{
    TEphemerisSeries late2020 = Daily(2020, 12, 1, 100);
    TEphemerisSearch search;
    search.NatalTransit = false;
    std::vector<TEphemAspInfo> conjunctions;
    for (const TEphemAspInfo& a : SearchEphemerisAspects(late2020, search))
        if (a.BodyA == Saturn && a.BodyB == Jupiter) conjunctions.push_back(a);
    // Of two transits the higher slot is BodyA, so the filter asks for Saturn first; the other
    // order would find nothing.
    ASSERT_EQ(conjunctions.size(), 1u);
    EXPECT_EQ(conjunctions[0].Aspect, AspectConjunction);
    const double found = late2020.RowMoment(conjunctions[0].Row);
    const double exact = Bisect(found - 2 * OneDayT, found + 2 * OneDayT, Jupiter, Saturn, 0);
    // The difference is turned into days and then minutes. Half an hour is allowed because the
    // contact is found between daily rows.
    EXPECT_LT(std::fabs(found - exact) / OneDayT * 1440, 30);

    TEphemerisSeries year2021 = Daily(2021, 1, 1, 365);
    // Module 90 folds conjunctions, squares and oppositions together, so the aspect of each
    // contact is checked as well.
    search.Module = 90;
    int squares = 0;
    for (const TEphemAspInfo& a : SearchEphemerisAspects(year2021, search))
        if (a.BodyA == Uranus && a.BodyB == Saturn) {
            EXPECT_EQ(a.Aspect, Square);
            ++squares;
        }
    // Retrograde motion brings the pair to the exact square three times in the year, and each pass
    // must be found separately.
    EXPECT_EQ(squares, 3);
}

TEST_F(EphemerisContactsTest, PartsGiveTheSameContactsAsOnePart)
{
    // Each search gets its own copy, since a search may write midpoints into the series. The
    // results are compared in order, so a contact where two parts join may be neither lost nor
    // doubled.
    TEphemerisSeries a = Daily(2021, 1, 1, 1200), b = a;
    TEphemerisSearch search;
    search.Module = 45;
    EXPECT_EQ(SearchEphemerisAspects(a, search, {}, 1), SearchEphemerisAspects(b, search, {}, 6));
}

} // namespace
