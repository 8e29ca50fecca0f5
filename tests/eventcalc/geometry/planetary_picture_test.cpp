#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "eventcalc/geometry/planetary_picture.hpp"
#include "eventcalc/support/bar_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Sun + Moon - Mercury + 5 (the fourth body with factor "0"); the bars and the charts differ per
// moment m = 1..4: longitudes Sun 350 + m, Moon 40 (bars) or 60 (charts), Mercury 10; latitudes Sun
// 0.5, Moon 4.25 + m, Mercury -2.
struct PictureFixture : evaltest::FourMoments
{
    PictureFixture()
    {
        TPictureAspectItem& p = request.PictureAspect;
        request.Kind = 16;
        p.PT1 = 0, p.PT2 = 1, p.PT3 = 2, p.PT35 = 20;
        p.PT4 = 0, p.PT5 = 0, p.PT6 = 1, p.PT65 = 2;
        p.PT100 = 5;
        for (int m = 1; m <= 4; ++m) {
            TBarPositions& b = bars[m - 1];
            TChartRecord& c = charts[m - 1];
            const double lon[3] = {350.0 + m, 40, 10};
            const double lat[3] = {0.5, 4.25 + m, -2};
            for (int i = 0; i < 3; ++i) {
                b.Lon[i] = DoubleToReal48(lon[i]);
                b.Lat[i] = static_cast<float>(lat[i]);
                c.Lon[i] = lon[i] + (i == 1 ? 20 : 0);
                c.Lat[i] = lat[i];
            }
        }
    }
};

TEST(PlanetaryPictureValue, SumsFromTheBarsOrTheCharts)
{
    PictureFixture fx;
    struct Case
    {
        int sources, coord, moment;
        double value;
    } cases[] = {
        {0, 0, 1, 26},                      // 351 + 40 - 10 + 5 = 386, reduced
        {2, 0, 3, 28},                      // the per-bar records of moment C
        {1, 0, 1, 46},                      // the chart records
        {3, 0, 4, 49},    {0, 4, 2, 13.75}, // 0.5 + 6.25 + 2 + 5, not reduced
        {3, 4, 4, 15.75},
    };
    for (const Case& c : cases) {
        fx.request.PictureAspect.PT9 = static_cast<std::uint8_t>(c.sources);
        fx.request.PictureAspect.PT12 = static_cast<std::uint8_t>(c.coord);
        EXPECT_DOUBLE_EQ(PlanetaryPictureValue(fx.Inputs(), static_cast<std::uint8_t>(c.moment)), c.value)
            << c.sources << " " << c.coord << " " << c.moment;
    }
    // Latitudes are not reduced, however large the constant.
    fx.request.PictureAspect.PT100 = 400;
    EXPECT_DOUBLE_EQ(PlanetaryPictureValue(fx.Inputs(), 2), 408.75);
    fx.request.PictureAspect.PT12 = 0;
    EXPECT_DOUBLE_EQ(PlanetaryPictureValue(fx.Inputs(), 2), 82); // 352 + 60 - 10 + 400
}

TEST(PlanetaryPictureValue, NoValueWithoutDefinedParts)
{
    PictureFixture fx;
    TPictureAspectItem& p = fx.request.PictureAspect;
    EXPECT_DOUBLE_EQ(PlanetaryPictureValue(fx.Inputs(), 1), 26);
    for (int moment : {0, 5})
        EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), static_cast<std::uint8_t>(moment)), EmptyValue)
            << moment;
    for (int coord : {3, 6}) {
        p.PT12 = static_cast<std::uint8_t>(coord);
        EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), 1), EmptyValue) << coord;
    }
    p.PT12 = 0;
    p.PT65 = 7; // no such factor
    EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), 1), EmptyValue);
    p.PT65 = 3; // half of an empty body
    EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), 1), EmptyValue);
    p.PT65 = 2;
    p.PT12 = 2; // no heliocentric longitudes in the records
    EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), 1), EmptyValue);
    p.PT12 = 4;
    p.PT3 = 20; // a latitude the records do not keep
    EXPECT_EQ(PlanetaryPictureValue(fx.Inputs(), 1), EmptyValue);
}

} // namespace
